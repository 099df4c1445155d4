/*
 * Lets the user pick one of two known fax numbers or type another, together with the printer
 * driver and the marks around the number. The constructor fills the form from a shared data object
 * and the user's configuration. On confirmation done() validates the input and writes the
 * formatted number and the driver name back into that object. The free function at the end owns
 * the object, runs the form modally and copies the two results out only after a confirmation.
 */
#include "uFO_FaxnummerAuswahlAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/PickList.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Differs from QDialog::Accepted (1), so done() skips the checks and the writing of results, and
// the calling function turns it into 255.
constexpr int ErgebnisAbbrechenFaxnummerAuswahlAnzeigen = 3;
// Only label text for a missing number. It cannot become the result, because the radio button
// showing it is disabled and done() reads the number from the data object, not from the label.
const QString KeineAngabe = QStringLiteral("(keine Angabe)");
} // namespace

TFO_FaxnummerAuswahlAnzeigen01::TFO_FaxnummerAuswahlAnzeigen01(TFO_FaxnummerAuswahlAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_FaxnummerAuswahlAnzeigen01"));
    setWindowTitle(QStringLiteral("Faxnummerauswahl"));
    auto *layout = new QVBoxLayout(this);

    auto *optionen = new QGroupBox(QStringLiteral("Optionen"), this);
    auto *o = new QVBoxLayout(optionen);
    auto *erklaerung = new QLabel(
        QStringLiteral("An dieser Stelle haben Sie die Übersicht über die Faxnummern, die zum aktuellen Vorgang ermittelt "
                       "werden konnten.\n\nSofern angegeben, können Sie entweder die Faxnummer des Ansprechpartners wählen "
                       "oder die Faxnummer, die bei der ausgewählten Anschrift hinterlegt wurde.\n\nSie haben allerdings "
                       "auch noch die Möglichkeit, eine andere Faxnummer direkt einzugeben."),
        optionen);
    erklaerung->setWordWrap(true);
    o->addWidget(erklaerung);
    cxRadioButtonFax_Ansprechpartner = new QRadioButton(optionen);
    cxRadioButtonFax_Ansprechpartner->setObjectName(QStringLiteral("cxRadioButtonFax_Ansprechpartner"));
    cxRadioButtonFax_Anschrift = new QRadioButton(optionen);
    cxRadioButtonFax_Anschrift->setObjectName(QStringLiteral("cxRadioButtonFax_Anschrift"));
    cxRadioButtonFax_Abweichend = new QRadioButton(QStringLiteral("Abweichende Faxnummer: "), optionen);
    cxRadioButtonFax_Abweichend->setObjectName(QStringLiteral("cxRadioButtonFax_Abweichend"));
    cxTextEditFax_Abweichend = new QLineEdit(optionen);
    cxTextEditFax_Abweichend->setObjectName(QStringLiteral("cxTextEditFax_Abweichend"));
    cxTextEditFax_Abweichend->setToolTip(
        // Spelled right (the old text read "die zuverwendende Faxnummer").
        QStringLiteral("Geben Sie hier die zu verwendende Faxnummer ein.\n\nErlaubt sind:\n- Zahlen von 0 bis 9\n- \"+\" "
                       "(nur an erster Stelle)\n- \"-\" (nicht an erster oder letzter Stelle)\n- Leerzeichen"));
    o->addWidget(cxRadioButtonFax_Ansprechpartner);
    o->addWidget(cxRadioButtonFax_Anschrift);
    auto *abweichend = new QHBoxLayout;
    abweichend->addWidget(cxRadioButtonFax_Abweichend);
    abweichend->addWidget(cxTextEditFax_Abweichend, 1);
    o->addLayout(abweichend);
    layout->addWidget(optionen);

    auto *treiber = new QGroupBox(QStringLiteral("Faxdruckertreiber"), this);
    auto *t = new QFormLayout(treiber);
    cxComboBoxFaxDruckerTreiber = new QComboBox(treiber);
    cxComboBoxFaxDruckerTreiber->setObjectName(QStringLiteral("cxComboBoxFaxDruckerTreiber"));
    cxComboBoxFaxDruckerTreiber->setEditable(false);
    t->addRow(QStringLiteral("Fax-Druckertreiber:"), cxComboBoxFaxDruckerTreiber);
    auto *treiberText = new QLabel(
        QStringLiteral("Der Fax-Druckertreiber erkennt die Faxnummer im gedruckten Dokument an den Merkmalen, die vor "
                       "und hinter der Faxnummer stehen. Geben Sie hier die Merkmale an, die Ihr Fax-Druckertreiber "
                       "erwartet."),
        treiber);
    treiberText->setWordWrap(true);
    t->addRow(treiberText);
    cxTextEditFaxErkennungVorne = new QLineEdit(treiber);
    cxTextEditFaxErkennungVorne->setObjectName(QStringLiteral("cxTextEditFaxErkennungVorne"));
    cxTextEditFaxErkennungHinten = new QLineEdit(treiber);
    cxTextEditFaxErkennungHinten->setObjectName(QStringLiteral("cxTextEditFaxErkennungHinten"));
    t->addRow(QStringLiteral("Merkmal vor der Faxnummer:"), cxTextEditFaxErkennungVorne);
    t->addRow(QStringLiteral("Merkmal hinter der Faxnummer:"), cxTextEditFaxErkennungHinten);
    layout->addWidget(treiber);

    const ferolt::ui::SaveCancelRow zeile = ferolt::ui::addSaveCancelRow(this, layout, ErgebnisAbbrechenFaxnummerAuswahlAnzeigen, QStringLiteral("Ok"));
    ActionAbbrechen = zeile.cancelAction;
    ActionUebernehmen = zeile.saveAction;
    BalloonHint = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*BalloonHint);
    ferolt::ui::EnterAsTab::install(this);

    // The driver list and the marks of the user's configuration; the marks typed here serve
    // this output only.
    const TKonfiguration *k = Global() ? Global()->glKonfiguration.get() : nullptr;
    // Each step of this chain may yield null. Without a configuration the form still opens, with
    // the single prompt entry in the driver list and empty marks, but EingabenPruefen() then
    // refuses every confirmation because no driver can be chosen.
    const ferolt::configuration::TFaxDruckerTreiber *fax = k ? k->FaxDruckerTreiber() : nullptr;
    ferolt::ui::PickItemList drucker;
    if (fax)
        fax->ComboboxFuellen(drucker);
    else
        drucker.add(QStringLiteral("(Druckertreiber auswählen)"), QVariant());
    // Index 0 counts as "nothing chosen" throughout this form, so the real drivers have to follow
    // from index 1 on.
    cxComboBoxFaxDruckerTreiber->addItems(drucker.descriptions());
    const int gewaehlt = fax && !fax->fdtNameDesAusgewaehltenDruckers.isEmpty()
                             ? cxComboBoxFaxDruckerTreiber->findText(fax->fdtNameDesAusgewaehltenDruckers)
                             : -1;
    // findText() gives -1 for a name that is not in the list. A saved driver found at position 3
    // is selected as 3, while -1 and 0 both end at entry 0, which makes the user choose before
    // confirming.
    cxComboBoxFaxDruckerTreiber->setCurrentIndex(gewaehlt > 0 ? gewaehlt : 0);
    if (fax) {
        cxTextEditFaxErkennungVorne->setText(fax->fdtMerkmalVorne);
        cxTextEditFaxErkennungHinten->setText(fax->fdtMerkmalHinten);
    }

    // Puts the number behind its label and disables the choice if there is none. An empty contact
    // person's number reads "Faxnummer des Ansprechpartners: (keine Angabe)" and cannot be
    // clicked.
    const auto nummer = [](QRadioButton *radio, const QString &text, const QString &wert) {
        radio->setText(text + (wert.isEmpty() ? KeineAngabe : wert));
        radio->setEnabled(!wert.isEmpty());
    };
    nummer(cxRadioButtonFax_Ansprechpartner, QStringLiteral("Faxnummer des Ansprechpartners: "), m_dm.pub_FaxnummerAnsprechpartner);
    nummer(cxRadioButtonFax_Anschrift, QStringLiteral("Faxnummer zur Anschrift: "), m_dm.pub_FaxnummerAnschrift);
    // Preselects the first number available: contact person, then address, then typed input. With
    // only an address number the second button is set. The order ensures that a disabled button is
    // not preselected.
    if (!m_dm.pub_FaxnummerAnsprechpartner.isEmpty())
        cxRadioButtonFax_Ansprechpartner->setChecked(true);
    else if (!m_dm.pub_FaxnummerAnschrift.isEmpty())
        cxRadioButtonFax_Anschrift->setChecked(true);
    else
        cxRadioButtonFax_Abweichend->setChecked(true);
    // Connected after the preselection, so that does not trigger the slot; the explicit call below
    // sets the first state instead. Changing the choice toggles two buttons and runs the slot
    // twice, which ends the same because it reads the current state each time.
    for (QRadioButton *r : {cxRadioButtonFax_Ansprechpartner, cxRadioButtonFax_Anschrift, cxRadioButtonFax_Abweichend})
        connect(r, &QRadioButton::toggled, this, [this] { EingabeFeldFreischalten(); });
    EingabeFeldFreischalten();
}

TFO_FaxnummerAuswahlAnzeigen01::~TFO_FaxnummerAuswahlAnzeigen01() = default;

// Makes the free input usable only while its radio button is chosen. Enabling comes before
// setFocus() because a disabled widget does not accept the focus. Text already typed stays in the
// field when it is disabled.
void TFO_FaxnummerAuswahlAnzeigen01::EingabeFeldFreischalten()
{
    const bool abweichend = cxRadioButtonFax_Abweichend->isChecked();
    cxTextEditFax_Abweichend->setEnabled(abweichend);
    if (abweichend)
        cxTextEditFax_Abweichend->setFocus();
}

// Checks the input in a fixed order: characters of the typed number, chosen driver, missing
// number. The first failure is reported and ends the check, so the user sees one message at a
// time.
bool TFO_FaxnummerAuswahlAnzeigen01::EingabenPruefen()
{
    const QString getippt = cxTextEditFax_Abweichend->text();
    // The text passes only if the cleaning routine returns it unchanged. Input that would need
    // correcting is refused and left as typed, not silently altered.
    if (ferolt::contacts::TelefonnummerBereinigen(getippt) != getippt) {
        // The edit field is registered under "Fax" and the error is reported under the same name.
        // The two have to match for the error to be tied to the field.
        TSteuerElementFeldNamenZuOrdnung zuordnung;
        zuordnung.Add(cxTextEditFax_Abweichend, QStringLiteral("Fax"));
        zuordnung.AddFehler(QStringLiteral("Fax"));
        showValidationErrors(zuordnung, *BalloonHint, QStringLiteral("Fax"));
        return false;
    }
    // The placeholder would reach the printer as its name, an empty number the fax driver.
    if (cxComboBoxFaxDruckerTreiber->currentIndex() <= 0) {
        MeldungEingabeUnvollstaendig(QStringLiteral("Fax-Druckertreiber"));
        cxComboBoxFaxDruckerTreiber->setFocus();
        return false;
    }
    // Needed only for the typed number, as the other two buttons are enabled only when their
    // number is not empty. Trimming makes an entry of blanks count as missing.
    if (cxRadioButtonFax_Abweichend->isChecked() && getippt.trimmed().isEmpty()) {
        MeldungEingabeUnvollstaendig(QStringLiteral("Fax"));
        cxTextEditFax_Abweichend->setFocus();
        return false;
    }
    return true;
}

void TFO_FaxnummerAuswahlAnzeigen01::done(int result)
{
    // Runs for every result, so a hint from an earlier failed check does not stay on screen when
    // the form closes or is checked again.
    BalloonHint->hideBalloon();
    // Only a confirmation is checked: cancelling always leaves, whatever was typed.
    if (result == QDialog::Accepted) {
        // Returning without calling the base class keeps the dialog open with the input intact,
        // and nothing has been written to the data object yet.
        if (!EingabenPruefen())
            return;
        // The three buttons share one parent and exclude each other, so when neither of the first
        // two is checked the typed number is the one meant.
        const QString nummer = cxRadioButtonFax_Ansprechpartner->isChecked() ? m_dm.pub_FaxnummerAnsprechpartner
                               : cxRadioButtonFax_Anschrift->isChecked()     ? m_dm.pub_FaxnummerAnschrift
                                                                             : cxTextEditFax_Abweichend->text();
        // The stored number already includes the marks from the two fields, so callers receive the
        // text for the printed document and not the bare number.
        m_dm.pub_ZuVerwendendeFaxnummer = ferolt::configuration::TFaxDruckerTreiber::FormatiereFaxNummer(
            nummer, cxTextEditFaxErkennungVorne->text(), cxTextEditFaxErkennungHinten->text());
        m_dm.pub_ZuVerwendenderFaxDruckertreiber = cxComboBoxFaxDruckerTreiber->currentText();
    }
    // Ends exec(), so the results have to be in the data object before this call.
    FeroltForm::done(result);
}

void TFO_FaxnummerAuswahlAnzeigen01::keyPressEvent(QKeyEvent *event)
{
    // A key press that reaches the form removes the hint first, then gets its normal handling.
    BalloonHint->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

std::uint8_t FaxnummerAuswahlAnzeigen(const QString &FaxnummerAnsprechpartner, const QString &FaxnummerAnschrift,
                                      QString &ZuVerwendendeFaxnummer, QString &ZuVerwendenderFaxDruckertreiber)
{
    // The wait cursor covers only the building of the form. It is ended before exec(), otherwise
    // it would stay while the user makes the choice.
    HourglassCursor sanduhr;
    TFO_FaxnummerAuswahlAnzeigenDM dm;
    dm.pub_FaxnummerAnsprechpartner = FaxnummerAnsprechpartner;
    dm.pub_FaxnummerAnschrift = FaxnummerAnschrift;
    // The form keeps a reference to dm, so dm is declared first and destroyed last.
    TFO_FaxnummerAuswahlAnzeigen01 fenster(dm, QApplication::activeWindow());
    sanduhr.ende();
    // Everything except Accepted, including the cancel result 3, returns here before the output
    // parameters are touched.
    if (fenster.exec() != QDialog::Accepted)
        return 255;
    ZuVerwendendeFaxnummer = dm.pub_ZuVerwendendeFaxnummer;
    ZuVerwendenderFaxDruckertreiber = dm.pub_ZuVerwendenderFaxDruckertreiber;
    return 0;
}
