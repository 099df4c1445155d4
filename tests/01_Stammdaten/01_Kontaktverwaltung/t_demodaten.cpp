/*
 * Checks the demo company's stored data from two sides: first through the lookup and number range
 * functions, then through the list pages and the contact editor. Every test gets its own
 * DemoCompany and stops at once unless created() is true, since all later reads go to that
 * database. The page tests share a fixture that also loads the session lists and supplies a panel
 * as parent for the pages. Two of them replace the global right check in gridAktionsDienste() and
 * put the empty one back at their end. Modal dialogs are answered by steps or button answers
 * queued before the call that opens them.
 */
#include "DemoCompany.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "TestFiles.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickList.h"

#include <gtest/gtest.h>

using namespace ferolt::contacts;

namespace {

TEST(DemoCompany, HoldsTheSampleContactsAndTheirNumberRangesContinue)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    // Counts rows whatever their state, so the inactive K-10004 is among the five customers
    // although the lookup by number further down does not find it.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("BAS_CONTACTS"),
                                      QStringLiteral("CONTACTTYPE = 1")), 5);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("BAS_CONTACTS"),
                                      QStringLiteral("CONTACTTYPE = 2")), 3);
    TKunde kunde;
    ASSERT_TRUE(HoleKundendatenZuKontaktNummer(nullptr, QStringLiteral("K-10001"), kunde, false));
    EXPECT_EQ(kunde.StandardAnschrift_Lieferungen.Ort, QStringLiteral("Potsdam"));
    EXPECT_EQ(kunde.StandardAnsprechpartner_Rechnungen.Nachname, QStringLiteral("Schmidt"));
    EXPECT_FALSE(HoleKundendatenZuKontaktNummer(nullptr, QStringLiteral("K-10004"), kunde, false)); // inactive
    // Every stored standard person of an area is an entry of that area's list in the contact
    // editor (the main person stands there as "use the main person", 0).
    for (int kontakt = 1; kontakt <= 8; ++kontakt) {
        SCOPED_TRACE(kontakt);
        // Declared inside the loop, so each contact starts with empty lists and an entry left from
        // the previous contact cannot satisfy the check.
        ferolt::ui::PickItemList listen[3];
        // Reads one integer column of the current contact's row, so the same helper serves the
        // main person and the three area persons.
        const auto spalte = [kontakt](const char *f) {
            return FeldwertLesenAlsInteger(nullptr, QLatin1String(f), QStringLiteral("BAS_CONTACTS"), QStringLiteral("ID = %1").arg(kontakt));
        };
        ASSERT_EQ(AnsprechpartnerComboBoxenFuellen(nullptr, kontakt, spalte("MAIN_PERSONID"), &listen[0], &listen[1], &listen[2]), 0);
        const char *const spalten[3] = {"DEL_PERSONID", "INV_PERSONID", "MARKETING_PERSONID"};
        // Lists and column names are paired by index: listen[0] goes with DEL_PERSONID, listen[1]
        // with INV_PERSONID, listen[2] with MARKETING_PERSONID. Changing the order of the list
        // arguments above means changing spalten too.
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(listen[i].indexOfValue(spalte(spalten[i])), 0) << spalten[i];
    }
    EXPECT_TRUE(AktiveMandateInAufbewahrungsfrist(nullptr, 5, 0));
    // Contact 6 is the first supplier: five customers and three suppliers give the eight IDs the
    // loop above walks through.
    EXPECT_EQ(HoleKontaktTyp(nullptr, 6), ktLieferanten);

    using namespace ferolt::documents;
    const int regel = ErmittleNummernKreisIDZuArt(nullptr, nkaKunden, 0, 0);
    ASSERT_GT(regel, 0);
    TNummernKreis nk;
    // The next number must follow the highest sample number: K-10005 is taken, so K-10006 is
    // expected. A range still at its start would hand out a number that a sample contact already
    // has.
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, regel, nkaKunden, 0, QDateTime::currentDateTime()), QStringLiteral("K-10006"));
    const int lieferanten = ErmittleNummernKreisIDZuArt(nullptr, nkaLieferanten, 0, 0);
    TNummernKreis nl;
    // Same rule for the suppliers, whose range counts separately: after L-20003 comes L-20004.
    EXPECT_EQ(nl.ErmittleNaechsteNummer(nullptr, lieferanten, nkaLieferanten, 0, QDateTime::currentDateTime()),
              QStringLiteral("L-20004"));
}

// The demo firm is German, and its set-up made Germany the default country: the countries list
// ticked none.
TEST(DemoCompany, GermanyIsTheDefaultCountryAsTheSetUpMakesTheFirmsCountry)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    // Both counts are needed. This one proves that exactly one country carries the flag (-1 means
    // set); the next proves that it is Germany. The second alone would also pass with a further
    // country ticked.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("SUP_COUNTRIES"),
                                      QStringLiteral("DEFAULT_COUNTRY = -1")), 1);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("SUP_COUNTRIES"),
                                      QStringLiteral("DEFAULT_COUNTRY = -1 and ALPHA_2 = 'DE'")), 1);
}

} // namespace

// ---- the lists of the demo company

#include "01_Stammdaten/01_Kontaktverwaltung/uFR_Ansprechpartner01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_AnsprechpartnerDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_Kontakte01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_KontakteDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "ModalSteps.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListTitleBar.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The demo company with its session lists and a panel the pages go into.
class DemoCompanyPages : public ::testing::Test
{
protected:
    // The session lists are read from the demo database, so created() is tested first. A failed
    // ASSERT here makes GoogleTest skip the test body, while TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        panel.setLayout(new QVBoxLayout);
    }
    void TearDown() override { ferolt::lookups::releaseSessionData(*Global()); }

    // The order of these two members matters: panel is destroyed before firma, so a page still
    // lying in the panel goes while the demo company exists. TearDown has released the session
    // lists before either of them.
    testsupport::DemoCompany firma;
    QWidget panel;
};

TEST_F(DemoCompanyPages, ItsAreasListTheSampleCustomersSuppliersAndPersons)
{
    KontakteListeAnzeigen(nullptr, &panel, ktKunden);
    TFR_Kontakte01 *f = KontakteFrame();
    ASSERT_NE(f, nullptr);
    // The title counts the inactive K-10004 too, hence five entries as in the table.
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (5 Einträge)"));
    // F1 over the page finds the page's own help topic.
    EXPECT_EQ(THilfeSystem::ErmittleHelpContext(f, f->mapToGlobal(QPoint(2, 2))), 101010001);
    EXPECT_TRUE(f->view()->columnByFieldName(QStringLiteral("CONTACTKIND"))->visible());
    EXPECT_TRUE(f->view()->columnByFieldName(QStringLiteral("NAME2"))->visible());
    KontakteListeSchliessen();
    KontakteListeAnzeigen(nullptr, &panel, ktLieferanten);
    // The frame is fetched anew after closing and reopening; the pointer from the customer list is
    // not used again.
    f = KontakteFrame();
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Lieferanten (3 Einträge)"));
    EXPECT_TRUE(f->view()->columnByFieldName(QStringLiteral("FAX"))->visible());
    KontakteListeFreigeben();

    AnsprechpartnerListeAnzeigen(nullptr, &panel);
    TFR_Ansprechpartner01 *p = AnsprechpartnerFrame();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->titleBar()->title()->text(), QStringLiteral("Ansprechpartner (9 Einträge)"));
    EXPECT_EQ(THilfeSystem::ErmittleHelpContext(p, p->mapToGlobal(QPoint(2, 2))), 101010300);
    // Eight contacts, every group open.
    EXPECT_EQ(p->view()->rowCount(), 17);
    AnsprechpartnerListeFreigeben();
}

} // namespace

// ---- deleting a customer with documents

#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>

namespace {

// K-10001 has documents: deleting it would leave them without their customer. It is refused,
// and marking it inactive needs the edit right.
// Every sample customer and supplier opens in the editor with its price list in "Preisliste:", as
// one made in the program does. The demo's contacts carried none, so the box stood empty.
TEST_F(DemoCompanyPages, EverySampleContactOpensWithItsPriceList)
{
    installContactEditorWindow();
    // Grants every right, so that no missing right keeps the editor from opening. The hook is
    // global and the fixture does not reset it, which is why the test does so at its end.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    // K-10005 has a different price list from the others, so an editor that showed the same entry
    // for everybody would fail here.
    const struct
    {
        const char *nummer;
        const char *preisliste;
    } faelle[] = {{"K-10001", "Standard"}, {"K-10002", "Standard"}, {"K-10003", "Standard"}, {"K-10004", "Standard"},
                  {"K-10005", "Wiederverkäufer"}, {"L-20001", "Standard"}, {"L-20002", "Standard"}, {"L-20003", "Standard"}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        const int id = FeldwertLesenAlsInteger(nullptr, QStringLiteral("ID"), QStringLiteral("BAS_CONTACTS"),
                                               QStringLiteral("CONTACTNO = '%1'").arg(QLatin1String(fall.nummer)));
        ASSERT_GT(id, 0);
        // Starts with a text that is no expected price list; if the editor never opens, the
        // comparison below fails instead of passing on an old value.
        QString gezeigt = QStringLiteral("(not opened)");
        testsupport::ModalSteps schritte;
        // Has to be registered before KontaktBearbeiten, which runs the editor modally. The step
        // reads the box and then clicks cancel, which lets the call return. An ASSERT in here
        // leaves just the step, not the test.
        schritte.add([&](QDialog *d) {
            auto *f = qobject_cast<TFO_KontakteNeuBearbeiten01 *>(d);
            ASSERT_NE(f, nullptr);
            gezeigt = f->Preisliste()->currentText();
            f->ButtonAbbrechen()->click();
        });
        KontaktBearbeiten(nullptr, id, true, true);
        // Decoded as UTF-8 because of the umlaut in "Wiederverkäufer"; the contact numbers are
        // plain ASCII, so Latin-1 is enough for them.
        EXPECT_EQ(gezeigt, QString::fromUtf8(fall.preisliste));
    }
    gridAktionsDienste().rechtErteilt = {};
}

TEST_F(DemoCompanyPages, ACustomerWithDocumentsIsNotDeletedButMayBeMarkedInactive)
{
    QStringList verweigert;
    // Captures verweigert by reference: changing the list later changes the answers at once,
    // without installing the hook again. For the same reason the hook must be removed before the
    // list goes out of scope.
    gridAktionsDienste().rechtErteilt = [&](const QString &r) { return !verweigert.contains(r); };
    const int id = FeldwertLesenAlsInteger(nullptr, QStringLiteral("ID"), QStringLiteral("BAS_CONTACTS"), QStringLiteral("CONTACTNO = 'K-10001'"));
    ASSERT_GT(id, 0);
    // Precondition of the whole test: without stored documents the question about marking the
    // contact inactive would have no reason to appear.
    ASSERT_TRUE(KontaktHatVorgaenge(nullptr, id));
    const auto anzahl = [](const QString &bedingung) {
        return FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("BAS_CONTACTS"), bedingung);
    };
    KontakteListeAnzeigen(nullptr, &panel, ktKunden);
    TFR_Kontakte01 *f = KontakteFrame();
    ASSERT_NE(f, nullptr);
    // Puts the focus on the row whose ID is the customer's, since the delete action works on the
    // focused row. It is called before each trigger, so no case relies on the focus the previous
    // one left behind.
    const auto fokus = [&] {
        for (int r = 0; r < f->view()->rowCount(); ++r)
            if (f->view()->value(r, f->view()->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                f->view()->setFocusedRowIndex(r);
        ASSERT_EQ(f->focusedId(), id);
    };
    // The cases run on the same contact, so the one that really sets it inactive stands last. "No"
    // leaves IS_ACTIVE at -1, "Yes" without the edit right also leaves -1, and "Yes" with the
    // right gives 0.
    const struct
    {
        int antwort;
        bool bearbeitenErlaubt;
        int aktiv;
    } faelle[] = {{ferolt::ui::ButtonNo, true, -1}, {ferolt::ui::ButtonYes, false, -1}, {ferolt::ui::ButtonYes, true, 0}};
    for (const auto &fall : faelle) {
        // Packs both inputs into one number for the failure message: the last digit is 1 with the
        // edit right and 0 without it, the digits before it are the button.
        SCOPED_TRACE(fall.antwort * 10 + fall.bearbeitenErlaubt);
        verweigert = fall.bearbeitenErlaubt ? QStringList() : QStringList{QStringLiteral("xKunden_Bearbeiten")};
        fokus();
        // Drops the dialogs of the previous case, so that first() and size() below speak of this
        // one. The answer must be queued before the trigger, because the question comes up during
        // it.
        firma.dialoge.clear();
        firma.dialoge.queue(fall.antwort);
        f->ActionLoeschen->trigger();
        ASSERT_FALSE(firma.dialoge.requests().isEmpty());
        EXPECT_EQ(firma.dialoge.requests().first().text,
                  QStringLiteral("Zu diesem Kunden sind Vorgänge gespeichert (Belege, Zahlungen oder Warenbuchungen).\n\n"
                                 "Ein Kontakt mit Vorgängen kann nicht gelöscht werden, da die Vorgänge sonst ohne Kontakt "
                                 "zurückblieben.\n\nMöchten Sie den Kontakt stattdessen als inaktiv kennzeichnen?"));
        // Two dialogs appear just in the middle case: the question, answered "Yes", and then the
        // message about the missing edit right. The other two cases end with the question.
        EXPECT_EQ(firma.dialoge.requests().size(), fall.antwort == ferolt::ui::ButtonYes && !fall.bearbeitenErlaubt ? 2 : 1)
            << "no delete question; the missing right is said";
        EXPECT_EQ(anzahl(QStringLiteral("ID = %1").arg(id)), 1) << "nothing is deleted";
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("IS_ACTIVE"), QStringLiteral("BAS_CONTACTS"), QStringLiteral("ID = %1").arg(id)),
                  fall.aktiv);
    }
    // Now the edit right is back and the delete right is missing. No answer is queued: a single
    // dialog naming the missing right is expected, and the question about documents must not come
    // first. The contact is inactive by now, yet fokus() still finds it in the list.
    verweigert = {QStringLiteral("xKunden_Loeschen")};
    fokus();
    firma.dialoge.clear();
    f->ActionLoeschen->trigger();
    ASSERT_EQ(firma.dialoge.requests().size(), 1);
    EXPECT_TRUE(firma.dialoge.requests().first().text.contains(QStringLiteral("nötigen Rechte"))) << "the delete right is tested first";
    KontakteListeFreigeben();
    gridAktionsDienste().rechtErteilt = {};
}

} // namespace
