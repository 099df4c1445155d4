#pragma once

// What a list of documents shows of one document: number, date, contact and who made it when.

#include "documents/model/uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }

namespace ferolt::processing {

struct TDetailEintrag
{
    documents::TVorgangsArt VorgangsArt = documents::KeineVorgangsArt;
    std::int32_t VorgangsID = 0;
    QString VorgangsNummer;
    QDateTime VorgangsDatum;
    QString KontaktName;   // first name and last name of the document's contact
    QString InsertUser;    // first name and last name of the user who made it
    QDateTime InsertDate;
};

// The details of a quote, order, delivery note, invoice, credit note, purchase order or price
// request: 0 found, 255 not found (every other type, or no such row).
std::uint8_t HoleDetailEintragZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                        documents::TVorgangsArt VorgangsArt, TDetailEintrag &Detail);

// A date as the lists show it ("dd.MM.yyyy"); empty for none.
QString DatumAlsText(const QDateTime &Datum);

} // namespace ferolt::processing
