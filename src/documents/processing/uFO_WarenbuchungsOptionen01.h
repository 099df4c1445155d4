#pragma once

// The quantities that arrived for the open positions of one purchase order: stock-kept products
// above, everything else below, with the remaining quantity and the delivery state the order gets.
// Nothing is written here; the caller books the receipts handed back.

#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/db/EditorScopes.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/grid/GridColumn.h"

#include <QHash>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
namespace db { class FbQuery; class FbTransaction; }
namespace grid { class GridControl; class GridView; }
namespace memtable { class MemDatabase; class MemTable; class MemQuery; }

namespace ferolt::processing {

class TFO_WarenbuchungsOptionenDM
{
public:
    explicit TFO_WarenbuchungsOptionenDM(db::FbTransaction *Transaktion);
    ~TFO_WarenbuchungsOptionenDM();

    // 0 loaded, 255 the tables could not be emptied, 254 a load error (its message shown).
    std::uint8_t BestellpositionenEinlesen();
    void pub_VerbleibendeLiefermengenUndLieferstatusErmitteln();
    void pub_WarenbuchungsOptionenUebernehmen();
    // Enters an arrived quantity (the change rule applies); false when the position is not listed.
    bool EingangSetzen(memtable::MemTable &Tabelle, std::int32_t PositionsID, double Menge);
    // The row of a position in the table, positioned; false when not listed.
    bool PositionSuchen(memtable::MemTable &Tabelle, std::int32_t PositionsID);

    db::EditorTransaction EditorTransaktion;
    std::unique_ptr<db::FbQuery> IBOQueryBestellungsPositionen;
    std::unique_ptr<memtable::MemDatabase> Speicher;
    std::unique_ptr<memtable::MemTable> SQLMemTableBestandsgefuehrteProdukte;
    std::unique_ptr<memtable::MemTable> SQLMemTableSonstigeProdukte;
    std::unique_ptr<memtable::MemQuery> SQLMemQuerySummen;
    std::unique_ptr<memtable::MemQuery> SQLMemQueryEingaenge;

    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    std::int32_t pub_VorgangsID = 0;
    TWarenbuchungen pub_Warenbuchungen;
    bool pub_VollstaendigeLieferung = false;
    double pub_BestellteAnzahl = 0;
    double pub_ZuLieferndeAnzahl = 0;
    TLieferStatus pub_NeuerLieferstatusDesVorgangs = tlsOffen;
    documents::TPositionsLieferdatenListe pub_PositionsLieferdatenListe;
    TSprache pub_ZuVerwendendeSprache = spAlle;

private:
    struct GespeichertePosition
    {
        double geliefert = 0, offen = 0;
    };
    void aenderungsRegel(memtable::MemTable &Tabelle);
    void tabelleUebernehmen(memtable::MemTable &Tabelle, bool Bestandsgefuehrt);
    QHash<std::int32_t, GespeichertePosition> m_positionen;
    bool m_inRegel = false;
};

class TFO_WarenbuchungsOptionen01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_WarenbuchungsOptionen01(TFO_WarenbuchungsOptionenDM &dm, QWidget *parent = nullptr);
    ~TFO_WarenbuchungsOptionen01() override;
    void done(int result) override;

    // Sums and state shown again (after each edit of an "eingegangen" cell).
    void SummenAnzeigen();
    TSprache SpracheInGebrauch() const { return m_sprache; }

    grid::GridControl *cxGridBestandsgefuehrt = nullptr;
    grid::GridView *cxGridBestandsgefuehrtDBTableView = nullptr;
    grid::GridControl *cxGridSonstige = nullptr;
    grid::GridView *cxGridSonstigeDBTableView = nullptr;
    QLabel *cxLabelVerbleibend = nullptr;
    QLabel *cxLabelLieferstatus = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Model;
    void lagerorteLesen();
    grid::GridView *ansichtAnlegen(grid::GridControl *g, const QString &name, bool bestandsgefuehrt);
    TFO_WarenbuchungsOptionenDM &m_dm;
    Model *m_modelOben = nullptr;
    Model *m_modelUnten = nullptr;
    TSprache m_sprache = spDeutsch;
    bool m_gezeigt = false;
    QVector<grid::ImageComboItem> m_lagerorte;
};

// The form shown for the data module, returning its modal result. Empty: exec() of the form
// (tests drive the real form through it).
using WarenbuchungsOptionenFenster = std::function<int(TFO_WarenbuchungsOptionen01 &)>;
WarenbuchungsOptionenFenster &warenbuchungsOptionenFenster();

// 0 saved (the three outputs filled), 255 cancelled or the positions could not be read (outputs
// unchanged).
std::uint8_t WarenbuchungsOptionenAnzeigen(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TWarenbuchungen &Warenbuchungen,
                                           TSprache Sprache, documents::TPositionsLieferdatenListe &Lieferdaten,
                                           TLieferStatus &NeuerLieferStatus, bool VollstaendigeLieferung);

} // namespace ferolt::processing
