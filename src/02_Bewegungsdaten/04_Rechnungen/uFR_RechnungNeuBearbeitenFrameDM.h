#pragma once

// The editing data module of one open invoice: the family's module on the invoice's traits with
// what only invoices do: their defaults and history, the state from cancellation, credit note and
// output, the customer's limit, the payment step after the number is secured and the history of
// each save.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "documents/processing/PositionDocumentModule.h"

#include <optional>

class TFR_RechnungNeuBearbeitenFrameDM : public ferolt::processing::PositionDocumentModule
{
    Q_OBJECT
public:
    explicit TFR_RechnungNeuBearbeitenFrameDM(QObject *parent = nullptr);

    const QString &ZuVerwendendeRechnungnummer() const { return ZuVerwendendeNummer(); }
    ferolt::documents::PositionDocument *RechnungsKopie() const { return GespeicherteVersion(); }

    bool IstRechnungsLimitUeberschritten() override;
    std::int8_t DatensatzPruefungVorVorschau() override;
    // The one delivery address of all filled positions, else 0.
    std::int32_t pub_ZuVerwendendeLieferanschriftErmitteln();

    // What was paid on the invoice when it was opened; 0 for a new one.
    TPreis BereitsGezahlterRechnungsBetrag;
    // Set by the window once the limit question was dealt with; the save then asks nothing.
    bool RechnungsLimitFrageSchonGestellt = false;
    std::int32_t pub_LieferAnschriftID = 0;
    // The number the invoice had when created or opened; history entries name it.
    const QString &ReferenzNummer() const { return m_referenzNummer; }

    QWidget *createFrame(QWidget *host) override;

protected:
    void newHeadDefaults(db::DataSet &Kopf) override;
    // The payment condition's rules into the head (in edit), beside its texts: cash discount,
    // payment and dunning days, and the payment state a paid condition gives at once.
    void takeOverPaymentCondition(std::int32_t ZahlungsArtID) override;
    NeuVorgaben newDocumentDefaults(const TKunde &Kunde) const override;
    bool takesFamilyNewDefaults() const override { return true; }
    void afterCreated(const ferolt::processing::NeuOptionen &Optionen) override;
    void afterOpened(const ferolt::processing::BearbeitenOptionen &Optionen) override;
    std::function<void(db::FbTransaction &)> mitDerSperrZeile(const ferolt::processing::BearbeitenOptionen &Optionen) override;
    ferolt::documents::TVorgangsStatus deriveStatus() const override;
    bool mayAppendEmptyRow() const override;
    bool mayRestoreStoredVersion() const override;
    void afterCancelled() override;
    std::int8_t kindSaveChecks() override;
    std::int8_t afterNumberSecured() override;
    void afterSave(bool AutoSpeicherungVorAusgabe) override;
    void onNumberChanged(const QString &Alt, const QString &Neu) override;
    std::int8_t postFailureCode() const override { return -8; }
    void extraPositionDefaults(db::DataSet &Position) override;

private:
    // Transaktion: where the entry is written; none, on its own at once. Whether it was written.
    bool historie(TEintragsTypVorgangsHistorie Typ, const QString &Grund = QString(), db::FbTransaction *Transaktion = nullptr);
    // The payment step of a save; 0 done, -1 nothing to book, -8 a post gave up.
    std::int8_t ZahlungBeimSpeichernErfassen();
    std::int8_t GuthabenVerrechnen();
    bool kopfGepostet(const QString &Format);

    QString m_referenzNummer;
    // The opening's "Bearbeitung" entry went with the lock row.
    bool m_bearbeitungVermerkt = false;
    // The customer whose credit was offered for this invoice; -1 none yet.
    std::int32_t m_guthabenGefragtFuerKontakt = -1;
};

// Makes invoices openable in the editors (the registry's factory of kind 3).
void RechnungsBearbeitungRegistrieren();
