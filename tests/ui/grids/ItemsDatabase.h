#pragma once

#include "FreshDatabase.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <memory>

// A database with the table GRID_ITEMS of `rows` rows: ID 1..n, NAME "Artikel <ID>" (every
// 500th "Spezial-Öl <ID>", every other of those in lower case), COUNTRY DE/AT/CH by ID mod 3,
// PRICE (ID mod 100) + 0.5, CREATED 2024-01-01 10:00 plus (ID mod 30) days.
std::unique_ptr<testsupport::FreshDatabase> makeItemsDatabase(int rows);

// A list page's grid on GRID_ITEMS: a DB table view "tvItems" with the five columns, on a
// cursor (rows come as the grid asks for them).
struct ItemsGrid
{
    explicit ItemsGrid(db::FbConnection &connection, const QString &sql = "select ID, NAME, COUNTRY, PRICE, CREATED from GRID_ITEMS");
    db::FbConnection &connection;
    db::FbCursor query;
    grid::DatasetModel model;
    grid::GridControl grid;
    grid::GridView *view;
    grid::GridColumn *id, *name, *country, *price, *created;
};
