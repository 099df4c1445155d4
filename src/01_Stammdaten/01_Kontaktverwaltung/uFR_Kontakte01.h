#pragma once

// The frame of the customers' and suppliers' list: one view per contact type, "Neu...",
// "Bearbeiten...", "Löschen", "Weitere Funktionen" with the new documents of the type, the
// e-mail to the contact and the data sheet.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "ui/grids/ListPage.h"

#include <QList>

class QMenu;

namespace ferolt::contacts {

class TFR_KontakteDM;

class TFR_Kontakte01 : public ListPageFrame
{
    Q_OBJECT
public:
    explicit TFR_Kontakte01(TFR_KontakteDM &dm, QWidget *parent = nullptr);
    ~TFR_Kontakte01() override;

    TFR_KontakteDM &DM() const { return m_dm; }

    grid::GridView *cxGridKontakteDBTableViewKunden = nullptr;
    grid::GridView *cxGridKontakteDBTableViewLieferanten = nullptr;

    QAction *ActionNeu = nullptr;
    QAction *ActionBearbeiten = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionEmailAnKontakt = nullptr;
    QAction *ActionDatenblattDrucken = nullptr;
    QAction *ActionAngebotNeu = nullptr;
    QAction *ActionAuftragNeu = nullptr;
    QAction *ActionLieferscheinNeu = nullptr;
    QAction *ActionRechnungNeu = nullptr;
    QAction *ActionGutschriftNeu = nullptr;
    QAction *ActionBriefNeu = nullptr;
    QAction *ActionPreisanfrageNeu = nullptr;
    QAction *ActionBestellungNeu = nullptr;
    // The "Neuer Vorgang" submenus of the popup menu and of "Weitere Funktionen" (customers'
    // and suppliers'); only those of the page's contact type are visible.
    QList<QMenu *> NeuerVorgangKunden, NeuerVorgangLieferanten;

    void FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID) override;
    void ActionsDeAktivieren() override;
    void LookupSpaltenFuellen();
    // The selected active contacts; names the inactive ones in a hint.
    void AusgewaehlteKontakteErmitteln(TVorgangsKontaktListe &Liste);

protected:
    void beforeOpen() override;

private:
    void spaltenAnlegen(grid::GridView *v, bool kunden);
    void menuesEinrichten();
    QMenu *neuerVorgangMenu(QMenu *in, bool kunden);
    void neuerVorgang(int vorgangsArt, const char *recht);
    void neu();
    void bearbeiten();
    void loeschen();
    void inaktivStattLoeschen(const QVector<int> &ids);
    void emailSenden();
    void datenblattDrucken();
    bool kunden() const;

    TFR_KontakteDM &m_dm;
};

} // namespace ferolt::contacts
