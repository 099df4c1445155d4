/*
 * Caches the VAT rates valid in one year and offers them per country in pick lists. A load puts
 * three special rows first and then splits each database row into up to four entries, one per tax
 * code. An entry's msID is therefore the tax code 1 to 4 and not a database ID; it repeats from
 * country to country and identifies a rate only together with msLandID. The direct rate lookup at
 * the end bypasses this cache and asks the configuration class.
 */
#include "uUN_MehrwertSteuerSaetze.h"

#include "LookupListFamily.h"
#include "LookupLists.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"

#include <QDate>

namespace ferolt::lookups {

namespace {

// Returns 0 both for an unknown code and when there are no lookup lists. It searches the cached
// country table, so the countries have to be loaded before rates can be matched to a country.
std::int32_t landZuCode(const QString &code)
{
    const LookupLists *l = LookupLists::current();
    return l ? l->ksdLaender.IDZuISOCodeAlpha2Holen(code, spDeutsch) : 0;
}

} // namespace

QString TMehrwertSteuerSaetze::formatiereSatz(double prozent)
{
    const TGlobal *g = Global();
    QString format = g && g->glInstallation ? g->glInstallation->isFormatierungMwStSatze : QString();
    // The default format gives two decimals and, through the doubled sign, one percent sign. A
    // configured format must likewise expect a single floating-point value.
    if (format.isEmpty())
        format = QStringLiteral("%2.2f %%");
    return ferolt::format::formatPrintf(format, prozent);
}

std::uint8_t TMehrwertSteuerSaetze::MehrwertSteuerSatzListeAktualisieren(db::FbTransaction *Transaktion)
{
    return MehrwertSteuerSatzListeAktualisierenFuerJahr(Transaktion, QDate::currentDate().year());
}

std::uint8_t TMehrwertSteuerSaetze::MehrwertSteuerSatzListeAktualisierenFuerJahr(db::FbTransaction *Transaktion, int Jahr)
{
    // The special rows are added before the database is contacted. If the load fails, the rates of
    // the previous load are gone, but the rows -1, -2 and 0 are still there.
    mssMehrwertSteuerSatzListe.clear();
    mssMehrwertSteuerSatzListe.append({-1, -1, QStringLiteral("<neuen MwSt-Satz anlegen...>"), 0.0});
    mssMehrwertSteuerSatzListe.append({-2, -1, QString(42, QLatin1Char('-')), 0.0});
    mssMehrwertSteuerSatzListe.append({0, -1, formatiereSatz(0.0), 0.0});

    db::FbConnection *c = nullptr;
    db::FbTransaction *t = nullptr;
    if (!companyConnection(Transaktion, c, t))
        return 254;
    try {
        db::FbCursor q(c, t);
        q.sql() << QStringLiteral("select ID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, COUNTRYID")
                << QStringLiteral("from SUP_VATCODES")
                << QStringLiteral("where (ID > 0) and (YEAR_FROM <= :YEAR_FROM) and (YEAR_UNTIL >= :YEAR_UNTIL) order by YEAR_FROM");
        // Both parameters get the same year, so a row counts when the year lies within its span,
        // both ends included. A row from 2007 to 2020 is found for 2007 and for 2020.
        q.param(QStringLiteral("YEAR_FROM")).setInteger(Jahr);
        q.param(QStringLiteral("YEAR_UNTIL")).setInteger(Jahr);
        q.open();
        for (; !q.eof(); q.next()) {
            const std::int32_t land = q.field(QStringLiteral("COUNTRYID")).asInteger();
            for (int slot = 1; slot <= 4; ++slot) {
                const double satz = q.field(QStringLiteral("VAT%1_PERCENT").arg(slot)).asDouble();
                // Unused slots hold 0 and are skipped; the zero rate is already present as row 0.
                // A country with 19, 7, 0 and 0 yields the entries 1 with 19 and 2 with 7.
                if (satz != 0.0)
                    mssMehrwertSteuerSatzListe.append({slot, land, formatiereSatz(satz), satz});
            }
        }
        q.close();
    } catch (const std::exception &) {
        return 254;
    }
    return 0;
}

std::uint8_t TMehrwertSteuerSaetze::ComboboxFuellen(ui::PickItemList &items, QString &GesuchterMehrwertSteuerSatz,
                                                    std::int32_t GesuchteID, const QString &LaenderCode, bool GridSpalte) const
{
    const std::int32_t land = landZuCode(LaenderCode);
    return fillFrame(items, mssMehrwertSteuerSatzListe.isEmpty(), [&] {
        ui::PickItemList out;
        for (const TMehrwertSteuerSatz &s : mssMehrwertSteuerSatzListe) {
            const bool sonder = s.msID <= 0;
            const bool desLandes = !sonder && s.msLandID == land;
            // The sought rate is the country's own: another country's same code showed a wrong rate.
            if (s.msID == GesuchteID && (sonder || desLandes))
                GesuchterMehrwertSteuerSatz = s.msBezeichnung;
            // Grid columns offer the zero rate and the country's own rates. Outside a grid the
            // rows -1 and -2 are offered as well.
            const bool angeboten = GridSpalte ? (s.msID == 0 || desLandes) : (sonder || desLandes);
            if (angeboten)
                out.add(s.msBezeichnung, QVariant(int(s.msID)));
        }
        items = std::move(out);
    });
}

std::uint8_t TMehrwertSteuerSaetze::CheckListBoxFuellen(CheckPickList &target, bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
{
    return fillFrame(target.items, mssMehrwertSteuerSatzListe.isEmpty(), [&] {
        // The size includes the three special rows, which are not listed here, so the format
        // already changes from 62 rates on.
        if (mssMehrwertSteuerSatzListe.size() > 64)
            target.format = CheckValueFormat::StatesString;
        ui::PickItemList out;
        if (Eintrag_KeineEinschraenkung_Hinzufuegen)
            out.add(keineEinschraenkungText(), QVariant(-1), -1, -1);
        for (const TMehrwertSteuerSatz &s : mssMehrwertSteuerSatzListe)
            if (s.msID > 0)
                out.add(s.msBezeichnung, QVariant(int(s.msID)), -1, s.msID);
        target.items = std::move(out);
    });
}

std::uint8_t TMehrwertSteuerSaetze::CheckComboBoxFuellen(CheckPickList &target, bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
{
    return CheckListBoxFuellen(target, Eintrag_KeineEinschraenkung_Hinzufuegen);
}

double TMehrwertSteuerSaetze::SteuerSatzZuSteuerCodeUndLaenderCode(std::int32_t ZuSteuerCode, const QString &LaenderCode) const
{
    // Keeps the array index below within 0 to 3. Code 0, the zero rate, also ends here with the
    // right result.
    if (ZuSteuerCode < 1 || ZuSteuerCode > 4)
        return 0.0;
    // The namespace is required, since the bare name means the class of this method. The rate is
    // taken for the current year, no matter which year the cached list was loaded for.
    const ferolt::configuration::TMehrwertSteuerSaetze tabelle;
    const auto s = tabelle.MehrWertSteuerSaetzeFuerJahrUndLaenderCode(nullptr, QDate::currentDate().year(), LaenderCode);
    const double saetze[] = {s.MwStSatz1, s.MwStSatz2, s.MwStSatz3, s.MwStSatz4};
    return saetze[ZuSteuerCode - 1];
}

} // namespace ferolt::lookups
