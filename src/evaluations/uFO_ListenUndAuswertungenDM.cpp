#include "uFO_ListenUndAuswertungenDM.h"

#include "uUN_StatistikFilterKriterien.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <map>

namespace {

std::unique_ptr<TFO_ListenUndAuswertungenDM> &modul()
{
    static std::unique_ptr<TFO_ListenUndAuswertungenDM> m;
    return m;
}

TStatistikFilterKriterien *aktuelleKriterien()
{
    TListenUndAuswertungen *r = ListenUndAuswertungen();
    return r ? r->luaAktuelleStatistikFilterKriterien : nullptr;
}

// What tells the three families apart: the view family, the columns the clauses compare, the
// summed value and the message of a failure.
struct Familie
{
    TAuswertungsDatenArt DatenArt;
    const char *Kopf;          // "INVOICE" or "ORDER"
    const char *Sicht;         // base view
    const char *Wert;          // result column
    const char *Summe;         // the summed expression
    const char *Anzahl;        // count column of the customer view
    const char *Zaehlung;      // what it counts
    const char *Meldung;
    bool Rechnungskategorie;   // invoice or order category
    // The figures the triggers keep per month and contact / product, their value and count
    // columns; nullptr where none are kept.
    const char *KontaktFiguren = nullptr;
    const char *ProduktFiguren = nullptr;
    const char *FigurWert = nullptr;
    const char *FigurAnzahl = nullptr;
};


const Familie Umsatz{adaUmsatz, "INVOICE", "VIE_REVENUE", "REVENUE",
                     "sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2)))", "COUNT_OF_INVOICES",
                     // The credit notes' rows are no invoices.
                     "count(distinct iif(INSTANCE_TYPE = 3, INVOICE_ID, null))",
                     "Beim Ermitteln der Umsatzzahlen ist ein Fehler aufgetreten!", true,
                     "MOV_REVENUE_CONTACTS", "MOV_REVENUE_PRODUCTS", "REVENUE", "INVOICES"};
const Familie Auftragseingang{adaAuftragseingang, "ORDER", "VIE_ORDER_INFLOW", "ORDER_INFLOW",
                              "sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2)))",
                              "COUNT_OF_ORDERS", "count(distinct ORDER_ID)", "Beim Ermitteln der Auftragseingangzahlen ist ein Fehler aufgetreten!", false,
                              "MOV_ORDER_INFLOW_CONTACTS", nullptr, "INFLOW", "ORDERS"};
const Familie Rohertrag{adaRohgewinn, "INVOICE", "VIE_GROSSPROFIT", "GROSSPROFIT", "sum(POSITION_TOTALGROSS_PROFIT_LC)",
                        "COUNT_OF_INVOICES", "count(distinct iif(INSTANCE_TYPE = 3, INVOICE_ID, null))",
                        "Beim Ermitteln der Rohertragzahlen ist ein Fehler aufgetreten!", true};

QString L(const char *s) { return QString::fromLatin1(s); }

struct Anweisung
{
    QStringList Zeilen;
    QVariantMap Parameter;
};

// Steps 1-3 of every procedure: module and transaction, current criteria, the cursor emptied
// and put into the transaction.
db::FbCursor *vorbereiten(db::FbTransaction *Transaktion, db::FbCursor *Cursor, TAuswertungsDatenArt DatenArt,
                          TAuswertungsArt Art)
{
    ListenUndAuswertungenTransaktionSetzen(Transaktion);
    AktuelleKriterienSicherstellen(DatenArt, Art);
    TFO_ListenUndAuswertungenDM *dm = modul().get();
    db::FbCursor *c = Cursor ? Cursor : dm->IB_CursorListenUndAuswertungen.get();
    c->close();
    c->sql().clear();
    c->setTransaction(dm->pub_ZuVerwendendeTransaktion);
    return c;
}

// The lines and parameters of the clause built last, unless its criterion was empty.
void klauselDazu(Anweisung &a, bool leer)
{
    if (leer)
        return;
    TFO_ListenUndAuswertungenDM *dm = modul().get();
    a.Zeilen += dm->priv_ZusammengesetzteWhereClausel;
    for (auto it = dm->priv_KlauselParameter.cbegin(); it != dm->priv_KlauselParameter.cend(); ++it)
        a.Parameter.insert(it.key(), it.value());
}

// The clauses of the current criteria in their fixed order; the forecast has no year or month.
void klauselnAnhaengen(Anweisung &a, const QString &Kopf, bool Rechnungskategorie, bool Vorschau)
{
    TFO_ListenUndAuswertungenDM *dm = modul().get();
    auto dazu = [&](bool leer) { klauselDazu(a, leer); };
    if (!Vorschau) {
        dazu(dm->JahrFilterKlauselBilden(Kopf + QStringLiteral("_DATE")));
        dazu(dm->MonatFilterKlauselBilden(Kopf + QStringLiteral("_DATE")));
    }
    dazu(dm->LandFilterKlauselBilden(Kopf + QStringLiteral("_COUNTRY")));
    if (Rechnungskategorie)
        dazu(dm->RechnungsKategorieFilterKlauselBilden(QStringLiteral("INVOICE_CATEGORY")));
    else
        dazu(dm->AuftragsKategorieFilterKlauselBilden(QStringLiteral("ORDER_CATEGORY")));
    dazu(dm->KundeFilterKlauselBilden(Kopf + QStringLiteral("_CONTACTID")));
    dazu(dm->KundenKategorieFilterKlauselBilden(QStringLiteral("CONTACT_CATEGORY")));
    dazu(dm->ProduktFilterKlauselBilden(QStringLiteral("POSITION_PRODUCTID")));
    dazu(dm->ProduktKategorieFilterKlauselBilden(QStringLiteral("PRODUCT_CATEGORY")));
}

// The kept figures that answer the current criteria (839_revenue_figures.sql,
// 846_order_inflow_figures.sql): the contacts' (year, month, customer, customer category) or the
// products' (year, month, product, product category). A country or a document category, or a
// customer beside a product, they cannot tell apart: the bare statement answers, with the same columns.
enum class Gehalten { Keine, Kontakte, Produkte };

Gehalten gehalteneFiguren(const Familie &f, bool kontakte, bool produkte)
{
    if (!f.KontaktFiguren)
        return Gehalten::Keine;
    const TStatistikFilterKriterien *k = aktuelleKriterien();
    const bool land = k && !k->sfkLand_WerteTextKurz.isEmpty();
    const bool kategorie = k && !(f.Rechnungskategorie ? k->sfkRechnungsKategorie : k->sfkAuftragsKategorie).WerteZahl.isEmpty();
    const bool kunde = k && (!k->sfkKunde.WerteZahl.isEmpty() || !k->sfkKundenKategorie.WerteZahl.isEmpty());
    const bool produkt = k && (!k->sfkProdukt.WerteZahl.isEmpty() || !k->sfkProduktKategorie.WerteZahl.isEmpty());
    if (land || kategorie)
        return Gehalten::Keine;
    if (kontakte && !produkt)
        return Gehalten::Kontakte;
    if (produkte && !kunde && f.ProduktFiguren)
        return Gehalten::Produkte;
    return Gehalten::Keine;
}

// The kept rows with their contact (C) or product (P) and the month names (M), where the clauses
// of the current criteria hold; the caller groups them.
void gehalteneZeilen(Anweisung &a, const Familie &f, Gehalten g)
{
    TFO_ListenUndAuswertungenDM *dm = modul().get();
    auto dazu = [&](bool leer) { klauselDazu(a, leer); };
    if (g == Gehalten::Kontakte)
        a.Zeilen << QStringLiteral("from %1 K left join BAS_CONTACTS C on (C.ID = K.CONTACTID)").arg(L(f.KontaktFiguren));
    else
        a.Zeilen << QStringLiteral("from %1 K left join BAS_PRODUCTS P on (P.ID = K.PRODUCTID)").arg(L(f.ProduktFiguren));
    a.Zeilen << QStringLiteral("left join SYS_MONTHS M on (M.ID = extract(month from K.MONTH_START))") << QStringLiteral("where (1 = 1)");
    dazu(dm->JahrFilterKlauselBilden(QStringLiteral("K.MONTH_START")));
    dazu(dm->MonatFilterKlauselBilden(QStringLiteral("K.MONTH_START")));
    if (g == Gehalten::Kontakte) {
        dazu(dm->KundeFilterKlauselBilden(QStringLiteral("K.CONTACTID")));
        dazu(dm->KundenKategorieFilterKlauselBilden(QStringLiteral("C.CONTACT_CATEGORY")));
    } else {
        dazu(dm->ProduktFilterKlauselBilden(QStringLiteral("K.PRODUCTID")));
        dazu(dm->ProduktKategorieFilterKlauselBilden(QStringLiteral("P.PRODUCTCATEGORY")));
    }
}

void figurenZusammenfassen(const Familie &f, db::FbConnection *Verbindung)
{
    if (f.DatenArt == adaAuftragseingang)
        AuftragseingangFigurenZusammenfassen(Verbindung);
    else
        UmsatzFigurenZusammenfassen(Verbindung);
}

// Opens the statement; on failure the family's message with the database's reason, the cursor
// closed, and the pass's code.
std::uint8_t oeffnen(db::FbQuery *c, const Anweisung &a, const QString &Meldung, std::uint8_t Fehlercode)
{
    c->sql().clear();
    for (const QString &z : a.Zeilen)
        c->sql().add(z);
    try {
        for (auto it = a.Parameter.cbegin(); it != a.Parameter.cend(); ++it)
            c->param(it.key()).setValue(it.value());
        c->open();
    } catch (const FeroltException &e) {
        c->close();
        MeldungAnwendungsfehlerMitDetails(Meldung, e.message());
        return Fehlercode;
    }
    return 0;
}

// The gross profit's rows as VIE_GROSSPROFIT gives them, with the columns the clauses compare,
// without its lookups of the contact, the product and the month: the view read every row's three
// and sorted them all, where grouping the bare rows and naming the few groups after costs a third.
// The customer and product overviews take the head's names, the position's kind, amount and
// number and the sign of its profit as well.
QString rohertragZeilen(bool anteile = false)
{
    const QString vorzeichen = QStringLiteral(
        "cast(iif(PI.POSITION_TOTALGROSS_PROFIT_LC > 0, 1, iif(PI.POSITION_TOTALGROSS_PROFIT_LC < 0, -1, 0)) as smallint)");
    const QString rechnung = anteile ? QStringLiteral(", I.NAME1 as INVOICE_CONTACT_NAME1, I.NAME2 as INVOICE_CONTACT_NAME2, "
                                                      "PI.POSITION_POSTYPE as POSITION_POSTYPE, "
                                                      "PI.PROCESSABLE_AMOUNT_CREDITS + PI.PROCESSED_AMOUNT_CREDITS as POSITION_AMOUNT, "
                                                      "PI.POSITION_PRODUCTNO as POSITION_PRODUCTNO, %1 as VALUERANGE, 3 as INSTANCE_TYPE ").arg(vorzeichen)
                                           : QString();
    const QString gutschrift = anteile ? QStringLiteral(", G.NAME1, G.NAME2, GP.POSTYPE, -CP.PROCESSED_AMOUNT, PI.POSITION_PRODUCTNO, %1, 4 ").arg(vorzeichen)
                                       : QString();
    return QStringLiteral(
        "select I.ID as INVOICE_ID, I.INVOICE_DATE, I.COUNTRY as INVOICE_COUNTRY, I.INVOICE_CATEGORY, I.CONTACTID as INVOICE_CONTACTID, "
        "PI.POSITION_PRODUCTID, PI.PROCESSABLE_PROFIT_CREDITS + PI.PROCESSED_PROFIT_CREDITS as POSITION_TOTALGROSS_PROFIT_LC%1 "
        "from MOV_INVOICES I inner join MOV_PROCESS_INFO_INVOICES_POS PI on (PI.INSTANCE_ID = I.ID) "
        "where (I.ID > 0) and (I.INVOICE_STATE <> 1) and (PI.PROCESSABLE_AMOUNT_CREDITS + PI.PROCESSED_AMOUNT_CREDITS > 0) "
        "and (coalesce(PI.POSITION_PRODUCTTYPE, 0) <> 2) "
        "union all "
        "select G.ID, G.CREDIT_DATE, G.COUNTRY, I.INVOICE_CATEGORY, G.CONTACTID, PI.POSITION_PRODUCTID, "
        "-CP.PROCESSED_AMOUNT * PI.PROCESSED_PROFIT_CREDITS / PI.PROCESSED_AMOUNT_CREDITS%2 "
        "from MOV_CREDITS G inner join MOV_CREDITS_POSITIONS GP on (GP.CREDITID = G.ID) "
        "inner join MOV_INSTANCECHAINS_POSITIONS CP on (CP.INSTANCECHAIN_ID = GP.INSTANCECHAIN_ID) and (CP.TARGET_INSTANCE_TYPE = 4) "
        "and (CP.TARGET_INSTANCE_POSID = GP.ID) and (CP.SOURCE_INSTANCE_TYPE = 3) "
        "inner join MOV_PROCESS_INFO_INVOICES_POS PI on (PI.POSITION_ID = CP.SOURCE_INSTANCE_POSID) "
        "inner join MOV_INVOICES I on (I.ID = PI.INSTANCE_ID) "
        "where (G.ID > 0) and (I.ID > 0) and (PI.PROCESSED_AMOUNT_CREDITS > 0) and (coalesce(PI.POSITION_PRODUCTTYPE, 0) <> 2)")
        .arg(rechnung, gutschrift);
}

// A customer or product category is the view's lookup: only then is the view read.
bool ohneKategorienDerStammdaten()
{
    const TStatistikFilterKriterien *k = aktuelleKriterien();
    return !k || (k->sfkKundenKategorie.WerteZahl.isEmpty() && k->sfkProduktKategorie.WerteZahl.isEmpty());
}

std::uint8_t rohertragsUebersicht(const Familie &f, TAuswertungsArt Art, db::FbCursor *c)
{
    Anweisung a;
    const bool monate = Art == aaMonatsuebersicht;
    const QString schluessel = Art == aaTagesuebersicht ? QStringLiteral("extract(day from INVOICE_DATE) as INVOICE_DAY_NUMBER")
                             : monate ? QStringLiteral("extract(month from INVOICE_DATE) as INVOICE_MONTH_NUMBER")
                                      : QStringLiteral("extract(year from INVOICE_DATE) as INVOICE_YEAR");
    if (monate)
        a.Zeilen << QStringLiteral("select R.INVOICE_MONTH_NUMBER, M.DESCRIPTION_LONG01 as INVOICE_MONTH_LONG, ")
                 << QStringLiteral("M.DESCRIPTION_SHORT01 as INVOICE_MONTH_SHORT, R.GROSSPROFIT from (");
    a.Zeilen << QStringLiteral("select %1, %2 as %3 from (").arg(schluessel, L(f.Summe), L(f.Wert)) << rohertragZeilen()
             << QStringLiteral(") D where (INVOICE_ID > 0)");
    klauselnAnhaengen(a, QStringLiteral("INVOICE"), true, false);
    a.Zeilen << QStringLiteral(" group by 1");
    if (monate)
        a.Zeilen << QStringLiteral(") R left join SYS_MONTHS M on (M.ID = R.INVOICE_MONTH_NUMBER) order by 1");
    return oeffnen(c, a, L(f.Meldung), 254);
}

// The gross profit by customer or product with the view's groups and shares: the bare rows are
// grouped by the contact's or product's key first and named after, so the lookups run once a
// group, not once a row. A product's rows are grouped again by its number and description, as
// the view's are.
std::uint8_t rohertragsAnteile(const Familie &f, bool produkte, db::FbCursor *c)
{
    Anweisung a;
    const QString wert = L(f.Wert);
    a.Zeilen << QStringLiteral("select %1, %2, cast(iif((%2 > 0) and (GESAMT > 0), %2 * 100e0 / GESAMT, 0) as numeric(8,2)) as PERCENTAGE from (")
                    .arg(produkte ? QStringLiteral("PRODUCTNO, BRIEF_DESCRIPTION, AMOUNT") : QStringLiteral("CUSTOMER, CONTACTNO, ") + L(f.Anzahl),
                         wert);
    if (produkte)
        a.Zeilen << QStringLiteral("select R.PRODUCTNO, P.BRIEF_DESCRIPTION_L01 as BRIEF_DESCRIPTION, sum(R.AMOUNT) as AMOUNT, "
                                   "sum(R.%1) as %1, R.VALUERANGE, ")
                        .arg(wert)
                 // A credit row counts in the sign of the position it credits, so a product's shares still make 100.
                 << QStringLiteral("sum(sum(iif(R.VALUERANGE = 1, R.%1, 0))) over () as GESAMT from (").arg(wert)
                 << QStringLiteral("select POSITION_PRODUCTNO as PRODUCTNO, POSITION_PRODUCTID, VALUERANGE, sum(POSITION_AMOUNT) as AMOUNT, "
                                   "%1 as %2 from (")
                        .arg(L(f.Summe), wert);
    else {
        const QString zusatz = QStringLiteral("R.NAME2");
        a.Zeilen << QStringLiteral("select iif(C.CONTACTKIND = %1, %2, coalesce(R.NAME1, '') || coalesce('; ' || %3, '')) as CUSTOMER, ")
                        .arg(int(kaPrivat))
                        .arg(ferolt::contacts::PersonenNameSql(QStringLiteral("R.NAME1"), zusatz), zusatz)
                 << QStringLiteral("coalesce(nullif(C.CONTACTNO, '-1'), '---') as CONTACTNO, R.%1, R.%2, sum(R.%2) over () as GESAMT from (")
                        .arg(L(f.Anzahl), wert)
                 // A converted document carries an empty name addition where a typed one has none: the same customer text.
                 << QStringLiteral("select INVOICE_CONTACTID, INVOICE_CONTACT_NAME1 as NAME1, nullif(INVOICE_CONTACT_NAME2, '') as NAME2, "
                                   "%1 as %2, %3 as %4 from (")
                        .arg(L(f.Zaehlung), L(f.Anzahl), L(f.Summe), wert);
    }
    a.Zeilen << rohertragZeilen(true) << QStringLiteral(") D where (INVOICE_ID > 0) and (POSITION_POSTYPE <> 2)");
    klauselnAnhaengen(a, QStringLiteral("INVOICE"), true, false);
    if (produkte)
        a.Zeilen << QStringLiteral(" group by 1, 2, 3) R left join BAS_PRODUCTS P on (P.ID = R.POSITION_PRODUCTID)")
                 << QStringLiteral(" group by R.PRODUCTNO, P.BRIEF_DESCRIPTION_L01, R.VALUERANGE) T order by %1 desc").arg(wert);
    else
        a.Zeilen << QStringLiteral(" group by 1, 2, 3) R left join BAS_CONTACTS C on (C.ID = R.INVOICE_CONTACTID)")
                 << QStringLiteral(") T order by %1 desc, CUSTOMER").arg(wert);
    return oeffnen(c, a, L(f.Meldung), 254);
}

std::uint8_t uebersicht(const Familie &f, TAuswertungsArt Art, db::FbTransaction *Transaktion, db::FbCursor *Cursor)
{
    db::FbCursor *c = vorbereiten(Transaktion, Cursor, f.DatenArt, Art);
    const QString kopf = L(f.Kopf);
    const QString summe = L(f.Summe) + QStringLiteral(" as ") + L(f.Wert);
    Anweisung a;
    const bool monate = Art == aaMonatsuebersicht;
    if (const Gehalten g = monate || Art == aaJahresuebersicht ? gehalteneFiguren(f, true, true) : Gehalten::Keine; g != Gehalten::Keine) {
        figurenZusammenfassen(f, c->transaction()->connection());
        const QString umsatz = QStringLiteral("cast(sum(K.%1) as double precision) as ").arg(L(f.FigurWert)) + L(f.Wert);
        if (monate)
            a.Zeilen << QStringLiteral("select extract(month from K.MONTH_START) as %1_MONTH_NUMBER, M.DESCRIPTION_LONG01 as %1_MONTH_LONG, ").arg(kopf)
                     << QStringLiteral("M.DESCRIPTION_SHORT01 as %1_MONTH_SHORT, ").arg(kopf) + umsatz;
        else
            a.Zeilen << QStringLiteral("select extract(year from K.MONTH_START) as %1_YEAR, ").arg(kopf) + umsatz;
        gehalteneZeilen(a, f, g);
        // A month whose documents are all gone keeps rows of no positions until merged.
        a.Zeilen << (monate ? QStringLiteral(" group by 1, 2, 3") : QStringLiteral(" group by 1")) + QStringLiteral(" having sum(K.POSITIONS) <> 0");
        return oeffnen(c, a, L(f.Meldung), 254);
    }
    if (f.DatenArt == adaRohgewinn && ohneKategorienDerStammdaten())
        return rohertragsUebersicht(f, Art, c);
    QString gruppe;
    if (Art == aaTagesuebersicht) {
        a.Zeilen << QStringLiteral("select %1_DAY_NUMBER, %2 ").arg(kopf, summe) << QStringLiteral("from ") + L(f.Sicht);
        gruppe = QStringLiteral(" group by %1_DAY_NUMBER").arg(kopf);
    } else if (Art == aaMonatsuebersicht) {
        a.Zeilen << QStringLiteral("select %1_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01 as %1_MONTH_LONG, ").arg(kopf)
                 << QStringLiteral("MONTH_DESCRIPTION_SHORT01 as %1_MONTH_SHORT, %2").arg(kopf, summe)
                 << QStringLiteral("from %1_MONTHS").arg(L(f.Sicht));
        gruppe = QStringLiteral(" group by %1_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01, MONTH_DESCRIPTION_SHORT01").arg(kopf);
    } else {
        const QString jahr = f.DatenArt == adaAuftragseingang ? QStringLiteral("ORDER_YEAR") : QStringLiteral("INVOICE_YEAR");
        a.Zeilen << QStringLiteral("select %1, %2").arg(jahr, summe) << QStringLiteral("from %1_YEARS").arg(L(f.Sicht));
        gruppe = QStringLiteral(" group by ") + jahr;
    }
    a.Zeilen << QStringLiteral("where (%1_ID > 0)").arg(kopf);
    klauselnAnhaengen(a, kopf, f.Rechnungskategorie, false);
    a.Zeilen << gruppe;
    return oeffnen(c, a, L(f.Meldung), 254);
}

// Product and customer views with their share of the family total, in one statement: the
// grouped rows carry the total as a window aggregate (the profit by product: positive position
// profits only), the outer select turns it into the share. A second total pass doubled the work.
std::uint8_t anteilsuebersicht(const Familie &f, TAuswertungsArt Art, db::FbTransaction *Transaktion, db::FbCursor *Cursor)
{
    db::FbCursor *c = vorbereiten(Transaktion, Cursor, f.DatenArt, Art);
    const QString kopf = L(f.Kopf), wert = L(f.Wert);
    const bool produkte = Art == aaProdukte;
    const bool rohertragProdukte = produkte && f.DatenArt == adaRohgewinn;
    const QString gesamt = rohertragProdukte
        // A credit row counts in the sign of the position it credits, so a product's shares still make 100.
        ? QStringLiteral("sum(sum(iif(VALUERANGE = 1, POSITION_TOTALGROSS_PROFIT_LC, 0))) over ()")
        : QStringLiteral("sum(%1) over ()").arg(L(f.Summe));
    if (f.DatenArt == adaRohgewinn && ohneKategorienDerStammdaten())
        return rohertragsAnteile(f, produkte, c);
    Anweisung a;
    QStringList spalten;
    const Gehalten g = gehalteneFiguren(f, !produkte, produkte);
    // A converted document carries an empty name addition where a typed one has none: the same
    // customer text, so one row.
    const QString zusatz = g != Gehalten::Keine ? QStringLiteral("nullif(K.NAME2, '')")
                                                : QStringLiteral("nullif(%1_CONTACT_NAME2, '')").arg(kopf);
    if (g != Gehalten::Keine) {
        figurenZusammenfassen(f, c->transaction()->connection());
        const QString umsatz = QStringLiteral("cast(sum(K.%1) as double precision)").arg(L(f.FigurWert));
        if (produkte) {
            spalten = {QStringLiteral("PRODUCTNO"), QStringLiteral("BRIEF_DESCRIPTION"), QStringLiteral("AMOUNT")};
            a.Zeilen << QStringLiteral("select K.PRODUCTNO as PRODUCTNO, P.BRIEF_DESCRIPTION_L01 as BRIEF_DESCRIPTION, ")
                     << QStringLiteral("sum(K.AMOUNT) as AMOUNT, %1 as %2").arg(umsatz, wert);
        } else {
            spalten = {QStringLiteral("CUSTOMER"), QStringLiteral("CONTACTNO"), L(f.Anzahl)};
            a.Zeilen << QStringLiteral("select iif(C.CONTACTKIND = %1, %2, coalesce(K.NAME1, '') || coalesce('; ' || %3, '')) "
                                       "as CUSTOMER, ")
                            .arg(int(kaPrivat))
                            .arg(ferolt::contacts::PersonenNameSql(QStringLiteral("K.NAME1"), zusatz), zusatz)
                     << QStringLiteral("coalesce(nullif(C.CONTACTNO, '-1'), '---') as CONTACTNO, sum(K.%4) as %1, %2 as %3 ")
                            .arg(L(f.Anzahl), umsatz, wert, L(f.FigurAnzahl));
        }
        a.Zeilen << QStringLiteral(", sum(%1) over () as GESAMT").arg(umsatz);
        gehalteneZeilen(a, f, g);
        a.Zeilen << QStringLiteral(" and (K.COUNTED = 1)")
                 << (produkte ? QStringLiteral(" group by K.PRODUCTNO, P.BRIEF_DESCRIPTION_L01")
                              : QStringLiteral(" group by K.CONTACTID, K.NAME1, %1, C.CONTACTKIND, C.CONTACTNO").arg(zusatz))
                 << QStringLiteral(" having sum(K.POSITIONS) <> 0");
    } else if (produkte) {
        spalten = {QStringLiteral("PRODUCTNO"), QStringLiteral("BRIEF_DESCRIPTION"), QStringLiteral("AMOUNT")};
        a.Zeilen << QStringLiteral("select POSITION_PRODUCTNO as PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01 as BRIEF_DESCRIPTION, ")
                 << QStringLiteral("sum(POSITION_AMOUNT) as AMOUNT, %1 as %2").arg(L(f.Summe), wert);
        if (rohertragProdukte)
            a.Zeilen << QStringLiteral(", VALUERANGE");
    } else {
        spalten = {QStringLiteral("CUSTOMER"), QStringLiteral("CONTACTNO"), L(f.Anzahl)};
        // A private person reads as the contact's name rule gives it ("Klara Weber"), not "Weber; Klara".
        a.Zeilen << QStringLiteral("select iif((select CONTACTKIND from BAS_CONTACTS where ID = %1_CONTACTID) = %2, %3, "
                                   "coalesce(%1_CONTACT_NAME1, '') || coalesce('; ' || %4, '')) as CUSTOMER,  ")
                        .arg(kopf)
                        .arg(int(kaPrivat))
                        .arg(ferolt::contacts::PersonenNameSql(kopf + QStringLiteral("_CONTACT_NAME1"), zusatz), zusatz)
                 << QStringLiteral("coalesce(nullif(CONTACT_CONTACTNO, '-1'), '---') as CONTACTNO, %1 as %2, %3 as %4 ")
                        .arg(L(f.Zaehlung), L(f.Anzahl), L(f.Summe), wert);
    }
    if (g == Gehalten::Keine) {
        a.Zeilen << QStringLiteral(", %1 as GESAMT").arg(gesamt);
        a.Zeilen << QStringLiteral("from ") + L(f.Sicht);
        a.Zeilen << QStringLiteral("where (%1_ID > 0) and (POSITION_POSTYPE <> 2)").arg(kopf);
        klauselnAnhaengen(a, kopf, f.Rechnungskategorie, false);
        if (produkte)
            a.Zeilen << (rohertragProdukte ? QStringLiteral(" group by PRODUCTNO, BRIEF_DESCRIPTION, VALUERANGE")
                                           : QStringLiteral(" group by PRODUCTNO, BRIEF_DESCRIPTION"));
        else
            // By the names the customer text is made of: a text with a sub-select cannot be a group.
            a.Zeilen << QStringLiteral(" group by %1_CONTACTID, %1_CONTACT_NAME1, %2, CONTACTNO").arg(kopf, zusatz);
    }
    // A null, zero or negative value, or a total not above zero, has no share.
    a.Zeilen.prepend(QStringLiteral("select %1, %2, cast(iif((%2 > 0) and (GESAMT > 0), %2 * 100e0 / GESAMT, 0) as numeric(8,2)) as PERCENTAGE from (")
                         .arg(spalten.join(QStringLiteral(", ")), wert));
    a.Zeilen << QStringLiteral(") T");
    a.Zeilen << (produkte ? QStringLiteral(" order by %1 desc").arg(wert) : QStringLiteral(" order by %1 desc, CUSTOMER").arg(wert));
    return oeffnen(c, a, L(f.Meldung), 254);
}

double summeLesen(db::FbCursor *c)
{
    if (c->eof() || c->fieldByIndex(0).isNull())
        return 0.0;
    return c->fieldByIndex(0).asDouble();
}

std::uint8_t vorschau(const Familie &f, db::FbTransaction *Transaktion, db::FbCursor *Cursor,
                      ferolt::reporting::TDataSetRecords &Zusaetzlich)
{
    const TAuswertungsArt Art = aaVorschau;
    db::FbCursor *c = vorbereiten(Transaktion, Cursor, f.DatenArt, Art);
    TStatistikFilterKriterien *k = aktuelleKriterien();
    const QDateTime jetzt = k ? k->Jetzt() : QDateTime::currentDateTime();
    const QDate heute = jetzt.date();
    const bool rohertrag = f.DatenArt == adaRohgewinn;
    const QString wert = L(f.Wert);
    const QString summe = rohertrag ? QStringLiteral("sum(POSITION_TOTALGROSS_PROFIT_LC)")
                                    : QStringLiteral("sum(POSITION_OPENAMOUNT * POSITION_PRICENET_REDUCED_LC)");
    const QString sicht = rohertrag ? QStringLiteral("VIE_GROSSPROFIT_PREVIEW") : QStringLiteral("VIE_REVENUE_PREVIEW");
    // 30.12.1899 is the empty date of old data: not scheduled either.
    const QString leer = QStringLiteral("((POSITION_ESTIMATED_DELIVERYDATE is null) or (POSITION_ESTIMATED_DELIVERYDATE = date '1899-12-30'))");

    Anweisung ohne;
    ohne.Zeilen << QStringLiteral("select %1 as %2 ").arg(summe, wert) << QStringLiteral("from ") + sicht
                << QStringLiteral("where (ORDER_ID > 0) and ") + leer;
    klauselnAnhaengen(ohne, QStringLiteral("ORDER"), false, true);
    if (std::uint8_t r = oeffnen(c, ohne, L(f.Meldung), 254))
        return r;
    const double nichtTerminiert = summeLesen(c);
    c->close();

    Anweisung rueck;
    rueck.Zeilen << QStringLiteral("select %1 as %2 ").arg(summe, wert) << QStringLiteral("from ") + sicht
                 << QStringLiteral("where (ORDER_ID > 0) and (POSITION_ESTIMATED_DELIVERYDATE < :HEUTE) and not ") + leer;
    rueck.Parameter.insert(QStringLiteral("HEUTE"), QDateTime(heute, QTime(0, 0)));
    klauselnAnhaengen(rueck, QStringLiteral("ORDER"), false, true);
    if (std::uint8_t r = oeffnen(c, rueck, L(f.Meldung), 253))
        return r;
    const double rueckstaendig = summeLesen(c);
    c->close();

    // The month is the position's expected date's (the view's is the order head's), the window
    // end half-open so that the last day counts whole.
    Anweisung monate;
    monate.Zeilen << QStringLiteral("select extract(month from V.POSITION_ESTIMATED_DELIVERYDATE) as ORDER_MONTH_NUMBER, "
                                    "extract(year from V.POSITION_ESTIMATED_DELIVERYDATE) as ORDER_YEAR_NUMBER, "
                                    "M.DESCRIPTION_LONG01 as ORDER_MONTH_LONG, M.DESCRIPTION_SHORT01 as ORDER_MONTH_SHORT, %1 as %2, "
                                    "cast(null as smallint) as RECORD_NUMBER ")
                                 .arg(summe, wert)
                  << QStringLiteral("from %1 V left join SYS_MONTHS M on (M.ID = extract(month from V.POSITION_ESTIMATED_DELIVERYDATE))").arg(sicht)
                  << QStringLiteral("where (ORDER_ID > 0) and (POSITION_ESTIMATED_DELIVERYDATE >= :DATE_FROM) and (POSITION_ESTIMATED_DELIVERYDATE < :DATE_TO)");
    monate.Parameter.insert(QStringLiteral("DATE_FROM"), QDateTime(heute, QTime(0, 0)));
    monate.Parameter.insert(QStringLiteral("DATE_TO"), QDateTime(VorschauFensterEnde(heute).addDays(1), QTime(0, 0)));
    klauselnAnhaengen(monate, QStringLiteral("ORDER"), false, true);
    monate.Zeilen << QStringLiteral(" group by 1, 2, 3, 4") << QStringLiteral(" order by 2, 1");
    if (std::uint8_t r = oeffnen(c, monate, L(f.Meldung), 252))
        return r;

    const int jahr = heute.year();
    auto zeile = [&](int monat, const QString &text, double betrag, int nummer) {
        ferolt::reporting::TDataSetFelder z;
        z.append({QStringLiteral("ORDER_YEAR_NUMBER"), jahr, QStringLiteral("STATISTICS.ORDER_YEAR_NUMBER")});
        z.append({QStringLiteral("ORDER_MONTH_NUMBER"), monat, QStringLiteral("STATISTICS.ORDER_MONTH_NUMBER")});
        z.append({QStringLiteral("ORDER_MONTH_LONG"), text, QStringLiteral("STATISTICS.ORDER_MONTH_LONG")});
        z.append({QStringLiteral("ORDER_MONTH_SHORT"), text, QStringLiteral("STATISTICS.ORDER_MONTH_SHORT")});
        z.append({wert, betrag, QStringLiteral("STATISTICS.") + wert});
        z.append({QStringLiteral("RECORD_NUMBER"), nummer, QStringLiteral("STATISTICS.RECORD_NUMBER")});
        return z;
    };
    Zusaetzlich.clear();
    Zusaetzlich.append(zeile(-1, QStringLiteral("nicht terminiert"), nichtTerminiert, -1));
    Zusaetzlich.append(zeile(0, QStringLiteral("rückständig"), rueckstaendig, 0));
    return 0;
}

// The open items of one kind: the unpaid invoices in state 0 not wholly credited, or the unsettled
// credit notes, with their contact's numbers and the labels of payment condition, document
// category and contact category.
struct OffenePostenArt
{
    TAuswertungsArt Art;
    const char *Sicht;           // UNPAID_INVOICES or UNPAID_CREDITS
    const char *Kategorien;      // label table of the document categories
    const char *KategorienKurz;  // its label prefix
    const char *Kategorie;       // the head's category column
    const char *Datum;           // the head's date column
    const char *Bedingung;       // what the list holds
};

const OffenePostenArt OP_Rechnungen{aaRechnungen, "UNPAID_INVOICES", "SUP_INVOICE_CATEGORIES", "SUP_INV_CAT", "INVOICE_CATEGORY",
                                    "INVOICE_DATE",
                                    "where (UNPAID_INVOICES.ID > 0) and (UNPAID_INVOICES.INVOICE_STATE = 0) and (PROCESS_STATE_CREDITS <> 2)"};
const OffenePostenArt OP_Gutschriften{aaGutschriften, "UNPAID_CREDITS", "SUP_CREDIT_CATEGORIES", "SUP_CRED_CAT", "CREDIT_CATEGORY",
                                      "CREDIT_DATE", "where (UNPAID_CREDITS.ID > 0)"};

std::uint8_t offenePosten(const OffenePostenArt &op, db::FbTransaction *Transaktion, db::FbCursor *Cursor)
{
    db::FbCursor *c = vorbereiten(Transaktion, Cursor, adaOffenePostenListe, op.Art);
    const QString sicht = L(op.Sicht);
    Anweisung a;
    a.Zeilen << QStringLiteral("select") << QStringLiteral("  %1.*,").arg(sicht) << QStringLiteral("  BAS_CONTACTS.CONTACTNO,")
             << QStringLiteral("  BAS_CONTACTS.DEBITORNO,") << QStringLiteral("  BAS_CONTACTS.CREDITORNO,")
             << QStringLiteral("  BAS_CONTACTS.CONTACT_CATEGORY,")
             // The exchange differences booked with the payments of the document (lines of no
             // document beside one of its lines): where its open amount at its own rate is told,
             // the bookkeeper finds what the rates moved.
             << QStringLiteral("  (select coalesce(sum(K.AMOUNT), 0) from MOV_PAYMENT_POSITIONS K inner join MOV_PAYMENT_POSITIONS D "
                               "on (D.ID = K.CLEARED_BALANCE_ID) where (K.AMOUNT_TYPE = 10) and %1) as EXCHANGE_DIFFERENCE_LC,")
                    .arg(op.Art == aaRechnungen ? QStringLiteral("(D.INVOICEID = %1.ID)").arg(sicht)
                                                : QStringLiteral("(coalesce(D.INVOICEID, 0) < 1) and (D.CREDITID = %1.ID)").arg(sicht));
    const std::pair<const char *, const char *> gruppen[] = {{"SUP_PAYMENT_CONDITIONS", "SUP_PAYM_COND"},
                                                              {op.Kategorien, op.KategorienKurz},
                                                              {"SUP_CONTACT_CATEGORIES", "SUP_CONT_CAT"}};
    for (const auto &[tabelle, kurz] : gruppen)
        for (int i = 1; i <= 10; ++i) {
            const bool letzte = QLatin1String(kurz) == QLatin1String("SUP_CONT_CAT") && i == 10;
            a.Zeilen << QStringLiteral("  %1.LABEL_L%3 as %2_LABEL_L%3%4")
                            .arg(L(tabelle), L(kurz), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                 letzte ? QString() : QStringLiteral(","));
        }
    a.Zeilen << QStringLiteral("from") << QStringLiteral("  ") + sicht
             << QStringLiteral("  left join BAS_CONTACTS on %1.CONTACTID = BAS_CONTACTS.ID").arg(sicht)
             << QStringLiteral("  left join SUP_PAYMENT_CONDITIONS on %1.PAYMENT_CONDITIONID = SUP_PAYMENT_CONDITIONS.ID").arg(sicht)
             << QStringLiteral("  left join %2 on %1.%3 = %2.ID").arg(sicht, L(op.Kategorien), L(op.Kategorie))
             << QStringLiteral("  left join SUP_CONTACT_CATEGORIES on BAS_CONTACTS.CONTACT_CATEGORY = SUP_CONTACT_CATEGORIES.ID")
             << L(op.Bedingung);
    TFO_ListenUndAuswertungenDM *dm = modul().get();
    auto dazu = [&](bool leer) { klauselDazu(a, leer); };
    const QString datum = sicht + QLatin1Char('.') + L(op.Datum);
    dazu(dm->JahrFilterKlauselBilden(datum));
    dazu(dm->MonatFilterKlauselBilden(datum));
    dazu(dm->LandFilterKlauselBilden(sicht + QStringLiteral(".COUNTRY")));
    // The category criterion of the credit-note list holds credit-note categories (the bar fills
    // it from them): its IDs meet the credit note's own category.
    dazu(dm->RechnungsKategorieFilterKlauselBilden(sicht + QLatin1Char('.') + L(op.Kategorie)));
    dazu(dm->KundeFilterKlauselBilden(sicht + QStringLiteral(".CONTACTID")));
    dazu(dm->KundenKategorieFilterKlauselBilden(QStringLiteral("BAS_CONTACTS.CONTACT_CATEGORY")));
    a.Zeilen << QStringLiteral("order by ") + datum;
    return oeffnen(c, a, L(Umsatz.Meldung), 254);
}

// The start page's figures read the tables straight, each branch from its document date's index
// (through the views the date condition reached no index), and round in the statement, not by a
// procedure call per row. The rows and values are those of VIE_REVENUE and VIE_GROSSPROFIT. "ID + 0"
// keeps the optimizer off the key's index, so the head is read by its date and the rows by its ID.
// Von and Bis name the statement's parameters of the period.
QString umsatzZeilen(const QString &Von = QStringLiteral("DATE_FROM"), const QString &Bis = QStringLiteral("DATE_TO"))
{
    return QStringLiteral(
               "select I.INVOICE_DATE as DOCUMENT_DATE, IP.PRODUCTID, %1 as REVENUE, 1 as POSITIONS from MOV_INVOICES I "
               "inner join MOV_INVOICES_POSITIONS IP on (IP.INVOICEID = I.ID + 0) "
               "where (I.INVOICE_DATE >= :%3) and (I.INVOICE_DATE < :%4) and (I.ID + 0 > 0) and (I.INVOICE_STATE <> 1) "
               "union all "
               "select G.CREDIT_DATE, GP.PRODUCTID, %2, 1 from MOV_CREDITS G "
               "inner join MOV_CREDITS_POSITIONS GP on (GP.CREDITID = G.ID + 0) "
               "where (G.CREDIT_DATE >= :%3) and (G.CREDIT_DATE < :%4) and (G.ID + 0 > 0)")
        .arg(KaufmaennischGerundetSql(QStringLiteral("IP.TOTALNET_REDUCED_LC")),
             KaufmaennischGerundetSql(QStringLiteral("-GP.TOTALNET_REDUCED_LC")), Von, Bis);
}

// The whole months of the period from the turnover the triggers keep per month and product
// (MONTHS_FROM to MONTHS_TO), the days before and after them from the documents' rows.
QString umsatzMonateUndRaender()
{
    return QStringLiteral("select MONTH_START as DOCUMENT_DATE, PRODUCTID, REVENUE, POSITIONS from MOV_REVENUE_MONTHS "
                          "where (MONTH_START >= :MONTHS_FROM) and (MONTH_START < :MONTHS_TO) union all ")
           + umsatzZeilen(QStringLiteral("DATE_FROM"), QStringLiteral("MONTHS_FROM")) + QStringLiteral(" union all ")
           + umsatzZeilen(QStringLiteral("MONTHS_TO"), QStringLiteral("DATE_TO"));
}

std::unique_ptr<db::FbQuery> zeitraumAbfrage(db::FbTransaction *t, const QString &sql, const QDateTime &Von, const QDateTime &Bis)
{
    auto q = std::make_unique<db::FbQuery>(t->connection(), t);
    q->sql() << sql;
    q->param(QStringLiteral("DATE_FROM")).setValue(Von);
    q->param(QStringLiteral("DATE_TO")).setValue(Bis);
    q->open();
    return q;
}

// The whole months of [Von, Bis) as MONTHS_FROM and MONTHS_TO (both Bis when it holds none).
std::unique_ptr<db::FbQuery> monatsAbfrage(db::FbTransaction *t, const QString &sql, const QDateTime &Von, const QDateTime &Bis)
{
    const TGanzeMonate m = GanzeMonate(Von, Bis);
    auto q = std::make_unique<db::FbQuery>(t->connection(), t);
    q->sql() << sql;
    q->param(QStringLiteral("DATE_FROM")).setValue(Von);
    q->param(QStringLiteral("DATE_TO")).setValue(Bis);
    q->param(QStringLiteral("MONTHS_FROM")).setValue(m.Von);
    q->param(QStringLiteral("MONTHS_TO")).setValue(m.Bis);
    q->open();
    return q;
}

double summe(db::FbQuery &q) { return q.eof() || q.fieldByIndex(0).isNull() ? 0.0 : q.fieldByIndex(0).asDouble(); }

} // namespace

QString KaufmaennischGerundetSql(const QString &Wert)
{
    // SP_CORRECT_ROUND(Wert, 2) step for step, as an expression.
    const QString t = QStringLiteral("(abs(%1) * 100)").arg(Wert);
    return QStringLiteral("iif(round(%1 - trunc(%1), 2) >= 0.5, sign(%2) * (trunc(%1) + 1) / 100, sign(%2) * trunc(%1) / 100)")
        .arg(t, Wert);
}

TGanzeMonate GanzeMonate(const QDateTime &Von, const QDateTime &Bis)
{
    const QDate erster(Von.date().year(), Von.date().month(), 1);
    const QDateTime von(Von == QDateTime(erster, QTime(0, 0)) ? erster : erster.addMonths(1), QTime(0, 0));
    const QDateTime bis(QDate(Bis.date().year(), Bis.date().month(), 1), QTime(0, 0));
    if (von >= bis)
        return {Bis, Bis};
    return {von, bis};
}

// The merges of kept rows run alone and without waiting: the rows merged are those summed, and a
// row another workstation merges at the same time stays as it is; the figures are the same either way.
void UmsatzMonateZusammenfassen(db::FbConnection *Verbindung, const QDateTime &Von, const QDateTime &Bis)
{
    if (Von >= Bis)
        return;
    db::executeAloneWithoutWaiting(Verbindung, QStringLiteral("execute procedure SP_REVENUE_MONTHS_COMPACT(:DATE_FROM, :DATE_TO)"),
                   {{QStringLiteral("DATE_FROM"), Von}, {QStringLiteral("DATE_TO"), Bis}});
}

namespace {

// The database as made (a restored one is another) and the number of each of the kept tables'
// rows, as committed now.
QString gehalteneZeilenStand(db::FbConnection *Verbindung, const QStringList &Tabellen)
{
    db::TransactionOptions o;
    o.readOnly = true;
    db::FbTransaction t(Verbindung, o);
    t.start();
    db::FbQuery q(Verbindung, &t);
    QString spalten = QStringLiteral("MON$CREATION_DATE");
    for (const QString &tabelle : Tabellen)
        spalten += QStringLiteral(", (select count(*) from %1)").arg(tabelle);
    q.sql() << QStringLiteral("select ") + spalten << QStringLiteral("from MON$DATABASE");
    q.open();
    QStringList n;
    for (int i = 0; i <= Tabellen.size(); ++i)
        n << q.fieldByIndex(i).asString();
    q.close();
    t.commit();
    return n.join(QLatin1Char('|'));
}

// Every write adds rows and every merge takes some away: with the numbers as this merge left
// them there is nothing to merge, and grouping every kept row each time cost a tenth of a
// second at a million positions. A number met by chance only leaves rows for the next merge,
// the figures sum them either way.
void figurenZusammenfassen(db::FbConnection *Verbindung, const QString &Prozedur, const QStringList &Tabellen)
{
    static std::map<QString, QString> nachZusammenfassen;
    const QString schluessel = Verbindung->params().host + QLatin1Char('|') + Verbindung->params().database + QLatin1Char('|') + Prozedur;
    const auto it = nachZusammenfassen.find(schluessel);
    if (it != nachZusammenfassen.end() && it->second == gehalteneZeilenStand(Verbindung, Tabellen))
        return;
    if (db::executeAloneWithoutWaiting(Verbindung, QStringLiteral("execute procedure ") + Prozedur))
        nachZusammenfassen[schluessel] = gehalteneZeilenStand(Verbindung, Tabellen);
}

} // namespace

void UmsatzFigurenZusammenfassen(db::FbConnection *Verbindung)
{
    figurenZusammenfassen(Verbindung, QStringLiteral("SP_REVENUE_FIGURES_COMPACT"),
                          {QStringLiteral("MOV_REVENUE_CONTACTS"), QStringLiteral("MOV_REVENUE_PRODUCTS")});
}

void AuftragseingangFigurenZusammenfassen(db::FbConnection *Verbindung)
{
    figurenZusammenfassen(Verbindung, QStringLiteral("SP_ORDER_INFLOW_FIGURES_COMPACT"), {QStringLiteral("MOV_ORDER_INFLOW_CONTACTS")});
}

QString UmsatzImZeitraumSql()
{
    return QStringLiteral("select sum(REVENUE) from (") + umsatzZeilen() + QStringLiteral(")");
}

QString RohertragImZeitraumSql()
{
    return QStringLiteral(
        "select sum(PROFIT) from ("
        "select PI.PROCESSABLE_PROFIT_CREDITS + PI.PROCESSED_PROFIT_CREDITS as PROFIT from MOV_INVOICES I "
        "inner join MOV_PROCESS_INFO_INVOICES_POS PI on (PI.INSTANCE_ID = I.ID + 0) "
        "where (I.INVOICE_DATE >= :DATE_FROM) and (I.INVOICE_DATE < :DATE_TO) and (I.ID + 0 > 0) and (I.INVOICE_STATE <> 1) "
        "and (PI.PROCESSABLE_AMOUNT_CREDITS + PI.PROCESSED_AMOUNT_CREDITS > 0) and (coalesce(PI.POSITION_PRODUCTTYPE, 0) <> 2) "
        "union all "
        "select -CP.PROCESSED_AMOUNT * PI.PROCESSED_PROFIT_CREDITS / PI.PROCESSED_AMOUNT_CREDITS from MOV_CREDITS G "
        "inner join MOV_CREDITS_POSITIONS GP on (GP.CREDITID = G.ID + 0) "
        "inner join MOV_INSTANCECHAINS_POSITIONS CP on (CP.INSTANCECHAIN_ID = GP.INSTANCECHAIN_ID) and (CP.TARGET_INSTANCE_TYPE = 4) "
        "and (CP.TARGET_INSTANCE_POSID = GP.ID) and (CP.SOURCE_INSTANCE_TYPE = 3) "
        "inner join MOV_PROCESS_INFO_INVOICES_POS PI on (PI.POSITION_ID = CP.SOURCE_INSTANCE_POSID) "
        "inner join MOV_INVOICES I on (I.ID = PI.INSTANCE_ID) "
        "where (G.CREDIT_DATE >= :DATE_FROM) and (G.CREDIT_DATE < :DATE_TO) and (G.ID + 0 > 0) and (I.ID > 0) "
        "and (PI.PROCESSED_AMOUNT_CREDITS > 0) and (coalesce(PI.POSITION_PRODUCTTYPE, 0) <> 2))");
}

// A month or product whose documents are all gone keeps rows of no positions until merged: it has no figure.
QString UmsatzJeMonatSql()
{
    return QStringLiteral("select extract(year from DOCUMENT_DATE), extract(month from DOCUMENT_DATE), sum(REVENUE) from (")
           + umsatzMonateUndRaender() + QStringLiteral(") group by 1, 2 having sum(POSITIONS) <> 0");
}

QString UmsatzJeProduktSql(int Anzahl)
{
    return QStringLiteral("select first %1 D.PRODUCTID, P.BRIEF_DESCRIPTION_L01, sum(D.REVENUE) from (").arg(Anzahl)
           + umsatzMonateUndRaender()
           + QStringLiteral(") D left join BAS_PRODUCTS P on (P.ID = D.PRODUCTID) where (D.PRODUCTID > 0) "
                            "group by 1, 2 having sum(D.POSITIONS) <> 0 order by 3 desc, 1");
}

double UmsatzImZeitraum(db::FbTransaction *Transaktion, const QDateTime &Von, const QDateTime &Bis)
{
    return summe(*zeitraumAbfrage(Transaktion, UmsatzImZeitraumSql(), Von, Bis));
}

double RohertragImZeitraum(db::FbTransaction *Transaktion, const QDateTime &Von, const QDateTime &Bis)
{
    return summe(*zeitraumAbfrage(Transaktion, RohertragImZeitraumSql(), Von, Bis));
}

QList<TMonatsumsatz> UmsatzJeMonat(db::FbTransaction *Transaktion, const QDateTime &Von, const QDateTime &Bis)
{
    auto q = monatsAbfrage(Transaktion, UmsatzJeMonatSql(), Von, Bis);
    QList<TMonatsumsatz> out;
    for (; !q->eof(); q->next())
        out.append({q->fieldByIndex(0).asInteger(), q->fieldByIndex(1).asInteger(),
                    q->fieldByIndex(2).isNull() ? 0.0 : q->fieldByIndex(2).asDouble()});
    return out;
}

QList<TProduktumsatz> UmsatzJeProdukt(db::FbTransaction *Transaktion, const QDateTime &Von, const QDateTime &Bis, int Anzahl)
{
    auto q = monatsAbfrage(Transaktion, UmsatzJeProduktSql(Anzahl), Von, Bis);
    QList<TProduktumsatz> out;
    for (; !q->eof(); q->next())
        out.append({q->fieldByIndex(0).asInteger(), q->fieldByIndex(1).asString(),
                    q->fieldByIndex(2).isNull() ? 0.0 : q->fieldByIndex(2).asDouble()});
    return out;
}

std::uint8_t OffenePostenRechnungenErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor)
{
    return offenePosten(OP_Rechnungen, Transaktion, Cursor);
}

std::uint8_t OffenePostenGutschriftenErmitteln(db::FbTransaction *Transaktion, db::FbCursor *Cursor)
{
    return offenePosten(OP_Gutschriften, Transaktion, Cursor);
}

std::uint8_t KontaktInstanzenErmitteln(db::FbTransaction *Transaktion, db::FbQuery &Query, std::int32_t KontaktArt,
                                       std::int32_t KontaktID)
{
    if (KontaktID < 1)
        return 255;
    ListenUndAuswertungenTransaktionSetzen(Transaktion);
    Query.close();
    Query.sql().clear();
    Query.setTransaction(modul()->pub_ZuVerwendendeTransaktion);
    Anweisung a;
    if (KontaktArt == 1)
        a.Zeilen << QStringLiteral("select * from VIE_CUSTOMER_INSTANCES ");
    else if (KontaktArt == 2)
        a.Zeilen << QStringLiteral("select * from VIE_SUPPLIER_INSTANCES ");
    else
        return 255;
    a.Zeilen << QStringLiteral("where CONTACTID = :CONTACTID");
    a.Parameter.insert(QStringLiteral("CONTACTID"), int(KontaktID));
    return oeffnen(&Query, a, QStringLiteral("Beim Ermitteln der Daten ist ein Fehler aufgetreten!"), 254);
}

TFO_ListenUndAuswertungenDM::TFO_ListenUndAuswertungenDM()
{
    db::FbConnection *verbindung = companycontext::active(nullptr).connection;
    db::TransactionOptions o;
    o.readOnly = true;
    IB_TransactionListenUndAuswertungen = std::make_unique<db::FbTransaction>(verbindung, o);
    IB_CursorListenUndAuswertungen = std::make_unique<db::FbCursor>(verbindung, IB_TransactionListenUndAuswertungen.get());
    pub_ZuVerwendendeTransaktion = IB_TransactionListenUndAuswertungen.get();
}

TFO_ListenUndAuswertungenDM::~TFO_ListenUndAuswertungenDM()
{
    IB_CursorListenUndAuswertungen->close();
}

bool TFO_ListenUndAuswertungenDM::KlauselBilden(const QString &Name, const QVariantList &Werte,
                                                const std::function<QString(const QString &)> &Zeile)
{
    if (Werte.isEmpty())
        return true;
    priv_ZusammengesetzteWhereClausel.clear();
    priv_KlauselParameter.clear();
    priv_ZusammengesetzteWhereClausel << QStringLiteral(" and (");
    for (int i = 0; i < Werte.size(); ++i) {
        if (i > 0)
            priv_ZusammengesetzteWhereClausel << QStringLiteral(" or ");
        const QString p = Name + QLatin1Char('_') + QString::number(i + 1);
        priv_ZusammengesetzteWhereClausel << Zeile(p);
        priv_KlauselParameter.insert(p, Werte.at(i));
    }
    priv_ZusammengesetzteWhereClausel << QStringLiteral(")");
    return false;
}

bool TFO_ListenUndAuswertungenDM::JahrFilterKlauselBilden(const QString &Spalte)
{
    TStatistikFilterKriterien *k = aktuelleKriterien();
    if (!k || k->sfkJahr_WerteZahl.isEmpty())
        return true;
    QVariantList jahre;
    for (std::int16_t j : k->sfkJahr_WerteZahl)
        jahre.append(int(j));
    if (KlauselBilden(QStringLiteral("JAHR"), jahre, [&](const QString &p) {
            return QStringLiteral("((%1 >= :%2_VON) and (%1 < :%2_BIS))").arg(Spalte, p);
        }))
        return true;
    // A year is the half-open range from its 1 January to the next one's, no date text.
    QVariantMap grenzen;
    for (auto it = priv_KlauselParameter.cbegin(); it != priv_KlauselParameter.cend(); ++it) {
        const int j = it.value().toInt();
        grenzen.insert(it.key() + QStringLiteral("_VON"), QDateTime(QDate(j, 1, 1), QTime(0, 0)));
        grenzen.insert(it.key() + QStringLiteral("_BIS"), QDateTime(QDate(j + 1, 1, 1), QTime(0, 0)));
    }
    priv_KlauselParameter = grenzen;
    return false;
}

bool TFO_ListenUndAuswertungenDM::MonatFilterKlauselBilden(const QString &Spalte)
{
    TStatistikFilterKriterien *k = aktuelleKriterien();
    if (!k)
        return true;
    QVariantList monate;
    for (std::uint8_t m : k->sfkMonat_WerteZahl)
        monate.append(int(m));
    return KlauselBilden(QStringLiteral("MONAT"), monate,
                         [&](const QString &p) { return QStringLiteral("(extract(month from %1) = :%2)").arg(Spalte, p); });
}

bool TFO_ListenUndAuswertungenDM::LandFilterKlauselBilden(const QString &Spalte)
{
    TStatistikFilterKriterien *k = aktuelleKriterien();
    if (!k)
        return true;
    QVariantList laender;
    for (const QString &l : k->sfkLand_WerteTextKurz)
        laender.append(l);
    return KlauselBilden(QStringLiteral("LAND"), laender,
                         [&](const QString &p) { return QStringLiteral("(%1 = :%2)").arg(Spalte, p); });
}

bool TFO_ListenUndAuswertungenDM::IDKlauselBilden(const QString &Spalte, const QString &Name, const QList<std::int32_t> &Werte)
{
    QVariantList ids;
    for (std::int32_t w : Werte)
        ids.append(int(w));
    return KlauselBilden(Name, ids, [&](const QString &p) { return QStringLiteral("(%1 = :%2)").arg(Spalte, p); });
}

#define FEROLT_ID_KLAUSEL(Methode, Feld, Name)                                                                         \
    bool TFO_ListenUndAuswertungenDM::Methode(const QString &Spalte)                                                   \
    {                                                                                                                  \
        TStatistikFilterKriterien *k = aktuelleKriterien();                                                            \
        return !k || IDKlauselBilden(Spalte, QStringLiteral(Name), k->Feld.WerteZahl);                                 \
    }
FEROLT_ID_KLAUSEL(AuftragsKategorieFilterKlauselBilden, sfkAuftragsKategorie, "AUFTRAGSKATEGORIE")
FEROLT_ID_KLAUSEL(RechnungsKategorieFilterKlauselBilden, sfkRechnungsKategorie, "RECHNUNGSKATEGORIE")
FEROLT_ID_KLAUSEL(KundeFilterKlauselBilden, sfkKunde, "KUNDE")
FEROLT_ID_KLAUSEL(KundenKategorieFilterKlauselBilden, sfkKundenKategorie, "KUNDENKATEGORIE")
FEROLT_ID_KLAUSEL(ProduktFilterKlauselBilden, sfkProdukt, "PRODUKT")
FEROLT_ID_KLAUSEL(ProduktKategorieFilterKlauselBilden, sfkProduktKategorie, "PRODUKTKATEGORIE")
#undef FEROLT_ID_KLAUSEL

TFO_ListenUndAuswertungenDM *ListenUndAuswertungenDMErzeugen()
{
    if (!modul())
        modul() = std::make_unique<TFO_ListenUndAuswertungenDM>();
    return modul().get();
}

void ListenUndAuswertungenTransaktionSetzen(db::FbTransaction *Transaktion)
{
    TFO_ListenUndAuswertungenDM *dm = ListenUndAuswertungenDMErzeugen();
    dm->pub_ZuVerwendendeTransaktion = Transaktion ? Transaktion : dm->IB_TransactionListenUndAuswertungen.get();
}

void ListenUndAuswertungenCursorSchliessen()
{
    if (modul())
        modul()->IB_CursorListenUndAuswertungen->close();
}

void ListenUndAuswertungenDMFreigeben()
{
    modul().reset();
}

TStatistikFilterKriterien *AktuelleKriterienSicherstellen(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art)
{
    TListenUndAuswertungen *r = ListenUndAuswertungen();
    if (!r)
        return nullptr;
    if (!r->luaAktuelleStatistikFilterKriterien)
        r->HoleAktuelleStatistikFilterKriterienZuIndex(IndexDerAuswertungErmitteln(DatenArt, 0) + int(Art), DatenArt, Art);
    return r->luaAktuelleStatistikFilterKriterien;
}

QDate VorschauFensterEnde(const QDate &Heute)
{
    const QDate erster(Heute.year(), Heute.month(), 1);
    return erster.addMonths(12).addDays(-1);
}

std::uint8_t UmsatzTagesuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return uebersicht(Umsatz, aaTagesuebersicht, t, c); }
std::uint8_t UmsatzMonatsuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return uebersicht(Umsatz, aaMonatsuebersicht, t, c); }
std::uint8_t UmsatzJahresuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return uebersicht(Umsatz, aaJahresuebersicht, t, c); }
std::uint8_t UmsatzProduktuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return anteilsuebersicht(Umsatz, aaProdukte, t, c); }
std::uint8_t UmsatzKundenuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return anteilsuebersicht(Umsatz, aaKunden, t, c); }
std::uint8_t UmsatzVorschauErmitteln(db::FbTransaction *t, db::FbCursor *c, ferolt::reporting::TDataSetRecords &z) { return vorschau(Umsatz, t, c, z); }
std::uint8_t AuftragseingangTagesuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return uebersicht(Auftragseingang, aaTagesuebersicht, t, c); }
std::uint8_t AuftragseingangMonatsuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return uebersicht(Auftragseingang, aaMonatsuebersicht, t, c); }
std::uint8_t AuftragseingangJahresuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return uebersicht(Auftragseingang, aaJahresuebersicht, t, c); }
std::uint8_t AuftragseingangProduktuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return anteilsuebersicht(Auftragseingang, aaProdukte, t, c); }
std::uint8_t AuftragseingangKundenuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return anteilsuebersicht(Auftragseingang, aaKunden, t, c); }
std::uint8_t RohertragTagesuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return uebersicht(Rohertrag, aaTagesuebersicht, t, c); }
std::uint8_t RohertragMonatsuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return uebersicht(Rohertrag, aaMonatsuebersicht, t, c); }
std::uint8_t RohertragJahresuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return uebersicht(Rohertrag, aaJahresuebersicht, t, c); }
std::uint8_t RohertragProduktuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return anteilsuebersicht(Rohertrag, aaProdukte, t, c); }
std::uint8_t RohertragKundenuebersichtErmitteln(db::FbTransaction *t, db::FbCursor *c) { return anteilsuebersicht(Rohertrag, aaKunden, t, c); }
std::uint8_t RohertragVorschauErmitteln(db::FbTransaction *t, db::FbCursor *c, ferolt::reporting::TDataSetRecords &z) { return vorschau(Rohertrag, t, c, z); }

std::uint8_t AuswertungErmitteln(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, db::FbTransaction *Transaktion,
                                 db::FbCursor *Cursor, ferolt::reporting::TDataSetRecords &Zusaetzlich)
{
    const Familie *f = DatenArt == adaUmsatz ? &Umsatz
                     : DatenArt == adaAuftragseingang ? &Auftragseingang
                     : DatenArt == adaRohgewinn ? &Rohertrag : nullptr;
    if (DatenArt == adaOffenePostenListe)
        return Art == aaRechnungen ? offenePosten(OP_Rechnungen, Transaktion, Cursor)
             : Art == aaGutschriften ? offenePosten(OP_Gutschriften, Transaktion, Cursor) : 255;
    if (!f)
        return 255;
    switch (Art) {
    case aaTagesuebersicht:
    case aaMonatsuebersicht:
    case aaJahresuebersicht:
        return uebersicht(*f, Art, Transaktion, Cursor);
    case aaProdukte:
    case aaKunden:
        return anteilsuebersicht(*f, Art, Transaktion, Cursor);
    case aaVorschau:
        return f->DatenArt == adaAuftragseingang ? 255 : vorschau(*f, Transaktion, Cursor, Zusaetzlich);
    default:
        return 255;
    }
}
