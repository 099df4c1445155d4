#pragma once

// "Dokumente auswählen": the stored documents of the firm, the contact, the business document and
// its products on their pages, files of the disk under "Durchsuchen...", the chosen files on the
// right, optionally packed into one ZIP archive. The entry DokumentenAuswahlAnzeigen hands the
// chosen paths to the caller (an e-mail's attachments).

#include "uFO_DokumentenAuswahlAnzeigenDM.h"

#include "platform/ui/FormBase.h"

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTreeView;
class QWidget;
class TFormStatusFerolt;
class TGridActionsBereitstellen;
class TGridAuswahlSpeichern;
namespace grid {
class GridControl;
class GridView;
} // namespace grid
namespace ferolt::ui {
class BalloonHint;
}
namespace db {
class FbTransaction;
}

class TFO_DokumentenAuswahlAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    // The tab pages in their order.
    enum Seite { SeiteBetriebsintern, SeiteKontakt, SeiteVorgang, SeiteProdukte, SeiteDurchsuchen };

    explicit TFO_DokumentenAuswahlAnzeigen01(TFO_DokumentenAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_DokumentenAuswahlAnzeigen01() override;

    grid::GridView *AktuellerView() const { return m_view; }
    QTabWidget *seiten() const { return RzPageControlDokumente; }
    void SeiteZeigen(Seite seite);
    // Ticks a file or folder of the disk tree (the tree is made when needed).
    void DateiImBaumAnhaken(const QString &pfad, bool an = true);
    QStringList Dateiliste() const { return priv_DateiListe; }

    QAction *ActionSpeichern = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QAction *ActionSchliessen = nullptr;
    QAction *ActionAuswahlAktivieren = nullptr;
    QAction *ActionAuswahlDeaktivieren = nullptr;
    QAction *ActionDokumentOeffnen = nullptr;
    QAction *ActionDateipfadOeffnen = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;
    QPushButton *ButtonSchliessen = nullptr;
    QRadioButton *cxRadioButtonEinzeldateien = nullptr;
    QRadioButton *cxRadioButtonZIPArhivErstellen = nullptr;
    QLineEdit *cxTextEditArchivname = nullptr;
    QCheckBox *cxCheckBoxVerzeichnisstruktur = nullptr;
    QListWidget *ListBoxAusgewaehlteDokumente = nullptr;
    ferolt::ui::BalloonHint *BalloonHint = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Model;
    class BaumModell;
    struct Store;
    void FormShow();
    void SeitenFilterSetzen();
    void RzPageControlDokumenteChange();
    void BaumAktivieren();
    void AuswahlAendern(bool an);
    void AuswahlListeAktualisieren();
    void AktionenAktualisieren();
    void ZipSteuerelementeSetzen();
    QString aktuelleDatei() const;
    bool Pruefen();
    bool ErgebnisErstellen();

    TFO_DokumentenAuswahlAnzeigenDM &m_dm;
    QTabWidget *RzPageControlDokumente = nullptr;
    QWidget *m_gridTraeger = nullptr;
    grid::GridControl *cxGridDokumentAuswahl = nullptr;
    grid::GridView *m_view = nullptr;
    Model *m_model = nullptr;
    QWidget *RzPanelVerweise = nullptr;
    QLabel *m_verweisAktivieren = nullptr;
    QLabel *m_verweisDeaktivieren = nullptr;
    QTreeView *VirtualExplorerTreeviewFestplatteDurchsuchen = nullptr;
    BaumModell *m_baum = nullptr;
    QProgressBar *m_fortschritt = nullptr;
    QSplitter *m_splitter = nullptr;
    QMenu *AdvPopupMenuDokumentAuswahl = nullptr;
    QStringList priv_DateiListe;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<TFormStatusFerolt> m_formStatus;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
    std::unique_ptr<TGridAuswahlSpeichern> GridAuswahl;
    bool m_angezeigt = false;
};

// 0 when the picker was closed with OK (Dateien holds the chosen files that exist, Archiv the
// temporary archive the caller deletes after use, or nothing); -2 cancelled; -3 nothing to offer
// (the picker is not shown); -1 not shown (no list, nothing asked for, the setting says never,
// or the user declined the question).
int DokumentenAuswahlAnzeigen(db::FbTransaction *Transaktion, const TDokumentAuswahlOptionen &Optionen,
                              QStringList *Dateien, QString &Archiv);
