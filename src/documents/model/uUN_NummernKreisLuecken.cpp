// The gap check of TNummernKreis: per period of the rule's date placeholders, taken from the
// numbered record's own date, the running values missing between the lowest and the highest.

#include "uUN_NummernKreis.h"
#include "uUN_NummernKreisRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbQuery.h"

#include <QSet>
#include <optional>
#include <set>
#include <tuple>

namespace ferolt::documents {

namespace {

// The period columns of a row: year, month and day where the rule holds their placeholder,
// the quarter only for a rule with year and quarter but no month.
QStringList periodenSpalten(const QString &e, const QString &f)
{
    // Tests whether the placeholder stands in one of PART2 to PART5; PART1 is not looked at. A
    // NULL part makes its comparison unknown rather than true, and the surrounding case then gives
    // NULL, which is what a rule without that placeholder needs.
    const auto hat = [](const char *p) {
        return QStringLiteral("((SUP_NUMERATION_RULES.PART2 = '%1') or (SUP_NUMERATION_RULES.PART3 = '%1') or "
                              "(SUP_NUMERATION_RULES.PART4 = '%1') or (SUP_NUMERATION_RULES.PART5 = '%1'))")
            .arg(QLatin1String(p));
    };
    // Parts without a value are NULL: the negated test needs them as empty text.
    const QString keinMonat = QStringLiteral("not ((coalesce(SUP_NUMERATION_RULES.PART2, '') = '<MONAT>') or "
                                             "(coalesce(SUP_NUMERATION_RULES.PART3, '') = '<MONAT>') or "
                                             "(coalesce(SUP_NUMERATION_RULES.PART4, '') = '<MONAT>') or "
                                             "(coalesce(SUP_NUMERATION_RULES.PART5, '') = '<MONAT>'))");
    const QString feld = e + QLatin1Char('.') + f;
    // Each column but the last ends in a comma, so the list can stand directly before the from
    // clause. The order year, month, day, quarter is what the summary query groups by. The quarter
    // comes from integer division: May gives (5 + 2) / 3 = 2, December (12 + 2) / 3 = 4.
    return {QStringLiteral("case when %1 then (cast(extract(year from %2) as smallint)) end as NUM_YEAR,").arg(hat("<JAHR>"), feld),
            QStringLiteral("case when %1 then (cast(extract(month from %2) as smallint)) end as NUM_MONTH,").arg(hat("<MONAT>"), feld),
            QStringLiteral("case when %1 then (cast(extract(day from %2) as smallint)) end as NUM_DAY,").arg(hat("<TAG>"), feld),
            QStringLiteral("case when %1 and %2 then (cast((extract(month from %3) + 2) / 3 as smallint)) end as NUM_QUARTER")
                .arg(hat("<QUARTAL>"), keinMonat, feld)};
}

using Periode = std::tuple<int, int, int, int>;

// The summary rows and the single rows are both read through here, so the period of a group can be
// looked up among the single rows by plain equality.
Periode periode(db::FbCursor &q)
{
    return {q.field(QStringLiteral("NUM_YEAR")).asInteger(), q.field(QStringLiteral("NUM_MONTH")).asInteger(),
            q.field(QStringLiteral("NUM_DAY")).asInteger(), q.field(QStringLiteral("NUM_QUARTER")).asInteger()};
}

// Heading for the missing values of one period: year 2024 with month 3 gives "Zeitraum 2024.3: ",
// year 2024 with quarter 2 gives "Zeitraum 2024 Q2: ". A rule without date parts gets no heading.
QString periodenText(const Periode &p)
{
    const auto [j, m, t, q] = p;
    QStringList teile;
    for (int v : {j, m, t})
        if (v > 0)
            teile << QString::number(v);
    if (teile.isEmpty())
        return {};
    QString text = QStringLiteral("Zeitraum ") + teile.join(QLatin1Char('.'));
    if (q > 0)
        text += QStringLiteral(" Q%1").arg(q);
    return text + QStringLiteral(": ");
}

// Where the rule's values run without a gap up to the top, as the runs kept by the numbers tables'
// triggers tell it: every value from the last run's start up to the top is taken by its record, so
// only the values below that start need counting (counting every value after each save took
// seconds at a million invoices). Only for a rule without date parts, whose values are one period;
// none: count them all.
struct Lauf
{
    // The start of the last run, the highest value and the lowest value the rule has given out;
    // the values from von to bis count as taken without being read.
    qint64 von = 0, bis = 0, niedrigster = 0;
};

std::optional<Lauf> laufBisZurSpitze(db::FbConnection *c, db::FbTransaction *t, const QString &tabelle, std::int32_t regel)
{
    const QString datumsTeile = QStringLiteral("('<JAHR>', '<MONAT>', '<TAG>', '<QUARTAL>')");
    db::FbCursor q(c, t);
    // RDB$DATABASE holds exactly one row, so the four subselects come back together in one row,
    // and a subselect that finds nothing gives NULL instead of an empty result.
    q.sql() << QStringLiteral("select (select first 1 PART1_VALUE from %1 where (NUMERATION_RULEID = :RULEID) order by PART1_VALUE desc),").arg(tabelle)
            << QStringLiteral("(select first 1 RUN_FROM from SUP_NUMERATION_RUNS where (NUMERATION_RULEID = :RULEID) order by RUN_FROM desc),")
            << QStringLiteral("(select first 1 PART1_VALUE from %1 where (NUMERATION_RULEID = :RULEID) order by PART1_VALUE),").arg(tabelle)
            << QStringLiteral("(select count(*) from SUP_NUMERATION_RULES R where (R.ID = :RULEID) and ((R.PART2 in %1) or (R.PART3 in %1)").arg(datumsTeile)
            << QStringLiteral("or (R.PART4 in %1) or (R.PART5 in %1)))").arg(datumsTeile)
            << QStringLiteral("from RDB$DATABASE");
    q.param(QStringLiteral("RULEID")).setInteger(regel);
    q.open();
    std::optional<Lauf> lauf;
    // No run is used when the rule has no number or no recorded run, when one of its parts is a
    // date placeholder, or when the run starts above the highest value, which would make its
    // length zero or negative.
    if (!q.eof() && !q.fieldByIndex(0).isNull() && !q.fieldByIndex(1).isNull() && q.fieldByIndex(3).asInt64() == 0
        && q.fieldByIndex(1).asInt64() <= q.fieldByIndex(0).asInt64())
        lauf = Lauf{q.fieldByIndex(1).asInt64(), q.fieldByIndex(0).asInt64(), q.fieldByIndex(2).asInt64()};
    q.close();
    return lauf;
}

} // namespace

// Works in two stages: a summary per period finds out by counting whether values are missing, and
// only then are the single values read to name them. The result is true as soon as one period has
// a gap, even if the user declines the listing. FehlendeZaehler is empty without a gap, and
// otherwise holds the list or the note that the detailed check was declined.
bool TNummernKreis::SindLueckenInDenVergebenenNummernVorhanden(db::FbTransaction *Transaktion, QString &FehlendeZaehler)
{
    FehlendeZaehler.clear();
    bool ergebnis = false;
    const auto tab = NummernKreisTabellenZuArt(nkArt);
    if (tab.Tabelle.isEmpty() || tab.BasisTabelle.isEmpty() || nkID <= 0)
        return false;
    const QString &t = tab.Tabelle, &e = tab.BasisTabelle;
    const auto d = companycontext::active(Transaktion);
    const std::optional<Lauf> lauf = laufBisZurSpitze(d.connection, d.transaction, t, nkID);
    // The last run already reaches down to the lowest value, so nothing can be missing: with
    // values 1 to 500 and a run from 1 the summary query is not needed.
    if (lauf && lauf->von <= lauf->niedrigster)
        return false;
    const QStringList spalten = periodenSpalten(e, tab.DatumsFeld);
    // Shared by the summary and the single-value query, so both look at the same rows. The record
    // is joined for its date; a numbers row without its record drops out here and its value does
    // not count as given out. With a known run only the values below its start are read.
    const QStringList von = {QStringLiteral("from ") + t,
                             QStringLiteral("inner join SUP_NUMERATION_RULES on %1.NUMERATION_RULEID = SUP_NUMERATION_RULES.ID").arg(t),
                             QStringLiteral("inner join %1 on %2.%3 = %1.ID").arg(e, t, tab.VorgangsFeld),
                             QStringLiteral("where NUMERATION_RULEID = :RULEID")
                                 + (lauf ? QStringLiteral(" and (%1.PART1_VALUE < %2)").arg(t).arg(lauf->von) : QString())};
    db::FbCursor summe(d.connection, d.transaction);
    summe.sql() << QStringLiteral("select count(%1.ID) as ANZAHL, min(%1.PART1_VALUE) as MIN_VALUE, max(%1.PART1_VALUE) as MAX_VALUE,").arg(t);
    for (const QString &s : spalten)
        summe.sql() << s;
    for (const QString &s : von)
        summe.sql() << s;
    // Positions 4 to 7 are the period columns behind count, minimum and maximum; a column added
    // before them would shift the grouping.
    summe.sql() << QStringLiteral("group by 4, 5, 6, 7");
    summe.param(QStringLiteral("RULEID")).setInteger(nkID);

    const bool fragen = nkArt == nkaRechnungen || nkArt == nkaGutschriften;
    const QString belege = nkArt == nkaRechnungen ? QStringLiteral("Rechnungen") : QStringLiteral("Gutschriften");
    std::optional<std::set<std::tuple<qint64, int, int, int, int>>> vergeben;
    bool verworfen = false;
    bool gefragt = false;
    summe.open();
    for (; !summe.eof() && !verworfen; summe.next()) {
        const qint64 min = summe.field(QStringLiteral("MIN_VALUE")).asInt64();
        // The run up to the top holds each of its values once.
        const qint64 max = lauf ? lauf->bis : summe.field(QStringLiteral("MAX_VALUE")).asInt64();
        // The rows cover only the values below the run, so the run's length is added. Example: 1,
        // 2, 4, 5, 6 with a run from 4 gives 2 rows + 3 = 5 for a span of 6, so one value is
        // missing.
        const qint64 anzahl = summe.field(QStringLiteral("ANZAHL")).asInt64() + (lauf ? lauf->bis - lauf->von + 1 : 0);
        // The span is measured from the period's own lowest value, so numbers below the first one
        // given out do not count as missing.
        if (min <= 0 || max <= 0 || min == max || max - min + 1 <= anzahl)
            continue;
        ergebnis = true;
        qint64 fehlend = max - min + 1 - anzahl;
        // Asked at the first gap only, not once per period, and only for invoices and credit
        // notes; the other kinds go on to the listing without a question.
        if (!gefragt && fragen) {
            gefragt = true;
            // "Minuten" spelled right (the template text had "Minunten").
            const int antwort = FrageJaNein(
                QStringLiteral("Achtung: Die Speicherung scheint nach dem Löschen bzw. Verwerfen (Abbruch bei Neuerstellung) "
                               "einiger %1 stattzufinden, so dass Lücken im Nummernkreis \"%2\" entstanden sind.\r\n\r\n"
                               "Soll das Programm die fehlenden Nummern ermitteln? Dies kann je nach Größe der Datenbank "
                               "einige Minuten dauern.").arg(belege, nkBezeichnung));
            if (antwort != 6) {
                FehlendeZaehler = QStringLiteral("Detaillierte Prüfung verworfen");
                verworfen = true;
                break;
            }
        }
        // Read once, at the first period with a gap, and used for the later periods too. Ranges
        // without gaps are spared this query over all their rows.
        if (!vergeben) {
            db::FbCursor einzeln(d.connection, d.transaction);
            einzeln.sql() << QStringLiteral("select PART1_VALUE,");
            for (const QString &s : spalten)
                einzeln.sql() << s;
            for (const QString &s : von)
                einzeln.sql() << s;
            einzeln.param(QStringLiteral("RULEID")).setInteger(nkID);
            einzeln.open();
            vergeben.emplace();
            for (; !einzeln.eof(); einzeln.next()) {
                const auto [j, m, tg, q] = periode(einzeln);
                vergeben->insert({einzeln.field(QStringLiteral("PART1_VALUE")).asInt64(), j, m, tg, q});
            }
            einzeln.close();
        }
        const Periode p = periode(summe);
        const auto [j, m, tg, q] = p;
        QString text;
        // The upper bound is left out because it is taken itself: the highest value, or the start
        // of the run. The loop ends early once as many values are found as the count said were
        // missing.
        for (qint64 v = min; v < (lauf ? lauf->von : max) && fehlend > 0; ++v) {
            if (vergeben->count({v, j, m, tg, q}))
                continue;
            text += text.isEmpty() ? periodenText(p) : QStringLiteral(", ");
            text += QString::number(v);
            --fehlend;
        }
        if (!text.isEmpty())
            FehlendeZaehler += QStringLiteral("\r\n") + text;
    }
    summe.close();
    // Each period was put on a line of its own with a leading line break; the first of these is
    // removed here.
    FehlendeZaehler = FehlendeZaehler.trimmed();
    if (!FehlendeZaehler.isEmpty() && !verworfen) {
        // The message adds the heading itself, so it has to be built before the heading is put in
        // front of FehlendeZaehler below. Kinds other than invoices and credit notes get the list
        // only through the parameter.
        if (fragen)
            MeldungWarnung(QStringLiteral("Fehlende (Teil-)Nummern: %1\r\n\r\nBitte überprüfen Sie die %2.")
                               .arg(QStringLiteral("\r\n") + FehlendeZaehler,
                                    nkArt == nkaRechnungen ? QStringLiteral("Rechnungsliste") : QStringLiteral("Gutschriftsliste")));
        FehlendeZaehler = QStringLiteral("Fehlende (Teil-)Nummern: ") + FehlendeZaehler;
    }
    return ergebnis;
}

} // namespace ferolt::documents
