// An invoice of a range that counts per year, typed at the turn of the year: the number follows
// the date a person types into the invoice window.
#include "KopfSeiten.h"
#include "RechnungsFixture.h"

#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/HeadPanels.h"
#include "documents/model/uUN_NummernKreis.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DateEdit.h"
#include "NumberRules.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace {

using Jahreswechsel = RechnungsTest;

TEST_F(Jahreswechsel, TheTypedDateGivesTheNumberOfItsYear)
{
    const int regel = 880;
    sql(QStringLiteral("update SUP_NUMERATION_RULES set DEFAULT_RULE = 0 where ASSIGNED_TO = %1").arg(int(nkaRechnungen)));
    for (const QString &s : testsupport::NummernRegelAnlegen({regel, int(nkaRechnungen), QStringLiteral("Jahr"), QStringLiteral("<JAHR>"), 0, 0, true}))
        sql(s);
    // December's invoices ended at 2026-41; the new year has none yet.
    sql(QStringLiteral("insert into MOV_INVOICES_NUMERATIONS (ID, LOCATION, USED_AT, INVOICEID, NUMERATION_RULEID, PART1_VALUE) "
                       "values (gen_id(MOV_INVOICES_NUM_PRIMARYKEY, 1), 1, '2026-12-30', %1, %2, 41)")
            .arg(rechnungsID(QStringLiteral("RE-40004")))
            .arg(regel));
    ferolt::ui::DateEdit::heute = [] { return QDate(2027, 1, 3); };

    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangNeuOeffnen());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *f = w.findChild<ferolt::documenteditors::DocumentEditingFrameBase *>();
    ASSERT_NE(f, nullptr);
    kopfSeiteZeigen(*f, QStringLiteral("Einstellungen"));
    QDateEdit *datum = f->Kopffelder()->cxDBDateEditDatum;
    QLineEdit *nummer = f->Kopffelder()->DIRegExMaskEditNummer;
    ASSERT_TRUE(datum->isVisible());
    const struct
    {
        const char *getippt;
        QDate datum;
        const char *nummer;
    } faelle[] = {
        {"31.12.2026", QDate(2026, 12, 31), "2026-42"}, // dated back into the old year: its next number
        {"30.12.26", QDate(2026, 12, 30), "2026-42"},   // the same year keeps it
        {"3.1.27", QDate(2027, 1, 3), "2027-1"},        // the new year starts at one
        {"1.1.", QDate(2027, 1, 1), "2027-1"},          // without a year: the current one
        {"311226", QDate(2026, 12, 31), "2026-42"},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.getippt);
        datum->setFocus();
        QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(datum, QString::fromLatin1(c.getippt));
        QTest::keyClick(datum, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(datum->date(), c.datum);
        EXPECT_EQ(nummer->text(), QString::fromLatin1(c.nummer));
        EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("INVOICENO")).asString(), QString::fromLatin1(c.nummer));
    }
    ferolt::ui::DateEdit::heute = nullptr;
    w.AlleAbbrechen();
}

} // namespace
