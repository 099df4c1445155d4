#pragma once

// The editing data module of one open price request: the family's module on the supplier's
// side with the quote's numbering of alternatives under their main row.

#include "documents/processing/PositionDocumentModule.h"

namespace ferolt::processing { class EinkaufsKopfVorgaben; }

class TFR_PreisanfrageNeuBearbeitenFrameDM : public ferolt::processing::PositionDocumentModule
{
    Q_OBJECT
public:
    explicit TFR_PreisanfrageNeuBearbeitenFrameDM(QObject *parent = nullptr);
    ~TFR_PreisanfrageNeuBearbeitenFrameDM() override;
    // The price request's editing frame in the host (none without a host).
    QWidget *createFrame(QWidget *host) override;

    const QString &ZuVerwendendePreisanfragenummer() const { return ZuVerwendendeNummer(); }
    // A payment or delivery condition into the head (the same one again keeps edited texts).
    void pub_EinstellungDerZahlungsArtUebernehmen(std::int32_t ZahlungsArtID);
    void pub_EinstellungDerLieferkonditionUebernehmen(std::int32_t LieferkonditionID);

protected:
    void newHeadDefaults(db::DataSet &Kopf) override;
    void afterCreated(const ferolt::processing::NeuOptionen &) override;
    // A missing supplier is told apart from a request of empty rows.
    std::int8_t kindSaveChecks() override;
    std::int8_t postFailureCode() const override { return -5; }

private:
    std::unique_ptr<ferolt::processing::EinkaufsKopfVorgaben> m_vorgaben;
};

// Makes price requests openable in the editors (the registry's factory of kind 8).
void PreisanfrageBearbeitungRegistrieren();
