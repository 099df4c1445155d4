#pragma once

// The print frame of one business document: language, template and letterhead boxes, the embedded
// preview (or a hint page), the pro-forma option and the output and export actions. It works
// through the document print data module, whose frame entry makes it.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <QList>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QSplitter;
class QToolButton;
class TBenutzerdefinierteVorschau;
namespace ferolt::ui {
class ActionBar;
class BalloonHint;
class ImageComboBox;
}

namespace ferolt::reporting {

class TFR_VorgangsdruckVorgangDM;
struct VorgangsdruckFrameSeam;

class TFR_VorgangsdruckVorgang01 : public ferolt::ui::FeroltFrame
{
public:
    // The width of the action pane before scaling.
    static constexpr int AktionsBreite = 170;

    TFR_VorgangsdruckVorgang01(QWidget *Parent, TFR_VorgangsdruckVorgangDM &Modul);
    ~TFR_VorgangsdruckVorgang01() override;

    // Fills the boxes from the prepared module and shows the document or the hint that applies.
    void Aktualisieren();
    // The module's refresh after a re-target: template and letterhead switched, loaded, shown.
    void VorgangsdruckAktualisieren(std::uint8_t VorgangsArt, std::int32_t VorgangsID, TSprache Sprache);

    ferolt::ui::ImageComboBox *cbSprache() const { return m_sprache; }
    ferolt::ui::ImageComboBox *cbDruckvorlage() const { return m_vorlage; }
    ferolt::ui::ImageComboBox *cbBriefpapier() const { return m_briefpapier; }
    QCheckBox *cbProformadruck() const { return m_proforma; }
    QWidget *ProformaPanel() const { return m_proformaPanel; }
    QWidget *AktionsPanel() const { return m_aktionsPanel; }
    // Width the pro-forma caption takes as the style draws it.
    int ProformaTitelBreite() const;
    QWidget *OptionenPanel() const { return m_optionen; }
    QWidget *BriefpapierPanel() const { return m_briefpapierPanel; }
    ferolt::ui::ActionBar *Aktionsleiste() const { return m_leiste; }
    ferolt::ui::BalloonHint *Hinweisballon() const { return m_ballon; }
    // 0 none shown, 1 over the template box, 2 over the letterhead box.
    int HinweisballonTag() const { return m_ballonTag; }
    TBenutzerdefinierteVorschau &Vorschau() const { return *m_vorschau; }
    // The action and the button of an output kind, or none.
    QAction *AktionZuArt(TExportAusgabeArt Art) const;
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
    // The balloon over the box whose chosen template was used at the last output and has changed since.
    void VorlagenHinweisAnzeigen();
    void HinweisSchliessen();

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void boxenFuellen();
    void vorschauAnzeigen();
    void hinweisZeigen(const QString &Text);
    void sperrEvent(bool Ausgegeben);
    void aktionenFreigeben();
    void proformaOptionAnzeigen();
    void briefpapierAnwenden();
    std::int8_t druckvorlageWechseln();
    void briefpapierWechseln();
    void vorlagenwechselMelden();
    void vorschauNeuZeichnen(bool Komplett);
    void aktionsbreiteSetzen();

    TFR_VorgangsdruckVorgangDM &m_modul;
    QWidget *m_optionen;
    QWidget *m_sprachPanel;
    QWidget *m_briefpapierPanel;
    ferolt::ui::ImageComboBox *m_sprache;
    ferolt::ui::ImageComboBox *m_vorlage;
    ferolt::ui::ImageComboBox *m_briefpapier;
    QSplitter *m_teiler;
    QWidget *m_vorschauFlaeche;
    QWidget *m_aktionsPanel;
    QWidget *m_proformaPanel;
    QCheckBox *m_proforma;
    ferolt::ui::ActionBar *m_leiste;
    ferolt::ui::BalloonHint *m_ballon;
    int m_ballonTag = 0;
    QList<QPair<TExportAusgabeArt, QAction *>> m_aktionen;
    std::unique_ptr<TBenutzerdefinierteVorschau> m_vorschau;
    bool m_hinweis = false;
    bool m_fuellt = false;
};

// Puts the frame behind the module's frame entry (the seam starts with it).
void VorgangsdruckFrameEintragen(VorgangsdruckFrameSeam &Seam);

} // namespace ferolt::reporting
