/*
 * Drives the document editors with simulated keystrokes, so that tests see them as a typist does.
 * One demo company serves the whole suite, while each test gets its own transaction, host window
 * and list of registries. A test opens an editing frame through neu or neuFuer, works on its grid
 * with typWaehlen and tasten, and compares the footer with totals calculated afresh from the
 * stored rows. A step for the price dialog has to be queued before the key or click that opens it.
 * TearDown releases things in reverse: modules, window, then a rollback that leaves the company as
 * it was.
 */
#pragma once

// The typing fixture of the document editors: the demo company, a host window, one transaction per
// test, and a document typed as a person types it.

#include "AlleProduktzeilenUmwandeln.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "DemoCompany.h"
#include "EditorTabs.h"
#include "ZelleTippen.h"
#include "FieldPlaces.h"
#include "KopfSeiten.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreisAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "02_Bewegungsdaten/02_Auftraege/uFO_AuftragNeuBearbeiten01.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFO_LieferscheinNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrame01.h"
#include "ModalSteps.h"
#include "02_Bewegungsdaten/05_Gutschriften/CreditNoteParts.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFO_GutschriftNeuBearbeiten01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFO_BestellungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFO_PreisanfrageNeuBearbeiten01.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_AngebotNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/02_Auftraege/uFR_AuftragNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/09_Briefe/uFO_BriefNeuBearbeiten01.h"
#include "02_Bewegungsdaten/09_Briefe/uFR_BriefNeuBearbeitenFrame01.h"
#include "02_Bewegungsdaten/09_Briefe/uFR_BriefNeuBearbeitenFrameDM.h"
#include "documents/processing/DocumentEditingModule.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/richtext/DocumentTextVariablesService.h"
#include "reporting/richtext/TextvariablenKonvertierung.h"
#include "reporting/richtext/uFO_TextBausteinAuswahlAnzeigen01.h"
#include <QTextCursor>
#include <QTextDocument>
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "documents/processing/ConversionOptionsEntry.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "platform/ui/PickListWidgets.h"
#include "documents/editors/PositionsGrid.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "documents/editors/DocumentListFrame.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "ConversionOptionsAnswer.h"
#include "documents/processing/ConversionOptionsEntry.h"
#include "documents/processing/DocumentRemarks.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "documents/processing/uFO_TeilSammelVorgangOptionen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "platform/ui/grid/GridWidgets.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "BelegDruck.h"
#include "TestFiles.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridPopupEdit.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_RichEditPopup01.h"
#include <QHeaderView>
#include "02_Bewegungsdaten/01_Angebote/OfferParts.h"
#include "02_Bewegungsdaten/04_Rechnungen/InvoiceParts.h"
#include "02_Bewegungsdaten/07_Bestellungen/PurchaseOrderParts.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "OwnTransactionRead.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "documents/processing/KeptEditingFrames.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QDoubleSpinBox>
#include <iostream>
#include <QLineEdit>
#include <QLabel>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ferolt::processing;
using ferolt::documenteditors::DocumentEditingFrameBase;

// partner is a borrowed pointer: copying the struct copies the address and not the text, so it has
// to point to something that outlives the tests, such as a string literal.
struct TippArt
{
    int art;
    const char *partner; // the number typed into the partner field
};

// What is costly is static and shared by the suite, what a test changes is a member made anew.
// Since the tests share one database, a test that commits leaves its rows to the tests after it;
// TearDown can undo only what is still uncommitted.
class Getippt : public ::testing::TestWithParam<TippArt>
{
protected:
    // Runs once before the first test of the suite. When the company can't be created, this
    // returns early with firma set but unusable; SetUp then fails each test through created()
    // instead of letting it run into a missing database.
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (!firma->created())
            return;
        ferolt::lookups::loadSessionData(*Global());
        AngebotsBearbeitungRegistrieren();
        AuftragsBearbeitungRegistrieren();
        LieferscheinBearbeitungRegistrieren();
        RechnungsBearbeitungRegistrieren();
        GutschriftsBearbeitungRegistrieren();
        BestellungsBearbeitungRegistrieren();
        PreisanfrageBearbeitungRegistrieren();
    }
    // The pointer is cleared as well as deleted, because googletest calls this pair again for each
    // instantiation of a parameterised suite, and SetUp tests firma to decide whether it may go
    // on.
    static void TearDownTestSuite()
    {
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(firma && firma->created());
        db::TransactionOptions o;
        // With no-wait, Firebird reports a lock conflict at once as an error. A waiting
        // transaction would make the test hang until the other holder lets go.
        o.wait = false;
        trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain, o);
        trans->start();
        host = std::make_unique<QWidget>();
        // The layout installs itself on the host and belongs to it from then on, so nobody else
        // has to delete it.
        new QVBoxLayout(host.get());
        host->resize(1400, 900);
        // The window has to be visible before any typing: Qt gives a hidden widget no focus, it
        // merely remembers the request until the widget is shown.
        host->show();
        // The demo company's administrator is the one at work.
        currentuser::setSource([] { return -102; });
    }
    // googletest runs this even when SetUp stopped at its assertion, so trans may still be null
    // here and registries empty.
    void TearDown() override
    {
        // The user source is global to the process; left in place, user -102 would stay at work in
        // whatever test runs next.
        currentuser::setSource({});
        // Modules are freed while the host window and the transaction given to newDocument still
        // exist. Destroying either of these first would leave the modules with dangling pointers
        // during their own clean-up.
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
        host.reset();
        // A test may have committed or rolled back by itself, so the rollback is made only for a
        // transaction that is still active.
        if (trans && trans->isActive())
            trans->rollback();
        trans.reset();
    }
    // Reads inside the test's own transaction, so it also finds rows that the editors have posted
    // but nobody has committed.
    QVariant wert(const QString &select)
    {
        return firstValue(&firma->dm->IB_ConnectionMain, trans.get(), select);
    }
    // Each call adds a registry of its own, so several documents can be open side by side, and the
    // new one is always module 0 of the last registry. The result is null when the module or its
    // frame has another type than expected. A failed newDocument is recorded without ending the
    // test, so callers check the pointer before using it.
    DocumentEditingFrameBase *neu(int k)
    {
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(k)));
        EXPECT_EQ(registries.back()->newDocument(trans.get(), {}, host.get()), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        return m ? dynamic_cast<DocumentEditingFrameBase *>(m->Frame()) : nullptr;
    }
    // A new document of the kind for the partner typed by its number, then Return.
    DocumentEditingFrameBase *neuFuer(int k, const char *partner)
    {
        // A null frame is passed on to the caller untouched, with no typing attempted.
        DocumentEditingFrameBase *f = neu(k);
        if (f)
            partnerTippen(*f, partner);
        return f;
    }
    // The partner's number typed into the frame's number field, then Return.
    static void partnerTippen(DocumentEditingFrameBase &f, const char *partner)
    {
        // QTest delivers keys to the widget it is given, whether or not that has the focus. The
        // focus is therefore set by hand, so that focus handling runs as it does for a person who
        // enters the field.
        QLineEdit *nummer = f.Partner()->cxTextEditSucheKundennummer;
        nummer->setFocus();
        QTest::keyClicks(nummer, QString::fromLatin1(partner));
        QTest::keyClick(nummer, Qt::Key_Return);
    }
    // Finds the first positions grid among the frame's children at any depth; null if there is
    // none. The pointer still belongs to the frame.
    static ferolt::editors::PositionsGrid *grid(DocumentEditingFrameBase *f) { return f->findChild<ferolt::editors::PositionsGrid *>(); }
    // The row's type chosen in the cell's list by keys: Down to it, Return.
    static void typWaehlen(ferolt::editors::PositionsGrid &g, int zeile, TPositionsTyp art)
    {
        // Puts the cell into edit mode first, because the combo box exists as the cell's editor
        // only from then on. A failed assertion leaves just this helper; the calling test runs on
        // unless it checks for fatal failures itself.
        ASSERT_TRUE(g.gridControl()->editCell(zeile, g.view()->columnByName(QStringLiteral("POSTYPE"))));
        auto *liste = qobject_cast<QComboBox *>(g.gridControl()->cellEditor());
        ASSERT_NE(liste, nullptr);
        liste->setFocus();
        // The current entry is compared before each key press: with the wanted type two entries
        // below the current one, Down is sent twice. The count limits the loop, so a type the list
        // doesn't offer ends it too, and Return then takes whatever entry was reached.
        for (int i = 0; i < liste->count() && liste->currentData().toInt() != int(art); ++i)
            QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Return);
        // Lets events that were queued by the choice run, so the caller meets the row after its
        // change of type.
        QCoreApplication::processEvents();
    }
    // Typed key by key; letters beyond ASCII (umlauts) as the keyboard sends them.
    static void tasten(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            // The char overload of keyClick derives a key code from an ASCII character. A letter
            // such as ü (code 252) has none there, so it goes out as an unknown key that carries
            // its text, and the widget inserts that text.
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The footer shows what the rows stored so far add up to, after every edit.
    void fusszeilePruefen(DocumentEditingFrameBase *f, int art, const char *nach)
    {
        // Adds the name of the edit just made to each failure below, since a test calls this after
        // one edit after another.
        SCOPED_TRACE(nach);
        QCoreApplication::processEvents();
        db::DataSet &k = *f->Modul().KopfDaten();
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        ferolt::documents::TGesamtWerte g;
        // The expected totals are worked out from the rows stored in the test's transaction and
        // not from the grid, so an edit that was shown but not posted makes the comparison fail.
        // Price kind and document date come from the head; the name of the date column depends on
        // the kind.
        ferolt::documents::ErmittleGesamtWerte(TVorgangsArt(art), trans.get(), k.field(QStringLiteral("ID")).asInteger(),
                                               IntZuPreisArt(k.field(QStringLiteral("PRICEKIND")).asInteger()),
                                               k.field(t.VorgangsDatumFeldname).asDateTime(), QStringLiteral("DE"), g);
        const QLocale de(QLocale::German);
        ASSERT_NE(f->Zusammenfassung(), nullptr);
        // The totals name the own currency.
        const QString euro = QStringLiteral(" €");
        // The labels are compared as text, in German notation with two decimals: 1234.5 has to
        // read "1.234,50 €".
        EXPECT_EQ(f->Zusammenfassung()->Nettobetrag->text(), de.toString(g.GesamtBetragNettoEigen, 'f', 2) + euro);
        // The gross label is held against the reduced gross total, not against a plain sum of the
        // rows.
        EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), de.toString(g.GesamtBetragReduziertBruttoEigen, 'f', 2) + euro);
        // The profit label is checked for kinds up to 3 only; for higher kinds it isn't touched
        // here.
        if (art <= 3)
            EXPECT_EQ(f->Zusammenfassung()->Rohertrag->text(), de.toString(g.RohGewinnEigen, 'f', 2) + euro) << "every row's profit";
    }
    // The price dialog opened next picks the price row of that ID and takes it over.
    static void preisImDialogWaehlen(testsupport::ModalSteps &schritte, int preisID, bool &gewaehlt)
    {
        // The step runs later, when the dialog is open, so it keeps its own copy of preisID but
        // refers to the caller's gewaehlt. That variable has to live until the dialog has closed.
        schritte.add([preisID, &gewaehlt](QDialog *d) {
            auto *w = qobject_cast<ferolt::products::TFO_PreisAuswahlAnzeigen01 *>(d);
            ASSERT_NE(w, nullptr);
            grid::GridView *v = w->AktuellerView();
            for (int i = 0; i < v->rowCount(); ++i)
                if (v->value(i, v->columnByFieldName(QStringLiteral("ID"))).toInt() == preisID) {
                    // Focusing the row is what selects the price for the take-over below. If no
                    // row has the ID, the action is still triggered with the row focused by then,
                    // and gewaehlt stays as the caller set it, so callers should start it at false
                    // and check it.
                    v->setFocusedRowIndex(i);
                    gewaehlt = true;
                }
            w->uebernehmenAction()->trigger();
        });
    }
    // A document of the kind typed into an empty editor and saved; its ID (0 when it failed).
    void tippen(const TippArt &a, int &gespeichert);
    // Returns the view's row index, or -1 if no row has the ID. An empty ID cell reads as 0, so
    // asking for 0 finds the first row without an ID.
    static int zeileMitID(ferolt::editors::PositionsGrid &g, int id)
    {
        for (int i = 0; i < g.view()->rowCount(); ++i)
            if (g.view()->value(i, g.view()->columnByName(QStringLiteral("ID"))).toInt() == id)
                return i;
        return -1;
    }

    static testsupport::DemoCompany *firma;
    std::unique_ptr<db::FbTransaction> trans;
    std::unique_ptr<QWidget> host;
    // Owns the registries in the order they were opened. unique_ptr keeps each at a fixed address
    // while the vector grows.
    std::vector<std::unique_ptr<TVorgangsVerarbeitung>> registries;
};
