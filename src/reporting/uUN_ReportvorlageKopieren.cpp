// Copies of a template: a new index row and a copy of its file(s), as the next version of the
// template's group or as a new template.

#include "uUN_Reportvorlage.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"

#include "platform/db/FbQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using ferolt::configuration::TDruckUndExportOptionen;

// Null when the global object or its configuration is not there; duplizieren() then skips the
// comparison with the default templates and goes by the FINALIZED column alone.
TDruckUndExportOptionen *optionen()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->DruckUndExportOptionen() : nullptr;
}

// Gives a folder one spelling so that paths can be compared as strings. Links are resolved for an
// existing folder; a folder that does not exist yet just gets its absolute path tidied, so
// /a/x/../b becomes /a/b.
QString kanonisch(const QString &ordner)
{
    const QFileInfo info(ordner);
    const QString echt = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    return echt;
}

// The folder of a kind's files, when it is that kind's folder inside the templates folder
// (links resolved); else empty, and nothing is read or written there.
QString sichererKindOrdner(const QString &ordner, TReportArt art)
{
    const QString soll = ReportArtOrdner(art);
    const QString vorlagen = DruckvorlagenOrdner();
    if (soll.isEmpty())
        return QString();
    const QString echt = kanonisch(ordner);
    // Both sides go through kanonisch(), so a different spelling of the same folder still matches.
    // The folder is handed back as it was given, not in its resolved form.
    if (echt != kanonisch(soll))
        return QString();
    const QString basis = kanonisch(vorlagen);
    // This catches a kind's folder that is itself a link leading out of the templates folder. The
    // slash is needed because a neighbour may start with the same letters: /data/vorlagen2 does
    // not lie inside /data/vorlagen.
    if (echt != basis && !echt.startsWith(basis + QLatin1Char('/')))
        return QString();
    return ordner;
}

// Files copied so far; removed again unless the row that names them was posted.
class KopienAufraeumen
{
public:
    // Runs on every way out of duplizieren(), a thrown exception included, and leaves the files
    // alone once behalten() has been called.
    ~KopienAufraeumen()
    {
        if (m_behalten)
            return;
        for (const QString &d : m_dateien)
            QFile::remove(d);
    }
    void hinzufuegen(const QString &datei) { m_dateien << datei; }
    void behalten() { m_behalten = true; }

private:
    QStringList m_dateien;
    bool m_behalten = false;
};

// Copies the source file of the folder to a new file of the target folder; the new file's path,
// or empty when it could not be copied (never over an existing file).
QString dateiKopieren(const QString &quellOrdner, const QString &quellName, const QString &zielOrdner,
                      const QString &zielName)
{
    const QString quelle = VorlagenDateiImOrdner(quellOrdner, quellName);
    if (quelle.isEmpty() || zielName.isEmpty() || !QFileInfo(quelle).isFile())
        return QString();
    // mkpath() also succeeds when the folder is already there, so the first copy into a kind's
    // folder creates it.
    if (!QDir().mkpath(zielOrdner))
        return QString();
    const QString ziel = VorlagenDateiImOrdner(zielOrdner, zielName);
    // exists() follows links and answers false for a link whose target is gone, so the link itself
    // is asked for as well; otherwise the copy could be written through it to another place.
    if (ziel.isEmpty() || QFileInfo::exists(ziel) || QFileInfo(ziel).isSymLink())
        return QString();
    return DateiKopieren(quelle, ziel, false) ? ziel : QString();
}

} // namespace

// What the three copies differ in.
struct TReportvorlage::Kopierart
{
    TVorlagenKategorie kategorie;
    QString tabelle;
    // The source of the new row's ID. The group generator is used just for a new template, since a
    // next version stays in the group of its source.
    QString idGenerator;
    QString gruppenGenerator;
    QString versionSpalte;
    QString gruppenSpalte;
    QString nameSpalte;
    QString dateiSpalte;
    // Columns taken over unchanged from the source row. A table column that is neither listed here
    // nor set in duplizieren() does not reach the copy, so a new column needs an entry.
    QStringList weitereSpalten;
};

std::int32_t TReportvorlage::BriefpapierDruckVorlageDuplizieren(db::FbTransaction *Transaktion, std::int32_t ID,
                                                                bool NaechsteVersion)
{
    // FILENAME_PAGE2 is left out of the list because duplizieren() sets it itself, depending on
    // whether a second file was copied.
    static const Kopierart art{
        vkBriefpapierDruckvorlagen, QStringLiteral("BAS_REPORTING_LAYOUTS"), QStringLiteral("BAS_REP_LAYOUTS_PRIMARYKEY"),
        QStringLiteral("BAS_REP_LAYOUTS_GROUPID"), QStringLiteral("LAYOUT_VERSION"), QStringLiteral("LAYOUT_GROUPID"),
        QStringLiteral("LAYOUT_NAME"), QStringLiteral("FILENAME_PAGE1"),
        {QStringLiteral("LANGUAGE"), QStringLiteral("USE_FOLDINGMARK"), QStringLiteral("USE_ADDRESSROW"),
         QStringLiteral("ADDRESSROW"), QStringLiteral("USAGEOPTION_PAGE1"), QStringLiteral("USAGERANGE_FROM_PAGE1"),
         QStringLiteral("USAGERANGE_TO_PAGE1"), QStringLiteral("USAGESCHEMA_PAGE1"), QStringLiteral("USAGEOPTION_PAGE2"),
         QStringLiteral("USAGERANGE_FROM_PAGE2"), QStringLiteral("USAGERANGE_TO_PAGE2"), QStringLiteral("USAGESCHEMA_PAGE2"),
         QStringLiteral("TEMPLATE_TITLE_HEIGHT"), QStringLiteral("TEMPLATE_HEADER_HEIGHT"),
         QStringLiteral("TEMPLATE_FOOTER_HEIGHT"), QStringLiteral("TEMPLATE_GROUPHEADER_HEIGHT"),
         QStringLiteral("TEMPLATE_GROUPFOOTER_HEIGHT")}};
    return duplizieren(art, Transaktion, ID, NaechsteVersion);
}

std::int32_t TReportvorlage::VorgangsDruckvorlageDuplizieren(db::FbTransaction *Transaktion, std::int32_t ID,
                                                             bool NaechsteVersion)
{
    // PROGRAM_VERSION is listed for this category alone: a document template keeps the version
    // entered in its source, while letterheads and list templates get DatenbankProgrammVersion.
    static const Kopierart art{
        vkVorgangsDruckvorlagen, QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"),
        QStringLiteral("BAS_REP_PRINTTEMPL_PRIMARYKEY"), QStringLiteral("BAS_REP_PRINTTEMPL_GROUPID"),
        QStringLiteral("TEMPLATE_VERSION"), QStringLiteral("TEMPLATE_GROUPID"), QStringLiteral("TEMPLATE_NAME"),
        QStringLiteral("FILENAME"),
        {QStringLiteral("LANGUAGE"), QStringLiteral("CURRENCY_KIND"), QStringLiteral("SHOW_CURRENCY_IN_DISPLAYFORMAT"),
         QStringLiteral("SHOW_EMPLOYEE"), QStringLiteral("SHOW_SIGNATURE"), QStringLiteral("SHOW_COLUMN_POSITION"),
         QStringLiteral("SHOW_COLUMN_UNIT"), QStringLiteral("SHOW_COLUMN_PRODUCTNO"), QStringLiteral("SHOW_PRICES"),
         QStringLiteral("SHOW_PRODUCT_PICTURE"), QStringLiteral("SHOW_RUNNING_TOTAL"), QStringLiteral("COLORED_POSITIONS"),
         QStringLiteral("COLOR_POSITIONS_ODD"), QStringLiteral("COLOR_POSITIONS_EVEN"),
         QStringLiteral("SHOW_RELATED_INSTANCES_COMPLETE"), QStringLiteral("SHOW_RELATED_INSTANCES_POSITION"),
         QStringLiteral("PROGRAM_VERSION")}};
    return duplizieren(art, Transaktion, ID, NaechsteVersion);
}

std::int32_t TReportvorlage::ListenDruckvorlageDuplizieren(db::FbTransaction *Transaktion, std::int32_t ID,
                                                           bool NaechsteVersion)
{
    // The statistic type and subtype are not listed because duplizieren() takes them from this
    // object instead of the source row.
    static const Kopierart art{vkListenDruckvorlagen, QStringLiteral("BAS_REPORTING_LISTS"),
                               QStringLiteral("BAS_REP_LISTS_PRIMARYKEY"), QStringLiteral("BAS_REP_LISTS_GROUPID"),
                               QStringLiteral("LIST_VERSION"), QStringLiteral("LIST_GROUPID"), QStringLiteral("LIST_NAME"),
                               QStringLiteral("FILENAME"), {QStringLiteral("LANGUAGE")}};
    return duplizieren(art, Transaktion, ID, NaechsteVersion);
}

// Returns the ID of the new row, -2 when the row of a letterhead is missing, and -3 for the other
// failures detected here. The steps are: read the source, append a row, copy the files, post the
// row. A file that cannot be copied therefore ends the method before anything is posted.
std::int32_t TReportvorlage::duplizieren(const Kopierart &art, db::FbTransaction *Transaktion, std::int32_t QuellID,
                                         bool NaechsteVersion)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return -3;
    const bool briefpapier = art.kategorie == vkBriefpapierDruckvorlagen;
    auto quelle = dm->HoleFreieTEMPQuery(Transaktion);
    quelle->sql() << QStringLiteral("select * from ") + art.tabelle << QStringLiteral("where ID = :ID");
    quelle->param(QStringLiteral("ID")).setInteger(QuellID);
    quelle->open();
    // A missing source ends before any row is appended (the header fallback could only end
    // without a file, too).
    if (quelle->eof())
        return briefpapier ? -2 : -3;

    auto neu = dm->HoleFreieTEMPQuery(Transaktion);
    // The ID must be known right after append(), because it goes into the names of the files that
    // are copied before post().
    neu->addGeneratorLink(QStringLiteral("ID"), art.idGenerator);
    if (!NaechsteVersion)
        neu->addGeneratorLink(art.gruppenSpalte, art.gruppenGenerator);
    // No existing row is wanted here, just the columns of the table so that a row can be appended.
    neu->sql() << QStringLiteral("select * from ") + art.tabelle << QStringLiteral("where ID = -10000");
    neu->setLive(true);
    neu->setReadOnly(false);
    neu->open();
    neu->append();
    const std::int32_t neueID = neu->field(QStringLiteral("ID")).asInteger();
    companycontext::stampAudit(*neu, true);

    auto q = [&](const QString &spalte) -> db::Field & { return quelle->field(spalte); };
    auto n = [&](const QString &spalte) -> db::Field & { return neu->field(spalte); };

    const TReportArt quellArt = IntZuReportArt(q(QStringLiteral("KIND")).asInteger());
    const TSprache quellSprache = IntZuSprache(q(QStringLiteral("LANGUAGE")).asInteger());
    // A document or list template takes the kind of this object, so a template of one kind can be
    // copied into another. A letterhead keeps the kind of its source.
    const TReportArt kopieArt = briefpapier ? quellArt : rpvReportArt;
    n(QStringLiteral("KIND")).setInteger(kopieArt);
    if (art.kategorie == vkListenDruckvorlagen) {
        n(QStringLiteral("STATISTIC_TYPE")).setInteger(rpvAuswertungsDatenArt);
        n(QStringLiteral("STATISTIC_SUBTYPE")).setInteger(rpvAuswertungsArt);
    }

    // Flags are stored as -1 for yes and 0 for no. The copy counts as finalized when its source
    // does, and also when the source is a default template in its own language, even if its own
    // flag is 0. For a letterhead all nine document kinds, 0 to 8, are tried.
    bool abgeschlossen = q(QStringLiteral("FINALIZED")).asInteger() == -1;
    if (TDruckUndExportOptionen *o = optionen()) {
        if (briefpapier) {
            for (int vorgangsArt = 0; vorgangsArt <= 8; ++vorgangsArt)
                if (o->StandardBriefpapierID(quellSprache, std::uint8_t(vorgangsArt)) == QuellID)
                    abgeschlossen = true;
        } else if (art.kategorie == vkVorgangsDruckvorlagen) {
            // The document kind that prints with the copy's kind.
            for (int vorgangsArt = 0; vorgangsArt <= 8; ++vorgangsArt)
                if (VorgangsArtZuReportArt(vorgangsArt) == kopieArt
                    && o->StandardDruckVorlagenID(quellSprache, std::uint8_t(vorgangsArt)) == QuellID)
                    abgeschlossen = true;
        }
    }
    n(QStringLiteral("FINALIZED")).setInteger(abgeschlossen ? -1 : 0);

    // Version 3 of a template gives version 4 in the same group; a new template starts at 1
    // whatever the version of its source.
    const std::int32_t version = NaechsteVersion ? q(art.versionSpalte).asInteger() + 1 : 1;
    n(art.versionSpalte).setInteger(version);
    if (NaechsteVersion)
        n(art.gruppenSpalte).setInteger(q(art.gruppenSpalte).asInteger());
    // Read back from the new row because for a new template the number comes from the group
    // generator and stands nowhere else.
    const std::int32_t gruppe = n(art.gruppenSpalte).asInteger();
    if (art.kategorie != vkVorgangsDruckvorlagen)
        n(QStringLiteral("PROGRAM_VERSION")).setString(QString::fromLatin1(DatenbankProgrammVersion));
    for (const QString &spalte : art.weitereSpalten)
        n(spalte).setValue(q(spalte).value());
    // The copy of a system, archived or deleted template starts without these marks.
    for (const char *flag : {"IS_SYSTEM", "ARCHIV", "DELETED"})
        n(QString::fromLatin1(flag)).setInteger(0);

    // Files are read and written only in the kinds' own folders inside the templates folder.
    const QString zielOrdner = sichererKindOrdner(rpvPfad, rpvReportArt);
    // When the source has another kind than this object, its file is fetched from the folder of
    // that kind and written to the folder of this one.
    const QString quellOrdner = briefpapier || quellArt == rpvReportArt ? zielOrdner
                                                                        : sichererKindOrdner(ReportArtOrdner(quellArt), quellArt);
    const QString quellName = q(art.nameSpalte).asString();
    // Has to exist before the first copy, so that a return or an exception from here on removes
    // what was copied. If page 1 was copied and page 2 fails, page 1 goes again.
    KopienAufraeumen aufraeumen;
    // The last argument is the page: 1 here, 2 for the second file of a letterhead.
    const QString name1 = NeuenDateinamenDesReportsBilden(quellName, gruppe, neueID, version, 1);
    if (zielOrdner.isEmpty() || quellOrdner.isEmpty())
        return -3;
    const QString kopie1 = dateiKopieren(quellOrdner, q(art.dateiSpalte).asString(), zielOrdner, name1);
    if (kopie1.isEmpty())
        return -3;
    aufraeumen.hinzufuegen(kopie1);
    n(art.dateiSpalte).setString(name1);
    QString name2;
    if (briefpapier) {
        // The second page goes with the copy; a later version that replaces this one would
        // otherwise print without it.
        const QString seite2 = q(QStringLiteral("FILENAME_PAGE2")).asString();
        const QString quelle2 = VorlagenDateiImOrdner(quellOrdner, seite2);
        // A letterhead without a second file, or whose second file is missing on disk, is no
        // error: name2 stays empty and empties FILENAME_PAGE2, so the new row does not name a file
        // that was not copied. A second file that exists but cannot be copied ends the method with
        // -3.
        if (!quelle2.isEmpty() && QFileInfo(quelle2).isFile()) {
            name2 = NeuenDateinamenDesReportsBilden(quellName, gruppe, neueID, version, 2);
            const QString kopie2 = dateiKopieren(quellOrdner, seite2, zielOrdner, name2);
            if (kopie2.isEmpty())
                return -3;
            aufraeumen.hinzufuegen(kopie2);
        }
        n(QStringLiteral("FILENAME_PAGE2")).setString(name2);
    }
    // A next version keeps the name of its template; a new template is posted with an empty name.
    n(art.nameSpalte).setString(NaechsteVersion ? quellName : QString());
    // The row is posted after the copies so that it names files that exist, and behalten() follows
    // post(): if post() throws, the copies are removed. There is no commit here.
    neu->post();
    aufraeumen.behalten();
    // The object takes over the new file names last, so after a failure it still names its old
    // files.
    rpvDateiNameSeite1 = name1;
    if (briefpapier)
        rpvDateiNameSeite2 = name2;
    return neueID;
}
