/*
 * Builds a dialog with two lists side by side, entries on offer on the left and chosen ones on the
 * right, and moves entries across by button or by drag. The right list does not use Qt's own drop
 * handling: it works out the row dropped on, then either moves its own item or calls back into the
 * dialog, which does the assigning. Assigning, removing and reordering set DatenWurdenGeaendert in
 * the data module, and reject() reads it to decide whether to ask. The favourites object is read
 * in FormShow, which the constructor runs, and written only when done() receives Accepted.
 */
#include "uFO_FavoritenNeuBearbeiten01.h"
#include "uFO_FavoritenNeuBearbeitenDM.h"

#include "02_Bewegungsdaten/16_Uebersicht/uUN_Favoriten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::favourites {

AngezeigteFavoritenListe::AngezeigteFavoritenListe(QWidget *parent)
    : QListWidget(parent)
{
    // The list has to be source and target of a drag at once, otherwise its entries could not be
    // reordered.
    setDragDropMode(QAbstractItemView::DragDrop);
    // After a drag that ends as a move, Qt deletes the selected rows of the source by itself. Copy
    // prevents that, so a drop has no other effect than what Ablegen does.
    setDefaultDropAction(Qt::CopyAction);
    setAcceptDrops(true);
}

void AngezeigteFavoritenListe::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag from another application has a null source. The test on Verfuegbar keeps an unset
    // link from matching it.
    if (event->source() == this || (Verfuegbar && event->source() == Verfuegbar)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// The base class is not called, so its own rules on which items take a drop do not apply. The same
// two sources pass as on entering.
void AngezeigteFavoritenListe::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this || (Verfuegbar && event->source() == Verfuegbar)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void AngezeigteFavoritenListe::dropEvent(QDropEvent *event)
{
    // The lists change here only; the drag itself copies nothing.
    const QObject *quelle = event->source();
    // Set before the work is done, so the source sees a copy whatever Ablegen does.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // An exception must not travel through Qt's event loop, so it ends here.
    try {
        Ablegen(quelle, event->position().toPoint());
    } catch (...) {
        // A failed drop leaves the lists as they were.
    }
}

// Sorts a drop by where it came from. Entries of the available list are handed to the dialog
// through onZuordnen, because both lists change then; entries of this list are moved on the spot.
// It needs no event object, just a source and a point.
void AngezeigteFavoritenListe::Ablegen(const QObject *quelle, const QPoint &pos)
{
    // itemAt gives null over free space, which becomes row -1.
    QListWidgetItem *ziel = itemAt(pos);
    const int k = ziel ? row(ziel) : -1;
    if (quelle == Verfuegbar) {
        if (onZuordnen)
            onZuordnen(k);
        return;
    }
    // Neither of the two known lists, so nothing changes and no callback runs.
    if (quelle != this)
        return;
    // Onto free space the favourite goes to the end.
    if (Verschieben(currentRow(), k < 0 ? count() : k) && onVerschoben)
        onVerschoben();
}

// Both rows are counted before the move, and vor may equal count() to mean the end. The return
// value decides in Ablegen whether onVerschoben runs, so a refused move does not mark the data as
// changed.
bool AngezeigteFavoritenListe::Verschieben(int von, int vor)
{
    // currentRow() is -1 when the list has no current item, and that is refused here.
    if (von < 0 || von >= count() || vor == von || vor < 0 || vor > count())
        return false;
    // The last item sent to the end is already there.
    if (vor == count() && von == count() - 1)
        return false;
    // takeItem gives up ownership without deleting the item, and insertItem takes it back, so
    // nothing between the two may return early.
    QListWidgetItem *item = takeItem(von);
    // Taking the item out shifts the later rows up by one. With A B C D, moving 0 before 2 leaves
    // B C D and inserts at 1, giving B A C D; moving 3 before 1 needs no correction and gives A D
    // B C.
    insertItem(vor > von ? vor - 1 : vor, item);
    setCurrentItem(item);
    return true;
}

} // namespace ferolt::favourites

using ferolt::favourites::AngezeigteFavoritenListe;

// The position of a title is the page number that FavoritenDerSeite switches on, so the eight
// titles and the cases 0 to 7 must stay in step.
QStringList TFO_FavoritenNeuBearbeiten01::Seiten()
{
    return {QStringLiteral("Stammdaten"), QStringLiteral("Büro"),          QStringLiteral("Einkauf"),
            QStringLiteral("Verkauf"),    QStringLiteral("Finanzen"),      QStringLiteral("Bestandsverwaltung"),
            QStringLiteral("Auswertungen"), QStringLiteral("Sonstiges")};
}

// The number beside each name picks its picture and is also stored in the list item under
// Qt::UserRole. The name is what VerfuegbareFuellen compares with the shown entries, so after a
// rename an entry shown under its old name would be offered a second time.
QList<TFO_FavoritenNeuBearbeiten01::Angebot> TFO_FavoritenNeuBearbeiten01::FavoritenDerSeite(int seite)
{
    switch (seite) {
    case 0:
        return {{"Kunden - Übersicht", 1}, {"Lieferanten - Übersicht", 2}, {"Ansprechpartner - Übersicht", 37},
                {"Produkte - Übersicht", 5}, {"Kunden - Neu", 21},          {"Lieferanten - Neu", 22},
                {"Produkte - Neu", 25}};
    case 1:
        return {{"Firmenübersicht", 7},     {"Kalender - Übersicht", 8}, {"Drucklayoutwerkstatt - Übersicht", 20},
                {"Dokumentenverwaltung - Übersicht", 17}, {"Briefe - Übersicht", 6}, {"Briefe - Neu", 40}};
    case 2:
        return {{"Preisanfragen - Übersicht", 45}, {"Bestellungen - Übersicht", 46}, {"Bestellvorschläge - Übersicht", 49},
                {"Preisanfragen - Neu", 47},       {"Bestellungen - Neu", 48}};
    case 3:
        return {{"Angebote - Übersicht", 9}, {"Aufträge - Übersicht", 10}, {"Lieferscheine - Übersicht", 11},
                {"Angebote - Neu", 27},      {"Aufträge - Neu", 28},       {"Lieferscheine - Neu", 29}};
    case 4:
        return {{"Rechnungen - Übersicht", 12}, {"Gutschriften - Übersicht", 16}, {"Mahnungen - Übersicht", 13},
                {"Zahlungen - Übersicht", 15},  {"Kundenkonto - Übersicht", 23},  {"Rechnungen - Neu", 30},
                {"Gutschriften - Neu", 34},     {"Mahnungen - Neu", 31},          {"Zahlungen - Neu", 33}};
    case 5:
        return {{"Inventuren - Übersicht", 50}, {"Warenbuchungen - Übersicht", 51}, {"Bestand - Übersicht", 52},
                {"Inventur - Neu", 53}};
    case 6:
        return {{"Umsatz", 38}, {"Offene Posten", 39}, {"Gekaufte Produkte der Kunden", 42},
                {"Gelieferte Produkte der Lieferanten", 43}, {"Rohertrag", 44}};
    case 7:
        return {{"Datensicherungsvorlagen - Übersicht", 19}, {"Datensicherung erstellen", 35}, {"Daten wiederherstellen", 36}};
    // Also reached with -1, which a tab bar without tabs reports as its current index.
    default:
        return {};
    }
}

TFO_FavoritenNeuBearbeiten01::TFO_FavoritenNeuBearbeiten01(TFO_FavoritenNeuBearbeitenDM *dm, QWidget *parent)
    : ferolt::ui::FeroltForm(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FO_FavoritenNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Favoriten bearbeiten"));
    auto *layout = new QVBoxLayout(this);

    RzPanelZuordnung = new QWidget(this);
    RzPanelZuordnung->setObjectName(QStringLiteral("RzPanelZuordnung"));
    auto *zeile = new QHBoxLayout(RzPanelZuordnung);
    auto *verfuegbar = new QGroupBox(QStringLiteral("Verfügbare Favoriten"), RzPanelZuordnung);
    auto *vl = new QVBoxLayout(verfuegbar);
    cxListViewVerfuegbareFavoriten = new QListWidget(verfuegbar);
    cxListViewVerfuegbareFavoriten->setObjectName(QStringLiteral("cxListViewVerfuegbareFavoriten"));
    cxListViewVerfuegbareFavoriten->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // This list takes no drops, so a shown favourite is taken back with the "<" button only.
    cxListViewVerfuegbareFavoriten->setDragDropMode(QAbstractItemView::DragOnly);
    cxListViewVerfuegbareFavoriten->setDefaultDropAction(Qt::CopyAction);
    cxListViewVerfuegbareFavoriten->setIconSize(QSize(24, 24));
    vl->addWidget(cxListViewVerfuegbareFavoriten);
    zeile->addWidget(verfuegbar, 1);

    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    ActionFavoritenZuordnen = new QAction(QStringLiteral(">"), this);
    ActionFavoritenZuordnen->setObjectName(QStringLiteral("ActionFavoritenZuordnen"));
    ActionFavoritenZuordnen->setToolTip(QStringLiteral("Favoriten zuordnen"));
    ActionFavoritenAufheben = new QAction(QStringLiteral("<"), this);
    ActionFavoritenAufheben->setObjectName(QStringLiteral("ActionFavoritenAufheben"));
    ActionFavoritenAufheben->setToolTip(QStringLiteral("Favoriten entfernen"));
    for (QAction *a : {ActionFavoritenZuordnen, ActionFavoritenAufheben}) {
        auto *b = new QToolButton(RzPanelZuordnung);
        // The button takes text, tooltip and enabled state from the action, so
        // AktionenAktualisieren only has to deal with the actions.
        b->setDefaultAction(a);
        b->setMinimumWidth(36);
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch();
    zeile->addLayout(knoepfe);

    auto *angezeigt = new QGroupBox(QStringLiteral("Angezeigte Favoriten"), RzPanelZuordnung);
    auto *al = new QVBoxLayout(angezeigt);
    cxListViewAngezeigteFavoriten = new AngezeigteFavoritenListe(angezeigt);
    cxListViewAngezeigteFavoriten->setObjectName(QStringLiteral("cxListViewAngezeigteFavoriten"));
    // Ablegen treats currentRow() as the dragged entry, which fits only while a single entry can
    // be selected.
    cxListViewAngezeigteFavoriten->setSelectionMode(QAbstractItemView::SingleSelection);
    cxListViewAngezeigteFavoriten->setIconSize(QSize(24, 24));
    // The shown list recognises drags from the left by this pointer; without it they would be
    // ignored.
    cxListViewAngezeigteFavoriten->Verfuegbar = cxListViewVerfuegbareFavoriten;
    al->addWidget(cxListViewAngezeigteFavoriten);
    zeile->addWidget(angezeigt, 1);
    layout->addWidget(RzPanelZuordnung, 1);

    // The pages share the one panel above their tabs; a page change refills the available list.
    RzPageControlFavoriten = new QTabBar(this);
    RzPageControlFavoriten->setObjectName(QStringLiteral("RzPageControlFavoriten"));
    RzPageControlFavoriten->setShape(QTabBar::RoundedSouth);
    RzPageControlFavoriten->setExpanding(false);
    for (const QString &s : Seiten())
        RzPageControlFavoriten->addTab(s);
    layout->addWidget(RzPageControlFavoriten);

    const ferolt::ui::SaveCancelRow fuss = ferolt::ui::addSaveCancelRow(this, layout, 3);
    ActionSpeichern = fuss.saveAction;
    ActionAbbrechen = fuss.cancelAction;
    resize(780, 500);

    // Connected after the tabs are added: the first tab of an empty bar becomes current and emits
    // currentChanged, which would fill the available list before the shown favourites are loaded.
    connect(RzPageControlFavoriten, &QTabBar::currentChanged, this, &TFO_FavoritenNeuBearbeiten01::RzPageControlFavoritenChange);
    connect(cxListViewVerfuegbareFavoriten, &QListWidget::itemSelectionChanged, this, &TFO_FavoritenNeuBearbeiten01::AktionenAktualisieren);
    connect(cxListViewAngezeigteFavoriten, &QListWidget::itemSelectionChanged, this, &TFO_FavoritenNeuBearbeiten01::AktionenAktualisieren);
    // triggered carries a bool. Connected directly it would arrive as row 0 and insert after the
    // first entry instead of at the end.
    connect(ActionFavoritenZuordnen, &QAction::triggered, this, [this] { ActionFavoritenZuordnenExecute(-1); });
    connect(ActionFavoritenAufheben, &QAction::triggered, this, &TFO_FavoritenNeuBearbeiten01::ActionFavoritenAufhebenExecute);
    cxListViewAngezeigteFavoriten->onZuordnen = [this](int k) { ActionFavoritenZuordnenExecute(k); };
    // The new order is a change like any other: the close box asks before it is lost.
    cxListViewAngezeigteFavoriten->onVerschoben = [this] { m_dm->DatenWurdenGeaendert = true; };
    FormShow();
}

// The shown list has to be filled first, since VerfuegbareFuellen leaves out what it finds there.
void TFO_FavoritenNeuBearbeiten01::FormShow()
{
    if (m_dm->ZeigerAufFavoritenListe)
        m_dm->ZeigerAufFavoritenListe->FuelleFavoritenIncxListView(cxListViewAngezeigteFavoriten, faoKeineAngabe);
    RzPageControlFavoriten->setCurrentIndex(0);
    // Setting page 0 emits nothing when it is already current, as after construction, so the fill
    // is called directly. Coming from another page it runs twice with the same result.
    VerfuegbareFuellen();
    AktionenAktualisieren();
}

// The page number goes unused because VerfuegbareFuellen asks the tab bar itself.
void TFO_FavoritenNeuBearbeiten01::RzPageControlFavoritenChange(int)
{
    VerfuegbareFuellen();
    AktionenAktualisieren();
}

void TFO_FavoritenNeuBearbeiten01::VerfuegbareFuellen()
{
    QListWidget *l = cxListViewVerfuegbareFavoriten;
    l->clear();
    // The separator must stay in row 0, as ActionFavoritenZuordnenExecute recognises it by that
    // row. Its -1 lies outside the picture numbers of the pages.
    auto *trenner = new QListWidgetItem(FavoritenTrennlinie(), l);
    trenner->setData(Qt::UserRole, -1);
    for (const Angebot &a : FavoritenDerSeite(RzPageControlFavoriten->currentIndex())) {
        const QString name = QString::fromUtf8(a.Bezeichnung).trimmed();
        bool gezeigt = false;
        // Entries are matched by text without regard to case, not by picture number.
        for (int i = 0; i < cxListViewAngezeigteFavoriten->count() && !gezeigt; ++i)
            gezeigt = cxListViewAngezeigteFavoriten->item(i)->text().compare(name, Qt::CaseInsensitive) == 0;
        if (gezeigt)
            continue;
        auto *item = new QListWidgetItem(FavoritenBild(a.Bild), name, l);
        item->setData(Qt::UserRole, a.Bild);
    }
}

// Refilling a list drops its selection without a selection signal, so methods that refill call
// this themselves.
void TFO_FavoritenNeuBearbeiten01::AktionenAktualisieren()
{
    ActionFavoritenZuordnen->setEnabled(!cxListViewVerfuegbareFavoriten->selectedItems().isEmpty());
    ActionFavoritenAufheben->setEnabled(!cxListViewAngezeigteFavoriten->selectedItems().isEmpty());
}

// Puts copies of the selected entries into the shown list and then deletes the originals. A
// QListWidgetItem belongs to one list at a time, and deleting it removes it from that list.
void TFO_FavoritenNeuBearbeiten01::ActionFavoritenZuordnenExecute(int nachZeile)
{
    QListWidget *quelle = cxListViewVerfuegbareFavoriten;
    QList<QListWidgetItem *> gewaehlt;
    // Walking the rows keeps the order of the page, which selectedItems() does not promise.
    for (int i = 0; i < quelle->count(); ++i)
        if (quelle->item(i)->isSelected())
            gewaehlt << quelle->item(i);
    if (gewaehlt.isEmpty())
        return;
    // With five entries shown and a drop on row 1, two selected entries land in rows 2 and 3 and
    // the former row 2 becomes row 4. A row outside the list means the end.
    int ziel = nachZeile < 0 || nachZeile >= cxListViewAngezeigteFavoriten->count() ? cxListViewAngezeigteFavoriten->count()
                                                                                      : nachZeile + 1;
    for (QListWidgetItem *g : std::as_const(gewaehlt)) {
        auto *neu = new QListWidgetItem(g->icon(), g->text());
        neu->setData(Qt::UserRole, g->data(Qt::UserRole));
        cxListViewAngezeigteFavoriten->insertItem(ziel++, neu);
    }
    // The separator stays on offer: it may be added any number of times.
    for (QListWidgetItem *g : std::as_const(gewaehlt))
        if (quelle->row(g) != 0)
            delete g;
    // The separator survives the deletion and would otherwise remain selected, ready to be added
    // again by the next click.
    quelle->clearSelection();
    AktionenAktualisieren();
    m_dm->DatenWurdenGeaendert = true;
}

void TFO_FavoritenNeuBearbeiten01::ActionFavoritenAufhebenExecute()
{
    const QList<QListWidgetItem *> gewaehlt = cxListViewAngezeigteFavoriten->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    // Deleting comes before the refill, so that a favourite belonging to the open page is offered
    // again.
    qDeleteAll(gewaehlt);
    VerfuegbareFuellen();
    AktionenAktualisieren();
    m_dm->DatenWurdenGeaendert = true;
}

// The object takes over entries and order from the list first, then writes them. Without a
// favourites object nothing is saved.
void TFO_FavoritenNeuBearbeiten01::Speichern()
{
    if (TFavoriten *f = m_dm->ZeigerAufFavoritenListe) {
        f->UebernehmeFavoritenVoncxListView(cxListViewAngezeigteFavoriten);
        f->SpeichereFavoritenInDatei();
    }
}

// Reduces every way out to two results: Accepted saves and ends with 1, anything else, 0 included,
// ends with 2.
void TFO_FavoritenNeuBearbeiten01::done(int result)
{
    if (result == QDialog::Accepted)
        Speichern();
    ferolt::ui::FeroltForm::done(result == QDialog::Accepted ? 1 : 2);
}

void TFO_FavoritenNeuBearbeiten01::reject()
{
    // The close box (and Escape): changes are not dropped without asking.
    if (!m_dm->DatenWurdenGeaendert) {
        done(2);
        return;
    }
    switch (FrageAenderungenSpeichern()) {
    case ferolt::ui::ButtonYes:
        done(QDialog::Accepted);
        break;
    case ferolt::ui::ButtonNo:
        done(2);
        break;
    // Neither yes nor no: the dialog stays open with its changes.
    default:
        break;
    }
}

int FavoritenBearbeiten(db::FbTransaction *, int, TFavoriten *favoriten)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared before the window and so destroyed after it, because the window keeps a plain
    // pointer to it.
    TFO_FavoritenNeuBearbeitenDM dm;
    dm.ZeigerAufFavoritenListe = favoriten;
    dm.DatenWurdenGeaendert = false;
    TFO_FavoritenNeuBearbeiten01 fenster(&dm, QApplication::activeWindow());
    // Restored before exec(), otherwise the wait cursor would stay for as long as the dialog is
    // open.
    QApplication::restoreOverrideCursor();
    return fenster.exec() == 1 ? 1 : -2;
}
