#pragma once

// Setting up a network workstation: the database server goes into the company slots of
// Ferolt.ini, the shared data folder and its sub-folders into Ferolt.fip, and the user folder
// settings into every company database. The wizard that asks for them is
// TFO_NetzwerkEinrichtungsDialogAnzeigen01.

#include <QString>
#include <cstdint>

class QWidget;
class TDatenbank;
namespace db { class FbTransaction; }

struct TNetzwerkServer
{
    QString ComputerName;
    QString IPAdresse; // dotted IPv4
    // The port the address named ("host/3050") and the server answered on; 0: none named, the standard port.
    int Port = 0;
};

namespace NetzwerkEinrichtung {

// The folder set of a shared data folder; every folder ends with "/".
struct TPfadEinstellungen
{
    QString PfadBasis;
    QString PfadDatenbanken;
    QString PfadReports;
    QString PfadTemplates;
    QString PfadNewsletter;
    QString PfadSeriendruck;
    QString PfadEtiketten;
    QString PfadDokumente;
    QString PfadArchiv;
    QString PfadExport;
    QString PfadOnlineUpdate;
    QString PfadDateiIcons;
};

// The folder set below the data folder (given with or without a closing separator).
TPfadEinstellungen PfadeAusDatenverzeichnis(const QString &datenverzeichnis);

// The port on which database servers listen (6514; tests point it at their own server).
int ServerPort();
void setServerPort(int port);

// Resolves a typed address or computer name and proves that the server takes a connection on
// the database port within a few seconds. An address without a name in the name service is
// taken under its address.
bool ServerErreichbar(const QString &adresse, TNetzwerkServer &server);

} // namespace NetzwerkEinrichtung

// 254 no set-up needed; 0 the wizard saved its settings; 253 it was closed without saving.
std::uint8_t NetzwerkEinrichtungsDialogAnzeigen(QWidget *parent = nullptr);
// False only on a workstation installation whose Ferolt.ini exists and names neither a server
// nor a database file in slots 0 and 1.
bool NetzwerkEinrichtungVorhanden();
// Writes the server into every slot of Ferolt.ini that names none yet; false without the file
// or when it cannot be written (then it stays as it was).
bool NetzwerkServerInINISchreiben(const TNetzwerkServer &server);
// Writes the twelve folder keys of Ferolt.fip; false without the file or when it cannot be
// written (then it stays as it was).
bool InstallationsPfadeSchreiben(const NetzwerkEinrichtung::TPfadEinstellungen &pfade);
// The user folder settings of the logged-on company database.
bool BenutzerPfadeInDatenbankSchreiben(db::FbTransaction *transaktion, const NetzwerkEinrichtung::TPfadEinstellungen &pfade);
// The same for every company database that can be logged on, each logged on and off in turn.
bool BenutzerPfadeInAllenMandantenSchreiben(db::FbTransaction *transaktion,
                                            const NetzwerkEinrichtung::TPfadEinstellungen &pfade);
// A workstation set up afresh names no company: every slot the server went into that names none
// takes the company database the server keeps under the slot's alias ("KOPUDB" + n), named by its
// firm, so the logon offers the companies the other workstations work on. The number of slots taken.
int ServerMandantenEintragen(const TNetzwerkServer &server);
// A slot taken so while its firm was not entered still goes by its alias, which names no firm.
bool TraegtNurAliasNamen(const TDatenbank &Datenbank);
// Once the logged-on company's firm has a name, such a slot takes it (Ferolt.ini and the loaded
// entries), as a workstation set up later lists it; true when it was renamed.
bool AliasNamenDurchFirmaErsetzen();
