#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractItemView;

namespace testsupport {

// Types a text into a cell of a table view (not the grid component) as a person does: a click,
// a double click, the old text selected and deleted, the text (none: the cell emptied), Return.
// A fatal test failure when no editor opens.
void tabellenZelleTippen(QAbstractItemView *view, const QModelIndex &index, const QString &text);

} // namespace testsupport
