#pragma once

// The program's dialog for choosing one folder: a folder tree under a path bar, new folder, delete,
// cut, copy, paste and a history. It can keep the user inside a given folder and, for the
// configuration, shows a forced folder without its sub-folders.

#include "FileDialogRules.h"

#include "platform/ui/FormBase.h"

#include <memory>

class QAction;
class QGroupBox;
class QFileSystemModel;
class QLabel;
class QToolButton;
class QTreeView;
class TFO_DateiUndOrdnerAuswahlDialogDM;

class QLineEdit;

namespace filedialog {
class FileSystemProxy;
struct DialogParts;
class FolderHistory;
class PathBar;
class ShownRowsHolder;
} // namespace filedialog

class TFO_OrdnerAuswahlDialog01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_OrdnerAuswahlDialog01(TFO_DateiUndOrdnerAuswahlDialogDM &dm, QWidget *parent = nullptr);
    ~TFO_OrdnerAuswahlDialog01() override;

    // What the path bar does with a chosen or typed path.
    void pfadWaehlen(const QString &pfad);
    // The folder shown; empty for "Computer".
    QString aktuellerOrdner() const { return ComboboxPfad; }
    // "Neuer Ordner", "Neuer Ordner(1)", ... in the folder shown; its path, empty when none was made.
    QString NeuenOrdnerAnlegen();
    void Oeffnen();
    // The folder of the tree's selected node; empty when none is.
    QString ausgewaehlterOrdner() const;
    filedialog::FileSystemProxy *ordnerModell() const { return m_proxy; }

    QGroupBox *cxGroupBoxHinweis = nullptr;
    QLabel *cxLabelHinweisfeld = nullptr;
    QGroupBox *cxGroupBoxOrdnerauswahl = nullptr;
    filedialog::PathBar *rkSmartPathPfadanzeige = nullptr;
    QTreeView *VirtualExplorerTreeview1 = nullptr;
    // "Ordner:": the folder shown, and a path typed there is gone to with Return.
    QLineEdit *cxTextEditOrdner = nullptr;
    QWidget *ButtonAbbrechen = nullptr;
    QWidget *ButtonOeffnen = nullptr;

    QAction *ActionZurueck = nullptr;
    QAction *ActionVor = nullptr;
    QAction *ActionAusschneiden = nullptr;
    QAction *ActionKopieren = nullptr;
    QAction *ActionEinfuegen = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionNeuerOrdner = nullptr;
    QAction *ActionOeffnen = nullptr;
    QAction *ActionAbbrechen = nullptr;

    // The forced folder of the configuration (with "/"); empty otherwise.
    QString KonfigurationsPfad;
    // The folder the hidden shell box of the original followed: the one shown.
    QString ComboboxPfad;
    filedialog::CreatedItems NeuAngelegt;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    struct Store;
    void aufbauen();
    void ParameterAnwenden();
    void anzeigen(const QString &ordner, bool merken);
    void auswahlGeaendert();
    void schrittInHistorie(int schritte);
    void historieMenuesFuellen();
    void knoepfeAktualisieren();
    void loeschen();

    TFO_DateiUndOrdnerAuswahlDialogDM &m_dm;
    QFileSystemModel *m_fs = nullptr;
    filedialog::FileSystemProxy *m_proxy = nullptr;
    filedialog::ShownRowsHolder *m_zeilenHalter = nullptr;
    QToolButton *m_knopfZurueck = nullptr;
    QToolButton *m_knopfVor = nullptr;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<filedialog::FolderHistory> m_historie;
    std::unique_ptr<filedialog::DialogParts> m_teile;
    bool m_angezeigt = false;
    bool m_merken = true;
};
