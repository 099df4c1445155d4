/*
 * Checks that a bulk update and its lock test back off when another database connection holds a
 * matching row. Halter plays the other user: it changes rows on its own attachment and leaves the
 * change uncommitted, which keeps them locked until it rolls back. The routines under test answer
 * by return value, error text, dialog or exception. Settings rows 1 and 2 are inserted anew for
 * each database test, so one can be held while the other stays free.
 */
#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"

namespace {

// A second workstation: its own attachment with a transaction that holds rows it updated.
class Halter
{
public:
    explicit Halter(testsupport::FreshDatabase &datenbank)
        : m_verbindung(datenbank.attachAnother()), m_transaktion(m_verbindung.get())
    {
    }
    // The update is left uncommitted, so the rows stay locked for other transactions until
    // loslassen. The condition goes into the SQL text as it is.
    void halte(const QString &bedingung)
    {
        db::FbQuery q(m_verbindung.get(), &m_transaktion);
        q.sql() << QStringLiteral("update SYS_SETTINGS_GLOBAL set CATEGORY = 'gehalten' where ") + bedingung;
        q.execute();
    }
    void loslassen() { m_transaktion.rollback(); }

private:
    // Has to stand before the transaction: members are built in this order and destroyed in
    // reverse, so the connection is there for the transaction's whole life.
    std::unique_ptr<db::FbConnection> m_verbindung;
    db::FbTransaction m_transaktion;
};

class DatensaetzeAktualisierenTest : public DatenmodulTest
{
protected:
    void SetUp() override
    {
        DatenmodulTest::SetUp();
        einstellungAnlegen(1, QStringLiteral("Eins"));
        einstellungAnlegen(2, QStringLiteral("Zwei"));
    }
    // Reads outside the holder's transaction, so its uncommitted 'gehalten' does not show up here.
    QString kategorie(int id)
    {
        return FeldwertLesen(nullptr, QStringLiteral("CATEGORY"), QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID = %1").arg(id));
    }
    const QString tabelle = QStringLiteral("SYS_SETTINGS_GLOBAL");
};

TEST_F(DatensaetzeAktualisierenTest, RefusesRowsASecondAttachmentHolds)
{
    Halter halter(datenbank);
    halter.halte(QStringLiteral("ID = 2"));

    // Row 1 is free and row 2 is held, yet one held row in the condition refuses the whole update.
    EXPECT_FALSE(DatensaetzeAktualisieren(nullptr, tabelle, QStringLiteral("CATEGORY = 'neu'"), QStringLiteral("ID >= 1")));
    EXPECT_EQ(kategorie(1), QString()); // no row of the condition was touched
    // Filled beforehand so that the empty text afterwards proves the call cleared it: a lock
    // refusal returns false without a text, a database error returns false with one.
    QString fehler = QStringLiteral("alt");
    EXPECT_FALSE(DatensaetzeAktualisierenMitFehlertext(nullptr, tabelle, QStringLiteral("CATEGORY = 'neu'"), QStringLiteral("ID = 2"), fehler));
    EXPECT_EQ(fehler, QString());

    // A row outside the held ones is updated.
    EXPECT_TRUE(DatensaetzeAktualisieren(nullptr, tabelle, QStringLiteral("CATEGORY = 'neu'"), QStringLiteral("ID = 1")));
    EXPECT_EQ(kategorie(1), QStringLiteral("neu"));

    halter.loslassen();
    EXPECT_TRUE(DatensaetzeAktualisieren(nullptr, tabelle, QStringLiteral("CATEGORY = 'frei'"), QStringLiteral("ID = 2")));
    EXPECT_EQ(kategorie(2), QStringLiteral("frei"));
}

TEST_F(DatensaetzeAktualisierenTest, FailuresOfTheUpdate)
{
    EXPECT_FALSE(DatensaetzeAktualisieren(nullptr, tabelle, QString(), QStringLiteral("ID = 1")));
    QString fehler;
    EXPECT_FALSE(DatensaetzeAktualisierenMitFehlertext(nullptr, tabelle, QStringLiteral("GIBTESNICHT = 1"), QStringLiteral("ID = 1"), fehler));
    EXPECT_TRUE(fehler.contains(QLatin1String("GIBTESNICHT"))) << fehler.toStdString();
    // An empty condition updates every row.
    EXPECT_TRUE(DatensaetzeAktualisieren(nullptr, tabelle, QStringLiteral("CATEGORY = 'alle'"), QString()));
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), tabelle, QStringLiteral("CATEGORY <> 'alle'")), 0);
}

TEST_F(DatensaetzeAktualisierenTest, LockTestShowsTheHintOnlyWhenAskedAndRollsBackOnlyItsOwnStart)
{
    Halter halter(datenbank);
    halter.halte(QStringLiteral("ID = 1"));

    EXPECT_TRUE(dm->DatenSaetzeInBearbeitung(nullptr, tabelle, QStringLiteral("ID = 1"), false));
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dm->DatenSaetzeInBearbeitung(nullptr, tabelle, QStringLiteral("ID = 1"), true));
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet!"));
    EXPECT_FALSE(dm->DatenSatzInBearbeitung_Pruefung);

    // Without waiting, a lock conflict is reported at once. The holder lets go only in this same
    // thread, so a waiting transaction would block the test.
    db::TransactionOptions nowait;
    nowait.wait = false;
    // Not started before: rolled back by the test.
    db::FbTransaction eigene(&dm->IB_ConnectionMain, nowait);
    EXPECT_TRUE(dm->DatenSaetzeInBearbeitung(&eigene, tabelle, QStringLiteral("ID = 1"), false));
    EXPECT_FALSE(eigene.isActive());

    // Started before: the caller's work in it stays.
    db::FbTransaction laufende(&dm->IB_ConnectionMain, nowait);
    laufende.start();
    // A free row gives false and a held one true, and neither answer may end the transaction the
    // caller started.
    EXPECT_FALSE(dm->DatenSaetzeInBearbeitung(&laufende, tabelle, QStringLiteral("ID = 2"), false));
    EXPECT_TRUE(dm->DatenSaetzeInBearbeitung(&laufende, tabelle, QStringLiteral("ID = 1"), false));
    EXPECT_TRUE(laufende.isActive());
    laufende.rollback();

    // Other errors leave as exceptions.
    EXPECT_THROW(dm->DatenSaetzeInBearbeitung(nullptr, QStringLiteral("GIBT_ES_NICHT"), QString(), false), FeroltException);
    EXPECT_FALSE(dm->DatenSatzInBearbeitung_Pruefung);
}

// A lock message names a document by its kind and number; a letter has no number and a code
// outside the kinds names nothing.
TEST(VorgangsNummerInSperrMeldung, KindAndNumberColumnOfEachKind)
{
    // The codes 6, -1 and 9 must give two empty texts. The %1 in the others is compared as it
    // stands, since the function returns the pattern and not a finished text.
    const struct
    {
        int art;
        const char *feld, *bezeichnung;
    } faelle[] = {{0, "OFFERNO", "Angebot Nr. %1"},   {3, "INVOICENO", "Rechnung Nr. %1"}, {5, "DUNNINGNO", "Mahnung Nr. %1"},
                  {8, "PRICEINQUIRYNO", "Preisanfrage Nr. %1"}, {6, "", ""}, {-1, "", ""}, {9, "", ""}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        const TDatensatzNummer n = VorgangsNummerInSperrMeldung(f.art);
        EXPECT_EQ(n.Feld, QLatin1String(f.feld));
        EXPECT_EQ(n.Bezeichnung, QString::fromUtf8(f.bezeichnung));
    }
}

} // namespace
