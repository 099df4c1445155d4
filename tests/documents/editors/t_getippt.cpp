// Documents typed into their editors as a person types them, on the demo company: the partner's
// number and Tab, product numbers and Tab in the grid, quantities with a decimal comma, a text
// row, a line and a document discount; what is saved, and what the conversions carry on.

#include "AlleProduktzeilenUmwandeln.h"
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

namespace {

struct TippArt
{
    int art;
    const char *partner; // the number typed into the partner field
};

class Getippt : public ::testing::TestWithParam<TippArt>
{
protected:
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
    static void TearDownTestSuite()
    {
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(firma && firma->created());
        db::TransactionOptions o;
        o.wait = false;
        trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain, o);
        trans->start();
        host = std::make_unique<QWidget>();
        new QVBoxLayout(host.get());
        host->resize(1400, 900);
        host->show();
        // The demo company's administrator is the one at work.
        currentuser::setSource([] { return -102; });
    }
    void TearDown() override
    {
        currentuser::setSource({});
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
        host.reset();
        if (trans && trans->isActive())
            trans->rollback();
        trans.reset();
    }
    QVariant wert(const QString &select)
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << select;
        q.open();
        return q.eof() ? QVariant() : q.fieldByIndex(0).value();
    }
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
        DocumentEditingFrameBase *f = neu(k);
        if (!f)
            return nullptr;
        QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
        nummer->setFocus();
        QTest::keyClicks(nummer, QString::fromLatin1(partner));
        QTest::keyClick(nummer, Qt::Key_Return);
        return f;
    }
    static ferolt::editors::PositionsGrid *grid(DocumentEditingFrameBase *f) { return f->findChild<ferolt::editors::PositionsGrid *>(); }
    // The row's type chosen in the cell's list by keys: Down to it, Return.
    static void typWaehlen(ferolt::editors::PositionsGrid &g, int zeile, TPositionsTyp art)
    {
        ASSERT_TRUE(g.gridControl()->editCell(zeile, g.view()->columnByName(QStringLiteral("POSTYPE"))));
        auto *liste = qobject_cast<QComboBox *>(g.gridControl()->cellEditor());
        ASSERT_NE(liste, nullptr);
        liste->setFocus();
        for (int i = 0; i < liste->count() && liste->currentData().toInt() != int(art); ++i)
            QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Typed key by key; letters beyond ASCII (umlauts) as the keyboard sends them.
    static void tasten(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The footer shows what the rows stored so far add up to, after every edit.
    void fusszeilePruefen(DocumentEditingFrameBase *f, int art, const char *nach)
    {
        SCOPED_TRACE(nach);
        QCoreApplication::processEvents();
        db::DataSet &k = *f->Modul().KopfDaten();
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        ferolt::documents::TGesamtWerte g;
        ferolt::documents::ErmittleGesamtWerte(TVorgangsArt(art), trans.get(), k.field(QStringLiteral("ID")).asInteger(),
                                               IntZuPreisArt(k.field(QStringLiteral("PRICEKIND")).asInteger()),
                                               k.field(t.VorgangsDatumFeldname).asDateTime(), QStringLiteral("DE"), g);
        const QLocale de(QLocale::German);
        ASSERT_NE(f->Zusammenfassung, nullptr);
        EXPECT_EQ(f->Zusammenfassung->Nettobetrag->text(), de.toString(g.GesamtBetragNettoEigen, 'f', 2));
        EXPECT_EQ(f->Zusammenfassung->Bruttobetrag->text(), de.toString(g.GesamtBetragReduziertBruttoEigen, 'f', 2));
        if (art <= 3)
            EXPECT_EQ(f->Zusammenfassung->Rohertrag->text(), de.toString(g.RohGewinnEigen, 'f', 2)) << "every row's profit";
    }
    // A document of the kind typed into an empty editor and saved; its ID (0 when it failed).
    void tippen(const TippArt &a, int &gespeichert);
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
    std::vector<std::unique_ptr<TVorgangsVerarbeitung>> registries;
};

testsupport::DemoCompany *Getippt::firma = nullptr;

void Getippt::tippen(const TippArt &a, int &gespeichert)
{
    gespeichert = 0;
    const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
    DocumentEditingFrameBase *f = neu(a.art);
    ASSERT_NE(f, nullptr);
    PositionDocumentModule &m = f->Modul();
    db::DataSet &k = *m.KopfDaten();

    // The partner: its number typed, then Tab.
    QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
    EXPECT_TRUE(nummer->isEnabled()) << "a new document takes a typed number";
    nummer->setFocus();
    QTest::keyClicks(nummer, QString::fromLatin1(a.partner));
    QTest::keyClick(nummer, Qt::Key_Return);
    const int partner = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = '%1'").arg(QLatin1String(a.partner))).toInt();
    ASSERT_GT(partner, 0);
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), partner) << "Return looked the number up";
    EXPECT_TRUE(f->Partner->cxRadioButtonStammdatenKunde->isChecked());
    EXPECT_EQ(nummer->text(), QString::fromLatin1(a.partner));

    // Two products by their numbers, quantities 12 and 1,5, a line discount and a text row.
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("12"), Qt::Key_Return);
    fusszeilePruefen(f, a.art, "12");
    zelleTippen(*g, 0, "DISCOUNT_PERCENTAGE", QStringLiteral("10"));
    fusszeilePruefen(f, a.art, "10 %");
    ASSERT_GE(g->view()->rowCount(), 2) << "the filled row appends the next";
    zelleTippen(*g, 1, "PRODUCTID", QStringLiteral("P-30004"), Qt::Key_Return);
    zelleTippen(*g, 1, "AMOUNT", QStringLiteral("1,5"));
    fusszeilePruefen(f, a.art, "1,5");
    if (a.art <= 4) {
        zelleTippen(*g, 1, "AMOUNT", QStringLiteral("25,5"));
        zelleTippen(*g, 1, "PRICENET_LC", QStringLiteral("1,20"));
        fusszeilePruefen(f, a.art, "25,5 x 1,20");
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select TOTALNET_REDUCED_LC from %1 where %2 = %3 and PRODUCTNO = 'P-30004'")
                                  .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                                  .arg(k.field(QStringLiteral("ID")).asInteger()))
                             .toDouble(),
                         30.6);
        zelleTippen(*g, 1, "AMOUNT", QStringLiteral("1,5"));
    }
    ASSERT_GE(g->view()->rowCount(), 3);
    ASSERT_TRUE(g->eingeben(2, QStringLiteral("POSTYPE"), int(ptFreierText)));
    zelleTippen(*g, 2, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Lieferung frei Haus"));

    const QString positionen = t.VorgangsPositionsTabelle;
    const QString kopfId = t.VorgangsIDFeldname;
    const int id = k.field(QStringLiteral("ID")).asInteger();
    const auto menge = [&](const char *produkt) {
        return wert(QStringLiteral("select AMOUNT from %1 where %2 = %3 and PRODUCTNO = '%4'").arg(positionen, kopfId).arg(id).arg(QLatin1String(produkt)));
    };
    EXPECT_DOUBLE_EQ(menge("P-30001").toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(menge("P-30004").toDouble(), 1.5) << "the decimal comma is read as one";
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DISCOUNT_PERCENTAGE from %1 where %2 = %3 and PRODUCTNO = 'P-30001'").arg(positionen, kopfId).arg(id)).toDouble(), 10.0);
    if (a.art != 7 && a.art != 8)
        EXPECT_GT(wert(QStringLiteral("select PRICENET_LC from %1 where %2 = %3 and PRODUCTNO = 'P-30004'").arg(positionen, kopfId).arg(id)).toDouble(), 0)
            << "the typed number brought the product's price";

    // The document discount typed into its field.
    if (f->Preisleiste) {
        QDoubleSpinBox *rabatt = f->Preisleiste->cxDBCurrencyEditRabatt;
        rabatt->setFocus();
        rabatt->selectAll();
        QTest::keyClicks(rabatt, QStringLiteral("5"));
        QTest::keyClick(rabatt, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(), 5.0);
        // Every line is re-priced with the 5 % (its own 10 % included), the text row stays, and
        // the footer and head follow at once.
        auto zeilen = std::make_unique<db::FbQuery>(&firma->dm->IB_ConnectionMain, trans.get());
        zeilen->sql() << QStringLiteral("select POSTYPE, AMOUNT, DISCOUNT_PERCENTAGE, TOTALNET_LC, TOTALNET_REDUCED_LC from %1 where %2 = %3")
                             .arg(positionen, kopfId)
                             .arg(id);
        double netto = 0;
        int gerechnet = 0;
        for (zeilen->open(); !zeilen->eof(); zeilen->next()) {
            const double voll = zeilen->field(QStringLiteral("TOTALNET_LC")).asDouble();
            if (zeilen->field(QStringLiteral("POSTYPE")).asInteger() == int(ptFreierText)) {
                EXPECT_EQ(zeilen->field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 0) << "a text row takes no discount";
                continue;
            }
            if (voll == 0) {
                // The empty row at the end takes the discount too, and is stored with it.
                EXPECT_DOUBLE_EQ(zeilen->field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 5.0) << "the empty row";
                continue;
            }
            ++gerechnet;
            EXPECT_DOUBLE_EQ(zeilen->field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 5.0);
            const double reduziert = zeilen->field(QStringLiteral("TOTALNET_REDUCED_LC")).asDouble();
            EXPECT_NEAR(reduziert, voll * 0.95, 0.006 * zeilen->field(QStringLiteral("AMOUNT")).asDouble() + 0.001) << "the line is priced with it";
            netto += reduziert;
        }
        EXPECT_EQ(gerechnet, a.art == 7 || a.art == 8 ? 1 : 2) << "the purchase kinds have no price for P-30004";
        EXPECT_NEAR(k.field(QStringLiteral("TOTALNET_LC")).asDouble(), netto, 0.005) << "the head follows at once";
        fusszeilePruefen(f, a.art, "5 % on the document");
        // The grid shows what the rows now hold.
        QCoreApplication::processEvents();
        grid::GridView *v = g->view();
        for (int r = 0; r < v->rowCount(); ++r) {
            const int zeile = v->value(r, v->columnByName(QStringLiteral("ID"))).toInt();
            SCOPED_TRACE(r);
            for (const char *spalte : {"DISCOUNT_PERCENTAGE", "TOTALNET_REDUCED_LC"})
                EXPECT_NEAR(v->value(r, v->columnByName(QLatin1String(spalte))).toDouble(),
                            wert(QStringLiteral("select coalesce(%1, 0) from %2 where ID = %3").arg(QLatin1String(spalte), positionen).arg(zeile)).toDouble(),
                            0.005)
                    << spalte;
        }
    }

    // Nothing asked about the currency, the home currency and the settings' price kind kept.
    for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
        EXPECT_FALSE(r.text.startsWith(QStringLiteral("Die Währung des aktuellen Vorgangs"))) << r.text.toStdString();
    EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
    EXPECT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0);
    const TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    if (a.art != 7 && a.art != 8)
        EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), ge.PreisArtVorgang == paNetto ? 1 : 0);

    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << "stopped at a document, code " << int(code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(wert(QStringLiteral("select USERID from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt(), -102) << "the clerk is set";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from %1 where %2 = %3 and POSTYPE = %4").arg(positionen, kopfId).arg(id).arg(int(ptFreierText))).toInt(), 1);

    // The first column numbers every row once.
    for (const char *spalte : {"POSID", "POSNO"})
        EXPECT_EQ(wert(QStringLiteral("select count(%4) - count(distinct %4) from %1 where %2 = %3").arg(positionen, kopfId).arg(id).arg(QLatin1String(spalte))).toInt(), 0)
            << spalte;

    // The head holds what the document model adds up from the stored rows.
    ferolt::documents::TGesamtWerte g2;
    ferolt::documents::ErmittleGesamtWerte(TVorgangsArt(a.art), trans.get(), id, IntZuPreisArt(k.field(QStringLiteral("PRICEKIND")).asInteger()),
                                           k.field(t.VorgangsDatumFeldname).asDateTime(), QStringLiteral("DE"), g2);
    EXPECT_GT(g2.GesamtBetragNettoEigen, 0);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_LC from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toDouble(), g2.GesamtBetragNettoEigen, 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toDouble(),
                g2.GesamtBetragReduziertBruttoEigen, 0.005);

    // The print of a kind that shows prices: the stored head's net, VAT and gross, which add up.
    if (a.art != 2 && a.art != 8) {
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), a.art, id, ordner.path());
        const QLocale de(QLocale::German);
        const auto kopf = [&](const QString &spalte) {
            return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(spalte, t.VorgangsKopfTabelle).arg(id)).toDouble();
        };
        const auto gedruckt = [&](const QString &vorne, double betrag) {
            const QString muster = vorne + QStringLiteral("\\s+") + QRegularExpression::escape(de.toString(betrag, 'f', 2)) + QStringLiteral("\\b");
            EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
        };
        const double netto = kopf(QStringLiteral("TOTALNET_LC")), brutto = kopf(QStringLiteral("TOTALGROSS_REDUCED_LC"));
        gedruckt(QStringLiteral("Summe netto"), netto);
        double steuer = 0;
        for (int n = 1; n <= 4; ++n) {
            const double satz = kopf(QStringLiteral("coalesce(VAT%1_PERCENT, 0)").arg(n));
            const double betrag = kopf(QStringLiteral("coalesce(VAT%1_AMOUNT_NET_LC, 0)").arg(n));
            if (satz <= 0 || betrag == 0)
                continue;
            gedruckt(QRegularExpression::escape(QStringLiteral("zzgl. %1 % USt. auf %2").arg(de.toString(satz, 'f', 2),
                                                de.toString(kopf(QStringLiteral("VAT%1_AMOUNT_GROSS_LC - VAT%1_AMOUNT_NET_LC").arg(n)), 'f', 2))),
                     betrag);
            steuer += betrag;
        }
        EXPECT_GT(steuer, 0);
        gedruckt(QStringLiteral("Gesamtbetrag"), brutto);
        EXPECT_NEAR(netto + steuer, brutto, 0.005) << "the printed figures add up";
        // The customer's account counts the document with the amount it charges: owed for an invoice, due to him for a credit note.
        if (a.art == 3 || a.art == 4)
            EXPECT_NEAR(wert(QStringLiteral("select AMOUNT from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE = %1 and ID = %2").arg(a.art == 3 ? 0 : 1).arg(id)).toDouble(),
                        a.art == 3 ? -brutto : brutto, 0.005);
    }
    gespeichert = id;
}

TEST_P(Getippt, ADocumentTypedFromAnEmptyEditorSavesWhatItsRowsAddUpTo)
{
    int id = 0;
    tippen(GetParam(), id);
    EXPECT_GT(id, 0);
}

using GetippteEingaben = Getippt;

TEST_F(GetippteEingaben, ATypedQuantityIsReadAsWrittenOrRefused)
{
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    const auto gespeichert = [&](const char *spalte) {
        return wert(QStringLiteral("select %1 from MOV_OFFERS_POSITIONS where OFFERID = %2 and PRODUCTNO = 'P-30001'").arg(QLatin1String(spalte)).arg(id));
    };

    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    ASSERT_DOUBLE_EQ(gespeichert("AMOUNT").toDouble(), 1.0);
    ASSERT_GE(g->view()->rowCount(), 2);
    struct Fall
    {
        const char *eingabe;
        double menge;   // what is stored afterwards
        bool abgelehnt; // refused with the message
    };
    for (const Fall &c : {Fall{"2,5", 2.5, false}, Fall{"2.5", 2.5, false}, Fall{"2x5", 2.5, true}, Fall{"12", 12, false},
                          Fall{"2o0,00", 12, true}, Fall{"-3", 3, false}, Fall{"1.000", 1000, false},
                          Fall{"1.000,50", 1000.5, false}, Fall{"1.2.3", 1000.5, true}, Fall{"1,000.50", 1000.5, true},
                          Fall{"2.50", 2.5, false}}) {
        SCOPED_TRACE(c.eingabe);
        const int n = int(firma->dialoge.requests().size());
        zelleTippen(*g, 0, "AMOUNT", QString::fromLatin1(c.eingabe), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(gespeichert("AMOUNT").toDouble(), c.menge);
        EXPECT_EQ(int(firma->dialoge.requests().size()), n + (c.abgelehnt ? 1 : 0));
        if (c.abgelehnt)
            EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(QLatin1String(c.eingabe)));
    }
}

// The README's road through the positions page, key by key as a person types it: a click into
// "Produkt-Nr." of the first row, the number, Tab, the amount, Return. The keys go to whatever
// has the focus, so the amount lands where the Tab put the focus.
TEST_F(GetippteEingaben, TheAmountTypedAfterTheProductNumbersTabGoesIntoMengeAndTheTotalsFollow)
{
    struct Fall
    {
        const char *getippt;
        double menge;
    };
    // Each key to the widget that has the focus when it is pressed.
    const auto gedrueckt = [](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    };
    for (const Fall &fall : {Fall{"5", 5.0}, Fall{"2,5", 2.5}, Fall{"1.5", 1.5}}) {
        SCOPED_TRACE(fall.getippt);
        DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        grid::GridBody *body = g->gridControl()->body();
        grid::GridColumn *produkt = g->view()->columnByName(QStringLiteral("PRODUCTID"));
        grid::GridColumn *menge = g->view()->columnByName(QStringLiteral("AMOUNT"));
        const QModelIndex zelle = body->model()->index(0, produkt->sourceColumn());
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        QCoreApplication::processEvents();
        body->scrollTo(zelle);
        const QPoint mitte = body->visualRect(zelle).center();
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, mitte);
        QCoreApplication::processEvents();
        ASSERT_EQ(body->currentIndex().column(), produkt->sourceColumn()) << "the click is in Produkt-Nr.";
        gedrueckt(QStringLiteral("P-30001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(body->currentIndex().column(), menge->sourceColumn()) << "the Tab after the product number goes to Menge";
        ASSERT_NE(g->gridControl()->cellEditor(), nullptr) << "Menge takes the keys at once";
        gedrueckt(QString::fromLatin1(fall.getippt));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();

        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        const QString zeile = QStringLiteral("from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTNO = 'P-30001'").arg(id);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT ") + zeile).toDouble(), fall.menge);
        const double preis = wert(QStringLiteral("select PRICENET_LC ") + zeile).toDouble();
        EXPECT_GT(preis, 0);
        EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_LC ") + zeile).toDouble(), fall.menge * preis, 0.006);
        EXPECT_DOUBLE_EQ(g->view()->value(0, menge).toDouble(), fall.menge) << "the row shows what was typed";
        fusszeilePruefen(f, 0, fall.getippt);
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// A row made by "Neue Zeile einfügen" takes a product number, Tab and a quantity as the first row does.
TEST_F(GetippteEingaben, TheAmountTypedInAnInsertedRowIsKeptAsInTheFirstRow)
{
    const auto gedrueckt = [](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    };
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    grid::GridBody *body = g->gridControl()->body();
    grid::GridColumn *produkt = g->view()->columnByName(QStringLiteral("PRODUCTID"));
    grid::GridColumn *menge = g->view()->columnByName(QStringLiteral("AMOUNT"));
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    const auto zeileTippen = [&](int zeile, const QString &nummer, const QString &anzahl) {
        const QModelIndex zelle = body->model()->index(zeile, produkt->sourceColumn());
        body->scrollTo(zelle);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(body->currentIndex().column(), produkt->sourceColumn());
        gedrueckt(nummer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(body->currentIndex().column(), menge->sourceColumn()) << nummer.toStdString();
        ASSERT_NE(g->gridControl()->cellEditor(), nullptr) << "Menge takes the keys at once";
        gedrueckt(anzahl);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    zeileTippen(0, QStringLiteral("P-30001"), QStringLiteral("5"));
    QAction *neueZeile = f->findChild<QAction *>(QStringLiteral("ActionLeerePositionEinfuegen"));
    ASSERT_NE(neueZeile, nullptr);
    QToolButton *knopf = nullptr;
    for (QToolButton *b : f->findChildren<QToolButton *>())
        if (b->defaultAction() == neueZeile)
            knopf = b;
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    QCoreApplication::processEvents();
    const int neu = g->fokusZeile();
    ASSERT_GE(neu, 0);
    EXPECT_TRUE(g->view()->value(neu, produkt).isNull()) << "the inserted row is empty";
    zeileTippen(neu, QStringLiteral("P-30002"), QStringLiteral("3"));

    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    const QString zeile = QStringLiteral("from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTNO = 'P-30002'").arg(id);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT ") + zeile).toDouble(), 3.0);
    EXPECT_GT(wert(QStringLiteral("select TOTALNET_LC ") + zeile).toDouble(), 0.0);
    EXPECT_EQ(g->gridControl()->cellEditor(), nullptr) << "the quantity editor is closed";
    int zeileMitP2 = -1;
    for (int r = 0; r < g->view()->rowCount(); ++r)
        if (g->view()->displayText(r, produkt).contains(QStringLiteral("P-30002")) || g->view()->value(r, menge).toDouble() == 3.0)
            zeileMitP2 = r;
    ASSERT_GE(zeileMitP2, 0);
    EXPECT_DOUBLE_EQ(g->view()->value(zeileMitP2, menge).toDouble(), 3.0) << "the row shows what was typed";
    registries.back()->AlleDatenModuleFreigeben();
}

// A new quote holds still while a person works in it: the customer's number and Tab load the
// customer, a product number loads a position, and no field, label or button moves under the
// mouse. At the default size and in a window of a 1024x768 screen nothing overlaps or is cut.
TEST_F(GetippteEingaben, TheEditorHoldsStillWhileACustomerAndAPositionLoadAndFitsTheScreen)
{
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    const auto warten = [] { QTest::qWait(100); }; // the layouts settle, level by level
    warten();
    const auto faelle = [&](const char *wo) {
        SCOPED_TRACE(wo);
        const QStringList fehler = testsupport::overlappingOrCut(testsupport::fieldPlaces(f, host.get()), host->rect());
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
    };
    faelle("opened");
    const QMap<QString, QRect> vorher = testsupport::fieldPlaces(f, host.get());
    // What its fields hold does not widen it: the width it needs is the same when opened again.
    const int breite = f->minimumSizeHint().width();

    QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K-10001"));
    QTest::keyClick(nummer, Qt::Key_Tab);
    warten();
    ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 1);
    QStringList bewegt = testsupport::movedFields(vorher, testsupport::fieldPlaces(f, host.get()));
    EXPECT_TRUE(bewegt.isEmpty()) << "after the customer:\n" << bewegt.join(QLatin1Char('\n')).toStdString();

    const QMap<QString, QRect> mitKunde = testsupport::fieldPlaces(f, host.get());
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
    warten();
    bewegt = testsupport::movedFields(mitKunde, testsupport::fieldPlaces(f, host.get()));
    EXPECT_TRUE(bewegt.isEmpty()) << "after the position:\n" << bewegt.join(QLatin1Char('\n')).toStdString();
    faelle("with a customer and a position");

    host->resize(1004, 728);
    warten();
    ASSERT_EQ(host->size(), QSize(1004, 728)) << "the editor fits a window of a 1024x768 screen";
    faelle("in a window of a 1024x768 screen");

    // A quote of the firm opened again, in the same window: its head as whole as a new one's.
    registries.back()->AlleDatenModuleFreigeben();
    const int id = wert(QStringLiteral("select min(ID) from MOV_OFFERS where CONTACTID = 1")).toInt();
    ASSERT_GT(id, 0);
    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(0)));
    ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
    auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    ASSERT_NE(m, nullptr);
    f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
    ASSERT_NE(f, nullptr);
    warten();
    faelle("a quote opened again in a window of a 1024x768 screen");
    EXPECT_EQ(f->minimumSizeHint().width(), breite);
    for (QAbstractScrollArea *a : f->findChildren<QAbstractScrollArea *>())
        if (a->isVisible() && !a->inherits("grid::GridBody"))
            EXPECT_FALSE(a->horizontalScrollBar()->isVisible()) << a->metaObject()->className() << " " << a->objectName().toStdString();
}

// A position typed at once after the customer number's Tab, before anything else ran, is kept
// with the customer: nothing typed while the customer loads is lost.
TEST_F(GetippteEingaben, APositionTypedRightAfterTheCustomersTabIsKept)
{
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
    nummer->setFocus();
    ASSERT_TRUE(nummer->hasFocus());
    QTest::keyClicks(nummer, QStringLiteral("K-10001"));
    QTest::keyClick(nummer, Qt::Key_Tab);
    zelleTippen(*grid(f), 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 1);
    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTNO = 'P-30001'").arg(id)).toInt(), 1);
    EXPECT_FALSE(grid(f)->view()->value(0, grid(f)->view()->columnByName(QStringLiteral("PRODUCTID"))).toString().isEmpty());
}

// The remark of a product typed into a row goes when another product replaces it in that row.
TEST_F(GetippteEingaben, AReplacedProductTakesItsRemarkAlong)
{
    QStringList hinweise;
    ferolt::processing::DocumentRemarks::textfensterSeam() = [&hinweise](const QString &t) { hinweise << t; };
    const std::unique_ptr<void, void (*)(void *)> seamZurueck(&hinweise, [](void *) { ferolt::processing::DocumentRemarks::textfensterSeam() = {}; });
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_PRODUCTS set NOTES = 'Zerbrechlich' where PRODUCTNO = 'P-30001'"), trans.get());
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_PRODUCTS set NOTES = null where PRODUCTNO = 'P-30003'"), trans.get());
    const int erster = wert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30001'")).toInt();
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    auto &m = dynamic_cast<PositionDocumentModule &>(f->Modul());
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
    ASSERT_TRUE(m.Anmerkungen().SindAnmerkungenZuProduktVorhanden(erster));
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"), Qt::Key_Return);
    EXPECT_FALSE(m.Anmerkungen().SindAnmerkungenZuProduktVorhanden(erster)) << "the replaced product's remark is gone";
    EXPECT_EQ(m.Anmerkungen().Anzahl(), 0);
}

using GetippteKette = Getippt;

TEST_F(GetippteKette, ATypedQuoteGoesOnToOrderDeliveryNoteInvoiceAndCreditNoteWithEveryPosition)
{
    int angebot = 0;
    tippen({0, "K-10001"}, angebot);
    ASSERT_GT(angebot, 0);
    QList<TVorgangsArt> ziele;
    const ConversionOptionsDialog vorher = setConversionOptionsDialog(alleOffenenPositionenNach(ziele));
    struct Zuruecksetzen
    {
        ConversionOptionsDialog d;
        ~Zuruecksetzen() { setConversionOptionsDialog(d); }
    } zuruecksetzen{vorher};

    // The rows of a document as the conversions must carry them: product, quantity, price, discount.
    const auto zeilen = [this](int art, int id) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        QStringList z;
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select POSTYPE, coalesce(PRODUCTNO, ''), AMOUNT, PRICENET_LC, DISCOUNT_PERCENTAGE from %1 where %2 = %3 "
                                  "and (PRODUCTID > 0 or POSTYPE = %4) order by POSID")
                       .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id).arg(int(ptFreierText));
        q.open();
        for (; !q.eof(); q.next())
            z << QStringLiteral("%1 %2 x %3 à %4 -%5%").arg(q.fieldByIndex(0).asInteger()).arg(q.fieldByIndex(1).asString())
                     .arg(q.fieldByIndex(2).asDouble()).arg(q.fieldByIndex(3).asDouble(), 0, 'f', 2).arg(q.fieldByIndex(4).asDouble());
        return z;
    };
    for (auto &r : registries)
        r->AlleDatenModuleFreigeben();
    registries.clear();
    const QStringList quelle = zeilen(0, angebot);
    ASSERT_EQ(quelle.size(), 3) << quelle.join(QStringLiteral("; ")).toStdString();

    struct Schritt
    {
        TVorgangsArt von;
        QList<TVorgangsArt> nach;
        const char *status; // the source's conversion column of the first target
    };
    std::map<int, int> ids{{0, angebot}};
    for (const Schritt &c : {Schritt{0, {1}, "PROCESS_STATE_ORDERS"}, Schritt{1, {2, 3}, "PROCESS_STATE_INVOICES"},
                             Schritt{3, {4}, "PROCESS_STATE_CREDITS"}}) {
        SCOPED_TRACE(int(c.von));
        ziele = c.nach;
        TVorgangsUmwandlung u;
        TUmwandlungsArt art = uaNurUmwandeln;
        ferolt::documents::TErstellteVorgangsListe erstellt;
        const int quellID = ids.at(c.von);
        const ferolt::documents::TErstellteVorgangsListe keine;
        const int r = c.von == 0   ? u.AngebotUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, quellID, art, erstellt, keine, false, false)
                      : c.von == 1 ? u.AuftragUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, quellID, art, erstellt, keine, false, false)
                                   : u.RechnungUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, quellID, art, erstellt, keine, false, false);
        ASSERT_EQ(r, 0);
        ASSERT_EQ(erstellt.size(), c.nach.size());
        for (const ferolt::documents::TErstellterVorgang &e : erstellt) {
            SCOPED_TRACE(int(e.VorgangsArt));
            const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(e.VorgangsArt);
            ids[e.VorgangsArt] = e.VorgangsID;
            EXPECT_EQ(zeilen(e.VorgangsArt, e.VorgangsID), quelle) << "every position with its quantity, price and discount: " << zeilen(e.VorgangsArt, e.VorgangsID).join(QStringLiteral("; ")).toStdString();
            for (const char *spalte : {"POSID", "POSNO"})
                EXPECT_EQ(wert(QStringLiteral("select count(%4) - count(distinct %4) from %1 where %2 = %3").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(e.VorgangsID).arg(QLatin1String(spalte))).toInt(), 0)
                    << spalte << ": no number of the first columns twice";
            const QString nummer = wert(QStringLiteral("select %1 from %2 where ID = %3").arg(t.VorgangsNummerFeldname, t.VorgangsKopfTabelle).arg(e.VorgangsID)).toString();
            const QString kuerzel = QString::fromLatin1(e.VorgangsArt == 1 ? "AU-" : e.VorgangsArt == 2 ? "LS-" : e.VorgangsArt == 3 ? "RE-" : "GU-");
            EXPECT_TRUE(nummer.startsWith(kuerzel) && nummer.size() == 8) << "numbered from its range: " << nummer.toStdString();
        }
        const ferolt::documents::DocumentKindTraits &q = *ferolt::documents::VorgangsArtTraits(c.von);
        EXPECT_EQ(wert(QStringLiteral("select %1 from MOV_PROCESS_INFO_%2 where INSTANCE_ID = %3").arg(QLatin1String(c.status), q.VorgangsKopfTabelle.mid(4)).arg(quellID)).toInt(), 2)
            << "the source's conversion column shows the target as fully made (●)";
    }
}

TEST_F(GetippteEingaben, ReturnInTheCustomerNumberLooksItUpAndPressesNoButtonOfTheWindow)
{
    int gefragt = 0;
    const ConversionOptionsDialog vorher = setConversionOptionsDialog(
        [&gefragt](db::FbTransaction *, std::int32_t, TVorgangsArt, std::int32_t, TVorgangsArt &, TZuErzeugendeVorgaenge &,
                   ferolt::documents::TVorgangsEintraege &, ferolt::documents::TVorgangskettenPositionen &, TUmwandlungsArt &, bool, bool) {
            ++gefragt;
            return std::uint8_t(254);
        });
    struct Zuruecksetzen
    {
        ConversionOptionsDialog d;
        ~Zuruecksetzen() { setConversionOptionsDialog(d); }
    } zuruecksetzen{vorher};

    ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangNeuOeffnen());
    w.show();
    auto *f = w.findChild<DocumentEditingFrameBase *>();
    ASSERT_NE(f, nullptr);
    for (QPushButton *b : {w.ButtonSpeichern, w.ButtonAbbrechen})
        EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->text().toStdString();
    QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K-10002"));
    QTest::keyClick(nummer, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible()) << "Return saved or closed the window";
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(),
              wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10002'")).toInt());
    EXPECT_EQ(gefragt, 0) << "Return opened the conversion";
    // Return again, now with the customer taken: still nothing pressed.
    QTest::keyClick(nummer, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(gefragt, 0);
    w.AlleAbbrechen();
}

// A new delivery note goes to its customer's delivery address and person, whether the customer is
// the configured default one or typed by number; the delivery person stands in for the main one
// where the delivery address is the main address; an order keeps the main data.
TEST_F(GetippteEingaben, ANewDeliveryNoteTakesTheDeliveryAddressAndPersonOfItsCustomer)
{
    const int kunde = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    ASSERT_GT(kunde, 0);
    const struct
    {
        const char *fall;
        int art;
        bool standardKunde;
        int lieferanschrift, personDerAnschrift, lieferperson;
        const char *name1, *strasse, *ort;
        int person;
        const char *personName;
    } faelle[] = {
        {"default customer", 2, true, 2, 1, 1, "Müller Haustechnik GmbH Lager", "Am Hafen 3", "Potsdam", 1, "Berg"},
        {"typed customer", 2, false, 2, 1, 1, "Müller Haustechnik GmbH Lager", "Am Hafen 3", "Potsdam", 1, "Berg"},
        {"typed customer, the address's own person", 2, false, 2, 2, 1, "Müller Haustechnik GmbH Lager", "Am Hafen 3", "Potsdam", 2, "Schmidt"},
        {"default customer, the address's own person", 2, true, 2, 2, 1, "Müller Haustechnik GmbH Lager", "Am Hafen 3", "Potsdam", 2, "Schmidt"},
        {"main address as delivery address, a delivery person", 2, false, 1, 1, 2, "Müller Haustechnik GmbH", "Friedrichstraße 12", "Berlin", 2, "Schmidt"},
        {"an order", 1, false, 2, 2, 2, "Müller Haustechnik GmbH", "Friedrichstraße 12", "Berlin", 1, "Berg"},
        {"an order for the default customer", 1, true, 2, 2, 2, "Müller Haustechnik GmbH", "Friedrichstraße 12", "Berlin", 1, "Berg"},
    };
    ferolt::configuration::TStandardKontakte &standard = *Global()->glKonfiguration->StandardKontakte();
    const ferolt::configuration::TStandardKontakte vorher = standard;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update BAS_CONTACTS set DEL_ADDRESSID = %1, DEL_PERSONID = %2 where ID = %3").arg(f.lieferanschrift).arg(f.lieferperson).arg(kunde),
            trans.get());
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update BAS_CONTACT_ADDRESSES set PERSONID = %1 where ID = 2").arg(f.personDerAnschrift), trans.get());
        standard.skLieferscheine.ID = f.standardKunde ? kunde : 0;
        standard.skAuftraege.ID = f.standardKunde ? kunde : 0;
        DocumentEditingFrameBase *rahmen = f.standardKunde ? neu(f.art) : neuFuer(f.art, "K-10001");
        standard = vorher;
        ASSERT_NE(rahmen, nullptr);
        db::DataSet &k = *rahmen->Modul().KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), kunde);
        EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), f.art == 2 ? f.lieferanschrift : 1);
        EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QString::fromUtf8(f.name1));
        EXPECT_EQ(k.field(QStringLiteral("STREET")).asString(), QString::fromUtf8(f.strasse));
        EXPECT_EQ(k.field(QStringLiteral("CITY")).asString(), QString::fromUtf8(f.ort));
        EXPECT_EQ(k.field(QStringLiteral("ZIPCODE")).asString(), QString::fromUtf8(f.art == 2 && f.lieferanschrift == 2 ? "14467" : "10117"));
        EXPECT_EQ(k.field(QStringLiteral("PERSONID")).asInteger(), f.person);
        EXPECT_EQ(k.field(QStringLiteral("PERSON_NAME1")).asString(), QString::fromUtf8(f.personName));
        // What the editor shows of the head.
        EXPECT_EQ(rahmen->Partner->cxTextEditSucheKundennummer->text(), QStringLiteral("K-10001"));
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Arten, Getippt,
                         ::testing::Values(TippArt{0, "K-10001"}, TippArt{1, "K-10001"},
                                           TippArt{2, "K-10001"}, TippArt{3, "K-10001"},
                                           TippArt{4, "K-10001"}, TippArt{7, "L-20001"},
                                           TippArt{8, "L-20001"}),
                         [](const ::testing::TestParamInfo<TippArt> &i) { return std::string("Art") + std::to_string(i.param.art); });

} // namespace

namespace {

using GetippteDaten = Getippt;

TEST_F(GetippteDaten, AnImpossibleDateIsRefusedAndTheDocumentKeepsItsDate)
{
    DocumentEditingFrameBase *f = neu(3);
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    QDateEdit *datum = f->Kopffelder->cxDBDateEditDatum;
    // Focus moves as on a screen: the window is the active one.
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    struct Fall
    {
        const char *eingabe;
        QDate danach; // invalid: unchanged
        bool abgelehnt;
    };
    for (const Fall &c : {Fall{"31.02.2027", {}, true}, Fall{"15.03.2027", QDate(2027, 3, 15), false}, Fall{"30.02.2028", {}, true},
                          Fall{"1.4.28", QDate(2028, 4, 1), false}, Fall{"311227", QDate(2027, 12, 31), false}, Fall{"32.01.2027", {}, true},
                          Fall{"29.02.2028", QDate(2028, 2, 29), false}, Fall{"01.10.2026", QDate(2026, 10, 1), false},
                          Fall{"31.02.2027", {}, true}}) {
        SCOPED_TRACE(c.eingabe);
        const QDate bisher = k.field(QStringLiteral("INVOICE_DATE")).asDate();
        const int n = int(firma->dialoge.requests().size());
        datum->setFocus();
        // Selected as a person does: Ctrl+A over the date, then typed whole.
        QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(datum, QString::fromLatin1(c.eingabe));
        QTest::keyClick(datum, Qt::Key_Tab);
        EXPECT_EQ(datum->date(), k.field(QStringLiteral("INVOICE_DATE")).asDate()) << "the field shows the document's date";
        QCoreApplication::processEvents();
        EXPECT_EQ(k.field(QStringLiteral("INVOICE_DATE")).asDate(), c.abgelehnt ? bisher : c.danach);
        EXPECT_EQ(int(firma->dialoge.requests().size()), n + (c.abgelehnt ? 1 : 0));
        if (c.abgelehnt && int(firma->dialoge.requests().size()) > n)
            EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("\"%1\" ist kein gültiges Datum.").arg(QLatin1String(c.eingabe)));
    }
}

} // namespace

namespace {

using GetippteArten = Getippt;

TEST_F(GetippteArten, ThePositionTypeIsChosenByKeyboardAndFromTheContextMenu)
{
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    ASSERT_GE(g->view()->rowCount(), 2);
    grid::GridColumn *typ = g->view()->columnByName(QStringLiteral("POSTYPE"));
    const auto typVon = [&](int zeile) { return g->view()->value(zeile, typ).toInt(); };
    ASSERT_EQ(typVon(1), int(ptNormal));
    grid::GridColumn *posId = g->view()->columnByName(QStringLiteral("POSID"));
    EXPECT_EQ(g->view()->value(0, posId).toInt(), 1);
    EXPECT_EQ(g->view()->value(1, posId).toInt(), 2) << "the appended row is numbered after the first, not like it";

    // By keyboard: the cell's list opened in the empty row, Down to "freier Text", Return.
    ASSERT_TRUE(g->gridControl()->editCell(1, typ));
    auto *liste = qobject_cast<QComboBox *>(g->gridControl()->cellEditor());
    ASSERT_NE(liste, nullptr);
    liste->setFocus();
    for (int i = 0; i < liste->count() && liste->currentData().toInt() != int(ptFreierText); ++i) {
        QTest::keyClick(liste, Qt::Key_Down);
    }
    QTest::keyClick(liste, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(typVon(1), int(ptFreierText));

    // From the context menu: back to the normal position.
    g->fokusSetzen(1);
    QMenu *menue = g->gridControl()->popupMenu();
    ASSERT_NE(menue, nullptr);
    emit menue->aboutToShow();
    QMenu *arten = nullptr;
    for (QAction *a : menue->actions())
        if (a->menu() && a->text() == QStringLiteral("Pos.-Art"))
            arten = a->menu();
    ASSERT_NE(arten, nullptr);
    EXPECT_TRUE(arten->isEnabled());
    QAction *normal = nullptr;
    for (QAction *a : arten->actions()) {
        if (a->data().toInt() == int(ptFreierText))
            EXPECT_TRUE(a->isChecked()) << "the row's own type is ticked";
        if (a->data().toInt() == int(ptNormal))
            normal = a;
    }
    ASSERT_NE(normal, nullptr);
    normal->trigger();
    EXPECT_EQ(typVon(1), int(ptNormal));
    EXPECT_EQ(typVon(0), int(ptNormal)) << "the product row keeps its type";
}

} // namespace

namespace {

using GetippteFehler = Getippt;

TEST_F(GetippteFehler, AConversionTheDatabaseRefusesSaysWhyIsLoggedAndMakesNothing)
{
    {
        // The database refuses every new order of this suite's own demo company.
        db::FbTransaction ddl(&firma->dm->IB_ConnectionMain);
        ddl.start();
        for (const char *s : {"create exception AUFTRAG_ABGELEHNT 'Auftraege sind gesperrt'",
                              "create trigger AUFTRAG_ABLEHNEN for MOV_ORDERS before insert as begin exception AUFTRAG_ABGELEHNT; end"}) {
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &ddl);
            q.sql() << QString::fromLatin1(s);
            q.execute();
            ddl.commitRetaining();
        }
        ddl.commit();
    }
    trans->commit();
    trans->start();
    testsupport::TempFolder logOrdner;
    TFehlerProtokoll *log = TFehlerProtokoll::instance();
    ASSERT_NE(log, nullptr);
    log->EinstellungenSetzen(logOrdner.path(), QStringLiteral("test"), true);

    QList<TVorgangsArt> ziele{1};
    const ConversionOptionsDialog vorher = setConversionOptionsDialog(alleOffenenPositionenNach(ziele));
    struct Zuruecksetzen
    {
        ConversionOptionsDialog d;
        ~Zuruecksetzen() { setConversionOptionsDialog(d); }
    } zuruecksetzen{vorher};
    const auto rechte = gridAktionsDienste().rechtErteilt;
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    struct RechteZurueck
    {
        std::function<bool(const QString &)> r;
        ~RechteZurueck() { gridAktionsDienste().rechtErteilt = r; }
    } rechteZurueck{rechte};
    const int angebot = wert(QStringLiteral("select min(ID) from MOV_OFFERS")).toInt();
    const int auftraege = wert(QStringLiteral("select count(*) from MOV_ORDERS")).toInt();
    ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(0, angebot));
    firma->dialoge.clear();
    EXPECT_NE(w.Umwandeln(), 0);
    ASSERT_FALSE(firma->dialoge.requests().isEmpty());
    const QString text = firma->dialoge.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bei der Umwandlung des Angebots ist ein Fehler aufgetreten."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Auftraege sind gesperrt"))) << "the reason is named: " << text.toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_ORDERS")).toInt(), auftraege);
    QFile f(log->LetzteDatei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << log->LetzteDatei().toStdString();
    EXPECT_TRUE(f.readAll().contains("Auftraege sind gesperrt")) << "the error log holds the database's detail";
    w.AlleAbbrechen();
}

} // namespace

namespace {

using GetippterBrief = Getippt;

TEST_F(GetippterBrief, ALetterTypedFromAnEmptyWindowSavesItsRecipientTextAndClerk)
{
    ferolt::letters::BriefsBearbeitungRegistrieren();
    host->activateWindow();
    ferolt::letters::TFO_BriefNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangNeuOeffnen());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *f = w.findChild<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(w.modulVonTab(0), nullptr);
    db::DataSet &k = *w.modulVonTab(0)->KopfDaten();

    // The contact by its number and Tab, as in the other documents.
    QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
    ASSERT_TRUE(nummer->isEnabled());
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K-10001"));
    QTest::keyClick(nummer, Qt::Key_Tab);
    const int kunde = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), kunde) << "Tab looked the number up";
    EXPECT_EQ(nummer->text(), QStringLiteral("K-10001"));

    // Subject and body typed.
    f->cxDBTextEditBetreff->setFocus();
    f->cxDBTextEditBetreff->selectAll();
    tasten(f->cxDBTextEditBetreff, QStringLiteral("Ihre Anfrage vom 3. März"));
    QTest::keyClick(f->cxDBTextEditBetreff, Qt::Key_Tab);
    f->DBRichViewEditBrief->setFocus();
    f->DBRichViewEditBrief->selectAll();
    tasten(f->DBRichViewEditBrief, QStringLiteral("Vielen Dank für Ihr Interesse."));

    firma->dialoge.clear();
    ASSERT_TRUE(w.AlleSpeichern()) << (firma->dialoge.requests().isEmpty() ? std::string() : firma->dialoge.last().text.toStdString());
    const int id = k.field(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(wert(QStringLiteral("select CONTACTID from MOV_LETTERS where ID = %1").arg(id)).toInt(), kunde);
    EXPECT_EQ(wert(QStringLiteral("select SUBJECT_TEXT_L01 from MOV_LETTERS where ID = %1").arg(id)).toString(), QStringLiteral("Ihre Anfrage vom 3. März"));
    EXPECT_EQ(wert(QStringLiteral("select USERID from MOV_LETTERS where ID = %1").arg(id)).toInt(), -102) << "the clerk is set";
    QString text;
    ferolt::richtext::readPlainText(wert(QStringLiteral("select BODY_TEXT_L01 from MOV_LETTERS where ID = %1").arg(id)).toByteArray(), text);
    EXPECT_TRUE(text.contains(QStringLiteral("Vielen Dank für Ihr Interesse."))) << text.toStdString();
    w.AlleAbbrechen();
}

} // namespace

namespace {

using EditorFensterGroesse = Getippt;

// Every document editor fits a 1280x800 screen: the window can be made that small, and its
// buttons stay on it.
TEST_F(EditorFensterGroesse, EveryDocumentEditorFitsA1280x800Screen)
{
    const auto pruefen = [&](ferolt::documenteditors::DocumentEditorWindow &w, const char *art) {
        SCOPED_TRACE(art);
        ASSERT_TRUE(w.VorgangNeuOeffnen({}, false));
        const QSize mindestens = w.minimumSizeHint().expandedTo(w.minimumSize());
        EXPECT_LE(mindestens.width(), 1280);
        EXPECT_LE(mindestens.height(), 760);
        w.resize(1280, 760);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_LE(w.width(), 1280);
        for (QPushButton *b : {w.ButtonSpeichern, w.ButtonAbbrechen}) {
            const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(w.rect().contains(r)) << b->text().toStdString();
        }
        w.AlleAbbrechen();
    };
    {
        ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
        pruefen(w, "Angebot");
    }
    {
        ferolt::orders::TFO_AuftragNeuBearbeiten01 w(trans.get());
        pruefen(w, "Auftrag");
    }
    {
        ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01 w(trans.get());
        pruefen(w, "Lieferschein");
    }
    {
        ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
        pruefen(w, "Rechnung");
    }
    {
        ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01 w(trans.get());
        pruefen(w, "Gutschrift");
    }
    {
        ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 w(trans.get());
        pruefen(w, "Bestellung");
    }
    {
        ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01 w(trans.get());
        pruefen(w, "Preisanfrage");
    }
}

} // namespace

using GetippteZahlungsbedingung = Getippt;

// Debtor terms of 30 days, 2,5 % cash discount within 10 days and the first dunning level after 14
// days, as the terms dialog stores them: a net invoice typed for K-10001 on 15.03.2024 with one
// position of 333,33 holds the discount and its totals, the open-items procedure gives its due and
// discount dates and the dunning wizard its first-dunning date.
TEST_F(GetippteZahlungsbedingung, TheTermsGiveANetInvoiceItsDiscountDueDateAndFirstDunningDate)
{
    const auto festschreiben = [](const QString &s) {
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &t);
        q.sql() << s;
        q.execute();
        t.commit();
    };
    festschreiben(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, CATEGORY, PAYDAYS, CASHDISCOUNT_PERC, CASHDISCOUNT_DAYS, "
                                 "DAYS_DUNNING1, DUNNING_INACTIVE, SET_AS_PAYED, BANKING_ACCOUNT_TYPE, DEFAULT_FOR_INVOICES) "
                                 "values (90, '30 Tage, 2,5 % in 10 Tagen', 1, 30, 2.5, 10, 14, 0, 0, 1, 0)"));
    ferolt::lookups::loadSessionData(*Global());
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    const TPreisArt preisArt = ge.PreisArtVorgang;
    ge.PreisArtVorgang = paNetto;
    struct Zuruecksetzen
    {
        std::function<void()> f;
        ~Zuruecksetzen() { f(); }
    } zurueck{[&] {
        ge.PreisArtVorgang = preisArt;
        festschreiben(QStringLiteral("delete from SUP_PAYMENT_CONDITIONS where ID = 90"));
        ferolt::lookups::loadSessionData(*Global());
    }};

    DocumentEditingFrameBase *f = neu(3);
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K-10001"));
    QTest::keyClick(nummer, Qt::Key_Return);
    QDateEdit *datum = f->Kopffelder->cxDBDateEditDatum;
    datum->setFocus();
    datum->selectAll();
    QTest::keyClicks(datum, QStringLiteral("15.03.2024"));
    QTest::keyClick(datum, Qt::Key_Tab);
    ASSERT_EQ(k.field(QStringLiteral("INVOICE_DATE")).asDate(), QDate(2024, 3, 15));
    auto *box = f->Kopffelder->cxDBImageComboBoxStdZahlungskondition;
    ASSERT_TRUE(box->setValue(90));
    f->Listen->handle(box);
    ASSERT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), 90);

    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("1"));
    zelleTippen(*g, 0, "PRICENET_LC", QStringLiteral("333,33"));
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << "code " << int(code);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    const auto kopf = [&](const char *spalte) { return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(QLatin1String(spalte)).arg(id)); };
    EXPECT_EQ(kopf("PRICEKIND").toInt(), 1);
    EXPECT_EQ(kopf("PAYDAYS").toInt(), 30);
    EXPECT_DOUBLE_EQ(kopf("TRADE_DISCOUNT_PERCENTAGE").toDouble(), 2.5);
    EXPECT_EQ(kopf("TRADE_DISCOUNT_DAYS").toInt(), 10);
    EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC").toDouble(), 396.66, 1e-9);
    EXPECT_NEAR(kopf("TRADE_DISCOUNT_AMOUNT_LC").toDouble(), 9.92, 1e-9);
    EXPECT_NEAR(kopf("TOTALGROSS_TRADE_REDUCED_LC").toDouble(), 386.74, 1e-9);
    EXPECT_EQ(kopf("PAYMENT_STATE").toInt(), 10) << "terms without direct settlement leave it open";

    EXPECT_EQ(wert(QStringLiteral("select DUE_DATE from UNPAID_INVOICES where ID = %1").arg(id)).toDate(), QDate(2024, 4, 14));
    EXPECT_EQ(wert(QStringLiteral("select TRADE_DISCOUNT_DATE from UNPAID_INVOICES where ID = %1").arg(id)).toDate(), QDate(2024, 3, 25));
    EXPECT_EQ(wert(QStringLiteral("select FIRST_DUNNING_DATE from (%1) where ID = %2").arg(ferolt::dunning::TFO_MahnungNeuDM::RechnungenSql().replace(QStringLiteral("order by 8, I.ID"), QString())).arg(id)).toDate(),
              QDate(2024, 4, 28));
}

using GetippteUmwandlung = Getippt;

// A typed quote converted in its window: the new invoice of a customer over the limit shows its
// limit warning at once; a purchase order made from it is priced as a purchase order, not with the
// quote's sales prices.
TEST_F(GetippteUmwandlung, TheMadeInvoiceWarnsOfTheLimitAndThePurchaseOrderIsPricedAnew)
{
    int angebot = 0;
    tippen({0, "K-10001"}, angebot);
    ASSERT_GT(angebot, 0);
    for (auto &r : registries)
        r->AlleDatenModuleFreigeben();
    registries.clear();
    {
        db::FbQuery u(&firma->dm->IB_ConnectionMain, trans.get());
        u.sql() << QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = 1 where CONTACTNO = 'K-10001'");
        u.execute();
        // A purchase price without supplier: what a purchase order without one takes.
        db::FbQuery e(&firma->dm->IB_ConnectionMain, trans.get());
        e.sql() << QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, "
                                  "PRICE_NET, PRICE_GROSS, IMPORTED) values (900, 1, 1, 2, -1, 1, 0, 5.00, 5.95, 0)");
        e.execute();
    }
    const double verkauf = wert(QStringLiteral("select PRICENET_LC from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTNO = 'P-30001'").arg(angebot)).toDouble();
    QList<TVorgangsArt> ziele;
    const ConversionOptionsDialog vorher = setConversionOptionsDialog(alleOffenenPositionenNach(ziele));
    struct Zuruecksetzen
    {
        ConversionOptionsDialog d;
        ~Zuruecksetzen() { setConversionOptionsDialog(d); }
    } zuruecksetzen{vorher};
    const auto rechte = gridAktionsDienste().rechtErteilt;
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    struct RechteZurueck
    {
        std::function<bool(const QString &)> r;
        ~RechteZurueck() { gridAktionsDienste().rechtErteilt = r; }
    } rechteZurueck{rechte};

    for (const TVorgangsArt ziel : {TVorgangsArt(3), TVorgangsArt(7)}) {
        SCOPED_TRACE(int(ziel));
        ziele = {ziel};
        testsupport::ModalSteps schritte;
        bool gesehen = false;
        schritte.add([&](QDialog *d) {
            auto *w = qobject_cast<ferolt::offers::TFO_AngebotNeuBearbeiten01 *>(d);
            ASSERT_TRUE(w);
            gesehen = true;
            EXPECT_EQ(w->Umwandeln(), 0);
            TVorgangsVerarbeitung *r = w->registryIfAny(ziel);
            auto *m = r ? dynamic_cast<PositionDocumentModule *>(r->moduleAt(0)) : nullptr;
            EXPECT_TRUE(m);
            if (!m) {
            } else if (ziel == 3) {
                auto *f = dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(m->Frame());
                EXPECT_TRUE(f && f->RechnungsLimitWarnungAktiv && f->Zusammenfassung->Hinweis->isShowing())
                    << "the limit warning shows after the conversion";
            } else {
                db::DataSet &p = *m->PositionsDaten();
                bool gefunden = false;
                for (p.first(); !p.eof(); p.next())
                    if (p.field(QStringLiteral("PRODUCTNO")).asString() == QLatin1String("P-30001")) {
                        gefunden = true;
                        EXPECT_NE(p.field(QStringLiteral("PRICENET_LC")).asDouble(), verkauf) << "no sales price in a purchase order";
                        EXPECT_DOUBLE_EQ(p.field(QStringLiteral("PRICENET_LC")).asDouble(), 5.00) << "the purchase price";
                    }
                EXPECT_TRUE(gefunden);
            }
            w->ButtonAbbrechen->click();
        });
        ferolt::offers::AngebotBearbeiten(trans.get(), {{angebot, false}}, false);
        EXPECT_TRUE(gesehen);
    }
}

namespace {

using GetippteBefreiung = Getippt;

// An invoice to the Austrian company typed at its VAT rate, then the exemption chosen in its list
// by keyboard: every line loses its VAT at once, the footer and the stored head hold none; no
// exemption gives each line its product's code back.
TEST_F(GetippteBefreiung, AnExemptionChosenInTheListTakesTheVatOffEveryLine)
{
    DocumentEditingFrameBase *f = neuFuer(3, "K-10003");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
    zelleTippen(*g, 1, "PRODUCTID", QStringLiteral("P-30003"), Qt::Key_Return);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    const auto zeilen = [&](const char *was) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where INVOICEID = %2 and PRODUCTID > 0").arg(QLatin1String(was)).arg(id));
    };
    const double netto = zeilen("sum(TOTALNET_REDUCED_LC)").toDouble();
    ASSERT_GT(netto, 0);
    ASSERT_GT(zeilen("sum(TOTALGROSS_REDUCED_LC)").toDouble(), netto + 0.01) << "VAT before the exemption";
    const int codes = zeilen("sum(VATCODE)").toInt();
    ASSERT_GT(codes, 0);

    ferolt::ui::ImageComboBox *liste = f->Kopffelder->cxDBImageComboBoxUmsatzsteuerbefreiung;
    liste->setFocus();
    QTest::keyClicks(liste, QStringLiteral("Steuerfrei"));
    QCoreApplication::processEvents();
    ASSERT_EQ(liste->value().toInt(), 2);
    EXPECT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 2);
    EXPECT_EQ(zeilen("sum(VATCODE)").toInt(), 0) << "every line takes the exempt code";
    QCoreApplication::processEvents();
    for (int r = 0; r < g->view()->rowCount(); ++r)
        EXPECT_EQ(g->view()->value(r, g->view()->columnByName(QStringLiteral("VATCODE"))).toInt(), 0) << "the grid shows it, row " << r;
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and VATCODE <> 0").arg(id)).toInt(), 0)
        << "the empty row at the end too, stored";
    EXPECT_NEAR(zeilen("sum(TOTALGROSS_REDUCED_LC)").toDouble(), netto, 0.005) << "no VAT on a line";
    EXPECT_NEAR(zeilen("sum(TOTALNET_REDUCED_LC)").toDouble(), netto, 0.005) << "the net prices stay";
    fusszeilePruefen(f, 3, "exempt");
    EXPECT_EQ(f->Zusammenfassung->Bruttobetrag->text(), f->Zusammenfassung->Nettobetrag->text());

    // No exemption: the product's codes again; then the exemption once more.
    const auto waehlen = [&](const QString &anfang, int erwartet) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not the last one continued
        QTest::keyClicks(liste, anfang);
        QCoreApplication::processEvents();
        ASSERT_EQ(liste->value().toInt(), erwartet);
    };
    waehlen(QStringLiteral("(keine"), 0);
    EXPECT_EQ(zeilen("sum(VATCODE)").toInt(), codes);
    EXPECT_GT(zeilen("sum(TOTALGROSS_REDUCED_LC)").toDouble(), netto + 0.01);
    // The small-business rule's reason, the first of the list, alike: every line and the stored empty row.
    waehlen(QStringLiteral("Kleinunternehmer"), 1);
    EXPECT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and VATCODE <> 0").arg(id)).toInt(), 0);
    EXPECT_NEAR(zeilen("sum(TOTALGROSS_REDUCED_LC)").toDouble(), netto, 0.005);
    waehlen(QStringLiteral("(keine"), 0);
    EXPECT_EQ(zeilen("sum(VATCODE)").toInt(), codes);
    waehlen(QStringLiteral("Steuerfrei"), 2);
    EXPECT_EQ(zeilen("sum(VATCODE)").toInt(), 0);

    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1);
    EXPECT_EQ(code, 0);
    const auto kopf = [&](const char *spalte) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(QLatin1String(spalte)).arg(id));
    };
    EXPECT_EQ(kopf("VATEXEMPTIONID").toInt(), 2);
    EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC").toDouble(), netto, 0.005);
    EXPECT_NEAR(kopf("coalesce(VAT1_AMOUNT_NET_LC, 0) + coalesce(VAT2_AMOUNT_NET_LC, 0) + coalesce(VAT3_AMOUNT_NET_LC, 0)").toDouble(), 0, 0.005)
        << "the stored head holds no VAT";
    EXPECT_EQ(kopf("TAXIDENTNO").toString(), QStringLiteral("ATU12345678")) << "the customer's VAT number";

    // The print: no VAT line, net and gross alike, and the VAT number the exemption needs.
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 3, id, ordner.path());
    ASSERT_FALSE(text.isEmpty());
    const QString betrag = QRegularExpression::escape(QLocale(QLocale::German).toString(netto, 'f', 2));
    EXPECT_FALSE(text.contains(QStringLiteral("USt. auf"))) << text.toStdString();
    for (const QString &muster : {QStringLiteral("Summe netto\\s+") + betrag, QStringLiteral("Gesamtbetrag\\s+") + betrag,
                                  QStringLiteral("USt-IdNr\\.\\s+ATU12345678")})
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
}

class GetippterRohertrag : public Getippt
{
protected:
    void ausfuehren(const QString &statement)
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << statement;
        q.execute();
    }
    // The product's sales rows without a margin of their own, as the product editor writes them.
    void ohneMarge(const char *produkt)
    {
        ausfuehren(QStringLiteral("update BAS_PRODUCTS_PRICES set PROFIT = null where PRICETYPE = 2 and "
                                  "PRODUCTID = (select ID from BAS_PRODUCTS where PRODUCTNO = '%1')")
                       .arg(QLatin1String(produkt)));
    }
    // A new invoice of K-10002 with the lines typed as a person types them (product, amount).
    DocumentEditingFrameBase *rechnungGetippt(const std::vector<std::pair<const char *, const char *>> &zeilen)
    {
        DocumentEditingFrameBase *f = neuFuer(3, "K-10002");
        ferolt::editors::PositionsGrid *g = f ? grid(f) : nullptr;
        if (!g)
            return nullptr;
        for (int i = 0; i < int(zeilen.size()); ++i) {
            zelleTippen(*g, i, "PRODUCTID", QString::fromLatin1(zeilen[size_t(i)].first));
            zelleTippen(*g, i, "AMOUNT", QString::fromLatin1(zeilen[size_t(i)].second), Qt::Key_Return);
        }
        return f;
    }
};

// Typed lines of products with purchase prices store them with their gross profit; the footer,
// the stored head (which the start page sums) and the evaluation's view give the same figure.
TEST_F(GetippterRohertrag, ATypedLineStoresItsProductsPurchasePriceAndEveryReaderTheSameProfit)
{
    DocumentEditingFrameBase *f = neuFuer(3, "K-10002");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    struct Zeile
    {
        const char *produkt, *menge;
        double einkauf; // the product's mean purchase price
    };
    const Zeile zeilen[] = {{"P-30001", "2", 4.15}, {"P-30003", "1", 80.75}, {"P-30005", "10", 0.535}};
    for (int i = 0; i < 3; ++i) {
        zelleTippen(*g, i, "PRODUCTID", QString::fromLatin1(zeilen[i].produkt));
        zelleTippen(*g, i, "AMOUNT", QString::fromLatin1(zeilen[i].menge), Qt::Key_Return);
    }
    const int id = k.field(QStringLiteral("ID")).asInteger();
    double summe = 0;
    for (const Zeile &z : zeilen) {
        SCOPED_TRACE(z.produkt);
        const auto spalte = [&](const char *s) {
            return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where INVOICEID = %2 and PRODUCTNO = '%3'")
                            .arg(QLatin1String(s))
                            .arg(id)
                            .arg(QLatin1String(z.produkt)))
                .toDouble();
        };
        EXPECT_NEAR(spalte("PURCHASEPRICE_LC"), z.einkauf, 1e-9);
        const double gewinn = (spalte("PRICENET_REDUCED_LC") - z.einkauf) * spalte("AMOUNT");
        EXPECT_GT(gewinn, 0);
        EXPECT_NEAR(spalte("TOTALGROSS_PROFIT_LC"), gewinn, 1e-6);
        summe += gewinn;
    }
    fusszeilePruefen(f, 3, "three lines");
    EXPECT_EQ(f->Zusammenfassung->Rohertrag->text(), QLocale(QLocale::German).toString(summe, 'f', 2));

    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1);
    EXPECT_NEAR(wert(QStringLiteral("select GROSSPROFIT_LC from MOV_INVOICES where ID = %1").arg(id)).toDouble(), summe, 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT where INVOICE_ID = %1").arg(id)).toDouble(), summe,
                0.005);
}

// A line of a product without any purchase price has no gross profit: the stored line and head,
// the evaluation's view and the start page's day figure (the process information) say the same.
TEST_F(GetippterRohertrag, AProductWithoutPurchasePriceAddsNoProfitForEveryReader)
{
    ausfuehren(QStringLiteral("delete from BAS_PRODUCTS_PRICES where PRICETYPE = 1 and "
                              "PRODUCTID = (select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30003')"));
    ausfuehren(QStringLiteral("update BAS_PRODUCTS set DEFAULTPURCHASEPRICE = 0 where PRODUCTNO = 'P-30003'"));
    ohneMarge("P-30003");
    DocumentEditingFrameBase *f = rechnungGetippt({{"P-30001", "2"}, {"P-30003", "1"}});
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    const auto zahl = [&](const QString &sql) { return wert(sql.arg(id)).toDouble(); };
    EXPECT_EQ(zahl(QStringLiteral("select PURCHASEPRICE_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30003'")), 0.0);
    EXPECT_EQ(zahl(QStringLiteral("select TOTALGROSS_PROFIT_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30003'")), 0.0);
    EXPECT_GT(zahl(QStringLiteral("select TOTALNET_REDUCED_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30003'")), 0.0);
    const double gewinn = zahl(QStringLiteral("select TOTALGROSS_PROFIT_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30001'"));
    ASSERT_GT(gewinn, 0);
    EXPECT_NEAR(zahl(QStringLiteral("select GROSSPROFIT_LC from MOV_INVOICES where ID = %1")), gewinn, 0.005);
    EXPECT_NEAR(zahl(QStringLiteral("select sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT where INVOICE_ID = %1")), gewinn, 1e-6);
    EXPECT_NEAR(zahl(QStringLiteral("select sum(PROCESSABLE_PROFIT_CREDITS) from MOV_PROCESS_INFO_INVOICES_POS where INSTANCE_ID = %1")), gewinn,
                1e-6)
        << "the start page's \"Rohertrag heute\"";
}

// A sales price picked in the price dialog from a row without a margin of its own (every row the
// product editor writes) measures the line against the product's purchase price, as a typed line.
TEST_F(GetippterRohertrag, APickedPriceWithoutMarginStoresThePurchasePriceAndProfitOfTheTypedLine)
{
    ohneMarge("P-30001");
    DocumentEditingFrameBase *f = rechnungGetippt({{"P-30001", "2"}});
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    const auto spalte = [&](const char *s) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where INVOICEID = %2 and PRODUCTNO = 'P-30001'")
                        .arg(QLatin1String(s))
                        .arg(id))
            .toDouble();
    };
    const double einkauf = spalte("PURCHASEPRICE_LC");
    ASSERT_GT(einkauf, 0) << "the typed line";

    testsupport::ModalSteps schritte;
    int gewaehlt = 0;
    schritte.add([&](QDialog *d) {
        auto *w = qobject_cast<ferolt::products::TFO_PreisAuswahlAnzeigen01 *>(d);
        ASSERT_NE(w, nullptr);
        grid::GridView *v = w->AktuellerView();
        ASSERT_GT(v->rowCount(), 0);
        v->setFocusedRowIndex(0);
        gewaehlt = v->value(0, v->columnByFieldName(QStringLiteral("ID"))).toInt();
        w->uebernehmenAction()->trigger();
    });
    g->fokusSetzen(0);
    QAction *auswahl = f->findChild<QAction *>(QStringLiteral("ActionPreisAuswahlAnzeigen"));
    ASSERT_NE(auswahl, nullptr);
    auswahl->trigger();
    ASSERT_GT(gewaehlt, 0);
    EXPECT_EQ(wert(QStringLiteral("select coalesce(PROFIT, 0) from BAS_PRODUCTS_PRICES where ID = %1").arg(gewaehlt)).toDouble(), 0.0)
        << "a row without a margin";

    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    EXPECT_NEAR(spalte("PURCHASEPRICE_LC"), einkauf, 1e-9);
    const double gewinn = (spalte("PRICENET_REDUCED_LC") - einkauf) * 2;
    EXPECT_GT(gewinn, 0);
    EXPECT_NEAR(spalte("TOTALGROSS_PROFIT_LC"), gewinn, 1e-6);
    EXPECT_NEAR(wert(QStringLiteral("select GROSSPROFIT_LC from MOV_INVOICES where ID = %1").arg(id)).toDouble(), gewinn, 0.005);
}

} // namespace

namespace {

// The options dialog as it is, for a person at the keyboard who holds every right.
class GetippteAuswahl : public Getippt
{
protected:
    void SetUp() override
    {
        Getippt::SetUp();
        vorherigerBenutzer = std::move(Global()->glBenutzer);
        auto *b = new TBenutzer;
        b->bnID = -102;
        b->bnRechte = std::make_unique<TBenutzerrechte>();
        for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
            ((*b->bnRechte).*(e.Feld)).RechtErteilt = true;
        Global()->glBenutzer = asService(b);
        vorherigerDialog = setConversionOptionsDialog(&TeilSammelVorgangOptionenAnzeigen);
        vorherigeRechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = vorherigeRechte;
        setConversionOptionsDialog(vorherigerDialog);
        Global()->glBenutzer = std::move(vorherigerBenutzer);
        Getippt::TearDown();
    }
    // A document of the customer typed and saved: products by number with their quantities, and
    // a document discount when one is given; what else is typed before the save.
    void belegTippen(int art, const char *kunde, const QList<std::pair<const char *, QString>> &zeilen, int &id,
                     const QString &gesamtrabatt = QString(), const std::function<void(DocumentEditingFrameBase &)> &dazu = {})
    {
        id = 0;
        DocumentEditingFrameBase *f = neu(art);
        ASSERT_NE(f, nullptr);
        QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
        nummer->setFocus();
        QTest::keyClicks(nummer, QString::fromLatin1(kunde));
        QTest::keyClick(nummer, Qt::Key_Return);
        for (int i = 0; i < zeilen.size(); ++i) {
            zelleTippen(*grid(f), i, "PRODUCTID", QString::fromLatin1(zeilen[i].first));
            zelleTippen(*grid(f), i, "AMOUNT", zeilen[i].second, Qt::Key_Return);
        }
        if (!gesamtrabatt.isEmpty()) {
            QDoubleSpinBox *rabatt = f->Preisleiste->cxDBCurrencyEditRabatt;
            rabatt->setFocus();
            rabatt->selectAll();
            QTest::keyClicks(rabatt, gesamtrabatt);
            QTest::keyClick(rabatt, Qt::Key_Tab);
        }
        if (dazu)
            dazu(*f);
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    }
    // The stored document opened again in an editor of its own, the others released first.
    DocumentEditingFrameBase *wiederOeffnen(int art, int id)
    {
        freigeben();
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(art)));
        EXPECT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        auto *f = m ? dynamic_cast<DocumentEditingFrameBase *>(m->Frame()) : nullptr;
        QCoreApplication::processEvents();
        return f;
    }
    // Net and reduced gross of a stored document as the model adds its rows up.
    std::pair<double, double> summe(int art, int id)
    {
        ferolt::documents::TGesamtWerte g;
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        ferolt::documents::ErmittleGesamtWerte(TVorgangsArt(art), trans.get(), id,
                                               IntZuPreisArt(wert(QStringLiteral("select PRICEKIND from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt()),
                                               wert(QStringLiteral("select %1 from %2 where ID = %3").arg(t.VorgangsDatumFeldname, t.VorgangsKopfTabelle).arg(id)).toDateTime(),
                                               QStringLiteral("DE"), g);
        return {g.GesamtBetragNettoEigen, g.GesamtBetragReduziertBruttoEigen};
    }
    void freigeben()
    {
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
    // Keys into the focused control of the dialog.
    static void taste(QWidget *fenster, int key)
    {
        QApplication::setActiveWindow(fenster);
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : fenster;
        QTest::keyClick(w, Qt::Key(key));
        QApplication::processEvents();
    }
    // Down or Up in the positions grid until the view row has the focus.
    static void zuZeile(TFO_TeilSammelVorgangOptionen01 &d, int zeile)
    {
        QApplication::setActiveWindow(&d);
        d.cxGridPositionen->body()->setFocus();
        grid::GridView *v = d.cxGridPositionenDBTableView;
        for (int n = 0; n < 60 && v->focusedRowIndex() != zeile; ++n)
            taste(&d, v->focusedRowIndex() < zeile ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(v->focusedRowIndex(), zeile);
    }
    static QString anzeige(const QLabel *l) { return l->text(); }
    // The options dialog's next showing: the steps, then F10 takes the choice.
    static void imDialog(testsupport::ModalSteps &s, bool &gezeigt, std::function<void(TFO_TeilSammelVorgangOptionen01 *)> schritt)
    {
        s.add([&gezeigt, schritt = std::move(schritt)](QDialog *d) {
            auto *o = qobject_cast<TFO_TeilSammelVorgangOptionen01 *>(d);
            ASSERT_NE(o, nullptr);
            gezeigt = true;
            schritt(o);
            if (o->isVisible())
                taste(o, Qt::Key_F10);
            EXPECT_FALSE(o->isVisible()) << "F10 takes the choice";
            if (o->isVisible())
                o->ActionAbbrechen->trigger();
        });
    }

    ServicePtr<TBenutzer> vorherigerBenutzer{nullptr, nullptr};
    ConversionOptionsDialog vorherigerDialog;
    std::function<bool(const QString &)> vorherigeRechte;
};

// Two delivery notes of one customer collected into a new invoice of the customer by keys, the
// second one's group closed: the invoice numbers its positions 1 and 2 and shows their sum at
// once; one "Speichern" stores one invoice with the customer, the clerk and both notes invoiced.
TEST_F(GetippteAuswahl, ACollectiveInvoiceOfTwoDeliveryNotesByKeys)
{
    // Müller's one demo delivery note is invoiced already: the two typed are all he has open.
    int erster = 0, zweiter = 0;
    belegTippen(2, "K-10001", {{"P-30001", QStringLiteral("12")}}, erster);
    belegTippen(2, "K-10001", {{"P-30004", QStringLiteral("2")}}, zweiter);
    ASSERT_GT(erster, 0);
    ASSERT_GT(zweiter, 0);
    freigeben();
    const auto [netto1, brutto1] = summe(2, erster);
    const auto [netto2, brutto2] = summe(2, zweiter);
    ASSERT_GT(netto1, 0);
    ASSERT_GT(netto2, 0);
    const int kunde = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    const QString rechnungen = QStringLiteral("select count(*) from MOV_INVOICES where CONTACTID = %1").arg(kunde);
    const int vorher = wert(rechnungen).toInt();
    const int zweitePosition = wert(QStringLiteral("select ID from MOV_DELIVERIES_POSITIONS where DELIVERYID = %1 and PRODUCTID > 0").arg(zweiter)).toInt();

    ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangNeuOeffnen());
    w.show();
    auto *f = w.findChild<DocumentEditingFrameBase *>();
    ASSERT_NE(f, nullptr);
    QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K-10001"));
    QTest::keyClick(nummer, Qt::Key_Return);
    db::DataSet &k = *f->Modul().KopfDaten();
    ASSERT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), kunde);
    const int id = k.field(QStringLiteral("ID")).asInteger();

    testsupport::ModalSteps schritte;
    bool gezeigt = false;
    imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
        // Only the delivery notes offered: the other kinds' boxes unticked with Space.
        for (int i = 0; i < 2; ++i)
            if (QCheckBox *c = o->CheckBoxQuelle[std::size_t(i)]; c->isChecked()) {
                c->setFocus();
                taste(o, Qt::Key_Space);
                EXPECT_FALSE(c->isChecked());
            }
        grid::GridView *v = o->cxGridPositionenDBTableView;
        const int kopf = v->recordRowIndex(o->ZeileZuPosition(2, zweitePosition)) - 1;
        ASSERT_GE(kopf, 0);
        ASSERT_EQ(v->rowKind(kopf), grid::RowKind::Group);
        zuZeile(*o, kopf);
        taste(o, Qt::Key_Minus);
        EXPECT_FALSE(v->rowExpanded(kopf));
        o->ActionAlleAuswaehlen->trigger();
        EXPECT_TRUE(o->ActionUebernehmen->isEnabled());
    });
    w.ButtonSammelvorgang->click();
    ASSERT_TRUE(gezeigt);

    // At once: the rows numbered in order and the footer adding them up.
    QStringList nummern;
    db::DataSet &p = *f->Modul().PositionsDaten();
    for (p.first(); !p.eof(); p.next())
        if (p.field(QStringLiteral("PRODUCTID")).asInteger() > 0)
            nummern << p.field(QStringLiteral("POSNO")).asString();
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    const QLocale de(QLocale::German);
    ASSERT_NE(f->Zusammenfassung, nullptr);
    EXPECT_EQ(anzeige(f->Zusammenfassung->Nettobetrag), de.toString(netto1 + netto2, 'f', 2));
    EXPECT_EQ(anzeige(f->Zusammenfassung->Bruttobetrag), de.toString(brutto1 + brutto2, 'f', 2));
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), kunde);
    EXPECT_EQ(nummer->text(), QStringLiteral("K-10001"));

    firma->dialoge.clear();
    w.ButtonSpeichern->click();
    for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
        ADD_FAILURE() << "asked: " << r.text.toStdString();
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
    EXPECT_EQ(wert(rechnungen).toInt(), vorher + 1) << "one invoice";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTID > 0").arg(id)).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("select CONTACTID from MOV_INVOICES where ID = %1").arg(id)).toInt(), kunde);
    EXPECT_FALSE(wert(QStringLiteral("select NAME1 from MOV_INVOICES where ID = %1").arg(id)).toString().isEmpty());
    EXPECT_EQ(wert(QStringLiteral("select USERID from MOV_INVOICES where ID = %1").arg(id)).toInt(), -102);
    const auto [netto, brutto] = summe(3, id);
    EXPECT_NEAR(netto, netto1 + netto2, 0.005);
    EXPECT_NEAR(brutto, brutto1 + brutto2, 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_LC from MOV_INVOICES where ID = %1").arg(id)).toDouble(), netto1 + netto2, 0.005);
    for (int ls : {erster, zweiter})
        EXPECT_EQ(wert(QStringLiteral("select min(PROCESS_STATE_INVOICES) from VIE_PROCESSABLE_DEL_POSITIONS where INSTANCE_ID = %1").arg(ls)).toInt(), 2)
            << "the delivery note is invoiced";
}

// Two orders of Müller typed and delivered into one note made from both by keys; then a
// collective invoice over his orders and notes, "alle auswählen": the orders taken over by the
// note are billed through it alone, every unit of them once.
TEST_F(GetippteAuswahl, ACollectiveInvoiceOverDeliveredOrdersAndTheirNoteBillsEachUnitOnce)
{
    int auftrag1 = 0, auftrag2 = 0;
    belegTippen(1, "K-10001", {{"P-30001", QStringLiteral("10")}}, auftrag1);
    belegTippen(1, "K-10001", {{"P-30004", QStringLiteral("2")}}, auftrag2);
    ASSERT_GT(auftrag1, 0);
    ASSERT_GT(auftrag2, 0);
    freigeben();
    // The window's collective button, the source kinds named ticked and the rest not, then all.
    const auto sammeln = [&](ferolt::documenteditors::DocumentEditorWindow &w, const QStringList &quellen) {
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        w.show();
        auto *f = w.findChild<DocumentEditingFrameBase *>();
        ASSERT_NE(f, nullptr);
        QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
        nummer->setFocus();
        QTest::keyClicks(nummer, QStringLiteral("K-10001"));
        QTest::keyClick(nummer, Qt::Key_Return);
        testsupport::ModalSteps schritte;
        bool gezeigt = false;
        imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
            for (QCheckBox *c : o->CheckBoxQuelle)
                if (c->isEnabled() && c->isVisible() && c->isChecked() != quellen.contains(c->text())) {
                    c->setFocus();
                    taste(o, Qt::Key_Space);
                }
            for (QCheckBox *c : o->CheckBoxQuelle)
                if (c->isVisible())
                    EXPECT_EQ(c->isChecked(), quellen.contains(c->text())) << c->text().toStdString();
            o->ActionAlleAuswaehlen->trigger();
            EXPECT_TRUE(o->ActionUebernehmen->isEnabled());
        });
        w.ButtonSammelvorgang->click();
        ASSERT_TRUE(gezeigt);
        firma->dialoge.clear();
        w.ButtonSpeichern->click();
        EXPECT_FALSE(w.isVisible()) << "saved and closed";
    };
    const QString ketten = QStringLiteral("select INSTANCECHAIN_ID from MOV_ORDERS_POSITIONS where ORDERID in (%1, %2) and PRODUCTID > 0")
                               .arg(auftrag1).arg(auftrag2);
    const auto menge = [&](const char *tabelle, const char *kopf, int id, const char *produkt) {
        return wert(QStringLiteral("select coalesce(sum(p.AMOUNT), 0) from %1 p join BAS_PRODUCTS a on a.ID = p.PRODUCTID "
                                   "where p.%2 = %3 and a.PRODUCTNO = '%4' and p.INSTANCECHAIN_ID in (%5)")
                        .arg(QLatin1String(tabelle), QLatin1String(kopf)).arg(id).arg(QLatin1String(produkt), ketten))
            .toDouble();
    };
    const QString letzte = QStringLiteral("select max(ID) from %1");

    {
        ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01 w(trans.get());
        sammeln(w, {QStringLiteral("Aufträge")});
    }
    const int lieferschein = wert(letzte.arg(QStringLiteral("MOV_DELIVERIES"))).toInt();
    ASSERT_DOUBLE_EQ(menge("MOV_DELIVERIES_POSITIONS", "DELIVERYID", lieferschein, "P-30001"), 10);
    ASSERT_DOUBLE_EQ(menge("MOV_DELIVERIES_POSITIONS", "DELIVERYID", lieferschein, "P-30004"), 2);
    freigeben();

    {
        ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
        sammeln(w, {QStringLiteral("Aufträge"), QStringLiteral("Lieferscheine")});
    }
    const int rechnung = wert(letzte.arg(QStringLiteral("MOV_INVOICES"))).toInt();
    EXPECT_DOUBLE_EQ(menge("MOV_INVOICES_POSITIONS", "INVOICEID", rechnung, "P-30001"), 10);
    EXPECT_DOUBLE_EQ(menge("MOV_INVOICES_POSITIONS", "INVOICEID", rechnung, "P-30004"), 2);
    EXPECT_EQ(wert(QStringLiteral("select min(PROCESS_STATE_INVOICES) from VIE_PROCESSABLE_DEL_POSITIONS where INSTANCE_ID = %1").arg(lieferschein)).toInt(), 2)
        << "the delivery note is invoiced";
}

// Every column of a stored document's head and positions as text, nulls and blobs told apart:
// the head's row first, then the position rows by ID.
static QStringList belegZeilen(db::FbTransaction *t, int art, int id)
{
    const ferolt::documents::DocumentKindTraits &k = *ferolt::documents::VorgangsArtTraits(art);
    QStringList z;
    const auto lesen = [&](const QString &tabelle, const QString &spalte) {
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("select * from %1 where %2 = :ID order by ID").arg(tabelle, spalte);
        q.param(QStringLiteral("ID")).setInteger(id);
        for (q.open(); !q.eof(); q.next()) {
            QStringList werte;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QVariant v = q.fieldByIndex(i).value();
                const QString text = v.isNull()                        ? QStringLiteral("NULL")
                                     : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                                           : v.toString();
                werte << q.fieldByIndex(i).name() + QLatin1Char('=') + text;
            }
            z << werte.join(u';');
        }
    };
    lesen(k.VorgangsKopfTabelle, QStringLiteral("ID"));
    lesen(k.VorgangsPositionsTabelle, k.VorgangsIDFeldname);
    return z;
}

// A credit note for the second of three positions of an invoice, by keys in the invoice's
// window: the box ticked with Space, every row off, Down to the row, Space, F10.
// A stored document changed by keys and discarded, as a tab closed without saving in a window
// whose transaction goes on: its head and rows are the stored ones again, the typed amount and
// the row typed in gone, in every column they had when it was opened; also where the copy it
// goes back to cannot be taken from the rows the editor shows.
TEST_F(GetippteAuswahl, AStoredDocumentChangedByKeysAndDiscardedHasItsStoredRowsAgain)
{
    struct Fall
    {
        const char *was;
        int art;
        const char *vorher; // applied to the stored rows before the opening: table, head column, ID
    };
    const Fall faelle[] = {
        {"a quote, its rows in order", 0, nullptr},
        {"a quote with a place given twice", 0, "update %1 set POSID = 1 where %2 = %3"},
        {"a delivery note whose service row the editor leaves out", 2, "update %1 set PRODUCTTYPE = 2 where %2 = %3 and POSID = 2"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(fall.art);
        int id = 0;
        belegTippen(fall.art, "K-10002", {{"P-30001", QStringLiteral("12")}, {"P-30004", QStringLiteral("2")}}, id);
        ASSERT_GT(id, 0);
        freigeben();
        if (fall.vorher)
            firma->dm->IB_ConnectionMain.executeImmediate(
                QString::fromLatin1(fall.vorher).arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id), trans.get());
        const auto zeilen = [&] { return belegZeilen(trans.get(), fall.art, id); };
        const QStringList gespeichert = zeilen();
        ASSERT_EQ(gespeichert.size(), 3);

        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(fall.art)));
        ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        ASSERT_NE(m, nullptr);
        auto *f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
        ASSERT_NE(f, nullptr);
        zelleTippen(*grid(f), 0, "AMOUNT", QStringLiteral("7"), Qt::Key_Return);
        const int neu = grid(f)->view()->rowCount() - 1;
        zelleTippen(*grid(f), neu, "PRODUCTID", QStringLiteral("P-30002"));
        zelleTippen(*grid(f), neu, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        const QStringList getippt = zeilen();
        ASSERT_GE(getippt.size(), 4) << "the typed row is posted";
        EXPECT_NE(getippt.mid(1, 2), gespeichert.mid(1, 2)) << "the typed amount is posted";
        EXPECT_EQ(m->Abbrechen(true), 0);
        const QStringList zurueck = zeilen();
        ASSERT_EQ(zurueck.size(), gespeichert.size());
        for (int i = 0; i < gespeichert.size(); ++i)
            EXPECT_EQ(zurueck[i].toStdString(), gespeichert[i].toStdString()) << (i == 0 ? "head" : "row ") << i;
        freigeben();
    }
}

// A person opens two stored documents in one window, changes the first by keys (a quantity,
// a row typed in, a row deleted, each posted) and discards it where the window's transaction
// goes on: its tab closed with "Nein" and the window ended with "Speichern" (every kind with
// positions), or, opened after the other document was output from the preview, which locks and
// saves it, the window ended with "Abbrechen", which then ends with OK (the kinds an output
// locks). The first
// document is in the database exactly as it was stored, every column of its head and rows,
// empty ones empty, also a row whose text was taken away.
TEST_F(GetippteAuswahl, ADocumentDiscardedWhereTheWindowsTransactionGoesOnIsAsStored)
{
    enum Weg { TabMitNein, AusgabeUndAbbrechen };
    struct Fall
    {
        int art;
        Weg weg;
    };
    const Fall faelle[] = {{0, TabMitNein}, {1, TabMitNein}, {2, TabMitNein}, {3, TabMitNein}, {4, TabMitNein}, {7, TabMitNein},
                           {8, TabMitNein}, {3, AusgabeUndAbbrechen}, {4, AusgabeUndAbbrechen}, {7, AusgabeUndAbbrechen}};
    const auto fensterDerArt = [&](int art) -> std::unique_ptr<ferolt::documenteditors::DocumentEditorWindow> {
        switch (art) {
        case 0: return std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(trans.get());
        case 1: return std::make_unique<ferolt::orders::TFO_AuftragNeuBearbeiten01>(trans.get());
        case 2: return std::make_unique<ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01>(trans.get());
        case 3: return std::make_unique<ferolt::invoices::TFO_RechnungNeuBearbeiten01>(trans.get());
        case 4: return std::make_unique<ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01>(trans.get());
        case 7: return std::make_unique<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01>(trans.get());
        default: return std::make_unique<ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01>(trans.get());
        }
    };
    for (const Fall &fall : faelle) {
        const int art = fall.art;
        SCOPED_TRACE(testing::Message() << "kind " << art << (fall.weg == TabMitNein ? ", tab closed" : ", output and Abbrechen"));
        const char *partner = art >= 7 ? "L-20001" : "K-10002";
        int erster = 0, zweiter = 0;
        // The second row's text taken away: Delete in its cell.
        belegTippen(art, partner, {{"P-30001", QStringLiteral("12")}, {"P-30004", QStringLiteral("2")}, {"P-30002", QStringLiteral("5")}}, erster,
                    QString(), [](DocumentEditingFrameBase &f) {
                        ferolt::editors::PositionsGrid &g = *grid(&f);
                        zelleTippen(g, 1, "PRODUCT_DESCRIPTION_L01", QString(), Qt::Key_Delete);
                        QWidget *editor = g.gridControl()->cellEditor();
                        ASSERT_NE(editor, nullptr);
                        QTest::keyClick(editor->focusWidget() ? editor->focusWidget() : editor, Qt::Key_Return);
                        QCoreApplication::processEvents();
                    });
        belegTippen(art, partner, {{"P-30001", QStringLiteral("1")}}, zweiter);
        freigeben();
        ASSERT_GT(erster, 0);
        ASSERT_GT(zweiter, 0);
        const QStringList gespeichert = belegZeilen(trans.get(), art, erster);
        ASSERT_EQ(gespeichert.size(), 4);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        QString ohneText = QStringLiteral("-");
        ferolt::richtext::readPlainText(wert(QStringLiteral("select PRODUCT_DESCRIPTION_L01 from %1 where %2 = %3 and POSID = 2")
                                                 .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                                                 .arg(erster))
                                            .toByteArray(),
                                        ohneText);
        ASSERT_TRUE(ohneText.trimmed().isEmpty()) << ohneText.toStdString();

        std::unique_ptr<ferolt::documenteditors::DocumentEditorWindow> w = fensterDerArt(art);
        if (fall.weg == AusgabeUndAbbrechen) {
            ASSERT_TRUE(w->VorgangBearbeitenOeffnen(TVorgangsArt(art), zweiter, 2));
            // What the preview reports after the other document's output.
            w->VorgangNachAusgabeSperren(TVorgangsArt(art), zweiter, 0, 0, true, false);
            ASSERT_EQ(wert(QStringLiteral("select LOCKED from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(zweiter)).toInt(), -1);
        }
        ASSERT_TRUE(w->VorgangBearbeitenOeffnen(TVorgangsArt(art), erster, 2));
        if (fall.weg == TabMitNein)
            ASSERT_TRUE(w->VorgangBearbeitenOeffnen(TVorgangsArt(art), zweiter, 2));
        w->show();
        const int tab = reiterDesVorgangsWaehlen(*w, erster);
        ASSERT_GE(tab, 0);
        auto *f = dynamic_cast<DocumentEditingFrameBase *>(w->modulVonTab(tab)->Frame());
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid &g = *grid(f);
        // The product without a text, the row typed in and the row deleted.
        zelleTippen(g, 1, "AMOUNT", QStringLiteral("7"), Qt::Key_Return);
        const int neu = g.view()->rowCount() - 1;
        zelleTippen(g, neu, "PRODUCTID", QStringLiteral("P-30003"));
        zelleTippen(g, neu, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        g.fokusSetzen(2);
        QAction *loeschen = f->findChild<QAction *>(QStringLiteral("ActionAuswahlLoeschen"));
        ASSERT_NE(loeschen, nullptr);
        firma->dialoge.clear();
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        loeschen->trigger();
        QCoreApplication::processEvents();
        const QStringList getippt = belegZeilen(trans.get(), art, erster);
        // The third row gone; the typed one and the new empty row stored.
        ASSERT_EQ(getippt.size(), 5);
        EXPECT_NE(getippt.mid(0, 3), gespeichert.mid(0, 3));

        if (fall.weg == TabMitNein) {
            reiterMitNeinSchliessen(*w, tab, firma->dialoge);
            ASSERT_FALSE(w->IstVorgangGeoeffnet(TVorgangsArt(art), erster)) << "the tab is closed";
            QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
        } else {
            firma->dialoge.clear();
            QTest::mouseClick(w->ButtonAbbrechen, Qt::LeftButton);
            EXPECT_EQ(wert(QStringLiteral("select LOCKED from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(zweiter)).toInt(), -1)
                << "the output is kept";
        }
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_FALSE(w->isVisible());
        w.reset();

        const QStringList zurueck = belegZeilen(trans.get(), art, erster);
        ASSERT_EQ(zurueck.size(), gespeichert.size());
        for (int i = 0; i < gespeichert.size(); ++i) {
            const QStringList a = gespeichert[i].split(u';'), b = zurueck[i].split(u';');
            ASSERT_EQ(a.size(), b.size());
            for (int s = 0; s < a.size(); ++s)
                EXPECT_EQ(b[s].toStdString(), a[s].toStdString()) << (i == 0 ? "head" : "row ") << (i == 0 ? 0 : i);
        }
    }
}

// A euro quote with a row picked at its product's dollar price and a free row carrying a currency
// (as a row brought over from another document can): the document discount typed into its field
// and "Positionspreise aktualisieren" clicked keep the dollar row at 11 $ / 10 € / 1.1 and the free
// row at the 50 € typed; the free row is priced in the quote's currency, not in the one it carries.
TEST_F(GetippteAuswahl, TheDocumentDiscountAndThePriceUpdateKeepADollarRowAndAFreeRowAtTheirPrices)
{
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update BAS_PRODUCTS_PRICES set CURRENCY = 2, PRICE_NET = 11, PRICE_GROSS = 13.09 where PRODUCTID = 2 and PRICETYPE = 2"),
        trans.get());
    // The head in no currency, as a new quote starts, and naming the company's own (1), as a
    // head converted from the demo's invoices does.
    for (const int kopfWaehrung : {0, 1}) {
    SCOPED_TRACE(kopfWaehrung);
    int id = 0;
    firma->dialoge.queue(ferolt::ui::ButtonCancel); // the quote stays in euros
    QString preisSpalte;
    belegTippen(0, "K-10002", {{"P-30002", QStringLiteral("1")}}, id, QString(), [&](DocumentEditingFrameBase &f) {
        ferolt::editors::PositionsGrid &g = *grid(&f);
        preisSpalte = f.sichtbarePreisSpalten().value(0);
        const int zeile = g.view()->rowCount() - 1;
        // The free row's type chosen by keys, then its text and price typed.
        typWaehlen(g, zeile, ptFreierArtikel);
        zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Montage"));
        zelleTippen(g, zeile, preisSpalte.toLatin1().constData(), QStringLiteral("50"), Qt::Key_Return);
    });
    ASSERT_GT(id, 0);
    ASSERT_EQ(preisSpalte.right(3), QStringLiteral("_LC")) << "a euro quote shows the euro prices";
    const QString basis = preisSpalte.left(preisSpalte.size() - 3);
    const auto zeile = [&](const char *bedingung, const QString &spalte) {
        return wert(QStringLiteral("select %1 from MOV_OFFERS_POSITIONS where OFFERID = %2 and %3").arg(spalte).arg(id).arg(QLatin1String(bedingung)))
            .toDouble();
    };
    const char *dollar = "PRODUCTNO = 'P-30002'";
    const char *frei = "POSTYPE = 1";
    ASSERT_NEAR(zeile(dollar, QStringLiteral("PRICENET_FC")), 11.0, 1e-9);
    ASSERT_NEAR(zeile(dollar, QStringLiteral("PRICENET_LC")), 10.0, 1e-9);
    ASSERT_NEAR(zeile(frei, basis + QStringLiteral("_LC")), 50.0, 1e-9);
    freigeben();
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update MOV_OFFERS_POSITIONS set CURRENCY = 2, EXCHANGERATE = 1.1 where OFFERID = %1 and POSTYPE = 1").arg(id), trans.get());
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update MOV_OFFERS set CURRENCY = %1, EXCHANGERATE = 1 where ID = %2").arg(kopfWaehrung).arg(id), trans.get());

    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(0)));
    ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
    auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    ASSERT_NE(m, nullptr);
    auto *f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
    ASSERT_NE(f, nullptr);
    const auto pruefen = [&](const char *nach, double rabatt) {
        SCOPED_TRACE(nach);
        EXPECT_NEAR(zeile(dollar, QStringLiteral("PRICENET_FC")), 11.0, 1e-9);
        EXPECT_NEAR(zeile(dollar, QStringLiteral("PRICENET_LC")), 10.0, 1e-9);
        EXPECT_NEAR(zeile(dollar, QStringLiteral("EXCHANGERATE")), 1.1, 1e-9);
        EXPECT_NEAR(zeile(dollar, QStringLiteral("PRICENET_REDUCED_FC")), 11.0 * (100 - rabatt) / 100, 0.005);
        EXPECT_NEAR(zeile(frei, basis + QStringLiteral("_LC")), 50.0, 1e-9);
        EXPECT_NEAR(zeile(frei, basis + QStringLiteral("_FC")), 50.0, 1e-9);
        EXPECT_NEAR(zeile(frei, basis + QStringLiteral("_REDUCED_LC")), 50.0 * (100 - rabatt) / 100, 0.005);
    };
    QDoubleSpinBox *rabatt = f->Preisleiste->cxDBCurrencyEditRabatt;
    rabatt->setFocus();
    rabatt->selectAll();
    QTest::keyClicks(rabatt, QStringLiteral("10"));
    QTest::keyClick(rabatt, Qt::Key_Tab);
    QCoreApplication::processEvents();
    pruefen("the document discount", 10);

    QAction *aktualisieren = nullptr;
    for (QAction *a : f->findChildren<QAction *>())
        if (a->objectName() == QLatin1String("ActionPositionsPreiseAktualisieren"))
            aktualisieren = a;
    ASSERT_NE(aktualisieren, nullptr);
    auto *leiste = qobject_cast<QToolBar *>(aktualisieren->parent());
    ASSERT_NE(leiste, nullptr);
    QWidget *knopf = leiste->widgetForAction(aktualisieren);
    ASSERT_NE(knopf, nullptr) << "the tool bar's button";
    ASSERT_TRUE(aktualisieren->isEnabled());
    QTest::mouseClick(knopf, Qt::LeftButton);
    QCoreApplication::processEvents();
    pruefen("Positionspreise aktualisieren", 10);
    }
}


// A dollar invoice typed as a person types it: the currency chosen in the head, a product with a
// dollar price takes that price, a product with only a euro price is converted at the rate and
// then picked in the price dialog, kept in the invoice's currency; its discount, its VAT code and
// "Positionspreise aktualisieren" never raise it by the rate a second time. Head and rows are
// stored with the currency, the rate and both amounts, and the invoice opens again in dollars.
TEST_F(GetippteAuswahl, ADollarInvoiceKeepsItsCurrencyItsDollarPricesAndConvertsAEuroPriceOnce)
{
    const double kurs = wert(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble();
    ASSERT_GT(kurs, 1.0);
    const double dollarPreis = wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICETYPE = 2 and CURRENCY = 2 and QUANTITY = 0")).toDouble();
    const double euroPreis1 = wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICETYPE = 2 and CURRENCY = 1 and PRICELISTID = 1 and CONTACTID = -1 and QUANTITY = 0")).toDouble();
    const int euroZeile = wert(QStringLiteral("select ID from BAS_PRODUCTS_PRICES where PRODUCTID = 2 and PRICETYPE = 2 and CURRENCY = 1 and PRICELISTID = 1")).toInt();
    const double euroPreis = wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = %1").arg(euroZeile)).toDouble();
    ASSERT_GT(dollarPreis, 0);
    ASSERT_NE(dollarPreis, ferolt::documents::KaufmaennischRunden(-2, euroPreis1 * kurs)) << "the dollar price is not the converted euro price";
    const double umgerechnet = ferolt::documents::KaufmaennischRunden(-2, euroPreis * kurs);
    const double rabattiert = ferolt::documents::KaufmaennischRunden(-2, umgerechnet * 0.9);
    // Each cell in the grid's own editor by keys: the list's entry with the value.
    const auto waehlen = [](ferolt::editors::PositionsGrid &g, int zeile, const char *spalte, int wert) {
        ASSERT_TRUE(g.gridControl()->editCell(zeile, g.view()->columnByName(QLatin1String(spalte))));
        auto *liste = qobject_cast<QComboBox *>(g.gridControl()->cellEditor());
        ASSERT_NE(liste, nullptr);
        liste->setFocus();
        for (int i = 0; i < liste->count() && liste->currentData().toInt() != wert; ++i)
            QTest::keyClick(liste, liste->currentData().toInt() < wert ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(liste->currentData().toInt(), wert);
        QTest::keyClick(liste, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    int id = 0;
    firma->dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Vorgangswährung beibehalten"
    belegTippen(3, "K-10002", {}, id, QString(), [&](DocumentEditingFrameBase &f) {
        db::DataSet &k = *f.Modul().KopfDaten();
        ferolt::ui::ImageComboBox *waehrung = f.Preisleiste->cxDBImageComboBoxWaehrungen;
        waehrung->setFocus();
        QTest::keyClicks(waehrung, QStringLiteral("US"));
        QCoreApplication::processEvents();
        ASSERT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 2);
        ASSERT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), kurs);
        ASSERT_EQ(f.sichtbarePreisSpalten().value(0), QStringLiteral("PRICENET_FC")) << "a net invoice shows its dollar prices";
        ferolt::editors::PositionsGrid &g = *grid(&f);
        db::DataSet &p = g.positionen();
        zelleTippen(g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(g, 0, "AMOUNT", QStringLiteral("4"), Qt::Key_Return);
        ASSERT_TRUE(g.zeileAnsteuern(0));
        EXPECT_NEAR(p.field(QStringLiteral("PRICENET_FC")).asDouble(), dollarPreis, 1e-9) << "the product's dollar price";
        const QString gezeigt = g.view()->displayText(0, g.view()->columnByName(QStringLiteral("PRICENET_FC")));
        EXPECT_TRUE(gezeigt.contains(QLocale(QLocale::German).toString(dollarPreis, 'f', 2)) && gezeigt.contains(u'$')) << gezeigt.toStdString();
        zelleTippen(g, 1, "PRODUCTID", QStringLiteral("P-30002"));
        zelleTippen(g, 1, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        ASSERT_TRUE(g.zeileAnsteuern(1));
        EXPECT_NEAR(p.field(QStringLiteral("PRICENET_FC")).asDouble(), umgerechnet, 1e-9) << "the euro price at the rate";

        // The euro row picked in the price dialog, the invoice kept in dollars.
        testsupport::ModalSteps schritte;
        bool gewaehlt = false;
        schritte.add([&](QDialog *d) {
            auto *w = qobject_cast<ferolt::products::TFO_PreisAuswahlAnzeigen01 *>(d);
            ASSERT_NE(w, nullptr);
            grid::GridView *v = w->AktuellerView();
            for (int i = 0; i < v->rowCount(); ++i)
                if (v->value(i, v->columnByFieldName(QStringLiteral("ID"))).toInt() == euroZeile) {
                    v->setFocusedRowIndex(i);
                    gewaehlt = true;
                }
            w->uebernehmenAction()->trigger();
        });
        g.fokusSetzen(1);
        QAction *auswahl = f.findChild<QAction *>(QStringLiteral("ActionPreisAuswahlAnzeigen"));
        ASSERT_NE(auswahl, nullptr);
        auswahl->trigger();
        ASSERT_TRUE(gewaehlt);
        const auto euroZeilePruefen = [&](const char *nach, double netto) {
            SCOPED_TRACE(nach);
            const int r = zeileMitID(g, wert(QStringLiteral("select ID from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30002'")
                                                 .arg(k.field(QStringLiteral("ID")).asInteger())).toInt());
            ASSERT_GE(r, 0);
            ASSERT_TRUE(g.zeileAnsteuern(r));
            EXPECT_NEAR(p.field(QStringLiteral("PRICENET_FC")).asDouble(), umgerechnet, 1e-9);
            EXPECT_NEAR(p.field(QStringLiteral("PRICENET_LC")).asDouble(), euroPreis, 1e-9);
            EXPECT_NEAR(p.field(QStringLiteral("PRICENET_REDUCED_FC")).asDouble(), netto, 1e-9);
            EXPECT_DOUBLE_EQ(p.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0) << "the rate of the euro price";
        };
        euroZeilePruefen("picked", umgerechnet);
        zelleTippen(g, 1, "DISCOUNT_PERCENTAGE", QStringLiteral("10"));
        euroZeilePruefen("10 % typed", rabattiert);
        waehlen(g, 1, "VATCODE", 2);
        EXPECT_EQ(p.field(QStringLiteral("VATCODE")).asInteger(), 2);
        euroZeilePruefen("VAT code changed", rabattiert);
        QAction *aktualisieren = f.findChild<QAction *>(QStringLiteral("ActionPositionsPreiseAktualisieren"));
        ASSERT_NE(aktualisieren, nullptr);
        auto *leiste = qobject_cast<QToolBar *>(aktualisieren->parent());
        ASSERT_NE(leiste, nullptr);
        QTest::mouseClick(leiste->widgetForAction(aktualisieren), Qt::LeftButton);
        QCoreApplication::processEvents();
        euroZeilePruefen("Positionspreise aktualisieren", rabattiert);
    });
    ASSERT_GT(id, 0);

    // Stored: the head and every row in dollars at the rate, both amounts.
    EXPECT_EQ(wert(QStringLiteral("select CURRENCY from MOV_INVOICES where ID = %1").arg(id)).toInt(), 2);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select EXCHANGERATE from MOV_INVOICES where ID = %1").arg(id)).toDouble(), kurs);
    const auto zeile = [&](const char *produkt, const char *spalte) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where INVOICEID = %2 and PRODUCTNO = '%3'")
                        .arg(QLatin1String(spalte)).arg(id).arg(QLatin1String(produkt)));
    };
    struct Erwartet
    {
        const char *produkt;
        int waehrung;
        double zeilenKurs, preisFC, preisLC, summeFC;
        int mwst;
    };
    for (const Erwartet &e : {Erwartet{"P-30001", 2, kurs, dollarPreis, dollarPreis / kurs, 4 * dollarPreis, 1},
                              Erwartet{"P-30002", 1, 1.0, umgerechnet, euroPreis, 2 * rabattiert, 2}}) {
        SCOPED_TRACE(e.produkt);
        EXPECT_EQ(zeile(e.produkt, "CURRENCY").toInt(), e.waehrung);
        EXPECT_NEAR(zeile(e.produkt, "EXCHANGERATE").toDouble(), e.zeilenKurs, 1e-9);
        EXPECT_NEAR(zeile(e.produkt, "PRICENET_FC").toDouble(), e.preisFC, 1e-9);
        EXPECT_NEAR(zeile(e.produkt, "PRICENET_LC").toDouble(), e.preisLC, 1e-6);
        EXPECT_NEAR(zeile(e.produkt, "TOTALNET_REDUCED_FC").toDouble(), e.summeFC, 1e-6);
        EXPECT_NEAR(zeile(e.produkt, "TOTALNET_REDUCED_LC").toDouble(), e.summeFC / kurs, 0.005);
        EXPECT_EQ(zeile(e.produkt, "VATCODE").toInt(), e.mwst);
    }
    const auto kopf = [&](const char *spalte) { return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(QLatin1String(spalte)).arg(id)).toDouble(); };
    const double nettoFC = 4 * dollarPreis + 2 * rabattiert;
    const double bruttoFC = 4 * dollarPreis * (1 + kopf("VAT1_PERCENT") / 100) + 2 * rabattiert * (1 + kopf("VAT2_PERCENT") / 100);
    EXPECT_NEAR(kopf("TOTALNET_FC"), nettoFC, 0.005);
    EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_FC"), bruttoFC, 0.01);
    EXPECT_NEAR(kopf("TOTALNET_LC"), nettoFC / kurs, 0.01);
    EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC"), bruttoFC / kurs, 0.02);

    // Listed with its dollars and its euros; the footer adds up the euros the rows hold.
    const QLocale de(QLocale::German);
    {
        QWidget panel;
        ferolt::invoices::RechnungenListeAnzeigen(trans.get(), &panel, -1);
        ferolt::documenteditors::DocumentListFrame *liste = ferolt::invoices::RechnungenFrame();
        ASSERT_NE(liste, nullptr);
        grid::GridView *v = liste->view();
        grid::GridColumn *idSpalte = v->columnByFieldName(QStringLiteral("ID"));
        grid::GridColumn *lc = v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_LC"));
        grid::GridColumn *fc = v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_FC"));
        ASSERT_TRUE(idSpalte && lc && fc);
        QStringList ids;
        int zeile = -1;
        for (int r = 0; r < v->rowCount(); ++r) {
            ids << v->value(r, idSpalte).toString();
            if (v->value(r, idSpalte).toInt() == id)
                zeile = r;
        }
        ASSERT_GE(zeile, 0) << "the invoice is listed";
        const QString euro = v->displayText(zeile, lc), dollar = v->displayText(zeile, fc);
        EXPECT_TRUE(euro.contains(de.toString(kopf("TOTALGROSS_REDUCED_LC"), 'f', 2)) && euro.contains(QChar(0x20ac))) << euro.toStdString();
        EXPECT_TRUE(dollar.contains(de.toString(kopf("TOTALGROSS_REDUCED_FC"), 'f', 2)) && dollar.contains(u'$')) << dollar.toStdString();
        int summe = -1;
        for (int i = 0; i < v->footerSummaries.size(); ++i)
            if (v->footerSummaries[i].column == lc)
                summe = i;
        ASSERT_GE(summe, 0);
        EXPECT_NEAR(v->footerValue(summe).toDouble(),
                    wert(QStringLiteral("select sum(TOTALGROSS_REDUCED_LC) from MOV_INVOICES where ID in (%1)").arg(ids.join(u','))).toDouble(), 0.005)
            << "the footer sums the euros";
        ferolt::invoices::RechnungenListeFreigeben();
    }

    // Printed in dollars: the rows, the totals, the VAT block and the open amount.
    const auto gedruckt = [&](const QString &text, const QString &vorne, double betrag) {
        const QString muster = vorne + QStringLiteral("\\s+") + QRegularExpression::escape(de.toString(betrag, 'f', 2)) + QStringLiteral("\\b");
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
    };
    const auto drucken = [&] {
        testsupport::TempFolder ordner;
        return testsupport::belegDruckText(trans.get(), 3, id, ordner.path());
    };
    const QString text = drucken();
    gedruckt(text, QStringLiteral("Kabeltrommel 25 m"), umgerechnet);
    gedruckt(text, QStringLiteral("LED-Leuchtmittel E27, 9 W"), dollarPreis);
    gedruckt(text, QStringLiteral("10"), 2 * rabattiert);
    gedruckt(text, QStringLiteral("Summe netto"), kopf("TOTALNET_FC"));
    for (int n = 1; n <= 2; ++n)
        gedruckt(text,
                 QRegularExpression::escape(QStringLiteral("zzgl. %1 % USt. auf %2").arg(de.toString(kopf(QStringLiteral("VAT%1_PERCENT").arg(n).toLatin1().constData()), 'f', 2),
                                                                                    de.toString(kopf(QStringLiteral("VAT%1_AMOUNT_GROSS_FC - VAT%1_AMOUNT_NET_FC").arg(n).toLatin1().constData()), 'f', 2))),
                 kopf(QStringLiteral("VAT%1_AMOUNT_NET_FC").arg(n).toLatin1().constData()));
    gedruckt(text, QStringLiteral("Gesamtbetrag"), kopf("TOTALGROSS_REDUCED_FC"));
    gedruckt(text, QStringLiteral("Offener Betrag"), kopf("TOTALGROSS_REDUCED_FC"));
    EXPECT_TRUE(text.contains(QStringLiteral("Alle Beträge in USD"))) << text.toStdString();

    // 50 € paid: the open amount in euros and, at the invoice's rate, in dollars; the customer's
    // account owes the invoice's euros less the 50.
    ferolt::payments::TZahlung z;
    ASSERT_EQ(ferolt::payments::ZahlungZuRechnungVorbelegen(trans.get(), id, z), 0);
    z.BankKontoID = wert(QStringLiteral("select min(ID) from BAS_BANKINGACCOUNTS where KIND = 1 and ID > 0")).toInt();
    ASSERT_GT(z.BankKontoID, 0);
    TZahlungsZuordnungsOptionen o;
    o.Initialisieren();
    o.NichtZugeordneterBetragDerZahlung = 50;
    o.Anzahlung_Eintragen = true;
    o.Anzahlung_Betrag = 50;
    o.NeuerZahlungsZuordnungsStatus = 30;
    const int zahlung = ferolt::payments::ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, true, true);
    ASSERT_GT(zahlung, 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_LC from MOV_PAYMENTS where ID = %1").arg(zahlung)).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_FC from MOV_PAYMENTS where ID = %1").arg(zahlung)).toDouble(),
                     ferolt::documents::KaufmaennischRunden(-2, 50 * kurs));
    const double offenLC = ferolt::documents::KaufmaennischRunden(-2, kopf("TOTALGROSS_REDUCED_LC") - 50);
    TPreis offen;
    ASSERT_EQ(ferolt::payments::HoleOffenenBetragZuRechnung(trans.get(), id, offen), 0);
    EXPECT_NEAR(offen.Eigenwaehrung, offenLC, 0.005);
    EXPECT_NEAR(offen.Fremdwaehrung, ferolt::documents::KaufmaennischRunden(-2, offenLC * kurs), 0.005) << "the open amount in dollars";
    gedruckt(drucken(), QStringLiteral("Offener Betrag"), ferolt::documents::KaufmaennischRunden(-2, kopf("TOTALGROSS_REDUCED_FC") - 50 * kurs));
    EXPECT_NEAR(wert(QStringLiteral("select AMOUNT from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE = 0 and ID = %1").arg(id)).toDouble(),
                -kopf("TOTALGROSS_REDUCED_LC"), 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select sum(PAID_AMOUNT_LC) from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE = 3 and INVOICEID = %1").arg(id)).toDouble(), 50.0, 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE in (0, 3) and INVOICEID = %1").arg(id)).toDouble(),
                -offenLC, 0.005) << "what the invoice still owes";

    // Opened again: in dollars, at its rate, the dollar prices shown.
    DocumentEditingFrameBase *f = wiederOeffnen(3, id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Preisleiste->cxDBImageComboBoxWaehrungen->value().toInt(), 2);
    EXPECT_TRUE(f->Preisleiste->cxDBImageComboBoxWaehrungen->currentText().startsWith(QStringLiteral("US-Dollar (")));
    EXPECT_EQ(f->sichtbarePreisSpalten().value(0), QStringLiteral("PRICENET_FC"));
    ferolt::editors::PositionsGrid &g = *grid(f);
    EXPECT_EQ(g.view()->rowCount(), 3) << "the two rows and one empty row";
    // Each row's VAT rate shown: P-30001 at the first rate, the picked row at the second.
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(g.view()->displayText(r, g.view()->columnByName(QStringLiteral("VATCODE"))),
                  de.toString(kopf(QStringLiteral("VAT%1_PERCENT").arg(r + 1).toLatin1().constData()), 'f', 2) + QStringLiteral(" %"))
            << r;
    freigeben();
}

// A dollar order typed in the editor goes on to a delivery note and an invoice, the invoice to a
// credit note: every document made keeps the dollars, the order's rate and its rows' prices in
// both currencies.
TEST_F(GetippteAuswahl, ADollarOrderKeepsItsCurrencyAndRateThroughEveryConversion)
{
    int auftrag = 0;
    firma->dialoge.queue(ferolt::ui::FirstCustomButton + 1); // the euro price kept in dollars
    belegTippen(1, "K-10002", {}, auftrag, QString(), [&](DocumentEditingFrameBase &f) {
        ferolt::ui::ImageComboBox *waehrung = f.Preisleiste->cxDBImageComboBoxWaehrungen;
        waehrung->setFocus();
        QTest::keyClicks(waehrung, QStringLiteral("US"));
        QCoreApplication::processEvents();
        ASSERT_EQ(f.Modul().KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger(), 2);
        zelleTippen(*grid(&f), 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*grid(&f), 0, "AMOUNT", QStringLiteral("4"), Qt::Key_Return);
        zelleTippen(*grid(&f), 1, "PRODUCTID", QStringLiteral("P-30002"));
        zelleTippen(*grid(&f), 1, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        zelleTippen(*grid(&f), 1, "DISCOUNT_PERCENTAGE", QStringLiteral("10"));
    });
    ASSERT_GT(auftrag, 0);
    freigeben();
    const double kurs = wert(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble();
    const auto kopf = [&](int art, int id) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select CURRENCY, EXCHANGERATE, TOTALNET_FC from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id);
        q.open();
        return QStringLiteral("%1 %2 %3").arg(q.fieldByIndex(0).asInteger()).arg(q.fieldByIndex(1).asDouble()).arg(q.fieldByIndex(2).asDouble(), 0, 'f', 2);
    };
    const auto zeilen = [&](int art, int id) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        QStringList z;
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select PRODUCTNO, AMOUNT, CURRENCY, EXCHANGERATE, PRICENET_FC, PRICENET_LC, PRICENET_REDUCED_FC, TOTALNET_REDUCED_FC "
                                  "from %1 where %2 = %3 and PRODUCTID > 0 order by POSID")
                       .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id);
        for (q.open(); !q.eof(); q.next())
            z << QStringLiteral("%1 x %2 in %3 at %4: %5 $ / %6 €, reduced %7 $, total %8 $")
                     .arg(q.fieldByIndex(0).asString()).arg(q.fieldByIndex(1).asDouble()).arg(q.fieldByIndex(2).asInteger())
                     .arg(q.fieldByIndex(3).asDouble()).arg(q.fieldByIndex(4).asDouble(), 0, 'f', 2).arg(q.fieldByIndex(5).asDouble(), 0, 'f', 4)
                     .arg(q.fieldByIndex(6).asDouble(), 0, 'f', 2).arg(q.fieldByIndex(7).asDouble(), 0, 'f', 2);
        return z;
    };
    const QString kopfQuelle = kopf(1, auftrag);
    ASSERT_EQ(kopfQuelle.section(u' ', 0, 1), QStringLiteral("2 %1").arg(kurs));
    const QStringList quelle = zeilen(1, auftrag);
    ASSERT_EQ(quelle.size(), 2);
    EXPECT_TRUE(quelle.value(0).contains(QStringLiteral(": %1 $").arg(wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICETYPE = 2 and CURRENCY = 2")).toDouble(), 0, 'f', 2)))
        << "the product's dollar price: " << quelle.value(0).toStdString();
    QList<TVorgangsArt> ziele;
    const ConversionOptionsDialog vorher = setConversionOptionsDialog(alleOffenenPositionenNach(ziele));
    struct Zuruecksetzen
    {
        ConversionOptionsDialog d;
        ~Zuruecksetzen() { setConversionOptionsDialog(d); }
    } zuruecksetzen{vorher};
    std::map<int, int> ids{{1, auftrag}};
    for (const auto &[von, nach] : {std::pair<TVorgangsArt, QList<TVorgangsArt>>{1, {2, 3}}, std::pair<TVorgangsArt, QList<TVorgangsArt>>{3, {4}}}) {
        SCOPED_TRACE(int(von));
        ziele = nach;
        TVorgangsUmwandlung u;
        TUmwandlungsArt art = uaNurUmwandeln;
        ferolt::documents::TErstellteVorgangsListe erstellt;
        const ferolt::documents::TErstellteVorgangsListe keine;
        const int r = von == 1 ? u.AuftragUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, ids.at(von), art, erstellt, keine, false, false)
                               : u.RechnungUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, ids.at(von), art, erstellt, keine, false, false);
        ASSERT_EQ(r, 0);
        ASSERT_EQ(erstellt.size(), nach.size());
        for (const ferolt::documents::TErstellterVorgang &e : erstellt) {
            SCOPED_TRACE(int(e.VorgangsArt));
            ids[e.VorgangsArt] = e.VorgangsID;
            EXPECT_EQ(kopf(e.VorgangsArt, e.VorgangsID).toStdString(), kopfQuelle.toStdString()) << "currency, rate and dollar total";
            EXPECT_EQ(zeilen(e.VorgangsArt, e.VorgangsID).join(u'\n').toStdString(), quelle.join(u'\n').toStdString());
        }
    }
    EXPECT_EQ(ids.size(), 4u);
}

// A purchase order in dollars prints its dollar amounts and names the currency; a euro one
// prints as before, without the line.
TEST_F(GetippteAuswahl, ADollarPurchaseOrderPrintsItsDollars)
{
    for (const bool dollar : {true, false}) {
        SCOPED_TRACE(dollar);
        int id = 0;
        belegTippen(7, "L-20001", {}, id, QString(), [&](DocumentEditingFrameBase &f) {
            if (dollar) {
                ferolt::ui::ImageComboBox *waehrung = f.Preisleiste->cxDBImageComboBoxWaehrungen;
                waehrung->setFocus();
                QTest::keyClicks(waehrung, QStringLiteral("US"));
                QCoreApplication::processEvents();
                ASSERT_EQ(f.Modul().KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger(), 2);
            }
            const QString preis = f.sichtbarePreisSpalten().value(0);
            ASSERT_TRUE(preis.endsWith(dollar ? QStringLiteral("_FC") : QStringLiteral("_LC"))) << preis.toStdString();
            zelleTippen(*grid(&f), 0, "PRODUCTID", QStringLiteral("P-30001"));
            zelleTippen(*grid(&f), 0, "AMOUNT", QStringLiteral("4"), Qt::Key_Return);
            zelleTippen(*grid(&f), 0, preis.toLatin1().constData(), QStringLiteral("11,25"), Qt::Key_Return);
        });
        ASSERT_GT(id, 0);
        const auto kopf = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from MOV_PURCHASE_ORDERS where ID = %2").arg(QLatin1String(spalte)).arg(id)).toDouble();
        };
        EXPECT_NEAR(kopf(dollar ? "TOTALNET_FC" : "TOTALNET_LC"), 45.0, 0.005);
        if (dollar)
            EXPECT_NEAR(kopf("TOTALNET_LC"), 45.0 / kopf("EXCHANGERATE"), 0.005);
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), 7, id, ordner.path());
        const QLocale de(QLocale::German);
        for (const auto &[vorne, betrag] : {std::pair{QStringLiteral("LED-Leuchtmittel E27, 9 W"), 11.25}, std::pair{QStringLiteral("Summe netto"), 45.0},
                                            std::pair{QStringLiteral("Gesamtbetrag"), kopf(dollar ? "TOTALGROSS_REDUCED_FC" : "TOTALGROSS_REDUCED_LC")}}) {
            const QString muster = vorne + QStringLiteral("\\s+") + QRegularExpression::escape(de.toString(betrag, 'f', 2)) + QStringLiteral("\\b");
            EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
        }
        EXPECT_EQ(text.contains(QStringLiteral("Alle Beträge in USD")), dollar) << text.toStdString();
        freigeben();
    }
}

// The company works under the small-business rule while it lives.
struct Kleinunternehmerregelung
{
    Kleinunternehmerregelung() { Global()->glKonfiguration->FirmenAngaben()->faKleinunternehmerregelungAktiv = true; }
    ~Kleinunternehmerregelung() { Global()->glKonfiguration->FirmenAngaben()->faKleinunternehmerregelungAktiv = false; }
};

// Under the small-business rule every stored row of a quote typed by keys has no VAT: a product
// row, a free row priced without a text, and the empty last row whose discount cell was typed into.
TEST_F(GetippteAuswahl, UnderTheSmallBusinessRuleEveryStoredRowHasNoVat)
{
    const Kleinunternehmerregelung regel;
    int id = 0;
    belegTippen(0, "K-10002", {{"P-30001", QStringLiteral("2")}}, id, QString(), [&](DocumentEditingFrameBase &f) {
        ferolt::editors::PositionsGrid &g = *grid(&f);
        EXPECT_EQ(f.Modul().KopfDaten()->field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 1);
        int zeile = g.view()->rowCount() - 1;
        typWaehlen(g, zeile, ptFreierArtikel);
        zelleTippen(g, zeile, "AMOUNT", QStringLiteral("1"));
        zelleTippen(g, zeile, f.sichtbarePreisSpalten().value(0).toLatin1().constData(), QStringLiteral("40"), Qt::Key_Return);
        zeile = g.view()->rowCount() - 1;
        zelleTippen(g, zeile, "DISCOUNT_PERCENTAGE", QStringLiteral("5"), Qt::Key_Return);
        // The rows posted while typing, before the save drops the ones without a text.
        const int kopf = f.Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        EXPECT_GE(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(kopf)).toInt(), 2);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and coalesce(VATCODE, 0) <> 0").arg(kopf)).toInt(), 0);
    });
    ASSERT_GT(id, 0);
    EXPECT_GE(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(id)).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and coalesce(VATCODE, 0) <> 0").arg(id)).toInt(), 0)
        << wert(QStringLiteral("select list(POSID || ':' || POSTYPE || ':' || coalesce(VATCODE, -1)) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(id))
               .toString()
               .toStdString();
}

// A quote made before the small-business rule was switched on, converted into an order after it:
// the order's editor makes the new order exempt, and every stored row of it has no VAT.
TEST_F(GetippteAuswahl, AQuoteFromBeforeTheSmallBusinessRuleConvertedAfterItGivesRowsWithoutVat)
{
    struct Zurueck
    {
        ~Zurueck() { ferolt::processing::setConversionOptionsDialog({}); }
    } zurueck;
    const int angebot = wert(QStringLiteral("select ID from MOV_OFFERS where OFFERNO = 'AN-10002'")).toInt();
    ASSERT_GT(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and VATCODE > 0").arg(angebot)).toInt(), 0);
    const Kleinunternehmerregelung regel;
    const TVorgangsArt ziel = 1;
    ferolt::processing::setConversionOptionsDialog(alleProduktzeilenUmwandeln(ziel));
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    TUmwandlungsArt art = uaNurUmwandeln;
    ferolt::documents::TErstellteVorgangsListe erstellt;
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, angebot, art, erstellt, {}, false, false), 0);
    ASSERT_EQ(erstellt.size(), 1);
    const int auftrag = erstellt.at(0).VorgangsID;
    const auto zeilen = [&] {
        return wert(QStringLiteral("select list(POSID || ':' || POSTYPE || ':' || coalesce(VATCODE, -1), ' ') from MOV_ORDERS_POSITIONS where ORDERID = %1").arg(auftrag))
            .toString()
            .toStdString();
    };
    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(1)));
    ASSERT_EQ(registries.back()->editDocument(trans.get(), auftrag, host.get(), 1, true, false), 0);
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    freigeben();
    EXPECT_EQ(wert(QStringLiteral("select VATEXEMPTIONID from MOV_ORDERS where ID = %1").arg(auftrag)).toInt(), 1);
    // The rows keep their net prices.
    EXPECT_NEAR(wert(QStringLiteral("select sum(TOTALNET_REDUCED_LC) from MOV_ORDERS_POSITIONS where ORDERID = %1").arg(auftrag)).toDouble(),
                wert(QStringLiteral("select sum(TOTALNET_REDUCED_LC) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(angebot)).toDouble(), 0.005);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_ORDERS_POSITIONS where ORDERID = %1 and coalesce(VATCODE, 0) <> 0").arg(auftrag)).toInt(), 0)
        << zeilen();
}

// The rows that survive the save under the small-business rule: a free row with a text and a price,
// a text-only row and a product whose VAT code is 2; each stored with no VAT.
TEST_F(GetippteAuswahl, UnderTheSmallBusinessRuleStoredTextAndProductRowsHaveNoVat)
{
    const Kleinunternehmerregelung regel;
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_PRODUCTS set VATCODE = 2 where PRODUCTNO = 'P-30004'"), trans.get());
    int id = 0;
    belegTippen(0, "K-10002", {{"P-30004", QStringLiteral("2")}}, id, QString(), [&](DocumentEditingFrameBase &f) {
        ferolt::editors::PositionsGrid &g = *grid(&f);
        int zeile = g.view()->rowCount() - 1;
        typWaehlen(g, zeile, ptFreierArtikel);
        zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Montage"));
        zelleTippen(g, zeile, "AMOUNT", QStringLiteral("1"));
        zelleTippen(g, zeile, f.sichtbarePreisSpalten().value(0).toLatin1().constData(), QStringLiteral("40"), Qt::Key_Return);
        zeile = g.view()->rowCount() - 1;
        typWaehlen(g, zeile, ptFreierText);
        zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Hinweis"), Qt::Key_Return);
    });
    ASSERT_GT(id, 0);
    const QString zeilen = wert(QStringLiteral("select list(POSID || ':' || POSTYPE || ':' || coalesce(VATCODE, -1), ' ') from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(id)).toString();
    EXPECT_GE(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(id)).toInt(), 3) << zeilen.toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and coalesce(VATCODE, 0) <> 0").arg(id)).toInt(), 0)
        << zeilen.toStdString();
}


TEST_F(GetippteAuswahl, ACreditNoteForOnePositionOfAnInvoiceByKeys)
{
    int rechnung = 0;
    belegTippen(3, "K-10002", {{"P-30001", QStringLiteral("12")}, {"P-30004", QStringLiteral("2")}, {"P-30002", QStringLiteral("3")}}, rechnung,
                QStringLiteral("5"));
    ASSERT_DOUBLE_EQ(wert(QStringLiteral("select DISCOUNT_PERCENTAGE from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30004'")
                              .arg(rechnung))
                         .toDouble(),
                     5);
    ASSERT_GT(rechnung, 0);
    freigeben();
    QList<int> pos;
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select ID from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTID > 0 order by POSID").arg(rechnung);
        for (q.open(); !q.eof(); q.next())
            pos << q.fieldByIndex(0).asInteger();
    }
    ASSERT_EQ(pos.size(), 3);
    const auto offen = [&](int p) {
        return wert(QStringLiteral("select PROCESSABLE_AMOUNT_CREDITS from VIE_PROCESSABLE_INV_POSITIONS where POSITION_ID = %1").arg(p)).toDouble();
    };
    const double offen1 = offen(pos[0]), offen3 = offen(pos[2]);
    const QString gutschriften = QStringLiteral("select count(*) from MOV_CREDITS");
    const int vorher = wert(gutschriften).toInt();

    ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnung));
    w.show();
    testsupport::ModalSteps schritte;
    bool gezeigt = false;
    imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
        QCheckBox *gutschrift = o->CheckBoxZiel[4];
        ASSERT_EQ(gutschrift->text(), QStringLiteral("Gutschrift"));
        ASSERT_TRUE(gutschrift->isEnabled());
        gutschrift->setFocus();
        taste(o, Qt::Key_Space);
        ASSERT_TRUE(gutschrift->isChecked());
        o->ActionAlleAbwaehlen->trigger();
        EXPECT_FALSE(o->ActionUebernehmen->isEnabled());
        zuZeile(*o, o->cxGridPositionenDBTableView->recordRowIndex(o->ZeileZuPosition(3, pos[1])));
        taste(o, Qt::Key_Space);
        EXPECT_TRUE(o->ActionUebernehmen->isEnabled());
    });
    ASSERT_EQ(w.Umwandeln(), 0);
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(wert(gutschriften).toInt(), vorher + 1);
    const int gutschrift = wert(QStringLiteral("select max(ID) from MOV_CREDITS")).toInt();
    db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
    q.sql() << QStringLiteral("select PRODUCTNO, AMOUNT, TOTALNET_REDUCED_LC from MOV_CREDITS_POSITIONS where CREDITID = %1 and PRODUCTID > 0").arg(gutschrift);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByIndex(0).asString(), QStringLiteral("P-30004"));
    EXPECT_DOUBLE_EQ(q.fieldByIndex(1).asDouble(), 2);
    EXPECT_NEAR(std::abs(q.fieldByIndex(2).asDouble()),
                std::abs(wert(QStringLiteral("select TOTALNET_REDUCED_LC from MOV_INVOICES_POSITIONS where ID = %1").arg(pos[1])).toDouble()), 0.005)
        << "the invoice line's amount";
    q.next();
    EXPECT_TRUE(q.eof()) << "one position";
    EXPECT_DOUBLE_EQ(offen(pos[1]), 0) << "credited";
    EXPECT_DOUBLE_EQ(offen(pos[0]), offen1) << "uncredited";
    EXPECT_DOUBLE_EQ(offen(pos[2]), offen3) << "uncredited";
    EXPECT_DOUBLE_EQ(offen1, 12);

    // Its print and the open items give the one amount the credit note stores.
    const double betrag = wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_CREDITS where ID = %1").arg(gutschrift)).toDouble();
    ASSERT_GT(std::abs(betrag), 0);
    EXPECT_NEAR(wert(QStringLiteral("select UNPAID_AMOUNT_LC from UNPAID_CREDITS where ID = %1").arg(gutschrift)).toDouble(), betrag, 0.005)
        << "the open items";
    EXPECT_NEAR(wert(QStringLiteral("select AMOUNT from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE = 1 and ID = %1").arg(gutschrift)).toDouble(), betrag, 0.005)
        << "the customer's account";
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 4, gutschrift, ordner.path());
    const QLocale de(QLocale::German);
    const double zeile = wert(QStringLiteral("select TOTALNET_REDUCED_LC from MOV_INVOICES_POSITIONS where ID = %1").arg(pos[1])).toDouble();
    for (const QString &muster : {QStringLiteral("P-30004.*\\s") + QRegularExpression::escape(de.toString(zeile, 'f', 2)) + QStringLiteral("\\n"),
                                  QStringLiteral("Gesamtbetrag\\s+") + QRegularExpression::escape(de.toString(betrag, 'f', 2)) + QStringLiteral("\\b")})
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
    w.AlleAbbrechen();
}

} // namespace



namespace {

// A stored document opened through its kind's editor with the editor's own transaction, the
// first row's amount typed, "Speichern" clicked; what is committed once the editor returns.
class GetipptGespeichert : public Getippt
{
protected:
    struct Art
    {
        int art;
        std::function<int(db::FbTransaction *, const ferolt::documents::TEditorVorgangsListe &, bool,
                          const ferolt::documents::TErstellteVorgangsListe &)>
            bearbeiten;
        QString freigeben; // locked by its output, cancelled: made editable first
    };
    static std::vector<Art> arten()
    {
        ferolt::offers::registerOfferParts();
        ferolt::invoices::registerInvoiceParts();
        ferolt::purchaseorders::registerPurchaseOrderParts();
        ferolt::creditnotes::registerCreditNoteParts();
        return {{0, ferolt::offers::AngebotBearbeiten, {}},
                {3, ferolt::invoices::RechnungBearbeiten, QStringLiteral("LOCKED = 0, CANCELLED = 0")},
                {4, ferolt::creditnotes::GutschriftBearbeiten, QStringLiteral("LOCKED = 0")},
                {7, ferolt::purchaseorders::BestellungBearbeiten, QStringLiteral("LOCKED = 0, CANCELLED = 0")}};
    }
    // What another workstation sees now.
    QVariant festerWert(const QString &select) { return wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, select); }
    // The kind's first document with positions, made editable (0: none).
    int bearbeitbaresDokument(const Art &a)
    {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = festerWert(QStringLiteral("select first 1 %1 from %2 order by %1").arg(t.VorgangsIDFeldname, t.VorgangsPositionsTabelle)).toInt();
        if (id > 0 && !a.freigeben.isEmpty())
            ddl(QStringLiteral("update %1 set %2 where ID = %3").arg(t.VorgangsKopfTabelle, a.freigeben).arg(id));
        return id;
    }
    // The stored amount of the document's first row, as another workstation reads it.
    double ersteMenge(const Art &a, int id)
    {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        return festerWert(QStringLiteral("select AMOUNT from %1 where ID = (select first 1 ID from %1 where %2 = %3 order by POSID)")
                              .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                              .arg(id))
            .toDouble();
    }
    void ddl(const QString &s)
    {
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        firma->dm->IB_ConnectionMain.executeImmediate(s, &t);
        t.commit();
    }
    // Counts the transactions that end having changed rows, committed or rolled back: each is a
    // forced write of the database, what a person waits for at the opening and the save.
    void schreibendeEndenZaehlen()
    {
        ddl(QStringLiteral("create generator G_SCHREIBENDE_ENDEN"));
        for (const char *art : {"commit", "rollback"})
            ddl(QStringLiteral("create trigger T_SCHREIBEND_%1 on transaction %1 as declare n bigint; begin if (exists (select 1 from "
                               "MON$TRANSACTIONS t join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID where t.MON$TRANSACTION_ID = "
                               "current_transaction and r.MON$RECORD_INSERTS + r.MON$RECORD_UPDATES + r.MON$RECORD_DELETES > 0)) then "
                               "n = gen_id(G_SCHREIBENDE_ENDEN, 1); end")
                    .arg(QLatin1String(art)));
    }
    void schreibendeEndenNichtMehrZaehlen()
    {
        ddl(QStringLiteral("drop trigger T_SCHREIBEND_commit"));
        ddl(QStringLiteral("drop trigger T_SCHREIBEND_rollback"));
        ddl(QStringLiteral("drop generator G_SCHREIBENDE_ENDEN"));
    }
    qint64 schreibendeEnden() { return festerWert(QStringLiteral("select gen_id(G_SCHREIBENDE_ENDEN, 0) from RDB$DATABASE")).toLongLong(); }

    using Oeffnen = std::function<int(db::FbTransaction *, const ferolt::documents::TEditorVorgangsListe &, bool,
                                      const ferolt::documents::TErstellteVorgangsListe &)>;
    // Opens the document through the kind's entry and runs the step in its window; a window the
    // step leaves open is cancelled; other dialogs (the purchase order's stock check) get OK.
    static void imEditor(const Oeffnen &oeffnen, db::FbTransaction *t, int id, const std::function<void(ferolt::documenteditors::DocumentEditorWindow *)> &schritt)
    {
        bool lief = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(QApplication::activeModalWidget());
            if (w) {
                lief = true;
                schritt(w);
            }
            if (w && w->isVisible())
                w->ButtonAbbrechen->click();
        });
        QTimer andere;
        andere.setInterval(20);
        QObject::connect(&andere, &QTimer::timeout, [] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (d && !qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(d))
                d->accept();
        });
        andere.start();
        oeffnen(t, {{id, false}}, false, {});
        EXPECT_TRUE(lief) << "the editor opened";
    }
    // Opens the document, types the amount into its first row and clicks "Speichern"; whether
    // the window showed the row and the editor returned without throwing. beimOeffnen runs in the
    // shown window before anything is typed.
    bool speichern(const Art &a, int id, const QString &menge, bool &geworfen,
                   const std::function<void(ferolt::documenteditors::DocumentEditorWindow &)> &beimOeffnen = {})
    {
        bool getippt = false;
        geworfen = false;
        try {
            imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
                ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
                if (!g)
                    return;
                if (beimOeffnen)
                    beimOeffnen(*w);
                zelleTippen(*g, 0, "AMOUNT", menge, Qt::Key_Return);
                getippt = true;
                QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
            });
        } catch (const std::exception &) {
            geworfen = true;
        }
        return getippt;
    }
};

// The empty row at the end is shown to type into but stored only once something is typed into
// it: each way of typing into it (or not) stores what it stored when the row was written at the
// opening and deleted by the save.
TEST_F(GetipptGespeichert, TheEmptyRowIsStoredOnlyWhenTypedIntoAndTheSaveStoresTheRowsTyped)
{
    enum Tippen { Nichts, Produkt, Menge, NurText, Textzeile, PfeilRunter, Einfuegen };
    struct Fall
    {
        Tippen tippen;
        const char *name;
        bool neueZeile; // a row is stored for what was typed
    };
    const Fall faelle[] = {{Nichts, "nothing typed", false},        {Produkt, "a product number and Return", true},
                           {Menge, "an amount alone", false},        {NurText, "a text on a product row", false},
                           {Textzeile, "a text row", true},          {PfeilRunter, "arrow down past the end", false},
                           {Einfuegen, "a row inserted above", false}};
    for (const Art &a : arten()) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        const QString spalten = QStringLiteral("POSID || '|' || coalesce(POSNO, '-') || '|' || POSTYPE || '|' || coalesce(PRODUCTID, 0) || '|' || "
                                               "cast(coalesce(AMOUNT, 0) * 1000 as integer) || '|' || coalesce(EDITDATE, '')");
        const auto zeilen = [&](db::FbTransaction *in) {
            db::FbQuery q(&firma->dm->IB_ConnectionMain, in);
            q.sql() << QStringLiteral("select ID, %1 from %2 where %3 = %4 order by POSID, ID").arg(spalten, t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id);
            QStringList z;
            for (q.open(); !q.eof(); q.next())
                z << q.fieldByIndex(0).asString() + QLatin1Char('|') + q.fieldByIndex(1).asString();
            return z;
        };
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(testing::Message() << "kind " << a.art << ", " << fall.name);
            db::FbTransaction lesen(&firma->dm->IB_ConnectionMain);
            lesen.start();
            const QStringList vorher = zeilen(&lesen);
            lesen.commit();
            ASSERT_FALSE(vorher.isEmpty());
            int gezeigt = 0;
            QStringList beimOeffnen;
            bool getippt = false;
            bool geworfen = false;
            try {
                imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
                    ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
                    if (!g)
                        return;
                    // What the editor's own transaction has written by now.
                    beimOeffnen = zeilen(g->modul().ZuVerwendendeTransaktion);
                    gezeigt = g->view()->rowCount();
                    const int leer = gezeigt - 1;
                    switch (fall.tippen) {
                    case Nichts:
                        break;
                    case Produkt:
                        zelleTippen(*g, leer, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
                        break;
                    case Menge:
                        zelleTippen(*g, leer, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
                        break;
                    case NurText:
                        zelleTippen(*g, leer, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Nur ein Text"));
                        break;
                    case Textzeile:
                        g->fokusSetzen(leer);
                        EXPECT_TRUE(g->eingeben(leer, QStringLiteral("POSTYPE"), int(ptFreierText)));
                        zelleTippen(*g, leer, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Lieferung frei Haus"));
                        break;
                    case PfeilRunter:
                        g->fokusSetzen(leer);
                        g->gridControl()->body()->setFocus();
                        QTest::keyClick(g->gridControl()->body(), Qt::Key_Down);
                        QTest::keyClick(g->gridControl()->body(), Qt::Key_Down);
                        break;
                    case Einfuegen:
                        g->fokusSetzen(0);
                        if (QAction *einfuegen = w->findChild<QAction *>(QStringLiteral("ActionPositionEinfuegen")))
                            einfuegen->trigger();
                        else
                            ADD_FAILURE() << "no action to insert a row";
                        break;
                    }
                    QCoreApplication::processEvents();
                    getippt = true;
                    QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
                });
            } catch (const std::exception &) {
                geworfen = true;
            }
            EXPECT_FALSE(geworfen);
            ASSERT_TRUE(getippt);
            EXPECT_EQ(gezeigt, vorher.size() + 1) << "the stored rows and the empty one to type into";
            EXPECT_EQ(beimOeffnen.join(u'\n').toStdString(), vorher.join(u'\n').toStdString()) << "the opening stores no row";
            db::FbTransaction danach(&firma->dm->IB_ConnectionMain);
            danach.start();
            const QStringList gespeichert = zeilen(&danach);
            if (fall.neueZeile) {
                ASSERT_EQ(gespeichert.size(), vorher.size() + 1);
                EXPECT_EQ(gespeichert.mid(0, vorher.size()).join(u'\n').toStdString(), vorher.join(u'\n').toStdString()) << "the stored rows stay as they were";
                const QString neu = gespeichert.last().section(QLatin1Char('|'), 1, 5);
                const QString platz = QString::number(vorher.size() + 1);
                if (fall.tippen == Produkt) {
                    const int produkt = festerWert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30001'")).toInt();
                    EXPECT_EQ(neu.toStdString(), QStringLiteral("%1|%2|%3|%4|1000").arg(platz, platz).arg(int(ptNormal)).arg(produkt).toStdString());
                } else {
                    EXPECT_EQ(neu.toStdString(), QStringLiteral("%1|-|%2|0|0").arg(platz).arg(int(ptFreierText)).toStdString());
                }
                // Back to the rows before for the next case.
                firma->dm->IB_ConnectionMain.executeImmediate(
                    QStringLiteral("delete from %1 where ID = %2").arg(t.VorgangsPositionsTabelle, gespeichert.last().section(QLatin1Char('|'), 0, 0)), &danach);
            } else {
                EXPECT_EQ(gespeichert.join(u'\n').toStdString(), vorher.join(u'\n').toStdString()) << "nothing of the empty row is stored, no stored row changed";
            }
            danach.commit();
            firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
        }
    }
}

// The save numbers and deletes the rows as a look at every row would, whatever the rows brought
// along when opened (places and numbers out of order, a row stored without an amount) and
// whatever is typed since (an amount of 0, a number on the first row, a row deleted).
TEST_F(GetipptGespeichert, TheSaveNumbersAndDeletesWhatTheStoredRowsAndTheTypingLeave)
{
    enum Schritt { Unordnung, LeerGespeichert, MengeNull, ErsteNummer, Geloescht };
    struct Fall
    {
        Schritt schritt;
        const char *name;
    };
    // The last three take a row away each.
    const Fall faelle[] = {{Unordnung, "places and numbers stored out of order"},
                           {ErsteNummer, "a number typed on the first row"},
                           {LeerGespeichert, "a row stored without an amount"},
                           {MengeNull, "an amount of 0 typed into a stored row"},
                           {Geloescht, "a row deleted"}};
    for (const Art &a : arten()) {
        // A sales and a purchase kind.
        if (a.art != 0 && a.art != 7)
            continue;
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        // Rows enough for every case to take one away: typed in and stored before the cases.
        bool geworfen = false;
        ASSERT_TRUE(speichern(a, id, QStringLiteral("2"), geworfen, [](ferolt::documenteditors::DocumentEditorWindow &w) {
            ferolt::editors::PositionsGrid &g = *w.findChild<ferolt::editors::PositionsGrid *>();
            for (int i = 0; i < 4; ++i)
                zelleTippen(g, g.view()->rowCount() - 1, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        }));
        ASSERT_FALSE(geworfen);
        const QString tabelle = t.VorgangsPositionsTabelle;
        const QString zumBeleg = QStringLiteral("%1 = %2").arg(t.VorgangsIDFeldname).arg(id);
        const auto zeilen = [&] {
            db::FbTransaction lesen(&firma->dm->IB_ConnectionMain);
            lesen.start();
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &lesen);
            q.sql() << QStringLiteral("select ID || '|' || POSID || '|' || coalesce(POSNO, '-') from %1 where %2 order by POSID, ID").arg(tabelle, zumBeleg);
            QStringList z;
            for (q.open(); !q.eof(); q.next())
                z << q.fieldByIndex(0).asString();
            q.close();
            lesen.commit();
            return z;
        };
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(testing::Message() << "kind " << a.art << ", " << fall.name);
            // Product rows with an amount, numbered by a save: where every case starts (rows
            // without a product are empty now, and that save deletes them).
            ddl(QStringLiteral("update %1 set POSTYPE = 0, POSNO_USER_EDITED = 0, AMOUNT = 1, INPUTAMOUNT = 1 where %2").arg(tabelle, zumBeleg));
            ASSERT_EQ(bearbeitbaresDokument(a), id);
            ASSERT_TRUE(speichern(a, id, QStringLiteral("2"), geworfen));
            ASSERT_FALSE(geworfen);
            QStringList ids;
            for (const QString &z : zeilen())
                ids << z.section(QLatin1Char('|'), 0, 0);
            ASSERT_GE(ids.size(), 2);
            QString menge = QStringLiteral("3");
            int erste = 1;
            std::function<void(ferolt::documenteditors::DocumentEditorWindow &)> beimOeffnen;
            switch (fall.schritt) {
            case Unordnung:
                ddl(QStringLiteral("update %1 set POSID = 1000 - POSID, POSNO = 'x' where %2").arg(tabelle, zumBeleg));
                std::reverse(ids.begin(), ids.end());
                break;
            case LeerGespeichert:
                // Not the last row: the window deletes empty rows at the end itself.
                ddl(QStringLiteral("update %1 set AMOUNT = 0, INPUTAMOUNT = 0 where ID = %2").arg(tabelle, ids.at(1)));
                ids.removeAt(1);
                break;
            case MengeNull:
                menge = QStringLiteral("0");
                ids.removeFirst();
                break;
            case ErsteNummer:
                beimOeffnen = [](ferolt::documenteditors::DocumentEditorWindow &w) {
                    zelleTippen(*w.findChild<ferolt::editors::PositionsGrid *>(), 0, "POSNO", QStringLiteral("5"), Qt::Key_Return);
                };
                erste = 5;
                break;
            case Geloescht:
                beimOeffnen = [&](ferolt::documenteditors::DocumentEditorWindow &w) {
                    w.findChild<ferolt::editors::PositionsGrid *>()->fokusSetzen(1);
                    QAction *loeschen = w.findChild<QAction *>(QStringLiteral("ActionAuswahlLoeschen"));
                    ASSERT_NE(loeschen, nullptr);
                    firma->dialoge.clear();
                    firma->dialoge.queue(ferolt::ui::ButtonYes);
                    loeschen->trigger();
                    QCoreApplication::processEvents();
                };
                ids.removeAt(1);
                break;
            }
            ASSERT_EQ(bearbeitbaresDokument(a), id);
            ASSERT_TRUE(speichern(a, id, menge, geworfen, beimOeffnen));
            ASSERT_FALSE(geworfen);
            QStringList erwartet;
            for (int i = 0; i < ids.size(); ++i)
                erwartet << QStringLiteral("%1|%2|%3").arg(ids[i]).arg(i + 1).arg(erste + i);
            EXPECT_EQ(zeilen(), erwartet);
        }
    }
}

TEST_F(GetipptGespeichert, TheSaveCommitsTheRowTheLockReleaseAndTheHistoryOnceAndAFailedCommitNone)
{
    for (const Art &a : arten()) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        const auto menge = [&] { return ersteMenge(a, id); };
        const auto sperren = [&] {
            return festerWert(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = '%1' and RECORDID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt();
        };
        const auto gespeichert = [&] {
            return festerWert(QStringLiteral("select count(*) from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = %1 and INSTANCEID = %2 and ENTRY_TYPE = %3")
                                  .arg(a.art)
                                  .arg(id)
                                  .arg(int(etvhSpeicherung)))
                .toInt();
        };
        const int eintraege = gespeichert();
        const bool mitHistorie = a.art == 3 || a.art == 4;
        // The credit note's opening entry goes with its window's transaction, committed by the save.
        const bool eintragBeimOeffnen = a.art == 3, eintragMitDerSpeicherung = a.art == 4;
        const auto geoeffnet = [&] {
            return festerWert(QStringLiteral("select count(*) from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = %1 and INSTANCEID = %2 and ENTRY_TYPE = %3 "
                                             "and INSTANCENO = (select %4 from %5 where ID = %2)")
                                  .arg(a.art)
                                  .arg(id)
                                  .arg(int(etvhBearbeitung))
                                  .arg(t.VorgangsNummerFeldname, t.VorgangsKopfTabelle))
                .toInt();
        };
        const int eroeffnungen = geoeffnet();

        // Another workstation meets the lock while the window is open.
        db::FbConnection andere;
        andere.attach(firma->dm->IB_ConnectionMain.params());
        TBenutzerDatensatzSperrung anderswo(&andere);
        schreibendeEndenZaehlen();
        const qint64 vorher = schreibendeEnden();
        qint64 beimOeffnen = -1;
        int anderswoBeimOeffnen = -1, eroeffnetBeimOeffnen = -1, anderswoNachDemCommit = -1;
        double mengeNachDemCommit = 0;
        bool geworfen = false;
        ASSERT_TRUE(speichern(a, id, QStringLiteral("7,5"), geworfen, [&](ferolt::documenteditors::DocumentEditorWindow &w) {
            beimOeffnen = schreibendeEnden() - vorher;
            eroeffnetBeimOeffnen = geoeffnet();
            anderswoBeimOeffnen = anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false);
            // Right after the document's commit, before the window lets go of it.
            db::FbTransaction *dokument = w.modulVonTab(0)->ZuVerwendendeTransaktion;
            QObject::connect(dokument, &db::FbTransaction::committed, dokument, [&] {
                if (anderswoNachDemCommit < 0) {
                    mengeNachDemCommit = menge();
                    anderswoNachDemCommit = anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false);
                }
            });
        }));
        const qint64 beimSpeichern = schreibendeEnden() - vorher - beimOeffnen;
        EXPECT_FALSE(firma->dm->BenutzerDatensatzSperrung().HaeltSperre(id, t.VorgangsKopfTabelle)) << "the release has ended when the editor returns";
        EXPECT_TRUE(firma->dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
        schreibendeEndenNichtMehrZaehlen();
        EXPECT_FALSE(geworfen);
        EXPECT_EQ(beimOeffnen, 1) << "the opening commits its lock row, the invoice's entry with it, and nothing else";
        EXPECT_EQ(eroeffnetBeimOeffnen, eroeffnungen + (eintragBeimOeffnen ? 1 : 0)) << "the opening's entry, with the stored number, is committed at the opening";
        EXPECT_EQ(anderswoBeimOeffnen, 1) << "another workstation cannot take the open document";
        EXPECT_DOUBLE_EQ(mengeNachDemCommit, 7.5);
        EXPECT_EQ(anderswoNachDemCommit, 1) << "nor once the document is committed, until the lock is released";
        EXPECT_EQ(beimSpeichern, 2) << "the save commits the document and the lock's release";
        EXPECT_EQ(geoeffnet(), eroeffnungen + (eintragBeimOeffnen || eintragMitDerSpeicherung ? 1 : 0)) << "one entry for the one opening";
        EXPECT_EQ(anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false), 0) << "it can once the save is done";
        anderswo.LoescheSperrDatensatz(id, t.VorgangsKopfTabelle);
        EXPECT_DOUBLE_EQ(menge(), 7.5) << "the typed amount is committed";
        EXPECT_EQ(sperren(), 0) << "the lock row is gone";
        EXPECT_EQ(gespeichert(), eintraege + (mitHistorie ? 1 : 0)) << "the save's history entry is committed with it";
        EXPECT_EQ(firma->dm->DatenSatzInBearbeitung(nullptr, t.VorgangsKopfTabelle, id, false, false), 0) << "and the document is free";
        firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);

        // A commit the database refuses: nothing of the save is stored, the lock goes all the same.
        ddl(QStringLiteral("create exception E_NICHT_COMMITTEN 'nicht committen'"));
        ddl(QStringLiteral("create trigger T_NICHT_COMMITTEN on transaction commit as begin if (exists (select 1 from %1 where AMOUNT = 777)) then "
                           "exception E_NICHT_COMMITTEN; end")
                .arg(t.VorgangsPositionsTabelle));
        const bool getippt = speichern(a, id, QStringLiteral("777"), geworfen);
        ddl(QStringLiteral("drop trigger T_NICHT_COMMITTEN"));
        ddl(QStringLiteral("drop exception E_NICHT_COMMITTEN"));
        ASSERT_TRUE(getippt);
        EXPECT_TRUE(geworfen) << "the refused commit is not swallowed";
        EXPECT_DOUBLE_EQ(menge(), 7.5);
        EXPECT_EQ(sperren(), 0) << "the lock row is gone after the failed commit too";
        EXPECT_EQ(gespeichert(), eintraege + (mitHistorie ? 1 : 0)) << "no entry of a save that was not stored";
        EXPECT_EQ(firma->dm->DatenSatzInBearbeitung(nullptr, t.VorgangsKopfTabelle, id, false, false), 0);
        firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
    }
}

// Saves in a row, each window ended with "Speichern" and the kind's kept frame reopened at once:
// every reopen shows what the save before it stored, and the rows the closed window read are all
// let go (a text value taken from them while it was open is held by nothing else afterwards).
TEST_F(GetipptGespeichert, SavesInARowShowTheStoredRowsAtOnceAndLetGoOfTheRowsRead)
{
    const QLocale deutsch(QLocale::German);
    for (const Art &a : arten()) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        const auto menge = [&] { return ersteMenge(a, id); };
        double gespeichert = menge();
        // The kept frame shows the document's number: that text stays held by it.
        const QString nummer = festerWert(QStringLiteral("select %1 from %2 where ID = %3").arg(t.VorgangsNummerFeldname, t.VorgangsKopfTabelle).arg(id)).toString();
        for (int runde = 1; runde <= 6; ++runde) {
            SCOPED_TRACE(runde);
            QStringList texte;
            double angezeigt = -1;
            int zeilen = -1;
            bool geworfen = false;
            const QString neu = deutsch.toString(runde + 0.25);
            ASSERT_TRUE(speichern(a, id, neu, geworfen, [&](ferolt::documenteditors::DocumentEditorWindow &w) {
                ferolt::editors::PositionsGrid *g = w.findChild<ferolt::editors::PositionsGrid *>();
                angezeigt = deutsch.toDouble(g->view()->displayText(0, g->view()->columnByName(QStringLiteral("AMOUNT"))));
                db::DataSet *p = w.modulVonTab(0)->PositionsDaten();
                zeilen = int(p->recordCount());
                // Copies of the texts the rows hold (not the fixed ones of a default): shared with them.
                for (p->first(); !p->eof(); p->next())
                    for (const QVariant &v : p->rowValues())
                        if (v.typeId() == QMetaType::QString && v.toString().data_ptr().d_ptr() && v.toString() != nummer)
                            texte << v.toString();
                p->first();
            }));
            EXPECT_FALSE(geworfen);
            EXPECT_DOUBLE_EQ(angezeigt, gespeichert) << "the reopened window shows the amount stored before";
            EXPECT_GT(zeilen, 1);
            ASSERT_FALSE(texte.isEmpty());
            gespeichert = menge();
            EXPECT_DOUBLE_EQ(gespeichert, runde + 0.25) << "the typed amount is stored";
            // Freed beside the editor's return: given the time a worker needs.
            const auto geteilt = [&] { return std::count_if(texte.begin(), texte.end(), [](const QString &s) { return !s.isDetached(); }); };
            for (int i = 0; i < 400 && geteilt() > 0; ++i)
                QThread::msleep(5);
            EXPECT_EQ(geteilt(), 0) << "every text read is let go once the window is gone";
        }
    }
}

// The lock's release at the window's close, when its holder cannot commit (the database refuses
// it): the editor returns as after any save, and by then the lock is let go and its row deleted
// on its own, as a release does without the window.
TEST_F(GetipptGespeichert, ALockReleaseWhoseHolderCannotCommitEndsBeforeTheEditorReturns)
{
    ddl(QStringLiteral("create exception E_HALTER 'Halter'"));
    // Only the holder: a snapshot transaction that deleted a lock row.
    ddl(QStringLiteral("create trigger T_HALTER on transaction commit as begin if (rdb$get_context('SYSTEM', 'ISOLATION_LEVEL') = "
                       "'SNAPSHOT' and exists (select 1 from MON$TABLE_STATS s join MON$RECORD_STATS r on r.MON$STAT_ID = "
                       "s.MON$RECORD_STAT_ID join MON$TRANSACTIONS t on t.MON$STAT_ID = s.MON$STAT_ID where t.MON$TRANSACTION_ID = "
                       "current_transaction and s.MON$TABLE_NAME = 'SYS_USER_LOCKINGS' and r.MON$RECORD_DELETES > 0)) then "
                       "exception E_HALTER; end"));
    for (const Art &a : arten()) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        db::FbConnection andere;
        andere.attach(firma->dm->IB_ConnectionMain.params());
        TBenutzerDatensatzSperrung anderswo(&andere);
        bool geworfen = false;
        int anderswoOffen = -1;
        ASSERT_TRUE(speichern(a, id, QStringLiteral("4"), geworfen, [&](ferolt::documenteditors::DocumentEditorWindow &) {
            anderswoOffen = anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false);
        }));
        EXPECT_FALSE(geworfen);
        EXPECT_EQ(anderswoOffen, 1) << "held while the window is open";
        EXPECT_FALSE(firma->dm->BenutzerDatensatzSperrung().HaeltSperre(id, t.VorgangsKopfTabelle));
        EXPECT_TRUE(firma->dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
        EXPECT_EQ(festerWert(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = '%1' and RECORDID = %2")
                                 .arg(t.VorgangsKopfTabelle)
                                 .arg(id))
                      .toInt(),
                  0)
            << "the lock row is deleted on its own";
        EXPECT_EQ(anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false), 0) << "another workstation takes it";
        anderswo.LoescheSperrDatensatz(id, t.VorgangsKopfTabelle);
        EXPECT_DOUBLE_EQ(festerWert(QStringLiteral("select AMOUNT from %1 where ID = (select first 1 ID from %1 where %2 = %3 order by POSID)")
                                        .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                                        .arg(id))
                             .toDouble(),
                         4.0)
            << "the document is stored";
    }
    ddl(QStringLiteral("drop trigger T_HALTER"));
    ddl(QStringLiteral("drop exception E_HALTER"));
}

// The user fields, remarks and texts pages are made when their tab is first clicked, with what
// the opening found: the document's values and language, its read-only state. A document saved
// without them stores what it stored with them.
class SpaeteKopfseiten : public GetipptGespeichert
{
protected:
    using Schritte = std::function<void(ferolt::documenteditors::DocumentEditorWindow &, DocumentEditingFrameBase &)>;
    // Opens the document through its entry and runs the steps in its window (cancelled after,
    // when still open).
    void imFenster(const Art &a, int id, const Schritte &schritte)
    {
        imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
            auto *f = w->findChild<DocumentEditingFrameBase *>();
            ASSERT_TRUE(f);
            schritte(*w, *f);
        });
    }
    static void tippenUndSpeichern(ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f, const QString &menge)
    {
        ferolt::editors::PositionsGrid *g = grid(&f);
        ASSERT_TRUE(g);
        zelleTippen(*g, 0, "AMOUNT", menge, Qt::Key_Return);
        QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
    }
    // The stored head row, column by column (the save's time stamps aside).
    QStringList kopfZeile(const ferolt::documents::DocumentKindTraits &t, int id)
    {
        db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
        tr.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
        q.sql() << QStringLiteral("select * from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id);
        q.open();
        QStringList zeile;
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i) {
            const QString name = q.fieldByIndex(i).name();
            if (!fluechtig(name))
                zeile << name + QLatin1Char('=') + q.fieldByIndex(i).value().toString();
        }
        q.close();
        tr.commit();
        return zeile;
    }
    // When the save ran.
    static bool fluechtig(const QString &spalte) { return spalte == QLatin1String("EDITDATE"); }
    void kopfSetzen(const ferolt::documents::DocumentKindTraits &t, int id)
    {
        db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
        tr.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
        q.sql() << QStringLiteral("update %1 set INDIVIDUAL01 = 'Projekt X', NOTES = 'Bitte anrufen', LEADIN_TEXT_L01 = :EINS, "
                                  "LEADIN_TEXT_L02 = :ZWEI where ID = %2")
                       .arg(t.VorgangsKopfTabelle)
                       .arg(id);
        q.param(QStringLiteral("EINS")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Einleitung eins")));
        q.param(QStringLiteral("ZWEI")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Einleitung zwei")));
        q.execute();
        // The partner writes in English: the texts page shows language slot 2.
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update BAS_CONTACTS set TEMPLATE_LANGUAGE = 2 where ID = (select CONTACTID from %1 where ID = %2)")
                .arg(t.VorgangsKopfTabelle)
                .arg(id),
            &tr);
        tr.commit();
    }
    // The kind's first two user fields named and in use.
    void felderBenennen(const ferolt::documents::DocumentKindTraits &t)
    {
        auto *felder = const_cast<ferolt::configuration::TListeIndividuelleFelder *>(Global()->glKonfiguration->IndividuelleFelder()->Liste(t.DatenArt));
        ASSERT_TRUE(felder);
        m_felder.emplace_back(felder, *felder);
        *felder = {{QStringLiteral("Projekt"), true}, {QStringLiteral("Bauabschnitt"), true}};
    }
    void TearDown() override
    {
        for (auto &[liste, vorher] : m_felder)
            *liste = vorher;
        GetipptGespeichert::TearDown();
    }
    std::vector<std::pair<ferolt::configuration::TListeIndividuelleFelder *, ferolt::configuration::TListeIndividuelleFelder>> m_felder;
    int dokument(const ferolt::documents::DocumentKindTraits &t)
    {
        return festerWert(QStringLiteral("select first 1 p.%1 from %2 p join %3 k on k.ID = p.%1 where k.CONTACTID > 0 order by p.%1")
                              .arg(t.VorgangsIDFeldname, t.VorgangsPositionsTabelle, t.VorgangsKopfTabelle))
            .toInt();
    }
};

TEST_F(SpaeteKopfseiten, APageClickedLaterShowsTheValuesLanguageAndStateTheOpeningFound)
{
    enum Zustand { Bearbeitbar, Schreibgeschuetzt, Ausgegeben };
    for (const Art &a : arten()) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = dokument(t);
        ASSERT_GT(id, 0);
        kopfSetzen(t, id);
        felderBenennen(t);
        for (const Zustand z : {Bearbeitbar, Schreibgeschuetzt, Ausgegeben}) {
            if (z == Ausgegeben && a.freigeben.isEmpty())
                continue;
            SCOPED_TRACE(QStringLiteral("kind %1, state %2").arg(a.art).arg(int(z)).toStdString());
            if (!a.freigeben.isEmpty())
                ddl(QStringLiteral("update %1 set %2 where ID = %3").arg(t.VorgangsKopfTabelle, a.freigeben).arg(id));
            if (z == Ausgegeben)
                ddl(QStringLiteral("update %1 set LOCKED = -1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id));
            db::FbConnection zweite;
            std::unique_ptr<TBenutzerDatensatzSperrung> sperre;
            if (z == Schreibgeschuetzt) {
                zweite.attach(firma->dm->IB_ConnectionMain.params());
                sperre = std::make_unique<TBenutzerDatensatzSperrung>(&zweite);
                ASSERT_EQ(sperre->IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false), 0);
                firma->dialoge.queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
            }
            const bool bearbeitbar = z == Bearbeitbar;
            imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &, DocumentEditingFrameBase &f) {
                EXPECT_EQ(f.Modul().SchreibschutzAktiv, z == Schreibgeschuetzt);
                // The texts page, clicked as a person does: the slot of the partner's language.
                kopfSeiteZeigen(f, QStringLiteral("Textbausteine"));
                ASSERT_TRUE(f.Texte) << "made when its tab is clicked";
                EXPECT_EQ(f.AdvOfficePager1->currentWidget(), f.Texte);
                EXPECT_EQ(f.Texte->cxImageComboBoxTextbausteineSprache->value().toInt(), 2);
                EXPECT_EQ(f.Texte->Editoren[0]->toPlainText(), QStringLiteral("Einleitung zwei"));
                EXPECT_EQ(f.Texte->Editoren[0]->isReadOnly(), !bearbeitbar);
                EXPECT_EQ(f.Texte->RzURLLabelSchlusstextAuswahl->isVisibleTo(f.Texte), bearbeitbar);
                // The other two: shown with the document's values, enabled while it is edited; a
                // document opened read-only takes no click on their tabs.
                for (const QString &seite : {QStringLiteral("Individ. Felder"), QStringLiteral("Anmerkungen")}) {
                    SCOPED_TRACE(seite.toStdString());
                    EXPECT_EQ(f.AdvOfficePager1->isTabEnabled(kopfSeitenTab(f, seite)), z != Schreibgeschuetzt);
                    kopfSeiteZeigen(f, seite);
                    QWidget *gezeigt = f.AdvOfficePager1->currentWidget();
                    if (z == Schreibgeschuetzt) {
                        EXPECT_EQ(gezeigt, f.Texte);
                        continue;
                    }
                    ASSERT_TRUE(gezeigt && (gezeigt == f.IndividuelleFelder || gezeigt == f.Anmerkungen)) << "made when its tab is clicked";
                    EXPECT_EQ(gezeigt->isEnabled(), bearbeitbar);
                    if (gezeigt == f.IndividuelleFelder) {
                        EXPECT_EQ(static_cast<QLineEdit *>(f.IndividuelleFelder->Edits[0])->text(), QStringLiteral("Projekt X"));
                        EXPECT_EQ(f.IndividuelleFelder->Labels[0]->text(), QStringLiteral("Projekt:"));
                        EXPECT_EQ(f.IndividuelleFelder->Edits[0]->isEnabled(), bearbeitbar);
                    } else {
                        EXPECT_EQ(f.Anmerkungen->cxDBMemoAnmerkungen->toPlainText(), QStringLiteral("Bitte anrufen"));
                    }
                }
            });
            if (sperre)
                sperre->LoescheSperrDatensatz(id, t.VorgangsKopfTabelle);
            firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
        }
        if (!a.freigeben.isEmpty())
            ddl(QStringLiteral("update %1 set %2 where ID = %3").arg(t.VorgangsKopfTabelle, a.freigeben).arg(id));
    }
}

TEST_F(SpaeteKopfseiten, ASaveWithoutThePagesStoresWhatOneAfterShowingThemStoresAndWhatIsTypedIntoThemIsStored)
{
    const QStringList seiten{QStringLiteral("Individ. Felder"), QStringLiteral("Textbausteine"), QStringLiteral("Anmerkungen")};
    for (const Art &a : arten()) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = dokument(t);
        ASSERT_GT(id, 0);
        if (!a.freigeben.isEmpty())
            ddl(QStringLiteral("update %1 set %2 where ID = %3").arg(t.VorgangsKopfTabelle, a.freigeben).arg(id));
        kopfSetzen(t, id);
        felderBenennen(t);
        const QString ersteZeile = QStringLiteral("(select first 1 ID from %1 where %2 = %3 order by POSID)").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id);
        const QString vorher = QLocale(QLocale::German).toString(
            festerWert(QStringLiteral("select AMOUNT from %1 where ID = %2").arg(t.VorgangsPositionsTabelle, ersteZeile)).toDouble());

        // Saved after every page was shown, then the amount typed back, then saved without the pages.
        imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f) {
            for (const QString &s : seiten)
                kopfSeiteZeigen(f, s);
            EXPECT_TRUE(f.IndividuelleFelder && f.Texte && f.Anmerkungen);
            tippenUndSpeichern(w, f, QStringLiteral("7,5"));
        });
        const auto menge = [&] { return festerWert(QStringLiteral("select AMOUNT from %1 where ID = %2").arg(t.VorgangsPositionsTabelle, ersteZeile)).toDouble(); };
        const QStringList mitSeiten = kopfZeile(t, id);
        EXPECT_DOUBLE_EQ(menge(), 7.5) << "saved";
        imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f) { tippenUndSpeichern(w, f, vorher); });
        EXPECT_NE(menge(), 7.5) << "saved back";
        imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f) {
            tippenUndSpeichern(w, f, QStringLiteral("7,5"));
        });
        const QStringList ohneSeiten = kopfZeile(t, id);
        ASSERT_FALSE(mitSeiten.isEmpty());
        for (int i = 0; i < std::max(mitSeiten.size(), ohneSeiten.size()); ++i)
            EXPECT_EQ(ohneSeiten.value(i).toStdString(), mitSeiten.value(i).toStdString());

        // Typed into each page made late: stored (the texts into the language slot shown).
        imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f) {
            kopfSeiteZeigen(f, seiten[0]);
            ASSERT_TRUE(f.IndividuelleFelder);
            auto *feld = static_cast<QLineEdit *>(f.IndividuelleFelder->Edits[1]);
            QTest::mouseClick(feld, Qt::LeftButton);
            QTest::keyClicks(feld, QStringLiteral("Bauabschnitt 2"));
            QTest::keyClick(feld, Qt::Key_Tab);
            kopfSeiteZeigen(f, seiten[2]);
            ASSERT_TRUE(f.Anmerkungen);
            QPlainTextEdit *notiz = f.Anmerkungen->cxDBMemoAnmerkungen;
            QTest::mouseClick(notiz->viewport(), Qt::LeftButton);
            QTest::keyClick(notiz, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(notiz, QStringLiteral(" vor Lieferung"));
            kopfSeiteZeigen(f, seiten[1]);
            ASSERT_TRUE(f.Texte);
            QTextEdit *einleitung = f.Texte->Editoren[0];
            QTest::mouseClick(einleitung->viewport(), Qt::LeftButton);
            QTest::keyClick(einleitung, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(einleitung, QStringLiteral(", bitte"));
            QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
        });
        const auto spalte = [&](const char *name) {
            return festerWert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(name), t.VorgangsKopfTabelle).arg(id));
        };
        EXPECT_EQ(spalte("INDIVIDUAL01").toString(), QStringLiteral("Projekt X"));
        EXPECT_EQ(spalte("INDIVIDUAL02").toString(), QStringLiteral("Bauabschnitt 2"));
        EXPECT_EQ(spalte("NOTES").toString(), QStringLiteral("Bitte anrufen vor Lieferung"));
        EXPECT_EQ(ferolt::richtext::toPlainText(spalte("LEADIN_TEXT_L02").toByteArray()).trimmed(), QStringLiteral("Einleitung zwei, bitte"));
        EXPECT_EQ(ferolt::richtext::toPlainText(spalte("LEADIN_TEXT_L01").toByteArray()).trimmed(), QStringLiteral("Einleitung eins"));
        firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
    }
}

} // namespace

namespace {

// A kind's editing frame kept after its document closed and bound to the kind's next one shows
// and stores that document exactly as a frame made for it does, whatever the last one left.
class WiederverwendeterFrame : public GetipptGespeichert
{
protected:
    void SetUp() override
    {
        GetipptGespeichert::SetUp();
        // The invoice's payments page names the invoice it was made for.
        gesichert = ferolt::documents::paymentEditorHooks();
        auto &h = ferolt::documents::paymentEditorHooks();
        h.ZahlungenZuVorgangFrameErzeugen = [](db::FbTransaction *, QWidget *seite, std::int32_t id, TVorgangsArt, bool,
                                               std::function<void(std::uint8_t)>) -> QWidget * {
            auto *w = new QLabel(QStringLiteral("Zahlungen zu %1").arg(id), seite);
            seite->layout()->addWidget(w);
            return w;
        };
        h.ZahlungenZuVorgangFrameAktualisieren = [](QWidget *) {};
        h.ZahlungenZuVorgangFrameFreigeben = [](QWidget *w, bool) { delete w; };
    }
    void TearDown() override
    {
        aufbewahrteEditingFramesVerwerfen();
        ferolt::documents::paymentEditorHooks() = gesichert;
        GetipptGespeichert::TearDown();
    }
    ferolt::documents::PaymentEditorHooks gesichert;
    // A committed copy of the document with its positions (a number of its own).
    int kopie(const ferolt::documents::DocumentKindTraits &t, int quelle, const QString &nummer)
    {
        const auto spaltenOhne = [&](const QString &tabelle, const QStringList &ohne) {
            QStringList s;
            db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
            tr.start();
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
            q.sql() << QStringLiteral("select trim(r.RDB$FIELD_NAME) from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                                      "r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = '%1' and f.RDB$COMPUTED_BLR is null")
                           .arg(tabelle);
            for (q.open(); !q.eof(); q.next())
                if (!ohne.contains(q.fieldByIndex(0).asString()))
                    s << q.fieldByIndex(0).asString();
            return s;
        };
        const int id = festerWert(QStringLiteral("select max(ID) + 1 from %1").arg(t.VorgangsKopfTabelle)).toInt();
        const QString k = spaltenOhne(t.VorgangsKopfTabelle, {QStringLiteral("ID"), t.VorgangsNummerFeldname}).join(u',');
        ddl(QStringLiteral("insert into %1 (ID, %2, %3) select %4, '%5', %3 from %1 where ID = %6")
                .arg(t.VorgangsKopfTabelle, t.VorgangsNummerFeldname, k)
                .arg(id)
                .arg(nummer)
                .arg(quelle));
        const QStringList p = spaltenOhne(t.VorgangsPositionsTabelle, {QStringLiteral("ID"), t.VorgangsIDFeldname});
        const QString pl = p.join(u',');
        QString werte = pl;
        if (p.contains(t.VorgangsNummerFeldname))
            werte = QStringList(p).replaceInStrings(QRegularExpression(QStringLiteral("^%1$").arg(t.VorgangsNummerFeldname)),
                                                    QStringLiteral("'%1'").arg(nummer))
                        .join(u',');
        ddl(QStringLiteral("insert into %1 (ID, %2, %3) select gen_id(%4, 1), %5, %6 from %1 where %2 = %7 order by POSID")
                .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname, pl, t.PositionsGenerator)
                .arg(id)
                .arg(werte)
                .arg(quelle));
        return id;
    }
    // What a document stores, its own keys, number and the save's stamps aside; the positions in order.
    QStringList gespeichert(const ferolt::documents::DocumentKindTraits &t, int id, const QString &nummer)
    {
        const QStringList aussen{QStringLiteral("ID"), t.VorgangsIDFeldname, QStringLiteral("CHANGEDATE"), QStringLiteral("CHANGEUSERID"),
                                 QStringLiteral("CREATEDATE"), QStringLiteral("CREATEUSERID"), QStringLiteral("LAST_CHANGE"), QStringLiteral("CHANGED_AT"),
                                 QStringLiteral("INSTANCECHAIN_ID")}; // keys each save draws
        QStringList zeilen;
        db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
        tr.start();
        for (const auto &[sql, kopf] : {std::pair{QStringLiteral("select * from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id), true},
                                        std::pair{QStringLiteral("select * from %1 where %2 = %3 order by POSID").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id), false}}) {
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
            q.sql() << sql;
            for (q.open(); !q.eof(); q.next()) {
                QStringList z;
                for (int i = 0; i < q.fieldCount(); ++i) {
                    const QString name = q.fieldByIndex(i).name();
                    if (aussen.contains(name) || name.contains(QLatin1String("DATE")) || name.contains(QLatin1String("TIME")))
                        continue;
                    z << name + QLatin1Char('=') + q.fieldByIndex(i).asString().replace(nummer, QStringLiteral("<nr>"));
                }
                zeilen << (kopf ? QStringLiteral("head ") : QStringLiteral("row ")) + z.join(u'|');
            }
        }
        return zeilen;
    }
    // Every widget a person sees on the document's tab, each head page shown in turn as a click
    // on its tab shows it: texts, checks, enabled and read-only states, pages and current page,
    // scroll positions, the grid's rows, columns and focused row, and the focus.
    static QStringList ansicht(ferolt::documenteditors::DocumentEditorWindow *w, const QString &nummer, int id)
    {
        QStringList s;
        auto *f = w->findChild<DocumentEditingFrameBase *>();
        if (!f)
            return {QStringLiteral("no frame")};
        const auto pfad = [w](const QObject *o) {
            QStringList p;
            for (; o && o != w; o = o->parent())
                p.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
            // The frame's name carries the registry's running number.
            return p.join(u'/').replace(QRegularExpression(QStringLiteral("Frame\\d+/")), QStringLiteral("Frame/"));
        };
        const auto sammeln = [&](const QString &seite) {
            QStringList z;
            for (QWidget *x : f->findChildren<QWidget *>()) {
                if (!x->isVisibleTo(w))
                    continue;
                QString v = QStringLiteral("%1 en=%2").arg(pfad(x)).arg(x->isEnabled());
                if (auto *e = qobject_cast<QLineEdit *>(x))
                    v += QStringLiteral(" text=%1 ro=%2").arg(e->text()).arg(e->isReadOnly());
                else if (auto *l = qobject_cast<QLabel *>(x))
                    v += QStringLiteral(" text=%1").arg(l->text());
                else if (auto *b = qobject_cast<QAbstractButton *>(x))
                    v += QStringLiteral(" text=%1 checked=%2").arg(b->text()).arg(b->isChecked());
                else if (auto *c = qobject_cast<QComboBox *>(x))
                    v += QStringLiteral(" text=%1 items=%2").arg(c->currentText()).arg(c->count());
                else if (auto *t = qobject_cast<QTextEdit *>(x))
                    v += QStringLiteral(" text=%1 ro=%2").arg(t->toPlainText()).arg(t->isReadOnly());
                else if (auto *t = qobject_cast<QPlainTextEdit *>(x))
                    v += QStringLiteral(" text=%1 ro=%2").arg(t->toPlainText()).arg(t->isReadOnly());
                else if (auto *sp = qobject_cast<QAbstractSpinBox *>(x))
                    v += QStringLiteral(" text=%1 ro=%2").arg(sp->text()).arg(sp->isReadOnly());
                else if (auto *tw = qobject_cast<QTabWidget *>(x)) {
                    v += QStringLiteral(" current=%1").arg(tw->currentIndex());
                    for (int i = 0; i < tw->count(); ++i)
                        v += QStringLiteral(" [%1 %2]").arg(tw->tabText(i)).arg(tw->isTabEnabled(i));
                }
                if (auto *a = qobject_cast<QAbstractScrollArea *>(x))
                    v += QStringLiteral(" scroll=%1,%2").arg(a->horizontalScrollBar()->value()).arg(a->verticalScrollBar()->value());
                z << seite + QLatin1Char(' ')
                         + v.replace(nummer, QStringLiteral("<nr>")).replace(QStringLiteral("Zahlungen zu %1").arg(id), QStringLiteral("Zahlungen zu <id>"));
            }
            // The grids' views are no widgets: each is read from the grid it belongs to.
            for (grid::GridView *g : f->findChildren<grid::GridView *>()) {
                auto *control = qobject_cast<QWidget *>(g->parent());
                if (!control || !control->isVisibleTo(w))
                    continue;
                QString v = QStringLiteral("%1/%2").arg(pfad(control), g->objectName());
                v += QStringLiteral(" rows=%1 focus=%2 top=%3 sorted=%4").arg(g->rowCount()).arg(g->focusedRowIndex()).arg(g->topRowIndex())
                         .arg(g->sortedColumns().size());
                for (int r : g->selectedRowIndexes())
                    v += QStringLiteral(" selected=%1").arg(r);
                for (grid::GridColumn *c : g->columns())
                    if (c->visible())
                        v += QStringLiteral(" col=%1:%2").arg(c->name()).arg(c->width());
                for (int r = 0; r < g->rowCount(); ++r) {
                    QStringList zeile;
                    for (grid::GridColumn *c : g->columns())
                        if (c->visible())
                            zeile << g->displayText(r, c);
                    v += QStringLiteral(" row=") + zeile.join(u'|');
                }
                z << seite + QLatin1Char(' ') + v.replace(nummer, QStringLiteral("<nr>"));
            }
            z.sort();
            return z;
        };
        s << QStringLiteral("window tab %1 of %2: %3").arg(w->tabs()->currentIndex()).arg(w->tabs()->count()).arg(w->tabs()->tabText(0).replace(nummer, QStringLiteral("<nr>")));
        s << QStringLiteral("focus ") + pfad(w->focusWidget());
        QCoreApplication::processEvents();
        s << sammeln(QStringLiteral("as opened"));
        ferolt::documenteditors::HeadPager *seiten = f->AdvOfficePager1;
        for (int i = 0; i < seiten->count(); ++i) {
            if (!seiten->isTabEnabled(i))
                continue;
            QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(i).center());
            // What the page shows once its layout has settled, as the person sees it.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            s << sammeln(QStringLiteral("page %1").arg(i));
        }
        return s;
    }
    // The cell's drop-down opened by its button as a person does: the pop-up shown, or null.
    static QWidget *aufklappen(ferolt::editors::PositionsGrid &g, int zeile, const char *spalte)
    {
        if (!g.gridControl()->editCell(zeile, g.view()->columnByName(QLatin1String(spalte))))
            return nullptr;
        auto *edit = qobject_cast<grid::PopupEdit *>(g.gridControl()->cellEditor());
        if (!edit)
            return nullptr;
        edit->dropDown();
        QWidget *liste = g.gridControl()->cellEditor() ? edit->popupControl() : nullptr;
        return liste && QTest::qWaitFor([liste] { return liste->isVisible(); }, 3000) ? liste : nullptr;
    }
    // What a person leaves in a document before closing it: another head page and text tab, a
    // typed VAT ID, a typed customer number left unconfirmed, a scrolled page, an amount typed
    // into the first row, the focus moved down the grid.
    static void aendern(ferolt::documenteditors::DocumentEditorWindow *w)
    {
        auto *f = w->findChild<DocumentEditingFrameBase *>();
        ASSERT_TRUE(f);
        ferolt::documenteditors::HeadPager *seiten = f->AdvOfficePager1;
        // The pages made when first shown are made for this document.
        for (const char *name : {"RzPageZahlungen", "cxTabSheetWareneingaenge"})
            if (QWidget *seite = f->findChild<QWidget *>(QLatin1String(name)); seite && seiten->isTabEnabled(seiten->indexOf(seite)))
                QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(seiten->indexOf(seite)).center());
        kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
        ASSERT_TRUE(f->Texte);
        QTabWidget *textSeiten = f->Texte->RzPageControlTextbausteine;
        QTest::mouseClick(textSeiten->tabBar(), Qt::LeftButton, {}, textSeiten->tabBar()->tabRect(1).center());
        const int kopf = seiten->indexOf(f->Kopffelder);
        QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(kopf).center());
        QLineEdit *ust = f->Kopffelder->cxDBTextEditUStIdNr;
        if (ust->isEnabled() && !ust->isReadOnly()) {
            QTest::mouseClick(ust, Qt::LeftButton);
            QTest::keyClicks(ust, QStringLiteral("DE999"));
            QTest::keyClick(ust, Qt::Key_Tab);
        }
        for (QAbstractScrollArea *a : f->findChildren<QAbstractScrollArea *>())
            if (a->isVisibleTo(w))
                a->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QTest::keyClicks(f->Partner->cxTextEditSucheKundennummer, QStringLiteral("4711"));
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_TRUE(g);
        // The grid's header: a column dragged to the front by the mouse (the widths follow the grid's width).
        QHeaderView *kopfzeile = g->gridControl()->body()->header();
        const auto ziehen = [&](QPoint von, QPoint nach) {
            QTest::mousePress(kopfzeile->viewport(), Qt::LeftButton, {}, von);
            for (int i = 1; i <= 8; ++i)
                QTest::mouseMove(kopfzeile->viewport(), von + (nach - von) * i / 8);
            QTest::mouseRelease(kopfzeile->viewport(), Qt::LeftButton, {}, nach);
        };
        const int einheit = g->view()->columnByName(QStringLiteral("ENTITYCODE"))->sourceColumn();
        const QList<grid::GridColumn *> reihenfolge = g->view()->columns();
        ziehen(QPoint(kopfzeile->sectionViewportPosition(einheit) + kopfzeile->sectionSize(einheit) / 2, kopfzeile->height() / 2),
               QPoint(5, kopfzeile->height() / 2));
        EXPECT_NE(g->view()->columns(), reihenfolge) << "the column was moved";
        if (!g->readOnly()) {
            zelleTippen(*g, 0, "AMOUNT", QStringLiteral("4"), Qt::Key_Return);
            // The description's pop-up and the product list opened and left.
            if (auto *popup = qobject_cast<TFO_RichEditPopup01 *>(aufklappen(*g, 0, "PRODUCT_DESCRIPTION_L01")))
                QTest::mouseClick(popup->ButtonAbbrechen, Qt::LeftButton);
            if (QWidget *liste = aufklappen(*g, g->view()->rowCount() - 1, "PRODUCTID"))
                QTest::keyClick(liste, Qt::Key_Escape);
            // The cell left as it was, by a second Escape.
            if (QWidget *zelle = g->gridControl()->cellEditor())
                QTest::keyClick(zelle->focusWidget() ? zelle->focusWidget() : zelle, Qt::Key_Escape);
        }
        // A row further down added to the selection, the focus moved down, the rows scrolled.
        g->gridControl()->body()->setFocus();
        QTest::keyClick(g->gridControl()->body(), Qt::Key_Down);
        QTest::keyClick(g->gridControl()->body(), Qt::Key_Down);
        const QRect dritte = g->gridControl()->body()->visualRect(g->gridControl()->body()->model()->index(3, 1));
        QTest::mouseClick(g->gridControl()->body()->viewport(), Qt::LeftButton, Qt::ControlModifier, dritte.center());
        g->gridControl()->body()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        // Last, the empty row made a free product by its type list: the grid shows the free number column.
        if (!g->readOnly()) {
            grid::GridColumn *typ = g->view()->columnByName(QStringLiteral("POSTYPE"));
            ASSERT_TRUE(g->gridControl()->editCell(g->view()->rowCount() - 1, typ));
            auto *liste = qobject_cast<QComboBox *>(g->gridControl()->cellEditor());
            ASSERT_TRUE(liste);
            liste->setFocus();
            for (int i = 0; i < liste->count() && liste->currentData().toInt() != int(ptFreierArtikel); ++i)
                QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }
    // Typed into the document, then saved: an amount, a VAT ID, the other contact kind clicked;
    // what the editor shows then, before "Speichern".
    static void speichernNach(ferolt::documenteditors::DocumentEditorWindow *w, const QString &menge, const QString &nummer, int id,
                              QStringList &getippt, bool anmerkungTippen = false)
    {
        auto *f = w->findChild<DocumentEditingFrameBase *>();
        ferolt::editors::PositionsGrid *g = f ? grid(f) : nullptr;
        ASSERT_TRUE(g);
        // The document's own remark typed on its page.
        if (anmerkungTippen) {
            kopfSeiteZeigen(*f, QStringLiteral("Anmerkungen"));
            ASSERT_TRUE(f->Anmerkungen);
            QTest::mouseClick(f->Anmerkungen->cxDBMemoAnmerkungen->viewport(), Qt::LeftButton);
            QTest::keyClicks(f->Anmerkungen->cxDBMemoAnmerkungen, QStringLiteral("Bitte anrufen"));
        }
        QLineEdit *ust = f->Kopffelder->cxDBTextEditUStIdNr;
        f->AdvOfficePager1->setCurrentWidget(f->Kopffelder);
        QTest::mouseClick(ust, Qt::LeftButton);
        ust->selectAll();
        QTest::keyClicks(ust, QStringLiteral("DE4242"));
        QTest::keyClick(ust, Qt::Key_Tab);
        f->AdvOfficePager1->setCurrentWidget(f->Partner);
        QButtonGroup *art = f->Partner->cxDBRadioGroupKontaktart;
        if (QAbstractButton *andere = art->button(art->checkedId() == 1 ? 2 : 1); andere && andere->isEnabled())
            QTest::mouseClick(andere, Qt::LeftButton);
        // The amount typed while a page of the kind that follows the rows is shown (the
        // purchase order's receipts): the page shows the row as posted.
        if (QWidget *seite = f->findChild<QWidget *>(QStringLiteral("cxTabSheetWareneingaenge")))
            f->AdvOfficePager1->setCurrentWidget(seite);
        zelleTippen(*g, 0, "AMOUNT", menge, Qt::Key_Return);
        // A description written in the pop-up and taken over; the first product of the list
        // taken into the empty row.
        auto *popup = qobject_cast<TFO_RichEditPopup01 *>(aufklappen(*g, 0, "PRODUCT_DESCRIPTION_L01"));
        ASSERT_TRUE(popup);
        popup->DBRichViewEditProduktBeschreibung->selectAll();
        QTest::keyClicks(popup->DBRichViewEditProduktBeschreibung, QStringLiteral("Montage inklusive"));
        QTest::mouseClick(popup->ButtonUebernehmen, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([g] { return g->gridControl()->cellEditor() == nullptr; }, 3000));
        QWidget *liste = aufklappen(*g, g->view()->rowCount() - 1, "PRODUCTID");
        ASSERT_TRUE(liste);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : liste, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : liste, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([g] { return g->gridControl()->cellEditor() == nullptr; }, 3000));
        QCoreApplication::processEvents();
        getippt = ansicht(w, nummer, id);
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    }
};

TEST_F(WiederverwendeterFrame, TheNextDocumentShowsAndStoresWhatAFreshEditorShowsAndStores)
{
    struct Fall
    {
        const char *name;
        bool aSpeichern;   // A closed by "Speichern", else by "Abbrechen"
        bool aNurLesen;    // A opened read-only
        bool bNurLesen;    // B opened read-only
        bool bOhneKunde;   // B has no customer of the master data
        bool bAnmerkungen; // B's partner and a product of its rows carry notes; B's remark typed
    };
    const Fall faelle[] = {
        {"A saved", true, false, false, false, false},
        {"A discarded", false, false, false, false, false},
        {"A read-only, B editable", false, true, false, false, false},
        {"A editable, B read-only", false, false, true, false, false},
        {"B without a customer", true, false, false, true, false},
        {"B with notes", true, false, false, false, true},
    };
    // A note of a product taken into a row pops up; the window's text is kept instead.
    QStringList hinweise;
    ferolt::processing::DocumentRemarks::textfensterSeam() = [&hinweise](const QString &t) { hinweise << t; };
    const std::unique_ptr<void, void (*)(void *)> seamZurueck(&hinweise, [](void *) { ferolt::processing::DocumentRemarks::textfensterSeam() = {}; });
    for (const Art &a : arten()) {
        // The credit note keeps no frame.
        if (a.art == 4)
            continue;
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const QList<int> quellen = [&] {
            QList<int> ids;
            db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
            tr.start();
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
            q.sql() << QStringLiteral("select %1 from %2 group by %1 order by %1").arg(t.VorgangsIDFeldname, t.VorgangsPositionsTabelle);
            for (q.open(); !q.eof(); q.next())
                ids << q.fieldByIndex(0).asInteger();
            return ids;
        }();
        ASSERT_GE(quellen.size(), 2) << a.art;
        int lauf = 0;
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(QStringLiteral("kind %1, %2").arg(a.art).arg(QLatin1String(fall.name)).toStdString());
            ++lauf;
            const QString nrA = QStringLiteral("WV-%1-%2-A").arg(a.art).arg(lauf), nrB1 = QStringLiteral("WV-%1-%2-B1").arg(a.art).arg(lauf),
                          nrB2 = QStringLiteral("WV-%1-%2-B2").arg(a.art).arg(lauf);
            const int idA = kopie(t, quellen.at(1), nrA), idB1 = kopie(t, quellen.at(0), nrB1), idB2 = kopie(t, quellen.at(0), nrB2);
            if (!a.freigeben.isEmpty())
                ddl(QStringLiteral("update %1 set %2 where ID in (%3, %4, %5)").arg(t.VorgangsKopfTabelle, a.freigeben).arg(idA).arg(idB1).arg(idB2));
            if (fall.bOhneKunde)
                ddl(QStringLiteral("update %1 set CONTACTID = null where ID in (%2, %3)").arg(t.VorgangsKopfTabelle).arg(idB1).arg(idB2));
            const int kontaktB = festerWert(QStringLiteral("select coalesce(CONTACTID, 0) from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(idB1)).toInt();
            const int produktB = festerWert(QStringLiteral("select coalesce(max(PRODUCTID), 0) from %1 where %2 = %3 and PRODUCTID > 0")
                                                .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(idB1)).toInt();
            if (fall.bAnmerkungen) {
                ASSERT_GT(kontaktB, 0);
                ASSERT_GT(produktB, 0);
                ddl(QStringLiteral("update BAS_CONTACTS set NOTES = 'Nur Vorkasse' where ID = %1").arg(kontaktB));
                ddl(QStringLiteral("update BAS_PRODUCTS set NOTES = 'Zerbrechlich' where ID = %1").arg(produktB));
            }
            db::TransactionOptions nurLesen;
            nurLesen.readOnly = true;
            db::FbTransaction lesend(&firma->dm->IB_ConnectionMain, nurLesen);
            const auto transaktion = [&](bool lesen) -> db::FbTransaction * {
                if (!lesen)
                    return nullptr;
                if (!lesend.isActive())
                    lesend.start();
                return &lesend;
            };

            // A fresh editor on B1: what it shows, then what it stores after a typed change.
            aufbewahrteEditingFramesVerwerfen();
            QStringList frisch, frischGetippt;
            const QStringList vorher = gespeichert(t, idB1, nrB1);
            imEditor(a.bearbeiten, transaktion(fall.bNurLesen), idB1, [&](auto *w) {
                frisch = ansicht(w, nrB1, idB1);
                if (!fall.bNurLesen)
                    speichernNach(w, QStringLiteral("6"), nrB1, idB1, frischGetippt, fall.bAnmerkungen);
            });
            const QStringList frischGespeichert = gespeichert(t, idB1, nrB1);
            if (!fall.bNurLesen) {
                // What was typed reached the stored rows: the description, the product taken from the list.
                EXPECT_EQ(frischGespeichert.size(), vorher.size() + 1);
                EXPECT_TRUE(frischGespeichert.join(u'\n').contains(QStringLiteral("Montage inklusive")));
            }

            // A in an editor that is then kept, changed and closed.
            aufbewahrteEditingFramesVerwerfen();
            QPointer<QWidget> frameA;
            imEditor(a.bearbeiten, transaktion(fall.aNurLesen), idA, [&](auto *w) {
                frameA = w->template findChild<DocumentEditingFrameBase *>();
                aendern(w);
                if (fall.aSpeichern)
                    QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
            });

            // B2, the same document as B1, in the kept editor.
            QStringList wieder, wiederGetippt;
            imEditor(a.bearbeiten, transaktion(fall.bNurLesen), idB2, [&](auto *w) {
                EXPECT_TRUE(frameA && w->template findChild<DocumentEditingFrameBase *>() == frameA.data()) << "B is shown in A's frame";
                wieder = ansicht(w, nrB2, idB2);
                if (!fall.bNurLesen)
                    speichernNach(w, QStringLiteral("6"), nrB2, idB2, wiederGetippt, fall.bAnmerkungen);
            });
            if (fall.bAnmerkungen) {
                // The notes themselves, not only the same as the fresh editor: both would agree on none.
                const QString gezeigt = wieder.join(u'\n');
                EXPECT_TRUE(gezeigt.contains(QStringLiteral("[Anmerkungen (2)"))) << "the remarks tab counts the partner's and the product's note";
                EXPECT_TRUE(gezeigt.contains(QStringLiteral("AnmerkungenKontaktUndProdukte en=1 text=")) && gezeigt.contains(QStringLiteral("\nNur Vorkasse"))
                            && gezeigt.contains(QStringLiteral(":\nZerbrechlich")))
                    << gezeigt.toStdString();
                EXPECT_TRUE(gespeichert(t, idB2, nrB2).first().contains(QStringLiteral("Bitte anrufen"))) << "the typed remark is stored";
                ddl(QStringLiteral("update BAS_CONTACTS set NOTES = null where ID = %1").arg(kontaktB));
                ddl(QStringLiteral("update BAS_PRODUCTS set NOTES = null where ID = %1").arg(produktB));
            }
            wieder << wiederGetippt;
            frisch << frischGetippt;
            QStringList nurWieder, nurFrisch;
            for (const QString &z : wieder)
                if (!frisch.contains(z))
                    nurWieder << z;
            for (const QString &z : frisch)
                if (!wieder.contains(z))
                    nurFrisch << z;
            EXPECT_EQ(wieder.size(), frisch.size());
            EXPECT_TRUE(nurWieder.isEmpty() && nurFrisch.isEmpty())
                << "kept editor only:\n" << nurWieder.join(u'\n').toStdString() << "\nfresh editor only:\n" << nurFrisch.join(u'\n').toStdString();
            EXPECT_EQ(gespeichert(t, idB2, nrB2).join(u'\n').toStdString(), frischGespeichert.join(u'\n').toStdString()) << "stores what a fresh editor stores";
            EXPECT_EQ(festerWert(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = '%1' and RECORDID in (%2, %3, %4)")
                                     .arg(t.VorgangsKopfTabelle).arg(idA).arg(idB1).arg(idB2)).toInt(), 0);
            if (lesend.isActive())
                lesend.rollback();
        }
    }
}

} // namespace

namespace {

class GetippteSaetze : public Getippt
{
protected:
    void TearDown() override
    {
        Global()->glKonfiguration->GrundEinstellungen()->PreisArtVorgang = preisArt;
        Getippt::TearDown();
    }
    void sql(const QString &s)
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << s;
        q.execute();
    }
    // The price kind of new sales documents, set back after the test.
    void preisArtSetzen(TPreisArt art) { Global()->glKonfiguration->GrundEinstellungen()->PreisArtVorgang = art; }
    // The one visible "Gesamtpreis" column of the grid (null when none or more are shown).
    static grid::GridColumn *gesamtSpalte(ferolt::editors::PositionsGrid &g)
    {
        grid::GridColumn *gefunden = nullptr;
        for (grid::GridColumn *c : g.view()->columns())
            if (c->visible() && c->caption() == QStringLiteral("Gesamtpreis")) {
                if (gefunden)
                    return nullptr;
                gefunden = c;
            }
        return gefunden;
    }
    QString druck(int art, int id)
    {
        testsupport::TempFolder ordner;
        return testsupport::belegDruckText(trans.get(), art, id, ordner.path());
    }
    static void gedruckt(const QString &text, const QString &muster)
    {
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
    }

    const TPreisArt preisArt = Global()->glKonfiguration->GrundEinstellungen()->PreisArtVorgang;
};

// A supplier in Innsbruck (20 %) of a firm in Germany (19 %): the row typed, the price picked in
// the dialog and the dollar prices after the currency is chosen all take the 20 % that the
// totals take; the grid's row total is the dollar one; saved and printed, rows and head agree.
TEST_F(GetippteSaetze, AnAustrianSuppliersRowsTakeTheRateOfTheTotalsOnEveryPricingPath)
{
    sql("update BAS_CONTACT_ADDRESSES set COUNTRY = 'AT' where ID = 9");
    // Krause's price of P-30003: 100 net, 120 gross.
    sql("update BAS_PRODUCTS_PRICES set PRICE_NET = 100, PRICE_GROSS = 120 where ID = 21");
    for (int art : {7, 8}) {
        SCOPED_TRACE(art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        DocumentEditingFrameBase *f = neuFuer(art, "L-20003");
        ASSERT_NE(f, nullptr);
        db::DataSet &k = *f->Modul().KopfDaten();
        ASSERT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("AT"));
        const int id = k.field(QStringLiteral("ID")).asInteger();
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->nettoModus());
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);

        const auto zeile = [&](const QString &spalte) {
            return wert(QStringLiteral("select %1 from %2 where %3 = %4 and PRODUCTNO = 'P-30003'")
                            .arg(spalte, t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                            .arg(id))
                .toDouble();
        };
        // 100 net, 120 gross each; the head's gross before and after discounts 240, VAT 40.
        const auto pruefen = [&](const char *nach, const QString &w, double kurs) {
            SCOPED_TRACE(nach);
            EXPECT_NEAR(zeile(QStringLiteral("PRICENET_") + w), 100 * kurs, 0.005);
            EXPECT_NEAR(zeile(QStringLiteral("PRICEGROSS_") + w), 120 * kurs, 0.005);
            EXPECT_NEAR(zeile(QStringLiteral("TOTALGROSS_") + w), 240 * kurs, 0.005);
            EXPECT_NEAR(zeile(QStringLiteral("TOTALGROSS_REDUCED_") + w), 240 * kurs, 0.005);
            EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_") + w).asDouble(), 240 * kurs, 0.005);
            EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_REDUCED_") + w).asDouble(), 240 * kurs, 0.005);
            EXPECT_NEAR(k.field(QStringLiteral("VAT1_AMOUNT_NET_") + w).asDouble(), 40 * kurs, 0.005);
            EXPECT_DOUBLE_EQ(k.field(QStringLiteral("VAT1_PERCENT")).asDouble(), 20);
        };
        pruefen("typed", QStringLiteral("LC"), 1);

        // The same price row picked in the price dialog.
        testsupport::ModalSteps schritte;
        bool gewaehlt = false;
        schritte.add([&](QDialog *d) {
            auto *w = qobject_cast<ferolt::products::TFO_PreisAuswahlAnzeigen01 *>(d);
            ASSERT_NE(w, nullptr);
            grid::GridView *v = w->AktuellerView();
            for (int i = 0; i < v->rowCount(); ++i)
                if (v->value(i, v->columnByFieldName(QStringLiteral("ID"))).toInt() == 21) {
                    v->setFocusedRowIndex(i);
                    gewaehlt = true;
                }
            w->uebernehmenAction()->trigger();
        });
        g->fokusSetzen(0);
        QAction *auswahl = f->findChild<QAction *>(QStringLiteral("ActionPreisAuswahlAnzeigen"));
        ASSERT_NE(auswahl, nullptr);
        auswahl->trigger();
        ASSERT_TRUE(gewaehlt);
        pruefen("picked", QStringLiteral("LC"), 1);

        // Dollars chosen by keys: the document-currency prices at 1,1 with the same rate.
        ferolt::ui::ImageComboBox *waehrung = f->Preisleiste->cxDBImageComboBoxWaehrungen;
        waehrung->setFocus();
        QTest::keyClicks(waehrung, QStringLiteral("US"));
        QCoreApplication::processEvents();
        ASSERT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 2);
        pruefen("in dollars", QStringLiteral("FC"), 1.1);
        // The row total beside the dollar price is the dollar net total, in the price's format.
        grid::GridColumn *gesamt = gesamtSpalte(*g);
        ASSERT_NE(gesamt, nullptr);
        EXPECT_EQ(gesamt->fieldName(), QStringLiteral("TOTALNET_REDUCED_FC"));
        const QString preisText = g->view()->displayText(0, g->view()->columnByName(QStringLiteral("PRICENET_FC")));
        ASSERT_TRUE(preisText.contains(QStringLiteral("110,00"))) << preisText.toStdString();
        EXPECT_TRUE(preisText.contains(QLatin1Char('$'))) << preisText.toStdString();
        EXPECT_EQ(g->view()->displayText(0, gesamt), QString(preisText).replace(QStringLiteral("110,00"), QStringLiteral("220,00")));
        EXPECT_TRUE(g->view()->columnByName(QStringLiteral("PRICENET_FC"))->visible());
        EXPECT_FALSE(g->view()->columnByName(QStringLiteral("PRICENET_LC"))->visible());
        // The column chooser offers the shown total only.
        EXPECT_TRUE(gesamt->visibleForCustomization());
        EXPECT_FALSE(g->view()->columnByName(QStringLiteral("TOTALNET_REDUCED_LC"))->visibleForCustomization());

        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const auto kopf = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(spalte), t.VorgangsKopfTabelle).arg(id)).toDouble();
        };
        EXPECT_NEAR(zeile(QStringLiteral("TOTALGROSS_LC")), 240, 0.005) << "stored";
        EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC"), 240, 0.005);
        EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_FC"), 264, 0.005);
        EXPECT_NEAR(kopf("VAT1_AMOUNT_NET_FC"), 44, 0.005);
        if (art == 7) {
            const QString text = druck(art, id);
            // The order prints its dollar amounts, the VAT block too, and names its currency.
            gedruckt(text, QStringLiteral("zzgl\\. 20,00 % USt\\. auf 220,00\\s+44,00\\b"));
            gedruckt(text, QStringLiteral("Gesamtbetrag\\s+264,00\\b"));
            gedruckt(text, QStringLiteral("Alle Beträge in USD"));
            EXPECT_FALSE(text.contains(QStringLiteral("19,00 %"))) << text.toStdString();
        }
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
    }
}

// A gross credit note: the row total beside the price is the gross one, and a price typed over a
// discounted row takes the discount off; saved and printed as typed.
TEST_F(GetippteSaetze, ACreditNotesTypedGrossPriceTakesTheDiscountOffAndItsRowTotalIsGross)
{
    preisArtSetzen(paBrutto);
    DocumentEditingFrameBase *f = neuFuer(4, "K-10001");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    const int id = k.field(QStringLiteral("ID")).asInteger();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->nettoModus());
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30004"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("1"), Qt::Key_Return);
    const auto zeile = [&](const char *spalte) {
        return wert(QStringLiteral("select %1 from MOV_CREDITS_POSITIONS where CREDITID = %2 and PRODUCTNO = 'P-30004'").arg(QLatin1String(spalte)).arg(id)).toDouble();
    };
    struct Eingabe
    {
        const char *spalte, *text;
        double rabatt, gesamt;
        const char *gezeigt;
    };
    const Eingabe eingaben[] = {
        {"PRICEGROSS_LC", "23,80", 0, 23.80, "23,80"},
        {"DISCOUNT_PERCENTAGE", "12,5", 12.5, 20.825, "20,83"},
        // The row kept its 12,5 % and stood at 26,25.
        {"PRICEGROSS_LC", "30", 0, 30.00, "30,00"},
    };
    for (const Eingabe &e : eingaben) {
        SCOPED_TRACE(e.text);
        zelleTippen(*g, 0, e.spalte, QString::fromUtf8(e.text));
        EXPECT_NEAR(zeile("DISCOUNT_PERCENTAGE"), e.rabatt, 1e-9);
        EXPECT_NEAR(zeile("TOTALGROSS_REDUCED_LC"), e.gesamt, 1e-9);
        QCoreApplication::processEvents();
        grid::GridColumn *gesamt = gesamtSpalte(*g);
        ASSERT_NE(gesamt, nullptr);
        EXPECT_EQ(gesamt->fieldName(), QStringLiteral("TOTALGROSS_REDUCED_LC"));
        EXPECT_TRUE(g->view()->displayText(0, gesamt).contains(QLatin1String(e.gezeigt))) << g->view()->displayText(0, gesamt).toStdString();
    }
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    EXPECT_NEAR(zeile("PRICEGROSS_LC"), 30, 1e-9);
    EXPECT_NEAR(zeile("DISCOUNT_PERCENTAGE"), 0, 1e-9);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_CREDITS where ID = %1").arg(id)).toDouble(), 30, 0.005);
    gedruckt(druck(4, id), QStringLiteral("Gesamtbetrag\\s+(\\S+\\s+)?30,00"));
}

// 19 % of a typed 17,50: the VAT of the rate is stored as 3,33 and printed so, and net and VAT add
// up to the gross total in the database and on the print.
TEST_F(GetippteSaetze, TheVatOfARateIsStoredAndPrintedInCentsThatAddUp)
{
    preisArtSetzen(paNetto);
    for (const TippArt &a : {TippArt{3, "K-10001"}, TippArt{7, "L-20001"}}) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        DocumentEditingFrameBase *f = neuFuer(a.art, a.partner);
        ASSERT_NE(f, nullptr);
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->nettoModus());
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("1"), Qt::Key_Return);
        zelleTippen(*g, 0, "PRICENET_LC", QStringLiteral("17,50"));
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const auto kopf = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(spalte), t.VorgangsKopfTabelle).arg(id)).toDouble();
        };
        EXPECT_NEAR(kopf("TOTALNET_LC"), 17.50, 1e-9);
        EXPECT_NEAR(kopf("VAT1_AMOUNT_NET_LC"), 3.33, 1e-9);
        EXPECT_NEAR(kopf("VAT1_AMOUNT_GROSS_LC"), 20.83, 1e-9);
        EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC"), 20.83, 1e-9);
        const QString text = druck(a.art, id);
        gedruckt(text, QStringLiteral("zzgl\\. 19,00 % USt\\. auf 17,50\\s+(\\S+\\s+)?3,33\\b"));
        gedruckt(text, QStringLiteral("Gesamtbetrag\\s+(\\S+\\s+)?20,83\\b"));
        EXPECT_FALSE(text.contains(QStringLiteral("3,32"))) << text.toStdString();
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
    }
}

} // namespace

namespace {

using GetippterKundenwechsel = Getippt;

// A second customer typed over the first: his person, address and language replace the first
// one's wholly, in the head, in what is stored and in the print.
TEST_F(GetippterKundenwechsel, ASecondCustomerTypedOverTheFirstLeavesNothingOfTheFirstsPersonLinked)
{
    // The second customer has no contact person and writes in English.
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update BAS_CONTACTS set MAIN_PERSONID = null, INV_PERSONID = null, DEL_PERSONID = null, MARKETING_PERSONID = null, "
                       "TEMPLATE_LANGUAGE = 2 where CONTACTNO = 'K-10003'"),
        trans.get());
    const int zweiter = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10003'")).toInt();
    const int anschrift = wert(QStringLiteral("select MAIN_ADDRESSID from BAS_CONTACTS where ID = %1").arg(zweiter)).toInt();
    for (int art : {0, 3}) {
        SCOPED_TRACE(art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        db::DataSet &k = *f->Modul().KopfDaten();
        ASSERT_GT(k.field(QStringLiteral("PERSONID")).asInteger(), 0) << "the first customer's person";
        ASSERT_FALSE(k.field(QStringLiteral("PERSON_NAME1")).asString().isEmpty());
        const QString ersterName = k.field(QStringLiteral("PERSON_NAME1")).asString();
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);

        QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
        nummer->setFocus();
        QTest::keyClick(nummer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nummer, QStringLiteral("K-10003"));
        QTest::keyClick(nummer, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), zweiter);
        EXPECT_EQ(k.field(QStringLiteral("PERSONID")).asInteger(), 0);
        for (const char *s : {"PERSON_NAME1", "PERSON_NAME2", "PERSON_SALUTATION", "PERSON_TITLE"})
            EXPECT_TRUE(k.field(QLatin1String(s)).asString().isEmpty()) << s;
        EXPECT_TRUE(f->Partner->cxDBTextEditAnsprechpartnerNachname->text().isEmpty()) << "the page shows no person";
        EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), anschrift);
        // The grid shows the English description.
        EXPECT_TRUE(g->view()->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L02"))->visible());
        EXPECT_FALSE(g->view()->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L01"))->visible());

        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const int id = k.field(QStringLiteral("ID")).asInteger();
        const auto gespeichert = [&](const char *s) {
            return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(s), t.VorgangsKopfTabelle).arg(id));
        };
        EXPECT_EQ(gespeichert("coalesce(PERSONID, 0)").toInt(), 0);
        EXPECT_EQ(gespeichert("coalesce(PERSON_NAME1, '')").toString(), QString());
        EXPECT_EQ(gespeichert("ADDRESSID").toInt(), anschrift);
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), art, id, ordner.path());
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains(QStringLiteral("Alpenblick Hotel GmbH")));
        EXPECT_FALSE(text.contains(ersterName)) << "the print greets nobody of the first customer\n" << text.toStdString();
    }
}

} // namespace

namespace {

using GetippteTextvariablen = Getippt;

// A product whose description holds a text variable: saving the document stores the row's
// value in the position, for every kind with positions, as the program installs the variables.
TEST_F(GetippteTextvariablen, SavingReplacesTheVariablesOfThePositionDescriptionsOfEveryKind)
{
    const auto vorher = ferolt::documents::setDocumentTextVariables(std::make_shared<ferolt::reporting::DocumentTextVariablesService>());
    const std::shared_ptr<void> zurueck(nullptr, [vorher](void *) { ferolt::documents::setDocumentTextVariables(vorher); });
    QTextDocument d;
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Charge "));
    c.insertText(QStringLiteral("{Produkt: Individuelles Feld 1}"),
                 ferolt::reporting::TTextvariablenKonvertierung::FeldFormat(c.charFormat(), QStringLiteral("PRODUCT_INDIVIDUAL01"), 1));
    c.setCharFormat(QTextCharFormat());
    c.insertText(QStringLiteral(" Stück"));
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update BAS_PRODUCTS set DESCRIPTION_L01 = :T, INDIVIDUAL01 = 'A-77' where PRODUCTNO = 'P-30001'");
        q.param(QStringLiteral("T")).setBytes(ferolt::richtext::toBytes(d));
        q.execute();
    }
    for (const auto &[art, partner] : {std::pair{0, "K-10001"}, {1, "K-10001"}, {2, "K-10001"}, {3, "K-10001"}, {4, "K-10001"},
                                       {7, "L-20001"}, {8, "L-20001"}}) {
        SCOPED_TRACE(art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        DocumentEditingFrameBase *f = neuFuer(art, partner);
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("12"), Qt::Key_Return);
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        const QByteArray gespeichert = wert(QStringLiteral("select PRODUCT_DESCRIPTION_L01 from %1 where %2 = %3 and PRODUCTNO = 'P-30001'")
                                                .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                                                .arg(id))
                                           .toByteArray();
        const QString text = ferolt::richtext::toPlainText(gespeichert);
        EXPECT_EQ(text.trimmed(), QStringLiteral("Charge A-77 Stück"));
        EXPECT_FALSE(text.contains(QLatin1Char('{'))) << text.toStdString();
    }
}

} // namespace

namespace {

using GetippteAnmerkungen = Getippt;

// The remarks rule of every kind: the page, its caption and the announcements follow the contact
// typed, changed and made free, and the product picked, replaced and deleted; each remark is
// announced once when it arrives.
TEST_F(GetippteAnmerkungen, TheRemarksFollowContactAndPositionsInEveryKindAndAreAnnouncedOnce)
{
    ferolt::letters::BriefsBearbeitungRegistrieren();
    QStringList hinweise;
    DocumentRemarks::textfensterSeam() = [&hinweise](const QString &t) { hinweise << t; };
    const std::shared_ptr<void> seamZurueck(nullptr, [](void *) { DocumentRemarks::textfensterSeam() = {}; });
    const auto sqlAus = [&](const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s, trans.get()); };
    sqlAus(QStringLiteral("update BAS_CONTACTS set NOTES = 'Erster: nur vormittags' where CONTACTNO in ('K-10001', 'L-20001')"));
    sqlAus(QStringLiteral("update BAS_CONTACTS set NOTES = 'Zweiter: Tor 3' where CONTACTNO in ('K-10002', 'L-20002')"));
    sqlAus(QStringLiteral("update BAS_PRODUCTS set NOTES = 'Zerbrechlich' where PRODUCTNO = 'P-30001'"));
    sqlAus(QStringLiteral("update BAS_PRODUCTS set NOTES = null where PRODUCTNO = 'P-30003'"));

    struct Fall
    {
        int art;
        const char *erster, *zweiter;
        const char *ankuendigung; // how the contact's remark is announced
        const char *karte;        // the heading of the contact's and products' remarks
    };
    const QString kunde = QStringLiteral("Zum ausgewählten Kunden wurden folgende Anmerkungen hinterlegt:");
    const QString lieferant = QStringLiteral("Zum ausgewählten Lieferanten wurden folgende Anmerkungen hinterlegt:");
    const Fall faelle[] = {
        {0, "K-10001", "K-10002", "Kunden", "Kunde und Produkte:"},     {3, "K-10001", "K-10002", "Kunden", "Kunde und Produkte:"},
        {4, "K-10001", "K-10002", "Kunden", "Kunde und Produkte:"},     {6, "K-10001", "K-10002", "Kunden", "Kunde:"},
        {7, "L-20001", "L-20002", "Lieferanten", "Lieferant und Produkte:"}, {8, "L-20001", "L-20002", "Lieferanten", "Lieferant und Produkte:"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.art);
        hinweise.clear();
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(fall.art)));
        ASSERT_EQ(registries.back()->newDocument(trans.get(), {}, host.get()), 0);
        auto *frame = dynamic_cast<QWidget *>(registries.back()->moduleAt(0)->Frame());
        ASSERT_NE(frame, nullptr);
        auto *partner = frame->findChild<ferolt::documenteditors::PartnerPanel *>();
        auto *seiten = frame->findChild<QTabWidget *>(QStringLiteral("AdvOfficePager1"));
        ASSERT_TRUE(partner && seiten);
        const auto seite = [&] {
            for (int i = 0; i < seiten->count(); ++i)
                if (seiten->tabText(i).startsWith(QStringLiteral("Anmerkungen")))
                    return i;
            return -1;
        };
        ASSERT_GE(seite(), 0);
        // What a person sees: the caption, and the cards on the page once its tab is clicked.
        const auto karten = [&] {
            QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(seite()).center());
            QCoreApplication::processEvents();
            auto *k = frame->findChild<QPlainTextEdit *>(QStringLiteral("cxGridDBCardViewAnmerkungenKontaktUndProdukte"));
            return k ? k->toPlainText() : QStringLiteral("(keine Seite)");
        };
        const auto tippen = [&](const char *nummer) {
            QLineEdit *e = partner->cxTextEditSucheKundennummer;
            e->setFocus();
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QString::fromLatin1(nummer));
            QTest::keyClick(e, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        const QString art = fall.ankuendigung == QLatin1String("Kunden") ? kunde : lieferant;

        tippen(fall.erster);
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (1)"));
        EXPECT_EQ(seiten->tabBar()->tabTextColor(seite()), QColor(Qt::red));
        ASSERT_EQ(hinweise.size(), 1);
        EXPECT_TRUE(hinweise[0].startsWith(art + QStringLiteral("\n\nErster: nur vormittags"))) << hinweise[0].toStdString();
        EXPECT_TRUE(karten().contains(QStringLiteral("Erster: nur vormittags")));
        bool karte = false;
        for (QLabel *l : frame->findChildren<QLabel *>())
            karte = karte || l->text() == QLatin1String(fall.karte);
        EXPECT_TRUE(karte) << fall.karte;

        tippen(fall.zweiter);
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (1)")) << "the first one's remark went";
        ASSERT_EQ(hinweise.size(), 2);
        EXPECT_TRUE(hinweise[1].startsWith(art + QStringLiteral("\n\nZweiter: Tor 3"))) << hinweise[1].toStdString();
        const QString zweite = karten();
        EXPECT_TRUE(zweite.contains(QStringLiteral("Zweiter: Tor 3")));
        EXPECT_FALSE(zweite.contains(QStringLiteral("Erster"))) << zweite.toStdString();

        QTest::mouseClick(partner->cxRadioButtonFreierKunde, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen")) << "a free partner has no remark";
        EXPECT_EQ(karten(), QString());
        EXPECT_EQ(hinweise.size(), 2) << "nothing new to announce";
        if (fall.art == 6)
            continue;

        // The products: picked, replaced, deleted.
        tippen(fall.erster);
        ASSERT_EQ(hinweise.size(), 3);
        auto *f = dynamic_cast<DocumentEditingFrameBase *>(frame);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (2)")) << "the picked product's remark counts";
        ASSERT_EQ(hinweise.size(), 4);
        EXPECT_EQ(hinweise[3].left(hinweise[3].indexOf(QLatin1Char('\n'))),
                  QStringLiteral("Zum ausgewählten Produkt Nr. P-30001: wurden folgende Anmerkungen hinterlegt:"));
        EXPECT_TRUE(hinweise[3].contains(QStringLiteral("Zerbrechlich")));
        EXPECT_TRUE(karten().contains(QStringLiteral("Zerbrechlich")));

        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (1)")) << "the replaced product's remark went";
        EXPECT_FALSE(karten().contains(QStringLiteral("Zerbrechlich")));

        zelleTippen(*g, 1, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (2)"));
        const int n = int(hinweise.size());
        // The row of the product clicked and deleted.
        grid::GridBody *body = g->gridControl()->body();
        const QModelIndex zelle = body->model()->index(1, g->view()->columnByName(QStringLiteral("PRODUCTID"))->sourceColumn());
        body->scrollTo(zelle);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
        QCoreApplication::processEvents();
        auto *loeschen = f->findChild<QAction *>(QStringLiteral("ActionAuswahlLoeschen"));
        ASSERT_NE(loeschen, nullptr);
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        loeschen->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (1)")) << "the deleted row's product remark went";
        EXPECT_FALSE(karten().contains(QStringLiteral("Zerbrechlich")));
        EXPECT_EQ(int(hinweise.size()), n) << "nothing announced twice";
    }
}

} // namespace

namespace {

using GetippteAblage = Getippt;

// A row copied and pasted into the empty last row the person went to, by a mouse click or by
// the Down key: the copy is written into that row.
TEST_F(GetippteAblage, APasteGoesIntoTheEmptyRowThePersonWentTo)
{
    const int erster = wert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30001'")).toInt();
    const int zweiter = wert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30004'")).toInt();
    for (const bool taste : {false, true}) {
        SCOPED_TRACE(taste ? "Down key" : "click");
        DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        zelleTippen(*g, 1, "PRODUCTID", QStringLiteral("P-30004"));
        zelleTippen(*g, 1, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        ASSERT_EQ(g->view()->rowCount(), 3) << "two rows and the empty one";
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        grid::GridBody *body = g->gridControl()->body();
        const int spalte = g->view()->columnByName(QStringLiteral("PRODUCTID"))->sourceColumn();
        const auto klicken = [&](int zeile) {
            const QModelIndex zelle = body->model()->index(zeile, spalte);
            body->scrollTo(zelle);
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
            QCoreApplication::processEvents();
        };
        auto *kopieren = f->findChild<QAction *>(QStringLiteral("ActionPositionKopieren"));
        auto *einfuegen = f->findChild<QAction *>(QStringLiteral("ActionPositionEinfuegen"));
        ASSERT_TRUE(kopieren && einfuegen);
        klicken(0);
        kopieren->trigger();
        QCoreApplication::processEvents();
        if (taste) {
            klicken(1);
            QTest::keyClick(body, Qt::Key_Down);
            QCoreApplication::processEvents();
        } else {
            klicken(2);
        }
        ASSERT_TRUE(einfuegen->isEnabled());
        einfuegen->trigger();
        QCoreApplication::processEvents();
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        // The stored rows in their order.
        QList<int> produkte;
        {
            db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
            q.sql() << QStringLiteral("select coalesce(PRODUCTID, 0) from MOV_OFFERS_POSITIONS where OFFERID = %1 order by POSID").arg(id);
            for (q.open(); !q.eof(); q.next())
                produkte << q.fieldByIndex(0).asInteger();
        }
        while (!produkte.isEmpty() && produkte.last() == 0)
            produkte.removeLast();
        EXPECT_EQ(produkte, (QList<int>{erster, zweiter, erster})) << "the copy is in the row gone to, below the last filled one";
        EXPECT_EQ(g->view()->rowCount(), 4) << "and a new empty row follows";
        EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTID = %2 and AMOUNT = 3").arg(id).arg(erster)).toInt(), 2);
    }
}

} // namespace

namespace {

using GetippteTextbausteine = Getippt;

// A lead-in of blanks and empty paragraphs typed by a person is no text to keep: choosing a text
// block asks nothing; visible text is asked for.
TEST_F(GetippteTextbausteine, OnlyVisibleTextOfTheLeadInIsAskedForBeforeATextBlockOverwritesIt)
{
    const auto rechte = gridAktionsDienste().rechtErteilt;
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const std::shared_ptr<void> rechteZurueck(nullptr, [rechte](void *) { gridAktionsDienste().rechtErteilt = rechte; });
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QTabWidget *seiten = f->AdvOfficePager1;
    int seite = -1;
    for (int i = 0; i < seiten->count(); ++i)
        if (seiten->tabText(i) == QLatin1String("Textbausteine"))
            seite = i;
    ASSERT_GE(seite, 0);
    QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(seite).center());
    QCoreApplication::processEvents();
    ASSERT_NE(f->Texte, nullptr);
    QTextEdit *einleitung = f->Texte->Editoren[0];
    db::DataSet &k = *f->Modul().KopfDaten();
    // The closing text the new quote brought goes: only the lead-in is asked about below.
    QTextEdit *schluss = f->Texte->Editoren[1];
    QTest::mouseClick(schluss->viewport(), Qt::LeftButton);
    QTest::keyClick(schluss, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(schluss, Qt::Key_Delete);
    const auto blockWaehlen = [&] {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *w = qobject_cast<ferolt::reporting::TFO_TextBausteinAuswahlAnzeigen01 *>(d);
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(w->ButtonUebernehmen, Qt::LeftButton);
        });
        emit f->Texte->RzURLLabelSchlusstextAuswahl->linkActivated(QStringLiteral("#"));
        QCoreApplication::processEvents();
        EXPECT_EQ(schritte.pending(), 0);
    };
    const auto klartext = [&] { return ferolt::richtext::toPlainText(k.field(QStringLiteral("LEADIN_TEXT_L01")).asBytes()).trimmed(); };
    struct Fall
    {
        const char *was;
        QString getippt; // after the whole text was deleted
        bool gefragt;
    };
    for (const Fall &fall : {Fall{"blanks and empty paragraphs", QStringLiteral("  \n\n \n"), false},
                             Fall{"visible text", QStringLiteral("\nEigener Text"), true}}) {
        SCOPED_TRACE(fall.was);
        QTest::mouseClick(einleitung->viewport(), Qt::LeftButton);
        QTest::keyClick(einleitung, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(einleitung, Qt::Key_Delete);
        for (const QString &zeile : fall.getippt.split(QLatin1Char('\n'))) {
            QTest::keyClicks(einleitung, zeile);
            QTest::keyClick(einleitung, Qt::Key_Return);
        }
        const int n = int(firma->dialoge.requests().size());
        if (fall.gefragt)
            firma->dialoge.queue(ferolt::ui::ButtonNo);
        blockWaehlen();
        EXPECT_EQ(int(firma->dialoge.requests().size()), n + (fall.gefragt ? 1 : 0));
        if (fall.gefragt) {
            EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Wenn Sie einen neuen Textbaustein auswählen wird der aktuelle Text "
                                                                 "überschrieben. Soll der aktuelle Text überschrieben werden?"));
            EXPECT_EQ(klartext(), QStringLiteral("Eigener Text")) << "No keeps the text";
        } else {
            EXPECT_FALSE(klartext().isEmpty()) << "the block was taken unasked";
        }
    }
}

} // namespace

namespace {

using GetippteStandardtexte = Getippt;

// A new purchase order and a new price request open with the default block of their kind as
// lead-in and closing text, shown on the page "Textbausteine".
TEST_F(GetippteStandardtexte, ANewPurchaseDocumentOpensWithTheDefaultTextsOfItsKind)
{
    for (const auto &fall : {std::pair{7, "Standard Bestellung"}, {8, "Standard Preisanfrage"}}) {
        // Plain copies: clang 14 does not let a lambda capture a structured binding.
        const int art = fall.first;
        const char *const block = fall.second;
        SCOPED_TRACE(block);
        const auto vorlage = [&](const char *spalte) {
            return ferolt::richtext::toPlainText(
                       wert(QStringLiteral("select %1 from SUP_TEXT_TEMPLATES where LABEL_L01 = '%2' and DEFAULT_TEMPLATE = -1")
                                .arg(QLatin1String(spalte), QLatin1String(block)))
                           .toByteArray())
                .trimmed();
        };
        ASSERT_FALSE(vorlage("LEADIN_TEXT_L01").isEmpty()) << "the demo's default block";
        DocumentEditingFrameBase *f = neuFuer(art, "L-20001");
        ASSERT_NE(f, nullptr);
        db::DataSet &k = *f->Modul().KopfDaten();
        EXPECT_EQ(ferolt::richtext::toPlainText(k.field(QStringLiteral("LEADIN_TEXT_L01")).asBytes()).trimmed(), vorlage("LEADIN_TEXT_L01"));
        EXPECT_EQ(ferolt::richtext::toPlainText(k.field(QStringLiteral("LEADOUT_TEXT_L01")).asBytes()).trimmed(), vorlage("LEADOUT_TEXT_L01"));
        QTabWidget *seiten = f->AdvOfficePager1;
        for (int i = 0; i < seiten->count(); ++i)
            if (seiten->tabText(i) == QLatin1String("Textbausteine"))
                QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(i).center());
        QCoreApplication::processEvents();
        ASSERT_NE(f->Texte, nullptr);
        EXPECT_EQ(f->Texte->Editoren[0]->toPlainText().trimmed(), vorlage("LEADIN_TEXT_L01")) << "the page shows it";
    }
}

} // namespace

namespace {

using GetippteKopfaktionen = Getippt;

// Quote, order and invoice offer the master data's actions in one list, "Aktion ausführen:" with
// its execute button, no row of seven buttons; the chosen action runs on "Ausführen", and an
// action on the customer is not offered without one.
TEST_F(GetippteKopfaktionen, QuoteOrderAndInvoiceRunTheMasterDataActionsFromTheirList)
{
    const auto rechte = gridAktionsDienste().rechtErteilt;
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const std::shared_ptr<void> rechteZurueck(nullptr, [rechte](void *) { gridAktionsDienste().rechtErteilt = rechte; });
    const QStringList aktionen{"Neuen Kunden anlegen",         "Kunden bearbeiten", "Adresse auswählen", "Adresse zurücksetzen",
                               "Ansprechpartner auswählen", "Ansprechpartner zurücksetzen", "Felder leeren"};
    const QStringList knoepfe{"Neuen Kunden anlegen",         "Kunden bearbeiten",           "Adresse auswählen...", "Adresse zurücksetzen",
                              "Ansprechpartner auswählen...", "Ansprechpartner zurücksetzen", "Felder leeren"};
    for (const int art : {0, 1, 3}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        QWidget *seite = f->Partner;
        auto *gruppe = seite->findChild<QGroupBox *>(QStringLiteral("RzPanelSeiteAdresseLinks"));
        ASSERT_NE(gruppe, nullptr);
        EXPECT_EQ(gruppe->title(), QStringLiteral("Bei diesem Kunden handelt es sich um..."));
        auto *label = seite->findChild<QLabel *>(QStringLiteral("RzLabelAktionAusfuehren"));
        ASSERT_NE(label, nullptr) << "no action list";
        EXPECT_EQ(label->text(), QStringLiteral("Aktion ausführen:"));
        EXPECT_TRUE(label->isVisibleTo(seite));
        auto *liste = seite->findChild<QComboBox *>(QStringLiteral("cxImageComboBoxStammdatenAktionen"));
        auto *ausfuehren = seite->findChild<QPushButton *>(QStringLiteral("ButtonStammdatenAktionAusfuehren"));
        ASSERT_TRUE(liste && ausfuehren);
        QStringList gezeigt;
        for (int i = 0; i < liste->count(); ++i)
            gezeigt << liste->itemText(i);
        EXPECT_EQ(gezeigt, aktionen);
        EXPECT_EQ(liste->currentText(), aktionen.first());
        EXPECT_EQ(ausfuehren->text(), QStringLiteral("Ausführen"));
        EXPECT_TRUE(ausfuehren->isVisibleTo(seite));
        for (QPushButton *b : seite->findChildren<QPushButton *>())
            if (b->isVisibleTo(seite))
                EXPECT_FALSE(knoepfe.contains(b->text())) << "a button of its own: " << b->text().toStdString();
        // "Adresse zurücksetzen" chosen by keys and executed: the address goes, the name stays.
        ASSERT_FALSE(f->Partner->cxDBTextEditStrasse->text().isEmpty());
        const QString name = f->Partner->cxDBTextEditKontaktname->text();
        const auto waehlen = [&](const QString &text) {
            liste->setFocus();
            QTest::keyClick(liste, Qt::Key_Home);
            for (int i = 0; i < liste->count() && liste->currentText() != text; ++i)
                QTest::keyClick(liste, Qt::Key_Down);
            ASSERT_EQ(liste->currentText(), text);
        };
        waehlen(QStringLiteral("Adresse zurücksetzen"));
        ASSERT_TRUE(ausfuehren->isEnabled());
        QTest::mouseClick(ausfuehren, Qt::LeftButton);
        EXPECT_TRUE(f->Partner->cxDBTextEditStrasse->text().isEmpty());
        EXPECT_TRUE(f->Modul().KopfDaten()->field(QStringLiteral("STREET")).asString().isEmpty());
        EXPECT_EQ(f->Partner->cxDBTextEditKontaktname->text(), name);
        // "Felder leeren": no customer is left, so none can be edited or given another address.
        waehlen(QStringLiteral("Felder leeren"));
        QTest::mouseClick(ausfuehren, Qt::LeftButton);
        EXPECT_TRUE(f->Partner->cxDBTextEditKontaktname->text().isEmpty());
        EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 0);
        for (const char *text : {"Kunden bearbeiten", "Adresse auswählen", "Ansprechpartner auswählen"}) {
            waehlen(QString::fromUtf8(text));
            EXPECT_FALSE(ausfuehren->isEnabled()) << text;
        }
        waehlen(QStringLiteral("Neuen Kunden anlegen"));
        EXPECT_TRUE(ausfuehren->isEnabled());
        // A free customer has no master data to act on: the list goes.
        QTest::mouseClick(f->Partner->cxRadioButtonFreierKunde, Qt::LeftButton);
        EXPECT_FALSE(liste->isVisibleTo(seite));
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// The head captions of quotes and orders, and the caption of the message when the head posted
// after a condition was chosen meets a row another workstation holds (quote, order, credit note,
// purchase order).
TEST_F(GetippteKopfaktionen, TheHeadFieldsAndAFailedHeadPostCarryTheirKindsCaptions)
{
    const auto beschriftung = [](QWidget *panel, QWidget *feld) {
        for (QFormLayout *l : panel->findChildren<QFormLayout *>())
            if (auto *label = qobject_cast<QLabel *>(l->labelForField(feld)))
                return label->text();
        return QString();
    };
    struct Fall
    {
        int art;
        const char *tabelle, *titel, *daten;
    };
    for (const Fall &c : {Fall{0, "MOV_OFFERS", "Angebotskopf speichern", "Angebotsdaten"},
                          Fall{1, "MOV_ORDERS", "Auftragskopf speichern", "Auftragsdaten"},
                          Fall{4, "MOV_CREDITS", "Gutschriftskopf speichern", "Gutschriftsdaten"},
                          Fall{7, "MOV_PURCHASE_ORDERS", "Bestellungskopf speichern", "Bestellungsdaten"}}) {
        SCOPED_TRACE(c.titel);
        const int id = wert(QStringLiteral("select min(ID) from %1 where CONTACTID > 0").arg(QLatin1String(c.tabelle))).toInt();
        ASSERT_GT(id, 0);
        // Another workstation changes the head row and keeps it.
        db::ConnectionParams p;
        p.database = firma->demo.databaseFile;
        p.user = programDatabaseAccount(firma->demo.iniFile).user;
        p.charset = QStringLiteral("UTF8");
        db::FbConnection anderer;
        anderer.attach(p);
        db::TransactionOptions o;
        o.wait = false;
        db::FbTransaction halter(&anderer, o);
        halter.start();
        {
            db::FbQuery q(&anderer, &halter);
            q.sql() << QStringLiteral("update %1 set NAME3 = NAME3 where ID = %2").arg(QLatin1String(c.tabelle)).arg(id);
            q.execute();
        }
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(c.art)));
        ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        ASSERT_NE(m, nullptr);
        auto *f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
        ASSERT_NE(f, nullptr);
        ferolt::documenteditors::HeadFieldsPanel &k = *f->Kopffelder;
        EXPECT_EQ(beschriftung(&k, k.cxDBDateEditDatum), QStringLiteral("Datum:"));
        if (c.art <= 1)
            EXPECT_EQ(beschriftung(&k, k.cxDBDateEditLieferdatum), QStringLiteral("Voraussichtlicher Liefertermin:"));
        EXPECT_EQ(beschriftung(&k, k.cxDBImageComboBoxUmsatzsteuerbefreiung), QStringLiteral("Optionen für Umsatzsteuerbefreiung:"));
        // Another payment condition chosen: the head is posted at once, and the row is held.
        auto *box = k.cxDBImageComboBoxStdZahlungskondition;
        const int jetzt = m->KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger();
        int andere = 0;
        for (int i = 0; i < box->count() && andere <= 0; ++i)
            if (const int v = box->itemData(i).toInt(); v > 0 && v != jetzt)
                andere = v;
        ASSERT_GT(andere, 0);
        firma->dialoge.clear();
        ASSERT_TRUE(box->setValue(andere));
        f->Listen->handle(box);
        EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), andere);
        ASSERT_FALSE(firma->dialoge.requests().isEmpty());
        EXPECT_EQ(firma->dialoge.last().caption, QLatin1String(c.titel));
        EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Fehler beim Speichern der %1 aufgetreten. [Wartezeit beim Posten überschritten. (-4)]")
                                                  .arg(QLatin1String(c.daten)));
        halter.rollback();
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace

namespace {

using GetippterLiefertermin = Getippt;

// The estimated delivery date typed into a quote's or an order's settings reaches every position,
// text rows too; cleared, it leaves none.
TEST_F(GetippterLiefertermin, TheHeadsEstimatedDeliveryDateReachesEveryPosition)
{
    for (const int art : {0, 1}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"));
        db::DataSet &p = *f->Modul().PositionsDaten();
        const auto termine = [&] {
            QList<QDate> t;
            for (p.first(); !p.eof(); p.next())
                if (!f->Modul().IstAktuellerDatensatzLeer())
                    t << p.field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).asDate();
            return t;
        };
        QDateEdit *liefer = f->Kopffelder->cxDBDateEditLieferdatum;
        liefer->setFocus();
        liefer->selectAll();
        QTest::keyClicks(liefer, QStringLiteral("20.05.2027"));
        QTest::keyClick(liefer, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).asDate(), QDate(2027, 5, 20));
        const QList<QDate> gesetzt = termine();
        ASSERT_FALSE(gesetzt.isEmpty());
        for (const QDate &d : gesetzt)
            EXPECT_EQ(d, QDate(2027, 5, 20));
        // Cleared by the Delete key: no position keeps a date.
        liefer->setFocus();
        QTest::keyClick(liefer, Qt::Key_Delete);
        QTest::keyClick(liefer, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(f->Modul().KopfDaten()->field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).isNull());
        for (p.first(); !p.eof(); p.next())
            EXPECT_TRUE(p.field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).isNull());
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace

// A dollar invoice to a customer abroad, opened again: its row shows the VAT rate it was
// written with (a sale is taxed by the firm's country, not the customer's), and the focus
// stands on its first row, not on the empty row below.
TEST_F(GetippteAuswahl, ADollarInvoiceToACustomerAbroadReopensWithItsRowsVatRateOnItsFirstRow)
{
    int id = 0;
    belegTippen(3, "K-10002", {{"P-30001", QStringLiteral("2")}}, id);
    ASSERT_GT(id, 0);
    const int code = wert(QStringLiteral("select VATCODE from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(id)).toInt();
    ASSERT_GE(code, 1);
    const double satz = wert(QStringLiteral("select VAT%1_PERCENT from MOV_INVOICES where ID = %2").arg(code).arg(id)).toDouble();
    ASSERT_GT(satz, 0);
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update MOV_INVOICES set CURRENCY = 2, EXCHANGERATE = 1.1, COUNTRY = 'US' where ID = %1").arg(id), trans.get());
    DocumentEditingFrameBase *f = wiederOeffnen(3, id);
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid &g = *grid(f);
    const QLocale de(QLocale::German);
    EXPECT_EQ(g.view()->displayText(0, g.view()->columnByName(QStringLiteral("VATCODE"))), de.toString(satz, 'f', 2) + QStringLiteral(" %"));
    EXPECT_EQ(g.view()->focusedRowIndex(), 0) << "the invoice's row, not the empty one";
    // The totals name their currencies: euro on the left of "=", dollar on the right.
    EXPECT_TRUE(f->Zusammenfassung->Nettobetrag->text().endsWith(QStringLiteral(" €"))) << f->Zusammenfassung->Nettobetrag->text().toStdString();
    EXPECT_TRUE(f->Zusammenfassung->NettobetragFW->text().endsWith(QStringLiteral(" $"))) << f->Zusammenfassung->NettobetragFW->text().toStdString();
    freigeben();
}
