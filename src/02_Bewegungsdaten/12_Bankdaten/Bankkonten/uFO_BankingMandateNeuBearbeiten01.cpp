/*
 * Builds the editor for one SEPA direct debit mandate, with a live preview of the printed form
 * beside the inputs, and holds the two entries that create or open such a mandate. The window
 * keeps no data of its own: inputs go through the field binding into the data module's mandate
 * query, the data module fills the report from there, and the preview is redrawn. The mandate
 * reference is the exception, being cleaned and checked for duplicates by hand before it is
 * stored. A shared flag keeps field changes made during an update from starting another one.
 * Printing, faxing, mailing or exporting counts as issuing the mandate, after which every way of
 * closing a writable window tries to save. The entries check the right, set the savepoint and then
 * run the window modally.
 */
#include "uFO_BankingMandateNeuBearbeiten01.h"
#include "platform/ui/DateEdit.h"

#include "uFO_BankingMandateNeuBearbeitenDM.h"
#include "uUN_Mandatsreferenz.h"
#include "BankFormularTeile.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnschriftenAuswahlAnzeigen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/report/Report.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "platform/report/designer/ReportDesigner.h"
#include "reporting/uUN_Designvorgang.h"
#include "reporting/uUN_Systemvorlagen.h"
#include "reporting/uUN_Vorschauvorgang.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::bankaccounts {

namespace {

// The 35 characters named here must agree with the setMaxLength(35) on the reference field. The
// length is enforced while typing, the character set only when MandatsreferenzUebernehmen cleans
// the text.
const QString kReferenzHinweis = QStringLiteral(
    "Geben Sie hier eine eindeutige Mandatsreferenz ein.\n\nLänge: max. 35 Zeichen\nErlaubte Zeichen: 0 - 9 A - Z a - z ' : ? , - ( + . ) /\n"
    "Nicht erlaubte Zeichen: ä, ö, ü, Leerzeichen oder andere Zeichen ");

// The target "#" leads nowhere. It merely turns the text into an anchor, so that a click or the
// keyboard raises linkActivated, which the constructor connects to the actions.
QLabel *link(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

// Each pair is stored value first, shown text second. With {1, "widerrufen"} the list shows
// "widerrufen" while the bound column holds 1, so reordering entries is harmless but renumbering
// them changes the meaning of stored mandates.
ferolt::ui::PickItemList eintraege(std::initializer_list<std::pair<int, const char *>> liste)
{
    ferolt::ui::PickItemList items;
    for (const auto &[wert, text] : liste)
        items.add(QString::fromUtf8(text), wert);
    return items;
}

// A date without time; empty shows blank, and Delete empties it.
QDateEdit *datum(QWidget *parent)
{
    auto *d = new ferolt::ui::DateEdit(parent);
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setEmptyAllowed(true);
    return d;
}

} // namespace

// Expects the mandate query to be open on its record, since fields are read during construction.
// The window keeps a reference to dm and the binding a pointer to its query, so dm must outlive
// the window. The order matters: widgets and their lists, then bindings and the first refresh,
// then the signals, and the first preview last.
TFO_BankingMandateNeuBearbeiten01::TFO_BankingMandateNeuBearbeiten01(TFO_BankingMandateNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_binding(std::make_unique<ferolt::ui::FieldBinding>(&dm.IBOQueryBankingMandat())),
      priv_Vorschauvorgang(std::make_unique<TVorschauvorgang>(dvaBenutzerdefiniert))
{
    setObjectName(QStringLiteral("FO_BankingMandateNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Bankingmandate anlegen / bearbeiten"));
    TEinstellungenBenutzerdefinierteVorschau &e = priv_Vorschauvorgang->vvBenutzerdefinierteVorschau->bdvEinstellungen;
    e.ebvZoomEinstellung = report::ReportViewer::PageWidth;
    e.ebvToolBarAnzeigen = true;
    e.ebvDruckenButtonAnzeigen = true;
    m_balloon = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*m_balloon);

    auto *haupt = new QVBoxLayout(this);
    // A fixed dialog: stretched, its rows would drift apart.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    auto *spalten = new QHBoxLayout;
    haupt->addLayout(spalten);
    auto *links = new QVBoxLayout;
    spalten->addLayout(links, 2);

    auto *details = new QGroupBox(QStringLiteral("Mandatdetails"), this);
    // Tight rows, so that the window with its A4 preview fits a screen 800 pixels high.
    auto *fd = new QFormLayout(details);
    fd->setVerticalSpacing(2);
    auto *ref = new QHBoxLayout;
    cxDBTextEditMandatsreferenz = new QLineEdit(details);
    cxDBTextEditMandatsreferenz->setMaxLength(35);
    // The field is not bound further down, so typed text reaches the record only through
    // MandatsreferenzUebernehmen.
    cxDBTextEditMandatsreferenz->setToolTip(kReferenzHinweis);
    LinkGenerieren = link(QStringLiteral("generieren..."), details);
    ref->addWidget(cxDBTextEditMandatsreferenz);
    ref->addWidget(LinkGenerieren);
    // "Mandatsreferenz" spelled right (once "Mandatasreferenz").
    fd->addRow(QStringLiteral("Mandatsreferenz:"), ref);
    cxDBDateEditAngefordertAm = datum(details);
    cxDBDateEditErteiltAm = datum(details);
    cxDBDateEditWiderrufenAm = datum(details);
    fd->addRow(QStringLiteral("Angefordert am:"), cxDBDateEditAngefordertAm);
    fd->addRow(QStringLiteral("Erteilt am:"), cxDBDateEditErteiltAm);
    fd->addRow(QStringLiteral("Widerrufen am:"), cxDBDateEditWiderrufenAm);
    cxDBImageComboBoxStatus = new ferolt::ui::ImageComboBox(details);
    // These numbers go into MANDATE_STATE, those of the next two lists into MANDATE_TYPE and
    // MANDATE_KIND. The type starts at 1, the other two at 0.
    cxDBImageComboBoxStatus->setItems(eintraege({{0, "aktiv"}, {1, "widerrufen"}, {2, "abgelaufen"}}));
    cxDBImageComboBoxTyp = new ferolt::ui::ImageComboBox(details);
    cxDBImageComboBoxTyp->setItems(eintraege({{1, "SEPA-Basislastschrift"}, {2, "SEPA-Firmenlastschrift"}}));
    cxDBImageComboBoxArt = new ferolt::ui::ImageComboBox(details);
    cxDBImageComboBoxArt->setItems(eintraege({{0, "Angabe des Kontoinhabers"}, {1, "Einmalige Zahlung"}, {2, "Wiederkehrende Zahlungen"}}));
    fd->addRow(QStringLiteral("Status:"), cxDBImageComboBoxStatus);
    fd->addRow(QStringLiteral("Typ:"), cxDBImageComboBoxTyp);
    fd->addRow(QStringLiteral("Art der Zahlung:"), cxDBImageComboBoxArt);
    auto *notiz = new QPlainTextEdit(details);
    notiz->setTabChangesFocus(false);
    notiz->setMaximumHeight(50);
    fd->addRow(QStringLiteral("Anmerkungen:"), notiz);
    links->addWidget(details);

    auto *glaeubiger = new QGroupBox(QStringLiteral("Zahlungsempfänger"), this);
    auto *fg = new QFormLayout(glaeubiger);
    fg->setVerticalSpacing(2);
    // Global settings or company data may be absent. fa is then null and each creditor field below
    // shows empty text instead of the window failing.
    const TKonfiguration *k = Global() ? Global()->glKonfiguration.get() : nullptr;
    const configuration::TFirmenAngaben *fa = k ? k->FirmenAngaben() : nullptr;
    // Shows a creditor value from the configuration. These fields are not bound to the mandate, so
    // nothing here can be changed or stored by this window.
    auto fest = [&](const char *titel, const QString &wert) {
        auto *e = new QLineEdit(wert, glaeubiger);
        e->setReadOnly(true);
        e->setEnabled(false);
        fg->addRow(QString::fromUtf8(titel), e);
    };
    fest("Name:", fa ? fa->faName : QString());
    fest("Straße / Hausnummer:", fa ? fa->faStrasse : QString());
    fest("PLZ:", fa ? fa->faPLZ : QString());
    fest("Ort:", fa ? fa->faOrt : QString());
    cxImageComboBoxFirmaLand = new ferolt::ui::ImageComboBox(glaeubiger);
    cxImageComboBoxFirmaLand->setItems(LaenderEintraege());
    cxImageComboBoxFirmaLand->setValue(fa ? fa->faLand : QString());
    cxImageComboBoxFirmaLand->setEnabled(false);
    fg->addRow(QStringLiteral("Land:"), cxImageComboBoxFirmaLand);
    fest("Gläubiger-Identifikationsnummer:", fa ? fa->faGlaeubigerIdentifikationsnummer : QString());
    links->addWidget(glaeubiger);

    auto *schuldner = new QGroupBox(QStringLiteral("Zahlungspflichtiger"), this);
    auto *fs = new QFormLayout(schuldner);
    fs->setVerticalSpacing(2);
    // Creates one debtor field with its tooltip and length limit, and returns it so that it can be
    // bound to its column later. The limit counts characters and cuts off longer pasted text.
    auto feld = [&](const char *titel, const char *hinweis, int laenge) {
        auto *e = new QLineEdit(schuldner);
        e->setToolTip(QString::fromUtf8(hinweis));
        e->setMaxLength(laenge);
        fs->addRow(QString::fromUtf8(titel), e);
        return e;
    };
    cxDBTextEditKontoinhaber = feld("Name des Zahlungspflichtigen / des Kontoinhabers:", "Geben Sie hier den Kontoinhaber ein.", 150);
    cxDBTextEditStrasse = feld("Straße / Hausnummer:", "Geben Sie hier die Straße und die \nHausnummer des Zahlungspflichtigen ein.", 150);
    cxDBTextEditPLZ = feld("PLZ:", "Geben Sie hier die PLZ ein.", 30);
    cxDBTextEditOrt = feld("Ort:", "Geben Sie hier den Ort ein.", 50);
    cxDBImageComboBoxLand = new ferolt::ui::ImageComboBox(schuldner);
    cxDBImageComboBoxLand->setToolTip(QStringLiteral("Wählen Sie hier das Land aus."));
    cxDBImageComboBoxLand->setItems(LaenderEintraege());
    fs->addRow(QStringLiteral("Land:"), cxDBImageComboBoxLand);
    // 34 characters is the longest IBAN the standard allows and 11 the long form of a BIC. An IBAN
    // pasted with grouping spaces can exceed the limit and would be cut.
    cxDBTextEditIBAN = feld("IBAN:", "Geben Sie hier die IBAN ein.", 34);
    cxDBTextEditBIC = feld("BIC:", "Geben Sie hier den BIC ein.", 11);
    auto *verweise = new QHBoxLayout;
    LinkAnschrift = link(QStringLiteral("Anschrift wählen..."), schuldner);
    LinkBankkonto = link(QStringLiteral("Bankkontodaten aktualisieren..."), schuldner);
    verweise->addWidget(LinkAnschrift);
    verweise->addWidget(LinkBankkonto);
    verweise->addStretch();
    fs->addRow(verweise);
    links->addWidget(schuldner);

    auto *vorschau = new QGroupBox(QStringLiteral("Mandatvorschau"), this);
    auto *vv = new QVBoxLayout(vorschau);
    // Stays an empty area until VorschauAktualisieren first succeeds in placing the preview in it.
    // The minimum size also fixes the size of the dialog, which cannot be stretched.
    m_vorschauPanel = new QWidget(vorschau);
    m_vorschauPanel->setMinimumSize(520, 560);
    vv->addWidget(m_vorschauPanel, 1);
    auto *ausgaben = new QHBoxLayout;
    // The click handler captures the output kind by value and otherwise only this. Capturing by
    // reference, as the outer lambda does, would leave it pointing at locals that are gone once
    // the constructor returns.
    auto knopf = [&](const char *text, TExportAusgabeArt art) {
        auto *b = new QPushButton(QString::fromUtf8(text), vorschau);
        // Return in a field must not print: every output issues the mandate.
        b->setAutoDefault(false);
        ausgaben->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, art] { Ausgabe(art); });
        return b;
    };
    ButtonDrucken = knopf("Drucken...", eaaDrucken);
    ButtonDirektdruck = knopf("Direktdruck", eaaDirektdruck);
    ButtonFaxen = knopf("Faxen...", eaaFaxen);
    ButtonDirektfax = knopf("Direktfax", eaaDirektfax);
    ButtonEmail = knopf("Per E-Mail senden", eaaEmail_Voreinstellung);
    ButtonPDF = knopf("PDF-Export", eaaPDF_Voreinstellung);
    vv->addLayout(ausgaben);
    spalten->addWidget(vorschau, 3);

    // Adds the save and cancel row to the main layout. The code that inserts the designer button
    // takes the last item of this layout to be that row, so nothing may be added to it in between.
    m_buttons = std::make_unique<ferolt::ui::SaveCancelRow>(ferolt::ui::addSaveCancelRow(this, haupt, editors::ResultAbort));
    // The form is a report template: whoever may edit templates may design it (there is no
    // support mode to switch it on). Without a templates folder there is nowhere to save it.
    ButtonDesigner = new QPushButton(QStringLiteral("Designer..."), this);
    ButtonDesigner->setObjectName(QStringLiteral("ButtonDesigner"));
    ButtonDesigner->setAutoDefault(false);
    // Both conditions are needed: the right to edit templates and a known template file.
    // DesignerAnzeigen checks the right again when the button is pressed.
    const bool entwerfen = contacts::RechtErteilt(QLatin1String(MandatsvorlagenRecht)) && !MandatsvorlagenDatei().isEmpty();
    ButtonDesigner->setVisible(entwerfen);
    ButtonDesigner->setEnabled(entwerfen);
    // Puts the button at the left end of the save and cancel row. If the last item were not a box
    // layout, the cast gives null and the button would stay outside any layout.
    if (auto *zeile = qobject_cast<QBoxLayout *>(haupt->itemAt(haupt->count() - 1)->layout()))
        zeile->insertWidget(0, ButtonDesigner);
    connect(ButtonDesigner, &QPushButton::clicked, this, &TFO_BankingMandateNeuBearbeiten01::DesignerAnzeigen);

    // From here each control is tied to its column by name. MANDATE_REFERENCE is left out on
    // purpose of the check for duplicates: a binding would write the typed text to the record
    // before it was examined.
    m_binding->bindDateEdit(cxDBDateEditAngefordertAm, QStringLiteral("REQUESTED_AT"));
    m_binding->bindDateEdit(cxDBDateEditErteiltAm, QStringLiteral("ISSUED_AT"));
    m_binding->bindDateEdit(cxDBDateEditWiderrufenAm, QStringLiteral("REVOKED_AT"));
    m_binding->bindComboBox(cxDBImageComboBoxStatus, QStringLiteral("MANDATE_STATE"));
    m_binding->bindComboBox(cxDBImageComboBoxTyp, QStringLiteral("MANDATE_TYPE"));
    m_binding->bindComboBox(cxDBImageComboBoxArt, QStringLiteral("MANDATE_KIND"));
    m_binding->bindComboBox(cxDBImageComboBoxLand, QStringLiteral("COUNTRY"));
    m_binding->bindMemo(notiz, QStringLiteral("NOTES"));
    m_binding->bindLineEdit(cxDBTextEditKontoinhaber, QStringLiteral("BANKING_ACCOUNTOWNER"));
    m_binding->bindLineEdit(cxDBTextEditStrasse, QStringLiteral("STREET"));
    m_binding->bindLineEdit(cxDBTextEditPLZ, QStringLiteral("ZIPCODE"));
    m_binding->bindLineEdit(cxDBTextEditOrt, QStringLiteral("CITY"));
    m_binding->bindLineEdit(cxDBTextEditIBAN, QStringLiteral("BANKING_IBAN"));
    m_binding->bindLineEdit(cxDBTextEditBIC, QStringLiteral("BANKING_SWIFT_BIC"));
    m_binding->refresh();
    // The refresh does not reach the unbound reference, so it is loaded by hand. Any code that
    // changes this column must also set the text, as MandatsreferenzGenerieren does.
    cxDBTextEditMandatsreferenz->setText(m_dm.IBOQueryBankingMandat().field(QStringLiteral("MANDATE_REFERENCE")).asString());

    // Links column names to controls. EingabePruefen passes this mapping on with the column name
    // that DatensatzPruefung reports, so that the message can appear at the matching control.
    TSteuerElementFeldNamenZuOrdnung &z = m_dm.SteuerElementZuordnung();
    z.Add(cxDBTextEditMandatsreferenz, QStringLiteral("BAS_CONTACT_BANKING_MANDATES.MANDATE_REFERENCE"));
    z.Add(cxDBTextEditKontoinhaber, QStringLiteral("BAS_CONTACT_BANKING_MANDATES.BANKING_ACCOUNTOWNER"));
    z.Add(cxDBImageComboBoxLand, QStringLiteral("BAS_CONTACT_BANKING_MANDATES.COUNTRY"));
    z.Add(cxDBTextEditStrasse, QStringLiteral("BAS_CONTACT_BANKING_MANDATES.STREET"));
    z.Add(cxDBTextEditPLZ, QStringLiteral("BAS_CONTACT_BANKING_MANDATES.ZIPCODE"));
    z.Add(cxDBTextEditOrt, QStringLiteral("BAS_CONTACT_BANKING_MANDATES.CITY"));

    // editingFinished comes on Return or when the field loses focus, not for each key, so a
    // half-typed reference is neither cleaned nor reported as a duplicate.
    connect(cxDBTextEditMandatsreferenz, &QLineEdit::editingFinished, this, &TFO_BankingMandateNeuBearbeiten01::MandatsreferenzUebernehmen);
    connect(LinkGenerieren, &QLabel::linkActivated, this, &TFO_BankingMandateNeuBearbeiten01::MandatsreferenzGenerieren);
    connect(LinkAnschrift, &QLabel::linkActivated, this, &TFO_BankingMandateNeuBearbeiten01::AnschriftWaehlen);
    connect(LinkBankkonto, &QLabel::linkActivated, this, &TFO_BankingMandateNeuBearbeiten01::BankkontoDatenAktualisieren);
    // activated is raised by a choice of the user, not when code sets the value. The refresh
    // inside landGewaehlt therefore cannot call it again.
    connect(cxDBImageComboBoxLand, &QComboBox::activated, this, &TFO_BankingMandateNeuBearbeiten01::landGewaehlt);
    // Connected after the first refresh, so loading the record does not start a preview. Notes,
    // state and columns ending in "_AT" cause no redraw: REVOKED_AT is skipped, CITY redraws.
    // While an update runs, other fields are ignored here, and a change of type or kind ends at
    // the guard in VorschauAktualisieren.
    connect(m_binding.get(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &f) {
        if (f == QLatin1String("MANDATE_TYPE") || f == QLatin1String("MANDATE_KIND") || !priv_VorschauAktualisierungFindetStatt)
            if (f != QLatin1String("NOTES") && f != QLatin1String("MANDATE_STATE") && !f.endsWith(QLatin1String("_AT")))
                VorschauAktualisieren();
    });
    anzeigen();
}

// Defined here, where the types held by the unique_ptr members are complete.
TFO_BankingMandateNeuBearbeiten01::~TFO_BankingMandateNeuBearbeiten01() = default;

QPushButton *TFO_BankingMandateNeuBearbeiten01::abbrechenButton() const { return m_buttons->cancelButton; }
QPushButton *TFO_BankingMandateNeuBearbeiten01::speichernButton() const { return m_buttons->saveButton; }

void TFO_BankingMandateNeuBearbeiten01::anzeigen()
{
    // The list names the exceptions. A new output button has to be added to it to stay usable for
    // a mandate opened read-only.
    if (m_dm.SchreibschutzAktiv) {
        // Reading and output stay possible.
        editors::makeInputsReadOnly(this, {m_buttons->cancelButton, m_vorschauPanel, ButtonDrucken, ButtonDirektdruck, ButtonFaxen,
                                           ButtonDirektfax, ButtonEmail, ButtonPDF});
    }
    // Once issued, the request date comes only from an output.
    if (m_dm.IBOQueryBankingMandat().field(QStringLiteral("LOCKED")).asInteger() == -1)
        cxDBDateEditAngefordertAm->setEnabled(false);
    VorschauAktualisieren();
    cxDBTextEditMandatsreferenz->setFocus();
}

void TFO_BankingMandateNeuBearbeiten01::VorschauAktualisieren()
{
    // Filling the report and refreshing the controls can change fields, whose changed signal leads
    // back here. Without this guard the update could call itself over and over.
    if (priv_VorschauAktualisierungFindetStatt)
        return;
    priv_VorschauAktualisierungFindetStatt = true;
    // 0 means the report data is ready. On any other result the controls are still refreshed, but
    // the preview keeps what it showed before.
    const bool bereit = m_dm.pub_DruckschnittstelleFuellen() == 0;
    m_binding->refresh();
    priv_VorschauAktualisierungFindetStatt = false;
    if (!bereit)
        return;
    // The first successful run places the preview in the panel, later ones only update it. If
    // activation fails, m_vorschauAktiv stays false and the next update tries again.
    if (!m_vorschauAktiv) {
        m_vorschauAktiv = priv_Vorschauvorgang->vvBenutzerdefinierteVorschau->VorschauAktivieren(m_vorschauPanel, &m_dm.ppReportMandatdetails()) == 0;
    } else {
        priv_Vorschauvorgang->VorschauAktualisieren(true);
    }
}

void TFO_BankingMandateNeuBearbeiten01::DesignerAnzeigen()
{
    if (!contacts::RechtVorhanden(QLatin1String(MandatsvorlagenRecht)))
        return;
    // Brings text still waiting in a control into the record before the designer opens on the same
    // report.
    m_binding->commitPending();
    {
        // A designer for each showing: the form is loaded anew after it, which its pages would outlive.
        report::designer::ReportDesigner designer(m_dm.ppReportMandatdetails());
        // Declared after the designer it points to, so it is destroyed first. Swapping the two
        // lines would leave it with a dangling pointer.
        TDesignvorgang vorgang(&designer, repaKeineAngabe, rdkListen);
        designer.setSaveHook([this] { return m_dm.MandatsvorlageSpeichern(); });
        // The template configuration takes the file actions away; here "Speichern" writes the
        // company's form and "Schließen" ends the designer (asking about unsaved changes).
        for (const char *name : {"mniFileSave", "mniFileClose", "Save"})
            if (QAction *a = designer.action(QLatin1String(name))) {
                a->setVisible(true);
                a->setEnabled(true);
            }
        if (QAction *a = designer.action(QStringLiteral("Save")))
            a->setShortcut(QKeySequence::Save);
        vorgang.DesignerAnzeigen(this);
    }
    // What prints is what is stored: changes closed without saving are dropped.
    m_dm.MandatsvorlageLaden();
    VorschauAktualisieren();
}

// Takes the typed reference into the record in three steps: clean, compare with the stored one,
// check for duplicates. It runs when the field is left and again from EingabePruefen; the second
// run finds nothing new and stops at the comparison.
void TFO_BankingMandateNeuBearbeiten01::MandatsreferenzUebernehmen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    db::FbQuery &m = m_dm.IBOQueryBankingMandat();
    const QString gespeichert = m.field(QStringLiteral("MANDATE_REFERENCE")).asString();
    const QString neu = MandatsreferenzSaeubern(cxDBTextEditMandatsreferenz->text());
    // When cleaning removes the only difference, the field just gets the stored text back. The
    // record is not put into edit state, so leaving the field untouched does not count as a
    // change.
    if (neu == gespeichert) {
        cxDBTextEditMandatsreferenz->setText(gespeichert);
        return;
    }
    // An empty reference skips the duplicate check and clears the column. For a duplicate the
    // field returns to the stored reference, so the rejected one never reaches the record.
    if (!neu.isEmpty() && m_dm.ReferenzVergeben(neu)) {
        const QString text = QStringLiteral("Die Mandatsreferenz \"%1\" ist bereits vergeben.\n\rBitte geben Sie eine neue, eindeutige "
                                            "Mandatsreferenz ein.")
                                 .arg(neu);
        m_balloon->showAt(cxDBTextEditMandatsreferenz, text, BalloonHintAnzeigeDauer(int(text.size())));
        cxDBTextEditMandatsreferenz->setText(gespeichert);
        return;
    }
    contacts::inBearbeitung(m);
    contacts::setzeOderLeere(m, "MANDATE_REFERENCE", neu);
    cxDBTextEditMandatsreferenz->setText(neu);
    VorschauAktualisieren();
}

void TFO_BankingMandateNeuBearbeiten01::MandatsreferenzGenerieren()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    db::FbQuery &m = m_dm.IBOQueryBankingMandat();
    contacts::inBearbeitung(m);
    m.field(QStringLiteral("MANDATE_REFERENCE")).setString(m_dm.pub_MandatsreferenzZusammensetzen());
    // Reads the value back from the record, so the field shows exactly what was stored. setText
    // does not raise editingFinished, so MandatsreferenzUebernehmen is not triggered by it.
    cxDBTextEditMandatsreferenz->setText(m.field(QStringLiteral("MANDATE_REFERENCE")).asString());
    cxDBTextEditMandatsreferenz->setFocus();
    VorschauAktualisieren();
}

void TFO_BankingMandateNeuBearbeiten01::AnschriftWaehlen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    // Pending input goes into the record first. Written later, it could overwrite part of the
    // address chosen here.
    m_binding->commitPending();
    TAnschrift a;
    if (contacts::AnschriftAuswaehlen(m_dm.ZuVerwendendeTransaktion(), m_dm.ZuVerwendendeKontaktID, a, true) > 0) {
        // Setting the address changes several columns, each of which would redraw the preview. The
        // flag holds that back, and one redraw follows. It must be cleared before
        // VorschauAktualisieren, which otherwise returns at once.
        priv_VorschauAktualisierungFindetStatt = true;
        m_dm.pub_AnschriftsFelderSetzen(a);
        priv_VorschauAktualisierungFindetStatt = false;
        VorschauAktualisieren();
    }
}

void TFO_BankingMandateNeuBearbeiten01::BankkontoDatenAktualisieren()
{
    m_binding->commitPending();
    // Same pattern as for the address: hold back redraws while the bank columns change, clear the
    // flag, then redraw once.
    priv_VorschauAktualisierungFindetStatt = true;
    m_dm.pub_DatenDesBankkontosAktualisieren();
    priv_VorschauAktualisierungFindetStatt = false;
    VorschauAktualisieren();
}

// Handles only the two special list entries; an ordinary country such as "DE" returns at once and
// is left to the binding. For "-t-" the code stays empty and COUNTRY is cleared. For "-n-" a new
// country is created, the list is reloaded and the returned code is stored.
void TFO_BankingMandateNeuBearbeiten01::landGewaehlt()
{
    const QString wert = cxDBImageComboBoxLand->value().toString();
    if (wert != QLatin1String("-t-") && wert != QLatin1String("-n-"))
        return;
    db::FbQuery &m = m_dm.IBOQueryBankingMandat();
    QString code;
    if (wert == QLatin1String("-n-")) {
        code = NeuesLandAnlegen(m_dm.ZuVerwendendeTransaktion());
        cxDBImageComboBoxLand->setItems(LaenderEintraege());
    }
    contacts::inBearbeitung(m);
    contacts::setzeOderLeere(m, "COUNTRY", code);
    // Makes the list show the stored country in place of the special entry that was picked.
    m_binding->refresh();
    VorschauAktualisieren();
}

// Gathers all input before checking it. The reference needs its own call because commitPending
// knows only bound fields. A read-only mandate passes without a check, so that it can still be
// printed.
bool TFO_BankingMandateNeuBearbeiten01::EingabePruefen()
{
    m_binding->commitPending();
    MandatsreferenzUebernehmen();
    if (m_dm.SchreibschutzAktiv)
        return true;
    const QString feld = m_dm.DatensatzPruefung();
    return PruefungAnzeigen(m_dm.SteuerElementZuordnung(), *m_balloon, feld);
}

// Checks the input, brings the report up to date and then runs the output. Only a result of 0
// counts as done; otherwise the mandate is not marked as issued and the function returns false.
bool TFO_BankingMandateNeuBearbeiten01::Ausgabe(TExportAusgabeArt Art)
{
    if (!EingabePruefen())
        return false;
    VorschauAktualisieren();
    const QString name = m_dm.pub_DateinamenFuerDenExportZusammensetzen();
    const std::uint8_t r = m_dm.pub_ExportAusgabeVorgang().ExportAusgabeDurchfuehren(Art, name, m_dm.ZuVerwendendeTransaktion(), 255, -10000,
                                                                                     m_dm.ZuVerwendendeKontaktID);
    if (r != 0)
        return false;
    // A read-only mandate is output without any change to its record. Otherwise the follow-up
    // actions run, the refresh shows their values, and the flag makes done save on every close.
    if (!m_dm.SchreibschutzAktiv) {
        m_dm.pub_AktionenNachAusgabeDurchfuehren();
        priv_AusgabeStattgefunden = true;
        m_binding->refresh();
        cxDBDateEditAngefordertAm->setEnabled(false);
    }
    return true;
}

// The dialog's accept and reject both end here, so this is the one place that decides about saving
// and closing.
void TFO_BankingMandateNeuBearbeiten01::done(int result)
{
    m_balloon->hideBalloon();
    if (m_dm.SchreibschutzAktiv) {
        // Read-only never reports success: Rejected stays as it is, while any other result,
        // Accepted included, becomes ResultAbort.
        FeroltForm::done(QDialog::Rejected == result ? result : editors::ResultAbort);
        return;
    }
    // After an output the issued mandate must not be rolled back: every close saves.
    if (priv_AusgabeStattgefunden)
        result = QDialog::Accepted;
    // Moving the focus makes the field being edited finish its input, which matters when Return
    // was pressed in it. This has to happen before the commit below.
    if (result == QDialog::Accepted && m_buttons->saveButton->isEnabled())
        m_buttons->saveButton->setFocus();
    m_binding->commitPending();
    // The passed function checks the input and then posts, and posting is skipped when the check
    // fails. A negative decision leaves the window open. Example: after a printout, Esc arrives as
    // Rejected, was turned into Accepted above, and so goes through check and posting.
    const int ende = editors::closingDecision(result, m_dm.DatenWurdenGeaendert,
                                              [this] { return EingabePruefen() && m_dm.MandatPosten(); });
    if (ende >= 0)
        FeroltForm::done(ende);
}

void TFO_BankingMandateNeuBearbeiten01::keyPressEvent(QKeyEvent *event)
{
    m_balloon->hideBalloon();
    // The base class must still get the key, or Esc and Return would no longer work the dialog.
    FeroltForm::keyPressEvent(event);
}

// --- entries

namespace {

// Shared end of both entries: runs the window and returns the mandate's ID when saved, otherwise
// -2. dm and the savepoint belong to the caller and outlive the window.
int mandatZeigen(TFO_BankingMandateNeuBearbeitenDM &dm, db::SavepointScope &savepoint, bool *AusgabeErfolgt)
{
    // Setting up the record may already have marked it as changed. Cleared here, the flag covers
    // only what happens from the opening of the window on.
    dm.DatenWurdenGeaendert = false;
    TFO_BankingMandateNeuBearbeiten01 fenster(dm, QApplication::activeWindow());
    const bool gespeichert = contacts::editorAusfuehren(fenster, dm.IBOQueryBankingMandat(), dm.Transaktion(), savepoint, dm.SchreibschutzAktiv);
    if (AusgabeErfolgt)
        *AusgabeErfolgt = fenster.AusgabeStattgefunden();
    return gespeichert ? dm.IBOQueryBankingMandat().field(QStringLiteral("ID")).asInteger() : -2;
}

const QString kRecht = QStringLiteral("xEinstellungen_GlobaleEinstellungenBearbeiten");

} // namespace

// Returns the new mandate's ID, -1 without the right, and -2 when the user cancelled or the bank
// account does not exist.
int BankingMandateNeu(db::FbTransaction *Transaktion, int BankKontoID, TSprache Sprache, bool *AusgabeErfolgt)
{
    // Cleared before the first return, so the caller reads a defined value on every path. The
    // pointer may be null.
    if (AusgabeErfolgt)
        *AusgabeErfolgt = false;
    if (!contacts::RechtVorhanden(kRecht))
        return -1;
    HourglassCursor sanduhr;
    TFO_BankingMandateNeuBearbeitenDM dm(Transaktion);
    // Set before the new mandate is created, so the record falls within the savepoint. It is
    // declared after dm, whose transaction it uses, and is therefore destroyed before it.
    db::SavepointScope savepoint(dm.AufruferTransaktion(), QStringLiteral("BankingMandateNeu"));
    contacts::GeaenderteListenNeuLaden neuLaden(dm.ZuVerwendendeTransaktion());
    dm.BankkontoOeffnen(BankKontoID);
    if (dm.IBOQueryBankkonto().isEmpty())
        return -2;
    dm.ZuVerwendendeKontaktID = dm.IBOQueryBankkonto().field(QStringLiteral("CONTACTID")).asInteger();
    dm.pub_SpracheFuerLookupDatenmengen = Sprache;
    dm.NeuenMandatAnlegen();
    // Ends the wait cursor before the modal window, which would otherwise be used under an
    // hourglass.
    sanduhr.ende();
    return mandatZeigen(dm, savepoint, AusgabeErfolgt);
}

// Returns the mandate's ID when saved, 0 when it was not opened under the lock, -1 without the
// right, and -2 when cancelled or no longer found.
int BankingMandateBearbeiten(db::FbTransaction *Transaktion, int MandatID, TSprache Sprache, bool *AusgabeErfolgt)
{
    if (AusgabeErfolgt)
        *AusgabeErfolgt = false;
    if (!contacts::RechtVorhanden(kRecht))
        return -1;
    HourglassCursor sanduhr;
    TFO_BankingMandateNeuBearbeitenDM dm(Transaktion);
    // Lives until the function returns, so the record stays locked while the window is open. Being
    // declared before the savepoint, it is released after the savepoint has ended.
    db::RecordLockScope sperre;
    // The callback switches to read-only when the record can be opened only for viewing. The query
    // is opened after this step, so the values shown are read once the lock is settled.
    if (!editors::openUnderLock(dm.ZuVerwendendeTransaktion(), QStringLiteral("BAS_CONTACT_BANKING_MANDATES"), MandatID, sperre,
                                [&] { dm.SchreibschutzAktiv = true; }, editors::Unanswered::Refuses))
        return 0;
    db::SavepointScope savepoint(dm.AufruferTransaktion(), QStringLiteral("BankingMandateBearbeiten"));
    contacts::GeaenderteListenNeuLaden neuLaden(dm.ZuVerwendendeTransaktion());
    db::FbQuery &m = dm.IBOQueryBankingMandat();
    m.param(QStringLiteral("ID")).setInteger(MandatID);
    m.open();
    if (m.isEmpty())
        return -2;
    // Without the lock the record must not go into edit state; the window then only shows it.
    if (!dm.SchreibschutzAktiv)
        m.edit();
    // Contact and account come from the mandate itself, so the caller needs to pass only its ID.
    // Both are set before the window opens, whose address choice uses the contact.
    dm.ZuVerwendendeKontaktID = m.field(QStringLiteral("CONTACTID")).asInteger();
    dm.BankkontoOeffnen(m.field(QStringLiteral("BANKING_ACCOUNTID")).asInteger());
    dm.pub_SpracheFuerLookupDatenmengen = Sprache;
    sanduhr.ende();
    return mandatZeigen(dm, savepoint, AusgabeErfolgt);
}

} // namespace ferolt::bankaccounts
