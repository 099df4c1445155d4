/*
 * Takes record locks through additional database attachments and checks that the foreign-key
 * search, the lock window and its entry routine report them. The fixture builds a master row with
 * two customer references, and halter() makes an attachment that holds a chosen row. The search
 * object is shared: a test asks it directly, and the window asks the same object again on each
 * refresh. A lock lasts as long as its holder object, so resetting a holder is how a test ends the
 * editing at the other workstation.
 */
#include "FreshDatabase.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_DatensatzSperrungenAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/memtable/MemTable.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A customer and a product referred to by a master row; two other attachments lock them.
class SperrListe : public ::testing::Test
{
protected:
    // The global active database is pointed at the data module's own connection and transaction,
    // so the module must exist and be attached first. Master row 10 refers to customers 1 and 2
    // through two separate columns, which gives the search two candidates.
    void SetUp() override
    {
        dm = std::make_unique<TFO_HauptdatenModulDM>(ordner.path());
        dm->IB_ConnectionMain.attach(datenbank.params());
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
        for (const char *sql : {
                 "create table T_CUSTOMER (ID integer not null primary key, NAME1 varchar(50), CONTACTNO varchar(20))",
                 "create table T_MASTER (ID integer not null primary key, CUSTOMER integer references T_CUSTOMER (ID), "
                 "OTHER integer references T_CUSTOMER (ID))",
                 "insert into T_CUSTOMER (ID, NAME1, CONTACTNO) values (1, 'Meier GmbH', 'K-100')",
                 "insert into T_CUSTOMER (ID, NAME1, CONTACTNO) values (2, 'Schulz AG', 'K-200')",
                 "insert into T_MASTER (ID, CUSTOMER, OTHER) values (10, 1, 2)",
             })
            datenbank.connection().executeImmediate(QString::fromLatin1(sql));
        suche.TabelleHinzufuegen(QStringLiteral("T_MASTER"), QString(), taMaster);
        // Fixed workstation data makes the expected "PC-7" column the same on whatever machine
        // runs the test.
        datensatzsperre::setRechnerDatenQuelle([](QString &n, QString &a) {
            n = QStringLiteral("PC-7");
            a = QStringLiteral("10.1.1.7");
        });
    }
    // The holders were given raw pointers to the connections, so they go before the connections
    // are cleared. The workstation source is not part of the fixture and would otherwise stay set
    // for later tests.
    void TearDown() override
    {
        halterA.reset();
        halterB.reset();
        verbindungen.clear();
        datensatzsperre::setRechnerDatenQuelle({});
        dm.reset();
    }
    // Opens one attachment per holder and keeps it in the vector, because the holder gets a plain
    // pointer. The vector may grow freely: it moves the unique_ptr, not the connection behind it.
    // The answer must be 0, or the lock was not free to take.
    std::unique_ptr<TBenutzerDatensatzSperrung> halter(int id, const QString &tabelle)
    {
        verbindungen.push_back(datenbank.attachAnother());
        auto h = std::make_unique<TBenutzerDatensatzSperrung>(verbindungen.back().get());
        EXPECT_EQ(h->IstDatensatzInBearbeitung(nullptr, id, tabelle, false, false), 0);
        return h;
    }
    // A cell without an item becomes an empty string, so the list has one entry per column and
    // positions stay comparable.
    QStringList zeile(QTableWidget *grid, int r)
    {
        QStringList z;
        for (int c = 0; c < grid->columnCount(); ++c)
            z << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return z;
    }

    testsupport::TempFolder ordner;
    testsupport::FreshDatabase datenbank;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::vector<std::unique_ptr<db::FbConnection>> verbindungen;
    std::unique_ptr<TBenutzerDatensatzSperrung> halterA;
    std::unique_ptr<TBenutzerDatensatzSperrung> halterB;
    TFremdSchluesselSperrungen suche;
};

TEST(SperrListeTabellen, DescribingColumnsByTable)
{
    using DM = TFO_DatensatzSperrungenAnzeigenDM;
    // Lower case and a trailing blank must still find the table, while an unknown table yields an
    // empty string.
    EXPECT_EQ(DM::NamensFeldZuTabelle(QStringLiteral("mov_payment_positions ")), QStringLiteral("USERNAME"));
    EXPECT_EQ(DM::NummernFeldZuTabelle(QStringLiteral("MOV_PAYMENT_POSITIONS")), QStringLiteral("AMOUNT"));
    EXPECT_EQ(DM::NamensFeldZuTabelle(QStringLiteral("SYS_YEARS")), QStringLiteral("ID"));
    EXPECT_EQ(DM::DatenartZuTabelle(QStringLiteral("SUP_CURRENCIES")), QStringLiteral("Währung"));
    EXPECT_EQ(DM::NummernFeldZuTabelle(QStringLiteral("BAS_CONTACTS")), QStringLiteral("CONTACTNO"));
    EXPECT_EQ(DM::NamensFeldZuTabelle(QStringLiteral("T_UNKNOWN")), QString());
    EXPECT_EQ(DM::DatenartZuTabelle(QStringLiteral("T_UNKNOWN")), QString());
}

TEST_F(SperrListe, ShowsTheLockedRecordsAndEmptiesWhenTheLocksEnd)
{
    // A lock row of a described table and one of a table the list does not know, held by two
    // other attachments.
    datenbank.connection().executeImmediate(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERKEY) values (51, 'Meier', 'K-100')"));
    halterA = halter(51, QStringLiteral("BAS_USERS"));
    halterB = halter(2, QStringLiteral("T_CUSTOMER"));

    TGesperrteDatensaetze erste;
    // Row 10 refers to customers 1 and 2, but 2 alone is held. User 51 is locked too, yet no
    // foreign key of T_MASTER leads to it, hence one hit.
    suche.ErmittleAlleFremdSchluesselSperrungen(nullptr, 10, erste);
    ASSERT_EQ(erste.size(), 1u);

    TFO_DatensatzSperrungenAnzeigenDM daten;
    daten.ZeigerAufFremdSchluesselSperrObjekt = &suche;
    daten.TextFuerErklaerungTeil1 = QStringLiteral("Der Auftrag");
    daten.TextFuerErklaerungTeil2 = QStringLiteral("er");
    // The list is written by hand so that it also holds the user row, which the search itself
    // would not deliver.
    TGesperrteDatensaetze liste{{51, QStringLiteral("BAS_USERS")}, {2, QStringLiteral("T_CUSTOMER")}};
    ASSERT_TRUE(daten.FuelleMemTable(liste));
    TFO_DatensatzSperrungenAnzeigen01 fenster(daten);
    fenster.show();
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Datensatzsperrungen"));
    EXPECT_TRUE(fenster.cxLabelErklaerung->text().startsWith(QStringLiteral("Der Auftrag kann nicht gespeichert werden, weil er Datensätze")));
    EXPECT_EQ(fenster.JvThreadTimerSperrPruefung->interval(), 10000);
    EXPECT_TRUE(fenster.JvThreadTimerSperrPruefung->isActive());
    QTableWidget *grid = fenster.cxGridSperrungen;
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Datenart"));
    EXPECT_EQ(zeile(grid, 0).mid(0, 4), (QStringList{QStringLiteral("Benutzer"), QStringLiteral("K-100"),
                                                     QStringLiteral("Meier"), QStringLiteral("PC-7")}));
    // A table the list does not describe: no name, number or kind.
    EXPECT_EQ(zeile(grid, 1).mid(0, 4), (QStringList{QString(), QString(), QString(), QStringLiteral("PC-7")}));

    // The refresh asks the foreign-key search again: T_CUSTOMER 2 is still referenced and held.
    fenster.JvThreadTimerSperrPruefungTimer();
    // Two rows shrink to one: user 51 is still locked by halterA, but the refresh replaces the
    // handed-in list with the search result for row 10.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(zeile(grid, 0).at(3), QStringLiteral("PC-7"));
    EXPECT_TRUE(fenster.JvThreadTimerSperrPruefung->isActive());

    // Ending the second holder releases customer 2, the last hit of the search, so the next
    // refresh leaves no row.
    halterB.reset();
    fenster.JvThreadTimerSperrPruefungTimer();
    EXPECT_EQ(grid->rowCount(), 0);

    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QCoreApplication::sendEvent(&fenster, &f12);
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    EXPECT_FALSE(fenster.JvThreadTimerSperrPruefung->isActive());
}

TEST_F(SperrListe, EntryRoutineAnswersByTheWayTheWindowWasClosed)
{
    halterA = halter(1, QStringLiteral("T_CUSTOMER"));
    DatensatzSperrungenAnzeigenInstallieren();
    for (bool schliessen : {true, false}) {
        // The entry routine blocks while its window is open, so the closing is scheduled
        // beforehand and runs inside the window's event loop. The cast to void is needed because
        // both branches of the conditional must have the same type and close() returns bool.
        QTimer::singleShot(0, [schliessen] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<TFO_DatensatzSperrungenAnzeigen01 *>(w); f && f->isVisible())
                    schliessen ? f->ActionSchliessenExecute() : (void)f->close();
        });
        EXPECT_EQ(suche.ZeigeAlleFremdSchluesselSperrungenAn(nullptr, 10, QStringLiteral("A"), QStringLiteral("b")),
                  schliessen ? 1 : 2);
    }
    // The installed display is a global setting, so it is removed before other tests run.
    fremdschluesselsperren::setAnzeige({});
}

} // namespace
