/*
 * Checks TUmsatzsteuerBefreiung, which loads the VAT exemption reasons, fills pick lists, reads a
 * reason's lead-in text for a language slot and moves the default flag. The tests add rows to
 * SUP_VAT_EXEMPTION_REASONS as the owner and log on. Labels and the default come from the loaded
 * list, whereas the lead-in text is available without a reload. The flag tests read the table back
 * through the main transaction, the same one that is handed to the setter.
 */
#include "LookupTestDatabase.h"

#include "03_Kleinstammdaten/uUN_UmsatzsteuerBefreiung.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

using namespace ferolt::lookups;

namespace {

class ExemptionReasons : public lookuptest::LookupTestDatabase
{
protected:
    // Fills slots 1 and 10 and leaves slots 2 to 9 null, which the lead-in test uses. The ID is
    // part of the text, so id 5 gives "Text 5" and "Text 5 L10".
    void reason(int id, const char *label, bool isDefault)
    {
        labelRow(QStringLiteral("SUP_VAT_EXEMPTION_REASONS"), id, QString::fromUtf8(label),
                 QStringLiteral("DEFAULT_REASON, LEADIN_TEXT_L01, LEADIN_TEXT_L10"),
                 QStringLiteral("%1, 'Text %2', 'Text %2 L10'").arg(isDefault ? -1 : 0).arg(id));
    }
    // Runs in the transaction the setter writes in, so it sees changes that are not yet committed.
    // Sorting by ID gives a fixed order for the comparison.
    QList<int> defaults()
    {
        QList<int> ids;
        db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
        q.sql() << QStringLiteral("select ID from SUP_VAT_EXEMPTION_REASONS where DEFAULT_REASON = -1 order by ID");
        q.open();
        for (; !q.eof(); q.next())
            ids << q.field(QStringLiteral("ID")).asInteger();
        return ids;
    }
    TUmsatzsteuerBefreiung ub;
};

TEST_F(ExemptionReasons, LoadsLabelsAndTheDefaultReason)
{
    logon();
    ASSERT_EQ(ub.UmsatzsteuerBefreiungAktualisieren(nullptr), 0);
    // With no default row the ID is -1 and not 0, because 0 already names the entry "(keine
    // Umsatzsteuerbefreiung)".
    EXPECT_EQ(ub.StandardUmsatzsteuerBefreiungsgrund().ubgID, -1);
    EXPECT_TRUE(ub.StandardUmsatzsteuerBefreiungsgrund().ubgBezeichnung.isEmpty());

    reason(5, "Innergemeinschaftliche Lieferung", true);
    reason(6, "Ausfuhrlieferung", false);
    ASSERT_EQ(ub.UmsatzsteuerBefreiungAktualisieren(nullptr), 0);
    EXPECT_EQ(ub.StandardUmsatzsteuerBefreiungsgrund().ubgID, 5);
    EXPECT_EQ(ub.NameZuID(0), QStringLiteral("(keine Umsatzsteuerbefreiung)"));

    ferolt::ui::PickItemList items;
    QString gesucht;
    // The short form has one special entry plus three reasons, sorted by label. The full form
    // below has three special entries, which makes six.
    ASSERT_EQ(ub.ComboboxFuellen(items, gesucht, 6, true), 0);
    // The reason of the small-business rule is a fixed row of every company.
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("(keine Angabe)"), QStringLiteral("Ausfuhrlieferung"),
                                                 QStringLiteral("Innergemeinschaftliche Lieferung"),
                                                 QStringLiteral("Kleinunternehmerregelung (§ 19 UStG)")}));
    EXPECT_EQ(gesucht, QStringLiteral("Ausfuhrlieferung"));
    ASSERT_EQ(ub.ComboboxFuellen(items, gesucht, 6, false), 0);
    EXPECT_EQ(items.count(), 6);
    EXPECT_EQ(items.at(1).description, QStringLiteral("<neuen Umsatzsteuerbefreiungsgrund anlegen...>"));
}

TEST_F(ExemptionReasons, LeadInTextOfASlot)
{
    reason(5, "Innergemeinschaftliche Lieferung", false);
    logon();
    EXPECT_EQ(ub.HoleUmsatzsteuerbefreiungsgrundZuIDUndSprache(nullptr, 5, 10).toByteArray(), QByteArray("Text 5 L10"));
    EXPECT_EQ(ub.HoleUmsatzsteuerbefreiungsgrundZuIDUndSprache(nullptr, 5, 1).toByteArray(), QByteArray("Text 5"));
    // A null column gives a valid but null variant, while an unknown ID or slot 11 gives an
    // invalid one. Callers can thus tell an empty text from a reason or slot that does not exist.
    const QVariant leer = ub.HoleUmsatzsteuerbefreiungsgrundZuIDUndSprache(nullptr, 5, 2);
    EXPECT_TRUE(leer.isValid());
    EXPECT_TRUE(leer.isNull());
    EXPECT_FALSE(ub.HoleUmsatzsteuerbefreiungsgrundZuIDUndSprache(nullptr, 99, 1).isValid());
    EXPECT_FALSE(ub.HoleUmsatzsteuerbefreiungsgrundZuIDUndSprache(nullptr, 5, 11).isValid());
}

TEST_F(ExemptionReasons, MovingTheDefaultFlag)
{
    reason(4, "Kleinunternehmer", true);
    reason(5, "Innergemeinschaftliche Lieferung", false);
    reason(6, "Ausfuhrlieferung", true);
    logon();
    db::FbTransaction &t = inst.mainTransaction();
    // Rows 4 and 6 both start as defaults. Setting 5 has to clear both, since at most one default
    // may remain.
    ASSERT_EQ(ub.SetzeStandardUmsatzsteuerbefreiung(&t, 5, true), 0);
    EXPECT_EQ(defaults(), QList<int>{5});
    ASSERT_EQ(ub.SetzeStandardUmsatzsteuerbefreiung(&t, 5, false), 0);
    EXPECT_TRUE(defaults().isEmpty());

    ASSERT_EQ(ub.SetzeStandardUmsatzsteuerbefreiung(&t, 6, true), 0);
    // Clearing the flag of a reason that is not the default must leave the default 6 alone.
    ASSERT_EQ(ub.SetzeStandardUmsatzsteuerbefreiung(&t, 4, false), 0);
    EXPECT_EQ(defaults(), QList<int>{6});
    // A reason that does not exist changes nothing, so the default is not lost.
    EXPECT_EQ(ub.SetzeStandardUmsatzsteuerbefreiung(&t, 99, true), 254);
    EXPECT_EQ(defaults(), QList<int>{6});
}

} // namespace
