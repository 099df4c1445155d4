#pragma once

// "Datenwiederherstellung": the wizard that leads from a checked archive of a folder through the
// companies with their restore templates and the target folders to the restored data.

#include "WizardRahmen.h"

#include <QDialog>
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

class TFO_Datenwiederherstellung01 : public QDialog
{
    Q_OBJECT
public:
    explicit TFO_Datenwiederherstellung01(QWidget *parent = nullptr);
    ~TFO_Datenwiederherstellung01() override;

    TBackupEintraege &BackupEintraege() { return *m_eintraege; }
    int aktuelleSeite() const;
    // Lists the archives of the folder (newest first).
    void SicherungenAuflisten();

    QLineEdit *cxTextEditRestorePfad = nullptr;
    QTableWidget *ArchivListe = nullptr;
    QLabel *LabelKommentar = nullptr;
    QRadioButton *cxRadioButtonGesamt = nullptr;
    QRadioButton *cxRadioButtonBenutzerdefiniert = nullptr;
    std::array<QCheckBox *, 10> CheckBoxMandant{};
    std::array<QComboBox *, 10> ComboBoxMandant{};
    QLineEdit *PfadDokumente = nullptr;
    QLineEdit *PfadExporte = nullptr;
    QLineEdit *PfadDruckvorlagen = nullptr;
    QLineEdit *PfadArchiv = nullptr;
    QLineEdit *PfadOnlineupdate = nullptr;
    QPlainTextEdit *cxMemoZusammenfassung = nullptr;
    QPlainTextEdit *cxMemoStatus = nullptr;
    QProgressBar *Fortschritt = nullptr;
    QLabel *LabelProtokoll = nullptr;
    QAction *ActionZurueck = nullptr;
    QAction *ActionWeiter = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QAction *ActionSchliessen = nullptr;

    void ActionWeiterExecute();
    void ActionZurueckExecute();
    void ActionAbbrechenExecute();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    struct Firma;
    void seiteZeigen(int seite);
    bool archivGewaehlt();
    void firmenFuellen();
    void pfadeVorschlagen();
    void zusammenfassungSchreiben();
    void starten();

    WizardRahmen m_rahmen;
    std::unique_ptr<TBackupEintraege> m_eintraege;
    std::unique_ptr<class RestoreFortschritt> m_fortschritt;
    // The archive folder, remembered per user.
    std::unique_ptr<class TDialogZustandSpeicher> m_eigenschaften;
    QList<Firma> m_firmen;
    QString m_archivVersion;
    bool m_laeuft = false;
    bool m_abgebrochen = false;
};

// The entry's restore window: the wizard's modal result (1 OK, 3 abort).
int DatenwiederherstellungsAssistentAnzeigen(TFO_DatensicherungDM &Modul);
