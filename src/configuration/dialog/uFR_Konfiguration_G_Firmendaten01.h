#pragma once

// The page "Firmendaten": the firm's own master data (name, legal form, address, numbers, the
// small-business rule) bound to the dialog's company row, and the firm's own bank accounts, made,
// edited and deleted from here. A change of the firm's country is passed on to the default-values
// page; without that page the country's rounding, price format and currency are taken over here.

#include "ConfigurationPage.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace ferolt::ui {
class FieldBinding;
class ImageComboBox;
}
namespace grid {
class GridControl;
class GridView;
}

namespace ferolt::configurationdialog {

class ConfigurationPageGrid;

class TFR_Konfiguration_G_Firmendaten01 : public ConfigurationPage
{
    Q_OBJECT
public:
    explicit TFR_Konfiguration_G_Firmendaten01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFR_Konfiguration_G_Firmendaten01() override;

    void EinstellungenUebernehmen() override;
    void Pruefen(QString &LetzterFehler) override;
    // The rounding, price format and currency of the country chosen last, into the basic settings.
    void LandesabhaengigeEinstellungenUebernehmen();

    static constexpr int GruppeFirmenangaben = 0;
    static constexpr int GruppeBankverbindungen = 1;

    QLineEdit *cxDBTextEditFirmenAngabenName = nullptr;
    QComboBox *cxDBImageComboBoxFirmenAngabenRechtsform = nullptr;
    QLineEdit *cxDBTextEditFirmenAngabenStrasse = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxFirmenAngabenLand = nullptr;
    QLineEdit *cxDBButtonEditFirmenAngabenPLZ = nullptr;
    QLineEdit *cxDBButtonEditFirmenAngabenOrt = nullptr;
    QToolButton *ButtonPLZSuchen = nullptr;
    QToolButton *ButtonOrtSuchen = nullptr;
    QCheckBox *cxDBCheckBoxKleinunternehmerregelung = nullptr;
    QLineEdit *cxDBTextEditFirmenAngabenTelefon1 = nullptr;
    QLineEdit *cxDBTextEditFirmenAngabenTelefon2 = nullptr;
    QLineEdit *cxDBTextEditFirmenAngabenMobilrufnummer = nullptr;
    QLineEdit *cxDBTextEditFirmenAngabenFax = nullptr;
    QLineEdit *cxDBTextEditFirmenAngabenEmail = nullptr;
    QLineEdit *cxDBTextEditFirmenAngabenWebseite = nullptr;
    QLineEdit *cxDBTextEditFirmenAngabenSteuernummer = nullptr;
    QLineEdit *cxDBTextEditFirmenAngabenUmsatzsteuerIdentnummer = nullptr;
    QLineEdit *cxDBTextEditGlaeubigerIdentifikationsnummer = nullptr;

    grid::GridControl *cxGridBankverbindungen = nullptr;
    grid::GridView *cxGridBankverbindungenDBTableView1 = nullptr;
    QLabel *lblKontoinhaber = nullptr;
    QLabel *lblKontonummer = nullptr;
    QLabel *lblIBAN = nullptr;
    QLabel *lblBLZ = nullptr;
    QLabel *lblSWIFTBIC = nullptr;
    QLabel *lblBankname = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblFibuKonto = nullptr;
    QAction *ActionBankKontoEinrichten = nullptr;
    QAction *ActionBankKontoBearbeiten = nullptr;
    QAction *ActionBankKontoLoeschen = nullptr;
    QMenu *AdvPopupMenuGridActions = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *firmenangabenBauen();
    QWidget *bankverbindungenBauen();
    void laenderFuellen(std::int32_t GesuchteID, QString *GefundenerCode = nullptr);
    void landAnzeigen();
    void landGeaendert();
    void landSetzen(const QString &code);
    void laenderEreignis(const QString &code);
    void rechtsformAnzeigenKoennen(const QString &form);
    void firmenNameGeaendert(const QString &name);
    // Geaendert: the edit whose change starts the search; none for the search button.
    void ortSuchen(std::uint8_t Suchmodus, const QLineEdit *Geaendert);
    void kleinunternehmerGeaendert();
    void bankKontoAnzeigen();
    void bankAktionenNachDaten();
    void bankAktionenNachAuswahl();
    void bankKontenNeuLesen();
    void bankKontoEinrichten();
    void bankKontoBearbeiten();
    void bankKontoLoeschen();
    bool bankKontoAlsGeloeschtMarkieren(int id);

    std::unique_ptr<ferolt::ui::FieldBinding> m_bindung;
    ConfigurationPageGrid *m_bankGrid = nullptr;
    bool m_plzGeaendert = false;
    bool m_ortGeaendert = false;
};

// Registers the page's factory with the dialog.
void FirmendatenSeiteRegistrieren();

} // namespace ferolt::configurationdialog
