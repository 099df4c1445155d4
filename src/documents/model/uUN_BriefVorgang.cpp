/*
 * Loads one row of MOV_LETTERS into a letter object, stores the object as a new row, or puts the
 * row back as it was read. HoleDaten fills two things side by side: the typed fields, which
 * schreiben writes out, and the raw row in brvGelesen, which GespeicherteVersionWiederherstellen
 * writes back. Restoring therefore needs a successful HoleDaten first.
 */
#include "uUN_BriefVorgang.h"

#include "DocumentDataSets.h"
#include "DocumentKindTraits.h"
#include "PositionDocument.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "platform/db/FbQuery.h"

#include <algorithm>
#include <cstdlib>

namespace ferolt::documents {

namespace {

constexpr TVorgangsArt Brief = 6;

// Language 3 gives SUBJECT_TEXT_L03; the padding to two digits has to match the column names.
QString betreffSpalte(int s) { return QStringLiteral("SUBJECT_TEXT_L%1").arg(s, 2, 10, QLatin1Char('0')); }

// Keeps error codes negative and apart from 0 whatever the sign of the ID: 7 gives -17, and 0
// gives -10.
std::int32_t fehlerCode(std::int32_t id) { return -(std::abs(id) + 10); }

} // namespace

TBriefVorgang::TBriefVorgang(db::FbTransaction *Transaktion)
    : TStandardVorgang(Transaktion), brvInhalt(std::make_unique<TBriefInhalt>()), brvGelesen(std::make_unique<GeleseneZeilen>())
{
}

TBriefVorgang::~TBriefVorgang() = default;

std::int8_t TBriefVorgang::HoleDaten(std::int32_t AktuelleVorgangsID)
{
    if (AktuelleVorgangsID < 1)
        return -12;
    auto c = DokumentCursor(ZuVerwendendeTransaktion());
    c->sql() << QStringLiteral("select * from MOV_LETTERS") << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(AktuelleVorgangsID);
    c->open();
    // Emptied before the result is checked, so that a letter not found leaves no earlier row
    // behind to be restored.
    brvGelesen->Zeilen.clear();
    if (c->eof())
        return -13;
    *brvGelesen = {c->fieldInfos(), {c->rowValues()}};
    KopfDatenLesen(c.get(), Brief, AktuelleVorgangsID);
    brvBriefsKategorie = std::int16_t(c->field(QStringLiteral("LETTER_CATEGORY")).asInteger());
    brvBriefsStatus = std::int16_t(c->field(QStringLiteral("LETTER_STATE")).asInteger());
    brvLaeuftNieAb = c->field(QStringLiteral("ALWAYS_VALID")).asInteger() == -1;
    brvTextVorlageID = c->field(QStringLiteral("TEXT_TEMPLATE_ID")).asInteger();
    brvInhalt->Initialisieren();
    brvInhalt->SetzeBriefInhalt(c.get());
    for (int s = 1; s <= 10; ++s)
        brvBetreff.Sprache[std::size_t(s - 1)] = c->field(betreffSpalte(s)).asString();
    return 0;
}

std::int32_t TBriefVorgang::schreiben()
{
    const DocumentKindTraits &traits = *VorgangsArtTraits(Brief);
    auto q = DokumentQuery(ZuVerwendendeTransaktion(), true, traits.KopfGeneratorVerknuepfung());
    // The condition is meant to match no row: the query is opened for its columns, and append
    // starts the new one.
    q->sql() << QStringLiteral("select * from MOV_LETTERS") << QStringLiteral("where (ID = -10000)");
    q->open();
    q->append();
    KopfDatenSchreiben(q.get(), Brief);
    // An invalid date leaves the column unset.
    if (VorgangsDatum().isValid())
        q->field(QStringLiteral("LETTER_DATE")).setDateTime(VorgangsDatum());
    q->field(QStringLiteral("LETTER_CATEGORY")).setInteger(brvBriefsKategorie);
    q->field(QStringLiteral("LETTER_STATE")).setInteger(brvBriefsStatus);
    FlagSchreiben(*q, QStringLiteral("ALWAYS_VALID"), brvLaeuftNieAb);
    q->field(QStringLiteral("TEXT_TEMPLATE_ID")).setInteger(brvTextVorlageID);
    brvInhalt->SpeichereBriefInhalt(q.get());
    for (int s = 1; s <= 10; ++s)
        q->field(betreffSpalte(s)).setString(brvBetreff.Sprache[std::size_t(s - 1)]);
    // Taken from the row before the post, as the error code below is built from it.
    setVorgangsID(q->field(QStringLiteral("ID")).asInteger());
    // A post that gave up is no stored letter.
    if (DatensatzPostenMitWiederholung(q.get(), QString(), false) != 0) {
        q->cancel();
        return fehlerCode(VorgangsID());
    }
    return VorgangsID() >= 1 ? 0 : fehlerCode(VorgangsID());
}

std::int32_t TBriefVorgang::VorgangSpeichern(bool) { return schreiben(); }

// The ID is capped at 100 because the result has to fit in eight bits: ID 5000 gives -110, where
// the uncapped -5010 would not fit.
std::int8_t TBriefVorgang::GespeicherteVersionWiederherstellen()
{
    // The row as read, not the fields made of it: a field keeps no NULL.
    if (VorgangsID() < 1 || brvGelesen->Zeilen.empty() ||
        ZeilenZurueckschreiben(ZuVerwendendeTransaktion(), QStringLiteral("MOV_LETTERS"), QStringLiteral("ID"), VorgangsID(), *brvGelesen,
                               false) != 0)
        return std::int8_t(fehlerCode(std::min(std::abs(VorgangsID()), 100)));
    return 0;
}

std::int8_t TBriefVorgang::VorgangZuruecksetzen()
{
    KopfInitialisieren();
    brvBriefsKategorie = brvBriefsStatus = 0;
    return 0;
}

} // namespace ferolt::documents
