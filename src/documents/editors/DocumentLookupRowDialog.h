#pragma once

// The category and state dialogs of the document kinds: one row of a lookup table with its label
// in eight language slots, the default flag that only one row holds and, for states, the number
// of days after which the state is set by itself. Every member is a row of data; the kinds' class
// names are thin subclasses.

#include "01_Stammdaten/02_Artikelverwaltung/LabelRowEditor.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class QSpinBox;
class QWidget;

namespace ferolt::documenteditors {

// A label row with, for states, the days after which the state is set by itself.
struct DocumentLookupRowMember : products::LabelRowMember
{
    bool hasDuration = false;
    QString daysSuffix;           // "Tagen ab Angebotsdatum gesetzt."
    bool (*durationUnique)(db::FbTransaction *, int, std::int16_t) = nullptr;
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

class DocumentLookupRowModule : public products::LabelRowModule
{
    Q_OBJECT
public:
    DocumentLookupRowModule(const DocumentLookupRowMember &member, db::FbTransaction *Transaktion);

    const DocumentLookupRowMember &member() const { return m_member; }
    // States: whether the days are offered and tested.
    bool pub_OptionFuerAutoUmstellungVerfuegbar = false;

protected:
    QString check() override;

private:
    void beforePost();
    void durationChanged(const QString &field);

    const DocumentLookupRowMember &m_member;
};

class DocumentLookupRowDialog : public products::LabelRowDialog
{
    Q_OBJECT
public:
    explicit DocumentLookupRowDialog(DocumentLookupRowModule &module, QWidget *parent = nullptr);

    QWidget *RzPanelAnzahlTage = nullptr;
    QSpinBox *cxDBSpinEditAnzahlTage = nullptr;

    void AutoUmstellungsOptionAnzeigen();

private:
    void tageGeaendert(int tage);
    void tageAnzeigen();

    DocumentLookupRowModule &m_dm;
    bool m_zeigen = false;
};

// The entries of a kind's form classes: ID of the row, -2 cancelled, -1 right missing, 0 row held
// by another user. A new state offers its days on request, an existing one always.
template <class Module, class Window>
int documentLookupRowNew(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    return products::labelRowNew<Module, Window>(Transaktion, QString(), [AnzahlTageAnbieten](products::LabelRowModule &dm) {
        auto &m = static_cast<DocumentLookupRowModule &>(dm);
        m.pub_OptionFuerAutoUmstellungVerfuegbar = m.member().hasDuration && AnzahlTageAnbieten;
    });
}
template <class Module, class Window>
int documentLookupRowEdit(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return products::labelRowEdit<Module, Window>(Transaktion, ID, [](products::LabelRowModule &dm) {
        auto &m = static_cast<DocumentLookupRowModule &>(dm);
        m.pub_OptionFuerAutoUmstellungVerfuegbar = m.member().hasDuration;
    });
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
