/*
 * Builds and opens the statement behind the stock-bookings page and maps a booking's document kind
 * to the action, text and right that belong to it. The current bounds live in m_grenzen:
 * AbfrageAufbauen stores them and the handler before each open reads them back. A new period
 * therefore needs no more than a call of pub_FilterungStarten.
 */
#include "uFR_WarenbuchungenDM.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "platform/ui/grid/DatasetModel.h"

namespace ferolt::processing {

// Each parameter is looked up first, since the unrestricted statement has neither of them and must
// pass through here unchanged.
void PeriodenParameterSetzen(db::DataSet &Abfrage, const TZeitraumGrenzen &Grenzen)
{
    // The period's bounds are parameters, never text of the statement.
    if (db::Param *von = Abfrage.findParam(QStringLiteral("DATE_FROM")))
        von->setDateTime(Grenzen.von);
    if (db::Param *bis = Abfrage.findParam(QStringLiteral("DATE_TO")))
        bis->setDateTime(Grenzen.bis);
}

Referenzaktion ReferenzaktionZuVorgangsArt(int VorgangsArt)
{
    switch (VorgangsArt) {
    case 2: return Referenzaktion::Lieferschein;
    case 3: return Referenzaktion::Rechnung;
    case 7: return Referenzaktion::Bestellung;
    case 10: return Referenzaktion::Inventur;
    // Minus one marks a booking made by hand, without a document behind it. Kinds not listed here
    // open nothing.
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
    // Keine gets the general text, so the action keeps a readable caption on rows without an
    // editable source.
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

TFR_WarenbuchungenDM::TFR_WarenbuchungenDM() : m_grenzen(std::make_unique<TZeitraumGrenzen>())
{
    EventNamen << QStringLiteral("MOV_STOCK_RECORDS");
    DatenArt = daWarenbuchungen;
    UebersichtsArt = uaWarenbuchungen;
    // The handler reads m_grenzen at the moment of opening, so it works with the latest bounds and
    // not with those of its creation.
    QObject::connect(query(), &db::DataSet::beforeOpen, query(), [this] {
        PeriodenParameterSetzen(*query(), *m_grenzen);
        MengenFelderFormatieren(*query(), {"AMOUNT", "RESULTING_AMOUNT"});
    });
}

void TFR_WarenbuchungenDM::AbfrageAufbauen(const TZeitraumGrenzen &Grenzen)
{
    *m_grenzen = Grenzen;
    QStringList sql{QStringLiteral("select * from VIE_STOCK_RECORDS")};
    // Both ends belong to the period, so a booking made exactly at the upper bound is still
    // listed.
    if (Grenzen.eingeschraenkt)
        sql << QStringLiteral("where (RECORD_DATE >= :DATE_FROM) and (RECORD_DATE <= :DATE_TO)");
    sql << QStringLiteral("order by RECORD_DATE desc");
    setSql(sql.join(QLatin1Char('\n')));
    // A journal of a million bookings of equal dates: the key ends each sort, so a screen read
    // again shows the same rows.
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
    // Set with the statement: the count taken before the open must see the period too.
    PeriodenParameterSetzen(*query(), Grenzen);
}

// The query is closed before its text changes and opened only after statement and bounds are both
// in place.
int TFR_WarenbuchungenDM::pub_FilterungStarten(const TZeitraumGrenzen &Grenzen)
{
    query()->close();
    AbfrageAufbauen(Grenzen);
    open();
    return 0;
}

} // namespace ferolt::processing
