#pragma once

// The editing data module of one open delivery note: the family's module on the delivery note's
// traits. Services are not delivered: their rows stay unseen, and a save books the goods out.

#include "documents/processing/PositionDocumentModule.h"

class TFR_LieferscheinNeuBearbeitenFrameDM : public ferolt::processing::PositionDocumentModule
{
    Q_OBJECT
public:
    explicit TFR_LieferscheinNeuBearbeitenFrameDM(QObject *parent = nullptr);

    const QString &ZuVerwendendeLieferscheinnummer() const { return ZuVerwendendeNummer(); }
    ferolt::documents::PositionDocument *LieferscheinKopie() const { return GespeicherteVersion(); }

    QWidget *createFrame(QWidget *host) override;
    bool acceptProductListEntry(const QVariant &ProduktTyp) const override;
    void productListEntriesRefused(int Anzahl) override;

protected:
    // A new delivery note takes the family's defaults (contact kind, country, clerk, texts) with
    // the delivery note's own status, category and conditions.
    NeuVorgaben newDocumentDefaults(const TKunde &Kunde) const override;
    bool takesFamilyNewDefaults() const override { return true; }
    void newHeadDefaults(db::DataSet &Kopf) override;
    QString positionsFilter() const override;
    std::int8_t beforeCommit() override;
};

// Makes delivery notes openable in the editors (the registry's factory of kind 2).
void LieferscheinBearbeitungRegistrieren();
