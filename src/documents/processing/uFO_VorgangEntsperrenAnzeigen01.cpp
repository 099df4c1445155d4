/*
 * Unlocks a list of locked documents once the user has ticked a box and given a reason, and writes
 * a history entry for each document it unlocks. VorgaengeEntsperren fills a small struct with the
 * transaction, the list and an open query, then runs the dialog over it. The dialog changes the
 * rows from done(), while that query is still open, but it never commits. Ending the work is left
 * to VorgaengeEntsperren: it commits or rolls back a transaction of its own, or uses a savepoint
 * inside the caller's. The result is 1 after a confirmed dialog and 2 for an empty list or a
 * cancelled one; exceptions are passed on.
 */
#include "uFO_VorgangEntsperrenAnzeigen01.h"

#include "uUN_VorgangsHistorie.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {
const QString SavepointName = QStringLiteral("VorgangEntsperrenAnzeigen");
const QString GrundHinweis = QStringLiteral("Bitte geben Sie hier einen Grund ein.");
constexpr int Abbruch = 3; // the modal result of "Abbrechen"
} // namespace

// Lives on the stack of VorgaengeEntsperren for one call. The dialog holds only a reference to it,
// so it has to outlive the form.
struct TFO_VorgangEntsperrenAnzeigenDM
{
    // Stays empty when the caller brings a transaction. It is declared before the query because
    // members are destroyed in reverse order, so the query goes before the transaction it works
    // in.
    std::unique_ptr<db::FbTransaction> IB_TransactionVorgangEntsperren;
    std::unique_ptr<db::FbQuery> IBOQueryVorgangEntsperren;
    db::FbTransaction *Transaktion = nullptr; // the caller's or the own one
    TEntsperrungsListe ZuVerwendendeEntsperrungsListe;
    const documents::DocumentKindTraits *Traits = nullptr;
};

TFO_VorgangEntsperrenAnzeigen01::TFO_VorgangEntsperrenAnzeigen01(TFO_VorgangEntsperrenAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_dm(dm)
{
    setObjectName(QStringLiteral("FO_VorgangEntsperrenAnzeigen01"));
    setProperty("HelpContext", 100);
    setModal(true);
    const QString art = dm.Traits ? dm.Traits->Bezeichnung : QString();
    setWindowTitle(QStringLiteral("%1 entsperren").arg(art));

    auto *haupt = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Entsperrungsoptionen"), this);
    auto *box = new QVBoxLayout(gruppe);
    cxCheckBoxEntsperren = new QCheckBox(QStringLiteral("Der Vorgang soll entsperrt werden."), gruppe);
    cxLabelGrund = new QLabel(QStringLiteral("Geben Sie hier bitte den Grund an, warum die %1 entsperrt werden soll:").arg(art), gruppe);
    cxLabelGrund->setWordWrap(true);
    cxMemoGrund = new QPlainTextEdit(gruppe);
    cxMemoGrund->setToolTip(GrundHinweis);
    cxMemoGrund->setEnabled(false);
    box->addWidget(cxCheckBoxEntsperren);
    box->addWidget(cxLabelGrund);
    box->addWidget(cxMemoGrund);
    haupt->addWidget(gruppe);

    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, haupt, Abbruch);
    ButtonSpeichern = leiste.saveButton;
    ButtonAbbrechen = leiste.cancelButton;
    ActionSpeichern = leiste.saveAction;
    ActionAbbrechen = leiste.cancelAction;
    ActionSpeichern->setShortcut(QKeySequence(Qt::Key_F11));
    ActionAbbrechen->setShortcut(QKeySequence(Qt::Key_F12));

    BalloonHint1 = new ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*BalloonHint1);

    connect(cxCheckBoxEntsperren, &QCheckBox::toggled, this, [this](bool an) {
        cxMemoGrund->setEnabled(an);
        if (an)
            cxMemoGrund->setFocus();
        aktionenAktualisieren();
    });
    connect(cxMemoGrund, &QPlainTextEdit::textChanged, this, [this] { aktionenAktualisieren(); });
    // The box is already unchecked here, so this emits no toggled signal. The starting state
    // therefore comes from disabling the memo above and from the direct call below.
    cxCheckBoxEntsperren->setChecked(false);
    aktionenAktualisieren();
    resize(460, 280);
}

TFO_VorgangEntsperrenAnzeigen01::~TFO_VorgangEntsperrenAnzeigen01() = default;

void TFO_VorgangEntsperrenAnzeigen01::aktionenAktualisieren()
{
    // A reason made of blanks only counts as none, the same test that done() applies.
    const bool an = cxCheckBoxEntsperren->isChecked() && !cxMemoGrund->toPlainText().trimmed().isEmpty();
    ActionSpeichern->setEnabled(an);
    ButtonSpeichern->setEnabled(an);
}

void TFO_VorgangEntsperrenAnzeigen01::keyPressEvent(QKeyEvent *event)
{
    BalloonHint1->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

// Unlocks before the base class closes the dialog, so exec() returns Accepted only after the rows
// are posted and the caller can commit straight away. Any other result skips the unlocking.
void TFO_VorgangEntsperrenAnzeigen01::done(int result)
{
    BalloonHint1->hideBalloon();
    if (result == QDialog::Accepted && cxCheckBoxEntsperren->isChecked()) {
        if (cxMemoGrund->toPlainText().trimmed().isEmpty()) {
            // The reason typed so far stays: the dialog stays open with the hint at the memo.
            BalloonHint1->showAt(cxMemoGrund, GrundHinweis, BalloonHintAnzeigeDauer(int(GrundHinweis.size())));
            return;
        }
        entsperren();
    }
    FeroltForm::done(result);
}

void TFO_VorgangEntsperrenAnzeigen01::entsperren()
{
    db::FbQuery &q = *m_dm.IBOQueryVorgangEntsperren;
    const bool mitNummer = m_dm.Traits && m_dm.Traits->HatNummer();
    const QString grund = cxMemoGrund->toPlainText();
    // Entries that cannot be unlocked are passed over silently; the rest of the list still goes
    // through, and only rows really changed get a history entry.
    for (const TEntsperrung &e : m_dm.ZuVerwendendeEntsperrungsListe) {
        if (e.DatensatzGesperrt)
            continue;
        // Besides testing that the row was found, this moves the query to it; the field reads, the
        // edit and the post below act on that current row.
        if (!q.locate({QStringLiteral("ID")}, {e.VorgangsID}))
            continue;
        // Only -1 counts as locked here. An ID listed twice is unlocked and logged once, since its
        // row holds 0 after the first pass.
        if (q.field(QStringLiteral("LOCKED")).asInteger() != -1)
            continue;
        q.edit();
        q.field(QStringLiteral("LOCKED")).setInteger(0);
        q.post();
        TVorgangshistorieEintrag h;
        h.VorgangsArt = e.VorgangsArt;
        h.VorgangsID = e.VorgangsID;
        // INSTANCENO is in the select only for kinds with a number, so it must be read under the
        // same condition.
        h.VorgangsNummer = mitNummer ? q.field(QStringLiteral("INSTANCENO")).asString() : QString();
        h.EintragsTyp = etvhEntsperrung;
        h.EintragsGrund = grund;
        VorgangshistorieEintragSchreiben(h);
    }
}

int VorgaengeEntsperren(db::FbTransaction *Transaktion, const TEntsperrungsListe &Liste)
{
    // Must come first: the code below takes the kind from the first entry, and a select built from
    // no entries would have no where condition.
    if (Liste.isEmpty())
        return 2;
    HourglassCursor sanduhr;
    TFO_VorgangEntsperrenAnzeigenDM dm;
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    if (Transaktion) {
        dm.Transaktion = Transaktion;
    } else {
        db::TransactionOptions o;
        o.isolation = db::Isolation::Snapshot;
        dm.IB_TransactionVorgangEntsperren = std::make_unique<db::FbTransaction>(c.connection, o);
        dm.IB_TransactionVorgangEntsperren->start();
        dm.Transaktion = dm.IB_TransactionVorgangEntsperren.get();
    }
    // Set only once the savepoint exists, so the error path never rolls back to one that was not
    // created.
    bool savepoint = false;
    int ergebnis = 2;
    try {
        if (Transaktion) {
            Transaktion->savepoint(SavepointName);
            savepoint = true;
        }
        dm.ZuVerwendendeEntsperrungsListe = Liste;
        // The first entry decides the head table and number field for the whole list, so all
        // entries of one call have to be of the same kind.
        dm.Traits = documents::VorgangsArtTraits(Liste.first().VorgangsArt);
        if (!dm.Traits)
            throw FeroltException(QStringLiteral("Unbekannte Vorgangsart %1.").arg(Liste.first().VorgangsArt));

        dm.IBOQueryVorgangEntsperren = std::make_unique<db::FbQuery>(c.connection, dm.Transaktion);
        db::FbQuery &q = *dm.IBOQueryVorgangEntsperren;
        // The dialog writes through this query with edit and post, so it has to be live and not
        // read-only.
        q.setLive(true);
        q.setReadOnly(false);
        q.sql() << QStringLiteral("select ID, LOCKED");
        if (dm.Traits->HatNummer())
            q.sql() << QStringLiteral(" , ") + dm.Traits->VorgangsNummerFeldname + QStringLiteral(" as INSTANCENO");
        q.sql() << QStringLiteral("from ") + dm.Traits->VorgangsKopfTabelle;
        // Only the integer IDs of the caller's entries make up the condition.
        QString bedingung;
        // IDs 5 and 9 give "where (ID = 5) or (ID = 9)": the first entry opens the condition, the
        // others extend it.
        for (const TEntsperrung &e : Liste)
            bedingung += (bedingung.isEmpty() ? QStringLiteral("where (ID = %1)") : QStringLiteral(" or (ID = %1)"))
                             .arg(qint32(e.VorgangsID));
        q.sql() << bedingung;
        q.open();

        {
            TFO_VorgangEntsperrenAnzeigen01 form(dm, QApplication::activeWindow());
            // Ends the hourglass before the dialog waits for input.
            sanduhr.ende();
            const int modal = form.exec();
            if (modal == QDialog::Accepted) {
                // With a caller's transaction nothing is committed here; the changes become
                // permanent only when the caller commits.
                if (!Transaktion)
                    dm.Transaktion->commit();
                ergebnis = 1;
            } else {
                if (Transaktion)
                    Transaktion->rollbackToSavepoint(SavepointName);
                else
                    dm.Transaktion->rollback();
            }
        }
        q.close();
        // Reached after confirming and after cancelling: rolling back to a savepoint keeps it, so
        // it still has to be released.
        if (savepoint)
            Transaktion->releaseSavepoint(SavepointName);
    } catch (...) {
        // The caller's transaction goes on without the half-done unlocking.
        if (savepoint) {
            // A failure during this cleanup is swallowed so that the original exception is the one
            // rethrown below.
            try {
                Transaktion->rollbackToSavepoint(SavepointName);
                Transaktion->releaseSavepoint(SavepointName);
            } catch (...) {
            }
        }
        // An exception may come before the own transaction was started or while it is open, hence
        // both tests.
        if (dm.IB_TransactionVorgangEntsperren && dm.IB_TransactionVorgangEntsperren->isActive())
            dm.IB_TransactionVorgangEntsperren->rollback();
        throw;
    }
    return ergebnis;
}

} // namespace ferolt::processing
