/*
 * Builds and runs the product editor: a tabbed window over the one product row that
 * TFO_ProduktNeuBearbeitenDM holds in a transaction. A FieldBinding moves values between simple
 * widgets and the row, while the number, descriptions, picture and list entries with special
 * values are written by their own handlers. m_reaktionenAus is shared by them and mutes reactions
 * while code, not the user, sets values. Flags in the row decide which pages are open to the user,
 * and done() checks, posts and converts text variables before the window closes.
 */
#include "uFO_ProduktNeuBearbeiten01.h"

#include "ProductQueries.h"
#include "ProductStockPage.h"
#include "uFO_PreiseVonProduktUebernehmen01.h"
#include "uFO_PreislistenNeuBearbeitenDM.h"
#include "uFO_ProduktKategorienNeuBearbeitenDM.h"
#include "uFO_ProduktNeuBearbeitenDM.h"
#include "uUN_Preise.h"
#include "uUN_Preiskalkulation.h"
#include "uUN_ProduktKontaktZuordnungen.h"
#include "uUN_ProduktVerwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrencyRecord.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_GrafikRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/WindowSize.h"
#include "ui/grids/PreisRaster.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::products {

namespace {

// The one negative value that NummernKreisGewaehlt accepts as a real range. With it the user types
// the number, and ProduktNummerVerlassen skips the range's own check.
constexpr std::int32_t EingebauterNummernKreis = -104;

// A function-local static is built on first use, so providers can be registered at start-up
// whatever order the files are initialised in.
QMap<ProduktSeite, ProduktSeitenAnbieter> &seitenAnbieter()
{
    static QMap<ProduktSeite, ProduktSeitenAnbieter> m;
    return m;
}

// Null while there is no global object or no configuration; callers have to test it.
TKonfiguration *konfiguration() { return Global() ? Global()->glKonfiguration.get() : nullptr; }

// Pads the slot to two digits, as the column names need: INDIVIDUAL with 7 gives INDIVIDUAL07,
// DESCRIPTION_L with 1 gives DESCRIPTION_L01.
QString slotFeld(const char *basis, int slot) { return QString::fromLatin1(basis) + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')); }

QLabel *fett(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// A second registration for the same page replaces the first. SeitenRegeln shows a provider's page
// when it next runs, so register before the window is opened.
void setProduktSeitenAnbieter(ProduktSeite seite, ProduktSeitenAnbieter anbieter) { seitenAnbieter()[seite] = std::move(anbieter); }

// The order matters: the binding must exist before aufbauen ties widgets to it, the lists must be
// filled before refresh can show their values, and the type and read-only rules need all pages in
// place.
TFO_ProduktNeuBearbeiten01::TFO_ProduktNeuBearbeiten01(TFO_ProduktNeuBearbeitenDM &dm, QWidget *parent) : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_ProduktNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Produkt anlegen / bearbeiten"));
    setProperty("HelpContext", 101020100);
    m_produkt = std::make_unique<ui::FieldBinding>(m_dm.IBOQueryProdukt.get(), this);
    m_produkt->setReadOnly(m_dm.SchreibschutzAktiv);
    aufbauen();
    listenFuellen();
    m_produkt->refresh();
    // Remembers the VAT code the prices belong to now, so that MehrwertSteuerGewaehlt can go back
    // to it.
    m_mwstCode = m_dm.IBOQueryProdukt->field(QStringLiteral("VATCODE")).asInteger();
    beschreibungLaden();
    bildAnzeigen();
    individuelleFelderEinrichten();
    ProdukttypRegeln();
    schreibschutzEinrichten();
    // Until here tabGewechselt ignores page changes, which adding the tabs sets off while later
    // pages do not exist yet.
    priv_FormularWirdErstellt = false;
    resize(1008, 704);
    // As large as the pages where the screen holds them.
    resize(ui::contentsSize(this));
}

// The provider's page goes first, while the tab that holds it still exists; the remaining child
// widgets are deleted later by the base class.
TFO_ProduktNeuBearbeiten01::~TFO_ProduktNeuBearbeiten01()
{
    seiteSchliessen();
    m_zuordnungen.reset();
}

bool TFO_ProduktNeuBearbeiten01::recht(const char *name, bool melden) const { return detail::editorRight(name, melden); }

// Creates widgets, actions and connections but fills no lists; listenFuellen does that afterwards.
// The tab pages are stored as members because later code finds them by pointer, not by a fixed
// index.
void TFO_ProduktNeuBearbeiten01::aufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    // The pages scroll where the screen is lower than they are (1366x768): the window's least
    // size was the whole first page, which pushed "Speichern" off such a screen.
    auto *rollen = new ui::PageScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    RzPageControlProduktDaten = new QTabWidget(rollen);
    RzPageControlProduktDaten->setTabPosition(QTabWidget::South);
    rollen->setWidget(RzPageControlProduktDaten);
    haupt->addWidget(rollen, 1);
    BalloonHintFehler = new ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*BalloonHintFehler);
    // Any key, also one typed into a field, takes the error balloon away.
    ui::hideBalloonsOnAnyKey(this);

    TabSheetBasisdaten = basisdatenAufbauen();
    RzPageControlProduktDaten->addTab(TabSheetBasisdaten, QStringLiteral("Basisdaten"));
    TabSheetEinkaufspreise = new QWidget(this);
    new QVBoxLayout(TabSheetEinkaufspreise);
    // The doubled ampersand shows a single one; Qt would take a lone one as the mark of a shortcut
    // letter.
    RzPageControlProduktDaten->addTab(TabSheetEinkaufspreise, QStringLiteral("Lieferanten && EK-Preise"));
    TabSheetVerkaufspreise = new QWidget(this);
    new QVBoxLayout(TabSheetVerkaufspreise);
    RzPageControlProduktDaten->addTab(TabSheetVerkaufspreise, QStringLiteral("Kunden && VK-Preise"));
    // A single price area is built for both price pages; tabGewechselt tells PreisSeiteOeffnen
    // which of the two is showing.
    PreisBereich = preisBereichAufbauen();
    TabSheetBestand = BestandsSeite = new TFR_ProduktBestand(m_dm, *m_produkt, this);
    RzPageControlProduktDaten->addTab(TabSheetBestand, QStringLiteral("Bestand"));

    TabSheetIndividuelleFelder = new QWidget(this);
    auto *ifl = new QVBoxLayout(TabSheetIndividuelleFelder);
    auto *erkl = new QLabel(QStringLiteral(
        "Das Programm bietet Ihnen die Möglichkeit, bis zu 20 individuelle Felder zu verwenden. Sie können diese in den Einstellungen "
        "aktivieren und entsprechende Überschrift vergeben. Danach stehen Ihnen diese Felder an diversen Stellen im Programm zur "
        "Verfügung - so wie hier. Die Länge des Textes in diesen Feldern ist auf 50 Zeichen begrenzt."), TabSheetIndividuelleFelder);
    erkl->setWordWrap(true);
    ifl->addWidget(erkl);
    RzURLLabelIndividuelleFelderVerwalten =
        new QLabel(QStringLiteral("<a href=\"#\">individuelle Felder verwalten...</a>"), TabSheetIndividuelleFelder);
    ifl->addWidget(RzURLLabelIndividuelleFelderVerwalten);
    connect(RzURLLabelIndividuelleFelderVerwalten, &QLabel::linkActivated, this, [this] {
        // The products' group of the master-data fields page; saved captions show at once.
        const auto &dialog = contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen;
        if (dialog && dialog(6, 4) == 0)
            individuelleFelderEinrichten();
    });
    auto *felder = new QFormLayout;
    for (int i = 0; i < 20; ++i) {
        RzLabelIndividuellesFeld[size_t(i)] = new QLabel(TabSheetIndividuelleFelder);
        cxDBTextEditIndividuellesFeld[size_t(i)] = new QLineEdit(TabSheetIndividuelleFelder);
        cxDBTextEditIndividuellesFeld[size_t(i)]->setMaxLength(50);
        felder->addRow(RzLabelIndividuellesFeld[size_t(i)], cxDBTextEditIndividuellesFeld[size_t(i)]);
        // The array counts from 0 and the columns from 1: index 0 is bound to INDIVIDUAL01, index
        // 19 to INDIVIDUAL20.
        m_produkt->bindLineEdit(cxDBTextEditIndividuellesFeld[size_t(i)], slotFeld("INDIVIDUAL", i + 1));
    }
    ifl->addLayout(felder);
    ifl->addStretch(1);
    RzPageControlProduktDaten->addTab(TabSheetIndividuelleFelder, QStringLiteral("Individuelle Felder"));

    // Each of these pages needs a layout from the start, because tabGewechselt adds the provider's
    // widget to it.
    const auto seitenTab = [this](const char *titel) {
        auto *w = new QWidget(this);
        new QVBoxLayout(w);
        RzPageControlProduktDaten->addTab(w, QString::fromUtf8(titel));
        return w;
    };
    TabSheetGeliefertVon = seitenTab("Geliefert von...");
    TabSheetGekauftVon = seitenTab("Gekauft von...");
    TabSheetStatistik = seitenTab("Statistik");
    TabSheetDokumente = seitenTab("Dokumente");
    // The page exists but stays hidden; SeitenRegeln does not bring it back.
    RzPageControlProduktDaten->setTabVisible(RzPageControlProduktDaten->indexOf(TabSheetStatistik), false);

    auto *unten = new QHBoxLayout;
    ButtonDatenblattDrucken = new QPushButton(QStringLiteral("Datenblatt drucken..."), this);
    ActionDatenblattDrucken = new QAction(QStringLiteral("Datenblatt drucken..."), this);
    connect(ButtonDatenblattDrucken, &QPushButton::clicked, ActionDatenblattDrucken, &QAction::trigger);
    // A button does not follow an action it merely triggers, so its enabled state is copied on
    // each change of the action.
    connect(ActionDatenblattDrucken, &QAction::changed, this, [this] { ButtonDatenblattDrucken->setEnabled(ActionDatenblattDrucken->isEnabled()); });
    connect(ActionDatenblattDrucken, &QAction::triggered, this, [this] {
        // The right is asked first, so a user without it gets no messages about missing input.
        // EingabenPruefen then also moves text still being typed into the row before the sheet is
        // printed.
        if (!recht("xProdukte_ListeDrucken") || !EingabenPruefen())
            return;
        m_dm.pub_DatenblattDrucken({m_dm.ProduktID()});
    });
    unten->addWidget(ButtonDatenblattDrucken);
    unten->addStretch(1);
    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, unten, editors::ResultAbort);
    ButtonSpeichern = leiste.saveButton;
    ButtonAbbrechen = leiste.cancelButton;
    ActionSpeichern = leiste.saveAction;
    ActionAbbrechen = leiste.cancelAction;
    haupt->addLayout(unten);

    connect(RzPageControlProduktDaten, &QTabWidget::currentChanged, this, &TFO_ProduktNeuBearbeiten01::tabGewechselt);
    // Central reaction to changed fields. The handlers write to the same row themselves, so
    // without the m_reaktionenAus test they would set each other off.
    connect(m_produkt.get(), &ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (m_reaktionenAus)
            return;
        if (feld == QLatin1String("PRODUCTTYPE"))
            ProdukttypRegeln();
        else if (feld == QLatin1String("IS_SALEPRODUCT"))
            SeitenRegeln();
        else if (feld == QLatin1String("IS_PURCHASEPRODUCT")) {
            // Besides the pages, options on the stock page depend on whether the product is
            // purchased.
            SeitenRegeln();
            BestandsSeite->EinkaufsabhaengigeOptionenSetzen();
        }
        else if (feld == QLatin1String("KEEP_STOCK_RECORD")) {
            // The storage assignments are created or deleted at once and not at saving. The check
            // box is asked here, as it already shows the user's new choice.
            if (cxDBCheckBoxBestandsgefuehrtesProdukt->isChecked())
                m_dm.pub_ProduktLagerortZuordnungAnlegen(1);
            else
                m_dm.pub_ProduktLagerortZuordnungenLoeschen();
            SeitenRegeln();
        } else if (feld == QLatin1String("VATCODE"))
            MehrwertSteuerGewaehlt();
    });
    // Enter moves on like Tab, except in the price grid.
    ui::EnterAsTab::install(this)->exclude(PreisBereich);
}

// Returns the first page with most fields already bound. The product number is left unbound and
// written by its own handler, and the four list boxes are bound in listenFuellen once they hold
// items.
QWidget *TFO_ProduktNeuBearbeiten01::basisdatenAufbauen()
{
    auto *seite = new QWidget(this);
    auto *l = new QHBoxLayout(seite);
    auto *links = new QVBoxLayout;
    auto *allgemein = new QGroupBox(QStringLiteral("Allgemeine Daten"), seite);
    auto *f = new QFormLayout(allgemein);
    cxImageComboBoxNummernKreisAuswahl = new ui::ImageComboBox(allgemein);
    cxImageComboBoxNummernKreisAuswahl->setMaxVisibleItems(20);
    f->addRow(QStringLiteral("Nummernkreis:"), cxImageComboBoxNummernKreisAuswahl);
    // Not bound to PRODUCTNO: a typed number first has to be accepted by its number range, which
    // ProduktNummerVerlassen takes care of.
    DIRegExMaskEditProduktNummer = new QLineEdit(allgemein);
    DIRegExMaskEditProduktNummer->setToolTip(
        QStringLiteral("Geben Sie hier bitte die Produktnummer ein.\r\n\r\nJede Produktnummer muss eindeutig sein."));
    f->addRow(fett(QStringLiteral("Produktnummer:"), allgemein), DIRegExMaskEditProduktNummer);
    cxDBMaskEditKontaktnummerExtern = new QLineEdit(allgemein);
    m_produkt->bindLineEdit(cxDBMaskEditKontaktnummerExtern, QStringLiteral("PRODUCTNO_EXTERNAL"));
    f->addRow(QStringLiteral("Produktnummer 2 (optional):"), cxDBMaskEditKontaktnummerExtern);
    cxDBTextEditKurzbezeichnung = new QLineEdit(allgemein);
    cxDBTextEditKurzbezeichnung->setMaxLength(50);
    // The filter notices typing. A bound change signal would not do, since BeschreibungGeaendert
    // also sets this text from code.
    cxDBTextEditKurzbezeichnung->installEventFilter(this);
    m_produkt->bindLineEdit(cxDBTextEditKurzbezeichnung, QStringLiteral("BRIEF_DESCRIPTION_L01"));
    f->addRow(fett(QStringLiteral("Kurzbezeichnung (z.B. für Listen)"), allgemein), cxDBTextEditKurzbezeichnung);
    const auto liste = [&](const char * /*feld*/, const char *titel) {
        auto *box = new ui::ImageComboBox(allgemein);
        f->addRow(QString::fromUtf8(titel), box);
        return box;
    };
    cxDBImageComboBoxMehrwertSteuerSatz = liste("VATCODE", "MwSt. Satz:");
    cxDBImageComboBoxProduktEinheit = liste("ENTITYCODE", "Einheit:");
    cxDBImageComboBoxProduktKategorie = liste("PRODUCTCATEGORY", "Kategorie:");
    cxDBTextEditNettogewicht = new QLineEdit(allgemein);
    m_produkt->bindLineEdit(cxDBTextEditNettogewicht, QStringLiteral("WEIGHT_NET"));
    f->addRow(QStringLiteral("Nettogewicht:"), cxDBTextEditNettogewicht);
    cxDBTextEditBruttogewicht = new QLineEdit(allgemein);
    m_produkt->bindLineEdit(cxDBTextEditBruttogewicht, QStringLiteral("WEIGHT_GROSS"));
    f->addRow(QStringLiteral("Bruttogewicht:"), cxDBTextEditBruttogewicht);
    // Connected before the field binding: the separator and the new entry are handled here and
    // the combo is back on a real value when the binding reads it.
    for (ui::ImageComboBox *b : {cxDBImageComboBoxMehrwertSteuerSatz, cxDBImageComboBoxProduktEinheit, cxDBImageComboBoxProduktKategorie})
        connect(b, &QComboBox::activated, this, [this, b] { StammdatenListeGewaehlt(b); });
    // A type must be chosen: its caption is marked as the other mandatory ones are.
    cxDBImageComboBoxProdukttyp = new ui::ImageComboBox(allgemein);
    f->addRow(fett(QStringLiteral("Produkttyp:"), allgemein), cxDBImageComboBoxProdukttyp);
    ui::PickItemList typen;
    // The numbers are the stored PRODUCTTYPE values; ProdukttypRegeln tests for 2, so they must
    // not be renumbered.
    typen.add(QStringLiteral("(keine Angabe)"), 0);
    typen.add(QStringLiteral("Ware"), 1);
    typen.add(QStringLiteral("Dienstleistung"), 2);
    cxDBImageComboBoxProdukttyp->setItems(typen);
    // Takes the member pointer by reference, so the member is set before the box is bound and a
    // change can reach the handlers.
    const auto box = [&](QCheckBox *&b, const char *titel, const char *feld) {
        b = new QCheckBox(QString::fromUtf8(titel), allgemein);
        f->addRow(QString(), b);
        m_produkt->bindCheckBox(b, QLatin1String(feld));
    };
    box(cxDBCheckBoxVerkaufsprodukt, "Verkaufsprodukt", "IS_SALEPRODUCT");
    box(cxDBCheckBoxEinkaufsprodukt, "Einkaufsprodukt", "IS_PURCHASEPRODUCT");
    box(cxDBCheckBoxBestandsgefuehrtesProdukt, "Bestandsgeführtes Produkt", "KEEP_STOCK_RECORD");
    box(cxDBCheckBoxAkitv, "Produkt ist aktiv (=verfügbar in den Vorgängen)", "IS_ACTIVE");
    links->addWidget(allgemein);
    l->addLayout(links, 2);

    auto *rechts = new QVBoxLayout;
    auto *beschreibung = new QGroupBox(QStringLiteral("Beschreibung"), seite);
    auto *bl = new QVBoxLayout(beschreibung);
    auto *leiste = new QToolBar(beschreibung);
    RichViewEditToolBar = leiste;
    DBRichViewEditProduktBeschreibung = new QTextEdit(beschreibung);
    DBRichViewEditProduktBeschreibung->setAcceptRichText(true);
    DBRichViewEditProduktBeschreibung->setToolTip(QStringLiteral(
        "Geben Sie hier die Produktbeschreibung ein. Jedes Produkt muss eine Produktbeschreibung haben."));
    QFont normal(QStringLiteral("Calibri"));
    normal.setPointSize(12);
    DBRichViewEditProduktBeschreibung->document()->setDefaultFont(normal);
    cxImageComboBoxTextbausteineSprache = new ui::ImageComboBox(leiste);
    leiste->addWidget(cxImageComboBoxTextbausteineSprache);
    // The language box first: at the end the full toolbar pushed it into the overflow menu,
    // which offers no boxes, so no text of another language could be typed.
    reporting::TRichViewEditToolBarOptionen optionen = reporting::RichViewEditToolBarStandardOptionen();
    optionen.rvetboVorhandeneControlsAmEnde = false;
    RichViewController = new reporting::TFO_RichViewControllerDM(this);
    // The returned index identifies this editor in later controller calls, as in
    // beschreibungLaden.
    RichViewEditIndex = RichViewController->RichViewEditToolbarRegistrieren(
        DBRichViewEditProduktBeschreibung, leiste, {tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}, optionen,
        reporting::rvetbvProduktbeschreibung);
    bl->addWidget(leiste);
    bl->addWidget(DBRichViewEditProduktBeschreibung, 1);
    rechts->addWidget(beschreibung, 2);
    // Also fires when code loads a text; beschreibungLaden therefore mutes the reactions, or
    // loading would write the text straight back.
    connect(DBRichViewEditProduktBeschreibung, &QTextEdit::textChanged, this, &TFO_ProduktNeuBearbeiten01::BeschreibungGeaendert);
    connect(cxImageComboBoxTextbausteineSprache, &QComboBox::activated, this,
            [this] { SpracheGewaehlt(cxImageComboBoxTextbausteineSprache->value().toInt()); });

    auto *zusatz = new QGroupBox(QStringLiteral("Zusatzdaten"), seite);
    auto *zl = new QFormLayout(zusatz);
    Anmerkungen = new QPlainTextEdit(zusatz);
    m_produkt->bindMemo(Anmerkungen, QStringLiteral("NOTES"));
    zl->addRow(QStringLiteral("Anmerkungen:"), Anmerkungen);
    Bild = new QLabel(zusatz);
    Bild->setMinimumSize(150, 110);
    Bild->setAlignment(Qt::AlignCenter);
    auto *bildKnoepfe = new QHBoxLayout;
    ActionBildEinfuegen = new QAction(QStringLiteral("Laden..."), this);
    ActionBildEntfernen = new QAction(QStringLiteral("Entfernen"), this);
    for (QAction *a : {ActionBildEinfuegen, ActionBildEntfernen}) {
        auto *b = new QPushButton(a->text(), zusatz);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        bildKnoepfe->addWidget(b);
    }
    connect(ActionBildEinfuegen, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::BildLaden);
    connect(ActionBildEntfernen, &QAction::triggered, this, &TFO_ProduktNeuBearbeiten01::BildEntfernen);
    auto *bildSpalte = new QVBoxLayout;
    bildSpalte->addWidget(Bild);
    bildSpalte->addLayout(bildKnoepfe);
    zl->addRow(QStringLiteral("Bild:"), bildSpalte);
    rechts->addWidget(zusatz, 1);
    l->addLayout(rechts, 3);

    // The activated signal comes from a choice by the user and not from setValue, so filling the
    // list does not draw a new number.
    connect(cxImageComboBoxNummernKreisAuswahl, &QComboBox::activated, this, &TFO_ProduktNeuBearbeiten01::NummernKreisGewaehlt);
    // Fires on Enter and again on leaving the field; the handler returns early when the number is
    // unchanged.
    connect(DIRegExMaskEditProduktNummer, &QLineEdit::editingFinished, this, &TFO_ProduktNeuBearbeiten01::ProduktNummerVerlassen);
    return seite;
}

// Fills every list of the window and ties the four bound ones to their fields. It runs at
// construction and again after a new number range was created, so each step has to cope with being
// repeated.
void TFO_ProduktNeuBearbeiten01::listenFuellen()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    // Mutes the handlers while items are replaced; a box can change its value then without the
    // user having chosen anything.
    m_reaktionenAus = true;
    QString gesucht;
    ui::PickItemList items;
    // Refreshing the ranges needs the non-const object, and it has to come before the list is
    // filled or a new range would be missing.
    if (lookups::LookupLists *schreibbar = lookups::LookupLists::current())
        schreibbar->ksdNummernKreise.NummernkreisListeAktualisieren(m_dm.ZuVerwendendeTransaktion, nkaProdukte);
    l->ksdNummernKreise.ComboboxFuellen(items, gesucht, m_dm.ZuVerwendendeNummernKreisID, false);
    cxImageComboBoxNummernKreisAuswahl->setItems(items);
    cxImageComboBoxNummernKreisAuswahl->setValue(m_dm.ZuVerwendendeNummernKreisID);
    // Removes the former range's pattern first, so that a range without an expression accepts any
    // text.
    DIRegExMaskEditProduktNummer->setValidator(nullptr);
    if (m_dm.ZuVerwendendeNummernKreisID > 0 && !m_dm.AktNummernKreis.RegularExpression().isEmpty())
        DIRegExMaskEditProduktNummer->setValidator(new QRegularExpressionValidator(
            QRegularExpression(m_dm.AktNummernKreis.RegularExpression(),
                               QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption),
            DIRegExMaskEditProduktNummer));
    DIRegExMaskEditProduktNummer->setText(m_dm.ZuVerwendendeProduktnummer);

    stammdatenListenFuellen();
    // The same item list is reused for each box, so it is emptied before every further filling.
    items.clear();
    l->ksdSprachen.ComboboxFuellen(items, spDeutsch, false);
    cxImageComboBoxTextbausteineSprache->setItems(items);
    cxImageComboBoxTextbausteineSprache->setValue(int(spDeutsch));
    items.clear();
    l->ksdPreislisten.ComboboxFuellen(items, pptVerkaufspreise, m_dm.SchreibschutzAktiv, gesucht, m_dm.ZuVerwendenePreisListenID_Verkauf, false);
    cxImageComboBoxPreislistenVerkauf->setItems(items);
    cxImageComboBoxPreislistenVerkauf->setValue(m_dm.ZuVerwendenePreisListenID_Verkauf);
    items.clear();
    l->ksdPreislisten.ComboboxFuellen(items, pptEinkaufspreise, m_dm.SchreibschutzAktiv, gesucht, m_dm.ZuVerwendenePreisListenID_Einkauf, false);
    cxImageComboBoxPreislistenEinkauf->setItems(items);
    cxImageComboBoxPreislistenEinkauf->setValue(m_dm.ZuVerwendenePreisListenID_Einkauf);
    // Binds on the first run only; one field stands for all four, as they are bound together. This
    // happens after setItems, so the binding meets boxes that already hold their values.
    if (!m_produkt->widgetOf(QStringLiteral("VATCODE"))) {
        m_produkt->bindComboBox(cxDBImageComboBoxMehrwertSteuerSatz, QStringLiteral("VATCODE"));
        m_produkt->bindComboBox(cxDBImageComboBoxProduktEinheit, QStringLiteral("ENTITYCODE"));
        m_produkt->bindComboBox(cxDBImageComboBoxProduktKategorie, QStringLiteral("PRODUCTCATEGORY"));
        m_produkt->bindComboBox(cxDBImageComboBoxProdukttyp, QStringLiteral("PRODUCTTYPE"));
    }
    m_reaktionenAus = false;
}

// Reloads VAT rates, units and categories from the database and refills their boxes. The items are
// replaced but the row's values are not set again, so callers follow it with refresh() on the
// binding.
void TFO_ProduktNeuBearbeiten01::stammdatenListenFuellen()
{
    lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    const contacts::LookupEntryDialogs &dlg = contacts::lookupEntryDialogs();
    // The lists are read in the editor's own transaction, so an entry just created in it shows up
    // before anything is committed.
    l->ksdMehrwertSteuerSaetze.MehrwertSteuerSatzListeAktualisieren(t);
    l->ksdProduktEinheiten.ProduktEinheitenAktualisieren(t);
    l->ksdProduktKategorien.ProduktKategorienAktualisieren(t);
    QString gesucht;
    ui::PickItemList items;
    l->ksdMehrwertSteuerSaetze.ComboboxFuellen(items, gesucht, p.field(QStringLiteral("VATCODE")).asInteger(),
                                                detail::companyCountry(t), false);
    // Without its dialog the new entry is not offered.
    if (!dlg.MehrwertSteuerSatzNeuAnlegen)
        items.removeValue(QVariant(-1));
    cxDBImageComboBoxMehrwertSteuerSatz->setItems(items);
    items.clear();
    l->ksdProduktEinheiten.ComboboxFuellen(items, gesucht, p.field(QStringLiteral("ENTITYCODE")).asInteger(), false);
    if (!dlg.ProduktEinheitNeuAnlegen)
        items.removeValue(QVariant(-1));
    cxDBImageComboBoxProduktEinheit->setItems(items);
    items.clear();
    // No test for a dialog here: new categories are created by ProduktKategorieNeu, a direct call
    // and not a hook that might be empty.
    l->ksdProduktKategorien.ComboboxFuellen(items, gesucht, p.field(QStringLiteral("PRODUCTCATEGORY")).asInteger(), false);
    cxDBImageComboBoxProduktKategorie->setItems(items);
}

// Deals with the two entries that are no real values: -2, the separator, and -1, which opens the
// dialog for a new entry. For a real choice it returns and leaves the writing to the binding.
void TFO_ProduktNeuBearbeiten01::StammdatenListeGewaehlt(ui::ImageComboBox *Liste)
{
    if (m_reaktionenAus || m_dm.SchreibschutzAktiv || !Liste)
        return;
    const QString feld = m_produkt->fieldOf(Liste);
    const int wert = Liste->value().toInt();
    if (feld.isEmpty() || (wert != -1 && wert != -2))
        return;
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    // A null field stays an invalid variant, so putting it back shows an empty box and not an
    // entry with ID 0.
    const QVariant gespeichert = p.field(feld).isNull() ? QVariant() : QVariant(p.field(feld).asInteger());
    // Puts the box back on the row's value before the binding reads it, or -1 or -2 would end up
    // in the product.
    const auto zurueck = [&] {
        m_reaktionenAus = true;
        Liste->setValue(gespeichert);
        m_reaktionenAus = false;
    };
    if (wert == -2) {
        zurueck();
        return;
    }
    const contacts::LookupEntryDialogs &dlg = contacts::lookupEntryDialogs();
    int neu = -1;
    // A missing hook gives -1 and is treated like a cancelled dialog.
    if (Liste == cxDBImageComboBoxMehrwertSteuerSatz)
        neu = dlg.MehrwertSteuerSatzNeuAnlegen ? dlg.MehrwertSteuerSatzNeuAnlegen(t, detail::companyCountry(t)) : -1;
    else if (Liste == cxDBImageComboBoxProduktEinheit)
        neu = dlg.ProduktEinheitNeuAnlegen ? dlg.ProduktEinheitNeuAnlegen(t, QString()) : -1;
    else
        neu = ProduktKategorieNeu(t, QString());
    // Real IDs start at 1, so cancel and failure both restore the former value.
    if (neu < 1) {
        zurueck();
        return;
    }
    // Stays set across refill and refresh. Changing a unit or category sets the fields directly,
    // so no field reaction is wanted here.
    m_reaktionenAus = true;
    stammdatenListenFuellen();
    // A new rate set brings rates, not a code of its own: the product keeps its VAT code.
    if (Liste != cxDBImageComboBoxMehrwertSteuerSatz) {
        if (!p.isEditing())
            p.edit();
        p.field(feld).setInteger(neu);
        m_dm.DatenWurdenGeaendert = true;
    }
    // Every refilled list shows its value again, not only the one picked from.
    m_produkt->refresh();
    m_reaktionenAus = false;
}

// Selects the first page on the first show only; showing the window again keeps the page the user
// was on.
void TFO_ProduktNeuBearbeiten01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    RzPageControlProduktDaten->setCurrentWidget(TabSheetBasisdaten);
}

bool TFO_ProduktNeuBearbeiten01::eventFilter(QObject *watched, QEvent *event)
{
    // A key typed into the brief description ends its filling from the description.
    if (watched == cxDBTextEditKurzbezeichnung && event->type() == QEvent::KeyPress)
        m_dm.KurzBeschreibungKannUeberschriebenWerden = false;
    return FeroltForm::eventFilter(watched, event);
}

// Sets captions and enabled states from the configuration. It can run repeatedly and does so after
// the settings dialog was saved.
void TFO_ProduktNeuBearbeiten01::individuelleFelderEinrichten()
{
    TKonfiguration *k = konfiguration();
    const configuration::TIndividuelleFelder *felder = k ? k->IndividuelleFelder() : nullptr;
    // Without a configuration the count is 0, and every slot falls back to a default record below.
    const int anzahl = felder ? felder->AnzahlFelder(daProdukte) : 0;
    for (int i = 0; i < 20; ++i) {
        const configuration::TIndividuellesFeld f = i < anzahl ? felder->Feld(daProdukte, i) : configuration::TIndividuellesFeld{};
        RzLabelIndividuellesFeld[size_t(i)]->setText(f.Beschriftung + QLatin1Char(':'));
        RzLabelIndividuellesFeld[size_t(i)]->setEnabled(f.Aktiviert);
        cxDBTextEditIndividuellesFeld[size_t(i)]->setEnabled(f.Aktiviert && !m_dm.SchreibschutzAktiv);
    }
}

// Applies the read-only state and the right to see prices. It must run after the pages are built,
// because it collects their buttons and actions as they exist at that moment.
void TFO_ProduktNeuBearbeiten01::schreibschutzEinrichten()
{
    const bool nurLesen = m_dm.SchreibschutzAktiv;
    ButtonDatenblattDrucken->setVisible(m_dm.pub_Bearbeitungsmodus);
    const bool preise = recht("xProdukte_PreiseEinsehen", false);
    cxGridPreise->setBetraegeVerbergen(!preise);
    // Without the right the price area is disabled as a whole. In read-only mode it stays enabled
    // and its controls are switched off one by one below; the amounts remain hidden by the line
    // above.
    PreisBereich->setEnabled(preise || nurLesen);
    if (!nurLesen) {
        aktionenAktualisieren();
        return;
    }
    // Read-only: every action but "Abbrechen" stays off.
    for (QAction *a : findChildren<QAction *>())
        if (a != ActionAbbrechen)
            a->setEnabled(false);
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b != ButtonAbbrechen)
            b->setEnabled(false);
    for (QPushButton *b : PreisBereich->findChildren<QPushButton *>())
        b->setEnabled(false);
    // actions() also lists actions that are attached to the area but owned by another object,
    // which a search through the children would miss.
    for (QAction *a : PreisBereich->actions())
        a->setEnabled(false);
    RzURLLabelIndividuelleFelderVerwalten->setEnabled(false);
    cxGridPreise->setNurLesen(true);
    RichViewEditToolBar->setEnabled(false);
    DBRichViewEditProduktBeschreibung->setReadOnly(true);
    // The language box is left out so that the descriptions in other languages can still be read.
    // The editor is left out because it has just been set read-only itself.
    editors::makeInputsReadOnly(TabSheetBasisdaten, {DBRichViewEditProduktBeschreibung, cxImageComboBoxTextbausteineSprache});
    editors::makeInputsReadOnly(TabSheetIndividuelleFelder, {});
    BestandsSeite->SchreibschutzEinrichten();
}

// ---- number

void TFO_ProduktNeuBearbeiten01::NummernKreisGewaehlt()
{
    // Setting the box back from code must not start a new number, and a read-only product keeps
    // the one it has.
    if (m_reaktionenAus || m_dm.SchreibschutzAktiv)
        return;
    const int wert = cxImageComboBoxNummernKreisAuswahl->value().toInt();
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    // Returns the box to the range the product uses, after a click on the separator or a cancelled
    // dialog.
    const auto zurueck = [this] {
        m_reaktionenAus = true;
        cxImageComboBoxNummernKreisAuswahl->setValue(m_dm.ZuVerwendendeNummernKreisID);
        m_reaktionenAus = false;
    };
    if (wert == -2) {
        zurueck();
        return;
    }
    if (wert == -1) {
        const contacts::LookupEntryDialogs &dlg = contacts::lookupEntryDialogs();
        const int id = dlg.NummernKreisNeuAnlegen ? dlg.NummernKreisNeuAnlegen(t, int(nkaProdukte)) : -1;
        if (id < 1) {
            zurueck();
            return;
        }
        // The list must be refilled before the new ID can be selected. The method then calls
        // itself, and since the ID is at least 1 the second pass takes the ordinary path and does
        // not come back here.
        listenFuellen();
        m_reaktionenAus = true;
        cxImageComboBoxNummernKreisAuswahl->setValue(id);
        m_reaktionenAus = false;
        NummernKreisGewaehlt();
        return;
    }
    // Ignores no choice, the range already in use and unknown negative values. For example, 0 and
    // -7 end here, while -104 and 12 go on unless already chosen.
    if (wert == 0 || wert == m_dm.ZuVerwendendeNummernKreisID || (wert < 0 && wert != EingebauterNummernKreis))
        return;
    m_dm.ZuVerwendendeNummernKreisID = wert;
    const std::int32_t id = m_dm.ProduktID();
    QString nummer;
    // For the range already recorded for this product its own number is taken over again. Any
    // other range yields its next number, so switching away and back does not give the product a
    // further one.
    if (wert != documents::HoleNummernKreisIDZuVorgang(t, id, nkaProdukte)) {
        nummer = m_dm.AktNummernKreis.ErmittleNaechsteNummer(t, wert, nkaProdukte, id, QDateTime::currentDateTime());
    } else {
        m_dm.AktNummernKreis.UebernehmeNummernkreisEinstellungenZuVorgangsID(t, id, nkaProdukte);
        nummer = m_dm.AktNummernKreis.KompletteNummer();
    }
    // The built-in range gives no number: the user types it.
    if (wert == EingebauterNummernKreis)
        nummer.clear();
    m_dm.ZuVerwendendeProduktnummer = nummer;
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    if (!p.isEditing())
        p.edit();
    // An empty number is stored as null and not as an empty text.
    if (nummer.isEmpty())
        p.field(QStringLiteral("PRODUCTNO")).clear();
    else
        p.field(QStringLiteral("PRODUCTNO")).setString(nummer);
    m_dm.DatenWurdenGeaendert = true;
    // The pattern of the former range is dropped before the new one is set, just as in
    // listenFuellen; the built-in range gets none because its ID is negative.
    DIRegExMaskEditProduktNummer->setValidator(nullptr);
    if (wert > 0 && !m_dm.AktNummernKreis.RegularExpression().isEmpty())
        DIRegExMaskEditProduktNummer->setValidator(new QRegularExpressionValidator(
            QRegularExpression(m_dm.AktNummernKreis.RegularExpression(),
                               QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption),
            DIRegExMaskEditProduktNummer));
    DIRegExMaskEditProduktNummer->setText(nummer);
}

void TFO_ProduktNeuBearbeiten01::ProduktNummerVerlassen()
{
    // ZuVerwendendeProduktnummer holds the last accepted number, so leaving the field without a
    // change does nothing.
    if (m_dm.SchreibschutzAktiv || DIRegExMaskEditProduktNummer->text() == m_dm.ZuVerwendendeProduktnummer)
        return;
    const QString nummer = DIRegExMaskEditProduktNummer->text().trimmed();
    DIRegExMaskEditProduktNummer->setText(nummer);
    // The built-in range skips the check through the short circuit. For other ranges the number
    // must be accepted with 0; any other result puts the last accepted number back and leaves the
    // row alone.
    if (cxImageComboBoxNummernKreisAuswahl->value().toInt() != EingebauterNummernKreis
        && m_dm.AktNummernKreis.UebernehmeNeueFortlaufendeNummer(m_dm.ZuVerwendendeTransaktion, nummer, QDateTime::currentDateTime(), true)
               != 0) {
        DIRegExMaskEditProduktNummer->setText(m_dm.ZuVerwendendeProduktnummer);
        return;
    }
    m_dm.ZuVerwendendeProduktnummer = nummer;
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    if (!p.isEditing())
        p.edit();
    p.field(QStringLiteral("PRODUCTNO")).setString(nummer);
    m_dm.DatenWurdenGeaendert = true;
}

// ---- descriptions

void TFO_ProduktNeuBearbeiten01::beschreibungLaden()
{
    // Without this the clear() below would fire textChanged, and BeschreibungGeaendert would empty
    // the stored description before it is read.
    m_reaktionenAus = true;
    QTextDocument *d = DBRichViewEditProduktBeschreibung->document();
    d->clear();
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    richtext::fromBytes(p.field(slotFeld("DESCRIPTION_L", m_sprache)).asBytes(), *d);
    // A product that holds its description only as plain text (written by an import or by SQL)
    // shows it and keeps it as its description: the editor showed it empty and refused every save.
    if (d->isEmpty() && !m_dm.SchreibschutzAktiv) {
        // Each language has its own plain-text column, so the fallback reads the one that matches
        // the current language.
        const QString klartext = p.field(slotFeld("PLAIN_DESCRIPTION_L", m_sprache)).asString().trimmed();
        if (!klartext.isEmpty()) {
            d->setPlainText(klartext);
            if (!p.isEditing())
                p.edit();
            // Written straight to the row because the handler that normally does so is muted here;
            // read-only products do not get this far.
            p.field(slotFeld("DESCRIPTION_L", m_sprache)).setBytes(richtext::toBytes(*d));
        }
    }
    if (RichViewController) {
        RichViewController->TextvariablenFelderEinblenden(RichViewEditIndex);
        RichViewController->SchriftAttributeAktualisieren(RichViewEditIndex);
    }
    m_reaktionenAus = false;
}

void TFO_ProduktNeuBearbeiten01::SpracheGewaehlt(int Sprache)
{
    // The description columns run from L01 to L08; another number would name a column that does
    // not exist.
    if (Sprache < 1 || Sprache > 8)
        return;
    // Has to be set before beschreibungLaden, which takes the column from it. Changes in the
    // former language are already in the row, as BeschreibungGeaendert writes on each edit.
    m_sprache = Sprache;
    m_produkt->rebind(cxDBTextEditKurzbezeichnung, slotFeld("BRIEF_DESCRIPTION_L", Sprache));
    beschreibungLaden();
    // Decided anew for each language: an empty brief description may be filled from the text, an
    // existing one is kept.
    m_dm.KurzBeschreibungKannUeberschriebenWerden = cxDBTextEditKurzbezeichnung->text().trimmed().isEmpty();
}

// Runs on each edit and stores the whole document in the current language's column. While allowed,
// it also derives the brief description from the text, until the user types one.
void TFO_ProduktNeuBearbeiten01::BeschreibungGeaendert()
{
    if (m_reaktionenAus || m_dm.SchreibschutzAktiv)
        return;
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    if (!p.isEditing())
        p.edit();
    const QByteArray bytes = richtext::toBytes(*DBRichViewEditProduktBeschreibung->document());
    db::Field &f = p.field(slotFeld("DESCRIPTION_L", m_sprache));
    // Null marks a missing description.
    if (bytes.isEmpty())
        f.clear();
    else
        f.setBytes(bytes);
    db::Field &kurz = p.field(slotFeld("BRIEF_DESCRIPTION_L", m_sprache));
    // A brief text that has reached 50 characters is left as it is. The trimmed length counts: if
    // the cut at 50 falls on a blank, 49 remain and the next edit fills it again.
    if (!m_dm.KurzBeschreibungKannUeberschriebenWerden || kurz.asString().trimmed().size() >= 50)
        return;
    const QString text = RichViewEditAlsText(DBRichViewEditProduktBeschreibung);
    if (text.isEmpty())
        return;
    QString ohne;
    // Text variables are taken out first, since a placeholder would use up room in the short text
    // and mean nothing in a list.
    ProduktTextvariablenEntfernen(text, ohne);
    // Line breaks and runs of blanks become one blank before the cut, so "Tisch", a line break and
    // "rund" give "Tisch rund" and the 50 characters are spent on text.
    const QString neu = ohne.simplified().left(50);
    kurz.setString(neu);
    cxDBTextEditKurzbezeichnung->setText(neu);
}

// ---- product type and pages

void TFO_ProduktNeuBearbeiten01::ProdukttypRegeln()
{
    // Applies what the product type demands. A service is sold but neither purchased nor stocked,
    // so its three boxes are fixed and their values corrected in the row.
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    // Without a type there is no rule to apply, and the boxes and pages stay as they are.
    if (p.field(QStringLiteral("PRODUCTTYPE")).isNull())
        return;
    const bool dienst = p.field(QStringLiteral("PRODUCTTYPE")).asInteger() == 2;
    const bool nurLesen = m_dm.SchreibschutzAktiv;
    cxDBCheckBoxVerkaufsprodukt->setEnabled(!dienst && !nurLesen);
    cxDBCheckBoxEinkaufsprodukt->setEnabled(!dienst && !nurLesen);
    cxDBCheckBoxBestandsgefuehrtesProdukt->setEnabled(!dienst && !nurLesen);
    if (dienst && !nurLesen) {
        m_reaktionenAus = true;
        // Writes only on a difference; opening an already correct service must not put the row
        // into edit state.
        const auto setze = [&p](const char *feld, int wert) {
            if (p.field(QLatin1String(feld)).asInteger() != wert) {
                if (!p.isEditing())
                    p.edit();
                p.field(QLatin1String(feld)).setInteger(wert);
            }
        };
        // These flag columns store -1 for yes and 0 for no.
        setze("IS_SALEPRODUCT", -1);
        setze("IS_PURCHASEPRODUCT", 0);
        // The reactions are muted, so the handler that normally deletes the storage assignments
        // does not run; this does it in its place, and only if stock was kept before.
        if (p.field(QStringLiteral("KEEP_STOCK_RECORD")).asInteger() != 0) {
            setze("KEEP_STOCK_RECORD", 0);
            m_dm.pub_ProduktLagerortZuordnungenLoeschen();
        }
        // The row was changed behind the check boxes, which have to be read again while the
        // reactions are still off.
        m_produkt->refresh();
        m_reaktionenAus = false;
    }
    SeitenRegeln();
}

// Decides from the row and the registered providers which pages can be opened. Call it after any
// change of the three flags, as nothing else updates the tabs.
void TFO_ProduktNeuBearbeiten01::SeitenRegeln()
{
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    // Compared with exactly -1, so null, which reads as 0, counts as no.
    const bool verkauf = p.field(QStringLiteral("IS_SALEPRODUCT")).asInteger() == -1;
    const bool einkauf = p.field(QStringLiteral("IS_PURCHASEPRODUCT")).asInteger() == -1;
    const bool bestand = p.field(QStringLiteral("KEEP_STOCK_RECORD")).asInteger() == -1;
    QTabWidget *t = RzPageControlProduktDaten;
    t->setTabEnabled(t->indexOf(TabSheetEinkaufspreise), einkauf);
    t->setTabEnabled(t->indexOf(TabSheetVerkaufspreise), verkauf);
    t->setTabEnabled(t->indexOf(TabSheetBestand), bestand);
    // A page without a provider is hidden altogether, whereas one that merely does not apply to
    // the product stays visible but disabled. value() yields an empty function for an unregistered
    // page and adds nothing to the map.
    const auto &a = seitenAnbieter();
    t->setTabVisible(t->indexOf(TabSheetGeliefertVon), bool(a.value(ProduktSeite::GeliefertVon)));
    t->setTabVisible(t->indexOf(TabSheetGekauftVon), bool(a.value(ProduktSeite::GekauftVon)));
    t->setTabVisible(t->indexOf(TabSheetDokumente), bool(a.value(ProduktSeite::Dokumente)));
    t->setTabEnabled(t->indexOf(TabSheetGeliefertVon), einkauf && m_dm.pub_GelieferteProdukteVerfuegbar);
    t->setTabEnabled(t->indexOf(TabSheetGekauftVon), verkauf && m_dm.pub_GekaufteProdukteVerfuegbar);
}

void TFO_ProduktNeuBearbeiten01::MehrwertSteuerGewaehlt()
{
    const int code = m_dm.IBOQueryProdukt->field(QStringLiteral("VATCODE")).asInteger();
    // Codes 1 to 4 have a rate in the company's country; anything else counts as 0 percent. Code 0
    // gives 0.0, while code 2 is looked up.
    const double satz = code < 1 || code > 4 ? 0.0
                                             : detail::vatRate(m_dm.ZuVerwendendeTransaktion, code,
                                                               detail::companyCountry(m_dm.ZuVerwendendeTransaktion));
    if (m_dm.pub_MehrwertSteuerDerPreiseAktualisieren(satz) == 253) {
        // No price took the new rate: the product keeps the code its prices were computed with.
        m_reaktionenAus = true;
        // Muted, because restoring the field would otherwise call this method again with the old
        // code.
        m_dm.IBOQueryProdukt->field(QStringLiteral("VATCODE")).setInteger(m_mwstCode);
        m_produkt->refresh();
        m_reaktionenAus = false;
        // Nothing changed to show; a reload would only try the held row once more.
        return;
    }
    // Set only after the prices took the rate, so it keeps naming the code they were computed
    // with.
    m_mwstCode = code;
    // The grid is reloaded only while one of the price pages is open; otherwise tabGewechselt
    // opens it afresh later. Passing the focused ID lets the user stay on the same row.
    if (RzPageControlProduktDaten->currentWidget() == TabSheetVerkaufspreise
        || RzPageControlProduktDaten->currentWidget() == TabSheetEinkaufspreise)
        preiseLaden(cxGridPreise->fokussierteID());
}

// ---- picture

void TFO_ProduktNeuBearbeiten01::bildAnzeigen()
{
    // Shows the stored picture, or nothing when the field is empty or its bytes are not a readable
    // image. The picture is reduced for display alone: 600 x 400 shrinks by a quarter factor to
    // 150 x 100 within the 150 x 110 label.
    QPixmap bild;
    const QByteArray bytes = m_dm.IBOQueryProdukt->field(QStringLiteral("PICTURE")).asBytes();
    if (!bytes.isEmpty() && bild.loadFromData(bytes))
        Bild->setPixmap(bild.scaled(Bild->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        Bild->clear();
}

void TFO_ProduktNeuBearbeiten01::BildLaden()
{
    // The steps run from choice over checks to loading, and the row is touched only at the end;
    // any earlier return leaves the former picture in place.
    if (m_dm.SchreibschutzAktiv || !recht("xProdukte_Bearbeiten"))
        return;
    ui::DialogRequest r;
    r.kind = ui::DialogKind::OpenFile;
    r.owner = this;
    r.caption = QStringLiteral("Bildauswahl...");
    r.text = QStringLiteral("Bitte wählen Sie das Bild aus, welches Sie zu dem aktuellen Produkt hinterlegen möchten.");
    r.filter = QStringLiteral("Bilder (*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.jpg;*.jpeg;*.png;*.bmp;*.gif");
    const ui::DialogAnswer a = ui::showDialog(r);
    // A cancelled dialog gives no files. The existence test covers a typed name.
    if (a.files.isEmpty() || !QFileInfo::exists(a.files.first()))
        return;
    const QString pfad = a.files.first();
    // A file Qt cannot read as a picture counts as none; the size comes from the header alone.
    QImageReader leser(pfad);
    if (!leser.canRead() || !leser.size().isValid())
        return;
    const QString frage = QStringLiteral("\r\n\r\nMöchten Sie diese Grafik trotzdem einfügen?");
    // 0 passes, and 251, 252 and 253 warn about file size, both, or dimensions, leaving the
    // decision to the user. Any other code ends the loading without a question.
    const int pruefung = GrafikDateiPruefen(pfad, 800, 800, 3);
    QString text;
    switch (pruefung) {
    case 0: break;
    case 251:
        text = QStringLiteral("Die Dateigröße dieser Grafik ist sehr groß. Das kann dazu führen, dass das Drucken und Anzeigen der "
                              "Vorlagen sehr lange dauert.");
        break;
    case 252:
        text = QStringLiteral("Die Dateigröße und die Abmessungen dieser Grafik sind sehr groß. Das kann zu Problemen beim Drucken "
                              "und Anzeigen führen.");
        break;
    case 253:
        text = QStringLiteral("Die Abmessungen dieser Grafik sind sehr groß. Das kann dazu führen, dass beim Ausdruck nur wenige "
                              "Produkte auf eine Seite passen.");
        break;
    default: return;
    }
    if (!text.isEmpty() && FrageJaNein(text + frage) != ui::ButtonYes)
        return;
    QByteArray bild;
    // A file that cannot be loaded is dropped like a cancelled choice, so the exception must not
    // leave this handler.
    try {
        GrafikDateiInBlobFeldLaden(pfad, bild);
    } catch (const FeroltException &) {
        return;
    }
    if (bild.isEmpty())
        return;
    TGrafikSkalierungsOptionen optionen;
    GrafikSkalierungsOptionenVorbelegen(optionen);
    // The reduced copy is kept beside the original in its own column.
    QByteArray klein;
    GrafikInBlobFeldSkalieren(bild, klein, optionen);
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    if (!p.isEditing())
        p.edit();
    p.field(QStringLiteral("PICTURE")).setBytes(bild);
    // Without a reduced copy the column is cleared, or the previous picture's copy would stay
    // beside the new one.
    if (klein.isEmpty())
        p.field(QStringLiteral("PICTURE_SCALED")).clear();
    else
        p.field(QStringLiteral("PICTURE_SCALED")).setBytes(klein);
    m_dm.DatenWurdenGeaendert = true;
    bildAnzeigen();
}

void TFO_ProduktNeuBearbeiten01::BildEntfernen()
{
    if (m_dm.SchreibschutzAktiv || !recht("xProdukte_Bearbeiten"))
        return;
    if (FrageJaNein(QStringLiteral("Soll das Bild entfernt werden?")) != ui::ButtonYes)
        return;
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    if (!p.isEditing())
        p.edit();
    // Original and reduced copy belong together and are removed together.
    p.field(QStringLiteral("PICTURE")).clear();
    p.field(QStringLiteral("PICTURE_SCALED")).clear();
    m_dm.DatenWurdenGeaendert = true;
    bildAnzeigen();
}

// ---- pages

void TFO_ProduktNeuBearbeiten01::seiteSchliessen()
{
    // Deleting the widget also takes it out of the tab's layout. The pointer is reset because this
    // runs on page changes, in done() and in the destructor.
    if (m_seite) {
        delete m_seite;
        m_seite = nullptr;
    }
}

void TFO_ProduktNeuBearbeiten01::tabGewechselt(int index)
{
    // During construction the stock page used below may not exist yet.
    if (priv_FormularWirdErstellt)
        return;
    // The provider's widget of the page just left is deleted, and a new one is created on each
    // visit, so at most one exists and it shows current data.
    seiteSchliessen();
    QWidget *tab = RzPageControlProduktDaten->widget(index);
    // Called on every change, whichever page was left, and before another page is opened.
    BestandsSeite->SeiteVerlassen();
    if (tab == TabSheetVerkaufspreise || tab == TabSheetEinkaufspreise) {
        PreisSeiteOeffnen(tab == TabSheetVerkaufspreise);
        return;
    }
    if (tab == TabSheetBestand) {
        BestandsSeite->SeiteOeffnen();
        return;
    }
    const auto anbieten = [&](ProduktSeite art) {
        const ProduktSeitenAnbieter a = seitenAnbieter().value(art);
        if (!a)
            return;
        // The provider gets the editor's own transaction, so its page sees changes that are not
        // committed yet. It may return null, and the page then stays empty.
        m_seite = a(tab, m_dm.ZuVerwendendeTransaktion, m_dm.ProduktID(), m_dm.SchreibschutzAktiv,
                    m_dm.pub_GelieferteProdukteVerfuegbar && m_dm.pub_GekaufteProdukteVerfuegbar);
        if (m_seite)
            tab->layout()->addWidget(m_seite);
    };
    if (tab == TabSheetGeliefertVon)
        anbieten(ProduktSeite::GeliefertVon);
    else if (tab == TabSheetGekauftVon)
        anbieten(ProduktSeite::GekauftVon);
    else if (tab == TabSheetDokumente)
        anbieten(ProduktSeite::Dokumente);
}

// ---- stock

void TFO_ProduktNeuBearbeiten01::BestandsSeiteOeffnen() { BestandsSeite->SeiteOeffnen(); }

// ---- checks and closing

bool TFO_ProduktNeuBearbeiten01::EingabenPruefen()
{
    // Text still being typed is moved into the row first, or the check would judge the old value.
    m_produkt->commitPending();
    // An empty result means the input is complete; otherwise it names a field, and
    // SteuerElementZuordnung may list several.
    const QString feld = m_dm.DatensatzPruefung();
    if (feld.isEmpty())
        return true;
    // Translates a field name from the check into the widget to focus. Unknown names give null,
    // and the message then appears without a change of page. A new mandatory field needs its line
    // here.
    const auto steuerElement = [this](const QString &f) -> QWidget * {
        if (f == QLatin1String("BAS_PRODUCTS.PRODUCTNO"))
            return DIRegExMaskEditProduktNummer;
        if (f == QLatin1String("BAS_PRODUCTS.DESCRIPTION_L01"))
            return DBRichViewEditProduktBeschreibung;
        if (f == QLatin1String("BAS_PRODUCTS.PRODUCTTYPE"))
            return cxDBImageComboBoxProdukttyp;
        if (f == QLatin1String("BAS_PRODUCTS.BRIEF_DESCRIPTION_L01"))
            return cxDBTextEditKurzbezeichnung;
        if (f == QLatin1String("BAS_PRODUCTS.VALUATION_PRICE_PURCHASE"))
            return BestandsSeite->BewertungspreisEK;
        if (f == QLatin1String("BAS_PRODUCTS.VALUATION_PRICE_SALE"))
            return BestandsSeite->BewertungspreisVK;
        return nullptr;
    };
    QStringList fehlende = m_dm.SteuerElementZuordnung;
    // One field can be reported more than once; without this a single missing field would look
    // like several and get the message, not the balloon.
    fehlende.removeDuplicates();
    // Ensures that first() below has an entry.
    if (fehlende.isEmpty())
        fehlende << feld;
    const QString erstes = fehlende.first();
    QWidget *ziel = steuerElement(erstes);
    if (ziel) {
        // The page is switched before the focus is set, since a widget on a hidden page cannot
        // take it. All mapped widgets sit on the stock page or on the basic data page.
        RzPageControlProduktDaten->setCurrentWidget(BestandsSeite->isAncestorOf(ziel) ? TabSheetBestand : TabSheetBasisdaten);
        ziel->setFocus();
        // One field: its hint at the field; several: one message names them all.
        if (fehlende.size() == 1 && !ziel->toolTip().isEmpty()) {
            BalloonHintFehler->showAt(ziel, ziel->toolTip(), BalloonHintAnzeigeDauer(int(ziel->toolTip().size())));
            return false;
        }
    }
    QStringList namen;
    for (const QString &f : std::as_const(fehlende))
        namen << FeldBezeichnungFuerMeldung(steuerElement(f), f);
    MeldungEingabenUnvollstaendig(namen);
    return false;
}

// Replaces the text variables in the descriptions of all eight languages, not just the one shown.
// It returns whether anything changed and leaves the posting to the caller; the row may be in edit
// state afterwards.
bool BeschreibungsTextvariablenKonvertieren(reporting::TFO_RichViewControllerDM &Controller, db::FbQuery &Zeile,
                                            const TTextvariablenWerte &Werte)
{
    bool geaendert = false;
    for (int sprache = 1; sprache <= 8; ++sprache) {
        const QString feld = slotFeld("DESCRIPTION_L", sprache);
        QTextDocument d;
        // Unreadable, empty and variable-free texts are skipped, so a product without variables is
        // neither put into edit state nor rewritten.
        if (!richtext::fromBytes(Zeile.field(feld).asBytes(), d) || reporting::TFO_RichViewControllerDM::IstRichViewLeer(d)
            || !reporting::TFO_RichViewControllerDM::RichViewEnthaeltTextvariablen(d))
            continue;
        // The language is passed along with the values, so each column is converted for its own
        // language.
        Controller.TextvariablenKonvertieren_RichView(d, Werte, TSprache(sprache));
            if (!Zeile.isEditing())
            Zeile.edit();
        Zeile.field(feld).setBytes(richtext::toBytes(d));
        geaendert = true;
    }
    return geaendert;
}

// Returns false only when the converted text cannot be posted. With no controller, no values or
// nothing to convert it returns true, and saving goes on with the texts as they are.
bool TFO_ProduktNeuBearbeiten01::TextvariablenKonvertieren()
{
    // The values are read from the product as posted just before.
    if (!RichViewController || m_dm.pub_TextvariablenFuellen(TVerfuegbareTextvariablen{tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}) != 0
        || m_dm.pub_TextvariablenWerte.isEmpty())
        return true;
    db::FbQuery &p = *m_dm.IBOQueryProdukt;
    if (!BeschreibungsTextvariablenKonvertieren(*RichViewController, p, m_dm.pub_TextvariablenWerte))
        return true;
    return DatensatzPostenMitWiederholung(&p, QStringLiteral("Fehler beim Speichern der Produktbeschreibung aufgetreten. [%s]"), true) == 0;
}

// Every way of closing ends here. The window stays open when input is missing or posting fails,
// and closes otherwise with the user's decision.
void TFO_ProduktNeuBearbeiten01::done(int result)
{
    BalloonHintFehler->hideBalloon();
    // A read-only product has nothing to save or discard, so it closes without a question and
    // reports Rejected whatever the button was.
    if (m_dm.SchreibschutzAktiv) {
        seiteSchliessen();
        FeroltForm::done(QDialog::Rejected);
        return;
    }
    // Comes before the decision, so that text still being typed counts as a change.
    m_produkt->commitPending();
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] {
        // The currency shown in a price row is not stored: saving would keep the former one unasked.
        if (cxGridPreise->zurueckgehalteneWaehrungMelden())
            return false;
        if (!EingabenPruefen())
            return false;
        // The rows are posted first, because the text variables take their values from the posted
        // product. If posting fails, the conversion is skipped and the window stays open.
        return m_dm.pub_ZeilenPosten() && TextvariablenKonvertieren();
    });
    // A negative decision means the user goes on editing; nothing has been discarded and the
    // provider's page is still there.
    if (entscheidung < 0)
        return;
    // A save waiting for a held row must not post what the person has just declined.
    if (entscheidung != QDialog::Accepted)
        m_dm.pub_ZeilenVerwerfen();
    seiteSchliessen();
    // The private abort code is turned into Rejected, so callers meet the usual dialog results.
    FeroltForm::done(entscheidung == editors::ResultAbort ? int(QDialog::Rejected) : entscheidung);
}

void installProductEditorWindow()
{
    // The hook lets the data module open this window without including its header.
    produktEditorFenster() = [](TFO_ProduktNeuBearbeitenDM &dm) {
        TFO_ProduktNeuBearbeiten01 fenster(dm, QApplication::activeWindow());
        // Covers an hourglass the caller may have set while the user works in the window. It must
        // be paired with the restore after exec(), or the arrow would stay on the cursor stack.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const int modal = fenster.exec();
        QGuiApplication::restoreOverrideCursor();
        return modal;
    };
}

} // namespace ferolt::products
