/*
 * Supplies the quote's German captions to the shared editing frame.
 */
#include "uFR_AngebotNeuBearbeitenFrame01.h"

// The captions are matched by position, so their order must stay. The inner list names the
// position types; quotes have five, the last two being alternatives that the order frame lacks.
TFR_AngebotNeuBearbeitenFrame01::TFR_AngebotNeuBearbeitenFrame01(QWidget *host, ferolt::processing::PositionDocumentModule &Modul)
    : DocumentEditingFrameBase(host, Modul,
                               {QStringLiteral("Angebot"), QStringLiteral("Der zu diesem Angebot hinterlegte Kunde ist ein..."),
                                QStringLiteral("Angebot:"),
                                {QStringLiteral("Stammdaten-Produkt"), QStringLiteral("Freies Produkt"), QStringLiteral("Freie Textposition"),
                                 QStringLiteral("Alternativ (Stammdaten-Produkt)"), QStringLiteral("Alternativ (Freies Produkt)")}})
{
    setObjectName(QStringLiteral("TFR_AngebotNeuBearbeitenFrame01"));
    setWiederverwendbar(true);
}
