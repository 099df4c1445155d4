#pragma once

// The period-filter strip above the grid of a document or movement overview (and of a document
// selection dialog): year, month, day, a from-to range or a quick choice. It edits the period
// criteria of its overview kind and calls its host's reopen when the choice changes.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include "platform/ui/DateEdit.h"
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class TUebersichtsFilterKriterienZeitraum;
namespace ferolt::ui {
class FeroltButton;
class ImageComboBox;
}

// A date editor that may be empty (shown blank), with an optional lower and upper bound that
// an entered date outside is replaced by; Delete empties it.
class TabellenfilterDatumsEdit : public ferolt::ui::DateEdit
{
public:
    explicit TabellenfilterDatumsEdit(QWidget *parent = nullptr);
    QDate wert() const;
    void setzeWert(const QDate &datum);
    bool istLeer() const { return !wert().isValid(); }
    // Invalid: no bound.
    QDate untereGrenze;
    QDate obereGrenze;
    // The value kept inside the bounds; true when it was replaced.
    bool anGrenzenAnpassen();
};

class TFR_TabellenfilterZeitraum01 : public QWidget
{
    Q_OBJECT
public:
    // Edits the criteria of the kind current in the registry now.
    explicit TFR_TabellenfilterZeitraum01(QWidget *parent = nullptr);
    ~TFR_TabellenfilterZeitraum01() override;

    void FrameAktivieren();
    void FrameAktualisieren();

    TUebersichtsArt uebersichtsArt() const;
    TUebersichtsFilterKriterienZeitraum *kriterien() const { return m_k; }

    QWidget *AdvSmoothPanelFilterkiterienOben;
    QWidget *AdvSmoothPanelDetailliert;
    QWidget *AdvSmoothPanelFesterZeitraum;
    QWidget *AdvSmoothPanelZeitraumVonBis;
    QWidget *AdvSmoothPanelJahr;
    QWidget *AdvSmoothPanelMonat;
    QWidget *AdvSmoothPanelTag;
    QWidget *AdvSmoothPanelSchnellauswahl;
    QWidget *RzPanelFilterzusammensetzung;
    QLabel *RzLabelFilterzusammensetzung;
    QRadioButton *cxRadioButtonFest;
    QRadioButton *cxRadioButtonBenutzerdefiniert;
    ferolt::ui::ImageComboBox *cxImageComboBoxJahr;
    ferolt::ui::ImageComboBox *cxImageComboBoxMonat;
    ferolt::ui::ImageComboBox *cxImageComboBoxTag;
    TabellenfilterDatumsEdit *cxDateEditZeitraumVon;
    TabellenfilterDatumsEdit *cxDateEditZeitraumBis;

    QAction *ActionFilterungStarten;
    QAction *ActionAllesAnzeigen;
    QAction *ActionAktuellesJahr;
    QAction *ActionAktuellerMonat;
    QAction *ActionAktuellerTag;
    QAction *ActionGestern;
    QAction *ActionMorgen;
    QList<ferolt::ui::FeroltButton *> schnellauswahlKnoepfe;

private:
    void aufbauen();
    void layoutAnwenden();
    void markierungenSetzen();
    void selektorenSpeichern(bool jahr, bool monat, bool zeitraum, bool tag);
    void datumsOptionErmitteln();
    void tageAnpassen();
    void auswahlFreigeben();
    void filterungStarten();
    void jahrGeaendert();
    void monatGeaendert();
    void tagGeaendert();
    void datumGeaendert(bool von);
    void radioGewaehlt(bool benutzerdefiniert);
    // Adds the year to the year box where it is missing.
    void jahrAnbieten(int jahr);
    void schnellauswahl(TTabellenfilterZeitraumDatumsOption option);
    int wert(const ferolt::ui::ImageComboBox *box) const;
    void setzeWert(ferolt::ui::ImageComboBox *box, int wert);

    std::unique_ptr<TUebersichtsFilterKriterienZeitraum> m_eigene;
    TUebersichtsFilterKriterienZeitraum *m_k = nullptr;
    QVBoxLayout *m_behaelterLayout = nullptr;
    bool priv_FilterAktionWirdAusgefuehrt = false;
};

// The calling order of a hosting page: set its reopen (TTabellenfilter::SetzeFilterStartEvent
// with its window), look its kind up, embed into its filter panel, then refresh with its kind.
// On closing: clear the reopen, then free.
//
// One strip per host window: a second embedding into a window that holds one leaves it.
void TabellenfilterZeitraumFrameEinbetten(QWidget *Panel);
// Frees the strip of the panel's window only; another strip left makes its kind current again.
void TabellenfilterZeitraumFrameFreigeben(QWidget *Panel);
// Makes the kind's criteria current and refreshes every strip.
void TabellenfilterZeitraumAktualisieren(TUebersichtsArt UebersichtsArt);
// The strip of a window; null when it holds none.
TFR_TabellenfilterZeitraum01 *TabellenfilterZeitraumFrame(QWidget *Host);
