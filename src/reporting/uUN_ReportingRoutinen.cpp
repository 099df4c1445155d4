/*
 * Links print pipelines, picks the defaults of data sheets, compiles the PDF font lists, builds
 * the page for missing data and renews a designer's read transaction. The routines keep no state
 * of their own: results go back as values or into the caller's lists, report or transaction
 * pointer. The two font routines share one source, the fonts chosen in the PDF settings, but treat
 * an empty choice differently. Apart from that the routines do not depend on one another and need
 * no order of calls.
 */
#include "uUN_ReportingRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"

#include <QFontDatabase>

namespace {

// Settings that are not loaded yet and a choice left empty give the same empty list, so the
// callers cannot tell the two apart and fall back in the same way.
QStringList gewaehlteSchriftarten()
{
    TGlobal *g = Global();
    if (!g || !g->glKonfiguration || !g->glKonfiguration->PDFErstellung())
        return {};
    return g->glKonfiguration->PDFErstellung()->ListeGewahlteSchriftarten;
}

} // namespace

std::uint8_t PipelinesMasterDetailVerknuepfen(report::DataPipeline *Master, report::DataPipeline *Detail,
                                              const QString &MasterFeldname, const QString &DetailFeldname)
{
    if (!Master || !Detail || MasterFeldname.isEmpty() || DetailFeldname.isEmpty())
        return 255;
    // The link is a list of field pairs. One pair is passed, the master's field first, so a link
    // over several fields would need further pairs here.
    Detail->setMaster(Master, {{MasterFeldname, DetailFeldname}});
    return 0;
}

// Starts with all flags off and turns on those of the kind. Suppliers differ from customers in two
// points: they show delivered instead of bought products, and no contact accounts.
TDatenblattOptionen StandardDatenblattOptionenErmitteln(TAuswertungsDatenArt DatenArt)
{
    TDatenblattOptionen o;
    switch (DatenArt) {
    case adaStammdatenKunden:
        o.Kontakte_AnschriftenAnzeigen = o.Kontakte_AnsprechpartnerAnzeigen = o.Kontakte_BankverbindungenAnzeigen = true;
        o.Kontakte_ErstellteVorgaengeAnzeigen = o.GekaufteProdukteDerKundenAnzeigen = o.Kontakte_PreiseAnzeigen = true;
        o.Kontakte_KontaktKontenAnzeigen = true;
        break;
    case adaStammdatenLieferanten:
        o.Kontakte_AnschriftenAnzeigen = o.Kontakte_AnsprechpartnerAnzeigen = o.Kontakte_BankverbindungenAnzeigen = true;
        o.Kontakte_ErstellteVorgaengeAnzeigen = o.GelieferteProdukteDerLieferantenAnzeigen = o.Kontakte_PreiseAnzeigen = true;
        break;
    case adaStammdatenProdukte:
        o.GelieferteProdukteDerLieferantenAnzeigen = o.GekaufteProdukteDerKundenAnzeigen = true;
        o.Produkte_BilderAnzeigen = o.Produkte_VerkaufsPreiseAnzeigen = o.Produkte_EinkaufsPreiseAnzeigen = true;
        break;
    default:
        break;
    }
    return o;
}

void PDFSchriftartenAusschlussSetzen(QStringList &Liste)
{
    Liste.clear();
    const QStringList gewaehlt = gewaehlteSchriftarten();
    // A choice replaces the built-in names below completely; the two lists are not merged.
    if (!gewaehlt.isEmpty()) {
        Liste = gewaehlt;
        return;
    }
    Liste = {QStringLiteral("Arial"), QStringLiteral("Arial Baltic"), QStringLiteral("Arial Black"), QStringLiteral("Arial CE"),
             QStringLiteral("Arial CYR"), QStringLiteral("Arial Greek"), QStringLiteral("Arial TUR"),
             QStringLiteral("Comic Sans MS"), QStringLiteral("Courier"), QStringLiteral("Courier New"),
             QStringLiteral("Courier New Baltic"), QStringLiteral("Courier New CE"), QStringLiteral("Courier New CYR"),
             QStringLiteral("Courier New Greek"), QStringLiteral("Courier New TUR"), QStringLiteral("Estrangelo Edessa"),
             QStringLiteral("Fixedsys"), QStringLiteral("Franklin Gothic Medium"), QStringLiteral("Gautami"),
             QStringLiteral("Georgia"), QStringLiteral("Impact"), QStringLiteral("Kartika"), QStringLiteral("Latha"),
             QStringLiteral("Lucida Console"), QStringLiteral("Lucida Sans"), QStringLiteral("Lucida Sans Unicode"),
             QStringLiteral("Mangal"), QStringLiteral("Marlett"), QStringLiteral("Microsoft Sans Serif"),
             QStringLiteral("Modern"), QStringLiteral("MS Sans Serif"), QStringLiteral("MS Serif"), QStringLiteral("MV Boli"),
             QStringLiteral("Palatino Linotype"), QStringLiteral("Raavi"), QStringLiteral("Roman"), QStringLiteral("Script"),
             QStringLiteral("Shruti"), QStringLiteral("Small Fonts"), QStringLiteral("Sylfaen"), QStringLiteral("Symbol"),
             QStringLiteral("System"), QStringLiteral("Tahoma"), QStringLiteral("Terminal"), QStringLiteral("Times New Roman"),
             QStringLiteral("Times New Roman Baltic"), QStringLiteral("Times New Roman CE"),
             QStringLiteral("Times New Roman CYR"), QStringLiteral("Times New Roman Greek"),
             QStringLiteral("Times New Roman TUR"), QStringLiteral("Trebuchet MS"), QStringLiteral("Tunga"),
             QStringLiteral("Verdana"), QStringLiteral("Vrinda"), QStringLiteral("Webdings"), QStringLiteral("Wingdings"),
             QStringLiteral("WST_Czec"), QStringLiteral("WST_Engl"), QStringLiteral("WST_Fren"), QStringLiteral("WST_Germ"),
             QStringLiteral("WST_Ital"), QStringLiteral("WST_Span"), QStringLiteral("WST_Swed")};
}

// With nothing chosen this list stays empty while PDFSchriftartenAusschlussSetzen falls back to
// its built-in names, so the two lists complement each other only when a choice exists.
void PDFEinzubettendeSchriftartenErmitteln(QStringList &Liste)
{
    Liste.clear();
    const QStringList gewaehlt = gewaehlteSchriftarten();
    if (gewaehlt.isEmpty())
        return;
    // With "arial" chosen and "Arial" and "Verdana" installed, only "Verdana" is added.
    for (const QString &schrift : QFontDatabase::families())
        if (!gewaehlt.contains(schrift, Qt::CaseInsensitive))
            Liste << schrift;
}

report::Memo *FehlendeDatenReportAufbauen(report::Report &Report, const QString &ReportName, int BandHoehe, int Links,
                                          int Oben, int Breite, int Hoehe)
{
    Report.setName(ReportName);
    Report.setUnits(report::Report::Millimetres);
    report::Band *kopf = Report.addBand(report::Band::Header);
    kopf->setHeight(BandHoehe);
    auto *hinweis = kopf->add<report::Memo>(QStringLiteral("ppMemoHinweisFehlendeDaten"));
    hinweis->setText(QStringLiteral("(keine Daten vorhanden)"));
    hinweis->setAlignment(report::Component::AlignCenter);
    hinweis->setTransparent(true);
    hinweis->setFont(QFont(QStringLiteral("Arial"), 14));
    hinweis->setFontColor(Qt::black);
    hinweis->setLeft(Links);
    hinweis->setTop(Oben);
    // A negative width counts like 0. The printable width is read once here, so the page setup
    // must be done before the call.
    hinweis->setWidth(Breite > 0 ? Breite : Report.printableWidth());
    hinweis->setHeight(Hoehe);
    return hinweis;
}

void DesignerLeseTransaktionErneuern(std::unique_ptr<db::FbTransaction> &Eigene)
{
    // The connection is taken from the company context only when the object is made. Later calls
    // keep it, so an owner must reset the pointer to move to another connection.
    if (!Eigene) {
        db::TransactionOptions o;
        o.isolation = db::Isolation::Snapshot;
        o.readOnly = true;
        Eigene = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection, o);
    }
    // A snapshot goes on showing the state at its start, so it has to end and start again before
    // newer rows appear. The rollback loses nothing, as the transaction is read-only.
    if (Eigene->isActive())
        Eigene->rollback();
    Eigene->start();
}
