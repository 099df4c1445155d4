// The credit-note window: copies and the collective credit note's guard.

#include "GutschriftsFixture.h"

#include "02_Bewegungsdaten/05_Gutschriften/uFO_GutschriftNeuBearbeiten01.h"
#include "platform/db/DataSet.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

using ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01;

namespace {

class Gutschriftsfenster : public Gutschriften
{
protected:
    void SetUp() override
    {
        Gutschriften::SetUp();
        rechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = rechte;
        Gutschriften::TearDown();
    }
    std::function<bool(const QString &)> rechte;
    QStringList verweigert;
};

TEST_F(Gutschriftsfenster, ACopyIsANewUnlockedCreditNoteOfTodayThatNotesItsSource)
{
    gutschrift(1, QStringLiteral("GU-1"), 2, 23.80, Offen, -1);
    TFO_GutschriftNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 1));
    QStringList liste;
    for (QAction *a : w.KopierListeFuellen()->actions())
        liste << a->text();
    EXPECT_EQ(liste, QStringList{QStringLiteral("GU GU-1: Kunde")});
    const int tabs = w.dokumentTabs();
    // Chosen from the copy list as a person chooses it.
    w.KopierListeFuellen()->actions().first()->trigger();
    ASSERT_EQ(w.dokumentTabs(), tabs + 1);
    const int tab = w.tabs()->currentIndex();
    // The copy's tab names the customer, as the credit note's own tab does (it showed "GU (GU-...)").
    EXPECT_EQ(w.tabs()->tabText(tab), QStringLiteral("GU (Kunde)"));
    db::DataSet *k = w.modulVonTab(tab)->KopfDaten();
    const int id = k->field(QStringLiteral("ID")).asInteger();
    EXPECT_GT(id, 1000);
    EXPECT_NE(k->field(QStringLiteral("CREDITNO")).asString(), QStringLiteral("GU-1"));
    EXPECT_EQ(k->field(QStringLiteral("LOCKED")).asInteger(), 0);
    EXPECT_EQ(k->field(QStringLiteral("CREDIT_DATE")).value().toDate(), QDate::currentDate());
    EXPECT_EQ(historie(id, etvhKopieVon), 1);
    EXPECT_EQ(wert(QStringLiteral("select ENTRY_CAUSE from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = 4 and INSTANCEID = %1 and "
                                  "ENTRY_TYPE = %2")
                       .arg(id)
                       .arg(int(etvhKopieVon)))
                  .toString(),
              QStringLiteral("Gutschrift Nr. GU-1"));
    // Without the right nothing is copied.
    verweigert << QStringLiteral("xGutschriften_Neu");
    EXPECT_EQ(w.VorhandenenVorgangKopieren(0), -1);
    EXPECT_EQ(w.dokumentTabs(), tabs + 1);
    w.AlleAbbrechen();
}

TEST_F(Gutschriftsfenster, AnOutputCreditNoteTakesNoCollectivePositionsAndHasNoConversion)
{
    gutschrift(1, QStringLiteral("GU-1"), 2, 23.80, Offen, -1);
    gutschrift(2, QStringLiteral("GU-2"), 2, 23.80);
    TFO_GutschriftNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 1));
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 2));
    EXPECT_TRUE(w.ButtonUmwandeln->isHidden());
    w.tabs()->setCurrentIndex(w.dokumentTab(1));
    EXPECT_TRUE(w.ButtonSammelvorgang->isEnabled());
    w.tabs()->setCurrentIndex(w.dokumentTab(0));
    ASSERT_EQ(w.modulVonTab(w.dokumentTab(0))->VorgangsStatus, ferolt::documents::vsGesperrt);
    EXPECT_FALSE(w.ButtonSammelvorgang->isEnabled());
    EXPECT_EQ(w.SammelVorgangErstellen(), -2);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_CREDITS_POSITIONS"), QStringLiteral("CREDITID = 1")), 1);
    w.AlleAbbrechen();
}

// "Abbrechen" keeps an output credit note as it was output: that keeping save is no save of the
// user's, and an output locked through the window notes one automatic save, not two.
TEST_F(Gutschriftsfenster, AnOutputCreditNoteNotesOneSaveForAnOutputAndNoneOnAbbrechen)
{
    gutschrift(1, QStringLiteral("GU-1"), 2, 23.80, Offen, -1);
    {
        TFO_GutschriftNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 1));
        ASSERT_EQ(w.modulVonTab(w.dokumentTab(0))->VorgangsStatus, ferolt::documents::vsGesperrt);
        w.AlleAbbrechen();
    }
    EXPECT_EQ(historie(1, etvhSpeicherung), 0);
    {
        TFO_GutschriftNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 1));
        // Before the output and after it, as the print frame says.
        w.VorgangNachAusgabeSperren(4, 1, 4, 5, false, false);
        w.VorgangNachAusgabeSperren(4, 1, 4, 5, true, false);
        w.AlleAbbrechen();
    }
    EXPECT_EQ(historie(1, etvhAutoSpeicherungVorAusgabe), 1);
    EXPECT_EQ(historie(1, etvhSpeicherung), 0);
}

} // namespace

// "Verknüpfte Vorgänge öffnen" of a credit note needs the right to edit credit notes: without it
// the missing-rights message is all a person gets, no choice of linked documents.
TEST_F(Gutschriftsfenster, LinkedDocumentsNeedTheRightToEditCreditNotes)
{
    gutschrift(1, QStringLiteral("GU-1"), 2, 23.80);
    TFO_GutschriftNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 1));
    const int tabs = w.dokumentTabs();
    verweigert << QStringLiteral("xGutschriften_Bearbeiten");
    dialoge->clear();
    EXPECT_FALSE(oeffnetFenster([&] { w.ButtonVerknuepfte->click(); })) << "the linked documents were offered";
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->requests().first().caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_EQ(w.dokumentTabs(), tabs);
    w.AlleAbbrechen();
}
