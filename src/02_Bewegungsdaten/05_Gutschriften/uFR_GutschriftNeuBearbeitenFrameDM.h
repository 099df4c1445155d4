#pragma once

// The editing data module of one open credit note: the family's module on the credit note's
// traits, with its head defaults, save checks, payment step and history entries.

#include "documents/processing/PositionDocumentModule.h"

class TFR_GutschriftNeuBearbeitenFrameDM : public ferolt::processing::PositionDocumentModule
{
    Q_OBJECT
public:
    explicit TFR_GutschriftNeuBearbeitenFrameDM(QObject *parent = nullptr);

    std::int8_t Neu(const ferolt::processing::NeuOptionen &Optionen) override;
    std::int8_t Bearbeiten(const ferolt::processing::BearbeitenOptionen &Optionen) override;
    std::int8_t Abbrechen(bool GespeicherteVersionWiederherstellen) override;
    // -1 without a payment condition.
    std::int8_t DatensatzPruefungVorVorschau() override;
    // -1 all positions empty, -2 blank NAME1.
    std::int8_t DatensatzPruefungVorAusgabe() override;

    const QString &ZuVerwendendeGutschriftsnummer() const { return ZuVerwendendeNummer(); }
    ferolt::documents::PositionDocument *GutschriftsKopie() const { return GespeicherteVersion(); }
    // The condition's cash discount, days and texts and the payment state it gives into the head.
    void ZahlungsKonditionUebernehmen(std::int32_t KonditionsID);
    // The column the last save refused (PAYMENT_CONDITIONID for -5); empty otherwise.
    const QString &FehlerFeld() const { return m_fehlerFeld; }
    // A state the payments page reports into the head: PAYMENT_STATE, and IGNORE_SET_AS_PAYED
    // set while a paid condition stands against a state that is not settled.
    void ZahlungsStatusEintragen(std::uint8_t ZahlungsStatus);

protected:
    // The frame of a credit note shown in a tab; none without a host (the module works alone).
    QWidget *createFrame(QWidget *host) override;
    void newHeadDefaults(db::DataSet &Kopf) override;
    // The family's defaults of a new document: default customer, texts, customer kind, country.
    bool takesFamilyNewDefaults() const override { return true; }
    // A customer with his own payment terms brings his condition for credit notes.
    NeuVorgaben newDocumentDefaults(const TKunde &Kunde) const override;
    void afterCreated(const ferolt::processing::NeuOptionen &Optionen) override;
    ferolt::documents::TVorgangsStatus deriveStatus() const override;
    bool mayAppendEmptyRow() const override;
    bool mayRestoreStoredVersion() const override;
    std::int8_t kindSaveChecks() override;
    std::int8_t afterNumberSecured() override;
    std::int8_t beforeCommit() override;
    void afterSave(bool AutoSpeicherungVorAusgabe) override;
    // A number changed over later credit notes may leave a gap: the user is warned at once.
    void onNumberChanged(const QString &Alt, const QString &Neu) override;
    std::int8_t postFailureCode() const override { return -8; }

private:
    void Historie(TEintragsTypVorgangsHistorie Typ, const QString &Grund = {});
    std::int32_t StandardKategorie() const;
    bool m_ausMaske = false;
    // The number when the credit note was created or opened; each save's history compares with it.
    QString m_referenzNummer;
    QString m_fehlerFeld;
};

// Makes credit notes openable in the editors (the registry's factory of kind 4).
void GutschriftsBearbeitungRegistrieren();
