#include "ContactEditorServices.h"

#include "uUN_Preise.h"
#include "uUN_ProduktKontaktZuordnungen.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"

namespace ferolt::products {

void installContactEditorServices()
{
    contacts::KontaktEditorDienste &d = contacts::kontaktEditorDienste();
    d.ZuordnungHolen = [](db::FbTransaction *t, std::int32_t produkt, std::int32_t kontakt,
                          TKontaktTyp typ) -> std::optional<contacts::TKontaktZuordnungsDaten> {
        TProduktKontaktZuordnungen zuordnungen(t, false);
        const TProduktKontaktZuordnung z = zuordnungen.HoleZuordnungZuProduktIDUndKontaktID(produkt, kontakt, typ);
        if (z.ID < 1)
            return std::nullopt;
        return contacts::TKontaktZuordnungsDaten{z.ProduktID, z.Waehrung, z.Mengenstaffelung, z.MehrwertSteuerSatz};
    };
    d.MehrwertSteuerSatz = [](db::FbTransaction *t, TProduktPreistyp typ, std::int32_t produkt, std::int32_t kontakt) {
        return MehrwertSteuerSatzZuPreisErmitteln(t, std::uint8_t(typ), produkt, kontakt);
    };
}

} // namespace ferolt::products
