/*
 * Asks whether the program may use its online services and keeps the answer in the INI file and in
 * the running installation's settings. OnlineErlaubnisAbfragen is the way in: it can skip the
 * question when an answer is stored, otherwise it runs the dialog modally. The constructor
 * preselects the setting in force, a click marks the data as changed, and done decides whether the
 * dialog may close and whether speichern runs. The stored text and the flag in memory are written
 * together, so the choice takes effect without a restart.
 */
#include "uFO_OnlineErlaubnisAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ferolt::onlineupdate {

namespace {
// Section and key are shared by the check for a stored answer and by the write; if they differed,
// the question would come back although it had been answered.
const QString Sektion = QStringLiteral("System Configuration");
const QString Schluessel = QStringLiteral("OnlineDiensteAktivieren");

// Empty while the global object or its paths do not exist yet.
QString iniDatei()
{
    TGlobal *g = Global();
    return g && g->glPfade ? g->glPfade->iniDateiName() : QString();
}

// Without an installation object the answer is false, so the dialog then opens with "Nein"
// selected.
bool erlaubt()
{
    TGlobal *g = Global();
    return g && g->glInstallation && g->glInstallation->isOnlineDiensteNutzen;
}
} // namespace

TFO_OnlineErlaubnisAnzeigen01::TFO_OnlineErlaubnisAnzeigen01(QWidget *parent) : FeroltForm(parent)
{
    setObjectName(QStringLiteral("FO_OnlineErlaubnisAnzeigen01"));
    setWindowTitle(QStringLiteral("Onlinedienste"));
    setProperty("HelpContext", 100);
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Soll eine Verbindung zum Internet hergestellt werden? "), this);
    auto *g = new QVBoxLayout(gruppe);
    // Captures by reference, which holds because it is called only inside this constructor. The
    // word wrap keeps the long paragraphs from stretching the dialog to their full line length.
    const auto text = [&](const QString &t) {
        auto *l = new QLabel(t, gruppe);
        l->setWordWrap(true);
        g->addWidget(l);
    };
    text(QStringLiteral("Die Ferolt Warenwirtschaft kann Ihnen folgende, zusätzliche Funktionen und Dienste bereitstellen, wenn "
                        "Sie über einen Internetanschluss verfügen:\n\n"
                        "1. Prüfung auf neue Versionen mit Hilfe des Online-Updates\n"
                        "Dabei wird eine Verbindung zu einem Server hergestellt, der die aktuelle Programmversion bereithält.\n\n"
                        "2. Abgleich der aktuellen Wechselkurse für Fremdwährungen\n"
                        "Dabei wird eine Verbindung zu einem Server der Zentralbank hergestellt, deren tägliche Kurse gelesen "
                        "und gespeichert werden."));
    text(QStringLiteral("HINWEIS: Bei allen Übertragungen aus dem Internet werden keine benutzerbezogenen Daten an die "
                        "kontaktierten Server gesendet. Die Verbindungen dienen ausschließlich dem Abruf von Informationen."));
    text(QStringLiteral("Möchten Sie die zusätzlichen Funktionen nutzen?"));
    cxRadioButtonOnline = new QRadioButton(QStringLiteral("Ja, ich möchte die zusätzlichen Onlinedienste nutzen."), gruppe);
    cxRadioButtonOffline = new QRadioButton(QStringLiteral("Nein, es soll keine Verbindung zum Internet aufgebaut werden."), gruppe);
    auto *wahl = new QButtonGroup(this);
    wahl->addButton(cxRadioButtonOnline);
    wahl->addButton(cxRadioButtonOffline);
    g->addWidget(cxRadioButtonOnline);
    g->addWidget(cxRadioButtonOffline);
    layout->addWidget(gruppe);
    const ferolt::ui::SaveCancelRow knoepfe =
        ferolt::ui::addSaveCancelRow(this, layout, editors::ResultAbort, QStringLiteral("Übernehmen"));
    // Enter therefore applies the selection shown, even when nothing was clicked.
    knoepfe.saveButton->setDefault(true);
    ActionUebernehmen = knoepfe.saveAction;
    ActionAbbrechen = knoepfe.cancelAction;
    (erlaubt() ? cxRadioButtonOnline : cxRadioButtonOffline)->setChecked(true);
    // buttonClicked reports user clicks, not setChecked, so the preselection does not count as a
    // change.
    connect(wahl, &QButtonGroup::buttonClicked, this, [this] { DatenWurdenGeaendert = true; });
    // Comes last, as the size hint must already include the texts and the button row.
    setFixedSize(sizeHint());
}

void TFO_OnlineErlaubnisAnzeigen01::speichern()
{
    const bool online = cxRadioButtonOnline->isChecked();
    // The choice holds for this run all the same; a failed write is said, or the next start would
    // quietly go back to the stored choice (online services on again after "Nein").
    if (!IniWertSchreiben(iniDatei(), Sektion, Schluessel, online ? QStringLiteral("True") : QStringLiteral("False")))
        MeldungFehler(QStringLiteral("Die Einstellung konnte nicht gespeichert werden (Datei \"%1\"). Sie gilt nur, bis die Ferolt "
                                     "Warenwirtschaft beendet wird.")
                          .arg(iniDatei()));
    // Runs after a failed write too; without an installation object only the file carries the
    // choice.
    if (TGlobal *g = Global(); g && g->glInstallation)
        g->glInstallation->isOnlineDiensteNutzen = online;
}

// In Qt both accept and reject end in done, so each way of closing passes this one decision.
void TFO_OnlineErlaubnisAnzeigen01::done(int result)
{
    const int ende = editors::closingDecision(result, DatenWurdenGeaendert, [] { return true; });
    // A negative decision keeps the dialog open: nothing is saved and the base class is not
    // called.
    if (ende < 0)
        return;
    // Saved before the base call ends the modal loop, so the caller of exec already finds the new
    // setting.
    if (ende == QDialog::Accepted)
        speichern();
    FeroltForm::done(ende);
}

// 0 means the question is answered, not that online services are allowed: a stored "False" or an
// accepted "Nein" gives 0 as well. 254 means the dialog was left without accepting.
std::uint8_t OnlineErlaubnisAbfragen(bool nurWennNichtGesetzt)
{
    HourglassCursor sanduhr;
    // Only the presence of a value counts; one made of blanks is treated as not set and the
    // question is asked.
    if (nurWennNichtGesetzt && !IniWertLesen(iniDatei(), Sektion, Schluessel).trimmed().isEmpty())
        return 0;
    TFO_OnlineErlaubnisAnzeigen01 dialog(QApplication::activeWindow());
    // Ended before exec, which blocks until the user has decided; the wait cursor would otherwise
    // stay over the dialog.
    sanduhr.ende();
    return dialog.exec() == QDialog::Accepted ? 0 : 254;
}

} // namespace ferolt::onlineupdate
