#pragma once

// The text variables of saved documents and of products, as the program registers them at
// start: head values with kinds {2, 3, 4}, position values with {1, 3, 4}, one pass of hints
// per document.

#include "TextvariablenKonvertierung.h"

#include "documents/model/DocumentTextVariables.h"

namespace db { class FbTransaction; }

namespace ferolt::reporting {

class DocumentTextVariablesService : public documents::DocumentTextVariables
{
public:
    void resetMissing() override;
    bool headValues(db::DataSet &headRow, documents::TVorgangsArt kind) override;
    bool positionValues(db::DataSet &positionRow, documents::TVorgangsArt kind) override;
    void overrideValue(const QString &code, const QString &value) override;
    std::optional<QByteArray> replace(const QByteArray &richText, int language) override;
    void showMissing(documents::TVorgangsArt kind, const QString &documentNumber) override;

private:
    TTextvariablenKonvertierung m_konvertierung;
    TTextvariablenWerte m_werte;
};

// The values of a product's variables, read from its row; 0, 254, 253 as the value routines,
// 254 also when the product does not exist.
int ProduktTextvariablenWerteLesen(db::FbTransaction *Transaktion, std::int32_t ProduktID,
                                   const TVerfuegbareTextvariablen &Arten, TTextvariablenWerte &Werte);

} // namespace ferolt::reporting
