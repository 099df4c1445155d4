#pragma once

// The data of one call of "Optionen für neue Dokumente...": where new stored files come from, to
// whom and where they go, and the writing of their rows with every file operation undone when
// anything fails (or, inside a caller's transaction, when the caller rolls back).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QObject>
#include <QStringList>
#include <memory>

class TSteuerElementFeldNamenZuOrdnung;
namespace db {
class EditorTransaction;
class FbTransaction;
}

// A file type the user can make empty: its caption and its template (empty for a text file).
struct TNeueDateiVorlage
{
    QString Bezeichnung;
    QString Vorlage;
    QString Dateiendung;
};
// The files of the user's templates folder (XDG_TEMPLATES_DIR, else ~/Templates), then an empty
// text file.
QList<TNeueDateiVorlage> NeueDateiVorlagenErmitteln();

// The chosen files, then every file below the chosen folders (symbolic links not followed);
// true when a folder was among them.
bool DateienUndOrdnerSammeln(const QStringList &Pfade, QStringList &Dateien);

class TFO_DokumentImportOptionenAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_DokumentImportOptionenAnzeigenDM(db::FbTransaction *Transaktion);
    ~TFO_DokumentImportOptionenAnzeigenDM() override;

    db::FbTransaction *ZuVerwendendeTransaktion() const;
    db::FbTransaction *AufruferTransaktion() const;
    TSteuerElementFeldNamenZuOrdnung &SteuerElementZuordnung() const { return *m_map; }

    // Fills DokumentDatensatz for one file. Always true.
    bool ZuVerwendendenDokumentdatensatzFuellen(const QString &AktuellesDokument);
    // True at the first selected file another program holds open (its message shown).
    bool SindAusgewaehlteDateienInBenutzung();
    // Whether any selected file lies inside the documents folder.
    bool AuswahlImDokumentenordner() const;
    // The chosen files and folders: files taken, folders walked (symbolic links not followed);
    // asks whether a folder keeps its structure. False when nothing usable was chosen.
    bool AuswahlUebernehmen(const QStringList &Pfade);
    // The folder new files and scans go to, made when missing; empty when it cannot be.
    QString Zielordner() const;

    // After OK: writes the rows and moves or copies the files. The last ID, 0 when anything
    // failed (then everything done here is undone).
    int Uebernehmen();
    // Undoes the files of a failed or cancelled call.
    void DateienZuruecknehmen();

    TDokumentArt ZuVerwendendeDokumentArt = dkaAlle;
    int ZuVerwendendeReferenzID = 0;
    QString ZuVerwendendeReferenzBezeichnung;
    QString ZuVerwendendeReferenzBezeichnung_Anzeige;
    QString ZuVerwendendesReferenzUnterverzeichnis;
    TDokumentImportOption ZuVerwendendeImportOption = dioKeineAngabe;
    int ZuVerwendendeKategorieNummer = 0;
    QString ZuVerwendendeKategorie;
    TDokumentHerkunft ZuVerwendendeDokumentHerkunft = dkhImport;
    QString ZuVerwendendesQuellRootverzeichnis;
    QString ZuVerwendendeAnmerkungen;
    QString AktuellesDokument;
    TOeffnenDialogEingabeParameter ZuVerwendendeParameterFuerDateiAuswahlDialog;
    QStringList AusgewaehlteDateiSystemEintraege;
    TDokumentdatensatz DokumentDatensatz;

private:
    struct Bewegung
    {
        QString Quelle, Ziel;
        bool verschoben;
    };
    static void rueckgaengig(const Bewegung &b);

    std::unique_ptr<db::EditorTransaction> m_transaction;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> m_map;
    QList<Bewegung> m_bewegungen;
};
