/*
 * Builds and runs the stock page of the product editor: storage areas with their levels on the
 * left, demand, valuation and stock figures on the right. It edits two rows of the editor's data
 * module, the product and its assignment to the focused storage area, and reads areas, bookings
 * and open positions through its own read-only queries. SeiteOeffnen fills the page and
 * SeiteVerlassen posts a pending assignment. Level changes are posted at once, while changes to
 * the product row are only left in edit state here. m_lagerEreignisse mutes the storage handlers
 * while code itself moves the focus or fills fields.
 */
#include "ProductStockPage.h"

#include "ProductQueries.h"
#include "ProductStockServices.h"
#include "uFO_ProduktNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/StockKindLists.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickList.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/PreisRaster.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ferolt::products {

namespace {

// These column names are also the object names of the four level inputs. lagerFelderAnzeigen and
// BestandsLevelEingegeben find the column of an input through its objectName, so renaming an input
// would cut it off from its column.
const QString Meldebestandsfeld = QStringLiteral("WARN_LEVEL_OUTGOING_GOODS");
const QString Mindestbestandsfeld = QStringLiteral("MIN_STOCK_LEVEL");
const QString MeldebestandsfeldEK = QStringLiteral("WARN_LEVEL_INCOMING_GOODS");
const QString Hoechstbestandsfeld = QStringLiteral("MAX_STOCK_LEVEL");

// The document kinds that trigger the level check and the demand generation.
ui::PickItemList vorgangsArten()
{
    ui::PickItemList l;
    // The value -1 is what PruefvorgangSetzen and BedarfsgenerierungSetzen write when no document
    // kind applies, so the list needs an entry for it.
    l.add(QStringLiteral("(keine Angabe)"), -1);
    l.add(QStringLiteral("Auftrag"), 1);
    l.add(QStringLiteral("Lieferschein"), 2);
    l.add(QStringLiteral("Rechnung"), 3);
    return l;
}

// The texts are numbered 1 to 4 in the order given. BewertungAnzeigen takes 4 for the individual
// price, so that text has to stay last in both lists.
ui::PickItemList bewertungsArten(const char *a, const char *b, const char *c, const char *d)
{
    ui::PickItemList l;
    int wert = 1;
    for (const char *t : {a, b, c, d})
        l.add(QString::fromUtf8(t), wert++);
    return l;
}

QString mengenText(double wert)
{
    // The fixed format steps in when no quantity format is configured.
    const QString format = MengenFormat();
    return format::formatFloat(format.isEmpty() ? QStringLiteral("#,0.;-#,0.") : format, wert);
}

// A level as it stands in the storage row; null stays empty.
QString levelText(const db::Field &f) { return f.isNull() ? QString() : detail::localeNumber(f.asDouble()); }

const TGrundEinstellungen *grundEinstellungenProductStockPage() { return AktiveGrundEinstellungen(); }

} // namespace

TFR_ProduktBestand::TFR_ProduktBestand(TFO_ProduktNeuBearbeitenDM &dm, ui::FieldBinding &Produkt, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_produkt(Produkt)
{
    setObjectName(QStringLiteral("TabSheetBestand"));
    // The queries share the connection and the transaction of the product editor, so they also see
    // changes made in that transaction before it is committed.
    db::FbConnection *verbindung = m_dm.IBOQueryProdukt->connection();
    // Only builds the query. The storage areas are opened in SeiteOeffnen, the other three in
    // UnterseiteGewechselt, once the product ID is set as their parameter.
    const auto abfrage = [&](const QStringList &zeilen) {
        auto q = std::make_unique<db::FbQuery>(verbindung, m_dm.ZuVerwendendeTransaktion);
        for (const QString &z : zeilen)
            q->sql() << z;
        q->setReadOnly(true);
        return q;
    };
    // Areas with an ID of 0 or below are left out, which lets lagerortID use 0 for "no area".
    IBOQueryBAS_STORAGE_AREAS = abfrage({QStringLiteral("select *"), QStringLiteral("from BAS_STORAGE_AREAS"), QStringLiteral("where (ID > 0)")});
    IBOQueryWarenbuchungen = abfrage(
        {QStringLiteral("select ID, EDITUSER, EDITDATE, INSTANCE_TYPE, INSTANCE_ID, INSTANCE_NO, INSTANCE_POSID, PRODUCTID, RECORD_DATE,"),
         QStringLiteral("RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, AMOUNT, RESULTING_AMOUNT, NOTES"),
         QStringLiteral("from VIE_PRODUCT_STOCK_RECORDS"), QStringLiteral("where (PRODUCTID = :PRODUCTID)"),
         QStringLiteral("order by RECORD_DATE")});
    IBOQueryAuftragsPositionen = abfrage(
        {QStringLiteral("select ORDERNO, ID, POSID, POSNO, POSTYPE, PRODUCTID, INPUTAMOUNT, AMOUNT, DELIVERY_AMOUNT, DELIVERY_COMPLETE, OPEN_AMOUNT"),
         QStringLiteral("from VIE_PRODUCT_OPEN_ORDER_POS"), QStringLiteral("where (PRODUCTID = :PRODUCTID)"),
         QStringLiteral("order by POSID")});
    IBOQueryBestellungsPositionen = abfrage(
        {QStringLiteral("select PURCHASE_ORDERNO, ID, POSID, POSNO, POSTYPE, PRODUCTID, INPUTAMOUNT, AMOUNT, DELIVERY_DATE,"),
         QStringLiteral("DELIVERY_INPUTAMOUNT, DELIVERY_AMOUNT, DELIVERY_COMPLETE, OPEN_AMOUNT"),
         QStringLiteral("from VIE_PRODUCT_OPEN_PURCH_POS"), QStringLiteral("where (PRODUCTID = :PRODUCTID)"),
         QStringLiteral("order by POSID")});
    // The queries and this binding must exist before the build methods below run, because those
    // attach grid models and inputs to them.
    m_lager = std::make_unique<ui::FieldBinding>(m_dm.IBOQueryProduktLagerortZuordnung.get(), this);
    m_lager->setReadOnly(m_dm.SchreibschutzAktiv);

    auto *l = new QHBoxLayout(this);
    l->addWidget(lagerBereichAufbauen(), 2);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(optionenAufbauen());
    rechts->addWidget(informationAufbauen(), 1);
    l->addLayout(rechts, 3);

    // A change to the trigger list or the negative-stock box is posted at once. The flag keeps out
    // changes that come from the page's own refresh, and without an assignment row there is
    // nothing to post.
    connect(m_lager.get(), &ui::FieldBinding::changed, this, [this] {
        if (m_lagerEreignisse && lagerZeileDa())
            DatensatzPostenMitWiederholung(m_dm.IBOQueryProduktLagerortZuordnung.get(), MeldungProduktSpeichern, true);
    });
    connect(&m_produkt, &ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld == QLatin1String("DEMAND_GENERATION_KIND"))
            BedarfsgenerierungSetzen(true);
        else if (feld == QLatin1String("VALUATION_KIND_PURCHASE") || feld == QLatin1String("VALUATION_KIND_SALE")) {
            // The price input gets its visibility here, so this has to run before the focus is
            // set.
            BewertungAnzeigen();
            QLineEdit *preis = feld == QLatin1String("VALUATION_KIND_PURCHASE") ? BewertungspreisEK : BewertungspreisVK;
            // isVisibleTo asks whether the input would show within the page, even if the page
            // itself is hidden. The price is shown only for kind 4 with the right to see prices;
            // otherwise the focus stays where it is.
            if (preis->isVisibleTo(this))
                preis->setFocus();
        }
    });
}

// The views let go of their models first. The queries are members and are destroyed before the
// child widgets and models, which the base class deletes later; a view still connected could reach
// a query that is gone.
TFR_ProduktBestand::~TFR_ProduktBestand()
{
    for (grid::GridView *v : {cxGridLagerorteDBTableView, cxGridWarenbuchungenDBTableView, cxGridAuftragsPositionenDBTableView,
                              cxGridBestellungsPositionenDBTableView})
        v->setDataModel(nullptr);
}

// Creates the grid with one table view and a model on the query, and hands control and model back
// through the reference parameters. The query is not opened here. The model belongs to the page,
// not to the grid.
grid::GridView *TFR_ProduktBestand::rasterAufbauen(QWidget *parent, grid::GridControl *&raster, const QString &name, db::FbQuery &query,
                                                   grid::DatasetModel *&modell)
{
    raster = new grid::GridControl(parent);
    raster->setObjectName(QStringLiteral("cxGrid") + name);
    grid::GridView *v = raster->addView(grid::ViewKind::DBTable, QStringLiteral("cxGrid") + name + QStringLiteral("DBTableView"));
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setGroupByBox(false);
    v->setColumnAutoWidth(true);
    modell = new grid::DatasetModel(this);
    modell->setKeyFieldName(QStringLiteral("ID"));
    modell->setDataSet(&query);
    v->setDataModel(modell);
    return v;
}

namespace {

// An empty title falls back to the field name. A hidden column is also kept out of the
// customization, so the user cannot bring it up, yet code can still read its value through
// columnByFieldName.
grid::GridColumn *spalte(grid::GridView *v, const char *feld, const QString &titel, bool sichtbar = true)
{
    const QString f = QString::fromLatin1(feld);
    grid::GridColumn *c = v->addColumn(v->name() + f, f, titel.isEmpty() ? f : titel);
    c->setVisible(sichtbar);
    c->setVisibleForCustomization(sichtbar);
    return c;
}

void mengenSpalte(grid::GridColumn *c)
{
    c->setEditorKind(grid::EditorKind::Currency);
    // The format is read once while the page is being built; a later change of the setting does
    // not reach the column.
    c->editor().displayFormat = MengenFormat();
}

// The texts of the booking kinds and source documents in the booking columns.
void BuchungsSpaltenTexteSetzen(grid::GridColumn *Eintragstyp, grid::GridColumn *Herkunft)
{
    ui::PickItemList liste;
    documents::BuchungsArtenFuellen(liste, false, 0);
    BildListeSetzen(Eintragstyp, liste);
    documents::BuchungsVorgangsArtenFuellen(liste);
    BildListeSetzen(Herkunft, liste);
}

} // namespace

QWidget *TFR_ProduktBestand::lagerBereichAufbauen()
{
    auto *bereich = new QWidget(this);
    auto *l = new QVBoxLayout(bereich);
    l->setContentsMargins(0, 0, 0, 0);
    grid::DatasetModel *&modell = m_lagerorteModell;
    grid::GridView *v = rasterAufbauen(bereich, cxGridLagerorte, QStringLiteral("Lagerorte"), *IBOQueryBAS_STORAGE_AREAS, modell);
    cxGridLagerorteDBTableView = v;
    spalte(v, "STORAGE_AREA_NO", QStringLiteral("Lager-Nr."));
    spalte(v, "LABEL_L01", QStringLiteral("Bezeichnung"));
    spalte(v, "ID", QString(), false);
    l->addWidget(cxGridLagerorte, 1);
    CheckBoxLagerortFuehren = new QCheckBox(QStringLiteral("Das Produkt an diesem Lagerort (mit) führen"), bereich);
    l->addWidget(CheckBoxLagerortFuehren);

    GroupBoxVKVorgaenge = new QGroupBox(QStringLiteral("VK-Vorgänge"), bereich);
    auto *vk = new QFormLayout(GroupBoxVKVorgaenge);
    Meldebestand = new QLineEdit(GroupBoxVKVorgaenge);
    Mindestbestand = new QLineEdit(GroupBoxVKVorgaenge);
    Pruefvorgang = new ui::ImageComboBox(GroupBoxVKVorgaenge);
    Pruefvorgang->setItems(vorgangsArten());
    NegativerLagerbestandErlaubt = new QCheckBox(QStringLiteral("Negativer Lagerbestand erlaubt"), GroupBoxVKVorgaenge);
    vk->addRow(QStringLiteral("Meldebestand:"), Meldebestand);
    vk->addRow(QStringLiteral("Mindestbestand:"), Mindestbestand);
    vk->addRow(QStringLiteral("Prüfvorgang:"), Pruefvorgang);
    vk->addRow(NegativerLagerbestandErlaubt);
    l->addWidget(GroupBoxVKVorgaenge);

    GroupBoxEKVorgaenge = new QGroupBox(QStringLiteral("EK-Vorgänge"), bereich);
    auto *ek = new QFormLayout(GroupBoxEKVorgaenge);
    MeldebestandEK = new QLineEdit(GroupBoxEKVorgaenge);
    Hoechstbestand = new QLineEdit(GroupBoxEKVorgaenge);
    ek->addRow(QStringLiteral("Meldebestand:"), MeldebestandEK);
    ek->addRow(QStringLiteral("Höchstbestand:"), Hoechstbestand);
    l->addWidget(GroupBoxEKVorgaenge);

    Meldebestand->setObjectName(Meldebestandsfeld);
    Mindestbestand->setObjectName(Mindestbestandsfeld);
    MeldebestandEK->setObjectName(MeldebestandsfeldEK);
    Hoechstbestand->setObjectName(Hoechstbestandsfeld);
    // The levels are not bound to the row like the two inputs below, because an entry can also
    // move its warning level and the trigger document. editingFinished also comes when nothing was
    // altered, which BestandsLevelEingegeben filters out.
    for (QLineEdit *e : {Meldebestand, Mindestbestand, MeldebestandEK, Hoechstbestand})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { BestandsLevelEingegeben(e); });
    m_lager->bindComboBox(Pruefvorgang, QStringLiteral("SALE_INSTANCE_LEVEL_CHECK"));
    m_lager->bindCheckBox(NegativerLagerbestandErlaubt, QStringLiteral("ALLOW_NEGATIVE_STOCK"));

    // The flag matters because LagerortGewaehlt may itself move the focus back with locateKey;
    // unmuted, that would call it again from within.
    connect(v, &grid::GridView::focusChanged, this, [this] {
        if (m_lagerEreignisse)
            LagerortGewaehlt();
    });
    // clicked comes from the user only, not from setChecked. With toggled, merely showing an area
    // in LagerortGewaehlt would create or delete its assignment.
    connect(CheckBoxLagerortFuehren, &QCheckBox::clicked, this, &TFR_ProduktBestand::LagerortFuehrenGeaendert);
    return bereich;
}

QWidget *TFR_ProduktBestand::optionenAufbauen()
{
    auto *bereich = new QWidget(this);
    auto *l = new QHBoxLayout(bereich);
    l->setContentsMargins(0, 0, 0, 0);

    GroupBoxBedarfsgenerierung = new QGroupBox(QStringLiteral("Art der Bedarfsgenerierung"), bereich);
    auto *b = new QFormLayout(GroupBoxBedarfsgenerierung);
    Bedarfsgenerierungsart = new ui::ImageComboBox(GroupBoxBedarfsgenerierung);
    ui::PickItemList arten;
    documents::BedarfsgenerierungsArtenFuellen(arten);
    Bedarfsgenerierungsart->setItems(arten);
    Ausloesevorgang = new ui::ImageComboBox(GroupBoxBedarfsgenerierung);
    Ausloesevorgang->setItems(vorgangsArten());
    b->addRow(Bedarfsgenerierungsart);
    b->addRow(QStringLiteral("Auslösevorgang:"), Ausloesevorgang);
    // The binding reports a new kind through its changed signal, and the constructor's handler
    // then sets the fitting trigger document.
    m_produkt.bindComboBox(Bedarfsgenerierungsart, QStringLiteral("DEMAND_GENERATION_KIND"));
    m_produkt.bindComboBox(Ausloesevorgang, QStringLiteral("DEMAND_GENERATION_INSTANCE"));
    l->addWidget(GroupBoxBedarfsgenerierung, 1);

    GroupBoxBewertung = new QGroupBox(QStringLiteral("Bestandsbewertung bei Inventuren"), bereich);
    auto *g = new QGridLayout(GroupBoxBewertung);
    BewertungsartEK = new ui::ImageComboBox(GroupBoxBewertung);
    BewertungsartEK->setItems(bewertungsArten("Ø EK-Preis aus Produktstammdaten", "Ø EK-Preis aus Bestellungen",
                                              "Letzten EK-Preis aus Bestellungen", "Individuellen EK-Preis"));
    BewertungsartVK = new ui::ImageComboBox(GroupBoxBewertung);
    BewertungsartVK->setItems(bewertungsArten("Ø VK-Preis aus Produktstammdaten", "Ø VK-Preis aus Rechnungen",
                                              "Letzten VK-Preis aus Rechnungen", "Individuellen VK-Preis"));
    AnteilEK = new QLineEdit(GroupBoxBewertung);
    AnteilVK = new QLineEdit(GroupBoxBewertung);
    BewertungspreisEK = new QLineEdit(GroupBoxBewertung);
    BewertungspreisVK = new QLineEdit(GroupBoxBewertung);
    LabelAnteilEK = new QLabel(QStringLiteral("vom"), GroupBoxBewertung);
    LabelBewertungspreisEK = new QLabel(QStringLiteral("i. H. v."), GroupBoxBewertung);
    LabelBewertungspreisVK = new QLabel(QStringLiteral("i. H. v."), GroupBoxBewertung);
    g->addWidget(new QLabel(QStringLiteral("EK-Wert-Berechnung über"), GroupBoxBewertung), 0, 0);
    g->addWidget(BewertungsartEK, 0, 1, 1, 3);
    g->addWidget(LabelAnteilEK, 1, 0);
    g->addWidget(AnteilEK, 1, 1);
    g->addWidget(LabelBewertungspreisEK, 1, 2);
    g->addWidget(BewertungspreisEK, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("VK-Wert-Berechnung über"), GroupBoxBewertung), 2, 0);
    g->addWidget(BewertungsartVK, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("vom"), GroupBoxBewertung), 3, 0);
    g->addWidget(AnteilVK, 3, 1);
    g->addWidget(LabelBewertungspreisVK, 3, 2);
    g->addWidget(BewertungspreisVK, 3, 3);
    m_produkt.bindComboBox(BewertungsartEK, QStringLiteral("VALUATION_KIND_PURCHASE"));
    m_produkt.bindComboBox(BewertungsartVK, QStringLiteral("VALUATION_KIND_SALE"));
    m_produkt.bindLineEdit(AnteilEK, QStringLiteral("VALUATION_PERCENTAGE_PURCHASE"));
    m_produkt.bindLineEdit(AnteilVK, QStringLiteral("VALUATION_PERCENTAGE_SALE"));
    m_produkt.bindLineEdit(BewertungspreisEK, QStringLiteral("VALUATION_PRICE_PURCHASE"));
    m_produkt.bindLineEdit(BewertungspreisVK, QStringLiteral("VALUATION_PRICE_SALE"));
    // An empty share, or one outside 0 to 100, becomes 100.
    for (QLineEdit *e : {AnteilEK, AnteilVK})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // The column is taken from the binding, so one handler serves both the purchase and
            // the sale share.
            const QString feld = m_produkt.fieldOf(e);
            db::FbQuery &p = *m_dm.IBOQueryProdukt;
            if (m_dm.SchreibschutzAktiv || feld.isEmpty())
                return;
            // Text that is no number, such as an empty input, gives 100 directly; a number goes
            // through the limiting function first. The result is written to the row and back into
            // the input, so both show the same value.
            bool ok = false;
            const double eingabe = detail::fromLocaleNumber(e->text(), &ok);
            const double neu = ok ? ui::BewertungsAnteilBegrenzen(eingabe) : 100.0;
            if (!p.isEditing())
                p.edit();
            p.field(feld).setDouble(neu);
            e->setText(detail::localeNumber(neu));
        });
    l->addWidget(GroupBoxBewertung, 2);
    return bereich;
}

QWidget *TFR_ProduktBestand::informationAufbauen()
{
    auto *info = new QGroupBox(QStringLiteral("Bestandsinformation"), this);
    auto *il = new QVBoxLayout(info);
    auto *zahlen = new QHBoxLayout;
    // Puts a caption and a bold value label in the row. The caption is returned because the one
    // for "Bestellt" is greyed out together with its value for products that are not purchased.
    const auto zahl = [&](const QString &titel, QLabel *&wert) {
        auto *t = new QLabel(titel, info);
        wert = new QLabel(info);
        QFont f = wert->font();
        f.setBold(true);
        wert->setFont(f);
        zahlen->addWidget(t);
        zahlen->addWidget(wert);
        zahlen->addSpacing(16);
        return t;
    };
    zahl(QStringLiteral("Auf Lager: "), AufLager);
    zahl(QStringLiteral("Reserviert:"), Reserviert);
    zahl(QStringLiteral("Verfügbar:"), Verfuegbar);
    LabelBestellt = zahl(QStringLiteral("Bestellt:"), Bestellt);
    zahlen->addStretch(1);
    il->addLayout(zahlen);

    RzPageControlBestandsinformation = new QTabWidget(info);
    il->addWidget(RzPageControlBestandsinformation, 1);

    // Bookings with their buttons.
    TabSheetWarenbuchungen = new QWidget(RzPageControlBestandsinformation);
    auto *wl = new QVBoxLayout(TabSheetWarenbuchungen);
    grid::GridView *w = rasterAufbauen(TabSheetWarenbuchungen, cxGridWarenbuchungen, QStringLiteral("Warenbuchungen"),
                                       *IBOQueryWarenbuchungen, m_buchungenModell);
    cxGridWarenbuchungenDBTableView = w;
    spalte(w, "RECORD_DATE", QStringLiteral("Eingetragen am"));
    grid::GridColumn *typ = spalte(w, "RECORD_TYPE", QStringLiteral("Eintragstyp"));
    BuchungsSpaltenTexteSetzen(typ, spalte(w, "INSTANCE_TYPE", QStringLiteral("Herkunft")));
    spalte(w, "INSTANCE_NO", QStringLiteral("Vorgangs-Nr."));
    grid::GridColumn *anzahl = spalte(w, "AMOUNT", QStringLiteral("Anzahl"));
    mengenSpalte(anzahl);
    mengenSpalte(spalte(w, "RESULTING_AMOUNT", QStringLiteral("Neuer Bestand")));
    grid::GridColumn *notizen = spalte(w, "NOTES", QStringLiteral("Anmerkungen"), false);
    // These columns carry no display but stay in the view as data; WarenbuchungBearbeiten, for
    // one, reads the booking's ID from them.
    for (const char *f : {"ID", "EDITUSER", "EDITDATE", "INSTANCE_ID", "INSTANCE_POSID", "PRODUCTID", "STORAGE_AREA_ID_SOURCE",
                          "STORAGE_AREA_ID_TARGET"})
        spalte(w, f, QString(), false);
    w->footerSummaries << grid::GridView::SummaryItem{anzahl, grid::SummaryKind::Sum, QString()};
    w->setFooter(true);
    // The notes are hidden as a column and shown as the preview text of each booking instead.
    w->setPreviewColumn(notizen);
    w->setPreviewVisible(true);
    wl->addWidget(cxGridWarenbuchungen, 1);
    auto *knoepfe = new QHBoxLayout;
    // Creates an action and a button that triggers it. The shortcut works only while the focus is
    // inside the bookings tab, and for that the action must be added to the tab. The button does
    // not follow the action by itself, so each change copies the enabled state.
    const auto knopf = [&](QAction *&a, const QString &titel, Qt::Key taste) {
        a = new QAction(titel, this);
        a->setShortcut(QKeySequence(taste));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        TabSheetWarenbuchungen->addAction(a);
        auto *b = new QPushButton(titel, TabSheetWarenbuchungen);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        knoepfe->addWidget(b);
    };
    knopf(ActionWarenbuchungNeu, QStringLiteral("Neu..."), Qt::Key_F2);
    knopf(ActionWarenbuchungBearbeiten, QStringLiteral("Bearbeiten..."), Qt::Key_F3);
    knoepfe->addStretch(1);
    wl->addLayout(knoepfe);
    connect(ActionWarenbuchungNeu, &QAction::triggered, this, &TFR_ProduktBestand::WarenbuchungNeu);
    connect(ActionWarenbuchungBearbeiten, &QAction::triggered, this, &TFR_ProduktBestand::WarenbuchungBearbeiten);
    // Both signals are needed: editing requires a focused booking, and that can be gained or lost
    // by reloading the rows as well as by moving the focus.
    connect(w, &grid::GridView::rowsChanged, this, &TFR_ProduktBestand::buchungsAktionenSetzen);
    connect(w, &grid::GridView::focusChanged, this, &TFR_ProduktBestand::buchungsAktionenSetzen);
    connect(cxGridWarenbuchungen, &grid::GridControl::rowDoubleClicked, this, [this] {
        if (ActionWarenbuchungBearbeiten->isEnabled())
            ActionWarenbuchungBearbeiten->trigger();
    });
    RzPageControlBestandsinformation->addTab(TabSheetWarenbuchungen, QStringLiteral("Auf Lager (=Warenbuchungen)"));

    // Open positions of orders and of purchase orders.
    const auto positionen = [&](QWidget *&seite, grid::GridControl *&raster, grid::GridView *&ansicht, const QString &name,
                                db::FbQuery &q, grid::DatasetModel *&modell, const char *nummer, const QString &nummerTitel,
                                const QString &titel) {
        seite = new QWidget(RzPageControlBestandsinformation);
        auto *sl = new QVBoxLayout(seite);
        ansicht = rasterAufbauen(seite, raster, name, q, modell);
        spalte(ansicht, nummer, nummerTitel);
        spalte(ansicht, "POSNO", QStringLiteral("Pos."));
        mengenSpalte(spalte(ansicht, "AMOUNT", QStringLiteral("Menge")));
        mengenSpalte(spalte(ansicht, "DELIVERY_AMOUNT", QStringLiteral("Geliefert")));
        mengenSpalte(spalte(ansicht, "OPEN_AMOUNT", QStringLiteral("noch zu liefern")));
        for (const char *f : {"ID", "POSID", "POSTYPE", "PRODUCTID", "INPUTAMOUNT", "DELIVERY_COMPLETE"})
            spalte(ansicht, f, QString(), false);
        sl->addWidget(raster, 1);
        RzPageControlBestandsinformation->addTab(seite, titel);
    };
    positionen(TabSheetAuftragsPositionen, cxGridAuftragsPositionen, cxGridAuftragsPositionenDBTableView,
               QStringLiteral("AuftragsPositionen"), *IBOQueryAuftragsPositionen, m_auftraegeModell, "ORDERNO",
               QStringLiteral("Auftrags-Nr."), QStringLiteral("Reserviert (=Auftragspositionen)"));
    positionen(TabSheetBestellungsPositionen, cxGridBestellungsPositionen, cxGridBestellungsPositionenDBTableView,
               QStringLiteral("BestellungsPositionen"), *IBOQueryBestellungsPositionen, m_bestellungenModell, "PURCHASE_ORDERNO",
               QStringLiteral("Bestell-Nr."), QStringLiteral("Bestellt (=Bestellpositionen)"));
    // Connected only after the tabs are in place. Adding the first tab already changes the current
    // one, and an earlier connection would open the bookings query while the page is still being
    // built.
    connect(RzPageControlBestandsinformation, &QTabWidget::currentChanged, this, &TFR_ProduktBestand::UnterseiteGewechselt);
    return info;
}

// ---- state

bool TFR_ProduktBestand::einkaufsprodukt() const
{
    // The column stores yes as -1; another value, 1 included, does not count as a purchase
    // product.
    return m_dm.IBOQueryProdukt->field(QStringLiteral("IS_PURCHASEPRODUCT")).asInteger() == -1;
}

bool TFR_ProduktBestand::lagerZeileDa() const
{
    const db::FbQuery &z = *m_dm.IBOQueryProduktLagerortZuordnung;
    // A row being inserted counts as present even while the query still reports itself empty, so
    // its levels can be edited before the first post.
    return z.isOpen() && (!z.isEmpty() || z.isEditing());
}

// Gives 0 when no row is focused; the callers take values up to 0 as "no area".
int TFR_ProduktBestand::lagerortID() const
{
    grid::GridView *v = cxGridLagerorteDBTableView;
    const int r = v->focusedRowIndex();
    return r >= 0 ? v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() : 0;
}

// ---- opening and leaving

void TFR_ProduktBestand::SeiteOeffnen()
{
    // Muted because setting the focus below would already trigger LagerortGewaehlt, which is then
    // called once explicitly, also for the case that the focus did not move.
    m_lagerEreignisse = false;
    if (!IBOQueryBAS_STORAGE_AREAS->isOpen())
        m_lagerorteModell->open();
    if (cxGridLagerorteDBTableView->rowCount() > 0 && cxGridLagerorteDBTableView->focusedRowIndex() < 0)
        cxGridLagerorteDBTableView->setFocusedRowIndex(0);
    LagerortGewaehlt();
    m_lagerEreignisse = true;
    // This comes after the storage area is loaded and the events are back on. The calls that
    // follow set the enabled states from the product row and then load the figures and the visible
    // tab.
    EinkaufsabhaengigeOptionenSetzen();
    BedarfsgenerierungSetzen(false);
    PruefvorgangSetzen(false);
    BewertungAnzeigen();
    BestandsInformationenAnzeigen();
    UnterseiteGewechselt();
    // The stock each booking left is for the built-in user only.
    const bool eingebaut = currentuser::id() == -100;
    grid::GridColumn *neu = cxGridWarenbuchungenDBTableView->columnByFieldName(QStringLiteral("RESULTING_AMOUNT"));
    neu->setVisible(eingebaut);
    neu->setVisibleForCustomization(eingebaut);
}

void TFR_ProduktBestand::SeiteVerlassen()
{
    // The handlers stay off until SeiteOeffnen switches them on again. An assignment row still in
    // edit is posted here.
    m_lagerEreignisse = false;
    db::FbQuery &z = *m_dm.IBOQueryProduktLagerortZuordnung;
    if (z.isOpen() && z.isEditing())
        DatensatzPostenMitWiederholung(&z, MeldungProduktSpeichern, true);
}

// ---- storage areas

void TFR_ProduktBestand::LagerortGewaehlt()
{
    // The former state is kept and put back rather than set to true, since SeiteOeffnen calls this
    // with the events switched off and wants them to stay off.
    const bool vorher = m_lagerEreignisse;
    m_lagerEreignisse = false;
    const int lagerort = lagerortID();
    db::FbQuery &z = *m_dm.IBOQueryProduktLagerortZuordnung;
    // The grid focus has already moved on at this point, so the area of a pending row is taken
    // from the parameter its query was opened with. 0 means that nothing is waiting to be posted.
    const int gehalten = z.isOpen() && z.isEditing() ? z.param(QStringLiteral("STORAGE_AREA_ID")).asInteger() : 0;
    // A level that did not post (its row held elsewhere) stays with its area: opening another would drop it.
    if (gehalten > 0 && gehalten != lagerort && DatensatzPostenMitWiederholung(&z, MeldungProduktSpeichern, true) != 0) {
        // Example: the row of area 3 is in edit and the user clicks area 5. If posting fails, the
        // focus returns to 3 and the method ends before 5 is looked up, so the entered level is
        // kept. The events are off, so moving the focus does not start this method again.
        cxGridLagerorteDBTableView->locateKey(gehalten);
        m_lagerEreignisse = vorher;
        return;
    }
    // The lookup comes before lagerFelderAnzeigen, which fills the inputs from the assignment
    // query. Without a valid area it is skipped and the box is shown unchecked and disabled.
    const bool da = lagerort > 0 && m_dm.pub_ExistiertProduktLagerortZuordnungZuLagerortID(lagerort);
    m_lagerEreignisse = vorher;
    CheckBoxLagerortFuehren->setChecked(da);
    CheckBoxLagerortFuehren->setEnabled(lagerort > 0 && !m_dm.SchreibschutzAktiv);
    lagerFelderAnzeigen();
}

void TFR_ProduktBestand::LagerortFuehrenGeaendert(bool an)
{
    const int lagerort = lagerortID();
    if (lagerort <= 0 || m_dm.SchreibschutzAktiv)
        return;
    m_lagerEreignisse = false;
    db::FbQuery &z = *m_dm.IBOQueryProduktLagerortZuordnung;
    if (an) {
        m_dm.pub_ProduktLagerortZuordnungAnlegen(lagerort);
    } else if (z.isOpen()) {
        // A pending edit is dropped before the delete. If the row was only being inserted,
        // cancelling already removes it, and the isEmpty test then prevents a delete on an empty
        // query.
        if (z.isEditing())
            z.cancel();
        if (!z.isEmpty())
            z.remove();
        z.close();
    }
    m_lagerEreignisse = true;
    // Reloads the area, so the check box and the inputs show what the database now holds and not
    // merely what was clicked.
    LagerortGewaehlt();
}

// Fills the inputs from the assignment row, or empties and disables them when the area has none.
// The events are muted because the refresh of the binding would otherwise count as a user change
// and be posted.
void TFR_ProduktBestand::lagerFelderAnzeigen()
{
    const bool da = lagerZeileDa();
    const bool schreibbar = da && !m_dm.SchreibschutzAktiv;
    db::FbQuery &z = *m_dm.IBOQueryProduktLagerortZuordnung;
    const bool vorher = m_lagerEreignisse;
    m_lagerEreignisse = false;
    for (QLineEdit *e : {Meldebestand, Mindestbestand, MeldebestandEK, Hoechstbestand}) {
        e->setText(da ? levelText(z.field(e->objectName())) : QString());
        e->setEnabled(schreibbar);
    }
    if (da) {
        m_lager->refresh();
    } else {
        Pruefvorgang->setCurrentIndex(-1);
        NegativerLagerbestandErlaubt->setChecked(false);
    }
    NegativerLagerbestandErlaubt->setEnabled(schreibbar);
    m_lagerEreignisse = vorher;
    // Both calls work on the texts of the level inputs, so they have to come after the inputs are
    // filled.
    warnstufenMarken();
    PruefvorgangSetzen(false);
}

void TFR_ProduktBestand::warnstufenMarken()
{
    // A warning level set apart from its companion keeps its own value (tag 1).
    const auto marke = [this](QLineEdit *stufe, QLineEdit *begleiter) {
        // Example: a minimum of 10 with a warning level of 15 gives tag 1, and the warning level
        // stays put when the minimum changes. With 10 and 10 the tag is 0 and it follows. The tag
        // is not stored; it is worked out anew from the two texts on each load.
        const bool eigen = lagerZeileDa() && stufe->text() != begleiter->text();
        stufe->setProperty("Tag", eigen ? 1 : 0);
    };
    marke(Meldebestand, Mindestbestand);
    marke(MeldebestandEK, Hoechstbestand);
}

void TFR_ProduktBestand::BestandsLevelEingegeben(QLineEdit *Edit)
{
    db::FbQuery &z = *m_dm.IBOQueryProduktLagerortZuordnung;
    if (!m_lagerEreignisse || m_dm.SchreibschutzAktiv || !lagerZeileDa())
        return;
    const QString feld = Edit->objectName();
    bool ok = false;
    const double wert = detail::fromLocaleNumber(Edit->text(), &ok);
    // An invalid or empty entry is stored as null, not as 0, so "no level" stays distinct from a
    // level of zero.
    const auto setzen = [&z](const QString &f, bool gueltig, double v) {
        if (gueltig)
            z.field(f).setDouble(v);
        else
            z.field(f).clear();
    };
    const bool vorher = !z.field(feld).isNull();
    // Leaves when nothing changed: the column is null and the entry is no number, or both hold the
    // same number. A column of 5 with "5" entered ends here; with the input emptied, it goes on
    // and clears the column.
    if (ok == vorher && (!ok || z.field(feld).asDouble() == wert))
        return;
    if (!z.isEditing())
        z.edit();
    setzen(feld, ok, wert);
    // The input is rewritten in the program's own notation before the companions are handled,
    // because those steps copy and compare texts.
    Edit->setText(ok ? detail::localeNumber(wert) : QString());
    // The warning level follows its companion unless it was set apart.
    const auto begleiten = [&](QLineEdit *stufe, QLineEdit *begleiter) {
        // Example: the minimum goes from 10 to 20. A warning level with tag 0 becomes 20 in the
        // row and in its input; one with tag 1 keeps its value. Entering a warning level equal to
        // its companion sets the tag back to 0, so from then on it follows again.
        if (Edit == begleiter && stufe->property("Tag").toInt() != 1) {
            setzen(stufe->objectName(), ok, wert);
            stufe->setText(Edit->text());
        } else if (Edit == stufe) {
            stufe->setProperty("Tag", stufe->text() != begleiter->text() ? 1 : 0);
        }
    };
    begleiten(Meldebestand, Mindestbestand);
    begleiten(MeldebestandEK, Hoechstbestand);
    // Only the two sales levels drive the trigger document. Setting it before the post below lets
    // levels and trigger go to the database together. Each change of such a level puts the
    // configured standard in again, replacing an earlier choice.
    if (Edit == Mindestbestand || Edit == Meldebestand)
        PruefvorgangSetzen(true);
    DatensatzPostenMitWiederholung(&z, MeldungProduktSpeichern, true);
}

// ---- triggers

void TFR_ProduktBestand::PruefvorgangSetzen(bool MitStandardwerten)
{
    // The trigger document can be chosen only if at least one of the two sales levels is filled.
    // The inputs' texts are used, so they must be up to date before this is called.
    const bool aktiv = lagerZeileDa() && (!Mindestbestand->text().isEmpty() || !Meldebestand->text().isEmpty());
    Pruefvorgang->setEnabled(aktiv && !m_dm.SchreibschutzAktiv);
    // With false only the enabled state is set and the row stays untouched, which is what merely
    // showing an area needs.
    if (!MitStandardwerten || m_dm.SchreibschutzAktiv || !lagerZeileDa())
        return;
    db::FbQuery &z = *m_dm.IBOQueryProduktLagerortZuordnung;
    const TGrundEinstellungen *ge = grundEinstellungenProductStockPage();
    // Falls to -1, the entry for no document kind, when both sales levels are empty or no settings
    // are loaded.
    const int wert = aktiv && ge ? ge->geStandardvorgangBestandslevelPruefung : -1;
    if (!z.isEditing())
        z.edit();
    z.field(QStringLiteral("SALE_INSTANCE_LEVEL_CHECK")).setInteger(wert);
    const bool vorher = m_lagerEreignisse;
    // The refresh is muted so that the binding's handler does not post the row;
    // BestandsLevelEingegeben, which asks for the standard values, posts it afterwards.
    m_lagerEreignisse = false;
    m_lager->refresh();
    m_lagerEreignisse = vorher;
}

void TFR_ProduktBestand::BedarfsgenerierungSetzen(bool MitStandardwerten)
{
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    const int art = p.field(QStringLiteral("DEMAND_GENERATION_KIND")).asInteger();
    // Only demand kinds 3 and 4 work with a trigger document. For the others the list is disabled
    // and, when standard values are asked for, the column is set to -1.
    const bool aktiv = art == 3 || art == 4;
    // The state of the group box is part of the condition, so EinkaufsabhaengigeOptionenSetzen has
    // to set the group before it calls this.
    Ausloesevorgang->setEnabled(aktiv && GroupBoxBedarfsgenerierung->isEnabled() && !m_dm.SchreibschutzAktiv);
    if (!MitStandardwerten || m_dm.SchreibschutzAktiv)
        return;
    const TGrundEinstellungen *ge = grundEinstellungenProductStockPage();
    if (!p.isEditing())
        p.edit();
    p.field(QStringLiteral("DEMAND_GENERATION_INSTANCE")).setInteger(aktiv && ge ? ge->geStandardvorgangBedarfsgenerierung : -1);
    m_produkt.refresh();
}

void TFR_ProduktBestand::EinkaufsabhaengigeOptionenSetzen()
{
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    const bool einkauf = einkaufsprodukt();
    // A product that is not purchased cannot keep a demand kind, so a value other than 0 is reset.
    // The comparison keeps the product row out of edit when there is nothing to change, and under
    // write protection the row is left alone.
    if (!m_dm.SchreibschutzAktiv && !einkauf && p.field(QStringLiteral("DEMAND_GENERATION_KIND")).asInteger() != 0) {
        if (!p.isEditing())
            p.edit();
        p.field(QStringLiteral("DEMAND_GENERATION_KIND")).setInteger(0);
        m_produkt.refresh();
    }
    GroupBoxBedarfsgenerierung->setEnabled(einkauf);
    GroupBoxEKVorgaenge->setEnabled(einkauf);
    RzPageControlBestandsinformation->setTabEnabled(RzPageControlBestandsinformation->indexOf(TabSheetBestellungsPositionen), einkauf);
    LabelBestellt->setEnabled(einkauf);
    Bestellt->setEnabled(einkauf);
    // Called after the group box has its new state, which decides whether the trigger list is
    // enabled. The valuation follows because its purchase half also depends on the product being
    // purchased.
    BedarfsgenerierungSetzen(false);
    BewertungAnzeigen();
}

void TFR_ProduktBestand::BewertungAnzeigen()
{
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    const bool einkauf = einkaufsprodukt();
    const bool nurLesen = m_dm.SchreibschutzAktiv;
    const int ek = p.field(QStringLiteral("VALUATION_KIND_PURCHASE")).asInteger();
    const int vk = p.field(QStringLiteral("VALUATION_KIND_SALE")).asInteger();
    // The purchase inputs need a purchase product and no write protection, the sale inputs only
    // the latter. Example: with sale kind 2 the share can be edited and the price is hidden; with
    // kind 4 the share is locked and the price appears.
    BewertungsartEK->setEnabled(einkauf && !nurLesen);
    LabelAnteilEK->setEnabled(einkauf);
    AnteilEK->setEnabled(ek != 4 && einkauf && !nurLesen);
    AnteilVK->setEnabled(vk != 4 && !nurLesen);
    // The individual valuation prices are the product's prices: without the right to see them the
    // stock overview shows dashes, so here they are neither shown nor the valuation changed.
    const bool preise = ProduktpreiseEinsehen();
    GroupBoxBewertung->setEnabled(preise);
    LabelBewertungspreisEK->setVisible(ek == 4 && preise);
    BewertungspreisEK->setVisible(ek == 4 && preise);
    LabelBewertungspreisVK->setVisible(vk == 4 && preise);
    BewertungspreisVK->setVisible(vk == 4 && preise);
    BewertungspreisEK->setEnabled(einkauf && !nurLesen);
    BewertungspreisVK->setEnabled(!nurLesen);
    if (nurLesen)
        return;
    // An individual price counts in full.
    for (const auto &[art, feld] : {std::pair{ek, "VALUATION_PERCENTAGE_PURCHASE"}, std::pair{vk, "VALUATION_PERCENTAGE_SALE"}})
        if (art == 4 && p.field(QLatin1String(feld)).asDouble() != 100) {
            if (!p.isEditing())
                p.edit();
            p.field(QLatin1String(feld)).setDouble(100);
        }
    m_produkt.refresh();
}

// ---- figures and sub-pages

void TFR_ProduktBestand::BestandsInformationenAnzeigen()
{
    TBestandsInformationen info;
    // Without a registered reader, or when it reports an error, the figures are all zero. The
    // structure is reset after an error because the reader may have filled part of it.
    if (const ProduktBestandsInformationen &lesen = produktBestandsInformationen())
        if (lesen(m_dm.ZuVerwendendeTransaktion, m_dm.ProduktID(), info) != 0)
            info = TBestandsInformationen();
    AufLager->setText(mengenText(info.GesamtAufLager));
    Reserviert->setText(mengenText(info.GesamtReserviert));
    Verfuegbar->setText(mengenText(info.GesamtVerfuegbar));
    Bestellt->setText(mengenText(info.GesamtBestellt));
}

void TFR_ProduktBestand::UnterseiteGewechselt()
{
    QWidget *seite = RzPageControlBestandsinformation->currentWidget();
    const bool buchungen = seite == TabSheetWarenbuchungen, auftraege = seite == TabSheetAuftragsPositionen;
    // The tab is recognised by its widget, not its index, so the order of the tabs does not
    // matter. Whatever is neither bookings nor orders is taken as the purchase orders.
    grid::DatasetModel *modell = buchungen ? m_buchungenModell : auftraege ? m_auftraegeModell : m_bestellungenModell;
    db::FbQuery &q = buchungen ? *IBOQueryWarenbuchungen : auftraege ? *IBOQueryAuftragsPositionen : *IBOQueryBestellungsPositionen;
    // Each list is loaded the first time its tab is shown; after that the open query is kept. The
    // parameter must be set before opening, since it limits the rows to this product.
    if (q.isOpen())
        return;
    q.param(QStringLiteral("PRODUCTID")).setInteger(m_dm.ProduktID());
    modell->open();
    buchungsAktionenSetzen();
}

void TFR_ProduktBestand::buchungsAktionenSetzen()
{
    // Booking needs a registered booking service and a product that may be written. Editing
    // additionally needs a focused booking.
    const bool buchen = !m_dm.SchreibschutzAktiv && bool(produktWarenbuchung());
    ActionWarenbuchungNeu->setEnabled(buchen);
    ActionWarenbuchungBearbeiten->setEnabled(buchen && cxGridWarenbuchungenDBTableView->focusedRowIndex() >= 0);
}

void TFR_ProduktBestand::WarenbuchungNeu()
{
    if (!detail::editorRight("xWarenbuchungen_Neu") || !produktWarenbuchung() || m_dm.SchreibschutzAktiv)
        return;
    // An ID of 0 asks for a new booking, where WarenbuchungBearbeiten passes an existing one. A
    // result of 0 or below means there is no booking to show, and the list is left as it is.
    const int id = produktWarenbuchung()(window(), m_dm.ZuVerwendendeTransaktion, m_dm.ProduktID(), 0);
    if (id <= 0)
        return;
    // The list is reloaded first, because the new booking can only be located once its row is
    // there. The figures are read again since the stock has changed.
    m_buchungenModell->refresh();
    cxGridWarenbuchungenDBTableView->locateKey(id);
    BestandsInformationenAnzeigen();
}

void TFR_ProduktBestand::WarenbuchungBearbeiten()
{
    grid::GridView *v = cxGridWarenbuchungenDBTableView;
    const int r = v->focusedRowIndex();
    if (r < 0 || !produktWarenbuchung() || m_dm.SchreibschutzAktiv)
        return;
    // Only the kinds booked by hand: own use, shrinkage and the two corrections.
    const int art = v->value(r, v->columnByFieldName(QStringLiteral("RECORD_TYPE"))).toInt();
    // The test is a range over the numeric values of the kinds, so it holds only while the kinds
    // booked by hand lie next to each other between these two.
    if (art < tbaetWarenausgangEigenbedarf || art > tbaetNegativeBestandskorrektur) {
        MeldungHinweis(QStringLiteral("Es können nur Warenbuchungen bearbeitet werden, die durch manuelle Bestandskorrekturen "
                                      "entstanden sind."));
        return;
    }
    // The right is asked for after the kind, so for a booking that cannot be edited anyway the
    // user gets the hint about its origin and not the message about missing rights.
    if (!detail::editorRight("xWarenbuchungen_Bearbeiten"))
        return;
    const int id = v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt();
    if (produktWarenbuchung()(window(), m_dm.ZuVerwendendeTransaktion, m_dm.ProduktID(), id) <= 0)
        return;
    m_buchungenModell->refresh();
    // The same booking is focused again after the reload, so the user stays on the row just
    // edited.
    v->locateKey(id);
    BestandsInformationenAnzeigen();
}

void TFR_ProduktBestand::SchreibschutzEinrichten()
{
    // Only locks, it does not unlock: without write protection the page is left as it is.
    if (!m_dm.SchreibschutzAktiv)
        return;
    editors::makeInputsReadOnly(this, {cxGridLagerorte, cxGridWarenbuchungen, cxGridAuftragsPositionen, cxGridBestellungsPositionen,
                                       RzPageControlBestandsinformation});
    // The two actions are not input widgets and are switched off separately, which also disables
    // their buttons and shortcuts. buchungsAktionenSetzen checks the same protection, so a later
    // focus change does not enable them again.
    ActionWarenbuchungNeu->setEnabled(false);
    ActionWarenbuchungBearbeiten->setEnabled(false);
}

} // namespace ferolt::products
