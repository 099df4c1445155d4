#pragma once

#include <QString>

// The display formats of one cached currency; the lookup lists own and fill the full entry.
struct TWaehrung
{
    qint32 wrID = 0;
    QString wrAnzeigeFormatBetraege;
    QString wrAnzeigeFormatBetraegeOhneWaehrung;
    QString wrAnzeigeFormatGerundeteBetraege;
    QString wrAnzeigeFormatGerundeteBetraegeOhneWaehrung;
    QString wrEditierFormatBetraege;
};
