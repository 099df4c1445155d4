#pragma once

// The check after saving orders, delivery notes, invoices and purchase orders: per stock-kept
// position the product's warning level and minimum (sales) or maximum stock (purchase), and the
// demand generation the product asks for. Shows what is worth showing and hands back the lines
// whose order proposal or purchase order the caller is to create. Writes nothing.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "documents/model/uUN_VorgangsTypen.h"
#include "platform/db/EditorScopes.h"
#include "platform/ui/FormBase.h"

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QGroupBox;
namespace db { class FbQuery; class FbTransaction; }
namespace grid { class GridControl; class GridView; }
namespace memtable { class MemDatabase; class MemTable; class MemQuery; }

namespace ferolt::processing {

// Level states and actions of the check.
enum : int { blsOK = 0, blsUnterschritten = 1, blsUeberschritten = 2, blsUnbekannt = 3, blsNichtGeprueft = 4 };
enum : int { aaeAktionWaehlen = -1, aaeKeine = 0, aaeBestellvorschlag = 1, aaeBestellung = 2 };

class TFO_BestandsUndBedarfsOptionenDM
{
public:
    explicit TFO_BestandsUndBedarfsOptionenDM(db::FbTransaction *Transaktion);
    ~TFO_BestandsUndBedarfsOptionenDM();

    // 0 read, 255 nothing read or the table could not be emptied, 254 an error (message shown).
    // NurAuffaellige keeps only the rows UnauffaelligePositionenEntfernen would leave.
    std::uint8_t BestandsgefuehrtePositionenPruefen(bool NurAuffaellige = false);
    void UnauffaelligePositionenEntfernen();
    bool PruefaktionenVorhanden();
    bool KeinVerbotenerNegativbestand();
    void pub_BestandsUndBedarfsOptionenUebernehmen();
    bool ErsterVorgangIstBestellung() const;

    db::EditorTransaction EditorTransaktion;
    std::unique_ptr<db::FbQuery> IBOQueryAuftragsPositionen;
    std::unique_ptr<db::FbQuery> IBOQueryLieferscheinPositionen;
    std::unique_ptr<db::FbQuery> IBOQueryRechnungsPositionen;
    std::unique_ptr<db::FbQuery> IBOQueryBestellungsPositionen;
    std::unique_ptr<memtable::MemDatabase> Speicher;
    std::unique_ptr<memtable::MemTable> BestandsgefuehrteProdukte;
    std::unique_ptr<memtable::MemQuery> SQLMemQueryPruefaktionenBestandsgefuehrteProdukte;

    documents::TErstellteVorgangsListe pub_VorgangsListe;
    bool pub_MeldebestandPruefen = true;
    bool pub_MinMaxBestandPruefen = true;
    bool pub_NurOKButtonAnzeigen = false;
    TBedarfsgenerierungsEintraege pub_BedarfsgenerierungsEintraege;
    db::FbQuery *pub_ZuVerwendendePositionsQuery = nullptr;
    bool pub_HinweisZumBenutzerrechtFuerDirektbestellungAnzeigen = false;
    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    QString StockLevelStateCaption;

private:
    int zaehlen(const QString &bedingung);
};

class TFO_BestandsUndBedarfsOptionen01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_BestandsUndBedarfsOptionen01(TFO_BestandsUndBedarfsOptionenDM &dm, QWidget *parent = nullptr);
    ~TFO_BestandsUndBedarfsOptionen01() override;
    void done(int result) override;
    // What the dialog does when it is shown (tests call it on the form they drive).
    void Vorbereiten();

    QLabel *LabelHinweis = nullptr;
    QLabel *LabelGrund = nullptr; // why "Bestätigen" is off
    grid::GridControl *cxGridBestandsgefuehrteProdukte = nullptr;
    grid::GridView *cxGridBestandsgefuehrteProdukteDBTableView = nullptr;
    QGroupBox *GroupBoxDetails = nullptr;
    QPushButton *ButtonBestaetigen = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Model;
    TFO_BestandsUndBedarfsOptionenDM &m_dm;
    Model *m_model = nullptr;
    bool m_vorbereitet = false;
};

using BestandsUndBedarfsOptionenFenster = std::function<int(TFO_BestandsUndBedarfsOptionen01 &)>;
BestandsUndBedarfsOptionenFenster &bestandsUndBedarfsOptionenFenster();

// 0 nothing to show, confirmed (the lines then handed back), or cancelled without a forbidden
// negative stock; 255 cancelled while a position would take one (the caller does not save).
std::uint8_t BestandsUndBedarfsPruefungDurchfuehren(db::FbTransaction *Transaktion, const documents::TErstellteVorgangsListe &VorgangsListe,
                                                    bool MeldebestandPruefen, bool MinMaxBestandPruefen,
                                                    TBedarfsgenerierungsEintraege &BedarfsgenerierungsEintraege, bool NurOKButtonAnzeigen);

} // namespace ferolt::processing
