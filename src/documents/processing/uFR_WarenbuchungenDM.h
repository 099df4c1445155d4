#pragma once

// The data of the stock-bookings page: every booking of the company (VIE_STOCK_RECORDS), newest
// first, restricted to the period of the shared period filter; and what a booking's row opens.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "ui/grids/ListPage.h"

#include <QString>
#include <cstdint>
#include <memory>

struct TZeitraumGrenzen;
namespace db { class DataSet; }

namespace ferolt::processing {

// Sets the bounds into the statement's DATE_FROM and DATE_TO, where it has them.
void PeriodenParameterSetzen(db::DataSet &Abfrage, const TZeitraumGrenzen &Grenzen);

// The action a row's "Referenz-Vorgang bearbeiten..." runs, by the row's document kind.
enum class Referenzaktion { Keine, Lieferschein, Rechnung, Bestellung, Inventur, ManuelleKorrektur };
Referenzaktion ReferenzaktionZuVorgangsArt(int VorgangsArt);
QString ReferenzaktionText(Referenzaktion Aktion);
// The right the action needs ("xLieferscheine_Bearbeiten").
QString ReferenzaktionRecht(Referenzaktion Aktion);

class TFR_WarenbuchungenDM : public ListPageData
{
public:
    TFR_WarenbuchungenDM();

    // The statement for the period (unrestricted: every booking); the bounds go in as
    // parameters at every open, also when grid mode rebuilds the statement.
    void AbfrageAufbauen(const TZeitraumGrenzen &Grenzen);
    // Reopens the query for the period; 0.
    int pub_FilterungStarten(const TZeitraumGrenzen &Grenzen);
    const TZeitraumGrenzen &Grenzen() const { return *m_grenzen; }


private:
    std::unique_ptr<TZeitraumGrenzen> m_grenzen;
};

} // namespace ferolt::processing
