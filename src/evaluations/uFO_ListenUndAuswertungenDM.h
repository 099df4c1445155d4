#pragma once

// The SQL of the sales evaluations (turnover, order intake, gross profit by day, month, year,
// product and customer, and the forecast). Each procedure writes its statement with the
// restrictions of the current filter criteria into the caller's cursor (none: the module's own)
// and opens it; 0 on success, the failed pass's code after the error message.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "reporting/lists/uUN_Listendruck.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>

namespace db {
class FbConnection;
class FbCursor;
class FbQuery;
class FbTransaction;
}
class TStatistikFilterKriterien;

class TFO_ListenUndAuswertungenDM
{
public:
    TFO_ListenUndAuswertungenDM();
    ~TFO_ListenUndAuswertungenDM();
    TFO_ListenUndAuswertungenDM(const TFO_ListenUndAuswertungenDM &) = delete;
    TFO_ListenUndAuswertungenDM &operator=(const TFO_ListenUndAuswertungenDM &) = delete;

    std::unique_ptr<db::FbTransaction> IB_TransactionListenUndAuswertungen;
    std::unique_ptr<db::FbCursor> IB_CursorListenUndAuswertungen;
    db::FbTransaction *pub_ZuVerwendendeTransaktion = nullptr;

    // The lines of the clause built last and the parameter values its lines name.
    QStringList priv_ZusammengesetzteWhereClausel;
    QVariantMap priv_KlauselParameter;

    // Each: true when its criterion holds no value (nothing built). Values go in as parameters
    // (":JAHR_VON_1", ":LAND_2", ...), never as SQL text.
    bool JahrFilterKlauselBilden(const QString &Spalte);
    bool MonatFilterKlauselBilden(const QString &Spalte);
    bool LandFilterKlauselBilden(const QString &Spalte);
    bool AuftragsKategorieFilterKlauselBilden(const QString &Spalte);
    bool RechnungsKategorieFilterKlauselBilden(const QString &Spalte);
    bool KundeFilterKlauselBilden(const QString &Spalte);
    bool KundenKategorieFilterKlauselBilden(const QString &Spalte);
    bool ProduktFilterKlauselBilden(const QString &Spalte);
    bool ProduktKategorieFilterKlauselBilden(const QString &Spalte);

private:
    bool IDKlauselBilden(const QString &Spalte, const QString &Name, const QList<std::int32_t> &Werte);
    bool KlauselBilden(const QString &Name, const QVariantList &Werte, const std::function<QString(const QString &)> &Zeile);
};

// The module of the run, made on first use; freed at shutdown before the main data module.
TFO_ListenUndAuswertungenDM *ListenUndAuswertungenDMErzeugen();
void ListenUndAuswertungenTransaktionSetzen(db::FbTransaction *Transaktion);
void ListenUndAuswertungenCursorSchliessen();
void ListenUndAuswertungenDMFreigeben();

// The criteria the procedures read: the current ones, or (none current) those of the key.
TStatistikFilterKriterien *AktuelleKriterienSicherstellen(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art);

// The last day of the forecast window: the end of the eleventh month after today's.
QDate VorschauFensterEnde(const QDate &Heute);

std::uint8_t UmsatzTagesuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t UmsatzMonatsuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t UmsatzJahresuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t UmsatzProduktuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t UmsatzKundenuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t UmsatzVorschauErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor,
                                     ferolt::reporting::TDataSetRecords &ZusaetzlicheDatensaetze);
std::uint8_t AuftragseingangTagesuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t AuftragseingangMonatsuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t AuftragseingangJahresuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t AuftragseingangProduktuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t AuftragseingangKundenuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t RohertragTagesuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t RohertragMonatsuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t RohertragJahresuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t RohertragProduktuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t RohertragKundenuebersichtErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
std::uint8_t RohertragVorschauErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor,
                                        ferolt::reporting::TDataSetRecords &ZusaetzlicheDatensaetze);

// The unpaid invoices of the current criteria, oldest first (no criteria current: key 1329).
std::uint8_t OffenePostenRechnungenErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
// The unsettled credit notes, oldest first (no criteria current: key 1330).
std::uint8_t OffenePostenGutschriftenErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor);
// The documents of one contact (kind 1 customers, 2 suppliers) into the query; 255 when nothing
// was opened (no contact: the query is left as it was; another kind: closed and empty).
std::uint8_t KontaktInstanzenErmitteln(db::FbTransaction *Transaktion, db::FbQuery &Query, std::int32_t KontaktArt,
                                       std::int32_t KontaktID);

// The figures of the start page, counted as the evaluations count them (credit notes lower the
// turnover of their own date) over the dates [Von, Bis), without criteria.
double UmsatzImZeitraum(db::FbTransaction *Transaktion, const QDateTime &Von, const QDateTime &Bis);
double RohertragImZeitraum(db::FbTransaction *Transaktion, const QDateTime &Von, const QDateTime &Bis);
struct TMonatsumsatz
{
    int Jahr = 0;
    int Monat = 0;
    double Umsatz = 0;
};
QList<TMonatsumsatz> UmsatzJeMonat(db::FbTransaction *Transaktion, const QDateTime &Von, const QDateTime &Bis);
struct TProduktumsatz
{
    int ProduktID = 0;
    QString Kurzbeschreibung;
    double Umsatz = 0;
};
// The best Anzahl products by turnover, best first.
QList<TProduktumsatz> UmsatzJeProdukt(db::FbTransaction *Transaktion, const QDateTime &Von, const QDateTime &Bis, int Anzahl);
// Their statements (parameters DATE_FROM, DATE_TO; the month and product figures also MONTHS_FROM,
// MONTHS_TO: the whole months of the period, which they read from the turnover kept per month).
QString UmsatzImZeitraumSql();
QString RohertragImZeitraumSql();
QString UmsatzJeMonatSql();
QString UmsatzJeProduktSql(int Anzahl);
struct TGanzeMonate
{
    QDateTime Von, Bis;
};
// The whole months within [Von, Bis); both Bis when there is none.
TGanzeMonate GanzeMonate(const QDateTime &Von, const QDateTime &Bis);
// Merges the kept turnover rows of the months [Von, Bis) into one a month and product, in a
// transaction of its own; a merge another workstation holds is left to it. The month and product
// figures are the same before and after; merged, they read a few rows.
void UmsatzMonateZusammenfassen(db::FbConnection *Verbindung, const QDateTime &Von, const QDateTime &Bis);
// Merges the rows of the turnover kept per month and contact / product that the evaluations read.
void UmsatzFigurenZusammenfassen(db::FbConnection *Verbindung);
// The same for the order intake kept per month and contact.
void AuftragseingangFigurenZusammenfassen(db::FbConnection *Verbindung);
// The SQL expression rounding Wert to two places as SP_CORRECT_ROUND(Wert, 2) does.
QString KaufmaennischGerundetSql(const QString &Wert);

// Any of the sales and open-items evaluations by data kind and sub-view (the list print's query); 255 for one
// this module does not hold.
std::uint8_t AuswertungErmitteln(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, db::FbTransaction *Transaktion,
                                 db::FbCursor *Cursor, ferolt::reporting::TDataSetRecords &ZusaetzlicheDatensaetze);
