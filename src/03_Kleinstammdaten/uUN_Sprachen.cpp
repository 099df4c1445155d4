/*
 * Keeps a fixed table of language names and serves pick lists and searches from it, without a
 * database. SprachenAktualisieren has to run first, because the other methods read the names it
 * writes. Name is the common access path and does the range checks, so the fill methods and the
 * label search need none of their own.
 */
#include "uUN_Sprachen.h"

#include "LookupListFamily.h"

namespace ferolt::lookups {

std::uint8_t TSprachen::SprachenAktualisieren()
{
    static const char *const deutsch[9] = {"Alle", "Deutsch", "Englisch", "Französisch", "Russisch",
                                           "Türkisch", "Chinesisch", "Spanisch", "Italienisch"};
    static const char *const englisch[9] = {"All", "German", "English", "French", "Russian",
                                            "Turkish", "Chinese", "Spanish", "Italian"};
    // Nine languages (0 stands for all) times eight display languages, stored flat. Language 2 in
    // display language 1 lands at 2 * 8 + 1 - 1 = 16, and the last entry at 71. Only display
    // language 1 gets German names; the other seven get the English ones.
    for (int l = 0; l <= 8; ++l)
        for (int d = 1; d <= 8; ++d)
            spSprachenTabelle[std::size_t(l * 8 + d - 1)] = QString::fromUtf8(d == 1 ? deutsch[l] : englisch[l]);
    return 0;
}

QString TSprachen::Name(int sprache, TSprache anzeigeSprache) const
{
    if (sprache < 0 || sprache > 8)
        return QString();
    // An invalid display language falls back to 1, thus to German, whereas an invalid language
    // gives an empty text. The index is never below 0 or above 71.
    const int d = anzeigeSprache >= spDeutsch && anzeigeSprache <= spItalienisch ? int(anzeigeSprache) : 1;
    return spSprachenTabelle[std::size_t(sprache * 8 + d - 1)];
}

// GesuchteSprache picks the language the names are shown in; it does not select an entry.
std::uint8_t TSprachen::ComboboxFuellen(ui::PickItemList &items, TSprache GesuchteSprache, bool Eintrag_Alle_Hinzufuegen) const
{
    return fillFrame(items, false, [&] {
        // The new list is built aside and moved in at the end, so the target is replaced in one
        // step.
        ui::PickItemList out;
        for (int l = Eintrag_Alle_Hinzufuegen ? 0 : 1; l <= 8; ++l)
            out.add(Name(l, GesuchteSprache), QVariant(l), l);
        items = std::move(out);
    });
}

std::uint8_t TSprachen::CheckListBoxFuellen(CheckPickList &target, TSprache GesuchteSprache, bool AlleAuswaehlen,
                                            bool Eintrag_Alle_Hinzufuegen) const
{
    return fillFrame(target.items, false, [&] {
        ui::PickItemList out;
        for (int l = Eintrag_Alle_Hinzufuegen ? 0 : 1; l <= 8; ++l) {
            ui::PickItem item;
            item.description = Name(l, GesuchteSprache);
            item.value = l;
            item.imageIndex = l;
            item.tag = l;
            // AlleAuswaehlen applies to each item alike, the leading "Alle" entry included.
            item.checked = AlleAuswaehlen;
            out.add(item);
        }
        target.items = std::move(out);
    });
}

std::int32_t TSprachen::IDZuBezeichnung(const QString &AktuelleBezeichnung) const
{
    // Searches the German names only: "englisch" gives 2, while "English" gives 0. That 0 is also
    // the ID of "Alle", so a miss looks the same as a hit on it.
    for (int l = 0; l <= 8; ++l)
        if (equalsIgnoringAsciiCase(Name(l, spDeutsch), AktuelleBezeichnung))
            return l;
    return 0;
}

std::int32_t TSprachen::IDalsZahlZuIDalsText(const QString &AktuelleIDalsText) const
{
    std::int32_t n = 0;
    // Text that is no number and numbers outside 0 to 8 both give 0: "3" yields 3, "9" yields 0.
    return parseStrictInt(AktuelleIDalsText, n) && n >= 0 && n <= 8 ? n : 0;
}

} // namespace ferolt::lookups
