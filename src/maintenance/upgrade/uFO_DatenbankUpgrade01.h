#pragma once

// The upgrade from version 1: the offer at start, the upgrade window that checks the chosen
// version-1 installation and takes its companies over one by one behind a safety copy of each
// target, and the per-company options dialog.

#include "uFO_DatenbankUpgradeDM.h"

#include "platform/ui/FormBase.h"

#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QRadioButton;
class TDatenbanken;

inline const QString BenoetigteVersion1Versionsnummer = QStringLiteral("1.0.0.29");

// "Aktueller Schritt: ..." for a progress key (a table name or a step of the run).
QString SchrittTextErmitteln(const QString &Schluessel);

class TFO_DatenbankUpgrade01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_DatenbankUpgrade01(TFO_DatenbankUpgradeDM &dm, QWidget *parent = nullptr);
    ~TFO_DatenbankUpgrade01() override;

    QComboBox *cxImageComboBoxVersion1Installationen;
    QLabel *RzLabelAusgewahlteVersionsnummer;
    QLabel *RzLabelStatus;
    QListWidget *cxCheckListBoxZuBeruecksichtigendeMandanten;
    QLabel *RzLabelAktuellerVorgang;
    QLabel *RzLabelUpdateAktion;
    QProgressBar *cxProgressBarUpdateAktionsFortschritt;
    QLabel *RzLabelGesamtfortschritt;
    QProgressBar *cxProgressBarUpdateGesamtFortschritt;
    QAction *ActionUpgradeDurchfuehren;
    QAction *ActionSchliessen;

    void pub_FortschrittSetzen(const QString &AktuelleTabelle, int AktuellerSchritt, int GesamtSchritte);
    void pub_GesamtFortschrittErhoehen();
    void QuellinstallationPruefen(bool MandantenListeNeuAufbauen);
    void ActionUpgradeDurchfuehrenExecute();

private:
    void Version1InstallationenFuellen();
    void FortschrittZuruecksetzen();
    void Vorgang(const QString &text);
    // Connects the data module's source to entry n of the source list; false when it fails.
    bool QuelleVerbinden(int n);

    TFO_DatenbankUpgradeDM &m_dm;
    std::unique_ptr<TDatenbanken> priv_QuellDatenbanken;
    QList<TWeitereInstallierteFeroltVersion> m_installationen;
};

// 0 nothing done; 1 upgraded (the caller restarts the program); 254 closed without a finished
// upgrade; 255 ended otherwise.
std::uint8_t DatenbankUpgradeAnbieten();

class TFO_DatenbankUpgradeOptionen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_DatenbankUpgradeOptionen01(const QString &Mandant, QWidget *parent = nullptr);

    QLabel *HTMLabelMandantHinweis;
    QRadioButton *cxRadioButtonWare;
    QRadioButton *cxRadioButtonDienstleistung;
    QCheckBox *cxCheckBoxVerkaufsprodukte;
    QCheckBox *cxCheckBoxEinkaufsprodukte;
    QRadioButton *cxRadioButtonBriefanredeAnsprechpartner;
    QRadioButton *cxRadioButtonBriefanredeAllgemein;
    QAction *ActionUebernehmen;
    QAction *ActionAbbrechen;

private:
    void ProdukttypGeaendert();
};

// 0 after "Ok" with the choices; 254 otherwise with the defaults.
std::uint8_t DatenbankUpgradeOptionenAnzeigen(const QString &Mandant, bool &Briefanrede, TProduktTyp &Produkttyp,
                                              bool &Einkaufsprodukte, bool &Verkaufsprodukte);

// Fills the main window's hook.
void DatenbankUpgradeRegistrieren();
