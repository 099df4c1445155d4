// The template storage on the demo company, with a test form in place of the wizard.

#include "VorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "configuration/numberranges/uFO_NummernkreisVerwaltungNeuBearbeitenDM.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"

#include <QLineEdit>

using namespace ferolt::numberranges;

namespace {

// The rights test at the end of the suite puts this name into the list of refused rights; both
// entry functions must then turn the user away.
const QString kRecht = QStringLiteral("xEinstellungen_GlobaleEinstellungenBearbeiten");

// Puts a value into a row of a part's table (row 0 the first).
void wertSetzen(memtable::MemTable &t, int zeile, const char *spalte, const QVariant &wert)
{
    t.first();
    for (int i = 0; i < zeile; ++i)
        t.next();
    t.edit();
    t.field(QLatin1String(spalte)).setValue(wert);
    t.post();
}

// Returns the column as text in row order, with an empty string for an empty cell. It leaves the
// table at its end, which does not disturb wertSetzen because that starts from the first row
// again.
QStringList spalte(memtable::MemTable &t, const char *name)
{
    QStringList r;
    for (t.first(); !t.eof(); t.next())
        r << t.field(QLatin1String(name)).asString();
    return r;
}

// The wizard's part as the template object and the working state hold it.
void teil(VorlagenTest::DM &dm, int n, const QString &label, bool kontakt, bool benutzer, bool datum, const QString &datumText,
          int position)
{
    // The part is switched on in each case; an unused part is simply not passed through this
    // helper.
    dm.NummernKreisVorlage().WerteSetzen(n, true, label, kontakt, benutzer, datum, datumText, position);
    // Copying the part back keeps both holders equal. Part 5, the running number, is set by the
    // tests through WerteSetzen on the template object alone.
    dm.Teil(n) = dm.NummernKreisVorlage().Teil(n);
}

} // namespace

// Three kinds become three template rows with the same parts and their own value rows.
TEST_F(VorlagenTest, ANewTemplateIsWrittenOncePerKindWithItsValueRows)
{
    // The highest ID before the test separates old rows from new ones: whatever the save adds is
    // found with ID > vorher.
    const int vorher = text(QStringLiteral("select max(ID) from SUP_NUMERATION_TEMPLATES")).toInt();
    // Starts with a kind the test does not ask for, so the later comparison with nkaRechnungen can
    // hold only if the step ran and saw the requested kind.
    TNummernKreisArt geoeffnet = nkaKunden;
    // The step plays the user at the form: it gets the data module, fills it in and returns the
    // dialog result.
    schritt = [&](DM &dm) {
        geoeffnet = dm.NummernKreisArt;
        EXPECT_FALSE(dm.Bearbeiten);
        EXPECT_EQ(dm.ZuBearbeitungsID, 0);
        EXPECT_TRUE(dm.pub_KundenInDerDatenbankVorhanden);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(dm.PART(n).recordCount(), 6) << n;
        // The form was opened for invoices, but the list decides what is written: three kinds,
        // hence three template rows from one save.
        dm.NummernKreisVorlage().setVorgangsListe({nkaAngebote, nkaRechnungen, nkaGutschriften});
        teil(dm, 1, QStringLiteral("Kürzel"), false, false, false, {}, 1);
        // A date-bound part needs no typed value. Its text "Das aktuelle Jahr" ends up as the
        // single value row (2, <JAHR>).
        teil(dm, 2, QStringLiteral("Jahr"), false, false, true, QStringLiteral("Das aktuelle Jahr"), 2);
        dm.NummernKreisVorlage().WerteSetzen(5, true, QStringLiteral("<NUMMER>"), false, false, false, {}, 3);
        dm.TrennZeichen(1) = QStringLiteral("-");
        dm.TrennZeichen(2) = QStringLiteral("/");
        wertSetzen(dm.PART(1), 0, "VALUE1", QStringLiteral("RE"));
        wertSetzen(dm.PART(1), 1, "VALUE1", QStringLiteral("AN"));
        // A value typed into a grid the part does not use is not written.
        wertSetzen(dm.PART(2), 0, "VALUE1", QStringLiteral("2024"));
        return speichern(dm);
    };
    // A saved new template gives 0, not the new ID; one call may create several rows, so the test
    // looks them up itself.
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 0);
    EXPECT_EQ(geoeffnet, nkaRechnungen);
    const QStringList neu = zeilen(QStringLiteral("select ID, ASSIGNED_TO from SUP_NUMERATION_TEMPLATES where ID > %1 order by ASSIGNED_TO").arg(vorher));
    ASSERT_EQ(neu.size(), 3);
    // The stored numbers of the kinds in ascending order: 5 for offers, 8 for invoices, 10 for
    // credit notes.
    const QStringList arten{QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("10")};
    for (int i = 0; i < 3; ++i) {
        const int id = neu.at(i).section(QLatin1Char('|'), 0, 0).toInt();
        // Each part reads as active flag, label, default index, position. "-1,Jahr,3,2" is an
        // active part bound to the date in second place; "0,,0,-1" is an unused one. The index is
        // 0 for a plain part, 1 for a user, 2 for a contact, 3 for a date and 4 for the running
        // number. The separators close the line.
        EXPECT_EQ(vorlage(id), arten.at(i) + QStringLiteral("|-1,Kürzel,0,1|-1,Jahr,3,2|0,,0,-1|0,,0,-1|-1,<NUMMER>,4,3|-,/,,")) << i;
        // AN stands before RE although RE was typed into row 0, so the comparison does not follow
        // the grid order. The untouched rows of the grid leave no trace, and neither does "2024"
        // in the date-bound part.
        EXPECT_EQ(werte(id), (QStringList{QStringLiteral("(1, AN)"), QStringLiteral("(1, RE)"), QStringLiteral("(2, <JAHR>)"),
                                          QStringLiteral("(5, <NUMMER>)")}))
            << i;
        // Template and value rows must agree on the location and on whether an insert date is set.
        // The date is reduced to "mit" or "ohne" because the exact times need not be equal.
        EXPECT_EQ(text(QStringLiteral("select LOCATION || ',' || iif(INSERTDATE is null, 'ohne', 'mit') from SUP_NUMERATION_TEMPLATES where ID = %1").arg(id)),
                  text(QStringLiteral("select LOCATION || ',' || iif(INSERTDATE is null, 'ohne', 'mit') from SUP_NUMERATION_TEMPLATE_POS where TEMPLATEID = %1 "
                                      "rows 1")
                           .arg(id)));
    }

    // Cancelled: nothing stays.
    schritt = {};
    // 254 is the answer for a cancelled new template, in contrast to 0 for a saved one.
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID > %1").arg(vorher)), QStringLiteral("3"));
    // Saved in the form but cancelled after all: undone as well.
    schritt = [&](DM &dm) {
        teil(dm, 1, QStringLiteral("Neu"), false, false, false, {}, 1);
        // Calls the write directly, so the rows are already in the database when the step reports
        // Rejected. The count afterwards shows that the dialog result decides, not the successful
        // write.
        EXPECT_EQ(dm.VorlageInDatenBankSpeichern(), 0);
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaMahnungen), 254);
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID > %1").arg(vorher)), QStringLiteral("3"));
}

// Two passes: a template used by a rule is opened, inspected and cancelled, then an unused one is
// changed and saved. The record lock has to exist while the form is open and be gone after it
// closes.
TEST_F(VorlagenTest, EditingLoadsTheStoredTemplateAndReplacesItsValueRows)
{
    const int rechnung = vorlageDerRegel(QStringLiteral("Rechnungsnummern"));
    ASSERT_GT(rechnung, 0);
    schritt = [&](DM &dm) {
        EXPECT_TRUE(dm.Bearbeiten);
        EXPECT_EQ(dm.ZuBearbeitungsID, rechnung);
        EXPECT_EQ(dm.NummernKreisArt, nkaRechnungen);
        // The invoice rule refers to this template, which is what sets the flag; the unattached
        // template further down must report false.
        EXPECT_TRUE(dm.NummernkreisVorlageWirdSchonVerwendet);
        EXPECT_FALSE(dm.SchreibschutzAktiv);
        EXPECT_TRUE(dm.Teil(1).Aktiv);
        EXPECT_EQ(dm.Teil(1).Bezeichnung, QStringLiteral("Kürzel"));
        EXPECT_EQ(dm.Teil(1).Position, 1);
        EXPECT_FALSE(dm.Teil(1).ZuKontakt || dm.Teil(1).ZuSachbearbeiter || dm.Teil(1).ZuDatum);
        EXPECT_FALSE(dm.Teil(2).Aktiv);
        // An inactive part carries position -1 and takes no place in the number.
        EXPECT_EQ(dm.Teil(2).Position, -1);
        EXPECT_TRUE(dm.Teil(5).Aktiv);
        // Positions count the active parts: with parts 2 to 4 off, the running number moves up to
        // second place.
        EXPECT_EQ(dm.Teil(5).Position, 2);
        EXPECT_EQ(dm.GespeicherterTeil(1).Bezeichnung, QStringLiteral("Kürzel"));
        EXPECT_EQ(dm.TrennZeichen(1), QStringLiteral("-"));
        EXPECT_EQ(dm.TrennZeichen(2), QString());
        EXPECT_EQ(spalte(dm.PART(1), "VALUE1").first(), QStringLiteral("RE"));
        // The grids are filled up to six rows on loading too, so there is room for new values
        // beside the stored "RE".
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(dm.PART(n).recordCount(), 6) << n;
        // The kinds come back as the text of their stored number, here "8" for nkaRechnungen.
        // Editing concerns the one kind of the loaded row.
        EXPECT_EQ(dm.NummernKreisVorlage().VorgangsListe(), QStringList{QStringLiteral("8")});
        EXPECT_TRUE(firma.dm->BenutzerDatensatzSperrung().HaeltSperre(rechnung, QStringLiteral("SUP_NUMERATION_TEMPLATES")));
        return int(QDialog::Rejected);
    };
    // Cancelling an edit gives -2, whereas cancelling a new template gives 254. The two entry
    // functions have separate result codes.
    EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, rechnung), -2);
    EXPECT_FALSE(firma.dm->BenutzerDatensatzSperrung().HaeltSperre(rechnung, QStringLiteral("SUP_NUMERATION_TEMPLATES")));

    // A template in no use: "X" cleared, "Y" added.
    const int frei = vorlageAnlegen(nkaMahnungen, 0, {{1, QStringLiteral("X")}, {5, QStringLiteral("<NUMMER>")}});
    schritt = [&](DM &dm) {
        EXPECT_FALSE(dm.NummernkreisVorlageWirdSchonVerwendet);
        EXPECT_EQ(spalte(dm.PART(1), "VALUE1").first(), QStringLiteral("X"));
        // An emptied cell removes its value row: "X" must be missing from the stored values after
        // the save.
        wertSetzen(dm.PART(1), 0, "VALUE1", QString());
        // Row 3 is used on purpose, with empty rows before it. Gaps in the grid are skipped and do
        // not end the writing, so "Y" still arrives.
        wertSetzen(dm.PART(1), 3, "VALUE1", QStringLiteral("Y"));
        return speichern(dm);
    };
    // A saved edit returns the ID of the template, while saving a new one returns 0.
    EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, frei), frei);
    EXPECT_EQ(werte(frei), (QStringList{QStringLiteral("(1, Y)"), QStringLiteral("(5, <NUMMER>)")}));
    // The header row keeps its ID, kind, label and separator; replacing the values must not
    // disturb them.
    EXPECT_EQ(vorlage(frei), QStringLiteral("9|-1,Code,0,1|0,,0,-1|0,,0,-1|0,,0,-1|-1,<NUMMER>,4,2|-,,,"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID = %1").arg(frei)), QStringLiteral("1"));
}

// Bindings survive the round trip: a value without user falls back to a general value, a contact's
// kind is read from the first contact of the part.
TEST_F(VorlagenTest, BoundPartsComeBackWithTheirValuesAndContactKind)
{
    const int vorher = text(QStringLiteral("select max(ID) from SUP_NUMERATION_TEMPLATES")).toInt();
    schritt = [&](DM &dm) {
        teil(dm, 1, QStringLiteral("SB"), false, true, false, {}, 1);
        dm.NummernKreisVorlage().WerteSetzen(5, true, QStringLiteral("<NUMMER>"), false, false, false, {}, 2);
        // Bound parts take their values from VALUE2, plain parts from VALUE1. This row has no
        // USERID, so it is stored as (1, OHNE) without a user.
        wertSetzen(dm.PART(1), 0, "VALUE2", QStringLiteral("OHNE"));
        // The user in the same row is what binds "MIT"; it is stored as (1, MIT, U9001).
        wertSetzen(dm.PART(1), 1, "USERID", Sachbearbeiter);
        wertSetzen(dm.PART(1), 1, "VALUE2", QStringLiteral("MIT"));
        return speichern(dm);
    };
    ASSERT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaAngebote), 0);
    const int id = text(QStringLiteral("select max(ID) from SUP_NUMERATION_TEMPLATES")).toInt();
    ASSERT_GT(id, vorher);
    // The default index 1 in "-1,SB,1,1" records the binding to a user. No separators were set, so
    // the three fields at the end stay empty.
    EXPECT_EQ(vorlage(id), QStringLiteral("5|-1,SB,1,1|0,,0,-1|0,,0,-1|0,,0,-1|-1,<NUMMER>,4,2|,,,"));
    EXPECT_EQ(werte(id), (QStringList{QStringLiteral("(1, MIT, U9001)"), QStringLiteral("(1, OHNE)"), QStringLiteral("(5, <NUMMER>)")}));
    schritt = [&](DM &dm) {
        EXPECT_TRUE(dm.Teil(1).ZuSachbearbeiter);
        EXPECT_FALSE(dm.Teil(1).ZuKontakt);
        EXPECT_TRUE(dm.NummernKreisVorlage().Teil(1).ZuSachbearbeiter);
        // After reloading, "OHNE" has moved from VALUE2 to VALUE1, because a stored value without
        // a user counts as a general one. "MIT" stays in VALUE2, and each row leaves the other
        // column empty.
        EXPECT_EQ(spalte(dm.PART(1), "VALUE1").mid(0, 2), (QStringList{QStringLiteral("OHNE"), QString()}));
        EXPECT_EQ(spalte(dm.PART(1), "VALUE2").mid(0, 2), (QStringList{QString(), QStringLiteral("MIT")}));
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, id), -2);

    const int k10001 = text(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    ASSERT_GT(k10001, 0);
    struct Fall
    {
        int kontakt;
        TKontaktTyp erwartet;
    };
    // A customer contact must yield ktKunden. Contact 0 stands for a contact-bound part without a
    // contact, from which no kind can be read, hence ktKeineAngabe.
    for (const Fall &f : {Fall{k10001, ktKunden}, Fall{0, ktKeineAngabe}}) {
        // The second argument is the default index of part 1; 2 makes it a contact-bound part.
        const int v = vorlageAnlegen(nkaRechnungen, 2, {{1, QStringLiteral("M")}, {5, QStringLiteral("<NUMMER>")}}, f.kontakt);
        // The start value equals neither expected kind, so a step that did not run would show up
        // as a failure.
        TKontaktTyp geladen = ktLieferanten;
        bool kontaktTeil = false;
        schritt = [&](DM &dm) {
            geladen = dm.pub_TeilKontaktTyp(1);
            // Working state and template object must both know the binding, since the two are held
            // separately.
            kontaktTeil = dm.Teil(1).ZuKontakt && dm.NummernKreisVorlage().Teil(1).ZuKontakt;
            return int(QDialog::Rejected);
        };
        EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, v), -2);
        EXPECT_EQ(geladen, f.erwartet) << f.kontakt;
        EXPECT_TRUE(kontaktTeil);
    }
}

// The check takes a page: 1 covers parts 1 and 2, 2 covers parts 3 and 4, 0 covers all four. It
// returns the field name of the last fault or an empty string, and the control mapping counts the
// faults.
TEST_F(VorlagenTest, TheLabelCheckNamesTheLastFaultyLabel)
{
    DM dm(nullptr);
    QLineEdit edits[4];
    // Each edit is registered under the field name of its label, the same name the check returns
    // for a faulty part.
    for (int n = 1; n <= 4; ++n)
        dm.SteuerElementZuordnung().Add(&edits[n - 1], QStringLiteral("SUP_NUMERATION_TEMPLATES.LABEL_PART%1").arg(n));
    struct Fall
    {
        int seite;
        std::array<const char *, 4> labels; // nullptr: part inactive
        const char *erwartet;
        int fehler;
    };
    const QString feld = QStringLiteral("SUP_NUMERATION_TEMPLATES.LABEL_PART");
    // Labels are compared trimmed and without regard to case. A pair on one page names its lower
    // part (3 and 4 give "3"); a pair across the pages names the part on page 2, so "monat" in
    // part 4 against part 2 gives "4". Four equal labels form six pairs, hence 6 faults.
    const Fall faelle[] = {
        {1, {"", nullptr, nullptr, nullptr}, "1", 1},
        {1, {"  ", "Jahr", nullptr, nullptr}, "1", 1},
        {1, {"Jahr", " jahr ", nullptr, nullptr}, "1", 1},
        {1, {"Jahr", "", nullptr, nullptr}, "2", 1},
        {1, {"Jahr", "Monat", "Jahr", nullptr}, "", 0}, // page 1 leaves parts 3 and 4 alone
        {2, {"Jahr", "Monat", "JAHR", nullptr}, "3", 1},
        {2, {"Jahr", "Monat", "Tag", "monat"}, "4", 1},
        {2, {"Jahr", "Monat", "Tag", "tag"}, "3", 1},
        {2, {"", nullptr, "Tag", nullptr}, "", 0}, // page 2 leaves parts 1 and 2 alone
        {0, {"", "Monat", "Tag", ""}, "4", 3}, // the two empty labels are equal, too
        {0, {"Jahr", "Jahr", "jahr", "JAHR"}, "4", 6},
        {0, {"A", "B", "C", "D"}, "", 0},
        {0, {nullptr, nullptr, nullptr, nullptr}, "", 0},
    };
    for (const Fall &f : faelle) {
        for (int n = 1; n <= 4; ++n) {
            // Resets the part first, otherwise a label or active flag of the previous case would
            // count in this one.
            dm.Teil(n) = {};
            // A null pointer leaves the part inactive and unchecked, while "" makes it active with
            // an empty label, which is a fault.
            if (f.labels.at(std::size_t(n - 1))) {
                dm.Teil(n).Aktiv = true;
                dm.Teil(n).Bezeichnung = QString::fromUtf8(f.labels.at(std::size_t(n - 1)));
            }
        }
        const QString r = dm.DatensatzPruefung(f.seite);
        EXPECT_EQ(r, *f.erwartet ? feld + QLatin1String(f.erwartet) : QString()) << f.seite << " " << f.labels[0];
        // The data module is shared by the cases, so the exact count also shows that each check
        // starts again from zero.
        EXPECT_EQ(dm.SteuerElementZuordnung().FehlerAnzahl(), f.fehler) << f.seite << " " << f.labels[0];
    }
}

// A row another connection holds: the save stops at once, undoes what it wrote and keeps the form
// open; the stored value rows stay as they were.
TEST_F(VorlagenTest, ASaveThatCannotPostLeavesTheStoredTemplateAndTheFormOpen)
{
    const int id = vorlageAnlegen(nkaMahnungen, 0, {{1, QStringLiteral("X")}, {5, QStringLiteral("<NUMMER>")}});
    db::FbConnection zweite;
    zweite.attach(firma.dm->IB_ConnectionMain.params());
    // The uncommitted update below keeps the row occupied for as long as this transaction lives.
    // Setting EDITUSER to itself changes no data but still conflicts with another writer.
    db::FbTransaction halter(&zweite);
    halter.start();
    zweite.executeImmediate(QStringLiteral("update SUP_NUMERATION_TEMPLATES set EDITUSER = EDITUSER where ID = %1").arg(id), &halter);
    // Drops earlier dialogs, so that last() further down can only be the message of this save.
    firma.dialoge.clear();
    schritt = [&](DM &dm) {
        wertSetzen(dm.PART(1), 1, "VALUE1", QStringLiteral("Z"));
        return speichern(dm);
    };
    // The save was asked for, but it failed; with nothing stored the call ends like a cancelled
    // edit.
    EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, id), -2);
    EXPECT_TRUE(bliebOffen);
    ASSERT_FALSE(firma.dialoge.requests().isEmpty());
    EXPECT_EQ(firma.dialoge.last().text,
              QStringLiteral("Fehler beim Speichern der Vorlage aufgetreten. [Wartezeit beim Posten überschritten. (-4)]"));
    // Frees the row before the stored values are read. "Z" must be missing and "X" still there, so
    // the old value rows were not lost on the way.
    halter.rollback();
    EXPECT_EQ(werte(id), (QStringList{QStringLiteral("(1, X)"), QStringLiteral("(5, <NUMMER>)")}));
}

// Covers the ways an edit can fail to get its lock: another connection holds the record, with each
// of the three answers to the question, or the record does not exist.
TEST_F(VorlagenTest, EditingAHeldOrMissingTemplate)
{
    const int id = vorlageAnlegen(nkaMahnungen, 0, {{1, QStringLiteral("X")}, {5, QStringLiteral("<NUMMER>")}});
    const QString tabelle = QStringLiteral("SUP_NUMERATION_TEMPLATES");
    db::FbConnection zweite;
    zweite.attach(firma.dm->IB_ConnectionMain.params());
    TBenutzerDatensatzSperrung andere(&zweite);
    // The result 0 means the lock was free and now belongs to this second connection, which the
    // main connection must then respect.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, id, tabelle, false, false), 0);

    bool lesend = false;
    schritt = [&](DM &dm) {
        lesend = dm.SchreibschutzAktiv;
        // Even a save asked for writes nothing.
        return speichern(dm);
    };
    // The answer is queued before the call because the question appears while the call is running.
    firma.dialoge.queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, id), -2);
    EXPECT_TRUE(lesend);
    // Opening read-only must neither take over nor release the lock of the other connection.
    EXPECT_TRUE(andere.HaeltSperre(id, tabelle));
    EXPECT_EQ(werte(id), (QStringList{QStringLiteral("(1, X)"), QStringLiteral("(5, <NUMMER>)")}));

    struct Fall
    {
        int antwort;
        const char *wie;
    };
    // Declining by button and closing the dialog must come to the same result: no form and 0.
    for (const Fall &f : {Fall{ferolt::ui::FirstCustomButton + 1, "Nicht öffnen"}, Fall{ferolt::ui::ButtonCancel, "Schließfeld"}}) {
        formulare = 0;
        firma.dialoge.queue(f.antwort);
        // For an edit, 0 means that no form was opened; it must not be confused with the 0 of a
        // saved new template.
        EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, id), 0) << f.wie;
        EXPECT_EQ(formulare, 0) << f.wie;
        EXPECT_TRUE(andere.HaeltSperre(id, tabelle)) << f.wie;
    }

    firma.dialoge.clear();
    formulare = 0;
    // No template has this ID, so the call ends with a message before a form is created.
    EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, 4711), 0);
    EXPECT_EQ(formulare, 0);
    ASSERT_FALSE(firma.dialoge.requests().isEmpty());
    EXPECT_EQ(firma.dialoge.last().text, QStringLiteral("Der Datensatz mit der ID 4711 konnte nicht gefunden werden."));
    EXPECT_EQ(firma.dialoge.last().caption, QStringLiteral("Datensatzfehler..."));
    EXPECT_FALSE(firma.dm->BenutzerDatensatzSperrung().HaeltSperre(4711, tabelle));
    // Looks into the lock table itself as well: an entry for a missing record would stay behind
    // with nobody to release it.
    EXPECT_EQ(text(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where RECORDID = 4711")), QStringLiteral("0"));
}

// With a transaction handed in, the form's work may be undone only as far as its own savepoint,
// and commit stays with the caller.
TEST_F(VorlagenTest, InTheCallersTransactionTheWorkStaysInsideItsSavepoint)
{
    db::FbConnection &c = firma.dm->IB_ConnectionMain;
    const int vorher = text(QStringLiteral("select max(ID) from SUP_NUMERATION_TEMPLATES")).toInt();
    db::FbTransaction aufrufer(&c);
    aufrufer.start();
    // This change made before the call is the marker: it has to survive the cancelled form, which
    // a full rollback would not allow.
    c.executeImmediate(QStringLiteral("update SUP_NUMERATION_RULES set SEPERATOR4 = '#' where RULE_LABEL = 'Rechnungsnummern'"), &aufrufer);
    // Reads inside the caller's transaction, because its uncommitted rows are invisible to a query
    // in any other one.
    auto imAufrufer = [&](const QString &select) {
        db::FbQuery q(&c, &aufrufer);
        q.sql() << select;
        q.open();
        return q.fieldByIndex(0).asString();
    };
    schritt = [&](DM &dm) {
        EXPECT_EQ(dm.ZuVerwendendeTransaktion(), &aufrufer);
        teil(dm, 1, QStringLiteral("Neu"), false, false, false, {}, 1);
        // Writes the template first, so that the rollback after Rejected has something to undo.
        EXPECT_EQ(dm.VorlageInDatenBankSpeichern(), 0);
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(&aufrufer, nkaRechnungen), 254);
    ASSERT_TRUE(aufrufer.isActive());
    // "ROLLBACK to" and "RELEASE SAVEPOINT" ran: the template is gone, the savepoint too, the
    // caller's own change stays.
    EXPECT_THROW(c.executeImmediate(QStringLiteral("RELEASE SAVEPOINT NummernkreisVerwaltungNeu"), &aufrufer), std::exception);
    EXPECT_EQ(imAufrufer(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID > %1").arg(vorher)), QStringLiteral("0"));
    EXPECT_EQ(imAufrufer(QStringLiteral("select SEPERATOR4 from SUP_NUMERATION_RULES where RULE_LABEL = 'Rechnungsnummern'")), QStringLiteral("#"));

    schritt = [&](DM &dm) {
        teil(dm, 1, QStringLiteral("Neu"), false, false, false, {}, 1);
        return speichern(dm);
    };
    // On a save the row must remain in the caller's transaction, and that transaction must still
    // be open for the commit below.
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(&aufrufer, nkaRechnungen), 0);
    EXPECT_EQ(imAufrufer(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID > %1").arg(vorher)), QStringLiteral("1"));
    // The caller commits; until then no other transaction sees it.
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID > %1").arg(vorher)), QStringLiteral("0"));
    aufrufer.commit();
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATES where ID > %1").arg(vorher)), QStringLiteral("1"));

    // A read-only caller's transaction opens read-only without a lock test, even on a held row.
    const int rechnung = vorlageDerRegel(QStringLiteral("Rechnungsnummern"));
    db::FbConnection zweite;
    zweite.attach(c.params());
    TBenutzerDatensatzSperrung andere(&zweite);
    // Another connection holds the invoice template, so a lock test during the following call
    // would have to raise the question about opening it.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, rechnung, QStringLiteral("SUP_NUMERATION_TEMPLATES"), false, false), 0);
    db::TransactionOptions o;
    o.readOnly = true;
    db::FbTransaction lesend(&c, o);
    lesend.start();
    firma.dialoge.clear();
    bool schreibschutz = false;
    QString wert;
    schritt = [&](DM &dm) {
        schreibschutz = dm.SchreibschutzAktiv;
        wert = spalte(dm.PART(1), "VALUE1").first();
        return int(QDialog::Rejected);
    };
    // The values are still loaded through the read-only transaction, as the "RE" below shows.
    EXPECT_EQ(NummernKreisVorlageBearbeiten(&lesend, rechnung), -2);
    EXPECT_TRUE(schreibschutz);
    EXPECT_EQ(wert, QStringLiteral("RE"));
    // No dialog at all is the evidence that the foreign lock was not asked about.
    EXPECT_TRUE(firma.dialoge.requests().isEmpty());
    EXPECT_TRUE(andere.HaeltSperre(rechnung, QStringLiteral("SUP_NUMERATION_TEMPLATES")));
    lesend.commit();
}

TEST_F(VorlagenTest, TheEntriesNeedTheRightToEditTheGlobalSettings)
{
    verweigert << kRecht;
    firma.dialoge.clear();
    // A missing right has its own codes: 253 for a new template and -1 for an edit, apart from the
    // 254 and -2 of a cancelled form.
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 253);
    EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, vorlageDerRegel(QStringLiteral("Rechnungsnummern"))), -1);
    // One message for each of the two refused calls, and no form is created for either.
    EXPECT_EQ(firma.dialoge.requests().size(), 2);
    EXPECT_EQ(formulare, 0);
}

// Every "Kürzel" template of the demo offers its rule's code and the running number.
TEST_F(VorlagenTest, TheDemoTemplatesOfferTheirCodes)
{
    // Each line has the form "ID|code"; the code is what the rule using the template has in PART2.
    const QStringList kuerzel = zeilen(QStringLiteral("select T.ID, R.PART2 from SUP_NUMERATION_TEMPLATES T join SUP_NUMERATION_RULES R "
                                                      "on R.TEMPLATEID = T.ID where T.PART1_LABEL = 'Kürzel' order by R.PART2"));
    QStringList codes;
    for (const QString &z : kuerzel) {
        const int id = z.section(QLatin1Char('|'), 0, 0).toInt();
        const QString code = z.section(QLatin1Char('|'), 1);
        codes << code;
        EXPECT_EQ(werte(id), (QStringList{QStringLiteral("(1, %1)").arg(code), QStringLiteral("(5, <NUMMER>)")})) << code.toStdString();
    }
    // The complete list also catches a demo template that is missing or has been added, which the
    // comparisons in the loop would not notice.
    EXPECT_EQ(codes.join(QLatin1Char(',')), QStringLiteral("AN,AU,BE,GU,K,L,LS,MA,P,PA,RE"));
}

// A stored template of one of the kinds counts as the same when it has the same set of labels;
// the running part and the edited template itself do not count.
TEST_F(VorlagenTest, TheSameTemplateIsTheSameSetOfLabels)
{
    const int mahnung = vorlageDerRegel(QStringLiteral("Mahnungsnummern"));
    struct Fall
    {
        QStringList labels;
        QList<TNummernKreisArt> arten;
        int bearbeitet;
        bool gleich;
    };
    const Fall faelle[] = {
        {{QStringLiteral(" kürzel ")}, {nkaMahnungen}, 0, true},
        {{QStringLiteral("Kürzel")}, {nkaInventuren, nkaMahnungen}, 0, true},
        {{QStringLiteral("Kürzel")}, {nkaMahnungen}, mahnung, false},        // itself
        {{QStringLiteral("Kürzel"), QStringLiteral("Jahr")}, {nkaMahnungen}, 0, false}, // more parts than the stored one
        {{QStringLiteral("Jahr")}, {nkaMahnungen}, 0, true}, // the new company's yearly template
        {{QStringLiteral("Quartal")}, {nkaMahnungen}, 0, false},
        {{QStringLiteral("Kürzel")}, {nkaInventuren}, 0, true},             // every company's template of that kind
        {{QStringLiteral("Quartal")}, {nkaInventuren}, 0, false},
    };
    for (const Fall &f : faelle) {
        TNummernKreisVorlage v;
        v.setVorgangsListe(f.arten);
        // Part numbers and positions follow the order of the list, starting at 1.
        for (int n = 1; n <= int(f.labels.size()); ++n)
            v.WerteSetzen(n, true, f.labels.at(n - 1), false, false, false, {}, n);
        // The running number is added last in each case. It has no say in the comparison, so "
        // kürzel " alone still matches the stored "Kürzel".
        v.WerteSetzen(5, true, QStringLiteral("<NUMMER>"), false, false, false, {}, int(f.labels.size()) + 1);
        EXPECT_EQ(ferolt::documents::IstGleicheNummernKreisVorlageVorhanden(nullptr, f.bearbeitet, v), f.gleich)
            << f.labels.join(QLatin1Char(',')).toStdString() << " " << f.bearbeitet;
    }
    // A stored template with more parts is another one; labels of unused parts count on neither side.
    const int mehr = vorlageAnlegen(nkaInventuren, 0, {});
    // The stored set becomes {Code, Jahr}: "Code" comes from the helper, "Jahr" sits in part 4,
    // and "Alt" belongs to an inactive part and does not count.
    sql(QStringLiteral("update SUP_NUMERATION_TEMPLATES set PART4_ACTIVE = -1, PART4_LABEL = 'Jahr', PART4_DEFAULT_INDEX = 3, "
                       "PART3_ACTIVE = 0, PART3_LABEL = 'Alt' where ID = %1")
            .arg(mehr));
    TNummernKreisVorlage v;
    v.setVorgangsListe({nkaInventuren});
    v.WerteSetzen(1, true, QStringLiteral("Code"), false, false, false, {}, 1);
    v.WerteSetzen(4, false, QStringLiteral("Weg"), false, false, false, {}, -1);
    // The set asked for is {Code}, as "Weg" is inactive. One label is missing compared with {Code,
    // Jahr}, so this is a different template.
    EXPECT_FALSE(ferolt::documents::IstGleicheNummernKreisVorlageVorhanden(nullptr, 0, v));
    // With "JAHR" in part 2 the sets are equal, although the stored label sits in part 4: neither
    // the part number nor the case matters.
    v.WerteSetzen(2, true, QStringLiteral("JAHR"), false, false, true, {}, 2);
    EXPECT_TRUE(ferolt::documents::IstGleicheNummernKreisVorlageVorhanden(nullptr, 0, v));
    // Removes the extra inventory template, so that later lookups for this kind do not find it.
    sql(QStringLiteral("delete from SUP_NUMERATION_TEMPLATES where ID = %1").arg(mehr));
}
