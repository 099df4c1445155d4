/*
 * Cancels documents by marking their rows instead of removing them. documentCancellationRun turns
 * a list page's selection into a TStornierungsListe, tries to lock each candidate, and hands the
 * list with the page's transaction to documentCancellationShow. That function presets the dialog
 * from the first entry, runs it and writes the outcome into the entries not held elsewhere.
 * Control then returns to the run, which performs the follow-up step per document and commits.
 * Cleanup hangs on local guard objects, so their order of declaration decides the order of
 * rollback and unlocking.
 */
#include "DocumentCancellationDialog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "DocumentListFrame.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "platform/ui/DialogSeam.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>

namespace ferolt::documenteditors {

namespace {

// Result code of a cancelled dialog. It differs from QDialog::Accepted (1), so
// documentCancellationShow treats it as not saved.
constexpr int StornoAbbruch = 3;

} // namespace

DocumentCancellationDialog::DocumentCancellationDialog(const DocumentCancellationTraits &a, bool Storniert, const QString &Grund,
                                                       QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                             Qt::WindowContextHelpButtonHint)
{
    setObjectName(a.objectName);
    setWindowTitle(a.caption);
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Stornierungsoptionen"), this);
    auto *g = new QVBoxLayout(gruppe);
    cxCheckBoxStorniert = new QCheckBox(a.checkText, gruppe);
    g->addWidget(cxCheckBoxStorniert);
    auto *grundText = new QLabel(QStringLiteral("Hier können Sie zusätzlich noch einen Grund für die Stornierung angeben:"), gruppe);
    grundText->setWordWrap(true);
    g->addWidget(grundText);
    cxMemoStornierungsGrund = new QPlainTextEdit(gruppe);
    cxMemoStornierungsGrund->setTabChangesFocus(true);
    cxMemoStornierungsGrund->setFixedHeight(167);
    g->addWidget(cxMemoStornierungsGrund);
    if (!a.hint.isEmpty()) {
        // The framed hint: a picture on the left, the red text beside it.
        auto *panel = new QFrame(gruppe);
        // The style sheet selects by this object name. QLabel derives from QFrame, so a selector
        // by type would also draw the border around the two labels inside.
        panel->setObjectName(QStringLiteral("HinweisPanelStornierung"));
        panel->setStyleSheet(QStringLiteral("#HinweisPanelStornierung { border: 1px solid red; background: #FFFFE1; }"));
        auto *zeile = new QHBoxLayout(panel);
        zeile->setContentsMargins(6, 6, 6, 6);
        auto *bild = new QLabel(panel);
        bild->setObjectName(QStringLiteral("HinweisBildStornierung"));
        bild->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
        bild->setAlignment(Qt::AlignTop);
        zeile->addWidget(bild, 0, Qt::AlignTop);
        auto *hinweis = new QLabel(a.hint, panel);
        hinweis->setObjectName(QStringLiteral("HinweisStornierung"));
        hinweis->setWordWrap(true);
        hinweis->setTextFormat(Qt::RichText);
        hinweis->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        zeile->addWidget(hinweis, 1);
        g->addWidget(panel);
    }
    layout->addWidget(gruppe, 1);
    const ferolt::ui::SaveCancelRow row = ferolt::ui::addSaveCancelRow(this, layout, StornoAbbruch);
    ButtonSpeichern = row.saveButton;
    ButtonAbbrechen = row.cancelButton;
    row.saveAction->setShortcut(Qt::Key_F11);
    row.cancelAction->setShortcut(Qt::Key_F12);
    ferolt::ui::EnterAsTab::install(this);
    // The box is set before the toggled signal is connected, so this call does not reach the
    // handler below. That is why the save button and its action get their first state by hand.
    cxCheckBoxStorniert->setChecked(Storniert);
    cxMemoStornierungsGrund->setPlainText(Grund);
    // Only a ticked box can be saved.
    ButtonSpeichern->setEnabled(Storniert);
    // Button and action are switched together. The action carries F11, so leaving it enabled would
    // let the shortcut save with an unticked box.
    row.saveAction->setEnabled(Storniert);
    // The action pointer is copied into the lambda because row is a local that ends with the
    // constructor.
    connect(cxCheckBoxStorniert, &QCheckBox::toggled, this, [this, s = row.saveAction](bool an) {
        ButtonSpeichern->setEnabled(an);
        s->setEnabled(an);
    });
    setFixedSize(479, a.height);
}

// QDialog sends Escape and the window's close button through reject(), so they end with the same
// code as the cancel button instead of QDialog::Rejected (0).
void DocumentCancellationDialog::reject() { done(StornoAbbruch); }

std::uint8_t documentCancellationShow(const DocumentCancellationTraits &a, const MakeCancellationDialog &makeDialog,
                                      db::FbTransaction *Transaktion, const TStornierungsListe &Liste)
{
    // Nothing has been started yet at this point: no cursor change, no transaction, no dialog.
    if (Liste.isEmpty())
        return 2;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<db::FbTransaction> eigene;
    db::FbTransaction *t = Transaktion;
    // A transaction is created here when the caller brings none. With a caller's transaction
    // eigene stays null, and the Ende guard below then leaves commit and rollback to the caller.
    if (!t) {
        db::TransactionOptions o;
        o.wait = false;
        eigene = std::make_unique<db::FbTransaction>(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain, o);
        t = eigene.get();
    }
    if (!t->isActive())
        t->start();
    // Every path but "Speichern" undoes what the dialog wrote, also an exception.
    std::optional<db::SavepointScope> punkt;
    if (Transaktion)
        punkt.emplace(t, a.savepoint);
    // Finishes the function's own transaction when the scope is left. behalten starts as false, so
    // an early return or an exception rolls back, and only the last lines of the function turn
    // that into a commit.
    struct Ende
    {
        db::FbTransaction *eigene;
        bool behalten = false;
        ~Ende()
        {
            if (eigene && eigene->isActive()) {
                if (behalten)
                    eigene->commit();
                else
                    eigene->rollback();
            }
        }
    } ende{eigene.get()};

    bool storniert = false;
    QString grund;
    {
        // The first entry alone supplies the preset values. With entries 12, 15 and 18 the dialog
        // shows the reason of 12, and on saving that text, edited or not, goes into all of them
        // that are not held. If row 12 is missing, the box starts unticked and the reason empty.
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("select CANCELLED, CANCELLATION_CAUSE from %1 where (ID = :ID)").arg(a.table);
        q.param(QStringLiteral("ID")).setInteger(Liste.first().VorgangsID);
        q.open();
        if (!q.eof()) {
            storniert = q.fieldByIndex(0).asInteger() == -1;
            grund = q.fieldByIndex(1).asString();
        }
    }
    int ergebnis = 0;
    QString text;
    {
        std::unique_ptr<DocumentCancellationDialog> dialog = makeDialog(storniert, grund);
        // The wait cursor ends before exec(), otherwise it would cover the dialog while the user
        // works in it.
        QApplication::restoreOverrideCursor();
        ergebnis = dialog->exec();
        // The text has to be read inside this block, because the dialog is destroyed at its end.
        text = dialog->cxMemoStornierungsGrund->toPlainText();
    }
    if (ergebnis != QDialog::Accepted)
        return 2;
    // Taken once before the loop, so all documents of one run carry the same EDITDATE.
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const TStornierung &e : Liste) {
        if (e.DatensatzGesperrt)
            continue;
        db::FbQuery u(t->connection(), t);
        // Table and state column are inserted into the text because SQL parameters can stand for
        // values but not for identifiers. The values themselves go in as parameters.
        u.sql() << QStringLiteral("update %1 set EDITUSER = :USERID, EDITDATE = :JETZT, CANCELLED = -1, "
                                  "CANCELLATION_CAUSE = :GRUND, %2 = 1 where (ID = :ID)")
                       .arg(a.table, a.stateColumn);
        u.param(QStringLiteral("USERID")).setInteger(currentuser::id());
        u.param(QStringLiteral("JETZT")).setValue(jetzt);
        u.param(QStringLiteral("GRUND")).setValue(text);
        u.param(QStringLiteral("ID")).setInteger(e.VorgangsID);
        u.execute();
        // A document no longer there is passed over.
        if (u.rowsAffected() <= 0 || a.historyKind < 0)
            continue;
        // The entry is written through the same transaction as the update, so undoing the
        // cancellation also undoes its history entry.
        processing::TVorgangshistorieEintrag h;
        h.VorgangsArt = documents::TVorgangsArt(a.historyKind);
        h.VorgangsID = e.VorgangsID;
        h.VorgangsNummer = e.VorgangsNummer;
        h.EintragsTyp = etvhStornierung;
        h.EintragsGrund = text;
        processing::VorgangshistorieEintragSchreiben(h, t);
    }
    // Reached only after the whole loop has run. An exception in a later document therefore also
    // takes back the earlier ones.
    if (punkt)
        punkt->keep();
    ende.behalten = true;
    return 1;
}

// Returns false without changing a document when nothing is selected, the question is not answered
// with yes, no candidate is left, the only candidate is held, or the dialog is not saved. After a
// saved dialog it returns true even if some documents were held or their step failed.
bool documentCancellationRun(DocumentListFrame &page, const DocumentCancellationRun &run)
{
    const DocumentCancellationTraits &a = *run.traits;
    const QVector<int> ids = page.selectedIds();
    if (page.recordCount() == 0 || ids.isEmpty())
        return false;
    if (FrageJaNein(run.question) != ferolt::ui::ButtonYes)
        return false;
    // These lists run parallel to ids: index i means the same selected row in each of them.
    const QVariantList vorlagen = page.selectedValues(QStringLiteral("LASTPRINTTEMPLATEID")),
                       storniert = page.selectedValues(QStringLiteral("CANCELLED")), status = page.selectedValues(a.stateColumn),
                       nummern = page.selectedValues(run.numberField);
    QList<QVariantList> weitere;
    for (const auto &[feld, wert] : run.alsoRequired)
        weitere << page.selectedValues(feld);
    TFO_HauptdatenModulDM *hdm = TFO_HauptdatenModulDM::instance();
    TStornierungsListe liste;
    // The page's own locks go on every path.
    struct Sperren
    {
        TStornierungsListe &liste;
        const QString &tabelle;
        ~Sperren()
        {
            for (const TStornierung &e : std::as_const(liste))
                if (e.DatensatzSperreLoeschen && TFO_HauptdatenModulDM::instance())
                    TFO_HauptdatenModulDM::instance()->LoescheSperrDatensatz(tabelle, e.VorgangsID);
        }
    } sperren{liste, a.table};
    int sperrKonflikte = 0;
    for (int i = 0; i < ids.size(); ++i) {
        // A null column value reads as 0. A row without a print template, cancellation mark or
        // state therefore passes, while a template of -1 or a CANCELLED of -1 excludes it.
        bool stornierbar = ids[i] > 0 && vorlagen.value(i).toInt() >= 0 && storniert.value(i).toInt() == 0 && status.value(i).toInt() == 0;
        // The outer index of weitere is the condition and the inner one the row. The loop stops at
        // the first condition that does not match.
        for (int w = 0; w < weitere.size() && stornierbar; ++w)
            stornierbar = weitere[w].value(i).toInt() == run.alsoRequired[w].second;
        if (!stornierbar)
            continue;
        TStornierung e;
        e.VorgangsID = ids[i];
        e.VorgangsNummer = nummern.value(i).toString();
        // A result of 0 means the page now has the lock and must release it later. Any other
        // result, or a missing data module, marks the entry as held: it stays in the list for the
        // count but is not written.
        const bool frei = hdm && hdm->DatenSatzInBearbeitung(nullptr, a.table, e.VorgangsID, false, false) == 0;
        e.DatensatzGesperrt = !frei;
        e.DatensatzSperreLoeschen = frei;
        sperrKonflikte += frei ? 0 : 1;
        liste << e;
    }
    if (liste.isEmpty())
        return false;
    if (liste.size() == 1 && liste.first().DatensatzGesperrt) {
        MeldungDatensatzGesperrt(run.heldMessage, a.table, liste.first().VorgangsID, false);
        return false;
    }
    // If this transaction is already running, the run joins it, and the commit or rollback at the
    // end then covers the earlier work too.
    db::FbTransaction *t = page.dm().IB_TransactionVorgangsUmwandlung();
    if (!t->isActive())
        t->start();
    struct Abschluss
    {
        db::FbTransaction *t;
        ~Abschluss()
        {
            if (t->isActive())
                t->rollback();
        }
    } abschluss{t};
    page.FrameAktivieren(false);
    std::uint8_t ergebnis = 2;
    // The page must become usable again even if the dialog throws. The exception is passed on so
    // that the guards above can undo the work.
    try {
        ergebnis = documentCancellationShow(a, run.makeDialog, t, liste);
    } catch (...) {
        page.FrameAktivieren(true);
        throw;
    }
    page.FrameAktivieren(true);
    if (ergebnis != 1)
        return false;
    int schrittSperren = 0;
    bool fehler = false;
    for (const TStornierung &e : std::as_const(liste)) {
        if (e.DatensatzGesperrt || !run.afterCancelled)
            continue;
        std::uint8_t r = 255;
        {
            // The savepoint limits a failed step to its own document: its partial changes are
            // undone while those of the other documents stay.
            db::SavepointScope punkt(t, run.stepSavepoint);
            r = run.afterCancelled(t, e.VorgangsID);
            if (r == 0)
                punkt.keep();
            else
                punkt.undo();
        }
        if (r == 0)
            continue;
        // Taken back: a cancelled document never keeps what its step should have removed.
        db::FbQuery u(t->connection(), t);
        u.sql() << QStringLiteral("update %1 set CANCELLED = 0, CANCELLATION_CAUSE = null, %2 = 0 where (ID = :ID)").arg(a.table, a.stateColumn);
        u.param(QStringLiteral("ID")).setInteger(e.VorgangsID);
        u.execute();
        if (r == 254)
            ++schrittSperren;
        else
            fehler = true;
    }
    // Committed before the messages appear, so the transaction does not stay open while the user
    // reads them.
    t->commit();
    // At most one of these four notices is shown, and the single cases are tested first. With
    // three candidates of which one is held, the other two are processed and oneConflict appears.
    // The step error below is independent and can follow a notice.
    if (sperrKonflikte == 1)
        MeldungHinweis(run.oneConflict);
    else if (schrittSperren == 1)
        MeldungHinweis(run.oneStepLock);
    else if (sperrKonflikte > 1)
        MeldungHinweis(run.manyConflicts.arg(sperrKonflikte));
    else if (schrittSperren > 1)
        MeldungHinweis(run.manyStepLocks.arg(schrittSperren));
    if (fehler)
        MeldungFehler(run.stepError);
    return true;
}

} // namespace ferolt::documenteditors
