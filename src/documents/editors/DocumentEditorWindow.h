#pragma once

#include <algorithm>

// The modal editor window of a document kind: one tab per open document (its kind and list index
// in the tab's data, the caption prefix only shown), the fixed pages "Vorschau" and "Dokumente",
// and " * " that makes a new document of the window's kind. One registry of open documents per
// kind (the window's own at start, others when a linked document of theirs opens); the documents'
// editing modules come from the kinds' module factories, so a kind without one opens no tab.
// "Speichern" saves every document and closes unless a save stops (that tab is shown);
// "Abbrechen" and the close box discard the changes. Committing is the session's.

#include "documents/model/uUN_VorgangsTypen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include "platform/ui/FormBase.h"
#include <QList>
#include <QPair>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;
class QColor;
class QTabWidget;
class QTimer;
namespace db { class FbTransaction; }
namespace ferolt::processing { class TVorgangsVerarbeitung; class DocumentEditingModule; }

namespace ferolt::documenteditors {

class DocumentEditorWindow;

// The pages other libraries put into the fixed tabs; each gets the window and the page widget to
// fill, and is told when the page is shown and when the window closes (on every path).
struct DocumentEditorPageHooks
{
    std::function<void(DocumentEditorWindow &, QWidget *Seite)> VorschauErzeugen;
    std::function<void(DocumentEditorWindow &)> VorschauAktualisieren;
    std::function<void(DocumentEditorWindow &)> VorschauFreigeben;
    std::function<void(DocumentEditorWindow &, QWidget *Seite)> DokumenteErzeugen;
    std::function<void(DocumentEditorWindow &)> DokumenteAktualisieren;
    std::function<void(DocumentEditorWindow &)> DokumenteFreigeben;
};
DocumentEditorPageHooks &documentEditorPageHooks();

// What a kind adds to every editor window that shows one of its documents (the same in each).
struct HostedKindRules
{
    // A save of the document stopped with Code (its tab is shown): the kind tells why.
    std::function<void(processing::DocumentEditingModule &Modul, std::int8_t Code)> SpeichernFehlgeschlagen;
};
// Whether the kind's output locks it with a save of the window (invoices, credit notes,
// purchase orders) rather than only marking it (the other kinds).
bool sperrtNachAusgabeMitSpeichern(documents::TVorgangsArt Art);
// A save refused for a missing payment condition: its field brought to front and focused, with
// the error balloon.
void ZahlungskonditionFehlerZeigen(processing::DocumentEditingModule &Modul);
HostedKindRules &hostedKindRules(documents::TVorgangsArt Art);

class DocumentEditorWindow : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    DocumentEditorWindow(documents::TVorgangsArt Art, db::FbTransaction *Transaktion, QWidget *parent = nullptr);
    ~DocumentEditorWindow() override;

    documents::TVorgangsArt art() const { return m_art; }
    db::FbTransaction *transaktion() const { return m_transaktion; }
    // The registry of a kind (made when first asked).
    processing::TVorgangsVerarbeitung &registry(documents::TVorgangsArt Art);
    processing::TVorgangsVerarbeitung *registryIfAny(documents::TVorgangsArt Art) const;

    // A new document of the window's kind in a new tab; false when none was made (the tab goes).
    // FuerKontakt: made for a given contact, whose products may take the kind's currency answer.
    bool VorgangNeuOeffnen(const TVorgangsProduktListe &Produkte = {}, bool Zeigen = true, bool FuerKontakt = true);
    // A stored document of a kind in a new tab; false when it was not opened (the tab goes).
    bool VorgangBearbeitenOeffnen(documents::TVorgangsArt Art, int VorgangsID, int Anzahl = 1, bool WurdeUmgewandelt = false);
    // Opens the documents of the list that are not open yet, each with its kind's edit right
    // (without it read-only is not offered: the document is skipped); the count opened.
    int VerknuepftenVorgangOeffnen(const documents::TErstellteVorgangsListe &Vorgaenge);

    int dokumentTabs() const;
    // The tab index of the n-th document tab (from 0, in the order opened); -1 when there is none.
    // The tabs read "Vorschau", "Dokumente", the documents, " * " and the copy tab.
    int dokumentTab(int n) const;
    // The last document's tab, or "Vorschau" while no document is open.
    int letzterDokumentTab() const { return std::max(0, dokumentTab(dokumentTabs() - 1)); }
    QTabWidget *tabs() const { return m_tabs; }
    QWidget *vorschauSeite() const { return m_vorschau; }
    QWidget *dokumenteSeite() const { return m_dokumente; }
    QWidget *neuSeite() const { return m_neu; }
    QWidget *kopierSeite() const { return m_kopie; }
    // Whether the window's transaction is its own (the session's snapshot): only then does an
    // output commit it.
    void setEigeneTransaktion(bool Eigene) { m_eigeneTransaktion = Eigene; }
    // The module of a document tab (none for the fixed tabs).
    processing::DocumentEditingModule *modulVonTab(int TabIndex) const;
    // The tab drawn bold as the one the preview or the documents page shows; -1 for none.
    int angezeigterTab() const;
    bool alleSchreibgeschuetzt() const;
    // The open documents in tab order, as the preview and the stored-documents pages list them.
    TVorschauVorgangsListe vorschauListe() const;
    // The document the fixed pages show: the one whose tab was shown last (else the first).
    bool angezeigterVorgang(documents::TVorgangsArt &Art, int &ID, processing::DocumentEditingModule **Modul = nullptr) const;
    // Makes a listed document the one the fixed pages show; with zeigen its tab comes to the front.
    bool VorgangWaehlen(documents::TVorgangsArt Art, int ID, bool zeigen);

    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

    // Closes one document tab: the only document of the window's kind stays; changed edits are
    // saved, discarded or kept open as the user answers, and a save that fails keeps the tab. The
    // later tabs of that kind keep addressing their documents. False when the tab stays.
    bool TabSchliessen(int TabIndex);

    // The saving step of "Speichern": true when every registry saved.
    bool AlleSpeichern();
    // Discards every document's changes.
    void AlleAbbrechen();
    // Commits the registries' documents (the session calls it with a transaction of its own).
    void AlleCommitten();

    // "<Kind> umwandeln in...": the active document of the window's kind into its successors,
    // which open as tabs before " * " (the converted one stays on its tab). 0 done, -2 nothing
    // to do or cancelled, else the converter's result after its message.
    int Umwandeln();
    // "Sammel-<Kind>...": chosen sources of the same customer into the active document; their
    // record locks are held until the window closes.
    int SammelVorgangErstellen();
    // "Verknüpfte Vorgänge öffnen": the chosen documents of the active one's chain in new tabs.
    int VerknuepfteVorgaengeOeffnen();
    // Whether a document tab of that kind shows that document.
    bool IstVorgangGeoeffnet(documents::TVorgangsArt Art, int VorgangsID) const;
    // The module of the active tab when it is one of the window's kind.
    processing::DocumentEditingModule *aktivesEigenesModul() const;
    // The sources of collective documents whose locks the window holds (head table, ID).
    const QList<QPair<QString, int>> &sperrVorgaenge() const { return m_sperrVorgaenge; }

    // The copy list of the copy tab: one entry per document tab of the window's kind ("AN <nr>:
    // <name>"), each copying that document; shown when the copy tab is chosen.
    QMenu *KopierListeFuellen();
    QMenu *kopierMenue() const { return m_kopierMenue; }
    // Copies the own kind's document at the list index into a new tab (with the kind's _Neu
    // right): the new tab's index, or -1 when nothing was made.
    int VorhandenenVorgangKopieren(int ListenIndex);
    // The drag timer: dragging over " * " starts it and its end makes one new document.
    QTimer *dragTimer() const { return m_dragTimer; }

    // The preview's output of a document: quotes, orders, delivery notes and price requests are
    // marked (LOCKED -1, template and letterhead); invoices, credit notes and purchase orders are
    // locked, their editing switched off, every document saved and the window's own
    // transaction committed (retaining).
    void VorgangNachAusgabeSperren(documents::TVorgangsArt Art, int VorgangsID, int BriefPapierID, int VorgangsDruckVorlagenID,
                                   bool VorgangAusgeben, bool ProFormaRechnungsDruck);

    QPushButton *ButtonUmwandeln = nullptr;
    QPushButton *ButtonSammelvorgang = nullptr;
    QPushButton *ButtonVerknuepfte = nullptr;

    // The kind-bound messages of conversion and collective documents (quotes and orders given).
    struct UmwandlungsTexte
    {
        QString KeinePositionen, KeinKunde, VerknuepfteGesperrt, UmwandlungsFehler, QuellenGesperrt, SammelFehler;
        // The save refused by the NAME1 rule (-3): no recipient name / only empty positions.
        QString SpeichernOhneKunde, SpeichernNurLeerePositionen;
    };
    // The messages of a kind, shared with the list pages that convert.
    static UmwandlungsTexte umwandlungsTexteDerArt(documents::TVorgangsArt Art);
    // Runs a conversion or collective document. One that throws ends as a failure (-1): it is in
    // the error log, and its reason is kept for the message.
    static int umwandlungAusfuehren(const std::function<int()> &Lauf, QString &Grund);
    // The failure message of a conversion with the reason behind it, when there is one.
    static QString mitGrund(const QString &Meldung, const QString &Grund);

protected:
    // The shown document's tab is bold; a kind may colour it too.
    void shownTabColourSetzen(const QColor &Farbe);
    // For kinds that are converted into nothing, collect nothing and link to nothing.
    void VerknuepfungsKnoepfeAusblenden();
    void done(int r) override;
    // The window's caption and a document tab's caption; the defaults name the kind ("... neu /
    // bearbeiten") and the document's number.
    virtual QString titelText(bool Schreibgeschuetzt) const;
    virtual QString tabText(int /*TabIndex*/, const QString &Standard) const { return Standard; }

    // Own-kind hooks: a check before a conversion (orders: stock), false ends it; the steps after
    // the made documents were opened (orders: delivery address into the positions); the texts.
    virtual bool checkBeforePreviewOrConversion() { return true; }
    // The check before the preview of every open document of a kind (a missing payment
    // condition): the first failing one's tab is shown, with the condition's balloon.
    bool VorschauPruefungDerArt(documents::TVorgangsArt Art);
    virtual void afterConversionOpened(int QuellID, const documents::TErstellteVorgangsListe &Erstellt);
    virtual UmwandlungsTexte umwandlungsTexte() const;
    // After every document saved on OK (orders: stock-and-demand check and purchase proposals);
    // false keeps the window open.
    virtual bool okPathExtra() { return true; }
    // The kind's marks on a fresh copy, after the family's (new, audit columns, today's date,
    // LOCKED and last templates 0): quotes the default state, invoices and credit notes their
    // resets and history. QuellNummer is the source's number.
    virtual void copyStamp(processing::DocumentEditingModule & /*Kopie*/, const QString & /*QuellNummer*/) {}
    // Whether the copy list offers the own kind's document (all by default).
    virtual bool kopierbar(const processing::DocumentEditingModule & /*Modul*/) const { return true; }
    // The answer to the currency question that a new document made with products starts with
    // (none by default: the first price in another currency asks).
    virtual documents::TWaehrungsbehandlungVorgaenge produktWaehrungsbehandlung() const { return documents::wbvgKeineAngabe; }
    // The kinds whose linked documents the window opens (all by default).
    virtual bool linkedKind(documents::TVorgangsArt Art) const { return Art != 5 && Art != 6; }
    // Whether "Verknüpfte Vorgänge öffnen" needs the edit right of the window's kind (credit notes).
    virtual bool linkedNeedsEditRight() const { return false; }
    // Conversion needs an editable, uncancelled document; a collective document also one not
    // locked by its output.
    bool umwandlungMoeglich(const processing::DocumentEditingModule *Modul) const;
    bool sammelMoeglich(const processing::DocumentEditingModule *Modul) const;
    // The actions as the shown tab allows them.
    void aktionenSetzen();
    // Writes the stock bookings of every open delivery note with an ID; false at the first
    // that fails.
    bool LieferscheineBuchen();
    // The stock-and-demand check of the open documents of the kinds (orders, delivery notes and
    // invoices by default), open delivery notes booked first; Meldung on a refusal (the kind's
    // stock message, none when empty). NurGeaenderte (a save): of a stored document only the
    // positions of the products its changes touch.
    bool BestandPruefen(bool NurOKButtonAnzeigen, const QString &Meldung, std::initializer_list<documents::TVorgangsArt> Arten = {1, 2, 3},
                        bool NurGeaenderte = false);
    // Every position of the open document gets the delivery note's address (MOV_DELIVERIES.
    // ADDRESSID): 0, 254 no note.
    int LieferAdresseInPositionenUebernehmen(documents::TVorgangsArt Art, int VorgangsID, int LieferscheinID);
    // The OK path's check, then the purchase proposals of its findings; false keeps the window.
    bool BestandPruefenUndVorschlaegeAnlegen(const QString &Meldung);

public:
    // The findings of the last stock-and-demand check and the products the last proposals were
    // written for.
    TBedarfsgenerierungsEintraege pub_BedarfsgenerierungsEintraege;
    QVector<int> pub_ZuVerarbeitendeProdukte;

protected:
    bool eventFilter(QObject *Objekt, QEvent *Ereignis) override;
    void keyPressEvent(QKeyEvent *e) override;
    // A document's save that stopped "Speichern" or a tab's close, for kinds without hosted rules:
    // the window's own kind's message (quotes and orders: the NAME1 rule).
    virtual void saveFailed(documents::TVorgangsArt Art, processing::DocumentEditingModule &Modul, std::int8_t Code);

private:
    // Saves every registry; a document that stops its registry gets its tab shown and its
    // message. With AlleRegistrienFragen the later registries are still saved. True when all saved.
    bool registrienSpeichern(bool AutoSpeicherungVorAusgabe, bool AlleRegistrienFragen);
    void SpeichernFehlerMelden(documents::TVorgangsArt Art, processing::DocumentEditingModule &Modul, std::int8_t Code);
    int neuerTab(documents::TVorgangsArt Art, const QString &Beschriftung);
    // A new tab with the document Oeffnen puts into it (its list index); -1 and no tab when none.
    int tabMitDokument(documents::TVorgangsArt Art, const QString &Beschriftung, const std::function<int(QWidget *)> &Oeffnen);
    void tabBeschriften(int TabIndex);
    void titelAktualisieren();
    void tabGewechselt(int TabIndex);
    void seitenFreigeben();
    void ListenIndizesNachSchliessenAnpassen(documents::TVorgangsArt Art, int GeschlossenerIndex);
    void schliessKnoepfeSetzen();
    bool geaendert() const;
    bool nurGesperrteDokumente() const;

    documents::TVorgangsArt m_art;
    db::FbTransaction *m_transaktion;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_vorschau = nullptr;
    QWidget *m_dokumente = nullptr;
    QWidget *m_neu = nullptr;
    QWidget *m_kopie = nullptr;
    int m_vorherigerTab = 0;
    bool m_neuProHover = false;
    QMenu *m_kopierMenue = nullptr;
    QAction *m_speichernAktion = nullptr;
    QTimer *m_dragTimer = nullptr;
    bool m_timerAusgeloest = false;
    bool m_eigeneTransaktion = false;
    void dragTimerAbgelaufen();
    bool istFesteSeite(int TabIndex) const;
    bool m_seitenFrei = false;
    bool m_wechselSperre = false;
    const processing::DocumentEditingModule *m_angezeigt = nullptr;
    std::map<documents::TVorgangsArt, std::unique_ptr<processing::TVorgangsVerarbeitung>> m_registries;
    QList<QPair<QString, int>> m_sperrVorgaenge;
    void sperrVorgaengeFreigeben();
    void leerZeileAnfuegen(processing::DocumentEditingModule *Modul);
    int aktiveVorgangsID() const;
};

} // namespace ferolt::documenteditors
