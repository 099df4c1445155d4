/*
 * Tests the data module behind the translation dialog by letting a lambda play the window. Inside
 * the lambda seite chooses a page, setzen edits a row and pub_QuerriesSpeichern posts; the
 * lambda's return value stands for OK or cancel. The outcome is judged from the result of
 * bearbeiten and from the tables: 1 means accepted and kept, -2 cancelled or failed on saving, 0 a
 * held start record that was not opened, and -1 a missing right. Reading through the second
 * connection tells committed work from work that is merely posted.
 */
#include "UebersetzungsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "platform/db/DbError.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QDialog>
#include <stdexcept>

using namespace ferolt::translation;

namespace {

const QString kProdukte = QStringLiteral("BAS_PRODUCTS");

// Searches every recorded request and not just the last one, so a message still counts when
// another dialog followed it.
bool meldungMit(const ferolt::ui::ScriptedResponder &r, const QString &teil)
{
    for (const auto &q : r.requests())
        if (q.text.contains(teil) || q.instruction.contains(teil))
            return true;
    return false;
}

} // namespace

// No transaction is passed, so the dialog has to end its own. The first run stores "Cable reel 25
// m"; the second enters "Cable drum" and is cancelled, after which the first text must still be
// there.
TEST_F(UebersetzungTest, FromTheMainWindowOkCommitsTheDialogsWorkAndCancelRollsItBack)
{
    auto englisch = [&](const QString &text, int ergebnis) {
        return bearbeiten([&](DM &dm) {
            EXPECT_EQ(sperren(kProdukte), 0) << "no lock at entry";
            EXPECT_EQ(dm.pub_UebersetzungsOptionen.ueoUebersetzungsTyp, uetProdukte);
            db::FbQuery *q = dm.aktuelleQuery();
            EXPECT_TRUE(q && q->isOpen());
            EXPECT_EQ(q->recordCount(), 6);
            EXPECT_FALSE(dm.DatenWurdenGeaendert);
            EXPECT_TRUE(q->locate(QStringLiteral("PRODUCTNO"), QStringLiteral("P-30002")));
            q->edit();
            // The step returns with this row still in edit state and without saving, so accepting
            // has to post the open edit before it commits. The change flag must be set as soon as
            // the field differs, before any post.
            q->field(QStringLiteral("BRIEF_DESCRIPTION_L02")).setString(text);
            EXPECT_TRUE(dm.DatenWurdenGeaendert);
            return ergebnis;
        });
    };
    const QString lesen = QStringLiteral("select BRIEF_DESCRIPTION_L02 from BAS_PRODUCTS where PRODUCTNO = 'P-30002'");
    EXPECT_EQ(englisch(QStringLiteral("Cable reel 25 m"), QDialog::Accepted), 1);
    EXPECT_TRUE(fensterGezeigt);
    EXPECT_EQ(gelesen(lesen).toString(), QStringLiteral("Cable reel 25 m"));
    EXPECT_EQ(englisch(QStringLiteral("Cable drum"), QDialog::Rejected), -2);
    EXPECT_EQ(gelesen(lesen).toString(), QStringLiteral("Cable reel 25 m"));
    EXPECT_EQ(DM::instance(), nullptr);
}

// With a caller's transaction the dialog may undo or keep its own changes, but must neither commit
// nor roll back what the caller did around it.
TEST_F(UebersetzungTest, InACallersTransactionOnlyTheSavepointIsUndoneOrKept)
{
    db::FbTransaction aufrufer(&firma.dm->IB_ConnectionMain);
    aufrufer.start();
    // Inserted before the dialog starts. If a cancel rolled back the whole transaction instead of
    // returning to the savepoint, this row would be gone as well.
    firma.dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("insert into SUP_TITLES (ID, LABEL_L01) values (50, 'Mag.')"), &aufrufer);
    TUebersetzungsOptionen o;
    o.ueoUebersetzungsTyp = uetKleinstammdaten;
    o.ueoKleinstammdatenArt = 13;
    auto doktor = [&](int ergebnis) {
        return bearbeiten(
            [&](DM &dm) {
                EXPECT_EQ(dm.transaktion(), &aufrufer);
                EXPECT_EQ(dm.aktuelleQuery()->recordCount(), 3) << "the caller's row is seen";
                setzen(dm, 1, {{QStringLiteral("LABEL_L02"), QStringLiteral("Doctor")}});
                // Posts before the step returns, so a cancel has to take back work that is already
                // in the transaction, not just drop an open edit.
                EXPECT_EQ(dm.pub_QuerriesSpeichern(false, false), 0);
                return ergebnis;
            },
            o, &aufrufer);
    };
    const QString lesen = QStringLiteral("select LABEL_L02 from SUP_TITLES where ID = 1");
    EXPECT_EQ(doktor(QDialog::Rejected), -2);
    // Read through the caller's transaction, which sees its own uncommitted work. "Dr." here means
    // that the posted "Doctor" was really undone.
    EXPECT_EQ(gelesenIn(&aufrufer, lesen).toString(), QStringLiteral("Dr."));
    EXPECT_EQ(gelesenIn(&aufrufer, QStringLiteral("select LABEL_L01 from SUP_TITLES where ID = 50")).toString(),
              QStringLiteral("Mag."));
    EXPECT_EQ(doktor(QDialog::Accepted), 1);
    // After accepting, the two views must differ: the caller's transaction sees "Doctor" while the
    // second connection still reads "Dr." until the commit.
    EXPECT_EQ(gelesenIn(&aufrufer, lesen).toString(), QStringLiteral("Doctor"));
    EXPECT_EQ(gelesen(lesen).toString(), QStringLiteral("Dr.")) << "the caller commits, not the dialog";
    // The savepoint was released: a second one of the same name works, and the caller commits.
    aufrufer.commit();
    EXPECT_EQ(gelesen(lesen).toString(), QStringLiteral("Doctor"));
}

// The second connection plays another user who holds product 2, the record the dialog is asked to
// start with. The answer to the lock message decides whether the window opens.
TEST_F(UebersetzungTest, AStartRecordAnotherUserHoldsOpensReadOnlyOrNotAtAll)
{
    TBenutzerDatensatzSperrung andere(&zweite());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 2, kProdukte, false, false), 0);
    TUebersetzungsOptionen o;
    o.ueoUebersetzungsTyp = uetProdukte;
    o.ueoID_Produkt = 2;
    auto &dialoge = firma.dialoge;
    // The second custom button and Cancel both decline: the result is 0, the window step is not
    // run, and the dialog leaves no lock row of its own. The answer is queued first because the
    // message appears while bearbeiten is running.
    for (int antwort : {ferolt::ui::FirstCustomButton + 1, int(ferolt::ui::ButtonCancel)}) {
        dialoge.queue(antwort);
        EXPECT_EQ(bearbeiten([](DM &) { return int(QDialog::Accepted); }, o), 0) << antwort;
        EXPECT_FALSE(fensterGezeigt);
        EXPECT_EQ(sperren(kProdukte), 1) << "only the other user's lock row";
    }
    // The first custom button opens the dialog with the held record read-only.
    dialoge.queue(ferolt::ui::FirstCustomButton);
    EXPECT_EQ(bearbeiten(
                  [&](DM &dm) {
                      EXPECT_TRUE(dm.SchreibschutzAktiv);
                      db::FbQuery &q = *dm.aktuelleQuery();
                      EXPECT_EQ(q.field(QStringLiteral("ID")).asInteger(), 2);
                      EXPECT_FALSE(q.isEditing());
                      // The argument is the table's index, and the answer depends on the row its
                      // query stands on: true on product 2, false once setzen has moved the same
                      // query to product 1.
                      EXPECT_TRUE(dm.zeileSchreibgeschuetzt(0));
                      EXPECT_THROW(q.edit(), db::DbError);
                      // Another row is free to change.
                      setzen(dm, 1, {{QStringLiteral("BRIEF_DESCRIPTION_L02"), QStringLiteral("LED bulb")}});
                      EXPECT_FALSE(dm.zeileSchreibgeschuetzt(0));
                      return int(QDialog::Accepted);
                  },
                  o),
              1);
    // Accepting commits the free row although the dialog started write-protected; the held row
    // stays untouched.
    EXPECT_TRUE(gelesen(QStringLiteral("select BRIEF_DESCRIPTION_L02 from BAS_PRODUCTS where ID = 2")).isNull());
    EXPECT_EQ(gelesen(QStringLiteral("select BRIEF_DESCRIPTION_L02 from BAS_PRODUCTS where ID = 1")).toString(),
              QStringLiteral("LED bulb"));
    // The dialog releases its own locks when it ends, and the other user's lock must survive that.
    EXPECT_TRUE(andere.HaeltSperre(2, kProdukte));
}

// Locks taken during the dialog have to be released on the way out through an exception too,
// because no code in the step gets the chance to do it.
TEST_F(UebersetzungTest, LocksOfFocusedRowsGoAtTheEndAlsoAfterAnExceptionAndAHeldRowStaysReadOnly)
{
    TBenutzerDatensatzSperrung andere(&zweite());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 3, kProdukte, false, false), 0);
    // The return type is written out because the body only throws. Without it the lambda would
    // return void and not fit the int function that bearbeiten takes.
    EXPECT_THROW(bearbeiten([&](DM &dm) -> int {
                     EXPECT_EQ(dm.pub_SperrVorgangHinzufuegen(kProdukte, 1, true), 0);
                     EXPECT_EQ(dm.pub_SperrVorgangHinzufuegen(kProdukte, 1, true), 0) << "held already";
                     EXPECT_EQ(dm.pub_SperrVorgangHinzufuegen(QStringLiteral("SUP_TEXT_TEMPLATES"), 4, true), 0);
                     // Three successful calls but two entries: asking again for product 1 gives 0
                     // without adding a second lock.
                     EXPECT_EQ(dm.pub_ListeSperrVorgaenge.size(), 2);
                     // Product 1 locked here plus product 3 locked by the other connection.
                     EXPECT_EQ(sperren(kProdukte), 2);
                     // A row held by someone else gives -2, unlike the 0 for a row this dialog
                     // holds already.
                     EXPECT_EQ(dm.pub_SperrVorgangHinzufuegen(kProdukte, 3, true), -2);
                     db::FbQuery &q = *dm.aktuelleQuery();
                     EXPECT_TRUE(q.locate(QStringLiteral("ID"), 3));
                     EXPECT_THROW(q.edit(), db::DbError) << "held by the other user";
                     EXPECT_TRUE(q.locate(QStringLiteral("ID"), 1));
                     // The edit is left open on purpose, so the exception meets both held locks
                     // and a row in edit state.
                     q.edit();
                     throw std::runtime_error("window failed");
                 }),
                 std::runtime_error);
    // Of the two product locks the other user's one on product 3 remains.
    EXPECT_EQ(sperren(kProdukte), 1);
    EXPECT_EQ(sperren(QStringLiteral("SUP_TEXT_TEMPLATES")), 0);
    EXPECT_EQ(DM::instance(), nullptr);
}

TEST_F(UebersetzungTest, ChecksCompareLikeWithLikeAndOnlyChangedRows)
{
    // A table without rows (seen from the dialog's snapshot).
    sql(QStringLiteral("update SUP_PRICE_INQUIRY_STATES set ID = -ID"));
    // One case for DatensatzPruefung: the page, the current language, the row and the columns to
    // set. fehler is the TABLE.COLUMN the check has to report. These cases are not in the small
    // master data, so gruppe is 255, the default of seite.
    struct Fall
    {
        const char *was;
        TUebersetzungsTyp typ;
        int gruppe, sprache, id;
        QList<QPair<QString, QVariant>> werte;
        QString fehler; // empty: valid
    };
    const QString bausteinFehler = QStringLiteral("SUP_TEXT_TEMPLATES.LABEL_L01");
    // The first two cases belong together: "standard rechnung " is refused for block 5 although
    // case and a trailing blank differ from the other label, while block 6, of another KIND, may
    // have the name. The next two show that a label is compared within its own language column:
    // "Standard invoice" is refused as LABEL_L02 but accepted as LABEL_L01.
    const QList<Fall> faelle{
        {"German label of another block of the same KIND", uetTextbausteine, 255, 1, 5,
         {{QStringLiteral("LABEL_L01"), QStringLiteral("standard rechnung ")}}, bausteinFehler},
        {"German label of a block of another KIND", uetTextbausteine, 255, 1, 6,
         {{QStringLiteral("LABEL_L01"), QStringLiteral("Standard Rechnung")}}, QString()},
        {"English label another block holds in English", uetTextbausteine, 255, 2, 5,
         {{QStringLiteral("LABEL_L02"), QStringLiteral("Standard invoice")}}, bausteinFehler},
        {"German label another block holds only in English", uetTextbausteine, 255, 2, 5,
         {{QStringLiteral("LABEL_L01"), QStringLiteral("Standard invoice")}}, QString()},
        {"empty German label", uetTextbausteine, 255, 2, 5, {{QStringLiteral("LABEL_L01"), QStringLiteral("  ")}},
         bausteinFehler},
        {"product changed without description", uetProdukte, 255, 1, 3,
         {{QStringLiteral("BRIEF_DESCRIPTION_L01"), QStringLiteral("Akkuschrauber 18 V, 2 Akkus")}},
         QStringLiteral("BAS_PRODUCTS.DESCRIPTION_L01")},
        {"product with description changed", uetProdukte, 255, 2, 1,
         {{QStringLiteral("BRIEF_DESCRIPTION_L02"), QStringLiteral("LED bulb")}}, QString()},
        {"product without short description", uetProdukte, 255, 1, 1, {{QStringLiteral("BRIEF_DESCRIPTION_L01"), QString()}},
         QStringLiteral("BAS_PRODUCTS.BRIEF_DESCRIPTION_L01")},
    };
    // One case for DatensatzpruefungEditierbareGrids, which answers with true or false instead of
    // naming a column.
    struct Zeile
    {
        const char *was;
        int gruppe, id;
        QList<QPair<QString, QVariant>> werte;
        bool gueltig;
    };
    const QList<Zeile> zeilen{
        {"country without ALPHA_3", 2, 1, {{QStringLiteral("ALPHA_3"), QVariant()}}, false},
        {"country with its codes", 2, 1, {{QStringLiteral("COUNTRY_L02"), QStringLiteral("Germany")}}, true},
        {"offer category of another's name", 7, 2, {{QStringLiteral("LABEL_L01"), QStringLiteral("Privatkunden")}}, false},
        {"purchase-order state renamed", 51, 2, {{QStringLiteral("LABEL_L01"), QStringLiteral("Zugestellt")}}, true},
    };
    bearbeiten([&](DM &dm) {
        for (const Fall &f : faelle) {
            seite(dm, f.typ, f.gruppe);
            dm.pub_AktuelleSprache = std::uint8_t(f.sprache);
            db::FbQuery &q = setzen(dm, f.id, f.werte);
            // Filled beforehand, so a valid row passes only if the check empties the text itself.
            QString meldung = QStringLiteral("x");
            dm.DatensatzPruefung(meldung);
            EXPECT_EQ(meldung, f.fehler) << f.was;
            // Drops the edit, so the next case starts from the stored values and no case can
            // collide with a label set by an earlier one.
            q.cancel();
        }
        for (const Zeile &z : zeilen) {
            seite(dm, uetKleinstammdaten, z.gruppe);
            dm.pub_AktuelleSprache = 1;
            db::FbQuery &q = setzen(dm, z.id, z.werte);
            EXPECT_EQ(dm.DatensatzpruefungEditierbareGrids(), z.gueltig) << z.was;
            q.cancel();
        }
        // Two titles renamed alike in one dialog: the second is caught.
        seite(dm, uetKleinstammdaten, 13);
        // Row 1 is posted as "Ing." but not committed. Row 2 then gets "ing." and is refused, so
        // the comparison has to see the dialog's own posted work and ignore case.
        setzen(dm, 1, {{QStringLiteral("LABEL_L01"), QStringLiteral("Ing.")}});
        EXPECT_TRUE(dm.DatensatzpruefungEditierbareGrids());
        EXPECT_EQ(dm.pub_QuerriesSpeichern(false, false), 0);
        setzen(dm, 2, {{QStringLiteral("LABEL_L01"), QStringLiteral("ing.")}});
        EXPECT_FALSE(dm.DatensatzpruefungEditierbareGrids());
        dm.aktuelleQuery()->cancel();
        // A table without rows passes, and has no row to protect.
        seite(dm, uetKleinstammdaten, 55);
        // The update at the start of the test turned the IDs negative, and this page is expected
        // to list none of those rows. It ran before the dialog because the dialog reads from its
        // own snapshot.
        EXPECT_TRUE(dm.aktuelleQuery()->isEmpty());
        EXPECT_TRUE(dm.DatensatzpruefungEditierbareGrids());
        EXPECT_FALSE(dm.aktuelleQuery()->isEditing()) << "no row is made";
        EXPECT_FALSE(dm.zeileSchreibgeschuetzt(dm.aktuelleTabelle()));
        // A group without a table, and a table never opened, pass.
        dm.pub_UebersetzungsOptionen.ueoKleinstammdatenArt = 3;
        // Group 3 has no table to load, which gives -1; the check then has nothing to object to.
        EXPECT_EQ(dm.pub_HoleDatenFuerUebersetzungstyp(), -1);
        EXPECT_TRUE(dm.DatensatzpruefungEditierbareGrids());
        dm.pub_UebersetzungsOptionen.ueoKleinstammdatenArt = 40;
        // The group is set directly and not through seite, which would load the table. The check
        // must neither need the query nor create it.
        EXPECT_FALSE(dm.queryVorhanden(dm.aktuelleTabelle()));
        EXPECT_TRUE(dm.DatensatzpruefungEditierbareGrids());
        EXPECT_FALSE(dm.queryVorhanden(dm.aktuelleTabelle())) << "checking opens nothing";
        // Cancelled, so the titles posted above do not stay in the database.
        return int(QDialog::Rejected);
    });
}

// Being in edit state is not the same as being changed. Product 3 suits the test because it has no
// description: had it counted as changed, the check would report DESCRIPTION_L01.
TEST_F(UebersetzungTest, AVisitedRowIsNeitherCheckedNorStampedNorWritten)
{
    const QString editDatum = QStringLiteral("select EDITDATE from BAS_PRODUCTS where ID = 3");
    const QVariant vorher = gelesen(editDatum);
    TUebersetzungsOptionen o;
    o.ueoID_Produkt = 3;
    EXPECT_EQ(bearbeiten(
                  [&](DM &dm) {
                      EXPECT_TRUE(dm.aktuelleQuery()->isEditing()) << "the start record";
                      // Typing a text and taking it back leaves the row as it was.
                      setzen(dm, 3, {{QStringLiteral("BRIEF_DESCRIPTION_L01"), QStringLiteral("x")}});
                      // The original text is put back, so what counts is the difference from the
                      // stored values and not whether a field was ever set.
                      setzen(dm, 3, {{QStringLiteral("BRIEF_DESCRIPTION_L01"), QStringLiteral("Akkuschrauber 18 V")}});
                      QString meldung;
                      dm.DatensatzPruefung(meldung);
                      EXPECT_EQ(meldung, QString()) << "no description, but not changed";
                      EXPECT_EQ(dm.pub_QuerriesSpeichern(false, true), 0);
                      EXPECT_TRUE(dm.aktuelleQuery()->isEditing());
                      return int(QDialog::Accepted);
                  },
                  o),
              1);
    // An equal EDITDATE shows that neither the save in the step nor the accepting stamped the row.
    EXPECT_EQ(gelesen(editDatum), vorher);
}

// An OK must be all or nothing: one row that cannot be written also takes back the rows posted
// before it.
TEST_F(UebersetzungTest, ARowTheOtherConnectionHoldsPastTheRetriesFailsTheSaveAndOkCommitsNothing)
{
    db::FbTransaction fremd(&zweite());
    fremd.start();
    // The uncommitted update holds the row in the database itself. No lock row is entered for it,
    // so the dialog meets the conflict first when it posts.
    zweite().executeImmediate(QStringLiteral("update BAS_PRODUCTS set WEIGHT_NET = 1 where ID = 2"), &fremd);
    EXPECT_EQ(bearbeiten([&](DM &dm) {
                  setzen(dm, 1, {{QStringLiteral("BRIEF_DESCRIPTION_L02"), QStringLiteral("LED bulb")}});
                  EXPECT_EQ(dm.pub_QuerriesSpeichern(false, false), 0);
                  setzen(dm, 2, {{QStringLiteral("BRIEF_DESCRIPTION_L02"), QStringLiteral("Cable reel 25 m")}});
                  // Product 1 has been posted without trouble. Product 2 fails with -1 once the
                  // waiting time is over and keeps its edit, so the user's text is not lost.
                  EXPECT_EQ(dm.pub_QuerriesSpeichern(false, true), -1);
                  EXPECT_TRUE(meldungMit(firma.dialoge, QStringLiteral("Wartezeit beim Posten überschritten. (-4)")));
                  EXPECT_TRUE(dm.aktuelleQuery()->isEditing()) << "the edit is kept";
                  return int(QDialog::Accepted);
              }),
              -2);
    // Rolled back only after bearbeiten has returned, so the row stays held during the whole run.
    // Product 1 must then be empty again although its own post succeeded.
    fremd.rollback();
    EXPECT_TRUE(gelesen(QStringLiteral("select BRIEF_DESCRIPTION_L02 from BAS_PRODUCTS where ID = 1")).isNull());
    EXPECT_TRUE(gelesen(QStringLiteral("select BRIEF_DESCRIPTION_L02 from BAS_PRODUCTS where ID = 2")).isNull());
}

// Covers two things: when a group's rows are read again, and how posts mark the cached lists that
// are reloaded after the dialog.
TEST_F(UebersetzungTest, GroupsLoadTheirRowsOnceExceptTheContactCategoriesAndPostsMarkTheirCaches)
{
    TKleinstammdaten &k = *Global()->glKleinstammdaten;
    int titelGeladen = 0;
    // Stands in for the loader of the titles cache and counts its calls, which makes the moment of
    // the reload visible.
    k.CacheRegistrieren(TKleinstammdaten::ksdTitel, [&](db::FbTransaction *) -> std::uint8_t {
        ++titelGeladen;
        return 0;
    });
    bearbeiten([&](DM &dm) {
        auto typen = [](db::FbQuery &q) {
            QSet<int> t;
            for (q.first(); !q.eof(); q.next())
                t << q.field(QStringLiteral("CONTACTTYPE")).asInteger();
            return t;
        };
        // Groups 0 and 46 must each show their own CONTACTTYPE, 1 and 2, so their rows have to
        // change with the group instead of being kept.
        EXPECT_EQ(typen(seite(dm, uetKleinstammdaten, 0)), QSet<int>{1});
        EXPECT_EQ(typen(seite(dm, uetKleinstammdaten, 46)), QSet<int>{2});
        db::FbQuery &titel = seite(dm, uetKleinstammdaten, 13);
        EXPECT_TRUE(titel.locate(QStringLiteral("ID"), 2));
        seite(dm, uetKleinstammdaten, 2);
        // The same query object on the same row: coming back to a group must not load it afresh,
        // or the position on ID 2 would be lost.
        EXPECT_EQ(&seite(dm, uetKleinstammdaten, 13), &titel);
        EXPECT_EQ(titel.field(QStringLiteral("ID")).asInteger(), 2) << "the position is kept";

        // Cleared so that the marks checked below come from the posts that follow.
        k.AenderungsListeZuruecksetzen();
        setzen(dm, 2, {{QStringLiteral("LABEL_L03"), QStringLiteral("Professeur")}});
        EXPECT_EQ(dm.pub_QuerriesSpeichern(false, false), 0);
        EXPECT_TRUE(k.ksdAenderungsListe[ksdaTitelAktualisieren]);
        EXPECT_FALSE(k.ksdAenderungsListe[ksdaTextBausteineAktualisieren]);
        seite(dm, uetTextbausteine);
        setzen(dm, 9, {{QStringLiteral("LABEL_L03"), QStringLiteral("Lettre")}});
        EXPECT_EQ(dm.pub_QuerriesSpeichern(false, false), 0);
        EXPECT_TRUE(k.ksdAenderungsListe[ksdaTextBausteineAktualisieren]);
        // A post to the text blocks marks two lists, their own and the general texts, whereas the
        // title post left the text blocks unmarked.
        EXPECT_TRUE(k.ksdAenderungsListe[ksdaTexteAktualisieren]);
        // Posting merely sets the mark; the loader has to wait until the dialog has ended.
        EXPECT_EQ(titelGeladen, 0);
        return int(QDialog::Rejected);
    });
    // The reload also follows a cancel, happens once and clears the mark, while the posted
    // "Professeur" has been rolled back.
    EXPECT_EQ(titelGeladen, 1) << "reloaded after the cancel";
    EXPECT_FALSE(k.ksdAenderungsListe[ksdaTitelAktualisieren]);
    EXPECT_TRUE(gelesen(QStringLiteral("select LABEL_L03 from SUP_TITLES where ID = 2")).isNull());
}

// The ninth slot is filled beforehand. Saving another language of the same row must leave it
// alone.
TEST_F(UebersetzungTest, AStartRecordIsLockedAndEditedAndSlotsNineAndTenStay)
{
    sql(QStringLiteral("update SUP_PAYMENT_CONDITIONS set LABEL_L09 = 'neun' where ID = 1"));
    TUebersetzungsOptionen o;
    o.ueoUebersetzungsTyp = uetZahlungsbedingungen;
    o.ueoID_Zahlungsbedingung = 1;
    EXPECT_EQ(bearbeiten(
                  [&](DM &dm) {
                      EXPECT_TRUE(dm.aktuelleQuery()->isEditing()) << "the start record";
                      // The single lock belongs to the start record: it was taken on opening,
                      // before the step did anything.
                      EXPECT_EQ(dm.pub_ListeSperrVorgaenge.size(), 1);
                      setzen(dm, 1, {{QStringLiteral("LABEL_L02"), QStringLiteral("Net 30")}});
                      return int(QDialog::Accepted);
                  },
                  o),
              1);
    EXPECT_EQ(gelesen(QStringLiteral("select LABEL_L02 from SUP_PAYMENT_CONDITIONS where ID = 1")).toString(), QStringLiteral("Net 30"));
    EXPECT_EQ(gelesen(QStringLiteral("select LABEL_L09 from SUP_PAYMENT_CONDITIONS where ID = 1")).toString(), QStringLiteral("neun"));
    EXPECT_EQ(sperren(QStringLiteral("SUP_PAYMENT_CONDITIONS")), 0);
}

TEST_F(UebersetzungTest, WithoutTheRightsNothingOpensOrNoProductIsWritten)
{
    rechte.remove(QStringLiteral("xKleintammdaten_Bearbeiten"));
    // Emptied so that a request found afterwards must come from this run.
    firma.dialoge.clear();
    EXPECT_EQ(bearbeiten([](DM &) { return int(QDialog::Accepted); }), -1);
    EXPECT_FALSE(fensterGezeigt);
    EXPECT_FALSE(firma.dialoge.requests().isEmpty()) << "the missing-rights message";

    // With the small master data right alone the dialog opens, but its products cannot be edited.
    // Other tables do not depend on the product right.
    rechte = {QStringLiteral("xKleintammdaten_Bearbeiten")};
    // The maximum over all products, so a newer stamp on any of them would show up in the
    // comparison at the end.
    const QString editDatum = QStringLiteral("select max(EDITDATE) from BAS_PRODUCTS");
    const QVariant vorher = gelesen(editDatum);
    EXPECT_EQ(bearbeiten([&](DM &dm) {
                  db::FbQuery &q = *dm.aktuelleQuery();
                  EXPECT_TRUE(dm.zeileSchreibgeschuetzt(0));
                  EXPECT_THROW(q.edit(), db::DbError);
                  // Lookup rows stay editable.
                  seite(dm, uetKleinstammdaten, 13);
                  setzen(dm, 1, {{QStringLiteral("LABEL_L03"), QStringLiteral("Docteur")}});
                  return int(QDialog::Accepted);
              }),
              1);
    EXPECT_EQ(gelesen(editDatum), vorher);
    EXPECT_EQ(gelesen(QStringLiteral("select LABEL_L03 from SUP_TITLES where ID = 1")).toString(), QStringLiteral("Docteur"));
}

// Starts on a record while the remaining rows have not been read, and runs through three endings:
// own transaction accepted, caller's transaction cancelled, caller's transaction accepted.
TEST_F(UebersetzungTest, AStartProductWithTheOtherRowsUnreadIsSavedOrUndoneAsEver)
{
    // The last product: it is read first, every other one stays unread.
    const int letztes = gelesen(QStringLiteral("select max(ID) from BAS_PRODUCTS")).toInt();
    const QString lesen = QStringLiteral("select BRIEF_DESCRIPTION_L02 from BAS_PRODUCTS where ID = %1").arg(letztes);
    TUebersetzungsOptionen o;
    o.ueoUebersetzungsTyp = uetProdukte;
    o.ueoID_Produkt = letztes;
    auto englisch = [&](const QString &text, int ergebnis, db::FbTransaction *t) {
        return bearbeiten(
            [&](DM &dm) {
                EXPECT_TRUE(dm.aktuelleQuery()->isEditing()) << "the start record";
                EXPECT_EQ(dm.aktuelleQuery()->field(QStringLiteral("ID")).asInteger(), letztes);
                // The product with the highest ID stands at record 0, so it was fetched ahead of
                // the others and not found by reading up to it.
                EXPECT_EQ(dm.aktuelleQuery()->recNo(), 0);
                setzen(dm, letztes, {{QStringLiteral("BRIEF_DESCRIPTION_L02"), text}});
                return ergebnis;
            },
            o, t);
    };
    EXPECT_EQ(englisch(QStringLiteral("Own"), QDialog::Accepted, nullptr), 1);
    EXPECT_EQ(gelesen(lesen).toString(), QStringLiteral("Own"));

    db::FbTransaction aufrufer(&firma.dm->IB_ConnectionMain);
    aufrufer.start();
    EXPECT_EQ(englisch(QStringLiteral("Undone"), QDialog::Rejected, &aufrufer), -2);
    // "Own" was committed by the first run, so it is the text that undoing "Undone" has to bring
    // back.
    EXPECT_EQ(gelesenIn(&aufrufer, lesen).toString(), QStringLiteral("Own"));
    EXPECT_EQ(englisch(QStringLiteral("Caller's"), QDialog::Accepted, &aufrufer), 1);
    EXPECT_EQ(gelesen(lesen).toString(), QStringLiteral("Own")) << "the caller commits, not the dialog";
    aufrufer.commit();
    EXPECT_EQ(gelesen(lesen).toString(), QStringLiteral("Caller's"));
    EXPECT_EQ(sperren(kProdukte), 0);
}
