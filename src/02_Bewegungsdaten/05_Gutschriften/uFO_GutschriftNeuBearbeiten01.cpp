/*
 * Opens credit notes in the shared document editor, adding only what differs for kind 4. The free
 * functions pass each request to one session object, which creates the window through
 * fensterErzeugen when the shared code asks for it. The installation connects these entries and
 * the handler for failed saves, so it must run before other code uses them.
 */
#include "uFO_GutschriftNeuBearbeiten01.h"

#include "uFR_GutschriftNeuBearbeitenFrame01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/editors/HeadPanels.h"
#include "documents/processing/DocumentEditingModule.h"
#include "platform/db/DataSet.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"

#include <QPushButton>
#include <QTabWidget>

namespace ferolt::creditnotes {

namespace {

// Created on the first call and kept until the program ends, so new, edit and installation all
// work on the same session.
TFO_GutschriftNeuBearbeitenDM &sitzung()
{
    static TFO_GutschriftNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_GutschriftNeuBearbeiten01::TFO_GutschriftNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(4, Transaktion, parent)
{
    // Credit notes are converted into nothing.
    ButtonUmwandeln->hide();
    setMinimumSize(1024, 740);
    shownTabColourSetzen(Qt::red);
}

bool TFO_GutschriftNeuBearbeiten01::linkedKind(documents::TVorgangsArt Art) const
{
    return Art == 0 || Art == 1 || Art == 2 || Art == 3 || Art == 7 || Art == 8;
}

// Starts from the base texts and replaces only the two that name the collective credit note; the
// others stay as the base gives them.
TFO_GutschriftNeuBearbeiten01::UmwandlungsTexte TFO_GutschriftNeuBearbeiten01::umwandlungsTexte() const
{
    UmwandlungsTexte t = DocumentEditorWindow::umwandlungsTexte();
    t.QuellenGesperrt = QStringLiteral("Die Sammel-Gutschrift kann nicht erstellt werden, weil mindestens einer der ausgewählten "
                                       "Quell-Vorgänge von einem anderen Benutzer bearbeitet wird.");
    t.SammelFehler = QStringLiteral("Die Sammel-Gutschrift konnte nicht erstellt werden.");
    return t;
}

TFO_GutschriftNeuBearbeitenDM::TFO_GutschriftNeuBearbeitenDM() : documenteditors::DocumentEditorSession(4) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_GutschriftNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_GutschriftNeuBearbeiten01>(Transaktion);
}

int GutschriftNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int GutschriftBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void GutschriftEintraegeInstallieren()
{
    sitzung().eintraegeInstallieren();
    // Set for the kind and not for the window, so the messages also appear when another kind's
    // window saves a credit note.
    documenteditors::hostedKindRules(4).SpeichernFehlgeschlagen = GutschriftSpeichernFehlerMelden;
}

// By the module's code, not by the head again: a total of -0.40 is negative, not empty.
void GutschriftSpeichernFehlerMelden(processing::DocumentEditingModule &Modul, std::int8_t Code)
{
    // Code -3 is refined before it is reported, and the recipient goes before the condition. A
    // NAME1 of blanks turns it into -4; with a name but condition 0 it becomes -5; with both
    // present it stays -3. If the head data is missing, closed or lacks the field, that test is
    // skipped. Other codes pass unchanged.
    db::DataSet *k = Modul.KopfDaten();
    // Without a recipient that is what is missing first, also when no position is filled yet.
    if (Code == -3 && k && k->isOpen() && k->findField(QStringLiteral("NAME1")) &&
        k->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty())
        Code = -4;
    // Empty positions are named only once a condition is chosen; without one its field is shown first.
    else if (Code == -3 && k && k->isOpen() && k->findField(QStringLiteral("PAYMENT_CONDITIONID")) &&
             k->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger() <= 0)
        Code = -5;
    switch (Code) {
    case -3:
        MeldungHinweis(QStringLiteral("Diese Gutschrift enthält nur leere Positionen. Damit eine Gutschrift abgespeichert werden kann, "
                                      "muss mindestens eine Position gefüllt sein."));
        break;
    case -4:
        MeldungHinweis(QStringLiteral("Für diese Gutschrift wurde kein Kunde angegeben. Bitte geben Sie mindestens den Nachnamen des "
                                      "Empfängers ein."));
        break;
    case -6:
        MeldungHinweis(QStringLiteral("Der Gesamtbetrag dieser Gutschrift ist negativ. Es können keine negativen Gutschriften "
                                      "gespeichert werden."));
        break;
    case -5:
        documenteditors::ZahlungskonditionFehlerZeigen(Modul);
        break;
    default:
        break; // -8: the post failure was told where it happened
    }
}

} // namespace ferolt::creditnotes
