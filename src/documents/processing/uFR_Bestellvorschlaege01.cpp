/*
 * Shows the order proposals of MOV_PURCHASE_QUEUES as a list page and starts their processing for
 * the products of the selected rows. One static holder keeps the data module and the frame, and
 * the free functions at the end work through it. BestellvorschlaegeListeAnzeigen sets the status
 * filter in the data module before the frame is built, because the frame's constructor already
 * reads it. Two filters work together: the period becomes part of the SQL statement and is bound
 * in beforeOpen, while the status is filtered in the grid. The period bounds come from the
 * criteria object of the global table filter, which is looked up anew at each use.
 */
#include "uFR_Bestellvorschlaege01.h"

#include "uFO_BestellvorschlaegeVerarbeiten01.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "PeriodFilterHost.h"
#include "uUN_Bestellvorschlaege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "platform/ui/grid/DatasetModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {
const QString Titel = QStringLiteral("Bestellvorschläge");

ListPageHolder<TFR_BestellvorschlaegeDM, TFR_Bestellvorschlaege01> &seite()
{
    // A function-local static, built at the first call, so opening, closing, releasing and the
    // frame lookup share the same data module and frame.
    static ListPageHolder<TFR_BestellvorschlaegeDM, TFR_Bestellvorschlaege01> h;
    return h;
}

// The criteria object belongs to the table filter, which is first switched to this list's kind.
// Returns null while there is no table filter, so callers have to check.
TUebersichtsFilterKriterienZeitraum *kriterien()
{
    TTabellenfilter *r = glTabellenfilter();
    if (!r)
        return nullptr;
    r->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaBestellvorschlaege);
    return r->tfAktuelleUebersichtsFilterKriterienZeitraum;
}
} // namespace

TFR_Bestellvorschlaege01 *BestellvorschlaegeFrame() { return seite().frame(); }

// ---- data module

TFR_BestellvorschlaegeDM::TFR_BestellvorschlaegeDM()
{
    EventNamen << QStringLiteral("MOV_PURCHASE_QUEUES");
    DatenArt = daBestellvorschlaege;
    UebersichtsArt = uaBestellvorschlaege;
    // Runs before each opening and not just once, since AbfrageAufbauen can replace the statement
    // in between.
    QObject::connect(query(), &db::DataSet::beforeOpen, query(), [this] { MengenFelderFormatieren(*query(), {"MISSING_AMOUNT", "MISSING_INPUTAMOUNT"}); });
    AbfrageAufbauen(true);
}

void TFR_BestellvorschlaegeDM::AbfrageAufbauen(bool Eingeschraenkt)
{
    // Remembers which variant the statement has. beforeOpen compares this flag with the filter, so
    // it may only change together with the SQL text.
    pub_Eingeschraenkt = Eingeschraenkt;
    // The condition on ID is present in both variants, so the period can simply be appended with
    // "and". The unrestricted statement has neither DATE_FROM nor DATE_TO.
    QString sql = QStringLiteral("select *\nfrom MOV_PURCHASE_QUEUES\nwhere (ID > 0)");
    if (Eingeschraenkt)
        sql += QStringLiteral(" and (INSERTDATE >= :DATE_FROM) and (INSERTDATE <= :DATE_TO)");
    setSql(sql);
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
}

// ---- frame

TFR_Bestellvorschlaege01::TFR_Bestellvorschlaege01(TFR_BestellvorschlaegeDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_Bestellvorschlaege01"), Titel, parent), m_dm(dm), m_host(parent ? parent->window() : nullptr)
{
    // The period filter: this page is the receiver of its start of filtering.
    if (TTabellenfilter *r = glTabellenfilter())
        r->SetzeFilterStartEvent(m_host, [this](QObject *, const TZeitraumGrenzen &g) { Filtern(g); });
    TUebersichtsFilterKriterienZeitraum *k = kriterien();
    if (k && dm.pub_StatusFilter == -2) {
        // The open proposals give the period, whole days; none: the period is cleared.
        int j1 = 0, j2 = 0;
        QDateTime von, bis;
        k->ufkzBenutzerdefiniertenZeitraumNutzen = true;
        k->ufkzDatumsOption = tfzdoZeitraumVonBis;
        // Reset before the search: when the search does not return 0, nothing is added afterwards
        // and no earlier period stays in force.
        k->SetzeFilterKriterium_Zeitraum_Zurueck();
        if (HoleJahresBereichBestellvorschlaege(j1, j2, von, QStringLiteral("QUEUE_STATE=0"), true, bis) == 0)
            k->FuegeFilterKriterium_Zeitraum_Hinzu(von, bis);
    }
    // Embedded and updated only after the criteria have been set above, so the panel starts from
    // the period just determined.
    TabellenfilterZeitraumFrameEinbetten(periodPanel());
    TabellenfilterZeitraumAktualisieren(uaBestellvorschlaege);

    ButtonZeitraumfilter = PeriodenfilterKnopf(*this, uaBestellvorschlaege);

    grid::GridView *v = addView(QStringLiteral("cxGridBestellvorschlaegeDBTableView"));
    addColumn(v, QStringLiteral("QUEUE_STATE"), QString());
    grid::GridColumn *status = v->columnByFieldName(QStringLiteral("QUEUE_STATE"));
    // The state as the legend's symbol (the list has no pictures, the column was empty); the
    // words and the caption only while the list is grouped by the status.
    const auto statusEintraege = [status](bool gruppiert) {
        // The keys 0 and 1 are the values of QUEUE_STATE; 0 is also the value StatusFilterAnwenden
        // filters by for the open proposals.
        const QString offen = ZustandsZeichenOffen(), verarbeitet = ZustandsZeichenVollstaendig();
        status->editor().imageItems = {grid::ImageComboItem{0, 0, gruppiert ? offen + QStringLiteral(" offen") : offen},
                                       grid::ImageComboItem{1, 1, gruppiert ? verarbeitet + QStringLiteral(" verarbeitet") : verarbeitet}};
    };
    status->setEditorKind(grid::EditorKind::ImageComboBox);
    // The symbol is part of the description text, so descriptions must be shown even when the
    // words are left out.
    status->editor().showDescriptions = true;
    statusEintraege(false);
    connect(v, &grid::GridView::layoutChanged, this, [status, statusEintraege] {
        const bool gruppiert = status->groupIndex() >= 0;
        // The caption doubles as the record of which texts are set. A layout change that leaves
        // the grouping by status as it was ends here, for example when a column is moved, and the
        // entries are not built again.
        if (status->caption() == (gruppiert ? QStringLiteral("Status") : QString()))
            return;
        statusEintraege(gruppiert);
        status->setCaption(gruppiert ? QStringLiteral("Status") : QString());
    });
    addColumn(v, QStringLiteral("INSERTDATE"), QStringLiteral("Erstellt am"));
    addColumn(v, QStringLiteral("PRODUCTNO"), QStringLiteral("Produkt-Nr."));
    addColumn(v, QStringLiteral("PRODUCT_BRIEF_DESCRIPTION"), QStringLiteral("Kurzbezeichnung"));
    addColumn(v, QStringLiteral("SOURCE_INSTANCETYPE"), QStringLiteral("Quell-Vorgangsart"));
    grid::GridColumn *art = v->columnByFieldName(QStringLiteral("SOURCE_INSTANCETYPE"));
    art->setEditorKind(grid::EditorKind::ImageComboBox);
    art->editor().imageItems << grid::ImageComboItem{1, -1, QStringLiteral("Auftrag")} << grid::ImageComboItem{2, -1, QStringLiteral("Lieferschein")}
                             << grid::ImageComboItem{3, -1, QStringLiteral("Rechnung")};
    addColumn(v, QStringLiteral("SOURCE_INSTANCENO"), QStringLiteral("Quell-Vorgangs.-Nr."));
    addColumn(v, QStringLiteral("SOURCE_POSNO"), QStringLiteral("Pos.-Nr."));
    addColumn(v, QStringLiteral("MISSING_AMOUNT"), QStringLiteral("Fehlbestand"));
    addColumn(v, QStringLiteral("PROCESSING_DATE"), QStringLiteral("Verarbeitet am"));
    addColumn(v, QStringLiteral("MISSING_INPUTAMOUNT"), QStringLiteral("Fehlbestand (Eingabe)"), Offered);
    for (const char *f : {"ID", "LOCATION", "INSERTUSER", "EDITUSER", "EDITDATE", "PRODUCTID", "ORDERPOSID", "DELIVERYPOSID", "INVOICEPOSID"})
        addColumn(v, QString::fromLatin1(f), QString::fromLatin1(f), NotOffered);
    for (const char *f : {"MISSING_AMOUNT", "MISSING_INPUTAMOUNT"})
        MengenSpalteEinrichten(v->columnByFieldName(QLatin1String(f)));
    grid::GridColumn *fehl = v->columnByFieldName(QStringLiteral("MISSING_AMOUNT"));
    v->footerSummaries << grid::GridView::SummaryItem{fehl, grid::SummaryKind::Sum, QString()};
    v->groupSummaries << grid::GridView::SummaryItem{fehl, grid::SummaryKind::Sum, QString()};
    v->setFooter(true);

    auto *legende = new QHBoxLayout;
    legende->addWidget(new QLabel(QStringLiteral("Status:"), this));
    legende->addWidget(new QLabel(ZustandsZeichenOffen() + QStringLiteral(" offen"), this));
    legende->addWidget(new QLabel(ZustandsZeichenVollstaendig() + QStringLiteral(" verarbeitet"), this));
    legende->addStretch(1);
    pageLayout()->addLayout(legende);

    // Has to exist before ErsteZeileFokussieren is called below, because that ends in
    // ActionsDeAktivieren, which uses this pointer unchecked.
    ActionBestellvorschlaegeVerarbeiten = addBottomAction(QStringLiteral("Bestellvorschläge verarbeiten..."), QKeySequence(Qt::Key_F2));
    connect(ActionBestellvorschlaegeVerarbeiten, &QAction::triggered, this, &TFR_Bestellvorschlaege01::BestellvorschlaegeVerarbeiten);
    furtherFunctionsMenu();
    popupMenu()->addAction(ActionBestellvorschlaegeVerarbeiten);
    doubleClickAction = ActionBestellvorschlaegeVerarbeiten;
    finishSetup();
    StatusFilterAnwenden();
    ErsteZeileFokussieren();
}

TFR_Bestellvorschlaege01::~TFR_Bestellvorschlaege01()
{
    // The registered callback captures this frame, so it is removed under the same host before the
    // frame is gone.
    if (TTabellenfilter *r = glTabellenfilter())
        r->LoescheFilterStartEvent(m_host);
    TabellenfilterZeitraumFrameFreigeben(periodPanel());
}

void TFR_Bestellvorschlaege01::beforeOpen()
{
    // The statement is rebuilt only when the kind of restriction changes. If the list was
    // restricted and the filter now has no period, the flags differ and the SQL is set without the
    // two date parameters; a mere change of dates keeps the text. Binding comes last because it
    // must meet the statement that is about to be opened.
    TUebersichtsFilterKriterienZeitraum *k = kriterien();
    const TZeitraumGrenzen g = k ? k->Grenzen() : TZeitraumGrenzen{};
    if (g.eingeschraenkt != m_dm.pub_Eingeschraenkt)
        m_dm.AbfrageAufbauen(g.eingeschraenkt);
    ZeitraumParameterBinden(m_dm.query(), g);
}

void TFR_Bestellvorschlaege01::Filtern(const TZeitraumGrenzen &)
{
    // Clearing also removes the status filter, so it is set again right away. The bounds passed in
    // are not needed, as beforeOpen reads them from the criteria. Unlike ErsteZeileFokussieren,
    // the focus goes to the first row even if another one had it.
    view()->clearFilter();
    StatusFilterAnwenden();
    FrameAktualisieren(4, 0);
    if (view()->rowCount() > 0)
        view()->setFocusedRowIndex(0);
}

void TFR_Bestellvorschlaege01::ErsteZeileFokussieren()
{
    // Opened or filtered anew, the list stands on a row, so its actions can be used at once.
    if (view()->rowCount() > 0 && view()->focusedRowIndex() < 0)
        view()->setFocusedRowIndex(0);
    ActionsDeAktivieren();
}

void TFR_Bestellvorschlaege01::StatusFilterAnwenden()
{
    grid::GridView *v = view();
    grid::GridColumn *status = v->columnByFieldName(QStringLiteral("QUEUE_STATE"));
    // With -2 only rows with QUEUE_STATE 0 remain; otherwise an invalid QVariant is passed, which
    // names no state to filter by.
    v->setFilterValue(status, m_dm.pub_StatusFilter == -2 ? QVariant(0) : QVariant());
}

void TFR_Bestellvorschlaege01::ActionsDeAktivieren()
{
    ListPageFrame::ActionsDeAktivieren();
    // Processing works on selected rows, so a filled list without a selection is not enough.
    ActionBestellvorschlaegeVerarbeiten->setEnabled(recordCount() > 0 && !selectedIds().isEmpty());
}

void TFR_Bestellvorschlaege01::FrameAktivieren(bool Aktiv)
{
    ListPageFrame::FrameAktivieren(Aktiv);
    // Only switching off is handled here. Switching on is left to ActionsDeAktivieren, which knows
    // the conditions.
    if (!Aktiv)
        ActionBestellvorschlaegeVerarbeiten->setEnabled(false);
}

void TFR_Bestellvorschlaege01::BestellvorschlaegeVerarbeiten()
{
    if (!BestellvorschlaegeVerarbeitenErlaubt()) {
        MeldungFehlendeRechte();
        return;
    }
    // The frame is inactive while the processing runs. It is activated again below on every path
    // from here, so a new early return in between would leave it inactive.
    FrameAktivieren(false);
    if (UnverarbeiteteBestellvorschlaegeVorhanden(nullptr, true)) {
        TProduktIDs produkte;
        // Several proposals can concern the same product, and each product is passed on once:
        // selected rows with the products 7, 7 and 9 give 7 and 9.
        for (const QVariant &p : selectedValues(QStringLiteral("PRODUCTID")))
            if (!produkte.contains(p.toInt()))
                produkte << p.toInt();
        if (!produkte.isEmpty()) {
            documents::TListeDerAusgewaehltenVorgaenge erstellt;
            TVorgangsDruckOptionen druck = vdoNichtDrucken;
            // The qualification is needed because the method of the same name hides the free
            // function here.
            processing::BestellvorschlaegeVerarbeiten(nullptr, erstellt, druck, false, produkte);
        }
    }
    FrameAktivieren(true);
    if (TGlobal *g = Global(); g && g->glKleinstammdaten)
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(nullptr);
}

// ---- unit routines

QWidget *BestellvorschlaegeListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter,
                                         std::function<void()> GridActionsEreignis)
{
    TFR_BestellvorschlaegeDM &dm = seite().prepare();
    // Every value other than -2 becomes -1, so a 3 also means all proposals.
    dm.pub_StatusFilter = std::int16_t(StatusFilter == -2 ? -2 : -1);
    dm.HauptAnsichtsbereichGridActionsBereitstellen = std::move(GridActionsEreignis);
    dm.useTransaction(Transaktion);
    // An existing frame is reused and Panel is not looked at. The status filter is set before the
    // refresh, and the focus follows once the rows are there.
    if (TFR_Bestellvorschlaege01 *f = seite().frame()) {
        f->StatusFilterAnwenden();
        f->FrameAktualisieren(4, 0);
        f->ErsteZeileFokussieren();
        return f;
    }
    TFR_Bestellvorschlaege01 *f =
        seite().show(Panel, [](TFR_BestellvorschlaegeDM &d, QWidget *p) { return new TFR_Bestellvorschlaege01(d, p); });
    f->FokusAufDasGridSetzen();
    f->ErsteZeileFokussieren();
    return f;
}

void BestellvorschlaegeListeSchliessen()
{
    // The callback comes from the caller and is dropped before closing, so the data module, which
    // may outlive the page, no longer holds it.
    if (TFR_BestellvorschlaegeDM *dm = seite().data())
        dm->HauptAnsichtsbereichGridActionsBereitstellen = nullptr;
    seite().close();
}

void BestellvorschlaegeListeFreigeben() { seite().release(); }

void BestellvorschlaegeJahresbereichRegistrieren()
{
    // Reports the first and last year that have proposals, say 2021 and 2024, or 0 for both when
    // the search does not return 0.
    setzeJahresbereichErmitteln(uaBestellvorschlaege, [](std::int16_t &erstes, std::int16_t &letztes) {
        int j1 = 0, j2 = 0;
        QDateTime von, bis;
        const bool gefunden = HoleJahresBereichBestellvorschlaege(j1, j2, von, QString(), true, bis) == 0;
        erstes = gefunden ? std::int16_t(j1) : std::int16_t(0);
        letztes = gefunden ? std::int16_t(j2) : std::int16_t(0);
    });
}

} // namespace ferolt::processing
