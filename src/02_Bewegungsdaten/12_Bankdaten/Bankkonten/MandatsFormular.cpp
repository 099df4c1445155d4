/*
 * Lays out the mandate page in code, from top to bottom, on a single detail band.
 * MandatsFormularAufbauen clears the report, sets paper and margins and then moves a running
 * position y downwards, while the Aufbau helper adds one component per call at the place it is
 * given. Values come from the pipeline, and whatever depends on a value is a script expression
 * that the report evaluates when it runs. Nothing here measures text, so the height of a text and
 * the step of y after it must be changed together.
 */
#include "MandatsFormular.h"

#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"

#include <QFont>

namespace ferolt::bankaccounts {

namespace {

constexpr int mm = 1000; // lengths are micrometres
constexpr int Links = 0;
// The paper's 210 mm less two margins of 15 mm; a changed margin in MandatsFormularAufbauen needs
// a new width here.
constexpr int Breite = 180 * mm;
// Values start at 95 mm and have 85 mm to the right edge; the captions beside them end at 93 mm,
// which keeps a gap of 2 mm.
constexpr int Wertspalte = 95 * mm;

// The scripts below spell the pipeline's name out, so a new name in the header's constant has to
// be carried into their expressions as well.
const QString kPipeline = QLatin1String(MandatdetailsPipeline);

// A value of the pipeline as text, empty for null.
QString feld(const char *spalte)
{
    // The null test is part of the script because String(null) would print the word "null". arg
    // fills both places marked %1, so CITY becomes (Mandatdetails.CITY == null ? '' :
    // String(Mandatdetails.CITY)).
    return QStringLiteral("(Mandatdetails.%1 == null ? '' : String(Mandatdetails.%1))").arg(QLatin1String(spalte));
}

// Postal code and city, one blank between them only when both are there.
QString ortZeile(const char *plz, const char *ort)
{
    // The script drops blank parts before joining: "12345" and "Ort" print as "12345 Ort", a
    // missing city leaves "12345" with no blank behind it.
    return QStringLiteral("[%1, %2].filter(function (t) { return t.trim() != ''; }).join(' ')").arg(feld(plz), feld(ort));
}

// Adds components to one band and sets their place, size and font, with all lengths in
// micrometres. It holds a bare pointer to the band, which must outlive it.
class Aufbau
{
public:
    explicit Aufbau(report::Band *band) : m_band(band) {}

    // The text wraps within its width, so longer wording needs a greater height: at 9 points the
    // default of 5 mm holds one line, 9 mm hold two.
    report::Label *text(const QString &name, const QString &text, int top, int height = 5 * mm, bool fett = false,
                        int left = Links, int width = Breite, int punkt = 9)
    {
        auto *l = m_band->add<report::Label>(name);
        l->setCaption(text);
        l->setLeft(left);
        l->setTop(top);
        l->setWidth(width);
        l->setHeight(height);
        l->setWordWrap(true);
        QFont f(QStringLiteral("Arial"), punkt);
        f.setBold(fett);
        l->setFont(f);
        return l;
    }

    // For a column printed as it is stored, always in the value column and 85 mm wide; joined or
    // conditional values go through berechnet.
    report::DBText *wert(const QString &name, const char *spalte, int top)
    {
        auto *t = m_band->add<report::DBText>(name);
        t->setDataPipeline(kPipeline);
        t->setDataField(QLatin1String(spalte));
        t->setLeft(Wertspalte);
        t->setTop(top);
        t->setWidth(Breite - Wertspalte);
        t->setHeight(5 * mm);
        t->setFont(QFont(QStringLiteral("Arial"), 9));
        return t;
    }

    // The expression is kept as text and evaluated only when the report runs, so a misspelt column
    // name is not noticed by the compiler.
    report::Variable *berechnet(const QString &name, const QString &rechnung, int left, int top, int width, int height)
    {
        auto *v = m_band->add<report::Variable>(name);
        v->setUserName(name);
        v->setDataType(report::Variable::String);
        v->setCalculation(rechnung);
        v->setLeft(left);
        v->setTop(top);
        v->setWidth(width);
        v->setHeight(height);
        v->setWordWrap(true);
        v->setFont(QFont(QStringLiteral("Arial"), 9));
        return v;
    }

    // An empty square of 4 mm; the mark inside it is a variable of its own, placed at the same
    // top.
    void kasten(const QString &name, int left, int top)
    {
        auto *s = m_band->add<report::Shape>(name);
        s->setLeft(left);
        s->setTop(top);
        s->setWidth(4 * mm);
        s->setHeight(4 * mm);
    }

    void linie(const QString &name, int top)
    {
        auto *l = m_band->add<report::Line>(name);
        l->setLeft(Links);
        l->setTop(top);
        l->setWidth(Breite);
        l->setHeight(1 * mm);
    }

private:
    report::Band *m_band;
};

} // namespace

void MandatsFormularAufbauen(report::Report &r)
{
    // Starting from an empty definition lets the form be built again into the same report without
    // doubling its components.
    r.clearDefinition();
    r.setName(QStringLiteral("ppReportMandatdetails"));
    r.setCaption(QStringLiteral("SEPA-Lastschriftmandat"));
    r.setPaperName(QStringLiteral("A4"));
    r.setPaperWidth(210 * mm);
    r.setPaperHeight(297 * mm);
    r.setMarginLeft(15 * mm);
    r.setMarginRight(15 * mm);
    r.setMarginTop(15 * mm);
    r.setMarginBottom(15 * mm);
    r.setDataPipeline(kPipeline);
    report::Band *band = r.addBand(report::Band::Detail);
    band->setName(QStringLiteral("Detail"));
    // The page has 297 mm less two margins of 15 mm, that is 267 mm; with 265 mm the band still
    // fits on one sheet.
    band->setHeight(265 * mm);
    Aufbau a(band);

    a.text(QStringLiteral("ppLabelUeberschrift"), QStringLiteral("SEPA-Lastschriftmandat / SEPA Direct Debit Mandate"), 0, 9 * mm,
           true, Links, Breite, 14);
    int y = 14 * mm;
    a.text(QStringLiteral("ppLabelZahlungsempfaenger"), QStringLiteral("Zahlungsempfänger / Creditor"), y, 5 * mm, true);
    y += 6 * mm;
    struct Zeile
    {
        // spalte is null in the row for postal code and city, which has no single column; the
        // loops below then place a calculated line instead of a bound field.
        const char *name, *text, *spalte;
    };
    const Zeile glaeubiger[] = {
        {"Name", "Name des Zahlungsempfängers / Creditor name:", "COMPANY_NAME1"},
        {"Strasse", "Straße und Hausnummer / Street name and number:", "COMPANY_STREET"},
        {"Ort", "Postleitzahl und Ort / Postal code and city:", nullptr},
        {"Land", "Land / Country:", "COMPANY_COUNTRY"},
        {"GlaeubigerID", "Gläubiger-Identifikationsnummer / Creditor identifier:", "COMPANY_CREDITOR_IDENTIFIER"},
    };
    for (const Zeile &z : glaeubiger) {
        // The captions contain umlauts and are read as UTF-8; component and column names are plain
        // ASCII, for which Latin-1 is enough.
        a.text(QStringLiteral("ppLabelGlaeubiger") + QLatin1String(z.name), QString::fromUtf8(z.text), y, 5 * mm, false, Links,
               Wertspalte - 2 * mm);
        if (z.spalte)
            a.wert(QStringLiteral("ppDBTextGlaeubiger") + QLatin1String(z.name), z.spalte, y);
        else
            a.berechnet(QStringLiteral("ppVariableGlaeubigerOrt"), ortZeile("COMPANY_ZIPCODE", "COMPANY_CITY"), Wertspalte, y,
                        Breite - Wertspalte, 5 * mm);
        y += 6 * mm;
    }
    // Five rows of 6 mm, beginning at 20 mm, bring this line to 50 mm.
    a.linie(QStringLiteral("ppLine1"), y);
    y += 3 * mm;
    a.text(QStringLiteral("ppLabelMandatsreferenz"), QStringLiteral("Mandatsreferenz / Mandate reference"), y, 5 * mm, true);
    y += 6 * mm;
    // The hint takes two lines beside the value, hence 9 mm of height and the step of 11 mm below.
    a.text(QStringLiteral("ppLabelMandatsreferenzHinweis"), QStringLiteral("vom Zahlungsempfänger auszufüllen / to be completed by the creditor:"),
           y, 9 * mm, false, Links, Wertspalte - 2 * mm);
    a.wert(QStringLiteral("ppDBTextMandatsreferenz"), "MANDATE_REFERENCE", y);
    y += 11 * mm;
    a.linie(QStringLiteral("ppLine2"), y);
    y += 3 * mm;
    a.text(QStringLiteral("ppLabelErmaechtigung"), QStringLiteral("Ermächtigung / Authorisation statement"), y, 5 * mm, true);
    y += 6 * mm;
    // The business scheme prints its own notes; every other type the core scheme's.
    const QString firmen = QStringLiteral("(Mandatdetails.MANDATE_TYPE == 2)");
    // This wording is the same for both schemes and therefore a fixed label; only the notes depend
    // on the mandate type.
    a.text(QStringLiteral("ppLabelErmaechtigungDE"),
           QStringLiteral("Ich ermächtige / Wir ermächtigen (A) den Zahlungsempfänger (Name siehe oben), Zahlungen von meinem / unserem "
                          "Konto mittels Lastschrift einzuziehen. Zugleich (B) weise ich mein / weisen wir unser Kreditinstitut an, die vom "
                          "Zahlungsempfänger (Name siehe oben) auf mein / unser Konto gezogenen Lastschriften einzulösen."),
           y, 14 * mm);
    y += 15 * mm;
    // The condition in front picks the text: type 2 prints the business note, which rules out a
    // refund after the debit; any other type, null included, prints the note on the eight-week
    // refund. The texts stand in single quotes within the script, so an apostrophe in new wording
    // would end the string early.
    a.berechnet(QStringLiteral("ppVariableHinweisDE"),
                firmen + QStringLiteral(" ? 'Hinweis: Dieses Lastschriftmandat dient nur dem Einzug von Lastschriften, die auf Konten von "
                                        "Unternehmen gezogen sind. Ich bin / Wir sind nicht berechtigt, nach der erfolgten Einlösung eine "
                                        "Erstattung des belasteten Betrages zu verlangen. Ich bin / Wir sind berechtigt, mein / unser "
                                        "Kreditinstitut bis zum Fälligkeitstag anzuweisen, Lastschriften nicht einzulösen.' : 'Hinweis: Ich "
                                        "kann / Wir können innerhalb von acht Wochen, beginnend mit dem Belastungsdatum, die Erstattung des "
                                        "belasteten Betrages verlangen. Es gelten dabei die mit meinem / unserem Kreditinstitut vereinbarten "
                                        "Bedingungen.'"),
                Links, y, Breite, 14 * mm);
    y += 16 * mm;
    a.text(QStringLiteral("ppLabelErmaechtigungEN"),
           QStringLiteral("By signing this mandate form, you authorise (A) the creditor (name see above) to send instructions to your bank "
                          "to debit your account and (B) your bank to debit your account in accordance with the instructions from the "
                          "creditor (name see above)."),
           y, 10 * mm);
    y += 11 * mm;
    // Uses the same condition as the German note, so that both languages describe the same scheme.
    a.berechnet(QStringLiteral("ppVariableHinweisEN"),
                firmen + QStringLiteral(" ? 'This mandate is only intended for business-to-business transactions. You are not entitled to "
                                        "a refund from your bank after your account has been debited, but you are entitled to request your "
                                        "bank not to debit your account up until the day on which the payment is due.' : 'As part of your "
                                        "rights, you are entitled to a refund from your bank under the terms and conditions of your "
                                        "agreement with your bank. A refund must be claimed within 8 weeks starting from the date on which "
                                        "your account was debited.'"),
                Links, y, Breite, 12 * mm);
    y += 14 * mm;
    a.linie(QStringLiteral("ppLine3"), y);
    y += 3 * mm;
    a.text(QStringLiteral("ppLabelZahlungsart"), QStringLiteral("Zahlungsart / Type of payment:"), y, 5 * mm, true, Links, 60 * mm);
    a.kasten(QStringLiteral("ppShapeWiederkehrend"), 62 * mm, y);
    // The mark starts 0.7 mm inside the box and is 3 mm wide, so it ends at 3.7 mm, still within
    // the 4 mm square.
    a.berechnet(QStringLiteral("ppVariableWiederkehrend"), QStringLiteral("Mandatdetails.MANDATE_KIND == 2 ? 'X' : ''"), 62 * mm + 700, y,
                3 * mm, 4 * mm);
    a.text(QStringLiteral("ppLabelWiederkehrend"), QStringLiteral("Wiederkehrende Zahlung / Recurrent payment"), y, 5 * mm, false,
           68 * mm, 55 * mm);
    a.kasten(QStringLiteral("ppShapeEinmalig"), 125 * mm, y);
    // Both marks test the same column, 2 for recurrent and 1 for one-off, so at most one box is
    // crossed; any other value leaves both empty for filling in by hand.
    a.berechnet(QStringLiteral("ppVariableEinmalig"), QStringLiteral("Mandatdetails.MANDATE_KIND == 1 ? 'X' : ''"), 125 * mm + 700, y,
                3 * mm, 4 * mm);
    a.text(QStringLiteral("ppLabelEinmalig"), QStringLiteral("Einmalige Zahlung / One-off payment"), y, 5 * mm, false, 131 * mm, 49 * mm);
    y += 8 * mm;
    a.linie(QStringLiteral("ppLine4"), y);
    y += 3 * mm;
    a.text(QStringLiteral("ppLabelZahlungspflichtiger"), QStringLiteral("Zahlungspflichtiger (Kontoinhaber) / Debitor"), y, 5 * mm, true);
    y += 6 * mm;
    const Zeile schuldner[] = {
        {"Name", "Name des Zahlungspflichtigen / Debtor name:", "BANKING_ACCOUNTOWNER"},
        {"Strasse", "Straße und Hausnummer / Street name and number:", "STREET"},
        {"Ort", "Postleitzahl und Ort / Postal code and city:", nullptr},
        {"Land", "Land / Country:", "COUNTRY"},
        {"IBAN", "IBAN des Zahlungspflichtigen (max. 35 Stellen) / IBAN of the debtor (max. 35 characters):", "BANKING_IBAN"},
        {"BIC", "BIC (8 oder 11 Stellen) / BIC (8 or 11 characters):", "BANKING_SWIFT_BIC"},
    };
    for (const Zeile &z : schuldner) {
        // The long IBAN caption wraps and gets 9 mm. Its row moves y by 10 mm and the other five
        // by 6 mm each, 40 mm for the whole block.
        const int hoehe = QLatin1String(z.name) == QLatin1String("IBAN") ? 9 * mm : 5 * mm;
        a.text(QStringLiteral("ppLabelSchuldner") + QLatin1String(z.name), QString::fromUtf8(z.text), y, hoehe, false, Links,
               Wertspalte - 2 * mm);
        if (z.spalte)
            a.wert(QStringLiteral("ppDBTextSchuldner") + QLatin1String(z.name), z.spalte, y);
        else
            a.berechnet(QStringLiteral("ppVariableSchuldnerOrt"), ortZeile("ZIPCODE", "CITY"), Wertspalte, y, Breite - Wertspalte, 5 * mm);
        y += hoehe + 1 * mm;
    }
    y += 10 * mm;
    a.text(QStringLiteral("ppLabelOrtDatum"), QStringLiteral("Ort / Location:"), y, 5 * mm, false, Links, 85 * mm);
    a.text(QStringLiteral("ppLabelDatum"), QStringLiteral("Datum (TT/MM/JJJJ) / Date (DD/MM/YYYY):"), y, 5 * mm, false, 95 * mm, 85 * mm);
    // Leaves 15 mm free below the two captions for writing place and date by hand.
    y += 20 * mm;
    a.linie(QStringLiteral("ppLine5"), y);
    y += 2 * mm;
    // Begins at 227 mm and ends at 232 mm of the band's 265 mm, so rows added above have about 33
    // mm before the page is full.
    a.text(QStringLiteral("ppLabelUnterschrift"), QStringLiteral("Unterschrift(en) des Zahlungspflichtigen / Signature(s) of the debtor"), y);
}

} // namespace ferolt::bankaccounts
