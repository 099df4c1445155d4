/*
 * Shows one contact's account in a modal window and reports how it was closed.
 * KontaktKontoAnzeigen creates the data module, stores the contact ID in it and passes it to the
 * window, whose constructor starts the transaction and builds the account frame on it. Frame and
 * window title read through that same transaction, so the module must outlive the window.
 */
#include "uFO_KontaktKontoAnzeigen01.h"

#include "uFR_KontaktKontoStatus01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::contactaccount {

TFO_KontaktKontoAnzeigenDM::TFO_KontaktKontoAnzeigenDM()
{
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    // Only constructed here; the window starts it, so a module that never gets a window has
    // nothing to roll back.
    IB_TransactionKontaktKonto = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection, o);
}

TFO_KontaktKontoAnzeigenDM::~TFO_KontaktKontoAnzeigenDM()
{
    // Ends the snapshot with a rollback, since the window is there for reading and has nothing to
    // commit.
    if (IB_TransactionKontaktKonto && IB_TransactionKontaktKonto->isActive())
        IB_TransactionKontaktKonto->rollback();
}

TFO_KontaktKontoAnzeigen01::TFO_KontaktKontoAnzeigen01(TFO_KontaktKontoAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("FO_KontaktKontoAnzeigen01"));
    setMinimumSize(800, 500);
    // F1 finds the window's help topic.
    setProperty("HelpContext", 100);
    // Must run before the frame is built, which receives this transaction as a raw pointer.
    if (!dm.IB_TransactionKontaktKonto->isActive())
        dm.IB_TransactionKontaktKonto->start();
    auto *layout = new QVBoxLayout(this);
    m_host = KontaktKontoStatusFrameErzeugen(dm.IB_TransactionKontaktKonto.get(), this, dm.ZuVerwendendeKontaktID, false);
    layout->addWidget(m_host, 1);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    ButtonSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonSchliessen->setShortcut(Qt::Key_F12);
    unten->addWidget(ButtonSchliessen);
    layout->addLayout(unten);
    connect(ButtonSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    TGemeinsameKontaktdaten daten;
    const QString name = contacts::HoleKontaktBezeichnung(dm.IB_TransactionKontaktKonto.get(), dm.ZuVerwendendeKontaktID, false, true, daten);
    setWindowTitle(QStringLiteral("Kundenkonto für \"%1\"").arg(name));
    resize(1000, 600);
}

TFO_KontaktKontoAnzeigen01::~TFO_KontaktKontoAnzeigen01()
{
    // The account goes before the transaction it reads in.
    delete m_host;
}

TFR_KontaktKontoStatus01 *TFO_KontaktKontoAnzeigen01::Konto() const { return KontaktKontoStatusFrame(m_host); }

int KontaktKontoAnzeigen(db::FbTransaction *, std::int32_t KontaktID)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared before the window and therefore destroyed after it, so the rollback comes once the
    // frame is gone.
    TFO_KontaktKontoAnzeigenDM dm;
    // Set before the window is constructed, because its constructor already reads the ID.
    dm.ZuVerwendendeKontaktID = KontaktID;
    int ergebnis = 2;
    try {
        TFO_KontaktKontoAnzeigen01 fenster(dm, QApplication::activeWindow());
        QApplication::restoreOverrideCursor();
        // The button or F12 accepts and gives 1; Esc or the title bar's close button rejects and
        // gives 2.
        ergebnis = fenster.exec() == QDialog::Accepted ? 1 : 2;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    return ergebnis;
}

} // namespace ferolt::contactaccount
