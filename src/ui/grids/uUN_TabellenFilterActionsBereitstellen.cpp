/*
 * Builds the entries that choose how the period strip is shown and keeps a popup menu filled with
 * them. The provider first takes the menu and the overview kind, from which it derives the filter
 * kind, and then empties and refills the menu on each build. The marks and the clicks both work on
 * the current period criteria of the shared glTabellenfilter registry, so these must belong to the
 * overview whose menu is shown.
 */
#include "uUN_TabellenFilterActionsBereitstellen.h"

#include "uFR_TabellenfilterZeitraum01.h"
#include "uUN_Tabellenfilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"

#include <QActionGroup>
#include <QMenu>

void ZeitraumAnsichtsEintraegeHinzufuegen(QMenu *Menu, TUebersichtsArt UebersichtsArt, std::function<void()> nachKlick)
{
    if (!Menu)
        return;
    struct Eintrag
    {
        const char *name;
        const char *text;
        TTabellenfilterZeitraumAnsichtsOption option;
    };
    static const Eintrag eintraege[] = {
        {"ZeitraumfilterAusblenden", "Ausblenden", tfzaoAusgeblendet},
        {"ZeitraumfilterKomplett", "Komplett", tfzaoKomplett},
        {"ZeitraumfilterDetailliert", "Detailliert", tfzaoDetails},
        {"ZeitraumfilterSchnellauswahl", "Schnellauswahl", tfzaoSchnellauswahl},
    };
    // Without a registry or current criteria the entries are still added, but none is checked.
    TTabellenfilter *r = glTabellenfilter();
    const TUebersichtsFilterKriterienZeitraum *k = r ? r->tfAktuelleUebersichtsFilterKriterienZeitraum : nullptr;
    auto *gruppe = new QActionGroup(Menu);
    gruppe->setExclusive(true);
    for (const Eintrag &e : eintraege) {
        QAction *a = Menu->addAction(QString::fromUtf8(e.text));
        a->setObjectName(QString::fromLatin1(e.name));
        a->setCheckable(true);
        a->setChecked(k && k->ufkzAnsichtsOption == e.option);
        gruppe->addAction(a);
        const TTabellenfilterZeitraumAnsichtsOption option = e.option;
        // The criteria are looked up again at the click, so the option goes to those current by
        // then; UebersichtsArt just selects the strip to refresh. The option must be stored before
        // the refresh, and nachKlick comes last so that it meets the new state.
        QObject::connect(a, &QAction::triggered, Menu, [option, UebersichtsArt, nachKlick] {
            if (TTabellenfilter *reg = glTabellenfilter())
                if (reg->tfAktuelleUebersichtsFilterKriterienZeitraum)
                    reg->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzAnsichtsOption = option;
            TabellenfilterZeitraumAktualisieren(UebersichtsArt);
            if (nachKlick)
                nachKlick();
        });
    }
}

std::uint8_t TTabellenFilterActionsBereitstellen::AktualisiereTabellenFilterZeiger(QMenu *AktuellesPopupMenu,
                                                                                 TUebersichtsArt AktuelleUebersichtsArt)
{
    if (!AktuellesPopupMenu)
        return 254;
    tfabPopupMenu = AktuellesPopupMenu;
    tfabUebersichtsArt = AktuelleUebersichtsArt;
    tfabTabellenfilterArt = UebersichtsArtZuTabellenfilterArt(AktuelleUebersichtsArt);
    return 0;
}

std::uint8_t TTabellenFilterActionsBereitstellen::ErgaenzeMenuEintraege()
{
    if (!tfabPopupMenu)
        return 255;
    tfabPopupMenu->setUpdatesEnabled(false);
    // Turns the menu's updates on again however the method is left.
    struct Ende
    {
        QMenu *m;
        ~Ende() { m->setUpdatesEnabled(true); }
    } ende{tfabPopupMenu};
    // Actions with another parent are taken out but not deleted, as their owner may still use
    // them.
    for (QAction *a : tfabPopupMenu->actions()) {
        tfabPopupMenu->removeAction(a);
        if (a->parent() == tfabPopupMenu)
            delete a;
    }
    // The groups are children of the menu, not entries of it, so the loop above misses them and
    // each rebuild would leave one more behind.
    qDeleteAll(tfabPopupMenu->findChildren<QActionGroup *>(QString(), Qt::FindDirectChildrenOnly));
    // For another filter kind the menu stays empty and the result is still 0. Both events are read
    // at the click, so they may be set after the build.
    if (tfabTabellenfilterArt == tfaZeitraum)
        ZeitraumAnsichtsEintraegeHinzufuegen(tfabPopupMenu, tfabUebersichtsArt, [this] {
            if (ButtonAnpassungsEvent)
                ButtonAnpassungsEvent(this);
            if (tfaMenuItemClickEvent)
                tfaMenuItemClickEvent(this);
        });
    return 0;
}
