/*
 * Runs report pipelines and a data dictionary against in-memory tables and a Firebird database.
 * One shared check takes a head and a position dataset, so both kinds have to behave alike; its
 * callers set up equal rows and hand the datasets over closed, since the check looks at the field
 * lists first and opens them later. The master pipeline drives the walk, and the linked detail
 * pipeline gives the rows of the current master. The remaining tests change a single pipeline's
 * aliases, visibility, columns or dataset and check that lookups follow, or fill a dictionary from
 * three tables and query it.
 */
#include "FreshDatabase.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/DataDictionary.h"
#include "platform/report/DataPipeline.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Keeps the order of the given list, so a comparison checks the fields' order as well as their
// names.
QStringList fieldNames(const QList<PipelineField> &fields)
{
    QStringList n;
    for (const PipelineField &f : fields)
        n << f.fieldName;
    return n;
}

// Walks a master pipeline and gives, for each master row, the detail rows' values of a field.
QStringList masterDetailRows(DataPipeline &master, DataPipeline &detail, const QString &masterKey, const QString &detailValue)
{
    QStringList rows;
    for (bool m = master.first(); m; m = master.next()) {
        QStringList items;
        // Restarting the detail with first() inside the loop makes it follow the link to the
        // master row just reached. Where no detail row fits, first() returns false, items stays
        // empty and the row ends at the colon.
        for (bool d = detail.first(); d; d = detail.next())
            items << detail.value(detailValue).toString();
        rows << master.value(masterKey).toString() + QLatin1Char(':') + items.join(QLatin1Char(','));
    }
    return rows;
}

// The checks shared by both kinds of dataset: head rows 1..3, positions of heads 1 and 3.
void checkPipelines(db::DataSet &heads, db::DataSet &positions, const QString &origin)
{
    // Both datasets must arrive closed. The pipelines work on the caller's datasets through
    // pointers, and head is declared before pos so that it outlives the detail linked to it.
    DataPipeline head(QStringLiteral("ppDBPipelineVorgangHauptdaten"), QStringLiteral("Vorgangskopfdaten"), &heads);
    DataPipeline pos(QStringLiteral("ppDBPipelineVorgangspositionen"), QStringLiteral("Vorgangspositionen"), &positions);

    // Fields come in the dataset's order while it is closed, and listing them does not open it.
    EXPECT_EQ(fieldNames(head.allFields()), (QStringList{"ID", "INVOICENO", "TOTAL_LC"}));
    EXPECT_FALSE(heads.isOpen());
    // The origin names the table along with the column. It differs between the two callers, so
    // they pass it in.
    EXPECT_EQ(head.findField(QStringLiteral("invoiceno"))->origin, origin);
    EXPECT_EQ(head.findField(QStringLiteral("TOTAL_LC"))->type, db::FieldType::Double);

    // The alias replaces the field name as the key of getFieldForAlias: from here on
    // Rechnungsnummer finds the field in upper or lower case, and INVOICENO no longer does.
    head.setFieldAlias(QStringLiteral("INVOICENO"), QStringLiteral("Rechnungsnummer"));
    head.setFieldVisible(QStringLiteral("ID"), false);
    // Hiding ID takes it out of fields() only. allFields() still has it, and the link below can
    // still use it as the master's field.
    EXPECT_EQ(fieldNames(head.fields()), (QStringList{"INVOICENO", "TOTAL_LC"}));
    EXPECT_EQ(head.allFields().size(), 3);
    ASSERT_TRUE(head.getFieldForAlias(QStringLiteral("RECHNUNGSNUMMER")));
    EXPECT_EQ(head.getFieldForAlias(QStringLiteral("rechnungsnummer"))->fieldName, "INVOICENO");
    EXPECT_EQ(head.getFieldForAlias(QStringLiteral("TOTAL_LC"))->fieldName, "TOTAL_LC"); // alias defaults to the name
    EXPECT_FALSE(head.getFieldForAlias(QStringLiteral("INVOICENO")));
    EXPECT_FALSE(head.findField(QStringLiteral("FEHLT")));

    // A closed dataset gives no rows, and the pipeline does not open it.
    EXPECT_FALSE(head.isActive());
    EXPECT_FALSE(head.first());
    EXPECT_TRUE(head.eof());
    EXPECT_FALSE(heads.isOpen());

    // The pair names the master's field first and the detail's second: a position belongs to a
    // head when its HEAD_ID equals the head's ID.
    pos.setMaster(&head, {{QStringLiteral("ID"), QStringLiteral("HEAD_ID")}});
    heads.open();
    positions.open();
    // Head 1 matches two positions, head 2 none and head 3 one. Stuhl before Tisch relies on the
    // callers delivering the positions sorted by HEAD_ID and then TEXT_L01. INVOICENO is read by
    // its field name although its alias is now another.
    EXPECT_EQ(masterDetailRows(head, pos, QStringLiteral("INVOICENO"), QStringLiteral("TEXT_L01")),
              (QStringList{"R-1:Stuhl,Tisch", "R-2:", "R-3:Lampe"}));
    // Aliases and visibility stay once the dataset is open with its columns.
    EXPECT_EQ(fieldNames(head.fields()), (QStringList{"INVOICENO", "TOTAL_LC"}));
    EXPECT_EQ(head.getFieldForAlias(QStringLiteral("Rechnungsnummer"))->fieldName, "INVOICENO");
    // Without the link the detail shows every row.
    pos.setMaster(nullptr, {});
    QStringList all;
    for (bool d = pos.first(); d; d = pos.next())
        all << pos.value(QStringLiteral("TEXT_L01")).toString();
    EXPECT_EQ(all.size(), 3);
    heads.close();
    // After closing, a value reads as null and not as the one last seen.
    EXPECT_TRUE(head.value(QStringLiteral("INVOICENO")).isNull());
}

} // namespace

TEST(ReportPipeline, OverMemTables)
{
    memtable::MemDatabase database;
    // A lambda, because the test needs two separate objects with the same table name and columns:
    // one to write the rows and one to read them. The positions are made the same way.
    auto headTable = [&] {
        auto t = std::make_unique<memtable::MemTable>(QStringLiteral("VorgangHauptdaten"), database);
        t->addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
        t->addFieldDef(QStringLiteral("INVOICENO"), db::FieldType::String, 20);
        t->addFieldDef(QStringLiteral("TOTAL_LC"), db::FieldType::Double);
        return t;
    };
    auto positionTable = [&] {
        auto t = std::make_unique<memtable::MemTable>(QStringLiteral("Vorgangspositionen"), database);
        t->addFieldDef(QStringLiteral("HEAD_ID"), db::FieldType::Integer);
        t->addFieldDef(QStringLiteral("TEXT_L01"), db::FieldType::String, 40);
        return t;
    };
    {
        // Filled by other table objects, as the print data modules fill theirs.
        auto heads = headTable();
        heads->open();
        for (int i = 1; i <= 3; ++i) {
            heads->append();
            heads->field("ID") = i;
            heads->field("INVOICENO") = QStringLiteral("R-%1").arg(i);
            heads->field("TOTAL_LC") = i * 10.5;
            heads->post();
        }
        auto positions = positionTable();
        positions->open();
        // The first element spells out std::pair because the list's element type is deduced from
        // it; the plain braces after it convert to that type. Head 3 is entered before head 1, and
        // head 2 gets no position, which gives the check its empty detail.
        for (const auto &[head, text] : {std::pair{3, "Lampe"}, {1, "Stuhl"}, {1, "Tisch"}}) {
            positions->append();
            positions->field("HEAD_ID") = head;
            positions->field("TEXT_L01") = QString::fromUtf8(text);
            positions->post();
        }
    }
    // The objects that wrote the rows were destroyed with the block above. New ones find the rows
    // again through the same table names and the same MemDatabase, which must therefore outlive
    // both sets. They are still closed, as checkPipelines needs.
    auto heads = headTable();
    auto positions = positionTable();
    // Sorts by the link field first and by the text second, the counterpart of the order by in the
    // Firebird test.
    positions->setIndexFieldNames(QStringLiteral("HEAD_ID;TEXT_L01"));
    checkPipelines(*heads, *positions, QStringLiteral("VorgangHauptdaten.INVOICENO"));
}

TEST(ReportPipeline, OverFirebirdQueries)
{
    testsupport::FreshDatabase db;
    db.connection().executeImmediate(QStringLiteral(
        "create table T_HEADS (ID integer not null primary key, INVOICENO varchar(20), TOTAL_LC double precision)"));
    db.connection().executeImmediate(QStringLiteral("create table T_POSITIONS (ID integer not null primary key, HEAD_ID integer, TEXT_L01 varchar(40))"));
    // rdb$database holds exactly one row, so each select yields one row of constants, and union
    // all puts three of them into a single insert.
    db.connection().executeImmediate(QStringLiteral(
        "insert into T_HEADS select 1, 'R-1', 10.5 from rdb$database union all select 2, 'R-2', 21 from rdb$database "
        "union all select 3, 'R-3', 31.5 from rdb$database"));
    db.connection().executeImmediate(QStringLiteral(
        "insert into T_POSITIONS select 1, 3, 'Lampe' from rdb$database union all select 2, 1, 'Stuhl' from rdb$database "
        "union all select 3, 1, 'Tisch' from rdb$database"));

    db::FbQuery heads(&db.connection());
    // The column order matters, as the check compares the field list with ID, INVOICENO, TOTAL_LC.
    // The query is left closed here.
    heads.sql() << "select ID, INVOICENO, TOTAL_LC from T_HEADS order by ID";
    db::FbQuery positions(&db.connection());
    positions.sql() << "select HEAD_ID, TEXT_L01 from T_POSITIONS order by HEAD_ID, TEXT_L01";
    checkPipelines(heads, positions, QStringLiteral("T_HEADS.INVOICENO"));
}

TEST(ReportDataDictionary, FilledFromTablesLooksUpIgnoringCase)
{
    memtable::MemDatabase database;
    memtable::MemTable tables(QStringLiteral("RB_TABLE"), database);
    tables.addFieldDef(QStringLiteral("TABLE_NAME"), db::FieldType::String, 60);
    tables.addFieldDef(QStringLiteral("TABLE_ALIAS"), db::FieldType::String, 60);
    memtable::MemTable fields(QStringLiteral("RB_FIELD"), database);
    // The order of these names is the order of the values in the rows below, which are written by
    // index: TABLE_NAME is 0, SEARCHABLE is 4.
    for (const char *c : {"TABLE_NAME", "FIELD_NAME", "FIELD_ALIAS", "DATATYPE", "SEARCHABLE"})
        fields.addFieldDef(QString::fromLatin1(c), db::FieldType::String, 60);
    memtable::MemTable joins(QStringLiteral("RB_JOIN"), database);
    for (const char *c : {"TABLE_NAME1", "TABLE_NAME2", "JOIN_TYPE", "FIELD_NAMES1", "FIELD_NAMES2"})
        joins.addFieldDef(QString::fromLatin1(c), db::FieldType::String, 60);
    tables.open();
    tables.append();
    tables.field("TABLE_NAME") = QStringLiteral("MOV_INVOICES");
    tables.field("TABLE_ALIAS") = QStringLiteral("Rechnungen");
    tables.post();
    fields.open();
    // The first two rows describe the same field with different aliases. The third is stored in
    // lower case, so finding it under MOV_INVOICES needs a lookup that ignores the case of the
    // stored names too.
    for (const auto &row : {QStringList{"MOV_INVOICES", "INVOICENO", "Rechnungsnummer", "dtString", "F"},
                            QStringList{"MOV_INVOICES", "INVOICENO", "Doppelt", "dtString", "T"},
                            QStringList{"mov_invoices", "discount_lc", "Skontobetrag in Basiswährung", "dtDouble", ""}}) {
        fields.append();
        for (int i = 0; i < row.size(); ++i)
            fields.fieldByIndex(i).setString(row[i]);
        fields.post();
    }
    joins.open();
    joins.append();
    joins.field("TABLE_NAME1") = QStringLiteral("MOV_INVOICES");
    joins.field("TABLE_NAME2") = QStringLiteral("MOV_INVOICE_POSITIONS");
    joins.field("JOIN_TYPE") = QStringLiteral("INNER");
    // The two lists pair up by position: ID with INVOICEID, LOCATION with LOCATION. The blank
    // after the comma must not become part of the second name.
    joins.field("FIELD_NAMES1") = QStringLiteral("ID, LOCATION");
    joins.field("FIELD_NAMES2") = QStringLiteral("INVOICEID,LOCATION");
    joins.post();

    MemoryDataDictionary dict;
    dict.fill(&tables, &fields, &joins);
    const DataDictionary &d = dict;
    EXPECT_EQ(d.tableAlias(QStringLiteral("mov_invoices")), "Rechnungen");
    EXPECT_EQ(d.fieldAlias(QStringLiteral("Mov_Invoices"), QStringLiteral("invoiceno")), "Rechnungsnummer"); // the first row wins
    EXPECT_EQ(d.fieldAlias(QStringLiteral("MOV_INVOICES"), QStringLiteral("DISCOUNT_LC")), "Skontobetrag in Basiswährung");
    EXPECT_TRUE(d.fieldAlias(QStringLiteral("MOV_INVOICES"), QStringLiteral("FEHLT")).isEmpty());
    // F gives false, while the empty value in the third row counts as searchable. Index 2 is that
    // third row only because the duplicate INVOICENO row stays in the list, even though lookups
    // answer with the first.
    EXPECT_FALSE(dict.fields()[0].searchable);
    EXPECT_TRUE(dict.fields()[2].searchable);
    // The tables are asked for the other way round. The join is still found, and its sides stay as
    // stored: fieldNames1 belongs to MOV_INVOICES, not to the first argument.
    const QList<DictionaryJoin> j = d.joins(QStringLiteral("mov_invoice_positions"), QStringLiteral("MOV_INVOICES"));
    ASSERT_EQ(j.size(), 1);
    EXPECT_EQ(j[0].fieldNames1, (QStringList{"ID", "LOCATION"}));
    EXPECT_EQ(j[0].fieldNames2, (QStringList{"INVOICEID", "LOCATION"}));
    // The join table has no column for operators, so the dictionary supplies an equals sign for
    // each of the two field pairs.
    EXPECT_EQ(j[0].operators, (QStringList{"=", "="}));
}

TEST(ReportPipeline, AKeyFindsTheFirstVisibleFieldByAliasThenByNameWhateverChanged)
{
    memtable::MemDatabase database;
    memtable::MemTable table(QStringLiteral("Kopf"), database);
    for (const char *n : {"ID", "INVOICENO", "TOTAL_LC", "NOTE"})
        table.addFieldDef(QString::fromLatin1(n), db::FieldType::String, 20);
    DataPipeline p(QStringLiteral("ppKopf"), QStringLiteral("Kopf"), &table);
    // Both helpers hold p by reference and look up anew on each call, so they show the state after
    // the latest change. A minus sign stands for nothing found.
    auto found = [&](const char *key) {
        const PipelineField *f = p.visibleField(QString::fromLatin1(key));
        return f ? f->fieldName : QStringLiteral("-");
    };
    auto named = [&](const char *key) {
        const auto f = p.findField(QString::fromLatin1(key));
        return f ? f->fieldName : QStringLiteral("-");
    };
    EXPECT_EQ(found("invoiceno"), "INVOICENO");
    EXPECT_EQ(named("Total_Lc"), "TOTAL_LC");
    // An alias that is another field's name wins over that name; a hidden field is not found
    // by scripts, but still by its field name.
    p.setFieldAlias(QStringLiteral("ID"), QStringLiteral("Schluessel"));
    p.setFieldAlias(QStringLiteral("NOTE"), QStringLiteral("Id"));
    p.setFieldAlias(QStringLiteral("INVOICENO"), QStringLiteral("Nummer"));
    p.setFieldVisible(QStringLiteral("TOTAL_LC"), false);
    // For the key ID, visibleField gives NOTE, whose alias is Id, although the field ID comes
    // earlier; findField ignores aliases and gives ID. INVOICENO is no longer an alias, so
    // visibleField falls back to the name. SCHLUESSEL exists only as an alias, so findField gives
    // nothing.
    const struct
    {
        const char *key, *visible, *byName;
    } cases[] = {{"ID", "NOTE", "ID"},          {"nummer", "INVOICENO", "-"}, {"INVOICENO", "INVOICENO", "INVOICENO"},
                 {"total_lc", "-", "TOTAL_LC"}, {"NOTE", "NOTE", "NOTE"},     {"SCHLUESSEL", "ID", "-"},
                 {"FEHLT", "-", "-"}};
    for (const auto &c : cases) {
        EXPECT_EQ(found(c.key), QString::fromLatin1(c.visible)) << c.key;
        EXPECT_EQ(named(c.key), QString::fromLatin1(c.byName)) << c.key;
    }
    // Every field shown, then the alias taken back: the keys follow each change.
    p.setAllFieldsVisible(true);
    EXPECT_EQ(found("TOTAL_LC"), "TOTAL_LC");
    EXPECT_EQ(found("id"), "NOTE");
    // Now ID and NOTE both carry the alias id, apart from case. The field that comes first in the
    // dataset wins.
    p.setFieldAlias(QStringLiteral("ID"), QStringLiteral("ID"));
    EXPECT_EQ(found("id"), "ID");
    // Other columns of the same table, then another table: the old ones are gone, the new ones found.
    table.clearFieldDefs();
    // Nobody tells the pipeline about the new columns: its lookups have to notice the change
    // themselves, or NOTE would still be found.
    table.addFieldDef(QStringLiteral("ZIPCODE"), db::FieldType::String, 10);
    EXPECT_EQ(named("zipcode"), "ZIPCODE");
    EXPECT_EQ(found("ZIPCODE"), "ZIPCODE");
    EXPECT_EQ(named("NOTE"), "-");
    EXPECT_EQ(found("NOTE"), "-");
    memtable::MemTable other(QStringLiteral("Anders"), database);
    other.addFieldDef(QStringLiteral("CITY"), db::FieldType::String, 20);
    p.setDataSet(&other);
    EXPECT_EQ(found("city"), "CITY");
    EXPECT_EQ(found("ID"), "-");
    EXPECT_EQ(named("INVOICENO"), "-");
}

TEST(ReportPipeline, ASettingByNameReachesEachFieldOfThatNameIgnoringCaseAndNoOther)
{
    memtable::MemDatabase database;
    memtable::MemTable table(QStringLiteral("Kopf"), database);
    DataPipeline p(QStringLiteral("ppKopf"), QStringLiteral("Kopf"), &table);
    const struct
    {
        QStringList columns;
        const char *name;
        QStringList reached;
    } cases[] = {
        {{"ID", "NOTE", "STRASSE"}, "Note", {"NOTE"}},
        {{"ID", "NOTE", "STRASSE"}, "id", {"ID"}},
        // Upper-cased, the name would be another field's.
        {{"ID", "NOTE", "STRASSE"}, "stra\u00dfe", {}},
        {{"ID", "NOTE", "STRASSE"}, "FEHLT", {}},
        // A name the dataset has twice.
        {{"ID", "NOTE", "STRASSE", "note"}, "Note", {"NOTE", "note"}},
        {{"ID", "NOTE", "STRASSE", "note"}, "ID", {"ID"}},
        {{"ID", "GR\u00d6SSE"}, "gr\u00f6sse", {"GR\u00d6SSE"}},
    };
    for (const auto &c : cases) {
        table.clearFieldDefs();
        for (const QString &n : c.columns)
            table.addFieldDef(n, db::FieldType::String, 20);
        // One pipeline serves all the cases, so visibility and aliases are set back first.
        // Otherwise a field hidden in one case could count as reached in the next.
        p.setAllFieldsVisible(true);
        for (const PipelineField &f : p.allFields())
            p.setFieldAlias(f.fieldName, f.fieldName);
        // Decoded as UTF-8 because some names hold characters beyond ASCII; read as Latin-1, each
        // of those would turn into two characters and match nothing.
        const QString name = QString::fromUtf8(c.name);
        p.setFieldVisible(name, false);
        p.setFieldAlias(name, QStringLiteral("Erreicht"));
        // The two setters are judged separately, in dataset order. With a second column note, the
        // name Note must hide and rename both NOTE and note; with straße both lists stay empty,
        // although its upper-case form is STRASSE.
        QStringList hidden, renamed;
        for (const PipelineField &f : p.allFields()) {
            if (!f.visible)
                hidden << f.fieldName;
            if (f.alias == QLatin1String("Erreicht"))
                renamed << f.fieldName;
        }
        EXPECT_EQ(hidden, c.reached) << c.name << " in " << c.columns.join(',').toStdString();
        EXPECT_EQ(renamed, c.reached) << c.name << " in " << c.columns.join(',').toStdString();
    }
}
