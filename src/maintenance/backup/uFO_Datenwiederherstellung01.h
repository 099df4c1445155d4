#pragma once

// "Datenwiederherstellung": the wizard that leads from a checked archive of a folder through the
// companies with their restore templates and the target folders to the restored data.

#include "WizardRahmen.h"

#include "platform/ui/FormBase.h"
#include <QList>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QTableWidget;
class TBackupEintraege;
class TFO_DatensicherungDM;
namespace ferolt::ui {
class BalloonHint;
}

class TFO_Datenwiederherstellung01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_Datenwiederherstellung01(QWidget *parent = nullptr);
    ~TFO_Datenwiederherstellung01() override;

    TBackupEintraege &BackupEintraege() { return *m_eintraege; }
    int aktuelleSeite() const;
    // Lists the archives of the folder (newest first).
    void SicherungenAuflisten();
    void ArchivFilterAnwenden();

    QLineEdit *cxTextEditRestorePfad = nullptr;
    // "..." beside the archive folder: the folder dialog.
    QAction *ActionPfadAuswahlDatensicherungsDatei = nullptr;
    QTableWidget *ArchivListe = nullptr;
    // The list's filter row: a field over each column; a row shows when each of its cells holds
    // what the field above it holds.
    std::array<QLineEdit *, 6> ArchivFilter{};
    QLabel *LabelKommentar = nullptr;
    QRadioButton *cxRadioButtonGesamt = nullptr;
    QRadioButton *cxRadioButtonBenutzerdefiniert = nullptr;
    std::array<QCheckBox *, 10> CheckBoxMandant{};
    std::array<QComboBox *, 10> ComboBoxMandant{};
    // Page 1 of a call with an archive from the command line.
    QLabel *LabelInternerAufruf = nullptr;
    QWidget *RzPanelExternerAufruf = nullptr;
    QLineEdit *cxTextEditExternerAufrufRestoreDatei = nullptr;
    QPlainTextEdit *cxMemoExternerAufrufRestoreKommentar = nullptr;
    QLabel *cxLabelExternWeiter = nullptr;
    // Page 4: the company and user whose saved folders show, and the grid of their target folders
    // (columns: kind, target folder, "...").
    QComboBox *cxComboBoxRestoreAuswahlMandant = nullptr;
    QComboBox *cxComboBoxRestoreAuswahlBenutzer = nullptr;
    // Dokumente, Export-Dateien, Druckvorlagen, Rechnungsarchiv, Onlineupdate.
    std::array<QLabel *, 5> LabelGesichertePfade{};
    QTableWidget *PfadListe = nullptr;
    QPlainTextEdit *cxMemoZusammenfassung = nullptr;
    QPlainTextEdit *cxMemoStatus = nullptr;
    QProgressBar *Fortschritt = nullptr;
    QProgressBar *FortschrittVorgang = nullptr;
    QLabel *cxLabelVorgangRestore = nullptr;
    QLabel *WerteDateien = nullptr;
    QLabel *WerteDatenbanken = nullptr;
    class QGroupBox *cxGroupBox19 = nullptr;
    QLabel *cxLabelBackupVerwendet = nullptr;
    QLineEdit *cxTextRestorePfad = nullptr;
    QLabel *LabelProtokoll = nullptr;
    QLabel *cxLabelBackupAbbruchRestore = nullptr;
    class QPushButton *cxButtonFehlerProtokollRestore = nullptr;
    QAction *ActionZurueck = nullptr;
    QAction *ActionWeiter = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QAction *ActionSchliessen = nullptr;

    // What the error-log button shows: every file and database error of the run.
    QString FehlerProtokollText() const;
    void ActionWeiterExecute();
    void ActionZurueckExecute();
    void ActionAbbrechenExecute();
    // The target folder of a shown row of the path grid, written into its table row.
    void ZielOrdnerSetzen(int zeile, const QString &ordner);
    ferolt::ui::BalloonHint &balloon() { return *m_balloon; }
    bool externerAufruf() const { return m_extern; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    struct Firma;
    void seiteZeigen(int seite);
    bool archivGewaehlt();
    bool archivPruefen(const QString &datei);
    void externenAufrufZeigen(const QString &datei);
    void firmenFuellen();
    void benutzerListenFuellen();
    void benutzerZeigen();
    void pfadFilterSetzen();
    void pfadListeZeigen();
    void ordnerWaehlen(int zeile);
    void ActionPfadAuswahlDatensicherungsDateiExecute();
    bool zielOrdnerGeprueft();
    void hinweisFuellen();
    void zusammenfassungSchreiben();
    void starten();

    WizardRahmen m_rahmen;
    std::unique_ptr<TBackupEintraege> m_eintraege;
    std::unique_ptr<class RestoreFortschritt> m_fortschritt;
    // The archive folder, remembered per user.
    std::unique_ptr<class TDialogZustandSpeicher> m_eigenschaften;
    QList<Firma> m_firmen;
    QString m_archivVersion;
    ferolt::ui::BalloonHint *m_balloon = nullptr;
    bool m_extern = false;
    bool m_laeuft = false;
    bool m_abgebrochen = false;
};

// The entry's restore window: the wizard's modal result (1 OK, 3 abort).
int DatenwiederherstellungsAssistentAnzeigen(TFO_DatensicherungDM &Modul);
