/*
 * Stores an English text in payment condition 1 by SQL, creates an invoice and compares both
 * language fields of its head with the condition's texts.
 */
#include "RechnungsFixture.h"

#include "platform/richtext/RichTextFormat.h"

#include <QTextDocument>

// A payment term translated into English (as the translation dialog stores it) reaches a new
// invoice in its English slot, beside the German text.
TEST_F(RechnungsTest, ANewInvoiceHoldsTheTranslatedPaymentTermTextInItsLanguageSlot)
{
    QTextDocument englisch;
    englisch.setPlainText(QStringLiteral("Payable within 30 days without deduction."));
    db::FbQuery u(&firma->dm->IB_ConnectionMain, trans.get());
    u.sql() << QStringLiteral("update SUP_PAYMENT_CONDITIONS set TEXT_INVOICES_L02 = :TEXT where ID = 1");
    u.param(QStringLiteral("TEXT")).setBytes(ferolt::richtext::toBytes(englisch));
    u.execute();
    const QByteArray deutsch = wert(QStringLiteral("select TEXT_INVOICES_L01 from SUP_PAYMENT_CONDITIONS where ID = 1")).toByteArray();
    // An empty German text would let the last comparison pass even if nothing had reached the
    // invoice.
    ASSERT_FALSE(deutsch.isEmpty());

    Rechnung m;
    ASSERT_EQ(m.Neu(neu()), 0);
    db::DataSet &k = *m.KopfDaten();
    // Only condition 1 got the English text, so the checks below mean something only if the new
    // invoice uses it.
    ASSERT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), 1);
    QTextDocument gedruckt;
    ASSERT_TRUE(ferolt::richtext::fromBytes(k.field(QStringLiteral("PAYMENT_CONDITION_TEXT_L02")).asBytes(), gedruckt));
    // English is compared as plain text after decoding, German byte for byte with the stored
    // value.
    EXPECT_EQ(gedruckt.toPlainText(), QStringLiteral("Payable within 30 days without deduction."));
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITION_TEXT_L01")).asBytes(), deutsch);
}
