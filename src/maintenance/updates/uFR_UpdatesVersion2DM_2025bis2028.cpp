// Steps 2.0.2.5 to 2.0.2.8: the import staging tables, and repairs of the delivery data of order
// positions, of the links of delivery-note positions, of the document history and of the
// resulting stock of delivery-note bookings.

#include "uFR_UpdatesVersion2DM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace {

// The row's text "<text> %1 von %2 wird verarbeitet", set when the window is painted: at most
// every 40 ms and at the last row, so a long run is not spent repainting.
class Zeilenfortschritt
{
public:
    Zeilenfortschritt(const QString &text, int anzahl) : m_text(text), m_anzahl(anzahl) { m_uhr.start(); }
    void melden(int nr)
    {
        if (nr != m_anzahl && m_uhr.elapsed() < 40)
            return;
        m_uhr.restart();
        FortschrittsAnzeigeAktualisieren(QStringLiteral("%1 %2 von %3 wird verarbeitet").arg(m_text).arg(nr).arg(m_anzahl), true, nr);
    }

private:
    QString m_text;
    int m_anzahl;
    QElapsedTimer m_uhr;
};

} // namespace

void BestellpositionenOhneWareneingangZuruecksetzen(db::FbTransaction &t)
{
    // Positions entered after the stock keeping came that no goods receipt books are undelivered.
    db::FbQuery q(t.connection(), &t);
    q.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS P set P.DELIVERY_DATE = null, P.DELIVERY_INPUTAMOUNT = 0,")
            << QStringLiteral("P.DELIVERY_AMOUNT = 0, P.DELIVERY_COMPLETE = 0, P.OPEN_AMOUNT = P.AMOUNT")
            << QStringLiteral("where (P.INSERTDATE > :AB) and not exists (select 1 from MOV_STOCK_RECORDS S where S.PURCHASEORDERPOSID = P.ID)");
    q.param(QStringLiteral("AB")).setDateTime(QDateTime(QDate(2014, 3, 18), QTime(0, 0)));
    q.execute();
}

void AuftragspositionenLieferdatenNachtragen(db::FbTransaction &t)
{
    // Every note that delivered a position counts: two notes of 4 and 6 deliver 10. The position
    // takes the date and address of its latest note.
    struct Lieferung
    {
        int position = 0, auftrag = 0;
        double menge = 0, eingabemenge = 0, lieferMenge = 0, lieferEingabemenge = 0;
        QVariant geliefert, adresse; // null stays null
    };
    std::vector<Lieferung> positionen;
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("select OP.ID, OP.ORDERID, OP.AMOUNT, OP.INPUTAMOUNT, DP.AMOUNT, DP.INPUTAMOUNT, DP.INSERTDATE, D.ADDRESSID")
                << QStringLiteral("from MOV_ORDERS_POSITIONS OP")
                << QStringLiteral("inner join MOV_DELIVERIES_POSITIONS DP on (DP.ORDERPOSID = OP.ID)")
                << QStringLiteral("left join MOV_DELIVERIES D on (D.ID = DP.DELIVERYID)")
                << QStringLiteral("where (OP.ID > 0) and ((coalesce(OP.DELIVERY_AMOUNT, 0) = 0) or (OP.DELIVERY_DATE is null))")
                << QStringLiteral("order by OP.ID, DP.INSERTDATE nulls first, DP.ID");
        for (q.open(); !q.eof(); q.next()) {
            const int id = q.fieldByIndex(0).asInteger();
            if (positionen.empty() || positionen.back().position != id)
                positionen.push_back({id, q.fieldByIndex(1).asInteger(), q.fieldByIndex(2).asDouble(), q.fieldByIndex(3).asDouble()});
            Lieferung &l = positionen.back();
            l.lieferMenge += q.fieldByIndex(4).asDouble();
            l.lieferEingabemenge += q.fieldByIndex(5).asDouble();
            if (!q.fieldByIndex(6).isNull() || l.geliefert.isNull()) {
                l.geliefert = q.fieldByIndex(6).value();
                l.adresse = q.fieldByIndex(7).value();
            }
        }
    }
    // The order's delivery date is that of its latest delivered position.
    std::map<int, QVariant> auftragsdatum;
    const auto position = UpdateAbfrage(t, QStringLiteral("update MOV_ORDERS_POSITIONS set DELIVERY_DATE = :DATUM, DELIVERY_INPUTAMOUNT = :EINGABE, "
                                                     "DELIVERY_AMOUNT = :MENGE, OPEN_AMOUNT = :OFFEN, DELIVERY_COMPLETE = :KOMPLETT, "
                                                     "DELIVERY_ADDRESSID = :ADRESSE where ID = :ID"));
    for (const Lieferung &p : positionen) {
        // No more is delivered than was ordered.
        const double eingabe = p.eingabemenge >= p.lieferEingabemenge ? p.lieferEingabemenge : p.eingabemenge;
        const double menge = p.menge >= p.lieferMenge ? p.lieferMenge : p.menge;
        const double offen = p.menge - menge;
        position->param(QStringLiteral("DATUM")).setValue(p.geliefert);
        position->param(QStringLiteral("EINGABE")).setDouble(eingabe);
        position->param(QStringLiteral("MENGE")).setDouble(menge);
        position->param(QStringLiteral("OFFEN")).setDouble(offen);
        position->param(QStringLiteral("KOMPLETT")).setInteger(offen != 0 ? 0 : -1);
        position->param(QStringLiteral("ADRESSE")).setValue(p.adresse);
        position->param(QStringLiteral("ID")).setInteger(p.position);
        position->execute();
        QVariant &datum = auftragsdatum[p.auftrag];
        if (datum.isNull() || (!p.geliefert.isNull() && p.geliefert.toDateTime() > datum.toDateTime()))
            datum = p.geliefert;
    }
    const auto auftrag = UpdateAbfrage(t, QStringLiteral("update MOV_ORDERS set ORDER_DELIVERYSTATE = 30, DELIVERY_DATE = :DATUM where ID = :ID"));
    for (const auto &[id, datum] : auftragsdatum) {
        auftrag->param(QStringLiteral("DATUM")).setValue(datum);
        auftrag->param(QStringLiteral("ID")).setInteger(id);
        auftrag->execute();
    }
}

void LieferpositionenAuftragsbezugNachtragen(db::FbTransaction &t)
{
    struct Lieferposition
    {
        int id, posid, produkt;
        QString auftrag;
        double menge;
    };
    std::vector<Lieferposition> offen;
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("select ID, ORDERNO, POSID, PRODUCTID, AMOUNT from MOV_DELIVERIES_POSITIONS")
                << QStringLiteral("where (coalesce(ORDERNO, '') <> '') and (coalesce(ORDERPOSID, 0) = 0) and (PRODUCTID > 0)")
                << QStringLiteral("order by ID");
        for (q.open(); !q.eof(); q.next())
            offen.push_back({q.fieldByIndex(0).asInteger(), q.fieldByIndex(2).asInteger(), q.fieldByIndex(3).asInteger(),
                             q.fieldByIndex(1).asString(), q.fieldByIndex(4).asDouble()});
    }
    const auto suche = UpdateAbfrage(t, QStringLiteral("select first 1 ID, AMOUNT, DELIVERY_AMOUNT, DELIVERY_DATE from MOV_ORDERS_POSITIONS "
                                                  "where (ORDERNO = :ORDERNO) and (POSID = :POSID) and (PRODUCTID = :PRODUCTID) "
                                                  "order by ID"));
    const auto verknuepfen = UpdateAbfrage(t, QStringLiteral("update MOV_DELIVERIES_POSITIONS set ORDERPOSID = :ORDERPOSID where ID = :ID"));
    for (const Lieferposition &l : offen) {
        suche->close();
        suche->param(QStringLiteral("ORDERNO")).setString(l.auftrag);
        suche->param(QStringLiteral("POSID")).setInteger(l.posid);
        suche->param(QStringLiteral("PRODUCTID")).setInteger(l.produkt);
        suche->open();
        if (suche->eof())
            continue;
        if (suche->fieldByIndex(1).asDouble() > l.menge)
            continue;
        const bool geliefert = !suche->fieldByIndex(2).isNull() && suche->fieldByIndex(2).asDouble() != 0 && !suche->fieldByIndex(3).isNull();
        if (geliefert)
            continue;
        verknuepfen->param(QStringLiteral("ORDERPOSID")).setInteger(suche->fieldByIndex(0).asInteger());
        verknuepfen->param(QStringLiteral("ID")).setInteger(l.id);
        verknuepfen->execute();
    }
    suche->close();
}

void VorgangsHistorieVervollstaendigen(db::FbTransaction &t)
{
    struct Eintrag
    {
        int id, art, vorgang;
    };
    std::vector<Eintrag> ohneNummer;
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("select ID, INSTANCE_TYPE, INSTANCEID from MOV_INSTANCES_HISTORY where coalesce(INSTANCENO, '') = '' order by ID");
        for (q.open(); !q.eof(); q.next())
            ohneNummer.push_back({q.fieldByIndex(0).asInteger(), q.fieldByIndex(1).asInteger(), q.fieldByIndex(2).asInteger()});
    }
    if (ohneNummer.empty())
        return;
    const int anzahl = int(ohneNummer.size());
    FortschrittsAnzeigeLauf fortschritt(true, QStringLiteral("Vorgangshistorie vervollständigen"), QStringLiteral("vorbereiten..."), anzahl);
    Zeilenfortschritt zeilen(QStringLiteral("Historieeintrag"), anzahl);
    const auto nummern = UpdateAbfrage(t, QStringLiteral("select distinct INSTANCENO from MOV_INSTANCES_HISTORY where (INSTANCE_TYPE = :ART) "
                                                    "and (INSTANCEID = :VORGANG) and (ID <> :ID) and (coalesce(INSTANCENO, '') <> '')"));
    const auto setzen = UpdateAbfrage(t, QStringLiteral("update MOV_INSTANCES_HISTORY set INSTANCENO = :NR where ID = :ID"));
    for (int i = 0; i < anzahl; ++i) {
        const Eintrag &e = ohneNummer[std::size_t(i)];
        zeilen.melden(i + 1);
        nummern->close();
        nummern->param(QStringLiteral("ART")).setInteger(e.art);
        nummern->param(QStringLiteral("VORGANG")).setInteger(e.vorgang);
        nummern->param(QStringLiteral("ID")).setInteger(e.id);
        QStringList gefunden;
        for (nummern->open(); !nummern->eof(); nummern->next())
            gefunden << nummern->fieldByIndex(0).asString();
        // Only a number the document's other rows agree on is taken.
        if (gefunden.size() != 1)
            continue;
        setzen->param(QStringLiteral("NR")).setString(gefunden.first());
        setzen->param(QStringLiteral("ID")).setInteger(e.id);
        setzen->execute();
    }
}

void WarenbuchungenPruefen(db::FbTransaction &t, bool nurFehlfaelle)
{
    // The stock before a delivery-note booking counts the stock-relevant bookings of its product
    // and source area up to its edit time, without those of its own position. A booking without
    // a source area is judged by area 1 and, as in the stock the program asks, counts in none.
    // In one second the note's own positions count in the order of their IDs (one save writes
    // them one after the other); every other booking of that second counts, unless the stored
    // figure shows the note was saved before it.
    struct Buchung
    {
        int id = 0, position = 0, lieferschein = 0, produkt = 0, lager = 0;
        bool lieferung = false, relevant = false, ohneLager = false, ohneProdukt = false, ohneErgebnis = true;
        double menge = 0, ergebnis = 0;
        // The edit time as its date and time of day: a local date-time would ask the time zone
        // for every booking.
        QDate tag;
        QTime uhrzeit;
        bool gleicheZeit(const Buchung &b) const { return tag == b.tag && uhrzeit == b.uhrzeit; }
    };
    // Read once into the bookings' figures: the count of the deliveries comes with them.
    std::vector<Buchung> buchungen;
    int anzahl = 0;
    {
        db::FbCursor q(t.connection(), &t);
        q.sql() << QStringLiteral("select S.ID, S.PRODUCTID, S.STORAGE_AREA_ID_SOURCE, S.INSTANCE_TYPE, S.DELIVERYPOSID, S.AMOUNT,")
                << QStringLiteral("S.RESULTING_AMOUNT, S.STOCK_RELEVANT, cast(S.EDITDATE as date), cast(S.EDITDATE as time)")
                << QStringLiteral("from MOV_STOCK_RECORDS S")
                << QStringLiteral("where (S.ID > 0) and ((S.STOCK_RELEVANT = -1) or (S.INSTANCE_TYPE = 2))")
                << QStringLiteral("order by S.PRODUCTID, coalesce(S.STORAGE_AREA_ID_SOURCE, 1), S.EDITDATE nulls first, S.ID");
        for (q.open(); !q.eof(); q.next()) {
            Buchung &b = buchungen.emplace_back();
            b.id = q.fieldByIndex(0).asInteger();
            b.ohneProdukt = q.fieldByIndex(1).isNull();
            b.produkt = q.fieldByIndex(1).asInteger();
            b.ohneLager = q.fieldByIndex(2).isNull();
            b.lager = b.ohneLager ? 1 : q.fieldByIndex(2).asInteger();
            b.lieferung = q.fieldByIndex(3).asInteger() == 2;
            b.position = q.fieldByIndex(4).asInteger();
            b.menge = q.fieldByIndex(5).asDouble();
            b.ohneErgebnis = q.fieldByIndex(6).isNull();
            b.ergebnis = q.fieldByIndex(6).asDouble();
            b.relevant = q.fieldByIndex(7).asInteger() == -1;
            b.tag = q.fieldByIndex(8).value().toDate();
            b.uhrzeit = q.fieldByIndex(9).value().toTime();
            anzahl += b.lieferung;
        }
    }
    if (anzahl == 0)
        return;
    struct Korrektur
    {
        int id;
        double ergebnis;
    };
    std::vector<Korrektur> korrekturen;
    FortschrittsAnzeigeLauf fortschritt(true, QStringLiteral("Warenbuchungen prüfen"), QStringLiteral("vorbereiten..."), anzahl);
    Zeilenfortschritt zeilen(QStringLiteral("Warenbuchung"), anzahl);
    // A booking's note is the note of its position; asked only where two deliveries share a
    // second, the one place it decides anything.
    const auto notiz = UpdateAbfrage(t, QStringLiteral("select coalesce(DP.DELIVERYID, S.INSTANCE_ID) from MOV_STOCK_RECORDS S left join "
                                                       "MOV_DELIVERIES_POSITIONS DP on (DP.ID = S.DELIVERYPOSID) where S.ID = :ID"));
    const auto lieferscheinErmitteln = [&](Buchung &b) {
        notiz->close();
        notiz->param(QStringLiteral("ID")).setInteger(b.id);
        notiz->open();
        b.lieferschein = notiz->eof() ? 0 : notiz->fieldByIndex(0).asInteger();
    };
    double bestand = 0;
    std::map<int, double> jePosition; // the relevant bookings of each delivery-note position before the second
    int nr = 0;
    // The bookings [von, bis) of one product, area and edit time.
    const auto sekundeAbschliessen = [&](std::size_t von, std::size_t bis) {
        const auto sekunde = std::span(buchungen).subspan(von, bis - von);
        if (std::count_if(sekunde.begin(), sekunde.end(), [](const Buchung &b) { return b.lieferung; }) > 1)
            for (Buchung &b : sekunde)
                if (b.lieferung)
                    lieferscheinErmitteln(b);
        for (const Buchung &b : sekunde) {
            if (!b.lieferung)
                continue;
            ++nr;
            zeilen.melden(nr);
            if (nurFehlfaelle && !b.ohneLager)
                continue;
            // With and without the bookings of other documents that got a higher ID in the
            // same second: which came first is not known. The stored figure, written when the
            // note was saved, tells it when it is one of the two.
            double vorher = bestand - (b.position > 0 ? jePosition[b.position] : 0.0), ohneSpaetere = 0;
            for (const Buchung &a : sekunde) {
                if (!a.relevant || a.ohneLager || a.id == b.id || (b.position > 0 && a.position == b.position))
                    continue;
                if (a.lieferung && a.lieferschein == b.lieferschein && a.id > b.id)
                    continue;
                vorher += a.menge;
                if (a.id > b.id)
                    ohneSpaetere += a.menge;
            }
            const double erwartet = vorher - std::fabs(b.menge);
            const auto trifft = [&b](double wert) { return !b.ohneErgebnis && std::fabs(b.ergebnis - wert) <= 1e-9; };
            if (!trifft(erwartet) && !trifft(erwartet - ohneSpaetere))
                korrekturen.push_back({b.id, erwartet});
        }
        for (const Buchung &b : sekunde)
            if (b.relevant && !b.ohneLager) {
                bestand += b.menge;
                if (b.lieferung && b.position > 0)
                    jePosition[b.position] += b.menge;
            }
    };
    std::size_t von = 0;
    for (std::size_t i = 1; i <= buchungen.size(); ++i) {
        const Buchung &a = buchungen[von];
        const bool anderesLager = i == buchungen.size() || buchungen[i].ohneProdukt != a.ohneProdukt ||
                                  buchungen[i].produkt != a.produkt || buchungen[i].lager != a.lager;
        if (!anderesLager && buchungen[i].gleicheZeit(a))
            continue;
        sekundeAbschliessen(von, i);
        von = i;
        if (anderesLager) {
            bestand = 0;
            jePosition.clear();
        }
    }
    notiz->close();
    const auto setzen = UpdateAbfrage(t, QStringLiteral("update MOV_STOCK_RECORDS set RESULTING_AMOUNT = :ERGEBNIS where ID = :ID"));
    for (const Korrektur &k : korrekturen) {
        setzen->param(QStringLiteral("ERGEBNIS")).setDouble(k.ergebnis);
        setzen->param(QStringLiteral("ID")).setInteger(k.id);
        setzen->execute();
    }
}

void UpdatesVersion2Ab2025Registrieren()
{
    auto &koerper = updateSchrittKoerper();
    koerper[QStringLiteral("2.0.2.5")] = [](TUpdateSchrittKontext &k) -> std::uint8_t {
        k.Fortschritt(1);
        BestellpositionenOhneWareneingangZuruecksetzen(k.Transaktion());
        k.Skript(QStringLiteral("IB_Script_2025_1"));
        k.Skript(QStringLiteral("VIE_JOINT_CONTACTS_DATA"));
        k.Commit();
        k.Skript(QStringLiteral("IB_Script_2025_2"));
        // The view and the procedure that carry the mark since this step, in files of their own
        // so the shape before it can give them back.
        k.Skript(QStringLiteral("VIE_STOCKABLE_PRODUCTS"));
        k.Skript(QStringLiteral("SP_PRODUCTS_STOCKINFO_OVERALL"));
        AuftragspositionenLieferdatenNachtragen(k.Transaktion());
        return EinheitenAbschliessen(k, 3);
    };
    koerper[QStringLiteral("2.0.2.6")] = [](TUpdateSchrittKontext &k) -> std::uint8_t {
        k.Fortschritt(1);
        BestellpositionenOhneWareneingangZuruecksetzen(k.Transaktion());
        k.Commit();
        LieferpositionenAuftragsbezugNachtragen(k.Transaktion());
        AuftragspositionenLieferdatenNachtragen(k.Transaktion());
        return EinheitenAbschliessen(k, 3);
    };
    koerper[QStringLiteral("2.0.2.7")] = [](TUpdateSchrittKontext &k) -> std::uint8_t {
        k.Fortschritt(1);
        k.Skript(QStringLiteral("IB_Script_2027_1"));
        k.Commit();
        k.Skript(QStringLiteral("IB_Script_2027_2"));
        return EinheitenAbschliessen(k, 3);
    };
    koerper[QStringLiteral("2.0.2.8")] = [](TUpdateSchrittKontext &k) -> std::uint8_t {
        k.Fortschritt(1);
        k.Skript(QStringLiteral("IB_Script_2028_1"));
        k.Commit();
        VorgangsHistorieVervollstaendigen(k.Transaktion());
        WarenbuchungenPruefen(k.Transaktion(), false);
        return EinheitenAbschliessen(k, 3);
    };
}
