/*
 * Builds the product pick window and hands the ticked products to the data module that opened it.
 * The constructor sets up two grid views, one for documents and one for inventory, and picks one
 * by the data module's mode; data is bound only on the first show. Model puts a tick and a
 * quantity column behind the query's own columns and holds their values in memory, so the query is
 * not written to. Closing through done saves the settings first and then, if the user accepted,
 * fills AusgewaehlteProdukte before the base class ends the dialog.
 */
#include "uFO_ProduktStapelAuswahlAnzeigen01.h"

#include "LanguageColumns.h"
#include "ProductPickColumns.h"
#include "ProductQueries.h"
#include "uFO_ProduktStapelAuswahlAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/CustomFieldColumns.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridExportExcel.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::products {

using contacts::ErgebnisAbgebrochen;
using contacts::ErgebnisUebernommen;

namespace {

const QString StapelEinstellungsname = QStringLiteral("FO_ProduktStapelAuswahlAnzeigen01");
const QString StapelStoreAbschnitt = QStringLiteral("cxPropertiesStoreProduktStapel");
const QString FeldAuswahl = QStringLiteral("AUSGEWAEHLT");
const QString FeldMenge = QStringLiteral("MENGE");
// The same list goes to SprachSpaltenPlatzieren on first show and to SprachSpaltenZuruecknehmen on
// closing, so both calls work on the same columns.
const QStringList SprachPraefixe = {QStringLiteral("BRIEF_DESCRIPTION_L"), QStringLiteral("PLAIN_DESCRIPTION_L")};

// Gives null while the global object or its configuration is not there. Callers have to test the
// result and fall back to an empty format.
const TGrundEinstellungen *grundEinstellungen()
{
    const TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}

// Several prices: the cheapest shown after "ab ".
QString stapelPreisText(const QVariant &wert)
{
    // The sign is a marker, not an amount: -12.5 means several prices with 12.5 as the lowest and
    // is shown as "ab " plus the text for 12.5, while 12.5 is shown plain. An empty value becomes
    // 0 and takes the plain path.
    const double v = wert.toDouble();
    return v < 0 ? QStringLiteral("ab ") + detail::amountText(-v, false) : detail::amountText(v, false);
}

} // namespace

// The query's rows with the two cells of the selection band, kept per row key so that a
// refresh, a sort or a filter leaves the user's ticks and quantities alone.
class TFO_ProduktStapelAuswahlAnzeigen01::Model : public grid::DatasetModel
{
public:
    // mitMenge is false in inventory mode. The quantity column then still exists, but it stays
    // empty and refuses edits.
    Model(QObject *parent, bool mitMenge) : grid::DatasetModel(parent), m_mitMenge(mitMenge) {}

    // Calls the base class's columnCount by name, because the override below already adds the two
    // extra columns. With 30 query columns the tick is column 30 and the quantity column 31. Both
    // numbers move when the query's field count changes, so ask for them each time and do not
    // store them.
    int spalteAuswahl() const { return grid::DatasetModel::columnCount(); }
    int spalteMenge() const { return spalteAuswahl() + 1; }

    int columnCount(const QModelIndex &parent = {}) const override
    {
        // A valid parent gives 0 because the model is a flat table. The two extra columns are
        // counted in both modes.
        return parent.isValid() ? 0 : grid::DatasetModel::columnCount() + 2;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.column() < spalteAuswahl())
            return grid::DatasetModel::data(index, role);
        // The band cells answer only the display and edit roles. The tick is therefore an ordinary
        // boolean value, not a Qt check state.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // Ticks and quantities are looked up by the row's key, not by its position, since the
        // position changes with each new sort order.
        const qint64 key = keyValue(index.row()).toLongLong();
        if (index.column() == spalteAuswahl())
            return m_auswahl.value(key, false);
        if (!m_mitMenge)
            return {};
        // A row nobody has touched shows 1. A key that is present with an empty value means the
        // user cleared the cell, and the cell then stays empty instead of falling back to 1.
        return m_menge.contains(key) ? m_menge.value(key) : QVariant(1.0);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Only the two extra columns can be written. An edit to a query column is refused here and
        // does not reach the base class.
        if (role != Qt::EditRole || !index.isValid() || index.column() < spalteAuswahl())
            return false;
        const qint64 key = keyValue(index.row()).toLongLong();
        // An emptied quantity is stored as an empty QVariant, which data() tells apart from a
        // missing key. Text that is no number becomes 0, and such a row is left out when the
        // products are taken over.
        if (index.column() == spalteAuswahl())
            m_auswahl[key] = value.toBool();
        else if (m_mitMenge)
            m_menge[key] = value.isNull() || value.toString().isEmpty() ? QVariant() : QVariant(value.toDouble());
        else
            return false;
        // After the first show this signal also runs ActionsDeAktivieren, so a changed tick
        // updates the take button at once.
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = grid::DatasetModel::flags(index);
        // The editable flag follows the same conditions as setData: the tick in both modes, the
        // quantity only with m_mitMenge.
        if (index.isValid() && (index.column() == spalteAuswahl() || (m_mitMenge && index.column() == spalteMenge())))
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < spalteAuswahl())
            return grid::DatasetModel::headerData(section, orientation, role);
        // Sections below spalteAuswahl were handed to the base class above, so whatever is not the
        // tick here is the quantity.
        const bool auswahl = section == spalteAuswahl();
        switch (role) {
        case Qt::DisplayRole:
        case grid::FieldNameRole:
            // These must be the field names the view's columns are created with in the
            // constructor, FeldAuswahl and FeldMenge.
            return auswahl ? FeldAuswahl : FeldMenge;
        case grid::ValueTypeRole:
            return auswahl ? QStringLiteral("Boolean") : QStringLiteral("Float");
        default:
            return {};
        }
    }
    // Every row, also those the filter hides.
    void alleSetzen(const std::function<bool(bool)> &neu)
    {
        // neu receives the old tick and returns the new one, so one loop serves select all, select
        // none and invert. A row without an entry counts as not ticked.
        for (int r = 0; r < rowCount(); ++r) {
            const qint64 key = keyValue(r).toLongLong();
            m_auswahl[key] = neu(m_auswahl.value(key, false));
        }
        // One signal covers the whole tick column instead of one per row. Without rows the last
        // index would be built from row -1, hence the test.
        if (rowCount() > 0)
            emit dataChanged(index(0, spalteAuswahl()), index(rowCount() - 1, spalteAuswahl()));
    }

private:
    bool m_mitMenge;
    // A missing key means not ticked. Entries are not removed when a row leaves the data, so a row
    // that returns with the same key has its tick again.
    QHash<qint64, bool> m_auswahl;
    // Three states: no key stands for the default of 1, an empty value for a cleared cell, a
    // number for what was entered.
    QHash<qint64, QVariant> m_menge;
};

// Keeps the filter row's visibility of both views.
struct TFO_ProduktStapelAuswahlAnzeigen01::Store : PropertiesStore
{
    // Only keeps the pointer. The form creates its Store before the views exist, so the views may
    // be used in storeTo and restoreFrom but not here.
    explicit Store(TFO_ProduktStapelAuswahlAnzeigen01 *f) : form(f) {}
    void storeTo(SettingsText &text) const override
    {
        // Both views are written although one window shows only one of them. The hidden view's
        // value was read on first show and goes back unchanged, so closing in one mode keeps the
        // setting of the other.
        for (grid::GridView *v : {form->cxGridDBBandedTableViewProduktStapel, form->cxGridDBBandedTableViewInventurProdukte})
            text.setValue(StapelStoreAbschnitt, v->name() + QStringLiteral(".FilterRow.Visible"),
                          v->filterRowVisible() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    void restoreFrom(const SettingsText &text) override
    {
        for (grid::GridView *v : {form->cxGridDBBandedTableViewProduktStapel, form->cxGridDBBandedTableViewInventurProdukte}) {
            const QString f = v->name() + QStringLiteral(".FilterRow.Visible");
            // A missing entry leaves the constructor's setting, which is a visible filter row.
            // Text other than exactly "True" hides the row.
            if (text.hasValue(StapelStoreAbschnitt, f))
                v->setFilterRowVisible(text.value(StapelStoreAbschnitt, f) == QLatin1String("True"));
        }
    }
    TFO_ProduktStapelAuswahlAnzeigen01 *form;
};

// dm is kept as a reference and used until the window closes, so it must outlive the form. Nothing
// is read from the query here; that waits for ersteAnzeige.
TFO_ProduktStapelAuswahlAnzeigen01::TFO_ProduktStapelAuswahlAnzeigen01(TFO_ProduktStapelAuswahlAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_store(std::make_unique<Store>(this))
{
    setObjectName(StapelEinstellungsname);
    setWindowTitle(QStringLiteral("Produktauswahl..."));
    resize(1008, 704);
    setMinimumSize(600, 500);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    ferolt::ui::EnterAsTab::install(this);
    m_formStatus = std::make_unique<TFormStatusFerolt>(this, fsvvJvFormStorage);

    auto *layout = new QVBoxLayout(this);
    m_titel = new ListTitleBar(QStringLiteral("Produkte"), this);
    m_titel->setObjectName(QStringLiteral("RzPanelOben"));
    layout->addWidget(m_titel);
    cxGridProduktStapel = new grid::GridControl(this);
    cxGridProduktStapel->setObjectName(QStringLiteral("cxGridProduktStapel"));
    layout->addWidget(cxGridProduktStapel, 1);

    auto *unten = new QHBoxLayout;
    // Creates the action and a label that looks like a link and triggers it. The action is written
    // into the member passed by reference. The text goes into HTML and is therefore escaped, and
    // the anchor is needed because QLabel sends linkActivated only for links.
    auto verweis = [this, unten](const QString &text, QAction *&aktion) {
        aktion = new QAction(text, this);
        auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), this);
        connect(l, &QLabel::linkActivated, aktion, &QAction::trigger);
        unten->addWidget(l);
    };
    verweis(QStringLiteral("alle auswählen"), ActionAlleAuswaehlen);
    verweis(QStringLiteral("alle abwählen"), ActionAlleAbwaehlen);
    verweis(QStringLiteral("Auswahl umkehren"), ActionAuswahlUmkehren);
    unten->addStretch(1);
    layout->addLayout(unten);
    connect(ActionAlleAuswaehlen, &QAction::triggered, this, [this] { auswahlAendern(Auswahl::Alle); });
    connect(ActionAlleAbwaehlen, &QAction::triggered, this, [this] { auswahlAendern(Auswahl::Keine); });
    connect(ActionAuswahlUmkehren, &QAction::triggered, this, [this] { auswahlAendern(Auswahl::Umkehren); });
    m_buttons = std::make_unique<contacts::TakeCancelRow>(contacts::addTakeCancelRow(this, layout));
    connect(m_buttons->takeAction, &QAction::triggered, this, &TFO_ProduktStapelAuswahlAnzeigen01::uebernehmen);

    // Both views: the selection band and the data band.
    auto ansicht = [this](const QString &name) {
        // The view's name also prefixes its column names and its entries in the settings, so the
        // two names must stay different and unchanged for saved settings to be found again.
        grid::GridView *v = cxGridProduktStapel->addView(grid::ViewKind::DBBandedTable, name);
        v->setKeyFieldName(QStringLiteral("ID"));
        v->setFilterRowVisible(true);
        v->setGroupByBox(false);
        v->setColumnAutoWidth(true);
        v->editing = true;
        v->addBand(QStringLiteral("Auswahl"));
        v->addBand(QStringLiteral("Produkte"));
        return v;
    };
    cxGridDBBandedTableViewProduktStapel = ansicht(QStringLiteral("cxGridDBBandedTableViewProduktStapel"));
    cxGridDBBandedTableViewInventurProdukte = ansicht(QStringLiteral("cxGridDBBandedTableViewInventurProdukte"));
    // The mode picks the view here and the kind of model further down, while later methods ask the
    // data module again. It must therefore not change during the life of the window.
    const bool inv = inventur();
    m_view = inv ? cxGridDBBandedTableViewInventurProdukte : cxGridDBBandedTableViewProduktStapel;

    // Columns of band 0, whose values live in Model and not in the query. Filtering and sorting
    // are switched off for them, and the user cannot add or remove them in the column selection.
    auto auswahlSpalte = [](grid::GridView *v, const QString &feldName, const QString &titel, int breite) {
        grid::GridColumn *c = v->addColumn(v->name() + feldName, feldName, titel);
        c->setCaption(titel); // the tick column has none
        c->setBandIndex(0);
        c->setWidth(breite);
        c->setFiltering(false);
        c->setSorting(false);
        c->setVisibleForCustomization(false);
        return c;
    };
    // Columns of band 1, read from the query. sichtbar is the starting state and angeboten decides
    // whether the user may show the column at all. A width of 0 leaves the grid's own default.
    auto datenSpalte = [](grid::GridView *v, const QString &feldName, const QString &titel, bool sichtbar, int breite,
                          bool angeboten = true) {
        grid::GridColumn *c = v->addColumn(v->name() + feldName, feldName, titel);
        c->setBandIndex(1);
        c->setVisible(sichtbar);
        c->setVisibleForCustomization(angeboten);
        if (breite > 0)
            c->setWidth(breite);
        return c;
    };
    // Can be null, so each format taken from it has an empty string as fallback.
    const TGrundEinstellungen *ge = grundEinstellungen();
    const QString mengenAnzeige = MengenFormat();
    const QString mengenEdit = ge ? ge->EditierFormatMengen : QString();
    const QString betraege = ge ? ge->AnzeigeFormatBetraegeOhneWaehrung : QString();

    // The columns both views share; invView changes widths, visibility and the extra PRODUCTID.
    // The lambda captures locals by reference and may only be used inside this constructor.
    auto gemeinsam = [&](grid::GridView *v, bool invView) {
        datenSpalte(v, QStringLiteral("ID"), QStringLiteral("ID"), false, 0, false);
        // In the inventory view ID identifies the row and PRODUCTID the product. The take-over
        // reads PRODUCTID there, so this field has to stay in the query.
        if (invView)
            datenSpalte(v, QStringLiteral("PRODUCTID"), QStringLiteral("PRODUCTID"), false, 0, false);
        datenSpalte(v, QStringLiteral("PRODUCTNO"), QStringLiteral("Nr."), true, invView ? 49 : 48);
        datenSpalte(v, QStringLiteral("PRODUCTNO_EXTERNAL"), QStringLiteral("Nr. 2"), false, 60);
        grid::GridColumn *kat = datenSpalte(v, QStringLiteral("PRODUCTCATEGORY"), QStringLiteral("Kategorie"), true, invView ? 91 : 84);
        // Every language gets its two columns, but only language 1 is offered for selection.
        // Columns 2 to 8 start hidden, and ersteAnzeige then passes the document's language to
        // SprachSpaltenPlatzieren.
        for (int n = 1; n <= 8; ++n) {
            const QString sprache = PickSprachName(n);
            datenSpalte(v, PickFeld("BRIEF_DESCRIPTION_L", n), QStringLiteral("Kurzbezeichnung (%1)").arg(sprache), n == 1,
                        n == 1 ? (invView ? 155 : 191) : 0, n == 1);
            datenSpalte(v, PickFeld("PLAIN_DESCRIPTION_L", n), QStringLiteral("Beschreibung (%1)").arg(sprache), n == 1 && !invView,
                        n == 1 ? 290 : 0, n == 1)
                ->setEditorKind(grid::EditorKind::Memo);
        }
        grid::GridColumn *einheit = datenSpalte(v, QStringLiteral("ENTITYCODE"), QStringLiteral("Einheit"), true, invView ? 45 : 48);
        for (grid::GridColumn *c : {kat, einheit})
            c->setEditorKind(grid::EditorKind::ImageComboBox);
        datenSpalte(v, QStringLiteral("VATCODE"), QStringLiteral("VATCODE"), false, 0, false);
        for (const char *f : {"DEFAULTPURCHASEPRICE", "DEFAULTSALEPRICE"}) {
            // Wrapped in QByteArray so that the text is compared; two const char pointers would
            // compare addresses.
            const bool vk = QByteArray(f) == "DEFAULTSALEPRICE";
            grid::GridColumn *c = datenSpalte(v, QString::fromLatin1(f), vk ? QStringLiteral("VK-Preis") : QStringLiteral("EK-Preis"),
                                              !invView, vk ? 112 : 116);
            c->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
            c->editor().displayFormat = betraege;
            // Needed because a negative price marks a lowest price; without this hook the cell
            // would show a minus sign.
            c->editor().onGetDisplayText = stapelPreisText;
        }
        datenSpalte(v, QStringLiteral("PICTURE"), QStringLiteral("Bild"), false, 60)->setEditorKind(grid::EditorKind::BlobImage);
        datenSpalte(v, QStringLiteral("PICTURE_SCALED"), QStringLiteral("Bild klein"), false, 60)->setEditorKind(grid::EditorKind::BlobImage);
        datenSpalte(v, QStringLiteral("NOTES"), QStringLiteral("Anmerkungen"), false, 0)->setEditorKind(grid::EditorKind::Memo);
        // The field name serves as a first title. ersteAnzeige later calls
        // KonfigurierteIndividuelleFelderEinrichten on the view for these fields.
        for (int n = 1; n <= 20; ++n)
            datenSpalte(v, PickFeld("INDIVIDUAL", n), PickFeld("INDIVIDUAL", n), false, 20);
    };

    {
        grid::GridView *v = cxGridDBBandedTableViewProduktStapel;
        grid::GridColumn *tick = auswahlSpalte(v, FeldAuswahl, QString(), 32);
        tick->setEditorKind(grid::EditorKind::CheckBox);
        tick->editor().immediatePost = true;
        grid::GridColumn *menge = auswahlSpalte(v, FeldMenge, QStringLiteral("Menge"), 45);
        menge->editor().displayFormat = mengenEdit;
        gemeinsam(v, false);
    }
    {
        grid::GridView *v = cxGridDBBandedTableViewInventurProdukte;
        grid::GridColumn *tick = auswahlSpalte(v, FeldAuswahl, QString(), 42);
        tick->setEditorKind(grid::EditorKind::CheckBox);
        tick->editor().immediatePost = true;
        // Has to run before the loop at the end of this block, which looks up the two price
        // columns created here and uses the result without a null test.
        gemeinsam(v, true);
        datenSpalte(v, QStringLiteral("STORAGE_AREA_ID"), QStringLiteral("Lagerort"), true, 68)
            ->setEditorKind(grid::EditorKind::ImageComboBox);
        datenSpalte(v, QStringLiteral("MIN_STOCK_LEVEL"), QStringLiteral("Mindestbestand"), true, 94)->editor().displayFormat = mengenAnzeige;
        datenSpalte(v, QStringLiteral("MAX_STOCK_LEVEL"), QStringLiteral("Höchstbestand"), true, 87)->editor().displayFormat = mengenEdit;
        datenSpalte(v, QStringLiteral("WARN_LEVEL_INCOMING_GOODS"), QStringLiteral("Meldebestand Wareneingang"), false, 120)
            ->editor().displayFormat = mengenAnzeige;
        datenSpalte(v, QStringLiteral("WARN_LEVEL_OUTGOING_GOODS"), QStringLiteral("Meldebestand Warenabgang"), false, 120)
            ->editor().displayFormat = mengenEdit;
        grid::GridColumn *negativ = datenSpalte(v, QStringLiteral("ALLOW_NEGATIVE_STOCK"), QStringLiteral("Negativbestand erlaubt"), true, 133);
        negativ->setEditorKind(grid::EditorKind::CheckBox);
        datenSpalte(v, QStringLiteral("VALUATION_KIND_PURCHASE"), QStringLiteral("Art der EK-Bewertung"), false, 100);
        datenSpalte(v, QStringLiteral("VALUATION_PERCENTAGE_PURCHASE"), QStringLiteral("Prozentsatz des EK-Bewertungspreises"), false, 100)
            ->editor().displayFormat = ge ? ge->AnzeigeFormatFuerProzentAngaben : QString();
        datenSpalte(v, QStringLiteral("VALUATION_PRICE_PURCHASE"), QStringLiteral("Indiv. EK-Bewertungspreis"), true, 148)
            ->editor().displayFormat = betraege;
        datenSpalte(v, QStringLiteral("VALUATION_KIND_SALE"), QStringLiteral("Art der VK-Bewertung"), false, 100);
        datenSpalte(v, QStringLiteral("VALUATION_PERCENTAGE_SALE"), QStringLiteral("Prozentsatz des VK-Bewertungspreises"), false, 100)
            ->editor().displayFormat = ge ? ge->AnzeigeFormatFuerProzentAngaben : QString();
        datenSpalte(v, QStringLiteral("VALUATION_PRICE_SALE"), QStringLiteral("Indiv. VK-Bewertungspreis"), true, 150)
            ->editor().displayFormat = betraege;
        // The inventory view offers the German description and the two default prices too.
        for (const char *f : {"DEFAULTPURCHASEPRICE", "DEFAULTSALEPRICE"})
            v->columnByFieldName(QString::fromLatin1(f))->setVisibleForCustomization(true);
    }

    m_model = new Model(this, !inv);
    // Ticks hang on ID, so two inventory rows with the same PRODUCTID but different IDs are ticked
    // separately. Rows that shared an ID would share their tick as well.
    m_model->setKeyFieldName(QStringLiteral("ID"));

    m_popup = new QMenu(this);
    m_popup->addMenu(QStringLiteral("Ansicht-Optionen"));
    ActionExportMSExcel = m_popup->addAction(QStringLiteral("Export nach MS-Excel..."));
    cxGridProduktStapel->setPopupMenu(m_popup);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGridProduktStapel);
    // The menu is completed each time it is about to open, after the actions have been pointed at
    // the grid again.
    connect(m_popup, &QMenu::aboutToShow, this, [this] {
        GridActions->AktualisiereGridZeiger(cxGridProduktStapel, QStringLiteral("Produktstapel"), daProdukte);
        TGridActionsAnsichtsOptionen o;
        o.SpaltenAuswahl = true;
        o.GruppierFeld = true;
        o.Gruppierung = true;
        GridActions->ErgaenzeMenuEintraege(o);
    });
    connect(ActionExportMSExcel, &QAction::triggered, this, [this] {
        const TGlobal *g = Global();
        // Folder and file name are joined without a separator, so pfFrontend has to end with one.
        // Without global paths the bare name "Produkte.xls" remains, which is relative to the
        // working directory.
        const QString ordner = g && g->glPfade ? g->glPfade->pfFrontend : QString();
        const QString datei = ordner + QStringLiteral("Produkte.xls");
        // An export service that has been set takes the place of the built-in export.
        if (const auto &export_ = gridAktionsDienste().excelExport)
            export_(cxGridProduktStapel, datei);
        else
            GridNachExcelExportieren(cxGridProduktStapel, datei, daProdukte);
    });

    connect(cxGridProduktStapel, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        // Group rows do not stand for a product, so a double click on one takes nothing over.
        if (m_view->rowKind(row) != grid::RowKind::Data)
            return;
        // A double click into the selection band edits there.
        grid::GridColumn *c = cxGridProduktStapel->columnOfSection(cxGridProduktStapel->body()->currentIndex().column());
        if (c && c->bandIndex() == 0)
            return;
        // Goes through the button's action, so a double click ends in uebernehmen with the same
        // check as the button.
        m_buttons->takeAction->trigger();
    });
    connect(m_titel->showAction(), &QAction::triggered, this, &TFO_ProduktStapelAuswahlAnzeigen01::filterZeileUmschalten);
    connect(m_titel->resetAction(), &QAction::triggered, this, &TFO_ProduktStapelAuswahlAnzeigen01::filterZuruecksetzen);
    // No filter is set yet; filterGeaendert enables the action once there is a filter text.
    m_titel->resetAction()->setEnabled(false);
}

TFO_ProduktStapelAuswahlAnzeigen01::~TFO_ProduktStapelAuswahlAnzeigen01()
{
    // The helper works on the grid, which is a child widget and is still alive at this point; Qt
    // deletes the children only after this body. The window state is saved here, while done saves
    // the grid layout and the filter row settings.
    GridActions.reset();
    if (m_formStatus)
        m_formStatus->FormStatusSpeichern();
}

bool TFO_ProduktStapelAuswahlAnzeigen01::inventur() const { return m_dm.Inventurmodus(); }

QAction *TFO_ProduktStapelAuswahlAnzeigen01::uebernehmenAction() const { return m_buttons->takeAction; }
QAction *TFO_ProduktStapelAuswahlAnzeigen01::abbrechenAction() const { return m_buttons->cancelAction; }

void TFO_ProduktStapelAuswahlAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Qt sends show events again, for instance after the window was hidden, but the set-up and its
    // connections must be made only once.
    if (!m_angezeigt)
        ersteAnzeige();
}

// Restores the saved state, then binds the data, then fills lists and places the columns that
// depend on the call. The saved layout is loaded first so that the later steps act on top of it.
void TFO_ProduktStapelAuswahlAnzeigen01::ersteAnzeige()
{
    // Set before the work starts, so a further show event during the set-up does not run it twice.
    // done also uses the flag to tell whether there is anything to save.
    m_angezeigt = true;
    m_formStatus->FormStatusWiederherstellen();
    cxGridProduktStapel->setActiveView(m_view);
    filterZeileKnopfAktualisieren();

    // Holds the view back until the endUpdate further down; the two calls must stay paired.
    m_view->beginUpdate();
    FormEinstellungenWiederherstellen(m_store.get(), StapelEinstellungsname);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridProduktStapel, layoutDatei);
    GridSpeicherOptionenRegistrieren(cxGridProduktStapel);
    GridStandardEinstellungenSetzen(cxGridProduktStapel, nullptr);

    db::FbQuery &q = m_dm.AktuelleAbfrage();
    m_model->setDataSet(&q);
    // The query is open already (or could not be opened); the model reads what it holds.
    if (q.isOpen())
        m_model->open();
    m_view->setDataModel(m_model);
    // Rows, selection and cell values can each change whether a take-over is possible, so all
    // three signals lead to the same check.
    connect(m_view, &grid::GridView::rowsChanged, this, &TFO_ProduktStapelAuswahlAnzeigen01::ActionsDeAktivieren);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFO_ProduktStapelAuswahlAnzeigen01::ActionsDeAktivieren);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TFO_ProduktStapelAuswahlAnzeigen01::ActionsDeAktivieren);
    m_view->onFilterChanged = [this](grid::GridView *) { filterGeaendert(); };
    connect(m_view, &grid::GridView::sortingChanged, this, [this] { m_view->expandAll(); });
    m_view->onKeyDown = [](grid::GridView *v, int key, Qt::KeyboardModifiers m) {
        glGridViewEreignisse().cxGridViewKeyDownGrouping(v, key, m);
    };
    // Server-side sorting is given the source that belongs to the mode: the view of stockable
    // products for inventory, the product table otherwise.
    GridServerSortierungEinrichten(cxGridProduktStapel, inventur() ? QStringLiteral("VIE_STOCKABLE_PRODUCTS") : QStringLiteral("BAS_PRODUCTS"));

    TitelAktualisieren();
    m_view->expandAll();
    // Sets the take button's starting state, since the signals connected above report only later
    // changes.
    ActionsDeAktivieren();
    if (const lookups::LookupLists *l = lookups::LookupLists::current())
        EinheitenUndKategorienFuellen(m_view, *l);
    if (inventur()) {
        // The area's label, not its ID.
        ui::PickItemList orte;
        for (const auto &[id, text] : m_dm.Lagerorte())
            orte.add(text, id);
        BildListeSetzen(m_view->columnByFieldName(QStringLiteral("STORAGE_AREA_ID")), orte);
    }
    contacts::KonfigurierteIndividuelleFelderEinrichten(m_view, daProdukte);
    if (!inventur())
        PreisSpaltenNachArt(m_view, m_dm.pub_AufrufDatenart);
    // Done after the layout is loaded and taken back in done before the layout is saved, so the
    // placement for one document's language does not end up in the layout file.
    SprachSpaltenPlatzieren(m_view, SprachPraefixe, int(m_dm.VorgangsSprache));
    m_view->endUpdate();
    if (m_view->rowCount() > 0)
        m_view->setFocusedRowIndex(0);
    cxGridProduktStapel->setFocus();
}

// row counts as the view shows it, with sorting, filter and groups applied, and is translated to
// the model's record first. A row without a record is ignored.
void TFO_ProduktStapelAuswahlAnzeigen01::setAusgewaehlt(int row, bool an)
{
    grid::GridColumn *c = m_view->columnByFieldName(FeldAuswahl);
    const int record = m_view->rowRecordIndex(row);
    if (c && record >= 0)
        m_model->setData(m_model->index(record, m_model->spalteAuswahl()), an, Qt::EditRole);
}

bool TFO_ProduktStapelAuswahlAnzeigen01::ausgewaehlt(int row) const
{
    const int record = m_view->rowRecordIndex(row);
    return record >= 0 && m_model->data(m_model->index(record, m_model->spalteAuswahl()), Qt::EditRole).toBool();
}

// In inventory mode Model refuses the value and nothing changes. A quantity of 0 or less is
// accepted here, but the product is then left out of the take-over.
void TFO_ProduktStapelAuswahlAnzeigen01::setMenge(int row, const QVariant &menge)
{
    const int record = m_view->rowRecordIndex(row);
    if (record >= 0)
        m_model->setData(m_model->index(record, m_model->spalteMenge()), menge, Qt::EditRole);
}

void TFO_ProduktStapelAuswahlAnzeigen01::auswahlAendern(Auswahl art)
{
    m_view->beginUpdate();
    // Inverting the ticks yes, no, no gives no, yes, yes. Rows hidden by the filter change too,
    // because alleSetzen runs over the model and not over the view.
    m_model->alleSetzen([art](bool alt) { return art == Auswahl::Alle ? true : art == Auswahl::Keine ? false : !alt; });
    m_view->endUpdate();
}

void TFO_ProduktStapelAuswahlAnzeigen01::TitelAktualisieren()
{
    m_titel->title()->setText(gridCountHeading(QStringLiteral("Produkte"), m_view));
}

void TFO_ProduktStapelAuswahlAnzeigen01::ActionsDeAktivieren()
{
    // uebernehmen makes the same test, so the button and the action agree on when products can be
    // taken.
    m_buttons->takeAction->setEnabled(contacts::uebernehmenMoeglich(m_view));
}

void TFO_ProduktStapelAuswahlAnzeigen01::filterGeaendert()
{
    // Resetting is possible only while a filter text exists. The count in the title and the take
    // button depend on the filtered rows and follow below.
    m_titel->resetAction()->setEnabled(!m_view->filterText().isEmpty());
    m_view->setFilterRowApplyChanges(grid::FilterApplyMode::OnCellExit);
    TitelAktualisieren();
    m_view->expandAll();
    ActionsDeAktivieren();
}

void TFO_ProduktStapelAuswahlAnzeigen01::filterZeileKnopfAktualisieren()
{
    m_view->setCustomizationFormVisible(false);
    m_titel->showFilterRowState(m_view->filterRowVisible());
}

void TFO_ProduktStapelAuswahlAnzeigen01::filterZeileUmschalten()
{
    m_titel->toggleFilterRow(m_view);
}

void TFO_ProduktStapelAuswahlAnzeigen01::filterZuruecksetzen()
{
    m_titel->resetFilter(m_view);
    TitelAktualisieren();
}

void TFO_ProduktStapelAuswahlAnzeigen01::uebernehmen()
{
    // Tested again because this slot is also reached by double click; if nothing can be taken, the
    // window stays open.
    if (contacts::uebernehmenMoeglich(m_view))
        done(ErgebnisUebernommen);
}

// Order matters: take back the language columns, save, collect, close. Collecting resets the
// filter, so it comes after saving, and the list is complete before the base class reports the
// result. After a cancel the list is not touched, so the caller must go by the result code.
void TFO_ProduktStapelAuswahlAnzeigen01::done(int result)
{
    if (m_angezeigt) {
        SprachSpaltenZuruecknehmen(m_view, SprachPraefixe, int(m_dm.VorgangsSprache));
        try {
            FormEinstellungenSpeichern(m_store.get(), StapelEinstellungsname);
            const QString layoutDatei = listLayoutFile(this);
            if (!layoutDatei.isEmpty())
                GridLayoutSpeichern(cxGridProduktStapel, layoutDatei);
        } catch (...) {
            // Settings that cannot be written never stop the close.
        }
        if (result == ErgebnisUebernommen)
            AusgewaehlteProdukteUebernehmen();
    }
    FeroltForm::done(result);
}

void TFO_ProduktStapelAuswahlAnzeigen01::AusgewaehlteProdukteUebernehmen()
{
    // Ticked rows the filter hides count too.
    filterZuruecksetzen();
    // Refers to the data module's own list, which is emptied first: a new take-over replaces the
    // earlier one and does not add to it.
    TProduktStapel &liste = m_dm.AusgewaehlteProdukte;
    liste.clear();
    auto wert = [this](int record, const char *name) {
        // A field the query does not have gives an empty value, which the conversions below turn
        // into 0 or an empty string.
        const int spalte = m_model->fieldIndex(QString::fromLatin1(name));
        return spalte < 0 ? QVariant() : m_model->value(record, spalte);
    };
    // Walks the rows as displayed, so the list follows the user's sorting and grouping. Group rows
    // are skipped.
    for (int row = 0; row < m_view->rowCount(); ++row) {
        if (m_view->rowKind(row) != grid::RowKind::Data || !ausgewaehlt(row))
            continue;
        const int r = m_view->rowRecordIndex(row);
        TAusgewaehltesProdukt p;
        p.Nummer = wert(r, "PRODUCTNO").toString();
        // Taken from the language 1 field, whatever language the document uses.
        p.KurzBezeichnung = wert(r, "BRIEF_DESCRIPTION_L01").toString();
        p.MehrwertSteuerCode = wert(r, "VATCODE").toInt();
        if (inventur()) {
            // The product's number is in PRODUCTID here, since ID names the inventory row. Menge
            // is not set in this mode.
            p.ID = wert(r, "PRODUCTID").toInt();
            p.LagerortID = wert(r, "STORAGE_AREA_ID").toInt();
            p.IndividuellerEKBewertungspreis = wert(r, "VALUATION_PRICE_PURCHASE").toDouble();
            p.IndividuellerVKBewertungspreis = wert(r, "VALUATION_PRICE_SALE").toDouble();
        } else {
            // An untouched row gives 1 and is taken with quantity 1, and an entry of 2.5 is taken
            // as 2.5. A cleared cell converts to 0 and is skipped despite its tick, as is a
            // negative quantity.
            const double menge = m_model->data(m_model->index(r, m_model->spalteMenge()), Qt::EditRole).toDouble();
            if (menge <= 0)
                continue;
            p.ID = wert(r, "ID").toInt();
            p.Menge = menge;
        }
        liste << p;
    }
}

} // namespace ferolt::products
