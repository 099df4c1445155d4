#pragma once

// Small services on product rows that windows all over the program call: the use test, the
// count of other products, the display text, VAT code, weights and storage-conditions row of a
// product, the product with a given number, the check combo box of all products, the list
// preview and the removal of product text variables from a text. The product-contact
// assignments of the same unit are in uUN_ProduktKontaktZuordnungen.h.

#include "uUN_ProduktKontaktZuordnungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"

#include <QString>
#include <QVector>
#include <cstdint>

namespace db {
class FbTransaction;
}
namespace ferolt::lookups {
struct CheckPickList;
}

namespace ferolt::products {

struct TProduktGewichte
{
    double Netto = 0.0;
    double Brutto = 0.0;
};

bool IstProduktInVerwendung(db::FbTransaction *Transaktion, std::int32_t ProduktID);
int AnzahlAndererProdukte(db::FbTransaction *Transaktion, std::int32_t ProduktID);
// Items "BRIEF_DESCRIPTION_L01 (PRODUCTNO)" tagged with the ID, all unchecked; 0.
int ProdukteCheckComboBoxFuellen(db::FbTransaction *Transaktion, lookups::CheckPickList &CheckComboBox,
                                 bool MitKeineEinschraenkung);
// "Nr. 4711; Schraube; ID 12" with the parts asked for; empty for a missing product. Database
// errors leave what was built so far.
void HoleProduktBezeichnung(db::FbTransaction *Transaktion, std::int32_t ProduktID, bool MitNummer,
                            bool MitKurzbezeichnung, bool MitID, QString &Text);
// 0 when there is no such product.
int HoleMehrwertSteuerCode(db::FbTransaction *Transaktion, std::int32_t ProduktID);
// The first product with exactly that number; 0 when none.
std::int32_t HoleProduktIDZuProduktNummer(db::FbTransaction *Transaktion, const QString &ProduktNummer);
// 0 found, 254 no such product.
std::uint8_t ProduktGewichteHolen(db::FbTransaction *Transaktion, std::int32_t ProduktID, TProduktGewichte &Gewichte);
// The stock-settings row of the product in the storage area; 0 when none.
std::int32_t HoleLagerbedingungsID(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t LagerortID);
// 0 shown, -1 for an empty list (nothing opens).
int ProduktListeVorschauAnzeigen(db::FbTransaction *Transaktion, const TReferenzIDs &ProduktIDs);
// Removes "{name}" of every product, other and user-defined text variable, then pairs of
// blanks, one pass per variable; the text unchanged when the variables cannot be read.
void ProduktTextvariablenEntfernen(const QString &Text, QString &Ergebnis);

// A new product from an existing one with what the copy-parameters dialog asks for, then its
// price history and default prices. The ID of the new product; -1 source ID not positive,
// dialog cancelled or source missing; -2 the copy failed and was rolled back; -4 the savepoint
// in the caller's transaction could not be set.
int ProduktKopieren(db::FbTransaction *Transaktion, std::int32_t ProduktID);

} // namespace ferolt::products
