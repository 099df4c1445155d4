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
    QObject::connect(row.takeAction, &QAction::changed, row.takeButton,
                     [a = row.takeAction, b = row.takeButton] { b->setEnabled(a->isEnabled()); });
    return row;
}

PickerTitleBar::PickerTitleBar(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(title, this);
    QFont f = m_title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_title->setFont(f);
    h->addWidget(m_title, 1);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("Filterzeile..."));
    m_button->setToolTip(QStringLiteral("Klicken Sie auf diesen Button, um den\rSuchbereich ein- bzw. auszublenden."));
    m_button->setPopupMode(QToolButton::MenuButtonPopup);
    m_menu = new QMenu(m_button);
    m_show = m_menu->addAction(QStringLiteral("...anzeigen"));
    m_show->setCheckable(true);
    m_reset = m_menu->addAction(QStringLiteral("...zurücksetzen"));
    m_reset->setToolTip(
        QStringLiteral("Klicken Sie auf diesen Button, um die Suchbegriffe\rzurückzusetzen und alle Datensätze anzuzeigen."));
    m_reset->setEnabled(false);
    m_button->setMenu(m_menu);
    connect(m_button, &QToolButton::clicked, m_show, &QAction::trigger);
    h->addWidget(m_button);
}

void PickerTitleBar::showFilterRowState(bool shown)
{
    m_show->setChecked(shown);
    m_picture = shown ? 1 : 0;
    m_button->setDown(false);
    m_button->setProperty("picture", m_picture);
}

std::unique_ptr<db::FbTransaction> pickerTransaction(db::FbConnection *&connection)
{
    if (!TFO_HauptdatenModulDM::instance())
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    connection = companycontext::require(nullptr).connection;
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    o.readOnly = true;
    return std::make_unique<db::FbTransaction>(connection, o);
}

int runPickerWindow(QDialog &window)
{
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = window.exec();
    QGuiApplication::restoreOverrideCursor();
    return result;
}

bool uebernehmenMoeglich(const grid::GridView *view)
{
    return view && view->recordCount() >= 1 && view->selectedRowCount() <= 1;
}

QString pickerLayoutFile(const QWidget *form)
{
    TGlobal *g = Global();
    if (!g || !g->glPfade || g->glPfade->pfSettingsFormStorage.isEmpty())
        return {};
    return g->glPfade->pfSettingsFormStorage + FormularName(form) + QStringLiteral("_%1.grid").arg(currentuser::id());
}

} // namespace ferolt::contacts
