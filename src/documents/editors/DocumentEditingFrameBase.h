#pragma once

// The visible face of one open document: the head pages on the left tabs (Adresse,
// Einstellungen, Individ. Felder, Textbausteine, Anmerkungen) bound to the editing module's head
// and, when the module has positions, the positions area with the currency bar and the summary
// bar. The kinds are thin subclasses that give their captions; later kinds fill the virtual
// hooks. The positions grid is placed into the positions area from outside.

#include "FrameBinding.h"

#include "documents/processing/DocumentEditingModule.h"
#include "platform/ui/PickList.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QGroupBox;
class QTabWidget;
class QVBoxLayout;
namespace ferolt::processing {
class HeadDocumentModule;
class PositionDocumentModule;
}

namespace ferolt::documenteditors {

class CurrencyPriceModeBar;
class HeadFieldsPanel;
class IndividualFieldsPage;
class PartnerPanel;
class PickListController;
class RemarksPage;
class HeadPager;
class SummaryBar;
class TextsPage;

// The captions of a kind.
struct FrameTexte
{
    QString Art;          // "Angebot"
    QString KundeIst;     // "Der zu diesem Angebot hinterlegte Kunde ist ein..."
    QString Anmerkungen;  // "Angebot:"
    QStringList Legende;  // the position kinds of the legend
    // Why the positions of a document locked by its output take no typing; empty for the kinds
    // that are not locked by their output.
    QString AusgabeGesperrt;
};

// The group of the document page of user-defined fields that holds a kind's fields (0 quotes).
int individuelleFelderGruppe(int VorgangsArt);

// A page whose frame is made when the page is first shown: the maker holds what the opening
// found, so the page shows the document as it was opened; making it again is a no-op.
class PageMadeWhenShown
{
public:
    void vormerken(std::function<void()> machen) { m_machen = std::move(machen); }
    bool vorgemerkt() const { return bool(m_machen); }
    void verwerfen() { m_machen = {}; }
    void machen()
    {
        if (std::function<void()> m = std::exchange(m_machen, {}))
            m();
    }

private:
    std::function<void()> m_machen;
};

class DocumentEditingFrameBase : public QWidget, public processing::DocumentEditingFrame
{
    Q_OBJECT
public:
    DocumentEditingFrameBase(QWidget *host, processing::HeadDocumentModule &Modul, FrameTexte Texte);
    DocumentEditingFrameBase(QWidget *host, processing::PositionDocumentModule &Modul, FrameTexte Texte);
    ~DocumentEditingFrameBase() override;

    // The module of a kind with positions (only those ask for it).
    processing::PositionDocumentModule &Modul() const { return *m_pos; }
    processing::HeadDocumentModule &KopfModul() const { return *m_modul; }
    // Whether the positions area, the currency bar and the summary bar are composed.
    bool hatPositionen() const { return m_pos != nullptr; }

    // The set-up once the module has opened the document.
    void AktualisierenNachCreate();

    void GridViewEreignisseWechseln(bool Aktiv) override;
    void DataSourceZuweisungenEntfernen() override;
    void EditValueChangedEventsEntfernen() override;
    void EditValueChangedEventsSetzen() override;
    void ProdukteUebernehmen(const TVorgangsProduktListe &Produkte) override;
    void DataSourceZuweisungenSetzen();
    bool wiederverwendbar() const override { return m_wiederverwendbar; }
    void vorAufbewahren() override;
    void neuBinden(processing::DocumentEditingModule &Modul) override;
    bool textsFitTheirColumns() override;
    void eingabenUebernehmen() override { m_binder.commitPending(); }

    // Puts the positions grid (or anything else) into the positions area.
    void positionsAreaEinsetzen(QWidget *area);
    QWidget *positionsArea() const { return m_positionen; }

    void IndividuelleFelderSetzen();
    void GesamtWertLabelsPositionieren();
    void KontaktArtAnwenden();
    void PreisArtUebernehmen();
    void PreisSpaltenEinblenden();
    void SchreibschutzAnwenden();
    void AnmerkungenSeiteAktualisieren();
    // The price columns shown now (two of the eight); the grid follows PreisSpaltenGeaendert.
    const QStringList &sichtbarePreisSpalten() const { return m_preisSpalten; }
    std::function<void(const QStringList &)> PreisSpaltenGeaendert;
    // Whether the head is in a foreign currency (not 0 and not the company's own).
    bool Fremdwaehrung() const;
    // Whether the positions handlers may run (off while binding and before the set-up).
    bool gridEreignisseAktiv() const { return m_gridEreignisse; }
    // The edit of a column on the visible sheet (NAME1: the company or the last-name edit).
    QWidget *SteuerElementZuFeld(const QString &Feld) const;

    // The customer: search by the typed number (or the chooser), the take-over and the modes.
    // Without messages no question is asked and every one counts as answered yes.
    void pub_KundenAuswaehlenAktualisieren(bool MeldungenAnzeigen);
    int KundenDatenUebernehmen(int ID, const TKunde &Kunde, bool MeldungenAnzeigen);
    // 0 free customer, 1 from the master data; FelderLeeren clears what the mode leaves behind.
    void KundenArtUmschalten(int Modus, bool FelderLeeren);
    // 1 every partner field, 3 the address, 4 the contact person.
    void FelderLeeren(int Art);
    void KundeNeuAnlegen();
    void KundeBearbeiten();
    void StammdatenAktionAktualisieren();
    // The editor tab named for the partner ("AN (name)"; "AN ..." without a name).
    void TabBeschriften(const QString &Name);
    // The typed document number into the head when the range's pattern takes it; false: the
    // previous number is shown again.
    bool NummerUebernehmen();
    // The total-discount edit left: the bounded value into the head and every non-text position.
    void GesamtRabattUebernehmen();
    // The prices of the positions from the price lookup again (the positions area fills it).
    std::function<void(bool PositionspreiseBeibehalten)> AllePositionsPreiseAktualisieren;
    // A new partner's product data into every position, each re-priced (the positions area).
    std::function<void()> ProduktdatenInAllePositionenUebernehmen;
    // The document-currency prices of every position at the head's rate (the positions area).
    std::function<void()> PositionsPreiseInFremdwaehrungUmrechnen;
    // The document discount into every non-text position, each re-priced (the positions area).
    std::function<void(double Rabatt)> RabattAufPositionenUebertragen;
    // The VAT exemption into the head and every non-text position, each re-priced (the positions
    // area); without positions only the head takes it.
    void UmsatzsteuerBefreiungUebernehmen(std::int32_t Befreiung);
    std::function<void(std::int32_t Befreiung)> BefreiungAufPositionenUebertragen;
    // The grid's VAT column offers the rates of the head's country.
    std::function<void()> MehrwertSteuerSpalteFuellen;
    // The head's estimated delivery date into every position (none: cleared).
    std::function<void(const QVariant &Datum)> LieferterminAufPositionenUebertragen;

    // The number range: the kind's rules in the list; a chosen rule (-1 a new one, -2 back)
    // renumbers the document for its date; a changed date renumbers when the rule's period asks.
    void NummernKreisListeFuellen(std::int32_t GesuchteID);
    void NummernKreisGewaehlt();
    void VorgangsDatumGeaendert();
    // The clerk chosen in the list: his columns into the head; a rule bound to a clerk gives way
    // to the new clerk's own rule, which numbers the document at once.
    void SachbearbeiterGewaehlt();
    // The texts of a language slot (1 to 10) shown in the texts page and the kind's columns.
    void SpracheWaehlen(int Sprache);
    // The currency chosen in the list (-1 a new one, -2 the own currency): rate and FC prices.
    void WaehrungGewaehlt();
    // The current rate of the chosen currency into the head, the positions re-priced keeping
    // their document-currency prices.
    void WechselkursAktualisieren();
    // The currency list with the rate suffixes " (old -> new)"; the rate action's state.
    void WaehrungslisteAktualisieren(bool NeuFuellen);
    // The document's currency switched by a price's question: bar, columns and rows follow it.
    void VorgangsWaehrungUebernehmen();
    // "anderen Textbaustein verwenden...": the picker of the kind's text blocks, then the
    // lead-in and closing texts of the ticked languages into the head.
    void TextbausteinAuswaehlen();
    // Another address or contact person of the customer (questions always asked).
    void AnschriftAuswaehlen();
    void AnsprechpartnerAuswaehlen();

    // One step of the customer take-over, in pipeline order.
    struct UebernahmeKontext
    {
        int ID = 0;
        TKunde Kunde;
        bool Meldungen = true;
        bool KundeGewechselt = false;
        bool HatteKunde = false;
        double AlterRabatt = -1;
        bool PreiseNeuErmitteln = false;
    };
    struct UebernahmeSchritt
    {
        const char *Name;
        std::function<void(UebernahmeKontext &)> Ausfuehren;
    };

    HeadPager *AdvOfficePager1() const { return m_AdvOfficePager1; }
    PartnerPanel *Partner() const { return m_Partner; }
    HeadFieldsPanel *Kopffelder() const { return m_Kopffelder; }
    // Made when their tab is first shown (null until then), with the state the frame has then.
    IndividualFieldsPage *IndividuelleFelder() const { return m_IndividuelleFelder; }
    TextsPage *Texte() const { return m_Texte; }
    RemarksPage *Anmerkungen() const { return m_Anmerkungen; }
    // Null without positions.
    CurrencyPriceModeBar *Preisleiste() const { return m_Preisleiste; }
    SummaryBar *Zusammenfassung() const { return m_Zusammenfassung; }
    QGroupBox *cxGroupBoxPositionen() const { return m_cxGroupBoxPositionen; }
    PickListController *Listen() const { return m_Listen; }
    // Appends the empty last row of the positions (the positions area fills it).
    std::function<void()> LeerZeileAnfuegen;
    // Locks or frees the positions grid, with the reason it gives to typing (the positions area
    // fills it).
    std::function<void(bool NurLesen, const QString &Grund)> PositionenSperren;
    // Products into positions as from a product stack, with or without the price rows' own
    // discounts (the positions area fills it).
    std::function<void(const TProduktStapel &, bool PreiszeilenRabatt)> ProduktStapelEinfuegen;
    // A kept frame's positions area let go of its document, and bound to the next one (the
    // positions area fills both).
    // The positions' description column of a language slot (the positions area fills it).
    std::function<void(int Sprache)> PositionsSpracheSetzen;
    std::function<void()> PositionsBereichLoslassen;
    std::function<void()> PositionsBereichErneuern;
    // A postcode typed and left with no town yet: the town of the one matching place (several
    // offer the place list).
    void OrtZurPLZErgaenzen();
    // The user's editing on or off (the window after an output or a credit note).
    void BearbeitungDurchBenutzerSetzen(bool Aktiv) { setUserEditingEnabled(Aktiv); }

    // The right test of the frame's commands (when they run); the head-only frames use it too.
    static bool RechtVorhanden(const QString &Name);

protected:
    // Relabels the row of a head control.
    static void Beschriften(QWidget *Feld, const QString &Text);
    // Hooks of the later kinds; quotes and orders add nothing. extraPages runs once, at the
    // start of AktualisierenNachCreate.
    virtual void extraPages(HeadPager &) {}
    virtual void extraSetupSteps() {}
    // Before PRICEKIND changes; false keeps the old price kind.
    virtual bool onPriceModeChanging(int) { return true; }
    // Locks or frees the user's editing (invoices after output); quotes and orders follow the
    // read-only state only. The positions grid follows it and, locked by the output, says why.
    virtual void setUserEditingEnabled(bool Aktiv);
    // Further take-over steps (invoices: exempt customer forces net, limits, delivery address).
    virtual void extraTakeOverStages(std::vector<UebernahmeSchritt> &) {}
    // The data kind of the individual fields (the kind's).
    virtual TDatenArt individualFieldsKind() const;
    // Before a chosen payment condition is taken over (the value, -1 the new-entry item); false
    // sets the list back. Invoices and credit notes guard their booked payments here.
    virtual bool confirmPaymentConditionChange(std::int32_t) { return true; }
    // After the partner mode changed (0 free customer, 1 from the master data); Zuruecksetzen
    // when the user switched it, not when a document was loaded.
    virtual void onPartnerModeChanged(int, bool /*Zuruecksetzen*/) {}
    // After the actions on the partner were enabled anew (a partner chosen, cleared or dropped).
    virtual void onPartnerActionsUpdated() {}
    // After the texts of another language slot are shown (the dunning letter's subject).
    virtual void onLanguageShown(int) {}
    // After a head page made when first shown (IndividuelleFelder, Texte, Anmerkungen) got the
    // frame's state: the kind's own changes to it.
    virtual void onHeadPageMade(QWidget &) {}
    // The user's editing as setUserEditingEnabled last set it.
    bool benutzerBearbeitung() const { return m_bearbeitbar; }
    // The guard of a document with payments: with a payment line, the question and the removal
    // of the payments (right xZahlungen_Loeschen, the line's lock). Vorgang: "Rechnung".
    bool GebuchteZahlungenVorZahlungsartWechsel(std::int32_t Wert, const QString &Vorgang);
    // The kind's words of the questions: "für das Angebot", "Angebotsnummer".
    QString FuerDenVorgang() const;
    QString NummernBezeichnung() const;

private:
    HeadPager *m_AdvOfficePager1;
    PartnerPanel *m_Partner;
    HeadFieldsPanel *m_Kopffelder;
    IndividualFieldsPage *m_IndividuelleFelder = nullptr;
    TextsPage *m_Texte = nullptr;
    RemarksPage *m_Anmerkungen = nullptr;
    CurrencyPriceModeBar *m_Preisleiste = nullptr;
    SummaryBar *m_Zusammenfassung = nullptr;
    QGroupBox *m_cxGroupBoxPositionen = nullptr;
    PickListController *m_Listen;

    void aufbauen();
    void seitenVormerken();
    // The page of the tab shown, when it is made when first shown.
    void seiteZumTabMachen(int Tab);
    void partnerAnbinden();
    std::vector<UebernahmeSchritt> uebernahmeSchritte();
    void listenAnbinden();
    void listenZeigen();
    bool schreibgeschuetzt() const;

    // Pointers: a kept frame is bound to the next document's module (neuBinden).
    processing::HeadDocumentModule *m_modul;
    processing::PositionDocumentModule *m_pos; // null for a head-only kind
    FrameTexte m_texte;
    FieldBinder m_binder;
    HandlerGuard m_handler;
    QWidget *m_positionen = nullptr;
    QVBoxLayout *m_positionenLayout = nullptr;
    QStringList m_preisSpalten;
    bool m_gridEreignisse = false;
    bool m_extraSeitenAngelegt = false;
    bool m_anmerkungenAusstehend = false; // a refresh of the remarks page is queued
    bool m_rabattLaeuft = false;          // the total discount is being applied to the positions
    bool m_wiederverwendbar = false;
    // A head page made when its tab is first shown: the tab's scroll area and the maker.
    struct SpaeteSeite
    {
        QWidget *Rahmen = nullptr;
        PageMadeWhenShown Seite;
    };
    SpaeteSeite m_feldSeite, m_texteSeite, m_anmerkungsSeite;
    bool m_bearbeitbar = true;
    bool m_verwaltenVersteckt = false;
    // The language slots of the texts page's list and the slot its editors show; the list
    // shows that slot when it holds it (else nothing: 0).
    ui::PickItemList m_sprachen;
    int m_textSprache = 1;
    int gezeigteSprache() const;
    // The editors (made or not) show the slot's texts of the head.
    void texteBinden(int Sprache);
    QDate m_vorgangsDatum; // the date the number was drawn for

protected:
    // A kind whose frame keeps nothing of a document beyond what neuBinden sets back lets its
    // frame be kept for the next document of the kind.
    void setWiederverwendbar(bool Ja) { m_wiederverwendbar = Ja; }
    // A kept frame lets its document go: the kind drops what it made for it (the module is still there).
    virtual void dokumentLoslassen() {}
    // A kept frame was bound to the next document's module, before the set-up.
    virtual void modulAngebunden() {}
    // The kinds bind their own head columns here (before the set-up binds them all).
    FieldBinder &binder() { return m_binder; }
    HandlerGuard &handler() { return m_handler; }
};

} // namespace ferolt::documenteditors
