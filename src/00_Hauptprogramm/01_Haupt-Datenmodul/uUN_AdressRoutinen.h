#pragma once

#include <QString>

// The address block of a document: three remark lines above six address lines.
struct TDokumentenAnschrift_DIN5008
{
    QString Zeile1_Anmerkung;
    QString Zeile2_Anmerkung;
    QString Zeile3_Anmerkung;
    QString Zeile4_Anschrift;
    QString Zeile5_Anschrift;
    QString Zeile6_Anschrift;
    QString Zeile7_Anschrift;
    QString Zeile8_Anschrift;
    QString Zeile9_Anschrift;
};
