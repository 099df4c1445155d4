#pragma once

// One scanned page for the document store, through SANE's command-line front end: the first
// device it lists, the user's scanner settings, one page per scan. SANE has no driver dialog of
// its own, so the setting to show one has no effect.

#include <QImage>
#include <QString>
#include <cstdint>

// True when a scanner is found; otherwise the message is shown and the answer is false.
bool ScannerVorhanden();
// 1 the scan ran (an empty picture when the user cancelled it); 253 the scanner could not be
// opened or failed (message shown); 255 no scanner (message shown).
std::uint8_t DokumentEinscannen(QImage &Bild);

// What the colour-depth index asks SANE for ("Lineart", "Gray", "Color"), and the picture it
// becomes: 0 one bit, 1 16 grey levels, 2 256 grey levels, 3 16 colours, 4 256 colours, 5 true
// colour; any other index one bit.
QString FarbtiefeZuScannModus(int IndexFarbtiefe);
QImage FarbtiefeZuBildformat(const QImage &Bild, int IndexFarbtiefe);
