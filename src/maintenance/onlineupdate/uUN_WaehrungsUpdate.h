#pragma once

// The day's exchange rates from the central bank's reference-rate file: fetched only with the
// user's permission from the address the deployment sets, read whole and refused whole when
// anything in it is wrong, held as a list of code and rate per unit of the company's own
// currency, and written into the company's currencies by the one writer of the foundation.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

class QUrl;

namespace db {
class FbTransaction;
}

namespace ferolt::onlineupdate {

struct TWaehrungsUpdateQuelle
{
    QString Name;
    QString UpdateURL;
    QString DecimalSeparator;
    QString DateSeparator;
    QString DatumsFormat;
    QString TextErkennungsZeichen;
};
using TWaehrungsUpdateQuellen = QList<TWaehrungsUpdateQuelle>;

struct TWechselkurs
{
    QString WaehrungsCode;
    double WechselKurs = 0;
};
using TWechselkursListe = QList<TWechselkurs>;

// The bank's file, unless the deployment names another one.
inline constexpr const char *WechselkursQuelleStandard = "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml";
// [Wechselkurse] "Quelle" of the deployment file Ferolt.fip; the bank's file when it is not set.
QString WechselkursQuelleAusEinstellungen(const QString &fipDatei);
// Only HTTPS goes out; plain HTTP only to this machine (127.0.0.1), where the tests serve.
bool WechselkursQuelleZulaessig(const QUrl &adresse);

// The answer read: the file's date and its rates per euro. Empty date or an error text when the
// file must not be used.
struct TWechselkursDatei
{
    QDate Datum;
    TWechselkursListe Kurse;
    QString Fehler;
};
TWechselkursDatei WechselkursDateiLesen(const QByteArray &xml);
// Rates per euro turned into rates per unit of the own currency (code): each divided by the own
// currency's rate, EUR gets its inverse; rates of 1 are dropped. Nothing when the own currency is
// neither EUR nor in the list.
std::optional<TWechselkursListe> KurseZurEigenenWaehrung(const TWechselkursListe &ProEuro, const QString &EigenerCode);

class TWaehrungsUpdate : public TWechselkursQuelle
{
public:
    // What a fetch takes from the running program; tests put their own.
    struct Umgebung
    {
        std::function<bool()> OnlineDiensteErlaubt;
        std::function<int()> InternetPruefen;
        std::function<QDateTime()> Jetzt;
        std::function<QString()> Adresse;
        // The company's own currency code (EigeneWaehrungLesen), read on a connection of its own.
        std::function<QString()> EigenerWaehrungsCode;
        // Row 10000 of the global settings, read and written on a connection of their own.
        std::function<QString()> DatumLesen;
        std::function<void(const QString &)> DatumSchreiben;
    };
    // The running program's: its permission switch, the system's internet test, the clock, the
    // deployment's address and the active company.
    static Umgebung ProgrammUmgebung();

    TWaehrungsUpdate();
    explicit TWaehrungsUpdate(Umgebung umgebung);
    ~TWaehrungsUpdate() override;

    TWaehrungsUpdateQuellen wuQuellenListe;

    // 0 rates fetched now; 254 the server was not reachable within 1200 ms; 255 no permission, no
    // internet, the request or the answer failed, or today's rates are held already.
    int WechselKurseHolen() override;
    int WechselKurseHolen(const QNetworkProxy &Proxy) override;
    // 0 and the rate; 254 no code; 255 the code is not among the rates.
    int ErmittleWechselKursZuWaehrungsCode(const QString &ZuWaehrungsCode, double &NeuerWechselKurs) const override;
    int ErmittleWechselKursZuWaehrungsID(std::int32_t ZuWaehrungsID, double &NeuerWechselKurs) const;
    // Writes the held rates into the company's currencies (own transaction committed when none
    // is given). 0; 255 without a company database.
    int AktualisiereAlleWechselKurse(db::FbTransaction *Transaktion = nullptr);
    // True ends a running request; false allows the next one.
    void DatenAbgleichAbbrechenSetzen(bool Abbrechen);
    void Abbrechen() override { DatenAbgleichAbbrechenSetzen(true); }
    QDateTime LetzterUpdateZeitpunkt() const override;
    bool HeutigeKurseGehalten(const QDate &Heute) const override;
    QString AbrufHinweis() const override;

    TWechselkursListe WechselKursListe() const;
    QDateTime DatumUpdateQuelle() const;

private:
    int holen(const std::optional<QNetworkProxy> &proxy);
    // 0 with the answer's bytes, 254 not reachable, 255 failed or cancelled.
    int abrufen(const QString &adresse, const std::optional<QNetworkProxy> &proxy, QByteArray &antwort);

    Umgebung m_umgebung;
    mutable QMutex m_mutex;
    TWechselkursListe wuWechselKursListe;
    // The file's rates per euro and the own currency the list above was worked out for.
    TWechselkursListe m_proEuro;
    QString m_eigenerCode;
    QDateTime wuLetzterUpdateZeitpunkt;
    QDateTime wuDatumUpdateQuelle;
    // The day rates were last fetched: the file of the morning still carries yesterday's date.
    QDate m_abrufTag;
    QString m_abrufHinweis;
    std::atomic_bool wuDatenAbgleichAbbrechen{false};
};

} // namespace ferolt::onlineupdate
