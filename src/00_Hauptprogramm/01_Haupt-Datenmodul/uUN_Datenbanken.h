#pragma once

// The registered company databases ([Database 0] .. [Database 9] of Ferolt.ini) and the active
// one: reading and writing the entries, logging on, off and over, and the message of a failed
// connection.

#include "DatabaseAccounts.h"

#include "platform/db/FbServices.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class FbConnection;
class FbTransaction;
struct ConnectionParams;
}
namespace ferolt::ui { class PickItemList; }

// Connection protocols of a server entry.
constexpr int dbProtokollLokal = 0;
constexpr int dbProtokollTCPIP = 2;
// The port of a server whose address names none.
inline const QString dbServerPortStandard = QStringLiteral("6514");
inline const QString dbServerAdresseStandard = QStringLiteral("127.0.0.1");
// The alias under which a server knows company database n is this prefix followed by n.
inline const QString dbAliasPraefix = QStringLiteral("KOPUDB");

struct TDatenbankINIEintrag
{
    int dieNummer = -1;
    QString dieName;
    QString dieAlias;
    QString diePfad;
    bool dieOptimierungAktiv = false;
    int dieAnzahlDatensaetzeFuerGridmode = 0;
    bool dieUnbenutzt = false;
};

struct TServerINIEintrag
{
    QString sieAdresse;
    QString siePort;
    int sieProtokoll = dbProtokollLokal;
};

class TDatenbankServer
{
public:
    QString dbsServerAdresse;
    QString dbsServerPort;
    int dbsServerProtokoll = dbProtokollLokal;
    // Fetched once by ServerEigenschaftenHolen until AktualisiereEigenschaften forgets them.
    db::ServerProperties dbsEigenschaften;
    bool dbsEigenschaftenGeholt = false;

    // "address/port" of the trimmed values, with the standard address and port where empty.
    QString HoleServerString() const;
};

QString ServerStringZuINIEintrag(const TServerINIEintrag &eintrag);

// A server address as Firebird writes it, "host/port" ("vm/3050"), taken apart: the trimmed host and
// the port, or standardPort where the address names none. An address whose part after the last
// "/" is no port (1 to 65535) is a host as a whole.
struct TServerAdresse
{
    QString Host;
    QString Port;
    int PortNummer() const { return Port.toInt(); }
};
TServerAdresse ServerAdresseTeilen(const QString &adresse, const QString &standardPort = dbServerPortStandard);
// The address the INI file keeps ("ServerIP"): the host, followed by "/" and the port where that
// is not the standard port.
QString ServerAdresseMitPort(const QString &host, const QString &port);
// "REMOTE" in any case is TCP/IP, anything else local.
int ServerTypZuProtokoll(const QString &serverTyp);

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
    bool dbImportierteKontakteVorhanden = false;
    bool dbImportierteAnschriftenVorhanden = false;
    bool dbImportierteAnsprechpartnerVorhanden = false;
    bool dbImportierteProdukteVorhanden = false;
    bool dbImportiertePreiseVorhanden = false;

    // The connection exists and is attached.
    bool IstVerbunden() const;
    bool IstLokal() const { return dbServer->dbsServerProtokoll == dbProtokollLokal; }

    // 0, 252 (no number), 253 (no DatabasePath: nothing taken over), 254 (no server address).
    // Raises FeroltException when the INI file does not exist.
    int LeseEinstellungenEin(const QString &ZuBeauskunftendeINIDatei);
    // dbVersion := row -10 of SYS_SETTINGS_GLOBAL, "0.0.0.0" when there is none.
    void ErmittleGespeicherteDatenbankVersion();
    void SetIB_Connection(db::FbConnection *c) { if (c) dbIB_Connection = c; }
    void SetIB_Transaction(db::FbTransaction *t) { if (t) dbIB_Transaction = t; }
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

    // The installation's folder of INI file and local company databases (with a trailing "/"),
    // and the accounts used to connect. Set by the owner before the first logon.
    QString dbINIOrdner;
    QString dbDatenbankOrdner;
    DatabaseAccounts dbZugang;

    // Hooks of the services that a logon and a logoff reach.
    std::function<void(db::FbTransaction *)> BenutzerListeNeuLaden;
    std::function<void()> EreignisseBeenden;
    std::function<void(int, const QString &)> StartBildschirmFortschritt;
    std::function<void(const QString &, const QString &)> VerbindungsfehlerAnzeigen;
    // Pause between two attempts after an input/output error (1000 ms; tests shorten it).
    int dbWiederholungsPauseMs = 1000;

    QString INIDatei() const { return dbINIOrdner + QStringLiteral("Ferolt.ini"); }
    // The file an entry's alias stands for on this machine: the database folder's
    // "KOPUDB<n>.fdb" for the program's aliases, the alias itself when it is a path.
    QString LokaleDatenbankDatei(const TDatenbank &eintrag) const;
    // How an entry is reached, as the program's own user: embedded for a local entry, the
    // server's alias otherwise. Connections of their own (background tasks) use it too.
    db::ConnectionParams VerbindungsParameter(const TDatenbank &eintrag) const;

    int AktualisiereDatenbanken(db::FbConnection *AktiveIB_Connection, db::FbTransaction *AktiveIB_Transaction);
    bool Anmelden(int DatenbankNummer);
    bool Abmelden();
    bool Wechseln(int DatenbankNummer);
    TDatenbank *dbHoleDatenbank(int Nummer) const;
    bool KannDatenBankAktiviertWerden(int DatenbankNummer) const { return IstDatenbankAktivierbar(DatenbankNummer); }
    bool IstDatenbankAktivierbar(int DatenbankNummer) const;
    // "name (path)" of every entry with a name.
    int ComboBoxMitListeDatenbankenFuellen(QStringList &items) const;
    int ComboboxFuellenMandantenAuswahl(ferolt::ui::PickItemList &items) const;
    int DatenbankNummerZuDatenbankName(const QString &DatenbankName) const;

    // The message on a damaged company database: at once, once per logon and company, in German
    // with the company and the advice to restore a backup. The engine's text goes along as detail.
    std::function<void(const QString &, const QString &)> KonsistenzfehlerAnzeigen;
    static QString KonsistenzfehlerMeldung(const QString &mandant);

private:
    bool VerbindungKonfigurieren(int n);
    void AktiveDatenbankZuruecksetzen();
    void AktiveDatenbankSetzen(int n);
    void KonsistenzfehlerMelden(const QString &detail);

    int m_anmeldungNummer = -1;
    QSet<int> m_konsistenzfehlerGemeldet;
};

void DatenbankINIEintragLesen(const QString &iniDatei, int nummer, TDatenbankINIEintrag &eintrag);
void ServerINIEintragLesen(const QString &iniDatei, int nummer, TServerINIEintrag &eintrag);
// 0; 254 when the INI file of the folder does not exist, 253 when it cannot be written (nothing written).
int DatenbankINIEintragSchreiben(const QString &iniOrdner, int nummer, const TDatenbankINIEintrag &datenbank,
                                 const TServerINIEintrag &server);
// The message of a failed connection for the error number text (the first known code in it).
QString VerbindungsfehlerMeldung(const QString &fehlerNummer);
