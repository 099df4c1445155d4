/*
 * Shows the backup and restore templates from SUP_BACKUP_TEMPLATES as a list page grouped by type,
 * with actions to create, edit and delete them. The data class supplies the query, and the page
 * builds its columns and actions once in the constructor. Each action takes its row or rows from
 * the grid, does its work and then refreshes the list. New and edit switch the page off while
 * their dialog call runs. The free functions at the end reach the page through one shared holder,
 * so there is a single page for the whole program.
 */
#include "uFR_DatensicherungsUndWiederherstellungsVorlagen01.h"
#include "uFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"

#include <QAction>
#include <QMenu>

namespace {

const QString Titel = QStringLiteral("Datensicherungs- und Wiederherstellungsvorlagen");
// The program's own templates: editable, never deleted.
constexpr int LetzteSystemVorlage = 22;

// The holder is a function-local static, so it is built on the first call and not at program
// start.
ListPageHolder<TFR_DatensicherungsUndWiederherstellungsVorlagenDM, TFR_DatensicherungsUndWiederherstellungsVorlagen01> &seite()
{
    static ListPageHolder<TFR_DatensicherungsUndWiederherstellungsVorlagenDM, TFR_DatensicherungsUndWiederherstellungsVorlagen01> h;
    return h;
}

} // namespace

TFR_DatensicherungsUndWiederherstellungsVorlagenDM::TFR_DatensicherungsUndWiederherstellungsVorlagenDM()
{
    // Rows with an ID of 0 or below, or with TEMPLATE_TYPE 0, do not reach the list, so no action
    // here can touch them.
    setSql(QStringLiteral("select * from SUP_BACKUP_TEMPLATES where (ID > 0) and (TEMPLATE_TYPE <> 0) order by TEMPLATE_TYPE, TEMPLATE_NAME"));
    EventNamen = {QStringLiteral("SUP_BACKUP_TEMPLATES")};
    DatenArt = daDatensicherungsVorlagen;
}

TFR_DatensicherungsUndWiederherstellungsVorlagen01::TFR_DatensicherungsUndWiederherstellungsVorlagen01(
    TFR_DatensicherungsUndWiederherstellungsVorlagenDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_DatensicherungsUndWiederherstellungsVorlagen01"), Titel, parent)
{
    ActionNeu = addBottomAction(QStringLiteral("Neu..."), QKeySequence(Qt::Key_F2));
    ActionBearbeiten = addBottomAction(QStringLiteral("Bearbeiten..."), QKeySequence(Qt::Key_F3));
    ActionLoeschen = addBottomAction(QStringLiteral("Löschen"), QKeySequence(Qt::Key_F4));
    for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen})
        popupMenu()->addAction(a);
    doubleClickAction = ActionBearbeiten;
    connect(ActionNeu, &QAction::triggered, this, [this] { ActionNeuExecute(); });
    connect(ActionBearbeiten, &QAction::triggered, this, [this] { ActionBearbeitenExecute(); });
    connect(ActionLoeschen, &QAction::triggered, this, [this] { ActionLoeschenExecute(); });
    if (furtherFunctionsAction())
        furtherFunctionsAction()->setVisible(false);

    grid::GridView *v = addView(QStringLiteral("cxGridDatensicherungsvorlagenDBTableView"));
    addColumn(v, QStringLiteral("TEMPLATE_TYPE"), QStringLiteral("Vorlagentyp"));
    addColumn(v, QStringLiteral("TEMPLATE_NAME"), QStringLiteral("Vorlagenname"));
    const std::pair<const char *, const char *> teile[] = {
        {"SAVE_DATABASE", "Datenbank"},         {"SAVE_DOCUMENTS", "Dokumente"}, {"SAVE_REPORTS", "Druckvorlagen"},
        {"SAVE_ARCHIVE", "Rechnungsarchiv"},    {"SAVE_EXPORTS", "exportierte Dokumente"},
        {"SAVE_FILEICONS", "Dateiicons"},       {"SAVE_SETTINGS", "Einstellungen"}};
    // The width the columns share goes mostly to the names: a tick needs no more than its caption.
    v->columnByFieldName(QStringLiteral("TEMPLATE_NAME"))->setWidth(480);
    // The captions go through fromUtf8 because they are display text that may hold umlauts; the
    // field names are plain ASCII, so fromLatin1 is enough. The column must be added before it can
    // be looked up by its field name.
    for (const auto &[feld, titel] : teile) {
        addColumn(v, QString::fromLatin1(feld), QString::fromUtf8(titel));
        grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(feld));
        c->setEditorKind(grid::EditorKind::CheckBox);
        c->setWidth(40);
    }
    for (const char *f : {"ID", "LOCATION", "INSERTUSER", "INSERTDATE", "EDITUSER", "EDITDATE", "SAVE_LABELPRINTING", "SAVE_MAILMERGE",
                          "SAVE_NEWSLETTER"})
        addColumn(v, QString::fromLatin1(f), QString::fromLatin1(f), NotOffered);
    // TEMPLATE_TYPE holds a number: 2 is shown as a backup template and 1 as a restore template.
    // The automatic backup relies on the same 2 when it looks for a template.
    ferolt::ui::PickItemList typen;
    typen.add(QStringLiteral("Sicherung"), 2);
    typen.add(QStringLiteral("Wiederherstellung"), 1);
    grid::GridColumn *typ = v->columnByFieldName(QStringLiteral("TEMPLATE_TYPE"));
    BildListeSetzen(typ, typen);
    typ->setGroupIndex(0);
    finishSetup();
}

void TFR_DatensicherungsUndWiederherstellungsVorlagen01::ActionsDeAktivieren()
{
    // The base class goes first, so that the states set below have the last word.
    ListPageFrame::ActionsDeAktivieren();
    const bool zeilen = recordCount() > 0;
    ActionNeu->setEnabled(true);
    // Editing works on the focused row, so an empty selection is fine; with two or more rows
    // selected it would be unclear which one is meant.
    ActionBearbeiten->setEnabled(zeilen && selectedIds().size() <= 1);
    ActionLoeschen->setEnabled(zeilen);
}

void TFR_DatensicherungsUndWiederherstellungsVorlagen01::FrameAktivieren(bool Aktiv)
{
    ListPageFrame::FrameAktivieren(Aktiv);
    // Switching off disables all three actions. Switching on does not simply enable them again but
    // works their states out from the rows, since an empty list must leave edit and delete
    // disabled.
    if (!Aktiv)
        for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen})
            a->setEnabled(false);
    else
        ActionsDeAktivieren();
}

void TFR_DatensicherungsUndWiederherstellungsVorlagen01::ActionNeuExecute()
{
    FrameAktivieren(false);
    const int id = SicherungsVorlageNeu(nullptr);
    // An id above 0 means that a template was created; the refresh gets it so that the new row can
    // be found.
    if (id > 0)
        FrameAktualisieren(1, id);
    FrameAktivieren(true);
}

void TFR_DatensicherungsUndWiederherstellungsVorlagen01::ActionBearbeitenExecute()
{
    // The method is public and can be called directly, past the disabled action, so it tests the
    // state itself.
    if (!ActionBearbeiten->isEnabled())
        return;
    // The id is taken before the page is switched off, and the refresh below uses this same value.
    const int id = focusedId();
    if (id <= 0)
        return;
    FrameAktivieren(false);
    if (SicherungsVorlageBearbeiten(nullptr, id) >= 0)
        FrameAktualisieren(2, id);
    FrameAktivieren(true);
}

void TFR_DatensicherungsUndWiederherstellungsVorlagen01::ActionLoeschenExecute()
{
    const QVector<int> ids = selectedIds();
    if (ids.isEmpty())
        return;
    if (!ferolt::products::lookupEditRight(QStringLiteral("xDatensicherungsvorlagen_Loeschen"))) {
        MeldungFehlendeRechte();
        return;
    }
    // A single system template is refused before the confirmation question: id 22 stops here, id
    // 23 goes on. With several rows selected the keep callback below sorts them out.
    if (ids.size() == 1 && ids.first() <= LetzteSystemVorlage) {
        MeldungHinweis(QStringLiteral("Die ausgewählte Vorlage ist ein Systemeintrag und kann nicht gelöscht werden."));
        return;
    }
    if (FrageDatenLoeschen() != ferolt::ui::ButtonYes)
        return;
    // The scroll position and the focus are read before the delete, because the refresh afterwards
    // can change both.
    const int oben = view()->topRowIndex(), fokus = view()->focusedRowIndex();
    std::unique_ptr<db::FbTransaction> t = listDeleteTransaction(data().connection());
    bool gemeldet = false;
    ListDeleteRequest anfrage;
    // The request gets a plain pointer; t keeps the ownership and has to live until the run is
    // over.
    anfrage.transaction = t.get();
    anfrage.table = QStringLiteral("SUP_BACKUP_TEMPLATES");
    anfrage.ids = ids;
    anfrage.pluralName = QStringLiteral("Vorlagen");
    anfrage.singularName = QStringLiteral("Vorlage");
    // Every row takes the lock test of the single delete (the run does it); a system template
    // stays and is named once, after the run, so its hint is not hidden under the progress window.
    anfrage.keep = [&gemeldet](int id) {
        // True keeps the row, false lets it be deleted. With 5, 22 and 30 selected, 5 and 22 stay
        // and set the flag, and 30 is released for deletion.
        if (id > LetzteSystemVorlage)
            return false;
        gemeldet = true;
        return true;
    };
    const ListDeleteResult r = ListeDatensaetzeLoeschen(anfrage);
    if (gemeldet)
        MeldungHinweis(QStringLiteral("Eine oder mehrere der ausgewählten Vorlagen gehört / gehören zu Systemeinträgen und kann / "
                                      "können nicht gelöscht werden."));
    if (r.deleted > 0) {
        FrameAktualisieren(3, 0);
        view()->setTopRowIndex(oben);
        // The old focus can lie past the new end: with focus on row 9 of 10 and one row deleted, 9
        // rows remain and min(9, 8) gives row 8. An empty list gives -1.
        view()->setFocusedRowIndex(std::min(fokus, view()->rowCount() - 1));
        FokusAufDasGridSetzen();
    }
}

TFR_DatensicherungsUndWiederherstellungsVorlagen01 *DatensicherungsVorlagenFrame() { return seite().frame(); }

void DatensicherungsVorlagenAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel)
{
    TFR_DatensicherungsUndWiederherstellungsVorlagenDM &dm = seite().prepare();
    // The transaction is handed over only while no page exists yet; a page that is already there
    // keeps the data source as it was set up before.
    if (!seite().frame())
        dm.useTransaction(Transaktion);
    seite().show(Panel, [](TFR_DatensicherungsUndWiederherstellungsVorlagenDM &d, QWidget *p) {
        return new TFR_DatensicherungsUndWiederherstellungsVorlagen01(d, p);
    });
}

void DatensicherungsVorlagenFrameFreigeben() { seite().close(); }

void DatensicherungsVorlagenSchliessen() { seite().release(); }
