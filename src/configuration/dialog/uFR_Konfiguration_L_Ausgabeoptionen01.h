#pragma once

// The page "Ausgabeoptionen": the user's folders, copies per document kind, PDF creation,
// scanner, fax printer, pro-forma print and smart focus. Folders, copies, PDF and scanner values
// reach the dialog's configuration at once; fax, pro-forma and smart focus when the page takes
// its values over.

#include "ConfigurationPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::configurationdialog {

class TFR_Konfiguration_L_Ausgabeoptionen01 : public ConfigurationPage
{
    Q_OBJECT
public:
    explicit TFR_Konfiguration_L_Ausgabeoptionen01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);

    void EinstellungenUebernehmen() override;
    // The folders of print templates, documents, archive and export must exist; a bad one is
    // reset to its default.
    void Pruefen(QString &LetzterFehler) override;

    // The folders in the order of the labels: print, newsletter, mail-merge and label templates,
    // documents, document archive, export.
    enum Ordner { DruckVorlagen, NewsletterVorlagen, SeriendruckVorlagen, EtikettendruckVorlagen, Dokumente, VorgangsArchiv,
                  DateiExport, AnzahlOrdner };
    // Asks for a folder and hands it to the folder's setter.
    void PfadAuswaehlen(int ordner);
    // Takes a picked or typed folder, or refuses it with a message that names it.
    void PfadUebernehmen(int ordner, const QString &pfad);

    std::array<QLineEdit *, AnzahlOrdner> PfadEdits{};
    std::array<QAction *, AnzahlOrdner> PfadActions{};
    // In the order "Angebote" ... "Preisanfragen" of the captions (Mahnungen 4, Gutschriften 5).
    std::array<QSpinBox *, 9> Kopien{};
    QListWidget *InstallierteSchriftarten = nullptr;
    QListWidget *GewaehlteSchriftarten = nullptr;
    // PDF export, e-mail, invoice archive.
    std::array<QSpinBox *, 3> PixelPerInch{};
    std::array<ferolt::ui::ImageComboBox *, 3> Farbtiefe{};
    ferolt::ui::ImageComboBox *ErzeugungsArt = nullptr;
    QRadioButton *ScannerDialogJa = nullptr;
    QRadioButton *ScannerDialogNein = nullptr;
    QRadioButton *InvertierenJa = nullptr;
    QRadioButton *InvertierenNein = nullptr;
    QSpinBox *AufloesungHoehe = nullptr;
    QSpinBox *AufloesungBreite = nullptr;
    ferolt::ui::ImageComboBox *ScannerFarbtiefe = nullptr;
    ferolt::ui::ImageComboBox *GrafikFormat = nullptr;
    ferolt::ui::ImageComboBox *FaxDrucker = nullptr;
    QLabel *FaxDruckerFehlt = nullptr;
    QLineEdit *FaxMerkmalVorne = nullptr;
    QLineEdit *FaxMerkmalHinten = nullptr;
    QCheckBox *ProformaRechnungen = nullptr;
    QCheckBox *ProformaGutschriften = nullptr;
    QCheckBox *SmartFokus = nullptr;

    static constexpr int GruppePfade = 0;
    static constexpr int GruppeKopien = 1;
    static constexpr int GruppePDF = 2;
    static constexpr int GruppeScanner = 3;
    static constexpr int GruppeFax = 4;

private:
    QWidget *pfadeErzeugen();
    QWidget *kopienErzeugen();
    QWidget *pdfErzeugen();
    QWidget *scannerErzeugen();
    QWidget *faxErzeugen();
    void fuellen();
    void schriftartenUebernehmen();
};

// Registers the page's factory with the dialog.
void AusgabeoptionenSeiteRegistrieren();

} // namespace ferolt::configurationdialog
