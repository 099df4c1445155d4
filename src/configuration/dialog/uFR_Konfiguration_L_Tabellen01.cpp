/*
 * Builds the settings page that decides which properties of the standard table are saved and how
 * the filter of each overview list starts. The constructor creates the check boxes and combo boxes
 * and then loads them from the configuration; EinstellungenUebernehmen writes them back. Widgets,
 * label texts and settings are linked by index alone, so the text arrays, the member arrays and
 * einstellung must keep the same order. TabellenSeiteRegistrieren hands the dialog the factory for
 * the page.
 */
#include "uFR_Konfiguration_L_Tabellen01.h"

#include "KonfigurationsSeiten.h"
#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_GridEinstellungen.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "configuration/uUN_TabellenFilterEinstellungen.h"
#include "platform/ui/PickListWidgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace ferolt::configurationdialog {

namespace {

// Used both to register the page and to fetch the name of its first navigation group, so the two
// stay in step.
constexpr int TabellenLink = 10;

using TabellenSeite = TFR_Konfiguration_L_Tabellen01;

// The words of each list in the labels, in the page's order.
const char *const anzeigeTexte[TabellenSeite::AnzahlListen] = {
    "Tabellenfilter in der Angebotsübersicht",     "Tabellenfilter in der Auftragsübersicht",
    "Tabellenfilter in der Lieferscheinübersicht", "Tabellenfilter in der Rechnungsübersicht",
    "Tabellenfilter in der Mahnungsübersicht",     "Tabellenfilter in der Preisanfrageübersicht",
    "Tabellenfilter in der Briefübersicht",        "Tabellenfilter in der Gutschriftsübersicht",
    "Tabellenfilter in der Bestellungsübersicht",  "Tabellenfilter in den Zahlungen"};
// Must follow the order of anzeigeTexte and einstellung; a swapped entry would label one list's
// box with the name of another.
const char *const datumTexte[TabellenSeite::AnzahlListen] = {
    "Datumswerte in der Angebotsübersicht",     "Datumswerte in der Auftragsübersicht",
    "Datumswerte in der Lieferscheinübersicht", "Datumswerte in der Rechnungsübersicht",
    "Datumswerte in der Mahnungsübersicht",     "Datumswerte in der Preisanfrageübersicht",
    "Datumswerte in der Briefübersicht",        "Datumswerte in der Gutschriftsübersicht",
    "Datumswerte in der Bestellungsübersicht",  "Datumswerte in den Zahlungen"};
// The index of a text is also the index passed to the getter and setter of the grid settings.
const char *const eigenschaftenTexte[TabellenSeite::AnzahlTabellenEigenschaften] = {
    "Gruppierungsfeld", "Spaltenschnellauswahl", "Gruppierungsebene", "Spaltenbreite",
    "Position der Spalte", "Sortierreihenfolge", "Sortierungsebene"};

// Translates a list index into its settings and returns a reference, so assigning to the result
// changes the configuration. The index is not tested and must lie from 0 to AnzahlListen - 1. When
// AnzahlListen grows, a pointer has to be added here as well: the array would still compile, with
// null in the new place.
ferolt::configuration::TTabellenFilterEinstellung &einstellung(ferolt::configuration::TTabellenFilterEinstellungen &e, int liste)
{
    ferolt::configuration::TTabellenFilterEinstellung *l[TabellenSeite::AnzahlListen] = {
        &e.tfeAngebote,  &e.tfeAuftraege, &e.tfeLieferscheine, &e.tfeRechnungen, &e.tfeMahnungen,
        &e.tfePreisanfragen, &e.tfeBriefe, &e.tfeGutschriften, &e.tfeBestellungen, &e.tfeZahlungseingaenge};
    return *l[liste];
}

// The numbers are the stored values of AnsichtsOption, not positions. They must agree with
// IntZuTabellenfilterZeitraumAnsichtsOption, which turns them back when saving.
ferolt::ui::PickItemList anzeigeEintraege()
{
    ferolt::ui::PickItemList l;
    l.add(QStringLiteral("...soll ausgeblendet werden."), 0);
    l.add(QStringLiteral("...soll komplett angezeigt werden."), 1);
    l.add(QStringLiteral("...soll detailliert angezeigt werden."), 2);
    l.add(QStringLiteral("...soll in der Schnellansicht angezeigt werden."), 3);
    return l;
}

// Numbers for DatumsOption, under the same rule. The entries cover part of the possible options,
// which is why saving has to cope with a box that has no selection.
ferolt::ui::PickItemList datumEintraege()
{
    ferolt::ui::PickItemList l;
    l.add(QStringLiteral("Es wird das aktuelle Jahr angezeigt."), 0);
    l.add(QStringLiteral("Es wird der aktuelle Monat angezeigt."), 1);
    l.add(QStringLiteral("Es wird der aktuelle Tag angezeigt."), 2);
    return l;
}

} // namespace

TFR_Konfiguration_L_Tabellen01::TFR_Konfiguration_L_Tabellen01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent)
    : ConfigurationPage(dm, QStringLiteral("TFR_Konfiguration_L_Tabellen01"), parent)
{
    // The card and banded views have no group of their own here: their switches stay as loaded.
    GruppeHinzufuegen(ferolt::configuration::KonfigurationsNavigationsGruppeHolen(TabellenLink, 0),
                      QStringLiteral("Eigenschaften Standardtabelle"), eigenschaftenBauen(), vkfb_L_Gridspeicherung);
    // The flag selects the member array: true fills m_anzeige, false fills m_datum. Both calls
    // must come before the loading below, which uses these pointers untested.
    GruppeHinzufuegen(QStringLiteral("dxNavBarLokaleGruppe3GroupUebersichtsFilterAnzeige"),
                      QStringLiteral("Anzeige des Tabellenfilters"), filterBauen(true), vkfb_L_TabellenfilterAnzeige);
    GruppeHinzufuegen(QStringLiteral("dxNavBarLokaleGruppe3GroupUebersichtsfilterDatumswerte"),
                      QStringLiteral("Datumswerte des Tabellenfilters"), filterBauen(false), vkfb_L_TabellenfilterWerte);
    // Without a configuration the page still has its widgets, with the check boxes unticked and
    // the combo boxes without a loaded value.
    if (!dm.Konfiguration)
        return;
    const ferolt::configuration::TGridEinstellungen &g = *dm.Konfiguration->GridEinstellungen();
    for (int i = 0; i < AnzahlTabellenEigenschaften; ++i)
        m_eigenschaften[size_t(i)]->setChecked(g.geHoleDBTableViewEinstellungen(i));
    ferolt::configuration::TTabellenFilterEinstellungen &f = *dm.Konfiguration->TabellenFilterEinstellungen();
    for (int liste = 0; liste < AnzahlListen; ++liste) {
        // An option that the box does not offer leaves it without a valid value;
        // EinstellungenUebernehmen recognises this and keeps the stored option.
        m_anzeige[size_t(liste)]->setValue(int(einstellung(f, liste).AnsichtsOption));
        m_datum[size_t(liste)]->setValue(int(einstellung(f, liste).DatumsOption));
    }
}

// Creates the check boxes in index order and keeps them in m_eigenschaften for loading and saving.
QWidget *TFR_Konfiguration_L_Tabellen01::eigenschaftenBauen()
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    auto *box = new QGroupBox(QStringLiteral(" Folgende Einstellungen werden gespeichert "), inhalt);
    box->setObjectName(QStringLiteral("cxCheckGroupDBTableView"));
    auto *bl = new QVBoxLayout(box);
    for (int i = 0; i < AnzahlTabellenEigenschaften; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(eigenschaftenTexte[i]), box);
        c->setObjectName(QStringLiteral("cxCheckGroupDBTableViewItem%1").arg(i));
        bl->addWidget(c);
        m_eigenschaften[size_t(i)] = c;
    }
    l->addWidget(box);
    l->addStretch(1);
    return inhalt;
}

// Builds both filter groups, which differ in their entries, labels and object names and in the
// member array they fill.
QWidget *TFR_Konfiguration_L_Tabellen01::filterBauen(bool anzeige)
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    const ferolt::ui::PickItemList eintraege = anzeige ? anzeigeEintraege() : datumEintraege();
    // Null until the first pass, which creates the box Vorgänge. The following rows go into that
    // form until the index Zahlungen opens the box Sonstiges, so the loop has to start at 0.
    QFormLayout *form = nullptr;
    for (int liste = 0; liste < AnzahlListen; ++liste) {
        // The document lists stand together, the payments apart.
        if (liste == 0 || liste == Zahlungen) {
            auto *box = new QGroupBox(liste == 0 ? QStringLiteral("Vorgänge") : QStringLiteral("Sonstiges"), inhalt);
            form = new QFormLayout(box);
            l->addWidget(box);
        }
        auto *combo = new ferolt::ui::ImageComboBox(inhalt);
        combo->setObjectName(QStringLiteral("%1%2").arg(anzeige ? QStringLiteral("cxImageComboBoxTabellenfilterAnzeige")
                                                                : QStringLiteral("cxImageComboBoxTabellenfilterDatum"))
                                 .arg(liste));
        combo->setItems(eintraege);
        form->addRow(QString::fromUtf8(anzeige ? anzeigeTexte[liste] : datumTexte[liste]), combo);
        (anzeige ? m_anzeige : m_datum)[size_t(liste)] = combo;
    }
    l->addStretch(1);
    return inhalt;
}

// Gives null for an index outside the range, such as -1 or AnzahlTabellenEigenschaften itself, so
// a caller has to test the result.
QCheckBox *TFR_Konfiguration_L_Tabellen01::TabellenEigenschaft(int Index) const
{
    return Index >= 0 && Index < AnzahlTabellenEigenschaften ? m_eigenschaften[size_t(Index)] : nullptr;
}

// Writes the check boxes and both options of each list back; without a configuration it does
// nothing.
void TFR_Konfiguration_L_Tabellen01::EinstellungenUebernehmen()
{
    if (!Daten().Konfiguration)
        return;
    ferolt::configuration::TGridEinstellungen &g = *Daten().Konfiguration->GridEinstellungen();
    for (int i = 0; i < AnzahlTabellenEigenschaften; ++i)
        g.geSetzeDBTableViewEinstellungen(i, m_eigenschaften[size_t(i)]->isChecked());
    ferolt::configuration::TTabellenFilterEinstellungen &f = *Daten().Konfiguration->TabellenFilterEinstellungen();
    for (int liste = 0; liste < AnzahlListen; ++liste) {
        const QVariant a = m_anzeige[size_t(liste)]->value(), d = m_datum[size_t(liste)]->value();
        // The whole struct is replaced below, so a field added to TTabellenFilterEinstellung must
        // be copied here too or it would fall back to its default. The stored state is copied
        // before that.
        ferolt::configuration::TTabellenFilterEinstellung e;
        const ferolt::configuration::TTabellenFilterEinstellung gespeichert = einstellung(f, liste);
        // A stored option the box does not offer (no restriction, yesterday, a from-to period)
        // shows no entry; left as it is, it stays as stored rather than turning into the month.
        e.AnsichtsOption = a.isValid() ? IntZuTabellenfilterZeitraumAnsichtsOption(qint16(a.toInt())) : gespeichert.AnsichtsOption;
        // The two boxes are decided separately: changing the view of a list keeps a stored date
        // option that is not on offer. Without the test an invalid value would convert to 0, which
        // stands for the current year here and for a hidden filter in the other box.
        e.DatumsOption = d.isValid() ? IntZuTabellenfilterZeitraumDatumsOption(qint16(d.toInt())) : gespeichert.DatumsOption;
        einstellung(f, liste) = e;
    }
}

// Stores a factory and builds nothing yet; the page reads the configuration when the dialog has it
// made.
void TabellenSeiteRegistrieren()
{
    KonfigurationsSeiteRegistrieren(TabellenLink, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TFR_Konfiguration_L_Tabellen01(dm, parent);
    });
}

} // namespace ferolt::configurationdialog
