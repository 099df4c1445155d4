#pragma once

// A stock booking by hand: an increase ("Zugang") as a positive correction, a decrease
// ("Abgang") as own use, shrinkage or a negative correction. The data module holds the one
// MOV_STOCK_RECORDS row, its input check and the check of the product's storage settings; the
// entries work in the caller's transaction inside a savepoint, or in one of their own.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "platform/db/EditorScopes.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

class QWidget;
namespace db {
class FbQuery;
class FbTransaction;
} // namespace db
namespace grid { class GridColumn; }

namespace ferolt::processing {

enum TArtDerEingegebenenMenge : std::uint8_t { taemKeineAngabe, taemAenderungsmenge, taemNeuerBestand };

class TFO_WarenbuchungNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_WarenbuchungNeuBearbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_WarenbuchungNeuBearbeitenDM() override;

    db::FbTransaction *transaktion() const { return EditorTransaktion.get(); }
    db::FbQuery &zeile() const { return *IBOQueryWarenbuchung; }
    void SchreibschutzSetzen();
    // The field of the last fault ("MOV_STOCK_RECORDS.AMOUNT"), empty when the row may be saved.
    QString DatensatzPruefung();
    // 0 the booking may be saved, 254 the product's storage settings forbid it.
    std::uint8_t pub_ProduktLagerortEinstellungenPruefen();
    // The product's stock in the booking's source area, this booking's own row left out.
    double AktuellerBestand() const;

    db::EditorTransaction EditorTransaktion;
    std::unique_ptr<db::FbQuery> IBOQueryWarenbuchung;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    bool pub_NeueWarenbuchung = true;
    std::int32_t pub_UebergebeneProduktID = 0;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
};

// The window shown for the data module, returning its modal result. Empty: the dialog
// TFO_WarenbuchungNeuBearbeiten01 (tests put a scripted one in).
using WarenbuchungFenster = std::function<int(TFO_WarenbuchungNeuBearbeitenDM &)>;
WarenbuchungFenster &warenbuchungFenster();
// Whether the logged-on user holds a right ("xWarenbuchungen_Neu"). Empty: no right is granted.
using WarenbuchungRechtPruefung = std::function<bool(const QString &Recht)>;
WarenbuchungRechtPruefung &warenbuchungRechtPruefung();
// The test through that hook; false without it.
bool RechtErteilt(const char *Recht);
// A grid column of quantities, shown in the firm's quantity format (MengenFormat).
void MengenSpalteEinrichten(grid::GridColumn *Spalte);
// The quantity fields of a list page's query in that format, which its grid then takes (prepares
// the query); run before it opens.
void MengenFelderFormatieren(db::FbQuery &Abfrage, std::initializer_list<const char *> Felder);
// A quantity in the configured quantity decimals, as it is shown; the journal's sums carry binary noise.
double MengeGerundet(double Wert);
// The product pick list for stock-kept products of a storage area: the chosen product's ID, 0
// when cancelled. Empty: the dialog takes the product by its number.
using WarenbuchungProduktAuswahl = std::function<std::int32_t(QWidget *Eltern, std::int32_t LagerortID)>;
WarenbuchungProduktAuswahl &warenbuchungProduktAuswahl();

// The new booking's ID, -2 when cancelled or refused.
std::int32_t WarenbuchungNeu(db::FbTransaction *Transaktion, std::int32_t ProduktID);
// The booking's ID after saving, -2 when cancelled or refused, 0 when it is locked by another user
// and is not to be opened.
std::int32_t WarenbuchungBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID, std::int32_t ProduktID);

} // namespace ferolt::processing
