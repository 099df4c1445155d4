// The document history: the writer, the unlock dialog, the linked-documents dialog and the
// history dialog with its list.

#include "ProcessingFixture.h"

#include "documents/processing/uFO_VorgangEntsperrenAnzeigen01.h"
#include "documents/processing/uUN_VorgangsHistorie.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "platform/db/FbQuery.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

using namespace ferolt::processing;

namespace {

class History : public ProcessingTest
{
protected:
    void SetUp() override
    {
        ProcessingTest::SetUp();
        sql("insert into BAS_USERS (ID, SALUTATION, TITLE, NAME1, NAME2, USERNAME, USERGROUPID, HIDDEN) "
            "values (7, 'Frau', 'Dr.', 'Huber', 'Anna', 'Huber', -2, 0)");
        auto *b = new TBenutzer;
        b->bnID = 7;
        b->bnAnrede = QStringLiteral("Frau");
        b->bnTitel = QStringLiteral("Dr.");
        b->bnNachName = QStringLiteral("Huber");
        b->bnVorname = QStringLiteral("Anna");
        Global()->glBenutzer = asService(b);
    }
    void TearDown() override
    {
        Global()->glBenutzer.reset();
        ProcessingTest::TearDown();
    }

    // Rows of the history as committed, read outside the test's transaction.
    QList<QVariantMap> eintraege(const QString &bedingung = QStringLiteral("1 = 1"))
    {
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&dm->IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("select * from MOV_INSTANCES_HISTORY where ") + bedingung + QStringLiteral(" order by ID");
        q.open();
        QList<QVariantMap> rows;
        for (; !q.eof(); q.next()) {
            QVariantMap r;
            for (const char *f : {"INSTANCE_TYPE", "INSTANCEID", "INSTANCENO", "ENTRY_TYPE", "ENTRY_CAUSE", "USERID",
                                  "INSERTUSER", "USER_SALUTATION", "USER_TITLE", "USER_NAME1", "USER_NAME2"})
                r.insert(QString::fromLatin1(f), q.field(QString::fromLatin1(f)).value());
            rows << r;
        }
        t.commit();
        return rows;
    }

    static TVorgangshistorieEintrag eintrag(int art, int id, const QString &nr, TEintragsTypVorgangsHistorie typ,
                                            const QString &grund = QString())
    {
        TVorgangshistorieEintrag e;
        e.VorgangsArt = ferolt::documents::TVorgangsArt(art);
        e.VorgangsID = id;
        e.VorgangsNummer = nr;
        e.EintragsTyp = typ;
        e.EintragsGrund = grund;
        return e;
    }
};

// Runs the entry procedure; `handeln` acts on the dialog once it is shown. Whatever is still
// open after a few seconds is rejected, so no test waits for ever.
template <class Dialog, class Call>
auto modal(std::function<void(Dialog &)> handeln, Call aufruf)
{
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        gesehen = true;
        handeln(*d);
    });
    QTimer notbremse;
    notbremse.setInterval(5000);
    QObject::connect(&notbremse, &QTimer::timeout, [] {
        if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            w->reject();
    });
    notbremse.start();
    auto r = aufruf();
    EXPECT_TRUE(gesehen);
    return r;
}

int protokollEintraege()
{
    TFehlerProtokoll *log = TFehlerProtokoll::instance();
    if (!log || log->LetzteDatei().isEmpty())
        return 0;
    QFile f(log->LetzteDatei());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count("<Exception>"));
}

} // namespace

TEST_F(History, AnEntryOnTheMainTransactionOutlivesTheCallersRollbackOneOnTheCallersGoesWithIt)
{
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 4711, QStringLiteral("R-4711"), etvhBearbeitung)), 0);
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 4711, QStringLiteral("R-4711"), etvhSpeicherung), trans.get()), 0);
    trans->rollback();
    const auto rows = eintraege();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["ENTRY_TYPE"].toInt(), int(etvhBearbeitung));

    // With the caller's transaction committed the entry stays.
    trans->start();
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 4711, QStringLiteral("R-4711"), etvhSpeicherung), trans.get()), 0);
    trans->commit();
    EXPECT_EQ(eintraege().size(), 2);
}

TEST_F(History, TheRowCarriesTheDocumentTheUserAndTheCauseAsGiven)
{
    const QString hundert(100, QLatin1Char('9'));
    const QString dreiZeilen = QStringLiteral("Kunde hat reklamiert\nPreis falsch\r\nneu drucken");
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(4, 12, hundert, etvhEntsperrung, dreiZeilen)), 0);
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(7, 3, QStringLiteral("B-3"), etvhAusgabeDruck)), 0);
    const auto rows = eintraege();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["INSTANCE_TYPE"].toInt(), 4);
    EXPECT_EQ(rows[0]["INSTANCEID"].toInt(), 12);
    EXPECT_EQ(rows[0]["INSTANCENO"].toString(), hundert);
    EXPECT_EQ(rows[0]["ENTRY_TYPE"].toInt(), 1);
    EXPECT_EQ(rows[0]["ENTRY_CAUSE"].toString(), dreiZeilen);
    EXPECT_EQ(rows[0]["USERID"].toInt(), 7);
    EXPECT_EQ(rows[0]["INSERTUSER"].toInt(), 7);
    EXPECT_EQ(rows[0]["USER_SALUTATION"].toString(), QStringLiteral("Frau"));
    EXPECT_EQ(rows[0]["USER_TITLE"].toString(), QStringLiteral("Dr."));
    EXPECT_EQ(rows[0]["USER_NAME1"].toString(), QStringLiteral("Huber"));
    EXPECT_EQ(rows[0]["USER_NAME2"].toString(), QStringLiteral("Anna"));
    EXPECT_TRUE(rows[1]["ENTRY_CAUSE"].toString().isEmpty());

    // The name stays with the entry when the user goes.
    sql("delete from BAS_USERS where ID = 7");
    const auto danach = eintraege();
    EXPECT_EQ(danach[0]["USERID"].toInt(), 0);
    EXPECT_EQ(danach[0]["USER_NAME1"].toString(), QStringLiteral("Huber"));
}

TEST_F(History, AFailedEntryAnswers254AndLeavesOneExceptionLogEntry)
{
    const int vorher = protokollEintraege();
    // One character more than the column holds.
    EXPECT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 1, QString(101, QLatin1Char('1')), etvhBearbeitung)), 254);
    EXPECT_EQ(protokollEintraege(), vorher + 1);
    EXPECT_TRUE(eintraege().isEmpty());
    // The writer is usable again at once.
    EXPECT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 1, QStringLiteral("R1"), etvhBearbeitung)), 0);
}

TEST_F(History, EveryEntryTypeHasItsLabel)
{
    EXPECT_EQ(EintragsTypBezeichnung(etvhKeineAngabe), QStringLiteral("(keine Angabe)"));
    EXPECT_EQ(EintragsTypBezeichnung(etvhEntsperrung), QStringLiteral("Entsperrung"));
    EXPECT_EQ(EintragsTypBezeichnung(etvhWarnungNummernkreisLuecken), QStringLiteral("Warnung - Vorgangsnummer"));
    EXPECT_EQ(EintragsTypBezeichnung(etvhSammelVorgangAus), QStringLiteral("Sammel-Vorgang aus"));
    EXPECT_TRUE(EintragsTypBezeichnung(27).isEmpty());
}

namespace {
class Unlock : public History
{
protected:
    void rechnung(int id, const QString &nr, int gesperrt = -1)
    {
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, LOCKED) values (%1, '%2', %3)").arg(id).arg(nr).arg(gesperrt));
    }
    int gesperrt(int id)
    {
        return eintragWert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(id)).toInt();
    }
    QVariant eintragWert(const QString &select)
    {
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&dm->IB_ConnectionMain, &t);
        q.sql() << select;
        q.open();
        const QVariant v = q.eof() ? QVariant() : q.fieldByIndex(0).value();
        t.commit();
        return v;
    }
    static TEntsperrungsListe liste(std::initializer_list<std::pair<int, bool>> eintraege)
    {
        TEntsperrungsListe l;
        for (const auto &[id, inBearbeitung] : eintraege) {
            TEntsperrung e;
            e.VorgangsArt = 3;
            e.VorgangsID = id;
            e.DatensatzGesperrt = inBearbeitung;
            l << e;
        }
        return l;
    }
    int entsperren(db::FbTransaction *t, const TEntsperrungsListe &l, std::function<void(TFO_VorgangEntsperrenAnzeigen01 &)> h)
    {
        return modal<TFO_VorgangEntsperrenAnzeigen01>(h, [&] { return VorgaengeEntsperren(t, l); });
    }
};
} // namespace

TEST_F(Unlock, OnlyTheDocumentNobodyEditsIsUnlockedWithTheReasonInItsHistory)
{
    rechnung(1, QStringLiteral("R-1"));
    rechnung(2, QStringLiteral("R-2"));
    const QString grund = QStringLiteral("Falsche Anschrift\nKunde angerufen\nneu ausgeben");
    const int r = entsperren(nullptr, liste({{1, true}, {2, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Rechnung entsperren"));
        EXPECT_FALSE(d.cxCheckBoxEntsperren->isChecked());
        EXPECT_FALSE(d.cxMemoGrund->isEnabled());
        d.cxCheckBoxEntsperren->setChecked(true);
        d.cxMemoGrund->setPlainText(grund);
        ASSERT_TRUE(d.ActionSpeichern->isEnabled());
        d.ActionSpeichern->trigger();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(gesperrt(1), -1);
    EXPECT_EQ(gesperrt(2), 0);
    const auto rows = eintraege();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["INSTANCEID"].toInt(), 2);
    EXPECT_EQ(rows[0]["INSTANCE_TYPE"].toInt(), 3);
    EXPECT_EQ(rows[0]["INSTANCENO"].toString(), QStringLiteral("R-2"));
    EXPECT_EQ(rows[0]["ENTRY_TYPE"].toInt(), int(etvhEntsperrung));
    EXPECT_EQ(rows[0]["ENTRY_CAUSE"].toString(), grund);
}

TEST_F(Unlock, SaveNeedsTheTickAndAReasonThatIsMoreThanBlanks)
{
    rechnung(1, QStringLiteral("R-1"));
    const int r = entsperren(nullptr, liste({{1, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        EXPECT_FALSE(d.ActionSpeichern->isEnabled());
        d.cxCheckBoxEntsperren->setChecked(true);
        EXPECT_TRUE(d.cxMemoGrund->isEnabled());
        d.cxMemoGrund->setPlainText(QStringLiteral("   \n  "));
        EXPECT_FALSE(d.ActionSpeichern->isEnabled());
        d.cxMemoGrund->setPlainText(QStringLiteral("Grund"));
        EXPECT_TRUE(d.ActionSpeichern->isEnabled());
        d.cxCheckBoxEntsperren->setChecked(false);
        EXPECT_FALSE(d.ActionSpeichern->isEnabled());
        EXPECT_FALSE(d.cxMemoGrund->isEnabled());
        // A confirmation that slips through without the tick unlocks nothing.
        d.done(QDialog::Accepted);
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(gesperrt(1), -1);
    EXPECT_TRUE(eintraege().isEmpty());
}

TEST_F(Unlock, CancelReturns2AndWritesNothing)
{
    rechnung(1, QStringLiteral("R-1"));
    const int r = entsperren(nullptr, liste({{1, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        d.cxCheckBoxEntsperren->setChecked(true);
        d.cxMemoGrund->setPlainText(QStringLiteral("Grund"));
        d.ActionAbbrechen->trigger();
    });
    EXPECT_EQ(r, 2);
    EXPECT_EQ(gesperrt(1), -1);
    EXPECT_TRUE(eintraege().isEmpty());
}

TEST_F(Unlock, InTheCallersTransactionTheWorkStaysInsideASavepoint)
{
    rechnung(1, QStringLiteral("R-1"));
    rechnung(2, QStringLiteral("R-2"));
    // The caller's own work before the dialog survives a cancel.
    {
        db::FbQuery u(&dm->IB_ConnectionMain, trans.get());
        u.sql() << QStringLiteral("update MOV_INVOICES set INVOICENO = 'R-2a' where ID = 2");
        u.execute();
    }
    const int abbruch = entsperren(trans.get(), liste({{1, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        d.cxCheckBoxEntsperren->setChecked(true);
        d.cxMemoGrund->setPlainText(QStringLiteral("Grund"));
        d.ActionAbbrechen->trigger();
    });
    EXPECT_EQ(abbruch, 2);
    EXPECT_EQ(wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = 2")).toString(), QStringLiteral("R-2a"));
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = 1")).toInt(), -1);
    // Released: there is no savepoint of that name left to roll back to.
    EXPECT_ANY_THROW(trans->rollbackToSavepoint(QStringLiteral("VorgangEntsperrenAnzeigen")));

    const int ok = entsperren(trans.get(), liste({{1, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        d.cxCheckBoxEntsperren->setChecked(true);
        d.cxMemoGrund->setPlainText(QStringLiteral("Grund"));
        d.ActionSpeichern->trigger();
    });
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = 1")).toInt(), 0);
    // Not committed by the dialog: the caller decides.
    EXPECT_EQ(gesperrt(1), -1);
    trans->commit();
    EXPECT_EQ(gesperrt(1), 0);
}
