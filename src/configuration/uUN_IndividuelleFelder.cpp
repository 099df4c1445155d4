/*
 * Loads the captions and on/off states of custom fields from SYS_INDIVIDUAL_FIELDS into one list
 * per kind of record and answers questions about them. A data kind is turned into its FIELD_TYPE,
 * and that number less one is the index into ifListen, both when loading and when looking up.
 * Counting and reading go through Liste, whose null result stands for a kind without custom
 * fields. The two static queries use the instance held by the global configuration.
 */
#include "uUN_IndividuelleFelder.h"

#include "Konfiguration.h"
#include "SettingsRows.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbQuery.h"

namespace ferolt::configuration {

namespace {

// FIELD_TYPE of a data kind; 0 for kinds without custom fields.
int fieldType(TDatenArt art)
{
    switch (art) {
    case daKunden: return 1;
    case daLieferanten: return 2;
    case daInteressenten: return 3;
    case daAllgemeineKontakte: return 4;
    case daProdukte: return 5;
    case daAngebote: return 6;
    case daAuftraege: return 7;
    case daLieferscheine: return 8;
    case daRechnungen: return 9;
    case daMahnungen: return 10;
    case daGutschriften: return 11;
    case daBriefe: return 12;
    case daPreisanfragen: return 13;
    case daBestellungen: return 14;
    default: return 0;
    }
}

const TIndividuelleFelder *processWide()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->IndividuelleFelder() : nullptr;
}

} // namespace

std::uint8_t TIndividuelleFelder::IndividuelleFelderAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    // Emptied before the connection is looked up, so a load without a company database leaves
    // empty lists, not those of an earlier load. The result is 0 either way.
    for (auto &l : ifListen)
        l.clear();
    const auto d = companycontext::active(Transaktion);
    if (!d)
        return 0;
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select ID, FIELD_TYPE, LABEL, ISACTIVE") << QStringLiteral("from SYS_INDIVIDUAL_FIELDS")
            << QStringLiteral("where (ID > 0)") << QStringLiteral("order by FIELD_TYPE, ID");
    q.open();
    for (; !q.eof(); q.next()) {
        const int typ = q.field(QStringLiteral("FIELD_TYPE")).asInteger();
        if (typ < 1 || typ > AnzahlArten)
            continue;
        // Append order gives a field its number, which is why the select sorts by ID within a
        // kind: with IDs 31 and 35 for FIELD_TYPE 2, ID 31 becomes number 0 in ifListen[1].
        // Inactive fields are appended too, or the later ones would move down by one.
        ifListen[size_t(typ - 1)].append(
            {q.field(QStringLiteral("LABEL")).asString(), q.field(QStringLiteral("ISACTIVE")).asInteger() == -1});
    }
    return 0;
}

// The pointer leads to the member list, not to a copy, so a later load changes what it shows.
const TListeIndividuelleFelder *TIndividuelleFelder::Liste(TDatenArt DatenArt) const
{
    const int typ = fieldType(DatenArt);
    return typ ? &ifListen[size_t(typ - 1)] : nullptr;
}

int TIndividuelleFelder::AnzahlFelder(TDatenArt DatenArt) const
{
    const auto *l = Liste(DatenArt);
    return l ? int(l->size()) : 0;
}

int TIndividuelleFelder::AnzahlAktivierteFelder(TDatenArt DatenArt) const
{
    const auto *l = Liste(DatenArt);
    return l ? int(std::count_if(l->begin(), l->end(), [](const TIndividuellesFeld &f) { return f.Aktiviert; })) : 0;
}

TIndividuellesFeld TIndividuelleFelder::Feld(TDatenArt DatenArt, int Nummer) const
{
    const auto *l = Liste(DatenArt);
    return l && Nummer >= 0 && Nummer < l->size() ? l->at(Nummer) : TIndividuellesFeld{};
}

QString TIndividuelleFelder::StandardBeschriftung(int FeldNummer)
{
    return QStringLiteral("Individuelles Feld %1").arg(FeldNummer, 2, 10, QLatin1Char('0'));
}

int TIndividuelleFelder::HoleFeldNummerVonFeldNamen(const QString &AktuellerFeldName)
{
    if (AktuellerFeldName.trimmed().isEmpty())
        return -1;
    long long n = 0;
    // The first ten characters are skipped without being compared, and a name of ten or fewer
    // yields -1. The range test has to come before the cast to int.
    const QString rest = AktuellerFeldName.mid(10);
    // Strict: the whole tail is the number, no blanks around it.
    if (rest.isEmpty() || rest.trimmed() != rest || !parseInteger(rest, n) || n < INT_MIN || n > INT_MAX)
        return -1;
    return int(n);
}

bool TIndividuelleFelder::IstIndividuellesFeldAktiviert(int FeldNummer, TDatenArt DatenArt)
{
    const TIndividuelleFelder *f = processWide();
    return f && f->Feld(DatenArt, FeldNummer).Aktiviert;
}

QString TIndividuelleFelder::HoleFeldBeschriftungZuFeldnummerUndDatenart(int FeldNummer, TDatenArt DatenArt)
{
    const TIndividuelleFelder *f = processWide();
    return f ? f->Feld(DatenArt, FeldNummer).Beschriftung : QString();
}

} // namespace ferolt::configuration
