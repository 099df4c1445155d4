#pragma once

// One row of BAS_BANKINGACCOUNTS (KIND 1 the firm's own, 2 a contact's) with its IBAN help and
// bank lookup, its SEPA mandates, and the entries BankKontoNeu / BankKontoBearbeiten.

#include "02_Bewegungsdaten/12_Bankdaten/IBAN/uUN_IBAN.h"

#include <QObject>
#include <memory>

class TSteuerElementFeldNamenZuOrdnung;
namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}

namespace ferolt::bankaccounts {

inline constexpr const char *MeldungKontoSpeichern = "Fehler beim Speichern des Bankkontos aufgetreten. [%s]";

class TFO_BankKontoNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_BankKontoNeuBearbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_BankKontoNeuBearbeitenDM() override;

    db::FbTransaction *ZuVerwendendeTransaktion() const;
    db::FbTransaction *AufruferTransaktion() const;
    db::EditorTransaction &Transaktion() const { return *m_transaktion; }
    db::FbQuery &IBOQueryBankKonto() const { return *m_konto; }
    db::FbQuery &IBOQueryBankingMandate() const { return *m_mandate; }
    TSteuerElementFeldNamenZuOrdnung &SteuerElementZuordnung() const { return *m_zuordnung; }

    // Land: the owner's country where the caller knows it better than the stored data (the set-up's
    // typed firm address); empty takes the firm's or the contact's.
    void NeuesKontoAnlegen(const QString &Land = QString());
    void MandateOeffnen();
    bool IstKontaktKonto() const;

    QString DatensatzPruefung();
    // False when the user cancelled the bank list.
    bool BankDatenSetzen(const QString &BankName, const QString &BLZ, const QString &SWIFT_BIC, bool AuswahlMaskeErzwingen);
    void pub_LaenderCodeFuerIBANBerechnungErmitteln();
    bool pub_WirdLandUnterstuetzt(const QString &LaenderCode = QString());
    bool pub_WirdMetricsVoraussetzungFuerBLZErfuellt();
    bool pub_WirdMetricsVoraussetzungFuerKontonummerErfuellt();
    void pub_IBANGenerierenUndEintragen();
    TIBANGueltigkeitsPruefung pub_PruefeIBAN();
    // A typed IBAN: country, bank code and account number follow it.
    void IBANUebernehmen(const QString &Eingabe);
    // A chosen country clears the bank data.
    void LandGewaehlt(const QString &Code);
    // Posts the account when it is being edited: false after the failure message.
    bool KontoPosten();

    int TempKontaktID = 0;
    bool DatenWurdenGeaendert = false;
    bool SchreibschutzAktiv = false;
    TIBAN pub_IBANVerwaltung;
    QString pub_LaenderCode;

private:
    QString text(const char *spalte) const;

    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_konto, m_mandate;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> m_zuordnung;
};

// The new account's ID after "Speichern", -2 cancelled, -1 without a right.
int BankKontoNeu(db::FbTransaction *Transaktion, int KontaktID, const QString &Land = QString());
// The account's ID, -2 cancelled, 0 held elsewhere and not opened, -1 without the right.
int BankKontoBearbeiten(db::FbTransaction *Transaktion, int ID, int KontaktID);

} // namespace ferolt::bankaccounts
