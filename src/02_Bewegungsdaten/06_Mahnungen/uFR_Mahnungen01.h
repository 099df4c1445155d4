#pragma once

// The list page of the dunning letters (work area iabMahnungen): the document list base on the
// letters of the period, the single letters and the collective dunnings on two tabs, "Neu..." the
// dunning wizard followed by the output of what it made, "Sammelmahnung drucken" the letters of
// one collective dunning.

#include "documents/editors/DocumentListFrame.h"

class QTabBar;

namespace db { class FbTransaction; }

namespace ferolt::dunning {

class TFR_MahnungenDM : public documenteditors::DocumentListData
{
public:
    TFR_MahnungenDM();

    // The tab shown: the collective letters (MAIN_COLLECTIONID > 0) or the single ones.
    bool pub_SammelMahnungen = false;
    QString ListenSql(bool eingeschraenkt) const override;
    // The letters that carry the collective dunning's ID (0 for an ID below 1).
    int HoleAnzahlMahnungen(std::int32_t HauptMahnungsID);
};

class TFR_Mahnungen01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Mahnungen01(TFR_MahnungenDM &data, QWidget *parent);

    QTabBar *cxTabMahnungen = nullptr;
    QAction *ActionSammelmahnungDrucken = nullptr;

    void Neu() override;
    void Bearbeiten(bool MitVerknuepfungen) override;
    void SammelmahnungDrucken();
    void TabWechseln(int Tab);
    void ActionsDeAktivieren() override;
    void FrameAktivieren(bool Aktiv) override;
    // The letters a wizard run made, previewed or printed by its print choice.
    void ErstellteMahnungenAusgeben(const QList<std::int32_t> &MahnungsIDs, TVorgangsDruckOptionen Druckoption);

private:
    TFR_MahnungenDM &m_daten;
    void gruppierungSetzen();
};

// The work area's entries: prepared, shown into the panel, closed, freed.
void MahnungenFrameVorbereiten();
QWidget *MahnungenFrameAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel);
void MahnungenFrameSchliessen();
void MahnungenFrameFreigeben();
TFR_Mahnungen01 *MahnungenFrame();
TFR_MahnungenDM *MahnungenDaten();

} // namespace ferolt::dunning
