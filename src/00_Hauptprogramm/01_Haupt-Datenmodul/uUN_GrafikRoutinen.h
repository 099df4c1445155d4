#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// Checks picture files that a user wants to store, loads them into BLOB contents as JPEG and makes
// the scaled-down copy of a product picture. A BLOB field's content is handled as its bytes; the
// caller reads and assigns the field.

// 1 BMP, 2 JPEG, 3 PNG, 4 ICO, 5 WMF/EMF, 6 GIF, 0 anything else, by the extension.
int GrafikTypErmitteln(const QString &pfad);

// Width and height as the file's own decoder reads them; 0 × 0 when the file is missing, cannot
// be opened in 10 attempts, or is not of the kind its extension says (WMF/EMF are not read here).
QSize GrafikGroesseErmitteln(const QString &pfad);

// 0 within all limits; 251 only the file size is too large; 252 size and width or height;
// 253 only width or height; 254 the file does not exist.
int GrafikDateiPruefen(const QString &pfad, int maxHoehe, int maxBreite, double maxGroesseMB);

// JPEG files byte for byte, other pictures drawn on white and stored as JPEG; a missing file or
// kind 0 leaves the content unchanged. Returns 0; a picture that cannot be decoded raises
// FeroltException.
int GrafikDateiInBlobFeldLaden(const QString &pfad, QByteArray &blob);

struct TGrafikSkalierungsOptionen
{
    quint8 Resampler = 3;       // 0 nearest neighbour, 1 linear, 2 draft, 3 kernel
    quint8 PixelZugriff = 1;    // 0 unsafe, 1 safe, 2 wrap, 3 transparent edge
    quint8 Randmodus = 0;       // 0 clamp, 1 repeat, 2 mirror
    quint8 Kernel = 7;          // 0 box ... 7 Lanczos ... 13 Hermite
    qint32 KernelModus = 0;     // 0 dynamic, 1 table nearest, 2 table linear
    qint32 TabellenGroesse = 2;
    qint32 MaxHoehe = 0;
    qint32 MaxBreite = 0;
    qint32 MaxKante = 150;
    qint32 Reserve1 = 0;
    qint32 Reserve2 = 0;
};

void GrafikSkalierungsOptionenVorbelegen(TGrafikSkalierungsOptionen &optionen);

// The size a picture of `quelle` pixels is scaled to; an invalid size when the options give none.
QSize scaledTargetSize(const QSize &quelle, const TGrafikSkalierungsOptionen &optionen);

// 0 done (JPEG of quality 100 in `ziel`), 255 no target size, 254 any error (`ziel` unchanged).
int GrafikInBlobFeldSkalieren(const QByteArray &quelle, QByteArray &ziel, const TGrafikSkalierungsOptionen &optionen);
