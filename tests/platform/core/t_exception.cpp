/*
 * Raises two exceptions, one with a recorder set and one after it was cleared, and expects the
 * recorder to have seen the first one only.
 */
#include "platform/core/FeroltException.h"

#include <gtest/gtest.h>

TEST(FeroltException, RecordsItselfWhenRaised)
{
    QStringList recorded;
    FeroltException::setRecorder([&](const FeroltException &e) { recorded << e.className() + ':' + e.message(); });
    try {
        throw AssertionFailed();
    } catch (const FeroltException &e) {
        EXPECT_STREQ(e.what(), "Assertion fehlgeschlagen");
        EXPECT_FALSE(e.frames().isEmpty());
    }
    // The recorder holds a reference to the local list, so it has to be cleared before the test
    // returns.
    FeroltException::setRecorder({});
    try {
        throw FeroltException(QStringLiteral("nicht aufgezeichnet"));
    } catch (const FeroltException &) {
    }
    EXPECT_EQ(recorded, QStringList{QStringLiteral("EAssertionFailed:Assertion fehlgeschlagen")});
}
