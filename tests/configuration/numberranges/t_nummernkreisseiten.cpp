/*
 * Drives the number-range pages of the configuration dialog through their own actions and checks
 * lists, messages and stored rows. Pages built by the fixture share one data module on the
 * transaction `aufrufer`: `zahl` reads inside it, while `text` without a transaction shows what
 * the outside sees. Modal forms are served by steps queued in `schritte`, and message boxes by
 * answers queued in `firma->dialoge`; both must be in place before the action that needs them is
 * triggered. The template wizard is replaced by functions in `nummernKreisVorlagenEintraege`. The
 * last test runs the complete dialog, which really commits, and therefore removes its rows itself.
 */
#include "NummernKreisFixture.h"

#include "configuration/dialog/KonfigurationsSeiten.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigen01.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigenDM.h"
#include "configuration/numberranges/NumberRangeListPage.h"
#include "configuration/numberranges/uFO_NummernKreisNeuBearbeiten01.h"
#include "configuration/numberranges/uFO_NummernKreisNeuBearbeitenDM.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace ferolt::numberranges;
using ferolt::configurationdialog::TFO_KonfigurationAnzeigenDM;

namespace {

// Entry n belongs to row n, so lists of two columns from the same view can be matched by index, as
// the tests do with `indexOf` and `at`.
QStringList spalte(grid::GridView *v, const char *feld)
{
    QStringList l;
    grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld));
    for (int r = 0; r < v->rowCount(); ++r)
        l << v->value(r, c).toString();
    return l;
}

// Focuses the first of the rows with these values in the column and selects them all.
void auswaehlen(grid::GridView *v, const char *feld, const QStringList &werte)
{
    grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld));
    v->clearSelection();
    bool erste = true;
    for (int r = 0; r < v->rowCount(); ++r)
        if (werte.contains(v->value(r, c).toString())) {
            // The first hit takes the focus and is selected with the second argument false; later
            // hits pass true and add to the selection.
            if (erste)
                v->setFocusedRowIndex(r);
            v->selectRow(r, !erste);
            erste = false;
        }
    // Fails when no row matched. A fatal assertion in a helper leaves just the helper, so the
    // calling test still runs on.
    ASSERT_FALSE(erste) << werte.join(QLatin1Char(',')).toStdString();
}

} // namespace

class NummernKreisSeiten : public NummernKreisTest
{
protected:
    // The base class goes first because the data module is built on the transaction it starts.
    void SetUp() override
    {
        NummernKreisTest::SetUp();
        dm = std::make_unique<TFO_KonfigurationAnzeigenDM>(aufrufer.get());
    }
    void TearDown() override
    {
        // The entries are global and the tests' functions capture local variables by reference, so
        // they must not survive the test.
        nummernKreisVorlagenEintraege() = {};
        // The data module goes before the base class ends the transaction it was given.
        dm.reset();
        NummernKreisTest::TearDown();
    }
    std::unique_ptr<NumberRangeListPage> seite(const NumberRangePageTraits &t) { return std::make_unique<NumberRangeListPage>(*dm, t); }
    // The group position differs from page to page, so it is looked up by kind. The view belongs
    // to the page and is usable while that page lives.
    grid::GridView *gruppe(NumberRangeListPage &s, int art) { return s.Gruppen().at(s.GruppeZuArt(art)).View; }
    // Counts inside the dialog's transaction and so includes changes that are not committed.
    QString zahl(const QString &select) { return text(select, aufrufer.get()); }

    std::unique_ptr<TFO_KonfigurationAnzeigenDM> dm;
};

// Checks the three master-data groups and then how a built-in rule is protected: deletion ends in
// a message, and editing opens the form with name and template disabled.
TEST_F(NummernKreisSeiten, MasterDataPageShowsCustomersSuppliersAndProductsWithTheirBuiltInRules)
{
    auto s = seite(StammdatenSeite());
    QStringList namen;
    for (const auto &g : s->Gruppen())
        namen << QString::fromLatin1(g.Daten->Komponente);
    // The comparison covers the order of the groups as well as their names.
    EXPECT_EQ(namen, (QStringList{QStringLiteral("dxNavBarGlobaleGruppe4GroupKunden"), QStringLiteral("dxNavBarGlobaleGruppe4GroupLieferanten"),
                                  QStringLiteral("dxNavBarGlobaleGruppe4GroupProdukte")}));
    EXPECT_EQ(s->Gruppen().first().Neu->objectName(), QStringLiteral("ActionNummernkreiseKundenNeu"));
    EXPECT_EQ(s->Gruppen().first().Loeschen->objectName(), QStringLiteral("ActionNummernkreiseKundenLoeschen"));
    grid::GridView *kunden = gruppe(*s, nkaKunden);
    const QStringList regeln = spalte(kunden, "RULE_LABEL");
    EXPECT_TRUE(regeln.contains(QStringLiteral("Kunden (manuelle Eingabe)"))) << regeln.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(regeln.contains(QStringLiteral("Kundennummern")));
    EXPECT_FALSE(regeln.contains(QStringLiteral("Lieferantennummern")));
    // The default flag is stored as -1; the rule's index in the label list picks the matching row
    // of the flag column.
    EXPECT_EQ(spalte(kunden, "DEFAULT_RULE").at(regeln.indexOf(QStringLiteral("Kundennummern"))), QStringLiteral("-1"));
    // Both groups use the field `L_KUNDE`, but for suppliers the column has its own caption.
    EXPECT_EQ(gruppe(*s, nkaLieferanten)->columnByFieldName(QStringLiteral("L_KUNDE"))->caption(), QStringLiteral("Lieferant"));

    // The built-in rule: deleting is refused, editing opens with name and template off.
    auswaehlen(kunden, "RULE_LABEL", {QStringLiteral("Kunden (manuelle Eingabe)")});
    s->Gruppen().first().Loeschen->trigger();
    ASSERT_FALSE(firma->dialoge.requests().isEmpty());
    EXPECT_EQ(firma->dialoge.last().text,
              QStringLiteral("Dieser Nummernkreis kann nicht gelöscht werden, weil es sich dabei um einen Systemdatensatz handelt."));
    // Both start as true, so the checks below also fail if the form never opened.
    bool name = true, vorlage = true;
    // The step is queued before the trigger, because the action does not return until the modal
    // form has closed.
    schritte->add([&](QDialog *d) {
        if (auto *f = qobject_cast<TFO_NummernKreisNeuBearbeiten01 *>(d)) {
            name = f->Bezeichnung->isEnabled();
            vorlage = f->Vorlage->isEnabled();
            f->Knoepfe.cancelAction->trigger();
        }
    });
    s->Gruppen().first().Bearbeiten->trigger();
    // No step left over means that a dialog was opened and served.
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_FALSE(name);
    EXPECT_FALSE(vorlage);
    EXPECT_FALSE(dm->DatenWurdenGeaendert);

    s->PassendeGruppeOeffnen(4, 1);
    // The qualified call reaches the base class's group control; the page's own `Gruppen` returns
    // the list of group records instead.
    EXPECT_TRUE(s->ConfigurationPage::Gruppen()->isExpanded(1));
    EXPECT_FALSE(s->ConfigurationPage::Gruppen()->isExpanded(0));
}

// Deletion is tried on a rule with stored numbers alone, then on a mixed selection. The first ends
// in a specific message; the second deletes what it can and reports the number of rules left over.
TEST_F(NummernKreisSeiten, DocumentsPageDeletesWhatHasNoNumbersAndCountsTheRest)
{
    auto s = seite(VorgaengeSeite());
    EXPECT_EQ(s->Gruppen().size(), 8);
    // `Komponente` is a C string, so comparing with a `std::string` compares the text and not the
    // pointers.
    EXPECT_EQ(s->Gruppen().at(3).Daten->Komponente, std::string("dxNavBarGlobaleGruppe5GroupRechnungen"));
    grid::GridView *angebote = gruppe(*s, nkaAngebote);
    // Sorted on both sides, so the check does not depend on the row order of the grid.
    QStringList regeln = spalte(angebote, "RULE_LABEL");
    regeln.sort();
    EXPECT_EQ(regeln, (QStringList{QStringLiteral("Angebotsnummern"), QStringLiteral("Einfach Fortlaufend"), QStringLiteral("Fortlaufend Jahr"),
                                   QStringLiteral("Fortlaufend Monat"), QStringLiteral("Fortlaufend Tag")}));
    for (const auto &g : s->Gruppen())
        for (const QString &id : spalte(g.View, "ID"))
            EXPECT_GT(id.toInt(), 0) << g.Daten->Titel;

    const int r = s->GruppeZuArt(nkaRechnungen);
    auswaehlen(gruppe(*s, nkaRechnungen), "RULE_LABEL", {QStringLiteral("Rechnungsnummern")});
    s->Gruppen().at(r).Loeschen->trigger();
    EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Dieser Nummernkreis kann nicht gelöscht werden, weil dazu schon Nummern abgespeichert wurden."));
    EXPECT_FALSE(dm->DatenWurdenGeaendert);

    const int a = s->GruppeZuArt(nkaAngebote);
    auswaehlen(angebote, "RULE_LABEL", {QStringLiteral("Angebotsnummern"), QStringLiteral("Fortlaufend Monat")});
    // Editing needs a single rule, so two selected rows switch it off, while deletion accepts
    // several.
    EXPECT_FALSE(s->Gruppen().at(a).Bearbeiten->isEnabled());
    EXPECT_TRUE(s->Gruppen().at(a).Loeschen->isEnabled());
    auswaehlen(angebote, "RULE_LABEL", {QStringLiteral("Angebotsnummern"), QStringLiteral("Fortlaufend Monat"), QStringLiteral("Fortlaufend Tag")});
    firma->dialoge.clear();
    // One answer is enough: the question takes it, and the closing message is the second request.
    firma->dialoge.queue(ferolt::ui::ButtonYes);
    s->Gruppen().at(a).Loeschen->trigger();
    ASSERT_EQ(firma->dialoge.requests().size(), 2);
    EXPECT_EQ(firma->dialoge.requests().first().text, QStringLiteral("Möchten Sie die ausgewählten Nummernkreise wirklich löschen?"));
    EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Es konnte ein Nummernkreis nicht gelöscht werden."));
    regeln = spalte(angebote, "RULE_LABEL");
    regeln.sort();
    // Of the five quote rules, two of the three selected are gone; "Angebotsnummern" remains,
    // which is the one the message counted.
    EXPECT_EQ(regeln, (QStringList{QStringLiteral("Angebotsnummern"), QStringLiteral("Einfach Fortlaufend"), QStringLiteral("Fortlaufend Jahr")}));
    // A partly successful deletion still counts as a change that the dialog has to save.
    EXPECT_TRUE(dm->DatenWurdenGeaendert);
    // Only the dialog's transaction saw it.
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_RULES where RULE_LABEL = 'Fortlaufend Tag' and ASSIGNED_TO = 5")),
              QStringLiteral("1"));
}

TEST_F(NummernKreisSeiten, TemplatePageListsDeletesItsOwnGroupsSelectionAndOffersPrintAndExports)
{
    // Two quote templates that no rule uses.
    for (int id : {9201, 9202})
        sql(QStringLiteral("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, PART1_POSITION, "
                           "PART2_ACTIVE, PART3_ACTIVE, PART4_ACTIVE, PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, PART5_POSITION, "
                           "SEPERATOR1) values (%1, 5, -1, 'T%1', 0, 1, 0, 0, 0, -1, '<NUMMER>', 4, 2, '-')")
                .arg(id),
            aufrufer.get());
    // Built after the two inserts, so that its lists include them; the data module reads in the
    // same transaction.
    auto s = seite(VerwaltungSeite());
    EXPECT_EQ(s->Gruppen().size(), 11);
    EXPECT_EQ(s->Gruppen().first().Daten->Titel, std::string("Vorlagen für Kunden "));
    const int r = s->GruppeZuArt(nkaRechnungen);
    EXPECT_EQ(s->Gruppen().at(r).Neu->objectName(), QStringLiteral("ActionNummernkreisVerwaltungRechnungenNeu"));
    grid::GridView *rechnungen = gruppe(*s, nkaRechnungen);
    const QStringList teil1 = spalte(rechnungen, "PART1_LABEL");
    // The fixture's own invoice templates begin with "Kürzel", "Bearb" and "Code", so these three
    // rows come from the demo data.
    EXPECT_EQ(teil1.count(QStringLiteral("Jahr")), 3) << teil1.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(teil1.contains(QString()));
    // The demo template and fixture template 9100 share this label. Separator 1 and the label of
    // part 5 are expected to be the same for either, so it does not matter which row comes first.
    const int kuerzel = teil1.indexOf(QStringLiteral("Kürzel"));
    ASSERT_GE(kuerzel, 0);
    EXPECT_EQ(spalte(rechnungen, "SEPERATOR1").at(kuerzel), QStringLiteral("-"));
    EXPECT_EQ(spalte(rechnungen, "PART5_LABEL").at(kuerzel), QStringLiteral("<NUMMER>"));
    EXPECT_FALSE(rechnungen->columnByFieldName(QStringLiteral("ID"))->visibleForCustomization());

    // The demo's template is used by "Rechnungsnummern".
    const QString demo = text(QStringLiteral("select min(ID) from SUP_NUMERATION_TEMPLATES where ASSIGNED_TO = 8 and PART1_LABEL = 'Kürzel'"));
    auswaehlen(rechnungen, "ID", {demo});
    s->Gruppen().at(r).Loeschen->trigger();
    EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Diese Vorlage kann nicht gelöscht werden, weil sie schon von einem Nummernkreis verwendet wird."));

    // Another group's selection stays out of it.
    grid::GridView *angebote = gruppe(*s, nkaAngebote);
    // The invoice template selected above stays selected in its own group, which is what makes the
    // count for `demo` below meaningful.
    auswaehlen(angebote, "ID", {QStringLiteral("9201"), QStringLiteral("9202")});
    firma->dialoge.clear();
    firma->dialoge.queue(ferolt::ui::ButtonYes);
    s->Gruppen().at(s->GruppeZuArt(nkaAngebote)).Loeschen->trigger();
    EXPECT_EQ(firma->dialoge.requests().first().text, QStringLiteral("Möchten Sie die ausgewählten Vorlagen wirklich löschen?"));
    // Both templates could be deleted, so the question is the one request and no message about
    // leftovers follows.
    EXPECT_EQ(firma->dialoge.requests().size(), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID in (9201, 9202)")), QStringLiteral("0"));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID = %1").arg(demo)), QStringLiteral("1"));
    EXPECT_TRUE(dm->DatenWurdenGeaendert);

    // A cancelled wizard changes nothing.
    dm->DatenWurdenGeaendert = false;
    int gerufen = 0;
    // Returns 254, the result of a cancelled wizard, and checks that the page passes on the
    // dialog's transaction and the kind of the group.
    nummernKreisVorlagenEintraege().NummernKreisVorlageNeuAnlegen = [&](db::FbTransaction *t, TNummernKreisArt art) {
        ++gerufen;
        EXPECT_EQ(t, aufrufer.get());
        EXPECT_EQ(art, nkaRechnungen);
        return 254;
    };
    // Taken before the action, so the check does not depend on how many templates the demo has.
    const int vorher = rechnungen->recordCount();
    s->Gruppen().at(r).Neu->trigger();
    EXPECT_EQ(gerufen, 1);
    EXPECT_EQ(rechnungen->recordCount(), vorher);
    EXPECT_FALSE(dm->DatenWurdenGeaendert);

    // The grid menu: print and both exports.
    QMenu menu;
    s->MenuAufbauen(r, &menu);
    QStringList eintraege;
    // A `std::function` because the lambda calls itself; the walk goes into submenus so that an
    // entry is found wherever it sits.
    std::function<void(QMenu *)> sammeln = [&](QMenu *m) {
        for (QAction *a : m->actions()) {
            eintraege << a->text();
            if (a->menu())
                sammeln(a->menu());
        }
    };
    sammeln(&menu);
    for (const char *e : {"Drucken...", "Export nach MS-Excel...", "Export nach PDF..."})
        EXPECT_TRUE(eintraege.contains(QString::fromUtf8(e))) << e << " in " << eintraege.join(QLatin1Char('|')).toStdString();
    // The templates have no CSV export, so the complete list of entries is searched for it as
    // well.
    EXPECT_FALSE(eintraege.contains(QStringLiteral("Export nach CSV...")));
}

// Follows a template from the wizard through a new default rule to an invoice number, all inside
// one uncommitted transaction, and then shows that a rollback brings the old numbering back.
TEST_F(NummernKreisSeiten, ATemplateAndARuleMadeOnThePagesNumberInvoicesUntilTheDialogIsDiscarded)
{
    // The wizard stands in: it writes the template it was asked for in the dialog's transaction.
    nummernKreisVorlagenEintraege().NummernKreisVorlageNeuAnlegen = [&](db::FbTransaction *t, TNummernKreisArt art) {
        sql(QStringLiteral("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, "
                           "PART1_POSITION, PART2_ACTIVE, PART2_LABEL, PART2_DEFAULT_INDEX, PART2_POSITION, PART3_ACTIVE, PART4_ACTIVE, "
                           "PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1, SEPERATOR2) values (9300, %1, -1, "
                           "'Kürzel', 0, 1, -1, 'Jahr', 3, 2, 0, 0, -1, '<NUMMER>', 4, 3, '-', '/')")
                .arg(int(art)),
            t);
        sql(QStringLiteral("insert into SUP_NUMERATION_TEMPLATE_POS (ID, TEMPLATEID, CONTACTID, USERID, PART_INDEX, PART_VALUE) values "
                           "(gen_id(SUP_NUM_TEMPL_POS_PRIMARYKEY, 1), 9300, 0, 0, 1, 'RE')"),
            t);
        sql(QStringLiteral("insert into SUP_NUMERATION_TEMPLATE_POS (ID, TEMPLATEID, CONTACTID, USERID, PART_INDEX, PART_VALUE) values "
                           "(gen_id(SUP_NUM_TEMPL_POS_PRIMARYKEY, 1), 9300, 0, 0, 2, '<JAHR>')"),
            t);
        // Zero tells the page that a template was made; it then reloads its list and marks the
        // data as changed.
        return 0;
    };
    auto verwaltung = seite(VerwaltungSeite());
    const int vr = verwaltung->GruppeZuArt(nkaRechnungen);
    verwaltung->Gruppen().at(vr).Neu->trigger();
    EXPECT_TRUE(spalte(gruppe(*verwaltung, nkaRechnungen), "ID").contains(QStringLiteral("9300")));
    EXPECT_TRUE(dm->DatenWurdenGeaendert);

    auto vorgaenge = seite(VorgaengeSeite());
    // Queued here for the rule form that the `Neu` action of the documents page opens further
    // down.
    schritte->add([&](QDialog *d) {
        auto *f = qobject_cast<TFO_NummernKreisNeuBearbeiten01 *>(d);
        if (!f)
            return;
        QTest::keyClicks(f->Bezeichnung, QStringLiteral("RE mit Jahr"));
        // The entry is made up of the ID in brackets, the part labels and the separators:
        // "Kürzel", "-", "Jahr", "/", "<NUMMER>".
        const int z = f->Vorlage->findText(QStringLiteral("(9300) Kürzel-Jahr/<NUMMER>"));
        ASSERT_GE(z, 0);
        f->Vorlage->setCurrentIndex(z);
        // `setCurrentIndex` does not emit `activated`, which Qt sends for a user's choice, so the
        // signal is sent by hand for the form to react.
        emit f->Vorlage->activated(z);
        // The value of part 1 can be picked once the template is chosen, because the template
        // supplies the list.
        f->Teile[0]->setCurrentIndex(f->Teile[0]->findText(QStringLiteral("RE")));
        emit f->Teile[0]->activated(f->Teile[0]->currentIndex());
        // The answer must be waiting before the click on `Standard`, which asks for confirmation.
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        f->Standard->click();
        f->Knoepfe.saveAction->trigger();
    });
    const int g = vorgaenge->GruppeZuArt(nkaRechnungen);
    vorgaenge->Gruppen().at(g).Neu->trigger();
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_TRUE(spalte(gruppe(*vorgaenge, nkaRechnungen), "RULE_LABEL").contains(QStringLiteral("RE mit Jahr")));

    // What the dialog's transaction holds numbers the invoices.
    const auto naechste = [&](db::FbTransaction *t) {
        const int id = ferolt::documents::ErmittleNummernKreisIDZuArt(t, nkaRechnungen, 0, 0);
        ferolt::documents::TNummernKreis nk;
        return nk.ErmittleNaechsteNummer(t, id, nkaRechnungen, 0, QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    };
    // "RE" from part 1, "-", the year of 15.03.2024, "/" and the first number of the new rule.
    EXPECT_EQ(naechste(aufrufer.get()), QStringLiteral("RE-2024/1"));
    // Discarded (the close box and No): neither template nor rule, the old default again.
    vorgaenge.reset();
    // The order matters: the pages hold a reference to the data module, and the data module works
    // on the transaction, so they go before the rollback. The later teardown copes with an
    // inactive transaction.
    verwaltung.reset();
    dm.reset();
    aufrufer->rollback();
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID = 9300")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_RULES where RULE_LABEL = 'RE mit Jahr'")), QStringLiteral("0"));
    // Asked without a transaction after the rollback: the earlier default rule is back, with its
    // own format and counter.
    EXPECT_EQ(naechste(nullptr), QStringLiteral("RE-40008"));
}

// Runs `Neu`, `Bearbeiten` and `Loeschen` on a rules page and on the template page, six triggers
// in all, and expects the same message from each one.
TEST_F(NummernKreisSeiten, WithoutTheGlobalRightEveryActionOnlyShowsTheMessage)
{
    auto regeln = seite(VorgaengeSeite());
    auto vorlagen = seite(VerwaltungSeite());
    int gerufen = 0;
    // The comma expression counts the call and then returns 0, so a wizard called by mistake would
    // show up in `gerufen`.
    nummernKreisVorlagenEintraege().NummernKreisVorlageNeuAnlegen = [&](db::FbTransaction *, TNummernKreisArt) { return ++gerufen, 0; };
    nummernKreisVorlagenEintraege().NummernKreisVorlageBearbeiten = [&](db::FbTransaction *, std::int32_t id) { return ++gerufen, id; };
    auswaehlen(gruppe(*regeln, nkaAngebote), "RULE_LABEL", {QStringLiteral("Fortlaufend Tag")});
    grid::GridView *angebote = gruppe(*vorlagen, nkaAngebote);
    // Takes the ID of the first quote template whose part 1 is "Jahr", matching the two columns by
    // row.
    auswaehlen(angebote, "ID", {spalte(angebote, "ID").at(spalte(angebote, "PART1_LABEL").indexOf(QStringLiteral("Jahr")))});
    // Withdrawn after the rows are selected, so the actions are enabled and it is the check on
    // triggering that stops them.
    rechte.clear();
    for (NumberRangeListPage *s : {regeln.get(), vorlagen.get()}) {
        const auto &gr = s->Gruppen().at(s->GruppeZuArt(nkaAngebote));
        for (QAction *a : {gr.Neu, gr.Bearbeiten, gr.Loeschen}) {
            // Cleared per action, so that the size of 1 below speaks for this action alone.
            firma->dialoge.clear();
            a->trigger();
            ASSERT_EQ(firma->dialoge.requests().size(), 1) << a->objectName().toStdString();
            EXPECT_EQ(firma->dialoge.last().text, FehlendeRechte);
        }
    }
    EXPECT_EQ(gerufen, 0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_FALSE(dm->DatenWurdenGeaendert);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_NUMERATION_RULES where RULE_LABEL = 'Fortlaufend Tag' and ASSIGNED_TO = 5")),
              QStringLiteral("1"));
}

// Compares the groups, their order and their visible columns on all three pages with a table. It
// also checks that `Bearbeiten` and `Loeschen` are off in an empty group while `Neu` stays on.
TEST_F(NummernKreisSeiten, EachGroupShowsItsKindWithThePagesColumnsAndAnEmptyGroupOffersOnlyNew)
{
    // Empties the group of kind 12 inside the test's transaction, so the case of an empty group
    // surely occurs.
    sql(QStringLiteral("delete from SUP_NUMERATION_TEMPLATES where ASSIGNED_TO = 12"), aufrufer.get());
    struct Seite
    {
        const NumberRangePageTraits &traits;
        QStringList sichtbar;
        QStringList arten;
    };
    // The order is part of the expectation: the documents page has Preisanfragen (12) before
    // Bestellungen (11), the template page the other way round.
    const Seite seiten[] = {
        {StammdatenSeite(), {QStringLiteral("Name"), QStringLiteral("Standard"), QStringLiteral("Sachbearbeiter"), QStringLiteral("Kunde")},
         {QStringLiteral("Kunden=0"), QStringLiteral("Lieferanten=1"), QStringLiteral("Produkte=4")}},
        {VorgaengeSeite(),
         {QStringLiteral("Name"), QStringLiteral("Standard"), QStringLiteral("Sachbearbeiter"), QStringLiteral("Kunde")},
         {QStringLiteral("Angebote=5"), QStringLiteral("Auftraege=6"), QStringLiteral("Lieferscheine=7"), QStringLiteral("Rechnungen=8"),
          QStringLiteral("Mahnungen=9"), QStringLiteral("Gutschriften=10"), QStringLiteral("Preisanfragen=12"), QStringLiteral("Bestellungen=11")}},
        {VerwaltungSeite(),
         {QStringLiteral("Teil 1"), QStringLiteral("Teil 2"), QStringLiteral("Teil 3"), QStringLiteral("Teil 4"), QStringLiteral("Teil 5"),
          QStringLiteral("Trennz. 1"), QStringLiteral("Trennz. 2"), QStringLiteral("Trennz. 3"), QStringLiteral("Trennz. 4")},
         {QStringLiteral("Kunden=0"), QStringLiteral("Lieferanten=1"), QStringLiteral("Produkte=4"), QStringLiteral("Angebote=5"),
          QStringLiteral("Auftraege=6"), QStringLiteral("Lieferscheine=7"), QStringLiteral("Rechnungen=8"), QStringLiteral("Mahnungen=9"),
          QStringLiteral("Gutschriften=10"), QStringLiteral("Bestellungen=11"), QStringLiteral("Preisanfragen=12")}},
    };
    for (const Seite &e : seiten) {
        auto s = seite(e.traits);
        QStringList arten;
        for (const auto &g : s->Gruppen()) {
            // Joins word and kind into one text, for example "Kunden=0", so one list comparison
            // covers names, kinds and order.
            arten << QStringLiteral("%1=%2").arg(QLatin1String(g.Daten->Wort)).arg(g.Daten->Art);
            QStringList sichtbar;
            for (grid::GridColumn *c : g.View->visibleColumns())
                sichtbar << c->caption();
            // The supplier rules are left out because their last column is called "Lieferant"
            // instead of "Kunde"; on the template page the supplier group has the common columns
            // and is checked.
            if (QLatin1String(g.Daten->Wort) != QLatin1String("Lieferanten") || e.traits.Vorlagen) {
                EXPECT_EQ(sichtbar, e.sichtbar) << e.traits.FrameKlasse << " " << g.Daten->Wort;
            }
            for (const QString &art : spalte(g.View, "ASSIGNED_TO"))
                EXPECT_EQ(art.toInt(), g.Daten->Art) << g.Daten->Komponente;
            // The expected state follows from the record count, so the same two checks serve
            // filled and empty groups.
            const bool leer = g.View->recordCount() == 0;
            EXPECT_EQ(g.Bearbeiten->isEnabled(), !leer) << g.Daten->Komponente;
            EXPECT_EQ(g.Loeschen->isEnabled(), !leer) << g.Daten->Komponente;
            EXPECT_TRUE(g.Neu->isEnabled());
        }
        EXPECT_EQ(arten, e.arten) << e.traits.FrameKlasse;
    }
    auto vorlagen = seite(VerwaltungSeite());
    // Makes sure that the loop above met both cases, an empty group and a filled one.
    EXPECT_EQ(gruppe(*vorlagen, nkaPreisanfragen)->recordCount(), 0);
    EXPECT_GT(gruppe(*vorlagen, nkaGutschriften)->recordCount(), 0);

    // The menu is built anew each time it opens.
    QMenu menu;
    vorlagen->MenuAufbauen(0, &menu);
    // The second call on the same menu must replace the entries; if it added to them, "Drucken..."
    // would be counted twice.
    vorlagen->MenuAufbauen(0, &menu);
    int drucken = 0;
    std::function<void(QMenu *)> zaehlen = [&](QMenu *m) {
        for (QAction *a : m->actions()) {
            // The comparison yields 0 or 1, so it can be added to the counter directly.
            drucken += a->text() == QLatin1String("Drucken...");
            if (a->menu())
                zaehlen(a->menu());
        }
    };
    zaehlen(&menu);
    EXPECT_EQ(drucken, 1);
}

namespace {

// One run of the configuration dialog: a template on page 8 (the wizard stands in), a default
// invoice rule on it on page 5, then the dialog closed by `schliessen`.
std::uint8_t konfigurationsLauf(NummernKreisTest &t, testsupport::ModalSteps &schritte, testsupport::DemoCompany &firma,
                                const std::function<void(ferolt::configurationdialog::TFO_KonfigurationAnzeigen01 *)> &schliessen)
{
    (void)t;
    // Writes in the transaction handed over by the dialog, so the dialog's own saving or
    // discarding decides about these rows.
    nummernKreisVorlagenEintraege().NummernKreisVorlageNeuAnlegen = [&firma](db::FbTransaction *tr, TNummernKreisArt art) {
        auto &c = firma.dm->IB_ConnectionMain;
        c.executeImmediate(QStringLiteral("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, "
                                          "PART1_DEFAULT_INDEX, PART1_POSITION, PART2_ACTIVE, PART2_LABEL, PART2_DEFAULT_INDEX, "
                                          "PART2_POSITION, PART3_ACTIVE, PART4_ACTIVE, PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, "
                                          "PART5_POSITION, SEPERATOR1, SEPERATOR2) values (9400, %1, -1, 'Kürzel', 0, 1, -1, 'Jahr', 3, "
                                          "2, 0, 0, -1, '<NUMMER>', 4, 3, '-', '/')")
                               .arg(int(art)),
                           tr);
        for (const auto &[teil, wert] : {std::pair{1, "RE"}, std::pair{2, "<JAHR>"}, std::pair{5, "<NUMMER>"}})
            c.executeImmediate(QStringLiteral("insert into SUP_NUMERATION_TEMPLATE_POS (ID, TEMPLATEID, CONTACTID, USERID, PART_INDEX, "
                                              "PART_VALUE) values (gen_id(SUP_NUM_TEMPL_POS_PRIMARYKEY, 1), 9400, 0, 0, %1, '%2')")
                                   .arg(teil)
                                   .arg(QLatin1String(wert)),
                               tr);
        return 0;
    };
    // First step, for the configuration dialog itself. `schliessen` is copied into it, while
    // `firma` is held by reference and must outlive the run.
    schritte.add([&firma, schliessen](QDialog *d) {
        auto *k = qobject_cast<ferolt::configurationdialog::TFO_KonfigurationAnzeigen01 *>(d);
        // An assertion in a step returns from the lambda alone; the run goes on without the rest
        // of the step.
        ASSERT_TRUE(k);
        auto *verwaltung = qobject_cast<NumberRangeListPage *>(k->Seite(8));
        ASSERT_TRUE(verwaltung);
        // The dialog was opened directly at this group, so it must be expanded before anything is
        // clicked.
        EXPECT_TRUE(verwaltung->ConfigurationPage::Gruppen()->isExpanded(verwaltung->GruppeZuArt(nkaRechnungen)));
        verwaltung->Gruppen().at(verwaltung->GruppeZuArt(nkaRechnungen)).Neu->trigger();
        k->SeiteAnzeigen(5);
        auto *vorgaenge = qobject_cast<NumberRangeListPage *>(k->Seite(5));
        ASSERT_TRUE(vorgaenge);
        // Opens the rule form inside this step. The second step serves it, and the code continues
        // here once that form has closed, so `schliessen` finds the rule already made.
        vorgaenge->Gruppen().at(vorgaenge->GruppeZuArt(nkaRechnungen)).Neu->trigger();
        schliessen(k);
    });
    // Second step, for the nested rule form; it must be queued after the one for the outer dialog
    // because the steps are used in that order.
    schritte.add([&firma](QDialog *d) {
        auto *f = qobject_cast<TFO_NummernKreisNeuBearbeiten01 *>(d);
        ASSERT_TRUE(f);
        QTest::keyClicks(f->Bezeichnung, QStringLiteral("RE mit Jahr"));
        const int z = f->Vorlage->findText(QStringLiteral("(9400) Kürzel-Jahr/<NUMMER>"));
        ASSERT_GE(z, 0);
        f->Vorlage->setCurrentIndex(z);
        emit f->Vorlage->activated(z);
        const int re = f->Teile[0]->findText(QStringLiteral("RE"));
        f->Teile[0]->setCurrentIndex(re);
        emit f->Teile[0]->activated(re);
        // Waits for the question that the click on `Standard` brings up.
        firma.dialoge.queue(ferolt::ui::ButtonYes);
        f->Standard->click();
        f->Knoepfe.saveAction->trigger();
    });
    // The result tells how the dialog ended: the test expects 254 after discarding and 0 after
    // saving.
    return ferolt::configurationdialog::KonfigurationsDialogAnzeigen(nullptr, 8, 8);
}

} // namespace

// Uses the plain fixture, because the dialog brings its own transaction and data module. The same
// run is made twice, first discarded and then saved, which works with the fixed ID 9400 because
// the first run leaves nothing behind.
TEST_F(NummernKreisTest, TheConfigurationDialogSavesOrDiscardsWhatItsNumberRangePagesMade)
{
    NummernkreisSeitenRegistrieren();
    // Passes no transaction, so the number comes from what has been committed.
    const auto naechste = [] {
        const int id = ferolt::documents::ErmittleNummernKreisIDZuArt(nullptr, nkaRechnungen, 0, 0);
        ferolt::documents::TNummernKreis nk;
        return nk.ErmittleNaechsteNummer(nullptr, id, nkaRechnungen, 0, QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    };
    // Closed with the close box and No: nothing stays.
    firma->dialoge.clear();
    EXPECT_EQ(konfigurationsLauf(*this, *schritte, *firma,
                                 [this](ferolt::configurationdialog::TFO_KonfigurationAnzeigen01 *k) {
                                     // The "No" must be queued before `close`, which asks whether
                                     // to save.
                                     firma->dialoge.queue(ferolt::ui::ButtonNo);
                                     k->close();
                                 }),
              254);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID = 9400")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_RULES where RULE_LABEL = 'RE mit Jahr'")), QStringLiteral("0"));
    // The old default rule still numbers the invoices, as it did before the dialog.
    EXPECT_EQ(naechste(), QStringLiteral("RE-40008"));

    // "Speichern": the template and the rule are there, and the rule numbers the next invoice.
    EXPECT_EQ(konfigurationsLauf(*this, *schritte, *firma,
                                 [](ferolt::configurationdialog::TFO_KonfigurationAnzeigen01 *k) { k->ActionSpeichern->trigger(); }),
              0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID = 9400")), QStringLiteral("1"));
    // The saved rule is now the default, and its count starts at 1.
    EXPECT_EQ(naechste(), QStringLiteral("RE-2024/1"));

    // The demo company as it was.
    sql(QStringLiteral("delete from SUP_NUMERATION_RULES where RULE_LABEL = 'RE mit Jahr'"));
    sql(QStringLiteral("delete from SUP_NUMERATION_TEMPLATE_POS where TEMPLATEID = 9400"));
    sql(QStringLiteral("delete from SUP_NUMERATION_TEMPLATES where ID = 9400"));
    // Saving the new default rule had taken the flag from this one; without the reset, later tests
    // in the suite would find no default for invoices.
    sql(QStringLiteral("update SUP_NUMERATION_RULES set DEFAULT_RULE = -1 where RULE_LABEL = 'Rechnungsnummern'"));
    // Takes back the page registrations for these three links, so that later tests do not find
    // them.
    for (int link : {4, 5, 8})
        ferolt::configurationdialog::KonfigurationsSeiteRegistrieren(link, {});
    // The plain fixture's teardown does not clear the wizard entries, so it is done here.
    nummernKreisVorlagenEintraege() = {};
}
