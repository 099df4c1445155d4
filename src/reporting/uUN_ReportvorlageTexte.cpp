// The fixed texts of a template for translation and back, the repair of old field aliases in
// its calculations, and the title of a pro-forma print.

#include "uUN_Reportvorlage.h"
#include "uUN_ReportvorlageWalk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/Region.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportScript.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"


using namespace vorlagenwalk;

namespace {

// Cuts off the colon and all that follows: "Kopf: 2" becomes "Kopf". A text without a colon stays
// whole, and one that starts with a colon becomes empty.
QString bisDoppelpunkt(const QString &text)
{
    const int i = text.indexOf(QLatin1Char(':'));
    return i < 0 ? text : text.left(i);
}

// The formatted fax number is filled by the print run; it is no text to translate.
bool istFaxnummer(const report::Component &c)
{
    return c.tag() == 1 && c.name() == QLatin1String("ppLabelFormatierteFaxnummer");
}

// One replacement of an old field alias by its present name, limited to the kinds of template in
// which it holds.
struct Reparatur
{
    const char *alt;
    const char *neu;
    std::initializer_list<TReportArt> arten; // empty: every kind
};

// The entries are tried in this order on each line, and a later one sees the result of the earlier
// ones. The last two are each other's reverse; they do no harm to each other because their kinds
// do not overlap. A kind added to both would have the text changed and changed back. No new text
// contains its own old text, so a replacement does not grow when it is applied again.
const Reparatur Reparaturen[] = {
    {"Mehwertsteuersatz", "Mehrwertsteuersatz", {}},
    {"Vorgangskopfdaten['Skontobetrag in Eigenwährung']", "Vorgangskopfdaten['Skontobetrag in Basiswährung']", {}},
    {"Vorgangskopfdaten['Währungscode (Eigenwährung)']", "Vorgangskopfdaten['Währungscode (Basiswährung)']", {}},
    {"Vorgangspositionen['Errechnete Menge']", "Vorgangspositionen['Menge']", {}},
    {"Vorgangspositionen['Produktmenge']", "Vorgangspositionen['Menge']", {}},
    {"Vorgangskopfdaten['Datum der zugeordneten Rechnung']", "Vorgangskopfdaten['Datum des Vorgangs']",
     {repaDruckvorlagenRechnungen}},
    {"Vorgangskopfdaten['Gutschriftsdatum']", "Vorgangskopfdaten['Datum des Vorgangs']", {repaDruckvorlagenGutschriften}},
    {"Vorgangskopfdaten['Lieferdatum']", "Vorgangskopfdaten['Datum des Vorgangs']", {repaDruckvorlagenLieferscheine}},
    {"Vorgangskopfdaten['Erstellungsdatum']", "Vorgangskopfdaten['Datum des Vorgangs']", {}},
    {"Vorgangskopfdaten['Datum der Mahnstufe']", "Vorgangskopfdaten['Datum des Vorgangs']", {repaDruckvorlagenMahnungen}},
    {"Vorgangskopfdaten['Zahlungsziel']", "Zahlungsbedingung['Zahlungsziel']", {repaDruckvorlagenMahnungen}},
    {"Umsatzsteuer-Identnummer", "Umsatzsteuer-Identifikationsnummer", {}},
    {"Umsatzsteueridentnummer", "Umsatzsteuer-Identifikationsnummer", {}},
    {"Umsatzsteuer Identnummer", "Umsatzsteuer-Identifikationsnummer", {}},
    {"Vorgangspositionen['Option bei Unterschreitung der Mindestbestellmenge']",
     "Vorgangspositionen['Option bei Unterschreitung der Mindestverkaufsmenge']",
     {repaDruckvorlagenAngebote, repaDruckvorlagenAuftraege, repaDruckvorlagenLieferscheine, repaDruckvorlagenRechnungen,
      repaDruckvorlagenGutschriften}},
    {"Vorgangspositionen['Option bei Unterschreitung der Mindestverkaufsmenge']",
     "Vorgangspositionen['Option bei Unterschreitung der Mindestbestellmenge']",
     {repaDruckvorlagenBestellungen, repaDruckvorlagenPreisanfragen}},
};

bool giltFuer(const Reparatur &r, TReportArt art)
{
    if (r.arten.size() == 0)
        return true;
    for (TReportArt a : r.arten)
        if (a == art)
            return true;
    return false;
}

} // namespace

// Collects the texts of labels and memos as rows for translation. Returns 0 on success and 254
// when the table is not there or could not be emptied. A null report is no error and adds no rows.
std::uint8_t TReportvorlage::ZuUebersetzendeElementeEinlesen(report::Report *Report, memtable::MemTable *Tabelle,
                                                             bool ErsterAufruf)
{
    const HourglassCursorUnlessShown warten;
    // Just the first call empties the table; later calls append, so the texts of several reports
    // can be gathered in one table.
    if (ErsterAufruf && SpeicherTabelleLeeren(Tabelle) != 0)
        return 254;
    if (!Tabelle)
        return 254;
    if (!Tabelle->isOpen())
        Tabelle->open();
    if (Report)
        elementeEinlesen(*Report, *Tabelle);
    return 0;
}

void TReportvorlage::elementeEinlesen(report::Report &r, memtable::MemTable &t)
{
    // The walk stays in the own report and meets a sub-report as a single component; the recursion
    // then goes through its child report. A deeper walk combined with this recursion would enter
    // the nested texts more than once.
    report::forEachComponent(r, [&](report::Component *c, report::Band *band) {
        if (auto *s = qobject_cast<report::SubReport *>(c)) {
            elementeEinlesen(*s->childReport(), t);
            return;
        }
        QString wert;
        if (auto *l = qobject_cast<report::Label *>(c)) {
            if (istFaxnummer(*l))
                return;
            wert = l->caption();
        } else if (auto *m = qobject_cast<report::Memo *>(c)) {
            wert = m->text();
        } else {
            return;
        }
        t.append();
        // The report, band and object names are stored in full because inhalteEintragen() finds
        // the component again by these three. The captions are there for the reader and are cut at
        // the colon. A component without a band gets empty band fields.
        t.field(QStringLiteral("REPORT_NAME")).setString(r.name());
        t.field(QStringLiteral("REPORT_CAPTION")).setString(bisDoppelpunkt(r.caption()));
        t.field(QStringLiteral("BAND_NAME")).setString(band ? band->name() : QString());
        t.field(QStringLiteral("BAND_CAPTION")).setString(band ? bisDoppelpunkt(band->caption()) : QString());
        t.field(QStringLiteral("OBJECT_NAME")).setString(c->name());
        t.field(QStringLiteral("OBJECT_USERNAME")).setString(c->userName());
        t.field(QStringLiteral("OBJECT_VALUE")).setString(wert);
        t.post();
    }, report::Depth::OwnReport);
}

// Writes the edited texts back into the report. Returns 0 on success, 255 without a table and 254
// after an exception, which is shown to the user; texts written before the exception stay in the
// report.
std::uint8_t TReportvorlage::NeueInhalteInFesteTextelementeEintragen(report::Report *Report, memtable::MemTable *Tabelle,
                                                                     bool ErsterAufruf)
{
    if (!Tabelle)
        return 255;
    const HourglassCursorUnlessShown warten;
    try {
        // A row still being edited is posted first, otherwise its last entry would be missing from
        // what is written back.
        if (ErsterAufruf && (Tabelle->state() == db::DataSetState::Edit || Tabelle->state() == db::DataSetState::Insert))
            Tabelle->post();
        if (Report)
            inhalteEintragen(*Report, *Tabelle);
        return 0;
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(
            QStringLiteral("Beim Speichern der neuen Inhalte bzw. der Übersetzungen ist ein Fehler aufgetreten!"),
            QString::fromUtf8(e.what()));
        return 254;
    }
}

// The counterpart of elementeEinlesen(): it takes the same path through the sub-reports and looks
// up each component by the names stored there.
void TReportvorlage::inhalteEintragen(report::Report &r, memtable::MemTable &t)
{
    report::forEachComponent(r, [&](report::Component *c, report::Band *band) {
        if (auto *s = qobject_cast<report::SubReport *>(c)) {
            inhalteEintragen(*s->childReport(), t);
            return;
        }
        // A component filled from data has no fixed text, and the fax number belongs to the print
        // run, so both keep what they have.
        if (c->isDataAware() || istFaxnummer(*c) || t.isEmpty())
            return;
        // The key has to be formed just as elementeEinlesen() stored it, with an empty band name
        // when there is no band. A component without a matching row keeps its text, while a
        // matching row with an empty value empties it.
        if (!t.locate({QStringLiteral("REPORT_NAME"), QStringLiteral("BAND_NAME"), QStringLiteral("OBJECT_NAME")},
                      {r.name(), band ? band->name() : QString(), c->name()}))
            return;
        const QString wert = t.field(QStringLiteral("OBJECT_VALUE")).asString();
        if (auto *l = qobject_cast<report::Label *>(c))
            l->setCaption(wert);
        else if (auto *m = qobject_cast<report::Memo *>(c))
            m->setText(wert);
        else if (auto *g = qobject_cast<report::Region *>(c))
            g->setCaption(QString());
    }, report::Depth::OwnReport);
}

// Replaces old aliases in the code and calculations of the report and its sub-reports, and checks
// their syntax on request. Returns 0 when nothing was changed, 1 after changes, 254 when the
// syntax check found faults and 253 after an exception, which includes a template without a
// report. With 254 the replacements made so far stay in the report; nothing is saved here.
std::uint8_t TReportvorlage::RAPCodePruefenAnpassen(bool MitSyntaxPruefung)
{
    try {
        if (!rpvReport)
            throw report::ReportError(QStringLiteral("Der Vorlage ist kein Bericht zugeordnet."));
        bool geschrieben = false;
        bool fehlerhaft = false;
        QStringList fehler;
        const auto reparieren = [&](const QString &text) {
            // Splitting and joining use the same character, so a text without an old alias comes
            // back unchanged.
            QStringList zeilen = text.split(QLatin1Char('\n'));
            for (QString &zeile : zeilen)
                for (const Reparatur &r : Reparaturen) {
                    const QString alt = QString::fromUtf8(r.alt);
                    if (!giltFuer(r, rpvReportArt) || !zeile.contains(alt, Qt::CaseInsensitive))
                        continue;
                    zeile.replace(alt, QString::fromUtf8(r.neu), Qt::CaseSensitive);
                    geschrieben = true;
                }
            return zeilen.join(QLatin1Char('\n'));
        };
        const auto bearbeiten = [&](report::Report &r) {
            // The repair comes before the syntax check, so the check judges the calculations with
            // their new aliases.
            berechnungenBearbeiten(r, reparieren);
            if (!MitSyntaxPruefung)
                return;
            for (const report::ScriptFault &f : report::checkScriptSyntax(r, report::Depth::OwnReport))
                fehler << QStringLiteral("\"%1\"").arg(f.name);
            if (fehler.isEmpty())
                return;
            MeldungWarnung(QStringLiteral("In dieser Vorlage sind folgende fehlerhafte Berechnungen gefunden worden:\r\n%1")
                               .arg(fehler.join(QStringLiteral(", "))));
            fehlerhaft = true;
        };
        if (hatBerechnungen(*rpvReport))
            bearbeiten(*rpvReport);
        for (report::SubReport *s : report::subReports(*rpvReport))
            if (hatBerechnungen(*s->childReport()))
                bearbeiten(*s->childReport());
        // Faults outrank changes: a report that was both repaired and found faulty gives 254, not
        // 1.
        if (fehlerhaft)
            return 254;
        return geschrieben ? 1 : 0;
    } catch (...) {
        return 253;
    }
}

// Builds the note for a pro-forma print, which the caller then owns. Just document kinds 3
// (invoice) and 4 (credit) get a text, for example "- Pro forma invoice -"; with other kinds the
// drawing is returned without one. A language other than English gets the German words.
std::unique_ptr<report::TextDrawing> TReportvorlage::ProformaHinweisErzeugen(const report::Report &Report, TSprache Sprache,
                                                                             bool GutschriftAlsKorrekturrechnung,
                                                                             int VorgangsArt)
{
    auto z = std::make_unique<report::TextDrawing>();
    const bool englisch = Sprache == spEnglisch;
    QString wort;
    if (VorgangsArt == 3)
        wort = englisch ? QStringLiteral("Pro forma invoice") : QStringLiteral("Proformarechnung");
    else if (VorgangsArt == 4 && GutschriftAlsKorrekturrechnung)
        wort = englisch ? QStringLiteral("Pro forma correction invoice") : QStringLiteral("Proforma-Korrekturrechnung");
    else if (VorgangsArt == 4)
        wort = englisch ? QStringLiteral("Pro forma credit") : QStringLiteral("Proformagutschrift");
    if (!wort.isEmpty())
        z->setText(QStringLiteral("- ") + wort + QStringLiteral(" -"));
    z->setTransparent(true);
    z->setMemo(false);
    z->setWordWrap(true);
    z->setAutoSize(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(18);
    z->setFont(f);
    z->setFontColor(QColor(0x00, 0x00, 0xFF));
    // Screen pixels at 96 dpi in micrometres.
    const auto mikrometer = [](int pixel) { return qRound(pixel * 25400.0 / 96.0); };
    // 150 pixels are 39687.5, rounded to 39688, and the 375 pixels of the width become 99219, so
    // the box is about 99 mm wide and 40 mm high, 5 mm below the top.
    z->setHeight(mikrometer(150));
    z->setWidth(mikrometer(375));
    z->setTop(5000);
    // Centred in the printable width, so the width has to be set before: with 190000 the left edge
    // is at about (190000 - 99219) / 2 = 45390.
    z->setLeft((Report.printableWidth() - z->width()) / 2);
    return z;
}
