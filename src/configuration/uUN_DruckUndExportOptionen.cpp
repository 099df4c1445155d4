/*
 * Keeps the IDs of default print templates and letterheads in two in-memory tables and ties them
 * to 160 settings rows. The getters, the setters and ErmittleEinstellungsID() turn a language into
 * a number 1-8 and a document kind into a row position. describe() walks the same numbers and
 * positions to load or store the whole set, while write() updates one row and then the field that
 * belongs to it. The row formula therefore has to stay the same in describe() and in
 * ErmittleEinstellungsID().
 */
#include "uUN_DruckUndExportOptionen.h"

#include "SettingsRows.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"

namespace ferolt::configuration {

namespace {

// A value outside the enum range counts as language 1, so a lookup can fail on the kind but not on
// the language.
int languageNumber(TSprache s) { return s >= spDeutsch && s <= spItalienisch ? int(s) : 1; }

// Row position of a document kind; -1 outside 0-8.
int position(std::uint8_t art)
{
    if (art <= 5)
        return art;
    // Position 6, the customer-account reminders, has no kind that leads to it, so later kinds
    // move up by one: kind 6 gives 7 (Briefe) and kind 8 gives 9.
    return art <= 8 ? art + 1 : -1;
}

SettingsRows describe(TDruckUndExportOptionen &o)
{
    // The order has to match the pointer list in anPosition(), since p indexes both.
    static const char *const kinds[] = {"Angebote",     "Aufträge",  "Lieferscheine",         "Rechnungen", "Gutschriften",
                                        "Mahnungen",    "Mahnungen Kundenkonto", "Briefe", "Bestellungen", "Preisanfragen"};
    static const char *const languages[] = {"deutsch",   "englisch",   "franzoesisch", "russisch",
                                            "tuerkisch", "chinesisch", "spanisch",     "italienisch"};
    SettingsRows rows(SettingsTable::Global, QStringLiteral("Druck- und Exportoptionen"));
    for (int table = 0; table < 2; ++table) {
        TStandardVorlagen &v = table == 0 ? o.deoStandardDruckVorlagen : o.deoStandardBriefpapiere;
        const QByteArray prefix = table == 0 ? "Standarddruckvorlage " : "Standardbriefpapier ";
        // For table 1, n = 3 and p = 4 the row is 2500 + 20 + 4 = 2524, labelled
        // "Standardbriefpapier Gutschriften (franzoesisch)".
        for (int n = 1; n <= 8; ++n)
            for (int p = 0; p < 10; ++p)
                rows.integer((table == 0 ? 2000 : 2500) + 10 * (n - 1) + p,
                             (prefix + kinds[p] + " (" + languages[n - 1] + ')').constData(), v.sprache(n).anPosition(p), 0);
    }
    return rows;
}

void write(db::FbTransaction *t, bool druck, TSprache s, std::uint8_t art, std::int32_t wert, TDruckUndExportOptionen &o)
{
    const int id = TDruckUndExportOptionen::ErmittleEinstellungsID(druck, s, art);
    if (wert < 0 || id == 0)
        return;
    // The field is set last, so the getters do not report an ID that the row did not take.
    if (!EinstellungsWertSchreiben(t, id, true, QString::number(wert)))
        return;
    if (druck)
        o.SetzeStandardDruckvorlagenID(s, art, wert);
    else
        o.SetzeStandardBriefpapierID(s, art, wert);
}

} // namespace

std::int32_t &TStandardVorlagenIDs::anPosition(int p)
{
    // Bestellungen comes before Preisanfragen here, the reverse of the declaration order in the
    // struct; the row numbers depend on this list.
    std::int32_t *felder[] = {&IDAngebote,     &IDAuftraege, &IDLieferscheine, &IDRechnungen,   &IDGutschriften,
                              &IDMahnungen,    &IDMahnungenKundenKonto, &IDBriefe, &IDBestellungen, &IDPreisanfragen};
    // Clamping keeps the reference valid for a bad position, but 12 would then reach the field of
    // position 9, so callers check the kind first.
    return *felder[std::clamp(p, 0, 9)];
}

TStandardVorlagenIDs &TStandardVorlagen::sprache(int n)
{
    TStandardVorlagenIDs *l[] = {&Deutsch, &Englisch, &Franzoesisch, &Russisch, &Tuerkisch, &Chinesisch, &Spanisch, &Italienisch};
    return *l[std::clamp(n, 1, 8) - 1];
}

int TDruckUndExportOptionen::ErmittleEinstellungsID(bool IstDruckvorlage, TSprache Sprache, std::uint8_t VorgangsArt)
{
    const int p = position(VorgangsArt);
    if (p < 0)
        return 0;
    // A print template in language 6 for kind 7 has position 8 and so row 2000 + 50 + 8 = 2058.
    return (IstDruckvorlage ? 2000 : 2500) + 10 * (languageNumber(Sprache) - 1) + p;
}

// Returns a copy, so changing the result leaves the options as they are.
TStandardVorlagenIDs TDruckUndExportOptionen::deoHoleStandardDruckvorlagenZuSprache(TSprache s) const
{
    return deoStandardDruckVorlagen.sprache(languageNumber(s));
}

TStandardVorlagenIDs TDruckUndExportOptionen::deoHoleStandardBriefpapierZuSprache(TSprache s) const
{
    return deoStandardBriefpapiere.sprache(languageNumber(s));
}

std::int32_t TDruckUndExportOptionen::deoHoleStandardDruckvorlagenIDZuSpracheUndVorgangsArt(TSprache s, std::uint8_t art) const
{
    const int p = position(art);
    // anPosition() refers into a temporary copy here; the number is read out before that copy
    // ends.
    return p < 0 ? 0 : deoHoleStandardDruckvorlagenZuSprache(s).anPosition(p);
}

std::int32_t TDruckUndExportOptionen::deoHoleStandardBriefpapierIDZuSpracheUndVorgangsArt(TSprache s, std::uint8_t art) const
{
    const int p = position(art);
    return p < 0 ? 0 : deoHoleStandardBriefpapierZuSprache(s).anPosition(p);
}

// Changes memory only and takes negative values too; the check for those sits in write().
void TDruckUndExportOptionen::SetzeStandardDruckvorlagenID(TSprache s, std::uint8_t art, std::int32_t wert)
{
    const int p = position(art);
    if (p >= 0)
        deoStandardDruckVorlagen.sprache(languageNumber(s)).anPosition(p) = wert;
}

void TDruckUndExportOptionen::SetzeStandardBriefpapierID(TSprache s, std::uint8_t art, std::int32_t wert)
{
    const int p = position(art);
    if (p >= 0)
        deoStandardBriefpapiere.sprache(languageNumber(s)).anPosition(p) = wert;
}

void TDruckUndExportOptionen::SetzeStandardDruckvorlagenIDInDatenBank(db::FbTransaction *t, TSprache s, std::uint8_t art,
                                                                     std::int32_t wert)
{
    write(t, true, s, art, wert, *this);
}

void TDruckUndExportOptionen::SetzeStandardBriefpapierIDInDatenbank(db::FbTransaction *t, TSprache s, std::uint8_t art,
                                                                    std::int32_t wert)
{
    write(t, false, s, art, wert, *this);
}

std::uint8_t TDruckUndExportOptionen::DruckUndExportOptionenAusDatenbankHolen(db::FbTransaction *t)
{
    return describe(*this).load(t);
}

std::uint8_t TDruckUndExportOptionen::DruckUndExportOptionenInDatenbankSpeichern(db::FbTransaction *t, TDatenSchreiber *w)
{
    return describe(*this).store(t, w);
}

} // namespace ferolt::configuration
