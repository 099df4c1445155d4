/*
 * Fills the country list from the shared lookup lists, adds a country through the installed dialog
 * and turns the result of a check into marks on the form.
 */
#include "BankFormularTeile.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/LookupLists.h"

namespace ferolt::bankaccounts {

ferolt::ui::PickItemList LaenderEintraege()
{
    ferolt::ui::PickItemList items;
    if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
        QString gesucht;
        l->ksdLaender.ComboboxFuellen(items, gesucht, 0, false, false);
    }
    // With no dialog behind it, choosing this entry could only end in an empty code.
    if (!contacts::lookupEntryDialogs().LandNeuAnlegen)
        items.removeValue(QStringLiteral("-n-"));
    return items;
}

QString NeuesLandAnlegen(db::FbTransaction *Transaktion)
{
    const auto &dialog = contacts::lookupEntryDialogs().LandNeuAnlegen;
    const int id = dialog ? dialog(Transaktion, QString()) : 0;
    lookups::LookupLists *l = lookups::LookupLists::current();
    if (id < 1 || !l)
        return {};
    // The list was loaded before the new country existed, so its code is found only after this
    // reload.
    l->ksdLaender.LaenderlisteAktualisieren(Transaktion);
    return l->ksdLaender.ISOCodeZuIDHolen(id, spDeutsch);
}

bool PruefungAnzeigen(TSteuerElementFeldNamenZuOrdnung &Zuordnung, ferolt::ui::BalloonHint &Balloon, const QString &Feld)
{
    if (Feld.isEmpty()) {
        Zuordnung.FarbenDerSteuerelementeZuruecksetzen();
        return true;
    }
    showValidationErrors(Zuordnung, Balloon, Feld);
    return false;
}

} // namespace ferolt::bankaccounts
