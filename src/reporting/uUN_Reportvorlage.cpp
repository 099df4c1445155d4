/*
 * Turns template headers into bytes and back, finds template files in the folder of their kind and
 * ties a report's template events to a TReportvorlage. On loading, the start event checks the
 * header and sets the offset at which the engine finds the body; on saving, the end event puts the
 * header in front of the body. Both work on rpvVorlagenInfo, which is written as it stands and so
 * must be filled before a save. File names out of index rows go through VorlagenDateiImOrdner,
 * where an empty result means no usable file. The hooks hold their object weakly, so a report may
 * outlive it.
 */
#include "uUN_Reportvorlage.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AnsiCodePage.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"

#include "platform/report/Band.h"
#include "platform/report/Component.h"
#include "platform/report/DataComponents.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/TextComponents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace {

// One length byte plus up to 255 characters of one byte each.
constexpr int KurzTextGroesse = 256;
// Letterhead margins of a new template, in the model's micrometres.
constexpr int BriefpapierRand = 15000;

// Day 0 of the stored date-times. It is kept in UTC so that no daylight-saving change shifts the
// differences taken from it.
const QDateTime &tagNull()
{
    static const QDateTime t(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return t;
}

// Fills a buffer that has its full size and is all zero from the start, so gaps between fields and
// the unused rest of short strings stay zero. Positions are not checked: a new field must end
// within TVorlagenInfo::Groesse.
class HeaderWriter
{
public:
    HeaderWriter() : m_bytes(TVorlagenInfo::Groesse, '\0') {}
    void int32(int at, std::int32_t v) { qToLittleEndian<std::int32_t>(v, data(at)); }
    void int16(int at, std::int16_t v) { qToLittleEndian<std::int16_t>(v, data(at)); }
    void boolean(int at, bool v) { m_bytes[at] = v ? '\1' : '\0'; }
    void real(int at, double v)
    {
        // The bits are copied into an integer because the byte order is fixed for integers; the
        // reader does the same backwards.
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        qToLittleEndian<quint64>(bits, data(at));
    }
    void kurzText(int at, const QString &text)
    {
        // Longer texts are cut to 255 characters without notice, the most a length byte can
        // express.
        const int n = int(qMin<qsizetype>(text.size(), KurzTextGroesse - 1));
        m_bytes[at] = char(n);
        for (int i = 0; i < n; ++i)
            m_bytes[at + 1 + i] = UnicodeZuAnsiZeichen(text.at(i));
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    uchar *data(int at) { return reinterpret_cast<uchar *>(m_bytes.data()) + at; }
    QByteArray m_bytes;
};

// Keeps only a reference to the bytes, so they must outlive the reader. Their size is not checked
// here; ausBytesLesen does that before it makes one.
class HeaderReader
{
public:
    explicit HeaderReader(const QByteArray &b) : m_bytes(b) {}
    std::int32_t int32(int at) const { return qFromLittleEndian<std::int32_t>(data(at)); }
    std::int16_t int16(int at) const { return qFromLittleEndian<std::int16_t>(data(at)); }
    bool boolean(int at) const { return m_bytes.at(at) != '\0'; }
    double real(int at) const
    {
        const quint64 bits = qFromLittleEndian<quint64>(data(at));
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    QString kurzText(int at) const
    {
        // Read as unsigned, since lengths above 127 would otherwise turn negative. Even 255 stays
        // inside the field: the name at 4 ends at 4 + 1 + 255 = 260, where the version begins.
        const int n = quint8(m_bytes.at(at));
        return AnsiZuText(m_bytes.mid(at + 1, n));
    }

private:
    const uchar *data(int at) const { return reinterpret_cast<const uchar *>(m_bytes.constData()) + at; }
    const QByteArray &m_bytes;
};

// Field offsets of the header.
enum : int {
    // These positions are the file format, so moving one makes existing templates unreadable. Some
    // gaps are padding: Bereichsdaten ends at 535 + 256 = 791 and the date follows at 792; the
    // five flags end at 2365 and the five dates start at 2368. These take 40 bytes, which gives
    // the total of 2408.
    ofHeaderID = 0, ofVorlagenName = 4, ofVorlagenVersion = 260, ofVorlagenGruppenID = 264, ofProgrammVersion = 268,
    ofReportArt = 524, ofAuswertungsDatenArt = 526, ofAuswertungsArt = 528, ofSprache = 530, ofSeitenNr = 532,
    ofMehrPlatzFaehig = 534, ofBereichsdaten = 535, ofErstellungsdatum = 792, ofAbgeschlossen = 800,
    ofSystemvorlage = 801, ofKommentare = 802, ofZusatzInteger = 1060, ofZusatzString = 1080, ofZusatzBoolean = 2360,
    ofZusatzDateTime = 2368
};

// Leaves a lone "/" in place, so that the root folder does not become an empty path.
QString ohneSchraegstrich(QString pfad)
{
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad;
}

} // namespace

// Must name the same fields and offsets as ausBytesLesen; a field added to one belongs in the
// other too.
QByteArray TVorlagenInfo::alsBytes() const
{
    HeaderWriter w;
    w.int32(ofHeaderID, HeaderID);
    w.kurzText(ofVorlagenName, VorlagenName);
    w.int32(ofVorlagenVersion, VorlagenVersion);
    w.int32(ofVorlagenGruppenID, VorlagenGruppenID);
    w.kurzText(ofProgrammVersion, ProgrammVersion);
    w.int16(ofReportArt, ReportArt);
    w.int16(ofAuswertungsDatenArt, AuswertungsDatenArt);
    w.int16(ofAuswertungsArt, AuswertungsArt);
    w.int16(ofSprache, Sprache);
    w.int16(ofSeitenNr, SeitenNr);
    w.boolean(ofMehrPlatzFaehig, MehrPlatzFaehig);
    w.kurzText(ofBereichsdaten, Bereichsdaten);
    w.real(ofErstellungsdatum, Erstellungsdatum);
    w.boolean(ofAbgeschlossen, Abgeschlossen);
    w.boolean(ofSystemvorlage, Systemvorlage);
    w.kurzText(ofKommentare, Kommentare);
    for (int i = 0; i < 5; ++i) {
        w.int32(ofZusatzInteger + 4 * i, ZusatzinfoInteger[size_t(i)]);
        w.kurzText(ofZusatzString + KurzTextGroesse * i, ZusatzinfoString[size_t(i)]);
        w.boolean(ofZusatzBoolean + i, ZusatzinfoBoolean[size_t(i)]);
        w.real(ofZusatzDateTime + 8 * i, ZusatzinfoDateTime[size_t(i)]);
    }
    return w.bytes();
}

// Checks the length only. Whether the magic number fits is for the caller to decide, as
// VorlagenHeaderPruefenUndLesen does.
bool TVorlagenInfo::ausBytesLesen(const QByteArray &bytes)
{
    if (bytes.size() < Groesse)
        return false;
    const HeaderReader r(bytes);
    HeaderID = r.int32(ofHeaderID);
    VorlagenName = r.kurzText(ofVorlagenName);
    VorlagenVersion = r.int32(ofVorlagenVersion);
    VorlagenGruppenID = r.int32(ofVorlagenGruppenID);
    ProgrammVersion = r.kurzText(ofProgrammVersion);
    ReportArt = r.int16(ofReportArt);
    AuswertungsDatenArt = r.int16(ofAuswertungsDatenArt);
    AuswertungsArt = r.int16(ofAuswertungsArt);
    Sprache = r.int16(ofSprache);
    SeitenNr = r.int16(ofSeitenNr);
    MehrPlatzFaehig = r.boolean(ofMehrPlatzFaehig);
    Bereichsdaten = r.kurzText(ofBereichsdaten);
    Erstellungsdatum = r.real(ofErstellungsdatum);
    Abgeschlossen = r.boolean(ofAbgeschlossen);
    Systemvorlage = r.boolean(ofSystemvorlage);
    Kommentare = r.kurzText(ofKommentare);
    for (int i = 0; i < 5; ++i) {
        ZusatzinfoInteger[size_t(i)] = r.int32(ofZusatzInteger + 4 * i);
        ZusatzinfoString[size_t(i)] = r.kurzText(ofZusatzString + KurzTextGroesse * i);
        ZusatzinfoBoolean[size_t(i)] = r.boolean(ofZusatzBoolean + i);
        ZusatzinfoDateTime[size_t(i)] = r.real(ofZusatzDateTime + 8 * i);
    }
    return true;
}

// The whole part counts days, the fraction is the time of day: 1 January 1900, 12:00 gives 2.5. An
// invalid time gives 0, which reads back as midnight of 30 December 1899.
double TVorlagenInfo::zuTageszahl(const QDateTime &zeitpunkt)
{
    if (!zeitpunkt.isValid())
        return 0;
    // The wall-clock time counts, as the stored time of the index row shows it.
    const QDateTime ohneZone(zeitpunkt.date(), zeitpunkt.time(), Qt::UTC);
    return double(tagNull().msecsTo(ohneZone)) / 86400000.0;
}

QDateTime TVorlagenInfo::ausTageszahl(double tage)
{
    // The conversion to an integer cuts towards zero, so half a millisecond is added away from
    // zero first to round properly on both sides of day 0. A value of -0.25 gives 29 December
    // 1899, 18:00.
    const QDateTime t = tagNull().addMSecs(qint64(tage * 86400000.0 + (tage >= 0 ? 0.5 : -0.5)));
    // Date and time are taken over as local wall-clock time, the counterpart to dropping the zone
    // in zuTageszahl.
    return QDateTime(t.date(), t.time());
}

QString VorlageUngueltigMeldung()
{
    return QStringLiteral("Beim Laden der Vorlage ist ein Fehler aufgetreten!\r\n\r\nDie ausgewählte Vorlage ist ungültig.");
}

QString ReportArtUnterordner(TReportArt art)
{
    QString text;
    ReportArtZuVorlagenOrdner(art, text);
    return text;
}

QString DruckvorlagenOrdner()
{
    TGlobal *g = Global();
    if (!g || !g->glKonfiguration || !g->glKonfiguration->PfadEinstellungen())
        return QString();
    return g->glKonfiguration->PfadEinstellungen()->DruckVorlagenMitMandant();
}

QString ReportArtOrdner(TReportArt art)
{
    if (art == repaKeineAngabe)
        return QString();
    const QString ordner = DruckvorlagenOrdner();
    // The parts are joined without a separator, so the templates folder must bring its closing
    // "/". An empty templates folder gives an empty result, not a bare relative sub-folder.
    return ordner.isEmpty() ? QString() : ordner + ReportArtUnterordner(art);
}

bool BriefpapierAufSeiteSichtbar(int Variante, int X, int Y, int Seite, int Seitenzahl)
{
    if (Variante == 2)
        return Seite == 1;
    // Variant 3 with X and Y both 0 sets no limit and shows the letterhead throughout.
    if (Variante != 3 || (X == 0 && Y == 0))
        return true;
    if (Seite < X)
        return false;
    // With X = 2, Y = 1 and 5 pages, n is 2 and the letterhead shows on pages 2 to 4. If X and Y
    // together reach the page count, n is 0 or less and the upper limit is dropped: with X = 2, Y
    // = 3 and 4 pages it shows from page 2 to the end.
    const int n = Seitenzahl - Y - X;
    return n <= 0 || Seite <= n + X;
}

double BriefpapierReservierteHoehe(const QVariant &Millimeter)
{
    // An empty column has to be told apart from 0, since converting it would also give 0. 12.5
    // becomes 12500 and 0 stays 0, a real height that closes the band, while -1 leaves the band
    // alone.
    return !Millimeter.isNull() && Millimeter.toDouble() >= 0 ? Millimeter.toDouble() * 1000 : -1;
}

void BandHoeheSetzen(report::Report &Report, report::Band::Type BandTyp, double Hoehe)
{
    if (report::Band *b = Report.band(BandTyp); b && Hoehe > -1)
        b->setHeight(int(Hoehe));
}

// Works in steps: refuse names with path parts, settle the extension, compare the folder by text,
// then compare it again with links resolved. The file need not exist, so the path of a file still
// to be created can be formed as well.
QString VorlagenDateiImOrdner(const QString &Ordner, const QString &Dateiname)
{
    if (Ordner.isEmpty() || Dateiname.trimmed().isEmpty())
        return QString();
    // A name out of a database row never leaves the kind's folder: no separators, no "..",
    // and no link pointing elsewhere.
    if (Dateiname.contains(QLatin1Char('/')) || Dateiname.contains(QLatin1Char('\\')) || Dateiname == QLatin1String(".")
        || Dateiname == QLatin1String(".."))
        return QString();
    QString name = Dateiname;
    const QFileInfo info(name);
    // Another extension is replaced and a missing one added: "x.abc" and "x" both become "x.fkrf",
    // while "x.FKRF" stays as it is. A name with a dot loses what follows the last one, so "a.b"
    // becomes "a.fkrf".
    if (info.suffix().compare(QLatin1String("fkrf"), Qt::CaseInsensitive) != 0 || info.completeBaseName().isEmpty())
        name = (info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1)) + QStringLiteral(".fkrf");
    // A name such as ".fkrf" has nothing in front of its extension and is refused.
    if (QFileInfo(name).completeBaseName().isEmpty())
        return QString();
    const QString ordner = ohneSchraegstrich(QDir::cleanPath(QFileInfo(Ordner).absoluteFilePath()));
    const QString pfad = QDir::cleanPath(ordner + QLatin1Char('/') + name);
    if (QFileInfo(pfad).absolutePath() != ordner)
        return QString();
    const QFileInfo ziel(pfad);
    // isSymLink is asked as well because exists follows a link and is false when its target is
    // missing. Such a link has an empty canonical path and is refused below.
    if (ziel.exists() || ziel.isSymLink()) {
        // The folder is resolved too, so a templates folder that is itself reached through a link
        // still matches its files.
        const QString echterOrdner = QFileInfo(ordner).canonicalFilePath();
        const QString echteDatei = ziel.canonicalFilePath();
        if (echteDatei.isEmpty() || QFileInfo(echteDatei).absolutePath() != echterOrdner)
            return QString();
    }
    // Returns the folder as it was passed in, not the resolved one, so Ordner must end with a
    // separator.
    return Ordner + name;
}

QString DruckvorlagenDateinameMitPfadBilden(const QString &Dateiname, TReportArt Art)
{
    return VorlagenDateiImOrdner(ReportArtOrdner(Art), Dateiname);
}

void ReportVorlagenGrundeinstellungenSetzen(report::Report *Report)
{
    if (!Report)
        return;
    Report->setUnits(report::Report::Millimetres);
    Report->setPassCount(2);
    Report->setColumns(1);
    Report->setLanguage(QStringLiteral("Default"));
    // Keeps the space of the header free in front of the engine's body.
    Report->reportTemplate().setOffset(TVorlagenInfo::Groesse);
}

TReportvorlage::TReportvorlage(TReportArt ReportArt, TAuswertungsDatenArt AuswertungsDatenArt,
                               TAuswertungsArt AuswertungsArt)
    : m_lebt(std::make_shared<TReportvorlage *>(this))
{
    // The order matters: the header is initialised last because it takes over the kind and
    // language set before.
    VorlagendatenZuruecksetzen();
    rpvReportArt = ReportArt;
    rpvAuswertungsDatenArt = AuswertungsDatenArt;
    rpvAuswertungsArt = AuswertungsArt;
    rpvPfad = ReportArtOrdner(ReportArt);
    VorlagenInfoInitialisieren(rpvVorlagenInfo);
}

TReportvorlage::~TReportvorlage()
{
    // The report stays with its owner; hooks still pointing here fall silent with m_lebt.
    *m_lebt = nullptr;
}

// Leaves the kind, the folder, the header and the bound report untouched; the constructor sets the
// first three itself afterwards.
void TReportvorlage::VorlagendatenZuruecksetzen()
{
    rpvID = 0;
    rpvDateiNameSeite1.clear();
    rpvDateiNameSeite2.clear();
    rpvProgrammVersion.clear();
    rpvVorlagenName.clear();
    rpvSprache = spDeutsch;
    rpvParameterAnzahl = 0;
    rpvVorlageArchiviert = false;
    rpvVorlageGeloescht = false;
    rpvSystemVorlage = false;
    rpvVorlagenVersion = 0;
    rpvWaehrungsart = waBasiswaehrung;
    rpvBriefpapierAnwendungsVarianteSeite1 = 1;
    rpvErsteBriefpapierSeiteAnwendenAbSeiteX = 0;
    rpvErsteBriefpapierSeiteAnwendenBisAufDieLetztenYSeiten = 0;
    rpvDesignModus = false;
}

void TReportvorlage::VorlagenInfoInitialisieren(TVorlagenInfo &Info) const
{
    Info = TVorlagenInfo();
    Info.HeaderID = TVorlagenInfo::Kennung;
    // Written in the plain: no reader deciphers it, and a cipher would protect nothing.
    Info.ProgrammVersion = QString::fromLatin1(DatenbankProgrammVersion).left(255);
    Info.ReportArt = std::int16_t(rpvReportArt);
    Info.Sprache = std::int16_t(rpvSprache);
    Info.SeitenNr = 1;
}

// The header keeps its previous values, so it may name another kind or language than the fields
// copied here until it is initialised or set anew.
void TReportvorlage::MetadatenUebernehmen(const TReportvorlage &q)
{
    rpvID = q.rpvID;
    rpvDateiNameSeite1 = q.rpvDateiNameSeite1;
    rpvDateiNameSeite2 = q.rpvDateiNameSeite2;
    rpvParameterAnzahl = q.rpvParameterAnzahl;
    rpvPfad = q.rpvPfad;
    rpvReportArt = q.rpvReportArt;
    rpvSprache = q.rpvSprache;
    rpvVorlageArchiviert = q.rpvVorlageArchiviert;
    rpvVorlageGeloescht = q.rpvVorlageGeloescht;
    rpvProgrammVersion = q.rpvProgrammVersion;
    rpvVorlagenName = q.rpvVorlagenName;
    rpvVorlagenVersion = q.rpvVorlagenVersion;
    rpvSystemVorlage = q.rpvSystemVorlage;
    rpvBriefpapierAnwendungsVarianteSeite1 = q.rpvBriefpapierAnwendungsVarianteSeite1;
    rpvErsteBriefpapierSeiteAnwendenAbSeiteX = q.rpvErsteBriefpapierSeiteAnwendenAbSeiteX;
    rpvErsteBriefpapierSeiteAnwendenBisAufDieLetztenYSeiten = q.rpvErsteBriefpapierSeiteAnwendenBisAufDieLetztenYSeiten;
    rpvWaehrungsart = q.rpvWaehrungsart;
    rpvAuswertungsDatenArt = q.rpvAuswertungsDatenArt;
    rpvAuswertungsArt = q.rpvAuswertungsArt;
}

QString TReportvorlage::NeuenDateinamenDesReportsBilden(const QString &VorlagenName, std::int32_t GruppenID,
                                                        std::int32_t VorlagenID, std::int32_t Version,
                                                        std::uint8_t SeitenNr)
{
    QString name = GueltigenDateinamenErzeugen(VorlagenName);
    // Leaves the dot of the extension as the only one. A name made up of dots alone becomes empty
    // here, which is why the check comes after.
    name.remove(QLatin1Char('.'));
    if (name.trimmed().isEmpty())
        return QString();
    // The page comes before the version, unlike in the parameter list: "Rechnung", group 12, id
    // 345, version 3, page 1 gives "Rechnung_12_345_1_3.fkrf".
    return QStringLiteral("%1_%2_%3_%4_%5.fkrf").arg(name).arg(GruppenID).arg(VorlagenID).arg(SeitenNr).arg(Version);
}

report::Report *TReportvorlage::Report() const { return rpvReport; }

void TReportvorlage::ReportZuweisen(report::Report *Report)
{
    if (!Report)
        return;
    rpvReport = Report;
    ReportVorlagenGrundeinstellungenSetzen(Report);
    report::ReportTemplate &t = Report->reportTemplate();
    // The hooks capture this weak pointer instead of the object, so they neither keep the marker
    // alive nor call into a destroyed object. Each one asks for the target afresh when its event
    // comes.
    const std::weak_ptr<TReportvorlage *> lebt = m_lebt;
    auto ziel = [lebt]() -> TReportvorlage * {
        const auto p = lebt.lock();
        return p ? *p : nullptr;
    };
    t.setOnLoadStart([ziel](report::ReportTemplate &, QIODevice &s) {
        if (TReportvorlage *v = ziel())
            v->VorlagenHeaderPruefenUndLesen(s);
    });
    t.setOnLoadEnd([ziel](report::ReportTemplate &) {
        if (TReportvorlage *v = ziel())
            v->VorlageGeladen();
    });
    t.setOnSaveStart([ziel](report::ReportTemplate &) {
        if (TReportvorlage *v = ziel())
            v->SpeichernVorbereiten();
    });
    t.setOnSaveEnd([ziel](report::ReportTemplate &, QIODevice &s) {
        if (TReportvorlage *v = ziel())
            v->VorlagenHeaderSchreiben(s);
    });
    t.setOnNewTemplate([ziel](report::ReportTemplate &) {
        if (TReportvorlage *v = ziel())
            v->NeueVorlageVorbelegen();
    });
}

void TReportvorlage::VorlagenHeaderPruefenUndLesen(QIODevice &Stream)
{
    // Starts from a default header, so a refused file does not leave the header of the previous
    // template behind.
    VorlagenInfoInitialisieren(rpvVorlagenInfo);
    report::ReportTemplate &t = rpvReport->reportTemplate();
    QByteArray kopf;
    if (Stream.seek(0))
        kopf = Stream.read(TVorlagenInfo::Groesse);
    // Reads into a separate header and takes it over only when the magic number and the length are
    // right. A file shorter than 2408 bytes is refused even if its first four bytes fit.
    TVorlagenInfo gelesen;
    if (kopf.size() >= 4 && qFromLittleEndian<std::int32_t>(kopf.constData()) == TVorlagenInfo::Kennung
        && gelesen.ausBytesLesen(kopf) && gelesen.HeaderID == TVorlagenInfo::Kennung) {
        rpvVorlagenInfo = gelesen;
        // Set again on each load, because a refused file before may have left the offset at 0.
        t.setOffset(TVorlagenInfo::Groesse);
        return;
    }
    t.setOffset(0);
    throw report::ReportError(VorlageUngueltigMeldung());
}

// Drops the hyperlinks stored with labels and data texts once the components exist, so links in a
// template file do not take effect after loading.
void TReportvorlage::VorlageGeladen()
{
    report::forEachComponent(*rpvReport, [](report::Component *c, report::Band *) {
        if (qobject_cast<report::Label *>(c) || qobject_cast<report::DBText *>(c))
            c->setHyperlink(QString());
    });
}

// Runs before the definition is written, so that two passes are stored in the template even if the
// setting was changed meanwhile.
void TReportvorlage::SpeichernVorbereiten()
{
    if (rpvReport->passCount() != 2)
        rpvReport->setPassCount(2);
}

// Called at the end of a save, it goes back to the start of the stream and fills the space the
// offset kept free. A short write counts as an error, since a partial header would make the file
// unreadable.
void TReportvorlage::VorlagenHeaderSchreiben(QIODevice &Stream)
{
    const QByteArray kopf = rpvVorlagenInfo.alsBytes();
    if (!Stream.seek(0) || Stream.write(kopf) != kopf.size())
        throw report::ReportError(
            QStringLiteral("Der Kopf der Vorlage konnte nicht geschrieben werden: %1").arg(Stream.errorString()));
}

// Also brings the offset back to 2408, which a failed load leaves at 0; otherwise the header would
// be written over the start of the body.
void TReportvorlage::NeueVorlageVorbelegen()
{
    ReportVorlagenGrundeinstellungenSetzen(rpvReport);
    VorlagenInfoInitialisieren(rpvVorlagenInfo);
    if (rpvReportArt == repaBriefpapierDruckvorlagen) {
        rpvReport->setMarginLeft(BriefpapierRand);
        rpvReport->setMarginTop(BriefpapierRand);
        rpvReport->setMarginRight(BriefpapierRand);
        rpvReport->setMarginBottom(BriefpapierRand);
    }
}

void TReportvorlage::VorlageLaden(const QString &Datei)
{
    // The pointer is also null when the bound report has been destroyed in the meantime.
    if (!rpvReport)
        throw report::ReportError(VorlageUngueltigMeldung());
    try {
        // The header check runs inside this call through the load event, so a report must have
        // been bound with ReportZuweisen, which installs it.
        rpvReport->reportTemplate().loadFromFile(Datei);
    } catch (const report::DefinitionFormatError &) {
        // The header fitted but the body is no definition of this engine.
        rpvReport->reportTemplate().setOffset(0);
        throw report::ReportError(VorlageUngueltigMeldung());
    }
}
