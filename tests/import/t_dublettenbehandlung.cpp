/*
 * Exercises the duplicate search over staged import rows, the window that lists the duplicates
 * found, and the whole processing run around the search: mapping, mandatory check, numbering and
 * closing statements. The contact tests build on a chain of fixtures that stage rows in one open
 * transaction, set criteria, mode and data set on a processing object, run it, then read back the
 * staging tables and the collected log. That transaction is rolled back afterwards, while
 * generators keep the numbers they have drawn. Several fixtures swap process-wide hooks and
 * settings, which their teardown has to put back. The last part compares two full runs over the
 * same file, one reading the staged rows back and one given the staging's result in memory.
 */
#include "import/uUN_Datenverarbeitung.h"
#include "import/uUN_Dublettenbehandlung.h"
#include "import/uUN_Datenimport.h"
#include "import/Zwischenstand.h"
#include "import/uFO_DublettenAnzeigenDM.h"
#include "import/uUN_Importlog.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktVerwaltung.h"
#include "OwnTransactionRead.h"
#include "platform/ui/DialogSeam.h"

#include "DemoCompany.h"
#include "NumberRules.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "platform/ui/grid/GridStoredPropertySwitches.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include "import/readers/WorkbookReaders.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "ui/grids/GridPrint.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Fixture with one existing contact and three staged contact rows: rows 1 and 3 carry the
// contact's name and postcode, row 2 matches nothing. The import modes, as the tests read them
// back, are 0 for undecided, 1 for new, 2 for an update of the whole record, 3 for an update of
// the fields read and 4 for discarded.
class Dublettensuche : public ::testing::Test
{
protected:
    testsupport::DemoCompany firma;
    std::unique_ptr<db::FbTransaction> t;
    TImportLog log;
    // Declared after the transaction and the log because it is built from pointers to both, and
    // members are destroyed in reverse order.
    std::unique_ptr<TVerarbeitungsVorgang> v;
    // What one call of the display hook was given: the mode, the compared fields and the rows,
    // copied out while the data set is still there to be read.
    struct Anzeige
    {
        TDublettenAnzeigeModus modus;
        QStringList felder;
        QList<QPair<int, int>> zeilen; // ID, GROUPINDEX
    };
    // One entry for each time the search shows its duplicates, in the order of the calls. An empty
    // list after a search means that no group was found within the file.
    QList<Anzeige> anzeigen;

    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        // The hook takes the place of the window, so a search does not stop at a modal dialog. It
        // returns 0, which is also what the real window gives when no row is taken over.
        dublettenAnzeigenEinstieg() = [this](db::FbTransaction *, TDatenArt, TDublettenAnzeigeModus m, const QStringList &f,
                                             db::DataSet *d) {
            Anzeige a{m, f, {}};
            for (d->first(); !d->eof(); d->next())
                a.zeilen.append({d->field(QStringLiteral("ID")).asInteger(), d->field(QStringLiteral("GROUPINDEX")).asInteger()});
            anzeigen << a;
            return 0;
        };
        // Everything the fixture writes and reads goes through this one transaction. The
        // processing object gets the same one, so it sees the rows without a commit.
        t = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection);
        t->start();
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, PAYMENT_CONDITIONID_OFFERS, CONTACT_CATEGORY) "
            "values (100, 1, 'K-10000', 'Müller & Söhne GmbH', 2, 4)");
        sql("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, NAME1) values (300, 100, 'Müller')");
        sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ZIPCODE, CITY) values (200, 100, '10115', 'Berlin')");
        // The contact is linked to its main address and main person last, once both rows exist
        // under the IDs 200 and 300.
        sql("update BAS_CONTACTS set MAIN_ADDRESSID = 200, MAIN_PERSONID = 300 where ID = 100");
        // The values are passed with their SQL quotes, so the name of row 2 is an empty string and
        // not null.
        stage(1, "'Müller & Söhne GmbH'", "'10115'");
        stage(2, "''", "'80331'");
        stage(3, "'Müller & Söhne GmbH'", "'10115'");
        v = std::make_unique<TVerarbeitungsVorgang>(t.get(), &log);
        // Turns the visible processing off. The progress window can still be reached through
        // FortschrittsAnzeigeFenster while a search runs, which the progress test relies on.
        v->vervVisuelleVerarbeitung = false;
        // The criteria on offer, each with its column and the caption used in the log. This array
        // starts at the first real kind, hence the index idaKunden - 1, whereas
        // voVerarbeitungsSchritte further down is indexed by the kind itself.
        v->vervDublettenFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1"), QStringLiteral("Firma")},
                                                 TImportFeld{QStringLiteral("MAIN_ADDRESS_ZIPCODE"), QStringLiteral("PLZ")},
                                                 TImportFeld{QStringLiteral("CONTACTKIND_STR"), QStringLiteral("Kontaktart")}};
        // The columns the file supplied. Mode 3 limits an update to them, so a payment condition,
        // which is not listed, is taken from the existing record.
        v->vervEingeleseneFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1")},
                                                   TImportFeld{QStringLiteral("MAIN_ADDRESS_ZIPCODE")}};
        v->SetzeDurchzufuehrungskennzeichenDublettensuche(idaKunden, true);
        // One character for each criterion in list order, 1 meaning ticked. With "11" the name and
        // the postcode are compared, and the third criterion, which has no character, is left out.
        v->SetzeAusgewaehlteDublettenFelder(idaKunden, QStringLiteral("11"));
        v->SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenNurEingeleseneFelder);
        // Selects the staging rows the search works on. A search for another kind than the one
        // selected here ends with -3, as the last case of Cases shows.
        v->DatenmengeZuImportDatenArt(idaKunden);
    }
    void TearDown() override
    {
        // The hook is process-wide, so the real window has to go back in after each test. A lambda
        // left behind would write into a fixture that no longer exists.
        dublettenAnzeigenEinstieg() = DublettenAnzeigenFenster;
        // The processing object goes before the rollback because it holds the raw transaction
        // pointer. The transaction itself is tested for null since gtest calls TearDown even when
        // SetUp stopped at its first assertion.
        v.reset();
        if (t && t->isActive())
            t->rollback();
    }
    // Inserts one staged contact of type 1. Name and postcode are SQL fragments, so the caller
    // supplies the quotes. Both are filled in by a single arg call, which keeps a percent sign in
    // the first value from being taken for the placeholder of the second.
    void stage(int id, const char *name, const char *plz, int modus = 0)
    {
        sql(QStringLiteral("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1, MAIN_ADDRESS_ZIPCODE) values "
                           "(%1, 1, %2, %3, %4)")
                .arg(id)
                .arg(modus)
                .arg(QString::fromUtf8(name), QString::fromUtf8(plz))
                .toUtf8()
                .constData());
    }
    // Runs at once inside the fixture's transaction, so the next search or query sees the change.
    void sql(const char *s) { companycontext::require(nullptr).connection->executeImmediate(QString::fromUtf8(s), t.get()); }
    // Reads one column of one staged row back. A null turns into 0 through toInt, so the checks of
    // CONTACTID against 0 accept both a stored 0 and a null.
    QVariant wert(const QString &spalte, int id)
    {
        return firstValue(companycontext::require(nullptr).connection, t.get(), QStringLiteral("select %1 from SYS_IMPORT_CONTACTS where ID = %2").arg(spalte).arg(id));
    }
    int modus(int id) { return wert(QStringLiteral("IMPORT_MODE"), id).toInt(); }
    QString protokoll() const { return log.ilLogDatei.join(QLatin1Char('\n')); }
};

TEST_F(Dublettensuche, WithinTheFileAndAgainstTheExistingRecords)
{
    // Reads the generator without advancing it: gen_id with a step of 0 returns the last number
    // drawn, and the next record gets that plus 1. It has to be read before the search, which
    // draws a number for row 2.
    const qint64 naechste = [&] {
        db::FbCursor q(companycontext::require(nullptr).connection, t.get());
        q.sql() << QStringLiteral("select gen_id(BAS_CONT_PRIMARYKEY, 0) from RDB$DATABASE");
        q.open();
        return q.fieldByIndex(0).asInt64() + 1;
    }();
    ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
    ASSERT_EQ(anzeigen.size(), 1);
    EXPECT_EQ(anzeigen[0].modus, damEinfacheAnzeige);
    EXPECT_EQ(anzeigen[0].felder, (QStringList{QStringLiteral("NAME1"), QStringLiteral("MAIN_ADDRESS_ZIPCODE")}));
    // Pairs of row ID and group index, with groups numbered from 1. Rows 1 and 3 form group 1 and
    // row 2 is in no group.
    EXPECT_EQ(anzeigen[0].zeilen, (QList<QPair<int, int>>{{1, 1}, {3, 1}}));

    // Row 1 leads its group and matches contact 100 alone. It becomes an update of that record and
    // takes over its ID, its number, its main person and address, and the payment condition and
    // category stored with it.
    EXPECT_EQ(modus(1), 3);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 1).toInt(), 100);
    EXPECT_EQ(wert(QStringLiteral("CONTACTNO"), 1).toString(), QStringLiteral("K-10000"));
    EXPECT_EQ(wert(QStringLiteral("MAIN_PERSON_ID"), 1).toInt(), 300);
    EXPECT_EQ(wert(QStringLiteral("MAIN_ADDRESS_ID"), 1).toInt(), 200);
    EXPECT_EQ(wert(QStringLiteral("PAYMENT_CONDITIONID"), 1).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("CONTACT_CATEGORY"), 1).toInt(), 4);
    EXPECT_EQ(modus(2), 1);
    // Row 2 fits no record, so it is new and receives the ID worked out before the search.
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 2).toLongLong(), naechste);
    // A later member of a group is not taken back as an update, though the mode updates only
    // the fields read: the log says only the first row of a group counts, and a second update
    // of the same record would overwrite the first.
    EXPECT_EQ(modus(3), 4);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 3).toInt(), 0);
    // Each row left out says why.
    EXPECT_EQ(v->Abweisungsgrund(idaKunden, 3),
              QStringLiteral("Duplikat von ID 1 (\"Firma\", \"PLZ\"): nur der erste Datensatz der Duplikatengruppe wird berücksichtigt"));
    // A row that will be imported has an empty reason, whether as an update or as a new record.
    EXPECT_EQ(v->Abweisungsgrund(idaKunden, 1), QString());
    EXPECT_EQ(v->Abweisungsgrund(idaKunden, 2), QString());

    const QString l = protokoll();
    // The log names the chosen option, the ticked criteria by their captions, and each row of a
    // group with its ID and compared values separated by semicolons.
    EXPECT_TRUE(l.contains(QStringLiteral("Dublettensuche")));
    EXPECT_TRUE(l.contains(QStringLiteral("Option für gefundene Duplikate: Aktualisieren (teilweise)")));
    EXPECT_TRUE(l.contains(QStringLiteral("Zu prüfende Felder: \"Firma\", \"PLZ\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("Die Prüfung der zu importierenden Daten nach folgenden Suchkriterien (\"Firma\", \"PLZ\") "
                                          "ergab folgende Duplikatengruppen, von denen jeweils nur der erste Datensatz "
                                          "berücksichtigt wird:")))
        << l.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("ID 1; Müller & Söhne GmbH; 10115")));
    EXPECT_TRUE(l.contains(QStringLiteral("ID 3; Müller & Söhne GmbH; 10115")));
}

TEST_F(Dublettensuche, TheProgressWindowShowsTheFileSearchThenEachRowComparedWithTheRecords)
{
    // What the window shows whenever the search lets the events through.
    QStringList gesehen;
    // A timer with an interval of 0 fires on each pass of the event loop, so it samples the window
    // at the moments when the search processes events.
    QTimer blick;
    blick.setInterval(0);
    QObject::connect(&blick, &QTimer::timeout, [&] {
        if (TFO_FortschrittsAnzeige01 *f = FortschrittsAnzeigeFenster()) {
            const QString s = f->RzLabelThema->text() + QStringLiteral(" | ") + f->cxLabelAktuellerVorgang->text() + QStringLiteral(" | ")
                              + QString::number(f->AdvSmoothProgressBarFortschritt->value()) + QLatin1Char('/')
                              + QString::number(f->AdvSmoothProgressBarFortschritt->maximum());
            // Repeated samples of the same state are dropped. The list then holds changes alone
            // and does not depend on how often the timer fired.
            if (gesehen.isEmpty() || gesehen.last() != s)
                gesehen << s;
        }
    });
    blick.start();
    ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
    blick.stop();
    const QString datei = QStringLiteral("Dublettensuche (Kunden, Quelldaten) | ");
    const QString vorhanden = QStringLiteral("Dublettensuche (Kunden, Vorhandene Daten) | ");
    // The comparison with the records is seen at 0 of 3 while it is prepared and then at rows 2
    // and 3. No state for row 1 is expected, and the text has to agree with the bar at each step.
    const QStringList vergleich{vorhanden + QStringLiteral("Prüfung vorbereiten... | 0/3"),
                                vorhanden + QStringLiteral("Prüfen des Datensatzes 2 von 3 | 2/3"),
                                vorhanden + QStringLiteral("Prüfen des Datensatzes 3 von 3 | 3/3")};
    QStringList ohneDatei;
    // The states of the search within the file are left out of the exact comparison. For that
    // phase it is enough that the first state seen belongs to it.
    for (const QString &g : gesehen)
        if (g.startsWith(vorhanden))
            ohneDatei << g;
    EXPECT_EQ(ohneDatei, vergleich) << gesehen.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(gesehen.isEmpty());
    EXPECT_TRUE(gesehen.first().startsWith(datei)) << gesehen.join(QLatin1Char('\n')).toStdString();
    // The window has to be gone as soon as the search returns.
    EXPECT_FALSE(FortschrittsAnzeigeFenster());
}

TEST_F(Dublettensuche, ADiscardedRowMatchingOneRecordIsTakenBackOnlyToUpdateTheFieldsRead)
{
    // Row 1 alone, discarded before the search (as by the mandatory-field check); row 2, discarded
    // too, matches no record.
    sql("delete from SYS_IMPORT_CONTACTS where ID = 3");
    // Both remaining rows start as discarded, so the outcome depends on whether the chosen mode
    // allows a row to be taken back.
    sql("update SYS_IMPORT_CONTACTS set IMPORT_MODE = 4");
    // With the complete update the discarded row stays at 4 and gets no contact ID, although its
    // name and postcode match contact 100.
    v->SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenKomplett);
    ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
    EXPECT_EQ(modus(1), 4);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 1).toInt(), 0);
    // The second search runs over the same rows with nothing but the mode changed. Row 1 now goes
    // from 4 to 3 and is bound to contact 100.
    v->SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenNurEingeleseneFelder);
    ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
    EXPECT_EQ(modus(1), 3);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 1).toInt(), 100);
    EXPECT_EQ(wert(QStringLiteral("PAYMENT_CONDITIONID"), 1).toInt(), 2) << "kept from the record, not read";
    // Row 2 has no record it could update, so it stays discarded under either mode.
    EXPECT_EQ(modus(2), 4);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 2).toInt(), 0);
}

TEST_F(Dublettensuche, Cases)
{
    // Two matching records: new, and the criteria with the values in quotes.
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (101, 1, 'K-10001X', 'Müller & Söhne GmbH')");
    // Contact 101 becomes a second match for row 1 once its linked main address has the same
    // postcode as that of contact 100.
    sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ZIPCODE) values (201, 101, '10115')");
    sql("update BAS_CONTACTS set MAIN_ADDRESSID = 201 where ID = 101");
    sql("delete from SYS_IMPORT_CONTACTS where ID = 3");
    ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
    EXPECT_EQ(modus(1), 1);
    // The ambiguous row is bound to neither match: it gets a contact ID of its own, different from
    // 100 and 101.
    EXPECT_GT(wert(QStringLiteral("CONTACTID"), 1).toInt(), 0);
    EXPECT_NE(wert(QStringLiteral("CONTACTID"), 1).toInt(), 100);
    EXPECT_NE(wert(QStringLiteral("CONTACTID"), 1).toInt(), 101);
    EXPECT_TRUE(protokoll().contains(QStringLiteral("(NAME1 = \"Müller & Söhne GmbH\")"))) << protokoll().toStdString();
    EXPECT_TRUE(protokoll().contains(QStringLiteral("wodurch eine eindeutige Zuordnung nicht möglich ist")));
    // An entry of its own, not one of a file row's faults.
    EXPECT_TRUE(log.ilLogDatei.contains(QStringLiteral(
        "Zu folgenden Suchkriterien wurden mehrere Duplikate gefunden (where (CONTACTTYPE = 1) and (NAME1 = \"Müller & Söhne GmbH\") "
        "and (MAIN_ADDRESS_ZIPCODE = \"10115\")), wodurch eine eindeutige Zuordnung nicht möglich ist, so dass der zu "
        "importierende Datensatz (ID 1) neu eingetragen wird.")))
        << protokoll().toStdString();
    EXPECT_TRUE(anzeigen.isEmpty()) << "no group within the file";

    // "...beibehalten": mode 4 with the record's ID; a row at 4 stays as it is.
    sql("delete from BAS_CONTACTS where ID = 101");
    // Modes and contact IDs are reset, because the search before has already decided these rows.
    // With contact 101 deleted, row 1 has a single match again.
    sql("update SYS_IMPORT_CONTACTS set IMPORT_MODE = 0, CONTACTID = 0");
    sql("update SYS_IMPORT_CONTACTS set IMPORT_MODE = 4 where ID = 2");
    v->SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imVerwerfen);
    ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
    EXPECT_EQ(modus(1), 4);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 1).toInt(), 100);
    EXPECT_EQ(v->Abweisungsgrund(idaKunden, 1),
              QStringLiteral("Duplikat des vorhandenen Datensatzes \"K-10000\", der beibehalten wird"));
    EXPECT_EQ(modus(2), 4);

    // All criteria empty: a new record, never bound to a record with empty columns.
    sql("update SYS_IMPORT_CONTACTS set IMPORT_MODE = 0, CONTACTID = 0, NAME1 = null, MAIN_ADDRESS_ZIPCODE = ' ' where ID = 2");
    // Contact 102 has neither name nor address. If an empty value were compared with an empty
    // value, row 2 would be bound to it. The blank postcode of row 2 counts as empty just like its
    // null name.
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO) values (102, 1, 'K-LEER')");
    v->SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenKomplett);
    ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
    EXPECT_EQ(modus(2), 1);
    EXPECT_NE(wert(QStringLiteral("CONTACTID"), 2).toInt(), 102);
    EXPECT_TRUE(log.ilLogDatei.contains(QStringLiteral("Für den zu importierenden Datensatz Nr. 2 sind alle Suchkriterien leer; "
                                                       "er wird neu eingetragen.")))
        << protokoll().toStdString();

    // CONTACTKIND_STR groups under its own name and compares through CONTACTKIND.
    sql("update SYS_IMPORT_CONTACTS set IMPORT_MODE = 0, CONTACTID = 0, CONTACTKIND_STR = 'Firma', CONTACTKIND = 2");
    sql("update BAS_CONTACTS set CONTACTKIND = 2 where ID = 100");
    // Ticks the first and the third criterion, so the name and the contact kind are compared and
    // the postcode is not.
    v->SetzeAusgewaehlteDublettenFelder(idaKunden, QStringLiteral("101"));
    anzeigen.clear();
    ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
    // The complete update is still selected from the step before, hence mode 2. The record is
    // found because its CONTACTKIND is 2 like that of the row.
    EXPECT_EQ(modus(1), 2);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 1).toInt(), 100);

    // No criterion ticked.
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    // A selection without any criterion is refused with a message and -2. The responder has to
    // exist before the call so that the message gets its answer.
    v->SetzeAusgewaehlteDublettenFelder(idaKunden, QStringLiteral("000"));
    EXPECT_EQ(v->DublettensucheDurchfuehren(idaKunden), -2);
    ASSERT_FALSE(dialoge.requests().isEmpty());
    EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Es sind keine Angaben zu den zu prüfenden Feldern gemacht worden.")));
    // No data set.
    v->SetzeAusgewaehlteDublettenFelder(idaKunden, QStringLiteral("1"));
    // The data set now belongs to another kind. The search for customers returns -3 although a
    // criterion is ticked.
    v->DatenmengeZuImportDatenArt(idaInteressenten);
    EXPECT_EQ(v->DublettensucheDurchfuehren(idaKunden), -3);
}

// The file's own duplicates are told from the rows the search reads, and the database groups
// them only where those rows may hold some. A row of the kind below ID 1, which the search never
// reads and which repeats no other, makes the database group them always: every case ends alike
// both ways, the rows, the groups shown and the log.
TEST_F(Dublettensuche, TheFilesDuplicatesAreThoseTheDatabaseGroups)
{
    // One staged row. The name and plz are SQL fragments with their own quotes, and plz goes into
    // whichever column the case uses as its second criterion.
    struct Zeile
    {
        int id, typ;
        const char *name, *plz;
        int modus, kontakt;
    };
    // One case with the rows to stage and the outcome expected in both runs. In the first one 5.5,
    // 5.50 and 5.51 go into a numeric column: rows 1 and 2 are equal there and form group 1, so
    // row 2 is discarded and row 3 is not. Equality follows the column's type, not the text
    // written in the statement.
    const struct
    {
        const char *fall;
        QList<Zeile> zeilen;
        // The IDs that must end at imVerwerfen. A row that was discarded before the search belongs
        // here as well, even if it is in no group, as row 2 does in the case of marked and
        // unmarked rows.
        QList<int> verworfen;
        // The pairs of ID and group index that must be shown, in this order. A row with an ID
        // below 1 can lead a group: of the rows -3 and 5 both are shown, and 5 is the one
        // discarded.
        QList<QPair<int, int>> gruppen;
        const char *danach; // a change of the rows before a second search, as a mapping makes
        const char *zweites = "MAIN_ADDRESS_ZIPCODE"; // the second criterion, beside NAME1
    } faelle[] = {
        {"a number", {{1, 1, "'Meier'", "5.5", 0, 0}, {2, 1, "'Meier'", "5.50", 0, 0}, {3, 1, "'Meier'", "5.51", 0, 0}},
         {2}, {{1, 1}, {2, 1}}, nullptr, "DISCOUNT"},
        {"a date", {{1, 1, "'Meier'", "'1980-02-01'", 0, 0}, {2, 1, "'Meier'", "'1980-02-02'", 0, 0}, {3, 1, "'Meier'", "'1980-02-01'", 0, 0}},
         {3}, {{1, 1}, {3, 1}}, nullptr, "MAIN_PERSON_BIRTHDAY"},
        {"trailing blanks", {{1, 1, "'Meier GmbH'", "'10115'", 0, 0}, {2, 1, "'Meier GmbH  '", "'10115'", 0, 0}}, {2}, {{1, 1}, {2, 1}}, nullptr},
        {"the case differs", {{1, 1, "'Meier GmbH'", "'10115'", 0, 0}, {2, 1, "'MEIER GMBH'", "'10115'", 0, 0}}, {}, {}, nullptr},
        {"another contact type", {{1, 1, "'Meier'", "'1'", 0, 0}, {2, 2, "'Meier'", "'1'", 0, 0}}, {}, {}, nullptr},
        {"an empty criterion",
         {{1, 1, "'Meier'", "null", 0, 0}, {2, 1, "'Meier'", "''", 0, 0}, {3, 1, "'Meier'", "null", 0, 0}},
         {3}, {{1, 1}, {3, 1}}, nullptr},
        {"every criterion empty", {{1, 1, "null", "null", 0, 0}, {2, 1, "null", "null", 0, 0}}, {}, {}, nullptr},
        {"a duplicate of a record",
         {{1, 1, "'Müller & Söhne GmbH'", "'10115'", 0, 0}, {2, 1, "'Meier'", "'1'", 0, 0}, {3, 1, "'Müller & Söhne GmbH'", "'10115'", 0, 0}},
         {3}, {{1, 1}, {3, 1}}, nullptr},
        {"rows marked and unmarked",
         {{1, 1, "'Meier'", "'1'", 1, 777}, {2, 1, "'Schulz'", "'2'", 4, 0}, {3, 1, "'Müller & Söhne GmbH'", "'10115'", 3, 100},
          {4, 1, "'Meier'", "'2'", 0, 0}},
         {2}, {}, nullptr},
        {"marked rows in a group", {{1, 1, "'Meier'", "'1'", 1, 777}, {2, 1, "'Meier'", "'1'", 3, 100}, {3, 1, "'Meier'", "'1'", 0, 0}},
         {2, 3}, {{1, 1}, {2, 1}, {3, 1}}, nullptr},
        {"a duplicate below ID 1", {{-3, 1, "'Meier'", "'1'", 0, 0}, {5, 1, "'Meier'", "'1'", 0, 0}}, {5}, {{-3, 1}, {5, 1}}, nullptr},
        {"searched again after a change",
         {{1, 1, "'Meier'", "'1'", 0, 0}, {2, 1, "'Schulz'", "'1'", 0, 0}, {3, 1, "'Müller & Söhne GmbH'", "'10115'", 0, 0}},
         {2}, {{1, 1}, {2, 1}}, "update SYS_IMPORT_CONTACTS set NAME1 = 'Meier ', IMPORT_MODE = 0 where ID = 2"},
    };
    // Joins the rows of all recorded displays into one list, so a case with two searches collects
    // the groups of both.
    const auto gruppenZeilen = [&] {
        QList<QPair<int, int>> z;
        for (const Anzeige &a : anzeigen)
            z << a.zeilen;
        return z;
    };
    // The stored rows, each ID the run drew by its place among them (the record's and the marked
    // row's as they are).
    const auto gespeichert = [&] {
        db::FbCursor q(companycontext::require(nullptr).connection, t.get());
        // The row with ID 0 is left out because it exists in one of the two compared runs and not
        // in the other.
        q.sql() << QStringLiteral("select ID, IMPORT_MODE, CONTACTID, CONTACTNO, MAIN_PERSON_ID, MAIN_ADDRESS_ID, NAME1 "
                                  "from SYS_IMPORT_CONTACTS where ID <> 0 order by ID");
        q.open();
        QList<QStringList> zeilen;
        // The contact IDs the search drew differ between the two runs, because a rollback does not
        // give generator numbers back. They are collected here and then replaced by their rank.
        QList<qint64> gezogen;
        for (; !q.eof(); q.next()) {
            QStringList z;
            for (int i = 0; i < 7; ++i)
                z << q.fieldByIndex(i).asString();
            const qint64 kontakt = q.fieldByIndex(2).asInt64();
            // 100 is the existing contact and 777 the ID a case writes into a marked row
            // beforehand. Both are the same in each run and have to stay visible as they are.
            if (kontakt != 0 && kontakt != 100 && kontakt != 777)
                gezogen << kontakt;
            zeilen << z;
        }
        // After sorting, the rank follows the size of the number. IDs 41 and 44 of one run and 52
        // and 55 of the other both become drawn 1 and drawn 2, so the two results can be compared
        // as text.
        std::sort(gezogen.begin(), gezogen.end());
        QStringList ergebnis;
        for (QStringList &z : zeilen) {
            // Index 2 is CONTACTID in the select list above, so that list and this index have to
            // change together.
            if (const qsizetype i = gezogen.indexOf(z[2].toLongLong()); i >= 0)
                z[2] = QStringLiteral("drawn %1").arg(i + 1);
            ergebnis << z.join(QLatin1Char(';'));
        }
        return ergebnis;
    };
    for (const auto &f : faelle) {
        QList<QStringList> ergebnisse;
        // The same rows are searched twice, first without and then with the extra row that makes
        // the database do the grouping. Each run is checked against the case, and the two results
        // against each other.
        for (const bool gruppiert : {false, true}) {
            SCOPED_TRACE(std::string(f.fall) + (gruppiert ? " / grouped by the database" : ""));
            // Both runs start from the same state through this savepoint. The rollback at the end
            // of the loop body undoes the rows but not the criterion column, which is why that is
            // set again in each pass.
            sql("savepoint FALL");
            sql("delete from SYS_IMPORT_CONTACTS");
            // Exchanges the column of the second criterion and leaves its caption, so the log
            // calls it PLZ in each case.
            v->vervDublettenFelder[idaKunden - 1][1].ifFeldName = QString::fromLatin1(f.zweites);
            for (const Zeile &z : f.zeilen)
                sql(QStringLiteral("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, CONTACTID, NAME1, %7) "
                                   "values (%1, %2, %3, %4, %5, %6)")
                        .arg(z.id).arg(z.typ).arg(z.modus).arg(z.kontakt)
                        .arg(QString::fromUtf8(z.name), QString::fromUtf8(z.plz), QString::fromLatin1(f.zweites))
                        .toUtf8()
                        .constData());
            if (gruppiert)
                sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1, MAIN_ADDRESS_ZIPCODE) "
                    "values (0, 1, 0, 'Nur zum Gruppieren', '0')");
            anzeigen.clear();
            // The log grows over all cases. Only entries from this position on belong to the
            // present run.
            const qsizetype ab = log.ilLogDatei.size();
            ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
            QStringList ergebnis = gespeichert();
            // The change gives row 2 the name of row 1 and sets its mode back to 0. The second
            // search then has to find a duplicate that did not exist at the first one.
            if (f.danach) {
                sql(f.danach);
                ASSERT_EQ(v->DublettensucheDurchfuehren(idaKunden), 0);
                ergebnis << QStringLiteral("--") << gespeichert();
            }
            // Rows with an ID below 1 are not read by the search, so their mode is not checked
            // here.
            for (const Zeile &z : f.zeilen)
                if (z.id > 0)
                    EXPECT_EQ(modus(z.id) == imVerwerfen, f.verworfen.contains(z.id)) << z.id;
            EXPECT_EQ(gruppenZeilen(), f.gruppen);
            for (const QPair<int, int> &g : gruppenZeilen())
                ergebnis << QStringLiteral("shown %1 %2").arg(g.first).arg(g.second);
            // Start and end times differ from run to run and would make equal results look
            // different.
            for (const QString &l : log.ilLogDatei.mid(ab))
                if (!l.startsWith(QStringLiteral("Start: ")) && !l.startsWith(QStringLiteral("Ende: ")))
                    ergebnis << l;
            ergebnisse << ergebnis;
            sql("rollback to savepoint FALL");
        }
        EXPECT_EQ(ergebnisse.value(0), ergebnisse.value(1)) << f.fall;
    }
}

TEST_F(Dublettensuche, ACriterionTheRecordsDoNotStoreIsRefused)
{
    // The criterion used below is a price column of the staging table that the existing products
    // do not store, so there is nothing to compare it with.
    sql("insert into SYS_IMPORT_PRODUCTS (ID, IMPORT_MODE, PRODUCTNO, PURCHPRICE_NET_01) values (1, 0, 'P-30001', 1.5)");
    // The search class is used here without the processing object, so kind, mode and criteria are
    // set on it directly.
    TDublettenbehandlung d(t.get(), true, true, &log);
    d.DublettenDatenArt = dbldaProdukte;
    d.ImportModusGefundeneDuplikate = imAktualisierenKomplett;
    d.ZuPruefendesFeldHinzufuegen(QStringLiteral("PURCHPRICE_NET_01"), QStringLiteral("EK-Preis 1"));
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    // The refusal has the same result as a selection without criteria, -2, and comes before any
    // row is marked: the staged product is still at mode 0 afterwards.
    EXPECT_EQ(d.DublettensucheDurchfuehren(), -2);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().text.startsWith(
        QStringLiteral("Das Suchkriterium \"EK-Preis 1\" ist bei den vorhandenen Datensätzen nicht gespeichert")));
    db::FbCursor q(companycontext::require(nullptr).connection, t.get());
    q.sql() << QStringLiteral("select IMPORT_MODE from SYS_IMPORT_PRODUCTS where ID = 1");
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 0);

    // A product of storage area 0 takes the storage condition of area 1 (not that of another area).
    sql("update or insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO) values (2, 'L2') matching (ID)");
    // The conditions of product 1 are removed first, so that 9001 for area 1 and 9002 for area 2
    // are the only ones to choose from.
    sql("delete from BAS_PRODUCT_STORAGE_CONDITIONS where PRODUCTID = 1");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (9001, 1, 1)");
    sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID) values (9002, 1, 2)");
    sql("update SYS_IMPORT_PRODUCTS set STORC_STORAGE_AREA_ID = 0 where ID = 1");
    // A new object with its own list of criteria, so the refused price column does not take part
    // in this search.
    TDublettenbehandlung p(t.get(), true, true, &log);
    p.DublettenDatenArt = dbldaProdukte;
    p.ImportModusGefundeneDuplikate = imAktualisierenKomplett;
    p.ZuPruefendesFeldHinzufuegen(QStringLiteral("PRODUCTNO"), QStringLiteral("Produkt-Nr."));
    ASSERT_EQ(p.DublettensucheDurchfuehren(), 0);
    db::FbCursor r(companycontext::require(nullptr).connection, t.get());
    r.sql() << QStringLiteral("select IMPORT_MODE, PRODUCTID, STORC_ID from SYS_IMPORT_PRODUCTS where ID = 1");
    r.open();
    // The product is found by its number: mode 2 for the complete update, product ID 1, and 9001
    // as the condition that belongs to area 1.
    EXPECT_EQ(r.fieldByIndex(0).asInteger(), 2);
    EXPECT_EQ(r.fieldByIndex(1).asInteger(), 1);
    EXPECT_EQ(r.fieldByIndex(2).asInteger(), 9001);
}

TEST(DublettenDatenArten, ConversionsBothWays)
{
    const char *texte[] = {"", "Kunden", "Lieferanten", "Interessenten", "Allgemeine Kontakte", "Ansprechpartner",
                           "Anschriften", "Produkte", "Einkaufspreise", "Verkaufspreise", "Shop-Bestellungen"};
    // Both enumerations use the same ordinals from 0 to 10, so a value converted there and back is
    // unchanged. A kind added to one of them needs the same place in the other.
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(int(ImportDatenArtZuDublettenDatenArt(TImportDatenArt(i))), i);
        EXPECT_EQ(int(DublettenDatenArtZuImportDatenArt(TDublettenDatenArt(i))), i);
        // Shop orders, at 10, have no counterpart in TDatenArt and give daKeineAngabe.
        EXPECT_EQ(DublettenDatenArtZuDatenArt(TDublettenDatenArt(i)),
                  i == 10 ? daKeineAngabe : ImportDatenArtZuDatenArt(TImportDatenArt(i)));
        EXPECT_EQ(DublettenDatenArtZuText(TDublettenDatenArt(i)), QString::fromUtf8(texte[i]));
    }
    // The conversion to TDatenArt joins several kinds into one: addresses count as customers and
    // sales prices as products. The original kind cannot be told from the result.
    EXPECT_EQ(DublettenDatenArtZuDatenArt(dbldaAnschriften), daKunden);
    EXPECT_EQ(DublettenDatenArtZuDatenArt(dbldaVKPreise), daProdukte);
}

} // namespace

namespace {

// An in-memory table with the columns the window works on: two rows of group 1 that agree in name
// and postcode, with CONTACTNO left empty.
struct DuplikateDaten
{
    memtable::MemDatabase db;
    // The table is bound to the database declared above it, so the order of these two members
    // matters.
    memtable::MemTable t{QStringLiteral("DUPLIKATE"), db};
    DuplikateDaten()
    {
        t.addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
        t.addFieldDef(QStringLiteral("CONTACTNO"), db::FieldType::String, 20);
        t.addFieldDef(QStringLiteral("NAME1"), db::FieldType::String, 50);
        t.addFieldDef(QStringLiteral("MAIN_ADDRESS_ZIPCODE"), db::FieldType::String, 10);
        t.addFieldDef(QStringLiteral("GROUPINDEX"), db::FieldType::Integer);
        t.createTable();
        t.open();
        // The IDs are 1 and 3 and not consecutive, so a test would notice if a row number were
        // returned in place of an ID.
        for (int id : {1, 3}) {
            t.append();
            t.field(QStringLiteral("ID")).setInteger(id);
            t.field(QStringLiteral("NAME1")).setString(QStringLiteral("Müller & Söhne GmbH"));
            t.field(QStringLiteral("MAIN_ADDRESS_ZIPCODE")).setString(QStringLiteral("10115"));
            t.field(QStringLiteral("GROUPINDEX")).setInteger(1);
            t.post();
        }
    }
};

TEST(DublettenAnzeige, GroupsTheRowsWithTheComparedColumnsFirstAndOnlyCloses)
{
    DuplikateDaten d;
    const QStringList felder{QStringLiteral("NAME1"), QStringLiteral("MAIN_ADDRESS_ZIPCODE")};
    TFO_DublettenAnzeigen01 f(d.t, damEinfacheAnzeige, felder);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gefundene Duplikate"));
    grid::GridView *v = f.AktuellerView;
    // One group header and two data rows are the least the following checks need.
    ASSERT_GE(v->rowCount(), 3);
    EXPECT_EQ(v->rowKind(0), grid::RowKind::Group);
    EXPECT_EQ(v->groupCaption(0), QStringLiteral("Duplikatengruppe (1)"));
    QList<int> ids;
    // Group headers are rows of the view too, so the data rows have to be picked by their kind
    // before the IDs are read.
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Data)
            ids << v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt();
    EXPECT_EQ(ids, (QList<int>{1, 3}));
    // The compared fields stand first, in the order given to the window, and are marked with red
    // text and bold headings. A column that was not compared keeps an unset style.
    for (int i = 0; i < 2; ++i) {
        grid::GridColumn *c = v->column(i);
        EXPECT_EQ(c->fieldName(), felder[i]);
        EXPECT_EQ(c->contentStyle().textColor, QColor(Qt::red));
        EXPECT_TRUE(c->headerStyle().font.bold());
    }
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("CONTACTNO"))->contentStyle().isSet());
    // In the plain display closing is the one action offered. Taking over and cancelling belong to
    // the mode damAnzeigeMitUebernahme.
    EXPECT_TRUE(f.ActionSchliessen->isVisible());
    EXPECT_FALSE(f.ActionUebernehmen->isVisible());
    EXPECT_FALSE(f.ActionAbbrechen->isVisible());
    f.show();
    // View row 1 is the first data row, just below the group header.
    emit f.cxGrid->rowDoubleClicked(1);
    EXPECT_TRUE(f.isVisible()) << "a double click does nothing";
}

TEST(DublettenAnzeige, TakingOverGivesTheIDOfTheRowAndCancelGivesNothing)
{
    DuplikateDaten d;
    // Without a data set the call returns 0. Nothing has been queued at this point that could
    // answer a modal window.
    EXPECT_EQ(DublettenAnzeigenFenster(nullptr, daKunden, damAnzeigeMitUebernahme, {}, nullptr), 0);
    for (const bool uebernehmen : {true, false}) {
        // The window runs modally inside the call further down, so the click has to be queued
        // beforehand. The timer then fires within the window's own event loop.
        QTimer::singleShot(0, [uebernehmen] {
            auto *f = qobject_cast<TFO_DublettenAnzeigen01 *>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->ActionUebernehmen->isVisible());
            EXPECT_FALSE(f->ActionSchliessen->isVisible());
            // View row 2 is the second data row, because row 0 is the group header and row 1 holds
            // ID 1. Taking over must therefore return 3, the ID and not the row number, and
            // cancelling must return 0.
            f->AktuellerView->setFocusedRowIndex(2);
            (uebernehmen ? f->ActionUebernehmen : f->ActionAbbrechen)->trigger();
        });
        EXPECT_EQ(DublettenAnzeigenFenster(nullptr, daKunden, damAnzeigeMitUebernahme, {QStringLiteral("NAME1")}, &d.t),
                  uebernehmen ? 3 : 0);
    }
}

// The grid's menu, its submenus included, by the entries' texts.
QAction *menuEintrag(QMenu *menu, const QString &text)
{
    // Searches depth first and returns the first entry with the text, or null if there is none.
    for (QAction *a : menu->actions()) {
        // An entry that opens a submenu does not count as a match, even if its text fits. Its
        // contents are searched instead.
        if (a->text() == text && !a->menu())
            return a;
        if (a->menu())
            if (QAction *b = menuEintrag(a->menu(), text))
                return b;
    }
    return nullptr;
}

QString pdfText(const QString &datei)
{
    // Reads a PDF through the external program pdftotext, whose last argument sends the text to
    // standard output. If the program cannot be started the result is empty, and the checks that
    // look for text fail.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture for export, printing and the stored layout. Files go into a temporary folder, and the
// test decides whether a right is granted.
class DublettenAnzeigeAusgabe : public ::testing::Test
{
protected:
    testsupport::DemoCompany firma;
    QTemporaryDir ordner;
    // The process-wide paths, grid services and PDF opener as they were before the test, taken in
    // SetUp and written back in TearDown.
    TPfade pfadeVorher;
    GridAktionsDienste diensteVorher;
    std::function<void(const QString &)> oeffnerVorher;
    // The answer to each question about a right. A test can change it between two openings of the
    // menu.
    bool erlaubt = true;
    QStringList gefragteRechte;
    QStringList geoeffnet;

    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        // The whole structure is copied before its first change, so TearDown does not need to know
        // which paths were altered.
        pfadeVorher = *Global()->glPfade;
        Global()->glPfade->pfFrontend = ordner.path() + QLatin1Char('/');
        Global()->glPfade->pfSettingsFormStorage = ordner.path() + QStringLiteral("/FormStorage/");
        QDir().mkpath(Global()->glPfade->pfSettingsFormStorage);
        diensteVorher = gridAktionsDienste();
        // Notes the right that was asked for and answers from erlaubt. The lambda refers to this
        // fixture, so the former services have to be back before the fixture is destroyed.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) {
            gefragteRechte << r;
            return erlaubt;
        };
        gridAktionsDienste().exportOrdner = [this] { return ordner.path() + QStringLiteral("/Export/"); };
        // Accepts the proposed file name, so an export does not open a file dialog.
        gridAktionsDienste().exportZielWaehlen = [](const QString &vorschlag, const QString &) { return vorschlag; };
        // These three handlers are left empty. Printing then goes through the options dialog and
        // the PDF export into the export folder, which the tests check.
        gridAktionsDienste().excelExport = nullptr;
        gridAktionsDienste().drucken = nullptr;
        gridAktionsDienste().pdfExport = nullptr;
        // Installs the new opener and returns the former one. The file name is noted and no viewer
        // is started.
        oeffnerVorher = setzePdfOeffner([this](const QString &d) { geoeffnet << d; });
    }
    void TearDown() override
    {
        setzePdfOeffner(oeffnerVorher);
        gridAktionsDienste() = diensteVorher;
        *Global()->glPfade = pfadeVorher;
    }
};

TEST_F(DublettenAnzeigeAusgabe, TheExcelExportAndThePrintsHoldTheGroupAndTheRightsDecide)
{
    DuplikateDaten d;
    const QStringList felder{QStringLiteral("NAME1"), QStringLiteral("MAIN_ADDRESS_ZIPCODE")};
    // The window is opened for daKunden. That kind shows up again in the name of the right asked
    // for before printing.
    TFO_DublettenAnzeigen01 f(d.t, damEinfacheAnzeige, felder, daKunden);

    // The dialog's own export: the front-end folder, read back from the written workbook.
    const QString xls = f.ExcelExportieren();
    EXPECT_EQ(xls, ordner.path() + QStringLiteral("/Gefundene Duplikate.xls"));
    // The workbook is read back with the import's own reader, so the check covers its contents and
    // not merely that a file exists.
    ferolt::import::XlsReader leser;
    const ferolt::import::SourceError fehler = leser.open(xls, {});
    ASSERT_FALSE(fehler.failed()) << fehler.message.toStdString();
    QList<QStringList> zeilen;
    ASSERT_FALSE(leser.read(0, false, [&](int, const QStringList &z) {
                          zeilen << z;
                          return true;
                      }).failed());
    // A heading row and the two data rows at least. The heading carries field names such as NAME1,
    // as the next check shows.
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("NAME1"))) << zeilen[0].join(QLatin1Char('|')).toStdString();
    int mueller = 0;
    for (const QStringList &z : zeilen)
        if (z.contains(QStringLiteral("Müller & Söhne GmbH")) && z.contains(QStringLiteral("10115")))
            ++mueller;
    EXPECT_EQ(mueller, 2) << "rows 1 and 3";

    // The context menu: the dialog's export and its own view options, then the shared view
    // options (without the group box) with print and the exports.
    emit f.AdvPopupMenuGridActions->aboutToShow();
    // The menu is filled when it is about to show, so the signal is emitted by hand and the menu
    // does not have to open on screen.
    EXPECT_EQ(f.AdvPopupMenuGridActions->actions().value(0), f.ActionExcelExport);
    EXPECT_EQ(menuEintrag(f.AdvPopupMenuGridActions, QStringLiteral("Gruppierfeld")), nullptr);
    QAction *gruppierbereich = menuEintrag(f.AdvPopupMenuGridActions, QStringLiteral("Gruppierbereich anzeigen"));
    ASSERT_NE(gruppierbereich, nullptr);
    EXPECT_FALSE(gruppierbereich->isChecked());
    // The entry acts on the view itself, and its tick has to follow the view when the menu is
    // opened again.
    gruppierbereich->trigger();
    EXPECT_TRUE(f.AktuellerView->groupByBox());
    for (const char *linie : {"Keine", "Nur vertikal", "Nur horizontal", "Beide"})
        EXPECT_NE(menuEintrag(f.AdvPopupMenuGridActions, QString::fromUtf8(linie)), nullptr) << linie;
    EXPECT_NE(menuEintrag(f.AdvPopupMenuGridActions, QStringLiteral("Spaltenbreite automatisch anpassen")), nullptr);
    // Opened again, the menu holds its own grid-line submenu once, ticked as the view is.
    emit f.AdvPopupMenuGridActions->aboutToShow();
    // The submenu is looked up by its object name among all children of the menu, so a copy left
    // over from the first opening would be counted.
    EXPECT_EQ(f.AdvPopupMenuGridActions->findChildren<QMenu *>(QStringLiteral("TrennlinienFenster")).size(), 1);
    EXPECT_TRUE(gruppierbereich->isChecked());
    QAction *drucken = menuEintrag(f.AdvPopupMenuGridActions, QStringLiteral("Drucken..."));
    QAction *pdf = menuEintrag(f.AdvPopupMenuGridActions, QStringLiteral("Export nach PDF..."));
    ASSERT_TRUE(drucken && pdf);
    EXPECT_TRUE(drucken->isEnabled());
    EXPECT_TRUE(gefragteRechte.contains(QStringLiteral("xKunden_ListeDrucken"))) << gefragteRechte.join(u',').toStdString();

    // Printing asks with the print options dialog, landscape, and prints the group and its rows.
    const QString gedruckt = ordner.path() + QStringLiteral("/druck.pdf");
    {
        // One OK with the target file is queued and Cancel is the fallback, so a second,
        // unexpected dialog would not be confirmed.
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonCancel};
        dialoge.queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk, false, {gedruckt}});
        drucken->trigger();
        ASSERT_FALSE(dialoge.requests().isEmpty());
        EXPECT_EQ(dialoge.requests()[0].text, QStringLiteral("Druckdialog"));
        EXPECT_EQ(dialoge.requests()[0].instruction, QStringLiteral("Gefundene Duplikate"));
    }
    const QString text = pdfText(gedruckt);
    EXPECT_TRUE(text.contains(QStringLiteral("Duplikatengruppe (1)"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Müller & Söhne GmbH")), 2) << text.toStdString();

    // The PDF export goes into the export folder under the dialog's name and is shown.
    {
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonNo};
        pdf->trigger();
    }
    // The opener was called once, for the file that the export had just written.
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0], ordner.path() + QStringLiteral("/Export/PDF/Gefundene Duplikate.pdf"));
    EXPECT_EQ(pdfText(geoeffnet[0]).count(QStringLiteral("Müller & Söhne GmbH")), 2);

    // Without the rights the entries are greyed and a click still prints nothing.
    erlaubt = false;
    emit f.AdvPopupMenuGridActions->aboutToShow();
    // The entries are looked up again after the signal, since filling the menu can replace them.
    drucken = menuEintrag(f.AdvPopupMenuGridActions, QStringLiteral("Drucken..."));
    pdf = menuEintrag(f.AdvPopupMenuGridActions, QStringLiteral("Export nach PDF..."));
    ASSERT_TRUE(drucken && pdf);
    EXPECT_FALSE(drucken->isEnabled());
    EXPECT_FALSE(pdf->isEnabled());
    // The earlier print is deleted, and the responder below would confirm a dialog. If the file
    // exists afterwards, it can only come from this click.
    QFile::remove(gedruckt);
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    drucken->trigger();
    EXPECT_FALSE(QFile::exists(gedruckt));
}

TEST_F(DublettenAnzeigeAusgabe, TheLayoutIsStoredPerUserAndTheComparedColumnsStayFirst)
{
    DuplikateDaten d;
    const QStringList felder{QStringLiteral("NAME1"), QStringLiteral("MAIN_ADDRESS_ZIPCODE")};
    // The user keeps column widths and positions (the configuration's "Spaltenbreite" and
    // "Position der Spalte"); the loaded configuration hands that to every grid.
    {
        // The settings are committed in a transaction of their own before the session data is
        // loaded.
        db::FbTransaction t(&firma.dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&firma.dm->IB_ConnectionMain, &t);
        // Matching on type and user changes a setting that is already there and inserts it
        // otherwise, so the test does not depend on the settings the company starts with.
        q.sql() << QStringLiteral("update or insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) "
                                  "values (gen_id(SYS_SETTINGS_LOCAL_PRIMARYKEY, 1), :U, :T, '-1') matching (SETTING_TYPE, USERID)");
        for (int typ : {42, 43}) {
            q.param(QStringLiteral("U")).setInteger(currentuser::id());
            q.param(QStringLiteral("T")).setInteger(typ);
            q.execute();
        }
        t.commit();
    }
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    const FormStorageLocation ortVorher = formStorageLocation();
    setFormStorageLocation({ordner.path() + QStringLiteral("/FormStorage/"), currentuser::id()});
    // The guard also runs when an assertion leaves the test early. It restores the storage
    // location, releases the session data and clears the switches, all of which outlive the test.
    const auto zurueck = qScopeGuard([ortVorher] {
        setFormStorageLocation(ortVorher);
        ferolt::lookups::releaseSessionData(*Global());
        GridStoredPropertySwitches::ofCurrentUser() = {};
    });
    // The premise of the rest: the loaded settings have reached the switches of the current user.
    // Without it a missing layout would say nothing about the window.
    ASSERT_TRUE(GridStoredPropertySwitches::ofCurrentUser().dbTableView[3]);
    QString datei;
    {
        // The first window has a block of its own, so it is closed and destroyed before the second
        // one is created and loads the layout.
        TFO_DublettenAnzeigen01 f(d.t, damEinfacheAnzeige, felder, daKunden);
        datei = listLayoutFile(&f);
        EXPECT_TRUE(datei.startsWith(ordner.path() + QStringLiteral("/FormStorage/FO_DublettenAnzeigen01"))) << datei.toStdString();
        f.show();
        f.AktuellerView->columnByFieldName(QStringLiteral("CONTACTNO"))->setVisible(false);
        // ID is moved in front of the compared columns on purpose. The second window has to put
        // NAME1 and the postcode first again and ID behind them, at position 2.
        f.AktuellerView->moveColumn(f.AktuellerView->columnByFieldName(QStringLiteral("ID")), 0);
        f.AktuellerView->columnByFieldName(QStringLiteral("NAME1"))->setWidth(287);
        f.AktuellerView->columnByFieldName(QStringLiteral("ID"))->setWidth(41);
        f.AktuellerView->setGridLines(grid::GridLines::Horizontal);
        f.close();
    }
    // Closing the window writes the layout file. Without the file the second window would have
    // nothing to restore.
    ASSERT_TRUE(QFile::exists(datei));
    TFO_DublettenAnzeigen01 f(d.t, damEinfacheAnzeige, felder, daKunden);
    f.show();
    grid::GridView *v = f.AktuellerView;
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("NAME1"))->width(), 287);
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("ID"))->width(), 41);
    EXPECT_EQ(v->gridLines(), grid::GridLines::Horizontal);
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("CONTACTNO"))->visible());
    EXPECT_EQ(v->column(0)->fieldName(), QStringLiteral("NAME1"));
    EXPECT_EQ(v->column(1)->fieldName(), QStringLiteral("MAIN_ADDRESS_ZIPCODE"));
    EXPECT_EQ(v->column(2)->fieldName(), QStringLiteral("ID")) << "the stored order behind the compared columns";
}

} // namespace

namespace {

// Extends the search fixture to a full run for customers, with a numbering rule, mappings for
// kind, country and salutation, and mandatory names. Row 2 becomes a person without a company
// name, while rows 1 and 3 stay companies.
class Verarbeitungslauf : public Dublettensuche
{
protected:
    void SetUp() override
    {
        Dublettensuche::SetUp();
        // An assertion that fails in the base class only leaves the base function. The failure has
        // to be asked for here before its objects are used.
        if (HasFatalFailure())
            return;
        // The session data stays loaded for the whole test and is released in TearDown.
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        sql("update BAS_CONTACTS set CONTACTKIND = 2 where ID = 100");
        sql("update SYS_IMPORT_CONTACTS set MAIN_PERSON_SALUTATION_STR = 'Herr', MAIN_ADDRESS_COUNTRY_STR = 'Deutschland'");
        // Row 2 gets a person's name in place of the company name. The doubled quote is SQL
        // notation for a single one, so the run has to carry a name with an apostrophe through all
        // its statements.
        sql("update SYS_IMPORT_CONTACTS set NAME1 = null, MAIN_PERSON_SALUTATION_STR = 'Frau', MAIN_PERSON_NAME1 = 'O''Neil', "
            "MAIN_PERSON_NAME2 = 'Anna' where ID = 2");
        // Creating a rule takes several statements. They run one by one in the fixture's
        // transaction and disappear with it.
        for (const QString &s : testsupport::NummernRegelAnlegen({911, nkaKunden, QStringLiteral("Import"), QStringLiteral("K"), 0, 0, false}))
            sql(s.toUtf8().constData());
        // The rule starts at a number that an existing customer already has, so the numbering is
        // forced to look for a free one.
        sql("update SUP_NUMERATION_RULES set PART1 = 10001 where ID = 911");
        v->SetzeAusgewaehlteNummernkreisID(idaKunden, 911);
        v->vervPflichtFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1"), QStringLiteral("Kontakt: Firmenname")},
                                               TImportFeld{QStringLiteral("MAIN_PERSON_NAME1"), QStringLiteral("Ansprechpartner: Name")}};
        // The availability check runs before the steps are ticked, in this order throughout the
        // tests.
        ASSERT_EQ(v->VerfuegbarkeitDerVerarbeitungsoptionenPruefen(), 0);
        auto &s = v->vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden];
        // Positions in the list of steps: 0 is the search, 1 the numbering, 2 the mapping of the
        // kind, 5 that of the countries and 11 that of the salutations.
        for (int i : {0, 1, 2, 5, 11})
            s[size_t(i)].vsDurchfuehren = true;
        // Derives the kind from another field: a NAME1 longer than 0 characters gives 2, a
        // company, and anything else gives 1, a private person. Rows 1 and 3 thus become 2 and row
        // 2 with its null name becomes 1.
        TDatenZuordnungsoptionen o;
        o.dzoZuordnungsoption = dzoAndereFelder;
        o.dzoQuellfeld = QStringLiteral("NAME1");
        o.dzoTextPruefArt = tpaLaengeGroesser0;
        o.dzoZielWert = QStringLiteral("2");
        o.dzoZielWertSonst = QStringLiteral("1");
        v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
        // For countries and salutations the list of values found in the rows is made first. The
        // call after it turns the list into the statements that the run executes.
        v->LaenderWertelistenErstellen(idaKunden);
        v->LaenderWertezuordnungsoptionenVerarbeiten(idaKunden);
        v->AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
        v->AnsprechpartnerAnredenWertezuordnungsoptionenVerarbeiten(idaKunden);
    }
    void TearDown() override
    {
        Dublettensuche::TearDown();
        ferolt::lookups::releaseSessionData(*Global());
    }
};

TEST_F(Verarbeitungslauf, CustomersAreMappedDeduplicatedCheckedNumberedAndHarmonised)
{
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    // The summary hook is replaced by a counter, so the test sees how often the run asks for one.
    int zusammenfassungen = 0;
    v->ImportModusZusammenfassungProtokollieren = [&](TImportDatenArt) { ++zusammenfassungen; };
    ASSERT_EQ(v->VerarbeitungDurchfuehren(idaKunden), 0);
    // Row 2 has no company name and still raises no question. As a private person it is checked
    // for the person's name, which it has.
    EXPECT_TRUE(dialoge.requests().isEmpty()) << "every row still to import has its name";
    EXPECT_EQ(modus(1), 3);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 1).toInt(), 100);
    EXPECT_EQ(modus(2), 1);
    // K-10001 to K-10005 belong to the customers already there: the rule gives the next free one.
    EXPECT_EQ(wert(QStringLiteral("CONTACTNO"), 2).toString(), QStringLiteral("K-10006"));
    EXPECT_EQ(modus(3), 4);
    // The closing statements copy values between the contact and its parts. A company's name goes
    // into the main address, and a private person's salutation and names go into the contact.
    EXPECT_EQ(wert(QStringLiteral("MAIN_ADDRESS_COMPANYNAME1"), 1).toString(), QStringLiteral("Müller & Söhne GmbH"));
    EXPECT_EQ(wert(QStringLiteral("MAIN_ADDRESS_COUNTRY"), 1).toString(), QStringLiteral("DE"));
    EXPECT_EQ(wert(QStringLiteral("SALUTATION"), 2).toString(), QStringLiteral("Frau"));
    EXPECT_EQ(wert(QStringLiteral("NAME1"), 2).toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(wert(QStringLiteral("NAME2"), 2).toString(), QStringLiteral("Anna"));
    EXPECT_GE(zusammenfassungen, 2);
    const QStringList &l = log.ilLogDatei;
    // Position of the first log entry that contains the text, or -1 if there is none.
    const auto stelle = [&](const QString &t) {
        for (int i = 0; i < l.size(); ++i)
            if (l[i].contains(t))
                return i;
        return -1;
    };
    // Checked on its own because a missing entry gives -1, which would satisfy the comparison in
    // the next line.
    ASSERT_GE(stelle(QStringLiteral("Datenverarbeitung")), 0);
    EXPECT_LT(stelle(QStringLiteral("Datenverarbeitung")), stelle(QStringLiteral("update SYS_IMPORT_CONTACTS set CONTACTKIND")));
    EXPECT_LT(stelle(QStringLiteral("update SYS_IMPORT_CONTACTS set CONTACTKIND")), stelle(QStringLiteral("Dublettensuche")));
    // The processing's timing stands under its heading, the search's under its own.
    EXPECT_LT(stelle(QStringLiteral("update SYS_IMPORT_CONTACTS set CONTACTKIND")), stelle(QStringLiteral("Start: ")));
    EXPECT_LT(stelle(QStringLiteral("Start: ")), stelle(QStringLiteral("Dublettensuche")));
    // From the heading of the search onwards there is one start time, that of the search. The
    // processing's own stands before it.
    EXPECT_EQ(l.mid(stelle(QStringLiteral("Dublettensuche"))).filter(QRegularExpression(QStringLiteral("^Start: "))).size(), 1);
    // The mapping lists are logged with their values, each executed list in one entry.
    EXPECT_GE(stelle(QStringLiteral("MAIN_ADDRESS_COUNTRY = 'DE'")), 0);
    for (const char *liste : {"set CONTACTKIND = ", "set MAIN_ADDRESS_COUNTRY = ", "set MAIN_PERSON_SALUTATION = "})
        EXPECT_EQ(l.filter(QString::fromLatin1(liste)).size(), 1) << liste;
}

// The run's summaries take counts it knows in place of reading the rows again: the one block of
// counts in the log is what a summary reading the rows would say at that point.
TEST_F(Verarbeitungslauf, EverySummaryCountsTheRowsAsTheyAreThen)
{
    // Each summary's lines, marked where it starts.
    const auto zusammenfassung = v->ImportModusZusammenfassungProtokollieren;
    const QString marke = QStringLiteral("-- Zusammenfassung");
    v->ImportModusZusammenfassungProtokollieren = [&](TImportDatenArt art) {
        log.ilLogDatei << marke;
        zusammenfassung(art);
    };
    // Splits the log from a given position into one list for each summary and keeps just the lines
    // with counts.
    const auto bloecke = [&](qsizetype ab) {
        QList<QStringList> b;
        for (qsizetype i = ab; i < log.ilLogDatei.size(); ++i) {
            if (log.ilLogDatei[i] == marke)
                b << QStringList();
            else if (!b.isEmpty() && log.ilLogDatei[i].startsWith(QStringLiteral("Import-Modus ")))
                b.last() << log.ilLogDatei[i];
        }
        return b;
    };
    // Asks for a summary outside a run, with the rows as they are now, and cuts its lines off
    // again so that the log is as it was before.
    const auto gelesen = [&] {
        const qsizetype ab = log.ilLogDatei.size();
        zusammenfassung(idaKunden);
        const QStringList z = log.ilLogDatei.mid(ab);
        log.ilLogDatei.resize(ab);
        return z;
    };
    // Rows the walks never read: an ID below 1, another kind, a mode of null.
    sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1) values (-4, 1, 3, 'Vorab')");
    sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1) values (-5, 1, null, 'Leer')");
    sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1) values (50, 2, 0, 'Lieferant')");
    sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, NAME1) values (51, 1, null, 'Ohne Modus')");
    // The closing statements of a run fill NAME1 of a private person: the cases that ask go first.
    const struct
    {
        const char *fall;
        bool ignorieren, nummern;
    } faelle[] = {{"rows ignored at the check", true, false}, {"ignored, then numbered", true, true}, {"nothing asked", false, true}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        // Rows 1 to 3 become undecided again for each case, while the extra rows keep the modes
        // they were inserted with.
        sql("update SYS_IMPORT_CONTACTS set IMPORT_MODE = 0 where ID between 1 and 3");
        TDatenZuordnungsoptionen o;
        // The direct assignment makes every row a company, so row 2 without a company name raises
        // the question. Derived from NAME1, the same row is a private person and passes.
        o.dzoZuordnungsoption = f.ignorieren ? dzoDirekteZuordnung : dzoAndereFelder;
        o.dzoQuellfeld = QStringLiteral("NAME1");
        o.dzoTextPruefArt = tpaLaengeGroesser0;
        o.dzoZielWert = QStringLiteral("2");
        o.dzoZielWertSonst = QStringLiteral("1");
        v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
        v->vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden][1].vsDurchfuehren = f.nummern;
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
        // The first custom button ignores the rows concerned. In the case that asks nothing the
        // queued answer remains unused.
        dialoge.queue(ferolt::ui::FirstCustomButton);
        const qsizetype ab = log.ilLogDatei.size();
        ASSERT_EQ(v->VerarbeitungDurchfuehren(idaKunden), 0);
        EXPECT_EQ(dialoge.requests().size(), f.ignorieren ? 1 : 0);
        const QList<QStringList> b = bloecke(ab);
        // The numbering writes none; where the check changed rows after the search, the count
        // the search's walk gave is stale and gives way to the one after the check: one stands.
        ASSERT_EQ(b.size(), 1);
        // Nothing after the last summary changes a mode.
        EXPECT_EQ(b.last(), gelesen());
        // Rows with a mode of null have to be counted too, under a label of their own.
        EXPECT_TRUE(b.last().join(QLatin1Char('\n')).contains(QStringLiteral("Import-Modus \"(keine Angabe)\"")))
            << b.last().join(QLatin1Char('\n')).toStdString();
    }
}

// Rows of each kind, none, another contact type and an ID below 1; far apart and close. No row
// repeats another: the search then takes the mappings into its walk over every row, and the
// run knows every row's kind.
class VerarbeitungslaufMitArten : public Verarbeitungslauf
{
protected:
    void SetUp() override
    {
        Verarbeitungslauf::SetUp();
        if (HasFatalFailure())
            return;
        // Row 3 repeats row 1 and has to go, because this fixture depends on rows without
        // duplicates.
        sql("delete from SYS_IMPORT_CONTACTS where ID = 3");
        // The second argument is the contact type and the third the kind: 2 for a company, 1 for a
        // private person, null for none. Rows 12 to 39 and 45 to 69 have no kind and separate the
        // rows that do, while 10 and 11 or 40 to 42 stand side by side.
        zeile(-7, 1, "2", "Unter Null");
        zeile(10, 1, "2", "Firma Zehn");
        zeile(11, 1, "1", "Person");
        for (int id = 12; id < 40; ++id)
            zeile(id, 1, "null", "Ohne Art");
        zeile(40, 1, "1", "Weit Weg");
        zeile(41, 2, "2", "Lieferant");
        zeile(42, 3, "1", "Interessent");
        zeile(43, 1, "null", "Ohne Art");
        zeile(44, 1, "2", "Firma Nah");
        for (int id = 45; id < 70; ++id)
            zeile(id, 1, "null", "Ohne Art");
        zeile(70, 2, "2", "Lieferant");
    }
    void zeile(int id, int typ, const char *art, const char *name)
    {
        // QString::arg replaces every occurrence of %1, so the names and the department carry the
        // row's ID: row 10 gets "Firma Zehn 10" and "Abteilung 10". This keeps the rows distinct
        // and shows from which row a copied value came.
        sql(QStringLiteral("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, CONTACTKIND, NAME1, NAME3, "
                           "MAIN_PERSON_SALUTATION_STR, MAIN_PERSON_TITLE, MAIN_PERSON_NAME1, MAIN_PERSON_NAME2) values "
                           "(%1, %2, 0, %3, '%4 %1', 'Abteilung %1', 'Frau', 'Dr.', 'Nachname %1', 'Vorname %1')")
                .arg(id)
                .arg(typ)
                .arg(QString::fromLatin1(art), QString::fromLatin1(name))
                .toUtf8()
                .constData());
    }
    // A snapshot of the complete staging table in ID order, each value with its column name. Null
    // is written out as a word, so a change from null to an empty string is noticed.
    QStringList alleZeilen()
    {
        db::FbCursor q(companycontext::require(nullptr).connection, t.get());
        q.sql() << QStringLiteral("select * from SYS_IMPORT_CONTACTS order by ID");
        q.open();
        QStringList zeilen;
        for (; !q.eof(); q.next()) {
            QStringList z;
            for (const db::FieldInfo &f : q.fieldInfos())
                z << f.name + QLatin1Char('=') + (q.field(f.name).isNull() ? QStringLiteral("null") : q.field(f.name).asString());
            zeilen << z.join(QLatin1Char(';'));
        }
        return zeilen;
    }
};

// The closing statements of such a run read only the rows of the kinds they change: every row
// ends as the plain statements over all rows leave it.
TEST_F(VerarbeitungslaufMitArten, TheClosingStatementsLeaveEveryRowAsOverAllRows)
{
    const struct
    {
        const char *fall;
        bool artZuordnung;
    } faelle[] = {{"kinds as stored", false}, {"kinds from the mapping", true}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        // Both cases start from the same rows, and the rollback at the end undoes everything the
        // run wrote.
        sql("savepoint VOR_DEM_LAUF");
        // Step 2 maps the kind. When it is switched off the run goes by the kinds stored in the
        // rows.
        v->vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden][2].vsDurchfuehren = f.artZuordnung;
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
        dialoge.queue(ferolt::ui::FirstCustomButton);
        ASSERT_EQ(v->VerarbeitungDurchfuehren(idaKunden), 0);
        const QStringList nachLauf = alleZeilen();
        // Runs the closing statements once more, now over all rows. Had the run passed over a row
        // that needed a change, the snapshot taken after it would no longer agree.
        ASSERT_EQ(v->AbgleichaktionenDurchfuehren(idaKunden), 0);
        EXPECT_EQ(alleZeilen(), nachLauf);
        // A company's NAME3 goes into the second company line of its address. With the stored
        // kinds this is checked on row -7, whose ID lies below 1, and with the mapping on row 10.
        EXPECT_EQ(wert(QStringLiteral("MAIN_ADDRESS_COMPANYNAME2"), f.artZuordnung ? 10 : -7).toString(),
                  f.artZuordnung ? QStringLiteral("Abteilung 10") : QStringLiteral("Abteilung -7"));
        if (!f.artZuordnung) {
            // The contact type makes no difference to a company: rows 41 and 70 are of type 2 and
            // are filled like 10 and 44.
            for (int id : {10, 41, 44, 70})
                EXPECT_EQ(wert(QStringLiteral("MAIN_ADDRESS_COMPANYNAME2"), id).toString(), QStringLiteral("Abteilung %1").arg(id)) << id;
            // Private persons get their first name in NAME2, row 42 of contact type 3 included.
            for (int id : {11, 40, 42})
                EXPECT_EQ(wert(QStringLiteral("NAME2"), id).toString(), QStringLiteral("Vorname %1").arg(id)) << id;
            // Rows without a kind receive neither of the two values.
            for (int id : {12, 39, 43})
                EXPECT_TRUE(wert(QStringLiteral("MAIN_ADDRESS_COMPANYNAME2"), id).isNull() && wert(QStringLiteral("NAME2"), id).isNull())
                    << id;
        }
        sql("rollback to savepoint VOR_DEM_LAUF");
    }
}

// The mandatory-field check of such a run reads only companies and private persons: a row
// without its name is asked about and ignored wherever it stands, and the check over all rows
// afterwards finds nothing left.
TEST_F(VerarbeitungslaufMitArten, TheMandatoryCheckFindsTheRowWithoutNameWhereverItStands)
{
    const struct
    {
        const char *fall;
        int id;
        // The column to be emptied, which is the mandatory field for the kind of that row.
        const char *leer;
    } faelle[] = {{"a company below 1", -7, "NAME1"},
                  {"a supplier far behind", 70, "NAME1"},
                  {"a private person between rows without kind", 40, "MAIN_PERSON_NAME1"},
                  {"a company next to rows without kind", 44, "NAME1"}};
    // The kinds as stored: the mapping would make every row with a company name a company.
    v->vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden][2].vsDurchfuehren = false;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        sql("savepoint VOR_DEM_LAUF");
        // One row at a time loses its mandatory field, so the single question expected below has
        // to be about this row.
        sql(QStringLiteral("update SYS_IMPORT_CONTACTS set %1 = null where ID = %2").arg(QString::fromLatin1(f.leer)).arg(f.id).toUtf8().constData());
        {
            ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
            dialoge.queue(ferolt::ui::FirstCustomButton);
            ASSERT_EQ(v->VerarbeitungDurchfuehren(idaKunden), 0);
            EXPECT_EQ(dialoge.requests().size(), 1);
        }
        EXPECT_EQ(modus(f.id), 4);
        // Row 10 is complete and stays a new record, so ignoring affected the incomplete row and
        // not its neighbours.
        EXPECT_EQ(modus(10), 1);
        const QStringList nachLauf = alleZeilen();
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
        // The check is called on its own after the run and covers all rows. No question and an
        // unchanged table show that the run left no incomplete row behind.
        EXPECT_EQ(v->PflichtfelderPruefen(idaKunden), 0);
        EXPECT_TRUE(dialoge.requests().isEmpty());
        EXPECT_EQ(alleZeilen(), nachLauf);
        sql("rollback to savepoint VOR_DEM_LAUF");
    }
}

TEST_F(Verarbeitungslauf, TheMandatoryQuestionIgnoresOrStops)
{
    TDatenZuordnungsoptionen o;
    // A direct assignment gives each row the kind 2 whatever its fields hold, so row 2 is a
    // company that lacks its name.
    o.dzoZuordnungsoption = dzoDirekteZuordnung;
    o.dzoZielWert = QStringLiteral("2");
    v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    v->SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenKomplett);
    {
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
        // The first button ignores the row: the run goes through, row 2 ends at 4 and the answer
        // is written to the log.
        dialoge.queue(ferolt::ui::FirstCustomButton);
        ASSERT_EQ(v->VerarbeitungDurchfuehren(idaKunden), 0);
        ASSERT_EQ(dialoge.requests().size(), 1);
        EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("Kontaktart \"Unternehmen\" gilt das Feld \"Kontakt: Firmenname\"")));
        EXPECT_EQ(dialoge.last().customButtons, (QStringList{QStringLiteral("Datensätze ignorieren"),
                                                            QStringLiteral("Vorgang abbrechen und Import neu starten")}));
        EXPECT_EQ(modus(2), 4);
        EXPECT_TRUE(log.ilLogDatei.join(QLatin1Char('\n')).contains(QStringLiteral(" -> Datensätze ignorieren")));
    }
    // Row 2 is undecided again, so the second run has to ask about it once more.
    sql("update SYS_IMPORT_CONTACTS set IMPORT_MODE = 0 where ID = 2");
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    // The button after the first stops the run, which then returns -2 and leaves row 2 without
    // mode 4.
    dialoge.queue(ferolt::ui::FirstCustomButton + 1);
    const int vorher = log.ilLogDatei.size();
    EXPECT_EQ(v->VerarbeitungDurchfuehren(idaKunden), -2);
    EXPECT_NE(modus(2), 4) << "the check changed no row";
    const QString danach = log.ilLogDatei.mid(vorher).join(QLatin1Char('\n'));
    EXPECT_TRUE(danach.contains(QStringLiteral(" -> Vorgang abbrechen und Import neu starten")));
    // Only the search's own timing: the run stopped before its own.
    EXPECT_EQ(danach.count(QStringLiteral("Start: ")), 1);
}

TEST_F(Verarbeitungslauf, ServicesKeepNoStockAndAFailingStatementPassesOn)
{
    // A service, product type 2, staged with purchase, stock and storage values. The closing
    // statements have to reset all three: the two flags to 0 and the storage condition to null.
    sql("insert into SYS_IMPORT_PRODUCTS (ID, IMPORT_MODE, PRODUCTNO, PRODUCTTYPE, IS_PURCHASEPRODUCT, KEEP_STOCK_RECORD, STORC_ID) "
        "values (1, 0, 'D-1', 2, -1, -1, 5)");
    ASSERT_EQ(v->AbgleichaktionenDurchfuehren(idaProdukte), 0);
    db::FbCursor q(companycontext::require(nullptr).connection, t.get());
    q.sql() << QStringLiteral("select IS_PURCHASEPRODUCT, KEEP_STOCK_RECORD, STORC_ID from SYS_IMPORT_PRODUCTS where ID = 1");
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 0);
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), 0);
    EXPECT_TRUE(q.fieldByIndex(2).isNull());
    q.close();
    // For contact persons there are no closing statements to run, which the call reports as -1.
    EXPECT_EQ(v->AbgleichaktionenDurchfuehren(idaAnsprechpartner), -1);

    // The statement lists are indexed by step minus 2, because the search and the numbering have
    // none. Entry 0 therefore belongs to step 2, the one called below.
    v->vervZuordnungsanweisungen[0] = {{QStringLiteral("   "), {}, {}}};
    const int vorher = log.ilLogDatei.size();
    EXPECT_EQ(v->ZuordnungDurchfuehren(2), -1);
    EXPECT_EQ(log.ilLogDatei.size(), vorher) << "a list of blanks runs nothing";
    // The column does not exist, so the database rejects the statement. The exception leaves the
    // run and is not turned into a return code.
    v->vervZuordnungsanweisungen[0] = {{QStringLiteral("update SYS_IMPORT_CONTACTS set KEINE_SPALTE = 1"), {}, {}}};
    EXPECT_THROW(v->VerarbeitungDurchfuehren(idaKunden), std::exception);
    // Shown, the progress window goes with the failing run.
    v->vervVisuelleVerarbeitung = true;
    EXPECT_THROW(v->VerarbeitungDurchfuehren(idaKunden), std::exception);
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
    v->vervVisuelleVerarbeitung = false;

    // The steps' statements run combined; when that fails on a row, they run one by one as
    // without it: the first stays done, the second raises and is not logged.
    v->vervZuordnungsanweisungen[0] = {
        {QStringLiteral("update SYS_IMPORT_CONTACTS set CONTACTKIND = 1"), {}, {}},
        {QStringLiteral("update SYS_IMPORT_CONTACTS set NAME1 = :W1 where (IMPORT_MODE <> 4) or (IMPORT_MODE is null)"),
         {{QStringLiteral("W1"), QString(200, QLatin1Char('x'))}}, {}}};
    // The log already holds entries of earlier runs, so only those added by the failing run are
    // examined.
    const int eintraege = log.ilLogDatei.size();
    EXPECT_THROW(v->VerarbeitungDurchfuehren(idaKunden), std::exception);
    q.sql().clear();
    q.sql() << QStringLiteral("select count(*), sum(iif(CONTACTKIND = 1, 1, 0)), sum(iif(char_length(NAME1) = 200, 1, 0)) "
                              "from SYS_IMPORT_CONTACTS");
    q.open();
    EXPECT_GT(q.fieldByIndex(0).asInteger(), 0);
    // The first statement stands: CONTACTKIND is 1 in all rows. The second would have written 200
    // characters into NAME1 and failed, so no row has such a name.
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), q.fieldByIndex(0).asInteger());
    EXPECT_EQ(q.fieldByIndex(2).asInteger(), 0);
    q.close();
    // Even the statement that succeeded leaves no entry of its own when its list breaks off.
    for (int i = eintraege; i < log.ilLogDatei.size(); ++i)
        EXPECT_FALSE(log.ilLogDatei[i].contains(QStringLiteral("CONTACTKIND"))) << log.ilLogDatei[i].toStdString();
}

} // namespace

namespace {

// Fixture for runs over addresses, contact persons and prices and for a customer file without
// names. It adds two helpers to the customer setup it inherits.
class VerarbeitungslaufArten : public Verarbeitungslauf
{
protected:
    // Each case stages its own kind; the contact rows of the fixture stay out of the way.
    void alleSchritte(TImportDatenArt art)
    {
        // Ticks every step of the kind whether it is available or not, so the run itself has to
        // pass over those the kind does not have.
        ASSERT_EQ(v->VerfuegbarkeitDerVerarbeitungsoptionenPruefen(), 0);
        for (auto &s : v->vervVerarbeitungsOptionen.voVerarbeitungsSchritte[art])
            s.vsDurchfuehren = true;
    }
    // The first value of a query as a whole number, for counts and single columns of the other
    // staging tables.
    int zahl(const QString &sqlText)
    {
        return int(db::Field::toInt64(firstValue(companycontext::require(nullptr).connection, t.get(), sqlText), QString()));
    }
};

TEST_F(VerarbeitungslaufArten, AddressesIgnoredAtTheZipQuestionAndStoppedAtTheCityQuestionChangeNoRow)
{
    // Row 1 lacks the postcode and row 2 the city, so each mandatory field raises a question about
    // a different row.
    sql("insert into SYS_IMPORT_ADDRESSES (ID, IMPORT_MODE, CONTACTID, CONTACTTYPE, ADDRESS_KIND, COUNTRY, ZIPCODE, CITY) "
        "values (1, 0, 100, 1, 2, 'DE', null, 'Berlin')");
    sql("insert into SYS_IMPORT_ADDRESSES (ID, IMPORT_MODE, CONTACTID, CONTACTTYPE, ADDRESS_KIND, COUNTRY, ZIPCODE, CITY) "
        "values (2, 0, 100, 1, 2, 'DE', '10115', null)");
    v->vervPflichtFelder[idaAnschriften - 1] = {TImportFeld{QStringLiteral("ZIPCODE"), QStringLiteral("PLZ")},
                                                TImportFeld{QStringLiteral("CITY"), QStringLiteral("Ort")}};
    alleSchritte(idaAnschriften);
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    // The answers are used in the order they are queued: ignore for the postcode, stop for the
    // city.
    dialoge.queue(ferolt::ui::FirstCustomButton);
    dialoge.queue(ferolt::ui::FirstCustomButton + 1);
    const int vorher = log.ilLogDatei.size();
    EXPECT_EQ(v->VerarbeitungDurchfuehren(idaAnschriften), -2);
    ASSERT_EQ(dialoge.requests().size(), 2);
    EXPECT_TRUE(dialoge.requests()[0].text.startsWith(QStringLiteral("Für Anschriften gilt das Feld \"PLZ\" als ein Pflichtfeld")));
    EXPECT_TRUE(dialoge.requests()[1].text.startsWith(QStringLiteral("Für Anschriften gilt das Feld \"Ort\" als ein Pflichtfeld")));
    // Each question names its rows by their number in the staging.
    EXPECT_TRUE(dialoge.requests()[0].text.contains(QStringLiteral("Betroffen: Datensatz Nr. 1.\n"))) << dialoge.requests()[0].text.toStdString();
    EXPECT_TRUE(dialoge.requests()[1].text.contains(QStringLiteral("Betroffen: Datensatz Nr. 2.\n"))) << dialoge.requests()[1].text.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_IMPORT_ADDRESSES where IMPORT_MODE = 4")), 0)
        << "the ignored rows wait for the end of the check, which never came";
    const QString danach = log.ilLogDatei.mid(vorher).join(QLatin1Char('\n'));
    EXPECT_TRUE(danach.contains(QStringLiteral("\"PLZ\" als ein Pflichtfeld, allerdings ist dieses Feld bei einigen zu "
                                               "importierenden Datensätzen leer. -> Datensätze ignorieren")));
    EXPECT_TRUE(danach.contains(QStringLiteral("\"Ort\" als ein Pflichtfeld, allerdings ist dieses Feld bei einigen zu "
                                               "importierenden Datensätzen leer. -> Vorgang abbrechen und Import neu starten")));
    EXPECT_FALSE(danach.contains(QStringLiteral("Anschriften-Datensätze verarbeiten"))) << "no later step";

    // Both ignored: the run goes on to the address loop with the two rows left out.
    ferolt::ui::ScriptedResponder zweite{ferolt::ui::ButtonOk};
    // The stopped run marked no row, so both questions come again and both are now answered with
    // ignore.
    zweite.queue(ferolt::ui::FirstCustomButton);
    zweite.queue(ferolt::ui::FirstCustomButton);
    EXPECT_EQ(v->VerarbeitungDurchfuehren(idaAnschriften), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_IMPORT_ADDRESSES where IMPORT_MODE = 4")), 2);
    const QString log2 = log.ilLogDatei.join(QLatin1Char('\n'));
    EXPECT_TRUE(log2.contains(QStringLiteral("Datensatz Nr. 1: nicht importiert"))) << log2.toStdString();
    EXPECT_TRUE(log2.contains(QStringLiteral("Datensatz Nr. 2: nicht importiert"))) << log2.toStdString();
    // Rows that are left out of the import do not get an address ID either.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_IMPORT_ADDRESSES where ADDRESSID > 0")), 0);
}

TEST_F(VerarbeitungslaufArten, AFileOfNumbersOnlyAsksOnlyAboutTheRowWithoutARecord)
{
    // The rows of the fixture carry names, so they make way for rows that hold a number and a
    // phone number only.
    sql("delete from SYS_IMPORT_CONTACTS");
    sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, CONTACTNO, MAIN_ADDRESS_PHONE1) values (1, 1, 0, 'K-10000', '030 1')");
    // K-10001 is a customer the company was created with and is found under ID 1. The number of
    // row 3 belongs to no record.
    sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, CONTACTNO, MAIN_ADDRESS_PHONE1) values (2, 1, 0, 'K-10001', '030 2')");
    sql("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, IMPORT_MODE, CONTACTNO, MAIN_ADDRESS_PHONE1) values (3, 1, 0, 'K-99999', '030 3')");
    v->vervDublettenFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("CONTACTNO"), QStringLiteral("Kontaktnummer")}};
    // NAME1 is not among the columns read. Rows 1 and 2 can do without the mandatory company name
    // for that reason: as updates of the fields read they leave the name of the record alone.
    v->vervEingeleseneFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("CONTACTNO")},
                                               TImportFeld{QStringLiteral("MAIN_ADDRESS_PHONE1")}};
    v->SetzeAusgewaehlteDublettenFelder(idaKunden, QStringLiteral("1"));
    v->SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenNurEingeleseneFelder);
    TDatenZuordnungsoptionen o;
    // Each row becomes a company, which makes the company name the mandatory field in question.
    o.dzoZuordnungsoption = dzoDirekteZuordnung;
    o.dzoZielWert = QStringLiteral("2");
    v->ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    dialoge.queue(ferolt::ui::FirstCustomButton);
    ASSERT_EQ(v->VerarbeitungDurchfuehren(idaKunden), 0);
    ASSERT_EQ(dialoge.requests().size(), 1) << "one question, about the unknown number only";
    EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("Kontaktart \"Unternehmen\" gilt das Feld \"Kontakt: Firmenname\"")));
    EXPECT_EQ(modus(1), 3);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 1).toInt(), 100);
    EXPECT_EQ(modus(2), 3);
    EXPECT_EQ(wert(QStringLiteral("CONTACTID"), 2).toInt(), 1);
    // Row 3 has no record behind it, so it would be new and needs a name. The answer to the
    // question discards it.
    EXPECT_EQ(modus(3), 4);
    // NAME1 was not read, so the updates keep the records' names.
    EXPECT_TRUE(wert(QStringLiteral("NAME1"), 1).isNull());
}

TEST_F(VerarbeitungslaufArten, APersonListWithContactIDAndNumberAsksOneQuestion)
{
    // Row 1 has neither a contact ID nor a contact number. Row 2 has the ID, which is enough.
    sql("insert into SYS_IMPORT_PERSONS (ID, IMPORT_MODE, CONTACTID, CONTACTNO, CONTACTTYPE, NAME1) values (1, 0, null, null, 1, 'Maier')");
    sql("insert into SYS_IMPORT_PERSONS (ID, IMPORT_MODE, CONTACTID, CONTACTNO, CONTACTTYPE, NAME1) values (2, 0, 100, null, 1, 'Huber')");
    // Contact ID and contact number are both listed as mandatory but count as alternatives. A row
    // without either raises one question and not two.
    v->vervPflichtFelder[idaAnsprechpartner - 1] = {TImportFeld{QStringLiteral("CONTACTID"), QStringLiteral("Kontakt-ID")},
                                                    TImportFeld{QStringLiteral("CONTACTNO"), QStringLiteral("Kontaktnummer")},
                                                    TImportFeld{QStringLiteral("NAME1"), QStringLiteral("Name")}};
    alleSchritte(idaAnsprechpartner);
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    dialoge.queue(ferolt::ui::FirstCustomButton);
    ASSERT_EQ(v->VerarbeitungDurchfuehren(idaAnsprechpartner), 0);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Für Ansprechpartner gilt eines der Felder für die Kontaktzuordnung")));
    EXPECT_EQ(zahl(QStringLiteral("select IMPORT_MODE from SYS_IMPORT_PERSONS where ID = 1")), 4);
    // The ignored person gets no ID, while the other one is given one.
    EXPECT_EQ(zahl(QStringLiteral("select coalesce(PERSONID, 0) from SYS_IMPORT_PERSONS where ID = 1")), 0);
    EXPECT_GT(zahl(QStringLiteral("select PERSONID from SYS_IMPORT_PERSONS where ID = 2")), 0);
    EXPECT_TRUE(log.ilLogDatei.join(QLatin1Char('\n')).contains(QStringLiteral("Ansprechpartner-Datensätze verarbeiten")));

    // An empty mandatory list asks nothing.
    v->vervPflichtFelder[idaAnsprechpartner - 1].clear();
    // Row 1 is undecided again and still has no contact, so the silence of this run comes from the
    // empty list and not from the data.
    sql("update SYS_IMPORT_PERSONS set IMPORT_MODE = 0 where ID = 1");
    ferolt::ui::ScriptedResponder keine{ferolt::ui::ButtonOk};
    EXPECT_EQ(v->VerarbeitungDurchfuehren(idaAnsprechpartner), 0);
    EXPECT_TRUE(keine.requests().isEmpty());
}

TEST_F(VerarbeitungslaufArten, PricesRunOnlyThePriceListStepTheCheckAndTheLoop)
{
    // Row 1 has a product number and row 2 has none, which is the one mandatory field set below.
    sql("insert into SYS_IMPORT_PRICES (ID, PRICETYPE, IMPORT_MODE, PRODUCTNO, QUANTITY, PRICE_NET) values (1, 2, 0, 'P-30001', 1, 9.5)");
    sql("insert into SYS_IMPORT_PRICES (ID, PRICETYPE, IMPORT_MODE, PRODUCTNO, QUANTITY, PRICE_NET) values (2, 2, 0, null, 1, 3)");
    v->vervPflichtFelder[idaVKPreise - 1] = {TImportFeld{QStringLiteral("PRODUCTNO"), QStringLiteral("Produktnummer")}};
    alleSchritte(idaVKPreise);
    // A step the prices do not have would fail at once if it ran.
    v->vervZuordnungsanweisungen[5 - 2] = {{QStringLiteral("update SYS_IMPORT_PRICES set KEINE_SPALTE = 1"), {}, {}}};
    // Step 9 assigns the price list and does belong to sales prices, so its statement has to run.
    v->vervZuordnungsanweisungen[9 - 2] = {{QStringLiteral("update SYS_IMPORT_PRICES set PRICELISTID = 1 where PRICETYPE = 2"), {}, {}}};
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    dialoge.queue(ferolt::ui::FirstCustomButton);
    ASSERT_EQ(v->VerarbeitungDurchfuehren(idaVKPreise), 0);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Für Preise gilt eines der Felder für die Produktzuordnung")));
    // The statement has no condition on the mode, so both rows get the price list, including the
    // one that ends up ignored.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_IMPORT_PRICES where PRICELISTID = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("select IMPORT_MODE from SYS_IMPORT_PRICES where ID = 2")), 4);
    const QString l = log.ilLogDatei.join(QLatin1Char('\n'));
    EXPECT_TRUE(l.contains(QStringLiteral("set PRICELISTID = 1")));
    EXPECT_TRUE(l.contains(QStringLiteral("Preis-Datensätze verarbeiten")));
    EXPECT_FALSE(l.contains(QStringLiteral("Dublettensuche"))) << "prices have no search";
    // Prices have no closing statements: the script stays empty, and the progress text does not
    // reach that phase.
    EXPECT_EQ(v->vervIB_Script.Anzahl(), 0) << "no closing statement";
    EXPECT_NE(v->vervFortschrittsanzeigeZusatz, QStringLiteral("Abgleichaktionen"));
}

} // namespace

namespace {

// The processing run over rows just staged from a file, once with what the staging hands over
// and once without (each rows' reading back): the staged rows after the run, column by column,
// and the log are the same in every case, and the hand-over spares the reading where it holds.
struct ZwischenstandFall
{
    // Becomes part of the test's name, so it has to be unique and made of ASCII letters, digits
    // and underscores, as gtest requires.
    const char *name;
    QList<int> schritte;       // the run's steps beside the search and the numbering
    bool kontaktart;           // the kind mapping: a column the search reads
    const char *vorher;        // an edit of the staged rows after the staging, by hand
    bool zweimal;              // the run a second time over the same rows
    bool gespart;              // the search's walk reads no staged row
    bool dateiDubletten;       // the third row repeats the first: the mappings then go first
    const char *davor = nullptr; // a row already staged, with an ID below the staging's
};

// Runs once for each case of the table below. It is independent of the other fixtures: a CSV file
// goes through TImportVorgang and is then processed, all within one transaction for each pass.
class StagingUebergabe : public ::testing::TestWithParam<ZwischenstandFall>
{
protected:
    testsupport::DemoCompany firma;
    QTemporaryDir ordner;
    QString csv;

    struct Ergebnis
    {
        QList<QVariantList> zeilen;
        QStringList log;
        // Reads of the staging table during the run, as counted by the database and not by the
        // program.
        qint64 gelesen = 0;
        // The options offered and the value lists as the mapping pages show them, and the
        // staged rows read to make them.
        QStringList optionen;
        qint64 optionenGelesen = 0;
    };

    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        // No window may open during a run. The groups are not recorded, since the comparison rests
        // on the rows and the log.
        dublettenAnzeigenEinstieg() = [](db::FbTransaction *, TDatenArt, TDublettenAnzeigeModus, const QStringList &, db::DataSet *) {
            return 0;
        };
        csv = ordner.filePath(QStringLiteral("kunden.csv"));
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Six rows with different purposes: the first fits an existing contact, the fourth has a
        // person but no company, and the sixth fits two contacts. Row 2 has a tab inside its
        // country and row 5 a four-byte character in its salutation, so values that are easily
        // altered on the way are compared as well.
        f.write(QByteArray("Nr;Firma;Vorname;Nachname;Anrede;Land;PLZ;Ort\n"
                           "K-1;M\xC3\xBCller & S\xC3\xB6hne GmbH;Anna;Meier;Frau;DE;10115;Berlin\n"
                           "K-2;Neu GmbH;;Schulz;Herr;DE\tNord;80331;M\xC3\xBCnchen\n")
                + (GetParam().dateiDubletten ? "K-3;M\xC3\xBCller & S\xC3\xB6hne GmbH;;;Frau;DE;10115;Berlin\n"
                                             : "K-3;Dritte GmbH;;;Frau;Oesterreich;10117;Berlin\n")
                + ";;Eva;Roth;Frau;;;K\xC3\xB6ln\n"
                  "K-5;Zweite AG;;;Prof. \xF0\x9F\x98\x80;\xC3\x96sterreich;1010;Wien\n"
                  "K-6;Doppel KG;;;Familie;de;20095;Hamburg\n");
    }
    void TearDown() override
    {
        dublettenAnzeigenEinstieg() = DublettenAnzeigenFenster;
        ferolt::lookups::releaseSessionData(*Global());
    }

    static db::FbConnection *c() { return companycontext::require(nullptr).connection; }
    static QVariant einWert(db::FbTransaction &t, const QString &s)
    {
        return firstValue(c(), &t, s);
    }
    // Staged rows read by this connection so far, through every path.
    static qint64 gelesen()
    {
        // A transaction of its own is needed because Firebird fixes the contents of the monitoring
        // tables at a transaction's first access to them. Counting inside the run's transaction
        // would give the same figure each time. Sequential and indexed reads are added up, and
        // coalesce gives 0 as long as there is no entry for the table.
        db::FbTransaction t(c());
        t.start();
        const qint64 n = einWert(t, QStringLiteral("select coalesce(sum(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS), 0) "
                                                   "from MON$ATTACHMENTS a join MON$TABLE_STATS s on s.MON$STAT_ID = a.MON$STAT_ID "
                                                   "join MON$RECORD_STATS r on r.MON$STAT_ID = s.MON$RECORD_STAT_ID "
                                                   "where a.MON$ATTACHMENT_ID = current_connection "
                                                   "and s.MON$TABLE_NAME = 'SYS_IMPORT_CONTACTS'"))
                             .toLongLong();
        t.commit();
        return n;
    }

    // One complete pass: it sets the generators, creates the contacts and the rule, stages the
    // file, processes it, collects rows, log, options and read counts, and rolls back. The
    // parameter uebergeben decides whether the staging's result in memory reaches the processing
    // object. Everything else is the same, so a difference between two passes comes from that.
    Ergebnis lauf(const ZwischenstandFall &fall, bool uebergeben, qint64 importID, qint64 kontaktID)
    {
        Ergebnis e;
        db::FbTransaction t(c());
        t.start();
        const auto sql = [&](const QString &s) { c()->executeImmediate(s, &t); };
        // Both runs draw the same IDs.
        einWert(t, QStringLiteral("select gen_id(SYS_IMPORT_CONTACTS_PRIMARYKEY, %1 - gen_id(SYS_IMPORT_CONTACTS_PRIMARYKEY, 0)) "
                                  "from RDB$DATABASE").arg(importID));
        // Advancing a generator by the target minus its present value sets it to the target: from
        // 57 to 50 the step is -7. This is needed because the rollback of the first pass does not
        // take its numbers back.
        einWert(t, QStringLiteral("select gen_id(BAS_CONT_PRIMARYKEY, %1 - gen_id(BAS_CONT_PRIMARYKEY, 0)) from RDB$DATABASE")
                       .arg(kontaktID));
        // Contact 100 fits the first row of the file. Contacts 101 and 102 have the same name and
        // postcode, so the sixth row finds two matches and has to be imported as new.
        int id = 100;
        for (const char *name : {"Müller & Söhne GmbH", "Doppel KG", "Doppel KG"}) {
            const QString plz = id == 100 ? QStringLiteral("10115") : QStringLiteral("20095");
            sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1, PAYMENT_CONDITIONID_OFFERS) "
                               "values (%1, 1, 'B-%1', '%2', 2)").arg(id).arg(QString::fromUtf8(name)));
            sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ZIPCODE, CITY) values (%1, %1, '%2', 'Berlin')")
                    .arg(id).arg(plz));
            sql(QStringLiteral("update BAS_CONTACTS set MAIN_ADDRESSID = %1 where ID = %1").arg(id));
            ++id;
        }
        // The found record's kind is empty: a row the kind mapping gave one takes it back.
        sql(QStringLiteral("update BAS_CONTACTS set CONTACTKIND = null where ID = 100"));
        for (const QString &s : testsupport::NummernRegelAnlegen({911, nkaKunden, QStringLiteral("Import"), QStringLiteral("K"), 0, 0, false}))
            sql(s);
        // Some cases need a row that is already in the staging table when the file is read, so
        // this comes before the import.
        if (fall.davor)
            sql(QString::fromUtf8(fall.davor));
        TImportLog log;
        // Held outside the block because the import object ends with it. The shared pointer keeps
        // the staged state alive for the processing, and it stays null in the pass that reads the
        // rows back.
        std::shared_ptr<const TZwischenstand> zwischenstand;
        {
            const QStringList felder{"CONTACTNO", "NAME1", "MAIN_PERSON_NAME2", "MAIN_PERSON_NAME1", "MAIN_PERSON_SALUTATION_STR",
                                     "MAIN_ADDRESS_COUNTRY_STR", "MAIN_ADDRESS_ZIPCODE", "MAIN_ADDRESS_CITY"};
            TImportVorgang s(&t, &log);
            s.VisuellerImport = false;
            s.ImportDatenArtSetzen(idaKunden);
            s.ImportDatenFormatSetzen(idfCSV);
            s.ImportDateiSetzen(csv);
            TImportFelderGrid quelle;
            for (int i = 0; i < felder.size(); ++i)
                quelle << TImportFeld{QString::number(i), QString::number(i), QString::number(i + 1), {}, i};
            s.QuellFelderSetzen(quelle, true);
            s.ZielStringGridVorbereiten();
            // Column i of the file goes to the field at position i, so the list of field names has
            // to follow the order of the file's headings.
            for (int i = 0; i < felder.size(); ++i)
                s.QuellFeldZuordnen(felder[i], i);
            EXPECT_EQ(s.EinlesenUndZwischenspeichern(), 0) << log.ilLogDatei.join('\n').toStdString();
            EXPECT_TRUE(s.Zwischenstand()) << "staged into an empty table";
            if (uebergeben)
                zwischenstand = s.Zwischenstand();
        }
        // An edit at this point makes the state in memory outdated. The processing is not told and
        // has to notice it from the rows.
        if (fall.vorher)
            sql(QString::fromUtf8(fall.vorher));
        TVerarbeitungsVorgang v(&t, &log);
        v.vervVisuelleVerarbeitung = false;
        // A null pointer here makes the run take everything from the staging table.
        v.vervZwischenstand = zwischenstand;
        v.vervDublettenFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1"), QStringLiteral("Firma")},
                                                TImportFeld{QStringLiteral("MAIN_ADDRESS_ZIPCODE"), QStringLiteral("PLZ")}};
        v.vervEingeleseneFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1")}, TImportFeld{QStringLiteral("MAIN_ADDRESS_ZIPCODE")}};
        v.vervPflichtFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1"), QStringLiteral("Kontakt: Firmenname")},
                                              TImportFeld{QStringLiteral("MAIN_PERSON_NAME1"), QStringLiteral("Ansprechpartner: Name")}};
        v.SetzeDurchzufuehrungskennzeichenDublettensuche(idaKunden, true);
        v.SetzeAusgewaehlteDublettenFelder(idaKunden, QStringLiteral("11"));
        v.SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenNurEingeleseneFelder);
        v.SetzeAusgewaehlteNummernkreisID(idaKunden, 911);
        v.DatenmengeZuImportDatenArt(idaKunden);
        // Counted before the availability check, so the reads made for the options and value lists
        // are measured apart from those of the run itself.
        const qint64 vorOptionen = gelesen();
        EXPECT_EQ(v.VerfuegbarkeitDerVerarbeitungsoptionenPruefen(), 0);
        auto &schritte = v.vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden];
        // The search and the numbering take part in each case, and the mapping of the kind joins
        // them as step 2 where the case asks for it.
        for (int i : QList<int>{0, 1} + fall.schritte + (fall.kontaktart ? QList<int>{2} : QList<int>{}))
            schritte[size_t(i)].vsDurchfuehren = true;
        if (fall.kontaktart) {
            TDatenZuordnungsoptionen o;
            o.dzoZuordnungsoption = dzoAndereFelder;
            o.dzoQuellfeld = QStringLiteral("NAME1");
            o.dzoTextPruefArt = tpaLaengeGroesser0;
            o.dzoZielWert = QStringLiteral("2");
            o.dzoZielWertSonst = QStringLiteral("1");
            v.ArtTypWertezuordnungsoptionenVerarbeiten(idaKunden, o);
        }
        // The lists of countries are made only where their step is ticked, and the same goes for
        // the salutations at step 11.
        if (fall.schritte.contains(5)) {
            v.LaenderWertelistenErstellen(idaKunden);
            v.LaenderWertezuordnungsoptionenVerarbeiten(idaKunden);
        }
        if (fall.schritte.contains(11)) {
            v.AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
            v.AnsprechpartnerAnredenWertezuordnungsoptionenVerarbeiten(idaKunden);
        }
        e.optionenGelesen = gelesen() - vorOptionen;
        const TVerarbeitungsOptionen &o = v.vervVerarbeitungsOptionen;
        e.optionen << QStringLiteral("%1 %2 %3 %4").arg(o.voKundenImportieren).arg(o.voLieferantenImportieren)
                          .arg(o.voAnsprechpartnerImportieren).arg(o.voProdukteImportieren);
        for (const auto &s : o.voVerarbeitungsSchritte[idaKunden])
            e.optionen << QString::number(s.vsVerfuegbar);
        // Each pair of source and target value is written out as text, so the lists offered to the
        // user can be compared between the two passes.
        for (const char *tabelle : {"HauptanschriftLandWertezuordnung", "LieferanschriftLandWertezuordnung",
                                    "HauptansprechpartnerAnredenWertezuordnung", "RechnungsansprechpartnerAnredenWertezuordnung"}) {
            memtable::MemTable *m = v.Zuordnungstabelle(QString::fromLatin1(tabelle));
            for (m->first(); !m->eof(); m->next())
                e.optionen << QString::fromLatin1(tabelle) + QLatin1Char(' ') + m->field(QStringLiteral("SOURCEVALUE")).asString()
                                  + QLatin1String(" -> ") + m->field(QStringLiteral("TARGETVALUE")).asString();
        }
        // Any question is answered with the first custom button, which ignores the rows concerned,
        // so both passes take the same way.
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::FirstCustomButton};
        const qint64 vorLauf = gelesen();
        // A second run meets rows that already carry the modes and IDs of the first.
        for (int n = 0; n < (fall.zweimal ? 2 : 1); ++n)
            EXPECT_EQ(v.VerarbeitungDurchfuehren(idaKunden), 0);
        e.gelesen = gelesen() - vorLauf;
        db::FbCursor q(c(), &t);
        q.sql() << QStringLiteral("select * from SYS_IMPORT_CONTACTS order by ID");
        q.open();
        for (; !q.eof(); q.next()) {
            // The values are kept as variants and compared as such, not as displayed text.
            QVariantList zeile;
            for (int i = 0; i < q.fieldCount(); ++i)
                zeile << q.fieldByIndex(i).value();
            e.zeilen << zeile;
        }
        q.close();
        // Times differ between the two passes and are left out. Each remaining entry has to be the
        // same.
        for (const QString &zeile : log.ilLogDatei)
            if (!zeile.startsWith(QLatin1String("Start: ")) && !zeile.startsWith(QLatin1String("Ende: "))
                && !zeile.startsWith(QLatin1String("Uhrzeit: ")))
                e.log << zeile;
        // Removes the contacts, the rule and the staged rows, so the second pass can create them
        // again under the same IDs.
        t.rollback();
        return e;
    }
};

TEST_P(StagingUebergabe, TheRunLeavesTheStagedRowsAsWhenItReadsThemBack)
{
    const ZwischenstandFall &fall = GetParam();
    qint64 importID = 0, kontaktID = 0;
    {
        // The present generator values are read without advancing them, and both passes receive
        // them as their common start.
        db::FbTransaction t(c());
        t.start();
        importID = einWert(t, QStringLiteral("select gen_id(SYS_IMPORT_CONTACTS_PRIMARYKEY, 0) from RDB$DATABASE")).toLongLong();
        kontaktID = einWert(t, QStringLiteral("select gen_id(BAS_CONT_PRIMARYKEY, 0) from RDB$DATABASE")).toLongLong();
        t.commit();
    }
    // The pass that reads the rows back is the reference against which the other is measured.
    const Ergebnis gelesen = lauf(fall, false, importID, kontaktID);
    const Ergebnis uebergeben = lauf(fall, true, importID, kontaktID);
    ASSERT_EQ(gelesen.zeilen.size(), fall.davor ? 7 : 6);
    EXPECT_EQ(uebergeben.log, gelesen.log);
    EXPECT_EQ(uebergeben.optionen, gelesen.optionen);
    if (fall.schritte.contains(5))
        EXPECT_TRUE(gelesen.optionen.contains(QStringLiteral("HauptanschriftLandWertezuordnung \u00d6sterreich -> AT")))
            << gelesen.optionen.join('\n').toStdString();
    // A look whether the rows are still as staged reads at most one other row.
    if (fall.vorher || fall.davor)
        EXPECT_GT(uebergeben.optionenGelesen + 6, gelesen.optionenGelesen) << "the options were taken from rows that had changed";
    else
        EXPECT_LE(uebergeben.optionenGelesen + 6, gelesen.optionenGelesen) << "the options were read from the staged rows";
    ASSERT_EQ(uebergeben.zeilen.size(), gelesen.zeilen.size());
    db::FbTransaction t(c());
    t.start();
    db::FbCursor spalten(c(), &t);
    // The condition selects no rows. The query is opened for its column names, which the failure
    // message uses.
    spalten.sql() << QStringLiteral("select * from SYS_IMPORT_CONTACTS where 1 = 0");
    spalten.open();
    for (qsizetype r = 0; r < gelesen.zeilen.size(); ++r)
        for (qsizetype i = 0; i < gelesen.zeilen[r].size(); ++i)
            EXPECT_EQ(uebergeben.zeilen[r][i], gelesen.zeilen[r][i]) << "row " << r + 1 << ", " << spalten.fieldInfos()[i].name.toStdString();
    t.commit();
    // The staged rows' marks as the cases set them up: found, new, discarded within the file.
    QList<int> modi;
    // Index 2 is the import mode, so this depends on the column order of the staging table, which
    // the select takes over with its asterisk.
    for (const QVariantList &z : gelesen.zeilen)
        modi << z[2].toInt();
    // A row staged earlier has the lower ID and comes first, so it is skipped. Of the file's rows
    // the first is an update and the others are new, the sixth because of its two matches, and a
    // third row that repeats the first is discarded. After an edit by hand just the comparison of
    // the two passes counts.
    if (fall.davor)
        EXPECT_EQ(modi.mid(1), (QList<int>{3, 1, 1, 1, 1, 1}));
    else if (!fall.vorher)
        EXPECT_EQ(modi, (QList<int>{3, 1, fall.dateiDubletten ? 4 : 1, 1, 1, 1}));
    // The margin of 6 stands for one reading of the six staged rows. If the reference needed 20
    // reads, a run that is spared the reading may have at most 14, while a run that has to read
    // must have more than 14.
    if (fall.gespart)
        EXPECT_LE(uebergeben.gelesen + 6, gelesen.gelesen) << "the walk read the staged rows back";
    else
        EXPECT_GT(uebergeben.gelesen + 6, gelesen.gelesen) << "the walk took the staged rows while they had changed";
}

// The values follow the order of the members, and the row staged before may be left out because it
// defaults to null. Reads are not spared where the mapping writes a column the search reads, where
// a row was edited after the staging, or where another row was already in the table.
const ZwischenstandFall zwischenstandFaelle[] = {
    {"CountriesAndSalutationsMapped", {5, 11}, false, nullptr, false, true, false},
    {"TheFilesDuplicatesPutTheMappingsFirst", {5, 11}, false, nullptr, false, true, true},
    {"NoMappingChosen", {}, false, nullptr, false, true, true},
    {"TheKindMappedIntoAColumnTheSearchReads", {5}, true, nullptr, false, false, false},
    {"ARowEditedByHandAfterTheStaging", {5, 11}, false,
     "update SYS_IMPORT_CONTACTS set NAME1 = 'Anders GmbH' where CONTACTNO = 'K-1'", false, false, false},
    {"ASecondRunOverTheSameRows", {5, 11}, false, nullptr, true, true, false},
    {"StagedBesideARowStagedBefore", {5, 11}, false, nullptr, false, false, false,
     "insert into SYS_IMPORT_CONTACTS (ID, IMPORT_MODE, CONTACTTYPE, NAME1, MAIN_ADDRESS_ZIPCODE, MAIN_ADDRESS_COUNTRY_STR) "
     "values (gen_id(SYS_IMPORT_CONTACTS_PRIMARYKEY, 1), 0, 1, 'Alt GmbH', '50667', 'Belgien')"},
    {"StagedBesideARowWithIDZero", {5, 11}, false, nullptr, false, false, false,
     "insert into SYS_IMPORT_CONTACTS (ID, IMPORT_MODE, CONTACTTYPE, NAME1, MAIN_ADDRESS_ZIPCODE, MAIN_ADDRESS_COUNTRY_STR) "
     "values (0, 0, 1, 'Null GmbH', '50667', 'Belgien')"},
};

INSTANTIATE_TEST_SUITE_P(Faelle, StagingUebergabe, ::testing::ValuesIn(zwischenstandFaelle),
                         [](const ::testing::TestParamInfo<ZwischenstandFall> &i) { return std::string(i.param.name); });

} // namespace
