/*
 * Lets the user edit the header fields of a payment already stored, in a modal dialog over the
 * data module. ZahlungskopfBearbeiten checks the right, takes the record lock, opens the
 * transaction, loads the payment and runs the dialog. The fields go back into Kopf only when done
 * is called with Accepted and uebernehmen agrees; the database is written after the dialog has
 * closed. The transaction is ended before the lock is released.
 */
#include "uFO_ZahlungskopfAusVorgangNeuBearbeiten01.h"
#include "platform/ui/DateEdit.h"

#include "ZahlungsTexte.h"
#include "uFO_ZahlungsZuordnungsOptionen01.h"
#include "uFR_ZahlungenZuVorgangVerwalten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::payments {

namespace {
// Used inside the dialog to tell cancelling from saving; done turns it into Rejected, so exec does
// not return it.
constexpr int AbbrechenErgebnisZahlungskopfAusVorgangNeuBearbeiten = 3;
TFO_HauptdatenModulDM &hdmZahlungskopfAusVorgangNeuBearbeiten() { return *TFO_HauptdatenModulDM::instance(); }
} // namespace

// The data module is only borrowed: it has to be loaded before and to outlive the dialog, since
// the fields are filled from dm->Kopf here.
TFO_ZahlungskopfAusVorgangNeuBearbeiten01::TFO_ZahlungskopfAusVorgangNeuBearbeiten01(TFO_ZahlungseingangNeuBearbeitenDM *DatenModul,
                                                                                   QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint)
    , dm(DatenModul)
{
    setObjectName(QStringLiteral("FO_ZahlungskopfAusVorgangNeuBearbeiten01"));
    setWindowTitle(texte::KopfTitel);
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(texte::EditorZahlungsdetails, this);
    auto *f = new QFormLayout(gruppe);
    EditBetrag = new BetragsEdit(gruppe);
    EditBetrag->setToolTip(texte::ZuordnungBetragHinweis);
    EditBeleg = new QLineEdit(gruppe);
    EditBeleg->setMaxLength(BelegNummerLaenge);
    EditDatum = new ferolt::ui::DateEdit(gruppe);
    EditDatum->setCalendarPopup(true);
    EditEmpfaenger = new QLineEdit(gruppe);
    EditEmpfaenger->setMaxLength(EmpfaengerLaenge);
    ComboSachbearbeiter = new ferolt::ui::ImageComboBox(gruppe);
    MemoText = new QPlainTextEdit(gruppe);
    // Tab goes on to the next field: a tab typed into the payment text would be stored with it.
    MemoText->setTabChangesFocus(true);
    f->addRow(texte::ZuordnungBetrag, EditBetrag);
    f->addRow(texte::ZuordnungBeleg, EditBeleg);
    f->addRow(QStringLiteral("Buchungsdatum:"), EditDatum);
    f->addRow(texte::ZuordnungEmpfaenger, EditEmpfaenger);
    f->addRow(texte::ZuordnungSachbearbeiter, ComboSachbearbeiter);
    f->addRow(QStringLiteral("Anmerkungen:"), MemoText);
    layout->addWidget(gruppe);
    const ZahlungsFensterFuss unten = ZahlungsFensterFussEinrichten(this, layout, AbbrechenErgebnisZahlungskopfAusVorgangNeuBearbeiten);
    ButtonSpeichern = unten.Speichern;
    ButtonAbbrechen = unten.Abbrechen;
    Balloon = unten.Balloon;

    // The clerk list is filled as in the payment editor.
    ferolt::ui::PickItemList benutzer;
    SachbearbeiterFuellen(benutzer);
    ComboSachbearbeiter->setItems(benutzer);
    const TZahlungseingangKopf &k = dm->Kopf;
    // The fields are filled before the signals are connected, so that loading does not mark the
    // header as changed.
    EditBetrag->setWert(k.Betrag);
    EditBeleg->setText(k.Belegnummer);
    EditDatum->setDate(k.Datum.date());
    EditEmpfaenger->setText(k.Empfaenger);
    ComboSachbearbeiter->setValue(k.BenutzerID);
    MemoText->setPlainText(k.Text);
    auto geaendert = [this] { dm->KopfGeaendert(); };
    connect(EditBetrag, &QLineEdit::textEdited, this, geaendert);
    connect(EditBeleg, &QLineEdit::textEdited, this, geaendert);
    connect(EditEmpfaenger, &QLineEdit::textEdited, this, geaendert);
    connect(EditDatum, &QDateEdit::userDateChanged, this, geaendert);
    connect(ComboSachbearbeiter, qOverload<int>(&QComboBox::activated), this, geaendert);
    // textChanged also reports changes that leave the text as it was, so the content is compared
    // with the header. The flag is not taken back when the user restores the old text.
    connect(MemoText, &QPlainTextEdit::textChanged, this, [this] {
        if (MemoText->toPlainText() != dm->Kopf.Text)
            dm->KopfGeaendert();
    });
    // Disabling the group disables the fields in it; closing has to remain possible.
    if (dm->SchreibschutzAktiv) {
        for (QWidget *w : std::initializer_list<QWidget *>{gruppe, ButtonSpeichern})
            w->setEnabled(false);
        ButtonAbbrechen->setEnabled(true);
    }
}

// Checks the input and copies it into Kopf. Nothing is copied until both checks have passed, so
// after false the user's fields in the header are unchanged and the dialog can still be cancelled.
bool TFO_ZahlungskopfAusVorgangNeuBearbeiten01::uebernehmen()
{
    // Brings the sum of the lines up to date for the comparison below.
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    // Refused as it stands, never cut to fit: what the amount column cannot hold.
    if (!EditBetrag->gueltig()) {
        EditBetrag->setFocus();
        MeldungEingabeUnvollstaendig(QString(texte::ZuordnungBetrag).remove(QLatin1Char(':')));
        return false;
    }
    const double betrag = EditBetrag->wert();
    // The lines are not shortened to fit a smaller payment. With 80 assigned, 79.99 is refused,
    // while 80 is accepted and leaves a rest of 0.
    if (betrag < dm->pub_SummeDerZahlungspositionen) {
        EditBetrag->setFocus();
        const QString text = texte::EditorBetragZuKlein.arg(BetragAnzeigen(dm->pub_SummeDerZahlungspositionen));
        Balloon->showAt(EditBetrag, text, BalloonHintAnzeigeDauer(int(text.size())));
        return false;
    }
    TZahlungseingangKopf &k = dm->Kopf;
    k.Betrag = betrag;
    k.Belegnummer = EditBeleg->text();
    // The field edits the day only: a payment of 14:30 moved to another day stays at 14:30.
    // Without a valid old date the time becomes 0:00.
    k.Datum = QDateTime(EditDatum->date(), k.Datum.isValid() ? k.Datum.time() : QTime(0, 0));
    k.Empfaenger = EditEmpfaenger->text();
    // With no clerk selected, the one stored so far is kept.
    if (ComboSachbearbeiter->value().isValid())
        k.BenutzerID = ComboSachbearbeiter->value().toInt();
    k.Text = MemoText->toPlainText();
    return true;
}

// Returning without calling the base class keeps the dialog open. That happens on saving under
// write protection or when uebernehmen refuses.
void TFO_ZahlungskopfAusVorgangNeuBearbeiten01::done(int result)
{
    // Hidden before the check, because uebernehmen may show a new balloon that has to stay
    // visible.
    Balloon->hideBalloon();
    if (result == QDialog::Accepted && (dm->SchreibschutzAktiv || !uebernehmen()))
        return;
    FeroltForm::done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

// Asks only when there is something to lose. Yes goes through the same check as saving, so the
// dialog may still stay open afterwards.
void TFO_ZahlungskopfAusVorgangNeuBearbeiten01::reject()
{
    if (!dm->DatenWurdenGeaendert || dm->SchreibschutzAktiv) {
        done(AbbrechenErgebnisZahlungskopfAusVorgangNeuBearbeiten);
        return;
    }
    switch (FrageAenderungenSpeichern()) {
    case ferolt::ui::ButtonYes: done(QDialog::Accepted); break;
    case ferolt::ui::ButtonNo: done(AbbrechenErgebnisZahlungskopfAusVorgangNeuBearbeiten); break;
    default: break; // stays open
    }
}

// Returns the payment ID when saved, 0 when the lock result forbids opening, and -2 when the right
// is missing, the payment is not found, the user cancels or saving fails.
std::int32_t ZahlungskopfBearbeiten(db::FbTransaction *Transaktion, std::int32_t ZahlungsID)
{
    if (!ZahlungsRechtPruefen(QStringLiteral("xZahlungen_Bearbeiten")))
        return -2;
    const QString tabelle = QStringLiteral("MOV_PAYMENTS");
    // In a read-only transaction nothing can be saved, so no lock is requested and the dialog only
    // displays.
    bool schreibschutz = Transaktion && Transaktion->options().readOnly;
    bool sperreFreigeben = false;
    if (!schreibschutz) {
        const std::int8_t sperre = hdmZahlungskopfAusVorgangNeuBearbeiten().DatenSatzInBearbeitung(Transaktion, tabelle, ZahlungsID, true, true);
        if (sperre == 2 || sperre == -1)
            return 0;
        // Read-only keeps the other user's lock.
        schreibschutz = sperre == 1;
        // Only a lock obtained by this call is released at the end.
        sperreFreigeben = sperre == 0;
    }
    std::int32_t ergebnis = -2;
    {
        // The inner block ends the transaction and destroys dialog and module before the lock
        // goes; otherwise another user could open the payment before an own transaction is
        // committed.
        TZahlungsTransaktion t(Transaktion, QStringLiteral("ZahlungskopfBearbeiten"));
        TFO_ZahlungseingangNeuBearbeitenDM modul(t.get());
        // Set before the sums are worked out, because they change the header only without write
        // protection.
        modul.SchreibschutzAktiv = schreibschutz;
        if (modul.Oeffnen(ZahlungsID)) {
            modul.pub_RelevanteBetraegeDerZahlungErmitteln();
            // Working out the sums may have corrected rest or state and set the flag; cleared so
            // that cancelling does not ask about a change the user did not make.
            modul.DatenWurdenGeaendert = false;
            TFO_ZahlungskopfAusVorgangNeuBearbeiten01 dialog(&modul, QApplication::activeWindow());
            if (dialog.exec() == QDialog::Accepted) {
                // A failure while saving is reported here and leaves the result at -2, which makes
                // Beenden below undo the partial work.
                try {
                    modul.KopfFelderPosten();
                    ergebnis = modul.Kopf.ID;
                } catch (const std::exception &e) {
                    MeldungFehler(texte::KopfFehlerSpeichern.arg(QString::fromUtf8(e.what())));
                }
            }
        }
        t.Beenden(ergebnis > 0);
    }
    if (sperreFreigeben)
        hdmZahlungskopfAusVorgangNeuBearbeiten().LoescheSperrDatensatz(tabelle, ZahlungsID);
    return ergebnis;
}

} // namespace ferolt::payments
