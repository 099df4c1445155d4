/*
 * Answers short questions about invoices, credit notes and purchase orders by building a select,
 * binding the ID and reading the result at once. The paired invoice and credit note functions hand
 * their table, column and message text to one shared helper, so a rule changed in the helper
 * changes for both kinds. A missing row travels up as an empty optional, and each caller decides
 * what it means. Nothing is kept between calls; what ties the functions together is the
 * transaction passed through to each cursor, so they see the caller's own uncommitted changes.
 */
#include "uUN_RechnungsAbfragen.h"

#include "DocumentDataSets.h"
#include "DocumentServices.h"
#include "uUN_RechenFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"

#include <optional>

namespace ferolt::documents {

namespace {

// One column of the row of ID; none without a row.
std::optional<QVariant> spaltenWert(db::FbTransaction *t, const QString &tabelle, const QString &spalte, std::int32_t id)
{
    auto c = DokumentCursor(t);
    // Table and column names cannot be bound as parameters, so they are pasted into the text. They
    // must stay fixed names from the code, as the callers below pass them; the ID is bound.
    c->sql() << QStringLiteral("select ") + spalte << QStringLiteral("from ") + tabelle << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    // An empty optional means that there is no such row, which is not the same as a row whose
    // column converts to 0. The checks below answer these two cases differently.
    if (c->eof())
        return std::nullopt;
    return c->field(spalte).value();
}

// Rounds to whole cents before a comparison with 0, so that remainders of a calculation do not
// decide. A total of -0.004 becomes 0 and is not negative, while -0.005 becomes -0.01 and is.
// KaufmaennischRunden raises EInvalidOp for a value it cannot round.
double gerundet(const QVariant &v) { return KaufmaennischRunden(-2, v.toDouble()); }

void hinweis(bool mitMeldung, const QString &text)
{
    if (mitMeldung)
        MeldungHinweis(text);
}

bool betragNegativ(db::FbTransaction *t, const QString &tabelle, std::int32_t id, bool mitMeldung, const QString &text)
{
    const auto wert = spaltenWert(t, tabelle, QStringLiteral("TOTALGROSS_TRADE_REDUCED_LC"), id);
    // The optional is tested first, so a missing row gives false without being dereferenced and
    // without a hint.
    const bool negativ = wert && gerundet(*wert) < 0;
    if (negativ)
        hinweis(mitMeldung, text);
    return negativ;
}

bool hatKondition(db::FbTransaction *t, const QString &tabelle, std::int32_t id, bool mitMeldung, const QString &text)
{
    const auto wert = spaltenWert(t, tabelle, QStringLiteral("PAYMENT_CONDITIONID"), id);
    // The default is the reverse of betragNegativ: a missing row counts as having a condition, so
    // the caller is not stopped and no hint appears. An existing row needs an ID above 0; 0 and
    // negative IDs mean that none is set.
    const bool hat = !wert || wert->toInt() > 0;
    if (!hat)
        hinweis(mitMeldung, text);
    return hat;
}

std::int32_t spaetere(db::FbTransaction *t, const QString &tabelle, std::int32_t id, const TVorgangsEintraege &liste)
{
    auto c = DokumentCursor(t);
    // The comparison is strict, so the document itself is not counted even when the list leaves it
    // out. For ID 10 and a list with 12 and 15 the condition becomes ID > 10 and ID <> 12 and ID
    // <> 15. An empty list simply adds nothing.
    c->sql() << QStringLiteral("select count(ID)") << QStringLiteral("from ") + tabelle << QStringLiteral("where (ID > :ID)");
    // The IDs of the list are the program's own integers.
    for (const TVorgangsEintrag &e : liste)
        c->sql() << QStringLiteral("and (ID <> %1)").arg(e.VorgangsID);
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    return c->eof() ? 0 : c->fieldByIndex(0).asInteger();
}

bool keinVerknuepfterVorgangDerArt(db::FbTransaction *t, TVorgangsArt art, std::int32_t id)
{
    // The same kind serves as the starting point of the search and as the kind looked for. One hit
    // is enough to answer false; an empty list answers true.
    TVorgangsEintraege liste;
    HoleVerknuepfteVorgaenge(t, art, id, liste);
    for (const TVorgangsEintrag &e : liste)
        if (e.VorgangsArt == art)
            return false;
    return true;
}

} // namespace

void HoleRechnungsNummerZuID(db::FbTransaction *Transaktion, std::int32_t RechnungsID, QString &Nummer)
{
    const auto wert = spaltenWert(Transaktion, QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICENO"), RechnungsID);
    // The output is assigned in both cases, so a number left in the caller's variable from an
    // earlier call does not survive a missing row.
    Nummer = wert ? wert->toString() : QString();
}

void HoleGutschriftsNummerZuID(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, QString &Nummer)
{
    const auto wert = spaltenWert(Transaktion, QStringLiteral("MOV_CREDITS"), QStringLiteral("CREDITNO"), GutschriftsID);
    Nummer = wert ? wert->toString() : QString();
}

bool IstRechnungsBetragNegativ(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool MitMeldung)
{
    return betragNegativ(Transaktion, QStringLiteral("MOV_INVOICES"), RechnungsID, MitMeldung,
                         QStringLiteral("Der Gesamtbetrag dieser Rechnung ist negativ. Es können keine negativen "
                                        "Rechnungen gespeichert werden."));
}

bool IstGutschriftsBetragNegativ(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, bool MitMeldung)
{
    return betragNegativ(Transaktion, QStringLiteral("MOV_CREDITS"), GutschriftsID, MitMeldung,
                         QStringLiteral("Der Gesamtbetrag dieser Gutschrift ist negativ. Es können keine negativen "
                                        "Gutschriften gespeichert werden."));
}

bool IstRechnungsBetragUngleichNull(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool MitMeldung)
{
    // This check reads TOTALGROSS_REDUCED_LC, whereas the negative checks read
    // TOTALGROSS_TRADE_REDUCED_LC; the two are separate totals and not interchangeable.
    const auto wert = spaltenWert(Transaktion, QStringLiteral("MOV_INVOICES"), QStringLiteral("TOTALGROSS_REDUCED_LC"), RechnungsID);
    // A total of 0.004 rounds to 0 and brings the hint, 0.005 rounds to 0.01 and counts as an
    // amount. Negative totals count as not 0 as well.
    const bool ungleich = !wert || gerundet(*wert) != 0;
    if (!ungleich)
        hinweis(MitMeldung, QStringLiteral("Der Gesamtbetrag dieser Rechnung ist 0."));
    return ungleich;
}

bool HatRechnungZahlungskondition(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool MitMeldung)
{
    return hatKondition(Transaktion, QStringLiteral("MOV_INVOICES"), RechnungsID, MitMeldung,
                        QStringLiteral("Bei dieser Rechnung ist keine Zahlungsbedingung angegeben. Ohne diese Angaben "
                                       "kann keine Ausgabe bzw. Speicherung stattfinden."));
}

bool HatGutschriftZahlungskondition(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, bool MitMeldung)
{
    return hatKondition(Transaktion, QStringLiteral("MOV_CREDITS"), GutschriftsID, MitMeldung,
                        QStringLiteral("Bei dieser Gutschrift ist keine Zahlungsbedingung angegeben. Ohne diese Angaben "
                                       "kann keine Ausgabe bzw. Speicherung stattfinden."));
}

std::int32_t AnzahlSpaetererRechnungen(db::FbTransaction *Transaktion, std::int32_t RechnungsID,
                                       const TVorgangsEintraege &AuszulassendeVorgaenge)
{
    return spaetere(Transaktion, QStringLiteral("MOV_INVOICES"), RechnungsID, AuszulassendeVorgaenge);
}

std::int32_t AnzahlSpaetererGutschriften(db::FbTransaction *Transaktion, std::int32_t GutschriftsID,
                                         const TVorgangsEintraege &AuszulassendeVorgaenge)
{
    return spaetere(Transaktion, QStringLiteral("MOV_CREDITS"), GutschriftsID, AuszulassendeVorgaenge);
}

double ErmittleOffenenRechnungsBetragDesKunden(db::FbTransaction *Transaktion, std::int32_t KontaktID,
                                               std::int32_t AuszulassendeRechnungsID)
{
    // Both sums in the caller's transaction, so that its own invoices and payments count alike.
    auto s = DokumentCursor(Transaktion);
    // Only invoices with INVOICE_STATE 0 and PAYMENT_STATE 10 or 20 enter the sum. Leaving out one
    // ID lets a caller add the current total of the invoice being edited without counting its
    // stored version too, as WirdRechnungsLimitUeberschritten does.
    s->sql() << QStringLiteral("select sum(TOTALGROSS_TRADE_REDUCED_LC)") << QStringLiteral("from MOV_INVOICES")
             << QStringLiteral("where (CONTACTID = :CONTACTID) and (INVOICE_STATE = 0) and ((PAYMENT_STATE = 10) or "
                               "(PAYMENT_STATE = 20)) and (ID <> :ID)");
    s->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    s->param(QStringLiteral("ID")).setInteger(AuszulassendeRechnungsID);
    s->open();
    const double summe = s->eof() ? 0.0 : s->fieldByIndex(0).asDouble();
    // With nothing open the payments are not read at all, and the answer is 0 rather than a
    // negative balance.
    if (summe <= 0)
        return 0;
    // Each payment counts with what it assigns to the invoices, once, not once per assignment
    // row with its whole amount.
    auto z = DokumentCursor(Transaktion);
    // The state and contact conditions on MOV_INVOICES repeat those of the first query and have to
    // change together with them. Positions that also name a credit note are left out.
    z->sql() << QStringLiteral("select sum(MOV_PAYMENT_POSITIONS.AMOUNT) as SUM_GROSS") << QStringLiteral("from MOV_PAYMENT_POSITIONS")
             << QStringLiteral("join MOV_PAYMENTS on (MOV_PAYMENTS.ID = MOV_PAYMENT_POSITIONS.PAYMENTID)")
             << QStringLiteral("join MOV_INVOICES on (MOV_INVOICES.ID = MOV_PAYMENT_POSITIONS.INVOICEID)")
             << QStringLiteral("where (MOV_PAYMENT_POSITIONS.INVOICEID > 0) and ((MOV_PAYMENT_POSITIONS.CREDITID = 0) or "
                               "(MOV_PAYMENT_POSITIONS.CREDITID is null))")
             << QStringLiteral("and (MOV_INVOICES.INVOICE_STATE = 0) and (MOV_INVOICES.CONTACTID = :CONTACTID) and "
                               "((MOV_INVOICES.PAYMENT_STATE = 10) or (MOV_INVOICES.PAYMENT_STATE = 20))");
    z->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    z->open();
    const double zahlungen = z->eof() ? 0.0 : z->fieldByIndex(0).asDouble();
    // Open invoices of 300 and 200 with 120 assigned give 380. The difference is not rounded here,
    // so a caller that compares it with a limit has to round first.
    return summe - zahlungen;
}

std::uint8_t HoleGutschriftsBearbeitungsStatusZuRechnung(db::FbTransaction *Transaktion, std::int32_t RechnungsID)
{
    auto c = DokumentCursor(Transaktion);
    c->sql() << QStringLiteral("select PROCESS_STATE_CREDITS") << QStringLiteral("from MOV_PROCESS_INFO_INVOICES")
             << QStringLiteral("where (INSTANCE_ID = :INSTANCE_ID)");
    c->param(QStringLiteral("INSTANCE_ID")).setInteger(RechnungsID);
    c->open();
    const int s = c->eof() ? 3 : c->fieldByIndex(0).asInteger();
    // Values other than 2 and 4 are folded into 3, so callers can rely on exactly three answers
    // and test for "nothing credited" with a single comparison.
    return s == 2 || s == 4 ? std::uint8_t(s) : 3;
}

std::uint8_t ErmittleLoeschModusDerRechnung(db::FbTransaction *Transaktion, std::int32_t RechnungsID)
{
    bool gesperrt = false, archiviert = false;
    std::int32_t id = 0;
    {
        // The block ends the cursor's life before the next query is made; only the values copied
        // into the locals are used afterwards.
        auto c = DokumentCursor(Transaktion);
        c->sql() << QStringLiteral("select ID, LOCKED, LASTPRINTTEMPLATEID, CANCELLED, ARCHIV, INVOICE_STATE")
                 << QStringLiteral("from MOV_INVOICES") << QStringLiteral("where ID = :ID");
        c->param(QStringLiteral("ID")).setInteger(RechnungsID);
        c->open();
        if (c->eof())
            return 0;
        id = c->field(QStringLiteral("ID")).asInteger();
        // Flags are stored as -1 for true, so the comparison is with -1 and not with "other than
        // 0".
        gesperrt = c->field(QStringLiteral("LOCKED")).asInteger() == -1;
        archiviert = c->field(QStringLiteral("ARCHIV")).asInteger() == -1;
    }
    // The order of the checks sets their rank: archived comes before credited, and credited before
    // locked. A locked invoice that is partly credited therefore gives 0, not 1.
    if (archiviert)
        return 0;
    // A partial credit blocks as fully as a complete one, since both 2 and 4 differ from 3.
    if (HoleGutschriftsBearbeitungsStatusZuRechnung(Transaktion, id) != 3)
        return 0;
    return gesperrt ? 1 : 3;
}

bool RechnungsStornierungAufhebenMoeglich(db::FbTransaction *Transaktion, std::int32_t RechnungsID)
{
    // Kind 3 is the invoice, the same number that the invoice class passes to its payment step.
    return keinVerknuepfterVorgangDerArt(Transaktion, 3, RechnungsID);
}

bool BestellungsStornierungAufhebenMoeglich(db::FbTransaction *Transaktion, std::int32_t BestellungsID)
{
    return keinVerknuepfterVorgangDerArt(Transaktion, 7, BestellungsID);
}

bool IstGutschriftKorrekturrechnung(db::FbTransaction *Transaktion, std::int32_t GutschriftsID)
{
    QList<int> ketten;
    {
        auto c = DokumentCursor(Transaktion);
        // The grouping yields each chain once, however many positions share it, so no chain is
        // searched twice below.
        c->sql() << QStringLiteral("select INSTANCECHAIN_ID from MOV_CREDITS_POSITIONS where CREDITID = :CREDITID group by INSTANCECHAIN_ID");
        c->param(QStringLiteral("CREDITID")).setInteger(GutschriftsID);
        c->open();
        // The IDs are collected before the second query starts. IDs below 1 name no chain and are
        // dropped; when none remain, the loop further down does not run and the answer is false.
        for (; !c->eof(); c->next())
            if (const int k = c->fieldByIndex(0).asInteger(); k >= 1)
                ketten << k;
    }
    auto q = DokumentCursor(Transaktion);
    q->sql() << QStringLiteral("select SOURCE_INSTANCE_TYPE")
             << QStringLiteral("from MOV_INSTANCECHAINS_POSITIONS where INSTANCECHAIN_ID = :INSTANCECHAIN_ID");
    for (int k : ketten) {
        // One cursor serves all chains: it has to be closed before the parameter changes and
        // opened again to fetch the rows of the next chain.
        q->close();
        q->param(QStringLiteral("INSTANCECHAIN_ID")).setInteger(k);
        q->open();
        // Kind 4 is the credit note itself. The first step with another source kind settles the
        // answer, and the remaining chains are not read.
        for (; !q->eof(); q->next())
            if (q->fieldByIndex(0).asInteger() != 4)
                return true;
    }
    return false;
}

} // namespace ferolt::documents
