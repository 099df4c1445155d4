#pragma once

// What the product routines share: the main data module, pooled cursors with their lines and
// parameters, and the VAT code and rate of a price (product code in the firm's country for
// sales and for a purchase price for every supplier, the supplier assignment's code in the
// supplier's country for a supplier's purchase price).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ferolt::products::detail {

TFO_HauptdatenModulDM &dm();

// A pooled cursor with the lines and the parameters set, open.
TempCursor openCursor(db::FbTransaction *t, std::initializer_list<QString> lines,
                      std::initializer_list<std::pair<const char *, QVariant>> params = {});

bool hasRow(const db::DataSet &d);
// A column of the current row as a number.
double num(db::DataSet &d, const char *name);
int integer(db::DataSet &d, const char *name);

// The number a stored text holds, or fallback for empty or non-numeric text.
int intOr(const QString &text, int fallback);

// The current year's rate of code 1 to 4 in the country (ISO alpha-2); 0 otherwise.
double vatRate(db::FbTransaction *t, int code, const QString &country);

struct VatCode
{
    int code = 0;
    QString country;
};
// The code and country of a price of the type for the product and the contact the row holds for.
VatCode vatCodeOfPrice(db::FbTransaction *t, std::uint8_t priceType, std::int32_t productId, std::int32_t contactId);
// The code of a supplier's or customer's assignment (empty or non-numeric: 0) and the country of
// the contact's main address.
VatCode vatCodeOfAssignment(db::FbTransaction *t, std::int32_t productId, std::int32_t contactId);
QString countryOfContact(db::FbTransaction *t, std::int32_t contactId);

// The rate that brings an amount of the currency to the base currency (1 for the base currency,
// an unknown one or a rate that is no positive number).
double rateOf(int currency);
// The currency an amount at a stored rate was of: the given one when it holds that rate or when no
// other currency does (its rate changed since), the one other currency holding it, else 0.
int currencyOfRate(double rate, int currency);
// The configured decimals of unit prices (2 without a configuration).
int unitPricePlaces();
// The firm's country: the configuration's, else COUNTRY of BAS_COMPANY row 1.
QString companyCountry(db::FbTransaction *t);
// An amount in the basic settings' display format (with or without the currency) or in the
// display format of a currency.
QString amountText(double value, bool withCurrency = true);
QString amountTextInCurrency(double value, int currency);
// The display formats of amounts (with the currency) of the basic settings, and of amounts of a
// currency; empty when not known. Quantities: MengenFormat (QuantityFormat.h).
QString amountFormat();
QString currencyAmountFormat(int currency);
// A number as the program writes it for people (decimal comma) and back.
QString localeNumber(double value);
double fromLocaleNumber(const QString &text, bool *ok = nullptr);
// Whether the logged-on user holds the right (everything without a logged-on program); when not
// and melden, the standard missing-rights message is shown.
bool editorRight(const char *name, bool melden = true);
// Appends the ID unless the list holds it.
void addUnique(std::vector<qint32> &ids, qint32 id);

} // namespace ferolt::products::detail
