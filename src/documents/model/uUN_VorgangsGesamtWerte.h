#pragma once

// The totals of a document, computed from its stored position rows in the caller's transaction:
// net, gross and discounted gross totals, discount and profit totals, the amounts per VAT rate
// and the weights, summed and rounded as the configured rounding mode says. The record is
// cleared first; database errors and amounts beyond the rounding's range are raised.

#include "uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace db {
class DataSet;
class FbTransaction;
}

namespace ferolt::documents {

// Sales kinds: the VAT rates of the company's country.
void ErmittleAngebotsGesamtWerte(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TPreisArt PreisArt,
                                 const QDateTime &VorgangsDatum, TGesamtWerte &GesamtWerte);
void ErmittleAuftragsGesamtWerte(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TPreisArt PreisArt,
                                 const QDateTime &VorgangsDatum, TGesamtWerte &GesamtWerte);
void ErmittleLieferscheinGesamtWerte(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TPreisArt PreisArt,
                                     const QDateTime &VorgangsDatum, TGesamtWerte &GesamtWerte);
void ErmittleRechnungsGesamtWerte(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TPreisArt PreisArt,
                                  const QDateTime &VorgangsDatum, TGesamtWerte &GesamtWerte);
void ErmittleGutschriftsGesamtWerte(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TPreisArt PreisArt,
                                    const QDateTime &VorgangsDatum, TGesamtWerte &GesamtWerte);
// Purchase kinds: the VAT rates of the supplier's country (ISO alpha-2); no gross profit.
void ErmittleBestellungsGesamtWerte(db::FbTransaction *Transaktion, std::int32_t VorgangsID, const QString &LaenderCode,
                                    const QDateTime &VorgangsDatum, TPreisArt PreisArt, TGesamtWerte &GesamtWerte);
void ErmittlePreisanfrageGesamtWerte(db::FbTransaction *Transaktion, std::int32_t VorgangsID, const QString &LaenderCode,
                                     const QDateTime &VorgangsDatum, TPreisArt PreisArt, TGesamtWerte &GesamtWerte);

// The member of the kind (0 to 4, 7, 8); LaenderCode serves the purchase kinds only.
void ErmittleGesamtWerte(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                         TPreisArt PreisArt, const QDateTime &VorgangsDatum, const QString &LaenderCode,
                         TGesamtWerte &GesamtWerte);

// The country whose VAT rates price a document's rows and make its totals: the company's for the
// sales kinds, the head's (the supplier's, ISO alpha-2) for the purchase kinds.
QString MehrwertSteuerLand(bool Einkauf, const QString &KopfLand);
// The rate in percent of VAT code 1 to 4 of that country in the year (any other code: 0); every
// path that prices a row takes it from here, as the totals do.
double MehrwertSteuerSatz(db::FbTransaction *Transaktion, bool Einkauf, const QString &KopfLand, int Jahr, int Code);

// Writes the totals into the head row in edit state (not posted): amounts, profit (sales kinds 0
// to 3), discounts, VAT per rate, weights and the cash discount of TRADE_DISCOUNT_PERCENTAGE,
// each rounded to its column before it goes in.
void GesamtWerteInKopfEintragen(db::DataSet &Kopf, const TGesamtWerte &GesamtWerte, TVorgangsArt VorgangsArt);

} // namespace ferolt::documents
