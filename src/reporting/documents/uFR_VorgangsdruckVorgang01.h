#pragma once

// The print frame of one business document: language, template and letterhead boxes, the embedded
// preview (or a hint page), the pro-forma option and the output and export actions. It works
// through the document print data module, whose frame entry makes it.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class QCheckBox;
class QToolButton;
class TBenutzerdefinierteVorschau;
namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::reporting {

class TFR_VorgangsdruckVorgangDM;
struct VorgangsdruckFrameSeam;

class TFR_VorgangsdruckVorgang01 : public QWidget
{
public:
    TFR_VorgangsdruckVorgang01(QWidget *Parent, TFR_VorgangsdruckVorgangDM &Modul);
    ~TFR_VorgangsdruckVorgang01() override;

    // Fills the boxes from the prepared module and shows the document or the hint that applies.
    void Aktualisieren();

    ferolt::ui::ImageComboBox *cbSprache() const { return m_sprache; }
    ferolt::ui::ImageComboBox *cbDruckvorlage() const { return m_vorlage; }
    ferolt::ui::ImageComboBox *cbBriefpapier() const { return m_briefpapier; }
    QCheckBox *cbProformadruck() const { return m_proforma; }
    TBenutzerdefinierteVorschau &Vorschau() const { return *m_vorschau; }
    // The action of an output kind, or none.
    QToolButton *Aktion(TExportAusgabeArt Art) const;
    // True while the hint page is shown in place of the document.
    bool HinweisAngezeigt() const { return m_hinweis; }

    // The steps behind the boxes and actions (also for the hosts).
    void SpracheGewechselt(TSprache Sprache);
    void DruckvorlageGewechselt(std::int32_t ID);
    void BriefpapierGewechselt(std::int32_t ID);
    void ProformadruckGewechselt(bool An);
    // 0 put out; 1 refused by a check; else the dispatcher's answer.
    std::uint8_t AusgabeDurchfuehren(TExportAusgabeArt Art);

private:
    void boxenFuellen();
    void anzeigen();
    void hinweisZeigen(const QString &Text);
    void sperrEvent(bool Ausgegeben);
    void bedienbarkeitSetzen();

    TFR_VorgangsdruckVorgangDM &m_modul;
    ferolt::ui::ImageComboBox *m_sprache;
    ferolt::ui::ImageComboBox *m_vorlage;
    ferolt::ui::ImageComboBox *m_briefpapier;
    QCheckBox *m_proforma;
    QWidget *m_vorschauFlaeche;
    QList<QPair<TExportAusgabeArt, QToolButton *>> m_aktionen;
    std::unique_ptr<TBenutzerdefinierteVorschau> m_vorschau;
    bool m_hinweis = false;
    bool m_fuellt = false;
};

// Puts the frame behind the module's frame entry (the seam starts with it).
void VorgangsdruckFrameEintragen(VorgangsdruckFrameSeam &Seam);

} // namespace ferolt::reporting
