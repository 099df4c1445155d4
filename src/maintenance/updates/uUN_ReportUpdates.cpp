/*
 * Rewrites stored print templates to the field names of a newer data model. Two fixed tables of
 * code texts and one of data fields hold the rules. anpassen reads the template rows, loads each
 * report file, applies the version 2 or version 3 changes in memory, saves the report, posts its
 * row and only then swaps the file in. Version 2 renames within calculations only; version 3
 * changes the components' data fields first, then code modules and calculations. Templates that
 * cannot be opened, found or read are passed over, while a failure once the report has been saved
 * raises an exception.
 */
#include "uUN_ReportUpdates.h"

#include "maintenance/uFR_DatenbankUpdateDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"

#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_ReportvorlageWalk.h"
#include "reporting/workshop/uFO_DruckvorlagenNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/DataComponents.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextComponents.h"
#include "platform/report/designer/DesignCode.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

using ferolt::workshop::TDruckvorlagenNeuBearbeitenDM;

namespace {

// The component names of the two pipelines that field rules are compared with. Components
// themselves refer to a pipeline by its user name, so pipelineName has to translate first.
const QString Kopf = QString::fromLatin1(ferolt::reporting::pipelinename::VorgangHauptdaten);
const QString Positionen = QString::fromLatin1(ferolt::reporting::pipelinename::Vorgangspositionen);

struct Paar
{
    const char *alt, *neu;
};

// Brackets and quotes belong to the search text, so a pair matches a whole field name and never
// the end of a longer one: "['Nummer der zugeordneten Rechnung']" is not found inside "['Interne
// Nummer der zugeordneten Rechnung']". No new name is the old name of another pair, so the order
// of the pairs does not matter.
const Paar Version2Paare[] = {
    {"['Interne Kontaktnummer']", "['Kontaktnummer']"},
    {"['Externe Kontaktnummer']", "['Kontaktnummer 2']"},
    {"['Interne Produktnummer']", "['Produktnummer']"},
    {"['Externe Produktnummer']", "['Produktnummer 2']"},
    {"['Interne Gutschriftsnummer']", "['Gutschriftsnummer']"},
    {"['Nummer der zugeordneten Gutschrift']", "['Gutschriftsnummer']"},
    {"['Interne Nummer der zugeordneten Rechnung']", "['Rechnungsnummer']"},
    {"['Interne Lieferscheinnummer']", "['Lieferscheinnummer']"},
    {"['Interne Angebotsnummer']", "['Angebotsnummer']"},
    {"['Interne Auftragsnummer']", "['Auftragsnummer']"},
    {"['Interne Mahnungsnummer']", "['Mahnungsnummer']"},
    {"['Nummer der zugeordneten Rechnung']", "['Rechnungsnummer']"},
    {"['Interne Nummer der zugeordneten Lieferung']", "['Lieferscheinnummer']"},
    {"['Interne Preisanfragenummer']", "['Preisanfragenummer']"},
    {"['Interne Bestellnummer']", "['Bestellnummer']"},
};

// Kinds of a rule; empty: every kind.
using Arten = std::vector<TReportArt>;

// An empty list means the rule is not tied to a kind, so a rule that should apply nowhere cannot
// be written with {}.
bool gilt(const Arten &arten, TReportArt art)
{
    if (arten.empty())
        return true;
    for (TReportArt a : arten)
        if (a == art)
            return true;
    return false;
}

const Arten MitRabatt = {repaDruckvorlagenAngebote,     repaDruckvorlagenAuftraege,  repaDruckvorlagenLieferscheine,
                         repaDruckvorlagenRechnungen,    repaDruckvorlagenGutschriften, repaDruckvorlagenBestellungen,
                         repaDruckvorlagenPreisanfragen};

// One plain text replacement. The rules run in list order, each on what the ones before it left,
// so a rule must not produce text that a later rule is not meant to catch.
struct CodeRegel
{
    Arten arten;
    QString alt, neu;
    // Only in a report that has a component of this name.
    QString nurMitKomponente;
};

// H and P spell a field access exactly as it stands in template code, for example
// Vorgangskopfdaten['Lieferstatus']. The closing quote and bracket are part of the search text, so
// P("Gelieferte Menge") does not hit "Gelieferte Menge für Preisberechnung". The argument is read
// as UTF-8 because the names contain umlauts.
QString H(const char *feld) { return QStringLiteral("Vorgangskopfdaten['%1']").arg(QString::fromUtf8(feld)); }
QString P(const char *feld) { return QStringLiteral("Vorgangspositionen['%1']").arg(QString::fromUtf8(feld)); }

// The rules in table order, each in the JavaScript spelling of our code modules ("if C then
// begin" is "if (C) {", "not" "!", "=" "==", "<>" "!=", "or" "||").
const std::vector<CodeRegel> &Version3Regeln()
{
    // Built once on first use and kept, as the list is walked for each text of each report.
    static const std::vector<CodeRegel> regeln = [] {
        std::vector<CodeRegel> r;
        const Arten O = {repaDruckvorlagenAuftraege}, L = {repaDruckvorlagenLieferscheine},
                    R = {repaDruckvorlagenRechnungen}, G = {repaDruckvorlagenGutschriften}, B = {repaDruckvorlagenBestellungen};
        const Arten OLR = {repaDruckvorlagenAuftraege, repaDruckvorlagenLieferscheine, repaDruckvorlagenRechnungen};
        const Arten OR = {repaDruckvorlagenAuftraege, repaDruckvorlagenRechnungen};
        const Arten LR = {repaDruckvorlagenLieferscheine, repaDruckvorlagenRechnungen};
        r.push_back({{}, QStringLiteral("Report.Page."), QStringLiteral("Report."), {}});
        // The new condition reads the component DBTextRabattBetrag instead of the data field. In a
        // report without that component the code would refer to something that does not exist,
        // hence the component name as the rule's fourth value.
        for (const char *w : {"Basiswährung", "Fremdwährung"})
            r.push_back({MitRabatt,
                         QStringLiteral("if (!(%1 > 0)) {").arg(H(QStringLiteral("Bruttobetrag des Gesamtrabattes in %1").arg(QString::fromUtf8(w)).toUtf8().constData())),
                         QStringLiteral("if ((DBTextRabattBetrag.FieldValue == 0) || (DBTextRabattBetrag.Text == '')) {"),
                         QStringLiteral("DBTextRabattBetrag")});
        for (const char *b : {"Brutto", "Netto"})
            for (const char *w : {"Basiswährung", "Fremdwährung"}) {
                // The temporary behind constData() lives until the end of the full expression, and
                // H copies the text into its own string before that. Keeping the pointer in a
                // variable would leave it dangling.
                const QString feld = H(QStringLiteral("%1betrag des Gesamtrabattes in %2").arg(QString::fromUtf8(b), QString::fromUtf8(w)).toUtf8().constData());
                // With "> 0" a negative discount counted as none; "!= 0" lets it pass too.
                // ReportPipelineFelderAnpassen drops the minus sign from the display format of the
                // same kind of amounts.
                r.push_back({MitRabatt, QStringLiteral("if (%1 > 0) {").arg(feld), QStringLiteral("if (%1 != 0) {").arg(feld), {}});
            }
        // Both old durations end in the same field, just as FeldRegeln maps DURATION_STATE1 and
        // DURATION_STATE2 to DURATION.
        const QString tage = H("Anzahl in Tagen nach denen der Status automatisch gesetzt wird");
        r.push_back({{}, H("Gültigkeitsdauer 1"), tage, {}});
        r.push_back({{}, H("Gültigkeitsdauer 2"), tage, {}});
        r.push_back({O, H("Lieferstatus"), H("Umwandlungsstatus (Lieferscheine)"), {}});
        r.push_back({O, H("Lieferdatum der zugeordneten Lieferung"), H("Verknüpfte Lieferscheine: Datumswerte"), {}});
        r.push_back({O, P("Noch zu liefernde Menge"), P("Umzuwandelnde Anzahl (Lieferscheine)"), {}});
        r.push_back({O, P("Gelieferte Menge für Preisberechnung"), P("Umgewandelte Anzahl (Lieferscheine)"), {}});
        r.push_back({O, P("Gelieferte Menge"), P("Umgewandelte Anzahl (Lieferscheine)"), {}});
        // The comparisons must come before the bare name. The old flag's -1 corresponds to state 2
        // and its 0 to any other state, so "Vorgangspositionen['Auftrag komplett geliefert'] ==
        // -1" becomes "Vorgangspositionen['Umwandlungsstatus (Lieferscheine)'] == 2". Were the
        // bare name replaced first, neither comparison would be found any more and the new field
        // would still be compared with -1 or 0.
        const auto status = [&r](const Arten &k, const char *alt, const char *neu) {
            r.push_back({k, P(alt) + QStringLiteral(" == -1"), P(neu) + QStringLiteral(" == 2"), {}});
            r.push_back({k, P(alt) + QStringLiteral(" == 0"), P(neu) + QStringLiteral(" != 2"), {}});
            r.push_back({k, P(alt), P(neu), {}});
        };
        status(O, "Auftrag komplett geliefert", "Umwandlungsstatus (Lieferscheine)");
        // In calculations a link to a preceding document's position is replaced by another field
        // name, whereas FeldRegeln clears the data field of a component bound to one of the POSID
        // columns.
        r.push_back({OLR, P("Eindeutige Datensatznummer der zugeordneten Angebotspostion"), P("Eindeutige Datensatznummer"), {}});
        r.push_back({OLR, P("Angebotsnummer"), P("Verknüpfte Angebote: Nummern"), {}});
        r.push_back({OR, P("Lieferdatum der zugeordneten Lieferung"), P("Verknüpfte Lieferscheine: Datumswerte"), {}});
        r.push_back({L, H("Abrechnungsstatus der Lieferung"), H("Umwandlungsstatus (Rechnungen)"), {}});
        r.push_back({L, P("Bereits abgerechnete Menge"), P("Umgewandelte Anzahl (Rechnungen)"), {}});
        r.push_back({L, P("Bereits abgerechnete errechnete Menge"), P("Umgewandelte Anzahl (Rechnungen)"), {}});
        status(L, "Lieferung komplett abgerechnet", "Umwandlungsstatus (Rechnungen)");
        r.push_back({L, P("Noch zu liefernde Menge"), P("Umzuwandelnde Anzahl (Rechnungen)"), {}});
        r.push_back({LR, P("Eindeutige Datensatznummer der zugeordneten Auftragsposition"), P("Eindeutige Datensatznummer"), {}});
        // This matches the plain name that the version 2 pairs produce: "['Interne
        // Auftragsnummer']" first becomes "['Auftragsnummer']", and only then is it found here. A
        // template still carrying the older names therefore has to go through version 2 first.
        r.push_back({LR, P("Auftragsnummer"), P("Verknüpfte Aufträge: Nummern"), {}});
        r.push_back({R, P("Eindeutige Datensatznummer der zugeordneten Lieferungsposition"), P("Eindeutige Datensatznummer"), {}});
        r.push_back({R, P("Lieferscheinnummer"), P("Verknüpfte Lieferscheine: Nummern"), {}});
        r.push_back({B, P("Eindeutige Datensatznummer der zugeordneten Preisanfragepostion"), P("Eindeutige Datensatznummer"), {}});
        r.push_back({B, P("Preisanfragesnummer"), P("Verknüpfte Preisanfragen: Nummern"), {}});
        r.push_back({G, P("Eindeutige Datensatznummer der zugeordneten Rechnungsposition"), P("Eindeutige Datensatznummer"), {}});
        r.push_back({G, P("Rechnungsnummer"), P("Verknüpfte Rechnungen: Nummern"), {}});
        return r;
    }();
    return regeln;
}

// Rebinds a component's data field. It applies when the kind, the pipeline's component name and
// one of the old column names all match; the column name is compared whole and without regard to
// case.
struct FeldRegel
{
    Arten arten;
    QString pipeline;
    QStringList alt;
    QString neu; // empty: the data field is cleared
};

// The same column can lead to different targets by kind and pipeline: OPEN_AMOUNT of the positions
// becomes PROCESSABLE_AMOUNT_DELIVERIES in an order and PROCESSABLE_AMOUNT_INVOICES in a delivery
// note. No target is an old name in another rule, so a field changed once is not changed again
// further down the table.
const std::vector<FeldRegel> &FeldRegeln()
{
    static const std::vector<FeldRegel> regeln = [] {
        const auto l = [](std::initializer_list<const char *> n) {
            QStringList s;
            for (const char *x : n)
                s << QString::fromLatin1(x);
            return s;
        };
        const Arten O = {repaDruckvorlagenAuftraege}, L = {repaDruckvorlagenLieferscheine}, R = {repaDruckvorlagenRechnungen},
                    G = {repaDruckvorlagenGutschriften}, B = {repaDruckvorlagenBestellungen};
        return std::vector<FeldRegel>{
            {{}, Kopf, l({"DURATION_STATE1", "DURATION_STATE2"}), QStringLiteral("DURATION")},
            {O, Kopf, l({"ORDER_DELIVERYSTATE"}), QStringLiteral("PROCESS_STATE_DELIVERIES")},
            {O, Kopf, l({"DELIVERY_DATE"}), QStringLiteral("RELATED_DELIVERY_DATE")},
            {O, Positionen, l({"OPEN_AMOUNT"}), QStringLiteral("PROCESSABLE_AMOUNT_DELIVERIES")},
            {O, Positionen, l({"DELIVERY_INPUTAMOUNT", "DELIVERY_AMOUNT"}), QStringLiteral("PROCESSED_AMOUNT_DELIVERIES")},
            {O, Positionen, l({"DELIVERY_COMPLETE"}), QStringLiteral("PROCESS_STATE_DELIVERIES")},
            {O, Positionen, l({"OFFERPOSID"}), QString()},
            {O, Positionen, l({"OFFERNO"}), QStringLiteral("RELATED_OFFERNO")},
            {O, Positionen, l({"DELIVERY_DATE"}), QStringLiteral("RELATED_DELIVERY_DATE")},
            {L, Kopf, l({"DELIVERY_INVOICESTATE"}), QStringLiteral("PROCESS_STATE_INVOICES")},
            {L, Positionen, l({"ACCOUNTED_INPUTAMOUNT", "ACCOUNTED_AMOUNT"}), QStringLiteral("PROCESSED_AMOUNT_INVOICES")},
            {L, Positionen, l({"ACCOUNTED_COMPLETE"}), QStringLiteral("PROCESS_STATE_INVOICES")},
            {L, Positionen, l({"OPEN_AMOUNT"}), QStringLiteral("PROCESSABLE_AMOUNT_INVOICES")},
            {L, Positionen, l({"OFFERPOSID"}), QString()},
            {L, Positionen, l({"OFFERNO"}), QStringLiteral("RELATED_OFFERNO")},
            {L, Positionen, l({"ORDERPOSID"}), QString()},
            {L, Positionen, l({"ORDERNO"}), QStringLiteral("RELATED_ORDERNO")},
            {R, Positionen, l({"OFFERPOSID"}), QString()},
            {R, Positionen, l({"OFFERNO"}), QStringLiteral("RELATED_OFFERNO")},
            {R, Positionen, l({"ORDERPOSID"}), QString()},
            {R, Positionen, l({"ORDERNO"}), QStringLiteral("RELATED_ORDERNO")},
            {R, Positionen, l({"DELIVERYPOSID"}), QString()},
            {R, Positionen, l({"DELIVERYNO"}), QStringLiteral("RELATED_DELIVERYNO")},
            {R, Positionen, l({"DELIVERY_DATE"}), QStringLiteral("RELATED_DELIVERY_DATE")},
            {G, Positionen, l({"INVOICEPOSID"}), QString()},
            {G, Positionen, l({"INVOICENO"}), QStringLiteral("RELATED_INVOICENO")},
            {B, Positionen, l({"PRICEINQUIRYPOSID"}), QString()},
            {B, Positionen, l({"PRICEINQUIRYNO"}), QStringLiteral("RELATED_PRICEINQUIRNO")},
        };
    }();
    return regeln;
}

// The pipeline a component is bound to, by its component name; a pipeline that is not
// registered is known by the user name the document print gives it.
QString pipelineName(const report::Report &r, const QString &benutzerName)
{
    // A registered pipeline wins over the fixed names, so a template whose pipeline carries
    // another user name is still recognised. A name that is neither registered nor one of the two
    // known ones comes back unchanged and then matches no field rule.
    if (const report::DataPipeline *p = r.pipelineByUserName(benutzerName))
        return p->name();
    if (benutzerName.compare(QLatin1String("Vorgangskopfdaten"), Qt::CaseInsensitive) == 0)
        return Kopf;
    if (benutzerName.compare(QLatin1String("Vorgangspositionen"), Qt::CaseInsensitive) == 0)
        return Positionen;
    return benutzerName;
}

// The opposite way to pipelineName: from the component name to the user name that a component's
// binding needs, with the document print's usual name if the report has no such pipeline.
QString kopfBenutzerName(const report::Report &r)
{
    for (report::DataPipeline *p : report::dataPipelines(r))
        if (p->name() == Kopf)
            return p->userName();
    return QStringLiteral("Vorgangskopfdaten");
}

// The report and the reports of the sub-reports in its bands.
QList<report::Report *> mitDirektenUnterberichten(report::Report &r)
{
    // Goes down one level only, unlike RAPCodeAnpassen, which calls itself for each sub-report.
    // The list holds plain pointers that stay valid only as long as the report does.
    QList<report::Report *> liste{&r};
    for (report::SubReport *s : report::subReports(r))
        liste << s->childReport();
    return liste;
}

// Finds the names by their text, in order of appearance: "function DetailAfterPrint(" yields
// DetailAfterPrint. Functions assigned to a variable without a name of their own are not found.
QStringList funktionsNamen(const QString &code)
{
    static const QRegularExpression re(QStringLiteral("\\bfunction\\s+([A-Za-z_$][\\w$]*)\\s*\\("));
    QStringList namen;
    for (auto it = re.globalMatch(code); it.hasNext();)
        namen << it.next().captured(1);
    return namen;
}

// Returns true only if the text really differs afterwards. The first test ignores case and merely
// saves the copy; with a case-sensitive replacement a hit in other casing leaves the text as it
// was and gives false.
bool ersetzen(QString &text, const QString &alt, const QString &neu, Qt::CaseSensitivity ersetzenMit)
{
    if (!text.contains(alt, Qt::CaseInsensitive))
        return false;
    const QString vorher = text;
    text.replace(alt, neu, ersetzenMit);
    return text != vorher;
}

// r is the report being worked on, haupt the outermost one, passed on unchanged through the
// recursion. PositionMitProdukt is looked up in haupt, because it decides for the sub-reports too,
// DBTextRabattBetrag in r itself. The two insertions around GlobalProcedureUebertragUnten do not
// look for an earlier run, so a template should pass through here once.
void RAPCodeAnpassen(report::Report &r, report::Report &haupt, TReportArt art)
{
    const bool mitProdukt = ReportKomponenteVorhanden(haupt, QStringLiteral("PositionMitProdukt"));
    if (!r.code().trimmed().isEmpty()) {
        QString code = r.code();
        using report::designer::functionBody;
        using report::designer::withFunctionBody;
        // When PositionMitProdukt is kept together, the carry-over is called from the main
        // report's DetailAfterPrint; the guard inserted further down stops the OnDrawCommandCreate
        // functions from calling it as well. Together they leave one of the two places active, so
        // neither change can stand without the other. A report without a DetailAfterPrint function
        // gets no call added.
        if (&r == &haupt && mitProdukt && report::designer::findFunction(code, QStringLiteral("DetailAfterPrint")).start >= 0)
            code = withFunctionBody(code, QStringLiteral("DetailAfterPrint"),
                                    functionBody(code, QStringLiteral("DetailAfterPrint"))
                                        + QStringLiteral("\n  if (PositionMitProdukt.KeepTogether) {\n    GlobalProcedureUebertragUnten();\n  }"));
        // Stored before the replacements start, since these work on the report's own code and not
        // on the local copy.
        r.setCode(code);
    }
    // The replacements concern the code module's functions and the variables' calculations alike.
    const bool mitRabatt = ReportKomponenteVorhanden(r, QStringLiteral("DBTextRabattBetrag"));
    // The component condition is answered by the one lookup of DBTextRabattBetrag, whatever name a
    // rule carries. A rule that depends on another component needs a lookup of its own here.
    vorlagenwalk::berechnungenBearbeiten(r, [&](const QString &text) {
        QString t = text;
        for (const CodeRegel &regel : Version3Regeln())
            if (gilt(regel.arten, art) && (regel.nurMitKomponente.isEmpty() || mitRabatt))
                ersetzen(t, regel.alt, regel.neu, Qt::CaseSensitive);
        return t;
    });
    if (mitProdukt) {
        // Read afresh, because the replacements above may have changed the module; the earlier
        // copy would undo them.
        QString code = r.code();
        for (const QString &name : funktionsNamen(code))
            if (name.contains(QLatin1String("OnDrawCommandCreate"), Qt::CaseInsensitive)) {
                // The names were collected before the loop, but each body is taken from the
                // current code, so text that has grown in one function does not shift the next.
                // DetailAfterPrint does not match the name filter, and its added call stays
                // without this guard.
                QString body = report::designer::functionBody(code, name);
                if (ersetzen(body, QStringLiteral("GlobalProcedureUebertragUnten();"),
                             QStringLiteral("if (!PositionMitProdukt.KeepTogether) {\n    GlobalProcedureUebertragUnten();\n  }"),
                             Qt::CaseSensitive))
                    code = report::designer::withFunctionBody(code, name, body);
            }
        r.setCode(code);
    }
    for (report::SubReport *s : report::subReports(r))
        RAPCodeAnpassen(*s->childReport(), haupt, art);
}

// An ID below 1 means the templates of the listed kinds that are not system templates; any other
// ID means that one row, system template or not. Returns 0 when the run is through, even if
// templates were passed over, 1 when no row was found and 253 when the user cancelled. Failures to
// post, back up or swap are thrown.
std::uint8_t anpassen(db::FbTransaction *Transaktion, std::int32_t VorlagenID, bool version3)
{
    HourglassCursorUnlessShown sanduhr;
    const companycontext::CompanyDatabase d = companycontext::require(Transaktion);
    db::FbQuery liste(d.connection, Transaktion ? Transaktion : d.transaction);
    liste.sql() << QStringLiteral("select * from BAS_REPORTING_PRINTTEMPLATES");
    if (VorlagenID < 1)
        liste.sql() << QStringLiteral("where (KIND in (3,4,5,6,7,8,9,10,16)) ") << QStringLiteral("and (IS_SYSTEM = 0)")
                    << QStringLiteral("order by KIND");
    else
        liste.sql() << QStringLiteral("where ID = :ID");
    // The parameter exists only in the statement for a single template, so it is set under the
    // same condition.
    if (VorlagenID >= 1)
        liste.param(QStringLiteral("ID")).setInteger(VorlagenID);
    liste.open();
    struct Zeile
    {
        std::int32_t id;
        TReportArt art;
    };
    // The rows are read completely and the query closed before any template is touched, so no
    // cursor is open on the table while the loop changes its rows. The number of rows also gives
    // the progress display its end value.
    std::vector<Zeile> zeilen;
    for (; !liste.eof(); liste.next())
        zeilen.push_back({liste.field(QStringLiteral("ID")).asInteger(), IntZuReportArt(liste.field(QStringLiteral("KIND")).asInteger())});
    liste.close();
    if (zeilen.empty())
        return 1;

    FortschrittsAnzeigeStarten(QStringLiteral("Druckvorlagen anpassen"), QStringLiteral("vorbereiten..."), false,
                               double(zeilen.size()), false);
    // Closes the progress display on each way out from here on, including cancelling and the
    // exceptions thrown in the loop.
    struct Ende
    {
        ~Ende() { FortschrittsAnzeigeBeenden(); }
    } ende;
    // At logon the update comes before the user's folders are read: the templates lie in the
    // folder the settings name.
    if (TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->PfadEinstellungen()
                               && g->glKonfiguration->PfadEinstellungen()->DruckVorlagenMitMandant().isEmpty())
        g->glKonfiguration->PfadEinstellungen()->PfadeAusDatenbankHolen(Transaktion ? Transaktion : d.transaction);
    int nr = 0;
    for (const Zeile &z : zeilen) {
        // Cancelling is noticed between two templates, not within one, so no template is left half
        // changed. Those already finished are not taken back here.
        if (FortschrittAbgebrochen)
            return 253;
        ++nr;
        // The names are indexed by the distance from the first kind, so repaDruckvorlagenAngebote
        // gives 0. Price inquiries lie outside that run and have the fixed index 8; a kind that
        // fits neither gets an empty name instead of a read past the array.
        const int spalte = int(z.art) - int(repaDruckvorlagenAngebote);
        const QString artName = z.art == repaDruckvorlagenPreisanfragen ? VorgangsArtNamen[8]
                                : spalte >= 0 && spalte < 8      ? VorgangsArtNamen[spalte]
                                                                 : QString();
        FortschrittsAnzeigeAktualisieren(QStringLiteral("Druckvorlagen für %1 anpassen...").arg(artName), true, nr);

        TDruckvorlagenNeuBearbeitenDM dm(ferolt::workshop::VorgangsDruckvorlagenTabelle(), Transaktion, z.art);
        dm.pub_ZuVerwendendeReportArt = z.art;
        dm.pub_AusgewaehlteVorgangsID = -12000;
        if (!dm.DatensatzOeffnen(z.id, false))
            continue;
        const QString datei = DruckvorlagenDateinameMitPfadBilden(dm.UrspruenglicherReportname, z.art);
        if (datei.isEmpty() || !QFileInfo(datei).isFile())
            continue;
        try {
            dm.ReportLaden(datei);
        } catch (const report::ReportError &) {
            // A file of another program's format is left as it is, like a missing one.
            continue;
        }
        report::Report &r = dm.report();
        std::uint8_t ergebnis = 0;
        if (version3) {
            ReportPipelineFelderAnpassen(r, z.art);
            ergebnis = ReportCodeAktualisieren(dm.vorlage());
        } else {
            ergebnis = RAPFeldnamenUmbenennen(dm.vorlage());
        }
        // Results from 128 up are failures, such as the 254 of RAPFeldnamenUmbenennen; the report
        // is then not saved and the file keeps its old content. 0 and 1 are both saved, because
        // the version 3 field changes are not reflected in the result.
        if (ergebnis >= 128 || dm.ReportSpeichernUndGgfUmbenennen() != 0)
            continue;
        db::FbQuery &q = dm.zeile();
        if (!q.isEditing())
            q.edit();
        // System templates, marked with -1, keep their last editor; the edit date is set for them
        // too.
        if (q.field(QStringLiteral("IS_SYSTEM")).asInteger() != -1)
            q.field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
        q.field(QStringLiteral("EDITDATE")).setDateTime(QDateTime::currentDateTime());
        // The module's end discards a written file that was not put in place.
        if (!dm.ZeilePosten())
            throw FeroltException(QStringLiteral("Die Druckvorlage %1 konnte nicht gespeichert werden.").arg(z.id));
        // With a transaction of the caller the row stays uncommitted, since that transaction is
        // the caller's to end. Otherwise the row is committed here, before the file is swapped.
        if (!dm.aufruferTransaktion())
            dm.transaktion()->commit();
        // The way back of a failed update brings the old file back with the old database.
        if (!UpdateDateiVormerken(dm.Dateitausch.ziel()))
            throw FeroltException(QStringLiteral("Die Druckvorlage \"%1\" kann nicht gesichert werden.").arg(dm.Dateitausch.ziel()));
        // The swap has to come after UpdateDateiVormerken, which needs the old file still in its
        // place. Under the caller's transaction the row can still be rolled back, so the swap is
        // tied to that transaction.
        const bool ok = dm.aufruferTransaktion() ? dm.Dateitausch.abschliessenMitRuecknahme(dm.aufruferTransaktion())
                                                 : dm.Dateitausch.abschliessen();
        if (!ok)
            throw FeroltException(QStringLiteral("Die Druckvorlage \"%1\" kann nicht geschrieben werden.").arg(datei));
        q.close();
    }
    return 0;
}

} // namespace

// Returns 1 if a name was replaced, 0 if nothing matched or no report is loaded, and 254 after an
// exception.
std::uint8_t RAPFeldnamenUmbenennen(TReportvorlage &Vorlage)
{
    report::Report *r = Vorlage.Report();
    if (!r)
        return 0;
    bool geaendert = false;
    try {
        for (report::Report *bericht : mitDirektenUnterberichten(*r))
            vorlagenwalk::berechnungenBearbeiten(*bericht, [&geaendert](const QString &text) {
                QString t = text;
                // The call stands to the left of ||, so it runs for each pair even when geaendert
                // is already true. With the operands swapped, the first hit would end the
                // renaming.
                for (const Paar &p : Version2Paare)
                    geaendert = ersetzen(t, QString::fromUtf8(p.alt), QString::fromUtf8(p.neu), Qt::CaseInsensitive) || geaendert;
                return t;
            });
    } catch (const std::exception &) {
        // Some texts may already have been changed in memory at this point; the caller must not
        // save the report after this result.
        return 254;
    }
    return geaendert ? 1 : 0;
}

// Works on bindings, not on code. It has no result, so a caller cannot tell from it whether
// something changed.
void ReportPipelineFelderAnpassen(report::Report &Report, TReportArt Art)
{
    static const QStringList Rabatte = {QStringLiteral("DISCOUNT_AMOUNT_NET_LC"), QStringLiteral("DISCOUNT_AMOUNT_NET_FC"),
                                        QStringLiteral("DISCOUNT_AMOUNT_GROSS_LC"), QStringLiteral("DISCOUNT_AMOUNT_GROSS_FC")};
    // Taken from the main report, as components of sub-reports are bound to the head data under
    // this name as well.
    const QString kopfName = kopfBenutzerName(Report);
    for (report::Report *r : mitDirektenUnterberichten(Report))
        for (report::Component *c : vorlagenwalk::eigeneKomponenten(*r)) {
            if (!c->isDataAware() || qobject_cast<report::SubReport *>(c))
                continue;
            // A field name without a pipeline refers to nothing, so it is cleared.
            if (c->dataPipeline().isEmpty()) {
                if (!c->dataField().isEmpty())
                    c->setDataField(QString());
                continue;
            }
            QString feld = c->dataField();
            QString pipeline = pipelineName(*r, c->dataPipeline());
            // The loop runs on after a hit, with feld and pipeline already holding the new values,
            // so later rules are tested against the changed binding.
            for (const FeldRegel &regel : FeldRegeln()) {
                if (!gilt(regel.arten, Art) || pipeline != regel.pipeline
                    || !regel.alt.contains(feld, Qt::CaseInsensitive))
                    continue;
                feld = regel.neu;
                // In a credit note the invoice number moves from the positions to the head data: a
                // component bound to INVOICENO of the positions ends with RELATED_INVOICENO of the
                // head. The component is given the user name, the local variable the component
                // name, because the rules compare the latter.
                if (Art == repaDruckvorlagenGutschriften && regel.neu == QLatin1String("RELATED_INVOICENO")) {
                    c->setDataPipeline(kopfName);
                    pipeline = Kopf;
                }
            }
            c->setDataField(feld);
            if (auto *t = qobject_cast<report::DBText *>(c)) {
                const bool rabatt = std::any_of(Rabatte.begin(), Rabatte.end(),
                                                [&feld](const QString &f) { return feld.contains(f, Qt::CaseInsensitive); });
                QString format = t->displayFormat();
                // Takes the minus sign out of the part for negative numbers: "#,0.00;-#,0.00"
                // becomes "#,0.00;#,0.00", so a discount of -5 prints as 5.00. The 8 is the length
                // of the searched text and must change with it.
                const int i = format.indexOf(QLatin1String(";-#,0.00"));
                if (rabatt && i >= 0)
                    t->setDisplayFormat(format.replace(i, 8, QStringLiteral(";#,0.00")));
            }
        }
}

// Returns 1 if code or a calculation differs afterwards, otherwise 0, also without a report.
// Exceptions are not caught here, unlike in RAPFeldnamenUmbenennen.
std::uint8_t ReportCodeAktualisieren(TReportvorlage &Vorlage)
{
    report::Report *r = Vorlage.Report();
    if (!r)
        return 0;
    // Compared before and after: every stored body that differs marks the template as changed.
    QStringList alt;
    // Collects in a fixed order, down through nested sub-reports just as RAPCodeAnpassen goes.
    // Both lists therefore line up entry by entry, and comparing them shows a change at whatever
    // depth it was made.
    const auto sammeln = [](report::Report &b, QStringList &l) {
        std::function<void(report::Report &)> f = [&](report::Report &x) {
            l << x.code();
            for (report::Component *c : vorlagenwalk::eigeneKomponenten(x))
                if (auto *v = qobject_cast<report::Variable *>(c))
                    l << v->calculation();
            for (report::SubReport *s : report::subReports(x))
                f(*s->childReport());
        };
        f(b);
    };
    sammeln(*r, alt);
    RAPCodeAnpassen(*r, *r, Vorlage.ReportArt());
    QStringList neu;
    sammeln(*r, neu);
    return alt != neu ? 1 : 0;
}

// Compares user names without regard to case, in the report and its direct sub-reports. The
// const_cast only serves the helper, which takes a changeable report; nothing is altered here.
bool ReportKomponenteVorhanden(const report::Report &Report, const QString &Name)
{
    for (report::Report *r : mitDirektenUnterberichten(const_cast<report::Report &>(Report)))
        for (report::Component *c : vorlagenwalk::eigeneKomponenten(*r))
            if (c->userName().compare(Name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

std::uint8_t DruckvorlagenAnpassenVersion2(db::FbTransaction *Transaktion, std::int32_t VorlagenID)
{
    return anpassen(Transaktion, VorlagenID, false);
}

std::uint8_t DruckvorlagenAnpassenVersion3(db::FbTransaction *Transaktion, std::int32_t VorlagenID)
{
    return anpassen(Transaktion, VorlagenID, true);
}
