#pragma once

// The registered company databases and the active one. Only what the main data module and the
// generic routines reach is here so far; the INI entries, logon and switching come with the
// company management.

#include <QString>
#include <array>
#include <memory>

namespace db {
class FbConnection;
class FbTransaction;
}

class TDatenbankServer
{
public:
    QString dbsServerAdresse;
    QString dbsServerPort;
    // 0 local, 2 TCP/IP.
    int dbsServerProtokoll = 0;
    bool dbsEigenschaftenGeholt = false;
};

class TDatenbank
{
public:
    TDatenbank();
    ~TDatenbank();

    // Not owned: every entry and the active object share the main connection and transaction.
    db::FbConnection *dbIB_Connection = nullptr;
    db::FbTransaction *dbIB_Transaction = nullptr;
    std::unique_ptr<TDatenbankServer> dbServer;
    int dbDatenbankNummer = -1;
    QString dbDatenbankName;
    QString dbDatenbankAlias;
    QString dbDatenbankPfad;
    bool dbOptimierungAktiv = false;
    int dbAnzahlDatensaetzeFuerGridmode = 0;
    QString dbVersion = QStringLiteral("0.0.0.0");

    // The connection exists and is attached.
    bool IstVerbunden() const;
};

class TDatenbanken
{
public:
    TDatenbanken();
    ~TDatenbanken();

    std::array<std::unique_ptr<TDatenbank>, 10> dbListeDatenbanken;
    int dbAnzahl = 0;
    std::unique_ptr<TDatenbank> dbAktiveDatenbank;
    int dbNummerAktiveDatenbank = -1;
    int dbStandardDatenbank = 0;
    int dbLetzteFehlerNummer = 0;
    QString dbZuBeauskunftendeINIDatei;

    // Entry 0 .. 9, none otherwise.
    TDatenbank *dbHoleDatenbank(int Nummer) const;
};
