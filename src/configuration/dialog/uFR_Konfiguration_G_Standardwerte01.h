#pragma once

// The page "Standardwerte": the firm-wide basic settings (currency, price format and kind,
// decimals, rounding, dunning levels and interest, conversions, contact and product defaults,
// fonts, stock options), the VAT rate sets of the firm's country, the labels, colours and working
// week of the calendar and a default contact per document kind. The values live in the dialog's
// configuration; the VAT rate sets are rows of the dialog's transaction.

#include "ConfigurationPage.h"

#include "platform/ui/ColourSwatch.h"

#include <QColor>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace ferolt::ui {
class ImageComboBox;
}
namespace ferolt::configuration {
struct TStandardKontakt;
}
namespace grid {
class GridControl;
class GridView;
}

namespace ferolt::configurationdialog {

class ConfigurationPageGrid;

// The colour dialog of the calendar's appointment kinds: true and the colour when one was chosen.
// Replaceable, so that a test chooses without a window.
using FarbAuswahl = ferolt::ui::ColourChooser;
FarbAuswahl &farbAuswahlDialog();

class TFR_Konfiguration_G_Standardwerte01 : public ConfigurationPage
{
    Q_OBJECT
public:
    explicit TFR_Konfiguration_G_Standardwerte01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFR_Konfiguration_G_Standardwerte01() override;

    void EinstellungenUebernehmen() override;
    void Pruefen(QString &LetzterFehler) override;
    // The company page's country changed (a call without sender does nothing).
    void OnLaenderEinstellungenChangeEvent(QObject *Sender, const QString &ZuLaenderCode);

    static constexpr int GruppeGrundeinstellungen = 0;
    static constexpr int GruppeSteuersaetze = 1;
    static constexpr int GruppeKalender = 2;
    static constexpr int GruppeSonstiges = 3;
    static constexpr int AnzahlStandardKontakte = 8;

    // Basic settings
    ferolt::ui::ImageComboBox *cxImageComboBoxStandardWaehrung = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxGrundEinstellungenPreisformat = nullptr;
    QSpinBox *cxSpinEditGrundEinstellungenNachkommastellen = nullptr;
    QRadioButton *cxRadioButtonGrundEinstellungenNettopreise = nullptr;
    QRadioButton *cxRadioButtonGrundEinstellungenBruttopreise = nullptr;
    QCheckBox *cxCheckBoxGrundEinstellungenPreisartUmschaltbar = nullptr;
    QSpinBox *cxSpinEditGrundEinstellungenNachkommastellenMengen = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxMindermengenBehandlungsOption = nullptr;
    std::array<QRadioButton *, 3> cxRadioButtonRundungsArt{};
    QCheckBox *cxCheckBoxGrundEinstellungenSchweizerRundung = nullptr;
    QLabel *RzURLLabelErklaerungRundungsarten = nullptr;
    QAction *ActionInfoAnzeigen = nullptr;
    std::array<QCheckBox *, 4> cxCheckBoxMahnstufeAktiv{};
    std::array<QLineEdit *, 4> cxTextEditMahnstufeName{};
    std::array<QDoubleSpinBox *, 4> cxCurrencyEditMahnstufeGebuehr{};
    std::array<QLabel *, 4> lblMahnstufe{};
    QCheckBox *cxCheckBoxGrundEinstellungenVerzugszinsenAktiv = nullptr;
    QDoubleSpinBox *cxCurrencyEditZinssatzPrivatkunden = nullptr;
    QDoubleSpinBox *cxCurrencyEditZinssatzGeschaeftskunden = nullptr;
    std::array<QLabel *, 4> lblZinsen{};
    std::array<ferolt::ui::ImageComboBox *, 7> cxImageComboBoxUmwandlungsArt{};
    QLineEdit *cxTextEditLieferzeitInTagen = nullptr;
    QCheckBox *cxCheckBoxUmgewandelteVorgaengeSperren = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxGrundeinstellungenStandardPositionsart = nullptr;
    QButtonGroup *RadioGroupKundenArt = nullptr;
    QButtonGroup *RadioGroupKundenHerkunft = nullptr;
    QButtonGroup *RadioGroupLieferantenArt = nullptr;
    QButtonGroup *RadioGroupLieferantenHerkunft = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxStandardKontoart = nullptr;
    std::array<QFontComboBox *, 2> cxFontNameComboBoxSchriftart{};
    std::array<QSpinBox *, 2> cxSpinEditSchriftgroesse{};
    std::array<QToolButton *, 2> ShapeSchriftfarbe{};
    ferolt::ui::ImageComboBox *cxImageComboBoxStandardProdukttyp = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxBedarfsgenerierung = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxBestandslevelPruefung = nullptr;

    // VAT rate sets
    grid::GridControl *cxGridSteuersaetze = nullptr;
    grid::GridView *cxGridSteuersaetzeDBTableView1 = nullptr;
    QAction *ActionSteuersaetzeNeu = nullptr;
    QAction *ActionSteuersaetzeBearbeiten = nullptr;
    QAction *ActionSteuersaetzeLoeschen = nullptr;
    QMenu *AdvPopupMenuGridActions = nullptr;

    // Calendar
    std::array<QToolButton *, 10> ShapeKalenderFarbeTerminArt{};
    std::array<QLineEdit *, 10> cxTextEditKalenderFarbeTerminArt{};
    std::array<QCheckBox *, 7> cxCheckBoxArbeitstag{};

    // Default contacts, in the order of the boxes: quotes, orders, delivery notes, invoices,
    // credit notes, purchase orders, letters, price requests.
    std::array<QCheckBox *, AnzahlStandardKontakte> cxCheckBoxStandardKontakt{};
    std::array<QLabel *, AnzahlStandardKontakte> lblStandardKontakt{};

    // The colour a swatch shows (0x00BBGGRR).
    static int Farbe(const QToolButton *Shape);

    int priv_ZuVerwendendeWaehrungsID = 0;
    int priv_ZuVerwendendeLandID = 0;
    bool StandardKontaktAktualisieren = true;

private:
    QWidget *grundeinstellungenBauen();
    QWidget *steuersaetzeBauen();
    QWidget *kalenderBauen();
    QWidget *sonstigesBauen();
    void werteLaden();
    void waehrungenFuellen(std::int32_t GesuchteID, bool Standard);
    void waehrungGewaehlt();
    void waehrungZuLandSetzen(const QString &LaenderCode);
    void gebuehrenFormateAktualisieren();
    void mahnstufenAktualisieren(int geaendert);
    void zinsenAktualisieren();
    QString firmenLand() const;
    void steuersaetzeAuflisten(const QString &LaenderCode);
    void steuersaetzeNeuLesen();
    void steuersatzAktionenNachDaten();
    void steuersatzAktionenNachFokus();
    void steuersatzNeu();
    void steuersatzBearbeiten();
    void steuersatzLoeschen();
    void farbeWaehlen(QToolButton *Shape);
    ferolt::configuration::TStandardKontakt *standardKontakt(int i) const;
    void standardKontaktGeklickt(int i);

    ConfigurationPageGrid *m_steuerGrid = nullptr;
};

// Registers the page's factory with the dialog.
void StandardwerteSeiteRegistrieren();

} // namespace ferolt::configurationdialog
