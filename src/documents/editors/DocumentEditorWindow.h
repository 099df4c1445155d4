#pragma once

// The modal editor window of a document kind: one tab per open document (its kind and list index
// in the tab's data, the caption prefix only shown), the fixed pages "Vorschau" and "Dokumente",
// and " * " that makes a new document of the window's kind. One registry of open documents per
// kind (the window's own at start, others when a linked document of theirs opens); the documents'
// editing modules come from the kinds' module factories, so a kind without one opens no tab.
// "Speichern" saves every document and closes unless a save stops (that tab is shown);
// "Abbrechen" and the close box discard the changes. Committing is the session's.

#include "documents/model/uUN_VorgangsTypen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>

class QPushButton;
class QTabWidget;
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

class DocumentEditorWindow : public QDialog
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
    bool VorgangNeuOeffnen(const TVorgangsProduktListe &Produkte = {});
    // A stored document of a kind in a new tab; false when it was not opened (the tab goes).
    bool VorgangBearbeitenOeffnen(documents::TVorgangsArt Art, int VorgangsID, int Anzahl = 1, bool WurdeUmgewandelt = false);
    // Opens the documents of the list that are not open yet, each with its kind's edit right
    // (without it read-only is not offered: the document is skipped); the count opened.
    int VerknuepftenVorgangOeffnen(const documents::TErstellteVorgangsListe &Vorgaenge);

    int dokumentTabs() const;
    QTabWidget *tabs() const { return m_tabs; }
    QWidget *vorschauSeite() const { return m_vorschau; }
    QWidget *dokumenteSeite() const { return m_dokumente; }
    // The module of a document tab (none for the fixed tabs).
    processing::DocumentEditingModule *modulVonTab(int TabIndex) const;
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

protected:
    void done(int r) override;
    // A document's save that stopped "Speichern" or a tab's close: the kind's message (none by default).
    virtual void saveFailed(documents::TVorgangsArt, processing::DocumentEditingModule &, std::int8_t) {}

private:
    int neuerTab(documents::TVorgangsArt Art, const QString &Beschriftung);
    void tabBeschriften(int TabIndex);
    void titelAktualisieren();
    void tabGewechselt(int TabIndex);
    void seitenFreigeben();
    void ListenIndizesNachSchliessenAnpassen(documents::TVorgangsArt Art, int GeschlossenerIndex);
    void schliessKnoepfeSetzen();
    bool geaendert() const;

    documents::TVorgangsArt m_art;
    db::FbTransaction *m_transaktion;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_vorschau = nullptr;
    QWidget *m_dokumente = nullptr;
    QWidget *m_neu = nullptr;
    bool m_seitenFrei = false;
    bool m_wechselSperre = false;
    const processing::DocumentEditingModule *m_angezeigt = nullptr;
    std::map<documents::TVorgangsArt, std::unique_ptr<processing::TVorgangsVerarbeitung>> m_registries;
};

} // namespace ferolt::documenteditors
