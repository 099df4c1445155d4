// The contact editor's prices tab: the contact's prices of one price list in the shared price
// grid, their sales-price calculations, and the contact's product assignments.

#include "uFO_KontakteNeuBearbeiten01.h"
#include "uFO_KontakteNeuBearbeitenDM.h"
#include "EditorSupport.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrencyRecord.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/PreisRaster.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/format/NumberFormat.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ferolt::contacts {

namespace {

// Builds the tab's widgets once, then fills them on entry from the data module. The price grid
// edits the module's price query directly, while the assignment table is a plain copy read by its
// own query. Each price load also rebuilds m_berechnetePreise, which feeds the grid's
// IS_CALCULATED column; cell locks, product changes and the calculation actions depend on that
// mark. A product change passes through two steps, approval before the write and a reload after
// it. The product query must be open before the columns are set, and the columns are set before
// the prices are loaded. Calculations and assignments are reached through service callbacks that
// may be unset, so they are tested before use.
const QString MeldungVerkaufspreise = QStringLiteral("Fehler beim Speichern der Verkaufspreise aufgetreten. [%s]");

// Separates purchase prices from sales prices: it switches captions, hides the calculation button
// and skips the search for calculations.
bool lieferant(const TFO_KontakteNeuBearbeitenDM &dm) { return dm.ZuVerwendenderKontaktTyp == ktLieferanten; }

// An amount with the firm's places of unit prices, as the product's price pages show it: a price
// of 0,333 reads 0,333, not 0,33.
QString betragText(const QVariant &wert, int waehrung)
{
    const TGrundEinstellungen *g = AktiveGrundEinstellungen();
    const QString zahl = ferolt::format::formatFixed(wert.toDouble(), g ? g->NachkommaStellenEinzelpreis : 2);
    const lookups::LookupLists *l = lookups::LookupLists::current();
    // Currency IDs count from 1, so a row with currency 0 shows the bare number, as does a program
    // state without lookup lists.
    if (!l || waehrung < 1)
        return zahl;
    const TWaehrung w = l->ksdWaehrungen.wrgHoleEintrag(waehrung);
    return w.wrSymbol.isEmpty() ? zahl : zahl + QLatin1Char(' ') + w.wrSymbol;
}

// Reports a refusal itself, so a caller only has to return. Without an installed rights service
// the action is allowed.
bool rechtVorhanden(const char *name)
{
    const auto &recht = gridAktionsDienste().rechtErteilt;
    if (!recht || recht(QLatin1String(name)))
        return true;
    MeldungFehlendeRechte();
    return false;
}

// A contact's prices are prices of products: the product editor's right rules them here too.
bool preiseSehen()
{
    // Uses the same default as rechtVorhanden but stays silent, because it is asked at every
    // refresh of the actions and a message would then appear on each cell move.
    const auto &recht = gridAktionsDienste().rechtErteilt;
    return !recht || recht(QStringLiteral("xProdukte_PreiseEinsehen"));
}

} // namespace

// Value and caption pairs for the grid's currency column; the list is empty while no lookup lists
// exist.
QList<QPair<QVariant, QString>> WaehrungsEintraege()
{
    QList<QPair<QVariant, QString>> eintraege;
    if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
        QString gesucht;
        ui::PickItemList items;
        l->ksdWaehrungen.ComboboxFuellen(items, gesucht, 0, true, false, true);
        // The filler may add entries that are no stored currency; only values from 1 up are kept,
        // so such an entry cannot be written into a price row.
        for (const ui::PickItem &i : items.items())
            if (i.value.toInt() > 0)
                eintraege << qMakePair(i.value, i.description);
    }
    return eintraege;
}

// Answers false as long as the grid has not been built.
bool TFO_KontakteNeuBearbeiten01::priv_FehlerhafteMenge() const { return m_cxGridPreise && m_cxGridPreise->TempFehlerhafteMenge(); }

// Creates widgets, grid callbacks and connections but loads no data; that is left to
// PreisSeiteBetreten. The contact type must be settled before the call, because the captions and
// the visibility of the calculation button are fixed here.
void TFO_KontakteNeuBearbeiten01::preisSeiteAufbauen()
{
    auto *l = new QVBoxLayout(m_TabSheetPreise);
    const bool ek = lieferant(m_dm);
    m_GroupBoxPreise = new QGroupBox(ek ? QStringLiteral("Lieferantenspezifische Preise") : QStringLiteral("Kundenspezifische Preise"),
                                   m_TabSheetPreise);
    auto *pl = new QVBoxLayout(m_GroupBoxPreise);
    m_LabelPreiseErklaerung = new QLabel(
        ek ? QStringLiteral("Hier können Sie neben der Produktmaske die Preise dieses Lieferanten hinterlegen. Jeder Preis muss einem "
                            "Produkt zugeordnet werden; Preiszeilen ohne Produkt werden beim Speichern gelöscht. Der MwSt.-Satz für "
                            "Brutto und Netto kommt aus dem Produkt. Der Lieferantenrabatt wird vorgeschlagen und kann je Produkt "
                            "geändert werden; verrechnet wird er erst später in den Vorgängen.")
           : QStringLiteral("Hier können Sie neben der Produktmaske die Preise dieses Kunden hinterlegen. Jeder Preis muss einem "
                            "Produkt zugeordnet werden; Preiszeilen ohne Produkt werden beim Speichern gelöscht. Der MwSt.-Satz für "
                            "Brutto und Netto kommt aus dem Produkt. Der Kundenrabatt wird vorgeschlagen und kann je Produkt "
                            "geändert werden; verrechnet wird er erst später in den Vorgängen."),
        m_GroupBoxPreise);
    m_LabelPreiseErklaerung->setWordWrap(true);
    pl->addWidget(m_LabelPreiseErklaerung);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Es werden Preise aus folgender Preisliste angezeigt: "), m_GroupBoxPreise));
    m_cxImageComboBoxPreislistenKontaktpreise = new ui::ImageComboBox(m_GroupBoxPreise);
    kopf->addWidget(m_cxImageComboBoxPreislistenKontaktpreise);
    kopf->addStretch(1);
    pl->addLayout(kopf);
    m_cxGridPreise = new ui::TPreisRaster(m_GroupBoxPreise);
    m_cxGridPreise->setObjectName(QStringLiteral("cxGridPreise"));
    m_cxGridPreise->setDataSet(m_dm.IBOQueryBAS_PRODUCTS_PRICES.get(), kontaktmeldungen::Preise);
    m_cxGridPreise->setSchluesselFeld(QStringLiteral("PRODUCTID"));
    m_cxGridPreise->setDoppeltText(QStringLiteral("Doppelte Eingabe"),
                                 QStringLiteral("Für dieses Produkt existiert bereits ein Preis mit gleicher Menge.\r\n\r\nWählen Sie "
                                                "bitte ein anderes Produkt aus oder geben Sie eine andere Menge ein."));
    // Answers from the list made by the last preiseLaden, so no cell needs a call to the
    // calculation service. The mark is -1 for a calculated price and 0 otherwise; readers test for
    // "not 0", not for 1.
    m_cxGridPreise->ungebundenerWert = [this](int id, const QString &) { return QVariant(m_berechnetePreise.contains(id) ? -1 : 0); };
    // The order of the tests matters. The product cell stays open so that a new row can get its
    // product first; everything else is locked until the product ID is above 0. A calculated row
    // then keeps its net, gross and profit cells locked, as these amounts come from the
    // calculation, while quantity and discount stay open.
    m_cxGridPreise->zelleEditierbar = [this](int zeile, const QString &feld) {
        const int produkt = m_cxGridPreise->wert(zeile, QStringLiteral("PRODUCTID")).toInt();
        if (feld == QLatin1String("PRODUCTID"))
            return true;
        if (produkt <= 0)
            return false;
        const bool berechnet = m_cxGridPreise->wert(zeile, QStringLiteral("IS_CALCULATED")).toInt() != 0;
        if (feld == QLatin1String("PRICE_NET") || feld == QLatin1String("PRICE_GROSS") || feld == QLatin1String("PROFIT"))
            return !berechnet;
        if (feld == QLatin1String("CURRENCY")) {
            // The currency is locked once an assignment between this product and this contact
            // exists. Without the service it stays open.
            const auto &vorhanden = kontaktEditorDienste().IstZuordnungVorhanden;
            return !vorhanden || !vorhanden(m_dm.ZuVerwendendeTransaktion, produkt, m_dm.KontaktID());
        }
        return true;
    };
    // Only the three amount columns get a text here; null values and other columns return an empty
    // string. The currency is read from the same row, so rows in different currencies each carry
    // their own symbol.
    m_cxGridPreise->anzeigeText = [this](int zeile, const QString &feld, const QVariant &wert) -> QString {
        if (wert.isNull() || (feld != QLatin1String("PRICE_NET") && feld != QLatin1String("PRICE_GROSS") && feld != QLatin1String("PROFIT")))
            return QString();
        return betragText(wert, m_cxGridPreise->wert(zeile, QStringLiteral("CURRENCY")).toInt());
    };
    // Runs before the value reaches the query, and false rejects the entry. The short circuit lets
    // all fields but the product pass without asking produktWechseln.
    m_cxGridPreise->vorDemSchreiben = [this](int zeile, const QString &feld, QVariant &neu) {
        return feld != QLatin1String("PRODUCTID") || produktWechseln(zeile, neu);
    };
    m_cxGridPreise->zeileAnfuegen = [this] { PreisZeileEinfuegen(); };
    // Runs after the write. A new product leads to a full reload in produktGewechselt, so row
    // numbers taken before this point may no longer fit.
    connect(m_cxGridPreise, &ui::TPreisRaster::geschrieben, this, [this](const QString &feld) {
        if (feld == QLatin1String("PRODUCTID"))
            produktGewechselt(m_cxGridPreise->currentRow());
        PreisAktionenAktualisieren();
    });
    // Focus and selection can change independently, and the actions depend on both: the current
    // row decides on product and calculation, the selection on the number of rows.
    connect(m_cxGridPreise, &ui::TPreisRaster::fokusGeaendert, this, &TFO_KontakteNeuBearbeiten01::PreisAktionenAktualisieren);
    connect(m_cxGridPreise, &QTableWidget::itemSelectionChanged, this, &TFO_KontakteNeuBearbeiten01::PreisAktionenAktualisieren);
    pl->addWidget(m_cxGridPreise, 1);

    auto *knoepfe = new QHBoxLayout;
    // Takes the action by reference to its pointer, so the call fills the member. Clicks go from
    // button to action, and the enabled state goes from action to button, so code elsewhere only
    // switches the action.
    const auto knopf = [&](QAction *&a, const char *titel, QWidget *eltern, QBoxLayout *zeile) {
        a = new QAction(QString::fromUtf8(titel), this);
        addAction(a);
        auto *b = new QPushButton(a->text(), eltern);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        zeile->addWidget(b);
        return b;
    };
    m_ButtonPreiseImportieren = knopf(m_ActionPreiseImportieren, "Preise importieren...", m_GroupBoxPreise, knoepfe);
    // Exists without effect.
    m_ButtonPreiseImportieren->setVisible(false);
    // Must follow the call of knopf, because the button learns of the disabled state through the
    // changed signal connected there.
    m_ActionPreiseImportieren->setEnabled(false);
    knopf(m_ActionPreisZeilenLoeschen, "Auswahl löschen", m_GroupBoxPreise, knoepfe);
    knopf(m_ActionPreisZeileEinfuegen, "Zeile einfügen", m_GroupBoxPreise, knoepfe);
    m_ButtonPreiskalkulation = new QPushButton(QStringLiteral("Preiskalkulation..."), m_GroupBoxPreise);
    auto *menue = new QMenu(m_ButtonPreiskalkulation);
    m_ActionVKPreiskalkulationNeuBearbeiten = menue->addAction(QStringLiteral("...Neu / bearbeiten"));
    m_ActionVKPreiskalkulationLoeschen = menue->addAction(QStringLiteral("...Löschen"));
    // These two actions belong to the menu and have no button of their own, so
    // PreisAktionenAktualisieren switches the menu button separately.
    m_ButtonPreiskalkulation->setMenu(menue);
    m_ButtonPreiskalkulation->setVisible(!ek);
    knoepfe->addWidget(m_ButtonPreiskalkulation);
    knoepfe->addStretch(1);
    pl->addLayout(knoepfe);
    l->addWidget(m_GroupBoxPreise, 2);

    m_GroupBoxZuordnungen = new QGroupBox(QStringLiteral("Produktzuordnung"), m_TabSheetPreise);
    auto *zl = new QVBoxLayout(m_GroupBoxZuordnungen);
    m_LabelZuordnungenErklaerung = new QLabel(
        ek ? QStringLiteral("Hier können Sie bei Bedarf eine Zuordnung zwischen dem Lieferanten und einem Produkt erstellen und "
                            "abweichende Produktdaten des Lieferanten hinterlegen.")
           : QStringLiteral("Hier können Sie bei Bedarf eine Zuordnung zwischen dem Kunden und einem Produkt erstellen und "
                            "abweichende Produktdaten des Kunden hinterlegen."),
        m_GroupBoxZuordnungen);
    m_LabelZuordnungenErklaerung->setWordWrap(true);
    zl->addWidget(m_LabelZuordnungenErklaerung);
    m_cxGridZuordnungen = new QTableWidget(m_GroupBoxZuordnungen);
    m_cxGridZuordnungen->setColumnCount(2);
    m_cxGridZuordnungen->setHorizontalHeaderLabels({QStringLiteral("Kurzbezeichnung"), QStringLiteral("Produkt-Nr.")});
    m_cxGridZuordnungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridZuordnungen->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table only displays; changes go through the assignment service and a new load.
    m_cxGridZuordnungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cxGridZuordnungen->verticalHeader()->setVisible(false);
    m_cxGridZuordnungen->horizontalHeader()->setStretchLastSection(true);
    zl->addWidget(m_cxGridZuordnungen, 1);
    auto *zk = new QHBoxLayout;
    knopf(m_ActionProduktKontaktZuordnungNeu, "Neu...", m_GroupBoxZuordnungen, zk);
    knopf(m_ActionProduktKontaktZuordnungBearbeiten, "Bearbeiten...", m_GroupBoxZuordnungen, zk);
    knopf(m_ActionProduktKontaktZuordnungLoeschen, "Löschen", m_GroupBoxZuordnungen, zk);
    zk->addStretch(1);
    zl->addLayout(zk);
    l->addWidget(m_GroupBoxZuordnungen, 1);

    // The activated signal comes only from a user's choice. The setValue calls in
    // PreisSeiteBetreten and PreislisteGewaehlt therefore do not start another load.
    connect(m_cxImageComboBoxPreislistenKontaktpreise, &QComboBox::activated, this, &TFO_KontakteNeuBearbeiten01::PreislisteGewaehlt);
    connect(m_ActionPreisZeileEinfuegen, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::PreisZeileEinfuegen);
    connect(m_ActionPreisZeilenLoeschen, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::PreisZeilenLoeschen);
    connect(m_ActionVKPreiskalkulationNeuBearbeiten, &QAction::triggered, this, [this] { PreisKalkulationBearbeiten(); });
    // The lambda is needed: triggered carries a checked flag, which would arrive as MitMeldung and
    // switch the message off.
    connect(m_ActionVKPreiskalkulationLoeschen, &QAction::triggered, this, [this] { PreisKalkulationLoeschen(true); });
    connect(m_ActionProduktKontaktZuordnungNeu, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::ZuordnungNeu);
    connect(m_ActionProduktKontaktZuordnungBearbeiten, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::ZuordnungBearbeiten);
    connect(m_ActionProduktKontaktZuordnungLoeschen, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::ZuordnungLoeschen);
    // A double click bypasses the action and its enabled state, so ZuordnungBearbeiten checks
    // write protection and the current row itself.
    connect(m_cxGridZuordnungen, &QTableWidget::cellDoubleClicked, this, [this] { ZuordnungBearbeiten(); });
    connect(m_cxGridZuordnungen, &QTableWidget::itemSelectionChanged, this, &TFO_KontakteNeuBearbeiten01::PreisAktionenAktualisieren);
}

// Rebuilds all columns from the open product query. The product captions are copied into the
// column, so this must run again whenever that query is reopened.
void TFO_KontakteNeuBearbeiten01::preisSpaltenSetzen()
{
    using A = ui::PreisSpalte::Art;
    const bool ek = lieferant(m_dm);
    QList<QPair<QVariant, QString>> produkte;
    db::FbQuery &p = *m_dm.IBOQueryProdukte;
    for (p.first(); !p.eof(); p.next()) {
        const int id = p.field(QStringLiteral("ID")).asInteger();
        // ID 0 stands for a row without a product. Any other entry joins short description and
        // number: "Schraube" with number "A-12" reads "Schraube (A-12)".
        produkte << qMakePair(QVariant(id), id == 0 ? QStringLiteral("(kein Produkt)")
                                                    : p.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString() + QStringLiteral(" (")
                                                          + p.field(QStringLiteral("PRODUCTNO")).asString() + QLatin1Char(')'));
    }
    const QList<QPair<QVariant, QString>> waehrungen = WaehrungsEintraege();
    QList<ui::PreisSpalte> s;
    s << ui::PreisSpalte{QStringLiteral("PRODUCTID"), QStringLiteral("Produkt"), A::Auswahl, produkte};
    // The tier in the firm's places of quantities, as on the product's price pages.
    ui::PreisSpalte menge{QStringLiteral("QUANTITY"), QStringLiteral("ab Menge"), A::Zahl};
    // Without active settings the column keeps its default format.
    if (const TGrundEinstellungen *g = AktiveGrundEinstellungen())
        menge.anzeigeFormat = g->AnzeigeFormatMengen;
    s << menge;
    ui::PreisSpalte berechnet{QStringLiteral("IS_CALCULATED"), ek ? QString() : QStringLiteral(" "), A::Symbol};
    // The query has no such field; the value comes from the ungebundenerWert callback.
    berechnet.ungebunden = true;
    s << berechnet;
    s << ui::PreisSpalte{QStringLiteral("PRICE_NET"), ek ? QStringLiteral("EK-Preis netto") : QStringLiteral("VK-Preis netto"), A::Zahl};
    s << ui::PreisSpalte{QStringLiteral("PRICE_GROSS"), ek ? QStringLiteral("EK-Preis brutto") : QStringLiteral("VK-Preis brutto"), A::Zahl};
    s << ui::PreisSpalte{QStringLiteral("PROFIT"), ek ? QString() : QStringLiteral("Rohertrag"), A::Zahl};
    s << ui::PreisSpalte{QStringLiteral("DISCOUNT"), QStringLiteral("Rabatt"), A::Zahl};
    s << ui::PreisSpalte{QStringLiteral("CURRENCY"), ek ? QString() : QStringLiteral("Währung"), A::Auswahl, waehrungen};
    s << ui::PreisSpalte{QStringLiteral("ID"), QString(), A::Zahl, {}, 0, true};
    m_cxGridPreise->setSpalten(s);
}

// Reopens the price query for the price list held in the data module, so that list must be set
// before the call. FokusID is a price ID, not a row number, because rows may move on a reload; 0
// or less asks for no particular row.
void TFO_KontakteNeuBearbeiten01::preiseLaden(int FokusID)
{
    m_dm.PreiseOeffnen(m_dm.pub_ZuVerwendenePreisListenID);
    // Cleared first, or marks from the previously shown price list would remain.
    m_berechnetePreise.clear();
    const auto &vorhanden = kontaktEditorDienste().IstKalkulationVorhanden;
    db::FbQuery &q = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // Supplier prices are never marked as calculated here. Without the service the list stays
    // empty too, and each row counts as entered by hand.
    if (vorhanden && !lieferant(m_dm))
        for (q.first(); !q.eof(); q.next())
            if (vorhanden(m_dm.ZuVerwendendeTransaktion, q.field(QStringLiteral("ID")).asInteger()))
                m_berechnetePreise << q.field(QStringLiteral("ID")).asInteger();
    // Comes after the marks are collected, since the grid takes its IS_CALCULATED values from that
    // list.
    m_cxGridPreise->neuLaden();
    if (FokusID > 0)
        m_cxGridPreise->zeileZuID(FokusID);
    PreisAktionenAktualisieren();
}

// Judges by the grid's row count and so must follow preiseLaden. The reload inside the callback
// shows the inserted row; it cannot loop, because preiseLaden does not call back here.
void TFO_KontakteNeuBearbeiten01::standardPreiszeileWennLeer()
{
    ui::StandardZeileWennLeer(m_cxGridPreise->rowCount() == 0, m_dm.SchreibschutzAktiv, [this] {
        m_dm.pub_StandardPreisZeileEinfuegen(m_dm.pub_ZuVerwendenePreisListenID, m_dm.pub_Preistyp);
        preiseLaden();
    });
}

// Refills the assignment table and selects the row of FokusProdukt. If that product is not in the
// list, fokus stays 0 and the first row is selected.
void TFO_KontakteNeuBearbeiten01::zuordnungenLaden(int FokusProdukt)
{
    // Runs in the editor's own transaction, so assignments changed there but not yet committed are
    // listed as well.
    db::FbQuery q(m_dm.IBOQueryKontakte->connection(), m_dm.ZuVerwendendeTransaktion);
    q.sql() << QStringLiteral("select Z.ID, Z.PRODUCTID, P.BRIEF_DESCRIPTION_L01 as OWN_BRIEF_DESCRIPTION_L01, P.PRODUCTNO as OWN_PRODUCTNO")
            << QStringLiteral("from BAS_PRODUCT_PURCHASE_CONDITIONS Z join BAS_PRODUCTS P on (P.ID = Z.PRODUCTID)")
            << QStringLiteral("where (Z.ID > 0) and (Z.CONTACTID = :CONTACTID) and (Z.CONTACTTYPE = :CONTACTTYPE)")
            << QStringLiteral("order by P.BRIEF_DESCRIPTION_L01");
    q.param(QStringLiteral("CONTACTID")).setInteger(m_dm.KontaktID());
    q.param(QStringLiteral("CONTACTTYPE")).setInteger(int(m_dm.ZuVerwendenderKontaktTyp));
    q.open();
    m_cxGridZuordnungen->setRowCount(0);
    int fokus = 0;
    for (; !q.eof(); q.next()) {
        const int r = m_cxGridZuordnungen->rowCount();
        m_cxGridZuordnungen->insertRow(r);
        auto *kurz = new QTableWidgetItem(q.field(QStringLiteral("OWN_BRIEF_DESCRIPTION_L01")).asString());
        // The product ID travels hidden in column 0. ZuordnungBearbeiten and ZuordnungLoeschen
        // read it from there, so this item must exist in every row.
        kurz->setData(Qt::UserRole, q.field(QStringLiteral("PRODUCTID")).asInteger());
        m_cxGridZuordnungen->setItem(r, 0, kurz);
        m_cxGridZuordnungen->setItem(r, 1, new QTableWidgetItem(q.field(QStringLiteral("OWN_PRODUCTNO")).asString()));
        if (q.field(QStringLiteral("PRODUCTID")).asInteger() == FokusProdukt)
            fokus = r;
    }
    if (m_cxGridZuordnungen->rowCount() > 0)
        m_cxGridZuordnungen->selectRow(fokus);
}

// Fills the whole tab when it is entered, and once more after a new price list was created, so
// that the list box contains it.
void TFO_KontakteNeuBearbeiten01::PreisSeiteBetreten()
{
    zuordnungenLaden();
    // The product query is opened once and kept for later visits; the assignment methods close and
    // reopen it themselves when its content may have changed.
    if (!m_produkteGeladen) {
        m_dm.pub_ProduktDatenmengeFuerPreiseOeffnen();
        m_produkteGeladen = true;
    }
    preisSpaltenSetzen();
    if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
        QString gesucht;
        ui::PickItemList items;
        l->ksdPreislisten.ComboboxFuellen(items, m_dm.pub_Preistyp, m_dm.SchreibschutzAktiv, gesucht, m_dm.pub_ZuVerwendenePreisListenID, false);
        m_cxImageComboBoxPreislistenKontaktpreise->setItems(items);
    }
    m_cxImageComboBoxPreislistenKontaktpreise->setValue(m_dm.pub_ZuVerwendenePreisListenID);
    // Set before the prices are loaded, so amounts the user may not see are already hidden when
    // the rows appear.
    m_cxGridPreise->setBetraegeVerbergen(!preiseSehen());
    preiseLaden();
    standardPreiszeileWennLeer();
    m_cxGridPreise->setNurLesen(m_dm.SchreibschutzAktiv);
    // An existing assignment draws the focus to its table; otherwise entry starts in the price
    // grid.
    if (m_cxGridZuordnungen->rowCount() > 0)
        m_cxGridZuordnungen->setFocus();
    else
        m_cxGridPreise->setFocus();
    PreisAktionenAktualisieren();
}

// The box mixes real price lists with negative command entries, so the value is sorted out before
// it may become the current list.
void TFO_KontakteNeuBearbeiten01::PreislisteGewaehlt()
{
    const int wert = m_cxImageComboBoxPreislistenKontaktpreise->value().toInt();
    if (wert == -2) {
        m_cxImageComboBoxPreislistenKontaktpreise->setValue(0);
        return;
    }
    if (wert == -1) {
        const LookupEntryDialogs &dlg = lookupEntryDialogs();
        // Without the dialog service the result is -1, the same as a cancelled dialog.
        const int neu = dlg.PreislisteNeu ? dlg.PreislisteNeu(m_dm.ZuVerwendendeTransaktion, int(m_dm.pub_Preistyp)) : -1;
        if (neu < 1) {
            // The box still shows the command entry at this point and is set back to the list
            // whose prices are in the grid.
            m_cxImageComboBoxPreislistenKontaktpreise->setValue(m_dm.pub_ZuVerwendenePreisListenID);
            return;
        }
        m_dm.pub_ZuVerwendenePreisListenID = neu;
        // A plain price reload would not be enough here, as the box's entries have to be read
        // again too.
        PreisSeiteBetreten();
        return;
    }
    if (wert <= 0)
        return;
    // Stored before the load, because preiseLaden takes the price list from the data module and
    // not from the box.
    m_dm.pub_ZuVerwendenePreisListenID = wert;
    preiseLaden();
    standardPreiszeileWennLeer();
}

// Decides whether a row may take another product; false keeps the old one. Only a real change on a
// calculated row asks the user: going from product 0 to 7, or from 7 to 7, passes at once, while 7
// to 9 asks if the price rests on a calculation.
bool TFO_KontakteNeuBearbeiten01::produktWechseln(int Zeile, QVariant &Neu)
{
    const int alt = m_cxGridPreise->wert(Zeile, QStringLiteral("PRODUCTID")).toInt();
    if (alt <= 0 || alt == Neu.toInt())
        return true;
    if (m_cxGridPreise->wert(Zeile, QStringLiteral("IS_CALCULATED")).toInt() == 0)
        return true;
    if (FrageJaNein(QStringLiteral("Der ausgewählte Preis basiert auf einer Kalkulation.\n\rWenn Sie die Produktzuordnung ändern, wird "
                                   "diese Kalkulation gelöscht.\n\r\n\rMöchten Sie die Produktzuordnung wirklich ändern?"))
        != ui::ButtonYes)
        return false;
    const auto &loeschen = kontaktEditorDienste().KalkulationLoeschen;
    const int preis = m_cxGridPreise->preisID(Zeile);
    // The service is told to stay silent, since the question was just answered. A result of 0
    // means deleted, and only then is the mark removed.
    if (loeschen && loeschen(m_dm.ZuVerwendendeTransaktion, preis, false) == 0)
        m_berechnetePreise.removeAll(preis);
    return true;
}

// Follows up a product change already written to the row. The price ID is fetched first, because
// the row number loses its meaning with the reload at the end.
void TFO_KontakteNeuBearbeiten01::produktGewechselt(int Zeile)
{
    const int id = m_cxGridPreise->preisID(Zeile);
    if (m_cxGridPreise->wert(Zeile, QStringLiteral("PRODUCTID")).toInt() == 0) {
        // Without a product the row holds no amounts and waits for one.
        db::FbQuery &p = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
        // The query's cursor need not stand on the grid's row, so the record is found by its ID
        // before it is edited.
        if (p.locate(QStringLiteral("ID"), id)) {
            p.edit();
            p.field(QStringLiteral("QUANTITY")).setDouble(0);
            const double rabatt = m_dm.IBOQueryKontakte->field(QStringLiteral("DISCOUNT")).asDouble();
            // The contact's discount is the suggestion for the row: 5 is entered as 5, whereas 0
            // leaves the field null instead of storing a discount of 0.
            if (rabatt > 0)
                p.field(QStringLiteral("DISCOUNT")).setDouble(rabatt);
            else
                p.field(QStringLiteral("DISCOUNT")).clear();
            p.field(QStringLiteral("PRICE_GROSS")).setDouble(0);
            p.field(QStringLiteral("PRICE_NET")).setDouble(0);
            p.field(QStringLiteral("PROFIT")).clear();
            DatensatzPostenMitWiederholung(&p, kontaktmeldungen::Preise, true);
        }
    }
    // Reloads in both cases and returns to the same price, wherever it now stands.
    preiseLaden(id);
}

// Derives every enabled state anew from write protection, rights, selection and current row, so it
// can be called at any time and in any order.
void TFO_KontakteNeuBearbeiten01::PreisAktionenAktualisieren()
{
    if (!m_cxGridPreise)
        return;
    const bool nurLesen = m_dm.SchreibschutzAktiv;
    // Rows whose amounts stay hidden are not entered, deleted or calculated either.
    const bool preiseLesen = nurLesen || !preiseSehen();
    const int ausgewaehlt = int(m_cxGridPreise->ausgewaehlteIDs().size());
    const int zeile = m_cxGridPreise->currentRow();
    const bool produkt = m_cxGridPreise->wert(zeile, QStringLiteral("PRODUCTID")).toInt() >= 1;
    const bool berechnet = m_cxGridPreise->wert(zeile, QStringLiteral("IS_CALCULATED")).toInt() != 0;
    m_ActionPreisZeileEinfuegen->setEnabled(!preiseLesen);
    // Deleting takes any number of rows, calculating exactly one. With two rows selected only
    // deletion is on; with one calculated row that has a product, all three are.
    m_ActionPreisZeilenLoeschen->setEnabled(ausgewaehlt > 0 && !preiseLesen);
    m_ButtonPreiskalkulation->setEnabled(ausgewaehlt == 1 && !preiseLesen);
    m_ActionVKPreiskalkulationNeuBearbeiten->setEnabled(ausgewaehlt == 1 && produkt && !preiseLesen);
    m_ActionVKPreiskalkulationLoeschen->setEnabled(ausgewaehlt == 1 && produkt && berechnet && !preiseLesen);
    const bool eine = m_cxGridZuordnungen->currentRow() >= 0 && m_cxGridZuordnungen->rowCount() > 0;
    // Assignments hold no amounts in this table, so only write protection locks them, not the
    // price right.
    m_ActionProduktKontaktZuordnungNeu->setEnabled(!nurLesen);
    m_ActionProduktKontaktZuordnungBearbeiten->setEnabled(eine && !nurLesen);
    m_ActionProduktKontaktZuordnungLoeschen->setEnabled(eine && !nurLesen);
}

void TFO_KontakteNeuBearbeiten01::PreisZeileEinfuegen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    m_dm.pub_StandardPreisZeileEinfuegen(m_dm.pub_ZuVerwendenePreisListenID, m_dm.pub_Preistyp);
    // The data module leaves the query on the inserted row. Its ID is read as the argument, before
    // preiseLaden reopens the query and the position is lost.
    preiseLaden(m_dm.IBOQueryBAS_PRODUCTS_PRICES->field(QStringLiteral("ID")).asInteger());
    m_cxGridPreise->setFocus();
}

// Needs the right to edit products, checked at the call and not in the enabled state, so a user
// without it gets the message.
void TFO_KontakteNeuBearbeiten01::PreisZeilenLoeschen()
{
    if (m_dm.SchreibschutzAktiv || !rechtVorhanden("xProdukte_Bearbeiten"))
        return;
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    const KontaktEditorDienste &d = kontaktEditorDienste();
    // The grid runs the deletion and gets two helpers: one lists the calculations that belong to a
    // purchase price, the other deletes the calculation of a sales price. An unset service gives
    // an empty list or 255, which differs from the success value 0. A negative result leaves the
    // grid as it is.
    if (m_cxGridPreise->AuswahlLoeschen(
            lieferant(m_dm), [t, &d](int ek) { return d.KalkulationenZuEKPreis ? d.KalkulationenZuEKPreis(t, ek) : QList<int>(); },
            [t, &d](int vk) { return d.KalkulationLoeschen ? d.KalkulationLoeschen(t, vk, false) : 255; })
        >= 0)
        preiseLaden();
}

// Opens the calculation of the focused price and writes its result into the row. Returns 0 once
// the row is posted and -1 if there is no product, no service, no result or no such record.
int TFO_KontakteNeuBearbeiten01::PreisKalkulationBearbeiten()
{
    m_dm.pub_KalkulationsRelevanteQueriesSpeichern();
    const int zeile = m_cxGridPreise->currentRow();
    const int preis = m_cxGridPreise->preisID(zeile);
    const auto &bearbeiten = kontaktEditorDienste().KalkulationBearbeiten;
    if (m_cxGridPreise->wert(zeile, QStringLiteral("PRODUCTID")).toInt() < 1 || !bearbeiten)
        return -1;
    const std::optional<TKalkulationsErgebnis> k = bearbeiten(m_dm.ZuVerwendendeTransaktion, preis);
    if (!k)
        return -1;
    const int waehrung = m_cxGridPreise->wert(zeile, QStringLiteral("CURRENCY")).toInt();
    const lookups::LookupLists *l = lookups::LookupLists::current();
    // Currency IDs from 2 up are converted, lower ones keep the factor 1. With currency 2 and a
    // rate of 1.1, a calculated price of 100 is stored as 110 and a profit of 30 as 33.
    const double kurs = waehrung >= 2 && l ? l->ksdWaehrungen.WechselKursZuWaehrungsID(waehrung) : 1.0;
    db::FbQuery &p = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // The record is looked up again by ID, since the calculation dialog ran in between and the
    // cursor may stand elsewhere.
    if (!p.locate(QStringLiteral("ID"), preis))
        return -1;
    p.edit();
    // The result says whether its price is net or gross, and only that field is set here.
    p.field(k->Netto ? QStringLiteral("PRICE_NET") : QStringLiteral("PRICE_GROSS")).setDouble(kurs * k->VKPreisAltEW);
    p.field(QStringLiteral("PROFIT")).setDouble(kurs * k->RohertragAltEW);
    DatensatzPostenMitWiederholung(&p, MeldungVerkaufspreise, true);
    preiseLaden(preis);
    m_cxGridPreise->setFocus();
    return 0;
}

// Returns the service's result unchanged, 0 for deleted, or 255 when no service is set. MitMeldung
// is handed on to the service.
int TFO_KontakteNeuBearbeiten01::PreisKalkulationLoeschen(bool MitMeldung)
{
    db::FbQuery &p = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // An open edit is posted first, because the reload below reopens the query.
    if (p.isEditing())
        DatensatzPostenMitWiederholung(&p, MeldungVerkaufspreise, true);
    const int preis = m_cxGridPreise->fokussierteID();
    const auto &loeschen = kontaktEditorDienste().KalkulationLoeschen;
    const int ergebnis = loeschen ? loeschen(m_dm.ZuVerwendendeTransaktion, preis, MitMeldung) : 255;
    if (ergebnis != 0)
        return ergebnis;
    // The reload drops the mark, which unlocks net, gross and profit of this row for entry by
    // hand.
    preiseLaden(preis);
    m_cxGridPreise->setFocus();
    return 0;
}

// Lets the user pick a product and then edit its assignment to this contact. Both services are
// required before the first dialog opens, so no product is picked in vain.
void TFO_KontakteNeuBearbeiten01::ZuordnungNeu()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    const KontaktEditorDienste &d = kontaktEditorDienste();
    const TKontaktTyp typ = m_dm.ZuVerwendenderKontaktTyp;
    if ((typ != ktKunden && typ != ktLieferanten) || !d.ProduktAuswaehlen || !d.ZuordnungBearbeiten)
        return;
    const int produkt = d.ProduktAuswaehlen(m_dm.ZuVerwendendeTransaktion, typ == ktLieferanten ? daLieferanten : daKunden);
    // A value below 1 means that no product was chosen.
    if (produkt < 1)
        return;
    // Noted before the reloads, so the price grid can return to the same price afterwards.
    const int fokus = m_cxGridPreise->fokussierteID();
    const std::optional<TKontaktZuordnungsDaten> z = d.ZuordnungBearbeiten(m_dm.ZuVerwendendeTransaktion, produkt, m_dm.KontaktID(), typ);
    if (z) {
        if (typ == ktKunden)
            m_dm.pub_KontaktspezifischePreiseAktualisieren(*z);
        zuordnungenLaden(produkt);
        // The product query is reopened before the columns, and the columns are set before the
        // prices, because the product column works on a copy of the query's rows.
        m_dm.IBOQueryProdukte->close();
        m_dm.pub_ProduktDatenmengeFuerPreiseOeffnen();
        preisSpaltenSetzen();
        preiseLaden(fokus);
    }
    m_cxGridZuordnungen->setFocus();
}

// Edits the selected assignment. A cancelled dialog returns no value; prices are then neither
// updated nor reloaded, but the focus still moves to the price grid.
void TFO_KontakteNeuBearbeiten01::ZuordnungBearbeiten()
{
    const KontaktEditorDienste &d = kontaktEditorDienste();
    if (m_dm.SchreibschutzAktiv || m_cxGridZuordnungen->currentRow() < 0 || !d.ZuordnungBearbeiten)
        return;
    const int produkt = m_cxGridZuordnungen->item(m_cxGridZuordnungen->currentRow(), 0)->data(Qt::UserRole).toInt();
    const int fokus = m_cxGridPreise->fokussierteID();
    const std::optional<TKontaktZuordnungsDaten> z =
        d.ZuordnungBearbeiten(m_dm.ZuVerwendendeTransaktion, produkt, m_dm.KontaktID(), m_dm.ZuVerwendenderKontaktTyp);
    if (z) {
        m_dm.pub_KontaktspezifischePreiseAktualisieren(*z);
        preiseLaden(fokus);
    }
    m_cxGridPreise->setFocus();
}

// Removes the selected assignment and rebuilds everything that may depend on it: the table, the
// product list, the columns and the prices.
void TFO_KontakteNeuBearbeiten01::ZuordnungLoeschen()
{
    const KontaktEditorDienste &d = kontaktEditorDienste();
    if (m_dm.SchreibschutzAktiv || m_cxGridZuordnungen->currentRow() < 0 || !d.ZuordnungLoeschen)
        return;
    const int produkt = m_cxGridZuordnungen->item(m_cxGridZuordnungen->currentRow(), 0)->data(Qt::UserRole).toInt();
    const int fokus = m_cxGridPreise->fokussierteID();
    db::FbQuery &p = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // Posted before the service works in the same transaction, so it meets the row as last entered
    // and the later reload finds no open edit.
    if (p.isEditing())
        DatensatzPostenMitWiederholung(&p, kontaktmeldungen::Preise, true);
    // Any result but 0 means the assignment was not deleted, and the tab stays as it is.
    if (d.ZuordnungLoeschen(m_dm.ZuVerwendendeTransaktion, produkt, m_dm.KontaktID()) != 0)
        return;
    zuordnungenLaden();
    m_dm.IBOQueryProdukte->close();
    m_dm.pub_ProduktDatenmengeFuerPreiseOeffnen();
    preisSpaltenSetzen();
    preiseLaden(fokus);
    // Offers a fresh row if the price list is empty after the deletion.
    standardPreiszeileWennLeer();
    m_cxGridZuordnungen->setFocus();
}

} // namespace ferolt::contacts
