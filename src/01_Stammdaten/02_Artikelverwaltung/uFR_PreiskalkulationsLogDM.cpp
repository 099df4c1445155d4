/*
 * Copies the results of a price calculation into an in-memory table and shows them in a grid,
 * grouped by entry kind. Data flows one way: PreiskalkulationsLogFrameAnzeigen makes the data
 * module if needed, has it filled from the passed entries and only then builds the frame, whose
 * grid model reads that table. Module and frame are held in two file-wide variables, and closing
 * drops the frame but keeps the module for the next call. The money columns share one switchable
 * number format, while the foreign-currency columns also look at the currency of their row.
 */
#include "uFR_PreiskalkulationsLogDM.h"
#include "ui/grids/GridServerSorting.h"

#include "ProductQueries.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "ui/grids/ListTitleBar.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace ferolt::products {

namespace {
// The module is owned here and outlives the frame, which keeps a reference to it. It must
// therefore be reset only after the frame is gone, as PreiskalkulationsLogFrameFreigeben does.
std::unique_ptr<TFR_PreiskalkulationsLogDM> logDM;
// Qt owns the frame through its parent widget. The QPointer turns null by itself when the parent
// deletes the frame, so the next call to show the log builds a new one.
QPointer<TFR_PreiskalkulationsLog01> logFrame;

// The order is tied to the titel array in the frame's constructor: entry i here gets caption i
// there, for instance index 4, PROFIT_OLD_LC, gets "Rohertrag alt". A new amount needs an entry in
// both and a higher loop limit.
const char *const BetragsSpalten[] = {"SELLPRICE_OLD_LC", "SELLPRICE_NEW_LC", "SELLPRICE_OLD_FC", "SELLPRICE_NEW_FC",
                                      "PROFIT_OLD_LC",    "PROFIT_NEW_LC",    "PROFIT_OLD_FC",    "PROFIT_NEW_FC"};
// The part of BetragsSpalten whose amounts are in the currency of the row; these columns get a
// row-dependent display text on top of the common format.
const char *const FremdSpalten[] = {"SELLPRICE_OLD_FC", "SELLPRICE_NEW_FC", "PROFIT_OLD_FC", "PROFIT_NEW_FC"};
} // namespace

// The table is built on the in-memory database, so the database member is declared first in the
// class: it is constructed before the table and destroyed after it.
TFR_PreiskalkulationsLogDM::TFR_PreiskalkulationsLogDM()
    : m_datenbank(std::make_unique<memtable::MemDatabase>()),
      m_tabelle(std::make_unique<memtable::MemTable>(QStringLiteral("PreiskalkulationsLog"), *m_datenbank))
{
    memtable::MemTable &t = *m_tabelle;
    using db::FieldType;
    // The lengths count for the string fields; the other types pass 0. Fuellen cuts the
    // description to 50 and the contact name to 200 characters to match the lengths given here, so
    // they have to change together.
    const struct { const char *name; FieldType typ; int laenge; } spalten[] = {
        {"ID", FieldType::Integer, 0},          {"PRODUCTID", FieldType::Integer, 0},   {"PRODUCTNO", FieldType::String, 100},
        {"BRIEF_DESCRIPTION", FieldType::String, 50}, {"PRICEID", FieldType::Integer, 0}, {"PRICEKIND", FieldType::SmallInt, 0},
        {"PRICELISTID", FieldType::Integer, 0}, {"CONTACTID", FieldType::Integer, 0},   {"CONTACTNAME", FieldType::String, 200},
        {"QUANTITY", FieldType::Double, 0},     {"REFERENCEPRICEID", FieldType::Integer, 0}, {"CURRENCY", FieldType::Integer, 0},
        {"SELLPRICE_OLD_LC", FieldType::Double, 0}, {"SELLPRICE_NEW_LC", FieldType::Double, 0},
        {"SELLPRICE_OLD_FC", FieldType::Double, 0}, {"SELLPRICE_NEW_FC", FieldType::Double, 0},
        {"PROFIT_OLD_LC", FieldType::Double, 0}, {"PROFIT_NEW_LC", FieldType::Double, 0}, {"PROFIT_OLD_FC", FieldType::Double, 0},
        {"PROFIT_NEW_FC", FieldType::Double, 0}, {"ENTRYTYPE", FieldType::SmallInt, 0},
        // The row key of the grid: entries of one calculation may come twice.
        {"ENTRYNO", FieldType::Integer, 0},
    };
    for (const auto &s : spalten)
        t.addFieldDef(QString::fromLatin1(s.name), s.typ, s.laenge);
    t.createTable();
}

// Defined here and not in the header, because the header only forward-declares the memory table
// types and unique_ptr needs the complete types to delete them.
TFR_PreiskalkulationsLogDM::~TFR_PreiskalkulationsLogDM() = default;

void TFR_PreiskalkulationsLogDM::Fuellen(db::FbTransaction *Transaktion, const TKalkulationsLogeintraege &Logeintraege)
{
    memtable::MemTable &t = *m_tabelle;
    SpeicherTabelleLeeren(&t);
    // PreiskalkulationsLogFrameSchliessen closes the table while the module lives on, so a later
    // fill has to open it again before it can append.
    if (!t.isOpen())
        t.open();
    int nr = 0;
    for (const TKalkulationsLogeintrag &e : Logeintraege) {
        t.append();
        auto setzen = [&t](const char *feld, const QVariant &wert) { t.field(QString::fromLatin1(feld)).setValue(wert); };
        // Counts from 1 within one fill and so gives every row its own key, even where two entries
        // carry the same KalkulationsID.
        setzen("ENTRYNO", ++nr);
        setzen("ID", e.KalkulationsID);
        setzen("PRODUCTID", e.ProduktID);
        setzen("PRODUCTNO", e.Produktnummer);
        setzen("BRIEF_DESCRIPTION", e.ProduktBezeichnung.left(50));
        setzen("PRICEID", e.VKPreisID);
        setzen("PRICEKIND", int(e.Preisart));
        setzen("PRICELISTID", e.PreislistenID);
        setzen("CONTACTID", e.KontaktID);
        // A contact ID below 1 means the price is not tied to one contact, and the row reads
        // "(alle)". Only from 1 on is a name looked up, once per entry and on the caller's
        // transaction.
        QString name = QStringLiteral("(alle)");
        if (e.KontaktID >= 1) {
            TGemeinsameKontaktdaten daten;
            name = contacts::HoleKontaktBezeichnung(Transaktion, e.KontaktID, false, true, daten);
        }
        setzen("CONTACTNAME", name.left(200));
        setzen("QUANTITY", e.Menge);
        setzen("REFERENCEPRICEID", e.ReferenzPreisID);
        setzen("CURRENCY", e.Waehrung);
        setzen("SELLPRICE_OLD_LC", e.VKPreisAltEW);
        setzen("SELLPRICE_NEW_LC", e.VKPreisNeuEW);
        setzen("SELLPRICE_OLD_FC", e.VKPreisAltFW);
        setzen("SELLPRICE_NEW_FC", e.VKPreisNeuFW);
        setzen("PROFIT_OLD_LC", e.RohertragAltEW);
        setzen("PROFIT_NEW_LC", e.RohertragNeuEW);
        setzen("PROFIT_OLD_FC", e.RohertragAltFW);
        setzen("PROFIT_NEW_FC", e.RohertragNeuFW);
        setzen("ENTRYTYPE", int(e.Eintragstyp));
        t.post();
    }
    // Appending leaves the cursor on the last row; readers of the table start from the first.
    t.first();
}

// The table should be filled before the frame is built, because the constructor reads the rows at
// its end, sets the focus and writes the row count into the title.
TFR_PreiskalkulationsLog01::TFR_PreiskalkulationsLog01(TFR_PreiskalkulationsLogDM &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), GridActions(std::make_unique<TGridActionsBereitstellen>())
{
    setObjectName(QStringLiteral("FR_PreiskalkulationsLog01"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Titel = new ListTitleBar(QStringLiteral("Preiskalkulationslog"), this);
    l->addWidget(Titel);
    ActionFilterzeile = Titel->showAction();
    ActionFilterzeileZuruecksetzen = Titel->resetAction();
    cxGridPreiskalkulationsLog = new grid::GridControl(this);
    cxGridPreiskalkulationsLog->setObjectName(QStringLiteral("cxGridPreiskalkulationsLog"));
    l->addWidget(cxGridPreiskalkulationsLog, 1);

    grid::GridView *v = cxGridPreiskalkulationsLog->addView(grid::ViewKind::DBTable,
                                                            QStringLiteral("cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog"));
    cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog = v;
    // The whole column set-up runs between beginUpdate and endUpdate, so the view is not rebuilt
    // for single columns.
    v->beginUpdate();
    v->setKeyFieldName(QStringLiteral("ENTRYNO"));
    v->setFilterRowVisible(true);
    v->setGroupByBox(false);
    v->setColumnAutoWidth(true);
    v->ansiSort = true;
    v->caseInsensitive = true;
    v->sortByDisplayText = true;
    // Adds a column named after the view plus the field. A column passed as not visible is also
    // kept out of the user's column choice; a column that should be hidden but selectable has to
    // be offered again afterwards, as is done for ENTRYTYPE.
    auto spalte = [v](const char *feld, const QString &titel, bool sichtbar = true) {
        grid::GridColumn *c = v->addColumn(v->name() + QString::fromLatin1(feld), QString::fromLatin1(feld), titel);
        c->setVisible(sichtbar);
        c->setVisibleForCustomization(sichtbar);
        return c;
    };
    grid::GridColumn *typ = spalte("ENTRYTYPE", QStringLiteral("Eintragstyp"), false);
    typ->setEditorKind(grid::EditorKind::ImageComboBox);
    typ->editor().imageItems = {{0, -1, QStringLiteral("(keine Angabe)")},
                                {1, -1, QStringLiteral("Änderungen vorhanden")},
                                {2, -1, QStringLiteral("Referenzpreis fehlt")}};
    typ->setVisibleForCustomization(true);
    spalte("PRODUCTNO", QStringLiteral("Produkt-Nr."))->setSortOrder(grid::soAscending);
    spalte("BRIEF_DESCRIPTION", QStringLiteral("Kurzbezeichnung"));
    grid::GridColumn *art = spalte("PRICEKIND", QStringLiteral("Preisart"));
    art->setEditorKind(grid::EditorKind::ImageComboBox);
    art->editor().imageItems = {{0, -1, QStringLiteral("brutto")}, {1, -1, QStringLiteral("netto")}};
    grid::GridColumn *liste = spalte("PRICELISTID", QStringLiteral("Peisliste"));
    liste->setEditorKind(grid::EditorKind::ImageComboBox);
    // Without loaded lookup lists the column is left without its items, and the frame still works.
    if (const lookups::LookupLists *ll = lookups::LookupLists::current()) {
        ferolt::ui::PickItemList items;
        QString gesucht;
        ll->ksdPreislisten.ComboboxFuellen(items, pptVerkaufspreise, true, gesucht, 0, true);
        BildListeSetzen(liste, items);
    }
    spalte("CONTACTNAME", QStringLiteral("Gilt für"));
    spalte("QUANTITY", QStringLiteral("Gilt ab"))->editor().displayFormat = MengenFormat();
    const QString titel[] = {QStringLiteral("VK-Preis alt"),  QStringLiteral("VK-Preis neu"),  QStringLiteral("VK-Preis alt (FW)"),
                             QStringLiteral("VK-Preis neu (FW)"), QStringLiteral("Rohertrag alt"), QStringLiteral("Rohertrag neu"),
                             QStringLiteral("Rohertrag alt (FW)"), QStringLiteral("Rohertrag neu (FW)")};
    for (int i = 0; i < 8; ++i)
        spalte(BetragsSpalten[i], titel[i]);
    // These columns carry no caption and are not offered to the user, but they must exist:
    // CURRENCY is looked up further down to format the foreign amounts, and ENTRYNO is the key.
    for (const char *feld : {"ID", "PRODUCTID", "PRICEID", "CONTACTID", "REFERENCEPRICEID", "CURRENCY", "ENTRYNO"})
        spalte(feld, QString(), false);
    // Grouping by the entry kind is the reason its column starts hidden: the kind appears in the
    // group row instead.
    typ->setGroupIndex(0);
    v->endUpdate();

    m_model = new grid::DatasetModel(this);
    m_model->setKeyFieldName(QStringLiteral("ENTRYNO"));
    m_model->setDataSet(&dm.SQLMemTablePreiskalkulationsLog());
    v->setDataModel(m_model);
    m_model->reread();
    // The foreign-currency amounts keep their own currency's format in every case.
    grid::GridColumn *waehrung = v->columnByFieldName(QStringLiteral("CURRENCY"));
    for (const char *feld : FremdSpalten) {
        grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(feld));
        c->editor().onGetRowDisplayText = [v, c, waehrung](int row, const QVariant &wert) -> QString {
            // The currency comes from the same row as the amount, so two rows of one column can
            // show different formats. A row without a currency falls back to the column's ordinary
            // text, and a currency without a format of its own to two decimals with thousands
            // separators.
            const QVariant w = v->value(row, waehrung);
            if (w.isNull() || !w.isValid())
                return c->displayText(wert);
            const QString format = detail::currencyAmountFormat(w.toInt());
            return format::formatFloat(format.isEmpty() ? QStringLiteral(",0.00;-,0.00") : format, wert.toDouble());
        };
    }
    // Runs after a change of the filter: the reset action is usable only while there is a filter
    // text, and the count in the title follows the rows.
    v->onFilterChanged = [this](grid::GridView *view) {
        ActionFilterzeileZuruecksetzen->setEnabled(!view->filterText().isEmpty());
        view->setFilterRowApplyChanges(grid::FilterApplyMode::OnCellExit);
        AnsichtAktualisieren();
    };
    connect(ActionFilterzeile, &QAction::triggered, this, [this] {
        grid::GridView *view = cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog;
        view->setFilterRowVisible(!view->filterRowVisible());
        filterzeilenButtonAnpassen();
    });
    connect(ActionFilterzeileZuruecksetzen, &QAction::triggered, this, [this] {
        grid::GridView *view = cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog;
        view->clearFilter();
        ActionFilterzeileZuruecksetzen->setEnabled(false);
        if (view->rowCount() > 0)
            view->setFocusedRowIndex(0);
        AnsichtAktualisieren();
    });

    AdvPopupMenuPreiskalkulationsLog = new QMenu(this);
    ActionAnzeigeFormatSetzen = AdvPopupMenuPreiskalkulationsLog->addAction(QStringLiteral("Betragsanzeige formatiert"));
    ActionAnzeigeFormatSetzen->setCheckable(true);
    ActionAnzeigeFormatSetzen->setChecked(true);
    // Bound to triggered, which Qt emits for a user's click but not for setChecked.
    // popupVorbereiten can therefore set the check mark without formatting the columns again.
    connect(ActionAnzeigeFormatSetzen, &QAction::triggered, this, [this](bool an) {
        cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog->beginUpdate();
        BetragsFormatSetzen(an);
        cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog->endUpdate();
    });
    m_ansichtOptionen = AdvPopupMenuPreiskalkulationsLog->addMenu(QStringLiteral("Ansicht-Optionen"));
    connect(AdvPopupMenuPreiskalkulationsLog, &QMenu::aboutToShow, this, [this] { popupVorbereiten(); });
    cxGridPreiskalkulationsLog->setPopupMenu(AdvPopupMenuPreiskalkulationsLog);

    filterzeilenButtonAnpassen();
    if (v->rowCount() > 0)
        v->setFocusedRowIndex(0);
    AnsichtAktualisieren();
    // Matches the check mark set on the menu action above; both start as "formatted".
    BetragsFormatSetzen(true);
    priv_FrameWirdErzeugt = false;
}

TFR_PreiskalkulationsLog01::~TFR_PreiskalkulationsLog01() = default;

void TFR_PreiskalkulationsLog01::filterzeilenButtonAnpassen()
{
    Titel->showFilterRowState(cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog->filterRowVisible());
}

void TFR_PreiskalkulationsLog01::popupVorbereiten()
{
    // Runs each time the menu is about to open, so the grid actions work on this grid and this
    // menu before the view options are added.
    GridActions->AktualisiereGridZeiger(cxGridPreiskalkulationsLog, QStringLiteral("Preiskalkulationslog"), daKeineAngabe);
    GridActions->gabPopupMenu = AdvPopupMenuPreiskalkulationsLog;
    TGridActionsAnsichtsOptionen o;
    o.SpaltenAuswahl = o.SpaltenBreiteOptimieren = o.AutomatischeSpaltenBreite = o.GruppierFeld = o.AutoFilter = o.TrennLinien =
        o.FilterZeile = o.VorschauZeile = o.Fusszeile = o.GruppenFusszeile = o.Gruppierung = o.Drucken = o.ExcelExport = o.CSVExport =
            o.PDFExport = o.XMLExport = true;
    GridActions->ErgaenzeMenuEintraege(o);
    // One column is enough to tell the state, because BetragsFormatSetzen gives all eight amount
    // columns the same format.
    grid::GridColumn *c = cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog->columnByFieldName(QStringLiteral("SELLPRICE_OLD_LC"));
    ActionAnzeigeFormatSetzen->setChecked(c && !c->editor().displayFormat.isEmpty());
}

void TFR_PreiskalkulationsLog01::FrameAktivieren(bool) { FokusAufDasGridSetzen(); }
void TFR_PreiskalkulationsLog01::FokusAufDasGridSetzen() { cxGridPreiskalkulationsLog->setFocus(); }

void TFR_PreiskalkulationsLog01::AnsichtAktualisieren()
{
    grid::GridView *v = cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog;
    Titel->title()->setText(QStringLiteral("%1 (%2)").arg(QStringLiteral("Preiskalkulationslog"), gridCountText(v->recordCount())));
    // The groups are opened again after a filter change or reset, so the user sees the entries and
    // not just the group rows.
    if (v->grouped())
        v->expandAll();
}

// Sets or removes the format on the columns in BetragsSpalten, which must all exist in the view.
// The display function keeps its own copy of the format, so it does not depend on this call's
// local variable.
void TFR_PreiskalkulationsLog01::BetragsFormatSetzen(bool Formatiert)
{
    grid::GridView *v = cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog;
    const QString format = Formatiert ? detail::amountFormat() : QString();
    for (const char *feld : BetragsSpalten) {
        grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(feld));
        c->editor().displayFormat = format;
        // The program's number patterns; without a format the amount is the plain number.
        if (format.isEmpty())
            c->editor().onGetDisplayText = nullptr;
        else
            c->editor().onGetDisplayText = [format](const QVariant &wert) { return format::formatFloat(format, wert.toDouble()); };
    }
    v->refreshRows();
}

QString TFR_PreiskalkulationsLog01::layoutDatei() const { return {}; }

void PreiskalkulationsLogFrameVorbereiten()
{
    // Can be called repeatedly; an existing module and its table are kept.
    if (!logDM)
        logDM = std::make_unique<TFR_PreiskalkulationsLogDM>();
}

void PreiskalkulationsLogFrameAnzeigen(db::FbTransaction *Transaktion, QWidget *Parent, const TKalkulationsLogeintraege &Logeintraege)
{
    PreiskalkulationsLogFrameVorbereiten();
    logDM->Fuellen(Transaktion, Logeintraege);
    // A frame that is already shown stays where it is, and Parent is then not used; only the table
    // is filled anew. A new frame is placed by the parent's layout if there is one, otherwise it
    // is merely a child of the parent.
    if (!logFrame) {
        logFrame = new TFR_PreiskalkulationsLog01(*logDM, Parent);
        if (Parent && Parent->layout())
            Parent->layout()->addWidget(logFrame);
        logFrame->FokusAufDasGridSetzen();
    }
}

void PreiskalkulationsLogFrameSchliessen()
{
    if (logDM && logDM->SQLMemTablePreiskalkulationsLog().isOpen())
        logDM->SQLMemTablePreiskalkulationsLog().close();
    if (logFrame) {
        TFR_PreiskalkulationsLog01 *f = logFrame;
        // The variable is cleared before the delete, so PreiskalkulationsLogFrame() already
        // returns null while the frame is being destroyed.
        logFrame = nullptr;
        delete f;
    }
}

void PreiskalkulationsLogFrameFreigeben()
{
    // The frame goes first, since its model and its reference point into the module that is
    // released next.
    PreiskalkulationsLogFrameSchliessen();
    logDM.reset();
}

TFR_PreiskalkulationsLog01 *PreiskalkulationsLogFrame() { return logFrame; }

} // namespace ferolt::products
