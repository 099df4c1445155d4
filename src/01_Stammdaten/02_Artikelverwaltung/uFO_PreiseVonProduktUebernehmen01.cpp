/*
 * Reads the prices of other products from the database, shows those of the marked products in a
 * grouped grid and hands the ticked ones to the caller's TProduktPreise. The free function at the
 * end drives it: it loads prices, products and contacts, runs the dialog and copies the ticks over
 * through an in-memory table. Dialog and function share one price vector by reference, and grid
 * rows point into it by index, so the vector must not be reordered or resized while the dialog
 * lives. A tick is changed in the vector first and then copied to the grid by anzeigen(); m_fuellt
 * marks the grid writes made by the code itself.
 */
#include "uFO_PreiseVonProduktUebernehmen01.h"

#include "ProductQueries.h"
#include "uUN_Preise.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/KeypadSelectionKeys.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace ferolt::products {

namespace {

// The grid's columns; IDX is the row's index into the prices.
enum Spalte { SpIdx, SpAuswahl, SpKontakt, SpProdukt, SpPreisliste, SpMenge, SpNetto, SpBrutto, SpRabatt, SpRohertrag, SpWaehrung, SpAnzahl };
// The order here must match the enum above, the titles and value types in the constructor and the
// row built in filtern(). All of them are tied together by position alone, so a new column has to
// go into each at the same place.
const QStringList Felder = {QStringLiteral("IDX"), QStringLiteral("SELECTED"), QStringLiteral("CONTACTID"), QStringLiteral("DESCRIPTION_L01"),
                            QStringLiteral("LABEL"), QStringLiteral("QUANTITY"), QStringLiteral("PRICE_NET"), QStringLiteral("PRICE_GROSS"),
                            QStringLiteral("DISCOUNT"), QStringLiteral("PROFIT"), QStringLiteral("CURRENCY")};
const QString KeinProdukt = QStringLiteral("(Bitte wählen Sie hier die gewünschten Produkte aus)");

// Builds the product text for both the drop-down and the grid. A short description that is not
// blank wins; otherwise the long description is used, cut to 40 characters. Number 4711 with the
// short text " Schraube " gives "Nr. 4711 (Schraube)".
QString produktText(const QString &nummer, const QString &kurz, const db::Field *beschreibung)
{
    // Both values go into one arg() call, which replaces the markers in a single pass. With two
    // chained calls, a "%2" inside a product number would be taken for a marker.
    if (!kurz.trimmed().isEmpty())
        return QStringLiteral("Nr. %1 (%2)").arg(nummer, kurz.trimmed());
    QString text = RvfFeldAlsText(beschreibung).trimmed();
    // Makes one line of a multi-line text: "Rot\r\nmatt" becomes "Rot matt". The carriage return
    // is dropped rather than replaced, so a Windows line end leaves one blank and not two.
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("Nr. %1 (%2)").arg(nummer, text.left(40));
}

// Only the tick is the user's to change.
class PreisModell : public grid::UnboundTableModel
{
public:
    using grid::UnboundTableModel::UnboundTableModel;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Starts from the base class's flags and only takes editing away, so cells outside the
        // tick column can still be selected as before. The view itself is set to editing, which
        // makes this the place that keeps prices and texts read-only.
        const Qt::ItemFlags f = grid::UnboundTableModel::flags(index);
        return index.column() == SpAuswahl ? f : f & ~Qt::ItemIsEditable;
    }
};

} // namespace

// Keeps a reference to Preise, not a copy, so the caller's vector must outlive the dialog. Ticks
// are written into it at once and are not undone on cancel; the caller has to look at the dialog's
// result before using them.
TFO_PreiseVonProduktUebernehmen01::TFO_PreiseVonProduktUebernehmen01(QVector<TUebernahmePreis> &Preise,
                                                                     const QList<QPair<int, QString>> &Produkte,
                                                                     const QMap<int, QString> &Kontakte, TProduktPreistyp Preistyp,
                                                                     QWidget *parent)
    : FeroltForm(parent), m_preise(Preise)
{
    setObjectName(QStringLiteral("FO_PreiseVonProduktUebernehmen01"));
    setWindowTitle(QStringLiteral("Preise übernehmen"));
    resize(900, 560);
    m_formStatus = std::make_unique<TFormStatusFerolt>(this, fsvvJvFormStorage);
    const bool einkauf = Preistyp == pptEinkaufspreise;
    auto *haupt = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Auswahl der Preise"), this);
    gruppe->setObjectName(QStringLiteral("GroupBoxAuswahl"));
    auto *inGruppe = new QVBoxLayout(gruppe);
    haupt->addWidget(gruppe, 1);
    auto *erkl = new QLabel(QStringLiteral(
        "Wählen Sie hier die Preise aus, die Sie für Ihr Produkt übernehmen wollen. Sie können über die Spalte Auswahl die Preise "
        "bestimmen, welche für ihr Produkt übernommen werden. Sie können Preise auch über mehrere Preislisten hinweg auswählen."), this);
    erkl->setWordWrap(true);
    inGruppe->addWidget(erkl);
    inGruppe->addWidget(new QLabel(QStringLiteral("Wählen Sie hier die Produkte, zu denen die Preise angezeigt werden sollen"), this));
    // The products in a drop-down of check boxes; closed, it names what is marked.
    cxPopupEditProduktAuswahl = new ui::CheckComboBox(this);
    cxPopupEditProduktAuswahl->setObjectName(QStringLiteral("cxPopupEditProduktAuswahl"));
    ui::PickItemList produkte;
    // The product ID is the item's value and the text its label; filtern() and ProduktMarkieren()
    // find products by this value.
    for (const auto &p : Produkte)
        produkte.add(p.second, p.first);
    cxPopupEditProduktAuswahl->setItems(produkte);
    cxPopupEditProduktAuswahl->setPlaceholderText(KeinProdukt);
    cxPopupEditProduktAuswahl->setSeveralText(QStringLiteral("(verschiedene Produkte ausgewählt)"));
    inGruppe->addWidget(cxPopupEditProduktAuswahl);
    connect(cxPopupEditProduktAuswahl, &ui::CheckComboBox::checkedChanged, this, [this] {
        if (!m_fuellt)
            filtern();
    });

    cxGridPreise = new grid::GridControl(this);
    cxGridPreise->setObjectName(QStringLiteral("cxGridPreise"));
    grid::GridView *v = cxGridPreise->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridPreiseDBTableView"));
    cxGridPreiseDBTableView = v;
    v->setKeyFieldName(QStringLiteral("IDX"));
    v->setGroupByBox(false);
    v->editing = true;
    const QStringList titel = {QStringLiteral("IDX"), QStringLiteral("Auswahl"),
                               QStringLiteral("Preis gilt für %1").arg(einkauf ? QStringLiteral("Lieferant") : QStringLiteral("Kunde")),
                               QStringLiteral("Produkt"), QStringLiteral("Preisliste"), QStringLiteral("Preis gilt ab"),
                               einkauf ? QStringLiteral("EK-Preis netto") : QStringLiteral("VK-Preis netto"),
                               einkauf ? QStringLiteral("EK-Preis brutto") : QStringLiteral("VK-Preis brutto"), QStringLiteral("Rabatt"),
                               QStringLiteral("Rohertrag"), QStringLiteral("Währung")};
    // Column f takes its data from model column f. IDX and CURRENCY stay hidden and cannot be
    // switched on by the user, yet they must exist: one leads back to the price, the other is read
    // for the amount format. PROFIT is hidden for purchase prices only.
    for (int f = 0; f < SpAnzahl; ++f) {
        grid::GridColumn *c = v->addColumn(v->name() + Felder[f], Felder[f], titel[f]);
        c->setSourceColumn(f);
        const bool sichtbar = f != SpIdx && f != SpWaehrung && (f != SpRohertrag || !einkauf);
        c->setVisible(sichtbar);
        c->setVisibleForCustomization(sichtbar);
    }
    grid::GridColumn *auswahl = v->columnByFieldName(QStringLiteral("SELECTED"));
    auswahl->setEditorKind(grid::EditorKind::CheckBox);
    auswahl->editor().immediatePost = true;
    auswahl->setWidth(50);
    grid::GridColumn *kontakt = v->columnByFieldName(QStringLiteral("CONTACTID"));
    kontakt->setEditorKind(grid::EditorKind::LookupComboBox);
    // The cell holds the contact's ID and the lookup shows its name, so contacts can be compared
    // by ID everywhere else.
    for (auto it = Kontakte.cbegin(); it != Kontakte.cend(); ++it)
        kontakt->editor().lookupItems.push_back({it.key(), it.value()});
    v->columnByFieldName(QStringLiteral("QUANTITY"))->editor().displayFormat = MengenFormat();
    v->columnByFieldName(QStringLiteral("DISCOUNT"))->editor().displayFormat = QStringLiteral("0.00 %");
    // Amounts in the display format of the row's own currency.
    for (int f : {SpNetto, SpBrutto, SpRohertrag}) {
        grid::GridColumn *c = v->columnByFieldName(Felder[f]);
        c->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Fetches the currency from the hidden column of the same row, since rows in different
        // currencies can stand next to each other and one format for the whole column would not
        // fit.
        c->editor().onGetRowDisplayText = [v](int row, const QVariant &w) {
            return detail::amountTextInCurrency(w.toDouble(), v->value(row, v->columnByFieldName(QStringLiteral("CURRENCY"))).toInt());
        };
    }
    for (int f : {SpMenge, SpRabatt})
        v->columnByFieldName(Felder[f])->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value types follow the column order. The model is a child of the dialog and is detached
    // from the view in the destructor.
    m_model = new PreisModell(Felder, this);
    m_model->setValueTypes({QStringLiteral("Integer"), QStringLiteral("Boolean"), QStringLiteral("Integer"), QStringLiteral("String"),
                            QStringLiteral("String"), QStringLiteral("Float"), QStringLiteral("Float"), QStringLiteral("Float"),
                            QStringLiteral("Float"), QStringLiteral("Float"), QStringLiteral("Integer")});
    v->setDataModel(m_model);
    // Grouped by contact, then quantity; inside by product and price list.
    v->groupBy(kontakt, 0);
    v->groupBy(v->columnByFieldName(QStringLiteral("QUANTITY")), 1);
    v->columnByFieldName(QStringLiteral("DESCRIPTION_L01"))->setSortOrder(grid::soAscending);
    v->columnByFieldName(QStringLiteral("LABEL"))->setSortOrder(grid::soAscending);
    inGruppe->addWidget(cxGridPreise, 1);
    // Handles a tick the user sets in the grid. The model row leads to the price index and that to
    // the position among the shown data rows, which is what Ankreuzen() expects. Without the
    // m_fuellt test, the writes made by anzeigen() would come back here and call Ankreuzen()
    // again. A price that is not shown gives position -1, which Ankreuzen() ignores.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &) {
        if (!m_fuellt && a.column() == SpAuswahl) {
            const int preis = m_model->row(a.row()).at(SpIdx).toInt();
            const int zeile = int(sichtbareZeilen().indexOf(preis));
            Ankreuzen(zeile, m_model->row(a.row()).at(SpAuswahl).toBool());
        }
    });
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFO_PreiseVonProduktUebernehmen01::aktionenAktualisieren);

    // The grid's menu: its view options (no filter row, no grouping) and printing.
    PopupMenuPreise = new QMenu(this);
    cxGridPreise->setPopupMenu(PopupMenuPreise);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGridPreise);
    connect(PopupMenuPreise, &QMenu::aboutToShow, this, [this] {
        // The menu is built anew each time it opens; clearing it first keeps the entries of the
        // last opening from staying beside the new ones.
        PopupMenuPreise->clear();
        GridActions->AktualisiereGridZeiger(cxGridPreise, QStringLiteral("PreiseImportieren"), daProdukte);
        GridActions->gabPopupMenu = PopupMenuPreise;
        EditorGridDruckOptionenSetzen(GridActions->gabDruckOptionen);
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        o.FilterZeile = false;
        o.Gruppierung = false;
        GridActions->ErgaenzeMenuEintraege(o);
    });

    auto *unten = new QHBoxLayout;
    // The two links come first because these calls set the action members, which are null until
    // then and are used by the keypad keys and the connections below.
    LabelAktivieren = ferolt::ui::addActionLink(unten, this, QStringLiteral("+ Auswahl aktivieren"), ActionAuswahlAktivieren);
    LabelDeaktivieren = ferolt::ui::addActionLink(unten, this, QStringLiteral("- Auswahl deaktivieren"), ActionAuswahlDeaktivieren);
    ferolt::ui::KeypadSelectionKeys::install(this, ActionAuswahlAktivieren, ActionAuswahlDeaktivieren);
    connect(ActionAuswahlAktivieren, &QAction::triggered, this, &TFO_PreiseVonProduktUebernehmen01::AuswahlAktivieren);
    connect(ActionAuswahlDeaktivieren, &QAction::triggered, this, &TFO_PreiseVonProduktUebernehmen01::AuswahlDeaktivieren);
    unten->addStretch(1);
    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, unten, QDialog::Rejected, QStringLiteral("Übernehmen"));
    ButtonUebernehmen = leiste.saveButton;
    ActionUebernehmen = leiste.saveAction;
    ActionAbbrechen = leiste.cancelAction;
    haupt->addLayout(unten);
    // Must stay the last step: filtern() ends in aktionenAktualisieren(), which uses the model,
    // both selection actions and the save action and button without testing them for null.
    filtern();
}

TFO_PreiseVonProduktUebernehmen01::~TFO_PreiseVonProduktUebernehmen01()
{
    // The menu helper works on the grid, so it goes while the grid still exists. Grid and model
    // are both children of the dialog and are deleted only later by the base class; detaching the
    // model here means the view no longer depends on which of them goes first.
    GridActions.reset();
    cxGridPreiseDBTableView->setDataModel(nullptr);
}

void TFO_PreiseVonProduktUebernehmen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // A window can be shown more than once, for example after being hidden. Size and layout are
    // restored the first time only, or the user's changes since then would be lost.
    if (m_angezeigt)
        return;
    m_angezeigt = true;
    // The size and the grid's layout the user left.
    m_formStatus->FormStatusWiederherstellen();
    FormGridLayoutLaden(this, cxGridPreise);
    // Comes after the layout is loaded, so that the groups are open whatever state the layout
    // brought along.
    cxGridPreiseDBTableView->expandAll();
}

void TFO_PreiseVonProduktUebernehmen01::done(int result)
{
    // Accepting and rejecting both end here. A dialog that was never shown has not loaded its
    // stored layout, and saving then would replace the user's layout with the defaults from the
    // constructor.
    if (m_angezeigt) {
        m_formStatus->FormStatusSpeichern();
        FormGridLayoutSpeichern(this, cxGridPreise);
    }
    FeroltForm::done(result);
}

void TFO_PreiseVonProduktUebernehmen01::ProduktMarkieren(int ProduktID, bool an)
{
    // Looks the product up by its ID; an ID that is not in the list changes nothing. The grid is
    // not refilled here, that is left to the checkedChanged handler.
    const ui::PickItemList items = cxPopupEditProduktAuswahl->items();
    for (int i = 0; i < items.count(); ++i)
        if (items.at(i).value.toInt() == ProduktID)
            cxPopupEditProduktAuswahl->setChecked(i, an);
}

void TFO_PreiseVonProduktUebernehmen01::filtern()
{
    // Rebuilds the rows from the marked products. IDX is the position in the whole vector, not in
    // the grid: with prices of the products 7, 9, 7 and only product 7 marked, the rows carry IDX
    // 0 and 2. As the ticks come from the vector too, a product that is unmarked and marked again
    // gets its ticks back.
    QSet<int> markiert;
    for (const QVariant &v : cxPopupEditProduktAuswahl->checkedValues())
        markiert.insert(v.toInt());
    QVector<QVector<QVariant>> zeilen;
    for (int i = 0; i < m_preise.size(); ++i) {
        const TUebernahmePreis &p = m_preise[i];
        if (!markiert.contains(p.ProduktID))
            continue;
        zeilen.push_back({i, p.Ausgewaehlt, p.KontaktID, p.Produkt, p.Preisliste, p.Menge, p.Netto, p.Brutto, p.Rabatt, p.Rohertrag,
                          p.Waehrung});
    }
    // Keeps the dataChanged handler from taking the refill for a tick by the user.
    m_fuellt = true;
    m_model->setRows(std::move(zeilen));
    m_fuellt = false;
    cxGridPreiseDBTableView->expandAll();
    aktionenAktualisieren();
}

QVector<int> TFO_PreiseVonProduktUebernehmen01::sichtbareZeilen() const
{
    // Walks the view rather than the model, because sorting and grouping give the view its own
    // order. Group rows are skipped; for a data row the record index leads to the model row and
    // its IDX to the price. The view rows group, group, IDX 2, IDX 0 give {2, 0}.
    QVector<int> r;
    const grid::GridView *v = cxGridPreiseDBTableView;
    for (int row = 0; row < v->rowCount(); ++row)
        if (v->rowKind(row) == grid::RowKind::Data)
            r << m_model->row(v->rowRecordIndex(row)).at(SpIdx).toInt();
    return r;
}

int TFO_PreiseVonProduktUebernehmen01::ansichtsZeile(int Zeile) const
{
    const grid::GridView *v = cxGridPreiseDBTableView;
    // The counter n moves on data rows only, as the right side of && is not evaluated for a group
    // row. With the view rows group, group, data, data, position 1 gives view row 3 and position 2
    // gives -1.
    for (int row = 0, n = 0; row < v->rowCount(); ++row)
        if (v->rowKind(row) == grid::RowKind::Data && n++ == Zeile)
            return row;
    return -1;
}

void TFO_PreiseVonProduktUebernehmen01::anzeigen()
{
    // The ticks of the prices into the rows shown; the rows selected stay selected.
    const QVector<int> gewaehlt = ausgewaehltePreise();
    m_fuellt = true;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const bool an = m_preise[m_model->row(r).at(SpIdx).toInt()].Ausgewaehlt;
        // Writes only the ticks that differ, so unchanged rows cause no change signals.
        if (m_model->row(r).at(SpAuswahl).toBool() != an)
            m_model->setData(m_model->index(r, SpAuswahl), an);
    }
    m_fuellt = false;
    grid::GridView *v = cxGridPreiseDBTableView;
    // Steps in only when the selection was really lost; a selection that survived is left alone.
    // Prices no longer among the shown rows are passed over.
    if (v->selectedRowCount() == 0 && !gewaehlt.isEmpty()) {
        const QVector<int> sichtbar = sichtbareZeilen();
        for (int preis : gewaehlt)
            if (const int z = int(sichtbar.indexOf(preis)); z >= 0)
                v->selectRow(ansichtsZeile(z), true);
    }
    aktionenAktualisieren();
}

void TFO_PreiseVonProduktUebernehmen01::Ankreuzen(int Zeile, bool an)
{
    // Zeile counts the shown data rows from 0, without group rows; a position outside them is
    // ignored. The list is taken once up front, so the same rows are meant throughout, even if the
    // grid changes in anzeigen().
    const QVector<int> sichtbar = sichtbareZeilen();
    if (Zeile < 0 || Zeile >= sichtbar.size())
        return;
    TUebernahmePreis &p = m_preise[sichtbar[Zeile]];
    p.Ausgewaehlt = an;
    // At most one price per contact and quantity.
    if (an)
        for (int i : sichtbar)
            if (i != sichtbar[Zeile] && m_preise[i].KontaktID == p.KontaktID && m_preise[i].Menge == p.Menge)
                m_preise[i].Ausgewaehlt = false;
    anzeigen();
    // The focus is set after the refresh, by way of the view row, because Zeile leaves out the
    // group rows.
    cxGridPreiseDBTableView->setFocusedRowIndex(ansichtsZeile(Zeile));
}

QVector<int> TFO_PreiseVonProduktUebernehmen01::ausgewaehltePreise() const
{
    const grid::GridView *v = cxGridPreiseDBTableView;
    QVector<int> zeilen;
    for (int row : v->selectedRowIndexes())
        if (v->rowKind(row) == grid::RowKind::Data)
            zeilen << row;
    // The selection is sorted by view row so that the result is in grid order, whatever order the
    // grid reports; AuswahlAktivieren() goes through the prices in this order. Selected group rows
    // do not count.
    std::sort(zeilen.begin(), zeilen.end());
    QVector<int> preise;
    for (int row : zeilen)
        preise << m_model->row(v->rowRecordIndex(row)).at(SpIdx).toInt();
    return preise;
}

void TFO_PreiseVonProduktUebernehmen01::AuswahlAktivieren()
{
    const QVector<int> preise = ausgewaehltePreise();
    // All selected prices are cleared first, so that no earlier tick inside the selection survives
    // beside the new ones.
    for (int i : preise)
        m_preise[i].Ausgewaehlt = false;
    bool erste = true;
    double vorher = 0;
    for (int i : preise) {
        TUebernahmePreis &p = m_preise[i];
        // The flag erste is needed because vorher starts at 0: a first row with quantity 0 would
        // otherwise look like a repetition and stay unticked.
        if (erste || p.Menge != vorher)
            p.Ausgewaehlt = true;
        vorher = p.Menge;
        erste = false;
    }
    anzeigen();
}

void TFO_PreiseVonProduktUebernehmen01::AuswahlDeaktivieren()
{
    for (int i : ausgewaehltePreise())
        m_preise[i].Ausgewaehlt = false;
    anzeigen();
}

int TFO_PreiseVonProduktUebernehmen01::AnzahlAktiv() const
{
    // Counts over the whole vector, not just the shown rows. A tick on a product that has since
    // been unmarked still counts and keeps the take-over button enabled.
    return int(std::count_if(m_preise.begin(), m_preise.end(), [](const TUebernahmePreis &p) { return p.Ausgewaehlt; }));
}

void TFO_PreiseVonProduktUebernehmen01::aktionenAktualisieren()
{
    // The two selection actions depend on the selected rows, the take-over on the ticks. Has to
    // run after each change of either, which is why filtern(), anzeigen() and the selection signal
    // all call it.
    const bool auswahl = !ausgewaehltePreise().isEmpty();
    ActionAuswahlAktivieren->setEnabled(auswahl);
    ActionAuswahlDeaktivieren->setEnabled(auswahl);
    const bool aktiv = AnzahlAktiv() > 0;
    ActionUebernehmen->setEnabled(aktiv);
    ButtonUebernehmen->setEnabled(aktiv);
}

int PreiseVonProduktUebernehmen(db::FbTransaction *Transaktion, std::int32_t ProduktID, TProduktPreistyp Preistyp,
                                TProduktPreise &Preise)
{
    HourglassCursor sanduhr;
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    db::TransactionOptions o;
    // A snapshot gives the queries of this transaction one common state of the data, even if
    // others commit between them.
    o.isolation = db::Isolation::Snapshot;
    db::FbTransaction eigene(c.connection, o);
    eigene.start();
    // Whatever happens, the dialog's own transaction wrote nothing and goes back.
    struct Zurueck
    {
        // The guard is declared after the transaction and therefore destroyed before it, so the
        // reference is still valid when the rollback runs. This covers each return below and an
        // exception as well.
        db::FbTransaction &t;
        ~Zurueck()
        {
            if (t.isActive())
                t.rollback();
        }
    } zurueck{eigene};
    const bool einkauf = Preistyp == pptEinkaufspreise;

    QVector<TUebernahmePreis> preise;
    {
        // The prices are read in the caller's transaction if there is one, so that its uncommitted
        // changes are seen too. Products and contacts further down are read in the dialog's own
        // transaction.
        db::FbQuery q(c.connection, Transaktion ? Transaktion : &eigene);
        // The target product itself is left out, as its own prices are not to be offered for
        // taking over.
        q.sql() << QStringLiteral("select * from VIE_GROUPED_PRICES_LIST where (PRODUCTID <> :PRODUCTID) and (PRICETYPE = :PRICETYPE)");
        // For purchase prices, only contacts that have a purchase condition for the target product
        // are offered; prices of other contacts do not appear.
        if (einkauf)
            q.sql() << QStringLiteral("and (CONTACTID in (select CONTACTID from BAS_PRODUCT_PURCHASE_CONDITIONS where PRODUCTID = :PRODUCTID))");
        q.param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
        q.param(QStringLiteral("PRICETYPE")).setInteger(int(Preistyp));
        q.open();
        for (; !q.eof(); q.next()) {
            TUebernahmePreis p;
            p.ID = q.field(QStringLiteral("ID")).asInteger();
            p.ProduktID = q.field(QStringLiteral("PRODUCTID")).asInteger();
            p.Preistyp = q.field(QStringLiteral("PRICETYPE")).asInteger();
            p.PreislistenID = q.field(QStringLiteral("PRICELISTID")).asInteger();
            p.KontaktID = q.field(QStringLiteral("CONTACTID")).asInteger();
            p.Waehrung = q.field(QStringLiteral("CURRENCY")).asInteger();
            p.Menge = q.field(QStringLiteral("QUANTITY")).asDouble();
            p.Brutto = q.field(QStringLiteral("PRICE_GROSS")).asDouble();
            p.Netto = q.field(QStringLiteral("PRICE_NET")).asDouble();
            // Only a value above 0 is stored. With 0 or less the QVariant stays invalid, so the
            // row carries no discount instead of a discount of 0; the profit below is treated the
            // same way.
            if (q.field(QStringLiteral("DISCOUNT")).asDouble() > 0)
                p.Rabatt = q.field(QStringLiteral("DISCOUNT")).asDouble();
            if (q.field(QStringLiteral("PROFIT")).asDouble() > 0)
                p.Rohertrag = q.field(QStringLiteral("PROFIT")).asDouble();
            p.Preisliste = q.field(QStringLiteral("LABEL")).asString();
            p.Produkt = produktText(q.field(QStringLiteral("PRODUCTNO")).asString(), q.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString(),
                                    &q.field(QStringLiteral("DESCRIPTION_L01")));
            preise << p;
        }
    }
    QList<QPair<int, QString>> produkte;
    {
        db::FbQuery q(c.connection, &eigene);
        // The drop-down offers products by their purchase or sale flag, where -1 stands for yes.
        // It is filled independently of the prices, so a product without any price can be marked
        // and then adds no rows.
        q.sql() << QStringLiteral("select ID, PRODUCTNO, DESCRIPTION_L01, BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS ")
                << QStringLiteral("where (ID <> :ID) and (ID > 0)")
                << (einkauf ? QStringLiteral(" and (IS_PURCHASEPRODUCT = -1)") : QStringLiteral(" and (IS_SALEPRODUCT = -1)"));
        q.param(QStringLiteral("ID")).setInteger(ProduktID);
        q.open();
        for (; !q.eof(); q.next())
            produkte << qMakePair(q.field(QStringLiteral("ID")).asInteger(),
                                  produktText(q.field(QStringLiteral("PRODUCTNO")).asString(),
                                              q.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString(), &q.field(QStringLiteral("DESCRIPTION_L01"))));
    }
    QMap<int, QString> kontakte;
    {
        db::FbQuery q(c.connection, &eigene);
        // Loads suppliers (type 2) for purchase prices and customers (type 1) for the others. The
        // row with ID -1 is fetched in both cases, whatever its type, so that prices carrying this
        // contact ID find a name.
        q.sql() << QStringLiteral("select BAS_CONTACTS.ID, BAS_CONTACTS.NAME1 from BAS_CONTACTS")
                << QStringLiteral("where (((BAS_CONTACTS.CONTACTTYPE = :CONTACTTYPE) and (BAS_CONTACTS.ID > 0)) or (BAS_CONTACTS.ID = -1))");
        q.param(QStringLiteral("CONTACTTYPE")).setInteger(einkauf ? 2 : 1);
        q.open();
        for (; !q.eof(); q.next())
            kontakte.insert(q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("NAME1")).asString());
    }
    // Ended by hand before the dialog opens; otherwise the wait cursor would last until the
    // function returns, with the user working under it.
    sanduhr.ende();

    TFO_PreiseVonProduktUebernehmen01 fenster(preise, produkte, kontakte, Preistyp, QApplication::activeWindow());
    // On cancel the ticked vector is simply dropped; Preise has not been touched up to here.
    if (fenster.exec() != QDialog::Accepted)
        return -2;

    // Every ticked row goes, also of a product unmarked again.
    memtable::MemTable tabelle(QStringLiteral("PRICES"));
    // The fields are defined before the table is opened, and each field written in the loop below
    // needs its definition here under the same name.
    for (const char *f : {"ID", "PRODUCTID", "PRICELISTID", "CONTACTID", "CURRENCY"})
        tabelle.addFieldDef(QLatin1String(f), db::FieldType::Integer);
    tabelle.addFieldDef(QStringLiteral("PRICETYPE"), db::FieldType::SmallInt);
    for (const char *f : {"QUANTITY", "PRICE_GROSS", "PRICE_NET", "DISCOUNT", "PROFIT"})
        tabelle.addFieldDef(QLatin1String(f), db::FieldType::Double);
    tabelle.addFieldDef(QStringLiteral("SELECTED"), db::FieldType::Boolean);
    tabelle.open();
    for (const TUebernahmePreis &p : preise) {
        if (!p.Ausgewaehlt)
            continue;
        tabelle.append();
        tabelle.field(QStringLiteral("ID")).setInteger(p.ID);
        tabelle.field(QStringLiteral("PRODUCTID")).setInteger(p.ProduktID);
        tabelle.field(QStringLiteral("PRICELISTID")).setInteger(p.PreislistenID);
        tabelle.field(QStringLiteral("CONTACTID")).setInteger(p.KontaktID);
        tabelle.field(QStringLiteral("CURRENCY")).setInteger(p.Waehrung);
        tabelle.field(QStringLiteral("PRICETYPE")).setInteger(p.Preistyp);
        tabelle.field(QStringLiteral("QUANTITY")).setDouble(p.Menge);
        tabelle.field(QStringLiteral("PRICE_GROSS")).setDouble(p.Brutto);
        tabelle.field(QStringLiteral("PRICE_NET")).setDouble(p.Netto);
        // Discount and profit are passed as QVariant, so a missing value stays missing. Converting
        // to double first would turn it into 0.
        tabelle.field(QStringLiteral("DISCOUNT")).setValue(p.Rabatt);
        tabelle.field(QStringLiteral("PROFIT")).setValue(p.Rohertrag);
        tabelle.field(QStringLiteral("SELECTED")).setValue(true);
        tabelle.post();
    }
    // The table has to be open while its rows are taken, so it is closed only afterwards.
    Preise.PreisAuswahlAusDatasetUebernehmen(&tabelle);
    tabelle.close();
    // The test for different lists runs on Preise, so the rows are handed over before the question
    // is asked; with the result -1, Preise has already received them. Rows from a single list need
    // no question.
    if (!Preise.SindPreiseAusUnterschiedlichenPreisListenAusgewaehlt())
        return 1;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    // Without lookup lists the question is still asked, only with an empty list name.
    const QString ziel = l ? l->ksdPreislisten.NameZuID(Preise.PreisListe()) : QString();
    // Spelled right (the old text read "in die Preiliste").
    return FrageJaNein(QStringLiteral("Sie haben Preise aus verschiedenen Preislisten ausgewählt. Diese werden nun in die Preisliste \"%1\" "
                                      "importiert. Wollen Sie diesen Import ausführen?")
                           .arg(ziel))
                   == ui::ButtonYes
               ? 1
               : -1;
}

} // namespace ferolt::products
