/*
 * Creates the GRID_ITEMS table with generated rows and connects a grid to it through a cursor and
 * a dataset model. The constructor sets the query text first, then the model, the view and its
 * columns; it does not open the model, which is left to the user of the struct.
 */
#include "ItemsDatabase.h"

using namespace grid;

std::unique_ptr<testsupport::FreshDatabase> makeItemsDatabase(int rows)
{
    // SET TERM changes the terminator so that the semicolons inside the block do not end it. MOD
    // 1000 is tested before MOD 500 because a multiple of 1000 is also one of 500: row 1000 gets
    // the lower-case name, rows 500 and 1500 the upper-case one.
    const QString script = QStringLiteral(
        "CREATE TABLE GRID_ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(60), COUNTRY VARCHAR(2),\n"
        "  PRICE NUMERIC(15,2), CREATED TIMESTAMP);\n"
        "SET TERM ^ ;\n"
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
        "  WHILE (I <= %1) DO BEGIN\n"
        "    INSERT INTO GRID_ITEMS VALUES (:I,\n"
        "      CASE WHEN MOD(:I, 1000) = 0 THEN 'spezial-öl ' || :I WHEN MOD(:I, 500) = 0 THEN 'SPEZIAL-ÖL ' || :I\n"
        "           ELSE 'Artikel ' || :I END,\n"
        "      CASE MOD(:I, 3) WHEN 0 THEN 'DE' WHEN 1 THEN 'AT' ELSE 'CH' END,\n"
        "      MOD(:I, 100) + 0.5, DATEADD(MOD(:I, 30) DAY TO TIMESTAMP '2024-01-01 10:00:00'));\n"
        "    I = I + 1;\n"
        "  END\n"
        "END^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n").arg(rows);
    return std::make_unique<testsupport::FreshDatabase>(QList<db::SqlScript>{{QStringLiteral("items.sql"), script}});
}

ItemsGrid::ItemsGrid(db::FbConnection &c, const QString &sql) : connection(c), query(&c)
{
    query.sql().setText(sql);
    model.setDataSet(&query);
    // Each call makes a new cursor, apart from the one that delivers the rows. The connection is
    // captured by reference and must outlive the model.
    model.setCountProvider([&c] { return std::make_shared<db::FbCursor>(&c); });
    view = grid.addView(ViewKind::DBTable, QStringLiteral("tvItems"));
    view->setDataModel(&model);
    id = view->addColumn(QStringLiteral("colID"), QStringLiteral("ID"), QStringLiteral("Nr."));
    name = view->addColumn(QStringLiteral("colNAME"), QStringLiteral("NAME"), QStringLiteral("Bezeichnung"));
    country = view->addColumn(QStringLiteral("colCOUNTRY"), QStringLiteral("COUNTRY"), QStringLiteral("Land"));
    price = view->addColumn(QStringLiteral("colPRICE"), QStringLiteral("PRICE"), QStringLiteral("Preis"));
    created = view->addColumn(QStringLiteral("colCREATED"), QStringLiteral("CREATED"), QStringLiteral("Angelegt"));
    grid.resize(800, 500);
}
