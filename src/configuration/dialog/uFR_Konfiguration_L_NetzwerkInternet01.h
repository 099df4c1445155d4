#pragma once

// The page "Netzwerk && Internet": the automatic logon, the work area shown after the start,
// the check for updates with its download folder and proxy, and the calendar reminders.
// Neither password edit is ever filled with a stored password: left empty it keeps the stored one.

#include "ConfigurationPage.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TKonfigurationBenutzer;

namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::configurationdialog {

class TFR_Konfiguration_L_NetzwerkInternet01 : public ConfigurationPage
{
    Q_OBJECT
public:
    explicit TFR_Konfiguration_L_NetzwerkInternet01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFR_Konfiguration_L_NetzwerkInternet01() override;

    void EinstellungenUebernehmen() override;
    void Pruefen(QString &LetzterFehler) override;
    // Asks for the download folder of the online update.
    void PfadOnlineUpdateAuswaehlen();

    const TKonfigurationBenutzer &Benutzer() const { return *m_benutzer; }

    QRadioButton *AnmeldungErforderlich = nullptr;
    QRadioButton *AnmeldungAutomatisch = nullptr;
    QGroupBox *Anmeldedaten = nullptr;
    QComboBox *StandardDatenbank = nullptr;
    QComboBox *StandardBenutzer = nullptr;
    QLineEdit *Kennwort = nullptr;
    QRadioButton *StartZuletzt = nullptr;
    QRadioButton *StartFest = nullptr;
    ferolt::ui::ImageComboBox *StartBereich = nullptr;
    // "niemals", the two automatic kinds, "nur nach Eingabeaufforderung".
    // Both boxes of the online update stay locked without the right to its settings.
    QGroupBox *UpdatePruefungBox = nullptr;
    QGroupBox *OnlineupdateOrtBox = nullptr;
    std::array<QRadioButton *, 4> UpdatePruefung{};
    QSpinBox *UpdateIntervall = nullptr;
    QLineEdit *PfadOnlineupdate = nullptr;
    QAction *ActionPfadOnlineUpdateAuswaehlen = nullptr;
    QCheckBox *ProxyAktiv = nullptr;
    QGroupBox *ProxyEinstellungen = nullptr;
    QLineEdit *ProxyAdresse = nullptr;
    QSpinBox *ProxyPort = nullptr;
    QLineEdit *ProxyBenutzer = nullptr;
    QLineEdit *ProxyKennwort = nullptr;
    QCheckBox *ErinnerungAktiv = nullptr;

    bool OnlineDienstHinweisSchonAngezeigt = false;

    static constexpr int GruppeAnmeldung = 0;
    static constexpr int GruppeUpdates = 1;
    static constexpr int GruppeErinnerung = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *anmeldungErzeugen();
    QWidget *updatesErzeugen();
    void fuellen();
    void benutzerFuellen();
    void benutzerDatenbankSetzen(int nummer);
    void datenbankGewaehlt();
    // The stored automatic logon is kept unchanged: same company, no password typed, and the
    // company's users could not be read.
    bool GespeicherteAnmeldungOhneBenutzerliste() const;
    void pruefungsTypGewaehlt(int typ);

    std::unique_ptr<TKonfigurationBenutzer> m_benutzer;
    // The logon as stored when the page was made: an empty password edit keeps its password.
    int m_gespeicherteDatenbank = -1;
    QString m_gespeicherterName;
};

// Registers the page's factory with the dialog.
void NetzwerkInternetSeiteRegistrieren();

} // namespace ferolt::configurationdialog
