/*
 * Declares the position record of the clipboard and the helpers that search position lists, judge
 * grid rows and edit menus.
 */
#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class QMenu;

namespace grid {
class GridControl;
class GridView;
} // namespace grid

// A position of the document-position clipboard.
struct Position
{
    qint32 ID = 0;
    qint32 PositionsNummer = 0;
    qint32 PositionsNummerAlt = 0;
    qint32 ZeilenNummer = 0;
    qint32 DatenSatzNummer = 0;
    bool Leer = false;
    // PositionSuchen skips entries with this flag, while PositionVerarbeitet accepts only them.
    bool Verarbeitet = false;
};
using TPositionen = QVector<Position>;

int PositionSuchen(const TPositionen &positionen, qint32 positionsNummer);
bool PositionVerarbeitet(const TPositionen &positionen, qint32 id);
// Returns -1 for an empty list.
int ZeilenNummerGrenze(const TPositionen &positionen, bool kleinste);
quint8 PositionsTypDerZeile(grid::GridView *view, int zeile);
bool PositionUnvollstaendig(grid::GridControl *grid, int zeile);
bool MenuEintragVorhanden(QMenu *menu, const QString &text);
// Returns 0 when an entry was removed, 255 when none matched or the menu is null.
int MenuEintragEntfernen(QMenu *menu, const QString &text);
