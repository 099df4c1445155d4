// The start sequence of the main window: first showing, the after-logon routine, the one-shot
// idle work and the closing.

#include "uFO_HauptFenster01.h"
#include "platform/ui/WindowSize.h"
#include "uUN_BenutzerrechteAbgleich.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AutoBackupFehler.h"

#include "AlertWindow.h"
#include "MainWindowHooks.h"
#include "NavigationBar.h"
#include "WorkAreaStore.h"
#include "uUN_NetzwerkEinrichtungsDialog.h"
#include "uFO_StartBildschirm01.h"
#include "uFR_BenutzerAnmeldung01.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerNachrichten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "platform/core/FeroltException.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

const QString kHoehereVersion = QStringLiteral("Daher ist keine Anmeldung an dieser Datenbank möglich.");

// Database version against program version: negative older, 0 equal, positive newer. A version
// text that cannot be read counts as newer, so such a database is never worked on.
int versionsVergleich()
{
    TGlobal &g = *Global();
    try {
        return VersionenVergleichen(g.glDatenbanken->dbAktiveDatenbank->dbVersion, g.glFrontend->ftVersion);
    } catch (const FeroltException &) {
        return 1;
    }
}

void KleinstammdatenLaden()
{
    Global()->glKleinstammdaten->AlleKleinstammdatenHolen(nullptr);
}

} // namespace

void TFO_HauptFenster01::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_ersteAnzeige) {
        m_ersteAnzeige = false;
        // Only now is the frame's size final.
        MindestgroesseAufDenBildschirm();
        if (!NormalerProgrammStart() || !ArbeitsplatzGeometrieWiederherstellen())
            centreOnScreen();
        // Once more when the window manager has added the title bar: it belongs on the screen too.
        // Only kept there, not placed anew: a user's own placement may have come meanwhile.
        // A maximised window is the window manager's to fit (a resize would lay it out at its normal size).
        ferolt::ui::onceFrameKnown(this, [this] {
            if (isMaximized() || isFullScreen())
                return;
            // The least size the screen holds with the frame; the size a placement brought stays
            // as far as the screen holds it.
            setMinimumSize(Mindestgroesse.boundedTo(ferolt::ui::keptOnScreen(QRect(QPoint(), Mindestgroesse), this).size()));
            setGeometry(ferolt::ui::keptOnScreen(geometry(), this));
        });
        FormShow();
    }
}

void TFO_HauptFenster01::StartAufgabeAnlegen()
{
    Global()->glThreadAufgaben->ThreadAufgabeAnlegen(tatProgrammStartAktualisierungen, false, QThread::IdlePriority);
}

void TFO_HauptFenster01::FormShow()
{
    if (!NormalerProgrammStart())
        return;
    UpdateErforderlich = false;
    TGlobal &g = *Global();
    TDatenbanken &d = *g.glDatenbanken;
    // Whatever happens below, the start ends with the splash closed.
    struct StartAbschluss
    {
        ~StartAbschluss() { StartBildschirmSchliessen(); }
    } abschluss;

    const int einrichtung = mainWindowHooks().NetzwerkEinrichtungsDialogAnzeigen
                                ? mainWindowHooks().NetzwerkEinrichtungsDialogAnzeigen()
                                : NetzwerkEinrichtungsDialogAnzeigen(this);
    if (einrichtung == 0) {
        if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance())
            dm->ErmittleSystemPfade();
    } else if (einrichtung == 253) {
        StartBildschirmSchliessen();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }

    StartBildschirmFortschrittSetzen(QStringLiteral("Datenbankeinstellungen holen..."), 2);
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    d.AktualisiereDatenbanken(dm ? &dm->IB_ConnectionMain : nullptr, dm ? &dm->IB_TransactionMain : nullptr);

    int R = 0;
    const TAutomatischeAnmeldung &auto_ = *g.glAutomatischeAnmeldung;
    if (auto_.aaAktiv) {
        StartBildschirmFortschrittSetzen(QStringLiteral("Datenbankenverbindung herstellen..."), 3);
        R = 156;
        if (d.Anmelden(auto_.aaDatenbankNummer)) {
            const QString kennwort = TextEntschluesseln(auto_.aaKennwort);
            R = g.glBenutzerListe->BenutzerAnmelden(auto_.aaBenutzerName, kennwort, *g.glBenutzer, g.glPfade->pfINIDatei,
                                                    d.dbNummerAktiveDatenbank);
            if (R == 0)
                AnmeldeKennwortMerken(kennwort);
        } else if (const TDatenbank *e = d.dbHoleDatenbank(auto_.aaDatenbankNummer);
                   e && !e->dbDatenbankName.isEmpty() && !d.KannDatenBankAktiviertWerden(auto_.aaDatenbankNummer)) {
            // The company of the automatic logon no longer exists: said, not just the logon area shown.
            MandantNichtErreichtMelden(auto_.aaDatenbankNummer);
        }
        if (R == 0) {
            const int v = versionsVergleich();
            if (v < 0) {
                BedienelementeFreigeben(false);
                UpdateErforderlich = true;
                LeerlaufEinhaengen();
            } else if (v == 0) {
                KleinstammdatenLaden();
                if (!ThreadAufgabeAnlegenSchonAufgerufen) {
                    StartAufgabeAnlegen();
                    ThreadAufgabeAnlegenSchonAufgerufen = true;
                }
                NachAnmeldungAusfuehren();
            } else {
                MeldungHinweis(QStringLiteral("Die gespeicherte Version in der Datenbank \"%1\" ist höher als die aktuelle "
                                              "Programmversion.")
                                   .arg(d.dbAktiveDatenbank->dbDatenbankName) +
                               QStringLiteral("\r\n\r\n") + kHoehereVersion);
                d.Abmelden();
                R = 255;
            }
        }
    }
    AktionsSichtbarkeitSetzen();
    if (R >= 128 || !auto_.aaAktiv) {
        AnsichtsbereichWechseln(iabBenutzerAnmeldung, -1, R == 156, 0, 0);
        BedienelementeFreigeben(false);
        StartBildschirmFortschrittSetzen(QStringLiteral("Programm wird geladen..."), 7);
    }
}

void TFO_HauptFenster01::NachAnmeldungAusfuehren()
{
    TFR_BenutzerAnmeldungDM *anmeldung = AnmeldungDatenmodul();
    if (anmeldung)
        anmeldung->UpdateDerDatenbankBeimMandantenWechselErfolgreich = true;
    TGlobal &g = *Global();
    TDatenbanken &d = *g.glDatenbanken;
    if (AktuellerAnsichtsbereichsIndex == iabBenutzerAnmeldung) {
        if (TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame())
            AnmeldeKennwortMerken(frame->cxTextEditKennwort->text());
        const int v = versionsVergleich();
        if (v > 0) {
            MeldungHinweis(QStringLiteral("Die Datenbank an der Sie sich anmelden wollen hat eine höhere Versionsnummer als das "
                                          "Programm.") +
                           QStringLiteral("\r\n\r\n") + kHoehereVersion);
            if (anmeldung)
                anmeldung->UpdateDerDatenbankBeimMandantenWechselErfolgreich = false;
            return;
        }
        if (v < 0) {
            if (DatenbankUpdateAbfragen() >= 128) {
                if (anmeldung)
                    anmeldung->UpdateDerDatenbankBeimMandantenWechselErfolgreich = false;
                return;
            }
            UpdateErforderlich = false;
        }
    }
    if (!StartkennwortErsetzt()) {
        if (anmeldung)
            anmeldung->UpdateDerDatenbankBeimMandantenWechselErfolgreich = false;
        if (AktuellerAnsichtsbereichsIndex != iabBenutzerAnmeldung) {
            AnsichtsbereichWechseln(iabBenutzerAnmeldung, -1, false, 0, 0);
            BedienelementeFreigeben(false);
        }
        return;
    }
    if (d.dbAktiveDatenbank->dbDatenbankNummer == 0 && mainWindowHooks().DemodatenAktualisieren)
        mainWindowHooks().DemodatenAktualisieren();
    KleinstammdatenLaden();
    if (ThreadAufgabeAnlegenSchonAufgerufen)
        ThreadAufgabeAnlegenSchonAufgerufen = false;
    else
        StartAufgabeAnlegen();
    BedienelementeFreigeben(true);

    // A right the administrator changes at another workstation holds here without a new logon.
    m_rechteAbgleich.reset();
    if (d.dbAktiveDatenbank && d.dbAktiveDatenbank->dbIB_Connection)
        m_rechteAbgleich = std::make_unique<TBenutzerrechteAbgleich>(
            *d.dbAktiveDatenbank->dbIB_Connection, [this] { BenutzerGruppeZeigen(); }, [this] { GeloeschterBenutzerAbmelden(); });

    const TBenutzer &b = *g.glBenutzer;
    RzLabelBenutzerName->setText((b.bnVorname + QLatin1Char(' ') + b.bnNachName).trimmed());
    BenutzerGruppeZeigen();
    StartBildschirmFortschrittSetzen(QStringLiteral("Einstellungen auslesen..."), 6);
    if (mainWindowHooks().KonfigurationLaden)
        mainWindowHooks().KonfigurationLaden();
    // The user's window files: after the configuration, which may move the settings folder.
    setFormStorageLocation({g.glPfade->pfSettingsFormStorage, int(b.bnID)});
    FormEinstellungenWiederherstellen(m_eigenschaften.get(), objectName());
    m_eigenschaftenGeladen = true;

    const int A = mainWindowHooks().HoleAktuellenAnsichtsBereichIndex ? mainWindowHooks().HoleAktuellenAnsichtsBereichIndex()
                                                                      : HoleAktuellenAnsichtsBereichIndex();
    if (A == iabBenutzerAnmeldung)
        // Spelled right (the old text read "Der Benuzter hat").
        MeldungHinweis(QStringLiteral("Der Benutzer hat keine Berechtigungen, um sich am Programm anzumelden."));
    AnsichtsbereichWechseln(A, -1, false, 0, 0);
    FavoritenAnzeigen();
    AliasNamenDurchFirmaErsetzen();
    StatusPaneSetzen();
    if (A != iabKalender)
        g.glKalenderErinnerungen->Aktivieren();
    g.glBenutzerNachrichten->ouNeueBenutzerNachricht = [this](TBenutzerNachrichten *n) { BenutzerNachrichtenAnzeigen(n); };
    QString einrichtung;
    EinstellungsWertLesen(nullptr, -8, true, einrichtung);
    // Once shown in this process, a company's set-up is not offered again at its next logon; a
    // company made meanwhile and logged on to still meets its own.
    EinrichtungsassistenWurdeSchonAngezeigt = einrichtung == QLatin1String("-1")
        || EinrichtungGezeigtFuerMandanten.contains(g.glDatenbanken->dbNummerAktiveDatenbank);
    MandantenMenuAufbauen();
    LeerlaufEinhaengen();
    OnlineUpdatePruefungAnstossen();
    // The scheduled backup runs with nobody watching: who may back up learns of its failure here.
    if (b.bnRechte && b.bnRechte->xSonstiges_DatensicherungDurchfuehren.RechtErteilt)
        if (const QString fehler = AutoBackupFehlerAbholen(g.glPfade->pfBenutzerDaten); !fehler.isEmpty())
            MeldungWarnung(fehler + QStringLiteral("\n\nBitte prüfen Sie die Einstellungen der automatischen Datensicherung und führen Sie "
                                                   "eine Datensicherung durch."));
}

bool TFO_HauptFenster01::StartkennwortErsetzt()
{
    TGlobal &g = *Global();
    TBenutzer *b = g.glBenutzer.get();
    if (!b || b->bnID != BenutzerIDAdministrator)
        return true;
    // Judged by the stored verifier, so an automatic logon is caught as well as a typed one.
    const QString start = DatabaseAccounts::fromIni(g.glPfade->iniDateiName()).initialAdministratorPassword;
    if (!passwords::verify(start, b->bnKennwort))
        return true;
    MeldungHinweis(QStringLiteral("Der Administrator verwendet noch das Standardkennwort bei Auslieferung, das jeder "
                                  "kennt.\r\n\r\nBitte vergeben Sie jetzt ein eigenes Kennwort."));
    ActionKennwortAendernExecute();
    if (!passwords::verify(start, b->bnKennwort))
        return true;
    MeldungFehler(QStringLiteral("Ohne ein eigenes Kennwort ist die Anmeldung als Administrator nicht möglich."));
    return false;
}

void TFO_HauptFenster01::StatusPaneSetzen()
{
    const TDatenbanken &d = *Global()->glDatenbanken;
    // No company connected: the pane names none rather than the one that was left.
    if (d.dbNummerAktiveDatenbank < 0 || !d.dbAktiveDatenbank) {
        RzStatusPaneAngemeldeteDatenbank->clear();
        RzStatusPaneAngemeldeteDatenbank->setToolTip(QString());
        return;
    }
    const TDatenbank &a = *d.dbAktiveDatenbank;
    RzStatusPaneAngemeldeteDatenbank->setText(
        QStringLiteral("Mandant %1: %2 [%3]").arg(a.dbDatenbankNummer).arg(a.dbDatenbankName, a.dbDatenbankAlias));
    RzStatusPaneAngemeldeteDatenbank->setToolTip(a.dbDatenbankPfad);
}

std::uint8_t TFO_HauptFenster01::DatenbankUpdateAbfragen()
{
    const TGlobal &g = *Global();
    const QString text = QStringLiteral("Die Datenbank muss von Version %1 auf Version %2 aktualisiert werden.")
                             .arg(g.glDatenbanken->dbAktiveDatenbank->dbVersion, g.glFrontend->ftVersion) +
                         QLatin1Char(' ') +
                         QStringLiteral("Bitte stellen Sie sicher, dass Sie eine aktuelle Datensicherung haben.") +
                         QStringLiteral("\r\n\r\n") + QStringLiteral("Soll das Update der Datenbank jetzt durchgeführt werden?");
    if (FrageJaNein(text) != ferolt::ui::ButtonYes)
        return 254;
    // Without the update routine the database cannot be brought up to date.
    if (!mainWindowHooks().DatenbankUpdateDurchfuehren)
        return 255;
    return mainWindowHooks().DatenbankUpdateDurchfuehren();
}

int TFO_HauptFenster01::BedienelementeFreigeben(bool enabled)
{
    for (QAction *a : menuBar()->actions())
        a->setEnabled(enabled);
    // "Ansicht" acts only on a grid of the page in front.
    if (Ansicht1)
        AnsichtsMenuFreigeben(enabled && AnsichtsMenuHatGrid());
    AktionenOhneFensterSperren();
    dxNavBarHauptNavigation->setEnabled(enabled);
    AdvSmoothPanelAbmeldung->setEnabled(enabled);
    RzPanelHeader->setEnabled(enabled);
    statusBar()->setEnabled(enabled);
    if (enabled) {
        RzPanelHeader->setFixedHeight(7);
        RzSpacer1->show();
        RzPanelNavigation->show();
        if (dxNavBarHauptNavigation->isNavigationPaneCollapsed())
            dxNavBarHauptNavigation->setNavigationPaneCollapsed(false);
        else
            dxNavBarHauptNavigationNavigationPaneExpanded();
    } else {
        RzSpacer1->hide();
        RzPanelNavigation->hide();
        RzPanelHeader->setFixedHeight(0);
    }
    update();
    QCoreApplication::processEvents();
    return 255;
}

void TFO_HauptFenster01::LeerlaufEinhaengen()
{
    if (m_leerlaufEingehaengt)
        return;
    m_leerlaufEingehaengt = true;
    QTimer::singleShot(0, this, &TFO_HauptFenster01::LeerlaufAufgabenAusfuehren);
}

void TFO_HauptFenster01::NeustartAusloesen()
{
    close();
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    QCoreApplication::quit();
}

void TFO_HauptFenster01::LeerlaufAufgabenAusfuehren()
{
    m_leerlaufEingehaengt = false;
    if (!NormalerProgrammStart())
        return;
    if (mainWindowHooks().DatenbankUpgradeAnbieten && mainWindowHooks().DatenbankUpgradeAnbieten() == 1) {
        NeustartAusloesen();
        return;
    }
    if (UpdateErforderlich) {
        repaint();
        QCoreApplication::processEvents();
        if (DatenbankUpdateAbfragen() >= 128) {
            close();
            return;
        }
        UpdateErforderlich = false;
        KleinstammdatenLaden();
        StartAufgabeAnlegen();
        ThreadAufgabeAnlegenSchonAufgerufen = true;
        NachAnmeldungAusfuehren();
    }
    // The choice holds for the whole installation: only a user whom its menu entry serves makes it;
    // for anyone else the question waits for such a logon.
    const TBenutzer *angemeldet = Global()->glBenutzer.get();
    if (!OnlineDiensteFrageWurdeSchonAngezeigt && angemeldet && angemeldet->bnRechte->xSonstiges_OnlineupdateDurchfuehren.RechtErteilt) {
        OnlineDiensteFrageWurdeSchonAngezeigt = true;
        if (mainWindowHooks().OnlineErlaubnisAbfragen)
            mainWindowHooks().OnlineErlaubnisAbfragen(true);
    }
    TDatenbank &a = *Global()->glDatenbanken->dbAktiveDatenbank;
    if (!a.IstVerbunden())
        return;
    QString einrichtung;
    EinstellungsWertLesen(nullptr, -8, true, einrichtung);
    if (einrichtung != QLatin1String("-1") && !EinrichtungsassistenWurdeSchonAngezeigt) {
        EinrichtungsassistenWurdeSchonAngezeigt = true;
        // The set-up writes the firm's data and the Administrator's password: it is the global
        // settings' work, so a user without that right is told and works on without it.
        const TBenutzer *b = Global()->glBenutzer.get();
        if (!b || (b->bnID != BenutzerIDAdministrator && !b->bnRechte->xEinstellungen_GlobaleEinstellungenBearbeiten.RechtErteilt)) {
            MeldungHinweis(QStringLiteral("Die Einrichtung dieser Firma wurde noch nicht durchgeführt. Sie kann nur vom Administrator "
                                          "oder von einem Benutzer mit dem Recht, die globalen Einstellungen zu bearbeiten, "
                                          "durchgeführt werden."));
            return;
        }
        EinrichtungGezeigtFuerMandanten.append(Global()->glDatenbanken->dbNummerAktiveDatenbank);
        const int vorher = Global()->glBenutzerListe->AnzahlAktiverBenutzer();
        const int r = mainWindowHooks().EinrichtungsDialogAnzeigen ? mainWindowHooks().EinrichtungsDialogAnzeigen() : 255;
        // The firm named here or at another workstation meanwhile names the company in the lists.
        if (AliasNamenDurchFirmaErsetzen()) {
            StatusPaneSetzen();
            MandantenMenuAufbauen();
        }
        // The page shown behind the set-up was built before it: it shows again with the firm's currency and formats.
        if (r == 0 && AktuellerAnsichtsbereichsIndex != iabBenutzerAnmeldung)
            AnsichtsbereichWechseln(AktuellerAnsichtsbereichsIndex, 0, false, 0, 0);
        if (r == 0 && Global()->glBenutzerListe->AnzahlAktiverBenutzer() != vorher &&
            FrageJaNein(QStringLiteral("Sie haben neue Benutzer angelegt.") + QStringLiteral("\r\n") +
                            QStringLiteral("Möchten Sie den aktuell angemeldeten Benutzer \"Administrator\" abmelden und sich "
                                           "mit einem der neuen Benutzer am Programm anmelden?"),
                        QStringLiteral("Benutzer abmelden...")) == ferolt::ui::ButtonYes)
            Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    }
}

void TFO_HauptFenster01::OnlineUpdatePruefungAnstossen()
{
    TGlobal *g = Global();
    const TBenutzer *b = g ? g->glBenutzer.get() : nullptr;
    // No request without the right and the user's permission for online services.
    if (!mainWindowHooks().PruefeObUpdatesVorhanden || !b || !b->bnRechte->xSonstiges_OnlineupdateDurchfuehren.RechtErteilt || !g->glInstallation
        || !g->glInstallation->isOnlineDiensteNutzen)
        return;
    mainWindowHooks().PruefeObUpdatesVorhanden([](const QString &version) {
        if (TGlobal *gl = Global(); gl && gl->glBenutzerNachrichten)
            gl->glBenutzerNachrichten->NachrichtHinzufuegen(bntOnlineUpdate, QDateTime::currentDateTime(), version, 0, true, true);
    });
}

void TFO_HauptFenster01::BenutzerNachrichtenAnzeigen(TBenutzerNachrichten *sender)
{
    if (!sender)
        return;
    QStringList nachrichten;
    sender->AdvAlertWindowFuellen(&nachrichten);
    if (nachrichten.isEmpty())
        return;
    AdvAlertWindowOnlineUpdate->setMessages(nachrichten);
    // A place the user dragged the window to is kept; otherwise the bottom right corner.
    if (!AdvAlertWindowOnlineUpdate->placeAtStoredPosition())
        AdvAlertWindowOnlineUpdate->placeAtDefaultPosition();
    AdvAlertWindowOnlineUpdate->show();
}

namespace {
// Runs weiter once no modal window is left and the event loop of the request's level has ended;
// tries every 20 ms for five seconds, then gives up (the user asks again).
void nachEditorSchleifen(QObject *kontext, int ebene, std::function<void()> weiter, int rest)
{
    QTimer::singleShot(rest == 250 ? 0 : 20, kontext, [kontext, ebene, weiter = std::move(weiter), rest] {
        if (!QApplication::activeModalWidget() && QThread::currentThread()->loopLevel() < ebene)
            weiter();
        else if (rest > 0)
            nachEditorSchleifen(kontext, ebene, weiter, rest - 1);
    });
}
} // namespace

bool TFO_HauptFenster01::OffeneEditorenFragen()
{
    while (QPointer<QWidget> w = QApplication::activeModalWidget()) {
        if (w == this)
            break;
        w->close();
        if (w && w->isVisible() && w == QApplication::activeModalWidget())
            return false;
    }
    return true;
}

bool TFO_HauptFenster01::SitzungsEndeFragen()
{
    if (!QApplication::activeModalWidget())
        return true;
    return OffeneEditorenFragen();
}

void TFO_HauptFenster01::BenutzerGruppeZeigen()
{
    if (const TBenutzer *b = Global()->glBenutzer.get())
        RzLabelBenutzerGruppe->setText((QStringLiteral("(") + b->bnGruppenName + QLatin1Char(')')).trimmed());
}

void TFO_HauptFenster01::GeloeschterBenutzerAbmelden()
{
    // Deleted at another workstation he may not go on working; what his editors hold is asked for
    // by the logoff (a refused logoff is told again at his next input).
    MeldungHinweis(QStringLiteral("Ihr Benutzer wurde in der Benutzerverwaltung gelöscht. Sie werden jetzt vom Programm abgemeldet."));
    Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
}

bool TFO_HauptFenster01::OffeneEditorenBeenden(std::function<void()> weiter)
{
    // After the event loop has ended (a SIGTERM leaves it) nothing is asked any more.
    if (QThread::currentThread()->loopLevel() == 0 || !QApplication::activeModalWidget())
        return true;
    const int ebene = QThread::currentThread()->loopLevel();
    if (!OffeneEditorenFragen())
        return false;
    // The editors' callers finish their work first (commit, unlock): only then does the main
    // window go on, from a loop below the one the request came in.
    nachEditorSchleifen(this, ebene, std::move(weiter), 250);
    return false;
}

void TFO_HauptFenster01::closeEvent(QCloseEvent *event)
{
    // Typed work is not dropped: each open editor asks first; "Abbrechen" keeps the program.
    if (!OffeneEditorenBeenden([this] { close(); })) {
        event->ignore();
        return;
    }
    AdvAlertWindowOnlineUpdate->hide();
    if (TGlobal *g = Global(); g && g->glFokusVerwaltung)
        g->glFokusVerwaltung->FokusZeichnenDeaktivieren();
    // Only after a logon: before it there is no user whose file it would be.
    if (NormalerProgrammStart() && m_eigenschaftenGeladen)
        FormEinstellungenSpeichern(m_eigenschaften.get(), objectName());
    if (NormalerProgrammStart())
        ArbeitsplatzGeometrieSpeichern();
    AlleAnsichtsbereicheSchliessen();
    // Tasks of the last logon end before the data module takes the connection away.
    if (TGlobal *g = Global())
        g->VerbindungsDiensteBeenden();
    QMainWindow::closeEvent(event);
}
