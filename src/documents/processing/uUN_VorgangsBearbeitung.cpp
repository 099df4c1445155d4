/*
 * Runs the window-wide work on the open documents of one kind: creating or opening them, saving,
 * committing, discarding, listing and releasing them. Each loop walks the list of modules and asks
 * the kind's row in traits() where it stops and what it does beside, so a difference between kinds
 * belongs in that table. A window that ends saved runs saveAll, which lets the modules write, and
 * then commitAll, which ends their transactions. Lookups by document ID go through headId, where 0
 * stands for a head without a readable row. The tab bookkeeping at the end keeps its own groups
 * and touches no module.
 */
#include "uUN_VorgangsBearbeitung.h"

#include "PositionDocumentModule.h"
#include "ProcessingHooks.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <algorithm>
#include <utility>

namespace ferolt::processing {

namespace {

// What tells the kinds' registries apart.
struct RegistryTraits
{
    bool mitPositionen;          // release: frame, positions and the lock of a saved document
    // Counts only while speichernStopBeiFehler is false, since saveAll asks that one first. The
    // credit notes' row sets it too.
    bool speichernStopUnterMinus2; // invoices and purchase orders stop below -2, the others at -3
    bool abbrechenMitAutoSpeicherung; // cancel all saves after an automatic save before output
    bool lueckenWarnung;         // invoices and credit notes warn about gaps in the numbers before cancelling
    bool rechnungsLimit;         // the print list carries the invoice limit
    bool kopfHinweisSofort;      // dunning letters show the hint right after the head
    bool kopfImmerErsetzen;      // letters always replace and show the hint
    bool leerPruefungVorAusgabe; // credit notes count empty documents by the output check
    // The members from here on have defaults, so a row of the table may end early. The rows are
    // filled by position: a new member goes at the end, or every row has to be changed.
    bool speichernStopBeiFehler = false; // stop at every failed save (a failed post included)
    bool ausgabeBeimAbbrechenBehalten = false; // letters keep the head their output marked on cancel
    // Set for kinds 0, 1, 2 and 8. It applies only to modules without NeuAnlage, which cancelAll
    // and anyOutputMarkKeptOnDiscard both check.
    bool ausgabeVermerkBeimAbbrechenBehalten = false; // a discarded stored document stays marked as output
};

// The kind's number is the index of its row, so the rows must stay in the order of the kinds. The
// table is static, and the reference handed out stays valid.
const RegistryTraits &traits(TVorgangsArt art)
{
    //                                   pos    stop   auto   luecke limit  sofort immer  ausgabe
    static const RegistryTraits kinds[9] = {
        /* 0 Angebot      */ {true, false, true, false, false, false, false, false, true, false, true},
        /* 1 Auftrag      */ {true, false, true, false, false, false, false, false, true, false, true},
        /* 2 Lieferschein */ {true, false, true, false, false, false, false, false, false, false, true},
        /* 3 Rechnung     */ {true, true, true, true, true, false, false, false},
        // Credit notes report their reasons as -3..-6 and a failed post as -8: each stops.
        /* 4 Gutschrift   */ {true, true, true, true, false, false, false, true},
        /* 5 Mahnung      */ {false, false, false, false, false, true, false, false, true},
        /* 6 Brief        */ {false, false, false, false, false, false, true, false, true, true}, // a failed post ends the save uncommitted
        /* 7 Bestellung   */ {true, true, true, false, false, false, false, false},
        /* 8 Preisanfrage */ {true, false, true, false, false, false, false, false, false, false, true},
    };
    // A kind outside 0 to 8 gets a row with every trait false, so callers need no null check. The
    // "no document kind" 9 ends up here.
    static const RegistryTraits keine{};
    return art >= 0 && art <= 8 ? kinds[art] : keine;
}

// The one guarded way to a field: a missing or closed data set, one at its end or an empty field
// name gives nullptr. The helpers below turn that into a neutral value, so callers may ask modules
// whose head was never loaded.
db::Field *feld(db::DataSet *d, const QString &name)
{
    return d && d->isOpen() && !d->eof() && !name.isEmpty() ? d->findField(name) : nullptr;
}

// An unreadable field and a field holding an empty text look the same to the caller.
QString text(db::DataSet *d, const QString &name)
{
    db::Field *f = feld(d, name);
    return f ? f->asString() : QString();
}

// The fallback 0 is what headId reports as "no document". Flag columns are compared with -1, so an
// unreadable flag counts as not set.
int ganzzahl(db::DataSet *d, const QString &name)
{
    db::Field *f = feld(d, name);
    return f ? f->asInteger() : 0;
}

// Only a data set in the middle of an edit is posted; one that is merely open is left alone.
void postenWennInBearbeitung(db::DataSet *d)
{
    if (d && d->isEditing())
        DatensatzPostenMitWiederholung(d, QString(), false);
}

// The module's own transaction comes first, otherwise the one its head query runs in. nullptr when
// neither is there.
db::FbTransaction *kopfTransaktion(const DocumentEditingModule *m)
{
    if (m->ZuVerwendendeTransaktion)
        return m->ZuVerwendendeTransaktion;
    // The cast also gives nullptr when there is no head or when the head is some other kind of
    // data set.
    auto *q = dynamic_cast<db::FbQuery *>(m->KopfDaten());
    return q ? q->transaction() : nullptr;
}

// Only kinds 3 and 4 have the trait that leads here, so whatever is not an invoice takes the
// credit note text.
QString lueckenWarnung(TVorgangsArt art)
{
    return art == 3 ? QStringLiteral("Achtung: dadurch, dass nach den ausgewählten Rechnungen weitere Rechnungen erstellt wurden, kann es "
                                     "durch diese Aktion zu Lücken in den Rechnungsnummern kommen.")
                    : QStringLiteral("Achtung: dadurch, dass nach den ausgewählten Gutschriften weitere Gutschriften erstellt wurden, kann "
                                     "es durch diese Aktion zu Lücken in den Gutschriftsnummern kommen.");
}
// Goes into the history entry of each affected document, while the longer warning above is only
// shown.
const QString LueckenGrund = QStringLiteral("Mögliche Lücken im Nummernkreis");

} // namespace

TVorgangsVerarbeitung::TVorgangsVerarbeitung(TVorgangsArt VorgangsArt) : vvVorgangsArt(VorgangsArt) {}

// Destroying the list frees the modules without the steps of DatenModulZuListenIndexFreigeben. The
// record locks are given back there, so the modules are to be released before the registry goes.
TVorgangsVerarbeitung::~TVorgangsVerarbeitung() = default;

// An index out of range, -1 included, gives nullptr. The list keeps ownership, so the pointer ends
// with the module's release.
DocumentEditingModule *TVorgangsVerarbeitung::moduleAt(int ListenIndex) const
{
    return ListenIndex >= 0 && ListenIndex < AnzahlVorgaenge() ? vvListeDatenModule[size_t(ListenIndex)].get() : nullptr;
}

// 0 for a missing module as well as for a head that is closed or has no row.
std::int32_t TVorgangsVerarbeitung::headId(const DocumentEditingModule *m) const
{
    return m ? ganzzahl(m->KopfDaten(), QStringLiteral("ID")) : 0;
}

// Adds an empty module at the end and returns its index. The document itself is loaded or made
// afterwards by Neu or Bearbeiten.
int TVorgangsVerarbeitung::appendModule()
{
    std::unique_ptr<DocumentEditingModule> m = createDocumentEditingModule(vvVorgangsArt);
    // Nothing has been counted or listed yet, so the caller has nothing to undo.
    if (!m)
        return -1;
    // Counted up for each module and never down, so a released module's number is not given out
    // again. The field starts at 1, so the first module gets 2.
    ++vvEindeutigeFrameNummer;
    vvListeDatenModule.push_back(std::move(m));
    return AnzahlVorgaenge() - 1;
}

// The module is listed before Neu runs, because Neu needs its list index and frame number and
// lastNumberRange expects the new module at the end.
int TVorgangsVerarbeitung::newDocument(db::FbTransaction *Transaktion, const TVorgangsProduktListe &ProduktListe,
                                       QWidget *EingebettetIn, bool NeuErstellungAusMaske,
                                       documents::TWaehrungsbehandlungVorgaenge Waehrungsbehandlung)
{
    const int index = appendModule();
    if (index < 0)
        return -1;
    NeuOptionen o;
    o.Transaktion = Transaktion;
    o.ListenIndex = index;
    o.EingebettetIn = EingebettetIn;
    o.EindeutigeNummer = vvEindeutigeFrameNummer;
    o.ProduktListe = ProduktListe;
    o.NeuErstellungAusMaske = NeuErstellungAusMaske;
    o.Waehrungsbehandlung = Waehrungsbehandlung;
    // Letters take no number range; the others continue their predecessor's.
    if (vvVorgangsArt != 6)
        o.NummernKreisVorgaenger = lastNumberRange();
    // A document that could not be made leaves no module behind, so no tab is made for it.
    if (moduleAt(index)->Neu(o) < 0) {
        // Erasing the module frees it as well. It was appended last, so the indexes of the earlier
        // ones stay as they are.
        vvListeDatenModule.erase(vvListeDatenModule.begin() + index);
        return -1;
    }
    return index;
}

// Works like newDocument, but loads a stored document by its ID and passes on whether it came from
// a conversion or a copy.
int TVorgangsVerarbeitung::editDocument(db::FbTransaction *Transaktion, int BearbeitungsID, QWidget *EingebettetIn,
                                        int AnzahlDerGesamtenVorgaenge, bool WurdeUmgewandelt, bool WurdeKopiert)
{
    const int index = appendModule();
    if (index < 0)
        return -1;
    BearbeitenOptionen o;
    o.Transaktion = Transaktion;
    o.ListenIndex = index;
    o.BearbeitungsID = BearbeitungsID;
    o.EingebettetIn = EingebettetIn;
    o.EindeutigeNummer = vvEindeutigeFrameNummer;
    o.AnzahlDerGesamtenVorgaenge = AnzahlDerGesamtenVorgaenge;
    // The address is handed over, not the value, so an answer stored there by one document also
    // holds for those opened after it.
    o.AuswahlBeiSchreibschutz = &AuswahlBeiSchreibschutz;
    o.WurdeUmgewandelt = WurdeUmgewandelt;
    o.WurdeKopiert = WurdeKopiert;
    // Only -2 means that the document was not opened. With any other result the module stays in
    // the list and its index is returned.
    if (moduleAt(index)->Bearbeiten(o) == -2) {
        vvListeDatenModule.erase(vvListeDatenModule.begin() + index);
        return -1;
    }
    return index;
}

// Steps in order: the rows are let go, the record lock is deleted, then the module is freed. An
// index without a module also returns true, so a repeated release does no harm.
bool TVorgangsVerarbeitung::DatenModulZuListenIndexFreigeben(int ListenIndex)
{
    DocumentEditingModule *m = moduleAt(ListenIndex);
    // The range check has to come before the traits pointer is dereferenced below.
    if (vvVorgangsArt < 0 || vvVorgangsArt > 8 || !m)
        return true;
    const documents::DocumentKindTraits &kind = *documents::VorgangsArtTraits(vvVorgangsArt);
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    zeilenLoslassen(*m);
    // Kinds with positions need an ID above 0. Dunning letters and letters need Bearbeitung and an
    // ID other than -1, so one that was not opened for editing deletes no lock.
    const bool sperreLoeschen = traits(vvVorgangsArt).mitPositionen
                                    ? m->DatensatzID > 0 && !m->SchreibschutzAktiv
                                    : m->Bearbeitung && m->DatensatzID != -1 && !m->SchreibschutzAktiv;
    // A read-only module holds no lock of its own: the lock row belongs to whoever edits it.
    if (sperreLoeschen && dm)
        dm->LoescheSperrDatensatz(kind.VorgangsKopfTabelle, m->DatensatzID);
    // The module is destroyed here and m must not be used afterwards. With modules A, B and C,
    // releasing index 0 moves B to 0 and C to 1.
    vvListeDatenModule.erase(vvListeDatenModule.begin() + ListenIndex);
    return true;
}

// The frame is detached first, then the head closes, then the positions. For dunning letters and
// letters only the head is closed, so with MitKopf false nothing happens for them.
void TVorgangsVerarbeitung::zeilenLoslassen(DocumentEditingModule &m, bool MitKopf) const
{
    const bool mitPositionen = traits(vvVorgangsArt).mitPositionen;
    if (mitPositionen) {
        // A module may have no frame yet. FrameAufbewahren is called in either case.
        if (DocumentEditingFrame *f = m.Frame()) {
            f->GridViewEreignisseWechseln(false);
            f->DataSourceZuweisungenEntfernen();
        }
        // A kept frame lets go first: its grid need not follow the rows' close.
        m.FrameAufbewahren();
    }
    if (MitKopf && m.KopfDaten())
        m.KopfDaten()->close();
    if (mitPositionen && m.PositionsDaten())
        m.PositionsDaten()->close();
}

// The modules stay in the list with their rows closed, so they still have to be released.
// Read-only modules are included.
void TVorgangsVerarbeitung::ZeilenBeimCommitFreigeben()
{
    for (const auto &m : vvListeDatenModule) {
        // The heads stay open: what follows the commit reads the saved documents' IDs and partners.
        zeilenLoslassen(*m, false);
        // Closed first: the positions kept as read hold the values' last share, so they go beside.
        m->GeleseneZeilenFreigeben();
    }
}

bool TVorgangsVerarbeitung::AlleDatenModuleFreigeben()
{
    // Runs from the back because each release shortens the list. Counting up with three modules
    // would free the first and the third, then find no index 2 and leave one behind.
    for (int i = AnzahlVorgaenge() - 1; i >= 0; --i)
        DatenModulZuListenIndexFreigeben(i);
    return true;
}

// Gives only the transaction set in the module, without the fallback to the head query's that
// commitAll uses.
db::FbTransaction *TVorgangsVerarbeitung::HoleTransaktionVonListenIndex(int ListenIndex) const
{
    DocumentEditingModule *m = moduleAt(ListenIndex);
    return m ? m->ZuVerwendendeTransaktion : nullptr;
}

// Saves in list order and stops at the first module whose result forbids going on. Modules before
// that one are already saved, those behind it are untouched, and nothing is committed here.
int TVorgangsVerarbeitung::saveAll(bool AutoSpeicherungVorAusgabe, std::int8_t *FehlerCode)
{
    const RegistryTraits &t = traits(vvVorgangsArt);
    // Set at once, so an empty list or one with only read-only documents leaves 0. Otherwise it
    // holds the code of the module saved last, and the returned index tells whether the loop
    // stopped.
    if (FehlerCode)
        *FehlerCode = 0;
    for (int i = 0; i < AnzahlVorgaenge(); ++i) {
        DocumentEditingModule *m = moduleAt(i);
        // A read-only document has nothing to write. It is cancelled instead and does not count as
        // a stop.
        if (m->VorgangsStatus == documents::vsSchreibgeschuetzt) {
            m->Abbrechen(false);
            continue;
        }
        // Apart from the named refusals below, the kind decides. A -4 stops an invoice, being
        // below -2, while a delivery note goes on because it stops only at -3; an offer stops at
        // any negative result.
        const std::int8_t r = m->Speichern(AutoSpeicherungVorAusgabe);
        if (FehlerCode)
            *FehlerCode = r;
        // A save the user was told it refused stops in every kind: it would be committed and closed as saved.
        if (r == DocumentEditingModule::SpeichernOhneKontakt || r == DocumentEditingModule::SpeichernTextZuLang ||
            r == DocumentEditingModule::SpeichernPositionOhneProdukt ||
            (t.speichernStopBeiFehler ? r < 0 : t.speichernStopUnterMinus2 ? r < -2 : r == -3))
            return i;
    }
    return -1;
}

// Ends the transactions of the documents that are not read-only. It does not look at save results,
// so it belongs after a saveAll that returned -1.
int TVorgangsVerarbeitung::commitAll(bool Beginnen)
{
    if (vvListeDatenModule.empty())
        return -1;
    for (const auto &m : vvListeDatenModule) {
        if (m->VorgangsStatus == documents::vsSchreibgeschuetzt)
            continue;
        // Modules of one window may share its transaction: it is committed once.
        db::FbTransaction *tr = kopfTransaktion(m.get());
        // A transaction already ended through another module of the window is no longer active and
        // is passed over here.
        if (!tr || !tr->isActive())
            continue;
        // When commits are only started, a shared transaction may still count as active. The
        // pending check keeps it from being started twice.
        if (!Beginnen)
            tr->commit();
        else if (!tr->commitPending())
            tr->startCommit();
    }
    return 0;
}

// The gap check runs over all modules before the first one is cancelled, because it reads their
// heads and counts in their transactions. After that each document is saved, kept as printed or
// discarded.
int TVorgangsVerarbeitung::cancelAll(bool GespeicherteVersionenWiederherstellen)
{
    const RegistryTraits &t = traits(vvVorgangsArt);
    if (t.lueckenWarnung) {
        const bool rechnungen = vvVorgangsArt == 3;
        const documents::DocumentKindTraits *kind = documents::VorgangsArtTraits(vvVorgangsArt);
        documents::TVorgangsEintraege verworfen;
        // The list must be complete before anything is counted, since every count gets it whole
        // and so knows which documents go together.
        for (const auto &m : vvListeDatenModule) {
            const int id = headId(m.get());
            // A credit note never saved has no number that could leave a gap; an invoice only when
            // it was made new in the window (one opened for editing keeps its number).
            if (id < 1 || ganzzahl(m->KopfDaten(), QStringLiteral("LOCKED")) == -1 ||
                m->pub_AutoSpeicherungVorAusgabeDurchgefuehrt)
                continue;
            // An invoice that is cancelled already, or was opened for editing and not made new, is
            // left out.
            if (rechnungen && (ganzzahl(m->KopfDaten(), QStringLiteral("CANCELLED")) == -1 || (m->Bearbeitung && !m->NeuAnlage)))
                continue;
            documents::TVorgangsEintrag e;
            e.VorgangsID = id;
            e.VorgangsArt = vvVorgangsArt;
            e.VorgangsNummer = kind ? text(m->KopfDaten(), kind->VorgangsNummerFeldname) : QString();
            verworfen.append(e);
        }
        // However many documents are affected, the message appears once, while each of them gets
        // its own history entry.
        bool gewarnt = false;
        for (const documents::TVorgangsEintrag &e : std::as_const(verworfen)) {
            const DocumentEditingModule *m = moduleOfDocumentId(e.VorgangsID);
            // Counted in the document's own transaction, which sees the later ones of this window too.
            db::FbTransaction *tr = m ? m->ZuVerwendendeTransaktion : nullptr;
            const std::int32_t spaetere = rechnungen ? documents::AnzahlSpaetererRechnungen(tr, e.VorgangsID, verworfen)
                                                     : processing::AnzahlSpaetererGutschriften(tr, e.VorgangsID, verworfen);
            // With no later document the number was the last one, and dropping it leaves no gap.
            if (spaetere <= 0)
                continue;
            if (!gewarnt) {
                MeldungWarnung(lueckenWarnung(vvVorgangsArt));
                gewarnt = true;
            }
            TVorgangshistorieEintrag h;
            h.VorgangsArt = vvVorgangsArt;
            h.VorgangsID = e.VorgangsID;
            h.VorgangsNummer = e.VorgangsNummer;
            h.EintragsTyp = etvhWarnungNummernkreisLuecken;
            h.EintragsGrund = LueckenGrund;
            VorgangshistorieEintragSchreiben(h);
        }
    }
    for (const auto &m : vvListeDatenModule) {
        // A locked document is saved although the window is being cancelled. After an automatic
        // save before output, the kinds with the trait do the same.
        const bool speichern = m->VorgangsStatus == documents::vsGesperrt ||
                               (t.abbrechenMitAutoSpeicherung && m->pub_AutoSpeicherungVorAusgabeDurchgefuehrt);
        if (speichern) {
            // The destructor resets the flag when the block is left, even by an exception from
            // Speichern. Otherwise the module would take its next save for one made while
            // discarding.
            struct Zuruecksetzen
            {
                bool &f;
                ~Zuruecksetzen() { f = false; }
            } zurueck{m->SpeichernBeimVerwerfen};
            m->SpeichernBeimVerwerfen = true;
            m->Speichern(false);
        } else if (t.ausgabeBeimAbbrechenBehalten && m->pub_AusgabeImFensterVermerkt) {
            // What was printed stays as it was printed: the head is posted unchecked, not discarded.
            if (DocumentEditingFrame *f = m->Frame())
                f->EditValueChangedEventsEntfernen();
            if (db::DataSet *k = m->KopfDaten(); k && k->isOpen() && k->isEditing())
                k->post();
        } else {
            // What was put out stays put out: the edits go, the stored document keeps its mark.
            const bool vermerkBehalten = t.ausgabeVermerkBeimAbbrechenBehalten && m->pub_AusgabeImFensterVermerkt && !m->NeuAnlage;
            // Read before Abbrechen, because headId gives 0 once the head is closed or has no row.
            const int id = headId(m.get());
            // The mark has to follow the cancel: written before it, the mark could be undone along
            // with the edits.
            m->Abbrechen(GespeicherteVersionenWiederherstellen);
            if (vermerkBehalten && id > 0)
                ausgabeVermerken(kopfTransaktion(m.get()), id, m->pub_AusgabeDruckVorlagenID, m->pub_AusgabeBriefpapierID);
        }
    }
    return 0;
}

// Writes the mark straight to the head table, past the module's data set. It does not commit, so
// the caller still has to end the transaction.
void TVorgangsVerarbeitung::ausgabeVermerken(db::FbTransaction *Transaktion, int VorgangsID, int DruckVorlagenID,
                                             int BriefpapierID) const
{
    const documents::DocumentKindTraits *kind = documents::VorgangsArtTraits(vvVorgangsArt);
    // Without a known kind or an active transaction the mark is skipped silently.
    if (!kind || !Transaktion || !Transaktion->isActive())
        return;
    db::FbQuery q(Transaktion->connection(), Transaktion);
    // A table name cannot be bound as a parameter, so it comes from the kind's traits, while the
    // values are bound. LOCKED = -1 is what printList reads as put out.
    q.sql() << QStringLiteral("update %1 set LOCKED = -1, LASTPRINTTEMPLATEID = :VORLAGE, LASTPRINTLAYOUTID = :BRIEFPAPIER")
                   .arg(kind->VorgangsKopfTabelle)
            << QStringLiteral("where (ID = :ID)");
    q.param(QStringLiteral("VORLAGE")).setInteger(DruckVorlagenID);
    q.param(QStringLiteral("BRIEFPAPIER")).setInteger(BriefpapierID);
    q.param(QStringLiteral("ID")).setInteger(VorgangsID);
    q.execute();
}

// Asks the same conditions as the last branch of cancelAll, but not whether the document would be
// saved there instead. It must be asked before the cancel, while the heads can be read.
bool TVorgangsVerarbeitung::anyOutputMarkKeptOnDiscard() const
{
    return traits(vvVorgangsArt).ausgabeVermerkBeimAbbrechenBehalten
           && std::any_of(vvListeDatenModule.begin(), vvListeDatenModule.end(),
                          [this](const auto &m) { return m->pub_AusgabeImFensterVermerkt && !m->NeuAnlage && headId(m.get()) > 0; });
}

int TVorgangsVerarbeitung::documentIdAt(int ListenIndex) const { return headId(moduleAt(ListenIndex)); }

// The first match wins. Asking for 0 finds the first module whose head has no row.
int TVorgangsVerarbeitung::indexOfDocumentId(int ID) const
{
    for (int i = 0; i < AnzahlVorgaenge(); ++i)
        if (headId(moduleAt(i)) == ID)
            return i;
    return -1;
}

DocumentEditingModule *TVorgangsVerarbeitung::moduleOfDocumentId(int VorgangsID) const
{
    // The search runs on to the end, so with equal IDs the last module wins, unlike in
    // indexOfDocumentId.
    DocumentEditingModule *gefunden = nullptr;
    for (const auto &m : vvListeDatenModule)
        if (headId(m.get()) == VorgangsID)
            gefunden = m.get();
    return gefunden;
}

TNummernKreis *TVorgangsVerarbeitung::lastNumberRange() const
{
    // The last entry is the module newDocument has just appended and has no range to pass on, so
    // the one before it is taken. With three modules that is index 1, with a single one nullptr.
    return AnzahlVorgaenge() >= 2 ? moduleAt(AnzahlVorgaenge() - 2)->AktNummernkreis : nullptr;
}

// Builds one preview entry per document from the open head. The list is emptied first and the
// result is 0 even for an unknown kind.
int TVorgangsVerarbeitung::printList(TVorschauVorgangsListe &VorgangsListe) const
{
    VorgangsListe.clear();
    const documents::DocumentKindTraits *kind = documents::VorgangsArtTraits(vvVorgangsArt);
    if (!kind)
        return 0;
    for (const auto &m : vvListeDatenModule) {
        db::DataSet *k = m->KopfDaten();
        const int id = headId(m.get());
        // A document without a head row has nothing to print.
        if (id == 0)
            continue;
        TVorschauVorgaenge v;
        v.ID = id;
        v.Art = vvVorgangsArt;
        v.Bezeichnung = kind->Kuerzel;
        v.Nummer = text(k, kind->VorgangsNummerFeldname);
        if (db::Field *d = feld(k, kind->VorgangsDatumFeldname))
            v.Datum = d->asDateTime();
        // NAME1 supplies the last name and NAME2 the first name.
        v.Vorname = text(k, QStringLiteral("NAME2"));
        v.Nachname = text(k, QStringLiteral("NAME1"));
        v.NamensZusatz = text(k, QStringLiteral("NAME3"));
        v.ZuletztAngezeigteVorlagenID = m->ZuletztAngezeigteVorlagenID;
        v.ZuletztAngezeigteBriefpapierID = m->ZuletztAngezeigteBriefpapierID;
        v.SchreibGeschuetzt = m->SchreibschutzAktiv;
        v.Ausgegeben = ganzzahl(k, QStringLiteral("LOCKED")) == -1;
        if (traits(vvVorgangsArt).rechnungsLimit) {
            const int kontakt = ganzzahl(k, QStringLiteral("CONTACTID"));
            // Without a contact there is no limit to look up, and both limit values stay as the
            // entry was created.
            if (kontakt >= 1) {
                if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance()) {
                    // The cursor runs in the document's own transaction and so also sees contact
                    // changes not committed yet.
                    TempCursor c = dm->HoleFreienTEMPCursor(m->ZuVerwendendeTransaktion);
                    c->sql() << QStringLiteral("select INVOICELIMIT") << QStringLiteral("from BAS_CONTACTS")
                             << QStringLiteral("where (ID = :ID)");
                    c->param(QStringLiteral("ID")).setInteger(kontakt);
                    c->open();
                    // A contact that is not found counts as a limit of 0.
                    v.RechnungslimitBetrag = c->eof() ? 0.0 : c->fieldByIndex(0).asDouble();
                }
                // A set IGNORE_INVOICE_LIMIT suppresses the hint, and the limit check is then not
                // called at all.
                v.RechnungslimitHinweisAnzeigen = ganzzahl(k, QStringLiteral("IGNORE_INVOICE_LIMIT")) != -1 &&
                                                  m->IstRechnungsLimitUeberschritten();
            }
        }
        VorgangsListe.append(v);
    }
    return 0;
}

// Lists the documents whose stock is to be checked, skipping those without a head row. Neu is
// passed on from the module.
int TVorgangsVerarbeitung::stockCheckList(documents::TErstellteVorgangsListe &VorgangsListe, bool NurGeaenderte) const
{
    VorgangsListe.clear();
    const documents::DocumentKindTraits *kind = documents::VorgangsArtTraits(vvVorgangsArt);
    for (const auto &m : vvListeDatenModule) {
        const int id = headId(m.get());
        if (id == 0)
            continue;
        documents::TErstellterVorgang v;
        v.VorgangsID = id;
        v.VorgangsArt = vvVorgangsArt;
        v.Vorgangsnummer = kind ? text(m->KopfDaten(), kind->VorgangsNummerFeldname) : QString();
        v.Neu = m->NeuAnlage;
        v.Sprache = m->ZuVerwendendeSprache;
        // The call fills v.Produkte and tells whether the check is confined to them. Modules
        // without positions fail the cast and keep the entry's defaults.
        if (auto *p = NurGeaenderte ? dynamic_cast<PositionDocumentModule *>(m.get()) : nullptr)
            v.NurProdukte = p->BestandsPruefungNurFuerProdukte(v.Produkte);
        VorgangsListe.append(v);
    }
    return 0;
}

// Replaces the text variables where asked and then posts each head, so the replaced text is part
// of what is posted. Letters replace them whatever the argument says.
int TVorgangsVerarbeitung::postAllHeads(bool TextvariablenErsetzen)
{
    const RegistryTraits &t = traits(vvVorgangsArt);
    for (const auto &m : vvListeDatenModule) {
        if (TextvariablenErsetzen || t.kopfImmerErsetzen) {
            // Old hints are cleared before replacing, so that only variables of this run are
            // reported.
            TextVariableHints *h = m->RichViewController();
            if (h)
                h->HinweistextZuruecksetzen();
            m->TextvariablenImVorgangskopfErsetzen();
            // Kinds with positions do not show their hints here. They follow in removeEmptyRows,
            // which also covers the positions.
            if (h && (t.kopfHinweisSofort || t.kopfImmerErsetzen))
                h->HinweisZuVariablenOhneWerteAnzeigen(-1, QString());
        }
        postenWennInBearbeitung(m->KopfDaten());
    }
    return 0;
}

// Belongs after postAllHeads, whose collected hints are shown here together with the document
// number.
int TVorgangsVerarbeitung::removeEmptyRows()
{
    const documents::DocumentKindTraits *kind = documents::VorgangsArtTraits(vvVorgangsArt);
    for (const auto &m : vvListeDatenModule) {
        // The empty rows go first, so no variables are replaced in rows that will not be printed.
        m->LeerePositionenFuerVorschauLoeschen();
        m->TextvariablenInVorgangspositionenErsetzen();
        if (TextVariableHints *h = m->RichViewController())
            h->HinweisZuVariablenOhneWerteAnzeigen(vvVorgangsArt,
                                                   kind ? text(m->KopfDaten(), kind->VorgangsNummerFeldname) : QString());
        postenWennInBearbeitung(m->PositionsDaten());
    }
    return 0;
}

// 0 when no document has an ID yet.
int TVorgangsVerarbeitung::highestDocumentId() const
{
    int hoechste = 0;
    for (const auto &m : vvListeDatenModule)
        hoechste = std::max(hoechste, headId(m.get()));
    return hoechste;
}

// An empty registry counts as all read-only, as std::all_of is true for no elements.
bool TVorgangsVerarbeitung::allReadOnly() const
{
    return std::all_of(vvListeDatenModule.begin(), vvListeDatenModule.end(),
                       [](const auto &m) { return m->SchreibschutzAktiv; });
}

int TVorgangsVerarbeitung::changedCount() const
{
    return int(std::count_if(vvListeDatenModule.begin(), vvListeDatenModule.end(),
                             [](const auto &m) { return m->DatenWurdenGeaendert; }));
}

int TVorgangsVerarbeitung::emptyCount() const
{
    const bool vorAusgabe = traits(vvVorgangsArt).leerPruefungVorAusgabe;
    return int(std::count_if(vvListeDatenModule.begin(), vvListeDatenModule.end(), [vorAusgabe](const auto &m) {
        // Every check result other than 0 counts the document as empty.
        return (vorAusgabe ? m->DatensatzPruefungVorAusgabe() : m->DatensatzPruefungVorUmwandlung()) != 0;
    }));
}

// Stops at the first negative result and returns its index. Results above 0 do not stop, so after
// -1 FehlerCode holds whatever the last module reported.
int TVorgangsVerarbeitung::checkAllBeforePreview(std::int8_t &FehlerCode)
{
    FehlerCode = 0;
    for (int i = 0; i < AnzahlVorgaenge(); ++i) {
        FehlerCode = moduleAt(i)->DatensatzPruefungVorVorschau();
        if (FehlerCode < 0)
            return i;
    }
    return -1;
}

// Locked here is a state of the document, not the read-only opening. These are the documents
// cancelAll saves instead of discarding.
bool TVorgangsVerarbeitung::anyLocked() const
{
    return std::any_of(vvListeDatenModule.begin(), vvListeDatenModule.end(),
                       [](const auto &m) { return m->VorgangsStatus == documents::vsGesperrt; });
}

// Can be true for letters only, the one kind whose row has the trait.
bool TVorgangsVerarbeitung::anyOutputKeptOnCancel() const
{
    return traits(vvVorgangsArt).ausgabeBeimAbbrechenBehalten
           && std::any_of(vvListeDatenModule.begin(), vvListeDatenModule.end(),
                          [](const auto &m) { return m->pub_AusgabeImFensterVermerkt; });
}

// TVorgangsTabSheetZuordnung

int TVorgangsTabSheetZuordnung::liveGroup(int VorgangsID, TVorgangsArt VorgangsArt) const
{
    // Only a base item that is not deleted matches. A document that is merely linked in some group
    // therefore does not count as having one.
    for (int g = 0; g < vtzListeVorgaenge.size(); ++g)
        for (const documents::TVorgangsTabSheetItem &i : vtzListeVorgaenge[g])
            if (i.VorgangsID == VorgangsID && i.VorgangsArt == VorgangsArt && i.BasisVorgang && !i.Geloescht)
                return g;
    return -1;
}

int TVorgangsTabSheetZuordnung::BasisVorgangAnlegen(int VorgangsID, const QString &VorgangsNummer,
                                                     TVorgangsArt VorgangsArt, int TabSheetIndex)
{
    // A second call for the same document returns its group unchanged, and the number and tab
    // passed in are then ignored.
    const int vorhanden = liveGroup(VorgangsID, VorgangsArt);
    if (vorhanden >= 0)
        return vorhanden;
    documents::TVorgangsTabSheetItem i;
    i.VorgangsID = VorgangsID;
    i.VorgangsNummer = VorgangsNummer;
    i.VorgangsArt = VorgangsArt;
    i.TabSheetIndex = TabSheetIndex;
    i.PositionInVorgangsKette = 1;
    // -1 marks the missing parent, since 0 would be a valid index.
    i.ParentItemIndex = -1;
    i.ParentVorgangsID = -1;
    i.ParentVorgangsArt = 9; // no document kind
    i.ParentTabSheetIndex = -1;
    i.BasisVorgang = true;
    // The new group starts with the base as item 0, which the other methods rely on. Groups are
    // only added at the end, so an index handed out stays valid.
    vtzListeVorgaenge.append({i});
    return int(vtzListeVorgaenge.size()) - 1;
}

// Marks the base and all its linked documents. Adding the same document later starts a new group
// behind the old one.
void TVorgangsTabSheetZuordnung::BasisVorgangEntfernen(int VorgangsID, TVorgangsArt VorgangsArt)
{
    for (documents::TVorgangsTabSheetItemList &g : vtzListeVorgaenge) {
        if (g.isEmpty() || g[0].VorgangsID != VorgangsID || g[0].VorgangsArt != VorgangsArt || g[0].Geloescht)
            continue;
        for (documents::TVorgangsTabSheetItem &i : g)
            i.Geloescht = true;
        return;
    }
}

// Links a document to a live base. An existing link is not looked for, so a second call with the
// same document adds a second item.
int TVorgangsTabSheetZuordnung::VerknuepftenVorgangAnlegen(int BasisVorgangsID, TVorgangsArt BasisVorgangsArt,
                                                            int VorgangsID, const QString &VorgangsNummer,
                                                            TVorgangsArt VorgangsArt, int TabSheetIndex)
{
    const int g = liveGroup(BasisVorgangsID, BasisVorgangsArt);
    if (g < 0)
        return -1;
    documents::TVorgangsTabSheetItemList &gruppe = vtzListeVorgaenge[g];
    const documents::TVorgangsTabSheetItem basis = gruppe[0];
    documents::TVorgangsTabSheetItem i;
    i.VorgangsID = VorgangsID;
    i.VorgangsNummer = VorgangsNummer;
    i.VorgangsArt = VorgangsArt;
    i.TabSheetIndex = TabSheetIndex;
    // With a base and two linked documents, one of them deleted, the size is 3 and the new item
    // gets position 4.
    i.PositionInVorgangsKette = int(gruppe.size()) + 1; // deleted items keep their places
    // This is the index of the group in the outer list, not a place inside the group.
    i.ParentItemIndex = g;
    i.ParentVorgangsID = basis.VorgangsID;
    i.ParentVorgangsArt = basis.VorgangsArt;
    i.ParentTabSheetIndex = basis.TabSheetIndex;
    gruppe.append(i);
    return int(gruppe.size()) - 1;
}

// Looks through all live groups and marks the first matching link only. A document linked twice
// needs two calls.
void TVorgangsTabSheetZuordnung::VerknuepftenVorgangEntfernen(int VorgangsID, TVorgangsArt VorgangsArt)
{
    for (documents::TVorgangsTabSheetItemList &g : vtzListeVorgaenge) {
        if (g.isEmpty() || g[0].Geloescht)
            continue;
        for (documents::TVorgangsTabSheetItem &i : g) {
            // The base itself never matches here; it is taken out with its whole group by
            // BasisVorgangEntfernen.
            if (i.VorgangsID == VorgangsID && i.VorgangsArt == VorgangsArt && !i.BasisVorgang && !i.Geloescht) {
                i.Geloescht = true;
                return;
            }
        }
    }
}

// Collects the live linked documents of a base in the order they were added. With 254 the caller's
// list is left as it was.
int TVorgangsTabSheetZuordnung::ListeMitErstelltenVorgaengenErzeugen(int BasisVorgangsID, TVorgangsArt BasisVorgangsArt,
                                                                      documents::TErstellteVorgangsListe &Liste) const
{
    const int g = liveGroup(BasisVorgangsID, BasisVorgangsArt);
    if (g < 0)
        return 254;
    Liste.clear();
    const documents::TVorgangsTabSheetItemList &gruppe = vtzListeVorgaenge[g];
    // Starts at 1 because item 0 is the base itself.
    for (int i = 1; i < gruppe.size(); ++i) {
        if (gruppe[i].Geloescht)
            continue;
        documents::TErstellterVorgang v;
        v.VorgangsID = gruppe[i].VorgangsID;
        v.VorgangsArt = gruppe[i].VorgangsArt;
        v.Neu = false;
        Liste.append(v);
    }
    return 0;
}

} // namespace ferolt::processing
