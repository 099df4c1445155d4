#pragma once

// The safety backup of a company database before an update, and the way back: a file copy beside
// the database (local only) and a gbak backup in "<user data>UpdateDatensicherung/", restored
// over the database at once (which proves it and rebuilds the database).

#include <QString>
#include <cstdint>
#include <memory>

class TGBak;
class FocusDrawingPause;

// What a failed run left behind, for the words of its caller.
struct TSicherungsFolge
{
    // The live database is as it was before the run: nothing replaced it, or its copy was put back.
    bool DatenbankUnveraendert = true;
    // The first error lines of the tools.
    QString Ursache;
    // Where the sound copy of the data stays when the live database may be damaged.
    QString BewahrteKopie;
    // The shutdown was refused because someone logged on after the count: nothing was touched.
    bool AndereAngemeldet = false;
    // The shutdown was refused (someone logged on since, or gfix refused a local one): Ursache says
    // why as a whole message, nothing was touched.
    bool AbschaltungAbgelehnt = false;
    // A refused local shutdown's cause in words (AbschaltungsGrund); empty otherwise.
    QString Grund;
};

// Why g's local shutdown did not take, in words (another program holds the file, no right to
// write it); gfix's own lines where it names another cause.
QString AbschaltungsGrund(const TGBak &g);
// Why g's shutdown for Aktion ("die Sicherung") did not take: someone logged on since, a local
// one's cause in a whole message, else the tools' error lines.
QString AbschaltungsUrsache(const TGBak &g, const QString &Aktion);

// "Eine geprüfte Kopie der Datenbank liegt unter <copy>." where a run kept one; else empty.
QString BewahrteKopieSatz(const TSicherungsFolge &Folge);

class TUpdateSicherung
{
public:
    TUpdateSicherung(const QString &SicherungsPfad, int MandantenNummer);
    ~TUpdateSicherung();

    // 0 saved and cycled; 251 a tool reported an error (the file copy was put back); 252 an
    // exception; 253 the file copy failed; 254 the company number is out of range (nothing
    // touched). After the number test the database is brought online on every way out.
    // A missing safety folder that cannot be made raises.
    std::uint8_t DatenbankSichern();

    std::uint8_t usMandantenNummer;
    QString usSicherungsPfad;
    std::unique_ptr<TGBak> usGBak;
    TSicherungsFolge usFolge;

private:
    std::unique_ptr<FocusDrawingPause> m_fokus;
};

class TUpdateWiederherstellung
{
public:
    TUpdateWiederherstellung(const QString &SicherungsDatei, int DatenBankNummer, bool Wiederherstellen);
    ~TUpdateWiederherstellung();

    // Puts the safety backup back when asked and removes the safety folder; true on success. A
    // failed restore keeps the folder, since its backup is then the only good copy.
    bool SicherungLoeschen();

    QString uwSicherungsDatei;
    std::uint8_t uwMandantenNummer;
    bool uwWiederherstellen;
    std::unique_ptr<TGBak> uwGBak;
    TSicherungsFolge uwFolge;

private:
    std::unique_ptr<FocusDrawingPause> m_fokus;
};

// The safety folder of the installation, with "/".
QString UpdateSicherungsOrdner();

// Removes one company's backup file and its checksum from a safety folder, then the folder once
// it is empty: the folder is shared, and another program window's update may keep its own there
// meanwhile. False when a file that is there cannot be removed.
bool EigeneSicherungEntfernen(const QString &Datei, const QString &Ordner);
