#pragma once

// The online-update window: a wizard that looks for an update, checks a copy in the network
// folder, shows what is new and the licence, follows the download and the three install steps,
// and restarts the program. All update work is the engine's; the window maps its results to
// pages, buttons and messages. It runs in the update process, which the main program starts.

#include "uUN_Onlineupdate.h"

#include "platform/ui/FormBase.h"

#include <QObject>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;
class QTimer;
class QWidget;

namespace ferolt::onlineupdate {

// Download figures: elapsed seconds counted every second, the speed every half second.
class TDownloadDetails : public QObject
{
public:
    TDownloadDetails();
    ~TDownloadDetails() override;

    int ouZeitVerbleibend = 0;
    int ouZeitVerstrichen = 0;
    double ouBereitsHeruntergeladen = 0;
    double ouDownloadgroesse = 0;
    double ouGeschwindigkeitAktuell = 0;
    double ouGeschwindigkeitDurchschnitt = 0;
    QTimer *ouSekundenZaehler = nullptr;
    QTimer *ouAktualisierungsTimer = nullptr;

    void TimerAnhalten();
    void GeschwindigkeitBerechnen();
    QString ZeigeZeitVerstrichen() const { return ZeitText(ouZeitVerstrichen); }
    QString ZeigeZeitVerbleibend();
    // "59 Sek.", "1:02:05 Std.", "1T 01:01:01 Tage"; "0" for no time.
    static QString ZeitText(int sekunden);
};

class TFO_OnlineupdateAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    enum Seite { SeiteAufUpdatesPruefen, SeiteUpdatePruefen, SeiteWhatsNew, SeiteEula, SeiteDownload, SeiteInstallation, SeiteBeenden, SeiteFehler, SeiteAbbruch };

    explicit TFO_OnlineupdateAnzeigen01(QWidget *parent = nullptr);
    TFO_OnlineupdateAnzeigen01(TOnlineupdate::Umgebung umgebung, QWidget *parent = nullptr);
    ~TFO_OnlineupdateAnzeigen01() override;

    std::unique_ptr<TOnlineupdate> MeinUpdate;
    std::unique_ptr<TDownloadDetails> MeinDownload;
    int AbsolvierteInstallationsSchritte = 0;
    bool Autocheck = false;
    // Deployment's direct-download page and support address ([Onlineupdate] of Ferolt.fip).
    QString DownloadSeite;
    QString SupportEMail;

    QStackedWidget *cxPageControlOnlineUpdate = nullptr;
    QLabel *RzLabelVersion = nullptr;
    QLabel *RzLabelDatum = nullptr;
    QLabel *RzLabelStatus = nullptr;
    QWidget *RzPanel3 = nullptr;
    QLabel *RzLabelUpdatePruefenCaption = nullptr;
    QProgressBar *AdvSmoothProgressBarLokalePruefung = nullptr;
    QLabel *cxLabelAktuellerPruefSchritt = nullptr;
    QTextEdit *cxRichEditWhatsNew = nullptr;
    QTextEdit *cxRichEditEula = nullptr;
    QRadioButton *cxRadioButtonAkzeptieren = nullptr;
    QRadioButton *cxRadioButtonNichtAkzeptieren = nullptr;
    QLabel *cxLabelDownloadCaption = nullptr;
    QProgressBar *ProgressBarDownload = nullptr;
    QLabel *LabelBereitsHeruntergeladen = nullptr;
    QLabel *LabelGesamtgroesse = nullptr;
    QLabel *LabelGeschwindigkeit = nullptr;
    QLabel *LabelZeitVerbleibend = nullptr;
    QLabel *LabelZeitVerstrichen = nullptr;
    QLabel *LabelAnzahlDateien = nullptr;
    QLabel *cxLabelGesamtSchritt = nullptr;
    QProgressBar *ProgressBarGesamt = nullptr;
    QLabel *cxLabelAktuellerSchritt = nullptr;
    QProgressBar *ProgressBarAktuell = nullptr;
    QLabel *LinkDirektDownload = nullptr;
    QLabel *LinkSupportEMail = nullptr;
    QPushButton *LinkNachUpdatesSuchen = nullptr;
    QPushButton *LinkHilfe = nullptr;
    QAction *ActionWeiter = nullptr;
    QAction *ActionZurueck = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QAction *ActionSchliessen = nullptr;
    QTimer *Timer1 = nullptr;
    // The overall install progress in per cent (the bar shows tenths).
    double GesamtFortschritt = 0;

    int aktuelleSeite() const;
    void SeiteZeigen(int seite);
    void Weiter();
    void Zurueck();
    void Abbrechen();
    void Schliessen();

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    void aufbauen();
    void Herunterladen();
    void Installieren();
    void InstallationsFortschritt(int DateiNummer, int GesamtAnzahl, const QString &Bezeichnung);
    void Timer1Timer();
    void FehlerZeigen(const QString &text);
    bool m_erstesZeigen = true;
};

// 1 when the window closed with OK (restart), else 2.
int OnlineupdateAnzeigen();
int OnlineupdateAutomatischAnzeigen(bool Autocheck);

} // namespace ferolt::onlineupdate
