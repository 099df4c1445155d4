#pragma once

// A list written as an XML document: the root GRID_EXPORT, one element RECORD_<n> per view row
// (group rows stay empty) and in it one element per exported column.

#include <QString>

namespace grid {
class GridControl;
}

// Writes the active view of the grid to the target (folder made, name cleaned) and reports to
// the user itself: the open-folder question after success, the error messages otherwise.
void GridNachXMLExportieren(grid::GridControl *grid, const QString &zielDatei);

// An element name from a field name or caption: characters outside the XML name rules become
// "_", and a name that begins with a digit, another non-initial character or "xml" gets a "_"
// in front, so every name is valid.
QString XmlElementName(const QString &name);
// The text without the characters XML 1.0 does not allow.
QString XmlText(const QString &text);
