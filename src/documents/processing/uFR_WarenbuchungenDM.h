#pragma once

// The data of the stock-bookings page: every booking of the company (VIE_STOCK_RECORDS), newest
// first, restricted to the period of the shared period filter; and what a booking's row opens.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

struct TZeitraumGrenzen;
namespace db {
class FbQuery;
class FbTransaction;
} // namespace db

namespace ferolt::processing {

// The action a row's "Referenz-Vorgang bearbeiten..." runs, by the row's document kind.
enum class Referenzaktion { Keine, Lieferschein, Rechnung, Bestellung, Inventur, ManuelleKorrektur };
Referenzaktion ReferenzaktionZuVorgangsArt(int VorgangsArt);
QString ReferenzaktionText(Referenzaktion Aktion);
// The right the action needs ("xLieferscheine_Bearbeiten").
QString ReferenzaktionRecht(Referenzaktion Aktion);

class TFR_WarenbuchungenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFR_WarenbuchungenDM(QObject *parent = nullptr);
    ~TFR_WarenbuchungenDM() override;

    // Both on the caller's transaction, else on the module's own.
    void TransaktionZuweisen(db::FbTransaction *Transaktion);
    // Reopens the query for the period (unrestricted: every booking); 0.
    int pub_FilterungStarten(const TZeitraumGrenzen &Grenzen);
    void HauptAnsichtsbereichGridActionsAktualisieren(QWidget *Grid, const QString &ExportDateiName);

    std::unique_ptr<db::FbTransaction> IB_TransactionWarenbuchungen;
    std::unique_ptr<db::FbQuery> IBOQueryWarenbuchungen;
    THauptAnsichtsbereichGridActionsBereitstellen HauptAnsichtsbereichGridActionsBereitstellen;
};

} // namespace ferolt::processing
