#pragma once

// The small notice window of the unattended backup: what the run does now, how far it is, and a
// warning not to switch off the computer. At most one exists; the three helpers below are the
// only way to show, move on and close it.

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

class TFO_AutoBackupHinweis01 : public QWidget
{
    Q_OBJECT
public:
    TFO_AutoBackupHinweis01();

    QLabel *Image5 = nullptr;
    QLabel *Image6 = nullptr;
    QLabel *Image7 = nullptr;
    QLabel *RzLabelAktuellerVorgang = nullptr;
    QProgressBar *AdvProgressBarFortschritt = nullptr;
    QTimer *Timer1 = nullptr;
    int GesamtSchritte = 0;

    // The pictures appear one by one and vanish together, one change per tick.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int m_tag = 0;
};

// The shown window; null while none is.
TFO_AutoBackupHinweis01 *FO_AutoBackupHinweis01();

void AutoBackupHinweisAnzeigen(const QString &Text, int Schritte);
void AutoBackupHinweisAktualisieren(const QString &Text, int Position);
void AutoBackupHinweisSchliessen();
