/*
 * Gives the picker dialogs their button row, their read transaction and their modal run. Button
 * and key both end in the same QAction, so one handler serves both. addTakeCancelRow connects the
 * cancel action itself, while the caller has to connect takeAction to its own take step.
 */
#include "PickerWindowParts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace ferolt::contacts {

TakeCancelRow addTakeCancelRow(QDialog *dialog, QBoxLayout *layout)
{
    TakeCancelRow row;
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    row.cancelButton = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    row.takeButton = new QPushButton(QStringLiteral("Übernehmen"), dialog);
    // Without this, Enter in the dialog could press one of the two buttons.
    row.cancelButton->setAutoDefault(false);
    row.takeButton->setAutoDefault(false);
    h->addWidget(row.cancelButton);
    h->addWidget(row.takeButton);
    layout->addLayout(h);
    row.cancelAction = new QAction(QStringLiteral("Abbrechen"), dialog);
    row.cancelAction->setShortcut(Qt::Key_F11);
    row.takeAction = new QAction(QStringLiteral("Übernehmen"), dialog);
    row.takeAction->setShortcut(Qt::Key_F10);
    dialog->addAction(row.cancelAction);
    dialog->addAction(row.takeAction);
    QObject::connect(row.cancelAction, &QAction::triggered, dialog, [dialog] { dialog->done(ErgebnisAbgebrochen); });
    QObject::connect(row.cancelButton, &QPushButton::clicked, row.cancelAction, &QAction::trigger);
    QObject::connect(row.takeButton, &QPushButton::clicked, row.takeAction, &QAction::trigger);
    // The caller switches only the action; the button copies its state whenever the action reports
    // a change.
    QObject::connect(row.takeAction, &QAction::changed, row.takeButton,
                     [a = row.takeAction, b = row.takeButton] { b->setEnabled(a->isEnabled()); });
    return row;
}

std::unique_ptr<db::FbTransaction> pickerTransaction(db::FbConnection *&connection)
{
    if (!TFO_HauptdatenModulDM::instance())
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    // The caller's pointer is set here, before the transaction is made on that connection.
    connection = companycontext::require(nullptr).connection;
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    o.readOnly = true;
    return std::make_unique<db::FbTransaction>(connection, o);
}

int runPickerWindow(QDialog &window)
{
    // Override cursors form a stack: the arrow covers a wait cursor the caller may have set, and
    // the restore uncovers it again.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = window.exec();
    QGuiApplication::restoreOverrideCursor();
    return result;
}

bool uebernehmenMoeglich(const grid::GridView *view)
{
    // No selected row passes too: 5 records with 0 or 1 selected give true, with 2 selected false,
    // and a null view gives false.
    return view && view->recordCount() >= 1 && view->selectedRowCount() <= 1;
}

} // namespace ferolt::contacts
