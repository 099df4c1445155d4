// The credit-note editing module on a real company database: a new credit note, the save checks
// and codes, the payment step, history entries, locks and the schema's cascades.
#include "GutschriftsFixture.h"
#include "ModalSteps.h"

#include "documents/model/uUN_VorgangsTypen.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"

namespace {

// Tests build their rows with the fixture's SQL helpers, open the credit note through a registry,
// change the head or position data in memory and call Speichern. What the save did is then read
// back from the tables, so a return code is checked together with the stored row, the payment
// lines and the history. Rows have to exist before a module opens them, and answers to dialogs
// have to be queued before the call that asks. The cascade test works with SQL alone, without a
// module. The helper here turns a stored rich text into plain text for comparison.
QString klartext(const QVariant &v)
{
    QString t;
    ferolt::richtext::readPlainText(v.toByteArray(), t);
    return t;
}

} // namespace

// Nothing is saved in this test: the values come from the open head data, and the lock and the
// history entry must already exist when newDocument returns. Its last argument decides the kind of
// entry, true for etvhNeuerstellungMaske and false for etvhNeuerstellungListe.
TEST_F(Gutschriften, NewCreditNoteHasItsDefaultsLockAndHistory)
{
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.newDocument(trans.get(), {}, nullptr, true), 0);
    TFR_GutschriftNeuBearbeitenFrameDM *m = modul(r);
    ASSERT_TRUE(m);
    db::DataSet &k = *m->KopfDaten();
    const int id = m->DatensatzID;
    EXPECT_GT(id, 0);
    EXPECT_FALSE(k.field(QStringLiteral("CREDITNO")).asString().isEmpty());
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), Offen);
    EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).asDouble(), 2.0);
    EXPECT_EQ(k.field(QStringLiteral("TRADE_DISCOUNT_DAYS")).asInteger(), 14);
    // The condition's text is held as rich text, so it is flattened first and the white space
    // around it dropped; comparing the raw value would compare markup.
    EXPECT_EQ(klartext(k.field(QStringLiteral("PAYMENT_CONDITION_TEXT_L01")).value()).trimmed(), QStringLiteral("Wird verrechnet."));
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_STATE")).asInteger(), 10);
    EXPECT_EQ(k.field(QStringLiteral("CREDIT_CATEGORY")).asInteger(), 2) << "the default category";
    EXPECT_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0);
    EXPECT_TRUE(dm->BenutzerDatensatzSperrung().HaeltSperre(id, QStringLiteral("MOV_CREDITS")));
    EXPECT_EQ(historie(id, etvhNeuerstellungMaske), 1);
    EXPECT_EQ(historie(id, etvhNeuerstellungListe), 0);
    ASSERT_NE(m->PositionsDaten(), nullptr);
    EXPECT_EQ(m->PositionsDaten()->recordCount(), 1) << "the empty first row";

    // Made from a list (not the window's mask): entry 7.
    TVorgangsVerarbeitung &r2 = registry();
    // The first credit note is still open and unsaved here, so the differing numbers below show
    // that a number is taken when the credit note is created, not when it is saved.
    ASSERT_EQ(r2.newDocument(trans.get(), {}, nullptr, false), 0);
    EXPECT_EQ(historie(modul(r2)->DatensatzID, etvhNeuerstellungListe), 1);
    EXPECT_NE(modul(r2)->KopfDaten()->field(QStringLiteral("CREDITNO")).asString(), k.field(QStringLiteral("CREDITNO")).asString());
}

TEST_F(Gutschriften, SaveRefusalsComeInOrderAndWriteNothing)
{
    struct Fall
    {
        const char *name;
        bool position;
        const char *name1;
        int kondition;
        double brutto;
        int erwartet;
    };
    // Each refused case breaks one rule and satisfies the others, so the code tells which check
    // answered. The last two negative totals mark the limit: -0.01 is a full cent and gives -6,
    // while -0.004 rounds to 0.00 and is saved.
    const Fall faelle[] = {
        {"all positions empty", false, "Kunde", Offen, 10, -3},
        {"blank name", true, "   ", Offen, 10, -4},
        {"no condition", true, "Kunde", 0, 10, -5},
        {"unknown condition", true, "Kunde", 99, 10, -5},
        {"negative total", true, "Kunde", Offen, -0.01, -6},
        {"below a cent is no negative total", true, "Kunde", Offen, -0.004, 0},
        {"zero total", true, "Kunde", Offen, 0, 0},
    };
    int id = 1;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        gutschrift(id, QStringLiteral("GU-%1").arg(id), f.position ? 2 : 0, f.brutto);
        // Name and condition are written into the row before the module opens it, so the save
        // judges stored values that nobody touched in the editor.
        sql(QStringLiteral("update MOV_CREDITS set NAME1 = '%1', PAYMENT_CONDITIONID = %2 where ID = %3")
                .arg(QLatin1String(f.name1)).arg(f.kondition).arg(id));
        TFR_GutschriftNeuBearbeitenFrameDM *m = oeffnen(id);
        ASSERT_TRUE(m);
        m->KopfDaten()->edit();
        // The note is the trace of the save: it reaches MOV_CREDITS only if the head was really
        // written, which the count below looks for.
        m->KopfDaten()->field(QStringLiteral("NOTES")).setString(QStringLiteral("geändert"));
        EXPECT_EQ(m->Speichern(false), f.erwartet);
        // Only the refusal for the condition names a field; -3, -4 and -6 leave it empty, as does
        // a successful save.
        EXPECT_EQ(m->FehlerFeld(), f.erwartet == -5 ? QStringLiteral("PAYMENT_CONDITIONID") : QString());
        const bool gespeichert = f.erwartet == 0;
        EXPECT_EQ(anzahl(QStringLiteral("MOV_CREDITS"), QStringLiteral("ID = %1 and NOTES = 'geändert'").arg(id)), gespeichert ? 1 : 0);
        EXPECT_EQ(historie(id, etvhSpeicherung), gespeichert ? 1 : 0);
        ++id;
    }
}

TEST_F(Gutschriften, PaymentStepBooksOnlyWhatSettlesTheCreditNote)
{
    struct Fall
    {
        const char *name;
        int kondition;
        double brutto;
        double schonBezahlt;
        int ignorieren;
        int status;
        double gebucht; // what the save adds to the payment lines
        int flag;
    };
    // The states follow from the total and the sum of the payment lines: 10 with nothing paid, 20
    // with a part, 30 when settled. With 50 already paid on 107.10, the paid condition books 57.10
    // and ends at 30, while the open condition books nothing and stays at 20. A zero total counts
    // as settled without any payment.
    const Fall faelle[] = {
        {"open condition", Offen, 107.10, 0, 0, 10, 0, 0},
        {"open condition, zero total", Offen, 0, 0, 0, 30, 0, 0},
        {"open condition, partly paid", Offen, 107.10, 50, 0, 20, 0, 0},
        {"paid condition books the whole total", Bank, 107.10, 0, 0, 30, 107.10, 0},
        {"paid condition books only the rest", Bank, 107.10, 50, 0, 30, 57.10, 0},
        {"paid condition, already settled", Bank, 107.10, 107.10, 0, 30, 0, 0},
        {"set open against the condition", Bank, 107.10, 0, -1, 10, 0, -1},
        {"set open, but settled meanwhile", Bank, 107.10, 107.10, -1, 30, 0, 0},
    };
    int id = 1;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        gutschrift(id, QStringLiteral("GU-%1").arg(id), 1, f.brutto, f.kondition);
        // With -1 the user's wish to leave the credit note open outranks its paid condition, so
        // nothing is booked. The save resets the flag to 0 once the payment lines cover the total,
        // as in the last case.
        sql(QStringLiteral("update MOV_CREDITS set IGNORE_SET_AS_PAYED = %1 where ID = %2").arg(f.ignorieren).arg(id));
        if (f.schonBezahlt > 0) {
            sql(QStringLiteral("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, PAYMENT_DATE) "
                               "values (%1, 2, 10, %2, %2, '2026-03-02 10:00:00')").arg(500 + id).arg(f.schonBezahlt, 0, 'f', 2));
            // The first placeholder fills both ID and PAYMENTID, which ties the line to the
            // payment inserted above; the third case, for example, uses 503 for both. CREDITID
            // makes the amount count for this credit note.
            sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) "
                               "values (%1, %1, 8, %2, 0, %3)").arg(500 + id).arg(f.schonBezahlt, 0, 'f', 2).arg(id));
        }
        TFR_GutschriftNeuBearbeitenFrameDM *m = oeffnen(id);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->Speichern(false), 0);
        // The sum covers earlier and new lines together, so booking the full 107.10 on top of 50
        // would show up as 157.10. The tolerance is well below a cent.
        EXPECT_NEAR(bezahlt(id), f.schonBezahlt + f.gebucht, 0.001);
        EXPECT_EQ(wert(QStringLiteral("select PAYMENT_STATE from MOV_CREDITS where ID = %1").arg(id)).toInt(), f.status);
        EXPECT_EQ(wert(QStringLiteral("select IGNORE_SET_AS_PAYED from MOV_CREDITS where ID = %1").arg(id)).toInt(), f.flag);
        // A second save has nothing left to book.
        ASSERT_EQ(m->Speichern(false), 0);
        EXPECT_NEAR(bezahlt(id), f.schonBezahlt + f.gebucht, 0.001);
        ++id;
    }
}

TEST_F(Gutschriften, OriginAskedForACashPaymentCancelledLeavesItOpen)
{
    gutschrift(1, QStringLiteral("GU-1"), 1, 107.10, Fragen);
    TFR_GutschriftNeuBearbeitenFrameDM *m = oeffnen(1);
    ASSERT_TRUE(m);
    testsupport::ModalSteps schritte;
    bool gefragt = false;
    // The step has to be registered before Speichern, because the dialog opens inside that call
    // and holds it until someone closes it.
    schritte.add([&](QDialog *d) {
        gefragt = true;
        d->reject();
    });
    // Rejecting the dialog doesn't fail the save: the credit note is stored with code 0, and only
    // the payment is left out.
    ASSERT_EQ(m->Speichern(false), 0);
    EXPECT_TRUE(gefragt) << "the assignment dialog asks for the origin";
    EXPECT_EQ(bezahlt(1), 0.0);
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_STATE from MOV_CREDITS where ID = 1")).toInt(), 10);
}

TEST_F(Gutschriften, PostThatGivesUpIsMinusEightWithoutCommitOrHistory)
{
    gutschrift(1, QStringLiteral("GU-1"), 1, 10);
    sql("create exception E_NEIN 'nein'");
    // The trigger refuses only an update that carries the note 'x'; other updates of the row pass.
    // The head meets all the save checks, so the failure comes from the database while posting and
    // not from one of the refusals.
    sql("create trigger T_NEIN for MOV_CREDITS before update as begin if (new.NOTES = 'x') then exception E_NEIN; end");
    TFR_GutschriftNeuBearbeitenFrameDM *m = oeffnen(1);
    ASSERT_TRUE(m);
    m->KopfDaten()->edit();
    m->KopfDaten()->field(QStringLiteral("NOTES")).setString(QStringLiteral("x"));
    EXPECT_EQ(m->Speichern(false), -8);
    EXPECT_EQ(historie(1, etvhSpeicherung), 0);
}

TEST_F(Gutschriften, NumberChangeOverLaterCreditNotesWarnsOfGaps)
{
    gutschrift(1, QStringLiteral("GU-1"), 1, 10);
    gutschrift(2, QStringLiteral("GU-2"), 1, 10);
    TFR_GutschriftNeuBearbeitenFrameDM *m = oeffnen(1);
    ASSERT_TRUE(m);
    m->KopfDaten()->edit();
    // The number is set directly in the head data, without the page. The warning therefore has to
    // come from Speichern itself, which finds GU-2 created after this credit note.
    m->KopfDaten()->field(QStringLiteral("CREDITNO")).setString(QStringLiteral("GU-9"));
    ASSERT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(historie(1, etvhWarnungNummernkreisLuecken), 1);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_INSTANCES_HISTORY"),
                     QStringLiteral("INSTANCEID = 1 and ENTRY_TYPE = 14 and ENTRY_CAUSE = 'Nummer geändert von \"GU-1\" zu \"GU-9\"'")),
              1);

    // The newest one has nothing after it: no warning.
    TFR_GutschriftNeuBearbeitenFrameDM *n = oeffnen(2);
    ASSERT_TRUE(n);
    n->KopfDaten()->edit();
    n->KopfDaten()->field(QStringLiteral("CREDITNO")).setString(QStringLiteral("GU-8"));
    ASSERT_EQ(n->Speichern(false), 0);
    EXPECT_EQ(historie(2, etvhWarnungNummernkreisLuecken), 0);
    EXPECT_EQ(historie(2, etvhSpeicherung), 1);
}

TEST_F(Gutschriften, SaveAfterADiscardedNumberAsksForTheGapsAndWritesThemIntoTheHistory)
{
    // Three credit notes of the default rule; the second one deleted leaves its number free.
    TFR_GutschriftNeuBearbeitenFrameDM *module[3];
    // The loop variable is a reference to the array's pointer, so each pass fills one slot. Every
    // credit note gets its own registry and stays open, because the third is saved again further
    // down.
    for (TFR_GutschriftNeuBearbeitenFrameDM *&m : module) {
        TVorgangsVerarbeitung &r = registry();
        ASSERT_EQ(r.newDocument(trans.get(), {}, nullptr, true), 0);
        m = modul(r);
        ASSERT_TRUE(m);
        m->KopfDaten()->edit();
        m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Kunde"));
        m->PositionsDaten()->edit();
        m->PositionsDaten()->field(QStringLiteral("POSTYPE")).setInteger(0);
        // The empty first row becomes a real position; without a product and the name above, the
        // save could be refused before it reaches the number check.
        m->PositionsDaten()->field(QStringLiteral("PRODUCTID")).setInteger(int(P));
        m->PositionsDaten()->field(QStringLiteral("AMOUNT")).setDouble(1);
        ASSERT_EQ(m->Speichern(false), 0);
    }
    const int dritte = module[2]->DatensatzID;
    ASSERT_EQ(historie(dritte, etvhWarnungNummernkreisLuecken), 0) << "no gap yet";
    {
        // In the editors' transaction, as a deletion from the list does.
        db::FbQuery weg(&dm->IB_ConnectionMain, trans.get());
        // The middle one is deleted so that the hole lies between two existing numbers, below the
        // third credit note, which is the one saved next.
        weg.sql() << QStringLiteral("delete from MOV_CREDITS where ID = %1").arg(module[1]->DatensatzID);
        weg.execute();
    }

    struct Fall
    {
        const char *name;
        int antwort;
        bool gewarnt;
        const char *eintrag;
    };
    const Fall faelle[] = {
        {"listing wanted", ferolt::ui::ButtonYes, true, "Fehlende (Teil-)Nummern: "},
        {"listing declined", ferolt::ui::ButtonNo, false, "Detaillierte Prüfung verworfen"},
    };
    int eintraege = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TFR_GutschriftNeuBearbeitenFrameDM *m = module[2];
        // Clearing first makes request 0 the question of this save and not one left from an
        // earlier round. The answer must be waiting before Speichern asks.
        dialoge->clear();
        dialoge->queue(f.antwort);
        m->KopfDaten()->edit();
        m->KopfDaten()->field(QStringLiteral("NOTES")).setString(QString::fromLatin1(f.name));
        ASSERT_EQ(m->Speichern(false), 0);
        ASSERT_GE(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->requests().at(0).text.contains(QStringLiteral("einiger Gutschriften"))) << dialoge->requests().at(0).text.toStdString();
        EXPECT_TRUE(dialoge->requests().at(0).text.endsWith(QStringLiteral(
            "Soll das Programm die fehlenden Nummern ermitteln? Dies kann je nach Größe der Datenbank einige Minuten dauern.")))
            << dialoge->requests().at(0).text.toStdString();
        // The second message exists only after Yes, so the size is tested before it is read.
        const bool warnung = dialoge->requests().size() >= 2
                             && dialoge->requests().at(1).text.endsWith(QStringLiteral("Bitte überprüfen Sie die Gutschriftsliste."));
        EXPECT_EQ(warnung, f.gewarnt);
        // The gap stays in the table, so the second save asks and records again: one entry after
        // the first case, two after the second.
        EXPECT_EQ(historie(dritte, etvhWarnungNummernkreisLuecken), ++eintraege) << "one entry per save";
        // Both cases write the same entry type for the same credit note; the descending ID picks
        // the one from the current save.
        const QString grund = wert(QStringLiteral("select first 1 ENTRY_CAUSE from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = 4 and "
                                                  "INSTANCEID = %1 and ENTRY_TYPE = %2 order by ID desc").arg(dritte).arg(int(etvhWarnungNummernkreisLuecken)))
                                  .toString();
        EXPECT_TRUE(grund.startsWith(QString::fromUtf8(f.eintrag))) << grund.toStdString();
    }
}

TEST_F(Gutschriften, OpeningHeldLockedAndCancelled)
{
    gutschrift(1, QStringLiteral("GU-1"), 1, 10);
    gutschrift(2, QStringLiteral("GU-2"), 1, 10, Offen, -1);

    // Held on another workstation: opened read-only, a save writes nothing.
    sperrenAnderswo(1);
    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    TFR_GutschriftNeuBearbeitenFrameDM *m = oeffnen(1);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->SchreibschutzAktiv);
    EXPECT_EQ(m->VorgangsStatus, ferolt::documents::vsSchreibgeschuetzt);
    // A read-only save also answers 0, so the code alone doesn't tell whether anything was
    // written. The missing history entry does.
    EXPECT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(historie(1, etvhSpeicherung), 0);
    EXPECT_EQ(historie(1, etvhBearbeitung), 1);

    // Output (locked): editing off, no empty row appended.
    TFR_GutschriftNeuBearbeitenFrameDM *g = oeffnen(2);
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->SchreibschutzAktiv);
    EXPECT_EQ(g->VorgangsStatus, ferolt::documents::vsGesperrt);
    // The one row is the position created above. An editable credit note would be offered an empty
    // row as well, as the test for new ones shows.
    EXPECT_EQ(g->PositionsDaten()->recordCount(), 1);

    // Cancelled: entry 13.
    EXPECT_EQ(g->Abbrechen(true), 0);
    EXPECT_EQ(historie(2, etvhAbbruch), 1);
}

TEST_F(Gutschriften, DeletedHeadTakesPositionsAndChainRows)
{
    sql("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, NAME1, CONTACTID) values (1, 'RE-1', '2026-03-01 10:00:00', 'Kunde', 11)");
    // The chain starts at position 1 of the invoice (type 3), and the link row further down leads
    // from there to the credit note (type 4). It credits 1 of the 3 invoiced.
    sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) values (1, 1, 1, 3)");
    sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT, INPUTAMOUNT) "
        "values (1, 1, 1, 1, '1', 0, 1, 3, 3)");
    gutschrift(1, QStringLiteral("GU-1"), 1, 10);
    sql("update MOV_CREDITS_POSITIONS set INSTANCECHAIN_ID = 1 where ID = 1");
    sql("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
        "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) "
        "values (1, 1, 3, 1, 1, 4, 1, 1, 1, 1)");
    const int vorher = wert("select PROCESS_STATE_CREDITS from MOV_PROCESS_INFO_INVOICES where INSTANCE_ID = 1").toInt();
    EXPECT_NE(vorher, 3) << "credited";

    // Plain SQL deletes only the head, so the position and the link must be removed by the
    // database itself. The invoice then returns to state 3, the value it must not have while the
    // credit exists.
    sql("delete from MOV_CREDITS where ID = 1");
    EXPECT_EQ(anzahl(QStringLiteral("MOV_CREDITS_POSITIONS"), QStringLiteral("CREDITID = 1")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_INSTANCECHAINS_POSITIONS"), QStringLiteral("TARGET_INSTANCE_TYPE = 4")), 0);
    EXPECT_EQ(wert("select PROCESS_STATE_CREDITS from MOV_PROCESS_INFO_INVOICES where INSTANCE_ID = 1").toInt(), 3);
}

TEST_F(Gutschriften, WithoutPaymentServicesAPaidConditionStaysOpenAndPreviewNeedsACondition)
{
    gutschrift(1, QStringLiteral("GU-1"), 1, 107.10, Bank);
    // The services have to be gone before the save. With them, the same condition and total book
    // 107.10 and end at state 30.
    ferolt::payments::ZahlungsDiensteEntfernen();
    TFR_GutschriftNeuBearbeitenFrameDM *m = oeffnen(1);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(bezahlt(1), 0.0);
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_STATE from MOV_CREDITS where ID = 1")).toInt(), 10);
    // coalesce lets a missing reason count like an empty one.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_INSTANCES_HISTORY"),
                     QStringLiteral("INSTANCEID = 1 and ENTRY_TYPE = 14 and coalesce(ENTRY_CAUSE, '') = ''")), 1)
        << "an unchanged number gives no reason";

    EXPECT_EQ(m->DatensatzPruefungVorVorschau(), 0);
    m->KopfDaten()->edit();
    // The checks read the unposted head data. Without a condition the preview is refused with -1
    // but output still passes, so the -2 further down comes from the blank name alone.
    m->KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(0);
    EXPECT_EQ(m->DatensatzPruefungVorVorschau(), -1);
    EXPECT_EQ(m->DatensatzPruefungVorAusgabe(), 0);
    m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral(" "));
    EXPECT_EQ(m->DatensatzPruefungVorAusgabe(), -2);
}
