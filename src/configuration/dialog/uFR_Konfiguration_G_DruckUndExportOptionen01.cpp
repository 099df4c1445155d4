/*
 * Builds the page on which a default print template and a default letterhead are chosen for each
 * language and document kind. The choices live in two in-memory tables of the data module: the
 * combo boxes display them and write each user choice straight back. EinstellungenUebernehmen
 * therefore reads the tables and not the widgets. The constructor must build both grids before
 * fuellen runs, because that method reaches the combo boxes through the arrays filled during
 * building.
 */
#include "uFR_Konfiguration_G_DruckUndExportOptionen01.h"

#include "KonfigurationsSeiten.h"
#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/PickListWidgets.h"
#include "reporting/uUN_Reportvorlagen.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ferolt::configurationdialog {

namespace {

// Serves both the navigation lookup in the constructor and the registration at the end; the two
// must agree.
constexpr int LinkIndex = 11;
// The fillers mark no template as the one used last.
constexpr std::int32_t KeineZuletztVerwendete = -1000;

// The position is the table column, so the order must match the columns of
// TStandardVorlagenTabelle. rasterErzeugen reads with at(), which needs an entry for each column.
// The list is static, which keeps the returned reference valid.
const QStringList &druckvorlagenBeschriftungen()
{
    static const QStringList l{QStringLiteral("Angebote"),      QStringLiteral("Auftraege"),     QStringLiteral("Lieferscheine"),
                               QStringLiteral("Rechnungen"),    QStringLiteral("Gutschriften"),  QStringLiteral("Mahnungen"),
                               QStringLiteral("Briefe"),        QStringLiteral("Preisanfragen"), QStringLiteral("Bestellungen")};
    return l;
}

const QStringList &briefpapierBeschriftungen()
{
    // Derived once from the print template captions, with only index 1 respelled. Changing the
    // copy detaches it, so the source list stays as it is.
    static const QStringList l = [] {
        QStringList b = druckvorlagenBeschriftungen();
        b[1] = QStringLiteral("Aufträge");
        return b;
    }();
    return l;
}

} // namespace

TFR_Konfiguration_G_DruckUndExportOptionen01::TFR_Konfiguration_G_DruckUndExportOptionen01(TFO_KonfigurationAnzeigenDM &dm,
                                                                                           QWidget *parent)
    : ConfigurationPage(dm, QStringLiteral("TFR_Konfiguration_G_DruckUndExportOptionen01"), parent)
{
    GruppeHinzufuegen(ferolt::configuration::KonfigurationsNavigationsGruppeHolen(LinkIndex, 0),
                      QStringLiteral("Optionen für Druckvorlagen"),
                      rasterErzeugen(QStringLiteral("cxGridStandardDruckvorlagen"), QStringLiteral("Standard-Druckvorlagen"),
                                     dm.SQLMemTableStandardDruckvorlagen, druckvorlagenBeschriftungen(), m_druckvorlagen),
                      vkfb_G_StandardDruckvorlagen);
    GruppeHinzufuegen(QStringLiteral("dxNavBarGlobaleGruppe9GroupBriefpapiere"), QStringLiteral("Optionen für Briefpapiere"),
                      rasterErzeugen(QStringLiteral("cxGridStandardBriefpapiere"), QStringLiteral("Standard-Briefpapiere"),
                                     dm.SQLMemTableStandardBriefpapiere, briefpapierBeschriftungen(), m_briefpapiere),
                      vkfb_G_StandardBriefpapiere);
    fuellen();
}

// Used for both grids; the table, captions and target array passed in make the difference. The
// table is kept by reference in the handlers below and so must outlive the page's widgets.
QWidget *TFR_Konfiguration_G_DruckUndExportOptionen01::rasterErzeugen(const QString &name, const QString &titel,
                                                                      TStandardVorlagenTabelle &tabelle,
                                                                      const QStringList &beschriftungen, Auswahlen &auswahlen)
{
    auto *box = new QGroupBox(titel);
    box->setObjectName(name + QStringLiteral("Box"));
    auto *l = new QVBoxLayout(box);
    auto *raster = new QWidget(box);
    // Sprachen finds the grid by this exact name, which is why the surrounding box gets the suffix
    // "Box".
    raster->setObjectName(name);
    auto *rl = new QVBoxLayout(raster);
    rl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(raster);
    // One section per language, all open: the language's card with one choice per document kind.
    for (int zeile = 0; zeile < tabelle.Anzahl(); ++zeile) {
        const TStandardVorlagenTabelle::Zeile &z = tabelle.at(zeile);
        auto *sprache = new ferolt::ui::CollapsibleSection(z.LANGUAGE_NAME, raster);
        sprache->setObjectName(name + QStringLiteral("DBCardView") + z.LANGUAGE_NAME);
        auto *karte = new QWidget;
        auto *form = new QFormLayout(karte);
        form->setContentsMargins(7, 0, 0, 4);
        for (int spalte = 0; spalte < TStandardVorlagenTabelle::AnzahlSpalten; ++spalte) {
            auto *auswahl = new ferolt::ui::ImageComboBox(karte);
            auswahl->setObjectName(tabelle.SpaltenName(spalte));
            form->addRow(beschriftungen.at(spalte), auswahl);
            const int sprachNummer = z.LANGUAGE_ID;
            // Qt emits activated on a user's choice and not on a change made by code, so filling
            // the boxes does not write to the table. The row is looked up by language on each
            // choice instead of keeping a pointer to it; if the language has no row any more, the
            // choice is dropped.
            connect(auswahl, &QComboBox::activated, this, [&tabelle, auswahl, sprachNummer, spalte] {
                if (TStandardVorlagenTabelle::Zeile *r = tabelle.SpracheZeile(sprachNummer))
                    r->IDs[size_t(spalte)] = auswahl->value().toInt();
            });
            // Languages 1 to 8 map to indexes 0 to 7, so language 3 is stored at index 2. The
            // check keeps other numbers from writing outside the array; their cards are built but
            // cannot be reached through Auswahl.
            if (sprachNummer >= 1 && sprachNummer <= 8)
                auswahlen[size_t(sprachNummer - 1)][size_t(spalte)] = auswahl;
        }
        sprache->setContent(karte);
        rl->addWidget(sprache);
    }
    return box;
}

// Goes through languages and columns and gives each box its entries and its stored default. The
// print templates are read into a local object here, while the letterheads come from the data
// module and must already be set.
void TFR_Konfiguration_G_DruckUndExportOptionen01::fuellen()
{
    TReportvorlagen vorlagen;
    vorlagen.VorlagenEinlesen(Daten().Transaktion(), vkVorgangsDruckvorlagen);
    TReportvorlagen &briefpapiere = *Daten().BriefpapierVorlagen;
    // The entries are set before the value, since the value is to be selected among them. The
    // blocker silences the box until the lambda returns.
    const auto anzeigen = [](ferolt::ui::ImageComboBox *auswahl, const ferolt::ui::PickItemList &items, std::int32_t wert) {
        const QSignalBlocker block(auswahl);
        auswahl->setItems(items);
        auswahl->setValue(wert);
    };
    for (int s = spDeutsch; s <= spItalienisch; ++s) {
        // Not const, unlike the letterhead row: a default without any matching template is reset
        // to 0 in the table itself, and saving then stores that 0. Either row may be null, in
        // which case 0 is shown.
        TStandardVorlagenTabelle::Zeile *druck = Daten().SQLMemTableStandardDruckvorlagen.SpracheZeile(s);
        const TStandardVorlagenTabelle::Zeile *papier = Daten().SQLMemTableStandardBriefpapiere.SpracheZeile(s);
        for (int spalte = 0; spalte < TStandardVorlagenTabelle::AnzahlSpalten; ++spalte) {
            // Translates the column into the document kind that the template lists expect;
            // EinstellungenUebernehmen uses the same mapping when saving.
            const int art = TStandardVorlagenTabelle::VorgangsArt(spalte);
            ferolt::ui::PickItemList items;
            // Without a template of the kind and language nothing can be the default.
            if (vorlagen.VorgangsDruckvorlagenComboboxFuellen(items, art, 0, KeineZuletztVerwendete, TSprache(s)) != 0 && druck)
                druck->IDs[size_t(spalte)] = 0;
            if (auto *a = Auswahl(true, s, spalte))
                anzeigen(a, items, druck ? druck->IDs[size_t(spalte)] : 0);
            briefpapiere.BriefpapierDruckvorlagenFuerVorgaengeComboboxFuellen(items, art, 0, KeineZuletztVerwendete, TSprache(s));
            if (auto *a = Auswahl(false, s, spalte))
                anzeigen(a, items, papier ? papier->IDs[size_t(spalte)] : 0);
        }
    }
}

// Language counts from 1 and column from 0, so Auswahl(true, 1, 0) is the first print template box
// of language 1. Arguments out of range give null, which fuellen checks for.
ferolt::ui::ImageComboBox *TFR_Konfiguration_G_DruckUndExportOptionen01::Auswahl(bool Druckvorlage, int Sprache, int Spalte) const
{
    if (Sprache < 1 || Sprache > 8 || Spalte < 0 || Spalte >= TStandardVorlagenTabelle::AnzahlSpalten)
        return nullptr;
    return (Druckvorlage ? m_druckvorlagen : m_briefpapiere)[size_t(Sprache - 1)][size_t(Spalte)];
}

// Takes the names from the sections actually built rather than from the table. The search covers
// direct children only, because the sections are placed immediately under the grid widget.
QStringList TFR_Konfiguration_G_DruckUndExportOptionen01::Sprachen(bool Druckvorlage) const
{
    QStringList namen;
    const QWidget *raster = findChild<QWidget *>(Druckvorlage ? QStringLiteral("cxGridStandardDruckvorlagen")
                                                              : QStringLiteral("cxGridStandardBriefpapiere"));
    if (raster)
        for (const auto *s : raster->findChildren<ferolt::ui::CollapsibleSection *>(Qt::FindDirectChildrenOnly))
            namen << s->caption();
    return namen;
}

// Every row of both tables is written, changed or not. Without a configuration object nothing is
// saved.
void TFR_Konfiguration_G_DruckUndExportOptionen01::EinstellungenUebernehmen()
{
    if (!Daten().Konfiguration)
        return;
    ferolt::configuration::TDruckUndExportOptionen &o = *Daten().Konfiguration->DruckUndExportOptionen();
    // One loop serves both tables, with the setter passed in. It turns the language number into a
    // TSprache and the column into a document kind before handing over the ID.
    const auto uebernehmen = [](const TStandardVorlagenTabelle &t, auto setzen) {
        for (int i = 0; i < t.Anzahl(); ++i)
            for (int spalte = 0; spalte < TStandardVorlagenTabelle::AnzahlSpalten; ++spalte)
                setzen(IntZuSprache(t.at(i).LANGUAGE_ID), TStandardVorlagenTabelle::VorgangsArt(spalte), t.at(i).IDs[size_t(spalte)]);
    };
    uebernehmen(Daten().SQLMemTableStandardDruckvorlagen,
                [&o](TSprache s, std::uint8_t art, std::int32_t id) { o.SetzeStandardDruckvorlagenID(s, art, id); });
    uebernehmen(Daten().SQLMemTableStandardBriefpapiere,
                [&o](TSprache s, std::uint8_t art, std::int32_t id) { o.SetzeStandardBriefpapierID(s, art, id); });
}

// The factory captures nothing and receives data module and parent on each call, so every call
// gives a new page owned by its parent.
void DruckUndExportOptionenSeiteRegistrieren()
{
    KonfigurationsSeiteRegistrieren(LinkIndex, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TFR_Konfiguration_G_DruckUndExportOptionen01(dm, parent);
    });
}

} // namespace ferolt::configurationdialog
