#include "UserAdminSupport.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorClosing.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/DataSet.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "platform/db/FbQuery.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTextEdit>

namespace useradmin {

namespace {

UserListReloader &reloader()
{
    static UserListReloader r;
    return r;
}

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

TBenutzer *loggedOnUser()
{
    TGlobal *g = Global();
    return g ? g->glBenutzer.get() : nullptr;
}

int loggedOnUserId()
{
    const TBenutzer *b = loggedOnUser();
    return b ? b->bnID : BenutzerIDKeiner;
}

bool holds(TBenutzerrecht TBenutzerrechte::*right)
{
    const TBenutzer *b = loggedOnUser();
    return b && b->bnRechte && ((*b->bnRechte).*right).RechtErteilt;
}

db::FbConnection *sharedConnection() { return companycontext::require(nullptr).connection; }

void setUserListReloader(UserListReloader r) { reloader() = std::move(r); }

void reloadUserList(db::FbTransaction *transaktion)
{
    if (reloader())
        reloader()(transaktion);
}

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
                         db::RecordLockScope &lock)
{
    if (offerReadOnly && transaktion->options().readOnly)
        return EditorLock::ReadOnly;
    const int r = recordLockTest(transaktion, tabelle, id, true, offerReadOnly);
    if (r == 0) {
        lock.hold([tabelle, id] { recordLockRelease(tabelle, id); });
        return EditorLock::Held;
    }
    // A lock that could not be had (1, or -1 for a dialog left without a choice) opens the record
    // read-only, never for editing.
    return offerReadOnly && r != 2 ? EditorLock::ReadOnly : EditorLock::Refused;
}

int closingDecision(int requested, bool changed, const std::function<bool()> &validate)
{
    return editorClosingDecision(requested, changed, validate);
}

void makeInputsReadOnly(QWidget *form, std::initializer_list<QWidget *> keep)
{
    auto kept = [&](QWidget *w) {
        for (QWidget *k : keep)
            if (k && (w == k || k->isAncestorOf(w)))
                return true;
        return false;
    };
    const auto widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (kept(w))
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(true);
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->setReadOnly(true);
        else if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            w->setEnabled(false);
        else if (auto *v = qobject_cast<QAbstractItemView *>(w))
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

bool deleteRowsWhere(db::FbTransaction *transaktion, const QString &table, const QString &column, int value)
{
    TLoeschOptionen optionen;
    LoeschOptionenOhneSperrpruefungSetzen(optionen, true, false);
    return DatensaetzeLoeschen(transaktion, table, QStringLiteral("%1 = %2").arg(column).arg(value), optionen) == 1;
}

} // namespace useradmin
