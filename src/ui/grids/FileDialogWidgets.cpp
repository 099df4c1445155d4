/*
 * Supplies the parts that the file and folder dialogs are built from: path bar, history, shared
 * actions and buttons, filtered models, file clipboard and preview. The path bar only reports a
 * chosen path by signal and shows it once setPath is called, so the dialog decides whether to go
 * there. In the path bar and the history menus an empty path stands for "Computer", whose places
 * come from computerPlaces, as do those of ComputerModel. Filtering and preview kinds follow the
 * rules of FileDialogRules. The file clipboard is shared by the whole process, while the other
 * state belongs to the single objects.
 */
#include "FileDialogWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileIconProvider>
#include <QDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"

namespace filedialog {

namespace {

// Typing "Escape" leaves the field and shows the buttons again.
class PathEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Runs on Escape and also whenever the field loses the focus, so it must cope with being
    // called twice. Without it the field is a plain line edit.
    std::function<void()> onEscape;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && onEscape) {
            onEscape();
            // Accepted here, so that the key does not travel on to the dialog, which would close
            // on Escape.
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        // A click elsewhere gives up the typed text just as Escape does; only Return sends it.
        QLineEdit::focusOutEvent(event);
        if (onEscape)
            onEscape();
    }
};

constexpr int MaxMenuFolders = 300;

} // namespace

PathBar::PathBar(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);
    m_crumbs = new QWidget(m_stack);
    m_crumbLayout = new QHBoxLayout(m_crumbs);
    m_crumbLayout->setContentsMargins(2, 0, 2, 0);
    m_crumbLayout->setSpacing(0);
    auto *edit = new PathEdit(m_stack);
    edit->setObjectName(QStringLiteral("PfadEingabe"));
    // Switching to the buttons hides the field, which can take its focus and call this again. The
    // test makes the second call do nothing.
    edit->onEscape = [this] {
        if (m_stack->currentWidget() == m_edit)
            m_stack->setCurrentWidget(m_crumbs);
    };
    m_edit = edit;
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        // The text goes out trimmed but not resolved: "~" or a relative path still has to be
        // turned into a folder by the receiver. The buttons show the old path until setPath is
        // called.
        const QString typed = m_edit->text().trimmed();
        m_stack->setCurrentWidget(m_crumbs);
        emit pathChosen(typed);
    });
    m_stack->addWidget(m_crumbs);
    m_stack->addWidget(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Needs all the members made above. With m_path still empty it shows "Computer" alone.
    rebuild();
}

// Ends any typing and draws the buttons anew. It emits no pathChosen, so a dialog can call it in
// answer to that signal without starting a loop.
void PathBar::setPath(const QString &path)
{
    m_path = path.isEmpty() ? QString() : withoutSlash(path);
    m_stack->setCurrentWidget(m_crumbs);
    rebuild();
}

void PathBar::startEditing()
{
    // The word shown for the empty path is one that typedPath turns back into an empty path, so
    // Return without a change stays at "Computer".
    m_edit->setText(m_path.isEmpty() ? QString::fromUtf16(ComputerText) : m_path);
    m_stack->setCurrentWidget(m_edit);
    m_edit->setFocus();
    m_edit->selectAll();
}

QStringList PathBar::crumbTexts() const
{
    QStringList out;
    // The buttons are children of m_crumbs in the order in which rebuild made them, hence from
    // left to right. The free part at the end is a button too, but stands for no folder.
    for (QToolButton *b : m_crumbs->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (b->objectName() != QLatin1String("PfadFreierTeil"))
            out << b->text();
    return out;
}

void PathBar::rebuild()
{
    // A layout item does not own its widget, so both are deleted. Each button takes its menu along
    // as its child.
    while (QLayoutItem *item = m_crumbLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The folders from "Computer" down: "Computer", "/", "home", ...
    QList<QPair<QString, QString>> crumbs{{QString::fromUtf16(ComputerText), QString()}};
    if (!m_path.isEmpty()) {
        crumbs << qMakePair(QStringLiteral("/"), QStringLiteral("/"));
        // Grows with each part: "/home/x" gives "home" with "/home" and then "x" with "/home/x",
        // after "Computer" and "/".
        QString sofar;
        for (const QString &part : m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            sofar += QLatin1Char('/') + part;
            crumbs << qMakePair(part, sofar);
        }
    }
    for (int i = 0; i < crumbs.size(); ++i) {
        auto *b = new QToolButton(m_crumbs);
        b->setText(crumbs.at(i).first);
        b->setAutoRaise(true);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        auto *menu = new QMenu(b);
        const QString folder = crumbs.at(i).second;
        const bool last = i == crumbs.size() - 1;
        // The menu is filled each time it opens, so it shows the folders as they are then, and
        // rebuild reads nothing from the disk.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, folder, last] { fillMenu(menu, folder, last); });
        b->setMenu(menu);
        connect(b, &QToolButton::clicked, this, [this, folder] { emit pathChosen(folder); });
        m_crumbLayout->addWidget(b);
    }
    // The space behind the last folder is a button without text; a click on it starts the typing.
    // Its stretch of 1 takes up the spare width and keeps the folders at the left.
    auto *rest = new QToolButton(m_crumbs);
    rest->setObjectName(QStringLiteral("PfadFreierTeil"));
    rest->setAutoRaise(true);
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rest->setToolTip(QStringLiteral("Pfad eingeben"));
    connect(rest, &QToolButton::clicked, this, &PathBar::startEditing);
    m_crumbLayout->addWidget(rest, 1);
}

// Lists what lies directly below one button of the bar. The old entries go first, as the same menu
// is filled again at every opening.
void PathBar::fillMenu(QMenu *menu, const QString &folder, bool last)
{
    menu->clear();
    if (folder.isEmpty()) {
        for (const ComputerPlace &p : computerPlaces()) {
            const QString path = p.path;
            menu->addAction(p.caption, this, [this, path] { emit pathChosen(path); });
        }
    } else {
        const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        // The cap limits only the entries made here; entryList has already read and sorted the
        // whole folder, so the first 300 names in alphabetical order appear.
        for (int i = 0; i < names.size() && i < MaxMenuFolders; ++i) {
            const QString path = withSlash(folder) + names.at(i);
            menu->addAction(names.at(i), this, [this, path] { emit pathChosen(path); });
        }
    }
    // Offered only at the last button: the request carries no path, so it can only mean the
    // current folder. "Computer" is left out, as it is no folder in which something could be
    // created.
    if (last && m_newFolder && !folder.isEmpty()) {
        menu->addSeparator();
        menu->addAction(QString::fromUtf16(NeuerOrdnerName), this, &PathBar::newFolderRequested);
    }
}

void FolderHistory::visit(const QString &path)
{
    // Showing the current folder again adds nothing and keeps the way forward. This is also why a
    // visit right after step() with the same path does no damage.
    if (m_pos >= 0 && m_entries.at(m_pos) == path)
        return;
    // Drops what lies ahead. With A, B, C and the position at B (1), a visit to D cuts the list to
    // two entries and makes it A, B, D with the position at 2. After clear the position is -1 and
    // the list starts from nothing.
    m_entries.resize(m_pos + 1);
    m_entries << path;
    m_pos = m_entries.size() - 1;
}

void FolderHistory::clear()
{
    m_entries.clear();
    m_pos = -1;
}

// Moves by several places at once, negative for back. A step beyond either end returns an empty
// text and leaves the position where it is.
QString FolderHistory::step(int offset)
{
    const qsizetype target = m_pos + offset;
    if (m_pos < 0 || target < 0 || target >= m_entries.size())
        return QString();
    m_pos = target;
    return m_entries.at(m_pos);
}

// Nearest first, so entry i lies i + 1 steps back; fillHistoryMenus counts on this order.
QStringList FolderHistory::behind() const
{
    QStringList out;
    for (qsizetype i = m_pos - 1; i >= 0; --i)
        out << m_entries.at(i);
    return out;
}

QStringList FolderHistory::ahead() const
{
    QStringList out;
    // Nearest first as well. With the position at -1 the loop would start at 0, and the test for 1
    // ends it at once.
    for (qsizetype i = m_pos + 1; i >= 1 && i < m_entries.size(); ++i)
        out << m_entries.at(i);
    return out;
}

QToolButton *actionButton(QAction *action, QWidget *parent, bool withMenu)
{
    auto *b = new QToolButton(parent);
    // Text, icon, tooltip and enabled state now follow the action, so callers change the action
    // and not the button.
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    // The menu starts empty and is filled by fillHistoryMenus. This popup mode gives the arrow its
    // own area, while a click on the rest still triggers the action.
    if (withMenu) {
        b->setMenu(new QMenu(b));
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return b;
}

// Both buttons need a menu, as actionButton makes it with withMenu set, because menu() is used
// here without a test.
void fillHistoryMenus(QToolButton *back, QToolButton *forward, const FolderHistory &history,
                      const std::function<void(int offset)> &step)
{
    auto fill = [&step](QMenu *menu, const QStringList &paths, int sign) {
        menu->clear();
        for (int i = 0; i < paths.size(); ++i) {
            const QString text = paths.at(i).isEmpty() ? QString::fromUtf16(ComputerText) : paths.at(i);
            // step is copied into each entry, since the caller's function may be gone when the
            // user clicks. The third entry of the back menu has i = 2 and calls step(-3).
            menu->addAction(text, menu, [step, i, sign] { step(sign * (i + 1)); });
        }
    };
    fill(back->menu(), history.behind(), -1);
    fill(forward->menu(), history.ahead(), 1);
}

// Makes the shared parts as children of the dialog, which therefore deletes them. Placing them in
// a layout is left to the caller.
DialogParts buildDialogParts(QDialog *dialog)
{
    DialogParts d;
    d.hintBox = new QGroupBox(QStringLiteral("Hinweis"), dialog);
    d.hintBox->setObjectName(QStringLiteral("cxGroupBoxHinweis"));
    auto *hint = new QVBoxLayout(d.hintBox);
    d.hintLabel = new QLabel(d.hintBox);
    d.hintLabel->setObjectName(QStringLiteral("cxLabelHinweisfeld"));
    d.hintLabel->setWordWrap(true);
    hint->addWidget(d.hintLabel);
    QStyle *s = dialog->style();
    d.back = new QAction(s->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Zurück"), dialog);
    d.forward = new QAction(s->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Vorwärts"), dialog);
    d.cut = new QAction(QIcon::fromTheme(QStringLiteral("edit-cut")), QStringLiteral("Ausschneiden"), dialog);
    d.copy = new QAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("Kopieren"), dialog);
    d.paste = new QAction(QIcon::fromTheme(QStringLiteral("edit-paste")), QStringLiteral("Einfügen"), dialog);
    d.remove = new QAction(s->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Löschen"), dialog);
    d.open = new QAction(QStringLiteral("Öffnen"), dialog);
    d.open->setShortcut(Qt::Key_F10);
    d.cancel = new QAction(QStringLiteral("Abbrechen"), dialog);
    d.cancel->setShortcut(Qt::Key_F11);
    // A shortcut works only when its action belongs to a widget; without this line F10 and F11
    // would do nothing.
    dialog->addActions({d.open, d.cancel});
    auto *open = new TAdvGlassButtonFerolt(d.open->text(), dialog);
    open->setObjectName(QStringLiteral("ButtonOeffnen"));
    auto *cancel = new TAdvGlassButtonFerolt(d.cancel->text(), dialog);
    cancel->setObjectName(QStringLiteral("ButtonAbbrechen"));
    // Clicks are passed on to the actions, so button and key take the same way, and a disabled
    // action ignores both.
    QObject::connect(open, &QPushButton::clicked, d.open, &QAction::trigger);
    QObject::connect(cancel, &QPushButton::clicked, d.cancel, &QAction::trigger);
    // These buttons have no default action, so the enabled state has to be carried over by hand.
    // The action's pointer is copied, because d is a local value that is returned.
    QObject::connect(d.open, &QAction::changed, open, [a = d.open, open] { open->setEnabled(a->isEnabled()); });
    // Only cancelling gets its effect here; what happens on opening has to be connected to d.open
    // by the dialog.
    QObject::connect(d.cancel, &QAction::triggered, dialog, &QDialog::reject);
    d.openButton = open;
    d.cancelButton = cancel;
    return d;
}

void applyCommonParameters(const TOeffnenDialogEingabeParameter &p, const DialogParts &parts, PathBar *bar,
                           QDialog *dialog)
{
    parts.cancelButton->setVisible(p.AbbrechenButtonSichtbar);
    // These settings do not hide the actions but enable or disable them, which greys out their
    // buttons and stops their shortcuts too.
    parts.remove->setEnabled(p.LoeschenOrdnerButtonSichtbar);
    parts.cut->setEnabled(p.AusschneidenOrdnerButtonSichtbar);
    parts.copy->setEnabled(p.KopierenOrdnerButtonSichtbar);
    parts.paste->setEnabled(p.EinfuegenOrdnerButtonSichtbar);
    bar->setNewFolderOffered(p.NeuanlegenOrdnerButtonSichtbar);
    dialog->setWindowTitle(p.UebergabeFormularCaption.isEmpty() ? QStringLiteral("Öffnen ...") : p.UebergabeFormularCaption);
    parts.hintLabel->setText(p.UebergabeFormularTitel);
    // Without a text the whole box disappears, so no empty frame is left.
    parts.hintBox->setVisible(!p.UebergabeFormularTitel.isEmpty());
}

// Keeps the top row in its place while rows come, go or are sorted: the signals before a change
// store it, those after it scroll back. While m_follow is set nothing is held, until the user
// takes over the scrolling. The view must already have its model, as a model set later is not
// watched.
ShownRowsHolder::ShownRowsHolder(QAbstractItemView *view) : QObject(view), m_view(view)
{
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    // actionTriggered comes from the user working the bar and not from setValue, so scrolling done
    // by the program does not end the following.
    for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { m_follow = false; });
    QAbstractItemModel *model = view->model();
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &ShownRowsHolder::remember);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ShownRowsHolder::remember);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &ShownRowsHolder::remember);
    // Connected after the view's own slots: the view has taken the change in when these run.
    connect(model, &QAbstractItemModel::rowsInserted, this, &ShownRowsHolder::restore);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ShownRowsHolder::restore);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ShownRowsHolder::restore);
}

bool ShownRowsHolder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    // Key presses arrive at the view itself, mouse presses and the wheel at its viewport, so both
    // are watched. The events are only noticed here and still reach their receiver.
    if ((watched == m_view && t == QEvent::KeyPress)
        || (watched == m_view->viewport() && (t == QEvent::MouseButtonPress || t == QEvent::Wheel)))
        m_follow = false;
    return QObject::eventFilter(watched, event);
}

void ShownRowsHolder::remember()
{
    // A valid m_top means that a change is already under way; the first position noted is the one
    // to return to.
    if (m_follow || m_top.isValid())
        return;
    m_top = m_view->indexAt(QPoint(1, 1));
    // Negative when the top row is partly scrolled out, for example -6 when six of its pixels are
    // hidden.
    m_offset = m_view->visualRect(m_top).top();
}

void ShownRowsHolder::restore()
{
    // The position is emptied before anything else, so the next change starts anew even when this
    // one returns early. The persistent index moves along with its row and turns invalid if the
    // row was removed; then the view is left alone.
    const QPersistentModelIndex top = std::exchange(m_top, QPersistentModelIndex());
    if (m_follow || !top.isValid())
        return;
    // Laid out now, so the scroll range already holds the new rows.
    m_view->doItemsLayout();
    // Puts the row at 0; subtracting an offset of -6 then moves the bar from 200 to 206 and hides
    // the same six pixels again. This counts only when scrolling by pixel, as otherwise the bar's
    // value counts rows.
    m_view->scrollTo(top, QAbstractItemView::PositionAtTop);
    // The part of the top row that was scrolled out stays out.
    if (m_view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
        m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() - m_offset);
}

FileSystemProxy::FileSystemProxy(QFileSystemModel *source, QObject *parent)
    : QSortFilterProxyModel(parent), m_fs(source)
{
    setSourceModel(source);
    // An accepted child does not bring back a refused parent, which is why filterAcceptsRow has to
    // let the way down to the top folder through by itself.
    setRecursiveFilteringEnabled(false);
}

QString FileSystemProxy::filePath(const QModelIndex &proxyIndex) const
{
    return m_fs->filePath(mapToSource(proxyIndex));
}

bool FileSystemProxy::isDir(const QModelIndex &proxyIndex) const { return m_fs->isDir(mapToSource(proxyIndex)); }

// Invalid when the filter hides the path, so callers have to test the result.
QModelIndex FileSystemProxy::indexOf(const QString &path) const { return mapFromSource(m_fs->index(path)); }

void FileSystemProxy::setFilterValue(const QString &value)
{
    // "*.*" is the value that lets everything through in fileMatchesFilter.
    m_filter = value.isEmpty() ? QStringLiteral("*.*") : value;
    invalidateFilter();
}

void FileSystemProxy::setTopFolder(const QString &folder)
{
    // Cleaned and without a closing slash, as filterAcceptsRow compares it as text with the paths
    // of the model. An empty folder lifts the limit.
    m_top = folder.isEmpty() ? QString() : withoutSlash(QDir::cleanPath(folder));
    invalidateFilter();
}

// The folder itself stays visible, but nothing below it is shown; an empty path lifts this again.
void FileSystemProxy::setChildlessFolder(const QString &folder)
{
    m_childless = folder.isEmpty() ? QString() : withoutSlash(QDir::cleanPath(folder));
    invalidateFilter();
}

Qt::ItemFlags FileSystemProxy::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
    if (!index.isValid())
        return f;
    // The rule is asked anew for each item. Without a rule nothing can be renamed, whatever the
    // file-system model allows.
    if (m_renameRule && m_renameRule(filePath(index), isDir(index)))
        f |= Qt::ItemIsEditable;
    else
        f &= ~Qt::ItemIsEditable;
    return f;
}

QVariant FileSystemProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    // In the column order of QFileSystemModel: name, size, type, date. Other sections and roles
    // get the answer of the base class.
    static const QStringList captions{QStringLiteral("Name"), QStringLiteral("Größe"), QStringLiteral("Typ"),
                                      QStringLiteral("Änderungsdatum")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions.at(section);
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool FileSystemProxy::hasChildren(const QModelIndex &parent) const
{
    // Goes with filterAcceptsRow, which refuses the rows in this folder. The file-system model can
    // report children before it has read a folder, and the view would then offer to expand it.
    if (parent.isValid() && !m_childless.isEmpty() && withoutSlash(filePath(parent)) == m_childless)
        return false;
    return QSortFilterProxyModel::hasChildren(parent);
}

bool FileSystemProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = m_fs->index(sourceRow, 0, sourceParent);
    const QString path = withoutSlash(m_fs->filePath(index));
    // Refusing the direct children is enough, as nothing deeper can be reached without them.
    if (!m_childless.isEmpty() && withoutSlash(m_fs->filePath(sourceParent)) == m_childless)
        return false;
    // With the top folder "/home/x", the rows "/", "/home" and "/home/x" lie on the way and
    // "/home/x/Bilder" lies below; "/home/y" and "/hom" are refused. The added slashes keep names
    // that merely begin alike apart.
    if (!m_top.isEmpty()) {
        // Above the top folder only the way down to it; beside it nothing.
        const bool onTheWay = withSlash(m_top).startsWith(withSlash(path)) || path == m_top;
        const bool below = path.startsWith(withSlash(m_top));
        if (!onTheWay && !below)
            return false;
    }
    // Folders pass here whatever the filter says, so one can still browse down to matching files.
    return fileMatchesFilter(m_fs->fileName(index), m_fs->isDir(index), m_filter);
}

ComputerModel::ComputerModel(QObject *parent) : QStandardItemModel(parent) { reload(); }

void ComputerModel::reload()
{
    // clear also removes the column captions, so they have to be set again afterwards.
    clear();
    setHorizontalHeaderLabels({QStringLiteral("Name")});
    QFileIconProvider icons;
    for (const ComputerPlace &p : computerPlaces()) {
        auto *item = new QStandardItem(p.path == QLatin1String("/") ? icons.icon(QFileIconProvider::Drive)
                                                                     : icons.icon(QFileIconProvider::Folder),
                                       p.caption);
        // The caption may be a volume's name, so the path is kept beside it, where pathAt finds
        // it.
        item->setData(p.path, Qt::UserRole);
        item->setToolTip(p.path);
        item->setEditable(false);
        appendRow(item);
    }
}

QString ComputerModel::pathAt(int row) const
{
    // A row outside the list gives no item and so an empty path.
    const QStandardItem *i = item(row);
    return i ? i->data(Qt::UserRole).toString() : QString();
}

namespace fileclipboard {

namespace {
// One state for all dialogs of the process. pasteInto reads it, and not the system clipboard, to
// learn what to paste and whether to move it.
struct State
{
    QStringList paths;
    bool cut = false;
};
State &state()
{
    static State s;
    return s;
}
} // namespace

// Keeps the paths for the program's own dialogs and offers them to other programs through the
// system clipboard.
void put(const QStringList &paths, bool cut)
{
    state().paths = paths;
    state().cut = cut;
    if (QClipboard *board = QGuiApplication::clipboard()) {
        auto *data = new QMimeData;
        QList<QUrl> urls;
        QByteArray special = cut ? "cut" : "copy";
        for (const QString &p : paths) {
            urls << QUrl::fromLocalFile(p);
            special += '\n' + QUrl::fromLocalFile(p).toEncoded();
        }
        data->setUrls(urls);
        data->setData(QStringLiteral("x-special/gnome-copied-files"), special);
        // The clipboard takes over the data object and deletes it later.
        board->setMimeData(data);
    }
}

QStringList pasteInto(const QString &folder)
{
    QStringList out;
    // Each path is pasted by itself: one that fails is left out of the result and does not stop
    // the rest. The name has to be qualified, because this function hides the outer one of the
    // same name.
    for (const QString &p : std::as_const(state().paths))
        if (const QString made = filedialog::pasteInto(p, folder, state().cut); !made.isEmpty())
            out << made;
    // Cut items are moved only once, so the clipboard is emptied afterwards; copied ones can be
    // pasted again and again.
    if (state().cut)
        state() = State{};
    return out;
}

bool isEmpty() { return state().paths.isEmpty(); }

} // namespace fileclipboard

namespace {

// HTML as a picture of the page: links do not open, and only files beside the page are read;
// nothing comes from the network and no script runs.
class OfflineBrowser : public QTextBrowser
{
public:
    explicit OfflineBrowser(QWidget *parent) : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        // Relative names pass and are then looked up in the search paths that showFile sets.
        if (!name.isRelative() && !name.isLocalFile())
            return QVariant();
        return QTextBrowser::loadResource(type, name);
    }
};

// 524288 bytes; of a longer file only the beginning is read, so that a huge log does not hold up
// the dialog.
constexpr qint64 MaxPreviewText = 512 * 1024;

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.read(MaxPreviewText);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion happens when the result becomes a QString, so hasError says something only
    // after this line. A character cut in two at the size limit is kept by the decoder as
    // unfinished and is no error.
    QString text = utf8.decode(bytes);
    // A text that is not UTF-8 is read as Latin-1, as older files of the program are.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

FilePreview::FilePreview(QWidget *parent) : QStackedWidget(parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("VorschauBild"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Without its own minimum, the label would ask for at least the size of its picture and the
    // preview could not be made smaller.
    m_label->setMinimumSize(1, 1);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_html = new OfflineBrowser(this);
    m_pdfDocument = new QPdfDocument(this);
    m_pdf = new QPdfView(this);
    m_pdf->setDocument(m_pdfDocument);
    m_pdf->setPageMode(QPdfView::PageMode::MultiPage);
    m_pdf->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    addWidget(m_label);
    addWidget(m_text);
    addWidget(m_html);
    addWidget(m_pdf);
    // Has to come last, as it uses all the widgets made above; it starts the preview in its empty
    // state.
    clearPreview();
}

FilePreview::~FilePreview() = default;

void FilePreview::setEmptyText(const QString &text)
{
    m_emptyText = text;
    // The label also shows pictures, and setText would wipe the picture out. While something is
    // shown, the new text waits until clearPreview.
    if (m_kind == PreviewKind::None)
        m_label->setText(text);
}

QString FilePreview::emptyText() const { return m_emptyText; }

// Returns to the state without a file: all contents are dropped, the PDF is closed and the label
// shows the empty text.
void FilePreview::clearPreview()
{
    m_kind = PreviewKind::None;
    m_file.clear();
    m_picture = QPixmap();
    m_text->clear();
    m_html->clear();
    m_pdfDocument->close();
    m_label->setPixmap(QPixmap());
    // Has to follow setPixmap, since a label holds either a pixmap or a text and the later call
    // wins.
    m_label->setText(m_emptyText);
    setCurrentWidget(m_label);
}

void FilePreview::showFile(const QString &path)
{
    const PreviewKind kind = previewKind(path);
    // Cleared before loading, so that every early return below leaves the empty preview and
    // nothing of the previous file.
    clearPreview();
    switch (kind) {
    case PreviewKind::Text:
        m_text->setPlainText(readText(path));
        setCurrentWidget(m_text);
        break;
    case PreviewKind::Html:
        // Set before the page, so that relative names of pictures and style sheets are found
        // beside the file.
        m_html->setSearchPaths({QFileInfo(path).absolutePath()});
        m_html->setHtml(readText(path));
        setCurrentWidget(m_html);
        break;
    case PreviewKind::Pdf:
        // A damaged or locked document ends here, and the empty text stays in view.
        if (m_pdfDocument->load(path) != QPdfDocument::Error::None) {
            m_pdfDocument->close();
            return;
        }
        setCurrentWidget(m_pdf);
        break;
    case PreviewKind::Picture:
        if (!m_picture.load(path))
            return;
        showPicture();
        setCurrentWidget(m_label);
        break;
    case PreviewKind::None: return;
    }
    // Set only after the file was loaded; until then the kind is None, and resizeEvent leaves the
    // label alone.
    m_kind = kind;
    m_file = path;
}

void FilePreview::showPicture()
{
    if (m_picture.isNull())
        return;
    // Never larger than the picture itself: 800 x 400 in a label of 400 x 300 becomes 400 x 200,
    // while 100 x 50 keeps its size.
    const QSize room = m_label->size().boundedTo(m_picture.size());
    // Scales from the untouched m_picture each time, so repeated resizing does not blur it. A
    // label without any area would give an empty pixmap, so the picture's own size is used then.
    m_label->setPixmap(m_picture.scaled(room.isValid() && !room.isEmpty() ? room : m_picture.size(),
                                        Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FilePreview::resizeEvent(QResizeEvent *event)
{
    QStackedWidget::resizeEvent(event);
    // Only the picture is fitted by hand; the text, HTML and PDF widgets adapt to the new size by
    // themselves.
    if (m_kind == PreviewKind::Picture)
        showPicture();
}

} // namespace filedialog
