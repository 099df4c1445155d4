#include "uUN_Standardlistenvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "platform/report/ReportWalk.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/report/Band.h"
#include "platform/report/ChartComponents.h"
#include "platform/report/Group.h"
#include "platform/report/DataComponents.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Systemvorlagen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

namespace ferolt::reporting {

namespace {

constexpr int Zeile = 5500;  // µm
const QString Betragsformat = QStringLiteral("#,##0.00 €"); // the built-in lists' amounts, in euros
constexpr int Spalte = 45000;

// A quantity's format in a layout, replaced by the firm's quantity format when the list is loaded.
const QString Mengenformat = QStringLiteral("#,0.00;-#,0.00");

enum Spaltenart { Text, Betrag, Zahl, Datum, Prozent, Menge };  // money: total-amount format and a sum; shares: two places

struct Feld
{
    const char *beschriftung;
    const char *feld;
    int anteil = 1;  // share of the row's width
    Spaltenart art = Text;
};

// A value shown by its kind: amounts, dates and shares in their format, numbers on the right edge.
void wertDarstellen(report::DBText *t, Spaltenart art, const QString &betragsformat)
{
    if (art == Betrag)
        t->setDisplayFormat(betragsformat);
    else if (art == Datum)
        t->setDisplayFormat(QStringLiteral("dd.mm.yyyy"));
    // Every share with the same two places ("19,30", not "19,3" beside "31,36").
    else if (art == Prozent)
        t->setDisplayFormat(QStringLiteral("#,##0.00"));
    else if (art == Menge)
        t->setDisplayFormat(Mengenformat);
    if (art == Betrag || art == Zahl || art == Prozent || art == Menge)
        t->setAlignment(report::Component::AlignRight);
}

// Component names run on over the report and its sub-reports, which share one name space.
int &namensZaehler()
{
    static int n = 0;
    return n;
}

QString neuerName(const char *art) { return QLatin1String(art) + QString::number(++namensZaehler()); }

class Aufbau
{
public:
    explicit Aufbau(report::Report &r) : m_r(r) {}

    void titel(report::Band *band, const QString &text)
    {
        auto *l = band->add<report::Label>(neuerName("ppLabel"));
        l->setCaption(text);
        l->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
        l->setLeft(0);
        l->setTop(2000);
        l->setWidth(m_r.printableWidth());
        l->setHeight(8000);
    }
    // Caption and value pairs, one a line; the band grows to hold them.
    int felder(report::Report &r, report::Band *band, const QString &pipeline, std::initializer_list<Feld> felder, int oben)
    {
        int y = oben;
        for (const Feld &f : felder) {
            auto *l = band->add<report::Label>(neuerName("ppLabel"));
            l->setCaption(QString::fromUtf8(f.beschriftung));
            l->setLeft(0);
            l->setTop(y);
            l->setWidth(Spalte - 2000);
            l->setHeight(Zeile - 500);
            auto *t = band->add<report::DBText>(neuerName("ppDBText"));
            t->setDataPipeline(pipeline);
            t->setDataField(QString::fromLatin1(f.feld));
            t->setLeft(Spalte);
            t->setTop(y);
            t->setWidth(r.printableWidth() - Spalte);
            t->setHeight(Zeile - 500);
            y += Zeile;
        }
        band->setHeight(std::max(band->height(), y + 1000));
        return y;
    }
    // The sheet's caption and value pairs, each in a band of its own (the header of a group that
    // breaks with each sheet): a value too long for its line wraps, and the pairs after it begin
    // below it. In one band a long name was cut at the page's edge.
    void blattFelder(const QString &pipeline, std::initializer_list<Feld> liste)
    {
        for (const Feld &f : liste) {
            report::Group *g = m_r.addGroup(QStringLiteral("ID"));
            g->setDataPipeline(pipeline);
            g->footer()->setHeight(0);
            report::Band *b = g->header();
            b->setHeight(0);
            felder(m_r, b, pipeline, {f}, 0);
            for (report::Component *c : b->componentList())
                if (auto *t = dynamic_cast<report::DBText *>(c)) {
                    // A wrapping text that sizes itself grows downwards (the stored form of its stretch).
                    t->setWordWrap(true);
                    t->setAutoSize(true);
                }
            b->setHeight(Zeile);
        }
    }
    // A table row of values side by side.
    void zeile(report::Band *band, const QString &pipeline, const std::vector<Feld> &felder, bool kopf)
    {
        int anteile = 0;
        for (const Feld &f : felder)
            anteile += f.anteil;
        int x = 0;
        for (const Feld &f : felder) {
            const int breite = m_r.printableWidth() * f.anteil / anteile;
            report::Component *c = nullptr;
            if (kopf) {
                auto *l = band->add<report::Label>(neuerName("ppLabel"));
                l->setCaption(QString::fromUtf8(f.beschriftung));
                l->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
                c = l;
            } else {
                auto *t = band->add<report::DBText>(neuerName("ppDBText"));
                t->setDataPipeline(pipeline);
                t->setDataField(QString::fromLatin1(f.feld));
                // Sheet amounts may be in a foreign currency: two places without a sign.
                wertDarstellen(t, f.art, QStringLiteral("#,##0.00"));
                c = t;
            }
            c->setLeft(x);
            c->setTop(500);
            c->setWidth(breite - 1000);
            c->setHeight(Zeile - 500);
            x += breite;
        }
        band->setHeight(Zeile + 500);
    }
    // A child list below the main row over a detail pipeline.
    void unterliste(report::Band *band, const QString &titel, const QString &pipeline, const std::vector<Feld> &felder)
    {
        auto *s = band->add<report::SubReport>(neuerName("ppSubReport"));
        s->setPrintBehavior(report::SubReport::Child);
        s->setTop(band->height());
        s->setHeight(Zeile * 2);
        s->setWidth(m_r.printableWidth());
        band->setHeight(band->height() + Zeile * 2 + 1000);
        report::Report &kind = *s->childReport();
        kind.setDataPipeline(pipeline);
        report::Band *kopf = kind.addBand(report::Band::Title);
        auto *l = kopf->add<report::Label>(neuerName("ppLabel"));
        l->setCaption(titel);
        l->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
        l->setTop(1000);
        l->setWidth(m_r.printableWidth());
        l->setHeight(Zeile);
        kopf->setHeight(Zeile + 1500);
        Aufbau unten(m_r);
        report::Band *zeilen = kind.addBand(report::Band::Detail);
        unten.zeile(zeilen, pipeline, felder, false);
        // A long street or name goes on in its column's next line instead of under its neighbour.
        for (report::Component *c : zeilen->componentList())
            if (auto *t = dynamic_cast<report::DBText *>(c)) {
                t->setWordWrap(true);
                t->setAutoSize(true);
            }
    }

private:
    report::Report &m_r;
};

// The evaluation pages' lists: the sub-view's columns, which of them are summed, and the chart's
// category field for the period views.

struct Listenspalte
{
    const char *beschriftung;
    QString feld;
    Spaltenart art = Text;
};

struct Auswertungsliste
{
    QString wort;
    QList<Listenspalte> spalten;
    QString kategorie;  // empty: no chart
    QString wert;
};

Auswertungsliste auswertungsliste(TAuswertungsDatenArt art, TAuswertungsArt a)
{
    Auswertungsliste l;
    if (art == adaOffenePostenListe) {
        l.wort = QStringLiteral("Offene Posten");
        if (a == aaRechnungen)
            l.spalten = {{"Rechnung", QStringLiteral("INVOICENO")}, {"Datum", QStringLiteral("INVOICE_DATE"), Datum},
                         {"Kunde", QStringLiteral("NAME1")}, {"Fällig am", QStringLiteral("DUE_DATE"), Datum},
                         {"Betrag", QStringLiteral("TOTALGROSS_REDUCED_LC"), Betrag}, {"Offen", QStringLiteral("UNPAID_AMOUNT_LC"), Betrag},
                         {"Kursdifferenz", QStringLiteral("EXCHANGE_DIFFERENCE_LC"), Betrag}};
        else if (a == aaGutschriften)
            l.spalten = {{"Gutschrift", QStringLiteral("CREDITNO")}, {"Datum", QStringLiteral("CREDIT_DATE"), Datum},
                         {"Kunde", QStringLiteral("NAME1")}, {"Betrag", QStringLiteral("TOTALGROSS_REDUCED_LC"), Betrag},
                         {"Offen", QStringLiteral("UNPAID_AMOUNT_LC"), Betrag},
                         {"Kursdifferenz", QStringLiteral("EXCHANGE_DIFFERENCE_LC"), Betrag}};
        return l;
    }
    const char *wertTitel = nullptr;
    if (art == adaUmsatz) {
        l.wort = QStringLiteral("Umsatz");
        l.wert = QStringLiteral("REVENUE");
        wertTitel = "Umsatz";
    } else if (art == adaAuftragseingang) {
        l.wort = QStringLiteral("Auftragseingang");
        l.wert = QStringLiteral("ORDER_INFLOW");
        wertTitel = "Auftragseingang";
    } else if (art == adaRohgewinn) {
        l.wort = QStringLiteral("Rohertrag");
        l.wert = QStringLiteral("GROSSPROFIT");
        wertTitel = "Rohertrag";
    } else {
        return l;
    }
    const QString p = art == adaAuftragseingang ? QStringLiteral("ORDER_") : QStringLiteral("INVOICE_");
    const Listenspalte wert{wertTitel, l.wert, Betrag};
    const Listenspalte anteil{"Anteil in %", QStringLiteral("PERCENTAGE"), Prozent};
    switch (a) {
    case aaTagesuebersicht:
        l.spalten = {{"Tag", p + QStringLiteral("DAY_NUMBER")}, wert};
        l.kategorie = p + QStringLiteral("DAY_NUMBER");
        break;
    case aaMonatsuebersicht:
        l.spalten = {{"Monat", p + QStringLiteral("MONTH_LONG")}, wert};
        l.kategorie = p + QStringLiteral("MONTH_SHORT");
        break;
    case aaJahresuebersicht:
        l.spalten = {{"Jahr", p + QStringLiteral("YEAR")}, wert};
        l.kategorie = p + QStringLiteral("YEAR");
        break;
    case aaProdukte:
        l.spalten = {{"Produkt-Nr.", QStringLiteral("PRODUCTNO")}, {"Bezeichnung", QStringLiteral("BRIEF_DESCRIPTION")},
                     {"Menge", QStringLiteral("AMOUNT"), Menge}, wert, anteil};
        break;
    case aaKunden:
        l.spalten = {{"Kunde", QStringLiteral("CUSTOMER")}, {"Kunden-Nr.", QStringLiteral("CONTACTNO")},
                     {"Anzahl", art == adaAuftragseingang ? QStringLiteral("COUNT_OF_ORDERS") : QStringLiteral("COUNT_OF_INVOICES"), Zahl},
                     wert, anteil};
        break;
    case aaVorschau:
        if (art == adaAuftragseingang)
            return {};
        l.spalten = {{"Monat", QStringLiteral("ORDER_MONTH_LONG")}, {"Jahr", QStringLiteral("ORDER_YEAR_NUMBER")}, wert};
        l.kategorie = QStringLiteral("ORDER_MONTH_SHORT");
        break;
    default:
        return {};
    }
    return l;
}

QString auswertungsName(TAuswertungsArt a)
{
    switch (a) {
    case aaTagesuebersicht: return QStringLiteral("Tagesübersicht");
    case aaMonatsuebersicht: return QStringLiteral("Monatsübersicht");
    case aaJahresuebersicht: return QStringLiteral("Jahresübersicht");
    case aaProdukte: return QStringLiteral("Produktübersicht");
    case aaKunden: return QStringLiteral("Kundenübersicht");
    case aaVorschau: return QStringLiteral("Vorschauübersicht");
    case aaRechnungen: return QStringLiteral("Rechnungen");
    case aaGutschriften: return QStringLiteral("Gutschriften");
    default: return {};
    }
}

// Title, filter line, a chart of the value per period row where the view has periods, and the
// table of the columns with a sum line under the amounts.
void auswertungsLayout(report::Report &r, const Auswertungsliste &l, const QString &name, const QString &haupt)
{
    Aufbau a(r);
    report::Band *titel = r.addBand(report::Band::Title);
    a.titel(titel, name);
    auto *filter = titel->add<report::DBText>(neuerName("ppDBText"));
    filter->setDataPipeline(haupt);
    filter->setDataField(QStringLiteral("FILTER_TEXT"));
    filter->setLeft(0);
    filter->setTop(11000);
    filter->setWidth(r.printableWidth());
    filter->setHeight(Zeile - 500);
    int y = 11000 + Zeile + 1000;
    if (!l.kategorie.isEmpty()) {
        auto *c = titel->add<report::DBChart>(neuerName("ppDBChart"));
        c->setDataPipeline(haupt);
        c->setCategoryField(l.kategorie);
        c->setValueFields({l.wert});
        c->setShowLegend(false);
        c->setChartType(report::ChartComponent::Bar);
        c->setDisplayFormat(Betragsformat);
        c->setLeft(0);
        c->setTop(y);
        c->setWidth(r.printableWidth());
        c->setHeight(80000);
        y += 80000 + 2000;
    }
    const int breite = r.printableWidth() / std::max(1, int(l.spalten.size()));
    auto reihe = [&](report::Band *band, int oben, auto &&baue) {
        int x = 0;
        for (const Listenspalte &s : l.spalten) {
            if (report::Component *c = baue(band, s)) {
                c->setLeft(x);
                c->setTop(oben);
                c->setWidth(breite - 1000);
                c->setHeight(Zeile - 500);
            }
            x += breite;
        }
    };
    reihe(titel, y, [&](report::Band *band, const Listenspalte &s) -> report::Component * {
        auto *k = band->add<report::Label>(neuerName("ppLabel"));
        k->setCaption(QString::fromUtf8(s.beschriftung));
        k->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
        if (s.art == Betrag || s.art == Zahl || s.art == Prozent || s.art == Menge)
            k->setAlignment(report::Component::AlignRight);
        return k;
    });
    titel->setHeight(y + Zeile + 500);
    report::Band *detail = r.addBand(report::Band::Detail);
    reihe(detail, 500, [&](report::Band *band, const Listenspalte &s) -> report::Component * {
        auto *t = band->add<report::DBText>(neuerName("ppDBText"));
        t->setDataPipeline(haupt);
        t->setDataField(s.feld);
        wertDarstellen(t, s.art, Betragsformat);
        // A long name wraps in its cell, the row grows with it (a wrapping text that sizes
        // itself takes the lines it needs).
        if (s.art == Text) {
            t->setWordWrap(true);
            t->setAutoSize(true);
        }
        return t;
    });
    detail->setHeight(Zeile + 500);
    report::Band *summe = r.addBand(report::Band::Summary);
    // The totals say what they are, in the first column when that holds no sum of its own.
    reihe(summe, 1000, [&](report::Band *band, const Listenspalte &s) -> report::Component * {
        if (s.art != Betrag && &s == &l.spalten.first()) {
            auto *k = band->add<report::Label>(neuerName("ppLabel"));
            k->setCaption(QStringLiteral("Summe"));
            k->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
            return k;
        }
        if (s.art != Betrag)
            return nullptr;
        auto *c = band->add<report::DBCalc>(neuerName("ppDBCalc"));
        c->setDataPipeline(haupt);
        c->setDataField(s.feld);
        c->setCalcType(report::DBCalc::Sum);
        c->setDisplayFormat(Betragsformat);
        c->setAlignment(report::Component::AlignRight);
        return c;
    });
    summe->setHeight(Zeile + 1500);
}

// The account statement: account and period, the payments, each with its signed amount and the
// balance after it, their column heads again on each page, then the figures of the page's summary
// panel below them: opening balance, the period's sums and the closing balance. Not the
// evaluation table: its sum line would add income and expenses together.
void kontoauszugLayout(report::Report &r, const QString &name, const QString &haupt)
{
    Aufbau a(r);
    report::Band *titel = r.addBand(report::Band::Title);
    a.titel(titel, name);
    const auto text = [&](report::Band *band, const char *feld, int links, int oben, int breite, bool betrag) {
        auto *t = band->add<report::DBText>(neuerName("ppDBText"));
        t->setDataPipeline(haupt);
        t->setDataField(QLatin1String(feld));
        if (betrag) {
            t->setDisplayFormat(Betragsformat);
            t->setAlignment(report::Component::AlignRight);
        }
        t->setLeft(links);
        t->setTop(oben);
        t->setWidth(breite);
        t->setHeight(Zeile - 500);
        return t;
    };
    const int w = r.printableWidth();
    text(titel, "BANKINGACCOUNT_LABEL", 0, 11000, w, false);
    text(titel, "FILTER_TEXT", 0, 11000 + Zeile, w, false);
    titel->setHeight(11000 + 2 * Zeile + 1000);
    const std::vector<Feld> liste{{"Datum", "PAYMENT_DATE", 1, Datum},        {"Zahlungstext", "PAYMENT_TEXT", 2},
                                  {"Belegnummer", "DOCUMENTNO", 1},           {"Betrag", "CALCAMOUNT_LC", 1, Betrag},
                                  {"Saldo", "CURRENTBALANCE", 1, Betrag}};
    // The column heads: the header of a group over all the rows (their account's name is the
    // same in each), repeated on each page.
    report::Group *spalten = r.addGroup(QStringLiteral("BANKINGACCOUNT_LABEL"));
    spalten->setDataPipeline(haupt);
    spalten->setReprintHeader(true);
    a.zeile(spalten->header(), haupt, liste, true);
    for (report::Component *c : spalten->header()->componentList())
        if (auto *l = dynamic_cast<report::Label *>(c);
            l && (l->caption() == QLatin1String("Betrag") || l->caption() == QLatin1String("Saldo")))
            l->setAlignment(report::Component::AlignRight);
    report::Band *detail = r.addBand(report::Band::Detail);
    a.zeile(detail, haupt, liste, false);
    for (report::Component *c : detail->componentList())
        if (auto *t = dynamic_cast<report::DBText *>(c)) {
            if (t->displayFormat() == QLatin1String("#,##0.00"))
                t->setDisplayFormat(Betragsformat);
            // A long text wraps in its cell, the row grows with it.
            if (t->dataField() == QLatin1String("PAYMENT_TEXT")) {
                t->setWordWrap(true);
                t->setAutoSize(true);
            }
        }
    // The figures in the order of the page's summary panel, which lies below its payments. They
    // close the group, so when they go over onto a page of their own the column heads stand there too.
    report::Band *summe = spalten->footer();
    const int wertBreite = w / 5;
    int y = Zeile;
    for (const auto &[beschriftung, wert, offen] : {std::tuple{"STARTBALANCE_LABEL", "STARTBALANCE_VALUE", ""},
                                                   std::tuple{"REVENUE_LABEL", "REVENUE_VALUE", "REVENUE_UNASSIGNED_VALUE"},
                                                   std::tuple{"EXPENDITURE_LABEL", "EXPENDITURE_VALUE", "EXPENDITURE_UNASSIGNED_VALUE"},
                                                   std::tuple{"ENDBALANCE_LABEL", "ENDBALANCE_VALUE", ""}}) {
        text(summe, beschriftung, 0, y, 2 * wertBreite - 1000, false);
        text(summe, wert, 2 * wertBreite, y, wertBreite - 1000, true);
        if (*offen)
            text(summe, offen, 3 * wertBreite + 1000, y, 2 * wertBreite - 1000, false);
        y += Zeile;
    }
    summe->setHeight(y + 1000);
}

// The counting and the valuation list of an inventory: its name and the column heads on every
// page, a row per position (a long text wraps in its cell, the row grows with it), quantities in
// the firm's format; the valuation list values each row at its purchase price, as the
// positions do, and sums the values below the last row.
void inventurLayout(report::Report &r, const QString &name, const QString &haupt, bool bewertung)
{
    Aufbau a(r);
    report::Band *kopf = r.addBand(report::Band::Header);
    a.titel(kopf, name);
    const int oben = a.felder(r, kopf, haupt, {{"Inventur:", "INVENTORY_LABEL"}, {"Stichtag:", "INVENTORY_KEY_DATE", 1, Datum}}, 11000);
    for (report::Component *c : kopf->componentList())
        if (auto *t = dynamic_cast<report::DBText *>(c); t && t->dataField() == QLatin1String("INVENTORY_KEY_DATE"))
            t->setDisplayFormat(QStringLiteral("dd.mm.yyyy"));
    const std::vector<Feld> spalten =
        bewertung ? std::vector<Feld>{{"Produkt-Nr.", "PRODUCTNO"},           {"Bezeichnung", "PRODUCT_BRIEF_DESCRIPTION", 2},
                                      {"Soll-Menge", "ESTIMATED_AMOUNT", 1, Menge}, {"Ist-Menge", "ACTUAL_AMOUNT", 1, Menge},
                                      {"EK-Preis", "PRICENET_P", 1, Betrag},     {"Soll-Wert", "ESTIMATED_STOCKVALUE_P", 1, Betrag},
                                      {"Ist-Wert", "ACTUAL_STOCKVALUE_P", 1, Betrag}, {"Differenz", "DIFFERENCE_STOCKVALUE_P", 1, Betrag}}
                  : std::vector<Feld>{{"Produkt-Nr.", "PRODUCTNO"},
                                      {"Bezeichnung", "PRODUCT_BRIEF_DESCRIPTION", 2},
                                      {"Soll-Menge", "ESTIMATED_AMOUNT", 1, Menge},
                                      {"Ist-Menge", "ACTUAL_AMOUNT", 1, Menge}};
    // The heads below the fields of the page's head.
    const int felder = int(kopf->componentList().size());
    a.zeile(kopf, haupt, spalten, true);
    for (int i = felder; i < int(kopf->componentList().size()); ++i) {
        report::Component *c = kopf->componentList().at(i);
        c->setTop(c->top() + oben + 500);
        if (spalten[std::size_t(i - felder)].art != Text)
            c->setAlignment(report::Component::AlignRight);
    }
    kopf->setHeight(oben + 1000 + Zeile + 500);
    report::Band *zeilen = r.addBand(report::Band::Detail);
    a.zeile(zeilen, haupt, spalten, false);
    for (report::Component *c : zeilen->componentList())
        if (auto *t = dynamic_cast<report::DBText *>(c); t && t->alignment() != report::Component::AlignRight) {
            t->setWordWrap(true);
            t->setAutoSize(true);
        }
    if (!bewertung)
        return;
    report::Band *summe = r.addBand(report::Band::Summary);
    auto *l = summe->add<report::Label>(neuerName("ppLabel"));
    l->setCaption(QStringLiteral("Summe"));
    l->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    l->setLeft(0);
    l->setTop(1000);
    l->setWidth(Spalte);
    l->setHeight(Zeile - 500);
    for (report::Component *c : zeilen->componentList()) {
        auto *t = dynamic_cast<report::DBText *>(c);
        if (!t || !t->dataField().contains(QLatin1String("STOCKVALUE")))
            continue;
        auto *s = summe->add<report::DBCalc>(neuerName("ppDBCalc"));
        s->setDataPipeline(haupt);
        s->setDataField(t->dataField());
        s->setCalcType(report::DBCalc::Sum);
        s->setDisplayFormat(Betragsformat);
        s->setAlignment(report::Component::AlignRight);
        s->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
        s->setLeft(t->left());
        s->setTop(1000);
        s->setWidth(t->width());
        s->setHeight(Zeile - 500);
    }
    summe->setHeight(Zeile + 1500);
}

QString listenName(TAuswertungsDatenArt art, TAuswertungsArt a)
{
    const Auswertungsliste l = auswertungsliste(art, a);
    if (!l.spalten.isEmpty())
        return l.wort + QStringLiteral(" - ") + auswertungsName(a);
    switch (art) {
    case adaStammdatenKunden: return QStringLiteral("Kundendatenblatt");
    case adaStammdatenLieferanten: return QStringLiteral("Lieferantendatenblatt");
    case adaStammdatenInteressenten: return QStringLiteral("Interessentendatenblatt");
    case adaStammdatenAllgemeineKontakte: return QStringLiteral("Kontaktdatenblatt");
    case adaStammdatenProdukte: return QStringLiteral("Produktdatenblatt");
    case adaZahlungen: return a == aaZeitraumuebersicht ? QStringLiteral("Kontoauszug") : QString();
    case adaInventuren: return a == aaInventurBewertungsliste ? QStringLiteral("Inventur Bewertungsliste")
                                                              : QStringLiteral("Inventur Zählliste");
    default: return {};
    }
}

} // namespace

bool StandardListenvorlageSchreiben(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, const QString &Datei)
{
    const QString name = listenName(DatenArt, Art);
    if (name.isEmpty())
        return false;
    namensZaehler() = 0;
    report::Report r;
    r.setName(QStringLiteral("ppReportListe"));
    r.setDataPipeline(QStringLiteral("Auswertungsdaten"));
    Aufbau a(r);
    const QString haupt = QStringLiteral("Auswertungsdaten");
    const Auswertungsliste auswertung = auswertungsliste(DatenArt, Art);
    if (!auswertung.spalten.isEmpty()) {
        auswertungsLayout(r, auswertung, name, haupt);
    } else if (DatenArt == adaZahlungen) {
        kontoauszugLayout(r, name, haupt);
    } else if (DatenArt == adaInventuren) {
        inventurLayout(r, name, haupt, Art == aaInventurBewertungsliste);
    } else {
        // The record's own band stays empty: the sheet is its groups' headers, one sheet a page
        // (a new page with each row but the first).
        r.addBand(report::Band::Detail)->setHeight(0);
        report::Group *blatt = r.addGroup(QStringLiteral("ID"));
        blatt->setDataPipeline(haupt);
        blatt->setNewPage(true);
        blatt->footer()->setHeight(0);
        report::Band *detail = blatt->header();
        detail->setHeight(0);
        a.titel(detail, name);
        struct Unterliste
        {
            QString titel, pipeline;
            std::vector<Feld> felder;
        };
        std::vector<Unterliste> unterlisten;
        if (DatenArt == adaStammdatenProdukte) {
            a.felder(r, detail, haupt,
                     {{"Produkt-Nr.:", "PRODUCTNO"}, {"Bezeichnung:", "BRIEF_DESCRIPTION_L01"}, {"Produktart:", "PRODUCTTYPE_LABEL"},
                      {"Kategorie:", "PRODUCTCATEGORY_LABEL"}, {"Einheit:", "ENTITYCODE_LABEL"}, {"MwSt.-Satz:", "VATCODE_VALUE"}},
                     12000);
            // A price stands with its currency: a list may hold one in dollars beside one in euros. A
            // customer's own price names the customer; one for everybody leaves the name empty. Each
            // price names the quantity it holds from, a supplier's tiers too.
            unterlisten = {{QStringLiteral("Verkaufspreise"), QStringLiteral("Verkaufspreise"),
                            {{"", "PRICELISTID_LABEL"}, {"", "CONTACT_NAME", 2}, {"", "QUANTITY", 1, Menge}, {"", "PRICE_NET", 1, Betrag},
                             {"", "CURRENCY_CURRENCYNAME"}}},
                           {QStringLiteral("Einkaufspreise"), QStringLiteral("Einkaufspreise"),
                            {{"", "NAME1", 2}, {"", "CONTACT_PRODUCTNO"}, {"", "QUANTITY", 1, Menge}, {"", "PRICE_NET", 1, Betrag},
                             {"", "CURRENCY_CURRENCYNAME"}}},
                           {QStringLiteral("Geliefert von"), QStringLiteral("Gelieferte_Produkte"),
                            {{"", "INSTANCE_TYPE_LABEL"}, {"", "INSTANCE_NO"}, {"", "INSTANCE_CONTACT_NAME1", 2}, {"", "POSITION_AMOUNT", 1, Menge}}},
                           {QStringLiteral("Gekauft von"), QStringLiteral("Gekaufte_Produkte"),
                            {{"", "INSTANCE_TYPE_LABEL"}, {"", "INSTANCE_NO"}, {"", "INSTANCE_CONTACT_NAME1", 2}, {"", "POSITION_AMOUNT", 1, Menge}}}};
        } else {
            detail->setHeight(12000);
            // NAME2 is a private person's first name, NAME3 the name addition of either kind.
            a.blattFelder(haupt, {{"Kontakt-Nr.:", "CONTACTNO"}, {"Name:", "NAME1"}, {"Vorname:", "NAME2"}, {"Zusatz:", "NAME3"},
                                  {"Kontaktart:", "CONTACTKIND_LABEL"}, {"Kategorie:", "CONTACT_CATEGORY_LABEL"},
                                  {"Preisliste:", "PRICELISTID_LABEL"}});
            unterlisten = {{QStringLiteral("Anschriften"), QStringLiteral("Anschriften"),
                            // The kind's longest name ("Bereichsübergreifende Anschriften") fits whole.
                            {{"", "ADDRESS_KIND_LABEL", 4}, {"", "STREET", 4}, {"", "ZIPCODE", 1}, {"", "CITY", 3}}},
                           {QStringLiteral("Ansprechpartner"), QStringLiteral("Ansprechpartner"),
                            {{"", "NAME1"}, {"", "NAME2"}, {"", "RESPONSIBILITY_LABEL"}, {"", "PHONE1"}}},
                           {QStringLiteral("Erstellte Vorgänge"), QStringLiteral("Erstellte_Vorgaenge"),
                            {{"", "INSTANCETYPE_LABEL"}, {"", "INSTANCENO"}, {"", "INSTANCE_STATE_LABEL"}}}};
            // Every sub-list the data-sheet options offer has its place on the sheet.
            const bool lieferant = DatenArt == adaStammdatenLieferanten;
            if (DatenArt == adaStammdatenKunden || lieferant) {
                unterlisten.push_back({lieferant ? QStringLiteral("Gelieferte Produkte") : QStringLiteral("Gekaufte Produkte"),
                                       lieferant ? QStringLiteral("Gelieferte_Produkte") : QStringLiteral("Gekaufte_Produkte"),
                                       {{"", "INSTANCE_NO"}, {"", "POSITION_PRODUCTNO"}, {"", "POSITION_BRIEF_DESCRIPTION_L01", 2},
                                        {"", "POSITION_AMOUNT", 1, Menge}}});
                unterlisten.push_back({lieferant ? QStringLiteral("Lieferantenkonto") : QStringLiteral("Kundenkonto"),
                                       QStringLiteral("Kontaktkonto_Daten"),
                                       {{"", "INSTANCETYPE_LABEL"}, {"", "INSTANCENO"}, {"", "INSTANCEDATE", 1, Datum}, {"", "AMOUNT", 1, Betrag}}});
                unterlisten.push_back({QStringLiteral("Bankverbindungen"), QStringLiteral("Bankverbindungen"),
                                       {{"", "BANKNAME", 2}, {"", "BANKING_IBAN", 2}, {"", "BANKING_SWIFT_BIC"}}});
                unterlisten.push_back({QStringLiteral("Preise"), lieferant ? QStringLiteral("Einkaufspreise") : QStringLiteral("Verkaufspreise"),
                                       {{"", "PRODUCTNO"}, {"", "BRIEF_DESCRIPTION_L01", 2}, {"", "QUANTITY", 1, Menge}, {"", "PRICE_NET", 1, Betrag},
                                        {"", "CURRENCY_CURRENCYNAME"}}});
            }
        }
        // Each sub-list in a band of its own (the header of a group that breaks with each sheet),
        // so that it begins below the one before however many rows that holds.
        for (const Unterliste &u : unterlisten) {
            report::Group *g = r.addGroup(QStringLiteral("ID"));
            g->setDataPipeline(haupt);
            g->header()->setHeight(0);
            g->footer()->setHeight(0);
            a.unterliste(g->header(), u.titel, u.pipeline, u.felder);
        }
    }
    // Each page says which of how many it is, at the foot's right edge as on the document templates.
    report::Band *fuss = r.addBand(report::Band::Footer);
    auto *seite = fuss->add<report::SystemVariable>(neuerName("ppSystemVariable"));
    seite->setVariableType(report::SystemVariable::PageNoOfCount);
    seite->setFont(QFont(QStringLiteral("Arial"), 8));
    seite->setAlignment(report::Component::AlignRight);
    seite->setWidth(40000);
    seite->setLeft(r.printableWidth() - seite->width());
    seite->setTop(2000);
    seite->setHeight(4000);
    fuss->setHeight(7000);
    // The statement is one of the finance lists, though its data kind has no kind of its own.
    const TReportArt reportArt = DatenArt == adaZahlungen           ? repaListenFuerFinanzen
                                 : auswertung.spalten.isEmpty() ? repaStammdatenlisten
                                                                : AuswertungsDatenArtZuReportArt(DatenArt);
    TReportvorlage vorlage(reportArt, DatenArt, Art);
    vorlage.rpvVorlagenName = name;
    vorlage.ReportZuweisen(&r);
    QDir().mkpath(QFileInfo(Datei).absolutePath());
    try {
        r.reportTemplate().saveToFile(Datei);
    } catch (const std::exception &) {
        return false;
    }
    return QFileInfo(Datei).isFile();
}

namespace {

// The stamps of the layouts builds have written so far (MD5 of the body after the header, hex),
// per list: a file with one of them is the program's own, untouched by the firm, and takes this
// build's layout. A change of a layout adds the new body's stamp here.
const QHash<QString, QList<QByteArray>> &geschriebeneStempel()
{
    static const QHash<QString, QList<QByteArray>> stempel = {
        {QStringLiteral("Umsatz - Tagesübersicht"), {"5454ca8f04fa38ab8c4e57699f1048f2", "d97efe7ccb27690006d38a062c472504", "3cfe6a9a30d6275f5267c39f992b2797"}},
        {QStringLiteral("Umsatz - Monatsübersicht"), {"395ded340ad9c1f5f09407419fa6fa74", "8e0ea6013cae60818c25ae9590408045", "8c1e5039a54027bd95d4c19bcfa89538"}},
        {QStringLiteral("Umsatz - Jahresübersicht"), {"ed4084a5433bcdcd929cc1ce94e4152d", "0f414e6189417de24508cc173c2b40bd", "53609039a1203091819bc23dd21c6909"}},
        {QStringLiteral("Umsatz - Produktübersicht"), {"1668b7626ce59b2171fe9e5239e9e981", "7e8409222e621405a737147045a0f7da", "a08aa22f828bf2fdf43f7479f41c6d8f", "8a32dae131c4d2c714a896f6609a8ea5"}},
        {QStringLiteral("Umsatz - Kundenübersicht"), {"beb8a1259e11d561262b001839d4980a", "e3ea8e73a39636963e123b8bded4746b", "6ef4e1e37a7880490caea972b7f9e14b"}},
        {QStringLiteral("Umsatz - Vorschauübersicht"), {"3c469e87729f6a49f56e3fec687229cf", "cebcd012f7c8d22713e1b7a54d342e61", "6d2105471af7e664f24d8ca6653dcf74"}},
        {QStringLiteral("Auftragseingang - Tagesübersicht"), {"320e5397f86d5965e254e2e624bbd560", "c4b333878aac6326d052f43ead271e45", "3340269f8621aa2fb3f4487410d858b9"}},
        {QStringLiteral("Auftragseingang - Monatsübersicht"), {"45ed3be61e5025208541b8c5851bec36", "84f90fe7ebc18f2d8cb5468ae8a9f0db", "d41a3bd877027200e0459a992bfd2ba8"}},
        {QStringLiteral("Auftragseingang - Jahresübersicht"), {"450c03a6acdc73ba04a5b7922df3a39c", "df1c9b12e050c424b3ef21b625eefc44", "784bf33b702716acbfa1550cd7d0636e"}},
        {QStringLiteral("Auftragseingang - Produktübersicht"), {"2cd3397da65751dac9e0b03ddc3d8111", "44a2335eaa2b768f0593128eed79e322", "8e0d7d3817d29637a50c8aa5953aa723", "b1aed1726f1c28dd037a0bd3bc0323a3"}},
        {QStringLiteral("Auftragseingang - Kundenübersicht"), {"eda59bf561cc0c22ac83e93f72478bf2", "f57be6fbf3878f24ac19da06b99723eb", "60b4c18f5d439c5158486ce0bda6cd2f"}},
        {QStringLiteral("Rohertrag - Tagesübersicht"), {"c8d5d89a867700d3a68310f8c7576742", "740621a13f6a24b0ee94b27335f0233e", "3faccf05b61a0ba5c1b85adda6a3c28d"}},
        {QStringLiteral("Rohertrag - Monatsübersicht"), {"64b349d7c8da2908bd2b88fbac0c4a2a", "c729399e98e9e096eb8c08965e9beb72", "4add072e009d99d43302528ec2a0a1bb"}},
        {QStringLiteral("Rohertrag - Jahresübersicht"), {"c04d8cc34e146814a63d90063e07a2f1", "07ac747b6e5bb3a9ab8896c742ade90a", "eb4705b086f41c5aa68ac745138803e4"}},
        {QStringLiteral("Rohertrag - Produktübersicht"), {"f132e46b747612f983a4b24d85bdb953", "bec1d817e0305fb57991119a26348c5e", "8eea29f011dad9b48f2ff7f61a82cd62", "2d7e4f1bb7fbb30bd82308866e8c4a0a"}},
        {QStringLiteral("Rohertrag - Kundenübersicht"), {"599e811e01331e9d6cc4e3b8d577dd0e", "2a138af93234d06747fc3c31fa0b4d58", "0d206504bc9f5ddb6d860d5e9dbff966"}},
        {QStringLiteral("Rohertrag - Vorschauübersicht"), {"9b0dc59680770e7276495ed23decbd8f", "64e36992bb819b773d7b2d42afbd09ad", "915d371d4226479247ba77e5ee66387a"}},
        {QStringLiteral("Offene Posten - Rechnungen"), {"4a1b8702ccf4a02f4e96cdf90d7cd2dd", "8de43c7b6c6754787b30b5a5ff128878", "481343aab9380c921eefb8604265683e"}},
        {QStringLiteral("Offene Posten - Gutschriften"), {"efffd3bcdf95229bcf0261f80c1173a8", "6219b7ccc6dddd541ec26ddb9b579598", "433af5586798e8544dd87b80617fcc29"}},
        {QStringLiteral("Kontoauszug"), {"bd3f9674caf105802f20407f078d0c3d", "52cffad8a14328625469813c536b49d7", "cd807537f155105d8ebb5662e355303e"}},
        {QStringLiteral("Inventur Zählliste"), {"6f61f60170d3a148a2e23c82b0a158f6", "f4b5c146bb88ea64a344ffd54021536c", "ecf3a71063e7780cd4bfa31c64b7239d"}},
        {QStringLiteral("Inventur Bewertungsliste"), {"cc43b5b63acc0c2d62dd05f37d5ac074", "40c5bdd54d8c09011ddaa45e298d3c25", "9311d2b662b6ade5205d38e110d4263e"}},
        {QStringLiteral("Kundendatenblatt"), {"2c674c2a73b8e79825cff9708e7adf3d", "13850c1546e823c0cb080455e81349e2", "03ea25ae861285ba5944e3b60a8aa61f", "742e9bdae83c71f6baca12abbce3f083", "32b456d4746d2c398f0217a54c091e5b", "e8f163d2039d95bef27a0712d4144672", "0bb911673f4bbe1b62542bfe5f02a20a"}},
        {QStringLiteral("Lieferantendatenblatt"), {"b7901dc19e812218f75faae6621b16b1", "38913f87ae7e2e4c9d0c5b3553c05560", "828097f8776cecd3baf51fb7527362d2", "d26bba4368d476fc44229a9fc7165f32", "8e2e52004b4bc3db144d51b8a09aaa44", "89a13d4f4404eccd4c4f6255371f4623", "33c5ea379857e2f95d14b09f9d6e9b37"}},
        {QStringLiteral("Produktdatenblatt"), {"0b8b1b9436513d8eb146e76fe27c47d0", "b879e70ac85ed8f61b7296e803b03339", "452a06aab13ae34d2a0a4ffdc1ef86d6", "7782e0fe62a9b6c38650f8cb59ddfd1f", "a8f152b5e1f9283e88d0b7b43753cdb5", "0e165fbc09a0a63a46d9bbff54bfe726", "441293f75599f61992525ea1afe56eca", "a614a757437dcdcf614ee7759fc30777", "03fab06edd01e5d77944b69ada4da058", "3733e40f006ebdb10e66116bf933f90e"}},
    };
    return stempel;
}

QByteArray dateiInhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// After an update: the file of a layout an earlier build wrote takes this build's; one the firm
// edited stays as it is. True when the file was written anew.
bool erneuern(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, const QString &Datei)
{
    const QByteArray vorhanden = dateiInhalt(Datei);
    if (!StandardListenvorlageUnveraendert(DatenArt, Art, vorhanden))
        return false;
    QTemporaryDir ordner;
    const QString frisch = ordner.filePath(QStringLiteral("Vorlage.fkrf"));
    if (!ordner.isValid() || !StandardListenvorlageSchreiben(DatenArt, Art, frisch))
        return false;
    const QByteArray neu = dateiInhalt(frisch);
    if (neu.mid(TVorlagenInfo::Groesse) == vorhanden.mid(TVorlagenInfo::Groesse))
        return false;
    QSaveFile f(Datei);
    return f.open(QIODevice::WriteOnly) && f.write(neu) == neu.size() && f.commit();
}

} // namespace

void BetraegeInDerWaehrungDerFirma(report::Report &Liste)
{
    const TKonfiguration *k = Global() ? Global()->glKonfiguration.get() : nullptr;
    const TGrundEinstellungen *g = k ? k->GrundEinstellungen() : nullptr;
    if (!g)
        return;
    const bool betraege = !g->AnzeigeFormatGesamtBetraege.isEmpty();
    const QString euro = QStringLiteral("€");
    // A euro firm keeps the amount formats a layout chose; for any other firm every format naming
    // the euro, not only the built-in one, would print a sign its amounts are not in.
    const bool eigenesZeichenIstEuro = g->AnzeigeFormatGesamtBetraege.contains(euro);
    for (report::Component *c : report::allComponents(Liste)) {
        const QString format = c->property("displayFormat").toString();
        if (betraege && (format == Betragsformat || (!eigenesZeichenIstEuro && format.contains(euro))))
            c->setProperty("displayFormat", g->AnzeigeFormatGesamtBetraege);
        else if (format == Mengenformat)
            c->setProperty("displayFormat", MengenFormat());
    }
}

bool StandardListenvorlageUnveraendert(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, const QByteArray &Datei)
{
    // Every body a build wrote is among the stamps, this build's too, so nothing is compared here.
    return AusgeliefertUnveraendert(Datei, QByteArray(), geschriebeneStempel().value(listenName(DatenArt, Art)));
}

int StandardListenvorlagenSicherstellen(db::FbTransaction *Transaktion)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return 0;
    struct Zeile
    {
        TReportArt art;
        TAuswertungsDatenArt daten;
        TAuswertungsArt auswertung;
        QString datei;
    };
    QList<Zeile> zeilen;
    {
        TempCursor c = dm->HoleFreienTEMPCursor(Transaktion);
        c->sql() << QStringLiteral("select KIND, STATISTIC_TYPE, STATISTIC_SUBTYPE, FILENAME from BAS_REPORTING_LISTS")
                 << QStringLiteral("where (IS_SYSTEM = -1) and (FINALIZED = -1) and (DELETED <> -1)");
        c->open();
        for (; !c->eof(); c->next())
            zeilen.append({IntZuReportArt(c->fieldByIndex(0).asInteger()), IntZuAuswertungsDatenArt(c->fieldByIndex(1).asInteger()),
                           IntZuAuswertungsArt(c->fieldByIndex(2).asInteger()), c->fieldByIndex(3).asString()});
    }
    int geschrieben = 0;
    for (const Zeile &z : zeilen) {
        const QString pfad = VorlagenDateiImOrdner(ReportArtOrdner(z.art), z.datei);
        if (pfad.isEmpty())
            continue;
        if (QFileInfo(pfad).exists() ? erneuern(z.daten, z.auswertung, pfad) : StandardListenvorlageSchreiben(z.daten, z.auswertung, pfad))
            ++geschrieben;
    }
    return geschrieben;
}

} // namespace ferolt::reporting
