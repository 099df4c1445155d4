#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QFontMetrics;
class QProgressBar;

// Finding, copying, moving, deleting and testing files and folders, file names out of free
// text, checksums and zip archives. Failures come back as results, not exceptions (except where
// said). Folders are written with "/" and a closing "/".

struct TZipEinstellungen
{
    QString ZipperPfad;      // target folder; empty: not given
    QString ZipperDateiname; // empty: "FeroltDaten.zip"
    QString ZipperKennwort;  // when given the entries are enciphered (AES-256)
    bool ZipperVerzeichnisstrukturBeibehalten = false;
    QProgressBar *ZipperArchivProgressMeter = nullptr;
    QProgressBar *ZipperArchivSaveProgressMeter = nullptr;
    QProgressBar *ZipperItemProgressMeter = nullptr;
    bool SpeicherOrtAbfragen = false;
    bool TemporaeresArchiv = false;
};
void ZipEinstellungenInitialisieren(TZipEinstellungen &einstellungen);

// Searching and listing
// The folder with a trailing "/", as folders are kept.
QString withTrailingSlash(const QString &folder);

void DateienSuchen(const QString &ordner, const QString &maske, QStringList &liste, bool rekursiv);
void DateienSuchenMitZusatz(const QString &ordner, const QString &maske, QStringList &liste, bool rekursiv,
                            const QString &zusatz, bool voranstellen);
void DateienEinesOrdnersAuflisten(const QString &ordner, const QString &maske, QStringList &liste, bool rekursiv,
                                  bool leeren);
bool UnterordnerAuflisten(const QString &ordner, QStringList &liste);
bool IstOrdnerLeer(const QString &ordner);
// 1 folder, 0 file, 2 nothing of that name.
int PfadArtErmitteln(const QString &pfad);

// Copying, moving, renaming
bool DateiKopieren(const QString &quelle, const QString &ziel, bool ueberschreiben);
bool DateiVerschieben(const QString &quelle, const QString &ziel, bool ueberschreiben);
bool DateiKopieUnterFreiemNamenAnlegen(const QString &datei, QString &neuerName);
// Replace a file in one step: the new content goes into a temporary file beside it, is flushed to
// disk and renamed over the old one, so a crash or a full disk leaves the old file whole. The file
// keeps its permissions.
bool DateiInhaltErsetzen(const QString &datei, const QByteArray &inhalt);
bool DateiDurchKopieErsetzen(const QString &quelle, const QString &ziel);
void OrdnerUmbenennen(const QString &alterPfad, const QString &neuerPfad);

// Deleting. Question kinds of DateiLoeschen: 0 the standard delete question, 1 delete a
// document, 2 delete a print template; others delete nothing when asking.
bool DateiInPapierkorbLoeschen(const QString &datei);
bool DateiLoeschen(int frageArt, const QString &datei, bool fragen, bool leerenOrdnerLoeschen, bool papierkorb);
bool OrdnerLoeschen(const QString &ordner, bool fragen, bool papierkorb);
bool OrdnerInhaltLoeschen(const QString &ordner, const QString &maske, bool fragen, bool ordnerLoeschen, bool papierkorb);

// Tests
bool DateiImZielordnerVorhanden(const QString &quelle, const QString &ziel, bool meldung);
bool IstDateiInBenutzung(const QString &datei, bool meldung);
bool IstOrdnerNichtBeschreibbar(const QString &ordner);

// Names, paths and texts
QString GueltigenDateinamenErzeugen(const QString &text);
QString UebergeordnetenOrdnerErmitteln(const QString &pfad);
QString UrlDateinameErmitteln(const QString &url);
QString UrlMitSchraegstrichAbschliessen(const QString &url);
void VersionsnummerZerlegen(const QString &version, int &haupt, int &neben, int &release, int &build);
QString TextAufBreiteKuerzen(const QFontMetrics &canvas, quint16 breite, const QString &text);
QString DateiPfadFuerAnzeigeKuerzen(const QString &pfad, const QFontMetrics &canvas, int breite);

// Checksums and archives
quint32 DateiCRC32Ermitteln(const QString &datei);
// 32 upper-case hexadecimal digits; empty when the file is missing or cannot be read.
QString DateiMD5Ermitteln(const QString &datei);
// 0 written; 250 the password cannot be applied; 251 the user declined to overwrite;
// 252 no valid file name; 253 no target folder; 254 empty file list.
int DateienZippen(const QStringList &dateien, const TZipEinstellungen &einstellungen, QString &archivPfad);

namespace dateiroutinen {
// The user's export folder, where temporary archives go; installed by the main data module.
void setExportFolderProvider(std::function<QString()> provider);
} // namespace dateiroutinen
