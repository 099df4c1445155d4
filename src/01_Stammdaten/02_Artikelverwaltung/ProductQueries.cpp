#include "ProductQueries.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "03_Kleinstammdaten/uUN_Laender.h"
#include "configuration/Konfiguration.h"
#include "platform/core/FeroltException.h"

#include <QDate>
#include <QLoggingCategory>

namespace ferolt::products::detail {

namespace {
Q_LOGGING_CATEGORY(lcPrices, "ferolt.products.prices")
}

TFO_HauptdatenModulDM &dm()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    return *m;
}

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

bool hasRow(const db::DataSet &d) { return !(d.bof() && d.eof()); }

int intOr(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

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
    default: return s.MwStSatz4;
    }
}

QString countryOfContact(db::FbTransaction *t, std::int32_t contactId)
{
    lookups::TLand land;
    contacts::HoleLandDerHauptAnschrift(t, contactId, land);
    return land.lISOCodeAlpha2;
}

VatCode vatCodeOfAssignment(db::FbTransaction *t, std::int32_t productId, std::int32_t contactId)
{
    VatCode v;
    TempCursor c = openCursor(t,
                              {QStringLiteral("select VATCODE"), QStringLiteral("from BAS_PRODUCT_PURCHASE_CONDITIONS"),
                               QStringLiteral("where (PRODUCTID = :PRODUCTID) and (CONTACTID = :CONTACTID)")},
                              {{"PRODUCTID", productId}, {"CONTACTID", contactId}});
    if (hasRow(*c))
        v.code = intOr(c->field(QStringLiteral("VATCODE")).asString(), 0);
    c.giveBack();
    v.country = countryOfContact(t, contactId);
    return v;
}

VatCode vatCodeOfPrice(db::FbTransaction *t, std::uint8_t priceType, std::int32_t productId, std::int32_t contactId)
{
    VatCode v;
    if (priceType == pptVerkaufspreise) {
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
        if (TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->FirmenAngaben())
            v.country = g->glKonfiguration->FirmenAngaben()->faLand;
        return v;
    }
    if (contactId < 1)
        return v;
    return vatCodeOfAssignment(t, productId, contactId);
}

} // namespace ferolt::products::detail
