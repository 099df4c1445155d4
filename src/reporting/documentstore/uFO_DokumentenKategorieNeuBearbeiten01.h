#pragma once

// "Dokumentenkategorien": one row of SUP_DOCUMENT_CATEGORIES, a category of one kind of stored
// documents with its numbered folder.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace db {
class FbTransaction;
}

class TFO_DokumentenKategorieNeuBearbeitenDM : public ferolt::products::LookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_DokumentenKategorieNeuBearbeitenDM(db::FbTransaction *Transaktion);

    // A new row: its folder number is taken again in the saving transaction and, when another
    // workstation saved that number meanwhile, the next one, up to three posts.
    bool NeuenDatensatzPosten();

    TDokumentArt TempDokumentenKategorieArt = dkaAlle;
    bool NeuerDatensatz = false;

protected:
    QString check() override;
};

class TFO_DokumentenKategorieNeuBearbeiten01 : public ferolt::products::LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_DokumentenKategorieNeuBearbeiten01(TFO_DokumentenKategorieNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    void cxDBCheckBox2PropertiesEditValueChanged();

    QLineEdit *cxDBTextEditBezeichnung;
    QLabel *LabelOrdnernummer;
    QCheckBox *cxDBCheckBox1; // "Aktiv"
    QCheckBox *cxDBCheckBox2; // "Als Standard festlegen"

protected:
    bool afterCheck() override;

private:
    void ordnernummerZeigen();
    TFO_DokumentenKategorieNeuBearbeitenDM &m_dm;
};

// The new row's ID; -2 not saved; -1 the user may not create small master data.
int DokumentenKategorieNeuAnzeigen(db::FbTransaction *Transaktion, TDokumentArt DokumentArt);
// The ID when saved; -2 not saved; 0 another user holds the row; -1 the user may not edit small
// master data.
int DokumentenKategorieBearbeitenAnzeigen(db::FbTransaction *Transaktion, int ID);
// The kind of the small-master-data menu's document-category group; dkaAlle for other groups.
TDokumentArt DokumentArtZuKleinstammdatenGruppe(int Gruppe);

// The kind's pick list: "(Kategorie auswählen)", "<neue Kategorie anlegen...>", a separator, then
// "(0002) Verträge" valued with the folder number; the entry of auswahl (else the first) chosen.
void DokumentKategorienInListeFuellen(QComboBox *Liste, db::FbTransaction *Transaktion, TDokumentArt DokumentArt, int Auswahl);
// After the user chose an entry: the separator falls back to the first entry, "<neue Kategorie
// anlegen...>" opens the category dialog and chooses the new category (the first entry when it
// was cancelled). The chosen folder number; 0 for none.
int DokumentKategorieAuswahlAuswerten(QComboBox *Liste, db::FbTransaction *Transaktion, TDokumentArt DokumentArt);
