// A firm of its own, as a newcomer makes it by keyboard and mouse: the company made in the company
// management, its first logon with the initial password replaced, its first-run set-up, and a
// clerk made in its user administration who logs on with the installation's folders; the firm's first
// customer and product typed into their editors, and the clerk's first invoice, saved and printed; a
// second firm's pages behind the maintenance wizards.

#include "BelegDruck.h"
#include "MainWindowFixture.h"
#include "ModalSteps.h"
#include "VersandBenutzer.h"
#include "ProgramServices.h"
#include "SummaryColumns.h"
#include "TestScreen.h"
#include "ZelleTippen.h"
#include "ZellenEingabe.h"

#include "00_Hauptprogramm/02_Hauptfenster/Einrichtung/uFO_EinrichtungsDialogAnzeigen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_GruppeNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_KennwortNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_Mandantenverwaltung02.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "configuration/numberranges/uFO_NummernKreisNeuBearbeiten01.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFR_Mahnungen01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_MahnungsVorgang.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungStornierenAnzeigen01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "02_Bewegungsdaten/16_Uebersicht/uFR_FirmenUebersicht01.h"
#include "maintenance/backup/uFO_Datensicherung01.h"
#include "ui/grids/ListTitleBar.h"
#include <QToolButton>
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "reporting/workshop/uFO_DruckvorlagenNeuBearbeiten01.h"
#include "reporting/workshop/uFR_BriefpapierUndDruckvorlagen01.h"
#include "platform/report/designer/DataTree.h"
#include <QTabBar>
#include <QTreeWidget>

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/ContactEditorServices.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/BankCodeDirectory.h"
#include "02_Bewegungsdaten/12_Bankdaten/Bankkonten/uFO_BankKontoNeuBearbeiten01.h"
#include "02_Bewegungsdaten/12_Bankdaten/uUN_BankDatenRoutinen.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PositionsGrid.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridColumn.h"
#include "ui/grids/PreisRaster.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramDatabaseAccount.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QRadioButton>
#include <QTabWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using testsupport::ModalSteps;
using Assistent = TFO_EinrichtungsDialogAnzeigen01;

namespace {

template <class T>
T *als(QDialog *d)
{
    T *t = qobject_cast<T *>(d);
    EXPECT_NE(t, nullptr) << (d ? d->metaObject()->className() : "kein Dialog");
    return t;
}

// Chooses in a list by typing its entry's beginning, as the keyboard does.
void waehlen(QComboBox *liste, const QString &eintrag)
{
    if (liste->isEditable()) {
        tippen(liste->lineEdit(), eintrag);
        QTest::keyClick(liste->lineEdit(), Qt::Key_Return);
        return;
    }
    liste->setFocus();
    QTest::keyClicks(liste, eintrag);
    EXPECT_TRUE(liste->currentText().startsWith(eintrag)) << liste->currentText().toStdString();
}

using testsupport::bildSichern;

// The set-up's pages that need an entry: the dunning levels' names, and typed numbers for the
// master data (a new company has no ranges of its own for them yet).
void pflichtSeitenFuellen(Assistent *w)
{
    if (w->aktuelleSeite() == int(einrichtung::Mahnwesen))
        for (int s = 0; s < 4; ++s)
            if (w->cxTextEditMahnstufeName[size_t(s)]->text().trimmed().isEmpty())
                tippen(w->cxTextEditMahnstufeName[size_t(s)], QStringLiteral("Mahnstufe %1").arg(s + 1));
    if (w->aktuelleSeite() == int(einrichtung::NummernkreiseStammdaten))
        for (Assistent::NummernkreisZeile &z : w->Nummernkreise) {
            if (z.Art != nkaKunden && z.Art != nkaLieferanten && z.Art != nkaProdukte)
                continue;
            QString manuell;
            for (int n = 0; n < z.Feld->count(); ++n)
                if (z.Feld->itemText(n).contains(QStringLiteral("manuelle Eingabe")))
                    manuell = z.Feld->itemText(n);
            waehlen(z.Feld, manuell);
        }
}

// Opens a list and clicks its entry, as the mouse does (typing would pass over other entries).
void ausListeKlicken(QComboBox *liste, const QString &eintrag)
{
    const int i = liste->findText(eintrag);
    ASSERT_GE(i, 0) << eintrag.toStdString();
    liste->showPopup();
    QAbstractItemView *v = liste->view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
}

// Brings the tabs holding the field to the front, as the user clicks them.
void zeigen(QWidget *feld)
{
    QList<std::pair<QTabWidget *, QWidget *>> wege;
    for (QWidget *w = feld; w && w->parentWidget(); w = w->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()); t && t->indexOf(w) >= 0)
            wege.prepend({t, w});
    for (const auto &[reiter, seite] : wege) {
        const int i = reiter->indexOf(seite);
        QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(i).center());
        EXPECT_EQ(reiter->currentIndex(), i);
    }
}

// Types a number into a cell of a price grid as a person does.
void preisZelleTippen(ferolt::ui::TPreisRaster *preise, int zeile, const char *feld, const QString &text)
{
    testsupport::tabellenZelleTippen(preise, preise->model()->index(zeile, preise->spalteZuFeld(QString::fromLatin1(feld))), text);
}

QString zellenText(ferolt::ui::TPreisRaster *preise, int zeile, const char *feld)
{
    const QTableWidgetItem *it = preise->item(zeile, preise->spalteZuFeld(QString::fromLatin1(feld)));
    return it ? it->text() : QString();
}

// Clicks the shown button with that caption.
void klicken(QWidget *fenster, const QString &beschriftung)
{
    for (QAbstractButton *b : fenster->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == beschriftung) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << beschriftung.toStdString();
}

// Clicks the tab of the tab widget that shows the page.
void reiterKlicken(QTabWidget *reiter, QWidget *seite)
{
    const int i = reiter->indexOf(seite);
    ASSERT_GE(i, 0);
    QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(i).center());
    ASSERT_EQ(reiter->currentIndex(), i);
}

// The balloon hints shown in the window, for a failure's message.
QString offeneHinweise(QWidget *w)
{
    QString hinweise;
    for (auto *b : w->findChildren<ferolt::ui::BalloonHint *>())
        if (b->isShowing())
            hinweise += b->text() + QLatin1Char('|');
    return hinweise;
}

// The step for "Benutzerverwaltung...": a new user in the Administrators' group, typed into the
// user editor that "Neu" opens, then "Speichern".
void benutzerAnlegen(ModalSteps &schritte)
{
    schritte.add([](QDialog *d) {
        auto *w = als<TFO_BenutzerUndGruppenNeuBearbeiten01>(d);
        ASSERT_TRUE(w);
        QTableWidget *gruppen = w->cxGridBenutzerGruppen;
        QTableWidgetItem *zeile = gruppen->item(w->gruppenZeile(-2), 0);
        ASSERT_NE(zeile, nullptr);
        QTest::mouseClick(gruppen->viewport(), Qt::LeftButton, {}, gruppen->visualItemRect(zeile).center());
        QTest::mouseClick(w->ButtonNeu, Qt::LeftButton);
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    });
    schritte.add([](QDialog *d) {
        auto *e = als<TFO_BenutzerNeuBearbeiten01>(d);
        ASSERT_TRUE(e);
        tippen(e->cxDBTextEditVorname, QStringLiteral("Lena"));
        tippen(e->cxDBTextEditNachname, QStringLiteral("Sommer"));
        tippen(e->cxDBTextEditBenutzername, QStringLiteral("lsommer"));
        tippen(e->cxDBTextEditKennwort, QStringLiteral("Lena 2027"));
        tippen(e->cxTextEditKennwortBestaetigung, QStringLiteral("Lena 2027"));
        QTest::mouseClick(e->ButtonSpeichern, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible());
    });
}

// A private customer as the customer editor takes him, field by field.
struct Privatkunde
{
    QString nummer, vorname, nachname, strasse, ort, plz;
};

// The step for the customer editor that "Neu..." opens: "Privat", the fields typed, "Speichern".
std::function<void(QDialog *)> privatkundeTippen(const Privatkunde &kunde)
{
    return [kunde](QDialog *d) {
        auto *k = als<ferolt::contacts::TFO_KontakteNeuBearbeiten01>(d);
        ASSERT_TRUE(k);
        QAbstractButton *privat = k->cxDBRadioGroupKontaktart()->button(1);
        ASSERT_NE(privat, nullptr);
        QTest::mouseClick(privat, Qt::LeftButton, {}, QPoint(6, privat->height() / 2));
        tippen(k->KontaktNummer(), kunde.nummer);
        waehlen(k->Anrede(), QStringLiteral("Herr"));
        tippen(k->Vorname(), kunde.vorname);
        tippen(k->Nachname(), kunde.nachname);
        tippen(k->Strasse(), kunde.strasse);
        // The postcode first, as the address is written: a city alone that several shipped places
        // share ("Zürich") opens the place list.
        tippen(k->PLZ(), kunde.plz);
        tippen(k->Ort(), kunde.ort);
        QTest::mouseClick(k->ButtonSpeichern(), Qt::LeftButton);
        EXPECT_FALSE(k->isVisible()) << offeneHinweise(k).toStdString();
    };
}

// The step for the product editor that "Neu..." opens: its number, Tab, "Eichenbohle 40 mm", the
// next product type, a net price of 48,50 typed into the price row, "Speichern".
std::function<void(QDialog *)> produktTippen(const QString &nummer)
{
    return [nummer](QDialog *d) {
        auto *p = als<ferolt::products::TFO_ProduktNeuBearbeiten01>(d);
        ASSERT_TRUE(p);
        tippen(p->DIRegExMaskEditProduktNummer, nummer);
        QTest::keyClick(p->DIRegExMaskEditProduktNummer, Qt::Key_Tab);
        p->DBRichViewEditProduktBeschreibung->setFocus();
        QTest::keyClicks(p->DBRichViewEditProduktBeschreibung, QStringLiteral("Eichenbohle 40 mm"));
        p->cxDBImageComboBoxProdukttyp->setFocus();
        QTest::keyClick(p->cxDBImageComboBoxProdukttyp, Qt::Key_Down);
        reiterKlicken(p->RzPageControlProduktDaten, p->TabSheetVerkaufspreise);
        ASSERT_EQ(p->cxGridPreise->rowCount(), 1);
        ASSERT_NO_FATAL_FAILURE(preisZelleTippen(p->cxGridPreise, 0, "PRICE_NET", QStringLiteral("48,50")));
        QTest::mouseClick(p->ButtonSpeichern, Qt::LeftButton);
        EXPECT_FALSE(p->isVisible()) << offeneHinweise(p).toStdString();
    };
}

// The step for the invoice editor that "Neu..." opens: the customer's number, Return, the product's
// number into the first row, "Speichern".
std::function<void(QDialog *)> rechnungTippen(const QString &kundenNummer, const QString &produktNummer)
{
    return [kundenNummer, produktNummer](QDialog *d) {
        auto *editor = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(d);
        ASSERT_NE(editor, nullptr) << d->metaObject()->className();
        ASSERT_NE(editor->modulVonTab(editor->tabs()->currentIndex()), nullptr);
        auto *beleg = dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(editor->modulVonTab(editor->tabs()->currentIndex())->Frame());
        ASSERT_NE(beleg, nullptr);
        QLineEdit *kunde = beleg->Partner()->cxTextEditSucheKundennummer;
        tippen(kunde, kundenNummer);
        QTest::keyClick(kunde, Qt::Key_Return);
        QApplication::processEvents();
        auto *positionen = beleg->findChild<ferolt::editors::PositionsGrid *>();
        ASSERT_NE(positionen, nullptr);
        zelleTippen(*positionen, 0, "PRODUCTID", produktNummer, Qt::Key_Return);
        QTest::mouseClick(editor->ButtonSpeichern, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(editor->isVisible()) << offeneHinweise(editor).toStdString();
    };
}

class NeueFirmaTest : public MainWindowTest
{
protected:
    QString datei() const { return ordner.path() + QStringLiteral("/Database/KOPUDB2.fdb"); }
    QString wert(const QString &sql) const { return datenbankWert(2, sql); }
    // The services the program starts above its main window, as it starts them.
    void programmDienste()
    {
        installMasterDataServices();
        dienste = std::make_unique<ProgramServices>();
        // No online services: their question is not what this path is about.
        mainWindowHooks().OnlineErlaubnisAbfragen = {};
        if (Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->install();
    }
    void TearDown() override
    {
        // The window closes its work areas while the services still stand, as the program ends.
        if (fenster && fenster->isVisible()) {
            fenster->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (dienste && Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->uninstall();
        dienste.reset();
    }
    // Waits until the queued window steps have run (a bound on the wait for the windows, no timing).
    static void schritteAbwarten(ModalSteps &schritte)
    {
        for (int i = 0; i < 50 && schritte.pending() > 0; ++i)
            QTest::qWait(100);
    }
    // Opens the list of the main window's action and clicks its "Neu...": the queued steps fill the
    // window that opens.
    void neuInListe(ModalSteps &schritte, const char *aktion)
    {
        fenster->Aktion(QString::fromLatin1(aktion))->trigger();
        leerlauf();
        klicken(fenster.get(), QStringLiteral("Neu..."));
        schritteAbwarten(schritte);
        ASSERT_EQ(schritte.pending(), 0) << aktion;
    }
    // Einstellungen → "Mandantenverwaltung..." makes the company "Weber Holzbau" in slot 2; its first
    // logon replaces the initial password and meets the set-up, whose pages Seiten fills before
    // each "Weiter" (the firm's name, legal form and address are typed here).
    void firmaAnlegenUndEinrichten(ModalSteps &schritte, const std::function<void(Assistent *, ModalSteps &)> &seiten)
    {
        mainWindowHooks().EinrichtungsDialogAnzeigen = [] { return int(EinrichtungsDialogAnzeigen(nullptr)); };
        starten();
        programmDienste();
        ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
        leerlauf();

        // Einstellungen → "Mandantenverwaltung...": slot 2 activated by a click, named, saved.
        schritte.add([](QDialog *d) {
            auto *w = als<TFO_Mandantenverwaltung02>(d);
            ASSERT_TRUE(w);
            QTableWidget *g = w->cxGridMandanten;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(2, TFO_Mandantenverwaltung02::spAktiv)).center());
            auto *editor = g->viewport()->findChild<QLineEdit *>();
            ASSERT_NE(editor, nullptr);
            tippen(editor, QStringLiteral("Weber Holzbau"));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
        });
        dialoge.clear();
        fenster->Aktion(QStringLiteral("ActionMandantenVerwaltungAnzeigen"))->trigger();
        ASSERT_EQ(schritte.pending(), 0);
        ASSERT_TRUE(QFileInfo::exists(datei()));
        EXPECT_EQ(IniWertLesen(iniDatei(), QStringLiteral("Database 2"), QStringLiteral("DBName")), QStringLiteral("Weber Holzbau"));
        // Its bank codes: every row of the Bundesbank's directory of the system's package.
        {
            QFile bundesbank(BundesbankVerzeichnisDatei(QString::fromLatin1(BundesbankVerzeichnisOrdnerStandard)));
            ASSERT_TRUE(bundesbank.open(QIODevice::ReadOnly)) << "the package libktoblzcheck1v5 is not installed";
            int zeilen = 0;
            for (const QByteArray &z : bundesbank.readAll().split('\n'))
                zeilen += z.trimmed().isEmpty() ? 0 : 1;
            EXPECT_EQ(wert(QStringLiteral("select count(*) from SYS_BANKCODES")).toInt(), zeilen);
        }
        ASSERT_FALSE(dialoge.requests().isEmpty());
        EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Die Datenbank des Mandanten \"Weber Holzbau\" wurde neu angelegt")));

        // Logged off with the padlock; the new company chosen at the logon, the Administrator with the
        // installation's initial password, which is replaced at once.
        fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
        leerlauf();
        TFR_BenutzerAnmeldung01 *anmeldung = BenutzerAnmeldungFrame();
        ASSERT_NE(anmeldung, nullptr);
        // A name typed before the company is changed goes with the other company's users; it is
        // typed again afterwards.
        tippen(anmeldung->cxPopupEditBenutzerName, QStringLiteral("Administrator"));
        QComboBox *mandanten = anmeldung->cxImageComboBoxMandanten;
        mandanten->setFocus();
        for (int i = 0; i < mandanten->count() && !mandanten->currentText().contains(QStringLiteral("Weber Holzbau")); ++i)
            QTest::keyClick(mandanten, Qt::Key_Down);
        ASSERT_TRUE(mandanten->currentText().contains(QStringLiteral("Weber Holzbau"))) << mandanten->currentText().toStdString();
        leerlauf();
        EXPECT_EQ(anmeldung->cxPopupEditBenutzerName->text(), QString());
        tippen(anmeldung->cxPopupEditBenutzerName, QStringLiteral("Administrator"));
        tippen(anmeldung->cxTextEditKennwort, QStringLiteral("Start 1"));
        schritte.add([](QDialog *d) {
            auto *k = als<TFO_KennwortNeuBearbeiten01>(d);
            ASSERT_TRUE(k);
            tippen(k->cxTextEditBisherigesKennwort, QStringLiteral("Start 1"));
            tippen(k->cxTextEditNeuesKennwort, QStringLiteral("Holz 2027!"));
            tippen(k->cxTextEditKennwortBestaetigung, QStringLiteral("Holz 2027!"));
            QTest::mouseClick(k->ButtonSpeichern, Qt::LeftButton);
        });
        // The first logon of the new company meets its first-run set-up.
        QString titel;
        schritte.add([&](QDialog *d) {
            Assistent *w = als<Assistent>(d);
            ASSERT_TRUE(w);
            titel = w->windowTitle();
            klicken(w, QStringLiteral("Ausführliche Einrichtung"));
            ASSERT_EQ(w->aktuelleSeite(), int(einrichtung::Firmenanschrift));
            // The name the company management gave it.
            EXPECT_EQ(w->cxTextEditFirmenAngabenName->text(), QStringLiteral("Weber Holzbau"));
            tippen(w->cxTextEditFirmenAngabenName, QStringLiteral("Weber Holzbau"));
            waehlen(w->cxComboBoxFirmenAngabenRechtsform, QStringLiteral("GmbH"));
            waehlen(w->cxImageComboBoxFirmenAngabenLand, QStringLiteral("Deutschland"));
            EXPECT_EQ(w->cxImageComboBoxFirmenAngabenLand->value().toString(), QStringLiteral("DE"));
            tippen(w->cxTextEditFirmenAngabenStrasse, QStringLiteral("Holzweg 3"));
            tippen(w->cxButtonEditFirmenAngabenPLZ, QStringLiteral("79098"));
            tippen(w->cxButtonEditFirmenAngabenOrt, QStringLiteral("Freiburg"));
            tippen(w->cxTextEditTelefon1, QStringLiteral("0761 123456"));
            tippen(w->cxTextEditSteuernummer, QStringLiteral("06/123/45678"));
            for (int i = 0; i < 12 && w->aktuelleSeite() != int(einrichtung::Zusammenfassung); ++i) {
                seiten(w, schritte);
                const int vorher = w->aktuelleSeite();
                klicken(w, QStringLiteral("Weiter"));
                QString hinweis;
                for (auto *b : w->findChildren<ferolt::ui::BalloonHint *>())
                    if (b->isShowing())
                        hinweis = b->text();
                ASSERT_NE(w->aktuelleSeite(), vorher) << "refused on page " << vorher << ": " << hinweis.toStdString();
            }
            EXPECT_TRUE(w->cxMemoZusammenfassung->toPlainText().startsWith(QStringLiteral("Weber Holzbau GmbH\n")))
                << w->cxMemoZusammenfassung->toPlainText().toStdString();
            bildSichern(w, "320-setup-summary");
            // Every value of the summary starts at one place, whatever its label's tab count.
            const auto spalten = testsupport::summaryValueColumns(w->cxMemoZusammenfassung);
            EXPECT_EQ(spalten.size(), 1) << testsupport::describeColumns(spalten).toStdString();
            klicken(w, w->ActionSpeichern->text().remove(QLatin1Char('&')));
        });
        QTest::keyClick(anmeldung->cxTextEditKennwort, Qt::Key_Return);
        schritteAbwarten(schritte);
        EXPECT_EQ(schritte.pending(), 0);
        EXPECT_EQ(titel, QStringLiteral("Einrichtung einer neuen Firma"));
        EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 2);
        EXPECT_TRUE(passwords::verify(QStringLiteral("Holz 2027!"), wert(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = -102"))));
    }
    std::unique_ptr<ProgramServices> dienste;
};

} // namespace

TEST_F(NeueFirmaTest, ANewCompanyIsMadeSetUpAndGivenAClerkByKeyboard)
{
    ModalSteps schritte;
    firmaAnlegenUndEinrichten(schritte, [](Assistent *w, ModalSteps &schritte) {
            pflichtSeitenFuellen(w);
            // The firm's bank account, typed into the bank-account editor.
            if (w->aktuelleSeite() == int(einrichtung::Bankverbindung)) {
                schritte.add([&schritte](QDialog *d) {
                    auto *b = als<ferolt::bankaccounts::TFO_BankKontoNeuBearbeiten01>(d);
                    ASSERT_TRUE(b);
                    // The firm's country, as its address typed on the first page says.
                    EXPECT_EQ(b->cxDBImageComboBoxLand->value().toString(), QStringLiteral("DE"));
                    tippen(b->cxDBTextEditKontoinhaber, QStringLiteral("Weber Holzbau GmbH"));
                    // A bank of the directory: its code has branches, so the list "BLZ-Suche" offers
                    // them; Return takes the row it stands on.
                    QString liste;
                    schritte.add([&liste](QDialog *l) {
                        liste = l->windowTitle();
                        bildSichern(l, "342-bank-code-list");
                        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : l, Qt::Key_Return);
                    });
                    tippen(b->cxDBTextEditIBAN, QStringLiteral("DE02 1203 0000 0000 2020 51"));
                    QTest::keyClick(b->cxDBTextEditIBAN, Qt::Key_Tab);
                    EXPECT_EQ(liste, QStringLiteral("BLZ-Suche"));
                    EXPECT_EQ(b->cxDBTextEditBLZ->text(), QStringLiteral("12030000"));
                    EXPECT_TRUE(b->cxDBTextEditBankname->text().startsWith(QStringLiteral("Deutsche Kreditbank")))
                        << b->cxDBTextEditBankname->text().toStdString();
                    EXPECT_EQ(b->cxDBTextEditBIC->text(), QStringLiteral("BYLADEM1001"));
                    bildSichern(b, "342-setup-bank-account");
                    if (!b->cxDBCheckBoxStandard->isChecked())
                        QTest::mouseClick(b->cxDBCheckBoxStandard, Qt::LeftButton, {}, QPoint(6, b->cxDBCheckBoxStandard->height() / 2));
                    QTest::mouseClick(b->speichernButton(), Qt::LeftButton);
                    EXPECT_FALSE(b->isVisible());
                });
                w->ActionBankverbindungNeu->trigger();
                EXPECT_EQ(w->cxGridBankverbindungen->rowCount(), 1);
            }
            // Invoices numbered by year.
            if (w->aktuelleSeite() == int(einrichtung::NummernkreiseVorgaenge)) {
                Assistent::NummernkreisZeile *z = w->nummernkreisZeile(nkaRechnungen);
                QString jahr;
                for (int n = 0; n < z->Feld->count(); ++n)
                    if (z->Feld->itemText(n).contains(QStringLiteral("Fortlaufend Jahr")))
                        jahr = z->Feld->itemText(n);
                ASSERT_FALSE(jahr.isEmpty());
                waehlen(z->Feld, jahr);
            }
    });

    TFR_BenutzerAnmeldung01 *anmeldung = nullptr;

    // What the set-up wrote into the new company.
    EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -8")), QStringLiteral("-1"));
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from BAS_COMPANY")), QStringLiteral("Weber Holzbau"));
    EXPECT_EQ(wert(QStringLiteral("select LEGAL_FORM from BAS_COMPANY")), QStringLiteral("GmbH"));
    EXPECT_EQ(wert(QStringLiteral("select STREET || ', ' || ZIPCODE || ' ' || CITY from BAS_COMPANY")),
              QStringLiteral("Holzweg 3, 79098 Freiburg"));

    // Logged off and on again in the same run: the replaced initial password no longer opens the
    // company, the new one does.
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    leerlauf();
    dialoge.clear();
    for (const QString &kennwort : {QStringLiteral("Start 1"), QStringLiteral("Holz 2027!")}) {
        anmeldung = BenutzerAnmeldungFrame();
        ASSERT_NE(anmeldung, nullptr) << kennwort.toStdString();
        tippen(anmeldung->cxPopupEditBenutzerName, QStringLiteral("Administrator"));
        tippen(anmeldung->cxTextEditKennwort, kennwort);
        QTest::keyClick(anmeldung->cxTextEditKennwort, Qt::Key_Return);
        leerlauf();
    }
    ASSERT_FALSE(dialoge.requests().isEmpty());
    EXPECT_EQ(dialoge.requests().first().text,
              QStringLiteral("Die Kombination aus Benutzername und Kennwort stimmt nicht. Bitte überprüfen Sie Ihre Eingabe."));
    EXPECT_EQ(dialoge.requests().size(), 1);
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung) << "the new password opens the company";

    // Einstellungen → "Benutzerverwaltung...": a clerk of the firm in the Administrators' group.
    benutzerAnlegen(schritte);
    fenster->Aktion(QStringLiteral("ActionBenutzerVerwaltungAnzeigen"))->trigger();
    schritteAbwarten(schritte);
    ASSERT_EQ(schritte.pending(), 0);
    const QString id = wert(QStringLiteral("select ID from BAS_USERS where USERNAME = 'lsommer'"));
    ASSERT_GT(id.toInt(), 0) << id.toStdString();

    // Stammdaten → Kunden → "Neu...": a business customer with its contact person, by its typed number.
    schritte.add([](QDialog *d) {
        auto *k = als<ferolt::contacts::TFO_KontakteNeuBearbeiten01>(d);
        ASSERT_TRUE(k);
        QAbstractButton *firma = k->cxDBRadioGroupKontaktart()->button(2);
        ASSERT_NE(firma, nullptr);
        QTest::mouseClick(firma, Qt::LeftButton, {}, QPoint(6, firma->height() / 2));
        tippen(k->Firmenname(), QStringLiteral("Holzhandel Berg KG"));
        tippen(k->Strasse(), QStringLiteral("Sägeweg 5"));
        tippen(k->Ort(), QStringLiteral("Freiburg"));
        tippen(k->PLZ(), QStringLiteral("79100"));
        tippen(k->KontaktNummer(), QStringLiteral("K-1"));
        waehlen(k->HauptAnrede(), QStringLiteral("Herr"));
        tippen(k->HauptVorname(), QStringLiteral("Jonas"));
        tippen(k->HauptNachname(), QStringLiteral("Berg"));
        QTest::mouseClick(k->ButtonSpeichern(), Qt::LeftButton);
        EXPECT_FALSE(k->isVisible());
    });
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionKundenAnzeigen"));
    EXPECT_EQ(wert(QStringLiteral("select NAME1 || '|' || CONTACTKIND from BAS_CONTACTS where CONTACTNO = 'K-1'")),
              QStringLiteral("Holzhandel Berg KG|2"));

    // Produkte → "Neu...": a product with its sales price typed into the price grid.
    schritte.add([](QDialog *d) {
        auto *p = als<ferolt::products::TFO_ProduktNeuBearbeiten01>(d);
        ASSERT_TRUE(p);
        tippen(p->DIRegExMaskEditProduktNummer, QStringLiteral("P-1"));
        QTest::keyClick(p->DIRegExMaskEditProduktNummer, Qt::Key_Tab);
        // The description fills the brief one; the type chosen by keys in its list.
        p->DBRichViewEditProduktBeschreibung->setFocus();
        QTest::keyClicks(p->DBRichViewEditProduktBeschreibung, QStringLiteral("Eichenbohle 40 mm"));
        p->cxDBImageComboBoxProdukttyp->setFocus();
        QTest::keyClick(p->cxDBImageComboBoxProdukttyp, Qt::Key_Down);
        EXPECT_FALSE(p->cxDBImageComboBoxProdukttyp->currentText().isEmpty());
        EXPECT_EQ(p->cxDBTextEditKurzbezeichnung->text(), QStringLiteral("Eichenbohle 40 mm"));
        reiterKlicken(p->RzPageControlProduktDaten, p->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *preise = p->cxGridPreise;
        ASSERT_EQ(preise->rowCount(), 1);
        ASSERT_NO_FATAL_FAILURE(preisZelleTippen(preise, 0, "PRICE_NET", QStringLiteral("48,50")));
        EXPECT_DOUBLE_EQ(preise->wert(0, QStringLiteral("PRICE_NET")).toDouble(), 48.5) << offeneHinweise(p).toStdString();
        // Its purchase price for every supplier: the gross follows at the product's 19 %, the
        // tier stays in German form.
        ASSERT_TRUE(p->cxDBCheckBoxEinkaufsprodukt->isEnabled()) << p->cxDBImageComboBoxProdukttyp->currentText().toStdString();
        if (!p->cxDBCheckBoxEinkaufsprodukt->isChecked())
            QTest::mouseClick(p->cxDBCheckBoxEinkaufsprodukt, Qt::LeftButton, {}, QPoint(6, p->cxDBCheckBoxEinkaufsprodukt->height() / 2));
        ASSERT_TRUE(p->cxDBCheckBoxEinkaufsprodukt->isChecked());
        reiterKlicken(p->RzPageControlProduktDaten, p->TabSheetEinkaufspreise);
        ASSERT_EQ(preise->rowCount(), 1);
        EXPECT_EQ(preise->wert(0, QStringLiteral("CONTACTID")).toInt(), -1);
        EXPECT_EQ(zellenText(preise, 0, "CONTACTID"), QStringLiteral("(alle Lieferanten)"));
        preisZelleTippen(preise, 0, "PRICE_NET", QStringLiteral("6,20"));
        EXPECT_DOUBLE_EQ(preise->wert(0, QStringLiteral("PRICE_NET")).toDouble(), 6.2) << offeneHinweise(p).toStdString();
        EXPECT_NEAR(preise->wert(0, QStringLiteral("PRICE_GROSS")).toDouble(), 7.378, 1e-9);
        EXPECT_TRUE(zellenText(preise, 0, "PRICE_GROSS").contains(QStringLiteral("7,38"))) << zellenText(preise, 0, "PRICE_GROSS").toStdString();
        EXPECT_EQ(zellenText(preise, 0, "QUANTITY"), QStringLiteral("1,00"));
        preisZelleTippen(preise, 0, "QUANTITY", QStringLiteral("1"));
        EXPECT_EQ(zellenText(preise, 0, "QUANTITY"), QStringLiteral("1,00"));
        QTest::mouseClick(p->ButtonSpeichern, Qt::LeftButton);
        EXPECT_FALSE(p->isVisible()) << offeneHinweise(p).toStdString();
    });
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionProdukteAnzeigen"));
    EXPECT_EQ(wert(QStringLiteral("select BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where PRODUCTNO = 'P-1'")), QStringLiteral("Eichenbohle 40 mm"));
    EXPECT_EQ(wert(QStringLiteral("select cast(PRICE_NET * 100 as integer) || '|' || cast(PRICE_GROSS * 1000 as integer) from "
                                  "BAS_PRODUCTS_PRICES P join BAS_PRODUCTS B on B.ID = P.PRODUCTID where B.PRODUCTNO = 'P-1' and "
                                  "P.PRICETYPE = 1 and P.CONTACTID = -1")),
              QStringLiteral("620|7378"));

    // Logged on as that clerk, whose folders are the installation's, as the Administrator's are.
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    leerlauf();
    anmeldung = BenutzerAnmeldungFrame();
    ASSERT_NE(anmeldung, nullptr);
    tippen(anmeldung->cxPopupEditBenutzerName, QStringLiteral("lsommer"));
    tippen(anmeldung->cxTextEditKennwort, QStringLiteral("Lena 2027"));
    QTest::keyClick(anmeldung->cxTextEditKennwort, Qt::Key_Return);
    leerlauf();
    ASSERT_NE(Global()->glBenutzer, nullptr);
    EXPECT_EQ(Global()->glBenutzer->bnID, id.toInt());
    const QString programm = QFileInfo(iniDatei()).absolutePath() + QLatin1Char('/');
    const QString ordnerSql = QStringLiteral("select list(SETTING_TYPE || '=' || SETTING_VALUE, '|') from (select SETTING_TYPE, "
                                             "SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = %1 and SETTING_TYPE in (1, 5, 6, 58) "
                                             "order by SETTING_TYPE)");
    const QString erwartet = QStringLiteral("1=%1Reports/|5=%1Dokumente/|6=%1Archiv/|58=%1Export/").arg(programm);
    EXPECT_EQ(wert(ordnerSql.arg(id)), erwartet);
    EXPECT_EQ(wert(ordnerSql.arg(-102)), erwartet);

    // Finanzen → Rechnungen → "Neu...": the clerk types the invoice, the customer and the product
    // by their numbers, and saves it: the first number of the year's range.
    schritte.add(rechnungTippen(QStringLiteral("K-1"), QStringLiteral("P-1")));
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionRechnungenAnzeigen"));
    const QString nummer = QStringLiteral("%1-1").arg(QDate::currentDate().year());
    const QString rechnung = wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = '%1'").arg(nummer));
    ASSERT_GT(rechnung.toInt(), 0) << "no invoice " << nummer.toStdString() << ": "
                                   << wert(QStringLiteral("select list(INVOICENO) from MOV_INVOICES")).toStdString();

    // The row is measured against the purchase price for every supplier: 48,50 - 6,20 earned,
    // which the start page shows as today's gross profit.
    EXPECT_EQ(wert(QStringLiteral("select cast(PURCHASEPRICE_LC * 100 as integer) || '|' || cast(TOTALGROSS_PROFIT_LC * 100 as integer) "
                                  "from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-1'").arg(rechnung)),
              QStringLiteral("620|4230"));
    {
        ferolt::startpage::TFR_FirmenUebersichtDM start(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
        start.KennzahlenAktualisieren();
        double rohertrag = -1;
        for (const auto &k : start.Kennzahlen)
            if (k.LABEL == QStringLiteral("Rohertrag heute:"))
                rohertrag = k.AMOUNT;
        EXPECT_NEAR(rohertrag, 42.30, 1e-6);
    }

    // Printed with the shipped template: its number, the customer with the contact's greeting,
    // the product with the typed price and the clerk who typed it.
    db::FbTransaction lesen(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
    lesen.start();
    testsupport::TempFolder druck;
    const QString text = testsupport::belegDruckText(&lesen, 3, rechnung.toInt(), druck.path());
    lesen.rollback();
    for (const char *erwartet : {"Holzhandel Berg KG", "Herrn Jonas Berg", "Sägeweg 5", "79100 Freiburg", "K-1", "Eichenbohle 40 mm",
                                 "48,50", "57,72"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(nummer)) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("Bearbeiter Lena Sommer"))) << text.toStdString();

    // The letter paper laid under it: the new firm with its legal form, address, tax number and bank.
    lesen.start();
    const QString papier = testsupport::briefpapierDruckText(&lesen, 3, rechnung.toInt(), druck.path());
    lesen.rollback();
    for (const char *erwartet : {"Weber Holzbau GmbH", "Holzweg 3", "79098 Freiburg", "06/123/45678", "Deutsche Kreditbank",
                                 "DE02 1203 0000 0000 2020 51", "BYLADEM1001"})
        EXPECT_TRUE(papier.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << papier.toStdString();

    // Months later the invoice is overdue. Finanzen → "Mahnungen" opens on no letter; its "Neu..."
    // runs the wizard by clicks to its save, and the list shows the letter at once, as the page
    // opened again does.
    TFO_HauptdatenModulDM::instance()->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update MOV_INVOICES set INVOICE_DATE = dateadd(-120 day to INVOICE_DATE), LOCKED = -1 where ID = %1").arg(rechnung));
    fenster->Aktion(QStringLiteral("ActionMahnungenAnzeigen"))->trigger();
    leerlauf();
    ferolt::dunning::TFR_Mahnungen01 *mahnungen = ferolt::dunning::MahnungenFrame();
    ASSERT_NE(mahnungen, nullptr);
    EXPECT_EQ(mahnungen->titleBar()->title()->text(), QStringLiteral("Mahnungen (0 Einträge)"));
    // Another page, then "Mahnungen" again.
    const auto wiederOeffnen = [&] {
        fenster->Aktion(QStringLiteral("ActionRechnungenAnzeigen"))->trigger();
        leerlauf();
        fenster->Aktion(QStringLiteral("ActionMahnungenAnzeigen"))->trigger();
        leerlauf();
        mahnungen = ferolt::dunning::MahnungenFrame();
        ASSERT_NE(mahnungen, nullptr);
    };
    // A look at the collective letters, another page, and back: the page built again shows the
    // tab of the letters it lists.
    auto *reiter = mahnungen->findChild<QTabBar *>(QStringLiteral("cxTabMahnungen"));
    ASSERT_NE(reiter, nullptr);
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(1).center());
    ASSERT_EQ(reiter->currentIndex(), 1);
    ASSERT_NO_FATAL_FAILURE(wiederOeffnen());
    reiter = mahnungen->findChild<QTabBar *>(QStringLiteral("cxTabMahnungen"));
    ASSERT_NE(reiter, nullptr);
    EXPECT_EQ(reiter->currentIndex(), 1) << "the page lists the collective letters still";
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(0).center());
    EXPECT_EQ(reiter->currentIndex(), 0);
    bool gespeichert = false;
    schritte.add([&](QDialog *d) {
        auto *w = qobject_cast<ferolt::dunning::TFO_MahnungNeu01 *>(d);
        ASSERT_NE(w, nullptr);
        grid::GridView *v = w->cxGridRechnungenView;
        int r = -1;
        for (int z = 0; z < v->rowCount(); ++z)
            if (v->rowKind(z) == grid::RowKind::Data && v->value(z, v->columnByFieldName(QStringLiteral("ID"))).toInt() == rechnung.toInt())
                r = z;
        ASSERT_GE(r, 0) << "the overdue invoice is offered";
        grid::GridColumn *auswahl = v->columnByFieldName(QStringLiteral("SELECTED"));
        auto *body = w->cxGridRechnungen->body();
        const auto angehakt = [&] { return v->value(r, auswahl).toBool(); };
        if (!angehakt())
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(r, auswahl->sourceColumn())).center());
        ASSERT_TRUE(angehakt());
        for (int seite = 1; seite < 4; ++seite)
            QTest::mouseClick(w->ButtonWeiter, Qt::LeftButton);
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
        gespeichert = true;
    });
    klicken(fenster.get(), QStringLiteral("Neu..."));
    schritteAbwarten(schritte);
    ASSERT_TRUE(gespeichert);
    leerlauf();
    ASSERT_EQ(wert(QStringLiteral("select count(*) from MOV_DUNNINGS where ID > 0")), QStringLiteral("1"));
    EXPECT_EQ(ferolt::dunning::MahnungenFrame()->titleBar()->title()->text(), QStringLiteral("Mahnungen (1 Eintrag)"));
    ASSERT_NO_FATAL_FAILURE(wiederOeffnen());
    EXPECT_EQ(mahnungen->titleBar()->title()->text(), QStringLiteral("Mahnungen (1 Eintrag)"));
    testsupport::bildSichern(fenster.get(), "neuefirma-mahnungen");
}

// A user made in the set-up with "Benutzer verwalten..." is offered on its logon page before the
// set-up is saved, can be chosen for the automatic logon, and stands in the program's user list
// after the save without a new logon.
TEST_F(NeueFirmaTest, AUserMadeInTheSetUpIsOfferedForTheAutomaticLogon)
{
    ModalSteps schritte;
    QStringList angeboten;
    firmaAnlegenUndEinrichten(schritte, [&](Assistent *w, ModalSteps &schritte) {
        pflichtSeitenFuellen(w);
        if (w->aktuelleSeite() == int(einrichtung::Benutzer)) {
            auto *knopf = w->findChild<QPushButton *>(QStringLiteral("ButtonBenutzerverwaltung"));
            ASSERT_NE(knopf, nullptr);
            EXPECT_EQ(knopf->text(), QStringLiteral("Benutzer verwalten..."));
            benutzerAnlegen(schritte);
            QTest::mouseClick(knopf, Qt::LeftButton);
            EXPECT_EQ(schritte.pending(), 0);
        }
        if (w->aktuelleSeite() == int(einrichtung::Anmeldung)) {
            QRadioButton *automatisch = w->cxRadioButtonStandardAnemldungAutomatisch;
            QTest::mouseClick(automatisch, Qt::LeftButton, {}, QPoint(6, automatisch->height() / 2));
            ASSERT_TRUE(w->RzGroupBoxAnmeldedaten->isEnabled());
            QComboBox *firmen = w->cxComboBoxStandardDatenbank;
            const int firma = firmen->findText(QStringLiteral("Weber Holzbau"), Qt::MatchContains);
            ASSERT_GE(firma, 0);
            ausListeKlicken(firmen, firmen->itemText(firma));
            QComboBox *benutzer = w->cxComboBoxStandardBenutzer;
            for (int i = 0; i < benutzer->count(); ++i)
                angeboten << benutzer->itemText(i);
            ASSERT_TRUE(angeboten.contains(QStringLiteral("Sommer (lsommer)"))) << angeboten.join(QStringLiteral(", ")).toStdString();
            ausListeKlicken(benutzer, QStringLiteral("Sommer (lsommer)"));
            EXPECT_EQ(benutzer->currentText(), QStringLiteral("Sommer (lsommer)"));
            tippen(w->cxTextEditStandardKennwort, QStringLiteral("Lena 2027"));
            bildSichern(w, "331-setup-logon-page");
        }
    });
    ASSERT_EQ(schritte.pending(), 0);
    EXPECT_TRUE(angeboten.contains(QStringLiteral("Administrator (Administrator)"))) << angeboten.join(QStringLiteral(", ")).toStdString();

    // Saved with the set-up: the user's row, the automatic logon's name, the program's user list.
    const int id = wert(QStringLiteral("select ID from BAS_USERS where USERNAME = 'lsommer'")).toInt();
    ASSERT_GT(id, 0);
    ferolt::configuration::TStandardDatenbank sd;
    sd.AnmeldeDatenAusINIDateiLesen();
    EXPECT_TRUE(sd.AutomatischAnmelden());
    EXPECT_EQ(sd.AnmeldeName(), QStringLiteral("lsommer"));
    EXPECT_EQ(int(sd.Mandant()), 2);
    ASSERT_TRUE(Global() && Global()->glBenutzerListe);
    EXPECT_EQ(Global()->glBenutzerListe->HoleIDVonAnmeldeName(QStringLiteral("lsommer")), id);
}

// The question on online services decides for the whole installation: it waits for a logon of
// someone who may run the online update, as its menu entry "Nutzung der Onlinedienste..." does.
TEST_F(NeueFirmaTest, TheOnlineServicesQuestionWaitsForAUserWhoMayRunTheOnlineUpdate)
{
    ModalSteps schritte;
    firmaAnlegenUndEinrichten(schritte, [](Assistent *w, ModalSteps &) { pflichtSeitenFuellen(w); });
    ASSERT_EQ(schritte.pending(), 0);
    // Einstellungen → "Benutzerverwaltung...": a group "Versand" with one ordinary right and the clerk in it.
    versandGruppeMitBenutzerSchritte(schritte, QStringLiteral("Lena"), QStringLiteral("Sommer"), QStringLiteral("lsommer"),
                                     QStringLiteral("Lena 2027"));
    fenster->Aktion(QStringLiteral("ActionBenutzerVerwaltungAnzeigen"))->trigger();
    schritteAbwarten(schritte);
    ASSERT_EQ(schritte.pending(), 0);
    const int lena = wert(QStringLiteral("select ID from BAS_USERS where USERNAME = 'lsommer'")).toInt();
    ASSERT_GT(lena, 0);
    ASSERT_TRUE(IniWertLesen(iniDatei(), QStringLiteral("System Configuration"), QStringLiteral("OnlineDiensteAktivieren")).isEmpty());

    // The program ends and starts again: the clerk logs on first, then the Administrator.
    TearDown();
    fenster.reset();
    starten();
    programmDienste();
    QList<int> gefragt;
    mainWindowHooks().OnlineErlaubnisAbfragen = [&gefragt](bool nurWennNichtGesetzt) {
        EXPECT_TRUE(nurWennNichtGesetzt);
        gefragt << (Global() && Global()->glBenutzer ? Global()->glBenutzer->bnID : 0);
    };
    leerlauf();
    for (const auto &[name, kennwort] : {std::pair{QStringLiteral("lsommer"), QStringLiteral("Lena 2027")},
                                         std::pair{QStringLiteral("Administrator"), QStringLiteral("Holz 2027!")}}) {
        TFR_BenutzerAnmeldung01 *anmeldung = BenutzerAnmeldungFrame();
        ASSERT_NE(anmeldung, nullptr) << name.toStdString();
        QComboBox *mandanten = anmeldung->cxImageComboBoxMandanten;
        mandanten->setFocus();
        for (int i = 0; i < mandanten->count() && !mandanten->currentText().contains(QStringLiteral("Weber Holzbau")); ++i)
            QTest::keyClick(mandanten, Qt::Key_Down);
        leerlauf();
        ASSERT_TRUE(anmeldenTippen(name, kennwort));
        leerlauf();
        ASSERT_TRUE(Global()->glBenutzer) << name.toStdString();
        if (name == QStringLiteral("lsommer")) {
            EXPECT_EQ(Global()->glBenutzer->bnID, lena);
            EXPECT_TRUE(gefragt.isEmpty()) << "asked of the clerk";
            fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
            leerlauf();
        }
    }
    EXPECT_EQ(gefragt, QList<int>{-102}) << "asked once, of the Administrator";
}

// A firm of its own numbers its customers and products from the templates it was shipped with,
// chosen in the set-up's "<neuen Nummernkreis anlegen...>", and its letters greet, ask and name
// their level with the texts it was shipped with and the level names typed in the set-up.
TEST_F(NeueFirmaTest, ItsRangesComeFromTheShippedTemplatesAndItsLettersGreetAskAndNameTheirLevel)
{
    using ferolt::numberranges::TFO_NummernKreisNeuBearbeiten01;
    // The rule dialog as a person fills it: a name, the "Kürzel" template, its code, start at 1.
    const auto regel = [](const QString &name, const QString &kuerzel) {
        return [name, kuerzel](QDialog *d) {
            auto *f = als<TFO_NummernKreisNeuBearbeiten01>(d);
            ASSERT_TRUE(f);
            QStringList vorlagen;
            int kurz = -1;
            for (int i = 0; i < f->Vorlage->count(); ++i) {
                vorlagen << f->Vorlage->itemText(i);
                if (f->Vorlage->itemText(i).contains(QStringLiteral("Kürzel")))
                    kurz = i;
            }
            ASSERT_GE(kurz, 0) << "templates offered: " << vorlagen.join(QStringLiteral(", ")).toStdString();
            tippen(f->Bezeichnung, name);
            f->Vorlage->setFocus();
            f->Vorlage->setCurrentIndex(kurz);
            emit f->Vorlage->activated(kurz);
            ASSERT_TRUE(f->Teile[0]->isEnabled());
            bildSichern(f, kuerzel == QLatin1String("K") ? "320-rule-dialog-template" : "320-rule-dialog-template-products");
            const int wert = f->Teile[0]->findText(kuerzel);
            ASSERT_GE(wert, 0) << "the template's value is offered";
            f->Teile[0]->setCurrentIndex(wert);
            emit f->Teile[0]->activated(wert);
            if (f->Startwert->isEnabled()) {
                f->Startwert->selectAll();
                QTest::keyClicks(f->Startwert, QStringLiteral("1"));
            }
            f->Knoepfe.saveAction->trigger();
            EXPECT_FALSE(f->isVisible()) << offeneHinweise(f).toStdString();
        };
    };
    ModalSteps schritte;
    firmaAnlegenUndEinrichten(schritte, [&](Assistent *w, ModalSteps &schritte) {
        if (w->aktuelleSeite() == int(einrichtung::Mahnwesen)) {
            tippen(w->cxTextEditMahnstufeName[0], QStringLiteral("Freundliche Zahlungserinnerung"));
            for (int s = 1; s < 4; ++s)
                if (w->cxTextEditMahnstufeName[size_t(s)]->text().trimmed().isEmpty())
                    tippen(w->cxTextEditMahnstufeName[size_t(s)], QStringLiteral("Mahnstufe %1").arg(s + 1));
        }
        if (w->aktuelleSeite() == int(einrichtung::NummernkreiseStammdaten)) {
            for (Assistent::NummernkreisZeile &z : w->Nummernkreise) {
                if (z.Art == nkaKunden || z.Art == nkaProdukte) {
                    schritte.add(regel(z.Art == nkaKunden ? QStringLiteral("Kundennummern") : QStringLiteral("Produktnummern"),
                                       z.Art == nkaKunden ? QStringLiteral("K") : QStringLiteral("P")));
                    ausListeKlicken(z.Feld, QStringLiteral("<neuen Nummernkreis anlegen...>"));
                    EXPECT_EQ(schritte.pending(), 0);
                    EXPECT_TRUE(z.Beispiel->text().contains(z.Art == nkaKunden ? QStringLiteral("K-1") : QStringLiteral("P-1")))
                        << z.Beispiel->text().toStdString();
                    if (z.Art == nkaProdukte)
                        bildSichern(w, "320-setup-number-ranges");
                } else if (z.Art == nkaLieferanten) {
                    for (int n = 0; n < z.Feld->count(); ++n)
                        if (z.Feld->itemText(n).contains(QStringLiteral("manuelle Eingabe")))
                            waehlen(z.Feld, z.Feld->itemText(n));
                }
            }
        }
    });
    ASSERT_EQ(schritte.pending(), 0);
    fenster->resize(1280, 800);
    bildSichern(fenster.get(), "320-empty-firm-start-page");
    EXPECT_EQ(wert(QStringLiteral("select RULE_LABEL from SUP_NUMERATION_RULES where ASSIGNED_TO = 0 and DEFAULT_RULE = -1")),
              QStringLiteral("Kundennummern"));

    // Stammdaten → Kunden → "Neu...": a private customer; the number is the range's, not typed.
    schritte.add([](QDialog *d) {
        auto *k = als<ferolt::contacts::TFO_KontakteNeuBearbeiten01>(d);
        ASSERT_TRUE(k);
        QAbstractButton *privat = k->cxDBRadioGroupKontaktart()->button(1);
        ASSERT_NE(privat, nullptr);
        QTest::mouseClick(privat, Qt::LeftButton, {}, QPoint(6, privat->height() / 2));
        waehlen(k->Anrede(), QStringLiteral("Herr"));
        tippen(k->Vorname(), QStringLiteral("Jonas"));
        tippen(k->Nachname(), QStringLiteral("Berg"));
        tippen(k->Strasse(), QStringLiteral("Sägeweg 5"));
        tippen(k->Ort(), QStringLiteral("Freiburg"));
        tippen(k->PLZ(), QStringLiteral("79100"));
        QTest::mouseClick(k->ButtonSpeichern(), Qt::LeftButton);
        EXPECT_FALSE(k->isVisible()) << offeneHinweise(k).toStdString();
    });
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionKundenAnzeigen"));
    EXPECT_EQ(wert(QStringLiteral("select list(CONTACTNO) from BAS_CONTACTS where ID > 0")), QStringLiteral("K-1"));

    // Produkte → "Neu...": the same for the product.
    schritte.add([](QDialog *d) {
        auto *p = als<ferolt::products::TFO_ProduktNeuBearbeiten01>(d);
        ASSERT_TRUE(p);
        p->DBRichViewEditProduktBeschreibung->setFocus();
        QTest::keyClicks(p->DBRichViewEditProduktBeschreibung, QStringLiteral("Eichenbohle 40 mm"));
        p->cxDBImageComboBoxProdukttyp->setFocus();
        QTest::keyClick(p->cxDBImageComboBoxProdukttyp, Qt::Key_Down);
        reiterKlicken(p->RzPageControlProduktDaten, p->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *preise = p->cxGridPreise;
        ASSERT_EQ(preise->rowCount(), 1);
        ASSERT_NO_FATAL_FAILURE(preisZelleTippen(preise, 0, "PRICE_NET", QStringLiteral("48,50")));
        QTest::mouseClick(p->ButtonSpeichern, Qt::LeftButton);
        EXPECT_FALSE(p->isVisible()) << offeneHinweise(p).toStdString();
    });
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionProdukteAnzeigen"));
    EXPECT_EQ(wert(QStringLiteral("select list(PRODUCTNO) from BAS_PRODUCTS where ID > 0")), QStringLiteral("P-1"));

    // Finanzen → Rechnungen → "Neu...": the customer and the product by their new numbers.
    schritte.add(rechnungTippen(QStringLiteral("K-1"), QStringLiteral("P-1")));
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionRechnungenAnzeigen"));
    const int rechnung = wert(QStringLiteral("select max(ID) from MOV_INVOICES")).toInt();
    ASSERT_GT(rechnung, 0);
    const QString nummer = wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = %1").arg(rechnung));

    // Printed: greeted by name, the lead-in with the invoice's number, the request to pay by its date.
    testsupport::TempFolder druck;
    db::FbTransaction lesen(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
    lesen.start();
    const QString text = testsupport::belegDruckText(&lesen, 3, rechnung, druck.path()).simplified();
    lesen.rollback();
    for (const QString &erwartet : {QStringLiteral("Sehr geehrter Herr Berg,"),
                                    QStringLiteral("für unsere Lieferungen und Leistungen berechnen wir Ihnen mit der Rechnung ") + nummer,
                                    QStringLiteral("Bitte überweisen Sie den Betrag bis zum")})
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();

    // A business customer in Austria with its VAT number, tax-free as an intra-Community supply by
    // the reason the firm was shipped with: its invoice prints the reason's legal text.
    schritte.add([](QDialog *d) {
        auto *k = als<ferolt::contacts::TFO_KontakteNeuBearbeiten01>(d);
        ASSERT_TRUE(k);
        QAbstractButton *firma = k->cxDBRadioGroupKontaktart()->button(2);
        ASSERT_NE(firma, nullptr);
        QTest::mouseClick(firma, Qt::LeftButton, {}, QPoint(6, firma->height() / 2));
        tippen(k->Firmenname(), QStringLiteral("Tiroler Holz GmbH"));
        tippen(k->Strasse(), QStringLiteral("Museumstraße 4"));
        zeigen(k->Land());
        ausListeKlicken(k->Land(), QStringLiteral("Österreich"));
        tippen(k->Ort(), QStringLiteral("Innsbruck"));
        tippen(k->PLZ(), QStringLiteral("6020"));
        waehlen(k->HauptAnrede(), QStringLiteral("Frau"));
        tippen(k->HauptVorname(), QStringLiteral("Anna"));
        tippen(k->HauptNachname(), QStringLiteral("Huber"));
        zeigen(k->UStIdNr());
        tippen(k->UStIdNr(), QStringLiteral("ATU12345678"));
        zeigen(k->Umsatzsteuerbefreiung());
        ausListeKlicken(k->Umsatzsteuerbefreiung(), QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung"));
        QTest::mouseClick(k->ButtonSpeichern(), Qt::LeftButton);
        EXPECT_FALSE(k->isVisible()) << offeneHinweise(k).toStdString();
    });
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionKundenAnzeigen"));
    EXPECT_EQ(wert(QStringLiteral("select c.CONTACTNO || '|' || r.LABEL_L01 from BAS_CONTACTS c join SUP_VAT_EXEMPTION_REASONS r "
                                  "on r.ID = c.VATEXEMPTIONID where c.NAME1 = 'Tiroler Holz GmbH'")),
              QStringLiteral("K-2|Steuerfreie innergemeinschaftliche Lieferung"));
    schritte.add(rechnungTippen(QStringLiteral("K-2"), QStringLiteral("P-1")));
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionRechnungenAnzeigen"));
    const int eu = wert(QStringLiteral("select max(ID) from MOV_INVOICES")).toInt();
    ASSERT_GT(eu, rechnung);
    lesen.start();
    const QString euText = testsupport::belegDruckText(&lesen, 3, eu, druck.path()).simplified();
    lesen.rollback();
    EXPECT_TRUE(euText.contains(QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung gemäß § 4 Nr. 1b UStG.")))
        << euText.toStdString();
    EXPECT_TRUE(euText.contains(QStringLiteral("Sehr geehrte Frau Huber,"))) << euText.toStdString();

    // Six weeks later the invoice is overdue; its payment reminder, made as the dunning wizard makes
    // it, is headed with the level's name from the set-up and greets, states and asks.
    {
        db::FbTransaction t(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
        t.start();
        TFO_HauptdatenModulDM::instance()->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update MOV_INVOICES set INVOICE_DATE = dateadd(-42 day to current_date) where ID = %1").arg(rechnung), &t);
        t.commit();
    }
    db::FbTransaction mahnen(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
    mahnen.start();
    std::int32_t mahnung = 0;
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    ASSERT_EQ(umwandlung.RechnungUmwandelnInMahnung(&mahnen, rechnung, mahnung, AktiveGrundEinstellungen()->MahnOptionen(1)), 0);
    const QString brief = testsupport::belegDruckText(&mahnen, 5, mahnung, druck.path()).simplified();
    if (const QString ordner = qEnvironmentVariable("FEROLT_SHOT_DIR"); !ordner.isEmpty())
        QFile::copy(druck.path() + QStringLiteral("/Beleg-5-%1.pdf").arg(mahnung), ordner + QStringLiteral("/320-first-dunning-letter.pdf"));
    mahnen.rollback();
    for (const char *erwartet : {"Freundliche Zahlungserinnerung Nr.", "Sehr geehrter Herr Berg,",
                                 "sicher haben Sie übersehen, dass folgende Rechnung noch offen ist:",
                                 "Bitte begleichen Sie den offenen Betrag in den nächsten Tagen."})
        EXPECT_TRUE(brief.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << brief.toStdString();
    EXPECT_FALSE(brief.contains(QStringLiteral("Mahnung Nr."))) << brief.toStdString();
}

namespace {

// Every cell the shown list pages of the window show, one line per row.
QStringList gezeigteZeilen(QWidget *fenster)
{
    QStringList zeilen;
    for (grid::GridControl *g : fenster->findChildren<grid::GridControl *>()) {
        if (!g->isVisible())
            continue;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList zellen;
            for (int c = 0; c < g->columns().size(); ++c)
                zellen << g->displayText(r, c);
            zeilen << zellen.join(QLatin1Char('|'));
        }
    }
    return zeilen;
}

bool zeigt(const QStringList &zeilen, const QString &text)
{
    for (const QString &z : zeilen)
        if (z.contains(text))
            return true;
    return false;
}

} // namespace

// A second firm beside the demo: switched to by the company menu, its customers page shows its own
// customers, and "Daten sichern..." neither puts the demo's rows behind the wizard nor offers the
// demo's backup templates; closed, the firm's page is back.
// What the window keeps of the logon for the company switch.
class MainWindowTestAccess
{
public:
    static QString gemerktesKennwort(const TFO_HauptFenster01 &f) { return f.m_anmeldeKennwort; }
};

// The company switch logs on with the password the user has now: changed in one company, a switch
// to a company that still has the old one asks (the logon area) instead of logging on with the old
// one, and once both have the new one, the switch logs on with it. The window keeps the password
// only enciphered, and none once the user has logged off.
TEST_F(NeueFirmaTest, TheCompanySwitchLogsOnWithTheChangedPasswordOrAsks)
{
    mandantHinzufuegen(3, QStringLiteral("Firma Drei"));
    starten();
    programmDienste();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    leerlauf();
    ASSERT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    const auto gemerktVerschluesselt = [this](const QString &kennwort) {
        const QString gemerkt = MainWindowTestAccess::gemerktesKennwort(*fenster);
        EXPECT_FALSE(gemerkt.isEmpty());
        EXPECT_FALSE(gemerkt.contains(kennwort)) << "kept in clear: " << gemerkt.toStdString();
        EXPECT_FALSE(QString::fromUtf8(QByteArray::fromBase64(gemerkt.toLatin1())).contains(kennwort));
        EXPECT_EQ(TextEntschluesseln(gemerkt), kennwort);
    };
    gemerktVerschluesselt(QStringLiteral("Ferolt"));
    const auto mandant = [this](int n) -> QAction * {
        for (QAction *a : fenster->MenuItemMandantenauswahl->actions())
            if (a->data().toInt() == n)
                return a;
        return nullptr;
    };
    const auto kennwortAendern = [this](const QString &alt, const QString &neu) {
        ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            auto *k = als<TFO_KennwortNeuBearbeiten01>(d);
            ASSERT_TRUE(k);
            tippen(k->cxTextEditBisherigesKennwort, alt);
            tippen(k->cxTextEditNeuesKennwort, neu);
            tippen(k->cxTextEditKennwortBestaetigung, neu);
            QTest::mouseClick(k->ButtonSpeichern, Qt::LeftButton);
        });
        fenster->Aktion(QStringLiteral("ActionKennwortAendern"))->trigger();
        schritteAbwarten(schritte);
        leerlauf();
    };
    ASSERT_NE(mandant(3), nullptr);
    mandant(3)->trigger();
    leerlauf();
    ASSERT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    ASSERT_TRUE(Global()->glBenutzer->bnAnmeldeName == QStringLiteral("Administrator"));
    kennwortAendern(QStringLiteral("Ferolt"), QStringLiteral("Geheim123"));
    gemerktVerschluesselt(QStringLiteral("Geheim123"));

    // Demodaten's Administrator still has the old password: the switch asks for name and password.
    dialoge.clear();
    mandant(0)->trigger();
    leerlauf();
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 0);
    ASSERT_FALSE(dialoge.requests().isEmpty());
    EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Der aktuell angemeldete Benutzer konnte nicht an der Datenbank angemeldet werden.")))
        << dialoge.last().text.toStdString();
    ASSERT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung) << "logged on with the old password, without asking";

    // Logged on there and given the new password too: the switch back logs on with it.
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    leerlauf();
    kennwortAendern(QStringLiteral("Ferolt"), QStringLiteral("Geheim123"));
    dialoge.clear();
    mandant(3)->trigger();
    leerlauf();
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung) << "asked though the kept password holds";
    for (const auto &r : dialoge.requests())
        EXPECT_FALSE(r.text.startsWith(QStringLiteral("Der aktuell angemeldete Benutzer"))) << r.text.toStdString();
    mandant(0)->trigger();
    leerlauf();
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 0);
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    gemerktVerschluesselt(QStringLiteral("Geheim123"));

    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    leerlauf();
    EXPECT_TRUE(MainWindowTestAccess::gemerktesKennwort(*fenster).isEmpty()) << "kept after the logoff";
}

TEST_F(NeueFirmaTest, ThePageBehindTheBackupWizardNeverShowsTheOtherFirmsRows)
{
    mandantHinzufuegen(3, QStringLiteral("Firma Drei"));
    // Told apart from the firm: the demo's first customer and its documents' backup template.
    demoAusfuehren(QStringLiteral("update BAS_CONTACTS set NAME1 = 'Nur im Demo GmbH' where CONTACTNO = 'K-10001'"));
    demoAusfuehren(QStringLiteral("update SUP_BACKUP_TEMPLATES set TEMPLATE_NAME = 'Belege der Demo sichern' where ID = 23"));
    starten();
    programmDienste();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    leerlauf();
    QAction *drei = nullptr;
    for (QAction *a : fenster->MenuItemMandantenauswahl->actions())
        if (a->text() == QStringLiteral("Mandant 3 (Firma Drei)"))
            drei = a;
    ASSERT_NE(drei, nullptr);
    fenster->Aktion(QStringLiteral("ActionKundenAnzeigen"))->trigger();
    leerlauf();
    ASSERT_TRUE(zeigt(gezeigteZeilen(fenster.get()), QStringLiteral("Nur im Demo GmbH")));
    drei->trigger();
    leerlauf();
    ASSERT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    fenster->Aktion(QStringLiteral("ActionKundenAnzeigen"))->trigger();
    leerlauf();
    const QString status = fenster->RzStatusPaneAngemeldeteDatenbank->text();
    EXPECT_EQ(status, QStringLiteral("Mandant 3: Firma Drei [KOPUDB3]"));
    QStringList vorher = gezeigteZeilen(fenster.get());
    EXPECT_TRUE(zeigt(vorher, QStringLiteral("Müller Haustechnik GmbH"))) << vorher.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(zeigt(vorher, QStringLiteral("Nur im Demo GmbH")));

    ModalSteps schritte;
    bool gesehen = false;
    testsupport::TempFolder ziel;
    schritte.add([&](QDialog *d) {
        QTest::qWait(200);
        gesehen = true;
        const QStringList dahinter = gezeigteZeilen(fenster.get());
        EXPECT_FALSE(zeigt(dahinter, QStringLiteral("Nur im Demo GmbH"))) << dahinter.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), status);
            // The templates are the firm's own.
        QStringList vorlagen;
        auto *w = als<TFO_Datensicherung01>(d);
        ASSERT_TRUE(w);
        for (QComboBox *c : w->ComboBoxMandant)
            for (int i = 0; i < c->count(); ++i)
                vorlagen << c->itemText(i);
        EXPECT_TRUE(vorlagen.contains(QStringLiteral("Belege sichern"))) << vorlagen.join(QStringLiteral(", ")).toStdString();
        EXPECT_FALSE(vorlagen.contains(QStringLiteral("Belege der Demo sichern")));

        // The demo's documents alone: the run logs on to the demo and ends there, under the
        // firm's status line.
        klicken(w, QStringLiteral("Weiter"));
        ASSERT_EQ(w->aktuelleSeite(), 2);
        QTest::mouseClick(w->cxRadioButtonBenutzerdefiniert, Qt::LeftButton, {}, QPoint(6, w->cxRadioButtonBenutzerdefiniert->height() / 2));
        QTest::mouseClick(w->CheckBoxMandant[3], Qt::LeftButton, {}, QPoint(6, w->CheckBoxMandant[3]->height() / 2));
        ASSERT_TRUE(w->CheckBoxMandant[0]->isChecked());
        ASSERT_FALSE(w->CheckBoxMandant[3]->isChecked());
        ausListeKlicken(w->ComboBoxMandant[0], QStringLiteral("Belege sichern"));
        klicken(w, QStringLiteral("Weiter"));
        ASSERT_EQ(w->aktuelleSeite(), 3) << offeneHinweise(w).toStdString();
        tippen(w->cxTextEditSicherungspfad, ziel.path());
        klicken(w, QStringLiteral("Weiter"));
        ASSERT_EQ(w->aktuelleSeite(), 4);
        klicken(w, QStringLiteral("Starten"));
        ASSERT_TRUE(w->ActionWeiter->isEnabled());
        klicken(w, QStringLiteral("Weiter"));
        EXPECT_EQ(w->LabelProtokoll->text(), QStringLiteral("Datensicherung erfolgreich abgeschlossen."));
        QTest::qWait(200);
        const QStringList beimLauf = gezeigteZeilen(fenster.get());
        EXPECT_FALSE(zeigt(beimLauf, QStringLiteral("Nur im Demo GmbH"))) << beimLauf.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), status);
        klicken(w, QStringLiteral("Schliessen"));
    });
    fenster->Aktion(QStringLiteral("ActionBackupAusfuehren"))->trigger();
    schritteAbwarten(schritte);
    ASSERT_TRUE(gesehen);
    leerlauf();
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), status);
    const QStringList danach = gezeigteZeilen(fenster.get());
    EXPECT_TRUE(zeigt(danach, QStringLiteral("Müller Haustechnik GmbH"))) << danach.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(zeigt(danach, QStringLiteral("Nur im Demo GmbH")));
}

// A new firm designs its invoice before its first invoice: Büro → "Drucklayout-Werkstatt", the tab
// "Rechnungen", "...bearbeiten" on the shipped template, the tab "Designer und Vorschau": the data
// tree's head data list the invoice's number and totals.
TEST_F(NeueFirmaTest, ANewFirmDesignsItsInvoiceWithTheHeadFieldsBeforeItsFirstInvoice)
{
    ModalSteps schritte;
    firmaAnlegenUndEinrichten(schritte, [](Assistent *w, ModalSteps &) { pflichtSeitenFuellen(w); });
    ASSERT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES")), QStringLiteral("0"));
    fenster->Aktion(QStringLiteral("ActionDruckLayoutWerkstattAnzeigen"))->trigger();
    leerlauf();
    auto *werkstatt = fenster->findChild<ferolt::workshop::TFR_BriefpapierUndDruckvorlagen01 *>();
    ASSERT_NE(werkstatt, nullptr);
    QTabBar *arten = werkstatt->RzPageControlBriefpapierUndDruckvorlagen;
    int rechnungen = -1;
    for (int i = 0; i < arten->count(); ++i)
        if (arten->tabText(i).remove(QLatin1Char('&')).startsWith(QStringLiteral("Rechnungen")))
            rechnungen = i;
    ASSERT_GE(rechnungen, 0);
    QTest::mouseClick(arten, Qt::LeftButton, {}, arten->tabRect(rechnungen).center());
    leerlauf();
    ASSERT_GT(werkstatt->FokussierteID(), 0) << "the shipped invoice template is listed";
    QStringList felder, knoten;
    schritte.add([&](QDialog *d) {
        auto *dialog = als<ferolt::workshop::TFO_DruckvorlagenNeuBearbeiten01>(d);
        ASSERT_TRUE(dialog);
        reiterKlicken(dialog->Reiter, dialog->tabDesigner);
        leerlauf();
        // The designer's "Datenbaum" beside its report tree.
        for (QTabBar *b : dialog->findChildren<QTabBar *>())
            for (int i = 0; i < b->count(); ++i)
                if (b->isVisible() && b->tabText(i) == QLatin1String("Datenbaum"))
                    QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(i).center());
        leerlauf();
        auto *daten = dialog->findChild<report::designer::DataTree *>();
        ASSERT_NE(daten, nullptr);
        ASSERT_TRUE(daten->isVisible());
        QTreeWidget *baum = daten->tree();
        QTreeWidgetItem *kopf = nullptr;
        for (QTreeWidgetItemIterator it(baum); *it; ++it) {
            knoten << (*it)->text(0);
            if ((*it)->text(0) == QLatin1String("Vorgangskopfdaten"))
                kopf = *it;
        }
        ASSERT_NE(kopf, nullptr) << knoten.join(QStringLiteral(", ")).toStdString();
        baum->scrollToItem(kopf);
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(kopf).center());
        for (QTreeWidgetItemIterator it(daten->fields()); *it; ++it)
            felder << (*it)->text(0);
        bildSichern(dialog, "333-designer-head-fields");
        dialog->reject();
    });
    klicken(werkstatt, QStringLiteral("...bearbeiten"));
    schritteAbwarten(schritte);
    EXPECT_EQ(schritte.pending(), 0);
    for (const char *feld : {"Rechnungsnummer", "Datum des Vorgangs", "Gesamtbetrag brutto nach Rabatt in Fremdwährung"})
        EXPECT_TRUE(felder.contains(QString::fromUtf8(feld))) << feld << ": " << felder.join(QStringLiteral(", ")).toStdString();
    EXPECT_GT(felder.size(), 100);
}

namespace {

// What the page's period strip names.
QString zeitraumText(TFO_HauptFenster01 &f)
{
    auto *s = f.findChild<TFR_TabellenfilterZeitraum01 *>();
    return s && s->isVisible() ? s->RzLabelFilterzusammensetzung->text() : QStringLiteral("<kein Zeitraumfilter>");
}

QToolButton *zeitraumKnopf(TFO_HauptFenster01 &f);

// A click on one of the strip's quick choices, shown first by the drop-down of "Zeitraumfilter".
void schnellauswahl(TFO_HauptFenster01 &f, const QString &text)
{
    QToolButton *knopf = zeitraumKnopf(f);
    ASSERT_TRUE(knopf && knopf->menu());
    for (QAction *a : knopf->menu()->actions())
        if (a->text() == QLatin1String("Komplett"))
            a->trigger();
    QApplication::processEvents();
    auto *s = f.findChild<TFR_TabellenfilterZeitraum01 *>();
    ASSERT_TRUE(s);
    for (QAbstractButton *b : s->findChildren<QAbstractButton *>())
        if (b->text() == text && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no quick choice " << text.toStdString();
}

QToolButton *zeitraumKnopf(TFO_HauptFenster01 &f)
{
    for (QToolButton *b : f.findChildren<QToolButton *>(QStringLiteral("ButtonZeitraumfilter")))
        if (b->isVisible())
            return b;
    return nullptr;
}

} // namespace

// A list page opened again shows its own period and its controls, whatever page came between:
// the payments list keeps its month, its sums and its "Zeitraumfilter" button; the invoices
// filtered "Morgen" on 31 December keep the next year's first day though no invoice has it.
TEST_F(NeueFirmaTest, AListPageOpenedAgainKeepsItsOwnPeriodAndControls)
{
    const int jahr = QDate::currentDate().year();
    const auto heute = tabellenfilterDienste().heute;
    tabellenfilterDienste().heute = [jahr] { return QDate(jahr, 12, 31); };
    const std::shared_ptr<void> zurueck(nullptr, [heute](void *) { tabellenfilterDienste().heute = heute; });
    starten();
    programmDienste();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    leerlauf();
    const auto oeffnen = [&](const char *aktion) {
        fenster->Aktion(QString::fromLatin1(aktion))->trigger();
        leerlauf();
    };
    oeffnen("ActionZahlungenAnzeigen");
    ASSERT_TRUE(zeitraumKnopf(*fenster)) << "the payments list has its period button";
    schnellauswahl(*fenster, QStringLiteral("Aktueller Monat"));
    const QString zahlungsZeitraum = QStringLiteral("Angezeigter Zeitraum = Jahr: %1 | Monat: Dezember").arg(jahr);
    ASSERT_EQ(zeitraumText(*fenster).toStdString(), zahlungsZeitraum.toStdString());
    const auto saldoText = [&] {
        for (QLabel *l : fenster->findChildren<QLabel *>())
            if (l->isVisible() && l->text().startsWith(QStringLiteral("Anfangssaldo")))
                return l->text();
        return QString();
    };
    const QString saldo = saldoText();
    EXPECT_TRUE(saldo.startsWith(QStringLiteral("Anfangssaldo am 01.12."))) << saldo.toStdString();

    oeffnen("ActionRechnungenAnzeigen");
    schnellauswahl(*fenster, QStringLiteral("Morgen"));
    const QString morgen = QStringLiteral("Angezeigter Zeitraum = Jahr: %1 | Monat: Januar | Tag: 01").arg(jahr + 1);
    ASSERT_EQ(zeitraumText(*fenster).toStdString(), morgen.toStdString());

    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        oeffnen("ActionZahlungenAnzeigen");
        EXPECT_EQ(zeitraumText(*fenster).toStdString(), zahlungsZeitraum.toStdString());
        EXPECT_EQ(saldoText().toStdString(), saldo.toStdString()) << "the sums of the payments' own month";
        EXPECT_TRUE(zeitraumKnopf(*fenster)) << "its period button is there again";

        oeffnen("ActionRechnungenAnzeigen");
        EXPECT_EQ(zeitraumText(*fenster).toStdString(), morgen.toStdString());
        auto *s = fenster->findChild<TFR_TabellenfilterZeitraum01 *>();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->cxImageComboBoxJahr->currentText().toStdString(), std::to_string(jahr + 1)) << "the stored year is offered again";
        EXPECT_TRUE(zeitraumKnopf(*fenster));
        const auto *liste = fenster->findChild<grid::GridView *>();
        ASSERT_TRUE(liste);
        EXPECT_EQ(liste->rowCount(), 0) << "no invoice is dated tomorrow";
    }
}

namespace {

// The figures of the start page the window shows, "label|value" per row.
QStringList kennzahlenDerStartseite(QWidget *fenster)
{
    QStringList zeilen;
    auto *start = fenster->findChild<ferolt::startpage::TFR_FirmenUebersicht01 *>();
    if (!start || !start->isVisible())
        return zeilen;
    for (QTreeWidgetItemIterator it(start->GridKennzahlen); *it; ++it)
        zeilen << ((*it)->text(0) + QLatin1Char('|') + (*it)->text(1)).trimmed();
    return zeilen;
}

} // namespace

// A firm that keeps its books in dollars with unit prices of three places and has no bank account
// yet: its start page shows the day's turnover in the currency's two places; its letterhead names
// only what the firm has; an invoice cancelled on the invoice page prints as the cancellation,
// names the invoice it cancels and shows no open amount.
TEST_F(NeueFirmaTest, ADollarFirmWithoutABankShowsAndPrintsOnlyWhatItHasAndItsCancellationAsksNothing)
{
    ModalSteps schritte;
    firmaAnlegenUndEinrichten(schritte, [](Assistent *w, ModalSteps &) {
        pflichtSeitenFuellen(w);
        if (w->aktuelleSeite() == int(einrichtung::Preise)) {
            ausListeKlicken(w->cxImageComboBoxStandardWaehrung, QStringLiteral("US-Dollar"));
            w->cxSpinEditNachkommastellenPreise->setFocus();
            w->cxSpinEditNachkommastellenPreise->selectAll();
            QTest::keyClicks(w->cxSpinEditNachkommastellenPreise, QStringLiteral("3"));
            EXPECT_EQ(w->cxSpinEditNachkommastellenPreise->value(), 3);
        }
    });
    ASSERT_EQ(schritte.pending(), 0);
    ASSERT_EQ(wert(QStringLiteral("select CURRENCY from SUP_CURRENCIES where DEFAULT_CURRENCY = -1")), QStringLiteral("$"));
    fenster->resize(1280, 800);
    leerlauf();
    const QStringList leer = kennzahlenDerStartseite(fenster.get());
    EXPECT_TRUE(leer.contains(QStringLiteral("Umsatz heute:|$ 0,00"))) << leer.join(QLatin1Char(',')).toStdString();

    // Its first customer, product and invoice, typed.
    schritte.add(privatkundeTippen({QStringLiteral("K-1"), QStringLiteral("Jonas"), QStringLiteral("Berg"), QStringLiteral("Sägeweg 5"),
                                    QStringLiteral("Freiburg"), QStringLiteral("79100")}));
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionKundenAnzeigen"));
    schritte.add(produktTippen(QStringLiteral("P-1")));
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionProdukteAnzeigen"));
    schritte.add(rechnungTippen(QStringLiteral("K-1"), QStringLiteral("P-1")));
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionRechnungenAnzeigen"));
    const int rechnung = wert(QStringLiteral("select max(ID) from MOV_INVOICES")).toInt();
    ASSERT_GT(rechnung, 0);
    const QString nummer = wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = %1").arg(rechnung));
    const QString datum = wert(QStringLiteral("select lpad(extract(day from INVOICE_DATE), 2, '0') || '.' || lpad(extract(month from "
                                              "INVOICE_DATE), 2, '0') || '.' || extract(year from INVOICE_DATE) from MOV_INVOICES "
                                              "where ID = %1").arg(rechnung));

    // Büro → Übersicht: the day's turnover in two places.
    fenster->Aktion(QStringLiteral("ActionFirmenUebersichtAnzeigen"))->trigger();
    leerlauf();
    const QStringList heute = kennzahlenDerStartseite(fenster.get());
    EXPECT_TRUE(heute.contains(QStringLiteral("Umsatz heute:|$ 48,50"))) << heute.join(QLatin1Char(',')).toStdString();
    bildSichern(fenster.get(), "dollar-firm-start-page");

    // The letterhead: the phone and tax number the set-up took, no label without its value.
    testsupport::TempFolder druck;
    db::FbTransaction lesen(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
    lesen.start();
    const QString papier = testsupport::briefpapierDruckText(&lesen, 3, rechnung, druck.path()).simplified();
    lesen.rollback();
    ASSERT_FALSE(papier.isEmpty());
    EXPECT_TRUE(papier.contains(QStringLiteral("Telefon 0761 123456"))) << papier.toStdString();
    EXPECT_TRUE(papier.contains(QStringLiteral("Steuer-Nr. 06/123/45678"))) << papier.toStdString();
    for (const char *ohneWert : {"IBAN", "BIC", "USt-IdNr."})
        EXPECT_FALSE(papier.contains(QString::fromLatin1(ohneWert))) << ohneWert << "\n" << papier.toStdString();

    // Finanzen → Rechnungen: the invoice clicked, "Stornieren", the box ticked, "Speichern".
    fenster->Aktion(QStringLiteral("ActionRechnungenAnzeigen"))->trigger();
    leerlauf();
    ferolt::invoices::TFR_Rechnungen01 *liste = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(liste, nullptr);
    grid::GridControl *raster = liste->grid();
    grid::GridView *v = liste->view();
    int zeile = -1;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == rechnung)
            zeile = r;
    ASSERT_GE(zeile, 0);
    auto *koerper = raster->body();
    QTest::mouseClick(koerper->viewport(), Qt::LeftButton, {}, koerper->visualRect(koerper->model()->index(zeile, 1)).center());
    leerlauf();
    dialoge.queue(ferolt::ui::ButtonYes);
    schritte.add([](QDialog *d) {
        auto *dlg = als<ferolt::invoices::TFO_RechnungStornierenAnzeigen01>(d);
        ASSERT_TRUE(dlg);
        dlg->cxCheckBoxStorniert->setFocus();
        QTest::keyClick(dlg->cxCheckBoxStorniert, Qt::Key_Space);
        QTest::keyClicks(dlg->cxMemoStornierungsGrund, QStringLiteral("Doppelt berechnet"));
        QTest::mouseClick(dlg->ButtonSpeichern, Qt::LeftButton);
    });
    klicken(liste, QStringLiteral("Stornieren"));
    schritteAbwarten(schritte);
    ASSERT_EQ(schritte.pending(), 0);
    ASSERT_EQ(wert(QStringLiteral("select CANCELLED from MOV_INVOICES where ID = %1").arg(rechnung)), QStringLiteral("-1"));

    lesen.start();
    const QString storno = testsupport::belegDruckText(&lesen, 3, rechnung, druck.path()).simplified();
    lesen.rollback();
    if (const QString ordner = qEnvironmentVariable("FEROLT_SHOT_DIR"); !ordner.isEmpty())
        QFile::copy(druck.path() + QStringLiteral("/Beleg-3-%1.pdf").arg(rechnung), ordner + QStringLiteral("/cancellation-invoice.pdf"));
    struct Fall
    {
        QString text;
        bool gedruckt;
    };
    for (const Fall &f : {Fall{QStringLiteral("Stornorechnung Nr. ") + nummer, true},
                          Fall{QStringLiteral("Sehr geehrter Herr Berg, hiermit stornieren wir unsere Rechnung Nr. %1 vom %2.").arg(nummer, datum), true},
                          Fall{QStringLiteral("Bitte zahlen Sie den Rechnungsbetrag nicht."), true},
                          Fall{QStringLiteral("berechnen wir Ihnen"), false}, Fall{QStringLiteral("Offener Betrag"), false},
                          Fall{QStringLiteral("Bitte überweisen"), false}})
        EXPECT_EQ(storno.contains(f.text), f.gedruckt) << f.text.toStdString() << "\n" << storno.toStdString();
}

// A firm in Zürich set up by keyboard bills to 5 Rappen: its invoice names the tax MWST, prints the
// rounding as a line of its own and only the rate it uses, the total right under it.
TEST_F(NeueFirmaTest, ASwissFirmSetUpRoundsToFiveRappenAndItsInvoiceShowsItUnderMwst)
{
    ModalSteps schritte;
    firmaAnlegenUndEinrichten(schritte, [](Assistent *w, ModalSteps &) {
        pflichtSeitenFuellen(w);
        if (w->aktuelleSeite() == int(einrichtung::Firmenanschrift)) {
            ausListeKlicken(w->cxImageComboBoxFirmenAngabenLand, QStringLiteral("Schweiz"));
            EXPECT_EQ(w->cxImageComboBoxFirmenAngabenLand->value().toString(), QStringLiteral("CH"));
            tippen(w->cxTextEditFirmenAngabenStrasse, QStringLiteral("Holzgasse 3"));
            tippen(w->cxButtonEditFirmenAngabenPLZ, QStringLiteral("8001"));
            tippen(w->cxButtonEditFirmenAngabenOrt, QStringLiteral("Zürich"));
        }
    });
    ASSERT_EQ(schritte.pending(), 0);
    EXPECT_EQ(wert(QStringLiteral("select COUNTRY from BAS_COMPANY")), QStringLiteral("CH"));
    EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 506")), QStringLiteral("-1"));

    // Its first customer in Zürich, product and invoice, typed.
    schritte.add(privatkundeTippen({QStringLiteral("K-1"), QStringLiteral("Urs"), QStringLiteral("Meier"), QStringLiteral("Seestrasse 5"),
                                    QStringLiteral("Zürich"), QStringLiteral("8002")}));
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionKundenAnzeigen"));
    schritte.add(produktTippen(QStringLiteral("P-1")));
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionProdukteAnzeigen"));
    schritte.add(rechnungTippen(QStringLiteral("K-1"), QStringLiteral("P-1")));
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionRechnungenAnzeigen"));
    const int rechnung = wert(QStringLiteral("select max(ID) from MOV_INVOICES")).toInt();
    ASSERT_GT(rechnung, 0);
    // 48,50 and 8,1 % are 52,43, which the firm bills as 52,45.
    EXPECT_EQ(wert(QStringLiteral("select TOTALGROSS_REDUCED_FC from MOV_INVOICES where ID = %1").arg(rechnung)), QStringLiteral("52.45"));

    testsupport::TempFolder druck;
    db::FbTransaction lesen(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
    lesen.start();
    const QString text = testsupport::belegDruckText(&lesen, 3, rechnung, druck.path()).simplified();
    lesen.rollback();
    if (const QString ordner = qEnvironmentVariable("FEROLT_SHOT_DIR"); !ordner.isEmpty())
        QFile::copy(druck.path() + QStringLiteral("/Beleg-3-%1.pdf").arg(rechnung), ordner + QStringLiteral("/swiss-invoice.pdf"));
    for (const QString &zeile : {QStringLiteral("Summe netto 48,50"), QStringLiteral("zzgl. 8,10 % MWST auf 48,50 3,93"),
                                 QStringLiteral("Rundungsdifferenz 0,02"), QStringLiteral("Gesamtbetrag 52,45")})
        EXPECT_TRUE(text.contains(zeile)) << zeile.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("USt."))) << text.toStdString();

    // Net, the one rate, the rounding and the total each one line under the other: no empty rows
    // of rates the invoice does not use.
    const QList<testsupport::PdfWort> woerter = testsupport::pdfWoerter(druck.path() + QStringLiteral("/Beleg-3-%1.pdf").arg(rechnung));
    QList<double> zeilen;
    for (const char *wort : {"Summe", "zzgl.", "Rundungsdifferenz", "Gesamtbetrag"}) {
        const testsupport::PdfWort *w = testsupport::pdfWort(woerter, QString::fromLatin1(wort));
        ASSERT_NE(w, nullptr) << wort;
        zeilen << w->y0;
    }
    const double zeile = 4.5 / 25.4 * 72; // one summary row in points
    for (int i = 1; i < zeilen.size(); ++i)
        EXPECT_NEAR(zeilen[i] - zeilen[i - 1], zeile, 0.5) << i;
}

namespace {

struct LandFall
{
    const char *land, *klein, *ausfuhr, *ausfuhrText, *eu;
};

class NeueFirmaImLand : public NeueFirmaTest, public ::testing::WithParamInterface<LandFall>
{
};

} // namespace

// The exemption reasons of a firm set up in Germany, Austria or Switzerland cite its own law, and a
// delivery to a third country has a reason to choose.
TEST_P(NeueFirmaImLand, ItsExemptionReasonsCiteItsOwnLawAndOneServesAnExport)
{
    const LandFall f = GetParam();
    ModalSteps schritte;
    firmaAnlegenUndEinrichten(schritte, [&f](Assistent *w, ModalSteps &) {
        pflichtSeitenFuellen(w);
        if (w->aktuelleSeite() == int(einrichtung::Firmenanschrift) && QLatin1String(f.land) != QLatin1String("Deutschland"))
            ausListeKlicken(w->cxImageComboBoxFirmenAngabenLand, QString::fromUtf8(f.land));
    });
    ASSERT_EQ(schritte.pending(), 0);
    EXPECT_EQ(wert(QStringLiteral("select LABEL_L01 from SUP_VAT_EXEMPTION_REASONS where ID = 1")), QString::fromUtf8(f.klein));
    EXPECT_EQ(wert(QStringLiteral("select LEADIN_TEXT_L01 from SUP_VAT_EXEMPTION_REASONS where LABEL_L01 = '%1'").arg(QString::fromUtf8(f.ausfuhr))),
              QString::fromUtf8(f.ausfuhrText));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VAT_EXEMPTION_REASONS where LABEL_L01 = '%1'").arg(QString::fromUtf8(f.ausfuhr))),
              QStringLiteral("1"));
    if (*f.eu)
        EXPECT_EQ(wert(QStringLiteral("select LEADIN_TEXT_L01 from SUP_VAT_EXEMPTION_REASONS where LABEL_L01 = "
                                      "'Steuerfreie innergemeinschaftliche Lieferung'")),
                  QString::fromUtf8(f.eu));
    // German law stands only on a German firm's reasons.
    const bool deutsch = QLatin1String(f.land) == QLatin1String("Deutschland");
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VAT_EXEMPTION_REASONS where LABEL_L01 like '%§ 19 UStG%' "
                                  "or LEADIN_TEXT_L01 like '%§ 4 Nr.%'")),
              deutsch ? QStringLiteral("3") : QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Laender, NeueFirmaImLand,
    ::testing::Values(
        LandFall{"Deutschland", "Kleinunternehmerregelung (§ 19 UStG)", "Steuerfreie Ausfuhrlieferung",
                 "Steuerfreie Ausfuhrlieferung gemäß § 4 Nr. 1a UStG.", "Steuerfreie innergemeinschaftliche Lieferung gemäß § 4 Nr. 1b UStG."},
        LandFall{"Österreich", "Kleinunternehmerregelung (§ 6 Abs. 1 Z 27 UStG 1994)", "Steuerfreie Ausfuhrlieferung",
                 "Steuerfreie Ausfuhrlieferung gemäß § 6 Abs. 1 Z 1 in Verbindung mit § 7 UStG 1994.",
                 "Steuerfreie innergemeinschaftliche Lieferung gemäß Art. 6 Abs. 1 UStG 1994."},
        // A Swiss firm delivers nothing within the EU: its second reason is the export.
        LandFall{"Schweiz", "Befreiung von der Steuerpflicht (Art. 10 Abs. 2 MWSTG)", "Steuerbefreite Ausfuhr",
                 "Von der Steuer befreite Ausfuhr gemäß Art. 23 Abs. 2 Ziff. 1 MWSTG.", ""}),
    [](const ::testing::TestParamInfo<LandFall> &i) { return std::string(i.index == 0 ? "DE" : i.index == 1 ? "AT" : "CH"); });

// Einstellungen → "Mandantenverwaltung...": the company one works in is renamed; the status bar and
// the company menu name it so at once, and it stays the company one is logged on to.
TEST_F(NeueFirmaTest, ACompanyRenamedWhileLoggedOnShowsItsNewNameInTheStatusBarAtOnce)
{
    mandantHinzufuegen(3, QStringLiteral("Firma Drei"));
    starten();
    programmDienste();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    leerlauf();
    QAction *drei = nullptr;
    for (QAction *a : fenster->MenuItemMandantenauswahl->actions())
        if (a->text() == QStringLiteral("Mandant 3 (Firma Drei)"))
            drei = a;
    ASSERT_NE(drei, nullptr);
    drei->trigger();
    leerlauf();
    ASSERT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    ASSERT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 3: Firma Drei [KOPUDB3]"));

    ModalSteps schritte;
    schritte.add([](QDialog *d) {
        auto *w = als<TFO_Mandantenverwaltung02>(d);
        ASSERT_TRUE(w);
        QTableWidget *g = w->cxGridMandanten;
        const QRect zelle = g->visualItemRect(g->item(3, TFO_Mandantenverwaltung02::spName));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
        auto *editor = g->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        tippen(editor, QStringLiteral("Drei Werkzeuge KG"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    });
    fenster->Aktion(QStringLiteral("ActionMandantenVerwaltungAnzeigen"))->trigger();
    schritteAbwarten(schritte);
    ASSERT_EQ(schritte.pending(), 0);
    leerlauf();
    ASSERT_EQ(IniWertLesen(iniDatei(), QStringLiteral("Database 3"), QStringLiteral("DBName")), QStringLiteral("Drei Werkzeuge KG"));
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 3: Drei Werkzeuge KG [KOPUDB3]"));
    QStringList menue;
    for (QAction *a : fenster->MenuItemMandantenauswahl->actions())
        menue << a->text();
    EXPECT_TRUE(menue.contains(QStringLiteral("Mandant 3 (Drei Werkzeuge KG)"))) << menue.join(QStringLiteral(", ")).toStdString();
}

// A firm's first customer: the postcode typed into its address completes the city from the places
// the company started with, and a city part that several places share opens the place list.
TEST_F(NeueFirmaTest, ItsFirstCustomersPostcodeFindsItsPlace)
{
    ModalSteps schritte;
    firmaAnlegenUndEinrichten(schritte, [](Assistent *w, ModalSteps &) { pflichtSeitenFuellen(w); });
    ASSERT_EQ(schritte.pending(), 0);
    QStringList orte;
    schritte.add([&schritte, &orte](QDialog *d) {
        auto *k = als<ferolt::contacts::TFO_KontakteNeuBearbeiten01>(d);
        ASSERT_TRUE(k);
        QAbstractButton *privat = k->cxDBRadioGroupKontaktart()->button(1);
        ASSERT_NE(privat, nullptr);
        QTest::mouseClick(privat, Qt::LeftButton, {}, QPoint(6, privat->height() / 2));
        tippen(k->KontaktNummer(), QStringLiteral("K-1"));
        tippen(k->Nachname(), QStringLiteral("Huber"));
        tippen(k->PLZ(), QStringLiteral("80331"));
        QTest::keyClick(k->PLZ(), Qt::Key_Tab);
        EXPECT_EQ(k->Ort()->text(), QStringLiteral("München"));
        // "Frankfurt" is part of two places: the list shows both, and cancelling keeps the address.
        schritte.add([&orte](QDialog *liste) {
            orte << liste->windowTitle();
            QTest::keyClick(liste, Qt::Key_F11);
        });
        tippen(k->PLZ(), QString());
        QTest::keyClick(k->PLZ(), Qt::Key_Delete);
        tippen(k->Ort(), QStringLiteral("Frankfurt"));
        QTest::keyClick(k->Ort(), Qt::Key_Tab);
        EXPECT_EQ(k->Ort()->text(), QStringLiteral("Frankfurt"));
        QTest::mouseClick(k->ButtonSpeichern(), Qt::LeftButton);
        EXPECT_FALSE(k->isVisible()) << offeneHinweise(k).toStdString();
    });
    ASSERT_NO_FATAL_FAILURE(neuInListe(schritte, "ActionKundenAnzeigen"));
    EXPECT_EQ(orte, QStringList{QStringLiteral("Ort / PLZ Suche")});
}
