// Finanzen → "Bank- und Kassenbuchzahlungen" → "Weitere Funktionen" → "Kontoauszug...": the
// statement of the chosen account and period, put out as a PDF from its preview as a person does,
// and read back: opening balance, each payment with its sign and the balance after it, the sums
// and the closing balance.

#include "MainWindowFixture.h"
#include "ModalSteps.h"
#include "ProgramServices.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_Zahlungseingaenge01.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

namespace kontoauszug {

using ferolt::payments::TFR_Zahlungseingaenge01;
using testsupport::ModalSteps;

// Starts the main window on demo data with known payments and offers the tests the way from the
// payments page to the text of the exported PDF. A test calls seite() first, may change the
// period, then calls auszug() and checks the text with seiten() or zeilenInFolge().
class Kontoauszug : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The business account holds only the payments of this test: one income last month (the
        // opening balance), then this month an income, an expense and an income, entered latest first.
        const QDate heute = QDate::currentDate();
        const QDate erster(heute.year(), heute.month(), 1);
        // Existing payments are moved to the cash account instead of being deleted, which leaves
        // the business account empty for exact balances.
        demoAusfuehren(QStringLiteral("update MOV_PAYMENTS set BANKING_ACCOUNTID = (select ID from BAS_BANKINGACCOUNTS where "
                                      "LABEL = 'Kasse' and KIND = 1) where BANKING_ACCOUNTID = (select ID from "
                                      "BAS_BANKINGACCOUNTS where LABEL = 'Geschäftskonto' and KIND = 1)"));
        // The dates hang on the current month because the page opens on it. Since the rows go in
        // latest first, a statement in order of entry would be wrong, so the tests notice when it
        // is not sorted by date. Amounts are text, so the decimal point reaches the SQL unchanged,
        // and they are positive even for the expense (type 2); its minus sign must come from the
        // type.
        const struct
        {
            QDate datum;
            int typ;
            const char *betrag, *text, *beleg;
        } zahlungen[] = {{erster.addDays(2), 1, "10.00", "Zahlung Alpenblick", "RE-2"},
                         {erster.addDays(1), 2, "50.25", "Büromaterial", "B-7"},
                         {erster, 1, "200.00", "Zahlung Weber", "RE-1"},
                         {erster.addMonths(-1), 1, "1000.00", "Einlage", "E-1"}};
        // The amount also goes into UNASSIGNED_AMOUNT, so each payment is wholly unassigned and
        // the bracketed parts of the summary equal the sums before them.
        for (const auto &z : zahlungen)
            demoAusfuehren(QStringLiteral(
                               "insert into MOV_PAYMENTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USERID, "
                               "PAYMENT_TYPE, CATEGORY, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, CURRENCY, EXCHANGERATE, PAYMENT_DATE, "
                               "PAYMENT_TEXT, DOCUMENTNO, ASSIGNEMENT_STATE, UNASSIGNED_AMOUNT, DELETE_FROM_INSTANCE) values "
                               "(gen_id(MOV_PAYMENTS_PRIMARYKEY, 1), 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, -102, "
                               "%1, 1, (select ID from BAS_BANKINGACCOUNTS where LABEL = 'Geschäftskonto' and KIND = 1), %2, %2, 1, "
                               "1, '%3 10:00:00', '%4', '%5', 10, %2, 0)")
                               .arg(z.typ)
                               .arg(QLatin1String(z.betrag), z.datum.toString(Qt::ISODate), QString::fromUtf8(z.text),
                                    QLatin1String(z.beleg)));
        // The payments are in the database before the program starts, and the services and window
        // registration are in place before the logon.
        starten();
        installMasterDataServices();
        dienste = std::make_unique<ProgramServices>();
        mainWindowHooks().OnlineErlaubnisAbfragen = {};
        if (Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->install();
        // If the logon fails, this ends SetUp and the test body is skipped, but TearDown still
        // runs and must cope with what was set up so far.
        ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
        leerlauf();
    }
    void TearDown() override
    {
        // Closing may only schedule the window's deletion; the posted delete events are delivered
        // here so that it is gone before the services it may use.
        if (fenster && fenster->isVisible()) {
            fenster->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // dienste is set just before the registration is installed, so it tells whether SetUp got
        // that far and an uninstall is due.
        if (dienste && Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->uninstall();
        dienste.reset();
    }
    // Searches the test folder with its subfolders, so callers need not know where the export puts
    // its file or what it is called.
    QStringList pdfs() const
    {
        QStringList out;
        QDirIterator it(ordner.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }
    // Failed expectations do not stop here and the result may be null, so each test asserts it
    // before use.
    TFR_Zahlungseingaenge01 *seite()
    {
        fenster->Aktion(QStringLiteral("ActionZahlungenAnzeigen"))->trigger();
        leerlauf();
        auto *s = fenster->findChild<TFR_Zahlungseingaenge01 *>();
        EXPECT_TRUE(s && s->isVisible());
        return s;
    }
    // Compares without the mnemonic ampersand; text() returns a copy, so the button's own label is
    // not changed. Hidden and disabled buttons are passed over, and null means that a person could
    // not click such a button now.
    static QAbstractButton *knopf(QWidget *in, const QString &text)
    {
        for (QAbstractButton *b : in->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == text)
                return b;
        return nullptr;
    }
    // "Weitere Funktionen" drops down; "Kontoauszug..." opens the preview, whose PDF button puts
    // the statement out. The PDF's text, on one line.
    QString auszug(TFR_Zahlungseingaenge01 *s)
    {
        QAbstractButton *weitere = knopf(s, QStringLiteral("Weitere Funktionen"));
        EXPECT_NE(weitere, nullptr);
        if (!weitere)
            return {};
        // The export is recognised by a path that was not there before. A statement written over
        // an existing file would therefore count as no new file.
        const QStringList vorher = pdfs();
        bool exportiert = false;
        ModalSteps schritte;
        // Runs while the preview is open. The preview is closed with done() even if no PDF button
        // was found, because the call that opened it would otherwise not return; exportiert keeps
        // the result for the check below.
        schritte.add([&](QDialog *vorschau) {
            leerlauf();
            for (QAbstractButton *b : vorschau->findChildren<QAbstractButton *>())
                if (b->isVisible() && b->isEnabled() && b->text().contains(QStringLiteral("PDF-Format"))) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    exportiert = true;
                    break;
                }
            leerlauf();
            vorschau->done(QDialog::Accepted);
        });
        // Set up before the click, since a menu that runs its own event loop would hold up
        // everything after the click until it closes. Without an open menu it does nothing, and
        // the step left pending is reported below.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *a : menu->actions())
                if (a->text() == QStringLiteral("Kontoauszug...")) {
                    // The entry is chosen by keyboard, as a person would do it. The loop ends at
                    // once because the menu closes on Return and its actions should not be visited
                    // further.
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
        });
        QTest::mouseClick(weitere, Qt::LeftButton);
        // Waits in slices of 100 ms, at most 100 of them, so about ten seconds for the preview to
        // open. Events keep running during the wait.
        for (int i = 0; i < 100 && schritte.pending() > 0; ++i)
            QTest::qWait(100);
        // Messages the program showed are collected so that a failed export names its likely
        // reason in the test output.
        QString hinweis;
        for (const ferolt::ui::DialogRequest &r : dialoge.requests())
            hinweis += r.text + QLatin1Char('|');
        EXPECT_EQ(schritte.pending(), 0) << "no preview opened";
        EXPECT_TRUE(exportiert) << hinweis.toStdString();
        QStringList neu = pdfs();
        for (const QString &p : vorher)
            neu.removeAll(p);
        EXPECT_EQ(neu.size(), 1) << hinweis.toStdString();
        // Without exactly one new file the result is empty text, and the checks on it fail in the
        // caller instead of reading some other statement.
        return neu.size() == 1 ? testsupport::pdfText(neu.first()) : QString();
    }
    // The statement's pages, each on one line.
    static QStringList seiten(const QString &text)
    {
        QStringList out;
        for (const QString &s : text.split(QLatin1Char('\f')))
            if (!s.simplified().isEmpty())
                out << s.simplified();
        return out;
    }
    // Each expected line of the statement, in this order.
    static void zeilenInFolge(const QString &text, const QStringList &zeilen)
    {
        qsizetype ab = 0;
        for (const QString &z : zeilen) {
            const qsizetype bei = text.indexOf(z, ab);
            EXPECT_GE(bei, 0) << z.toStdString() << "\n" << text.toStdString();
            ab = std::max(ab, bei);
        }
    }
    static QString tag(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
    std::unique_ptr<ProgramServices> dienste;
};

// The page opens on this month: its payments with sign and balance after each, then the figures
// of the summary panel, which the page shows below its payments, the unassigned parts as there.
TEST_F(Kontoauszug, TheStatementPrintsTheAccountsPeriodWithSignedAmountsAndRunningBalances)
{
    TFR_Zahlungseingaenge01 *s = seite();
    ASSERT_NE(s, nullptr);
    // Joined to one line, so the checks do not depend on where the PDF text breaks its lines.
    const QString text = auszug(s).simplified();
    const QDate heute = QDate::currentDate();
    const QDate erster(heute.year(), heute.month(), 1);
    // The balance runs from 1.000,00 to 1.200,00 after the income of 200, to 1.149,75 after the
    // expense of 50,25 and to 1.159,75 after the last 10. Income is 200 + 10 = 210. The closing
    // date is the last day of the month, not today.
    zeilenInFolge(text, {QStringLiteral("Kontoauszug"), QStringLiteral("Geschäftskonto"),
                         QStringLiteral("Datum Zahlungstext Belegnummer Betrag Saldo"),
                         QStringLiteral("%1 Zahlung Weber RE-1 200,00 € 1.200,00 €").arg(tag(erster)),
                         QStringLiteral("%1 Büromaterial B-7 -50,25 € 1.149,75 €").arg(tag(erster.addDays(1))),
                         QStringLiteral("%1 Zahlung Alpenblick RE-2 10,00 € 1.159,75 €").arg(tag(erster.addDays(2))),
                         QStringLiteral("Anfangssaldo am %1: 1.000,00 €").arg(tag(erster)),
                         QStringLiteral("Summe Einnahmen 210,00 € (210,00 € nicht zugeordnet)"),
                         QStringLiteral("Summe Ausgaben 50,25 € (50,25 € nicht zugeordnet)"),
                         QStringLiteral("Endsaldo am %1: 1.159,75 €").arg(tag(QDate(heute.year(), heute.month(), heute.daysInMonth())))});
    // From each label only the part starting at the bracket is compared, that is the unassigned
    // amount, which must appear in the statement just as on the page.
    for (QLabel *l : {s->LabelEinnahmen, s->LabelAusgaben})
        EXPECT_TRUE(text.contains(l->text().mid(l->text().indexOf(QLatin1Char('(')))))
            << "as the page shows it: " << l->text().toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Einlage"))) << "last month's payment is in the opening balance only";
    EXPECT_FALSE(text.contains(QStringLiteral("260,25"))) << "income and expenses are not added together";
}

// "Alles anzeigen" of the period strip: every payment of the account, from a balance of nothing.
TEST_F(Kontoauszug, WithEverythingShownTheStatementRunsFromNothing)
{
    TFR_Zahlungseingaenge01 *s = seite();
    ASSERT_NE(s, nullptr);
    QAbstractButton *alles = nullptr;
    // The button may be out of sight at first. Each pass looks for it and, if it is not there,
    // clicks near the left edge of the period strip before looking again; once it is found nothing
    // more is clicked.
    for (int i = 0; i < 4 && !alles; ++i) {
        alles = knopf(s, QStringLiteral("Alles anzeigen"));
        if (QAbstractButton *z = alles ? nullptr : knopf(s, QStringLiteral("Zeitraumfilter")))
            QTest::mouseClick(z, Qt::LeftButton, {}, QPoint(8, z->height() / 2));
    }
    ASSERT_NE(alles, nullptr);
    QTest::mouseClick(alles, Qt::LeftButton);
    leerlauf();
    const QString text = auszug(s).simplified();
    const QDate heute = QDate::currentDate();
    const QDate erster(heute.year(), heute.month(), 1);
    // Last month's payment is now a row of its own and no longer part of the opening balance.
    // Income is therefore 1.000 + 200 + 10 = 1.210, while the closing balance stays 1.159,75.
    // Without a period the two balances carry no date.
    zeilenInFolge(text, {QStringLiteral("%1 Einlage E-1 1.000,00 € 1.000,00 €").arg(tag(erster.addMonths(-1))),
                         QStringLiteral("%1 Zahlung Weber RE-1 200,00 € 1.200,00 €").arg(tag(erster)),
                         QStringLiteral("%1 Büromaterial B-7 -50,25 € 1.149,75 €").arg(tag(erster.addDays(1))),
                         QStringLiteral("%1 Zahlung Alpenblick RE-2 10,00 € 1.159,75 €").arg(tag(erster.addDays(2))),
                         QStringLiteral("Anfangssaldo: 0,00 €"), QStringLiteral("Summe Einnahmen 1.210,00 €"),
                         QStringLiteral("Summe Ausgaben 50,25 €"), QStringLiteral("Endsaldo: 1.159,75 €")});
}

// A month of many payments fills pages: each page heads its rows with the columns, the rows run
// on with their balance, and the figures follow the last row on the last page.
TEST_F(Kontoauszug, AStatementOfSeveralPagesHeadsEachPageWithItsColumns)
{
    const QDate heute = QDate::currentDate();
    const QDate erster(heute.year(), heute.month(), 1);
    // One block inserts 80 incomes of 1 each, all at the same date and time, on the fourth of the
    // month and so after the three payments from SetUp.
    demoAusfuehren(QStringLiteral(
                       "execute block as declare i integer = 1; begin while (i <= 80) do begin "
                       "insert into MOV_PAYMENTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USERID, "
                       "PAYMENT_TYPE, CATEGORY, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, CURRENCY, EXCHANGERATE, PAYMENT_DATE, "
                       "PAYMENT_TEXT, DOCUMENTNO, ASSIGNEMENT_STATE, UNASSIGNED_AMOUNT, DELETE_FROM_INSTANCE) values "
                       "(gen_id(MOV_PAYMENTS_PRIMARYKEY, 1), 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, -102, "
                       "1, 1, (select ID from BAS_BANKINGACCOUNTS where LABEL = 'Geschäftskonto' and KIND = 1), 1, 1, 1, 1, "
                       "'%1 12:00:00', 'Posten ' || :i, 'P-' || :i, 10, 1, 0); i = i + 1; end end")
                       .arg(erster.addDays(3).toString(Qt::ISODate)));
    TFR_Zahlungseingaenge01 *s = seite();
    ASSERT_NE(s, nullptr);
    const QStringList p = seiten(auszug(s));
    ASSERT_GE(p.size(), 2) << p.join(QLatin1Char('\n')).toStdString();
    // Matches a date directly followed by the start of a payment text. The dates in the opening
    // and closing balance lines are followed by a colon and are not taken for rows.
    static const QRegularExpression zeile(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} (Zahlung|Büromaterial|Posten)"));
    int mitZeilen = 0;
    for (int i = 0; i < p.size(); ++i) {
        const qsizetype erste = p[i].indexOf(zeile);
        if (erste < 0)
            continue; // the figures may follow on a page of their own
        ++mitZeilen;
        // On each page with rows the column heads must be there, stand before the first row and
        // occur just once.
        const qsizetype kopf = p[i].indexOf(QStringLiteral("Datum Zahlungstext Belegnummer Betrag Saldo"));
        EXPECT_GE(kopf, 0) << "page " << i + 1 << ": " << p[i].toStdString();
        EXPECT_LT(kopf, erste) << "page " << i + 1 << ": the heads stand above the rows";
        EXPECT_EQ(p[i].count(QStringLiteral("Datum Zahlungstext Belegnummer Betrag Saldo")), 1) << i + 1;
    }
    // With rows on a single page the loop would prove nothing about repeated heads.
    EXPECT_GE(mitZeilen, 2);
    // The equality checks both ways: the summary is on the last page and on no earlier one.
    for (int i = 0; i < p.size(); ++i)
        EXPECT_EQ(p[i].contains(QStringLiteral("Anfangssaldo")), i == p.size() - 1) << i + 1;
    const QString alle = p.join(QLatin1Char(' '));
    // Exactly one hit per number shows that no row is lost or printed twice at a page break.
    for (int i = 1; i <= 80; ++i)
        EXPECT_EQ(alle.count(QStringLiteral("Posten %1 P-%1 ").arg(i)), 1) << i;
    // 1.000 opening, 210 before the many, then 80 of 1 each, less 50,25.
    zeilenInFolge(alle, {QStringLiteral("Posten 80 P-80 1,00 € 1.239,75 €"), QStringLiteral("Summe Einnahmen 290,00 €"),
                         QStringLiteral("Endsaldo am %1: 1.239,75 €").arg(tag(QDate(heute.year(), heute.month(), heute.daysInMonth())))});
}

} // namespace kontoauszug

namespace kontoauszug {

// The rows fill the first two pages to their foot: the figures go over onto a third page, and
// there too the columns head them, so they do not stand alone and unexplained.
TEST_F(Kontoauszug, FiguresThatGoOverOntoAPageOfTheirOwnStandUnderTheColumnHeads)
{
    const QDate heute = QDate::currentDate();
    const QDate erster(heute.year(), heute.month(), 1);
    // The 150 rows are meant to overfill two pages. Here the document number is a bare number, so
    // that the later delete can compare it as an integer.
    demoAusfuehren(QStringLiteral(
                       "execute block as declare i integer = 1; begin while (i <= 150) do begin "
                       "insert into MOV_PAYMENTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USERID, "
                       "PAYMENT_TYPE, CATEGORY, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, CURRENCY, EXCHANGERATE, PAYMENT_DATE, "
                       "PAYMENT_TEXT, DOCUMENTNO, ASSIGNEMENT_STATE, UNASSIGNED_AMOUNT, DELETE_FROM_INSTANCE) values "
                       "(gen_id(MOV_PAYMENTS_PRIMARYKEY, 1), 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, -102, "
                       "1, 1, (select ID from BAS_BANKINGACCOUNTS where LABEL = 'Geschäftskonto' and KIND = 1), 1, 1, 1, 1, "
                       "'%1 12:00:00', 'Posten ' || :i, :i, 10, 1, 0); i = i + 1; end end")
                       .arg(erster.addDays(3).toString(Qt::ISODate)));
    TFR_Zahlungseingaenge01 *s = seite();
    ASSERT_NE(s, nullptr);
    static const QRegularExpression zeile(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} (Zahlung|Büromaterial|Posten)"));
    // Counts the payment rows of one page.
    const auto zeilen = [](const QString &seite) {
        int n = 0;
        for (auto it = zeile.globalMatch(seite); it.hasNext(); it.next())
            ++n;
        return n;
    };
    // The first statement only measures how many rows fit on a page, so the test needs no fixed
    // number that a change of font or layout would upset. A third page is required, since only
    // then are the first two known to be full.
    const QStringList voll = seiten(auszug(s));
    ASSERT_GE(voll.size(), 3) << voll.join(QLatin1Char('\n')).toStdString();
    // If two pages held 90 rows, for example, numbers above 87 would be deleted: 87 remaining plus
    // the 3 earlier payments fill both pages exactly.
    const int aufZweiSeiten = zeilen(voll[0]) + zeilen(voll[1]);
    // Three payments of the month stand before the many.
    demoAusfuehren(QStringLiteral("delete from MOV_PAYMENTS where PAYMENT_TEXT starting with 'Posten ' and cast(DOCUMENTNO as integer) > %1")
                       .arg(aufZweiSeiten - 3));
    // The page still shows the deleted payments and has to be reloaded before the second
    // statement.
    s->FrameAktualisieren(0, -1);
    leerlauf();
    // auszug() counts only paths that are new, so the first file has to go before the second
    // export.
    for (const QString &pdf : pdfs())
        QFile::remove(pdf); // the second statement is put out under the same name
    const QStringList p = seiten(auszug(s));
    ASSERT_EQ(p.size(), 3) << p.join(QLatin1Char('\n')).toStdString();
    // Confirms that the rows really end at the foot of page two; only then does the third page
    // hold the figures without any row.
    EXPECT_EQ(zeilen(p[0]) + zeilen(p[1]), aufZweiSeiten);
    EXPECT_EQ(zeilen(p[2]), 0) << p[2].toStdString();
    const qsizetype kopf = p[2].indexOf(QStringLiteral("Datum Zahlungstext Belegnummer Betrag Saldo"));
    EXPECT_GE(kopf, 0) << p[2].toStdString();
    // A missing opening balance would give -1 here and fail as well, so this line checks both its
    // presence and its place below the heads.
    EXPECT_LT(kopf, p[2].indexOf(QStringLiteral("Anfangssaldo am"))) << p[2].toStdString();
    EXPECT_TRUE(p[2].contains(QStringLiteral("Endsaldo am"))) << p[2].toStdString();
}

} // namespace kontoauszug
