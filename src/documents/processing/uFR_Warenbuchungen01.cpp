/*
 * Builds the stock-bookings page on the shared list-page frame: the bottom actions, the columns
 * with texts in place of codes, the right check and the embedded period filter. The constructor
 * fixes whether the user may see the list, and m_keineRechte carries that answer into the
 * destructor and the enabling of actions. A period change goes from the filter through
 * FilterungStarten to the data module, which reopens its query. Opening a row's source goes from
 * one general action over the row's INSTANCE_TYPE to an action per kind, and all of those end in
 * referenzOeffnen. The page is switched off around every editor and refreshed when the editor
 * reports a change.
 */
#include "uFR_Warenbuchungen01.h"
#include "uFO_InventurNeuBearbeitenDM.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "uUN_Warenbuchungen.h"
#include "PeriodFilterHost.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {

const QString TitelWarenbuchungen = QStringLiteral("Warenbuchungen");

// The holder is a function-local static, created at the first call. The unit routines below all
// reach the page through it, so they work on the same data module and the same frame.
ListPageHolder<TFR_WarenbuchungenDM, TFR_Warenbuchungen01> &seiteWarenbuchungen()
{
    static ListPageHolder<TFR_WarenbuchungenDM, TFR_Warenbuchungen01> h;
    return h;
}

// Without an installed check function the answer is no, so a program part that forgets to install
// one gets the page without rights instead of an open one.
bool rechtErteilt(const QString &recht)
{
    const WarenbuchungRechtPruefung &p = warenbuchungRechtPruefung();
    return p && p(recht);
}

} // namespace

TFR_Warenbuchungen01 *WarenbuchungenFrame() { return seiteWarenbuchungen().frame(); }

// The order matters: actions and columns come first, then the lists that look columns up by field
// name, then the right check. That check can leave the constructor early, so whatever needs the
// data (period filter, statement, finishSetup) has to stay behind it.
TFR_Warenbuchungen01::TFR_Warenbuchungen01(TFR_WarenbuchungenDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_Warenbuchungen01"), TitelWarenbuchungen, parent), m_dm(dm)
{
    ActionNeu = addBottomAction(QStringLiteral("Neu..."), QKeySequence(Qt::Key_F2));
    ActionReferenzVorgangBearbeiten = addBottomAction(QStringLiteral("Referenz-Vorgang bearbeiten..."), QKeySequence(Qt::Key_F3));
    ActionProduktBearbeiten = addBottomAction(QStringLiteral("Produkt bearbeiten..."));
    // Makes the action for one kind of source. The kind is captured by value, so the handler still
    // knows it after the constructor has ended. These actions go into no menu here;
    // referenzBearbeiten triggers them.
    const auto einzel = [this](Referenzaktion a) {
        auto *x = new QAction(ReferenzaktionText(a), this);
        connect(x, &QAction::triggered, this, [this, a] { referenzOeffnen(a); });
        return x;
    };
    ActionLieferscheinBearbeiten = einzel(Referenzaktion::Lieferschein);
    ActionRechnungBearbeiten = einzel(Referenzaktion::Rechnung);
    ActionBestellungBearbeiten = einzel(Referenzaktion::Bestellung);
    ActionInventurBearbeiten = einzel(Referenzaktion::Inventur);
    ActionManuelleKorrekturBearbeiten = einzel(Referenzaktion::ManuelleKorrektur);
    QMenu *weitere = furtherFunctionsMenu();
    weitere->addAction(ActionReferenzVorgangBearbeiten);
    weitere->addAction(ActionProduktBearbeiten);
    popupMenu()->addAction(ActionReferenzVorgangBearbeiten);
    popupMenu()->addAction(ActionProduktBearbeiten);
    // A double click runs the general action, so it follows the same enabling rules as the menu
    // entry and F3.
    doubleClickAction = ActionReferenzVorgangBearbeiten;
    connect(ActionNeu, &QAction::triggered, this, [this] { neu(); });
    connect(ActionReferenzVorgangBearbeiten, &QAction::triggered, this, [this] { referenzBearbeiten(); });
    connect(ActionProduktBearbeiten, &QAction::triggered, this, [this] { produktBearbeiten(); });

    grid::GridView *v = addView(QStringLiteral("cxGridWarenbuchungenDBTableView"));
    addColumn(v, QStringLiteral("RECORD_DATE"), QStringLiteral("Eingetragen am"));
    addColumn(v, QStringLiteral("EDITDATE"), QStringLiteral("Bearbeitet am"), Offered);
    addColumn(v, QStringLiteral("RECORD_TYPE"), QStringLiteral("Eintragstyp"));
    addColumn(v, QStringLiteral("INSTANCE_TYPE"), QStringLiteral("Herkunft"));
    // The source document's number: a receipt's or delivery's row named no document.
    addColumn(v, QStringLiteral("INSTANCE_NO"), QStringLiteral("Vorgangs-Nr."));
    addColumn(v, QStringLiteral("PRODUCTNO"), QStringLiteral("Produkt-Nr."));
    addColumn(v, QStringLiteral("PRODUCTCATEGORY"), QStringLiteral("Produktkategorie"));
    const char *sprachen[] = {"Deutsch", "Englisch", "Französisch", "Russisch", "Türkisch", "Chinesisch", "Spanisch", "Italienisch"};
    // The number is padded to two digits to match the field names: i = 0 gives
    // BRIEF_DESCRIPTION_L01 with "Deutsch", shown at once, and i = 7 gives BRIEF_DESCRIPTION_L08
    // with "Italienisch", offered in the column chooser.
    for (int i = 0; i < 8; ++i)
        addColumn(v, QStringLiteral("BRIEF_DESCRIPTION_L%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                  QStringLiteral("Kurzbezeichnung (%1)").arg(QString::fromUtf8(sprachen[i])), i == 0 ? Shown : Offered);
    addColumn(v, QStringLiteral("STORAGE_AREA_ID_SOURCE"), QStringLiteral("Quell-Lagerort"));
    addColumn(v, QStringLiteral("STORAGE_AREA_ID_TARGET"), QStringLiteral("Ziel-Lagerort"));
    addColumn(v, QStringLiteral("AMOUNT"), QStringLiteral("Anzahl"));
    addColumn(v, QStringLiteral("RESULTING_AMOUNT"), QStringLiteral("Neuer Bestand"));
    addColumn(v, QStringLiteral("NOTES"), QStringLiteral("Anmerkungen"));
    // Technical keys, kept out of the column chooser. The handlers below read INSTANCE_ID and
    // PRODUCTID of the focused row under these field names.
    for (const char *f : {"ID", "INSTANCE_ID", "INSTANCE_POSID", "PRODUCTID"})
        addColumn(v, QString::fromLatin1(f), QString::fromLatin1(f), NotOffered);

    // From here on the coded columns get pick lists, so that a row shows a text where the view
    // delivers a number. A column must have been added above before it can be found by its field
    // name.
    ui::PickItemList arten;
    BuchungsArtenFuellen(arten, true, 0);
    BildListeSetzen(v->columnByFieldName(QStringLiteral("RECORD_TYPE")), arten);
    ui::PickItemList herkunft;
    BuchungsVorgangsArtenFuellen(herkunft);
    BildListeSetzen(v->columnByFieldName(QStringLiteral("INSTANCE_TYPE")), herkunft);
    ui::PickItemList orte;
    LagerorteFuellen(orte);
    BildListeSetzen(v->columnByFieldName(QStringLiteral("STORAGE_AREA_ID_SOURCE")), orte);
    BildListeSetzen(v->columnByFieldName(QStringLiteral("STORAGE_AREA_ID_TARGET")), orte);
    // The lookup lists may not exist yet; the category column then simply stays without its texts.
    if (lookups::LookupLists *l = lookups::LookupLists::current()) {
        ui::PickItemList kategorien;
        QString gesucht;
        l->ksdProduktKategorien.ComboboxFuellen(kategorien, gesucht, 0, true);
        BildListeSetzen(v->columnByFieldName(QStringLiteral("PRODUCTCATEGORY")), kategorien);
    }
    for (const char *f : {"AMOUNT", "RESULTING_AMOUNT"})
        MengenSpalteEinrichten(v->columnByFieldName(QLatin1String(f)));
    // The sum appears in the footers of expanded groups, so it is seen once the user groups the
    // list, for example by product number.
    v->groupSummaries << grid::GridView::SummaryItem{v->columnByFieldName(QStringLiteral("AMOUNT")), grid::SummaryKind::Sum, QString()};
    v->setGroupFooters(grid::GroupFooters::VisibleWhenExpanded);
    v->smartRefresh = true;
    // Only the built-in user sees the stock a booking left.
    v->columnByFieldName(QStringLiteral("RESULTING_AMOUNT"))->setVisible(currentuser::id() == -100);
    viewOptions->Gruppierung = true;

    // Without the right the page still comes up, but with a label where the grid would be. The
    // early return means that no statement is built and no period filter embedded, so nothing is
    // read from the database for this user.
    if (!rechtErteilt(QStringLiteral("xWarenbuchungen_ListeAnzeigen"))) {
        m_keineRechte = true;
        LabelKeineRechte = new QLabel(QStringLiteral("Sie verfügen nicht über die nötigen Rechte,%1%1um diese Aktion auszuführen.")
                                          .arg(QStringLiteral("\n")),
                                      this);
        LabelKeineRechte->setAlignment(Qt::AlignCenter);
        // Position 1 with stretch 1 puts the label below the first item of the page and lets it
        // fill the space the hidden grid leaves.
        pageLayout()->insertWidget(1, LabelKeineRechte, 1);
        grid()->setVisible(false);
        titleBar()->filterButton()->setVisible(false);
        for (QAction *a : actions())
            a->setEnabled(false);
        if (furtherFunctionsAction())
            furtherFunctionsAction()->setEnabled(false);
        return;
    }

    // The embedding hands back the bounds to start with, so the first statement already has its
    // period. Later changes arrive through the callback.
    const TZeitraumGrenzen grenzen = PeriodenfilterEinbetten(*this, uaWarenbuchungen, [this](const TZeitraumGrenzen &g) { FilterungStarten(g); });
    PeriodenfilterKnopf(*this, uaWarenbuchungen);
    m_dm.AbfrageAufbauen(grenzen);
    finishSetup();
    // Text and state of the reference action depend on the focused row, so they must be worked out
    // again whenever the focus moves.
    connect(v, &grid::GridView::focusChanged, this, [this] { ActionsDeAktivieren(); });
}

// The filter was embedded only if the constructor got past the right check, so it is released
// under the same condition.
TFR_Warenbuchungen01::~TFR_Warenbuchungen01()
{
    if (!m_keineRechte)
        PeriodenfilterFreigeben(*this);
}

// The lambda holds Grenzen by reference, so it has to run before this method returns; it must not
// be stored for later.
void TFR_Warenbuchungen01::FilterungStarten(const TZeitraumGrenzen &Grenzen)
{
    PeriodeNeuOeffnen(*this, [&] { m_dm.pub_FilterungStarten(Grenzen); });
}

// Returns null for Keine, which the caller has to test. A new kind needs a case here, in the three
// mappings of the data module and in referenzOeffnen.
QAction *TFR_Warenbuchungen01::referenzAktion(Referenzaktion Aktion) const
{
    switch (Aktion) {
    case Referenzaktion::Lieferschein: return ActionLieferscheinBearbeiten;
    case Referenzaktion::Rechnung: return ActionRechnungBearbeiten;
    case Referenzaktion::Bestellung: return ActionBestellungBearbeiten;
    case Referenzaktion::Inventur: return ActionInventurBearbeiten;
    case Referenzaktion::ManuelleKorrektur: return ActionManuelleKorrekturBearbeiten;
    case Referenzaktion::Keine: break;
    }
    return nullptr;
}

// The base class sets its own actions first and this override then corrects the result. Without
// rights everything is switched off again, because the base class knows nothing of that state.
void TFR_Warenbuchungen01::ActionsDeAktivieren()
{
    ListPageFrame::ActionsDeAktivieren();
    if (m_keineRechte) {
        for (QAction *a : actions())
            a->setEnabled(false);
        if (furtherFunctionsAction())
            furtherFunctionsAction()->setEnabled(false);
        return;
    }
    const bool zeilen = recordCount() > 0;
    // No selected row counts as single too, since the handlers work on the focused row. With two
    // or more selected it would be unclear which one is meant.
    const bool einzeln = selectedIds().size() <= 1;
    const Referenzaktion art = ReferenzaktionZuVorgangsArt(focusedValue(QStringLiteral("INSTANCE_TYPE")).toInt());
    ActionReferenzVorgangBearbeiten->setText(ReferenzaktionText(art));
    // An editor not installed yet opens nothing: its row's action stays disabled.
    bool vorhanden = art != Referenzaktion::Keine;
    // The numbers are the document kinds that ReferenzaktionZuVorgangsArt maps to these actions.
    // Inventory and manual correction have no such query and stay available. Example: a row of
    // kind 3 gets the text "Rechnung bearbeiten..." and is enabled only if an editor for 3 is
    // there; a row of kind 5 maps to Keine and stays disabled.
    if (art == Referenzaktion::Lieferschein)
        vorhanden = documents::VorgangBearbeitenVorhanden(2);
    else if (art == Referenzaktion::Rechnung)
        vorhanden = documents::VorgangBearbeitenVorhanden(3);
    else if (art == Referenzaktion::Bestellung)
        vorhanden = documents::VorgangBearbeitenVorhanden(7);
    ActionReferenzVorgangBearbeiten->setEnabled(zeilen && einzeln && vorhanden);
    ActionProduktBearbeiten->setEnabled(zeilen && einzeln);
    ActionNeu->setEnabled(true);
}

// Switching off also disables the two row actions. This override does not enable them again when
// Aktiv is true; their rules are in ActionsDeAktivieren.
void TFR_Warenbuchungen01::FrameAktivieren(bool Aktiv)
{
    ListPageFrame::FrameAktivieren(Aktiv);
    if (!Aktiv)
        for (QAction *a : {ActionReferenzVorgangBearbeiten, ActionProduktBearbeiten})
            a->setEnabled(false);
}

// The page is off while the editor is open, so no second editor can be started from it. A positive
// result is the ID of the new booking, and the refresh gets it before the page is switched on
// again.
void TFR_Warenbuchungen01::neu()
{
    if (!rechtErteilt(QStringLiteral("xWarenbuchungen_Neu"))) {
        MeldungFehlendeRechte();
        return;
    }
    FrameAktivieren(false);
    const std::int32_t id = WarenbuchungNeu(nullptr, 0);
    if (id > 0)
        FrameAktualisieren(1, id);
    FrameAktivieren(true);
}

void TFR_Warenbuchungen01::referenzBearbeiten()
{
    // The actions per kind are not switched with the row, so the rules of ActionsDeAktivieren have
    // to be enforced here, before one of them is triggered.
    if (!ActionReferenzVorgangBearbeiten->isEnabled())
        return;
    const Referenzaktion art = ReferenzaktionZuVorgangsArt(focusedValue(QStringLiteral("INSTANCE_TYPE")).toInt());
    if (QAction *a = referenzAktion(art))
        a->trigger();
}

// Opens the source of the focused row. The right is checked per kind, so a user may be allowed to
// edit invoices but not purchase orders.
void TFR_Warenbuchungen01::referenzOeffnen(Referenzaktion Aktion)
{
    if (!rechtErteilt(ReferenzaktionRecht(Aktion))) {
        MeldungFehlendeRechte();
        return;
    }
    // Both IDs are read before the editor opens, because the focus may be elsewhere afterwards. A
    // manual correction has no source document: it is opened by the booking's own ID, so a missing
    // INSTANCE_ID stops only the other kinds.
    const std::int32_t vorgang = focusedValue(QStringLiteral("INSTANCE_ID")).toInt();
    const std::int32_t id = focusedId();
    if (Aktion != Referenzaktion::ManuelleKorrektur && vorgang <= 0)
        return;
    FrameAktivieren(false);
    int ergebnis = -2;
    const documents::TEditorVorgangsListe liste{documents::TBestellItem{vorgang, false}};
    switch (Aktion) {
    case Referenzaktion::Lieferschein: ergebnis = documents::LieferscheinBearbeiten(nullptr, liste, false, {}); break;
    case Referenzaktion::Rechnung: ergebnis = documents::RechnungBearbeiten(nullptr, liste, false, {}); break;
    case Referenzaktion::Bestellung: ergebnis = documents::BestellungBearbeiten(nullptr, liste, false, {}); break;
    case Referenzaktion::Inventur: ergebnis = InventurBearbeiten(nullptr, vorgang); break;
    case Referenzaktion::ManuelleKorrektur: {
        // This editor answers with an ID, the others with a code that is negative when nothing
        // changed. The result is brought into that form: 812 becomes 0 and refreshes the list, 0
        // becomes -1 and does not.
        const std::int32_t r = WarenbuchungBearbeiten(nullptr, id, 0);
        ergebnis = r > 0 ? 0 : -1;
        break;
    }
    case Referenzaktion::Keine: break;
    }
    // The refresh gets the ID of the booking, not that of the document, because the list is keyed
    // by bookings.
    if (ergebnis >= 0)
        FrameAktualisieren(4, id);
    FrameAktivieren(true);
}

// PRODUCTID is the product to edit, while the focused ID is the row to refresh afterwards; the two
// must not be mixed up. Zero or less means the booking has no product record, and the user is told
// so before any editor opens.
void TFR_Warenbuchungen01::produktBearbeiten()
{
    if (!rechtErteilt(QStringLiteral("xProdukte_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return;
    }
    const std::int32_t produkt = focusedValue(QStringLiteral("PRODUCTID")).toInt();
    if (produkt <= 0) {
        MeldungHinweis(QStringLiteral("Bei diesem Produkt handelt es sich um ein freies Produkt, das nicht in den Stammdaten "
                                      "gespeichert ist.\n\nAus diesem Grund ist die Bearbeitung dieses Produkts nicht möglich."));
        return;
    }
    const std::int32_t id = focusedId();
    FrameAktivieren(false);
    if (products::ProduktBearbeiten(nullptr, produkt, true, true) >= 0)
        FrameAktualisieren(4, id);
    FrameAktivieren(true);
}

// ---- unit routines

void WarenbuchungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel)
{
    // The data module is prepared first, because the transaction has to be set before the frame's
    // constructor builds the statement. Once a frame exists the transaction given here is ignored,
    // and the list stays in the one it was opened with.
    TFR_WarenbuchungenDM &dm = seiteWarenbuchungen().prepare();
    if (!seiteWarenbuchungen().frame())
        dm.useTransaction(Transaktion);
    seiteWarenbuchungen().show(Panel, [](TFR_WarenbuchungenDM &d, QWidget *p) { return new TFR_Warenbuchungen01(d, p); });
}

void WarenbuchungenListeSchliessen() { seiteWarenbuchungen().close(); }

void WarenbuchungenListeFreigeben() { seiteWarenbuchungen().release(); }

} // namespace ferolt::processing
