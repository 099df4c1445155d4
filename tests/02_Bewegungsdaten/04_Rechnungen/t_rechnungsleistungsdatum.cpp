// The delivery or service date of an invoice as a person types it on the settings page of the
// invoice window and saves it.
#include "KopfSeiten.h"
#include "RechnungsFixture.h"

#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/HeadPanels.h"
#include "platform/db/DataSet.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QTest>

namespace {

using Leistungsdatum = RechnungsTest;

// Types a new service date over the stored one and follows it through the date field, the head
// record and, after AlleSpeichern(), the table. The stored 3 January 2027 and the typed 15
// November 2026 differ in day, month and year, so a part left over from the old date shows up at
// whichever stage it survives.
TEST_F(Leistungsdatum, TheTypedServiceDateIsTheOneTheInvoiceKeeps)
{
    const int id = rechnungsID(QStringLiteral("RE-40004"));
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, INVOICE_DATE = '2026-11-01', DELIVERY_DATE = '2027-01-03' where ID = %1").arg(id));
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, id));
    w.show();
    w.activateWindow();
    // Focus and typed keys need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *f = w.findChild<ferolt::documenteditors::DocumentEditingFrameBase *>();
    ASSERT_NE(f, nullptr);
    kopfSeiteZeigen(*f, QStringLiteral("Einstellungen"));
    QDateEdit *liefer = f->Kopffelder()->cxDBDateEditLieferdatum;
    ASSERT_TRUE(liefer->isVisible());
    EXPECT_EQ(liefer->date(), QDate(2027, 1, 3));
    liefer->setFocus();
    // Selects the whole text; otherwise the digits would go into the current section of the date.
    // Tab then leaves the field, which completes the entry.
    QTest::keyClick(liefer, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(liefer, QStringLiteral("15.11.2026"));
    QTest::keyClick(liefer, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(liefer->date(), QDate(2026, 11, 15));
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("DELIVERY_DATE")).asDate(), QDate(2026, 11, 15));
    dialoge->clear();
    ASSERT_TRUE(w.AlleSpeichern());
    EXPECT_EQ(wert(QStringLiteral("select DELIVERY_DATE from MOV_INVOICES where ID = %1").arg(id)).toDate(), QDate(2026, 11, 15));
}

} // namespace
