/*
 * Lists the history entries of documents, optionally limited to one document kind and one
 * document. The filter values are public state of the data module: the display routine sets them,
 * AbfrageAufbauen turns them into a statement, and an existing frame is then refreshed or a new
 * one is built. Frame and data module live in one shared holder, which the free functions at the
 * end work on.
 */
#include "uFR_VorgangsHistorie01.h"

#include "uUN_VorgangsHistorie.h"

#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/ui/grid/DatasetModel.h"

#include <QVBoxLayout>

namespace ferolt::processing {

namespace {
const QString EventName = QStringLiteral("MOV_INSTANCES_HISTORY");
const QString TitelVorgangsHistorie = QStringLiteral("Vorgangshistorie");

ListPageHolder<TFR_VorgangsHistorieDM, TFR_VorgangsHistorie01> &seiteVorgangsHistorie()
{
    static ListPageHolder<TFR_VorgangsHistorieDM, TFR_VorgangsHistorie01> h;
    return h;
}
} // namespace

TFR_VorgangsHistorie01 *VorgangsHistorieFrame() { return seiteVorgangsHistorie().frame(); }
// Null until the page has been prepared; the closing routine below checks for that.
TFR_VorgangsHistorieDM *VorgangsHistorieDM() { return seiteVorgangsHistorie().data(); }

// ---- data module

TFR_VorgangsHistorieDM::TFR_VorgangsHistorieDM()
{
    EventNamen << EventName;
    DatenArt = daVorgangsHistorie;
    HauptfensterMenu = false;
}

// VorgangsArt 255 means all kinds and FilterVorgangsID 0 means all documents. With kind 3 and ID
// 42 the condition reads "where (h.INSTANCE_TYPE = 3) and (h.INSTANCEID = 42)"; with 255 and 0
// there is no where line.
void TFR_VorgangsHistorieDM::AbfrageAufbauen()
{
    const documents::DocumentKindTraits *t = VorgangsArt == 255 ? nullptr : documents::VorgangsArtTraits(documents::TVorgangsArt(VorgangsArt));
    // Whether the entry's document still exists, asked per row of the type's head table.
    QStringList sql;
    // Which head table to ask depends on the kind, so the check works for a single kind: -1 if the
    // document exists, 0 if not. For all kinds the column is delivered as null, so the grid finds
    // the field in both forms of the statement.
    sql << (t ? QStringLiteral("select h.*, case when (h.INSTANCEID >= 1) and exists (select 1 from %1 d where d.ID = h.INSTANCEID) "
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
        sql << QStringLiteral("where ") + bedingungen.join(QStringLiteral(" and "));
    sql << QStringLiteral("order by h.ID");
    // Remembered before closing. A list that was open is reopened with the new statement; one that
    // was closed stays closed, and opening it is left to the caller.
    const bool offen = query()->isOpen();
    query()->close();
    setSql(sql.join(QLatin1Char('\n')));
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
    if (offen)
        open();
}

// ---- frame

TFR_VorgangsHistorie01::TFR_VorgangsHistorie01(TFR_VorgangsHistorieDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_VorgangsHistorie01"), TitelVorgangsHistorie, parent)
{
    pageLayout()->setContentsMargins(0, 0, 0, 0);
    // RzPanelOben and cxGridVorgangsHistorie are further names for objects the base class has
    // created, not new widgets.
    RzPanelOben = titleBar();
    cxGridVorgangsHistorie = grid();
    grid::GridView *v = addView(QStringLiteral("cxGridVorgangsHistorieDBTableView"));
    cxGridVorgangsHistorieDBTableView = v;
    addColumn(v, QStringLiteral("INSTANCEID"), QStringLiteral("Vorgangs-ID"));
    addColumn(v, QStringLiteral("xINSTANCE_EXISTS"), QStringLiteral("vorhanden"));
    v->columnByFieldName(QStringLiteral("xINSTANCE_EXISTS"))->setEditorKind(grid::EditorKind::CheckBox);
    addColumn(v, QStringLiteral("INSERTDATE"), QStringLiteral("Datum"));
    addColumn(v, QStringLiteral("INSTANCE_TYPE"), QStringLiteral("Vorgangstyp"));
    grid::GridColumn *typ = v->columnByFieldName(QStringLiteral("INSTANCE_TYPE"));
    typ->setEditorKind(grid::EditorKind::ImageComboBox);
    // Covers the kinds 0 to 7 and uses the traits without a null check, so each of these eight
    // must have an entry. A new kind needs a higher limit, or its rows have no text to show.
    for (int k = 0; k <= 7; ++k)
        typ->editor().imageItems << grid::ImageComboItem{k, -1, documents::VorgangsArtTraits(documents::TVorgangsArt(k))->Bezeichnung};
    addColumn(v, QStringLiteral("INSTANCENO"), QStringLiteral("Vorgangsnummer"));
    addColumn(v, QStringLiteral("ENTRY_TYPE"), QStringLiteral("Eintragstyp"));
    grid::GridColumn *eintrag = v->columnByFieldName(QStringLiteral("ENTRY_TYPE"));
    eintrag->setEditorKind(grid::EditorKind::ImageComboBox);
    // Relies on the entry types being numbered without gaps between these two; one added behind
    // the last needs a new upper limit.
    for (int k = etvhKeineAngabe; k <= etvhSammelVorgangAus; ++k)
        eintrag->editor().imageItems << grid::ImageComboItem{k, -1, EintragsTypBezeichnung(k)};
    addColumn(v, QStringLiteral("ENTRY_CAUSE"), QStringLiteral("Eintragsgrund"));
    v->columnByFieldName(QStringLiteral("ENTRY_CAUSE"))->setEditorKind(grid::EditorKind::Memo);
    addColumn(v, QStringLiteral("USER_SALUTATION"), QStringLiteral("SB Anrede"), Offered);
    addColumn(v, QStringLiteral("USER_TITLE"), QStringLiteral("SB TitelVorgangsHistorie"), Offered);
    addColumn(v, QStringLiteral("USER_NAME1"), QStringLiteral("SB Nachname"));
    addColumn(v, QStringLiteral("USER_NAME2"), QStringLiteral("SB Vorname"));
    // Technical fields get a column with the field name as heading, but are not offered to the
    // user for display.
    for (const char *f : {"ID", "LOCATION", "INSERTUSER", "EDITUSER", "EDITDATE", "USERID"})
        addColumn(v, QString::fromLatin1(f), QString::fromLatin1(f), NotOffered);
    // Set before finishSetup, so the page is completed with grouping already switched off.
    viewOptions->Gruppierung = false;
    finishSetup();
}

TFR_VorgangsHistorie01::~TFR_VorgangsHistorie01() = default;

// ---- unit routines

void VorgangsHistorieListeVorbereiten() { seiteVorgangsHistorie().prepare(); }

// Also serves to switch a page that is already shown to another kind or document. In that case the
// existing frame is reused where it is and Parent is not looked at.
void VorgangsHistorieListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Parent, std::uint8_t VorgangsArt,
                                   std::function<void()> GridActionsEreignis, std::int32_t VorgangsID)
{
    TFR_VorgangsHistorieDM &dm = seiteVorgangsHistorie().prepare();
    dm.HauptAnsichtsbereichGridActionsBereitstellen = std::move(GridActionsEreignis);
    // Has to come before AbfrageAufbauen, which reopens a list that was open and would otherwise
    // read on the former transaction.
    dm.useTransaction(Transaktion);
    dm.VorgangsArt = VorgangsArt;
    // Negative IDs are brought to 0, the value for "no document filter".
    dm.FilterVorgangsID = VorgangsID > 0 ? VorgangsID : 0;
    dm.AbfrageAufbauen();
    if (TFR_VorgangsHistorie01 *f = seiteVorgangsHistorie().frame()) {
        // AbfrageAufbauen reopens just a list that was open before; this call covers the one that
        // was closed.
        dm.open();
        f->AnsichtAktualisieren();
        // The former focus belonged to the previous filter, so the list starts at its first row,
        // unless it is empty.
        if (f->view()->rowCount() > 0)
            f->view()->setFocusedRowIndex(0);
        return;
    }
    seiteVorgangsHistorie().show(Parent, [](TFR_VorgangsHistorieDM &d, QWidget *p) { return new TFR_VorgangsHistorie01(d, p); });
}

void VorgangsHistorieListeAktualisieren()
{
    // Without a frame there is nothing to refresh, and none is created for it.
    if (TFR_VorgangsHistorie01 *f = seiteVorgangsHistorie().frame())
        f->FrameAktualisieren(4, 0);
}

// Lifts the limit to one document and keeps the kind. Without such a limit it returns early and
// saves the query; otherwise an open list is reloaded at once.
void VorgangsHistorieFilterAufheben()
{
    TFR_VorgangsHistorieDM &dm = seiteVorgangsHistorie().prepare();
    if (dm.FilterVorgangsID <= 0)
        return;
    dm.FilterVorgangsID = 0;
    dm.AbfrageAufbauen();
}

void VorgangsHistorieListeSchliessen()
{
    // The callback comes from the caller and may refer to its objects. It is dropped before the
    // page closes, so closing cannot call into a window that is going away.
    if (TFR_VorgangsHistorieDM *dm = seiteVorgangsHistorie().data())
        dm->HauptAnsichtsbereichGridActionsBereitstellen = nullptr;
    seiteVorgangsHistorie().close();
}

void VorgangsHistorieListeFreigeben() { seiteVorgangsHistorie().release(); }

} // namespace ferolt::processing
