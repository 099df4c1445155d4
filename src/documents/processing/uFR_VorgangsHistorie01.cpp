#include "uFR_VorgangsHistorie01.h"

#include "ui/grids/ListTitleBar.h"
#include "uUN_VorgangsHistorie.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {
const QString EventName = QStringLiteral("MOV_INSTANCES_HISTORY");
const QString Titel = QStringLiteral("Vorgangshistorie");

std::unique_ptr<TFR_VorgangsHistorieDM> &datenModul()
{
    static std::unique_ptr<TFR_VorgangsHistorieDM> dm;
    return dm;
}
TFR_VorgangsHistorie01 *&frame()
{
    static TFR_VorgangsHistorie01 *f = nullptr;
    return f;
}
} // namespace

TFR_VorgangsHistorie01 *VorgangsHistorieFrame() { return frame(); }
TFR_VorgangsHistorieDM *VorgangsHistorieDM() { return datenModul().get(); }

// ---- data module

TFR_VorgangsHistorieDM::TFR_VorgangsHistorieDM()
{
    const companycontext::CompanyDatabase c = companycontext::require(nullptr);
    db::TransactionOptions o;
    o.isolation = db::Isolation::ReadCommitted;
    o.readOnly = true;
    IB_TransactionVorgangsHistorie = std::make_unique<db::FbTransaction>(c.connection, o);
    IBOQueryVorgangsHistorie = std::make_unique<db::FbQuery>(c.connection, IB_TransactionVorgangsHistorie.get());
    Modell = std::make_unique<grid::DatasetModel>();
    Modell->setKeyFieldName(QStringLiteral("ID"));
}

TFR_VorgangsHistorieDM::~TFR_VorgangsHistorieDM()
{
    Modell.reset();
    IBOQueryVorgangsHistorie.reset();
    if (IB_TransactionVorgangsHistorie && IB_TransactionVorgangsHistorie->isActive())
        IB_TransactionVorgangsHistorie->commit();
}

void TFR_VorgangsHistorieDM::HauptAnsichtsbereichGridActionsAktualisieren(grid::GridControl *, const QString &) {}

void TFR_VorgangsHistorieDM::AbfrageAufbauen()
{
    db::FbQuery &q = *IBOQueryVorgangsHistorie;
    const bool offen = q.isOpen();
    q.close();
    q.sql().clear();
    const documents::DocumentKindTraits *t = VorgangsArt == 255 ? nullptr : documents::VorgangsArtTraits(documents::TVorgangsArt(VorgangsArt));
    // Whether the entry's document still exists, asked per row of the type's head table.
    q.sql() << (t ? QStringLiteral("select h.*, case when (h.INSTANCEID >= 1) and exists (select 1 from %1 d where d.ID = h.INSTANCEID) "
                                   "then -1 else 0 end as xINSTANCE_EXISTS")
                        .arg(t->VorgangsKopfTabelle)
                  : QStringLiteral("select h.*, cast(null as smallint) as xINSTANCE_EXISTS"))
            << QStringLiteral("from MOV_INSTANCES_HISTORY h");
    QStringList bedingungen;
    if (VorgangsArt != 255)
        bedingungen << QStringLiteral("(h.INSTANCE_TYPE = %1)").arg(int(VorgangsArt));
    if (FilterVorgangsID > 0)
        bedingungen << QStringLiteral("(h.INSTANCEID = %1)").arg(FilterVorgangsID);
    if (!bedingungen.isEmpty())
        q.sql() << QStringLiteral("where ") + bedingungen.join(QStringLiteral(" and "));
    q.sql() << QStringLiteral("order by h.ID");
    Modell->setBaseSql(q.sql().text());
    if (offen)
        q.open();
}

// ---- frame

TFR_VorgangsHistorie01::TFR_VorgangsHistorie01(TFR_VorgangsHistorieDM &dm, QWidget *parent)
    : FeroltFrame(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FR_VorgangsHistorie01"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RzPanelOben = new ListTitleBar(Titel, this);
    layout->addWidget(RzPanelOben);
    cxGridVorgangsHistorie = new grid::GridControl(this);
    cxGridVorgangsHistorie->setObjectName(QStringLiteral("cxGridVorgangsHistorie"));
    layout->addWidget(cxGridVorgangsHistorie, 1);

    grid::GridView *v = cxGridVorgangsHistorie->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridVorgangsHistorieDBTableView"));
    cxGridVorgangsHistorieDBTableView = v;
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setFilterRowVisible(true);
    v->setGroupByBox(false);
    auto spalte = [v](const char *feld, const QString &titel, bool sichtbar = true, bool angeboten = true) {
        grid::GridColumn *c = v->addColumn(v->name() + QString::fromLatin1(feld), QString::fromLatin1(feld), titel);
        c->setVisible(sichtbar);
        c->setVisibleForCustomization(angeboten);
        return c;
    };
    spalte("INSTANCEID", QStringLiteral("Vorgangs-ID"));
    spalte("xINSTANCE_EXISTS", QStringLiteral("vorhanden"))->setEditorKind(grid::EditorKind::CheckBox);
    spalte("INSERTDATE", QStringLiteral("Datum"));
    grid::GridColumn *typ = spalte("INSTANCE_TYPE", QStringLiteral("Vorgangstyp"));
    typ->setEditorKind(grid::EditorKind::ImageComboBox);
    for (int k = 0; k <= 7; ++k)
        typ->editor().imageItems << grid::ImageComboItem{k, -1, documents::VorgangsArtTraits(documents::TVorgangsArt(k))->Bezeichnung};
    spalte("INSTANCENO", QStringLiteral("Vorgangsnummer"));
    grid::GridColumn *eintrag = spalte("ENTRY_TYPE", QStringLiteral("Eintragstyp"));
    eintrag->setEditorKind(grid::EditorKind::ImageComboBox);
    for (int k = etvhKeineAngabe; k <= etvhSammelVorgangAus; ++k)
        eintrag->editor().imageItems << grid::ImageComboItem{k, -1, EintragsTypBezeichnung(k)};
    spalte("ENTRY_CAUSE", QStringLiteral("Eintragsgrund"))->setEditorKind(grid::EditorKind::Memo);
    spalte("USER_SALUTATION", QStringLiteral("SB Anrede"), false);
    spalte("USER_TITLE", QStringLiteral("SB Titel"), false);
    spalte("USER_NAME1", QStringLiteral("SB Nachname"));
    spalte("USER_NAME2", QStringLiteral("SB Vorname"));
    for (const char *f : {"ID", "LOCATION", "INSERTUSER", "EDITUSER", "EDITDATE", "USERID"})
        spalte(f, QString::fromLatin1(f), false, false);

    m_gridActions = std::make_unique<TGridActionsBereitstellen>(cxGridVorgangsHistorie);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridVorgangsHistorie, layoutDatei);
    GridSpeicherOptionenRegistrieren(cxGridVorgangsHistorie);

    auto *popup = new QMenu(this);
    popup->addMenu(QStringLiteral("Ansicht-Optionen"));
    cxGridVorgangsHistorie->setPopupMenu(popup);
    connect(popup, &QMenu::aboutToShow, this, [this] {
        m_gridActions->AktualisiereGridZeiger(cxGridVorgangsHistorie, Titel, daVorgangsHistorie);
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        o.Gruppierung = false;
        m_gridActions->ErgaenzeMenuEintraege(o);
    });

    v->onFilterChanged = [this](grid::GridView *) {
        RzPanelOben->resetAction()->setEnabled(!cxGridVorgangsHistorieDBTableView->filterText().isEmpty());
        nachAenderung();
    };
    connect(RzPanelOben->showAction(), &QAction::triggered, this, &TFR_VorgangsHistorie01::filterZeileUmschalten);
    connect(RzPanelOben->resetAction(), &QAction::triggered, this, &TFR_VorgangsHistorie01::filterZuruecksetzen);
    RzPanelOben->resetAction()->setEnabled(false);
    RzPanelOben->showFilterRowState(v->filterRowVisible());

    v->setDataModel(m_dm.Modell.get());
    TitelAktualisieren();
}

TFR_VorgangsHistorie01::~TFR_VorgangsHistorie01()
{
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutSpeichern(cxGridVorgangsHistorie, layoutDatei);
    cxGridVorgangsHistorieDBTableView->setDataModel(nullptr);
    if (frame() == this)
        frame() = nullptr;
}

void TFR_VorgangsHistorie01::FrameAktivieren(bool Aktiv)
{
    if (Aktiv)
        FokusAufDasGridSetzen();
}

void TFR_VorgangsHistorie01::FokusAufDasGridSetzen() { cxGridVorgangsHistorie->setFocus(); }

void TFR_VorgangsHistorie01::FrameAktualisieren(int, int AktuelleDatensatzID)
{
    m_dm.Modell->refresh();
    if (AktuelleDatensatzID > 0)
        cxGridVorgangsHistorieDBTableView->locateKey(AktuelleDatensatzID);
    GridModusNachDatensatzanzahlSetzen(cxGridVorgangsHistorie, true);
    nachAenderung();
    FokusAufDasGridSetzen();
}

void TFR_VorgangsHistorie01::TitelAktualisieren()
{
    RzPanelOben->title()->setText(QStringLiteral("%1 (%2 Einträge)").arg(Titel).arg(GridDatensatzAnzahlErmitteln(cxGridVorgangsHistorieDBTableView)));
}

void TFR_VorgangsHistorie01::nachAenderung()
{
    GridStandardEinstellungenSetzen(cxGridVorgangsHistorie, nullptr);
    TitelAktualisieren();
    if (cxGridVorgangsHistorieDBTableView->grouped())
        cxGridVorgangsHistorieDBTableView->expandAll();
}

void TFR_VorgangsHistorie01::filterZeileUmschalten()
{
    grid::GridView *v = cxGridVorgangsHistorieDBTableView;
    v->setFilterRowVisible(!v->filterRowVisible());
    RzPanelOben->showFilterRowState(v->filterRowVisible());
}

void TFR_VorgangsHistorie01::filterZuruecksetzen()
{
    {
        HourglassCursor sanduhr;
        cxGridVorgangsHistorieDBTableView->clearFilter();
    }
    RzPanelOben->resetAction()->setEnabled(false);
    if (cxGridVorgangsHistorieDBTableView->rowCount() > 0)
        cxGridVorgangsHistorieDBTableView->setFocusedRowIndex(0);
    TitelAktualisieren();
}

// ---- unit routines

void VorgangsHistorieListeVorbereiten()
{
    if (!datenModul())
        datenModul() = std::make_unique<TFR_VorgangsHistorieDM>();
}

void VorgangsHistorieListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Parent, std::uint8_t VorgangsArt,
                                   std::function<void()> GridActionsEreignis, std::int32_t VorgangsID)
{
    VorgangsHistorieListeVorbereiten();
    TFR_VorgangsHistorieDM &dm = *datenModul();
    dm.HauptAnsichtsbereichGridActionsBereitstellen = std::move(GridActionsEreignis);
    db::FbQuery &q = *dm.IBOQueryVorgangsHistorie;
    q.close();
    q.setTransaction(Transaktion ? Transaktion : dm.IB_TransactionVorgangsHistorie.get());
    if (!Transaktion && !dm.IB_TransactionVorgangsHistorie->isActive())
        dm.IB_TransactionVorgangsHistorie->start();
    q.disableControls();
    try {
        dm.VorgangsArt = VorgangsArt;
        dm.FilterVorgangsID = VorgangsID > 0 ? VorgangsID : 0;
        dm.AbfrageAufbauen();
        q.open();
        if (Global() && Global()->glEventRegistrierung)
            Global()->glEventRegistrierung->EventHinzufuegen(EventName, &q);
    } catch (...) {
        q.enableControls();
        throw;
    }
    q.enableControls();
    q.first();
    dm.Modell->setDataSet(&q);
    if (!frame()) {
        frame() = new TFR_VorgangsHistorie01(dm, Parent);
        if (Parent && Parent->layout())
            Parent->layout()->addWidget(frame());
        frame()->FokusAufDasGridSetzen();
    } else {
        dm.Modell->reread();
    }
    frame()->TitelAktualisieren();
    if (frame()->cxGridVorgangsHistorieDBTableView->rowCount() > 0)
        frame()->cxGridVorgangsHistorieDBTableView->setFocusedRowIndex(0);
}

void VorgangsHistorieListeAktualisieren()
{
    if (!frame())
        return;
    const QVariantList keys = frame()->cxGridVorgangsHistorieDBTableView->selectedKeys();
    frame()->FrameAktualisieren(4, keys.isEmpty() ? 0 : keys.first().toInt());
}

void VorgangsHistorieFilterAufheben()
{
    VorgangsHistorieListeVorbereiten();
    TFR_VorgangsHistorieDM &dm = *datenModul();
    if (dm.FilterVorgangsID <= 0)
        return;
    db::FbQuery &q = *dm.IBOQueryVorgangsHistorie;
    q.disableControls();
    dm.FilterVorgangsID = 0;
    dm.AbfrageAufbauen();
    q.enableControls();
}

void VorgangsHistorieListeSchliessen()
{
    if (TFR_VorgangsHistorieDM *dm = datenModul().get()) {
        dm->IBOQueryVorgangsHistorie->close();
        dm->HauptAnsichtsbereichGridActionsBereitstellen = nullptr;
        if (Global() && Global()->glEventRegistrierung)
            Global()->glEventRegistrierung->EventLoeschen(EventName, dm->IBOQueryVorgangsHistorie.get());
    }
    delete frame();
    frame() = nullptr;
}

void VorgangsHistorieListeFreigeben()
{
    VorgangsHistorieListeSchliessen();
    if (datenModul())
        datenModul()->IBOQueryVorgangsHistorie->unprepare();
    datenModul().reset();
}

} // namespace ferolt::processing
