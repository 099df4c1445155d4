/*
 * Leads an inventory from reading in products through the count list, the typed counts and the
 * valuation to closing, in one window whose buttons are released by the inventory's status. The
 * data module holds the header row, the positions, the transaction and the status; header controls
 * are bound to its header query, and the grid shows its positions dataset through a model. A step
 * method calls the module and then SchritteAktualisieren, which derives buttons, editable cells
 * and title from the status again. When the module reports changed positions, the grid is read
 * again. On closing, done hands Pruefen to the closing decision, which can keep the window open.
 */
#include "uFO_InventurNeuBearbeiten01.h"
#include "platform/ui/DateEdit.h"
#include "ui/grids/GridServerSorting.h"
#include "BenutzerNamen.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktStapelAuswahlAnzeigenDM.h"
#include "03_Kleinstammdaten/uUN_NummernKreise.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickList.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {

// The table name handed to the server-side sorting of the positions.
const QString Positionstabelle = QStringLiteral("MOV_INVENTORIES_POSITIONS");
// Both numbers are cast to TAuswertungsArt in listeDrucken, so they have to stay in step with that
// enumeration.
constexpr int aaInventurZaehlliste = 31;
constexpr int aaInventurBewertungsliste = 32;

// Without an installed check function the answer is false, so a missing hook denies the step
// instead of granting it.
bool rechtErteilt(const char *recht)
{
    const WarenbuchungRechtPruefung &p = warenbuchungRechtPruefung();
    return p && p(QLatin1String(recht));
}

// The prints need the list preview of the print subsystem.
bool listenVorschauVorhanden() { return bool(outputHooks().ListenVorschauAnzeigen); }

// The names come as pairs of ID and name. The pick list takes the text first and the value second,
// the lookup item the key first, hence the swapped order. lookup may be null when just the pick
// list is wanted; otherwise the items are appended to what it already holds.
void benutzerFuellen(ui::PickItemList &l, QVector<grid::LookupItem> *lookup)
{
    for (const auto &n : BenutzerNamen()) {
        l.add(n.second, n.first);
        if (lookup)
            lookup->append(grid::LookupItem{n.first, n.second});
    }
}

} // namespace

// The positions for the grid; only the counted stock can be typed in, and only while the
// counted values are entered.
class InventurPositionenModell : public grid::DatasetModel
{
public:
    InventurPositionenModell(TFO_InventurNeuBearbeitenDM &dm, QObject *parent) : grid::DatasetModel(parent), m_dm(dm) {}
    // Set by SchritteAktualisieren together with the view's own editing switch; until then no
    // counted stock can be typed.
    bool istBestandEditierbar = false;

    // The column is found by its field name, so the edit flag follows ACTUAL_AMOUNT wherever it
    // stands in the query.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = grid::DatasetModel::flags(index);
        if (istBestandEditierbar && index.column() == fieldIndex(QStringLiteral("ACTUAL_AMOUNT")))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // The typed value goes to the data module under the key of the row; the model stores nothing
    // itself, and the grid shows what the reread brings back. Asking flags() first covers both the
    // wrong column and the wrong phase. When IstBestandEintragen returns false, all rows are read
    // again, and the edit still counts as handled.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        // Only this row is read again: a reset of all rows would end the user's typing in the
        // next row and put the focus back on the first.
        if (m_dm.IstBestandEintragen(keyValue(index.row()).toInt(), value))
            rereadRecord(index.row());
        else
            reread();
        return true;
    }

private:
    TFO_InventurNeuBearbeitenDM &m_dm;
};

// Builds the controls, attaches the model and the header binding, sets the start values, connects
// the signals and finally reads the positions. The order carries dependencies: the steps at the
// end need the model, the columns, the binding and the row count.
TFO_InventurNeuBearbeiten01::TFO_InventurNeuBearbeiten01(TFO_InventurNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_InventurNeuBearbeiten01"));
    m_titel = QStringLiteral("Inventur anlegen / bearbeiten");
    setWindowTitle(m_titel);
    setMinimumSize(1024, 600);
    auto *haupt = new QVBoxLayout(this);
    auto *mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);

    GroupBoxAllgemein = new QGroupBox(QStringLiteral("Allgemeine Daten"), this);
    auto *fa = new QFormLayout(GroupBoxAllgemein);
    cxComboBoxNummernkreis = new ui::ImageComboBox(GroupBoxAllgemein);
    cxComboBoxNummernkreis->setMaxVisibleItems(20);
    fa->addRow(QStringLiteral("Nummernkreis:"), cxComboBoxNummernkreis);
    cxMaskEditInventurnummer = new QLineEdit(GroupBoxAllgemein);
    // "Inventurnummer" spelled whole (the hint once lost its "n").
    // "Inventurnummer", where the hint once read "Inventurummer".
    cxMaskEditInventurnummer->setToolTip(QStringLiteral("Geben Sie hier bitte die Inventurnummer ein.\n\nJede Inventurnummer muss eindeutig sein."));
    fa->addRow(QStringLiteral("Inventur-Nr:"), cxMaskEditInventurnummer);
    cxTextEditBezeichnung = new QLineEdit(GroupBoxAllgemein);
    cxTextEditBezeichnung->setToolTip(QStringLiteral("Geben Sie hier die Inventurbezeichnung an."));
    fa->addRow(QStringLiteral("Inventurbezeichnung:"), cxTextEditBezeichnung);
    PanelInventurtyp = new QWidget(GroupBoxAllgemein);
    auto *ft = new QFormLayout(PanelInventurtyp);
    ft->setContentsMargins(0, 0, 0, 0);
    cxComboBoxInventurtyp = new ui::ImageComboBox(PanelInventurtyp);
    ft->addRow(QStringLiteral("Inventurtyp:"), cxComboBoxInventurtyp);
    fa->addRow(PanelInventurtyp);
    cxDateEditStichtag = new ferolt::ui::DateEdit(GroupBoxAllgemein);
    cxDateEditStichtag->setCalendarPopup(true);
    fa->addRow(QStringLiteral("Stichtag:"), cxDateEditStichtag);
    cxComboBoxLagerort = new ui::ImageComboBox(GroupBoxAllgemein);
    cxComboBoxLagerort->setToolTip(QStringLiteral("Geben Sie hier an, für welche Lagerorte\ndie Inventur durchgeführt werden soll."));
    fa->addRow(QStringLiteral("Lagerort:"), cxComboBoxLagerort);
    cxComboBoxSachbearbeiter = new ui::ImageComboBox(GroupBoxAllgemein);
    fa->addRow(QStringLiteral("Sachbearbeiter:"), cxComboBoxSachbearbeiter);
    cxComboBoxStatus = new ui::ImageComboBox(GroupBoxAllgemein);
    cxComboBoxStatus->setEnabled(false);
    fa->addRow(QStringLiteral("Inventurstatus:"), cxComboBoxStatus);
    cxMemoAnmerkungen = new QPlainTextEdit(GroupBoxAllgemein);
    fa->addRow(QStringLiteral("Anmerkungen:"), cxMemoAnmerkungen);
    mitte->addWidget(GroupBoxAllgemein, 1);

    GroupBoxPositionen = new QGroupBox(QStringLiteral("Inventurpositionen"), this);
    auto *fp = new QVBoxLayout(GroupBoxPositionen);
    auto *kopfzeile = new QHBoxLayout;
    LabelTitel = new QLabel(GroupBoxPositionen);
    kopfzeile->addWidget(LabelTitel, 1);
    ButtonFilterzeile = new QToolButton(GroupBoxPositionen);
    ButtonFilterzeile->setText(QStringLiteral("Filterzeile..."));
    ButtonFilterzeile->setToolTip(QStringLiteral("Klicken Sie auf diesen Button, um den\nSuchbereich ein- bzw. auszublenden."));
    ButtonFilterzeile->setPopupMode(QToolButton::MenuButtonPopup);
    auto *filterMenu = new QMenu(ButtonFilterzeile);
    ActionFilterzeile = filterMenu->addAction(QStringLiteral("Filterzeile..."));
    ActionFilterzeile->setCheckable(true);
    ActionFilterZuruecksetzen = filterMenu->addAction(QStringLiteral("...zurücksetzen"));
    ActionFilterZuruecksetzen->setToolTip(
        QStringLiteral("Klicken Sie auf diesen Button, um die Suchbegriffe\nzurückzusetzen und alle Datensätze anzuzeigen."));
    ActionFilterZuruecksetzen->setEnabled(false);
    ButtonFilterzeile->setMenu(filterMenu);
    kopfzeile->addWidget(ButtonFilterzeile);
    fp->addLayout(kopfzeile);

    PanelZaehlVorgaben = new QWidget(GroupBoxPositionen);
    auto *fz = new QVBoxLayout(PanelZaehlVorgaben);
    auto *vorgabeText = new QLabel(QStringLiteral("Falls verschiedene Mitarbeiter an der Zählung beteiligt waren bzw. die Zählung an "
                                                  "mehreren Tagen durchgeführt wurde, können Sie hier vor der Eintragung der "
                                                  "nächsten Werte entsprechende Voreinstellungen vornehmen."),
                                   PanelZaehlVorgaben);
    vorgabeText->setWordWrap(true);
    fz->addWidget(vorgabeText);
    auto *vorgaben = new QHBoxLayout;
    vorgaben->addWidget(new QLabel(QStringLiteral("gezählt von:"), PanelZaehlVorgaben));
    cxComboBoxGezaehltVon = new ui::ImageComboBox(PanelZaehlVorgaben);
    vorgaben->addWidget(cxComboBoxGezaehltVon, 1);
    vorgaben->addWidget(new QLabel(QStringLiteral("gezählt am:"), PanelZaehlVorgaben));
    cxDateEditGezaehltAm = new ferolt::ui::DateEdit(PanelZaehlVorgaben);
    cxDateEditGezaehltAm->setCalendarPopup(true);
    vorgaben->addWidget(cxDateEditGezaehltAm);
    auto *heute = new QToolButton(PanelZaehlVorgaben);
    heute->setText(QStringLiteral("Heute"));
    vorgaben->addWidget(heute);
    fz->addLayout(vorgaben);
    fp->addWidget(PanelZaehlVorgaben);

    cxGrid = new grid::GridControl(GroupBoxPositionen);
    AktuellerView = cxGrid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridDBTableViewPositionen"));
    m_modell = new InventurPositionenModell(m_dm, this);
    m_modell->setDataSet(&m_dm.positionen());
    AktuellerView->setDataModel(m_modell);
    // The ID identifies a position when its row has to be found again after a reread, where row
    // numbers may have shifted.
    AktuellerView->setKeyFieldName(QStringLiteral("ID"));
    AktuellerView->setFilterRowVisible(false);
    AktuellerView->setGroupByBox(false);
    AktuellerView->setColumnAutoWidth(true);
    spaltenAnlegen();
    fp->addWidget(cxGrid, 1);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGrid);
    PopupMenuPositionen = new QMenu(this);
    cxGrid->setPopupMenu(PopupMenuPositionen);
    // Filled when it is about to open and not here, since its title contains the inventory number,
    // which can still change.
    connect(PopupMenuPositionen, &QMenu::aboutToShow, this, [this] { popupAufbauen(); });
    mitte->addWidget(GroupBoxPositionen, 3);

    auto *schritte = new QHBoxLayout;
    // The captions contain umlauts, so they are decoded as UTF-8 explicitly.
    const auto schritt = [&](const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        schritte->addWidget(b);
        return b;
    };
    ButtonInventurStarten = schritt("Inventur starten");
    ButtonInventurStarten->setEnabled(false);
    ButtonProdukteEinlesen = schritt("Produkte einlesen...");
    ButtonZaehllisteDrucken = schritt("Zählliste drucken...");
    ButtonWerteEintragen = schritt("Gezählte Werte eintragen");
    ButtonBewertung = schritt("Bewertung durchführen");
    ButtonAbschliessen = schritt("Abschließen");
    haupt->addLayout(schritte);

    auto *unten = new QHBoxLayout;
    ButtonListendruck = new QToolButton(this);
    ButtonListendruck->setText(QStringLiteral("Listendruck..."));
    ButtonListendruck->setPopupMode(QToolButton::InstantPopup);
    auto *druckMenu = new QMenu(ButtonListendruck);
    ActionZaehlliste = druckMenu->addAction(QStringLiteral("Zählliste drucken..."));
    ActionBewertungsliste = druckMenu->addAction(QStringLiteral("Bewertungsliste drucken..."));
    ButtonListendruck->setMenu(druckMenu);
    unten->addWidget(ButtonListendruck);
    unten->addStretch();
    haupt->addLayout(unten);
    const ui::SaveCancelRow knoepfe = ui::addSaveCancelRow(this, haupt, editors::ResultAbort);
    ButtonSpeichern = knoepfe.saveButton;
    ButtonAbbrechen = knoepfe.cancelButton;
    JvBalloonHintInfo = new ui::BalloonHint(this);

    m_bindung = new ui::FieldBinding(&m_dm.kopf(), this);
    // The pick lists are filled before the binding is refreshed, so that the values of the header
    // row find their entries.
    listenFuellen();
    // The inventory number and its number range are left out of the binding: NummerEingegeben and
    // NummernKreisGewaehlt write INVENTORYNO themselves after the number range has been consulted.
    m_bindung->bindLineEdit(cxTextEditBezeichnung, QStringLiteral("INVENTORYLABEL"));
    m_bindung->bindComboBox(cxComboBoxInventurtyp, QStringLiteral("INVENTORY_TYPE"));
    m_bindung->bindDateEdit(cxDateEditStichtag, QStringLiteral("PERIOD_END_DATE"));
    m_bindung->bindComboBox(cxComboBoxLagerort, QStringLiteral("STORAGE_AREA_ID"));
    m_bindung->bindComboBox(cxComboBoxSachbearbeiter, QStringLiteral("USERID"));
    m_bindung->bindComboBox(cxComboBoxStatus, QStringLiteral("INVENTORY_STATE"));
    m_bindung->bindMemo(cxMemoAnmerkungen, QStringLiteral("NOTES"));
    m_bindung->setReadOnly(m_dm.SchreibschutzAktiv);
    m_bindung->refresh();
    // Links field names to controls, so that Pruefen can show the balloon hint at the control
    // whose field failed the check.
    m_dm.SteuerElementZuordnung.Add(cxMaskEditInventurnummer, QStringLiteral("MOV_INVENTORIES.INVENTORYNO"));
    m_dm.SteuerElementZuordnung.Add(cxTextEditBezeichnung, QStringLiteral("MOV_INVENTORIES.INVENTORYLABEL"));
    PanelInventurtyp->setVisible(false);
    cxComboBoxInventurtyp->setEnabled(false);
    nummernkreisAnzeigen();

    cxComboBoxGezaehltVon->setValue(m_dm.pub_AktuellerZaehlwertBenutzer);
    // The day the inventory was created is the earliest counting day. Without a valid INSERTDATE
    // the control starts at 1 January 2000, and ZaehlDatumGeaendert then skips its range check.
    m_fruehestesZaehlDatum = m_dm.kopf().field(QStringLiteral("INSERTDATE")).asDate();
    cxDateEditGezaehltAm->setMinimumDate(m_fruehestesZaehlDatum.isValid() ? m_fruehestesZaehlDatum : QDate(2000, 1, 1));
    cxDateEditGezaehltAm->setDate(QDate::currentDate());

    connect(cxComboBoxNummernkreis, qOverload<int>(&QComboBox::activated), this, [this] { NummernKreisGewaehlt(); });
    connect(cxMaskEditInventurnummer, &QLineEdit::editingFinished, this, [this] { NummerEingegeben(); });
    connect(cxComboBoxGezaehltVon, qOverload<int>(&QComboBox::activated), this, [this] { ZaehlBenutzerGeaendert(); });
    connect(cxDateEditGezaehltAm, &QDateEdit::editingFinished, this, [this] { ZaehlDatumGeaendert(); });
    // Setting the date by code does not emit editingFinished, so the handler that passes the date
    // to the module is called by hand.
    connect(heute, &QToolButton::clicked, this, [this] {
        cxDateEditGezaehltAm->setDate(QDate::currentDate());
        ZaehlDatumGeaendert();
    });
    // The button triggers the checkable menu action instead of switching the filter row itself;
    // button and menu thus share one state.
    connect(ButtonFilterzeile, &QToolButton::clicked, ActionFilterzeile, &QAction::trigger);
    connect(ActionFilterzeile, &QAction::toggled, this, [this](bool an) { AktuellerView->setFilterRowVisible(an); });
    connect(ActionFilterZuruecksetzen, &QAction::triggered, this, [this] { FilterZuruecksetzen(); });
    // A changed filter alters both whether there is something to reset and the number shown in the
    // title.
    AktuellerView->onFilterChanged = [this](grid::GridView *) {
        ActionFilterZuruecksetzen->setEnabled(!AktuellerView->filterText().isEmpty());
        TitelAktualisieren();
    };
    // A header click orders the rows on the server.
    AktuellerView->onSortingChanged = [this](grid::GridView *v) {
        HourglassCursor sanduhr;
        try {
            // The model is closed while the ordering of its query is exchanged and opened
            // afterwards, which runs the query with the new order.
            m_modell->close();
            TGridViewEreignisse::sortierungErstellen(v, Positionstabelle, m_modell->serverQuery());
            m_modell->open();
        } catch (const std::exception &e) {
            MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Sortieren der Daten ist ein Fehler aufgetreten!"),
                                              QString::fromUtf8(e.what()));
            // A failed sort falls back to the unordered query. The model may have been left closed
            // by the failure, and the grid would then stay empty, so it is opened again if needed.
            m_modell->serverQuery().clearOrdering();
            if (!m_modell->isOpen())
                m_modell->open();
        }
    };
    connect(ButtonProdukteEinlesen, &QPushButton::clicked, this, [this] { ProdukteEinlesen(); });
    connect(ButtonZaehllisteDrucken, &QPushButton::clicked, this, [this] { ZaehllisteDrucken(); });
    connect(ActionZaehlliste, &QAction::triggered, this, [this] { ZaehllisteDrucken(); });
    connect(ActionBewertungsliste, &QAction::triggered, this, [this] { BewertungslisteDrucken(); });
    connect(ButtonWerteEintragen, &QPushButton::clicked, this, [this] { GezaehlteWerteEintragen(); });
    connect(ButtonBewertung, &QPushButton::clicked, this, [this] { BewertungDurchfuehren(); });
    connect(ButtonAbschliessen, &QPushButton::clicked, this, [this] { InventurAbschliessen(); });
    // With the window as context object the connection ends together with the window, even if the
    // module lives longer.
    connect(&m_dm, &TFO_InventurNeuBearbeitenDM::positionenGeaendert, this, [this] { positionenNeuLesen(); });
    // A count typed into a row entered by another of its cells goes into its counted stock.
    connect(AktuellerView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &zelle) { IstBestandFokussieren(zelle); });

    m_modell->reread();
    if (m_modell->rowCount() == 0 && m_dm.positionen().isOpen())
        m_modell->open();
    TitelAktualisieren();
    // Comes after the reread because the buttons for the count list and the entry of counts depend
    // on there being positions.
    SchritteAktualisieren();
    if (m_dm.SchreibschutzAktiv)
        editors::makeInputsReadOnly(this, {ButtonAbbrechen, GroupBoxPositionen});
}

// Defined here, where TGridActionsBereitstellen is a complete type; the unique_ptr GridActions
// needs that to delete its object.
TFO_InventurNeuBearbeiten01::~TFO_InventurNeuBearbeiten01() = default;

// Runs before each opening of the menu. Clearing first keeps entries from piling up, and the grid
// pointer and title are set anew so that they carry the number valid at this moment.
void TFO_InventurNeuBearbeiten01::popupAufbauen()
{
    PopupMenuPositionen->clear();
    GridActions->AktualisiereGridZeiger(cxGrid, QStringLiteral("Positionen der Inventur %1").arg(m_dm.ZuVerwendendeInventurnummer),
                                        daInventuren);
    EditorGridDruckOptionenSetzen(GridActions->gabDruckOptionen);
    // The order matters: all view options are switched on first, then grouping and the table
    // filter are taken away again.
    TGridActionsAnsichtsOptionen optionen;
    AnsichtsOptionenAlleAktivieren(optionen);
    optionen.GruppierFeld = false;
    optionen.Gruppierung = false;
    optionen.Tabellenfilter = false;
    GridActions->gabPopupMenu = PopupMenuPositionen;
    GridActions->ErgaenzeMenuEintraege(optionen);
}

// Creates the grid columns from one table. The kind in each row decides the editor and the number
// format; a column that starts hidden can still be brought in through the customization.
void TFO_InventurNeuBearbeiten01::spaltenAnlegen()
{
    struct S
    {
        const char *feld, *titel;
        bool sichtbar;
        int art; // 0 text, 1 quantity, 2 price or value, 3 date, 4 user
    };
    const S spalten[] = {
        {"PRODUCTNO", "Produkt-Nr.", true, 0},
        {"PRODUCT_BRIEF_DESCRIPTION", "Kurzbezeichnung", true, 0},
        {"ESTIMATED_AMOUNT", "Soll-Bestand", true, 1},
        {"ACTUAL_AMOUNT", "Ist-Bestand", true, 1},
        {"PRICENET_P", "EK-Bewertungspreis", true, 2},
        {"ESTIMATED_STOCKVALUE_P", "Soll-EK-Warenwert", true, 2},
        {"ACTUAL_STOCKVALUE_P", "Ist-EK-Warenwert", true, 2},
        {"PRICENET_S", "VK-Bewertungspreis", true, 2},
        {"ESTIMATED_STOCKVALUE_S", "Soll-VK-Warenwert", true, 2},
        {"ACTUAL_STOCKVALUE_S", "Ist-VK-Warenwert", true, 2},
        {"STORAGE_AREA_ID", "Lagerort", false, 0},
        {"DIFFERENCE_AMOUNT", "Bestand-Differenz", false, 1},
        {"DIFFERENCE_STOCKVALUE_P", "EK-Warenwert-Differenz", false, 2},
        {"DIFFERENCE_STOCKVALUE_S", "VK-Warenwert-Differenz", false, 2},
        {"COUNTED_AT", "gezählt am", false, 3},
        {"COUNTED_BY", "gezählt von", false, 4},
        {"RECORDED_AT", "eingetragen am", false, 3},
        {"RECORDED_BY", "eingetragen von", false, 4},
        {"NOTES", "Anmerkungen", false, 0},
    };
    // Without basic settings, quantities and prices are both shown with two decimals.
    const TGrundEinstellungen *ge = AktiveGrundEinstellungen();
    const int mengenStellen = ge ? ge->NachkommaStellenMengen : 2;
    const int preisStellen = ge ? ge->NachkommaStellenEinzelpreis : 2;
    // Builds a format with a positive and a negative part: for 3 decimals the result is
    // ",0.000;-,0.000".
    const auto format = [](int stellen) {
        return QStringLiteral(",0.") + QString(stellen, QLatin1Char('0')) + QStringLiteral(";-,0.") + QString(stellen, QLatin1Char('0'));
    };
    QVector<grid::LookupItem> benutzer;
    // benutzerFuellen insists on a pick list; here just the lookup items are needed, for the two
    // user columns.
    ui::PickItemList unbenutzt;
    benutzerFuellen(unbenutzt, &benutzer);
    for (const S &s : spalten) {
        grid::GridColumn *c = AktuellerView->addColumn(QStringLiteral("cxGridDBTableViewPositionen") + QLatin1String(s.feld),
                                                       QLatin1String(s.feld), QString::fromUtf8(s.titel));
        c->setVisible(s.sichtbar);
        c->setVisibleForCustomization(true);
        // Quantities and values share the currency editor and differ in the number of decimals
        // alone.
        if (s.art == 1 || s.art == 2) {
            c->setEditorKind(grid::EditorKind::Currency);
            c->editor().displayFormat = format(s.art == 1 ? mengenStellen : preisStellen);
        } else if (s.art == 3) {
            c->setEditorKind(grid::EditorKind::Date);
        } else if (s.art == 4) {
            c->setEditorKind(grid::EditorKind::LookupComboBox);
            c->editor().lookupItems = benutzer;
        }
    }
}

// The callers test the result for null before using the column.
grid::GridColumn *TFO_InventurNeuBearbeiten01::Spalte(const QString &feld) const { return AktuellerView->columnByFieldName(feld); }

// Fills the pick lists of the header and the preset for the counting user. It has to run before
// the binding is refreshed and before nummernkreisAnzeigen selects the current number range.
void TFO_InventurNeuBearbeiten01::listenFuellen()
{
    ui::PickItemList typen;
    typen.add(QStringLiteral("(keine Angabe)"), 0);
    typen.add(QStringLiteral("Stichtaginventur"), 1);
    typen.add(QStringLiteral("Permanente Inventur"), 2);
    cxComboBoxInventurtyp->setItems(typen);
    ui::PickItemList orte;
    orte.add(QStringLiteral("(alle)"), -1);
    orte.add(QStringLiteral("Hauptlager"), 1);
    cxComboBoxLagerort->setItems(orte);
    ui::PickItemList status;
    // Relies on the status values being consecutive from tisGestartet to tisGebuchtAbgeschlossen;
    // a gap would produce an entry for a status that does not exist.
    for (int s = tisGestartet; s <= tisGebuchtAbgeschlossen; ++s)
        status.add(InventurStatusText(s), s);
    cxComboBoxStatus->setItems(status);
    ui::PickItemList benutzer, gezaehlt;
    benutzerFuellen(benutzer, nullptr);
    cxComboBoxSachbearbeiter->setItems(benutzer);
    cxComboBoxGezaehltVon->setItems(benutzer);

    lookups::TNummernKreise kreise;
    kreise.NummernkreisListeAktualisieren(m_dm.ZuVerwendendeTransaktion, nkaInventuren);
    ui::PickItemList regeln;
    QString gesucht;
    kreise.ComboboxFuellen(regeln, gesucht, m_dm.ZuVerwendendeNummernKreisID, false);
    // Entries whose value is 0 or lower are not real number ranges and are dropped. Of the values
    // -1, 0 and 4 just 4 would remain, which matches NummernKreisGewaehlt, where IDs up to 0 are
    // ignored.
    ui::PickItemList echte;
    for (const ui::PickItem &i : regeln.items())
        if (i.value.toInt() > 0)
            echte.add(i);
    cxComboBoxNummernkreis->setItems(echte);
}

// Brings range, input rule and number from the module into the controls. Without a number range,
// or with one that has no pattern, the validator is removed and free text is possible; otherwise
// the whole input must fit the pattern, upper and lower case being equal.
void TFO_InventurNeuBearbeiten01::nummernkreisAnzeigen()
{
    cxComboBoxNummernkreis->setValue(m_dm.ZuVerwendendeNummernKreisID);
    const QString muster = m_dm.ZuVerwendendeNummernKreisID == InventurOhneNummernKreis ? QString() : m_dm.AktNummernKreis.RegularExpression();
    if (muster.isEmpty())
        cxMaskEditInventurnummer->setValidator(nullptr);
    else
        cxMaskEditInventurnummer->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QRegularExpression::anchoredPattern(muster), QRegularExpression::CaseInsensitiveOption),
            cxMaskEditInventurnummer));
    cxMaskEditInventurnummer->setText(m_dm.ZuVerwendendeInventurnummer);
}

// Choosing the range already in use is ignored, so that it does not draw another number.
void TFO_InventurNeuBearbeiten01::NummernKreisGewaehlt()
{
    const int id = cxComboBoxNummernkreis->value().toInt();
    if (id <= 0 || id == m_dm.ZuVerwendendeNummernKreisID || m_dm.SchreibschutzAktiv)
        return;
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    m_dm.ZuVerwendendeNummernKreisID = id;
    // If the inventory is already recorded under the chosen range, the settings stored for it are
    // taken over. For a different range, the next number is determined for the current date and
    // time.
    if (documents::HoleNummernKreisIDZuVorgang(t, m_dm.InventurID(), nkaInventuren) == id)
        m_dm.AktNummernKreis.UebernehmeNummernkreisEinstellungenZuVorgangsID(t, m_dm.InventurID(), nkaInventuren);
    else
        m_dm.ZuVerwendendeInventurnummer =
            m_dm.AktNummernKreis.ErmittleNaechsteNummer(t, id, nkaInventuren, m_dm.InventurID(), QDateTime::currentDateTime());
    // Called after the module has been changed, because it reads the range ID, the pattern and the
    // number from there.
    nummernkreisAnzeigen();
    db::FbQuery &k = m_dm.kopf();
    // A field can be set only while the row is being edited; an earlier change may already have
    // started that, so edit() is called just when needed.
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("INVENTORYNO")).setString(m_dm.ZuVerwendendeInventurnummer);
    m_dm.DatenWurdenGeaendert = true;
}

// Called when the edit field is left and again from Pruefen. The comparison with the module's
// number makes the second call do nothing, and surrounding blanks do not count as a change.
void TFO_InventurNeuBearbeiten01::NummerEingegeben()
{
    const QString nummer = cxMaskEditInventurnummer->text().trimmed();
    if (nummer == m_dm.ZuVerwendendeInventurnummer || m_dm.SchreibschutzAktiv)
        return;
    // With a number range in use, the range has to accept the typed number. A result other than 0
    // means it did not: the previous number returns to the field, and module and header stay as
    // they were.
    if (m_dm.ZuVerwendendeNummernKreisID != InventurOhneNummernKreis
        && m_dm.AktNummernKreis.UebernehmeNeueFortlaufendeNummer(m_dm.ZuVerwendendeTransaktion, nummer,
                                                                 m_dm.kopf().field(QStringLiteral("INSERTDATE")).asDateTime(), true)
               != 0) {
        cxMaskEditInventurnummer->setText(m_dm.ZuVerwendendeInventurnummer);
        return;
    }
    m_dm.ZuVerwendendeInventurnummer = nummer;
    cxMaskEditInventurnummer->setText(nummer);
    db::FbQuery &k = m_dm.kopf();
    if (!k.isEditing())
        k.edit();
    // An emptied field clears INVENTORYNO instead of storing an empty text.
    if (nummer.isEmpty())
        k.field(QStringLiteral("INVENTORYNO")).clear();
    else
        k.field(QStringLiteral("INVENTORYNO")).setString(nummer);
    m_dm.DatenWurdenGeaendert = true;
}

// Changes the preset in the module alone; no position is written here.
void TFO_InventurNeuBearbeiten01::ZaehlBenutzerGeaendert()
{
    m_dm.pub_AktuellerZaehlwertBenutzer = cxComboBoxGezaehltVon->value().toInt();
}

// Keeps the counting day between the creation of the inventory and the end of the following year.
// Created on 20 November 2023, it accepts days up to 31 December 2024; 1 January 2025 and 19
// November 2023 both fall back to 20 November 2023, not to the nearer limit. An invalid date
// becomes today first and then passes the same check.
void TFO_InventurNeuBearbeiten01::ZaehlDatumGeaendert()
{
    QDate d = cxDateEditGezaehltAm->date();
    if (!d.isValid())
        d = QDate::currentDate();
    if (m_fruehestesZaehlDatum.isValid() && (d < m_fruehestesZaehlDatum || d.year() > m_fruehestesZaehlDatum.year() + 1))
        d = m_fruehestesZaehlDatum;
    // The corrected date is written back, so that the control and the module agree.
    cxDateEditGezaehltAm->setDate(d);
    m_dm.pub_AktuellesZaehlwertDatum = d;
}

// Uses the record count of the view, not of the dataset, and therefore has to be called after a
// change of the filter as well as after a reread.
void TFO_InventurNeuBearbeiten01::TitelAktualisieren()
{
    LabelTitel->setText(QStringLiteral("%1 (%2)").arg(QStringLiteral("Produkte"), gridCountText(AktuellerView->recordCount())));
}

// Derives the state of the window from the status alone, so it can be called at any time and any
// number of times. The comparisons rely on the status values rising in the order of the steps.
// Example: at tisEintragungGestartet, reading products, the count list and starting the entry are
// off and marked done, the valuation is released, and closing is still off.
void TFO_InventurNeuBearbeiten01::SchritteAktualisieren()
{
    const int s = m_dm.Status();
    const bool ro = m_dm.SchreibschutzAktiv;
    const bool positionen = m_modell->rowCount() > 0;
    const bool druck = listenVorschauVorhanden();
    // The write protection switches off the button but leaves the done mark, so a protected
    // inventory still carries how far it got.
    const auto setze = [ro](QWidget *w, bool an, bool erledigt) {
        w->setEnabled(an && !ro);
        w->setProperty("erledigt", erledigt);
    };
    // Products can be read in until the entry of counts begins; from then on the set of positions
    // can no longer be extended from here.
    const bool frueh = s <= tisZaehlungGestartet;
    setze(ButtonProdukteEinlesen, frueh, !frueh);
    setze(ButtonZaehllisteDrucken, frueh && positionen && druck, !frueh);
    // The menu action follows the button, so both ways to the count list are released under the
    // same conditions.
    ActionZaehlliste->setEnabled(ButtonZaehllisteDrucken->isEnabled());
    setze(ButtonWerteEintragen, frueh && positionen, !frueh);
    setze(ButtonBewertung, s == tisEintragungGestartet, s > tisEintragungGestartet);
    setze(ButtonAbschliessen, s == tisBewertungDurchgefuehrt, s > tisBewertungDurchgefuehrt);
    ActionBewertungsliste->setEnabled(!ro && druck && s >= tisBewertungDurchgefuehrt);
    PanelZaehlVorgaben->setVisible(s == tisEintragungGestartet);
    // The model and the view both have to allow editing: the model through the flags of the cell,
    // the view through its own switch.
    const bool eintragen = s == tisEintragungGestartet && !ro;
    m_modell->istBestandEditierbar = eintragen;
    AktuellerView->editing = eintragen;
    AktuellerView->enterEditsNextRow = true;
    if (grid::GridColumn *ist = Spalte(QStringLiteral("ACTUAL_AMOUNT")))
        ist->setProperty("editierbar", eintragen);
    // Entry may have just been released while another cell is current; no cell change would follow
    // by itself, so the move to the counted stock is made here.
    IstBestandFokussieren(AktuellerView->selectionModel()->currentIndex());
    GroupBoxAllgemein->setEnabled(s != tisGebuchtAbgeschlossen && !ro);
    setWindowTitle(s == tisGebuchtAbgeschlossen ? m_titel + QStringLiteral(" - *gesperrt*") : m_titel);
    // Shows the new status in its bound control.
    m_bindung->refresh();
}

// Moves the current cell into the counted stock of the same row while counts are entered. Rows
// without data, such as group rows, and a cell with an open editor are left alone. Setting the
// current index emits the same signal again; the test for the target column ends that second call.
// The selection is not touched.
void TFO_InventurNeuBearbeiten01::IstBestandFokussieren(const QModelIndex &Zelle)
{
    const grid::GridColumn *ist = Spalte(QStringLiteral("ACTUAL_AMOUNT"));
    if (!m_modell->istBestandEditierbar || !ist || ist->sourceColumn() < 0 || !Zelle.isValid() || Zelle.column() == ist->sourceColumn()
        || AktuellerView->rowKind(Zelle.row()) != grid::RowKind::Data || cxGrid->body()->editingCell())
        return;
    AktuellerView->selectionModel()->setCurrentIndex(Zelle.siblingAtColumn(ist->sourceColumn()), QItemSelectionModel::NoUpdate);
}

// Keeps the key and not the row number, which may belong to another position after a reread. With
// no focused record an invalid value is stored.
void TFO_InventurNeuBearbeiten01::fokusZeileMerken()
{
    const int rec = AktuellerView->focusedRecordIndex();
    m_fokusID = rec >= 0 ? m_modell->keyValue(rec) : QVariant();
}

// If nothing was remembered or the position no longer appears, the first row gets the focus; an
// empty grid is left as it is.
void TFO_InventurNeuBearbeiten01::fokusZeileWiederherstellen()
{
    if (!m_fokusID.isValid() || !AktuellerView->locateKey(m_fokusID))
        if (AktuellerView->rowCount() > 0)
            AktuellerView->setFocusedRowIndex(0);
}

// Does not adjust the buttons. A caller that may have changed the number of positions or the
// status has to call SchritteAktualisieren afterwards.
void TFO_InventurNeuBearbeiten01::positionenNeuLesen()
{
    m_modell->reread();
    TitelAktualisieren();
}

// Adds positions for the chosen products. An installed selection function replaces the built-in
// product selection; it receives the storage area and the products already in the inventory.
void TFO_InventurNeuBearbeiten01::ProdukteEinlesen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    if (!rechtErteilt("xInventuren_Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    // Remembered before the selection and the insert, because the signal for changed positions may
    // reread the grid in between.
    fokusZeileMerken();
    const InventurProduktAuswahl &auswahl = inventurProduktAuswahl();
    const std::int32_t bereich = m_dm.kopf().field(QStringLiteral("STORAGE_AREA_ID")).asInteger();
    TProduktStapel produkte;
    if (auswahl)
        produkte = auswahl(this, bereich, m_dm.ProduktIDs());
    else // in the inventory's transaction, which holds its unsaved positions
        products::ProduktStapelAuswaehlen(m_dm.ZuVerwendendeTransaktion, produkte, daInventuren, 0, spDeutsch, m_dm.InventurID(), bereich);
    // An empty selection, for instance after a cancel, ends the step without a change.
    if (produkte.isEmpty())
        return;
    {
        HourglassCursor sanduhr;
        m_dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(produkte);
    }
    positionenNeuLesen();
    fokusZeileWiederherstellen();
    cxGrid->setFocus();
    // The first positions release the buttons for the count list and the entry of counts.
    SchritteAktualisieren();
}

// Common path of both lists. The header is posted before the preview opens, so that the list is
// made from what is on the screen; if posting fails, nothing is shown and the status stays.
void TFO_InventurNeuBearbeiten01::listeDrucken(int Auswertungsart)
{
    if (m_dm.SchreibschutzAktiv || !listenVorschauVorhanden())
        return;
    if (!rechtErteilt("xInventuren_ListeDrucken")) {
        MeldungFehlendeRechte();
        return;
    }
    // Brings input that a control still holds into the header row; without it the post below would
    // miss the value typed last.
    m_bindung->commitPending();
    db::FbQuery &k = m_dm.kopf();
    if (k.isEditing() && DatensatzPostenMitWiederholung(&k, QStringLiteral("Fehler beim Speichern der Inventurdaten aufgetreten. [%s]"), true) != 0)
        return;
    // The unsaved positions are visible only in the inventory's own transaction.
    outputHooks().ListenVorschauAnzeigen(m_dm.ZuVerwendendeTransaktion, nullptr, &m_dm.positionen(), nullptr, adaInventuren,
                                         TAuswertungsArt(Auswertungsart), {m_dm.InventurID()});
    // The count list moves the status on to tisZaehlungGestartet, which still allows reading in
    // products and printing again. The valuation list leaves the status alone; the header, whose
    // editing ended with the post, is merely opened for editing again.
    if (Auswertungsart == aaInventurZaehlliste) {
        m_dm.StatusSetzen(tisZaehlungGestartet);
        SchritteAktualisieren();
    } else if (!k.isEditing()) {
        k.edit();
    }
}

void TFO_InventurNeuBearbeiten01::ZaehllisteDrucken()
{
    listeDrucken(aaInventurZaehlliste);
}

void TFO_InventurNeuBearbeiten01::BewertungslisteDrucken() { listeDrucken(aaInventurBewertungsliste); }

// The order is essential: the module starts the entry, SchritteAktualisieren then makes the
// counted stock editable, and after that an editor can open in it. Without a focused row the index
// is negative, and qMax turns it into the first row.
void TFO_InventurNeuBearbeiten01::GezaehlteWerteEintragen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    m_dm.pub_EintragungStarten();
    SchritteAktualisieren();
    if (grid::GridColumn *ist = Spalte(QStringLiteral("ACTUAL_AMOUNT")))
        if (AktuellerView->rowCount() > 0)
            cxGrid->editCell(qMax(0, AktuellerView->focusedRowIndex()), ist);
}

// Values the inventory in two stages: first the missing counts are settled, then the prices and
// values are worked out. If the first stage returns false, the second is skipped.
void TFO_InventurNeuBearbeiten01::BewertungDurchfuehren()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    // Comes before the focus is remembered, because removing a filter sets the focus to the first
    // row.
    FilterZuruecksetzen();
    fokusZeileMerken();
    bool ok = m_dm.FehlendeIstBestaendeBehandeln();
    // Read again even if the step was broken off, so the grid shows whatever the first stage left
    // in the positions.
    positionenNeuLesen();
    if (ok) {
        HourglassCursor sanduhr;
        ok = m_dm.pub_BewertungDurchfuehren() == 0;
    }
    positionenNeuLesen();
    fokusZeileWiederherstellen();
    // The status advances after success alone; otherwise the valuation button stays released and
    // the step can be repeated.
    if (ok) {
        m_dm.StatusSetzen(tisBewertungDurchgefuehrt);
        SchritteAktualisieren();
    }
}

// The right is asked for before the filter is removed, so a refused user finds the grid unchanged.
void TFO_InventurNeuBearbeiten01::InventurAbschliessen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    // Closing books the differences into the stock: that is the right "Buchen", not editing.
    if (!rechtErteilt("xInventuren_Buchen")) {
        MeldungFehlendeRechte();
        return;
    }
    FilterZuruecksetzen();
    m_dm.Abschliessen();
    // The outcome of closing is read from the status: if that has not moved on, the button stays
    // released; once it is tisGebuchtAbgeschlossen, the header is disabled and the title shows the
    // lock.
    SchritteAktualisieren();
}

// Without an active filter the method returns at once, which leaves the focused row where it is;
// otherwise the focus goes to the first row of the full list.
void TFO_InventurNeuBearbeiten01::FilterZuruecksetzen()
{
    if (AktuellerView->filterText().isEmpty())
        return;
    HourglassCursor sanduhr;
    AktuellerView->clearFilter();
    ActionFilterZuruecksetzen->setEnabled(false);
    if (AktuellerView->rowCount() > 0)
        AktuellerView->setFocusedRowIndex(0);
    TitelAktualisieren();
}

// Collects the last input, checks it and saves. The number is fetched separately because it is not
// part of the binding and its field may not have reported the end of editing yet.
// DatensatzPruefung returns the name of the offending field, or an empty text when the record may
// be saved.
bool TFO_InventurNeuBearbeiten01::Pruefen()
{
    m_bindung->commitPending();
    NummerEingegeben();
    const QString feld = m_dm.DatensatzPruefung();
    if (!feld.isEmpty()) {
        showValidationErrors(m_dm.SteuerElementZuordnung, *JvBalloonHintInfo, feld);
        return false;
    }
    // Saved while the window is open: a failed post keeps everything typed.
    return m_dm.Speichern();
}

// Closing passes through here for both buttons. A negative decision means that the window stays
// open, for example after a failed check or save.
void TFO_InventurNeuBearbeiten01::done(int result)
{
    // Must come before the decision, because Pruefen may show a new balloon during it.
    JvBalloonHintInfo->hideBalloon();
    // A protected inventory is never saved: accepting is turned into rejecting before the decision
    // is made.
    if (m_dm.SchreibschutzAktiv && result == QDialog::Accepted)
        result = QDialog::Rejected;
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] { return Pruefen(); });
    if (entscheidung < 0)
        return;
    FeroltForm::done(entscheidung);
}

} // namespace ferolt::processing
