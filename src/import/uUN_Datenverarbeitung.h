#pragma once

// The processing object of one import: which processing steps apply to the staged rows of each
// data kind, the user's duplicate and number-range choices, the live queries the wizard shows,
// the number check of new records, the assignment of persons and addresses to their contacts
// and the helpers the transfer shares.

#include "ImportScript.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TDublettenbehandlung;
class TGeneratorVorrat;
class TImportLog;
struct TPreisSchluessel;
struct TSlotFelder;
struct TSlotUebertragung;
struct TSonderwert;
struct TZwischenstand;
namespace ferolt::products {
class TProduktKontaktZuordnungen;
class TVKPreisKalkulationen;
}

namespace db {
class DataSet;
class FbQuery;
class FbTransaction;
}
namespace grid {
class GridView;
}
namespace ferolt::lookups {
struct CheckPickList;
}
namespace memtable {
class MemDatabase;
class MemTable;
}

enum TDatenZuordnungsoption : quint8 { dzoKeineAngabe, dzoEingeleseneWerte, dzoAndereFelder, dzoDirekteZuordnung };

// The choice of a value-mapping page: the option, and for option 2 the tested column, the test,
// its text and the targets of the rows that pass and fail it; for option 3 the one target.
struct TDatenZuordnungsoptionen
{
    TDatenZuordnungsoption dzoZuordnungsoption = dzoKeineAngabe;
    QString dzoQuellfeld;
    TTextPruefArt dzoTextPruefArt = tpaKeineAngabe;
    QString dzoPruefText, dzoZielWert, dzoZielWertSonst;
};
void DatenZuordnungsoptionenInitialisieren(TDatenZuordnungsoptionen &Optionen);

struct TVerarbeitungsSchritt
{
    bool vsVerfuegbar = false;
    bool vsDurchfuehren = false;
};

constexpr int AnzahlVerarbeitungsSchritte = 20;
constexpr int AnzahlImportDatenArten = 11; // 0 .. 10

struct TVerarbeitungsOptionen
{
    bool voKundenImportieren = false, voLieferantenImportieren = false, voAnsprechpartnerImportieren = false,
         voAnschriftenImportieren = false, voProdukteImportieren = false, voEKPreiseImportieren = false,
         voVKPreiseImportieren = false, voWebBestellungenImportieren = false;
    std::array<std::array<TVerarbeitungsSchritt, AnzahlVerarbeitungsSchritte>, AnzahlImportDatenArten>
        voVerarbeitungsSchritte{};
};

struct TVerarbeitungsWerte
{
    std::array<QString, AnzahlImportDatenArten> vwAusgewaehlteDublettenFelder;
    std::array<bool, AnzahlImportDatenArten> vwDurchzufuehrendeDublettensuchen{};
    std::array<TImportModus, AnzahlImportDatenArten> vwImportmodusFuerGefundeneDuplikate{};
    std::array<qint32, AnzahlImportDatenArten> vwAusgewaehlteNummernkreise{};
};

// The columns of the rows of one walk, in their order, found once: a row holds only values.
struct TZeilenSpalten
{
    QStringList Namen;
    // The place of a column in the rows; -1 when they do not have it.
    qsizetype Stelle(const QString &Spalte) const { return Namen.indexOf(Spalte); }
};

// One staged row as the row steps see it: the columns read and the ones a step changed. Its
// values stand by place, the walk's columns first, then those a step added.
struct TImportZeile
{
    qint32 Position = 0; // 1-based, in ID order
    std::shared_ptr<const TZeilenSpalten> Spalten; // the walk's, none for a row made by hand
    QStringList Zusatz; // the row's own columns after those of the walk
    QList<QVariant> Werte;
    QStringList Geaendert;

    qsizetype Stelle(const QString &Spalte) const;
    const QVariant &Wert(qsizetype Stelle) const { return Stelle < 0 ? leer() : Werte.at(Stelle); }
    QString Text(qsizetype Stelle) const { return Wert(Stelle).toString(); }
    qint64 Zahl(qsizetype Stelle) const { return Wert(Stelle).toLongLong(); }
    const QVariant &Wert(const QString &Spalte) const { return Wert(Stelle(Spalte)); }
    QString Text(const QString &Spalte) const { return Text(Stelle(Spalte)); }
    qint64 Zahl(const QString &Spalte) const { return Zahl(Stelle(Spalte)); }
    // A changed value: noted in Geaendert (once), not when it stays as it was.
    void Setzen(const QString &Spalte, const QVariant &Wert);
    void Setzen(qsizetype Stelle, const QVariant &Wert);
    // A value as the table holds it: no change.
    void Einfuegen(const QString &Spalte, const QVariant &Wert);

private:
    static const QVariant &leer();
    QString name(qsizetype Stelle) const;
};

// The places of some columns in the rows of a walk: found at its first row, again only for a row
// laid out otherwise (one with columns of its own).
class TZeilenStellen
{
public:
    TZeilenStellen() = default;
    explicit TZeilenStellen(QStringList Spalten) : m_spalten(std::move(Spalten)) {}
    const QStringList &Spalten() const { return m_spalten; }
    // One place per column, in their order; -1 for a column the row does not have.
    const QList<qsizetype> &Fuer(const TImportZeile &Zeile);

private:
    QStringList m_spalten;
    std::shared_ptr<const TZeilenSpalten> m_aufbau;
    bool m_gefunden = false;
    QList<qsizetype> m_stellen;
};

// Rows by IMPORT_MODE, null first, then ascending.
using TModusAnzahl = std::map<std::optional<qint64>, qint64>;
// One row counted by its IMPORT_MODE.
void ModusZaehlen(TModusAnzahl &Anzahl, const QVariant &Modus);

// Some columns (ID among them) of the rows a walk saw, as it left them, in ID order: those with
// an ID above 0 that the condition takes.
struct TZeilenStand
{
    QString Tabelle, Bedingung;
    QStringList Spalten;
    QList<QVariant> Werte; // Spalten.size() per row
    // Every row of the table with an ID above 0 is held, and each meets the condition.
    bool Alle = false;
    qsizetype Anzahl() const { return Spalten.isEmpty() ? 0 : Werte.size() / Spalten.size(); }
    void Aufnehmen(const TImportZeile &Zeile);
    // Whether it holds the columns, as a walk over them would read them.
    bool Haelt(const QStringList &Spalten) const;
    // Every row with the columns, as a walk over them would read them: the values go to the
    // rows, the stand holds none after.
    QList<TImportZeile> ZeilenAbgeben(const std::shared_ptr<const TZeilenSpalten> &Spalten);
    TModusAnzahl Modi() const;
    // Ascending ID ranges that hold every row whose column has one of the values, and all IDs
    // below 1 (never walked); a range may take in a few other rows, so fewer statements run.
    QList<QPair<qint64, qint64>> Bereiche(const QString &Spalte, const QList<qint64> &Gesucht) const;

private:
    TZeilenStellen m_stellen; // of Spalten
};

// A number the check kept or gave; its numbers row is written after the record exists.
struct TVergebeneNummer
{
    qint32 NummernkreisID = 0;
    qint32 DatensatzID = 0;
    TNummernKreisArt Art = nkaKunden;
    TKontaktTyp KontaktTyp = ktKunden;
    qint64 LaufenderWert = 0;
};

class TVerarbeitungsVorgang
{
public:
    TVerarbeitungsVorgang(db::FbTransaction *ZuVerwendendeTransaktion, TImportLog *ImportLog);
    ~TVerarbeitungsVorgang();
    TVerarbeitungsVorgang(const TVerarbeitungsVorgang &) = delete;
    TVerarbeitungsVorgang &operator=(const TVerarbeitungsVorgang &) = delete;

    bool vervVisuelleVerarbeitung = true;
    // Per kind, what its last transfer made of the staged rows before it removed them: read,
    // new, changed, left out.
    QHash<int, std::array<qint64, 4>> vervAbschluss;
    // Per kind, the contacts of its last transfer whose bank data was too incomplete for an account.
    QHash<int, qint64> vervOhneBankverbindung;
    // Why the run left a staged row out, by staging table and row ID; the first reason stays.
    void ZeileAbgewiesen(TImportDatenArt Art, qint64 ID, const QString &Grund);
    QString Abweisungsgrund(TImportDatenArt Art, qint64 ID) const;
    bool vervDublettensucheFuerQuelldaten = true;
    TVerarbeitungsOptionen vervVerarbeitungsOptionen;
    TVerarbeitungsWerte vervVerarbeitungsWerte;
    std::array<TImportFelderGrid, 10> vervImportFelderGrid;
    std::array<TImportFelderIntern, 10> vervImportFelderIntern;
    TPflichtFelder vervPflichtFelder;
    TEingeleseneFelder vervEingeleseneFelder;
    // The staging's rows as it wrote them (TImportVorgang::Zwischenstand); the run takes them
    // only while they are still so.
    std::shared_ptr<const TZwischenstand> vervZwischenstand;
    TDublettenFelder vervDublettenFelder;
    QString vervFortschrittsanzeigeZusatz;
    int vervAktuelleScriptZeile = 0;
    ImportScript vervIB_Script;
    // The statement lists of the 18 value mappings (steps 2 to 19).
    std::array<QList<ImportScript::Anweisung>, 18> vervZuordnungsanweisungen;

    db::FbTransaction *Transaktion() const { return m_transaktion; }
    TImportLog *ImportLog() const { return m_log; }

    void Initialisieren();
    // 0, or -2 after the message when a count failed (the flags set before stay).
    qint8 VerfuegbarkeitDerVerarbeitungsoptionenPruefen();
    // The live query of the kind (created on first use) as the current data set; none for the
    // kinds without one.
    db::FbQuery *DatenmengeZuImportDatenArt(TImportDatenArt ImportDatenArt);
    db::FbQuery *AktuelleDatenmenge() const { return m_aktuelle; }
    TImportDatenArt HoleAktuelleImportDatenArt() const;
    void GridviewUndCheckListBoxSpaltenSetzen(grid::GridView *GridView, bool GridViewSpaltenSetzen,
                                              ferolt::lookups::CheckPickList *CheckListBox,
                                              TImportDatenArt ImportDatenArt);
    bool IstDasNummernfeldGefuellt(TImportDatenArt ImportDatenArt);

    void SetzeAusgewaehlteDublettenFelder(TImportDatenArt Art, const QString &Felder);
    QString HoleAusgewaehlteDublettenFelder(TImportDatenArt Art) const;
    void SetzeDurchzufuehrungskennzeichenDublettensuche(TImportDatenArt Art, bool Durchfuehren);
    bool HoleDurchzufuehrungskennzeichenDublettensuche(TImportDatenArt Art) const;
    void SetzeImportmodusFuerGefundeneDuplikate(TImportDatenArt Art, TImportModus Modus);
    TImportModus HoleImportmodusFuerGefundeneDuplikate(TImportDatenArt Art) const;
    void SetzeAusgewaehlteNummernkreisID(TImportDatenArt Art, qint32 NummernkreisID);
    qint32 HoleAusgewaehlteNummernkreisID(TImportDatenArt Art) const;

    // 0 when no search is chosen for the kind, else the search's status (-2 no criterion ticked,
    // -3 no current data set).
    qint8 DublettensucheDurchfuehren(TImportDatenArt ImportDatenArt);
    std::int64_t HoleAktuelleLaufendeNummer(qint32 FuerNummernKreisID, TNummernKreisArt NummernkreisArt);
    bool ProdukteMitBestandVorhanden();
    // Every line once, in the order of first occurrence; equal only with equal text (case
    // included) and equal values.
    static void ZuordnungsanweisungenBereinigen(QList<ImportScript::Anweisung> &Anweisungen);

    // 0 after processing; -1 when the kind has no number or ID column.
    qint8 NummernPruefenBzwNeuVergeben(TImportDatenArt ImportDatenArt, TNummernKreisArt NummernkreisArt);
    // The numbers the check kept or gave for the kind, in row order.
    const QList<TVergebeneNummer> &VergebeneNummern(TImportDatenArt Art) const;
    // Writes the numbers rows of the kind (its records must exist by now); the number written.
    int NummernEintragen(TImportDatenArt ImportDatenArt);

    qint8 PreisDatensaetzeVerarbeiten(TImportDatenArt ImportDatenArt);
    qint8 AnsprechpartnerDatensaetzeVerarbeiten(TImportDatenArt ImportDatenArt);
    qint8 AnschriftenDatensaetzeVerarbeiten(TImportDatenArt ImportDatenArt);
    // Mode false: a row of SYS_IMPORT_PERSONS (the reference must be open on BAS_CONTACTS);
    // true: a row of SYS_IMPORT_CONTACTS and the person type 1 to 3.
    void AnsprechpartnerZuordnen(bool Modus, TImportZeile &Zeile, TAnsprechPartner &Ansprechpartner, int PersonenTyp);
    void AnschriftZuordnen(bool Modus, TImportZeile &Zeile, int AnschriftTyp, qint32 PersonID);

    // ---- value mappings: the distinct read texts with a proposed target, the completeness of
    // a mapping and its statements (every value bound); steps 2, 5, 8 and 11.
    // The mapping table of that name ("ArtTypWertezuordnung", "HauptanschriftLandWertezuordnung", ...).
    memtable::MemTable *Zuordnungstabelle(const QString &Name) const;
    const QList<ImportScript::Anweisung> &Zuordnungsanweisungen(int Schritt) const
    {
        return vervZuordnungsanweisungen[size_t(Schritt - 2)];
    }
    void ArtTypWertelistenErstellen(TImportDatenArt ImportDatenArt);
    bool ArtTypWertezuordnungKomplett(TImportDatenArt ImportDatenArt);
    void ArtTypWertezuordnungsoptionenVerarbeiten(TImportDatenArt ImportDatenArt, TDatenZuordnungsoptionen ArtTypZuordnungsoptionen);
    void LaenderWertelistenErstellen(TImportDatenArt ImportDatenArt);
    bool LaenderWertezuordnungKomplett(TImportDatenArt ImportDatenArt, TAnschriftTyp AnschriftTyp);
    void LaenderWertezuordnungsoptionenVerarbeiten(TImportDatenArt ImportDatenArt);
    void LaenderzuordnungenAngleichen(TAnschriftTyp AusgangsAnschriftTyp, const QString &QuellWert, const QString &ZielWert);
    void KontaktBriefanredenWertelistenErstellen(TImportDatenArt ImportDatenArt);
    bool KontaktBriefanredenWertezuordnungKomplett(TImportDatenArt ImportDatenArt);
    void KontaktBriefanredenWertezuordnungsoptionenVerarbeiten(TImportDatenArt ImportDatenArt,
                                                              TDatenZuordnungsoptionen BriefanredenZuordnungsoptionen);
    void AnsprechpartnerAnredenWertelistenErstellen(TImportDatenArt ImportDatenArt);
    bool AnsprechpartnerAnredenWertezuordnungKomplett(TImportDatenArt ImportDatenArt, TAnsprechpartnerTyp AnsprechpartnerTyp);
    void AnsprechpartnerAnredenWertezuordnungsoptionenVerarbeiten(TImportDatenArt ImportDatenArt);
    void AnsprechpartnerAnredenzuordnungenAngleichen(TAnsprechpartnerTyp AusgangsAnsprechpartnerTyp, const QString &QuellWert,
                                                     const QString &ZielWert);

    // The mappings by step number (2 to 19), the named ones above included: the value lists,
    // the completeness (Argument: the slot 1 to 3 of the slot kinds, the option 1 or 2 of the
    // exemption), the statements (the slot kinds take no options) and the slot alignment.
    void WertelistenErstellen(int Schritt, TImportDatenArt ImportDatenArt);
    bool WertezuordnungKomplett(int Schritt, TImportDatenArt ImportDatenArt, int Argument = 0);
    void WertezuordnungsoptionenVerarbeiten(int Schritt, TImportDatenArt ImportDatenArt,
                                            const TDatenZuordnungsoptionen &Optionen = {});
    void ZuordnungenAngleichen(int Schritt, int AusgangsSlot, const QString &QuellWert, const QString &ZielWert);
    // The mapping tables of a step in slot order (price lists: sale, purchase; exemption: values,
    // countries).
    static QStringList Zuordnungstabellennamen(int Schritt);
    // The exemption's value table lists the names of contacts with a VAT number (no exemption
    // texts were read).
    bool UStBefreiungAlsNamensliste() const;

    // ---- the processing run of one kind: mappings 2 to 19, the duplicate search, the
    // mandatory-field check, numbering, assignments and closing statements. 0, or -2 when the
    // user stops at the mandatory-field check. A failing statement raises (the progress window
    // closed first).
    qint8 VerarbeitungDurchfuehren(TImportDatenArt ImportDatenArt);
    // Runs the statement list of a mapping step (2 to 19) once each; always -1.
    qint8 ZuordnungDurchfuehren(int Schritt);
    // 0; -2 when the user stops the import; -1 when the question was closed without an answer.
    qint8 PflichtfelderPruefen(TImportDatenArt ImportDatenArt);
    // 0 when statements ran, -1 when the kind has none.
    qint8 AbgleichaktionenDurchfuehren(TImportDatenArt ImportDatenArt);

    QString InsertAnfangBilden(TImportDatenArt ImportDatenArt) const;
    QString UpdateAnfangBilden(TImportDatenArt ImportDatenArt) const;
    // Reads the records of the table (ID > 0) once: their IDs, and for contacts the IDs by type and
    // trimmed case-folded number.
    void DatensatzreferenzOeffnen(const QString &Tabelle);
    const QSet<qint32> &ReferenzIDs() const { return m_referenzIDs; }
    bool IstFeldEingelesen(TImportDatenArt ImportDatenArt, const QString &FeldName) const;
    // 0 executed; -5 nothing to import; -4 a statement failed.
    qint8 ImportSkriptAusfuehren();
    // The transfer of the staged rows of one kind into the master data, after its processing
    // run: 0 success; -2 nothing to transfer; -3 a statement cannot be built; -4 the script
    // failed; -5 no statement was built; else the result of a price follow-up step.
    qint8 ImportDurchfuehren(TImportDatenArt ImportDatenArt);

    // ---- the transfers (uUN_Datenverarbeitung_Uebertragung.cpp); results as ImportDurchfuehren.
    qint8 KontakteUebertragen(TImportDatenArt ImportDatenArt);
    // A visual transfer names the stage it is in: "Anzulegende Preise ermitteln..." with its
    // steps; nothing without a window.
    void UebertragungsStufeZeigen(const QString &Schritt, int Schritte) const;
    void UebertragungsStufeWeiter(int Schritt) const;
    // From contact rows: person kind 1 to 3, statements added to the contacts' script; from
    // staged persons (kind 5, person kind 0): own script, executed.
    qint8 AnsprechpartnerUebertragen(TImportDatenArt ImportDatenArt, bool AusKontaktdaten, int AnsprechpartnerArt);
    qint8 AnschriftenUebertragen(TImportDatenArt ImportDatenArt, bool AusKontaktdaten, int AnschriftArt);
    qint8 BankverbindungenUebertragen(TImportDatenArt ImportDatenArt, bool AusKontaktdaten);
    // A bank-account ID for a staged contact row whose bank data is complete.
    void BankverbindungsIDVergeben(TImportZeile &Zeile);
    qint8 AufraeumaktionenDurchfuehren(TImportDatenArt ImportDatenArt);
    qint8 IndividuelleFelderAktivieren(TImportDatenArt ImportDatenArt);

    // ---- products (uUN_Datenverarbeitung_Produkte.cpp)
    qint8 ProdukteUebertragen();
    // A storage-condition ID for a stock-kept staged product.
    void LagerbedingungsIDVergeben(TImportZeile &Zeile);
    qint8 LagerbedingungenUebertragen(bool AusProduktdaten);
    qint8 WarenbestaendeUebertragen(bool AusProduktdaten);

    // ---- prices (uUN_Datenverarbeitung_Preise.cpp)
    // The staged prices of kind 8 or 9 into BAS_PRODUCTS_PRICES; -3 also when the user cancels
    // at the decimals question.
    qint8 PreiseUebertragen(TImportDatenArt ImportDatenArt);
    // The VAT rate in percent for deriving a net or gross price (price type 1 purchase, 2 sale).
    double MwStSatzZumPreisErmitteln(qint32 ProduktID, qint32 KontaktID, int PreisTyp, int MwStCode);
    // Creates the assignment when it is missing; Waehrung becomes the assignment's. False
    // without product, contact or assignment.
    bool ProduktKontaktZuordnungSicherstellen(qint32 ProduktID, qint32 KontaktID, TKontaktTyp KontaktTyp, qint32 &Waehrung,
                                              const QString &KontaktProduktNr);
    // Taken by an existing row or a row of this transfer; a free key is recorded.
    bool PreisSchluesselVorhanden(const TPreisSchluessel &Schluessel);
    // 0 continue, -1 the user cancels; asks once how to treat prices with more decimals.
    qint8 PreisNachkommastellenPruefen(double Wert, qint64 ZeilenID, const QString &Spalte, TImportDatenArt ImportDatenArt);

    // Filled by the contact transfer; writes nothing until then.
    std::function<void(TImportDatenArt)> ImportModusZusammenfassungProtokollieren;
    // Filled by the price transfer; leaves the row as staged until then.
    std::function<void(TImportZeile &)> PreisDatensatzVorbereiten;

private:
    void scriptHandlerSetzen();
    // The transfer's state (column list of the current target, rights, caches).
    struct TUebertragung;
    std::shared_ptr<TUebertragung> m_uebertragung;
    TUebertragung &uebertragung();
    void uebertragungsHooksSetzen();
    void importModusZusammenfassung(TImportDatenArt Art);
    // Rows of a kind by IMPORT_MODE (null first, then ascending) as the summary counts them: the
    // last summary's, and ones the next summary takes in place of reading every wide row, where
    // the run knows them (nothing changed since, or its own walk saw the rows with the condition
    // and an ID above 0).
    struct TModusZahlen
    {
        TImportDatenArt Art = idaKeineAngabe;
        QString Bedingung;
        bool NurPositiveIDs = false;
        TModusAnzahl Anzahl;
    };
    TModusZahlen m_letzteModusZahlen;
    std::optional<TModusZahlen> m_bekannteModusZahlen;
    // The rows the last duplicate search left, where its walk saw every row of the kind; the
    // numbering of the run takes them while nothing changed since.
    std::optional<TZeilenStand> m_suchStand;
    TZeilenStand *m_nummernStand = nullptr;
    // The kinds of every row as the last search left them, where its walk took in every row; the
    // closing statements of the run look only at the rows of the kinds they change. Only the
    // mappings change the kind after the search: they drop it.
    std::optional<TZeilenStand> m_artenStand;
    const TZeilenStand *m_artenImLauf = nullptr;
    // The ID ranges that hold every row of the kind whose kind column has one of the values,
    // where the run knows them; none else.
    std::optional<QList<QPair<qint64, qint64>>> artBereiche(TImportDatenArt Art, const QList<qint64> &Werte) const;
    // The staged rows a condition ("where ...") meets: each named by its number and key value, and
    // the first of them for a message.
    struct BenannteZeilen
    {
        QStringList Alle;
        QList<qint64> IDs; // the rows' IDs, in the order of Alle
        QString Frage;
    };
    // MitBezeichnung: a row without its number is named by its name or description.
    BenannteZeilen zeilenBenennen(TImportDatenArt Art, const QString &Bedingung, bool MitBezeichnung = false) const;
    // The search's entries of rows whose criteria were all empty, among Zeilen: each row named as
    // the check names rows; the entry of a row the check then left out goes.
    void leereSuchkriterienBenennen(TImportDatenArt Art, QStringList &Zeilen) const;
    // Rows that needed a new number where no range was chosen: left out, each named in the log.
    void ohneNummernkreisAbweisen(TImportDatenArt Art, const QList<qint64> &IDs, const QString &grund);
    bool uebertragungsRechtePruefen(TImportDatenArt Art);
    qint8 uebertragungDurchfuehren(TImportDatenArt Art);
    void preisDatensatzVorbereiten(TImportZeile &Zeile);
    void preisVorbereiten(TImportZeile &Zeile, bool AusProdukt);
    // A slot of the staged product row the fields stand on, prepared as a price row when it has
    // no price ID yet; the row, with what its preparation decided, is kept for the slot's pass.
    void preisSlotVorbereiten(const TSlotFelder &Felder);
    // The staging columns of slot nn: ID, list, contact, number, currency, its text, quantity,
    // net, gross and the contact's product number.
    static QStringList preisSlotSpalten(bool Einkauf, int nn);
    // The statements of the staged prices (nn 0) or of slot nn of the staged products.
    qint8 preiseSchreiben(TImportDatenArt Art, int nn);
    void preiseLesen();
    void produkteLesen();
    ferolt::products::TProduktKontaktZuordnungen &produktKontaktZuordnungen();
    ferolt::products::TVKPreisKalkulationen &vkPreisKalkulationen();
    qint32 kontaktAufloesen(qint32 KontaktID, const QString &Nummer, int KontaktTyp);
    qint32 waehrungAufloesen(qint32 Waehrung, const QString &Text);
    bool nachkommastellenSpeichern(int Stellen);
    double freieMenge(qint32 Produkt, qint32 Kontakt, qint32 Preisliste, int Typ, double Gestagt, int Staffelung);
    qint8 preisFolgeschritte(TImportDatenArt Art);
    qint8 slotsUebertragen(TImportDatenArt Art, bool AusKontaktdaten, int Slot, const TSlotUebertragung &s,
                           const std::function<TSonderwert(const QString &, db::DataSet &)> &Sonder);
    void zuordnungstabellenAnlegen();
    void scriptAusfuehrenOderWerfen();
    // The current data set of the kind, not opened.
    db::FbQuery *datenmengeWaehlen(TImportDatenArt Art);
    // Reloads the current data set when it is open; within a processing run only at its end.
    void aktuelleDatenmengeAktualisieren();
    bool m_aktualisierungAufgeschoben = false;
    // The non-blank lines of a mapping step, each once.
    QList<ImportScript::Anweisung> zuordnungsZeilen(int Schritt);
    void zuordnungProtokollieren(const QList<ImportScript::Anweisung> &Zeilen);
    // Runs the statements as AnweisungenZusammenfassen combines them, range by range of rows;
    // false, with nothing changed, when they cannot be combined or the combination fails in the
    // first range; raises when it fails in a later one. The script holds the given statements
    // afterwards.
    // With Nur, only the rows of those ID ranges (see ImportScript::BereichsweiseAusfuehren).
    bool zusammengefasstAusfuehren(const QList<ImportScript::Anweisung> &Anweisungen,
                                   const QList<QPair<qint64, qint64>> *Nur = nullptr);
    // The script's statements combined, else one by one (raising on the first failing one).
    void scriptZusammengefasstAusfuehrenOderWerfen(const QList<QPair<qint64, qint64>> *Nur = nullptr);
    // The mapping steps of a run in one pass over the rows where their statements allow it.
    void zuordnungenDurchfuehren(const QList<int> &Schritte);
    // The mapping steps, then the duplicate search, with one write of each row where the search
    // can take the mappings into its own.
    // Where in the log the search's entries start (after the mappings'); 0 without a log.
    qsizetype zuordnungenUndDublettensuche(TImportDatenArt Art, const QList<int> &Schritte);
    // The mappings' change the next search writes with its own; cleared when it did.
    const TZeilenAenderung *m_vorab = nullptr;
    // "(IMPORT_MODE <> 3)" where found duplicates update only the read columns and the column was
    // not read; else "(IMPORT_MODE <> 4)".
    QString modusBedingung(TImportDatenArt Art, const QString &TestSpalte) const;
    // The distinct non-blank texts of the column (with the condition) not yet in the table, each
    // with the proposal of Vorschlag (an invalid value: none).
    void werteListen(const QString &Tabelle, const QString &Spalte, const QString &Bedingung, const QString &Zuordnung,
                     const std::function<QVariant(const QString &)> &Vorschlag);
    struct TWerteListe
    {
        QString Spalte, Bedingung, Zuordnung;
        std::function<QVariant(const QString &)> Vorschlag;
    };
    // Several lists of one staging table, as many calls of the above in their order would make
    // them, from one reading of the rows.
    // Mitgelesen: lists of a later call read in the same pass; that call takes their texts from
    // it while the connection has written nothing since.
    void werteListen(const QString &Tabelle, const QList<TWerteListe> &Listen, const QList<TWerteListe> &Mitgelesen = {});
    // The texts of the last reading, by table, column and condition, and the write count then.
    struct TWerteVorrat
    {
        std::optional<qint64> stand;
        std::map<QString, QStringList> texte;
    } m_werteVorrat;
    static QString werteSchluessel(const QString &Tabelle, const TWerteListe &Liste);
    // The lists' texts by werteSchluessel from one reading; Summen: per condition of Zaehler
    // the rows meeting it.
    // As werteLesen, from the rows the staging handed over while they are still as staged;
    // Arten: the contact kind of each counted condition. False where it cannot tell.
    bool werteAusZwischenstand(const QString &Tabelle, const QList<TWerteListe> &Listen, const QList<TImportDatenArt> &Arten,
                               std::map<QString, QStringList> &Texte, std::vector<qint64> &Summen) const;
    std::map<QString, QStringList> werteLesen(const QString &Tabelle, const QList<TWerteListe> &Listen,
                                              const QStringList &Zaehler = {}, std::vector<qint64> *Summen = nullptr);
    // Rows inserted, updated and deleted through this connection so far (none: unknown).
    std::optional<qint64> schreibStand() const;
    // The country and contact-person salutation lists of a contact kind, read together.
    QList<TWerteListe> laenderListen(TImportDatenArt Art) const;
    QList<TWerteListe> anredenListen(TImportDatenArt Art) const;
    bool ohneZeile(const QString &Zuordnung, const QString &Bedingung) const;
    void einfacheWertelisten(int Schritt, TImportDatenArt Art);
    void einfacheAnweisungen(int Schritt, TImportDatenArt Art, const TDatenZuordnungsoptionen &o);
    void ustBefreiungWertelisten(TImportDatenArt Art);
    void ustBefreiungAnweisungen(TImportDatenArt Art, const TDatenZuordnungsoptionen &o);
    void preislistenWertelisten(TImportDatenArt Art);
    void preislistenAnweisungen(TImportDatenArt Art, const TDatenZuordnungsoptionen &o);
    void personenTextWertelisten(int Schritt, TImportDatenArt Art);
    void personenTextAnweisungen(int Schritt, TImportDatenArt Art);
    void angleichen(const QStringList &Tabellen, int Ausgang, const QString &QuellWert, const QString &ZielWert);
    std::unique_ptr<TDublettenbehandlung> m_dubletten;
    std::unique_ptr<memtable::MemDatabase> m_memDb;
    std::map<QString, std::unique_ptr<memtable::MemTable>> m_zuordnungstabellen;
    // The loops over persons, addresses and prices: section, reference, the step on every row
    // not discarded, timing and summary.
    qint8 zeilenschleife(TImportDatenArt Art, const QString &Abschnitt, const QString &Referenz, const QStringList &Spalten,
                         const std::function<void(TImportZeile &)> &Schritt);
    db::FbTransaction *m_transaktion = nullptr;
    std::unique_ptr<db::FbTransaction> m_eigeneTransaktion;
    // The new IDs of a run, drawn in blocks rather than one round trip each.
    qint64 naechsteID(const QString &Generator);
    std::unique_ptr<TGeneratorVorrat> m_idVorrat;
    TImportLog *m_log = nullptr;
    std::array<std::unique_ptr<db::FbQuery>, AnzahlImportDatenArten> m_datenmengen;
    db::FbQuery *m_aktuelle = nullptr;
    grid::GridView *m_duplikatAnzeige = nullptr;
    TImportDatenArt m_aktuelleArt = idaKeineAngabe;
    std::array<QList<TVergebeneNummer>, AnzahlImportDatenArten> m_vergebeneNummern;
    QSet<qint32> m_referenzIDs;
    QHash<QPair<int, QString>, qint32> m_referenzNummern;
    QSet<qint32> m_aktualisiertePreisIDs;
    QHash<QString, QHash<qint64, QString>> m_abweisungsgruende;
};

// The mapped column a raw column stands for: COUNTRY_STR is COUNTRY, SALEPRICE_PRICELISTID_STR_02
// is SALEPRICE_PRICELISTID_02.
QString OhneStrZusatz(const QString &FeldName);

// The two-letter code of the country a text names: as alpha-2 code, alpha-3 code or German
// label, in that order; invalid when it names none.
QVariant landVorschlag(const QString &text);

// The standard VAT code of this year for the firm's country; 0 when there is none.
int StandardMehrwertSteuerCode(db::FbTransaction *Transaktion);
// The standard price list of the type, else the type's system list; 0 for no type.
int StandardPreislisteZuPreistyp(TProduktPreistyp Preistyp);

// Walks the staged rows of a table in ID order ("ID > 0" and the condition) with the columns
// given, and writes the rows a step changed: neighbours changed alike in one update over their
// ID range, any other row by its ID. A step sees the table without the writes of the rows before
// it, which may still be pending.
// With a Vorlauf, every row of the condition is read first and handed to it before the first
// step; it may set a row's values to what the table holds by then, or say false to stop with
// nothing written.
// With Vorab, a change of the table not yet written: the step sees the rows as it leaves them,
// and each row gets both in one write (the condition must not name a column of Vorab); a Stand
// serves it only when it holds every row and Vorab changes none of the columns. A Stand that
// serves hands its rows to the steps and holds none after. False
// when a statement failed before any row changed, or the Vorlauf stopped; a later failure raises.
// Uebrige sees, with Vorab, each row outside the condition as that change leaves it.
// The columns of the rows a walk over the columns given hands to its steps, in their places.
TZeilenSpalten ImportZeilenSpalten(const QStringList &Spalten);
bool ImportZeilenBearbeiten(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Bedingung,
                            const QStringList &Spalten, const std::function<void(TImportZeile &)> &Schritt,
                            const std::function<bool(QList<TImportZeile> &)> &Vorlauf = {},
                            const TZeilenAenderung *Vorab = nullptr, TZeilenStand *Stand = nullptr,
                            const std::function<void(const TImportZeile &)> &Uebrige = {});
