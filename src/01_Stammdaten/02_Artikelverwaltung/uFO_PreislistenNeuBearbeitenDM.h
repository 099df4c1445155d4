#pragma once

// The price-list editor: creates a purchase or sales price list or edits the name, type and
// default flag of one; one default list per price type.

#include "LookupRowEditor.h"

#include <cstdint>

namespace ferolt::products {

class TFO_PreislistenNeuBearbeitenDM : public LookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_PreislistenNeuBearbeitenDM(db::FbTransaction *Transaktion);

    TProduktPreistyp pub_UebergebenerPreistyp = pptKeineAngabe;
    QString priv_UebergebeneBezeichnungDerNeuenPreisliste;
    bool pub_Bearbeitungsmodus = false;

protected:
    QString check() override;
};

// ID of the new list; -2 cancelled; -1 without the right to create small master data.
std::int32_t PreislisteNeu(db::FbTransaction *Transaktion, std::uint8_t Preistyp, const QString &Bezeichnung);
// The "-n-" entry of the contact editor's price-list picks opens this editor.
void PreislistenEditorInstallieren();
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
std::int32_t PreislisteBearbeiten(db::FbTransaction *Transaktion, std::int32_t PreislistenID);

} // namespace ferolt::products
