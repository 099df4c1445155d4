#pragma once

// Free routines of the configuration: default currency, VAT validity years, navigation groups
// of the configuration dialog, installation folders, company subfolders, legal forms and the
// display format of a currency.

#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }
class CurrencySource;

namespace ferolt::configuration {

// Marks the currency as the only default one (rows with ID 0 or below untouched); 0.
std::uint8_t StandardWaehrungSetzen(db::FbTransaction *Transaktion, std::int32_t WaehrungsID);
bool MehrwertSteuerJahrBereitsVorhanden(db::FbTransaction *Transaktion, std::int32_t ID, std::int32_t YEAR_FROM,
                                        const QString &COUNTRYID);
// Chains YEAR_UNTIL of a country's VAT codes: the newest runs to 2100, each older one to the year
// before its successor starts. 0, or the status of the first post that failed.
std::uint8_t MehrwertSteuerGueltigkeitenAktualisieren(db::FbTransaction *Transaktion, const QString &COUNTRYID);
QString KonfigurationsNavigationsGruppeHolen(std::uint8_t AktuellerLinkIndex, std::uint8_t AktuellerGruppenIndex);
bool DateiIconInVerwendung(db::FbTransaction *Transaktion, std::int32_t DateiIconID);
// The folder of a kind 0-15 from "Ferolt.fip" of the program folder (TGlobal's when empty),
// with a closing "/"; empty when the file, the key or its value is missing.
QString InstallationsPfadHolen(int PfadArt, const QString &ProgrammOrdner = QString());
// Once at start-up with flag 1: on a workstation installation whose "Ferolt.fip" has no
// NetworkRoot, writes the Database folder without its "Database/" part as NetworkRoot (when it
// differs from Root) and makes it TGlobal's network data folder. The result stays empty.
QString NetzwerkStammPfadErgaenzen(int StartFlag);
// Fills the empty folder rows (1-6, 58, 59) of every user from "Ferolt.fip" or the defaults
// under the program and the documents folder; missing rows are not created. 0 when at least
// one row was filled, 1 otherwise.
std::uint8_t LeerePfadEinstellungenFuellen(db::FbTransaction *Transaktion);
// 0, or 254 when the folder does not exist; creates its subfolders 0 to 9.
std::uint8_t MandantenUnterordnerAnlegen(const QString &Ordner);
QString RechtsformAusFirmenNamenErmitteln(const QString &FirmenName);
QString WaehrungsAnzeigeFormatErzeugen(const CurrencySource &Waehrungen, std::int32_t WaehrungsID,
                                       bool SymbolVorangestellt);

} // namespace ferolt::configuration
