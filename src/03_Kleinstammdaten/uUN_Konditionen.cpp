/*
 * Loads delivery and payment conditions and keeps, for each kind of business document, a copy of
 * the condition flagged as its default. Both classes work alike: the shared reload fills the table
 * through the traits, then a second pass over that table spreads the flagged rows over the default
 * fields. The defaults therefore show the state of the last load and do not follow later changes
 * in the database. Lookups by ID return copies, with ID -1 when nothing matches.
 */
#include "uUN_Konditionen.h"

namespace ferolt::lookups {

namespace {

// Takes over the terms themselves but not the flags for the document kinds, which have done their
// work once the default is chosen. The category arrives already converted by readRow.
TStandardZahlungskondition standardAus(const TZahlungskondition &k)
{
    TStandardZahlungskondition s;
    s.szknID = k.zknID;
    s.szknBezeichnung = k.zknBezeichnung;
    s.szknZahlungsZiel = k.zknZahlungsZiel;
    s.szknSkontoAnzahlTage = k.zknSkontoAnzahlTage;
    s.szknSkontoInProzent = k.zknSkontoInProzent;
    s.szknTageBisZahlungsErinnerung = k.zknTageBisZahlungsErinnerung;
    s.szknTageBisMahnStufe1 = k.zknTageBisMahnStufe1;
    s.szknTageBisMahnStufe2 = k.zknTageBisMahnStufe2;
    s.szknTageBisMahnStufe3 = k.zknTageBisMahnStufe3;
    s.szknKategorie = k.zknKategorie;
    s.szknGiltAlsBezahlt = k.zknGiltAlsBezahlt;
    s.szknKontoTyp = k.zknKontoTyp;
    s.szknHerkunft = k.zknHerkunft;
    return s;
}

TBankkontoTyp kontoTyp(int wert)
{
    // The check comes before the cast, so a stored number outside the known range becomes
    // bktKeineAngabe and not an enum value without a name. Everything between the two bounds is
    // accepted, so a new type placed outside them needs the bounds moved.
    return wert >= bktOfflinekonto && wert <= bktZwischenkonto ? TBankkontoTyp(wert) : bktKeineAngabe;
}

} // namespace

// Names no single default column, unlike the calculation templates: six flag columns mark the
// defaults here, and they are evaluated after the reload.
const LookupListSpec &LieferkonditionTraits::spec()
{
    static const LookupListSpec s{
        {QStringLiteral("select ID, LABEL_L01, LABEL_L02, LABEL_L03, LABEL_L04, LABEL_L05, LABEL_L06, LABEL_L07, LABEL_L08, "
                        "LABEL_L09, LABEL_L10, "),
         QStringLiteral("DEFAULT_FOR_OFFERS, DEFAULT_FOR_ORDERS, DEFAULT_FOR_DELIVERIES, DEFAULT_FOR_INVOICES, "
                        "DEFAULT_FOR_PRICE_INQUIRIES, DEFAULT_FOR_PURCHASE_ORDERS"),
         QStringLiteral("from SUP_DELIVERY_CONDITIONS "), QStringLiteral("where ID > 0 order by LABEL_L01")},
        QStringLiteral("(Lieferkondition auswählen)"), QStringLiteral("<neue Lieferkondition anlegen...>"), 42};
    return s;
}

void LieferkonditionTraits::readRow(Entry &e, db::DataSet &row)
{
    e.lknStandardFuerAngebote = rowFlag(row, QStringLiteral("DEFAULT_FOR_OFFERS"));
    e.lknStandardFuerAuftraege = rowFlag(row, QStringLiteral("DEFAULT_FOR_ORDERS"));
    e.lknStandardFuerLieferscheine = rowFlag(row, QStringLiteral("DEFAULT_FOR_DELIVERIES"));
    e.lknStandardFuerRechnungen = rowFlag(row, QStringLiteral("DEFAULT_FOR_INVOICES"));
    e.lknStandardFuerPreisanfragen = rowFlag(row, QStringLiteral("DEFAULT_FOR_PRICE_INQUIRIES"));
    e.lknStandardFuerBestellungen = rowFlag(row, QStringLiteral("DEFAULT_FOR_PURCHASE_ORDERS"));
}

void TLieferkonditionen::resetDefaults()
{
    // Pointers are listed because the loop has to change the members themselves. ID -1 with an
    // empty text means that the kind has no default; a kind added later must be listed here too,
    // or its old default would outlive a reset.
    for (TStandardLieferkondition *s : {&lknStandardLieferKonditionFuerAngebote, &lknStandardLieferKonditionFuerAuftraege,
                                        &lknStandardLieferKonditionFuerLieferscheine, &lknStandardLieferKonditionFuerRechnungen,
                                        &lknStandardLieferKonditionFuerPreisanfragen, &lknStandardLieferKonditionFuerBestellungen})
        *s = TStandardLieferkondition{-1, QString()};
}

std::uint8_t TLieferkonditionen::LieferkonditionenlisteAktualisieren(db::FbTransaction *Transaktion)
{
    // The reload has to come first, since the loop reads the table it fills. Its status is only
    // passed on at the end: the loop runs over whatever rows are there, even after a failure.
    const std::uint8_t status = reload(Transaktion);
    // In load order, so the last flagged row of a kind wins.
    for (const TLieferkonditionenListe &l : m_table) {
        const TLieferkondition &k = l[1];
        // The query reads only IDs above 0, so this leaves out the special rows, which must not
        // become a default.
        if (k.lknID <= 0)
            continue;
        const TStandardLieferkondition s{k.lknID, k.lknBezeichnung};
        // The flags are independent, so one row can serve several kinds. If rows 3 and 8 are both
        // flagged for offers and 8 sorts later by its German label, offers get 8; if only 3 is
        // flagged for invoices, invoices keep 3.
        if (k.lknStandardFuerAngebote) lknStandardLieferKonditionFuerAngebote = s;
        if (k.lknStandardFuerAuftraege) lknStandardLieferKonditionFuerAuftraege = s;
        if (k.lknStandardFuerLieferscheine) lknStandardLieferKonditionFuerLieferscheine = s;
        if (k.lknStandardFuerRechnungen) lknStandardLieferKonditionFuerRechnungen = s;
        if (k.lknStandardFuerPreisanfragen) lknStandardLieferKonditionFuerPreisanfragen = s;
        if (k.lknStandardFuerBestellungen) lknStandardLieferKonditionFuerBestellungen = s;
    }
    return status;
}

TLieferkondition TLieferkonditionen::KonditionZuID(std::int32_t AktuelleID) const
{
    // The special rows are searched as well, so their IDs find the special entry and not the empty
    // condition.
    for (const TLieferkonditionenListe &l : m_table)
        if (l[1].lknID == AktuelleID)
            return l[1];
    TLieferkondition leer;
    leer.lknID = -1;
    return leer;
}

// As with the delivery conditions, no single default column is named; eight flag columns carry the
// defaults.
const LookupListSpec &ZahlungskonditionTraits::spec()
{
    static const LookupListSpec s{
        {QStringLiteral("select ID, LABEL_L01, LABEL_L02, LABEL_L03, LABEL_L04, LABEL_L05, LABEL_L06, LABEL_L07, LABEL_L08, LABEL_L09,"),
         QStringLiteral("LABEL_L10, DEFAULT_FOR_OFFERS, CATEGORY, SET_AS_PAYED, CASHDISCOUNT_DAYS, CASHDISCOUNT_PERC, DAYS_DUNNING1, "
                        "DAYS_DUNNING2, DAYS_DUNNING3, DAYS_DUNNING4, PAYDAYS,"),
         QStringLiteral("BANKING_ACCOUNT_TYPE, PAYMENT_SOURCEID, DEFAULT_FOR_ORDERS, DEFAULT_FOR_DELIVERIES, DEFAULT_FOR_INVOICES, "
                        "DEFAULT_FOR_DUNNINGS, DEFAULT_FOR_CREDITS, DEFAULT_FOR_PRICE_INQUIRIES, DEFAULT_FOR_PURCHASE_ORDERS"),
         QStringLiteral("from SUP_PAYMENT_CONDITIONS"), QStringLiteral("where ID > 0 order by LABEL_L01")},
        QStringLiteral("(Zahlungskondition auswählen)"), QStringLiteral("<neue Zahlungskondition anlegen...>"), 32};
    return s;
}

void ZahlungskonditionTraits::readRow(Entry &e, db::DataSet &row)
{
    e.zknStandardFuerAngebote = rowFlag(row, QStringLiteral("DEFAULT_FOR_OFFERS"));
    // 0 to 4 are stored; anything else counts as "other".
    const int kategorie = rowInteger(row, QStringLiteral("CATEGORY"));
    // Shifts the stored value up by one: 0 becomes 1 and 3 becomes 4, while 4, 9 and -1 all end as
    // 5. The range is checked on the int, before the narrowing to 8 bits, so a value such as 256
    // cannot wrap round to a valid category.
    e.zknKategorie = std::uint8_t(kategorie >= 0 && kategorie <= 4 ? kategorie + 1 : 5);
    e.zknGiltAlsBezahlt = rowFlag(row, QStringLiteral("SET_AS_PAYED"));
    e.zknSkontoAnzahlTage = rowInteger(row, QStringLiteral("CASHDISCOUNT_DAYS"));
    e.zknSkontoInProzent = rowDouble(row, QStringLiteral("CASHDISCOUNT_PERC"));
    // The column numbers run one ahead of the dunning levels: DAYS_DUNNING1 is the payment
    // reminder, so DAYS_DUNNING2 to DAYS_DUNNING4 hold levels 1 to 3.
    e.zknTageBisZahlungsErinnerung = rowInteger(row, QStringLiteral("DAYS_DUNNING1"));
    e.zknTageBisMahnStufe1 = rowInteger(row, QStringLiteral("DAYS_DUNNING2"));
    e.zknTageBisMahnStufe2 = rowInteger(row, QStringLiteral("DAYS_DUNNING3"));
    e.zknTageBisMahnStufe3 = rowInteger(row, QStringLiteral("DAYS_DUNNING4"));
    e.zknZahlungsZiel = rowInteger(row, QStringLiteral("PAYDAYS"));
    e.zknKontoTyp = kontoTyp(rowInteger(row, QStringLiteral("BANKING_ACCOUNT_TYPE")));
    e.zknHerkunft = rowInteger(row, QStringLiteral("PAYMENT_SOURCEID"));
    e.zknStandardFuerAuftraege = rowFlag(row, QStringLiteral("DEFAULT_FOR_ORDERS"));
    e.zknStandardFuerLieferscheine = rowFlag(row, QStringLiteral("DEFAULT_FOR_DELIVERIES"));
    e.zknStandardFuerRechnungen = rowFlag(row, QStringLiteral("DEFAULT_FOR_INVOICES"));
    e.zknStandardFuerMahnungen = rowFlag(row, QStringLiteral("DEFAULT_FOR_DUNNINGS"));
    e.zknStandardFuerGutschriften = rowFlag(row, QStringLiteral("DEFAULT_FOR_CREDITS"));
    e.zknStandardFuerPreisanfragen = rowFlag(row, QStringLiteral("DEFAULT_FOR_PRICE_INQUIRIES"));
    e.zknStandardFuerBestellungen = rowFlag(row, QStringLiteral("DEFAULT_FOR_PURCHASE_ORDERS"));
}

// Gives a special row the category for "other" and the source -1, so it does not look like a
// condition with a stored category 0, which readRow turns into 1.
void ZahlungskonditionTraits::prepareSpecialRow(Entry &e)
{
    e.zknKategorie = 5;
    e.zknHerkunft = -1;
}

void TZahlungskonditionen::resetDefaults()
{
    // One empty default is built and copied to all eight kinds. Its category 1 is also what a real
    // condition can have, so only the ID -1 tells that no default is set.
    TStandardZahlungskondition leer;
    leer.szknID = -1;
    leer.szknHerkunft = -1;
    leer.szknKategorie = 1;
    for (TStandardZahlungskondition *s :
         {&szknStandardZahlungskonditionFuerAngebote, &szknStandardZahlungsKonditionFuerAuftraege,
          &szknStandardZahlungsKonditionFuerLieferscheine, &szknStandardZahlungsKonditionFuerRechnungen,
          &szknStandardZahlungsKonditionFuerGutschriften, &szknStandardZahlungsKonditionFuerMahnungen,
          &szknStandardZahlungsKonditionFuerPreisanfragen, &szknStandardZahlungsKonditionFuerBestellungen})
        *s = leer;
}

std::uint8_t TZahlungskonditionen::ZahlungskonditionenlisteAktualisieren(db::FbTransaction *Transaktion)
{
    // As with the delivery conditions, the table must be filled before the defaults are picked
    // from it, and the status does not stop the pass.
    const std::uint8_t status = reload(Transaktion);
    for (const TZahlungskonditionenListe &l : m_table) {
        const TZahlungskondition &k = l[1];
        if (k.zknID <= 0)
            continue;
        // Built once per row and then copied to each kind the row is flagged for. A later flagged
        // row replaces the whole set of terms, so a default never mixes values from two
        // conditions.
        const TStandardZahlungskondition s = standardAus(k);
        if (k.zknStandardFuerAngebote) szknStandardZahlungskonditionFuerAngebote = s;
        if (k.zknStandardFuerAuftraege) szknStandardZahlungsKonditionFuerAuftraege = s;
        if (k.zknStandardFuerLieferscheine) szknStandardZahlungsKonditionFuerLieferscheine = s;
        if (k.zknStandardFuerRechnungen) szknStandardZahlungsKonditionFuerRechnungen = s;
        if (k.zknStandardFuerGutschriften) szknStandardZahlungsKonditionFuerGutschriften = s;
        if (k.zknStandardFuerMahnungen) szknStandardZahlungsKonditionFuerMahnungen = s;
        if (k.zknStandardFuerPreisanfragen) szknStandardZahlungsKonditionFuerPreisanfragen = s;
        if (k.zknStandardFuerBestellungen) szknStandardZahlungsKonditionFuerBestellungen = s;
    }
    return status;
}

TZahlungskondition TZahlungskonditionen::KonditionZuID(std::int32_t AktuelleID) const
{
    for (const TZahlungskonditionenListe &l : m_table)
        if (l[1].zknID == AktuelleID)
            return l[1];
    // The same values as in resetDefaults, so a missing condition looks alike whether it comes
    // from here or from an unset default. Both places have to be changed together.
    TZahlungskondition leer;
    leer.zknID = -1;
    leer.zknHerkunft = -1;
    leer.zknKategorie = 1;
    return leer;
}

} // namespace ferolt::lookups
