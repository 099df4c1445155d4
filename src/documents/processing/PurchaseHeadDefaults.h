#pragma once

// The head of a new supplier document (purchase order, price request): the conditions marked
// default for the kind with their texts, the default texts of the eight languages, the default
// supplier's address and terms. Both supplier kinds' modules use the one set.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace db {
class DataSet;
class FbTransaction;
}
namespace ferolt::documents { struct DocumentKindTraits; }

namespace ferolt::processing {

class DocumentRemarks;

class EinkaufsKopfVorgaben
{
public:
    // DefaultSpalte: the conditions' flag of the kind ("DEFAULT_FOR_PURCHASE_ORDERS").
    EinkaufsKopfVorgaben(const documents::DocumentKindTraits &Traits, const QString &DefaultSpalte);

    // Conditions, texts, the default country and the default supplier into a new head; the
    // supplier's language.
    TSprache Vorbelegen(db::FbTransaction *Transaktion, db::DataSet &Kopf);
    // The default supplier's remark into the document's remarks, once their table is named
    // (after the head is stored, which comes after Vorbelegen).
    void AnmerkungEintragen(DocumentRemarks &Anmerkungen) const;
    // The cash discount (payment only) and, when another condition than the last one is
    // chosen, its texts of the kind into the head.
    void ZahlungsArtUebernehmen(db::FbTransaction *Transaktion, db::DataSet &Kopf, std::int32_t ID);
    void LieferkonditionUebernehmen(db::FbTransaction *Transaktion, db::DataSet &Kopf, std::int32_t ID);

private:
    std::int32_t m_lieferant = 0;
    QString m_anmerkung;
    void Texte(db::FbTransaction *Transaktion, db::DataSet &Kopf, bool Zahlung, std::int32_t ID);

    const documents::DocumentKindTraits &m_traits;
    QString m_defaultSpalte;
    std::int32_t m_letzteZahlung = -1;
    std::int32_t m_letzteLieferung = -1;
};

// The positions' desired delivery dates of a supplier document: without NeuErmitteln every row
// takes ReferenzDatum (none when null); with it the rows whose product the head's supplier
// delivers in a known number of days take ReferenzDatum plus those days, and the head the
// earliest of them. 0.
int GewuenschtenLieferTerminDerPositionenAktualisieren(db::FbTransaction *Transaktion, db::DataSet &Kopf, db::DataSet &Positionen,
                                                        const QDate &ReferenzDatum, bool NeuErmitteln);

} // namespace ferolt::processing
