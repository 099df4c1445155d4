#pragma once

// The document preview window: the list of previewable documents beside the document print
// frame, re-targeted at the selected entry. Opened through the output hooks by the pages that
// preview documents; editors host the same print frame through the print module's frame entry.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;
namespace db {
class FbTransaction;
}

namespace ferolt::reporting {

class TFO_VorgangsVorschauAnzeigen01 : public QDialog
{
public:
    // Without a transaction the window reads and writes in one of its own, committed on close.
    TFO_VorgangsVorschauAnzeigen01(db::FbTransaction *Transaktion, const TVorschauVorgangsListe &Liste, QWidget *Parent = nullptr);
    ~TFO_VorgangsVorschauAnzeigen01() override;

    // Shows the entry of that kind and ID when the list holds it, else the first.
    void EintragZeigen(TVorgangsArt Art, std::int32_t ID);
    // The list as shown, with the templates and letterheads chosen meanwhile.
    const TVorschauVorgangsListe &Liste() const { return m_liste; }
    int AngezeigterEintrag() const { return m_angezeigt; }

    QTableWidget *VorgangsListe() const { return m_tabelle; }
    QLabel *Titel() const { return m_titel; }
    QPushButton *SchliessenButton() const { return m_schliessen; }
    QWidget *Vorschaubereich() const { return m_bereich; }
    // The host's lock event; empty: the window stores template, letterhead and the lock itself.
    std::function<void(TVorgangsArt, std::int32_t, std::int32_t, std::int32_t, bool, bool)> SperrEvent;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void zeigen(int Zeile);
    void sperren(TVorgangsArt Art, std::int32_t ID, std::int32_t Briefpapier, std::int32_t Vorlage, bool Ausgegeben, bool Proforma);

    TVorschauVorgangsListe m_liste;
    std::unique_ptr<db::FbTransaction> m_eigene;
    db::FbTransaction *m_transaktion;
    QTableWidget *m_tabelle;
    QLabel *m_titel;
    QPushButton *m_schliessen;
    QSplitter *m_teiler;
    QWidget *m_links;
    QWidget *m_bereich;
    int m_angezeigt = -1;
};

// The window modal over the list: 1 closed with "Schließen", 2 otherwise.
int VorgangsVorschauAnzeigen(TVorgangsArt VorgangsArt, std::int32_t VorgangsID, bool GemischteArten, TVorschauVorgangsListe &Liste);

} // namespace ferolt::reporting
