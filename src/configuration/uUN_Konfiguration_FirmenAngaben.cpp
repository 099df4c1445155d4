/*
 * Reads the company's master data and bank accounts into memory and builds selection lists from
 * the accounts. BankKontenAusDatenbankHolen fills the full list, the company's own accounts and
 * the default account in one pass; look-ups by position or ID use the full list, while the combo
 * box and the menu use the own accounts. The two counting methods ask the database directly, so
 * they need no prior load. Without a company database, loads leave empty data and counts give 0.
 */
#include "uUN_Konfiguration_FirmenAngaben.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbQuery.h"

#include <QMenu>

namespace ferolt::configuration {

namespace {

// Values outside the enum's range become bktKeineAngabe, a type the combo box filter lets through,
// so an own account with an unknown ACCOUNT_TYPE stays selectable there.
TBankkontoTyp kontoTyp(int wert)
{
    return wert >= bktOfflinekonto && wert <= bktZwischenkonto ? TBankkontoTyp(wert) : bktKeineAngabe;
}

// A cursor on the open company database; empty when none is connected.
struct Abfrage
{
    db::FbConnection *c = nullptr;
    db::FbTransaction *t = nullptr;
    bool ok;
    // Lets a method test ok before it builds a cursor on c and t.
    explicit Abfrage(db::FbTransaction *Transaktion)
    {
        const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
        c = d.connection;
        t = d.transaction;
        ok = bool(d);
    }
};

} // namespace

// The marker -1000 is kept apart from 0 and -1, which the combo box uses as values for its two
// fixed entries.
TBankKonto leeresBankKonto()
{
    TBankKonto k;
    k.Id = -1000;
    k.Art = k.Verarbeitungsart = k.AusfuehrungsTyp = -1;
    k.KontaktID = -1000;
    k.FiBuKonto = -1000;
    return k;
}

// The members are reset first, so a missing database or row leaves no old values behind. Only the
// first row delivered is read.
std::int8_t TFirmenAngaben::FirmenAngabenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    *this = TFirmenAngaben{};
    const Abfrage a(Transaktion);
    if (!a.ok)
        return 0;
    db::FbCursor q(a.c, a.t);
    q.sql() << QStringLiteral("select ID, NAME1, STREET, LEGAL_FORM, ZIPCODE, CITY, COUNTRY,")
            << QStringLiteral("PHONE1, FAX, EMAIL, TAXNUMBER, TAXIDENTNO, SMALL_BUSINESS_LAW, CREDITOR_IDENTIFIER")
            << QStringLiteral("from BAS_COMPANY");
    q.open();
    if (!q.eof()) {
        auto text = [&](const char *spalte) { return q.field(QString::fromLatin1(spalte)).asString(); };
        faName = text("NAME1");
        faRechtsform = text("LEGAL_FORM");
        faStrasse = text("STREET");
        faPLZ = text("ZIPCODE");
        faOrt = text("CITY");
        faLand = text("COUNTRY");
        faTelefon = text("PHONE1");
        faFax = text("FAX");
        faEmail = text("EMAIL");
        faSteuernummer = text("TAXNUMBER");
        faUmsatzsteuerIdentnummer = text("TAXIDENTNO");
        faKleinunternehmerregelungAktiv = q.field(QStringLiteral("SMALL_BUSINESS_LAW")).asInteger() == -1;
        faGlaeubigerIdentifikationsnummer = text("CREDITOR_IDENTIFIER");
    }
    q.close();
    // An empty country leaves isLand as it was, so a company row without COUNTRY does not wipe the
    // installation's setting.
    TGlobal *g = Global();
    if (!faLand.isEmpty() && g && g->glInstallation)
        g->glInstallation->isLand = faLand;
    return 0;
}

std::int8_t TBankKonten::BankKontenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    bkGesamtKontenListe.clear();
    bkEigeneKontenListe.clear();
    // A plain TBankKonto, so without a default account StandardFirmenKonto has Id 0, not the -1000
    // of leeresBankKonto.
    bkStandardFirmenKonto = TBankKonto{};
    const Abfrage a(Transaktion);
    if (!a.ok)
        return 0;
    db::FbCursor q(a.c, a.t);
    q.sql() << QStringLiteral("select ID, ACCOUNT_TYPE, KIND, STATE, CONTACTID, LABEL,")
            << QStringLiteral("BANKING_ACCOUNTOWNER, BANKING_ACCOUNTNO, BANKNAME, BANKCODE, FINANCIALACCOUNT, DEFAULT_ACCOUNT")
            << QStringLiteral("from BAS_BANKINGACCOUNTS") << QStringLiteral("where DELETED = 0");
    q.open();
    for (; !q.eof(); q.next()) {
        auto zahl = [&](const char *spalte) { return q.field(QString::fromLatin1(spalte)).asInteger(); };
        auto text = [&](const char *spalte) { return q.field(QString::fromLatin1(spalte)).asString(); };
        // Starting from the empty account keeps Verarbeitungsart and AusfuehrungsTyp at -1, since
        // the select does not read them.
        TBankKonto k = leeresBankKonto();
        k.Id = zahl("ID");
        k.Typ = kontoTyp(zahl("ACCOUNT_TYPE"));
        k.Art = std::int16_t(zahl("KIND"));
        k.Aktiv = zahl("STATE") == -1;
        k.KontaktID = zahl("CONTACTID");
        k.Bezeichnung = text("LABEL");
        k.KontoInhaber = text("BANKING_ACCOUNTOWNER");
        k.Kontonummer = text("BANKING_ACCOUNTNO");
        k.BankName = text("BANKNAME");
        k.BLZ = text("BANKCODE");
        k.FiBuKonto = zahl("FINANCIALACCOUNT");
        bkGesamtKontenListe.append(k);
        // IDs -1 and 0 stay out of the own list, where they would clash with the combo box's fixed
        // values, yet such a row can still become the default. If several own rows carry
        // DEFAULT_ACCOUNT -1, the last one delivered wins. STATE is recorded but not tested, so
        // inactive accounts are listed too.
        if (k.Art == 1) {
            if (k.Id != -1 && k.Id != 0)
                bkEigeneKontenListe.append(k);
            if (zahl("DEFAULT_ACCOUNT") == -1)
                bkStandardFirmenKonto = k;
        }
    }
    q.close();
    return 0;
}

TBankKonto TBankKonten::bkHoleBankKonto(int Nummer) const
{
    return Nummer >= 0 && Nummer < Anzahl() ? bkGesamtKontenListe.at(Nummer) : leeresBankKonto();
}

TBankKonto TBankKonten::bkHoleBankKontoZuID(std::int32_t ID) const
{
    for (const TBankKonto &k : bkGesamtKontenListe)
        if (k.Id == ID)
            return k;
    return leeresBankKonto();
}

std::int8_t TBankKonten::ComboboxFuellen_EigeneKonten(ui::PickItemList *items, bool Eintrag_KeineAngabe_Hinzufuegen,
                                                      bool Eintrag_AuswahlBeiZahlung, bool MitOfflineKonten,
                                                      bool MitOnlinekonten, bool MitKassenbuechern, bool MitZwischenkonten,
                                                      bool) const
{
    if (!items)
        return 0;
    items->clear();
    if (Eintrag_KeineAngabe_Hinzufuegen)
        items->add(QStringLiteral("(Konto auswählen)"), QVariant(0));
    if (Eintrag_AuswahlBeiZahlung)
        items->add(QStringLiteral("Bei Zahlung abfragen"), QVariant(-1));
    for (const TBankKonto &k : bkEigeneKontenListe) {
        bool erlaubt = true;
        switch (k.Typ) {
        case bktOfflinekonto: erlaubt = MitOfflineKonten; break;
        case bktOnlinekonto: erlaubt = MitOnlinekonten; break;
        case bktKassenbuch: erlaubt = MitKassenbuechern; break;
        case bktZwischenkonto: erlaubt = MitZwischenkonten; break;
        default: break;
        }
        if (erlaubt)
            items->add(k.Bezeichnung, QVariant(int(k.Id)));
    }
    return 0;
}

std::int8_t TBankKonten::MenuItemFuerHerkunftsZuweisungFuellen(QMenu *menu) const
{
    if (!menu)
        return 0;
    const QList<QAction *> alt = menu->actions();
    // removeAction only detaches an action. Those owned by the menu, such as the ones addAction
    // made below on an earlier call, are deleted here; an action with another parent is left alive
    // for its owner. The loop runs over a copy of the action list, so removing does not disturb
    // it.
    for (qsizetype i = alt.size() - 1; i >= 0; --i) {
        menu->removeAction(alt[i]);
        if (alt[i]->parent() == menu)
            delete alt[i];
    }
    for (const TBankKonto &k : bkEigeneKontenListe) {
        if (k.Typ == bktZwischenkonto)
            continue;
        QAction *a = menu->addAction(k.Bezeichnung);
        a->setData(int(k.Id));
    }
    return 0;
}

int TBankKonten::HoleAnzahlDerBankkontenZuKontaktID(db::FbTransaction *Transaktion, std::int32_t KontaktID) const
{
    const Abfrage a(Transaktion);
    if (!a.ok)
        return 0;
    db::FbCursor q(a.c, a.t);
    q.sql() << QStringLiteral("select count(ID)") << QStringLiteral("from BAS_BANKINGACCOUNTS")
            // ID 1 is the firm's first account, not a row of the program's.
            << QStringLiteral("where (ID > 0) and (ACCOUNT_TYPE in (1,2))");
    // The contact filter and its parameter are added together, as the company's statement has no
    // :CONTACTID to bind. KontaktID 0 counts the company's accounts, 17 those of contact 17.
    if (KontaktID < 1) {
        q.sql() << QStringLiteral("and (KIND = 1)");
    } else {
        q.sql() << QStringLiteral("and (CONTACTID = :CONTACTID)");
        q.param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    }
    q.open();
    const int n = q.eof() ? 0 : q.fieldByIndex(0).asInteger();
    q.close();
    return n;
}

// Leaving out one mandate tells a caller how many others use the account: with mandates 11 and 12
// on it, excluding 12 gives 1. An ID of 0 or below excludes none, because the query already
// requires ID > 0.
int TBankKonten::HoleAnzahlDerBankingMandateZuBankKontoID(db::FbTransaction *Transaktion, std::int32_t BankKontoID,
                                                          std::int32_t AuszuschliessendeMandatID) const
{
    const Abfrage a(Transaktion);
    if (!a.ok)
        return 0;
    db::FbCursor q(a.c, a.t);
    q.sql() << QStringLiteral("select count(ID)") << QStringLiteral("from BAS_CONTACT_BANKING_MANDATES")
            << QStringLiteral("where (ID > 0) and (BANKING_ACCOUNTID = :BANKING_ACCOUNTID) and (ID <> :ID)");
    q.param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(BankKontoID);
    q.param(QStringLiteral("ID")).setInteger(AuszuschliessendeMandatID);
    q.open();
    const int n = q.eof() ? 0 : q.fieldByIndex(0).asInteger();
    q.close();
    return n;
}

} // namespace ferolt::configuration
