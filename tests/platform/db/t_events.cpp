/*
 * Tests that events posted by one attachment reach the FbEvents object of another with their names
 * and counts. post sends them in a transaction, because Firebird delivers events on commit.
 * waitFor runs the Qt event loop meanwhile, since the test itself occupies the main thread on
 * which the signals arrive. Given a condition that never holds, it shows that nothing more comes.
 */
#include "FreshDatabase.h"
#include "platform/db/FbEvents.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace db;

namespace {

// All posts go into one block and one transaction, so they arrive together as one count: three
// posts of MOV_PAYMENTS give one signal with 3.
void post(FbConnection &c, const QString &name, int times)
{
    FbTransaction t(&c);
    FbQuery q(&c, &t);
    q.setParamCheck(false);
    QString body;
    for (int i = 0; i < times; ++i)
        body += QStringLiteral("post_event '%1'; ").arg(name);
    q.sql() << "execute block as begin " + body + "end";
    q.execute();
    t.commit();
}

// Handles events in slices of at most 20 ms until done holds or the time is up. The condition is
// asked once more at the end, so one met in the last slice still counts.
template <typename Pred> bool waitFor(Pred done, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST(Events, DeliveredOnTheMainThreadWithTheirCounts)
{
    testsupport::FreshDatabase db;
    auto other = db.attachAnother();
    FbEvents &events = db.connection().events();
    events.setNames({"MOV_PAYMENTS", "BAS_CONTACTS"});
    QList<QPair<QString, int>> got;
    QList<QThread *> threads;
    QObject::connect(&events, &FbEvents::eventReceived, [&](const QString &name, int count) {
        got.append({name, count});
        threads << QThread::currentThread();
    });
    events.registerEvents();
    // The registration's first answer reports no event.
    waitFor([] { return false; }, 300);
    EXPECT_TRUE(got.isEmpty());

    post(*other, "MOV_PAYMENTS", 3);
    ASSERT_TRUE(waitFor([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got.first(), qMakePair(QStringLiteral("MOV_PAYMENTS"), 3));
    EXPECT_EQ(threads.first(), QCoreApplication::instance()->thread());

    got.clear();
    post(*other, "BAS_CONTACTS", 1);
    post(*other, "NOT_REGISTERED", 1);
    ASSERT_TRUE(waitFor([&] { return !got.isEmpty(); }));
    // Keeps listening after the first arrival, so that a wrongly delivered NOT_REGISTERED would
    // spoil the exact comparison.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(got, (QList<QPair<QString, int>>{{"BAS_CONTACTS", 1}}));

    events.unregisterEvents();
    got.clear();
    post(*other, "MOV_PAYMENTS", 1);
    waitFor([] { return false; }, 500);
    EXPECT_TRUE(got.isEmpty());
}

TEST(Events, ManyNamesAndReRegistration)
{
    testsupport::FreshDatabase db;
    auto other = db.attachAnother();
    QStringList names;
    for (int i = 0; i < 20; ++i) // more than one event block holds
        names << QStringLiteral("EVENT_%1").arg(i);
    FbEvents &events = db.connection().events();
    events.setNames(names);
    QStringList got;
    QObject::connect(&events, &FbEvents::eventReceived, [&](const QString &name, int) { got << name; });
    events.registerEvents();
    // A post before the registration's first answer only sets the base counts and passes unseen,
    // so the post is repeated until it arrives.
    QElapsedTimer sincePost;
    // EVENT_19 is the last of the twenty names, so registering the first block alone would not
    // bring it.
    ASSERT_TRUE(waitFor([&] {
        // The timer is invalid until its first start, so the first check posts at once and later
        // ones after more than 400 ms.
        if (!sincePost.isValid() || sincePost.elapsed() > 400) {
            post(*other, "EVENT_19", 1);
            sincePost.start();
        }
        return got.contains("EVENT_19");
    }));
    events.setNames({"EVENT_1"}); // stays registered, with the new name
    EXPECT_TRUE(events.isRegistered());
    waitFor([] { return false; }, 300); // the registration's first answer
    // Drops EVENT_19 signals still arriving from the repeated posts, which would upset the last
    // check on the names.
    got.clear();
    post(*other, "EVENT_19", 1);
    post(*other, "EVENT_1", 2);
    ASSERT_TRUE(waitFor([&] { return got.contains("EVENT_1"); }));
    EXPECT_FALSE(got.contains("EVENT_19"));
    db.connection().detach(); // unregisters without harm
    EXPECT_FALSE(events.isRegistered());
}
