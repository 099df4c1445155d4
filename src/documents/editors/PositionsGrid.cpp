/*
 * Shows a document's positions in an editable table and carries every typed value into the
 * positions query. An edit arrives at zelleSchreiben through the model's cell writer, which moves
 * the query to the row, sets the field, has the line priced again through a hook or posts it, and
 * reads the rows anew. Grid focus and query position have to agree, which zeileAnsteuern and
 * neuLesen take care of by the row's ID. Two flags hold back reactions: m_ereignisse while rows
 * are moved or read by the code, m_schreibt while a cell is being written. The grid outlives a
 * document: loslassen cuts it off from the module, and binden attaches the next one and puts the
 * columns back to their start.
 */
#include "PositionsGrid.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProdukteAuswahlAnzeigen01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProdukteAuswahlAnzeigenDM.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "documents/processing/GridLanguageColumn.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/PositionDocumentWalk.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_RichEditPopup01.h"
#include "platform/richtext/RichTextFormat.h"
#include <QTextDocument>
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridPopupEdit.h"
#include "platform/ui/grid/GridView.h"

#include <QLocale>

#include <algorithm>
#include <QGuiApplication>
#include <QMenu>
#include <QToolTip>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace ferolt::editors {

using grid::EditorKind;
using processing::detail::Slot;

namespace {

// The order is that of the language slots: the description column of slot n takes entry n - 1 as
// its title, so slot 3 is headed "Französisch". Slots 9 and 10 have no entry, and spaltenAnlegen
// must not look them up here.
const QStringList Sprachen{QStringLiteral("Deutsch"),   QStringLiteral("Englisch"),   QStringLiteral("Französisch"),
                           QStringLiteral("Russisch"),  QStringLiteral("Türkisch"),   QStringLiteral("Chinesisch"),
                           QStringLiteral("Spanisch"),  QStringLiteral("Italienisch")};

// Also the test by which zelleSchreiben recognizes a price cell. The ending of the name, _LC or
// the other one, decides there how the typed value is converted.
const QStringList PreisSpalten{QStringLiteral("PRICENET_LC"), QStringLiteral("PRICENET_FC"),
                               QStringLiteral("PRICEGROSS_LC"), QStringLiteral("PRICEGROSS_FC")};
// The row totals after discount, one shown beside its price column: own or document currency, net
// or gross, as the price is.
const QStringList GesamtSpalten{QStringLiteral("TOTALNET_REDUCED_LC"), QStringLiteral("TOTALNET_REDUCED_FC"),
                                QStringLiteral("TOTALGROSS_REDUCED_LC"), QStringLiteral("TOTALGROSS_REDUCED_FC")};

// The cells a text row has no use for.
const QStringList OhneText{QStringLiteral("POSNO"),     QStringLiteral("AMOUNT"),  QStringLiteral("PRODUCTID"),
                           QStringLiteral("PRODUCTNO_FREE"), QStringLiteral("ENTITYCODE"), QStringLiteral("VATCODE"),
                           QStringLiteral("DISCOUNT_PERCENTAGE"), QStringLiteral("PRICENET_LC"), QStringLiteral("PRICEGROSS_LC"),
                           QStringLiteral("PRICENET_FC"), QStringLiteral("PRICEGROSS_FC")};

QString typText(quint8 typ)
{
    switch (typ) {
    case ptNormal: return QStringLiteral("normale Position");
    case ptFreierArtikel: return QStringLiteral("freies Produkt");
    case ptFreierText: return QStringLiteral("freie Textposition");
    case ptAlternativ: return QStringLiteral("Alternativposition (Stamm)");
    case ptAlternativFrei: return QStringLiteral("Alternativposition (Frei)");
    default: return QString::number(typ);
    }
}

// For these types the visible number column is PRODUCTNO_FREE, where the number is plain text, and
// a change of type keeps the typed price instead of asking the price lists.
bool freieNummer(int typ) { return typ == ptFreierArtikel || typ == ptAlternativFrei; }

// A typed number in the program's format; a text that is none gives ok false.
double zahl(const QVariant &v, bool &ok)
{
    // Null and blank input leave ok true and count as 0, so emptying an amount or price cell
    // stores 0 and gives no message. A text such as "abc" reaches parseDecimal and comes back with
    // ok false.
    ok = true;
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0;
        // The program's one reading of typed numbers: a decimal comma or point, never a letter.
        return format::parseDecimal(t, &ok);
    }
    return v.toDouble(&ok);
}

// Typed text that is no number is refused with its message; the row keeps its value.
bool keineZahl(const QVariant &eingabe)
{
    ferolt::ui::showNotANumber(nullptr, eingabe.toString());
    return false;
}

} // namespace

bool gehaltenesProdukt(const db::FbError &e, const QString &constraint)
{
    // The database refuses the reference to a product another transaction changes but has not
    // committed, without a lock conflict code of its own.
    return e.message().contains(constraint)
           && (e.hasCode(db::FbError::LockConflict) || e.hasCode(db::FbError::ForeignKeyViolation));
}

// The columns and the type menu are made here once, from the traits of the first module. A module
// bound later must be of the same kind, since binden does not build them again. The document
// itself is attached at the end, when columns, writer and handlers exist.
PositionsGrid::PositionsGrid(processing::PositionDocumentModule &module, QWidget *parent)
    : QWidget(parent), m_modul(&module), m_grid(new grid::GridControl(this)), m_model(std::make_unique<grid::DatasetModel>())
{
    setObjectName(QStringLiteral("PositionsGrid"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_view = m_grid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridPositionenDBTableViewPositionen"));
    m_view->setKeyFieldName(QStringLiteral("ID"));
    m_view->setColumnAutoWidth(true);
    m_view->setGroupByBox(false);
    m_view->setColumnFiltering(false);
    m_view->editing = true;
    // Tab goes along the editable cells of a position and on to the next one.
    m_view->tabThroughEditableCells = true;
    m_grid->body()->setTabKeyNavigation(true);
    m_model->setKeyFieldName(QStringLiteral("ID"));
    // The model knows fields, the rights are kept by column name. Two columns show the field
    // PRODUCTNO, PRODUCTID and PRODUCTNO_FREE, so the visible one decides; a field without a
    // visible column cannot be edited.
    m_model->cellEditable = [this](int record, int column) {
        const int zeile = m_view->recordRowIndex(record);
        const QString feld = m_model->fieldNames().value(column);
        for (grid::GridColumn *c : m_view->columns())
            if (c->fieldName().compare(feld, Qt::CaseInsensitive) == 0 && c->visible())
                return zelleBearbeitbar(zeile, c->name());
        return false;
    };
    m_model->cellWriter = [this](int record, int column, const QVariant &wert) { return zelleSchreiben(record, column, wert); };
    // The grid lays its columns out once, for all of them.
    m_view->beginUpdate();
    spaltenAnlegen();
    // Order, visibility and width are noted before a document changes them. dokumentAnbinden uses
    // the index in this list as the column's place, so the list has to be filled in the view's
    // initial order.
    for (grid::GridColumn *c : m_view->columns())
        m_spaltenAnfang.push_back({c, c->visible(), c->visibleForCustomization(), c->width()});
    m_view->endUpdate();
    // The row's position type is also chosen from the grid's context menu.
    auto *menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("PopupMenuPositionen"));
    QMenu *arten = menue->addMenu(QStringLiteral("Pos.-Art"));
    for (quint8 t : traits().AngebotenePositionsTypen) {
        QAction *a = arten->addAction(typText(t));
        a->setData(int(t));
        a->setCheckable(true);
        // The choice goes through eingeben and so through the cell writer, with the same checks,
        // renumbering and pricing as a type chosen in the cell.
        connect(a, &QAction::triggered, this, [this, t] {
            if (const int zeile = fokusZeile(); zeile >= 0)
                eingeben(zeile, QStringLiteral("POSTYPE"), int(t));
        });
    }
    // Rights and type belong to the focused row, so both are read each time the menu opens.
    // Without a focused row the type is -1, which matches no entry, and nothing is ticked.
    connect(menue, &QMenu::aboutToShow, this, [this, arten] {
        const int zeile = fokusZeile();
        arten->setEnabled(zeile >= 0 && zelleBearbeitbar(zeile, QStringLiteral("POSTYPE")));
        const int typ = zeile >= 0 ? m_view->value(zeile, m_view->columnByName(QStringLiteral("POSTYPE"))).toInt() : -1;
        for (QAction *a : arten->actions())
            a->setChecked(a->data().toInt() == typ);
    });
    m_grid->setPopupMenu(menue);
    connect(m_view, &grid::GridView::focusChanged, this, [this](int zeile) { fokusWechsel(zeile); });
    // The empty last row shows what it holds; the kinds with a new-item row invite above the rows
    // (not in a locked document), and a click there goes to the empty row.
    m_view->newItemRowClicked = [this] {
        if (m_readOnly || m_view->rowCount() == 0)
            return;
        // Written before the last row is looked up, because the write can append a new empty row
        // and so change which row is the last.
        offeneZelleSchreiben();
        const int zeile = m_view->rowCount() - 1;
        fokusSetzen(zeile);
        m_grid->body()->setFocus(Qt::MouseFocusReason);
        ersteZelleOeffnen(zeile);
    };
    // A click opens the clicked cell for typing, as the focused cell shows its editor. The inviting
    // row opens the product number where the clicked cell takes nothing; Ctrl or Shift select rows.
    connect(m_grid->body(), &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const int zeile = index.row();
        if (m_grid->cellEditor() || QGuiApplication::keyboardModifiers() != Qt::NoModifier)
            return;
        grid::GridColumn *c = m_grid->columnOfSection(index.column());
        if (istUnberuehrteEingabeZeile(zeile) && (!c || !zelleBearbeitbar(zeile, c->name())))
            c = m_view->columnByName(QStringLiteral("PRODUCTID"));
        if (c && c->visible() && zelleBearbeitbar(zeile, c->name()))
            m_grid->editCell(zeile, c);
    });
    dokumentAnbinden();
}

// Expects m_modul to be set. Columns go back to their start first, because the steps after that
// only switch on what this document needs: after a net document, a gross one would otherwise show
// both unit prices. The rows are read and focused once the view has its model, and the lock comes
// last, as it depends on the module.
void PositionsGrid::dokumentAnbinden()
{
    m_view->beginUpdate();
    for (int i = 0; i < int(m_spaltenAnfang.size()); ++i) {
        const SpaltenStand &s = m_spaltenAnfang[size_t(i)];
        m_view->moveColumn(s.spalte, i);
        s.spalte->setVisible(s.sichtbar);
        s.spalte->setVisibleForCustomization(s.auswaehlbar);
        s.spalte->setWidth(s.breite);
    }
    // The unit prices shown follow the price kind (the frame's currency and mode bar may change it).
    m_view->columnByName(nettoModus() ? QStringLiteral("PRICENET_LC") : QStringLiteral("PRICEGROSS_LC"))->setVisible(true);
    // The description column of the document's language.
    m_sprache = int(processing::SprachSpalteEinrichten({m_view}, QStringLiteral("PRODUCT_DESCRIPTION_"), m_modul->ZuVerwendendeSprache));
    if (spracheGeaendert)
        spracheGeaendert();
    m_view->endUpdate();
    m_model->setDataSet(&positionen());
    FormateSetzen();
    MehrwertSteuerSpalteFuellen();
    m_view->setDataModel(m_model.get());
    // The focus starts on the row the query stands on; the query does not move.
    if (positionen().isOpen())
        neuLesen();
    // Except in a document opened again: it shows its first row, not the empty row kept below.
    if (m_modul->Bearbeitung && m_view->rowCount() > 1 && m_modul->IstAktuellerDatensatzLeer())
        fokusSetzen(0);
    setReadOnly(m_modul->SchreibschutzAktiv);
}

// Afterwards there is no module, and traits(), positionen() and kopf() dereference it without a
// check. Until binden has run, nothing that uses them may be called; the event filter tests
// m_modul for this reason.
void PositionsGrid::loslassen()
{
    // Nothing of the last document may answer a key or a drop-down of the next one: the lists
    // hold its transaction and rows.
    m_view->setDataModel(nullptr);
    m_model->setDataSet(nullptr);
    for (grid::GridColumn *c : m_view->columns())
        c->editor().popupControl = nullptr;
    listenFreigeben();
    m_freieProduktNummer.clear();
    // Back to -1 so that row 0 of the next document counts as a change of focus in fokusWechsel,
    // even if row 0 was the last one focused here.
    m_letzterFokus = -1;
    m_beruehrt.clear();
    m_modul = nullptr;
}

void PositionsGrid::binden(processing::PositionDocumentModule &module)
{
    m_modul = &module;
    dokumentAnbinden();
}

// The product list and the description pop-up, with the rows and transaction they hold.
void PositionsGrid::listenFreigeben()
{
    // Both pop-ups are made again on the next opening, with the transaction and dataset current
    // then; the null pointers are what the opening methods test for.
    delete m_produktForm;
    m_produktForm = nullptr;
    delete m_produktDM;
    m_produktDM = nullptr;
    // The global source is cleared only if it is this grid's own. Another grid may have set it in
    // the meantime, and its open pop-up would lose its text source.
    if (m_beschreibungsQuelle && RichEditPopupDatenQuelle == m_beschreibungsQuelle.get())
        RichEditPopupDatenQuelle = nullptr;
    delete m_beschreibung;
    m_beschreibung = nullptr;
    m_beschreibungsQuelle.reset();
}

// The description source ends with the grid, so the global pointer to it has to be withdrawn
// first.
PositionsGrid::~PositionsGrid() { listenFreigeben(); }

const documents::DocumentKindTraits &PositionsGrid::traits() const { return m_modul->Traits(); }
db::DataSet &PositionsGrid::positionen() const { return *m_modul->PositionsDaten(); }
db::DataSet &PositionsGrid::kopf() const { return *m_modul->KopfDaten(); }

// Each column has a name and a field, and they can differ. The class looks columns up by name,
// while the model works with fields, and zelleSchreiben translates from one to the other. Hidden
// columns are also useful, since m_view->value reads the row's ID through one of them.
void PositionsGrid::spaltenAnlegen()
{
    const auto spalte = [this](const QString &name, const QString &feld, const QString &titel, EditorKind art, bool sichtbar,
                               int breite = 80) {
        grid::GridColumn *c = m_view->addColumn(name, feld, titel);
        c->setEditorKind(art);
        c->setVisible(sichtbar);
        c->setWidth(breite);
        c->setSorting(false);
        c->setFiltering(false);
        // A column hidden at the start is not offered to the user for showing either; the weight
        // columns below are set apart from this rule.
        c->setVisibleForCustomization(sichtbar);
        return c;
    };
    grid::GridColumn *posId = spalte(QStringLiteral("POSID"), QStringLiteral("POSID"), QStringLiteral(" "), EditorKind::None, true, 45);
    posId->editor().displayFormat = QStringLiteral("00");
    posId->setHorzSizing(false);
    posId->setCellAlignment(Qt::AlignHCenter);
    grid::GridColumn *typ = spalte(QStringLiteral("POSTYPE"), QStringLiteral("POSTYPE"), QStringLiteral("Pos.-Art"),
                                   EditorKind::ImageComboBox, true, 130);
    for (quint8 t : traits().AngebotenePositionsTypen)
        typ->editor().imageItems.push_back({int(t), int(t), typText(t)});
    spalte(QStringLiteral("POSNO"), QStringLiteral("POSNO"), QStringLiteral("Pos."), EditorKind::Text, true, 50)
        ->setCellAlignment(Qt::AlignHCenter);
    grid::GridColumn *menge = spalte(QStringLiteral("AMOUNT"), QStringLiteral("AMOUNT"), QStringLiteral("Menge"), EditorKind::Text, true, 70);
    menge->setCellAlignment(Qt::AlignHCenter);
    // No exponent reaches the amount.
    menge->editor().acceptsKey = [](QChar c) { return c != QLatin1Char('e') && c != QLatin1Char('E'); };
    menge->editor().textEditor = true;
    // The column named PRODUCTID shows the number; the hidden one named PRODUCTNO holds the ID.
    grid::GridColumn *produkt = spalte(QStringLiteral("PRODUCTID"), QStringLiteral("PRODUCTNO"), QStringLiteral("Produkt-Nr."),
                                       EditorKind::Popup, true, 110);
    produkt->editor().onPopup = [this](grid::GridColumn *c) { produktPopupOeffnen(c); };
    produkt->editor().onCloseUp = [this](grid::GridColumn *c) { produktPopupSchliessen(c); };
    spalte(QStringLiteral("PRODUCTNO"), QStringLiteral("PRODUCTID"), {}, EditorKind::None, false);
    spalte(QStringLiteral("PRODUCTNO_FREE"), QStringLiteral("PRODUCTNO"), QStringLiteral("Produkt-Nr."), EditorKind::Text, false, 110);
    // One column per language slot, of which the first is visible until dokumentAnbinden picks the
    // document's language. All ten share the pop-up handlers, which work with m_sprache and not
    // with the column's number.
    for (int n = 1; n <= 10; ++n) {
        grid::GridColumn *b = spalte(Slot("PRODUCT_DESCRIPTION_L", n), Slot("PRODUCT_DESCRIPTION_L", n),
                                     n <= 8 ? QStringLiteral("Beschreibung (%1)").arg(Sprachen[n - 1]) : QString(),
                                     EditorKind::Popup, n == 1, 300);
        // Typed text goes in plain; the drop-down is the rich-text pop-up.
        b->editor().onPopup = [this](grid::GridColumn *c) { beschreibungPopupOeffnen(c); };
        b->editor().onCloseUp = [this](grid::GridColumn *c) { beschreibungPopupSchliessen(c); };
        b->editor().onGetDisplayText = [](const QVariant &v) {
            QString text;
            richtext::readPlainText(v.toByteArray(), text);
            // Rows written by imports may hold the text itself.
            if (text.isEmpty() && !v.toByteArray().startsWith("{\\rtf"))
                text = QString::fromUtf8(v.toByteArray());
            // One line in the cell; a line break becomes a blank, not nothing, so words stay apart.
            return text.simplified();
        };
        b->setVisibleForCustomization(false);
    }
    grid::GridColumn *einheit = spalte(QStringLiteral("ENTITYCODE"), QStringLiteral("ENTITYCODE"), QStringLiteral("Einheit"),
                                       EditorKind::LookupComboBox, true, 80);
    // The unit's name reads as text, not as the number it is stored by.
    einheit->setCellAlignment(Qt::AlignLeft);
    // Without lookup lists the unit column stays without choices. The display function keeps the
    // plain pointer, so the lists must live as long as the column can be painted.
    if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
        for (const auto &e : l->ksdProduktEinheiten.ProduktEinheitenTabelle())
            if (e[spDeutsch].peID > 0)
                einheit->editor().lookupItems.push_back({e[spDeutsch].peID, e[spDeutsch].peBezeichnung});
        einheit->editor().onGetDisplayText = [l](const QVariant &v) {
            return l->ksdProduktEinheiten.NameZuIDUndSprache(v.toInt(), spDeutsch);
        };
    }
    grid::GridColumn *mwst = spalte(QStringLiteral("VATCODE"), QStringLiteral("VATCODE"), QStringLiteral("MwSt-Satz"),
                                    EditorKind::ImageComboBox, true, 80);
    // Provisional entries that let the codes 0 to 4 be read as "ohne" and "Satz 1" to "Satz 4".
    // MehrwertSteuerSpalteFuellen replaces them as soon as rates for the country are found.
    for (int code = 0; code <= 4; ++code)
        mwst->editor().imageItems.push_back({code, -1, code == 0 ? QStringLiteral("ohne") : QStringLiteral("Satz %1").arg(code)});
    spalte(QStringLiteral("DISCOUNT_PERCENTAGE"), QStringLiteral("DISCOUNT_PERCENTAGE"), QStringLiteral("Rabatt in %"),
           EditorKind::Text, true, 70)->editor().textEditor = true;
    for (const QString &p : PreisSpalten) {
        grid::GridColumn *c = spalte(p, p, QStringLiteral("Listenpreis"), EditorKind::Text, false, 90);
        c->editor().textEditor = true;
        c->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The own-currency net total until the frame names the price kind's pair.
    for (const QString &g : GesamtSpalten) {
        grid::GridColumn *gesamt = spalte(g, g, QStringLiteral("Gesamtpreis"), EditorKind::Currency, g == GesamtSpalten.first(), 100);
        gesamt->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    const QStringList gewichte{QStringLiteral("WEIGHTSINGLE_NET"), QStringLiteral("WEIGHTSINGLE_GROSS"),
                               QStringLiteral("WEIGHTTOTAL_NET"), QStringLiteral("WEIGHTTOTAL_GROSS"), QStringLiteral("VOLUMESINGLE")};
    const QStringList gewichtTitel{QStringLiteral("Einzelgewicht netto"), QStringLiteral("Einzelgewicht brutto"),
                                   QStringLiteral("Gesamtgewicht netto"), QStringLiteral("Gesamtgewicht brutto"),
                                   QStringLiteral("Volumen")};
    for (int i = 0; i < gewichte.size(); ++i)
        spalte(gewichte[i], gewichte[i], gewichtTitel[i], EditorKind::None, false)->setVisibleForCustomization(true);
    for (const char *f : {"ID", "MAIN_POSID", "INPUTAMOUNT", "POSNO_USER_EDITED", "CURRENCY", "EXCHANGERATE"})
        spalte(QLatin1String(f), QLatin1String(f), {}, EditorKind::None, false);
    m_view->columnByName(QStringLiteral("CURRENCY"))->setCellAlignment(Qt::AlignLeft);
}

// Called when a document is attached and again from PreisSpaltenZeigen, as the formats depend on
// the head's currency. Without a basic configuration the columns keep the formats they have.
void PositionsGrid::FormateSetzen()
{
    TGlobal *g = Global();
    const TGrundEinstellungen *ge = g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
    if (!ge)
        return;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const int waehrungsID = kopf().isOpen() ? kopf().field(QStringLiteral("CURRENCY")).asInteger() : 0;
    // A currency that is not found leaves an entry with ID 0. It is passed on as a null pointer
    // below, not as a currency without name and format.
    const TWaehrung waehrung = l && waehrungsID != 0 ? l->ksdWaehrungen.wrgHoleEintrag(waehrungsID) : TWaehrung{};
    TVorgangsFeldFormate formate;
    VorgangsFeldFormateErmitteln(formate, traits().VorgangsArt, *ge, waehrung.wrID != 0 ? &waehrung : nullptr);
    for (const TVorgangsFeldFormat &f : std::as_const(formate))
        if (f.FeldTyp == vftPosition)
            for (grid::GridColumn *c : m_view->columns())
                if (c->fieldName() == f.FeldName)
                    c->editor().displayFormat = f.AnzeigeFormatMitWaehrung;
    // The line discount reads like the rounded amounts without a currency ("2,50"); its heading
    // names the percent.
    if (grid::GridColumn *rabatt = m_view->columnByName(QStringLiteral("DISCOUNT_PERCENTAGE")))
        rabatt->editor().displayFormat = ge->AnzeigeFormatGesamtBetraegeOhneWaehrung;
    // The totals rounded to the unit-price places first, in the format of their currency.
    const int stellen = ge->NachkommaStellenEinzelpreis;
    for (const QString &name : GesamtSpalten) {
        grid::GridColumn *gesamt = m_view->columnByName(name);
        if (!gesamt)
            continue;
        // Not every total has to have a format of its own in the list; one without takes the
        // general amount format.
        const auto eigenes = std::find_if(formate.cbegin(), formate.cend(), [&](const TVorgangsFeldFormat &f) {
            return f.FeldTyp == vftPosition && f.FeldName == name;
        });
        const QString format = eigenes != formate.cend() ? eigenes->AnzeigeFormatMitWaehrung : ge->AnzeigeFormatBetraege;
        // Format and places are copied into the function, because it runs on every painting, long
        // after the local list is gone. Null stays an empty cell and does not become a zero
        // amount.
        gesamt->editor().onGetDisplayText = [format, stellen](const QVariant &v) {
            if (v.isNull())
                return QString();
            // Only the shown text is rounded, the field keeps its value. With two unit-price
            // places, 12.346 becomes 12.35 before the format is applied to it.
            const double wert = documents::KaufmaennischRunden(-stellen, v.toDouble());
            return format.isEmpty() ? QLocale(QLocale::German).toString(wert) : ferolt::format::formatFloat(format, wert);
        };
    }
}

void PositionsGrid::MehrwertSteuerSpalteFuellen()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    grid::GridColumn *mwst = m_view->columnByName(QStringLiteral("VATCODE"));
    if (!l || !mwst)
        return;
    // A sale is taxed by the firm's country whatever the customer's (the price lookup takes the
    // rate from there); a purchase by the supplier's, the head's country.
    QString land = kopf().isOpen() && m_modul->Traits().Einkauf ? kopf().field(QStringLiteral("COUNTRY")).asString() : QString();
    // The firm's country also stands in for a purchase whose head has no country yet.
    TGlobal *g = Global();
    if (land.isEmpty() && g && g->glKonfiguration && g->glKonfiguration->FirmenAngaben())
        land = g->glKonfiguration->FirmenAngaben()->faLand;
    ferolt::ui::PickItemList saetze;
    QString gesucht;
    l->ksdMehrwertSteuerSaetze.ComboboxFuellen(saetze, gesucht, 0, land, true);
    // With no rates for the country the present entries remain, so stored codes can still be shown
    // as text.
    if (saetze.isEmpty())
        return;
    mwst->editor().imageItems.clear();
    for (const ferolt::ui::PickItem &s : saetze.items())
        mwst->editor().imageItems.push_back({s.value, -1, s.description});
}

// The list names price and total columns together, and whatever it leaves out is hidden. With
// PRICENET_LC and TOTALNET_REDUCED_LC in it, the other three prices and three totals disappear.
// Totals also leave the column choice, so that the user cannot bring back one in the wrong price
// kind.
void PositionsGrid::PreisSpaltenZeigen(const QStringList &sichtbar)
{
    FormateSetzen();
    for (const QString &p : PreisSpalten)
        if (grid::GridColumn *c = m_view->columnByName(p))
            c->setVisible(sichtbar.contains(p));
    for (const QString &g : GesamtSpalten)
        if (grid::GridColumn *c = m_view->columnByName(g)) {
            c->setVisible(sichtbar.contains(g));
            c->setVisibleForCustomization(sichtbar.contains(g));
        }
}

void PositionsGrid::setReadOnly(bool on, const QString &grund)
{
    m_readOnly = on;
    m_sperrGrund = grund;
    m_view->editing = !on;
    m_view->newItemRowText = traits().NeueZeileImGrid && !on ? QStringLiteral("Klicken Sie hier um einen neue Position anzulegen") : QString();
    m_grid->body()->doItemsLayout();
    m_grid->body()->setToolTip(readOnlyReason());
    // Qt asks the filter installed last first. Taking it off and putting it on again moves it to
    // the front, so the keys come here before other filters of the body.
    m_grid->body()->removeEventFilter(this);
    m_grid->body()->installEventFilter(this);
}

// Returning true uses the key up, and the grid does not see it. The base class passes it on. The
// order of the checks matters: the locked case explains itself and leaves, and what follows may
// rely on a module and an editable grid.
bool PositionsGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_grid->body() || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *k = static_cast<QKeyEvent *>(event);
    // A key that would type into a cell of a locked document says why nothing opens.
    if (!readOnlyReason().isEmpty()) {
        if (k->key() == Qt::Key_F2 || (!k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier)))
            QToolTip::showText(m_grid->body()->mapToGlobal(QPoint(m_grid->body()->width() / 3, 0)), readOnlyReason(), m_grid->body());
        return QWidget::eventFilter(watched, event);
    }
    // Keys with Shift, Ctrl or Alt stay with the grid, for example for selecting rows. The keypad
    // flag is left out of the test because it says where the key is, not that another one is held.
    if (m_readOnly || !m_modul || (k->modifiers() & ~Qt::KeypadModifier))
        return QWidget::eventFilter(watched, event);
    // The new-item row above the rows keeps its keys: Down from it goes back to the first row.
    if (m_grid->body()->newItemRowFocused())
        return QWidget::eventFilter(watched, event);
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)
        return zeilenSchritt(k->key() == Qt::Key_Down ? 1 : -1);
    // Escape belongs to the grid: pressed once more after leaving a cell it would close the window.
    if (k->key() == Qt::Key_Escape && !m_grid->cellEditor())
        return true;
    // The row's cells one by one, as in a spreadsheet; an open cell keeps the keys for its text.
    if ((k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) && !m_grid->cellEditor())
        return zellenSchritt(k->key() == Qt::Key_Right ? 1 : -1);
    return QWidget::eventFilter(watched, event);
}

// Takes the Up and Down keys; false leaves the key to the grid. Example with five rows: Down from
// an open cell in row 4 aims at row 5, which does not exist yet. The write may append it, and then
// it is focused and opened; if nothing was appended, the key is used up and the focus stays.
bool PositionsGrid::zeilenSchritt(int schritt)
{
    const int vorher = fokusZeile();
    const int ziel = vorher + schritt;
    // Down from an open cell of the last (new) row: what it writes may append the next empty row.
    const bool neueZeile = schritt > 0 && ziel == m_view->rowCount() && m_grid->cellEditor();
    if (vorher < 0 || ziel < 0 || (ziel >= m_view->rowCount() && !neueZeile))
        return false;
    // The open cell is written first, as Return writes it; the write reads the rows again, so the
    // row gone to is found by its ID.
    const int id = m_view->value(neueZeile ? vorher : ziel, m_view->columnByName(QStringLiteral("ID"))).toInt();
    if (offeneZelleSchreiben())
        // The row gone to, not the cell a typed product number goes on to.
        m_view->takeEditNext();
    if (neueZeile) {
        // The written row is looked up again by its ID, and the row below it is the aim. Its old
        // index serves if it has no ID or is not found.
        const int links = id > 0 ? zeileZuID(id) : -1;
        const int unter = (links >= 0 ? links : vorher) + 1;
        if (unter >= m_view->rowCount())
            return true;
        fokusSetzen(unter);
        ersteZelleOeffnen(unter);
        return true;
    }
    const int zeile = id > 0 ? zeileZuID(id) : ziel;
    fokusSetzen(zeile >= 0 ? zeile : ziel);
    ersteZelleOeffnen(fokusZeile());
    return true;
}

// Ends the open cell the way a delegate does: commit first, which runs the cell writer, then close
// without a hint to move on. The result says that a cell was open, not that its value was
// accepted.
bool PositionsGrid::offeneZelleSchreiben()
{
    QWidget *editor = m_grid->cellEditor();
    if (!editor)
        return false;
    QAbstractItemDelegate *d = m_grid->body()->itemDelegate();
    emit d->commitData(editor);
    emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// Text rows open the description in the current language, other rows the amount. If that column is
// hidden or may not be edited, the row is focused without an open cell.
void PositionsGrid::ersteZelleOeffnen(int zeile)
{
    if (zeile < 0 || zeile >= m_view->rowCount())
        return;
    const bool text = m_view->value(zeile, m_view->columnByName(QStringLiteral("POSTYPE"))).toInt() == ptFreierText;
    grid::GridColumn *c = text ? m_view->columnByName(Slot("PRODUCT_DESCRIPTION_L", m_sprache)) : m_view->columnByName(QStringLiteral("AMOUNT"));
    if (c && c->visible() && zelleBearbeitbar(zeile, c->name()))
        m_grid->editCell(zeile, c);
}

// Left and Right within the row. Product number and description open for typing, other cells only
// become the current one. False is returned when the current index and the focused row do not
// agree, and the grid handles the key itself.
bool PositionsGrid::zellenSchritt(int schritt)
{
    QTreeView *body = m_grid->body();
    const QModelIndex jetzt = body->currentIndex();
    const int zeile = fokusZeile();
    if (!jetzt.isValid() || zeile < 0 || jetzt.row() != zeile)
        return false;
    const QHeaderView *h = body->header();
    // Steps go by visual position, because columns can be moved, and the index is translated back
    // to the logical one for each step. Hidden columns are passed over.
    for (int v = h->visualIndex(jetzt.column()) + schritt; v >= 0 && v < h->count(); v += schritt) {
        const int l = h->logicalIndex(v);
        if (h->isSectionHidden(l))
            continue;
        grid::GridColumn *c = m_grid->columnOfSection(l);
        if (c && (c->name() == QLatin1String("PRODUCTID") || c->name() == Slot("PRODUCT_DESCRIPTION_L", m_sprache))
            && zelleBearbeitbar(zeile, c->name()) && m_grid->editCell(zeile, c))
            return true;
        m_grid->body()->setCellScroll(true);
        body->setCurrentIndex(jetzt.siblingAtColumn(l));
        m_grid->body()->setCellScroll(false);
        return true;
    }
    // At the edge of the row the key is used up without effect, so that it does not cause the tree
    // view's own move.
    return true;
}

// Price kind 1 is net, and any other value is treated as gross. The result picks the field pair
// from which typed prices, discounts and VAT changes are calculated.
bool PositionsGrid::nettoModus() const { return kopf().field(QStringLiteral("PRICEKIND")).asInteger() == 1; }

// The factor from the own-currency price to the price handed to the calculation. The row's rate is
// used if it is above 0 and the row has a currency of its own, else the head's, else 1. A price of
// 100 at a head rate of 1.1 gives 110, and a missing rate leaves 100 instead of turning it into 0.
double PositionsGrid::zeilenKurs() const
{
    db::DataSet &p = positionen();
    const int typ = p.field(QStringLiteral("POSTYPE")).isNull() ? -1 : p.field(QStringLiteral("POSTYPE")).asInteger();
    if (ZeileMitEigenerWaehrung(typ, p.field(QStringLiteral("CURRENCY")).asInteger()) && p.field(QStringLiteral("EXCHANGERATE")).asDouble() > 0)
        return p.field(QStringLiteral("EXCHANGERATE")).asDouble();
    const double k = kopf().field(QStringLiteral("EXCHANGERATE")).asDouble();
    return k > 0 ? k : 1.0;
}

Neuberechnung PositionsGrid::getippterPreis() const
{
    // The price determination reads the document-currency price only, still empty while a typed
    // own-currency price could not be computed (no description yet, or a normal position without
    // product): that price would turn into 0.
    db::DataSet &p = positionen();
    const db::Field &preis = p.field(nettoModus() ? QStringLiteral("PRICENET_LC") : QStringLiteral("PRICEGROSS_LC"));
    Neuberechnung n;
    // An empty price field gives the request back unchanged, which differs from a price of 0: that
    // one is handed on and marked with PreisIstNull.
    if (preis.isNull())
        return n;
    n.Preis = preis.asDouble() * zeilenKurs();
    n.PreisIstNull = n.Preis == 0;
    n.PositionsWaehrungBeibehalten = true;
    return n;
}

// ---------------------------------------------------------------- rows and focus

void PositionsGrid::neuLesen()
{
    // Indexes may shift when the rows are read again, so the query's row is remembered by ID and
    // focused anew. This runs without events, or the focus would be taken for a move by the user.
    // The flag returns to its former value, not to true, as callers may already have switched it
    // off.
    const QVariant id = positionen().isOpen() && !positionen().isEmpty() ? positionen().field(QStringLiteral("ID")).value() : QVariant();
    const bool aktiv = m_ereignisse;
    m_ereignisse = false;
    m_model->reread();
    if (id.isValid() && !id.isNull()) {
        const int zeile = zeileZuID(id.toInt());
        if (zeile >= 0) {
            m_view->setFocusedRowIndex(zeile);
            m_view->clearSelection();
            m_view->selectRow(zeile, false);
        }
    }
    m_ereignisse = aktiv;
}

int PositionsGrid::fokusZeile() const { return m_view->focusedRowIndex(); }

// Moves grid focus, selection and query together. An index out of range is drawn to the nearest
// row: 7 in a grid of five rows focuses row 4. An empty grid is left alone.
void PositionsGrid::fokusSetzen(int zeile)
{
    if (m_view->rowCount() == 0)
        return;
    zeile = std::clamp(zeile, 0, m_view->rowCount() - 1);
    m_view->setFocusedRowIndex(zeile);
    m_view->clearSelection();
    m_view->selectRow(zeile, false);
    zeileAnsteuern(zeile);
}

// Has to succeed before the query's fields are read or written for a grid row. If the query
// already stands there, it returns without posting, and an edit in progress stays open. Before
// moving to another row a pending edit is posted, which can throw.
bool PositionsGrid::zeileAnsteuern(int zeile)
{
    if (zeile < 0 || zeile >= m_view->rowCount())
        return false;
    const QVariant id = m_view->value(zeile, m_view->columnByName(QStringLiteral("ID")));
    db::DataSet &p = positionen();
    if (!p.isEmpty() && p.field(QStringLiteral("ID")).value() == id)
        return true;
    if (p.isEditing())
        processing::detail::Posten(p);
    return p.locate(QStringLiteral("ID"), id);
}

// Searches the shown rows from the top and gives -1 if none has the ID, so the result must be
// checked before it is used as an index.
int PositionsGrid::zeileZuID(std::int32_t id) const
{
    grid::GridColumn *c = m_view->columnByName(QStringLiteral("ID"));
    for (int i = 0; i < m_view->rowCount(); ++i)
        if (m_view->value(i, c).toInt() == id)
            return i;
    return -1;
}

// Reacts to a move to another row, not to repeated focus on the same one, and not while a cell is
// written or the code moves the focus. The query follows, the number column is switched to fit the
// type, and the listener is told at the end.
void PositionsGrid::fokusWechsel(int zeile)
{
    if (!m_ereignisse || m_schreibt || zeile < 0 || zeile == m_letzterFokus)
        return;
    m_letzterFokus = zeile;
    m_ereignisse = false;
    struct Wieder
    {
        // Setting true outright is right here, because the method goes past its first test only
        // with the flag true.
        bool &f;
        ~Wieder() { f = true; }
    } wieder{m_ereignisse};
    if (!zeileAnsteuern(zeile))
        return;
    ProduktNummernSpalteUmschalten();
    db::DataSet &p = positionen();
    // A row without amount gets 1, unless it is a text row.
    if (!m_readOnly && p.field(QStringLiteral("AMOUNT")).isNull() && p.field(QStringLiteral("POSTYPE")).asInteger() != ptFreierText) {
        // The default is posted at once, so just visiting a row without an amount stores 1. Only
        // this record is then read again, which keeps focus and indexes as they are.
        p.edit();
        p.field(QStringLiteral("AMOUNT")).setDouble(1);
        processing::detail::Posten(p);
        m_model->rereadRecord(m_view->rowRecordIndex(zeile));
    }
    if (fokusGeaendert)
        fokusGeaendert();
}

void PositionsGrid::postenWennNoetig()
{
    if (positionen().isEditing())
        processing::detail::Posten(positionen());
}

// Gives 0 only if a row was added. The last row is tested first, so repeated calls add nothing
// while an empty row waits at the end. The focused row, not the last one, decides whether the new
// row gets product defaults.
std::int8_t PositionsGrid::LeerZeileAnfuegen()
{
    std::int8_t ergebnis = -1;
    db::DataSet &p = positionen();
    const int fokus = fokusZeile();
    if (!m_readOnly && p.isOpen() && fokus >= 0 && zeileAnsteuern(fokus) && !p.field(QStringLiteral("POSTYPE")).isNull()) {
        const int typ = p.field(QStringLiteral("POSTYPE")).asInteger();
        const bool produktZeile = traits().AngebotenePositionsTypen.contains(quint8(typ)) && typ != ptFreierText;
        if ((produktZeile || typ == ptFreierText)
            && !documents::IstLetzteVorgangsPositionLeer(traits().VorgangsArt, m_grid)) {
            // The filled row has to be posted before the query goes into the new record.
            postenWennNoetig();
            const bool aktiv = m_ereignisse;
            m_ereignisse = false;
            p.append();
            if (produktZeile) {
                ProduktZeileVorbelegen();
            } else {
                // Below a text row the new row carries no discount of its own.
                p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).clear();
            }
            processing::detail::Posten(p);
            PositionenNummerieren();
            m_ereignisse = aktiv;
            // The focus stays on the row that was filled.
            fokusSetzen(fokus);
            ergebnis = 0;
        }
    }
    return ergebnis;
}

// Expects the query in the new, not yet posted row; the caller posts. A head discount of 5 is
// entered as 5, while 0 leaves the field as it is. With a VAT exemption in the head the code
// starts at 0.
void PositionsGrid::ProduktZeileVorbelegen()
{
    db::DataSet &p = positionen();
    p.field(QStringLiteral("AMOUNT")).setDouble(1);
    const double rabatt = kopf().field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble();
    if (rabatt > 0)
        p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).setDouble(rabatt);
    if (kopf().field(QStringLiteral("VATEXEMPTIONID")).asInteger() > 0)
        p.field(QStringLiteral("VATCODE")).setInteger(0);
}

// Numbering walks through the query's rows, so its place is remembered by ID and taken up again.
// Updates of the view are held until then, and the pending edit is posted first so that the walk
// does not leave a half-written row.
void PositionsGrid::PositionenNummerieren()
{
    const bool aktiv = m_ereignisse;
    m_ereignisse = false;
    const QVariant id = positionen().isEmpty() ? QVariant() : positionen().field(QStringLiteral("ID")).value();
    m_view->beginUpdate();
    postenWennNoetig();
    m_modul->PositionsNummernVergeben();
    if (id.isValid())
        positionen().locate(QStringLiteral("ID"), id);
    m_view->endUpdate();
    neuLesen();
    m_ereignisse = aktiv;
}

// Goes up from the row above the focus to the nearest normal or free product position and gives
// its ID, passing alternatives and text rows. With types normal, alternative, text above a focus
// on row 3, it ends at row 0. The walk stops at row 0 without testing its type. On the first row
// there is nothing above, and the result is 0.
std::int32_t PositionsGrid::HauptPositionsIDErmitteln() const
{
    int i = fokusZeile() - 1;
    grid::GridColumn *typ = m_view->columnByName(QStringLiteral("POSTYPE"));
    while (i > 0) {
        const int t = m_view->value(i, typ).toInt();
        if (t == ptNormal || t == ptFreierArtikel)
            break;
        --i;
    }
    return i < 0 ? 0 : m_view->value(i, m_view->columnByName(QStringLiteral("ID"))).toInt();
}

// The two number columns show the same field, and one of them is visible at a time. This matters
// beyond the look: zelleSchreiben takes the name of the visible column to tell a product to be
// looked up from a number typed freely. The width is handed over, so the table does not jump.
void PositionsGrid::ProduktNummernSpalteUmschalten()
{
    grid::GridColumn *auswahl = m_view->columnByName(QStringLiteral("PRODUCTID"));
    grid::GridColumn *frei = m_view->columnByName(QStringLiteral("PRODUCTNO_FREE"));
    const int zeile = fokusZeile();
    const int typ = zeile >= 0 ? m_view->value(zeile, m_view->columnByName(QStringLiteral("POSTYPE"))).toInt() : ptNormal;
    const bool istFrei = freieNummer(typ) && traits().AngebotenePositionsTypen.contains(quint8(typ));
    if (istFrei == frei->visible())
        return;
    if (istFrei) {
        frei->setWidth(auswahl->width());
        frei->setVisible(true);
        auswahl->setVisible(false);
    } else {
        auswahl->setWidth(frei->width());
        auswahl->setVisible(true);
        frei->setVisible(false);
    }
}

// The one place for the rights of a cell, asked by model, keys, menu and again by the writer.
// POSID, the totals and the column holding the product's ID are closed in all rows. Text rows are
// closed for what OhneText lists, which leaves them their type and description.
bool PositionsGrid::zelleBearbeitbar(int zeile, const QString &spalte) const
{
    if (m_readOnly || zeile < 0 || zeile >= m_view->rowCount())
        return false;
    if (spalte == QLatin1String("POSID") || GesamtSpalten.contains(spalte) || spalte == QLatin1String("PRODUCTNO"))
        return false;
    const int typ = m_view->value(zeile, m_view->columnByName(QStringLiteral("POSTYPE"))).toInt();
    if (typ == ptFreierText)
        return !OhneText.contains(spalte);
    // Under the small-business rule the VAT code is fixed. Without firm data in the configuration
    // it may be edited.
    if (spalte == QLatin1String("VATCODE"))
        return !Global()->glKonfiguration || !Global()->glKonfiguration->FirmenAngaben()
               || !Global()->glKonfiguration->FirmenAngaben()->faKleinunternehmerregelungAktiv;
    return true;
}

namespace {
// A row by its ID; one without an ID yet by its place in the data.
qint64 zeilenSchluessel(const QVariant &id, int record) { return id.toInt() > 0 ? id.toInt() : -1 - qint64(record); }
} // namespace

// True for the last row as long as nothing was written to it and it is empty, in a document that
// may be edited. The touched mark counts separately, because a row can be empty again, or still
// empty, after the user has worked on it.
bool PositionsGrid::istUnberuehrteEingabeZeile(int zeile) const
{
    if (!m_modul || m_readOnly || m_modul->SchreibschutzAktiv || zeile < 0 || zeile != m_view->rowCount() - 1)
        return false;
    const QVariant id = m_view->value(zeile, m_view->columnByName(QStringLiteral("ID")));
    return !m_beruehrt.contains(zeilenSchluessel(id, m_view->rowRecordIndex(zeile)))
           && documents::IstVorgangsPositionLeer(traits().VorgangsArt, m_grid, zeile);
}

void PositionsGrid::alsBeruehrtZeigen(std::int32_t id)
{
    if (id < 1)
        return;
    m_beruehrt.insert(id);
    // The mark is not part of the model's data, so no model signal would repaint the row.
    m_grid->body()->viewport()->update();
}

// ---------------------------------------------------------------- typing

bool PositionsGrid::eingeben(int zeile, const QString &spalte, const QVariant &wert)
{
    // Enters a value as if it had been typed: setData on the row model leads to the cell writer.
    // The row is that of the view, the column that of the source, and the result tells whether the
    // value was taken.
    grid::GridColumn *c = m_view->columnByName(spalte);
    if (!c || zeile < 0 || zeile >= m_view->rowCount())
        return false;
    QAbstractItemModel *rows = m_view->rowModel();
    const QModelIndex i = rows->index(zeile, c->sourceColumn());
    return rows->setData(i, wert, Qt::EditRole);
}

std::int8_t PositionsGrid::neuBerechnen(const Neuberechnung &n)
{
    // Without a hook the result is -1, the same as for a line that cannot be priced. Callers then
    // post the row themselves, whereas a successful calculation has already posted and totalled
    // it.
    if (!positionNeuBerechnen)
        return -1;
    return positionNeuBerechnen(n);
}

// The single way of a typed value into the query. Each branch ends with the row posted, priced or
// cancelled, and true means the value was taken. The event flag must be given back in each branch
// that returns early, since only m_schreibt has a guard here.
bool PositionsGrid::zelleSchreiben(int record, int column, const QVariant &eingabe)
{
    // A cell noted by an earlier write as the next to open no longer applies.
    m_view->takeEditNext();
    const int zeile = m_view->recordRowIndex(record);
    const QString feld = m_model->fieldNames().value(column);
    QString spalte;
    for (grid::GridColumn *c : m_view->columns())
        if (c->visible() && c->fieldName().compare(feld, Qt::CaseInsensitive) == 0)
            spalte = c->name();
    // The rights hold when the edit runs, not when the grid was set up.
    if (spalte.isEmpty() || m_readOnly || m_modul->SchreibschutzAktiv || !zelleBearbeitbar(zeile, spalte))
        return false;
    // Posting, reading anew or a message can lead back into the editor, and a second write must
    // not start inside the first.
    if (m_schreibt)
        return false;
    m_schreibt = true;
    struct Ende
    {
        bool &f;
        ~Ende() { f = false; }
    } ende{m_schreibt};
    m_view->setFocusedRowIndex(zeile);
    if (!zeileAnsteuern(zeile))
        return false;
    db::DataSet &p = positionen();
    // Noted before the value is checked, so from here on the row no longer counts as the inviting
    // one. A row without an ID uses a negative key made from its record, -4 for record 3, which
    // cannot meet a real ID.
    m_beruehrt.insert(zeilenSchluessel(p.field(QStringLiteral("ID")).value(), record));
    const bool aktiv = m_ereignisse;
    m_ereignisse = false;
    try {
        if (!p.isEditing())
            p.edit();
        bool ok = true;
        const bool netto = nettoModus();
        if (spalte == QLatin1String("AMOUNT")) {
            const double menge = zahl(eingabe, ok);
            if (!ok) {
                // Cancelled before the message appears, so the row is not left in edit while the
                // user reads it.
                p.cancel();
                m_ereignisse = aktiv;
                return keineZahl(eingabe);
            }
            // The sign is dropped: -3 is stored as 3, and an emptied cell as 0.
            p.field(QStringLiteral("AMOUNT")).setDouble(std::abs(menge));
            // Posted ahead of the pricing, so the amount is kept even if the line cannot be
            // priced.
            processing::detail::Posten(p);
            neuBerechnen({});
            m_ereignisse = aktiv;
            neuLesen();
            LeerZeileAnfuegen();
        } else if (spalte == QLatin1String("DISCOUNT_PERCENTAGE")) {
            double rabatt = zahl(eingabe, ok);
            const bool null = !ok || rabatt <= 0;
            // The range is 0 to 100: 150 becomes 100, -5 becomes 0. Text that is no number is
            // taken as 0 without a message, unlike amount and price, and 0 is marked as a reset
            // for the calculation.
            rabatt = !ok ? 0 : std::clamp(rabatt, 0.0, 100.0);
            p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).setDouble(rabatt);
            const double preis = p.field(netto ? QStringLiteral("PRICENET_LC") : QStringLiteral("PRICEGROSS_LC")).asDouble() * zeilenKurs();
            Neuberechnung n;
            n.RabattZuruecksetzen = null;
            n.Preis = preis;
            n.Rabatt = rabatt;
            n.PositionsWaehrungBeibehalten = true;
            // A successful calculation has posted the row; otherwise the discount would stay in an
            // open edit.
            if (neuBerechnen(n) != 0)
                postenWennNoetig();
        } else if (PreisSpalten.contains(spalte)) {
            const double wert = zahl(eingabe, ok);
            if (!ok) {
                p.cancel();
                m_ereignisse = aktiv;
                return keineZahl(eingabe);
            }
            p.field(spalte).setDouble(wert);
            double preis = wert;
            if (spalte.endsWith(QLatin1String("_LC"))) {
                // The row's own rate only for a row priced in a currency of its own: a row of the
                // company currency (rate 1) in a dollar document is converted at the head's rate.
                preis *= zeilenKurs();
            } else {
                const double kopfKurs = kopf().field(QStringLiteral("EXCHANGERATE")).asDouble();
                // First back to the own currency at the head's rate, then on at the row's. With a
                // head rate of 1.1, a typed 110 is 100, and a row rate of 2 makes it 200. Without
                // a rate of its own the row uses the head's, and 110 stays 110.
                preis = preis / (kopfKurs > 0 ? kopfKurs : 1.0) * zeilenKurs();
            }
            Neuberechnung n;
            n.PreisIstNull = preis == 0;
            n.Preis = preis;
            n.PositionsWaehrungBeibehalten = true;
            if (traits().PreisEingabeOhneRabatt && spalte.endsWith(QLatin1String("_LC"))) {
                // In kinds with this trait a typed own-currency price is the final one, so the
                // line's discount goes to 0 in the row and in the request.
                p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).setDouble(0);
                n.Rabatt = 0;
            }
            if (neuBerechnen(n) != 0)
                postenWennNoetig();
        } else if (spalte == QLatin1String("VATCODE")) {
            p.field(QStringLiteral("VATCODE")).setInteger(eingabe.toInt());
            Neuberechnung n;
            // The stored price goes along with the new code, so that the line is taxed anew at the
            // price it has and not priced from the lists.
            n.Preis = p.field(netto ? QStringLiteral("PRICENET_LC") : QStringLiteral("PRICEGROSS_LC")).asDouble() * zeilenKurs();
            n.MwStCodeVorgegeben = true;
            n.PositionsWaehrungBeibehalten = true;
            if (neuBerechnen(n) != 0)
                postenWennNoetig();
        } else if (spalte == QLatin1String("POSTYPE")) {
            const quint8 typ = quint8(eingabe.toInt());
            if (!traits().AngebotenePositionsTypen.contains(typ)) {
                p.cancel();
                m_ereignisse = aktiv;
                return false;
            }
            p.field(QStringLiteral("POSTYPE")).setInteger(typ);
            // typGeaendert prices, posts and numbers by itself. m_schreibt is still set, so its
            // focus changes do not run through fokusWechsel.
            m_ereignisse = aktiv;
            typGeaendert();
        } else if (spalte == QLatin1String("PRODUCTID")) {
            // A typed product number is taken as the pick list takes one.
            p.cancel();
            m_ereignisse = aktiv;
            const QString nummer = eingabe.toString().trimmed();
            // After the cancel the field holds the stored number again, and typing the same number
            // or leaving the cell empty changes nothing.
            if (nummer.isEmpty() || nummer == p.field(QStringLiteral("PRODUCTNO")).asString())
                return true;
            const int produkt = ProduktZurNummer(nummer);
            if (produkt < 1) {
                MeldungHinweis(QStringLiteral("Ein Produkt mit der Nummer \"%1\" ist nicht vorhanden.").arg(nummer));
                return false;
            }
            // Lifted early, because fokusWechsel ignores focus changes while it is set, and the
            // product pick may append a row and set the focus.
            m_schreibt = false;
            if (ProduktUebernehmen(produkt) != 0)
                return false;
            // The key that ends the typed number goes on to the amount, as the row's focus does.
            if (const int fokus = fokusZeile(); zelleBearbeitbar(fokus, QStringLiteral("AMOUNT")))
                m_view->editNextAt(fokus, m_view->columnByName(QStringLiteral("AMOUNT")));
            return true;
        } else if (spalte == QLatin1String("POSNO")) {
            // An emptied cell is no number of one's own: the row keeps the number it had.
            if (!eingabe.toString().isEmpty()) {
                p.field(QStringLiteral("POSNO_USER_EDITED")).setInteger(-1);
                p.field(QStringLiteral("POSNO")).setString(eingabe.toString());
            }
            // The post also closes the edit begun above when the cell was empty and no field was
            // changed.
            processing::detail::Posten(p);
        } else if (spalte.startsWith(QLatin1String("PRODUCT_DESCRIPTION_L"))) {
            const QString text = eingabe.toString();
            // A text of blanks is stored as null, so the row can still be recognized as one
            // without a description.
            if (text.trimmed().isEmpty())
                p.field(spalte).clear();
            else
                p.field(spalte).setBytes(richtext::fromPlainText(text));
            processing::detail::Posten(p);
            const int typ = p.field(QStringLiteral("POSTYPE")).asInteger();
            const QString a = netto ? QStringLiteral("PRICENET_LC") : QStringLiteral("PRICEGROSS_LC");
            const QString b = netto ? QStringLiteral("PRICENET_FC") : QStringLiteral("PRICEGROSS_FC");
            // A free product may have had its price typed before its description, and the line
            // could not be calculated then. With the text in place it is now done with that price.
            if (freieNummer(typ) && (!p.field(a).isNull() || !p.field(b).isNull()))
                neuBerechnen(getippterPreis());
            m_ereignisse = aktiv;
            neuLesen();
            LeerZeileAnfuegen();
        } else {
            // Product number of a free product, unit.
            p.field(feld).setValue(eingabe.toString().isEmpty() && spalte != QLatin1String("PRODUCTNO_FREE") ? QVariant() : eingabe);
            processing::detail::Posten(p);
        }
    } catch (const FeroltException &e) {
        // The row must not stay in edit after a failure: the next move to another row would post
        // the refused values again.
        if (p.isEditing())
            p.cancel();
        m_ereignisse = aktiv;
        MeldungFehler(e.message());
        neuLesen();
        return false;
    }
    m_ereignisse = aktiv;
    neuLesen();
    return true;
}

// Called with the new type set in an open edit. It brings main position, number and price in line
// with the type, then posts, numbers the rows and puts the focus back on the same index.
void PositionsGrid::typGeaendert()
{
    db::DataSet &p = positionen();
    const int fokus = fokusZeile();
    int typ = p.field(QStringLiteral("POSTYPE")).asInteger();
    const bool alternativen = traits().AngebotenePositionsTypen.contains(quint8(ptAlternativ));
    if (typ == ptFreierText)
        p.field(QStringLiteral("PRODUCTNO")).clear();
    if (alternativen && (typ == ptAlternativ || typ == ptAlternativFrei)) {
        // An alternative needs a position above it.
        if (fokus == 0) {
            // On the first row there is no position to be an alternative to, so the choice turns
            // into a normal position. The local type follows, as the pricing below depends on it.
            p.field(QStringLiteral("POSTYPE")).setInteger(ptNormal);
            typ = ptNormal;
            p.field(QStringLiteral("MAIN_POSID")).setInteger(0);
        } else {
            p.field(QStringLiteral("MAIN_POSID")).setInteger(HauptPositionsIDErmitteln());
        }
    } else if (alternativen) {
        p.field(QStringLiteral("MAIN_POSID")).setInteger(0);
    }
    bool berechnet = false;
    if (freieNummer(typ))
        berechnet = neuBerechnen(getippterPreis()) == 0;
    else if (typ == ptNormal || typ == ptAlternativ) {
        // A product allows pricing from the lists. Without one a number left over from a free
        // product is removed, because it would look like that of a picked product.
        if (p.field(QStringLiteral("PRODUCTID")).asInteger() > 0)
            berechnet = neuBerechnen({}) == 0;
        else
            p.field(QStringLiteral("PRODUCTNO")).clear();
    }
    // For text rows and failed calculations nothing has posted the edit yet.
    postenWennNoetig();
    // The calculation renews the totals itself. This covers the other cases, such as a priced row
    // that became text and drops out of the sum.
    if (!berechnet && gesamtWerteAktualisieren)
        gesamtWerteAktualisieren();
    PositionenNummerieren();
    fokusSetzen(fokus);
    ProduktNummernSpalteUmschalten();
}

// ---------------------------------------------------------------- product pick

int PositionsGrid::ProduktZurNummer(const QString &Nummer) const
{
    // Read in the document's transaction, so it sees the same state of the products as the
    // document. The cast requires that the positions dataset is an FbQuery. The result is 0 if no
    // product is found or its type is excluded.
    db::FbQuery q(static_cast<db::FbQuery &>(positionen()).connection(), m_modul->ZuVerwendendeTransaktion);
    q.sql() << QStringLiteral("select ID, PRODUCTTYPE from BAS_PRODUCTS where PRODUCTNO = :NR");
    q.param(QStringLiteral("NR")).setString(Nummer);
    q.open();
    // The kind's excluded product type is not offered by its pick list either.
    if (q.eof() || (traits().ProduktTypAusschluss > 0 && q.fieldByIndex(1).asInteger() == traits().ProduktTypAusschluss))
        return 0;
    return q.fieldByIndex(0).asInteger();
}

// Puts a product into the focused row, whether picked from the list or typed as a number. 0 means
// the row is posted and read again; -1 means refused or failed. A message has been shown for a
// database or program error, but not for the early refusals.
std::int8_t PositionsGrid::ProduktUebernehmen(std::int32_t ProduktID)
{
    if (m_readOnly || m_modul->SchreibschutzAktiv || ProduktID < 1)
        return -1;
    int fokus = fokusZeile();
    if (fokus < 0)
        fokus = 0;
    if (!zeileAnsteuern(fokus))
        return -1;
    db::DataSet &p = positionen();
    const bool aktiv = m_ereignisse;
    m_ereignisse = false;
    struct Wieder
    {
        bool &f;
        bool w;
        // Covers the many early returns; the former state is restored, not simply true.
        ~Wieder() { f = w; }
    } wieder{m_ereignisse, aktiv};
    db::FbQuery produkt(static_cast<db::FbQuery &>(p).connection(), m_modul->ZuVerwendendeTransaktion);
    produkt.sql() << QStringLiteral("select PRODUCTNO, VATCODE from BAS_PRODUCTS where ID = :ID");
    produkt.param(QStringLiteral("ID")).setInteger(ProduktID);
    produkt.open();
    if (produkt.eof())
        return -1;
    if (!p.isEditing())
        p.edit();
    if (ProduktID != p.field(QStringLiteral("PRODUCTID")).asInteger()) {
        // Changing the product needs the module's consent, and its instance chain belongs to the
        // old product. Choosing the same product again skips both and just fetches its number, VAT
        // code and price anew.
        if (!m_modul->PositionsAenderungMoeglich()) {
            p.cancel();
            return -1;
        }
        p.field(QStringLiteral("INSTANCECHAIN_ID")).clear();
    }
    const QString constraint = QLatin1Char('"') + traits().ProduktSperrConstraint + QLatin1Char('"');
    try {
        p.field(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
        p.field(QStringLiteral("PRODUCTNO")).setValue(produkt.field(QStringLiteral("PRODUCTNO")).value());
        p.field(QStringLiteral("VATCODE")).setValue(produkt.field(QStringLiteral("VATCODE")).value());
        // After the product's own code, which would otherwise override the exemption of the head.
        if (kopf().field(QStringLiteral("VATEXEMPTIONID")).asInteger() > 0)
            p.field(QStringLiteral("VATCODE")).setInteger(0);
        // This is where the reference to the product is checked by the database, so a product held
        // by another user shows up here as an error.
        if (neuBerechnen({}) != 0)
            processing::detail::Posten(p);
    } catch (const db::FbError &e) {
        if (gehaltenesProdukt(e, constraint)) {
            // The row stays in edit: the user may pick another product.
            MeldungHinweis(QStringLiteral("Das Produkt wird von einem anderen Benutzer bearbeitet und kann derzeit nicht ausgewählt werden."));
            return -1;
        }
        // Any other failure is told, not swallowed, and the row goes back as it was.
        p.cancel();
        MeldungFehler(e.message());
        neuLesen();
        return -1;
    } catch (const FeroltException &e) {
        p.cancel();
        MeldungFehler(e.message());
        neuLesen();
        return -1;
    }
    neuLesen();
    // Events come back on only now that rows and query agree; the listener and the new empty row
    // below already work with the normal state.
    m_ereignisse = aktiv;
    if (nachProduktwahl)
        nachProduktwahl();
    LeerZeileAnfuegen();
    fokusSetzen(fokus);
    return 0;
}

// The list takes the room to the right of the column: 1000 wide, column at 200 and 110 wide, gives
// 690, but at least 300. Form and data are made on the first opening and merely resized later,
// until listenFreigeben removes them.
void PositionsGrid::produktPopupOeffnen(grid::GridColumn *c)
{
    const int breite = std::max(300, m_grid->width() - m_grid->columnX(c) - c->width());
    const int hoehe = std::max(200, m_grid->height() - 40);
    const TSprache sprache = IntZuSprache(m_sprache);
    if (!m_produktForm) {
        products::ProduktAuswahlImGridAnzeigen(m_modul->ZuVerwendendeTransaktion, m_produktForm, m_produktDM,
                                              traits().ProduktAuswahlDatenArt, traits().ProduktTypAusschluss, breite, hoehe,
                                              sprache);
        c->editor().popupControl = m_produktForm;
        // The drop-down being opened takes the list made just now.
        if (auto *edit = qobject_cast<grid::PopupEdit *>(m_grid->cellEditor()))
            edit->setPopupControl(m_produktForm);
    } else if (m_produktDM) {
        products::ProduktAuswahlFensterBreiteSetzen(m_produktDM, breite);
        products::ProduktAuswahlFensterHoeheSetzen(m_produktDM, hoehe);
    }
}

void PositionsGrid::produktPopupSchliessen(grid::GridColumn *)
{
    if (!m_produktForm || !m_produktDM)
        return;
    // Result 1 stands for a chosen product. It is set to 2 afterwards, so a later closing without
    // a choice does not take the last product again.
    if (m_produktForm->modalResult() == 1)
        ProduktUebernehmen(m_produktDM->AktuelleProduktID());
    m_produktForm->setModalResult(2);
}

namespace {

// The focused position's description as the pop-up edits it: HTML in, the stored rich text out.
class BeschreibungsQuelle : public TRichEditPopupDatenQuelle
{
public:
    // Holds a reference to the positions query and not the row: text is read from and written to
    // wherever the query stands. The source must therefore be gone before the dataset is.
    explicit BeschreibungsQuelle(db::DataSet &p) : m_p(p) {}
    QString feldText(const QString &feld) const override
    {
        // Plain text is escaped, since the pop-up reads HTML and a "<" in an imported text would
        // otherwise be taken for a tag.
        const QByteArray bytes = m_p.field(feld).asBytes();
        // Rows written by imports may hold the text itself.
        return richtext::isRichTextBytes(bytes) ? richtext::toHtml(bytes) : QString::fromUtf8(bytes).toHtmlEscaped();
    }
    void setFeldText(const QString &feld, const QString &html) override
    {
        // Sets the field but does not post. beschreibungPopupSchliessen decides on that, so
        // leaving the pop-up can still undo the change.
        if (!m_p.isEditing())
            m_p.edit();
        QTextDocument doc;
        doc.setHtml(html);
        // Tested on the plain text, because the HTML of an empty editor still contains tags. Such
        // a description is stored as null.
        if (doc.toPlainText().trimmed().isEmpty())
            m_p.field(feld).clear();
        else
            m_p.field(feld).setBytes(richtext::toBytes(doc));
    }

private:
    db::DataSet &m_p;
};

} // namespace

void PositionsGrid::beschreibungPopupOeffnen(grid::GridColumn *c)
{
    db::DataSet &p = positionen();
    if (m_readOnly || !p.isOpen() || !zeileAnsteuern(fokusZeile()))
        return;
    // Editor and source are made once per document and reused for every row, which works because
    // the source follows the query's position.
    if (!m_beschreibung) {
        m_beschreibung = new TFO_RichEditPopup01(this);
        m_beschreibung->pub_RichViewControllerErzeugen();
        // The design size of the pop-up; the column alone is too narrow for a text with its toolbar.
        m_beschreibung->setMinimumSize(std::max(350, c->width()), 300);
        m_beschreibung->hide();
        m_beschreibungsQuelle = std::make_unique<BeschreibungsQuelle>(p);
    }
    c->editor().popupControl = m_beschreibung;
    if (auto *edit = qobject_cast<grid::PopupEdit *>(m_grid->cellEditor()))
        edit->setPopupControl(m_beschreibung);
    // An edit already open may hold a free product number that is not posted. It is remembered,
    // since cancelling the pop-up throws the whole edit away; otherwise a fresh edit is begun.
    if (p.isEditing())
        m_freieProduktNummer = freieNummer(p.field(QStringLiteral("POSTYPE")).asInteger()) ? p.field(QStringLiteral("PRODUCTNO")).asString()
                                                                                            : QString();
    else
        p.edit();
    m_beschreibungsQuelle->Tag = 0;
    RichEditPopupDatenQuelle = m_beschreibungsQuelle.get();
    RichEditPopupSprache = m_sprache;
}

void PositionsGrid::beschreibungPopupSchliessen(grid::GridColumn *)
{
    // Another grid may have taken the global source over since; then this closing must not post or
    // cancel anything.
    if (!m_beschreibung || RichEditPopupDatenQuelle != m_beschreibungsQuelle.get())
        return;
    db::DataSet &p = positionen();
    const bool aktiv = m_ereignisse;
    m_ereignisse = false;
    if (p.isEditing()) {
        // Tag was set to 0 on opening, and 1 says the text was accepted. Any other value drops the
        // edit, after which the remembered free number is set again and the row is left in edit
        // with it.
        if (m_beschreibungsQuelle->Tag == 1) {
            processing::detail::Posten(p);
        } else {
            p.cancel();
            const int typ = p.field(QStringLiteral("POSTYPE")).asInteger();
            if (freieNummer(typ) && !m_freieProduktNummer.isEmpty()) {
                p.edit();
                p.field(QStringLiteral("PRODUCTNO")).setString(m_freieProduktNummer);
            }
        }
    }
    m_beschreibungsQuelle->Tag = 3;
    // Withdrawn right after closing, so the global pointer does not lead to this row's text until
    // the pop-up opens again.
    RichEditPopupDatenQuelle = nullptr;
    m_beschreibung->pub_RichViewEditFokusTimerSetzen(false);
    m_ereignisse = aktiv;
    const int zeile = fokusZeile();
    if (zeile >= 0)
        m_model->rereadRecord(m_view->rowRecordIndex(zeile));
}

// ---------------------------------------------------------------- languages

void PositionsGrid::SpracheSetzen(int slot)
{
    // Slots 09 and 10 are never shown; a repeated choice changes nothing.
    if (slot < 1 || slot > 8 || slot == m_sprache)
        return;
    // The slot in use is the one the set-up reports back. Pop-up, arrow keys and first cell of a
    // text row all follow m_sprache, so it changes together with the visible column, before the
    // listener is told.
    m_sprache = int(processing::SprachSpalteEinrichten({m_view}, QStringLiteral("PRODUCT_DESCRIPTION_"), TSprache(slot)));
    if (spracheGeaendert)
        spracheGeaendert();
}

} // namespace ferolt::editors
