#pragma once

// The page "Druck- und Exportoptionen": the default document template and the default
// letterhead of each document language and document kind. The choices stay in the dialog's two
// tables until the page takes them over into the print and export options.

#include "ConfigurationPage.h"

#include <array>

class QComboBox;

namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::configurationdialog {

class TStandardVorlagenTabelle;

class TFR_Konfiguration_G_DruckUndExportOptionen01 : public ConfigurationPage
{
    Q_OBJECT
public:
    explicit TFR_Konfiguration_G_DruckUndExportOptionen01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);

    void EinstellungenUebernehmen() override;

    // The choice of a language (1-8) and table column (0-8) of the templates or the letterheads.
    ferolt::ui::ImageComboBox *Auswahl(bool Druckvorlage, int Sprache, int Spalte) const;
    // The language sections of a grid, "Deutsch" to "Italienisch".
    QStringList Sprachen(bool Druckvorlage) const;

    static constexpr int GruppeDruckvorlagen = 0;
    static constexpr int GruppeBriefpapiere = 1;

private:
    using Auswahlen = std::array<std::array<ferolt::ui::ImageComboBox *, 9>, 8>;
    QWidget *rasterErzeugen(const QString &name, const QString &titel, TStandardVorlagenTabelle &tabelle,
                            const QStringList &beschriftungen, Auswahlen &auswahlen);
    void fuellen();

    Auswahlen m_druckvorlagen{};
    Auswahlen m_briefpapiere{};
};

// Registers the page's factory with the dialog.
void DruckUndExportOptionenSeiteRegistrieren();

} // namespace ferolt::configurationdialog
