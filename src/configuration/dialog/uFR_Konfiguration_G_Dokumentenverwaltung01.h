#pragma once

// The page "Dokumentenverwaltung": for which areas the document store is offered, how a new file
// is taken in, how the store's tabs are laid out and whether mailing a document offers its stored
// files; and the file-type icons the store shows, edited at once in the dialog's transaction.

#include "ConfigurationPage.h"

#include <QVariantList>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QRadioButton;
class TGridActionsBereitstellen;
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}
namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::configurationdialog {

class TFR_Konfiguration_G_Dokumentenverwaltung01 : public ConfigurationPage
{
    Q_OBJECT
public:
    explicit TFR_Konfiguration_G_Dokumentenverwaltung01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFR_Konfiguration_G_Dokumentenverwaltung01() override;

    void EinstellungenUebernehmen() override;

    // The areas in the order of the settings: customers, suppliers, prospects, general contacts,
    // firm-internal, quotes, orders, delivery notes, invoices, products, letters, dunning letters,
    // credit notes, price requests, purchase orders.
    static constexpr int AnzahlBereiche = 15;
    enum Bereich { Kunden, Lieferanten, Interessenten, AllgemeineKontakte, Betriebsintern, Angebote, Auftraege,
                   Lieferscheine, Rechnungen, Produkte, Briefe, Mahnungen, Gutschriften, Preisanfragen, Bestellungen };
    QCheckBox *BereichAktiv(int bereich) const { return m_bereiche[size_t(bereich)]; }
    ferolt::ui::ImageComboBox *cxImageComboBoxDokumentenverwaltungStandardImportOption = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxOptionenDokumentAuswahl = nullptr;
    QRadioButton *cxRadioButtonDokumentenVerwaltungTabAnsichtEinzeilig = nullptr;
    QRadioButton *cxRadioButtonDokumentenVerwaltungTabAnsichtMehrzeilig = nullptr;

    grid::GridControl *cxGridDateiIcons = nullptr;
    grid::GridView *cxGridDateiIconsDBTableView = nullptr;
    QAction *ActionDateiIconsNeu = nullptr;
    QAction *ActionDateiIconsBearbeiten = nullptr;
    QAction *ActionDateiIconsLoeschen = nullptr;

    static constexpr int GruppeGrundeinstellungen = 0;
    static constexpr int GruppeDateiIcons = 1;

    class IconModel;

private:
    QWidget *grundeinstellungenBauen();
    QWidget *iconsBauen();
    void einstellungenAnzeigen();
    // Reads the icon rows again and fills the icon column from the program-wide icons.
    void iconsNeuLesen();
    void iconSpalteFuellen();
    void aktionenAktualisieren();
    void neu();
    void bearbeiten();
    void loeschen();
    // Deletes one icon; true when it is gone.
    bool einIconLoeschen(int id);
    void mehrereIconsLoeschen(const QVariantList &ids);

    std::array<QCheckBox *, AnzahlBereiche> m_bereiche{};
    IconModel *m_icons = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> m_aktionen;
};

// Registers the page's factory with the dialog.
void DokumentenverwaltungSeiteRegistrieren();

} // namespace ferolt::configurationdialog
