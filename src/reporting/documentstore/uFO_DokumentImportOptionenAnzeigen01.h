#pragma once

// "Optionen für neue Dokumente...": a new empty file, files and folders to import, or a scanned
// page, with its owner, category, sub-folder and note.

#include "uFO_DokumentImportOptionenAnzeigenDM.h"

#include "platform/ui/FormBase.h"

#include <QImage>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QWidget;
class TGetippteDatei;

namespace ferolt::ui {
class BalloonHint;
struct SaveCancelRow;
}

class TFO_DokumentImportOptionenAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_DokumentImportOptionenAnzeigen01(TFO_DokumentImportOptionenAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_DokumentImportOptionenAnzeigen01() override;

    void ActionUebernehmenExecute();
    void ActionScannenExecute();
    void ActionScannEinstellungenExecute();
    void cxButtonEditDokumentAuswahlPropertiesButtonClick();
    void cxButtonEditZuordnungPropertiesButtonClick();
    void cxButtonEditKategorieUnterordnerPropertiesButtonClick();
    void cxImageComboBoxZielKategoriePropertiesEditValueChanged();
    // Whether "Speichern" may go on; marks and tells the first faulty field.
    bool EingabenPruefen();

    QAction *speichernAction() const;
    QAction *abbrechenAction() const;
    ferolt::ui::BalloonHint &balloon() const { return *m_balloon; }
    const QImage &Bild() const { return m_bild; }

    QStackedWidget *cxPageControlDokumentHerkunft;
    QLineEdit *cxTextEditDokumentname;
    QComboBox *cxImageComboBoxDokumenttyp;
    QLineEdit *cxButtonEditDokumentAuswahl;
    QPushButton *ButtonDokumentAuswahl;
    QLineEdit *cxTextEditScannDokumentname;
    QComboBox *cxImageComboBoxDokumentformat;
    QPushButton *ButtonScannen;
    QPushButton *ButtonScannEinstellungen;
    QCheckBox *cxCheckBoxBild;
    QWidget *PanelImportOptionen;
    QRadioButton *cxRadioButtonOptionVerschieben;
    QRadioButton *cxRadioButtonOptionKopieren;
    QRadioButton *cxRadioButtonOptionVerknuepfung;
    QLabel *LabelZuordnung;
    QLineEdit *cxButtonEditZuordnung;
    QPushButton *ButtonZuordnung;
    QComboBox *cxImageComboBoxZielKategorie;
    QLineEdit *cxButtonEditKategorieUnterordner;
    QPushButton *ButtonKategorieUnterordner;
    QPlainTextEdit *cxMemoAnmerkungen;
    QAction *ActionScannen;
    QAction *ActionScannEinstellungen;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString auswahlText() const;
    void auswahlTextZeigen();
    // The files chosen by the button or typed into the field; none empties the choice.
    void auswahlUebernehmen(const QStringList &pfade);
    void verschiebenFreigeben(bool an);
    void unterordnerZustandSetzen();
    void zuordnungZeigen();
    bool neueDateiAnlegen();
    bool scanSpeichern();

    TFO_DokumentImportOptionenAnzeigenDM &m_dm;
    QList<TNeueDateiVorlage> m_vorlagen;
    QImage m_bild;
    ferolt::ui::BalloonHint *m_balloon;
    ferolt::ui::SaveCancelRow *m_buttons;
    TGetippteDatei *m_getippt = nullptr;
};

// The ID of the last row written; 0 when the user cancelled, may not create store entries, or
// anything failed (every row and file undone); -1 when no owner was given and the kind has none.
int DokumentImportOptionenAnzeigen(db::FbTransaction *Transaktion, TDokumentHerkunft DokumentHerkunft, TDokumentArt DokumentArt,
                                   int ReferenzID, const QStringList &Dateiliste, const QString &QuellRootverzeichnis);
