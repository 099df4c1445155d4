#pragma once

// The editor of one product-contact assignment (the contact's own number, texts and
// conditions for a product), and its creation from a filled record without a window.

#include "LookupRowEditor.h"
#include "uUN_ProduktKontaktZuordnungen.h"

#include <cstdint>

namespace ferolt::products {

class TFO_ProduktKontaktZuordnungNeuBearbeitenDM : public LookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_ProduktKontaktZuordnungNeuBearbeitenDM(db::FbTransaction *Transaktion);

    std::int32_t ZuVerwendeneProduktID = 0;
    std::int32_t ZuVerwendeneKontaktID = 0;
    TKontaktTyp pub_KontaktTyp = ktKeineAngabe;
    bool pub_Bearbeitungsmodus = false;
    bool KurzBeschreibungKannUeberschriebenWerden = false;
    bool pub_PreiseVerfuegbar = false;
    // The ISO code of the contact's main address (VAT codes and rates offered).
    QString KontaktLand;

    // The defaults of a new row; it is posted and put back into edit state.
    void ZuordnungVorbelegen();

protected:
    // No field is checked.
    QString check() override { return {}; }
};

// ID of the new assignment; -2 cancelled.
std::int32_t ProduktKontaktNeu(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t KontaktID,
                               TKontaktTyp KontaktTyp, bool PreisBearbeitungZulassen);
// The new row from the record's values (each field that holds no no-value mark); -2 when it
// could not be stored.
std::int32_t ProduktKontaktNeuAusRecord(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t KontaktID,
                                        const TProduktKontaktZuordnung &Zuordnung);
// The ID; 0 when the user declines at the lock test; -2 cancelled.
std::int32_t ProduktKontaktBearbeiten(db::FbTransaction *Transaktion, std::int32_t ZuordnungsID, bool PreisBearbeitungZulassen);

// Puts the three entries into the assignment class's editor hook.
void ProduktKontaktZuordnungEditorInstallieren();

} // namespace ferolt::products
