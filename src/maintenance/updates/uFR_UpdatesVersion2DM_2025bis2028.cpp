// Steps 2.0.2.5 to 2.0.2.8: the import staging tables, and repairs of the delivery data of order
// positions, of the links of delivery-note positions, of the document history and of the
// resulting stock of delivery-note bookings.

#include "uFR_UpdatesVersion2DM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cmath>
#include <map>
#include <memory>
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
    struct Paar
    {
        int position, auftrag;
        double menge, eingabemenge, lieferMenge, lieferEingabemenge;
        QVariant geliefert, adresse; // null stays null

    };
    std::vector<Paar> paare;
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("select OP.ID, OP.ORDERID, OP.AMOUNT, OP.INPUTAMOUNT, DP.AMOUNT, DP.INPUTAMOUNT, DP.INSERTDATE, D.ADDRESSID")
                << QStringLiteral("from MOV_ORDERS_POSITIONS OP")
                << QStringLiteral("inner join MOV_DELIVERIES_POSITIONS DP on (DP.ORDERPOSID = OP.ID)")
                << QStringLiteral("left join MOV_DELIVERIES D on (D.ID = DP.DELIVERYID)")
                << QStringLiteral("where (OP.ID > 0) and ((coalesce(OP.DELIVERY_AMOUNT, 0) = 0) or (OP.DELIVERY_DATE is null))")
                << QStringLiteral("order by OP.ID, DP.ID");
        for (q.open(); !q.eof(); q.next())
            paare.push_back({q.fieldByIndex(0).asInteger(), q.fieldByIndex(1).asInteger(), q.fieldByIndex(2).asDouble(),
                             q.fieldByIndex(3).asDouble(), q.fieldByIndex(4).asDouble(), q.fieldByIndex(5).asDouble(),
                             q.fieldByIndex(6).value(), q.fieldByIndex(7).value()});
    }
    const auto position = UpdateAbfrage(t, QStringLiteral("update MOV_ORDERS_POSITIONS set DELIVERY_DATE = :DATUM, DELIVERY_INPUTAMOUNT = :EINGABE, "
                                                     "DELIVERY_AMOUNT = :MENGE, OPEN_AMOUNT = :OFFEN, DELIVERY_COMPLETE = :KOMPLETT, "
                                                     "DELIVERY_ADDRESSID = :ADRESSE where ID = :ID"));
    const auto auftrag = UpdateAbfrage(t, QStringLiteral("update MOV_ORDERS set ORDER_DELIVERYSTATE = 30, DELIVERY_DATE = :DATUM where ID = :ID"));
    for (const Paar &p : paare) {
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
        auftrag->param(QStringLiteral("DATUM")).setValue(p.geliefert);
        auftrag->param(QStringLiteral("ID")).setInteger(p.auftrag);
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

void WarenbuchungenPruefen(db::FbTransaction &t)
{
    // The stock before a booking counts the stock-relevant bookings of its product and source
    // area edited before it, or in the same second with a lower ID, without those of its own
    // delivery-note position: two positions of one note saved together judge each other
    // rightly, and a booking of one area is judged by that area's stock.
    const int anzahl = [&] {
        const auto q = UpdateAbfrage(t, QStringLiteral("select count(*) from MOV_STOCK_RECORDS where (INSTANCE_TYPE = 2)"));
        q->open();
        return q->fieldByIndex(0).asInteger();
    }();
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
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("select ID, PRODUCTID, STORAGE_AREA_ID_SOURCE, INSTANCE_TYPE, DELIVERYPOSID, AMOUNT, RESULTING_AMOUNT, STOCK_RELEVANT")
                << QStringLiteral("from MOV_STOCK_RECORDS where (ID > 0) and ((STOCK_RELEVANT = -1) or (INSTANCE_TYPE = 2))")
                << QStringLiteral("order by PRODUCTID, STORAGE_AREA_ID_SOURCE, EDITDATE, ID");
        QVariant produkt, lager;
        double bestand = 0;
        std::map<int, double> jePosition; // the relevant bookings of each delivery-note position so far
        int nr = 0;
        for (q.open(); !q.eof(); q.next()) {
            const QVariant p = q.fieldByIndex(1).value(), l = q.fieldByIndex(2).value();
            if (p != produkt || l != lager) {
                produkt = p;
                lager = l;
                bestand = 0;
                jePosition.clear();
            }
            const double menge = q.fieldByIndex(5).asDouble();
            const bool relevant = q.fieldByIndex(7).asInteger() == -1;
            const int position = q.fieldByIndex(4).isNull() ? 0 : q.fieldByIndex(4).asInteger();
            if (q.fieldByIndex(3).asInteger() == 2) {
                ++nr;
                zeilen.melden(nr);
                const double vorher = bestand - (position > 0 ? jePosition[position] : 0.0);
                const double erwartet = vorher - std::fabs(menge);
                if (q.fieldByIndex(6).isNull() || std::fabs(q.fieldByIndex(6).asDouble() - erwartet) > 1e-9)
                    korrekturen.push_back({q.fieldByIndex(0).asInteger(), erwartet});
                if (relevant && position > 0)
                    jePosition[position] += menge;
            }
            if (relevant)
                bestand += menge;
        }
    }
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
        WarenbuchungenPruefen(k.Transaktion());
        return EinheitenAbschliessen(k, 3);
    };
}
