/*
 * Maps the number of a master data kind to its label name and navigation group, and a country code
 * to the ID of its currency. The first two are pure lookups on the same numbering, 0 to 57, so a
 * new kind needs its entry in the name table and, unless it belongs to the default group, its
 * number in the group tests. The currency lookup goes from country to currency code in fixed
 * tables, then from code to ID in the database.
 */
#include "uUN_DatenbankRoutinen_Kleinstammdatenarten.h"

#include "uFO_HauptdatenModulDM.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"

#include "platform/core/FeroltException.h"

#include <array>
#include <initializer_list>

namespace {

// The position is the kind's number, so entries may only be appended: one inserted in the middle
// would shift all later names and no longer match the numbers in
// KleinstammdatenNavigationsGruppeHolen. A missing entry still compiles and leaves a null pointer
// at the end, while one too many is a compile error.
constexpr std::array<const char *, 58> LabelNamen = {
    "RzURLLabelKundenKategorien", "RzURLLabelAllgemeineKontaktKategorien", "RzURLLabelLaender",
    "RzURLLabelWaehrungen", "RzURLLabelLieferkonditionen", "RzURLLabelAuftragsKategorien",
    "RzURLLabelAuftragsStatus", "RzURLLabelAngebotsKategorien", "RzURLLabelAngebotsStatus",
    "RzURLLabelPreislisten",
    "RzURLLabelProduktKategorien", "RzURLLabelProduktEinheiten", "RzURLLabelAnreden", "RzURLLabelTitel",
    "RzURLLabelZahlungsbedingungen_Debitorisch", "RzURLLabelZahlungsBedingungen_Ausgleich",
    "RzURLLabelZahlungsbedingungen_Lastschrift", "RzURLLabelZahlungsbedingungen_Kreditkarte",
    "RzURLLabelZahlungsbedingungen_Sonstiges", "RzURLLabelTextBausteineAngebote",
    "RzURLLabelTextBausteineAuftraege", "RzURLLabelTextBausteineLieferscheine",
    "RzURLLabelTextBausteineRechnungen", "RzURLLabelTextBausteineMahnungen",
    "RzURLLabelTextBausteineGutschriften", "RzURLLabelTextBausteineBriefe",
    "RzURLLabelDokumentenKategorienKunden", "RzURLLabelDokumentenKategorienLieferanten",
    "RzURLLabelDokumentenKategorienInteressenten", "RzURLLabelDokumentenKategorienAllgemeineKontakte",
    "RzURLLabelDokumentenKategorienProdukte", "RzURLLabelDokumentenKategorienAngebote",
    "RzURLLabelDokumentenKategorienAuftraege", "RzURLLabelDokumentenKategorienLieferscheine",
    "RzURLLabelDokumentenKategorienRechnungen", "RzURLLabelDokumentenKategorienMahnungen",
    "RzURLLabelDokumentenKategorienGutschriften", "RzURLLabelLieferscheinKategorien",
    "RzURLLabelRechnungsKategorien", "RzURLLabelLieferscheinStatus",
    "RzURLLabelGutschriftsKategorien", "RzURLLabelBriefKategorien", "RzURLLabelBriefStatus",
    "RzURLLabelDokumentenKategorienBriefe", "RzURLLabelBriefanreden",
    "RzURLLabelDokumentenKategorienBetriebsintern", "RzURLLabelLieferantenKategorien",
    "RzURLLabelUmsatzsteuerBefreiungen", "RzURLLabelKalkulationsvorlagenEKPreise",
    "RzURLLabelKalkulationsvorlagenVKPreise",
    "RzURLLabelBestellKategorien", "RzURLLabelBestellStatus", "RzURLLabelTextBausteineBestellungen",
    "RzURLLabelDokumentenKategorienBestellungen", "RzURLLabelPreisanfrageKategorien",
    "RzURLLabelPreisanfrageStatus", "RzURLLabelTextBausteinePreisanfragen",
    "RzURLLabelDokumentenKategorienPreisanfragen",
};

bool in(int art, std::initializer_list<int> arten)
{
    for (int a : arten)
        if (a == art)
            return true;
    return false;
}

// Both bounds are included: 14 to 18 covers the five payment condition kinds.
bool zwischen(int art, int von, int bis) { return art >= von && art <= bis; }

// The comparison is exact, so "DE" gives EUR but "de" gives an empty string, as does a country in
// neither table.
QString waehrungsCode(const QString &land)
{
    static const char *const euroLaender[] = {"BE", "DE", "EE", "FI", "FR", "GR", "IE", "IT", "LV", "LT",
                                              "LU", "MT", "NL", "AT", "PT", "SK", "SI", "ES", "CY"};
    for (const char *l : euroLaender)
        if (land == QLatin1String(l))
            return QStringLiteral("EUR");
    static const std::pair<const char *, const char *> andere[] = {
        {"AU", "AUD"}, {"CA", "CAD"}, {"CH", "CHF"}, {"CN", "CNY"}, {"DK", "DKK"},
        {"GB", "GBP"}, {"RU", "RUB"}, {"TR", "TRY"}, {"US", "USD"},
    };
    for (const auto &[l, w] : andere)
        if (land == QLatin1String(l))
            return QString::fromLatin1(w);
    return QString();
}

} // namespace

QString KleinstammdatenLabelNameHolen(TKleinstammdatenArt Art)
{
    // The test uses KleinstammdatenArtLetzte and not the array size, so that constant must not
    // exceed 57, the last index of LabelNamen.
    if (Art < 0 || Art > KleinstammdatenArtLetzte)
        throw AssertionFailed();
    return QString::fromLatin1(LabelNamen[size_t(Art)]);
}

QString KleinstammdatenNavigationsGruppeHolen(TKleinstammdatenArt Art)
{
    if (in(Art, {0, 1, 5, 7, 10, 37, 38, 40, 41, 46, 50, 54}))
        return QStringLiteral("dxNavBarNavigationGroupKategorien");
    if (in(Art, {6, 8, 39, 42, 51, 55}))
        return QStringLiteral("dxNavBarNavigationGroupStatus");
    // The text block kinds lie in one run, 19 to 25, plus the later numbers 52 and 56; the
    // document categories below are split in the same way. Kind 52 thus fails the two tests above
    // and is caught here.
    if (zwischen(Art, 19, 25) || in(Art, {52, 56}))
        return QStringLiteral("dxNavBarNavigationGroupTextBausteine");
    if (zwischen(Art, 14, 18))
        return QStringLiteral("dxNavBarNavigationGroupZahlungsBedingungen");
    if (zwischen(Art, 26, 36) || in(Art, {43, 45, 53, 57}))
        return QStringLiteral("dxNavBarNavigationGroupDokumentenKategorien");
    // Whatever no test above names ends here, for example 2 (countries), 44 (letter salutations)
    // or 47. Numbers outside the table get this group too, where the label function throws.
    return QStringLiteral("dxNavBarNavigationGroupBasisStammdaten");
}

// "CH" becomes CHF, and the result is the ID of the SUP_CURRENCIES row with that code. A result of
// -1 covers an unknown country, no connection, a currency without a row and a database error
// alike, so callers cannot tell these apart.
int WaehrungZuLaenderCodeHolen(const QString &LaenderCode)
{
    const QString code = waehrungsCode(LaenderCode);
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    TGlobal *global = Global();
    // An empty code is sorted out first, so an unknown country costs no query.
    if (code.isEmpty() || !dm || !global || !global->glDatenbanken->dbAktiveDatenbank->IstVerbunden())
        return -1;
    try {
        TempCursor c = dm->HoleFreienTEMPCursor(nullptr);
        c->sql() << QStringLiteral("select ID from SUP_CURRENCIES where CURRENCY_CODE = :CODE");
        c->param(QStringLiteral("CODE")).setString(code);
        c->open();
        if (c->eof() || c->fieldByIndex(0).isNull())
            return -1;
        return c->fieldByIndex(0).asInteger();
    } catch (const FeroltException &) {
        return -1;
    }
}
