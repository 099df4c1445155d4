// The product editor's price area: the sales and purchase prices of the chosen price list, the
// product's assignments to customers or suppliers, and the price calculations.

#include "uFO_ProduktNeuBearbeiten01.h"
#include "ProductQueries.h"
#include "uFO_PreiseVonProduktUebernehmen01.h"
#include "uFO_PreislistenNeuBearbeitenDM.h"
#include "uFO_ProduktNeuBearbeitenDM.h"
#include "uUN_Preise.h"
#include "uUN_Preiskalkulation.h"
#include "uUN_ProduktVerwaltung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/PreisRaster.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

namespace ferolt::products {

namespace {

// The four texts are swapped by PreisSeiteOeffnen: the first two explain the price grid, the other
// two the assignment group, one of each pair per side.
const QString TextVerkauf = QStringLiteral(
    "An dieser Stelle können Sie die Verkaufspreise für das Produkt hinterlegen. Kundenspezifische Preise können außerdem auch noch "
    "in der Kontaktmaske verwaltet werden.\nBeim Anlegen von Preisen für bestimmte Kunden wird als Rabatt der Kundenrabatt "
    "übernommen, falls angegeben, bei abweichenden Rabatten kann der Wert jedoch pro Preis manuell geändert werden. Der Rabatt wird "
    "an dieser Stelle noch nicht verrechnet, sondern erst später beim Erstellen von Angeboten, Rechnungen etc.\nDie Werte werden "
    "entweder eingegeben oder über eine Kalkulation aus Einkaufspreisen berechnet; berechnete Werte können in der Tabelle nicht "
    "eingegeben werden.");
const QString TextEinkauf = QStringLiteral(
    "An dieser Stelle können Sie die Einkaufspreise für das Produkt hinterlegen. Lieferantenspezifische Preise können außerdem auch "
    "noch in der Lieferantenmaske verwaltet werden. Beim Anlegen von Preisen für bestimmte Lieferanten wird als Rabatt der "
    "Lieferantenrabatt übernommen, falls angegeben, bei abweichenden Rabatten kann der Wert jedoch pro Preis manuell geändert werden. "
    "Der Rabatt wird an dieser Stelle noch nicht verrechnet, sondern erst später beim Erstellen von Bestellungen etc.");
const QString TextKunden = QStringLiteral(
    "Hier können Sie bei Bedarf eine Zuordnung zwischen dem Produkt und dem jeweiligen Kunden erstellen, ggf. abweichende "
    "Produktdaten hinterlegen und kundenspezifische Preise hinterlegen.");
const QString TextLieferanten = QStringLiteral(
    "Hier können Sie bei Bedarf eine Zuordnung zwischen dem Produkt und dem jeweiligen Lieferanten erstellen, ggf. abweichende "
    "Produktdaten hinterlegen und lieferantenspezifische Preise hinterlegen.");

} // namespace

// Builds the single price area that the sales and the purchase page share, with the controls of
// both sides. It is returned without a parent and belongs to no page until PreisSeiteOeffnen hangs
// it into a tab sheet and shows the controls of that side. The actions are children of the window,
// not of the area.
QWidget *TFO_ProduktNeuBearbeiten01::preisBereichAufbauen()
{
    auto *bereich = new QWidget(this);
    auto *l = new QVBoxLayout(bereich);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Es werden Preise aus folgender Preisliste angezeigt: "), bereich));
    cxImageComboBoxPreislistenVerkauf = new ui::ImageComboBox(bereich);
    cxImageComboBoxPreislistenEinkauf = new ui::ImageComboBox(bereich);
    kopf->addWidget(cxImageComboBoxPreislistenVerkauf);
    kopf->addWidget(cxImageComboBoxPreislistenEinkauf);
    LabelStaffelung = new QLabel(QStringLiteral("Staffelung:"), bereich);
    LabelStaffelung->setObjectName(QStringLiteral("LabelStaffelung"));
    kopf->addWidget(LabelStaffelung);
    Staffelung = new QSpinBox(bereich);
    Staffelung->setMinimum(1);
    Staffelung->setMaximum(1000000);
    // The scale quantity is a field of the product row, so it goes through the window's product
    // binding and not through the price query. The spin box accepts 1 to 1000000.
    m_produkt->bindSpinEdit(Staffelung, QStringLiteral("QUANTITY_SCALE"));
    kopf->addWidget(Staffelung);
    kopf->addStretch(1);
    ButtonPreiskalkulation = new QPushButton(QStringLiteral("Preiskalkulation..."), bereich);
    auto *menue = new QMenu(ButtonPreiskalkulation);
    ActionVKPreiskalkulationNeuBearbeiten = menue->addAction(QStringLiteral("...Neu / bearbeiten"));
    ActionVKPreiskalkulationLoeschen = menue->addAction(QStringLiteral("...Löschen"));
    ButtonPreiskalkulation->setMenu(menue);
    kopf->addWidget(ButtonPreiskalkulation);
    l->addLayout(kopf);
    auto *erklaerung = new QLabel(bereich);
    erklaerung->setObjectName(QStringLiteral("LabelPreiseErklaerung"));
    erklaerung->setWordWrap(true);
    l->addWidget(erklaerung);

    cxGridPreise = new ui::TPreisRaster(bereich);
    cxGridPreise->setObjectName(QStringLiteral("cxGridPreise"));
    // The grid works on the data module's own price query, the same object the handlers below
    // post, locate and edit. A row typed in the grid is therefore a pending edit of that query,
    // which is why several handlers post it before they change prices or reload.
    cxGridPreise->setDataSet(m_dm.IBOQueryBAS_PRODUCTS_PRICES.get(), MeldungPreiseSpeichern);
    cxGridPreise->zeileAnfuegen = [this] { PreisZeileEinfuegen(); };
    // IS_CALCULATED is answered from m_berechnet, the price IDs that preiseLaden collected: -1 for
    // a calculated price, 0 for others. Readers of the column test for a value other than 0, not
    // for 1.
    cxGridPreise->ungebundenerWert = [this](int id, const QString &) { return QVariant(m_berechnet.contains(id) ? -1 : 0); };
    cxGridPreise->zelleEditierbar = [this](int zeile, const QString &feld) {
        // No product, no typing: the row waits for its contact; calculated amounts come from the calculation.
        const bool berechnet = cxGridPreise->wert(zeile, QStringLiteral("IS_CALCULATED")).toInt() != 0;
        // With a calculation behind the row its net price, gross price and profit are locked.
        // Quantity, discount and contact stay open, and the currency has its own rule below.
        if (berechnet && (feld == QLatin1String("PRICE_NET") || feld == QLatin1String("PRICE_GROSS") || feld == QLatin1String("PROFIT")))
            return false;
        if (feld == QLatin1String("CURRENCY")) {
            const int kontakt = cxGridPreise->wert(zeile, QStringLiteral("CONTACTID")).toInt();
            // The currency can be changed for the "all contacts" row (-1) and for a contact
            // without an assignment to this product. Once an assignment exists, the cell is locked
            // for that contact.
            return kontakt == -1 || !m_dm.pub_ProduktKontaktZuordnungen->IstZuordnungBereitsVorhanden(m_dm.ProduktID(), kontakt);
        }
        return true;
    };
    // Runs before a cell is written and leaves a note for the geschrieben handler; it never
    // refuses the write. Clearing m_alteWaehrung first keeps a note from an earlier write from
    // starting a calculation. Example: a calculated sales row changed from currency 1 to 2 leaves
    // 1 in m_alteWaehrung, while a row without a calculation leaves 0.
    cxGridPreise->vorDemSchreiben = [this](int zeile, const QString &feld, QVariant &wert) {
        m_alteWaehrung = 0;
        if (!m_verkauf || feld != QLatin1String("CURRENCY"))
            return true;
        const int alt = cxGridPreise->wert(zeile, QStringLiteral("CURRENCY")).toInt();
        // A calculated row in another currency is calculated anew (see the handler of geschrieben).
        if (cxGridPreise->wert(zeile, QStringLiteral("IS_CALCULATED")).toInt() != 0 && wert.toInt() != alt)
            m_alteWaehrung = alt;
        return true;
    };
    // Supplies a text just for the three amounts, formatted in the row's own currency, since rows
    // of one list can differ in it. Null values and other fields give an empty string.
    cxGridPreise->anzeigeText = [this](int zeile, const QString &feld, const QVariant &wert) -> QString {
        if (wert.isNull() || (feld != QLatin1String("PRICE_NET") && feld != QLatin1String("PRICE_GROSS") && feld != QLatin1String("PROFIT")))
            return QString();
        return detail::amountTextInCurrency(wert.toDouble(), cxGridPreise->wert(zeile, QStringLiteral("CURRENCY")).toInt());
    };
    // A header click of either price view sorts on the server.
    cxGridPreise->setServerSortierung(QStringLiteral("BAS_PRODUCTS_PRICES"));
    GridActions = std::make_unique<TGridActionsBereitstellen>();
    cxGridPreise->kontextMenueFuellen = [this](QMenu *menu) { preisKontextMenueFuellen(menu); };
    connect(cxGridPreise, &ui::TPreisRaster::fokusGeaendert, this, &TFO_ProduktNeuBearbeiten01::aktionenAktualisieren);
    connect(cxGridPreise, &QTableWidget::itemSelectionChanged, this, &TFO_ProduktNeuBearbeiten01::aktionenAktualisieren);
    // Follow-up work after a cell was written. It has to wait until then, because the calculation
    // and the reload work on the stored row, which must already hold the new value.
    connect(cxGridPreise, &ui::TPreisRaster::geschrieben, this, [this](const QString &feld) {
        if (feld == QLatin1String("CURRENCY") && m_alteWaehrung != 0) {
            // The amount follows the new currency through the calculation; cancelled, the row keeps its currency.
            const int alt = std::exchange(m_alteWaehrung, 0);
            // False covers more than a cancelled dialog: a failed save beforehand or a price row
            // that is not found also brings the old currency back.
            if (!KalkulationNeuBearbeiten())
                waehrungZuruecksetzen(alt);
        }
        if (feld == QLatin1String("CONTACTID") && !m_verkauf) {
            // A supplier's assignment may have been made in its dialog meanwhile.
            preiseLaden(cxGridPreise->fokussierteID());
        }
        aktionenAktualisieren();
    });
    l->addWidget(cxGridPreise, 2);

    auto *knoepfe = new QHBoxLayout;
    // Creates an action with its button. The button does not follow the action by itself, so the
    // changed signal carries the enabled state over and aktionenAktualisieren needs to set the
    // action only. The shortcut context together with bereich->addAction limits F2 and F4 to times
    // when the focus is inside the price area.
    const auto knopf = [&](QAction *&a, const char *titel, QKeySequence kurz) {
        a = new QAction(QString::fromUtf8(titel), this);
        a->setShortcut(kurz);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        bereich->addAction(a);
        auto *b = new QPushButton(a->text(), bereich);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        knoepfe->addWidget(b);
    };
    knopf(ActionPreisZeileEinfuegen, "Zeile einfügen", QKeySequence(Qt::Key_F2));
    knopf(ActionPreisZeilenLoeschen, "Auswahl löschen", QKeySequence(Qt::Key_F4));
    knopf(ActionPreiseImportieren, "Preise kopieren aus...", QKeySequence());
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);

    GroupBoxZuordnungen = new QGroupBox(bereich);
    auto *zl = new QVBoxLayout(GroupBoxZuordnungen);
    LabelZuordnungen = new QLabel(GroupBoxZuordnungen);
    LabelZuordnungen->setWordWrap(true);
    zl->addWidget(LabelZuordnungen);
    cxGridZuordnungen = new QTableWidget(GroupBoxZuordnungen);
    cxGridZuordnungen->setColumnCount(2);
    cxGridZuordnungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridZuordnungen->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridZuordnungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridZuordnungen->verticalHeader()->setVisible(false);
    cxGridZuordnungen->horizontalHeader()->setStretchLastSection(true);
    zl->addWidget(cxGridZuordnungen, 1);
    auto *zk = new QHBoxLayout;
    // The same pairing of action and button for the assignments, without shortcuts.
    const auto zknopf = [&](QAction *&a, const char *titel) {
        a = new QAction(QString::fromUtf8(titel), this);
        auto *b = new QPushButton(a->text(), GroupBoxZuordnungen);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        zk->addWidget(b);
    };
    zknopf(ActionProduktKontaktZuordnungNeu, "Neu...");
    zknopf(ActionProduktKontaktZuordnungBearbeiten, "Bearbeiten...");
    zknopf(ActionProduktKontaktZuordnungLoeschen, "Löschen...");
    zl->addLayout(zk);
    l->addWidget(GroupBoxZuordnungen, 1);

    connect(ActionPreisZeileEinfuegen, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::PreisZeileEinfuegen);
    connect(ActionPreisZeilenLoeschen, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::PreisZeilenLoeschen);
    connect(ActionPreiseImportieren, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::PreiseImportieren);
    connect(ActionVKPreiskalkulationNeuBearbeiten, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::KalkulationNeuBearbeiten);
    connect(ActionVKPreiskalkulationLoeschen, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::KalkulationLoeschen);
    connect(ActionProduktKontaktZuordnungNeu, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::ZuordnungNeu);
    connect(ActionProduktKontaktZuordnungBearbeiten, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::ZuordnungBearbeiten);
    connect(ActionProduktKontaktZuordnungLoeschen, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::ZuordnungLoeschen);
    connect(cxGridZuordnungen, &QTableWidget::cellDoubleClicked, this, [this] { ZuordnungBearbeiten(); });
    connect(cxGridZuordnungen, &QTableWidget::itemSelectionChanged, this, &TFO_ProduktNeuBearbeiten01::aktionenAktualisieren);
    // activated is sent for a choice made by the user, not for a value set in code, so
    // PreislisteGewaehlt can correct the box without being called again.
    connect(cxImageComboBoxPreislistenVerkauf, &QComboBox::activated, this, &TFO_ProduktNeuBearbeiten01::PreislisteGewaehlt);
    connect(cxImageComboBoxPreislistenEinkauf, &QComboBox::activated, this, &TFO_ProduktNeuBearbeiten01::PreislisteGewaehlt);
    // The window was the parent only during construction. Detaching the area also hides it, so
    // whoever places it has to show it again.
    bereich->setParent(nullptr);
    return bereich;
}

// The price list of the side being shown. Loading, inserting and importing all ask here, so a
// change of m_verkauf or of the stored list ID takes effect with the next load.
int TFO_ProduktNeuBearbeiten01::aktuellePreisliste() const
{
    return m_verkauf ? m_dm.ZuVerwendenePreisListenID_Verkauf : m_dm.ZuVerwendenePreisListenID_Einkauf;
}

// Sets the grid's columns for the side shown and reads the contact choices anew. It has to run
// after a change of side and after an assignment was made or deleted, and before preiseLaden, so
// that the rows meet the matching choices.
void TFO_ProduktNeuBearbeiten01::preisSpaltenSetzen()
{
    using A = ui::PreisSpalte::Art;
    QList<QPair<QVariant, QString>> kontakte;
    db::FbQuery &k = m_verkauf ? *m_dm.IBOQueryKunden : *m_dm.IBOQueryLieferanten;
    // The query is closed first so that opening it reads again, with the current product. Only the
    // supplier query takes the product as a parameter; the customer query has none set here.
    k.close();
    if (!m_verkauf)
        k.param(QStringLiteral("PRODUCTID")).setInteger(m_dm.ProduktID());
    k.open();
    for (k.first(); !k.eof(); k.next()) {
        const int id = k.field(QStringLiteral("ID")).asInteger();
        // The entry with ID -1 means the price holds for everyone and gets a fixed text in place
        // of a name. zelleEditierbar relies on the same -1.
        kontakte << qMakePair(QVariant(id), id == -1 ? (m_verkauf ? QStringLiteral("(alle Kunden)") : QStringLiteral("(alle Lieferanten)"))
                                                     : k.field(QStringLiteral("NAME1")).asString());
    }
    const int preis = detail::unitPricePlaces();
    QList<ui::PreisSpalte> s;
    s << ui::PreisSpalte{QStringLiteral("CONTACTID"), m_verkauf ? QStringLiteral("Preis gilt für Kunde") : QStringLiteral("Preis gilt für Lieferant"),
                         A::Auswahl, kontakte};
    ui::PreisSpalte menge{QStringLiteral("QUANTITY"), QStringLiteral("ab Menge"), A::Zahl, {}, 2};
    menge.anzeigeFormat = MengenFormat();
    s << menge;
    ui::PreisSpalte berechnet{QStringLiteral("IS_CALCULATED"), m_verkauf ? QStringLiteral(" ") : QString(), A::Symbol};
    // Marks the column as having no field in the price query; its value comes from the
    // ungebundenerWert callback set in preisBereichAufbauen.
    berechnet.ungebunden = true;
    s << berechnet;
    s << ui::PreisSpalte{QStringLiteral("PRICE_NET"), m_verkauf ? QStringLiteral("VK-Preis netto") : QStringLiteral("EK-Preis netto"), A::Zahl, {}, preis};
    s << ui::PreisSpalte{QStringLiteral("PRICE_GROSS"), m_verkauf ? QStringLiteral("VK-Preis brutto") : QStringLiteral("EK-Preis brutto"), A::Zahl, {}, preis};
    s << ui::PreisSpalte{QStringLiteral("PROFIT"), m_verkauf ? QStringLiteral("Rohertrag") : QString(), A::Zahl, {}, preis};
    s << ui::PreisSpalte{QStringLiteral("DISCOUNT"), QStringLiteral("Rabatt"), A::Zahl, {}, 2};
    const QList<QPair<QVariant, QString>> waehrungen = contacts::WaehrungsEintraege();
    s << ui::PreisSpalte{QStringLiteral("CURRENCY"), m_verkauf ? QStringLiteral("Währung") : QString(), A::Auswahl, waehrungen};
    s << ui::PreisSpalte{QStringLiteral("ID"), QString(), A::Zahl, {}, 0, true};
    cxGridPreise->setSpalten(s);
    cxGridPreise->setDoppeltText(
        m_verkauf ? QStringLiteral("Doppelte Eingabe") : QStringLiteral("Doppelte Eingabe"),
        m_verkauf ? QStringLiteral("Für diesen Kunden existiert bereits ein Preis mit gleicher Menge.\r\n\r\nWählen Sie bitte einen anderen "
                                   "Kunden aus oder geben Sie eine andere Menge ein.")
                  : QStringLiteral("Für diesen Lieferanten existiert bereits ein Preis mit gleicher Menge.\r\n\r\nWählen Sie bitte einen "
                                   "anderen Lieferanten aus oder geben Sie eine andere Menge ein."));
}

// Title for print and export, built from the product number and the text of the visible list box.
// Product 4711 with the list "Standard" gives "Preise für Produkt 4711 (Standard)".
QString TFO_ProduktNeuBearbeiten01::PreisRasterTitel() const
{
    const ui::ImageComboBox *liste = m_verkauf ? cxImageComboBoxPreislistenVerkauf : cxImageComboBoxPreislistenEinkauf;
    return QStringLiteral("Preise für Produkt %1").arg(m_dm.IBOQueryProdukt->field(QStringLiteral("PRODUCTNO")).asString())
           + QStringLiteral(" (") + liste->currentText() + QStringLiteral(")");
}

// Fills the grid's context menu each time it is asked for. GridActions is pointed at the grid with
// the current title first, because both product and price list may have changed since the last
// menu.
void TFO_ProduktNeuBearbeiten01::preisKontextMenueFuellen(QMenu *menu)
{
    // The print and the exports take the rows as the grid shows them; its view options belong
    // to the list grids.
    GridActions->AktualisiereGridZeiger(cxGridPreise->aktionsGrid(), PreisRasterTitel(), daProdukte);
    EditorGridDruckOptionenSetzen(GridActions->gabDruckOptionen);
    GridActions->gabPopupMenu = menu;
    TGridActionsAnsichtsOptionen o;
    // All options are switched off first and then just printing and the four exports on, so an
    // option added to the structure later does not appear here unasked.
    AnsichtsOptionenAlleDeaktivieren(o);
    o.Drucken = o.ExcelExport = o.CSVExport = o.PDFExport = o.XMLExport = true;
    o.Gruppierung = false;
    GridActions->ErgaenzeMenuEintraege(o);
}

QString TFO_ProduktNeuBearbeiten01::preiseMeldung() const
{
    return m_verkauf ? QStringLiteral("Fehler beim Speichern der Verkaufspreise aufgetreten. [%s]")
                     : QStringLiteral("Fehler beim Speichern der Einkaufspreise aufgetreten. [%s]");
}

// Opens the prices of the current list and side and refills the grid. On false nothing in the grid
// or in m_berechnet has been touched, so a caller can keep the former state, as PreislisteGewaehlt
// does. A fokusID above 0 puts the focus on that price again; with 0 no row is sought.
bool TFO_ProduktNeuBearbeiten01::preiseLaden(int fokusID)
{
    if (!m_dm.PreiseOeffnen(aktuellePreisliste(), preiseMeldung()))
        return false;
    // Calculated rows: the sales prices a calculation gives.
    m_berechnet.clear();
    // The set must be complete before neuLaden, since the grid asks it for the calculated mark.
    // The query runs in the editor's transaction and so also finds calculations not yet committed.
    // It takes the calculations of the whole product, whatever the list; IDs from other lists
    // simply match no row shown. On the purchase side the set stays empty.
    if (m_verkauf) {
        db::FbQuery q(m_dm.IBOQueryProdukt->connection(), m_dm.ZuVerwendendeTransaktion);
        q.sql() << QStringLiteral("select PRICEID from BAS_PRODUCT_PRICE_CALCULATIONS where PRODUCTID = :P");
        q.param(QStringLiteral("P")).setInteger(m_dm.ProduktID());
        q.open();
        for (; !q.eof(); q.next())
            m_berechnet.insert(q.field(QStringLiteral("PRICEID")).asInteger());
    }
    cxGridPreise->neuLaden();
    if (fokusID > 0)
        cxGridPreise->zeileZuID(fokusID);
    aktionenAktualisieren();
    return true;
}

// Offers a default row for a list without prices. It judges by the grid's row count, so it belongs
// after a successful preiseLaden; after a failed one the count would still be that of the former
// rows. The grid is reloaded only when the insert reports 0.
void TFO_ProduktNeuBearbeiten01::standardZeileWennLeer()
{
    ui::StandardZeileWennLeer(cxGridPreise->rowCount() == 0, m_dm.SchreibschutzAktiv, [this] {
        if (m_dm.StandardPreisZeileEinfuegen(aktuellePreisliste(), m_verkauf ? pptVerkaufspreise : pptEinkaufspreise) == 0)
            preiseLaden();
    });
}

// Switches the shared price area to the sales or the purchase page. A pending price row is posted
// while m_verkauf still names the old side, so its error message fits the prices it came from.
// Only then is the side changed, the area moved and everything reloaded.
void TFO_ProduktNeuBearbeiten01::PreisSeiteOeffnen(bool Verkauf)
{
    db::FbQuery &offen = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // A row that did not post (held elsewhere) keeps its page: the other page would show these rows under its own.
    if (offen.isEditing() && DatensatzPostenMitWiederholung(&offen, preiseMeldung(), true) != 0) {
        // Setting the tab back would otherwise raise another page change and could lead into this
        // method again. The blocker lives only until the return.
        const QSignalBlocker still(RzPageControlProduktDaten);
        RzPageControlProduktDaten->setCurrentWidget(m_verkauf ? TabSheetVerkaufspreise : TabSheetEinkaufspreise);
        return;
    }
    // From here on the helpers work for the new side: the assignments, the columns, the price list
    // and the actions are all chosen by m_verkauf, so it has to be set before they are called.
    m_verkauf = Verkauf;
    QWidget *seite = Verkauf ? TabSheetVerkaufspreise : TabSheetEinkaufspreise;
    // setParent hides a widget, hence the show() after the move. When the same page is opened
    // again the area already hangs there and is left alone.
    if (PreisBereich->parentWidget() != seite) {
        PreisBereich->setParent(seite);
        seite->layout()->addWidget(PreisBereich);
        PreisBereich->show();
    }
    cxImageComboBoxPreislistenVerkauf->setVisible(Verkauf);
    cxImageComboBoxPreislistenEinkauf->setVisible(!Verkauf);
    LabelStaffelung->setVisible(Verkauf);
    Staffelung->setVisible(Verkauf);
    ButtonPreiskalkulation->setVisible(Verkauf);
    PreisBereich->findChild<QLabel *>(QStringLiteral("LabelPreiseErklaerung"))->setText(Verkauf ? TextVerkauf : TextEinkauf);
    GroupBoxZuordnungen->setTitle(Verkauf ? QStringLiteral("Kundenzuordnung") : QStringLiteral("Lieferantenzuordnung"));
    LabelZuordnungen->setText(Verkauf ? TextKunden : TextLieferanten);
    cxGridZuordnungen->setHorizontalHeaderLabels({Verkauf ? QStringLiteral("KD-Nr.") : QStringLiteral("LF-Nr."), QStringLiteral("Firma / Nachname")});
    // Assignments, then columns, then rows: the columns carry the contact choices and the rows
    // need the columns. The default row follows only when the load succeeded.
    zuordnungenFuellen();
    preisSpaltenSetzen();
    if (preiseLaden())
        standardZeileWennLeer();
    if (cxGridZuordnungen->rowCount() > 0)
        cxGridZuordnungen->setFocus();
    else
        cxGridPreise->setFocus();
    aktionenAktualisieren();
}

// Fills the assignment table with the customers or suppliers of the product. The query is built on
// the first call and kept; later calls change just its parameters. The left join keeps an
// assignment in the table even when its contact has no row, with number and name empty.
void TFO_ProduktNeuBearbeiten01::zuordnungenFuellen()
{
    if (!m_zuordnungen) {
        m_zuordnungen = std::make_unique<db::FbQuery>(m_dm.IBOQueryProdukt->connection(), m_dm.ZuVerwendendeTransaktion);
        m_zuordnungen->sql() << QStringLiteral("select Z.CONTACTID, C.CONTACTNO, C.NAME1 from BAS_PRODUCT_PURCHASE_CONDITIONS Z")
                             << QStringLiteral("left join BAS_CONTACTS C on (C.ID = Z.CONTACTID)")
                             << QStringLiteral("where (Z.PRODUCTID = :PRODUCTID) and (Z.CONTACTTYPE = :CONTACTTYPE) order by C.NAME1");
    }
    db::FbQuery &q = *m_zuordnungen;
    q.close();
    q.param(QStringLiteral("PRODUCTID")).setInteger(m_dm.ProduktID());
    // The contact type in the assignment table is 1 on the sales side and 2 on the purchase side.
    q.param(QStringLiteral("CONTACTTYPE")).setInteger(m_verkauf ? 1 : 2);
    q.open();
    cxGridZuordnungen->setRowCount(0);
    for (; !q.eof(); q.next()) {
        const int r = cxGridZuordnungen->rowCount();
        cxGridZuordnungen->insertRow(r);
        auto *nr = new QTableWidgetItem(q.field(QStringLiteral("CONTACTNO")).asString());
        // The contact's ID travels in the number cell's user data. Editing and deleting read it
        // from column 0, so this cell must exist in every row.
        nr->setData(Qt::UserRole, q.field(QStringLiteral("CONTACTID")).asInteger());
        cxGridZuordnungen->setItem(r, 0, nr);
        cxGridZuordnungen->setItem(r, 1, new QTableWidgetItem(q.field(QStringLiteral("NAME1")).asString()));
    }
    // The first assignment is selected at once, so that editing and deleting have a row to work
    // on.
    if (cxGridZuordnungen->rowCount() > 0)
        cxGridZuordnungen->selectRow(0);
}

bool TFO_ProduktNeuBearbeiten01::TempFehlerhafteMenge() const { return cxGridPreise->TempFehlerhafteMenge(); }

// Sets the actions from the current selection. Signals of both tables call it as well as the
// methods that load, so it may run often and changes no data. Under write protection it leaves at
// once, which keeps the actions as they were set elsewhere instead of enabling them again.
void TFO_ProduktNeuBearbeiten01::aktionenAktualisieren()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    const int ausgewaehlt = int(cxGridPreise->ausgewaehlteIDs().size());
    const int zeile = cxGridPreise->currentRow();
    const bool berechnet = cxGridPreise->wert(zeile, QStringLiteral("IS_CALCULATED")).toInt() != 0;
    ActionPreisZeileEinfuegen->setEnabled(true);
    ActionPreisZeilenLoeschen->setEnabled(ausgewaehlt > 0);
    ActionPreiseImportieren->setEnabled(true);
    // A calculation belongs to exactly one sales price. With one calculated row selected both menu
    // entries are available, with one typed price only the first, and with two rows neither, while
    // deleting the rows remains possible.
    ButtonPreiskalkulation->setEnabled(m_verkauf && ausgewaehlt == 1);
    ActionVKPreiskalkulationNeuBearbeiten->setEnabled(m_verkauf && ausgewaehlt == 1);
    ActionVKPreiskalkulationLoeschen->setEnabled(m_verkauf && ausgewaehlt == 1 && berechnet);
    const bool eineZuordnung = cxGridZuordnungen->currentRow() >= 0 && cxGridZuordnungen->rowCount() > 0;
    ActionProduktKontaktZuordnungNeu->setEnabled(true);
    ActionProduktKontaktZuordnungBearbeiten->setEnabled(eineZuordnung);
    ActionProduktKontaktZuordnungLoeschen->setEnabled(eineZuordnung);
    ActionSpeichern->setEnabled(true);
}

// Inserts a default price row into the current list, or returns to one that is still untouched.
// Nothing is reloaded when the insert reports anything but 0.
void TFO_ProduktNeuBearbeiten01::PreisZeileEinfuegen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    // An untouched default row waits for the price: a second one would put it at the next tier and
    // leave the first tier without a price once the untouched row goes on saving.
    for (int r = 0; r < cxGridPreise->rowCount(); ++r) {
        const int id = cxGridPreise->preisID(r);
        if (m_dm.UnberuehrteStandardZeile(id, [&](const QString &feld) { return cxGridPreise->wert(r, feld); })) {
            cxGridPreise->zeileZuID(id);
            cxGridPreise->setFocus();
            return;
        }
    }
    if (m_dm.StandardPreisZeileEinfuegen(aktuellePreisliste(), m_verkauf ? pptVerkaufspreise : pptEinkaufspreise) != 0)
        return;
    // After the insert the query stands on the new row. Its ID is read before preiseLaden, which
    // opens the prices again and would lose that position; the ID then leads the focus back to the
    // row.
    const int id = m_dm.IBOQueryBAS_PRODUCTS_PRICES->field(QStringLiteral("ID")).asInteger();
    preiseLaden(id);
    cxGridPreise->setFocus();
}

// Deletes the selected prices through the grid, which gets two callbacks for the calculations
// connected with them. Besides the write protection the user's right to edit products is checked
// here, as in PreiseImportieren.
void TFO_ProduktNeuBearbeiten01::PreisZeilenLoeschen()
{
    if (m_dm.SchreibschutzAktiv || !recht("xProdukte_Bearbeiten"))
        return;
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    if (cxGridPreise->AuswahlLoeschen(
            !m_verkauf,
            [t](int ek) {
                TDatensatzIDs vk;
                KalkulationenZuEKPreisIDErmitteln(t, ek, vk, true);
                return QList<int>(vk.begin(), vk.end());
            },
            [this](int vk) { return int(m_dm.pub_VKPreiskalkulationen->KalkulationZuPreisIDLoeschen(vk, false)); })
        >= 0)
        preiseLaden();
}

// Copies prices from another product into the current list. The checks come in order of cost:
// write protection and right, then whether another product exists at all, then the selection
// dialog. The pending price row is posted only after a selection was made, and the grid is
// reloaded only when saving gave 0.
void TFO_ProduktNeuBearbeiten01::PreiseImportieren()
{
    if (m_dm.SchreibschutzAktiv || !recht("xProdukte_Bearbeiten"))
        return;
    if (AnzahlAndererProdukte(m_dm.ZuVerwendendeTransaktion, m_dm.ProduktID()) < 1) {
        MeldungHinweis(QStringLiteral("Es können keine Preise importiert werden, weil außer diesem Produkt keine weiteren gefunden wurden."));
        return;
    }
    TProduktPreise preise;
    preise.setPreisListe(aktuellePreisliste());
    const TProduktPreistyp typ = m_verkauf ? pptVerkaufspreise : pptEinkaufspreise;
    if (PreiseVonProduktUebernehmen(m_dm.ZuVerwendendeTransaktion, m_dm.ProduktID(), typ, preise) <= 0)
        return;
    // The VAT rate is looked up for sales prices only; purchase prices pass -1. VAT codes outside
    // 1 to 4 count as 0 percent: code 0 gives 0.0, while code 2 gives the rate of the company's
    // country.
    double satz = -1;
    if (m_verkauf) {
        const int code = m_dm.IBOQueryProdukt->field(QStringLiteral("VATCODE")).asInteger();
        satz = code < 1 || code > 4 ? 0.0
                                    : detail::vatRate(m_dm.ZuVerwendendeTransaktion, code, detail::companyCountry(m_dm.ZuVerwendendeTransaktion));
    }
    db::FbQuery &q = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // Reloading the grid would drop a row that did not post.
    if (q.isEditing() && DatensatzPostenMitWiederholung(&q, MeldungPreiseSpeichern, true) != 0)
        return;
    if (preise.PreisAuswahlFuerProduktSpeichern(m_dm.ZuVerwendendeTransaktion, typ, m_dm.ProduktID(), satz) == 0)
        preiseLaden();
}

// Handles a choice in the visible list box. A positive value is the ID of a price list, -1 is the
// entry that creates a new one. The choice holds only if the prices of the new list could be
// loaded.
void TFO_ProduktNeuBearbeiten01::PreislisteGewaehlt()
{
    ui::ImageComboBox *box = m_verkauf ? cxImageComboBoxPreislistenVerkauf : cxImageComboBoxPreislistenEinkauf;
    const int wert = box->value().toInt();
    // A reference into the data module, not a copy: writing to it changes what aktuellePreisliste
    // returns and so which list preiseLaden opens. The former ID is kept beside it for the way
    // back.
    std::int32_t &liste = m_verkauf ? m_dm.ZuVerwendenePreisListenID_Verkauf : m_dm.ZuVerwendenePreisListenID_Einkauf;
    const std::int32_t vorher = liste;
    if (wert == -2) {
        box->setValue(0);
        return;
    }
    if (wert == -1) {
        const int neu = PreislisteNeu(m_dm.ZuVerwendendeTransaktion, m_verkauf ? pptVerkaufspreise : pptEinkaufspreise, QString());
        if (neu < 1) {
            // No list was created, so the box returns to the list still in use, which has not been
            // changed yet.
            box->setValue(liste);
            return;
        }
        // The boxes are refilled before the new ID is set, because the box needs an entry for it.
        listenFuellen();
        box->setValue(neu);
        liste = neu;
    } else if (wert > 0) {
        liste = wert;
    } else {
        return;
    }
    if (!preiseLaden()) {
        // The row typed in the list shown did not post: that list stays.
        liste = vorher;
        const QSignalBlocker still(box);
        box->setValue(vorher);
        return;
    }
    standardZeileWennLeer();
}

// Lets the user pick a customer or a supplier and opens the assignment for it. The ID starts at 0,
// and only a value above 0 counts as a choice.
void TFO_ProduktNeuBearbeiten01::ZuordnungNeu()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    qint32 kontakt = 0;
    if (m_verkauf) {
        TKunde k;
        contacts::KundeAuswaehlen(m_dm.ZuVerwendendeTransaktion, kontakt, k, false, QString());
    } else {
        TLieferant l;
        contacts::LieferantAuswaehlen(m_dm.ZuVerwendendeTransaktion, kontakt, l, false, QString());
    }
    if (kontakt > 0)
        zuordnungOeffnen(kontakt, m_verkauf);
}

// Opens the assignment dialog for one contact and, if wanted, lets the contact's prices follow
// what was saved. The dialog's result and the price changes stand under one savepoint, so they are
// kept or taken back together. Without a saved assignment the tables are not reloaded.
void TFO_ProduktNeuBearbeiten01::zuordnungOeffnen(int kontakt, bool preiseAngleichen)
{
    // The focused price is noted before the dialog, because the reload below builds the rows anew.
    const int fokus = cxGridPreise->fokussierteID();
    db::FbQuery &offen = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // The contact's prices follow what the dialog saves: with a price row that does not post they could not.
    if (offen.isEditing() && DatensatzPostenMitWiederholung(&offen, MeldungPreiseSpeichern, true) != 0)
        return;
    db::SavepointScope mitPreisen(m_dm.ZuVerwendendeTransaktion, QStringLiteral("ZuordnungMitPreisen"));
    const TProduktKontaktZuordnung z = m_dm.pub_ProduktKontaktZuordnungen->ZuordnungZuProduktIDUndKontaktIDBearbeiten(
        m_dm.ProduktID(), kontakt, m_verkauf ? ktKunden : ktLieferanten);
    if (z.ID != KeinWertInteger) {
        // A price of the contact held elsewhere (its message was shown): the assignment goes back, not half followed.
        if (preiseAngleichen && m_dm.pub_KontaktspezifischePreiseAktualisieren(z) == 253)
            mitPreisen.undo();
        else
            mitPreisen.keep();
        // The tables are read again after an undo too, so they show what the transaction really
        // holds. The columns come before the prices because a changed assignment can change the
        // contact choices.
        zuordnungenFuellen();
        preisSpaltenSetzen();
        preiseLaden(fokus);
    }
    cxGridZuordnungen->setFocus();
}

// Also reached by a double click in the table, so it checks write protection and the current row
// itself instead of relying on the disabled action.
void TFO_ProduktNeuBearbeiten01::ZuordnungBearbeiten()
{
    if (m_dm.SchreibschutzAktiv || cxGridZuordnungen->currentRow() < 0)
        return;
    zuordnungOeffnen(cxGridZuordnungen->item(cxGridZuordnungen->currentRow(), 0)->data(Qt::UserRole).toInt(), true);
}

// Deletes the assignment of the current row. A pending price row is posted first, because the
// reload afterwards would drop it; if it does not post, nothing is deleted.
void TFO_ProduktNeuBearbeiten01::ZuordnungLoeschen()
{
    if (m_dm.SchreibschutzAktiv || cxGridZuordnungen->currentRow() < 0)
        return;
    const int kontakt = cxGridZuordnungen->item(cxGridZuordnungen->currentRow(), 0)->data(Qt::UserRole).toInt();
    db::FbQuery &q = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    if (q.isEditing() && DatensatzPostenMitWiederholung(&q, MeldungPreiseSpeichern, true) != 0)
        return;
    if (m_dm.pub_ProduktKontaktZuordnungen->ZuordnungLoeschen(m_dm.ProduktID(), kontakt, true, true, daProdukte) != 0)
        return;
    zuordnungenFuellen();
    preisSpaltenSetzen();
    preiseLaden();
    // Should the list be empty after the deletion, it gets its default row as it does when the
    // page is opened.
    standardZeileWennLeer();
    cxGridZuordnungen->setFocus();
}

// Opens the calculation of the focused sales price and writes its result into the price row. The
// result tells the currency handler whether to keep the new currency: true means a calculation was
// returned and entered, even if the row could not be posted yet; false means the row got no new
// amounts.
bool TFO_ProduktNeuBearbeiten01::KalkulationNeuBearbeiten()
{
    if (m_dm.SchreibschutzAktiv || !m_verkauf)
        return false;
    const int preis = cxGridPreise->fokussierteID();
    if (preis <= 0)
        return false;
    // The calculation reads the stored product and price.
    if (m_dm.pub_KalkulationsRelevanteQueriesSpeichern() != 0)
        return false;
    const TVKPreisKalkulation k = m_dm.pub_VKPreiskalkulationen->KalkulationZuPreisIDBearbeiten(preis);
    if (k.ID == KeinWertInteger)
        return false;
    // The calculated amounts are multiplied by the rate of the row's currency; codes below 2 use
    // the factor 1. Example: a calculated price of 10.00 in a currency with the rate 1.2 is
    // entered as 12.00, and the profit is scaled in the same way.
    const int waehrung = cxGridPreise->wert(cxGridPreise->currentRow(), QStringLiteral("CURRENCY")).toInt();
    const double faktor = waehrung >= 2 ? detail::rateOf(waehrung) : 1.0;
    db::FbQuery &q = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // Saving and the dialog may have moved the query, so it is set on the price again before
    // edit(); otherwise the amounts could land in another row.
    if (!q.locate(QStringLiteral("ID"), preis))
        return false;
    q.edit();
    // Only the amount the calculation was made for is entered, net or gross. The other one is not
    // touched here.
    if (k.Preisart == paNetto)
        q.field(QStringLiteral("PRICE_NET")).setDouble(faktor * k.VKPreisAltEW);
    else
        q.field(QStringLiteral("PRICE_GROSS")).setDouble(faktor * k.VKPreisAltEW);
    q.field(QStringLiteral("PROFIT")).setDouble(faktor * k.RohertragAltEW);
    // A price that did not post stays in the row for the next save; reloading would drop it.
    if (DatensatzPostenMitWiederholung(&q, preiseMeldung(), true) == 0)
        preiseLaden(preis);
    return true;
}

// Takes a currency change back after its calculation did not come about. It writes to the query
// itself and not through a grid cell, so the grid's write callbacks are not involved. Example: a
// change from 1 to 2 that was cancelled ends with 1 in the row again.
void TFO_ProduktNeuBearbeiten01::waehrungZuruecksetzen(int waehrung)
{
    const int preis = cxGridPreise->fokussierteID();
    db::FbQuery &q = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // A row still being edited is used as it stands, since a locate would move away from it. Only
    // without a pending edit is the price sought and opened for editing.
    if (preis <= 0 || (!q.isEditing() && !q.locate(QStringLiteral("ID"), preis)))
        return;
    if (!q.isEditing())
        q.edit();
    q.field(QStringLiteral("CURRENCY")).setInteger(waehrung);
    if (DatensatzPostenMitWiederholung(&q, preiseMeldung(), true) == 0)
        preiseLaden(preis);
}

// Removes the calculation behind the focused sales price; the price row itself is not deleted
// here.
void TFO_ProduktNeuBearbeiten01::KalkulationLoeschen()
{
    if (m_dm.SchreibschutzAktiv || !m_verkauf)
        return;
    const int preis = cxGridPreise->fokussierteID();
    db::FbQuery &q = *m_dm.IBOQueryBAS_PRODUCTS_PRICES;
    // A typed price that cannot post would keep the row from reloading without its calculation.
    if (preis <= 0 || (q.isEditing() && DatensatzPostenMitWiederholung(&q, preiseMeldung(), true) != 0))
        return;
    if (m_dm.pub_VKPreiskalkulationen->KalkulationZuPreisIDLoeschen(preis, true) == 0) {
        // The reload also renews m_berechnet. The price is then no longer marked as calculated,
        // and its amounts can be typed again.
        preiseLaden(preis);
        cxGridPreise->setFocus();
    }
}

} // namespace ferolt::products
