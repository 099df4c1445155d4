/*
 * Keeps two things in one object: the list of a category's templates and, owned separately, the
 * template chosen last. VorlagenEinlesen fills the list from the database. The choosing methods
 * return nothing, so their outcome is read through AktuelleReportvorlage. Deleting and archiving
 * have one public entry per template kind and report through a result code. The free functions at
 * the end need no object, only a transaction and an ID.
 */
#pragma once

// The templates of one category as their index table lists them, the choice of the template a
// print run uses, the pick lists of the templates, and deleting or archiving a template while
// keeping the configured defaults and the documents' references consistent.

#include "uUN_Reportvorlage.h"

#include <memory>
#include <vector>

namespace db {
// Forward declarations are enough here because both classes appear only as pointers or references.
// A source file that calls into them has to include their headers itself.
class FbTransaction;
}
namespace ferolt::ui {
class PickItemList;
}

class TReportvorlagen
{
public:
    TReportvorlagen();
    ~TReportvorlagen();
    // Declaring the copy operations as deleted also suppresses the implicit moves, so the object
    // can be neither copied nor moved. Pass it by reference or hold it through a pointer.
    TReportvorlagen(const TReportvorlagen &) = delete;
    TReportvorlagen &operator=(const TReportvorlagen &) = delete;

    // The template chosen last; none before the first choice.
    TReportvorlage *AktuelleReportvorlage() const { return rvAktuelleReportvorlage.get(); }
    // This is the live list, not a copy. The const covers the vector and its pointers only; the
    // entries behind them can still be changed through it. A pointer to an entry ends with that
    // entry, so don't keep one across a new VorlagenEinlesen.
    const std::vector<std::unique_ptr<TReportvorlage>> &ListeVorlagen() const { return rvListeVorlagen; }

    // 0 at least one entry read, 255 none, -1 for a category outside 0 to 2 (the list then
    // stays as it was). Rows without a file, or whose file name leads out of the kind's
    // folder, are skipped.
    int VorlagenEinlesen(db::FbTransaction *Transaktion, int Kategorie);

    // These three questions are const: asking them cannot swap the current template or alter which
    // entries the list holds.
    bool ExistierenBriefpapierDruckvorlagenZuSprache(TSprache Sprache) const;
    bool ExistierenVorgangsDruckvorlagenZuVorgangsArt(int VorgangsArt) const;
    bool ExistierenListendruckvorlagenZuAuswertungsArt(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art) const;

    // Read the result from AktuelleReportvorlage afterwards, and fetch that pointer again after
    // each choice, because an earlier one may no longer be valid.
    void ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(std::int32_t BriefpapierID, int VorgangsArt,
                                                                   TSprache Sprache);
    void ZuVerwendendeBriefpapierVorlageFuerListendruckErmitteln(std::int32_t IDDerZuletztVerwendetenBriefpapierDruckvorlage,
                                                                 TAuswertungsDatenArt DatenArt, TAuswertungsArt Art);
    void ZuVerwendendeVorgangsVorlageErmitteln(std::int32_t VorlagenID, int VorgangsArt, TSprache Sprache);
    void ZuVerwendendeListenVorlageErmitteln(std::int32_t IDDerZuletztVerwendetenListenDruckvorlage,
                                             TAuswertungsDatenArt DatenArt, TAuswertungsArt Art);
    // The user's switch: the same choices.
    void BriefpapierwechselFuerVorgangsdruckDurchfuehren(std::int32_t BriefpapierID, int VorgangsArt, TSprache Sprache)
    {
        // Pure forwarding, so a change to the selection rule reaches the first choice and the
        // user's switch alike.
        ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(BriefpapierID, VorgangsArt, Sprache);
    }
    void BriefpapierwechselFuerListendruckDurchfuehren(std::int32_t BriefpapierID, TAuswertungsDatenArt DatenArt,
                                                       TAuswertungsArt Art)
    {
        ZuVerwendendeBriefpapierVorlageFuerListendruckErmitteln(BriefpapierID, DatenArt, Art);
    }
    void VorgangsDruckvorlagenwechselDurchfuehren(std::int32_t VorlagenID, int VorgangsArt, TSprache Sprache)
    {
        ZuVerwendendeVorgangsVorlageErmitteln(VorlagenID, VorgangsArt, Sprache);
    }
    void ListenDruckvorlagenwechselDurchfuehren(std::int32_t ListeVorlagenID, TAuswertungsDatenArt DatenArt,
                                                TAuswertungsArt Art)
    {
        ZuVerwendendeListenVorlageErmitteln(ListeVorlagenID, DatenArt, Art);
    }

    // Pick lists; the item's image is the entry's language. Results as the fillers' table.
    std::uint8_t BriefpapierDruckvorlagenFuerVorgaengeComboboxFuellen(ferolt::ui::PickItemList &Items, int VorgangsArt,
                                                                      int Unbenutzt, std::int32_t ZuletztVerwendet,
                                                                      TSprache Sprache);
    // The only one of the four fillers that takes no language.
    std::uint8_t BriefpapierDruckvorlagenFuerListenComboboxFuellen(ferolt::ui::PickItemList &Items,
                                                                   TAuswertungsDatenArt DatenArt, TAuswertungsArt Art,
                                                                   std::int32_t ZuletztVerwendeteBriefpapierDruckvorlage);
    // VorgangsArt and Unbenutzt are neighbouring ints, so swapped arguments compile without a
    // warning.
    std::uint8_t VorgangsDruckvorlagenComboboxFuellen(ferolt::ui::PickItemList &Items, int VorgangsArt, int Unbenutzt,
                                                      std::int32_t ZuletztVerwendet, TSprache Sprache);
    std::uint8_t ListenDruckvorlagenComboboxFuellen(ferolt::ui::PickItemList &Items, TAuswertungsDatenArt DatenArt,
                                                    TAuswertungsArt Art, std::int32_t ZuletztVerwendeteListenDruckvorlage,
                                                    TSprache Sprache);

    // 1 done, 254 held elsewhere or refused, 253 a file could not be removed (the database
    // change stays), 252 the savepoint failed, 255 nothing done, 0 failure (nothing changed).
    std::uint8_t BriefpapierDruckvorlageLoeschenArchivieren(db::FbTransaction *Transaktion, std::int32_t VorlagenID,
                                                            TDatenVerwaltungsAktion Aktion, TReportArt ReportArt,
                                                            bool VorlageLoeschen, bool LokaleTransaktionBestaetigen,
                                                            bool MeldungZeigen,
                                                            std::int32_t NeueStandardBriefpapierDruckvorlage);
    // Same result table as above. Compare the result with 1 and don't test it as a bool: 254
    // (refused) and 255 (nothing done) are nonzero too, and only 0 would count as false. After 253
    // the database change stands, so repeating the call is not a plain retry. The three
    // neighbouring bools are easily swapped as well.
    std::uint8_t VorgangsDruckvorlageLoeschenArchivieren(db::FbTransaction *Transaktion, std::int32_t VorlagenID,
                                                         TDatenVerwaltungsAktion Aktion, TReportArt ReportArt,
                                                         bool VorlageLoeschen, bool LokaleTransaktionBestaetigen,
                                                         bool MeldungZeigen, std::int32_t NeueStandardVorgangsDruckvorlage);
    std::uint8_t ListenDruckvorlageLoeschenArchivieren(db::FbTransaction *Transaktion, std::int32_t VorlagenID,
                                                       TDatenVerwaltungsAktion Aktion, TReportArt ReportArt,
                                                       bool VorlageLoeschen, bool LokaleTransaktionBestaetigen,
                                                       bool MeldungZeigen, std::int32_t NeueStandardListenDruckvorlage);

    std::uint8_t StandardBriefpapierDurckvorlageAktualisieren(db::FbTransaction *Transaktion,
                                                              std::int32_t DuplizierteBriefpapierDurckvorlage,
                                                              std::int32_t NeueStandardBriefpapierDruckvorlage);
    // The old ID comes before the new one. Both have the same type, so the compiler does not
    // notice a reversed call.
    std::uint8_t StandardVorgangsDurckvorlageUndVerwendungInVorgaengenAktualisieren(
        db::FbTransaction *Transaktion, std::int32_t AlteID, std::int32_t NeueID, int VorgangsArt,
        bool GesperrteVorgaengeEinbeziehen);

    bool IstStandardBriefpapierDruckvorlage(std::int32_t VorlagenID) const;
    bool IstStandardVorgangsDruckvorlage(std::int32_t VorlagenID) const;
    // Constantly false, whatever the ID, which is why the parameter has no name. It lets callers
    // put the same question to all three template kinds.
    bool IstStandardListenDruckvorlage(std::int32_t) const { return false; }

private:
    // Only declared here and used by reference, so its definition can change without touching this
    // header.
    struct Loeschart;
    // Takes the parameters of the three public delete methods in the same order, with art in front
    // to carry what differs between the kinds.
    std::uint8_t loeschenArchivieren(const Loeschart &art, db::FbTransaction *Transaktion, std::int32_t VorlagenID,
                                     TDatenVerwaltungsAktion Aktion, TReportArt ReportArt, bool VorlageLoeschen,
                                     bool LokaleTransaktionBestaetigen, bool MeldungZeigen, std::int32_t NeueID);
    // Returns a reference, so the caller gets an object to fill and needs no null check.
    TReportvorlage &aktuelleZuruecksetzen();
    // The entry comes in as const and stays owned by the list; the current template must be an
    // object of its own, since two unique_ptrs to one entry would delete it twice.
    void uebernehmen(const TReportvorlage &eintrag);
    TSprache spracheFuerStandard(std::int32_t VorlagenID, TVorlagenKategorie Kategorie) const;

    // Null until the first choice, so users of AktuelleReportvorlage have to check for it.
    std::unique_ptr<TReportvorlage> rvAktuelleReportvorlage;
    // Each entry is allocated on its own, so its address stays the same when the vector grows.
    std::vector<std::unique_ptr<TReportvorlage>> rvListeVorlagen;
};

// RET_VALUE -1 of REPORTLAYOUT_IN_USE / PRINTTEMPLATE_IN_USE: documents still refer to it.
bool BriefpapierDruckvorlageWirdVerwendet(db::FbTransaction *Transaktion, std::int32_t VorlagenID);
// True means documents still refer to the template, the -1 case.
bool VorgangsDruckvorlageWirdVerwendet(db::FbTransaction *Transaktion, std::int32_t VorlagenID);
// The language of a template's index row (spDeutsch for none).
TSprache SpracheDerDruckvorlageErmitteln(db::FbTransaction *Transaktion, std::int32_t VorlagenID,
                                         TVorlagenKategorie Kategorie);
// Expects a contact's ID, not a template's. Both are std::int32_t, so a mix-up compiles.
TSprache KontaktVorlagenspracheErmitteln(db::FbTransaction *Transaktion, std::int32_t KontaktID);
TSprache DruckspracheZuVorgangErmitteln(db::FbTransaction *Transaktion, int VorgangsArt, std::int32_t VorgangsID);
