#pragma once

// Taking over prices of other products: the candidate rows of the products the user marks (one
// row per distinct price), ticked at most once per contact and quantity, handed to the caller's
// selection. The dialog writes nothing; its own transaction is always rolled back.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <QVector>
#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
namespace db {
class FbTransaction;
}
namespace memtable {
class MemTable;
}

namespace ferolt::products {

class TProduktPreise;

struct TUebernahmePreis
{
    int ID = 0, ProduktID = 0, Preistyp = 0, PreislistenID = 0, KontaktID = 0, Waehrung = 0;
    double Menge = 0, Brutto = 0, Netto = 0;
    QVariant Rabatt, Rohertrag;
    bool Ausgewaehlt = false;
    QString Preisliste, Produkt;
};

class TFO_PreiseVonProduktUebernehmen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_PreiseVonProduktUebernehmen01(QVector<TUebernahmePreis> &Preise, const QList<QPair<int, QString>> &Produkte,
                                      const QMap<int, QString> &Kontakte, TProduktPreistyp Preistyp, QWidget *parent = nullptr);

    // Marks or unmarks a product of the list (as its check box does).
    void ProduktMarkieren(int ProduktID, bool an);
    // The rows shown, in grid order (indexes into the prices).
    const QVector<int> &sichtbareZeilen() const { return m_sichtbar; }
    // Ticks a shown row as its check box does.
    void Ankreuzen(int Zeile, bool an);
    void AuswahlAktivieren();
    void AuswahlDeaktivieren();
    int AnzahlAktiv() const;

    QListWidget *cxCheckListBoxProduktAuswahl = nullptr;
    QTableWidget *cxGridPreise = nullptr;
    QLabel *LabelAktivieren = nullptr, *LabelDeaktivieren = nullptr;
    QAction *ActionAuswahlAktivieren = nullptr, *ActionAuswahlDeaktivieren = nullptr, *ActionUebernehmen = nullptr,
            *ActionAbbrechen = nullptr;
    QPushButton *ButtonUebernehmen = nullptr;

private:
    void filtern();
    void anzeigen();
    void aktionenAktualisieren();

    QVector<TUebernahmePreis> &m_preise;
    QMap<int, QString> m_kontakte;
    QVector<int> m_sichtbar;
    bool m_fuellt = false;
};

// 1 the ticked rows were taken into Preise; -1 they come from several lists and the user
// declined; -2 cancelled.
int PreiseVonProduktUebernehmen(db::FbTransaction *Transaktion, std::int32_t ProduktID, TProduktPreistyp Preistyp,
                                TProduktPreise &Preise);

} // namespace ferolt::products
