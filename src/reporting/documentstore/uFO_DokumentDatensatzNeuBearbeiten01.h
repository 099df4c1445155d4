#pragma once

// "Dokumentdatensatz bearbeiten...": the name, note and storage place (category and sub-folder)
// of one stored document. The file is renamed or moved after its row was posted.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TSteuerElementFeldNamenZuOrdnung;

namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
struct SaveCancelRow;
}

class TFO_DokumentDatensatzNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    TFO_DokumentDatensatzNeuBearbeitenDM(db::FbTransaction *Transaktion, TDokumentArt DokumentArt);
    ~TFO_DokumentDatensatzNeuBearbeitenDM() override;

    db::FbTransaction *ZuVerwendendeTransaktion() const;
    db::FbTransaction *AufruferTransaktion() const;
    db::FbQuery &IBOQueryDokumentDatensatz() const { return *m_row; }
    TSteuerElementFeldNamenZuOrdnung &SteuerElementZuordnung() const { return *m_map; }
    // Fills the loaded row's record and the owner's long label.
    void DatensatzUebernehmen(int ID);
    // The faulty field ("Dokumentname", "Ziel-Kategorie"), empty when the row may be saved; a
    // name taken in the target folder shows its message and gives "Dokumentname".
    QString DatensatzPruefung();
    // Posts the row and then renames or moves the file: false when either failed.
    bool Speichern();

    TDokumentArt DokumentArt;
    TDokumentdatensatz ZuVerwendenderDokumentdatensatz;
    QString ZuVerwendendeReferenzBezeichnung_Anzeige;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    bool SpeicherortAendern = false;
    int GeaenderteKategorieNummer = -1;
    QString GeaenderteKategorie;
    QString GeaenderterKategorieUnterordner;
    QString aktDateipfad, NeuerDateipfad;
    bool tmpDateiVerschieben = false, tmpDateiUmbenennen = false;

private:
    std::unique_ptr<db::EditorTransaction> m_transaction;
    std::unique_ptr<db::FbQuery> m_row;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> m_map;
};

class TFO_DokumentDatensatzNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_DokumentDatensatzNeuBearbeiten01(TFO_DokumentDatensatzNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_DokumentDatensatzNeuBearbeiten01() override;

    void cxCheckBoxSpeicherortAendernClick();
    void cxImageComboBoxGeaenderteKategoriePropertiesEditValueChanged();
    void cxButtonEditGeaenderterKategorieUnterordnerPropertiesButtonClick();
    QAction *speichernAction() const;
    QAction *abbrechenAction() const;
    ferolt::ui::BalloonHint &balloon() const { return *m_balloon; }

    QLabel *LabelDokumentname;
    QLineEdit *cxDBTextEditDokumentname;
    QLabel *LabelDokumenttyp;
    QLineEdit *cxDBTextEditPfad;
    QLineEdit *cxTextEditZugeordnetZu;
    QComboBox *cxDBImageComboBoxKategorie;
    QCheckBox *cxCheckBoxSpeicherortAendern;
    QComboBox *cxImageComboBoxGeaenderteKategorie;
    QLineEdit *cxButtonEditGeaenderterKategorieUnterordner;
    QPushButton *ButtonUnterordner;
    QPlainTextEdit *cxDBMemoAnmerkungen;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void kategorienFuellen(QComboBox *liste, int auswahl);
    void unterordnerFreigeben(bool an);
    bool EingabePruefen();

    TFO_DokumentDatensatzNeuBearbeitenDM &m_dm;
    std::unique_ptr<ferolt::ui::FieldBinding> m_binding;
    ferolt::ui::BalloonHint *m_balloon;
    ferolt::ui::SaveCancelRow *m_buttons;
};

// The row's ID when saved; -2 not saved; -3 posted but the file could not get its new name or
// place (the row as it was, the file in place); 0 the row is held elsewhere and the user
// cancelled; -1 the user may not edit the document store.
int DokumentDatensatzBearbeitenAnzeigen(db::FbTransaction *Transaktion, TDokumentArt DokumentArt, int ID);
