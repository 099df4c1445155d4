#pragma once

// A small row writer on a live query of its own: finds a row by integer parameters, appends or
// edits it, sets named fields, fills the audit columns and posts. It never commits.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}

enum TDatenSchreibModus { dsmDefault = 0, dsmInsert = 1, dsmEdit = 2, dsmInsertOrEdit = 3 };

struct TDBParameter
{
    QString Name; // without the colon
    std::int32_t Wert = 0;
};
using TDBParameterListe = QList<TDBParameter>;

class TDatenSchreiber
{
public:
    // On the active company database's connection, in the given transaction or the main one.
    explicit TDatenSchreiber(db::FbTransaction *Transaktion = nullptr);
    ~TDatenSchreiber();
    TDatenSchreiber(const TDatenSchreiber &) = delete;
    TDatenSchreiber &operator=(const TDatenSchreiber &) = delete;

    // A writer ready for SYS_SETTINGS_LOCAL or SYS_SETTINGS_GLOBAL (any case); null otherwise.
    static std::unique_ptr<TDatenSchreiber> BereiteDatenSchreiberVor(db::FbTransaction *Transaktion,
                                                                     const QString &TabellenName);
    // Ends the writer's operation and frees it; 254 when none is given.
    static std::uint8_t BeendeDatenSchreibVorgang(std::unique_ptr<TDatenSchreiber> DatenSchreiber);

    bool BeginneVorgang(const QString &SQLString, const QString &GeneratorLinks, bool PrepareQuery);
    bool BeendeVorgang();
    bool BeginneSchreibVorgang(const TDBParameterListe &ParameterListe, TDatenSchreibModus SchreibModus);
    bool BeendeSchreibVorgang();

    bool SchreibeInteger(const QList<std::int32_t> &Werte, const QStringList &FeldNamen,
                         TDatenSchreibModus SchreibModus = dsmDefault);
    bool SchreibeString(const QStringList &Werte, const QStringList &FeldNamen,
                        TDatenSchreibModus SchreibModus = dsmDefault);
    bool SchreibeDouble(const QList<double> &Werte, const QStringList &FeldNamen,
                        TDatenSchreibModus SchreibModus = dsmDefault);
    bool SchreibeZeitstempel(const QList<QDateTime> &Werte, const QStringList &FeldNamen,
                             TDatenSchreibModus SchreibModus = dsmDefault);

    QString SQLString() const;
    void setSQLString(const QString &text);
    db::FbTransaction *Transaktion() const { return FTransaktion; }
    void setTransaktion(db::FbTransaction *Transaktion);
    db::FbQuery &Query() const { return *FIBOQuery; }

private:
    template <typename T>
    bool schreibe(const QList<T> &werte, const QStringList &namen, TDatenSchreibModus modus);
    void StandardWerteSetzen(TDatenSchreibModus SchreibModus);

    std::unique_ptr<db::FbQuery> FIBOQuery;
    db::FbTransaction *FTransaktion = nullptr;
    TDatenSchreibModus FDefaultSchreibModus = dsmDefault;
    bool FVorgangBegonnen = false;
    bool FQueryImmerPreparen = false;
    bool FStandardWerteSchonGesetzt = false;
};
