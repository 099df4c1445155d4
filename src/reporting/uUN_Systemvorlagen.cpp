/*
 * Compares the shipped templates with a company's index rows and files, and adds or renews what
 * differs. SystemvorlagenBereitstellen drives the work: for each template it finds or creates the
 * index row, fills empty defaults, then decides whether the row's file is missing, current,
 * outdated or edited. File writes are collected as jobs during the database work and carried out
 * after it. The static template lists tie the steps together: kind and name find the row, the
 * resource path finds the body and its earlier stamps. The mandate form stands apart, with a file
 * but no row.
 */
#include "uUN_Systemvorlagen.h"

#include "uUN_Reportvorlage.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include "platform/core/FeroltException.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

using ferolt::configuration::TDruckUndExportOptionen;

// Columns of the document template table that a new row switches on. The letterhead branch of
// zeileAnlegen does not touch them.
const QStringList Schalter = {QStringLiteral("SHOW_CURRENCY_IN_DISPLAYFORMAT"), QStringLiteral("SHOW_EMPLOYEE"),
                              QStringLiteral("SHOW_SIGNATURE"),  QStringLiteral("SHOW_COLUMN_POSITION"),
                              QStringLiteral("SHOW_COLUMN_UNIT"), QStringLiteral("SHOW_COLUMN_PRODUCTNO"),
                              QStringLiteral("SHOW_PRICES"),      QStringLiteral("SHOW_RUNNING_TOTAL")};

// Both index tables hold the same kind of data under different names; keeping the names here lets
// one query text serve both.
struct Tabelle
{
    // The members are all QStrings and tabelleVon fills them by position, so swapping two of them
    // still compiles but puts a wrong name into the SQL.
    QString name, idGenerator, gruppenGenerator, nameSpalte, versionSpalte, gruppenSpalte, dateiSpalte;
};

// The sign of VorgangsArt picks the table: -1 gives the layouts, 0 to 8 the print templates. The
// returned reference stays valid because both entries are function statics.
const Tabelle &tabelleVon(const TSystemvorlage &v)
{
    static const Tabelle briefpapier{QStringLiteral("BAS_REPORTING_LAYOUTS"), QStringLiteral("BAS_REP_LAYOUTS_PRIMARYKEY"),
                                     QStringLiteral("BAS_REP_LAYOUTS_GROUPID"), QStringLiteral("LAYOUT_NAME"),
                                     QStringLiteral("LAYOUT_VERSION"), QStringLiteral("LAYOUT_GROUPID"),
                                     QStringLiteral("FILENAME_PAGE1")};
    static const Tabelle vorgang{QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"), QStringLiteral("BAS_REP_PRINTTEMPL_PRIMARYKEY"),
                                 QStringLiteral("BAS_REP_PRINTTEMPL_GROUPID"), QStringLiteral("TEMPLATE_NAME"),
                                 QStringLiteral("TEMPLATE_VERSION"), QStringLiteral("TEMPLATE_GROUPID"), QStringLiteral("FILENAME")};
    return v.VorgangsArt < 0 ? briefpapier : vorgang;
}

// An id of 0 means that no row was found, and SystemvorlagenBereitstellen then creates one. The
// file name is kept as stored in the row; the path is added later.
struct Zeile
{
    std::int32_t id = 0;
    QString datei;
};

// The system row of that kind and name, if any.
Zeile systemzeile(TFO_HauptdatenModulDM &dm, db::FbTransaction *t, const TSystemvorlage &v)
{
    const Tabelle &tab = tabelleVon(v);
    auto q = dm.HoleFreieTEMPQuery(t);
    // Table and column names go in as text because SQL cannot bind identifiers; they come from the
    // fixed sets in tabelleVon. DELETED is not tested, so a system row flagged as deleted is still
    // found and no second one is made.
    q->sql() << QStringLiteral("select ID, %1 from %2").arg(tab.dateiSpalte, tab.name)
             << QStringLiteral("where (KIND = :KIND) and (%1 = :NAME) and (IS_SYSTEM = -1) order by ID").arg(tab.nameSpalte);
    q->param(QStringLiteral("KIND")).setInteger(v.ReportArt);
    q->param(QStringLiteral("NAME")).setString(v.VorlagenName);
    q->open();
    Zeile z;
    // One record is read: if several system rows share kind and name, the one with the lowest ID
    // counts.
    if (!q->eof()) {
        z.id = q->field(QStringLiteral("ID")).asInteger();
        z.datei = q->field(tab.dateiSpalte).asString();
    }
    return z;
}

// Appends and posts a system row inside the given transaction and returns its ID and file name.
// The file itself is left to the write jobs of SystemvorlagenBereitstellen.
Zeile zeileAnlegen(TFO_HauptdatenModulDM &dm, db::FbTransaction *t, const TSystemvorlage &v)
{
    const Tabelle &tab = tabelleVon(v);
    auto neu = dm.HoleFreieTEMPQuery(t);
    // The generators must be linked before append, since the ID and the group number are read
    // right after it, still before post, to build the file name.
    neu->addGeneratorLink(QStringLiteral("ID"), tab.idGenerator);
    neu->addGeneratorLink(tab.gruppenSpalte, tab.gruppenGenerator);
    // The query is there for its columns: with an ID that no row is expected to have, it opens an
    // empty, editable set into which append puts the new row.
    neu->sql() << QStringLiteral("select * from ") + tab.name << QStringLiteral("where ID = -10000");
    neu->setLive(true);
    neu->setReadOnly(false);
    neu->open();
    neu->append();
    companycontext::stampAudit(*neu, true);
    auto f = [&](const QString &spalte) -> db::Field & { return neu->field(spalte); };
    Zeile z;
    z.id = f(QStringLiteral("ID")).asInteger();
    z.datei = TReportvorlage::NeuenDateinamenDesReportsBilden(v.VorlagenName, f(tab.gruppenSpalte).asInteger(), z.id, 1, 1);
    f(QStringLiteral("KIND")).setInteger(v.ReportArt);
    f(QStringLiteral("FINALIZED")).setInteger(-1);
    // Flags in these tables use -1 for yes and 0 for no. systemzeile searches for IS_SYSTEM = -1,
    // so with another value here the row would not be found again and each run would add one more.
    f(QStringLiteral("IS_SYSTEM")).setInteger(-1);
    f(QStringLiteral("ARCHIV")).setInteger(0);
    f(QStringLiteral("DELETED")).setInteger(0);
    f(QStringLiteral("LANGUAGE")).setInteger(1);
    f(tab.nameSpalte).setString(v.VorlagenName);
    // SystemvorlagenDatei writes the same version into the file header, so the two have to change
    // together.
    f(tab.versionSpalte).setInteger(1);
    f(tab.dateiSpalte).setString(z.datei);
    f(QStringLiteral("PROGRAM_VERSION")).setString(QString::fromLatin1(DatenbankProgrammVersion));
    if (v.VorgangsArt < 0) {
        f(QStringLiteral("USE_FOLDINGMARK")).setInteger(-1);
        f(QStringLiteral("USE_ADDRESSROW")).setInteger(0);
        f(QStringLiteral("USAGEOPTION_PAGE1")).setInteger(1);
        f(QStringLiteral("USAGEOPTION_PAGE2")).setInteger(1);
        // The document keeps its head; its foot makes room for the letterhead's (millimetres).
        f(QStringLiteral("TEMPLATE_HEADER_HEIGHT")).setDouble(-1);
        f(QStringLiteral("TEMPLATE_FOOTER_HEIGHT")).setDouble(32);
    } else {
        f(QStringLiteral("CURRENCY_KIND")).setInteger(0);
        // The order matters: all switches go on first, then the two price switches go off again
        // for kinds 2 and 8. An invoice (3) keeps SHOW_PRICES at -1, while a delivery note (2)
        // ends with 0.
        for (const QString &s : Schalter)
            f(s).setInteger(-1);
        // The delivery note and the price request show no prices.
        if (v.VorgangsArt == 2 || v.VorgangsArt == 8)
            for (const char *s : {"SHOW_PRICES", "SHOW_RUNNING_TOTAL"})
                f(QString::fromLatin1(s)).setInteger(0);
        f(QStringLiteral("SHOW_PRODUCT_PICTURE")).setInteger(0);
        f(QStringLiteral("COLORED_POSITIONS")).setInteger(0);
    }
    neu->post();
    return z;
}

// Puts the row's ID into the German default slots that still hold 0 and leaves other values alone.
// It runs for rows that already existed too, so a slot that has gone back to 0 is filled at the
// next run.
void standardsSetzen(db::FbTransaction *t, const TSystemvorlage &v, std::int32_t id)
{
    TGlobal *g = Global();
    // Without a loaded configuration no default is set, but the rows are still made; a later run
    // with the configuration present catches up.
    TDruckUndExportOptionen *o = g && g->glKonfiguration ? g->glKonfiguration->DruckUndExportOptionen() : nullptr;
    if (!o)
        return;
    if (v.VorgangsArt < 0) {
        // One letterhead serves the nine document kinds, so each slot is tested by itself. If the
        // firm has chosen its own letterhead for kind 3, that slot stays and any of the others
        // holding 0 are filled.
        for (int art = 0; art <= 8; ++art)
            if (o->StandardBriefpapierID(spDeutsch, std::uint8_t(art)) == 0)
                o->SetzeStandardBriefpapierIDInDatenbank(t, spDeutsch, std::uint8_t(art), id);
    } else if (o->StandardDruckVorlagenID(spDeutsch, std::uint8_t(v.VorgangsArt)) == 0) {
        o->SetzeStandardDruckvorlagenIDInDatenBank(t, spDeutsch, std::uint8_t(v.VorgangsArt), id);
    }
}

struct Schreibauftrag
{
    // Points into a template list instead of copying the entry. This holds because
    // Systemvorlagen() and DemoBriefpapierSeiten() return function statics, which outlive the job;
    // a pointer to a temporary would not do.
    const TSystemvorlage *vorlage;
    QString datei;
};


// The stamps of the bodies the program has shipped so far (MD5, hex), per template: a company's
// file whose body has one of them is untouched by the firm and is brought up to date at the next
// logon. A change of a shipped body adds the outgoing body's stamp here.
const QHash<QString, QList<QByteArray>> &fruehereStempel()
{
    // The keys must equal the resource paths in Systemvorlagen(). Stamps have to be lower-case
    // hex, as toHex() returns, and are taken over the body without the file header; a stamp over
    // the whole file would not match.
    static const QHash<QString, QList<QByteArray>> stempel = {
        {QStringLiteral(":/systemvorlagen/angebot.xml"),
         {"27ca06431f88e58e324c09ac3886cf59", "f481570666a237f257317788373c3fd9", "67debe4e27f4ebb0bacf7f9f327a8b2c", "c18af63897a0d19553dae2907824bf81", "c3d02136cc3b0ff1b7b16c107ad1d66b", "07b2725370a2e3b548ed21bd0faeac8c", "a4526b928ada692ade5f06265ca9d6a5", "255612796890cdafb0dafdf1610d0fe6", "ab4a23949055576ea878fcbbf56394a6", "c2d6e969d08c3e1fa0e8f224dfde3f44", "91932438625ac70a386ccca9dba8b685", "55ef4bd345e0f57fa8947f71de475976", "ab1dbef2b0fa0bd637cc5f4e328aea5e", "a28b10ac6f0d4f74321803cec636dc6e", "f2af4b0bceca1c4d30680fad30288b20", "ab9eab68e3ed4476b9f7d102f42bec30", "ff92a690bdbb03627e074fa2edf58a8b", "c7651b07b316832203bf89c2ad765f0c", "31499947cc7ae01a747d4cf409cb414c", "0b6341fc9c6398d635d30b300204aae4", "17dbc1610e39f147789dc3623c24ad1c"}},
        {QStringLiteral(":/systemvorlagen/auftrag.xml"),
         {"9c5fa1d1c403edb3e55dff5ac9217b21", "c98e9524aeae4b9e85198bedaa724e7a", "b95dd42dc7babd15f4a48e344f9ed38f", "dcd8673bd8c201dfe7bfe7323369372b", "ce32971c7ab9bbe77a20cdf9e017f25c", "f14c8b74bb4c3b2c528795844b23f776", "e8ab1bfc893410d7d306b97e225d011a", "3613a3310dddf91f7e20835ae2322bed", "4184d04b0247ffd4cd2d124934874dd5", "817797baea6620040d198a63c96ab145", "09afc2a8b45be8a73b863bed3d2cca0e", "8dc553eeb1568f6ae1698b1ff030390b", "5b078b70e08afd3d1e9e14b288a60007", "afb40670b8a9763d9d86e0fe484e30cf", "71b728ffd2cc878dca0a6414cdf0d56b", "93b881d2ddeea45bd537841e8c453358", "6a5583bbbd31a1b7a651fce27e82aaa3", "894e286a868f42f5e9f97a3357d240a5", "e21c3a2c3a91f678874374545d76b018", "776a2f9975eed95f476e06c7ea0475f4", "f1033a1050a6ccd7b47601dbb408cade"}},
        {QStringLiteral(":/systemvorlagen/bestellung.xml"),
         {"b3c40d8fbcb1d78667a89105d0554729", "2435063c41e93f981ced8d3782960889", "401bdb9db46e82208f30c592fbd094ce", "dc5b866eab448af142063fcad2a72acd", "0660d2c912d9604331efb64c199cd0e0", "b5d9c9dae61cd4994306831ffe093b4d", "bf21fd3b85eae6a0652c15a33855da38", "7a94b7d611e7fbd1d7f11c8182e7ba07", "bf34c4763fb86e15d932f4f2f298b3c0", "e1590cf8aabc73641e6930a081157ef4", "0e4e0238fdc23dc98a316d8a31a33c90", "12cb35dc4739d5ca464236ced40cd2ca", "3bb52053d98ccc5ba65c8eaf874005a9", "e7eac5fd1c559209c863c7abe3291a50", "3702e24102c7c462ec7f4b23e8538c39", "163bdb8c8a1f04c77ce34fe641003554", "a1f9ea958842d6e2aa2b77c4a52ca03f"}},
        {QStringLiteral(":/systemvorlagen/brief.xml"),
         {"98ae1079bc53086fc2c7da96bbff1e8f", "4b85909e3d431bef5de1dbbb33755a68", "78cf5451a8ba8c944812ca84af7568b7", "6fb8e7bc6f0f25a22cb115f7f47df5f5", "1a97a7837494013b7c25472ef87b20e5", "93058664fb11cb088ae556ca1c824c92", "a2f30808eb4379839e2e9dae724ecf53", "bd7000c9003be9120da58baec27576fc", "6369d6f16c60f085e2518e9d5baf7b9b"}},
        {QStringLiteral(":/systemvorlagen/briefpapier.xml"),
         {"c12886edcf2454f61d81d9c269069b1d", "3763701eeb01c320918eb776bb43b371", "de1a0667a5193912a6442292c65455c0", "5c04c3fc390840fcbe9fc1887b4cdcb5", "7640c741cc2bfbc240331c00ed190416", "87316b095ae9279bc7c3de804c09cdc6", "f080ba0deae29bcff3f6e139adf3fa97"}},
        {QStringLiteral(":/systemvorlagen/gutschrift.xml"),
         {"8ed9231190124d8d2a45b44fab7a75ae", "dae48830f0f8a792587ff268ea3144c0", "c59874fb5e85d29b8aa2c2f6607c9bf2", "639fc02ec72a82dc90ea9eaeb557a413", "f6a7673ec3c4a04d3b40848c6fe157e8", "683bdac525b39bd5216512e91f28fa70", "79d4c5faffe6e57abcfb7f851a1d9be2", "ed0a8003534d7469d71aa469f0511f82", "269db0bdb2a26568941a3801ee04e54e", "90e18e1db850942fe50d09d594b0e662", "3735bf63da1f8dc190cca0f862b8b6b4", "a594509f368d8351dcedecdad06cc19f", "d636ef90b2cd06d4a484ce60e7e7ac9f", "6d7d608b5a01d8f210bc14b3d04a2d4d", "4b7ca69a6546566a91ed021c93114a3e", "969a1961ff817633a62414c6030f2b44", "4e5a90abe52e1b3d210b483c27d23e87", "9fa9f4e292b86459ab1fff11b2b4855e"}},
        {QStringLiteral(":/systemvorlagen/lieferschein.xml"),
         {"2600e5bf0d1da730c027e19818fee8ff", "1cff1d26f82674aa82b458bb3ab8bc01", "e839c553044fdf0ab9c88dfeed092e85", "4552111550411b70408efc9bd3659974", "96ca4291bf21cb646c49b84ef8ae3e75", "2ea13573712b4800cc570d3039272ac0", "c074a89476a4f5d02c47d6cc84ed1425", "11ee627fafac872b8e4ce4b2ebf82578", "6119fb9693d805eb2cd4bd225ed6f83a", "757c9ea15ee356cece6163dd08c151ee", "c0b82bde95d34f399e744a8531423859", "d3970286bdd3955acd53e860f761c14c", "8dd761b8546ab7aa2351211d1121fe21", "ceffe605d45027495afa6a95301d4dd0"}},
        {QStringLiteral(":/systemvorlagen/mahnung.xml"),
         {"506e24ad6fb4d14939bfd5b1d453cc82", "8a36b50736ac3a54e621186fb918d434", "9cb66030d827407ce9d3c6ebb080a3da", "344e06ae05c139ad1d2505cd09074ccb", "10301d980b5f46400d967b128d6f8f1e", "ed02b0bcfd880036892eb996e6f867b8", "75f7aa2d0268574f6ab46d2500f8d89b", "95ad17f3a687c6a98a3008fc4461e912", "5abd8e74d4992a8b43179205ee08c799"}},
        {QStringLiteral(":/systemvorlagen/preisanfrage.xml"),
         {"be1b9a39fd7dd653cd0c6185b3949a6a", "7f9e3ccf50f72c135087a10f382c4c47", "cefde765e0b5c09fba942e51eba58bf6", "6b11f6ae5c314eaa8bc29d4eb7f7d321", "0df021f793df99108e2f11192dc6bba3", "ac1c92a8e5bdb98afc60091929a07377", "660555a00842f189bbc2db380d45fc34", "5e00fa917b8dea11469a303a637663d2", "8d9132dc69ad97d0a938916ee4f84f38", "1e29ed1b800dc99792b71a7a9253bd08"}},
        {QStringLiteral(":/systemvorlagen/rechnung.xml"),
         {"94fdb8e404015790b0e3516bc027f27c", "76e927f3295ecc1dbf31722b047e35a6", "65d1326bbfa71126d9f061114a761409", "8ca6d70fa0d212b6748b0b0a3469a3e9", "abe54c1c039071f5f6631b2c3efe7ac8", "34ae55a2b1194b81825821ceae7cafc5", "712df13a2db04aadeccdb7bef1a3a191", "ac9982dd62a353009f947fdfcc3f5109", "4c5fbe9c372cba769d5762f04b6e3695", "d172b02fcd44e70c0307b69f7ef20850", "19674c6e54265792e1cbfcf199e2f644", "ae31b75b3867ca2c966ae61291af0314", "e5c40d0678a7a8a2f43fd8ff3ea3f924", "9dbfcd1260afa335970f5eb601754e8e", "6c7a090fa31353e231fa5b6f0ced72b9", "3ac90fe6677f8c513acf5a37c9283856", "9b7daf9d7b1d57a0be7cda37bbb73c55", "1b8960ee89749613c2926bb4c5a9ac49", "dfe86a5f875223e531067da61aa0f71e", "793a29b268f6e3277a4c8de638f5359e", "530cd2490e360fea1cc7f4cc7a7bf097", "5a05dcf0180f75825cf2db94fa822706", "6b4e25fdfb90b646739e8e380f9c26a5"}},
    };
    return stempel;
}

bool unveraendertAusgeliefert(const TSystemvorlage &v, const QByteArray &datei)
{
    // For a path without stamps value() gives an empty list, and then the current body alone
    // counts as unchanged.
    return AusgeliefertUnveraendert(datei, SystemvorlagenKoerper(v), fruehereStempel().value(v.Ressource));
}

// An unreadable file gives the same empty result as an empty one. In SystemvorlagenBereitstellen
// that content is shorter than the header, so it is not taken for a shipped file and the existing
// file is not overwritten.
QByteArray dateiInhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Beside a template the firm has edited, the shipped one as the next version of its group (a copy
// of the row as the workshop makes it, not a system row): once, where no row of the group has the
// shipped file yet. Its file name.
QString nebenAnbieten(TFO_HauptdatenModulDM &dm, db::FbTransaction *t, const TSystemvorlage &v, std::int32_t systemID)
{
    const Tabelle &tab = tabelleVon(v);
    auto q = dm.HoleFreieTEMPQuery(t);
    // The inner select fetches the group of the system row, so every version of that group not
    // marked as deleted is examined, the system row itself included.
    q->sql() << QStringLiteral("select %1 from %2").arg(tab.dateiSpalte, tab.name)
             << QStringLiteral("where (%1 = (select %1 from %2 where ID = :ID)) and (coalesce(DELETED, 0) = 0)")
                    .arg(tab.gruppenSpalte, tab.name);
    q->param(QStringLiteral("ID")).setInteger(systemID);
    const QByteArray koerper = SystemvorlagenKoerper(v);
    for (q->open(); !q->eof(); q->next()) {
        const QString datei = DruckvorlagenDateinameMitPfadBilden(q->fieldByIndex(0).asString(), v.ReportArt);
        // The comparison starts after the header, because a copy may carry another name or version
        // there. A copy offered for an earlier body does not match, so a newer shipped body gets
        // an offer of its own.
        if (!datei.isEmpty() && dateiInhalt(datei).mid(TVorlagenInfo::Groesse) == koerper)
            return QString();
    }
    TReportvorlage kopie(v.ReportArt);
    // The same sign test as in tabelleVon chooses the copy method. The copy is made in the
    // caller's transaction, together with the other row changes of the run.
    const std::int32_t id = v.VorgangsArt < 0 ? kopie.BriefpapierDruckVorlageDuplizieren(t, systemID, true)
                                              : kopie.VorgangsDruckvorlageDuplizieren(t, systemID, true);
    // An empty name tells the caller to queue no file, here because copying gave no ID, above
    // because the group already has the shipped body.
    return id > 0 ? kopie.DateiNameSeite1() : QString();
}
} // namespace

// Kind and VorlagenName are the search key of systemzeile, so renaming an entry makes the next run
// create a second row beside the old one. VorgangsArt also serves as the number of the default
// slot, and Ressource as the key of the earlier stamps.
const QList<TSystemvorlage> &Systemvorlagen()
{
    static const QList<TSystemvorlage> liste = {
        {repaBriefpapierDruckvorlagen, -1, QStringLiteral("Standard-Briefpapier"), QStringLiteral(":/systemvorlagen/briefpapier.xml")},
        {repaDruckvorlagenAngebote, 0, QStringLiteral("Angebot (Standard)"), QStringLiteral(":/systemvorlagen/angebot.xml")},
        {repaDruckvorlagenAuftraege, 1, QStringLiteral("Auftragsbestätigung (Standard)"), QStringLiteral(":/systemvorlagen/auftrag.xml")},
        {repaDruckvorlagenLieferscheine, 2, QStringLiteral("Lieferschein (Standard)"), QStringLiteral(":/systemvorlagen/lieferschein.xml")},
        {repaDruckvorlagenRechnungen, 3, QStringLiteral("Rechnung (Standard)"), QStringLiteral(":/systemvorlagen/rechnung.xml")},
        {repaDruckvorlagenGutschriften, 4, QStringLiteral("Gutschrift (Standard)"), QStringLiteral(":/systemvorlagen/gutschrift.xml")},
        {repaDruckvorlagenMahnungen, 5, QStringLiteral("Mahnung (Standard)"), QStringLiteral(":/systemvorlagen/mahnung.xml")},
        {repaDruckvorlagenBriefe, 6, QStringLiteral("Brief (Standard)"), QStringLiteral(":/systemvorlagen/brief.xml")},
        {repaDruckvorlagenBestellungen, 7, QStringLiteral("Bestellung (Standard)"), QStringLiteral(":/systemvorlagen/bestellung.xml")},
        {repaDruckvorlagenPreisanfragen, 8, QStringLiteral("Preisanfrage (Standard)"), QStringLiteral(":/systemvorlagen/preisanfrage.xml")},
    };
    return liste;
}

// Both entries bear one name because they are two pages of one letterhead. Their order is fixed:
// SystemvorlagenBereitstellen uses one index for this list and for the columns FILENAME_PAGE1 and
// FILENAME_PAGE2.
const QList<TSystemvorlage> &DemoBriefpapierSeiten()
{
    static const QList<TSystemvorlage> liste = {
        {repaBriefpapierDruckvorlagen, -1, QStringLiteral("Demo-Briefpapier"), QStringLiteral(":/systemvorlagen/demo-briefpapier.xml")},
        {repaBriefpapierDruckvorlagen, -1, QStringLiteral("Demo-Briefpapier"),
         QStringLiteral(":/systemvorlagen/demo-briefpapier-folgeseite.xml")},
    };
    return liste;
}

// Kept out of Systemvorlagen(), so that SystemvorlagenBereitstellen makes neither a row nor a
// default for it.
const TSystemvorlage &Mandatsvorlage()
{
    static const TSystemvorlage v{repaKeineAngabe, 255, QStringLiteral("SEPA-Lastschriftmandat"),
                                  QStringLiteral(":/systemvorlagen/sepa-lastschriftmandat.xml")};
    return v;
}

QString MandatsvorlagenDatei()
{
    // The template's name also forms the name of the company's file, so after a change of it a
    // form saved earlier would no longer be found.
    return VorlagenDateiImOrdner(DruckvorlagenOrdner(), Mandatsvorlage().VorlagenName);
}

bool MandatsvorlageLaden(report::Report &Report)
{
    const QString datei = MandatsvorlagenDatei();
    if (!datei.isEmpty() && QFileInfo::exists(datei)) {
        // A FeroltException ends in a message and control falls through to the shipped form below.
        // Exceptions of other types leave the method.
        try {
            Report.reportTemplate().loadFromFile(datei);
            return true;
        } catch (const FeroltException &e) {
            MeldungFehler(QStringLiteral("Die Druckvorlage des SEPA-Mandats kann nicht gelesen werden; das mitgelieferte Formular wird "
                                         "verwendet.\r\n%1\r\n%2")
                              .arg(QDir::toNativeSeparators(datei), e.message()));
        }
    }
    // QBuffer reads from this array without copying it, so the array has to live until
    // loadFromStream has returned.
    QByteArray bytes = SystemvorlagenDatei(Mandatsvorlage());
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    Report.reportTemplate().loadFromStream(puffer);
    return false;
}

QByteArray SystemvorlagenKoerper(const TSystemvorlage &Vorlage)
{
    QFile f(Vorlage.Ressource);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool AusgeliefertUnveraendert(const QByteArray &Datei, const QByteArray &Koerper, const QList<QByteArray> &FruehereStempel)
{
    // A file shorter than the header has no body. With the 2408-byte header, a file of 2000 bytes
    // is turned away here; mid() would give an empty array for it, which would equal an empty
    // Koerper.
    if (Datei.size() < TVorlagenInfo::Groesse)
        return false;
    const QByteArray koerper = Datei.mid(TVorlagenInfo::Groesse);
    // The hash is computed when the direct comparison fails. The header plays no part, so a file
    // that differs from the shipped one there and nowhere else still counts as unchanged.
    return koerper == Koerper || FruehereStempel.contains(QCryptographicHash::hash(koerper, QCryptographicHash::Md5).toHex());
}

// Starts from the header defaults of the template's kind and overrides name, version and flags.
// The header must come first, since the comparisons cut off TVorlagenInfo::Groesse bytes to reach
// the body.
QByteArray SystemvorlagenDatei(const TSystemvorlage &Vorlage)
{
    const TReportvorlage v(Vorlage.ReportArt);
    TVorlagenInfo info;
    v.VorlagenInfoInitialisieren(info);
    info.VorlagenName = Vorlage.VorlagenName;
    info.VorlagenVersion = 1;
    // The demo letterhead is a row of the company like any it makes itself.
    info.Systemvorlage = Vorlage.VorlagenName != DemoBriefpapierSeiten().first().VorlagenName;
    info.Abgeschlossen = true;
    return info.alsBytes() + SystemvorlagenKoerper(Vorlage);
}

// For a new company with no kinds given, the ten shipped templates get ten rows and NeueZeilen
// becomes 10. A later run whose files still match queues nothing for them and leaves both counters
// at 0.
TSystemvorlagenErgebnis SystemvorlagenBereitstellen(db::FbTransaction *Transaktion, const QList<TReportArt> &Arten)
{
    TSystemvorlagenErgebnis e;
    // Without the data module the result comes back empty, which looks the same to the caller as a
    // run with nothing to do.
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return e;
    std::unique_ptr<db::FbTransaction> eigene;
    db::FbTransaction *t = Transaktion;
    // A transaction passed in is used but not committed here, so in that case the files are
    // written before the caller commits the rows.
    if (!t) {
        eigene = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain);
        eigene->start();
        t = eigene.get();
    }
    QList<Schreibauftrag> auftraege;
    for (const TSystemvorlage &v : Systemvorlagen()) {
        if (!Arten.isEmpty() && !Arten.contains(v.ReportArt))
            continue;
        Zeile z = systemzeile(*dm, t, v);
        if (z.id == 0) {
            z = zeileAnlegen(*dm, t, v);
            ++e.NeueZeilen;
        }
        // Comes before the file checks, so the default refers to the row even when its path is
        // empty or the file cannot be written later.
        standardsSetzen(t, v, z.id);
        const QString datei = DruckvorlagenDateinameMitPfadBilden(z.datei, v.ReportArt);
        if (datei.isEmpty())
            continue;
        if (!QFileInfo::exists(datei)) {
            auftraege << Schreibauftrag{&v, datei};
            continue;
        }
        // After an update: a shipped file the firm left alone takes the new body; one it edited
        // stays as it is, and the new one is offered beside it.
        const QByteArray vorhanden = dateiInhalt(datei);
        // Compares the whole file, header included. A file with the shipped body but another
        // header gets past this test and is rewritten by the branch below.
        if (vorhanden == SystemvorlagenDatei(v))
            continue;
        if (unveraendertAusgeliefert(v, vorhanden)) {
            auftraege << Schreibauftrag{&v, datei};
            ++e.AktualisierteDateien;
        } else if (const QString neben = nebenAnbieten(*dm, t, v, z.id); !neben.isEmpty()) {
            // The job names the file of the copy, so the edited file keeps its content. An edited
            // invoice thus leads to one more row and one write job.
            auftraege << Schreibauftrag{&v, DruckvorlagenDateinameMitPfadBilden(neben, v.ReportArt)};
            ++e.NeueZeilen;
        }
    }
    // Serves demo rows that already exist and creates none. Each row with that name gets its own
    // missing files.
    if (Arten.isEmpty() || Arten.contains(repaBriefpapierDruckvorlagen)) {
        // The demo letterhead's own files: it shares none with the shipped one, so deleting
        // either never takes the other's file.
        auto q = dm->HoleFreieTEMPQuery(t);
        q->sql() << QStringLiteral("select FILENAME_PAGE1, FILENAME_PAGE2 from BAS_REPORTING_LAYOUTS")
                 << QStringLiteral("where (LAYOUT_NAME = :NAME) and (IS_SYSTEM = 0) and (coalesce(DELETED, 0) = 0) order by ID");
        q->param(QStringLiteral("NAME")).setString(DemoBriefpapierSeiten().first().VorlagenName);
        for (q->open(); !q->eof(); q->next())
            for (int seite = 0; seite < 2; ++seite) {
                // The index seite stands for the selected column and for the page in
                // DemoBriefpapierSeiten() alike. A blank name means that the row has no file for
                // that page, and it is skipped.
                const QString name = q->fieldByIndex(seite).asString().trimmed();
                const QString datei = name.isEmpty() ? QString() : DruckvorlagenDateinameMitPfadBilden(name, repaBriefpapierDruckvorlagen);
                // Existing demo files stay whatever they contain; the stamps are not consulted for
                // them.
                if (!datei.isEmpty() && !QFileInfo::exists(datei))
                    auftraege << Schreibauftrag{&DemoBriefpapierSeiten()[seite], datei};
            }
    }
    // If the commit throws, no file has been written yet. If a write fails later, the row remains
    // with its file missing, which the next run notices and queues again.
    if (eigene)
        eigene->commit();
    for (const Schreibauftrag &a : auftraege) {
        QDir().mkpath(QFileInfo(a.datei).absolutePath());
        // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed
        // write leaves the former file as it was. If the folder could not be made, open fails and
        // the file is listed as failed.
        QSaveFile f(a.datei);
        if (f.open(QIODevice::WriteOnly) && f.write(SystemvorlagenDatei(*a.vorlage)) >= 0 && f.commit()) {
            e.GeschriebeneDateien << a.datei;
        } else {
            // A failure is recorded and reported, and the loop goes on with the remaining jobs.
            e.FehlgeschlageneDateien << a.datei;
            MeldungFehler(QStringLiteral("Die mitgelieferte Druckvorlage \"%1\" konnte nicht geschrieben werden:\r\n%2")
                              .arg(a.vorlage->VorlagenName, QDir::toNativeSeparators(a.datei)));
        }
    }
    return e;
}
