/*
 * Answers the small questions the product routines keep asking: which VAT code and rate belong to
 * a price, what a currency is worth, how an amount is written and whether the user holds a right.
 * Database reads go through openCursor, which borrows a pooled cursor from the main data module
 * and runs in the caller's transaction. Settings come from the global configuration and currencies
 * from the current lookup lists; where either is absent, the functions fall back to a neutral
 * value such as rate 1, VAT 0 or two decimals.
 */
#include "ProductQueries.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "03_Kleinstammdaten/uUN_Laender.h"
#include "configuration/Konfiguration.h"
#include "platform/core/FeroltException.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/format/DecimalDigits.h"
#include "platform/format/NumberFormat.h"

#include <QDate>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

namespace ferolt::products::detail {

namespace {
Q_LOGGING_CATEGORY(lcPrices, "ferolt.products.prices")
}

// Throws when the module does not exist, so callers get a reference they need not test.
TFO_HauptdatenModulDM &dm()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    return *m;
}

// The lines go in before the parameters because the parameters are named in them. The cursor comes
// back open on its result; hasRow tells whether there is a row to read.
TempCursor openCursor(db::FbTransaction *t, std::initializer_list<QString> lines,
                      std::initializer_list<std::pair<const char *, QVariant>> params)
{
    TempCursor c = dm().HoleFreienTEMPCursor(t);
    for (const QString &l : lines)
        c->sql() << l;
    for (const auto &[name, value] : params)
        c->param(QLatin1String(name)).setValue(value);
    c->open();
    return c;
}

// A dataset that stands at its beginning and its end at once holds no rows.
bool hasRow(const db::DataSet &d) { return !(d.bof() && d.eof()); }
double num(db::DataSet &d, const char *name) { return d.field(QLatin1String(name)).asDouble(); }
int integer(db::DataSet &d, const char *name) { return d.field(QLatin1String(name)).asInteger(); }

// The whole trimmed text must be a number: " 3 " gives 3, while "3a" and an empty text give the
// fallback.
int intOr(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// The code is checked before the configuration is touched, so code 0, which VatCode starts with,
// costs no lookup and gives 0.
double vatRate(db::FbTransaction *t, int code, const QString &country)
{
    if (code < 1 || code > 4)
        return 0.0;
    TGlobal *g = Global();
    if (!g || !g->glKonfiguration || !g->glKonfiguration->MehrwertSteuerSaetze())
        return 0.0;
    const configuration::TMehrwertSteuerSatz s = g->glKonfiguration->MehrwertSteuerSaetze()->MehrWertSteuerSaetzeFuerJahrUndLaenderCode(
        t, QDate::currentDate().year(), country);
    switch (code) {
    case 1: return s.MwStSatz1;
    case 2: return s.MwStSatz2;
    case 3: return s.MwStSatz3;
    // Only code 4 can arrive here, since the range check above has turned away the rest.
    default: return s.MwStSatz4;
    }
}

QString countryOfContact(db::FbTransaction *t, std::int32_t contactId)
{
    lookups::TLand land;
    contacts::HoleLandDerHauptAnschrift(t, contactId, land);
    return land.lISOCodeAlpha2;
}

// VATCODE is read as text here, hence intOr; without an assignment row the code stays 0. The
// country is looked up in either case.
VatCode vatCodeOfAssignment(db::FbTransaction *t, std::int32_t productId, std::int32_t contactId)
{
    VatCode v;
    TempCursor c = openCursor(t,
                              {QStringLiteral("select VATCODE"), QStringLiteral("from BAS_PRODUCT_PURCHASE_CONDITIONS"),
                               QStringLiteral("where (PRODUCTID = :PRODUCTID) and (CONTACTID = :CONTACTID)")},
                              {{"PRODUCTID", productId}, {"CONTACTID", contactId}});
    if (hasRow(*c))
        v.code = intOr(c->field(QStringLiteral("VATCODE")).asString(), 0);
    // The cursor goes back to the pool before the country lookup, so this function does not hold
    // it during the next query.
    c.giveBack();
    v.country = countryOfContact(t, contactId);
    return v;
}

VatCode vatCodeOfPrice(db::FbTransaction *t, std::uint8_t priceType, std::int32_t productId, std::int32_t contactId)
{
    VatCode v;
    // A purchase price for every supplier has no supplier's code: it takes the product's, as the
    // product editor reckons its gross (at 0 a document priced from it took that gross as net).
    if (priceType == pptVerkaufspreise || contactId < 1) {
        TempCursor c = openCursor(t, {QStringLiteral("select VATCODE"), QStringLiteral("from BAS_PRODUCTS"),
                                      QStringLiteral("where (ID = :ID)")},
                                  {{"ID", productId}});
        if (hasRow(*c)) {
            if (c->field(QStringLiteral("VATCODE")).isNull())
                // A product without a code sells without VAT rather than failing the position.
                qCWarning(lcPrices) << "Produkt" << productId << "hat keinen Mehrwertsteuer-Code; es gilt 0.";
            else
                v.code = c->field(QStringLiteral("VATCODE")).asInteger();
        }
        // The firm's country is filled in even if the product row was not found. Without company
        // data it stays empty.
        if (TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->FirmenAngaben())
            v.country = g->glKonfiguration->FirmenAngaben()->faLand;
        return v;
    }
    return vatCodeOfAssignment(t, productId, contactId);
}

double rateOf(int currency)
{
    if (currency < 2)
        return 1.0;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    // The base currency is worth itself, whatever rate its row still holds from before the firm
    // made it its base (a dollar firm's own prices would read as euros).
    if (l && currency == l->ksdWaehrungen.StandardWaehrung().wrID)
        return 1.0;
    // A rate of 0 or below and NaN fail the first test, infinity the second; each becomes 1, so a
    // caller that multiplies or divides by the rate gets a finite amount.
    const double r = l ? l->ksdWaehrungen.WechselKursZuWaehrungsID(currency) : 1.0;
    return r > 0.0 && std::isfinite(r) ? r : 1.0;
}

// Example: an amount was stored at 1.25 with currency 2, whose rate is now 1.30. If currency 5
// alone stands at 1.25, the result is 5; if 5 and 7 both do, it is 0; if none does, it stays 2.
int currencyOfRate(double rate, int currency)
{
    // Rates are compared with a small tolerance because equal rates can differ in the last binary
    // digits.
    const auto same = [rate](double r) { return std::fabs(r - rate) < 1e-9; };
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l || same(rateOf(currency)))
        return currency;
    int found = -1;
    for (const TWaehrung &w : l->ksdWaehrungen.WaehrungsListe()) {
        // Skipping the ID already found keeps a currency listed twice from counting as a second
        // match.
        if (w.wrID < 2 || w.wrID == currency || w.wrID == found || !same(rateOf(w.wrID)))
            continue;
        if (found > 0)
            return 0;
        found = w.wrID;
    }
    return found > 0 ? found : currency;
}

namespace {
const TGrundEinstellungen *basicSettings()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}
} // namespace

int unitPricePlaces()
{
    const TGrundEinstellungen *b = basicSettings();
    return b ? b->NachkommaStellenEinzelpreis : 2;
}

QString companyCountry(db::FbTransaction *t)
{
    TGlobal *g = Global();
    // The configuration counts only once it is loaded; before that the country is read from the
    // database in the caller's transaction.
    if (g && g->glKonfiguration && g->glKonfiguration->KonfigurationGeladen() && g->glKonfiguration->FirmenAngaben())
        return g->glKonfiguration->FirmenAngaben()->faLand;
    return FeldwertLesen(t, QStringLiteral("COUNTRY"), QStringLiteral("BAS_COMPANY"), QStringLiteral("ID = 1")).trimmed();
}

QString amountText(double value, bool withCurrency)
{
    const TGrundEinstellungen *b = basicSettings();
    // Missing settings and an empty stored format both leave this text empty, and the fixed
    // two-decimal format takes over.
    const QString format = !b ? QString() : withCurrency ? b->AnzeigeFormatBetraege : b->AnzeigeFormatBetraegeOhneWaehrung;
    return format::formatFloat(format.isEmpty() ? QStringLiteral(",0.00;-,0.00") : format, value);
}

QString amountTextInCurrency(double value, int currency)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const QString format = l ? l->ksdWaehrungen.wrgHoleEintrag(currency).wrAnzeigeFormatBetraege : QString();
    return format::formatFloat(format.isEmpty() ? QStringLiteral(",0.00;-,0.00") : format, value);
}

QString amountFormat()
{
    const TGrundEinstellungen *b = basicSettings();
    return b ? b->AnzeigeFormatBetraege : QString();
}

QString currencyAmountFormat(int currency)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    return l ? l->ksdWaehrungen.wrgHoleEintrag(currency).wrAnzeigeFormatBetraege : QString();
}

QString localeNumber(double value) { return format::detail::generalText(value, format::numberSymbols().decimalSeparator); }

double fromLocaleNumber(const QString &text, bool *ok) { return format::parseDecimal(text, ok); }

bool editorRight(const char *name, bool melden)
{
    // Without a rights service everything is granted. The message appears only on a refusal, and
    // only if the caller asked for it.
    const auto &r = gridAktionsDienste().rechtErteilt;
    if (!r || r(QLatin1String(name)))
        return true;
    if (melden)
        MeldungFehlendeRechte();
    return false;
}

void addUnique(std::vector<qint32> &ids, qint32 id)
{
    // The linear search keeps the IDs in the order they were first added.
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

} // namespace ferolt::products::detail
