#pragma once

// What the registry of open documents talks to: the editing data module behind one editor tab,
// its editing frame and its rich-text controller's hints. The editors of every document kind
// implement them; the registry never knows their classes. A kind's editor registers one module
// factory; a registry of a kind without a factory creates nothing.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
namespace ferolt::documents { class TNummernKreis; }
namespace db {
class DataSet;
class FbQuery;
class FbTransaction;
}

namespace ferolt::processing {

using documents::TNummernKreis;
using documents::TVorgangsArt;
using documents::TVorgangsStatus;

class DocumentEditingModule;

// The editing frame of a module (the tab's content).
class DocumentEditingFrame
{
public:
    virtual ~DocumentEditingFrame() = default;
    virtual void GridViewEreignisseWechseln(bool Aktiv) = 0;
    virtual void DataSourceZuweisungenEntfernen() = 0;
    // The controls' change handlers off while the module writes on its own (save, cancel), and
    // on again when the document stays open.
    virtual void EditValueChangedEventsEntfernen() {}
    virtual void EditValueChangedEventsSetzen() {}
    // Products handed to a new document become its positions, priced as the grid prices them.
    virtual void ProdukteUebernehmen(const TVorgangsProduktListe &) {}
    // Whether the frame may be kept when its document closes and bound to the kind's next one.
    virtual bool wiederverwendbar() const { return false; }
    // The document's parts go (its module is about to); the frame keeps only what every open builds alike.
    virtual void vorAufbewahren() {}
    // The kept frame shows the document of Modul as a frame made new for it would.
    virtual void neuBinden(DocumentEditingModule &) {}
    // Before a save: false when a text is longer than its column holds (the frame has named the
    // field to the user and shows it); the save then writes nothing.
    virtual bool textsFitTheirColumns() { return true; }
    // What the controls hold and have not written yet goes into the document (before a close asks
    // whether anything changed).
    virtual void eingabenUebernehmen() {}
};

// The hints about text variables without values that a module's rich-text controller collects.
class TextVariableHints
{
public:
    virtual ~TextVariableHints() = default;
    virtual void HinweistextZuruecksetzen() = 0;
    // VorgangsArt -1 and an empty number for the head-only kinds.
    virtual void HinweisZuVariablenOhneWerteAnzeigen(int VorgangsArt, const QString &VorgangsNummer) = 0;
};

// The arguments of a new document; each kind reads the ones it has.
struct NeuOptionen
{
    db::FbTransaction *Transaktion = nullptr;
    int ListenIndex = -1;
    QWidget *EingebettetIn = nullptr;
    TNummernKreis *NummernKreisVorgaenger = nullptr; // not for letters
    int EindeutigeNummer = 0;
    TVorgangsProduktListe ProduktListe;
    bool NeuErstellungAusMaske = false; // invoices and credit notes: made in the editor window
    documents::TWaehrungsbehandlungVorgaenge Waehrungsbehandlung = documents::wbvgKeineAngabe; // purchase orders
    int KontaktID = -1; // letters
};

// The arguments of opening a stored document.
struct BearbeitenOptionen
{
    db::FbTransaction *Transaktion = nullptr;
    int ListenIndex = -1;
    int BearbeitungsID = 0;
    QWidget *EingebettetIn = nullptr;
    int EindeutigeNummer = 0;
    int AnzahlDerGesamtenVorgaenge = 1;
    // The registry's remembered answer to the lock question (-1 ask, 100 read-only, 101 do not
    // open); the module writes it when the user applies the answer to all.
    int *AuswahlBeiSchreibschutz = nullptr;
    bool WurdeUmgewandelt = false; // not letters and dunning letters
    bool WurdeKopiert = false;     // invoices and credit notes
};

// The editing data module of one open document. The fields are the module's state as the
// registry reads it; the module keeps them current.
class DocumentEditingModule : public QObject
{
    Q_OBJECT
public:
    explicit DocumentEditingModule(QObject *parent = nullptr);
    ~DocumentEditingModule() override;

    virtual std::int8_t Neu(const NeuOptionen &Optionen) = 0;
    // -2: a document locked by another user was not opened.
    virtual std::int8_t Bearbeiten(const BearbeitenOptionen &Optionen) = 0;
    // 0 saved (or read-only), negative a failed check; SpeichernOhneKontakt for every kind: the
    // document's contact was deleted meanwhile (the module said so), nothing was saved.
    virtual std::int8_t Speichern(bool AutoSpeicherungVorAusgabe) = 0;
    static constexpr std::int8_t SpeichernOhneKontakt = -20;
    // Every kind: a text longer than its column was named to the user, nothing was saved.
    static constexpr std::int8_t SpeichernTextZuLang = -21;
    // Every kind with positions: a normal row with a text or price but no product was named to
    // the user, nothing was saved.
    static constexpr std::int8_t SpeichernPositionOhneProdukt = -22;
    virtual std::int8_t Abbrechen(bool GespeicherteVersionWiederherstellen) = 0;
    virtual std::int8_t DatensatzPruefungVorUmwandlung() { return 0; }
    virtual std::int8_t DatensatzPruefungVorAusgabe() { return 0; }
    virtual std::int8_t DatensatzPruefungVorVorschau() { return 0; }
    virtual void LeerePositionenFuerVorschauLoeschen() {}
    virtual void TextvariablenImVorgangskopfErsetzen() {}
    virtual void TextvariablenInVorgangspositionenErsetzen() {}
    virtual bool IstRechnungsLimitUeberschritten() { return false; }

    // The head dataset (the Part's IBOQuery<kind>) and the positions dataset (none for letters
    // and dunning letters).
    virtual db::DataSet *KopfDaten() const = 0;
    virtual db::DataSet *PositionsDaten() const { return nullptr; }
    // The document closes: a frame its kind keeps is handed over to be kept for the next open.
    virtual void FrameAufbewahren() {}
    // The window ends saved and the rows are closed: the rows kept as read for a restore go, freed
    // beside the caller.
    virtual void GeleseneZeilenFreigeben() {}
    virtual DocumentEditingFrame *Frame() const { return nullptr; }
    virtual TextVariableHints *RichViewController() const { return nullptr; }

    int InstanzenIndex = -1;
    int EindeutigeFrameNummer = 0;
    bool DatenWurdenGeaendert = false;
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    TNummernKreis *AktNummernkreis = nullptr;
    int ZuletztAngezeigteVorlagenID = 0;
    int ZuletztAngezeigteBriefpapierID = 0;
    bool SchreibschutzAktiv = false;
    bool Bearbeitung = false;
    int DatensatzID = -1;
    TVorgangsStatus VorgangsStatus = documents::vsNormal;
    bool NeuAnlage = false;
    TSprache ZuVerwendendeSprache = spDeutsch;
    bool pub_AutoSpeicherungVorAusgabeDurchgefuehrt = false;
    // Marked by an output in the editor window (LOCKED -1 and the templates, not saved yet).
    bool pub_AusgabeImFensterVermerkt = false;
    // The templates of that output: a discard keeps the stored document marked as output with them.
    int pub_AusgabeDruckVorlagenID = 0;
    int pub_AusgabeBriefpapierID = 0;
    // True while a discard saves what an output wrote: such a save books nothing new.
    bool SpeichernBeimVerwerfen = false;
    // True while the save after an output stores its lock: the save before it is the one noted.
    bool SpeichernNachAusgabe = false;

    // Written once for every kind: the read-only switch of the module's datasets and its own
    // transaction (vsSchreibgeschuetzt).
    virtual void SchreibschutzAktivieren();
    // The module's own snapshot transaction (made with the module, on the company connection).
    db::FbTransaction *EigeneTransaktion() const;

protected:
    // The frame's check of the texts against their columns (true without a frame).
    bool TexteFuerSpeichernPassen() const
    {
        DocumentEditingFrame *f = Frame();
        return !f || f->textsFitTheirColumns();
    }
    // The datasets bound by TransaktionBinden: Wechselbar ones run in the caller's transaction
    // when one is given; the others always in the module's own.
    void DatenmengeRegistrieren(db::FbQuery *Datenmenge, bool Wechselbar = true);
    // The given transaction or the module's own for every switchable dataset;
    // ZuVerwendendeTransaktion follows.
    void TransaktionBinden(db::FbTransaction *Transaktion);
    // The lock decision of opening a stored document: 0 editable (the record lock is this
    // program's now), 1 read-only (no lock of ours), -2 not to be opened. FrageText gives the
    // question's first lines (number and date of the document).
    std::int8_t SperrEntscheidung(const BearbeitenOptionen &Optionen, const QString &SperrTabelle,
                                  const std::function<QString()> &FrageText);
    // What the kind writes with the lock row when the opening takes the record's lock (committed
    // in the row's transaction, before the head is read); nothing by default.
    virtual std::function<void(db::FbTransaction &)> mitDerSperrZeile(const BearbeitenOptionen &) { return {}; }
    // Keys the module draws ahead in the lock row's transaction, after the kind's rows: that commit
    // writes the generator page anyway, so the document's commit need not write it again.
    virtual void SchluesselMitDerSperrZeile(db::FbTransaction &) {}
    // Holds the head's contact against deletes at every workstation while the module lives: a
    // row of SYS_CONTACT_USES in a transaction of its own that is never committed, taken again
    // whenever the head's CONTACTID changes.
    void KontaktBelegungVerfolgen(db::DataSet &Kopf);
    // A user change of head, positions or remarks; none counts while read-only or while the
    // module itself writes (Neu, Bearbeiten, number copies).
    void AenderungMelden();
    bool EigeneAenderungLaeuft() const { return m_eigeneAenderungen > 0; }
    // While alive, the module's own writes mark nothing changed.
    class EigeneAenderungen
    {
    public:
        explicit EigeneAenderungen(DocumentEditingModule &m) : m_m(m) { ++m_m.m_eigeneAenderungen; }
        ~EigeneAenderungen() { --m_m.m_eigeneAenderungen; }
        EigeneAenderungen(const EigeneAenderungen &) = delete;
        EigeneAenderungen &operator=(const EigeneAenderungen &) = delete;

    private:
        DocumentEditingModule &m_m;
    };

private:
    void KontaktBelegen(int KontaktID);
    void KontaktFreigeben();

    std::unique_ptr<db::FbTransaction> m_eigeneTransaktion;
    std::unique_ptr<db::FbTransaction> m_kontaktBelegung;
    int m_belegterKontakt = 0;
    std::vector<std::pair<db::FbQuery *, bool>> m_datenmengen;
    int m_eigeneAenderungen = 0;
};

// The caption of a document's tab: Format ("AN (%s)") with the name shortened to 30 characters
// and its "&" kept as a character of the tab text.
QString DokumentTabTitel(const QString &Format, const QString &Name);

using DocumentEditingModuleFactory = std::function<std::unique_ptr<DocumentEditingModule>()>;

// The factory of a kind 0 to 8 (an empty one takes it back); registered by the kind's editor.
void setDocumentEditingModuleFactory(TVorgangsArt VorgangsArt, DocumentEditingModuleFactory Factory);
// A new module of the kind; null when the kind has no factory.
std::unique_ptr<DocumentEditingModule> createDocumentEditingModule(TVorgangsArt VorgangsArt);

// The record check of a head before its save: location, creator and creation time where empty,
// editor and edit time always, and the clerk's columns from the clerk row where empty.
void KopfPruefungEintragen(db::DataSet &Kopf, db::DataSet *Sachbearbeiter);

// The contact's name, main address and main person into a head (every kind's partner columns).
void KontaktAnschriftInKopfEintragen(db::DataSet &Kopf, const TGemeinsameKontaktdaten &Kontakt);

// A customer's address and person into a head. An invoice takes the customer's invoice address
// (when it is not his main address) with its person, else his main data with his invoice person
// where one is stored; a delivery note likewise his delivery address and person; other kinds take
// the main data.
void KundenAnschriftInKopfEintragen(db::DataSet &Kopf, const TKunde &Kunde, TVorgangsArt Art, db::FbTransaction *Transaktion);

// The lead-in and closing texts of text block ID in the ticked languages into a head (posted
// before by the caller); asks before filled German texts are overwritten. 0 taken, 1 declined,
// -1 no such block.
std::int8_t TextbausteinInKopfUebernehmen(db::FbTransaction *Transaktion, db::DataSet &Kopf, std::int32_t ID,
                                          const TTextbausteinSprachAuswahl &Sprachen);

// The text variables of the head's rich texts of languages 1 to 8 (the column groups Praefixe,
// "LEADIN_TEXT_L" ...) replaced by the head's values; the variables without a value are shown.
// Slots 9 and 10 carry no language and stay. False: no values for this head.
// ListeZuruecksetzen false: the variables without value met before (in the positions) stay listed.
bool KopfTextvariablenErsetzen(db::DataSet &Kopf, TVorgangsArt VorgangsArt, const QStringList &Praefixe, const QString &VorgangsNummer,
                               bool ListeZuruecksetzen = true);

} // namespace ferolt::processing
