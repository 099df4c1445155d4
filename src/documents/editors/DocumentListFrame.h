#pragma once

// The list page of a document kind: its documents of the period with the conversion states into
// the other kinds, a status filter from the company overview, footer sums, VAT columns captioned
// by the rates in force, amounts masked without the right to see them, and the document actions
// (new, edit, edit with linked documents, delete, convert, print and preview of the selection).
// Every action tests its right when it runs.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "documents/model/uUN_VorgangsTypen.h"
#include "ui/grids/ListPage.h"

#include <functional>
#include <memory>

class QToolButton;
namespace grid {
class GridView;
}
struct TZeitraumGrenzen;

namespace ferolt::documents {
struct DocumentKindTraits;
}

namespace ferolt::documenteditors {

class DocumentListData : public ListPageData
{
public:
    explicit DocumentListData(const documents::DocumentKindTraits &art);
    ~DocumentListData() override;

    const documents::DocumentKindTraits &art() const { return m_art; }
    // The writing actions' snapshot transaction (delete, conversion, print).
    db::FbTransaction *IB_TransactionVorgangsUmwandlung() const { return m_umwandlung.get(); }

    // -1 none, n >= 0 state n, -2 open in every other kind, -4 not yet output.
    std::int16_t pub_StatusFilter = -1;
    configuration::TMehrwertSteuerSatz pub_AktuelleMehrwertsteuerSaetze;
    // The main window's switch to the work area of a kind; runs after the action has returned.
    std::function<void(documents::TVorgangsArt)> AnsichtsWechselEvent;

    // The statement for the period (DATE_FROM/DATE_TO bound when it is restricted); 0.
    int pub_FilterungStarten(const TZeitraumGrenzen &Grenzen);
    // The list's statement; a kind with columns of its own gives its own.
    virtual QString ListenSql(bool eingeschraenkt) const;
    // The condition of the status filter for the period of the status (empty for -1 and others).
    virtual QString StatusBedingung() const;
    // The grid's filter values of a kind's own status filter (invoices: -2 open); empty: the
    // family's rule.
    virtual QList<QPair<QString, int>> StatusFilterWerte() const { return {}; }
    // The kind's own columns after the state (mode: ListPageFrame::ColumnMode).
    struct ZusatzSpalte
    {
        QString feld, text;
        int modus = 0;
    };
    virtual QList<ZusatzSpalte> extraColumns() const { return {}; }
    // Whether the VAT columns carry neutral captions ("MwSt.-Satz 1" ..) instead of this year's
    // rates, none hidden (purchase kinds with suppliers abroad, whose rates differ).
    virtual bool vatCaptionsNeutral() const { return false; }
    // Decided before every open.
    bool pub_MehrwertsteuersaetzeEindeutig = true;

    // The output routine's pro-forma handling of "Auswahl drucken": 2 asks when an invoice is
    // among them, 0 none (an invoice page offers its own pro-forma print).
    virtual int proformaMode() const { return 2; }

private:
    const documents::DocumentKindTraits &m_art;
    std::unique_ptr<db::FbTransaction> m_umwandlung;
};

class DocumentListFrame;
// A kind's own column set in place of the family's, added to the page's view.
using DocumentListColumns = std::function<void(DocumentListFrame &frame, grid::GridView *view)>;

class DocumentListFrame : public ListPageFrame
{
    Q_OBJECT
public:
    DocumentListFrame(DocumentListData &data, QWidget *parent, const DocumentListColumns &spalten = {});
    ~DocumentListFrame() override;

    DocumentListData &dm() const { return m_dm; }

    QAction *ActionNeu = nullptr;
    QAction *ActionBearbeiten = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionBearbeitenMitVerknuepfungen = nullptr;
    QAction *ActionUmwandlungsDialogAnzeigen = nullptr;
    QAction *ActionDrucken = nullptr;
    QAction *ActionVorschau = nullptr;
    QToolButton *cxButtonZeitraumfilter = nullptr;

    void ActionsDeAktivieren() override;
    void FrameAktivieren(bool Aktiv) override;
    void FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID) override;
    void ZeitraumFilterStarten(const TZeitraumGrenzen &Grenzen);
    void ComboboxenFuellen();

    // The actions (public for the tests and the main window's shortcuts).
    virtual void Neu();
    virtual void Bearbeiten(bool MitVerknuepfungen);
    void Loeschen();
    void Umwandeln();
    // Prints (the data's pro-forma mode, or the one given: 1 pro forma) or previews the selection.
    void Ausgeben(bool Vorschau, int Proforma = -1);
    // The texts of a kind's "Sperrung aufheben...": none of the selected is locked by output,
    // the one selected is held (with its holder), and one or %1 could not be unlocked.
    struct EntsperrTexte
    {
        QString keine, gehalten, einer, mehrere;
    };
    // The output lock of the selected documents lifted in the unlock dialog; the documents are
    // locked for this user meanwhile (held ones are counted), released on every path.
    void SperrungAufheben(const EntsperrTexte &Texte);
    // The history of the focused document (view only).
    void VorgangshistorieAnzeigen();
    // The payments window of the focused invoice or credit note (when registered): the document
    // locked in the writing transaction (else the message given), committed when the window
    // saved, rolled back otherwise; the lock goes on every path.
    void ZahlungenDesVorgangsVerwalten(const QString &GehaltenMeldung);

protected:
    void beforeOpen() override;
    // The kind's delete rule: the question (true goes on), a step in each row's transaction
    // before the row goes (false keeps the row and counts as an error), and one after it went.
    virtual bool deleteConfirmed(const QVector<int> &Ids);
    virtual bool beforeRowDelete(db::FbTransaction *, int) { return true; }
    virtual void afterRowDelete(db::FbTransaction *, int) {}
    // The selected rows the kind's delete offers (others are passed over without a message), and
    // a step after the run (the kind's own messages).
    virtual QVector<int> deletableIds(const QVector<int> &Ids) { return Ids; }
    virtual void afterDeleteRun() {}
    // A document the delete kept whose reason the kind's own step reports (invoices: the payment's
    // lock): the list's general message leaves it out.
    virtual bool keptRowReported(int) const { return false; }
    // Whether the focused document may be converted (one selected); the message of a failed
    // conversion (-100 a linked document held elsewhere, -2 cancelled), empty: none.
    virtual bool convertEnabled() const;
    // The message of a failed conversion from the page (none for a cancel).
    virtual QString conversionFailedText(int Ergebnis) const;
    // The kinds converted from their page.
    static bool umwandelbar(documents::TVorgangsArt Art) { return Art <= 3 || Art == 7 || Art == 8; }

    // Prints (false) or previews (true) a list of the kind's documents in the writing
    // transaction: a print that returns 0 commits the lock marks, any other result rolls back;
    // then the record locks of the entries that are not read-only are removed (when the list
    // took them) and the list is refreshed. A kind's own lists (a collective dunning) go the same way.
    // Proforma is the output routine's pro-forma handling (0 none, 1 pro forma, 2 asked).
    void AusgabeListeAusgeben(bool Vorschau, TVorschauVorgangsListe &Liste, bool SperrenFreigeben = true, int Proforma = 2);

private:
    void spaltenEinrichten(const DocumentListColumns &spalten);
    void statusFilterSetzen();
    void mehrwertsteuerSpalten();
    void summenFormate();
    bool recht(const char *aktion) const;

    DocumentListData &m_dm;
};

// The four routines of a kind's page for the main window on the kind's holder.
template <class Data, class Frame>
QWidget *documentListAnzeigen(ListPageHolder<Data, Frame> &seite, db::FbTransaction *Transaktion, QWidget *Panel,
                              int StatusFilter)
{
    Data &d = seite.prepare();
    if (!seite.frame()) {
        // The status filter is read while the page is built only.
        d.pub_StatusFilter = std::int16_t(StatusFilter);
        d.useTransaction(Transaktion);
    }
    return seite.show(Panel, [](Data &dm, QWidget *p) { return new Frame(dm, p); });
}

} // namespace ferolt::documenteditors
