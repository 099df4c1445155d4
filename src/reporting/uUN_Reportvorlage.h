#pragma once

// A report template file: the 2408-byte header TVorlagenInfo in front of the engine's own
// definition body, where the files of a kind lie and how they are named, and TReportvorlage,
// which binds a report to a template file through the report's five template events.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/report/Band.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
namespace db {
class FbTransaction;
}
namespace memtable {
class MemTable;
}
namespace report {
class Band;
class Report;
class TextDrawing;
}

// The header of a template file, written and read field by field at fixed offsets
// (little-endian integers, short strings of a length byte and 255 bytes in Windows-1252,
// date-times as days since 30 December 1899, zero padding).
struct TVorlagenInfo
{
    static constexpr int Groesse = 2408;
    static constexpr std::int32_t Kennung = 59274; // E78A

    std::int32_t HeaderID = 0;
    QString VorlagenName;
    std::int32_t VorlagenVersion = 0;
    std::int32_t VorlagenGruppenID = 0;
    QString ProgrammVersion;
    std::int16_t ReportArt = 0;
    std::int16_t AuswertungsDatenArt = 0;
    std::int16_t AuswertungsArt = 0;
    std::int16_t Sprache = 0;
    std::int16_t SeitenNr = 0;
    bool MehrPlatzFaehig = false;
    QString Bereichsdaten;
    double Erstellungsdatum = 0; // days since 30 December 1899
    bool Abgeschlossen = false;
    bool Systemvorlage = false;
    QString Kommentare;
    std::array<std::int32_t, 5> ZusatzinfoInteger{};
    std::array<QString, 5> ZusatzinfoString;
    std::array<bool, 5> ZusatzinfoBoolean{};
    std::array<double, 5> ZusatzinfoDateTime{};

    QByteArray alsBytes() const;
    // Reads the fields from the first 2408 bytes; false (and nothing changed) for fewer.
    bool ausBytesLesen(const QByteArray &bytes);

    static double zuTageszahl(const QDateTime &zeitpunkt);
    static QDateTime ausTageszahl(double tage);
};

// One cell of the replaceable-field table: the column that holds a piece of information for one
// template kind (only FeldName is used).
struct TDataSetFeld
{
    QString FeldName;
    QVariant Value;
    QString Origin;
};
// One row of the table: a cell per template kind (TReportArt 0 to 18).
using TDataSetFeldListeNachReportArt = std::array<::TDataSetFeld, 19>;

// The message of a file that is no template of this program.
QString VorlageUngueltigMeldung();

// The sub-folder of a kind below the templates folder ("00/" ...); empty for a kind without one.
QString ReportArtUnterordner(TReportArt art);
// The company's templates folder (with "/"), empty before the configuration is loaded.
QString DruckvorlagenOrdner();
// The folder of a kind's files: the templates folder plus the kind's sub-folder; the bare
// templates folder for a kind without sub-folder; empty for repaKeineAngabe.
QString ReportArtOrdner(TReportArt art);

// The path of a file of a template given by the file name of its index row, with the extension
// ".fkrf". Empty for an empty name and for a name that, made canonical, would not lie directly
// in the kind's folder ("../x.fkrf", "a/b.fkrf", a link leading out): such a row has no file.
QString DruckvorlagenDateinameMitPfadBilden(const QString &Dateiname, TReportArt Art);
// The same for a folder given as such.
QString VorlagenDateiImOrdner(const QString &Ordner, const QString &Dateiname);

// Whether a letterhead's first page shows on a page, for documents and lists alike, by the usage
// variant of its page 1: 2 page 1 only; 3 from page X on, but not on the last Y pages; any other
// every page.
bool BriefpapierAufSeiteSichtbar(int Variante, int AbSeiteX, int BisAufDieLetztenYSeiten, int Seite, int Seitenzahl);
// The room a letterhead's row asks of a band (TEMPLATE_HEADER_HEIGHT, TEMPLATE_FOOTER_HEIGHT, in
// millimetres) in the bands' micrometres; -1 for none (empty or below 0).
double BriefpapierReservierteHoehe(const QVariant &Millimeter);
// A band's height after the letterhead's room on a page; -1 leaves it as it is.
void BandHoeheSetzen(report::Report &Report, report::Band::Type BandTyp, double Hoehe);

// Units millimetres, two passes, one column, the engine's default language, the stream
// offset 2408. Nothing for none.
void ReportVorlagenGrundeinstellungenSetzen(report::Report *Report);

class TReportvorlage
{
public:
    explicit TReportvorlage(TReportArt ReportArt = repaKeineAngabe,
                            TAuswertungsDatenArt AuswertungsDatenArt = adaKeineAngabe,
                            TAuswertungsArt AuswertungsArt = aaKeineAngabe);
    ~TReportvorlage();
    TReportvorlage(const TReportvorlage &) = delete;
    TReportvorlage &operator=(const TReportvorlage &) = delete;

    std::uint8_t rpvBriefpapierAnwendungsVarianteSeite1 = 1;
    QString rpvDateiNameSeite1;
    QString rpvDateiNameSeite2;
    std::int32_t rpvErsteBriefpapierSeiteAnwendenAbSeiteX = 0;
    std::int32_t rpvErsteBriefpapierSeiteAnwendenBisAufDieLetztenYSeiten = 0;
    std::int32_t rpvID = 0;
    std::int32_t rpvParameterAnzahl = 0;
    QStringList rpvParameterListe;
    QString rpvPfad;
    QString rpvProgrammVersion;
    TReportArt rpvReportArt = repaKeineAngabe;
    TAuswertungsDatenArt rpvAuswertungsDatenArt = adaKeineAngabe;
    TAuswertungsArt rpvAuswertungsArt = aaKeineAngabe;
    TSprache rpvSprache = spDeutsch;
    bool rpvVorlageArchiviert = false; // ARCHIV = -1
    bool rpvVorlageGeloescht = false;  // DELETED = -1
    TVorlagenInfo rpvVorlagenInfo;
    QString rpvVorlagenName;
    std::int32_t rpvVorlagenVersion = 0;
    bool rpvSystemVorlage = false;
    TWaehrungsart rpvWaehrungsart = waBasiswaehrung;
    bool rpvDesignModus = false;

    // The replaceable-field table (ErsetzbareFelderAufbauen fills it).
    std::vector<TDataSetFeldListeNachReportArt> rpvErsetzbareFelder;

    std::int32_t ID() const { return rpvID; }
    const QString &DateiNameSeite1() const { return rpvDateiNameSeite1; }
    const QString &DateiNameSeite2() const { return rpvDateiNameSeite2; }
    const QString &Pfad() const { return rpvPfad; }
    TReportArt ReportArt() const { return rpvReportArt; }
    TSprache Sprache() const { return rpvSprache; }
    const QString &VorlagenName() const { return rpvVorlagenName; }
    const TVorlagenInfo &VorlagenInfo() const { return rpvVorlagenInfo; }
    // An archived or deleted template is inactive; the two flags are only read together.
    bool Inaktiv() const { return rpvVorlageArchiviert || rpvVorlageGeloescht; }

    report::Report *Report() const;
    // Binds the report (none is ignored), applies the basic settings and hooks its five
    // template events to this object; a report bound to another object before is taken over.
    void ReportZuweisen(report::Report *Report);

    void VorlagendatenZuruecksetzen();
    void VorlagenInfoInitialisieren(TVorlagenInfo &Info) const;
    void VorlagenInfoSetzen(const TVorlagenInfo &Info) { rpvVorlagenInfo = Info; }
    // Copies the metadata a collection entry carries (not the report, the header or the path's
    // owner) into this object.
    void MetadatenUebernehmen(const TReportvorlage &Quelle);

    // Name made valid, cut to 80 characters, dots removed, then "_" group "_" id "_" page "_"
    // version and ".fkrf"; empty when the name is or becomes empty.
    static QString NeuenDateinamenDesReportsBilden(const QString &VorlagenName, std::int32_t GruppenID,
                                                   std::int32_t VorlagenID, std::int32_t Version,
                                                   std::uint8_t SeitenNr);

    // Loads a template file into the bound report; a file that is no template of this program
    // (another magic or a foreign body) raises report::ReportError with VorlageUngueltigMeldung().
    void VorlageLaden(const QString &Datei);

    // Copies: a new row and file of the source template, as the next version of its group or
    // as a new template (new group, version 1, empty name). The object is made for the kind of
    // the copy; its Pfad is the target folder and DateiNameSeite1 the new file afterwards.
    // The id of the new row; -2 a letterhead row to copy is missing; -3 the file was not copied
    // (also a document or list row that is missing). No row and no file stay behind on failure;
    // database errors pass on.
    std::int32_t BriefpapierDruckVorlageDuplizieren(db::FbTransaction *Transaktion, std::int32_t ZuDuplizierendeVorlagenID,
                                                    bool NaechsteVersionInnerhalbDerSelbenVorlagengruppe);
    std::int32_t VorgangsDruckvorlageDuplizieren(db::FbTransaction *Transaktion, std::int32_t ZuDuplizierendeVorlagenID,
                                                 bool NaechsteVersionInnerhalbDerSelbenVorlagengruppe);
    std::int32_t ListenDruckvorlageDuplizieren(db::FbTransaction *Transaktion, std::int32_t ZuDuplizierendeVorlagenID,
                                               bool NaechsteVersionInnerhalbDerSelbenVorlagengruppe);

    // The 27 rows of columns that differ between the document kinds.
    void ErsetzbareFelderAufbauen();
    // Rewrites groups and data fields (sub-reports at any depth) from the source kind's columns
    // to the target kind's; 0.
    std::uint8_t ImportierteVorlageAnDieZielReportArtAnpassen(report::Report *ZuVerwendenderReport, TReportArt QuellReportArt,
                                                              TReportArt ZielReportArt, bool FesteTexteAnpassen);
    // Clears the template file names of the sub-reports (two levels), so their layout is saved
    // in the main template; 0.
    std::uint8_t TemplateNameAllerSubreportsZuruecksetzen(report::Report *ZuVerwendenderReport);

    // Language slot "_Lnn" and "in Sprache n"; 0.
    std::uint8_t AenderungenNachSprachenwechselDurchfuehren(report::Report *ZuVerwendenderReport, TSprache VorherigeSprache,
                                                            TSprache NeueSprache);
    // "_FC"/"_LC", FOREIGN_CURRENCY/LOCAL_CURRENCY and the calculations' currency words; 0.
    std::uint8_t AenderungenNachWaehrungsartwechselDurchfuehren(report::Report *ZuVerwendenderReport,
                                                                TWaehrungsart NeueWaehrungsart);
    // 0; 254 after an error (shown).
    std::uint8_t SchrifteinstellungenAendern(report::Report *ZuVerwendenderReport, const QString &Schriftart,
                                             int SchriftgroesseVon, int SchriftgroesseAuf);
    // Lists labels and memos into the caller's table (REPORT_NAME, REPORT_CAPTION, BAND_NAME,
    // BAND_CAPTION, OBJECT_NAME, OBJECT_USERNAME, OBJECT_VALUE); 0, 254 the table could not be
    // emptied.
    std::uint8_t ZuUebersetzendeElementeEinlesen(report::Report *ZuVerwendenderReport, memtable::MemTable *ZuFuellendeSQLMemTable,
                                                 bool ErsterAufruf);
    // Writes the table's texts back by report, band and object name; 0, 254 after an error
    // (shown), 255 without a table.
    std::uint8_t NeueInhalteInFesteTextelementeEintragen(report::Report *ZuVerwendenderReport,
                                                         memtable::MemTable *ZuVerwendendeSQLMemTable, bool ErsterAufruf);
    // Repairs old field aliases in the calculations of the bound report: 1 a line was written,
    // 0 none, 254 calculations with syntax errors (warned), 253 any other error.
    std::uint8_t RAPCodePruefenAnpassen(bool MitSyntaxPruefung);
    // The title of a pro-forma print (empty text for kinds other than invoices and credit
    // notes), owned by the caller.
    static std::unique_ptr<report::TextDrawing> ProformaHinweisErzeugen(const report::Report &Report, TSprache Sprache,
                                                                        bool GutschriftAlsKorrekturrechnung,
                                                                        int VorgangsArt);
    static void VorgangsnummerFeldFuerProformadruckAnpassen(int) {}

private:
    struct Kopierart;
    std::int32_t duplizieren(const Kopierart &art, db::FbTransaction *Transaktion, std::int32_t QuellID,
                             bool NaechsteVersion);
    void anpassen(report::Report &Report, TReportArt Q, TReportArt Z, bool FesteTexteAnpassen);
    void sprachenwechsel(report::Report &Report, const QString &AlterSuffix, const QString &NeuerSuffix,
                         const QString &AlterText, const QString &NeuerText);
    void waehrungswechsel(report::Report &Report, bool ZuBasiswaehrung);
    void schriftAendern(report::Report &Report, const QString &Schriftart, int Von, int Auf);
    void elementeEinlesen(report::Report &Report, memtable::MemTable &Tabelle);
    void inhalteEintragen(report::Report &Report, memtable::MemTable &Tabelle);

    void VorlagenHeaderPruefenUndLesen(QIODevice &Stream);
    void VorlageGeladen();
    void SpeichernVorbereiten();
    void VorlagenHeaderSchreiben(QIODevice &Stream);
    void NeueVorlageVorbelegen();

    QPointer<report::Report> rpvReport;
    // The hooks of a report outlive nothing: they hold this weakly.
    std::shared_ptr<TReportvorlage *> m_lebt;
};

// Fits a letterhead's summary band into the printable height: one too high but empty, or whose
// objects all fit, is shrunk silently; objects reaching below the height are moved up by the
// overflow after one question (BereichZusatz follows "Zusammenfassung" in it). 0 fitted (the
// moved objects' user names appended to Verschoben), 1 refused with nothing changed. Throws on error.
std::uint8_t ZusammenfassungsbereichEinpassen(report::Band *Zusammenfassung, int VerfuegbareHoehe, const QString &BereichZusatz,
                                              QStringList &Verschoben);
