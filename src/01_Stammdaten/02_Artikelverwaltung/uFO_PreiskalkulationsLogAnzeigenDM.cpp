/*
 * Shows the price calculation log in a modal window. PreiskalkulationsLogAnzeigen is the way in:
 * it builds a data module that settles which transaction to use and holds the log entries, then a
 * window that reads both from it. The log frame is created on the first show and released in
 * done(), so the entries must be in the module before exec() starts.
 */
#include "uFO_PreiskalkulationsLogAnzeigenDM.h"

#include "uFR_PreiskalkulationsLogDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/EnterAsTab.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::products {

// With a transaction from the caller the owning pointer stays empty, so destroying the module
// leaves that transaction alone. With null, a new one is opened on the company connection and
// lives as long as the module.
TFO_PreiskalkulationsLogAnzeigenDM::TFO_PreiskalkulationsLogAnzeigenDM(db::FbTransaction *Transaktion)
{
    if (Transaktion) {
        ZuVerwendendeTransaktion = Transaktion;
        return;
    }
    const companycontext::CompanyDatabase d = companycontext::require(nullptr);
    IB_TransactionPreiskalkulationsLog = std::make_unique<db::FbTransaction>(d.connection);
    ZuVerwendendeTransaktion = IB_TransactionPreiskalkulationsLog.get();
}

TFO_PreiskalkulationsLogAnzeigenDM::~TFO_PreiskalkulationsLogAnzeigenDM() = default;

TFO_PreiskalkulationsLogAnzeigen01::TFO_PreiskalkulationsLogAnzeigen01(TFO_PreiskalkulationsLogAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint
                             | Qt::WindowTitleHint),
      m_dm(dm)
{
    setObjectName(QStringLiteral("FO_PreiskalkulationsLogAnzeigen01"));
    setProperty("HelpContext", 100);
    setModal(true);
    ferolt::ui::EnterAsTab::install(this);
    auto *l = new QVBoxLayout(this);
    m_frameBereich = new QWidget(this);
    auto *f = new QVBoxLayout(m_frameBereich);
    f->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_frameBereich, 1);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    ActionSchliessen = new QAction(QStringLiteral("Schließen"), this);
    ActionSchliessen->setShortcut(Qt::Key_F12);
    // The action sits in no menu, so it must be added to the window for F12 to work.
    addAction(ActionSchliessen);
    auto *schliessen = new QPushButton(ActionSchliessen->text(), this);
    connect(schliessen, &QPushButton::clicked, ActionSchliessen, &QAction::trigger);
    connect(ActionSchliessen, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    unten->addWidget(schliessen);
    l->addLayout(unten);
    setMinimumSize(740, 460);
    resize(1008, 704);
}

TFO_PreiskalkulationsLogAnzeigen01::~TFO_PreiskalkulationsLogAnzeigen01() = default;

// Show events can come more than once, for example after minimizing; m_gezeigt keeps the frame
// from being built twice into the same area.
void TFO_PreiskalkulationsLogAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    setWindowTitle(QStringLiteral("Preiskalkulationslog anzeigen"));
    PreiskalkulationsLogFrameAnzeigen(m_dm.ZuVerwendendeTransaktion, m_frameBereich, m_dm.pub_KalkulationsLogeintraege);
}

void TFO_PreiskalkulationsLogAnzeigen01::done(int result)
{
    // The frame goes first, while the window and its area still exist. The button, F12 and the
    // title bar all end here.
    PreiskalkulationsLogFrameFreigeben();
    FeroltForm::done(result);
}

int PreiskalkulationsLogAnzeigen(db::FbTransaction *Transaktion, const TKalkulationsLogeintraege &Logeintraege)
{
    HourglassCursor sanduhr;
    TFO_PreiskalkulationsLogAnzeigenDM dm(Transaktion);
    dm.pub_KalkulationsLogeintraege = Logeintraege;
    // Declared after dm, so it is destroyed before the module it refers to.
    TFO_PreiskalkulationsLogAnzeigen01 fenster(dm);
    // The wait cursor must end before exec(), which returns only when the window closes.
    sanduhr.ende();
    return fenster.exec() == QDialog::Accepted ? 1 : 2;
}

} // namespace ferolt::products
