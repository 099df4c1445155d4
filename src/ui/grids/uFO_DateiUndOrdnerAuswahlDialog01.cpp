/*
 * Lets the user browse folders, preview files and choose files or folders, under the limits set in
 * the data module's input parameters. The constructor builds the widgets and restores the stored
 * view; the first show applies the parameters and opens the start folder. Every change of folder
 * ends in anzeigen, while paths the user names go through pfadWaehlen first, which holds the lock
 * on the start folder. Choices by button, double click or typed name end in DateienOeffnen, which
 * fills the data module's result list and accepts. done then cleans up the items created here and
 * stores the settings.
 */
#include "uFO_DateiUndOrdnerAuswahlDialog01.h"

#include "FileDialogWidgets.h"
#include "uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/os/Trash.h"
#include "platform/ui/HeaderCaptions.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace filedialog;

namespace {

// Stored settings are found again by this section and the key texts in Store, so changing one of
// them drops the users' saved values.
const QString StoreSection = QStringLiteral("cxPropertiesStore1");
// Used twice: as the minimum width of the left pane and as the floor for a restored splitter
// position.
constexpr int MinSplitterPosition = 400;

// Tests a range of the enum, so it depends on the order of its values: one inserted between these
// two counts as document store as well.
bool isDocumentStoreSite(TDateiAuswahlAufrufStelle site)
{
    return site >= daasDokumentenverwaltung && site <= daasDokumentenverwaltungBriefe;
}

} // namespace

// Keeps the path bar's path, the splitter's position and the list's view per user.
struct TFO_DateiUndOrdnerAuswahlDialog01::Store : PropertiesStore
{
    // Keeps only the pointer, since the dialog is still under construction when it creates its
    // store.
    explicit Store(TFO_DateiUndOrdnerAuswahlDialog01 *d) : dialog(d) {}
    void storeTo(SettingsText &text) const override
    {
        text.setValue(StoreSection, QStringLiteral("rkSmartPathPfadanzeige.Path"), dialog->aktuellerOrdner());
        // Without panes this stores 0, which the constructor reads as no stored position.
        text.setIntValue(StoreSection, QStringLiteral("RzSplitter1.Position"), dialog->RzSplitter1->sizes().value(0));
        text.setIntValue(StoreSection, QStringLiteral("VirtualExplorerListview1.View"), int(dialog->ansicht()));
    }
    // Only reads into the fields. The constructor applies them afterwards, because position and
    // view have to be limited first.
    void restoreFrom(const SettingsText &text) override
    {
        path = text.value(StoreSection, QStringLiteral("rkSmartPathPfadanzeige.Path"));
        position = text.intValue(StoreSection, QStringLiteral("RzSplitter1.Position"), 0);
        view = text.intValue(StoreSection, QStringLiteral("VirtualExplorerListview1.View"), int(Details));
    }
    TFO_DateiUndOrdnerAuswahlDialog01 *dialog;
    QString path;
    int position = 0;
    int view = int(Details);
};

// The order matters: the widgets must exist before the splitter sizes and the view are set, and
// the settings must be read before either.
TFO_DateiUndOrdnerAuswahlDialog01::TFO_DateiUndOrdnerAuswahlDialog01(TFO_DateiUndOrdnerAuswahlDialogDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_store(std::make_unique<Store>(this)), m_historie(std::make_unique<FolderHistory>())
{
    setObjectName(QStringLiteral("FO_DateiUndOrdnerAuswahlDialog01"));
    setWindowTitle(QStringLiteral("Öffnen ..."));
    aufbauen();
    // Switches off the start folder check in pfadWaehlen and namensfeldBestaetigt until
    // ParameterAnwenden has opened the first folder.
    AbJetztPruefen = false;
    FormEinstellungenWiederherstellen(m_store.get(), FormularName(this));
    StartUpPath = m_store->path;
    // A stored 250 is raised to 400. The splitter treats the two numbers as proportions when their
    // sum differs from its width.
    if (m_store->position > 0)
        RzSplitter1->setSizes({std::max(m_store->position, MinSplitterPosition), 300});
    // The stored number may be outside the enum, so it is limited before the cast: 9 gives
    // Details, -1 gives GrosseSymbole.
    ansichtSetzen(Ansicht(std::clamp(m_store->view, int(GrosseSymbole), int(Details))));
}

// Defined here rather than in the class because the unique_ptr to Store needs the complete type,
// which exists only above.
TFO_DateiUndOrdnerAuswahlDialog01::~TFO_DateiUndOrdnerAuswahlDialog01() = default;

// Runs once, from the constructor, and sets no model or folder yet; anzeigen does that later. The
// entry kinds shown, the multiple selection and the document store rule are read here, so the
// input parameters must be filled in before the dialog is constructed.
void TFO_DateiUndOrdnerAuswahlDialog01::aufbauen()
{
    const TOeffnenDialogEingabeParameter &p = m_dm.ZuVerwendendenEingabeParameter;
    m_fs = new QFileSystemModel(this);
    // The file system model is read-only by default, and names could not be edited in the list
    // without this.
    m_fs->setReadOnly(false);
    QDir::Filters filter = QDir::NoDotAndDotDot | QDir::Drives;
    switch (p.AuswahlAnzeigeTyp) {
    case aatNurOrdner: filter |= QDir::AllDirs; break;
    case aatNurDateien: filter |= QDir::Files; break;
    case aatOrdnerUndDateien: filter |= QDir::AllDirs | QDir::Files; break;
    case aatOrdnerUndDateienInklusivVersteckte: filter |= QDir::AllDirs | QDir::Files | QDir::Hidden | QDir::System; break;
    }
    m_fs->setFilter(filter);
    m_proxy = new FileSystemProxy(m_fs, this);
    m_proxy->setObjectName(QStringLiteral("Dateimodell"));
    const bool documentStore = isDocumentStoreSite(p.DateiAuswahlAufrufStelle);
    // Asked for each rename. The document store flag is captured once, while the general
    // permission is read from the parameters at the time of the question.
    m_proxy->setRenameRule([this, documentStore](const QString &path, bool isDir) {
        // The document store names its files itself: only empty folders get a new name there.
        if (documentStore)
            return isDir && IstOrdnerLeer(path);
        // An item made in this dialog may be renamed even where renaming is off, so
        // NeuesElementAnlegen can open its name for typing.
        return m_dm.ZuVerwendendenEingabeParameter.DateienUndOrdnerUmbenennbar || NeuAngelegt.contains(path);
    });
    // New items are remembered by full path. Renaming A to B in /data has to move the entry from
    // /data/A to /data/B, or the rename rule and the cleanup in done would no longer recognise it.
    connect(m_fs, &QFileSystemModel::fileRenamed, this, [this](const QString &folder, const QString &oldName, const QString &newName) {
        NeuAngelegt.renamed(withSlash(folder) + oldName, withSlash(folder) + newName);
    });
    m_computer = new ComputerModel(this);

    auto *layout = new QVBoxLayout(this);
    const DialogParts teile = buildDialogParts(this);
    // Kept as a member because ParameterAnwenden needs the same parts again at the first show.
    m_teile = std::make_unique<DialogParts>(teile);
    cxGroupBoxHinweis = teile.hintBox;
    cxLabelHinweisfeld = teile.hintLabel;
    layout->addWidget(cxGroupBoxHinweis);

    RzSplitter1 = new QSplitter(Qt::Horizontal, this);
    RzSplitter1->setObjectName(QStringLiteral("RzSplitter1"));
    RzSplitter1->setChildrenCollapsible(false);
    auto *links = new QGroupBox(QStringLiteral("Datei - und Ordnerauswahl"), RzSplitter1);
    links->setMinimumWidth(MinSplitterPosition);
    auto *linksLayout = new QVBoxLayout(links);
    rkSmartPathPfadanzeige = new PathBar(links);
    rkSmartPathPfadanzeige->setObjectName(QStringLiteral("rkSmartPathPfadanzeige"));
    linksLayout->addWidget(rkSmartPathPfadanzeige);

    QStyle *s = style();
    ActionZurueck = teile.back;
    ActionVor = teile.forward;
    ActionAusschneiden = teile.cut;
    ActionKopieren = teile.copy;
    ActionEinfuegen = teile.paste;
    ActionLoeschen = teile.remove;
    ActionOeffnen = teile.open;
    ActionSchliessen = teile.cancel;
    ActionNeu = new QAction(s->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Neu"), this);
    ActionNeuerOrdner = new QAction(s->standardIcon(QStyle::SP_DirIcon), QStringLiteral("Ordner"), this);
    ActionNeuesTextdokument = new QAction(s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Textdokument"), this);
    VirtualShellNewMenu1 = new QMenu(this);
    VirtualShellNewMenu1->addAction(ActionNeuerOrdner);
    VirtualShellNewMenu1->addAction(ActionNeuesTextdokument);

    auto *leiste = new QHBoxLayout;
    // The menus of these two buttons are connected further down, so both must be created with one.
    m_knopfZurueck = actionButton(ActionZurueck, links, true);
    m_knopfVor = actionButton(ActionVor, links, true);
    leiste->addWidget(m_knopfZurueck);
    leiste->addWidget(m_knopfVor);
    for (QAction *a : {ActionAusschneiden, ActionKopieren, ActionEinfuegen, ActionLoeschen})
        leiste->addWidget(actionButton(a, links));
    ButtonNeu = actionButton(ActionNeu, links);
    leiste->addWidget(ButtonNeu);
    m_knopfAnsicht = new QToolButton(links);
    m_knopfAnsicht->setText(QStringLiteral("Ansicht ändern"));
    m_knopfAnsicht->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_knopfAnsicht->setPopupMode(QToolButton::InstantPopup);
    m_knopfAnsicht->setAutoRaise(true);
    auto *ansichtMenu = new QMenu(m_knopfAnsicht);
    auto *gruppe = new QActionGroup(this);
    // The order must follow the Ansicht enum: the position in this list is cast to it, and
    // ansichtSetzen uses the enum value as index into AnsichtsAktionen.
    const QStringList namen{QStringLiteral("Große Symbole"), QStringLiteral("Normale Symbole"), QStringLiteral("Liste"),
                            QStringLiteral("Details")};
    for (int i = 0; i < namen.size(); ++i) {
        QAction *a = ansichtMenu->addAction(namen.at(i));
        a->setCheckable(true);
        gruppe->addAction(a);
        AnsichtsAktionen << a;
        connect(a, &QAction::triggered, this, [this, i] { ansichtSetzen(Ansicht(i)); });
    }
    m_knopfAnsicht->setMenu(ansichtMenu);
    leiste->addWidget(m_knopfAnsicht);
    leiste->addStretch();
    linksLayout->addLayout(leiste);

    m_ansichten = new QStackedWidget(links);
    ListeSymbole = new QListView(m_ansichten);
    ListeSymbole->setObjectName(QStringLiteral("ListeSymbole"));
    ListeSymbole->setUniformItemSizes(true);
    ListeDetails = new QTreeView(m_ansichten);
    ListeDetails->setObjectName(QStringLiteral("ListeDetails"));
    // The tree serves as a flat table. Folders are not expanded in place; a double click opens
    // them as the new root.
    ListeDetails->setRootIsDecorated(false);
    ListeDetails->setItemsExpandable(false);
    ListeDetails->setSortingEnabled(false);
    ferolt::ui::keepCaptionsWhole(ListeDetails->header());
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(ListeSymbole), static_cast<QAbstractItemView *>(ListeDetails)}) {
        v->setSelectionMode(p.DateiMultiAuswahl ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        // A double click is left out as an edit trigger because it already browses a folder or
        // chooses a file.
        v->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
        // The views have no menu of their own, so the event travels up to contextMenuEvent of the
        // dialog.
        v->setContextMenuPolicy(Qt::DefaultContextMenu);
        connect(v, &QAbstractItemView::doubleClicked, this, &TFO_DateiUndOrdnerAuswahlDialog01::doppelklick);
        m_ansichten->addWidget(v);
    }
    linksLayout->addWidget(m_ansichten, 1);
    dxStatusBar1 = new QStatusBar(links);
    dxStatusBar1->setObjectName(QStringLiteral("dxStatusBar1"));
    dxStatusBar1->setSizeGripEnabled(false);
    StatusAusgewaehlt = new QLabel(dxStatusBar1);
    StatusGesamt = new QLabel(dxStatusBar1);
    dxStatusBar1->addWidget(StatusAusgewaehlt, 1);
    dxStatusBar1->addWidget(StatusGesamt, 1);
    linksLayout->addWidget(dxStatusBar1);

    auto *rechts = new QGroupBox(QStringLiteral("Vorschau"), RzSplitter1);
    auto *rechtsLayout = new QVBoxLayout(rechts);
    ATViewerVorschau = new FilePreview(rechts);
    ATViewerVorschau->setObjectName(QStringLiteral("ATViewerVorschau"));
    rechtsLayout->addWidget(ATViewerVorschau);
    RzSplitter1->addWidget(links);
    RzSplitter1->addWidget(rechts);
    // Extra width is shared 3 to 2 between list and preview.
    RzSplitter1->setStretchFactor(0, 3);
    RzSplitter1->setStretchFactor(1, 2);
    layout->addWidget(RzSplitter1, 1);

    auto *unten = new QHBoxLayout;
    cxImageComboBoxDateiFilter = new QComboBox(this);
    cxImageComboBoxDateiFilter->setObjectName(QStringLiteral("cxImageComboBoxDateiFilter"));
    cxImageComboBoxDateiFilter->setMinimumWidth(220);
    unten->addWidget(cxImageComboBoxDateiFilter);
    unten->addWidget(new QLabel(QStringLiteral("Dateiname:"), this));
    DateiNamenEingabeFeld = new QLineEdit(this);
    DateiNamenEingabeFeld->setObjectName(QStringLiteral("DateiNamenEingabeFeld"));
    unten->addWidget(DateiNamenEingabeFeld, 1);
    ButtonAbbrechen = teile.cancelButton;
    unten->addWidget(teile.openButton);
    unten->addWidget(teile.cancelButton);
    layout->addLayout(unten);

    connect(ActionOeffnen, &QAction::triggered, this, &TFO_DateiUndOrdnerAuswahlDialog01::Oeffnen);
    connect(ActionZurueck, &QAction::triggered, this, [this] { schrittInHistorie(-1); });
    connect(ActionVor, &QAction::triggered, this, [this] { schrittInHistorie(1); });
    connect(ActionAusschneiden, &QAction::triggered, this, [this] { fileclipboard::put(ausgewaehltePfade(), true); });
    connect(ActionKopieren, &QAction::triggered, this, [this] { fileclipboard::put(ausgewaehltePfade(), false); });
    // An empty current folder means the computer list, which offers no folder to paste into.
    connect(ActionEinfuegen, &QAction::triggered, this, [this] {
        if (!m_aktuell.isEmpty())
            fileclipboard::pasteInto(m_aktuell);
    });
    connect(ActionLoeschen, &QAction::triggered, this, &TFO_DateiUndOrdnerAuswahlDialog01::loeschen);
    connect(ActionNeu, &QAction::triggered, this, [this] {
        VirtualShellNewMenu1->popup(ButtonNeu->mapToGlobal(QPoint(0, ButtonNeu->height())));
    });
    connect(ActionNeuerOrdner, &QAction::triggered, this, [this] { NeuesElementAnlegen(true); });
    connect(ActionNeuesTextdokument, &QAction::triggered, this, [this] { NeuesElementAnlegen(false); });
    connect(rkSmartPathPfadanzeige, &PathBar::pathChosen, this, &TFO_DateiUndOrdnerAuswahlDialog01::pfadWaehlen);
    connect(rkSmartPathPfadanzeige, &PathBar::newFolderRequested, this, [this] { NeuesElementAnlegen(true); });
    // Keeps the data module's filter in step with the box, so the caller can read the last one
    // chosen. An emptied box reports index -1, whose data reads as an empty value.
    connect(cxImageComboBoxDateiFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString value = cxImageComboBoxDateiFilter->itemData(index).toString();
        m_proxy->setFilterValue(value);
        m_dm.AusgewaehlterDateiFilter = value;
        gesamtAktualisieren();
    });
    connect(DateiNamenEingabeFeld, &QLineEdit::returnPressed, this, &TFO_DateiUndOrdnerAuswahlDialog01::namensfeldBestaetigt);
    // The history menus are filled just before they open, so they need no update on each change of
    // folder.
    connect(m_knopfZurueck->menu(), &QMenu::aboutToShow, this, &TFO_DateiUndOrdnerAuswahlDialog01::historieMenuesFuellen);
    connect(m_knopfVor->menu(), &QMenu::aboutToShow, this, &TFO_DateiUndOrdnerAuswahlDialog01::historieMenuesFuellen);
    // The file system model loads folders in the background, so rows still arrive after anzeigen
    // has returned. These signals bring the total up to date.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &TFO_DateiUndOrdnerAuswahlDialog01::gesamtAktualisieren);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &TFO_DateiUndOrdnerAuswahlDialog01::gesamtAktualisieren);
    connect(m_fs, &QFileSystemModel::directoryLoaded, this, &TFO_DateiUndOrdnerAuswahlDialog01::gesamtAktualisieren);
    resize(1000, 640);
}

void TFO_DateiUndOrdnerAuswahlDialog01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Later shows must not apply the parameters again: that would reset the filter and jump back
    // to the start folder.
    if (m_angezeigt)
        return;
    m_angezeigt = true;
    if (Global())
        Global()->LayoutSetzen(this, false);
    ParameterAnwenden();
}

// Runs at the first show. The filter is set before the folder is opened, and the start folder
// check is switched on last.
void TFO_DateiUndOrdnerAuswahlDialog01::ParameterAnwenden()
{
    const TOeffnenDialogEingabeParameter &p = m_dm.ZuVerwendendenEingabeParameter;
    applyCommonParameters(p, *m_teile, rkSmartPathPfadanzeige, this);
    // One parameter governs all three. NeuesElementAnlegen tests ActionNeu again, because the path
    // bar can request a folder without going through these actions.
    ActionNeu->setEnabled(p.NeuanlegenOrdnerButtonSichtbar);
    ActionNeuerOrdner->setEnabled(p.NeuanlegenOrdnerButtonSichtbar);
    ActionNeuesTextdokument->setEnabled(p.NeuanlegenOrdnerButtonSichtbar);

    const QString start = p.RootVerzeichnisUebergeben;
    // Disabling the bar closes only one way in. A typed name or a link can still point outside,
    // which is why pfadWaehlen checks too.
    if (p.RootVerzeichnisErzwingen && !start.isEmpty())
        rkSmartPathPfadanzeige->setEnabled(false);

    cxImageComboBoxDateiFilter->clear();
    {
        // Adding the first entry makes it current and would fire the filter handler while the box
        // is still being filled.
        const QSignalBlocker block(cxImageComboBoxDateiFilter);
        for (const FilterEntry &f : filterEntries(p))
            cxImageComboBoxDateiFilter->addItem(f.text, f.value);
    }
    // Index 0 is already current from the blocked filling, so setCurrentIndex sends no signal and
    // the handler's work is done by hand here. Without entries the filter stays as it was.
    if (cxImageComboBoxDateiFilter->count() > 0) {
        cxImageComboBoxDateiFilter->setCurrentIndex(0);
        m_proxy->setFilterValue(cxImageComboBoxDateiFilter->itemData(0).toString());
        m_dm.AusgewaehlterDateiFilter = cxImageComboBoxDateiFilter->itemData(0).toString();
    }
    ATViewerVorschau->setEmptyText(QStringLiteral("(keine Vorschau möglich)"));
    // Without a usable start folder the list shows the computer.
    anzeigen(!start.isEmpty() && QFileInfo(start).isDir() ? startFolder(p) : QString(), true);
    VirtualExplorerListview1()->setFocus();
    // From here on, paths are checked against a locked start folder.
    AbJetztPruefen = true;
}

// The view in use: Details has the tree, the other three share the icon list. Code that reads or
// selects rows asks here, so it works on what the user sees.
QAbstractItemView *TFO_DateiUndOrdnerAuswahlDialog01::VirtualExplorerListview1() const
{
    if (m_ansicht == Details)
        return ListeDetails;
    return ListeSymbole;
}

void TFO_DateiUndOrdnerAuswahlDialog01::ansichtSetzen(Ansicht ansicht)
{
    m_ansicht = ansicht;
    switch (ansicht) {
    case GrosseSymbole:
    case NormaleSymbole: {
        // The grid leaves room for the wrapped name: 64 gives cells of 152 by 104, 32 gives 88 by
        // 72.
        const int size = ansicht == GrosseSymbole ? 64 : 32;
        ListeSymbole->setViewMode(QListView::IconMode);
        ListeSymbole->setIconSize(QSize(size, size));
        ListeSymbole->setGridSize(QSize(size * 2 + 24, size + 40));
        ListeSymbole->setWordWrap(true);
        ListeSymbole->setResizeMode(QListView::Adjust);
        ListeSymbole->setMovement(QListView::Static);
        break;
    }
    case Liste:
        ListeSymbole->setViewMode(QListView::ListMode);
        ListeSymbole->setIconSize(QSize(16, 16));
        // An empty size removes the fixed cells that an icon view set on this same widget.
        ListeSymbole->setGridSize(QSize());
        ListeSymbole->setFlow(QListView::TopToBottom);
        // With the flow from top to bottom, wrapping starts a new column at the lower edge.
        ListeSymbole->setWrapping(true);
        ListeSymbole->setResizeMode(QListView::Adjust);
        break;
    case Details: break;
    }
    m_ansichten->setCurrentWidget(VirtualExplorerListview1());
    // Guards the index in case the actions are not built yet. setChecked does not send triggered,
    // so this does not call the method again.
    if (AnsichtsAktionen.size() > int(ansicht)) {
        AnsichtsAktionen.at(int(ansicht))->setChecked(true);
        m_knopfAnsicht->setIcon(style()->standardIcon(ansicht == Details ? QStyle::SP_FileDialogDetailedView
                                                                         : QStyle::SP_FileDialogListView));
    }
}

// Switches both views between the computer list and the folder model. They share one selection
// model, so a selection survives a change of view.
void TFO_DateiUndOrdnerAuswahlDialog01::modellSetzen(bool computer)
{
    // m_modellGesetzt lets the very first call through even when the flag already has the wanted
    // value. Later calls with the same model keep the selection model and its connection.
    if (m_modellGesetzt && computer == m_computerAngezeigt)
        return;
    m_modellGesetzt = true;
    m_computerAngezeigt = computer;
    QAbstractItemModel *model = computer ? static_cast<QAbstractItemModel *>(m_computer) : m_proxy;
    QItemSelectionModel *alt = m_auswahl;
    // The models must be set first: a view refuses a selection model that belongs to another
    // model.
    ListeSymbole->setModel(model);
    ListeDetails->setModel(model);
    m_auswahl = new QItemSelectionModel(model, this);
    ListeSymbole->setSelectionModel(m_auswahl);
    ListeDetails->setSelectionModel(m_auswahl);
    connect(m_auswahl, &QItemSelectionModel::selectionChanged, this, &TFO_DateiUndOrdnerAuswahlDialog01::auswahlGeaendert);
    // The old one goes only after both views have the new one. On the first call it is null, which
    // delete accepts.
    delete alt;
    // The header has its sections only once the model is set, so the name column is stretched here
    // and not in aufbauen.
    if (!computer) {
        ListeDetails->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        ListeDetails->header()->setStretchLastSection(false);
    }
}

// Entry point for paths from the path bar, the name field and double clicks. A folder is opened, a
// file only marked in its folder, and an empty target leads to the computer list.
void TFO_DateiUndOrdnerAuswahlDialog01::pfadWaehlen(const QString &pfad)
{
    const QString ziel = typedPath(pfad, m_aktuell);
    const QString start = m_dm.ZuVerwendendenEingabeParameter.RootVerzeichnisUebergeben;
    // The lock compares where the path really leads, so "..", links and look-alike names cannot
    // leave the start folder.
    if (AbJetztPruefen && startFolderLocked(m_dm.ZuVerwendendenEingabeParameter) && !isInsideFolder(ziel, start)) {
        // A path outside does not leave the user where he was: after the message the dialog
        // returns to the start folder with a fresh history.
        MeldungFehlerMitTitel(folderViolationText(start), QString::fromUtf16(FolderViolationCaption));
        zurueckSetzenAufStartordner();
        return;
    }
    if (!ziel.isEmpty() && !QFileInfo(ziel).isDir()) {
        if (QFileInfo(ziel).isFile()) {
            anzeigen(QFileInfo(ziel).absolutePath(), true);
            eintragAuswaehlen(QFileInfo(ziel).fileName());
            return;
        }
        // The bar may still show the rejected text, so it is put back to the folder that stays
        // open.
        rkSmartPathPfadanzeige->setPath(m_aktuell);
        MeldungFehler(QStringLiteral("Der Ordner \"") + pfad + QStringLiteral("\" ist nicht vorhanden."));
        return;
    }
    anzeigen(ziel, true);
}

void TFO_DateiUndOrdnerAuswahlDialog01::zurueckSetzenAufStartordner()
{
    // Cleared before the start folder is shown, which then becomes the first entry; Back cannot
    // lead to earlier places.
    m_historie->clear();
    anzeigen(startFolder(m_dm.ZuVerwendendenEingabeParameter), true);
}

// The one place that changes the folder; an empty one means the computer list. merken is false for
// steps through the history, which must not add themselves to it.
void TFO_DateiUndOrdnerAuswahlDialog01::anzeigen(const QString &ordner, bool merken)
{
    m_aktuell = ordner;
    // The model comes first because the root indexes set below have to belong to it.
    modellSetzen(ordner.isEmpty());
    if (ordner.isEmpty()) {
        m_computer->reload();
        ListeSymbole->setRootIndex(QModelIndex());
        ListeDetails->setRootIndex(QModelIndex());
    } else {
        // Makes the model load and watch this folder, so it precedes the lookup of the folder's
        // index.
        m_fs->setRootPath(ordner);
        const QModelIndex root = m_proxy->indexOf(ordner);
        ListeSymbole->setRootIndex(root);
        ListeDetails->setRootIndex(root);
    }
    m_auswahl->clearSelection();
    rkSmartPathPfadanzeige->setPath(ordner);
    if (merken)
        m_historie->visit(ordner);
    ATViewerVorschau->clearPreview();
    DateiNamenEingabeFeld->clear();
    // Must follow the visit above, since the buttons depend on the history.
    knoepfeAktualisieren();
    // Called directly because clearSelection sends no signal when nothing was selected, and the
    // counter would stay unset at the first folder.
    auswahlGeaendert();
    gesamtAktualisieren();
}

// Negative goes back, positive forward. A step that is not possible in that direction does
// nothing.
void TFO_DateiUndOrdnerAuswahlDialog01::schrittInHistorie(int schritte)
{
    const bool moeglich = schritte < 0 ? m_historie->canGoBack() : m_historie->canGoForward();
    if (!moeglich)
        return;
    anzeigen(m_historie->step(schritte), false);
}

void TFO_DateiUndOrdnerAuswahlDialog01::historieMenuesFuellen()
{
    fillHistoryMenus(m_knopfZurueck, m_knopfVor, *m_historie, [this](int schritte) { schrittInHistorie(schritte); });
}

void TFO_DateiUndOrdnerAuswahlDialog01::knoepfeAktualisieren()
{
    // With a locked start folder, Back is off while that folder is shown, even if the history has
    // entries. Both paths are resolved first, so a different spelling of the same folder still
    // matches.
    const bool amStart = startFolderLocked(m_dm.ZuVerwendendenEingabeParameter)
        && resolvedPath(m_aktuell) == resolvedPath(m_dm.ZuVerwendendenEingabeParameter.RootVerzeichnisUebergeben);
    ActionZurueck->setEnabled(m_historie->canGoBack() && !amStart);
    ActionVor->setEnabled(m_historie->canGoForward());
}

// The computer list is addressed by row, the folder model by index, so the model on display
// decides. An invalid index gives an empty path.
QString TFO_DateiUndOrdnerAuswahlDialog01::pfadAus(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    if (m_computerAngezeigt)
        return m_computer->pathAt(index.row());
    return m_proxy->filePath(index);
}

QStringList TFO_DateiUndOrdnerAuswahlDialog01::ausgewaehltePfade() const
{
    QStringList out;
    if (!m_auswahl)
        return out;
    // Asking for column 0 gives one index per row, where the details view would otherwise give one
    // per column.
    for (const QModelIndex &i : m_auswahl->selectedRows(0))
        out << pfadAus(i);
    return out;
}

// The names under the current root in display order, after the filter; rows not loaded yet are
// missing.
QStringList TFO_DateiUndOrdnerAuswahlDialog01::gelisteteNamen() const
{
    QStringList out;
    QAbstractItemView *v = VirtualExplorerListview1();
    QAbstractItemModel *m = v->model();
    if (!m)
        return out;
    for (int r = 0; r < m->rowCount(v->rootIndex()); ++r)
        out << m->index(r, 0, v->rootIndex()).data().toString();
    return out;
}

// Finds the first row whose shown text equals the name exactly, case included, and returns false
// when there is none.
bool TFO_DateiUndOrdnerAuswahlDialog01::eintragAuswaehlen(const QString &name, bool hinzufuegen)
{
    QAbstractItemView *v = VirtualExplorerListview1();
    QAbstractItemModel *m = v->model();
    for (int r = 0; m && r < m->rowCount(v->rootIndex()); ++r) {
        const QModelIndex i = m->index(r, 0, v->rootIndex());
        if (i.data().toString() != name)
            continue;
        // Whole rows are selected because selectedRows counts a row only when all its columns are.
        // Adding to the selection works only with multiple selection; otherwise the new entry
        // replaces the old one.
        const auto flags = QItemSelectionModel::Rows
            | (hinzufuegen && v->selectionMode() == QAbstractItemView::ExtendedSelection ? QItemSelectionModel::Select
                                                                                        : QItemSelectionModel::ClearAndSelect);
        m_auswahl->select(i, flags);
        // NoUpdate moves the current item without touching the selection just made.
        m_auswahl->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        return true;
    }
    return false;
}

// The first selected path fills preview and name field, while the counter covers the whole
// selection. With nothing selected the path is empty, which is no file, so both are cleared.
void TFO_DateiUndOrdnerAuswahlDialog01::auswahlGeaendert()
{
    const QStringList pfade = ausgewaehltePfade();
    const QString erster = pfade.value(0);
    const QFileInfo info(erster);
    if (!m_computerAngezeigt && info.isFile())
        ATViewerVorschau->showFile(erster);
    else
        ATViewerVorschau->clearPreview();
    StatusAusgewaehlt->setText(QStringLiteral("Ausgewählte Objekte") + QStringLiteral(" : ") + QString::number(pfade.size()));
    // Oeffnen compares this text with the first selected name to notice typing. A folder leaves
    // the field empty, so it is not taken for a typed name.
    DateiNamenEingabeFeld->setText(!m_computerAngezeigt && info.isFile() ? info.fileName() : QString());
}

void TFO_DateiUndOrdnerAuswahlDialog01::gesamtAktualisieren()
{
    QAbstractItemView *v = VirtualExplorerListview1();
    // A view without a model counts as 0, as the signals connected in aufbauen could arrive before
    // one is set.
    const int n = v->model() ? v->model()->rowCount(v->rootIndex()) : 0;
    StatusGesamt->setText(QStringLiteral("Gesamte Objekte") + QStringLiteral(" : ") + QString::number(n));
}

void TFO_DateiUndOrdnerAuswahlDialog01::doppelklick(const QModelIndex &index)
{
    const QString pfad = pfadAus(index);
    if (pfad.isEmpty())
        return;
    // A folder, or a link to one, is browsed; a file (or a link to one) is chosen, never run.
    if (QFileInfo(pfad).isDir()) {
        // Goes through pfadWaehlen, so a link that leads out of a locked start folder is stopped
        // there.
        pfadWaehlen(pfad);
        return;
    }
    if (QFileInfo(pfad).isFile()) {
        // Makes this row the only selection before Oeffnen reads it. The change also puts the
        // file's name into the name field, so Oeffnen sees no difference and takes the selection.
        m_auswahl->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Oeffnen();
    }
}

// Handles Enter in the name field, and Oeffnen when the typed name differs from the selection. A
// file is chosen at once, a folder is opened.
void TFO_DateiUndOrdnerAuswahlDialog01::namensfeldBestaetigt()
{
    const QString name = DateiNamenEingabeFeld->text().trimmed();
    // A bare name is looked for in the folder shown; a path is taken wherever the dialog stands,
    // on the computer's places too.
    const bool mitPfad = name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('~'));
    // The computer list has no folder to look up a bare name in, so there only a path goes
    // further.
    if (name.isEmpty() || (!mitPfad && m_aktuell.isEmpty()))
        return;
    const QString pfad = typedPath(name, m_aktuell);
    const TOeffnenDialogEingabeParameter &p = m_dm.ZuVerwendendenEingabeParameter;
    const bool gesperrtDraussen = AbJetztPruefen && startFolderLocked(p) && !isInsideFolder(pfad, p.RootVerzeichnisUebergeben);
    if (!QFileInfo(pfad).isFile()) {
        // A typed path outside a locked start folder goes to pfadWaehlen even if nothing exists
        // there, so the user gets the message about the lock and not the one about a missing file.
        // A bare name may still match a shown entry and is then only marked.
        if (QFileInfo(pfad).isDir() || (mitPfad && gesperrtDraussen))
            pfadWaehlen(pfad);
        else if (mitPfad || !eintragAuswaehlen(name))
            MeldungFehler(QStringLiteral("Die Datei oder der Ordner \"") + name + QStringLiteral("\" ist nicht vorhanden."));
        return;
    }
    // A file named there is chosen as by a double click; a locked start folder is kept to.
    if (gesperrtDraussen) {
        // Reached only when the file lies outside, so this call ends in the message and the return
        // to the start folder.
        pfadWaehlen(pfad);
        return;
    }
    DateienOeffnen({pfad});
}

// Creates an empty folder or text file in the current folder and opens its name for typing.
// Returns the full path, or an empty string when creation is not allowed or fails.
QString TFO_DateiUndOrdnerAuswahlDialog01::NeuesElementAnlegen(bool ordner)
{
    if (m_aktuell.isEmpty() || !ActionNeu->isEnabled())
        return QString();
    const QString name = freeName(m_aktuell, QString::fromUtf16(ordner ? NeuerOrdnerName : NeuesTextdokumentName), ordner);
    const QString pfad = withSlash(m_aktuell) + name;
    bool angelegt = false;
    if (ordner) {
        angelegt = QDir().mkdir(pfad);
    } else {
        QFile f(pfad);
        // NewOnly fails if the file has appeared since the name was picked, so existing content is
        // not overwritten. The file closes at the end of this block and stays empty.
        angelegt = f.open(QIODevice::NewOnly | QIODevice::WriteOnly);
    }
    if (!angelegt) {
        MeldungFehler(QStringLiteral("\"") + pfad + QStringLiteral("\" konnte nicht angelegt werden."));
        return QString();
    }
    // Registered before the editing below: the rename rule may allow the item only because it is
    // in this list, and done uses the list for its cleanup.
    if (ordner)
        NeuAngelegt.addFolder(pfad);
    else
        NeuAngelegt.addFile(pfad);
    m_auswahl->clearSelection();
    const QModelIndex i = m_proxy->indexOf(pfad);
    // An item the filter hides has no index. It still exists and its path is returned, only the
    // selection and the editing are skipped.
    if (i.isValid() && !m_computerAngezeigt) {
        m_auswahl->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (m_proxy->flags(i) & Qt::ItemIsEditable)
            VirtualExplorerListview1()->edit(i);
    }
    return pfad;
}

void TFO_DateiUndOrdnerAuswahlDialog01::loeschen()
{
    // The computer list holds places, not files, so nothing is deleted from there.
    if (m_computerAngezeigt)
        return;
    // The paths are collected before the loop starts, so rows vanishing during the deletion do not
    // disturb it.
    for (const QString &pfad : ausgewaehltePfade())
        Trash::moveToTrash(pfad);
}

void TFO_DateiUndOrdnerAuswahlDialog01::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu offers only new items, so it is pointless when creation is disabled; the base class
    // then gets the event.
    if (!m_dm.ZuVerwendendenEingabeParameter.KontextMenueAnzeigen || !ActionNeu->isEnabled()) {
        FeroltForm::contextMenuEvent(event);
        return;
    }
    VirtualShellNewMenu1->popup(event->globalPos());
}

void TFO_DateiUndOrdnerAuswahlDialog01::Oeffnen()
{
    // A name typed into the field is what "Öffnen" is meant for: the selection, or without one
    // the folder shown, would be chosen in its place.
    const QString getippt = DateiNamenEingabeFeld->text().trimmed();
    const QStringList pfade = ausgewaehltePfade();
    // With a.txt and b.txt selected the field shows the first name, so both are opened. Typing
    // c.txt over it differs from the first selection and goes to the name field's own handling.
    if (!getippt.isEmpty() && (pfade.isEmpty() || QFileInfo(pfade.first()).fileName() != getippt)) {
        namensfeldBestaetigt();
        return;
    }
    // Places selected in the computer list are not handed over as a choice.
    DateienOeffnen(m_computerAngezeigt ? QStringList() : ausgewaehltePfade());
}

// Common end of each choice: turns the paths into the data module's entries and accepts, which
// leads to done.
void TFO_DateiUndOrdnerAuswahlDialog01::DateienOeffnen(const QStringList &pfade)
{
    TDateiSystemEintraege &eintraege = m_dm.AusgewaehlteDateiSystemEintraege;
    // Emptied first, so entries of an earlier choice cannot mix with this one.
    eintraege.clear();
    const TAuswahlRueckgabeTyp art = m_dm.ZuVerwendendenEingabeParameter.AuswahlRueckgabeTyp;
    for (const QString &pfad : pfade) {
        const QFileInfo info(pfad);
        // For artNurDateien, folders are dropped without a message: a folder and a file selected
        // give one entry. For other return types it is enough that the path exists.
        if (art == artNurDateien ? info.isFile() : info.exists())
            eintraege << entryFor(pfad);
    }
    // With nothing selected the folder shown is itself the choice, unless it is a mount point or
    // the computer list is open.
    if (art == artOrdnerUndDateien && pfade.isEmpty() && !m_aktuell.isEmpty() && !isMountPoint(m_aktuell))
        eintraege << folderItselfEntry(m_aktuell);
    accept();
}

// Both accepting and cancelling pass through here, so the cleanup of new items has one place.
void TFO_DateiUndOrdnerAuswahlDialog01::done(int result)
{
    // Needs the final entries, so DateienOeffnen must have filled them before it accepts.
    NeuAngelegt.cleanUp(m_dm.ZuVerwendendenEingabeParameter, result == QDialog::Accepted, m_dm.AusgewaehlteDateiSystemEintraege);
    ATViewerVorschau->clearPreview();
    // After a cancel the stored folder, splitter position and view remain those of the last
    // accepted run.
    if (result == QDialog::Accepted)
        FormEinstellungenSpeichern(m_store.get(), FormularName(this));
    // Callers get just two results: each code other than Accepted becomes Rejected.
    FeroltForm::done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}
