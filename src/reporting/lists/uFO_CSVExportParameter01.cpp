/*
 * Asks the user for the CSV format and hands the answer back through a copy of the caller's
 * options. CSVExportParameterDialogAnzeigen puts that copy into a data object which the dialog
 * holds by reference. The constructor fills the controls from the user's stored choice or, failing
 * that, from the copy. On confirmation done() checks the entries, writes them to the data object
 * and stores them; only then does the caller's own structure change.
 */
#include "uFO_CSVExportParameter01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DialogZustandSpeicher.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Differs from QDialog::Accepted (1), so cancelling skips the checks in done() and the caller gets
// 255.
constexpr int ErgebnisAbbrechen = 3;
// Restoring and saving must use the same name, or a saved choice is not found again.
const QString Speichername = QStringLiteral("FO_CSVExportParameter01");
} // namespace

TFO_CSVExportParameter01::TFO_CSVExportParameter01(TFO_CSVExportParameterDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_CSVExportParameter01"));
    setWindowTitle(QStringLiteral("CSV-Exportparameter"));
    resize(541, 415);
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Parameter"), this);
    auto *g = new QVBoxLayout(gruppe);
    auto *text = new QLabel(
        QStringLiteral("An dieser Stelle haben Sie die Möglichkeit festzulegen, in welchem Format die gewünschten Daten "
                       "exportiert werden können.\n\nDies hängt in der Regel davon ab, in welchem Format diese Daten in "
                       "einem anderen Programm importiert werden können. Da es dabei je nach Hersteller unterschiedliche "
                       "Anforderungen geben kann, können Sie vor jedem Export angeben, welche Trennzeichen und "
                       "Texterkennungszeichen verwendet werden sollen."),
        gruppe);
    text->setWordWrap(true);
    g->addWidget(text);
    // The object name is also the key under which the button's state is stored, so renaming one
    // loses the users' saved choice. The shared parent makes the radio buttons exclude one
    // another.
    const auto radio = [gruppe, g](const char *name, const QString &caption) {
        auto *r = new QRadioButton(caption, gruppe);
        r->setObjectName(QLatin1String(name));
        g->addWidget(r);
        return r;
    };
    cxRadioButtonTabstopp = radio("cxRadioButtonTabstopp", QStringLiteral("Tabstopp als Trennzeichen verwenden"));
    cxRadioButtonSemikolon = radio("cxRadioButtonSemikolon", QStringLiteral("Semikolon als Trennzeichen verwenden"));
    // Keeps one separator selected even if the options name none: Qt ignores setChecked(false) on
    // the checked button of an exclusive group. With only Trennzeichen_Komma set, the semicolon
    // stays on until the comma is checked and replaces it.
    cxRadioButtonSemikolon->setChecked(true);
    cxRadioButtonKomma = radio("cxRadioButtonKomma", QStringLiteral("Komma als Trennzeichen verwenden"));
    cxRadioButtonLeerzeichen = radio("cxRadioButtonLeerzeichen", QStringLiteral("Leerzeichen als Trennzeichen verwenden"));
    cxRadioButtonAnderes = radio("cxRadioButtonAnderes", QStringLiteral("Anderes Zeichen als Trennzeichen verwenden"));
    cxTextEditAnderesTrennzeichen = new QLineEdit(gruppe);
    cxTextEditAnderesTrennzeichen->setObjectName(QStringLiteral("cxTextEditAnderesTrennzeichen"));
    cxTextEditAnderesTrennzeichen->setEnabled(false);
    cxTextEditAnderesTrennzeichen->setToolTip(
        QStringLiteral("Geben Sie hier das Trennzeichen ein,\ndas beim Export verwendet werden soll."));
    g->addWidget(cxTextEditAnderesTrennzeichen);
    auto *form = new QFormLayout;
    cxTextEditTexterkennungszeichen = new QLineEdit(gruppe);
    cxTextEditTexterkennungszeichen->setObjectName(QStringLiteral("cxTextEditTexterkennungszeichen"));
    cxTextEditTexterkennungszeichen->setToolTip(
        QStringLiteral("Geben Sie hier das Texterkennungszeichen ein,\ndas beim Export verwendet werden soll."));
    form->addRow(QStringLiteral("Texterkennungszeichen"), cxTextEditTexterkennungszeichen);
    g->addLayout(form);
    cxCheckBoxZeilenumbruecheEntfernen = new QCheckBox(QStringLiteral("Zeilenumbrüche entfernen"), gruppe);
    cxCheckBoxZeilenumbruecheEntfernen->setObjectName(QStringLiteral("cxCheckBoxZeilenumbruecheEntfernen"));
    g->addWidget(cxCheckBoxZeilenumbruecheEntfernen);
    g->addStretch(1);
    layout->addWidget(gruppe, 1);

    const ferolt::ui::SaveCancelRow zeile = ferolt::ui::addSaveCancelRow(this, layout, ErgebnisAbbrechen, QStringLiteral("Ok"));
    ActionAbbrechen = zeile.cancelAction;
    ActionUebernehmen = zeile.saveAction;
    BalloonHint = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*BalloonHint);
    ferolt::ui::EnterAsTab::install(this);

    // Connected before the state is restored, so that a restored selection runs through it as
    // well. Leaving the choice empties the field, which keeps a separator typed earlier from being
    // exported along with another selection.
    connect(cxRadioButtonAnderes, &QRadioButton::toggled, this, [this](bool an) {
        cxTextEditAnderesTrennzeichen->setEnabled(an);
        if (an)
            cxTextEditAnderesTrennzeichen->setFocus();
        else
            cxTextEditAnderesTrennzeichen->clear();
    });

    // Takes pointers to the finished controls, so it comes after their creation. A new control is
    // remembered only if it is listed here.
    cxPropertiesStoreCSVExportParameter = std::make_unique<TDialogZustandSpeicher>(
        QStringLiteral("cxPropertiesStoreCSVExportParameter"),
        QList<QAbstractButton *>{cxRadioButtonTabstopp, cxRadioButtonSemikolon, cxRadioButtonKomma, cxRadioButtonLeerzeichen,
                                 cxRadioButtonAnderes, cxCheckBoxZeilenumbruecheEntfernen},
        QList<QLineEdit *>{cxTextEditAnderesTrennzeichen, cxTextEditTexterkennungszeichen});
    // A stored choice wins over the options passed in; those are shown only when nothing could be
    // restored.
    if (cxPropertiesStoreCSVExportParameter->Wiederherstellen(Speichername) != 0) {
        const TExportOptionenCSV &o = m_dm.pub_ExportOptionenCSV;
        cxRadioButtonTabstopp->setChecked(o.Trennzeichen_Tabstopp);
        cxRadioButtonSemikolon->setChecked(o.Trennzeichen_Semikolon);
        cxRadioButtonKomma->setChecked(o.Trennzeichen_Komma);
        cxRadioButtonLeerzeichen->setChecked(o.Trennzeichen_Leerzeichen);
        cxRadioButtonAnderes->setChecked(o.Trennzeichen_Anderes);
        // Set after the radio buttons, because their toggled handler may clear this field.
        cxTextEditAnderesTrennzeichen->setText(o.Trennzeichen_Anderes_Inhalt);
        cxTextEditTexterkennungszeichen->setText(o.Texterkennungszeichen);
        cxCheckBoxZeilenumbruecheEntfernen->setChecked(o.ZeilenumbruecheEntfernen);
    }
    // toggled fires only on a change, so the field is matched once more to the final selection.
    cxTextEditAnderesTrennzeichen->setEnabled(cxRadioButtonAnderes->isChecked());
    // These names tie each edit to the errors that EingabenPruefen reports under the same names.
    m_dm.SteuerElementZuordnung.Add(cxTextEditAnderesTrennzeichen, QStringLiteral("AnderesTrennzeichen"));
    m_dm.SteuerElementZuordnung.Add(cxTextEditTexterkennungszeichen, QStringLiteral("Texterkennungszeichen"));
}

// Defined here because the unique_ptr needs the complete TDialogZustandSpeicher to delete it; the
// header only declares that class.
TFO_CSVExportParameter01::~TFO_CSVExportParameter01() = default;

// Collects all errors before showing them and names the first one. With "Anderes" selected and
// both edits empty, two errors are recorded and "Anderes Trennzeichen" is the field passed on. The
// text qualifier is required whatever the separator.
bool TFO_CSVExportParameter01::EingabenPruefen()
{
    TSteuerElementFeldNamenZuOrdnung &z = m_dm.SteuerElementZuordnung;
    // Without this, errors from an earlier attempt would still count and the dialog could not be
    // confirmed.
    z.FehlerEintraegeLoeschen();
    QString erstesFeld;
    if (cxRadioButtonAnderes->isChecked() && cxTextEditAnderesTrennzeichen->text().isEmpty()) {
        z.AddFehler(QStringLiteral("AnderesTrennzeichen"));
        erstesFeld = QStringLiteral("Anderes Trennzeichen");
    }
    if (cxTextEditTexterkennungszeichen->text().isEmpty()) {
        z.AddFehler(QStringLiteral("Texterkennungszeichen"));
        if (erstesFeld.isEmpty())
            erstesFeld = QStringLiteral("Texterkennungszeichen");
    }
    if (z.FehlerAnzahl() == 0)
        return true;
    showValidationErrors(z, *BalloonHint, erstesFeld);
    return false;
}

void TFO_CSVExportParameter01::done(int result)
{
    BalloonHint->hideBalloon();
    // Only a confirmation is checked: cancelling always leaves with the caller's options.
    if (result == QDialog::Accepted) {
        // Returning without calling the base class keeps the dialog open for correction.
        if (!EingabenPruefen())
            return;
        TExportOptionenCSV &o = m_dm.pub_ExportOptionenCSV;
        o.Trennzeichen_Tabstopp = cxRadioButtonTabstopp->isChecked();
        o.Trennzeichen_Semikolon = cxRadioButtonSemikolon->isChecked();
        o.Trennzeichen_Komma = cxRadioButtonKomma->isChecked();
        o.Trennzeichen_Leerzeichen = cxRadioButtonLeerzeichen->isChecked();
        o.Trennzeichen_Anderes = cxRadioButtonAnderes->isChecked();
        o.Trennzeichen_Anderes_Inhalt = cxTextEditAnderesTrennzeichen->text();
        o.Texterkennungszeichen = cxTextEditTexterkennungszeichen->text();
        o.ZeilenumbruecheEntfernen = cxCheckBoxZeilenumbruecheEntfernen->isChecked();
        // Reached only with checked entries, so an incomplete choice never replaces the stored
        // one.
        cxPropertiesStoreCSVExportParameter->Speichern(Speichername);
    }
    FeroltForm::done(result);
}

// Receives the keys the focused control leaves unhandled; the hint goes away before the base class
// acts on them.
void TFO_CSVExportParameter01::keyPressEvent(QKeyEvent *event)
{
    BalloonHint->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

int CSVExportParameterDialogAnzeigen(TExportOptionenCSV &Optionen)
{
    HourglassCursor sanduhr;
    // Declared before the window, which refers to it, so that it is destroyed after it.
    TFO_CSVExportParameterDM dm;
    dm.pub_ExportOptionenCSV = Optionen;
    TFO_CSVExportParameter01 fenster(dm, QApplication::activeWindow());
    // The hourglass covers only the construction; it has to end before exec() waits for the user.
    sanduhr.ende();
    if (fenster.exec() != QDialog::Accepted)
        return 255;
    Optionen = dm.pub_ExportOptionenCSV;
    return 0;
}
