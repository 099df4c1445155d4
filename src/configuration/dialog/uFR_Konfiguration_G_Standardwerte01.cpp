/*
 * Builds the settings page for default values in four groups: basic settings, VAT rate sets,
 * calendar and default contacts. The constructor creates the widgets first; werteLaden then fills
 * them from the dialog's TKonfiguration, and EinstellungenUebernehmen writes them back. Two parts
 * bypass that round trip: rate sets are rows of a query, changed through dialogs and routines on
 * the dialog's transaction, and a default contact goes into the configuration as soon as its box
 * is clicked. A change of the firm's country arrives through a callback kept in the data module
 * and resets rounding, price format, currency and the list of rate sets.
 */
#include "uFR_Konfiguration_G_Standardwerte01.h"

#include "ConfigurationPageGrid.h"
#include "KonfigurationsSeiten.h"
#include "uFO_ErklaerungRundungsArtenAnzeigen01.h"
#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Kleinstammdatenarten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_KalenderEinstellungen.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "configuration/uUN_StandardKontakte.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DecimalSpinBox.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/ColourSwatch.h"
#include "platform/ui/WinColor.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::configurationdialog {

// Passes on the reference from colourChooser rather than a copy, so a caller that assigns to the
// result changes the chooser that the swatch helpers hold.
FarbAuswahl &farbAuswahlDialog() { return ferolt::ui::colourChooser(); }

namespace {

// The same number looks up the page's navigation groups in the constructor and registers its
// factory at the end, so both places must go on using this one constant.
constexpr int StandardwerteLink = 3;
// Negative values mark list entries that are no currency. WaehrungNeu starts the dialog for a new
// currency, WaehrungTrenner leads back to the last real one. Only values above 0 are remembered as
// a currency ID, and 0 is the fallback when an ID is not in the list.
constexpr int WaehrungNeu = -1;
constexpr int WaehrungTrenner = -2;
const QString KeinKunde = QStringLiteral("- kein Kunde ausgewählt -");
const QString KeinLieferant = QStringLiteral("- kein Lieferant ausgewählt -");

// One row of the default contacts group. The member pointer eintrag lets a single click handler
// reach the right record of TStandardKontakte by index, and lieferant decides both the selection
// dialog that opens and the text shown while no contact is set.
struct KontaktBox
{
    const char *titel;
    const char *frage;
    ferolt::configuration::TStandardKontakt ferolt::configuration::TStandardKontakte::*eintrag;
    bool lieferant;
};
// The position in this table is the index that check box, label, standardKontakt and
// standardKontaktGeklickt share. A row too many does not compile, but a row too few does: it would
// be filled with null pointers that sonstigesBauen and standardKontakt then use. Change the table
// and AnzahlStandardKontakte together.
const KontaktBox KontaktBoxen[TFR_Konfiguration_G_Standardwerte01::AnzahlStandardKontakte] = {
    {" Standardkunde in Angeboten ", "Wenn ein neues Angebot erstellt wird, soll automatisch ein bestimmter Kunde eingetragen werden",
     &ferolt::configuration::TStandardKontakte::skAngebote, false},
    {" Standardkunde in Aufträgen ", "Wenn ein neuer Auftrag erstellt wird, soll automatisch ein bestimmter Kunde eingetragen werden",
     &ferolt::configuration::TStandardKontakte::skAuftraege, false},
    {" Standardkunde in Lieferscheinen ",
     "Wenn ein neuer Lieferschein erstellt wird, soll automatisch ein bestimmter Kunde eingetragen werden",
     &ferolt::configuration::TStandardKontakte::skLieferscheine, false},
    {" Standardkunde in Rechnungen ", "Wenn ein neue Rechnung erstellt wird, soll automatisch ein bestimmter Kunde eingetragen werden",
     &ferolt::configuration::TStandardKontakte::skRechnungen, false},
    {" Standardkunde in Gutschriften ",
     "Wenn ein neue Gutschrift erstellt wird, soll automatisch ein bestimmter Kunde eingetragen werden",
     &ferolt::configuration::TStandardKontakte::skGutschriften, false},
    {" Standardlieferant in Bestellungen ",
     "Wenn eine neue Bestellung erstellt wird, soll automatisch ein bestimmter Lieferant eingetragen werden",
     &ferolt::configuration::TStandardKontakte::skBestellungen, true},
    {" Standardkunde in Briefen", "Wenn ein neuer Brief erstellt wird, soll automatisch ein bestimmter Kunde eingetragen werden",
     &ferolt::configuration::TStandardKontakte::skBriefe, false},
    {" Standardlieferant in Preisanfragen",
     "Wenn eine neue Preisanfrage erstellt wird, soll automatisch ein bestimmter Lieferant eingetragen werden",
     &ferolt::configuration::TStandardKontakte::skPreisanfragen, true},
};

// The result can be null, so each caller tests it before use and otherwise leaves its list, format
// or country ID at a neutral state.
lookups::LookupLists *standardListen() { return lookups::LookupLists::current(); }

// Builds a combo box whose entries carry the stored number, not their position. In the list of
// account kinds, for example, Zwischenkonten stands at index 2 but has the value 4. Read and set
// such a box through value and setValue, not through currentIndex. The box has no parent until a
// layout takes it in.
ferolt::ui::ImageComboBox *auswahl(const char *name, std::initializer_list<std::pair<int, const char *>> eintraege)
{
    auto *c = new ferolt::ui::ImageComboBox;
    c->setObjectName(QString::fromLatin1(name));
    ferolt::ui::PickItemList items;
    for (const auto &[wert, text] : eintraege)
        items.add(QString::fromUtf8(text), wert);
    c->setItems(items);
    return c;
}

// Creates a field for amounts from 0 up to and including bis, so negative input is not possible.
// The fees use 1e7 and the interest rates 100 as the limit. The field gets its parent when it is
// added to a layout.
QDoubleSpinBox *betragsFeld(double bis)
{
    // Reads "2,50" and "2.50" alike: the German reading of Qt took "2.50" for 250.
    auto *d = new ferolt::ui::DecimalSpinBox;
    d->setDecimals(2);
    d->setRange(0, bis);
    d->setLocale(QLocale(QLocale::German, QLocale::Germany));
    d->setGroupSeparatorShown(true);
    return d;
}

// Uses the stored number as the button's ID, so checkedId directly gives the value for the
// configuration. QButtonGroup returns -1 while no button is checked and also takes -1 as a request
// for an automatic ID, so no entry may use that value.
QButtonGroup *radioGruppe(QWidget *eltern, QVBoxLayout *l, std::initializer_list<std::pair<int, const char *>> eintraege)
{
    auto *g = new QButtonGroup(eltern);
    for (const auto &[wert, text] : eintraege) {
        auto *r = new QRadioButton(QString::fromUtf8(text), eltern);
        g->addButton(r, wert);
        l->addWidget(r);
    }
    return g;
}

// A number without a button, such as one from a configuration with an unknown value, leaves the
// group as it was.
void radioSetzen(QButtonGroup *g, int wert)
{
    if (QAbstractButton *b = g->button(wert))
        b->setChecked(true);
}

void farbeZeigen(QToolButton *shape, int farbe) { ferolt::ui::showSwatchColour(shape, farbe); }

QToolButton *farbFeld(const QString &name, const QString &hinweis)
{
    auto *s = new QToolButton;
    s->setObjectName(name);
    s->setToolTip(hinweis);
    s->setFixedSize(44, 20);
    // Gives the swatch a defined colour before any value is loaded. A calendar kind that has no
    // entry in the configuration keeps it, since werteLaden sets only the colours it finds.
    farbeZeigen(s, 0xFFFFFF);
    return s;
}

} // namespace

TFR_Konfiguration_G_Standardwerte01::TFR_Konfiguration_G_Standardwerte01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent)
    : ConfigurationPage(dm, QStringLiteral("TFR_Konfiguration_G_Standardwerte01"), parent)
{
    using ferolt::configuration::KonfigurationsNavigationsGruppeHolen;
    // The builder runs as an argument of this call, so the group's widgets exist once the
    // statement is done. All four groups must be built before the values are loaded below, because
    // loading uses the widget pointers without testing them.
    GruppeHinzufuegen(KonfigurationsNavigationsGruppeHolen(StandardwerteLink, 0), QStringLiteral("Grundeinstellungen"),
                      grundeinstellungenBauen(), vkfb_G_Grundeinstellungen);
    GruppeHinzufuegen(KonfigurationsNavigationsGruppeHolen(StandardwerteLink, 1), QStringLiteral("Steuersätze"), steuersaetzeBauen(),
                      vkfb_G_Steuersaetze);
    GruppeHinzufuegen(KonfigurationsNavigationsGruppeHolen(StandardwerteLink, 2), QStringLiteral("Einstellungen des Kalender"),
                      kalenderBauen(), vkfb_G_KalenderEinstellungen);
    GruppeHinzufuegen(KonfigurationsNavigationsGruppeHolen(StandardwerteLink, 3), QStringLiteral("Sonstiges"), sonstigesBauen(),
                      vkfb_G_Sonstiges);
    // Ties each caption field to its column name, from USERLABEL1 for index 0 to USERLABEL10 for
    // index 9. Pruefen reports an empty caption under the same names, so the two must stay in
    // step.
    for (int i = 0; i < 10; ++i)
        dm.SteuerElementZuordnung->Add(cxTextEditKalenderFarbeTerminArt[size_t(i)], QStringLiteral("USERLABEL%1").arg(i + 1));

    // The grid gets its query before steuersaetzeAuflisten sets the country and opens it. The fee
    // formats come last, because they depend on the currency and price format that werteLaden
    // selects.
    m_steuerGrid->setDataSet(&dm.IBOQuerySUP_VATCODES());
    steuersaetzeAuflisten(firmenLand());
    werteLaden();
    gebuehrenFormateAktualisieren();
    // The callback captures this page by its bare pointer. It is set only after loading, so a
    // country change never meets a half-built page, and the destructor takes it back.
    dm.OnLaenderEinstellungenChangeEvent = [this](QObject *Sender, const QString &Code) {
        OnLaenderEinstellungenChangeEvent(Sender, Code);
    };
}

TFR_Konfiguration_G_Standardwerte01::~TFR_Konfiguration_G_Standardwerte01()
{
    // Without this, a later change of the country would call into a destroyed page. It also means
    // that the data module has to outlive the page.
    Daten().OnLaenderEinstellungenChangeEvent = {};
}

// ---------------------------------------------------------------------------------------------
// Building

QWidget *TFR_Konfiguration_G_Standardwerte01::grundeinstellungenBauen()
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    const auto frage = [](const char *text) {
        auto *f = new QLabel(QString::fromUtf8(text));
        f->setWordWrap(true);
        return f;
    };

    auto *preise = new QGroupBox(QStringLiteral(" Preiseinstellungen und Währung "), inhalt);
    auto *fp = new QFormLayout(preise);
    cxImageComboBoxStandardWaehrung = new ferolt::ui::ImageComboBox(preise);
    cxImageComboBoxStandardWaehrung->setObjectName(QStringLiteral("cxImageComboBoxStandardWaehrung"));
    cxImageComboBoxGrundEinstellungenPreisformat =
        auswahl("cxImageComboBoxGrundEinstellungenPreisformat",
                {{int(pfWaehrungszeichenAngehaengt), "Währung hinter dem Betrag"}, {int(pfWaehrungsZeichenVorangestellt), "Währung vor dem Betrag"}});
    cxSpinEditGrundEinstellungenNachkommastellen = new QSpinBox(preise);
    cxSpinEditGrundEinstellungenNachkommastellen->setObjectName(QStringLiteral("cxSpinEditGrundEinstellungenNachkommastellen"));
    // Below 2 is raised when the settings are taken over.
    cxSpinEditGrundEinstellungenNachkommastellen->setRange(-10, 10);
    cxRadioButtonGrundEinstellungenNettopreise = new QRadioButton(QStringLiteral("Nettopreise"), preise);
    cxRadioButtonGrundEinstellungenBruttopreise = new QRadioButton(QStringLiteral("Bruttopreise"), preise);
    auto *preisart = new QButtonGroup(preise);
    preisart->addButton(cxRadioButtonGrundEinstellungenNettopreise);
    preisart->addButton(cxRadioButtonGrundEinstellungenBruttopreise);
    cxCheckBoxGrundEinstellungenPreisartUmschaltbar = new QCheckBox(QStringLiteral("Umschaltbar in den Vorgängen"), preise);
    fp->addRow(QStringLiteral("Währung"), cxImageComboBoxStandardWaehrung);
    fp->addRow(QStringLiteral("Preisformat"), cxImageComboBoxGrundEinstellungenPreisformat);
    fp->addRow(frage("Mit wieviel Nachkommastellen sollen die Einzelpreise angezeigt werden?"));
    fp->addRow(QStringLiteral("Nachkommastellen"), cxSpinEditGrundEinstellungenNachkommastellen);
    // "in den Vorgängen" (once "in der Vorgängen").
    fp->addRow(frage("Welche Preisart soll in den Vorgängen zum Anzeigen / Ausweisen von Beträgen verwendet werden?"));
    auto *pa = new QHBoxLayout;
    pa->addWidget(cxRadioButtonGrundEinstellungenNettopreise);
    pa->addWidget(cxRadioButtonGrundEinstellungenBruttopreise);
    pa->addWidget(cxCheckBoxGrundEinstellungenPreisartUmschaltbar);
    pa->addStretch(1);
    fp->addRow(pa);
    l->addWidget(preise);

    auto *mengen = new QGroupBox(QStringLiteral("Mengeneinstellungen"), inhalt);
    auto *fm = new QFormLayout(mengen);
    cxSpinEditGrundEinstellungenNachkommastellenMengen = new QSpinBox(mengen);
    cxSpinEditGrundEinstellungenNachkommastellenMengen->setObjectName(QStringLiteral("cxSpinEditGrundEinstellungenNachkommastellenMengen"));
    // Negative input is possible here but does not survive: EinstellungenUebernehmen raises it to
    // 0, whereas the decimals of the unit prices have 2 as their lowest value.
    cxSpinEditGrundEinstellungenNachkommastellenMengen->setRange(-10, 10);
    cxImageComboBoxMindermengenBehandlungsOption =
        auswahl("cxImageComboBoxMindermengenBehandlungsOption",
                {{0, "Jedes Mal nachfragen, wie verfahren werden soll"},
                 {1, "Eingegebene Menge auf die Mindestbestellmenge setzen"},
                 {2, "Eingegebene Menge beibehalten und Mindermengenzuschlag verrechnen (sofern hinterlegt)"},
                 {3, "Eingegebene Menge unabhängig vom Mindermengenzuschlag beibehalten"}});
    fm->addRow(frage("Mit wieviel Nachkommastellen sollen die Mengenangaben angezeigt werden?"));
    fm->addRow(QStringLiteral("Nachkommastellen"), cxSpinEditGrundEinstellungenNachkommastellenMengen);
    fm->addRow(frage("Wenn die eingegebene Menge eines Produkts unter seiner Mindestbestell- oder Mindestverkaufsmenge liegt, "
                     "dann soll wie folgt verfahren werden:"));
    fm->addRow(cxImageComboBoxMindermengenBehandlungsOption);
    l->addWidget(mengen);

    auto *rundung = new QGroupBox(QStringLiteral(" Rundungsarten "), inhalt);
    auto *rl = new QVBoxLayout(rundung);
    rl->addWidget(frage("Welche Art der Rundung soll in den Vorgängen verwendet werden?"));
    auto *rr = new QHBoxLayout;
    // The order of these texts is bound to the stored value. werteLaden picks the button by the
    // number of the enum value, and EinstellungenUebernehmen turns index 0, 1 and 2 into
    // vrPositionNachPreisart, vrPosition and vrVorgangsSummen.
    const char *const arten[] = {"Einzelpreise", "Gesamtpreise", "Gesamtsummen"};
    auto *rundungsart = new QButtonGroup(rundung);
    for (int i = 0; i < 3; ++i) {
        cxRadioButtonRundungsArt[size_t(i)] = new QRadioButton(QString::fromUtf8(arten[i]), rundung);
        rundungsart->addButton(cxRadioButtonRundungsArt[size_t(i)], i);
        rr->addWidget(cxRadioButtonRundungsArt[size_t(i)]);
    }
    rr->addStretch(1);
    rl->addLayout(rr);
    rl->addWidget(frage("Soll die Schweizer Rundung auf volle 5 Rappen angewendet werden?"));
    cxCheckBoxGrundEinstellungenSchweizerRundung = new QCheckBox(QStringLiteral("Schweizer Rundung aktivieren"), rundung);
    rl->addWidget(cxCheckBoxGrundEinstellungenSchweizerRundung);
    ActionInfoAnzeigen = new QAction(QStringLiteral("Info anzeigen"), this);
    connect(ActionInfoAnzeigen, &QAction::triggered, this, [] { RundungsArtenErklaerungAnzeigen(); });
    RzURLLabelErklaerungRundungsarten = new QLabel(QStringLiteral("<a href=\"#\">Was bedeutet es?</a>"), rundung);
    RzURLLabelErklaerungRundungsarten->setObjectName(QStringLiteral("RzURLLabelErklaerungRundungsarten"));
    connect(RzURLLabelErklaerungRundungsarten, &QLabel::linkActivated, ActionInfoAnzeigen, &QAction::trigger);
    rl->addWidget(RzURLLabelErklaerungRundungsarten);
    l->addWidget(rundung);

    auto *mahnen = new QGroupBox(QStringLiteral("Mahnoptionen"), inhalt);
    auto *gm = new QGridLayout(mahnen);
    gm->addWidget(new QLabel(QStringLiteral("Aktiv"), mahnen), 0, 1);
    gm->addWidget(new QLabel(QStringLiteral("Bezeichnung der Mahnstufe"), mahnen), 0, 2);
    gm->addWidget(new QLabel(QStringLiteral("Gebühren"), mahnen), 0, 3);
    for (int i = 0; i < 4; ++i) {
        const size_t s = size_t(i);
        lblMahnstufe[s] = new QLabel(QStringLiteral("Stufe %1").arg(i + 1), mahnen);
        cxCheckBoxMahnstufeAktiv[s] = new QCheckBox(mahnen);
        cxCheckBoxMahnstufeAktiv[s]->setObjectName(QStringLiteral("cxCheckBoxMahnstufe%1Aktiv").arg(i + 1));
        cxTextEditMahnstufeName[s] = new QLineEdit(mahnen);
        cxTextEditMahnstufeName[s]->setToolTip(QStringLiteral(
            "Geben Sie hier die Bezeichnung der Mahnstufe ein. Diese Bezeichnung wird auf der Druckvorlage der Mahnung ausgegeben."));
        cxCurrencyEditMahnstufeGebuehr[s] = betragsFeld(1e7);
        gm->addWidget(lblMahnstufe[s], i + 1, 0);
        gm->addWidget(cxCheckBoxMahnstufeAktiv[s], i + 1, 1);
        gm->addWidget(cxTextEditMahnstufeName[s], i + 1, 2);
        gm->addWidget(cxCurrencyEditMahnstufeGebuehr[s], i + 1, 3);
        // The handler gets the index of the level that changed, since clearing a level also clears
        // those above it. werteLaden blocks this signal and calls the method once itself.
        connect(cxCheckBoxMahnstufeAktiv[s], &QCheckBox::toggled, this, [this, i] { mahnstufenAktualisieren(i); });
    }
    gm->addWidget(frage("Soll die Zinsberechnung für das Mahnwesen aktiviert werden?"), 5, 0, 1, 4);
    cxCheckBoxGrundEinstellungenVerzugszinsenAktiv = new QCheckBox(QStringLiteral("Verzugszinsen aktivieren"), mahnen);
    gm->addWidget(cxCheckBoxGrundEinstellungenVerzugszinsenAktiv, 6, 0, 1, 4);
    cxCurrencyEditZinssatzPrivatkunden = betragsFeld(100);
    cxCurrencyEditZinssatzGeschaeftskunden = betragsFeld(100);
    lblZinsen[0] = new QLabel(QStringLiteral("Zinssatz für Privatkunden:"), mahnen);
    lblZinsen[1] = new QLabel(QStringLiteral("%"), mahnen);
    lblZinsen[2] = new QLabel(QStringLiteral("Zinssatz für Geschäftskunden:"), mahnen);
    lblZinsen[3] = new QLabel(QStringLiteral("%"), mahnen);
    gm->addWidget(lblZinsen[0], 7, 0, 1, 2);
    gm->addWidget(cxCurrencyEditZinssatzPrivatkunden, 7, 2);
    gm->addWidget(lblZinsen[1], 7, 3);
    gm->addWidget(lblZinsen[2], 8, 0, 1, 2);
    gm->addWidget(cxCurrencyEditZinssatzGeschaeftskunden, 8, 2);
    gm->addWidget(lblZinsen[3], 8, 3);
    connect(cxCheckBoxGrundEinstellungenVerzugszinsenAktiv, &QCheckBox::toggled, this, [this] { zinsenAktualisieren(); });
    l->addWidget(mahnen);

    auto *umwandeln = new QGroupBox(QStringLiteral("Umwandlungsoptionen für Vorgänge"), inhalt);
    auto *fu = new QFormLayout(umwandeln);
    // These questions share their order with the arrays in werteLaden and
    // EinstellungenUebernehmen: offer, order, delivery note, invoice, credit note, price enquiry,
    // purchase order. Moving one entry means moving it in all three places, or a choice is stored
    // for the wrong kind of document.
    const char *const umwandlungen[] = {"Beim Umwandeln von einem Vorgang in ein Angebot...",
                                        "Beim Umwandeln von einem Vorgang in einen Auftrag...",
                                        "Beim Umwandeln von einem Vorgang in einen Lieferschein...",
                                        "Beim Umwandeln von einem Vorgang in eine Rechnung...",
                                        "Beim Umwandeln von einer Rechnung in eine Gutschrift...",
                                        "Beim Umwandeln von einem Vorgang in eine Preisanfrage...",
                                        "Beim Umwandeln von einem Vorgang in eine Bestellung..."};
    for (int i = 0; i < 7; ++i) {
        cxImageComboBoxUmwandlungsArt[size_t(i)] =
            auswahl("cxImageComboBoxUmwandlungsArt", {{0, "..soll nur umgewandelt werden."},
                                                      {1, ".. soll umgewandelt und bearbeitet werden."},
                                                      {2, "... soll umgewandelt, bearbeitet und die Anzeige gewechselt werden."}});
        // The helper gave all seven boxes the same object name. The number added here tells them
        // apart, from cxImageComboBoxUmwandlungsArt1 to cxImageComboBoxUmwandlungsArt7.
        cxImageComboBoxUmwandlungsArt[size_t(i)]->setObjectName(QStringLiteral("cxImageComboBoxUmwandlungsArt%1").arg(i + 1));
        fu->addRow(frage(umwandlungen[i]));
        fu->addRow(cxImageComboBoxUmwandlungsArt[size_t(i)]);
    }
    // Not offered here; carried through as loaded.
    cxTextEditLieferzeitInTagen = new QLineEdit(umwandeln);
    cxTextEditLieferzeitInTagen->hide();
    cxCheckBoxUmgewandelteVorgaengeSperren = new QCheckBox(QStringLiteral("umgewandelte Vorgänge sperren"), umwandeln);
    cxCheckBoxUmgewandelteVorgaengeSperren->hide();
    l->addWidget(umwandeln);

    auto *position = new QGroupBox(QStringLiteral("Positionsart in Vorgängen"), inhalt);
    auto *pl = new QVBoxLayout(position);
    cxImageComboBoxGrundeinstellungenStandardPositionsart =
        auswahl("cxImageComboBoxGrundeinstellungenStandardPositionsart",
                {{0, "normale Position (Produkt aus den Stammdaten)"},
                 {1, "freies Produkt (Produkt nicht aus den Stammdaten)"},
                 {2, "freie Textposition (ohne Beträge, Mengenangaben etc.)"}});
    pl->addWidget(cxImageComboBoxGrundeinstellungenStandardPositionsart);
    l->addWidget(position);

    // Builds one box with two radio groups for customers and, on the second call, for suppliers.
    // The parameters art and herkunft are references to the page's pointers, so the lambda sets
    // the members themselves. The numbers in the lists are the stored enum values; private persons
    // must keep the number of kaPrivat, which EinstellungenUebernehmen compares with.
    const auto artUndHerkunft = [&](const char *titel, const char *artFrage, QButtonGroup *&art,
                                    std::initializer_list<std::pair<int, const char *>> arten_, QButtonGroup *&herkunft,
                                    std::initializer_list<std::pair<int, const char *>> herkuenfte) {
        auto *box = new QGroupBox(QString::fromUtf8(titel), inhalt);
        auto *bl = new QVBoxLayout(box);
        bl->addWidget(frage(artFrage));
        art = radioGruppe(box, bl, arten_);
        bl->addWidget(frage("Wenn ein neuer Vorgang angelegt wird, dann soll immer ein..."));
        herkunft = radioGruppe(box, bl, herkuenfte);
        l->addWidget(box);
    };
    artUndHerkunft("Kundenart und -herkunft", "Wenn ein neuer Kunde angelegt wird, dann handelt es ich dabei meistens um...",
                   RadioGroupKundenArt, {{2, "... einen Firmenkunden"}, {1, "... einen Privatkunden"}}, RadioGroupKundenHerkunft,
                   {{1, "... Kunde aus den Stammdaten ausgewählt werden"}, {0, "... freier Kunde ausgewählt werden"}});
    artUndHerkunft("Lieferantenart und -herkunft", "Wenn ein neuer Lieferant angelegt wird, dann handelt es ich dabei meistens um...",
                   RadioGroupLieferantenArt, {{2, "... eine Firma"}, {1, "... eine Privatperson"}}, RadioGroupLieferantenHerkunft,
                   {{1, "... Lieferant aus den Stammdaten ausgewählt werden"}, {0, "... freier Lieferant ausgewählt werden"}});

    auto *zahlung = new QGroupBox(QStringLiteral("Zahlungsverkehr"), inhalt);
    auto *zl = new QVBoxLayout(zahlung);
    zl->addWidget(frage("Beim Anzeigen der Zahlungsübersicht standardmäßig diese Kontoart verwenden:"));
    cxImageComboBoxStandardKontoart =
        auswahl("cxImageComboBoxStandardKontoart", {{1, "Bankkonten"}, {3, "Kassenbücher"}, {4, "Zwischenkonten"}});
    zl->addWidget(cxImageComboBoxStandardKontoart);
    l->addWidget(zahlung);

    auto *schrift = new QGroupBox(QStringLiteral("Schrifteinstellungen"), inhalt);
    auto *sl = new QVBoxLayout(schrift);
    const char *const schriftFragen[] = {
        "Bei Produktbeschreibungen sollen standardmäßig diese Schrifteinstellungen verwendet werden:",
        "Bei Textbausteinen und Briefen sollen standardmäßig diese Schrifteinstellungen verwendet werden:"};
    for (int i = 0; i < 2; ++i) {
        sl->addWidget(frage(schriftFragen[i]));
        auto *z = new QHBoxLayout;
        cxFontNameComboBoxSchriftart[size_t(i)] = new QFontComboBox(schrift);
        cxSpinEditSchriftgroesse[size_t(i)] = new QSpinBox(schrift);
        // QSpinBox pulls a loaded value into its range, so a stored size of 80 is shown as 72 and
        // is also saved as 72 with the next take-over.
        cxSpinEditSchriftgroesse[size_t(i)]->setRange(4, 72);
        ShapeSchriftfarbe[size_t(i)] = farbFeld(QStringLiteral("ShapeSchriftfarbe%1").arg(i + 1), QStringLiteral("Schriftfarbe"));
        QToolButton *shape = ShapeSchriftfarbe[size_t(i)];
        connect(shape, &QToolButton::clicked, this, [this, shape] { farbeWaehlen(shape); });
        z->addWidget(cxFontNameComboBoxSchriftart[size_t(i)], 1);
        z->addWidget(cxSpinEditSchriftgroesse[size_t(i)]);
        z->addWidget(shape);
        sl->addLayout(z);
    }
    l->addWidget(schrift);

    auto *produkt = new QGroupBox(QStringLiteral("Standard-Produkttyp"), inhalt);
    auto *prl = new QVBoxLayout(produkt);
    cxImageComboBoxStandardProdukttyp =
        auswahl("cxImageComboBoxStandardProdukttyp", {{0, "keine Angabe (Produkttyp wird in der Produktmaske abgefragt)"},
                                                      {1, "Ware (physikalischer Artikel (Ware, Material, ...))"},
                                                      {2, "Dienstleistung (z.B. Arbeit; erscheint nicht in / auf Lieferscheinen)"}});
    prl->addWidget(cxImageComboBoxStandardProdukttyp);
    l->addWidget(produkt);

    auto *bestand = new QGroupBox(QStringLiteral("Bestandsoptionen"), inhalt);
    auto *fb = new QFormLayout(bestand);
    cxImageComboBoxBedarfsgenerierung =
        auswahl("cxImageComboBoxBedarfsgenerierung", {{1, "Auftrag"}, {2, "Lieferschein"}, {3, "Rechnung"}});
    cxImageComboBoxBestandslevelPruefung =
        auswahl("cxImageComboBoxBestandslevelPruefung", {{1, "Auftrag"}, {2, "Lieferschein"}, {3, "Rechnung"}});
    fb->addRow(frage("Bei lagergeführten Produkten in Verkaufsvorgängen soll der Bedarf bei diesem Vorgang erzeugt werden:"));
    fb->addRow(cxImageComboBoxBedarfsgenerierung);
    fb->addRow(frage("Bei lagergeführten Produkten in Verkaufsvorgängen sollen Melde- und Mindestbestand bei diesem Vorgang "
                     "geprüft werden:"));
    fb->addRow(cxImageComboBoxBestandslevelPruefung);
    l->addWidget(bestand);

    // The activated signal comes only from a choice by the user. Code that sets the currency with
    // setValue therefore does not run waehrungGewaehlt and has to call it, as waehrungZuLandSetzen
    // does. The price format listens to currentIndexChanged instead, so the fee fields also follow
    // a change made by code.
    connect(cxImageComboBoxStandardWaehrung, &QComboBox::activated, this, [this] { waehrungGewaehlt(); });
    connect(cxImageComboBoxGrundEinstellungenPreisformat, &QComboBox::currentIndexChanged, this, [this] { gebuehrenFormateAktualisieren(); });
    return inhalt;
}

QWidget *TFR_Konfiguration_G_Standardwerte01::steuersaetzeBauen()
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    auto *erklaerung = new QLabel(QStringLiteral(
        "Hier können Sie bis zu vier Mehrwertsteuersätze mit dem Jahr, ab dem sie gelten, für das Land Ihrer Firma erfassen. "
        "Die Mehrwertsteuersätze anderer Länder verwalten Sie in den Kleinstammdaten."), inhalt);
    erklaerung->setWordWrap(true);
    l->addWidget(erklaerung);
    // The columns ID and IS_SYSTEM have to stay in this list even though the user has no need of
    // them: editing, deleting and the state of the actions read them by field name.
    m_steuerGrid = new ConfigurationPageGrid(inhalt, QStringLiteral("cxGridSteuersaetze"),
                                             {{"YEAR_FROM", "Gültig ab", true},
                                              {"VAT1_PERCENT", "Steuersatz 1", true},
                                              {"VAT2_PERCENT", "Steuersatz 2", true},
                                              {"VAT3_PERCENT", "Steuersatz 3", true},
                                              {"VAT4_PERCENT", "Steuersatz 4", true},
                                              {"ID", "ID", false},
                                              {"YEAR_UNTIL", "Gültig bis", false},
                                              {"COUNTRYID", "COUNTRYID", false},
                                              {"IS_SYSTEM", "IS_SYSTEM", false}},
                                             QStringLiteral("Mehrwert-Steuersätze"));
    cxGridSteuersaetze = m_steuerGrid->control();
    grid::GridView *v = cxGridSteuersaetzeDBTableView1 = m_steuerGrid->view();
    // The format has one part for positive and one for negative values, both with one decimal. The
    // column found by name is used without a test, so these four names must match the column list
    // above.
    for (const char *f : {"VAT1_PERCENT", "VAT2_PERCENT", "VAT3_PERCENT", "VAT4_PERCENT"})
        v->columnByFieldName(QLatin1String(f))->editor().displayFormat = QStringLiteral(",0.0 %;-,0.0 %");
    l->addWidget(cxGridSteuersaetze, 1);

    ActionSteuersaetzeNeu = new QAction(QStringLiteral("Neu..."), this);
    ActionSteuersaetzeBearbeiten = new QAction(QStringLiteral("Bearbeiten..."), this);
    ActionSteuersaetzeLoeschen = new QAction(QStringLiteral("Löschen"), this);
    l->addLayout(m_steuerGrid->buttonRow(inhalt, {ActionSteuersaetzeNeu, ActionSteuersaetzeBearbeiten, ActionSteuersaetzeLoeschen}));
    connect(ActionSteuersaetzeNeu, &QAction::triggered, this, [this] { steuersatzNeu(); });
    connect(ActionSteuersaetzeBearbeiten, &QAction::triggered, this, [this] { steuersatzBearbeiten(); });
    connect(ActionSteuersaetzeLoeschen, &QAction::triggered, this, [this] { steuersatzLoeschen(); });
    // A double click counts only on a data row and goes through the action, so it obeys the same
    // conditions as the button. With the action disabled, nothing happens.
    connect(cxGridSteuersaetze, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        if (cxGridSteuersaetzeDBTableView1->rowKind(row) == grid::RowKind::Data && ActionSteuersaetzeBearbeiten->isEnabled())
            ActionSteuersaetzeBearbeiten->trigger();
    });
    // The order matters. steuersatzAktionenNachDaten enables deletion as soon as there are rows,
    // and steuersatzAktionenNachFokus then takes it back for a set marked IS_SYSTEM. The other way
    // round, such a set would end up with deletion enabled.
    connect(v, &grid::GridView::rowsChanged, this, [this] {
        steuersatzAktionenNachDaten();
        steuersatzAktionenNachFokus();
    });
    connect(v, &grid::GridView::focusChanged, this, [this] { steuersatzAktionenNachFokus(); });
    // Editing works on a single set, so the action is on only with exactly one selected record,
    // and only if a dialog for editing has been registered. Deletion also accepts several records
    // and is not touched here.
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        ActionSteuersaetzeBearbeiten->setEnabled(cxGridSteuersaetzeDBTableView1->selectedRecordCount() == 1
                                                 && bool(ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzBearbeiten));
    });
    // Without the dialogs of the rate sets nothing can be made or edited here.
    ActionSteuersaetzeNeu->setEnabled(bool(ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzNeuAnlegen));

    AdvPopupMenuGridActions = m_steuerGrid->menu();
    return inhalt;
}

QWidget *TFR_Konfiguration_G_Standardwerte01::kalenderBauen()
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    auto *arten = new QGroupBox(QStringLiteral(" Beschriftung der Terminarten "), inhalt);
    auto *ga = new QGridLayout(arten);
    // Index i stands for the appointment kind with ID i + 1. Loading, saving, the object names and
    // the USERLABEL names all count on this shift by one.
    for (int i = 0; i < 10; ++i) {
        const size_t s = size_t(i);
        ShapeKalenderFarbeTerminArt[s] = farbFeld(QStringLiteral("ShapeKalenderFarbeTerminArt%1").arg(i + 1),
                                                  QStringLiteral("Klicken Sie hier, um die Farbe für diese Terminart festzulegen."));
        cxTextEditKalenderFarbeTerminArt[s] = new QLineEdit(arten);
        cxTextEditKalenderFarbeTerminArt[s]->setObjectName(QStringLiteral("cxTextEditKalenderFarbeTerminArt%1").arg(i + 1));
        // "Bezeichnung" spelled whole (once "Bezeichnug").
        cxTextEditKalenderFarbeTerminArt[s]->setToolTip(
            QStringLiteral("Geben Sie hier eine Bezeichnung für die Terminart %1 ein.").arg(i + 1));
        // The lambda keeps a copy of the button's pointer, so each click reaches its own swatch
        // after the loop has moved on.
        QToolButton *shape = ShapeKalenderFarbeTerminArt[s];
        connect(shape, &QToolButton::clicked, this, [this, shape] { farbeWaehlen(shape); });
        ga->addWidget(shape, i, 0);
        ga->addWidget(cxTextEditKalenderFarbeTerminArt[s], i, 1);
    }
    l->addWidget(arten);
    auto *woche = new QGroupBox(QStringLiteral("Festlegung der Arbeitswoche"), inhalt);
    auto *wl = new QHBoxLayout(woche);
    // Monday comes first here and in the arrays of flags in werteLaden and
    // EinstellungenUebernehmen. The three lists are linked by position alone.
    const char *const tage[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    for (int i = 0; i < 7; ++i) {
        cxCheckBoxArbeitstag[size_t(i)] = new QCheckBox(QString::fromUtf8(tage[i]), woche);
        wl->addWidget(cxCheckBoxArbeitstag[size_t(i)]);
    }
    wl->addStretch(1);
    l->addWidget(woche);
    l->addStretch(1);
    return inhalt;
}

QWidget *TFR_Konfiguration_G_Standardwerte01::sonstigesBauen()
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    for (int i = 0; i < AnzahlStandardKontakte; ++i) {
        const KontaktBox &k = KontaktBoxen[i];
        auto *box = new QGroupBox(QString::fromUtf8(k.titel), inhalt);
        auto *bl = new QVBoxLayout(box);
        cxCheckBoxStandardKontakt[size_t(i)] = new QCheckBox(QString::fromUtf8(k.frage), box);
        lblStandardKontakt[size_t(i)] = new QLabel(k.lieferant ? KeinLieferant : KeinKunde, box);
        lblStandardKontakt[size_t(i)]->setIndent(20);
        bl->addWidget(cxCheckBoxStandardKontakt[size_t(i)]);
        bl->addWidget(lblStandardKontakt[size_t(i)]);
        // The clicked signal is not sent by setChecked. Loading a stored contact or clearing the
        // box after a cancelled selection therefore opens no selection dialog; toggled would react
        // to both.
        connect(cxCheckBoxStandardKontakt[size_t(i)], &QCheckBox::clicked, this, [this, i] { standardKontaktGeklickt(i); });
        l->addWidget(box);
    }
    l->addStretch(1);
    return inhalt;
}

// ---------------------------------------------------------------------------------------------
// Values in and out

void TFR_Konfiguration_G_Standardwerte01::werteLaden()
{
    // Without a configuration the widgets keep the state they were built with.
    // EinstellungenUebernehmen and Pruefen leave early in the same case, so nothing from such a
    // page is stored or reported.
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k)
        return;
    const TGrundEinstellungen &g = *k->GrundEinstellungen();
    // The list has to be filled before a value can be selected in it. If the stored ID is not
    // among the entries, setValue reports false and the box goes to 0.
    waehrungenFuellen(g.WaehrungsID, true);
    if (!cxImageComboBoxStandardWaehrung->setValue(g.WaehrungsID))
        cxImageComboBoxStandardWaehrung->setValue(0);
    // Remembers the currency that waehrungGewaehlt returns to when the user picks the separator.
    // An ID of 0 or below is no currency and leaves the remembered one alone.
    if (g.WaehrungsID > 0)
        priv_ZuVerwendendeWaehrungsID = g.WaehrungsID;
    cxSpinEditGrundEinstellungenNachkommastellen->setValue(g.NachkommaStellenEinzelpreis);
    (g.PreisArtVorgang == paNetto ? cxRadioButtonGrundEinstellungenNettopreise : cxRadioButtonGrundEinstellungenBruttopreise)
        ->setChecked(true);
    cxCheckBoxGrundEinstellungenPreisartUmschaltbar->setChecked(g.PreisArtImVorgangUmschaltbar);
    cxSpinEditGrundEinstellungenNachkommastellenMengen->setValue(g.NachkommaStellenMengen);
    cxImageComboBoxMindermengenBehandlungsOption->setValue(int(g.MindermengenBehandlungsOption));
    // Limits the stored number to the last button. A value of 7 becomes 2, and a negative one does
    // too, because the conversion to size_t first makes it very large.
    if (QRadioButton *r = cxRadioButtonRundungsArt[std::min<size_t>(size_t(g.RundungsArtInVorgaengen), 2)])
        r->setChecked(true);
    // A country chosen on the company page before this page was opened counts.
    switch (Daten().SchweizerRundungAnwendungsOption) {
    // The choice already made for the country wins over the stored settings. For Switzerland that
    // means rounding on, the currency sign in front and the currency belonging to CH. This must
    // come after the currency list is filled, or the currency could not be selected.
    case sraoAnwenden:
        cxCheckBoxGrundEinstellungenSchweizerRundung->setChecked(true);
        cxImageComboBoxGrundEinstellungenPreisformat->setValue(int(pfWaehrungsZeichenVorangestellt));
        waehrungZuLandSetzen(QStringLiteral("CH"));
        break;
    case sraoNichtAnwenden:
        cxCheckBoxGrundEinstellungenSchweizerRundung->setChecked(false);
        cxImageComboBoxGrundEinstellungenPreisformat->setValue(int(pfWaehrungszeichenAngehaengt));
        // With no country code passed on, only rounding and price format change, and the currency
        // stays as loaded above.
        if (!Daten().GeaendertesLandZurWeiterverwendung.isEmpty())
            waehrungZuLandSetzen(Daten().GeaendertesLandZurWeiterverwendung);
        break;
    default:
        cxCheckBoxGrundEinstellungenSchweizerRundung->setChecked(g.SchweizerRundungAktiviert);
        cxImageComboBoxGrundEinstellungenPreisformat->setValue(int(g.PreisFormat));
    }
    const std::array<const TMahnstufe *, 4> stufen{&g.MahnStufen.Stufe1, &g.MahnStufen.Stufe2, &g.MahnStufen.Stufe3,
                                                   &g.MahnStufen.Stufe4};
    for (size_t i = 0; i < 4; ++i) {
        // With the signal on, each box would start mahnstufenAktualisieren while the later levels
        // are not loaded yet. The single call after the loop does the work instead. Its -1 means
        // that no level was changed by the user, so nothing is cleared, and a stored gap, such as
        // level 3 active without level 2, is kept.
        const QSignalBlocker block(cxCheckBoxMahnstufeAktiv[i]);
        cxCheckBoxMahnstufeAktiv[i]->setChecked(stufen[i]->Aktiv);
        cxTextEditMahnstufeName[i]->setText(stufen[i]->Name);
        cxCurrencyEditMahnstufeGebuehr[i]->setValue(stufen[i]->Gebuehr);
    }
    mahnstufenAktualisieren(-1);
    cxCheckBoxGrundEinstellungenVerzugszinsenAktiv->setChecked(g.Verzugszinsen.Aktiv);
    cxCurrencyEditZinssatzPrivatkunden->setValue(g.Verzugszinsen.ZinssatzPrivatkunden);
    cxCurrencyEditZinssatzGeschaeftskunden->setValue(g.Verzugszinsen.ZinssatzGeschaeftskunden);
    zinsenAktualisieren();
    const TUmwandlungsArt umwandlungen[] = {g.UmwandlungsArtInAngebote,      g.UmwandlungsArtInAuftraege,
                                            g.UmwandlungsArtInLieferscheine, g.UmwandlungsArtInRechnungen,
                                            g.UmwandlungsArtInGutschriften,  g.UmwandlungsArtInPreisanfragen,
                                            g.UmwandlungsArtInBestellungen};
    for (size_t i = 0; i < 7; ++i)
        cxImageComboBoxUmwandlungsArt[i]->setValue(int(umwandlungen[i]));
    cxTextEditLieferzeitInTagen->setText(QString::number(g.StandardLieferzeitInTagen));
    cxCheckBoxUmgewandelteVorgaengeSperren->setChecked(g.VorgaengeNachUmwandlungFuerBearbeitungSperren);
    cxImageComboBoxGrundeinstellungenStandardPositionsart->setValue(int(g.StandardPositionsArt));
    radioSetzen(RadioGroupKundenArt, int(g.StandardKundenart));
    radioSetzen(RadioGroupKundenHerkunft, int(g.StandardKundenHerkunft));
    radioSetzen(RadioGroupLieferantenArt, int(g.StandardLieferantenArt));
    radioSetzen(RadioGroupLieferantenHerkunft, int(g.StandardLieferantenHerkunft));
    cxImageComboBoxStandardKontoart->setValue(int(g.StandardKontoartFuerZahlungsuebersicht));
    const std::array<std::tuple<QString, int, int>, 2> schriften{
        std::tuple{g.SchriftArtProduktbeschreibungen, g.SchriftGroesseProduktbeschreibungen, g.SchriftFarbeProduktbeschreibungen},
        std::tuple{g.geSchriftArtTextbausteine, g.geSchriftGroesseTextbausteine, g.SchriftFarbeTextbausteine}};
    for (size_t i = 0; i < 2; ++i) {
        const auto &[art, groesse, farbe] = schriften[i];
        if (!art.isEmpty()) {
            // The test after this call compares what the box resolved with the stored name.
            // EinstellungenUebernehmen relies on the text being the stored name in that case.
            cxFontNameComboBoxSchriftart[i]->setCurrentFont(QFont(art));
            // A family this system lacks resolves to a substitute: the box still names the stored one.
            if (cxFontNameComboBoxSchriftart[i]->currentFont().family() != art)
                cxFontNameComboBoxSchriftart[i]->setEditText(art);
        }
        cxSpinEditSchriftgroesse[i]->setValue(groesse);
        farbeZeigen(ShapeSchriftfarbe[i], farbe);
    }
    cxImageComboBoxStandardProdukttyp->setValue(int(g.StandardProduktTyp));
    cxImageComboBoxBedarfsgenerierung->setValue(int(g.geStandardvorgangBedarfsgenerierung));
    cxImageComboBoxBestandslevelPruefung->setValue(int(g.geStandardvorgangBestandslevelPruefung));

    const ferolt::configuration::TKalenderBeschriftung &b = *k->KalenderBeschriftung();
    // The entry's ID, not its position, decides the field: ID 3 goes to index 2. IDs outside 1 to
    // 10 have no field and are passed over, which also keeps the access within the ten widgets.
    for (int i = 0; i < b.Anzahl(); ++i) {
        const ferolt::configuration::TTerminBeschriftung t = b.kbHoleBeschriftung(i);
        if (t.ID < 1 || t.ID > 10)
            continue;
        cxTextEditKalenderFarbeTerminArt[size_t(t.ID - 1)]->setText(t.BenutzerBeschriftung);
        farbeZeigen(ShapeKalenderFarbeTerminArt[size_t(t.ID - 1)], t.Farbe);
    }
    const ferolt::configuration::TKalenderArbeitsWoche &w = *k->KalenderArbeitswoche();
    const bool tage[] = {w.kawMontag, w.kawDienstag, w.kawMittwoch, w.kawDonnerstag, w.kawFreitag, w.kawSamstag, w.kawSonntag};
    for (size_t i = 0; i < 7; ++i)
        cxCheckBoxArbeitstag[i]->setChecked(tage[i]);

    // While this is false, standardKontaktGeklickt returns at once, which keeps the filling of the
    // boxes apart from a user's click. It must be true again at the end, or clicks would have no
    // effect.
    StandardKontaktAktualisieren = false;
    for (int i = 0; i < AnzahlStandardKontakte; ++i)
        if (const ferolt::configuration::TStandardKontakt *s = standardKontakt(i); s && s->ID > 0) {
            cxCheckBoxStandardKontakt[size_t(i)]->setChecked(true);
            // Only the label gets the trimmed text. The address in the configuration stays as it
            // is.
            lblStandardKontakt[size_t(i)]->setText(s->AnschriftKomplett.trimmed());
        }
    StandardKontaktAktualisieren = true;
}

void TFR_Konfiguration_G_Standardwerte01::EinstellungenUebernehmen()
{
    // Writes to the configuration object that the dialog holds. Rate sets are not part of this,
    // since they are changed by their own actions, and neither are the default contacts, which
    // standardKontaktGeklickt has already entered.
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k)
        return;
    TGrundEinstellungen &g = *k->GrundEinstellungen();
    g.WaehrungsID = cxImageComboBoxStandardWaehrung->value().toInt();
    g.PreisFormat = cxImageComboBoxGrundEinstellungenPreisformat->value().toInt() == int(pfWaehrungsZeichenVorangestellt)
                        ? pfWaehrungsZeichenVorangestellt
                        : pfWaehrungszeichenAngehaengt;
    // Corrects the field and not just the stored number, so that page and configuration agree. An
    // input of 1, or of -4, becomes 2 in both.
    if (cxSpinEditGrundEinstellungenNachkommastellen->value() < 2)
        cxSpinEditGrundEinstellungenNachkommastellen->setValue(2);
    g.NachkommaStellenEinzelpreis = cxSpinEditGrundEinstellungenNachkommastellen->value();
    // Two separate tests instead of one choice: if neither button is checked, the stored kind of
    // price stays.
    if (cxRadioButtonGrundEinstellungenNettopreise->isChecked())
        g.PreisArtVorgang = paNetto;
    if (cxRadioButtonGrundEinstellungenBruttopreise->isChecked())
        g.PreisArtVorgang = paBrutto;
    g.PreisArtImVorgangUmschaltbar = cxCheckBoxGrundEinstellungenPreisartUmschaltbar->isChecked();
    if (cxSpinEditGrundEinstellungenNachkommastellenMengen->value() < 0)
        cxSpinEditGrundEinstellungenNachkommastellenMengen->setValue(0);
    g.NachkommaStellenMengen = cxSpinEditGrundEinstellungenNachkommastellenMengen->value();
    g.MindermengenBehandlungsOption = IntZuMindermengenBehandlungsOption(cxImageComboBoxMindermengenBehandlungsOption->value().toInt());
    // Position in this array is the index of the radio button. If no button is checked, the loop
    // assigns nothing and the earlier rounding remains.
    const TVorgangsRundung rundungen[] = {vrPositionNachPreisart, vrPosition, vrVorgangsSummen};
    for (size_t i = 0; i < 3; ++i)
        if (cxRadioButtonRundungsArt[i]->isChecked())
            g.RundungsArtInVorgaengen = rundungen[i];
    g.SchweizerRundungAktiviert = cxCheckBoxGrundEinstellungenSchweizerRundung->isChecked();
    TMahnstufen stufen;
    const std::array<TMahnstufe *, 4> ziel{&stufen.Stufe1, &stufen.Stufe2, &stufen.Stufe3, &stufen.Stufe4};
    // The values in braces stand in the order name, fee, active. An inactive level is stored with
    // its name and fee as well, so both are there again when it is switched on later.
    for (size_t i = 0; i < 4; ++i)
        *ziel[i] = {cxTextEditMahnstufeName[i]->text(), cxCurrencyEditMahnstufeGebuehr[i]->value(), cxCheckBoxMahnstufeAktiv[i]->isChecked()};
    g.MahnStufen = stufen;
    TVerzugsZinsen zinsen;
    zinsen.ZinssatzPrivatkunden = cxCurrencyEditZinssatzPrivatkunden->value();
    zinsen.ZinssatzGeschaeftskunden = cxCurrencyEditZinssatzGeschaeftskunden->value();
    zinsen.Aktiv = cxCheckBoxGrundEinstellungenVerzugszinsenAktiv->isChecked();
    g.Verzugszinsen = zinsen;
    // Pointers to the members, in the order of the questions in grundeinstellungenBauen, so one
    // loop can write all seven.
    TUmwandlungsArt *umwandlungen[] = {&g.UmwandlungsArtInAngebote,      &g.UmwandlungsArtInAuftraege,
                                       &g.UmwandlungsArtInLieferscheine, &g.UmwandlungsArtInRechnungen,
                                       &g.UmwandlungsArtInGutschriften,  &g.UmwandlungsArtInPreisanfragen,
                                       &g.UmwandlungsArtInBestellungen};
    for (size_t i = 0; i < 7; ++i)
        *umwandlungen[i] = IntZuUmwandlungsArt(cxImageComboBoxUmwandlungsArt[i]->value().toInt());
    // Text that is not a whole number gives 0 here, an empty field included.
    g.StandardLieferzeitInTagen = cxTextEditLieferzeitInTagen->text().trimmed().toInt();
    g.VorgaengeNachUmwandlungFuerBearbeitungSperren = cxCheckBoxUmgewandelteVorgaengeSperren->isChecked();
    g.StandardPositionsArt = IntZuPositionsTyp(cxImageComboBoxGrundeinstellungenStandardPositionsart->value().toInt());
    // A kind of contact other than private is a business one.
    g.StandardKundenart = RadioGroupKundenArt->checkedId() == int(kaPrivat) ? kaPrivat : kaGeschaeftlich;
    g.StandardKundenHerkunft = IntZuKontaktHerkunft(RadioGroupKundenHerkunft->checkedId());
    g.StandardLieferantenArt = RadioGroupLieferantenArt->checkedId() == int(kaPrivat) ? kaPrivat : kaGeschaeftlich;
    g.StandardLieferantenHerkunft = IntZuKontaktHerkunft(RadioGroupLieferantenHerkunft->checkedId());
    g.StandardKontoartFuerZahlungsuebersicht = IntZuBankkontoTyp(qint16(cxImageComboBoxStandardKontoart->value().toInt()));
    // The stored family stays unless another one is picked.
    const auto schriftart = [](const QFontComboBox *box, const QString &gespeichert) {
        // Compares by text because the font object of a missing family names its substitute. If
        // the stored family is not installed, the box still shows its name, the texts match and
        // the name is kept. Reading currentFont directly would replace it with the substitute on
        // the first take-over.
        return box->currentText() == gespeichert ? gespeichert : box->currentFont().family();
    };
    g.SchriftArtProduktbeschreibungen = schriftart(cxFontNameComboBoxSchriftart[0], g.SchriftArtProduktbeschreibungen);
    g.SchriftGroesseProduktbeschreibungen = cxSpinEditSchriftgroesse[0]->value();
    g.SchriftFarbeProduktbeschreibungen = Farbe(ShapeSchriftfarbe[0]);
    g.geSchriftArtTextbausteine = schriftart(cxFontNameComboBoxSchriftart[1], g.geSchriftArtTextbausteine);
    g.geSchriftGroesseTextbausteine = cxSpinEditSchriftgroesse[1]->value();
    g.SchriftFarbeTextbausteine = Farbe(ShapeSchriftfarbe[1]);
    g.StandardProduktTyp = IntZuProduktTyp(cxImageComboBoxStandardProdukttyp->value().toInt());
    // The box offers the values 1 to 3, so the narrow type loses nothing.
    g.geStandardvorgangBedarfsgenerierung = std::int8_t(cxImageComboBoxBedarfsgenerierung->value().toInt());
    g.geStandardvorgangBestandslevelPruefung = std::int8_t(cxImageComboBoxBestandslevelPruefung->value().toInt());

    ferolt::configuration::TKalenderBeschriftung &b = *k->KalenderBeschriftung();
    for (int i = 0; i < 10; ++i) {
        // Builds a new entry for each of the ten kinds. The original caption is not shown on the
        // page, so it is read from the old entry before kbSetzeBeschriftung replaces that entry;
        // otherwise it would be lost.
        ferolt::configuration::TTerminBeschriftung t;
        t.ID = i + 1;
        t.OriginalBeschriftung = b.kbHoleBeschriftung(i).OriginalBeschriftung;
        t.BenutzerBeschriftung = cxTextEditKalenderFarbeTerminArt[size_t(i)]->text();
        t.Farbe = Farbe(ShapeKalenderFarbeTerminArt[size_t(i)]);
        b.kbSetzeBeschriftung(i, t);
    }
    ferolt::configuration::TKalenderArbeitsWoche &w = *k->KalenderArbeitswoche();
    bool *tage[] = {&w.kawMontag, &w.kawDienstag, &w.kawMittwoch, &w.kawDonnerstag, &w.kawFreitag, &w.kawSamstag, &w.kawSonntag};
    for (size_t i = 0; i < 7; ++i)
        *tage[i] = cxCheckBoxArbeitstag[i]->isChecked();
}

void TFR_Konfiguration_G_Standardwerte01::Pruefen(QString &LetzterFehler)
{
    // Looks at the captions in the configuration and not at the input fields, so
    // EinstellungenUebernehmen has to run first for the check to see the current input. A caption
    // of blanks counts as empty. With entry 2 blank, for example, the name reported is USERLABEL3.
    const TKonfiguration *k = Daten().Konfiguration.get();
    if (!k)
        return;
    const ferolt::configuration::TKalenderBeschriftung &b = *k->KalenderBeschriftung();
    for (int i = 0; i < b.Anzahl(); ++i)
        if (b.kbHoleBeschriftung(i).BenutzerBeschriftung.trimmed().isEmpty())
            Fehler(LetzterFehler, QStringLiteral("USERLABEL%1").arg(i + 1));
}

int TFR_Konfiguration_G_Standardwerte01::Farbe(const QToolButton *Shape) { return ferolt::ui::swatchColour(Shape); }

// ---------------------------------------------------------------------------------------------
// Currency, price format, fees

void TFR_Konfiguration_G_Standardwerte01::waehrungenFuellen(std::int32_t GesuchteID, bool Standard)
{
    // Without lookup lists the box ends up empty. The method only replaces the entries; the caller
    // has to select a value afterwards, as werteLaden and waehrungGewaehlt do.
    ferolt::ui::PickItemList items;
    QString name;
    if (lookups::LookupLists *l = standardListen())
        l->ksdWaehrungen.ComboboxFuellen(items, name, GesuchteID, Standard, Standard, false);
    // With no dialog for a new currency registered, choosing this entry could only end at 0, so it
    // is not offered.
    if (!ferolt::contacts::lookupEntryDialogs().WaehrungNeuAnlegen)
        items.removeValue(WaehrungNeu);
    // Replacing the entries moves the current index. The blocker hides these passing states until
    // the caller has set the real value.
    const QSignalBlocker block(cxImageComboBoxStandardWaehrung);
    cxImageComboBoxStandardWaehrung->setItems(items);
}

void TFR_Konfiguration_G_Standardwerte01::waehrungGewaehlt()
{
    // Runs here so that the exit below for an empty selection also has matching formats, and again
    // at the end, because the branches in between can change the selection.
    gebuehrenFormateAktualisieren();
    ferolt::ui::ImageComboBox *c = cxImageComboBoxStandardWaehrung;
    if (c->currentIndex() < 0)
        return;
    const int wert = c->value().toInt();
    if (wert == WaehrungTrenner) {
        // Back to the last real currency.
        const QSignalBlocker block(c);
        // If currency 5 was chosen last, picking the separator selects 5 again. If that one is no
        // longer in the list, the box goes to 0.
        if (!c->setValue(priv_ZuVerwendendeWaehrungsID))
            c->setValue(0);
    } else if (wert != WaehrungNeu) {
        // The value 0 is a valid choice but is not remembered, so the separator still leads back
        // to the last real currency.
        if (wert > 0)
            priv_ZuVerwendendeWaehrungsID = wert;
    } else {
        const auto &dialog = ferolt::contacts::lookupEntryDialogs().WaehrungNeuAnlegen;
        // A missing dialog gives -1 and so takes the same path as a result without a new ID: the
        // box goes to 0, and the remembered currency stays unchanged.
        const int id = dialog ? dialog(Daten().Transaktion()) : -1;
        if (id < 1) {
            const QSignalBlocker block(c);
            c->setValue(0);
        } else {
            // The shared list must be renewed first, since waehrungenFuellen takes its entries
            // from there. Only after both steps can setValue find the new ID; if it still does
            // not, the box goes to 0.
            if (lookups::LookupLists *l = standardListen())
                l->ksdWaehrungen.WaehrungsListeAktualisieren(Daten().Transaktion());
            waehrungenFuellen(id, false);
            const QSignalBlocker block(c);
            if (c->setValue(id))
                priv_ZuVerwendendeWaehrungsID = id;
            else
                c->setValue(0);
        }
    }
    gebuehrenFormateAktualisieren();
}

void TFR_Konfiguration_G_Standardwerte01::waehrungZuLandSetzen(const QString &LaenderCode)
{
    // A negative result means that no currency is known for the country, and the present choice
    // stays.
    const int id = WaehrungZuLaenderCodeHolen(LaenderCode);
    if (id < 0)
        return;
    cxImageComboBoxStandardWaehrung->setValue(id);
    // Setting the value in code sends no activated signal, so the handler is called by hand. It
    // remembers the new currency and renews the fee formats.
    waehrungGewaehlt();
}

void TFR_Konfiguration_G_Standardwerte01::gebuehrenFormateAktualisieren()
{
    // Fee fields need the currency's sign from the lookup lists. Without them, the present prefix
    // and suffix remain.
    lookups::LookupLists *l = standardListen();
    if (!l)
        return;
    const bool vorne = cxImageComboBoxGrundEinstellungenPreisformat->value().toInt() == int(pfWaehrungsZeichenVorangestellt);
    const QString format = ferolt::configuration::WaehrungsAnzeigeFormatErzeugen(
        l->ksdWaehrungen, cxImageComboBoxStandardWaehrung->value().toInt(), vorne);
    const QString zeichen = l->ksdWaehrungen.WaehrungsKuerzelZuWaehrungsID(cxImageComboBoxStandardWaehrung->value().toInt());
    for (QDoubleSpinBox *d : cxCurrencyEditMahnstufeGebuehr) {
        d->setProperty("anzeigeFormat", format);
        // Prefix and suffix are both set each time, so changing the price format also removes the
        // sign from the side it was on. With the sign EUR and a fee of 2,50 the field shows EUR
        // 2,50 or 2,50 EUR. Without a sign both sides are empty.
        d->setPrefix(vorne && !zeichen.isEmpty() ? zeichen + QLatin1Char(' ') : QString());
        d->setSuffix(!vorne && !zeichen.isEmpty() ? QLatin1Char(' ') + zeichen : QString());
    }
}

void TFR_Konfiguration_G_Standardwerte01::OnLaenderEinstellungenChangeEvent(QObject *Sender, const QString &ZuLaenderCode)
{
    // A call without a sender is ignored completely, the list of rate sets included.
    if (!Sender)
        return;
    if (!ZuLaenderCode.isEmpty()) {
        // CH turns the rounding on and puts the currency in front of the amount; any other code,
        // such as AT, turns it off and puts the currency behind. Both replace what was set on the
        // page before.
        const bool schweiz = ZuLaenderCode == QLatin1String("CH");
        cxCheckBoxGrundEinstellungenSchweizerRundung->setChecked(schweiz);
        cxImageComboBoxGrundEinstellungenPreisformat->setValue(
            int(schweiz ? pfWaehrungsZeichenVorangestellt : pfWaehrungszeichenAngehaengt));
        waehrungZuLandSetzen(ZuLaenderCode);
    }
    // Stands outside the condition on purpose of the list: an empty code leaves the basic settings
    // alone but still lists anew, then with country ID 0.
    steuersaetzeAuflisten(ZuLaenderCode);
}

// ---------------------------------------------------------------------------------------------
// Dunning levels and interest

void TFR_Konfiguration_G_Standardwerte01::mahnstufenAktualisieren(int geaendert)
{
    // Levels build on each other: clearing one clears those above it.
    if (geaendert >= 0 && geaendert < 3 && !cxCheckBoxMahnstufeAktiv[size_t(geaendert)]->isChecked())
        for (size_t i = size_t(geaendert) + 1; i < 4; ++i) {
            // Clearing a box would otherwise call this method again for each higher level. The
            // state of the widgets is set once below, after all boxes have their final value.
            const QSignalBlocker block(cxCheckBoxMahnstufeAktiv[i]);
            cxCheckBoxMahnstufeAktiv[i]->setChecked(false);
        }
    const auto an = [this](int i) { return cxCheckBoxMahnstufeAktiv[size_t(i)]->isChecked(); };
    // Counts the levels that can be used: the active ones and the next one after them. With none
    // active only level 1 is open, with 1 and 2 active the first three are, and from level 3 on
    // all four. If 1 to 3 are active and the user clears 1, the loop above clears 2 to 4 and one
    // level stays open.
    const int offen = an(2) || an(3) ? 4 : an(1) ? 3 : an(0) ? 2 : 1;
    for (int i = 0; i < 4; ++i)
        for (QWidget *w : std::initializer_list<QWidget *>{cxCheckBoxMahnstufeAktiv[size_t(i)], cxTextEditMahnstufeName[size_t(i)],
                                                         cxCurrencyEditMahnstufeGebuehr[size_t(i)], lblMahnstufe[size_t(i)]})
            w->setEnabled(i < offen);
}

void TFR_Konfiguration_G_Standardwerte01::zinsenAktualisieren()
{
    // Only locks the fields. The rates keep their values, and EinstellungenUebernehmen stores them
    // even with interest switched off.
    const bool an = cxCheckBoxGrundEinstellungenVerzugszinsenAktiv->isChecked();
    cxCurrencyEditZinssatzPrivatkunden->setEnabled(an);
    cxCurrencyEditZinssatzGeschaeftskunden->setEnabled(an);
    for (QLabel *l : lblZinsen)
        l->setEnabled(an);
}

// ---------------------------------------------------------------------------------------------
// VAT rate sets

QString TFR_Konfiguration_G_Standardwerte01::firmenLand() const
{
    // The company row of the dialog comes first, so a country changed there counts before the
    // running program's configuration knows it. That configuration is used only while the query is
    // closed. The result can be empty, which callers turn into country ID 0.
    db::FbQuery &firma = Daten().IBOQueryBAS_COMPANY();
    if (firma.isOpen())
        return firma.field(QStringLiteral("COUNTRY")).asString().trimmed();
    const TKonfiguration *live = Global() ? Global()->glKonfiguration.get() : nullptr;
    return live && live->FirmenAngaben() ? live->FirmenAngaben()->faLand : QString();
}

void TFR_Konfiguration_G_Standardwerte01::steuersaetzeAuflisten(const QString &LaenderCode)
{
    // Starts from 0, so an empty code or missing lookup lists do not leave the previous country's
    // ID in place. A negative result for an unknown code becomes 0 as well.
    priv_ZuVerwendendeLandID = 0;
    if (!LaenderCode.isEmpty())
        if (lookups::LookupLists *l = standardListen())
            priv_ZuVerwendendeLandID = std::max(0, l->ksdLaender.IDZuISOCodeAlpha2Holen(LaenderCode, spDeutsch));
    db::FbQuery &q = Daten().IBOQuerySUP_VATCODES();
    // The query is closed before its parameter changes and opened afterwards, so that it runs with
    // the new country. The actions are then set in the same order as in the handler for changed
    // rows.
    q.close();
    q.param(QStringLiteral("COUNTRYID")).setString(QString::number(priv_ZuVerwendendeLandID));
    q.open();
    steuersatzAktionenNachDaten();
    steuersatzAktionenNachFokus();
}

void TFR_Konfiguration_G_Standardwerte01::steuersaetzeNeuLesen()
{
    db::FbQuery &q = Daten().IBOQuerySUP_VATCODES();
    // Reads again with the country set last in steuersaetzeAuflisten. The flag for changed data is
    // set here and not there, because this method follows an actual change, while the other merely
    // shows another country's sets.
    q.close();
    q.open();
    Daten().DatenWurdenGeaendert = true;
}

void TFR_Konfiguration_G_Standardwerte01::steuersatzAktionenNachDaten()
{
    // Focus comes first, since steuersatzAktionenNachFokus, called after this method, judges by
    // the focused row.
    m_steuerGrid->focusFirstRow();
    const bool zeilen = cxGridSteuersaetzeDBTableView1->recordCount() > 0;
    ActionSteuersaetzeBearbeiten->setEnabled(zeilen && bool(ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzBearbeiten));
    ActionSteuersaetzeLoeschen->setEnabled(zeilen);
}

void TFR_Konfiguration_G_Standardwerte01::steuersatzAktionenNachFokus()
{
    const int zeile = cxGridSteuersaetzeDBTableView1->focusedRowIndex();
    // A missing ID means that no rate set has the focus, as in an empty list. For a real row this
    // method decides only about deletion; it never turns editing on, which is left to
    // steuersatzAktionenNachDaten and the selection handler.
    if (m_steuerGrid->value(zeile, "ID").isNull()) {
        ActionSteuersaetzeBearbeiten->setEnabled(false);
        ActionSteuersaetzeLoeschen->setEnabled(false);
        return;
    }
    // A set the program relies on is never deleted.
    ActionSteuersaetzeLoeschen->setEnabled(m_steuerGrid->value(zeile, "IS_SYSTEM").toInt() == 0);
}

void TFR_Konfiguration_G_Standardwerte01::steuersatzNeu()
{
    // The state of the actions does not depend on the user's rights, so each of the three actions
    // asks here, before any dialog opens or anything is deleted.
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    const auto &neu = ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzNeuAnlegen;
    // The entry gives the new set's default slot or -1 for another year; the list is read again
    // for every result but a cancel, so that such a set shows too.
    if (neu && neu(Daten().Transaktion(), firmenLand()) != -2)
        steuersaetzeNeuLesen();
}

void TFR_Konfiguration_G_Standardwerte01::steuersatzBearbeiten()
{
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    // Editing goes by the focused row, while deletion goes by the selection. The ID can be null
    // when no record has the focus, and then nothing is opened.
    const QVariant id = m_steuerGrid->value(cxGridSteuersaetzeDBTableView1->focusedRowIndex(), "ID");
    const auto &bearbeiten = ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzBearbeiten;
    if (!bearbeiten || id.isNull())
        return;
    // A result below 1 counts as no change, so the list is not read again and the dialog's data is
    // not marked as changed.
    if (bearbeiten(Daten().Transaktion(), id.toInt()) >= 1)
        steuersaetzeNeuLesen();
}

void TFR_Konfiguration_G_Standardwerte01::steuersatzLoeschen()
{
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    grid::GridView *v = cxGridSteuersaetzeDBTableView1;
    // Needed only after a successful deletion, when the country's validity periods are brought up
    // to date. It stays 0 if the lists are missing or the country is unknown.
    int landID = 0;
    if (lookups::LookupLists *l = standardListen())
        landID = std::max(0, l->ksdLaender.IDZuISOCodeAlpha2Holen(firmenLand(), spDeutsch));
    grid::GridColumn *idSpalte = v->columnByFieldName(QStringLiteral("ID"));
    grid::GridColumn *system = v->columnByFieldName(QStringLiteral("IS_SYSTEM"));
    bool geloescht = false;
    // One record is deleted by its ID, several are handed over as a list with 0 in place of the
    // ID. With nothing selected neither branch runs, and the method ends without a change.
    if (v->selectedRecordCount() == 1) {
        const QVariant id = v->selectedKeys().value(0);
        if (id.isNull())
            return;
        // A set the program relies on stays, whatever way its deletion was asked for.
        const int zeile = v->selectedRowIndexes().value(0, -1);
        if (system && zeile >= 0 && v->value(zeile, system).toInt() != 0)
            return;
        geloescht = MehrwertSteuerSaetzeLoeschen(Daten().Transaktion(), id.toInt(), nullptr);
    } else if (v->selectedRecordCount() > 1) {
        // The two lists run in parallel: entry n in both belongs to the same row. HatSystemSpalte
        // tells the deleting routine whether the second list is filled. Rows marked IS_SYSTEM are
        // passed along with their mark and not left out here.
        TAusgewaehlteZeilen auswahl;
        auswahl.HatSystemSpalte = system != nullptr;
        for (int zeile : v->selectedRowIndexes()) {
            auswahl.ErsteSpalte << v->value(zeile, idSpalte);
            if (system)
                auswahl.IstSystem << v->value(zeile, system);
        }
        geloescht = MehrwertSteuerSaetzeLoeschen(Daten().Transaktion(), 0, &auswahl);
    }
    if (!geloescht)
        return;
    // Comes before the list is read again, so that whatever it changes in the remaining sets is
    // already in the rows shown.
    ferolt::configuration::MehrwertSteuerGueltigkeitenAktualisieren(Daten().Transaktion(), QString::number(landID));
    steuersaetzeNeuLesen();
}

// ---------------------------------------------------------------------------------------------
// Colours and default contacts

void TFR_Konfiguration_G_Standardwerte01::farbeWaehlen(QToolButton *Shape)
{
    ferolt::ui::chooseSwatchColour(Shape);
}

ferolt::configuration::TStandardKontakt *TFR_Konfiguration_G_Standardwerte01::standardKontakt(int i) const
{
    // Returns a pointer into the configuration, not a copy, so writing through it changes the
    // setting directly. The configuration keeps ownership. Null stands for a missing configuration
    // or an index outside the table, and both callers test for it.
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k || !k->StandardKontakte() || i < 0 || i >= AnzahlStandardKontakte)
        return nullptr;
    return &(k->StandardKontakte()->*KontaktBoxen[i].eintrag);
}

void TFR_Konfiguration_G_Standardwerte01::standardKontaktGeklickt(int i)
{
    if (!StandardKontaktAktualisieren)
        return;
    ferolt::configuration::TStandardKontakt *s = standardKontakt(i);
    if (!s)
        return;
    const bool lieferant = KontaktBoxen[i].lieferant;
    QCheckBox *box = cxCheckBoxStandardKontakt[size_t(i)];
    QLabel *label = lblStandardKontakt[size_t(i)];
    // Resets record, box and label together, so that the page never shows a contact the
    // configuration lacks. It serves both for a box the user clears and for a selection that ends
    // without a contact. Its setChecked sends no clicked signal and so does not start this method
    // again.
    const auto leeren = [&] {
        *s = {};
        box->setChecked(false);
        label->setText(lieferant ? KeinLieferant : KeinKunde);
    };
    // When clicked arrives, the box already has its new state: unchecked here means that the user
    // has just removed the default contact.
    if (!box->isChecked()) {
        leeren();
        return;
    }
    qint32 id = 0;
    std::uint8_t ergebnis = 0;
    if (lieferant) {
        TLieferant l;
        ergebnis = ferolt::contacts::LieferantAuswaehlen(Daten().Transaktion(), id, l, false, QString());
    } else {
        TKunde k;
        ergebnis = ferolt::contacts::KundeAuswaehlen(Daten().Transaktion(), id, k, false, QString());
    }
    // A contact counts only with the result 1 and an ID above 0. Anything else takes the tick away
    // again, so a checked box always stands for a stored contact.
    if (ergebnis != 1 || id <= 0) {
        leeren();
        return;
    }
    // Stores the finished address beside the ID. werteLaden shows this stored text when the page
    // is opened again and does not look the contact up anew.
    s->ID = id;
    s->AnschriftKomplett = TAdresse().DokumentenHauptAnschrift(Daten().Transaktion(), id, dafKeineAngabe);
    label->setText(s->AnschriftKomplett.trimmed());
}

void StandardwerteSeiteRegistrieren()
{
    // Only the factory is registered here; the page itself is made when the dialog calls it. The
    // page is created with the given parent, which then owns it under Qt's rules.
    KonfigurationsSeiteRegistrieren(StandardwerteLink, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TFR_Konfiguration_G_Standardwerte01(dm, parent);
    });
}

} // namespace ferolt::configurationdialog
