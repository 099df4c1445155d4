#pragma once

// The wizard "Einrichtung eines Netzwerkarbeitsplatzes": asks for the database server (found in
// the network or typed) and the shared data folder, checks both, and saves them.

#include "uUN_NetzwerkEinrichtungsDialog.h"

#include "platform/ui/FormBase.h"

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QTextEdit;
class QProgressBar;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QWidget;
class TAdvGlassButtonFerolt;
class TSteuerElementFeldNamenZuOrdnung;
namespace ferolt::ui { class BalloonHint; }

class TFO_NetzwerkEinrichtungsDialogAnzeigenDM
{
public:
    TFO_NetzwerkEinrichtungsDialogAnzeigenDM();
    ~TFO_NetzwerkEinrichtungsDialogAnzeigenDM();
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> SteuerElementZuordnung;
};

class TFO_NetzwerkEinrichtungsDialogAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_NetzwerkEinrichtungsDialogAnzeigen01(TFO_NetzwerkEinrichtungsDialogAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_NetzwerkEinrichtungsDialogAnzeigen01() override;

    void FormShow();
    bool SeitePruefen();
    // The chosen server lets the program's user in with the typed password, or the stored one when none is typed.
    bool ProgrammKennwortPruefen();
    // The chosen server lets SYSDBA in with the typed password; true when none is typed.
    bool SysdbaKennwortPruefen();
    bool DatenverzeichnisPruefen(const QString &ordner, bool anzeigen);
    void ZusammenfassungErstellen();
    void SchrittHervorheben(int seite);
    void SchaltflaechenAktualisieren();
    void EigeneNetzwerkDatenAnzeigen();
    void EingabeFarbenZuruecksetzen();

    void ActionWeiterExecute();
    void ActionZurueckExecute();
    void ActionSpeichernExecute();
    void ActionAbbrechenExecute();
    void ActionNetzwerkRechnerSuchenExecute();
    void ActionComputerAuswahlDialogAnzeigenExecute();
    void ActionDatenlaufwerkSuchdialogAnzeigenExecute();
    void ServerOptionWaehlen(bool automatischSuchen);

    int Seite() const;

    bool ServerWurdeAufFirebirdInstallationGeprueft = false;
    bool DatenverzeichnisWurdeGeprueft = false;
    TNetzwerkServer AktuellerServer;
    NetzwerkEinrichtung::TPfadEinstellungen AktuellePfade;
    // Pause between the save steps, so the user can read them.
    int SpeichernPauseMs = 1000;

    QStackedWidget *Seiten;
    QWidget *PanelSchritte;
    QLabel *LabelSchritt[3];
    QLabel *LabelComputerName;
    QLabel *LabelIPAdresse;
    QRadioButton *cxRadioButtonServerAutomatischSuchen;
    QRadioButton *cxRadioButtonBenutzerdefiniert;
    QWidget *PanelSuche;
    QProgressBar *ProgressBarSuche;
    QLabel *LabelSuchFortschritt;
    QToolButton *ButtonSuchen;
    QWidget *PanelAdresse;
    QLabel *LabelAdresse;
    QLineEdit *cxTextEditServerAdresse;
    QToolButton *ButtonComputerAuswahl;
    QLineEdit *cxTextEditDatenlaufwerk;
    QToolButton *ButtonDatenlaufwerk;
    QLabel *RzLabelDatenLaufwerksPruefung;
    // The password of the program's database user on the server; blank keeps the stored one.
    QLineEdit *EditDatenbankKennwort;
    QLabel *LabelStandardKennwort;
    // The server administrator's (SYSDBA) password, which backup, restore and gfix use.
    QLineEdit *EditSysdbaKennwort;
    // The installation still uses the delivered password of the program's database user.
    bool StandardKennwortAktiv() const;
    QTextEdit *MemoZusammenfassung;
    QAction *ActionSpeichern;
    QAction *ActionWeiter;
    QAction *ActionZurueck;
    QAction *ActionAbbrechen;
    QAction *ActionNetzwerkRechnerSuchen;
    QAction *ActionComputerAuswahlDialogAnzeigen;
    QAction *ActionDatenlaufwerkSuchdialogAnzeigen;
    TAdvGlassButtonFerolt *ButtonSpeichern;
    TAdvGlassButtonFerolt *ButtonWeiter;
    TAdvGlassButtonFerolt *ButtonZurueck;
    TAdvGlassButtonFerolt *ButtonAbbrechen;
    ferolt::ui::BalloonHint *BalloonHint1;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void seiteSetzen(int seite);

    TFO_NetzwerkEinrichtungsDialogAnzeigenDM &m_dm;
    bool m_gezeigt = false;
};
