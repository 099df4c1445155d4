/*
 * Builds and runs the modal window that lists archived or deleted templates, one kind at a time,
 * and lets the user clear the flags or delete a row for good. AktuellerKind drives everything: the
 * tab bar sets it, and from it follow the table, the view and the model in use. Flag edits travel
 * from the grid through the model's dataChanged signal into an update inside
 * IB_TransactionVorlagen, which stays open until saving commits it or closing rolls it back.
 * Deletions run in IB_TransactionLoeschen and are committed at once, so neither action settles the
 * other's pending work. After a deletion or a page change the rows are read again.
 */
#include "uFO_VorlagenBearbeitung01.h"

#include "uFO_DruckvorlagenNeuBearbeiten01.h"
#include "uFR_BriefpapierUndDruckvorlagen01.h"

#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/Trash.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ferolt::workshop {

// One of the three template tables with its columns and the rights of its kind.
struct TFO_VorlagenBearbeitung01::Tabelle
{
    // Table and column names are pasted into the SQL text as they stand, so they must stay fixed
    // constants and never come from input; values go in as parameters.
    const char *Name;
    const char *NamenFeld, *VersionFeld, *DateiFeld;
    const char *NamenTitel, *VersionTitel;
    // Only the stem of the right: "_Loeschen" is appended before a deletion and "_Bearbeiten"
    // before saving.
    const char *Recht;
};

namespace {

using Tab = TFO_VorlagenBearbeitung01;

// The position is the index pflegeTabellenIndex returns, and the views and m_modelle are built in
// the same order. Reordering one without the others would show or change rows of the wrong table.
const Tab::Tabelle kTabellen[3] = {
    {"BAS_REPORTING_LAYOUTS", "LAYOUT_NAME", "LAYOUT_VERSION", "FILENAME_PAGE1", "Briefpapiername", "Vorlagenversion",
     "xDrucklayoutWerkstatt_BriefpapierVorlagen"},
    {"BAS_REPORTING_PRINTTEMPLATES", "TEMPLATE_NAME", "TEMPLATE_VERSION", "FILENAME", "Vorlagenname", "Vorlagenversion",
     "xDrucklayoutWerkstatt_Druckvorlagen"},
    {"BAS_REPORTING_LISTS", "LIST_NAME", "LIST_VERSION", "FILENAME", "Listenname", "Listenversion",
     "xDrucklayoutWerkstatt_Listenvorlagen"},
};

// Ties a tab to its kind. The tab's position is the index into kPflegeSeiten, and the kind can't
// be computed from it: position 9 is kind 10, position 10 is kind 16 and position 11 is kind 11.
struct PflegeSeite
{
    const char *Titel;
    int Kind;
};
// Price requests and gross-profit lists have templates of their own, so they get pages too.
const PflegeSeite kPflegeSeiten[] = {
    {"Briefpapier (Vorgänge)", 1}, {"Briefpapier (Listen)", 2}, {"Angebote", 3}, {"Aufträge", 4}, {"Lieferscheine", 5},
    {"Rechnungen", 6}, {"Gutschriften", 7}, {"Mahnungen", 8}, {"Briefe", 9}, {"Bestellungen", 10}, {"Preisanfragen", 16},
    {"Listen (Stammdaten)", 11}, {"Listen (Allgemeine Geschäftsentwicklung)", 12}, {"Listen (Umsatzauswertung)", 13},
    {"Listen (Auftragseingangsauswertungen)", 14}, {"Listen (Finanzen)", 15}, {"Listen (Rohertragauswertungen)", 17},
};

// Kind 16 lies within the number range of the lists but belongs to the document templates, hence
// the exception: 2 gives 0, 10 and 16 give 1, 11 and 17 give 2.
int pflegeTabellenIndex(int kind) { return kind <= 2 ? 0 : (kind >= 11 && kind != 16) ? 2 : 1; }

// The document kind (0 quote ... 8 price request) whose rows keep a template of that kind as
// their last one; -1 for lists.
int pflegeVorgangsArt(int kind)
{
    // Kinds 3 to 10 map straight onto 0 to 7, so 6 gives 3.
    if (kind >= 3 && kind <= 10)
        return kind - 3;
    // Letterheads (1 and 2) also end up at -1 here; the deletion handles them before it asks for a
    // document kind.
    return kind == 16 ? 8 : -1;
}

// Field order of the models: ID, KIND, EDITDATE, name, FINALIZED, version, PROGRAM_VERSION, ARCHIV, DELETED, file.
enum PflegeFeld { pfID, pfKIND, pfEDITDATE, pfName, pfFINALIZED, pfVersion, pfPROGRAM_VERSION, pfARCHIV, pfDELETED, pfDatei };

// Must keep the order of PflegeFeld, because the enum values serve as column numbers of the model
// built from these names.
QStringList pflegeFeldNamen(const Tab::Tabelle &t)
{
    return {QStringLiteral("ID"), QStringLiteral("KIND"), QStringLiteral("EDITDATE"), QLatin1String(t.NamenFeld),
            QStringLiteral("FINALIZED"), QLatin1String(t.VersionFeld), QStringLiteral("PROGRAM_VERSION"), QStringLiteral("ARCHIV"),
            QStringLiteral("DELETED"), QLatin1String(t.DateiFeld)};
}

// Only the two flags are the user's to change.
class FlagModell : public grid::UnboundTableModel
{
public:
    using grid::UnboundTableModel::UnboundTableModel;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Takes the editable flag away from the other columns but adds it to none, so a flag
        // column is editable only if the base model allows it.
        const Qt::ItemFlags f = grid::UnboundTableModel::flags(index);
        return index.column() == pfARCHIV || index.column() == pfDELETED ? f : f & ~Qt::ItemIsEditable;
    }
};

// Shows the message itself when the right is missing; callers just return, before they touch a
// transaction.
bool pflegeRechtPruefen(const QString &recht)
{
    if (RechtErteilt(recht))
        return true;
    MeldungFehlendeRechte();
    return false;
}

} // namespace

TFO_VorlagenBearbeitung01::TFO_VorlagenBearbeitung01(QWidget *parent)
    : ferolt::ui::FeroltForm(parent)
{
    setObjectName(QStringLiteral("FO_VorlagenBearbeitung01"));
    setWindowTitle(QStringLiteral("Drucklayouts verwalten"));
    setMinimumSize(600, 500);
    resize(900, 600);
    db::FbConnection *verbindung = companycontext::active(nullptr).connection;
    // Two transactions on one connection: the first carries the list and the unsaved flag edits,
    // the second only deletions. With a single one, committing a deletion would also save every
    // pending flag edit.
    IB_TransactionVorlagen = std::make_unique<db::FbTransaction>(verbindung);
    IB_TransactionLoeschen = std::make_unique<db::FbTransaction>(verbindung);

    auto *layout = new QVBoxLayout(this);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setTabPosition(QTabWidget::South);
    auto *bearbeiten = new QWidget(cxPageControl1);
    auto *bl = new QVBoxLayout(bearbeiten);
    cxPageControl2 = new QTabBar(bearbeiten);
    cxPageControl2->setObjectName(QStringLiteral("cxPageControl2"));
    cxPageControl2->setExpanding(false);
    for (const PflegeSeite &s : kPflegeSeiten)
        cxPageControl2->addTab(QString::fromUtf8(s.Titel));
    bl->addWidget(cxPageControl2);
    cxGrid1 = new grid::GridControl(bearbeiten);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    bl->addWidget(cxGrid1, 1);
    cxPageControl1->addTab(bearbeiten, QStringLiteral("Bearbeiten"));
    auto *importieren = new QWidget(cxPageControl1);
    auto *il = new QVBoxLayout(importieren);
    il->setContentsMargins(0, 0, 0, 0);
    cxPageControl1->addTab(importieren, QStringLiteral("Importieren"));
    layout->addWidget(cxPageControl1, 1);

    const char *viewNamen[3] = {"cxGrid1DBTableViewBriefpapier", "cxGrid1DBTableViewVorlagen", "cxGrid1DBTableViewListen"};
    // Addresses of the member pointers, so that the loop can fill all three while it creates the
    // views.
    grid::GridView **views[3] = {&cxGrid1DBTableViewBriefpapier, &cxGrid1DBTableViewVorlagen, &cxGrid1DBTableViewListen};
    for (int t = 0; t < 3; ++t) {
        const Tabelle &tab = kTabellen[t];
        grid::GridView *v = cxGrid1->addView(grid::ViewKind::DBTable, QLatin1String(viewNamen[t]));
        *views[t] = v;
        auto *m = new FlagModell(pflegeFeldNamen(tab), this);
        m_modelle << m;
        v->setKeyFieldName(QStringLiteral("ID"));
        v->setColumnAutoWidth(true);
        v->setGroupByBox(false);
        v->editing = true;
        // Indexed by PflegeFeld like felder, not by display order. The first two are empty because
        // ID and KIND stay hidden.
        const QStringList titel{QString(), QString(), t == 0 ? QStringLiteral("Zuletzt geändert am") : QStringLiteral("Zuletzt bearbeitet am"),
                                QLatin1String(tab.NamenTitel), QStringLiteral("Abgeschlossen"), QLatin1String(tab.VersionTitel),
                                QStringLiteral("Programm-Version"), QStringLiteral("Archiviert"), QStringLiteral("Gelöscht"),
                                QStringLiteral("Dateiname")};
        const QStringList felder = pflegeFeldNamen(tab);
        // The letterheads show their file name first.
        QList<int> reihenfolge{pfDatei, pfEDITDATE, pfName, pfFINALIZED, pfVersion, pfPROGRAM_VERSION, pfARCHIV, pfDELETED, pfID, pfKIND};
        for (int f : reihenfolge) {
            grid::GridColumn *c = v->addColumn(v->name() + felder[f], felder[f], titel[f]);
            // Display order and model order differ, so each column is bound to its field number:
            // the first column shown is the file name, which is field 9 of the model.
            c->setSourceColumn(f);
            // The file name is shown for letterheads only. Hidden columns are kept out of the
            // customization as well, so the user can't bring them back.
            const bool sichtbar = f != pfID && f != pfKIND && (f != pfDatei || t == 0);
            c->setVisible(sichtbar);
            c->setVisibleForCustomization(sichtbar);
            // FINALIZED is drawn as a check box too, but FlagModell keeps it read-only.
            if (f == pfFINALIZED || f == pfARCHIV || f == pfDELETED) {
                c->setEditorKind(grid::EditorKind::CheckBox);
                c->editor().immediatePost = true;
            }
            if (f == pfEDITDATE)
                c->editor().onGetDisplayText = [](const QVariant &w) { return w.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")); };
            if (f == pfDatei && t == 0)
                c->editor().onGetRowDisplayText = [this](int row, const QVariant &w) {
                    return DateinameHervorgehoben(row) ? QStringLiteral("⚠ ") + w.toString() : w.toString();
                };
        }
        // Writes a user's change to the database. Changes made while laden fills the model are
        // skipped by m_laedt, and those of a model not on display are skipped because
        // flagGeaendert takes its table from AktuellerKind and would update the wrong one.
        connect(m, &QAbstractItemModel::dataChanged, this, [this, m](const QModelIndex &a, const QModelIndex &) {
            if (!m_laedt && m == m_modelle.value(pflegeTabellenIndex(AktuellerKind)))
                flagGeaendert(a.row(), a.column());
        });
        v->setDataModel(m);
    }

    auto *fuss = new QHBoxLayout;
    cxLabelStatus = new QLabel(this);
    cxLabelStatus->setObjectName(QStringLiteral("cxLabelStatus"));
    fuss->addWidget(cxLabelStatus, 1);
    // Makes an action and a button that triggers it, so key and click take the same path. The
    // action is added to the window as well, which lets its shortcut work without the button
    // having focus.
    const auto knopf = [this, fuss](const QString &text, const QKeySequence &taste, const char *name) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(taste);
        addAction(a);
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        fuss->addWidget(b);
        return a;
    };
    ActionLoeschen = knopf(QStringLiteral("Löschen"), Qt::Key_F4, "ActionLoeschen");
    ActionSchliessen = knopf(QStringLiteral("Abbrechen"), Qt::Key_F12, "ActionSchliessen");
    ActionSpeichern = knopf(QStringLiteral("Speichern"), Qt::Key_F10, "ActionSpeichern");
    layout->addLayout(fuss);
    connect(ActionLoeschen, &QAction::triggered, this, &TFO_VorlagenBearbeitung01::ActionLoeschenExecute);
    connect(ActionSpeichern, &QAction::triggered, this, &TFO_VorlagenBearbeitung01::ActionSpeichernExecute);
    connect(ActionSchliessen, &QAction::triggered, this, &TFO_VorlagenBearbeitung01::ActionSchliessenExecute);
    connect(cxPageControl2, &QTabBar::currentChanged, this, &TFO_VorlagenBearbeitung01::cxPageControl2Change);

    // Its own overview: the work area's one may be showing in the main window.
    Uebersicht = new TFR_BriefpapierUndDruckvorlagen01(true, importieren);
    il->addWidget(Uebersicht);

    AktuellerKind = 1;
    // Called by hand because the first tab became current while the tabs were added, before the
    // signal was connected. It needs the views and models, so it has to come after the loop above.
    cxPageControl2Change(0);
}

TFO_VorlagenBearbeitung01::~TFO_VorlagenBearbeitung01()
{
    // The views let go of their models first, so the teardown of the child objects doesn't depend
    // on which of them goes first.
    for (grid::GridView *v : {cxGrid1DBTableViewBriefpapier, cxGrid1DBTableViewVorlagen, cxGrid1DBTableViewListen})
        v->setDataModel(nullptr);
    // Reached with an active transaction when the window is closed by neither button; unsaved flag
    // edits are dropped then.
    if (IB_TransactionVorlagen->isActive())
        IB_TransactionVorlagen->rollback();
    if (IB_TransactionLoeschen->isActive())
        IB_TransactionLoeschen->rollback();
}

const TFO_VorlagenBearbeitung01::Tabelle &TFO_VorlagenBearbeitung01::tabelle() const { return kTabellen[pflegeTabellenIndex(AktuellerKind)]; }

grid::GridView *TFO_VorlagenBearbeitung01::aktuellerView() const
{
    grid::GridView *const views[3] = {cxGrid1DBTableViewBriefpapier, cxGrid1DBTableViewVorlagen, cxGrid1DBTableViewListen};
    return views[pflegeTabellenIndex(AktuellerKind)];
}

void TFO_VorlagenBearbeitung01::cxPageControl2Change(int seite)
{
    // QTabBar reports -1 when no tab is current; such a value must not index the array.
    if (seite < 0 || seite >= int(std::size(kPflegeSeiten)))
        return;
    AktuellerKind = kPflegeSeiten[seite].Kind;
    // The kind has to be set before this, since laden picks table, model and condition from it.
    laden();
    cxGrid1->setActiveView(aktuellerView());
}

void TFO_VorlagenBearbeitung01::laden()
{
    // The kind is the query's own condition; the rows are read live in the window's transaction.
    if (!IB_TransactionVorlagen->isActive())
        IB_TransactionVorlagen->start();
    const Tabelle &t = tabelle();
    db::FbQuery q(IB_TransactionVorlagen->connection(), IB_TransactionVorlagen.get());
    q.sql() << QStringLiteral("select ID, KIND, EDITDATE, %1, FINALIZED, %2, PROGRAM_VERSION, ARCHIV, DELETED, %3 from %4")
                   .arg(QLatin1String(t.NamenFeld), QLatin1String(t.VersionFeld), QLatin1String(t.DateiFeld), QLatin1String(t.Name))
            << QStringLiteral("where (KIND = :KIND) and ((ARCHIV = -1) or (DELETED = -1))") << QStringLiteral("order by ID");
    q.param(QStringLiteral("KIND")).setInteger(AktuellerKind);
    QVector<QVector<QVariant>> zeilen;
    try {
        q.open();
        for (; !q.eof(); q.next()) {
            QVector<QVariant> z;
            // The ten columns of the select, in the order of PflegeFeld; a new column has to be
            // added to the select, the enum, the names, the titles and this count together.
            for (int i = 0; i < 10; ++i)
                z << q.fieldByIndex(i).value();
            zeilen << z;
        }
    } catch (const std::exception &) {
        // The rows read before the failure are still shown below.
        cxLabelStatus->setText(QStringLiteral("Fehler beim eintragen in die Datenbank"));
    }
    m_laedt = true;
    m_modelle[pflegeTabellenIndex(AktuellerKind)]->setRows(zeilen);
    m_laedt = false;
}

QList<int> TFO_VorlagenBearbeitung01::IDs() const
{
    QList<int> ids;
    const grid::UnboundTableModel *m = m_modelle[pflegeTabellenIndex(AktuellerKind)];
    for (int r = 0; r < m->rowCount(); ++r)
        ids << m->row(r).value(pfID).toInt();
    return ids;
}

// The row number in the model, or -1 when the ID isn't listed under the kind shown.
int TFO_VorlagenBearbeitung01::Zeile(int id) const { return int(IDs().indexOf(id)); }

// Takes a row of the model, not of the view, and returns an empty path for a row outside the list.
// Callers treat an empty path as "no file to touch".
QString TFO_VorlagenBearbeitung01::dateiPfad(int zeile) const
{
    const grid::UnboundTableModel *m = m_modelle[pflegeTabellenIndex(AktuellerKind)];
    if (zeile < 0 || zeile >= m->rowCount())
        return QString();
    // Only a name that stays inside its kind's folder gives a path; no joining here.
    return DruckvorlagenDateinameMitPfadBilden(m->row(zeile).value(pfDatei).toString(), TReportArt(AktuellerKind));
}

bool TFO_VorlagenBearbeitung01::DateinameHervorgehoben(int zeile) const
{
    if (pflegeTabellenIndex(AktuellerKind) != 0)
        return false;
    const QString pfad = dateiPfad(zeile);
    // Marks a letterhead whose stored name gives no path as well as one whose file is missing.
    return pfad.isEmpty() || !QFile::exists(pfad);
}

void TFO_VorlagenBearbeitung01::FlagSetzen(int zeile, const QString &feld, bool gesetzt)
{
    grid::UnboundTableModel *m = m_modelle[pflegeTabellenIndex(AktuellerKind)];
    // Any name other than "ARCHIV" is taken as DELETED.
    const int spalte = feld == QLatin1String("ARCHIV") ? pfARCHIV : pfDELETED;
    m->setData(m->index(zeile, spalte), gesetzt ? -1 : 0);
}

void TFO_VorlagenBearbeitung01::flagGeaendert(int zeile, int spalte)
{
    if (spalte != pfARCHIV && spalte != pfDELETED)
        return;
    const Tabelle &t = tabelle();
    const grid::UnboundTableModel *m = m_modelle[pflegeTabellenIndex(AktuellerKind)];
    if (!IB_TransactionVorlagen->isActive())
        IB_TransactionVorlagen->start();
    try {
        db::FbQuery q(IB_TransactionVorlagen->connection(), IB_TransactionVorlagen.get());
        q.sql() << QStringLiteral("update %1 set %2 = :WERT where ID = :ID")
                       .arg(QLatin1String(t.Name), spalte == pfARCHIV ? QStringLiteral("ARCHIV") : QStringLiteral("DELETED"));
        const QVariant w = m->row(zeile).value(spalte);
        // The database stores a set flag as -1, while the editor may deliver a bool or another
        // number: true, 1 and -1 all become -1, and false and 0 become 0.
        q.param(QStringLiteral("WERT")).setInteger(w.toInt() == -1 || w.toBool() ? -1 : 0);
        q.param(QStringLiteral("ID")).setInteger(m->row(zeile).value(pfID).toInt());
        q.execute();
    } catch (const std::exception &) {
        cxLabelStatus->setText(QStringLiteral("Fehler beim eintragen in die Datenbank"));
    }
}

void TFO_VorlagenBearbeitung01::ActionLoeschenExecute()
{
    const Tabelle &t = tabelle();
    if (!pflegeRechtPruefen(QLatin1String(t.Recht) + QStringLiteral("_Loeschen")))
        return;
    grid::GridView *v = aktuellerView();
    const QVector<int> gewaehlt = v->selectedRowIndexes();
    // The first selected row wins; without a selection the focused one is taken. These are view
    // positions, which sorting can shift, so the next step turns them into the model's row number
    // that row() and dateiPfad expect.
    int zeile = gewaehlt.isEmpty() ? v->focusedRowIndex() : gewaehlt.first();
    zeile = zeile < 0 ? -1 : v->rowRecordIndex(zeile);
    if (zeile < 0)
        return;
    if (FrageDatenLoeschen() != ferolt::ui::ButtonYes)
        return;
    const grid::UnboundTableModel *m = m_modelle[pflegeTabellenIndex(AktuellerKind)];
    // ID, path and scroll position are taken now because laden replaces the rows at the end.
    const int id = m->row(zeile).value(pfID).toInt();
    const QString pfad = dateiPfad(zeile);
    const bool dateiDa = !pfad.isEmpty() && QFile::exists(pfad);
    const int oben = v->topRowIndex(), fokus = v->focusedRowIndex();
    db::FbTransaction *tl = IB_TransactionLoeschen.get();
    if (!tl->isActive())
        tl->start();
    bool geloescht = false;
    try {
        db::FbQuery q(tl->connection(), tl);
        q.sql() << QStringLiteral("delete from %1 where ID = :ID").arg(QLatin1String(t.Name));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        geloescht = true;
    } catch (const std::exception &) {
        cxLabelStatus->setText(QStringLiteral("Fehler beim löschen des Datensatzes"));
        // Only the deletion is undone; the flag edits live in the other transaction. The code then
        // skips to the reload.
        tl->rollback();
    }
    if (geloescht) {
        // Every reset must go through: a document pointing at a deleted template is worse than
        // no deletion at all (a reset that meets rows held elsewhere rolls everything back).
        bool zurueckgesetzt = true;
        // Filled with column and ID: for template 42 it reads "(LASTPRINTLAYOUTID=42)", which
        // limits the reset to documents that point at this template.
        const QString bedingung = QStringLiteral("(%1=%2)");
        // A letterhead can be referenced by documents of every kind, so all nine tables are
        // visited, and after the first failure the rest are skipped. A document template concerns
        // the one table of its kind. Lists have no such reference and go straight to the commit.
        if (AktuellerKind <= 2) {
            // The lock message names a held document by its kind and number, not only its holder.
            if (BriefpapierDruckvorlageWirdVerwendet(tl, id))
                for (int art : {0, 1, 2, 4, 3, 5, 6, 7, 8}) // the order the tables always went in
                    if (zurueckgesetzt)
                        zurueckgesetzt = DatensaetzeAktualisieren(tl, VorgangsTabellen[size_t(art)], QStringLiteral("LASTPRINTLAYOUTID = 0"),
                                                                  bedingung.arg(QStringLiteral("LASTPRINTLAYOUTID")).arg(id),
                                                                  VorgangsNummerInSperrMeldung(art));
        } else if (const int art = pflegeVorgangsArt(AktuellerKind); art >= 0 && VorgangsDruckvorlageWirdVerwendet(tl, id)) {
            // The kind picks the table: a price request template, kind 16, gives 8 and so the
            // ninth entry of VorgangsTabellen.
            zurueckgesetzt = DatensaetzeAktualisieren(tl, VorgangsTabellen[size_t(art)], QStringLiteral("LASTPRINTTEMPLATEID = 0"),
                                                      bedingung.arg(QStringLiteral("LASTPRINTTEMPLATEID")).arg(id),
                                                      VorgangsNummerInSperrMeldung(art));
        }
        bool festgeschrieben = false;
        if (zurueckgesetzt) {
            try {
                // Row and references become final together. The file is moved only afterwards,
                // because a rollback couldn't bring it back: if the commit fails, both row and
                // file are still there.
                tl->commit();
                festgeschrieben = true;
            } catch (const std::exception &) {
            }
        }
        if (!festgeschrieben) {
            // The transaction may already have been ended by the failed step, so it is rolled back
            // only while active.
            if (tl->isActive())
                tl->rollback();
            cxLabelStatus->setText(QStringLiteral("Fehler beim eintragen in die Datenbank"));
        } else if (dateiDa && !Trash::moveToTrash(pfad)) {
            // The committed deletion stands; the file stays where it was.
            cxLabelStatus->setText(QStringLiteral("Fehler beim löschen der Datei"));
        } else if (!dateiDa && !m->row(zeile).value(pfDatei).toString().isEmpty() && pfad.isEmpty()) {
            // A stored name leading out of the templates folder: nothing is touched there.
            cxLabelStatus->setText(QStringLiteral("Fehler beim löschen der Datei"));
        }
    }
    // The window's transaction reads the rows again.
    laden();
    // Restores the position within the shorter list: with five rows and the focus on index 4, four
    // rows remain and the focus goes to 3. An empty list gives 0 here and skips the focus.
    v->setTopRowIndex(qMin(oben, qMax(0, v->rowCount() - 1)));
    if (v->rowCount() > 0) {
        v->setFocusedRowIndex(qMin(fokus, v->rowCount() - 1));
        v->clearSelection();
        v->selectRow(v->focusedRowIndex(), false);
    }
    if (cxGrid1->isVisible())
        cxGrid1->setFocus();
}

void TFO_VorlagenBearbeitung01::ActionSpeichernExecute()
{
    // This right is checked only here; until then flag edits are uncommitted, so a user without it
    // can't make them permanent. The window stays open.
    if (!pflegeRechtPruefen(QLatin1String(tabelle().Recht) + QStringLiteral("_Bearbeiten")))
        return;
    try {
        if (IB_TransactionVorlagen->isActive())
            IB_TransactionVorlagen->commit();
    } catch (const std::exception &) {
        cxLabelStatus->setText(QStringLiteral("Fehler beim eintragen in die Datenbank"));
        // Stays open after a failed commit, so the user sees the message and can try again or
        // cancel.
        return;
    }
    done(1);
}

void TFO_VorlagenBearbeitung01::ActionSchliessenExecute()
{
    // Discards the flag edits. Deletions were committed on their own and remain.
    if (IB_TransactionVorlagen->isActive())
        IB_TransactionVorlagen->rollback();
    done(3);
}

int VorlagenBearbeitungAnzeigen()
{
    // Covers the constructor, which already reads the first page. It is restored before exec, or
    // the wait cursor would stay for as long as the window is open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFO_VorlagenBearbeitung01 fenster(QApplication::activeWindow());
    QApplication::restoreOverrideCursor();
    fenster.exec();
    return 1;
}

} // namespace ferolt::workshop
