#pragma once

// The editing data module of one open order: the family's module on the order's traits.

#include "documents/processing/PositionDocumentModule.h"

class TFR_AuftragNeuBearbeitenFrameDM : public ferolt::processing::PositionDocumentModule
{
    Q_OBJECT
public:
    explicit TFR_AuftragNeuBearbeitenFrameDM(QObject *parent = nullptr);

    const QString &ZuVerwendendeAuftragnummer() const { return ZuVerwendendeNummer(); }
protected:
    // The frame of a document shown in a tab; none without a host (the module works alone).
    QWidget *createFrame(QWidget *host) override;

public:
    ferolt::documents::PositionDocument *AuftragsKopie() const { return GespeicherteVersion(); }
};

// Makes orders openable in the editors (the registry's factory of kind 1).
void AuftragsBearbeitungRegistrieren();
