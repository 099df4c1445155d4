#pragma once

// The splash window that reports the steps of the start; at most one exists at a time.

#include <QWidget>

class QLabel;
class QProgressBar;

class TFO_StartBildschirm01 : public QWidget
{
    Q_OBJECT
public:
    TFO_StartBildschirm01();

    QLabel *RzLabelAktuellerVorgang;
    QProgressBar *AdvProgressBarFortschritt;
    QLabel *RzLabelRechtlicherHinweis;
    int GesamtSchritte = 0;
};

void StartBildschirmAnzeigen(const QString &Text, int Schritte);
void StartBildschirmFortschrittSetzen(const QString &Text, int Schritt);
void StartBildschirmSchliessen();
// The splash window shown now, or nullptr.
TFO_StartBildschirm01 *StartBildschirm();
