// The data conversions of steps 2.0.0.2 to 2.0.0.6.

#include "uFR_UpdatesVersion2DM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "02_Bewegungsdaten/12_Bankdaten/IBAN/uUN_IBAN.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "reporting/documentstore/uUN_Dokumentenverwaltung.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDate>
#include <memory>
#include <vector>

// The query comes back neither opened nor executed, so the caller can set its parameters first. It
// works on t and t's connection and must not outlive them. The text is taken as it is; in this
// file only constant table names, column names and literals are spliced into it, while values read
// from the database go in as parameters.
std::unique_ptr<db::FbQuery> UpdateAbfrage(db::FbTransaction &t, const QString &sql)
{
    auto q = std::make_unique<db::FbQuery>(t.connection(), &t);
    q->sql() << sql;
    return q;
}

// Named, not anonymous: the files of the library are compiled in batches.
namespace konvertierung2002 {

// The session's lookup lists; while an update runs before the first logon made them, a set of
// its own for the time of the conversion.
class Nachschlagelisten
{
public:
    // With a set already current, both members stay null and nothing is created. Otherwise the
    // conversion's own set is built, and it has to become the current one by its construction,
    // since listen() reads current() in both cases.
    Nachschlagelisten()
    {
        if (ferolt::lookups::LookupLists::current())
            return;
        m_halter = std::make_unique<TKleinstammdaten>();
        m_eigene = std::make_unique<ferolt::lookups::LookupLists>(*m_halter);
    }
    ferolt::lookups::LookupLists &listen() const { return *ferolt::lookups::LookupLists::current(); }

private:
    // The order of these two members matters: members are destroyed in reverse, so the lists go
    // before the holder they were built on.
    std::unique_ptr<TKleinstammdaten> m_halter;
    std::unique_ptr<ferolt::lookups::LookupLists> m_eigene;
};

// A text as an integer as the old program read it: empty or not a number is 0.
int alsGanzzahl(const QString &text, bool *ok = nullptr)
{
    // The flag tells a real zero from an unreadable text: "0" gives 0 and true, while "", "12a" or
    // a number beyond the int range give 0 and false. Blanks around the number do no harm.
    bool gelesen = false;
    const int wert = text.trimmed().toInt(&gelesen);
    if (ok)
        *ok = gelesen;
    return gelesen ? wert : 0;
}

// Empty when the company row is missing. Upper and lower case stay as stored, so a caller that
// compares the code must fold it first, as BankverbindungenUmstellen does.
QString firmenLand(db::FbTransaction &t)
{
    const auto q = UpdateAbfrage(t, QStringLiteral("select COUNTRY from BAS_COMPANY where ID = 1"));
    q->open();
    return q->eof() ? QString() : q->fieldByIndex(0).asString().trimmed();
}

} // namespace konvertierung2002

using namespace konvertierung2002;

// Writes one currency into the purchase tables: the one from global setting 503 if that is at
// least 1, otherwise a fallback particular to each table. A missing row and an unreadable text
// both leave the value at 0 and so lead to the fallback. The rows chosen are overwritten whatever
// currency they held.
void EinkaufsWaehrungenVorbelegen(db::FbTransaction &t)
{
    int waehrung = 0;
    {
        const auto q = UpdateAbfrage(t, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 503"));
        q->open();
        if (!q->eof())
            waehrung = alsGanzzahl(q->fieldByIndex(0).asString());
    }
    struct Tabelle
    {
        const char *name;
        bool systemzeilen; // the price rows from -12000 down are the system's own
        // An SQL literal, not a number, because one table falls back to null; that is why it is
        // spliced into the statement instead of being set as a parameter.
        const char *ohneEinstellung;
    };
    static const Tabelle tabellen[] = {
        {"BAS_PRODUCT_PURCHASE_CONDITIONS", false, "1"},
        {"BAS_PRODUCTS_PRICES", true, "null"},
        {"MOV_PURCHASE_ORDERS_POSITIONS", true, "0"},
        {"MOV_PRICE_INQUIRIES_POSITIONS", true, "0"},
    };
    for (const Tabelle &tab : tabellen) {
        // With system rows included, ID 7 and ID -12000 are updated while ID -5 is not; the range
        // from -11999 to 0 stays untouched in each table.
        const QString wo = tab.systemzeilen ? QStringLiteral("(ID > 0) or (ID <= -12000)") : QStringLiteral("ID > 0");
        if (waehrung >= 1) {
            const auto q = UpdateAbfrage(t, QStringLiteral("update %1 set CURRENCY = :CURRENCY where %2").arg(QLatin1String(tab.name), wo));
            q->param(QStringLiteral("CURRENCY")).setInteger(waehrung);
            q->execute();
        } else {
            UpdateAbfrage(t, QStringLiteral("update %1 set CURRENCY = %2 where %3").arg(QLatin1String(tab.name), QLatin1String(tab.ohneEinstellung), wo))
                ->execute();
        }
    }
}

// Rewrites the stored label of the record that each linked document refers to. The label is worked
// out once per distinct reference and written to the rows of that reference together, so a record
// with fifty documents costs one lookup and one update.
void ReferenzBezeichnungenNachtragen(db::FbTransaction &t)
{
    const HourglassCursorUnlessShown sanduhr;
    static const char *const tabellen[] = {
        "BAS_CONTACT_DOCUMENTS",          "BAS_PRODUCT_DOCUMENTS",         "MOV_CREDITS_DOCUMENTS",
        "MOV_DELIVERIES_DOCUMENTS",       "MOV_DUNNINGS_DOCUMENTS",        "MOV_INVOICES_DOCUMENTS",
        "MOV_LETTERS_DOCUMENTS",          "MOV_OFFERS_DOCUMENTS",          "MOV_ORDERS_DOCUMENTS",
        "MOV_PRICE_INQUIRIES_DOCUMENTS", "MOV_PURCHASE_ORDERS_DOCUMENTS",
    };
    const auto kontaktTyp = UpdateAbfrage(t, QStringLiteral("select CONTACTTYPE from BAS_CONTACTS where ID = :ID"));
    for (const char *name : tabellen) {
        const QString tabelle = QLatin1String(name);
        const bool kontakte = tabelle == QLatin1String("BAS_CONTACT_DOCUMENTS");
        // The IDs are gathered completely and the reading query is gone at the end of its block
        // before the same table is updated; the updates cannot disturb a cursor still running over
        // it.
        std::vector<int> referenzen;
        {
            const auto q = UpdateAbfrage(t, QStringLiteral("select distinct REFERENCEID from %1 where ID > 0").arg(tabelle));
            for (q->open(); !q->eof(); q->next())
                referenzen.push_back(q->fieldByIndex(0).asInteger());
        }
        if (referenzen.empty())
            continue;
        const auto setzen = UpdateAbfrage(t, QStringLiteral("update %1 set REFERENCELABEL = :LABEL where REFERENCEID = :ID").arg(tabelle));
        for (const int referenz : referenzen) {
            // Only the contacts' table needs a type, as its name alone does not settle the
            // document kind; the other tables pass 0.
            int typ = 0;
            if (kontakte) {
                kontaktTyp->close();
                kontaktTyp->param(QStringLiteral("ID")).setInteger(referenz);
                kontaktTyp->open();
                // A document of a contact that is gone, or of no contact type, keeps its label.
                if (kontaktTyp->eof())
                    continue;
                typ = int(IntZuKontaktTyp(kontaktTyp->fieldByIndex(0).asInteger()));
                if (typ == 0)
                    continue;
            }
            QString kurz, lang;
            // Fills both forms of the label, of which only the long one is stored. If it comes
            // back empty, the rows keep the label they have.
            ReferenzBezeichnungZuDokumentArtErmitteln(&t, DokumentArtZuDokumententabelleErmitteln(tabelle, typ), referenz, kurz, lang);
            if (lang.isEmpty())
                continue;
            setzen->param(QStringLiteral("LABEL")).setString(lang);
            setzen->param(QStringLiteral("ID")).setInteger(referenz);
            setzen->execute();
        }
    }
}

// Sets a flag on contacts of type 1 whose own delivery or payment conditions differ from the
// standard of at least one document kind. It only ever sets -1: a contact without a difference
// keeps the flag it has, so a second run clears nothing.
void AbweichendeKonditionenKennzeichnen(db::FbTransaction &t)
{
    const HourglassCursorUnlessShown sanduhr;
    // Must live to the end of the function, since l, z and lk below refer into the lists it may
    // own.
    const Nachschlagelisten nachschlagelisten;
    ferolt::lookups::LookupLists &l = nachschlagelisten.listen();
    // The delivery conditions too: the contact's own are compared with their standard ones.
    l.ksdZahlungskonditionen.ZahlungskonditionenlisteAktualisieren(&t);
    l.ksdLieferkonditionen.LieferkonditionenlisteAktualisieren(&t);
    auto &z = l.ksdZahlungskonditionen;
    const auto &lk = l.ksdLieferkonditionen;
    struct Vergleich
    {
        const char *spalte;
        int standard;
    };
    // Builds one update per flag, with one bracket per column joined by "or", such as ((X > 0) and
    // (:S0 > 0) and (X <> :S0)). A contact with 5 against a standard of 3 is marked. A contact
    // value of 0 or null, or a standard of 0, means nothing was chosen and never counts as a
    // difference.
    const auto kennzeichnen = [&](const char *flagge, const std::vector<Vergleich> &vergleiche) {
        QStringList oder;
        for (std::size_t i = 0; i < vergleiche.size(); ++i)
            oder << QStringLiteral("((%1 > 0) and (:S%2 > 0) and (%1 <> :S%2))").arg(QLatin1String(vergleiche[i].spalte)).arg(i);
        const auto q = UpdateAbfrage(t, QStringLiteral("update BAS_CONTACTS set %1 = -1 where (ID > 0) and (CONTACTTYPE = 1) and (%2)")
                                      .arg(QLatin1String(flagge), oder.join(QStringLiteral(" or "))));
        // The numbering must match the one used while building the text: S0 belongs to the first
        // comparison. Each name stands twice in the statement but is set once.
        for (std::size_t i = 0; i < vergleiche.size(); ++i)
            q->param(QStringLiteral("S%1").arg(i)).setInteger(vergleiche[i].standard);
        q->execute();
    };
    kennzeichnen("DIFFERING_DELIVERY_CONDITIONS", {{"DELIVERY_CONDITIONID_OFFERS", lk.StandardLieferKonditionFuerAngebote().slknID},
                                                   {"DELIVERY_CONDITIONID_ORDERS", lk.StandardLieferKonditionFuerAuftraege().slknID},
                                                   {"DELIVERY_CONDITIONID_DELIVERIES", lk.StandardLieferKonditionFuerLieferscheine().slknID},
                                                   {"DELIVERY_CONDITIONID_INVOICES", lk.StandardLieferKonditionFuerRechnungen().slknID}});
    kennzeichnen("DIFFERING_PAYMENT_CONDITIONS", {{"PAYMENT_CONDITIONID_OFFERS", z.StandardZahlungskonditionFuerAngebote().szknID},
                                                  {"PAYMENT_CONDITIONID_ORDERS", z.StandardZahlungsKonditionFuerAuftraege().szknID},
                                                  {"PAYMENT_CONDITIONID_DELIVERIES", z.StandardZahlungsKonditionFuerLieferscheine().szknID},
                                                  {"PAYMENT_CONDITIONID_INVOICES", z.StandardZahlungsKonditionFuerRechnungen().szknID},
                                                  {"PAYMENT_CONDITIONID_CREDITS", z.StandardZahlungsKonditionFuerGutschriften().szknID}});
}

// Copies the contact's debitor or creditor number into the heads of the documents, overwriting a
// number already there. Contact type 1 supplies the sales documents and type 2 the price inquiries
// and purchase orders.
void DebitorenUndKreditorenNummernNachtragen(db::FbTransaction &t)
{
    // One statement per table, the number taken by the engine from the contact's row: a number
    // such as "10'01" arrives whole, and no typed text becomes part of a statement.
    struct Nummer
    {
        const char *tabelle, *spalte;
        int kontaktTyp;
    };
    static const Nummer nummern[] = {
        {"MOV_OFFERS", "DEBITORNO", 1},      {"MOV_ORDERS", "DEBITORNO", 1},          {"MOV_DELIVERIES", "DEBITORNO", 1},
        {"MOV_INVOICES", "DEBITORNO", 1},    {"MOV_CREDITS", "DEBITORNO", 1},         {"MOV_DUNNINGS", "DEBITORNO", 1},
        {"MOV_PRICE_INQUIRIES", "CREDITORNO", 2}, {"MOV_PURCHASE_ORDERS", "CREDITORNO", 2},
    };
    for (const Nummer &n : nummern) {
        // The same fragment serves the value and the "exists" test. Without that test, a document
        // whose contact is gone, has the other type or carries no number would have its own number
        // replaced by null; with it, such a document is left alone.
        const QString kontakt = QStringLiteral("from BAS_CONTACTS C where (C.ID = H.CONTACTID) and (C.CONTACTTYPE = :TYP) and "
                                               "(coalesce(C.%1, '') <> '')")
                                    .arg(QLatin1String(n.spalte));
        const auto q = UpdateAbfrage(t, QStringLiteral("update %1 H set H.%2 = (select C.%2 %3) where exists (select 1 %3)")
                                      .arg(QLatin1String(n.tabelle), QLatin1String(n.spalte), kontakt));
        q->param(QStringLiteral("TYP")).setInteger(n.kontaktTyp);
        q->execute();
    }
}

// Rounds each stored price calculation to the configured decimals of unit prices and carries the
// result into the net and gross price of the price row it belongs to. The settings, the country
// list and the tax rates are loaded before the loop, because each row depends on them.
void KalkulationsPreiseRunden(db::FbTransaction &t)
{
    const QString land = firmenLand(t);
    TGrundEinstellungen grund;
    grund.GrundEinstellungenAusDatenbankHolen(&t);
    // The configuration finds the rates of a country through the country list.
    const Nachschlagelisten nachschlagelisten;
    nachschlagelisten.listen().ksdLaender.LaenderlisteAktualisieren(&t);
    // The rates are those of the year in which the update runs, whatever the age of the
    // calculation.
    const ferolt::configuration::TMehrwertSteuerSatz saetze =
        ferolt::configuration::TMehrwertSteuerSaetze().MehrWertSteuerSaetzeFuerJahrUndLaenderCode(&t, QDate::currentDate().year(), land);
    // Indexed by the product's VAT code: code 0 is free of tax, codes 1 to 4 pick the country's
    // four rates. The range check in the loop guards this array, and a code outside it is reckoned
    // with 0 percent.
    const double satzZuCode[] = {0.0, saetze.MwStSatz1, saetze.MwStSatz2, saetze.MwStSatz3, saetze.MwStSatz4};

    struct Kalkulation
    {
        int id, preis, preisart;
        double wert;
    };
    // Read in full before the loop, which updates the very table these rows come from.
    std::vector<Kalkulation> kalkulationen;
    {
        const auto q = UpdateAbfrage(t, QStringLiteral("select ID, PRICEID, PRICEKIND, CALCULATEDPRICE from BAS_PRODUCT_PRICE_CALCULATIONS "
                                                 "where ID > 0 order by ID"));
        for (q->open(); !q->eof(); q->next())
            kalkulationen.push_back({q->fieldByIndex(0).asInteger(), q->fieldByIndex(1).asInteger(), q->fieldByIndex(2).asInteger(),
                                     q->fieldByIndex(3).asDouble()});
    }
    const auto kalkulation = UpdateAbfrage(t, QStringLiteral("update BAS_PRODUCT_PRICE_CALCULATIONS set CALCULATEDPRICE = :WERT where ID = :ID"));
    const auto steuer = UpdateAbfrage(t, QStringLiteral("select P.ID, B.VATCODE from BAS_PRODUCTS_PRICES P left join BAS_PRODUCTS B on "
                                                  "(B.ID = P.PRODUCTID) where P.ID = :ID"));
    const auto preis = UpdateAbfrage(t, QStringLiteral("update BAS_PRODUCTS_PRICES set PRICE_NET = :NETTO, PRICE_GROSS = :BRUTTO where ID = :ID"));
    for (const Kalkulation &k : kalkulationen) {
        double wert = 0;
        try {
            // The number of decimals goes in negated, so 2 decimals are passed as -2.
            wert = ferolt::documents::KaufmaennischRunden(-grund.NachkommaStellenEinzelpreis, k.wert);
        } catch (const ferolt::documents::EInvalidOp &) {
            continue; // a value beyond rounding is left as it was
        }
        // A calculation that is zero, or becomes zero by rounding, changes neither its own row nor
        // the price row, so an existing price is not overwritten with 0.
        if (wert == 0)
            continue;
        kalkulation->param(QStringLiteral("WERT")).setDouble(wert);
        kalkulation->param(QStringLiteral("ID")).setInteger(k.id);
        kalkulation->execute();
        steuer->close();
        steuer->param(QStringLiteral("ID")).setInteger(k.preis);
        steuer->open();
        // The calculation has been rounded by now; with its price row gone there is just no price
        // to carry it into.
        if (steuer->eof())
            continue;
        const int code = steuer->fieldByIndex(1).asInteger();
        const double satz = code >= 0 && code <= 4 ? satzZuCode[code] : 0.0;
        // Price kind 0 is a gross calculation; the other price follows unrounded.
        const double netto = k.preisart != 0 ? wert : wert / (satz + 100) * 100;
        // At 19 percent, a kind-0 value of 119 gives net 119 / 119 * 100 = 100 and gross 119; for
        // another kind, a value of 100 is the net and gives gross 119 / 100 * 100 = 119.
        const double brutto = k.preisart != 0 ? (100 + satz) / 100 * wert : wert;
        preis->param(QStringLiteral("NETTO")).setDouble(netto);
        preis->param(QStringLiteral("BRUTTO")).setDouble(brutto);
        preis->param(QStringLiteral("ID")).setInteger(k.preis);
        preis->execute();
    }
}

namespace konvertierung2002 {

// One bank account in memory. It is filled by position from a braced list, so the order of the
// members must follow the columns of the select in BankverbindungenUmstellen; two texts swapped
// there would still compile.
struct Konto
{
    int id, art, kontakt;
    bool standard;
    QString iban, bankleitzahl, kontonummer, bic, inhaber, bankname, land;
};

// Null stays null, so columns the conversion leaves alone are written back as they were.
QString text(const db::Field &f) { return f.isNull() ? QString() : f.asString(); }

// Tells a null text from an empty one: null clears the parameter, "" is written as an empty text.
// Shortening a null QString with left() keeps it null, so the cut values written to the contact
// follow the same rule.
void textOderNull(db::Param &p, const QString &wert)
{
    if (wert.isNull())
        p.clear();
    else
        p.setString(wert);
}

// The bank code as the number the bank-code table keys on; false for anything else.
bool bankleitzahlAlsZahl(const QString &bankleitzahl, int &zahl)
{
    // "12345678" is accepted, also with blanks around it; "123 456 78" or a code with letters is
    // not, and the caller then skips the lookup in the bank-code table.
    bool ok = false;
    zahl = alsGanzzahl(bankleitzahl, &ok);
    return ok;
}

} // namespace konvertierung2002

// Completes each account that is not deleted: a valid IBAN supplies bank code and account number,
// otherwise an IBAN is built from those two. After that the country and a missing BIC are settled,
// the account is written back, and a contact's default account is copied into the contact's own
// columns. The order counts, because the BIC lookup relies on the country and bank code found
// before it.
void BankverbindungenUmstellen(db::FbTransaction &t)
{
    const QString firmenland = firmenLand(t).toUpper();
    // Read in full first, as the loop updates the same table. Ordered by ID within a contact, so
    // if several accounts are marked as default, the last one ends up in the contact.
    std::vector<Konto> konten;
    {
        // From ID 1: the generator gives the firm's first account that key; the program's own row is -100.
        const auto q = UpdateAbfrage(t, QStringLiteral("select ID, KIND, CONTACTID, DEFAULT_ACCOUNT, BANKING_IBAN, BANKCODE, BANKING_ACCOUNTNO, "
                                                 "BANKING_SWIFT_BIC, BANKING_ACCOUNTOWNER, BANKNAME, COUNTRY from BAS_BANKINGACCOUNTS "
                                                 "where (ID > 0) and (DELETED = 0) order by KIND, CONTACTID, ID"));
        for (q->open(); !q->eof(); q->next())
            konten.push_back({q->fieldByIndex(0).asInteger(), q->fieldByIndex(1).asInteger(), q->fieldByIndex(2).asInteger(),
                              q->fieldByIndex(3).asInteger() == -1, text(q->fieldByIndex(4)), text(q->fieldByIndex(5)),
                              text(q->fieldByIndex(6)), text(q->fieldByIndex(7)), text(q->fieldByIndex(8)), text(q->fieldByIndex(9)),
                              text(q->fieldByIndex(10))});
    }
    // The left join lets a contact without a main address still count as found, only with an empty
    // country.
    const auto kontaktLand = UpdateAbfrage(t, QStringLiteral("select A.COUNTRY, C.CONTACTNO from BAS_CONTACTS C left join BAS_CONTACT_ADDRESSES A on "
                                                       "(A.ID = C.MAIN_ADDRESSID) where C.ID = :ID"));
    // The contacts whose copy of their account is shorter than the account: named, not cut silently.
    QStringList gekuerzt;
    const auto bankleitzahlBekannt = UpdateAbfrage(t, QStringLiteral("select count(*) from SYS_BANKCODES where BANKCODE = :BANKCODE"));
    // Only a BIC counts: branch rows without one do not make a bank code ambiguous.
    const auto bics = UpdateAbfrage(t, QStringLiteral("select distinct BIC from SYS_BANKCODES where (BANKCODE = :BANKCODE) and "
                                                "(coalesce(BIC, '') <> '')"));
    const auto kontoSchreiben = UpdateAbfrage(t, QStringLiteral("update BAS_BANKINGACCOUNTS set BANKING_IBAN = :IBAN, BANKCODE = :BANKCODE, "
                                                          "BANKING_ACCOUNTNO = :ACCOUNTNO, COUNTRY = :COUNTRY, BANKING_SWIFT_BIC = :BIC "
                                                          "where ID = :ID"));
    const auto kontaktSchreiben = UpdateAbfrage(t, QStringLiteral("update BAS_CONTACTS set BANKING_ACCOUNTID = :ACCOUNTID, BANKING_ACCOUNTOWNER = "
                                                            ":OWNER, BANKING_ACCOUNTNO = :ACCOUNTNO, BANKING_SWIFT_BIC = :BIC, BANKNAME = "
                                                            ":BANKNAME, BANKCODE = :BANKCODE, BANKING_IBAN = :IBAN where ID = :ID"));
    // A copy on purpose: the loop changes its fields step by step and writes them out at the end.
    for (Konto k : konten) {
        // A fresh object per account: a row without a usable country never takes an earlier row's.
        TIBAN iban;
        bool mitKontakt = false;
        QString land, kontaktNummer;
        // Only accounts of kind 2 look for a contact. The others, and those whose contact no
        // longer exists, take the firm's country; a contact that exists but has no country does
        // not.
        if (k.art == 2) {
            kontaktLand->close();
            kontaktLand->param(QStringLiteral("ID")).setInteger(k.kontakt);
            kontaktLand->open();
            mitKontakt = !kontaktLand->eof();
            // Upper-cased: an address written "de" is German too.
            if (mitKontakt) {
                land = kontaktLand->fieldByIndex(0).asString().trimmed().toUpper();
                kontaktNummer = kontaktLand->fieldByIndex(1).asString();
            }
        }
        if (!mitKontakt)
            land = firmenland;

        // An IBAN in its own field, else one typed into the account-number field. Upper-cased
        // first: the cleaning drops lower-case letters, and "de89 ..." would lose its country.
        const auto gueltig = [&iban](const QString &text) {
            // On success the surrounding object keeps the parsed IBAN, and the code below reads
            // country, bank code and account number from it. So the lambda must not be called
            // again once it has returned a text.
            const QString sauber = iban.IBANSaeubern(text.trimmed().toUpper());
            if (sauber.isEmpty() || !iban.IsIBAN(sauber))
                return QString();
            iban.SetIBAN(sauber);
            if (iban.GetValid())
                return sauber;
            // Throws away what the failed text left in the object; otherwise it could slip into
            // the IBAN built further down or into the account's country.
            iban = TIBAN();
            return QString();
        };
        QString gefunden = gueltig(k.iban);
        if (gefunden.isEmpty())
            gefunden = gueltig(k.kontonummer);

        if (!gefunden.isEmpty()) {
            k.iban = gefunden;
            const QString ibanLand = iban.GetCountry();
            // Only for a supported country can the IBAN be taken apart. Its parts then win over
            // the stored ones, but a stored value differing only in case stays as typed, and an
            // empty part replaces nothing.
            if (iban.IsCountryValid(ibanLand) && iban.IsCountrySupported(ibanLand)) {
                const QString blz = iban.GetBankCodeFromIBAN();
                const QString konto = iban.GetAccountNumberFromIBAN(true);
                if (!blz.isEmpty() && blz.compare(k.bankleitzahl, Qt::CaseInsensitive) != 0)
                    k.bankleitzahl = blz;
                if (!konto.isEmpty() && konto.compare(k.kontonummer, Qt::CaseInsensitive) != 0)
                    k.kontonummer = konto;
            }
        } else {
            int blz = 0;
            // A bank code listed in the bank-code table marks the account as German even if the
            // address says otherwise: a contact in "AT" with a listed code goes on as "DE". An
            // empty country is settled the same way.
            if (land != QLatin1String("DE") && bankleitzahlAlsZahl(k.bankleitzahl, blz)) {
                bankleitzahlBekannt->close();
                bankleitzahlBekannt->param(QStringLiteral("BANKCODE")).setInteger(blz);
                bankleitzahlBekannt->open();
                if (bankleitzahlBekannt->fieldByIndex(0).asInteger() > 0)
                    land = QStringLiteral("DE");
            }
            // Blank parts are not handed over, and the result is stored only if it passes both
            // checks. If not, the account keeps the text it had in the IBAN field.
            if (iban.IsCountryValid(land) && iban.IsCountrySupported(land)) {
                iban.SetCountry(land);
                if (!k.bankleitzahl.trimmed().isEmpty())
                    iban.SetBankCode(k.bankleitzahl.trimmed());
                if (!k.kontonummer.trimmed().isEmpty())
                    iban.SetBankAccount(k.kontonummer.trimmed());
                const QString gebaut = iban.GetIBAN();
                if (iban.IsIBAN(gebaut) && iban.GetValid())
                    k.iban = gebaut;
            }
        }

        // The country of the IBAN object comes first, then the one worked out from address, firm
        // or bank code. If both are empty, the stored country stays.
        const QString objektLand = iban.GetCountry();
        if (!objektLand.isEmpty())
            k.land = objektLand;
        else if (!land.isEmpty())
            k.land = land;

        int blz = 0;
        // Only a German account without a BIC is completed, and only if its bank code leads to
        // exactly one. With two different BICs for the code the field stays empty, as either could
        // be meant.
        if (k.land.compare(QLatin1String("DE"), Qt::CaseInsensitive) == 0 && k.bic.trimmed().isEmpty() &&
            bankleitzahlAlsZahl(k.bankleitzahl, blz)) {
            bics->close();
            bics->param(QStringLiteral("BANKCODE")).setInteger(blz);
            QStringList gefundeneBics;
            for (bics->open(); !bics->eof(); bics->next())
                gefundeneBics << bics->fieldByIndex(0).asString();
            if (gefundeneBics.size() == 1)
                k.bic = gefundeneBics.first();
        }

        // All five columns are written for each account, changed or not; an untouched null goes
        // back as null.
        textOderNull(kontoSchreiben->param(QStringLiteral("IBAN")), k.iban);
        textOderNull(kontoSchreiben->param(QStringLiteral("BANKCODE")), k.bankleitzahl);
        textOderNull(kontoSchreiben->param(QStringLiteral("ACCOUNTNO")), k.kontonummer);
        textOderNull(kontoSchreiben->param(QStringLiteral("COUNTRY")), k.land);
        textOderNull(kontoSchreiben->param(QStringLiteral("BIC")), k.bic);
        kontoSchreiben->param(QStringLiteral("ID")).setInteger(k.id);
        kontoSchreiben->execute();

        // Other accounts of a contact are completed in their own rows only, since the contact has
        // room for a single account.
        if (mitKontakt && k.standard) {
            // Cut to the contact's narrower columns; the account keeps the whole values.
            kontaktSchreiben->param(QStringLiteral("ACCOUNTID")).setInteger(k.id);
            // An owner of 30 characters arrives as the first 27; the list below compares the uncut
            // lengths with these same limits, so the numbers must be changed in both places.
            textOderNull(kontaktSchreiben->param(QStringLiteral("OWNER")), k.inhaber.left(27));
            textOderNull(kontaktSchreiben->param(QStringLiteral("ACCOUNTNO")), k.kontonummer.left(30));
            textOderNull(kontaktSchreiben->param(QStringLiteral("BIC")), k.bic);
            textOderNull(kontaktSchreiben->param(QStringLiteral("BANKNAME")), k.bankname);
            textOderNull(kontaktSchreiben->param(QStringLiteral("BANKCODE")), k.bankleitzahl.left(15));
            textOderNull(kontaktSchreiben->param(QStringLiteral("IBAN")), k.iban);
            kontaktSchreiben->param(QStringLiteral("ID")).setInteger(k.kontakt);
            kontaktSchreiben->execute();
            QStringList felder;
            if (k.inhaber.size() > 27)
                felder << QStringLiteral("Kontoinhaber");
            if (k.kontonummer.size() > 30)
                felder << QStringLiteral("Kontonummer");
            if (k.bankleitzahl.size() > 15)
                felder << QStringLiteral("Bankleitzahl");
            if (!felder.isEmpty())
                gekuerzt << QStringLiteral("%1: %2").arg(kontaktNummer.isEmpty() ? QString::number(k.kontakt) : kontaktNummer,
                                                         felder.join(QStringLiteral(", ")));
        }
    }
    // One message after the loop instead of one per account. Each line names the contact by its
    // number, or by its ID where it has none, followed by the shortened fields.
    if (!gekuerzt.isEmpty())
        MeldungHinweis(QStringLiteral("Bei folgenden Kontakten ist die Bankverbindung länger, als die Felder des Kontakts fassen; "
                                      "sie wurde dort gekürzt übernommen. Das Bankkonto des Kontakts enthält die vollständigen "
                                      "Angaben:\r\n%1")
                           .arg(gekuerzt.join(QStringLiteral("\r\n"))));
}
