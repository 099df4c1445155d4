/*
 * Builds a settings page from grouped widgets, loads it from the configuration object reached
 * through Daten(), and carries the user's changes back into that object. The constructor creates
 * the widgets first, then registers field names for some of them, and calls fuellen last, because
 * loading writes into widgets that must already exist. From then on, signal handlers pass many
 * edits straight to the configuration's setters, while the remaining inputs wait for
 * EinstellungenUebernehmen. Folders and copy counts run through parallel arrays, so a shared index
 * ties caption, widget, field name and setter together. Without a configuration the page still
 * appears, but nothing is loaded, checked or stored.
 */
#include "uFR_Konfiguration_L_Ausgabeoptionen01.h"

#include "platform/ui/EllipsisAction.h"
#include "KonfigurationsSeiten.h"
#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QStorageInfo>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

using ferolt::ui::ImageComboBox;
using ferolt::ui::PickItemList;

namespace ferolt::configurationdialog {

namespace {

// Key under which AusgabeoptionenSeiteRegistrieren files this page's factory.
constexpr int AusgabeoptionenLink = 0;
// Compared with the fax combo's text on saving: this entry is stored as an empty printer name,
// never as its caption.
const QString KeinDrucker = QStringLiteral("(Druckertreiber auswählen)");

// One row per folder, so that building, loading, picking, storing and checking can loop over the
// folders instead of repeating code for each. The two member pointers let a row reach its own
// setter and getter on whichever TPfadEinstellungen object is at hand.
struct OrdnerEintrag
{
    // Becomes part of the object names: "Dokumente" gives "cxTextEditPfadDokumente" for the field
    // and "ActionPfadDokumenteAuswaehlen" for its action. Renaming it changes how the widgets are
    // found by name.
    const char *name;
    const char *beschriftung;
    // A null here has two effects: the constructor registers no field name for the edit, and
    // Pruefen skips the folder.
    const char *feldName; // for the dialog's check; none for the folders it does not test
    // Serves twice, as the prompt in the folder dialog and as the tooltip of the edit field.
    const char *dialogText;
    // PfadUebernehmen fills %1 with the root path of the volume that holds the folder and %2 with
    // a line break.
    const char *netzlaufwerk; // the message when the setter wants a network drive; none for the export
    // The result steers PfadUebernehmen: 0 means the folder was taken, 253 selects the network
    // drive message, and other codes are reported as an invalid path.
    std::uint8_t (TPfadEinstellungen::*setzen)(const QString &);
    // Returns a reference into the settings, so code that needs the old folder after calling the
    // setter has to copy it first, as PfadUebernehmen does.
    const QString &(TPfadEinstellungen::*wert)() const;
};

// The rows must stand in the order of the enum Ordner, because the same index also addresses
// PfadTypen, PfadEdits and PfadActions. A row moved here alone would make Pruefen reset a
// different folder from the one it tested. The table is built on the first call and shared
// afterwards.
const std::array<OrdnerEintrag, TFR_Konfiguration_L_Ausgabeoptionen01::AnzahlOrdner> &ordnerTabelle()
{
    using P = TPfadEinstellungen;
    static const std::array<OrdnerEintrag, TFR_Konfiguration_L_Ausgabeoptionen01::AnzahlOrdner> t{{
        {"DruckVorlagen", "Pfad zu Druckvorlagen (../Reports)", "PfadDruckvorlagen",
         "Wählen Sie hier bitte einen Pfad für die Druckvorlagen aus.",
         "Das Laufwerk '%1:' ist kein Netzlaufwerk.%2Die Druckvorlagen müssen auf einem Netzlaufwerk gespeichert werden.",
         &P::SetzeDruckVorlagenPfad, &P::DruckVorlagen},
        {"NewsletterVorlagen", "Pfad zu Newslettervorlagen", nullptr, "Wählen Sie hier bitte einen Pfad für die Newslettervorlagen aus.",
         "Das Laufwerk '%1:' ist kein Netzlaufwerk.%2Die Newslettervorlagen müssen auf einem Netzlaufwerk gespeichert werden.",
         &P::SetzeNewsletterVorlagenPfad, &P::NewsletterVorlagen},
        {"SeriendruckVorlagen", "Pfad zu Seriendruckvorlagen", nullptr,
         "Wählen Sie hier bitte einen Pfad für die Seriendruckvorlagen aus.",
         "Das Laufwerk '%1:' ist kein Netzlaufwerk.%2Die Seriendruckvorlagen müssen auf einem Netzlaufwerk gespeichert werden.",
         &P::SetzeSeriendruckVorlagenPfad, &P::SeriendruckVorlagen},
        {"EtikettendruckVorlagen", "Pfad zu Etikettendruckvorlagen", nullptr,
         "Wählen Sie hier bitte einen Pfad für die Etikettendruckvorlagen aus.",
         "Das Laufwerk '%1:' ist kein Netzlaufwerk.%2Die Etikettendruckvorlagen müssen auf einem Netzlaufwerk gespeichert werden.",
         &P::SetzeEtikettendruckVorlagenPfad, &P::EtikettendruckVorlagen},
        {"Dokumente", "Pfad zu Dokumenten (../Documents)", "PfadDokumente", "Wählen Sie hier bitte einen Pfad für die Dokumente aus.",
         "Das Laufwerk '%1:' ist kein Netzlaufwerk.%2Die Dokumente müssen auf einem Netzlaufwerk gespeichert werden.",
         &P::SetzeDokumentenPfad, &P::Dokumente},
        {"VorgangsArchiv", "Pfad zum Vorgangsarchiv (../Archive)", "PfadVorgangsArchiv",
         "Wählen Sie hier bitte einen Pfad für das Vorgangsarchiv aus.",
         "Das Laufwerk '%1:' ist kein Netzlaufwerk.%2Das Vorgangsarchiv muß auf einem Netzlaufwerk gespeichert werden.",
         &P::SetzeVorgangsArchivPfad, &P::VorgangsArchiv},
        {"DateiExport", "Pfad für den Export (../Export)", "PfadDateiExport",
         "Wählen Sie hier bitte einen Pfad für den Datenexport aus.", nullptr, &P::SetzeDateiExportPfad, &P::DateiExport},
    }};
    return t;
}

// What the dialog's check resets a bad folder to.
constexpr std::array<TPfadTyp, TFR_Konfiguration_L_Ausgabeoptionen01::AnzahlOrdner> PfadTypen{
    ptDruckvorlagen, ptNewsletterVorlagen, ptSeriendruckVorlagen, ptEtikettendruckVorlagen, ptDokumente, ptVorgangsArchiv,
    ptDateiExport};

// Position i belongs to the same document kind in KopienFeldNamen, KopienIndex, the Kopien spin
// boxes and the value list in fuellen. A new kind or a new order has to be carried through all of
// them, and the loops count to a literal 9.
const char *const KopienBeschriftungen[9] = {"Angebote", "Aufträge", "Lieferscheine", "Rechnungen", "Mahnungen",
                                             "Gutschriften", "Briefe", "Bestellungen", "Preisanfragen"};
// Names under which the constructor registers the copy spin boxes with the data module.
const char *const KopienFeldNamen[9] = {"AnzahlKopienAngebote",     "AnzahlKopienAuftraege", "AnzahlKopienLieferscheine",
                                        "AnzahlKopienRechnungen",   "AnzahlKopienMahnungen", "AnzahlKopienGutschriften",
                                        "AnzahlKopienBriefe",       "AnzahlKopienBestellungen", "AnzahlKopienPreisanfragen"};
// The setter's kind index of each caption (the captions list price requests last).
constexpr int KopienIndex[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

// The value behind each entry is the bit depth itself, not its position: the fourth entry yields
// 15, not 3. That number goes to SetzeIndexFarbtiefe and comes back in IndexFarbtiefe, despite the
// word "Index" in both. The flag changes only the wording of the last entry; its value is 32
// either way.
PickItemList pdfFarbtiefen(bool pdfExport)
{
    PickItemList l;
    l.add(QStringLiteral("Schwarz / Weiß"), 1);
    l.add(QStringLiteral("4 Bit (16 Farben)"), 4);
    l.add(QStringLiteral("8 Bit (256 Farben)"), 8);
    l.add(QStringLiteral("15 Bit (32.768 Farben)"), 15);
    l.add(QStringLiteral("16 Bit (65.536 Farben)"), 16);
    l.add(QStringLiteral("24 Bit (16,7 Mio. Farben)"), 24);
    l.add(pdfExport ? QStringLiteral("32 Bit (42,95 Mio Farben)") : QStringLiteral("32 Bit (42,95 Mio. Farben)"), 32);
    return l;
}

// Unlike the PDF list, the stored value here is the position from 0 to 5, since two depths occur
// both in grey and in colour: "4 Bit (16 Graustufen)" is 1 and "4 Bit (16 Farben)" is 3. Inserting
// or reordering entries would therefore change what already stored numbers select.
PickItemList scannerFarbtiefen()
{
    PickItemList l;
    const char *const namen[] = {"Schwarz / Weiß",    "4 Bit (16 Graustufen)", "8 Bit (256 Graustufen)",
                                 "4 Bit (16 Farben)", "8 Bit (256 Farben)",    "24 Bit (16,7 Mio. Farben)"};
    for (int i = 0; i < 6; ++i)
        l.add(QString::fromUtf8(namen[i]), i);
    return l;
}

QSpinBox *spinEdit(const QString &name, int minimum, int maximum, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    // A new spin box starts at 0, so a minimum of 1 lifts it to 1 right here. The callers connect
    // their handlers later, which keeps this adjustment out of the configuration.
    s->setRange(minimum, maximum);
    return s;
}

// The items go in before the caller connects to currentIndexChanged, so the first selection
// triggers no handler. An empty list is allowed; fuellen supplies the entries of the graphic
// format and fax printer combos later.
ImageComboBox *auswahl(const QString &name, const PickItemList &items, QWidget *parent)
{
    auto *c = new ImageComboBox(parent);
    c->setObjectName(name);
    c->setItems(items);
    return c;
}

} // namespace

// Needs dm.SteuerElementZuordnung to be set, as it is dereferenced without a test. A missing
// configuration is tolerated: fuellen then returns at once and the widgets keep their initial
// state.
TFR_Konfiguration_L_Ausgabeoptionen01::TFR_Konfiguration_L_Ausgabeoptionen01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent)
    : ConfigurationPage(dm, QStringLiteral("TFR_Konfiguration_L_Ausgabeoptionen01"), parent)
{
    // Puts the common prefix in front of the group's object name, giving for example
    // "dxNavBarLokaleGruppe1GroupScanner", and passes the area constant on with the content
    // widget.
    const auto gruppe = [this](const char *name, const char *caption, QWidget *inhalt, int bereich) {
        GruppeHinzufuegen(QStringLiteral("dxNavBarLokaleGruppe1Group") + QLatin1String(name), QString::fromUtf8(caption), inhalt,
                          bereich);
    };
    gruppe("Pfadeinstellungen", "Pfad-Einstellungen", pfadeErzeugen(), vkfb_L_Pfadeinstellungen);
    gruppe("AnzahlKopien", "Anzahl Kopien bei Ausdrucken", kopienErzeugen(), vkfb_L_AnzahlKopienBeimAusdruck);
    gruppe("PDFErstellung", "PDF-Erstellung", pdfErzeugen(), vkfb_L_PDFErstellung);
    gruppe("Scanner", "Scanner", scannerErzeugen(), vkfb_L_ScannEinstellungen);
    gruppe("Fax", "Fax", faxErzeugen(), vkfb_L_FaxEinstellungen);

    auto *proforma = new QWidget;
    auto *pl = new QVBoxLayout(proforma);
    // Neither this box nor the next one, nor the smart focus box below, is connected to a handler;
    // their states are read in EinstellungenUebernehmen.
    ProformaRechnungen = new QCheckBox(QStringLiteral("Drucken von Proforma-Rechnungen aktivieren"), proforma);
    ProformaRechnungen->setObjectName(QStringLiteral("cxCheckBoxProformaRechnungen"));
    ProformaGutschriften = new QCheckBox(QStringLiteral("Drucken von Proforma-Gutschriften aktivieren"), proforma);
    ProformaGutschriften->setObjectName(QStringLiteral("cxCheckBoxProformaGutschriften"));
    pl->addWidget(ProformaRechnungen);
    pl->addWidget(ProformaGutschriften);
    gruppe("ProFormaRechnung", "Proforma-Druck", proforma, vkfb_L_ProformaDruckEinstellungen);

    auto *anwendung = new QWidget;
    auto *al = new QVBoxLayout(anwendung);
    SmartFokus = new QCheckBox(QStringLiteral("Smart-Fokus aktivieren"), anwendung);
    SmartFokus->setObjectName(QStringLiteral("cxCheckBoxSmartFokus"));
    al->addWidget(SmartFokus);
    gruppe("Anwendung", "Einstellungen Anwendung", anwendung, vkfb_L_AnwendungsEinstellungen);

    // Links field names to widgets. Pruefen reports a bad folder by the same feldName that is
    // registered here, so both sides have to use identical text. The widgets must exist by now,
    // which is why this follows the group building.
    TSteuerElementFeldNamenZuOrdnung &z = *dm.SteuerElementZuordnung;
    for (int i = 0; i < AnzahlOrdner; ++i)
        if (const char *feld = ordnerTabelle()[size_t(i)].feldName)
            z.Add(PfadEdits[size_t(i)], QString::fromLatin1(feld));
    for (int i = 0; i < 9; ++i)
        z.Add(Kopien[size_t(i)], QString::fromLatin1(KopienFeldNamen[i]));
    // Index 0 is PDF export, 1 e-mail and 2 the invoice archive, the order in which pdfErzeugen
    // fills the array.
    z.Add(PixelPerInch[0], QStringLiteral("PDFExportPPI"));
    z.Add(PixelPerInch[1], QStringLiteral("EmailVersandPPI"));
    z.Add(PixelPerInch[2], QStringLiteral("RechnungsArchivPPI"));
    // Has to stay last: it writes to widgets of every group and blocks the signals of the children
    // that exist at that moment.
    fuellen();
}

// Creates one row per table entry with an edit field and a pick button. Both ways of entering a
// folder end in PfadUebernehmen, the button by way of PfadAuswaehlen. The handlers capture the
// index i by value, since the loop variable is gone when they run.
QWidget *TFR_Konfiguration_L_Ausgabeoptionen01::pfadeErzeugen()
{
    auto *w = new QWidget;
    auto *form = new QFormLayout(w);
    for (int i = 0; i < AnzahlOrdner; ++i) {
        const OrdnerEintrag &e = ordnerTabelle()[size_t(i)];
        auto *zeile = new QWidget(w);
        auto *hl = new QHBoxLayout(zeile);
        hl->setContentsMargins(0, 0, 0, 0);
        auto *edit = new QLineEdit(zeile);
        edit->setObjectName(QStringLiteral("cxTextEditPfad") + QLatin1String(e.name));
        edit->setToolTip(QString::fromUtf8(e.dialogText));
        // A folder may be typed as well as picked; it is taken when the field is left.
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { PfadUebernehmen(i, PfadEdits[size_t(i)]->text()); });
        auto *action = ferolt::ui::ellipsisAction(this);
        // Without an explicit icon text the button would drop the dots.
        action->setIconText(QStringLiteral("..."));
        action->setObjectName(QStringLiteral("ActionPfad") + QLatin1String(e.name) + QStringLiteral("Auswaehlen"));
        connect(action, &QAction::triggered, this, [this, i] { PfadAuswaehlen(i); });
        auto *knopf = new QToolButton(zeile);
        knopf->setDefaultAction(action);
        hl->addWidget(edit, 1);
        hl->addWidget(knopf);
        form->addRow(QString::fromUtf8(e.beschriftung), zeile);
        // The editingFinished handler reads the field through this array, so the slot must be
        // filled before the user can reach the page.
        PfadEdits[size_t(i)] = edit;
        PfadActions[size_t(i)] = action;
    }
    return w;
}

// Creates the nine spin boxes, each of which reports a change at once under its own kind index.
QWidget *TFR_Konfiguration_L_Ausgabeoptionen01::kopienErzeugen()
{
    auto *w = new QWidget;
    auto *grid = new QGridLayout(w);
    for (int i = 0; i < 9; ++i) {
        auto *s = spinEdit(QStringLiteral("cxSpinEditAnzahlKopien%1").arg(i), 1, 255, w);
        s->setToolTip(QStringLiteral("Die Anzahl muss zwischen 1 und 255 liegen."));
        // Three kinds share a grid row, each taking a label column and a field column. For i = 4,
        // "Mahnungen", that is row 1 with the label in column 2 and the spin box in column 3.
        grid->addWidget(new QLabel(QString::fromUtf8(KopienBeschriftungen[i]), w), i / 3, (i % 3) * 2);
        grid->addWidget(s, i / 3, (i % 3) * 2 + 1);
        const int index = KopienIndex[i];
        // The configuration is looked up when the signal arrives rather than captured, so the
        // handler holds no pointer that could go stale.
        connect(s, &QSpinBox::valueChanged, this, [this, index](int wert) {
            if (Daten().Konfiguration)
                Daten().Konfiguration->AnzahlKopien()->SetzeAnzahlKopien(wert, index);
        });
        Kopien[size_t(i)] = s;
    }
    return w;
}

// Builds the font lists, the resolution and colour depth per use, and the choice of creation
// method. Ticking an installed font maintains the list of chosen ones, and that second list is
// what gets stored.
QWidget *TFR_Konfiguration_L_Ausgabeoptionen01::pdfErzeugen()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *tabs = new QTabWidget(w);
    auto *schriften = new QWidget;
    auto *sl = new QGridLayout(schriften);
    InstallierteSchriftarten = new QListWidget(schriften);
    InstallierteSchriftarten->setObjectName(QStringLiteral("cxCheckListBoxInstallierteSchriftarten"));
    GewaehlteSchriftarten = new QListWidget(schriften);
    GewaehlteSchriftarten->setObjectName(QStringLiteral("cxListBoxGewaehlteSchriftarten"));
    // Chosen fonts are sorted as they are inserted, so schriftartenUebernehmen hands them over in
    // sorted order and not in the order of ticking.
    GewaehlteSchriftarten->setSortingEnabled(true);
    sl->addWidget(new QLabel(QStringLiteral("Installierte Schriftarten:"), schriften), 0, 0);
    sl->addWidget(new QLabel(QStringLiteral("Gewählte Schriftarten:"), schriften), 0, 1);
    sl->addWidget(InstallierteSchriftarten, 1, 0);
    sl->addWidget(GewaehlteSchriftarten, 1, 1);
    tabs->addTab(schriften, QStringLiteral("Schriftarten"));

    auto *aufloesung = new QWidget;
    auto *al = new QGridLayout(aufloesung);
    const char *const verwendungen[3] = {"PDF-Export", "Emailversand", "Rechnungsarchiv"};
    const char *const namen[3] = {"PDFExport", "EmailVersand", "RechnungsArchiv"};
    // v is both the grid row and the number the setters use for the purpose, so the two name
    // arrays above must keep this order.
    for (int v = 0; v < 3; ++v) {
        auto *ppi = spinEdit(QStringLiteral("cxSpinEditPPI") + QLatin1String(namen[v]), 1, 9999, aufloesung);
        ppi->setToolTip(QStringLiteral("Die Auflösung muss mindestens 1 Pixel per Inch betragen."));
        auto *tiefe = auswahl(QStringLiteral("cxImageComboBoxFarbtiefe") + QLatin1String(namen[v]), pdfFarbtiefen(v == 0), aufloesung);
        al->addWidget(new QLabel(QString::fromLatin1(verwendungen[v]), aufloesung), v, 0);
        al->addWidget(new QLabel(QStringLiteral("Pixel per Inch"), aufloesung), v, 1);
        al->addWidget(ppi, v, 2);
        al->addWidget(tiefe, v, 3);
        connect(ppi, &QSpinBox::valueChanged, this, [this, ppi, v] {
            if (Daten().Konfiguration)
                Daten().Konfiguration->PDFErstellung()->SetzePixelPerInch(ppi->value(), v);
        });
        // A combo without a selection has no valid value. Without the check, toInt would turn that
        // into 0 and store a colour depth that the list does not offer.
        connect(tiefe, &QComboBox::currentIndexChanged, this, [this, tiefe, v] {
            if (Daten().Konfiguration && tiefe->value().isValid())
                Daten().Konfiguration->PDFErstellung()->SetzeIndexFarbtiefe(tiefe->value().toInt(), v);
        });
        PixelPerInch[size_t(v)] = ppi;
        Farbtiefe[size_t(v)] = tiefe;
    }
    // The doubled ampersand shows as a single one; a lone "&" in a tab caption would mark a
    // keyboard shortcut.
    tabs->addTab(aufloesung, QStringLiteral("Auflösung && Farbtiefe"));
    l->addWidget(tabs);

    auto *art = new QHBoxLayout;
    PickItemList arten;
    arten.add(QStringLiteral("Variante 1"), 1);
    arten.add(QStringLiteral("Variante 2"), 2);
    ErzeugungsArt = auswahl(QStringLiteral("cxImageComboBoxPDFErzeugungsArt"), arten, w);
    connect(ErzeugungsArt, &QComboBox::currentIndexChanged, this, [this] {
        if (Daten().Konfiguration && ErzeugungsArt->value().isValid())
            Daten().Konfiguration->PDFErstellung()->SetzePDFErzeugungsArt(ErzeugungsArt->value().toInt());
    });
    art->addWidget(new QLabel(QStringLiteral("Art der PDF-Erzeugung"), w));
    art->addWidget(ErzeugungsArt, 1);
    l->addLayout(art);

    // A ticked font is added unless it is already listed, so a repeated signal creates no
    // duplicate. When the tick goes, deleting the matching items also takes them out of the list
    // widget. The complete list is handed over afterwards in either case.
    connect(InstallierteSchriftarten, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const QString name = item->text();
        const auto vorhanden = GewaehlteSchriftarten->findItems(name, Qt::MatchExactly);
        if (item->checkState() == Qt::Checked && vorhanden.isEmpty())
            GewaehlteSchriftarten->addItem(name);
        else if (item->checkState() != Qt::Checked)
            qDeleteAll(vorhanden);
        schriftartenUebernehmen();
    });
    return w;
}

QWidget *TFR_Konfiguration_L_Ausgabeoptionen01::scannerErzeugen()
{
    auto *w = new QWidget;
    auto *form = new QFormLayout(w);
    // Each question gets its own group box because radio buttons exclude one another within the
    // same parent; in a common parent, answering one question would clear the other. The buttons
    // come back through references to the member pointers.
    const auto paar = [w, form](const QString &frage, QRadioButton *&ja, QRadioButton *&nein, const QString &name) {
        auto *box = new QGroupBox(frage, w);
        box->setObjectName(QStringLiteral("cxGroupBox") + name);
        auto *hl = new QHBoxLayout(box);
        ja = new QRadioButton(QStringLiteral("Ja"), box);
        ja->setObjectName(QStringLiteral("cxRadioButton") + name + QStringLiteral("Ja"));
        nein = new QRadioButton(QStringLiteral("Nein"), box);
        nein->setObjectName(QStringLiteral("cxRadioButton") + name + QStringLiteral("Nein"));
        hl->addWidget(ja);
        hl->addWidget(nein);
        form->addRow(box);
    };
    paar(QStringLiteral("Dialog des Scanners vor dem Scannen anzeigen"), ScannerDialogJa, ScannerDialogNein,
         QStringLiteral("ScannerDialog"));
    paar(QStringLiteral("Dokument nach dem Scannen invertieren"), InvertierenJa, InvertierenNein, QStringLiteral("Invertieren"));
    AufloesungHoehe = spinEdit(QStringLiteral("cxSpinEditAufloesungHoehe"), 1, 9999, w);
    AufloesungBreite = spinEdit(QStringLiteral("cxSpinEditAufloesungBreite"), 1, 9999, w);
    form->addRow(QStringLiteral("Standard-Auflösung Höhe (dpi)"), AufloesungHoehe);
    form->addRow(QStringLiteral("Standard-Auflösung Breite (dpi)"), AufloesungBreite);
    ScannerFarbtiefe = auswahl(QStringLiteral("cxImageComboBoxScannerFarbtiefe"), scannerFarbtiefen(), w);
    form->addRow(QStringLiteral("Farbtiefe"), ScannerFarbtiefe);
    // Starts empty, as the formats are read in fuellen.
    GrafikFormat = auswahl(QStringLiteral("cxImageComboBoxGrafikFormat"), {}, w);
    form->addRow(QStringLiteral("Standard-Grafikformat"), GrafikFormat);

    // Fetches the scanner settings afresh for each signal and gives null when there is no
    // configuration. The handlers below copy this lambda, so it may safely go out of scope when
    // the method ends.
    const auto scanner = [this] { return Daten().Konfiguration ? Daten().Konfiguration->ScannerEinstellungen() : nullptr; };
    // Listening to "Ja" alone is enough: choosing "Nein" unticks it, and toggled then arrives with
    // false.
    connect(ScannerDialogJa, &QRadioButton::toggled, this, [scanner](bool an) {
        if (auto *s = scanner())
            s->SetzeScannerDialogAnzeigen(an);
    });
    connect(InvertierenJa, &QRadioButton::toggled, this, [scanner](bool an) {
        if (auto *s = scanner())
            s->SetzeDokumentInvertieren(an);
    });
    // The second argument picks the dimension: 0 for the height, 1 for the width in the next
    // handler.
    connect(AufloesungHoehe, &QSpinBox::valueChanged, this, [scanner](int wert) {
        if (auto *s = scanner())
            s->SetzeAufloesung(wert, 0);
    });
    connect(AufloesungBreite, &QSpinBox::valueChanged, this, [scanner](int wert) {
        if (auto *s = scanner())
            s->SetzeAufloesung(wert, 1);
    });
    connect(ScannerFarbtiefe, &QComboBox::currentIndexChanged, this, [this, scanner] {
        if (auto *s = scanner(); s && ScannerFarbtiefe->value().isValid())
            s->SetzeFarbtiefe(ScannerFarbtiefe->value().toInt());
    });
    // The value behind a format is text, unlike the numbers used by the colour depth combos.
    connect(GrafikFormat, &QComboBox::currentIndexChanged, this, [this, scanner] {
        if (auto *s = scanner(); s && GrafikFormat->value().isValid())
            s->SetzeStandardGrafikFormat(GrafikFormat->value().toString());
    });
    return w;
}

// Connects nothing that writes to the configuration; the printer and both marks are read in
// EinstellungenUebernehmen. The one handler here merely switches the hint about a missing printer.
QWidget *TFR_Konfiguration_L_Ausgabeoptionen01::faxErzeugen()
{
    auto *w = new QWidget;
    auto *form = new QFormLayout(w);
    FaxDrucker = auswahl(QStringLiteral("cxImageComboBoxFaxDruckerTreiber"), {}, w);
    FaxMerkmalVorne = new QLineEdit(w);
    FaxMerkmalVorne->setObjectName(QStringLiteral("cxTextEditFaxMerkmalVorne"));
    FaxMerkmalHinten = new QLineEdit(w);
    FaxMerkmalHinten->setObjectName(QStringLiteral("cxTextEditFaxMerkmalHinten"));
    form->addRow(QStringLiteral("Fax-Druckertreiber"), FaxDrucker);
    FaxDruckerFehlt = new QLabel(w);
    FaxDruckerFehlt->setObjectName(QStringLiteral("lblFaxDruckerFehlt"));
    FaxDruckerFehlt->setWordWrap(true);
    FaxDruckerFehlt->hide();
    form->addRow(FaxDruckerFehlt);
    // An index of -1 means no selection. As soon as the user picks a printer the index is 0 or
    // higher and the hint disappears.
    connect(FaxDrucker, &QComboBox::currentIndexChanged, FaxDruckerFehlt, [this](int i) { FaxDruckerFehlt->setVisible(i < 0); });
    form->addRow(QStringLiteral("Merkmal vor der Faxnummer:"), FaxMerkmalVorne);
    form->addRow(QStringLiteral("Merkmal hinter der Faxnummer:"), FaxMerkmalHinten);
    return w;
}

// Copies the configuration into the widgets. It is meant for a single run on fresh widgets: fonts
// are appended to both lists without clearing them first, so a second call would show them twice.
void TFR_Konfiguration_L_Ausgabeoptionen01::fuellen()
{
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k)
        return;
    // Loading writes nothing back.
    std::vector<QSignalBlocker> blocker;
    // The search covers nested children too, so the fields inside the groups fall silent as well.
    // The blockers live until the method returns and then lift the block by themselves, whichever
    // way it ends.
    const auto kinder = findChildren<QWidget *>();
    blocker.reserve(size_t(kinder.size()));
    for (QWidget *o : kinder)
        blocker.emplace_back(o);

    QStringList schriften;
    SchriftartenErmitteln(schriften);
    for (const QString &s : std::as_const(schriften)) {
        auto *item = new QListWidgetItem(s, InstallierteSchriftarten);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows its check box only once it has a check state, so fonts that are not chosen
        // need an explicit "unchecked".
        item->setCheckState(Qt::Unchecked);
    }
    InstallierteSchriftarten->sortItems();

    const TPfadEinstellungen &pfade = *k->PfadEinstellungen();
    for (int i = 0; i < AnzahlOrdner; ++i)
        PfadEdits[size_t(i)]->setText((pfade.*ordnerTabelle()[size_t(i)].wert)());

    const ferolt::configuration::TAnzahlKopien &kopien = *k->AnzahlKopien();
    // Must follow the order of KopienBeschriftungen, since position i is written to spin box i.
    const std::int32_t werte[9] = {kopien.akAngebote, kopien.akAuftraege, kopien.akLieferscheine,
                                   kopien.akRechnungen, kopien.akMahnungen, kopien.akGutschriften,
                                   kopien.akBriefe,     kopien.akBestellungen, kopien.akPreisanfragen};
    // The spin box limits what it is given to 1 through 255: a stored 0 would show as 1. With
    // signals blocked, the stored number itself stays as it was until the user changes the field.
    for (int i = 0; i < 9; ++i)
        Kopien[size_t(i)]->setValue(werte[i]);

    const ferolt::configuration::TPDFErstellung &pdf = *k->PDFErstellung();
    // Same order as PixelPerInch and Farbtiefe, so v selects matching source and target.
    const ferolt::configuration::TAufloesungFarbtiefe *af[3] = {&pdf.peAF_PDFExport, &pdf.peAF_EmailVersand, &pdf.peAF_RechnungsArchiv};
    for (int v = 0; v < 3; ++v) {
        PixelPerInch[size_t(v)]->setValue(af[v]->PixelPerInch);
        Farbtiefe[size_t(v)]->setValue(int(af[v]->IndexFarbtiefe));
    }
    ErzeugungsArt->setValue(int(pdf.peErzeugungsArt));
    // A chosen font that is not installed stays chosen, without a tick in the installed list.
    for (const QString &s : pdf.ListeGewahlteSchriftarten) {
        // Blank entries are left out, as they would appear as empty rows.
        if (s.trimmed().isEmpty())
            continue;
        GewaehlteSchriftarten->addItem(s);
        // Here the blocked signals matter most. Otherwise each tick would run the itemChanged
        // handler, which passes the half-filled list to the setter while this loop is still
        // reading the stored one.
        for (QListWidgetItem *item : InstallierteSchriftarten->findItems(s, Qt::MatchExactly))
            item->setCheckState(Qt::Checked);
    }

    const ferolt::configuration::TScannerEinstellungen &scan = *k->ScannerEinstellungen();
    ScannerDialogJa->setChecked(scan.seScannerDialogAnzeigen);
    ScannerDialogNein->setChecked(!scan.seScannerDialogAnzeigen);
    InvertierenJa->setChecked(scan.seDokumentInvertieren);
    InvertierenNein->setChecked(!scan.seDokumentInvertieren);
    AufloesungHoehe->setValue(scan.seStandardAufloesungHoehe);
    AufloesungBreite->setValue(scan.seStandardAufloesungBreite);
    ScannerFarbtiefe->setValue(int(scan.seIndexFarbtiefe));
    TGrafikDateiFilter grafik;
    grafik.DateiFilterEinlesen();
    grafik.dfNurEinzelneFilterVerwenden = true;
    PickItemList formate;
    grafik.ComboboxFuellen(formate);
    // The entries must be in place before the next line can select the stored format among them.
    GrafikFormat->setItems(formate);
    GrafikFormat->setValue(scan.seStandardGrafikFormat);

    const ferolt::configuration::TFaxDruckerTreiber &fax = *k->FaxDruckerTreiber();
    PickItemList drucker;
    fax.ComboboxFuellen(drucker);
    FaxDrucker->setItems(drucker);
    // A stored printer that no longer exists shows no selection.
    if (!fax.fdtNameDesAusgewaehltenDruckers.isEmpty())
        FaxDrucker->setCurrentIndex(FaxDrucker->findText(fax.fdtNameDesAusgewaehltenDruckers));
    else
        FaxDrucker->setCurrentIndex(0);
    // Set by hand because the combo's signals are blocked here, so the handler from faxErzeugen
    // does not run during loading.
    FaxDruckerFehlt->setVisible(FaxDrucker->currentIndex() < 0);
    FaxDruckerFehlt->setText(QStringLiteral("Der gespeicherte Fax-Druckertreiber \"%1\" ist auf diesem Rechner nicht installiert. "
                                            "Er bleibt eingestellt, bis Sie einen anderen auswählen.")
                                 .arg(fax.fdtNameDesAusgewaehltenDruckers));
    FaxMerkmalVorne->setText(fax.fdtMerkmalVorne);
    FaxMerkmalHinten->setText(fax.fdtMerkmalHinten);

    ProformaRechnungen->setChecked(k->ProformaRechnungsdruck()->prdAktiviert);
    ProformaGutschriften->setChecked(k->ProformaGutschriftenDruck()->pgdAktiviert);
    SmartFokus->setChecked(k->SmartFokus()->sfAktiviert);
}

// Rebuilds the complete list from the widget each time instead of passing on the single change, so
// what is stored matches what is shown. With no font chosen, an empty list is handed over.
void TFR_Konfiguration_L_Ausgabeoptionen01::schriftartenUebernehmen()
{
    if (!Daten().Konfiguration)
        return;
    QStringList liste;
    for (int i = 0; i < GewaehlteSchriftarten->count(); ++i)
        liste << GewaehlteSchriftarten->item(i)->text();
    Daten().Konfiguration->PDFErstellung()->SetzeGewaehlteSchriftarten(&liste);
}

void TFR_Konfiguration_L_Ausgabeoptionen01::PfadAuswaehlen(int ordner)
{
    // The index arrives as a plain int through a public method, so it is checked before it
    // addresses the table.
    if (ordner < 0 || ordner >= AnzahlOrdner || !Daten().Konfiguration)
        return;
    const OrdnerEintrag &e = ordnerTabelle()[size_t(ordner)];
    TPfadEinstellungen &pfade = *Daten().Konfiguration->PfadEinstellungen();
    const QString aktuell = (pfade.*e.wert)();
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerOrdnerauswahl(p, QStringLiteral("Pfadauswahl"), QString::fromUtf8(e.dialogText), daasKonfiguration,
                                            aktuell);
    p.RootVerzeichnisErzwingen = true;
    p.RootVerzeichnisEbeneNichtUebergehbar = false;
    TDateiSystemEintraege eintraege;
    QString gewaehlt;
    QString filter;
    // Only a result of 0 together with a non-empty choice counts as a pick; anything else leaves
    // field and configuration untouched.
    if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, gewaehlt, filter, this) != 0 || gewaehlt.isEmpty())
        return;
    // A picked folder takes the same way as a typed one, so both meet the same comparison, setter
    // and messages.
    PfadUebernehmen(ordner, gewaehlt);
}

void TFR_Konfiguration_L_Ausgabeoptionen01::PfadUebernehmen(int ordner, const QString &pfad)
{
    if (ordner < 0 || ordner >= AnzahlOrdner || !Daten().Konfiguration)
        return;
    const OrdnerEintrag &e = ordnerTabelle()[size_t(ordner)];
    TPfadEinstellungen &pfade = *Daten().Konfiguration->PfadEinstellungen();
    // A copy on purpose: the getter returns a reference, and the setter called below may change
    // the text behind it.
    const QString aktuell = (pfade.*e.wert)();
    const QString gewaehlt = pfad.trimmed();
    QLineEdit *edit = PfadEdits[size_t(ordner)];
    // Leaving a field fires editingFinished even if nothing was typed, and this comparison keeps
    // such visits away from the setter and its messages. A missing final slash counts as
    // unchanged: with "/data/Reports/" stored, typing "/data/Reports" just restores the stored
    // spelling.
    if (gewaehlt == aktuell || gewaehlt + QLatin1Char('/') == aktuell) {
        edit->setText(aktuell);
        return;
    }
    // What was refused is shown no longer: the field keeps the folder that holds.
    edit->setText(aktuell);
    // The field already shows the old folder at this point. If a message takes the focus and
    // editingFinished fires once more, the second call finds nothing changed and returns without a
    // second message.
    switch ((pfade.*e.setzen)(gewaehlt)) {
    case 0:
        // Read back from the settings rather than taken from the input, so the field shows the
        // folder as it is actually held.
        edit->setText((pfade.*e.wert)());
        break;
    case 253:
        // There are no drive letters here: the message names the folder's mount point.
        MeldungHinweis(QString::fromUtf8(e.netzlaufwerk ? e.netzlaufwerk : "").arg(QStorageInfo(gewaehlt).rootPath(), QStringLiteral("\n")),
                       QStringLiteral("Falsches Laufwerk..."));
        break;
    default:
        MeldungHinweis(QStringLiteral("Der Pfad '%1' ist ungültig.").arg(gewaehlt), QStringLiteral("Falscher Pfad..."));
        break;
    }
}

// Tests the stored folders, not the text in the fields. The loop goes on after a failure, so a
// single pass resets each bad folder it tests and reports it under its field name.
void TFR_Konfiguration_L_Ausgabeoptionen01::Pruefen(QString &LetzterFehler)
{
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k)
        return;
    TPfadEinstellungen &pfade = *k->PfadEinstellungen();
    for (int i = 0; i < AnzahlOrdner; ++i) {
        const OrdnerEintrag &e = ordnerTabelle()[size_t(i)];
        // Empty is the default: it is filled in when the settings are written. So a folder reset
        // here passes the next attempt.
        const QString ordner = (pfade.*e.wert)();
        if (!e.feldName || ordner.trimmed().isEmpty() || TPfadEinstellungen::PruefePfad(ordner) == 0)
            continue;
        pfade.SetzePfadZurueck(PfadTypen[size_t(i)]);
        // Shows the value after the reset. Setting text from code does not fire editingFinished,
        // so this does not lead back into PfadUebernehmen.
        PfadEdits[size_t(i)]->setText((pfade.*e.wert)());
        Fehler(LetzterFehler, QString::fromLatin1(e.feldName));
    }
}

// Moves the values that have no handler of their own from the widgets into the configuration,
// writing the fields directly. Without this call, changes to fax, pro-forma print and smart focus
// would be lost.
void TFR_Konfiguration_L_Ausgabeoptionen01::EinstellungenUebernehmen()
{
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k)
        return;
    ferolt::configuration::TFaxDruckerTreiber &fax = *k->FaxDruckerTreiber();
    // No selection means the stored printer is not installed here: a save that did not touch it keeps it.
    if (FaxDrucker->currentIndex() >= 0) {
        const QString drucker = FaxDrucker->currentText();
        // The placeholder entry clears the stored name, which fuellen later reads as "nothing
        // chosen" and answers by selecting the first entry.
        fax.fdtNameDesAusgewaehltenDruckers = drucker != KeinDrucker ? drucker : QString();
    }
    // Spaces around the marks are dropped, so a mark cannot begin or end with one.
    fax.fdtMerkmalHinten = FaxMerkmalHinten->text().trimmed();
    fax.fdtMerkmalVorne = FaxMerkmalVorne->text().trimmed();
    k->ProformaRechnungsdruck()->prdAktiviert = ProformaRechnungen->isChecked();
    k->ProformaGutschriftenDruck()->pgdAktiviert = ProformaGutschriften->isChecked();
    k->SmartFokus()->sfAktiviert = SmartFokus->isChecked();
}

// Stores a factory instead of a page, so the page is built only when the factory is called, with
// the data module and parent given then. The new page is handed to that parent, which as a Qt
// parent deletes it.
void AusgabeoptionenSeiteRegistrieren()
{
    KonfigurationsSeiteRegistrieren(AusgabeoptionenLink, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TFR_Konfiguration_L_Ausgabeoptionen01(dm, parent);
    });
}

} // namespace ferolt::configurationdialog
