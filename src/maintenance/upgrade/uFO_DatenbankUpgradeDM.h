#pragma once

// The engine of the upgrade from version 1: copies one version-1 company database (the source,
// only read) into the company database of the same number (the target, on the program's main
// connection), table by table, with the target's foreign keys dropped and made again and its
// triggers off meanwhile. It never commits the copied data; the upgrade window does, or puts the
// safety copy back.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace db {
class DataSet;
class Field;
class FbConnection;
class FbCursor;
class FbQuery;
class FbTransaction;
}
struct TRvfStilVorlage;
class TPfadEinstellungen;


struct TQuellBenutzerPfad
{
    int BenutzerID = 0;
    QString BenutzerName;
    QString PfadDruckvorlagen;
    QString PfadDokumente;
    QString PfadVorgangsArchiv;
    QString PfadDateiExport;
};
using TQuellBenutzerPfade = std::vector<TQuellBenutzerPfad>;

// The source tables never copied, copied by the generic rule, and copied by the document rule.
const QStringList &UpgradeTabellenOhneUebernahme();
const QStringList &UpgradeTabellenAllgemein();
const QStringList &UpgradeDokumentenTabellen();
// The tables with a routine of their own, in the order of their result codes (249 down to 222).
const QStringList &UpgradeTabellenMitRoutine();
// The result code of a table with a routine of its own; 0 for any other name.
std::uint8_t UpgradeTabellenCode(const QString &Tabelle);

// A foreign key of the target as the catalogue has it.
struct TFremdschluessel
{
    QString Tabelle;
    QString Name;
    QStringList Spalten;
    QString ZielTabelle;
    QStringList ZielSpalten;
    QString RegelAktualisieren; // RDB$UPDATE_RULE
    QString RegelLoeschen;      // RDB$DELETE_RULE
    bool operator==(const TFremdschluessel &) const = default;
};
// Every foreign key of the database, ordered by table and name.
std::vector<TFremdschluessel> FremdschluesselLesen(db::FbTransaction &Transaktion);
QString FremdschluesselLoeschenSql(const TFremdschluessel &s);
QString FremdschluesselHinzufuegenSql(const TFremdschluessel &s);

class TFO_DatenbankUpgradeDM : public QObject
{
    Q_OBJECT
public:
    // Ziel: the connection of the target; none: the main data module's.
    explicit TFO_DatenbankUpgradeDM(db::FbConnection *Ziel = nullptr, QObject *parent = nullptr);
    ~TFO_DatenbankUpgradeDM() override;

    std::unique_ptr<db::FbTransaction> IB_TransactionDatenbankUpgrade;
    std::unique_ptr<db::FbQuery> IBOQueryZielTabelle;
    std::unique_ptr<db::FbConnection> IB_ConnectionQuellinstallation;
    std::unique_ptr<db::FbTransaction> IB_TransactionQuellinstallation;
    std::unique_ptr<db::FbCursor> IB_CursorQuellTabellenListe;
    std::unique_ptr<db::FbCursor> IB_CursorZielTriggerListe;
    std::unique_ptr<db::FbQuery> IBOQueryQuellTabelle;
    std::unique_ptr<db::FbQuery> IBOQueryQuellZahlungsbedingung;
    std::unique_ptr<db::FbQuery> IBOQueryQuellLieferbedingung;
    std::unique_ptr<db::FbQuery> IBOQueryQuellPositionsGewicht;
    std::unique_ptr<db::FbQuery> IBOQueryQuellAuskuenfte;
    std::unique_ptr<TRvfStilVorlage> RVStyleProduktbeschreibung;
    std::unique_ptr<TRvfStilVorlage> RVStyleEinleitungstext;
    std::unique_ptr<TRvfStilVorlage> RVStyleSchlusstext;
    std::unique_ptr<TRvfStilVorlage> RVStyleZahlungskondition;
    std::unique_ptr<TRvfStilVorlage> RVStyleLieferkondition;

    TProduktTyp priv_Produkttyp = ptWare;
    bool priv_Verkaufsprodukte = true;
    bool priv_Einkaufsprodukte = false;
    bool priv_AnsprechpartnerBriefanredeVerwenden = true;
    TQuellBenutzerPfade priv_AlleQuellBenutzerPfade;
    TQuellBenutzerPfade priv_ZuVerwendendeQuellBenutzerPfade;
    // Relative paths of the document store taken over in this window, lower case, with their source file.
    QHash<QString, QString> priv_UebernommeneDokumente;
    // The upgrade's log: what it left and why, one line each (written when the window ends).
    QStringList pub_Protokoll;
    TWeitereInstallierteFeroltVersion pub_AktuelleQuellinstallation;
    int pub_NummerDerAktivenDatenbank = 0;
    QString pub_AktuellerMandant;
    bool pub_UpgradeErfolgreichDurchgefuehrt = false;
    bool pub_GlobaleDatenUebernehmen = true;
    // The program's folders the copied settings and files go to; none: the running program's.
    const TPfadEinstellungen *pub_ZielPfade = nullptr;

    // Connects the source: the file or server alias, as the program's database user with the
    // installation's password; the engine hands its ISO8859_1 texts over as Unicode.
    void QuelleVerbinden(const QString &Datenbank, const QString &Server = QString());
    void QuelleTrennen();

    // The whole transfer of one company: 0, or the code of the failed step.
    std::uint8_t pub_DatenUebernahmeDurchfuehren();
    std::uint8_t pub_Einstellungen_Uebernehmen();
    void pub_QueriesSchliessen();

    void QueriesZuruecksetzen();
    void TriggerSchalten(bool Aktiv);
    std::uint8_t TabelleUebernehmen(const QString &Tabelle);
    // Texts of the source row the target changed on posting.
    void FeldinhalteVergleichen();
    // The source column's value into the target column; a text longer than the target column is
    // shortened to it, so that the row check reports it and the run goes on.
    static void WertUebernehmen(db::Field &Ziel, const db::Field &Quelle);

    // --- the skeleton the table routines share
    // Selects the source rows (and, with Loeschbedingung, deletes the target rows with it):
    // false when the source has none (progress 0 of 0 reported).
    bool QuelleUndZielOeffnen(const QString &Tabelle, const QString &Bedingung, const QString &Loeschbedingung);
    void ZielAusfuehren(const QString &sql);
    // The error message with the detail, 254.
    std::uint8_t FehlerMelden(const QString &Detail);
    // pub_Protokoll appended to "ErrorLog/DatenbankUpgrade<date>.LOG" of the user-data folder:
    // the file's path, empty when there was nothing to write or it could not be written.
    QString ProtokollSchreiben() const;
    std::int64_t QuellAnzahl() const { return m_quellAnzahl; }

    // Progress of the open upgrade window; without one nothing.
    std::function<void(const QString &, int, int)> FortschrittMelden;
    std::function<void()> GesamtFortschrittMelden;
    // The steps of the other parts of the upgrade (options dialog, folders, files, documents).
    std::function<void(TFO_DatenbankUpgradeDM &)> OptionenAbfragen;

    // The rule of a table with a routine of its own: 0, 253 or 254.
    using TTabellenRoutine = std::function<std::uint8_t(TFO_DatenbankUpgradeDM &)>;
    static std::map<QString, TTabellenRoutine> &TabellenRoutinen();
    using TDokumentenRegel = std::function<std::uint8_t(TFO_DatenbankUpgradeDM &, const QString &)>;
    static TDokumentenRegel &DokumentenRegel();
    using TSchritt = std::function<std::uint8_t(TFO_DatenbankUpgradeDM &)>;
    static TSchritt &DateienUebernehmenSchritt();
    static TSchritt &QuellBenutzerPfadeSchritt();
    static TSchritt &EinstellungenUebernehmenSchritt();

    db::FbConnection &Ziel() const { return *m_ziel; }

private:
    void Melden(const QString &Schluessel, int Schritt, int Gesamt);
    void GesamtMelden();
    void SchriftartenLesen();
    void ZielFormVersion2();
    void NeueDatensaetzeMerken();
    void NeueDatensaetzeHinzufuegen();
    std::uint8_t Durchfuehren();

    db::FbConnection *m_ziel;
    std::int64_t m_quellAnzahl = 0;
    struct Vorlagen;
    std::unique_ptr<Vorlagen> m_vorlagen;
};
