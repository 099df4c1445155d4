#include "uFR_WarenbuchungenDM.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/uUN_Tabellenfilter.h"

namespace ferolt::processing {

Referenzaktion ReferenzaktionZuVorgangsArt(int VorgangsArt)
{
    switch (VorgangsArt) {
    case 2: return Referenzaktion::Lieferschein;
    case 3: return Referenzaktion::Rechnung;
    case 7: return Referenzaktion::Bestellung;
    case 10: return Referenzaktion::Inventur;
    case -1: return Referenzaktion::ManuelleKorrektur;
    default: return Referenzaktion::Keine;
    }
}

QString ReferenzaktionText(Referenzaktion Aktion)
{
    switch (Aktion) {
    case Referenzaktion::Lieferschein: return QStringLiteral("Lieferschein bearbeiten...");
    case Referenzaktion::Rechnung: return QStringLiteral("Rechnung bearbeiten...");
    case Referenzaktion::Bestellung: return QStringLiteral("Bestellung bearbeiten...");
    case Referenzaktion::Inventur: return QStringLiteral("Inventur bearbeiten...");
    case Referenzaktion::ManuelleKorrektur: return QStringLiteral("Bestandskorrektur bearbeiten...");
    case Referenzaktion::Keine: break;
    }
    return QStringLiteral("Referenz-Vorgang bearbeiten...");
}

QString ReferenzaktionRecht(Referenzaktion Aktion)
{
    switch (Aktion) {
    case Referenzaktion::Lieferschein: return QStringLiteral("xLieferscheine_Bearbeiten");
    case Referenzaktion::Rechnung: return QStringLiteral("xRechnungen_Bearbeiten");
    case Referenzaktion::Bestellung: return QStringLiteral("xBestellungen_Bearbeiten");
    case Referenzaktion::Inventur: return QStringLiteral("xInventuren_Bearbeiten");
    case Referenzaktion::ManuelleKorrektur: return QStringLiteral("xWarenbuchungen_Bearbeiten");
    case Referenzaktion::Keine: break;
    }
    return QString();
}

TFR_WarenbuchungenDM::TFR_WarenbuchungenDM(QObject *parent) : QObject(parent)
{
    db::FbConnection *c = &hauptdatenModul().IB_ConnectionMain;
    db::TransactionOptions o;
    o.isolation = db::Isolation::ReadCommitted;
    o.readOnly = true;
    IB_TransactionWarenbuchungen = std::make_unique<db::FbTransaction>(c, o);
    IBOQueryWarenbuchungen = std::make_unique<db::FbQuery>(c, IB_TransactionWarenbuchungen.get());
    IBOQueryWarenbuchungen->setReadOnly(true);
}

TFR_WarenbuchungenDM::~TFR_WarenbuchungenDM()
{
    IBOQueryWarenbuchungen->close();
}

void TFR_WarenbuchungenDM::TransaktionZuweisen(db::FbTransaction *Transaktion)
{
    IBOQueryWarenbuchungen->setTransaction(Transaktion ? Transaktion : IB_TransactionWarenbuchungen.get());
}

int TFR_WarenbuchungenDM::pub_FilterungStarten(const TZeitraumGrenzen &Grenzen)
{
    db::FbQuery &q = *IBOQueryWarenbuchungen;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select * from VIE_STOCK_RECORDS");
    // The period's bounds are parameters, never text of the statement.
    if (Grenzen.eingeschraenkt)
        q.sql() << QStringLiteral("where (RECORD_DATE >= :DATE_FROM) and (RECORD_DATE <= :DATE_TO)");
    q.sql() << QStringLiteral("order by RECORD_DATE desc");
    if (Grenzen.eingeschraenkt) {
        q.param(QStringLiteral("DATE_FROM")).setDateTime(Grenzen.von);
        q.param(QStringLiteral("DATE_TO")).setDateTime(Grenzen.bis);
    }
    db::FbTransaction *t = q.transaction();
    if (t && !t->isActive())
        t->start();
    q.open();
    return 0;
}

void TFR_WarenbuchungenDM::HauptAnsichtsbereichGridActionsAktualisieren(QWidget *Grid, const QString &ExportDateiName)
{
    if (HauptAnsichtsbereichGridActionsBereitstellen)
        HauptAnsichtsbereichGridActionsBereitstellen(this, iabWarenbuchungen, Grid, ExportDateiName, uaWarenbuchungen);
}

} // namespace ferolt::processing
