#pragma once

// The documents linked with one document through its chains, to be opened beside it: those
// already open in the caller's window are shown ticked and stay as they are; the user ticks the
// others he may edit.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "documents/model/uUN_VorgangsTypen.h"
#include "platform/ui/FormBase.h"

#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
namespace db { class FbTransaction; }
namespace grid { class GridControl; class GridView; }
namespace memtable { class MemDatabase; class MemTable; class MemQuery; }

namespace ferolt::processing {

struct TDetailEintrag;

using ::TAuswahlAktualisierungsTyp;

class TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM
{
public:
    TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM();
    ~TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM();

    // Appends the row of one linked document (emptying the table first when asked); 0, or the
    // code of a failed emptying.
    std::uint8_t pub_SQLMemTableFuellen(bool MemTableInitialisieren, const TDetailEintrag &AktuellerDetailEintrag);
    // Ticked rows that are not open yet.
    int pub_AnzahlZuOeffnenderVorgaengeErmitteln();
    void pub_VorgangAuswahlAktualisieren(TAuswahlAktualisierungsTyp AuswahlAktualisierungsTyp);
    // Ticks or clears one row; false when the row may not change (open already, or no right).
    bool pub_AuswahlSetzen(int EntryID, bool Ausgewaehlt);
    // Rebuilds ZuOeffnendeVorgaenge from the ticked rows that are not open yet, in table order.
    void pub_ZuOeffnendeVorgaengeUebernehmen();

    std::unique_ptr<memtable::MemDatabase> Speicher;
    std::unique_ptr<memtable::MemTable> SQLMemTableVerknuepfteVorgaenge;
    std::unique_ptr<memtable::MemQuery> SQLMemQueryVerknuepfteVorgaenge;
    std::int32_t ZuVerwendendeVorgangsID = 0;
    documents::TVorgangsArt ZuVerwendendeQuellVorgangsArt = documents::KeineVorgangsArt;
    documents::TErstellteVorgangsListe ZuOeffnendeVorgaenge;
    db::FbTransaction *pub_ZuVerwendendeTransaktion = nullptr;

private:
    int m_naechsteID = 1;
};

class TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_AuswahlVerknuepfteVorgaengeAnzeigen01(TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_AuswahlVerknuepfteVorgaengeAnzeigen01() override;

    void done(int result) override;

    QLabel *cxLabelQuelle = nullptr;
    grid::GridControl *cxGridVerknuepfteVorgaenge = nullptr;
    grid::GridView *cxGridVerknuepfteVorgaengeDBTableView = nullptr;
    QAction *ActionAlleAuswaehlen = nullptr;
    QAction *ActionAlleAbwaehlen = nullptr;
    QAction *ActionAuswahlUmkehren = nullptr;
    QAction *ActionOeffnen = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QPushButton *ButtonOeffnen = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;
    documents::TVorgangsEintraege VerknuepfteVorgangsListe;

    // The actions after a change of the ticks.
    void AktionenAktualisieren();

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Model;
    void fuellen();
    void auswahlAktualisieren(TAuswahlAktualisierungsTyp typ);
    TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM &m_dm;
    Model *m_model = nullptr;
    bool m_gefuellt = false;
};

// Shows the dialog for the document; on entry Vorgaenge holds the documents open in the caller's
// window, after "Öffnen" (0) the documents chosen to open. 254 after cancel (Vorgaenge unchanged).
std::uint8_t VerknuepfteVorgaengeAuswaehlen(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                           documents::TVorgangsArt VorgangsArt, documents::TErstellteVorgangsListe &Vorgaenge);
// Every document linked with the given one, in the order found; 0.
std::uint8_t VerknuepfteVorgaengeErmitteln(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                          documents::TVorgangsArt VorgangsArt, documents::TErstellteVorgangsListe &Vorgaenge);

} // namespace ferolt::processing
