/*
 * Drives the user-and-group window and the group editor as open dialogs and checks what reaches
 * the database and the logged-on user's rights. Each test queues its ModalSteps first, because the
 * call that opens a dialog blocks until the dialog closes. Where two steps are queued, the first
 * works in the list window and the second in the editor opened from it, so the second runs while
 * the first is still inside its call. Message boxes take their answers from dialoge, which also
 * records the requests for counting.
 */
#include "UserAdminFixture.h"

#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_GruppeNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/BalloonHint.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

using Fenster = TFO_BenutzerUndGruppenNeuBearbeiten01;
using GruppenEditor = TFO_GruppeNeuBearbeiten01;

namespace {

// A right without an entry records a failure before it counts as unticked, so an EXPECT_FALSE
// around this call cannot pass quietly for a right the tree does not show.
bool angehakt(GruppenEditor *g, int recht)
{
    QTreeWidgetItem *i = g->rechtEintrag(recht);
    EXPECT_NE(i, nullptr) << recht;
    return i && i->checkState(0) == Qt::Checked;
}

void haken(GruppenEditor *g, int recht, bool an)
{
    QTreeWidgetItem *i = g->rechtEintrag(recht);
    ASSERT_NE(i, nullptr) << recht;
    i->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
}

} // namespace

TEST_F(UserAdminTest, GrantedRightsAreStoredExactlyAndTakeEffectAtTheNextLogon)
{
    rechteGeben(5, {1001, 3102});
    // Switching the right off and then granting it leaves a stored grant for which the editor has
    // no entry.
    ausfuehren(QStringLiteral("update SYS_USER_RIGHTS set ISACTIVE = 0 where ID = 1002"));
    rechteGeben(5, {1002}); // not offered any more: dropped at the next save
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeBearbeiten(w->gruppenZeile(5));
        w->ButtonSpeichern->click();
    });
    steps.add([](QDialog *d) {
        GruppenEditor *g = as<GruppenEditor>(d);
        EXPECT_EQ(g->cxTextEditGruppenName->text(), QStringLiteral("Vertrieb"));
        // The real state, the user-administration rights included.
        EXPECT_TRUE(angehakt(g, 1001));
        EXPECT_TRUE(angehakt(g, 3102));
        EXPECT_FALSE(angehakt(g, 1000));
        // Asked directly, since angehakt would report the missing entry as a failure.
        EXPECT_EQ(g->rechtEintrag(1002), nullptr);
        // "alle auswählen" under a filter still reaches every category.
        g->FilterSetzen(QStringLiteral("Kunden"));
        g->LinkAlleAuswaehlen->click();
        g->FilterSetzen(QString());
        EXPECT_TRUE(angehakt(g, 4803));
        // Everything is ticked at this point, so inverting clears it all and only the three ticks
        // set next can be stored.
        g->LinkAuswahlUmkehren->click();
        EXPECT_FALSE(angehakt(g, 1000));
        haken(g, 1000, true);
        haken(g, 1607, true);
        haken(g, 3100, true);
        g->ButtonSpeichern->click();
        EXPECT_FALSE(g->isVisible());
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    // The save replaces the old grants: 1001 and 3102 were unticked and 1002 had no entry, so none
    // of them may remain beside the new three.
    EXPECT_EQ(rechteDerGruppe(5), (QSet<int>{1000, 1607, 3100}));

    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    // Müller belongs to group 5, so the fresh logon turns its three stored rights into
    // RechtErteilt flags, while rights that were not stored stay false.
    const TBenutzerrechte &r = *Global()->glBenutzer->bnRechte;
    EXPECT_TRUE(r.xKunden_ListeAnzeigen.RechtErteilt);
    EXPECT_TRUE(r.xBriefe_VorschauAnzeigen.RechtErteilt);
    EXPECT_TRUE(r.xMitarbeiterverwaltung_Anzeigen.RechtErteilt);
    EXPECT_FALSE(r.xKunden_Neu.RechtErteilt);
    EXPECT_FALSE(r.xMitarbeiterverwaltung_Bearbeiten.RechtErteilt);
}

TEST_F(UserAdminTest, NewGroupFromATemplateAndNameChecks)
{
    rechteGeben(5, {1000, 1400});
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeHinzufuegen();
        // GruppeHinzufuegen returns after the editor has saved and closed, so the new group, ID
        // 11, must already have its row.
        EXPECT_GE(w->gruppenZeile(11), 0);
        w->ButtonSpeichern->click();
    });
    steps.add([this](QDialog *d) {
        GruppenEditor *g = as<GruppenEditor>(d);
        EXPECT_TRUE(g->cxTextEditGruppenName->text().isEmpty());
        EXPECT_FALSE(angehakt(g, 1000));
        // Declining the template keeps the ticks; choosing it again does not ask again.
        dialoge->queue(ferolt::ui::ButtonNo);
        g->VorlageWaehlen(5);
        EXPECT_FALSE(angehakt(g, 1000));
        EXPECT_EQ(dialoge->requests().size(), 1);
        g->VorlageWaehlen(5);
        EXPECT_EQ(dialoge->requests().size(), 1);
        // Going back to no template makes group 5 a changed choice again, so the question returns
        // and can be answered with yes this time.
        g->VorlageWaehlen(0);
        dialoge->queue(ferolt::ui::ButtonYes);
        g->VorlageWaehlen(5);
        EXPECT_TRUE(angehakt(g, 1000));
        EXPECT_TRUE(angehakt(g, 1400));
        // Blank and taken names are refused at the name box.
        for (const char *name : {"   ", "Vertrieb"}) {
            g->cxTextEditGruppenName->setText(QString::fromUtf8(name));
            g->ButtonSpeichern->click();
            EXPECT_TRUE(g->isVisible()) << name;
            EXPECT_EQ(g->JvBalloonHintInfo->control(), g->cxTextEditGruppenName);
            EXPECT_EQ(g->JvBalloonHintInfo->text(), g->cxTextEditGruppenName->toolTip());
        }
        // A label with a quote goes in as a parameter.
        g->cxTextEditGruppenName->setText(QStringLiteral("Lager 'Nord'"));
        g->ButtonSpeichern->click();
        EXPECT_FALSE(g->isVisible());
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    EXPECT_EQ(text(QStringLiteral("select LABEL from SUP_USER_GROUPS where ID = 11")), QStringLiteral("Lager 'Nord'"));
    EXPECT_EQ(rechteDerGruppe(11), (QSet<int>{1000, 1400}));
    // A group's own label does not count as taken: asked for group 11 the result is 0, asked for
    // group 5 it is 1, because group 11 holds the label.
    EXPECT_EQ(GruppenbezeichnungVergeben(nullptr, 11, QStringLiteral("Lager 'Nord'")), 0);
    EXPECT_EQ(GruppenbezeichnungVergeben(nullptr, 5, QStringLiteral("Lager 'Nord'")), 1);
}

TEST_F(UserAdminTest, TheUserAdministrationRightsStayWithTheLastGroupAndTheOwnGroup)
{
    struct Fall
    {
        const char *wer;
        bool anmeldenAlsMueller; // Müller's group 5 is then the logged-on user's group
        bool systemgruppeHaeltRechte;
        const char *meldungsAnfang;
    };
    const Fall faelle[] = {
        {"own group", true, true, "Der angemeldete Benutzer gehört dieser Gruppe an."},
        {"last group", false, false, "Keine andere Gruppe hat das Recht \"Mitarbeiterverwaltung - Anzeigen\"."},
    };
    // 1000 is an unrelated right; it shows later that the accepted save drops it and keeps only
    // the two administration rights.
    rechteGeben(5, {3100, 3102, 1000});
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wer);
        // The grants of group -2 are cleared so that the second case does not inherit them from
        // the first. With them another group holds both rights and only the own-group rule can
        // object; without them the last-group rule does.
        ausfuehren(QStringLiteral("delete from SUP_GRANTED_USERRIGHTS where GROUPID = -2 and RIGHTID in (3100, 3102)"));
        if (f.systemgruppeHaeltRechte)
            rechteGeben(-2, {3100, 3102});
        if (f.anmeldenAlsMueller)
            anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
        dialoge->clear();
        ModalSteps steps;
        steps.add([&](QDialog *d) {
            GruppenEditor *g = as<GruppenEditor>(d);
            // The refused save leaves the editor open with exactly one message, so the same step
            // can set the ticks again and save.
            g->LinkAlleAbwaehlen->click();
            g->ButtonSpeichern->click();
            EXPECT_TRUE(g->isVisible());
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_TRUE(dialoge->last().text.startsWith(QString::fromUtf8(f.meldungsAnfang))) << dialoge->last().text.toStdString();
            // Keeping both rights is allowed.
            haken(g, 3100, true);
            haken(g, 3102, true);
            g->ButtonSpeichern->click();
            EXPECT_FALSE(g->isVisible());
        });
        EXPECT_EQ(GruppeAendern(nullptr, 5), 5);
        EXPECT_EQ(rechteDerGruppe(5), (QSet<int>{3100, 3102}));
        // The next case needs a logged-on user outside group 5, otherwise the own-group rule would
        // apply there too.
        anmelden(QStringLiteral("Administrator"), QStringLiteral("Start 123"));
    }

    // Nor can the group be deleted while it is the last one holding them.
    ModalSteps steps;
    // The last case left group -2 without the two rights, so deleting group 5 must be refused and
    // its row must stay.
    steps.add([this](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        dialoge->clear();
        w->GruppeLoeschen(w->gruppenZeile(5));
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Keine andere Gruppe")));
        EXPECT_GE(w->gruppenZeile(5), 0);
        w->ButtonAbbrechen->click();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
}

TEST_F(UserAdminTest, LockedGroupOpensReadOnlyOrNotAtAll)
{
    struct Fall { int sperre; int ergebnis; bool fensterErwartet; };
    // The lock result decides: 2 opens no window and returns 0, while 1 and -1 open the editor
    // read-only and return -2.
    for (const Fall f : {Fall{2, 0, false}, Fall{1, -2, true}, Fall{-1, -2, true}}) {
        SCOPED_TRACE(f.sperre);
        int freigaben = 0;
        // Replaces the record lock functions: the first checks that the lock is asked for group 5
        // with schreibschutz set and answers with the case's value, the second counts releases.
        editors::setRecordLockFunctions([&](db::FbTransaction *, const QString &tabelle, int id, bool, bool schreibschutz) {
            EXPECT_EQ(tabelle, QStringLiteral("SUP_USER_GROUPS"));
            EXPECT_EQ(id, 5);
            EXPECT_TRUE(schreibschutz);
            return f.sperre;
        }, [&](const QString &, int) { ++freigaben; return true; });
        ModalSteps steps;
        // For 2 the step must not run at all, and for 1 and -1 its checks must not be skipped
        // unnoticed; the flag shows both.
        bool gesehen = false;
        steps.add([&](QDialog *d) {
            gesehen = true;
            GruppenEditor *g = as<GruppenEditor>(d);
            EXPECT_FALSE(g->ButtonSpeichern->isEnabled());
            EXPECT_TRUE(g->cxTextEditGruppenName->isReadOnly());
            EXPECT_FALSE(g->rechtEintrag(1000)->flags() & Qt::ItemIsUserCheckable);
            EXPECT_TRUE(g->FilterZeile->isEnabled());
            g->ButtonAbbrechen->click();
        });
        EXPECT_EQ(GruppeAendern(nullptr, 5), f.ergebnis);
        EXPECT_EQ(gesehen, f.fensterErwartet);
        EXPECT_EQ(freigaben, 0); // the lock was never ours
    }
}
