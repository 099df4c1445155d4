#pragma once

// The contact pick list window: the active contacts of one type (or customers and suppliers on
// two tabs) in a grid with the filter row, "Übernehmen" (F10, double click) and "Abbrechen" (F11).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

class QMenu;
class QTabBar;

class ListTitleBar;
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}

namespace ferolt::contacts {

class TFO_KontakteAuswahlAnzeigenDM;
struct TakeCancelRow;

class TFO_KontakteAuswahlAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_KontakteAuswahlAnzeigen01(TFO_KontakteAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_KontakteAuswahlAnzeigen01() override;

    grid::GridControl *grid() const { return m_grid; }
    grid::GridView *AktuellerView() const { return m_aktuell; }
    grid::GridView *viewKunden() const { return m_kunden; }
    grid::GridView *viewLieferanten() const { return m_lieferanten; }
    QTabBar *tabs() const { return m_tabs; }
    ListTitleBar *titleBar() const { return m_titel; }
    QAction *uebernehmenAction() const;
    QAction *abbrechenAction() const;
    QMenu *popupMenu() const { return m_popup; }
    bool formularWirdAngezeigt() const { return priv_FormularWirdAngezeigt; }

    // Prepares and opens the list (the show event runs it once).
    void anzeigen();
    void titelAktualisieren();
    void uebernehmenAktualisieren();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    grid::GridView *buildView(const QString &name, bool kunden);
    void attach(grid::GridView *view);
    void tabGewechselt(int index);
    void kontaktNummernFilter();
    void filterZeileUmschalten();
    void filterZuruecksetzen();
    void filterGeaendert(grid::GridView *view);
    void uebernehmen();

    TFO_KontakteAuswahlAnzeigenDM &m_dm;
    ListTitleBar *m_titel = nullptr;
    QTabBar *m_tabs = nullptr;
    grid::GridControl *m_grid = nullptr;
    grid::GridView *m_kunden = nullptr;
    grid::GridView *m_lieferanten = nullptr;
    grid::GridView *m_aktuell = nullptr;
    grid::DatasetModel *m_model = nullptr;
    TakeCancelRow *m_buttons = nullptr;
    QMenu *m_popup = nullptr;
    bool priv_FormularWirdAngezeigt = false;
    bool m_angezeigt = false;
};

} // namespace ferolt::contacts
