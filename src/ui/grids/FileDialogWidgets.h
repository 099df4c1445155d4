#pragma once

// The parts both file dialogs are built of: the path bar, the folder history, the filtering model
// over the file system, the place list of "Computer", the file clipboard and the preview.

#include "FileDialogRules.h"

#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStandardItemModel>
#include <functional>

class QAbstractItemView;
class QFileSystemModel;
class QAction;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPdfDocument;
class QPdfView;
class QPlainTextEdit;
class QTextBrowser;
class QToolButton;

namespace filedialog {

// A row of folder buttons from "Computer" down to the current folder; each button's arrow lists
// the sub-folders. A click on the free part turns the bar into a field for typing a path.
class PathBar : public QWidget
{
    Q_OBJECT
public:
    explicit PathBar(QWidget *parent = nullptr);

    // An empty path stands for "Computer". Shows the buttons again.
    void setPath(const QString &path);
    QString path() const { return m_path; }
    // The last button's menu offers "Neuer Ordner".
    void setNewFolderOffered(bool on) { m_newFolder = on; }
    void startEditing();
    QLineEdit *editor() const { return m_edit; }
    // The folder buttons shown, "Computer" first.
    QStringList crumbTexts() const;

signals:
    // Chosen by a button or a menu entry, or typed (as typed).
    void pathChosen(const QString &path);
    void newFolderRequested();

private:
    void rebuild();
    void fillMenu(QMenu *menu, const QString &folder, bool last);

    QStackedWidget *m_stack = nullptr;
    QWidget *m_crumbs = nullptr;
    QHBoxLayout *m_crumbLayout = nullptr;
    QLineEdit *m_edit = nullptr;
    QString m_path;
    bool m_newFolder = false;
};

// The folders visited, for back and forward.
class FolderHistory
{
public:
    void visit(const QString &path);
    void clear();
    bool canGoBack() const { return m_pos > 0; }
    bool canGoForward() const { return m_pos >= 0 && m_pos + 1 < m_entries.size(); }
    // Steps by offset (negative back) and gives the folder there; empty when there is none.
    QString step(int offset);
    // The folders behind (nearest first) and ahead (nearest first).
    QStringList behind() const;
    QStringList ahead() const;

private:
    QStringList m_entries;
    qsizetype m_pos = -1;
};

// A flat tool button of the action, its text beside the icon; with a history it also drops down
// the menu of folders behind or ahead.
QToolButton *actionButton(QAction *action, QWidget *parent, bool withMenu = false);
// Fills the drop-down menus of the back and forward buttons; an entry steps by its offset.
void fillHistoryMenus(QToolButton *back, QToolButton *forward, const FolderHistory &history,
                      const std::function<void(int offset)> &step);

// What both dialogs are made of besides their list: the "Hinweis" box, the shell actions and the
// glass buttons "Öffnen" (F10) and "Abbrechen" (F11), all owned by the dialog.
struct DialogParts
{
    QGroupBox *hintBox = nullptr;
    QLabel *hintLabel = nullptr;
    QAction *back = nullptr, *forward = nullptr, *cut = nullptr, *copy = nullptr, *paste = nullptr, *remove = nullptr;
    QAction *open = nullptr, *cancel = nullptr;
    QWidget *openButton = nullptr, *cancelButton = nullptr;
};
DialogParts buildDialogParts(QDialog *dialog);
// The cancel button, the actions from their flags, the caption ("Öffnen ..." when none) and the
// hint box (hidden without a text); the new-folder entry of the path bar.
void applyCommonParameters(const TOeffnenDialogEingabeParameter &parameter, const DialogParts &parts, PathBar *bar,
                           QDialog *dialog);

// Keeps what a tree or list shows in place while the file system changes under it (other
// programs make and remove folders in the temporary folder all the time): once the user scrolled,
// clicked or typed in it, the current item is no longer brought back into view, and rows that
// come, go or are sorted anew above the top row leave the rows below it where the user sees them.
class ShownRowsHolder : public QObject
{
public:
    explicit ShownRowsHolder(QAbstractItemView *view);
    // The dialog went to an item: the view brings it into view again as the folders load.
    void followCurrent() { m_follow = true; }
    bool followsCurrent() const { return m_follow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void remember();
    void restore();

    QAbstractItemView *m_view;
    QPersistentModelIndex m_top;
    int m_offset = 0;
    bool m_follow = true;
};

// The file system as the dialogs show it: the chosen file filter, one top folder with nothing
// beside it, a folder shown without its sub-folders, and renaming only where allowed.
class FileSystemProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit FileSystemProxy(QFileSystemModel *source, QObject *parent = nullptr);

    QFileSystemModel *fileSystem() const { return m_fs; }
    QString filePath(const QModelIndex &proxyIndex) const;
    bool isDir(const QModelIndex &proxyIndex) const;
    QModelIndex indexOf(const QString &path) const;

    void setFilterValue(const QString &value);
    // Only this folder (and what lies below it) is shown at its level.
    void setTopFolder(const QString &folder);
    QString topFolder() const { return m_top; }
    // This folder is shown without sub-folders.
    void setChildlessFolder(const QString &folder);
    QString childlessFolder() const { return m_childless; }
    void setRenameRule(std::function<bool(const QString &path, bool isDir)> rule) { m_renameRule = std::move(rule); }

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QFileSystemModel *m_fs;
    QString m_filter = QStringLiteral("*.*");
    QString m_top;
    QString m_childless;
    std::function<bool(const QString &, bool)> m_renameRule;
};

// What "Computer" lists; the path of a row is in Qt::UserRole.
class ComputerModel : public QStandardItemModel
{
public:
    explicit ComputerModel(QObject *parent = nullptr);
    void reload();
    QString pathAt(int row) const;
};

// Cut and copy of files and folders between the dialogs (and to the desktop's clipboard).
namespace fileclipboard {
void put(const QStringList &paths, bool cut);
// Pastes into the folder; a cut is pasted once. The new paths.
QStringList pasteInto(const QString &folder);
bool isEmpty();
} // namespace fileclipboard

// Shows text, pictures, HTML (no scripts, nothing from the network) and PDF.
class FilePreview : public QStackedWidget
{
    Q_OBJECT
public:
    explicit FilePreview(QWidget *parent = nullptr);
    ~FilePreview() override;

    void setEmptyText(const QString &text);
    void showFile(const QString &path);
    void clearPreview();
    PreviewKind shownKind() const { return m_kind; }
    QString shownFile() const { return m_file; }
    QString emptyText() const;
    QPlainTextEdit *textView() const { return m_text; }
    QTextBrowser *htmlView() const { return m_html; }
    QLabel *pictureView() const { return m_label; }
    QPdfDocument *pdfDocument() const { return m_pdfDocument; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPicture();

    QLabel *m_label = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QTextBrowser *m_html = nullptr;
    QPdfView *m_pdf = nullptr;
    QPdfDocument *m_pdfDocument = nullptr;
    QString m_emptyText;
    QString m_file;
    QPixmap m_picture;
    PreviewKind m_kind = PreviewKind::None;
};

} // namespace filedialog
