/*
 * Computes the totals of a stored document from its position rows and writes them into its head
 * row. The rounding mode in the configuration decides how: either each position is read and
 * multiplied out, or the database sums the stored line totals per VAT code. Both paths fill the
 * same pair of accumulators, one for own and one for foreign currency, and one common closing step
 * rounds them and makes net, VAT and gross agree. Rates come from the document's year and country,
 * where sales use the company's country and purchases that of the head. The totals read rows and
 * not the positions in memory, so positions must be written before their totals are saved.
 */
#include "uUN_VorgangsGesamtWerte.h"

#include "DocumentDataSets.h"
#include "DocumentKindTraits.h"
#include "uUN_RechenFunktionen.h"
#include "uUN_StandardVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"

#include <array>
#include <cmath>
#include <optional>

namespace ferolt::documents {

namespace {

// Commercial rounding to two decimals, the unit of each stored amount.
double R(double x) { return KaufmaennischRunden(-2, x); }

// Cents of a two-decimal value; the difference of two such values is then exact, whatever
// the processor's intermediates.
std::int64_t cents(double x) { return std::llround(x * 100.0); }
// Goes through whole cents: 20.83 - 17.50 becomes 2083 - 1750 = 333 and so 3.33, without the
// binary remainder a plain subtraction can leave.
double differenzZweistellig(double a, double b) { return double(cents(a) - cents(b)) / 100.0; }

// The sums of one currency side.
struct Seite
{
    // brutto is the gross before discount, while netto and reduziertBrutto are after it. satz0
    // holds the net of VAT-free rows, which is also contained in netto.
    double netto = 0, brutto = 0, reduziertBrutto = 0, rabattNetto = 0, rabattBrutto = 0, rohertrag = 0, satz0 = 0;
    // What the rows of code 0 add to the reduced gross beyond their net (grouped modes only).
    double satz0Aufschlag = 0;
    // Indexed by VAT code minus 1. zuVersteuern holds the reduced gross of the rate, VAT included,
    // and steuer the VAT contained in it.
    std::array<double, 4> zuVersteuern{}, steuer{};
};

// The settings one calculation needs, taken once so that each row is treated alike.
struct Konfig
{
    // This mode applies when no configuration or no basic settings exist.
    TVorgangsRundung modus = vrPositionNachPreisart;
    QString firmenLand;
    // Borrowed from the global configuration and never freed here; null when there are no rates to
    // ask.
    const ferolt::configuration::TMehrwertSteuerSaetze *saetze = nullptr;
};

// Each missing level of the configuration leaves its default in place, so the caller gets a usable
// record even without any configuration.
Konfig konfiguration()
{
    Konfig k;
    const TGlobal *g = Global();
    const TKonfiguration *kf = g ? g->glKonfiguration.get() : nullptr;
    if (!kf)
        return k;
    if (const TGrundEinstellungen *ge = kf->GrundEinstellungen())
        k.modus = ge->RundungsArtInVorgaengen;
    if (const auto *fa = kf->FirmenAngaben())
        k.firmenLand = fa->faLand;
    k.saetze = kf->MehrwertSteuerSaetze();
    return k;
}

// Code 0 and every code outside 1 to 4 give 0 percent.
double satzZuCode(const ferolt::configuration::TMehrwertSteuerSatz &s, int code)
{
    switch (code) {
    case 1: return s.MwStSatz1;
    case 2: return s.MwStSatz2;
    case 3: return s.MwStSatz3;
    case 4: return s.MwStSatz4;
    default: return 0.0;
    }
}

// The VAT rates of the document's year and country, read once per call: every code reads the
// same row, so a second read gives nothing new.
class Saetze
{
public:
    // Keeps a reference to the settings, so the Konfig must outlive this object; land is taken by
    // value and moved in.
    Saetze(const Konfig &k, int jahr, QString land) : m_k(k), m_jahr(jahr), m_land(std::move(land)) {}
    double satz(int code)
    {
        // The first taxed row triggers the read. A document whose rows all have code 0 never looks
        // up rates.
        if (!m_satz) {
            // The rates are read in the main transaction, as the configuration reads them.
            m_satz = m_k.saetze ? m_k.saetze->MehrWertSteuerSaetzeFuerJahrUndLaenderCode(nullptr, m_jahr, m_land)
                                : ferolt::configuration::TMehrwertSteuerSatz{};
        }
        return satzZuCode(*m_satz, code);
    }

private:
    const Konfig &m_k;
    int m_jahr;
    QString m_land;
    // Empty until the first call of satz, and kept afterwards even when the rates found are all
    // zero.
    std::optional<ferolt::configuration::TMehrwertSteuerSatz> m_satz;
};

// The where clause both queries share, so that every rounding mode counts the same rows. The
// parameter bears the name of the ID column, and the caller must bind it under that name before
// opening. By the rules of SQL a row with a NULL in a compared column fails the test and drops out
// of the totals.
QString bedingung(const DocumentKindTraits &t)
{
    QString w = QStringLiteral("where (%1 = :%1) and (POSTYPE <> 3)").arg(t.VorgangsIDFeldname);
    // Quotes (0) and price inquiries (8) leave out one more position type; delivery notes (2)
    // leave out one product type instead.
    if (t.VorgangsArt == 0 || t.VorgangsArt == 8)
        w += QStringLiteral(" and (POSTYPE <> 4)");
    else if (t.VorgangsArt == 2)
        w += QStringLiteral(" and (PRODUCTTYPE <> 2)");
    return w;
}

// Endings of the column aliases. Their order fixes the index used throughout: 0 is own currency
// (_LC), 1 is foreign currency (_FC). The aliases in both queries must end in exactly these words,
// as the field names are put together from them.
const char *const Seiten[2] = {"Eigen", "Fremd"};

// Only builds the statement; binding the ID and opening are left to the caller. It yields at most
// one row per VAT code, which the reading loop relies on.
void gruppierteAbfrage(db::FbCursor &q, const DocumentKindTraits &t, bool verkauf)
{
    // The net sum is taken after discount but the plain gross sum before it; the gross after
    // discount has its own alias.
    q.sql() << QStringLiteral("select sum(TOTALNET_REDUCED_LC) as PositionssummeNettoEigen, sum(TOTALNET_REDUCED_FC) as PositionssummeNettoFremd,")
            << QStringLiteral("sum(TOTALGROSS_LC) as PositionssummeBruttoEigen, sum(TOTALGROSS_FC) as PositionssummeBruttoFremd, VATCODE,")
            << QStringLiteral("sum(TOTALGROSS_REDUCED_LC) as ReduziertBruttoEigen, sum(TOTALGROSS_REDUCED_FC) as ReduziertBruttoFremd,");
    // The profit columns are asked for on sales documents only, so whoever reads the result must
    // make the same distinction.
    if (verkauf)
        q.sql() << QStringLiteral("sum(TOTALGROSS_PROFIT_LC) as RohgewinnEigen, sum(TOTALGROSS_PROFIT_FC) as RohgewinnFremd,");
    q.sql() << QStringLiteral("sum(DISCOUNT_AMOUNT_NET_LC) as RabattSummeNettoEigen, sum(DISCOUNT_AMOUNT_NET_FC) as RabattSummeNettoFremd,")
            << QStringLiteral("sum(DISCOUNT_AMOUNT_GROSS_LC) as RabattSummeBruttoEigen, sum(DISCOUNT_AMOUNT_GROSS_FC) as RabattSummeBruttoFremd,")
            << QStringLiteral("sum(WEIGHTTOTAL_NET) as GewichtSummeNetto, sum(WEIGHTTOTAL_GROSS) as GewichtSummeBrutto")
            << QStringLiteral("from ") + t.VorgangsPositionsTabelle + QLatin1Char(' ') << bedingung(t)
            << QStringLiteral("group by VATCODE");
}

} // namespace

// Fills GesamtWerte for one stored document. It works in three steps: sum the rows into two Seite
// records by the configured mode, round and reconcile each side, then copy both into the result.
// PreisArt decides which of net and gross is the fixed side and which is derived from it.
void ErmittleGesamtWerte(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                         TPreisArt PreisArt, const QDateTime &VorgangsDatum, const QString &LaenderCode,
                         TGesamtWerte &GesamtWerte)
{
    // Cleared first and filled only at the very end, so an exception on the way leaves empty
    // totals and never half of them.
    GesamtWerte = TGesamtWerte{};
    const DocumentKindTraits *t = VorgangsArtTraits(VorgangsArt);
    if (!t || !t->HatPositionen())
        throw FeroltException(QStringLiteral("Die Vorgangsart %1 hat keine Gesamtwerte.").arg(int(VorgangsArt)));
    const bool verkauf = !t->Einkauf;
    const Konfig k = konfiguration();
    // k is declared before this object because it is held by reference.
    Saetze saetze(k, VorgangsDatum.date().year(), MehrwertSteuerLand(!verkauf, LaenderCode));

    std::array<Seite, 2> s{};
    // Shared by both currencies, as the rate does not depend on them. A rate that no position uses
    // stays 0 in the result.
    std::array<double, 4> prozent{};
    double gewichtNetto = 0, gewichtBrutto = 0;
    auto q = DokumentCursor(Transaktion);

    // Row by row: quantity times the discounted unit price of the document's price kind, rounded
    // per position. The other two modes sum the stored line totals instead.
    if (k.modus == vrPositionNachPreisart) {
        q->sql() << QStringLiteral("select PRICENET_LC as PositionNettoEigen, PRICENET_FC as PositionNettoFremd,")
                 << QStringLiteral("PRICENET_REDUCED_LC as PositionNachRabattNettoEigen, PRICENET_REDUCED_FC as PositionNachRabattNettoFremd,")
                 << QStringLiteral("PRICEGROSS_LC as PositionBruttoEigen, PRICEGROSS_FC as PositionBruttoFremd,")
                 << QStringLiteral("PRICEGROSS_REDUCED_LC as PositionNachRabattBruttoEigen, PRICEGROSS_REDUCED_FC as PositionNachRabattBruttoFremd,")
                 << QStringLiteral("DISCOUNT_AMOUNT_NET_LC as RabattNettoEigen, DISCOUNT_AMOUNT_NET_FC as RabattNettoFremd,")
                 << QStringLiteral("DISCOUNT_AMOUNT_GROSS_LC as RabattBruttoEigen, DISCOUNT_AMOUNT_GROSS_FC as RabattBruttoFremd,");
        if (verkauf)
            q->sql() << QStringLiteral("TOTALGROSS_PROFIT_LC as RohgewinnEigen, TOTALGROSS_PROFIT_FC as RohgewinnFremd,");
        q->sql() << QStringLiteral("VATCODE, AMOUNT, WEIGHTTOTAL_NET as GewichtNetto, WEIGHTTOTAL_GROSS as GewichtBrutto")
                 << QStringLiteral("from ") + t->VorgangsPositionsTabelle + QLatin1Char(' ') << bedingung(*t);
        q->param(t->VorgangsIDFeldname).setInteger(VorgangsID);
        q->open();
        // Chooses the unit price the lines start from. The opposite amount is calculated with the
        // rate and not read from its column.
        const bool netto = PreisArt == paNetto;
        // The columns are looked up once; the row loop reads them by reference.
        struct Spalten
        {
            db::Field *einzel, *brutto, *roh, *rabattNetto, *rabattBrutto;
        };
        std::array<Spalten, 2> sp{};
        for (int i = 0; i < 2; ++i) {
            const QString e = QLatin1String(Seiten[i]);
            // Possible only after open. The pointers refer to fields of q and are used only while
            // it is open; roh stays null for purchase documents, whose query lacks that column.
            sp[std::size_t(i)] = {&q->field((netto ? QStringLiteral("PositionNachRabattNetto") : QStringLiteral("PositionNachRabattBrutto")) + e),
                                  &q->field(QStringLiteral("PositionBrutto") + e),
                                  verkauf ? &q->field(QStringLiteral("Rohgewinn") + e) : nullptr,
                                  &q->field(QStringLiteral("RabattNetto") + e), &q->field(QStringLiteral("RabattBrutto") + e)};
        }
        db::Field &vatcode = q->field(QStringLiteral("VATCODE"));
        db::Field &amount = q->field(QStringLiteral("AMOUNT"));
        db::Field &gewichtN = q->field(QStringLiteral("GewichtNetto"));
        db::Field &gewichtB = q->field(QStringLiteral("GewichtBrutto"));
        for (; !q->eof(); q->next()) {
            const int code = vatcode.asInteger();
            const double menge = amount.asDouble();
            // The same row is counted twice, once per currency, each from its own price columns.
            for (int i = 0; i < 2; ++i) {
                const Spalten &f = sp[std::size_t(i)];
                Seite &z = s[std::size_t(i)];
                const double einzel = f.einzel->asDouble();
                const double brutto = f.brutto->asDouble();
                // Rounded before summing, so that the total is the sum of the line amounts in
                // cents: 3 x 1.234 = 3.702 counts as 3.70.
                const double zeile = R(menge * einzel);
                // Without VAT the line amount serves as net and as reduced gross, whichever price
                // kind the document has. A code outside 0 to 4 enters neither branch, yet the
                // row's discounts, profit and weights are still added below.
                if (code == 0) {
                    z.satz0 += zeile;
                    z.netto += zeile;
                    z.brutto += R(menge * brutto);
                    z.reduziertBrutto += zeile;
                } else if (code >= 1 && code <= 4) {
                    // The rate is also noted for the result, which thereby lists just the rates
                    // that occurred.
                    const double p = saetze.satz(code);
                    prozent[std::size_t(code - 1)] = p;
                    double zeileNetto, zeileBrutto;
                    if (netto) {
                        // line / 100 x p + line on the cents and hundredths: exact on any processor.
                        zeileNetto = zeile;
                        // 17.50 at 19 %: 1750 x (1900 + 10000) = 20825000, divided by 1e6 gives
                        // 20.825. The third decimal is kept here, since rounding follows on the
                        // sum.
                        zeileBrutto = double(cents(zeile) * (std::llround(p * 100.0) + 10000)) / 1e6;
                    } else {
                        zeileBrutto = zeile;
                        // Takes the VAT out of a gross line: 119.00 at 19 % is 119 / 119 x 100 =
                        // 100.00 net. The result is not rounded per line.
                        zeileNetto = double(static_cast<long double>(zeile) / (100.0L + p) * 100.0L);
                    }
                    z.netto += zeileNetto;
                    z.zuVersteuern[std::size_t(code - 1)] += zeileBrutto;
                    // Collected unrounded per rate; the closing step rounds each rate's sum once.
                    z.steuer[std::size_t(code - 1)] += zeileBrutto - zeileNetto;
                    // The gross before discount comes from the gross unit price even in net
                    // documents. It is for information beside the reduced gross and takes no part
                    // in the VAT.
                    z.brutto += menge * brutto;
                    z.reduziertBrutto += zeileBrutto;
                }
                if (f.roh)
                    z.rohertrag += R(f.roh->asDouble());
                // These columns are added as stored, without multiplying by the quantity.
                z.rabattNetto += R(f.rabattNetto->asDouble());
                z.rabattBrutto += R(f.rabattBrutto->asDouble());
            }
            // Outside the currency loop, as a weight must count once per row and not once per
            // currency.
            gewichtNetto += gewichtN.asDouble();
            gewichtBrutto += gewichtB.asDouble();
        }
    } else {
        gruppierteAbfrage(*q, *t, verkauf);
        q->param(t->VorgangsIDFeldname).setInteger(VorgangsID);
        q->open();
        // vrPosition rounds each sum per VAT code as it is read; vrVorgangsSummen carries the raw
        // sums on and rounds only the document totals.
        const bool gerundet = k.modus == vrPosition;
        const auto wert = [&](const QString &name) {
            const double v = q->field(name).asDouble();
            return gerundet ? R(v) : v;
        };
        for (; !q->eof(); q->next()) {
            const int code = q->field(QStringLiteral("VATCODE")).asInteger();
            for (int i = 0; i < 2; ++i) {
                const QString e = QLatin1String(Seiten[i]);
                Seite &z = s[std::size_t(i)];
                const double netto = wert(QStringLiteral("PositionssummeNetto") + e);
                const double brutto = wert(QStringLiteral("PositionssummeBrutto") + e);
                const double reduziert = wert(QStringLiteral("ReduziertBrutto") + e);
                if (code == 0) {
                    // The gross of VAT-free positions is their net.
                    z.satz0 += netto;
                    z.netto += netto;
                    z.brutto += netto;
                    z.reduziertBrutto += reduziert;
                    // Remembers any gap between stored reduced gross and net of VAT-free rows, for
                    // example 10.02 - 10.00 = 0.02. The closing step adds it like a VAT amount;
                    // otherwise deriving one side from the other would lose it.
                    z.satz0Aufschlag += reduziert - netto;
                } else if (code >= 1 && code <= 4) {
                    prozent[std::size_t(code - 1)] = saetze.satz(code);
                    // Assigned and not added, because grouping gives each code a single row.
                    z.zuVersteuern[std::size_t(code - 1)] = reduziert;
                    // With rounded sums both operands have two decimals, so the difference can be
                    // taken in cents. Raw sums may have more decimals, which cents would cut too
                    // early.
                    z.steuer[std::size_t(code - 1)] = gerundet ? differenzZweistellig(reduziert, netto) : reduziert - netto;
                    z.netto += netto;
                    z.brutto += brutto;
                    z.reduziertBrutto += reduziert;
                }
                // Must match the condition in the query, which has no profit alias for purchases.
                if (verkauf)
                    z.rohertrag += wert(QStringLiteral("Rohgewinn") + e);
                z.rabattNetto += wert(QStringLiteral("RabattSummeNetto") + e);
                z.rabattBrutto += wert(QStringLiteral("RabattSummeBrutto") + e);
            }
            gewichtNetto += q->field(QStringLiteral("GewichtSummeNetto")).asDouble();
            gewichtBrutto += q->field(QStringLiteral("GewichtSummeBrutto")).asDouble();
        }
        // The vrPosition sums were already rounded per group. Net and gross are missing here
        // because the closing step rounds them in every mode.
        if (k.modus == vrVorgangsSummen)
            for (Seite &z : s) {
                z.rohertrag = R(z.rohertrag);
                z.rabattNetto = R(z.rabattNetto);
                z.rabattBrutto = R(z.rabattBrutto);
            }
    }
    q->close();

    for (Seite &z : s) {
        // Each rate's VAT is printed and stored in cents: with two rates their rounded sum could
        // miss the rounded difference of gross and net by a cent. The side the price kind gives
        // stands; the other is it with those VATs added or taken off.
        std::int64_t steuer = cents(R(z.satz0Aufschlag));
        // Two VATs of 0.334 enter as 33 + 33 = 66 cents, although their raw sum 0.668 would round
        // to 0.67. A net of 100.00 then gives a reduced gross of 100.66, matching the two amounts
        // shown.
        for (const double v : z.steuer)
            steuer += cents(R(v));
        if (PreisArt == paNetto) {
            z.netto = R(z.netto);
            z.reduziertBrutto = R(double(cents(z.netto) + steuer) / 100.0);
        } else {
            // Gross is the fixed side here: 119.00 with 1900 cents of VAT gives 100.00 net.
            z.reduziertBrutto = R(z.reduziertBrutto);
            z.netto = R(double(cents(z.reduziertBrutto) - steuer) / 100.0);
        }
        // Applied last and to the gross totals only. Done earlier, it would pass into the net of a
        // gross-priced document; where it changes an amount, reduced gross is no longer exactly
        // net plus VAT.
        z.brutto = SchweizerRundungAnwenden(R(z.brutto));
        z.reduziertBrutto = SchweizerRundungAnwenden(z.reduziertBrutto);
    }
    TGesamtWerte &g = GesamtWerte;
    const Seite &E = s[0], &F = s[1];
    g.GesamtBetragNettoEigen = E.netto;
    g.GesamtBetragNettoFremd = F.netto;
    g.GesamtBetragBruttoEigen = E.brutto;
    g.GesamtBetragBruttoFremd = F.brutto;
    g.GesamtBetragReduziertBruttoEigen = E.reduziertBrutto;
    g.GesamtBetragReduziertBruttoFremd = F.reduziertBrutto;
    g.GesamtRabattNettoEigen = E.rabattNetto;
    g.GesamtRabattNettoFremd = F.rabattNetto;
    g.GesamtRabattBruttoEigen = E.rabattBrutto;
    g.GesamtRabattBruttoFremd = F.rabattBrutto;
    g.RohGewinnEigen = E.rohertrag;
    g.RohGewinnFremd = F.rohertrag;
    // This and the amounts per rate go out as summed, possibly with more than two decimals.
    // Whoever stores or shows them has to round, as the head writer below does.
    g.BetragMehrwertSteuerSatz0Eigen = E.satz0;
    g.BetragMehrwertSteuerSatz0Fremd = F.satz0;
    g.MehrwertSteuersatz1InProzent = prozent[0];
    g.MehrwertSteuersatz2InProzent = prozent[1];
    g.MehrwertSteuersatz3InProzent = prozent[2];
    g.MehrwertSteuersatz4InProzent = prozent[3];
    g.ZuVersteuernderBetragMehrwertSteuerSatz1Eigen = E.zuVersteuern[0];
    g.ZuVersteuernderBetragMehrwertSteuerSatz1Fremd = F.zuVersteuern[0];
    g.ZuVersteuernderBetragMehrwertSteuerSatz2Eigen = E.zuVersteuern[1];
    g.ZuVersteuernderBetragMehrwertSteuerSatz2Fremd = F.zuVersteuern[1];
    g.ZuVersteuernderBetragMehrwertSteuerSatz3Eigen = E.zuVersteuern[2];
    g.ZuVersteuernderBetragMehrwertSteuerSatz3Fremd = F.zuVersteuern[2];
    g.ZuVersteuernderBetragMehrwertSteuerSatz4Eigen = E.zuVersteuern[3];
    g.ZuVersteuernderBetragMehrwertSteuerSatz4Fremd = F.zuVersteuern[3];
    g.MehrwertSteuerBetragMehrwertSteuerSatz1Eigen = E.steuer[0];
    g.MehrwertSteuerBetragMehrwertSteuerSatz1Fremd = F.steuer[0];
    g.MehrwertSteuerBetragMehrwertSteuerSatz2Eigen = E.steuer[1];
    g.MehrwertSteuerBetragMehrwertSteuerSatz2Fremd = F.steuer[1];
    g.MehrwertSteuerBetragMehrwertSteuerSatz3Eigen = E.steuer[2];
    g.MehrwertSteuerBetragMehrwertSteuerSatz3Fremd = F.steuer[2];
    g.MehrwertSteuerBetragMehrwertSteuerSatz4Eigen = E.steuer[3];
    g.MehrwertSteuerBetragMehrwertSteuerSatz4Fremd = F.steuer[3];
    g.GesamtGewichtNetto = gewichtNetto;
    g.GesamtGewichtBrutto = gewichtBrutto;
}

// The sales variants take no country, since for them the rates follow the company's country.
void ErmittleAngebotsGesamtWerte(db::FbTransaction *T, std::int32_t ID, TPreisArt P, const QDateTime &D, TGesamtWerte &G)
{
    ErmittleGesamtWerte(0, T, ID, P, D, QString(), G);
}
void ErmittleAuftragsGesamtWerte(db::FbTransaction *T, std::int32_t ID, TPreisArt P, const QDateTime &D, TGesamtWerte &G)
{
    ErmittleGesamtWerte(1, T, ID, P, D, QString(), G);
}
void ErmittleLieferscheinGesamtWerte(db::FbTransaction *T, std::int32_t ID, TPreisArt P, const QDateTime &D, TGesamtWerte &G)
{
    ErmittleGesamtWerte(2, T, ID, P, D, QString(), G);
}
void ErmittleRechnungsGesamtWerte(db::FbTransaction *T, std::int32_t ID, TPreisArt P, const QDateTime &D, TGesamtWerte &G)
{
    ErmittleGesamtWerte(3, T, ID, P, D, QString(), G);
}
void ErmittleGutschriftsGesamtWerte(db::FbTransaction *T, std::int32_t ID, TPreisArt P, const QDateTime &D, TGesamtWerte &G)
{
    ErmittleGesamtWerte(4, T, ID, P, D, QString(), G);
}
// The purchase variants need the country of the head to find the rates. Mind the order of the
// arguments: here the date precedes the price kind.
void ErmittleBestellungsGesamtWerte(db::FbTransaction *T, std::int32_t ID, const QString &L, const QDateTime &D, TPreisArt P,
                                    TGesamtWerte &G)
{
    ErmittleGesamtWerte(7, T, ID, P, D, L, G);
}
void ErmittlePreisanfrageGesamtWerte(db::FbTransaction *T, std::int32_t ID, const QString &L, const QDateTime &D, TPreisArt P,
                                     TGesamtWerte &G)
{
    ErmittleGesamtWerte(8, T, ID, P, D, L, G);
}

// The one place that decides whose VAT applies, used by the totals and by the single-rate lookup
// so that both agree. The configuration is consulted for sales only.
QString MehrwertSteuerLand(bool Einkauf, const QString &KopfLand)
{
    return Einkauf ? KopfLand : konfiguration().firmenLand;
}

// One rate for callers outside the totals, read anew on each call and in the transaction given. It
// returns 0 for a code outside 1 to 4, before any lookup, and also when no rates are configured.
double MehrwertSteuerSatz(db::FbTransaction *Transaktion, bool Einkauf, const QString &KopfLand, int Jahr, int Code)
{
    if (Code < 1 || Code > 4)
        return 0.0;
    const Konfig k = konfiguration();
    if (!k.saetze)
        return 0.0;
    return satzZuCode(k.saetze->MehrWertSteuerSaetzeFuerJahrUndLaenderCode(Transaktion, Jahr, MehrwertSteuerLand(Einkauf, KopfLand)), Code);
}

// ---------------------------------------------------------------- writing them into the head

void GesamtWerteInKopfEintragen(db::DataSet &Kopf, const TGesamtWerte &g, TVorgangsArt VorgangsArt)
{
    // The row must already be in edit or insert state; nothing is posted here, so the caller
    // decides when the changes take effect.
    const auto set = [&](const QString &name, double v) { Kopf.field(name).setDouble(v); };
    set(QStringLiteral("TOTALNET_LC"), g.GesamtBetragNettoEigen);
    set(QStringLiteral("TOTALNET_FC"), g.GesamtBetragNettoFremd);
    set(QStringLiteral("TOTALGROSS_LC"), g.GesamtBetragBruttoEigen);
    set(QStringLiteral("TOTALGROSS_FC"), g.GesamtBetragBruttoFremd);
    set(QStringLiteral("TOTALGROSS_REDUCED_LC"), g.GesamtBetragReduziertBruttoEigen);
    set(QStringLiteral("TOTALGROSS_REDUCED_FC"), g.GesamtBetragReduziertBruttoFremd);
    // Credit notes and the purchase side keep their stored gross profit.
    if (VorgangsArt >= 0 && VorgangsArt <= 3) {
        set(QStringLiteral("GROSSPROFIT_LC"), g.RohGewinnEigen);
        set(QStringLiteral("GROSSPROFIT_FC"), g.RohGewinnFremd);
    }
    set(QStringLiteral("TOTALDISCOUNT_AMOUNT_NET_LC"), g.GesamtRabattNettoEigen);
    set(QStringLiteral("TOTALDISCOUNT_AMOUNT_NET_FC"), g.GesamtRabattNettoFremd);
    set(QStringLiteral("TOTALDISCOUNT_AMOUNT_GROSS_LC"), g.GesamtRabattBruttoEigen);
    set(QStringLiteral("TOTALDISCOUNT_AMOUNT_GROSS_FC"), g.GesamtRabattBruttoFremd);
    // The amounts per rate go in as they are printed and listed, rounded to the cent: stored
    // unrounded, 19 % of 17.50 was 3.3249... in the head and 3,32 on the print instead of 3,33.
    set(QStringLiteral("VAT0_AMOUNT_NET_LC"), R(g.BetragMehrwertSteuerSatz0Eigen));
    set(QStringLiteral("VAT0_AMOUNT_NET_FC"), R(g.BetragMehrwertSteuerSatz0Fremd));
    const std::array<double, 4> prozent{g.MehrwertSteuersatz1InProzent, g.MehrwertSteuersatz2InProzent,
                                        g.MehrwertSteuersatz3InProzent, g.MehrwertSteuersatz4InProzent};
    // Own and foreign currency alternate, so rate n is found at 2(n-1) and 2(n-1)+1: rate 3 at 4
    // and 5. The VAT array below must keep the same order.
    const std::array<double, 8> brutto{g.ZuVersteuernderBetragMehrwertSteuerSatz1Eigen, g.ZuVersteuernderBetragMehrwertSteuerSatz1Fremd,
                                       g.ZuVersteuernderBetragMehrwertSteuerSatz2Eigen, g.ZuVersteuernderBetragMehrwertSteuerSatz2Fremd,
                                       g.ZuVersteuernderBetragMehrwertSteuerSatz3Eigen, g.ZuVersteuernderBetragMehrwertSteuerSatz3Fremd,
                                       g.ZuVersteuernderBetragMehrwertSteuerSatz4Eigen, g.ZuVersteuernderBetragMehrwertSteuerSatz4Fremd};
    const std::array<double, 8> steuer{g.MehrwertSteuerBetragMehrwertSteuerSatz1Eigen, g.MehrwertSteuerBetragMehrwertSteuerSatz1Fremd,
                                       g.MehrwertSteuerBetragMehrwertSteuerSatz2Eigen, g.MehrwertSteuerBetragMehrwertSteuerSatz2Fremd,
                                       g.MehrwertSteuerBetragMehrwertSteuerSatz3Eigen, g.MehrwertSteuerBetragMehrwertSteuerSatz3Fremd,
                                       g.MehrwertSteuerBetragMehrwertSteuerSatz4Eigen, g.MehrwertSteuerBetragMehrwertSteuerSatz4Fremd};
    for (int n = 1; n <= 4; ++n) {
        // Builds the column prefix, for n = 2 VAT2_ and with it VAT2_PERCENT.
        const QString vat = QStringLiteral("VAT%1_").arg(n);
        const std::size_t i = std::size_t(n - 1);
        set(vat + QStringLiteral("PERCENT"), R(prozent[i]));
        // The gross column holds the gross amount of the rate and the net column its VAT.
        set(vat + QStringLiteral("AMOUNT_GROSS_LC"), R(brutto[2 * i]));
        set(vat + QStringLiteral("AMOUNT_GROSS_FC"), R(brutto[2 * i + 1]));
        set(vat + QStringLiteral("AMOUNT_NET_LC"), R(steuer[2 * i]));
        set(vat + QStringLiteral("AMOUNT_NET_FC"), R(steuer[2 * i + 1]));
    }
    set(QStringLiteral("WEIGHT_NET"), g.GesamtGewichtNetto);
    set(QStringLiteral("WEIGHT_GROSS"), g.GesamtGewichtBrutto);

    // Read from the head row itself and not from the document in memory, so a changed percentage
    // must be in that row before this runs.
    const double skonto = Kopf.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).asDouble();
    const std::array<std::pair<const char *, double>, 2> seiten{{{"_LC", g.GesamtBetragReduziertBruttoEigen},
                                                                 {"_FC", g.GesamtBetragReduziertBruttoFremd}}};
    // Cash discount per currency, from the reduced gross. With 2 % on 119.00 the reduced total is
    // 119.00 - 2 x 1.19 = 116.62 and the amount 119.00 - 116.62 = 2.38, so the two always add up
    // to the gross.
    for (const auto &[endung, reduziert] : seiten) {
        const QString e = QLatin1String(endung);
        if (skonto != 0) {
            // Rounded before it enters its two-decimal column; the amount follows from that value.
            const double abzug = R(reduziert - skonto * (reduziert / 100.0));
            set(QStringLiteral("TOTALGROSS_TRADE_REDUCED") + e, abzug);
            set(QStringLiteral("TRADE_DISCOUNT_AMOUNT") + e, differenzZweistellig(R(reduziert), abzug));
        } else {
            set(QStringLiteral("TRADE_DISCOUNT_AMOUNT") + e, 0);
            set(QStringLiteral("TOTALGROSS_TRADE_REDUCED") + e, R(reduziert));
        }
    }
}

// Takes ID, price kind, date and country from the document in memory but the amounts from the
// database. Both the calculation and the write use the document's transaction, so positions
// written in it but not yet committed are counted.
std::uint8_t TStandardVorgang::GesamtWerteSpeichern(TVorgangsArt VorgangsArt)
{
    TGesamtWerte g;
    ErmittleGesamtWerte(VorgangsArt, ZuVerwendendeTransaktion(), VorgangsID(), PreisArt(), VorgangsDatum(), Kontakt().Land, g);
    // Can be dereferenced without a test because the calculation above has already thrown for a
    // kind without traits.
    const DocumentKindTraits &t = *VorgangsArtTraits(VorgangsArt);

    auto q = DokumentQuery(ZuVerwendendeTransaktion(), true);
    // All columns are selected because the writer sets many of them by name and also reads the
    // discount percentage.
    q->sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsKopfTabelle << QStringLiteral("where (ID = :ID)");
    q->param(QStringLiteral("ID")).setInteger(VorgangsID());
    q->open();
    if (q->eof())
        return 255;
    q->edit();
    GesamtWerteInKopfEintragen(*q, g, VorgangsArt);
    // A post that fails (a row held by another workstation) is a failure, never success.
    const std::uint8_t status = DatensatzPostenMitWiederholung(q.get(), QString(), false);
    // A failed post can leave the row in edit state; cancelling drops the unsaved values before
    // the status goes back to the caller.
    if (status != 0 && q->isEditing())
        q->cancel();
    return status;
}

} // namespace ferolt::documents
