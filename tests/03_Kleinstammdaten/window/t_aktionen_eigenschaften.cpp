/*
 * Drives the master-data window against the demo database and checks what its New, Edit and Delete
 * actions do, plus the properties text shown for the focused row. Each test prepares rows through
 * sql(), opens the window with oeffnen(), switches lists by LinkKlicken(), focuses a row by its
 * visible text and triggers an action. The dialogs raised on the way are recorded by the fixture,
 * and answers have to be queued before the trigger, because the question is answered while the
 * action runs. Afterwards the tests compare the recorded texts, the focused row and the row counts
 * in the database. Inserted rows use IDs from 700 upward, so they are easy to tell from the demo
 * rows.
 */
#include "DemoDialogFixture.h"

#include "03_Kleinstammdaten/window/KleinstammdatenAktionen.h"
#include "03_Kleinstammdaten/window/uFO_KleinStammdatenAnzeigen01.h"
#include "03_Kleinstammdaten/window/uFO_KleinStammdatenAnzeigenDM.h"
#include "platform/ui/DialogSeam.h"
#include "platform/os/Trash.h"
#include "platform/db/FbConnection.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "TestFiles.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using namespace ferolt::lookupwindow;

namespace {

// Owns the window and its data module for one test and puts the shared table of dialog callbacks
// back afterwards. Tests may therefore overwrite entries of kleinstammdatenEintraege() with
// lambdas that capture their own locals.
class KleinstammdatenAktionenTest : public DemoDialogTest
{
protected:
    // Opens the window on the list with the given entry number, for example 3 for the currencies
    // or 51 for the purchase order states. Call it once per test: a second call would replace the
    // data module while the earlier window still refers to it.
    void oeffnen(int eintrag)
    {
        dm = std::make_unique<TFO_KleinStammdatenAnzeigenDM>();
        // The start entry has to be in the data module before the window is constructed from it.
        // The cast to eight bits limits the argument to 0 to 255.
        dm->TempEintragsIndex = std::uint8_t(eintrag);
        fenster = std::make_unique<TFO_KleinStammdatenAnzeigen01>(*dm);
        fenster->show();
    }
    void TearDown() override
    {
        // The window goes first because it was built on a reference to the data module. Only then
        // may the module be released, and the base class tears down its own part last.
        fenster.reset();
        dm.reset();
        // Callbacks registered by a test capture locals of the test body by reference, and those
        // no longer exist here. Restoring the saved table drops them before another test can reach
        // them; this also happens after a failed ASSERT, since TearDown still runs.
        kleinstammdatenEintraege() = vorher;
        DemoDialogTest::TearDown();
    }
    void SetUp() override
    {
        DemoDialogTest::SetUp();
        // The copy is taken before the test body runs, so it holds the table as it was without the
        // test's own callbacks.
        vorher = kleinstammdatenEintraege();
    }
    QString panel() const { return fenster->Eigenschaften->toPlainText(); }
    // Compares the displayed text of one column in the focused row of the current list. A negative
    // row index means that no row is focused; the check on r then ends the expression before any
    // cell is read, and the result is false.
    bool stehtAuf(const QString &feld, const QString &text) const
    {
        grid::GridView *v = fenster->AktuellerView();
        const int r = v->focusedRowIndex();
        return r >= 0 && v->displayText(r, v->columnByFieldName(feld)) == text;
    }
    // Focuses a row by its displayed text. The loop does not stop at the first hit, so with
    // duplicate texts the last matching row ends up focused; tests should use texts that are
    // unique in the list.
    void fokus(const QString &feld, const QString &text)
    {
        grid::GridView *v = fenster->AktuellerView();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->displayText(r, v->columnByFieldName(feld)) == text)
                v->setFocusedRowIndex(r);
        // Collected only for the failure message, which then lists what the column really
        // contained.
        QStringList da;
        for (int r = 0; r < v->rowCount(); ++r)
            da << v->displayText(r, v->columnByFieldName(feld));
        // ASSERT_TRUE leaves only this helper, not the calling test. After a failure the test
        // carries on with whichever row was focused before, so later failures in the same test can
        // be consequences of this one.
        ASSERT_TRUE(stehtAuf(feld, text)) << text.toStdString() << " in " << da.join(QLatin1Char('|')).toStdString();
    }
    // Returns the texts of the recorded dialogs in the order they were raised, messages and
    // questions alike. The record grows until dialoge().clear(), so a test clears it before the
    // step whose dialogs it wants to count.
    QStringList meldungen() const
    {
        QStringList m;
        for (const auto &r : dialoge().requests())
            m << r.text;
        return m;
    }

    // Copy of the callback table taken in SetUp and written back in TearDown. Some tests declare a
    // local of the same name, which hides this member inside them without changing it.
    QHash<QString, TKleinstammdatenEintrag> vorher;
    // Declared before the window so that the automatic destruction order, which is the reverse of
    // the declaration, also releases the window first.
    std::unique_ptr<TFO_KleinStammdatenAnzeigenDM> dm;
    std::unique_ptr<TFO_KleinStammdatenAnzeigen01> fenster;
};

TEST_F(KleinstammdatenAktionenTest, NeuUndBearbeitenRufenDenDialogDerListeUndStehenAufDerZeile)
{
    QList<int> neuArgumente;
    QList<int> bearbeitet;
    // Stands for a cancelled dialog until the test sets it to a row ID. The edit callback captures
    // it by reference, so changing the variable between two triggers changes the next answer.
    int antwort = -2;
    // An entry holds the callback for New first and the one for Edit second; an empty pair of
    // braces leaves that slot without a function.
    kleinstammdatenEintraege()[QStringLiteral("SUP_CONTACT_CATEGORIES")] = {
        [&](int art) {
            neuArgumente << art;
            // The callback plays the part of the dialog: it stores the row itself and returns the
            // new ID. The window has to reload the list and find row 700 by that ID, otherwise the
            // focus check on "Stammkunden" fails.
            sql(QStringLiteral("insert into SUP_CONTACT_CATEGORIES (ID, LABEL_L01, CONTACTTYPE) values (700, 'Stammkunden', 1)"));
            return 700;
        },
        {}};
    kleinstammdatenEintraege()[QStringLiteral("SUP_CURRENCIES")] = {{}, [&](int id, int) {
                                                                       bearbeitet << id;
                                                                       return antwort;
                                                                   }};
    oeffnen(0);
    fenster->ActionNeu->trigger();
    // The New callback receives the contact type of the open list. Here that is 1, the same value
    // the inserted row carries in CONTACTTYPE, so the row belongs to the list that is reloaded.
    EXPECT_EQ(neuArgumente, QList<int>{1});
    EXPECT_EQ(fenster->AktuellerViewIndex(), 0);
    EXPECT_TRUE(stehtAuf(QStringLiteral("LABEL_L01"), QStringLiteral("Stammkunden")));

    fenster->LinkKlicken(QStringLiteral("RzURLLabelWaehrungen"));
    fokus(QStringLiteral("CURRENCYNAME"), QStringLiteral("US-Dollar"));
    // The callback still returns -2 here, and the focus has to stay on the row that was being
    // edited.
    fenster->ActionBearbeiten->trigger(); // cancelled
    EXPECT_TRUE(stehtAuf(QStringLiteral("CURRENCYNAME"), QStringLiteral("US-Dollar")));
    antwort = 2;
    fenster->ActionBearbeiten->trigger();
    // Both calls pass ID 2, the US dollar row, which shows that cancelling did not move the
    // selection. The parentheses are needed because the comma inside the braces would otherwise
    // split the macro's arguments.
    EXPECT_EQ(bearbeitet, (QList<int>{2, 2}));
    EXPECT_TRUE(stehtAuf(QStringLiteral("CURRENCYNAME"), QStringLiteral("US-Dollar")));
}

TEST_F(KleinstammdatenAktionenTest, OhneRechtNurDieMeldung)
{
    // Both callbacks count into the same variable, so a single check for 0 proves that neither
    // dialog was reached.
    int aufrufe = 0;
    kleinstammdatenEintraege()[QStringLiteral("SUP_CURRENCIES")] = {[&](int) { return ++aufrufe; }, [&](int, int) { return ++aufrufe; }};
    oeffnen(3);
    // The rights are withdrawn after the window is open, so the refusal has to come from the
    // moment an action is triggered and not from the way the window was built.
    verweigert = QStringList{QStringLiteral("xKleintammdaten_Neu"), QStringLiteral("xKleintammdaten_Bearbeiten"),
                             QStringLiteral("xKleintammdaten_Loeschen")};
    // Taken before any action is triggered, as the reference for the comparison with the table at
    // the end.
    const int zeilen = fenster->AktuellerView()->rowCount();
    for (QAction *a : {fenster->ActionNeu, fenster->ActionBearbeiten, fenster->ActionLoeschen, fenster->ActionWechselkurseAktualisieren}) {
        // Clearing inside the loop makes the count belong to one action. Each of the four actions
        // must raise exactly one dialog, and the object name in the failure text tells which one
        // did not.
        dialoge().clear();
        a->trigger();
        EXPECT_EQ(dialoge().requests().size(), 1) << a->objectName().toStdString();
    }
    EXPECT_EQ(aufrufe, 0);
    // The table must still hold as many rows as the list showed at the start, so the refused
    // delete removed nothing. The condition ID > 0 limits the count to the rows the list displays.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_CURRENCIES where ID > 0")).toInt(), zeilen);
}

TEST_F(KleinstammdatenAktionenTest, SystemzeilenWerdenNichtGeloescht)
{
    oeffnen(44);
    // The label is read from the database by ID instead of being written out, so the test keeps
    // pointing at system row 3 whatever its text is.
    fokus(QStringLiteral("LABEL_L01"), wert(QStringLiteral("select LABEL_L01 from SUP_SALUTATORY_ADDRESSES where ID = 3")).toString());
    fenster->ActionLoeschen->trigger();
    // Comparing the whole list instead of searching in it also proves that no delete question was
    // raised before or after the message.
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Bei den Briefanreden \"Sehr geehrter Herr\", \"Sehr geehrte Frau\", \"Sehr geehrte "
                                                      "Familie\" und \"Sehr geehrte Damen und Herren\" handelt es sich um "
                                                      "Systemdatensätze, die nicht gelöscht werden können.")});
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_SALUTATORY_ADDRESSES where ID = 3")).toInt(), 1);

    dialoge().clear();
    // LinkKlicken() switches the list inside the same window, so one open window serves all three
    // parts of this test.
    fenster->LinkKlicken(QStringLiteral("RzURLLabelUmsatzsteuerBefreiungen"));
    fokus(QStringLiteral("LABEL_L01"), wert(QStringLiteral("select LABEL_L01 from SUP_VAT_EXEMPTION_REASONS where ID = 1")).toString());
    fenster->ActionLoeschen->trigger();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Bei der ausgewählten Umsatzsteuerbefreiung handelt es sich um einen "
                                                      "Systemeintrag, der nicht gelöscht werden kann.")});
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VAT_EXEMPTION_REASONS where ID = 1")).toInt(), 1);

    // The program's own price lists stay; one of the firm's goes after the routine's question.
    sql(QStringLiteral("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (700, 'Aktion', 2, 0, 0)"));
    // The switch comes after the insert, because the list has to be read with row 700 already in
    // the table for fokus() to find "Aktion".
    fenster->LinkKlicken(QStringLiteral("RzURLLabelPreislisten"));
    dialoge().clear();
    fokus(QStringLiteral("LABEL"), QStringLiteral("Standard"));
    fenster->ActionLoeschen->trigger();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Bei dieser Preisliste handelt es sich um einen Systemdatensatz.\nAus diesem Grund kann "
                                                      "die Preisliste nicht gelöscht werden.")});
    // Counts both price lists 1 and 2, so the check also covers the one that was not focused.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_PRICELISTS where ID in (1, 2)")).toInt(), 2);
    dialoge().clear();
    // This row has IS_SYSTEM 0 and is used nowhere, so the delete gets as far as the question. The
    // queued Yes answers it, and the one recorded text is that question.
    dialoge().queue(ferolt::ui::ButtonYes);
    fokus(QStringLiteral("LABEL"), QStringLiteral("Aktion"));
    fenster->ActionLoeschen->trigger();
    EXPECT_EQ(meldungen().size(), 1) << "the delete routine's question";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_PRICELISTS where ID = 700")).toInt(), 0);
}

TEST_F(KleinstammdatenAktionenTest, BestellstatusOhneDialogLoeschenLoescht)
{
    sql(QStringLiteral("insert into SUP_PURCHASE_ORDER_STATES (ID, LABEL_L01) values (700, 'Zurückgestellt')"));
    oeffnen(51);
    // No dialog is registered for this list by the test, and New and Edit have to be disabled
    // while Delete remains available.
    EXPECT_FALSE(fenster->ActionNeu->isEnabled());
    EXPECT_FALSE(fenster->ActionBearbeiten->isEnabled());
    EXPECT_TRUE(fenster->ActionLoeschen->isEnabled());
    // Held by another workstation: the delete routine's lock message, the row and the list stay.
    {
        // The second connection plays another workstation and lives only inside this block. It is
        // declared before the lock object that uses it, so the lock object is destroyed first and
        // the connection after it.
        db::FbConnection zweite;
        zweite.attach(verbindung().params());
        TBenutzerDatensatzSperrung andere(&zweite);
        // The result 0 says that nobody else held the row, and the call leaves it marked as being
        // edited by the second connection. If this failed, the rest of the block would test an
        // unlocked row, hence the ASSERT.
        ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 700, QStringLiteral("SUP_PURCHASE_ORDER_STATES"), false, false), 0);
        fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Zurückgestellt"));
        // The model's address serves as the mark of this loaded list. If the window reopened the
        // list after the refused delete, the address compared further down would be expected to
        // differ.
        const QAbstractItemModel *liste = fenster->AktuellerView()->rowModel();
        dialoge().clear();
        // The user agrees to the delete and the lock stops it only afterwards. The record then
        // holds the question as well as the lock message, which is why the check uses contains()
        // and not equality.
        dialoge().queue(ferolt::ui::ButtonYes);
        fenster->ActionLoeschen->trigger();
        EXPECT_TRUE(meldungen().contains(QStringLiteral("Ein Datensatz ist noch in Bearbeitung und kann deswegen nicht gelöscht werden.")))
            << meldungen().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_PURCHASE_ORDER_STATES where ID = 700")).toInt(), 1);
        EXPECT_EQ(fenster->AktuellerView()->rowModel(), liste) << "the list is not reopened";
        EXPECT_TRUE(stehtAuf(QStringLiteral("LABEL_L01"), QStringLiteral("Zurückgestellt")));
    }
    // The block has ended and with it the second connection, so the same row, the same Yes and the
    // same action must now delete the row. This shows that the lock alone had held it back.
    fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Zurückgestellt"));
    dialoge().clear();
    dialoge().queue(ferolt::ui::ButtonYes);
    fenster->ActionLoeschen->trigger();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_PURCHASE_ORDER_STATES where ID = 700")).toInt(), 0);
    // Checked again after the delete, because the reloaded list must not bring the New action back
    // to life.
    EXPECT_FALSE(fenster->ActionNeu->isEnabled());
}

TEST_F(KleinstammdatenAktionenTest, EigenschaftenDerKonditionen)
{
    oeffnen(4);
    fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Lieferung frei Haus"));
    // The text is read once after the focus change and kept, so that all checks and failure
    // messages refer to the same state of the panel.
    const QString lieferung = panel();
    EXPECT_TRUE(lieferung.startsWith(QStringLiteral("Text auf Angeboten:\nLieferung frei Haus.\n"))) << lieferung.toStdString();
    EXPECT_TRUE(lieferung.contains(QStringLiteral("Text auf Rechnungen:\nDie Lieferung erfolgte frei Haus.\n"))) << lieferung.toStdString();
    EXPECT_TRUE(lieferung.contains(QStringLiteral("Text auf Bestellungen:")));

    // The list of countries has no properties to show. The fixed sentence must replace the
    // delivery texts from the previous list completely, hence the comparison of the whole panel.
    fenster->LinkKlicken(QStringLiteral("RzURLLabelLaender"));
    EXPECT_EQ(panel(), QStringLiteral("Keine Eigenschaften verfügbar."));

    // The values differ from the demo row on purpose: 30 days to pay, 10 days for the discount and
    // 2.5 percent must appear as "Skonto 2,5%", "10 Tagen" and "Zahlungsziel 30 Tage".
    sql(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, CATEGORY, PAYDAYS, CASHDISCOUNT_DAYS, CASHDISCOUNT_PERC) "
                       "values (700, 'Zehn Tage', 0, 30, 10, 2.5)"));
    fenster->LinkKlicken(QStringLiteral("RzURLLabelZahlungsbedingungen_Debitorisch"));
    fokus(QStringLiteral("LABEL_L01"), QStringLiteral("14 Tage 2 % Skonto, 30 Tage netto"));
    // A whole percentage is written without decimals, so 2 gives "2%", while 2.5 in the inserted
    // row gives "2,5%" with a decimal comma.
    EXPECT_TRUE(panel().startsWith(QStringLiteral("Skonto 2% bei Zahlung innerhalb von 14 Tagen.\n\nZahlungsziel 30 Tage\n\n"
                                                  "Erste Mahnstufe nach 0 Tagen\n")))
        << panel().toStdString();
    EXPECT_TRUE(panel().contains(QStringLiteral("Text auf Rechnungen:\nZahlbar innerhalb von 14 Tagen")));
    // The focus goes to and fro between the two terms so that the panel is filled several times
    // before it is read. The counts of 1 below fail if a new text is appended to the previous one
    // instead of replacing it.
    fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Zehn Tage"));
    fokus(QStringLiteral("LABEL_L01"), QStringLiteral("14 Tage 2 % Skonto, 30 Tage netto"));
    fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Zehn Tage"));
    const QString zehn = panel();
    EXPECT_TRUE(zehn.startsWith(QStringLiteral("Skonto 2,5% bei Zahlung innerhalb von 10 Tagen.\n\nZahlungsziel 30 Tage\n"))) << zehn.toStdString();
    EXPECT_EQ(zehn.count(QStringLiteral("Zahlungsziel")), 1);
    EXPECT_EQ(zehn.count(QStringLiteral("Skonto")), 1);
}

TEST_F(KleinstammdatenAktionenTest, EigenschaftenDerTextbausteine)
{
    oeffnen(25);
    fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Allgemeines Anschreiben"));
    // The whole panel is compared, so a template that has only a subject must not show headings
    // for parts it does not have.
    EXPECT_EQ(panel(), QStringLiteral("Betreff:\nInformation\n"));
    fenster->LinkKlicken(QStringLiteral("RzURLLabelTextBausteineMahnungen"));
    fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Erste Mahnung"));
    const QString mahnung = panel();
    // The placeholder in braces stays as it is written in the template; the panel shows the raw
    // text and does not fill in a contact.
    EXPECT_TRUE(mahnung.startsWith(QStringLiteral("Einleitungstext:\n{Kontakt: Briefanrede}\nleider konnten wir"))) << mahnung.toStdString();
    EXPECT_TRUE(mahnung.contains(QStringLiteral("Schlusstext:\nWir bitten Sie dringend"))) << mahnung.toStdString();
}

} // namespace

// A payment term or an exemption reason that a document or a contact names stays with the in-use
// message; an unused one goes after the delete routine's question.
TEST_F(KleinstammdatenAktionenTest, BenutzteZahlungsbedingungenUndBefreiungenBleiben)
{
    const QString zahlungBenutzt = QStringLiteral("Die ausgewählte Zahlungsbedingung wurde bereits in mindestens einem Vorgang verwendet "
                                                  "und kann daher nicht gelöscht werden.");
    const QString befreiungBenutzt = QStringLiteral("Die ausgewählte Umsatzsteuerbefreiung wurde bereits in mindestens einem Vorgang "
                                                    "verwendet und kann daher nicht gelöscht werden.");
    // Checks the demo data before relying on it: payment term 1 must really be used by this
    // invoice, otherwise the first case would not be a used term at all.
    ASSERT_GT(wert(QStringLiteral("select count(*) from MOV_INVOICES where PAYMENT_CONDITIONID = 1 and INVOICENO = 'RE-40001'")).toInt(), 0);
    // Row 700 stays unused, while 701 is named by a contact only and by no document. Together with
    // term 1, which an invoice names, this covers each kind of use separately.
    sql(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, CATEGORY) values (700, 'Ungenutzt', 0)"));
    sql(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, CATEGORY) values (701, 'Beim Kunden', 0)"));
    sql(QStringLiteral("update BAS_CONTACTS set PAYMENT_CONDITIONID_CREDITS = 701 where ID = 2"));
    oeffnen(0);
    fenster->LinkKlicken(QStringLiteral("RzURLLabelZahlungsbedingungen_Debitorisch"));
    // One row to delete: the label to focus, the ID to look up afterwards, and whether the row has
    // to survive.
    struct Fall
    {
        QString name;
        int id;
        bool bleibt;
    };
    for (const Fall &f : {Fall{QStringLiteral("14 Tage 2 % Skonto, 30 Tage netto"), 1, true}, Fall{QStringLiteral("Beim Kunden"), 701, true},
                          Fall{QStringLiteral("Ungenutzt"), 700, false}}) {
        SCOPED_TRACE(f.name.toStdString());
        dialoge().clear();
        // An answer is queued only where a question is expected. A used row must be stopped by a
        // message alone.
        if (!f.bleibt)
            dialoge().queue(ferolt::ui::ButtonYes);
        fokus(QStringLiteral("LABEL_L01"), f.name);
        fenster->ActionLoeschen->trigger();
        // One dialog is right in both outcomes: the in-use message for a kept row, the delete
        // question for a removed one. For "Ungenutzt" the Yes is queued, the question is the
        // single recorded text and the count for ID 700 falls to 0. ASSERT also protects first()
        // from an empty list.
        ASSERT_EQ(meldungen().size(), 1);
        if (f.bleibt)
            EXPECT_EQ(meldungen().first(), zahlungBenutzt);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_PAYMENT_CONDITIONS where ID = %1").arg(f.id)).toInt(), f.bleibt ? 1 : 0);
    }

    sql(QStringLiteral("insert into SUP_VAT_EXEMPTION_REASONS (ID, LABEL_L01) values (700, 'Beim Kunden')"));
    sql(QStringLiteral("insert into SUP_VAT_EXEMPTION_REASONS (ID, LABEL_L01) values (701, 'Auf der Gutschrift')"));
    sql(QStringLiteral("insert into SUP_VAT_EXEMPTION_REASONS (ID, LABEL_L01) values (702, 'Frei')"));
    sql(QStringLiteral("update BAS_CONTACTS set VATEXEMPTIONID = 700 where ID = 2"));
    // Takes the lowest positive ID, so the test needs no knowledge of a particular credit note.
    // Reason 701 is then used by a document only, 700 by a contact only and 702 by nothing.
    sql(QStringLiteral("update MOV_CREDITS set VATEXEMPTIONID = 701 where ID = (select min(ID) from MOV_CREDITS where ID > 0)"));
    fenster->LinkKlicken(QStringLiteral("RzURLLabelUmsatzsteuerBefreiungen"));
    for (const Fall &f : {Fall{QStringLiteral("Beim Kunden"), 700, true}, Fall{QStringLiteral("Auf der Gutschrift"), 701, true},
                          Fall{QStringLiteral("Frei"), 702, false}}) {
        SCOPED_TRACE(f.name.toStdString());
        dialoge().clear();
        if (!f.bleibt)
            dialoge().queue(ferolt::ui::ButtonYes);
        fokus(QStringLiteral("LABEL_L01"), f.name);
        fenster->ActionLoeschen->trigger();
        ASSERT_EQ(meldungen().size(), 1);
        if (f.bleibt)
            EXPECT_EQ(meldungen().first(), befreiungBenutzt);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VAT_EXEMPTION_REASONS where ID = %1").arg(f.id)).toInt(), f.bleibt ? 1 : 0);
    }
}

TEST_F(KleinstammdatenAktionenTest, BasiswaehrungUndBenutzteWaehrungenBleiben)
{
    const QString basis = QStringLiteral("Bei der ausgewählten Währung handelt es sich um die Basiswährung, die nicht gelöscht werden kann.");
    const QString benutzt = QStringLiteral("Die ausgewählte Währung wird bereits in mindestens einem Preis oder Vorgang verwendet und kann "
                                           "daher nicht gelöscht werden.");
    // Three currencies for three situations: 700 is used by a product price, 701 by an invoice,
    // and 702 stays unused. The updates below create the two uses before the window opens.
    sql(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, EXCHANGERATE, CURRENCY_CODE) values (700, 'Fr', 'Franken', 0.95, 'CHF')"));
    sql(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, EXCHANGERATE, CURRENCY_CODE) values (701, 'kr', 'Krone', 7.4, 'DKK')"));
    sql(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, EXCHANGERATE, CURRENCY_CODE) values (702, 'zł', 'Złoty', 4.3, 'PLN')"));
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set CURRENCY = 700 where ID = (select min(ID) from BAS_PRODUCTS_PRICES where ID > 0)"));
    sql(QStringLiteral("update MOV_INVOICES set CURRENCY = 701 where ID = (select min(ID) from MOV_INVOICES where ID > 0)"));
    oeffnen(0);
    fenster->LinkKlicken(QStringLiteral("RzURLLabelWaehrungen"));
    // The expected text also carries the expected outcome: a case with a message keeps its row, a
    // case without one is answered with Yes and loses it.
    struct Fall
    {
        QString name;
        int id;
        QString meldung;
    };
    // The base currency has a message of its own, so the euro case must not end in the general
    // in-use text even if prices or documents refer to it.
    for (const Fall &f : {Fall{QStringLiteral("Euro"), 1, basis}, Fall{QStringLiteral("Franken"), 700, benutzt},
                          Fall{QStringLiteral("Krone"), 701, benutzt}, Fall{QStringLiteral("Złoty"), 702, QString()}}) {
        SCOPED_TRACE(f.name.toStdString());
        dialoge().clear();
        if (f.meldung.isEmpty())
            dialoge().queue(ferolt::ui::ButtonYes);
        fokus(QStringLiteral("CURRENCYNAME"), f.name);
        fenster->ActionLoeschen->trigger();
        ASSERT_EQ(meldungen().size(), 1);
        if (!f.meldung.isEmpty())
            EXPECT_EQ(meldungen().first(), f.meldung);
        // For the złoty the message is empty, so the expected count is 0; the other three cases
        // expect 1.
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_CURRENCIES where ID = %1").arg(f.id)).toInt(), f.meldung.isEmpty() ? 0 : 1);
    }
}

TEST_F(KleinstammdatenAktionenTest, BenutzteLieferkonditionenUndProdukteinheitenBleiben)
{
    const QString kondition = QStringLiteral("Die ausgewählte Lieferkondition wurde bereits in mindestens einem Vorgang oder Kontakt "
                                             "verwendet und kann daher nicht gelöscht werden.");
    const QString einheit = QStringLiteral("Die ausgewählte Produkteinheit wird bereits in mindestens einem Produkt oder Vorgang "
                                           "verwendet und kann daher nicht gelöscht werden.");
    // One round with row 700 of the named table. The usage statement is optional, and the message
    // decides whether the row is expected to stay.
    struct Fall
    {
        const char *link;
        const char *tabelle;
        const char *verwendung; // makes row 700 used, or nothing
        QString meldung;
    };
    // Each list is tested with two different places of use and once without use. The unused round
    // follows the used ones, so it also shows that their references were undone.
    const Fall faelle[] = {
        {"RzURLLabelLieferkonditionen", "SUP_DELIVERY_CONDITIONS",
         "update MOV_INVOICES set DELIVERY_CONDITIONID = 700 where ID = (select min(ID) from MOV_INVOICES where ID > 0)", kondition},
        {"RzURLLabelLieferkonditionen", "SUP_DELIVERY_CONDITIONS", "update BAS_CONTACTS set DELIVERY_CONDITIONID_ORDERS = 700 where ID = 2",
         kondition},
        {"RzURLLabelLieferkonditionen", "SUP_DELIVERY_CONDITIONS", nullptr, QString()},
        {"RzURLLabelProduktEinheiten", "SUP_PRODUCT_ENTITIES",
         "update BAS_PRODUCTS set ENTITYCODE = 700 where ID = (select min(ID) from BAS_PRODUCTS where ID > 0)", einheit},
        {"RzURLLabelProduktEinheiten", "SUP_PRODUCT_ENTITIES",
         "update MOV_OFFERS_POSITIONS set ENTITYCODE = 700 where ID = (select min(ID) from MOV_OFFERS_POSITIONS where ID > 0)", einheit},
        {"RzURLLabelProduktEinheiten", "SUP_PRODUCT_ENTITIES", nullptr, QString()},
    };
    oeffnen(0);
    for (const Fall &f : faelle) {
        // The usage statement is the most telling label for a round. It is null for an unused row,
        // so the table name takes its place there.
        SCOPED_TRACE(f.verwendung ? f.verwendung : f.tabelle);
        // The row is created before the link is clicked, because that click loads the list again
        // even if it is already the open one. The umlauts must come back from the database
        // unchanged, otherwise fokus() does not find the row.
        sql(QStringLiteral("insert into %1 (ID, LABEL_L01) values (700, 'Über-Länge äöü')").arg(QLatin1String(f.tabelle)));
        if (f.verwendung)
            sql(QString::fromLatin1(f.verwendung));
        fenster->LinkKlicken(QString::fromLatin1(f.link));
        dialoge().clear();
        if (f.meldung.isEmpty())
            dialoge().queue(ferolt::ui::ButtonYes);
        fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Über-Länge äöü"));
        fenster->ActionLoeschen->trigger();
        ASSERT_EQ(meldungen().size(), 1);
        if (!f.meldung.isEmpty())
            EXPECT_EQ(meldungen().first(), f.meldung);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from %1 where ID = 700").arg(QLatin1String(f.tabelle))).toInt(),
                  f.meldung.isEmpty() ? 0 : 1);
        // The next case starts from an unused row 700.
        sql(QStringLiteral("delete from %1 where ID = 700").arg(QLatin1String(f.tabelle)));
        // These four updates run after every round, whichever use it had set up; those without a
        // match change nothing. Without them the invoice from the first round would still point to
        // 700 in the third, and the row that should count as unused would be refused.
        sql("update MOV_INVOICES set DELIVERY_CONDITIONID = 0 where DELIVERY_CONDITIONID = 700");
        sql("update BAS_CONTACTS set DELIVERY_CONDITIONID_ORDERS = 0 where DELIVERY_CONDITIONID_ORDERS = 700");
        sql("update BAS_PRODUCTS set ENTITYCODE = 1 where ENTITYCODE = 700");
        sql("update MOV_OFFERS_POSITIONS set ENTITYCODE = 1 where ENTITYCODE = 700");
    }
}

// A price list that a contact carries or that holds a product's price stays, with a word why; an
// unused one goes after the question. It was deleted and the reseller kept the number of a list gone.
TEST_F(KleinstammdatenAktionenTest, BenutztePreislistenBleiben)
{
    const QString benutzt = QStringLiteral("Die ausgewählte Preisliste wird bereits in mindestens einem Kontakt oder Produktpreis "
                                           "verwendet und kann daher nicht gelöscht werden.");
    // The demo's reseller list: contact 5 and two prices.
    ASSERT_EQ(wert(QStringLiteral("select count(*) from BAS_CONTACTS where PRICELISTID = 3")).toInt(), 1);
    ASSERT_GT(wert(QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES where PRICELISTID = 3")).toInt(), 0);
    sql(QStringLiteral("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (700, 'Messe Süd', 2, 0, 0)"));
    sql(QStringLiteral("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (701, 'Händler Nord', 2, 0, 0)"));
    sql(QStringLiteral("update BAS_CONTACTS set PRICELISTID = 701 where ID = 2"));
    oeffnen(0);
    fenster->LinkKlicken(QStringLiteral("RzURLLabelPreislisten"));
    struct Fall
    {
        QString name;
        int id;
        bool bleibt;
    };
    // List 3 is used by a contact and by prices, 701 by a contact alone and 700 by nothing. The
    // use by prices alone follows after the loop.
    for (const Fall &f : {Fall{QStringLiteral("Wiederverkäufer"), 3, true}, Fall{QStringLiteral("Händler Nord"), 701, true},
                          Fall{QStringLiteral("Messe Süd"), 700, false}}) {
        SCOPED_TRACE(f.name.toStdString());
        dialoge().clear();
        if (!f.bleibt)
            dialoge().queue(ferolt::ui::ButtonYes);
        fokus(QStringLiteral("LABEL"), f.name);
        fenster->ActionLoeschen->trigger();
        ASSERT_EQ(meldungen().size(), 1);
        if (f.bleibt)
            EXPECT_EQ(meldungen().first(), benutzt);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_PRICELISTS where ID = %1").arg(f.id)).toInt(), f.bleibt ? 1 : 0);
    }
    // Prices alone keep the list too.
    sql(QStringLiteral("update BAS_CONTACTS set PRICELISTID = 1 where PRICELISTID = 3"));
    // With the contact moved to list 1, only the prices still refer to list 3. No answer is
    // queued, because the delete must end in the message again and not in the question.
    dialoge().clear();
    fokus(QStringLiteral("LABEL"), QStringLiteral("Wiederverkäufer"));
    fenster->ActionLoeschen->trigger();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen().first(), benutzt);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_PRICELISTS where ID = 3")).toInt(), 1);
}

// A customer or supplier category that a contact carries stays, with a word why; an unused one goes
// after the question. It was deleted and its contacts kept the number of a category gone.
TEST_F(KleinstammdatenAktionenTest, BenutzteKontaktkategorienBleiben)
{
    const QString meldung = QStringLiteral("Die ausgewählte Kategorie wird bereits in mindestens einem Kontakt verwendet und kann "
                                           "daher nicht gelöscht werden.");
    // One round with category 700. The contact type has to match the link, since customers and
    // suppliers share one table of categories and are told apart by CONTACTTYPE.
    struct Fall
    {
        const char *link;
        int kontaktTyp;
        const char *verwendung; // gives category 700 to a contact, or nothing
        QString meldung;
    };
    // The customer rounds use type 1 and the supplier rounds type 2, and the contact that receives
    // the category is chosen from the same type. Each kind is run once in use and once unused.
    const Fall faelle[] = {
        {"RzURLLabelKundenKategorien", 1, "update BAS_CONTACTS set CONTACT_CATEGORY = 700 where ID = (select min(ID) from BAS_CONTACTS "
                                          "where CONTACTTYPE = 1 and ID > 0)", meldung},
        {"RzURLLabelKundenKategorien", 1, nullptr, QString()},
        {"RzURLLabelLieferantenKategorien", 2, "update BAS_CONTACTS set CONTACT_CATEGORY = 700 where ID = (select min(ID) from "
                                               "BAS_CONTACTS where CONTACTTYPE = 2 and ID > 0)", meldung},
        {"RzURLLabelLieferantenKategorien", 2, nullptr, QString()},
    };
    oeffnen(0);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.verwendung ? f.verwendung : f.link);
        // The default flag is set to 0 so that the new row is an ordinary category. Its type comes
        // from the round, which makes it appear in the list the link opens.
        sql(QStringLiteral("insert into SUP_CONTACT_CATEGORIES (ID, CONTACTTYPE, DEFAULT_CATEGORY, LABEL_L01) values (700, %1, 0, "
                           "'Großhändler Süd')").arg(f.kontaktTyp));
        if (f.verwendung)
            sql(QString::fromLatin1(f.verwendung));
        fenster->LinkKlicken(QString::fromLatin1(f.link));
        dialoge().clear();
        if (f.meldung.isEmpty())
            dialoge().queue(ferolt::ui::ButtonYes);
        fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Großhändler Süd"));
        fenster->ActionLoeschen->trigger();
        ASSERT_EQ(meldungen().size(), 1);
        if (!f.meldung.isEmpty())
            EXPECT_EQ(meldungen().first(), f.meldung);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_CONTACT_CATEGORIES where ID = 700")).toInt(), f.meldung.isEmpty() ? 0 : 1);
        // Takes the reference away from the contact again, so that the following unused round
        // really starts without any use of 700.
        sql("update BAS_CONTACTS set CONTACT_CATEGORY = 0 where CONTACT_CATEGORY = 700");
        sql("delete from SUP_CONTACT_CATEGORIES where ID = 700");
    }
}

// A product category or a document kind's category or state that a product or document carries
// stays, with a word why; an unused one goes after the question. It was deleted and the products
// and documents kept the number of a row gone.
TEST_F(KleinstammdatenAktionenTest, BenutzteKategorienUndStatusBleiben)
{
    const QString produkt = QStringLiteral("Die ausgewählte Kategorie wird bereits in mindestens einem Produkt verwendet und kann "
                                           "daher nicht gelöscht werden.");
    const QString kategorie = QStringLiteral("Die ausgewählte Kategorie wird bereits in mindestens einem Vorgang verwendet und kann "
                                             "daher nicht gelöscht werden.");
    const QString status = QStringLiteral("Der ausgewählte Status wird bereits in mindestens einem Vorgang verwendet und kann daher "
                                          "nicht gelöscht werden.");
    // Here the setup and the expected outcome are independent: tabelle and spalte say where 700 is
    // written, while meldung alone says whether the row must stay. The purchase order state needs
    // this, because its column holds 700 and the row is deleted all the same.
    struct Fall
    {
        const char *link;
        const char *liste;
        const char *tabelle; // holds 700 in the column, or nullptr for an unused row
        const char *spalte;
        QString meldung;
    };
    const Fall faelle[] = {
        {"ProduktKategorien", "SUP_PRODUCT_CATEGORIES", "BAS_PRODUCTS", "PRODUCTCATEGORY", produkt},
        {"ProduktKategorien", "SUP_PRODUCT_CATEGORIES", nullptr, nullptr, QString()},
        {"AngebotsKategorien", "SUP_OFFER_CATEGORIES", "MOV_OFFERS", "OFFER_CATEGORY", kategorie},
        {"AngebotsStatus", "SUP_OFFER_STATES", "MOV_OFFERS", "OFFER_STATE", status},
        {"AuftragsKategorien", "SUP_ORDER_CATEGORIES", "MOV_ORDERS", "ORDER_CATEGORY", kategorie},
        {"AuftragsStatus", "SUP_ORDER_STATES", "MOV_ORDERS", "ORDER_STATE", status},
        {"LieferscheinKategorien", "SUP_DELIVERY_CATEGORIES", "MOV_DELIVERIES", "DELIVERY_CATEGORY", kategorie},
        {"LieferscheinStatus", "SUP_DELIVERY_STATES", "MOV_DELIVERIES", "DELIVERY_STATE", status},
        {"RechnungsKategorien", "SUP_INVOICE_CATEGORIES", "MOV_INVOICES", "INVOICE_CATEGORY", kategorie},
        {"GutschriftsKategorien", "SUP_CREDIT_CATEGORIES", "MOV_CREDITS", "CREDIT_CATEGORY", kategorie},
        {"BriefKategorien", "SUP_LETTER_CATEGORIES", "MOV_LETTERS", "LETTER_CATEGORY", kategorie},
        {"BriefStatus", "SUP_LETTER_STATES", "MOV_LETTERS", "LETTER_STATE", status},
        {"BestellKategorien", "SUP_PURCHASE_ORDER_CATEGORIES", "MOV_PURCHASE_ORDERS", "PURCHASE_ORDER_CATEGORY", kategorie},
        // A purchase order's state column is its own (cancelled or not), no row of this list: the row goes.
        {"BestellStatus", "SUP_PURCHASE_ORDER_STATES", "MOV_PURCHASE_ORDERS", "PURCHASE_ORDER_STATE", QString()},
        {"Preisanfragekategorien", "SUP_PRICE_INQUIRY_CATEGORIES", "MOV_PRICE_INQUIRIES", "PRICEINQUIRY_CATEGORY", kategorie},
        {"Preisanfragestatus", "SUP_PRICE_INQUIRY_STATES", "MOV_PRICE_INQUIRIES", "PRICEINQUIRY_STATE", status},
    };
    oeffnen(0);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.liste) + (f.tabelle ? " in use" : " unused"));
        const QString liste = QLatin1String(f.liste);
        sql(QStringLiteral("insert into %1 (ID, LABEL_L01) values (700, 'Prüfliste Süd')").arg(liste));
        // Keeps the document's own value for this round, so that the reset below can put it back.
        // It hides the fixture member of the same name.
        QString vorher;
        if (f.tabelle) {
            const QString tabelle = QLatin1String(f.tabelle);
            const QString spalte = QLatin1String(f.spalte);
            // A subselect used in both the read and the update, so that both hit the same row: the
            // lowest positive ID of the product or document table.
            const QString erster = QStringLiteral("(select min(ID) from %1 where ID > 0)").arg(tabelle);
            vorher = wert(QStringLiteral("select %1 from %2 where ID = %3").arg(spalte, tabelle, erster)).toString();
            sql(QStringLiteral("update %1 set %2 = 700 where ID = %3").arg(tabelle, spalte, erster));
            // Proves that the use was really set up. In a table without a positive ID the
            // subselect yields null, the update touches nothing and the count is 0, which stops
            // the test instead of letting it check an unused row.
            ASSERT_EQ(wert(QStringLiteral("select count(*) from %1 where %2 = 700").arg(tabelle, spalte)).toInt(), 1);
        }
        // The table stores only the distinguishing end of the link name, so "AngebotsStatus"
        // becomes "RzURLLabelAngebotsStatus".
        fenster->LinkKlicken(QStringLiteral("RzURLLabel") + QLatin1String(f.link));
        dialoge().clear();
        if (f.meldung.isEmpty())
            dialoge().queue(ferolt::ui::ButtonYes);
        fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Prüfliste Süd"));
        fenster->ActionLoeschen->trigger();
        ASSERT_EQ(meldungen().size(), 1);
        if (!f.meldung.isEmpty())
            EXPECT_EQ(meldungen().first(), f.meldung);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from %1 where ID = 700").arg(liste)).toInt(), f.meldung.isEmpty() ? 0 : 1);
        // The reset looks for the value 700 and not for the row's ID, and an earlier value that
        // was null or empty is written back as 0. With the row itself deleted afterwards, the next
        // round can use ID 700 again, even in the same list.
        if (f.tabelle)
            sql(QStringLiteral("update %1 set %2 = %3 where %2 = 700")
                    .arg(QLatin1String(f.tabelle), QLatin1String(f.spalte), vorher.isEmpty() ? QStringLiteral("0") : vorher));
        sql(QStringLiteral("delete from %1 where ID = 700").arg(liste));
    }
}

// A document category with files asks; "Ja" deletes the row and moves its folder with the files to
// the trash, "Nein" keeps both, and a folder that a link leads out of the store is left alone.
TEST_F(KleinstammdatenAktionenTest, EineKategorieMitDateienGehtMitIhremOrdnerInDenPapierkorb)
{
    // Three separate temporary folders: the document store, the trash and a place outside the
    // store that the link will lead to. Nothing in this test touches the user's own documents or
    // trash.
    testsupport::TempFolder ablage, papierkorb, draussen;
    Trash::setFolder(papierkorb.path());
    // A reference into the global configuration, so the new path takes effect for the window at
    // once and has to be put back at the end of the test.
    TPfadEinstellungen &p = *Global()->glKonfiguration->PfadEinstellungen();
    const QString vorher = p.pePfadDokumenteMitMandant;
    p.pePfadDokumenteMitMandant = ablage.path() + QStringLiteral("/0/");
    // This is the folder the window is expected to use for the category "Verträge", the row with
    // ID 16: 0002 below 01 in the store. The file lies one level deeper, so the search for files
    // has to go into subfolders.
    const QString ordner = ablage.path() + QStringLiteral("/0/01/0002");
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("/1")));
    QFile datei(ordner + QStringLiteral("/1/Rahmenvertrag 2026.pdf"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("%PDF-1.4");
    datei.close();
    // The number in the question is the count of files found, here the single PDF written above.
    const QString frage = QStringLiteral("Es existieren noch 1 Dateien für diese Kategorie.\nWenn Sie diese Kategorie löschen, werden auch die "
                                         "Dateien gelöscht.\n\nMöchten Sie die Kategorie wirklich löschen?");
    // A lambda instead of a stored number, so that every use reads the current state of the table.
    const auto zeilen = [this] { return wert(QStringLiteral("select count(*) from SUP_DOCUMENT_CATEGORIES where ID = 16")).toInt(); };
    oeffnen(0);
    fenster->LinkKlicken(QStringLiteral("RzURLLabelDokumentenKategorienKunden"));

    // "Nein": both stay.
    fokus(QStringLiteral("CATEGORY"), QStringLiteral("Verträge"));
    // No is tested first, because Yes removes the row and the folder that the other two parts
    // need.
    dialoge().clear();
    dialoge().queue(ferolt::ui::ButtonNo);
    fenster->ActionLoeschen->trigger();
    EXPECT_EQ(meldungen(), QStringList{frage});
    EXPECT_EQ(zeilen(), 1);
    EXPECT_TRUE(QFileInfo::exists(datei.fileName()));

    // A folder that is a link to somewhere outside: the message, nothing deleted or moved.
    {
        // The real folder is moved aside under a second name and a link to the outside folder
        // takes its place. The content there has the same shape, a subfolder 1 with a file, so
        // only the location can be the reason for the refusal.
        const QString echt = ordner + QStringLiteral(".echt");
        ASSERT_TRUE(QDir().rename(ordner, echt));
        ASSERT_TRUE(QDir().mkpath(draussen.path() + QStringLiteral("/1")));
        QFile::copy(echt + QStringLiteral("/1/Rahmenvertrag 2026.pdf"), draussen.path() + QStringLiteral("/1/Fremd.pdf"));
        ASSERT_TRUE(QFile::link(draussen.path(), ordner));
        fokus(QStringLiteral("CATEGORY"), QStringLiteral("Verträge"));
        // No answer is queued, since the refusal has to come as a plain message before any
        // question.
        dialoge().clear();
        fenster->ActionLoeschen->trigger();
        EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Der Ordner dieser Kategorie liegt nicht im Dokumentenordner. Die Kategorie wird "
                                                          "nicht gelöscht.")});
        EXPECT_EQ(zeilen(), 1);
        EXPECT_TRUE(QFileInfo::exists(draussen.path() + QStringLiteral("/1/Fremd.pdf")));
        // Removes the link itself, not the folder it leads to. After that the name is free and the
        // real folder can be moved back for the last part.
        ASSERT_TRUE(QFile::remove(ordner));
        ASSERT_TRUE(QDir().rename(echt, ordner));
    }

    // "Ja": the row goes, the folder with its file is in the trash.
    fokus(QStringLiteral("CATEGORY"), QStringLiteral("Verträge"));
    dialoge().clear();
    dialoge().queue(ferolt::ui::ButtonYes);
    fenster->ActionLoeschen->trigger();
    EXPECT_EQ(meldungen(), QStringList{frage});
    EXPECT_EQ(zeilen(), 0);
    // The folder has to leave the store as a whole, not only lose its file.
    EXPECT_FALSE(QFileInfo::exists(ordner));
    // The trash keeps its content below "files", where the moved folder appears under its own name
    // with its inner structure intact: 01/0002/1 in the store becomes files/0002/1 here.
    EXPECT_TRUE(QFileInfo::exists(papierkorb.path() + QStringLiteral("/files/0002/1/Rahmenvertrag 2026.pdf")));

    // The configuration and the trash folder are shared with the other tests and would otherwise
    // keep pointing to temporary folders that vanish when this test ends.
    p.pePfadDokumenteMitMandant = vorher;
    Trash::setFolder({});
}

// A calculation template in use asks the window's own question only, "Nein" keeps and "Ja" deletes
// it; a document category without files goes through the delete routine's question.
TEST_F(KleinstammdatenAktionenTest, BenutzteKalkulationsvorlageUndLeereKategorie)
{
    sql(QStringLiteral("insert into SUP_CALCULATION_TEMPLATES (ID, LABEL_L01, CALCTYPE, DEFAULT_CALCULATION) values (700, 'Aufschlag 30 %', 2, 0)"));
    // This one calculation row refers to the template and makes it a used one. Unlike other used
    // rows the template may still be deleted, but only after a question of its own.
    sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, TEMPLATEID) values (700, 700)"));
    oeffnen(0);
    fenster->LinkKlicken(QStringLiteral("RzURLLabelKalkulationsvorlagenVKPreise"));
    const QString frage = QStringLiteral("Die ausgewählte Kalkulationsvorlage wurde bereits in mindestens einer VK-Preis-Kalkulation verwendet.\n"
                                         "Nach dem Löschen würde die Kalkulation unverändert bleiben und lediglich als individuelle Kalkulation "
                                         "gekennzeichnet werden.\n\nMöchten Sie die ausgewählte Kalkulationsvorlage trotzdem löschen?");
    // The order matters: No has to come first, because after Yes the template no longer exists for
    // a second round.
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        dialoge().clear();
        dialoge().queue(ja ? ferolt::ui::ButtonYes : ferolt::ui::ButtonNo);
        fokus(QStringLiteral("LABEL_L01"), QStringLiteral("Aufschlag 30 %"));
        fenster->ActionLoeschen->trigger();
        // The whole list is compared, so the window's question must be the only dialog even after
        // Yes, when the row is actually deleted.
        EXPECT_EQ(meldungen(), QStringList{frage}) << "no second question of the delete routine";
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_CALCULATION_TEMPLATES where ID = 700")).toInt(), ja ? 0 : 1);
    }

    sql(QStringLiteral("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO, DEFAULT_CATEGORY, ISACTIVE, IS_SYSTEM) "
                       "values (700, 'Leer', 1, 99, 0, -1, 0)"));
    fenster->LinkKlicken(QStringLiteral("RzURLLabelDokumentenKategorienKunden"));
    // The new category has folder number 99, for which this test creates no files, so the question
    // about files must not appear and the ordinary delete question takes its place.
    dialoge().clear();
    dialoge().queue(ferolt::ui::ButtonYes);
    fokus(QStringLiteral("CATEGORY"), QStringLiteral("Leer"));
    fenster->ActionLoeschen->trigger();
    EXPECT_EQ(meldungen().size(), 1) << "the delete routine's question";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_DOCUMENT_CATEGORIES where ID = 700")).toInt(), 0);
}

// A country that an address or a contact person's private address carries stays, with a word why,
// and keeps its VAT sets; the addresses keep only the country's code, so without its row they
// showed and printed no country. It was deleted after the plain question.
TEST_F(KleinstammdatenAktionenTest, EinLandMitAnschriftenBleibt)
{
    const QString meldung = QStringLiteral("Das ausgewählte Land wird bereits in mindestens einem Kontakt verwendet und kann daher "
                                           "nicht gelöscht werden.");
    // One place where a country code can be stored. The second round holds the code in lower case
    // while the country has "DK", so the search for addresses has to ignore upper and lower case.
    struct Fall
    {
        const char *tabelle;
        const char *spalte;
        const char *code; // as the address holds it
    };
    const Fall faelle[] = {
        {"BAS_CONTACT_ADDRESSES", "COUNTRY", "DK"},
        {"BAS_CONTACT_PERSONS", "PRIV_COUNTRY", "dk"},
    };
    sql(QStringLiteral("insert into SUP_COUNTRIES (ID, COUNTRY_L01, DEFAULT_COUNTRY, ALPHA_2, ALPHA_3) values (700, 'Dänemark', 0, 'DK', 'DNK')"));
    // The VAT set is marked as not belonging to the system, so it cannot be what stops the delete.
    // COUNTRYID holds the country's ID as text, hence the quotes.
    sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, IS_SYSTEM) values (700, '700', 2020, 2100, 25, 0)"));
    oeffnen(0);
    fenster->LinkKlicken(QStringLiteral("RzURLLabelLaender"));
    // This test deletes with a click on the button and not through the action, so it also covers
    // the connection between the two. The button is found by its object name and lies in the
    // window that oeffnen() has shown.
    auto *loeschen = fenster->findChild<QPushButton *>(QStringLiteral("ButtonLoeschen"));
    ASSERT_NE(loeschen, nullptr);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tabelle);
        const QString tabelle = QLatin1String(f.tabelle);
        const QString spalte = QLatin1String(f.spalte);
        const QString erster = QStringLiteral("(select min(ID) from %1 where ID > 0)").arg(tabelle);
        // The address keeps its own code here until the end of the round, so the second round
        // finds the country used by the contact person alone.
        const QString vorher = wert(QStringLiteral("select %1 from %2 where ID = %3").arg(spalte, tabelle, erster)).toString();
        sql(QStringLiteral("update %1 set %2 = '%3' where ID = %4").arg(tabelle, spalte, QLatin1String(f.code), erster));
        dialoge().clear();
        // A Yes is queued although no question may come. Should the window ask after all, the
        // delete would go through and both the message check and the row count would fail.
        dialoge().queue(ferolt::ui::ButtonYes);
        fokus(QStringLiteral("COUNTRY_L01"), QStringLiteral("Dänemark"));
        QTest::mouseClick(loeschen, Qt::LeftButton);
        EXPECT_EQ(meldungen(), QStringList{meldung});
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_COUNTRIES where ID = 700")).toInt(), 1);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VATCODES where COUNTRYID = '700'")).toInt(), 1);
        EXPECT_TRUE(stehtAuf(QStringLiteral("COUNTRY_L01"), QStringLiteral("Dänemark")));
        // An earlier code is written back in quotes, for example 'DE', while an empty or null
        // value goes back as null without quotes.
        sql(QStringLiteral("update %1 set %2 = %3 where ID = %4")
                .arg(tabelle, spalte, vorher.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(vorher), erster));
    }
    // Without an address in it the country goes after the question; so does one without an ISO
    // code, though addresses without a country hold an empty code too.
    sql(QStringLiteral("insert into SUP_COUNTRIES (ID, COUNTRY_L01, DEFAULT_COUNTRY) values (701, 'Ödland', 0)"));
    // An address with an empty code is set up because "Ödland" has no ISO code. Comparing empty
    // with empty would count this address as a use and block the delete.
    sql(QStringLiteral("update BAS_CONTACT_ADDRESSES set COUNTRY = '' where ID = (select min(ID) from BAS_CONTACT_ADDRESSES where ID > 0)"));
    // The list is loaded again so that the row inserted since the last click can be focused.
    fenster->LinkKlicken(QStringLiteral("RzURLLabelLaender"));
    const std::pair<const char *, int> laender[] = {{"Dänemark", 700}, {"Ödland", 701}};
    for (const auto &[land, id] : laender) {
        SCOPED_TRACE(land);
        dialoge().clear();
        dialoge().queue(ferolt::ui::ButtonYes);
        // The names are plain character literals with umlauts, so they are read as UTF-8; a
        // Latin-1 conversion would turn each umlaut into two characters and the row would not be
        // found.
        fokus(QStringLiteral("COUNTRY_L01"), QString::fromUtf8(land));
        QTest::mouseClick(loeschen, Qt::LeftButton);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_COUNTRIES where ID = %1").arg(id)).toInt(), 0);
    }
}

// A country goes with its VAT sets: left behind, their rates were still offered for the year. A
// country with the system's sets, which cannot be deleted, stays with them.
TEST_F(KleinstammdatenAktionenTest, EinLandGehtMitSeinenMehrwertsteuersaetzen)
{
    // The country has two VAT sets for different years, so the check afterwards shows that every
    // set goes with it and not only the current one. Both are marked as not belonging to the
    // system.
    sql(QStringLiteral("insert into SUP_COUNTRIES (ID, COUNTRY_L01, DEFAULT_COUNTRY, ALPHA_2, ALPHA_3) values (700, 'Dänemark', 0, 'DK', 'DNK')"));
    sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, IS_SYSTEM) values (700, '700', 2010, 2019, 25, 0)"));
    sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, IS_SYSTEM) values (701, '700', 2020, 2100, 25, 0)"));
    // The name of country 1 is taken from the data, because fokus() needs the text exactly as the
    // list displays it.
    const QString deutschland = wert(QStringLiteral("select COUNTRY_L01 from SUP_COUNTRIES where ID = 1")).toString();
    oeffnen(0);
    fenster->LinkKlicken(QStringLiteral("RzURLLabelLaender"));
    dialoge().clear();
    // A single Yes is enough for the country and its VAT sets.
    dialoge().queue(ferolt::ui::ButtonYes);
    fokus(QStringLiteral("COUNTRY_L01"), QStringLiteral("Dänemark"));
    fenster->ActionLoeschen->trigger();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_COUNTRIES where ID = 700")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VATCODES where COUNTRYID = '700'")).toInt(), 0);

    dialoge().clear();
    // No answer is queued for the second country, because its system sets must lead to a message
    // and not to a question.
    fokus(QStringLiteral("COUNTRY_L01"), deutschland);
    fenster->ActionLoeschen->trigger();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Für das ausgewählte Land sind Mehrwertsteuersätze des Systems hinterlegt. "
                                                      "Das Land kann daher nicht gelöscht werden.")});
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_COUNTRIES where ID = 1")).toInt(), 1);
    // Together with the count above this shows that the refusal came before anything was removed:
    // the country and its VAT set are both still there.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VATCODES where COUNTRYID = '1'")).toInt(), 1);
}
