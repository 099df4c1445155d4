#pragma once

// "Iconverwaltung": one row of SUP_FILETYPE_ICONS, a group of file extensions with its 32 x 32
// PNG picture from the installation's file-icon folder.

#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class FbTransaction;
}

class TFO_DateiIconNeuBearbeitenDM : public ferolt::products::LookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_DateiIconNeuBearbeitenDM(db::FbTransaction *Transaktion);

protected:
    QString check() override;
};

class TFO_DateiIconNeuBearbeiten01 : public ferolt::products::LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_DateiIconNeuBearbeiten01(TFO_DateiIconNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    void ActionIconLadenExecute();
    void ActionDateiEndungHinzufuegenExecute();
    void ActionDateiEndungEntfernenExecute();

    QLineEdit *cxDBTextEditName;
    QLabel *cxDBImageIconvorschau;
    QPushButton *ButtonIconLaden;
    QLineEdit *cxTextEditNeueDateiEndung;
    QPushButton *ButtonHinzufuegen;
    QPushButton *ButtonEntfernen;
    QListWidget *cxListBoxListeDateiEndungen;

protected:
    bool beforeCheck() override;

private:
    void vorschauLaden(const QString &pfad);
    void knoepfeAktualisieren();
};

// The new row's ID, or -2 when not saved.
int DateiIconNeuAnzeigen(db::FbTransaction *Transaktion);
// The ID when saved; -2 not saved; 0 another user holds the row and the user did not view it.
int DateiIconBearbeitenAnzeigen(db::FbTransaction *Transaktion, int ID);
// Copies the shipped icons into the icon folder (never over a file there) and reads the rows
// into TGlobal's icon list. 0, or the status of the reading.
int DateiIconsBereitstellen(db::FbTransaction *Transaktion);
