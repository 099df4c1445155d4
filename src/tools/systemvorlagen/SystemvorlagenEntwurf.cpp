/*
 * Builds the shipped print templates (letterheads, position documents, dunning letter, letter and
 * SEPA mandate) as Report objects and turns them into stored definitions with writeDefinition. An
 * Entwurf names one template; the ...Bauen functions pick a builder by its VorgangsArt, and the
 * builder sets up the page, adds bands, fills them through small placing helpers and last of all
 * attaches the JavaScript of the report. C++ and script meet only in names: calculations,
 * visibility switches and the moving of rows address components, bands and pipelines by the
 * strings given here, so a rename has to be made on both sides. Positions are written in
 * millimetres, mostly counted on by a running top, and become whole thousandths on the way into a
 * component.
 */
#include "SystemvorlagenEntwurf.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"

#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DefinitionFormat.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"

namespace systemvorlagen {

namespace {

using namespace report;

constexpr int mm(double v) { return int(v * 1000 + (v < 0 ? -0.5 : 0.5)); }

// These names bind components to their data pipelines from C++. The script texts and calculations
// mostly spell the same names out, such as Vorgangskopfdaten.CURRENCY_FOREIGN_CURRENCY_CODE, so
// changing a constant alone leaves the scripts on the old name.
const QString Kopf = QStringLiteral("Vorgangskopfdaten");
const QString Positionen = QStringLiteral("Vorgangspositionen");
const QString Anschrift = QStringLiteral("Anschrift");
const QString Firma = QStringLiteral("Unternehmensdaten");
const QString Bank = QStringLiteral("Eigene_Standard_Bankverbindung");
// Amounts bound straight to a field use this display format; calculated amounts go through the
// script function Zahl with two places instead. Both kinds stand in the same columns, so a change
// to the number of places concerns both.
const QString Betrag = QStringLiteral("#,0.00");

// The size is a real number because several texts are set in 7.5 points, which an integer point
// size could not hold.
QFont schrift(double punkte, bool fett = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

// Gives a component its box in millimetres and its font, and hands back the concrete type, so that
// callers can go on with setters which only that type has. It makes the component transparent; one
// that has to cover its area must switch that off afterwards, as PosHintergrund does.
template<class T>
T *setzen(T *c, double links, double oben, double breite, double hoehe, const QFont &f)
{
    c->setLeft(mm(links));
    c->setTop(mm(oben));
    c->setWidth(mm(breite));
    c->setHeight(mm(hoehe));
    c->setFont(f);
    c->setTransparent(true);
    return c;
}

// Places a fixed caption. The name matters even for a plain label: the scripts hide or move labels
// such as KopfPos or SummeBruttoText by it.
Label *text(Band *b, const QString &name, const QString &inhalt, double l, double o, double w, double h, const QFont &f,
            Component::Alignment a = Component::AlignLeft)
{
    auto *c = setzen(b->add<Label>(name), l, o, w, h, f);
    c->setCaption(inhalt);
    c->setAlignment(a);
    return c;
}

// A word that a calculated line prints, kept in a hidden label of the band so that the template's
// translation list offers it; the calculation reads it as "Name.Caption".
QString wort(Band *b, const QString &name, const QString &inhalt)
{
    // The result is a script expression and not the word itself, so callers insert it into a
    // calculation without quotes: 'VorgangsnummerText' comes back as VorgangsnummerText.Caption.
    // The label gets no box or font, since it is never shown.
    auto *c = b->add<Label>(name);
    c->setCaption(inhalt);
    c->setVisible(false);
    return name + QStringLiteral(".Caption");
}

// Binds a component directly to a pipeline column, with no script in between. That suits values
// printed as they are; anything with a condition, a joined text or a fallback goes through
// rechnung.
DBText *feld(Band *b, const QString &name, const QString &pipeline, const QString &feldname, double l, double o, double w,
             double h, const QFont &f, Component::Alignment a = Component::AlignLeft, const QString &format = QString())
{
    auto *c = setzen(b->add<DBText>(name), l, o, w, h, f);
    c->setDataPipeline(pipeline);
    c->setDataField(feldname);
    c->setAlignment(a);
    c->setDisplayFormat(format);
    return c;
}

// The expression is JavaScript and may call the functions of the report's own code. A calculation
// that uses T, Zahl, MitWert or LandInsAusland therefore needs a report whose setCode contains the
// matching function block.
Variable *rechnung(Band *b, const QString &name, const QString &ausdruck, double l, double o, double w, double h,
                   const QFont &f, Component::Alignment a = Component::AlignLeft)
{
    auto *c = setzen(b->add<Variable>(name), l, o, w, h, f);
    c->setCalculation(ausdruck);
    c->setAlignment(a);
    return c;
}

// The height is only the starting height, because the text stretches with its content.
// PosBeschreibung makes use of this with a height of 0, so that an absent description takes up no
// room.
DBRichText *reichtext(Band *b, const QString &name, const QString &pipeline, const QString &feldname, double l, double o,
                      double w, double h, const QFont &f)
{
    auto *c = setzen(b->add<DBRichText>(name), l, o, w, h, f);
    c->setDataPipeline(pipeline);
    c->setDataField(feldname);
    c->setStretch(true);
    return c;
}

// Does not go through setzen, since a rule needs no font but a pen width and a side of its box to
// be drawn on. With a height of 0 the box is just the rule; the mandate form uses a height of 1
// with the rule at the top.
Line *linie(Band *b, const QString &name, double l, double o, double w, double h, Line::Position p = Line::Top)
{
    auto *c = b->add<Line>(name);
    c->setLeft(mm(l));
    c->setTop(mm(o));
    c->setWidth(mm(w));
    c->setHeight(mm(h));
    c->setPosition(p);
    c->setPenWidth(mm(0.2));
    c->setTransparent(true);
    return c;
}

// Two passes are needed because the page number prints "n of m" and the carry-over at the foot
// compares PageNo with PageCount, and the total is known only after the first pass. The margins
// fix the width the builders count with: 210 less 25 and 20 leaves the 165 mm of the documents,
// 210 less twice 15 the 180 mm of the mandate.
void seiteEinrichten(Report &r, double links, double oben, double rechts, double unten)
{
    r.setUnits(Report::Millimetres);
    r.setPassCount(2);
    r.setPaperName(QStringLiteral("A4"));
    r.setPaperWidth(mm(210));
    r.setPaperHeight(mm(297));
    r.setMarginLeft(mm(links));
    r.setMarginTop(mm(oben));
    r.setMarginRight(mm(rechts));
    r.setMarginBottom(mm(unten));
}

// Functions every shipped template's code shares.
const char *const Hilfsfunktionen = R"JS(function T(v) { return v === undefined || v === null ? '' : String(v); }
function Zahl(v, stellen) { return ZahlText(v, stellen); }
)JS";

// Margin of the letterheads on all four sides in millimetres. It is also subtracted from heights
// measured on the sheet, so the footer, meant for 273 mm from the top edge, gets the band position
// 258.
constexpr double Rand = 15;

// The letterheads' own script.
const char *const Firmenfunktionen = R"JS(// A footer line's label with its value; nothing where the firm has no value.
function MitWert(beschriftung, wert) {
  var w = T(wert).trim();
  return w === '' ? '' : beschriftung + ' ' + w;
}
// The firm's name with its legal form; a name that ends with it already prints it once.
function NameMitRechtsform(name, form) {
  var n = name.trim(), f = form.trim();
  return f === '' || n === f || n.slice(-(f.length + 1)) === ' ' + f ? n : n + ' ' + f;
}
// A letter to another country names the firm's country after its city, as the post abroad needs.
function LandInsAusland() {
  if (typeof Anschrift === 'undefined' || typeof Unternehmensdaten === 'undefined') return '';
  var eigen = T(Unternehmensdaten.COUNTRY).trim(), an = T(Anschrift.COUNTRY).trim(), name = T(Unternehmensdaten.COUNTRY_NAME).trim();
  return eigen === '' || an === '' || an === eigen || name === '' ? '' : ' · ' + name;
}
)JS";
// A script expression, not a name: it is spliced into larger calculations and needs both
// Hilfsfunktionen and Firmenfunktionen in the report. For the name 'Muster' and the form 'GmbH' it
// yields 'Muster GmbH'; for 'Muster GmbH' the last five characters already equal ' GmbH', so the
// form is not added again.
const QString FirmenName = QStringLiteral("NameMitRechtsform(T(Unternehmensdaten.NAME1), T(Unternehmensdaten.LEGAL_FORM))");

// The amounts are in the document's currency, named in two lines from the top o of the band; a
// foreign one with the rate the document was written at.
void waehrungsZeilen(Band *b, double o, const QFont &f)
{
    // The condition holds when a foreign currency is given and differs from the local one. It
    // contains no placeholder, and each arg call below applies only to the literal it is attached
    // to, so the condition passes through unchanged.
    const QString fremd = QStringLiteral("T(Vorgangskopfdaten.CURRENCY_FOREIGN_CURRENCY_CODE) !== '' && T(Vorgangskopfdaten.CURRENCY_FOREIGN_CURRENCY_CODE) "
                                         "!== T(Vorgangskopfdaten.CURRENCY_LOCAL_CURRENCY_CODE)");
    // Both words are created before the calculations because their expressions are inserted there.
    // The component names are fixed, so this function can be used once per report.
    const QString betraege = wort(b, QStringLiteral("VorgangswaehrungText"), QStringLiteral("Alle Beträge in"));
    const QString kurs = wort(b, QStringLiteral("VorgangswechselkursText"), QStringLiteral("Wechselkurs:"));
    // With EUR as local and CHF as foreign currency the line reads "Alle Beträge in CHF". Without
    // a differing foreign currency it names the local one, and with no local code either it stays
    // empty.
    rechnung(b, QStringLiteral("Vorgangswaehrung"),
             fremd + QStringLiteral(" ? %1 + ' ' + T(Vorgangskopfdaten.CURRENCY_FOREIGN_CURRENCY_CODE) : "
                                    "(T(Vorgangskopfdaten.CURRENCY_LOCAL_CURRENCY_CODE) !== '' ? %1 + ' ' + "
                                    "T(Vorgangskopfdaten.CURRENCY_LOCAL_CURRENCY_CODE) : '')").arg(betraege),
             0, o, 80, 4.5, f);
    // Prints for example "Wechselkurs: 1 EUR = 0,95 CHF", and nothing without a foreign currency.
    // The rate keeps the places it has instead of being rounded to two; the text of a number
    // contains at most one point, so replacing the first one is enough for the decimal comma.
    rechnung(b, QStringLiteral("Vorgangswechselkurs"),
             fremd + QStringLiteral(" ? %1 + ' 1 ' + T(Vorgangskopfdaten.CURRENCY_LOCAL_CURRENCY_CODE) + ' = ' + "
                                    "String(Number(Vorgangskopfdaten.EXCHANGERATE)).replace('.', ',') + ' ' + "
                                    "T(Vorgangskopfdaten.CURRENCY_FOREIGN_CURRENCY_CODE) : ''").arg(kurs),
             0, o + 4.5, 80, 4.5, f);
}

// Letterhead: everything in the summary band of the printable height, so it lies under the page.
std::unique_ptr<Report> briefpapier()
{
    // The same builder serves the shipped letterhead and page 1 of the demo letterhead, which
    // renames the result and adds one label to the summary band.
    auto r = std::make_unique<Report>();
    r->setName(QStringLiteral("Briefpapier"));
    // The letterhead designer's margins; positions below are from the page's corner.
    seiteEinrichten(*r, Rand, Rand, Rand, Rand);
    Band *b = r->addBand(Band::Summary);
    b->setName(QStringLiteral("Briefpapierbereich"));
    // The printable height results from paper size and margins, so this has to come after
    // seiteEinrichten. The static height keeps the band at that size whatever its contents are.
    b->setHeight(r->printableHeight());
    b->setStaticHeight(true);

    // Left edge 10 and right edge 175 recur across this letterhead. With the 15 mm margin they lie
    // 25 mm and 190 mm from the left edge of the sheet, exactly where the text area of the
    // documents begins and ends (margins 25 and 20 on 210 mm).
    rechnung(b, QStringLiteral("Firmenname"), FirmenName, 80, 0, 95, 8, schrift(16, true), Component::AlignRight);
    rechnung(b, QStringLiteral("Firmenanschrift"),
             QStringLiteral("T(Unternehmensdaten.STREET) + ' · ' + T(Unternehmensdaten.ZIPCODE) + ' ' + T(Unternehmensdaten.CITY)"),
             80, 9, 95, 5, schrift(9), Component::AlignRight);
    // The sender line at the top of the address window.
    rechnung(b, QStringLiteral("Absenderzeile"),
             FirmenName + QStringLiteral(" + ' · ' + T(Unternehmensdaten.STREET) + ' · ' + T(Unternehmensdaten.ZIPCODE) + ' ' + T(Unternehmensdaten.CITY) + LandInsAusland()"),
             10, 30, 85, 4, schrift(7));
    // At 34 plus the 15 mm margin the rule lies 49 mm down the sheet, one millimetre above the
    // address field, which the documents start at 50 mm. ReportBeforePrint refers to it and to
    // Absenderzeile by name in order to hide both after page 1.
    linie(b, QStringLiteral("Absenderlinie"), 10, 34, 85, 0);
    // Fold marks (form B) and the punch mark.
    linie(b, QStringLiteral("Falzmarke1"), -11, 90, 6, 0);
    // The three marks stand in the left margin: -11 plus 15 is 4 mm from the edge of the paper.
    // From the top of the sheet 133.5 becomes 148.5, the middle of 297 mm, and the fold marks at
    // 90 and 195 become 105 and 210. A change of the margin moves them unless these numbers
    // follow.
    linie(b, QStringLiteral("Lochmarke"), -11, 133.5, 9, 0);
    linie(b, QStringLiteral("Falzmarke2"), -11, 195, 6, 0);

    // Footer of three columns.
    const double fuss = 273 - Rand;
    linie(b, QStringLiteral("Fusslinie"), 10, fuss - 2, 165, 0);
    const QFont klein = schrift(7.5);
    rechnung(b, QStringLiteral("FussName"), FirmenName, 10, fuss, 55, 3.5, klein);
    // A value without a caption can be bound directly, since an empty field then prints nothing.
    // Captioned values such as the phone number go through MitWert, because otherwise the word
    // "Telefon" would stand alone for a firm without one.
    feld(b, QStringLiteral("FussStrasse"), Firma, QStringLiteral("STREET"), 10, fuss + 3.5, 55, 3.5, klein);
    rechnung(b, QStringLiteral("FussOrt"), QStringLiteral("T(Unternehmensdaten.ZIPCODE) + ' ' + T(Unternehmensdaten.CITY)"), 10,
             fuss + 7, 55, 3.5, klein);
    rechnung(b, QStringLiteral("FussTelefon"), QStringLiteral("MitWert('Telefon', Unternehmensdaten.PHONE1)"), 10, fuss + 10.5, 55, 3.5, klein);
    feld(b, QStringLiteral("FussEmail"), Firma, QStringLiteral("EMAIL"), 10, fuss + 14, 55, 3.5, klein);

    rechnung(b, QStringLiteral("FussSteuernummer"), QStringLiteral("MitWert('Steuer-Nr.', Unternehmensdaten.TAXNUMBER)"), 67, fuss, 50,
             3.5, klein);
    rechnung(b, QStringLiteral("FussUStID"), QStringLiteral("MitWert('USt-IdNr.', Unternehmensdaten.TAXIDENTNO)"), 67, fuss + 3.5, 50,
             3.5, klein);
    feld(b, QStringLiteral("FussWebseite"), Firma, QStringLiteral("WEBSITE"), 67, fuss + 7, 50, 3.5, klein);

    feld(b, QStringLiteral("FussBank"), Bank, QStringLiteral("BANKNAME"), 119, fuss, 56, 3.5, klein);
    // Blanks already stored are removed first, then one is set after every four characters that
    // still have something behind them: DE12345678 becomes DE12 3456 78. The lookahead keeps a
    // full last group from ending in a blank, and T turns a missing value into an empty text, for
    // which MitWert drops the caption as well.
    rechnung(b, QStringLiteral("FussIBAN"),
             QStringLiteral("MitWert('IBAN', T(Eigene_Standard_Bankverbindung.BANKING_IBAN).replace(/\\s+/g, '').replace(/(.{4})(?=.)/g, '$1 '))"),
             119, fuss + 3.5, 56, 3.5, klein);
    rechnung(b, QStringLiteral("FussBIC"), QStringLiteral("MitWert('BIC', Eigene_Standard_Bankverbindung.BANKING_SWIFT_BIC)"), 119,
             fuss + 7, 56, 3.5, klein);
    // The sender line belongs to the address window, which only the document's first page has;
    // on the following pages it would stand in the text.
    r->setCode(QString::fromUtf8(Hilfsfunktionen) + QString::fromUtf8(Firmenfunktionen) + QStringLiteral(R"JS(
function ReportBeforePrint() {
  Absenderzeile.Visible = PageNo <= 1;
  Absenderlinie.Visible = PageNo <= 1;
}
)JS"));
    return r;
}

// The demo company's letterhead. Page 1 is the shipped layout with the letterhead's name in the
// sender zone; the following pages carry the firm's name and a rule at the top and its address
// line at the bottom, and leave the rest of the page to the document.
std::unique_ptr<Report> demoBriefpapier(bool folgeseite)
{
    // Page 1 is derived from the shipped letterhead, so changes made in briefpapier appear here
    // too. The band can be fetched by its type because briefpapier creates a single summary band.
    if (!folgeseite) {
        auto r = briefpapier();
        r->setName(QStringLiteral("DemoBriefpapier"));
        text(r->band(Band::Summary), QStringLiteral("Briefpapiername"), QStringLiteral("Demo-Briefpapier"), 10, 0, 60, 5, schrift(8));
        return r;
    }
    auto r = std::make_unique<Report>();
    r->setName(QStringLiteral("DemoBriefpapierFolgeseite"));
    // Same page setup and full-height static band as in briefpapier, so that both demo pages share
    // one coordinate system and their left and right edges meet.
    seiteEinrichten(*r, Rand, Rand, Rand, Rand);
    Band *b = r->addBand(Band::Summary);
    b->setName(QStringLiteral("Briefpapierbereich"));
    b->setHeight(r->printableHeight());
    b->setStaticHeight(true);
    rechnung(b, QStringLiteral("Firmenname"), FirmenName, 80, 0, 95, 6, schrift(11, true), Component::AlignRight);
    text(b, QStringLiteral("Folgeseitenhinweis"), QStringLiteral("Demo-Briefpapier, Folgeseite"), 10, 0, 60, 5, schrift(8));
    // At 7 mm in the band the rule is 22 mm down the sheet. The documents' page head covers 15 to
    // 35 mm and puts its carry-over line at 30 mm, so the rule stays clear of it.
    linie(b, QStringLiteral("Kopflinie"), 10, 7, 165, 0);
    const double fuss = 273 - Rand;
    linie(b, QStringLiteral("Fusslinie"), 10, fuss - 2, 165, 0);
    rechnung(b, QStringLiteral("FussAnschrift"),
             FirmenName + QStringLiteral(" + ' · ' + T(Unternehmensdaten.STREET) + ' · ' + T(Unternehmensdaten.ZIPCODE) + ' ' + T(Unternehmensdaten.CITY)"),
             10, fuss, 165, 3.5, schrift(7.5));
    // Both blocks are needed, because FirmenName calls NameMitRechtsform and T. There is no
    // ReportBeforePrint here: this page has no sender line to hide.
    r->setCode(QString::fromUtf8(Hilfsfunktionen) + QString::fromUtf8(Firmenfunktionen));
    return r;
}

// Describes how one kind of position document departs from the common layout. A false preise
// leaves price columns, carry-over and totals out of the template altogether, whereas the switch
// SHOW_PRICES only hides price columns and carry-over at print time in a template that has them.
struct Art
{
    // Serves as the index into the Vorgangs...Felder tables, so it must be an entry of theirs.
    // vorgang also compares it with 3 for the invoice and 4 for the credit note, whose extras have
    // no flag here.
    int vorgangsArt;
    QString titel;      // "Rechnung"
    QString nummerText; // "Rechnungs-Nr."
    bool preise;
    bool lieferant = false; // the addressee is a supplier
    bool empfang = false;   // the receiver signs for the goods
    bool lieferbedingung = true; // a credit note has no delivery condition
};

// Kinds 5 and 6 have builders of their own and are sorted out by EntwurfBauen beforehand; here
// they would end up in the default branch.
Art artVon(int vorgangsArt)
{
    // The values are matched to the members of Art by position, and members left out keep their
    // defaults. {2, ..., false, false, true} thus means no prices, no supplier, signature for
    // receipt. Inserting a member in the middle of Art would shift these lists.
    switch (vorgangsArt) {
    case 0: return {0, QStringLiteral("Angebot"), QStringLiteral("Angebots-Nr."), true};
    case 1: return {1, QStringLiteral("Auftragsbestätigung"), QStringLiteral("Auftrags-Nr."), true};
    case 2: return {2, QStringLiteral("Lieferschein"), QStringLiteral("Lieferschein-Nr."), false, false, true};
    case 4: return {4, QStringLiteral("Gutschrift"), QStringLiteral("Gutschrift-Nr."), true, false, false, false};
    case 7: return {7, QStringLiteral("Bestellung"), QStringLiteral("Bestell-Nr."), true, true};
    // A price request asks for the prices: it shows none.
    case 8: return {8, QStringLiteral("Preisanfrage"), QStringLiteral("Preisanfrage-Nr."), false, true};
    // Any number not listed becomes an invoice, with 3 as its kind rather than the number passed
    // in, so the table lookups in vorgang stay within the known kinds.
    default: return {3, QStringLiteral("Rechnung"), QStringLiteral("Rechnungs-Nr."), true};
    }
}

// The template switches; a switch the pipeline does not show counts as on.
QString vorgangsCode(bool preise)
{
    // The script is put together from pieces, and this one ends inside ReportBeforePrint, which
    // the next piece has to close. In Farbe the stored red 0x0000ff becomes #ff0000; adding
    // 0x1000000 and cutting the first digit keeps leading zeros, so green gives #00ff00. The
    // component names listed must exist in the template, as an unknown identifier is an error in
    // JavaScript.
    QString c = QStringLiteral(R"JS(function Schalter(name) {
  if (typeof AktuelleDruckvorlage === 'undefined') return true;
  var v = AktuelleDruckvorlage[name];
  return v === undefined || v === null || Number(v) !== 0;
}
function Zeigen(an, objekte) {
  for (var i = 0; i < objekte.length; ++i) objekte[i].Visible = an;
}
// A colour as the template row stores it (blue, green, red from the high byte down) as #rrggbb.
function Farbe(v) {
  var n = Number(v) & 0xffffff;
  var rgb = ((n & 0xff) << 16) | (n & 0xff00) | ((n >> 16) & 0xff);
  return '#' + (0x1000000 + rgb).toString(16).slice(1);
}
var MitUebertrag = false, MitEinheit = true, MitPreisen = false, FarbigePositionen = false, PositionsZaehler = 0;
function ReportBeforePrint() {
  FarbigePositionen = typeof AktuelleDruckvorlage !== 'undefined' && Number(AktuelleDruckvorlage.COLORED_POSITIONS) === -1;
  PosHintergrund.Visible = FarbigePositionen;
  Zeigen(Schalter('SHOW_COLUMN_POSITION'), [KopfPos, PosNr]);
  MitEinheit = Schalter('SHOW_COLUMN_UNIT');
  Zeigen(MitEinheit, [KopfEinheit, PosEinheit]);
  Zeigen(Schalter('SHOW_COLUMN_PRODUCTNO'), [KopfArtikelNr, PosArtikelNr]);
)JS");
    // Price components are named only in this branch, since a template without prices does not
    // create them; there MitPreisen and MitUebertrag keep their initial false. On three pages the
    // carry-over stands at the foot of pages 1 and 2 and at the head of 2 and 3. As long as
    // PageCount is 0, the foot shows none.
    if (preise)
        c += QStringLiteral(R"JS(  MitPreisen = Schalter('SHOW_PRICES');
  Zeigen(MitPreisen, [KopfEinzelpreis, KopfRabatt, KopfGesamt, PosEinzelpreis, PosRabatt, PosGesamt]);
  MitUebertrag = MitPreisen && Schalter('SHOW_RUNNING_TOTAL');
}
function SeitenkopfBeforePrint() {
  Zeigen(MitUebertrag && PageNo > 1, [UebertragKopfText, UebertragKopfBetrag]);
}
function SeitenfussBeforePrint() {
  Zeigen(MitUebertrag && PageCount > 0 && PageNo < PageCount, [UebertragFussText, UebertragFussBetrag]);
}
// The price before the line discount (a stored row without it had no discount), so that price,
// percentage and total read as one calculation; with the firm's places of unit prices.
function Einzelpreis() {
  var stellen = typeof Einzelpreisstellen === 'function' ? Einzelpreisstellen() : 2;
  return Zahl(Number(Vorgangspositionen.PRICENET_FC) || Number(Vorgangspositionen.PRICENET_REDUCED_FC), stellen);
}
)JS");
    else
        c += QStringLiteral("}\n");
    // A free text has no amount, unit or price; a description that only repeats the name is left out.
    c += QStringLiteral(R"JS(function NurText(reich) {
  var text = T(reich).replace(/<[^>]*>/g, '');
  // A text without an entity needs none of the five replacements.
  if (text.indexOf('&') >= 0)
    text = text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&amp;/g, '&');
  return text.replace(/\s+/g, ' ').trim();
}
function PositionBeforePrint() {
  // Each pass runs the module anew, so the count starts at the first row in each.
  PositionsZaehler = PositionsZaehler + 1;
  if (FarbigePositionen)
    PosHintergrund.Color = Farbe(PositionsZaehler % 2 === 1 ? AktuelleDruckvorlage.COLOR_POSITIONS_ODD
                                                            : AktuelleDruckvorlage.COLOR_POSITIONS_EVEN);
  var freierText = Number(Vorgangspositionen.POSTYPE) === 2;
  Zeigen(!freierText, [PosMenge]);
  Zeigen(!freierText && MitEinheit, [PosEinheit]);
)JS");
    // PositionBeforePrint is still open here. Of the three name components exactly one is shown
    // per row: the free text, the normal name or the narrow one. '99.999,99' has nine characters
    // and keeps the normal name, '100.000,00' has ten and switches to the narrow one. Without
    // prices only PosBezeichnung exists, so nothing is switched.
    if (preise)
        c += QStringLiteral("  Zeigen(!freierText && MitPreisen, [PosEinzelpreis, PosRabatt, PosGesamt]);\n"
                            "  // A unit price wider than nine characters (99.999,99) takes the room the name otherwise shares with it.\n"
                            "  var breiterPreis = MitPreisen && Einzelpreis().length > 9;\n"
                            "  Zeigen(freierText, [PosFreitext]);\n"
                            "  Zeigen(!freierText && !breiterPreis, [PosBezeichnung]);\n"
                            "  Zeigen(!freierText && breiterPreis, [PosBezeichnungSchmal]);\n");
    // Closes PositionBeforePrint. The description is compared as plain text with blanks collapsed
    // on both sides: '<p>Tisch &amp; Stuhl</p>' equals the name 'Tisch & Stuhl' and is hidden.
    // NurText resolves &amp; last, so that an escaped '&amp;lt;' becomes the text '&lt;' and not
    // '<'.
    c += QStringLiteral(R"JS(  var beschreibung = NurText(Vorgangspositionen.PRODUCT_DESCRIPTION_L01);
  Zeigen(beschreibung !== '' && beschreibung !== T(Vorgangspositionen.PRODUCT_BRIEF_DESCRIPTION_L01).replace(/\s+/g, ' ').trim(),
         [PosBeschreibung]);
}
)JS");
    return c;
}

// The address field and, right of it, number, date, customer number and clerk of the document.
void anschriftUndInfoblock(Band *titel, double o, const QString &nummerText, const QString &nummer, const QString &datum,
                           const QFont &normal, bool lieferant = false, bool leistungsdatum = false)
{
    // The block has nine lines: the remark zone of three, then the address zone of six.
    auto *adresse = setzen(titel->add<DBMemo>(QStringLiteral("Anschriftsfeld")), 0, o + 50, 85, 40, schrift(10));
    // The pipeline delivers the address as one finished text in a single column, so the memo needs
    // no joining of name, street and city here.
    adresse->setDataPipeline(Anschrift);
    adresse->setDataField(QStringLiteral("ADDRESSFORMATID_ADDRESS_TEMPLATE"));
    // A kind without numbers (letters) starts the block with the date.
    const bool mitNummer = !nummer.isEmpty();
    // This list and namen belong together index by index, and the value fields further down follow
    // the same order. A new line has to be added in all three places.
    QStringList beschriftungen = {QStringLiteral("Datum"), lieferant ? QStringLiteral("Lieferanten-Nr.") : QStringLiteral("Kunden-Nr."),
                                  QStringLiteral("Bearbeiter")};
    QStringList namen = {QStringLiteral("Datum"), QStringLiteral("Kundennummer"), QStringLiteral("Bearbeiter")};
    // The number goes to the front of both lists, so the loop needs no case of its own for it and
    // the remaining lines move down by one.
    if (mitNummer) {
        beschriftungen.prepend(nummerText);
        namen.prepend(QStringLiteral("Nummer"));
    }
    // The parameter o is the offset from sheet to band coordinates. With -35, o + 50 is 15 mm
    // inside the band and 50 mm below the top edge of the sheet, level with the address field.
    const double infoOben = o + 50;
    for (int i = 0; i < namen.size(); ++i) {
        // A label carries the name of its value field with "Text" appended, as in InfoDatum and
        // InfoDatumText.
        const QString name = QStringLiteral("Info") + namen[i] + QStringLiteral("Text");
        // A letter goes to contacts of every kind: its label names the addressee's number, a
        // customer's and a supplier's as theirs and any other's as the contact's.
        if (!mitNummer && namen[i] == QLatin1String("Kundennummer"))
            rechnung(titel, name,
                     QStringLiteral("Number(Kontaktdaten.CONTACTTYPE) === %1 ? 'Kunden-Nr.' : "
                                    "Number(Kontaktdaten.CONTACTTYPE) === %2 ? 'Lieferanten-Nr.' : 'Kontakt-Nr.'")
                         .arg(int(ktKunden))
                         .arg(int(ktLieferanten)),
                     100, infoOben + 4.5 * i, 28, 4.5, normal);
        else
            text(titel, name, beschriftungen[i], 100, infoOben + 4.5 * i, 28, 4.5, normal);
    }
    // Tracks the row of the value fields beside the labels, 4.5 mm apart. With a number the date
    // stands in the second row and the next free row is infoOben + 18; without one the date is
    // first and the free row is infoOben + 13.5.
    double z = infoOben;
    if (mitNummer) {
        feld(titel, QStringLiteral("InfoNummer"), Kopf, nummer, 128, z, 37, 4.5, normal);
        z += 4.5;
    }
    feld(titel, QStringLiteral("InfoDatum"), Kopf, datum, 128, z, 37, 4.5, normal, Component::AlignLeft, QStringLiteral("dd.mm.yyyy"));
    feld(titel, QStringLiteral("InfoKundennummer"), QStringLiteral("Kontaktdaten"), QStringLiteral("CONTACTNO"), 128, z + 4.5, 37, 4.5,
         normal);
    // Trimming removes the joining blank when one of the two name parts is missing, and both being
    // empty gives an empty text.
    rechnung(titel, QStringLiteral("InfoBearbeiter"), QStringLiteral("(T(Sachbearbeiter.NAME2) + ' ' + T(Sachbearbeiter.NAME1)).trim()"),
             128, z + 9, 37, 4.5, normal);
    // An invoice names the day of its delivery or service, which a German invoice must state.
    double ust = z + 13.5;
    // The line uses the next free row and moves it on, so the VAT number below follows directly,
    // with or without a delivery date.
    if (leistungsdatum) {
        text(titel, QStringLiteral("InfoLeistungsdatumText"), QStringLiteral("Leistungsdatum"), 100, ust, 28, 4.5, normal);
        feld(titel, QStringLiteral("InfoLeistungsdatum"), Kopf, QStringLiteral("DELIVERY_DATE"), 128, ust, 37, 4.5, normal,
             Component::AlignLeft, QStringLiteral("dd.mm.yyyy"));
        ust += 4.5;
    }
    // The partner's VAT number, which a tax-free delivery within the EU must name; a line only where it has one.
    if (mitNummer) {
        // Holds the open first half of a conditional expression, which the label and the value
        // each complete with their own text. Sharing it makes both vanish together when the
        // partner has no VAT number.
        const QString ohne = QStringLiteral("T(%1.TAXIDENTNO).trim() === '' ? '' : ").arg(Kopf);
        rechnung(titel, QStringLiteral("InfoUStIdNrText"), ohne + wort(titel, QStringLiteral("InfoUStIdNrBeschriftung"), QStringLiteral("USt-IdNr.")),
                 100, ust, 28, 4.5, normal);
        rechnung(titel, QStringLiteral("InfoUStIdNr"), ohne + QStringLiteral("T(%1.TAXIDENTNO).trim()").arg(Kopf), 128, ust, 37, 4.5,
                 normal);
    }
}

// The page footer with "page n of m" at its right edge.
Band *seitenfussMitSeitenzahl(Report &r, double breite)
{
    // The page number starts at 6 mm and leaves the upper part of the band free: the carry-over
    // that vorgang adds runs from 1 to 5.5 mm. The band is returned for that purpose; the letter
    // and the dunning letter ignore the result.
    Band *seitenfuss = r.addBand(Band::Footer);
    seitenfuss->setName(QStringLiteral("Seitenfuss"));
    seitenfuss->setHeight(mm(12));
    auto *seite = setzen(seitenfuss->add<SystemVariable>(QStringLiteral("Seitenzahl")), breite - 40, 6, 40, 4, schrift(8));
    seite->setVariableType(SystemVariable::PageNoOfCount);
    seite->setAlignment(Component::AlignRight);
    return seitenfuss;
}

// Builds offers, orders, delivery notes, invoices, credit notes, purchase orders and price
// requests from one layout. Flags in Art and the kind number decide which components are created,
// and the script attached at the end is composed from the same flags. Both must agree, because the
// script may name only components that this template has.
std::unique_ptr<Report> vorgang(const Art &art)
{
    // Also selects the columns for number, date, id and condition texts from the four tables,
    // which are read without a range check; artVon guarantees a listed kind.
    const int k = art.vorgangsArt;
    const QString nummer = VorgangsNummernFelder[std::size_t(k)];
    const QString datum = VorgangsDatumFelder[std::size_t(k)];
    const QString vorgangsID = VorgangsIDFelder[std::size_t(k)];

    auto r = std::make_unique<Report>();
    r->setName(art.titel);
    // Top and bottom margins leave the shipped letterhead its printable height.
    seiteEinrichten(*r, 25, 15, 20, 10);
    // The positions are the main pipeline, so the detail band repeats per position row. Header
    // data is read from its own pipeline by the single components.
    r->setDataPipeline(Positionen);
    const double breite = 165;
    const QFont normal = schrift(9), fett = schrift(9, true);

    Band *seitenkopf = r->addBand(Band::Header);
    // The script functions are paired with the bands by name: SeitenkopfBeforePrint with this one,
    // and likewise for Position, Seitenfuss and Vorgangssumme. With a different band name the
    // function would no longer match and the carry-over would not be switched.
    seitenkopf->setName(QStringLiteral("Seitenkopf"));
    // Below the firm's name and address of a letterhead.
    seitenkopf->setHeight(mm(20));
    if (art.preise) {
        text(seitenkopf, QStringLiteral("UebertragKopfText"), QStringLiteral("Übertrag"), 64, 15, 50, 4.5, fett);
        // Sums the same column that the "Gesamt" column prints, and ends at the same right edge
        // (165, equal to 147 + 18), so the carried amount stands under the row totals.
        auto *u = setzen(seitenkopf->add<DBCalc>(QStringLiteral("UebertragKopfBetrag")), breite - 30, 15, 30, 4.5, fett);
        u->setDataPipeline(Positionen);
        u->setDataField(QStringLiteral("TOTALNET_REDUCED_FC"));
        u->setDisplayFormat(Betrag);
        u->setAlignment(Component::AlignRight);
    }

    Band *titel = r->addBand(Band::Title);
    titel->setName(QStringLiteral("Vorgangstitel"));
    // The band starts 35 mm from the top of the page (margin and page head).
    const double o = -35;
    // A credit note names the invoices it corrects under its heading.
    const double bezug = k == 4 ? 5 : 0;
    // The heading begins at o + 98 = 63 mm and the lead-in text at 73 mm, which gives 79 mm of
    // height. A credit note's reference line covers 71 to 75.5 mm; the extra 5 mm moves the
    // lead-in text to 78 mm, clear of it, and raises the height to 84 mm.
    titel->setHeight(mm(o + 114 + bezug));
    anschriftUndInfoblock(titel, o, art.nummerText, nummer, datum, normal, art.lieferant, k == 3);
    // A cancelled invoice is headed as the cancellation.
    const QString kopfwort = wort(titel, QStringLiteral("VorgangsueberschriftText"), QStringLiteral("%1 Nr.").arg(art.titel));
    // The result is again a script expression. On an invoice the choice between the two words
    // falls when printing, on a cancelled one "Stornorechnung Nr.". The parentheses are required,
    // since the number is appended with +, which binds tighter than the conditional operator and
    // would otherwise join only the second word.
    const QString ueberschrift =
        k == 3 ? QStringLiteral("(Number(Vorgangskopfdaten.CANCELLED) === -1 ? %1 : %2)")
                     .arg(wort(titel, QStringLiteral("StornoUeberschriftText"), QStringLiteral("Storno%1 Nr.").arg(art.titel.toLower())), kopfwort)
               : kopfwort;
    // Both placeholders are filled in one call, so the inserted heading expression is not itself
    // searched for placeholders.
    rechnung(titel, QStringLiteral("Vorgangsueberschrift"), QStringLiteral("%1 + ' ' + T(Vorgangskopfdaten.%2)").arg(ueberschrift, nummer), 0,
             o + 98, breite, 7, schrift(14, true));
    // Several invoices (their entries joined by ", " before the next " Nr.") are named in the plural.
    if (k == 4)
        rechnung(titel, QStringLiteral("Rechnungsbezug"),
                 QStringLiteral("T(Vorgangskopfdaten.RELATED_INVOICENO_WITH_DATE_L01).trim() === '' ? '' : "
                                "(T(Vorgangskopfdaten.RELATED_INVOICENO_WITH_DATE_L01).indexOf(',  ') >= 0 ? "
                                "%1 : %2) + ' ' + T(Vorgangskopfdaten.RELATED_INVOICENO_WITH_DATE_L01).trim()")
                     .arg(wort(titel, QStringLiteral("RechnungsbezugMehrzahlText"), QStringLiteral("zu den Rechnungen")),
                          wort(titel, QStringLiteral("RechnungsbezugText"), QStringLiteral("zur Rechnung"))),
                 0, o + 106, breite, 4.5, normal);
    reichtext(titel, QStringLiteral("Einleitungstext"), Kopf, QStringLiteral("LEADIN_TEXT_L01"), 0, o + 108 + bezug, breite, 5, normal);

    // The column heads before the first position.
    Group *g = r->addGroup(vorgangsID);
    // The group breaks on the document's id, which the rows of one document share, so its header
    // comes once before the first row.
    Band *spalten = g->header();
    spalten->setName(QStringLiteral("Spaltenkopf"));
    spalten->setHeight(mm(8));
    // One entry describes a column for both its head and its row cell, which keeps the two
    // aligned. An empty feldname means that the value is calculated; preis marks columns left out
    // of templates without prices.
    struct Spalte
    {
        // Becomes part of the component names, such as KopfMenge and PosMenge, which the script
        // addresses. The column "Pos" is the exception: its row cell is called PosNr.
        const char *name;
        QString kopf;
        QString feldname;
        double links, breite;
        Component::Alignment a;
        QString format;
        bool preis;
    };
    // The columns cover the 165 mm of the text area. The right-aligned amount ends at 25 and the
    // left-aligned unit starts at 27, so the two do not touch. Without prices the name grows from
    // 46 to 101 mm and takes the room of the three dropped columns.
    const QList<Spalte> liste = {
        {"Pos", QStringLiteral("Pos."), QStringLiteral("POSNO"), 0, 9, Component::AlignLeft, QString(), false},
        {"Menge", QStringLiteral("Menge"), QStringLiteral("AMOUNT"), 9, 16, Component::AlignRight, QStringLiteral("#,0.##"), false},
        {"Einheit", QStringLiteral("Einheit"), QStringLiteral("ENTITYCODE_LABEL_L01"), 27, 15, Component::AlignLeft, QString(), false},
        // A supplier knows the row by its own number, which the purchase row holds.
        {"ArtikelNr", QStringLiteral("Artikel-Nr."), art.lieferant ? QStringLiteral("CONTACT_PRODUCTNO") : QStringLiteral("PRODUCTNO"), 42, 22,
         Component::AlignLeft, QString(), false},
        {"Bezeichnung", QStringLiteral("Bezeichnung"), QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01"), 64, art.preise ? 46.0 : 101.0,
         Component::AlignLeft, QString(), false},
        {"Einzelpreis", QStringLiteral("Einzelpreis"), QString(), 110, 22, Component::AlignRight, Betrag, true},
        {"Rabatt", QStringLiteral("Rabatt %"), QStringLiteral("DISCOUNT_PERCENTAGE"), 132, 15, Component::AlignRight, QStringLiteral("#,0.##"), true},
        {"Gesamt", QStringLiteral("Gesamt"), QStringLiteral("TOTALNET_REDUCED_FC"), 147, 18, Component::AlignRight, Betrag, true},
    };
    Band *detail = r->addBand(Band::Detail);
    detail->setName(QStringLiteral("Position"));
    detail->setHeight(mm(5));
    // First in the band, so the row's texts lie on it: the background of coloured positions.
    auto *hintergrund = setzen(detail->add<Shape>(QStringLiteral("PosHintergrund")), 0, 0, breite, 5, normal);
    hintergrund->setPenWidth(0);
    // setzen has made the shape transparent, and a row colour would then not show. It stays hidden
    // until ReportBeforePrint finds coloured positions switched on, and PositionBeforePrint sets
    // the colour for each row.
    hintergrund->setTransparent(false);
    hintergrund->setVisible(false);
    // The name and under it the description, stacked in a child of the row: a long name goes on
    // in further lines and the description begins below its last one.
    // With prices the name wraps before the unit price's digits (up to 99.999,99; a wider price
    // narrows it to the price column's edge), a free text, which has no price, only at the page's edge.
    const double nameBreite = art.preise ? 53 : 101, beschreibungBreite = art.preise ? 46 : 101;
    // With prices the name may run to 64 + 53 = 117 mm, 7 mm into the unit price column that ends
    // at 132. The price is right-aligned, which leaves its digits the remaining 15 mm.
    auto *nameUndBeschreibung = setzen(detail->add<SubReport>(QStringLiteral("PosNameUndBeschreibung")), 64, 0, nameBreite, 5, normal);
    nameUndBeschreibung->setPrintBehavior(SubReport::Child);
    Report *nameBericht = nameUndBeschreibung->childReport();
    nameBericht->setName(QStringLiteral("PositionsnameUndBeschreibung"));
    Band *nameBand = nameBericht->addBand(Band::Title);
    nameBand->setHeight(mm(5));
    Band *beschreibungBand = nameBericht->addBand(Band::Detail);
    // Without a height of its own the band adds no empty line below the name when the description
    // is hidden; the stretching text provides the room it needs.
    beschreibungBand->setHeight(0);
    for (const Spalte &s : liste) {
        // Skips head and cell together, in step with vorgangsCode, which names price components
        // only when preise is set.
        if (s.preis && !art.preise)
            continue;
        text(spalten, QStringLiteral("Kopf") + QLatin1String(s.name), s.kopf, s.links, 2, s.breite, 4.5, fett, s.a);
        if (QLatin1String(s.name) == QLatin1String("Bezeichnung")) {
            // The name goes into the child report and not into the detail band, so its position is
            // relative to the child, which itself starts at 64 mm.
            DBText *t = feld(nameBand, QStringLiteral("PosBezeichnung"), Positionen, s.feldname, 0, 0.5, nameBreite, 4.5, normal, s.a);
            t->setWordWrap(true);
            t->setAutoSize(true);
            if (art.preise) {
                // This variant and PosFreitext lie on the same spot as PosBezeichnung and start
                // hidden; they differ in width alone: 53 mm normally, 46 mm beside a wide price,
                // 101 mm for a free text. Separate components are used because the script only
                // switches visibility.
                DBText *schmal = feld(nameBand, QStringLiteral("PosBezeichnungSchmal"), Positionen, s.feldname, 0, 0.5, s.breite, 4.5, normal, s.a);
                schmal->setWordWrap(true);
                schmal->setAutoSize(true);
                schmal->setVisible(false);
                DBText *frei = feld(nameBand, QStringLiteral("PosFreitext"), Positionen, s.feldname, 0, 0.5, breite - 64, 4.5, normal, s.a);
                frei->setWordWrap(true);
                frei->setAutoSize(true);
                frei->setVisible(false);
            }
            continue;
        }
        // Only the unit price has no field name. Its value comes from the script function
        // Einzelpreis(), which chooses between two columns and takes the firm's number of places.
        if (s.feldname.isEmpty()) {
            rechnung(detail, QStringLiteral("Pos") + QLatin1String(s.name), QStringLiteral("Einzelpreis()"),
                     s.links, 0.5, s.breite, 4.5, normal, s.a);
            continue;
        }
        DBText *t = feld(detail, QStringLiteral("Pos") + QLatin1String(s.name == QLatin1String("Pos") ? "Nr" : s.name), Positionen,
                         s.feldname, s.links, 0.5, s.breite, 4.5, normal, s.a, s.format);
        // A discount of 0 prints as an empty cell. The other columns keep their zeros, so a
        // position that costs nothing still shows its total.
        t->setBlankWhenZero(QLatin1String(s.name) == QLatin1String("Rabatt"));
        // A long product number goes on in its column's next lines instead of being cut at the name.
        if (QLatin1String(s.name) == QLatin1String("ArtikelNr")) {
            t->setWordWrap(true);
            t->setAutoSize(true);
        }
    }
    linie(spalten, QStringLiteral("Spaltenlinie"), 0, 7, breite, 0);
    // Uses the smaller font and, with prices, only 46 mm instead of the name's 53, so the
    // description ends at the edge of the price column even when it runs on for many lines.
    reichtext(beschreibungBand, QStringLiteral("PosBeschreibung"), Positionen, QStringLiteral("PRODUCT_DESCRIPTION_L01"), 0, 0, beschreibungBreite, 0,
              schrift(8));

    Band *seitenfuss = seitenfussMitSeitenzahl(*r, breite);
    if (art.preise) {
        text(seitenfuss, QStringLiteral("UebertragFussText"), QStringLiteral("Übertrag"), 64, 1, 50, 4.5, fett);
        auto *u = setzen(seitenfuss->add<DBCalc>(QStringLiteral("UebertragFussBetrag")), breite - 30, 1, 30, 4.5, fett);
        u->setDataPipeline(Positionen);
        u->setDataField(QStringLiteral("TOTALNET_REDUCED_FC"));
        u->setDisplayFormat(Betrag);
        u->setAlignment(Component::AlignRight);
    }

    Band *summe = r->addBand(Band::Summary);
    summe->setName(QStringLiteral("Vorgangssumme"));
    // Top of the next free row in the summary band. The total rows, the closing texts and the
    // height of the band are derived from it in turn, so the order of the following blocks is the
    // order on paper.
    double s = 2;
    linie(summe, QStringLiteral("Summenlinie"), 0, 1, breite, 0);
    if (art.preise) {
        // Places a label and its amount and moves s on by one row. The label is named like the
        // amount with "Text" appended; VorgangssummeBeforePrint relies on such pairs when it moves
        // a row.
        auto zeile = [&](const QString &name, const QString &beschriftung, const QString &feldname, const QFont &f) {
            text(summe, name + QStringLiteral("Text"), beschriftung, 85, s, 50, 4.5, f);
            feld(summe, name, Kopf, feldname, breite - 30, s, 30, 4.5, f, Component::AlignRight, Betrag);
            s += 4.5;
        };
        zeile(QStringLiteral("SummeNetto"), QStringLiteral("Summe netto"), QStringLiteral("TOTALNET_FC"), normal);
        const QString zuzueglich = wort(summe, QStringLiteral("UStZuzueglichText"), QStringLiteral("zzgl."));
        const QString auf = wort(summe, QStringLiteral("UStAufText"), QStringLiteral("auf"));
        // The returned expression is not needed here, because the script function Steuerwort reads
        // UStWortText.Caption by its fixed name.
        wort(summe, QStringLiteral("UStWortText"), QStringLiteral("USt."));
        // The template holds rows for all four rates, one under the other. Which of them print is
        // decided per document in VorgangssummeBeforePrint, which also closes the gaps.
        for (int n = 1; n <= 4; ++n) {
            // Inserted first for %1; the row number, the two words and the literal percent sign
            // followed by a blank do not get in each other's way. The taxed base is the difference
            // of two columns: with a gross of 119 and a VAT column of 19 the line names 100 as the
            // base, and the 19 is printed to its right.
            const QString satz = QStringLiteral("Vorgangskopfdaten.VAT%1_PERCENT").arg(n);
            rechnung(summe, QStringLiteral("UStText%1").arg(n),
                     QStringLiteral("Number(%1) > 0 ? %3 + ' ' + Zahl(%1, 2) + ' % ' + Steuerwort() + ' ' + %4 + ' ' + Zahl(Number(Vorgangskopfdaten.VAT%2_AMOUNT_GROSS_FC) - Number(Vorgangskopfdaten.VAT%2_AMOUNT_NET_FC), 2) : ''")
                         .arg(satz)
                         .arg(n)
                         .arg(zuzueglich, auf),
                     85, s, 50, 4.5, normal);
            auto *b = feld(summe, QStringLiteral("UStBetrag%1").arg(n), Kopf, QStringLiteral("VAT%1_AMOUNT_NET_FC").arg(n), breite - 30, s,
                           30, 4.5, normal, Component::AlignRight, Betrag);
            b->setBlankWhenZero(true);
            s += 4.5;
        }
        // What the 5-Rappen rounding adds to net and VAT as printed, so the lines add up to the total.
        text(summe, QStringLiteral("RundungText"), QStringLiteral("Rundungsdifferenz"), 85, s, 50, 4.5, normal);
        // Rundungsdifferenz counts in cents, hence the division. For a Swiss firm with net 10.00,
        // VAT 0.81 and a total of 10.80 it is 1080 - 1000 - 81 = -1, printed as -0.01. Gaps of
        // more than 5 cents count as 0, and the row is then hidden.
        rechnung(summe, QStringLiteral("Rundung"), QStringLiteral("Zahl(Rundungsdifferenz() / 100, 2)"), breite - 30, s, 30, 4.5, normal,
                 Component::AlignRight);
        s += 4.5;
        // After line and document discounts: the undiscounted gross is no amount anyone owes.
        zeile(QStringLiteral("SummeBrutto"), QStringLiteral("Gesamtbetrag"), QStringLiteral("TOTALGROSS_REDUCED_FC"), fett);
        // The open amount follows the total as the last row; the script appended for kind 3 has to
        // move it after SummeBrutto in the same order.
        if (k == 3)
            zeile(QStringLiteral("OffenerBetrag"), QStringLiteral("Offener Betrag"), QStringLiteral("OPEN_TOTALGROSS_REDUCED_FC"), normal);
        // The currency lines take the left 80 mm beside the totals, whose labels start at 85 mm,
        // so they need no rows of their own and s stays as it is.
        waehrungsZeilen(summe, 2, normal);
        // Gap between the totals and the closing texts. The script sets the same 3 mm again after
        // moving the rows, so the two values belong together.
        s += 3;
    }
    // The closing texts, one under the other as long as each is.
    auto *schluss = setzen(summe->add<SubReport>(QStringLiteral("Schlusstexte")), 0, s, breite, 5, normal);
    // Can only be set once s is final. An invoice has eight rows of 4.5 mm: 2 + 36 + 3 = 41, and
    // with the sub-report's 5 mm the band is 46 mm high. Without prices it is 7 mm.
    summe->setHeight(mm(s + 5));
    schluss->setPrintBehavior(SubReport::Child);
    Report *sr = schluss->childReport();
    // Not the sub-report's own name, which the summary's script moves.
    sr->setName(QStringLiteral("Schlusstextfolge"));
    // The condition texts of the document's kind, the VAT exemption and the closing text.
    const QString konditionsText = VorgangsTextFelder[std::size_t(k)] + QStringLiteral("01");
    // One closing text with the band it is printed in. Each text has a band type to itself, so it
    // can grow without overlapping the next, and the type determines its place in the sequence.
    // reich selects between a rich text and a plain memo.
    struct Schlusstext
    {
        Band::Type band;
        QString pipeline, feldname;
        bool reich;
    };
    QList<Schlusstext> texte;
    // Payment terms make no sense without amounts, so they follow the same flag as the price
    // columns.
    if (art.preise)
        texte << Schlusstext{Band::Title, QStringLiteral("Zahlungsbedingung"), konditionsText, false};
    if (art.lieferbedingung)
        texte << Schlusstext{Band::Header, QStringLiteral("Lieferbedingung"), konditionsText, false};
    texte << Schlusstext{Band::Detail, Kopf, QStringLiteral("VAT_EXEMPTION_LEADIN_TEXT_L01"), true}
          << Schlusstext{Band::Summary, Kopf, QStringLiteral("LEADOUT_TEXT_L01"), true};
    for (const Schlusstext &t : texte) {
        Band *b = sr->addBand(t.band);
        b->setHeight(mm(6));
        // The pipeline has to be part of the name: payment and delivery condition use the same
        // column name in different pipelines and would otherwise get identical component names.
        const QString name = QStringLiteral("Schluss_") + t.pipeline + QLatin1Char('_') + t.feldname;
        if (t.reich) {
            reichtext(b, name, t.pipeline, t.feldname, 0, 1, breite, 4.5, normal);
        } else {
            auto *m = setzen(b->add<DBMemo>(name), 0, 1, breite, 4.5, normal);
            m->setDataPipeline(t.pipeline);
            m->setDataField(t.feldname);
            // reichtext already makes its component stretch; a memo placed with setzen needs it
            // set here, or a long condition would be cut after one line.
            m->setStretch(true);
        }
    }
    // The signature block is the footer band of the closing report, so it comes after the texts.
    // The rule at 17 mm leaves room for signing below the sentence that ends at 8.5 mm.
    if (art.empfang) {
        Band *b = sr->addBand(Band::Footer);
        b->setHeight(mm(22));
        text(b, QStringLiteral("Empfangstext"), QStringLiteral("Ware vollständig und in einwandfreiem Zustand erhalten:"), 0, 4, breite,
             4.5, normal);
        linie(b, QStringLiteral("Empfangslinie"), 0, 17, 80, 0);
        text(b, QStringLiteral("Empfangsunterschrift"), QStringLiteral("Datum, Unterschrift"), 0, 17.5, 80, 4, schrift(7.5));
    }
    // Functions and event handlers form a single script, so the pieces may call each other:
    // vorgangsCode depends on T and Zahl from the helpers.
    QString code = QString::fromUtf8(Hilfsfunktionen) + vorgangsCode(art.preise);
    if (art.preise) {
        // Appended only with prices, because it names total rows that do not exist otherwise.
        // VorgangssummeBeforePrint takes the row distance from the first two VAT rows and gives
        // each shown row the next place: with one rate and no rounding the total moves up to where
        // the second rate would stand. The function is left open for the lines that follow.
        code += QStringLiteral(R"JS(// Swiss firms name the tax MWST.
function Schweizer() {
  var land = typeof Unternehmensdaten === 'undefined' ? '' : T(Unternehmensdaten.COUNTRY).trim();
  return land === 'CH' || land === 'LI';
}
function Steuerwort() { return Schweizer() ? 'MWST' : UStWortText.Caption; }
function Cent(v) { return Math.round(Number(v) * 100); }
// In cents; 0 where the firm does not round to 5 Rappen or the gap is more than such a rounding.
function Rundungsdifferenz() {
  if (!Schweizer()) return 0;
  var d = Cent(Vorgangskopfdaten.TOTALGROSS_REDUCED_FC) - Cent(Vorgangskopfdaten.TOTALNET_FC);
  for (var n = 1; n <= 4; ++n)
    if (Number(Vorgangskopfdaten['VAT' + n + '_PERCENT']) > 0) d -= Cent(Vorgangskopfdaten['VAT' + n + '_AMOUNT_NET_FC']);
  return Math.abs(d) <= 5 ? d : 0;
}
// Only the rates the document uses get a row, one under the other; what follows moves up.
function VorgangssummeBeforePrint() {
  var zeile = UStText1.Top, hoehe = UStText2.Top - UStText1.Top;
  function setzen(objekte, an) {
    Zeigen(an, objekte);
    if (!an) return;
    for (var i = 0; i < objekte.length; ++i) objekte[i].Top = zeile;
    zeile += hoehe;
  }
  setzen([UStText1, UStBetrag1], Number(Vorgangskopfdaten.VAT1_PERCENT) > 0);
  setzen([UStText2, UStBetrag2], Number(Vorgangskopfdaten.VAT2_PERCENT) > 0);
  setzen([UStText3, UStBetrag3], Number(Vorgangskopfdaten.VAT3_PERCENT) > 0);
  setzen([UStText4, UStBetrag4], Number(Vorgangskopfdaten.VAT4_PERCENT) > 0);
  setzen([RundungText, Rundung], Rundungsdifferenz() !== 0);
  setzen([SummeBruttoText, SummeBrutto], true);
)JS");
        // Nothing is open on a cancellation: it prints no open amount.
        if (k == 3)
            code += QStringLiteral("  setzen([OffenerBetragText, OffenerBetrag], Number(Vorgangskopfdaten.CANCELLED) !== -1);\n");
        // Ends the function opened above. The closing texts move up behind the last row shown;
        // mm(3) puts the gap into the script as 3000, in the unit that Top uses.
        code += QStringLiteral("  Schlusstexte.Top = zeile + %1;\n}\n").arg(mm(3));
    }
    r->setCode(code);
    return r;
}

// The dunning letter: no positions, one head row; the invoice dunned, what was paid, the fees
// and the interest, and the amount now due.
std::unique_ptr<Report> mahnung()
{
    // Only an index into the number and date tables here. The dunning letter does not pass through
    // Art, since it shares just the address block and the page foot with the other documents.
    const int k = 5;
    const QString nummer = VorgangsNummernFelder[std::size_t(k)];
    const QString datum = VorgangsDatumFelder[std::size_t(k)];

    auto r = std::make_unique<Report>();
    r->setName(QStringLiteral("Mahnung"));
    seiteEinrichten(*r, 25, 15, 20, 10);
    // No main pipeline: the one detail band prints once, the head's row stands from the start.
    const double breite = 165;
    const QFont normal = schrift(9), fett = schrift(9, true);

    Band *seitenkopf = r->addBand(Band::Header);
    seitenkopf->setName(QStringLiteral("Seitenkopf"));
    seitenkopf->setHeight(mm(20));

    Band *titel = r->addBand(Band::Title);
    titel->setName(QStringLiteral("Vorgangstitel"));
    const double o = -35;
    titel->setHeight(mm(o + 114));
    // The defaults apply: the number is labelled as a customer's and there is no line for a
    // delivery date.
    anschriftUndInfoblock(titel, o, QStringLiteral("Mahnungs-Nr."), nummer, datum, normal);
    // The level's name heads the letter ("Zahlungserinnerung", "1. Mahnung").
    rechnung(titel, QStringLiteral("Vorgangsueberschrift"),
             QStringLiteral("(T(Vorgangskopfdaten.DUNNING_NAME_L01) || %2) + ' ' + %3 + ' ' + T(Vorgangskopfdaten.%1)")
                 .arg(nummer, wort(titel, QStringLiteral("VorgangsueberschriftText"), QStringLiteral("Mahnung")),
                      wort(titel, QStringLiteral("VorgangsnummerText"), QStringLiteral("Nr."))),
             0,
             o + 98, breite, 7, schrift(14, true));
    reichtext(titel, QStringLiteral("Einleitungstext"), Kopf, QStringLiteral("LEADIN_TEXT_L01"), 0, o + 108, breite, 5, normal);

    Band *detail = r->addBand(Band::Detail);
    detail->setName(QStringLiteral("Forderung"));
    double z = 3;
    // Label on the left, calculated value ending at the right edge; z moves on by one row. Since z
    // is captured by reference, the order of the calls is the order of the rows.
    const auto zeile = [&](const QString &name, const QString &beschriftung, const QString &ausdruck, const QFont &f) {
        text(detail, name + QStringLiteral("Text"), beschriftung, 0, z, 100, 4.5, f);
        rechnung(detail, name, ausdruck, breite - 40, z, 40, 4.5, f, Component::AlignRight);
        z += 4.5;
    };
    const auto betrag = [](const QString &ausdruck) { return QStringLiteral("Zahl(%1, 2)").arg(ausdruck); };
    // Kept as a pattern and filled with a column name for each amount. The "|| 0" makes a missing
    // value count as 0; Number(undefined) would be NaN and spoil a subtraction.
    const QString kopf = QStringLiteral("Number(Vorgangskopfdaten.%1 || 0)");
    zeile(QStringLiteral("RechnungsNummer"), QStringLiteral("Rechnungs-Nr."), QStringLiteral("T(Vorgangskopfdaten.INVOICENO)"), normal);
    // Written out instead of using zeile, because the date needs a bound field with a display
    // format. The row step therefore has to be added by hand afterwards.
    text(detail, QStringLiteral("RechnungsDatumText"), QStringLiteral("Rechnungsdatum"), 0, z, 100, 4.5, normal);
    feld(detail, QStringLiteral("RechnungsDatum"), Kopf, QStringLiteral("INVOICE_DATE"), breite - 40, z, 40, 4.5, normal,
         Component::AlignRight, QStringLiteral("dd.mm.yyyy"));
    z += 4.5;
    zeile(QStringLiteral("Rechnungsbetrag"), QStringLiteral("Rechnungsbetrag"), betrag(kopf.arg(QStringLiteral("TOTALGROSS_INVOICE_FC"))),
          normal);
    // The amount paid is not read from a column but calculated as the total less what is still
    // due: 120 - 70 gives 50. The second column is the one printed below as "Noch zu zahlen".
    zeile(QStringLiteral("Bezahlt"), QStringLiteral("bereits bezahlt"),
          betrag(kopf.arg(QStringLiteral("TOTALGROSS_FC")) + QStringLiteral(" - ") + kopf.arg(QStringLiteral("TOTALGROSS_DEPOSIT_REDUCED_FC"))),
          normal);
    zeile(QStringLiteral("FruehereGebuehren"), QStringLiteral("Mahngebühren früherer Mahnungen"),
          betrag(kopf.arg(QStringLiteral("PREVIOUS_DUNNING_FEES_FC"))), normal);
    zeile(QStringLiteral("Mahngebuehr"), QStringLiteral("Mahngebühr"), betrag(kopf.arg(QStringLiteral("DUNNING_FEE_FC"))), normal);
    zeile(QStringLiteral("Verzugszinsen"), QStringLiteral("Verzugszinsen"), betrag(kopf.arg(QStringLiteral("DEFAULT_INTEREST_AMOUNT_FC"))),
          normal);
    linie(detail, QStringLiteral("Summenlinie"), breite - 70, z + 0.5, 70, 0);
    // Makes room for the rule drawn at z + 0.5, so that it does not run through the amount due.
    z += 1.5;
    zeile(QStringLiteral("OffenerBetrag"), QStringLiteral("Noch zu zahlen"), betrag(kopf.arg(QStringLiteral("TOTALGROSS_DEPOSIT_REDUCED_FC"))),
          fett);
    // In the dunned invoice's currency, as the invoice printed them.
    waehrungsZeilen(detail, z + 2, normal);
    // The two currency lines start 2 mm lower and take 4.5 mm each, which is 11 mm together. The
    // band height below is derived from this.
    z += 11;
    detail->setHeight(mm(z + 4));

    Band *summe = r->addBand(Band::Summary);
    summe->setName(QStringLiteral("Vorgangssumme"));
    summe->setHeight(mm(8));
    reichtext(summe, QStringLiteral("Schlusstext"), Kopf, QStringLiteral("LEADOUT_TEXT_L01"), 0, 2, breite, 5, normal);

    seitenfussMitSeitenzahl(*r, breite);
    // The helpers suffice: this letter hides or moves no rows, and conditions such as the fallback
    // heading are part of the calculations themselves.
    r->setCode(QString::fromUtf8(Hilfsfunktionen));
    return r;
}

// The letter: no number and no positions; the recipient's address, date and clerk, the subject
// and the body in the language slot 01.
std::unique_ptr<Report> brief()
{
    // Used only to look up the date column.
    const int k = 6;
    auto r = std::make_unique<Report>();
    r->setName(QStringLiteral("Brief"));
    seiteEinrichten(*r, 25, 15, 20, 10);
    const double breite = 165;
    const QFont normal = schrift(10);

    Band *seitenkopf = r->addBand(Band::Header);
    seitenkopf->setName(QStringLiteral("Seitenkopf"));
    seitenkopf->setHeight(mm(20));

    Band *titel = r->addBand(Band::Title);
    titel->setName(QStringLiteral("Vorgangstitel"));
    const double o = -35;
    // Two millimetres more than the other documents' 114, because the salutation below the subject
    // runs from 75 to 80 mm and has to fit into the 81 mm.
    titel->setHeight(mm(o + 116));
    // The empty number is what marks the letter: the block then starts with the date, words the
    // number label by the type of contact and leaves out the VAT number.
    anschriftUndInfoblock(titel, o, QString(), QString(), VorgangsDatumFelder[std::size_t(k)], schrift(9));
    feld(titel, QStringLiteral("Betreff"), Kopf, QStringLiteral("SUBJECT_TEXT_L01"), 0, o + 98, breite, 7, schrift(11, true));
    // A German letter's opening ends with a comma; a salutation stored with one keeps just that.
    rechnung(titel, QStringLiteral("Anrede"), QStringLiteral("T(%1.SALUTATORY_ADDRESS).trim().replace(/([^,])$/, '$1,')").arg(Kopf), 0,
             o + 110, breite, 5, normal);

    // The body in the one detail band (no main pipeline: it prints once and grows with its text).
    Band *inhalt = r->addBand(Band::Detail);
    inhalt->setName(QStringLiteral("Inhalt"));
    reichtext(inhalt, QStringLiteral("Brieftext"), Kopf, QStringLiteral("BODY_TEXT_L01"), 0, 2, breite, 6, normal);
    inhalt->setHeight(mm(10));

    seitenfussMitSeitenzahl(*r, breite);
    r->setCode(QString::fromUtf8(Hilfsfunktionen));
    return r;
}

// The SEPA mandate form: one bilingual A4 page over the one-row pipeline "Mandatdetails". The
// joined postal lines, the note by mandate type and the marks by payment kind are its scripts.
std::unique_ptr<Report> mandat()
{
    const QString p = QStringLiteral("Mandatdetails");
    auto r = std::make_unique<Report>();
    r->setName(QStringLiteral("ppReportMandatdetails"));
    r->setCaption(QStringLiteral("SEPA-Lastschriftmandat"));
    // The margins of 15 mm give the 180 mm width used below and a printable height of 267 mm.
    seiteEinrichten(*r, 15, 15, 15, 15);
    r->setDataPipeline(p);
    const double breite = 180, wertspalte = 95;
    Band *b = r->addBand(Band::Detail);
    b->setName(QStringLiteral("Detail"));
    // The form is a single band of fixed size that has to fit into the printable 267 mm to stay on
    // one page. As laid out, the last line ends at 235 mm; anything added must keep y within the
    // 265.
    b->setHeight(mm(265));

    // The four placing lambdas work on the one detail band. Captions and calculated texts wrap,
    // since the bilingual wordings often need two lines, but their boxes do not grow: the height
    // passed in must be enough for the text.
    const auto absatz = [&](const QString &name, const QString &inhalt, double l, double o, double w, double h, bool fett = false,
                            double punkte = 9) {
        text(b, name, inhalt, l, o, w, h, schrift(punkte, fett))->setWordWrap(true);
    };
    const auto berechnet = [&](const QString &name, const QString &ausdruck, double l, double o, double w, double h) {
        rechnung(b, name, ausdruck, l, o, w, h, schrift(9))->setWordWrap(true);
    };
    const auto wert = [&](const QString &name, const char *spalte, double o) {
        feld(b, name, p, QLatin1String(spalte), wertspalte, o, breite - wertspalte, 5, schrift(9));
    };
    // An empty box to tick. It is drawn separately from the mark, which a calculation prints on
    // top of it.
    const auto kasten = [&](const QString &name, double l, double o) {
        auto *s = b->add<Shape>(name);
        s->setLeft(mm(l));
        s->setTop(mm(o));
        s->setWidth(mm(4));
        s->setHeight(mm(4));
    };
    // Postal code and city, one blank between them only when both are there.
    const auto ortZeile = [](const char *plz, const char *ort) {
        // Blank parts are filtered out before joining: a postal code and a city give '12345
        // Berlin', a missing code gives 'Berlin' without a leading blank, and two empty parts give
        // an empty text.
        return QStringLiteral("[T(Mandatdetails.%1), T(Mandatdetails.%2)].filter(function (t) { return t.trim() != ''; }).join(' ')")
            .arg(QLatin1String(plz), QLatin1String(ort));
    };
    // One row of the form. A null spalte marks the joined line of postal code and city, for which
    // zeilen uses the plz and ort columns passed to it; hoehe is 9 where the label needs two
    // lines.
    struct Zeile
    {
        const char *name, *text, *spalte;
        double hoehe;
    };
    // Label and value rows from o on; the row without a column is the joined postal line.
    const auto zeilen = [&](const char *art, std::initializer_list<Zeile> liste, const char *plz, const char *ort, double o) {
        for (const Zeile &z : liste) {
            const QString name = QLatin1String(art) + QLatin1String(z.name);
            // The label text contains umlauts and is therefore decoded as UTF-8, while names and
            // columns are plain ASCII and can be read as Latin-1.
            absatz(QStringLiteral("ppLabel") + name, QString::fromUtf8(z.text), 0, o, wertspalte - 2, z.hoehe);
            if (z.spalte)
                wert(QStringLiteral("ppDBText") + name, z.spalte, o);
            else
                berechnet(QStringLiteral("ppVariable") + name, ortZeile(plz, ort), wertspalte, o, breite - wertspalte, 5);
            // A gap of 1 mm follows each row. o is the lambda's own copy, so the caller learns the
            // next free position only from the return value.
            o += z.hoehe + 1;
        }
        return o;
    };

    absatz(QStringLiteral("ppLabelUeberschrift"), QStringLiteral("SEPA-Lastschriftmandat / SEPA Direct Debit Mandate"), 0, 0, breite, 9,
           true, 14);
    absatz(QStringLiteral("ppLabelZahlungsempfaenger"), QStringLiteral("Zahlungsempfänger / Creditor"), 0, 14, breite, 5, true);
    // Five rows of 5 mm with their gaps lead from 20 to 50, which is where the next section
    // begins. From here on y carries the position through the rest of the form.
    double y = zeilen("Glaeubiger",
                      {{"Name", "Name des Zahlungsempfängers / Creditor name:", "COMPANY_NAME1", 5},
                       {"Strasse", "Straße und Hausnummer / Street name and number:", "COMPANY_STREET", 5},
                       {"Ort", "Postleitzahl und Ort / Postal code and city:", nullptr, 5},
                       {"Land", "Land / Country:", "COMPANY_COUNTRY", 5},
                       {"GlaeubigerID", "Gläubiger-Identifikationsnummer / Creditor identifier:", "COMPANY_CREDITOR_IDENTIFIER", 5}},
                      "COMPANY_ZIPCODE", "COMPANY_CITY", 20);
    linie(b, QStringLiteral("ppLine1"), 0, y, breite, 1);
    y += 3;
    absatz(QStringLiteral("ppLabelMandatsreferenz"), QStringLiteral("Mandatsreferenz / Mandate reference"), 0, y, breite, 5, true);
    y += 6;
    absatz(QStringLiteral("ppLabelMandatsreferenzHinweis"), QStringLiteral("vom Zahlungsempfänger auszufüllen / to be completed by the creditor:"),
           0, y, wertspalte - 2, 9);
    wert(QStringLiteral("ppDBTextMandatsreferenz"), "MANDATE_REFERENCE", y);
    y += 11;
    linie(b, QStringLiteral("ppLine2"), 0, y, breite, 1);
    y += 3;
    absatz(QStringLiteral("ppLabelErmaechtigung"), QStringLiteral("Ermächtigung / Authorisation statement"), 0, y, breite, 5, true);
    y += 6;
    // German, then English: the authorisation and its note. The business scheme prints its own
    // notes; every other type the core scheme's. Each note takes the place of its statement's width.
    struct Ermaechtigung
    {
        // firmen is the note for mandate type 2, basis the one for every other value. The heights
        // are reserved room in millimetres, so a longer wording needs a larger number here.
        const char *sprache, *text, *firmen, *basis;
        double hoeheText, hoeheHinweis;
    };
    const Ermaechtigung ermaechtigungen[] = {
        {"DE",
         "Ich ermächtige / Wir ermächtigen (A) den Zahlungsempfänger (Name siehe oben), Zahlungen von meinem / unserem Konto mittels "
         "Lastschrift einzuziehen. Zugleich (B) weise ich mein / weisen wir unser Kreditinstitut an, die vom Zahlungsempfänger (Name siehe "
         "oben) auf mein / unser Konto gezogenen Lastschriften einzulösen.",
         "Hinweis: Dieses Lastschriftmandat dient nur dem Einzug von Lastschriften, die auf Konten von Unternehmen gezogen sind. Ich bin / "
         "Wir sind nicht berechtigt, nach der erfolgten Einlösung eine Erstattung des belasteten Betrages zu verlangen. Ich bin / Wir sind "
         "berechtigt, mein / unser Kreditinstitut bis zum Fälligkeitstag anzuweisen, Lastschriften nicht einzulösen.",
         "Hinweis: Ich kann / Wir können innerhalb von acht Wochen, beginnend mit dem Belastungsdatum, die Erstattung des belasteten Betrages "
         "verlangen. Es gelten dabei die mit meinem / unserem Kreditinstitut vereinbarten Bedingungen.",
         14, 14},
        {"EN",
         "By signing this mandate form, you authorise (A) the creditor (name see above) to send instructions to your bank to debit your "
         "account and (B) your bank to debit your account in accordance with the instructions from the creditor (name see above).",
         "This mandate is only intended for business-to-business transactions. You are not entitled to a refund from your bank after your "
         "account has been debited, but you are entitled to request your bank not to debit your account up until the day on which the "
         "payment is due.",
         "As part of your rights, you are entitled to a refund from your bank under the terms and conditions of your agreement with your "
         "bank. A refund must be claimed within 8 weeks starting from the date on which your account was debited.",
         10, 12},
    };
    for (const Ermaechtigung &e : ermaechtigungen) {
        absatz(QStringLiteral("ppLabelErmaechtigung") + QLatin1String(e.sprache), QString::fromUtf8(e.text), 0, y, breite, e.hoeheText);
        y += e.hoeheText + 1;
        // The notes end up inside single-quoted script strings, so they must contain no
        // apostrophe, backslash or line break; one of these would end or break the calculation.
        // Both texts are inserted in one call, which keeps the first from being searched for
        // placeholders. The loose comparison also accepts a type delivered as text.
        berechnet(QStringLiteral("ppVariableHinweis") + QLatin1String(e.sprache),
                  QStringLiteral("Mandatdetails.MANDATE_TYPE == 2 ? '%1' : '%2'").arg(QString::fromUtf8(e.firmen), QString::fromUtf8(e.basis)), 0,
                  y, breite, e.hoeheHinweis);
        y += e.hoeheHinweis + 2;
    }
    linie(b, QStringLiteral("ppLine3"), 0, y, breite, 1);
    y += 3;
    absatz(QStringLiteral("ppLabelZahlungsart"), QStringLiteral("Zahlungsart / Type of payment:"), 0, y, 60, 5, true);
    kasten(QStringLiteral("ppShapeWiederkehrend"), 62, y);
    // The X is shifted 0.7 mm into its 4 mm box. Kind 2 marks the recurrent payment, kind 1 the
    // single one; with any other value both boxes stay empty and can be ticked by hand.
    berechnet(QStringLiteral("ppVariableWiederkehrend"), QStringLiteral("Mandatdetails.MANDATE_KIND == 2 ? 'X' : ''"), 62.7, y, 3, 4);
    // Two lines each: neither caption fits its column on one.
    absatz(QStringLiteral("ppLabelWiederkehrend"), QStringLiteral("Wiederkehrende Zahlung / Recurrent payment"), 68, y, 55, 9);
    kasten(QStringLiteral("ppShapeEinmalig"), 125, y);
    berechnet(QStringLiteral("ppVariableEinmalig"), QStringLiteral("Mandatdetails.MANDATE_KIND == 1 ? 'X' : ''"), 125.7, y, 3, 4);
    absatz(QStringLiteral("ppLabelEinmalig"), QStringLiteral("Einmalige Zahlung / One-off payment"), 131, y, 49, 9);
    y += 11;
    linie(b, QStringLiteral("ppLine4"), 0, y, breite, 1);
    y += 3;
    absatz(QStringLiteral("ppLabelZahlungspflichtiger"), QStringLiteral("Zahlungspflichtiger (Kontoinhaber) / Debitor"), 0, y, breite, 5,
           true);
    // Uses the same row layout as the creditor's block with other columns; the name prefix
    // "Schuldner" keeps the component names of the two blocks apart.
    y = zeilen("Schuldner",
               {{"Name", "Name des Zahlungspflichtigen / Debtor name:", "BANKING_ACCOUNTOWNER", 5},
                {"Strasse", "Straße und Hausnummer / Street name and number:", "STREET", 5},
                {"Ort", "Postleitzahl und Ort / Postal code and city:", nullptr, 5},
                {"Land", "Land / Country:", "COUNTRY", 5},
                {"IBAN", "IBAN des Zahlungspflichtigen (max. 35 Stellen) / IBAN of the debtor (max. 35 characters):", "BANKING_IBAN", 9},
                {"BIC", "BIC (8 oder 11 Stellen) / BIC (8 or 11 characters):", "BANKING_SWIFT_BIC", 5}},
               "ZIPCODE", "CITY", y + 6);
    y += 10;
    absatz(QStringLiteral("ppLabelOrtDatum"), QStringLiteral("Ort / Location:"), 0, y, 85, 5);
    absatz(QStringLiteral("ppLabelDatum"), QStringLiteral("Datum (TT/MM/JJJJ) / Date (DD/MM/YYYY):"), 95, y, 85, 5);
    // The captions for place and date take the first 5 mm; the rest up to the rule for the
    // signature remains empty for writing by hand.
    y += 20;
    linie(b, QStringLiteral("ppLine5"), 0, y, breite, 1);
    y += 2;
    absatz(QStringLiteral("ppLabelUnterschrift"), QStringLiteral("Unterschrift(en) des Zahlungspflichtigen / Signature(s) of the debtor"), 0,
           y, breite, 5);
    r->setCode(QString::fromUtf8(Hilfsfunktionen));
    return r;
}

} // namespace

// The list is created on the first call and lives until the program ends, so references to its
// entries may be kept. The second value is the kind that EntwurfBauen dispatches on, with -1 for
// the letterhead; the title and the file name follow.
const QList<Entwurf> &Entwuerfe()
{
    static const QList<Entwurf> liste = {
        {repaBriefpapierDruckvorlagen, -1, QStringLiteral("Standard-Briefpapier"), QStringLiteral("briefpapier.xml")},
        {repaDruckvorlagenAngebote, 0, QStringLiteral("Angebot (Standard)"), QStringLiteral("angebot.xml")},
        {repaDruckvorlagenAuftraege, 1, QStringLiteral("Auftragsbestätigung (Standard)"), QStringLiteral("auftrag.xml")},
        {repaDruckvorlagenLieferscheine, 2, QStringLiteral("Lieferschein (Standard)"), QStringLiteral("lieferschein.xml")},
        {repaDruckvorlagenRechnungen, 3, QStringLiteral("Rechnung (Standard)"), QStringLiteral("rechnung.xml")},
        {repaDruckvorlagenGutschriften, 4, QStringLiteral("Gutschrift (Standard)"), QStringLiteral("gutschrift.xml")},
        {repaDruckvorlagenMahnungen, 5, QStringLiteral("Mahnung (Standard)"), QStringLiteral("mahnung.xml")},
        {repaDruckvorlagenBriefe, 6, QStringLiteral("Brief (Standard)"), QStringLiteral("brief.xml")},
        {repaDruckvorlagenBestellungen, 7, QStringLiteral("Bestellung (Standard)"), QStringLiteral("bestellung.xml")},
        {repaDruckvorlagenPreisanfragen, 8, QStringLiteral("Preisanfrage (Standard)"), QStringLiteral("preisanfrage.xml")},
    };
    return liste;
}

// The order of the tests matters, since artVon would turn 5 and 6 into invoices. It is meant for
// entries of Entwuerfe(): the mandate's 255 would also come out as an invoice, and the demo
// entries would give the plain letterhead, which is why both have build functions of their own.
std::unique_ptr<Report> EntwurfBauen(const Entwurf &E)
{
    if (E.VorgangsArt == 5)
        return mahnung();
    if (E.VorgangsArt == 6)
        return brief();
    return E.VorgangsArt < 0 ? briefpapier() : vorgang(artVon(E.VorgangsArt));
}

QByteArray EntwurfKoerper(const Entwurf &E)
{
    // The report is built anew for each call. The temporary pointer lives until the end of the
    // full expression, so the report exists while it is written and is released right after.
    return writeDefinition(*EntwurfBauen(E));
}

// The two entries share type and title and differ in the file and in the kind, which serves here
// merely to tell the pages apart: -1 is the first page, -2 the following ones.
const QList<Entwurf> &DemoEntwuerfe()
{
    static const QList<Entwurf> liste = {
        {repaBriefpapierDruckvorlagen, -1, QStringLiteral("Demo-Briefpapier"), QStringLiteral("demo-briefpapier.xml")},
        {repaBriefpapierDruckvorlagen, -2, QStringLiteral("Demo-Briefpapier"), QStringLiteral("demo-briefpapier-folgeseite.xml")},
    };
    return liste;
}

// Only -2 selects the following page; any other value gives page 1.
std::unique_ptr<Report> DemoEntwurfBauen(const Entwurf &E) { return demoBriefpapier(E.VorgangsArt == -2); }

QByteArray DemoEntwurfKoerper(const Entwurf &E) { return writeDefinition(*DemoEntwurfBauen(E)); }

// A single entry outside both lists. 255 is no document kind and must not be used as an index into
// the kind tables; the mandate is built through MandatsEntwurfBauen, which does not look at it.
const Entwurf &MandatsEntwurf()
{
    static const Entwurf e{repaKeineAngabe, 255, QStringLiteral("SEPA-Lastschriftmandat"), QStringLiteral("sepa-lastschriftmandat.xml")};
    return e;
}

std::unique_ptr<Report> MandatsEntwurfBauen() { return mandat(); }

QByteArray MandatsEntwurfKoerper() { return writeDefinition(*mandat()); }

} // namespace systemvorlagen
