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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

using ferolt::configuration::TDruckUndExportOptionen;

const QStringList Schalter = {QStringLiteral("SHOW_CURRENCY_IN_DISPLAYFORMAT"), QStringLiteral("SHOW_EMPLOYEE"),
                              QStringLiteral("SHOW_SIGNATURE"),  QStringLiteral("SHOW_COLUMN_POSITION"),
                              QStringLiteral("SHOW_COLUMN_UNIT"), QStringLiteral("SHOW_COLUMN_PRODUCTNO"),
                              QStringLiteral("SHOW_PRICES"),      QStringLiteral("SHOW_RUNNING_TOTAL")};

struct Tabelle
{
    QString name, idGenerator, gruppenGenerator, nameSpalte, versionSpalte, gruppenSpalte, dateiSpalte;
};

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
    q->sql() << QStringLiteral("select ID, %1 from %2").arg(tab.dateiSpalte, tab.name)
             << QStringLiteral("where (KIND = :KIND) and (%1 = :NAME) and (IS_SYSTEM = -1) order by ID").arg(tab.nameSpalte);
    q->param(QStringLiteral("KIND")).setInteger(v.ReportArt);
    q->param(QStringLiteral("NAME")).setString(v.VorlagenName);
    q->open();
    Zeile z;
    if (!q->eof()) {
        z.id = q->field(QStringLiteral("ID")).asInteger();
        z.datei = q->field(tab.dateiSpalte).asString();
    }
    return z;
}

Zeile zeileAnlegen(TFO_HauptdatenModulDM &dm, db::FbTransaction *t, const TSystemvorlage &v)
{
    const Tabelle &tab = tabelleVon(v);
    auto neu = dm.HoleFreieTEMPQuery(t);
    neu->addGeneratorLink(QStringLiteral("ID"), tab.idGenerator);
    neu->addGeneratorLink(tab.gruppenSpalte, tab.gruppenGenerator);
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
    f(QStringLiteral("IS_SYSTEM")).setInteger(-1);
    f(QStringLiteral("ARCHIV")).setInteger(0);
    f(QStringLiteral("DELETED")).setInteger(0);
    f(QStringLiteral("LANGUAGE")).setInteger(1);
    f(tab.nameSpalte).setString(v.VorlagenName);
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

void standardsSetzen(db::FbTransaction *t, const TSystemvorlage &v, std::int32_t id)
{
    TGlobal *g = Global();
    TDruckUndExportOptionen *o = g && g->glKonfiguration ? g->glKonfiguration->DruckUndExportOptionen() : nullptr;
    if (!o)
        return;
    if (v.VorgangsArt < 0) {
        for (int art = 0; art <= 8; ++art)
            if (o->StandardBriefpapierID(spDeutsch, std::uint8_t(art)) == 0)
                o->SetzeStandardBriefpapierIDInDatenbank(t, spDeutsch, std::uint8_t(art), id);
    } else if (o->StandardDruckVorlagenID(spDeutsch, std::uint8_t(v.VorgangsArt)) == 0) {
        o->SetzeStandardDruckvorlagenIDInDatenBank(t, spDeutsch, std::uint8_t(v.VorgangsArt), id);
    }
}

struct Schreibauftrag
{
    const TSystemvorlage *vorlage;
    QString datei;
};

} // namespace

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

const QList<TSystemvorlage> &DemoBriefpapierSeiten()
{
    static const QList<TSystemvorlage> liste = {
        {repaBriefpapierDruckvorlagen, -1, QStringLiteral("Demo-Briefpapier"), QStringLiteral(":/systemvorlagen/demo-briefpapier.xml")},
        {repaBriefpapierDruckvorlagen, -1, QStringLiteral("Demo-Briefpapier"),
         QStringLiteral(":/systemvorlagen/demo-briefpapier-folgeseite.xml")},
    };
    return liste;
}

const TSystemvorlage &Mandatsvorlage()
{
    static const TSystemvorlage v{repaKeineAngabe, 255, QStringLiteral("SEPA-Lastschriftmandat"),
                                  QStringLiteral(":/systemvorlagen/sepa-lastschriftmandat.xml")};
    return v;
}

QString MandatsvorlagenDatei()
{
    return VorlagenDateiImOrdner(DruckvorlagenOrdner(), Mandatsvorlage().VorlagenName);
}

bool MandatsvorlageLaden(report::Report &Report)
{
    const QString datei = MandatsvorlagenDatei();
    if (!datei.isEmpty() && QFileInfo::exists(datei)) {
        try {
            Report.reportTemplate().loadFromFile(datei);
            return true;
        } catch (const FeroltException &e) {
            MeldungFehler(QStringLiteral("Die Druckvorlage des SEPA-Mandats kann nicht gelesen werden; das mitgelieferte Formular wird "
                                         "verwendet.\r\n%1\r\n%2")
                              .arg(QDir::toNativeSeparators(datei), e.message()));
        }
    }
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

TSystemvorlagenErgebnis SystemvorlagenBereitstellen(db::FbTransaction *Transaktion, const QList<TReportArt> &Arten)
{
    TSystemvorlagenErgebnis e;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return e;
    std::unique_ptr<db::FbTransaction> eigene;
    db::FbTransaction *t = Transaktion;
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
        standardsSetzen(t, v, z.id);
        const QString datei = DruckvorlagenDateinameMitPfadBilden(z.datei, v.ReportArt);
        if (!datei.isEmpty() && !QFileInfo::exists(datei))
            auftraege << Schreibauftrag{&v, datei};
    }
    if (Arten.isEmpty() || Arten.contains(repaBriefpapierDruckvorlagen)) {
        // The demo letterhead's own files: it shares none with the shipped one, so deleting
        // either never takes the other's file.
        auto q = dm->HoleFreieTEMPQuery(t);
        q->sql() << QStringLiteral("select FILENAME_PAGE1, FILENAME_PAGE2 from BAS_REPORTING_LAYOUTS")
                 << QStringLiteral("where (LAYOUT_NAME = :NAME) and (IS_SYSTEM = 0) and (coalesce(DELETED, 0) = 0) order by ID");
        q->param(QStringLiteral("NAME")).setString(DemoBriefpapierSeiten().first().VorlagenName);
        for (q->open(); !q->eof(); q->next())
            for (int seite = 0; seite < 2; ++seite) {
                const QString name = q->fieldByIndex(seite).asString().trimmed();
                const QString datei = name.isEmpty() ? QString() : DruckvorlagenDateinameMitPfadBilden(name, repaBriefpapierDruckvorlagen);
                if (!datei.isEmpty() && !QFileInfo::exists(datei))
                    auftraege << Schreibauftrag{&DemoBriefpapierSeiten()[seite], datei};
            }
    }
    if (eigene)
        eigene->commit();
    for (const Schreibauftrag &a : auftraege) {
        QDir().mkpath(QFileInfo(a.datei).absolutePath());
        QSaveFile f(a.datei);
        if (f.open(QIODevice::WriteOnly) && f.write(SystemvorlagenDatei(*a.vorlage)) >= 0 && f.commit()) {
            e.GeschriebeneDateien << a.datei;
        } else {
            e.FehlgeschlageneDateien << a.datei;
            MeldungFehler(QStringLiteral("Die mitgelieferte Druckvorlage \"%1\" konnte nicht geschrieben werden:\r\n%2")
                              .arg(a.vorlage->VorlagenName, QDir::toNativeSeparators(a.datei)));
        }
    }
    return e;
}
