/*
 * Runs the import window, in which the user picks a file, maps its columns, stages the rows, sets
 * the processing options and transfers the data. The pages lie in one stacked widget, and
 * dimpImportStatus in the run object decides which step button is active. Each step checks its
 * input, does its work through the import or processing object and raises the status only on
 * success; schrittAusfuehren() then refreshes the buttons. The import object is created in
 * showEvent(), the processing object when processing starts. While m_programmSetzt is set,
 * handlers ignore changes the program makes itself.
 */
#include "uFO_DatenimportNeuBearbeiten01.h"

#include "ImportFensterTeile.h"
#include "ImportStringGrid.h"
#include "ImportOptionsseiten.h"
#include "uFO_DatenimportNeuBearbeitenDM.h"
#include "uUN_Datenimport.h"
#include "uUN_Datenverarbeitung.h"
#include "uUN_Quellvorschau.h"
#include "uFR_DatenimportDublettenNummernkreis.h"
#include "uFO_ImportHinweise01.h"
#include "uUN_Importlog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GetippteDatei.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/core/FeroltException.h"
#include "ui/grids/GridColumnSetup.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The kinds of the processing tabs, in tab order.
struct VerarbeitungsTab
{
    const char *text;
    TImportDatenArt art;
    // A pointer to the member that switches this kind on, so one loop over kTabs can read the flag
    // from whichever options object it is given.
    bool TVerarbeitungsOptionen::*importieren;
};
// The position in this table is also the index of the tab in cxPageControlDatenverarbeitung.
// Visibility, checks and ImportDatenArtDerSeite() all use one number for both, so a new kind must
// be added here and not to the tab bar alone.
const VerarbeitungsTab kTabs[] = {
    {"Kunden", idaKunden, &TVerarbeitungsOptionen::voKundenImportieren},
    {"Lieferanten", idaLieferanten, &TVerarbeitungsOptionen::voLieferantenImportieren},
    {"Ansprechpartner", idaAnsprechpartner, &TVerarbeitungsOptionen::voAnsprechpartnerImportieren},
    {"Anschriften", idaAnschriften, &TVerarbeitungsOptionen::voAnschriftenImportieren},
    {"Produkte", idaProdukte, &TVerarbeitungsOptionen::voProdukteImportieren},
    {"EK-Preise", idaEKPreise, &TVerarbeitungsOptionen::voEKPreiseImportieren},
    {"VK-Preise", idaVKPreise, &TVerarbeitungsOptionen::voVKPreiseImportieren},
    {"Web-Bestellungen", idaWebshopBestellungen, &TVerarbeitungsOptionen::voWebBestellungenImportieren},
};

// Indexed by step number, in the same order as kOptionsseiten and the step lists in the processing
// options. An entry inserted in just one of them would make messages name the wrong page.
const char *const kSchrittNamen[AnzahlVerarbeitungsSchritte] = {
    "Dublettensuche", "Nummerierung", "Kontaktartzuordnung", "Kategoriezuordnung", "USt.-Befreiungszuordnung",
    "Länderzuordnung", "Lieferbedingungszuordnung", "Zahlungsbedingungszuordnung", "Kontaktbriefanredenzuordnung",
    "Preislistezuordnung", "Sprachezuordnung", "Ansprechpartner-Anreden", "Ansprechpartner-Briefanreden",
    "Ansprechpartner-Titel", "Ansprechpartner-Geschlecht", "Einkaufsverfügbarkeit", "Verkaufsverfügbarkeit",
    "MwSt.-Sätzezuordnung", "Einheitenzuordnung", "Bestandsführung"};

// The option pages in step order: tab sheet and caption (step 2 is renamed for products).
const char *const kOptionsseiten[AnzahlVerarbeitungsSchritte][2] = {
    {"RzTabSheetDublettenoptionen", "Dublettenoptionen"},
    {"RzTabSheetNummernkreisoptionen", "Nummernkreis"},
    {"RzTabSheetArtUndTypenoptionen", "Kontaktart"},
    {"RzTabSheetKategorienoptionen", "Kategorien"},
    {"RzTabSheetUStBefreiungsoptionen", "USt.-Befreiung"},
    {"RzTabSheetLaenderoptionen", "Landoptionen"},
    {"RzTabSheetLieferbedingungsoptionen", "Lieferbedingungen"},
    {"RzTabSheetZahlungsbedingungsoptionen", "Zahlungsbedingungen"},
    {"RzTabSheetKontaktBriefanredenoptionen", "Briefanreden"},
    {"RzTabSheetPreislistenoptionen", "Preislisten"},
    {"RzTabSheetSprachoptionen", "Sprache"},
    {"RzTabSheetAnsprechpartnerAnredenoptionen", "Ansprechpartner-Anreden"},
    {"RzTabSheetAnsprechpartnerBriefanredenoptionen", "Ansprechpartner-Briefanreden"},
    {"RzTabSheetAnsprechpartnerTiteloptionen", "Ansprechpartner-Titel"},
    {"RzTabSheetAnsprechpartnerGeschlechtoptionen", "Ansprechpartner-Geschlecht"},
    {"RzTabSheetEKVerfuegbarkeitoptionen", "Einkaufsverfügbarkeit"},
    {"RzTabSheetVKVerfuegbarkeitoptionen", "Verkaufsverfügbarkeit"},
    {"RzTabSheetMwStSaetzeoptionen", "MwSt.-Sätze"},
    {"RzTabSheetEinheitenoptionen", "Einheiten"},
    {"RzTabSheetBestandsfuehrungoptionen", "Bestandsführung"},
};

// The two step pictures, drawn in the disabled grey the step bar shows them in.
QIcon schrittBildZeichnen(bool erledigt)
{
    QPixmap bild(28, 28);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (erledigt)
        p.drawPolyline(QPolygonF({QPointF(6, 15), QPointF(12, 21), QPointF(23, 7)}));
    else
        p.drawPolyline(QPolygonF({QPointF(10, 6), QPointF(19, 14), QPointF(10, 22)}));
    p.end();
    QIcon icon;
    icon.addPixmap(bild, QIcon::Normal);
    // The same picture is set for the disabled state, since Qt would otherwise derive a paler one
    // of its own for the step buttons that are switched off.
    icon.addPixmap(bild, QIcon::Disabled);
    return icon;
}

// Drawn once, for the step bar and the tabs of pages and kinds alike.
const QIcon &schrittBild(bool erledigt)
{
    // Built at the first call and not as a global, because a QPixmap needs the application object
    // to exist. Index 0 is the arrow of an open step, index 1 the tick of a finished one.
    static const QIcon bilder[2] = {schrittBildZeichnen(false), schrittBildZeichnen(true)};
    return bilder[erledigt ? 1 : 0];
}

// Puts a caption in front of a field. The layout makes the field a child of the returned
// container, so the caller only has to place that container.
QWidget *zeile(QWidget *eltern, const QString &text, QWidget *feld)
{
    auto *w = new QWidget(eltern);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text, w);
    label->setBuddy(feld);
    l->addWidget(label);
    l->addWidget(feld, 1);
    return w;
}

// The list shows the words TAB and SPACE because the characters themselves would be invisible;
// here they become the real separator. Other entries, such as ";", are used as they stand.
QString trennzeichen(const QString &text)
{
    if (text == QLatin1String("TAB"))
        return QStringLiteral("\t");
    if (text == QLatin1String("SPACE"))
        return QStringLiteral(" ");
    return text;
}

} // namespace

// The pages are built before a signal is connected, so filling them sets off no handler. The file
// button's action is passed from the options page to connectFileChoice(). The import object does
// not exist yet at this point; what depends on it waits for showEvent().
TFO_DatenimportNeuBearbeiten01::TFO_DatenimportNeuBearbeiten01(TFO_DatenimportNeuBearbeitenDM &DM, QWidget *parent)
    : ferolt::ui::FeroltForm(parent), m_dm(DM)
{
    setObjectName(QStringLiteral("FO_DatenimportNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Datenimport neu / bearbeiten"));
    setMinimumSize(1024, 700);
    BalloonHint1 = new ferolt::ui::BalloonHint(this);
    auto *haupt = new QVBoxLayout(this);

    RzPageControlDatenimportDaten = new QStackedWidget(this);
    haupt->addWidget(RzPageControlDatenimportDaten, 1);

    QAction *dateiKnopf = buildOptionsPage();
    buildMappingPage();
    buildInterimPage();
    buildProcessingPage();
    buildClosingPage();
    buildStepBar(haupt);

    connectSteps();
    connectFileChoice(dateiKnopf);
    connectPages();
    verarbeitungsGridEinrichten();
    DublettenUndNummernkreisSeitenEinrichten(*this);
    WertezuordnungsseitenEinrichten(*this);
    // The value-mapping pages refill the lists of the processing grid's columns of the current kind.
    VerarbeitungsGridSpalteFuellen() = [this](const QString &Spalte, const ferolt::ui::PickItemList &Eintraege) {
        BildListeSetzen(VerarbeitungsSpalte(ImportDatenArtDerSeite(), Spalte), Eintraege);
    };
}

// Kind, format and file of the import, with the preview of the file's sheets.
QAction *TFO_DatenimportNeuBearbeiten01::buildOptionsPage()
{
    // ---- "Importoptionen"
    TabSheetImportoptionen = new QWidget;
    TabSheetImportoptionen->setObjectName(QStringLiteral("TabSheetImportoptionen"));
    auto *l1 = new QVBoxLayout(TabSheetImportoptionen);
    cxImageComboBoxImportDatenArt = new ferolt::ui::ImageComboBox;
    cxImageComboBoxImportDatenArt->setToolTip(QStringLiteral("Wählen Sie hier bitte die Art der\nzu importierenden Daten aus."));
    PanelDatenArt = zeile(TabSheetImportoptionen, QStringLiteral("Bei den zu importierenden Daten handelt es sich um:"),
                          cxImageComboBoxImportDatenArt);
    l1->addWidget(PanelDatenArt);
    cxImageComboBoxImportDatenFormateHauptdaten = new ferolt::ui::ImageComboBox;
    cxImageComboBoxImportDatenFormateHauptdaten->setToolTip(
        QStringLiteral("Wählen Sie hier bitte das Format\nder zu importierenden Daten aus."));
    // buildFormatPanel() places the format box in its row, so the box has to be created before
    // this call.
    buildFormatPanel();
    l1->addWidget(PanelFormat);
    auto *hinweis = new QLabel(QStringLiteral(
        "Beim Import von Kontakten bzw. Produkten wird davon ausgegangen, dass die jeweilige Importdatei Angaben von bis zu 3 "
        "Ansprechpartnern und 3 Anschriften bei Kontakten bzw. Angaben von bis zu 5 EK-Preisen und VK-Preisen bei Produkten "
        "enthält. Falls Sie über mehr von diesen Zusatzdaten in separaten Importdateien verfügen, können Sie diese Daten "
        "anschließend separat importieren."));
    hinweis->setWordWrap(true);
    l1->addWidget(hinweis);
    auto *dateiLabel = new QLabel(QStringLiteral("Wählen Sie hier die Datei aus, die die zu importierenden Daten enthält. "
                                                 "Anschließend werden einige Datensätze zur Vorschau geladen."));
    dateiLabel->setWordWrap(true);
    l1->addWidget(dateiLabel);
    auto *dateiZeile = new QHBoxLayout;
    cxButtonEditDateiAuswahl = new QLineEdit;
    cxButtonEditDateiAuswahl->setObjectName(QStringLiteral("cxButtonEditDateiAuswahl"));
    cxButtonEditDateiAuswahl->setToolTip(QStringLiteral("Wählen Sie hier die Datei aus, die\nzu importierenden Daten enthält."));
    auto *dateiKnopf = cxButtonEditDateiAuswahl->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton),
                                                           QLineEdit::TrailingPosition);
    dateiZeile->addWidget(cxButtonEditDateiAuswahl, 1);
    ActionImportdateiZuruecksetzen = AktionMitKnopf(this, dateiZeile, QStringLiteral("Zurücksetzen"));
    l1->addLayout(dateiZeile);
    // An empty place for the preview. buildPreview() fills it, and ImportNeuStarten() brings the
    // preview back here from the mapping page.
    m_vorschauErsteSeite = new QVBoxLayout;
    l1->addLayout(m_vorschauErsteSeite, 1);

    buildPreview();
    RzPageControlDatenimportDaten->addWidget(TabSheetImportoptionen);
    return dateiKnopf;
}

void TFO_DatenimportNeuBearbeiten01::buildFormatPanel()
{
    PanelFormat = new QWidget;
    auto *lf = new QVBoxLayout(PanelFormat);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(zeile(PanelFormat, QStringLiteral("Wählen Sie hier bitte aus, in welchem Format die zu importierenden Daten vorliegen:"),
                        cxImageComboBoxImportDatenFormateHauptdaten));
    // One panel of extra settings each for CSV, XML and MDB. ImportoptionenAktualisieren() shows
    // the one that fits the chosen format and hides the others.
    RzPanelDetailsHauptdaten_CSV = new QWidget;
    auto *lc = new QHBoxLayout(RzPanelDetailsHauptdaten_CSV);
    lc->addWidget(new QLabel(QStringLiteral("Bei Verwendung des CSV-Formats werden weitere Angaben benötigt.")));
    cxComboBoxCSVTrennzeichenHauptdaten = new QComboBox;
    // The empty first entry stands for "not chosen yet". As long as it is selected in one of the
    // two CSV boxes, the file field stays disabled.
    cxComboBoxCSVTrennzeichenHauptdaten->addItems({QString(), ",", ";", "|", "~", "TAB", "SPACE"});
    cxComboBoxCSVTrennzeichenHauptdaten->setToolTip(
        QStringLiteral("Geben Sie hier das Trennzeichen ein,\ndas beim Import berücksichtigt werden soll."));
    cxComboBoxCSVTexterkennungszeichenHauptdaten = new QComboBox;
    cxComboBoxCSVTexterkennungszeichenHauptdaten->addItems({QString(), "'", "\""});
    cxComboBoxCSVTexterkennungszeichenHauptdaten->setToolTip(
        QStringLiteral("Geben Sie hier das Texterkennungszeichen ein,\ndas beim Import berücksichtigt werden soll."));
    lc->addWidget(zeile(RzPanelDetailsHauptdaten_CSV, QStringLiteral("Trennzeichen:"), cxComboBoxCSVTrennzeichenHauptdaten));
    lc->addWidget(zeile(RzPanelDetailsHauptdaten_CSV, QStringLiteral("Texterkennungszeichen:"),
                        cxComboBoxCSVTexterkennungszeichenHauptdaten));
    lf->addWidget(RzPanelDetailsHauptdaten_CSV);
    RzPanelDetailsHauptdaten_XML = new QWidget;
    auto *lx = new QHBoxLayout(RzPanelDetailsHauptdaten_XML);
    lx->addWidget(new QLabel(QStringLiteral("Bei Verwendung des XML-Formats werden weitere Angaben benötigt.")));
    lx->addWidget(new QLabel(QStringLiteral("Dokumententyp:")));
    RadioButtonDataPackage = new QRadioButton(QStringLiteral("DataPackage"));
    RadioButtonDataPackage->setChecked(true);
    RadioButtonMSAccess = new QRadioButton(QStringLiteral("MS Access"));
    lx->addWidget(RadioButtonDataPackage);
    lx->addWidget(RadioButtonMSAccess);
    lf->addWidget(RzPanelDetailsHauptdaten_XML);
    RzPanelDetailsHauptdaten_MDB = new QWidget;
    auto *lm = new QHBoxLayout(RzPanelDetailsHauptdaten_MDB);
    lm->addWidget(new QLabel(QStringLiteral("Bei Verwendung des MDB-Formats werden weitere Angaben benötigt.")));
    cxTextEditDBKennwortHauptdaten = new QLineEdit;
    // A password echoes nothing, not even its length.
    cxTextEditDBKennwortHauptdaten->setEchoMode(QLineEdit::NoEcho);
    lm->addWidget(zeile(RzPanelDetailsHauptdaten_MDB, QStringLiteral("DB-Kennwort:"), cxTextEditDBKennwortHauptdaten));
    lf->addWidget(RzPanelDetailsHauptdaten_MDB);
}

void TFO_DatenimportNeuBearbeiten01::buildPreview()
{
    // There is a single preview widget for two pages. vorschauNach() moves it, so its grid, sheet
    // tabs and heading box keep their state when the user goes on to the mapping.
    m_vorschau = new QWidget;
    auto *lv = new QVBoxLayout(m_vorschau);
    lv->setContentsMargins(0, 0, 0, 0);
    RzPageControlTabellenblaetter = new QTabWidget;
    RzPageControlTabellenblaetter->setObjectName(QStringLiteral("RzPageControlTabellenblaetter"));
    auto *blatt = new QWidget;
    AdvStringGridTabellenblatt1 = new ImportStringGrid;
    AdvStringGridTabellenblatt1->setObjectName(QStringLiteral("AdvStringGridTabellenblatt1"));
    (new QVBoxLayout(blatt))->addWidget(AdvStringGridTabellenblatt1);
    // This first sheet tab is permanent: a reset deletes tabs from index 1 upwards and merely
    // empties and renames this one.
    RzPageControlTabellenblaetter->addTab(blatt, QStringLiteral("Blatt 1"));
    lv->addWidget(RzPageControlTabellenblaetter, 1);
    auto *blattLabel = new QLabel(QStringLiteral("Geben Sie nun anhand der zehnzeiligen Vorschau das Tabellenblatt der "
                                                 "Importdatei an, auf dem sich die zu importierenden Daten befinden."));
    blattLabel->setWordWrap(true);
    lv->addWidget(blattLabel);
    cxCheckBoxQuellDatenMitUeberschriften = new QCheckBox(QStringLiteral("Erste Zeile enthält Überschriften"));
    // Enabled by ImportoptionenAktualisieren() once the preview holds data; before that there is
    // no first row to judge.
    cxCheckBoxQuellDatenMitUeberschriften->setEnabled(false);
    lv->addWidget(cxCheckBoxQuellDatenMitUeberschriften);
    m_vorschauErsteSeite->addWidget(m_vorschau);
}

void TFO_DatenimportNeuBearbeiten01::buildMappingPage()
{
    // ---- "Feldzuordnung"
    TabSheetFeldzuordnung = new QWidget;
    TabSheetFeldzuordnung->setObjectName(QStringLiteral("TabSheetFeldzuordnung"));
    auto *l2 = new QVBoxLayout(TabSheetFeldzuordnung);
    auto *knopfZeile = new QHBoxLayout;
    knopfZeile->addStretch(1);
    ActionZwischenspeichern = AktionMitKnopf(this, knopfZeile, QStringLiteral("Einlesen && Zwischenspeichern"));
    l2->addLayout(knopfZeile);
    auto *teiler = new QSplitter(Qt::Vertical);
    auto *oben = new QWidget;
    // The upper half of the splitter stays empty until feldzuordnung() moves the preview into it.
    m_vorschauZuordnung = new QVBoxLayout(oben);
    m_vorschauZuordnung->setContentsMargins(0, 0, 0, 0);
    teiler->addWidget(oben);
    auto *unten = new QWidget;
    auto *lu = new QVBoxLayout(unten);
    lu->setContentsMargins(0, 0, 0, 0);
    lu->addWidget(new QLabel(QStringLiteral("Stellen Sie nun eine Feldzuordnung her, indem Sie beim jeweiligen Ziel-Feld in "
                                            "der rechten Spalte das dazugehörige Quell-Feld  angeben:")));
    cxGridFeldzuordnung = new QTableWidget(0, 4);
    cxGridFeldzuordnung->setObjectName(QStringLiteral("cxGridFeldzuordnung"));
    cxGridFeldzuordnung->setHorizontalHeaderLabels(
        {QStringLiteral("Ziel-Feld"), QStringLiteral("Anmerkung"), QStringLiteral("Datentyp"), QStringLiteral("Quell-Feld")});
    cxGridFeldzuordnung->verticalHeader()->hide();
    // The cells themselves are read-only. The user's choice is made in the combo boxes that
    // feldzuordnungAufbauen() sets into the fourth column.
    cxGridFeldzuordnung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lu->addWidget(cxGridFeldzuordnung, 1);
    teiler->addWidget(unten);
    l2->addWidget(teiler, 1);
    RzPageControlDatenimportDaten->addWidget(TabSheetFeldzuordnung);
}

void TFO_DatenimportNeuBearbeiten01::buildInterimPage()
{
    // ---- "Zwischenergebnis"
    TabSheetZwischenergebnis = new QWidget;
    TabSheetZwischenergebnis->setObjectName(QStringLiteral("TabSheetZwischenergebnis"));
    auto *l3 = new QVBoxLayout(TabSheetZwischenergebnis);
    // Spelled right (the old text read "jetzt verabeitet werden").
    l3->addWidget(new QLabel(QStringLiteral("Folgende Daten wurden eingelesen und können jetzt verarbeitet werden:")));
    // The view has no model yet: the target table belongs to the import object and is attached in
    // showEvent().
    AdvStringGridDatenimportZiel = new QTableView;
    AdvStringGridDatenimportZiel->setObjectName(QStringLiteral("AdvStringGridDatenimportZiel"));
    AdvStringGridDatenimportZiel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l3->addWidget(AdvStringGridDatenimportZiel, 1);
    RzPageControlDatenimportDaten->addWidget(TabSheetZwischenergebnis);
}

void TFO_DatenimportNeuBearbeiten01::buildProcessingPage()
{
    // ---- "Datenverarbeitung": one tab bar over one shared area.
    TabSheetDatenverarbeitung = new QWidget;
    TabSheetDatenverarbeitung->setObjectName(QStringLiteral("TabSheetDatenverarbeitung"));
    auto *l4 = new QVBoxLayout(TabSheetDatenverarbeitung);
    l4->addWidget(new QLabel(QStringLiteral("Je nach Importdatenart stehen Ihnen hier diverse Zuordnungsmöglichkeiten für "
                                            "die eingelesenen Werte zur Verfügung.")));
    cxPageControlDatenverarbeitung = new QTabBar;
    cxPageControlDatenverarbeitung->setObjectName(QStringLiteral("cxPageControlDatenverarbeitung"));
    cxPageControlDatenverarbeitung->setExpanding(false);
    for (const VerarbeitungsTab &t : kTabs)
        cxPageControlDatenverarbeitung->addTab(QString::fromUtf8(t.text));
    l4->addWidget(cxPageControlDatenverarbeitung);
    SplitterDatenverarbeitung = new QSplitter(Qt::Vertical);
    SplitterDatenverarbeitung->setObjectName(QStringLiteral("SplitterDatenverarbeitung"));
    RzPageControlDatenverarbeitung = new QTabWidget;
    RzPageControlDatenverarbeitung->setObjectName(QStringLiteral("RzPageControlDatenverarbeitung"));
    RzPageControlDatenverarbeitung->setTabPosition(QTabWidget::South);
    // Each page is added once and taken out again at once. Removing a tab does not delete its
    // page, which remains a child of the tab widget, so it is cleaned up with the window even if
    // it is not shown again. Which steps appear is decided per kind in
    // VerarbeitungsoptionenVorbereiten().
    for (int k = 0; k < AnzahlVerarbeitungsSchritte; ++k) {
        RzTabSheetVerarbeitungsschritt[k] = new QWidget;
        RzTabSheetVerarbeitungsschritt[k]->setObjectName(QString::fromLatin1(kOptionsseiten[k][0]));
        RzPageControlDatenverarbeitung->addTab(RzTabSheetVerarbeitungsschritt[k], QString::fromUtf8(kOptionsseiten[k][1]));
        schrittZeigen(k, false);
    }
    SplitterDatenverarbeitung->addWidget(RzPageControlDatenverarbeitung);
    PanelGridDatenverarbeitung = new QWidget;
    PanelGridDatenverarbeitung->setObjectName(QStringLiteral("PanelGridDatenverarbeitung"));
    new QVBoxLayout(PanelGridDatenverarbeitung);
    PanelGridDatenverarbeitung->layout()->setContentsMargins(0, 0, 0, 0);
    SplitterDatenverarbeitung->addWidget(PanelGridDatenverarbeitung);
    l4->addWidget(SplitterDatenverarbeitung, 1);
    RzPageControlDatenimportDaten->addWidget(TabSheetDatenverarbeitung);
}

void TFO_DatenimportNeuBearbeiten01::buildClosingPage()
{
    // ---- "Abschluss"
    TabSheetAbschluss = new QWidget;
    TabSheetAbschluss->setObjectName(QStringLiteral("TabSheetAbschluss"));
    auto *l5 = new QVBoxLayout(TabSheetAbschluss);
    LabelAbschluss = new QLabel;
    LabelAbschluss->setObjectName(QStringLiteral("LabelAbschluss"));
    LabelAbschluss->setWordWrap(true);
    // Selectable, so that the user can copy the name and folder of the import log from the text.
    LabelAbschluss->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l5->addWidget(LabelAbschluss);
    l5->addStretch(1);
    RzPageControlDatenimportDaten->addWidget(TabSheetAbschluss);
}

void TFO_DatenimportNeuBearbeiten01::buildStepBar(QVBoxLayout *haupt)
{
    // ---- step bar and bottom row
    auto *schrittLeiste = new QHBoxLayout;
    ActionImportoptionen = new QAction(QStringLiteral("Importoptionen"), this);
    ActionFeldzuordnung = new QAction(QStringLiteral("Felder zuordnen && einlesen"), this);
    ActionDatenVerarbeiten = new QAction(QStringLiteral("Eingelesene Daten verarbeiten"), this);
    ActionVerarbeitungDurchfuehren = new QAction(QStringLiteral("Verarbeitung durchführen"), this);
    ActionImportDurchfuehren = new QAction(QStringLiteral("Import durchführen"), this);
    QAction *schrittAktionen[5] = {ActionImportoptionen, ActionFeldzuordnung, ActionDatenVerarbeiten,
                                   ActionVerarbeitungDurchfuehren, ActionImportDurchfuehren};
    for (int i = 0; i < 5; ++i) {
        // Registered with the form as well as with the button, because schrittAusfuehren() goes
        // through actions() to lock the window's commands while a step runs.
        addAction(schrittAktionen[i]);
        Schritte[i] = new QToolButton;
        // As default action it gives the button its text and enabled state, so the rest of the
        // code switches the action and not the button.
        Schritte[i]->setDefaultAction(schrittAktionen[i]);
        Schritte[i]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        Schritte[i]->setIconSize(QSize(28, 28));
        schrittLeiste->addWidget(Schritte[i], 1);
    }
    haupt->addLayout(schrittLeiste);
    auto *fuss = new QHBoxLayout;
    ActionImportHinweiseAnzeigen = AktionMitKnopf(this, fuss, QStringLiteral("Import-Hinweise..."));
    fuss->addStretch(1);
    ActionSpeichern = AktionMitKnopf(this, fuss, QStringLiteral("Speichern"), QKeySequence(Qt::Key_F10));
    ActionAbbrechen = AktionMitKnopf(this, fuss, QStringLiteral("Abbrechen"), QKeySequence(Qt::Key_F11));
    haupt->addLayout(fuss);
    // Released by ImportstatusAnzeigen() when the transfer has gone through and the status is
    // impsAbschliessendeSpeicherung.
    ActionSpeichern->setEnabled(false);
}

void TFO_DatenimportNeuBearbeiten01::connectSteps()
{
    connect(ActionImportoptionen, &QAction::triggered, this, [this] { ImportNeuStarten(); });
    // The working steps run through schrittAusfuehren(), which locks the commands, reports
    // exceptions and refreshes the step bar. Restarting, saving and cancelling are called
    // directly.
    connect(ActionFeldzuordnung, &QAction::triggered, this, [this] { schrittAusfuehren([this] { feldzuordnung(); }); });
    connect(ActionZwischenspeichern, &QAction::triggered, this, [this] { schrittAusfuehren([this] { zwischenspeichern(); }); });
    connect(ActionDatenVerarbeiten, &QAction::triggered, this, [this] { schrittAusfuehren([this] { datenVerarbeiten(); }); });
    connect(ActionVerarbeitungDurchfuehren, &QAction::triggered, this,
            [this] { schrittAusfuehren([this] { verarbeitungDurchfuehren(); }); });
    connect(ActionImportDurchfuehren, &QAction::triggered, this, [this] { schrittAusfuehren([this] { importDurchfuehren(); }); });
    connect(ActionSpeichern, &QAction::triggered, this, [this] { speichern(); });
    // done() treats values other than 1 as a cancel, so this closes the window with result 2.
    connect(ActionAbbrechen, &QAction::triggered, this, [this] { done(3); });
    connect(ActionImportHinweiseAnzeigen, &QAction::triggered, this, [] { ImportHinweiseAnzeigen(); });
    connect(ActionImportdateiZuruecksetzen, &QAction::triggered, this, [this] {
        // The file field is what ImportoptionenAktualisieren() goes by: with it empty, that method
        // unlocks kind and format and clears the preview.
        cxButtonEditDateiAuswahl->clear();
        ImportoptionenAktualisieren();
    });
}

void TFO_DatenimportNeuBearbeiten01::connectFileChoice(QAction *dateiKnopf)
{
    connect(dateiKnopf, &QAction::triggered, this, [this] {
        if (!cxButtonEditDateiAuswahl->isEnabled())
            return;
        // Kind, format and its options first: the dialog offers the format's files.
        importdateiOptionenUebergeben();
        TImportVorgang &v = *lauf().dimpImportVorgang();
        // The file dialog writes its choice into the import object, so the former path is
        // remembered and put back when the user cancels or nothing was picked.
        const QString vorher = v.ImportDatei();
        if (v.ImportdateiAuswaehlen(this) != 0 || v.ImportDatei().isEmpty()) {
            // Cancelled: nothing changes.
            v.ImportDateiSetzen(vorher);
            return;
        }
        ImportdateiUebernehmen(v.ImportDatei());
    });
    // A typed path is taken on Enter or when the field is left, once it names a file.
    new TGetippteDatei(
        cxButtonEditDateiAuswahl, [this] { return lauf().dimpImportVorgang()->ImportDatei(); },
        [this](const QString &datei) {
            if (datei.isEmpty())
                ImportoptionenAktualisieren();
            else
                ImportdateiUebernehmen(datei);
        });
}

void TFO_DatenimportNeuBearbeiten01::connectPages()
{
    // Only a change by the user refreshes the page; the program's own settings do not.
    for (QComboBox *c : {static_cast<QComboBox *>(cxImageComboBoxImportDatenArt),
                         static_cast<QComboBox *>(cxImageComboBoxImportDatenFormateHauptdaten)})
        connect(c, &QComboBox::activated, this, [this] {
            if (!m_programmSetzt)
                ImportoptionenAktualisieren();
        });
    for (QComboBox *c : {cxComboBoxCSVTrennzeichenHauptdaten, cxComboBoxCSVTexterkennungszeichenHauptdaten})
        connect(c, &QComboBox::activated, this, [this] { ImportoptionenAktualisieren(); });
    // clicked: only the user's change; the program's setChecked refreshes nothing.
    connect(cxCheckBoxQuellDatenMitUeberschriften, &QCheckBox::clicked, this, [this](bool an) {
        // Switching the headings changes the column names but not the columns. The mapping is
        // therefore only relabelled, and the user's choices survive, unlike on a change of sheet
        // below.
        if (TImportVorgang *v = lauf().dimpImportVorgang(); v && !m_programmSetzt) {
            v->QuellStringGridAktualisieren(an);
            if (m_zuordnungGebunden)
                quellFelderNeuFuellen();
        }
    });
    connect(RzPageControlTabellenblaetter, &QTabWidget::currentChanged, this, [this](int i) {
        TImportVorgang *v = lauf().dimpImportVorgang();
        // Tabs are also created, removed and selected by the program while a file is read or
        // reset; reacting to that would switch sheets in the middle of the work.
        if (!v || i < 0 || m_programmSetzt)
            return;
        v->Vorschau().AktuellesTabellenblattSetzen(i);
        v->Vorschau().QuellStringGridAuswahlZuruecksetzen();
        v->QuellStringGridAktualisieren(cxCheckBoxQuellDatenMitUeberschriften->isChecked());
        // Another sheet has other columns, so the old choices mean nothing there and the mapping
        // is built anew.
        if (m_zuordnungGebunden)
            feldzuordnungAufbauen();
    });
    connect(cxGridFeldzuordnung, &QTableWidget::currentCellChanged, this, [this](int r) {
        TImportVorgang *v = lauf().dimpImportVorgang();
        if (!v)
            return;
        v->Vorschau().QuellStringGridAuswahlZuruecksetzen();
        // Shows the mapped source column in the preview when the user moves to a target field. The
        // box carries the column index as its data, and -1 stands for "no source field", which
        // leaves the preview unmarked.
        auto *box = qobject_cast<QComboBox *>(cxGridFeldzuordnung->cellWidget(r, 3));
        if (box && box->currentData().toInt() >= 0)
            v->Vorschau().QuellStringGridSpalteAuswaehlen(box->currentData().toInt());
    });
    connect(cxPageControlDatenverarbeitung, &QTabBar::currentChanged, this, [this] {
        TVerarbeitungsVorgang *p = lauf().dimpVerarbeitungsVorgang();
        if (!p)
            return;
        // The processing object is switched to the new kind before the grid and the pages are
        // prepared, since both are set up for the kind of the current tab.
        p->DatenmengeZuImportDatenArt(ImportDatenArtDerSeite());
        // The grid first: the pages fill their lists from its columns (the duplicate fields).
        VerarbeitungsGridVorbereiten();
        VerarbeitungsoptionenVorbereiten();
    });
}

TFO_DatenimportNeuBearbeiten01::~TFO_DatenimportNeuBearbeiten01()
{
    // The function stored in the constructor captures this window, so it is emptied before the
    // window goes.
    VerarbeitungsGridSpalteFuellen() = nullptr;
    // The preview's grids belong to this window; the reading object must not keep them.
    if (TImportVorgang *v = lauf().dimpImportVorgang())
        v->Vorschau().ErstesTabellenblattSetzen(nullptr);
}

// The pointer is dereferenced without a check, in the destructor too. The data module must
// therefore hold its TDatenimport for as long as the window exists.
TDatenimport &TFO_DatenimportNeuBearbeiten01::lauf() const { return *m_dm.pub_Datenimport(); }

void TFO_DatenimportNeuBearbeiten01::showEvent(QShowEvent *event)
{
    ferolt::ui::FeroltForm::showEvent(event);
    // A window can receive more than one show event. A second pass would register the controls
    // again and create a new import object in the middle of a run.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    seiteZeigen(TabSheetImportoptionen);
    ActionAbbrechen->setEnabled(true);
    ImportstatusAnzeigen();
    // Links each input to the field name under which a fault is reported. importoptionenPruefen()
    // uses the same names, so a name changed here has to be changed there as well.
    TSteuerElementFeldNamenZuOrdnung &z = m_dm.SteuerElementZuordnung;
    z.Add(cxImageComboBoxImportDatenArt, QStringLiteral("ImportDatenArt"));
    z.Add(cxImageComboBoxImportDatenFormateHauptdaten, QStringLiteral("ImportDatenFormatHauptdaten"));
    z.Add(cxComboBoxCSVTrennzeichenHauptdaten, QStringLiteral("CSVTrennzeichenHauptdaten"));
    z.Add(cxComboBoxCSVTexterkennungszeichenHauptdaten, QStringLiteral("CSVTexterkennungszeichenHauptdaten"));
    z.Add(cxButtonEditDateiAuswahl, QStringLiteral("ImportDatei"));
    {
        // Set while the lists are filled and preset, and restored at the end of the block. The
        // value 0 means that nothing has been chosen yet.
        const QScopedValueRollback<bool> programm(m_programmSetzt, true);
        ferolt::ui::PickItemList arten, formate;
        TDatenimport::FuelleComboboxFuerDatenArtAuswahl(arten);
        TDatenimport::FuelleComboboxFuerFormatAuswahl(formate);
        cxImageComboBoxImportDatenArt->setItems(arten);
        cxImageComboBoxImportDatenFormateHauptdaten->setItems(formate);
        cxImageComboBoxImportDatenArt->setValue(0);
        cxImageComboBoxImportDatenFormateHauptdaten->setValue(0);
    }
    // From here on the import object exists. The preview grid, the model of the target view and
    // the refresh of the options all need it, so they follow in this order.
    lauf().ImportVorgangErzeugen(m_dm.ZuVerwendendeTransaktion);
    TImportVorgang &v = *lauf().dimpImportVorgang();
    v.Vorschau().ErstesTabellenblattSetzen(AdvStringGridTabellenblatt1);
    AdvStringGridDatenimportZiel->setModel(&v.ZielTabelle());
    ImportoptionenAktualisieren();
    // Queued for the event loop, so the hints open after this show event has been dealt with and
    // not in the middle of it.
    QTimer::singleShot(0, this, [] { ImportHinweiseAnzeigen(); });
}

void TFO_DatenimportNeuBearbeiten01::keyPressEvent(QKeyEvent *event)
{
    if (BalloonHint1->isShowing())
        BalloonHint1->hideBalloon();
    // Escape that no open list took would end the run with its file, mapping and staged rows:
    // only the close box and "Abbrechen" do that.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    ferolt::ui::FeroltForm::keyPressEvent(event);
}

void TFO_DatenimportNeuBearbeiten01::resizeEvent(QResizeEvent *event)
{
    ferolt::ui::FeroltForm::resizeEvent(event);
    // Slot 0 is cast without a type check, so step 0 must hold a TDublettenoptionenSeite and no
    // other page class. A resize that arrives while the slot is empty only lays out the form.
    if (auto *dubletten = static_cast<TDublettenoptionenSeite *>(Optionsseiten[0].get()))
        dubletten->DublettenfelderSpaltenSetzen();
}

void TFO_DatenimportNeuBearbeiten01::done(int r)
{
    if (BalloonHint1->isShowing())
        BalloonHint1->hideBalloon();
    // Result 1 asks to save and is checked first. If the check fails, the base method is not
    // called: the window stays open and the result is merely noted as 2. Other values skip the
    // check, write the log and close with 2, so exec() reports 1 for saved and 2 for cancelled.
    if (r == 1) {
        if (DatensatzPruefungAnzeigen())
            ferolt::ui::FeroltForm::done(1);
        else
            setResult(2);
        return;
    }
    // The close box and "Abbrechen" cancel in any state without a question; the log of the run is
    // kept all the same.
    importlogSchreiben(QStringLiteral("Der Import wird abgebrochen."));
    ferolt::ui::FeroltForm::done(2);
}

void TFO_DatenimportNeuBearbeiten01::seiteZeigen(QWidget *Seite) { RzPageControlDatenimportDaten->setCurrentWidget(Seite); }

void TFO_DatenimportNeuBearbeiten01::vorschauNach(QVBoxLayout *Ziel, int Index)
{
    // Inserting the widget takes it out of the layout it was in, so the preview needs no removal
    // from the other page.
    Ziel->insertWidget(Index, m_vorschau, 1);
}

void TFO_DatenimportNeuBearbeiten01::ImportoptionenAktualisieren()
{
    // The central refresh of the first page, called after each change of kind, format, CSV
    // characters or file. It derives panels, locks and preview from the current inputs, so it can
    // be repeated at will.
    TImportVorgang *v = lauf().dimpImportVorgang();
    int art = cxImageComboBoxImportDatenArt->value().toInt();
    const int format = cxImageComboBoxImportDatenFormateHauptdaten->value().toInt();
    const bool kontakte = art == idaAnsprechpartner || art == idaAnschriften;
    const bool produkte = art == idaEKPreise || art == idaVKPreise;
    // Contact persons and addresses need contacts to belong to, purchase and sales prices need
    // products. Without a single such record the kind is set back to 0 after a hint, and art is
    // reset with it so that the code below locks the file field.
    if (kontakte || produkte) {
        const QString anzahl = FeldwertLesen(m_dm.ZuVerwendendeTransaktion, QStringLiteral("count(ID)"),
                                             kontakte ? QStringLiteral("BAS_CONTACTS") : QStringLiteral("BAS_PRODUCTS"),
                                             QStringLiteral("(ID > 0)"));
        if (anzahl.toLongLong() <= 0) {
            const QString wer = kontakte ? QStringLiteral("Kontakt") : QStringLiteral("Produkt");
            MeldungHinweis(QStringLiteral("Die Datensätze der ausgewählten Datenart müssen beim Import bestimmten %1datensätzen "
                                          "zugeordnet werden.\n\nDie aktuelle Datenbank enthält derzeit keine %1datensätze, so "
                                          "dass der Import nicht durchgeführt werden kann.")
                               .arg(wer));
            const QScopedValueRollback<bool> programm(m_programmSetzt, true);
            cxImageComboBoxImportDatenArt->setValue(0);
            art = 0;
        }
    }
    RzPanelDetailsHauptdaten_CSV->setVisible(format == idfCSV);
    RzPanelDetailsHauptdaten_XML->setVisible(format == idfXML);
    RzPanelDetailsHauptdaten_MDB->setVisible(format == idfACCESS);
    // A file can be chosen only when kind and format are set; CSV also needs both of its
    // characters, because the file is read for the preview as soon as it is taken over.
    bool dateiMoeglich = art != 0 && format != 0;
    if (format == idfCSV)
        dateiMoeglich = dateiMoeglich && !cxComboBoxCSVTrennzeichenHauptdaten->currentText().isEmpty()
                        && !cxComboBoxCSVTexterkennungszeichenHauptdaten->currentText().isEmpty();
    cxButtonEditDateiAuswahl->setEnabled(dateiMoeglich);
    const bool datei = !cxButtonEditDateiAuswahl->text().isEmpty();
    ActionImportdateiZuruecksetzen->setEnabled(datei);
    // The file was read with these settings, so they are locked while it is chosen. "Zurücksetzen"
    // clears the file and releases them.
    PanelDatenArt->setEnabled(!datei);
    PanelFormat->setEnabled(!datei);
    if (!datei) {
        const QScopedValueRollback<bool> programm(m_programmSetzt, true);
        // Deleting a page also removes its tab and moves the next one to index 1. With three
        // sheets the loop deletes index 1 twice and leaves the permanent first tab.
        while (RzPageControlTabellenblaetter->count() > 1)
            delete RzPageControlTabellenblaetter->widget(1);
        RzPageControlTabellenblaetter->setCurrentIndex(0);
        RzPageControlTabellenblaetter->setTabText(0, QStringLiteral("Blatt 1"));
        if (v)
            v->StringGridsLeeren();
        AdvStringGridTabellenblatt1->setCells({}, 0);
    }
    const QScopedValueRollback<bool> programm(m_programmSetzt, true);
    cxCheckBoxQuellDatenMitUeberschriften->setEnabled(v && v->Vorschau().IstQuellStringGridGefuellt());
    cxCheckBoxQuellDatenMitUeberschriften->setChecked(v && v->ErsteZeileEnthaeltUeberschriften());
}

void TFO_DatenimportNeuBearbeiten01::importdateiOptionenUebergeben()
{
    // Called before the file dialog and again before a file is read, because a typed path reaches
    // the reading code without the dialog. Options of formats that are not chosen are left as they
    // were.
    TImportVorgang &v = *lauf().dimpImportVorgang();
    v.ImportDatenArtSetzen(IntZuImportDatenArt(cxImageComboBoxImportDatenArt->value().toInt()));
    const auto format = TImportDatenFormat(cxImageComboBoxImportDatenFormateHauptdaten->value().toInt());
    v.ImportDatenFormatSetzen(format);
    if (format == idfCSV && !cxComboBoxCSVTrennzeichenHauptdaten->currentText().isEmpty()
        && !cxComboBoxCSVTexterkennungszeichenHauptdaten->currentText().isEmpty())
        v.CSVOptionenSetzen(trennzeichen(cxComboBoxCSVTrennzeichenHauptdaten->currentText()),
                            cxComboBoxCSVTexterkennungszeichenHauptdaten->currentText());
    if (format == idfXML)
        v.XMLOptionenSetzen(RadioButtonMSAccess->isChecked() ? 1 : 0);
    if (format == idfACCESS)
        v.AccessOptionenSetzen(cxTextEditDBKennwortHauptdaten->text());
}

void TFO_DatenimportNeuBearbeiten01::ImportdateiUebernehmen(const QString &Datei)
{
    TImportVorgang &v = *lauf().dimpImportVorgang();
    importdateiOptionenUebergeben();
    v.ImportDateiSetzen(Datei);
    try {
        HourglassCursor sanduhr;
        const QScopedValueRollback<bool> programm(m_programmSetzt, true);
        // Reading comes before the path is shown in the field. If it throws, the handler below
        // empties the field, so a path that remains there belongs to a file that could be read.
        v.QuellStringGridsVorbereiten(RzPageControlTabellenblaetter);
        cxButtonEditDateiAuswahl->setText(Datei);
    } catch (const TImportDateiFehler &e) {
        // A password is told by the reader's kind of fault, not by words of its message.
        const bool kennwort = e.Art == ferolt::import::SourceErrorKind::PasswordRequired
                              || e.Art == ferolt::import::SourceErrorKind::Encrypted;
        MeldungAnwendungsfehlerMitDetails(
            QStringLiteral("Beim Zugriff auf die Import-Datei ist ein Fehler aufgetreten."),
            kennwort ? QStringLiteral("Die Datei ist durch ein Kennwort geschützt. Bitte geben Sie das passende Kennwort an.")
                     : e.message());
        v.ImportDateiSetzen(QString());
        cxButtonEditDateiAuswahl->clear();
    }
    // A file without a single row offers nothing to map; kept, it would lead on to an empty mapping.
    if (!cxButtonEditDateiAuswahl->text().isEmpty() && !v.Vorschau().EnthaeltDaten()) {
        MeldungFehler(QStringLiteral("Die Datei \"%1\" enthält keine Daten, die importiert werden können.").arg(Datei));
        v.ImportDateiSetzen(QString());
        cxButtonEditDateiAuswahl->clear();
    }
    // Needed on each way out: depending on the field it locks kind and format for the new file or
    // clears the preview after a failure.
    ImportoptionenAktualisieren();
}

bool TFO_DatenimportNeuBearbeiten01::SchrittErledigt(int Schritt) const
{
    // The comparisons need the status values to rise in the order of the run. With
    // impsDatenverarbeitung, for example, steps 0 to 2 show the tick while 3 and 4 still show the
    // arrow.
    const int s = lauf().dimpImportStatus;
    switch (Schritt) {
    case 0: return true;
    case 1: return s >= impsFeldzuordnung;
    case 2: return s >= impsDatenverarbeitung;
    case 3: return s >= impsAbschliessendeEintragung;
    default: return s >= impsAbschliessendeSpeicherung;
    }
}

void TFO_DatenimportNeuBearbeiten01::ImportstatusAnzeigen()
{
    const TImportStatus s = lauf().dimpImportStatus;
    // Each of the other step buttons is active in exactly one status, which enforces the order of
    // the run. In impsFeldzuordnung none of them is: from there the way leads over "Einlesen &&
    // Zwischenspeichern" on the mapping page.
    ActionImportoptionen->setEnabled(false);
    ActionFeldzuordnung->setEnabled(s == impsGestartet);
    ActionDatenVerarbeiten->setEnabled(s == impsZwischenspeicherung);
    ActionVerarbeitungDurchfuehren->setEnabled(s == impsDatenverarbeitung);
    ActionImportDurchfuehren->setEnabled(s == impsAbschliessendeEintragung);
    if (s == impsAbschliessendeSpeicherung)
        ActionSpeichern->setEnabled(true);
    // The pictures come last. A QToolButton takes over the icon of its default action again
    // whenever that action changes, and these actions have none, so enabling them afterwards would
    // wipe the picture.
    for (int i = 0; i < 5; ++i)
        Schritte[i]->setIcon(schrittBild(SchrittErledigt(i)));
}

void TFO_DatenimportNeuBearbeiten01::importoptionenPruefen(QString &Meldung)
{
    TSteuerElementFeldNamenZuOrdnung &z = m_dm.SteuerElementZuordnung;
    // Each missing input is marked, while Meldung keeps the name of the last one. With CSV chosen
    // but both characters and the file missing, three fields are marked and Meldung is
    // "ImportDatei". It has to be non-empty for the caller to stop the step.
    auto fehler = [&](const QString &feld) {
        z.AddFehler(feld);
        Meldung = feld;
    };
    if (cxImageComboBoxImportDatenArt->value().toInt() == 0)
        fehler(QStringLiteral("ImportDatenArt"));
    const int format = cxImageComboBoxImportDatenFormateHauptdaten->value().toInt();
    if (format == 0)
        fehler(QStringLiteral("ImportDatenFormatHauptdaten"));
    if (format == idfCSV) {
        if (cxComboBoxCSVTrennzeichenHauptdaten->currentText().isEmpty())
            fehler(QStringLiteral("CSVTrennzeichenHauptdaten"));
        if (cxComboBoxCSVTexterkennungszeichenHauptdaten->currentText().isEmpty())
            fehler(QStringLiteral("CSVTexterkennungszeichenHauptdaten"));
    }
    if (cxButtonEditDateiAuswahl->text().trimmed().isEmpty())
        fehler(QStringLiteral("ImportDatei"));
}

void TFO_DatenimportNeuBearbeiten01::verarbeitungsoptionenPruefen(QString &Meldung)
{
    TVerarbeitungsVorgang *p = lauf().dimpVerarbeitungsVorgang();
    if (!p)
        return;
    // Every page still open is named at once, as a hint that opens the first of them: an unset
    // page is the user's step still to take, no fault of the program.
    QStringList offen;
    int ersterTab = -1, ersterSchritt = -1;
    for (int tab = 0; tab < cxPageControlDatenverarbeitung->count(); ++tab) {
        if (!cxPageControlDatenverarbeitung->isTabVisible(tab))
            continue;
        const VerarbeitungsTab &t = kTabs[tab];
        if (!(p->vervVerarbeitungsOptionen.*t.importieren))
            continue;
        const auto &schritte = p->vervVerarbeitungsOptionen.voVerarbeitungsSchritte[t.art];
        for (int i = 0; i < AnzahlVerarbeitungsSchritte; ++i) {
            // A step counts as open when it is offered for this kind but not yet settled for
            // execution. Steps that are not offered cannot hold up the run.
            if (!schritte[size_t(i)].vsVerfuegbar || schritte[size_t(i)].vsDurchfuehren)
                continue;
            QString art, schritt = QString::fromUtf8(kSchrittNamen[i]);
            ImportDatenArtZuText(t.art, art);
            // For products, step 2 assigns product types and not contact kinds, so the general
            // name from the table would mislead.
            if (i == 2 && t.art == idaProdukte)
                schritt = QStringLiteral("Produkttypzuordnung");
            offen << QStringLiteral("Für die zu importierenden %1 wurden noch keine bzw. unvollständige Optionen für die "
                                    "%2 festgelegt.")
                         .arg(art, schritt);
            if (ersterTab < 0) {
                ersterTab = tab;
                ersterSchritt = i;
            }
        }
    }
    if (offen.isEmpty())
        return;
    MeldungHinweis(offen.join(QLatin1Char('\n')) +
                   QStringLiteral("\n\nDie Seite \"%1\" wird jetzt geöffnet.")
                       .arg(RzPageControlDatenverarbeitung->tabText(RzPageControlDatenverarbeitung->indexOf(RzTabSheetVerarbeitungsschritt[ersterSchritt]))));
    // The kind comes first: changing it rebuilds the row of option pages and selects the first
    // page. Chosen the other way round, the open page would be lost again.
    cxPageControlDatenverarbeitung->setCurrentIndex(ersterTab);
    RzPageControlDatenverarbeitung->setCurrentWidget(RzTabSheetVerarbeitungsschritt[ersterSchritt]);
    // The dash tells DatensatzPruefungAnzeigen() that the user has already been informed, so it
    // refuses the step without a second message.
    Meldung = QStringLiteral("-");
}

bool TFO_DatenimportNeuBearbeiten01::DatensatzPruefungAnzeigen()
{
    QString meldung;
    m_dm.DatensatzPruefung(meldung);
    m_dm.SteuerElementZuordnung.FarbenDerSteuerelementeZuruecksetzen();
    // The status chooses the additional check, so a step must call this method before it raises
    // the status. An empty message lets the step go on, "-" stops it silently, and other text
    // stops it with the faulty fields marked and a balloon.
    switch (lauf().dimpImportStatus) {
    case impsGestartet: importoptionenPruefen(meldung); break;
    case impsDatenverarbeitung: verarbeitungsoptionenPruefen(meldung); break;
    default: break;
    }
    if (meldung == QLatin1String("-"))
        return false;
    if (meldung.isEmpty())
        return true;
    showValidationErrors(m_dm.SteuerElementZuordnung, *BalloonHint1, meldung);
    return false;
}

void TFO_DatenimportNeuBearbeiten01::schrittAusfuehren(const std::function<void()> &Schritt)
{
    // A step can open message boxes, and their event loop might deliver a further trigger. A
    // second step inside the first is refused.
    if (m_schrittLaeuft)
        return;
    m_schrittLaeuft = true;
    // Only actions that were enabled at the start are remembered and switched on again. One that
    // was locked before, such as "Speichern", is not released by accident.
    QList<QAction *> aktiv;
    for (QAction *a : actions())
        if (a->isEnabled()) {
            aktiv << a;
            a->setEnabled(false);
        }
    // The guard is declared before the try block, so it runs after a fault has been reported and
    // also when an unexpected exception leaves the method. The old state is restored first, then
    // ImportstatusAnzeigen() corrects the step buttons to the status reached.
    const auto ende = qScopeGuard([&] {
        for (QAction *a : aktiv)
            a->setEnabled(true);
        m_schrittLaeuft = false;
        ImportstatusAnzeigen();
    });
    try {
        Schritt();
    } catch (const FeroltException &e) {
        // The step's work stays in the transaction until the window closes; the status stays.
        MeldungFehler(e.message());
    } catch (const std::exception &e) {
        MeldungFehler(QString::fromUtf8(e.what()));
    }
}

void TFO_DatenimportNeuBearbeiten01::feldzuordnungAufbauen()
{
    TImportVorgang &v = *lauf().dimpImportVorgang();
    // Rebuilding discards the former mapping. It happens when the mapping page is entered and when
    // another sheet is chosen.
    v.FeldzuordnungZuruecksetzen();
    v.ZielStringGridVorbereiten();
    memtable::MemTable &m = v.SQLMemTableFeldZuordnung();
    cxGridFeldzuordnung->setRowCount(0);
    for (m.first(); !m.eof(); m.next()) {
        const int r = cxGridFeldzuordnung->rowCount();
        cxGridFeldzuordnung->insertRow(r);
        auto *ziel = new QTableWidgetItem(m.field(QStringLiteral("FIELDALIAS")).asString());
        const QString feld = m.field(QStringLiteral("FIELDNAME")).asString();
        // The user sees the alias; the real field name travels along unseen as the item's data.
        ziel->setData(Qt::UserRole, feld);
        cxGridFeldzuordnung->setItem(r, 0, ziel);
        cxGridFeldzuordnung->setItem(r, 1, new QTableWidgetItem(m.field(QStringLiteral("NOTES")).asString()));
        cxGridFeldzuordnung->setItem(r, 2, new QTableWidgetItem(m.field(QStringLiteral("DATATYPE")).asString()));
        auto *box = new QComboBox;
        box->setObjectName(QStringLiteral("SOURCEFIELD"));
        box->setMaxVisibleItems(20);
        // The entries are added before the signal is connected. The first entry added to an empty
        // box selects itself, which would otherwise already report a change for this field.
        box->addItem(QString(), -1);
        for (const TImportFeld &f : v.QuellFelder())
            box->addItem(f.ifFeldName, f.ifFeldIndex);
        // Posted at once: the reading object's mapping holds the choice.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, feld, r] {
            lauf().dimpImportVorgang()->QuellFeldZuordnen(feld, box->currentData().toInt());
            cxGridFeldzuordnung->setCurrentCell(r, 3);
            // setCurrentCell() emits nothing if the cell is already the current one. The signal is
            // sent by hand so that the preview marks the newly chosen column in that case too.
            emit cxGridFeldzuordnung->currentCellChanged(r, 3, r, 3);
        });
        cxGridFeldzuordnung->setCellWidget(r, 3, box);
    }
    m.first();
    cxGridFeldzuordnung->setColumnWidth(0, 300);
    cxGridFeldzuordnung->setColumnWidth(2, 100);
    cxGridFeldzuordnung->setColumnWidth(3, 300);
}

void TFO_DatenimportNeuBearbeiten01::quellFelderNeuFuellen()
{
    // Only the names change (headings or column numbers); the chosen columns stay.
    const TImportFelderGrid &felder = lauf().dimpImportVorgang()->QuellFelder();
    for (int r = 0; r < cxGridFeldzuordnung->rowCount(); ++r) {
        auto *box = qobject_cast<QComboBox *>(cxGridFeldzuordnung->cellWidget(r, 3));
        if (!box)
            continue;
        // Clearing the box changes its index. Unblocked, that would report -1 to the import object
        // and wipe the mapping that is meant to be kept.
        const QSignalBlocker still(box);
        const QVariant gewaehlt = box->currentData();
        box->clear();
        box->addItem(QString(), -1);
        for (const TImportFeld &f : felder)
            box->addItem(f.ifFeldName, f.ifFeldIndex);
        // The choice is found again by column index, not by name: column 3 stays selected whether
        // it is now called by its heading or its number. An index that no longer exists gives -1,
        // and qMax turns that into the empty entry.
        box->setCurrentIndex(qMax(0, box->findData(gewaehlt)));
    }
}

void TFO_DatenimportNeuBearbeiten01::feldzuordnung()
{
    // Checked while the status is still impsGestartet, since that status is what brings in the
    // check of kind, format and file.
    if (!DatensatzPruefungAnzeigen())
        return;
    seiteZeigen(TabSheetFeldzuordnung);
    lauf().dimpImportStatus = impsFeldzuordnung;
    vorschauNach(m_vorschauZuordnung, 0);
    feldzuordnungAufbauen();
    // From now on a change of sheet or headings in the preview also updates the mapping grid.
    m_zuordnungGebunden = true;
    if (cxGridFeldzuordnung->rowCount() > 0) {
        cxGridFeldzuordnung->setFocus();
        cxGridFeldzuordnung->setCurrentCell(0, 3);
    }
}

void TFO_DatenimportNeuBearbeiten01::zwischenspeichern()
{
    TImportVorgang &v = *lauf().dimpImportVorgang();
    // A result other than 0 leaves page and status as they are, so the user can correct the
    // mapping and stage again.
    const int ergebnis = v.EinlesenUndZwischenspeichern();
    // A file of headings alone stages nothing; the run says why instead of staying silent.
    if (ergebnis == -4 && v.ZielTabelle().rowCount() == 0)
        MeldungFehler(QStringLiteral("Die Import-Datei enthält keine Datensätze, die eingelesen werden können."));
    if (ergebnis != 0)
        return;
    seiteZeigen(TabSheetZwischenergebnis);
    AdvStringGridDatenimportZiel->resizeColumnsToContents();
    lauf().dimpImportStatus = impsZwischenspeicherung;
}

void TFO_DatenimportNeuBearbeiten01::datenVerarbeiten()
{
    if (!DatensatzPruefungAnzeigen())
        return;
    lauf().VerarbeitungsVorgangErzeugen(m_dm.ZuVerwendendeTransaktion);
    TVerarbeitungsVorgang &p = *lauf().dimpVerarbeitungsVorgang();
    if (p.VerfuegbarkeitDerVerarbeitungsoptionenPruefen() != 0)
        return;
    TImportVorgang &v = *lauf().dimpImportVorgang();
    // The processing object gets the required fields, the fields read and the staged state from
    // the import object. This has to precede the setup of the pages below, which prepares grid and
    // options at once.
    p.vervPflichtFelder = v.PflichtFelder();
    p.vervEingeleseneFelder = v.EingeleseneFelder();
    p.vervZwischenstand = v.Zwischenstand();
    seiteZeigen(TabSheetDatenverarbeitung);
    datenverarbeitungsseitenEinrichten();
    lauf().dimpImportStatus = impsDatenverarbeitung;
}

void TFO_DatenimportNeuBearbeiten01::datenverarbeitungsseitenEinrichten()
{
    const TVerarbeitungsOptionen &o = lauf().dimpVerarbeitungsVorgang()->vervVerarbeitungsOptionen;
    {
        // Hiding tabs can move the current index several times. The signals are held back so that
        // grid and pages are not prepared for each kind in passing.
        const QSignalBlocker still(cxPageControlDatenverarbeitung);
        int erste = -1;
        for (int i = 0; i < int(std::size(kTabs)); ++i) {
            const bool sichtbar = o.*kTabs[i].importieren;
            cxPageControlDatenverarbeitung->setTabVisible(i, sichtbar);
            // The arrow keys skip disabled tabs, not hidden ones.
            cxPageControlDatenverarbeitung->setTabEnabled(i, sichtbar);
            if (sichtbar && erste < 0)
                erste = i;
        }
        cxPageControlDatenverarbeitung->setCurrentIndex(qMax(erste, 0));
    }
    // Sent by hand after the block has released the signals, because the index may be the same as
    // before and Qt would then report no change. It sets off the one preparation of grid and pages
    // for the first visible kind.
    emit cxPageControlDatenverarbeitung->currentChanged(cxPageControlDatenverarbeitung->currentIndex());
}

TVerarbeitungsVorgang *TFO_DatenimportNeuBearbeiten01::Verarbeitungsvorgang() const
{
    return lauf().dimpVerarbeitungsVorgang();
}

void TFO_DatenimportNeuBearbeiten01::VerarbeitungsoptionenVorbereiten()
{
    TVerarbeitungsVorgang *p = lauf().dimpVerarbeitungsVorgang();
    const TImportDatenArt art = ImportDatenArtDerSeite();
    if (!p || art == idaKeineAngabe)
        return;
    const auto &schritte = p->vervVerarbeitungsOptionen.voVerarbeitungsSchritte[art];
    // The row of tabs is settled completely before a page is filled, since the second loop passes
    // over steps that are not shown.
    for (int k = 0; k < AnzahlVerarbeitungsSchritte; ++k)
        schrittZeigen(k, schritte[k].vsVerfuegbar);
    for (int k = 0; k < AnzahlVerarbeitungsSchritte; ++k) {
        TVerarbeitungsOptionsseite *seite = Optionsseiten[k].get();
        if (!seite || !SchrittSichtbar(k))
            continue;
        // Step 0 needs its own flag: filling the page can lead back into this method, and the flag
        // makes the inner call leave the page alone. The scope guard resets it on each way out,
        // including an exception.
        if (k == 0) {
            // A change made while the page is filled must not evaluate it a second time.
            if (priv_DublettenoptionenWerdenGeaendert)
                continue;
            priv_DublettenoptionenWerdenGeaendert = true;
            const auto frei = qScopeGuard([this] { priv_DublettenoptionenWerdenGeaendert = false; });
            // The lists are filled first and the settings taken over afterwards, so the evaluation
            // works on entries of the current kind.
            seite->Vorbereiten();
            seite->Uebernehmen();
            continue;
        }
        seite->Vorbereiten();
        seite->Uebernehmen();
    }
    if (RzPageControlDatenverarbeitung->count() > 0)
        RzPageControlDatenverarbeitung->setCurrentIndex(0);
    VerarbeitungsstatusAktualisieren();
}

int TFO_DatenimportNeuBearbeiten01::SchrittTab(int Schritt) const
{
    // Gives -1 while the step is not in the row. Step number and tab index differ as soon as an
    // earlier step is missing: without step 1, step 2 stands at index 1.
    return RzPageControlDatenverarbeitung->indexOf(RzTabSheetVerarbeitungsschritt[Schritt]);
}

// A step not offered is taken out of the row, not hidden: Qt's row measures its scrolling up to
// its last tab, hidden or not, and Ctrl+Tab steps onto hidden tabs.
void TFO_DatenimportNeuBearbeiten01::schrittZeigen(int Schritt, bool Sichtbar)
{
    const int tab = SchrittTab(Schritt);
    if (!Sichtbar && tab >= 0)
        RzPageControlDatenverarbeitung->removeTab(tab);
    if (!Sichtbar || tab >= 0)
        return;
    // The new tab goes behind the earlier steps that are present. With steps 0, 2 and 5 in the
    // row, step 3 gets position 2 and lands between 2 and 5. The tab comes back with its standard
    // caption and no icon, so its status picture has to be set again.
    int davor = 0;
    for (int k = 0; k < Schritt; ++k)
        davor += SchrittSichtbar(k);
    RzPageControlDatenverarbeitung->insertTab(davor, RzTabSheetVerarbeitungsschritt[Schritt],
                                              QString::fromUtf8(kOptionsseiten[Schritt][1]));
}

void TFO_DatenimportNeuBearbeiten01::SeitenstatusSetzen(int Schritt, bool Komplett)
{
    // The state is stored even if the step has no tab at the moment; only the picture depends on
    // one.
    m_seitenKomplett[size_t(Schritt)] = Komplett;
    if (const int tab = SchrittTab(Schritt); tab >= 0)
        RzPageControlDatenverarbeitung->setTabIcon(tab, schrittBild(Komplett));
    VerarbeitungsstatusAktualisieren();
}

bool TFO_DatenimportNeuBearbeiten01::SeitenstatusKomplett(int Schritt) const
{
    return m_seitenKomplett[size_t(Schritt)];
}

void TFO_DatenimportNeuBearbeiten01::VerarbeitungsstatusAktualisieren()
{
    // A kind is finished when none of the pages now in the row is open. The page states are kept
    // once per step and not per kind, so the result applies to the current kind and is shown on
    // its tab alone.
    bool offeneSeite = false;
    for (int k = 0; k < AnzahlVerarbeitungsSchritte && !offeneSeite; ++k)
        offeneSeite = SchrittSichtbar(k) && !SeitenstatusKomplett(k);
    const int tab = cxPageControlDatenverarbeitung->currentIndex();
    if (tab >= 0)
        cxPageControlDatenverarbeitung->setTabIcon(tab, schrittBild(!offeneSeite));
    if (RzPageControlDatenverarbeitung->isVisible() && RzPageControlDatenverarbeitung->focusPolicy() != Qt::NoFocus)
        RzPageControlDatenverarbeitung->setFocus();
}

TImportDatenArt TFO_DatenimportNeuBearbeiten01::ImportDatenArtDerSeite(int Tab) const
{
    // A negative number asks for the current tab. An index outside the table, as with an empty tab
    // bar, gives idaKeineAngabe instead of reading past its end.
    if (Tab < 0)
        Tab = cxPageControlDatenverarbeitung->currentIndex();
    return Tab >= 0 && Tab < int(std::size(kTabs)) ? kTabs[Tab].art : idaKeineAngabe;
}

QList<TImportDatenArt> TFO_DatenimportNeuBearbeiten01::SichtbareDatenArten() const
{
    QList<TImportDatenArt> arten;
    // The kinds come back in tab order, and both processing and transfer are given them in that
    // order.
    for (int i = 0; i < cxPageControlDatenverarbeitung->count(); ++i)
        if (cxPageControlDatenverarbeitung->isTabVisible(i))
            arten << kTabs[i].art;
    return arten;
}

void TFO_DatenimportNeuBearbeiten01::verarbeitungDurchfuehren()
{
    if (!DatensatzPruefungAnzeigen())
        return;
    TVerarbeitungsVorgang &p = *lauf().dimpVerarbeitungsVorgang();
    // Every kind must go through: a failed one must not be hidden by a good one after it.
    bool alleGut = true;
    for (TImportDatenArt art : SichtbareDatenArten()) {
        const qint8 ergebnis = p.VerarbeitungDurchfuehren(art);
        // -2 means that the import has to begin again. The loop ends here whether or not the user
        // agrees to the restart, and no later kind is processed.
        if (ergebnis == -2) {
            ImportNeuStarten();
            return;
        }
        // The call stands on its own line above so that a failure does not skip the remaining
        // kinds. Results of 0, -1 and 0 leave alleGut false, and the status then stays put so the
        // step can be repeated.
        alleGut = alleGut && ergebnis == 0;
    }
    SpaltenbreitenAnpassen();
    if (alleGut)
        lauf().dimpImportStatus = impsAbschliessendeEintragung;
}

void TFO_DatenimportNeuBearbeiten01::importDurchfuehren()
{
    if (!DatenimportRechtVorhanden()) {
        MeldungFehlendeRechte();
        return;
    }
    // All kinds of this press or none of them; nothing is re-added after the transfer.
    const QList<TImportDatenArt> arten = SichtbareDatenArten();
    // After a failed transfer the status is not raised, so "Speichern" stays locked.
    if (lauf().DatenArtenUebertragen(arten) != 0)
        return;
    lauf().dimpImportStatus = impsAbschliessendeSpeicherung;
    abschlussZeigen(arten);
}

void TFO_DatenimportNeuBearbeiten01::abschlussZeigen(const QList<TImportDatenArt> &Arten)
{
    const TDatenimport::TAbschlusszaehlung z = lauf().Abschlusszaehlung(Arten);
    QString zaehlung = QStringLiteral("Gelesen: %1\nNeu angelegt: %2\nGeändert: %3\nNicht importiert: %4")
                           .arg(z.Gelesen)
                           .arg(z.Neu)
                           .arg(z.Geaendert)
                           .arg(z.Abgewiesen);
    // Imported without the account their bank data was meant for: named in the log.
    if (z.OhneBankverbindung > 0)
        zaehlung += QStringLiteral("\nOhne Bankverbindung (Angaben unvollständig): %1").arg(z.OhneBankverbindung);
    // The counts are written to the log before it is saved below, otherwise the file would lack
    // its closing section. Each line of the text becomes a line of the log.
    if (TImportLog *log = lauf().dimpImportLog()) {
        log->SchreibeLogAbschnitt(QStringLiteral("Abschluss"));
        for (const QString &zeile : zaehlung.split(QLatin1Char('\n')))
            log->ilLogDatei << zeile;
    }
    QString text = QStringLiteral("Die Daten wurden übertragen. Mit \"Speichern\" werden sie endgültig übernommen.\n\n") + zaehlung;
    // A log that cannot be saved does not undo the transfer. Its message takes the place of the
    // file name in the text, and the user can still save the data.
    try {
        const QString pfad = lauf().ImportlogSpeichern();
        const QFileInfo datei(pfad);
        text += QStringLiteral("\n\nImportprotokoll: %1\nOrdner: %2").arg(datei.fileName(), QDir::toNativeSeparators(datei.absolutePath()));
    } catch (const FeroltException &e) {
        text += QStringLiteral("\n\n") + e.message();
    }
    LabelAbschluss->setText(text);
    seiteZeigen(TabSheetAbschluss);
}

void TFO_DatenimportNeuBearbeiten01::speichern()
{
    // The right is asked for again here, as the transfer and the final saving are separate
    // commands.
    if (!DatenimportRechtVorhanden()) {
        MeldungFehlendeRechte();
        return;
    }
    // The log is written again with what came after the count.
    importlogSchreiben(QStringLiteral("Die importierten Daten werden trotzdem gespeichert."));
    // Runs the check once more and closes the window with result 1 if it passes.
    done(1);
}

void TFO_DatenimportNeuBearbeiten01::importlogSchreiben(const QString &Folge)
{
    // A log that cannot be written is said, not swallowed at the end of the run.
    try {
        // Folge is the sentence on what happens next, saving or cancelling, and is appended to a
        // warning. A missing or empty log writes no file.
        if (TImportLog *log = lauf().dimpImportLog(); log && !log->LogDateiIstLeer())
            lauf().ImportlogSpeichern();
    } catch (const FeroltException &e) {
        MeldungWarnung(e.message() + QStringLiteral("\n\n") + Folge);
    }
}

void TFO_DatenimportNeuBearbeiten01::ImportNeuStarten()
{
    // Remembers whether the last question was declined. In that case the method returns before
    // anything has been touched.
    m_neustartAbgelehnt = false;
    if (FrageJaNein(QStringLiteral("Sie haben bereits Änderungen vorgenommen, die beim Fortfahren zurückgesetzt werden.\n\n"
                                   "Möchten Sie die vorgenommenen Änderungen zurücksetzen und den Import neu beginnen?"))
        != ferolt::ui::ButtonYes) {
        m_neustartAbgelehnt = true;
        return;
    }
    // The preview goes back to the first page and the mapping is marked as no longer bound, so
    // that later changes of sheet or headings do not rebuild it.
    vorschauNach(m_vorschauErsteSeite, 0);
    m_zuordnungGebunden = false;
    cxGridFeldzuordnung->setRowCount(0);
    // The field is cleared before the refresh, which goes by its text and so unlocks kind and
    // format and empties the grids.
    cxButtonEditDateiAuswahl->clear();
    ImportoptionenAktualisieren();
    TImportVorgang &v = *lauf().dimpImportVorgang();
    v.Initialisieren();
    v.ImportTabellenLeeren();
    // The processing object exists only if the run got as far as processing, hence the check.
    if (TVerarbeitungsVorgang *p = lauf().dimpVerarbeitungsVorgang())
        p->Initialisieren();
    seiteZeigen(TabSheetImportoptionen);
    // Set after the objects have been reset, and the step bar is then drawn from the new status.
    lauf().dimpImportStatus = impsGestartet;
    ImportstatusAnzeigen();
}

int DatenimportFensterZeigen(TFO_DatenimportNeuBearbeitenDM &DM)
{
    // The window lives on the stack for the length of exec(), so DM must outlive this call. The
    // result is 1 when the user saved and 2 when the import was cancelled.
    TFO_DatenimportNeuBearbeiten01 fenster(DM, QApplication::activeWindow());
    return fenster.exec();
}
