// The SEPA mandate editor on the demo company, offscreen, and the rules of its references.
#include "BankFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "02_Bewegungsdaten/12_Bankdaten/Bankkonten/uFO_BankingMandateNeuBearbeiten01.h"
#include "02_Bewegungsdaten/12_Bankdaten/Bankkonten/uFO_BankingMandateNeuBearbeitenDM.h"
#include "02_Bewegungsdaten/12_Bankdaten/Bankkonten/uUN_Mandatsreferenz.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"

#include "platform/db/FbQuery.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPage.h"
#include "platform/report/TextComponents.h"
#include "platform/report/designer/ReportDesigner.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Systemvorlagen.h"
#include "platform/report/ReportRun.h"

#include <QDateEdit>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace ferolt::bankaccounts;

namespace {

// Checks the pure text rules without a database: how a reference is composed from its numbers,
// which characters remain, and how a reference becomes a file name.
TEST(Mandatsreferenz, BuildingAndCleaningFollowTheSepaCharacterSet)
{
    struct Fall
    {
        int mandat, typ;
        const char *nummer;
        int konto, position;
        const char *erwartet;
    };
    // The reference is MR, the mandate number, a prefix for the contact type with the contact
    // number, then BK with the account and the position. So 17, 1, "10025", 2, 3 gives
    // MR17-KD10025-BK2-3. Type 9 has no prefix of its own and falls back to KD. "Kö 12" loses its
    // umlaut and its blank and becomes K12.
    for (const Fall &f : {Fall{17, 1, "10025", 2, 3, "MR17-KD10025-BK2-3"}, Fall{17, 1, "10025", 2, 17, "MR17-KD10025-BK2-17"},
                          Fall{17, 1, "", 2, 3, "MR17-KD-BK2-3"}, Fall{17, 2, "L-7", 1, 1, "MR17-LFL-7-BK1-1"},
                          Fall{17, 0, "7", 1, 1, "MR17-(k.A.)7-BK1-1"}, Fall{17, 9, "Kö 12", 1, 1, "MR17-KDK12-BK1-1"},
                          Fall{3, 3, "I", 1, 1, "MR3-INTI-BK1-1"}, Fall{3, 4, "A", 1, 1, "MR3-AKTA-BK1-1"}}) {
        SCOPED_TRACE(f.erwartet);
        EXPECT_EQ(MandatsreferenzBilden(f.mandat, f.typ, QString::fromUtf8(f.nummer), f.konto, f.position), QString::fromUtf8(f.erwartet));
    }
    // Uncut, this reference would have 45 characters: 11 for MR and the number, a hyphen, 25 for
    // INT with the contact number, and 8 for -BK99-99. The limit of 35 therefore cuts into the
    // contact number, and the account and the position are lost.
    EXPECT_EQ(MandatsreferenzBilden(123456789, 3, QStringLiteral("INTERESSENT-1234567890"), 99, 99).size(), 35);
    // Characters outside the set are dropped, except that the acute accent turns into an
    // apostrophe. A leading slash goes and a double one shrinks to one, so "/AB//C" gives "AB/C",
    // while a single slash at the end stays. The last pair has 37 digits and is cut to 35.
    const std::pair<const char *, const char *> saeubern[] = {
        {"AB 12/ä", "AB12/"}, {"O´Neill", "O'Neill"}, {"/AB//C", "AB/C"}, {"ß_x", "x"}, {"", ""}, {"///", ""},
        {"a:?,-(+.)'Z9", "a:?,-(+.)'Z9"}, {"1234567890123456789012345678901234567", "12345678901234567890123456789012345"}};
    for (const auto &[ein, aus] : saeubern)
        EXPECT_EQ(MandatsreferenzSaeubern(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
    // Dots and colons turn into hyphens and slashes vanish, so "../a/b" becomes "--ab" and no path
    // separator remains in the file name. Without a reference there is no name at all, even when a
    // time is given.
    EXPECT_EQ(MandatExportName(QStringLiteral("../a/b"), QStringLiteral("18.12.26 09:30")), QStringLiteral("SEPA-Mandat --ab, 18-12-26 09-30"));
    EXPECT_EQ(MandatExportName(QString(), QStringLiteral("x")), QString());
}

TEST(Mandatsreferenz, TheRetentionPeriodIsFourteenCalendarMonthsOfAnIssuedMandate)
{
    struct Fall
    {
        int gesperrt;
        QDate angefordert, heute;
        bool geschuetzt;
    };
    // The period ends on the day 14 months after the request: from 15 January 2016 the mandate is
    // held on 14 March 2017 and free on the 15th. Where the target month is shorter its last day
    // counts, so 31 December 2015 leads to 28 February 2017. A mandate that is not locked is free
    // at once; a locked one without a request date stays held however late it is.
    for (const Fall &f : {Fall{-1, {2016, 1, 15}, {2017, 3, 14}, true}, Fall{-1, {2016, 1, 15}, {2017, 3, 15}, false},
                          Fall{-1, {2015, 12, 31}, {2017, 2, 27}, true}, Fall{-1, {2015, 12, 31}, {2017, 2, 28}, false},
                          Fall{0, {2017, 1, 1}, {2017, 2, 1}, false}, Fall{0, {}, {2017, 2, 1}, false},
                          Fall{-1, {}, {2030, 1, 1}, true}}) {
        SCOPED_TRACE(f.angefordert.toString(Qt::ISODate).toStdString() + " " + f.heute.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ferolt::contacts::MandatInAufbewahrungsfrist(f.gesperrt, f.angefordert, f.heute), f.geschuetzt);
    }
}

QString pdfText(const QString &pdf)
{
    // Reads a printed form back through the external program pdftotext, which writes to standard
    // output because of the "-". If the program cannot be started or takes longer than 20 seconds,
    // the result is an empty string, and the text checks of the caller fail.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return p.waitForFinished(20000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Adds a fixed clock to the fixture, so the request dates written to the database and the times in
// file names can be compared exactly.
class Mandat : public BankTest
{
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        mandatUhr() = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 30)); };
    }
    void TearDown() override
    {
        // The clock is shared by the whole process, so the real one has to be put back for the
        // tests that follow.
        mandatUhr() = [] { return QDateTime::currentDateTime(); };
        BankTest::TearDown();
    }
    // Gives null for any other dialog, which is why the steps assert the result before they use
    // it.
    static TFO_BankingMandateNeuBearbeiten01 *fenster(QDialog *d) { return qobject_cast<TFO_BankingMandateNeuBearbeiten01 *>(d); }
};

TEST_F(Mandat, AnIssuedMandateExportsItsFormAsPdfAndIsStampedAgain)
{
    const int id = mandatID(QStringLiteral("K-10005-001"));
    ASSERT_GT(id, 0);
    // The editor call below blocks until its window closes, so what happens inside the window has
    // to be queued as a step beforehand. Results travel out through captured locals, since the
    // window can no longer be asked afterwards.
    testsupport::ModalSteps schritte;
    bool angefordertGesperrt = false;
    schritte.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        // The row is already locked, so the request date must not be editable when the window
        // opens.
        angefordertGesperrt = !f->cxDBDateEditAngefordertAm->isEnabled();
        EXPECT_TRUE(f->Ausgabe(eaaPDF_Voreinstellung));
        f->abbrechenButton()->click(); // counts as saved after the output
    });
    bool ausgabe = false;
    // The step leaves by the cancel button, yet the result is the ID and not the -2 of a cancel:
    // once a form has gone out, its row has to stay.
    EXPECT_EQ(BankingMandateBearbeiten(trans.get(), id, spDeutsch, &ausgabe), id);
    EXPECT_TRUE(angefordertGesperrt);
    EXPECT_TRUE(ausgabe);
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from BAS_CONTACT_BANKING_MANDATES where ID = %1").arg(id)).toInt(), -1);
    EXPECT_EQ(wert(QStringLiteral("select REQUESTED_AT from BAS_CONTACT_BANKING_MANDATES where ID = %1").arg(id)).toDateTime(),
              QDateTime(QDate(2026, 12, 18), QTime(9, 30)));
    // The PDF folder lies below the export path that SetUp set for this test, so exactly one file
    // can be expected. Its name joins the reference with the fixed clock's time, with hyphens for
    // the dots and colons.
    const QStringList pdfs = QDir(export_.path() + QStringLiteral("/Export/PDF")).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE((pdfs.first() == QStringLiteral("SEPA-Mandat K-10005-001, 18-12-2026 09-30-00.pdf"))) << pdfs.first().toStdString();
    const QString text = pdfText(export_.path() + QStringLiteral("/Export/PDF/") + pdfs.first());
    // Creditor, reference, the holder with the account and the core scheme's note.
    for (const char *s : {"SEPA-Lastschriftmandat / SEPA Direct Debit Mandate", "Lichtwerk Elektrotechnik GmbH", "DE98ZZZ09999999999",
                          "K-10005-001", "Nordlicht Medien KG", "Holstenstraße 21", "24103 Kiel", "DE68210501700012345678", "NOLADE21KIE",
                          "Ich kann / Wir können innerhalb von acht Wochen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // This sentence belongs to the other mandate type; finding it would mean that the notes of
    // both types were printed.
    EXPECT_FALSE(text.contains(QStringLiteral("business-to-business")));
    // Both payment-kind captions print whole, "payment" included.
    const QString zahlungsart = QStringLiteral("Zahlungsart / Type of payment:");
    // The search starts behind the caption, which itself contains "payment", and ends at the next
    // heading. Exactly two hits are then left, one for each kind; a caption cut off at its edge
    // would lower the count.
    const qsizetype von = text.indexOf(zahlungsart) + zahlungsart.size();
    const QString arten = text.mid(von, text.indexOf(QStringLiteral("Zahlungspflichtiger (Kontoinhaber)")) - von);
    EXPECT_TRUE(arten.contains(QStringLiteral("Recurrent"))) << arten.toStdString();
    EXPECT_EQ(arten.count(QStringLiteral("payment")), 2) << arten.toStdString();
}

TEST_F(Mandat, TheFormPrintsTheNotesOfTheTypeAndTheMarkOfTheKind)
{
    const int id = mandatID(QStringLiteral("K-10005-001"));
    struct Fall
    {
        int typ, art;
        bool firmen;
        QString wiederkehrend, einmalig;
    };
    // Type 2 brings the business-to-business note, types 1 and 0 do not. Kind 2 puts the X at the
    // recurrent payment and kind 1 at the single one; kind 0 leaves both marks empty. The type and
    // the kind are changed together, so each case checks both rules.
    for (const Fall &f : {Fall{2, 2, true, "X", ""}, Fall{1, 1, false, "", "X"}, Fall{0, 0, false, "", ""}}) {
        SCOPED_TRACE(f.typ);
        // The update runs in the transaction that the data module below also gets, so its query
        // reads the changed row without a commit.
        sql(QStringLiteral("update BAS_CONTACT_BANKING_MANDATES set MANDATE_TYPE = %1, MANDATE_KIND = %2 where ID = %3").arg(f.typ).arg(f.art).arg(id));
        TFO_BankingMandateNeuBearbeitenDM dm(trans.get());
        db::FbQuery &m = dm.IBOQueryBankingMandat();
        m.param(QStringLiteral("ID")).setInteger(id);
        // The form is filled from the current row of this query, so the ID has to be set and the
        // query opened before the print interface is filled.
        m.open();
        ASSERT_EQ(dm.pub_DruckschnittstelleFuellen(), 0);
        const QList<report::ReportPage> seiten = report::ReportRun(dm.ppReportMandatdetails()).run();
        ASSERT_EQ(seiten.size(), 1);
        QMap<QString, QString> texte;
        // One component can draw several pieces of text, for example one for each wrapped line, so
        // they are joined under the component's name before the comparison.
        for (const report::DrawCommand &c : seiten.first().commands)
            texte[c.component] += c.text;
        EXPECT_EQ(texte.value(QStringLiteral("ppVariableHinweisEN")).contains(QStringLiteral("business-to-business")), f.firmen);
        EXPECT_EQ(texte.value(QStringLiteral("ppVariableWiederkehrend")), f.wiederkehrend);
        EXPECT_EQ(texte.value(QStringLiteral("ppVariableEinmalig")), f.einmalig);
        EXPECT_EQ(texte.value(QStringLiteral("ppVariableSchuldnerOrt")), QStringLiteral("24103 Kiel"));
    }
}

TEST_F(Mandat, ANewMandateRefusesATakenReferenceGeneratesOneAndACancelLeavesNoRow)
{
    const int konto = kontoID(5, QStringLiteral("Geschäftskonto"));
    const int vorher = wert(QStringLiteral("select count(*) from BAS_CONTACT_BANKING_MANDATES")).toInt();
    testsupport::ModalSteps schritte;
    QString ballon, nachGenerieren;
    schritte.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        // Differs from the stored K-10005-001 only in the case of its first letter, so the refusal
        // shows that references are compared without regard to case.
        f->cxDBTextEditMandatsreferenz->setText(QStringLiteral("k-10005-001"));
        f->MandatsreferenzUebernehmen();
        // One variable carries two results: the marker text if no balloon appeared, otherwise what
        // the field holds after the refusal. An empty string at the end therefore proves both the
        // balloon and the reset field.
        ballon = f->balloon().isShowing() ? f->cxDBTextEditMandatsreferenz->text() : QStringLiteral("<kein Ballon>");
        f->MandatsreferenzGenerieren();
        nachGenerieren = f->cxDBTextEditMandatsreferenz->text();
        f->abbrechenButton()->click();
    });
    // Starts as true so that the false expected below must have been written by the call.
    bool ausgabe = true;
    EXPECT_EQ(BankingMandateNeu(trans.get(), konto, spDeutsch, &ausgabe), -2);
    EXPECT_FALSE(ausgabe);
    EXPECT_EQ(ballon, QString()); // the stored (empty) reference stays
    // The back reference demands the same number at both ends: the mandate's number also serves as
    // its position. For number 40 that is MR40-KDK-10005-BK1-40.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^MR(\\d+)-KDK-10005-BK1-\\1$")).match(nachGenerieren).hasMatch()) << nachGenerieren.toStdString();
    // Row count and transaction are checked together: the cancel has to remove the new row without
    // ending the caller's transaction, which may hold other work.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_CONTACT_BANKING_MANDATES")).toInt(), vorher);
    EXPECT_TRUE(trans->isActive());
}

TEST_F(Mandat, SavingNeedsAReferenceAndTheEntriesNeedTheRight)
{
    const int konto = kontoID(5, QStringLiteral("Geschäftskonto"));
    testsupport::ModalSteps schritte;
    bool leerAbgewiesen = false;
    schritte.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        // A new mandate starts without a reference, so this first save must be refused with a
        // balloon while the window stays open. The second save follows in the same window and
        // shows that the refusal leaves the editor usable.
        f->speichernButton()->click();
        leerAbgewiesen = f->isVisible() && f->balloon().isShowing();
        f->cxDBTextEditMandatsreferenz->setText(QStringLiteral("K-10005-002"));
        f->speichernButton()->click();
    });
    const int neu = BankingMandateNeu(trans.get(), konto, spDeutsch);
    EXPECT_TRUE(leerAbgewiesen);
    EXPECT_GT(neu, 0);
    EXPECT_EQ(mandatID(QStringLiteral("K-10005-002")), neu);
    // Without this right both entry points return -1 before a window opens. No step is queued for
    // them, so a window that did open would have nobody to close it.
    verweigert = QStringLiteral("xEinstellungen_GlobaleEinstellungenBearbeiten");
    EXPECT_EQ(BankingMandateNeu(trans.get(), konto, spDeutsch), -1);
    EXPECT_EQ(BankingMandateBearbeiten(trans.get(), neu, spDeutsch), -1);
}

} // namespace

namespace {

TEST_F(Mandat, AReferenceTakenElsewhereAfterTheCheckIsReportedWhenPosting)
{
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    const int konto = kontoID(5, QStringLiteral("Geschäftskonto"));
    // The second transaction stands for another user. Its row is not committed, so the editor's
    // own check cannot see the reference, and the clash shows only when the editor posts its row.
    db::FbTransaction andere(&firma->dm->IB_ConnectionMain);
    andere.start();
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("insert into BAS_CONTACT_BANKING_MANDATES (ID, MANDATE_REFERENCE, CONTACTID, BANKING_ACCOUNTID) values "
                       "(gen_id(BAS_CONT_BANKMANDATE_PRIMARYKEY, 1), 'K-10005-009', 5, %1)").arg(konto),
        &andere);
    bool offen = false;
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        f->cxDBTextEditMandatsreferenz->setText(QStringLiteral("K-10005-009"));
        f->speichernButton()->click();
        // Read between save and cancel: the failed post must leave the window open with the
        // entries in it.
        offen = f->isVisible();
        f->abbrechenButton()->click();
    });
    EXPECT_EQ(BankingMandateNeu(trans.get(), konto, spDeutsch), -2);
    // Has to come after the editor call, because the clash exists only while this transaction
    // still holds its row.
    andere.rollback();
    EXPECT_TRUE(offen);
    bool gemeldet = false;
    // Only the beginning of the message is compared, since the rest in the brackets is the error
    // text of the failed post.
    for (const ferolt::ui::DialogRequest &r : antworten.requests())
        gemeldet = gemeldet || r.text.startsWith(QStringLiteral("Fehler beim Speichern des BankingMandates aufgetreten. ["));
    EXPECT_TRUE(gemeldet);
}

} // namespace

// A mandate not yet issued is locked by its first output, with the date of its request.
TEST_F(Mandat, TheFirstOutputLocksAMandateNotYetIssued)
{
    const int id = mandatID(QStringLiteral("K-10005-001"));
    ASSERT_GT(id, 0);
    // Takes the sample mandate back to the state before its first output. The change lives in the
    // test's transaction and is rolled back with it.
    sql(QStringLiteral("update BAS_CONTACT_BANKING_MANDATES set LOCKED = 0, REQUESTED_AT = null where ID = %1").arg(id));
    testsupport::ModalSteps schritte;
    bool angefordertFrei = false;
    schritte.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        // The counterpart of the issued mandate: as long as LOCKED is 0 the request date can still
        // be entered by hand.
        angefordertFrei = f->cxDBDateEditAngefordertAm->isEnabled();
        EXPECT_TRUE(f->Ausgabe(eaaPDF_Voreinstellung));
        f->abbrechenButton()->click();
    });
    bool ausgabe = false;
    EXPECT_EQ(BankingMandateBearbeiten(trans.get(), id, spDeutsch, &ausgabe), id);
    EXPECT_TRUE(angefordertFrei) << "not issued yet";
    EXPECT_TRUE(ausgabe);
    // LOCKED holds -1 for true. The output has to write lock and date together, because the
    // retention period is reckoned from both.
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from BAS_CONTACT_BANKING_MANDATES where ID = %1").arg(id)).toInt(), -1);
    EXPECT_EQ(wert(QStringLiteral("select REQUESTED_AT from BAS_CONTACT_BANKING_MANDATES where ID = %1").arg(id)).toDateTime(),
              QDateTime(QDate(2026, 12, 18), QTime(9, 30)));
}

namespace {

report::Label *ueberschrift(report::Report &r)
{
    // Gives null if the report has no component of this name or if it is not a label.
    return qobject_cast<report::Label *>(r.ownComponent(QStringLiteral("ppLabelUeberschrift")));
}

// The form is a report template: the shipped one until "Designer..." saves the company's own, which
// then prints; a layout closed unsaved is dropped.
TEST_F(Mandat, TheDesignerSavesTheCompanysFormWhichThenPrints)
{
    const int id = mandatID(QStringLiteral("K-10005-001"));
    ASSERT_GT(id, 0);
    const QString datei = MandatsvorlagenDatei();
    // The path comes from the templates folder set in SetUp. The file must not exist yet,
    // otherwise the first designer would start from a company form and not from the shipped one.
    EXPECT_EQ(datei, vorlagen_.path() + QStringLiteral("/SEPA-Lastschriftmandat.fkrf"));
    ASSERT_FALSE(QFileInfo::exists(datei));
    // Closing asks about the changes: first "Nein", then "Ja".
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonCancel);
    // The answers are used in the order of the two closings. Any further question would get the
    // default, Cancel, and would show in the count of requests below.
    antworten.queue(ferolt::ui::ButtonNo);
    antworten.queue(ferolt::ui::ButtonYes);
    testsupport::ModalSteps schritte;
    bool sichtbar = false, frei = false, ungespeichertVerworfen = false;
    // Filled by the designer step and read again by the editor step after the designer has closed,
    // so it has to be the editor's report that the designer works on.
    report::Report *formular = nullptr;
    schritte.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        sichtbar = f->ButtonDesigner->isVisible();
        frei = f->ButtonDesigner->isEnabled();
        // The click returns only when the designer is closed again. The designer is a modal window
        // inside the editor's, so it takes the next queued step while this one is still running.
        f->ButtonDesigner->click();
        ASSERT_TRUE(formular);
        // After the answer No the shipped heading must be back in the editor's own report, or the
        // next output would print the dropped draft.
        ungespeichertVerworfen = ueberschrift(*formular)->caption() == QStringLiteral("SEPA-Lastschriftmandat / SEPA Direct Debit Mandate");
        f->ButtonDesigner->click();
        // Prints after the second designer has saved, so the PDF has to show the company's form
        // without the editor being opened anew.
        EXPECT_TRUE(f->Ausgabe(eaaPDF_Voreinstellung));
        f->abbrechenButton()->click();
    });
    // Each showing: a changed heading, then "Datei" -> "Schließen", which the save and close
    // items of the menu offer.
    const auto entwerfen = [&](const QString &text) {
        // The heading is captured by value, because the step runs long after the call that made it
        // has returned; the other locals outlive the editor call and are captured by reference.
        return [&, text](QDialog *d) {
            auto *designer = d->findChild<report::designer::ReportDesigner *>();
            ASSERT_TRUE(designer);
            formular = &designer->report();
            EXPECT_FALSE(designer->isModified()); // nothing to ask about before a change
            for (const char *name : {"mniFileSave", "mniFileClose", "Save"}) {
                SCOPED_TRACE(name);
                ASSERT_TRUE(designer->action(QLatin1String(name)));
                EXPECT_TRUE(designer->action(QLatin1String(name))->isVisible());
                EXPECT_TRUE(designer->action(QLatin1String(name))->isEnabled());
            }
            ueberschrift(*formular)->setCaption(text);
            // The caption is changed through the report and not by the designer's own tools, so
            // the change is flagged here; closing would otherwise have nothing to ask about.
            designer->setModified(true);
            designer->action(QStringLiteral("mniFileClose"))->trigger();
            EXPECT_FALSE(d->isVisible());
        };
    };
    schritte.add(entwerfen(QStringLiteral("Entwurf ohne Speichern")));
    schritte.add(entwerfen(QStringLiteral("SEPA-Lastschriftmandat der Lichtwerk GmbH")));
    EXPECT_EQ(BankingMandateBearbeiten(trans.get(), id, spDeutsch), id);
    // No step may be left over: this proves that both clicks really opened a designer.
    EXPECT_EQ(schritte.pending(), 0);
    EXPECT_TRUE(sichtbar);
    EXPECT_TRUE(frei);
    EXPECT_TRUE(ungespeichertVerworfen);
    EXPECT_EQ(antworten.requests().size(), 2);

    // The company's file: a template header of its own, no longer the shipped one.
    ASSERT_TRUE(QFileInfo::exists(datei));
    {
        // Reads the file into an empty report of its own, so nothing of the editor's loaded form
        // can make the checks pass. The report has to be assigned before the template is loaded
        // into it.
        report::Report r;
        TReportvorlage t(repaKeineAngabe);
        t.ReportZuweisen(&r);
        t.VorlageLaden(datei);
        EXPECT_EQ(t.VorlagenInfo().HeaderID, TVorlagenInfo::Kennung);
        EXPECT_EQ(t.VorlagenInfo().VorlagenName, QStringLiteral("SEPA-Lastschriftmandat"));
        EXPECT_FALSE(t.VorlagenInfo().Systemvorlage);
    }
    const QStringList pdfs = QDir(export_.path() + QStringLiteral("/Export/PDF")).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = pdfText(export_.path() + QStringLiteral("/Export/PDF/") + pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("SEPA-Lastschriftmandat der Lichtwerk GmbH"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Entwurf ohne Speichern")));
    // The heading shows which form was used; these values show that the saved form is still filled
    // with the mandate's data.
    for (const char *s : {"K-10005-001", "DE68210501700012345678", "NOLADE21KIE", "DE98ZZZ09999999999", "Nordlicht Medien KG"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;

    // A later editor loads it too.
    TFO_BankingMandateNeuBearbeitenDM dm(trans.get());
    EXPECT_EQ(ueberschrift(dm.ppReportMandatdetails())->caption(), QStringLiteral("SEPA-Lastschriftmandat der Lichtwerk GmbH"));
}

TEST_F(Mandat, WithoutTheTemplateRightThereIsNoDesigner)
{
    const int id = mandatID(QStringLiteral("K-10005-001"));
    verweigert = QLatin1String(MandatsvorlagenRecht);
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    testsupport::ModalSteps schritte;
    bool sichtbar = true, frei = true;
    schritte.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        // Both flags start as true, so a step that did not run would fail the test too.
        sichtbar = f->ButtonDesigner->isVisible();
        frei = f->ButtonDesigner->isEnabled();
        // Calls the action behind the hidden button directly: the right has to be checked there as
        // well. One message is expected and no designer window.
        f->DesignerAnzeigen(); // a way round the hidden button
        f->abbrechenButton()->click();
    });
    EXPECT_EQ(BankingMandateBearbeiten(trans.get(), id, spDeutsch), -2);
    EXPECT_EQ(schritte.pending(), 0); // no designer opened
    EXPECT_FALSE(sichtbar);
    EXPECT_FALSE(frei);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(MandatsvorlagenDatei()));

    // Without a templates folder the button stays hidden even with the right.
    verweigert.clear();
    // Without this path there is no place to save a company form, so the button has to go although
    // the right is back.
    Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant.clear();
    schritte.add([&](QDialog *d) {
        sichtbar = fenster(d)->ButtonDesigner->isVisible();
        fenster(d)->abbrechenButton()->click();
    });
    EXPECT_EQ(BankingMandateBearbeiten(trans.get(), id, spDeutsch), -2);
    EXPECT_FALSE(sichtbar);
}

// A company file that cannot be read is named in a message, and the shipped form prints.
TEST_F(Mandat, AnUnreadableCompanyFormIsReportedAndTheShippedOnePrints)
{
    const QString datei = vorlagen_.write(QStringLiteral("SEPA-Lastschriftmandat.fkrf"), QByteArray("kein Formular"));
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    // The company form is loaded while this object is constructed, so the file must be in place
    // before it and the message must already be there after it.
    TFO_BankingMandateNeuBearbeitenDM dm(trans.get());
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_TRUE(antworten.last().text.contains(QStringLiteral("SEPA-Lastschriftmandat.fkrf"))) << antworten.last().text.toStdString();
    ASSERT_TRUE(ueberschrift(dm.ppReportMandatdetails()));
    EXPECT_EQ(ueberschrift(dm.ppReportMandatdetails())->caption(), QStringLiteral("SEPA-Lastschriftmandat / SEPA Direct Debit Mandate"));
    EXPECT_FALSE(dm.MandatsvorlageLaden());
    // The 13 bytes are the length of "kein Formular": neither load attempt may replace the
    // company's file with the shipped form.
    EXPECT_EQ(QFileInfo(datei).size(), 13); // left as it was
}

} // namespace

namespace {

// Return in a field takes the entry over and prints nothing: an output would issue the mandate.
TEST_F(Mandat, ReturnInAFieldOfTheFixedDialogKeepsTheTypedValuesAndStartsNoOutput)
{
    const int konto = kontoID(5, QStringLiteral("Geschäftskonto"));
    testsupport::ModalSteps schritte;
    QString referenz;
    QStringList gedrueckt;
    bool offen = false, ausgegeben = true;
    QSize groesse, nachZiehen;
    schritte.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        const QList<QPushButton *> ausgaben = {f->ButtonDrucken, f->ButtonDirektdruck, f->ButtonFaxen,
                                              f->ButtonDirektfax, f->ButtonEmail,      f->ButtonPDF};
        // In a Qt dialog, Return can press a default push button. Each output button therefore
        // notes its clicks, and the list has to be empty at the end.
        for (QPushButton *b : ausgaben)
            QObject::connect(b, &QPushButton::clicked, f, [&gedrueckt, b] { gedrueckt << b->text(); });
        f->cxDBTextEditMandatsreferenz->setFocus();
        QTest::keyClicks(f->cxDBTextEditMandatsreferenz, QStringLiteral("AB 12/"));
        // The umlaut is sent as a key event that carries its own text. With the blank typed before
        // it, the field holds "AB 12/ä", and leaving it by Tab must clean that to "AB12/".
        QTest::sendKeyEvent(QTest::Click, f->cxDBTextEditMandatsreferenz, Qt::Key_unknown, QString::fromUtf8("ä"), Qt::NoModifier);
        QTest::keyClick(f->cxDBTextEditMandatsreferenz, Qt::Key_Tab);
        referenz = f->cxDBTextEditMandatsreferenz->text();
        f->cxDBTextEditKontoinhaber->setFocus();
        // A new mandate can come with an owner already filled in; selecting it all makes the typed
        // name replace it.
        f->cxDBTextEditKontoinhaber->selectAll();
        QTest::keyClicks(f->cxDBTextEditKontoinhaber, QStringLiteral("Nordlicht Verlag"));
        // Return is pressed in every one of these fields, since the window must stay open and
        // print nothing wherever the cursor stands.
        for (QLineEdit *e : {f->cxDBTextEditMandatsreferenz, f->cxDBTextEditKontoinhaber, f->cxDBTextEditStrasse, f->cxDBTextEditPLZ,
                             f->cxDBTextEditOrt, f->cxDBTextEditIBAN, f->cxDBTextEditBIC}) {
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Return);
        }
        offen = f->isVisible();
        ausgegeben = f->AusgabeStattgefunden();
        // A fixed dialog: dragging its edge changes nothing.
        groesse = f->size();
        f->resize(groesse + QSize(300, 200));
        nachZiehen = f->size();
        // F10 saves from the keyboard while the cursor is still in a field; the positive ID and
        // the stored values below prove that it did.
        QTest::keyClick(f->cxDBTextEditBIC, Qt::Key_F10);
    });
    const int neu = BankingMandateNeu(trans.get(), konto, spDeutsch);
    EXPECT_EQ(referenz, QStringLiteral("AB12/"));
    EXPECT_TRUE(gedrueckt.isEmpty()) << gedrueckt.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(offen);
    EXPECT_FALSE(ausgegeben);
    EXPECT_EQ(nachZiehen, groesse);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(mandatID(QStringLiteral("AB12/")), neu);
    EXPECT_EQ(wert(QStringLiteral("select BANKING_ACCOUNTOWNER from BAS_CONTACT_BANKING_MANDATES where ID = %1").arg(neu)).toString(),
              QStringLiteral("Nordlicht Verlag"));
    // Without an output the new mandate is saved but not issued, so it stays unlocked.
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from BAS_CONTACT_BANKING_MANDATES where ID = %1").arg(neu)).toInt(), 0);
}

} // namespace
