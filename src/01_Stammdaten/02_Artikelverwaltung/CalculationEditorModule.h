#pragma once

// The data module both calculation editors share: the row of a template or a calculation with
// the tables of offered and chosen components.

#include "CalculationParts.h"
#include "LookupRowEditor.h"

#include <cstdint>
#include <memory>

namespace ferolt::products {

class CalculationEditorModule : public LookupRowModule
{
    Q_OBJECT
public:
    CalculationEditorModule(const LookupRowKind &kind, const CalculationPartsLayout &layout, db::FbTransaction *Transaktion);
    ~CalculationEditorModule() override;

    CalculationPartTables &Bestandteile() const { return *m_bestandteile; }
    memtable::MemTable &SQLMemTableVerfuegbareBestandteile() const;
    memtable::MemTable &SQLMemTableAusgewaehlteBestandteile() const;

    // Removes the component's rows and names from the formula: 0, 255 when the chosen table is
    // not open, 254 an error inside.
    std::uint8_t pub_BestandteilEntfernen(int ID);

protected:
    std::unique_ptr<CalculationPartTables> m_bestandteile;
};

} // namespace ferolt::products
