/*
 * Reads contacts with their addresses and persons from the database and copies them into the
 * record types for shared contact, customer and supplier data. The entry functions at the end go
 * through withWindow, where the user picks a row in the list, or withoutWindow, which looks a
 * contact up by ID or number. Both create a short-lived data module, put it on the caller's
 * transaction, run the contact query, open the cursors for addresses and persons and then run a
 * fill callback. That order matters, because the copy methods read the current row of the query
 * and whatever cursors are open. Text that is empty in the database leaves the target unchanged,
 * so a record can be merged into instead of being replaced.
 */
#include "uFO_KontakteAuswahlAnzeigenDM.h"

#include "PickerWindowParts.h"
#include "uFO_KontakteAuswahlAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include <QApplication>
#include <QGuiApplication>

namespace ferolt::contacts {

namespace {

// Top of a chain of live modules: the constructor stores the old value in m_previous and the
// destructor puts it back. Modules must therefore be destroyed in reverse order of creation, as
// stack objects are; otherwise this could point to a destroyed module.
TFO_KontakteAuswahlAnzeigenDM *currentModule = nullptr;

// The hourglass while an entry works, the default cursor at its end.
bool filled(const db::Field &f) { return !f.asString().isEmpty(); }

// Copies a text column only if it holds something. With "Berlin" in the target and an empty
// column, "Berlin" stays, which is what makes DatenNichtZuruecksetzen a merge.
void take(QString &target, db::DataSet &d, const char *field)
{
    const db::Field &f = d.field(QString::fromLatin1(field));
    if (filled(f))
        target = f.asString();
}

// Integer counterpart of take, but the test is for null and not for empty: a stored 0 does
// overwrite the target, while null keeps the old value. The cast fits the value to the type of the
// target field.
template <class T>
void takeInt(T &target, db::DataSet &d, const char *field)
{
    const db::Field &f = d.field(QString::fromLatin1(field));
    if (!f.isNull())
        target = T(f.asInteger());
}

// Open with exactly one row.
bool oneRow(db::FbCursor &c)
{
    // A closed cursor is a normal case here: ZusatzdatenOeffnen leaves a cursor closed when the
    // contact has no ID for it. An open cursor at eof means the ID was set but no row was found.
    // Both make the callers skip the copy.
    if (!c.isOpen() || c.eof())
        return false;
    return true;
}

// Fills a person from one of the person cursors. Without a row the person stays exactly as it was,
// including its PersonID.
void takePerson(TAnsprechPartner &p, db::FbCursor &c)
{
    if (!oneRow(c))
        return;
    if (c.field(QStringLiteral("ID")).asInteger() > 0)
        p.PersonID = c.field(QStringLiteral("ID")).asInteger();
    take(p.Anrede, c, "SALUTATION");
    take(p.Briefanrede, c, "SALUTATORY_ADDRESS");
    take(p.Titel, c, "TITLE");
    take(p.Nachname, c, "NAME1");
    take(p.Vorname, c, "NAME2");
    take(p.Position, c, "FIRM_POSITION");
    // Null is tested first so that an unknown gender keeps the present value instead of being
    // converted from a number that was never stored.
    if (!c.field(QStringLiteral("GENDER")).isNull())
        p.Geschlecht = IntZuGeschlecht(c.field(QStringLiteral("GENDER")).asInteger());
    auto &a = p.Privatdaten.Anschrift;
    take(a.Strasse, c, "PRIV_STREET");
    take(a.Ort, c, "PRIV_CITY");
    take(a.PLZ, c, "PRIV_ZIPCODE");
    take(a.Land, c, "PRIV_COUNTRY");
    auto &k = p.Privatdaten.Kommunikationsdaten;
    take(k.Telefon1, c, "PRIV_PHONE1");
    take(k.Telefon2, c, "PRIV_PHONE2");
    take(k.Handy, c, "PRIV_MOBILE");
    take(k.Fax, c, "PRIV_FAX");
    take(k.EMail1, c, "PRIV_EMAIL1");
    take(k.EMail2, c, "PRIV_EMAIL2");
}

// Shared by takeAddress and the main address in GemeinsameKontaktdatenUebernehmen, since phone
// numbers and mail addresses are stored in the address row. The cursor must already stand on a
// row; this is not checked here.
void takeCommunication(TKommunikationsdaten &k, db::FbCursor &c)
{
    take(k.Telefon1, c, "PHONE1");
    take(k.Telefon2, c, "PHONE2");
    take(k.Handy, c, "MOBILE");
    take(k.Fax, c, "FAX");
    take(k.EMail1, c, "EMAIL1");
    take(k.EMail2, c, "EMAIL2");
    take(k.Webseite, c, "WEBSITE");
}

// One address row feeds two targets, the postal address and its communication data, so both are
// filled or both stay untouched.
void takeAddress(TAnschrift &a, TKommunikationsdaten &k, db::FbCursor &c)
{
    if (!oneRow(c))
        return;
    if (c.field(QStringLiteral("ID")).asInteger() > 0)
        a.AnschriftID = c.field(QStringLiteral("ID")).asInteger();
    if (!c.field(QStringLiteral("ADDRESS_KIND")).isNull())
        a.AnschriftTyp = IntZuAnschriftTyp(c.field(QStringLiteral("ADDRESS_KIND")).asInteger());
    if (!c.field(QStringLiteral("ADDRESSFORMATID")).isNull())
        a.FormatID = IntZuDokumentenAnschriftsFormat(c.field(QStringLiteral("ADDRESSFORMATID")).asInteger());
    // The address may name its own contact person; an ID below 1 counts as none and keeps the
    // present AnsprechpartnerID.
    if (c.field(QStringLiteral("PERSONID")).asInteger() > 0)
        a.AnsprechpartnerID = c.field(QStringLiteral("PERSONID")).asInteger();
    take(a.Firmenname, c, "COMPANYNAME1");
    take(a.Namenszusatz, c, "COMPANYNAME2");
    take(a.Strasse, c, "STREET");
    take(a.Ort, c, "CITY");
    take(a.PLZ, c, "ZIPCODE");
    take(a.Land, c, "COUNTRY");
    takeCommunication(k, c);
}

} // namespace

// Builds the contact query and nine cursors on one connection and one transaction. Nothing is
// opened yet; KontakteAbfragen and ZusatzdatenOeffnen do that later.
TFO_KontakteAuswahlAnzeigenDM::TFO_KontakteAuswahlAnzeigenDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FO_KontakteAuswahlAnzeigenDM"));
    db::FbConnection *connection = nullptr;
    // Must come first: the query and the cursors below are constructed with this connection and
    // transaction.
    m_transaction = pickerTransaction(connection);
    m_query = std::make_unique<db::FbQuery>(connection, m_transaction.get());
    m_query->setObjectName(QStringLiteral("IBOQueryKontakte"));
    m_query->setReadOnly(true);
    static const char *const addressNames[] = {"IB_CursorHauptanschrift", "IB_CursorLieferanschrift",
                                               "IB_CursorRechnungsanschrift", "IB_CursorMarketingAnschrift"};
    static const char *const personNames[] = {"IB_CursorHauptansprechpartner", "IB_CursorAnsprechpartnerLieferungen",
                                              "IB_CursorAnsprechpartnerRechnungen", "IB_CursorAnsprechpartnerMarketing"};
    // The index decides what a cursor is for: 0 to 3 are addresses, 4 to 7 persons, 8 the bank
    // account. Within both groups the order is main, delivery, invoice, marketing. For example i =
    // 5 takes personNames[1], the delivery person, and ZusatzdatenOeffnen feeds it from
    // columns[5], DEL_PERSONID. A change of order here has to be repeated there.
    for (int i = 0; i < 9; ++i) {
        m_cursors[i] = std::make_unique<db::FbCursor>(connection, m_transaction.get());
        auto &c = *m_cursors[i];
        if (i < 4) {
            c.setObjectName(QString::fromLatin1(addressNames[i]));
            c.sql() << QStringLiteral("select * from BAS_CONTACT_ADDRESSES where ID = :ID");
        } else if (i < 8) {
            c.setObjectName(QString::fromLatin1(personNames[i - 4]));
            c.sql() << QStringLiteral("select * from BAS_CONTACT_PERSONS where ID = :ID");
        } else {
            c.setObjectName(QStringLiteral("IB_CursorBankverbindung"));
            c.sql() << QStringLiteral("select * from BAS_BANKINGACCOUNTS where ID = :ID");
        }
    }
    m_previous = currentModule;
    currentModule = this;
}

TFO_KontakteAuswahlAnzeigenDM::~TFO_KontakteAuswahlAnzeigenDM()
{
    // Cursors and query go before the transaction is ended, because they work on it. The rollback
    // concerns the module's own transaction; one handed in through TransaktionSetzen is left to
    // its owner.
    for (auto &c : m_cursors)
        c.reset();
    m_query.reset();
    if (m_transaction && m_transaction->isActive())
        m_transaction->rollback();
    currentModule = m_previous;
}

TFO_KontakteAuswahlAnzeigenDM *TFO_KontakteAuswahlAnzeigenDM::current() { return currentModule; }

// Moves the query and all cursors together, so that the contact row and its addresses and persons
// are read in the same transaction. Null returns to the module's own transaction. The caller keeps
// ownership and must keep the transaction alive as long as the module uses it.
void TFO_KontakteAuswahlAnzeigenDM::TransaktionSetzen(db::FbTransaction *Transaktion)
{
    db::FbTransaction *t = Transaktion ? Transaktion : m_transaction.get();
    m_query->setTransaction(t);
    for (auto &c : m_cursors)
        c->setTransaction(t);
}

// Writes the whole statement anew from m_typ, m_kontaktID, m_nummer, m_mehrere and m_filterTyp.
// That lets pub_DatenFiltern change one of these values and keep the remaining conditions. The
// query is closed afterwards, and the caller has to prepare or open it.
void TFO_KontakteAuswahlAnzeigenDM::buildQuery()
{
    db::FbQuery &q = *m_query;
    q.close();
    q.sql().clear();
    // The address columns are listed one by one and without the address ID, so the field ID in the
    // result is the ID of the contact. The inner join drops contacts whose MAIN_ADDRESSID has no
    // matching address row.
    q.sql() << QStringLiteral("select BAS_CONTACTS.*, BAS_CONTACT_ADDRESSES.STREET, BAS_CONTACT_ADDRESSES.COUNTRY, "
                              "BAS_CONTACT_ADDRESSES.ZIPCODE, BAS_CONTACT_ADDRESSES.CITY, BAS_CONTACT_ADDRESSES.PHONE1, ")
            << QStringLiteral("BAS_CONTACT_ADDRESSES.PHONE2, BAS_CONTACT_ADDRESSES.MOBILE, BAS_CONTACT_ADDRESSES.FAX, "
                              "BAS_CONTACT_ADDRESSES.EMAIL1, BAS_CONTACT_ADDRESSES.EMAIL2, BAS_CONTACT_ADDRESSES.WEBSITE ")
            << QStringLiteral("from BAS_CONTACTS inner join BAS_CONTACT_ADDRESSES on BAS_CONTACTS.MAIN_ADDRESSID = BAS_CONTACT_ADDRESSES.ID ")
            << QStringLiteral("where (BAS_CONTACTS.IS_ACTIVE = -1)");
    // Several types: the filter of a tab restricts the list once it is set.
    const TKontaktTyp typ = m_mehrere ? m_filterTyp : m_typ;
    // A single-type list always gets the type condition. A list over several types gets it once
    // m_filterTyp is something other than ktKeineAngabe; until then all types are shown and m_typ
    // plays no part.
    const bool mitTyp = !m_mehrere || m_filterTyp != ktKeineAngabe;
    if (mitTyp)
        q.sql() << QStringLiteral("and (BAS_CONTACTS.CONTACTTYPE = :CONTACTTYPE) ");
    // The ID wins over the number. ID 42 with number "K100" gives "ID = 42" and ignores the
    // number; ID -1000 with "K100" compares CONTACTNO; ID -1000 with an empty number gives the
    // full list through "ID > 0".
    const bool mitNummer = m_kontaktID < 1 && !m_nummer.isEmpty();
    if (m_kontaktID >= 1)
        q.sql() << QStringLiteral("and (BAS_CONTACTS.ID = %1)").arg(m_kontaktID);
    else if (mitNummer)
        // A parameter, so a number with quotes or SQL in it is only ever compared.
        q.sql() << QStringLiteral("and (BAS_CONTACTS.CONTACTNO = :CONTACTNO)");
    else
        q.sql() << QStringLiteral("and (BAS_CONTACTS.ID > 0)");
    // Parameters are set after the text is complete and under the same two flags that added their
    // placeholders. Flag and placeholder must stay in step, or a value would be set for a
    // parameter that the statement does not contain.
    if (mitTyp)
        q.param(QStringLiteral("CONTACTTYPE")).setInteger(int(typ));
    if (mitNummer)
        q.param(QStringLiteral("CONTACTNO")).setString(m_nummer);
}

// Stores the search values and prepares or opens the query. Returns 0 on success and 254 when
// building, preparing or opening throws, so callers test the result instead of catching. The
// stored values remain in force for later calls of pub_DatenFiltern.
std::uint8_t TFO_KontakteAuswahlAnzeigenDM::KontakteAbfragen(TKontaktTyp KontaktTyp, qint32 KontaktID,
                                                             const QString &KontaktNummer, bool AusMehrerenKontakttypen,
                                                             bool NurVorbereiten)
{
    m_typ = KontaktTyp;
    m_kontaktID = KontaktID;
    m_nummer = KontaktNummer;
    m_mehrere = AusMehrerenKontakttypen;
    // Keeps connected controls quiet while the query is closed and rebuilt. The matching
    // enableControls stands after the catch block, so it is also reached when the query fails.
    m_query->disableControls();
    std::uint8_t result = 0;
    try {
        buildQuery();
        if (NurVorbereiten)
            m_query->prepare();
        else
            m_query->open();
    } catch (const std::exception &) {
        result = 254;
    }
    m_query->enableControls();
    return result;
}

std::uint8_t TFO_KontakteAuswahlAnzeigenDM::pub_DatenFiltern(TKontaktTyp KontaktTyp)
{
    // Before the list is open there is nothing to filter; the call then has no effect and the type
    // is not remembered either.
    if (!m_query->isOpen())
        return 0;
    m_filterTyp = KontaktTyp;
    buildQuery();
    // buildQuery has closed the query. If a hook is set, opening it again is left to the hook;
    // without one it is opened here.
    if (onQueryRebuilt)
        onQueryRebuilt();
    else
        m_query->open();
    return 0;
}

// Runs the window and reduces its result to three values: 1 and 3 are passed on, everything else
// becomes 2. The window holds a reference to this module and is destroyed before the method
// returns. The query lives on in the module, so the chosen row can still be read afterwards.
int TFO_KontakteAuswahlAnzeigenDM::AuswahlFensterAnzeigen()
{
    TFO_KontakteAuswahlAnzeigen01 fenster(*this, QApplication::activeWindow());
    const int ergebnis = runPickerWindow(fenster);
    if (ergebnis == 1 || ergebnis == 3)
        return ergebnis;
    return 2;
}

// Opens the address and person cursors for the current contact row. Returns 1 when there is a row
// with a valid ID, 0 when there is none and 254 when reading fails. It has to run before the copy
// methods, which skip a closed cursor without an error.
std::uint8_t TFO_KontakteAuswahlAnzeigenDM::ZusatzdatenOeffnen()
{
    try {
        // All cursors are closed first, so that a cursor which the new contact does not need
        // cannot still deliver the address or person of the previous one.
        for (auto &c : m_cursors)
            c->close();
        db::FbQuery &q = *m_query;
        if (!q.isOpen() || q.eof() || q.field(QStringLiteral("ID")).asInteger() < 1)
            return 0;
        // Same order as the cursors set up in the constructor: addresses at 0 to 3, persons at 4
        // to 7.
        static const char *const columns[] = {"MAIN_ADDRESSID", "DEL_ADDRESSID", "INV_ADDRESSID", "MARKETING_ADDRESSID",
                                              "MAIN_PERSONID", "DEL_PERSONID", "INV_PERSONID", "MARKETING_PERSONID"};
        for (int i = 0; i < 8; ++i) {
            const int id = q.field(QString::fromLatin1(columns[i])).asInteger();
            // A contact without, say, a separate delivery address has no ID above 0 in that
            // column. Its cursor stays closed and the matching part of the record keeps its
            // values.
            if (id > 0) {
                m_cursors[i]->param(QStringLiteral("ID")).setInteger(id);
                m_cursors[i]->open();
            }
        }
        return 1;
    } catch (const std::exception &) {
        return 254;
    }
}

// Copies what customers and suppliers have in common. The query must stand on a contact row. ID,
// Kontaktart, Kategorie, SpracheSchriftverkehr and Archiviert are assigned in any case, even in a
// merge, whereas the texts go through take and keep their old value when the column is empty.
void TFO_KontakteAuswahlAnzeigenDM::GemeinsameKontaktdatenUebernehmen(TGemeinsameKontaktdaten &k)
{
    db::FbQuery &q = *m_query;
    k.ID = q.field(QStringLiteral("ID")).asInteger();
    k.Kontaktart = IntZuKontaktArt(q.field(QStringLiteral("CONTACTKIND")).asInteger());
    take(k.Nummer_intern, q, "CONTACTNO");
    take(k.Nummer_extern, q, "CONTACTNO_EXTERNAL");
    take(k.Anrede, q, "SALUTATION");
    take(k.Briefanrede, q, "SALUTATORY_ADDRESS");
    take(k.Titel, q, "TITLE");
    take(k.NachnameFirmenname, q, "NAME1");
    take(k.Vorname, q, "NAME2");
    take(k.Namenszusatz, q, "NAME3");
    db::FbCursor &a = IB_CursorHauptanschrift();
    // Written out instead of calling takeAddress: the main address takes over neither company
    // name, name suffix nor contact person, and its phone and mail data go into the contact's
    // general Kommunikationsdaten.
    if (oneRow(a)) {
        if (a.field(QStringLiteral("ID")).asInteger() > 0)
            k.Hauptanschrift.AnschriftID = a.field(QStringLiteral("ID")).asInteger();
        if (!a.field(QStringLiteral("ADDRESS_KIND")).isNull())
            k.Hauptanschrift.AnschriftTyp = IntZuAnschriftTyp(a.field(QStringLiteral("ADDRESS_KIND")).asInteger());
        if (!a.field(QStringLiteral("ADDRESSFORMATID")).isNull())
            k.Hauptanschrift.FormatID = IntZuDokumentenAnschriftsFormat(a.field(QStringLiteral("ADDRESSFORMATID")).asInteger());
        take(k.Hauptanschrift.Strasse, a, "STREET");
        take(k.Hauptanschrift.Ort, a, "CITY");
        take(k.Hauptanschrift.PLZ, a, "ZIPCODE");
        take(k.Hauptanschrift.Land, a, "COUNTRY");
        takeCommunication(k.Kommunikationsdaten, a);
    }
    takePerson(k.Hauptansprechpartner, IB_CursorHauptansprechpartner());
    k.Kategorie = q.field(QStringLiteral("CONTACT_CATEGORY")).asInteger();
    k.SpracheSchriftverkehr = qint16(q.field(QStringLiteral("TEMPLATE_LANGUAGE")).asInteger());
    take(k.Anmerkungen, q, "NOTES");
    QString *individuell[] = {&k.IndividuellesFeld01, &k.IndividuellesFeld02, &k.IndividuellesFeld03, &k.IndividuellesFeld04,
                              &k.IndividuellesFeld05, &k.IndividuellesFeld06, &k.IndividuellesFeld07, &k.IndividuellesFeld08,
                              &k.IndividuellesFeld09, &k.IndividuellesFeld10, &k.IndividuellesFeld11, &k.IndividuellesFeld12,
                              &k.IndividuellesFeld13, &k.IndividuellesFeld14, &k.IndividuellesFeld15, &k.IndividuellesFeld16,
                              &k.IndividuellesFeld17, &k.IndividuellesFeld18, &k.IndividuellesFeld19, &k.IndividuellesFeld20};
    // The column name is the index plus one, padded to two digits: i = 0 reads INDIVIDUAL01 and i
    // = 19 reads INDIVIDUAL20. The pointer array above must therefore stay in numerical order.
    for (int i = 0; i < 20; ++i) {
        const QString v = q.field(QStringLiteral("INDIVIDUAL%1").arg(i + 1, 2, 10, QLatin1Char('0'))).asString();
        if (!v.isEmpty())
            *individuell[i] = v;
    }
    // Flags are stored as -1 for true in these tables, as with IS_ACTIVE in the query; any other
    // value counts as false here.
    k.Archiviert = q.field(QStringLiteral("ARCHIV")).asInteger() == -1;
}

// Builds on the shared data and adds the customer's conditions, bank account, tax data, further
// addresses and persons. The last two come from the cursors, so ZusatzdatenOeffnen must have run
// for the same row.
void TFO_KontakteAuswahlAnzeigenDM::KundendatenUebernehmen(TKunde &c)
{
    GemeinsameKontaktdatenUebernehmen(c.GemeinsameKontaktdaten);
    db::FbQuery &q = *m_query;
    takeInt(c.Preisliste_ID, q, "PRICELISTID");
    take(c.Debitornummer, q, "DEBITORNO");
    // Null means that no discount is stored and keeps the present value; a stored 0 is taken over
    // as a real discount of 0.
    if (!q.field(QStringLiteral("DISCOUNT")).isNull())
        c.VoreingestellterRabatt = q.field(QStringLiteral("DISCOUNT")).asDouble();
    c.VomStandardAbweichendeZahlungsbedingungenVerwenden = q.field(QStringLiteral("DIFFERING_PAYMENT_CONDITIONS")).asInteger() == -1;
    takeInt(c.StandardZahlungsbedingungFuerAngebote, q, "PAYMENT_CONDITIONID_OFFERS");
    takeInt(c.StandardZahlungsbedingungFuerAuftraege, q, "PAYMENT_CONDITIONID_ORDERS");
    takeInt(c.StandardZahlungsbedingungFuerLieferscheine, q, "PAYMENT_CONDITIONID_DELIVERIES");
    takeInt(c.StandardZahlungsbedingungFuerRechnungen, q, "PAYMENT_CONDITIONID_INVOICES");
    takeInt(c.StandardZahlungsbedingungFuerGutschriften, q, "PAYMENT_CONDITIONID_CREDITS");
    takeInt(c.StandardZahlungsbedingungFuerMahnungen, q, "PAYMENT_CONDITIONID_DUNNINGS");
    c.VomStandardAbweichendeLieferbedingungenVerwenden = q.field(QStringLiteral("DIFFERING_DELIVERY_CONDITIONS")).asInteger() == -1;
    takeInt(c.StandardLieferbedingungFuerAngebote, q, "DELIVERY_CONDITIONID_OFFERS");
    takeInt(c.StandardLieferbedingungFuerAuftraege, q, "DELIVERY_CONDITIONID_ORDERS");
    takeInt(c.StandardLieferbedingungFuerLieferscheine, q, "DELIVERY_CONDITIONID_DELIVERIES");
    takeInt(c.StandardLieferbedingungFuerRechnungen, q, "DELIVERY_CONDITIONID_INVOICES");
    takeInt(c.StandardBankverbindung.ID, q, "BANKING_ACCOUNTID");
    // The account's country is read from the bank account table by a separate lookup, while the
    // other account data come from the contact row. The lookup uses the transaction of the query
    // and thus the caller's, if one was set. It is skipped without a valid account ID.
    if (c.StandardBankverbindung.ID > 0)
        c.StandardBankverbindung.Land =
            FeldwertLesen(q.transaction(), QStringLiteral("COUNTRY"), QStringLiteral("BAS_BANKINGACCOUNTS"),
                          QStringLiteral("ID = %1").arg(c.StandardBankverbindung.ID));
    take(c.StandardBankverbindung.Kontoinhaber, q, "BANKING_ACCOUNTOWNER");
    take(c.StandardBankverbindung.Bankname, q, "BANKNAME");
    take(c.StandardBankverbindung.BLZ, q, "BANKCODE");
    take(c.StandardBankverbindung.Kontonummer, q, "BANKING_ACCOUNTNO");
    take(c.StandardBankverbindung.IBAN, q, "BANKING_IBAN");
    take(c.StandardBankverbindung.SWIFT_BIC, q, "BANKING_SWIFT_BIC");
    c.UmsatzsteuerBefreiung_ID = q.field(QStringLiteral("VATEXEMPTIONID")).asInteger();
    take(c.UmsatzsteuerIdentnummer, q, "TAXIDENTNO");
    takeAddress(c.StandardAnschrift_Lieferungen, c.Kommunikationsdaten_Lieferungen, IB_CursorLieferanschrift());
    takeAddress(c.StandardAnschrift_Rechnungen, c.Kommunikationsdaten_Rechnungen, IB_CursorRechnungsanschrift());
    takeAddress(c.StandardAnschrift_MailingMarketing, c.Kommunikationsdaten_MailingMarketing, IB_CursorMarketingAnschrift());
    takePerson(c.StandardAnsprechpartner_Lieferungen, IB_CursorAnsprechpartnerLieferungen());
    takePerson(c.StandardAnsprechpartner_Rechnungen, IB_CursorAnsprechpartnerRechnungen());
    takePerson(c.StandardAnsprechpartner_MailingMarketing, IB_CursorAnsprechpartnerMarketing());
    if (!q.field(QStringLiteral("INVOICELIMIT")).isNull())
        c.LimitOffeneRechnungen = q.field(QStringLiteral("INVOICELIMIT")).asDouble();
}

// Suppliers get the shared data, which include main address and main person, plus their own
// number, discount, conditions and tax data. The delivery, invoice and marketing cursors are not
// copied here, although ZusatzdatenOeffnen may have opened them.
void TFO_KontakteAuswahlAnzeigenDM::LieferantendatenUebernehmen(TLieferant &l)
{
    GemeinsameKontaktdatenUebernehmen(l.GemeinsameKontaktdaten);
    db::FbQuery &q = *m_query;
    take(l.Kreditornummer, q, "CREDITORNO");
    if (!q.field(QStringLiteral("DISCOUNT")).isNull())
        l.VoreingestellterRabatt = q.field(QStringLiteral("DISCOUNT")).asDouble();
    l.VomStandardAbweichendeZahlungsbedingungenVerwenden = q.field(QStringLiteral("DIFFERING_PAYMENT_CONDITIONS")).asInteger() == -1;
    takeInt(l.StandardZahlungsbedingungFuerPreisanfragen, q, "PAYMENT_CONDITIONID_PRI_INQUIR");
    takeInt(l.StandardZahlungsbedingungFuerBestellungen, q, "PAYMENT_CONDITIONID_PURCH_ORD");
    l.VomStandardAbweichendeLieferbedingungenVerwenden = q.field(QStringLiteral("DIFFERING_DELIVERY_CONDITIONS")).asInteger() == -1;
    takeInt(l.StandardLieferbedingungFuerPreisanfragen, q, "DELIVERY_CONDITIONID_PRI_INQUIR");
    takeInt(l.StandardLieferbedingungFuerBestellungen, q, "DELIVERY_CONDITIONID_PURCH_ORD");
    l.UmsatzsteuerBefreiung_ID = q.field(QStringLiteral("VATEXEMPTIONID")).asInteger();
    take(l.UmsatzsteuerIdentnummer, q, "TAXIDENTNO");
}

// ---- entries

namespace {

enum class Fill { Shared, Customer, Supplier };

template <class Record>
void resetRecord(Record &r)
{
    r.Initialisieren();
}

// Common path of the entries with a window. Returns 1 when the user took over a choice, 2 when the
// window ended in another way and 0 when preparing or reading failed. On 2 neither kontaktID nor
// the record is touched.
std::uint8_t withWindow(db::FbTransaction *t, TKontaktTyp typ, bool mehrere, qint32 &kontaktID,
                        const QString &nummer, const std::function<void(TFO_KontakteAuswahlAnzeigenDM &)> &fill)
{
    HourglassCursor sanduhr;
    try {
        TFO_KontakteAuswahlAnzeigenDM dm;
        dm.ZuVerwendenderKontaktTyp = typ;
        dm.ZuVerwendendeDatenart = int(typ);
        dm.pub_AuswahlAusMehrerenKontakttypen = mehrere;
        dm.ZuFilterndeKontaktNummer = nummer;
        // Must precede the query, so that list and additional data are read in the caller's
        // transaction.
        dm.TransaktionSetzen(t);
        // Prepares without opening: -1000 and the empty number put no ID or number condition into
        // the statement. The number is handed over through ZuFilterndeKontaktNummer instead, so
        // the SQL list itself is not narrowed by it. A failure here ends the call before a window
        // appears.
        if (dm.KontakteAbfragen(typ, -1000, QString(), mehrere, true) != 0)
            return 0;
        if (dm.AuswahlFensterAnzeigen() != 1)
            return 2;
        db::FbQuery &q = dm.IBOQueryKontakte();
        // After a take-over without a current row the result is still 1, but kontaktID and the
        // record stay as the caller passed them.
        if (q.isOpen() && !q.eof() && q.field(QStringLiteral("ID")).asInteger() > 0) {
            const qint32 id = q.field(QStringLiteral("ID")).asInteger();
            // A choice whose addresses and persons cannot be read is no choice: the caller would
            // go on with an empty record as if it were the contact.
            const std::uint8_t zusatz = dm.ZusatzdatenOeffnen();
            if (zusatz == 254)
                return 0;
            // Assigned after the additional data were read, so a failed read leaves the caller's
            // previous ID in place.
            kontaktID = id;
            if (zusatz == 1)
                fill(dm);
        }
        return 1;
    } catch (const FeroltException &) {
        return 0;
    }
}

// Common path of the lookups without a window: the query is opened at once and its first row is
// used. The record is reset inside the fill callback, so a contact that is not found returns false
// and leaves the caller's record unchanged, even when a reset was requested.
bool withoutWindow(db::FbTransaction *t, TKontaktTyp typ, bool mehrere, qint32 id, const QString &nummer,
                   bool genauEinerTreffer, const std::function<void(TFO_KontakteAuswahlAnzeigenDM &)> &fill)
{
    HourglassCursor sanduhr;
    try {
        TFO_KontakteAuswahlAnzeigenDM dm;
        dm.ZuVerwendenderKontaktTyp = typ;
        dm.TransaktionSetzen(t);
        if (dm.KontakteAbfragen(typ, id, nummer, mehrere, false) != 0)
            return false;
        // With this option an ambiguous result counts as not found: two contacts with the same
        // number give false instead of whichever comes first.
        if (genauEinerTreffer && dm.IBOQueryKontakte().recordCount() != 1)
            return false;
        // Anything but 1 ends the lookup: 0 means that the query found no contact, 254 that an
        // address or person could not be read. In neither case is a partly filled record returned.
        if (dm.ZusatzdatenOeffnen() != 1)
            return false;
        fill(dm);
        return true;
    } catch (const FeroltException &) {
        return false;
    }
}

// Finds the contact of a document by reading CONTACTID from the head table of its document kind.
// Returns 0 for an invalid document ID, for kind -1 and for kinds without a head table; the
// callers accept an ID above 0 and nothing else.
qint32 contactOfDocument(db::FbTransaction *t, qint32 vorgangsID, TVorgangsArt art)
{
    if (vorgangsID <= 0 || art == -1)
        return 0;
    const documents::DocumentKindTraits *traits = documents::VorgangsArtTraits(art);
    if (!traits || traits->VorgangsKopfTabelle.isEmpty())
        return 0;
    return FeldwertLesenAlsInteger(t, QStringLiteral("CONTACTID"), traits->VorgangsKopfTabelle,
                                   QStringLiteral("ID=%1").arg(vorgangsID));
}

} // namespace

// Lets the user choose among several contact types. Since mehrere is true, ktKunden does not
// restrict the statement in buildQuery; there the type condition comes from m_filterTyp.
std::uint8_t KontaktAuswaehlen(db::FbTransaction *Transaktion, qint32 &KontaktID, TGemeinsameKontaktdaten &k,
                               bool DatenNichtZuruecksetzen, const QString &KontaktNummer)
{
    return withWindow(Transaktion, ktKunden, true, KontaktID, KontaktNummer, [&](TFO_KontakteAuswahlAnzeigenDM &dm) {
        // The reset sits in the callback, which runs after a choice was made and read. Cancelling
        // the window therefore never clears the caller's record.
        if (!DatenNichtZuruecksetzen)
            k.Initialisieren();
        dm.GemeinsameKontaktdatenUebernehmen(k);
    });
}

std::uint8_t KundeAuswaehlen(db::FbTransaction *Transaktion, qint32 &KontaktID, TKunde &Kunde,
                             bool DatenNichtZuruecksetzen, const QString &KontaktNummer)
{
    return withWindow(Transaktion, ktKunden, false, KontaktID, KontaktNummer, [&](TFO_KontakteAuswahlAnzeigenDM &dm) {
        if (!DatenNichtZuruecksetzen)
            Kunde.Initialisieren();
        dm.KundendatenUebernehmen(Kunde);
    });
}

std::uint8_t LieferantAuswaehlen(db::FbTransaction *Transaktion, qint32 &KontaktID, TLieferant &Lieferant,
                                 bool DatenNichtZuruecksetzen, const QString &KontaktNummer)
{
    return withWindow(Transaktion, ktLieferanten, false, KontaktID, KontaktNummer,
                      [&](TFO_KontakteAuswahlAnzeigenDM &dm) {
                          if (!DatenNichtZuruecksetzen)
                              Lieferant.Initialisieren();
                          dm.LieferantendatenUebernehmen(Lieferant);
                      });
}

bool HoleKontaktdatenZuKontaktID(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp, qint32 KontaktID,
                                 TGemeinsameKontaktdaten &k, bool DatenNichtZuruecksetzen)
{
    // Below 1 the query would have no ID condition and take any contact.
    if (KontaktID < 1)
        return false;
    // ktKeineAngabe switches to the search over several types, so that it is not compared with
    // CONTACTTYPE as if it were a real type. With a definite type, a contact of another type is
    // not found even if its ID exists.
    return withoutWindow(Transaktion, KontaktTyp, KontaktTyp == ktKeineAngabe, KontaktID, QString(), false,
                         [&](TFO_KontakteAuswahlAnzeigenDM &dm) {
                             if (!DatenNichtZuruecksetzen)
                                 k.Initialisieren();
                             dm.GemeinsameKontaktdatenUebernehmen(k);
                         });
}

bool HoleKontaktdatenZuKontaktNummer(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp, const QString &KontaktNummer,
                                     TGemeinsameKontaktdaten &k, bool DatenNichtZuruecksetzen)
{
    // -1000 lies below 1, so buildQuery searches by the number. Exactly one hit is required here.
    return withoutWindow(Transaktion, KontaktTyp, KontaktTyp == ktKeineAngabe, -1000, KontaktNummer, true,
                         [&](TFO_KontakteAuswahlAnzeigenDM &dm) {
                             if (!DatenNichtZuruecksetzen)
                                 k.Initialisieren();
                             dm.GemeinsameKontaktdatenUebernehmen(k);
                         });
}

bool HoleKundendatenZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID, TKunde &Kunde, bool DatenNichtZuruecksetzen)
{
    // Without this check an ID below 1 would drop the ID condition, and the first active customer
    // would be returned as a match.
    if (KontaktID < 1)
        return false;
    return withoutWindow(Transaktion, ktKunden, false, KontaktID, QString(), false, [&](TFO_KontakteAuswahlAnzeigenDM &dm) {
        if (!DatenNichtZuruecksetzen)
            Kunde.Initialisieren();
        dm.KundendatenUebernehmen(Kunde);
    });
}

bool HoleKundendatenZuKontaktNummer(db::FbTransaction *Transaktion, const QString &KontaktNummer, TKunde &Kunde,
                                    bool DatenNichtZuruecksetzen)
{
    return withoutWindow(Transaktion, ktKunden, false, -1000, KontaktNummer, false, [&](TFO_KontakteAuswahlAnzeigenDM &dm) {
        if (!DatenNichtZuruecksetzen)
            Kunde.Initialisieren();
        dm.KundendatenUebernehmen(Kunde);
    });
}

bool HoleKundendatenZuVorgangsID(db::FbTransaction *Transaktion, qint32 VorgangsID, TVorgangsArt VorgangsArt, TKunde &Kunde,
                                 bool DatenNichtZuruecksetzen)
{
    const qint32 id = contactOfDocument(Transaktion, VorgangsID, VorgangsArt);
    // The document yields no more than an ID; the customer is then loaded by the normal lookup.
    // That lookup demands an active contact of type ktKunden, so a document whose contact is a
    // supplier or no longer active gives false.
    return id > 0 && HoleKundendatenZuKontaktID(Transaktion, id, Kunde, DatenNichtZuruecksetzen);
}

bool HoleLieferantendatenZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID, TLieferant &Lieferant,
                                     bool DatenNichtZuruecksetzen)
{
    if (KontaktID < 1)
        return false;
    return withoutWindow(Transaktion, ktLieferanten, false, KontaktID, QString(), false,
                         [&](TFO_KontakteAuswahlAnzeigenDM &dm) {
                             if (!DatenNichtZuruecksetzen)
                                 Lieferant.Initialisieren();
                             dm.LieferantendatenUebernehmen(Lieferant);
                         });
}

bool HoleLieferantendatenZuKontaktNummer(db::FbTransaction *Transaktion, const QString &KontaktNummer,
                                         TLieferant &Lieferant, bool DatenNichtZuruecksetzen)
{
    return withoutWindow(Transaktion, ktLieferanten, false, -1000, KontaktNummer, false,
                         [&](TFO_KontakteAuswahlAnzeigenDM &dm) {
                             if (!DatenNichtZuruecksetzen)
                                 Lieferant.Initialisieren();
                             dm.LieferantendatenUebernehmen(Lieferant);
                         });
}

bool HoleLieferantendatenZuVorgangsID(db::FbTransaction *Transaktion, qint32 VorgangsID, TVorgangsArt VorgangsArt,
                                      TLieferant &Lieferant, bool DatenNichtZuruecksetzen)
{
    const qint32 id = contactOfDocument(Transaktion, VorgangsID, VorgangsArt);
    // Same path as for customers, with the supplier type: both a missing document and a contact of
    // another type give false and leave Lieferant unchanged.
    return id > 0 && HoleLieferantendatenZuKontaktID(Transaktion, id, Lieferant, DatenNichtZuruecksetzen);
}

} // namespace ferolt::contacts
