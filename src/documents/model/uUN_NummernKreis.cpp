/*
 * Draws the next number of a numbering range and records it in the numbers table of the range's
 * kind. ErmittleNaechsteNummer first tries obenMitGeladenerRegel, which checks a cached rule and
 * reads the top value in one statement, and otherwise goes through NummernKreisLaden and
 * ErmittleNaechstenNumerischenWert. The object carries the result: the current value in nkFormel
 * is what AktuelleNummerSpeichern later writes, so a number has to be determined or taken over
 * before it is saved. Another record can take the same value in between, which is why one variant
 * of saving checks again.
 */
#include "uUN_NummernKreis.h"

#include "uUN_NummernKreisRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "configuration/GlobalAccess.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/core/FeroltException.h"

#include <QHash>
#include <QObject>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace ferolt::documents {

namespace {

auto cursor(db::FbTransaction *t) { return NummernKreisCursor(t); }

// The highest running value given out: a range that holds it has no next one. One below the
// 64-bit top, as the numbers tables' triggers note the value after each one they meet.
constexpr qint64 hoechsterWert = std::numeric_limits<qint64>::max() - 1;

// The date that stands for "no lower bound".
const QDate keinDatum(1899, 12, 30);

// USED_AT is stored as midnight of the document's day, so a lower bound built here takes in that
// whole day.
QDateTime tagesBeginn(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Surrounding blanks and leading zeros are accepted, so " 007 " gives 7. Text such as "12a", an
// empty string or digits beyond 64 bits give nothing.
std::optional<qint64> alsGanzzahl(const QString &text)
{
    bool ok; // set either way by toLongLong
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// The rule's top value, the start of its last run without a gap (kept by the numbers tables'
// triggers) and whether the asking record holds a value from :AB on, as columns of one statement.
// The top is read before the run's start: a run started meanwhile is then seen with it. A new
// record (0) needs no look of its own: a number without its record starts a new run.
QString laufSpalten(const TNummernKreisTabellen &tab, std::int32_t VorgangsID)
{
    // freiNachLauf reads the three columns by position, so their order is fixed. Adding 0 to a
    // column keeps Firebird from using an index on it, which leaves the last look to the record's
    // own column. For record 0 that look is a typed null, and :RECORD and :AB are then absent from
    // the statement, which is why laufParameter sets nothing.
    return QStringLiteral("(select first 1 PART1_VALUE from %1 where (NUMERATION_RULEID = :NUMERATION_RULEID) order by PART1_VALUE desc), "
                          "(select first 1 RUN_FROM from SUP_NUMERATION_RUNS where (NUMERATION_RULEID = :NUMERATION_RULEID) "
                          "order by RUN_FROM desc), ")
               .arg(tab.Tabelle)
           + (VorgangsID == 0 ? QStringLiteral("cast(null as integer)")
                              : QStringLiteral("(select first 1 1 from %1 where (%2 = :RECORD) and (NUMERATION_RULEID + 0 = :NUMERATION_RULEID) "
                                               "and (PART1_VALUE + 0 >= :AB))")
                                    .arg(tab.Tabelle, tab.VorgangsFeld));
}

void laufParameter(db::FbCursor &q, std::int32_t VorgangsID, std::int64_t Ab)
{
    if (VorgangsID == 0)
        return;
    q.param(QStringLiteral("RECORD")).setInteger(VorgangsID);
    q.param(QStringLiteral("AB")).setValue(QVariant(qint64(Ab)));
}

// From those columns at `spalte`: the first value from Wert on that no other record holds, when
// they tell it; none when the search must look.
std::optional<std::int64_t> freiNachLauf(db::FbCursor &q, int spalte, std::int64_t Wert)
{
    if (Wert > hoechsterWert)
        return std::nullopt;
    // An empty range or a value above the top is free at once: with a top of 40, asking from 45
    // gives 45.
    if (q.fieldByIndex(spalte).isNull() || Wert > q.fieldByIndex(spalte).asInt64())
        return Wert;
    const qint64 oben = q.fieldByIndex(spalte).asInt64();
    // The asking record's own value in the run would be free for it: the search finds it.
    if (q.fieldByIndex(spalte + 1).isNull() || Wert < q.fieldByIndex(spalte + 1).asInt64() || !q.fieldByIndex(spalte + 2).isNull()
        || oben >= hoechsterWert)
        return std::nullopt;
    // The run reaches from its start to the top without a gap, so everything from Wert to the top
    // is taken. With a run from 10 to 40, asking from 12 gives 41; asking from 5 was left to the
    // search, as there may be a gap below 10.
    return oben + 1;
}

} // namespace

// The document's date if one is known, else today. Period bounds, the date placeholders of the
// number and the USED_AT written all go by it, so the date must be set before a number is
// determined.
QDate TNummernKreis::belegDatum() const
{
    return nkErstellDatumDesVorgangs.isValid() ? nkErstellDatumDesVorgangs.date() : QDate::currentDate();
}

QString TNummernKreis::KompletteNummer() const
{
    return nkFormel.NummerZusammensetzen(belegDatum(), nkFormel.NumerischerAnteil().AktuellerWert, nkAnzahlAktiveTeile);
}

bool TNummernKreis::HoechsterWertErreicht() const { return nkFormel.NumerischerAnteil().AktuellerWert >= hoechsterWert; }

QString TNummernKreis::NummerWeiterzaehlen()
{
    // Past the highest value the count would wrap into negative numbers: it stays for the retry to end.
    if (HoechsterWertErreicht())
        return KompletteNummer();
    nkFormel.SetzeAktuellenNumerischenWert(nkFormel.NumerischerAnteil().AktuellerWert + 1);
    return KompletteNummer();
}

void TNummernKreis::KeineFreieNummerMelden() const
{
    MeldungFehler(QStringLiteral("Der Nummernkreis \"%1\" hat keine freie Nummer mehr. Bitte legen Sie einen neuen "
                                 "Nummernkreis an und verwenden Sie diesen.").arg(nkBezeichnung));
}

QString TNummernKreis::NummerNachKonfliktWeiterzaehlen()
{
    // At the highest value nothing follows: the caller's bounded retry ends with its message.
    if (HoechsterWertErreicht())
        return KompletteNummer();
    // The search can answer below the refused value, or negative when it fails, so the larger of
    // the two is taken and a retry moves on. After a refused 17, an answer of 15 gives 18 and an
    // answer of 20 gives 20.
    const std::int64_t weiter = nkFormel.NumerischerAnteil().AktuellerWert + 1;
    const std::int64_t frei = ErmittleNaechstenNumerischenWert(nullptr, nkArt, {});
    nkFormel.SetzeAktuellenNumerischenWert(std::max(weiter, frei));
    return KompletteNummer();
}

void TNummernKreis::NummerNichtMehrFreiMelden()
{
    MeldungHinweis(QStringLiteral("Die ermittelte Nummer ist nicht mehr frei. Es wird jetzt eine neue Nummer ermittelt."),
                   QStringLiteral("Doppelte Nummer"));
}

// A loaded rule as NummernKreisLaden fills the object, kept per connection and rule with the
// record versions of the rule's and its template's rows it was read at. Any change to either row,
// by this workstation or another, commits a new record version, so a stale entry is never used;
// a row the asking transaction itself has changed (not yet committed, maybe changed again) is
// always read afresh.
struct TNummernKreis::GeladeneRegel
{
    qint64 regelVersion = 0;
    // Empty when the left join finds no template row; the comparison treats that as a state of its
    // own.
    std::optional<qint64> vorlagenVersion;
    std::int32_t vorlagenID = 0;
    TNummernkreisTyp typ = nktStammdaten;
    TNummernKreisArt art = nkaKunden;
    QString bezeichnung;
    std::int32_t kontakt = 0, sachbearbeiter = 0;
    bool standard = false;
    QDateTime verkleinertAm;
    TNummernKreisVorlage vorlage;
    std::array<TFormelTeilFix, 4> fix;
    std::array<TTrennZeichen, 4> trenner;
    TFormelTeilVariabel numerisch;
    int aktiveTeile = 0;
    TNummernKreisDatumsArt datumsArt = nkdaKeinDatum;
};

namespace {

using RegelSchluessel = std::pair<const db::FbConnection *, std::int32_t>;

// Never destroyed: a connection that outlives the statics (one of a static object) still finds
// them when it goes.
QHash<RegelSchluessel, TNummernKreis::GeladeneRegel> &geladeneRegeln()
{
    static auto *regeln = new QHash<RegelSchluessel, TNummernKreis::GeladeneRegel>;
    return *regeln;
}

// A connection that detaches (and may attach to another database) or goes away (its address may
// be reused) takes its entries with it.
void beiVerbindungsEndeVergessen(db::FbConnection *c)
{
    // Remembers which connections are already wired, so that repeated loads add no further
    // handlers. A mere disconnect keeps the mark, as the object and its handlers live on.
    // Destruction removes it, so that a new connection at the same address is wired again.
    static auto *beobachtet = new QSet<const db::FbConnection *>;
    if (beobachtet->contains(c))
        return;
    beobachtet->insert(c);
    const auto vergessen = [c] { geladeneRegeln().removeIf([c](const auto &e) { return e.key().first == c; }); };
    QObject::connect(c, &db::FbConnection::disconnected, c, vergessen);
    QObject::connect(c, &QObject::destroyed, [c, vergessen] {
        vergessen();
        beobachtet->remove(c);
    });
}

} // namespace

// Loads the rule into this object, from the cache if the record versions still match and otherwise
// with regelLesen. False means there is no such rule, and the object keeps what it held before.
bool TNummernKreis::NummernKreisLaden(db::FbTransaction *Transaktion, std::int32_t NummernKreisID)
{
    auto s = cursor(Transaktion);
    s->sql() << QStringLiteral("select r.RDB$RECORD_VERSION, t.RDB$RECORD_VERSION, CURRENT_TRANSACTION")
             << QStringLiteral("from SUP_NUMERATION_RULES r left join SUP_NUMERATION_TEMPLATES t on t.ID = r.TEMPLATEID")
             << QStringLiteral("where (r.ID = :ID)");
    s->param(QStringLiteral("ID")).setInteger(NummernKreisID);
    s->open();
    if (s->eof())
        return false;
    const qint64 regelVersion = s->fieldByIndex(0).asInt64();
    const std::optional<qint64> vorlagenVersion =
        s->fieldByIndex(1).isNull() ? std::nullopt : std::optional<qint64>(s->fieldByIndex(1).asInt64());
    const qint64 eigene = s->fieldByIndex(2).asInt64();
    s->close();
    // A record version is the number of the transaction that wrote it, so a version equal to the
    // own number marks a change made here. The row can change again under that number, so the rule
    // is neither taken from the cache nor put in. In transaction 812, a rule version of 812 is
    // read afresh, while one of 790 may come from the cache.
    const bool bestaendig = regelVersion != eigene && vorlagenVersion != eigene;
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    const RegelSchluessel schluessel{d.connection, NummernKreisID};
    const auto g = geladeneRegeln().constFind(schluessel);
    if (bestaendig && g != geladeneRegeln().cend() && g->regelVersion == regelVersion
        && g->vorlagenVersion == vorlagenVersion) {
        regelUebernehmen(NummernKreisID, *g);
        return true;
    }
    if (!regelLesen(Transaktion, NummernKreisID))
        return false;
    if (bestaendig && d.connection) {
        // The versions were read before the rule's content. If another workstation commits in
        // between, the entry carries the older version, fails the next comparison and is read
        // again. The values stand in the order of the struct's fields, so a field added there has
        // to be added here at the same place.
        GeladeneRegel neu{regelVersion, vorlagenVersion, nkVorlagenID, nkTyp, nkArt, nkBezeichnung,
                          nkZugeordneterKontakt, nkZugeordneterSachbearbeiter, nkIstStandard, nkWurdeVerkleinertAm,
                          nkVorlage, {}, {}, nkFormel.NumerischerAnteil(), nkAnzahlAktiveTeile, nkDatumsArt};
        for (int k = 1; k <= 4; ++k) {
            neu.fix[std::size_t(k - 1)] = nkFormel.AlphaNumerischerAnteil(k);
            neu.trenner[std::size_t(k - 1)] = nkFormel.TrennZeichen(k);
        }
        beiVerbindungsEndeVergessen(d.connection);
        geladeneRegeln().insert(schluessel, std::move(neu));
    }
    return true;
}

// The short way to a number. No value means that the caller has to load the rule and search. Until
// a value is certain the object is left unchanged, so the long way starts as if this one had not
// been tried.
std::optional<std::int64_t> TNummernKreis::obenMitGeladenerRegel(db::FbTransaction *Transaktion, std::int32_t NummernKreisID,
                                                                  TNummernKreisArt Art, std::optional<qint64> Behalten)
{
    const auto tab = NummernKreisTabellenZuArt(Art);
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    const auto g = geladeneRegeln().constFind({d.connection, NummernKreisID});
    // Ranges that restart by year, quarter, month or day need the period bounds of the full
    // search. A kind without a table and a rule not yet cached go there as well.
    if (tab.Tabelle.isEmpty() || g == geladeneRegeln().cend() || g->datumsArt != nkdaKeinDatum)
        return std::nullopt;
    // A kept value stands whatever the reset date is; a built-in range never counts one as taken.
    if (Behalten ? NummernKreisID == SystemNummernKreisIDZuNummernKreisArt(g->art) : g->verkleinertAm.isValid())
        return std::nullopt;
    // The rule's record versions and the top of a never-restarting range in one statement: most
    // numbers are drawn from a rule unchanged since its last use.
    auto q = cursor(Transaktion);
    q->sql() << QStringLiteral("select r.RDB$RECORD_VERSION, t.RDB$RECORD_VERSION, CURRENT_TRANSACTION, ");
    if (Behalten) {
        // A kept value in the run up to the top, held by none of the asking record's, is taken by
        // another: the top's successor follows. Any other case goes to the search.
        q->sql() << laufSpalten(tab, nkVorgangsID)
                 << QStringLiteral("from SUP_NUMERATION_RULES r left join SUP_NUMERATION_TEMPLATES t on t.ID = r.TEMPLATEID");
    } else {
        // The top row of every other record's: a dated one is the top, an undated one is a taken
        // value that the search steps over.
        q->sql() << QStringLiteral("o.ID, o.PART1_VALUE, o.USED_AT")
                 << QStringLiteral("from SUP_NUMERATION_RULES r left join SUP_NUMERATION_TEMPLATES t on t.ID = r.TEMPLATEID")
                 << QStringLiteral("left join (select first 1 ID, PART1_VALUE, USED_AT from ") + tab.Tabelle
                 << QStringLiteral("where (NUMERATION_RULEID = :NUMERATION_RULEID)")
                        + (nkVorgangsID > 0 ? QStringLiteral(" and (") + tab.VorgangsFeld + QStringLiteral(" <> :INSTANCEID)") : QString())
                 << QStringLiteral("order by PART1_VALUE desc) o on 1 = 1");
    }
    q->sql() << QStringLiteral("where (r.ID = :ID)");
    if (Behalten) {
        laufParameter(*q, nkVorgangsID, *Behalten);
    } else if (nkVorgangsID > 0) {
        q->param(QStringLiteral("INSTANCEID")).setInteger(nkVorgangsID);
    }
    q->param(QStringLiteral("NUMERATION_RULEID")).setInteger(NummernKreisID);
    q->param(QStringLiteral("ID")).setInteger(NummernKreisID);
    q->open();
    if (q->eof())
        return std::nullopt;
    const qint64 eigene = q->fieldByIndex(2).asInt64();
    const std::optional<qint64> vorlagenVersion =
        q->fieldByIndex(1).isNull() ? std::nullopt : std::optional<qint64>(q->fieldByIndex(1).asInt64());
    if (q->fieldByIndex(0).asInt64() != g->regelVersion || vorlagenVersion != g->vorlagenVersion
        || g->regelVersion == eigene || vorlagenVersion == eigene)
        return std::nullopt;
    std::int64_t wert = 0;
    if (Behalten) {
        const std::optional<std::int64_t> frei = freiNachLauf(*q, 3, *Behalten);
        if (!frei)
            return std::nullopt;
        wert = *frei;
    } else {
        // Column 3 is the ID of the top row and null when no other record holds a number, which
        // gives the start value. A dated top of 57 gives 58. An undated top, or one at the highest
        // value, is left to the search.
        const bool leer = q->fieldByIndex(3).isNull();
        if (!leer && (q->fieldByIndex(5).isNull() || q->fieldByIndex(4).asInt64() >= hoechsterWert))
            return std::nullopt;
        wert = leer ? g->numerisch.StartWert : q->fieldByIndex(4).asInt64() + 1;
    }
    // The value is settled here, and the object takes over rule and value together. The set of
    // taken values is dropped because it was read for an earlier search.
    regelUebernehmen(NummernKreisID, *g);
    nkVergebeneWerte.reset();
    nkFormel.SetzeAktuellenNumerischenWert(wert);
    return wert;
}

void TNummernKreis::regelUebernehmen(std::int32_t NummernKreisID, const GeladeneRegel &g)
{
    nkID = NummernKreisID;
    nkVorlagenID = g.vorlagenID;
    nkTyp = g.typ;
    nkArt = g.art;
    nkBezeichnung = g.bezeichnung;
    nkZugeordneterKontakt = g.kontakt;
    nkZugeordneterSachbearbeiter = g.sachbearbeiter;
    nkIstStandard = g.standard;
    nkWurdeVerkleinertAm = g.verkleinertAm;
    nkVorlage = g.vorlage;
    for (int k = 1; k <= 4; ++k) {
        nkFormel.AlphaNumerischerAnteil(k) = g.fix[std::size_t(k - 1)];
        nkFormel.TrennZeichen(k) = g.trenner[std::size_t(k - 1)];
    }
    nkFormel.NumerischerAnteil() = g.numerisch;
    nkAnzahlAktiveTeile = g.aktiveTeile;
    nkDatumsArt = g.datumsArt;
    // Not kept in the cache, because the pattern is built with the document's date, which can
    // differ from one object to the next.
    nkRegularExpression = nkFormel.PruefMusterZusammensetzen(belegDatum(), nkAnzahlAktiveTeile);
}

// Reads rule and template afresh and rebuilds the members derived from them. The order matters:
// the formula parts need the template, ErmittleDatumsArt needs both, and the check pattern needs
// the count of active parts.
bool TNummernKreis::regelLesen(db::FbTransaction *Transaktion, std::int32_t NummernKreisID)
{
    auto q = cursor(Transaktion);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_NUMERATION_RULES") << QStringLiteral("where (ID = :ID)");
    q->param(QStringLiteral("ID")).setInteger(NummernKreisID);
    q->open();
    if (q->eof())
        return false;
    const auto text = [&](const QString &f) { return q->field(f).asString(); };
    nkID = NummernKreisID;
    nkVorlagenID = q->field(QStringLiteral("TEMPLATEID")).asInteger();
    nkTyp = IntegerZuNummernkreisTyp(q->field(QStringLiteral("RULE_TYPE")).asInteger());
    const int art = q->field(QStringLiteral("ASSIGNED_TO")).asInteger();
    nkArt = art >= 1 && art <= nkaInventuren ? TNummernKreisArt(art) : nkaKunden;
    nkBezeichnung = text(QStringLiteral("RULE_LABEL"));
    nkZugeordneterKontakt = q->field(QStringLiteral("CONTACTID")).asInteger();
    nkZugeordneterSachbearbeiter = q->field(QStringLiteral("USERID")).asInteger();
    nkIstStandard = q->field(QStringLiteral("DEFAULT_RULE")).asInteger() == -1;
    nkWurdeVerkleinertAm = q->field(QStringLiteral("REDUCED_AT")).isNull()
                               ? QDateTime()
                               : tagesBeginn(q->field(QStringLiteral("REDUCED_AT")).asDate());
    // PART1 is the numeric start value, which shifts the fixed parts by one: PART2 to PART5 become
    // parts 1 to 4. Index 0 of both arrays stays unused so that k can index them directly.
    const qint64 start = q->field(QStringLiteral("PART1")).asInt64();
    QString teile[5], trenner[5];
    for (int k = 1; k <= 4; ++k) {
        teile[k] = text(QStringLiteral("PART%1").arg(k + 1));
        trenner[k] = text(QStringLiteral("SEPERATOR%1").arg(k));
    }

    nkVorlage = TNummernKreisVorlage{};
    nkVorlage.HoleVorlageAusDatebank(Transaktion, nkVorlagenID);
    // Every part and separator is set below.
    int aktiv = 1;
    // The count starts at 1 for the numeric part, so two active fixed parts give 3. An inactive
    // part gets position -1 so that a lookup by position does not find it, while the separators
    // are taken over regardless.
    for (int k = 1; k <= 4; ++k) {
        TFormelTeilFix &fix = nkFormel.AlphaNumerischerAnteil(k);
        const TNummernKreisVorlageTeil &t = nkVorlage.Teil(k);
        fix = TFormelTeilFix{};
        fix.WirdVerwendet = t.Aktiv;
        fix.Position = t.Aktiv ? t.Position : -1;
        if (t.Aktiv) {
            fix.Bezeichner = t.Bezeichnung;
            fix.AktuellerWert = teile[k];
            ++aktiv;
        }
        TTrennZeichen &tz = nkFormel.TrennZeichen(k);
        tz = {QStringLiteral("Trennzeichen %1").arg(k), trenner[k], k, true};
    }
    TFormelTeilVariabel &na = nkFormel.NumerischerAnteil();
    na = {nkVorlage.Teil(5).Bezeichnung, -1, start, nkVorlage.Teil(5).Position, true};
    nkAnzahlAktiveTeile = aktiv;
    nkDatumsArt = ErmittleDatumsArt();
    nkRegularExpression = nkFormel.PruefMusterZusammensetzen(belegDatum(), nkAnzahlAktiveTeile);
    return true;
}

// Derives the restart period from the placeholders in the active fixed parts. A range may restart
// only if its numbers still tell the periods apart: year with month and day restarts daily, year
// with month monthly, year with quarter quarterly, year alone yearly. Without the year, or with a
// day but no month, numbers would recur, so such a range counts on without a restart.
TNummernKreisDatumsArt TNummernKreis::ErmittleDatumsArt() const
{
    bool j = false, m = false, t = false, q = false;
    for (int k = 1; k <= 4; ++k) {
        if (!nkVorlage.Teil(k).Aktiv)
            continue;
        const QString s = nkFormel.AlphaNumerischerAnteil(k).AktuellerWert.trimmed().toUpper();
        j = j || s == QStringLiteral("<JAHR>");
        m = m || s == QStringLiteral("<MONAT>");
        t = t || s == QStringLiteral("<TAG>");
        q = q || s == QStringLiteral("<QUARTAL>");
    }
    if (!j)
        return nkdaKeinDatum;
    if (m && t)
        return nkdaNeueNummerInnerhalbEinesTages;
    if (m)
        return nkdaNeueNummerInnerhalbEinesMonats;
    if (t)
        return nkdaKeinDatum;
    return q ? nkdaNeueNummerInnerhalbEinesQuartals : nkdaNeueNummerInnerhalbEinesJahres;
}

// Finds the next free value for the loaded rule, stores it in nkFormel and returns it. -2 means
// the kind has no numbers table, -1 that the range is exhausted, which has then been reported to
// the user; in both cases nkFormel keeps its value. A first guess comes from the kept value, the
// top row or the start value, and values already taken are then stepped over.
std::int64_t TNummernKreis::ErmittleNaechstenNumerischenWert(db::FbTransaction *Transaktion, TNummernKreisArt Art,
                                                             const QString &BeizubehaltendeNummer)
{
    // A kind has all of its table names or none.
    const auto tab = NummernKreisTabellenZuArt(Art);
    if (tab.Tabelle.isEmpty())
        return -2;
    const QDate d = belegDatum();
    const bool reset = nkWurdeVerkleinertAm.isValid();
    const QDate reduziert = nkWurdeVerkleinertAm.date();
    const std::int64_t start = nkFormel.NumerischerAnteil().StartWert;
    const std::optional<qint64> behalten = alsGanzzahl(BeizubehaltendeNummer);
    std::int64_t wert = start;
    // A kept value of a never-restarting range stands whatever the top is: one look whether
    // another record holds it, and when one does the search goes on from the next value.
    const bool behaltenGilt = nkDatumsArt == nkdaKeinDatum && behalten;
    bool frei = false;
    // The successor of a value taken; at the highest value the range has no number left.
    bool erschoepft = false;
    // Steps to the next value and notes exhaustion on the way: 41 gives 42, while the highest
    // value comes back unchanged with erschoepft set, which ends the loop further down.
    const auto danach = [&](qint64 v) {
        erschoepft = erschoepft || v >= hoechsterWert;
        return erschoepft ? v : v + 1;
    };
    if (behaltenGilt) {
        // With 100 to be kept, 100 is used if no other record holds it; if one does, the search
        // starts from 101.
        frei = !IstWertBeiAnderemVergeben(Transaktion, *behalten);
        wert = frei && *behalten <= hoechsterWert ? *behalten : danach(*behalten);
    }
    // Quarterly ranges take the lowest free value of the quarter: no search for the top row.
    if (!behaltenGilt && nkDatumsArt != nkdaNeueNummerInnerhalbEinesQuartals) {
        QDate ab = keinDatum;
        QString ordnung = QStringLiteral("order by PART1_VALUE desc");
        // The lower bound says which used numbers count for the top. Without a reset a
        // never-restarting range goes back to the null date and takes in its whole history. After
        // a reset it starts at that day, so older, higher values no longer push the count up.
        switch (nkDatumsArt) {
        case nkdaKeinDatum: ab = reset ? reduziert : keinDatum; break;
        case nkdaNeueNummerInnerhalbEinesJahres: ab = QDate(d.year(), 1, 1); break;
        case nkdaNeueNummerInnerhalbEinesMonats:
            // After a reset the newest use leads, not the highest value. If 500 was used on the
            // 3rd and the range was set back to 20 on the 10th, both rows lie in the month;
            // ordering by date puts 20 first, and the count goes on with 21.
            ab = reset ? QDate(reduziert.year(), reduziert.month(), 1) : QDate(d.year(), d.month(), 1);
            if (reset)
                ordnung = QStringLiteral("order by USED_AT desc, PART1_VALUE desc");
            break;
        case nkdaNeueNummerInnerhalbEinesTages:
            ab = reset ? reduziert : d;
            if (reset)
                ordnung = QStringLiteral("order by USED_AT desc, PART1_VALUE desc");
            break;
        default: break;
        }
        auto q = cursor(Transaktion);
        q->sql() << QStringLiteral("select first 1 *") << QStringLiteral("from ") + tab.Tabelle;
        if (nkVorgangsID > 0) {
            q->sql() << QStringLiteral("where (NUMERATION_RULEID = :NUMERATION_RULEID) and (USED_AT >= :USED_AT) and (")
                            + tab.VorgangsFeld + QStringLiteral(" <> :INSTANCEID)");
        } else {
            q->sql() << QStringLiteral("where (NUMERATION_RULEID = :NUMERATION_RULEID) and (USED_AT >= :USED_AT)");
        }
        q->sql() << ordnung;
        if (nkVorgangsID > 0)
            q->param(QStringLiteral("INSTANCEID")).setInteger(nkVorgangsID);
        q->param(QStringLiteral("NUMERATION_RULEID")).setInteger(nkID);
        q->param(QStringLiteral("USED_AT")).setDateTime(tagesBeginn(ab));
        q->open();
        if (!q->eof()) {
            const qint64 oben = q->field(QStringLiteral("PART1_VALUE")).asInt64();
            const QDate benutzt = q->field(QStringLiteral("USED_AT")).asDate();
            // The bound has no upper end, so the row may come from a later period than the
            // document's. For a document dated last year, a top row from this year does not count:
            // the guess is the start value, and the step-up below passes over values already used
            // in that year.
            switch (nkDatumsArt) {
            case nkdaKeinDatum: wert = danach(oben); break;
            case nkdaNeueNummerInnerhalbEinesJahres: wert = benutzt.year() == d.year() ? danach(oben) : start; break;
            case nkdaNeueNummerInnerhalbEinesMonats:
                wert = benutzt.year() == d.year() && benutzt.month() == d.month() ? danach(oben) : start;
                break;
            case nkdaNeueNummerInnerhalbEinesTages: wert = benutzt == d ? danach(oben) : start; break;
            default: break;
            }
        }
    }
    nkVergebeneWerte.reset();
    // The short cut jumps over an unbroken block at once; if it cannot tell, the values are tried
    // one after the other. A kept value found free skips both.
    if (!frei && !erschoepft) {
        if (const std::optional<std::int64_t> ohneLuecke = ersterFreierWertOhneLuecke(Transaktion, wert))
            wert = *ohneLuecke;
        else
            while (!erschoepft && IstNumerischerWertVergeben(Transaktion, false, wert))
                wert = danach(wert);
    }
    if (erschoepft) {
        // Past the highest value a count wraps to a negative number, which no document may carry.
        KeineFreieNummerMelden();
        return -1;
    }
    nkFormel.SetzeAktuellenNumerischenWert(wert);
    return wert;
}

// Answers the first free value from Wert on without trying them one by one, or nothing when the
// values alone do not tell. It asks the recorded run first and counts the rows only if that gives
// no answer.
std::optional<std::int64_t> TNummernKreis::ersterFreierWertOhneLuecke(db::FbTransaction *Transaktion, std::int64_t Wert)
{
    // In a restarting range the same value may occur once per period, and a built-in range counts
    // none as taken, so neither can be judged by the plain values.
    if (nkDatumsArt != nkdaKeinDatum || nkID == SystemNummernKreisIDZuNummernKreisArt(nkArt))
        return std::nullopt;
    const auto tab = NummernKreisTabellenZuArt(nkArt);
    {
        auto l = cursor(Transaktion);
        l->sql() << QStringLiteral("select ") + laufSpalten(tab, nkVorgangsID) << QStringLiteral("from RDB$DATABASE");
        l->param(QStringLiteral("NUMERATION_RULEID")).setInteger(nkID);
        laufParameter(*l, nkVorgangsID, Wert);
        l->open();
        if (const std::optional<std::int64_t> frei = freiNachLauf(*l, 0, Wert))
            return frei;
    }
    // A kept value far below the top would otherwise fetch every taken value above it: when the
    // values from it up to the top leave no gap, the top's successor is the first free one.
    auto q = cursor(Transaktion);
    q->sql() << QStringLiteral("select count(distinct PART1_VALUE), max(PART1_VALUE)") << QStringLiteral("from ") + tab.Tabelle
             << QStringLiteral("where (NUMERATION_RULEID = :NUMERATION_RULEID) and (PART1_VALUE >= :AB) and (")
                    + tab.VorgangsFeld + QStringLiteral(" <> :ID)");
    q->param(QStringLiteral("NUMERATION_RULEID")).setInteger(nkID);
    q->param(QStringLiteral("AB")).setValue(QVariant(qint64(Wert)));
    q->param(QStringLiteral("ID")).setInteger(nkVorgangsID);
    q->open();
    // If as many different values exist as the span is wide, there is no gap. Asking from 5 with
    // 5, 6, 7 and 8 taken gives 4 values and 8 - 5 + 1 = 4, so 9 is free; without 6 it is 3
    // against 4. The count is distinct because two rows with one value would hide a gap.
    const qint64 anzahl = q->fieldByIndex(0).asInt64();
    if (anzahl == 0)
        return Wert;
    const qint64 oben = q->fieldByIndex(1).asInt64();
    if (oben - Wert + 1 == anzahl && oben < hoechsterWert)
        return oben + 1;
    return std::nullopt; // a gap: the value-by-value step-up finds it
}

bool TNummernKreis::IstWertBeiAnderemVergeben(db::FbTransaction *Transaktion, std::int64_t Wert)
{
    if (nkID == SystemNummernKreisIDZuNummernKreisArt(nkArt))
        return false;
    const auto tab = NummernKreisTabellenZuArt(nkArt);
    auto q = cursor(Transaktion);
    q->sql() << QStringLiteral("select first 1 ID") << QStringLiteral("from ") + tab.Tabelle
             << QStringLiteral("where (NUMERATION_RULEID = :NUMERATION_RULEID) and (PART1_VALUE = :PART1_VALUE) and (")
                    + tab.VorgangsFeld + QStringLiteral(" <> :ID)");
    q->param(QStringLiteral("NUMERATION_RULEID")).setInteger(nkID);
    q->param(QStringLiteral("PART1_VALUE")).setValue(QVariant(qint64(Wert)));
    q->param(QStringLiteral("ID")).setInteger(nkVorgangsID);
    q->open();
    return !q->eof();
}

// Tells whether another record already holds this number. In a never-restarting range the value
// alone decides; in a restarting one the composed number does, since values recur from period to
// period. A built-in range answers false.
bool TNummernKreis::IstNumerischerWertVergeben(db::FbTransaction *Transaktion, bool NeuOeffnen, std::int64_t Wert)
{
    if (nkID == SystemNummernKreisIDZuNummernKreisArt(nkArt))
        return false;
    const auto tab = NummernKreisTabellenZuArt(nkArt); // a loaded kind is always one with tables
    if (nkDatumsArt == nkdaKeinDatum) {
        // The set covers values from nkVergebeneAb upwards, so a lower value needs a new read.
        // NeuOeffnen forces one, which the check before saving needs in order to see numbers
        // stored since the search.
        if (NeuOeffnen || Wert < nkVergebeneAb)
            nkVergebeneWerte.reset();
        if (!nkVergebeneWerte) {
            // One round trip for the whole step-up: the values from the first one asked upwards
            // are then looked up in memory.
            auto q = cursor(Transaktion);
            q->sql() << QStringLiteral("select ID, PART1_VALUE") << QStringLiteral("from ") + tab.Tabelle
                     << QStringLiteral("where (NUMERATION_RULEID = :NUMERATION_RULEID) and (PART1_VALUE >= :AB) and (")
                            + tab.VorgangsFeld + QStringLiteral(" <> :ID);");
            q->param(QStringLiteral("NUMERATION_RULEID")).setInteger(nkID);
            q->param(QStringLiteral("AB")).setValue(QVariant(qint64(Wert)));
            q->param(QStringLiteral("ID")).setInteger(nkVorgangsID);
            nkVergebeneAb = Wert;
            q->open();
            QSet<qint64> werte;
            for (; !q->eof(); q->next())
                werte.insert(q->field(QStringLiteral("PART1_VALUE")).asInt64());
            nkVergebeneWerte = std::move(werte);
        }
        return nkVergebeneWerte->contains(Wert);
    }
    auto q = cursor(Transaktion);
    q->sql() << QStringLiteral("select ID, USED_AT, PART1_VALUE") << QStringLiteral("from ") + tab.Tabelle
             << QStringLiteral("where (NUMERATION_RULEID = :NUMERATION_RULEID) and (PART1_VALUE = :PART1_VALUE) and (")
                    + tab.VorgangsFeld + QStringLiteral(" <> :ID);");
    q->param(QStringLiteral("NUMERATION_RULEID")).setInteger(nkID);
    q->param(QStringLiteral("PART1_VALUE")).setValue(QVariant(qint64(Wert)));
    q->param(QStringLiteral("ID")).setInteger(nkVorgangsID);
    q->open();
    // The number of each row is composed with that row's date and compared with the own one. In a
    // monthly range, value 12 of March and value 12 of April give different texts, so the March
    // row does not block April.
    const QString eigene = nkFormel.NummerZusammensetzen(belegDatum(), Wert, nkAnzahlAktiveTeile);
    bool vergeben = false;
    for (; !q->eof() && !vergeben; q->next())
        vergeben = nkFormel.NummerZusammensetzen(q->field(QStringLiteral("USED_AT")).asDate(), Wert, nkAnzahlAktiveTeile)
                   == eigene;
    return vergeben;
}

// Determines the complete number for a record. An empty string means a range ID below 1, a rule
// not found, a kind without a table or an exhausted range.
QString TNummernKreis::ErmittleNaechsteNummer(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                              TNummernKreisArt AktuelleNummernKreisArt, std::int32_t VorgangsID,
                                              const QDateTime &DatumDesVorgangs, const QString &BeizubehaltendeNummer)
{
    // An invalid date or an ID below 1 leaves the object's earlier value in force. Both are set
    // before the first lookup, which goes by this date and leaves out the record's own row.
    if (DatumDesVorgangs.isValid())
        nkErstellDatumDesVorgangs = DatumDesVorgangs;
    if (VorgangsID > 0)
        nkVorgangsID = VorgangsID;
    if (FuerNummernKreisID < 1)
        return {};
    if (const std::optional<std::int64_t> v = obenMitGeladenerRegel(Transaktion, FuerNummernKreisID, AktuelleNummernKreisArt,
                                                                    alsGanzzahl(BeizubehaltendeNummer)))
        return nkFormel.NummerZusammensetzen(belegDatum(), *v, nkAnzahlAktiveTeile);
    // A rule without a row gives no number rather than the previous rule's.
    if (!NummernKreisLaden(Transaktion, FuerNummernKreisID)) {
        MeldungFehler(QStringLiteral("Der Nummernkreis %1 wurde nicht gefunden.").arg(FuerNummernKreisID));
        return {};
    }
    const std::int64_t v = ErmittleNaechstenNumerischenWert(Transaktion, AktuelleNummernKreisArt, BeizubehaltendeNummer);
    if (v < 0)
        return {};
    return nkFormel.NummerZusammensetzen(belegDatum(), v, nkAnzahlAktiveTeile);
}

std::int64_t TNummernKreis::ErmittleNaechsteLaufendeNummer(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                                           TNummernKreisArt AktuelleNummernKreisArt)
{
    if (FuerNummernKreisID < 1)
        return 0;
    if (const std::optional<std::int64_t> v = obenMitGeladenerRegel(Transaktion, FuerNummernKreisID, AktuelleNummernKreisArt))
        return *v;
    if (!NummernKreisLaden(Transaktion, FuerNummernKreisID))
        return 0;
    return ErmittleNaechstenNumerischenWert(Transaktion, AktuelleNummernKreisArt, {});
}

QString TNummernKreis::ErmittleNaechsteNummerZuVorhandenemNummernkreis(db::FbTransaction *Transaktion,
                                                                       const TNummernKreis &NummernkreisAlsGrundlage)
{
    const TNummernKreis &b = NummernkreisAlsGrundlage;
    if (b.nkErstellDatumDesVorgangs.isValid())
        nkErstellDatumDesVorgangs = b.nkErstellDatumDesVorgangs;
    NummernKreisLaden(Transaktion, b.nkID);
    // Loading put the stored rule's numeric part into nkFormel, so the base's part is copied over
    // it afterwards. The count goes on from the base in memory: with 57 there, the value here is
    // 58.
    nkFormel.NumerischerAnteil() = b.nkFormel.NumerischerAnteil();
    nkFormel.SetzeAktuellenNumerischenWert(b.nkFormel.NumerischerAnteil().AktuellerWert + 1);
    return b.nkFormel.NummerZusammensetzen(belegDatum(), nkFormel.NumerischerAnteil().AktuellerWert, nkAnzahlAktiveTeile);
}

// Gives the value the range stands at, where ErmittleNaechstenNumerischenWert gives the one to use
// next. The asking record's own row counts here. Without a row of the document's period the start
// value is answered.
std::int64_t TNummernKreis::ErmittleAktuellenNumerischenWert(db::FbTransaction *Transaktion, TNummernKreisArt Art)
{
    const auto tab = NummernKreisTabellenZuArt(Art); // called with the loaded kind, which has tables
    const QDate d = belegDatum();
    QDate ab = d;
    switch (nkDatumsArt) {
    case nkdaKeinDatum: ab = nkWurdeVerkleinertAm.isValid() ? nkWurdeVerkleinertAm.date() : keinDatum; break;
    case nkdaNeueNummerInnerhalbEinesJahres: ab = QDate(d.year(), 1, 1); break;
    case nkdaNeueNummerInnerhalbEinesMonats: ab = QDate(d.year(), d.month(), 1); break;
    default: break;
    }
    auto q = cursor(Transaktion);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from ") + tab.Tabelle
             << QStringLiteral("where (NUMERATION_RULEID = :NUMERATION_RULEID) and (USED_AT >= :USED_AT)")
             << QStringLiteral("order by PART1_VALUE desc");
    q->param(QStringLiteral("NUMERATION_RULEID")).setInteger(nkID);
    q->param(QStringLiteral("USED_AT")).setDateTime(tagesBeginn(ab));
    q->open();
    std::int64_t wert = nkFormel.NumerischerAnteil().StartWert;
    if (!q->eof()) {
        const qint64 oben = q->field(QStringLiteral("PART1_VALUE")).asInt64();
        const QDate u = q->field(QStringLiteral("USED_AT")).asDate();
        bool gilt = false;
        switch (nkDatumsArt) {
        case nkdaKeinDatum: gilt = true; break;
        case nkdaNeueNummerInnerhalbEinesJahres: gilt = u.year() == d.year(); break;
        case nkdaNeueNummerInnerhalbEinesMonats: gilt = u.year() == d.year() && u.month() == d.month(); break;
        case nkdaNeueNummerInnerhalbEinesTages: gilt = u == d; break;
        case nkdaNeueNummerInnerhalbEinesQuartals: gilt = u.year() == d.year() && QuartalZuDatum(u) == QuartalZuDatum(d); break;
        }
        if (gilt)
            wert = oben;
    }
    return wert;
}

void TNummernKreis::VerkleinertAmSetzen(db::FbTransaction *Transaktion, const QDateTime &Datum)
{
    const QVariant reduziert = Datum.isValid() ? QVariant(tagesBeginn(Datum.date())) : QVariant();
    // The two variants exclude each other: one updates the row if its reset date differs, the
    // other if it is the same. "is distinct from" treats null as a value, so setting a date on a
    // range never reset and clearing an existing one both count as a change.
    const auto stempeln = [&](db::FbCursor &q, bool mitDatum) {
        q.sql() << (mitDatum ? QStringLiteral("update SUP_NUMERATION_RULES set EDITUSER = :EDITUSER, EDITDATE = :EDITDATE, REDUCED_AT = :REDUCED_AT")
                             : QStringLiteral("update SUP_NUMERATION_RULES set EDITUSER = :EDITUSER, EDITDATE = :EDITDATE"))
                << QStringLiteral("where (ID = :ID) and (REDUCED_AT is %1 distinct from :REDUCED_AT)").arg(mitDatum ? QString() : QStringLiteral("not"));
        q.param(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
        q.param(QStringLiteral("EDITDATE")).setDateTime(QDateTime::currentDateTime());
        q.param(QStringLiteral("REDUCED_AT")).setValue(reduziert);
        q.param(QStringLiteral("ID")).setInteger(nkID);
        q.execute();
    };
    // The reset date changes with the caller's transaction. Unchanged, only the stamp of who typed
    // the number is written, at once and aside: in the editor's transaction it held the range's row
    // until the save, and a second workstation typing a number met that lock.
    stempeln(*cursor(Transaktion), true);
    const companycontext::CompanyDatabase d = companycontext::active(nullptr);
    if (d.connection) {
        db::FbTransaction aside(d.connection, db::TransactionOptions{db::Isolation::ReadCommitted, false});
        try {
            db::FbCursor q(d.connection, &aside);
            stempeln(q, false);
            aside.commit();
        } catch (const FeroltException &) {
            // Another workstation stamps it at this moment: the stamp is theirs.
            if (aside.isActive())
                aside.rollback();
        }
    }
    nkWurdeVerkleinertAm = Datum.isValid() ? tagesBeginn(Datum.date()) : QDateTime();
}

// Decides whether a typed value may become the range's current one. 0 accepts it, 251 means taken
// or equal to the current value, 249 and 250 that the reset was not agreed to. With the range at
// 57, a free 40 leads to the question, 57 gives 251 and a free 60 is accepted.
std::uint8_t TNummernKreis::NeueFortlaufendeNummerPruefen(db::FbTransaction *Transaktion, std::int64_t Wert)
{
    const std::int64_t aktuell = ErmittleAktuellenNumerischenWert(Transaktion, nkArt);
    if (IstNumerischerWertVergeben(Transaktion, true, Wert))
        return 251;
    if (Wert < aktuell) {
        switch (FrageJaNeinAbbrechen(QStringLiteral("Diese Nummer ist kleiner als die aktuelle Nummer in der Datenbank. "
                                                    "Soll der Nummernkreis zurückgesetzt werden?"))) {
        case 6:
            // The reset counts from the document's day, or from today without one. Older values
            // that are still in use stay taken and are stepped over.
            VerkleinertAmSetzen(Transaktion, nkErstellDatumDesVorgangs.isValid() ? nkErstellDatumDesVorgangs
                                                                                  : QDateTime::currentDateTime());
            return 0;
        case 7: return 249;
        default: return 250;
        }
    }
    if (Wert == aktuell)
        return 251;
    VerkleinertAmSetzen(Transaktion, QDateTime());
    return 0;
}

// Cuts the fixed parts off a typed number, checks the remaining value and makes it the current one
// if accepted. Besides the codes of NeueFortlaufendeNummerPruefen, 254 means an empty input and
// 253 one that leaves no usable value. FehlermeldungAnzeigen governs the messages shown here, not
// the question about the reset.
std::uint8_t TNummernKreis::UebernehmeNeueFortlaufendeNummer(db::FbTransaction *Transaktion, const QString &KompletteNummer,
                                                             const QDateTime &DatumDesVorgangs, bool FehlermeldungAnzeigen)
{
    if (DatumDesVorgangs.isValid())
        nkErstellDatumDesVorgangs = DatumDesVorgangs;
    QString s = KompletteNummer.trimmed();
    if (s.isEmpty())
        return 254;
    const QDate d = belegDatum();
    // This position splits the text: parts before it are cut from the front, those behind it from
    // the end. "RE-2024-0057" with the value in third place loses "RE-" and then "2024-", which
    // leaves "0057" and so 57.
    const int p = nkFormel.NumerischerAnteil().Position;
    const auto fixAn = [&](int pos) -> const TFormelTeilFix * {
        const TFormelTeilFix *r = nullptr;
        for (int k = 1; k <= 4; ++k)
            if (nkFormel.AlphaNumerischerAnteil(k).WirdVerwendet && nkFormel.AlphaNumerischerAnteil(k).Position == pos)
                r = &nkFormel.AlphaNumerischerAnteil(k);
        return r;
    };
    // The cuts go by length only, as the pattern of the input field has checked the shape.
    for (int k = 1; k <= 4; ++k)
        if (p > k)
            if (const auto *f = fixAn(k))
                s.remove(0, TFormel::FixenTeilDarstellen(f->AktuellerWert, d).size() + nkFormel.TrennZeichen(k).Inhalt.size());
    // From the back, the separator in front of the part goes with it, hence k - 1: "0057-RE" loses
    // "-RE". The loop runs from the last position inwards, as each cut exposes the next part.
    for (int k = 5; k >= 2; --k)
        if (p < k)
            if (const auto *f = fixAn(k))
                s.chop(TFormel::FixenTeilDarstellen(f->AktuellerWert, d).size() + nkFormel.TrennZeichen(k - 1).Inhalt.size());
    const std::optional<qint64> wert = alsGanzzahl(s);
    // Tells digits too many for 64 bits from text that is no number, since both fail to convert:
    // twenty nines bring the message about the size, while "12a" ends in a silent 253.
    const bool nurZiffern = !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); });
    // A value the range cannot count on from (nor a numbers row hold) is no number of it: digits
    // beyond 64 bits as well, which went back to the previous number without a word.
    if ((wert && *wert > hoechsterWert) || (!wert && nurZiffern)) {
        if (FehlermeldungAnzeigen)
            MeldungHinweis(QStringLiteral("Diese Nummer ist zu groß für den Nummernkreis. Bitte nehmen Sie eine kleinere Nummer."));
        return 253;
    }
    // The conversion ignores blanks around the digits, so a remainder such as " 57" from "RE- 57"
    // has to be refused separately.
    if (!wert || s.trimmed() != s)
        return 253;
    // A value the range cannot count on from (nor a numbers row hold) is no number of it.
    if (*wert > hoechsterWert) {
        if (FehlermeldungAnzeigen)
            MeldungHinweis(QStringLiteral("Diese Nummer ist zu groß für den Nummernkreis. Bitte nehmen Sie eine kleinere Nummer."));
        return 253;
    }
    const std::uint8_t r = NeueFortlaufendeNummerPruefen(Transaktion, *wert);
    if (r == 0)
        nkFormel.SetzeAktuellenNumerischenWert(*wert);
    else if (r == 251 && FehlermeldungAnzeigen)
        MeldungHinweis(QStringLiteral("Diese Nummer ist bereits vergeben. Bitte nehmen Sie eine andere Nummer."));
    return r;
}

// Records the current value for the linked record and returns the ID of the numbers row, or -2 for
// a kind without a table. A row already there is updated, so a changed number replaces the old
// one. Nothing is committed here; that is left to the owner of the transaction.
std::int32_t TNummernKreis::nummerSchreiben(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                            std::int32_t VerknuepfungsID, TNummernKreisArt Art, TKontaktTyp KontaktTyp)
{
    // A kind has all of its table names or none.
    const auto tab = NummernKreisTabellenZuArt(Art);
    if (tab.Tabelle.isEmpty())
        return -2;
    // The contact kinds come first in the enumeration. Their rows also carry CONTACTTYPE, so the
    // column and its parameter have to appear together or not at all.
    const bool kontakt = Art <= nkaAllgemeineKontakte;
    auto q = cursor(Transaktion);
    q->sql() << QStringLiteral("select ID from ") + tab.Tabelle << QStringLiteral("where (") + tab.VorgangsFeld + QStringLiteral(" = :VID)");
    q->param(QStringLiteral("VID")).setInteger(VerknuepfungsID);
    q->open();
    std::int32_t id = q->eof() ? 0 : q->field(QStringLiteral("ID")).asInteger();
    q->close();
    const QDateTime jetzt = QDateTime::currentDateTime();
    auto w = cursor(Transaktion);
    if (id == 0) {
        auto g = cursor(Transaktion);
        // A generator value is not given back by a rollback, so the IDs can have gaps.
        g->sql() << QStringLiteral("select gen_id(") + tab.Generator + QStringLiteral(", 1) from RDB$DATABASE");
        g->open();
        id = g->fieldByIndex(0).asInteger();
        // INSERTUSER and INSERTDATE take the edit parameters as well, so that insert and update
        // share the bindings below.
        w->sql() << QStringLiteral("insert into ") + tab.Tabelle
                 << QStringLiteral("(ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USED_AT, ") + tab.VorgangsFeld
                        + QStringLiteral(", NUMERATION_RULEID, PART1_VALUE") + (kontakt ? QStringLiteral(", CONTACTTYPE)") : QStringLiteral(")"))
                 << QStringLiteral("values (:ID, :LOCATION, :EDITUSER, :EDITDATE, :EDITUSER, :EDITDATE, :USED_AT, :VID, "
                                   ":NUMERATION_RULEID, :PART1_VALUE") + (kontakt ? QStringLiteral(", :CONTACTTYPE)") : QStringLiteral(")"));
    } else {
        w->sql() << QStringLiteral("update ") + tab.Tabelle
                 << QStringLiteral("set LOCATION = :LOCATION, EDITUSER = :EDITUSER, EDITDATE = :EDITDATE, USED_AT = :USED_AT, ")
                        + tab.VorgangsFeld + QStringLiteral(" = :VID, NUMERATION_RULEID = :NUMERATION_RULEID, PART1_VALUE = :PART1_VALUE")
                        + (kontakt ? QStringLiteral(", CONTACTTYPE = :CONTACTTYPE") : QString())
                 << QStringLiteral("where (ID = :ID)");
    }
    w->param(QStringLiteral("ID")).setInteger(id);
    w->param(QStringLiteral("LOCATION")).setInteger(companycontext::installationId());
    w->param(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
    w->param(QStringLiteral("EDITDATE")).setDateTime(jetzt);
    // The document's day and not the moment of writing, because the period searches compare this
    // column with day bounds.
    w->param(QStringLiteral("USED_AT")).setDateTime(tagesBeginn(belegDatum()));
    w->param(QStringLiteral("VID")).setInteger(VerknuepfungsID);
    w->param(QStringLiteral("NUMERATION_RULEID")).setInteger(FuerNummernKreisID);
    w->param(QStringLiteral("PART1_VALUE")).setValue(QVariant(qint64(nkFormel.NumerischerAnteil().AktuellerWert)));
    if (kontakt)
        w->param(QStringLiteral("CONTACTTYPE")).setInteger(KontaktTyp);
    w->execute();
    return id;
}

// Saves the number determined earlier, after one more check that it is still free. If it is not,
// the user is told, a new value is looked for before writing, and -1000 tells the caller that the
// number is no longer the one shown. Without such a change the result is the row's ID, or -2 for a
// kind without a table.
std::int32_t TNummernKreis::AktuelleNummerSpeichern(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                                    std::int32_t VerknuepfungsID, TNummernKreisArt AktuelleNummernKreisArt,
                                                    TKontaktTyp KontaktTyp,
                                                    bool UebergebeneTransaktionZurDublettenPruefungNehmen)
{
    // With the caller's transaction the check also sees numbers written in it and not yet
    // committed.
    db::FbTransaction *pruefung = UebergebeneTransaktionZurDublettenPruefungNehmen ? Transaktion : nullptr;
    bool neu = false;
    if (IstNumerischerWertVergeben(pruefung, true, nkFormel.NumerischerAnteil().AktuellerWert)) {
        NummerNichtMehrFreiMelden();
        ErmittleNaechstenNumerischenWert(pruefung, AktuelleNummernKreisArt, {});
        neu = true;
    }
    const std::int32_t id = nummerSchreiben(Transaktion, FuerNummernKreisID, VerknuepfungsID, AktuelleNummernKreisArt, KontaktTyp);
    return id < 0 ? id : neu ? -1000 : id;
}

// This variant checks the number's text against the master data and not the value against the
// numbers table. -100 means it is taken there, and nothing is written.
std::int32_t TNummernKreis::AktuelleNummerSpeichern(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                                    std::int32_t VerknuepfungsID, TNummernKreisArt AktuelleNummernKreisArt,
                                                    const QString &AktuelleVorgangsNummer, TKontaktTyp KontaktTyp)
{
    if (IstNummerInStammdatenVergeben(VerknuepfungsID, AktuelleVorgangsNummer, AktuelleNummernKreisArt, FuerNummernKreisID))
        return -100;
    return nummerSchreiben(Transaktion, FuerNummernKreisID, VerknuepfungsID, AktuelleNummernKreisArt, KontaktTyp);
}

// Looks for the same number on another contact or product. This matters where a built-in range is
// involved, since IstNumerischerWertVergeben counts nothing as taken there. Other kinds and an
// empty number answer false.
bool TNummernKreis::IstNummerInStammdatenVergeben(std::int32_t VorgangsID, const QString &Nummer, TNummernKreisArt Art,
                                                  std::int32_t NummernKreisID)
{
    // The range in use is the one the caller names: a built-in range is never loaded.
    const std::int32_t eingebaut = SystemNummernKreisIDZuNummernKreisArt(Art);
    const bool gilt = nkID == eingebaut || NummernKreisID == eingebaut || (Art <= nkaProdukte && IstNummernKreisInVerwendung(nullptr, eingebaut, Art));
    if (!gilt || Art > nkaProdukte || Nummer.trimmed().isEmpty())
        return false;
    const bool kontakt = Art <= nkaAllgemeineKontakte;
    const QString spalte = kontakt ? QStringLiteral("CONTACTNO") : QStringLiteral("PRODUCTNO");
    auto q = cursor(nullptr);
    q->sql() << QStringLiteral("select ID, %1 as NUMBER").arg(spalte)
             << QStringLiteral("from %1").arg(kontakt ? QStringLiteral("BAS_CONTACTS") : QStringLiteral("BAS_PRODUCTS"))
             << QStringLiteral("where (ID <> :ID) and (%1 = :WHERE_NUMBER)").arg(spalte);
    if (kontakt)
        q->sql() << QStringLiteral("and CONTACTTYPE = :CONTACTTYPE");
    // Contact numbers are compared within one contact type, which is the kind's number plus one.
    if (kontakt)
        q->param(QStringLiteral("CONTACTTYPE")).setInteger(int(Art) + 1);
    q->param(QStringLiteral("ID")).setInteger(VorgangsID);
    q->param(QStringLiteral("WHERE_NUMBER")).setString(Nummer);
    q->open();
    return !q->eof();
}

// Puts the object in the state of a stored record, with its range, date and value. 255 means that
// no range was found for the record or that its rule could not be loaded.
std::uint8_t TNummernKreis::UebernehmeNummernkreisEinstellungenZuVorgangsID(db::FbTransaction *Transaktion,
                                                                            std::int32_t VorgangsID,
                                                                            TNummernKreisArt AktuelleNummernKreisArt)
{
    const std::int32_t r = HoleNummernKreisIDZuVorgang(Transaktion, VorgangsID, AktuelleNummernKreisArt);
    const bool eingebaut = r == SystemNummernKreisIDZuNummernKreisArt(AktuelleNummernKreisArt);
    if (!eingebaut && r < 1)
        return 255;
    // Taken over before loading, as the check pattern is built with this date while the rule is
    // loaded.
    const QDateTime benutzt = HoleVerwendetAmZuVorgang(Transaktion, VorgangsID, AktuelleNummernKreisArt);
    if (benutzt.isValid())
        nkErstellDatumDesVorgangs = benutzt;
    if (!NummernKreisLaden(Transaktion, r))
        return 255;
    if (!eingebaut)
        nkFormel.SetzeAktuellenNumerischenWert(HoleNumerischenWertZuVorgang(Transaktion, VorgangsID, AktuelleNummernKreisArt));
    return 0;
}

bool TNummernKreis::SollNeueNummerZumGeaendertenVorgangsdatumErmitteltWerden(const QDate &AltesVorgangsdatum,
                                                                             const QDate &NeuesVorgangsdatum) const
{
    const QDate &a = AltesVorgangsdatum, &n = NeuesVorgangsdatum;
    // A new number is due once the date leaves the period. Moving from March to April changes
    // month and quarter but not the year. The year is compared in each case, so that March of one
    // year and March of the next differ.
    switch (nkDatumsArt) {
    case nkdaNeueNummerInnerhalbEinesJahres: return a.year() != n.year();
    case nkdaNeueNummerInnerhalbEinesMonats: return a.year() != n.year() || a.month() != n.month();
    case nkdaNeueNummerInnerhalbEinesQuartals: return a.year() != n.year() || QuartalZuDatum(a) != QuartalZuDatum(n);
    default: return true;
    }
}

// Orders two numbers by period first and then by running value: -1, 0 or 1, or -128 if one of the
// formulas lacks a placeholder the period needs. The kind of restart is taken from A alone, so the
// result suits two numbers of the same range.
std::int8_t VergleicheNummernKreisZeitraeume(const TNummernKreis &A, const TNummernKreis &B)
{
    const auto vergleich = [](auto x, auto y) -> std::int8_t { return x < y ? -1 : x > y ? 1 : 0; };
    const auto hat = [&](const QString &platzhalter) {
        return A.Formel().HoleFormelTeilZuPlatzhalter(platzhalter).Position >= 1
               && B.Formel().HoleFormelTeilZuPlatzhalter(platzhalter).Position >= 1;
    };
    const QDate a = A.ErstellDatumDesVorgangs().date(), b = B.ErstellDatumDesVorgangs().date();
    // Holds the pairs to compare, coarsest first. Falling through the cases puts each coarser
    // level in front, so a daily range ends up with year, month, day.
    QList<std::pair<int, int>> stufen;
    switch (A.DatumsArt()) {
    case nkdaKeinDatum: break;
    case nkdaNeueNummerInnerhalbEinesTages:
        if (!hat(QStringLiteral("<TAG>")))
            return -128;
        stufen.prepend({a.day(), b.day()});
        [[fallthrough]];
    case nkdaNeueNummerInnerhalbEinesMonats:
        if (!hat(QStringLiteral("<MONAT>")))
            return -128;
        stufen.prepend({a.month(), b.month()});
        [[fallthrough]];
    case nkdaNeueNummerInnerhalbEinesJahres:
        if (!hat(QStringLiteral("<JAHR>")))
            return -128;
        stufen.prepend({a.year(), b.year()});
        break;
    case nkdaNeueNummerInnerhalbEinesQuartals:
        if (!hat(QStringLiteral("<JAHR>")) || !hat(QStringLiteral("<QUARTAL>")))
            return -128;
        stufen = {{a.year(), b.year()}, {QuartalZuDatum(a), QuartalZuDatum(b)}};
        break;
    }
    // The first level that differs decides. In a yearly range, value 900 of December comes before
    // value 3 of the following January, because the year is compared before the running value.
    for (const auto &[x, y] : stufen)
        if (x != y)
            return vergleich(x, y);
    return vergleich(A.Formel().NumerischerAnteil().AktuellerWert, B.Formel().NumerischerAnteil().AktuellerWert);
}

} // namespace ferolt::documents
