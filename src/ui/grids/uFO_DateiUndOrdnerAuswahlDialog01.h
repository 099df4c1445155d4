#pragma once

// The program's dialog for choosing files (and folders): path bar, file list with four views,
// preview, file-type filters, "new" items, cut, copy, paste, delete and a history. It reads the
// parameters from the data module and writes the chosen entries into it.

#include "FileDialogRules.h"

#include "platform/ui/FormBase.h"

#include <memory>

class QAbstractItemView;
class QAction;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QToolButton;
class QTreeView;
class TFO_DateiUndOrdnerAuswahlDialogDM;

namespace filedialog {
class ComputerModel;
struct DialogParts;
class FilePreview;
class FolderHistory;
class FileSystemProxy;
class PathBar;
} // namespace filedialog

class TFO_DateiUndOrdnerAuswahlDialog01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    enum Ansicht { GrosseSymbole, NormaleSymbole, Liste, Details };

    explicit TFO_DateiUndOrdnerAuswahlDialog01(TFO_DateiUndOrdnerAuswahlDialogDM &dm, QWidget *parent = nullptr);
    ~TFO_DateiUndOrdnerAuswahlDialog01() override;

    // What the path bar does with a chosen or typed path: the start-folder lock, then browsing.
    void pfadWaehlen(const QString &pfad);
    // The folder listed; empty for "Computer".
    QString aktuellerOrdner() const { return m_aktuell; }
    // The names the list shows now.
    QStringList gelisteteNamen() const;
    // Selects the entry of that name in the list (added to the selection or alone).
    bool eintragAuswaehlen(const QString &name, bool hinzufuegen = false);
    // The selected paths, in the order they were selected.
    QStringList ausgewaehltePfade() const;
    // An item of the "new" menu in the current folder; its path, empty when none was made.
    QString NeuesElementAnlegen(bool ordner);
    void ansichtSetzen(Ansicht ansicht);
    Ansicht ansicht() const { return m_ansicht; }
    // The list in use now (one of the symbol views or the details view).
    QAbstractItemView *VirtualExplorerListview1() const;
    filedialog::FileSystemProxy *dateiModell() const { return m_proxy; }

    QGroupBox *cxGroupBoxHinweis = nullptr;
    QLabel *cxLabelHinweisfeld = nullptr;
    QSplitter *RzSplitter1 = nullptr;
    filedialog::PathBar *rkSmartPathPfadanzeige = nullptr;
    QListView *ListeSymbole = nullptr;
    QTreeView *ListeDetails = nullptr;
    QStatusBar *dxStatusBar1 = nullptr;
    QLabel *StatusAusgewaehlt = nullptr;
    QLabel *StatusGesamt = nullptr;
    filedialog::FilePreview *ATViewerVorschau = nullptr;
    QComboBox *cxImageComboBoxDateiFilter = nullptr;
    QLineEdit *DateiNamenEingabeFeld = nullptr;
    QWidget *ButtonAbbrechen = nullptr;
    QToolButton *ButtonNeu = nullptr;
    QMenu *VirtualShellNewMenu1 = nullptr;

    QAction *ActionZurueck = nullptr;
    QAction *ActionVor = nullptr;
    QAction *ActionAusschneiden = nullptr;
    QAction *ActionKopieren = nullptr;
    QAction *ActionEinfuegen = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionNeu = nullptr;
    QAction *ActionNeuerOrdner = nullptr;
    QAction *ActionNeuesTextdokument = nullptr;
    QAction *ActionOeffnen = nullptr;
    QAction *ActionSchliessen = nullptr;
    QList<QAction *> AnsichtsAktionen;

    QString StartUpPath;
    bool AbJetztPruefen = false;
    filedialog::CreatedItems NeuAngelegt;

    void Oeffnen();
    // Closes with OK on these paths (as far as the return kind takes them).
    void DateienOeffnen(const QStringList &pfade);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Store;
    void aufbauen();
    void ParameterAnwenden();
    void anzeigen(const QString &ordner, bool merken);
    void modellSetzen(bool computer);
    void zurueckSetzenAufStartordner();
    void schrittInHistorie(int schritte);
    void historieMenuesFuellen();
    void knoepfeAktualisieren();
    void auswahlGeaendert();
    void gesamtAktualisieren();
    void doppelklick(const QModelIndex &index);
    void namensfeldBestaetigt();
    void loeschen();
    QString pfadAus(const QModelIndex &index) const;

    TFO_DateiUndOrdnerAuswahlDialogDM &m_dm;
    QFileSystemModel *m_fs = nullptr;
    filedialog::FileSystemProxy *m_proxy = nullptr;
    filedialog::ComputerModel *m_computer = nullptr;
    QStackedWidget *m_ansichten = nullptr;
    QItemSelectionModel *m_auswahl = nullptr;
    QToolButton *m_knopfZurueck = nullptr;
    QToolButton *m_knopfVor = nullptr;
    QToolButton *m_knopfAnsicht = nullptr;
    std::unique_ptr<Store> m_store;
    QString m_aktuell;
    bool m_computerAngezeigt = false;
    bool m_modellGesetzt = false;
    bool m_angezeigt = false;
    Ansicht m_ansicht = Details;
    std::unique_ptr<filedialog::FolderHistory> m_historie;
    std::unique_ptr<filedialog::DialogParts> m_teile;
};
