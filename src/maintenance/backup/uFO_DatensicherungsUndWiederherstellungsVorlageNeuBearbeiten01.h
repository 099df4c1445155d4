#pragma once

// "Vorlage erstellen / bearbeiten": one row of SUP_BACKUP_TEMPLATES, or for a new entry a
// backup template and a restore template of the same components in one step.

#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"

#include <cstdint>

class QCheckBox;
class QButtonGroup;
class QLineEdit;
class QStackedWidget;

namespace db {
class FbTransaction;
}

class TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM : public ferolt::products::LookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM(db::FbTransaction *Transaktion);

    // Writes the restore template of a new pair with the dialog row's components.
    void WiederherstellungsVorlageAnlegen();

    bool NeuAnlegen = false;
    // 1 backup template only, 2 restore template only, 3 both, 4 neither.
    int BenutzerAuswahl = 4;
    QString WeitereVorlageName;
    std::int32_t neueIDWiederherstellen = 0;

protected:
    QString check() override;
};

class TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01 : public ferolt::products::LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01(
        TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    QStackedWidget *PageControlVorlage;
    // Page "Sicherung" (editing).
    QButtonGroup *cxDBRadioGroupVorlagenTyp;
    QLineEdit *cxDBTextEditVorlagenName;
    // Page "SicherungWiederherstellung" (new entries).
    QCheckBox *cxCheckBoxSicherungsvorlage;
    QLineEdit *cxDBTextEditSicherungsvorlageName;
    QCheckBox *cxCheckBoxWiederherstellungsvorlage;
    QLineEdit *cxTextEditWiederherstellungsvorlageName;
    // Components.
    QCheckBox *cxDBCheckBoxArchiv;
    QCheckBox *cxDBCheckBoxExporte;
    QCheckBox *cxDBCheckBoxDokumente;
    QCheckBox *cxDBCheckBoxDruckvorlagen;
    QCheckBox *cxDBCheckBoxDatenbank;
    QCheckBox *cxDBCheckBoxEinstellungen;
    QCheckBox *cxDBCheckBoxDateiIcons;

    // Takes the page of a new entry over into the data module's choice.
    void VorlagenAuswahlUebernehmen();

protected:
    bool beforeCheck() override;
    bool afterCheck() override;

private:
    TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM &vorlagenModul() const;
};

// The ID of the new backup template (of the restore template when only that was made), -2 cancelled.
int SicherungsVorlageNeu(db::FbTransaction *Transaktion);
// The ID when saved; -2 cancelled; 0 another user holds the row and the user did not view it.
int SicherungsVorlageBearbeiten(db::FbTransaction *Transaktion, int ID);
// Another template (ID > 0, not ID) of the type has exactly this name.
bool VorlagenNameVorhanden(db::FbTransaction *Transaktion, int ID, const QString &Name, int Typ);
