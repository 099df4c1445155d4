/*
 * Lets the user pick one folder from a directory tree, with a path bar, a text field and a back
 * and forward history kept in step with it. ComboboxPfad is the folder in effect. A move in the
 * tree reaches it through auswahlGeaendert(), while typed paths and those from the bar first pass
 * the checks of pfadWaehlen() and then anzeigen(). The widgets are built in the constructor but
 * the parameters are applied at the first show, so the data module has to be filled by then.
 * Oeffnen() leaves the chosen folder in the data module before the dialog closes.
 */
#include "uFO_OrdnerAuswahlDialog01.h"

#include "FileDialogWidgets.h"
#include "uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include <QAction>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

using namespace filedialog;

namespace {
const QString StoreSection = QStringLiteral("cxPropertiesStore1");
}

// Keeps the last folder per user.
struct TFO_OrdnerAuswahlDialog01::Store : PropertiesStore
{
    explicit Store(TFO_OrdnerAuswahlDialog01 *d) : dialog(d) {}
    void storeTo(SettingsText &text) const override
    {
        text.setValue(StoreSection, QStringLiteral("rkSmartPathPfadanzeige.Path"), dialog->rkSmartPathPfadanzeige->path());
        text.setValue(StoreSection, QStringLiteral("VirtualExplorerComboboxOrdner.Path"), dialog->ComboboxPfad);
    }
    void restoreFrom(const SettingsText &text) override
    {
        // Only remembered here: whether the last folder counts is decided in ParameterAnwenden(),
        // once the start folder and its lock are known.
        path = text.value(StoreSection, QStringLiteral("VirtualExplorerComboboxOrdner.Path"));
    }
    TFO_OrdnerAuswahlDialog01 *dialog;
    QString path;
};

TFO_OrdnerAuswahlDialog01::TFO_OrdnerAuswahlDialog01(TFO_DateiUndOrdnerAuswahlDialogDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_store(std::make_unique<Store>(this)), m_historie(std::make_unique<FolderHistory>())
{
    setObjectName(QStringLiteral("FO_OrdnerAuswahlDialog01"));
    setWindowTitle(QStringLiteral("Ordner auswählen"));
    aufbauen();
    FormEinstellungenWiederherstellen(m_store.get(), FormularName(this));
}

TFO_OrdnerAuswahlDialog01::~TFO_OrdnerAuswahlDialog01() = default;

namespace {

// Takes Return and Enter of the watched widget for itself.
class ReturnTaste : public QObject
{
public:
    ReturnTaste(QObject *parent, std::function<void()> aktion) : QObject(parent), m_aktion(std::move(aktion)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                m_aktion();
                // Returning true ends the key press here; otherwise it would go on to the dialog
                // and press its default button.
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_aktion;
};

} // namespace

void TFO_OrdnerAuswahlDialog01::aufbauen()
{
    m_fs = new QFileSystemModel(this);
    // The model is read-only by default, and names could not be edited in the tree then.
    m_fs->setReadOnly(false);
    m_fs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_fs->setRootPath(QString());
    m_proxy = new FileSystemProxy(m_fs, this);
    m_proxy->setObjectName(QStringLiteral("Ordnermodell"));
    // Asked at the time of renaming, so it sees parameters that were set after this was built. The
    // comparison uses resolved paths and concerns only the start folder itself; folders below it
    // can still be renamed.
    m_proxy->setRenameRule([this](const QString &path, bool) {
        const TOeffnenDialogEingabeParameter &par = m_dm.ZuVerwendendenEingabeParameter;
        if (!par.DateienUndOrdnerUmbenennbar)
            return false;
        // The folder the user is kept in keeps its name.
        return !(startFolderLocked(par) && resolvedPath(path) == resolvedPath(startFolder(par)));
    });
    // A rename leaves the current row where it is, so no currentChanged arrives and ComboboxPfad
    // would keep the old name. The list of new folders has to follow as well, because it is kept
    // by path and used again in done().
    connect(m_fs, &QFileSystemModel::fileRenamed, this, [this](const QString &folder, const QString &oldName, const QString &newName) {
        NeuAngelegt.renamed(withSlash(folder) + oldName, withSlash(folder) + newName);
        auswahlGeaendert();
    });

    auto *layout = new QVBoxLayout(this);
    const DialogParts teile = buildDialogParts(this);
    m_teile = std::make_unique<DialogParts>(teile);
    cxGroupBoxHinweis = teile.hintBox;
    cxLabelHinweisfeld = teile.hintLabel;
    layout->addWidget(cxGroupBoxHinweis);

    cxGroupBoxOrdnerauswahl = new QGroupBox(QStringLiteral("Ordnerauswahl"), this);
    auto *box = new QVBoxLayout(cxGroupBoxOrdnerauswahl);
    QStyle *s = style();
    ActionZurueck = teile.back;
    ActionVor = teile.forward;
    ActionAusschneiden = teile.cut;
    ActionKopieren = teile.copy;
    ActionEinfuegen = teile.paste;
    ActionLoeschen = teile.remove;
    ActionOeffnen = teile.open;
    ActionAbbrechen = teile.cancel;
    ActionNeuerOrdner = new QAction(s->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Neuer Ordner"), this);
    auto *leiste = new QHBoxLayout;
    m_knopfZurueck = actionButton(ActionZurueck, cxGroupBoxOrdnerauswahl, true);
    m_knopfVor = actionButton(ActionVor, cxGroupBoxOrdnerauswahl, true);
    leiste->addWidget(m_knopfZurueck);
    leiste->addWidget(m_knopfVor);
    for (QAction *a : {ActionAusschneiden, ActionKopieren, ActionEinfuegen, ActionLoeschen, ActionNeuerOrdner})
        leiste->addWidget(actionButton(a, cxGroupBoxOrdnerauswahl));
    leiste->addStretch();
    box->addLayout(leiste);
    rkSmartPathPfadanzeige = new PathBar(cxGroupBoxOrdnerauswahl);
    rkSmartPathPfadanzeige->setObjectName(QStringLiteral("rkSmartPathPfadanzeige"));
    box->addWidget(rkSmartPathPfadanzeige);
    VirtualExplorerTreeview1 = new QTreeView(cxGroupBoxOrdnerauswahl);
    VirtualExplorerTreeview1->setObjectName(QStringLiteral("VirtualExplorerTreeview1"));
    VirtualExplorerTreeview1->setModel(m_proxy);
    VirtualExplorerTreeview1->setHeaderHidden(true);
    // Column 0 holds the name; the model's other columns are hidden.
    for (int c = 1; c < m_proxy->columnCount(); ++c)
        VirtualExplorerTreeview1->hideColumn(c);
    VirtualExplorerTreeview1->setSelectionMode(QAbstractItemView::SingleSelection);
    VirtualExplorerTreeview1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Milliseconds a dragged item must rest on a closed folder before it opens.
    VirtualExplorerTreeview1->setAutoExpandDelay(600);
    box->addWidget(VirtualExplorerTreeview1, 1);
    layout->addWidget(cxGroupBoxOrdnerauswahl, 1);

    auto *unten = new QHBoxLayout;
    auto *ordnerText = new QLabel(QStringLiteral("Ordner:"), this);
    cxTextEditOrdner = new QLineEdit(this);
    cxTextEditOrdner->setObjectName(QStringLiteral("cxTextEditOrdner"));
    ordnerText->setBuddy(cxTextEditOrdner);
    unten->addWidget(ordnerText);
    unten->addWidget(cxTextEditOrdner, 1);
    ButtonOeffnen = teile.openButton;
    ButtonAbbrechen = teile.cancelButton;
    unten->addWidget(teile.openButton);
    unten->addWidget(teile.cancelButton);
    layout->addLayout(unten);

    connect(ActionOeffnen, &QAction::triggered, this, &TFO_OrdnerAuswahlDialog01::Oeffnen);
    connect(ActionZurueck, &QAction::triggered, this, [this] { schrittInHistorie(-1); });
    connect(ActionVor, &QAction::triggered, this, [this] { schrittInHistorie(1); });
    connect(ActionAusschneiden, &QAction::triggered, this, [this] {
        // Cut and copy take the tree's current folder and do nothing without one. Paste goes into
        // ComboboxPfad, which can be set even when the tree has no row for it.
        if (const QString o = ausgewaehlterOrdner(); !o.isEmpty())
            fileclipboard::put({o}, true);
    });
    connect(ActionKopieren, &QAction::triggered, this, [this] {
        if (const QString o = ausgewaehlterOrdner(); !o.isEmpty())
            fileclipboard::put({o}, false);
    });
    connect(ActionEinfuegen, &QAction::triggered, this, [this] {
        if (!ComboboxPfad.isEmpty())
            fileclipboard::pasteInto(ComboboxPfad);
    });
    connect(ActionLoeschen, &QAction::triggered, this, &TFO_OrdnerAuswahlDialog01::loeschen);
    connect(ActionNeuerOrdner, &QAction::triggered, this, [this] { NeuenOrdnerAnlegen(); });
    connect(rkSmartPathPfadanzeige, &PathBar::pathChosen, this, &TFO_OrdnerAuswahlDialog01::pfadWaehlen);
    // Return in the field goes to the typed folder and stays in the dialog (not its "Öffnen").
    cxTextEditOrdner->installEventFilter(new ReturnTaste(cxTextEditOrdner, [this] {
        // The field is rewritten afterwards in every case, so a refused or blank input gives way
        // to the folder in effect.
        if (const QString text = cxTextEditOrdner->text().trimmed(); !text.isEmpty())
            pfadWaehlen(text);
        cxTextEditOrdner->setText(QDir::toNativeSeparators(ComboboxPfad));
    }));
    connect(rkSmartPathPfadanzeige, &PathBar::newFolderRequested, this, [this] { NeuenOrdnerAnlegen(); });
    // setModel() gives the tree a new selection model, so this connection has to come after it.
    connect(VirtualExplorerTreeview1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFO_OrdnerAuswahlDialog01::auswahlGeaendert);
    // The folders load in the background: the shown folder is brought into view once they are
    // there, until the user moves in the tree (loads go on while other programs make folders).
    m_zeilenHalter = new ShownRowsHolder(VirtualExplorerTreeview1);
    connect(m_fs, &QFileSystemModel::directoryLoaded, this, [this] {
        if (m_zeilenHalter->followsCurrent() && VirtualExplorerTreeview1->currentIndex().isValid())
            VirtualExplorerTreeview1->scrollTo(VirtualExplorerTreeview1->currentIndex());
    });
    // Filled just before opening, because the history changes with each folder visited.
    connect(m_knopfZurueck->menu(), &QMenu::aboutToShow, this, &TFO_OrdnerAuswahlDialog01::historieMenuesFuellen);
    connect(m_knopfVor->menu(), &QMenu::aboutToShow, this, &TFO_OrdnerAuswahlDialog01::historieMenuesFuellen);
    resize(560, 620);
}

void TFO_OrdnerAuswahlDialog01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // A dialog can be shown more than once. Applying the parameters again would throw the user
    // back to the start folder.
    if (m_angezeigt)
        return;
    m_angezeigt = true;
    if (Global())
        Global()->LayoutSetzen(this, false);
    ParameterAnwenden();
}

void TFO_OrdnerAuswahlDialog01::ParameterAnwenden()
{
    const TOeffnenDialogEingabeParameter &p = m_dm.ZuVerwendendenEingabeParameter;
    applyCommonParameters(p, *m_teile, rkSmartPathPfadanzeige, this);
    ActionNeuerOrdner->setEnabled(p.NeuanlegenOrdnerButtonSichtbar);

    // Start folder, lock and last folder are settled in this order: first the tree is limited,
    // then the target is chosen, and only then is it shown.
    const QString start = startFolder(p);
    const bool vorhanden = !start.isEmpty() && QFileInfo(start).isDir();
    if (vorhanden && p.RootVerzeichnisErzwingen && p.DateiAuswahlAufrufStelle == daasKonfiguration) {
        // The configuration's folder is chosen as it is, never one of its sub-folders.
        KonfigurationsPfad = withSlash(start);
        m_proxy->setChildlessFolder(start);
    }
    if (startFolderLocked(p)) {
        // The tree is rooted one level higher, so that the locked folder itself appears as a row
        // and can be chosen: for "C:/Daten/Kunde" the root is "C:/Daten". "/" has no parent, so
        // the invalid index, the model's own root, is used there.
        m_proxy->setTopFolder(start);
        const QString oben = QFileInfo(start).absolutePath();
        VirtualExplorerTreeview1->setRootIndex(start == QLatin1String("/") ? QModelIndex() : m_proxy->indexOf(oben));
    }
    // A given folder wins over the last one; the last one counts only inside a locked folder.
    QString ziel;
    if (vorhanden)
        ziel = start;
    else if (const QString letzter = withoutSlash(m_store->path); !letzter.isEmpty() && QFileInfo(letzter).isDir())
        ziel = letzter;
    // With the lock on "C:/Daten", a last folder "C:/Temp" is replaced by "C:/Daten".
    if (startFolderLocked(p) && !isInsideFolder(ziel, start))
        ziel = start;
    anzeigen(ziel, true);
    // Without a folder there is nothing to open; auswahlGeaendert() switches the action on with
    // the first one chosen.
    ActionOeffnen->setEnabled(!ziel.isEmpty());
    VirtualExplorerTreeview1->setFocus();
}

// Checks in the order lock, existence, display. An empty target passes the existence check and
// leads to the state without a chosen folder.
void TFO_OrdnerAuswahlDialog01::pfadWaehlen(const QString &pfad)
{
    const TOeffnenDialogEingabeParameter &p = m_dm.ZuVerwendendenEingabeParameter;
    const QString ziel = typedPath(pfad, ComboboxPfad);
    // The lock compares where the path really leads: "..", links and look-alike names stay out.
    if (startFolderLocked(p) && !isInsideFolder(ziel, startFolder(p))) {
        MeldungFehlerMitTitel(folderViolationText(p.RootVerzeichnisUebergeben), QString::fromUtf16(FolderViolationCaption));
        // Emptied before the start folder is shown, which then becomes the first entry, so Back
        // cannot lead to anything visited earlier.
        m_historie->clear();
        anzeigen(startFolder(p), true);
        return;
    }
    if (!ziel.isEmpty() && !QFileInfo(ziel).isDir()) {
        // The bar may already show the refused path, so it is set back; the folder in effect does
        // not change.
        rkSmartPathPfadanzeige->setPath(ComboboxPfad);
        MeldungFehler(QStringLiteral("Der Ordner \"") + pfad + QStringLiteral("\" ist nicht vorhanden."));
        return;
    }
    anzeigen(ziel, true);
}

// Shows a folder everywhere at once. Steps through the history pass merken as false, since a step
// that recorded itself as a new visit would disturb the list it moves in.
void TFO_OrdnerAuswahlDialog01::anzeigen(const QString &ordner, bool merken)
{
    // Held in a member because setCurrentIndex() below reaches auswahlGeaendert() through a signal
    // that cannot carry the flag.
    m_merken = merken;
    // Follow the current row again, so that the view scrolls to it when its folder finishes
    // loading, even if the user had moved in the tree before.
    m_zeilenHalter->followCurrent();
    if (ordner.isEmpty()) {
        // auswahlGeaendert() ignores an invalid index, so the path, the field and the bar are
        // cleared by hand.
        VirtualExplorerTreeview1->setCurrentIndex(QModelIndex());
        ComboboxPfad.clear();
        cxTextEditOrdner->clear();
        rkSmartPathPfadanzeige->setPath(QString());
        if (merken)
            m_historie->visit(QString());
    } else {
        const QModelIndex i = m_proxy->indexOf(ordner);
        VirtualExplorerTreeview1->setCurrentIndex(i);
        VirtualExplorerTreeview1->scrollTo(i);
        if (i.isValid()) {
            // Called directly because currentChanged is not sent when the row was already the
            // current one.
            auswahlGeaendert();
        } else {
            // The tree has no row for this folder, so its path is set without the tree. Opening,
            // pasting and making a new folder work from ComboboxPfad; cut, copy and delete find no
            // current row and do nothing.
            ComboboxPfad = ordner;
            cxTextEditOrdner->setText(QDir::toNativeSeparators(ordner));
            rkSmartPathPfadanzeige->setPath(ordner);
            if (merken)
                m_historie->visit(ordner);
        }
    }
    // Back to recording, since later moves in the tree come straight from the user and belong in
    // the history.
    m_merken = true;
    knoepfeAktualisieren();
}

// Asks only the tree; the folder in effect can differ when it has no row there.
QString TFO_OrdnerAuswahlDialog01::ausgewaehlterOrdner() const
{
    const QModelIndex i = VirtualExplorerTreeview1->currentIndex();
    return i.isValid() ? withoutSlash(m_proxy->filePath(i)) : QString();
}

void TFO_OrdnerAuswahlDialog01::auswahlGeaendert()
{
    const QString ordner = ausgewaehlterOrdner();
    // Losing the current row does not clear the folder in effect; only anzeigen() with an empty
    // path does that.
    if (ordner.isEmpty())
        return;
    ComboboxPfad = ordner;
    cxTextEditOrdner->setText(QDir::toNativeSeparators(ordner));
    // The bar is left alone when it differs only in case, as with "C:/Daten" and "c:/daten".
    if (rkSmartPathPfadanzeige->path().compare(ordner, Qt::CaseInsensitive) != 0)
        rkSmartPathPfadanzeige->setPath(ordner);
    if (m_merken)
        m_historie->visit(ordner);
    ActionOeffnen->setEnabled(true);
    knoepfeAktualisieren();
}

void TFO_OrdnerAuswahlDialog01::schrittInHistorie(int schritte)
{
    // Negative steps go back, positive ones forward. Both the buttons and the menu entries come
    // through here, and step() is not called when nothing lies in that direction.
    const bool moeglich = schritte < 0 ? m_historie->canGoBack() : m_historie->canGoForward();
    if (moeglich)
        anzeigen(m_historie->step(schritte), false);
}

void TFO_OrdnerAuswahlDialog01::historieMenuesFuellen()
{
    fillHistoryMenus(m_knopfZurueck, m_knopfVor, *m_historie, [this](int schritte) { schrittInHistorie(schritte); });
}

void TFO_OrdnerAuswahlDialog01::knoepfeAktualisieren()
{
    const TOeffnenDialogEingabeParameter &p = m_dm.ZuVerwendendenEingabeParameter;
    // In the locked start folder the Back button stays off, even if the history holds earlier
    // entries.
    const bool amStart = startFolderLocked(p) && resolvedPath(ComboboxPfad) == resolvedPath(startFolder(p));
    ActionZurueck->setEnabled(m_historie->canGoBack() && !amStart);
    ActionVor->setEnabled(m_historie->canGoForward());
}

// Returns the path of the new folder, or an empty string when none was made. The action's state is
// tested here because the path bar can also ask for a new folder, without going through the
// action.
QString TFO_OrdnerAuswahlDialog01::NeuenOrdnerAnlegen()
{
    if (ComboboxPfad.isEmpty() || !ActionNeuerOrdner->isEnabled())
        return QString();
    const QString pfad = withSlash(ComboboxPfad) + freeFolderNameWithoutBlank(ComboboxPfad, QString::fromUtf16(NeuerOrdnerName));
    if (!QDir().mkpath(pfad)) {
        MeldungFehler(QStringLiteral("\"") + pfad + QStringLiteral("\" konnte nicht angelegt werden."));
        return QString();
    }
    // Noted for the clean-up in done(); showing it next makes it the folder in effect, so Open
    // would return it.
    NeuAngelegt.addFolder(pfad);
    anzeigen(pfad, true);
    return pfad;
}

void TFO_OrdnerAuswahlDialog01::loeschen()
{
    const QString ordner = ausgewaehlterOrdner();
    const TOeffnenDialogEingabeParameter &p = m_dm.ZuVerwendendenEingabeParameter;
    if (ordner.isEmpty() || ordner == QLatin1String("/"))
        return;
    // The folder the caller keeps the user in is not the user's to throw away.
    if ((startFolderLocked(p) || !KonfigurationsPfad.isEmpty()) && resolvedPath(ordner) == resolvedPath(startFolder(p)))
        return;
    // Taken before deleting, as the place to go to afterwards. When OrdnerLoeschen() returns
    // false, the display stays where it is.
    const QString oben = QFileInfo(ordner).absolutePath();
    if (OrdnerLoeschen(ordner, false, true))
        anzeigen(oben, true);
}

void TFO_OrdnerAuswahlDialog01::Oeffnen()
{
    // A folder typed into the field and not gone to by Return is the one chosen; one the dialog
    // refuses (not there, outside the locked folder) keeps it open. It was dropped silently.
    if (const QString getippt = cxTextEditOrdner->text().trimmed();
        !getippt.isEmpty() && getippt != QDir::toNativeSeparators(ComboboxPfad)) {
        // Worked out before pfadWaehlen(), which changes ComboboxPfad and with it the base handed
        // to typedPath().
        const QString ziel = typedPath(getippt, ComboboxPfad);
        pfadWaehlen(getippt);
        // pfadWaehlen() returns nothing, so success is read from ComboboxPfad. In "C:/A" with
        // "C:/Fehlt" typed and not there, ComboboxPfad is still "C:/A"; the two differ, the field
        // goes back to "C:/A" and the dialog stays open.
        if (ziel.isEmpty() || resolvedPath(ComboboxPfad) != resolvedPath(ziel)) {
            cxTextEditOrdner->setText(QDir::toNativeSeparators(ComboboxPfad));
            return;
        }
    }
    TDateiSystemEintrag e;
    // ComboboxPfad comes first because it also holds folders without a row in the tree.
    const QString ordner = !ComboboxPfad.isEmpty() ? ComboboxPfad : ausgewaehlterOrdner();
    // The whole folder goes into Pfad with a closing slash, "C:/Daten" as "C:/Daten/", and Name
    // stays empty.
    e.Pfad = withSlash(ordner);
    // Has to be set before accept(), which runs done(), where the clean-up is given these entries.
    m_dm.AusgewaehlteDateiSystemEintraege = {e};
    accept();
}

// Every way of closing ends here. The clean-up of new folders learns whether the choice was
// accepted and what was chosen; the last folder is saved only on OK, so cancelling keeps the one
// stored before. Any result other than Accepted is passed on as Rejected.
void TFO_OrdnerAuswahlDialog01::done(int result)
{
    NeuAngelegt.cleanUp(m_dm.ZuVerwendendenEingabeParameter, result == QDialog::Accepted, m_dm.AusgewaehlteDateiSystemEintraege);
    if (result == QDialog::Accepted)
        FormEinstellungenSpeichern(m_store.get(), FormularName(this));
    FeroltForm::done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}
