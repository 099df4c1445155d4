/*
 * Edits the data that links one product with one contact: foreign product number, VAT, unit,
 * quantities, currency and texts per language. The constructor builds and binds the controls, with
 * texts and fields that depend on whether the contact is a supplier. spracheWaehlen() loads the
 * texts of one language, and beschreibungGeaendert() writes each change of the description back to
 * the row at once. listeGewaehlt() keeps the special list entries out of the row, and afterCheck()
 * converts the text variables once the check is done. m_laden separates loading from typing, and
 * m_sprache names the language on show.
 */
#include "uFO_ProduktKontaktZuordnungNeuBearbeiten01.h"

#include "uFO_ProduktKontaktZuordnungNeuBearbeitenDM.h"
#include "uFO_ProduktNeuBearbeiten01.h"
#include "uFO_ProduktNeuBearbeitenDM.h"
#include "uUN_ProduktVerwaltung.h"

#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "platform/ui/DecimalSpinBox.h"
#include <QVBoxLayout>

namespace ferolt::products {

namespace {
// Indexed by the contact type, so the order must follow that enumeration; entry 0 also serves
// types beyond the last one.
const char *const TypNamen[] = {"(k.A.)", "Kunde", "Lieferant", "Interessent", "Allgemeiner Kontakt"};
}

// The module must already hold the row, the product and contact ids, the contact type and the
// write protection, since all of them shape the window. The order matters: lists are filled before
// the binding shows the row, and the texts are loaded after their signals are connected.
TFO_ProduktKontaktZuordnungNeuBearbeiten01::TFO_ProduktKontaktZuordnungNeuBearbeiten01(
    TFO_ProduktKontaktZuordnungNeuBearbeitenDM &dm, QWidget *parent)
    : LookupRowWindow(dm, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_ProduktKontaktZuordnungNeuBearbeiten01"));
    setProperty("HelpContext", 101020100);
    resize(1008, 704);
    // Any contact type other than supplier gets the customer wording below.
    const bool lieferant = dm.pub_KontaktTyp == ktLieferanten;
    // A type above ktAllgemeineKontakte would read past the array, so it takes entry 0, "(k.A.)".
    const QString typName = QString::fromUtf8(TypNamen[dm.pub_KontaktTyp <= ktAllgemeineKontakte ? dm.pub_KontaktTyp : 0]);
    setWindowTitle(QStringLiteral("Produkt-%1-Zuordnung anlegen / bearbeiten").arg(typName));

    auto *allgemein = new QGroupBox(QStringLiteral("Allgemeine Daten"), this);
    allgemein->setProperty("HelpContext", 101020101);
    auto *form = new QFormLayout(allgemein);
    LabelErklaerung = new QLabel(
        lieferant ? QStringLiteral("An dieser Stelle haben Sie die Möglichkeit, eine Art Beziehung zwischen einem bestimmten Produkt und "
                                   "einem bestimmten Lieferanten herzustellen und für diese Kombination spezifische Angaben zu machen, "
                                   "die für den Einkauf dieses Produkts bei diesem Lieferanten von Bedeutung sind.")
                  : QStringLiteral("An dieser Stelle haben Sie die Möglichkeit, eine Art Beziehung zwischen einem bestimmten Produkt und "
                                   "einem bestimmten Kunden herzustellen und für diese Kombination spezifische Angaben zu machen, die "
                                   "für den Verkauf dieses Produkts an diesen Kunden von Bedeutung sind."),
        allgemein);
    LabelErklaerung->setWordWrap(true);
    form->addRow(LabelErklaerung);
    QString produkt;
    HoleProduktBezeichnung(dm.transaction(), dm.ZuVerwendeneProduktID, true, true, false, produkt);
    LabelProdukt = new QLabel(produkt, allgemein);
    form->addRow(QStringLiteral("Produkt:"), LabelProdukt);
    TGemeinsameKontaktdaten daten;
    LabelKontaktTyp = new QLabel(typName + QLatin1Char(':'), allgemein);
    LabelKontakt = new QLabel(contacts::HoleKontaktBezeichnung(dm.transaction(), dm.ZuVerwendeneKontaktID, false, true, daten), allgemein);
    form->addRow(LabelKontaktTyp, LabelKontakt);
    LabelProduktnummer = new QLabel(lieferant ? QStringLiteral("Produktnummer des Lieferanten:") : QStringLiteral("Produktnummer des Kunden:"),
                                    allgemein);
    cxDBMaskEditProduktnummerExtern = new QLineEdit(allgemein);
    cxDBMaskEditProduktnummerExtern->setMaxLength(100);
    form->addRow(LabelProduktnummer, cxDBMaskEditProduktnummerExtern);
    cxDBTextEditKurzbezeichnung = new QLineEdit(allgemein);
    cxDBTextEditKurzbezeichnung->setMaxLength(50);
    // The filter notices key presses here, after which the description no longer overwrites this
    // field.
    cxDBTextEditKurzbezeichnung->installEventFilter(this);
    form->addRow(QStringLiteral("Kurzbezeichnung:"), cxDBTextEditKurzbezeichnung);
    LabelMwSt = new QLabel(QStringLiteral("MwSt. Satz:"), allgemein);
    cxDBImageComboBoxMwSt = new ferolt::ui::ImageComboBox(allgemein);
    form->addRow(LabelMwSt, cxDBImageComboBoxMwSt);
    cxDBImageComboBoxEinheit = new ferolt::ui::ImageComboBox(allgemein);
    cxDBImageComboBoxEinheit->setMaxVisibleItems(20);
    form->addRow(QStringLiteral("Einheit:"), cxDBImageComboBoxEinheit);
    cxDBSpinEditMengenstaffelung = new QSpinBox(allgemein);
    cxDBSpinEditMengenstaffelung->setRange(1, 1000000);
    form->addRow(QStringLiteral("Preis-Mengenstaffelung:"), cxDBSpinEditMengenstaffelung);
    LabelLieferzeit = new QLabel(QStringLiteral("Lieferzeit in Tagen:"), allgemein);
    cxDBSpinEditLieferzeit = new QSpinBox(allgemein);
    cxDBSpinEditLieferzeit->setRange(0, 32767);
    form->addRow(LabelLieferzeit, cxDBSpinEditLieferzeit);
    LabelMindestmenge = new QLabel(lieferant ? QStringLiteral("Mindestbestellmenge:") : QStringLiteral("Mindestverkaufsmenge:"), allgemein);
    // "12.5" and "12,5" alike: the German reading took "12.5" for 125.
    cxDBCalcEditMindestmenge = new ferolt::ui::DecimalSpinBox(allgemein);
    cxDBCalcEditMindestmenge->setRange(0, 9999999.99);
    form->addRow(LabelMindestmenge, cxDBCalcEditMindestmenge);
    cxDBCalcEditMindermengenzuschlag = new ferolt::ui::DecimalSpinBox(allgemein);
    cxDBCalcEditMindermengenzuschlag->setRange(0, 1e9);
    form->addRow(QStringLiteral("Mindermengenzuschlag:"), cxDBCalcEditMindermengenzuschlag);
    cxDBImageComboBoxWaehrung = new ferolt::ui::ImageComboBox(allgemein);
    cxDBImageComboBoxWaehrung->setMaxVisibleItems(20);
    form->addRow(QStringLiteral("Währung:"), cxDBImageComboBoxWaehrung);
    contentLayout()->addWidget(allgemein);

    auto *beschreibung = new QGroupBox(QStringLiteral("Beschreibung"), this);
    beschreibung->setProperty("HelpContext", 101020102);
    auto *b = new QVBoxLayout(beschreibung);
    RichViewEditToolBar = new QToolBar(beschreibung);
    cxImageComboBoxTextbausteineSprache = new ferolt::ui::ImageComboBox(RichViewEditToolBar);
    RichViewEditToolBar->addWidget(cxImageComboBoxTextbausteineSprache);
    b->addWidget(RichViewEditToolBar);
    DBRichViewEditProduktBeschreibung = new QTextEdit(beschreibung);
    b->addWidget(DBRichViewEditProduktBeschreibung, 1);
    // The language box first: at the end the full toolbar pushed it into the overflow menu,
    // which offers no boxes.
    ferolt::reporting::TRichViewEditToolBarOptionen optionen = ferolt::reporting::RichViewEditToolBarStandardOptionen();
    optionen.rvetboVorhandeneControlsAmEnde = false;
    RichViewController = new ferolt::reporting::TFO_RichViewControllerDM(this);
    // The index identifies this editor in later calls to the controller. The three variable groups
    // are the same ones that afterCheck() asks values for, so change both places together.
    RichViewEditIndex = RichViewController->RichViewEditToolbarRegistrieren(
        DBRichViewEditProduktBeschreibung, RichViewEditToolBar, {tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}, optionen,
        ferolt::reporting::rvetbvProduktbeschreibung);
    contentLayout()->addWidget(beschreibung, 1);
    auto *anmerkungen = new QGroupBox(QStringLiteral("Anmerkungen"), this);
    anmerkungen->setProperty("HelpContext", 101020103);
    auto *a = new QVBoxLayout(anmerkungen);
    cxDBMemoAnmerkungen = new QPlainTextEdit(anmerkungen);
    a->addWidget(cxDBMemoAnmerkungen);
    contentLayout()->addWidget(anmerkungen);

    // Supplier-only fields.
    for (QWidget *w : {static_cast<QWidget *>(LabelMwSt), static_cast<QWidget *>(cxDBImageComboBoxMwSt),
                       static_cast<QWidget *>(LabelLieferzeit), static_cast<QWidget *>(cxDBSpinEditLieferzeit)}) {
        // For other contacts these fields are hidden as well as disabled, while their bindings
        // below stay in place.
        w->setVisible(lieferant);
        w->setEnabled(lieferant);
    }

    db::FbQuery &q = dm.row();
    // The combo boxes need their entries before refresh() can select the row's values in them.
    listenFuellen();
    if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
        ferolt::ui::PickItemList items;
        QString gesucht;
        l->ksdWaehrungen.ComboboxFuellen(items, gesucht, q.field(QStringLiteral("CURRENCY")).asInteger(), true, false, false);
        QList<ferolt::ui::PickItem> ohneErstes = items.items();
        // The first currency entry is not offered here. The test is needed because removeFirst()
        // must not be called on an empty list.
        if (!ohneErstes.isEmpty())
            ohneErstes.removeFirst();
        items.setItems(ohneErstes);
        cxDBImageComboBoxWaehrung->setItems(items);
        items.clear();
        l->ksdSprachen.ComboboxFuellen(items, spDeutsch, false);
        cxImageComboBoxTextbausteineSprache->setItems(items);
    }
    binding().bindLineEdit(cxDBMaskEditProduktnummerExtern, QStringLiteral("PRODUCTNO"));
    // Starts with the German column; spracheWaehlen() binds the field to the other languages.
    binding().bindLineEdit(cxDBTextEditKurzbezeichnung, QStringLiteral("BRIEF_DESCRIPTION_L01"));
    binding().bindComboBox(cxDBImageComboBoxMwSt, QStringLiteral("VATCODE"));
    binding().bindComboBox(cxDBImageComboBoxEinheit, QStringLiteral("ENTITYCODE"));
    binding().bindComboBox(cxDBImageComboBoxWaehrung, QStringLiteral("CURRENCY"));
    binding().bindSpinEdit(cxDBSpinEditMengenstaffelung, QStringLiteral("QUANTITY_SCALE"));
    binding().bindSpinEdit(cxDBSpinEditLieferzeit, QStringLiteral("DELIVERY_PERIOD"));
    binding().bindSpinEdit(cxDBCalcEditMindestmenge, QStringLiteral("MIN_PURCHASE_VALUE"));
    binding().bindSpinEdit(cxDBCalcEditMindermengenzuschlag, QStringLiteral("SMALL_QUANTITY_SURCHARGE"));
    binding().bindMemo(cxDBMemoAnmerkungen, QStringLiteral("NOTES"));
    binding().setReadOnly(dm.SchreibschutzAktiv);
    binding().refresh();
    // These two keep the last real choice, so that listeGewaehlt() has a value to put back when a
    // special entry is picked.
    m_mwst = q.field(QStringLiteral("VATCODE")).asInteger();
    m_einheit = q.field(QStringLiteral("ENTITYCODE")).asInteger();
    connect(cxImageComboBoxTextbausteineSprache, &QComboBox::currentIndexChanged, this, [this] {
        // Only 1 to 8 have text columns; an empty or other value leaves the current language on
        // show.
        const int s = cxImageComboBoxTextbausteineSprache->value().toInt();
        if (s >= 1 && s <= 8)
            spracheWaehlen(s);
    });
    connect(DBRichViewEditProduktBeschreibung, &QTextEdit::textChanged, this, &TFO_ProduktKontaktZuordnungNeuBearbeiten01::beschreibungGeaendert);
    // Selecting German normally loads its texts through the connection above. If the list has no
    // such entry, or it was already selected and no index change came, the language is loaded
    // directly, so the window does not open without its texts.
    if (!cxImageComboBoxTextbausteineSprache->setValue(int(spDeutsch)))
        spracheWaehlen(1);
    else if (m_sprache != 1)
        spracheWaehlen(1);

    // Qt sends activated only for choices made by the user, so the setValue() calls in
    // listeGewaehlt() do not call it again.
    for (ferolt::ui::ImageComboBox *liste : {cxDBImageComboBoxMwSt, cxDBImageComboBoxEinheit})
        connect(liste, &QComboBox::activated, this, [this, liste] { listeGewaehlt(liste); });

    if (dm.SchreibschutzAktiv) {
        // Read-only: the row shows, only "Abbrechen" acts.
        for (QWidget *w : findChildren<QWidget *>())
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
                || qobject_cast<QPlainTextEdit *>(w))
                w->setEnabled(false);
        // The description is only made read-only, not disabled, so it can still be scrolled and
        // its text selected.
        DBRichViewEditProduktBeschreibung->setReadOnly(true);
        speichernAction()->setEnabled(false);
    }
}

// Runs when the window is built and again after a new entry was made. Without lookup lists the
// boxes stay as they are.
void TFO_ProduktKontaktZuordnungNeuBearbeiten01::listenFuellen()
{
    lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    db::FbQuery &q = m_dm.row();
    db::FbTransaction *t = m_dm.transaction();
    const contacts::LookupEntryDialogs &dlg = contacts::lookupEntryDialogs();
    // Both lists are read again through the row's own transaction, so an entry just created in it
    // can show up before it is committed.
    l->ksdMehrwertSteuerSaetze.MehrwertSteuerSatzListeAktualisieren(t);
    l->ksdProduktEinheiten.ProduktEinheitenAktualisieren(t);
    ferolt::ui::PickItemList items;
    QString gesucht;
    l->ksdMehrwertSteuerSaetze.ComboboxFuellen(items, gesucht, q.field(QStringLiteral("VATCODE")).asInteger(), m_dm.KontaktLand, false);
    // Without its dialog the new entry is not offered.
    if (!dlg.MehrwertSteuerSatzNeuAnlegen)
        items.removeValue(QVariant(-1));
    // Replacing the entries can lose the selection. In the constructor refresh() sets it
    // afterwards, in listeGewaehlt() the kept values do.
    cxDBImageComboBoxMwSt->setItems(items);
    items.clear();
    l->ksdProduktEinheiten.ComboboxFuellen(items, gesucht, q.field(QStringLiteral("ENTITYCODE")).asInteger(), false);
    if (!dlg.ProduktEinheitNeuAnlegen)
        items.removeValue(QVariant(-1));
    cxDBImageComboBoxEinheit->setItems(items);
}

// The separator and the new entry are never the row's value: the new entry opens its dialog,
// a unit made there becomes the row's, everything else puts the stored value back.
void TFO_ProduktKontaktZuordnungNeuBearbeiten01::listeGewaehlt(ferolt::ui::ImageComboBox *liste)
{
    // Example: the kept unit is 3 and the user picks the new entry, -1. If the dialog returns 7,
    // the lists are refilled, 7 becomes the kept value and goes to ENTITYCODE. If it returns less
    // than 1, nothing is refilled and ENTITYCODE goes back to 3.
    const int wert = liste->value().toInt();
    const bool einheit = liste == cxDBImageComboBoxEinheit;
    // A reference, so the assignments below change the member that belongs to the list in use.
    int &gespeichert = einheit ? m_einheit : m_mwst;
    if (m_dm.SchreibschutzAktiv)
        return;
    // A real entry has already reached the row through the binding; it only has to be remembered.
    if (wert != -1 && wert != -2) {
        gespeichert = wert;
        return;
    }
    db::FbQuery &q = m_dm.row();
    const contacts::LookupEntryDialogs &dlg = contacts::lookupEntryDialogs();
    // Stays -1 when the separator was picked or no dialog is installed, and then only the old
    // values are restored.
    int neu = -1;
    if (wert == -1 && einheit && dlg.ProduktEinheitNeuAnlegen)
        neu = dlg.ProduktEinheitNeuAnlegen(m_dm.transaction(), QString());
    else if (wert == -1 && !einheit && dlg.MehrwertSteuerSatzNeuAnlegen)
        neu = dlg.MehrwertSteuerSatzNeuAnlegen(m_dm.transaction(), m_dm.KontaktLand);
    // The limits differ: a new unit counts from 1 on, a new VAT rate from 0 on.
    if ((einheit && neu >= 1) || (!einheit && neu >= 0))
        listenFuellen();
    // A new rate set brings rates, not a code of its own: the row keeps its VAT code.
    if (einheit && neu >= 1)
        gespeichert = neu;
    // The list's choice has already reached the row: the row takes the kept value back.
    if (!q.isEditing())
        q.edit();
    // Both lists may have been refilled: each shows its kept value again.
    cxDBImageComboBoxEinheit->setValue(m_einheit);
    cxDBImageComboBoxMwSt->setValue(m_mwst);
    // Both codes are written explicitly after the boxes are set, so the row cannot keep -1 or -2
    // whichever list was used.
    q.field(QStringLiteral("ENTITYCODE")).setInteger(m_einheit);
    q.field(QStringLiteral("VATCODE")).setInteger(m_mwst);
    // Only a new unit changes the row; in all other cases it ends with the values it had before.
    if (einheit && neu >= 1)
        m_dm.DatenWurdenGeaendert = true;
}

// Switches the short text and the description to another language. The old description needs no
// saving here, because beschreibungGeaendert() has already written each change to the row.
void TFO_ProduktKontaktZuordnungNeuBearbeiten01::spracheWaehlen(int sprache)
{
    // Must come before the rebind, so that a short text still being typed goes to the old
    // language.
    binding().commitPending();
    m_sprache = sprache;
    // Two digits as in the column names: 2 gives "02", and so BRIEF_DESCRIPTION_L02 and
    // DESCRIPTION_L02.
    const QString nn = QStringLiteral("%1").arg(sprache, 2, 10, QLatin1Char('0'));
    binding().rebind(cxDBTextEditKurzbezeichnung, QStringLiteral("BRIEF_DESCRIPTION_L") + nn);
    // Filling the editor sends textChanged. Without this flag, loading alone would write the text
    // back and mark the data as changed.
    m_laden = true;
    const QByteArray text = m_dm.row().field(QStringLiteral("DESCRIPTION_L") + nn).asBytes();
    // If the stored bytes cannot be read as text, the editor is emptied, so the previous
    // language's text does not stay on show under the new one.
    if (!ferolt::richtext::fromBytes(text, *DBRichViewEditProduktBeschreibung->document()))
        DBRichViewEditProduktBeschreibung->clear();
    // Still under m_laden, so that changes made to the document by the controller do not count as
    // typing.
    RichViewController->TextvariablenFelderEinblenden(RichViewEditIndex);
    RichViewController->SchriftAttributeAktualisieren(RichViewEditIndex);
    m_laden = false;
    // Decided anew for each language and only after the rebind: an empty short text may follow the
    // description, an existing one is kept.
    m_dm.KurzBeschreibungKannUeberschriebenWerden = cxDBTextEditKurzbezeichnung->text().trimmed().isEmpty();
}

void TFO_ProduktKontaktZuordnungNeuBearbeiten01::beschreibungGeaendert()
{
    // Nothing is written while a text is loading, under write protection or before a first
    // language has been chosen.
    if (m_laden || m_dm.SchreibschutzAktiv || m_sprache < 1)
        return;
    db::FbQuery &q = m_dm.row();
    if (!q.isEditing())
        q.edit();
    const QString nn = QStringLiteral("%1").arg(m_sprache, 2, 10, QLatin1Char('0'));
    // The whole document is stored at each change, so the row holds the current description at any
    // time.
    q.field(QStringLiteral("DESCRIPTION_L") + nn).setBytes(ferolt::richtext::toBytes(*DBRichViewEditProduktBeschreibung->document()));
    m_dm.DatenWurdenGeaendert = true;
    // The short description follows the description until the user types in it.
    if (m_dm.KurzBeschreibungKannUeberschriebenWerden && cxDBTextEditKurzbezeichnung->text().trimmed().size() < 50) {
        // Other typed values go to the row first, because refresh() fills the controls from it
        // again. The short text takes the first 50 characters: a description of 20 is copied
        // whole, and once the field holds 50 without outer blanks, later changes leave it alone.
        binding().commitPending();
        q.field(QStringLiteral("BRIEF_DESCRIPTION_L") + nn).setString(DBRichViewEditProduktBeschreibung->toPlainText().left(50));
        binding().refresh();
    }
}

// Returns true on every path, so a missing filler or missing values do not stop the saving; the
// text variables are then left unconverted.
bool TFO_ProduktKontaktZuordnungNeuBearbeiten01::afterCheck()
{
    const ProduktTextvariablenFueller &fueller = produktTextvariablenFueller();
    if (!RichViewController || !fueller)
        return true;
    // The row must hold the latest input before its product id is read and its descriptions are
    // converted.
    binding().commitPending();
    db::FbQuery &q = m_dm.row();
    TTextvariablenWerte werte;
    // A result other than 0 means there are no usable values, so the descriptions stay as they
    // are.
    if (fueller(m_dm.transaction(), q.field(QStringLiteral("PRODUCTID")).asInteger(),
                TVerfuegbareTextvariablen{tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}, werte)
        != 0)
        return true;
    BeschreibungsTextvariablenKonvertieren(*RichViewController, q, werte);
    return true;
}

bool TFO_ProduktKontaktZuordnungNeuBearbeiten01::eventFilter(QObject *watched, QEvent *event)
{
    // Text set by the program causes no key press, so the copy made by beschreibungGeaendert()
    // does not switch itself off.
    if (watched == cxDBTextEditKurzbezeichnung && event->type() == QEvent::KeyPress)
        m_dm.KurzBeschreibungKannUeberschriebenWerden = false;
    // The key is only noted here; the base class still decides whether the event goes on to the
    // field.
    return LookupRowWindow::eventFilter(watched, event);
}

} // namespace ferolt::products
