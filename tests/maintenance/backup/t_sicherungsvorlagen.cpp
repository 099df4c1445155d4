// Backup and restore templates: the stored rows and the dialog that makes, edits and checks them,
// on a fresh company database, the dialog offscreen.

#include "FreshDatabase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "maintenance/backup/uFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbEvents.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using Dialog = TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01;

namespace {

// Typed as a user types, so the bound row hears it.
void tippe(QLineEdit *e, const QString &text)
{
    // Selecting and deleting first makes the new text a replacement. It also empties the field
    // when text is empty, since keyClicks then sends nothing. A disabled field ignores the keys
    // and keeps what it held.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}
void setze(QCheckBox *b, bool an)
{
    // click() flips the box and emits clicked as a user's click does, so it runs only when the
    // state differs. Asking for the state that is already there changes nothing.
    if (b->isChecked() != an)
        b->click();
}

// Two connections reach the same database: the program's code works over dm's IB_ConnectionMain,
// while sql, zahl and anzahl go over datenbank.connection(). The helpers therefore see what the
// dialog has committed, not work still open in its transaction.
class Sicherungsvorlagen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The responder answers message boxes that would otherwise wait for a user, so it is in
        // place before the program's own code runs. Tests that need another answer than OK queue
        // it.
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
        dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
        dm->IB_ConnectionMain.attach(datenbank.params());
        // Taken by reference, because the assignments have to reach the global object the program
        // reads. The pointers lead into dm, which is new for each test, so they are set again
        // here.
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
        // The lambda looks into verweigert at each call, so a test can take a right away or give
        // it back between two runs. A right not listed there counts as granted.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
    }
    void TearDown() override
    {
        // The function captures this fixture and is held globally, so it must go before the
        // fixture does. dm follows while the database and the responder still exist.
        gridAktionsDienste().rechtErteilt = {};
        dm.reset();
        dialoge.reset();
    }
    void sql(const QString &s) { datenbank.connection().executeImmediate(s); }
    int zahl(const QString &select)
    {
        // -999 stands for "no value". It differs from the flags 0 and -1 and from the types 1 and
        // 2, so a missing row can't pass for a stored value.
        const auto v = firstRowValue(&datenbank.connection(), nullptr, select);
        return v ? int(db::Field::toInt64(*v, QString())) : -999;
    }
    int anzahl(const QString &where = QStringLiteral("1=1"))
    {
        // The default 1=1 holds for every row, so anzahl() counts the whole table: 6 on a fresh
        // database, the system templates.
        return zahl(QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ") + where);
    }
    void vorlage(int id, const QString &name, int typ = 2)
    {
        // Type 2 is a backup, 1 a restore, and -1 is a ticked part. The name goes into the
        // statement as it is, so it must hold neither an apostrophe nor a % placeholder. An SQL
        // error comes out as an exception, which the uniqueness test relies on.
        sql(QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS, SAVE_ARCHIVE, SAVE_EXPORTS) "
                           "values (%1, '%2', %3, -1, -1, -1)")
                .arg(id)
                .arg(name)
                .arg(typ));
    }
    // Runs the entry; the step acts on the shown dialog, which then closes with "Speichern"
    // (or cancelled when the check kept it open, or when save is false).
    int run(int id, const std::function<void(Dialog &)> &step, bool save = true, db::FbTransaction *t = nullptr)
    {
        // Scoped: an entry that shows no dialog leaves no step behind for the next one.
        QTimer zeitgeber;
        // The entry function returns only after its dialog has closed, so the step can't simply
        // follow the call. The zero timer is started beforehand and fires once the dialog's event
        // loop runs.
        zeitgeber.setSingleShot(true);
        QObject::connect(&zeitgeber, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Dialog *>(w); d && d->isVisible()) {
                    step(*d);
                    // A step may close the dialog itself, as the test of the close box does. No
                    // action may follow then, and offenGeblieben keeps the false it got before the
                    // start.
                    if (!d->isVisible())
                        return;
                    (save ? d->speichernAction() : d->abbrechenAction())->trigger();
                    // A dialog still visible after "Speichern" means that the save was refused.
                    // The balloon is read at once, before the cancel takes the dialog away.
                    offenGeblieben = d->isVisible();
                    if (offenGeblieben) {
                        balloonBei = d->balloon().isShowing() ? d->balloon().control() : nullptr;
                        balloonText = d->balloon().text();
                        // Without this cancel the dialog would stay open and run would not return.
                        // A refused save therefore ends with the result of a cancel, -2.
                        d->abbrechenAction()->trigger();
                    }
                    return;
                }
        });
        zeitgeber.start(0);
        // Reset for each run, since one test calls run several times and a run without a dialog
        // would otherwise show the previous outcome. balloonText is not reset, so it counts only
        // when offenGeblieben is true.
        offenGeblieben = false;
        balloonBei = nullptr;
        // An id above 0 edits that row, 0 makes a new one. The result is a row's ID after a save,
        // -2 after a cancel and 0 when the user chose not to open a locked row.
        return id > 0 ? SicherungsVorlageBearbeiten(t, id) : SicherungsVorlageNeu(t);
    }
    static void neu(Dialog &d, bool sicherung, const QString &name1, bool wiederherstellung, const QString &name2)
    {
        // Both names are typed whatever the boxes say, so that a test can show that the box, not
        // the name, decides whether a row is made.
        setze(d.cxCheckBoxSicherungsvorlage, sicherung);
        tippe(d.cxDBTextEditSicherungsvorlageName, name1);
        setze(d.cxCheckBoxWiederherstellungsvorlage, wiederherstellung);
        tippe(d.cxTextEditWiederherstellungsvorlageName, name2);
    }

    // Members are destroyed in reverse order, so the folder and the database, declared first,
    // outlast the data module that works with them.
    testsupport::TempFolder programmOrdner;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    QStringList verweigert;
    bool offenGeblieben = false;
    // This points to a control of a dialog that has ended by the time a test looks at it. It
    // serves for comparing addresses and must not be dereferenced.
    QWidget *balloonBei = nullptr;
    QString balloonText;
};

} // namespace

TEST_F(Sicherungsvorlagen, AFreshDatabaseHasTheSixSystemTemplatesAndNamesAreUniquePerType)
{
    struct Zeile
    {
        int id;
        const char *name;
        int typ, dokumente, druckvorlagen, exporte, archiv, icons, etiketten, serien, newsletter, einstellungen, datenbank;
    };
    // Odd IDs are the backups and even ones the restores, and each pair shares its parts: 1 and 2
    // everything, 3 and 4 the database alone, 5 and 6 the database with documents, print templates
    // and archive.
    const Zeile erwartet[] = {
        {1, "Alles Sichern", 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
        {2, "Alles Wiederherstellen", 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
        {3, "Datenbank sichern", 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
        {4, "Datenbank wiederherstellen", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
        {5, "Datenbank und Dokumente sichern", 2, -1, -1, 0, -1, 0, 0, 0, 0, 0, -1},
        {6, "Datenbank und Dokumente wiederherstellen", 1, -1, -1, 0, -1, 0, 0, 0, 0, 0, -1},
    };
    db::FbCursor c(&datenbank.connection());
    c.sql() << QStringLiteral("select ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS, SAVE_REPORTS, SAVE_EXPORTS, SAVE_ARCHIVE, "
                              "SAVE_FILEICONS, SAVE_LABELPRINTING, SAVE_MAILMERGE, SAVE_NEWSLETTER, SAVE_SETTINGS, SAVE_DATABASE, "
                              "LOCATION, INSERTUSER from SUP_BACKUP_TEMPLATES order by ID");
    c.open();
    for (const Zeile &z : erwartet) {
        // A missing row ends the test here, because the fields have no meaning behind the last
        // row.
        ASSERT_FALSE(c.eof()) << z.id;
        EXPECT_EQ(c.fieldByIndex(0).asInteger(), z.id);
        EXPECT_EQ(c.fieldByIndex(1).asString(), QString::fromUtf8(z.name));
        // The order must match the SELECT list, because entry i is compared with column 2 + i. For
        // template 5, entry 4 is archiv with -1 and meets column 6, SAVE_ARCHIVE; entry 10 meets
        // SAVE_DATABASE in column 12.
        const int werte[] = {z.typ, z.dokumente, z.druckvorlagen, z.exporte, z.archiv, z.icons, z.etiketten, z.serien,
                             z.newsletter, z.einstellungen, z.datenbank};
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(c.fieldByIndex(2 + i).asInteger(), werte[i]) << z.id << " column " << 2 + i;
        EXPECT_EQ(c.fieldByIndex(13).asInteger(), 1000);
        EXPECT_EQ(c.fieldByIndex(14).asInteger(), -102);
        c.next();
    }
    // A seventh template would show here, as the loop reads just the six expected ones.
    EXPECT_TRUE(c.eof());
    c.close();
    // gen_id with a step of 1 raises the generator and returns the new value, so 23 means that it
    // stood at 22. New templates thus start above 22, which is why other tests filter on ID > 22.
    EXPECT_EQ(zahl(QStringLiteral("select gen_id(SUP_BACKUP_TEMPLATES_PRIMARYKEY, 1) from RDB$DATABASE")), 23);

    // Row 30 repeats template 1 in name and type and is refused. Row 31 shares just the name,
    // which is still free among the restores.
    EXPECT_ANY_THROW(vorlage(30, QStringLiteral("Alles Sichern"), 2));
    EXPECT_NO_THROW(vorlage(31, QStringLiteral("Alles Sichern"), 1));

    // The second argument is the ID to leave out. With 0 the check finds template 1; with 1 that
    // template no longer collides with itself.
    EXPECT_TRUE(VorlagenNameVorhanden(nullptr, 0, QStringLiteral("Alles Sichern"), 2));
    EXPECT_FALSE(VorlagenNameVorhanden(nullptr, 1, QStringLiteral("Alles Sichern"), 2)) << "its own ID is left out";
    // One name whatever its case: the backup looks names up so.
    EXPECT_TRUE(VorlagenNameVorhanden(nullptr, 0, QStringLiteral("alles sichern"), 2));
    EXPECT_TRUE(VorlagenNameVorhanden(nullptr, 0, QStringLiteral("ALLES SICHERN"), 2));
    EXPECT_FALSE(VorlagenNameVorhanden(nullptr, 1, QStringLiteral("alles sichern"), 2)) << "its own ID is left out";
    EXPECT_FALSE(VorlagenNameVorhanden(nullptr, 0, QStringLiteral("Datenbank sichern"), 1)) << "per type";
}

TEST_F(Sicherungsvorlagen, AnInsertOnAnotherConnectionPostsTheEvent)
{
    // The insert needs a connection of its own, as one from another workstation would have.
    auto zweite = datenbank.attachAnother();
    int gemeldet = 0;
    db::FbEvents events(datenbank.connection());
    events.setNames({QStringLiteral("SUP_BACKUP_TEMPLATES")});
    // One notification can stand for several posts, so the counts are summed. The receiver is
    // connected before registerEvents, so no notification can arrive without one.
    QObject::connect(&events, &db::FbEvents::eventReceived, [&](const QString &, int n) { gemeldet += n; });
    events.registerEvents();
    zweite->executeImmediate(QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DATABASE) "
                                            "values (40, 'Andere', 2, -1)"));
    // Firebird delivers events asynchronously after the commit. The 50 rounds sleep 20 ms each and
    // so wait at least a second in all, but the loop ends with the first count that arrives.
    for (int i = 0; i < 50 && gemeldet == 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    EXPECT_GT(gemeldet, 0);
}

TEST_F(Sicherungsvorlagen, ANewEntryStartsWithBothTypesAndOffersSevenComponents)
{
    bool beide = false;
    QStringList angeboten, verborgen;
    run(0,
        [&](Dialog &d) {
            beide = d.cxCheckBoxSicherungsvorlage->isChecked() && d.cxCheckBoxWiederherstellungsvorlage->isChecked();
            // Searching the children instead of naming the boxes catches a part that appears or
            // vanishes unnoticed: 7 offered and 3 withheld make the ten SAVE_ columns. A box
            // counts as offered when it is both enabled and not hidden.
            for (QCheckBox *b : d.findChildren<QCheckBox *>()) {
                if (b == d.cxCheckBoxSicherungsvorlage || b == d.cxCheckBoxWiederherstellungsvorlage)
                    continue;
                (b->isEnabled() && !b->isHidden() ? angeboten : verborgen) << b->text();
            }
        },
        false);
    EXPECT_TRUE(beide);
    EXPECT_EQ(angeboten.size(), 7) << angeboten.join(QLatin1Char(',')).toStdString();
    // findChildren follows the widget tree, so the captions are sorted before they are compared
    // with a fixed list.
    verborgen.sort();
    EXPECT_EQ(verborgen, (QStringList{QStringLiteral("Etikettendruckvorlagen"), QStringLiteral("Newslettervorlagen"),
                                      QStringLiteral("Seriendruckvorlagen")}));
}

TEST_F(Sicherungsvorlagen, ANewEntryMakesTheTemplatesItsBoxesChoose)
{
    struct Fall
    {
        bool sicherung;
        const char *name1;
        bool wiederherstellung;
        const char *name2;
        int sicherungen, wiederherstellungen; // rows made of the name
        int ergebnisTyp;                      // type of the returned row
    };
    // The third case types a restore name with its box off and expects no restore row. The last
    // one uses the name of system template 2, which is free for a backup because names count per
    // type.
    const Fall faelle[] = {
        {true, "Wochensicherung", true, "Wochensicherung", 1, 1, 2},
        {false, "", true, "Nur zurueck", 0, 1, 1},
        {true, "Nur sichern", false, "Nur sichern", 1, 0, 2},
        {true, "Alles Wiederherstellen", false, "", 1, 0, 2},
    };
    for (const Fall &f : faelle) {
        const QString n1 = QString::fromUtf8(f.name1), n2 = QString::fromUtf8(f.name2);
        const int id = run(0, [&](Dialog &d) {
            neu(d, f.sicherung, n1, f.wiederherstellung, n2);
            setze(d.cxDBCheckBoxDokumente, true);
            setze(d.cxDBCheckBoxDatenbank, true);
        });
        // With the backup box off the row carries the restore name, so the flag check below has to
        // look for that one.
        const QString name = f.sicherung ? n1 : n2;
        // A refused or cancelled entry returns -2 and ends the test here, with the last message
        // box text in the output to tell why.
        ASSERT_GT(id, 22) << f.name1 << "/" << f.name2 << " "
                          << (dialoge->requests().isEmpty() ? std::string() : dialoge->last().text.toStdString());
        EXPECT_FALSE(offenGeblieben);
        EXPECT_EQ(zahl(QStringLiteral("select TEMPLATE_TYPE from SUP_BACKUP_TEMPLATES where ID = %1").arg(id)), f.ergebnisTyp);
        EXPECT_EQ(anzahl(QStringLiteral("ID > 22 and TEMPLATE_TYPE = 2 and TEMPLATE_NAME = '%1'").arg(n1)), f.sicherungen) << f.name1;
        EXPECT_EQ(anzahl(QStringLiteral("ID > 22 and TEMPLATE_TYPE = 1 and TEMPLATE_NAME = '%1'").arg(n2)), f.wiederherstellungen) << f.name2;
        // Counts the rows that break the rule: documents and database must be -1, the other eight
        // parts 0. A pair shares its name, so a result of 0 covers the backup and the restore
        // together.
        EXPECT_EQ(anzahl(QStringLiteral("ID > 22 and TEMPLATE_NAME = '%1' and (SAVE_DOCUMENTS <> -1 or SAVE_DATABASE <> -1 or "
                                        "SAVE_REPORTS <> 0 or SAVE_EXPORTS <> 0 or SAVE_ARCHIVE <> 0 or SAVE_FILEICONS <> 0 or "
                                        "SAVE_LABELPRINTING <> 0 or SAVE_MAILMERGE <> 0 or SAVE_NEWSLETTER <> 0 or SAVE_SETTINGS <> 0)")
                             .arg(name)),
                  0);
    }
    // The four cases make 2 + 1 + 1 + 1 rows.
    EXPECT_EQ(anzahl(QStringLiteral("ID > 22")), 5);
}

TEST_F(Sicherungsvorlagen, TheChecksMarkTheirControlAndWriteNothing)
{
    struct Fall
    {
        const char *was;
        bool sicherung;
        const char *name1;
        bool wiederherstellung;
        const char *name2;
        bool bestandteil;
        const char *balloonBei; // the control's text or its check key
        const char *hinweis;
    };
    // The taken names are those of system templates 1 and 2, once as stored and once in another
    // case. The last case shows that a name of blanks counts as empty.
    const Fall faelle[] = {
        {"neither box", false, "A", false, "B", true, "Sicherungsvorlage anlegen :", "Bitte wählen Sie hier mindestens einen Vorlagentyp aus."},
        {"neither box, no names", false, "", false, "", true, "Sicherungsvorlage anlegen :", "Bitte wählen Sie hier mindestens einen Vorlagentyp aus."},
        {"no component", true, "Neu", true, "Neu", false, "archivierte Rechnungen", "Für jede Vorlage muss mindestens ein Bestandteil ausgewählt sein."},
        {"backup name taken", true, "Alles Sichern", false, "", true, "name1", "Jeder Sicherungsvorlagenname darf nur einmalig vergeben werden."},
        {"restore name taken", true, "Frei", true, "Alles Wiederherstellen", true, "name2", "Jeder Wiederherstellungsvorlagenname darf"},
        {"backup name taken in other case", true, "alles sichern", false, "", true, "name1", "Jeder Sicherungsvorlagenname darf nur einmalig vergeben werden."},
        {"restore name taken in other case", true, "Frei", true, "alles WIEDERHERSTELLEN", true, "name2", "Jeder Wiederherstellungsvorlagenname darf"},
        {"restore name empty", false, "", true, "  ", true, "name2", "Bitte geben Sie hier einen Namen für die Wiederherstellungsvorlage ein."},
    };
    for (const Fall &f : faelle) {
        bool nameMarkiert = false;
        QWidget *sicherungsBox = nullptr, *archivBox = nullptr, *name1 = nullptr, *name2 = nullptr;
        run(0, [&](Dialog &d) {
            neu(d, f.sicherung, QString::fromUtf8(f.name1), f.wiederherstellung, QString::fromUtf8(f.name2));
            // A new entry starts without a ticked part, so leaving this box off gives the template
            // without any component.
            setze(d.cxDBCheckBoxDatenbank, f.bestandteil);
            sicherungsBox = d.cxCheckBoxSicherungsvorlage;
            archivBox = d.cxDBCheckBoxArchiv;
            name1 = d.cxDBTextEditSicherungsvorlageName;
            name2 = d.cxTextEditWiederherstellungsvorlageName;
            // Saving inside the step is needed because the error entries must be read while the
            // dialog lives. run then triggers the save again, is refused again and takes the
            // balloon from that second try.
            d.speichernAction()->trigger();
            for (const auto &e : d.module().SteuerElementZuordnung().FehlerEintraege())
                nameMarkiert = nameMarkiert || e.FeldName == QLatin1String("SUP_BACKUP_TEMPLATES.TEMPLATE_NAME1");
        });
        EXPECT_TRUE(offenGeblieben) << f.was;
        const QString bei = QString::fromUtf8(f.balloonBei);
        // A key that matches none of the tests ends at the backup type box, which is how both
        // "neither box" cases get their control.
        QWidget *soll = bei == QLatin1String("name1") ? name1 : bei == QLatin1String("name2") ? name2
                       : bei.startsWith(QLatin1String("archiv"))                                ? archivBox
                                                                                                 : sicherungsBox;
        EXPECT_EQ(balloonBei, soll) << f.was;
        EXPECT_TRUE(balloonText.contains(QString::fromUtf8(f.hinweis))) << f.was << ": " << balloonText.toStdString();
        // An empty backup name is marked in addition to the missing type, a filled one is not.
        // QByteArray compares the characters, where the bare const char pointers would compare
        // addresses.
        if (QByteArray(f.was) == "neither box, no names")
            EXPECT_TRUE(nameMarkiert);
        if (QByteArray(f.was) == "neither box")
            EXPECT_FALSE(nameMarkiert);
        EXPECT_EQ(anzahl(), 6) << f.was;
    }
}

TEST_F(Sicherungsvorlagen, EditingKeepsItsOwnNameAndRefusesAnotherOne)
{
    vorlage(23, QStringLiteral("Belege sichern"));
    bool ticks[3] = {};
    EXPECT_EQ(run(23, [&](Dialog &d) {
                  // The stored -1 flags have to arrive as ticks, so they are read before the step
                  // changes anything.
                  ticks[0] = d.cxDBCheckBoxArchiv->isChecked();
                  ticks[1] = d.cxDBCheckBoxExporte->isChecked();
                  ticks[2] = d.cxDBCheckBoxDokumente->isChecked();
                  EXPECT_FALSE(d.cxDBCheckBoxDatenbank->isChecked());
                  // Retyping the row's own name must pass, because the name check leaves out ID
                  // 23.
                  tippe(d.cxDBTextEditVorlagenName, QStringLiteral("Belege sichern"));
                  setze(d.cxDBCheckBoxEinstellungen, true);
              }),
              23);
    EXPECT_TRUE(ticks[0] && ticks[1] && ticks[2]);
    EXPECT_FALSE(offenGeblieben);
    EXPECT_EQ(zahl(QStringLiteral("select SAVE_SETTINGS from SUP_BACKUP_TEMPLATES where ID = 23")), -1);

    QWidget *nameFeld = nullptr;
    // "Datenbank sichern" belongs to template 3, also a backup, so the rename is refused. The
    // count of 1 below shows that row 23 did not take the name.
    run(23, [&](Dialog &d) {
        nameFeld = d.cxDBTextEditVorlagenName;
        tippe(d.cxDBTextEditVorlagenName, QStringLiteral("Datenbank sichern"));
    });
    EXPECT_TRUE(offenGeblieben);
    EXPECT_EQ(balloonBei, nameFeld);
    EXPECT_EQ(anzahl(QStringLiteral("TEMPLATE_NAME = 'Datenbank sichern'")), 1);
    // The same name as a restore template is another type's.
    EXPECT_EQ(run(23, [&](Dialog &d) {
                  tippe(d.cxDBTextEditVorlagenName, QStringLiteral("Datenbank wiederherstellen"));
                  // The button's ID in the group is the TEMPLATE_TYPE it stands for. The name
                  // check goes by the type chosen here, not by the stored 2, so the name meets
                  // template 4.
                  d.cxDBRadioGroupVorlagenTyp->button(1)->click();
              }),
              -2)
        << "taken by the restore template 4";
    // "Belege sichern" is free among the restores, so the type alone can change. This also needs
    // the two refused runs to have left the old name in place.
    EXPECT_EQ(run(23, [&](Dialog &d) { d.cxDBRadioGroupVorlagenTyp->button(1)->click(); }), 23);
    EXPECT_EQ(zahl(QStringLiteral("select TEMPLATE_TYPE from SUP_BACKUP_TEMPLATES where ID = 23")), 1);
}

TEST_F(Sicherungsvorlagen, ANameWithSpacesIsTheNameWithout)
{
    vorlage(40, QStringLiteral("Neu"));
    vorlage(41, QStringLiteral("Alt"));
    QWidget *nameFeld = nullptr;
    // A new pair and an edited template: "Neu " is the name "Neu" that is taken.
    run(0, [&](Dialog &d) {
        nameFeld = d.cxDBTextEditSicherungsvorlageName;
        neu(d, true, QStringLiteral("Neu "), true, QStringLiteral("Neu zurueck"));
        setze(d.cxDBCheckBoxDokumente, true);
        d.speichernAction()->trigger();
    });
    EXPECT_TRUE(offenGeblieben);
    EXPECT_EQ(balloonBei, nameFeld);
    EXPECT_TRUE(balloonText.contains(QStringLiteral("Jeder Sicherungsvorlagenname darf nur einmalig vergeben werden."))) << balloonText.toStdString();
    run(41, [&](Dialog &d) {
        nameFeld = d.cxDBTextEditVorlagenName;
        tippe(d.cxDBTextEditVorlagenName, QStringLiteral(" Neu "));
    });
    EXPECT_TRUE(offenGeblieben);
    EXPECT_EQ(balloonBei, nameFeld);
    EXPECT_TRUE(balloonText.contains(QStringLiteral("Jeder Sicherungsvorlagenname darf nur einmalig vergeben werden."))) << balloonText.toStdString();
    // "starting with" would also find "Neu zurueck", so a count of 1 shows that the free half of
    // the refused pair was not written either.
    EXPECT_EQ(anzahl(QStringLiteral("TEMPLATE_NAME starting with 'Neu'")), 1);

    // A free name is stored without its spaces, so the next "Frei" meets it.
    EXPECT_EQ(run(41, [&](Dialog &d) { tippe(d.cxDBTextEditVorlagenName, QStringLiteral("Frei  ")); }), 41);
    EXPECT_EQ(anzahl(QStringLiteral("ID = 41 and TEMPLATE_NAME = 'Frei'")), 1);
    EXPECT_GT(run(0,
                  [&](Dialog &d) {
                      neu(d, true, QStringLiteral(" Zweite "), true, QStringLiteral("Zweite"));
                      setze(d.cxDBCheckBoxDokumente, true);
                  }),
              22);
    // One row per type: the typed " Zweite " ends up with the same name as its partner.
    EXPECT_EQ(anzahl(QStringLiteral("TEMPLATE_NAME = 'Zweite'")), 2);
    run(0, [&](Dialog &d) {
        neu(d, true, QStringLiteral("Frei"), false, QString());
        setze(d.cxDBCheckBoxDokumente, true);
    });
    EXPECT_TRUE(offenGeblieben);
}

TEST_F(Sicherungsvorlagen, ALockedTemplateOpensReadOnlyOrNotAtAll)
{
    vorlage(23, QStringLiteral("Belege sichern"));
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // The 0 says that nobody else held the row, and the call leaves it locked for the second
    // connection. zweite and andere live to the end of the test, so row 23 stays held during both
    // runs.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 23, QStringLiteral("SUP_BACKUP_TEMPLATES"), false, false), 0);
    bool gezeigt = false;
    dialoge->queue(100); // open read-only
    EXPECT_EQ(run(23,
                  [&](Dialog &d) {
                      gezeigt = true;
                      EXPECT_TRUE(d.module().SchreibschutzAktiv);
                      EXPECT_FALSE(d.cxDBTextEditVorlagenName->isEnabled());
                      // The disabled field drops these keys; the count at the end confirms that
                      // the old name is still stored.
                      tippe(d.cxDBTextEditVorlagenName, QStringLiteral("Geaendert"));
                  }),
              -2);
    EXPECT_TRUE(gezeigt);
    gezeigt = false;
    dialoge->queue(101); // do not open
    // No dialog appears, so the step is dropped together with run's timer. The result is 0 here,
    // as against the -2 of a dialog that was shown and cancelled.
    EXPECT_EQ(run(23, [&](Dialog &) { gezeigt = true; }), 0);
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(anzahl(QStringLiteral("TEMPLATE_NAME = 'Belege sichern'")), 1);
}

TEST_F(Sicherungsvorlagen, CancelClosingAndTheCallersTransaction)
{
    // The close box after a change asks; "Abbrechen" gives -2 and writes nothing.
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(run(0, [&](Dialog &d) {
                  neu(d, true, QStringLiteral("Verworfen"), false, QString());
                  setze(d.cxDBCheckBoxDatenbank, true);
                  // Forgets the requests recorded so far, so that first() below is the question
                  // asked by the close box.
                  dialoge->clear();
                  d.close();
              }),
              -2);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->requests().first().text.contains(QStringLiteral("speichern")));
    EXPECT_EQ(run(0, [&](Dialog &d) { neu(d, true, QStringLiteral("Verworfen"), true, QStringLiteral("Verworfen")); }, false), -2);
    EXPECT_EQ(anzahl(), 6);

    // In a caller's transaction a cancelled entry rolls back to its savepoint only.
    db::FbTransaction t(&dm->IB_ConnectionMain);
    t.start();
    dm->IB_ConnectionMain.executeImmediate(QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DATABASE) values (50, 'Vorher', 2, -1)"), &t);
    EXPECT_EQ(run(0, [&](Dialog &d) { neu(d, true, QStringLiteral("Danach"), true, QStringLiteral("Danach")); setze(d.cxDBCheckBoxDatenbank, true); }, false, &t), -2);
    // The counts below go over another connection and can see row 50 only after this commit.
    t.commit();
    EXPECT_EQ(anzahl(QStringLiteral("ID = 50")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("TEMPLATE_NAME = 'Danach'")), 0);
}

TEST_F(Sicherungsvorlagen, EachMissingRightRefusesItsSave)
{
    vorlage(23, QStringLiteral("Belege sichern"));
    verweigert = {QStringLiteral("xDatensicherungsvorlagen_Neu")};
    dialoge->clear();
    EXPECT_EQ(run(0, [&](Dialog &d) { neu(d, true, QStringLiteral("Ohne Recht"), true, QStringLiteral("Ohne Recht")); setze(d.cxDBCheckBoxDatenbank, true); }), -2);
    // The dialog came up and refused at the save, so the right is asked for there and not just at
    // opening.
    EXPECT_TRUE(offenGeblieben);
    EXPECT_EQ(anzahl(), 7);
    // The assignment replaces the list: the right to make new templates is back and editing is now
    // the refused one.
    verweigert = {QStringLiteral("xDatensicherungsvorlagen_Bearbeiten")};
    EXPECT_EQ(run(23, [&](Dialog &d) { tippe(d.cxDBTextEditVorlagenName, QStringLiteral("Umbenannt")); }), -2);
    EXPECT_EQ(anzahl(QStringLiteral("TEMPLATE_NAME = 'Belege sichern'")), 1);
    // The other right still lets the new entry through.
    EXPECT_GT(run(0, [&](Dialog &d) { neu(d, true, QStringLiteral("Mit Recht"), false, QString()); setze(d.cxDBCheckBoxDatenbank, true); }), 22);
}
