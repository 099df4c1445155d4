/*
 * Lets the user choose languages and a font, then runs the formatting over the products of a data
 * module and shows its progress. The window changes no data itself: it passes the ticked slots and
 * the chosen font to Formatieren, and its exec result decides whether the module keeps or discards
 * everything done. ProduktbeschreibungenFormatierenFenster ties the two together and must end the
 * module after exec. In import mode, closing by hand is restricted, while outside it several runs
 * can follow each other before the window is closed.
 */
#include "uFO_ProduktbeschreibungenFormatieren01.h"

#include "ImportFensterTeile.h"

#include "uFO_ProduktbeschreibungenFormatierenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/WinColor.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// An entry of the colour box. The name holds UTF-8 bytes and has to go through QString::fromUtf8,
// or "Grün" and "Weiß" would be garbled.
struct Farbe
{
    const char *name;
    QColor farbe;
};
const Farbe Farben[] = {{"Schwarz", Qt::black},  {"Kastanienbraun", QColor(128, 0, 0)}, {"Grün", QColor(0, 128, 0)},
                        {"Oliv", QColor(128, 128, 0)}, {"Marineblau", QColor(0, 0, 128)}, {"Violett", QColor(128, 0, 128)},
                        {"Blaugrün", QColor(0, 128, 128)}, {"Grau", QColor(128, 128, 128)}, {"Silber", QColor(192, 192, 192)},
                        {"Rot", Qt::red},     {"Hellgrün", Qt::green}, {"Gelb", Qt::yellow}, {"Blau", Qt::blue},
                        {"Fuchsia", Qt::magenta}, {"Aqua", Qt::cyan}, {"Weiß", Qt::white}};

} // namespace

// Builds the controls first, then fills the languages, then presets the font from the basic
// settings, and finally adapts the window to import mode. The data module is held by reference and
// has to outlive the window.
TFO_ProduktbeschreibungenFormatieren01::TFO_ProduktbeschreibungenFormatieren01(TFO_ProduktbeschreibungenFormatierenDM &DM,
                                                                               QWidget *parent)
    : FeroltForm(parent), m_dm(DM)
{
    setObjectName(QStringLiteral("FO_ProduktbeschreibungenFormatieren01"));
    setWindowTitle(QStringLiteral("Produktbeschreibungen formatieren"));
    auto *l = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral(
        "Mit dieser Funktion können die Produktbeschreibungen aller Produkte einheitlich in Schriftart, Schriftgröße, "
        "Schriftfarbe sowie den Attributen fett, kursiv und unterstrichen formatiert werden.\n\n"
        "Legen Sie bitte zunächst fest, für welche Sprachen (sofern gefüllt) Produktbeschreibungen formatiert werden sollen:"),
                            this);
    text->setWordWrap(true);
    l->addWidget(text);
    cxCheckListBoxSprachen = new ferolt::ui::CheckListBox(this);
    cxCheckListBoxSprachen->setObjectName(QStringLiteral("cxCheckListBoxSprachen"));
    // Three columns of languages.
    cxCheckListBoxSprachen->setFlow(QListView::TopToBottom);
    cxCheckListBoxSprachen->setWrapping(true);
    cxCheckListBoxSprachen->setResizeMode(QListView::Adjust);
    cxCheckListBoxSprachen->setGridSize(QSize(200, 22));
    cxCheckListBoxSprachen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 3 * 22 = 66 pixels plus 4 spare hold three rows of the 22 pixel grid, so the fourth language
    // starts a new column. Eight languages, for example, stand as 3, 3 and 2.
    cxCheckListBoxSprachen->setFixedHeight(3 * 22 + 2 * cxCheckListBoxSprachen->frameWidth() + 4);
    l->addWidget(cxCheckListBoxSprachen);

    auto *optionen = new QGroupBox(QStringLiteral("Legen Sie nun die Format-Optionen fest"), this);
    PanelOptionen = optionen;
    auto *ol = new QHBoxLayout(optionen);
    cxFontNameComboBox = new QFontComboBox(optionen);
    cxSpinEditSchriftgroesse = new QSpinBox(optionen);
    // The range also limits the configured size set further down: a configured 80 would appear,
    // and be written, as 72.
    cxSpinEditSchriftgroesse->setRange(4, 72);
    cxColorComboBox = new QComboBox(optionen);
    for (const Farbe &f : Farben) {
        QPixmap p(14, 14);
        p.fill(f.farbe);
        // The colour itself is stored as the item's data; GewaehlteSchrift and FarbeSetzen work
        // with this data and not with the name.
        cxColorComboBox->addItem(QIcon(p), QString::fromUtf8(f.name), f.farbe);
    }
    ol->addWidget(cxFontNameComboBox, 1);
    ol->addWidget(cxSpinEditSchriftgroesse);
    ol->addWidget(cxColorComboBox);
    cxCheckBoxFett = new QCheckBox(QStringLiteral("fett"), optionen);
    cxCheckBoxKursiv = new QCheckBox(QStringLiteral("kursiv"), optionen);
    cxCheckBoxUnterstrichen = new QCheckBox(QStringLiteral("unterstrichen"), optionen);
    for (QCheckBox *c : {cxCheckBoxFett, cxCheckBoxKursiv, cxCheckBoxUnterstrichen})
        ol->addWidget(c);
    l->addWidget(optionen);

    cxProgressBarFortschritt = new QProgressBar(this);
    cxProgressBarFortschritt->setValue(0);
    cxLabelAktuellerVorgang = new QLabel(this);
    l->addWidget(cxProgressBarFortschritt);
    l->addWidget(cxLabelAktuellerVorgang);

    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    ActionFormatierungDurchfuehren = AktionMitKnopf(this, unten, QStringLiteral("Durchführen..."), Qt::Key_F10);
    ActionSchliessen = AktionMitKnopf(this, unten, QStringLiteral("Schließen"), Qt::Key_F12);
    l->addLayout(unten);
    connect(ActionFormatierungDurchfuehren, &QAction::triggered, this, [this] { ActionFormatierungDurchfuehrenExecute(); });
    connect(ActionSchliessen, &QAction::triggered, this, [this] { done(1); });

    // The languages in German, all ticked; the tag is the slot.
    if (const ferolt::lookups::LookupLists *listen = ferolt::lookups::LookupLists::current()) {
        // The list is copied item by item only to tick each entry. Without loaded lookup lists the
        // box stays empty, and sprachenGeaendert then keeps the run action disabled.
        ferolt::lookups::CheckPickList sprachen;
        listen->ksdSprachen.CheckListBoxFuellen(sprachen, spDeutsch, true, false);
        ferolt::ui::PickItemList items;
        for (ferolt::ui::PickItem i : sprachen.items.items()) {
            i.checked = true;
            items.add(i);
        }
        cxCheckListBoxSprachen->setItems(items);
    }
    // Connected after the filling, so setting the items does not call the slot; the call at the
    // end of the constructor sets the first state instead.
    connect(cxCheckListBoxSprachen, &QListWidget::itemChanged, this, [this] { sprachenGeaendert(); });

    // Starts with the defaults of TBeschreibungsSchrift, Arial in 10 point and black. An empty
    // name or a size of 0 in the settings leaves its default standing, while the colour has no
    // such test and is taken over as soon as settings exist.
    TBeschreibungsSchrift vorgabe;
    if (const TGrundEinstellungen *g = AktiveGrundEinstellungen()) {
        if (!g->SchriftArtProduktbeschreibungen.isEmpty())
            vorgabe.Name = g->SchriftArtProduktbeschreibungen;
        if (g->SchriftGroesseProduktbeschreibungen > 0)
            vorgabe.Groesse = g->SchriftGroesseProduktbeschreibungen;
        vorgabe.Farbe = ferolt::ui::fromWinColor(g->SchriftFarbeProduktbeschreibungen);
    }
    cxFontNameComboBox->setCurrentFont(QFont(vorgabe.Name));
    // A configured family this system lacks ("Arial" here) is shown and written as configured:
    // the box would offer the substitute it resolves to and put that into every description.
    if (cxFontNameComboBox->currentFont().family() != vorgabe.Name) {
        cxFontNameComboBox->setCurrentFont(QFont(vorgabe.Name));
        cxFontNameComboBox->setEditText(vorgabe.Name);
    }
    cxSpinEditSchriftgroesse->setValue(vorgabe.Groesse);
    FarbeSetzen(vorgabe.Farbe);

    if (m_dm.pub_AufrufAusDatenimport) {
        // The window is left only through the run.
        ActionSchliessen->setEnabled(false);
        ActionSchliessen->setVisible(false);
        // Changing window flags hides a window that is already shown, so this belongs in the
        // constructor, before exec.
        setWindowFlags((windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowContextHelpButtonHint);
    }
    sprachenGeaendert();
}

TFO_ProduktbeschreibungenFormatieren01::~TFO_ProduktbeschreibungenFormatieren01() = default;

// Selects the colour in the box. A colour not in the table is appended first, with its hex name as
// text: QColor(18, 52, 86) becomes "#123456" at index 16, behind the 16 fixed entries. A second
// call with the same colour finds that entry and adds nothing.
void TFO_ProduktbeschreibungenFormatieren01::FarbeSetzen(const QColor &farbe)
{
    int i = cxColorComboBox->findData(farbe);
    if (i < 0) {
        QPixmap p(14, 14);
        p.fill(farbe);
        cxColorComboBox->addItem(QIcon(p), farbe.name(), farbe);
        i = cxColorComboBox->count() - 1;
    }
    cxColorComboBox->setCurrentIndex(i);
}

TBeschreibungsSchrift TFO_ProduktbeschreibungenFormatieren01::GewaehlteSchrift() const
{
    TBeschreibungsSchrift s;
    s.Name = cxFontNameComboBox->currentFont().family();
    s.Groesse = cxSpinEditSchriftgroesse->value();
    s.Farbe = cxColorComboBox->currentData().value<QColor>();
    s.Fett = cxCheckBoxFett->isChecked();
    s.Kursiv = cxCheckBoxKursiv->isChecked();
    s.Unterstrichen = cxCheckBoxUnterstrichen->isChecked();
    return s;
}

// Swallows the request in import mode; otherwise the base class closes the window, and a result
// other than 1 makes the caller discard the changes.
void TFO_ProduktbeschreibungenFormatieren01::reject()
{
    if (!m_dm.pub_AufrufAusDatenimport)
        FeroltForm::reject();
}

void TFO_ProduktbeschreibungenFormatieren01::closeEvent(QCloseEvent *event)
{
    // Escape stays without effect in import mode; the title bar's close box is answered, as
    // every close box is, by leaving without keeping a change.
    if (m_dm.pub_AufrufAusDatenimport && isVisible()) {
        // A run under way (its controls are off) finishes first and closes the window itself.
        if (!cxCheckListBoxSprachen->isEnabled()) {
            event->ignore();
            return;
        }
        // Result 2 makes ProduktbeschreibungenFormatierenFenster discard the work; 1 would keep
        // it.
        done(2);
        event->accept();
        return;
    }
    FeroltForm::closeEvent(event);
}

// Allows the run only while at least one language is ticked.
void TFO_ProduktbeschreibungenFormatieren01::sprachenGeaendert()
{
    bool eine = false;
    const ferolt::ui::PickItemList liste = cxCheckListBoxSprachen->items();
    for (const ferolt::ui::PickItem &i : liste.items())
        eine = eine || i.checked;
    ActionFormatierungDurchfuehren->setEnabled(eine);
}

// Checks the right, collects the ticked slots, locks the inputs and runs Formatieren in this same
// thread. Nothing is committed here: the changes wait in the module's transaction until the window
// closes.
void TFO_ProduktbeschreibungenFormatieren01::ActionFormatierungDurchfuehrenExecute()
{
    // Outside the import it rewrites every product: the mass change's right.
    if (!m_dm.pub_AufrufAusDatenimport && !ferolt::products::lookupEditRight(QStringLiteral("xProdukte_MassenaenderungenDurchfuehren"))) {
        MeldungFehlendeRechte();
        return;
    }
    QList<int> sprachen;
    const ferolt::ui::PickItemList liste = cxCheckListBoxSprachen->items();
    for (const ferolt::ui::PickItem &i : liste.items())
        if (i.checked)
            sprachen << int(i.tag);
    if (sprachen.isEmpty())
        return;
    // The progress callback processes events in the middle of the run. With the action, the
    // languages and the font options left enabled, the user could start a second run inside the
    // first or alter the choice.
    ActionFormatierungDurchfuehren->setEnabled(false);
    cxCheckListBoxSprachen->setEnabled(false);
    PanelOptionen->setEnabled(false);
    HourglassCursor sanduhr;
    // Controls back and, in import mode, the window closed keeping the changes, on every path.
    const auto ende = qScopeGuard([&] {
        sanduhr.ende();
        ActionFormatierungDurchfuehren->setEnabled(true);
        cxCheckListBoxSprachen->setEnabled(true);
        PanelOptionen->setEnabled(true);
        if (m_dm.pub_AufrufAusDatenimport) {
            ActionSchliessen->setEnabled(true);
            ActionSchliessen->trigger();
        }
    });
    cxProgressBarFortschritt->setMinimum(0);
    cxProgressBarFortschritt->setValue(0);
    // Counted before the run because the bar needs its maximum, and to tell the user when there is
    // nothing to format.
    const int anzahl = m_dm.AnzahlProdukte();
    if (anzahl < 1) {
        MeldungHinweis(QStringLiteral("Es wurden keine Produkte gefunden."));
        return;
    }
    cxProgressBarFortschritt->setMaximum(anzahl);
    const auto ergebnis = m_dm.Formatieren(sprachen, GewaehlteSchrift(), [this](int zaehler, int n) {
        cxLabelAktuellerVorgang->setText(QStringLiteral("Produkt %1 von %2 wird bearbeitet...").arg(zaehler).arg(n));
        // The value is capped at the maximum, as QProgressBar ignores values outside its range.
        cxProgressBarFortschritt->setValue(std::min(zaehler, n));
        // Repaints the label and the bar, which would otherwise stand still until the loop over
        // the products ends.
        QApplication::processEvents();
    });
    // The counter can end below the maximum: IDs 5, 5, 7 count as three, but only two products are
    // visited. This fills the bar in that case too.
    cxProgressBarFortschritt->setValue(anzahl);
    // Success only when every product could be saved.
    if (!m_dm.pub_AufrufAusDatenimport && ergebnis.NichtGespeichert == 0)
        MeldungHinweis(QStringLiteral("Formatierung wurde erfolgreich durchgeführt."));
}

std::uint8_t ProduktbeschreibungenFormatierenFenster(db::FbTransaction *Transaktion, const TDatensatzIDs &ProduktIDs,
                                                     bool AufrufAusDatenimport)
{
    HourglassCursor sanduhr;
    // Declared before the window, which refers to it, and therefore destroyed after it.
    TFO_ProduktbeschreibungenFormatierenDM dm(Transaktion, ProduktIDs, AufrufAusDatenimport);
    TFO_ProduktbeschreibungenFormatieren01 fenster(dm);
    // Ends the wait cursor before exec, so that it does not lie over the open dialog.
    sanduhr.ende();
    const int r = fenster.exec();
    // Only result 1 keeps the changes. This single call settles all runs made in the window
    // together, not each run by itself.
    dm.Beenden(r == 1);
    return r == 1 ? 1 : 2;
}
