#pragma once

// The frame a list, evaluation or data sheet is previewed and output in: the template and
// letterhead choice on top, the embedded preview on the left, the output and export actions on
// the right. It works on the list print data module that embeds it.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <cstdint>

class QAction;
class QLabel;
class QWidget;

namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::reporting {

class TFR_ListendruckVorgangDM;

class TFR_ListendruckVorgang01 : public ferolt::ui::FeroltFrame
{
    Q_OBJECT
public:
    TFR_ListendruckVorgang01(TFR_ListendruckVorgangDM &dm, QWidget *parent);
    ~TFR_ListendruckVorgang01() override;

    QWidget *RzPanelOptionen;
    ferolt::ui::ImageComboBox *cxImageComboBoxListendruckvorlagen;
    ferolt::ui::ImageComboBox *cxImageComboBoxBriefpapier;
    QWidget *RzPanelSplitterVorschau;
    QAction *ActionAusgabeDrucken;
    QAction *ActionAusgabeDirektdruck;
    QAction *ActionAusgabeFaxen;
    QAction *ActionAusgabeDirektfax;
    QAction *ActionAusgabePerEmailSenden;
    QAction *ActionExportPDF;
    QAction *ActionExportExcel;
    QAction *ActionExportRTF;
    QAction *ActionExportHTML;
    QAction *ActionExportText;
    QAction *ActionDesignerAnzeigen_Support;

    // The hint shown in place of the list, empty while the list itself shows.
    const QString &Hinweis() const { return m_hinweis; }
    // The output of one action: 0 done, anything else as the dispatcher answered; 255 refused.
    std::uint8_t Ausgeben(TExportAusgabeArt Art);

    void FrameAktivieren(bool) {}
    void ActionsDeAktivieren() {}

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void VorschauOderHinweisAnzeigen();
    void VorlagenAuswahlFuellen(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art);
    void ListenvorlageUebernehmen();
    void BriefpapierUebernehmen();
    void BriefpapierSchaltenUndVorschauAktualisieren();
    void DesignerAnzeigen();
    void Aktualisieren(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art);

    TFR_ListendruckVorgangDM &m_dm;
    QWidget *m_vorlagenPanel = nullptr;
    QWidget *m_briefpapierPanel = nullptr;
    QString m_hinweis;
};

} // namespace ferolt::reporting
