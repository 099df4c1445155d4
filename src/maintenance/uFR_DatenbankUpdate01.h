#pragma once

// The page of the database update in the main window's content area: four step groups (backup,
// update, check, way back) with their progress bars and a status icon each.

#include <QWidget>
#include <array>

class QLabel;
class QProgressBar;
namespace ferolt::ui { class CollapsibleSection; }

class TFR_DatenbankUpdate01 : public QWidget
{
    Q_OBJECT
public:
    explicit TFR_DatenbankUpdate01(QWidget *parent = nullptr);

    // Collapses all groups; 0-3 expands that one with the running icon (3 made visible first).
    void GruppeOeffnen(int Index);
    void GruppeStatusSetzen(int Index, bool FehlerAufgetreten);
    // Marquee on the bar of 0 (backup), 1 (check) or 3 (way back); off on the others.
    void cxProgressBarAktivieren(int Index);
    void GesamtFortschrittInitialisieren(int AnzahlSchritte);
    // Only while group 1 is open.
    void FortschrittSetzen(const QString &AktuelleVersion, int AktuellerSchritt, int GesamtSchritte);
    // Repaints and lets the window breathe.
    void Auffrischen();

    // The icon shown in the header of a group: -1 none, 0 running, 1 done, 2 failed.
    int GruppenStatus(int Index) const;
    ferolt::ui::CollapsibleSection *Gruppe(int Index) const;

    QLabel *cxImage1 = nullptr;
    QLabel *RzLabel1 = nullptr;
    QLabel *RzLabel2 = nullptr;
    QLabel *RzLabelUpdateAktion = nullptr;
    QProgressBar *cxProgressBarSicherungsFortschritt = nullptr;
    QProgressBar *cxProgressBarUpdateAktionsFortschritt = nullptr;
    QProgressBar *cxProgressBarUpdateGesamtFortschritt = nullptr;
    QProgressBar *cxProgressBarPruefungsFortschritt = nullptr;
    QProgressBar *cxProgressBarRuecksicherungsFortschritt = nullptr;

private:
    void symbolSetzen(int Index, int Symbol);

    std::array<ferolt::ui::CollapsibleSection *, 4> m_gruppen{};
    std::array<int, 4> m_status{{-1, -1, -1, -1}};
};
