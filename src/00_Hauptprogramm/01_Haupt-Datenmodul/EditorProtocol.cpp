/*
 * Guides an editor from opening to closing. A lock test result becomes held, read-only or refused;
 * a held lock goes into the caller's scope object, which gives it back through recordLockRelease.
 * Test and release each go to an installed function when there is one, else to the main data
 * module. On closing, the same codes as a dialog result come back, with -1 for staying open.
 */
#include "EditorProtocol.h"

#include "GeloeschterBenutzer.h"
#include "uFO_HauptdatenModulDM.h"
#include "uUN_Standardmeldungen.h"

#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace editors {

namespace {

LockTest &lockTest()
{
    static LockTest t;
    return t;
}

LockRelease &lockRelease()
{
    static LockRelease r;
    return r;
}

} // namespace

// Replaces both functions at once; an empty one brings back the main data module for that call.
void setRecordLockFunctions(LockTest test, LockRelease release)
{
    lockTest() = std::move(test);
    lockRelease() = std::move(release);
}

int recordLockTest(db::FbTransaction *transaktion, const QString &tabelle, int id, bool meldungenZeigen,
                   bool schreibschutzAnbieten)
{
    if (lockTest())
        return lockTest()(transaktion, tabelle, id, meldungenZeigen, schreibschutzAnbieten);
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    // Without the main data module there is no lock to be had.
    return dm ? dm->DatenSatzInBearbeitung(transaktion, tabelle, id, meldungenZeigen, schreibschutzAnbieten) : -1;
}

bool recordLockRelease(const QString &tabelle, int id)
{
    if (lockRelease())
        return lockRelease()(tabelle, id);
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    return dm && dm->LoescheSperrDatensatz(tabelle, id);
}

EditorLock lockForEditor(db::FbTransaction *transaktion, const QString &tabelle, int id, bool offerReadOnly,
                         db::RecordLockScope &lock, Unanswered unanswered)
{
    // A read-only transaction opens the record without a lock test, so nothing is left to release.
    // A null transaction skips this and goes on to the test.
    if (offerReadOnly && transaktion && transaktion->options().readOnly)
        return EditorLock::ReadOnly;
    const int r = recordLockTest(transaktion, tabelle, id, true, offerReadOnly);
    if (r == 0) {
        // The table name is captured by value because the release runs after this call has ended,
        // when the reference may no longer be valid.
        lock.hold([tabelle, id] { recordLockRelease(tabelle, id); });
        return EditorLock::Held;
    }
    // With read-only on offer, 1 gives ReadOnly, 2 gives Refused, and -1 follows the unanswered
    // setting. A missing main data module also yields -1 and so takes that same path.
    if (!offerReadOnly || r == 2 || (r == -1 && unanswered == Unanswered::Refuses))
        return EditorLock::Refused;
    // A lock that could not be had opens the record read-only, never for editing.
    return EditorLock::ReadOnly;
}

bool openUnderLock(db::FbTransaction *transaktion, const QString &tabelle, int id, db::RecordLockScope &lock,
                   const std::function<void()> &setReadOnly, Unanswered unanswered)
{
    switch (lockForEditor(transaktion, tabelle, id, true, lock, unanswered)) {
    case EditorLock::Held:
        return true;
    case EditorLock::ReadOnly:
        // Runs before the caller learns that it may open, so the form is already locked when it is
        // shown.
        setReadOnly();
        return true;
    case EditorLock::Refused:
        break;
    }
    return false;
}

int closingDecision(int requested, bool changed, const std::function<bool()> &validate)
{
    // Comes before validate: in this case Speichern closes the editor as Rejected, with no check
    // and no question.
    if (requested == QDialog::Accepted && GeloeschterBenutzerSpeichertNicht())
        return QDialog::Rejected;
    if (requested == QDialog::Accepted)
        return validate() ? QDialog::Accepted : -1;
    if (requested == QDialog::Rejected && changed) {
        switch (FrageAenderungenSpeichern()) {
        case ferolt::ui::ButtonYes:
            return validate() ? QDialog::Accepted : -1;
        case ferolt::ui::ButtonNo:
            return QDialog::Rejected;
        default:
            return -1;
        }
    }
    return QDialog::Rejected;
}

void makeInputsReadOnly(QWidget *form, std::initializer_list<QWidget *> keep)
{
    // Null entries in the list are skipped, and a kept container protects its children at every
    // depth.
    auto kept = [&](QWidget *w) {
        for (QWidget *k : keep)
            if (k && (w == k || k->isAncestorOf(w)))
                return true;
        return false;
    };
    // The search is recursive, so it also meets the inner line edit of a spin box or an editable
    // combo box. Keeping the outer control keeps that one too.
    const auto widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (kept(w))
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setReadOnly(true);
            // A field that takes no typing looks as the locked ones beside it, not white.
            QPalette p = e->palette();
            // The field stays enabled so its text can still be selected and copied; only the
            // background is borrowed from the disabled colours.
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
                p.setColor(g, QPalette::Base, p.color(QPalette::Disabled, QPalette::Base));
            e->setPalette(p);
        }
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->setReadOnly(true);
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->setReadOnly(true);
        else if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            w->setEnabled(false);
        else if (auto *v = qobject_cast<QAbstractItemView *>(w))
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

} // namespace editors
