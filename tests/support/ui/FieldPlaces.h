#pragma once

#include <QMap>
#include <QRect>
#include <QStringList>

class QWidget;

namespace testsupport {

// Where every shown field, label and button below `root` stands in `window`'s coordinates, by a
// name of its class, object name or text and its order; a combo box's or spin box's own line edit
// is left to its box. A name shared by several counts them (#0, #1, ...).
QMap<QString, QRect> fieldPlaces(QWidget *root, QWidget *window);

// The fields that overlap another, or reach past the right edge of `shown` (in `window`'s
// coordinates), one line per fault.
QStringList overlappingOrCut(const QMap<QString, QRect> &places, const QRect &shown);

// The fields shown in both that stand elsewhere in `after` than in `before`, one line each (a field
// that appears or goes moves nothing by itself; what it pushes aside is listed).
QStringList movedFields(const QMap<QString, QRect> &before, const QMap<QString, QRect> &after);

} // namespace testsupport
