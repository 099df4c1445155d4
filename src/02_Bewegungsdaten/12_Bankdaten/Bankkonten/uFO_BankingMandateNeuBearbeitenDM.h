#pragma once

// One SEPA direct-debit mandate of a contact's bank account: its row, the account and contact
// it belongs to, the one-row print table "Mandatdetails" and the form report, and the entries
// BankingMandateNeu / BankingMandateBearbeiten.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDateTime>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

class TExportAusgabeVorgang;
class TReportvorlage;
class TSteuerElementFeldNamenZuOrdnung;
struct TAnschrift;
namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}
namespace memtable {
class MemTable;
}
namespace report {
class DataPipeline;
class Report;
}

namespace ferolt::bankaccounts {

inline constexpr const char *MeldungMandatSpeichern = "Fehler beim Speichern des BankingMandates aufgetreten. [%s]";

// The clock of the request stamp; tests put their own in.
std::function<QDateTime()> &mandatUhr();

class TFO_BankingMandateNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_BankingMandateNeuBearbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_BankingMandateNeuBearbeitenDM() override;

    db::FbTransaction *ZuVerwendendeTransaktion() const;
    db::FbTransaction *AufruferTransaktion() const;
    db::EditorTransaction &Transaktion() const { return *m_transaktion; }
    db::FbQuery &IBOQueryBankingMandat() const { return *m_mandat; }
    db::FbQuery &IBOQueryBankkonto() const { return *m_konto; }
    memtable::MemTable &SQLMemTableMandatdetails() const { return *m_details; }
    report::Report &ppReportMandatdetails() const { return *m_report; }
    TExportAusgabeVorgang &pub_ExportAusgabeVorgang() const { return *m_ausgabe; }
    TSteuerElementFeldNamenZuOrdnung &SteuerElementZuordnung() const { return *m_zuordnung; }

    // The form from the company's template file, else the shipped one; true for the company's.
    bool MandatsvorlageLaden();
    // Writes the form as the company's template file; false after the message.
    bool MandatsvorlageSpeichern();
    // The account by its ID (opened anew).
    void BankkontoOeffnen(int BankKontoID);
    void NeuenMandatAnlegen();

    // The faulty field ("BAS_CONTACT_BANKING_MANDATES.MANDATE_REFERENCE"), empty when it may be saved.
    QString DatensatzPruefung();
    void pub_AnschriftsFelderSetzen(const TAnschrift &ZuVerwendendeAnschrift);
    // 0 ready; otherwise the posting or table failure.
    std::int8_t pub_DruckschnittstelleFuellen();
    QString pub_DateinamenFuerDenExportZusammensetzen() const;
    QString pub_MandatsreferenzZusammensetzen();
    // Marks the mandate issued (not in read-only mode); 0.
    std::int8_t pub_AktionenNachAusgabeDurchfuehren();
    void pub_DatenDesBankkontosAktualisieren();
    // Whether another mandate has the (cleaned) reference.
    bool ReferenzVergeben(const QString &Referenz) const;
    // Posts the mandate when it is being edited: false after the failure message.
    bool MandatPosten();

    int ZuVerwendendeKontaktID = 0;
    int ZuVerwendendeBankKontoID = 0;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    TSprache pub_SpracheFuerLookupDatenmengen = spDeutsch;

private:
    int position(const QString &sql, const char *param, int wert, int gesucht) const;

    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_mandat, m_konto;
    std::unique_ptr<memtable::MemTable> m_details;
    std::unique_ptr<report::DataPipeline> m_pipeline;
    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<TReportvorlage> m_vorlage;
    std::unique_ptr<TExportAusgabeVorgang> m_ausgabe;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> m_zuordnung;
};

// The new mandate's ID after "Speichern" or an output, -2 cancelled, -1 without the right.
// AusgabeErfolgt (optional) tells whether the form was output.
int BankingMandateNeu(db::FbTransaction *Transaktion, int BankKontoID, TSprache Sprache, bool *AusgabeErfolgt = nullptr);
// The mandate's ID, -2 cancelled, 0 held elsewhere and not opened, -1 without the right.
int BankingMandateBearbeiten(db::FbTransaction *Transaktion, int MandatID, TSprache Sprache, bool *AusgabeErfolgt = nullptr);

} // namespace ferolt::bankaccounts
