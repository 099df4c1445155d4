#pragma once

// The document preview window "Vorgangsvorschau": the document preview frame (the list beside the
// print frame) for the documents handed in, and a close button. The lists, evaluations and
// product pages open it through the output hooks.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <cstdint>

class QPushButton;
namespace db {
class FbTransaction;
}

namespace ferolt::reporting {

class TFO_VorgangsVorschauAnzeigen01 : public ferolt::ui::FeroltForm
{
public:
    // Without a transaction the frame reads in its own one (the host's otherwise, tests).
    TFO_VorgangsVorschauAnzeigen01(TVorgangsArt VorgangsArt, std::int32_t VorgangsID, TVorschauVorgangsListe &Liste, bool GemischteVorgaenge,
                                   QWidget *Parent = nullptr, db::FbTransaction *Transaktion = nullptr);
    ~TFO_VorgangsVorschauAnzeigen01() override;

    QPushButton *SchliessenButton() const { return m_schliessen; }
    QWidget *Inhalt() const { return m_inhalt; }
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void frameFreigeben();

    TVorgangsArt m_art;
    std::int32_t m_id;
    TVorschauVorgangsListe &m_liste;
    bool m_gemischt;
    db::FbTransaction *m_transaktion;
    QWidget *m_inhalt;
    QPushButton *m_schliessen;
    bool m_frameGemacht = false;
};

// The window modal over the list: 1 closed with "Schließen", 2 otherwise.
int VorgangsVorschauAnzeigen(TVorgangsArt VorgangsArt, std::int32_t VorgangsID, bool GemischteArten, TVorschauVorgangsListe &Liste);

} // namespace ferolt::reporting
