/*
 * Declares the two helpers of an editor window, which do not know each other: the window passes
 * document IDs, kinds and tab indexes between them. In the registry a document's life runs from
 * newDocument or editDocument through saveAll and commitAll, or cancelAll, to its release. List
 * indexes are positions in the current list and shift when an earlier module is released, whereas
 * the group and item indexes of the tab bookkeeping stay fixed. The named members share one set of
 * operations, so the kind given to the constructor decides what they do, not their names.
 */
#pragma once

// The registry of the open documents of one kind in an editor window, and the window's
// bookkeeping of which tab shows which document.
//
// TVorgangsVerarbeitung creates the editing data modules of its kind (through the kind's
// factory), numbers them by list index, hands them out and runs the operations a window applies
// to all its open documents at once. Each operation is written once; which kind has it, where
// its loop stops and what it does beside are the kind's registry traits. The kinds' named
// members (AngebotNeu ... HoleAnzahlDerLeerenPreisanfragen) only forward to them.

#include "DocumentEditingModule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
namespace db { class FbTransaction; }

namespace ferolt::processing {

// Owns the modules of one window and hands out plain pointers to them, which are valid only until
// that module is released.
class TVorgangsVerarbeitung
{
public:
    // The kind is set once and selects both the module factory and the traits. A kind outside 0 to
    // 8 runs with every trait off.
    explicit TVorgangsVerarbeitung(TVorgangsArt VorgangsArt);
    // Gives no record locks back. Call AlleDatenModuleFreigeben first.
    ~TVorgangsVerarbeitung();
    // The list owns its modules through unique_ptr, and editDocument hands out the address of
    // AuswahlBeiSchreibschutz, so the registry has to stay one object in one place. The deleted
    // copy also rules out moving.
    TVorgangsVerarbeitung(const TVorgangsVerarbeitung &) = delete;
    TVorgangsVerarbeitung &operator=(const TVorgangsVerarbeitung &) = delete;

    TVorgangsArt VorgangsArt() const { return vvVorgangsArt; }
    // Counts modules, including read-only ones and those whose head has no row.
    int AnzahlVorgaenge() const { return int(vvListeDatenModule.size()); }
    // -1 ask each time, 100 open read-only, 101 do not open; kept for the registry's life.
    int AuswahlBeiSchreibschutz = -1;

    // Releases the module's record lock (not a read-only one's) and frees it; later modules
    // move down by one. True.
    bool DatenModulZuListenIndexFreigeben(int ListenIndex);
    // Releases from the last to the first, since each release moves the later modules down. It
    // returns true for an empty list as well.
    bool AlleDatenModuleFreigeben();
    // The window ends saved and its commit waits for the disk beside: each module's frame and
    // positions let go meanwhile (the heads stay open for what follows the commit), and the values
    // nothing reads any more are freed beside as well.
    void ZeilenBeimCommitFreigeben();
    // nullptr for an invalid index as well as for a module that has no transaction of its own.
    db::FbTransaction *HoleTransaktionVonListenIndex(int ListenIndex) const;

    // The operations of every kind (the named members below forward to them).
    DocumentEditingModule *moduleAt(int ListenIndex) const;
    // nullptr when no open document has the ID. If several do, the last one in the list is
    // returned.
    DocumentEditingModule *moduleOfDocumentId(int VorgangsID) const;
    // The new module's list index; -1 when the kind has no module factory or the document could
    // not be made (the module is released then).
    int newDocument(db::FbTransaction *Transaktion, const TVorgangsProduktListe &ProduktListe, QWidget *EingebettetIn,
                    bool NeuErstellungAusMaske = false,
                    documents::TWaehrungsbehandlungVorgaenge Waehrungsbehandlung = documents::wbvgKeineAngabe);
    // The module's list index; -1 when the document was not opened or the kind has no factory.
    int editDocument(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIn,
                     int AnzahlDerGesamtenVorgaenge, bool WurdeUmgewandelt, bool WurdeKopiert);
    // The list index where a save stopped, -1 when every module was handled.
    int saveAll(bool AutoSpeicherungVorAusgabe, std::int8_t *FehlerCode);
    // Beginnen: each commit is only started beside (FbTransaction::startCommit); a commitAll()
    // after it ends them as a commit does.
    int commitAll(bool Beginnen = false);
    // Besides discarding, this saves locked documents and, in the kinds with the trait, those
    // saved automatically before an output. For invoices and credit notes a message about number
    // gaps may come first. It commits nothing itself and returns 0.
    int cancelAll(bool GespeicherteVersionenWiederherstellen);
    // 0 for an invalid index or a head without a row, so a caller cannot tell the two apart.
    int documentIdAt(int ListenIndex) const;
    // -1 when no open document has the ID. The index holds only until an earlier module is
    // released.
    int indexOfDocumentId(int ID) const;
    // Meant for the moment when the new module is already listed: it gives the range of the last
    // but one, or nullptr with fewer than two.
    TNummernKreis *lastNumberRange() const;
    // Replaces the content of the list. Documents without an ID are left out, so positions in it
    // need not match the list indexes.
    int printList(TVorschauVorgangsListe &VorgangsListe) const;
    // NurGeaenderte: a stored document lists only the products its changes since the opening touch.
    int stockCheckList(documents::TErstellteVorgangsListe &VorgangsListe, bool NurGeaenderte = false) const;
    // Posts heads that are being edited. Dunning letters and letters also show their hints about
    // variables without a value here, the other kinds only in removeEmptyRows.
    int postAllHeads(bool TextvariablenErsetzen);
    // Also replaces the variables in the positions, shows the collected hints and posts the
    // positions. It comes after postAllHeads when a preview is prepared.
    int removeEmptyRows();
    // Compares IDs and does not look at the list order: with the IDs 12, 15 and 9 open, it returns
    // 15.
    int highestDocumentId() const;
    // Also true when no document is open, so a caller for whom that matters has to check
    // AnzahlVorgaenge too.
    bool allReadOnly() const;
    // Counts by each module's DatenWurdenGeaendert flag; the data sets themselves are not
    // compared.
    int changedCount() const;
    // Credit notes are judged by the check before output, the other kinds by the check before
    // conversion.
    int emptyCount() const;
    // Returns the index of the first document with a negative result, -1 when there is none. The
    // code of the document checked last is left in FehlerCode.
    int checkAllBeforePreview(std::int8_t &FehlerCode);
    // False for an empty registry. It asks for the status vsGesperrt, which is not the same as the
    // read-only flag that allReadOnly asks for.
    bool anyLocked() const;
    // A document of a kind that keeps its output on cancel was marked by an output.
    bool anyOutputKeptOnCancel() const;
    // A stored document of a kind whose output only marks it was output in the window.
    bool anyOutputMarkKeptOnDiscard() const;

    // Angebot
    DocumentEditingModule *HoleDatenModulVonListenIndexAngebote(int ListenIndex) const { return moduleAt(ListenIndex); }
    DocumentEditingModule *HoleDatenModulVonVorgangsIDAngebote(int VorgangsID) const { return moduleOfDocumentId(VorgangsID); }
    // Offers take no flag for creation from the entry form, so newDocument runs with its defaults.
    int AngebotNeu(db::FbTransaction *Transaktion, const TVorgangsProduktListe &ProduktListe, QWidget *EingebettetIN)
    {
        return newDocument(Transaktion, ProduktListe, EingebettetIN);
    }
    // The copy flag is fixed to false, since this signature has no way to report a copy.
    int AngebotBearbeiten(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIN,
                  int AnzahlDerGesamtenVorgaenge, bool AngebotWurdeUmgewandelt)
    {
        return editDocument(Transaktion, BearbeitungsID, EingebettetIN, AnzahlDerGesamtenVorgaenge, AngebotWurdeUmgewandelt, false);
    }
    // An offer stops at any negative save result, and only the list index tells that it did; the
    // code itself is dropped.
    int AlleAngebotsAenderungenSpeichern(bool AutoSpeicherungVorAusgabe) { return saveAll(AutoSpeicherungVorAusgabe, nullptr); }
    int AlleAngebotsAenderungenCommitten() { return commitAll(); }
    // An offer stored before and put out in the window keeps its output mark. That mark still
    // needs a commit afterwards.
    int AlleAngebotsAenderungenAbbrechen(bool GespeicherteVersionenWiederherstellen) { return cancelAll(GespeicherteVersionenWiederherstellen); }
    int AngebotsIDVonListenIndexErmitteln(int ListenIndex) const { return documentIdAt(ListenIndex); }
    int ListenIndexVonAngebotsIDErmitteln(int ID) const { return indexOfDocumentId(ID); }
    // With a single offer open this is nullptr, because the last module itself is never the one
    // asked.
    TNummernKreis *HoleDenLetztenAngebotsNummernKreis() const { return lastNumberRange(); }
    int ErstelleVorgangsListeFuerDruckAngebote(TVorschauVorgangsListe &VorgangsListe) const { return printList(VorgangsListe); }
    int AlleAngebotsKoepfePosten(bool TextvariablenErsetzen) { return postAllHeads(TextvariablenErsetzen); }
    int LeereZeilenAusAllenAngebotenEntfernen() { return removeEmptyRows(); }
    // "Letzte" means the highest ID, not the last tab.
    int HoleLetzteAngebotsID() const { return highestDocumentId(); }
    bool SindAlleAngeboteSchreibgeschuetzt() const { return allReadOnly(); }
    int HoleAnzahlDerGeaendertenAngebote() const { return changedCount(); }
    int HoleAnzahlDerLeerenAngebote() const { return emptyCount(); }

    // Auftrag
    DocumentEditingModule *HoleDatenModulVonListenIndexAuftraege(int ListenIndex) const { return moduleAt(ListenIndex); }
    DocumentEditingModule *HoleDatenModulVonVorgangsIDAuftraege(int VorgangsID) const { return moduleOfDocumentId(VorgangsID); }
    int AuftragNeu(db::FbTransaction *Transaktion, const TVorgangsProduktListe &ProduktListe, QWidget *EingebettetIN)
    {
        return newDocument(Transaktion, ProduktListe, EingebettetIN);
    }
    int AuftragBearbeiten(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIN,
                  int AnzahlDerGesamtenVorgaenge, bool AuftragWurdeUmgewandelt)
    {
        return editDocument(Transaktion, BearbeitungsID, EingebettetIN, AnzahlDerGesamtenVorgaenge, AuftragWurdeUmgewandelt, false);
    }
    // Orders stop at any negative result, as offers do.
    int AlleAuftragsAenderungenSpeichern(bool AutoSpeicherungVorAusgabe) { return saveAll(AutoSpeicherungVorAusgabe, nullptr); }
    int AlleAuftragsAenderungenCommitten() { return commitAll(); }
    // The output mark of a stored order survives the discard, as it does for offers.
    int AlleAuftragsAenderungenAbbrechen(bool GespeicherteVersionenWiederherstellen) { return cancelAll(GespeicherteVersionenWiederherstellen); }
    int AuftragsIDVonListenIndexErmitteln(int ListenIndex) const { return documentIdAt(ListenIndex); }
    int ListenIndexVonAuftragsIDErmitteln(int ID) const { return indexOfDocumentId(ID); }
    TNummernKreis *HoleDenLetztenAuftragsNummernKreis() const { return lastNumberRange(); }
    int ErstelleVorgangsListeFuerDruckAuftraege(TVorschauVorgangsListe &VorgangsListe) const { return printList(VorgangsListe); }
    // Lists all orders without narrowing them to changed products. Callers that want this call
    // stockCheckList with NurGeaenderte themselves.
    int ErstelleVorgangsListeFuerBestandspruefungAuftraege(documents::TErstellteVorgangsListe &VorgangsListe) const
    {
        return stockCheckList(VorgangsListe);
    }
    int AlleAuftragsKoepfePosten(bool TextvariablenErsetzen) { return postAllHeads(TextvariablenErsetzen); }
    int LeereZeilenAusAllenAuftraegenEntfernen() { return removeEmptyRows(); }
    int HoleLetzteAuftragsID() const { return highestDocumentId(); }
    // True when the window holds no order.
    bool SindAlleAuftraegeSchreibgeschuetzt() const { return allReadOnly(); }
    int HoleAnzahlDerGeaendertenAuftraege() const { return changedCount(); }
    int HoleAnzahlDerLeerenAuftraege() const { return emptyCount(); }

    // Lieferschein
    DocumentEditingModule *HoleDatenModulVonListenIndexLieferscheine(int ListenIndex) const { return moduleAt(ListenIndex); }
    DocumentEditingModule *HoleDatenModulVonVorgangsIDLieferscheine(int VorgangsID) const { return moduleOfDocumentId(VorgangsID); }
    int LieferscheinNeu(db::FbTransaction *Transaktion, const TVorgangsProduktListe &ProduktListe, QWidget *EingebettetIN)
    {
        return newDocument(Transaktion, ProduktListe, EingebettetIN);
    }
    int LieferscheinBearbeiten(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIN,
                  int AnzahlDerGesamtenVorgaenge, bool LieferscheinWurdeUmgewandelt)
    {
        return editDocument(Transaktion, BearbeitungsID, EingebettetIN, AnzahlDerGesamtenVorgaenge, LieferscheinWurdeUmgewandelt, false);
    }
    // Delivery notes are more lenient than offers and orders: beside the refusals that stop every
    // kind, only -3 ends the loop.
    int AlleLieferscheinAenderungenSpeichern(bool AutoSpeicherungVorAusgabe) { return saveAll(AutoSpeicherungVorAusgabe, nullptr); }
    int AlleLieferscheinAenderungenCommitten() { return commitAll(); }
    // A stored delivery note keeps its output mark, although its saves follow another stop rule
    // than those of offers and orders.
    int AlleLieferscheinAenderungenAbbrechen(bool GespeicherteVersionenWiederherstellen) { return cancelAll(GespeicherteVersionenWiederherstellen); }
    int LieferscheinIDVonListenIndexErmitteln(int ListenIndex) const { return documentIdAt(ListenIndex); }
    int ListenIndexVonLieferscheinIDErmitteln(int ID) const { return indexOfDocumentId(ID); }
    TNummernKreis *HoleDenLetztenLieferscheinNummernKreis() const { return lastNumberRange(); }
    int ErstelleVorgangsListeFuerDruckLieferscheine(TVorschauVorgangsListe &VorgangsListe) const { return printList(VorgangsListe); }
    int ErstelleVorgangsListeFuerBestandspruefungLieferscheine(documents::TErstellteVorgangsListe &VorgangsListe) const
    {
        return stockCheckList(VorgangsListe);
    }
    int AlleLieferscheinKoepfePosten(bool TextvariablenErsetzen) { return postAllHeads(TextvariablenErsetzen); }
    int LeereZeilenAusAllenLieferscheinenEntfernen() { return removeEmptyRows(); }
    int HoleLetzteLieferscheinID() const { return highestDocumentId(); }
    bool SindAlleLieferscheineSchreibgeschuetzt() const { return allReadOnly(); }
    int HoleAnzahlDerGeaendertenLieferscheine() const { return changedCount(); }
    int HoleAnzahlDerLeerenLieferscheine() const { return emptyCount(); }

    // Rechnung
    DocumentEditingModule *HoleDatenModulVonListenIndexRechnungen(int ListenIndex) const { return moduleAt(ListenIndex); }
    DocumentEditingModule *HoleDatenModulVonVorgangsIDRechnungen(int VorgangsID) const { return moduleOfDocumentId(VorgangsID); }
    // The flag for creation from the invoice form goes through to the module's Neu; only invoices
    // and credit notes have it here.
    int RechnungNeu(db::FbTransaction *Transaktion, const TVorgangsProduktListe &ProduktListe, QWidget *EingebettetIN,
              bool TempNeuErstellungAusRechnungsmaske)
    {
        return newDocument(Transaktion, ProduktListe, EingebettetIN, TempNeuErstellungAusRechnungsmaske);
    }
    // A copy and a conversion are reported separately, and both reach the module's Bearbeiten
    // unchanged.
    int RechnungBearbeiten(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIN,
                  int AnzahlDerGesamtenVorgaenge, bool RechnungWurdeUmgewandelt, bool RechnungWurdeKopiert)
    {
        return editDocument(Transaktion, BearbeitungsID, EingebettetIN, AnzahlDerGesamtenVorgaenge, RechnungWurdeUmgewandelt,
                            RechnungWurdeKopiert);
    }
    // FehlerCode is reset first and then follows each save. An invoice may report -2 without
    // stopping, so go by the returned index: -1 means that all were handled.
    int AlleRechnungsAenderungenSpeichern(std::int8_t &FehlerCode, bool AutoSpeicherungVorAusgabe)
    {
        return saveAll(AutoSpeicherungVorAusgabe, &FehlerCode);
    }
    // Belongs only after a save that returned -1, since the commit does not check what the saves
    // reported.
    int AlleRechnungsAenderungenCommitten() { return commitAll(); }
    // May first warn that later invoices leave gaps in the numbers. Invoices already put out,
    // cancelled, saved automatically or opened for editing without being new do not trigger it.
    int AlleRechnungsAenderungenAbbrechen(bool GespeicherteVersionenWiederherstellen) { return cancelAll(GespeicherteVersionenWiederherstellen); }
    int RechnungsIDVonListenIndexErmitteln(int ListenIndex) const { return documentIdAt(ListenIndex); }
    int ListenIndexVonRechnungsIDErmitteln(int ID) const { return indexOfDocumentId(ID); }
    TNummernKreis *HoleDenLetztenRechnungsNummernKreis() const { return lastNumberRange(); }
    // Invoices are the kind whose entries also carry the contact's limit and whether to show the
    // hint about it.
    int ErstelleVorgangsListeFuerDruckRechnungen(TVorschauVorgangsListe &VorgangsListe) const { return printList(VorgangsListe); }
    int ErstelleVorgangsListeFuerBestandspruefungRechnungen(documents::TErstellteVorgangsListe &VorgangsListe) const
    {
        return stockCheckList(VorgangsListe);
    }
    int AlleRechnungsKoepfePosten(bool TextvariablenErsetzen) { return postAllHeads(TextvariablenErsetzen); }
    int LeereZeilenAusAllenRechnungenEntfernen() { return removeEmptyRows(); }
    int HoleLetzteRechnungsID() const { return highestDocumentId(); }
    bool SindAlleRechnungenSchreibgeschuetzt() const { return allReadOnly(); }
    int HoleAnzahlDerGeaendertenRechnungen() const { return changedCount(); }
    int HoleAnzahlDerLeerenRechnungen() const { return emptyCount(); }
    // To be called before the preview is built: a result of 0 or more is the document that has to
    // be corrected first.
    int DatensatzPruefungAllerRechnungenVorVorschau(std::int8_t &FehlerCode) { return checkAllBeforePreview(FehlerCode); }

    // Gutschrift
    DocumentEditingModule *HoleDatenModulVonListenIndexGutschriften(int ListenIndex) const { return moduleAt(ListenIndex); }
    DocumentEditingModule *HoleDatenModulVonVorgangsIDGutschriften(int VorgangsID) const { return moduleOfDocumentId(VorgangsID); }
    int GutschriftNeu(db::FbTransaction *Transaktion, const TVorgangsProduktListe &ProduktListe, QWidget *EingebettetIN,
              bool TempNeuErstellungAusGutschriftsmaske)
    {
        return newDocument(Transaktion, ProduktListe, EingebettetIN, TempNeuErstellungAusGutschriftsmaske);
    }
    int GutschriftBearbeiten(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIN,
                  int AnzahlDerGesamtenVorgaenge, bool GutschriftWurdeUmgewandelt, bool GutschriftWurdeKopiert)
    {
        return editDocument(Transaktion, BearbeitungsID, EingebettetIN, AnzahlDerGesamtenVorgaenge, GutschriftWurdeUmgewandelt,
                            GutschriftWurdeKopiert);
    }
    // Credit notes stop at results below -2. The reason is not handed out, unlike with invoices.
    int AlleGutschriftsAenderungenSpeichern(bool AutoSpeicherungVorAusgabe) { return saveAll(AutoSpeicherungVorAusgabe, nullptr); }
    int AlleGutschriftsAenderungenCommitten() { return commitAll(); }
    // The gap warning follows simpler rules than for invoices: a credit note opened for editing
    // can trigger it too.
    int AlleGutschriftsAenderungenAbbrechen(bool GespeicherteVersionenWiederherstellen) { return cancelAll(GespeicherteVersionenWiederherstellen); }
    int GutschriftsIDVonListenIndexErmitteln(int ListenIndex) const { return documentIdAt(ListenIndex); }
    int ListenIndexVonGutschriftsIDErmitteln(int ID) const { return indexOfDocumentId(ID); }
    TNummernKreis *HoleDenLetztenGutschriftsNummernKreis() const { return lastNumberRange(); }
    int ErstelleVorgangsListeFuerDruckGutschriften(TVorschauVorgangsListe &VorgangsListe) const { return printList(VorgangsListe); }
    int AlleGutschriftsKoepfePosten(bool TextvariablenErsetzen) { return postAllHeads(TextvariablenErsetzen); }
    int LeereZeilenAusAllenGutschriftenEntfernen() { return removeEmptyRows(); }
    int HoleLetzteGutschriftsID() const { return highestDocumentId(); }
    bool SindAlleGutschriftenSchreibgeschuetzt() const { return allReadOnly(); }
    int HoleAnzahlDerGeaendertenGutschriften() const { return changedCount(); }
    // The count rests on the check before output, so it may differ from what the check before
    // conversion would give.
    int HoleAnzahlDerLeerenGutschriften() const { return emptyCount(); }
    int DatensatzPruefungAllerGutschriftenVorVorschau(std::int8_t &FehlerCode) { return checkAllBeforePreview(FehlerCode); }

    // Mahnung
    DocumentEditingModule *HoleDatenModulVonListenIndexMahnungen(int ListenIndex) const { return moduleAt(ListenIndex); }
    DocumentEditingModule *HoleDatenModulVonVorgangsIDMahnungen(int VorgangsID) const { return moduleOfDocumentId(VorgangsID); }
    // Dunning letters are only opened through the named members. Neither conversion nor copy
    // applies to them, so both flags are false.
    int MahnungBearbeiten(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIN,
                  int AnzahlDerGesamtenMahnungen)
    {
        return editDocument(Transaktion, BearbeitungsID, EingebettetIN, AnzahlDerGesamtenMahnungen, false, false);
    }
    // There is no automatic save before output for this kind, so false is passed. Any negative
    // result stops the loop.
    int AlleMahnungsAenderungenSpeichern() { return saveAll(false, nullptr); }
    // Only locked dunning letters are saved on cancel; the others are discarded.
    int AlleMahnungsAenderungenAbbrechen(bool GespeicherteVersionenWiederherstellen) { return cancelAll(GespeicherteVersionenWiederherstellen); }
    int ListenIndexVonMahnungsIDErmitteln(int ID) const { return indexOfDocumentId(ID); }
    int ErstelleVorgangsListeFuerDruckMahnungen(TVorschauVorgangsListe &VorgangsListe) const { return printList(VorgangsListe); }
    // When replacing is asked for, the hints appear right after each head, since dunning letters
    // have no positions to wait for.
    int AlleMahnungsKoepfePosten(bool TextvariablenErsetzen) { return postAllHeads(TextvariablenErsetzen); }
    int HoleLetzteMahnungsID() const { return highestDocumentId(); }
    int HoleAnzahlDerGeaendertenMahnungen() const { return changedCount(); }

    // Brief
    DocumentEditingModule *HoleDatenModulVonListenIndexBriefe(int ListenIndex) const { return moduleAt(ListenIndex); }
    DocumentEditingModule *HoleDatenModulVonVorgangsIDBriefe(int VorgangsID) const { return moduleOfDocumentId(VorgangsID); }
    // A letter has no products, so an empty list is passed. It also gets no number range from its
    // predecessor.
    int BriefNeu(db::FbTransaction *Transaktion, QWidget *EingebettetIN) { return newDocument(Transaktion, {}, EingebettetIN); }
    int BriefBearbeiten(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIN,
                  int AnzahlDerGesamtenBriefe)
    {
        return editDocument(Transaktion, BearbeitungsID, EingebettetIN, AnzahlDerGesamtenBriefe, false, false);
    }
    // Any negative result stops the loop, a failed post included, so that such a letter is not
    // committed as saved.
    int AlleBriefAenderungenSpeichern() { return saveAll(false, nullptr); }
    // A letter put out in the window is posted and not discarded, so a cancel can leave a change
    // that still has to be committed. anyOutputKeptOnCancel tells so beforehand.
    int AlleBriefAenderungenAbbrechen(bool GespeicherteVersionenWiederherstellen) { return cancelAll(GespeicherteVersionenWiederherstellen); }
    int BriefIDVonListenIndexErmitteln(int ListenIndex) const { return documentIdAt(ListenIndex); }
    int ListenIndexVonBriefIDErmitteln(int ID) const { return indexOfDocumentId(ID); }
    int ErstelleVorgangsListeFuerDruckBriefe(TVorschauVorgangsListe &VorgangsListe) const { return printList(VorgangsListe); }
    // Passes true for clarity; the letters' trait would replace the variables and show the hints
    // in any case.
    int AlleBriefKoepfePosten() { return postAllHeads(true); }
    int HoleLetzteBriefID() const { return highestDocumentId(); }
    bool SindAlleBriefeSchreibgeschuetzt() const { return allReadOnly(); }
    int HoleAnzahlDerGeaendertenBriefe() const { return changedCount(); }

    // Bestellung
    DocumentEditingModule *HoleDatenModulVonListenIndexBestellungen(int ListenIndex) const { return moduleAt(ListenIndex); }
    DocumentEditingModule *HoleDatenModulVonVorgangsIDBestellungen(int VorgangsID) const { return moduleOfDocumentId(VorgangsID); }
    // The currency treatment is passed on to Neu. The other named members leave it at
    // wbvgKeineAngabe.
    int BestellungNeu(db::FbTransaction *Transaktion, const TVorgangsProduktListe &ProduktListe, QWidget *EingebettetIN,
              documents::TWaehrungsbehandlungVorgaenge WaehrungsbehandlungVorgaenge)
    {
        return newDocument(Transaktion, ProduktListe, EingebettetIN, false, WaehrungsbehandlungVorgaenge);
    }
    int BestellungBearbeiten(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIN,
                  int AnzahlDerGesamtenVorgaenge, bool BestellungWurdeUmgewandelt)
    {
        return editDocument(Transaktion, BearbeitungsID, EingebettetIN, AnzahlDerGesamtenVorgaenge, BestellungWurdeUmgewandelt, false);
    }
    // Works like the invoices' save: results below -2 stop, and FehlerCode holds the result of the
    // last module saved.
    int AlleBestellungsAenderungenSpeichern(std::int8_t &FehlerCode, bool AutoSpeicherungVorAusgabe)
    {
        return saveAll(AutoSpeicherungVorAusgabe, &FehlerCode);
    }
    int AlleBestellungsAenderungenCommitten() { return commitAll(); }
    // Purchase orders have neither the gap warning nor a kept output mark: what is not saved is
    // simply discarded.
    int AlleBestellungsAenderungenAbbrechen(bool GespeicherteVersionenWiederherstellen) { return cancelAll(GespeicherteVersionenWiederherstellen); }
    int BestellungsIDVonListenIndexErmitteln(int ListenIndex) const { return documentIdAt(ListenIndex); }
    int ListenIndexVonBestellungsIDErmitteln(int ID) const { return indexOfDocumentId(ID); }
    TNummernKreis *HoleDenLetztenBestellungsNummernKreis() const { return lastNumberRange(); }
    int ErstelleVorgangsListeFuerDruckBestellungen(TVorschauVorgangsListe &VorgangsListe) const { return printList(VorgangsListe); }
    int ErstelleVorgangsListeFuerBestandspruefungBestellungen(documents::TErstellteVorgangsListe &VorgangsListe) const
    {
        return stockCheckList(VorgangsListe);
    }
    int AlleBestellungsKoepfePosten(bool TextvariablenErsetzen) { return postAllHeads(TextvariablenErsetzen); }
    int LeereZeilenAusAllenBestellungenEntfernen() { return removeEmptyRows(); }
    int HoleLetzteBestellungsID() const { return highestDocumentId(); }
    bool SindAlleBestellungenSchreibgeschuetzt() const { return allReadOnly(); }
    int HoleAnzahlDerGeaendertenBestellungen() const { return changedCount(); }
    int HoleAnzahlDerLeerenBestellungen() const { return emptyCount(); }

    // Preisanfrage
    DocumentEditingModule *HoleDatenModulVonListenIndexPreisanfragen(int ListenIndex) const { return moduleAt(ListenIndex); }
    DocumentEditingModule *HoleDatenModulVonVorgangsIDPreisanfragen(int VorgangsID) const { return moduleOfDocumentId(VorgangsID); }
    // A price inquiry takes its number range from the document before it in the list, if there is
    // one.
    int PreisanfrageNeu(db::FbTransaction *Transaktion, const TVorgangsProduktListe &ProduktListe, QWidget *EingebettetIN)
    {
        return newDocument(Transaktion, ProduktListe, EingebettetIN);
    }
    int PreisanfrageBearbeiten(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIN,
                  int AnzahlDerGesamtenVorgaenge, bool PreisanfrageWurdeUmgewandelt)
    {
        return editDocument(Transaktion, BearbeitungsID, EingebettetIN, AnzahlDerGesamtenVorgaenge, PreisanfrageWurdeUmgewandelt, false);
    }
    // Follows the rule of the delivery notes: beside the general refusals only -3 stops, so other
    // negative results let the loop go on.
    int AllePreisanfrageAenderungenSpeichern(bool AutoSpeicherungVorAusgabe) { return saveAll(AutoSpeicherungVorAusgabe, nullptr); }
    int AllePreisanfrageAenderungenCommitten() { return commitAll(); }
    // A stored price inquiry that was put out keeps its mark, which still has to be committed.
    int AllePreisanfrageAenderungenAbbrechen(bool GespeicherteVersionenWiederherstellen) { return cancelAll(GespeicherteVersionenWiederherstellen); }
    int PreisanfrageIDVonListenIndexErmitteln(int ListenIndex) const { return documentIdAt(ListenIndex); }
    int ListenIndexVonPreisanfrageIDErmitteln(int ID) const { return indexOfDocumentId(ID); }
    TNummernKreis *HoleDenLetztenPreisanfrageNummernKreis() const { return lastNumberRange(); }
    int ErstelleVorgangsListeFuerDruckPreisanfragen(TVorschauVorgangsListe &VorgangsListe) const { return printList(VorgangsListe); }
    int AllePreisanfrageKoepfePosten(bool TextvariablenErsetzen) { return postAllHeads(TextvariablenErsetzen); }
    int LeereZeilenAusAllenPreisanfragenEntfernen() { return removeEmptyRows(); }
    int HoleLetztePreisanfrageID() const { return highestDocumentId(); }
    bool SindAllePreisanfragenSchreibgeschuetzt() const { return allReadOnly(); }
    int HoleAnzahlDerGeaendertenPreisanfragen() const { return changedCount(); }
    int HoleAnzahlDerLeerenPreisanfragen() const { return emptyCount(); }

    // The four names ask the same question of whatever kind this registry holds, so they give the
    // same answer.
    bool IstMindestensEineRechnungGesperrt() const { return anyLocked(); }
    bool IstMindestensEineGutschriftGesperrt() const { return anyLocked(); }
    bool IstMindestensEinBriefGesperrt() const { return anyLocked(); }
    bool IstMindestensEineBestellungGesperrt() const { return anyLocked(); }
private:
    // Appends without loading anything; -1 when the kind has no factory. A caller whose Neu or
    // Bearbeiten then fails has to take the module out again.
    int appendModule();
    // Read from the open head on every call, so it turns to 0 once the head is closed.
    std::int32_t headId(const DocumentEditingModule *m) const;
    // The stored head is marked as output with these templates.
    void ausgabeVermerken(db::FbTransaction *Transaktion, int VorgangsID, int DruckVorlagenID, int BriefpapierID) const;
    // The module's frame lets go and its rows close (the head's too unless MitKopf is false).
    void zeilenLoslassen(DocumentEditingModule &m, bool MitKopf = true) const;

    // Fixed after construction; its number is the index into the table of traits.
    TVorgangsArt vvVorgangsArt;
    // The position here is the list index. unique_ptr keeps each module at its address when the
    // vector grows or shifts, so pointers to the other modules survive a release.
    std::vector<std::unique_ptr<DocumentEditingModule>> vvListeDatenModule;
    // Only ever rises, even when a creation fails, so frame numbers can have gaps but do not
    // repeat within a registry.
    int vvEindeutigeFrameNummer = 1;
};

// The tabs of an editor window: one group per base document with the linked documents opened
// from it. Groups and items are never removed, only marked deleted.
class TVorgangsTabSheetZuordnung
{
public:
    // The group index.
    int BasisVorgangAnlegen(int VorgangsID, const QString &VorgangsNummer, TVorgangsArt VorgangsArt, int TabSheetIndex);
    // Takes the linked documents out along with the base. Nothing happens when the document heads
    // no live group.
    void BasisVorgangEntfernen(int VorgangsID, TVorgangsArt VorgangsArt);
    // The item index in the group, -1 when the base document has no live group.
    int VerknuepftenVorgangAnlegen(int BasisVorgangsID, TVorgangsArt BasisVorgangsArt, int VorgangsID,
                                   const QString &VorgangsNummer, TVorgangsArt VorgangsArt, int TabSheetIndex);
    // Leaves a base document alone even if ID and kind match, and ends after the first link found.
    void VerknuepftenVorgangEntfernen(int VorgangsID, TVorgangsArt VorgangsArt);
    // 0, or 254 when the base document has no live group.
    int ListeMitErstelltenVorgaengenErzeugen(int BasisVorgangsID, TVorgangsArt BasisVorgangsArt,
                                             documents::TErstellteVorgangsListe &Liste) const;

    // Contains the deleted groups and items as well, so a reader has to check Geloescht. The
    // reference follows later changes.
    const documents::TVorgangsTabSheetList &Liste() const { return vtzListeVorgaenge; }

private:
    // -1 when the document is not the base of a live group, even if it is linked in one.
    int liveGroup(int VorgangsID, TVorgangsArt VorgangsArt) const;
    // The outer index is the group, the inner one the item, and item 0 is the base. Entries are
    // only marked deleted, so both indexes stay valid for the window's life.
    documents::TVorgangsTabSheetList vtzListeVorgaenge;
};

} // namespace ferolt::processing
