/*
 * Fills the head of a new supplier document and spreads desired delivery dates over its positions.
 * Vorbelegen works in layers: it writes the general defaults first and then lets the default
 * supplier's data replace part of them, so the order of its blocks decides which value stays. The
 * condition texts pass through Texte, which remembers the last condition per kind in the object.
 * Vorbelegen also leaves supplier and remark in members, from which AnmerkungEintragen serves the
 * remarks later. The head is never posted here; that is left to the caller.
 */
#include "PurchaseHeadDefaults.h"
#include "DocumentRemarks.h"
#include "PositionDocumentWalk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

namespace ferolt::processing {

namespace {

// The ID of the row marked default, 0 when there is none (a negative ID counts as none).
std::int32_t standardID(db::FbTransaction *t, const QString &tabelle, const QString &spalte)
{
    // Table and column are put into the SQL text because identifiers cannot be bound as
    // parameters, so both must be names fixed in the program. The flag counts as set at -1, and
    // order by makes the choice repeatable when several rows carry it.
    db::FbQuery q(t->connection(), t);
    q.sql() << QStringLiteral("select first 1 ID from %1 where (%2 = -1) order by ID").arg(tabelle, spalte);
    q.open();
    const std::int32_t id = q.eof() ? 0 : q.fieldByIndex(0).asInteger();
    return id < 0 ? 0 : id;
}

// Text of blanks alone becomes null, while any other text is stored untrimmed: "  " clears the
// field, " Dr." keeps its leading blank.
void textOderNull(db::DataSet &k, const char *feld, const QString &wert)
{
    if (wert.trimmed().isEmpty())
        k.field(QLatin1String(feld)).clear();
    else
        k.field(QLatin1String(feld)).setString(wert);
}

} // namespace

// Traits is kept as a reference, not copied, so it must outlive this object.
EinkaufsKopfVorgaben::EinkaufsKopfVorgaben(const documents::DocumentKindTraits &Traits, const QString &DefaultSpalte)
    : m_traits(Traits), m_defaultSpalte(DefaultSpalte)
{
}

void EinkaufsKopfVorgaben::Texte(db::FbTransaction *t, db::DataSet &Kopf, bool Zahlung, std::int32_t ID)
{
    // A reference to the memory of the chosen kind, so that the assignment at the end updates the
    // right one. Both start at -1, which lets a first call with ID 0 through to clear the texts.
    std::int32_t &letzte = Zahlung ? m_letzteZahlung : m_letzteLieferung;
    // The same condition again keeps what was edited in its texts.
    if (ID == letzte)
        return;
    const QString ziel = Zahlung ? QStringLiteral("PAYMENT_CONDITION_TEXT_L") : QStringLiteral("DELIVERY_CONDITION_TEXT_L");
    db::FbQuery q(t->connection(), t);
    QStringList spalten;
    // Builds ten column names with two-digit endings, prefix plus 01 to 10. Their order is what
    // lets the loop below read column n - 1 for slot n.
    for (int n = 1; n <= 10; ++n)
        spalten << detail::Slot(m_traits.KonditionsTextFeldPraefix.toLatin1().constData(), n);
    q.sql() << QStringLiteral("select %1 from %2 where (ID = :ID)")
                   .arg(spalten.join(QStringLiteral(", ")),
                        Zahlung ? QStringLiteral("SUP_PAYMENT_CONDITIONS") : QStringLiteral("SUP_DELIVERY_CONDITIONS"));
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    // All ten slots are written in either case. Without a row for the ID, as with 0 for "no
    // default", they are cleared, so no text of the previous condition stays behind.
    for (int n = 1; n <= 10; ++n) {
        db::Field &f = Kopf.field(detail::Slot(ziel.toLatin1().constData(), n));
        if (q.eof())
            f.clear();
        else
            f.setValue(q.fieldByIndex(n - 1).value());
    }
    // Remembered only after the fields are filled: if the query throws, the next call with this ID
    // tries again instead of returning early.
    letzte = ID;
}

// The discount is written on every call, also for an unchanged ID; only the texts are skipped then
// by Texte. A missing condition gives 0 percent and 0 days, and a head without the discount
// columns is passed over through findField.
void EinkaufsKopfVorgaben::ZahlungsArtUebernehmen(db::FbTransaction *t, db::DataSet &Kopf, std::int32_t ID)
{
    db::FbQuery q(t->connection(), t);
    q.sql() << QStringLiteral("select CASHDISCOUNT_PERC, CASHDISCOUNT_DAYS from SUP_PAYMENT_CONDITIONS where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    if (db::Field *p = Kopf.findField(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")))
        p->setDouble(q.eof() ? 0.0 : q.fieldByIndex(0).asDouble());
    if (db::Field *d = Kopf.findField(QStringLiteral("TRADE_DISCOUNT_DAYS")))
        d->setInteger(q.eof() ? 0 : q.fieldByIndex(1).asInteger());
    Texte(t, Kopf, true, ID);
}

void EinkaufsKopfVorgaben::LieferkonditionUebernehmen(db::FbTransaction *t, db::DataSet &Kopf, std::int32_t ID)
{
    Texte(t, Kopf, false, ID);
}

// Does nothing unless the last Vorbelegen loaded a default supplier that has a remark.
void EinkaufsKopfVorgaben::AnmerkungEintragen(DocumentRemarks &Anmerkungen) const
{
    if (m_lieferant > 0 && !m_anmerkung.isEmpty())
        Anmerkungen.Eintragen(daLieferanten, m_lieferant, m_anmerkung);
}

// Writes straight into the fields, so the head must already be in insert or edit state. The result
// is German unless a default supplier is loaded whose language lies in the accepted range.
TSprache EinkaufsKopfVorgaben::Vorbelegen(db::FbTransaction *t, db::DataSet &k)
{
    const TGrundEinstellungen *g = Global()->glKonfiguration ? Global()->glKonfiguration->GrundEinstellungen() : nullptr;
    // The default's ID is kept in a local because the supplier's own condition is compared with it
    // further down. With no default, 0 goes into the head and its texts are cleared.
    const std::int32_t zahlung = standardID(t, QStringLiteral("SUP_PAYMENT_CONDITIONS"), m_defaultSpalte);
    k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(zahlung);
    ZahlungsArtUebernehmen(t, k, zahlung);
    const std::int32_t lieferung = standardID(t, QStringLiteral("SUP_DELIVERY_CONDITIONS"), m_defaultSpalte);
    k.field(QStringLiteral("DELIVERY_CONDITIONID")).setInteger(lieferung);
    LieferkonditionUebernehmen(t, k, lieferung);
    // Only a preliminary kind: a default supplier loaded below overwrites it with its own.
    if (g && g->StandardLieferantenHerkunft == khFreierKontakt)
        k.field(QStringLiteral("CONTACT_KIND")).setInteger(int(g->StandardLieferantenArt));
    // The totals go through findField because a head may lack some of these columns; such a column
    // is skipped.
    for (const char *s : {"TOTALNET_LC", "TOTALNET_FC", "TOTALGROSS_LC", "TOTALGROSS_FC", "TOTALGROSS_REDUCED_LC",
                          "TOTALGROSS_REDUCED_FC", "TOTALDISCOUNT_AMOUNT_NET_LC", "TOTALDISCOUNT_AMOUNT_NET_FC",
                          "TOTALDISCOUNT_AMOUNT_GROSS_LC", "TOTALDISCOUNT_AMOUNT_GROSS_FC", "TOTALDISCOUNT_PERCENTAGE"})
        if (db::Field *f = k.findField(QLatin1String(s)))
            f->setDouble(0.0);
    // The eight languages' default texts; the slots 09 and 10 stay empty.
    if (const lookups::LookupLists *l = lookups::LookupLists::current())
        for (int n = 1; n <= 8; ++n) {
            // An empty default text writes nothing, so the slot keeps what the head already holds.
            QByteArray ein, schluss;
            l->ksdStandardText.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(m_traits.VorgangsArt, n, &ein);
            l->ksdStandardText.HoleStandardSchlussTextZuVorgangsArtUndSprache(m_traits.VorgangsArt, n, &schluss);
            if (!ein.isEmpty())
                k.field(detail::Slot("LEADIN_TEXT_L", n)).setValue(ein);
            if (!schluss.isEmpty())
                k.field(detail::Slot("LEADOUT_TEXT_L", n)).setValue(schluss);
        }
    k.field(QStringLiteral("CURRENCY")).setInteger(0);
    k.field(QStringLiteral("EXCHANGERATE")).setDouble(1.0);
    // Without loaded settings the price kind falls to 0, the same as for any setting other than
    // net.
    k.field(QStringLiteral("PRICEKIND")).setInteger(g && g->PreisArtVorgang == paNetto ? 1 : 0);
    k.field(QStringLiteral("VATEXEMPTIONID")).setInteger(0);
    if (const lookups::LookupLists *l = lookups::LookupLists::current(); l && !l->ksdLaender.StandardLand().lISOCodeAlpha2.isEmpty())
        k.field(QStringLiteral("COUNTRY")).setString(l->ksdLaender.StandardLand().lISOCodeAlpha2);

    TSprache sprache = spDeutsch;
    // Reset before the early return below. Otherwise a second call that finds no supplier would
    // leave the previous supplier's remark for AnmerkungEintragen.
    m_lieferant = 0;
    m_anmerkung.clear();
    std::int32_t lieferant = 0;
    // StandardKontakt is a pointer to member that picks this kind's entry among the standard
    // contacts; it is null for a kind without one, and the ID then stays 0.
    if (m_traits.StandardKontakt && Global()->glKonfiguration && Global()->glKonfiguration->StandardKontakte())
        lieferant = (Global()->glKonfiguration->StandardKontakte()->*(m_traits.StandardKontakt)).ID;
    TLieferant l;
    // Without a usable supplier the head keeps the general defaults written so far.
    if (lieferant < 1 || !contacts::HoleLieferantendatenZuKontaktID(t, lieferant, l, false))
        return sprache;
    const TGemeinsameKontaktdaten &d = l.GemeinsameKontaktdaten;
    k.field(QStringLiteral("CONTACTID")).setInteger(lieferant);
    k.field(QStringLiteral("ADDRESSID")).setInteger(d.Hauptanschrift.AnschriftID);
    k.field(QStringLiteral("STREET")).setString(d.Hauptanschrift.Strasse);
    k.field(QStringLiteral("CITY")).setString(d.Hauptanschrift.Ort);
    k.field(QStringLiteral("ZIPCODE")).setString(d.Hauptanschrift.PLZ);
    // Replaces the default country set above; a supplier without a country leaves null here, not
    // the default.
    textOderNull(k, "COUNTRY", d.Hauptanschrift.Land);
    k.field(QStringLiteral("CONTACT_KIND")).setInteger(int(d.Kontaktart));
    textOderNull(k, "SALUTATION", d.Anrede);
    textOderNull(k, "TITLE", d.Titel);
    k.field(QStringLiteral("NAME1")).setString(d.NachnameFirmenname);
    k.field(QStringLiteral("NAME2")).setString(d.Vorname);
    k.field(QStringLiteral("NAME3")).setString(d.Namenszusatz);
    k.field(QStringLiteral("PERSONID")).setInteger(d.Hauptansprechpartner.PersonID);
    textOderNull(k, "PERSON_SALUTATION", d.Hauptansprechpartner.Anrede);
    textOderNull(k, "PERSON_TITLE", d.Hauptansprechpartner.Titel);
    k.field(QStringLiteral("PERSON_NAME1")).setString(d.Hauptansprechpartner.Nachname);
    k.field(QStringLiteral("PERSON_NAME2")).setString(d.Hauptansprechpartner.Vorname);
    k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).setDouble(l.VoreingestellterRabatt);
    k.field(QStringLiteral("VATEXEMPTIONID")).setInteger(l.UmsatzsteuerBefreiung_ID);
    k.field(QStringLiteral("TAXIDENTNO")).setString(l.UmsatzsteuerIdentnummer);
    if (db::Field *kreditor = k.findField(QStringLiteral("CREDITORNO")))
        kreditor->setString(l.Kreditornummer);
    // Kind 7 takes the supplier's order terms, every other kind those for price requests.
    const bool bestellung = m_traits.VorgangsArt == 7;
    const std::int32_t eigeneZahlung =
        bestellung ? l.StandardZahlungsbedingungFuerBestellungen : l.StandardZahlungsbedingungFuerPreisanfragen;
    // Runs only if the supplier deviates and the condition really differs. With default 3 and own
    // condition 5, the ID, discount and texts of 5 replace those of 3; with own condition 3
    // everything is already in place.
    if (l.VomStandardAbweichendeZahlungsbedingungenVerwenden && eigeneZahlung != zahlung) {
        k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(eigeneZahlung);
        ZahlungsArtUebernehmen(t, k, eigeneZahlung);
    }
    const std::int32_t eigeneLieferung =
        bestellung ? l.StandardLieferbedingungFuerBestellungen : l.StandardLieferbedingungFuerPreisanfragen;
    if (l.VomStandardAbweichendeLieferbedingungenVerwenden && eigeneLieferung != lieferung) {
        k.field(QStringLiteral("DELIVERY_CONDITIONID")).setInteger(eigeneLieferung);
        LieferkonditionUebernehmen(t, k, eigeneLieferung);
    }
    // Values outside 1 to 8, such as 0, keep German, so the cast yields only a language that has a
    // default text slot.
    if (d.SpracheSchriftverkehr >= 1 && d.SpracheSchriftverkehr <= 8)
        sprache = TSprache(d.SpracheSchriftverkehr);
    textOderNull(k, "SALUTATORY_ADDRESS", d.Briefanrede);
    m_lieferant = lieferant;
    m_anmerkung = d.Anmerkungen.trimmed();
    return sprache;
}

// Walks the positions with the dataset's own cursor, so the current row moves to the end. With
// NeuErmitteln the head is left in edit state; without it the head is not touched. The result is 0
// on both ways out.
int GewuenschtenLieferTerminDerPositionenAktualisieren(db::FbTransaction *Transaktion, db::DataSet &k, db::DataSet &p,
                                                        const QDate &ReferenzDatum, bool NeuErmitteln)
{
    if (!k.isOpen() || !p.isOpen())
        return 0;
    const QString wunsch = QStringLiteral("DESIRED_DELIVERY_DATE");
    if (NeuErmitteln) {
        if (!k.isEditing())
            k.edit();
        // Cleared first so that the head shows no outdated date when no position yields a new one.
        k.field(wunsch).clear();
    }
    db::FbQuery frist(Transaktion->connection(), Transaktion);
    // Of several conditions for the same product and supplier the longest period counts: 5 and 12
    // days give 12. An aggregate without grouping returns exactly one row, which is why the value
    // is read without an eof check.
    frist.sql() << QStringLiteral("select max(DELIVERY_PERIOD) from BAS_PRODUCT_PURCHASE_CONDITIONS "
                                  "where (PRODUCTID = :PRODUCTID) and (CONTACTID = :CONTACTID)");
    const std::int32_t lieferant = k.field(QStringLiteral("CONTACTID")).asInteger();
    QDate fruehestes;
    for (p.first(); !p.eof(); p.next()) {
        if (!NeuErmitteln) {
            p.edit();
            if (ReferenzDatum.isValid())
                p.field(wunsch).setValue(ReferenzDatum);
            else
                p.field(wunsch).clear();
            p.post();
            continue;
        }
        const std::int32_t produkt = p.field(QStringLiteral("PRODUCTID")).asInteger();
        // A row without product, supplier or reference date keeps the date it has; the same holds
        // below for a period under one day.
        if (produkt < 1 || lieferant < 1 || !ReferenzDatum.isValid())
            continue;
        // One query object serves all rows, so the previous result is closed before the new
        // parameters are set.
        frist.close();
        frist.param(QStringLiteral("PRODUCTID")).setInteger(produkt);
        frist.param(QStringLiteral("CONTACTID")).setInteger(lieferant);
        frist.open();
        const int tage = frist.fieldByIndex(0).asInteger();
        if (tage < 1)
            continue;
        // With reference 1 March, a row with 10 days gets 11 March and one with 4 days 5 March;
        // the head then takes 5 March, the earlier one.
        const QDate termin = ReferenzDatum.addDays(tage);
        p.edit();
        p.field(wunsch).setValue(termin);
        p.post();
        if (!fruehestes.isValid() || termin < fruehestes)
            fruehestes = termin;
    }
    // The date is valid only after a run with NeuErmitteln, which has already put the head into
    // edit state.
    if (fruehestes.isValid())
        k.field(wunsch).setValue(fruehestes);
    return 0;
}

} // namespace ferolt::processing
