/*
 * Holds the number-range rules of one kind in memory and fills the pick lists from them. A load
 * puts three special entries in front, adds the rows of the company database and sorts them; the
 * fill methods then work on that list without touching the database. The kind of the last load is
 * remembered, so the same list can be refreshed without naming it again. The lookup of a default
 * rule goes past the list and queries the database directly, so it needs no earlier load.
 */
#include "uUN_NummernKreise.h"

#include "LookupListFamily.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "SingleLanguageChecks.h"

#include "platform/db/FbQuery.h"
#include "platform/ui/PickList.h"

namespace ferolt::lookups {

namespace {

// The kinds with a built-in rule: the four contact kinds and products.
bool hatEingebauteRegel(TNummernKreisArt art) { return art <= nkaProdukte; }

// Special entries are never the default and belong to no contact or user; their IDs are 0 or
// negative, which is how the fill methods tell them from stored rules.
TNummernkreisDaten nummernkreisSonderEintrag(std::int32_t id, const QString &text) { return {id, text, false, 0, 0}; }

} // namespace

std::uint8_t TNummernKreise::LetzteArtNeuLaden(db::FbTransaction *Transaktion)
{
    return nkGeladeneArt ? NummernkreisListeAktualisieren(Transaktion, *nkGeladeneArt) : 0;
}

std::uint8_t TNummernKreise::NummernkreisListeAktualisieren(db::FbTransaction *Transaktion, TNummernKreisArt NummernKreisArt)
{
    // Remembered before anything can fail, so a load that ended with 254 can be repeated through
    // LetzteArtNeuLaden.
    nkGeladeneArt = NummernKreisArt;
    nkNummernKreisListe.clear();
    // These three entries go in before the connection is checked, so the list is not empty even
    // after a failed load. Their order matters, because the sort at the end counts on three
    // leading entries.
    nkNummernKreisListe.append(nummernkreisSonderEintrag(0, QStringLiteral("(Nummernkreis auswählen)")));
    nkNummernKreisListe.append(nummernkreisSonderEintrag(-1, QStringLiteral("<neuen Nummernkreis anlegen...>")));
    nkNummernKreisListe.append(nummernkreisSonderEintrag(-2, QString(42, QLatin1Char('-'))));
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    if (!d)
        return 254;
    try {
        db::FbCursor q(d.connection, d.transaction);
        q.sql() << QStringLiteral("select ID, RULE_LABEL, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE ")
                << QStringLiteral("from SUP_NUMERATION_RULES ")
                << QStringLiteral("where ((ASSIGNED_TO = :ASSIGNED_TO) and (ID > 0))");
        // The built-in rule has a negative ID, which the condition ID > 0 shuts out, so it is let
        // in by its own ID. The parameter exists only in this case and must be set under the same
        // test below.
        if (hatEingebauteRegel(NummernKreisArt))
            q.sql() << QStringLiteral(" or (ID = :ID)");
        q.sql() << QStringLiteral("order by RULE_LABEL");
        q.param(QStringLiteral("ASSIGNED_TO")).setInteger(int(NummernKreisArt));
        // The ID follows from the kind's number: a kind with the value 3 asks for rule -103.
        if (hatEingebauteRegel(NummernKreisArt))
            q.param(QStringLiteral("ID")).setInteger(-(100 + int(NummernKreisArt)));
        q.open();
        // The database stores a set flag as -1, so a DEFAULT_RULE of 1 would not count as
        // standard.
        for (; !q.eof(); q.next())
            nkNummernKreisListe.append({q.field(QStringLiteral("ID")).asInteger(),
                                        q.field(QStringLiteral("RULE_LABEL")).asString(),
                                        q.field(QStringLiteral("DEFAULT_RULE")).asInteger() == -1,
                                        q.field(QStringLiteral("CONTACTID")).asInteger(),
                                        q.field(QStringLiteral("USERID")).asInteger()});
        q.close();
    } catch (const std::exception &) {
        return 254;
    }
    // The 3 is the number of special entries appended above and must change with them. A failed
    // read returns before this step, so its rows stay in the order the query delivered.
    sortInGermanOrder(nkNummernKreisListe, 3, [](const TNummernkreisDaten &n) { return n.nkBezeichnung; });
    return 0;
}

std::uint8_t TNummernKreise::ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_NummernKreise,
                                             QString &GesuchterNummernkreis, std::int32_t GesuchteID,
                                             bool MitAuswahlEintrag) const
{
    ui::PickItemList &items = ImageComboBoxProperties_NummernKreise;
    // The list counts as empty only before the first load, since each load puts in the special
    // entries.
    return fillFrame(items, nkNummernKreisListe.isEmpty(), [&] {
        for (const TNummernkreisDaten &n : nkNummernKreisListe) {
            // Compared before the skip below, so the label of entry 0 is found even when that
            // entry gives no item. Without a match this loop leaves the caller's text as it was.
            if (n.nkID == GesuchteID)
                GesuchterNummernkreis = n.nkBezeichnung;
            if (!MitAuswahlEintrag && n.nkID == 0)
                continue;
            items.add(n.nkBezeichnung, QVariant(int(n.nkID)));
        }
    });
}

std::uint8_t TNummernKreise::CheckListBoxFuellen(CheckPickList &CheckListbox_NummernKreise,
                                                 bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
{
    CheckRows rows;
    // Besides the special entries this drops the built-in rule, whose ID is negative; a combo box
    // does offer it.
    for (const TNummernkreisDaten &n : nkNummernKreisListe)
        if (n.nkID > 0)
            rows.append({n.nkBezeichnung, n.nkID});
    // The size passed is that of the whole loaded list, special entries included, not the number
    // of rows collected. A loaded kind without stored rules therefore still reports at least 3.
    return fillSingleLanguageCheck(CheckListbox_NummernKreise, nkNummernKreisListe.size(),
                                   Eintrag_KeineEinschraenkung_Hinzufuegen, rows);
}

std::uint8_t TNummernKreise::CheckComboBoxFuellen(CheckPickList &CheckComboBox_NummernKreise,
                                                  bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
{
    return CheckListBoxFuellen(CheckComboBox_NummernKreise, Eintrag_KeineEinschraenkung_Hinzufuegen);
}

// A result of 0 can mean no default rule, no company connection or a failed read; the caller gets
// no hint which one it was.
std::int32_t TNummernKreise::StandardNummernKreisIDZuNummernKreisArt(db::FbTransaction *Transaktion,
                                                                     TNummernKreisArt ZuNummernKreisart)
{
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    if (!d)
        return 0;
    try {
        db::FbCursor q(d.connection, d.transaction);
        q.sql() << QStringLiteral("select ID from SUP_NUMERATION_RULES")
                << QStringLiteral("where (DEFAULT_RULE = -1) and (ASSIGNED_TO = :ASSIGNED_TO)");
        q.param(QStringLiteral("ASSIGNED_TO")).setInteger(int(ZuNummernKreisart));
        q.open();
        const std::int32_t id = q.eof() ? 0 : q.field(QStringLiteral("ID")).asInteger();
        q.close();
        return id;
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace ferolt::lookups
