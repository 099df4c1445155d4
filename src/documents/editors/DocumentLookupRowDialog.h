#pragma once

// The category and state dialogs of the document kinds: one row of a lookup table with its label
// in eight language slots, the default flag that only one row holds and, for states, the number
// of days after which the state is set by itself. Every member is a row of data; the kinds' class
// names are thin subclasses.

#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class QCheckBox;
class QSpinBox;
class QToolBar;
class QWidget;

namespace ferolt::ui {
class TSprachauswahlToolBar;
}

namespace ferolt::documenteditors {

struct DocumentLookupRowMember
{
    QString objectName;           // "FO_AngebotsStatusNeuBearbeiten01"
    QString table;                // "SUP_OFFER_STATES"
    QString generator;            // "SUP_OFF_STATES_PRIMARYKEY"
    int labelWidth = 30;
    QString defaultColumn;        // "DEFAULT_STATE"
    bool hasDuration = false;
    QString savepointNew, savepointEdit;
    QString postMessage;          // the entry's final post
    QString switchPostMessage;    // the post on a language switch
    QString defaultQuestion;      // "%s" becomes two line breaks
    QString caption;              // "Angebotsstatus"
    QString labelCaption;         // "Bezeichnung des Status auf..."
    QString nameHint;
    QString daysSuffix;           // "Tagen ab Angebotsdatum gesetzt."
    TKleinstammdatenAenderungen changeArea{};
    // The table's rules of the master-data layer, read in the dialog's transaction.
    bool (*labelUnique)(db::FbTransaction *, int, const QString &, std::int8_t) = nullptr;
    bool (*durationUnique)(db::FbTransaction *, int, std::int8_t) = nullptr;
    bool (*otherDefault)(db::FbTransaction *, int) = nullptr;
    bool (*resetOtherDefaults)(db::FbTransaction *, int) = nullptr;
};

// The members of the quotes and orders (later kinds add rows).
const DocumentLookupRowMember &offerStateMember();
const DocumentLookupRowMember &offerCategoryMember();
const DocumentLookupRowMember &orderStateMember();
const DocumentLookupRowMember &orderCategoryMember();
const DocumentLookupRowMember &creditCategoryMember();
const DocumentLookupRowMember &letterCategoryMember();
const DocumentLookupRowMember &letterStateMember();
const DocumentLookupRowMember &invoiceCategoryMember();
const DocumentLookupRowMember &deliveryNoteCategoryMember();
const DocumentLookupRowMember &deliveryStateMember();
const DocumentLookupRowMember &purchaseOrderCategoryMember();
const DocumentLookupRowMember &priceRequestStateMember();
const DocumentLookupRowMember &priceRequestCategoryMember();

class DocumentLookupRowModule : public products::LookupRowModule
{
    Q_OBJECT
public:
    DocumentLookupRowModule(const DocumentLookupRowMember &member, db::FbTransaction *Transaktion);

    const DocumentLookupRowMember &member() const { return m_member; }
    // States: whether the days are offered and tested.
    bool pub_OptionFuerAutoUmstellungVerfuegbar = false;

    void NeuenDatensatzVorbelegen(db::FbQuery &row);
    // "TABLE.COLUMN" of the faulty control map.
    QString columnKey(const QString &column) const { return m_member.table + QLatin1Char('.') + column; }

protected:
    QString check() override;

private:
    void beforePost();
    void durationChanged(const QString &field);

    const DocumentLookupRowMember &m_member;
};

class DocumentLookupRowDialog : public products::LookupRowWindow
{
    Q_OBJECT
public:
    explicit DocumentLookupRowDialog(DocumentLookupRowModule &module, QWidget *parent = nullptr);

    QLineEdit *cxDBTextEditName = nullptr;
    QWidget *RzPanelAnzahlTage = nullptr;
    QSpinBox *cxDBSpinEditAnzahlTage = nullptr;
    QCheckBox *cxDBCheckBoxStandard = nullptr;
    QToolBar *ToolBarSprachAuswahl = nullptr;
    ferolt::ui::TSprachauswahlToolBar *SprachauswahlToolBar = nullptr;

    void SpracheDerBezeichnungWechseln(int Sprache);
    void AutoUmstellungsOptionAnzeigen();

protected:
    void beforeShowingErrors() override;

private:
    void standardGeaendert();
    void tageGeaendert(int tage);
    void tageAnzeigen();

    DocumentLookupRowModule &m_dm;
    bool m_zeigen = false;
};

// The entries: ID of the row, -2 cancelled, -1 right missing, 0 row held by another user. The
// window is made by makeWindow (a kind's form class), the module by makeModule.
using MakeLookupRowModule = std::function<std::unique_ptr<DocumentLookupRowModule>(db::FbTransaction *)>;
using MakeLookupRowWindow = std::function<std::unique_ptr<DocumentLookupRowDialog>(DocumentLookupRowModule &)>;
int documentLookupRowNew(const MakeLookupRowModule &makeModule, const MakeLookupRowWindow &makeWindow,
                         db::FbTransaction *Transaktion, bool AnzahlTageAnbieten);
int documentLookupRowEdit(const MakeLookupRowModule &makeModule, const MakeLookupRowWindow &makeWindow,
                          db::FbTransaction *Transaktion, std::int32_t ID);

// The same entries for a member whose module and window are the form classes Module and Window.
template <class Module, class Window>
struct LookupRowForms
{
    static std::unique_ptr<DocumentLookupRowModule> module(db::FbTransaction *t) { return std::make_unique<Module>(t); }
    static std::unique_ptr<DocumentLookupRowDialog> window(DocumentLookupRowModule &dm)
    {
        return std::make_unique<Window>(static_cast<Module &>(dm));
    }
};
template <class Module, class Window>
int documentLookupRowNew(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    using F = LookupRowForms<Module, Window>;
    return documentLookupRowNew(F::module, F::window, Transaktion, AnzahlTageAnbieten);
}
template <class Module, class Window>
int documentLookupRowEdit(db::FbTransaction *Transaktion, std::int32_t ID)
{
    using F = LookupRowForms<Module, Window>;
    return documentLookupRowEdit(F::module, F::window, Transaktion, ID);
}

// The entries by table for the small-master-data window (days offered) and the pick lists' new
// entries (the document's transaction, no days).
struct DocumentLookupRowEntry
{
    QString table;
    std::function<int(db::FbTransaction *, bool AnzahlTageAnbieten)> Neu;
    std::function<int(db::FbTransaction *, std::int32_t ID)> Bearbeiten;
};
QList<DocumentLookupRowEntry> &documentLookupRowEntries();
// Adds or replaces the entries of a table.
void registerDocumentLookupRowEntry(const DocumentLookupRowEntry &entry);
const DocumentLookupRowEntry *documentLookupRowEntry(const QString &table);

} // namespace ferolt::documenteditors
