/*
 * Starts the program with its own start services and checks that the hooks between its modules are
 * filled afterwards. A list pairs the text of each hook with whether it is set, and the test
 * reports the empty ones by name. The same running program is then used to check the amount
 * format, the reload of the user list and the text of a base price. Hooks, default locale and
 * translators are global to the test binary, so the test notes the two hook sets, the locale and
 * the translators it will put back before the start and restores them after the program is gone.
 */
#include "MainWindowFixture.h"

#include "app/ProgramStart.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/BankDataHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ColourEngineHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ContactServiceHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_RichEditPopup01.h"
#include "00_Hauptprogramm/02_Hauptfenster/Einrichtung/uFO_EinrichtungsDialogAnzeigen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/ProductStockServices.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_ProdukteDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktKontaktZuordnungen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_Zahlungseingaenge01.h"
#include "03_Kleinstammdaten/window/uFO_KleinStammdatenAnzeigenDM.h"
#include "configuration/dialog/uFR_Konfiguration_G_Standardwerte01.h"
#include "configuration/numberranges/NumberRangeListPage.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "documents/model/DocumentEditorEntries.h"
#include "documents/processing/uFO_BestandsUndBedarfsOptionen01.h"
#include "documents/processing/uFO_BestellvorschlaegeVerarbeiten01.h"
#include "documents/processing/uFO_InventurNeuBearbeitenDM.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"
#include "documents/processing/uFO_WarenbuchungenZuVorgangVerwalten01.h"
#include "documents/processing/uFO_WarenbuchungsOptionen01.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "import/uFO_DatenimportNeuBearbeitenDM.h"
#include "import/uFO_ProduktbeschreibungenFormatierenDM.h"
#include "import/uUN_Dublettenbehandlung.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "maintenance/uFR_DatenbankUpdateDM.h"
#include "platform/scheduler/SchedulerEditors.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// One hook as it stood at the moment of reading: the flag is a copy, so a hook filled later does
// not change an entry already made.
struct Haken
{
    // Points to the string literal made by the macro, which lives as long as the program, so
    // nothing has to be freed or copied.
    const char *name;
    bool installiert;
};
// The # turns the expression into text, so a missing hook appears in the message just as it is
// written in the list. The explicit bool() is needed because a std::function does not convert by
// itself inside braces; it also turns a null pointer into false.
#define HAKEN(ausdruck) Haken{#ausdruck, bool(ausdruck)}

// What the program's code calls through a hook, read after the program's own start and a logon.
// Left out are the seams whose empty state is the program's own behaviour (the window shown, the
// system's print dialog and printer, the built-in grid print and exports, today's date): they are
// there for tests to answer in place of a person.
std::vector<Haken> alleHaken()
{
    // The expressions are evaluated when the function is called, so it has to run after the start
    // and the logon. A new hook is covered only once it gets a line here. Entries that end in a
    // member check one hook of a group; those that end in the call itself check a hook that stands
    // alone.
    return {
        HAKEN(colourEngineHooks().erzeugen),
        HAKEN(colourEngineHooks().starten),
        HAKEN(colourEngineHooks().layoutSetzen),
        HAKEN(bankDataHooks().bankDatenErzeugen),
        HAKEN(contactServiceHooks().adresseErzeugen),
        HAKEN(contactServiceHooks().geoDatenErzeugen),
        HAKEN(outputHooks().ListenVorschauAnzeigen),
        HAKEN(outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln),
        HAKEN(outputHooks().VorgangsVorschauAnzeigen),
        HAKEN(outputHooks().AusgewaehlteVorgaengeAusgeben),
        HAKEN(richTextToolbarFactory()),
        HAKEN(einrichtungsDienste().LandNeuAnlegen),
        HAKEN(einrichtungsDienste().WaehrungNeuAnlegen),
        HAKEN(einrichtungsDienste().NummernKreisNeuAnlegen),
        HAKEN(einrichtungsDienste().BankKontoNeu),
        HAKEN(einrichtungsDienste().BankKontoBearbeiten),
        HAKEN(einrichtungsDienste().OrtPLZErmitteln),
        HAKEN(einrichtungsDienste().OrtUndPLZSuchen),
        HAKEN(einrichtungsDienste().TelefonnummerBereinigen),
        HAKEN(mainWindowHooks().KonfigurationLaden),
        HAKEN(mainWindowHooks().HoleAktuellenAnsichtsBereichIndex),
        HAKEN(mainWindowHooks().ZuletztAngezeigtenBereichSpeichern),
        HAKEN(mainWindowHooks().StartBereichAutomatischSpeichern),
        HAKEN(mainWindowHooks().StandardMandantenNummer),
        HAKEN(mainWindowHooks().KalenderErinnerungAktiv),
        HAKEN(mainWindowHooks().DatenbankUpdateDurchfuehren),
        HAKEN(mainWindowHooks().DatenbankUpgradeAnbieten),
        HAKEN(mainWindowHooks().OnlineErlaubnisAbfragen),
        HAKEN(mainWindowHooks().OnlineupdateMitAdminRechtenStarten),
        HAKEN(mainWindowHooks().PruefeObUpdatesVorhanden),
        HAKEN(mainWindowHooks().DemodatenAktualisieren),
        HAKEN(mainWindowHooks().EinrichtungsDialogAnzeigen),
        HAKEN(mainWindowHooks().KonfigurationsDialogAnzeigen),
        HAKEN(mainWindowHooks().KleinStammdatenFensterAnzeigen),
        HAKEN(mainWindowHooks().KleinStammdatenGruppeVorhanden),
        HAKEN(mainWindowHooks().UebersetzungenNeuBearbeiten),
        HAKEN(mainWindowHooks().DatensicherungsTaskNeuBearbeiten),
        HAKEN(mainWindowHooks().DatensicherungAufrufen),
        HAKEN(mainWindowHooks().DatensicherungVorhanden),
        HAKEN(mainWindowHooks().DatenbankReorganisationAnzeigen),
        HAKEN(mainWindowHooks().DatenimportNeuBearbeiten),
        HAKEN(mainWindowHooks().FavoritenNeuBearbeiten),
        HAKEN(mainWindowHooks().FavoritenAnzeigen),
        HAKEN(mainWindowHooks().FavoritAktionsIndex),
        HAKEN(mainWindowHooks().FavoritAktionAusfuehren),
        HAKEN(mainWindowHooks().FavoritZuBereich),
        HAKEN(mainWindowHooks().WarenbuchungErfassen),
        HAKEN(mainWindowHooks().InventurErfassen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().AnredeNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().TitelNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().BriefanredeNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().LandNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().NummernKreisNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().UmsatzsteuerbefreiungNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().PreislisteNeu),
        HAKEN(ferolt::contacts::lookupEntryDialogs().ZahlungsBedingungNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().LieferKonditionNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().ProduktEinheitNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzNeuAnlegen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzBearbeiten),
        HAKEN(ferolt::contacts::lookupEntryDialogs().BankKontoNeu),
        HAKEN(ferolt::contacts::lookupEntryDialogs().BankKontoBearbeiten),
        HAKEN(ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen),
        HAKEN(ferolt::contacts::lookupEntryDialogs().WaehrungNeuAnlegen),
        HAKEN(ferolt::contacts::kontaktEditorDienste().FensterAnzeigen),
        HAKEN(ferolt::contacts::kontaktEditorDienste().ZuordnungHolen),
        HAKEN(ferolt::contacts::kontaktEditorDienste().IstZuordnungVorhanden),
        HAKEN(ferolt::contacts::kontaktEditorDienste().MehrwertSteuerSatz),
        HAKEN(ferolt::contacts::kontaktEditorDienste().PreisHistorieSchreiben),
        HAKEN(ferolt::contacts::kontaktEditorDienste().KalkulationenPruefen),
        HAKEN(ferolt::contacts::kontaktEditorDienste().IstKalkulationVorhanden),
        HAKEN(ferolt::contacts::kontaktEditorDienste().ZuordnungBearbeiten),
        HAKEN(ferolt::contacts::kontaktEditorDienste().ZuordnungLoeschen),
        HAKEN(ferolt::contacts::kontaktEditorDienste().KalkulationBearbeiten),
        HAKEN(ferolt::contacts::kontaktEditorDienste().KalkulationLoeschen),
        HAKEN(ferolt::contacts::kontaktEditorDienste().KalkulationenZuEKPreis),
        HAKEN(ferolt::contacts::kontaktEditorDienste().ProduktAuswaehlen),
        HAKEN(ferolt::products::produktBestandsInformationen()),
        HAKEN(ferolt::products::produktLagerwert()),
        HAKEN(ferolt::products::produktWarenbuchung()),
        HAKEN(ferolt::products::produktEditorFenster()),
        HAKEN(ferolt::products::produktTextvariablenFueller()),
        HAKEN(ferolt::products::produktListenHooks().ProduktbeschreibungenFormatieren),
        HAKEN(ferolt::products::verkaufspreisKalkulationEditor().Neu),
        HAKEN(ferolt::products::verkaufspreisKalkulationEditor().Bearbeiten),
        HAKEN(ferolt::products::kalkulationsLogFenster()),
        HAKEN(ferolt::products::produktKontaktZuordnungEditor().Neu),
        HAKEN(ferolt::products::produktKontaktZuordnungEditor().Bearbeiten),
        HAKEN(ferolt::products::produktKontaktZuordnungEditor().AusRecordAnlegen),
        HAKEN(ferolt::payments::zahlungsEditorAufruf()),
        HAKEN(ferolt::lookupwindow::wechselkursDienste().Umgebung),
        HAKEN(ferolt::lookupwindow::wechselkursDienste().Heute),
        HAKEN(ferolt::lookupwindow::wechselkursDienste().Massenaenderung),
        HAKEN(ferolt::configurationdialog::farbAuswahlDialog()),
        HAKEN(ferolt::numberranges::nummernKreisVorlagenEintraege().NummernKreisVorlageNeuAnlegen),
        HAKEN(ferolt::numberranges::nummernKreisVorlagenEintraege().NummernKreisVorlageBearbeiten),
        HAKEN(ferolt::documenteditors::documentEditorPageHooks().VorschauAktualisieren),
        HAKEN(ferolt::documenteditors::documentEditorPageHooks().VorschauFreigeben),
        HAKEN(ferolt::documenteditors::documentEditorPageHooks().DokumenteAktualisieren),
        HAKEN(ferolt::documenteditors::documentEditorPageHooks().DokumenteFreigeben),
        HAKEN(ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten),
        HAKEN(ferolt::documents::paymentEditorHooks().ZahlungseingangNeu),
        HAKEN(ferolt::documents::paymentEditorHooks().ZahlungseingangBearbeiten),
        HAKEN(ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangFrameErzeugen),
        HAKEN(ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangFrameAktualisieren),
        HAKEN(ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangFrameFreigeben),
        HAKEN(ferolt::documents::paymentEditorHooks().MahnungNeu),
        HAKEN(ferolt::documents::documentEditorEntries().BestellungNeu),
        HAKEN(ferolt::processing::warenbuchungRechtPruefung()),
        HAKEN(ferolt::processing::warenbuchungProduktAuswahl()),
        HAKEN(ferolt::processing::referenzTabelleZuDokumentArt()),
        HAKEN(datenimportFenster()),
        HAKEN(produktbeschreibungenFormatierenEinstieg()),
        HAKEN(dublettenAnzeigenEinstieg()),
        HAKEN(datensicherungsFenster().Sicherung),
        HAKEN(datensicherungsFenster().Wiederherstellung),
        HAKEN(datensicherungsFenster().AutoBackup),
        HAKEN(updateSchrittModule().Version2),
        HAKEN(updateSchrittModule().Version3),
        HAKEN(scheduler::editorClasses().eventEditor),
        HAKEN(scheduler::editorClasses().recurrenceEditor),
        HAKEN(scheduler::editorClasses().dueText),
        HAKEN(scheduler::editorClasses().recurrenceDescription),
        HAKEN(ferolt::reporting::vorgangsdruckFrameSeam().FrameErzeugen),
        HAKEN(ferolt::reporting::vorgangsdruckFrameSeam().FrameAktualisieren),
        HAKEN(exportAusgabeDienste().EmailSenden),
        HAKEN(exportAusgabeDienste().FaxnummerAuswahlAnzeigen),
        HAKEN(ferolt::reporting::textvariablenAuswahl()),
        HAKEN(gridAktionsDienste().rechtErteilt),
        HAKEN(gridAktionsDienste().exportOrdner),
        HAKEN(gridAktionsDienste().benutzer),
        HAKEN(gridAktionsDienste().exportZielWaehlen),
        HAKEN(gridAktionsDienste().ansichtsMenuAktualisieren),
        HAKEN(tabellenfilterDienste().gespeicherteEinstellung),
        HAKEN(tabellenfilterDienste().monate),
        HAKEN(tabellenfilterDienste().tage),
    };
}

// Adds nothing to its base; it gives the test a suite name of its own, by which it can be
// selected.
class ProgrammStartTest : public MainWindowTest
{
};

} // namespace

// The program's own start-up (as main makes it, no fixture installing anything) leaves no hook its
// code calls empty; the user list reloads itself and messages show amounts in the firm's format.
TEST_F(ProgrammStartTest, EveryHookTheProgramCallsIsInstalledByItsOwnStart)
{
    // The start services stay for the binary's other tests as they were before.
    const ColourEngineHooks farben = colourEngineHooks();
    // A copy by value, like the one above it: a reference would show what the start services
    // install and leave nothing to put back.
    const DatensicherungsFenster sicherung = datensicherungsFenster();
    // Prepared before the program is created, since nobody types at the logon in this test and the
    // program is expected to get past it.
    automatischeAnmeldung();
    // The online services were answered once before: no question at this logon.
    IniWertSchreiben(iniDatei(), QStringLiteral("System Configuration"), QStringLiteral("OnlineDiensteAktivieren"), QStringLiteral("False"));
    // The program's own locale set-up, as main makes it; the test binary's comes back afterwards.
    const QLocale testLocale;
    // Notes the translators that exist already, so that those added by the set-up below can be
    // told apart at the end.
    const QList<QTranslator *> testUebersetzer = qApp->findChildren<QTranslator *>();
    // Comes before the program is created, so that its window and its texts are built under the
    // program's locale. The decimal comma in the checks below depends on it.
    installProgramLocale(*qApp);
    // This call is what the test is about: the body installs no hook of its own, so whatever the
    // list finds set comes from the program's start or the test's surroundings.
    installStartServices();
    {
        // Lives in a block of its own so that the program is destroyed before its locale,
        // translators and hooks are taken away again.
        MainProgram programm(ordner.path());
        programm.window().show();
        leerlauf();
        // Being still in the logon area would mean that no user is logged on, and the hooks are to
        // be read only after a logon.
        ASSERT_NE(programm.window().AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);

        // The names are collected first and checked once, so a single run shows all gaps and does
        // not stop at the first. With two empty hooks the message has two lines, one expression in
        // each.
        QStringList fehlend;
        for (const Haken &h : alleHaken())
            if (!h.installiert)
                fehlend << QString::fromLatin1(h.name);
        // The joined list is turned into a std::string because GoogleTest can print that as
        // readable text.
        EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QLatin1Char('\n')).toStdString();

        // The firm's amount format of the demo: its currency's "%2.2f €", with the German decimal comma.
        EXPECT_EQ(standardmeldungen::BetragText(1234.5), QStringLiteral("1234,50 €"));

        // A user made in a dialog's transaction stands in the program's user list after the reload.
        TGlobal *g = Global();
        // An ASSERT, because the user list is dereferenced below.
        ASSERT_TRUE(g && g->glBenutzerListe);
        // The connection the program itself uses. A transaction on it stands for the one a dialog
        // keeps open while its user has not yet saved.
        db::FbConnection &verbindung = *useradmin::sharedConnection();
        db::FbTransaction dialog(&verbindung);
        dialog.start();
        // The row is not committed, so only this transaction can see it. The ID 77 is chosen here
        // so that the lookup below has a fixed number to expect.
        verbindung.executeImmediate(
            QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (77, 'Neu', 'neu', -3, 0)"), &dialog);
        // The transaction has to be handed over: Firebird shows uncommitted rows to no other
        // transaction, so a reload through a different one would not find the new user.
        useradmin::reloadUserList(&dialog);
        // Asks the list in memory and not the table, so it shows that the list was really
        // refilled.
        EXPECT_EQ(g->glBenutzerListe->HoleIDVonAnmeldeName(QStringLiteral("neu")), 77);
        // Takes the row out of the database again. The list is not reloaded after this, and no
        // later check in this test reads it.
        dialog.rollback();

        // The base price a calculation template shows, in the program's locale: a decimal comma
        // and the own currency's symbol.
        db::FbQuery preis(&verbindung);
        // Takes the first matching price by ID instead of a fixed number, so the test does not
        // depend on which IDs the data uses. The order by makes the choice the same in each run.
        preis.sql() << QStringLiteral("select first 1 ID, PRODUCTID from BAS_PRODUCTS_PRICES where PRICETYPE = 1 and ID > 0 order by ID");
        preis.open();
        // Without a row there are no fields to read, so the test stops here and not in the reads
        // that follow.
        ASSERT_FALSE(preis.eof());
        ferolt::products::TPreisZeile zeile;
        // The fields are read by position, so the numbers 0 and 1 must keep to the order of the
        // columns in the select.
        zeile.PreisID = preis.fieldByIndex(0).asInteger();
        zeile.ProduktID = preis.fieldByIndex(1).asInteger();
        // Both values have been copied into zeile by now, so the query is no longer needed.
        preis.close();
        // Currency and price are set by hand and not read from the row, so the expected text does
        // not change with the prices in the data.
        zeile.Waehrung = 1;
        zeile.PreisNetto = 0.52;
        QString gezeigt, wert;
        // Fills two results: gezeigt is the full text for the reader, wert the bare number. For
        // 0.52 the first ends in "0,52 €" and the second is "0,52" without the symbol.
        ferolt::products::EKPreisAnzeigeErmitteln(nullptr, zeile, true, gezeigt, wert);
        // Only the end is compared, because the text in front of it depends on which price row was
        // found.
        EXPECT_TRUE(gezeigt.endsWith(QStringLiteral("EK-Preis netto: 0,52 €"))) << gezeigt.toStdString();
        EXPECT_EQ(wert, QStringLiteral("0,52"));
    }
    // The default locale applies to the whole process, so tests that run later would otherwise
    // format numbers in the program's way.
    QLocale::setDefault(testLocale);
    // Goes through the children of the application again and drops only those not noted before:
    // with A present earlier and A and B now, only B goes. findChildren returns a list of its own,
    // so deleting inside the loop does not disturb the iteration.
    for (QTranslator *u : qApp->findChildren<QTranslator *>())
        if (!testUebersetzer.contains(u)) {
            QCoreApplication::removeTranslator(u);
            // These translators are children of the application and would otherwise live until it
            // ends; deleting one also takes it off its parent, so it is not freed twice.
            delete u;
        }
    // The accessor returns a reference, so the assignment replaces the shared hooks themselves and
    // brings back what they held before the start.
    colourEngineHooks() = farben;
    datensicherungsFenster() = sicherung;
}
