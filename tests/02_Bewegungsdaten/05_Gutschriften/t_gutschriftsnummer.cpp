// A credit-note number typed in the editing frame: the gap warning when later credit notes
// exist, and the number change named in the history of the save.
#include "GutschriftsFixture.h"

#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrame01.h"
#include "documents/editors/HeadPanels.h"

#include <QLineEdit>
#include <QTest>

namespace {

// These tests type a credit-note number into the real editing frame and follow it from the mask
// edit through the head data into MOV_CREDITS and the history. The frame is created under the
// fixture's host widget, and messages it shows are collected in dialoge instead of waiting for a
// person. Typing and saving are checked separately, because the gap warning belongs to the first
// and the change reason to the second.
class GutschriftsNummer : public GutschriftenImFrame
{
protected:
    // Types the number over the shown one and confirms it with Return, as a person does.
    static void nummerTippen(TFR_GutschriftNeuBearbeitenFrame01 &f, const QString &Nummer)
    {
        QLineEdit *e = f.Kopffelder()->DIRegExMaskEditNummer;
        e->selectAll();
        QTest::keyClicks(e, Nummer);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Returns the reason of the newest entry of one type, so after several saves it speaks for the
    // last one. INSTANCE_TYPE 4 keeps out entries of other documents with the same ID.
    QString grund(int id, int typ)
    {
        return wert(QStringLiteral("select first 1 ENTRY_CAUSE from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = 4 and "
                                   "INSTANCEID = %1 and ENTRY_TYPE = %2 order by ID desc")
                        .arg(id)
                        .arg(typ))
            .toString();
    }
};

TEST_F(GutschriftsNummer, ATypedNumberOverLaterCreditNotesWarnsAtOnceAndTheSaveNamesTheChange)
{
    gutschrift(1, QStringLiteral("GU-1"), 1, 10);
    gutschrift(2, QStringLiteral("GU-2"), 1, 10);
    const QString warnung = QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Gutschrift weitere Gutschriften erstellt "
                                           "wurden, kann es durch diese Aktion zu Lücken in den Gutschriftsnummern kommen.");
    struct Fall
    {
        int id;
        QString alt, neu;
        bool warnt;
    };
    const Fall faelle[] = {
        {1, QStringLiteral("GU-1"), QStringLiteral("GU-9"), true},
        // The newest one has nothing after it.
        {2, QStringLiteral("GU-2"), QStringLiteral("GU-8"), false},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.id);
        TVorgangsVerarbeitung &r = registry();
        ASSERT_GE(r.editDocument(trans.get(), c.id, host.get(), 1, false, false), 0);
        TFR_GutschriftNeuBearbeitenFrameDM *m = modul(r);
        auto *f = dynamic_cast<TFR_GutschriftNeuBearbeitenFrame01 *>(m->Frame());
        ASSERT_TRUE(f);
        // Messages from opening are dropped, so the exact count below covers the typing alone.
        dialoge->clear();
        nummerTippen(*f, c.neu);
        const QString aenderung = QStringLiteral("Nummer geändert von \"%1\" zu \"%2\"").arg(c.alt, c.neu);
        if (c.warnt) {
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(dialoge->last().text, warnung + QStringLiteral("\n\r") + aenderung);
            // This entry is already there before Speichern is called; Return in the number field
            // wrote it.
            EXPECT_EQ(grund(c.id, etvhWarnungNummernkreisLuecken), QStringLiteral("Mögliche Lücken im Nummernkreis; ") + aenderung);
        } else {
            EXPECT_TRUE(dialoge->requests().isEmpty());
        }
        ASSERT_EQ(m->Speichern(false), 0);
        // Still one entry after the save: the warning given while typing isn't recorded a second
        // time.
        EXPECT_EQ(historie(c.id, etvhWarnungNummernkreisLuecken), c.warnt ? 1 : 0);
        EXPECT_EQ(grund(c.id, etvhSpeicherung), aenderung);
        EXPECT_EQ(wert(QStringLiteral("select CREDITNO from MOV_CREDITS where ID = %1").arg(c.id)).toString(), c.neu);
    }
}

TEST_F(GutschriftsNummer, ANewCreditNoteWithATypedNumberNamesTheChangeInItsSave)
{
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.newDocument(trans.get(), {}, host.get(), true), 0);
    TFR_GutschriftNeuBearbeitenFrameDM *m = modul(r);
    auto *f = dynamic_cast<TFR_GutschriftNeuBearbeitenFrame01 *>(m->Frame());
    ASSERT_TRUE(f);
    // The drawn number has to be kept now, because typing replaces it in the head data and the
    // expected reason needs both.
    const QString gezogen = m->KopfDaten()->field(QStringLiteral("CREDITNO")).asString();
    ASSERT_FALSE(gezogen.isEmpty());
    nummerTippen(*f, QStringLiteral("77"));
    ASSERT_EQ(m->KopfDaten()->field(QStringLiteral("CREDITNO")).asString(), QStringLiteral("77"));
    m->KopfDaten()->edit();
    m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Kunde"));
    // Name, total and product are filled in so that the save checks pass; a total of zero is
    // accepted.
    m->KopfDaten()->field(QStringLiteral("TOTALGROSS_REDUCED_LC")).setDouble(0);
    m->PositionsDaten()->edit();
    m->PositionsDaten()->field(QStringLiteral("PRODUCTID")).setInteger(int(P));
    const int id = m->DatensatzID;
    ASSERT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(grund(id, etvhSpeicherung), QStringLiteral("Nummer geändert von \"%1\" zu \"77\"").arg(gezogen));
    // A second save still names the number the credit note was created with.
    ASSERT_EQ(m->Speichern(false), 0);
    // Two entries prove that the reason read next belongs to the second save. By then 77 is
    // already stored, yet the reason still starts from the drawn number.
    EXPECT_EQ(historie(id, etvhSpeicherung), 2);
    EXPECT_EQ(grund(id, etvhSpeicherung), QStringLiteral("Nummer geändert von \"%1\" zu \"77\"").arg(gezogen));
}

} // namespace
