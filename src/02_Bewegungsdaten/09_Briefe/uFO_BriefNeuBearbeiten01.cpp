/*
 * Opens the letter editor window for new or existing letters and adds what only letters need:
 * their own save messages and the display of a copy's new date. The free functions all go through
 * one session object, which creates the window through fensterErzeugen when it needs one. Kind 6
 * is given to the window as well as to the session, and the two must agree.
 */
#include "uFO_BriefNeuBearbeiten01.h"

#include "uFR_BriefNeuBearbeitenFrame01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/DataSet.h"
#include <QColor>
#include <QPushButton>

namespace ferolt::letters {

namespace {

TFO_BriefNeuBearbeitenDM &sitzung()
{
    // One session for the whole program, made on first use; a second instance would not know the
    // window opened by the first.
    static TFO_BriefNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_BriefNeuBearbeiten01::TFO_BriefNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(6, Transaktion, parent)
{
    // The letter the preview shows has its tab bold and red, as in the credit-note window.
    shownTabColourSetzen(Qt::red);
    // A letter offers no linking, so the buttons for it are hidden.
    VerknuepfungsKnoepfeAusblenden();
}

void TFO_BriefNeuBearbeiten01::saveFailed(documents::TVorgangsArt Art, processing::DocumentEditingModule &Modul, std::int8_t Fehler)
{
    // The window hands in the kind of the document that failed; other kinds and other codes are
    // left without a message here.
    if (Art != 6 || Fehler != -3)
        return;
    db::DataSet *k = Modul.KopfDaten();
    // The code -3 covers two causes. A blank NAME1, or no head at all, is reported as the missing
    // recipient; otherwise the content must be what is missing.
    const bool ohneName = !k || k->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty();
    MeldungHinweis(ohneName ? QStringLiteral("Für diesen Brief wurde kein Kontakt angegeben. Bitte geben Sie mindestens den "
                                             "Nachnamen des Empfängers ein.")
                            : QStringLiteral("Dieser Brief hat keinen Inhalt. Damit ein Brief gespeichert werden kann, muss der "
                                             "Inhalt des Briefes gefüllt sein."));
}

void TFO_BriefNeuBearbeiten01::copyStamp(processing::DocumentEditingModule &Kopie, const QString & /*QuellNummer*/)
{
    // The family stamped the copy (new, today, unlocked); a letter writes no history, its frame
    // only shows the stamped date.
    if (auto *f = dynamic_cast<TFR_BriefNeuBearbeitenFrame01 *>(Kopie.Frame()))
        f->KopfAnzeigen();
}

TFO_BriefNeuBearbeitenDM::TFO_BriefNeuBearbeitenDM() : documenteditors::DocumentEditorSession(6) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_BriefNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_BriefNeuBearbeiten01>(Transaktion);
}

int BriefNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int BriefBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void BriefEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::letters
