/*
 * Fills pick lists with fixed German texts and the integer codes that go with them. Each of the
 * four public functions hands a lambda to fillList, which clears the list first, so a second call
 * replaces the entries and does not add to them.
 */
#include "StockKindLists.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/PickList.h"

#include <exception>

namespace ferolt::documents {

namespace {

// Runs the filler inside the try, so a standard exception from clearing or adding becomes 254 and
// does not reach the caller. The list may then be partly filled.
template <typename Fill> std::uint8_t fillList(ui::PickItemList &liste, Fill fill)
{
    try {
        liste.clear();
        fill();
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

} // namespace

std::uint8_t BedarfsgenerierungsArtenFuellen(ui::PickItemList &Liste)
{
    return fillList(Liste, [&] {
        Liste.add(QStringLiteral("Keine automatische Bedarfsgenerierung"), 0);
        Liste.add(QStringLiteral("Mindestmengenbezogen (Bestellvorschlag)"), 1);
        Liste.add(QStringLiteral("Mindestmengenbezogen (Direktbestellung)"), 2);
        Liste.add(QStringLiteral("Vorgangsbezogen (Bestellvorschlag)"), 3);
        Liste.add(QStringLiteral("Vorgangsbezogen (Direktbestellung)"), 4);
    });
}

std::uint8_t BuchungsArtenFuellen(ui::PickItemList &Liste, bool OhneKeineAngabe, int Modus)
{
    return fillList(Liste, [&] {
        struct Art
        {
            TBestandsAenderungsTyp typ;
            const char *text;
            bool zugang, abgang;
        };
        // The two flags steer Modus 1 and 2. An entry with both false, such as the purchase
        // receipt, appears under Modus 0 alone. Modus 1 leaves one kind, Modus 2 leaves three.
        static const Art arten[] = {
            {tbaetInventurAenderung, "Inventur-Änderung", false, false},
            {tbaetWareneingangEinkauf, "Wareneingang (Einkauf)", false, false},
            {tbaetWarenausgangVerkauf, "Warenausgang (Verkauf)", false, false},
            {tbaetWarenausgangEigenbedarf, "Warenausgang (Eigenbedarf)", false, true},
            {tbaetWarenausgangSchwund, "Warenausgang (Schwund)", false, true},
            {tbaetPositiveBestandskorrektur, "Positive Bestandskorrektur", true, false},
            {tbaetNegativeBestandskorrektur, "Negative Bestandskorrektur", false, true},
        };
        // This entry depends on its own flag and not on Modus.
        if (!OhneKeineAngabe)
            Liste.add(QStringLiteral("(Keine Angabe)"), int(tbaetKeineAngabe));
        for (const Art &a : arten)
            if (Modus == 0 || (Modus == 1 && a.zugang) || (Modus == 2 && a.abgang))
                Liste.add(QString::fromUtf8(a.text), int(a.typ));
    });
}

std::uint8_t BuchungsVorgangsArtenFuellen(ui::PickItemList &Liste)
{
    return fillList(Liste, [&] {
        Liste.add(QStringLiteral("(k.A.)"), -1);
        Liste.add(QStringLiteral("Lieferschein"), 2);
        Liste.add(QStringLiteral("Rechnung"), 3);
        Liste.add(QStringLiteral("Bestellung"), 7);
        Liste.add(QStringLiteral("Inventur"), 10);
    });
}

std::uint8_t LagerorteFuellen(ui::PickItemList &Liste)
{
    return fillList(Liste, [&] {
        // -1 and 0 are different choices, every area against no area named, so the two must keep
        // separate codes.
        Liste.add(QStringLiteral("(alle)"), -1);
        Liste.add(QStringLiteral("(keine Angabe)"), 0);
        Liste.add(QStringLiteral("Hauptlager"), 1);
    });
}

} // namespace ferolt::documents
