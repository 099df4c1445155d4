// Rewrites of a report for another template kind, language slot or currency kind, the reset of
// sub-report template names and the font change.

#include "uUN_Reportvorlage.h"
#include "uUN_Designvorgang.h"
#include "uUN_ReportvorlageWalk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace vorlagenwalk;

namespace {

// Walks a report tree and changes it in place: group break names, data fields, label captions,
// calculation texts, fonts. The entry points for template kind, language, currency and font ignore
// a null report and hand over to a recursive method, which treats one report level and calls
// itself on the child report of the sub-reports it meets. The change of kind looks names up in
// rpvErsetzbareFelder, a member table rebuilt on each call, while language and currency changes
// swap parts of names. New field names are checked against the component's pipeline, so a binding
// without a counterpart usually ends up empty. Fitting the summary band at the end is independent
// of these walks.
const QString KopfPipeline = QStringLiteral("ppDBPipelineVorgangHauptdaten");
// These constants are compared with a pipeline's name(), whereas components find their pipeline by
// its user name (see pipelineVon).
const QString LieferbedingungPipeline = QStringLiteral("ppDBPipelineLieferbedingung");
const QString ZahlungsbedingungPipeline = QStringLiteral("ppDBPipelineZahlungsbedingung");
const QString PositionenPipeline = QStringLiteral("ppDBPipelineVorgangspositionen");

// The table's columns in the order of its rows: quote, order, delivery note, invoice, credit
// note, dunning letter, purchase order, price request.
constexpr TReportArt Spalten[] = {repaDruckvorlagenAngebote,     repaDruckvorlagenAuftraege,
                                  repaDruckvorlagenLieferscheine, repaDruckvorlagenRechnungen,
                                  repaDruckvorlagenGutschriften,  repaDruckvorlagenMahnungen,
                                  repaDruckvorlagenBestellungen,  repaDruckvorlagenPreisanfragen};

// Builds one table row from eight names that must stand in the order of Spalten, because position
// alone decides which report kind a name belongs to. An empty string marks a kind that has no such
// field.
TDataSetFeldListeNachReportArt zeile(const QStringList &namen)
{
    TDataSetFeldListeNachReportArt z;
    // QStringList::value gives an empty string past the end, so a list that is too short leaves
    // its last kinds without a counterpart instead of reading out of range.
    for (int i = 0; i < 8; ++i)
        z[Spalten[i]].FeldName = namen.value(i);
    return z;
}

// The part after the first point (the pipeline's column of a "TABLE.COLUMN" cell).
QString nachErstemPunkt(const QString &zelle)
{
    // Text without a point comes back whole, and an empty cell stays empty, which feldSetzen later
    // turns into an empty binding.
    const int i = zelle.indexOf(QLatin1Char('.'));
    return i < 0 ? zelle : zelle.mid(i + 1);
}

// Finds the text regardless of case but replaces just its first occurrence; without a match the
// text comes back unchanged. The new text goes in exactly as given, whatever the case of the old
// one.
QString erstesErsetzen(QString text, const QString &alt, const QString &neu)
{
    const int i = text.indexOf(alt, 0, Qt::CaseInsensitive);
    if (i >= 0)
        text.replace(i, alt.size(), neu);
    return text;
}

// The pipeline of a data-aware component among the registered ones; none when it has none.
report::DataPipeline *pipelineVon(const report::Report &r, const report::Component &c)
{
    return c.dataPipeline().isEmpty() ? nullptr : r.pipelineByUserName(c.dataPipeline());
}

// False for a null pipeline or an empty field name too, so callers may pass an empty table cell
// without a check of their own.
bool hatFeld(const report::DataPipeline *p, const QString &feld)
{
    return p && !feld.isEmpty() && p->findField(feld).has_value();
}

// The new field of a component, empty when its pipeline lacks it.
void feldSetzen(report::Component &c, const report::DataPipeline *p, const QString &neu)
{
    c.setDataField(hatFeld(p, neu) ? neu : QString());
}

// The enum's number is the slot, padded to two digits: 1 gives "_L01", 10 gives "_L10". The
// padding has to match the way ErsetzbareFelderAufbauen and the data fields write their slots.
QString sprachSuffix(TSprache s) { return QStringLiteral("_L%1").arg(int(s), 2, 10, QLatin1Char('0')); }

// Every occurrence of the text (exact case) as a whole token: a digit right behind it makes it
// another slot ("in Sprache 10" is not "in Sprache 1").
QString tokenErsetzen(const QString &text, const QString &alt, const QString &neu)
{
    // A cheap way out before a regular expression is built. The test ignores case and is therefore
    // wider than the replacement; text that differs in case passes it and still comes back
    // unchanged.
    if (!text.contains(alt, Qt::CaseInsensitive))
        return text;
    QString ergebnis = text;
    // The old text is escaped so that it is matched literally; the lookahead checks the next
    // character without consuming it, so whatever follows the number is kept.
    ergebnis.replace(QRegularExpression(QRegularExpression::escape(alt) + QStringLiteral("(?!\\d)")), neu);
    return ergebnis;
}

// Field names of the old language slot that a calculation names directly (PRODUCT_DESCRIPTION_L01):
// a template of the new language hides them, so they move with it.
QString feldnamenErsetzen(const QString &text, const QString &alt, const QString &neu)
{
    if (!text.contains(alt, Qt::CaseInsensitive))
        return text;
    // The lookbehind wants a letter or digit before the suffix, so a free-standing "_L01" is left
    // alone. The lookahead refuses a letter, digit or underscore behind it: with "_L01" as the old
    // suffix, PRODUCT_DESCRIPTION_L01 matches, but a name going on as "_L01_X" or "_L012" does
    // not.
    static const QString muster = QStringLiteral("(?<=[A-Za-z0-9])%1(?![A-Za-z0-9_])");
    QString ergebnis = text;
    ergebnis.replace(QRegularExpression(muster.arg(QRegularExpression::escape(alt)), QRegularExpression::CaseInsensitiveOption),
                     neu);
    return ergebnis;
}

// Replaces every occurrence in exact case and without looking at neighbouring characters, so
// callers must pass text long enough to be unmistakable.
QString allesErsetzen(const QString &text, const QString &alt, const QString &neu)
{
    if (!text.contains(alt, Qt::CaseInsensitive))
        return text;
    QString ergebnis = text;
    return ergebnis.replace(alt, neu, Qt::CaseSensitive);
}

// Every language other than English and French gets the German text. The literals are decoded as
// UTF-8.
QString preisanfrageText(TSprache s, const char *englisch, const char *franzoesisch, const char *deutsch)
{
    return QString::fromUtf8(s == spEnglisch ? englisch : s == spFranzoesisch ? franzoesisch : deutsch);
}

} // namespace

// Each row holds one meaning, and its eight cells name the field that carries it in each report
// kind. Adapting a report means finding the row by the source kind's cell and taking the target
// kind's cell. The searches stop at the first hit, so the order of rows matters if a source column
// ever names the same field twice.
void TReportvorlage::ErsetzbareFelderAufbauen()
{
    // Emptied first because the table is a member and repeated calls would otherwise append the
    // same rows again.
    rpvErsetzbareFelder.clear();
    auto &t = rpvErsetzbareFelder;
    t.push_back(zeile({QStringLiteral("OFFERID"), QStringLiteral("ORDERID"), QStringLiteral("DELIVERYID"),
                       QStringLiteral("INVOICEID"), QStringLiteral("CREDITID"), QString(),
                       QStringLiteral("PURCHASE_ORDERID"), QStringLiteral("PRICEINQUIRYID")}));
    t.push_back(zeile({QStringLiteral("OFFERNO"), QStringLiteral("ORDERNO"), QStringLiteral("DELIVERYNO"),
                       QStringLiteral("INVOICENO"), QStringLiteral("CREDITNO"), QStringLiteral("DUNNINGNO"),
                       QStringLiteral("PURCHASE_ORDERNO"), QStringLiteral("PRICEINQUIRYNO")}));
    t.push_back(zeile({QStringLiteral("OFFER_DATE"), QStringLiteral("ORDER_DATE"), QStringLiteral("DELIVERY_DATE"),
                       QStringLiteral("INVOICE_DATE"), QStringLiteral("CREDIT_DATE"), QStringLiteral("DUNNING_DATE"),
                       QStringLiteral("PURCHASE_ORDER_DATE"), QStringLiteral("PRICEINQUIRY_DATE")}));
    // Quote and order share one name here, and so do purchase order and price request. The four
    // kinds between them have no such date, so a change to an invoice, for example, empties the
    // binding.
    t.push_back(zeile({QStringLiteral("ESTIMATED_DELIVERY_DATE"), QStringLiteral("ESTIMATED_DELIVERY_DATE"), QString(),
                       QString(), QString(), QString(), QStringLiteral("DESIRED_DELIVERY_DATE"),
                       QStringLiteral("DESIRED_DELIVERY_DATE")}));
    t.push_back(zeile({QStringLiteral("OFFER_STATE"), QStringLiteral("ORDER_STATE"), QStringLiteral("DELIVERY_STATE"),
                       QStringLiteral("INVOICE_STATE"), QString(), QString(), QStringLiteral("PURCHASE_ORDER_STATE"),
                       QStringLiteral("PRICEINQUIRY_STATE")}));
    t.push_back(zeile({QStringLiteral("OFFER_CATEGORY"), QStringLiteral("ORDER_CATEGORY"),
                       QStringLiteral("DELIVERY_CATEGORY"), QStringLiteral("INVOICE_CATEGORY"),
                       QStringLiteral("CREDIT_CATEGORY"), QString(), QStringLiteral("PURCHASE_ORDER_CATEGORY"),
                       QStringLiteral("PRICEINQUIRY_CATEGORY")}));
    // Adds ten rows per table, one for each language slot, so that a change of kind keeps the
    // language. For the word OFFERS and slot 3 the cell reads
    // SUP_DELIVERY_CONDITIONS.TEXT_OFFERS_L03. An empty word must stay an empty cell, since a
    // half-built name would no longer count as missing.
    auto textZeilen = [&](const QString &tabelle, const QStringList &woerter) {
        for (int slot = 1; slot <= 10; ++slot) {
            QStringList namen;
            for (const QString &wort : woerter)
                namen << (wort.isEmpty() ? QString()
                                         : QStringLiteral("%1.TEXT_%2_L%3").arg(tabelle, wort).arg(slot, 2, 10, QLatin1Char('0')));
            t.push_back(zeile(namen));
        }
    };
    textZeilen(QStringLiteral("SUP_DELIVERY_CONDITIONS"),
               {QStringLiteral("OFFERS"), QStringLiteral("ORDERS"), QStringLiteral("DELIVERIES"), QStringLiteral("INVOICES"),
                QString(), QString(), QStringLiteral("PURCHASE_ORDERS"), QStringLiteral("PRICE_INQUIRIES")});
    textZeilen(QStringLiteral("SUP_PAYMENT_CONDITIONS"),
               {QStringLiteral("OFFERS"), QStringLiteral("ORDERS"), QStringLiteral("DELIVERIES"), QStringLiteral("INVOICES"),
                QStringLiteral("CREDITS"), QStringLiteral("DUNNINGS"), QStringLiteral("PURCHASE_ORDERS"),
                QStringLiteral("PRICE_INQUIRIES")});
    // The first six kinds use one contact number field and the last two another. A change within
    // either set keeps the name; a change from quote to purchase order turns CONTACTNO into
    // CONTACTNO_EXTERNAL.
    const QString nr = QStringLiteral("CONTACTNO");
    const QString extern_ = QStringLiteral("CONTACTNO_EXTERNAL");
    t.push_back(zeile({nr, nr, nr, nr, nr, nr, extern_, extern_}));
}

// Q is the kind the report was made for, Z the kind it is to serve. The result is 0 on every path,
// a null report included, so it does not tell whether anything was changed.
std::uint8_t TReportvorlage::ImportierteVorlageAnDieZielReportArtAnpassen(report::Report *Report, TReportArt Q,
                                                                          TReportArt Z, bool FesteTexteAnpassen)
{
    ErsetzbareFelderAufbauen();
    if (rpvErsetzbareFelder.empty() || !Report)
        return 0;
    anpassen(*Report, Q, Z, FesteTexteAnpassen);
    return 0;
}

// Handles one report level: first the group breaks, then the components, with sub-reports entered
// as they are met. Names are compared in exact case and as whole cells, apart from the condition
// texts, whose table prefix is cut off first.
void TReportvorlage::anpassen(report::Report &r, TReportArt Q, TReportArt Z, bool FesteTexteAnpassen)
{
    const auto zelle = [](const TDataSetFeldListeNachReportArt &z, TReportArt a) -> const QString & {
        return z[a].FeldName;
    };
    // An empty cell of the source kind stands for nothing, so it matches no empty break name
    // or field either.
    for (report::Group *g : r.groups())
        for (const auto &z : rpvErsetzbareFelder)
            if (!zelle(z, Q).isEmpty() && zelle(z, Q) == g->breakName()) {
                // Break names are not checked against a pipeline. An empty target cell empties the
                // break name: OFFERID becomes empty for a dunning letter, which has no cell in
                // that row.
                g->setBreakName(zelle(z, Z));
                // The search has to stop here, because the comparison reads the break name afresh
                // and a later row could match the new name and rename it again.
                break;
            }

    // The fixed price request captions are tied to the sub-report that holds this report, so a
    // report without one keeps its label texts. The check also guarantees that eigener is not null
    // where its user name is read below.
    const report::SubReport *eigener = r.subReport();
    const bool preisanfrageTexte = FesteTexteAnpassen && Z == repaDruckvorlagenPreisanfragen && eigener;
    for (report::Component *c : eigeneKomponenten(r)) {
        if (auto *s = qobject_cast<report::SubReport *>(c)) {
            anpassen(*s->childReport(), Q, Z, FesteTexteAnpassen);
            continue;
        }
        if (c->isDataAware()) {
            report::DataPipeline *p = pipelineVon(r, *c);
            if (!p) {
                // Without a registered pipeline no field can be checked, so the binding is emptied
                // rather than left pointing nowhere.
                c->setDataField(QString());
                continue;
            }
            const QString feld = c->dataField();
            // Fields that exist in a pipeline other than the header one are renamed only under the
            // narrower rules of this branch. Header fields, and fields their pipeline lacks, go to
            // the plain table search in the else branch.
            if (hatFeld(p, feld) && p->name() != KopfPipeline) {
                // Stays empty for pipelines other than the two condition ones. It also keeps their
                // rows apart, since both tables have columns of the same name, such as
                // TEXT_OFFERS_L01.
                QString praefix;
                if (p->name() == LieferbedingungPipeline)
                    praefix = QStringLiteral("SUP_DELIVERY_CONDITIONS.");
                else if (p->name() == ZahlungsbedingungPipeline)
                    praefix = QStringLiteral("SUP_PAYMENT_CONDITIONS.");
                if (!praefix.isEmpty()) {
                    // The table stores "TABLE.COLUMN" but the component only the column. From
                    // quote to invoice, TEXT_OFFERS_L03 finds the cell ending in that name, and
                    // the invoice cell yields TEXT_INVOICES_L03. For a credit note the delivery
                    // condition cell is empty, so the field is emptied.
                    for (const auto &z : rpvErsetzbareFelder)
                        if (zelle(z, Q).contains(praefix, Qt::CaseInsensitive) && nachErstemPunkt(zelle(z, Q)) == feld) {
                            feldSetzen(*c, p, nachErstemPunkt(zelle(z, Z)));
                            break;
                        }
                } else if (p->name() == PositionenPipeline) {
                    for (const auto &z : rpvErsetzbareFelder)
                        if (zelle(z, Q).contains(QStringLiteral("PRODUCTNO"), Qt::CaseInsensitive) && zelle(z, Q) == feld) {
                            feldSetzen(*c, p, zelle(z, Z));
                            break;
                        }
                }
            } else {
                // Whole cells are compared here, so a bare condition column never matches its
                // prefixed cell and stays as it is.
                for (const auto &z : rpvErsetzbareFelder)
                    if (!zelle(z, Q).isEmpty() && zelle(z, Q) == feld) {
                        feldSetzen(*c, p, zelle(z, Z));
                        break;
                    }
            }
            // Data-aware components end here; the captions below are for plain labels.
            continue;
        }
        auto *label = qobject_cast<report::Label *>(c);
        if (!label || !preisanfrageTexte)
            continue;
        // Captions are chosen by the user names of the sub-report and the label, ignoring case.
        // Renaming either in a template takes the label out of this rule, and its old caption
        // stays.
        const QString &sub = eigener->userName();
        const QString &name = label->userName();
        const auto gleich = [](const QString &a, const char *b) {
            return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
        };
        const auto enthaelt = [](const QString &a, const char *b) { return a.contains(QLatin1String(b), Qt::CaseInsensitive); };
        // In the column headings the label name must match in full, while in the amount
        // sub-reports below it is enough that the name contains the given part, so labels with an
        // addition to their name are covered too. Those captions end in a colon.
        if (gleich(sub, "SpaltenUeberschriften")) {
            if (gleich(name, "LabelSpalteEinzelpreis"))
                label->setCaption(preisanfrageText(rpvSprache, "prev. price", "ancien prix", "Preis bisher"));
            else if (gleich(name, "LabelSpalteGesamtbetrag"))
                label->setCaption(preisanfrageText(rpvSprache, "current price", "actuel prix", "Preis aktuell"));
        } else if (gleich(sub, "PositionsBetraegeBrutto") || gleich(sub, "PositionsBetraegeNetto")) {
            if (enthaelt(name, "LabelEinzelpreisPreisart"))
                label->setCaption(preisanfrageText(rpvSprache, "prev. price:", "ancien prix:", "Preis bisher:"));
            else if (enthaelt(name, "LabelGesamtpreisPreisart"))
                label->setCaption(preisanfrageText(rpvSprache, "current price:", "actuel prix:", "Preis aktuell:"));
        }
    }
}

std::uint8_t TReportvorlage::TemplateNameAllerSubreportsZuruecksetzen(report::Report *Report)
{
    if (!Report)
        return 0;
    // Two levels are cleared: the sub-reports found for the report itself, then those found for
    // each one's child report.
    for (report::SubReport *s : report::subReports(*Report)) {
        s->setTemplateFileName(QString());
        for (report::SubReport *t : report::subReports(*s->childReport()))
            t->setTemplateFileName(QString());
    }
    return 0;
}

// Derives two pairs of texts from the enum numbers. From 1 to 2, field names change from "_L01" to
// "_L02" and calculation texts from "in Sprache 1" to "in Sprache 2". The second form carries no
// leading zero, which is why tokenErsetzen has to look at the digit behind it.
std::uint8_t TReportvorlage::AenderungenNachSprachenwechselDurchfuehren(report::Report *Report, TSprache Vorherige,
                                                                        TSprache Neue)
{
    if (!Report)
        return 0;
    sprachenwechsel(*Report, sprachSuffix(Vorherige), sprachSuffix(Neue),
                    QStringLiteral("in Sprache %1").arg(int(Vorherige)), QStringLiteral("in Sprache %1").arg(int(Neue)));
    return 0;
}

// Each level changes its own groups, components and calculations; the same four texts are passed
// down unchanged to the child reports.
void TReportvorlage::sprachenwechsel(report::Report &r, const QString &alt, const QString &neu, const QString &altText,
                                     const QString &neuText)
{
    // Only names that end in the old suffix are touched, so break names without a language slot
    // survive a language change.
    for (report::Group *g : r.groups())
        if (g->breakName().endsWith(alt, Qt::CaseInsensitive))
            g->setBreakName(erstesErsetzen(g->breakName(), alt, neu));
    for (report::Component *c : eigeneKomponenten(r)) {
        if (auto *s = qobject_cast<report::SubReport *>(c)) {
            sprachenwechsel(*s->childReport(), alt, neu, altText, neuText);
            continue;
        }
        if (!c->isDataAware())
            continue;
        report::DataPipeline *p = pipelineVon(r, *c);
        if (!p)
            c->setDataField(QString());
        else if (c->dataField().endsWith(alt, Qt::CaseInsensitive)) {
            const QString neuesFeld = erstesErsetzen(c->dataField(), alt, neu);
            // A field the data at hand lack (the VAT exemption text of a document without an
            // exemption) is no reason to lose it: it moves to its twin of the new language.
            if (!hatFeld(p, c->dataField()))
                c->setDataField(neuesFeld);
            else
                feldSetzen(*c, p, neuesFeld);
        }
    }
    // Calculations are free text and may hold both forms, hence two passes. Neither pass creates
    // text that the other one looks for, so their order does not affect the result.
    berechnungenBearbeiten(r, [&](const QString &text) {
        return feldnamenErsetzen(tokenErsetzen(text, altText, neuText), alt, neu);
    });
}

std::uint8_t TReportvorlage::AenderungenNachWaehrungsartwechselDurchfuehren(report::Report *Report,
                                                                            TWaehrungsart NeueWaehrungsart)
{
    // Only waBasiswaehrung leads to the local currency names; any other value means a change to
    // the foreign currency ones.
    if (Report)
        waehrungswechsel(*Report, NeueWaehrungsart == waBasiswaehrung);
    return 0;
}

// Works in one direction at a time: towards the base currency "_FC" becomes "_LC", otherwise the
// reverse. Names already in the target form do not match and stay.
void TReportvorlage::waehrungswechsel(report::Report &r, bool zuBasis)
{
    const QString altSuffix = zuBasis ? QStringLiteral("_FC") : QStringLiteral("_LC");
    const QString neuSuffix = zuBasis ? QStringLiteral("_LC") : QStringLiteral("_FC");
    const QString altWort = zuBasis ? QStringLiteral("FOREIGN_CURRENCY") : QStringLiteral("LOCAL_CURRENCY");
    const QString neuWort = zuBasis ? QStringLiteral("LOCAL_CURRENCY") : QStringLiteral("FOREIGN_CURRENCY");
    for (report::Group *g : r.groups())
        if (g->breakName().endsWith(altSuffix, Qt::CaseInsensitive))
            g->setBreakName(erstesErsetzen(g->breakName(), altSuffix, neuSuffix));
    for (report::Component *c : eigeneKomponenten(r)) {
        if (auto *s = qobject_cast<report::SubReport *>(c)) {
            waehrungswechsel(*s->childReport(), zuBasis);
            continue;
        }
        if (!c->isDataAware())
            continue;
        report::DataPipeline *p = pipelineVon(r, *c);
        const QString feld = c->dataField();
        // The suffix is tested before the word, so a field gets one of the two replacements, not
        // both. A field ending in "_FC" whose "_LC" twin is missing from the pipeline is emptied
        // by feldSetzen.
        if (!p)
            c->setDataField(QString());
        else if (feld.endsWith(altSuffix, Qt::CaseInsensitive))
            feldSetzen(*c, p, erstesErsetzen(feld, altSuffix, neuSuffix));
        else if (feld.contains(altWort, Qt::CaseInsensitive))
            feldSetzen(*c, p, erstesErsetzen(feld, altWort, neuWort));
    }
    const QString fremd = QStringLiteral("Fremdwährung");
    const QString basis = QStringLiteral("Basiswährung");
    const QString alt = zuBasis ? fremd : basis;
    const QString neu = zuBasis ? basis : fremd;
    // Only the two fixed phrases are swapped, not the bare currency word, so other text that
    // mentions it keeps its wording. "in Fremdwährung" becomes "in Basiswährung", and
    // "Währungscode (Fremdwährung)" follows the same way.
    berechnungenBearbeiten(r, [&](const QString &text) {
        const QString t = allesErsetzen(text, QStringLiteral("in ") + alt, QStringLiteral("in ") + neu);
        return allesErsetzen(t, QStringLiteral("Währungscode (%1)").arg(alt), QStringLiteral("Währungscode (%1)").arg(neu));
    });
}

std::uint8_t TReportvorlage::SchrifteinstellungenAendern(report::Report *Report, const QString &Schriftart, int Von,
                                                         int Auf)
{
    // An exception derived from std::exception becomes a message and the result 254. Nothing is
    // rolled back: fonts set before the failure keep their new values. A null report counts as
    // success and gives 0.
    try {
        if (Report)
            schriftAendern(*Report, Schriftart, Von, Auf);
        return 0;
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Ändern der Schrifteinstellungen ist ein Fehler aufgetreten!"),
                                          QString::fromUtf8(e.what()));
        return 254;
    }
}

void TReportvorlage::schriftAendern(report::Report &r, const QString &Schriftart, int Von, int Auf)
{
    for (report::Component *c : eigeneKomponenten(r)) {
        if (auto *s = qobject_cast<report::SubReport *>(c)) {
            schriftAendern(*s->childReport(), Schriftart, Von, Auf);
            continue;
        }
        if (!hatSchrift(*c))
            continue;
        // The font is edited as a copy and handed back with setFont, so style settings such as
        // bold or italic are kept. An empty Schriftart keeps the family and allows a change of
        // size alone.
        QFont f = c->font();
        if (!Schriftart.isEmpty())
            f.setFamily(Schriftart);
        // Only components of exactly the size Von change: with 8 and 10, text of 8 points becomes
        // 10 and text of 9 points stays. A font sized in pixels reports -1 as its point size and
        // so never matches.
        if (Von > 0 && Auf > 0 && Von != Auf && f.pointSize() == Von)
            f.setPointSize(Auf);
        c->setFont(f);
    }
    // The designer starts new objects in the font chosen last; its file is its own to create.
    const QString datei = DesignerEinstellungsdatei(currentuser::id());
    // A missing settings file is skipped silently; only a failed write to an existing one raises
    // the error. By then the components of this level have already been changed.
    if (!datei.isEmpty() && QFileInfo(datei).isFile()
        && !IniWertSchreiben(datei, QStringLiteral("Format"), QStringLiteral("DefaultFontName"), Schriftart))
        throw report::ReportError(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei));
}

// Shrinks the band to the available height and moves up the components that would stick out. The
// result is 0 when the band is absent, already fits or was shrunk, and 1 when the user declined.
// Names of moved components are appended to Verschoben, which is not cleared here.
std::uint8_t ZusammenfassungsbereichEinpassen(report::Band *Zusammenfassung, int VerfuegbareHoehe, const QString &BereichZusatz,
                                              QStringList &Verschoben)
{
    if (!Zusammenfassung || Zusammenfassung->height() <= VerfuegbareHoehe)
        return 0;
    const int ueberhang = Zusammenfassung->height() - VerfuegbareHoehe;
    // The question appears at most once, and only if a component really lies beyond the new limit;
    // otherwise the band shrinks without asking.
    bool gefragt = false;
    for (report::Component *c : Zusammenfassung->componentList()) {
        if (c->top() + c->height() <= VerfuegbareHoehe)
            continue;
        // Asked before the first move: a No leaves everything as it was.
        if (!gefragt) {
            gefragt = true;
            if (FrageJaNein(QStringLiteral("Die Höhe des Bereiches \"Zusammenfassung\"%1 ist größer als der Wert, der sich aus der "
                                           "eingestellten Seitengröße und den Seitenrändern ergibt.\r\n\r\nDas Programm kann den "
                                           "Bereich verkleinern, allerdings gibt es in diesem Bereich Objekte, die nach der "
                                           "Verkleinerung außerhalb des gültigen Bereiches liegen würden.\r\n\r\nSoll das Programm "
                                           "versuchen, diese Objekte ebenfalls zu verschieben?")
                                .arg(BereichZusatz))
                != ferolt::ui::ButtonYes)
                return 1;
        }
        // All affected components move by the same distance, which keeps their spacing to each
        // other. With a band of 100 and 80 available the overhang is 20: a component at 70 with
        // height 20 ends at 90, moves to 50 and then ends at 70.
        c->setTop(c->top() - ueberhang);
        // The user name is preferred for the list; the component name stands in when it is empty.
        Verschoben << (c->userName().isEmpty() ? c->name() : c->userName());
    }
    // The height is set last, after the question is settled and the components have been moved, so
    // a refusal never leaves a shrunken band behind.
    Zusammenfassung->setHeight(VerfuegbareHoehe);
    return 0;
}
