/*
 * Exercises the in-memory dataset from both sides: rows are appended, edited and navigated through
 * a MemTable, while MemQuery reads or changes the same table by SQL in the shared MemDatabase.
 * Most checks compare the two views, because a post must reach the store, whereas a change made by
 * SQL shows in an open table only after a refresh or a reopening. The fixture defines the columns
 * and opens the table before each test, and the tests add their own rows. The order append or
 * edit, set fields, post or cancel runs through the whole file, and leaving it out of order is
 * part of what is tested.
 */
#include "platform/db/DbError.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using db::FieldType;
using memtable::MemDatabase;
using memtable::MemQuery;
using memtable::MemTable;

namespace {

// A fresh database per test, with a small positions table.
class MemTableTest : public ::testing::Test
{
protected:
    // Declared before the table because the table is constructed with a reference to it; members
    // are destroyed in reverse order, so the database also outlives the table.
    MemDatabase database;
    MemTable positions{QStringLiteral("POSITIONEN"), database};

    // Field definitions come before open(), which makes the table in the store from them. Only ID
    // is required, so a row posted through add() may leave the date, boolean, memo and blob
    // columns without a value.
    void SetUp() override
    {
        positions.addFieldDef(QStringLiteral("ID"), FieldType::Integer, 0, true);
        positions.addFieldDef(QStringLiteral("BEZEICHNUNG"), FieldType::String, 20);
        positions.addFieldDef(QStringLiteral("MENGE"), FieldType::Double);
        positions.addFieldDef(QStringLiteral("LIEFERDATUM"), FieldType::Date);
        positions.addFieldDef(QStringLiteral("ERFASST"), FieldType::DateTime);
        positions.addFieldDef(QStringLiteral("GEBUCHT"), FieldType::Boolean);
        positions.addFieldDef(QStringLiteral("NOTIZ"), FieldType::Memo);
        positions.addFieldDef(QStringLiteral("BILD"), FieldType::Blob);
        positions.open();
    }

    // Sets exactly three fields, in this order; ChangeNotifications counts the signals and looks
    // at the second one, so a further setter here would break it. The new row is the current one
    // afterwards, unless a filter hides it.
    void add(int id, const QString &text, double menge)
    {
        positions.append();
        positions.field(QStringLiteral("ID")).setInteger(id);
        positions.field(QStringLiteral("BEZEICHNUNG")).setString(text);
        positions.field(QStringLiteral("MENGE")).setDouble(menge);
        positions.post();
    }

    // Counts in the store itself, so neither the filter nor the cursor of the fixture's table has
    // a say in the result. The condition is added as a second line of the statement and must bring
    // its own "where".
    qint64 countBySql(const QString &condition = QString())
    {
        MemQuery q(database);
        q.sql() << QStringLiteral("select count(*) as ANZAHL from POSITIONEN");
        if (!condition.isEmpty())
            q.sql() << condition;
        q.open();
        return q.field(QStringLiteral("ANZAHL")).asInt64();
    }
};

TEST_F(MemTableTest, TypedFieldsKeepTheirTypeThroughTheStore)
{
    // The 345 milliseconds are there on purpose: a store that kept whole seconds would fail the
    // comparison after the reopening.
    const QDateTime erfasst(QDate(2026, 3, 4), QTime(10, 11, 12, 345));
    positions.append();
    positions.field(QStringLiteral("ID")).setValue(QStringLiteral("7")); // text into an integer field
    // 31 characters for a field of size 20: the text is cut to its first 20 without an error, so
    // the stored value ends in "ver".
    positions.field(QStringLiteral("BEZEICHNUNG")).setString(QStringLiteral("Schraube M4 x 20 verzinkt, lang"));
    // Text with a decimal comma is converted to the number 1.5 by the Double field.
    positions.field(QStringLiteral("MENGE")).setValue(QStringLiteral("1,5"));
    positions.field(QStringLiteral("LIEFERDATUM")).setDate(QDate(2026, 12, 24));
    positions.field(QStringLiteral("ERFASST")).setDateTime(erfasst);
    positions.field(QStringLiteral("GEBUCHT")).setBool(true);
    // Digits with a leading zero show whether a memo stays text: taken for a number on the way
    // through the store, it would come back as 815.
    positions.field(QStringLiteral("NOTIZ")).setString(QStringLiteral("0815"));
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    positions.field(QStringLiteral("BILD")).setBytes(QByteArray("\x00\x01\xff", 3));
    positions.post();

    // Read back from the store, not from the edit buffer.
    positions.close();
    positions.open();
    ASSERT_EQ(positions.recordCount(), 1);
    EXPECT_EQ(positions.field(QStringLiteral("ID")).value().typeId(), QMetaType::Int);
    EXPECT_EQ(positions.field(QStringLiteral("ID")).asInteger(), 7);
    EXPECT_EQ(positions.field(QStringLiteral("BEZEICHNUNG")).asString(), QStringLiteral("Schraube M4 x 20 ver")); // size 20
    EXPECT_DOUBLE_EQ(positions.field(QStringLiteral("MENGE")).asDouble(), 1.5);
    EXPECT_EQ(positions.field(QStringLiteral("LIEFERDATUM")).value().toDate(), QDate(2026, 12, 24));
    EXPECT_EQ(positions.field(QStringLiteral("ERFASST")).asDateTime(), erfasst);
    EXPECT_TRUE(positions.field(QStringLiteral("GEBUCHT")).asBool());
    EXPECT_EQ(positions.field(QStringLiteral("NOTIZ")).value().typeId(), QMetaType::QString);
    EXPECT_EQ(positions.field(QStringLiteral("NOTIZ")).asString(), QStringLiteral("0815"));
    EXPECT_EQ(positions.field(QStringLiteral("BILD")).asBytes(), QByteArray("\x00\x01\xff", 3));
    // Field names are found without regard to case, while the origin shows the name as it was
    // defined.
    EXPECT_EQ(positions.field(QStringLiteral("bezeichnung")).info().origin(), QStringLiteral("POSITIONEN.BEZEICHNUNG"));

    EXPECT_THROW(positions.field(QStringLiteral("GIBTESNICHT")), db::DbError);
    positions.edit();
    // The text is converted when it is set, not when the row is posted, so the refusal comes from
    // setString(). The "7" above passed the same way because it is a number.
    EXPECT_THROW(positions.field(QStringLiteral("ID")).setString(QStringLiteral("sieben")), db::DbError);
    positions.cancel();
}

// By default a field's origin is the table and its own name. An origin set by hand replaces that
// and survives open(), but belongs to the definitions and goes with them.
TEST_F(MemTableTest, AFieldOriginNamesItsSourceUntilTheDefinitionsAreCleared)
{
    positions.close();
    positions.setFieldOrigin(QStringLiteral("menge"), QStringLiteral("MOV_INVOICES_POSITIONS.AMOUNT"));
    positions.setFieldOrigin(QStringLiteral("NOTIZ"), QStringLiteral("SP_X.RELATED_A.B")); // split at the first point
    // An empty origin is an override too: the field then has no source at all and does not fall
    // back to POSITIONEN.BILD.
    positions.setFieldOrigin(QStringLiteral("BILD"), QString());
    positions.open();
    EXPECT_EQ(positions.field(QStringLiteral("MENGE")).info().origin(), QStringLiteral("MOV_INVOICES_POSITIONS.AMOUNT"));
    EXPECT_EQ(positions.field(QStringLiteral("NOTIZ")).info().relation, QStringLiteral("SP_X"));
    EXPECT_EQ(positions.field(QStringLiteral("NOTIZ")).info().column, QStringLiteral("RELATED_A.B"));
    EXPECT_EQ(positions.field(QStringLiteral("BILD")).info().origin(), QString());
    EXPECT_EQ(positions.field(QStringLiteral("ID")).info().origin(), QStringLiteral("POSITIONEN.ID"));

    // MENGE is defined anew under the same name, so an override remembered by name alone would
    // still show here.
    positions.clearFieldDefs();
    positions.addFieldDef(QStringLiteral("MENGE"), FieldType::Double);
    positions.createTable();
    positions.open();
    EXPECT_EQ(positions.field(QStringLiteral("MENGE")).info().origin(), QStringLiteral("POSITIONEN.MENGE"));
}

TEST_F(MemTableTest, AppendEditPostAndDelete)
{
    add(1, QStringLiteral("Eins"), 1);
    add(2, QStringLiteral("Zwei"), 2);
    add(3, QStringLiteral("Drei"), 3);
    EXPECT_EQ(positions.recordCount(), 3);
    EXPECT_EQ(positions.field(QStringLiteral("ID")).asInteger(), 3); // the appended row is current

    // first() and next() lead to the row with ID 2, whose MENGE goes from 2 to 20. Until the post,
    // oldValue() still gives the 2 while the field gives the 20.
    positions.first();
    positions.next();
    positions.edit();
    EXPECT_EQ(positions.state(), db::DataSetState::Edit);
    positions.field(QStringLiteral("MENGE")).setDouble(20);
    EXPECT_DOUBLE_EQ(positions.field(QStringLiteral("MENGE")).oldValue().toDouble(), 2.0);
    positions.post();
    EXPECT_EQ(positions.state(), db::DataSetState::Browse);
    EXPECT_EQ(countBySql(QStringLiteral("where MENGE = 20 and ID = 2")), 1);

    // Cancel leaves the stored row as it was.
    positions.edit();
    positions.field(QStringLiteral("MENGE")).setDouble(99);
    positions.cancel();
    EXPECT_DOUBLE_EQ(positions.field(QStringLiteral("MENGE")).asDouble(), 20.0);

    // The cursor is still on ID 2. After the removal the row that followed it becomes current,
    // which is ID 3.
    positions.remove();
    EXPECT_EQ(positions.recordCount(), 2);
    EXPECT_EQ(countBySql(), 2);
    EXPECT_EQ(positions.field(QStringLiteral("ID")).asInteger(), 3);

    // A required field without a value is refused and the row stays in the buffer.
    positions.append();
    positions.field(QStringLiteral("BEZEICHNUNG")).setString(QStringLiteral("ohne ID"));
    EXPECT_THROW(positions.post(), db::DbError);
    EXPECT_EQ(positions.state(), db::DataSetState::Insert);
    // The failed post leaves the dataset in Insert, so the buffered row must be dropped here. The
    // count below shows that nothing of it had reached the store.
    positions.cancel();
    EXPECT_EQ(countBySql(), 2);

    positions.emptyTable();
    EXPECT_TRUE(positions.isEmpty());
    EXPECT_EQ(countBySql(), 0);
}

TEST_F(MemTableTest, NavigationFlagsFollowTheRows)
{
    // Without rows both flags are true at once, so a loop that runs until eof() is not entered.
    EXPECT_TRUE(positions.bof());
    EXPECT_TRUE(positions.eof());
    add(1, QStringLiteral("A"), 1);
    add(2, QStringLiteral("B"), 1);
    positions.first();
    EXPECT_TRUE(positions.bof());
    EXPECT_FALSE(positions.eof());
    int seen = 0;
    // The second next() finds no further row: it sets eof() but leaves the cursor on ID 2. The
    // body therefore runs once for each row, and the last row can still be read after the loop.
    while (!positions.eof()) {
        ++seen;
        positions.next();
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(positions.field(QStringLiteral("ID")).asInteger(), 2); // stays on the last row
    EXPECT_FALSE(positions.isEmpty());
}

// The flags tell of the last move and not only of the position: on the same single row next()
// gives eof without bof, and prior() turns that round. isEmpty() must therefore depend on the
// number of rows and not on the flags.
TEST_F(MemTableTest, OneRowReadToItsEndIsNotEmpty)
{
    add(1, QStringLiteral("A"), 1);
    positions.first();
    positions.next();
    EXPECT_TRUE(positions.eof());
    EXPECT_FALSE(positions.bof());
    EXPECT_FALSE(positions.isEmpty());
    positions.prior();
    EXPECT_TRUE(positions.bof());
    EXPECT_FALSE(positions.eof());
    EXPECT_FALSE(positions.isEmpty());
    positions.emptyTable();
    positions.next();
    EXPECT_TRUE(positions.isEmpty());
}

TEST_F(MemTableTest, LocateFindsByOneOrMoreFields)
{
    add(1, QStringLiteral("Hammer"), 5);
    add(2, QStringLiteral("Zange"), 5);
    add(3, QStringLiteral("Zange"), 7);

    // IDs 2 and 3 share the text, so only the second field decides: 7 picks ID 3. The integer 7
    // also has to match a value stored as a double.
    EXPECT_TRUE(positions.locate(QStringList{QStringLiteral("BEZEICHNUNG"), QStringLiteral("MENGE")},
                                 QVariantList{QStringLiteral("Zange"), 7}));
    EXPECT_EQ(positions.field(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_TRUE(positions.locate(QStringLiteral("ID"), QStringLiteral("1"))); // numbers given as text
    EXPECT_EQ(positions.field(QStringLiteral("BEZEICHNUNG")).asString(), QStringLiteral("Hammer"));

    // Without options the case counts, so "zange" does not find "Zange".
    EXPECT_FALSE(positions.locate(QStringLiteral("BEZEICHNUNG"), QStringLiteral("zange")));
    EXPECT_EQ(positions.field(QStringLiteral("ID")).asInteger(), 1); // a miss keeps the position
    db::LocateOptions options;
    options.caseInsensitive = true;
    options.partialKey = true;
    // Both options are needed for "zan" to match "Zange". IDs 2 and 3 both qualify, and the first
    // of them in row order is taken.
    EXPECT_TRUE(positions.locate(QStringLiteral("BEZEICHNUNG"), QStringLiteral("zan"), options));
    EXPECT_EQ(positions.field(QStringLiteral("ID")).asInteger(), 2);
}

// The filter limits what this dataset counts, finds and walks through, while the table in the
// store keeps all its rows. Each post checks the row against the filter again, so rows can drop
// out of the view one by one.
TEST_F(MemTableTest, FilterHidesRowsAndFollowsPosts)
{
    add(1, QStringLiteral("A"), 1);
    add(2, QStringLiteral("B"), 10);
    add(3, QStringLiteral("C"), 20);

    positions.setFilter(QStringLiteral("MENGE >= 10"));
    positions.setFiltered(true);
    EXPECT_EQ(positions.recordCount(), 2);
    // ID 1 exists but has MENGE 1, and locate() looks only at rows the filter lets through.
    EXPECT_FALSE(positions.locate(QStringLiteral("ID"), 1));

    // A row edited out of the filter leaves the view, but not the table.
    ASSERT_TRUE(positions.locate(QStringLiteral("ID"), 2));
    positions.edit();
    // From 10 to 5, below the limit of 10, so only ID 3 with MENGE 20 remains visible.
    positions.field(QStringLiteral("MENGE")).setDouble(5);
    positions.post();
    EXPECT_EQ(positions.recordCount(), 1);
    EXPECT_EQ(countBySql(), 3);

    add(4, QStringLiteral("D"), 0.5); // appended outside the filter
    EXPECT_EQ(positions.recordCount(), 1);

    positions.setFiltered(false);
    EXPECT_EQ(positions.recordCount(), 4);
}

TEST_F(MemTableTest, IndexOrderSortsAndKeepsNewRowsInPlace)
{
    add(1, QStringLiteral("Mitte"), 1);
    add(2, QStringLiteral("Anfang"), 1);
    add(3, QStringLiteral("Zuletzt"), 1);
    // Defining an index does not yet sort anything; setIndexName() chooses it as the row order.
    positions.addIndexDef(QStringLiteral("IDX_TEXT"), QStringLiteral("BEZEICHNUNG"));
    positions.setIndexName(QStringLiteral("IDX_TEXT"));

    QStringList order;
    for (positions.first(); !positions.eof(); positions.next())
        order << positions.field(QStringLiteral("BEZEICHNUNG")).asString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("Anfang"), QStringLiteral("Mitte"), QStringLiteral("Zuletzt")}));

    add(4, QStringLiteral("Bald"), 1);
    // recNo() counts from zero here: Anfang is 0, Bald 1, Mitte 2 and Zuletzt 3.
    EXPECT_EQ(positions.recNo(), 1); // between Anfang and Mitte

    positions.setIndexName(QString());
    positions.first();
    EXPECT_EQ(positions.field(QStringLiteral("ID")).asInteger(), 1); // stored order again
}

// MemQuery works on whatever tables the database holds, so a join can take in tables that belong
// to different MemTable objects.
TEST_F(MemTableTest, SqlSeesTheTablesAndBindsParameters)
{
    add(1, QStringLiteral("A"), 1);
    // The apostrophe would end a literal if the text were pasted into the statement; as a bound
    // parameter it needs no quoting. Two rows carry the same text so that the join has something
    // to exclude: only ID 3 is in ZUORDNUNG, giving a count of 1 and a sum of 3.
    add(2, QStringLiteral("B'C"), 2);
    add(3, QStringLiteral("B'C"), 3);

    MemTable other(QStringLiteral("ZUORDNUNG"), database);
    other.addFieldDef(QStringLiteral("POSID"), FieldType::Integer);
    other.open();
    other.append();
    other.field(QStringLiteral("POSID")).setInteger(3);
    other.post();

    MemQuery q(database);
    q.sql() << QStringLiteral("select count(*) as ANZAHL, sum(MENGE) as SUMME from POSITIONEN p")
            << QStringLiteral("join ZUORDNUNG z on z.POSID = p.ID where p.BEZEICHNUNG = :TEXT");
    q.param(QStringLiteral("TEXT")).setString(QStringLiteral("B'C"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("ANZAHL")).asInteger(), 1);
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("SUMME")).asDouble(), 3.0);
    // The result of a query cannot be edited, and the attempt is refused at edit() rather than at
    // the post.
    EXPECT_THROW(q.edit(), db::DbError);

    // A statement run over the table shows in the table after a refresh.
    MemQuery del(database);
    del.sql() << QStringLiteral("delete from POSITIONEN where ID < :ID");
    del.param(QStringLiteral("ID")).setInteger(3);
    // execute() is for statements without a result set. IDs 1 and 2 lie below 3, hence two
    // affected rows.
    del.execute();
    EXPECT_EQ(del.rowsAffected(), 2);
    positions.refresh();
    EXPECT_EQ(positions.recordCount(), 1);

    // Typed columns of a table keep their types in a query.
    MemQuery typed(database);
    typed.sql() << QStringLiteral("select ID, MENGE, LIEFERDATUM from POSITIONEN");
    typed.open();
    EXPECT_EQ(typed.field(QStringLiteral("ID")).type(), FieldType::Integer);
    // add() never fills LIEFERDATUM, so the Date type must come from the column's declaration and
    // not from a value in the row.
    EXPECT_EQ(typed.field(QStringLiteral("LIEFERDATUM")).type(), FieldType::Date);
}

// Rows posted one by one reach the store when a statement names their table (or a view reads
// it): each statement that reads or changes the table there sees every row once, under the
// rowid the table gave it.
TEST_F(MemTableTest, PostedRowsReachEachStatementOverTheirTableUnderTheirRowids)
{
    // Reads the IDs as SQL sees them, in rowid order, from the table or a view over it. The sign
    // carries a second fact: a row whose MENGE is 99 appears as the negative ID, so an edit of row
    // 2 shows as -2 without a second list.
    auto ids = [&](const QString &from) {
        MemQuery q(database);
        q.sql() << QStringLiteral("select ID, MENGE from %1 order by rowid").arg(from);
        q.open();
        QList<int> list;
        for (; !q.eof(); q.next())
            list << q.field(QStringLiteral("ID")).asInteger() * (q.field(QStringLiteral("MENGE")).asDouble() == 99 ? -1 : 1);
        return list;
    };
    auto run = [&](const QString &sql) {
        MemQuery q(database);
        q.sql() << sql;
        q.execute();
    };
    // One case of the table below: an action placed between two groups of posted rows, and the IDs
    // that must result. The source comes last and has a default, so that only the view case has to
    // name it.
    struct Fall
    {
        const char *name;
        std::function<void()> between; // after rows 1 to 3, before rows 4 and 5
        QList<int> expected;           // IDs in rowid order, negative where MENGE became 99
        QString from = QStringLiteral("POSITIONEN");
    };
    const QList<Fall> faelle{
        {"nothing between", [] {}, {1, 2, 3, 4, 5}},
        {"a query", [&] { EXPECT_EQ(countBySql(), 3); }, {1, 2, 3, 4, 5}},
        {"an insert by SQL", [&] { run(QStringLiteral("insert into POSITIONEN (ID) values (10)")); }, {1, 2, 3, 10, 4, 5}},
        {"the second row edited",
         [&] {
             // ID 2 must keep its place between 1 and 3: an edit that gave the row a new rowid
             // would move it in the expected list.
             positions.first();
             positions.next();
             positions.edit();
             positions.field(QStringLiteral("MENGE")).setDouble(99);
             positions.post();
         },
         {1, -2, 3, 4, 5}},
        {"the second row removed",
         [&] {
             positions.first();
             positions.next();
             positions.remove();
         },
         {1, 3, 4, 5}},
        {"emptied", [&] { positions.emptyTable(); }, {4, 5}},
        {"a second dataset appends",
         [&] {
             // Its own columns: two of the table's, in another order.
             MemTable other(QStringLiteral("POSITIONEN"), database);
             // The row is posted under this object's column order and must still land in the right
             // columns. The object ends with the lambda, and its row 20 has to stay in the store,
             // ahead of rows 4 and 5.
             other.addFieldDef(QStringLiteral("BEZEICHNUNG"), FieldType::String, 20);
             other.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
             other.open();
             other.append();
             other.field(QStringLiteral("BEZEICHNUNG")).setString(QStringLiteral("Zwanzig"));
             other.field(QStringLiteral("ID")).setInteger(20);
             other.post();
         },
         {1, 2, 3, 20, 4, 5}},
        {"a filter",
         [&] {
             // Hides row 1 from the dataset, as its MENGE of 1 is not above 1, but the SQL side
             // must still see all five rows.
             positions.setFilter(QStringLiteral("MENGE > 1"));
             positions.setFiltered(true);
         },
         {1, 2, 3, 4, 5}},
        // Last: from a view on, the database writes each row at once.
        {"a view made before", [&] { run(QStringLiteral("create view SICHT as select * from POSITIONEN")); }, {1, 2, 3, 4, 5},
         QStringLiteral("SICHT")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts each case with an empty table, so no rows of the case before appear in the
        // expected lists.
        positions.createTable();
        positions.open();
        for (int i = 1; i <= 3; ++i)
            add(i, QStringLiteral("P%1").arg(i), i);
        f.between();
        add(4, QStringLiteral("P4"), 4);
        add(5, QStringLiteral("P5"), 5);
        EXPECT_EQ(ids(f.from), f.expected);
        // Must come before the rows are read through the dataset; in the filter case row 1 would
        // otherwise be absent from the second list.
        positions.setFiltered(false);
        // Reopening reads the rows from the store again, including those added by SQL or by the
        // second dataset. The dataset must then show the same IDs in the same order as the query
        // did.
        positions.close();
        positions.open();
        QList<int> own;
        for (positions.first(); !positions.eof(); positions.next())
            own << positions.field(QStringLiteral("ID")).asInteger() * (positions.field(QStringLiteral("MENGE")).asDouble() == 99 ? -1 : 1);
        EXPECT_EQ(own, f.expected);
        run(QStringLiteral("drop view if exists SICHT"));
    }
}

TEST_F(MemTableTest, ChangeNotifications)
{
    QSignalSpy changed(&positions, &db::DataSet::fieldChanged);
    QSignalSpy posted(&positions, &db::DataSet::afterPost);
    QSignalSpy scrolled(&positions, &db::DataSet::afterScroll);
    QSignalSpy deleted(&positions, &db::DataSet::afterDelete);
    // One fieldChanged for each of the three fields add() sets, with the field's name as argument,
    // but a single afterPost for the whole row.
    add(1, QStringLiteral("A"), 1);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("BEZEICHNUNG"));
    EXPECT_EQ(posted.count(), 1);
    add(2, QStringLiteral("B"), 1);
    // Drops the signals that came with the two appends, so that the count below belongs to first()
    // alone, which moves from ID 2 to ID 1.
    scrolled.clear();
    positions.first();
    EXPECT_EQ(scrolled.count(), 1);
    positions.remove();
    EXPECT_EQ(deleted.count(), 1);

    // A table opened again by name takes its columns from the store.
    MemTable again(QStringLiteral("POSITIONEN"), database);
    again.open();
    // Two rows were added and one was removed; the new object has no field definitions of its own.
    EXPECT_EQ(again.recordCount(), 1);
    EXPECT_EQ(again.field(QStringLiteral("MENGE")).type(), FieldType::Double);
}

} // namespace
