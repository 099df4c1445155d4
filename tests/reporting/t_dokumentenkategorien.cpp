// The document category dialog on a real company database, offscreen.
#include "ReportingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "reporting/documentstore/uFO_DokumentenKategorieNeuBearbeiten01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Runs the category dialog with real saves. run opens it, lets a step fill it in and then saves or
// cancels; offen, balloon and ordner keep what the window showed, as it no longer exists when the
// checks come.
class CategoryDialog : public ReportingTest
{
protected:
    void SetUp() override
    {
        ReportingTest::SetUp();
        // The list of refused rights is looked up at the moment a right is asked for, so a test
        // can refuse and grant rights between two calls.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and must not outlive it.
        gridAktionsDienste().rechtErteilt = {};
        ReportingTest::TearDown();
    }
    // Writes the row directly, without the dialog and its checks. It is active and not a system
    // category; standard takes -1 for a default category and 0 otherwise.
    void kategorie(int id, int art, int ordner, const QString &name, int standard = 0)
    {
        sql(QStringLiteral("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO, ISACTIVE, "
                           "DEFAULT_CATEGORY, IS_SYSTEM) values (%1, %2, %3, %4, -1, %5, 0)")
                .arg(id)
                .arg(q(name))
                .arg(art)
                .arg(ordner)
                .arg(standard));
    }
    // Runs the dialog; the step acts on the shown window, then "Speichern" (or "Abbrechen")
    // closes it. `offen` tells whether the save kept it open.
    int run(int id, TDokumentArt art, const std::function<void(TFO_DokumentenKategorieNeuBearbeiten01 &)> &step, bool save = true,
            db::FbTransaction *t = nullptr)
    {
        offen = false;
        balloon.clear();
        // Queued before the dialog opens and executed in the event loop that the dialog starts.
        // Calling the step directly would not work, because the call below returns only after the
        // window has closed.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TFO_DokumentenKategorieNeuBearbeiten01 *>(w); d && d->isVisible()) {
                    // Read before the step, so this is the folder number offered on opening. It
                    // can differ from the number finally saved.
                    ordner = d->LabelOrdnernummer->text();
                    step(*d);
                    (save ? d->speichernAction() : d->abbrechenAction())->trigger();
                    if (d->isVisible()) { // the check kept it open
                        offen = true;
                        // The hint has to be read before cancelling takes the window away. After a
                        // refused save the result is therefore that of cancelling, -2.
                        balloon = d->balloon().isShowing() ? d->balloon().text() : QString();
                        d->abbrechenAction()->trigger();
                    }
                    return;
                }
        });
        // An ID above 0 edits that row and the kind is not used; ID 0 creates a category of the
        // given kind.
        const int r = id > 0 ? DokumentenKategorieBearbeitenAnzeigen(t, id) : DokumentenKategorieNeuAnzeigen(t, art);
        // The queued step refers to local variables of this function, so it must not stay in the
        // queue after the return.
        QCoreApplication::processEvents(); // a step for a window that never opened ends here
        return r;
    }
    // setText does not emit textEdited, which Qt reserves for input by the user, so the signal is
    // sent by hand. It carries the field's own text, since the field may have shortened what was
    // set.
    static void tippen(QLineEdit *e, const QString &text)
    {
        e->setText(text);
        emit e->textEdited(e->text());
    }
    int neu(TDokumentArt art, const QString &name)
    {
        return run(0, art, [&](TFO_DokumentenKategorieNeuBearbeiten01 &d) { tippen(d.cxDBTextEditBezeichnung, name); });
    }
    int ordnerVon(int id) { return zahl(QStringLiteral("select CATEGORY_FOLDERNO from SUP_DOCUMENT_CATEGORIES where ID = %1").arg(id)); }
    int standardVon(int id) { return zahl(QStringLiteral("select DEFAULT_CATEGORY from SUP_DOCUMENT_CATEGORIES where ID = %1").arg(id)); }

    QStringList verweigert;
    bool offen = false;
    QString balloon, ordner;
};

} // namespace

TEST_F(CategoryDialog, NewCategoriesTakeTheNextFolderNumberOfTheirKind)
{
    // Kind 2 has only its standard category; kind 3 holds 1, 2 and 7 (the numbers between were
    // deleted and are not taken again).
    kategorie(30, 3, 2, QStringLiteral("Zwei"));
    kategorie(31, 3, 7, QStringLiteral("Sieben"));
    // The standard category holds folder 1, so the next one for this kind is 2.
    const int a = neu(dkaLieferanten, QStringLiteral("Angebote"));
    ASSERT_GT(a, 0);
    EXPECT_EQ(ordner, QStringLiteral("Ordnernummer: 0002"));
    EXPECT_EQ(ordnerVon(a), 2);
    const int b = neu(dkaInteressenten, QStringLiteral("Angebote"));
    ASSERT_GT(b, 0);
    // The highest number plus one: 7 + 1 = 8, though 3 to 6 are free. The label shows it with four
    // digits.
    EXPECT_EQ(ordner, QStringLiteral("Ordnernummer: 0008"));
    EXPECT_EQ(ordnerVon(b), 8);
    // One string checks four columns together: kind 3, active (-1), not the default and not a
    // system category.
    EXPECT_EQ(text(QStringLiteral("select CATEGORY_TYPE || '/' || ISACTIVE || '/' || DEFAULT_CATEGORY || '/' || IS_SYSTEM "
                                  "from SUP_DOCUMENT_CATEGORIES where ID = %1").arg(b)),
              QStringLiteral("3/-1/0/0"));
}

TEST_F(CategoryDialog, LabelsMustBeFilledAndUniqueWithinTheirKind)
{
    kategorie(30, 1, 2, QStringLiteral("Verträge"));
    const QString hinweis = QStringLiteral("Bitte geben Sie den Namen der Dokumentenkategorie in dieses Feld ein.\n\n"
                                           "Jede Kategorie darf es nur einmal geben.");
    // Blanks at the ends and upper or lower case make no difference, so " verträge " counts as the
    // name that exists already. The same name under another kind is accepted.
    struct Fall
    {
        TDokumentArt art;
        const char *name;
        bool gespeichert;
    } const faelle[] = {
        {dkaKunden, "", false},
        {dkaKunden, "   ", false},
        {dkaKunden, "Verträge", false},
        {dkaKunden, " verträge ", false},
        {dkaLieferanten, "Verträge", true},
        {dkaKunden, "Rechnungen", true},
    };
    for (const Fall &f : faelle) {
        const QString name = QString::fromUtf8(f.name);
        // Counted again for each case, because the accepted cases add rows that stay for the
        // following ones.
        const int vorher = zahl(QStringLiteral("select count(*) from SUP_DOCUMENT_CATEGORIES"));
        const int id = neu(f.art, name);
        EXPECT_EQ(id > 0, f.gespeichert) << f.name;
        EXPECT_EQ(offen, !f.gespeichert) << f.name;
        if (!f.gespeichert) {
            EXPECT_EQ(id, -2) << f.name;
            EXPECT_EQ(balloon, hinweis) << f.name;
        }
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_DOCUMENT_CATEGORIES")), vorher + (f.gespeichert ? 1 : 0)) << f.name;
    }
    // The label takes the column's full length.
    const QString lang(100, QLatin1Char('x'));
    // 102 characters are typed and the first 100 are stored; the save is not refused for the
    // length.
    const int id = neu(dkaKunden, lang + QStringLiteral("yz"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(text(QStringLiteral("select CATEGORY from SUP_DOCUMENT_CATEGORIES where ID = %1").arg(id)), lang);
}

// Category 1 is the default of this kind at the start. Ticking the box asks first, and the old
// default loses its mark only when the dialog is saved, so answering Yes and then cancelling
// leaves both rows as they were.
TEST_F(CategoryDialog, TheDefaultQuestionResetsTheOtherDefaultOnlyWhenSaved)
{
    kategorie(30, 1, 2, QStringLiteral("Verträge"));
    const QString frage = QStringLiteral("Es gibt bereits eine andere Standardkategorie.\n\nMöchten Sie diese Kategorie wirklich als "
                                         "neuen Standard setzen?");
    struct Fall
    {
        int antwort;
        bool speichern;
        // Expected marks of category 30 and of category 1 after the run. The last case really
        // moves the default, so it has to stay at the end: the cases before it need the original
        // state.
        int standardNeu, standardAlt;
    } const faelle[] = {
        {ferolt::ui::ButtonNo, true, 0, -1},
        {ferolt::ui::ButtonYes, false, 0, -1},
        {ferolt::ui::ButtonYes, true, -1, 0},
    };
    for (const Fall &f : faelle) {
        dialoge->clear();
        dialoge->queue(f.antwort);
        // Starts as true so that a step that never ran shows up in the first case, where the box
        // has to be unticked after the answer No.
        bool angekreuzt = true;
        run(30, dkaKunden, [&](TFO_DokumentenKategorieNeuBearbeiten01 &d) {
            d.cxDBCheckBox2->click();
            angekreuzt = d.cxDBCheckBox2->isChecked();
        }, f.speichern);
        ASSERT_FALSE(dialoge->requests().isEmpty()) << f.antwort;
        EXPECT_EQ(dialoge->requests().first().text, frage);
        EXPECT_EQ(angekreuzt, f.antwort == ferolt::ui::ButtonYes);
        EXPECT_EQ(standardVon(30), f.standardNeu) << f.antwort << f.speichern;
        EXPECT_EQ(standardVon(1), f.standardAlt) << f.antwort << f.speichern;
    }
}

// Each refused post moves on to the next number: with 2 taken the save lands on 3, with 2 and 3
// taken on 4. With 2, 3 and 4 taken, all three posts are refused and the user gets the error
// message.
TEST_F(CategoryDialog, AFolderNumberSavedMeanwhileOnAnotherConnectionIsNotTakenTwice)
{
    // Another workstation saves categories with the numbers while this dialog is open: the
    // dialog takes the next free one, and gives up after three posts.
    struct Fall
    {
        QList<int> andere;
        int ordner; // 0: not saved
    } const faelle[] = {{{2}, 3}, {{2, 3}, 4}, {{2, 3, 4}, 0}};
    // Never reset between the cases, so the rows of the other workstation get IDs 141, 142 and so
    // on without repeating. They are above 15, so the delete at the start of a case removes them.
    int naechsteID = 40;
    for (const Fall &f : faelle) {
        sql(QStringLiteral("delete from SUP_DOCUMENT_CATEGORIES where ID > 15"));
        dialoge->clear();
        const int id = run(0, dkaKunden, [&](TFO_DokumentenKategorieNeuBearbeiten01 &d) {
            tippen(d.cxDBTextEditBezeichnung, QStringLiteral("Hier"));
            // These rows are saved after the dialog has picked its number and before it saves.
            // That order creates the collision; rows written earlier would simply be counted when
            // the dialog opens.
            for (int n : f.andere)
                kategorie(++naechsteID + 100, 1, n, QStringLiteral("Dort %1").arg(n));
        });
        // Still the number from the opening, even where the row is saved under 3 or 4.
        EXPECT_EQ(ordner, QStringLiteral("Ordnernummer: 0002"));
        if (f.ordner) {
            ASSERT_GT(id, 0) << f.ordner;
            EXPECT_EQ(ordnerVon(id), f.ordner);
        } else {
            EXPECT_EQ(id, -2);
            EXPECT_TRUE(offen);
            ASSERT_FALSE(dialoge->requests().isEmpty());
            EXPECT_TRUE(dialoge->requests().last().text.startsWith(QStringLiteral("Fehler beim Speichern der Kategorie aufgetreten. [")));
        }
    }
}

// A refused right gives -1, cancelling gives -2 and a row locked by someone else gives 0, so a
// caller can tell from the result why nothing was saved.
TEST_F(CategoryDialog, RightsLocksAndTheCallersTransaction)
{
    kategorie(30, 1, 2, QStringLiteral("Verträge"));
    // Without the rights nothing opens.
    verweigert << QStringLiteral("xKleintammdaten_Neu") << QStringLiteral("xKleintammdaten_Bearbeiten");
    EXPECT_EQ(DokumentenKategorieNeuAnzeigen(nullptr, dkaKunden), -1);
    EXPECT_EQ(DokumentenKategorieBearbeitenAnzeigen(nullptr, 30), -1);
    verweigert.clear();
    // Saved in a caller's transaction, the row goes with the caller's rollback.
    {
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        const int id = run(0, dkaKunden, [&](TFO_DokumentenKategorieNeuBearbeiten01 &d) {
            tippen(d.cxDBTextEditBezeichnung, QStringLiteral("Probe"));
        }, true, &t);
        ASSERT_GT(id, 0);
        // Cancelling must not end the caller's transaction: the rollback below still has the row
        // saved before it to take back.
        EXPECT_EQ(run(30, dkaKunden, [&](TFO_DokumentenKategorieNeuBearbeiten01 &d) {
            tippen(d.cxDBTextEditBezeichnung, QStringLiteral("Abgebrochen"));
        }, false, &t), -2);
        t.rollback();
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_DOCUMENT_CATEGORIES where ID = %1").arg(id)), 0);
    }
    EXPECT_EQ(text(QStringLiteral("select CATEGORY from SUP_DOCUMENT_CATEGORIES where ID = 30")), QStringLiteral("Verträge"));
    // A row another user holds: the lock routine told the user, 0, the row unchanged.
    editors::setRecordLockFunctions([](db::FbTransaction *, const QString &, int, bool, bool) { return 2; },
                                    [](const QString &, int) { return true; });
    // Set by the step, so it shows whether the window was opened at all for the locked row.
    bool geoeffnet = false;
    EXPECT_EQ(run(30, dkaKunden, [&](TFO_DokumentenKategorieNeuBearbeiten01 &) { geoeffnet = true; }), 0);
    EXPECT_FALSE(geoeffnet);
    // The lock functions apply to the whole process. Left in place, they would make later tests
    // find their rows locked.
    editors::setRecordLockFunctions({}, {});
}

TEST(CategoryGroups, TheMenuGroupsMapToTheirKinds)
{
    // Several groups map to a kind of their own; 9 and 100 belong to none and give dkaAlle.
    const std::pair<int, TDokumentArt> faelle[] = {{26, dkaKunden},      {29, dkaAllgemeineKontakte}, {36, dkaGutschriften},
                                                   {43, dkaBriefe},      {45, dkaBetriebsintern},     {53, dkaBestellungen},
                                                   {57, dkaPreisanfragen}, {9, dkaAlle},              {100, dkaAlle}};
    for (const auto &[gruppe, art] : faelle)
        EXPECT_EQ(DokumentArtZuKleinstammdatenGruppe(gruppe), art) << gruppe;
}
