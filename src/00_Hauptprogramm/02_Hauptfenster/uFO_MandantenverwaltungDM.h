#pragma once

// The data side of the company management: the field map of the window's input, the error
// state of the last save and the flags the caller reads afterwards.

#include <QString>
#include <memory>

class TSteuerElementFeldNamenZuOrdnung;

class TFO_MandantenverwaltungDM
{
public:
    TFO_MandantenverwaltungDM();
    ~TFO_MandantenverwaltungDM();
    TFO_MandantenverwaltungDM(const TFO_MandantenverwaltungDM &) = delete;
    TFO_MandantenverwaltungDM &operator=(const TFO_MandantenverwaltungDM &) = delete;

    // "MANDANT.EINGABE" with one error entry when EingabeFehler is 1, else empty; the error list
    // is cleared first.
    QString DatensatzPruefung();

    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> SteuerElementZuordnung;
    int EingabeFehler = 0;
    int EingabeFehlerName = 0;
    bool DatenWurdenGeaendert = false;
    // The logged-on company's slot was deactivated: the caller logs the user off.
    bool AktivenMandantenAbmelden = false;
    // Port of a database server whose address names none ("host/port" names one); tests point it
    // at their own server.
    int ServerPort;
};

// The field under which the window's grid reports its errors.
inline const QString MandantEingabeFeld = QStringLiteral("MANDANT.EINGABE");
