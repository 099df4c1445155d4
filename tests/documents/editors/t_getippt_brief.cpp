// A letter typed from an empty window.

#include "GetipptFixture.h"

namespace {

using GetippterBrief = Getippt;

// The letter is checked in two stages: first the head data set in memory, right after Tab leaves
// the number field, then the row in MOV_LETTERS once the window has saved.
TEST_F(GetippterBrief, ALetterTypedFromAnEmptyWindowSavesItsRecipientTextAndClerk)
{
    ferolt::letters::BriefsBearbeitungRegistrieren();
    host->activateWindow();
    ferolt::letters::TFO_BriefNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangNeuOeffnen());
    w.show();
    w.activateWindow();
    // Qt moves the keyboard focus only inside the active window, so the setFocus calls below
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *f = w.findChild<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(w.modulVonTab(w.dokumentTab(0)), nullptr);
    // A reference into the first tab's module: it holds only while that tab is open, so
    // AlleAbbrechen comes last.
    db::DataSet &k = *w.modulVonTab(w.dokumentTab(0))->KopfDaten();

    // The contact by its number and Tab, as in the other documents.
    QLineEdit *nummer = f->Partner->cxTextEditSucheKundennummer;
    ASSERT_TRUE(nummer->isEnabled());
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K-10001"));
    QTest::keyClick(nummer, Qt::Key_Tab);
    const int kunde = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), kunde) << "Tab looked the number up";
    EXPECT_EQ(nummer->text(), QStringLiteral("K-10001"));

    // Subject and body typed.
    f->cxDBTextEditBetreff->setFocus();
    // Whatever the field already holds is selected, so the typed subject replaces it.
    f->cxDBTextEditBetreff->selectAll();
    tasten(f->cxDBTextEditBetreff, QStringLiteral("Ihre Anfrage vom 3. März"));
    QTest::keyClick(f->cxDBTextEditBetreff, Qt::Key_Tab);
    f->DBRichViewEditBrief->setFocus();
    f->DBRichViewEditBrief->selectAll();
    tasten(f->DBRichViewEditBrief, QStringLiteral("Vielen Dank für Ihr Interesse."));

    firma->dialoge.clear();
    // The last dialog's text explains a failed save; last() is read only if a dialog was recorded.
    ASSERT_TRUE(w.AlleSpeichern()) << (firma->dialoge.requests().isEmpty() ? std::string() : firma->dialoge.last().text.toStdString());
    const int id = k.field(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(wert(QStringLiteral("select CONTACTID from MOV_LETTERS where ID = %1").arg(id)).toInt(), kunde);
    EXPECT_EQ(wert(QStringLiteral("select SUBJECT_TEXT_L01 from MOV_LETTERS where ID = %1").arg(id)).toString(), QStringLiteral("Ihre Anfrage vom 3. März"));
    EXPECT_EQ(wert(QStringLiteral("select USERID from MOV_LETTERS where ID = %1").arg(id)).toInt(), -102) << "the clerk is set";
    QString text;
    // The body is stored as rich text, so its plain text is taken out before the comparison.
    ferolt::richtext::readPlainText(wert(QStringLiteral("select BODY_TEXT_L01 from MOV_LETTERS where ID = %1").arg(id)).toByteArray(), text);
    EXPECT_TRUE(text.contains(QStringLiteral("Vielen Dank für Ihr Interesse."))) << text.toStdString();
    w.AlleAbbrechen();
}

} // namespace
