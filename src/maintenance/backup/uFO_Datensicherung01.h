#pragma once

// "Datensicherung": the wizard that leads in six pages from the choice of companies and
// templates, the archive folder, a comment and the compression to a checked archive.

#include "platform/ui/FormBase.h"
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class TBackupEintraege;
class TFO_DatensicherungDM;

namespace ferolt::ui {
class BalloonHint;
}

class TFO_Datensicherung01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_Datensicherung01(QWidget *parent = nullptr);
    ~TFO_Datensicherung01() override;
    // The archive folder this user last chose here, as the wizard keeps it; empty when none.
    static QString ZuletztGewaehlterOrdner();

    TBackupEintraege &BackupEintraege() { return *m_eintraege; }
    int aktuelleSeite() const;
    ferolt::ui::BalloonHint &balloon() { return *m_balloon; }

    QStackedWidget *PageControl = nullptr;
    QLabel *GruppenTitel = nullptr;
    QLabel *GruppenHilfe = nullptr;
    QRadioButton *cxRadioButtonGesamtsicherung = nullptr;
    QRadioButton *cxRadioButtonBenutzerdefiniert = nullptr;
    std::array<QCheckBox *, 10> CheckBoxMandant{};
    std::array<QComboBox *, 10> ComboBoxMandant{};
    QLineEdit *cxTextEditSicherungspfad = nullptr;
    QPlainTextEdit *KommentarMemo = nullptr;
    QSlider *TrackBar = nullptr;
    QPlainTextEdit *cxMemoZusammenfassung = nullptr;
    QLabel *cxLabelAnzahl = nullptr;
    QLabel *cxLabelGroesse = nullptr;
    QLabel *RzLabelVorgang = nullptr;
    QProgressBar *cxProgressbarFortschrittbalken = nullptr;
    QProgressBar *cxProgressBarFortschrittGesamt = nullptr;
    QPlainTextEdit *cxMemoStatus = nullptr;
    QLabel *LabelProtokoll = nullptr;
    QLabel *GruppeDateien = nullptr;
    QLabel *GruppeDatenbanken = nullptr;
    QLabel *WerteDateien = nullptr;
    QLabel *WerteDatenbanken = nullptr;
    QLabel *cxLabelBackupAbbruch = nullptr;
    QPushButton *cxButtonFehlerProtokoll = nullptr;
    QAction *ActionZurueck = nullptr;
    QAction *ActionWeiter = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QAction *ActionSchliessen = nullptr;
    QAction *ActionPfadAuswahl = nullptr;

    void ActionWeiterExecute();
    // The program's folder dialog, started in the edit's folder; the choice goes into the edit.
    void ActionPfadAuswahlExecute();
    void ActionZurueckExecute();
    void ActionAbbrechenExecute();
    void MandantenFuellen();
    void MandantenAuswahlSammeln();
    // The template name the run takes for company box i.
    QString vorlageDerZeile(int i) const;
    QString FehlerProtokollText() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void seiteZeigen(int seite);
    void zusammenfassungSchreiben();
    void sicherungStarten();
    void ergebnisZeigen();
    void abgebrochenZeigen();

    std::unique_ptr<TBackupEintraege> m_eintraege;
    std::unique_ptr<class WizardFortschritt> m_fortschritt;
    // Folder and compression, remembered per user.
    std::unique_ptr<class TDialogZustandSpeicher> m_eigenschaften;
    ferolt::ui::BalloonHint *m_balloon = nullptr;
    // The run's details in the help column, shown with the page "Fortschritt".
    QWidget *m_details = nullptr;
    bool m_laeuft = false;
    bool m_abgebrochen = false;
};

// The entry's backup window: the wizard's modal result (1 OK, 3 abort).
int DatensicherungsAssistentAnzeigen(TFO_DatensicherungDM &Modul);
// Registers both wizards with the entry; the backup process needs them before the main window exists.
void DatensicherungsAssistentenRegistrieren();
