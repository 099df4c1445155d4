#pragma once

// The page of supplied or bought products, built once for both sides: the positions of the
// side's documents grouped by contact and product (or by product and contact), in the main
// window for all contacts, or in a contact's or a product's editor for that one. From a row the
// user opens the document, prints or previews it, opens the contact or the product, or writes
// an e-mail. The output run locks the documents and writes its print markers in the page's own
// transaction, never in a host editor's.

#include "ProductPositionPages.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "ui/grids/ListPage.h"

#include <memory>

class QLabel;
class QStackedWidget;
class QTabBar;

namespace ferolt::products {

class TProduktPositionsDM : public ListPageData
{
public:
    explicit TProduktPositionsDM(const TProduktPositionsSeitenArt &art);
    ~TProduktPositionsDM() override;

    const TProduktPositionsSeitenArt &Art() const { return m_art; }
    // The transaction the output run locks and marks documents in (snapshot).
    std::unique_ptr<db::FbTransaction> IB_TransactionReferenzBearbeitung;
    bool pub_AnzeigeZuEinemBestimmtenKontaktOderProdukt = false;
    TDatenArt pub_AusgangsdatenArt = daKeineAngabe;
    bool pub_ActionKontaktBearbeitenVerfuegbar = true;
    std::int32_t pub_ID = 0;
    bool pub_SchreibschutzAktiv = false;

    // Opening: the rows of all contacts, of the contact (kind 1/2) or of the product (kind 5).
    void Einrichten(db::FbTransaction *Transaktion, TDatenArt AusgangsdatenArt, std::int32_t ID, bool KontaktBearbeitenErlaubt,
                    bool SchreibschutzAktiv);

private:
    const TProduktPositionsSeitenArt &m_art;
};

class TProduktPositionsFrame : public ListPageFrame
{
    Q_OBJECT
public:
    TProduktPositionsFrame(TProduktPositionsDM &dm, const QString &objectName, QWidget *parent);
    ~TProduktPositionsFrame() override;

    TProduktPositionsDM &DM() const { return m_dm; }
    bool Einzelmodus() const { return m_dm.pub_AnzeigeZuEinemBestimmtenKontaktOderProdukt; }
    // Without the list right only the sheet of the missing right shows.
    bool OhneRecht() const { return m_ohneRecht; }
    QLabel *RechteHinweis() const { return m_rechteHinweis; }
    QTabBar *RzPageControlDarstellungsart() const { return m_tabs; }
    QWidget *Legende() const { return m_legende; }
    // The settings name of the grid layout in use ("..._C", "..._P", with "_SINGLE" in single mode).
    QString EinstellungsName() const { return priv_ZuVerwendendePropertiesStoreDatei; }

    QAction *ActionReferenzVorgangBearbeiten = nullptr;
    QAction *ActionKontaktBearbeiten = nullptr;
    QAction *ActionProduktBearbeiten = nullptr;
    QAction *ActionEmailSenden = nullptr;
    QAction *ActionReferenzVorgangDrucken = nullptr;
    QAction *ActionReferenzVorgangInVorschauAnzeigen = nullptr;

    // The documents whose lock the last output run took (released at its end).
    TVorschauVorgangsListe priv_ListeDerGesperrtenVorgaenge;

    void FrameAktivieren(bool Aktiv) override;
    void ActionsDeAktivieren() override;
    // 0 when the list holds documents, else 254.
    int ReferenzVorgangsListeErstellen(TExportAusgabeArt AusgabeArt, TVorschauVorgangsListe &Liste);
    void ReferenzVorgaengeAusgeben(TExportAusgabeArt AusgabeArt);

protected:
    void beforeOpen() override {}

private:
    void spaltenAnlegen();
    void AnsichtEinrichten();
    void tabGewechselt(int index);
    void fokusGeaendert();
    void zeilenAktionenSetzen(bool mitFilterzeile);
    void referenzVorgangBearbeiten();
    void vorgangBearbeiten(int typ);
    void kontaktBearbeiten();
    void produktBearbeiten();
    void emailSenden();
    void gridEinstellungenSpeichern();
    bool filterZeileFokussiert() const;

    TProduktPositionsDM &m_dm;
    bool m_ohneRecht = false;
    QLabel *m_rechteHinweis = nullptr;
    QTabBar *m_tabs = nullptr;
    QWidget *m_legende = nullptr;
    QString priv_ZuVerwendendePropertiesStoreDatei;
    bool priv_FrameWirdErzeugt = true;
};

} // namespace ferolt::products
