/*
 * Drives the contact list and the list of contact persons as a user would and checks the outcome
 * in the database, in the list's title and in the recorded dialogs. A test inserts its rows, opens
 * a list in the fixture's panel, focuses and selects rows, queues the answers to the dialogs it
 * expects and only then triggers an action, because the trigger returns after the dialogs are
 * done. Services around the list, such as document editors, print preview, document store and
 * rights, are replaced by lambdas in global hook objects that record what they get. These hooks
 * outlive a single test, so the fixture resets them at its end. The last test calls a plain
 * function and needs neither database nor window.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/ContactOutputServices.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_Ansprechpartner01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_AnsprechpartnerDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_Kontakte01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_KontakteDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridServerSorting.h"
#include "platform/ui/grid/DatasetModel.h"
#include <QSignalSpy>
#include <QTest>
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace ferolt::contacts;

namespace {

// Shared ground of the list tests: a bare panel that hosts the frames, a right check the tests can
// steer, and helpers that open a list and select rows by database ID. The frames are freed in
// TearDown, while the panel, the session data and the base fixture still exist.
class KontaktListen : public ContactTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the session data loaded at the end of this method
        // needs what it sets up. If that load fails, the ASSERT makes GoogleTest skip the test
        // body, but TearDown still runs.
        ContactTest::SetUp();
        panel.setLayout(new QVBoxLayout);
        // Grants every right except those named in verweigert. The list is read at the moment of
        // the question, so a test can refuse a right while a frame is already open.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    void TearDown() override
    {
        // Lists go first, before the hooks and session data they work with are taken away.
        KontakteListeFreigeben();
        AnsprechpartnerListeFreigeben();
        // Tests store lambdas here that refer to their own local variables. Left in place, they
        // would point to dead variables when a later test triggers the same action.
        ferolt::documents::documentEditorEntries() = ferolt::documents::DocumentEditorEntries();
        outputHooks() = OutputHooks();
        // The stored function holds this fixture's pointer and must not outlive it.
        gridAktionsDienste().rechtErteilt = {};
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    // Closes the page shown before and opens one of the given type. Closing destroys the old
    // frame, so a pointer from an earlier call is dead afterwards and the caller has to take the
    // returned one.
    TFR_Kontakte01 *zeigen(TKontaktTyp typ)
    {
        KontakteListeSchliessen();
        KontakteListeAnzeigen(nullptr, &panel, typ);
        return KontakteFrame();
    }
    // Finds a row by its ID column because sorting and filtering decide the index. The search
    // covers only the rows the view currently counts, which in grid mode are at first the opening
    // 100 of a long list. Returns -1 if the ID is not among them.
    static int zeile(grid::GridView *v, int id)
    {
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                return r;
        return -1;
    }
    // Focuses the first ID and selects all of them.
    static void auswaehlen(grid::GridView *v, std::initializer_list<int> ids)
    {
        // Starts from an empty selection so that nothing of an earlier step is acted on. The list
        // of IDs must not be empty, as its first element is read unchecked. The true passed to
        // selectRow adds the row to those already selected.
        v->clearSelection();
        v->setFocusedRowIndex(zeile(v, *ids.begin()));
        for (int id : ids)
            v->selectRow(zeile(v, id), true);
    }
    static QStringList menuEintraege(QMenu *m)
    {
        // Separators are left out, so the expected lists in the tests name the entries alone, in
        // menu order.
        QStringList r;
        for (QAction *a : m->actions())
            if (!a->isSeparator())
                r << a->text();
        return r;
    }
    QStringList texte() const
    {
        // Holds the texts in the order the dialogs came up since the last clear of the recorder.
        // Tests that check one run out of several therefore clear it first.
        QStringList r;
        for (const ferolt::ui::DialogRequest &d : dialoge->requests())
            r << d.text;
        return r;
    }
    void mandat(int id, int kontakt, int monateZurueck)
    {
        // The age is counted back from the server's clock, so the tests do not depend on the day
        // they run: 13 gives a request made thirteen months ago. The number must not be negative,
        // since the minus sign in front of it would become a double one, which starts a comment in
        // SQL.
        sql(QStringLiteral("insert into BAS_CONTACT_BANKING_MANDATES (ID, CONTACTID, LOCKED, REQUESTED_AT) "
                           "values (%1, %2, -1, dateadd(-%3 month to current_timestamp))")
                .arg(id).arg(kontakt).arg(monateZurueck));
    }

    // Customers 1 to 5000, each with its main address: more than grid mode's border.
    void fuenftausendKunden()
    {
        // One block executed on the server spares ten thousand single inserts. Contact and address
        // share the same ID, which is why MAIN_ADDRESSID can simply be set to the counter. The
        // names run from "Kunde 1" to "Kunde 5000", and the filter test's expected count rests on
        // that.
        sql("execute block as declare i integer = 1; begin while (i <= 5000) do begin "
            "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, MAIN_ADDRESSID) "
            "values (:i, 1, 2, 'K-' || :i, 'Kunde ' || :i, -1, :i); "
            "insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, CITY) values (:i, :i, 1, 'Berlin'); "
            "i = i + 1; end end");
    }

    QWidget panel;
    // Names of the rights refused to the user; empty means that each one is granted.
    QStringList verweigert;
};

// Opens the customers and then the suppliers from one set of rows. The title's count, the visible
// columns and the "new document" menus have to follow the contact type passed to zeigen.
TEST_F(KontaktListen, EachContactTypeShowsItsViewAndItsNewDocumentsMenu)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Alpha GmbH"));
    kontakt(2, 1, 1, QStringLiteral("K-2"), QStringLiteral("Berg"), QStringLiteral("Jan"));
    // A customer whose main address row is missing is not listed.
    kontakt(3, 1, 2, QStringLiteral("K-3"), QStringLiteral("Ohne Anschrift"), {}, -1, false);
    // No address has the ID 999, so the list's statement finds no main address for customer 3.
    // Three customers exist, yet the title checked below counts two.
    sql("update BAS_CONTACTS set MAIN_ADDRESSID = 999 where ID = 3");
    kontakt(4, 2, 2, QStringLiteral("L-1"), QStringLiteral("Lieferant AG"));

    TFR_Kontakte01 *f = zeigen(ktKunden);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (2 Einträge)"));
    EXPECT_EQ(f->view(), f->cxGridKontakteDBTableViewKunden);
    for (const char *spalte : {"CONTACTKIND", "NAME2", "CONTACTNO", "IS_ACTIVE"})
        EXPECT_TRUE(f->view()->columnByFieldName(QString::fromLatin1(spalte))->visible()) << spalte;
    // A technical column must not even be offered when the user picks the columns to show.
    EXPECT_FALSE(f->view()->columnByFieldName(QStringLiteral("ID"))->visibleForCustomization());
    EXPECT_EQ(f->view()->displayText(zeile(f->view(), 2), f->view()->columnByFieldName(QStringLiteral("CONTACTKIND"))),
              QStringLiteral("Privatperson"));
    ASSERT_EQ(f->NeuerVorgangKunden.size(), 2);
    for (QMenu *m : f->NeuerVorgangKunden)
        EXPECT_TRUE(m->menuAction()->isVisible());
    // Both sets of menus exist in the frame whatever the type; only their visibility changes.
    for (QMenu *m : f->NeuerVorgangLieferanten)
        EXPECT_FALSE(m->menuAction()->isVisible());
    EXPECT_EQ(menuEintraege(f->NeuerVorgangKunden.first()),
              (QStringList{"Angebot erstellen", "Auftrag erstellen", "Lieferschein erstellen", "Rechnung erstellen",
                           "Gutschrift erstellen", "Brief erstellen"}));

    // The customers' frame ends with this call, so f takes the new one. The title also turns to
    // the singular "Eintrag" for a single row.
    f = zeigen(ktLieferanten);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Lieferanten (1 Eintrag)"));
    for (const char *spalte : {"CONTACT_CATEGORY", "MOBILE", "FAX"})
        EXPECT_TRUE(f->view()->columnByFieldName(QString::fromLatin1(spalte))->visible()) << spalte;
    EXPECT_FALSE(f->view()->columnByFieldName(QStringLiteral("NAME2"))->visible());
    EXPECT_FALSE(f->view()->columnByFieldName(QStringLiteral("DISCOUNT"))->visibleForCustomization());
    for (QMenu *m : f->NeuerVorgangKunden)
        EXPECT_FALSE(m->menuAction()->isVisible());
    EXPECT_EQ(menuEintraege(f->NeuerVorgangLieferanten.first()),
              (QStringList{"Preisanfrage erstellen...", "Bestellung erstellen...", "Brief erstellen"}));
}

// Walks one open list through its states: one row selected, two rows selected, hooks present or
// missing, and no rows at all. After each change it checks which actions can be used.
TEST_F(KontaktListen, SelectionAndEmptyListDecideTheActions)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Alpha GmbH"));
    kontakt(2, 1, 2, QStringLiteral("K-2"), QStringLiteral("Beta KG"));
    ferolt::documents::documentEditorEntries().Neu[0] = [](db::FbTransaction *, const TVorgangsKontaktListe *,
                                                           const TVorgangsProduktListe *) { return -2; };
    TFR_Kontakte01 *f = zeigen(ktKunden);
    auswaehlen(f->view(), {1});
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
    EXPECT_TRUE(f->ActionEmailAnKontakt->isEnabled());
    // Editing and e-mail work on exactly one contact, so a second selected row switches them off,
    // while starting a document remains possible.
    auswaehlen(f->view(), {1, 2});
    EXPECT_FALSE(f->ActionBearbeiten->isEnabled());
    EXPECT_FALSE(f->ActionEmailAnKontakt->isEnabled());
    EXPECT_FALSE(f->ActionDatenblattDrucken->isEnabled()) << "no preview of the data sheet yet";
    EXPECT_TRUE(f->NeuerVorgangKunden.first()->isEnabled());
    // A kind with its editor entry can start, the others wait for theirs.
    EXPECT_TRUE(f->ActionAngebotNeu->isEnabled());
    EXPECT_FALSE(f->ActionRechnungNeu->isEnabled());

    QVector<int> blatt;
    // The hook's presence is what makes the data sheet available. The lambda keeps the IDs it is
    // given, so the test can see later which contacts would be printed.
    outputHooks().ListenVorschauAnzeigen = [&](db::FbTransaction *, db::DataSet *, db::DataSet *, memtable::MemTable *,
                                               TAuswertungsDatenArt art, TAuswertungsArt, const TReferenzIDs &ids) {
        blatt = ids;
        EXPECT_EQ(art, adaStammdatenKunden);
        return 1;
    };
    // Assigning a hook does not notify the frame. The states are recomputed only when this method
    // runs, hence the explicit call after each change to a hook.
    f->ActionsDeAktivieren();
    EXPECT_TRUE(f->ActionDatenblattDrucken->isEnabled());
    // Without any kind that can start, "Neuer Vorgang" itself is disabled.
    const auto angebot = ferolt::documents::documentEditorEntries().Neu[0];
    // Index 0 is the only kind registered in this test. With it cleared no kind is left to start,
    // so the whole menu goes off; the copy kept in angebot brings the same entry back.
    ferolt::documents::documentEditorEntries().Neu[0] = {};
    f->ActionsDeAktivieren();
    EXPECT_FALSE(f->NeuerVorgangKunden.first()->menuAction()->isEnabled());
    ferolt::documents::documentEditorEntries().Neu[0] = angebot;
    f->ActionsDeAktivieren();
    EXPECT_TRUE(f->NeuerVorgangKunden.first()->menuAction()->isEnabled());
    f->ActionDatenblattDrucken->trigger();
    // Both selected customers reach the preview, not only the focused one.
    EXPECT_EQ(blatt, (QVector<int>{1, 2}));

    // The filter leaves no record, though the two customers still exist in the database. Actions
    // that need a contact go off, while creating a new one stays possible.
    f->view()->setFilterValue(f->view()->columnByFieldName(QStringLiteral("NAME1")), QStringLiteral("gibt es nicht"));
    EXPECT_EQ(f->recordCount(), 0);
    for (QAction *a : {f->ActionBearbeiten, f->ActionLoeschen, f->ActionEmailAnKontakt, f->ActionDatenblattDrucken,
                       f->furtherFunctionsAction()})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(f->ActionNeu->isEnabled());
}

// Starts a quote for a mixed selection, then for inactive customers only, and last without the
// right to create one. The registered editor entry stands in for the quote editor and keeps the
// contacts handed to it.
TEST_F(KontaktListen, ANewQuoteGoesToTheActiveSelectedCustomers)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Alpha GmbH"));
    kontakt(2, 1, 1, QStringLiteral("K-2"), QStringLiteral("Berg"), QStringLiteral("Jan"));
    kontakt(3, 1, 2, QStringLiteral("K-3"), QStringLiteral("Ruhend GmbH"), {}, 0);
    TVorgangsKontaktListe erhalten;
    // The contact list arrives as a pointer and is copied here, so it can be checked after the
    // trigger has returned. The list passes neither a transaction nor products of its own.
    ferolt::documents::documentEditorEntries().Neu[0] = [&](db::FbTransaction *t, const TVorgangsKontaktListe *k,
                                                            const TVorgangsProduktListe *p) {
        EXPECT_EQ(t, nullptr);
        EXPECT_EQ(p, nullptr);
        erhalten = *k;
        return 77;
    };
    TFR_Kontakte01 *f = zeigen(ktKunden);
    auswaehlen(f->view(), {1, 2, 3});
    f->ActionAngebotNeu->trigger();
    // Customer 3 was inserted as inactive, so two of the three selected arrive. The size is
    // asserted because the lines below index into the list.
    ASSERT_EQ(erhalten.size(), 2);
    EXPECT_EQ(erhalten[0].ID, 1);
    EXPECT_EQ(erhalten[1].Nachname, QStringLiteral("Berg"));
    EXPECT_EQ(erhalten[1].Vornamen, QStringLiteral("Jan"));
    EXPECT_EQ(texte(), QStringList{"Ihre Auswahl enthält inaktive Kunden, an die keine Vorgänge erstellt werden können."});

    // Only inactive ones: no editor opens.
    erhalten.clear();
    // Emptied before this run, or the two contacts of the first one would still be there and hide
    // that no new ones came.
    auswaehlen(f->view(), {3});
    f->ActionAngebotNeu->trigger();
    EXPECT_TRUE(erhalten.isEmpty());

    // Without the right the missing-rights message, and nothing starts.
    verweigert << QStringLiteral("xAngebote_Neu");
    // Customer 1 is active and was accepted in the first run, so this time only the refused right
    // can stop the quote.
    auswaehlen(f->view(), {1});
    dialoge->clear();
    f->ActionAngebotNeu->trigger();
    EXPECT_TRUE(erhalten.isEmpty());
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("nötigen Rechte")));
}

// A mandate requested less than fourteen months ago protects its supplier from deletion. The test
// tries 13 months, where the contact stays, and then 15 months, where it goes.
TEST_F(KontaktListen, DeletingLeavesEveryContactWithAMandateInItsRetentionPeriod)
{
    kontakt(1, 2, 2, QStringLiteral("L-1"), QStringLiteral("Ohne Mandat"));
    kontakt(2, 2, 2, QStringLiteral("L-2"), QStringLiteral("Mit Mandat"));
    person(25, 2, 1, QStringLiteral("Herr"), {}, QStringLiteral("Mandatsperson"), {});
    mandat(1, 2, 13);
    // Only supplier 2 has a mandate, and it is 13 months old, one month short of the end of its
    // period.
    TFR_Kontakte01 *f = zeigen(ktLieferanten);
    // The focused contact has none; the other one is protected.
    auswaehlen(f->view(), {1, 2});
    // Two dialogs come up in this run, the notice about protected contacts and the question before
    // deleting, so two answers wait in order. The second run, with no protected contact, needs
    // only the Yes.
    dialoge->queue(ferolt::ui::ButtonOk);
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    // One of the two is gone, and the next check tells which one stayed.
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID in (1, 2)"), 1);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 2"), 1);
    EXPECT_TRUE(texte().contains(meldungen::AktiveMandate));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Lieferanten (1 Eintrag)"));

    // Beyond the fourteen months the contact goes, with its addresses and persons.
    sql("update BAS_CONTACT_BANKING_MANDATES set REQUESTED_AT = dateadd(-15 month to current_timestamp)");
    // Forgets the dialogs of the first run; otherwise the mandate notice shown there would fail
    // the check further down that it does not appear again.
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    auswaehlen(f->view(), {2});
    f->ActionLoeschen->trigger();
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 2"), 0);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACT_ADDRESSES where CONTACTID = 2"), 0);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACT_PERSONS where CONTACTID = 2"), 0);
    EXPECT_FALSE(texte().contains(meldungen::AktiveMandate));
    EXPECT_EQ(f->recordCount(), 0);
}

// A deleted customer's bank data go with him: his accounts, those he had marked deleted too;
// the firm's own account and another customer's stay, and a cancelled delete keeps them all.
TEST_F(KontaktListen, ADeletedCustomersBankAccountsGoWithHim)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Weg GmbH"));
    kontakt(2, 1, 2, QStringLiteral("K-2"), QStringLiteral("Bleibt KG"));
    // Inserts a bank account. An art of 2 together with a contact ID makes it a customer's
    // account, while 1 with contact 0 is the firm's own. A geloescht of -1 marks the account as
    // deleted, though its row still exists.
    const auto konto = [this](int id, int art, int kontaktId, const char *iban, int geloescht) {
        sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, ACCOUNT_TYPE, KIND, CONTACTID, LABEL, BANKING_ACCOUNTOWNER, "
                           "BANKING_IBAN, DELETED) values (%1, 1, %2, %3, 'Konto', 'Inhaber', '%4', %5)")
                .arg(id).arg(art).arg(kontaktId).arg(QLatin1String(iban)).arg(geloescht));
    };
    konto(11, 2, 1, "DE89370400440532013000", 0);
    konto(12, 2, 1, "DE02120300000000202051", -1);
    konto(21, 2, 2, "DE12500105170648489890", 0);
    konto(31, 1, 0, "DE75512108001245126199", 0);
    // Counts by IBAN and not by CONTACTID. If a delete merely detached the accounts from the
    // customer, a count by contact would already be zero, but this one would still find the rows.
    const QString kontenVonEins = QStringLiteral("select count(*) from BAS_BANKINGACCOUNTS where BANKING_IBAN in "
                                                 "('DE89370400440532013000', 'DE02120300000000202051')");
    TFR_Kontakte01 *f = zeigen(ktKunden);

    // The document-store step cancels: the customer and his accounts stay.
    outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln = [](db::FbTransaction *, TDokumentArt, std::int32_t,
                                                                    TDokumenteLoeschenZustand &) -> std::uint8_t { return 250; };
    auswaehlen(f->view(), {1});
    // The question is answered with Yes, so it is the hook's return value of 250 and not the user
    // that stops the delete.
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 1"), 1);
    EXPECT_EQ(zahl(kontenVonEins), 2);

    // With no hook set, the delete runs without the document-store step and goes through.
    outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln = {};
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    auswaehlen(f->view(), {1});
    f->ActionLoeschen->trigger();
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 1"), 0);
    EXPECT_EQ(zahl(kontenVonEins), 0);
    EXPECT_EQ(zahl("select count(*) from BAS_BANKINGACCOUNTS where CONTACTID = 1"), 0);
    // Account 21 belongs to customer 2, and account 31 is the firm's own with contact 0.
    EXPECT_EQ(zahl("select count(*) from BAS_BANKINGACCOUNTS where ID in (21, 31)"), 2);
}

// A customer's appointments outlive him: the single entry, the series and its exception stay
// whole and only forget the customer, the entries of another customer keep theirs.
TEST_F(KontaktListen, ADeletedCustomersAppointmentsStayWithoutHim)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Weg GmbH"));
    kontakt(2, 1, 2, QStringLiteral("K-2"), QStringLiteral("Bleibt KG"));
    // Inserts a calendar entry. An art of 0 is a single entry, 1 a series and 3 an exception to
    // the series named in eltern; an eltern of 0 is stored as null. The ID also goes into the
    // note, so a text that moved to another row would show up.
    const auto termin = [this](int id, int kontaktId, const char *betreff, int art, int eltern) {
        sql(QStringLiteral("insert into MOV_CALENDAR_ENTRIES (ID, USERID, CAPTION, S_START, FINISH, EVENTTYPE, PARENTID, "
                           "S_MESSAGE, CONTACTID, CONTACTTYPE, ITEMKIND) values (%1, -102, '%2', '2027-01-05 09:00', "
                           "'2027-01-05 10:00', %3, %4, 'Notiz %1', %5, 1, 0)")
                .arg(id).arg(QLatin1String(betreff)).arg(art).arg(eltern ? QString::number(eltern) : QStringLiteral("null"))
                .arg(kontaktId));
    };
    termin(1, 1, "Besuch", 0, 0);
    termin(2, 1, "Jour fixe", 1, 0);
    termin(3, 1, "Jour fixe verschoben", 3, 2);
    termin(4, 2, "Anruf", 0, 0);
    TFR_Kontakte01 *f = zeigen(ktKunden);
    auswaehlen(f->view(), {1});
    dialoge->queue(ferolt::ui::ButtonYes);
    // This test goes through the visible button and not the action, which covers the connection
    // between them as well. The button is found by the start of its text, and the assert keeps a
    // null pointer from being clicked.
    QPushButton *loeschen = nullptr;
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (b->text().startsWith(QStringLiteral("Löschen")))
            loeschen = b;
    ASSERT_TRUE(loeschen);
    QTest::mouseClick(loeschen, Qt::LeftButton);
    ASSERT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 1"), 0);
    EXPECT_EQ(zahl("select count(*) from MOV_CALENDAR_ENTRIES where ID in (1, 2, 3)"), 3);
    // The rows stay, but contact and contact type are both set to 0, so no entry refers to the
    // missing customer.
    EXPECT_EQ(zahl("select count(*) from MOV_CALENDAR_ENTRIES where ID in (1, 2, 3) and CONTACTID = 0 and CONTACTTYPE = 0"), 3);
    // Puts the three entries into one string so that caption, note, type and parent are compared
    // at once; entry 3 gives "Jour fixe verschoben/Notiz 3/3/2". The coalesce is needed because a
    // null parent would turn the whole concatenation into null, and list() leaves nulls out.
    EXPECT_EQ(text("select list(CAPTION || '/' || S_MESSAGE || '/' || EVENTTYPE || '/' || coalesce(PARENTID, 0), ';') "
                   "from (select * from MOV_CALENDAR_ENTRIES where ID in (1, 2, 3) order by ID)"),
              QStringLiteral("Besuch/Notiz 1/0/0;Jour fixe/Notiz 2/1/0;Jour fixe verschoben/Notiz 3/3/2"));
    EXPECT_EQ(zahl("select CONTACTID from MOV_CALENDAR_ENTRIES where ID = 4"), 2);
}

// Deletes three customers in one run while another connection holds one of them. Progress has to
// be shown, the document step has to keep its state from contact to contact, and the held customer
// must remain.
TEST_F(KontaktListen, SeveralCustomersGoWithProgressAndAHeldOneStays)
{
    for (int id = 1; id <= 3; ++id)
        kontakt(id, 1, 2, QStringLiteral("K-%1").arg(id), QStringLiteral("Kunde %1").arg(id));
    // Another workstation holds customer 3 open.
    std::unique_ptr<db::FbConnection> andere = datenbank.attachAnother();
    // The lock belongs to the second connection. The call both asks and takes the record: 0 means
    // that nobody else had it, and from then on the list finds customer 3 in use. Both objects
    // have to live until the delete has run.
    TBenutzerDatensatzSperrung sperre(andere.get());
    ASSERT_EQ(sperre.IstDatensatzInBearbeitung(nullptr, 3, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    QStringList fortschritt;
    int dokumentSchritte = 0;
    // Runs inside the delete, once for each customer that reaches the document step. The first
    // call finds state 0 and leaves 1, the second finds 1 and leaves 2. A state created anew for
    // each contact would fail the second call.
    outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln = [&](db::FbTransaction *, TDokumentArt art, std::int32_t,
                                                                      TDokumenteLoeschenZustand &zustand) -> std::uint8_t {
        EXPECT_EQ(art, dkaKunden);
        // The answers of the run stay across its contacts.
        EXPECT_EQ(zustand.Zustand, dokumentSchritte);
        zustand.Zustand = ++dokumentSchritte;
        // The trigger returns only after the progress window has done its work, so the window can
        // be observed only from within this hook. It is searched among the application's visible
        // top-level windows.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TFO_FortschrittsAnzeige01 *>(w); p && p->isVisible())
                fortschritt << p->RzLabelThema->text() + QStringLiteral(" / ") + p->cxLabelAktuellerVorgang->text();
        // Returning 0 lets the delete of this customer go on.
        return 0;
    };
    TFR_Kontakte01 *f = zeigen(ktKunden);
    auswaehlen(f->view(), {1, 2, 3});
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID in (1, 2, 3)"), 1);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 3"), 1);
    // Two steps for three selected customers: the held one is left out before its documents are
    // touched.
    EXPECT_EQ(dokumentSchritte, 2);
    ASSERT_FALSE(fortschritt.isEmpty());
    // The total of 3 is the size of the selection, so it includes the customer that cannot be
    // deleted.
    EXPECT_EQ(fortschritt.first(), QStringLiteral("Kunden löschen / Kunde 1 von 3 wird gelöscht..."));
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!"));
}

// Customers with documents are marked inactive in place of the delete; the ones another user has
// open in the contact editor keep their flag (that editor's save would write it back) and are
// named by their numbers under their holder in one message.
TEST_F(KontaktListen, MarkingInactiveLeavesOutTheCustomerOpenInAnotherUsersEditorAndNamesIt)
{
    for (int id = 1; id <= 3; ++id) {
        // Each customer gets one letter, and that document is what turns the delete into marking
        // inactive.
        kontakt(id, 1, 2, QStringLiteral("K-%1").arg(id), QStringLiteral("Kunde %1").arg(id));
        sql(QStringLiteral("insert into MOV_LETTERS (ID, CONTACTID) values (%1, %1)").arg(id));
    }
    std::unique_ptr<db::FbConnection> andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung sperre(andere.get());
    // Both locks come from the same connection and thus from one holder, which is why one message
    // has to cover the two customers.
    ASSERT_EQ(sperre.IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    ASSERT_EQ(sperre.IstDatensatzInBearbeitung(nullptr, 3, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    TFR_Kontakte01 *f = zeigen(ktKunden);
    auswaehlen(f->view(), {1, 2, 3});
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    EXPECT_EQ(zahl("select IS_ACTIVE from BAS_CONTACTS where ID = 1"), 0);
    // Counting rows that still have the flag proves two things at once: customers 2 and 3 exist,
    // and neither was marked inactive.
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID in (2, 3) and IS_ACTIVE = -1"), 2)
        << "the customers open in the other editor keep their flag";
    QStringList sperren;
    // Picks the lock messages by their fixed instruction line, since the text below it varies with
    // the customers and the holder.
    for (const ferolt::ui::DialogRequest &d : dialoge->requests())
        if (d.instruction == QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet."))
            sperren << d.text;
    ASSERT_EQ(sperren.size(), 1) << texte().join(QLatin1Char('|')).toStdString();
    // The two numbers stand together in one line and the holder follows in the next. The check
    // stops before the user's name, which depends on the set-up.
    EXPECT_TRUE(sperren.first().startsWith(QStringLiteral("Kunde Nr. K-2, Kunde Nr. K-3\r\nBenutzer: "))) << sperren.first().toStdString();
    EXPECT_EQ(sperren.first().count(QStringLiteral("Benutzer: ")), 1) << "one holder, named once";
}

// A document being written in another session holds its customer through a row in
// SYS_CONTACT_USES. The list has to leave that customer, say why, and still delete the other one
// selected with it.
TEST_F(KontaktListen, ACustomerAnOpenDocumentHoldsStaysAndTheListSaysSo)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Kunde 1"));
    kontakt(2, 1, 2, QStringLiteral("K-2"), QStringLiteral("Kunde 2"));
    // Another workstation's new document for customer 1 holds it as its editor does.
    std::unique_ptr<db::FbConnection> andere = datenbank.attachAnother();
    // This transaction stays open on purpose. Its inserted row is uncommitted, as with a document
    // that has not been saved yet, and it disappears with the rollback further down.
    db::FbTransaction editor(andere.get(), db::TransactionOptions{db::Isolation::ReadCommitted, false});
    andere->executeImmediate(QStringLiteral("insert into SYS_CONTACT_USES (ID, CONTACTID) values (1, 1)"), &editor);
    // The check answers while that document is still open in this thread: one that waited for
    // the lock would never come back.
    EXPECT_TRUE(KontaktInOffenemVorgang(&datenbank.connection(), 1));
    EXPECT_FALSE(KontaktInOffenemVorgang(&datenbank.connection(), 2));
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 2"), 1) << "the check deletes nothing";
    TFR_Kontakte01 *f = zeigen(ktKunden);
    auswaehlen(f->view(), {1, 2});
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 1"), 1);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 2"), 0);
    // The message is a template whose placeholder is filled by contact type, here with "diesen
    // Kunden".
    EXPECT_TRUE(texte().contains(meldungen::KontaktInOffenemVorgang.arg(QStringLiteral("diesen Kunden")))) << texte().join(QLatin1Char('|')).toStdString();
    // The editor closed: the customer goes.
    editor.rollback();
    // After the rollback nothing refers to customer 1 any more, so the same delete that was
    // refused above succeeds.
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    auswaehlen(f->view(), {1});
    f->ActionLoeschen->trigger();
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 1"), 0);
    EXPECT_FALSE(texte().contains(meldungen::KontaktInOffenemVorgang.arg(QStringLiteral("diesen Kunden"))));
}

// Follows the title through its stages: more than 100 after the first rows, more than 4000 once
// the mode is decided, then the exact 5000. Sorting must not start this over, but filtering must.
TEST_F(KontaktListen, FiveThousandCustomersRunInGridModeAndCountAll)
{
    fuenftausendKunden();
    TFR_Kontakte01 *f = zeigen(ktKunden);
    EXPECT_TRUE(f->view()->gridMode());
    // The first rows show at once, before the count that decides the mode; the exact count of
    // the join follows from aside.
    EXPECT_EQ(f->view()->rowCount(), 100);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (mehr als 100 Einträge)"));
    // The wait runs the event loop, through which the count arrives. It ends as soon as the mode
    // is decided, so the title can be checked before the exact count replaces it.
    ASSERT_TRUE(QTest::qWaitFor([f] { return !f->data().model()->openRowsCountPending(); }, 10000));
    EXPECT_TRUE(f->view()->gridMode());
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (mehr als 4000 Einträge)"));
    // The spy has to be in place before the event loop runs again; otherwise the exact count could
    // arrive unseen and the wait below would run into its limit.
    QSignalSpy gezaehlt(f->data().model(), &grid::DatasetModel::countArrived);
    ASSERT_TRUE(gezaehlt.wait(10000));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (5000 Einträge)"));
    // A header sort keeps the count; the filter row counts its rows again.
    f->grid()->show();
    // Sorting changes the order and not the number of rows, so the known count remains valid and
    // the title does not fall back to "mehr als".
    f->grid()->clickHeader(f->view()->columnByFieldName(QStringLiteral("NAME1")));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (5000 Einträge)"));
    gezaehlt.clear();
    // The typed text is in lower case although the names begin with a capital, so the filter has
    // to match regardless of case. Until the new count arrives, the title knows only the first 100
    // rows again.
    f->view()->setFilterValue(f->view()->columnByFieldName(QStringLiteral("NAME1")), QStringLiteral("kunde 12"));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (mehr als 100 Einträge)"));
    ASSERT_TRUE(gezaehlt.wait(10000));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (111 Einträge)")); // 12, 120-129, 1200-1299
}

// Every row of a statement, each with all its values, read on the test's attachment with the
// page query's parameter values.
QVector<QVariantList> alleZeilen(db::FbConnection &c, const QString &sql, db::DataSet &seite)
{
    // Reads with a cursor of its own, so the page's query and its position are not disturbed.
    db::FbCursor q(&c);
    q.sql().setText(sql);
    // The statement contains the parameters of the page's filter. They are matched by name, so the
    // given SQL must have the same parameters as the page query.
    for (int i = 0; i < seite.paramCount(); ++i)
        q.param(seite.paramByIndex(i).name()).setValue(seite.paramByIndex(i).value());
    q.open();
    QVector<QVariantList> zeilen;
    for (; !q.eof(); q.next()) {
        QVariantList z;
        // Stores name and value in turn, so a field's value stands one place after its name: the
        // third field has its name at index 4 and its value at 5. The sort test relies on this
        // layout to find its columns.
        for (int f = 0; f < q.fieldCount(); ++f)
            z << QVariant(q.fieldByIndex(f).name()) << q.fieldByIndex(f).value();
        zeilen << z;
    }
    return zeilen;
}

// A header sort of the customers sorts their keys with the address columns and reads the wide
// rows after: the same rows and values in the same order of the sorted column as the whole rows
// sorted, also where names and places repeat or are missing, with a condition of the filter row,
// and without the suppliers and the contact without a main address that the statement leaves out.
TEST_F(KontaktListen, AHeaderSortShowsTheRowsOfTheWholeRowsSorted)
{
    // The remainders create the awkward cases on purpose. Every tenth contact is a supplier, and
    // number 17 has no main address, which leaves 2699 customers in the list. Names repeat among
    // 37 values and are null for every fiftieth row, while the postcode is null for every
    // thirteenth. The contact number stays unique, as 7 and 3001 share no factor: row 1 gets K-7
    // and row 429 gets K-2.
    sql("execute block as declare i integer = 1; begin while (i <= 3000) do begin "
        "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, NOTES, IS_ACTIVE, MAIN_ADDRESSID) "
        "values (:i, iif(mod(:i, 10) = 0, 2, 1), 2, 'K-' || mod(:i * 7, 3001), iif(mod(:i, 50) = 1, null, 'Kunde ' || mod(:i * 7919, 37)), "
        "'Notiz ' || :i, -1, iif(:i = 17, null, :i)); "
        "insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY) values (:i, :i, 1, "
        "'Weg ' || mod(:i, 11), iif(mod(:i, 13) = 0, null, '1' || mod(:i, 5)), iif(mod(:i, 3) = 0, 'Köln', 'Berlin')); "
        "i = i + 1; end end");
    TFR_Kontakte01 *f = zeigen(ktKunden);
    ASSERT_TRUE(f->view()->gridMode());
    f->grid()->show();
    grid::GridView *v = f->view();
    // One round of the test: the header to click, how often to click it, and optionally a
    // condition of the filter row. A null filterSpalte means that the round runs unfiltered.
    struct Fall
    {
        const char *spalte;
        int klicks;
        const char *filterSpalte, *filterWert;
    };
    for (const Fall &fall : {Fall{"NAME1", 1, nullptr, nullptr}, Fall{"NAME1", 2, nullptr, nullptr}, Fall{"CITY", 1, nullptr, nullptr},
                             Fall{"CONTACTNO", 2, nullptr, nullptr}, Fall{"ZIPCODE", 1, "NAME1", "kunde 1"},
                             Fall{"STREET", 2, "CITY", "köln"}}) {
        const std::string name = std::string(fall.spalte) + " x" + std::to_string(fall.klicks);
        // Filter and sorting are reset so that the clicks count from an unsorted list. Otherwise
        // the single click of the first round would add to the two of the second.
        v->clearFilter();
        v->clearSorting();
        if (fall.filterSpalte)
            v->setFilterValue(v->columnByFieldName(QLatin1String(fall.filterSpalte)), QString::fromUtf8(fall.filterWert));
        for (int k = 0; k < fall.klicks; ++k)
            f->grid()->clickHeader(v->columnByFieldName(QLatin1String(fall.spalte)));
        grid::DatasetModel *model = f->data().model();
        // The statement must contain the sort key. Without this check the two statements compared
        // below could be the same, and the comparison would prove nothing.
        const QString sortiert = f->data().query()->sql().text();
        ASSERT_TRUE(sortiert.contains(QStringLiteral("SORT$KEY"))) << name << "\n" << sortiert.toStdString();
        // A copy of the model's query settings. With the key field cleared, compose builds the
        // plain statement that sorts the whole rows, and the model itself stays as it is.
        grid::ServerQuery breit = model->serverQuery();
        breit.sortKeyField.clear();
        const QVector<QVariantList> erwartet = alleZeilen(datenbank.connection(), breit.compose(model->baseSql()), *f->data().query());
        const QVector<QVariantList> gelesen = alleZeilen(datenbank.connection(), sortiert, *f->data().query());
        // Guards against a comparison of nearly empty results and makes sure that erwartet[0]
        // exists before it is read.
        ASSERT_GT(erwartet.size(), fall.filterSpalte ? 50 : 2000) << name;
        ASSERT_EQ(gelesen.size(), erwartet.size()) << name;
        // The engine's sort keeps no order among rows of one value (the whole rows' sort itself
        // orders them by how its runs fell): the values in the same order, each value's rows the same.
        const int id = int(erwartet[0].indexOf(QVariant(QStringLiteral("ID")))) + 1;
        // If the column is missing, indexOf returns -1 and the sum is 0, which the next line
        // rejects. A valid position is at least 1, because a name comes before its value.
        const int wert = int(erwartet[0].indexOf(QVariant(QLatin1String(fall.spalte)))) + 1;
        ASSERT_GT(wert, 0) << name;
        // Takes the rows by value and sorts that copy by ID, so the original order is kept for the
        // checks that follow.
        const auto nachId = [id](QVector<QVariantList> z) {
            std::sort(z.begin(), z.end(), [id](const QVariantList &x, const QVariantList &y) { return x[id].toInt() < y[id].toInt(); });
            return z;
        };
        // Goes through the expected rows in runs of equal sort values, with bis one past the end
        // of the run. For the values A, A, B the runs are 0 to 2 and 2 to 3. The rows read at the
        // same positions must be the same ones, whatever their order within the run. A row sorted
        // to a wrong place falls into another run and fails.
        for (int r = 0, bis = 0; r < erwartet.size(); r = bis) {
            for (bis = r + 1; bis < erwartet.size() && erwartet[bis][wert] == erwartet[r][wert];)
                ++bis;
            ASSERT_EQ(nachId(gelesen.mid(r, bis - r)), nachId(erwartet.mid(r, bis - r))) << name << " rows " << r << " to " << bis;
        }
        // The grid shows the page statement's rows first.
        for (int r = 0; r < 50; ++r)
            ASSERT_EQ(v->value(r, v->columnByFieldName(QStringLiteral("ID"))), gelesen[r][id]) << name << " row " << r;
    }
}

// A page closed while its counts run: they stop and say nothing afterwards, and the page shown
// next on the same list, of other rows, heads with its own count.
TEST_F(KontaktListen, APageClosedWhileItsCountsRunIsLeftAloneAndTheNextPageCountsItsOwnRows)
{
    fuenftausendKunden();
    // The ID lies outside the 5000 just inserted, so the supplier does not collide with them.
    kontakt(9001, 2, 2, QStringLiteral("L-1"), QStringLiteral("Lieferant AG"));
    // modeDecided selects which of the two counts is still running when the page is closed.
    struct Case { const char *name; bool modeDecided; };
    for (const Case c : {Case{"closed before the mode's count", false}, Case{"closed during the exact count", true}}) {
        TFR_Kontakte01 *f = zeigen(ktKunden);
        ASSERT_TRUE(f->view()->gridMode()) << c.name;
        grid::DatasetModel *model = f->data().model();
        if (c.modeDecided) {
            // Waits until the first count is in and then insists that the exact one is still
            // running. If it had already finished, closing would have nothing to interrupt.
            ASSERT_TRUE(QTest::qWaitFor([model] { return !model->openRowsCountPending(); }, 10000)) << c.name;
            ASSERT_TRUE(model->countPending()) << c.name;
            EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (mehr als 4000 Einträge)")) << c.name;
        } else {
            ASSERT_TRUE(model->openRowsCountPending()) << c.name;
        }
        // A QPointer turns null when its object is destroyed, so the end of the frame can be
        // checked without touching f again.
        QPointer<TFR_Kontakte01> closed(f);
        // The spy watches the model and not the frame, because the model outlives the page.
        QSignalSpy arrived(model, &grid::DatasetModel::countArrived);
        KontakteListeSchliessen();
        EXPECT_TRUE(closed.isNull()) << c.name;
        EXPECT_FALSE(model->countPending()) << c.name;
        EXPECT_FALSE(model->openRowsCountPending()) << c.name;
        // Gives the event loop half a second in which a count that was not really stopped could
        // still report.
        QTest::qWait(500);
        EXPECT_TRUE(arrived.isEmpty()) << c.name;

        f = zeigen(ktLieferanten);
        // The next page works on the same model object. A late result of the 5000 customers would
        // therefore land in the suppliers' title, which is why the title is checked again after
        // another wait.
        EXPECT_EQ(f->data().model(), model) << c.name;
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Lieferanten (1 Eintrag)")) << c.name;
        QTest::qWait(300);
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Lieferanten (1 Eintrag)")) << c.name;
        EXPECT_EQ(f->view()->rowCount(), 1) << c.name;
        EXPECT_TRUE(arrived.isEmpty()) << c.name;
        KontakteListeSchliessen();
    }
}

// A row added after the list was opened has to appear without a reload by the test, brought in by
// the database event alone.
TEST_F(KontaktListen, AChangeOfAnotherWorkstationArrivesThroughTheEvent)
{
    if (!Global()->glEventRegistrierung)
        GTEST_SKIP() << "no event registration in this set-up";
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Alpha GmbH"));
    TFR_Kontakte01 *f = zeigen(ktKunden);
    EXPECT_TRUE(Global()->glEventRegistrierung->Aktivieren(true));
    // The engine's first answer to the registration only sets the base counts.
    QElapsedTimer anmeldung;
    anmeldung.start();
    // Events are delivered through the event loop, so the time is spent processing it and not
    // sleeping. A contact inserted before the base counts are set would be included in them and
    // raise no event.
    while (anmeldung.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    kontakt(2, 1, 2, QStringLiteral("K-2"), QStringLiteral("Beta KG"));
    QElapsedTimer uhr;
    uhr.start();
    // Ends as soon as the second customer shows up; the fifteen seconds are only the limit for a
    // failing run.
    while (f->recordCount() < 2 && uhr.elapsed() < 15000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // The checks since the registration are EXPECTs, which carry on after a failure, so the
    // registration is ended in either case.
    Global()->glEventRegistrierung->Deaktivieren();
    EXPECT_EQ(f->recordCount(), 2);
}

// The persons are grouped by their contact, and one button leads to that contact. Its action, text
// and shortcut change with the type of the contact to which the focused person belongs.
TEST_F(KontaktListen, PersonsStandUnderTheirContactAndTheButtonFollowsTheContactType)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Alpha GmbH"));
    kontakt(2, 2, 2, QStringLiteral("L-1"), QStringLiteral("Lieferant AG"));
    person(11, 1, 1, QStringLiteral("Herr"), {}, QStringLiteral("Berg"), QStringLiteral("Jan"));
    person(12, 1, 3, QStringLiteral("Frau"), {}, QStringLiteral("Schmidt"), QStringLiteral("Anna"));
    person(21, 2, 1, QStringLiteral("Herr"), {}, QStringLiteral("Krause"), QStringLiteral("Dieter"));
    AnsprechpartnerListeAnzeigen(nullptr, &panel);
    TFR_Ansprechpartner01 *f = AnsprechpartnerFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Ansprechpartner (3 Einträge)"));
    ASSERT_TRUE(v->grouped());
    EXPECT_EQ(v->groupedColumns().first()->fieldName(), QStringLiteral("CUSTOMER"));
    // Two groups, both open.
    EXPECT_EQ(v->rowCount(), 5);
    EXPECT_EQ(v->groupCaption(0), QStringLiteral("Kontakt : K-1: Alpha GmbH"));

    // Focuses a person by name and returns the row, or -1 if there is none. Group headings count
    // as rows too, two headings and three persons making five, so only data rows are compared.
    auto fokus = [v](const QString &name) {
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->rowKind(r) == grid::RowKind::Data && v->value(r, v->columnByFieldName(QStringLiteral("NAME1"))).toString() == name) {
                v->clearSelection();
                v->setFocusedRowIndex(r);
                return r;
            }
        return -1;
    };
    fokus(QStringLiteral("Krause"));
    EXPECT_EQ(f->KontaktAktion(), f->ActionGeheZuLieferant);
    EXPECT_EQ(f->ActionGeheZuLieferant->shortcut(), QKeySequence(Qt::Key_F3));
    // F3 moves along with the action in use. Qt treats a shortcut shared by two active actions as
    // ambiguous and triggers neither, so the other one has to give it up.
    EXPECT_TRUE(f->ActionGeheZuKunde->shortcut().isEmpty());
    QStringList knoepfe;
    for (QPushButton *b : f->findChildren<QPushButton *>())
        knoepfe << b->text();
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("Lieferanten bearbeiten...")));

    const int berg = fokus(QStringLiteral("Berg"));
    EXPECT_EQ(f->KontaktAktion(), f->ActionGeheZuKunde);
    EXPECT_EQ(f->ActionGeheZuKunde->shortcut(), QKeySequence(Qt::Key_F3));

    // Two selected persons leave the contact and the e-mail alone.
    const int schmidt = fokus(QStringLiteral("Schmidt"));
    // Focusing Schmidt cleared the selection, so Berg is selected anew and Schmidt added. Both
    // belong to customer 1, which shows that the number of persons switches the actions off and
    // not a mix of contacts.
    v->selectRow(berg, false);
    v->selectRow(schmidt, true);
    EXPECT_FALSE(f->ActionGeheZuKunde->isEnabled());
    EXPECT_FALSE(f->ActionEmailSenden->isEnabled());
    for (QAction *a : {f->ActionNeu, f->ActionBearbeiten, f->ActionLoeschen}) {
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(a->isEnabled());
    }

    // A double click without the customers' edit right gives the missing-rights message.
    verweigert << QStringLiteral("xKunden_Bearbeiten");
    v->clearSelection();
    const int r = fokus(QStringLiteral("Berg"));
    dialoge->clear();
    // Emits the grid's signal directly in place of a simulated double click, which needs no
    // position on the screen.
    emit f->grid()->rowDoubleClicked(r);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("nötigen Rechte")));
}

// "E-Mail an Ansprechpartner senden...": the picker offers the person's contact's documents from
// the persons' call site, and the mail goes to the person's address, or without one to nobody
// (the mail program asks).
TEST_F(KontaktListen, ThePersonsMailOpensThePickerAndTheMailProgramAlsoWithoutAnAddress)
{
    // Takes the place of the document picker and the mail program and records each request.
    // Returning 1 from the picker lets the mail go on; the file list and text it could fill are
    // left unchanged.
    struct Aufnahme : ContactOutputServices
    {
        QList<TDokumentAuswahlOptionen> auswahl;
        QList<QStringList> empfaenger;
        int DokumentenAuswahlAnzeigen(db::FbTransaction *, const TDokumentAuswahlOptionen &o, QStringList &, QString &) override
        {
            auswahl << o;
            return 1;
        }
        int EmailSenden(const TEmailNachricht &n) override
        {
            empfaenger << n.Empfaenger;
            return 0;
        }
    } aufnahme;
    setContactOutputServices(&aufnahme);
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Alpha GmbH"));
    person(11, 1, 1, QStringLiteral("Herr"), {}, QStringLiteral("Berg"), QStringLiteral("Jan"));
    person(12, 1, 3, QStringLiteral("Frau"), {}, QStringLiteral("Schmidt"), QStringLiteral("Anna"));
    // Only Berg gets an address, so Schmidt covers the case without one.
    sql(QStringLiteral("update BAS_CONTACT_PERSONS set EMAIL2 = 'jan.berg@alpha.example' where ID = 11"));
    AnsprechpartnerListeAnzeigen(nullptr, &panel);
    TFR_Ansprechpartner01 *f = AnsprechpartnerFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    // Pairs each person with the expected recipients. For Schmidt the list is empty, yet the mail
    // program still has to be called once.
    const struct
    {
        const char *name;
        QStringList an;
    } faelle[] = {{"Berg", {QStringLiteral("jan.berg@alpha.example")}}, {"Schmidt", {}}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        int zeile = -1;
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->rowKind(r) == grid::RowKind::Data
                && v->value(r, v->columnByFieldName(QStringLiteral("NAME1"))).toString() == QLatin1String(fall.name))
                zeile = r;
        ASSERT_GE(zeile, 0);
        v->clearSelection();
        v->setFocusedRowIndex(zeile);
        ASSERT_TRUE(f->ActionEmailSenden->isEnabled());
        // Cleared in each round, so the sizes checked below count the calls of this person only.
        aufnahme.auswahl.clear();
        aufnahme.empfaenger.clear();
        f->ActionEmailSenden->trigger();
        ASSERT_EQ(aufnahme.auswahl.size(), 1);
        EXPECT_EQ(aufnahme.auswahl[0].DokumentAuswahlAufrufStelle, daasAnsprechpartner);
        // The picker gets the ID of the contact, 1 for both persons, and not the person's own 11
        // or 12.
        EXPECT_EQ(aufnahme.auswahl[0].KontaktID, 1);
        ASSERT_EQ(aufnahme.empfaenger.size(), 1);
        EXPECT_EQ(aufnahme.empfaenger[0], fall.an);
    }
    // The recorder is a local of this test, so its pointer is withdrawn before it goes out of
    // scope.
    setContactOutputServices(nullptr);
}

// Checks the rule for taking over contacts directly, without the fixture, since it works on plain
// values.
TEST(KontaktListenRegeln, OnlyActiveRowsBecomeDocumentContacts)
{
    // Starts with one default entry. The final size of 2 shows that the list is emptied first and
    // not appended to.
    TVorgangsKontaktListe liste{TNeuerVorgangsKontakt{}};
    // The second value is the active flag: -1 counts as active, while 0 and a null do not. Of the
    // four rows, 1 and 4 are therefore taken, in their given order.
    const QList<TKontaktAuswahlZeile> zeilen = {
        {1, -1, QStringLiteral("Alpha"), QVariant(), QStringLiteral("Süd")},
        {2, 0, QStringLiteral("Ruhend"), QVariant(), QVariant()},
        {3, QVariant(), QStringLiteral("Ohne Angabe"), QVariant(), QVariant()},
        {4, -1, QStringLiteral("Berg"), QStringLiteral("Jan"), QVariant()},
    };
    EXPECT_EQ(AktiveKontakteUebernehmen(zeilen, liste), 2);
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].ID, 1);
    EXPECT_EQ(liste[0].Namenszusatz, QStringLiteral("Süd"));
    // A null first name becomes an empty string, and the row is still taken.
    EXPECT_TRUE(liste[0].Vornamen.isEmpty());
    EXPECT_EQ(liste[1].Vornamen, QStringLiteral("Jan"));
}

} // namespace
