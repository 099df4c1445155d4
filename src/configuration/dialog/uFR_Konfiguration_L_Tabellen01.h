#pragma once

// The page "Tabellen": which layout properties of the table views are kept per user, and how the
// period filter of each overview list is shown and which dates it starts with. The values reach
// the dialog's configuration only when the page takes them over.

#include "ConfigurationPage.h"

#include <array>

class QCheckBox;

namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::configurationdialog {

class TFR_Konfiguration_L_Tabellen01 : public ConfigurationPage
{
    Q_OBJECT
public:
    explicit TFR_Konfiguration_L_Tabellen01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);

    void EinstellungenUebernehmen() override;

    static constexpr int AnzahlTabellenEigenschaften = 7;
    static constexpr int AnzahlListen = 10;
    // The lists in the order of the page: quotes, orders, delivery notes, invoices, dunning
    // letters, price requests, letters, credit notes, purchase orders, payments.
    enum Liste { Angebote, Auftraege, Lieferscheine, Rechnungen, Mahnungen, Preisanfragen, Briefe, Gutschriften,
                 Bestellungen, Zahlungen };

    // The item of the table view's check group by the property's index.
    QCheckBox *TabellenEigenschaft(int Index) const;
    ferolt::ui::ImageComboBox *Anzeige(int liste) const { return m_anzeige[size_t(liste)]; }
    ferolt::ui::ImageComboBox *Datumswerte(int liste) const { return m_datum[size_t(liste)]; }

private:
    QWidget *eigenschaftenBauen();
    QWidget *filterBauen(bool anzeige);

    std::array<QCheckBox *, AnzahlTabellenEigenschaften> m_eigenschaften{};
    std::array<ferolt::ui::ImageComboBox *, AnzahlListen> m_anzeige{};
    std::array<ferolt::ui::ImageComboBox *, AnzahlListen> m_datum{};
};

// Registers the page's factory with the dialog.
void TabellenSeiteRegistrieren();

} // namespace ferolt::configurationdialog
