/*
 * Checks which combinations of rights let a clerk open the user editor and the group editor from
 * the users-and-groups window. For each case the Administrator creates a fresh group and clerk
 * through the real dialogs, then the clerk logs on and tries both buttons. All cases share one
 * main window and one database, so every case needs its own group and logon name, and the clerk of
 * the previous case is logged off first.
 */
#include "MainWindowFixture.h"
#include "ModalSteps.h"
#include "VersandBenutzer.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_GruppeNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTest>

using testsupport::ModalSteps;

namespace {

// Keeps the event loop running until all steps have run, for at most 50 x 100 ms, about five
// seconds. Running out of time is not reported here, so callers check pending() themselves.
void warten(const ModalSteps &schritte)
{
    for (int i = 0; i < 50 && schritte.pending() > 0; ++i)
        QTest::qWait(100);
}

} // namespace

// A clerk as a firm's Administrator makes him: in "Benutzerverwaltung..." a group with the rights
// ticked by keyboard and the clerk in it; the Administrator logs off and the clerk logs on.
class ClerkRights : public MainWindowTest
{
protected:
    // Ends with the new clerk logged on and the recorded dialogs emptied. A failed assertion
    // leaves just this helper, not the calling test.
    void sachbearbeiterAnmelden(const QString &gruppe, const QList<int> &rechte, const QString &anmeldeName)
    {
        // Later calls in the same test reuse the window that is already open.
        if (!fenster)
            starten();
        if (angemeldet) {
            fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
            leerlauf();
        }
        ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
        leerlauf();
        // Creating the group and user needs the Administrator's session, so it is confirmed before
        // the dialogs open.
        ASSERT_EQ(Global()->glBenutzer->bnID, BenutzerIDAdministrator);
        ModalSteps schritte;
        gruppeMitBenutzerSchritte(schritte, gruppe, rechte, QStringLiteral("Jonas"), QStringLiteral("Krämer"), anmeldeName,
                                  QStringLiteral("Versand 7"));
        fenster->Aktion(QStringLiteral("ActionBenutzerVerwaltungAnzeigen"))->trigger();
        warten(schritte);
        ASSERT_EQ(schritte.pending(), 0);
        fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
        leerlauf();
        ASSERT_TRUE(anmeldenTippen(anmeldeName, QStringLiteral("Versand 7")));
        leerlauf();
        ASSERT_EQ(Global()->glBenutzer->bnAnmeldeName, anmeldeName);
        angemeldet = true;
        // The test counts refusals over all recorded requests, so those from creating the clerk
        // and logging on must not remain.
        dialoge.clear();
    }

    // Set once a clerk's logon has succeeded; tells the next call to log off before the
    // Administrator logs on.
    bool angemeldet = false;
};

// "Neu" for a user needs the rights to make and to edit users; "Gruppe hinzufügen" also the rights
// management. Each refusal is the standard message, and no editor opens.
TEST_F(ClerkRights, MakingUsersAndGroupsNeedsTheRightToMakeThem)
{
    struct Fall
    {
        const char *wer;
        QList<int> rechte;
        bool benutzerEditor, gruppenEditor;
    };
    // The second and third cases hold one of 3101 and 3102 each, and neither is enough. The fifth
    // shows that 3104 does not make up for a missing 3101.
    const Fall faelle[] = {
        {"viewing only", {3100}, false, false},
        {"editing without making", {3100, 3102}, false, false},
        {"making without editing", {3100, 3101}, false, false},
        {"making and editing", {3100, 3101, 3102}, true, false},
        {"editing with the rights management", {3100, 3102, 3104}, false, false},
        {"making and editing with the rights management", {3100, 3101, 3102, 3104}, true, true},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wer);
        ++n;
        sachbearbeiterAnmelden(QStringLiteral("Gruppe %1").arg(n), f.rechte, QStringLiteral("sb%1").arg(n));
        bool benutzerEditor = false, gruppenEditor = false;
        int verweigert = 0;
        ModalSteps schritte;
        // The captured locals belong to this pass of the loop and stay valid because warten() runs
        // before it ends.
        schritte.add([&](QDialog *d) {
            auto *w = qobject_cast<TFO_BenutzerUndGruppenNeuBearbeiten01 *>(d);
            ASSERT_TRUE(w);
            QTest::mouseClick(w->ButtonNeu, Qt::LeftButton);
            QTest::mouseClick(w->LinkGruppeHinzufuegen1, Qt::LeftButton);
            // Both clicks are done by now, so the count covers the refusals of both buttons.
            for (const auto &r : dialoge.requests())
                verweigert += r.caption == QStringLiteral("Fehlende Rechte...") ? 1 : 0;
            QTest::mouseClick(w->ButtonAbbrechen, Qt::LeftButton);
        });
        // Editor steps are queued just where an editor is expected, user before group as the
        // buttons are clicked. If an expected editor stays shut, its step remains pending and the
        // check after warten() fails.
        if (f.benutzerEditor)
            schritte.add([&](QDialog *d) {
                auto *e = qobject_cast<TFO_BenutzerNeuBearbeiten01 *>(d);
                benutzerEditor = e != nullptr;
                if (e)
                    QTest::mouseClick(e->ButtonAbbrechen, Qt::LeftButton);
            });
        if (f.gruppenEditor)
            schritte.add([&](QDialog *d) {
                auto *g = qobject_cast<TFO_GruppeNeuBearbeiten01 *>(d);
                gruppenEditor = g != nullptr;
                if (g)
                    QTest::mouseClick(g->ButtonAbbrechen, Qt::LeftButton);
            });
        fenster->Aktion(QStringLiteral("ActionBenutzerVerwaltungAnzeigen"))->trigger();
        warten(schritte);
        EXPECT_EQ(schritte.pending(), 0);
        EXPECT_EQ(benutzerEditor, f.benutzerEditor);
        EXPECT_EQ(gruppenEditor, f.gruppenEditor);
        // One refusal for each editor that stays shut: viewing only gives 1 + 1 = 2, making and
        // editing 0 + 1 = 1, the last case 0.
        EXPECT_EQ(verweigert, int(!f.benutzerEditor) + int(!f.gruppenEditor));
        // Opening the user editor and cancelling it must not leave a second user in the clerk's
        // group.
        EXPECT_EQ(datenbankWert(0, QStringLiteral("select count(*) from BAS_USERS where USERGROUPID = "
                                                  "(select ID from SUP_USER_GROUPS where LABEL = 'Gruppe %1')")
                                       .arg(n)),
                  QStringLiteral("1"))
            << "only the clerk the Administrator made";
    }
}
