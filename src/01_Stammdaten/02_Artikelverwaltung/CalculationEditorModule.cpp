/*
 * Passes the template and calculation editors' calls on to the component tables it owns. Removing
 * a component goes from here through CalculationPartTables into the module's current row, with
 * exceptions turned into a return code.
 */
#include "CalculationEditorModule.h"

#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"

namespace ferolt::products {

CalculationEditorModule::CalculationEditorModule(const LookupRowKind &kind, const CalculationPartsLayout &layout,
                                                 db::FbTransaction *Transaktion)
    : LookupRowModule(kind, Transaktion), m_bestandteile(std::make_unique<CalculationPartTables>(layout))
{
}

CalculationEditorModule::~CalculationEditorModule() = default;

memtable::MemTable &CalculationEditorModule::SQLMemTableVerfuegbareBestandteile() const { return m_bestandteile->offered(); }
memtable::MemTable &CalculationEditorModule::SQLMemTableAusgewaehlteBestandteile() const { return m_bestandteile->chosen(); }

// The row is left in edit mode with the new formula; posting it and rewriting PARTS are not done
// here.
std::uint8_t CalculationEditorModule::pub_BestandteilEntfernen(int ID)
{
    try {
        if (!m_bestandteile->chosen().isOpen())
            return 255;
        m_bestandteile->removeFromRow(ID, row());
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

} // namespace ferolt::products
