// The editing modules of invoices and delivery notes on the demo company: new documents with
// their defaults, number, lock, first position and history; stored ones with their state, the
// paid amount and the delivery address; the lock question; discarding; the number warning.
#include "RechnungsFixture.h"

#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrameDM.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "documents/model/DocumentKindTraits.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/DataSet.h"
#include "NumberRules.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"

#include <QTextDocument>

using namespace ferolt::processing;
using ferolt::documents::TVorgangsStatus;

namespace {

// Checks the foreign keys by name and then two of them by their effect: a product in use cannot be
// deleted, while deleting a delivery note takes its positions along.
TEST_F(RechnungsTest, TheSchemaTiesPositionsToHeadsAndProducts)
{
    for (const char *fk : {"FK_MOV_DELIVER_POS_DELIVERYID", "FK_MOV_INVOICES_POS_INVOICEID", "FK_MOV_DELIVER_POS_PRODUCTID",
                           "FK_MOV_INVOICES_POS_PRODUCTID"})
        EXPECT_TRUE(ConstraintVorhanden(QLatin1String(fk))) << fk;
    // Read before the delete, since the number can no longer be looked up once the head is gone.
    const int ls = lieferscheinID(QStringLiteral("LS-20002"));
    // Tried while the positions are still complete, because the next delete removes some of them.
    EXPECT_ANY_THROW(sql(QStringLiteral("delete from BAS_PRODUCTS where ID = 2")));
    sql(QStringLiteral("delete from MOV_DELIVERIES where ID = %1").arg(ls));
    EXPECT_EQ(anzahl(QStringLiteral("MOV_DELIVERIES_POSITIONS"), QStringLiteral("DELIVERYID = %1").arg(ls)), 0);
}

TEST_F(RechnungsTest, ANewInvoiceHasItsDefaultsNumberLockFirstPositionAndHistory)
{
    // The first round creates the invoice as from the mask, the second as from the list. The first
    // module is destroyed without being discarded, so its number stays taken: RE-40008 is followed
    // by RE-40009.
    for (bool ausMaske : {true, false}) {
        SCOPED_TRACE(ausMaske);
        eintraege.clear();
        Rechnung m;
        ASSERT_EQ(m.Neu(neu(ausMaske)), 0);
        db::DataSet &k = *m.KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("INVOICENO")).asString(), ausMaske ? QStringLiteral("RE-40008") : QStringLiteral("RE-40009"));
        EXPECT_EQ(m.ReferenzNummer(), k.field(QStringLiteral("INVOICENO")).asString());
        for (const auto &[feld, erwartet] : std::initializer_list<std::pair<const char *, int>>{
                 {"INVOICE_STATE", 0}, {"IGNORE_INVOICE_LIMIT", 0}, {"INVOICE_CATEGORY", 1}, {"PAYMENT_STATE", 10},
                 {"DUNNING_INACTIVE", 0}, {"CANCELLED", 0}, {"PAYMENT_CONDITIONID", 1}, {"PAYDAYS", 30}, {"TRADE_DISCOUNT_DAYS", 14}})
        {
            // The null check stands apart from the value: four of the nine expected values are 0,
            // and a column left unset must not pass for a default.
            EXPECT_FALSE(k.field(QLatin1String(feld)).isNull()) << feld;
            EXPECT_EQ(k.field(QLatin1String(feld)).asInteger(), erwartet) << feld;
        }
        EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).asDouble(), 2.0);
        EXPECT_EQ(k.field(QStringLiteral("DELIVERY_DATE")).asDateTime().date(), QDate::currentDate());
        // A lock is found by table name and record ID together, and creating the invoice has to
        // leave exactly one.
        EXPECT_EQ(anzahl(QStringLiteral("SYS_USER_LOCKINGS"),
                         QStringLiteral("TABLENAME = 'MOV_INVOICES' and RECORDID = %1").arg(m.DatensatzID)), 1);
        db::DataSet &p = *m.PositionsDaten();
        EXPECT_EQ(p.recordCount(), 1);
        EXPECT_DOUBLE_EQ(p.field(QStringLiteral("AMOUNT")).asDouble(), 1.0);
        EXPECT_EQ(p.field(QStringLiteral("POSNO")).asString(), QStringLiteral("1"));
        EXPECT_EQ(p.field(QStringLiteral("CANCELLED")).asInteger(), 0);
        // The first argument selects the document kind: 3 goes with invoices in these tests and 2
        // with delivery notes. The entry type tells where the invoice was created from.
        EXPECT_EQ(historie(3, m.DatensatzID), QList<int>{ausMaske ? etvhNeuerstellungMaske : etvhNeuerstellungListe});
    }
}

// The counterpart to the invoice test: a delivery note starts in state 1 instead of 0, and
// creating it writes no history entry.
TEST_F(RechnungsTest, ANewDeliveryNoteHasItsStateCategoryAndNoHistory)
{
    Lieferschein m;
    ASSERT_EQ(m.Neu(neu(true)), 0);
    db::DataSet &k = *m.KopfDaten();
    EXPECT_EQ(k.field(QStringLiteral("DELIVERYNO")).asString(), QStringLiteral("LS-20003"));
    EXPECT_EQ(k.field(QStringLiteral("DELIVERY_STATE")).asInteger(), 1); // "In Vorbereitung"
    EXPECT_EQ(k.field(QStringLiteral("DELIVERY_CATEGORY")).asInteger(), 1);
    EXPECT_EQ(k.field(QStringLiteral("ALWAYS_VALID")).asInteger(), 0);
    EXPECT_EQ(m.PositionsDaten()->recordCount(), 1);
    EXPECT_TRUE(eintraege.isEmpty());
}

// The inserts fill RE-40008, the next number due, up to RE-40112. That is 105 numbers, stored
// under the IDs 140008 to 140112.
TEST_F(RechnungsTest, ARangeWithoutAFreeNumberStoresNothing)
{
    // Every number the bounded retry could try is taken by a stored invoice.
    for (int n = 40008; n <= 40112; ++n)
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, CANCELLED, DUNNING_INACTIVE) values (%1, 'RE-%2', 0, 0)")
                .arg(100000 + n)
                .arg(n));
    // Counted after the inserts, so a difference later on can come only from a head that the
    // failed creation left behind.
    const int vorher = anzahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("1 = 1"));
    Rechnung m;
    EXPECT_EQ(m.Neu(neu()), -1);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("1 = 1")), vorher);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Fehler beim Speichern der Rechnungsdaten aufgetreten.")));
    EXPECT_TRUE(eintraege.isEmpty());
}

// One stored document with the state expected after opening it, and whether opening adds a
// position line.
struct OeffnenFall
{
    const char *nummer;
    bool lieferschein;
    TVorgangsStatus status;
    // True where an empty line for the next position is appended on opening. In the table this
    // goes with vsNormal; the cancelled, credited and locked invoices show just their stored
    // positions.
    bool leereZeile;
};

TEST_F(RechnungsTest, StoredDocumentsOpenInTheStateTheirFlagsGive)
{
    // A fixture invoice of which a credit note was made.
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, PAYMENT_CONDITIONID, CANCELLED, LOCKED, "
                       "DUNNING_INACTIVE) values (900, 'RE-T900', current_timestamp, 2, 'Weber', 1, 0, 0, 0)"));
    // "update or insert" with "matching" works whether or not a row for instance 900 exists
    // already. CANCELLED and LOCKED are both 0 on this invoice, so the credited state has to come
    // from this row.
    sql(QStringLiteral("update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID, PROCESS_STATE_CREDITS) values (900, 2) "
                       "matching (INSTANCE_ID)"));
    const OeffnenFall faelle[] = {
        {"RE-40005", false, ferolt::documents::vsStorniert, false},
        {"RE-T900", false, ferolt::documents::vsGutgeschrieben, false},
        {"RE-40004", false, ferolt::documents::vsGesperrt, false},
        {"RE-40002", false, ferolt::documents::vsGutgeschrieben, false}, // output, and credited by GU-70001
        {"LS-20001", true, ferolt::documents::vsNormal, true},
    };
    for (const OeffnenFall &f : faelle) {
        SCOPED_TRACE(f.nummer);
        // Held through the common base, so that invoices and delivery notes run through the same
        // checks.
        std::unique_ptr<PositionDocumentModule> m;
        int id;
        if (f.lieferschein) {
            m = std::make_unique<Lieferschein>();
            id = lieferscheinID(QLatin1String(f.nummer));
        } else {
            m = std::make_unique<Rechnung>();
            id = rechnungsID(QLatin1String(f.nummer));
        }
        // Counted before opening, so the line that opening may add is not part of it: n stored
        // positions have to become n + 1 for LS-20001 and stay n for the invoices.
        const int gespeichert = anzahl(f.lieferschein ? QStringLiteral("MOV_DELIVERIES_POSITIONS") : QStringLiteral("MOV_INVOICES_POSITIONS"),
                                       (f.lieferschein ? QStringLiteral("DELIVERYID = %1") : QStringLiteral("INVOICEID = %1")).arg(id));
        ASSERT_EQ(m->Bearbeiten(bearbeiten(id)), 0);
        EXPECT_EQ(m->VorgangsStatus, f.status);
        EXPECT_EQ(m->PositionsDaten()->recordCount(), gespeichert + (f.leereZeile ? 1 : 0));
        if (!f.lieferschein)
            EXPECT_EQ(historie(3, id), QList<int>{etvhBearbeitung});
    }
    // Opening a delivery note writes no history, in contrast to the invoices checked in the loop.
    EXPECT_TRUE(historie(2, lieferscheinID(QStringLiteral("LS-20001"))).isEmpty());
}

TEST_F(RechnungsTest, AnOpenedInvoiceReadsWhatWasPaidAndItsDeliveryAddress)
{
    Rechnung m;
    ASSERT_EQ(m.Bearbeiten(bearbeiten(rechnungsID(QStringLiteral("RE-40003")))), 0);
    // The down payment of 200.00 and 50.00 of the customer's credit offset against it.
    EXPECT_DOUBLE_EQ(m.BereitsGezahlterRechnungsBetrag.Eigenwaehrung, 250.00);
    EXPECT_EQ(m.pub_LieferAnschriftID, 2);
    // Opened from a conversion or as a copy it writes no opening entry.
    for (auto kennung : {&BearbeitenOptionen::WurdeUmgewandelt, &BearbeitenOptionen::WurdeKopiert}) {
        eintraege.clear();
        Rechnung k;
        BearbeitenOptionen o = bearbeiten(rechnungsID(QStringLiteral("RE-40002")));
        // The member pointer sets one of the two flags on fresh options per round, so each flag
        // has to suppress the entry by itself.
        o.*kennung = true;
        ASSERT_EQ(k.Bearbeiten(o), 0);
        EXPECT_TRUE(eintraege.isEmpty());
    }
}

TEST_F(RechnungsTest, AnInvoiceHeldElsewhereIsNotOpenedUnlessAskedReadOnly)
{
    const int id = rechnungsID(QStringLiteral("RE-40002"));
    // Puts another holder's lock on the invoice before the first attempt; it stays in place
    // through the cases.
    sperrenAnderswo(QStringLiteral("MOV_INVOICES"), id);
    // One answer to the lock question, or one stored choice that replaces it, with the result of
    // the opening: -2 when it is refused, 0 when it succeeds.
    struct Fall
    {
        const char *name;
        // -1 means that no choice is stored, so the question has to be asked.
        int gespeichert;   // the stored choice
        int antwort;       // the question's answer (no question with a stored choice)
        std::int8_t ergebnis;
    };
    // 100 opens read-only and 101 declines; closing the question counts as declining. In the
    // "stored 101" case the answer 0 is a filler, since no dialog appears.
    const Fall faelle[] = {{"Nicht öffnen", -1, 101, -2},
                           {"question closed", -1, ferolt::ui::ButtonCancel, -2},
                           {"stored 101", 101, 0, -2},
                           {"read-only", -1, 100, 0}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        dialoge->clear();
        eintraege.clear();
        // An answer is queued only where a question is expected, so none is left over for a later
        // round.
        if (f.gespeichert == -1)
            dialoge->queue(f.antwort);
        // A fresh copy per round, because the module gets its address and could write to it, while
        // the table is const.
        int auswahl = f.gespeichert;
        Rechnung m;
        EXPECT_EQ(m.Bearbeiten(bearbeiten(id, &auswahl)), f.ergebnis);
        // Without a lock row of its own, a read-only opening writes its entry by itself.
        EXPECT_EQ(historie(3, id), f.ergebnis == 0 ? QList<int>{etvhBearbeitung} : QList<int>{});
        EXPECT_EQ(dialoge->requests().size(), f.gespeichert == -1 ? 1 : 0);
        // The one row is the lock held elsewhere: neither a refused nor a read-only opening may
        // add its own or remove the other.
        EXPECT_EQ(anzahl(QStringLiteral("SYS_USER_LOCKINGS"),
                         QStringLiteral("TABLENAME = 'MOV_INVOICES' and RECORDID = %1").arg(id)), 1);
        // A refused opening has no document state to check.
        if (f.ergebnis == 0)
            EXPECT_EQ(m.VorgangsStatus, ferolt::documents::vsSchreibgeschuetzt);
    }
}

// Discards in three situations: a new invoice in the transaction handed over by the options, a new
// one in the module's own transaction, and stored documents that were changed after opening.
TEST_F(RechnungsTest, DiscardingUndoesTheEditsAndWritesTheCancelEntry)
{
    {
        Rechnung m;
        ASSERT_EQ(m.Neu(neu()), 0);
        // Kept in a variable, so the later checks do not depend on what the module holds after
        // discarding.
        const int id = m.DatensatzID;
        EXPECT_EQ(m.Abbrechen(true), 0);
        EXPECT_EQ(anzahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("ID = %1").arg(id)), 0);
        EXPECT_EQ(anzahl(QStringLiteral("MOV_INVOICES_POSITIONS"), QStringLiteral("INVOICEID = %1").arg(id)), 0);
        EXPECT_EQ(historie(3, id), (QList<int>{etvhNeuerstellungListe, etvhAbbruch}));
    }
    {
        // In its own transaction the invoice goes with the rollback, and the entry is still written.
        Rechnung m;
        ferolt::processing::NeuOptionen o = neu();
        o.Transaktion = nullptr;
        ASSERT_EQ(m.Neu(o), 0);
        const int id = m.DatensatzID;
        EXPECT_EQ(m.Abbrechen(true), 0);
        EXPECT_EQ(anzahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("ID = %1").arg(id)), 0);
        EXPECT_EQ(historie(3, id), (QList<int>{etvhNeuerstellungListe, etvhAbbruch}));
    }
    // A delivery note's edited amount comes back; a locked invoice is not written back.
    struct Fall
    {
        bool lieferschein;
        const char *nummer;
        double erwartet;
    };
    // 2.0 is the amount LS-20002 has before the edit, so discarding must restore it. RE-40004 is
    // locked, so the 99 written past the editor has to stay.
    for (const Fall &f : {Fall{true, "LS-20002", 2.0}, Fall{false, "RE-40004", 99.0}}) {
        SCOPED_TRACE(f.nummer);
        std::unique_ptr<PositionDocumentModule> m;
        const int id = f.lieferschein ? lieferscheinID(QLatin1String(f.nummer)) : rechnungsID(QLatin1String(f.nummer));
        if (f.lieferschein)
            m = std::make_unique<Lieferschein>();
        else
            m = std::make_unique<Rechnung>();
        ASSERT_EQ(m->Bearbeiten(bearbeiten(id)), 0);
        const QString tabelle = f.lieferschein ? QStringLiteral("MOV_DELIVERIES_POSITIONS") : QStringLiteral("MOV_INVOICES_POSITIONS");
        const QString spalte = f.lieferschein ? QStringLiteral("DELIVERYID") : QStringLiteral("INVOICEID");
        // The edit as it reaches the database (a locked invoice is changed behind the editor).
        sql(QStringLiteral("update %1 set AMOUNT = 99 where %2 = %3").arg(tabelle, spalte).arg(id));
        // A row still being typed into is given up, not stored.
        if (f.lieferschein) {
            // Leaves a row open with 55 entered but not posted. Afterwards the amount must be
            // neither 55 nor 99 but 2, and the data set must no longer be in edit mode.
            m->PositionsDaten()->edit();
            m->PositionsDaten()->field(QStringLiteral("AMOUNT")).setDouble(55);
        }
        EXPECT_EQ(m->Abbrechen(true), 0);
        EXPECT_FALSE(m->PositionsDaten()->isEditing());
        // The maximum covers all positions of the document, so a single row left at 99 would show
        // for the delivery note.
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select max(AMOUNT) from %1 where %2 = %3").arg(tabelle, spalte).arg(id)).toDouble(),
                         f.erwartet);
    }
    // Although no position is written back, opening and discarding the locked invoice are both
    // recorded.
    EXPECT_EQ(historie(3, rechnungsID(QStringLiteral("RE-40004"))), (QList<int>{etvhBearbeitung, etvhAbbruch}));
}

TEST_F(RechnungsTest, RenumberingAnOlderInvoiceWarnsOfGaps)
{
    // The invoice date is the current time, so it is not the date that makes this invoice the
    // older one.
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, PAYMENT_CONDITIONID, CANCELLED, LOCKED, "
                       "DUNNING_INACTIVE) values (-5, 'RE-T5', current_timestamp, 2, 'Weber', 1, 0, 0, 0)"));
    // The position repeats the invoice number of its head. Renumbering has to change this copy
    // too, which the test reads back at the end of the first half.
    sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INVOICENO, POSID, POSNO, POSTYPE, AMOUNT, CANCELLED) values "
                       "(-5, -5, 'RE-T5', 1, '1', 0, 1, 0)"));
    Rechnung alt;
    ASSERT_EQ(alt.Bearbeiten(bearbeiten(-5)), 0);
    // Opening has written its own entry; without this the count of one below would not isolate the
    // warning.
    eintraege.clear();
    dialoge->clear();
    db::DataSet &k = *alt.KopfDaten();
    // The head may already be in edit mode after opening, so edit() is called only if it is not.
    if (!k.isEditing())
        k.edit();
    // The assignment alone triggers the dialog, the history entry and the change in the positions
    // table; the test neither posts nor saves in between.
    k.field(QStringLiteral("INVOICENO")).setString(QStringLiteral("RE-49999"));
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Rechnung")));
    EXPECT_TRUE(dialoge->last().text.endsWith(QStringLiteral("Nummer geändert von \"RE-T5\" zu \"RE-49999\"")));
    ASSERT_EQ(eintraege.size(), 1);
    EXPECT_EQ(eintraege[0].EintragsTyp, etvhWarnungNummernkreisLuecken);
    EXPECT_TRUE(eintraege[0].EintragsGrund.startsWith(QStringLiteral("Mögliche Lücken im Nummernkreis; ")));
    EXPECT_EQ(wert(QStringLiteral("select INVOICENO from MOV_INVOICES_POSITIONS where ID = -5")).toString(), QStringLiteral("RE-49999"));

    // The newest invoice warns nothing.
    Rechnung neueste;
    ASSERT_EQ(neueste.Neu(neu()), 0);
    eintraege.clear();
    dialoge->clear();
    // RE-48888 is lower than the RE-49999 given to the other invoice just before. A lower number
    // alone therefore does not warn; what counts is whether later invoices exist.
    neueste.KopfDaten()->field(QStringLiteral("INVOICENO")).setString(QStringLiteral("RE-48888"));
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_TRUE(eintraege.isEmpty());
}

// Condition 50 differs from the defaults of a new invoice in its state and payment days, so values
// that were not copied would be noticed: state 30 instead of 10, and 0 days instead of 30.
TEST_F(RechnungsTest, TakingOverAConditionCopiesItsDaysAndState)
{
    Rechnung m;
    ASSERT_EQ(m.Neu(neu()), 0);
    db::DataSet &k = *m.KopfDaten();
    k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(50);
    m.pub_EinstellungDerZahlungsArtUebernehmen(50);
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_STATE")).asInteger(), 30);
    for (const auto &[feld, erwartet] : std::initializer_list<std::pair<const char *, int>>{
             {"PAYDAYS", 0}, {"DAYS_DUNNING1", 5}, {"DAYS_DUNNING2", 10}, {"DAYS_DUNNING3", 15}, {"DAYS_DUNNING4", 20}})
        EXPECT_EQ(k.field(QLatin1String(feld)).asInteger(), erwartet) << feld;
    // The head field still holds 50 here, so the argument decides which condition is copied, and
    // the state goes back to 10.
    m.pub_EinstellungDerZahlungsArtUebernehmen(1);
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_STATE")).asInteger(), 10);
}

// A new invoice takes over the invoices' text of its delivery terms per language, in the stored
// rich-text form the terms dialog writes.
TEST_F(RechnungsTest, ANewInvoiceTakesTheInvoiceTextsOfItsDeliveryTerms)
{
    // Builds the stored rich-text form from plain text, so the inserted row holds the same kind of
    // bytes as the code under test reads.
    const auto bytes = [](const char *text) {
        QTextDocument d;
        d.setPlainText(QString::fromUtf8(text));
        return ferolt::richtext::toBytes(d);
    };
    // Runs in the test's transaction, so the new terms need no commit before the module reads
    // them.
    db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
    // L01 gets an invoice text and an offer text, L07 an invoice text only. The offer text is
    // there to be ignored: if the wrong column were copied, "(Angebot)" would appear in the
    // invoice.
    q.sql() << QStringLiteral("insert into SUP_DELIVERY_CONDITIONS (ID, LABEL_L01, TEXT_INVOICES_L01, TEXT_INVOICES_L07, TEXT_OFFERS_L01) "
                              "values (7, 'Abholung', :D, :E, :A)");
    q.param(QStringLiteral("D")).setBytes(bytes("Abholung durch den Kunden."));
    q.param(QStringLiteral("E")).setBytes(bytes("Recogida por el cliente."));
    q.param(QStringLiteral("A")).setBytes(bytes("Abholung (Angebot)."));
    q.execute();
    Rechnung m;
    ASSERT_EQ(m.Neu(neu()), 0);
    db::DataSet &k = *m.KopfDaten();
    k.field(QStringLiteral("DELIVERY_CONDITIONID")).setInteger(7);
    m.pub_EinstellungDerLieferkonditionUebernehmen(7);
    // Compared as plain text, so differences in the formatting markup do not matter.
    EXPECT_EQ(ferolt::richtext::toPlainText(k.field(QStringLiteral("DELIVERY_CONDITION_TEXT_L01")).asBytes()),
              QStringLiteral("Abholung durch den Kunden."));
    EXPECT_EQ(ferolt::richtext::toPlainText(k.field(QStringLiteral("DELIVERY_CONDITION_TEXT_L07")).asBytes()),
              QStringLiteral("Recogida por el cliente."));
    // The terms have no invoice text for L02, and the invoice field has to stay null instead of
    // receiving an empty document.
    EXPECT_TRUE(k.field(QStringLiteral("DELIVERY_CONDITION_TEXT_L02")).isNull());
}

} // namespace

// The demo's credit notes end with GU-70001: a new one gets GU-70002 (and not "1"), a second one
// made while the first is open the number after that.
TEST_F(RechnungsTest, ANewCreditNoteOnTheDemoGetsTheNumberAfterTheLastOne)
{
    // The expected numbers follow from this one. If the demo data changes, the test stops here
    // instead of failing on the numbers below.
    ASSERT_EQ(wert(QStringLiteral("select max(CREDITNO) from MOV_CREDITS")).toString(), QStringLiteral("GU-70001"));
    Modul<TFR_GutschriftNeuBearbeitenFrameDM> erste, zweite;
    ASSERT_EQ(erste.Neu(neu(true)), 0);
    EXPECT_EQ(erste.KopfDaten()->field(QStringLiteral("CREDITNO")).asString(), QStringLiteral("GU-70002"));
    ASSERT_EQ(zweite.Neu(neu(true)), 0);
    EXPECT_EQ(zweite.KopfDaten()->field(QStringLiteral("CREDITNO")).asString(), QStringLiteral("GU-70003"));
}

// The number a new credit note drew is recorded by another workstation before the save: the
// number range says so and the credit note is stored under the next one.
TEST_F(RechnungsTest, ACreditNoteNumberTakenMeanwhileIsDrawnAgainAtTheSave)
{
    Modul<TFR_GutschriftNeuBearbeitenFrameDM> m;
    ASSERT_EQ(m.Neu(neu(true)), 0);
    ASSERT_EQ(m.KopfDaten()->field(QStringLiteral("CREDITNO")).asString(), QStringLiteral("GU-70002"));
    // Acts as the other workstation: a second connection with the same parameters and a
    // transaction of its own. The commit is what makes the row visible to others. The transaction
    // is declared after the connection and so is destroyed before it.
    const auto anderswo = [this](const QString &statement) {
        auto zweite = std::make_unique<db::FbConnection>();
        zweite->attach(firma->dm->IB_ConnectionMain.params());
        db::FbTransaction t(zweite.get());
        t.start();
        zweite->executeImmediate(statement, &t);
        t.commit();
    };
    // PART1_VALUE 70002 is the numeric part of GU-70002, recorded for credit note 1 under the
    // credit note rule. The number the open module holds is thereby taken.
    anderswo(QStringLiteral("insert into MOV_CREDITS_NUMERATIONS (ID, USED_AT, CREDITID, NUMERATION_RULEID, PART1_VALUE) "
                            "select gen_id(MOV_CREDITS_NUM_PRIMARYKEY, 1), current_timestamp, 1, ID, 70002 from SUP_NUMERATION_RULES "
                            "where RULE_LABEL = 'Gutschriftsnummern'"));
    // The first position gets a product and an amount, and the head below a customer, so that the
    // save runs with a filled-in document.
    db::DataSet &p = *m.PositionsDaten();
    p.first();
    p.edit();
    p.field(QStringLiteral("PRODUCTID")).setInteger(1);
    p.field(QStringLiteral("AMOUNT")).setDouble(1);
    p.post();
    db::DataSet &k = *m.KopfDaten();
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("CONTACTID")).setInteger(1);
    k.field(QStringLiteral("NAME1")).setString(QStringLiteral("Müller Haustechnik GmbH"));
    dialoge->clear();
    // The result is only kept here and checked after the cleanup. The row from the other
    // connection is committed, so no rollback of the test's transaction removes it, and a failing
    // ASSERT before the delete would leave it in the database.
    const std::int8_t r = m.Speichern(false);
    anderswo(QStringLiteral("delete from MOV_CREDITS_NUMERATIONS where CREDITID = 1 and PART1_VALUE = 70002"));
    EXPECT_EQ(r, 0);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Doppelte Nummer"));
    // Read from the database instead of the module, so it shows the number the credit note was
    // really stored under.
    EXPECT_EQ(wert(QStringLiteral("select CREDITNO from MOV_CREDITS where ID = %1").arg(m.DatensatzID)).toString(), QStringLiteral("GU-70003"));
}

// "Abbrechen" of the invoice window discards its new invoices; when a later invoice exists that
// is not discarded with them, the gap warning comes once and each such invoice gets history 24.
TEST_F(RechnungsTest, CancellingNewInvoicesWarnsOfGapsOnlyWhenALaterInvoiceStays)
{
    // Other dialogs may appear as well, so the requests are compared with the full text and only
    // exact matches are counted.
    const QString warnung = QStringLiteral("Achtung: dadurch, dass nach den ausgewählten Rechnungen weitere Rechnungen erstellt wurden, "
                                           "kann es durch diese Aktion zu Lücken in den Rechnungsnummern kommen.");
    struct Fall
    {
        const char *name;
        bool spaetereDanach; // another invoice made after the window's new one, outside the window
        bool zweiteImFenster; // a second new invoice in the window: discarded with the first, no gap
        bool bearbeiten;      // the window holds a stored invoice instead of a new one
        // In the table this equals spaetereDanach: a second invoice in the window makes no
        // difference, because it is discarded together with the first.
        bool gewarnt;
    };
    const Fall faelle[] = {
        {"a later invoice stays", true, false, false, true},
        {"nothing after it", false, false, false, false},
        {"the later one goes with it", false, true, false, false},
        {"an invoice opened for editing leaves no gap", false, false, true, false},
        {"two new ones before a later invoice: one warning, an entry each", true, true, false, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        eintraege.clear();
        dialoge->clear();
        TVorgangsVerarbeitung fenster(3);
        // The edited invoice is RE-40002, and the demo holds later ones such as RE-40003. No
        // warning may come all the same, because a stored invoice stays when its window is
        // cancelled.
        const int index = f.bearbeiten ? fenster.editDocument(trans.get(), rechnungsID(QStringLiteral("RE-40002")), nullptr, 1, false, false)
                                       : fenster.newDocument(trans.get(), {}, nullptr, true, ferolt::documents::wbvgKeineAngabe);
        ASSERT_GE(index, 0);
        // The IDs are taken while the window still holds its documents, since the checks after
        // cancelAll need them.
        const int id = fenster.documentIdAt(index);
        int zweite = 0;
        if (f.zweiteImFenster) {
            const int i = fenster.newDocument(trans.get(), {}, nullptr, true, ferolt::documents::wbvgKeineAngabe);
            ASSERT_GE(i, 0);
            zweite = fenster.documentIdAt(i);
        }
        // This invoice belongs to no window, so cancelAll leaves it alone. It is created after the
        // window's invoices, which makes it the later one.
        Rechnung andere;
        if (f.spaetereDanach)
            ASSERT_EQ(andere.Neu(neu(true)), 0);
        fenster.cancelAll(false);
        int hinweise = 0;
        for (const auto &r : dialoge->requests())
            hinweise += r.text == warnung ? 1 : 0;
        // In the last case two invoices are discarded but just one dialog is allowed, while the
        // history entry is required for both IDs.
        EXPECT_EQ(hinweise, f.gewarnt ? 1 : 0);
        EXPECT_EQ(historie(3, id).contains(etvhWarnungNummernkreisLuecken), f.gewarnt);
        if (zweite > 0)
            EXPECT_EQ(historie(3, zweite).contains(etvhWarnungNummernkreisLuecken), f.gewarnt);
        if (!f.bearbeiten)
            EXPECT_EQ(anzahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("ID = %1").arg(id)), 0) << "the new invoice is gone";
        fenster.AlleDatenModuleFreigeben();
        // The later invoice has to go before the next round. Otherwise "nothing after it" would
        // find an invoice after its own and warn.
        if (f.spaetereDanach)
            andere.Abbrechen(false);
    }
}

// An invoice range that has given out its highest value opens no new invoice: it says so, and no
// head stands under a number counted round past it (the numbers row then failed the save).
TEST_F(RechnungsTest, ARangeAtItsHighestValueOpensNoInvoiceAndSaysWhy)
{
    const int regel = 881;
    // Takes the default mark from the existing invoice ranges, so that they do not compete with
    // the range created next.
    sql(QStringLiteral("update SUP_NUMERATION_RULES set DEFAULT_RULE = 0 where ASSIGNED_TO = %1").arg(int(nkaRechnungen)));
    // The helper returns several statements, which are run in the order given.
    for (const QString &s : testsupport::NummernRegelAnlegen({regel, int(nkaRechnungen), QStringLiteral("Jahr"), QStringLiteral("<JAHR>"), 0, 0, true}))
        sql(s);
    // The year's invoices stand one below the highest value.
    sql(QStringLiteral("insert into MOV_INVOICES_NUMERATIONS (ID, LOCATION, USED_AT, INVOICEID, NUMERATION_RULEID, PART1_VALUE) "
                       "values (gen_id(MOV_INVOICES_NUM_PRIMARYKEY, 1), 1, current_date, %1, %2, 9223372036854775805)")
            .arg(rechnungsID(QStringLiteral("RE-40004")))
            .arg(regel));
    const QString jahr = QString::number(QDate::currentDate().year());
    Rechnung letzte;
    ASSERT_EQ(letzte.Neu(neu()), 0);
    // The stored value ends in 805, so this invoice gets 806. One more would be
    // 9223372036854775807, the largest signed 64-bit number, and the range already refuses to give
    // that out.
    EXPECT_EQ(letzte.ZuVerwendendeNummer(), jahr + QStringLiteral("-9223372036854775806"));
    // Counted after the last valid invoice was created, so its head is included and the refused
    // one must not change the count.
    const int vorher = anzahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("1 = 1"));
    dialoge->clear();
    Rechnung keine;
    EXPECT_EQ(keine.Neu(neu()), -1);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("1 = 1")), vorher);
    // A counter running past the 64-bit limit would turn negative, and its minus sign would follow
    // the hyphen after the year: "2024--9223372036854775808", for example. No head may carry such
    // a number.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICENO starting with '%1--'").arg(jahr)), 0);
    // Exactly one message: the exhausted range is reported without a second, general save error.
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Der Nummernkreis \"Jahr\" hat keine freie Nummer mehr. Bitte legen Sie einen neuen "
                                                   "Nummernkreis an und verwenden Sie diesen."));
}
