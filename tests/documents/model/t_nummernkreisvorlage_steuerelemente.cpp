// The template routines that the template wizard runs on its controls: kind list from the combo
// box or the check group, the choice lists of the positions and date parts, and the checks of the
// in-memory value tables behind the wizard's grids.

#include "documents/model/uUN_NummernKreisVorlage.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridView.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <array>
#include <optional>

using namespace ferolt::documents;

namespace {

// The literals contain umlauts, so they are decoded explicitly as UTF-8 instead of relying on an
// implicit conversion.
QString S(const char *s) { return QString::fromUtf8(s); }

// Collects the display texts in box order, so comparing with an expected list checks the sequence
// as well as the content.
QStringList texte(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

TEST(NumberRangeTemplateControls, KindListFromComboBoxOrCheckGroup)
{
    struct Fall
    {
        const char *combo;                     // nullptr: no combo box
        // An absent group and a group with nothing checked are different cases: the unchecked one
        // gives 0 and an empty list, while no control at all gives -1.
        std::optional<QList<std::pair<const char *, bool>>> gruppe; // none: no check group
        int ergebnis;
        QStringList arten;
    };
    const QList<std::pair<const char *, bool>> belege{
        {"Schablone für Lieferscheine", false}, {"Schablone für Rechnungen", true},
        {"Schablone für Mahnungen", false}, {"Schablone für Gutschriften", true}};
    // With the second group, Rechnungen and Gutschriften are ticked, so the kinds are 8 and 10 in
    // the order of the entries. The text "Irgendetwas" names no known template, yet the call still
    // returns 0 and the list becomes the single kind 0.
    const QList<Fall> faelle{
        {"Schablone für Angebote", std::nullopt, 0, {S("5")}},
        {nullptr, belege, 0, {S("8"), S("10")}},
        // The check group decides when both are given.
        {"Schablone für Angebote", belege, 0, {S("8"), S("10")}},
        {"Irgendetwas", std::nullopt, 0, {S("0")}},
        {nullptr, QList<std::pair<const char *, bool>>{{"Schablone für Rechnungen", false}}, 0, {}},
        {nullptr, std::nullopt, -1, {S("13")}},
    };
    for (const Fall &f : faelle) {
        TNummernKreisVorlage v;
        // The list starts out filled so that a replaced or emptied list can be told from an
        // untouched one. When neither control is given, the expected 13 is this starting entry.
        v.setVorgangsListe({nkaInventuren});
        QComboBox combo;
        for (const char *c : {"Schablone für Angebote", "Irgendetwas"})
            combo.addItem(S(c));
        // On a box that is not editable, setCurrentText selects only an entry that already exists,
        // so the texts have to be added first.
        if (f.combo)
            combo.setCurrentText(S(f.combo));
        ferolt::ui::CheckListBox gruppe;
        if (f.gruppe) {
            ferolt::ui::PickItemList items;
            for (const auto &[text, an] : *f.gruppe)
                items.add({S(text), {}, -1, 0, an});
            gruppe.setItems(items);
        }
        EXPECT_EQ(v.SetzeVorgaenge(f.combo ? &combo : nullptr, f.gruppe ? &gruppe : nullptr), f.ergebnis) << f.combo;
        EXPECT_EQ(v.VorgangsListe(), f.arten) << f.combo;
    }
}

TEST(NumberRangeTemplateControls, EachChoiceStandsInOneBoxOnly)
{
    TNummernKreisVorlage v;
    v.WerteSetzen(1, true, S("Jahr"), false, false, true, S("Das aktuelle Jahr"), 1);
    v.WerteSetzen(2, true, S("Filiale"), false, false, false, {}, 2);
    // Part 3 is switched off, and its text "Aus" is therefore missing from every expected list
    // below.
    v.WerteSetzen(3, false, S("Aus"), false, false, false, {}, -1);
    v.WerteSetzen(4, true, S("Kunde"), true, false, false, {}, 3);

    struct Fall
    {
        std::array<const char *, 5> gewaehlt; // the other boxes' texts, nullptr for nothing chosen
        int aktuell;                          // the box filled
        QStringList angeboten;
        QString bleibt;                       // the filled box's choice afterwards
    };
    const QString keine = S("(keine Angabe)"), variabel = S("(Variabler Teil)");
    // In the first case box 0 holds the variable part and box 2 holds Filiale, so box 1 is left
    // with its own Jahr and the free Kunde. In the second, "(keine Angabe)" is chosen in two other
    // boxes and is offered all the same, because that entry may stand in several boxes.
    const QList<Fall> positionen{
        {{"(Variabler Teil)", "Jahr", "Filiale", nullptr, nullptr}, 1, {keine, S("Jahr"), S("Kunde")}, S("Jahr")},
        {{"(keine Angabe)", nullptr, "(keine Angabe)", nullptr, nullptr}, 1,
         {keine, variabel, S("Jahr"), S("Filiale"), S("Kunde")}, QString()},
        // A choice another box has taken meanwhile is no longer the box's own.
        {{"Kunde", "Kunde", nullptr, nullptr, nullptr}, 1, {keine, variabel, S("Jahr"), S("Filiale")}, QString()},
    };
    for (const Fall &f : positionen) {
        std::array<QComboBox, 5> boxen;
        const QStringList alle{keine, variabel, S("Jahr"), S("Filiale"), S("Kunde")};
        for (int i = 0; i < 5; ++i) {
            boxen[i].addItems(alle);
            // Adding items to an empty combo box selects the first one, so a box with no choice
            // needs its index set to -1 explicitly.
            boxen[i].setCurrentIndex(f.gewaehlt[i] ? boxen[i].findText(S(f.gewaehlt[i])) : -1);
        }
        // The box to fill is passed twice, first as the target and again at its place among the
        // five, so its own choice can be told from those of the others.
        EXPECT_EQ(v.FuelleComboBox(&boxen[f.aktuell], &boxen[0], &boxen[1], &boxen[2], &boxen[3], &boxen[4]), 0);
        EXPECT_EQ(texte(boxen[f.aktuell]), f.angeboten);
        EXPECT_EQ(boxen[f.aktuell].currentText(), f.bleibt);
    }

    std::array<QComboBox, 4> datum;
    const QStringList datumsWerte{keine, S("Das aktuelle Jahr"), S("Den aktuellen Monat"), S("Den aktuellen Tag"),
                                  S("Das aktuelle Quartal")};
    for (QComboBox &b : datum)
        b.addItems(datumsWerte);
    datum[0].setCurrentText(S("Das aktuelle Jahr"));
    datum[1].setCurrentText(S("Den aktuellen Tag"));
    datum[2].setCurrentText(keine);
    datum[3].setCurrentText(S("Das aktuelle Quartal"));
    // The current year and the quarter are taken by boxes 0 and 3. Box 1 keeps its own day and
    // gains the free month, while the empty choice stays available although box 2 holds it.
    EXPECT_EQ(v.FuelleComboBoxDatumsWerte(&datum[1], &datum[0], &datum[1], &datum[2], &datum[3]), 0);
    EXPECT_EQ(texte(datum[1]), (QStringList{keine, S("Den aktuellen Monat"), S("Den aktuellen Tag")}));
    EXPECT_EQ(datum[1].currentText(), S("Den aktuellen Tag"));
}

// The wizard's value table of the parts: one row per value, with the user or contact it belongs to.
class ValueTable : public ::testing::Test
{
protected:
    ValueTable() : tabelle(QStringLiteral("TEMPLATE_VALUES"), datenbank)
    {
        // There are value columns for parts 1 to 3 only, since part 4 is a date and has no stored
        // values. The fields are defined before the table is opened.
        tabelle.addFieldDef(QStringLiteral("VALUE1"), db::FieldType::String, 10);
        tabelle.addFieldDef(QStringLiteral("VALUE2"), db::FieldType::String, 10);
        tabelle.addFieldDef(QStringLiteral("VALUE3"), db::FieldType::String, 10);
        tabelle.addFieldDef(QStringLiteral("USERID"), db::FieldType::Integer);
        tabelle.addFieldDef(QStringLiteral("CUSTID"), db::FieldType::Integer);
        tabelle.open();
        modell.setDataSet(&tabelle);
        ansicht.setDataModel(&modell);
        // Part 1 fixed, part 2 per user, part 3 per contact, part 4 a date.
        vorlage.WerteSetzen(1, true, S("Filiale"), false, false, false, {}, 1);
        vorlage.WerteSetzen(2, true, S("Bearbeiter"), false, true, false, {}, 2);
        vorlage.WerteSetzen(3, true, S("Kunde"), true, false, false, {}, 3);
        vorlage.WerteSetzen(4, true, S("Jahr"), false, false, true, S("Das aktuelle Jahr"), 4);
    }
    // Fills only VALUE1 and the two ID columns. VALUE2 and VALUE3 stay unset, which the check of
    // part 2 for emptiness depends on.
    void zeile(const QVariant &v1, const QVariant &user, const QVariant &cust)
    {
        tabelle.append();
        tabelle.field(QStringLiteral("VALUE1")).setValue(v1);
        tabelle.field(QStringLiteral("USERID")).setValue(user);
        tabelle.field(QStringLiteral("CUSTID")).setValue(cust);
        tabelle.post();
    }
    // Walks the table from first to last and so loses the current row. Call it only after the
    // check under test has run.
    QVariantList spalte(const QString &name)
    {
        QVariantList out;
        for (tabelle.first(); !tabelle.eof(); tabelle.next())
            out << tabelle.field(name).value();
        return out;
    }

    // Members are built in this order and destroyed in reverse: the table needs the database in
    // its constructor, and the view and model are gone before the table they point to.
    memtable::MemDatabase datenbank;
    memtable::MemTable tabelle;
    grid::DatasetModel modell;
    grid::GridView ansicht{grid::ViewKind::Table, QStringLiteral("tvWerte")};
    TNummernKreisVorlage vorlage;
};

TEST_F(ValueTable, EmptyWhenNoRowHoldsAValueOfThePart)
{
    // A missing table counts as empty, just like one without rows.
    EXPECT_TRUE(vorlage.IstMemTableLeer(1, nullptr));
    EXPECT_TRUE(vorlage.IstMemTableLeer(1, &tabelle));
    // Neither blanks alone nor null counts as a value, so two such rows still leave part 1 empty;
    // the third row with "RE" ends that.
    zeile(S("  "), 7, QVariant());
    zeile(QVariant(), 8, QVariant());
    EXPECT_TRUE(vorlage.IstMemTableLeer(1, &tabelle));
    zeile(S("RE"), QVariant(), QVariant());
    EXPECT_FALSE(vorlage.IstMemTableLeer(1, &tabelle));
    // The user part reads VALUE2, still empty; a date part has no values.
    EXPECT_TRUE(vorlage.IstMemTableLeer(2, &tabelle));
    EXPECT_TRUE(vorlage.IstMemTableLeer(4, &tabelle));
}

TEST_F(ValueTable, AValueOfAnotherRowIsClearedInTheCurrentRow)
{
    enum Pruefung { Wert, Kontakt, Benutzer };
    struct Fall
    {
        Pruefung pruefung;
        int teil;
        // Counted from 0, as the number of next() calls after first().
        int aktuelleZeile;
        QVariant eingabe;       // typed into the current row, not yet posted (null: as stored)
        bool vorhanden;
        QString spalte;
        QVariantList danach;
    };
    const QVariant null;
    // In the first case the current row holds "Re", which matches "RE" in row 0 regardless of
    // case: the check reports it and clears the current row, not the earlier one. In the second,
    // "ab" is unique, so nothing is reported although rows 0 and 2 duplicate each other; only the
    // current row's value is compared.
    const QList<Fall> faelle{
        {Wert, 1, 2, null, true, S("VALUE1"), {S("RE"), S("ab"), null}},
        {Wert, 1, 1, null, false, S("VALUE1"), {S("RE"), S("ab"), S("Re")}},
        {Wert, 1, 1, S("re"), true, S("VALUE1"), {S("RE"), null, S("Re")}},
        {Kontakt, 3, 2, null, true, S("CUSTID"), {40, 41, null}},
        {Kontakt, 3, 1, null, false, S("CUSTID"), {40, 41, 40}},
        {Benutzer, 2, 1, null, true, S("USERID"), {7, null, 9}},
        {Benutzer, 2, 2, null, false, S("USERID"), {7, 7, 9}},
        // A part bound to nobody has no ID column.
        {Benutzer, 1, 1, null, false, S("USERID"), {7, 7, 9}},
    };
    for (const Fall &f : faelle) {
        // The checks clear cells, so each case starts from an emptied and reopened table with the
        // same three rows.
        tabelle.emptyTable();
        tabelle.close();
        tabelle.open();
        zeile(S("RE"), 7, 40);
        zeile(S("ab"), 7, 41);
        zeile(S("Re"), 9, 40);
        tabelle.first();
        for (int i = 0; i < f.aktuelleZeile; ++i)
            tabelle.next();
        if (!f.eingabe.isNull()) {
            // The row is left in edit mode without a post, so the check meets a value that is
            // still being entered.
            tabelle.edit();
            tabelle.field(f.spalte).setValue(f.eingabe);
        }
        const QVariant wert = f.eingabe.isNull() ? tabelle.field(f.spalte).value() : f.eingabe;
        bool r = false;
        switch (f.pruefung) {
        case Wert: r = vorlage.IstWertSchonVorhanden(f.teil, &ansicht, wert.toString()); break;
        case Kontakt: r = vorlage.IstKontaktSchonVorhanden(f.teil, &ansicht, wert.toInt()); break;
        case Benutzer: r = vorlage.IstSachbearbeiterSchonVorhanden(f.teil, &ansicht, wert.toInt()); break;
        }
        EXPECT_EQ(r, f.vorhanden) << f.spalte.toStdString() << " " << f.aktuelleZeile;
        const QVariantList danach = spalte(f.spalte);
        ASSERT_EQ(danach.size(), f.danach.size());
        // Both sides are compared as text, which evens out the variant types, and null gets a
        // marker of its own so that a cleared cell is not mistaken for an empty string.
        for (int i = 0; i < danach.size(); ++i)
            EXPECT_EQ(danach[i].isNull() ? QString(S("<null>")) : danach[i].toString(),
                      f.danach[i].isNull() ? QString(S("<null>")) : f.danach[i].toString())
                << f.spalte.toStdString() << " " << f.aktuelleZeile << " row " << i;
    }
    // Without a view there is nothing to search, and the answer is false.
    EXPECT_FALSE(vorlage.IstWertSchonVorhanden(1, nullptr, S("RE")));
}

} // namespace
