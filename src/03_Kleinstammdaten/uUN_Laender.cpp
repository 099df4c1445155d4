/*
 * Loads countries and regions through LookupList and answers the lookups between IDs, codes and
 * names from the cached tables. Each table row holds one entry per language slot; the pick lists
 * read slot 1, while the lookups by code, name or ID use the slot of the requested language. Rows
 * with an ID below 1 are special rows of the pick lists and not real countries or regions, so
 * several methods treat them separately. SetzeStandardLand is the one method here that writes to
 * the database itself.
 */
#include "uUN_Laender.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbQuery.h"

namespace ferolt::lookups {

namespace {

// The result is never empty: without a global object, without installation data or with an empty
// country the answer is DE. Callers can compare it without a further check.
QString installationsLand()
{
    const TGlobal *g = Global();
    if (g && g->glInstallation && !g->glInstallation->isLand.isEmpty())
        return g->glInstallation->isLand;
    return QStringLiteral("DE");
}

} // namespace

const LookupListSpec &LandTraits::spec()
{
    // Built once on the first call and then shared. The lambda sets the members by name, so those
    // not mentioned keep the initial values of LookupListSpec.
    static const LookupListSpec s = [] {
        LookupListSpec l;
        l.sql = {QStringLiteral("select ID, COUNTRY_L01, COUNTRY_L02, COUNTRY_L03, COUNTRY_L04, COUNTRY_L05, COUNTRY_L06, "
                                "COUNTRY_L07, COUNTRY_L08, COUNTRY_L09,"),
                 QStringLiteral("COUNTRY_L10, PREFIX, CODE, ALPHA_2, ALPHA_3, ALPHA_N, DEFAULT_COUNTRY"),
                 QStringLiteral("from SUP_COUNTRIES "), QStringLiteral("where ID > 0 order by COUNTRY_L01")};
        l.chooseText = QStringLiteral("(Land auswählen)");
        l.newEntryText = QStringLiteral("<neues Land anlegen...>");
        l.defaultColumn = QStringLiteral("DEFAULT_COUNTRY");
        // The label columns are called COUNTRY_L01 to COUNTRY_L10 in this table, so the stem has
        // to match the column names in the query above.
        l.labelStem = QStringLiteral("COUNTRY");
        return l;
    }();
    return s;
}

void LandTraits::readRow(Entry &e, db::DataSet &row)
{
    e.lVorwahl = rowText(row, QStringLiteral("PREFIX"));
    e.lKuerzel = rowText(row, QStringLiteral("CODE"));
    e.lISOCodeAlpha2 = rowText(row, QStringLiteral("ALPHA_2"));
    e.lISOCodeAlpha3 = rowText(row, QStringLiteral("ALPHA_3"));
    // ISO 3166 numeric codes have at most three digits, such as 276 for Germany, so the narrowing
    // to 16 bits loses nothing.
    e.lISOCodeNumerisch = std::int16_t(rowInteger(row, QStringLiteral("ALPHA_N")));
}

void LandTraits::prepareSpecialRow(Entry &e)
{
    // Row -1 gets -n-, row -2 gets -t- and row 0 an empty code. The same text goes into each code
    // field, so a search by any of them can meet a special row; idWhere therefore checks the ID of
    // its hit.
    const QString code = e.lID == -1 ? QStringLiteral("-n-") : e.lID == -2 ? QStringLiteral("-t-") : QString();
    e.lKuerzel = e.lISOCodeAlpha2 = e.lISOCodeAlpha3 = e.lVorwahl = code;
}

std::uint8_t TLaender::LaenderlisteAktualisieren(db::FbTransaction *Transaktion)
{
    const std::uint8_t status = reload(Transaktion);
    // Has to come after the reload, because ID -1 then shows that no row was marked as default.
    // The replacement is set in memory only; the database keeps its state.
    if (m_standard.lID == -1) {
        const QString land = installationsLand().toUpper();
        for (const TLaenderListe &l : m_table) {
            // Both sides are in capitals, so a code stored as "at" still finds AT. The ID test
            // keeps special rows from becoming the default country.
            if (l[1].lID > 0 && l[1].lISOCodeAlpha2.toUpper() == land) {
                m_standard = l[1];
                break;
            }
        }
    }
    return status;
}

TLand TLaender::ldHoleEintrag(int Index) const
{
    // The empty entry has ID 0, just like the choose row, so the ID alone does not tell a caller
    // that the index was out of range.
    return Index >= 0 && Index < m_table.size() ? m_table[Index][1] : TLand{};
}

std::uint8_t TLaender::ComboboxFuellen(ui::PickItemList &items, QString &GesuchtesLand, std::int32_t GesuchteID,
                                       bool GridSpalte, bool NullWertMitBezeichnung) const
{
    return fillFrame(items, m_table.isEmpty(), [&] {
        // The items are collected in a local list and moved over at the end, so an exception while
        // building does not leave a half-filled list.
        ui::PickItemList out;
        for (const TLaenderListe &l : m_table) {
            const TLand &e = l[1];
            // Must stay ahead of the grid test below: a sought ID of -1 or -2 still delivers its
            // code in a grid column, although that row is not offered there.
            if (e.lID == GesuchteID)
                GesuchtesLand = e.lISOCodeAlpha2;
            if (GridSpalte && e.lID < 0)
                continue;
            QString text = e.lBezeichnung;
            // A grid cell shows either the "not stated" text or nothing for row 0, while a normal
            // combo box keeps the choose text.
            if (GridSpalte && e.lID == 0)
                text = NullWertMitBezeichnung ? keineAngabeText() : QString();
            out.add(text, e.lID == 0 ? QVariant() : QVariant(e.lISOCodeAlpha2));
        }
        items = std::move(out);
    });
}

std::uint8_t TLaender::ComboboxFuellenMitIDAlsWert(ui::PickItemList &items, std::int32_t &) const
{
    // Offers every row of the table, and row 0 has the value 0 here, not Null as in
    // ComboboxFuellen.
    return fillFrame(items, m_table.isEmpty(), [&] {
        ui::PickItemList out;
        for (const TLaenderListe &l : m_table)
            out.add(l[1].lBezeichnung, QVariant(int(l[1].lID)));
        items = std::move(out);
    });
}

QString TLaender::BezeichnungZuISOCodeAlpha2Holen(const QString &ISOCode, TSprache Sprache) const
{
    for (const TLaenderListe &l : m_table) {
        // The language is used directly as slot index, so it must be a value for which the rows
        // have a slot.
        const TLand &e = l[int(Sprache)];
        if (e.lISOCodeAlpha2 == ISOCode) {
            // Foreign countries are written in capitals in German address blocks.
            return installationsLand() == QLatin1String("DE") ? e.lBezeichnung.toUpper() : e.lBezeichnung;
        }
    }
    return QString();
}

// Shared search behind the three ID lookups; the member pointer selects the field to compare. The
// first hit decides. If that is a special row, the answer is 0, the same as for no hit, so callers
// need to test for 0 alone.
std::int32_t TLaender::idWhere(const QString &text, TSprache sprache, QString TLand::*field) const
{
    for (const TLaenderListe &l : m_table) {
        const TLand &e = l[int(sprache)];
        if (e.*field == text)
            return e.lID >= 1 ? e.lID : 0;
    }
    return 0;
}

std::int32_t TLaender::IDZuISOCodeAlpha2Holen(const QString &ISOCode, TSprache Sprache) const
{
    return idWhere(ISOCode, Sprache, &TLand::lISOCodeAlpha2);
}

std::int32_t TLaender::IDZuISOCodeAlpha3Holen(const QString &ISOCode, TSprache Sprache) const
{
    return idWhere(ISOCode, Sprache, &TLand::lISOCodeAlpha3);
}

std::int32_t TLaender::IDZuBezeichnungHolen(const QString &Bezeichnung, TSprache Sprache) const
{
    return idWhere(Bezeichnung, Sprache, &TLand::lBezeichnung);
}

QString TLaender::ISOCodeZuIDHolen(std::int32_t ID, TSprache Sprache) const
{
    // Special rows are not skipped, so an ID below 1 returns whatever code that row carries.
    for (const TLaenderListe &l : m_table)
        if (l[int(Sprache)].lID == ID)
            return l[int(Sprache)].lISOCodeAlpha2;
    return QString();
}

std::uint8_t TLaender::SetzeStandardLand(db::FbTransaction *Transaktion, const QString &ISOCode) const
{
    if (ISOCode.isEmpty())
        return 0;
    const TLand *gefunden = nullptr;
    for (const TLaenderListe &l : m_table) {
        if (equalsIgnoringAsciiCase(l[1].lISOCodeAlpha2, ISOCode)) {
            // Points into m_table. This holds until the update below because the method is const
            // and does not reload the table.
            gefunden = &l[1];
            break;
        }
    }
    // A special row's code or no listed country: nothing to change.
    if (!gefunden || gefunden->lID < 1 || gefunden->lStandard)
        return 0;
    // One statement: there is never a moment with no or two defaults, and a row held by another
    // user makes the whole change fail.
    db::FbConnection *c = nullptr;
    db::FbTransaction *t = nullptr;
    if (!companyConnection(Transaktion, c, t))
        return 254;
    try {
        db::FbQuery q(c, t);
        // With ID 5 chosen, row 5 gets -1, the stored form of true, and the other rows with a
        // positive ID get 0. Rows with ID 0 or below are left alone.
        q.sql() << QStringLiteral("update SUP_COUNTRIES") << QStringLiteral("set DEFAULT_COUNTRY = iif(ID = :ID, -1, 0)")
                << QStringLiteral("where (ID > 0)");
        q.param(QStringLiteral("ID")).setInteger(gefunden->lID);
        q.execute();
    } catch (const std::exception &) {
        // Database errors end here as a status value; callers have to check the result, as no
        // exception reaches them.
        return 254;
    }
    return 0;
}

const LookupListSpec &BundeslandTraits::spec()
{
    static const LookupListSpec s = [] {
        LookupListSpec l;
        l.sql = {QStringLiteral("select ID, REGIONNAME_L01, REGIONNAME_L02, REGIONNAME_L03, REGIONNAME_L04, REGIONNAME_L05, "
                                "REGIONNAME_L06, REGIONNAME_L07, REGIONNAME_L08, REGIONNAME_L09, REGIONNAME_L10, COUNTRY, REGIONCODE "),
                 QStringLiteral("from SYS_COUNTRY_REGIONS "), QStringLiteral("where ID > 0 order by REGIONNAME_L01")};
        l.chooseText = QStringLiteral("(Bundesland auswählen)");
        // Switches off the row for creating a new entry, so no newEntryText is set either.
        l.newEntryRow = false;
        l.labelStem = QStringLiteral("REGIONNAME");
        return l;
    }();
    return s;
}

void BundeslandTraits::readRow(Entry &e, db::DataSet &row)
{
    e.blLand = rowText(row, QStringLiteral("COUNTRY"));
    e.blCode = std::int16_t(rowInteger(row, QStringLiteral("REGIONCODE")));
}

void BundeslandTraits::prepareSpecialRow(Entry &e)
{
    // Only row -2 gets marks of its own; other special rows keep an empty country and code 0.
    if (e.blID == -2) {
        e.blLand = QStringLiteral("-t-");
        e.blCode = -2;
    }
}

std::uint8_t TBundeslaender::ComboboxFuellen(ui::PickItemList &items, QString &GesuchtesBundesland, std::int32_t GesuchteID,
                                             const QString &GesuchtesLand) const
{
    return fillFrame(items, m_table.isEmpty(), [&] {
        ui::PickItemList out;
        for (const TBundeslaenderListe &l : m_table) {
            const TBundesland &e = l[1];
            // The sought text is the region code, whereas the item value further down is the ID,
            // so the two must not be mixed. The match comes before the country filter, so a region
            // of another country is still reported.
            if (e.blID == GesuchteID)
                GesuchtesBundesland = QString::number(e.blCode);
            if (!GesuchtesLand.isEmpty() && e.blID > 0 && e.blLand != GesuchtesLand)
                continue;
            QString text = e.blBezeichnung;
            // Without a country filter equal names could not be told apart, so a region Tirol with
            // country AT appears as "Tirol (AT)". Special rows keep their plain text.
            if (GesuchtesLand.isEmpty() && e.blID >= 1)
                text += QStringLiteral(" (") + e.blLand + QLatin1Char(')');
            out.add(text, e.blID == 0 ? QVariant() : QVariant(int(e.blID)));
        }
        items = std::move(out);
    });
}

QString TBundeslaender::BezeichnungZuCodeHolen(std::int16_t Code, TSprache Sprache) const
{
    // The loop runs on after a hit and a later row replaces the name. A break would change the
    // result when a code occurs more than once.
    QString name;
    for (const TBundeslaenderListe &l : m_table)
        if (l[int(Sprache)].blCode == Code)
            name = l[int(Sprache)].blBezeichnung;
    return name;
}

std::int8_t TBundeslaender::RegiondatenZuIDHolen(db::FbTransaction *, std::int32_t RegionID, TBundesland &RegionDaten,
                                                 TSprache Sprache) const
{
    if (m_table.isEmpty())
        return 0;
    // Stays -1 if no row matches. The earlier return of 0 lets callers tell a table without rows
    // from an unknown ID.
    std::int8_t ergebnis = -1;
    for (const TBundeslaenderListe &l : m_table) {
        if (l[int(Sprache)].blID == RegionID) {
            RegionDaten = l[int(Sprache)];
            ergebnis = 1;
        }
    }
    return ergebnis;
}

} // namespace ferolt::lookups
