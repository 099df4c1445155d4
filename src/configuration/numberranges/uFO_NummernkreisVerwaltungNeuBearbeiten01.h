#pragma once

// The template wizard "Vorlage für Nummernkreis anlegen": in five steps the user lays down which
// kinds a template serves, up to four named parts with their values or date, and the order and
// separators of the parts and the running number. It works on the working state of its data
// module and saves through it; it closes with Accepted only after the template was written.

#include "platform/ui/FormBase.h"

#include <QStringList>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace ferolt::ui {
class BalloonHint;
class CheckListBox;
class ImageComboBox;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}

namespace ferolt::numberranges {

class TFO_NummernkreisVerwaltungNeuBearbeitenDM;

class TFO_NummernkreisVerwaltungNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_NummernkreisVerwaltungNeuBearbeiten01(TFO_NummernkreisVerwaltungNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_NummernkreisVerwaltungNeuBearbeiten01() override;

    void done(int result) override;

    // The controls of one part (n = 1..4).
    struct TeilSteuerung
    {
        QCheckBox *Aktivieren = nullptr;
        QGroupBox *Box = nullptr;
        QLineEdit *Bezeichnung = nullptr;
        QRadioButton *Allgemein = nullptr;
        QRadioButton *Sachbearbeiter = nullptr;
        QRadioButton *Kunde = nullptr;
        QRadioButton *Lieferant = nullptr;
        QRadioButton *Datum = nullptr;
        QStackedWidget *Blaetter = nullptr; // 0 values, 1 date
        grid::GridControl *Grid = nullptr;
        grid::GridView *ViewAllgemein = nullptr;
        grid::GridView *ViewSachbearbeiter = nullptr;
        grid::GridView *ViewKontakt = nullptr;
        grid::DatasetModel *Modell = nullptr;
        QComboBox *DatumsListe = nullptr;
    };
    TeilSteuerung &Teil(int n) { return m_teile.at(std::size_t(n - 1)); }

    QStackedWidget *Seiten = nullptr;
    QLabel *Titel = nullptr;
    QLabel *Untertitel = nullptr;
    QPushButton *ButtonZurueck = nullptr;
    QPushButton *ButtonWeiter = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;
    QPushButton *ButtonHilfe = nullptr;
    QGroupBox *GroupBoxTyp = nullptr;
    QRadioButton *RadioEinTyp = nullptr;
    QRadioButton *RadioMehrereTypen = nullptr;
    ferolt::ui::ImageComboBox *ComboBoxTyp = nullptr;
    ferolt::ui::CheckListBox *CheckGroupTypen = nullptr;
    std::array<QComboBox *, 5> Positionen{};
    std::array<QLineEdit *, 4> TrennZeichen{};
    ferolt::ui::BalloonHint *Balloon = nullptr;
    QAction *ActionSpeichern = nullptr;
    QAction *ActionAbbrechen = nullptr;

    // The only sequences of date tokens before the running number.
    QStringList ListeMitGueltigenDatumsWerten;
    // The stored positions still have to be put into the position boxes.
    bool BeiBearbeitungComboBoxenFuellen = false;

    // Whether the part's grid lets the user delete rows (the user and contact views, unless
    // the template is in use or read-only).
    bool ZeilenLoeschbar(int n) const;
    // Deletes the current row of the part's shown view where that is allowed.
    bool ZeileLoeschen(int n);
    // The Down key on the last row: a new row when the current one is complete.
    bool ZeileAnhaengen(int n);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void seiteAnzeigen(int index);
    void weiterKlick();
    void zurueckKlick();
    void speichernKlick();
    bool speicherSchritt();
    void weiterStatus();
    void typAuswahlUebernehmen();
    void teilAktivieren(int n);
    void bindungGeklickt(int n, QRadioButton *knopf);
    void teilSpeichern(int n, int position);
    void bindungenAndererTeile(int n, bool an);
    // The part's user, customer and supplier buttons as its state and the other parts allow.
    void bindungenFreigeben(int n);
    void datumsListenFuellen();
    void positionenFuellen();
    void positionGeaendert();
    bool datumsFolgeGueltig() const;
    void positionenBetreten();
    int aktiveTeile() const;
    bool zelleSchreiben(int n, int record, int column, const QVariant &wert);
    void ansichtWaehlen(int n);
    void kontaktListeFuellen(int n);
    void geaendert();
    bool labelsPruefen(int seite);
    grid::GridView *gezeigteAnsicht(int n) const;

    TFO_NummernkreisVerwaltungNeuBearbeitenDM &m_dm;
    std::array<TeilSteuerung, 4> m_teile;
    bool m_gezeigt = false;
    bool m_fuellt = false;
};

} // namespace ferolt::numberranges
