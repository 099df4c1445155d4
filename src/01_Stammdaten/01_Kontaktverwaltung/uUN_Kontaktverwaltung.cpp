/*
 * Reads contacts with their addresses, persons, bank accounts and mandates, and builds the names,
 * pick lists and mails that are made from them. The readers of single rows go through cursorByID
 * on the caller's transaction and answer a missing row with an empty record or a neutral value
 * instead of an exception. Deletions of bank accounts also run on the caller's transaction, which
 * the caller has to commit. KontaktInOffenemVorgang is different: it probes with a delete in a
 * transaction of its own and rolls it back.
 */
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "ContactOutputServices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/CheckPickList.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/Konfiguration.h"
#include "platform/core/FeroltException.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ferolt::contacts {

namespace {

// Throws instead of returning null; functions that catch exceptions themselves turn this into
// their fallback text.
TFO_HauptdatenModulDM &dm()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    return *m;
}

// A pooled cursor with the lines and the ID parameter set, open.
TempCursor cursorByID(db::FbTransaction *t, std::initializer_list<QString> lines, const QString &param, qint32 id)
{
    // The lines must contain the named parameter exactly as passed. The cursor comes back open, so
    // the caller tests for a row first and then reads.
    TempCursor c = dm().HoleFreienTEMPCursor(t);
    for (const QString &l : lines)
        c->sql() << l;
    c->param(param).setInteger(id);
    c->open();
    return c;
}

// Meant for a result that has just been opened: only an empty one is at its beginning and its end
// together.
bool hasRow(const db::DataSet &d) { return !(d.bof() && d.eof()); }

QString str(db::DataSet &d, const QString &f) { return d.field(f).asString(); }

// EMAIL2 counts only when EMAIL1 is empty. The statement must have selected both columns.
QString firstMail(db::DataSet &d)
{
    const QString e1 = str(d, QStringLiteral("EMAIL1"));
    return e1.isEmpty() ? str(d, QStringLiteral("EMAIL2")) : e1;
}

// The column of the kind: MAIN_ for the main and the private address.
QString kindColumn(TAnschriftTyp typ, const QString &suffix)
{
    switch (typ) {
    case atHauptAdresse:
    case atPrivatAdresse: return QStringLiteral("MAIN_") + suffix;
    case atLieferAdresse: return QStringLiteral("DEL_") + suffix;
    case atRechnungsAdresse: return QStringLiteral("INV_") + suffix;
    case atMailingMarktingAdresse: return QStringLiteral("MARKETING_") + suffix;
    // The empty name tells idByKind that there is no column to read.
    default: return {};
    }
}

// The suffix is ADDRESSID or PERSONID: with PERSONID and atLieferAdresse the result is
// DEL_PERSONID. An unknown kind and a missing contact both give -1, while a contact that is found
// gives the number stored in the column.
qint32 idByKind(db::FbTransaction *t, qint32 kontaktID, TAnschriftTyp typ, const QString &suffix)
{
    const QString column = kindColumn(typ, suffix);
    if (column.isEmpty())
        return -1;
    // One statement selects the columns of all four kinds, and the kind only decides which of them
    // is read at the end.
    TempCursor c = cursorByID(t,
                              {QStringLiteral("select ID, MAIN_%1, DEL_%1, INV_%1, MARKETING_%1").arg(suffix),
                               QStringLiteral("from BAS_CONTACTS"), QStringLiteral("where (ID = :ID)")},
                              QStringLiteral("ID"), kontaktID);
    if (!hasRow(*c))
        return -1;
    return c->field(column).asInteger();
}

// Sets the blank only between parts, so the result never starts with one. Callers pass filled
// parts only, as an empty one would leave a blank at the end.
void appendWithBlank(QString &result, const QString &part)
{
    if (!result.isEmpty())
        result += QLatin1Char(' ');
    result += part;
}

} // namespace

void HoleAnschriftZuAnschriftID(db::FbTransaction *Transaktion, qint32 AnschriftID, TAnschrift &Anschrift)
{
    // Reset before the query, so an ID without a row yields an empty record and not the data of
    // the previous address.
    Anschrift.Initialisieren();
    TempCursor c = cursorByID(Transaktion, {QStringLiteral("select *"), QStringLiteral("from BAS_CONTACT_ADDRESSES"),
                                            QStringLiteral("where (ID = :ID)")},
                              QStringLiteral("ID"), AnschriftID);
    if (!hasRow(*c))
        return;
    Anschrift.AnschriftID = AnschriftID;
    Anschrift.AnschriftTyp = IntZuAnschriftTyp(c->field(QStringLiteral("ADDRESS_KIND")).asInteger());
    Anschrift.AnsprechpartnerID = c->field(QStringLiteral("PERSONID")).asInteger();
    Anschrift.FormatID = IntZuDokumentenAnschriftsFormat(c->field(QStringLiteral("ADDRESSFORMATID")).asInteger());
    Anschrift.Firmenname = str(*c, QStringLiteral("COMPANYNAME1"));
    Anschrift.Namenszusatz = str(*c, QStringLiteral("COMPANYNAME2"));
    Anschrift.Strasse = str(*c, QStringLiteral("STREET"));
    Anschrift.Ort = str(*c, QStringLiteral("CITY"));
    Anschrift.PLZ = str(*c, QStringLiteral("ZIPCODE"));
    Anschrift.Land = str(*c, QStringLiteral("COUNTRY"));
}

// Works like the address reader: the record is reset first and stays so when the person does not
// exist. The private address and communication data go into the nested Privatdaten.
void HoleAnsprechpartnerZuPersonID(db::FbTransaction *Transaktion, qint32 PersonID, TAnsprechPartner &p)
{
    p.Initialisieren();
    TempCursor c = cursorByID(
        Transaktion,
        {QStringLiteral("select ID, SALUTATION, SALUTATORY_ADDRESS, TITLE, NAME1, NAME2, FIRM_POSITION, GENDER,"),
         QStringLiteral("PRIV_STREET, PRIV_COUNTRY, PRIV_ZIPCODE, PRIV_CITY, PRIV_PHONE1, PRIV_PHONE2,"),
         QStringLiteral("PRIV_MOBILE, PRIV_FAX, PRIV_EMAIL1, PRIV_EMAIL2"), QStringLiteral("from BAS_CONTACT_PERSONS"),
         QStringLiteral("where (ID = :ID)")},
        QStringLiteral("ID"), PersonID);
    if (!hasRow(*c))
        return;
    p.PersonID = c->field(QStringLiteral("ID")).asInteger();
    p.Anrede = str(*c, QStringLiteral("SALUTATION"));
    p.Briefanrede = str(*c, QStringLiteral("SALUTATORY_ADDRESS"));
    p.Titel = str(*c, QStringLiteral("TITLE"));
    p.Nachname = str(*c, QStringLiteral("NAME1"));
    p.Vorname = str(*c, QStringLiteral("NAME2"));
    p.Position = str(*c, QStringLiteral("FIRM_POSITION"));
    p.Geschlecht = IntZuGeschlecht(c->field(QStringLiteral("GENDER")).asInteger());
    auto &a = p.Privatdaten.Anschrift;
    a.Strasse = str(*c, QStringLiteral("PRIV_STREET"));
    a.Ort = str(*c, QStringLiteral("PRIV_CITY"));
    a.PLZ = str(*c, QStringLiteral("PRIV_ZIPCODE"));
    a.Land = str(*c, QStringLiteral("PRIV_COUNTRY"));
    auto &k = p.Privatdaten.Kommunikationsdaten;
    k.Telefon1 = str(*c, QStringLiteral("PRIV_PHONE1"));
    k.Telefon2 = str(*c, QStringLiteral("PRIV_PHONE2"));
    k.Handy = str(*c, QStringLiteral("PRIV_MOBILE"));
    k.Fax = str(*c, QStringLiteral("PRIV_FAX"));
    k.EMail1 = str(*c, QStringLiteral("PRIV_EMAIL1"));
    k.EMail2 = str(*c, QStringLiteral("PRIV_EMAIL2"));
}

// For atPrivatAdresse this is the ID of the main address, as kindColumn maps both kinds to the
// MAIN_ column; the person lookup below behaves the same way.
qint32 HoleAnschriftIDZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID, TAnschriftTyp AnschriftTyp)
{
    return idByKind(Transaktion, KontaktID, AnschriftTyp, QStringLiteral("ADDRESSID"));
}

qint32 HoleAnsprechpartnerIDZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID, TAnschriftTyp AnschriftTyp)
{
    return idByKind(Transaktion, KontaktID, AnschriftTyp, QStringLiteral("PERSONID"));
}

QString HoleEmailAdresseZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID)
{
    TempCursor c = cursorByID(Transaktion,
                              {QStringLiteral("select ID, CONTACTID, ADDRESS_KIND, EMAIL1, EMAIL2"),
                               QStringLiteral("from BAS_CONTACT_ADDRESSES"), QStringLiteral("where (CONTACTID = :CONTACTID)"),
                               QStringLiteral("order by ADDRESS_KIND")},
                              QStringLiteral("CONTACTID"), KontaktID);
    // The rows come ordered by ADDRESS_KIND, so the lowest kind with a mail address wins. If the
    // first row has neither EMAIL1 nor EMAIL2 and the second only EMAIL2, the result is the EMAIL2
    // of the second.
    for (; !c->eof(); c->next()) {
        const QString mail = firstMail(*c);
        if (!mail.isEmpty())
            return mail;
    }
    return {};
}

QString HoleEmailAdresseZuAnschriftID(db::FbTransaction *Transaktion, qint32 AnschriftID)
{
    TempCursor c = cursorByID(Transaktion, {QStringLiteral("select ID, EMAIL1, EMAIL2"),
                                            QStringLiteral("from BAS_CONTACT_ADDRESSES"), QStringLiteral("where (ID = :ID)")},
                              QStringLiteral("ID"), AnschriftID);
    // A missing address and one without mail give the same empty text.
    return hasRow(*c) ? firstMail(*c) : QString();
}

QString HoleEmailAdresseZuPersonID(db::FbTransaction *Transaktion, qint32 PersonID)
{
    TempCursor c = cursorByID(Transaktion, {QStringLiteral("select ID, NAME1, NAME2, EMAIL1, EMAIL2"),
                                            QStringLiteral("from BAS_CONTACT_PERSONS"), QStringLiteral("where (ID = :ID)")},
                              QStringLiteral("ID"), PersonID);
    return hasRow(*c) ? firstMail(*c) : QString();
}

double HoleRechnungsLimit(db::FbTransaction *Transaktion, qint32 KontaktID)
{
    TempCursor c = cursorByID(Transaktion, {QStringLiteral("select INVOICELIMIT"), QStringLiteral("from BAS_CONTACTS"),
                                            QStringLiteral("where (ID = :ID)")},
                              QStringLiteral("ID"), KontaktID);
    // A contact that does not exist gives 0.0 and cannot be told from one whose stored limit is 0.
    return hasRow(*c) ? c->field(QStringLiteral("INVOICELIMIT")).asDouble() : 0.0;
}

TSprache HoleVorlagenSprache(db::FbTransaction *Transaktion, qint32 KontaktID)
{
    // Spares the query for a contact not chosen yet; a missing row gives German as well.
    if (KontaktID <= 0)
        return spDeutsch;
    TempCursor c = cursorByID(Transaktion, {QStringLiteral("select TEMPLATE_LANGUAGE"), QStringLiteral("from BAS_CONTACTS"),
                                            QStringLiteral("where (ID = :ID)")},
                              QStringLiteral("ID"), KontaktID);
    // IntZuSprache reads a stored value outside 0 to 8 as German.
    return hasRow(*c) ? IntZuSprache(c->field(QStringLiteral("TEMPLATE_LANGUAGE")).asInteger()) : spDeutsch;
}

bool KontaktHatUmsatzsteuerBefreiung(db::FbTransaction *Transaktion, qint32 KontaktID)
{
    TempCursor c = cursorByID(Transaktion, {QStringLiteral("select VATEXEMPTIONID"), QStringLiteral("from BAS_CONTACTS"),
                                            QStringLiteral("where (ID = :ID)")},
                              QStringLiteral("ID"), KontaktID);
    // The contact counts as exempt as soon as it refers to an exemption with a positive ID; a
    // missing contact is not exempt.
    return hasRow(*c) && c->field(QStringLiteral("VATEXEMPTIONID")).asInteger() > 0;
}

TKontaktTyp HoleKontaktTyp(db::FbTransaction *Transaktion, qint32 KontaktID)
{
    // ktKeineAngabe stands both for "no contact given" and for "contact not found".
    if (KontaktID <= 0)
        return ktKeineAngabe;
    TempCursor c = cursorByID(Transaktion, {QStringLiteral("select CONTACTTYPE"), QStringLiteral("from BAS_CONTACTS"),
                                            QStringLiteral("where (ID = :ID)")},
                              QStringLiteral("ID"), KontaktID);
    return hasRow(*c) ? IntZuKontaktTyp(c->field(QStringLiteral("CONTACTTYPE")).asInteger()) : ktKeineAngabe;
}

// Goes from the contact to the country code of its main address, from the code to an ID by way of
// the lookup lists, and from the ID to the full row in SUP_COUNTRIES. Each step can end the search
// early.
void HoleLandDerHauptAnschrift(db::FbTransaction *Transaktion, qint32 KontaktID, lookups::TLand &Land)
{
    Land = lookups::TLand{};
    // Stays at -1 until the last step has succeeded, so the caller recognises a country that was
    // not found by lID.
    Land.lID = -1;
    if (KontaktID <= 0)
        return;
    TempCursor c = cursorByID(
        Transaktion,
        {QStringLiteral("select BAS_CONTACTS.ID, BAS_CONTACT_ADDRESSES.COUNTRY"),
         QStringLiteral("from BAS_CONTACTS left join BAS_CONTACT_ADDRESSES on (BAS_CONTACTS.MAIN_ADDRESSID = BAS_CONTACT_ADDRESSES.ID)"),
         QStringLiteral("where (BAS_CONTACTS.ID = :ID)")},
        QStringLiteral("ID"), KontaktID);
    if (!hasRow(*c))
        return;
    // The left join also returns a contact without main address, with an empty country; the test
    // below ends the search for it.
    const QString code = str(*c, QStringLiteral("COUNTRY"));
    const lookups::LookupLists *listen = lookups::LookupLists::current();
    if (code.isEmpty() || !listen)
        return;
    const qint32 landID = listen->ksdLaender.IDZuISOCodeAlpha2Holen(code, spDeutsch);
    if (landID <= 0)
        return;
    // The same cursor serves the second statement. It has to be closed and its text cleared first,
    // or the new lines would be added to the old select. The code was copied out before.
    c->close();
    c->sql().clear();
    c->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_COUNTRIES") << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(landID);
    c->open();
    if (!hasRow(*c))
        return;
    Land.lID = landID;
    Land.lBezeichnung = str(*c, QStringLiteral("COUNTRY_L01"));
    Land.lKuerzel = str(*c, QStringLiteral("CODE"));
    Land.lISOCodeAlpha2 = str(*c, QStringLiteral("ALPHA_2"));
    Land.lISOCodeAlpha3 = str(*c, QStringLiteral("ALPHA_3"));
    Land.lISOCodeNumerisch = std::int16_t(c->field(QStringLiteral("ALPHA_N")).asInteger());
    Land.lVorwahl = str(*c, QStringLiteral("PREFIX"));
    // The column stores true as -1.
    Land.lStandard = c->field(QStringLiteral("DEFAULT_COUNTRY")).asInteger() == -1;
}

bool KontakteZuKontaktTypVorhanden(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp)
{
    TempCursor c = cursorByID(
        Transaktion,
        {QStringLiteral("select count(ID) from BAS_CONTACTS where (CONTACTTYPE = :CONTACTTYPE) and (ID > 0)")},
        QStringLiteral("CONTACTTYPE"), int(KontaktTyp));
    // A count returns one row even when nothing matches, so it is the number that decides.
    // Contacts with an ID of 0 or less are left out of it.
    return hasRow(*c) && c->fieldByIndex(0).asInteger() > 0;
}

bool AuslaendischeLieferantenVorhanden(db::FbTransaction *Transaktion)
{
    // Stays empty when the company settings are not available; every supplier with a filled
    // country then counts as foreign.
    QString land;
    if (TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->FirmenAngaben())
        land = g->glKonfiguration->FirmenAngaben()->faLand;
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select BAS_CONTACTS.ID, BAS_CONTACT_ADDRESSES.COUNTRY")
             << QStringLiteral("from BAS_CONTACTS left join BAS_CONTACT_ADDRESSES on (BAS_CONTACTS.MAIN_ADDRESSID = BAS_CONTACT_ADDRESSES.ID)")
             << QStringLiteral("where (BAS_CONTACTS.CONTACTTYPE = 2) and (BAS_CONTACT_ADDRESSES.COUNTRY <> :COUNTRY)");
    // A supplier without main address or without country has null in COUNTRY. A comparison with
    // null is not true in SQL, so such a supplier does not count as foreign.
    c->param(QStringLiteral("COUNTRY")).setString(land);
    c->open();
    return hasRow(*c);
}

// Finds out by trying: it deletes the contact in a separate transaction and looks whether the
// foreign key FK_SYS_CONTACT_USES_CONTACT refuses. The delete is never committed, so the contact
// remains whatever the outcome. Without a connection or a valid ID the answer is false.
bool KontaktInOffenemVorgang(db::FbConnection *Verbindung, qint32 KontaktID)
{
    if (!Verbindung || !Verbindung->isConnected() || KontaktID <= 0)
        return false;
    db::TransactionOptions o;
    // A lock held by another transaction must give an error at once instead of blocking the caller
    // until that transaction ends.
    o.wait = false;
    db::FbTransaction t(Verbindung, o);
    bool gehalten = false;
    {
        // An exception is an ordinary answer to this probe, so the pause is bound to the block
        // around it and ends before the rollback.
        ExceptionLogPause pause;
        try {
            db::FbQuery q(Verbindung, &t);
            q.sql() << QStringLiteral("delete from BAS_CONTACTS where ID = :ID");
            q.param(QStringLiteral("ID")).setInteger(KontaktID);
            q.execute();
        } catch (const db::FbError &e) {
            // Only a violation of this one key means true. A violation of another key, a lock
            // conflict or any other error leaves the answer at false.
            gehalten = e.isForeignKeyViolation(QStringLiteral("FK_SYS_CONTACT_USES_CONTACT"));
        } catch (const FeroltException &) {
        }
    }
    try {
        // Undoes the delete when it went through. A failing rollback is ignored, as the answer is
        // already known.
        if (t.isActive())
            t.rollback();
    } catch (const FeroltException &) {
    }
    return gehalten;
}

// Removes the contact's accounts of KIND 2 and leaves rows of other kinds with the same CONTACTID.
// It neither looks at DELETED nor checks for payments or mandates, unlike
// removeDeletedBankAccount.
void deleteBankAccountsOfContact(db::FbTransaction *Transaktion, qint32 KontaktID)
{
    if (KontaktID <= 0)
        return;
    TempQuery q = dm().HoleFreieTEMPQuery(Transaktion);
    q->sql() << QStringLiteral("delete from BAS_BANKINGACCOUNTS") << QStringLiteral("where (CONTACTID = :CONTACTID) and (KIND = 2)");
    q->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    q->execute();
}

// The conditions are part of the statement, so callers need no check of their own: an account that
// is not marked as deleted, or that a payment or mandate still refers to, stays and no error is
// raised.
void removeDeletedBankAccount(db::FbTransaction *Transaktion, qint32 BankkontoID)
{
    TempQuery q = dm().HoleFreieTEMPQuery(Transaktion);
    q->sql() << QStringLiteral("delete from BAS_BANKINGACCOUNTS A")
             << QStringLiteral("where (A.ID = :ID) and (A.KIND = 2) and (A.DELETED = -1)")
             << QStringLiteral("and not exists (select 1 from MOV_PAYMENTS P where P.BANKING_ACCOUNTID = A.ID)")
             << QStringLiteral("and not exists (select 1 from BAS_CONTACT_BANKING_MANDATES M where M.BANKING_ACCOUNTID = A.ID)");
    q->param(QStringLiteral("ID")).setInteger(BankkontoID);
    q->execute();
}

bool BankverbindungenInMehrerenLaendern(db::FbTransaction *Transaktion, qint32 KontaktID)
{
    TempQuery q = dm().HoleFreieTEMPQuery(Transaktion);
    q->sql() << QStringLiteral("select COUNTRY") << QStringLiteral("from BAS_BANKINGACCOUNTS")
             << QStringLiteral("where (CONTACTID = :CONTACTID) and (DELETED = 0)") << QStringLiteral("group by COUNTRY");
    q->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    q->open();
    // The grouping leaves one row per country. Two accounts in DE and one in AT give 2 rows and
    // true; three accounts in DE give 1 row and false.
    return q->recordCount() > 1;
}

bool KontaktHatVorgaenge(db::FbTransaction *Transaktion, qint32 KontaktID)
{
    // A new kind of document with a CONTACTID has to be added here, or contacts used only there
    // are reported as having no documents.
    static const char *const tabellen[] = {"MOV_OFFERS",   "MOV_ORDERS",   "MOV_DELIVERIES",      "MOV_INVOICES",        "MOV_CREDITS",
                                           "MOV_DUNNINGS", "MOV_LETTERS",  "MOV_PURCHASE_ORDERS", "MOV_PRICE_INQUIRIES"};
    QStringList teile;
    for (const char *t : tabellen)
        teile << QStringLiteral("exists (select 1 from %1 where CONTACTID = :CONTACTID)").arg(QLatin1String(t));
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    // RDB$DATABASE has exactly one row, so the count is 1 when at least one exists clause holds
    // and 0 otherwise. All nine clauses share the one parameter :CONTACTID.
    c->sql() << QStringLiteral("select count(*) from RDB$DATABASE where ") + teile.join(QStringLiteral(" or "));
    c->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    c->open();
    return !c->eof() && c->fieldByIndex(0).asInteger() > 0;
}

// Each ID narrows the search only when it is above 0. With a contact alone all its accounts are
// covered; with both at 0 every mandate with LOCKED = -1 is looked at.
bool AktiveMandateInAufbewahrungsfrist(db::FbTransaction *Transaktion, qint32 KontaktID, qint32 BankkontoID,
                                       const QDate &Heute)
{
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select ID, REQUESTED_AT") << QStringLiteral("from BAS_CONTACT_BANKING_MANDATES")
             << QStringLiteral("where (LOCKED = -1)");
    if (KontaktID > 0)
        c->sql() << QStringLiteral(" and (CONTACTID = :CONTACTID)");
    if (BankkontoID > 0)
        c->sql() << QStringLiteral(" and (BANKING_ACCOUNTID = :BANKING_ACCOUNTID)");
    // Set under the same conditions as the clauses above, since a parameter missing from the
    // statement cannot be given a value.
    if (KontaktID > 0)
        c->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    if (BankkontoID > 0)
        c->param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(BankkontoID);
    c->open();
    // The where clause has already chosen LOCKED = -1, so that value is passed on as a constant.
    // The date rule stays in MandatInAufbewahrungsfrist alone, and the first protected mandate
    // ends the loop.
    for (; !c->eof(); c->next())
        if (MandatInAufbewahrungsfrist(-1, c->field(QStringLiteral("REQUESTED_AT")).asDate(), Heute))
            return true;
    return false;
}

// A mandate is protected for 14 months from its request date, and on the day the period ends it no
// longer is. Requested on 31.12.2023, the period ends on 28.02.2025: on 27.02.2025 the result is
// true, on 28.02.2025 it is false.
bool MandatInAufbewahrungsfrist(qint32 Gesperrt, const QDate &AngefordertAm, const QDate &Heute)
{
    if (Gesperrt != -1)
        return false;
    // An issued mandate without its date cannot show its period is over: it stays protected.
    if (!AngefordertAm.isValid())
        return true;
    // addMonths keeps the day, or takes the month's last day when the month is shorter.
    return AngefordertAm.addMonths(14) > Heute;
}

QString TextKuerzen(const QString &Text)
{
    // The three dots count towards the limit, so a shortened text is exactly KuerzungsGrenze
    // characters long. With a limit of 30, a text of 31 characters keeps its first 27; one of 30
    // stays whole.
    if (Text.size() > KuerzungsGrenze)
        return Text.left(KuerzungsGrenze - 3) + QStringLiteral("...");
    return Text;
}

// Keeps the characters of ErlaubteTelefonZeichen, with stricter rules at both ends: a minus is
// dropped as first or last character. If digits and minus are allowed, "-0911-12-" becomes
// "0911-12".
QString TelefonnummerBereinigen(const QString &Text)
{
    QString result;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = Text.at(i);
        const bool allowed = ErlaubteTelefonZeichen.contains(ch);
        // A plus is taken here even if the permitted characters do not contain it. A text of one
        // character is handled by this branch alone.
        if (i == 0) {
            if (ch == QLatin1Char('+') || (ch != QLatin1Char('-') && allowed))
                result += ch;
        } else if (i == n - 1) {
            if (ch != QLatin1Char('-') && allowed)
                result += ch;
        } else if (allowed) {
            result += ch;
        }
    }
    return result;
}

// A private contact reads first name, then surname: Name1 "Muster" and Name2 "Anna" give "Anna
// Muster". Every other kind joins Name1 and Name3 and ignores Name2.
QString KontaktName(int KontaktArt, const QString &Name1, const QString &Name2, const QString &Name3, bool Kuerzen)
{
    QString result;
    // Each part is shortened on its own, so the joined name can still be longer than
    // KuerzungsGrenze.
    for (const QString &t : KontaktArt == kaPrivat ? QStringList{Name2, Name1} : QStringList{Name1, Name3})
        if (!t.trimmed().isEmpty())
            appendWithBlank(result, Kuerzen ? TextKuerzen(t.trimmed()) : t.trimmed());
    return result;
}

// The arguments are column names or SQL expressions and go into the statement unquoted, so they
// must never be values a user typed. Name2 comes first in the result.
QString PersonenNameSql(const QString &Name1, const QString &Name2)
{
    // Joining with null gives null in SQL, hence a coalesce around each part. The outer trim
    // removes the blank left by a missing part: null and "Muster" give "Muster".
    return QStringLiteral("trim(coalesce(trim(%2), '') || ' ' || coalesce(trim(%1), ''))").arg(Name1, Name2);
}

// Builds a text such as "Anna Muster; ID 12; Nr. 4711" and fills k along the way. With an ID of 0
// or less k is not touched; otherwise it is reset first, even if the contact is not found
// afterwards.
QString HoleKontaktBezeichnung(db::FbTransaction *Transaktion, qint32 KontaktID, bool MitID, bool MitKontaktnummer,
                               TGemeinsameKontaktdaten &k)
{
    QString result;
    if (KontaktID <= 0)
        return result;
    k.Initialisieren();
    try {
        TempCursor c = cursorByID(Transaktion, {QStringLiteral("select * from BAS_CONTACTS where (ID = :ID)")},
                                  QStringLiteral("ID"), KontaktID);
        if (!hasRow(*c))
            return result;
        const auto t = [&](const char *f) { return str(*c, QString::fromLatin1(f)).trimmed(); };
        const QString name1 = t("NAME1"), name2 = t("NAME2"), name3 = t("NAME3"), nummer = t("CONTACTNO");
        const int art = c->field(QStringLiteral("CONTACTKIND")).asInteger();
        // k receives the full names, while the text below takes the shortened ones.
        if (!name1.isEmpty())
            k.NachnameFirmenname = name1;
        if (art == kaPrivat && !name2.isEmpty())
            k.Vorname = name2;
        if (art != kaPrivat && !name3.isEmpty())
            k.Namenszusatz = name3;
        result = KontaktName(art, name1, name2, name3, true);
        if (MitID) {
            if (!result.isEmpty())
                result += QStringLiteral("; ");
            // k.ID is set only when the ID is asked for, and k.Nummer_intern likewise only
            // together with the number. A caller that needs them has to pass the flags.
            k.ID = KontaktID;
            result += QStringLiteral("ID ") + QString::number(KontaktID);
        }
        if (MitKontaktnummer && !nummer.isEmpty()) {
            if (!result.isEmpty())
                result += QStringLiteral("; ");
            k.Nummer_intern = nummer;
            result += QStringLiteral("Nr. ") + nummer;
        }
    } catch (const std::exception &) {
        // The text built so far is the answer.
    }
    return result;
}

// Builds a text such as "Herr Dr. Max Muster; ID 7". The salutation appears as stored, not in the
// form TAdresse makes for addresses. A person without ID or row gives the KeineAngabe text.
QString HoleAnsprechpartnerBezeichnung(db::FbTransaction *Transaktion, qint32 PersonID, bool MitID, bool MitAnrede,
                                       bool MitTitel)
{
    if (PersonID <= 0)
        return meldungen::KeineAngabe;
    QString result;
    try {
        // An exception in here is swallowed and the text built so far is returned, which is empty
        // when the query itself fails.
        TempCursor c = cursorByID(Transaktion, {QStringLiteral("select * from BAS_CONTACT_PERSONS where (ID = :ID)")},
                                  QStringLiteral("ID"), PersonID);
        if (!hasRow(*c))
            return meldungen::KeineAngabe;
        const auto t = [&](const char *f) { return str(*c, QString::fromLatin1(f)).trimmed(); };
        if (MitAnrede && !t("SALUTATION").isEmpty())
            appendWithBlank(result, t("SALUTATION"));
        if (MitTitel && !t("TITLE").isEmpty())
            appendWithBlank(result, t("TITLE"));
        if (!t("NAME2").isEmpty())
            appendWithBlank(result, TextKuerzen(t("NAME2")));
        if (!t("NAME1").isEmpty())
            appendWithBlank(result, TextKuerzen(t("NAME1")));
        if (MitID) {
            if (!result.isEmpty())
                result += QStringLiteral("; ");
            result += QStringLiteral("ID ") + QString::number(PersonID);
        }
    } catch (const std::exception &) {
    }
    return result;
}

QString HoleKontaktTypBezeichnung(int KontaktTyp, bool Mehrzahl, bool LeerOhneKontaktTyp)
{
    // The range is checked before the cast, so the overload below only receives numbers that
    // belong to a contact type.
    if (KontaktTyp < ktKeineAngabe || KontaktTyp > ktAllgemeineKontakte)
        return {};
    return HoleKontaktTypBezeichnung(TKontaktTyp(KontaktTyp), Mehrzahl, LeerOhneKontaktTyp);
}

QString HoleKontaktTypBezeichnung(TKontaktTyp KontaktTyp, bool Mehrzahl, bool LeerOhneKontaktTyp)
{
    // Handled before the tables are read: without a type the answer is the general word, or an
    // empty text if the caller wants that.
    if (KontaktTyp == ktKeineAngabe)
        return LeerOhneKontaktTyp ? QString() : Mehrzahl ? QStringLiteral("Kontakte") : QStringLiteral("Kontakt");
    // Guards the table access below against an index past the last type.
    if (KontaktTyp > ktAllgemeineKontakte)
        return {};
    return Mehrzahl ? KontaktTypNamen[KontaktTyp] : KontaktTypBezeichnungen[KontaktTyp];
}

// The values 1 to 4 are the numbers stored in RESPONSIBILITY. AnsprechpartnerComboBoxenFuellen
// compares against 1 to 4 as well, so both places must change together.
std::uint8_t ZustaendigkeitenComboBoxFuellen(ui::PickItemList *Properties)
{
    if (!Properties)
        return 254;
    Properties->clear();
    Properties->add(QStringLiteral("Bereichsübergreifend"), 1);
    Properties->add(QStringLiteral("Lieferungen"), 2);
    Properties->add(QStringLiteral("Rechnungen"), 3);
    Properties->add(QStringLiteral("Mailing / Marketing"), 4);
    return 0;
}

std::uint8_t AnsprechpartnerComboBoxenFuellen(db::FbTransaction *Transaktion, qint32 KontaktID,
                                              qint32 HauptansprechpartnerID, ui::PickItemList *ListeLieferungen,
                                              ui::PickItemList *ListeRechnungen, ui::PickItemList *ListeMarketing)
{
    TempCursor c = cursorByID(Transaktion,
                              {QStringLiteral("select ID, CONTACTID, RESPONSIBILITY, NAME1, NAME2"),
                               QStringLiteral("from BAS_CONTACT_PERSONS"), QStringLiteral("where (CONTACTID = :CONTACTID)"),
                               QStringLiteral("order by NAME1")},
                              QStringLiteral("CONTACTID"), KontaktID);
    // A contact without persons ends here before a list is cleared, so with 254 the lists keep
    // their former entries.
    if (c->eof())
        return 254;
    struct Ziel
    {
        ui::PickItemList *liste;
        int zustaendigkeit;
    };
    // Pairs each list with the RESPONSIBILITY it accepts. Any of the three lists may be null and
    // is skipped.
    const Ziel ziele[] = {{ListeLieferungen, 2}, {ListeRechnungen, 3}, {ListeMarketing, 4}};
    for (const Ziel &z : ziele)
        if (z.liste) {
            z.liste->clear();
            // The value 0 stands for the main contact person, so this entry is present even when
            // no other person fits the list.
            z.liste->add(meldungen::HauptansprechpartnerVerwenden, 0);
        }
    for (; !c->eof(); c->next()) {
        const qint32 id = c->field(QStringLiteral("ID")).asInteger();
        // The main person is already represented by the entry with value 0 and would otherwise
        // appear twice.
        if (id == HauptansprechpartnerID)
            continue;
        const int zustaendigkeit = c->field(QStringLiteral("RESPONSIBILITY")).asInteger();
        QString text = str(*c, QStringLiteral("NAME1"));
        const QString vorname = str(*c, QStringLiteral("NAME2"));
        // Gives "Muster, Anna"; without a surname only the first name, with no comma in front.
        if (!vorname.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + vorname;
        // A person with responsibility 1 goes into all three lists, one with 3 only into the list
        // for invoices. Other numbers appear in none.
        for (const Ziel &z : ziele)
            if (z.liste && (zustaendigkeit == 1 || zustaendigkeit == z.zustaendigkeit))
                z.liste->add(text, id);
    }
    return 0;
}

std::uint8_t KontakteCheckComboBoxFuellen(db::FbTransaction *Transaktion, lookups::CheckPickList &box,
                                          TKontaktTyp KontaktTyp, bool MitKeineEinschraenkung)
{
    // Cleared before the query, so a type without contacts leaves an empty box, without the entry
    // for "no restriction" and still with result 0.
    box.items.clear();
    TempQuery q = dm().HoleFreieTEMPQuery(Transaktion);
    q->sql() << QStringLiteral("select ID, CONTACTNO, NAME1, NAME2 ")
             << QStringLiteral("from BAS_CONTACTS where (ID > 0) and (CONTACTTYPE = :CONTACTTYPE)")
             << QStringLiteral("order by NAME1");
    q->param(QStringLiteral("CONTACTTYPE")).setInteger(int(KontaktTyp));
    q->open();
    if (q->isEmpty())
        return 0;
    // The switch goes one way: with 64 contacts or fewer the box keeps the format the caller gave
    // it.
    if (q->recordCount() > 64)
        box.format = lookups::CheckValueFormat::StatesString;
    if (MitKeineEinschraenkung) {
        ui::PickItem alle;
        alle.description = meldungen::KeineEinschraenkung;
        alle.value = meldungen::KeineEinschraenkung;
        box.items.add(alle);
    }
    for (; !q->eof(); q->next()) {
        ui::PickItem item;
        const QString name1 = str(*q, QStringLiteral("NAME1")), name2 = str(*q, QStringLiteral("NAME2"));
        // Reads "Muster, Anna (4711)"; without NAME2 the comma is left out.
        item.description = name1 + (name2.isEmpty() ? QString() : QStringLiteral(", ") + name2) + QStringLiteral(" (") +
                           str(*q, QStringLiteral("CONTACTNO")) + QLatin1Char(')');
        // The value holds only NAME1, which several contacts may share. The tag carries the
        // contact's ID and tells them apart.
        item.value = name1;
        item.tag = q->field(QStringLiteral("ID")).asInteger();
        box.items.add(item);
    }
    for (int i = 0; i < box.items.count(); ++i)
        box.items[i].checked = false;
    return 0;
}

// Accepts one bare address only. Two addresses joined by a comma already fail on the second "@",
// and a display name with angle brackets fails on the brackets. It does not check whether the host
// part is well formed.
bool IstEinzelneEmailAdresse(const QString &Adresse)
{
    if (Adresse.count(QLatin1Char('@')) != 1 || Adresse.startsWith(QLatin1Char('@')) || Adresse.endsWith(QLatin1Char('@')))
        return false;
    for (const QChar ch : Adresse)
        if (ch.isSpace() || ch.category() == QChar::Other_Control || QStringLiteral(",;<>\"'").contains(ch))
            return false;
    return true;
}

std::uint8_t EmailAnKontaktSenden(db::FbTransaction *Transaktion, const QString &EmailAdresse, qint32 KontaktID,
                                  TDokumentAuswahlAufrufStelle AufrufStelle)
{
    const QString adresse = EmailAdresse.trimmed();
    // Only the call from daasAnsprechpartner may go on without an address; the message then has no
    // recipient. From any other place an empty address gives 255.
    const bool ohneAdresse = adresse.isEmpty() && AufrufStelle == daasAnsprechpartner;
    // A list of addresses or mail headers would travel into the mail program as something else.
    if (!ohneAdresse && (adresse.isEmpty() || !IstEinzelneEmailAdresse(adresse)))
        return 255;
    TDokumentAuswahlOptionen optionen;
    optionen.Initialisieren();
    optionen.KontaktID = KontaktID;
    optionen.VorgangsDokumenteAnzeigen = false;
    optionen.ProduktDokumenteAnzeigen = false;
    optionen.DokumentAuswahlAufrufStelle = AufrufStelle;
    TEmailNachricht nachricht;
    if (!ohneAdresse)
        nachricht.Empfaenger << adresse;
    QStringList dateien;
    // The picker's temporary archive goes once the sender has taken its copies, with its private folder.
    struct ArchivWeg
    {
        QString name;
        ~ArchivWeg()
        {
            // The destructor runs on every way out of the function, also when sending throws, and
            // not before EmailSenden has returned. The folder is tried only after the file is
            // gone, and rmdir removes it only if it is empty.
            if (!name.isEmpty() && QFile::remove(name))
                QDir().rmdir(QFileInfo(name).path());
        }
    } weg;
    ContactOutputServices &s = contactOutputServices();
    // When the picker returns another code or no files, the message is still passed on, just
    // without attachments.
    if (s.DokumentenAuswahlAnzeigen(Transaktion, optionen, dateien, weg.name) == 0 && !dateien.isEmpty())
        nachricht.Anhaenge = dateien;
    return std::uint8_t(s.EmailSenden(nachricht));
}

// Returns -1 only for an empty list of contacts. A type outside customers to general contacts, or
// a preview hook that is not installed, shows nothing and still returns 0.
int KontaktdetailsVorschauAnzeigen(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp, const TReferenzIDs &KontaktIDs)
{
    if (KontaktIDs.isEmpty())
        return -1;
    if (KontaktTyp >= ktKunden && KontaktTyp <= ktAllgemeineKontakte)
        if (const auto &vorschau = outputHooks().ListenVorschauAnzeigen)
            vorschau(Transaktion, nullptr, nullptr, nullptr, TAuswertungsDatenArt(int(KontaktTyp)), aaKeineAngabe, KontaktIDs);
    return 0;
}

} // namespace ferolt::contacts
