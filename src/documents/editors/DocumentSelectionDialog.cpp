/*
 * Lets the user pick one document of a kind from a modal list and copies the chosen row into the
 * caller's record. The data class builds the statement and reads it in its own transaction, the
 * frame lays out the columns and applies the period before opening, and the dialog adds the
 * buttons, the period strip and the stored settings. documentSelection ties them together: it
 * makes the data, checks the right, makes the dialog, runs it and reads the focused row. Data,
 * frame and dialog share one kind description by reference, so that must outlive them all.
 */
#include "DocumentSelectionDialog.h"

#include "DocumentColumns.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/CustomFieldColumns.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/PeriodFilterHost.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "platform/ui/grid/DatasetModel.h"

#include <QAction>
#include <QMenu>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::documenteditors {

namespace {

// The frame and the dialog both use this name, and the dialog's settings are stored under it, so
// changing the pattern loses what users have saved.
QString formName(const documents::DocumentKindTraits &art)
{
    return QStringLiteral("FO_%1AuswahlAnzeigen01").arg(art.Bezeichnung);
}

// Builds the family's statement from the kind's table and column names. The inner join drops
// documents whose contact does not exist, and a null ARCHIV fails the <> comparison, so such rows
// are left out as well.
QString auswahlSql(const documents::DocumentKindTraits &art, bool eingeschraenkt)
{
    const QString k = art.VorgangsKopfTabelle;
    QStringList individuell;
    // The number is padded to two digits: 7 gives INDIVIDUAL07, 20 gives INDIVIDUAL20. The frame
    // builds its field names in the same way, and the two loops must stay in step.
    for (int i = 1; i <= 20; ++i)
        individuell << QStringLiteral("%1.INDIVIDUAL%2").arg(k).arg(i, 2, 10, QLatin1Char('0'));
    // The arg call with six strings fills %1 to %6 in one pass and leaves %7 standing; the single
    // arg after it takes the lowest marker left, which is then %7. A new marker has to fit this
    // numbering.
    QString sql = QStringLiteral("select %1.ID, %2, %3, %4, %5, USER_NAME1, USER_NAME2, USER_SALUTATION,\n"
                                 "%1.NAME1, %1.NAME2, %1.NAME3, STREET, COUNTRY, ZIPCODE, CITY, CURRENCY, TOTALGROSS_REDUCED_LC, "
                                 "TOTALGROSS_REDUCED_FC,\nTOTALNET_LC, TOTALNET_FC, %1.NOTES, GROSSPROFIT_LC, GROSSPROFIT_FC, "
                                 "%1.%7,\n%6, BAS_CONTACTS.CONTACTNO\n"
                                 "from %1 inner join BAS_CONTACTS on %1.CONTACTID = BAS_CONTACTS.ID\n"
                                 "where (%1.ID > 0) and (%1.ARCHIV <> -1)")
                      .arg(k, art.VorgangsNummerFeldname, art.VorgangsDatumFeldname, VorgangsStatusSpalte(art),
                           art.VorgangsKategorieFeldname, individuell.join(QStringLiteral(", ")))
                      // Supplier documents carry the creditor number.
                      .arg(art.Einkauf ? QStringLiteral("CREDITORNO") : QStringLiteral("DEBITORNO"));
    // The state columns the frame shows first are read too: invoices' payment, purchase orders' delivery.
    const QString zusatz = art.VorgangsArt == 3   ? QStringLiteral("PAYMENT_STATE")
                           : art.VorgangsArt == 7 ? QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")
                                                  : QString();
    // The search text includes the comma before and the line break after CONTACTNO, so it matches
    // only the end of the select list and not the join. If that line of the statement is reworded,
    // the replacement finds nothing and the state column is silently missing.
    if (!zusatz.isEmpty())
        sql.replace(QStringLiteral(", BAS_CONTACTS.CONTACTNO\n"), QStringLiteral(", BAS_CONTACTS.CONTACTNO, %1.%2\n").arg(k, zusatz));
    // Both limits are inclusive. The parameters exist only in the limited statement, so whoever
    // binds them must go by the same flag that was passed here.
    if (eingeschraenkt)
        sql += QStringLiteral(" and (%1 >= :DATE_FROM) and (%1 <= :DATE_TO)").arg(art.VorgangsDatumFeldname);
    return sql;
}

} // namespace

// ---- data

DocumentSelectionData::DocumentSelectionData(const documents::DocumentKindTraits &art) : m_art(art)
{
    DatenArt = art.DatenArt;
    UebersichtsArt = art.UebersichtsArt;
    HauptfensterMenu = false;
    // Its own read-only snapshot; a caller's transaction is not used.
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    o.readOnly = true;
    m_snapshot = std::make_unique<db::FbTransaction>(connection(), o);
    useTransaction(m_snapshot.get());
    // The free function is called on purpose: in a constructor the virtual AuswahlSql would not
    // reach a derived class. A kind's own statement comes in with pub_FilterungStarten.
    setSql(auswahlSql(art, false));
    // A million invoices of equal dates: the key ends each sort, so paging reads each row once.
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
}

// The statement runs in the snapshot, so it is closed and unprepared before the transaction ends.
// This has to happen here, because the member m_snapshot is destroyed before the base class that
// was told to use it.
DocumentSelectionData::~DocumentSelectionData()
{
    close();
    unprepare();
    if (m_snapshot->isActive())
        m_snapshot->rollback();
}

QString DocumentSelectionData::AuswahlSql(bool eingeschraenkt) const { return auswahlSql(m_art, eingeschraenkt); }

// Keeps the order close, set the text, bind: the parameters belong to the new statement. The text
// comes from the virtual AuswahlSql, so a kind with its own statement must also offer DATE_FROM
// and DATE_TO when the period is limited.
int DocumentSelectionData::pub_FilterungStarten(const TZeitraumGrenzen &Grenzen)
{
    query()->close();
    setSql(AuswahlSql(Grenzen.eingeschraenkt));
    processing::ZeitraumParameterBinden(query(), Grenzen);
    return 0;
}

// ---- frame

DocumentSelectionFrame::DocumentSelectionFrame(DocumentSelectionData &data, QWidget *parent)
    : ListPageFrame(data, formName(data.art()), data.art().BezeichnungMehrzahl, parent), m_dm(data)
{
    const documents::DocumentKindTraits &a = data.art();
    pageLayout()->setContentsMargins(0, 0, 0, 0);
    grid::GridView *v = addView(QStringLiteral("cxGrid%1DBTableView%1").arg(a.Bezeichnung));
    // The captions are UTF-8 literals; fromUtf8 keeps the umlauts and the ß in "Straße" intact.
    // Without a mode the column is shown.
    const auto spalte = [&](const QString &feld, const char *text, ColumnMode m = Shown) {
        addColumn(v, feld, QString::fromUtf8(text), m);
    };
    // The pick shows the amount format, the lists the totals format.
    if (data.EigeneSpalten(*this, v)) {
        // A kind that has added its own columns skips the family's set but still needs the lookup,
        // amount and individual field setup, so these calls repeat the ones at the end of the
        // constructor. A change to one place belongs in the other too.
        VorgangsLookupSpaltenEinrichten(v, a);
        VorgangsBetragsSpaltenEinrichten(v, a, false);
        contacts::KonfigurierteIndividuelleFelderEinrichten(v, a.DatenArt);
        viewOptions->Gruppierung = false;
        return;
    }
    // Invoices show their payment and cancellation state first, as signs without a caption;
    // credit notes their payment state alone.
    const bool rechnung = a.VorgangsArt == 3, gutschrift = a.VorgangsArt == 4;
    if (rechnung) {
        spalte(QStringLiteral("PAYMENT_STATE"), "");
        spalte(VorgangsStatusSpalte(a), "");
    } else if (gutschrift) {
        spalte(QStringLiteral("PAYMENT_STATE"), "");
    }
    // Purchase orders show how far they were delivered and whether they were cancelled first, as
    // the signs their legend explains.
    const bool bestellung = a.VorgangsArt == 7;
    if (bestellung) {
        spalte(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE"), "");
        spalte(VorgangsStatusSpalte(a), "");
    }
    spalte(a.VorgangsNummerFeldname, "Nr.");
    spalte(a.VorgangsDatumFeldname, "Datum");
    // Invoices put the name before the contact number and only offer the category; the other kinds
    // start with the number and get their category after the street.
    if (rechnung) {
        spalte(a.VorgangsKategorieFeldname, "Kategorie", Offered);
        spalte(QStringLiteral("NAME1"), "Nachname");
        spalte(QStringLiteral("CONTACTNO"), "Kunden-Nr.");
    } else {
        spalte(QStringLiteral("CONTACTNO"), a.Einkauf ? "Lieferanten-Nr." : "Kunden-Nr.");
        spalte(QStringLiteral("NAME1"), "Nachname");
    }
    spalte(QStringLiteral("ZIPCODE"), "PLZ");
    spalte(QStringLiteral("CITY"), "Ort");
    spalte(QStringLiteral("STREET"), "Straße");
    if (!rechnung)
        spalte(a.VorgangsKategorieFeldname, "Kategorie", bestellung ? Offered : Shown);
    spalte(QStringLiteral("USER_NAME1"), "SB Nachname");
    spalte(QStringLiteral("TOTALGROSS_REDUCED_LC"), "Bruttobetrag");
    // Invoices and purchase orders already have their status column at the front, and credit notes
    // show the payment state instead, so only the remaining kinds get it here with a caption.
    if (!rechnung && !gutschrift && !bestellung)
        spalte(VorgangsStatusSpalte(a), "Status");
    spalte(QStringLiteral("USER_NAME2"), "SB Vorname", Offered);
    spalte(QStringLiteral("USER_SALUTATION"), "SB Anrede", Offered);
    spalte(QStringLiteral("NAME2"), "Vorname", Offered);
    spalte(QStringLiteral("NAME3"), "Namenszusatz", Offered);
    spalte(QStringLiteral("COUNTRY"), "Land", Offered);
    spalte(QStringLiteral("CURRENCY"), "Fremdwährung", Offered);
    spalte(QStringLiteral("TOTALGROSS_REDUCED_FC"), "Bruttobetrag (FW)", Offered);
    spalte(QStringLiteral("TOTALNET_LC"), "Nettobetrag", Offered);
    spalte(QStringLiteral("TOTALNET_FC"), "Nettobetrag (FW)", Offered);
    // The profit gives away purchase prices: no column without the right to see prices.
    if (ProduktpreiseEinsehen()) {
        spalte(QStringLiteral("GROSSPROFIT_LC"), "Rohertrag", Offered);
        spalte(QStringLiteral("GROSSPROFIT_FC"), "Rohertrag (FW)", Offered);
    }
    // Follows the same Einkauf test as the statement, which reads only one of the two number
    // columns; a column for the other would have no field behind it.
    if (a.Einkauf)
        spalte(QStringLiteral("CREDITORNO"), "Kreditoren-Nr.", Offered);
    else
        spalte(QStringLiteral("DEBITORNO"), gutschrift ? "Debitor-Nr." : "Debitoren-Nr.", Offered);
    spalte(QStringLiteral("NOTES"), "Anmerkungen", Offered);
    // The captions stay empty here. The columns must exist before
    // KonfigurierteIndividuelleFelderEinrichten is called for the view below.
    for (int i = 1; i <= 20; ++i)
        addColumn(v, QStringLiteral("INDIVIDUAL%1").arg(i, 2, 10, QLatin1Char('0')), QString(), Offered);
    addColumn(v, QStringLiteral("ID"), QStringLiteral("ID"), NotOffered);
    VorgangsLookupSpaltenEinrichten(v, a);
    VorgangsBetragsSpaltenEinrichten(v, a, false);
    contacts::KonfigurierteIndividuelleFelderEinrichten(v, a.DatenArt);
    viewOptions->Gruppierung = false;
}

// Takes the period from the shared criteria of this overview kind at each opening, so a changed
// period takes effect when the list is opened again. Without criteria, default limits are used.
void DocumentSelectionFrame::beforeOpen()
{
    TUebersichtsFilterKriterienZeitraum *k = ZeitraumKriterien(m_dm.art().UebersichtsArt);
    m_dm.pub_FilterungStarten(k ? k->Grenzen() : TZeitraumGrenzen{});
}

// ---- dialog

// The filter row and the dialog's size, per user under the dialog's name.
struct DocumentSelectionDialog::Store : PropertiesStore
{
    explicit Store(DocumentSelectionDialog *d) : dialog(d) {}
    // The section carries the kind's name, so each kind keeps its own filter row state and size.
    QString abschnitt() const { return QStringLiteral("cxPropertiesStore") + dialog->m_dm.art().Bezeichnung; }
    void storeTo(SettingsText &text) const override
    {
        text.setValue(abschnitt(), QStringLiteral("FilterRow.Visible"),
                      dialog->m_frame->view()->filterRowVisible() ? QStringLiteral("True") : QStringLiteral("False"));
        text.setValue(abschnitt(), QStringLiteral("Height"), QString::number(dialog->height()));
        text.setValue(abschnitt(), QStringLiteral("Width"), QString::number(dialog->width()));
    }
    void restoreFrom(const SettingsText &text) override
    {
        // Without a stored value the filter row stays as it is; any stored text other than "True"
        // hides it.
        if (text.hasValue(abschnitt(), QStringLiteral("FilterRow.Visible")))
            dialog->m_frame->view()->setFilterRowVisible(text.value(abschnitt(), QStringLiteral("FilterRow.Visible")) == QLatin1String("True"));
        // A missing or unreadable number becomes 0, and the size is then left at the constructor's
        // 1008 x 661. Both values must be positive. A stored 400 x 300 ends up as 600 x 500, since
        // Qt keeps a resize within the minimum size.
        const int h = text.value(abschnitt(), QStringLiteral("Height")).toInt();
        const int w = text.value(abschnitt(), QStringLiteral("Width")).toInt();
        if (h > 0 && w > 0)
            dialog->resize(w, h);
    }
    DocumentSelectionDialog *dialog;
};

DocumentSelectionDialog::DocumentSelectionDialog(DocumentSelectionData &data, QWidget *parent)
    : FeroltForm(parent), m_dm(data)
{
    const documents::DocumentKindTraits &a = data.art();
    // Must be set before the settings are restored further down, because the object name is their
    // key; done() saves under the same name.
    setObjectName(formName(a));
    setWindowTitle(QStringLiteral("Auswahl der %1").arg(a.BezeichnungMehrzahl));
    setMinimumSize(600, 500);
    resize(1008, 661);
    auto *layout = new QVBoxLayout(this);
    m_frame = new DocumentSelectionFrame(data, this);
    layout->addWidget(m_frame, 1);
    auto *knoepfe = new QHBoxLayout;
    // The invoices' signs explained beside the buttons.
    if (a.VorgangsArt == 3)
        knoepfe->addLayout(ZustandsLegende(this, QStringLiteral("Zahlungsstatus:"), QStringLiteral("Rechnungsstatus:")), 1);
    else if (a.VorgangsArt == 7)
        knoepfe->addLayout(BestellungsLegende(this), 1);
    else if (a.VorgangsArt == 4)
        knoepfe->addLayout(Legende(this, {{QStringLiteral("Zahlungsstatus:"),
                                           {{ZustandsZeichenOffen(), QStringLiteral("offen")},
                                            {ZustandsZeichenTeilweise(), QStringLiteral("teilweise bezahlt")},
                                            {ZustandsZeichenVollstaendig(), QStringLiteral("vollständig bezahlt")}}}}),
                           1);
    else
        knoepfe->addStretch(1);
    ActionUebernehmen = new QAction(QStringLiteral("Übernehmen"), this);
    ActionUebernehmen->setShortcut(QKeySequence(Qt::Key_F10));
    ActionAbbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    ActionAbbrechen->setShortcut(QKeySequence(Qt::Key_F11));
    for (QAction *act : {ActionUebernehmen, ActionAbbrechen}) {
        // Registers the action with the dialog itself, so its shortcut works without the popup
        // menu being open.
        addAction(act);
        auto *b = new QPushButton(act->text(), this);
        // Enter moves on, as in the grid: a default button took the current row while the
        // filter row was still being typed into.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, act, &QAction::trigger);
        // Buttons do not follow an action by themselves. This link carries each change over, so
        // ActionsDeAktivieren only needs to switch the action.
        connect(act, &QAction::changed, b, [b, act] { b->setEnabled(act->isEnabled()); });
        knoepfe->addWidget(b);
    }
    layout->addLayout(knoepfe);
    connect(ActionUebernehmen, &QAction::triggered, this, [this] {
        if (ActionUebernehmen->isEnabled())
            done(QDialog::Accepted);
    });
    // The result 3 differs from both Accepted (1) and Rejected (0). documentSelection treats
    // everything except Accepted as no choice.
    connect(ActionAbbrechen, &QAction::triggered, this, [this] { done(3); });
    m_frame->popupMenu()->addAction(ActionUebernehmen);
    m_frame->popupMenu()->addAction(ActionAbbrechen);
    m_frame->popupMenu()->addSeparator();
    // A double click runs the same action as the button and F10, and so obeys the same enabled
    // state.
    m_frame->doubleClickAction = ActionUebernehmen;

    // The shared period strip, lent to this dialog while it is open.
    m_periode = std::make_unique<processing::PeriodFilterLease>(*m_frame, a.UebersichtsArt,
                                                                [this](const TZeitraumGrenzen &g) { ZeitraumFilterStarten(g); });
    // "Zeitraumfilter" beside "Filterzeile...", as on the list pages: the period's views were
    // reached only through the grid's menu.
    processing::PeriodenfilterKnopf(*m_frame, a.UebersichtsArt);
    m_frame->finishSetup();
    // The store reads and writes the frame's view and the dialog's size, so it is made once the
    // frame exists. It is kept as a member because done() uses it again.
    m_store = std::make_unique<Store>(this);
    FormEinstellungenWiederherstellen(m_store.get(), objectName());
    connect(m_frame->view(), &grid::GridView::focusChanged, this, &DocumentSelectionDialog::ActionsDeAktivieren);
    connect(m_frame->view(), &grid::GridView::rowsChanged, this, &DocumentSelectionDialog::ActionsDeAktivieren);
    // Focuses the first row, so that F10 can take a document without a click. An empty list has no
    // row to focus.
    if (m_frame->view()->rowCount() > 0)
        m_frame->view()->setFocusedRowIndex(0);
    // The connections above report later changes only; this call sets the starting state, in which
    // an empty list leaves "Übernehmen" disabled.
    ActionsDeAktivieren();
}

DocumentSelectionDialog::~DocumentSelectionDialog()
{
    // The strip goes before the frame that holds its panel.
    m_periode.reset();
}

// What counts is the focused row, whose ID is handed back, so no selected row at all is allowed
// but two are not. Focused ID 812 with 0 or 1 selected rows enables the action; with 2 selected
// rows, or a focused ID of 0, it is disabled.
void DocumentSelectionDialog::ActionsDeAktivieren()
{
    grid::GridView *v = m_frame->view();
    ActionUebernehmen->setEnabled(m_frame->recordCount() > 0 && v->selectedRecordCount() <= 1 && m_frame->focusedId() > 0);
}

// The limits passed in are not used: beforeOpen reads them from the shared criteria. The action
// state is worked out again afterwards, since the new list may be empty or have another focused
// row.
void DocumentSelectionDialog::ZeitraumFilterStarten(const TZeitraumGrenzen &)
{
    processing::PeriodeNeuOeffnen(*m_frame, [this] { m_frame->FrameAktualisieren(4, 0); });
    ActionsDeAktivieren();
}

void DocumentSelectionDialog::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    m_frame->FokusAufDasGridSetzen();
}

// Refusing here, and not just in the action's handler, also covers other callers that end the
// dialog with Accepted; the dialog then stays open. Filter row and size are saved on cancelling as
// well, before the base class ends the dialog.
void DocumentSelectionDialog::done(int result)
{
    // F10 takes only a chosen document.
    if (result == QDialog::Accepted && !ActionUebernehmen->isEnabled())
        return;
    FormEinstellungenSpeichern(m_store.get(), objectName());
    FeroltForm::done(result);
}

// An unknown kind, or a rights service that has not been set, counts as a missing right. The
// function is tested before it is called because it may be empty.
bool selectionListRightGranted(int VorgangsArt)
{
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(VorgangsArt);
    const GridAktionsDienste &d = gridAktionsDienste();
    if (t && d.rechtErteilt && d.rechtErteilt(t->Recht("ListeAnzeigen")))
        return true;
    MeldungFehlendeRechte();
    return false;
}

int documentSelection(const MakeSelectionData &makeData, const MakeSelectionDialog &makeDialog,
                      TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    // Declared before the dialog so that it is destroyed after it: the dialog and its frame hold
    // references to the data.
    std::unique_ptr<DocumentSelectionData> dm;
    std::unique_ptr<DocumentSelectionDialog> f;
    {
        // The list names every document with its customer and amounts: it needs the kind's list right.
        dm = makeData();
        // The check needs the kind, which only the data object knows here, so it follows makeData
        // but comes before any list is built.
        const GridAktionsDienste &d = gridAktionsDienste();
        if (!d.rechtErteilt || !d.rechtErteilt(dm->art().Recht("ListeAnzeigen"))) {
            MeldungFehlendeRechte();
            return -2;
        }
    }
    {
        // The block ends the hourglass before exec(); otherwise it would stay for as long as the
        // user is choosing.
        HourglassCursor sanduhr;
        f = makeDialog(*dm);
    }
    // Leaves before the caller's record is touched, so a cancelled pick keeps its former content.
    if (f->exec() != QDialog::Accepted)
        return -2;
    const documents::DocumentKindTraits &a = dm->art();
    // exec() has returned, but f still owns the dialog, so the focused row can still be read.
    DocumentSelectionFrame *fr = f->frame();
    TAusgewaehlterVorgang v;
    v.Art = a.VorgangsArt;
    v.ID = fr->focusedId();
    v.Nummer = fr->focusedValue(a.VorgangsNummerFeldname).toString();
    v.Datum = fr->focusedValue(a.VorgangsDatumFeldname).toDateTime();
    v.KontaktName = fr->focusedValue(QStringLiteral("NAME1")).toString();
    v.SachbearbeiterAnrede = fr->focusedValue(QStringLiteral("USER_SALUTATION")).toString();
    // The statement reads no title for the clerk, so the field is left empty explicitly.
    v.SachbearbeiterTitel.clear();
    // NAME2 holds the first name and NAME1 the last name, as the column captions in the frame
    // show.
    v.SachbearbeiterVorname = fr->focusedValue(QStringLiteral("USER_NAME2")).toString();
    v.SachbearbeiterNachname = fr->focusedValue(QStringLiteral("USER_NAME1")).toString();
    AusgewaehlterVorgang = v;
    // "Übernehmen" is enabled only for a focused ID above 0, so a chosen document cannot be
    // confused with -2.
    return v.ID;
}

} // namespace ferolt::documenteditors
