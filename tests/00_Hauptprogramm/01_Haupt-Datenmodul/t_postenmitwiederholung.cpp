#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class PostenMitWiederholungTest : public DatenmodulTest
{
protected:
    void SetUp() override
    {
        DatenmodulTest::SetUp();
        einstellungAnlegen(1, QStringLiteral("Eins"));
        db::TransactionOptions nowait;
        nowait.wait = false;
        transaktion = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain, nowait);
        query = std::make_unique<db::FbQuery>(&dm->IB_ConnectionMain, transaktion.get());
        query->setLive(true);
        query->sql() << QStringLiteral("select ID, SETTING_LABEL, CATEGORY from SYS_SETTINGS_GLOBAL where ID = 1");
        query->open();
        QObject::connect(query.get(), &db::DataSet::beforePost, [this] {
            ++posts;
            if (posts == loslassenVorPost && halterTransaktion)
                halterTransaktion->rollback();
        });
    }
    void TearDown() override
    {
        query.reset();
        transaktion.reset();
        halterTransaktion.reset();
        halter.reset();
        DatenmodulTest::TearDown();
    }
    // A second attachment holds row 1 until released.
    void halten()
    {
        halter = datenbank.attachAnother();
        halterTransaktion = std::make_unique<db::FbTransaction>(halter.get());
        db::FbQuery q(halter.get(), halterTransaktion.get());
        q.sql() << QStringLiteral("update SYS_SETTINGS_GLOBAL set CATEGORY = 'gehalten' where ID = 1");
        q.execute();
    }
    void aendern()
    {
        query->edit();
        query->field(QStringLiteral("SETTING_LABEL")).setString(QStringLiteral("Geändert"));
    }

    std::unique_ptr<db::FbConnection> halter;
    std::unique_ptr<db::FbTransaction> halterTransaktion;
    std::unique_ptr<db::FbTransaction> transaktion;
    std::unique_ptr<db::FbQuery> query;
    int posts = 0;
    int loslassenVorPost = 0;
};

TEST_F(PostenMitWiederholungTest, TimeOutAfterTenLockConflicts)
{
    halten();
    aendern();
    // A timer shorter than a pause is due after each one and fires when the window's events are
    // handled: ten pauses, the last one included. Tries without a pause would leave it silent.
    int faellig = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] { ++faellig; });
    takt.start(50);
    EXPECT_EQ(DatensatzPostenMitWiederholung(query.get(), QStringLiteral("Fehler beim Speichern des Produkts aufgetreten. [%s]"), true), 252);
    takt.stop();
    EXPECT_EQ(posts, 10);
    EXPECT_GE(faellig, 10);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text,
              QStringLiteral("Fehler beim Speichern des Produkts aufgetreten. [Wartezeit beim Posten überschritten. (-4)]"));
    // The caller's values stay for a cancel or another try.
    EXPECT_EQ(query->state(), db::DataSetState::Edit);
    EXPECT_EQ(query->field(QStringLiteral("SETTING_LABEL")).asString(), QStringLiteral("Geändert"));
}

TEST_F(PostenMitWiederholungTest, PostsWhenTheHolderLetsGoAfterTheThirdTry)
{
    halten();
    loslassenVorPost = 4;
    aendern();
    EXPECT_EQ(DatensatzPostenMitWiederholung(query.get(), QStringLiteral("[%s]"), true), 0);
    EXPECT_EQ(posts, 4);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
    transaktion->commit();
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("SETTING_LABEL"), QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID = 1")),
              QStringLiteral("Geändert"));
}

TEST_F(PostenMitWiederholungTest, OtherOutcomes)
{
    EXPECT_EQ(DatensatzPostenMitWiederholung(nullptr, QString(), true), 254);
    EXPECT_EQ(DatensatzPostenMitWiederholung(query.get(), QString(), true), 0); // browsing: nothing to post
    EXPECT_EQ(posts, 0);

    // Another failure is not retried: a duplicate key.
    query->append();
    query->field(QStringLiteral("ID")).setInteger(1);
    EXPECT_EQ(DatensatzPostenMitWiederholung(query.get(), QStringLiteral("Nicht gespeichert: %s"), false), 253);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(DatensatzPostenMitWiederholung(query.get(), QStringLiteral("Nicht gespeichert: %s"), true), 253);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QLatin1String("Nicht gespeichert: "))) << dialoge->last().text.toStdString();
    EXPECT_GT(dialoge->last().text.size(), QStringLiteral("Nicht gespeichert: ").size());
    query->cancel();
}

// An edit window over the row: "Speichern" posts with retry, Escape cancels the edit. What the
// person does while the post waits reaches it between the tries.
TEST_F(PostenMitWiederholungTest, WhatThePersonDoesWhileThePostWaits)
{
    struct Fenster : QDialog
    {
        db::FbQuery *q = nullptr;
        QPushButton *speichern = new QPushButton(QStringLiteral("Speichern"), this);
        QList<int> ergebnisse;
        void reject() override
        {
            q->cancel();
            QDialog::reject();
        }
    };
    halten();
    for (const bool abbrechen : {true, false}) {
        SCOPED_TRACE(abbrechen ? "Escape" : "Speichern again");
        aendern();
        posts = 0;
        dialoge->clear();
        Fenster f;
        f.q = query.get();
        QObject::connect(f.speichern, &QPushButton::clicked, &f, [&] {
            f.ergebnisse << DatensatzPostenMitWiederholung(query.get(), QStringLiteral("Nicht gespeichert: %s"), true);
        });
        f.show();
        QTimer::singleShot(250, &f, [&] {
            if (abbrechen)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                QTest::mouseClick(f.speichern, Qt::LeftButton);
        });
        QTest::mouseClick(f.speichern, Qt::LeftButton);
        if (abbrechen) {
            // The edit is gone: the save must not be taken as done.
            ASSERT_EQ(f.ergebnisse.size(), 1);
            EXPECT_EQ(f.ergebnisse.first(), 253);
            EXPECT_EQ(query->state(), db::DataSetState::Browse);
            EXPECT_LT(posts, 10);
            EXPECT_TRUE(dialoge->requests().isEmpty());
        } else {
            // The second click waits for nothing of its own: one round of tries, one message.
            ASSERT_EQ(f.ergebnisse.size(), 2);
            EXPECT_EQ(posts, 10);
            EXPECT_EQ(dialoge->requests().size(), 1);
            // The second click returns first, while the row is still held; then the first one times out.
            EXPECT_EQ(f.ergebnisse, (QList<int>{252, 252}));
            EXPECT_EQ(query->field(QStringLiteral("SETTING_LABEL")).asString(), QStringLiteral("Geändert"));
            query->cancel();
        }
    }
}

TEST(IstSperrKonfliktFehler, FindsTheCodesAnywhereInTheText)
{
    struct Fall
    {
        const char *text;
        bool konflikt;
    };
    const Fall faelle[] = {
        {"lock conflict on no wait transaction 335544345", true},
        {"ISC ERROR CODE:335544336 deadlock", true},
        {"x335544336y", true},
        {"violation of PRIMARY or UNIQUE KEY constraint 335544665", false},
        {"", false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(IstSperrKonfliktFehler(QString::fromUtf8(f.text)), f.konflikt) << f.text;
}

} // namespace
