#pragma once

// The document store's routines: which table, folder and label belong to a kind of owner, where
// a stored file lies, saving and deleting one row with its file, and the files an owner leaves
// behind when it is deleted. Paths use "/"; FILEPATH is relative to the documents folder.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace db {
class FbTransaction;
}
struct TDokumenteLoeschenZustand;
class QWidget;

QString DokumententabelleZuDokumentArtErmitteln(TDokumentArt DokumentArt);
QString ReferenzTabelleZuDokumentArtErmitteln(TDokumentArt DokumentArt);
// The kind of a documents table; for the contacts' table the kind of the contact type (1 to 4).
TDokumentArt DokumentArtZuDokumententabelleErmitteln(const QString &Tabellenname, int KontaktTyp);
// The kind's folder below the company document folder, with "/"; empty for dkaAlle.
QString DokumentArtVerzeichnisErmitteln(TDokumentArt DokumentArt);
QString KategorieOrdnernummerFormatieren(int Nummer);
// The category's folder without "/"; empty when the category does not exist.
QString KategorieVerzeichnisErmitteln(db::FbTransaction *Transaktion, int KategorieID);
// Whether the folder lies inside the company's documents folder without a link leading out.
bool LiegtImDokumentenordner(const QString &Ordner);
int AnzahlDateienImKategorieVerzeichnis(db::FbTransaction *Transaktion, int KategorieID);

// The absolute path of a stored file (or, without name and extension, its folder with "/").
// Empty when the parts would lead out of the company document folder (or the given base folder).
QString DokumentPfadErmitteln(const QString &Basisverzeichnis, const TDokumentdatensatz &Dokumentdatensatz);
QString DokumentPfadAusTeilenErmitteln(const QString &Basisverzeichnis, TDokumentArt DokumentArt, int KategorieOrdnernummer,
                                       const QString &ReferenzBezeichnung, const QString &ReferenzUnterverzeichnis,
                                       const QString &Dateiname, const QString &Dateiendung);
// The sub-folders of a file below its owner's folder, with "/"; empty directly in it.
QString ReferenzUnterverzeichnisErmitteln(const QString &Dateipfad, const QString &Referenzverzeichnis);
// The program's folder dialog rooted at the owner's folder of the category (made for it, removed
// again when the user cancels): true with the chosen sub-folder relative to it ("" for the folder
// itself, "Archiv/2026" below it).
bool KategorieUnterordnerAuswaehlen(TDokumentArt DokumentArt, int KategorieOrdnernummer, const QString &ReferenzBezeichnung,
                                    QString &Unterordner, QWidget *Besitzer);
QString KategorieBezeichnungAusAnzeigetextErmitteln(const QString &Anzeigetext);
// Where a row's file is: a link's own path, else the documents folder plus FILEPATH. Empty when a
// stored file's path would leave the documents folder.
QString GespeicherteDateiErmitteln(const QString &Dateipfad, bool Verwiesen);

// The owner's short label (its ID) and long label ("Kunde Nr. 10001; Müller GmbH"); both empty
// when the owner is missing.
void ReferenzBezeichnungZuDokumentArtErmitteln(db::FbTransaction *Transaktion, TDokumentArt DokumentArt,
                                               int ReferenzID, QString &Bezeichnung, QString &BezeichnungLang);
// The folder number of the kind's active default category; 0 when it has none.
int StandardKategorieOrdnernummerErmitteln(db::FbTransaction *Transaktion, TDokumentArt DokumentArt);
int NaechsteKategorieOrdnernummerErmitteln(db::FbTransaction *Transaktion, TDokumentArt DokumentArt);
bool ReferenzdatenVorhanden(db::FbTransaction *Transaktion, TDokumentArt DokumentArt, bool MeldungAnzeigen);
// Whether the firm's own row (ID 1 of BAS_COMPANY) exists, which in-house documents belong to; says so when not.
bool FirmendatenFuerDokumenteVorhanden(db::FbTransaction *Transaktion);
bool DokumenteVorhanden(db::FbTransaction *Transaktion, TDokumentArt DokumentArt);

// Whether the path fits FILEPATH; otherwise the user is told which file's path is too long.
bool DokumentPfadPasst(const QString &Dateipfad);
// The row's ID; -2 posting failed; 0 an error. In the caller's transaction, without commit.
int DokumentDatensatzSpeichern(db::FbTransaction *Transaktion, const TDokumentdatensatz &Dokumentdatensatz);
// Whether an entry of any kind links to the file ("Verknüpfung speichern" on a stored file):
// such a file stays where it is when its own entry goes or changes.
bool DateiVerknuepft(db::FbTransaction *Transaktion, const QString &Datei);
// 1 deleted; 254 declined; 253 the file could not be removed (the row stays); 252 no savepoint;
// 255 nothing to do; 0 an error; else the row deletion's status.
std::uint8_t DokumentDatensatzLoeschen(db::FbTransaction *Transaktion, TDokumentArt DokumentArt, int ID,
                                       bool DateiLoeschen, bool Bestaetigen, bool Nachfragen);
// The stored files of an owner just deleted: exported to a folder or left under a renamed folder.
// 1 done; 2 nothing to do; 0 no categories; 250 cancelled; 252 no export folder; 253 a move
// failed; 254 an error.
std::uint8_t DokumenteBeimLoeschenDesDatensatzesBehandeln(db::FbTransaction *Transaktion, TDokumentArt DokumentArt,
                                                         int ReferenzID, bool &FrageGestellt, QString &Exportverzeichnis,
                                                         bool &Umbenennen, std::uint8_t &Pruefstatus);
// The same through the delete state the list pages keep.
std::uint8_t DokumenteBeimLoeschenBehandeln(db::FbTransaction *Transaktion, TDokumentArt DokumentArt, int ReferenzID,
                                           TDokumenteLoeschenZustand &Zustand);

// Installs the store's step of the list pages' delete actions.
void DokumentenverwaltungDiensteInstallieren();

// Moves each file to its target (folders made; a taken name becomes "name (2).ext"); across file
// systems copy, compare, remove. A failure moves back what was moved and answers false.
bool DateienVerschieben(const QStringList &Quellen, const QStringList &Ziele, const QString &Titel);
