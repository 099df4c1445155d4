#include "ContactEditorServices.h"

#include "uUN_Preise.h"
#include "uFO_ProdukteAuswahlAnzeigenDM.h"
#include "uUN_Preiskalkulation.h"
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
    d.IstZuordnungVorhanden = [](db::FbTransaction *t, std::int32_t produkt, std::int32_t kontakt) {
        TProduktKontaktZuordnungen zuordnungen(t, false);
        return zuordnungen.IstZuordnungBereitsVorhanden(produkt, kontakt);
    };
    d.MehrwertSteuerSatz = [](db::FbTransaction *t, TProduktPreistyp typ, std::int32_t produkt, std::int32_t kontakt) {
        return MehrwertSteuerSatzZuPreisErmitteln(t, std::uint8_t(typ), produkt, kontakt);
    };
    d.ZuordnungBearbeiten = [](db::FbTransaction *t, std::int32_t produkt, std::int32_t kontakt,
                               TKontaktTyp typ) -> std::optional<contacts::TKontaktZuordnungsDaten> {
        TProduktKontaktZuordnungen zuordnungen(t, false);
        const TProduktKontaktZuordnung z = zuordnungen.ZuordnungZuProduktIDUndKontaktIDBearbeiten(produkt, kontakt, typ);
        if (z.ID == KeinWertInteger)
            return std::nullopt;
        return contacts::TKontaktZuordnungsDaten{z.ProduktID, z.Waehrung, z.Mengenstaffelung, z.MehrwertSteuerSatz};
    };
    d.ZuordnungLoeschen = [](db::FbTransaction *t, std::int32_t produkt, std::int32_t kontakt) {
        TProduktKontaktZuordnungen zuordnungen(t, false);
        return int(zuordnungen.ZuordnungLoeschen(produkt, kontakt, true, true, daLieferanten));
    };
    d.KalkulationBearbeiten = [](db::FbTransaction *t, std::int32_t preis) -> std::optional<contacts::TKalkulationsErgebnis> {
        TVKPreisKalkulationen kalkulationen(t);
        const TVKPreisKalkulation k = kalkulationen.KalkulationZuPreisIDBearbeiten(preis);
        if (k.ID == KeinWertInteger)
            return std::nullopt;
        return contacts::TKalkulationsErgebnis{k.Preisart == paNetto, k.VKPreisAltEW, k.RohertragAltEW};
    };
    d.KalkulationLoeschen = [](db::FbTransaction *t, std::int32_t preis, bool meldung) {
        TVKPreisKalkulationen kalkulationen(t);
        return int(kalkulationen.KalkulationZuPreisIDLoeschen(preis, meldung));
    };
    d.KalkulationenZuEKPreis = [](db::FbTransaction *t, std::int32_t ek) {
        TDatensatzIDs vk;
        KalkulationenZuEKPreisIDErmitteln(t, ek, vk, true);
        return QList<int>(vk.begin(), vk.end());
    };
    d.IstKalkulationVorhanden = [](db::FbTransaction *t, std::int32_t preis) {
        TVKPreisKalkulationen kalkulationen(t);
        // Only asked: fetching a missing calculation would open the window for a new one.
        return kalkulationen.IstKalkulationBereitsVorhanden(preis);
    };
    d.ProduktAuswaehlen = [](db::FbTransaction *t, TDatenArt art) {
        std::int32_t id = 0;
        return ProduktAuswaehlen(t, id, art, 0, 0) == 1 ? id : -1;
    };
    // Saving a contact writes the history of every price it holds, discounts taken off.
    d.PreisHistorieSchreiben = [](db::FbTransaction *t, std::int32_t kontakt) { PreisHistorieSchreiben(t, 0, kontakt, true); };
    // A changed purchase price (or the currency of an assignment) recalculates the sales prices
    // whose calculations use it; the products whose prices changed get their history at once.
    d.KalkulationenPruefen = [](db::FbTransaction *t, const QList<std::int32_t> &ids, contacts::TEKPreisAenderungsTyp typ) {
        TVKPreisKalkulationen kalkulationen(t);
        const TDatensatzIDs ek(ids.begin(), ids.end());
        const int ergebnis = kalkulationen.KalkulationenAufEKPreisVerwendungPruefenUndAnpassen(
            ek, typ == contacts::ekpaetWaehrungAenderung ? ekpaetWaehrungAenderung : ekpaetPreisAenderung, true, false, false);
        for (const std::int32_t produkt : kalkulationen.ProduktIDsDerNeuKalkuliertenVKPreise())
            PreisHistorieSchreiben(t, produkt, 0, true);
        return ergebnis;
    };
}

} // namespace ferolt::products
