// The options dialog of conversions and collective documents, driven offscreen.
#include "ModalSteps.h"
#include "OwnTransactionRead.h"
#include "VorgangskettenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "documents/processing/uFO_TeilSammelVorgangOptionen01.h"
#include "documents/processing/uFO_TeilSammelVorgangOptionenDM.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace ferolt::documents;
using namespace ferolt::processing;

namespace {

using Form = TFO_TeilSammelVorgangOptionen01;

// Fixture for tests that drive the options dialog while it is open. A test saves documents through
// the base class, passes a step to zeigen() that works on the live form, and afterwards checks
// what the call left in the members below. Kinds of document are plain numbers throughout: 0
// quote, 1 order, 2 delivery note, 3 invoice, 4 credit note, 7 purchase order, 8 price inquiry.
class Dialog : public VorgangskettenTest
{
protected:
    // Builds on the base fixture, so that runs first. The user created here holds every right in
    // the catalogue; a test about a missing right withdraws just that one through rechte().
    void SetUp() override
    {
        VorgangskettenTest::SetUp();
        auto *b = new TBenutzer;
        b->bnRechte = std::make_unique<TBenutzerrechte>();
        // Each catalogue entry carries a pointer to member, so the loop reaches the right's field
        // without naming it, and rights added to the catalogue are granted here as well.
        for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
            ((*b->bnRechte).*(e.Feld)).RechtErteilt = true;
        Global()->glBenutzer = asService(b);
        // "Today" is pinned so that date ranges do not depend on the day the tests run. The
        // documents are dated 10.03.2026 unless a test says otherwise, which lies in the current
        // month of this date, the range a collective document starts with.
        heuteFuerZeitraeume() = [] { return QDate(2026, 3, 15); };
    }
    // Undoes SetUp in reverse: the clock hook and the user are global state and would otherwise
    // reach into the next test, and the user goes before the base class tears down what it set up.
    void TearDown() override
    {
        heuteFuerZeitraeume() = {};
        Global()->glBenutzer = asService<TBenutzer>(nullptr);
        VorgangskettenTest::TearDown();
    }
    // Refers into the user made by SetUp, so it may be used only until TearDown. Changes need no
    // undoing, as each test gets a new user.
    TBenutzerrechte &rechte() { return *Global()->glBenutzer->bnRechte; }

    // Shows the dialog; the step works on it while it is open.
    std::uint8_t zeigen(TVorgangsArt quelle, int id, TVorgangsArt ziel, std::function<void(Form &)> schritt, bool ekVk = true,
                        int kontakt = 0)
    {
        // The step has to be registered before the dialog is shown, because the call at the end
        // returns only once the dialog has closed.
        testsupport::ModalSteps steps;
        steps.add([&](QDialog *d) {
            Form *f = qobject_cast<Form *>(d);
            ASSERT_NE(f, nullptr);
            // A failed ASSERT inside the step leaves only the step. Control still comes back here,
            // and a form left open is rejected, so the modal call ends in every case. A step that
            // closed the form itself keeps its own result.
            schritt(*f);
            if (f->isVisible())
                f->done(QDialog::Rejected);
        });
        // These two are reset for each call because the dialog reads and writes them. flags,
        // quellen and ketten are not reset here, so a test that calls zeigen() several times and
        // counts entries clears the lists itself.
        zielArt = ziel;
        umwandlungsArt = uaNurUmwandeln;
        // The tests expect 0 when the choice was taken over and 254 when the dialog was cancelled
        // or rejected.
        return TeilSammelVorgangOptionenAnzeigen(trans.get(), id, quelle, kontakt, zielArt, flags, quellen, ketten, umwandlungsArt,
                                                 true, ekVk);
    }
    // The first data row of a source position.
    int zeile(Form &f, TVorgangsArt art, int pos) { return f.ZeileZuPosition(art, pos); }
    // State behind the dot beside a target kind, read from the label's dynamic property. The
    // labels share their index with ZielVorgangsArten(). In the tests 3 stands for nothing passed
    // on, 4 for a part and 2 for everything; -1 means the kind is not in the list.
    int status(Form &f, TVorgangsArt art)
    {
        for (int i = 0; i < 7; ++i)
            if (ZielVorgangsArten()[std::size_t(i)].Art == art)
                return f.StatusZiel[std::size_t(i)]->property("Status").toInt();
        return -1;
    }
    // Target box of a kind, found by the same shared index. It gives nullptr for a kind outside
    // the list, and callers dereference the result unchecked, so pass only one of the seven listed
    // kinds.
    QCheckBox *ziel(Form &f, TVorgangsArt art)
    {
        for (int i = 0; i < 7; ++i)
            if (ZielVorgangsArten()[std::size_t(i)].Art == art)
                return f.CheckBoxZiel[std::size_t(i)];
        return nullptr;
    }
    // Source box of a kind, as used by collective documents. The lookup runs through the same list
    // as the targets, so one index serves both rows of boxes; the same limit on the kinds applies.
    QCheckBox *quelle(Form &f, TVorgangsArt art)
    {
        for (int i = 0; i < 7; ++i)
            if (ZielVorgangsArten()[std::size_t(i)].Art == art)
                return f.CheckBoxQuelle[std::size_t(i)];
        return nullptr;
    }
    // Takes a data row, as zeile() returns it, and translates it to the view row the grid's
    // value() wants. The two differ because group headers take up view rows too. Do not pass a row
    // that already went through recordRowIndex().
    QVariant zelle(Form &f, int zeile, const QString &feld)
    {
        grid::GridView *v = f.cxGridPositionenDBTableView;
        return v->value(v->recordRowIndex(zeile), v->columnByFieldName(feld));
    }
    // Counts the rows of the lock table whoever holds them, so a lock taken by a second
    // workstation is part of the number.
    int sperren()
    {
        return int(db::Field::toInt64(firstValue(&datenbank.connection(), nullptr, QStringLiteral("select count(*) from SYS_USER_LOCKINGS")), QString()));
    }

    // What zeigen() hands to the dialog by reference and the tests read afterwards. The values
    // last for one test, since every test runs on a new fixture object.
    TVorgangsArt zielArt = KeineVorgangsArt;
    TZuErzeugendeVorgaenge flags;
    TVorgangsEintraege quellen;
    TVorgangskettenPositionen ketten;
    TUmwandlungsArt umwandlungsArt = uaNurUmwandeln;
};

// Every target kind has an amount column of its own, so one source row can hold amounts for
// several targets at the same time. This is the column of kind 2.
const QString LieferMenge = QStringLiteral("TARGET_DELIVERY_AMOUNT");

} // namespace

// C1: the order position of 10 of which 4 were delivered.
TEST_F(Dialog, ConvertingAnOrderIntoADeliveryNote)
{
    // 10 ordered less 4 passed on to a delivery note leaves 6, the amount every check below starts
    // from.
    const Beleg auftrag = speichern(1, {{ptNormal, 10, P}});
    weitergeben(auftrag, 2, {4});
    const std::uint8_t r = zeigen(1, auftrag.id, KeineVorgangsArt, [&](Form &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Auftrag umwandeln"));
        EXPECT_EQ(f.cxLabelZiele->text(), QStringLiteral("Geben Sie hier an, welche Vorgänge Sie aus dem Auftrag erstellen möchten:"));
        EXPECT_FALSE(ziel(f, 1)->isVisibleTo(&f)) << "the source's own kind";
        EXPECT_FALSE(ziel(f, 4)->isVisibleTo(&f));
        grid::GridView *v = f.cxGridPositionenDBTableView;
        EXPECT_EQ(v->groupCaption(0), QStringLiteral("Auftrag Nr. %1 vom 10.03.2026 für Kunde").arg(auftrag.nummer));
        // Every shown column is captioned in words, never by its field name.
        for (grid::GridColumn *c : v->columns())
            if (c->visible())
                EXPECT_FALSE(c->caption().isEmpty() || c->caption() == c->fieldName()) << c->fieldName().toStdString();
        // A negative row would mean the position is not offered at all, so the step stops there
        // instead of reading cells of a row that does not exist.
        const int z = zeile(f, 1, auftrag.pos[0]);
        ASSERT_GE(z, 0);
        EXPECT_TRUE(zelle(f, z, QStringLiteral("SELECTED")).toBool());
        EXPECT_FALSE(f.ActionUebernehmen->isEnabled()) << "nothing chosen yet";
        // The row is selected from the start, but its amount opens for editing only once the
        // target kind is ticked.
        EXPECT_FALSE(f.MengeBearbeitbar(z, 2));

        // Ticking the kind fills in what is left, 10 - 4 = 6. With that nothing of the order would
        // remain, hence state 2.
        ziel(f, 2)->click();
        EXPECT_DOUBLE_EQ(zelle(f, z, LieferMenge).toDouble(), 6);
        EXPECT_EQ(status(f, 2), 2);
        EXPECT_TRUE(f.MengeBearbeitbar(z, 2));
        EXPECT_TRUE(f.ActionUebernehmen->isEnabled());
        // 3 of the remaining 6 leave something over, so the state falls back to 4.
        f.MengeEingeben(z, 2, 3);
        EXPECT_EQ(status(f, 2), 4);
        // The sign of an entered amount is dropped: -3 is stored as 3.
        f.MengeEingeben(z, 2, -3);
        EXPECT_DOUBLE_EQ(zelle(f, z, LieferMenge).toDouble(), 3);
        // Zero is kept as an entered amount, but with no other amount in the grid there is nothing
        // to make, so the action is disabled although row and kind are still chosen.
        f.MengeEingeben(z, 2, 0);
        EXPECT_DOUBLE_EQ(zelle(f, z, LieferMenge).toDouble(), 0);
        EXPECT_FALSE(f.ActionUebernehmen->isEnabled()) << "every amount 0";
        // Entering the full remainder again restores state 2. This last amount is the one that
        // must come back in ketten.
        f.MengeEingeben(z, 2, 6);
        EXPECT_EQ(status(f, 2), 2);
        // Taking the choice over closes the form itself, so zeigen() has nothing to reject and
        // returns 0.
        f.ActionUebernehmen->trigger();
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_EQ(r, 0);
    // The flags name source and target alike. BereitsAngelegt tells them apart: the order exists
    // already, the delivery note is still to be made.
    EXPECT_TRUE(flags.Lieferschein);
    EXPECT_FALSE(flags.LieferscheinBereitsAngelegt);
    EXPECT_TRUE(flags.Auftrag);
    EXPECT_TRUE(flags.AuftragBereitsAngelegt);
    EXPECT_FALSE(flags.Rechnung);
    ASSERT_EQ(ketten.size(), 1);
    EXPECT_EQ(ketten[0].QuellVorgangsArt, 1);
    EXPECT_EQ(ketten[0].QuellPositionsID, auftrag.pos[0]);
    EXPECT_EQ(ketten[0].ZielVorgangsArt, 2);
    // The link carries the 6 that were entered, not the 10 of the order position.
    EXPECT_DOUBLE_EQ(ketten[0].VerarbeiteteAnzahl, 6);
    // A conversion may have several targets, so the single target kind stays unset and the targets
    // are found in flags and ketten. Compare the collective invoice further down, which returns
    // its kind here.
    EXPECT_EQ(zielArt, KeineVorgangsArt);
    EXPECT_TRUE(dialoge->requests().isEmpty());
}

// The group of a source document names its contact as the contact's name rule reads it: a
// private person first name then surname, a business its name and the name's second line.
TEST_F(Dialog, TheSourceGroupNamesAPersonFirstNameThenSurname)
{
    // kontaktArt is written to CONTACTKIND, 1 for a person and 2 for a business; gruppe is the end
    // of the caption expected for it.
    struct Fall
    {
        int kontaktArt;
        const char *gruppe;
    };
    for (const Fall &fall : {Fall{1, "für Klara Weber"}, Fall{2, "für Weber; Klara"}}) {
        SCOPED_TRACE(fall.gruppe);
        // Both cases change the same contact, so the kind has to be set before the order is saved
        // and shown in each round.
        ausfuehren(QStringLiteral("update BAS_CONTACTS set CONTACTKIND = %1 where ID = %2").arg(fall.kontaktArt).arg(int(K)));
        const Beleg auftrag = speichern(1, {{ptNormal, 2, P}}, {}, QStringLiteral("Weber"));
        // The second name is written to the order's own row while the kind sits on the contact, so
        // the caption has to bring both together.
        ausfuehren(QStringLiteral("update MOV_ORDERS set NAME2 = 'Klara' where ID = %1").arg(auftrag.id));
        zeigen(1, auftrag.id, KeineVorgangsArt, [&](Form &f) {
            // gruppe is a plain char literal holding an umlaut, so it is read as UTF-8 before it
            // is compared.
            EXPECT_EQ(f.cxGridPositionenDBTableView->groupCaption(0),
                      QStringLiteral("Auftrag Nr. %1 vom 10.03.2026 %2").arg(auftrag.nummer, QString::fromUtf8(fall.gruppe)));
        });
    }
}

TEST_F(Dialog, TargetsByKindOfSource)
{
    // An invoice without an amount cannot be credited.
    const Beleg rechnung = speichern(3, {{ptNormal, 2, P}});
    // The step runs while this comparison is being evaluated, so the checks inside it come before
    // the one on the result 254.
    EXPECT_EQ(zeigen(3, rechnung.id, KeineVorgangsArt, [&](Form &f) {
                  EXPECT_FALSE(ziel(f, 4)->isEnabled());
                  EXPECT_TRUE(ziel(f, 4)->text().endsWith(QStringLiteral("(Betrag = 0)")));
                  EXPECT_EQ(f.cxLabelZiele->text(), QStringLiteral("Geben Sie hier an, welche Vorgänge Sie aus der Rechnung erstellen möchten:"));
                  f.ActionAbbrechen->trigger();
              }),
              254);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "Abbrechen never asks";
    // The limit is half a cent: 0.004 still counts as an amount of zero, while 0.005 is enough to
    // free the credit note.
    for (const auto &[betrag, frei] : {std::pair{0.004, false}, std::pair{0.005, true}, std::pair{5.0, true}}) {
        ausfuehren(QStringLiteral("update MOV_INVOICES set TOTALGROSS_REDUCED_LC = %1 where ID = %2").arg(betrag).arg(rechnung.id));
        // A C++17 lambda cannot capture structured bindings by name, so both are copied into
        // captures of their own.
        zeigen(3, rechnung.id, KeineVorgangsArt, [&, frei = frei, betrag = betrag](Form &f) { EXPECT_EQ(ziel(f, 4)->isEnabled(), frei) << betrag; });
    }

    // From a list no sales document goes into a purchase one.
    const Beleg angebot = speichern(0, {{ptNormal, 2, P}});
    // The false at the end of the call is ekVk. With it the purchase kinds 8 and 7 are disabled
    // for a quote, sales kinds stay open, and the balloon hint appears.
    zeigen(0, angebot.id, KeineVorgangsArt, [&](Form &f) {
        EXPECT_FALSE(ziel(f, 8)->isEnabled());
        EXPECT_FALSE(ziel(f, 7)->isEnabled());
        EXPECT_TRUE(ziel(f, 1)->isEnabled());
        EXPECT_TRUE(f.BalloonHint1->isShowing());
    }, false);
    const Beleg gutschrift = speichern(4, {{ptNormal, 2, P}});
    // Credit notes are the exception: even with ekVk false they may go into both purchase kinds,
    // so no hint is shown. Only their own kind is hidden.
    zeigen(4, gutschrift.id, KeineVorgangsArt, [&](Form &f) {
        for (TVorgangsArt a : {0, 1, 2, 3, 8, 7})
            EXPECT_TRUE(ziel(f, a)->isEnabled() && ziel(f, a)->isVisibleTo(&f)) << int(a);
        EXPECT_FALSE(ziel(f, 4)->isVisibleTo(&f));
        EXPECT_FALSE(f.BalloonHint1->isShowing());
    }, false);
    const Beleg bestellung = speichern(7, {{ptNormal, 2, P}}, {}, QStringLiteral("Lieferant"), S);
    // The same barrier from the purchase side: a purchase order opens none of the sales kinds 0 to
    // 3, but still the price inquiry.
    zeigen(7, bestellung.id, KeineVorgangsArt, [&](Form &f) {
        for (TVorgangsArt a : {0, 1, 2, 3})
            EXPECT_FALSE(ziel(f, a)->isEnabled()) << int(a);
        EXPECT_TRUE(ziel(f, 8)->isEnabled());
        EXPECT_FALSE(ziel(f, 4)->isVisibleTo(&f));
    }, false);
}

TEST_F(Dialog, FollowUpOptionsAndRights)
{
    const Beleg auftrag = speichern(1, {{ptNormal, 10, P}});
    // Withdrawn before the dialog opens, and used below when the invoice box is clicked.
    rechte().xRechnungen_Neu.RechtErteilt = false;
    zeigen(1, auftrag.id, KeineVorgangsArt, [&](Form &f) {
        // Option 2 works with a single target only. It is chosen first so that the fallback to
        // option 0 can be seen when a second target is ticked.
        f.RadioButtonOption[2]->setChecked(true);
        ziel(f, 2)->click();
        EXPECT_TRUE(f.RadioButtonOption[2]->isEnabled());
        // Now two targets are ticked, kinds 2 and 0: option 2 is disabled, and as a disabled
        // option must not stay chosen, option 0 takes its place.
        ziel(f, 0)->click();
        EXPECT_TRUE(f.RadioButtonOption[0]->isChecked());
        EXPECT_FALSE(f.RadioButtonOption[2]->isEnabled());
        // Back to one target, option 2 can be chosen again, but the test expects only that it is
        // enabled, not that the earlier choice returns.
        ziel(f, 0)->click();
        EXPECT_TRUE(f.RadioButtonOption[2]->isEnabled());

        // Without the right to make invoices: the message, and the box stays empty.
        ziel(f, 3)->click();
        EXPECT_FALSE(ziel(f, 3)->isChecked());
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Rechte")) || dialoge->last().instruction.contains(QStringLiteral("Rechte")));
        // Option 1 is what comes back as uaUmwandelnUndBearbeiten after the dialog has closed.
        f.RadioButtonOption[1]->setChecked(true);

        // The close box asks once positions were read: its cancel keeps the window, "Ja" takes
        // the choice over.
        dialoge->queue(ferolt::ui::ButtonCancel);
        // The answer is queued before close(), because the question is asked and answered within
        // that call.
        f.close();
        EXPECT_TRUE(f.isVisible());
        dialoge->queue(ferolt::ui::ButtonYes);
        // "Ja" has the same effect as "Übernehmen", so the choice made above has to be found in
        // flags and ketten.
        f.close();
        EXPECT_FALSE(f.isVisible());
    });
    // One message about the missing right and the question of the close box twice.
    EXPECT_EQ(dialoge->requests().size(), 3);
    EXPECT_TRUE(flags.Lieferschein);
    EXPECT_EQ(umwandlungsArt, uaUmwandelnUndBearbeiten);
    // One position and one remaining target, kind 2, make one link; the refused invoice and the
    // unticked quote leave none.
    EXPECT_EQ(ketten.size(), 1);
}

// Calls the range calculation directly with a given day; no dialog is opened and the pinned clock
// plays no part.
TEST_F(Dialog, TheDateRanges)
{
    // wert is the code of the range, heute the day it is worked out for, von and bis the first and
    // last day expected, both included.
    struct Fall { int wert; QDate heute, von, bis; };
    // The days sit on edges. 107 goes 7 days back, from 10 to 3 March, and 130 goes 30 back,
    // across the end of February to 8 February. Code 3 runs to the end of the month, not to today.
    // Codes 4 and 5 give the week before and the current week, Monday to Sunday, so Sunday 15
    // March still belongs to the week of the 9th. Code 6 steps from 1 March to 28 February.
    const Fall faelle[] = {{107, QDate(2026, 3, 10), QDate(2026, 3, 3), QDate(2026, 3, 10)},
                           {0, QDate(2026, 3, 10), QDate(2025, 1, 1), QDate(2025, 12, 31)},
                           {2, QDate(2026, 3, 10), QDate(2026, 2, 1), QDate(2026, 2, 28)},
                           {3, QDate(2026, 12, 10), QDate(2026, 12, 1), QDate(2026, 12, 31)},
                           {4, QDate(2026, 3, 11), QDate(2026, 3, 2), QDate(2026, 3, 8)},   // a Wednesday
                           {5, QDate(2026, 3, 15), QDate(2026, 3, 9), QDate(2026, 3, 15)},  // a Sunday
                           {6, QDate(2026, 3, 1), QDate(2026, 2, 28), QDate(2026, 2, 28)},
                           {130, QDate(2026, 3, 10), QDate(2026, 2, 8), QDate(2026, 3, 10)}};
    for (const Fall &f : faelle) {
        QDateTime von, bis;
        ZeitraumErmitteln(f.wert, f.heute, von, bis);
        // The range starts at midnight of the first day and ends at the last millisecond of the
        // last one, so documents with a time of day on the final date are still inside.
        EXPECT_EQ(von, QDateTime(f.von, QTime(0, 0))) << f.wert;
        EXPECT_EQ(bis, QDateTime(f.bis, QTime(23, 59, 59, 999))) << f.wert;
    }
}

TEST_F(Dialog, CollectiveSourcesAndLocks)
{
    const Beleg auftrag = speichern(1, {{ptNormal, 10, P}, {ptNormal, 5, Q}});
    const Beleg zweiter = speichern(1, {{ptNormal, 3, P}});
    const Beleg rechnung = speichern(3, {{ptNormal, 2, P}});
    const Beleg bestellung = speichern(7, {{ptNormal, 5, Q}}, {}, QStringLiteral("Lieferant"), S);
    // Another connection cannot see uncommitted rows, so the documents are committed before the
    // second workstation comes in. The transaction is started again because the dialog is given it
    // to work with.
    trans->commit();
    trans->start();

    // A credit note collects invoices only.
    zeigen(KeineVorgangsArt, 0, 4, [&](Form &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Sammel-Gutschrift erstellen"));
        // The kinds that cannot be a source are hidden, not merely unticked, which leaves invoices
        // alone.
        for (TVorgangsArt a : {0, 1, 2, 4, 8, 7})
            EXPECT_FALSE(quelle(f, a)->isVisibleTo(&f)) << int(a);
        EXPECT_TRUE(quelle(f, 3)->isChecked());
        EXPECT_FALSE(f.cxLabelEKVorgaenge->isVisibleTo(&f));
        EXPECT_GE(zeile(f, 3, rechnung.pos[0]), 0);
        // A negative row means the position was not loaded: the order's kind is no source here.
        EXPECT_LT(zeile(f, 1, auftrag.pos[0]), 0);
    });

    // The connection is declared before the lock object that uses it, so it is destroyed after it.
    auto andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung zweiteStation(andere.get());
    zeigen(KeineVorgangsArt, 0, 3, [&](Form &f) {
        EXPECT_EQ(f.cxLabelQuellen->text(),
                  QStringLiteral("Geben Sie hier an, welche Vorgangsarten als Quellen für die Sammel-Rechnung zur Auswahl stehen sollen:"));
        EXPECT_TRUE(quelle(f, 4)->isVisibleTo(&f)) << "an invoice also collects credit notes";
        EXPECT_TRUE(quelle(f, 1)->isChecked());
        // Taken away just before kind 4 is clicked. Were credit notes checked against this right,
        // the click would bring a message and the box would stay empty.
        rechte().xLieferscheine_Weiterverarbeiten.RechtErteilt = false;
        quelle(f, 4)->click();
        EXPECT_TRUE(quelle(f, 4)->isChecked()) << "credit notes need no right";
        EXPECT_TRUE(dialoge->requests().isEmpty());

        // Purchase orders are added as a source, which brings new rows into the grid, so the row
        // numbers are looked up only after the click.
        quelle(f, 7)->click();
        const int p = zeile(f, 1, auftrag.pos[0]), q = zeile(f, 7, bestellung.pos[0]);
        ASSERT_GE(p, 0);
        ASSERT_GE(q, 0);
        EXPECT_FALSE(f.ActionUebernehmen->isEnabled());
        // Q cannot be sold: its row of the purchase order goes back, and nothing is locked.
        f.PositionAuswaehlen(q, true);
        EXPECT_FALSE(zelle(f, q, QStringLiteral("SELECTED")).toBool());
        EXPECT_EQ(sperren(), 0);
        // Selecting a row does two things: it fills the target amount with the full 10 and locks
        // the document the row belongs to.
        f.PositionAuswaehlen(p, true);
        EXPECT_TRUE(zelle(f, p, QStringLiteral("SELECTED")).toBool());
        EXPECT_DOUBLE_EQ(zelle(f, p, QStringLiteral("TARGET_INVOICE_AMOUNT")).toDouble(), 10);
        EXPECT_EQ(sperren(), 1);
        // The lock belongs to the document and not to the row. Only one of the order's two rows
        // was selected, so taking it back frees the order.
        f.PositionAuswaehlen(p, false);
        EXPECT_EQ(sperren(), 0) << "its last row unselected";

        // A document held at another workstation.
        ASSERT_EQ(zweiteStation.IstDatensatzInBearbeitung(nullptr, zweiter.id, QStringLiteral("MOV_ORDERS"), false, false), 0);
        // The call above answered 0 and left a lock held by the other station, so from here on the
        // table holds one row this dialog did not make.
        const int z = zeile(f, 1, zweiter.pos[0]);
        // The selection is refused: the row goes back to unselected and the user gets a message.
        f.PositionAuswaehlen(z, true);
        EXPECT_FALSE(zelle(f, z, QStringLiteral("SELECTED")).toBool());
        EXPECT_EQ(dialoge->requests().size(), 1) << "the lock message";

        // "alle auswählen" takes no lock; "Übernehmen" does, and stops at the one in use.
        f.ActionAlleAuswaehlen->trigger();
        // Still one, although all rows are selected now, the held order among them. Locking is put
        // off until the choice is taken over.
        EXPECT_EQ(sperren(), 1) << "only the other workstation's";
        EXPECT_TRUE(f.ActionUebernehmen->isEnabled());
        // Now the locks are taken and the held order is met. The dialog stays open with a second
        // message and that order's row unselected, so the user can go on with the rest.
        f.ActionUebernehmen->trigger();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dialoge->requests().size(), 2);
        EXPECT_FALSE(zelle(f, z, QStringLiteral("SELECTED")).toBool());
        f.ActionAbbrechen->trigger();
    });
    // Whatever the dialog had locked is released when it closes; the one left is the other
    // station's.
    EXPECT_EQ(sperren(), 1) << "the dialog's locks end with it";
}

TEST_F(Dialog, CellsOfTheGrid)
{
    // One row of each sort: P can be sold and bought, the second is free text without an amount,
    // and Q has no purchase price.
    const Beleg auftrag = speichern(1, {{ptNormal, 10, P}, {ptFreierText, 1, 0}, {ptNormal, 5, Q}});
    zeigen(1, auftrag.id, KeineVorgangsArt, [&](Form &f) {
        grid::GridView *v = f.cxGridPositionenDBTableView;
        grid::GridColumn *lieferung = v->columnByFieldName(LieferMenge);
        grid::GridColumn *bestellung = v->columnByFieldName(QStringLiteral("TARGET_PURCHORDER_AMOUNT"));
        // Both kinds are ticked before the cells are read, so a cell that refuses editing below
        // does so because of its row and not for want of a target. The invoice column stays
        // unticked as the counter-case.
        ziel(f, 2)->click();
        ziel(f, 7)->click();
        // From here p, text and q are view rows, which displayText(), value() and editCell()
        // expect.
        const int p = v->recordRowIndex(zeile(f, 1, auftrag.pos[0]));
        const int text = v->recordRowIndex(zeile(f, 1, auftrag.pos[1]));
        const int q = v->recordRowIndex(zeile(f, 1, auftrag.pos[2]));
        // Cells that can hold no amount show a reason or a mark in its place, and the same cells
        // refuse the editor below.
        EXPECT_EQ(v->displayText(text, lieferung), QStringLiteral("---"));
        EXPECT_EQ(v->displayText(q, bestellung), QStringLiteral("Kein EK-Pr."));
        EXPECT_TRUE(v->displayText(p, lieferung).startsWith(QStringLiteral("10"))) << v->displayText(p, lieferung).toStdString();
        EXPECT_TRUE(f.cxGridPositionen->editCell(p, lieferung));
        EXPECT_FALSE(f.cxGridPositionen->editCell(text, lieferung));
        EXPECT_FALSE(f.cxGridPositionen->editCell(q, bestellung));
        EXPECT_FALSE(f.cxGridPositionen->editCell(p, v->columnByFieldName(QStringLiteral("TARGET_INVOICE_AMOUNT"))));

        // Typed into the cell and ticked in the grid, as the user does it.
        QAbstractItemModel *m = v->dataModel();
        // The data model counts in data rows and source columns, so satz is looked up without the
        // translation used for p. Both point at the same position.
        const int satz = zeile(f, 1, auftrag.pos[0]);
        const int spalte = lieferung->sourceColumn();
        // An edit through the model follows the same rule as MengeEingeben(): the text "-4"
        // becomes 4, and 4 of 10 give state 4.
        EXPECT_TRUE(m->setData(m->index(satz, spalte), QStringLiteral("-4"), Qt::EditRole));
        EXPECT_DOUBLE_EQ(v->value(p, lieferung).toDouble(), 4);
        EXPECT_EQ(status(f, 2), 4);
        // The refusal shows in the return value, so a view learns that the edit was not taken.
        EXPECT_FALSE(m->setData(m->index(zeile(f, 1, auftrag.pos[1]), spalte), 3.0, Qt::EditRole)) << "a text";
        const int auswahl = v->columnByFieldName(QStringLiteral("SELECTED"))->sourceColumn();
        EXPECT_TRUE(m->setData(m->index(satz, auswahl), false, Qt::EditRole));
        // The amount becomes null, not 0: an entered zero and an unselected row stay
        // distinguishable.
        EXPECT_TRUE(v->value(p, lieferung).isNull()) << "unselecting clears the row";
        EXPECT_TRUE(m->setData(m->index(satz, auswahl), true, Qt::EditRole));
        // Selecting again fills in the full 10; the 4 typed before is not remembered.
        EXPECT_DOUBLE_EQ(v->value(p, lieferung).toDouble(), 10);

        // "alle abwählen" clears the amounts; "Auswahl umkehren" fills them again.
        f.ActionAlleAbwaehlen->trigger();
        EXPECT_TRUE(v->value(p, lieferung).isNull());
        EXPECT_FALSE(f.ActionUebernehmen->isEnabled());
        // No row is selected at this point, so turning the selection round selects them all, and
        // each gets its full amount back.
        f.ActionAuswahlUmkehren->trigger();
        EXPECT_EQ(v->value(p, lieferung).toDouble(), 10);
        EXPECT_TRUE(f.ActionUebernehmen->isEnabled());
    });
}

TEST_F(Dialog, TheDateFilterOfACollectiveDocument)
{
    // Replaces the day set in SetUp for this test; TearDown clears the hook again.
    heuteFuerZeitraeume() = [] { return QDate(2026, 3, 10); };
    const Beleg neu = speichern(1, {{ptNormal, 2, P}});
    // Dated in the month before the pinned day, so it lies outside the range the dialog starts
    // with.
    const Beleg alt = speichern(1, {{ptNormal, 2, P}}, {}, QStringLiteral("Kunde"), K, QDate(2026, 2, 20));
    zeigen(KeineVorgangsArt, 0, 3, [&](Form &f) {
        EXPECT_EQ(f.cxImageComboBoxZeitraum->currentText(), QStringLiteral("Aktueller Monat"));
        EXPECT_GE(zeile(f, 1, neu.pos[0]), 0);
        EXPECT_LT(zeile(f, 1, alt.pos[0]), 0);
        // A fixed range sets both dates itself; the date fields open only for "von - bis".
        EXPECT_FALSE(f.cxDateEditVon->isEnabled());

        f.cxImageComboBoxZeitraum->setCurrentIndex(10); // "Letzte 90 Tage"
        // Qt sends activated only when a user picks an entry, not for setCurrentIndex(), so the
        // test sends it itself.
        emit f.cxImageComboBoxZeitraum->activated(10);
        // 90 days back from 10 March 2026: 10 days of March, 28 of February and 31 of January make
        // 69, and the other 21 lead to 10 December.
        EXPECT_EQ(f.cxDateEditVon->date(), QDate(2025, 12, 10));
        EXPECT_GE(zeile(f, 1, alt.pos[0]), 0);
        f.cxImageComboBoxZeitraum->setCurrentIndex(8); // "Letzte 7 Tage"
        emit f.cxImageComboBoxZeitraum->activated(8);
        EXPECT_EQ(f.cxDateEditVon->date(), QDate(2026, 3, 3));
        EXPECT_EQ(f.cxDateEditBis->date(), QDate(2026, 3, 10));
        // The range now starts on 3 March, so the document of 20 February has to leave the list
        // again.
        EXPECT_LT(zeile(f, 1, alt.pos[0]), 0);

        // "von - bis": a from-date after the to-date moves the other field.
        f.cxImageComboBoxZeitraum->setCurrentIndex(11);
        emit f.cxImageComboBoxZeitraum->activated(11);
        EXPECT_TRUE(f.cxDateEditVon->isEnabled());
        f.cxDateEditVon->setDate(QDate(2026, 3, 20));
        // setDate() alone does not send editingFinished, so this stands for the user leaving the
        // field.
        emit f.cxDateEditVon->editingFinished();
        // The to-date was 10 March and is pulled along to the 20th, so the range is never upside
        // down. It then covers that one day, and the document of the 10th drops out.
        EXPECT_EQ(f.cxDateEditBis->date(), QDate(2026, 3, 20));
        EXPECT_LT(zeile(f, 1, neu.pos[0]), 0);

        // Without the filter every date is offered.
        f.cxCheckBoxDatum->click();
        EXPECT_GE(zeile(f, 1, neu.pos[0]), 0);
        EXPECT_GE(zeile(f, 1, alt.pos[0]), 0);
    });
}

TEST_F(Dialog, TheContactPassedRestrictsTheSourcesUntilUnticked)
{
    // A second customer whose document must stay out of the list as long as the restriction holds.
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (12, 1, 2, 'K2', 'Anders', -1)");
    const Beleg eigener = speichern(1, {{ptNormal, 2, P}});
    const Beleg anderer = speichern(1, {{ptNormal, 2, P}}, {}, QStringLiteral("Anders"), 12);
    // The contact is the last argument of the call, K, and the target is a collective delivery
    // note.
    zeigen(KeineVorgangsArt, 0, 2, [&](Form &f) {
        EXPECT_EQ(f.cxCheckBoxKontakt->text(), QStringLiteral("Auswahl einschränken nach Kunde:"));
        EXPECT_TRUE(f.cxCheckBoxKontakt->isChecked());
        EXPECT_TRUE(f.cxTextEditKontakt->isEnabled());
        EXPECT_FALSE(f.cxTextEditKontakt->text().isEmpty());
        EXPECT_GE(zeile(f, 1, eigener.pos[0]), 0);
        EXPECT_LT(zeile(f, 1, anderer.pos[0]), 0);
        // Taking the tick away has to do three things: close the name field, empty it, and load
        // the documents of other contacts.
        f.cxCheckBoxKontakt->click();
        EXPECT_FALSE(f.cxTextEditKontakt->isEnabled());
        EXPECT_TRUE(f.cxTextEditKontakt->text().isEmpty());
        EXPECT_GE(zeile(f, 1, anderer.pos[0]), 0);
    }, true, K);
}

TEST_F(Dialog, ACollectiveInvoiceHandsBackItsSources)
{
    // Two documents with three positions, so that counting documents and counting positions give
    // different numbers below.
    const Beleg auftrag = speichern(1, {{ptNormal, 10, P}, {ptNormal, 2, P}});
    const Beleg lieferschein = speichern(2, {{ptNormal, 3, P}});
    trans->commit();
    trans->start();
    const std::uint8_t r = zeigen(KeineVorgangsArt, 0, 3, [&](Form &f) {
        // Selected from the bottom up on purpose: the results are expected in the order of the
        // rows, not of the clicks.
        f.PositionAuswaehlen(zeile(f, 2, lieferschein.pos[0]), true);
        f.PositionAuswaehlen(zeile(f, 1, auftrag.pos[1]), true);
        f.PositionAuswaehlen(zeile(f, 1, auftrag.pos[0]), true);
        // Three rows are selected but only two documents are locked, since the order's two rows
        // share one lock.
        EXPECT_EQ(sperren(), 2);
        f.ActionUebernehmen->trigger();
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_EQ(r, 0);
    EXPECT_EQ(zielArt, 3);
    EXPECT_EQ(sperren(), 0) << "the caller takes its own locks";
    // quellen lists each source document once, while ketten has one entry for each position, three
    // in all.
    ASSERT_EQ(quellen.size(), 2);
    EXPECT_EQ(quellen[0].VorgangsArt, 1) << "in row order";
    EXPECT_EQ(quellen[0].VorgangsID, auftrag.id);
    EXPECT_EQ(quellen[1].VorgangsArt, 2);
    EXPECT_TRUE(flags.Rechnung);
    ASSERT_EQ(ketten.size(), 3);
    // The order's first position was selected last and still comes first.
    EXPECT_EQ(ketten[0].QuellPositionsID, auftrag.pos[0]);
    EXPECT_DOUBLE_EQ(ketten[0].VerarbeiteteAnzahl, 10);
    EXPECT_EQ(ketten[2].QuellVorgangsArt, 2);
}

namespace {

// The positions grid as a person works it: keys go to the focused control, clicks onto cells.
struct Raster
{
    // Refers to the form of the running step, so a Raster must not outlive it. The rows its
    // methods take are view rows, unlike those of the fixture's zelle().
    Form &f;
    grid::GridView *v() const { return f.cxGridPositionenDBTableView; }
    grid::GridBody *body() const { return f.cxGridPositionen->body(); }
    // Gives the grid the focus keys need. An open cell editor is left alone, because moving the
    // focus away from it would take over its value in the middle of an edit.
    void betreten()
    {
        QApplication::setActiveWindow(&f);
        if (!body()->hasFocus() && !f.cxGridPositionen->cellEditor())
            body()->setFocus();
        QApplication::processEvents();
    }
    // Sends the key to whatever holds the focus, which is the open editor if there is one and the
    // grid body otherwise. Pending events are run afterwards, so checks see the finished state.
    void taste(int key, const QString &text = {})
    {
        betreten();
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : body();
        QTest::keyClick(w, Qt::Key(key), Qt::NoModifier);
        if (!text.isEmpty())
            QTest::keyClicks(w, text);
        QApplication::processEvents();
    }
    // Up or Down until the view row has the focus.
    void zu(int zeile)
    {
        betreten();
        // Every press moves one step towards the row. The limit of 60 turns a focus that does not
        // move into a failed check instead of an endless loop.
        for (int n = 0; n < 60 && v()->focusedRowIndex() != zeile; ++n)
            taste(v()->focusedRowIndex() < zeile ? Qt::Key_Down : Qt::Key_Up);
        // A failure here leaves only this helper; the calling step goes on with the focus on
        // another row.
        ASSERT_EQ(v()->focusedRowIndex(), zeile);
    }
    // Index of a cell in the view's row model: the row is a view row, the column the field's
    // source column.
    QModelIndex zelle(int zeile, const QString &feld) const
    {
        return v()->rowModel()->index(zeile, v()->columnByFieldName(feld)->sourceColumn());
    }
    void klicken(int zeile, const QString &feld)
    {
        betreten();
        // The rectangle is in coordinates of the viewport, so the click has to go there and not to
        // the body. An invalid one means the cell is not laid out and cannot be clicked.
        const QRect r = body()->visualRect(zelle(zeile, feld));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(body()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QApplication::processEvents();
    }
    // The text as the user sees it, so a tick reads "Ja" or "Nein" and not true or false.
    QString text(int zeile, const QString &feld) const { return v()->displayText(zeile, v()->columnByFieldName(feld)); }
    // The cell the edit moved on to left unedited.
    void weiter()
    {
        // Tab and Return may open the neighbouring cell. Escape closes that editor without taking
        // a value, so it cannot affect the next step.
        if (f.cxGridPositionen->cellEditor())
            taste(Qt::Key_Escape);
    }
};

// The field behind the tick of a row. Its cell can be toggled directly or edited through a list of
// two words.
const QString Auswahl = QStringLiteral("SELECTED");

} // namespace

// One position of three chosen by keys and clicks: Space toggles, a typed choice and one made
// in the cell's list are taken on Tab, Return and when the focus leaves, a click switches the
// tick, and none of it moves the grid sideways.
TEST_F(Dialog, TheTickOfARowByKeysAndClicks)
{
    // Three different amounts, so the amount that comes back at the end tells which row was
    // chosen.
    const Beleg auftrag = speichern(1, {{ptNormal, 10, P}, {ptNormal, 4, P}, {ptNormal, 2, P}});
    const QString RechnungsMenge = QStringLiteral("TARGET_INVOICE_AMOUNT");
    const std::uint8_t r = zeigen(1, auftrag.id, KeineVorgangsArt, [&](Form &f) {
        Raster g{f};
        ziel(f, 3)->click();
        // Ticking the kind filled all three rows. They are cleared so that every selection from
        // here on comes from a key or a click.
        f.ActionAlleAbwaehlen->trigger();
        EXPECT_FALSE(f.ActionUebernehmen->isEnabled());
        const int erste = g.v()->recordRowIndex(zeile(f, 1, auftrag.pos[0]));
        const int zweite = g.v()->recordRowIndex(zeile(f, 1, auftrag.pos[1]));
        const int dritte = g.v()->recordRowIndex(zeile(f, 1, auftrag.pos[2]));
        EXPECT_EQ(g.text(zweite, Auswahl), QStringLiteral("Nein"));

        // Down to the row and Space: chosen with its amount; Space again: not.
        g.zu(zweite);
        g.taste(Qt::Key_Space);
        EXPECT_EQ(g.text(zweite, Auswahl), QStringLiteral("Ja"));
        EXPECT_DOUBLE_EQ(g.v()->value(zweite, g.v()->columnByFieldName(RechnungsMenge)).toDouble(), 4);
        EXPECT_TRUE(f.ActionUebernehmen->isEnabled());
        EXPECT_EQ(g.v()->focusedRowIndex(), zweite) << "the focus stays on the row";
        g.taste(Qt::Key_Space);
        EXPECT_EQ(g.text(zweite, Auswahl), QStringLiteral("Nein"));
        EXPECT_FALSE(f.ActionUebernehmen->isEnabled());

        // A click on the cell switches the tick; F2 opens its list in words, Up and Tab take "Nein".
        g.klicken(zweite, Auswahl);
        // The click leaves the row on "Ja", the value the list has to show when F2 opens it.
        EXPECT_EQ(g.text(zweite, Auswahl), QStringLiteral("Ja"));
        g.taste(Qt::Key_F2);
        auto *liste = qobject_cast<QComboBox *>(f.cxGridPositionen->cellEditor());
        ASSERT_NE(liste, nullptr) << "F2 opens the cell";
        ASSERT_EQ(liste->count(), 2);
        EXPECT_EQ(liste->itemText(0), QStringLiteral("Nein"));
        EXPECT_EQ(liste->itemText(1), QStringLiteral("Ja"));
        EXPECT_EQ(liste->currentText(), QStringLiteral("Ja"));
        // "Ja" is the second entry of the list, so Up moves to "Nein"; the row changes only when
        // Tab takes it.
        g.taste(Qt::Key_Up);
        g.taste(Qt::Key_Tab);
        g.weiter();
        EXPECT_EQ(g.text(zweite, Auswahl), QStringLiteral("Nein")) << "taken on Tab";

        // Down to the next row in the same cell, "j", Return.
        g.zu(zweite);
        // The click puts the focus on the tick's column and sets the second row to "Ja". It stays
        // that way to the end, which makes it the one link expected after the dialog.
        g.klicken(zweite, Auswahl);
        g.zu(dritte);
        // The letter opens the cell and finds the entry beginning with it; Return takes it.
        g.taste(Qt::Key_J);
        g.taste(Qt::Key_Return);
        g.weiter();
        EXPECT_EQ(g.text(dritte, Auswahl), QStringLiteral("Ja")) << "typed and taken";

        // In the open cell Down shows the other value and Space switches it back; leaving the
        // cell for another control takes what it shows.
        g.zu(erste);
        g.taste(Qt::Key_F2);
        ASSERT_NE(f.cxGridPositionen->cellEditor(), nullptr);
        // The row starts on "Nein": Down shows "Ja", the first Space "Nein", the second "Ja"
        // again.
        g.taste(Qt::Key_Down);
        g.taste(Qt::Key_Space);
        g.taste(Qt::Key_Space);
        // Moving the focus to a control outside the grid has to take over the value shown and
        // close the editor.
        f.RadioButtonOption[0]->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(g.text(erste, Auswahl), QStringLiteral("Ja")) << "taken when the focus left";
        EXPECT_EQ(f.cxGridPositionen->cellEditor(), nullptr);

        // Scrolled to the right, an amount typed into its cell and a tick switched leave the
        // grid where it is.
        g.v()->columnByFieldName(QStringLiteral("SOURCE_POS_BRIEF_DESCRIPTION"))->setWidth(1400);
        QApplication::processEvents();
        QScrollBar *seitlich = g.body()->horizontalScrollBar();
        // Without room to scroll the position would be 0 throughout, and the comparisons with x
        // below would prove nothing.
        ASSERT_GT(seitlich->maximum(), 0);
        seitlich->setValue(seitlich->maximum());
        const int x = seitlich->value();
        g.klicken(erste, RechnungsMenge);
        // Typing opens the cell without F2. The 0 is kept as the amount while the row itself stays
        // selected.
        g.taste(Qt::Key_0);
        g.taste(Qt::Key_Return);
        g.weiter();
        EXPECT_DOUBLE_EQ(g.v()->value(erste, g.v()->columnByFieldName(RechnungsMenge)).toDouble(), 0);
        EXPECT_EQ(seitlich->value(), x);
        // The focus is in the amount column now, and Space still acts on the tick of the row.
        g.taste(Qt::Key_Space);
        EXPECT_EQ(g.text(erste, Auswahl), QStringLiteral("Nein")) << "Space switches the row's tick";
        EXPECT_EQ(seitlich->value(), x);
        // The third row was switched on with "j" and goes off here, so only the second one is
        // left.
        g.zu(dritte);
        g.taste(Qt::Key_Space);
        EXPECT_EQ(g.text(dritte, Auswahl), QStringLiteral("Nein"));
        EXPECT_EQ(seitlich->value(), x);

        f.ActionUebernehmen->trigger();
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_EQ(r, 0);
    ASSERT_EQ(ketten.size(), 1);
    // Second position, amount 4: what the click on that row left behind.
    EXPECT_EQ(ketten[0].QuellPositionsID, auftrag.pos[1]);
    EXPECT_EQ(ketten[0].ZielVorgangsArt, 3);
    EXPECT_DOUBLE_EQ(ketten[0].VerarbeiteteAnzahl, 4);
}

// Every kind converted by keys: all rows off, Down to the second position, Space, "Übernehmen".
TEST_F(Dialog, EachKindConvertsTheOnePositionChosenByKeys)
{
    struct Fall { TVorgangsArt quelle, ziel; };
    // Each pair is a source kind and a target kind; every one of the seven kinds appears as a
    // source once.
    const Fall faelle[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 3}, {7, 8}, {8, 7}};
    for (const Fall &fall : faelle) {
        const bool einkauf = fall.quelle == 7 || fall.quelle == 8;
        // Purchase documents are saved for the supplier S, all others for the customer K. The
        // second position, the one chosen below, has amount 3.
        const Beleg beleg = speichern(fall.quelle, {{ptNormal, 5, P}, {ptNormal, 3, P}, {ptNormal, 2, P}}, {},
                                      einkauf ? QStringLiteral("Lieferant") : QStringLiteral("Kunde"), einkauf ? S : K);
        // An invoice whose amount is 0 has its credit note box disabled, so the click on the
        // target would do nothing.
        if (fall.quelle == 3)
            ausfuehren(QStringLiteral("update MOV_INVOICES set TOTALGROSS_REDUCED_LC = 50 where ID = %1").arg(beleg.id));
        // The list outlives the dialog, so it is emptied to let the count below speak for this
        // round alone.
        ketten.clear();
        const std::uint8_t r = zeigen(fall.quelle, beleg.id, KeineVorgangsArt, [&](Form &f) {
            Raster g{f};
            ziel(f, fall.ziel)->click();
            f.ActionAlleAbwaehlen->trigger();
            // Down from the data row to the view row is needed here because zu() counts the group
            // header as well.
            g.zu(g.v()->recordRowIndex(zeile(f, fall.quelle, beleg.pos[1])));
            g.taste(Qt::Key_Space);
            EXPECT_TRUE(f.ActionUebernehmen->isEnabled()) << int(fall.quelle);
            f.ActionUebernehmen->trigger();
        });
        ASSERT_EQ(r, 0) << int(fall.quelle);
        ASSERT_EQ(ketten.size(), 1) << int(fall.quelle);
        EXPECT_EQ(ketten[0].QuellVorgangsArt, fall.quelle);
        EXPECT_EQ(ketten[0].QuellPositionsID, beleg.pos[1]);
        EXPECT_EQ(ketten[0].ZielVorgangsArt, fall.ziel);
        EXPECT_DOUBLE_EQ(ketten[0].VerarbeiteteAnzahl, 3) << int(fall.quelle);
    }
}

// "alle auswählen" chooses the positions of a document whose group is closed as well; a
// collective delivery note collects the orders' positions the same way.
TEST_F(Dialog, AllChosenTakesTheRowsOfClosedGroups)
{
    // The quote adds a third group of another kind; its row must not end up in the result.
    const Beleg angebot = speichern(0, {{ptNormal, 1, P}});
    const Beleg erster = speichern(1, {{ptNormal, 2, P}, {ptNormal, 1, P}});
    const Beleg zweiter = speichern(1, {{ptNormal, 3, P}});
    trans->commit();
    trans->start();
    // The same run for a collective invoice and for a collective delivery note.
    for (TVorgangsArt ziel : {TVorgangsArt(3), TVorgangsArt(2)}) {
        ketten.clear();
        quellen.clear();
        const std::uint8_t r = zeigen(KeineVorgangsArt, 0, ziel, [&](Form &f) {
            Raster g{f};
            // Every document's group open when the dialog shows, the quote's among them.
            int gruppen = 0;
            // rowCount() counts view rows, so headers and positions both come by and only the
            // headers are looked at.
            for (int z = 0; z < g.v()->rowCount(); ++z)
                if (g.v()->rowKind(z) == grid::RowKind::Group) {
                    ++gruppen;
                    EXPECT_TRUE(g.v()->rowExpanded(z)) << z;
                }
            EXPECT_EQ(gruppen, 3);
            // The quote's row not chosen: the documents of one kind are collected.
            quelle(f, 0)->click();
            // The order has a single position, so its group header is the view row directly above
            // it.
            const int kopf = g.v()->recordRowIndex(zeile(f, 1, zweiter.pos[0])) - 1;
            ASSERT_EQ(g.v()->rowKind(kopf), grid::RowKind::Group);
            g.zu(kopf);
            // Minus on a focused header closes the group, which takes its position out of the
            // visible rows.
            g.taste(Qt::Key_Minus);
            ASSERT_FALSE(g.v()->rowExpanded(kopf));
            f.ActionAlleAuswaehlen->trigger();
            for (int pos : {erster.pos[0], erster.pos[1], zweiter.pos[0]}) {
                // A row inside a closed group would have no view row. Finding one shows that
                // choosing all rows has opened the group again.
                const int z = g.v()->recordRowIndex(zeile(f, 1, pos));
                ASSERT_GE(z, 0) << "shown";
                EXPECT_EQ(g.text(z, Auswahl), QStringLiteral("Ja")) << pos;
            }
            f.ActionUebernehmen->trigger();
        });
        ASSERT_EQ(r, 0) << int(ziel);
        // Two positions of the first order and one of the second; the quote adds neither a link
        // nor a source document.
        ASSERT_EQ(ketten.size(), 3) << int(ziel);
        // The position from the group that was closed comes last, with its full amount of 3.
        EXPECT_EQ(ketten[2].QuellPositionsID, zweiter.pos[0]);
        EXPECT_DOUBLE_EQ(ketten[2].VerarbeiteteAnzahl, 3);
        EXPECT_EQ(quellen.size(), 2);
    }
}

// An amount typed by keys into the delivery amount cell is read as every typed number is read,
// or refused with its message while the row keeps its amount.
TEST_F(Dialog, AnAmountTypedIntoItsCellIsReadAsEveryTypedNumber)
{
    // getippt is the text typed into the cell, menge the amount expected after it. -1 can mark a
    // refusal because stored amounts lose their sign and are never negative.
    struct Fall
    {
        const char *getippt;
        double menge; // -1: refused
    };
    // A point followed by exactly three digits separates thousands, so "1.000" is 1000, while
    // "1.5" and "2.50" are decimals; a comma is always the decimal sign, so "1,125" is 1.125. 1000
    // is taken although only 10 were ordered. "2x5" is no number, and "-3" loses its sign.
    const Fall faelle[] = {{"1.5", 1.5}, {"2.50", 2.5}, {"12.5", 12.5}, {"1,125", 1.125}, {"1.000", 1000}, {"2x5", -1}, {"-3", 3}};
    const Beleg auftrag = speichern(1, {{ptNormal, 10, P}});
    const std::uint8_t r = zeigen(1, auftrag.id, KeineVorgangsArt, [&](Form &f) {
        ziel(f, 2)->click();
        const int z = zeile(f, 1, auftrag.pos[0]);
        ASSERT_GE(z, 0);
        ASSERT_TRUE(f.MengeBearbeitbar(z, 2));
        grid::GridView *v = f.cxGridPositionenDBTableView;
        grid::GridControl *g = f.cxGridPositionen;
        grid::GridColumn *spalte = v->columnByFieldName(LieferMenge);
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.getippt);
            // The entries build on each other: when "2x5" is refused, the cell must still hold the
            // 1000 of the entry before it.
            const double vorher = zelle(f, z, LieferMenge).toDouble();
            QStringList meldungen;
            // Setting a responder returns the one in place before. The new one collects messages
            // in a list local to this round, so the old one has to be put back before the round
            // ends.
            const ferolt::ui::DialogResponder alt = ferolt::ui::setDialogResponder([&](const ferolt::ui::DialogRequest &d) {
                meldungen << d.text;
                ferolt::ui::DialogAnswer a;
                a.result = ferolt::ui::ButtonOk;
                return a;
            });
            QApplication::setActiveWindow(&f);
            // A click on the cell, then F2, as a person opens it.
            const QModelIndex zellIndex = v->rowModel()->index(v->recordRowIndex(z), spalte->sourceColumn());
            // A cell outside the visible part has no usable rectangle, so it is scrolled into view
            // before the click is aimed.
            g->body()->scrollTo(zellIndex);
            QTest::mouseClick(g->body()->viewport(), Qt::LeftButton, {}, g->body()->visualRect(zellIndex).center());
            QTest::keyClick(g->body(), Qt::Key_F2);
            auto *editor = qobject_cast<QLineEdit *>(g->cellEditor());
            ASSERT_NE(editor, nullptr);
            // The editor opens with the present amount; selecting it all makes the typed text
            // replace it instead of being added.
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromLatin1(fall.getippt));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            ferolt::ui::setDialogResponder(alt);
            if (fall.menge < 0) {
                EXPECT_DOUBLE_EQ(zelle(f, z, LieferMenge).toDouble(), vorher);
                // The message quotes the text as typed, and the expected one is written out for
                // "2x5". A further refused entry in the table needs a text of its own here.
                EXPECT_EQ(meldungen, QStringList{QStringLiteral("\"2x5\" ist keine gültige Zahl.")});
            } else {
                EXPECT_DOUBLE_EQ(zelle(f, z, LieferMenge).toDouble(), fall.menge);
                EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
            }
        }
    });
    // The step leaves the form open, so zeigen() rejects it, which gives the result of a cancelled
    // dialog.
    EXPECT_EQ(r, 254) << "left without taking a choice";
}

// The dot beside a kind is the state the current choice leaves: ticking a kind takes all that is
// left of the chosen rows into it, so its dot turns to "vollständig" before anything is made, the
// same for every kind of an invoice; unticking gives the state back. Clicked as a person does.
TEST_F(Dialog, EveryKindsDotShowsWhatTheTickTakes)
{
    const Beleg rechnung = speichern(3, {{ptNormal, 4, P}, {ptNormal, 2, P}});
    // Without an amount the credit note box would be disabled and could not be part of the
    // comparison.
    ausfuehren(QStringLiteral("update MOV_INVOICES set TOTALGROSS_REDUCED_LC = 50 where ID = %1").arg(rechnung.id));
    // 1 of the first position's 4 is credited and nothing of the second, which leaves 3 and 2 for
    // another credit note.
    weitergeben(rechnung, 4, {1, 0}); // a part of the first position is credited already
    // For each target kind: the field of its amount column, the state before the tick, and the
    // amounts the tick must put into the two rows.
    struct Fall
    {
        TVorgangsArt art;
        const char *menge;
        int vorher;
        double erste, zweite;
    };
    // All kinds but the invoice itself. Only the credit note differs: it starts at 4, partly done,
    // and gets 4 - 1 = 3 for the first row, while the others start at 3 and get the full 4 and 2.
    const Fall faelle[] = {{0, "TARGET_OFFER_AMOUNT", 3, 4, 2},        {1, "TARGET_ORDER_AMOUNT", 3, 4, 2},
                           {2, "TARGET_DELIVERY_AMOUNT", 3, 4, 2},     {4, "TARGET_CREDIT_AMOUNT", 4, 3, 2},
                           {8, "TARGET_PRICEINQUIRY_AMOUNT", 3, 4, 2}, {7, "TARGET_PURCHORDER_AMOUNT", 3, 4, 2}};
    zeigen(3, rechnung.id, KeineVorgangsArt, [&](Form &f) {
        // Takes the picture that is really drawn, so a wrong dot shows up even where the state
        // number behind it is right.
        auto punkt = [&f](TVorgangsArt art) {
            for (int i = 0; i < 7; ++i)
                if (ZielVorgangsArten()[std::size_t(i)].Art == art)
                    return f.StatusZiel[std::size_t(i)]->pixmap().toImage();
            return QImage();
        };
        const int erste = zeile(f, 3, rechnung.pos[0]), zweite = zeile(f, 3, rechnung.pos[1]);
        ASSERT_GE(erste, 0);
        ASSERT_GE(zweite, 0);
        // All states are read before the first click, so they depend only on what is stored.
        for (const Fall &fall : faelle)
            EXPECT_EQ(status(f, fall.art), fall.vorher) << int(fall.art);
        // The boxes stay ticked from round to round. Each kind still gets its full amounts, so one
        // target takes nothing away from another.
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(int(fall.art));
            QCheckBox *box = ziel(f, fall.art);
            ASSERT_TRUE(box->isVisibleTo(&f) && box->isEnabled());
            // Aimed at the left edge, where the small box is drawn. The middle of a wide widget
            // can lie beyond the part that reacts to a click.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            ASSERT_TRUE(box->isChecked());
            EXPECT_EQ(status(f, fall.art), 2);
            // Kind 0 was ticked in the first round and is still ticked, so its dot serves as the
            // model for all the others.
            EXPECT_EQ(punkt(fall.art), punkt(0)) << "the same green dot for every kind";
            EXPECT_DOUBLE_EQ(zelle(f, erste, QLatin1String(fall.menge)).toDouble(), fall.erste);
            EXPECT_DOUBLE_EQ(zelle(f, zweite, QLatin1String(fall.menge)).toDouble(), fall.zweite);
        }
        // The way back, one kind after the other: the earlier state returns and the amounts become
        // null, not 0.
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(int(fall.art));
            QCheckBox *box = ziel(f, fall.art);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            ASSERT_FALSE(box->isChecked());
            EXPECT_EQ(status(f, fall.art), fall.vorher);
            EXPECT_TRUE(zelle(f, erste, QLatin1String(fall.menge)).isNull());
        }
        // Both rows are still there, but with no kind ticked there is nothing to make.
        EXPECT_FALSE(f.ActionUebernehmen->isEnabled());
    });
}
