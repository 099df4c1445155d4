#pragma once

// The editing data module of one open quote: the family's module on the quote's traits.

#include "documents/processing/PositionDocumentModule.h"

class TFR_AngebotNeuBearbeitenFrameDM : public ferolt::processing::PositionDocumentModule
{
    Q_OBJECT
public:
    explicit TFR_AngebotNeuBearbeitenFrameDM(QObject *parent = nullptr);

    const QString &ZuVerwendendeAngebotnummer() const { return ZuVerwendendeNummer(); }
    ferolt::documents::PositionDocument *AngebotsKopie() const { return GespeicherteVersion(); }

protected:
    QWidget *createFrame(QWidget *host) override;
};

// Makes quotes openable in the editors (the registry's factory of kind 0).
void AngebotsBearbeitungRegistrieren();
