/*
 * Keeps one template row (document, letterhead or list) and its report file in step while the
 * template is created, copied, edited and saved. A TVorlagenTabelle supplies table, column and
 * generator names, so the same methods serve all three categories, with branches where they
 * differ. A row is first created, duplicated or opened, then a file or base is loaded into the
 * report. Saving needs the name check first, since it stores the name used to build the file name.
 * The save writes a temporary file, plans its swap in Dateitausch and fills the row, leaving swap
 * and posting as separate steps.
 */
#include "uFO_DruckvorlagenNeuBearbeitenDM.h"

#include "uFO_VorlagenBeispieldaten.h"

#include "reporting/uUN_Reportvorlage.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/designer/DesignSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace ferolt::workshop {

namespace {

const QString SpeicherFehler = QStringLiteral("Beim Speichern der Vorlage ist ein Fehler aufgetreten!");

// FeroltException carries its text as a QString, which is taken as it is. Any other exception only
// offers the bytes of what(), read here as UTF-8.
QString ausnahmeText(const std::exception &e)
{
    if (auto *f = dynamic_cast<const FeroltException *>(&e))
        return f->message();
    return QString::fromUtf8(e.what());
}

// The seven kinds named here can serve as a base for one another and have their fields rewritten
// between them. The save routine repeats the same seven in its own loop, so a new kind has to be
// added in both places.
bool istVorgangsArtMitPositionen(TReportArt art)
{
    switch (art) {
    case repaDruckvorlagenAngebote:
    case repaDruckvorlagenAuftraege:
    case repaDruckvorlagenLieferscheine:
    case repaDruckvorlagenRechnungen:
    case repaDruckvorlagenGutschriften:
    case repaDruckvorlagenBestellungen:
    case repaDruckvorlagenPreisanfragen:
        return true;
    default:
        return false;
    }
}

// The field rewrite clears every data field its pipeline does not offer: without the document
// pipelines and their fields it would empty the template, so it runs only with them.
bool pipelinesMitFeldern(const report::Report &r)
{
    const QList<report::DataPipeline *> alle = r.pipelines();
    // The isEmpty test is needed because all_of is true for an empty range, so a report with no
    // pipelines would otherwise pass. A single pipeline without fields is enough to block the
    // rewrite.
    return !alle.isEmpty() && std::all_of(alle.begin(), alle.end(), [](const report::DataPipeline *p) { return !p->fields().isEmpty(); });
}

// A file that cannot be opened gives the same empty array as an empty file. A caller that has to
// tell them apart must check for existence itself, as abschliessenMitRuecknahme does.
QByteArray dateiInhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The initialiser is positional, so a value moved by one place would send a query to the wrong
// column. With these values the base list runs "select * from BAS_REPORTING_PRINTTEMPLATES where
// (DELETED<>-1) and (ARCHIV<>-1) order by TEMPLATE_NAME, LANGUAGE". The static local is built on
// the first call and lives until the program ends, so the returned reference stays valid.
const TVorlagenTabelle &VorgangsDruckvorlagenTabelle()
{
    static const TVorlagenTabelle t{vkVorgangsDruckvorlagen,
                                    QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"),
                                    QStringLiteral("BAS_REP_PRINTTEMPL_PRIMARYKEY"),
                                    QStringLiteral("BAS_REP_PRINTTEMPL_GROUPID"),
                                    QStringLiteral("TEMPLATE_NAME"),
                                    QStringLiteral("TEMPLATE_VERSION"),
                                    QStringLiteral("TEMPLATE_GROUPID"),
                                    QStringLiteral("FILENAME"),
                                    QStringLiteral("VorgangsDruckvorlagenNeu"),
                                    QStringLiteral("VorgangsDruckvorlagenBearbeiten"),
                                    QStringLiteral("xDrucklayoutWerkstatt_Druckvorlagen"),
                                    QStringLiteral("Geben Sie hier bitte den Namen\nder Vorgangsdruckvorlage ein."),
                                    QStringLiteral("Fehler beim Speichern der Druckvorlage aufgetreten. [%s]"),
                                    QStringLiteral("order by TEMPLATE_NAME, LANGUAGE")};
    return t;
}

// The file column is the one for page 1, which fits the save routine: it builds the name and the
// template info with page number 1. Bases are sorted by language first, unlike document templates,
// which are sorted by name first.
const TVorlagenTabelle &BriefpapierTabelle()
{
    static const TVorlagenTabelle t{vkBriefpapierDruckvorlagen,
                                    QStringLiteral("BAS_REPORTING_LAYOUTS"),
                                    QStringLiteral("BAS_REP_LAYOUTS_PRIMARYKEY"),
                                    QStringLiteral("BAS_REP_LAYOUTS_GROUPID"),
                                    QStringLiteral("LAYOUT_NAME"),
                                    QStringLiteral("LAYOUT_VERSION"),
                                    QStringLiteral("LAYOUT_GROUPID"),
                                    QStringLiteral("FILENAME_PAGE1"),
                                    QStringLiteral("BriefpapierFuerVorlagenNeu"),
                                    QStringLiteral("BriefpapierFuerVorlagenBearbeiten"),
                                    QStringLiteral("xDrucklayoutWerkstatt_BriefpapierVorlagen"),
                                    QStringLiteral("Geben Sie hier bitte den Namen \nder Briefpapiervorlage ein."),
                                    QStringLiteral("Fehler beim Speichern des Briefpapiers aufgetreten. [%s]"),
                                    QStringLiteral("order by LANGUAGE, LAYOUT_NAME")};
    return t;
}

// ---- TDateiTausch

void TDateiTausch::planen(const QString &temporaer, const QString &ziel, const QString &alt)
{
    // A swap still pending from an earlier save is dropped with its temporary file, so at most one
    // is open at a time.
    verwerfen();
    m_temporaer = temporaer;
    m_ziel = ziel;
    m_alt = alt;
}

// Puts the temporary file in place of the old one and returns true if nothing is pending. Renaming
// a template from A to B runs as A to A.alt, B.neu to B, then A.alt is deleted. If the second step
// fails, A.alt goes back to A and the temporary file is removed, so the swap is closed after a
// failure too and cannot simply be tried again.
bool TDateiTausch::abschliessen()
{
    if (!offen())
        return true;
    // The old file stays under a spare name until the new one took its place.
    const QString reserve = m_alt.isEmpty() ? QString() : m_alt + QStringLiteral(".alt");
    // QFile::rename does not overwrite an existing file. When a template keeps its name, target
    // and old file are the same path, so the old file has to move aside before the new one can
    // take that path. A spare left from an earlier run is deleted first for the same reason.
    if (!reserve.isEmpty() && QFileInfo::exists(m_alt)) {
        QFile::remove(reserve);
        if (!QFile::rename(m_alt, reserve)) {
            verwerfen();
            return false;
        }
    }
    const bool ok = QFile::rename(m_temporaer, m_ziel);
    if (!ok && !reserve.isEmpty())
        QFile::rename(reserve, m_alt);
    if (!reserve.isEmpty() && ok)
        QFile::remove(reserve);
    if (!ok)
        QFile::remove(m_temporaer);
    m_temporaer.clear();
    return ok;
}

// Deletes the temporary file and forgets it; target and old file are not touched. Calling it with
// nothing pending does no harm, which planen and the destructor rely on.
void TDateiTausch::verwerfen()
{
    if (offen())
        QFile::remove(m_temporaer);
    m_temporaer.clear();
}

// Completes the swap and ties it to the database transaction, so that a later rollback of the row
// also brings the old file back. Without a transaction the swap is final at once.
bool TDateiTausch::abschliessenMitRuecknahme(db::FbTransaction *Transaktion)
{
    const QString ziel = m_ziel, alt = m_alt;
    // The old content has to be read before the swap, because a successful swap deletes the old
    // file. From then on this copy in memory is the only source for the rollback.
    const QByteArray alterInhalt = alt.isEmpty() ? QByteArray() : dateiInhalt(alt);
    const bool altDa = !alt.isEmpty() && QFileInfo::exists(alt);
    if (!abschliessen())
        return false;
    // The handler captures its values by copy, so it still works when this object is gone by the
    // time the rollback runs.
    if (Transaktion)
        Transaktion->beimRollback([ziel, alt, alterInhalt, altDa] {
            // The new file is removed before the old one is written, since both can be the same
            // path; the other way round the restored file would be deleted again. If there was no
            // old file, removing the new one is all that is needed.
            QFile::remove(ziel);
            if (altDa) {
                QFile f(alt);
                if (f.open(QIODevice::WriteOnly))
                    f.write(alterInhalt);
            }
        });
    return true;
}

// ---- TDruckvorlagenNeuBearbeitenDM

TDruckvorlagenNeuBearbeitenDM::TDruckvorlagenNeuBearbeitenDM(const TVorlagenTabelle &Tabelle, db::FbTransaction *Transaktion,
                                                             TReportArt ReportArt)
    : pub_ZuVerwendendeReportArt(ReportArt), m_tabelle(Tabelle)
{
    const companycontext::CompanyDatabase d = companycontext::require(Transaktion);
    // A caller's transaction that commits each statement holds no savepoint.
    db::FbTransaction *geliehen = Transaktion && !Transaktion->autoCommit() ? Transaktion : nullptr;
    m_transaktion = std::make_unique<db::EditorTransaction>(d.connection, geliehen);
    m_zeile = std::make_unique<db::FbQuery>(d.connection, m_transaktion->get());
    m_zeile->sql() << QStringLiteral("select * from %1 where ID = :ID").arg(m_tabelle.tabelle);
    // ID and group number are tied to their generators, which is why pub_NeuenDatensatzErzeugen
    // fills neither of them.
    m_zeile->addGeneratorLink(QStringLiteral("ID"), m_tabelle.idGenerator);
    m_zeile->addGeneratorLink(m_tabelle.gruppenSpalte, m_tabelle.gruppenGenerator);
    m_zeile->setLive(true);
    m_zeile->setReadOnly(false);
    m_report = std::make_unique<report::Report>();
    m_vorlage = std::make_unique<TReportvorlage>(ReportArt);
    m_vorlage->rpvDesignModus = true;
    m_vorlage->ReportZuweisen(m_report.get());
    m_daten = std::make_unique<TVorlagenBeispieldaten>(*m_report, QStringLiteral("_Verwaltung"));
    // Its own memory database: the overview and a second dialog never share the table.
    m_speicher = std::make_unique<memtable::MemDatabase>();
    m_texte = std::make_unique<memtable::MemTable>(QStringLiteral("SQLMemTableReportObjekte"), *m_speicher);
    // pub_ZuUebersetzendeElementeEinlesen looks these columns up by name, so a rename must be made
    // there as well. OBJECT_VALUE is a memo because a template's text can be longer than the 255
    // characters of the other columns.
    for (const char *feld : {"REPORT_NAME", "REPORT_CAPTION", "BAND_NAME", "BAND_CAPTION", "OBJECT_NAME", "OBJECT_USERNAME"})
        m_texte->addFieldDef(QString::fromLatin1(feld), db::FieldType::String, 255);
    m_texte->addFieldDef(QStringLiteral("OBJECT_VALUE"), db::FieldType::Memo);
}

// A planned swap that was never completed is dropped, so no .neu file is left behind. The helpers
// are then released while the report and the memory database they were built on still exist.
TDruckvorlagenNeuBearbeitenDM::~TDruckvorlagenNeuBearbeitenDM()
{
    Dateitausch.verwerfen();
    m_vorlage.reset();
    m_daten.reset();
    m_texte.reset();
}

db::FbTransaction *TDruckvorlagenNeuBearbeitenDM::transaktion() const { return m_transaktion->get(); }
db::FbTransaction *TDruckvorlagenNeuBearbeitenDM::aufruferTransaktion() const { return m_transaktion->borrowed(); }

bool TDruckvorlagenNeuBearbeitenDM::zeileOffen() const { return m_zeile->isOpen() && !m_zeile->isEmpty(); }

// Gives 0 when no row is open. The loaders pass this value on to the sample data, and
// pub_VorlageDuplizieren compares it with the ID to be copied.
std::int32_t TDruckvorlagenNeuBearbeitenDM::zeilenID() const
{
    return zeileOffen() ? m_zeile->field(QStringLiteral("ID")).asInteger() : 0;
}

// This category carries two more values than the others, STATISTIC_TYPE and STATISTIC_SUBTYPE.
// They are not part of this table description; the methods read and write them by fixed name
// wherever the category is vkListenDruckvorlagen.
const TVorlagenTabelle &ListenDruckvorlagenTabelle()
{
    static const TVorlagenTabelle t{vkListenDruckvorlagen,
                                    QStringLiteral("BAS_REPORTING_LISTS"),
                                    QStringLiteral("BAS_REP_LISTS_PRIMARYKEY"),
                                    QStringLiteral("BAS_REP_LISTS_GROUPID"),
                                    QStringLiteral("LIST_NAME"),
                                    QStringLiteral("LIST_VERSION"),
                                    QStringLiteral("LIST_GROUPID"),
                                    QStringLiteral("FILENAME"),
                                    QStringLiteral("ListenDruckvorlagenNeu"),
                                    QStringLiteral("ListenDruckvorlagenBearbeiten"),
                                    QStringLiteral("xDrucklayoutWerkstatt_Listenvorlagen"),
                                    QStringLiteral("Geben Sie hier bitte den Namen\nder Listendruckvorlage ein."),
                                    QStringLiteral("Fehler beim Speichern der Listenvorlage aufgetreten. [%s]"),
                                    QStringLiteral("order by LANGUAGE, LIST_NAME")};
    return t;
}

bool IstListenReportArt(TReportArt Art)
{
    switch (Art) {
    case repaStammdatenlisten:
    case repaListenFuerAllgemeineGeschaeftsentwicklung:
    case repaListenFuerUmsatzauswertungen:
    case repaListenFuerAuftragseingangauswertungen:
    case repaListenFuerFinanzen:
    case repaListenFuerRohertragauswertungen:
    case repaInventurlisten:
        return true;
    default:
        return false;
    }
}

// Decides by category first and only then by the kind being edited. An invoice template may start
// from a quote, as both carry positions, while a reminder accepts only reminders and a letter only
// letters. A kind that no branch covers gets no base at all.
bool TDruckvorlagenNeuBearbeitenDM::ReportArtAlsBasisGeeignet(TReportArt Art) const
{
    const TReportArt eigene = pub_ZuVerwendendeReportArt;
    // A list may start from a list of any kind.
    if (m_tabelle.kategorie == vkListenDruckvorlagen)
        return IstListenReportArt(Art);
    if (m_tabelle.kategorie == vkBriefpapierDruckvorlagen)
        return Art == repaBriefpapierDruckvorlagen && eigene == repaBriefpapierDruckvorlagen;
    if (istVorgangsArtMitPositionen(eigene))
        return istVorgangsArtMitPositionen(Art);
    if (eigene == repaDruckvorlagenMahnungen || eigene == repaDruckvorlagenBriefe)
        return Art == eigene;
    return false;
}

// Rebuilds the list of bases on offer. On a database error it returns 255 and keeps what was
// collected so far, so the blank page entry is there in any case.
std::uint8_t TDruckvorlagenNeuBearbeitenDM::MemTableFuellen()
{
    m_basis.clear();
    // The ID -1 marks the blank page: BasisLaden treats every ID of 0 or below as a request for an
    // empty template.
    m_basis.push_back({-1, QStringLiteral("(mit einer leeren Seite fortfahren)"), repaKeineAngabe, -1, QString()});
    try {
        const companycontext::CompanyDatabase d = companycontext::require(transaktion());
        db::FbQuery q(d.connection, transaktion());
        // Flags in these tables are -1 for set and 0 for not set. By SQL's rules a comparison with
        // NULL is not true, so a row with NULL in either flag is left out too; new rows therefore
        // get an explicit 0 in both.
        q.sql() << QStringLiteral("select * ") << QStringLiteral("from %1 ").arg(m_tabelle.tabelle)
                << QStringLiteral("where (DELETED<>-1) and (ARCHIV<>-1)")
                << m_tabelle.basisSortierung;
        q.open();
        for (; !q.eof(); q.next()) {
            const TReportArt art = IntZuReportArt(q.field(QStringLiteral("KIND")).asInteger());
            const QString datei = q.field(m_tabelle.dateiSpalte).asString();
            if (!ReportArtAlsBasisGeeignet(art))
                continue;
            const QString pfad = DruckvorlagenDateinameMitPfadBilden(datei, art);
            // A row whose file is missing is not offered, because loading it would quietly end in
            // an empty template.
            if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
                continue;
            TBasisVorlage b;
            b.id = q.field(QStringLiteral("ID")).asInteger();
            b.name = q.field(m_tabelle.nameSpalte).asString();
            // The letterheads' base list shows the name alone.
            if (q.field(QStringLiteral("IS_SYSTEM")).asInteger() == -1 && m_tabelle.kategorie != vkBriefpapierDruckvorlagen)
                b.name += QStringLiteral(" (System)");
            b.art = art;
            b.sprache = q.field(QStringLiteral("LANGUAGE")).asInteger();
            b.datei = datei;
            if (m_tabelle.kategorie == vkListenDruckvorlagen) {
                b.datenArt = q.field(QStringLiteral("STATISTIC_TYPE")).asInteger();
                b.auswertungsArt = q.field(QStringLiteral("STATISTIC_SUBTYPE")).asInteger();
            }
            m_basis.push_back(b);
        }
    } catch (const std::exception &) {
        return 255;
    }
    return 0;
}

// Creates the row with its defaults and posts it at once, then returns it to edit state so that
// later changes go to the same row. Returns 255 if posting fails. The report itself is not loaded
// here.
std::uint8_t TDruckvorlagenNeuBearbeitenDM::pub_NeuenDatensatzErzeugen()
{
    db::FbQuery &q = *m_zeile;
    q.close();
    // The query has to be open before a row can be appended. The negative ID opens it without
    // aiming at an existing template.
    q.param(QStringLiteral("ID")).setInteger(-10000);
    q.open();
    q.append();
    companycontext::stampAudit(q, true);
    auto f = [&](const char *spalte) -> db::Field & { return q.field(QString::fromLatin1(spalte)); };
    f("KIND").setInteger(pub_ZuVerwendendeReportArt);
    f("FINALIZED").setInteger(0);
    f("PROGRAM_VERSION").setString(QString::fromLatin1(DatenbankProgrammVersion));
    f("IS_SYSTEM").setInteger(0);
    f("ARCHIV").setInteger(0);
    f("DELETED").setInteger(0);
    f("LANGUAGE").setInteger(spDeutsch);
    q.field(m_tabelle.versionSpalte).setInteger(1);
    if (m_tabelle.kategorie == vkVorgangsDruckvorlagen) {
        f("CURRENCY_KIND").setInteger(0);
        for (const char *s : {"SHOW_CURRENCY_IN_DISPLAYFORMAT", "SHOW_COLUMN_POSITION", "SHOW_COLUMN_UNIT", "SHOW_COLUMN_PRODUCTNO",
                              "SHOW_PRICES", "SHOW_RUNNING_TOTAL"})
            f(s).setInteger(-1);
        for (const char *s : {"SHOW_PRODUCT_PICTURE", "COLORED_POSITIONS"})
            f(s).setInteger(0);
        f("COLOR_POSITIONS_ODD").setInteger(16777215);
        f("COLOR_POSITIONS_EVEN").setInteger(16777215);
    } else if (m_tabelle.kategorie == vkListenDruckvorlagen) {
        // For a list these two members must already hold the wanted evaluation, as they go into
        // the row unchecked.
        f("STATISTIC_TYPE").setInteger(pub_ZuVerwendendeAuswertungsDatenArt);
        f("STATISTIC_SUBTYPE").setInteger(pub_ZuVerwendendeAuswertungsArt);
    } else {
        f("USE_FOLDINGMARK").setInteger(-1);
        f("USE_ADDRESSROW").setInteger(0);
        f("USAGEOPTION_PAGE1").setInteger(1);
        f("USAGEOPTION_PAGE2").setInteger(1);
        // Empty, not the columns' default 0: a height of 0 would squash the documents' head and foot.
        for (const char *s : {"TEMPLATE_TITLE_HEIGHT", "TEMPLATE_HEADER_HEIGHT", "TEMPLATE_FOOTER_HEIGHT", "TEMPLATE_GROUPHEADER_HEIGHT",
                              "TEMPLATE_GROUPFOOTER_HEIGHT"})
            f(s).clear();
    }
    if (!ZeilePosten())
        return 255;
    q.edit();
    // A new row has no file yet. The empty name tells the save routine that there is no old file
    // to replace.
    UrspruenglicherReportname.clear();
    return 0;
}

// Copies a template through a separate TReportvorlage and then opens the copy for editing in place
// of the current row. It returns 255 if the copy throws, gives no positive ID or cannot be opened.
// The copy runs in this object's own transaction, so it is undone together with the rest of the
// edit.
std::uint8_t TDruckvorlagenNeuBearbeitenDM::pub_VorlageDuplizieren(std::int32_t ID, bool NaechsteVersion)
{
    // A list copy prints the evaluation of its base (an open row's are already taken).
    if (m_tabelle.kategorie == vkListenDruckvorlagen)
        for (const TBasisVorlage &b : m_basis)
            if (b.id == ID && ID != zeilenID()) {
                // These values must be set before kopie is built, because its constructor receives
                // them. The base list has to be filled beforehand, otherwise no entry matches and
                // the previous values stay.
                pub_ZuVerwendendeAuswertungsDatenArt = IntZuAuswertungsDatenArt(b.datenArt);
                pub_ZuVerwendendeAuswertungsArt = IntZuAuswertungsArt(b.auswertungsArt);
            }
    TReportvorlage kopie(pub_ZuVerwendendeReportArt, pub_ZuVerwendendeAuswertungsDatenArt, pub_ZuVerwendendeAuswertungsArt);
    std::int32_t neueID = 0;
    try {
        switch (m_tabelle.kategorie) {
        case vkBriefpapierDruckvorlagen: neueID = kopie.BriefpapierDruckVorlageDuplizieren(transaktion(), ID, NaechsteVersion); break;
        case vkListenDruckvorlagen: neueID = kopie.ListenDruckvorlageDuplizieren(transaktion(), ID, NaechsteVersion); break;
        default: neueID = kopie.VorgangsDruckvorlageDuplizieren(transaktion(), ID, NaechsteVersion); break;
        }
    } catch (const std::exception &) {
        return 255;
    }
    if (neueID <= 0 || !DatensatzOeffnen(neueID, true))
        return 255;
    UrspruenglicherReportname = m_zeile->field(m_tabelle.dateiSpalte).asString();
    m_vorlage->rpvSprache = IntZuSprache(m_zeile->field(QStringLiteral("LANGUAGE")).asInteger());
    return 0;
}

// Opens a row and takes over its file name, language and, for lists, its evaluation. Returns false
// if the ID does not exist. With SchreibschutzAktiv set the row opens for reading only and the
// result is still true, so success does not mean that the row can be edited.
bool TDruckvorlagenNeuBearbeitenDM::DatensatzOeffnen(std::int32_t ID, bool Bearbeiten)
{
    db::FbQuery &q = *m_zeile;
    q.close();
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    if (q.isEmpty())
        return false;
    if (Bearbeiten && !SchreibschutzAktiv)
        q.edit();
    UrspruenglicherReportname = q.field(m_tabelle.dateiSpalte).asString();
    m_vorlage->rpvSprache = IntZuSprache(q.field(QStringLiteral("LANGUAGE")).asInteger());
    if (m_tabelle.kategorie == vkListenDruckvorlagen) {
        pub_ZuVerwendendeAuswertungsDatenArt = IntZuAuswertungsDatenArt(q.field(QStringLiteral("STATISTIC_TYPE")).asInteger());
        pub_ZuVerwendendeAuswertungsArt = IntZuAuswertungsArt(q.field(QStringLiteral("STATISTIC_SUBTYPE")).asInteger());
        m_vorlage->rpvAuswertungsDatenArt = pub_ZuVerwendendeAuswertungsDatenArt;
        m_vorlage->rpvAuswertungsArt = pub_ZuVerwendendeAuswertungsArt;
    }
    return true;
}

// The folder follows from the kind being edited, not from the KIND column of the row. The result
// is empty when no row is open.
QString TDruckvorlagenNeuBearbeitenDM::DateiDerZeile() const
{
    if (!zeileOffen())
        return QString();
    return DruckvorlagenDateinameMitPfadBilden(m_zeile->field(m_tabelle.dateiSpalte).asString(), pub_ZuVerwendendeReportArt);
}

// The sample data is refreshed for the current row and language first, and only then is the file
// loaded into the report.
void TDruckvorlagenNeuBearbeitenDM::ReportLaden(const QString &Datei)
{
    m_daten->Aktualisieren(nullptr, pub_ZuVerwendendeReportArt, zeilenID(), m_vorlage->rpvSprache);
    dateiLaden(Datei);
}

void TDruckvorlagenNeuBearbeitenDM::BasisLaden(const TBasisVorlage &Basis)
{
    if (Basis.id <= 0) {
        ReportLaden(QString());
        return;
    }
    // A base is read from the folder of its own kind. When a quote starts from an invoice
    // template, file and sample data are those of the invoice;
    // pub_ImportierteVorlageAnDieZielReportArtAnpassen can then convert the fields. A base without
    // a kind counts as the kind being edited.
    const TReportArt art = Basis.art == repaKeineAngabe ? pub_ZuVerwendendeReportArt : Basis.art;
    m_daten->Aktualisieren(nullptr, art, Basis.id, IntZuSprache(Basis.sprache));
    dateiLaden(DruckvorlagenDateinameMitPfadBilden(Basis.datei, art));
}

// Ignores spAlle, which is no language a template text could be turned into, and a change to the
// current language. The old language is saved first because the final call needs both to find and
// replace the texts.
void TDruckvorlagenNeuBearbeitenDM::SpracheWechseln(TSprache Neue)
{
    const TSprache alt = m_vorlage->rpvSprache;
    if (Neue == spAlle || Neue == alt)
        return;
    m_vorlage->rpvSprache = Neue;
    m_daten->Aktualisieren(nullptr, pub_ZuVerwendendeReportArt, zeilenID(), Neue);
    m_vorlage->AenderungenNachSprachenwechselDurchfuehren(m_report.get(), alt, Neue);
}

// Loads the file, or starts an empty template when the path is empty or names no existing file.
// The fallback raises no error, so a caller that needs the file must check for it beforehand.
void TDruckvorlagenNeuBearbeitenDM::dateiLaden(const QString &Datei)
{
    if (!Datei.isEmpty() && QFileInfo(Datei).isFile()) {
        m_vorlage->VorlageLaden(Datei);
        return;
    }
    m_report->reportTemplate().newTemplate();
    // Bands are added only if the new template came without any. Header and footer get a height of
    // 25000 and the detail band 8000. A letterhead gets none of these.
    if (m_report->bands().isEmpty() && pub_ZuVerwendendeReportArt != repaBriefpapierDruckvorlagen)
        for (const int typ : {report::Band::Header, report::Band::Detail, report::Band::Footer})
            m_report->addBand(typ)->setHeight(typ == report::Band::Detail ? 8000 : 25000);
}

// Compares the kind stored in the loaded file with the kind being edited. An invoice file loaded
// for a quote is rewritten from invoice to quote. The method returns -1 and leaves the report
// alone if the file names no kind, the kinds are equal or the pipelines have no fields.
int TDruckvorlagenNeuBearbeitenDM::pub_ImportierteVorlageAnDieZielReportArtAnpassen()
{
    const TReportArt quelle = IntZuReportArt(m_vorlage->VorlagenInfo().ReportArt);
    if (quelle == repaKeineAngabe || quelle == pub_ZuVerwendendeReportArt || !pipelinesMitFeldern(*m_report))
        return -1;
    return m_vorlage->ImportierteVorlageAnDieZielReportArtAnpassen(m_report.get(), quelle, pub_ZuVerwendendeReportArt, true);
}

// Relies on NeuerReportname, which DatensatzPruefung sets, and on an open row for group, ID and
// version. Called before that check it would work with an outdated or empty name.
QString TDruckvorlagenNeuBearbeitenDM::NeuenDateinamenDesReportsBilden(std::uint8_t SeitenNr) const
{
    return TReportvorlage::NeuenDateinamenDesReportsBilden(NeuerReportname, m_zeile->field(m_tabelle.gruppenSpalte).asInteger(),
                                                           m_zeile->field(QStringLiteral("ID")).asInteger(),
                                                           m_zeile->field(m_tabelle.versionSpalte).asInteger(), SeitenNr);
}

// Returns an empty string if the row can be saved, otherwise the column the user has to correct.
// It also prepares the save: the row goes into edit state, gets its audit stamp and program
// version, and the name is trimmed in the row and in NeuerReportname. Posting is left to
// ZeilePosten.
QString TDruckvorlagenNeuBearbeitenDM::DatensatzPruefung()
{
    db::FbQuery &q = *m_zeile;
    if (!zeileOffen())
        return m_tabelle.nameSpalte;
    if (!q.isEditing())
        q.edit();
    companycontext::stampAudit(q, false);
    q.field(QStringLiteral("PROGRAM_VERSION")).setString(QString::fromLatin1(DatenbankProgrammVersion));
    const QString name = q.field(m_tabelle.nameSpalte).asString().trimmed();
    q.field(m_tabelle.nameSpalte).setString(name);
    NeuerReportname = name;
    // A name that gives no file name ("///", "...") is refused like an empty one.
    if (name.isEmpty() || TReportvorlage::NeuenDateinamenDesReportsBilden(name, 1, 1, 1, 1).isEmpty())
        return m_tabelle.nameSpalte;
    return QString();
}

// Writes the report to a temporary file, plans the swap and puts the file name into the row; 0
// means all that worked. 1 asks for a look at moved letterhead objects, 251 and 252 stand for
// failures before any file is written, 253 and 254 for a missing target name, with and without an
// old file. 254 also covers a name already taken and a failed write. Swap and posting are still to
// come after a 0.
std::uint8_t TDruckvorlagenNeuBearbeitenDM::ReportSpeichernUndGgfUmbenennen()
{
    db::FbQuery &q = *m_zeile;
    const bool briefpapier = m_tabelle.kategorie == vkBriefpapierDruckvorlagen;
    if (briefpapier) {
        // A letterhead must fit the page: moved objects are shown for a check before anything is written.
        QStringList verschoben;
        try {
            if (ZusammenfassungsbereichEinpassen(m_report->band(report::Band::Summary), m_report->printableHeight(), QString(),
                                                 verschoben)
                != 0)
                return 251;
        } catch (const std::exception &e) {
            MeldungAnwendungsfehlerMitDetails(SpeicherFehler, ausnahmeText(e));
            return 252;
        }
        // The objects have already been moved in the report when this message appears. The next
        // save therefore goes through, provided nothing needs moving any more.
        if (!verschoben.isEmpty()) {
            MeldungHinweis(QStringLiteral("Folgende Objekte wurden verschoben:%1%2\r\nBitte überprüfen Sie, ob die Anpassungen "
                                          "korrekt sind%3.")
                               .arg(QStringLiteral("\r\n"), verschoben.join(QStringLiteral("\r\n")), QString()));
            return 1;
        }
    }
    const QString ordner = ReportArtOrdner(pub_ZuVerwendendeReportArt);
    const QString neuerName = NeuenDateinamenDesReportsBilden(1);
    const QString alterName = UrspruenglicherReportname;
    // The file the template gets: its new name; a template that has a file keeps that one when
    // the name gives none.
    QString zielName = neuerName.isEmpty() ? alterName : neuerName;
    // A name that differs only in case keeps its old spelling. If "Angebot" became "angebot", the
    // paths would differ as text, yet a file system that ignores case would find the old file
    // under the new name, and the check below would refuse the save.
    if (!alterName.isEmpty() && neuerName.compare(alterName, Qt::CaseInsensitive) == 0)
        zielName = alterName;
    const QString ziel = VorlagenDateiImOrdner(ordner, zielName);
    const QString alt = alterName.isEmpty() ? QString() : VorlagenDateiImOrdner(ordner, alterName);
    if (ziel.isEmpty()) {
        MeldungFehler(SpeicherFehler);
        return alterName.isEmpty() ? 254 : 253;
    }
    // Another file of the new name is never written over.
    if (ziel != alt && QFileInfo::exists(ziel)) {
        MeldungAnwendungsfehlerMitDetails(SpeicherFehler, QStringLiteral("Die Datei \"%1\" gibt es bereits.").arg(QDir::toNativeSeparators(ziel)));
        return 254;
    }

    // A template can hold fields from another document kind, and by now it is not known which. So
    // each of the other six kinds is tried as the source; for an invoice these are quotes, orders,
    // delivery notes, credit notes, price inquiries and purchase orders.
    if (istVorgangsArtMitPositionen(m_vorlage->ReportArt()) && pipelinesMitFeldern(*m_report))
        for (const TReportArt andere : {repaDruckvorlagenAngebote, repaDruckvorlagenAuftraege, repaDruckvorlagenLieferscheine,
                                        repaDruckvorlagenRechnungen, repaDruckvorlagenGutschriften,
                                        repaDruckvorlagenPreisanfragen, repaDruckvorlagenBestellungen})
            if (andere != m_vorlage->ReportArt())
                m_vorlage->ImportierteVorlageAnDieZielReportArtAnpassen(m_report.get(), andere, m_vorlage->ReportArt(), false);
    const bool liste = m_tabelle.kategorie == vkListenDruckvorlagen;
    // Results below 253 let the save go on, while 253 and above stop it before a file is written.
    // Letterheads skip this check.
    if (!briefpapier && m_vorlage->RAPCodePruefenAnpassen(true) >= 253)
        return 252;
    if (!briefpapier && !liste)
        m_vorlage->TemplateNameAllerSubreportsZuruecksetzen(m_report.get());

    // The info block repeats the row's data inside the template, so it must be set before
    // saveToFile for the file to contain it. The kind stored here is the one
    // pub_ImportierteVorlageAnDieZielReportArtAnpassen later reads as the source.
    TVorlagenInfo info;
    m_vorlage->VorlagenInfoInitialisieren(info);
    // The cut to 255 characters comes after the conversion, so it limits the text that is actually
    // stored and not the name the user typed.
    info.VorlagenName = TextVerschluesseln(q.field(m_tabelle.nameSpalte).asString()).left(255);
    info.VorlagenVersion = q.field(m_tabelle.versionSpalte).asInteger();
    info.VorlagenGruppenID = q.field(m_tabelle.gruppenSpalte).asInteger();
    info.ReportArt = std::int16_t(q.field(QStringLiteral("KIND")).asInteger());
    info.Sprache = std::int16_t(q.field(QStringLiteral("LANGUAGE")).asInteger());
    info.SeitenNr = 1;
    info.Erstellungsdatum = TVorlagenInfo::zuTageszahl(q.field(QStringLiteral("INSERTDATE")).asDateTime());
    info.Abgeschlossen = q.field(QStringLiteral("FINALIZED")).asInteger() == -1;
    info.Systemvorlage = q.field(QStringLiteral("IS_SYSTEM")).asInteger() == -1;
    if (liste) {
        info.AuswertungsDatenArt = std::int16_t(q.field(QStringLiteral("STATISTIC_TYPE")).asInteger());
        info.AuswertungsArt = std::int16_t(q.field(QStringLiteral("STATISTIC_SUBTYPE")).asInteger());
    }
    m_vorlage->VorlagenInfoSetzen(info);

    // The new file is first written next to its target, so a failed write leaves the existing
    // template untouched. Being in the same folder, it can later be moved into place by a plain
    // rename.
    const QString temporaer = ziel + QStringLiteral(".neu");
    try {
        if (!QDir().mkpath(QFileInfo(ziel).absolutePath()))
            throw FeroltException(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QFileInfo(ziel).absolutePath()));
        QFile::remove(temporaer);
        m_report->reportTemplate().saveToFile(temporaer);
    } catch (const std::exception &e) {
        QFile::remove(temporaer);
        MeldungAnwendungsfehlerMitDetails(SpeicherFehler, ausnahmeText(e));
        return 254;
    }
    // The old file goes once the new one is in place, whether overwritten or renamed.
    Dateitausch.planen(temporaer, ziel, alt);
    if (!q.isEditing())
        q.edit();
    // Only the bare file name is stored, since the folder is derived from the kind whenever the
    // path is built.
    q.field(m_tabelle.dateiSpalte).setString(QFileInfo(ziel).fileName());
    return 0;
}

// A row that is not in edit state has nothing to post and counts as success. The category's own
// message text is handed over for the case that posting fails.
bool TDruckvorlagenNeuBearbeitenDM::ZeilePosten()
{
    if (!m_zeile->isEditing())
        return true;
    return DatensatzPostenMitWiederholung(m_zeile.get(), m_tabelle.postenMeldung, true) == 0;
}

// Fills the text table from the report and then completes empty captions for display. A result
// other than 0 from the reading step is passed on and the captions stay as they are.
int TDruckvorlagenNeuBearbeitenDM::pub_ZuUebersetzendeElementeEinlesen()
{
    if (!m_vorlage)
        return -1;
    const int r = m_vorlage->ZuUebersetzendeElementeEinlesen(m_report.get(), m_texte.get(), true);
    if (r != 0)
        return r;
    // Templates seldom name their bands and objects: the grid shows what the designer calls them.
    QHash<QString, QString> baender;
    for (report::Component *c : report::allComponents(*m_report))
        if (const report::Band *b = c->band())
            baender.insert(b->name(), report::designer::bandCaption(*b));
    memtable::MemTable &t = *m_texte;
    const auto leer = [&t](const char *feld) { return t.field(QString::fromLatin1(feld)).asString().isEmpty(); };
    for (t.first(); !t.eof(); t.next()) {
        // Rows with all three captions filled are skipped, so they are not edited and posted for
        // nothing.
        if (!leer("REPORT_CAPTION") && !leer("BAND_CAPTION") && !leer("OBJECT_USERNAME"))
            continue;
        const QString bericht = t.field(QStringLiteral("REPORT_NAME")).asString();
        t.edit();
        // The main report is recognised by its name. Any other name is labelled as a subreport, so
        // "Sub1" appears as "Unterbericht Sub1".
        if (leer("REPORT_CAPTION"))
            t.field(QStringLiteral("REPORT_CAPTION"))
                .setString(bericht == m_report->name() ? QStringLiteral("Hauptbericht") : QStringLiteral("Unterbericht ") + bericht);
        // A band name missing from the map gives an empty string, so the caption then simply stays
        // empty.
        if (leer("BAND_CAPTION"))
            t.field(QStringLiteral("BAND_CAPTION")).setString(baender.value(t.field(QStringLiteral("BAND_NAME")).asString()));
        if (leer("OBJECT_USERNAME"))
            t.field(QStringLiteral("OBJECT_USERNAME")).setString(t.field(QStringLiteral("OBJECT_NAME")).asString());
        t.post();
    }
    // The loop leaves the table at its end, so the cursor is set back to the first text for
    // whoever shows it.
    m_texte->first();
    return 0;
}

// Counterpart of pub_ZuUebersetzendeElementeEinlesen: it takes the edited texts from the same
// table back into the report in memory. The file changes only with the next save.
std::uint8_t TDruckvorlagenNeuBearbeitenDM::pub_NeueInhalteInFesteTextelementeEintragen()
{
    if (!m_vorlage)
        return 255;
    // Nothing read yet: nothing to write back (an empty table would match no text anyway).
    if (!m_texte->isOpen())
        return 0;
    return m_vorlage->NeueInhalteInFesteTextelementeEintragen(m_report.get(), m_texte.get(), true);
}

// Changes the fonts in the loaded report only, so the result reaches the file with the next save.
// 255 means there is no template object to work with; other results come straight from
// TReportvorlage.
std::uint8_t TDruckvorlagenNeuBearbeitenDM::pub_SchrifteinstellungenAendern(const QString &Schriftart, int SchriftgroesseVon,
                                                                           int SchriftgroesseAuf)
{
    if (!m_vorlage)
        return 255;
    return m_vorlage->SchrifteinstellungenAendern(m_report.get(), Schriftart, SchriftgroesseVon, SchriftgroesseAuf);
}

} // namespace ferolt::workshop
