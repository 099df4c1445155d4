/*
 * Shows the contact persons grouped under their contact and leads from a person to the customer or
 * supplier record, or to a new e-mail. The type of the focused row decides which of the two edit
 * actions m_kontaktAktion points to; button, double click and both menus run through that pointer.
 * Each focus change rebinds it in kontaktAktionBinden, which then has ActionsDeAktivieren set the
 * enabled states.
 */
#include "uFR_Ansprechpartner01.h"

#include "EditorSupport.h"
#include "uFO_KontakteNeuBearbeitenDM.h"
#include "uFR_AnsprechpartnerDM.h"
#include "uUN_Kontaktverwaltung.h"

#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"

#include <QAction>
#include <QMenu>

namespace ferolt::contacts {

namespace {

// One grid column: database field, heading and whether it is shown, merely offered or withheld.
// The headings contain umlauts and are read as UTF-8, the field names as Latin-1.
struct Feld
{
    const char *name;
    const char *titel;
    ListPageFrame::ColumnMode modus;
};

// The columns are added in this order. CONTACTTYPE, RESPONSIBILITY, GENDER, BIRTHDAY and CUSTOMER
// must stay in the table, because the constructor looks them up by name and uses the result
// without a null test.
const Feld Felder[] = {
    {"ID", "ID", ListPageFrame::NotOffered}, {"LOCATION", "LOCATION", ListPageFrame::NotOffered},
    {"INSERTUSER", "INSERTUSER", ListPageFrame::NotOffered}, {"INSERTDATE", "INSERTDATE", ListPageFrame::NotOffered},
    {"EDITUSER", "EDITUSER", ListPageFrame::NotOffered}, {"EDITDATE", "EDITDATE", ListPageFrame::NotOffered},
    {"AUTOCREATED", "AUTOCREATED", ListPageFrame::NotOffered}, {"CONTACTID", "CONTACTID", ListPageFrame::NotOffered},
    {"CONTACTTYPE", "Kontakttyp", ListPageFrame::Shown}, {"SALUTATION", "Anrede", ListPageFrame::Shown},
    {"TITLE", "Titel", ListPageFrame::Offered}, {"NAME1", "Nachname", ListPageFrame::Shown}, {"NAME2", "Vorname", ListPageFrame::Shown},
    {"RESPONSIBILITY", "Zuständigkeit", ListPageFrame::Shown}, {"GENDER", "Geschlecht", ListPageFrame::Offered},
    {"BIRTHDAY", "Geburtstag", ListPageFrame::Offered}, {"FIRM_POSITION", "Position", ListPageFrame::Offered},
    {"PHONE1", "Telefon 1", ListPageFrame::Shown}, {"PHONE2", "Telefon 2", ListPageFrame::Offered},
    {"MOBILE", "Handy", ListPageFrame::Shown}, {"FAX", "Fax", ListPageFrame::Offered}, {"EMAIL1", "Email 1", ListPageFrame::Shown},
    {"EMAIL2", "Email 2", ListPageFrame::Offered}, {"PRIV_STREET", "Straße (privat)", ListPageFrame::Offered},
    {"PRIV_COUNTRY", "Land (privat)", ListPageFrame::Offered}, {"PRIV_ZIPCODE", "PLZ (privat)", ListPageFrame::Offered},
    {"PRIV_CITY", "Ort (privat)", ListPageFrame::Offered}, {"PRIV_PHONE1", "Telefon 1 (privat)", ListPageFrame::Offered},
    {"PRIV_PHONE2", "Telefon 2 (privat)", ListPageFrame::Offered}, {"PRIV_MOBILE", "Handy (privat)", ListPageFrame::Offered},
    {"PRIV_FAX", "Fax (privat)", ListPageFrame::Offered}, {"PRIV_EMAIL1", "Email 1 (privat)", ListPageFrame::Offered},
    {"PRIV_EMAIL2", "Email 2 (privat)", ListPageFrame::Offered}, {"CUSTOMER", "Kontakt", ListPageFrame::Offered},
    {"SALUTATORY_ADDRESS", "SALUTATORY_ADDRESS", ListPageFrame::NotOffered}, {"STREET", "Straße (Kontakt)", ListPageFrame::Offered},
    {"COUNTRY", "Land (Kontakt)", ListPageFrame::Offered}, {"ZIPCODE", "PLZ (Kontakt)", ListPageFrame::Offered},
    {"CITY", "Ort (Kontakt)", ListPageFrame::Offered},
};

} // namespace

TFR_Ansprechpartner01::TFR_Ansprechpartner01(TFR_AnsprechpartnerDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_Ansprechpartner01"), QStringLiteral("Ansprechpartner"), parent)
{
    setProperty("HelpContext", 101010300);
    grid::GridView *v = addView(QStringLiteral("cxGridAnsprechpartnerDBTableViewAnsprechpartner"));
    cxGridAnsprechpartnerDBTableViewAnsprechpartner = v;
    v->ansiSort = true;
    for (const Feld &f : Felder)
        addColumn(v, QString::fromLatin1(f.name), QString::fromUtf8(f.titel), f.modus);
    grid::GridColumn *typ = v->columnByFieldName(QStringLiteral("CONTACTTYPE"));
    typ->setEditorKind(grid::EditorKind::ImageComboBox);
    // The same numbers steer kontaktAktionBinden: 1 leads to the customer, 2 to the supplier. A
    // further type would need an entry in both places.
    typ->editor().imageItems = {{1, -1, QStringLiteral("Kunde")}, {2, -1, QStringLiteral("Lieferant")}};
    grid::GridColumn *zustaendig = v->columnByFieldName(QStringLiteral("RESPONSIBILITY"));
    zustaendig->setEditorKind(grid::EditorKind::ImageComboBox);
    ui::PickItemList items;
    // The responsibilities are read once, while the page is built.
    ZustaendigkeitenComboBoxFuellen(&items);
    BildListeSetzen(zustaendig, items);
    grid::GridColumn *geschlecht = v->columnByFieldName(QStringLiteral("GENDER"));
    geschlecht->setEditorKind(grid::EditorKind::ImageComboBox);
    geschlecht->editor().imageItems = {{0, -1, QStringLiteral("(keine Angabe)")}, {1, -1, QStringLiteral("männlich")},
                                       {2, -1, QStringLiteral("weiblich")}};
    v->columnByFieldName(QStringLiteral("BIRTHDAY"))->setEditorKind(grid::EditorKind::Date);
    v->columnByFieldName(QStringLiteral("CUSTOMER"))->setEditorKind(grid::EditorKind::Memo);
    // The persons stand under their contact.
    v->groupBy(v->columnByFieldName(QStringLiteral("CUSTOMER")));

    ActionNeu = new QAction(QStringLiteral("Neu..."), this);
    ActionBearbeiten = new QAction(QStringLiteral("Bearbeiten..."), this);
    ActionLoeschen = new QAction(QStringLiteral("Löschen"), this);
    // These three stay hidden and disabled on this page although they are put into the popup menu;
    // ActionsDeAktivieren disables them again on every run.
    for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    ActionGeheZuKunde = new QAction(QStringLiteral("Kunden bearbeiten..."), this);
    ActionGeheZuLieferant = new QAction(QStringLiteral("Lieferanten bearbeiten..."), this);
    ActionGeheZuKunde->setShortcut(Qt::Key_F3);
    connect(ActionGeheZuKunde, &QAction::triggered, this, [this] { kontaktBearbeiten(true); });
    connect(ActionGeheZuLieferant, &QAction::triggered, this, [this] { kontaktBearbeiten(false); });
    // A start value, so that the pointer is valid before the first row has the focus and when a
    // row has no usable type.
    m_kontaktAktion = ActionGeheZuKunde;
    // The button and the menu entries follow the action bound to them.
    m_knopf = addBottomAction(ActionGeheZuKunde->text(), Qt::Key_F3);
    // The pointer is read when the button is pressed, not when the connection is made, so a
    // rebinding needs no new connections. The menu entries below work the same way.
    connect(m_knopf, &QAction::triggered, this, [this] { m_kontaktAktion->trigger(); });
    ActionEmailSenden = new QAction(QStringLiteral("E-Mail an Ansprechpartner senden..."), this);
    addAction(ActionEmailSenden);
    connect(ActionEmailSenden, &QAction::triggered, this, &TFR_Ansprechpartner01::emailSenden);

    QMenu *p = popupMenu();
    p->addAction(ActionNeu);
    p->addAction(ActionBearbeiten);
    p->addAction(ActionLoeschen);
    // The entries are separate actions with a copy of the text; kontaktAktionBinden has to carry
    // each change of text over to them.
    m_popupEintrag = p->addAction(m_knopf->text());
    p->addSeparator();
    p->addAction(ActionEmailSenden);
    QMenu *w = furtherFunctionsMenu();
    m_weitereEintrag = w->addAction(m_knopf->text());
    w->addSeparator();
    w->addAction(ActionEmailSenden);
    for (QAction *e : {m_popupEintrag, m_weitereEintrag})
        connect(e, &QAction::triggered, this, [this] { m_kontaktAktion->trigger(); });
    doubleClickAction = m_knopf;
    connect(v, &grid::GridView::focusChanged, this, [this] { kontaktAktionBinden(); });
    finishSetup();
    // Called once directly, so that the binding fits the focused row without waiting for a focus
    // change.
    kontaktAktionBinden();
}

TFR_Ansprechpartner01::~TFR_Ansprechpartner01() = default;

void TFR_Ansprechpartner01::kontaktAktionBinden()
{
    const QVariant typ = focusedValue(QStringLiteral("CONTACTTYPE"));
    // A null or unknown type keeps the previous binding and leaves the enabled states as they are.
    if (typ.isNull() || (typ.toInt() != 1 && typ.toInt() != 2))
        return;
    QAction *neu = typ.toInt() == 1 ? ActionGeheZuKunde : ActionGeheZuLieferant;
    QAction *alt = neu == ActionGeheZuKunde ? ActionGeheZuLieferant : ActionGeheZuKunde;
    // F3 is taken from the one action before the other gets it, so the two never hold it together.
    // On a row of type 2, for instance, F3 and the button text move to the supplier action.
    alt->setShortcut({});
    neu->setShortcut(Qt::Key_F3);
    m_kontaktAktion = neu;
    for (QAction *e : {m_knopf, m_popupEintrag, m_weitereEintrag})
        if (e)
            e->setText(neu->text());
    ActionsDeAktivieren();
}

void TFR_Ansprechpartner01::ActionsDeAktivieren()
{
    // The base class goes first, so that the states set below have the last word.
    ListPageFrame::ActionsDeAktivieren();
    // No selected row is fine, since the actions work on the focused one; with two or more
    // selected it would be unclear whom they mean, and they are switched off.
    const bool einer = recordCount() > 0 && view()->selectedRowCount() <= 1;
    for (QAction *a : {ActionGeheZuKunde, ActionGeheZuLieferant, ActionEmailSenden, m_knopf, m_popupEintrag, m_weitereEintrag})
        if (a)
            a->setEnabled(einer);
    for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen})
        if (a)
            a->setEnabled(false);
}

void TFR_Ansprechpartner01::kontaktBearbeiten(bool kunde)
{
    // The kind of contact only chooses the right to be tested; the call that opens the editor is
    // the same for both.
    if (!RechtVorhanden(kunde ? QStringLiteral("xKunden_Bearbeiten") : QStringLiteral("xLieferanten_Bearbeiten")))
        return;
    const int kontakt = focusedValue(QStringLiteral("CONTACTID")).toInt();
    // A missing value turns into 0 here and ends the method. Both early returns stand before
    // FrameAktivieren(false), so neither leaves the page deactivated.
    if (kontakt <= 0)
        return;
    view()->setCustomizationFormVisible(false);
    FrameAktivieren(false);
    const int ergebnis = KontaktBearbeiten(nullptr, kontakt, true, true);
    // The list is read again only for a result of 0 or more, and this happens while the page is
    // still deactivated.
    if (ergebnis >= 0)
        FrameAktualisieren(2, 0);
    FrameAktivieren(true);
}

void TFR_Ansprechpartner01::emailSenden()
{
    view()->setCustomizationFormVisible(false);
    const int person = focusedId();
    if (person <= 0)
        return;
    // The address is looked up by the person's ID instead of being taken from the e-mail columns
    // of the grid, in the transaction the page's data module uses. The contact's ID goes along, so
    // the mail is tied to person type and contact alike.
    EmailAnKontaktSenden(data().transaction(), HoleEmailAdresseZuPersonID(data().transaction(), person),
                         focusedValue(QStringLiteral("CONTACTID")).toInt(), daasAnsprechpartner);
}

} // namespace ferolt::contacts
