#pragma once

// The product-category editor: the name in eight language slots (German required and unique)
// and the default flag of one category.

#include "LookupRowEditor.h"

#include <cstdint>

namespace ferolt::products {

class TFO_ProduktKategorienNeuBearbeitenDM : public LookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_ProduktKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion);

    QString pub_UebergebenBezeichnungDerNeuenKategorie;

protected:
    QString check() override;
};

// ID of the new category; -2 cancelled; -1 without the right to create small master data.
std::int32_t ProduktKategorieNeu(db::FbTransaction *Transaktion, const QString &Bezeichnung);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
std::int32_t ProduktKategorieBearbeiten(db::FbTransaction *Transaktion, std::int32_t KategorieID);

} // namespace ferolt::products
