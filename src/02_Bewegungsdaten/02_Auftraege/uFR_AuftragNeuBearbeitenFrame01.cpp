/*
 * Supplies the order's German captions to the shared editing frame.
 */
#include "uFR_AuftragNeuBearbeitenFrame01.h"

// The captions are matched by position, so their order must stay. The inner list names three
// position types, without the quote's alternatives.
TFR_AuftragNeuBearbeitenFrame01::TFR_AuftragNeuBearbeitenFrame01(QWidget *host, ferolt::processing::PositionDocumentModule &Modul)
    : DocumentEditingFrameBase(host, Modul,
                               {QStringLiteral("Auftrag"), QStringLiteral("Der zu diesem Auftrag hinterlegte Kunde ist ein..."),
                                QStringLiteral("Auftrag:"),
                                {QStringLiteral("Stammdaten-Produkt"), QStringLiteral("Freies Produkt"), QStringLiteral("Freie Textposition")}})
{
    setObjectName(QStringLiteral("TFR_AuftragNeuBearbeitenFrame01"));
}
