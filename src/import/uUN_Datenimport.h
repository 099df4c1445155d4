#pragma once

// The first half of an import run: the source file of a format read through the field mapping
// into the target table, every value checked and converted by its target column, and one insert
// per row into the staging table of the data kind, run in the caller's transaction.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenimport.h"
#include "import/readers/SourceReader.h"

#include <QAbstractTableModel>
#include <QHash>
#include <functional>
#include <map>
#include <memory>

class QTabWidget;
class QWidget;
class TImportLog;
class TQuellVorschau;
class ImportScript;
struct TZwischenstand;
namespace db {
class FbTransaction;
}
namespace memtable {
class MemTable;
}
namespace ferolt::ui {
class PickItemList;
}

// What to do with the values of one target column that do not fit, for one staging run.
enum TBehandlungFalscherWerte : quint8 {
    bfwKeineAngabe, bfwAktuellenWertIgnorieren, bfwAlleWerteIgnorieren, bfwAktuellenWertAnpassen,
    bfwAlleWerteAnpassen, bfwEinleseVorgangAbbrechen
};

enum TImportVorlagenAktion : quint8 { ivaKeineAngabe, ivaNeuAnlegen, ivaAktualisieren };

// The read rows: one column per offered target field headed by its caption. The wizard shows it.
class TImportZielTabelle : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(Zeilen.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(Spalten.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Setzen(const QStringList &Ueberschriften, QList<QStringList> NeueZeilen = {});
    const QStringList &Ueberschriften() const { return Spalten; }
    const QList<QStringList> &Daten() const { return Zeilen; }
    QString Zelle(int Zeile, int Spalte) const { return Zeilen.value(Zeile).value(Spalte); }

private:
    friend class TImportVorgang;
    QStringList Spalten;
    QList<QList<QString>> Zeilen;
    // The values the source cells hold apart from their texts (see ValueRowSink), per row; a row
    // without any is empty.
    QList<QStringList> Werte;
};

class TImportVorgang
{
public:
    // Without a transaction the object uses one of its own on the main connection.
    TImportVorgang(db::FbTransaction *ZuVerwendendeTransaktion, TImportLog *ImportLog);
    ~TImportVorgang();
    TImportVorgang(const TImportVorgang &) = delete;
    TImportVorgang &operator=(const TImportVorgang &) = delete;

    void Initialisieren();
    void ImportTabellenLeeren();
    // 0 chosen, -1 cancelled or nothing chosen.
    int ImportdateiAuswaehlen(QWidget *Owner = nullptr);
    void CSVOptionenSetzen(const QString &Trennzeichen, const QString &Texterkennungszeichen);
    void XMLOptionenSetzen(int XMLDocType);
    // The Access file's password as typed: handed to the Access reader only, never stored or logged.
    void AccessOptionenSetzen(const QString &DBKennwort);

    // The preview (its tabs, source fields and headings) of the chosen file.
    void QuellStringGridsVorbereiten(QTabWidget *ParentPageControl);
    void QuellStringGridAktualisieren(bool ErsteZeileEnthaeltUeberschriften);
    bool ErsteZeileEnthaeltUeberschriften() const { return m_ueberschriften; }
    TQuellVorschau &Vorschau() { return *m_vorschau; }
    // The source fields and headings as the preview gives them; callers without a preview set them.
    void QuellFelderSetzen(const TImportFelderGrid &Felder, bool ErsteZeileEnthaeltUeberschriften, int Tabelle = 0);
    const TImportFelderGrid &QuellFelder() const { return m_quellFelder; }
    void FuelleComboboxFuerQuellFeldAuswahl(ferolt::ui::PickItemList &QuellFelder) const;

    void ZielStringGridVorbereiten();
    void StringGridsLeeren();
    // 0 staged; -2 assignment rule, -3 mapping or reading, -4 nothing to stage or cancelled, -5 staging failed.
    int EinlesenUndZwischenspeichern();
    int FeldzuordnungZuruecksetzen();
    // Sets SOURCEFIELD of the mapping row of that column (-1: none); false without such a row.
    bool QuellFeldZuordnen(const QString &FeldName, int QuellSpaltenIndex);

    QString ImportDatei() const { return m_datei; }
    void ImportDateiSetzen(const QString &Datei) { m_datei = Datei; }
    TImportDatenArt ImportDatenArt() const { return m_art; }
    void ImportDatenArtSetzen(TImportDatenArt Art) { m_art = Art; }
    TImportDatenFormat ImportDatenFormat() const { return m_format; }
    void ImportDatenFormatSetzen(TImportDatenFormat Format);
    TImportVorlagenAktion ImportVorlagenAktion = ivaKeineAngabe;
    ferolt::import::TextEncoding CSVZeichensatz = ferolt::import::TextEncoding::Automatic;
    bool VisuellerImport = true;

    memtable::MemTable &SQLMemTableFeldZuordnung() { return *m_feldZuordnung; }
    TImportZielTabelle &ZielTabelle() { return m_ziel; }
    const TPflichtFelder &PflichtFelder() const { return m_pflicht; }
    const TEingeleseneFelder &EingeleseneFelder() const { return m_eingelesen; }
    const ferolt::import::SourceOptions &Optionen() const { return m_optionen; }
    // The rows of the last staging as it wrote them; none when it failed.
    std::shared_ptr<const TZwischenstand> Zwischenstand() const { return m_zwischenstand; }

private:
    struct Spalte;
    db::FbTransaction &transaktion();
    ferolt::import::SourceReader *leser();
    void optionenProtokollieren();
    void feldzuordnungsTabelleFuellen();
    int feldzuordnungUebernehmen();
    int quelldatenEinlesen();
    int zwischenspeicherScriptErstellen();
    bool istZugeordnet(const QString &FeldName);

    db::FbTransaction *m_transaktion;
    std::unique_ptr<db::FbTransaction> m_eigeneTransaktion;
    TImportLog *m_log;
    std::unique_ptr<TQuellVorschau> m_vorschau;
    std::map<int, std::unique_ptr<ferolt::import::SourceReader>> m_leser;
    std::unique_ptr<memtable::MemTable> m_feldZuordnung;
    std::unique_ptr<ImportScript> m_script;
    // Each column of the staging's insert: its name, value text and declared type.
    struct EingefuegteSpalte
    {
        QString name, wert, typ;
    };
    QList<EingefuegteSpalte> m_eingefuegt;
    std::shared_ptr<TZwischenstand> m_zwischenstand;
    std::shared_ptr<TZwischenstand> zwischenstandAufnehmen() const;
    TImportZielTabelle m_ziel;
    ferolt::import::SourceOptions m_optionen;
    QString m_datei;
    TImportDatenArt m_art = idaKeineAngabe;
    TImportDatenFormat m_format = idfKeineAngabe;
    TImportFelderGrid m_quellFelder, m_zielFelder;
    TImportFelderIntern m_zielIntern;
    bool m_ueberschriften = false;
    int m_tabelle = 0;
    // Target caption -> source cell index of the reader's rows.
    QList<QPair<QString, int>> m_spaltenZuordnung;
    TPflichtFelder m_pflicht;
    TEingeleseneFelder m_eingelesen;
};

// ---- the run of one import: its step, its transaction, the reading and processing objects and
// the log, the import-relevant generators and the transfer of the kinds chosen.

class TVerarbeitungsVorgang;

enum TImportStatus : quint8 {
    impsKeineAngabe, impsGestartet, impsFeldzuordnung, impsZwischenspeicherung, impsDatenverarbeitung,
    impsAbschliessendeEintragung, impsAbschliessendeSpeicherung
};

class TDatenimport
{
public:
    // The run works in the given transaction; with a savepoint name the transaction is the
    // caller's, and a rollback of the run goes back to that savepoint instead of ending it.
    explicit TDatenimport(db::FbTransaction *ZuVerwendendeTransaktion, const QString &Sicherungspunkt = {});
    ~TDatenimport();
    TDatenimport(const TDatenimport &) = delete;
    TDatenimport &operator=(const TDatenimport &) = delete;

    bool dimpVisuelleVerarbeitung = true;
    TImportStatus dimpImportStatus = impsKeineAngabe;
    db::FbTransaction *dimpIB_Transaction() const { return m_transaktion; }
    TImportVorgang *dimpImportVorgang() const { return m_importVorgang.get(); }
    TVerarbeitungsVorgang *dimpVerarbeitungsVorgang() const { return m_verarbeitungsVorgang.get(); }
    TImportLog *dimpImportLog() const { return m_log.get(); }

    static void FuelleComboboxFuerDatenArtAuswahl(ferolt::ui::PickItemList &ImageComboBoxProperties_ImportDatenArten);
    static void FuelleComboboxFuerFormatAuswahl(ferolt::ui::PickItemList &ImageComboBoxProperties_ImportDatenFormate);

    // A second call keeps the existing object.
    void ImportVorgangErzeugen(db::FbTransaction *ZuVerwendendeTransaktion);
    void ImportVorgangFreigeben();
    void VerarbeitungsVorgangErzeugen(db::FbTransaction *ZuVerwendendeTransaktion);
    void VerarbeitungsVorgangFreigeben();

    // Raises each import-relevant generator that exists to its table's highest ID when it stands
    // below it (never lowers one) and notes its value; 0, or -2 when one could not be set.
    qint8 AktualisiereWerteVonImportrelevantenGeneratoren(db::FbTransaction *Transaktion);
    // After a rollback: each generator back to its noted value, or its table's highest ID when
    // that is higher, so no ID of a row that exists is handed out again and none of the
    // rolled-back run is lost either.
    void GeneratorenZuruecksetzen(db::FbTransaction *Transaktion);
    const QHash<QString, qint64> &NotierteGeneratorWerte() const { return m_generatoren; }

    // Discards the run's work (the transaction, or back to the savepoint), then the generators,
    // basic settings and lookup caches follow; the transaction is started again.
    void TransaktionZuruecksetzen();
    // The same without starting again: the end of a cancelled run.
    void ArbeitVerwerfen();

    // Transfers the kinds in order under one savepoint: 0 when every one reported 0; else the
    // first failure's result, with every kind of this call rolled back and the processing
    // datasets of the kinds read again, so a second call starts from the same state.
    qint8 DatenArtenUebertragen(const QList<TImportDatenArt> &Arten);
    // The transfer of one kind; the processing object's unless a test replaces it.
    std::function<qint8(TImportDatenArt)> DatenArtUebertragen;

    // What became of the staged rows of these kinds after a transfer.
    struct TAbschlusszaehlung
    {
        qint64 Gelesen = 0, Neu = 0, Geaendert = 0, Abgewiesen = 0;
        qint64 OhneBankverbindung = 0; // imported contacts whose bank data gave no account
    };
    TAbschlusszaehlung Abschlusszaehlung(const QList<TImportDatenArt> &Arten) const;
    // Writes the log now and returns its path; later lines go into the same file when the run
    // ends. A log that cannot be written raises FeroltException with the German reason.
    QString ImportlogSpeichern();

private:
    void nachRollback(db::FbTransaction *Lesen);

    db::FbTransaction *m_transaktion;
    QString m_sicherungspunkt;
    std::unique_ptr<TImportLog> m_log;
    std::unique_ptr<TImportVorgang> m_importVorgang;
    std::unique_ptr<TVerarbeitungsVorgang> m_verarbeitungsVorgang;
    QHash<QString, qint64> m_generatoren;
};
