/*
 * Runs the formatting of product descriptions against a demo company database: through the form,
 * through its data module and through the blocking call the import uses. Most tests pick a font in
 * the form, trigger the run, close the window and hand its result to Beenden, which decides
 * between keeping and discarding. What was kept is read back on a second attachment, so only
 * committed text counts there, while pending text is read inside the transaction that wrote it.
 * Messages are answered by a scripted responder that has to exist before the run starts.
 */
#include "import/uFO_ProduktbeschreibungenFormatieren01.h"
#include "import/uFO_ProduktbeschreibungenFormatierenDM.h"
#include "OwnTransactionRead.h"

#include "CompanyInstallation.h"
#include "DemoCompany.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Grants every right asked for while it lives, so the tests do not depend on the rights of a user.
// The hook sits in a shared service object, therefore the destructor empties it again and later
// tests do not inherit it.
struct Rechte
{
    Rechte() { gridAktionsDienste().rechtErteilt = [](const QString &) { return true; }; }
    ~Rechte() { gridAktionsDienste().rechtErteilt = {}; }
};

class Beschreibungen : public ::testing::Test
{
protected:
    testsupport::DemoCompany firma;
    Rechte rechte;

    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    void TearDown() override { ferolt::lookups::releaseSessionData(*Global()); }

    db::FbConnection *verbindung() { return companycontext::require(nullptr).connection; }
    // Read on a second attachment: only what was committed.
    QVariant lesen(const QString &spalte, int id, db::FbTransaction *t = nullptr)
    {
        // The connection is declared before the transaction because locals are destroyed in
        // reverse order: the transaction has to go while its connection still exists. With a
        // transaction passed in, neither is created and the main connection is used, so t has to
        // belong to that one.
        std::unique_ptr<db::FbConnection> zweite;
        db::FbConnection *c = verbindung();
        std::unique_ptr<db::FbTransaction> eigene;
        if (!t) {
            zweite = std::make_unique<db::FbConnection>();
            zweite->attach(verbindung()->params());
            eigene = std::make_unique<db::FbTransaction>(zweite.get());
            t = eigene.get();
            c = zweite.get();
        }
        return firstValue(c, t, QStringLiteral("select %1 from BAS_PRODUCTS where ID = %2").arg(spalte).arg(id));
    }
    void schreiben(const QString &s)
    {
        // Commits in a short transaction of its own. The change is then visible to the run and to
        // lesen, and no lock on the row is left that would keep the run from saving it.
        db::FbTransaction w(verbindung());
        w.start();
        verbindung()->executeImmediate(s, &w);
        w.commit();
    }
    static void schriftSetzen(TFO_ProduktbeschreibungenFormatieren01 &f)
    {
        f.cxFontNameComboBox->setCurrentFont(QFont(QStringLiteral("Arial")));
        f.cxSpinEditSchriftgroesse->setValue(14);
        f.FarbeSetzen(Qt::red);
        f.cxCheckBoxFett->setChecked(true);
    }
    static TBeschreibungsSchrift arial14()
    {
        TBeschreibungsSchrift s;
        s.Name = QStringLiteral("Arial");
        s.Groesse = 14;
        s.Farbe = Qt::red;
        s.Fett = true;
        return s;
    }
    // Every run of the stored text in that font; the plain text and the variable runs counted.
    static void pruefeSchrift(const QByteArray &bytes, const QString &text, int variablen)
    {
        QTextDocument d;
        ASSERT_TRUE(ferolt::richtext::fromBytes(bytes, d));
        EXPECT_EQ(d.toPlainText(), text);
        int gefunden = 0;
        // Blocks are the paragraphs, fragments the runs of equal format inside them, so a single
        // run left in the old font is enough to fail. A variable is recognised by a non-empty
        // TextVariableCode; counting those shows that the new font left the codes in place.
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
                EXPECT_EQ(f.fontPointSize(), 14);
                EXPECT_EQ(f.fontWeight(), QFont::Bold);
                EXPECT_FALSE(f.fontItalic());
                EXPECT_FALSE(f.fontUnderline());
                EXPECT_EQ(f.foreground().color(), QColor(Qt::red));
                if (!f.stringProperty(ferolt::richtext::TextVariableCode).isEmpty())
                    ++gefunden;
            }
        EXPECT_EQ(gefunden, variablen);
    }
    static QString klartext(const QByteArray &bytes)
    {
        QTextDocument d;
        ferolt::richtext::fromBytes(bytes, d);
        return d.toPlainText();
    }
};

TEST_F(Beschreibungen, TheTickedLanguagesGetTheFontAndKeepTheirVariables)
{
    const QByteArray de = lesen(QStringLiteral("DESCRIPTION_L01"), 1).toByteArray();
    const QByteArray en = lesen(QStringLiteral("DESCRIPTION_L02"), 1).toByteArray();
    const QString plainDe = lesen(QStringLiteral("PLAIN_DESCRIPTION_L01"), 1).toString();
    ASSERT_FALSE(de.isEmpty());
    ASSERT_FALSE(en.isEmpty());
    {
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
        // Without a caller's transaction the module supplies its own through Transaktion(), and
        // the empty product list leaves the run unrestricted. dm is declared before the form, so
        // it is destroyed after the form that works with it.
        TFO_ProduktbeschreibungenFormatierenDM dm(nullptr, {}, false);
        TFO_ProduktbeschreibungenFormatieren01 f(dm);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Produktbeschreibungen formatieren"));
        const auto sprachen = f.cxCheckListBoxSprachen->items();
        ASSERT_EQ(sprachen.items().size(), 8);
        EXPECT_EQ(sprachen.items().at(0).description, QStringLiteral("Deutsch"));
        EXPECT_EQ(sprachen.items().at(1).tag, 2);
        for (const auto &i : sprachen.items())
            EXPECT_TRUE(i.checked);
        schriftSetzen(f);
        f.ActionFormatierungDurchfuehren->trigger();
        ASSERT_FALSE(dialoge.requests().isEmpty());
        EXPECT_EQ(dialoge.last().text, QStringLiteral("Formatierung wurde erfolgreich durchgeführt."));
        EXPECT_EQ(f.cxProgressBarFortschritt->maximum(), f.cxProgressBarFortschritt->value());
        f.ActionSchliessen->trigger();
        EXPECT_EQ(f.result(), 1);
        // The form's result decides about the run: ActionSchliessen leaves 1 and Beenden(true)
        // makes the changes permanent. Only then can the second attachment in lesen see them, so
        // the checks stand behind this block.
        dm.Beenden(f.result() == 1);
    }
    pruefeSchrift(lesen(QStringLiteral("DESCRIPTION_L01"), 1).toByteArray(), klartext(de), 2);
    pruefeSchrift(lesen(QStringLiteral("DESCRIPTION_L02"), 1).toByteArray(), klartext(en), 2);
    EXPECT_EQ(lesen(QStringLiteral("PLAIN_DESCRIPTION_L01"), 1).toString(), plainDe);
}

TEST_F(Beschreibungen, PlainTextsAreConvertedOnlyInTheTickedSlots)
{
    const QByteArray en = lesen(QStringLiteral("DESCRIPTION_L02"), 1).toByteArray();
    // Product 2 gets plain text without rich text in slots 1 and 9, product 3 has neither in slot
    // 1. The run for {1, 9} therefore has one text to create, one slot to pass over and one
    // product that has to stay null instead of receiving an empty document. ascii_char(10) puts a
    // line break into the text, which has to survive the conversion.
    schreiben(QStringLiteral("update BAS_PRODUCTS set DESCRIPTION_L01 = null, PLAIN_DESCRIPTION_L01 = 'Schraube M6' || "
                             "ascii_char(10) || 'verzinkt', PLAIN_DESCRIPTION_L09 = 'neun', DESCRIPTION_L09 = null where ID = 2"));
    schreiben(QStringLiteral("update BAS_PRODUCTS set DESCRIPTION_L01 = null, PLAIN_DESCRIPTION_L01 = null where ID = 3"));
    TFO_ProduktbeschreibungenFormatierenDM dm(nullptr, {}, false);
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    // Slot 9 is never a language of the run.
    const auto e = dm.Formatieren({1, 9}, arial14(), {});
    EXPECT_EQ(e.NichtGespeichert, 0);
    dm.Beenden(true);
    pruefeSchrift(lesen(QStringLiteral("DESCRIPTION_L01"), 2).toByteArray(), QStringLiteral("Schraube M6\nverzinkt"), 0);
    EXPECT_TRUE(lesen(QStringLiteral("DESCRIPTION_L01"), 3).isNull());
    EXPECT_TRUE(lesen(QStringLiteral("DESCRIPTION_L09"), 2).isNull());
    EXPECT_EQ(lesen(QStringLiteral("DESCRIPTION_L02"), 1).toByteArray(), en);
}

TEST_F(Beschreibungen, TheCloseBoxDiscardsEveryRunAndNoLanguageNoRun)
{
    const QByteArray de = lesen(QStringLiteral("DESCRIPTION_L01"), 1).toByteArray();
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    {
        TFO_ProduktbeschreibungenFormatierenDM dm(nullptr, {}, false);
        TFO_ProduktbeschreibungenFormatieren01 f(dm);
        schriftSetzen(f);
        f.ActionFormatierungDurchfuehren->trigger();
        f.cxCheckBoxKursiv->setChecked(true);
        f.ActionFormatierungDurchfuehren->trigger();
        // Read inside the module's transaction, because both runs are still uncommitted. Without
        // this check the comparison after the block would also hold if nothing had been formatted
        // at all.
        EXPECT_NE(lesen(QStringLiteral("DESCRIPTION_L01"), 1, dm.Transaktion()).toByteArray(), de);
        // reject() leaves a result other than 1, so Beenden receives false and both runs are
        // dropped together.
        f.reject();
        EXPECT_NE(f.result(), 1);
        dm.Beenden(f.result() == 1);
    }
    EXPECT_EQ(lesen(QStringLiteral("DESCRIPTION_L01"), 1).toByteArray(), de);

    TFO_ProduktbeschreibungenFormatierenDM dm(nullptr, {}, false);
    TFO_ProduktbeschreibungenFormatieren01 f(dm);
    EXPECT_TRUE(f.ActionFormatierungDurchfuehren->isEnabled());
    for (int i = 0; i < f.cxCheckListBoxSprachen->count(); ++i)
        f.cxCheckListBoxSprachen->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(f.ActionFormatierungDurchfuehren->isEnabled());
    f.cxCheckListBoxSprachen->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f.ActionFormatierungDurchfuehren->isEnabled());
}

TEST_F(Beschreibungen, ImportModeWorksInTheCallersSavepointAndClosesItself)
{
    ASSERT_TRUE(lesen(QStringLiteral("DESCRIPTION_L01"), 2).isNull());
    db::FbTransaction t(verbindung());
    t.start();
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    int maximum = -1;
    bool schliessenSichtbar = true;
    // ProduktbeschreibungenFormatieren blocks in its modal window, so the handling is queued
    // beforehand and runs once the window's event loop turns. The findings are copied into locals,
    // because the window is not at hand any more after the call returns.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFO_ProduktbeschreibungenFormatieren01 *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        schliessenSichtbar = f->ActionSchliessen->isVisible();
        schriftSetzen(*f);
        // Escape does not leave it.
        f->reject();
        // In import mode the run itself ends the window; nothing else in this test closes it. The
        // progress bar can still be read on the next line, because the modal call returns only
        // after this function has ended.
        f->ActionFormatierungDurchfuehren->trigger();
        maximum = f->cxProgressBarFortschritt->maximum();
    });
    EXPECT_EQ(ProduktbeschreibungenFormatieren(&t, {2, 999999}, true), 1);
    EXPECT_FALSE(schliessenSichtbar);
    EXPECT_EQ(maximum, 2);
    EXPECT_TRUE(dialoge.requests().isEmpty());
    pruefeSchrift(lesen(QStringLiteral("DESCRIPTION_L01"), 2, &t).toByteArray(),
                  lesen(QStringLiteral("PLAIN_DESCRIPTION_L01"), 2, &t).toString(), 0);
    EXPECT_TRUE(lesen(QStringLiteral("DESCRIPTION_L01"), 3, &t).isNull());
    // The call leaves the transaction to its caller: t still served the reads above, and this
    // rollback takes the formatted text away again.
    t.rollback();
    EXPECT_TRUE(lesen(QStringLiteral("DESCRIPTION_L01"), 2).isNull());
}

TEST_F(Beschreibungen, AProductHeldElsewhereIsReportedAndTheOthersAreFormatted)
{
    const QByteArray drei = lesen(QStringLiteral("DESCRIPTION_L01"), 3).toByteArray();
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(verbindung()->params());
    db::FbTransaction halter(zweite.get());
    halter.start();
    // Changes a column other than the descriptions. That is enough, since Firebird detects update
    // conflicts per record and not per column, and the open transaction holds product 3 until the
    // rollback after the run.
    zweite->executeImmediate(QStringLiteral("update BAS_PRODUCTS set WEIGHT_NET = 9 where ID = 3"), &halter);
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    {
        TFO_ProduktbeschreibungenFormatierenDM dm(nullptr, {}, false);
        TFO_ProduktbeschreibungenFormatieren01 f(dm);
        schriftSetzen(f);
        f.ActionFormatierungDurchfuehren->trigger();
        f.ActionSchliessen->trigger();
        dm.Beenden(f.result() == 1);
    }
    halter.rollback();
    int speichern = 0;
    for (const auto &r : dialoge.requests()) {
        EXPECT_NE(r.text, QStringLiteral("Formatierung wurde erfolgreich durchgeführt."));
        if (r.text.startsWith(QStringLiteral("Fehler beim Speichern der Produktbeschreibungen aufgetreten. [")))
            ++speichern;
    }
    EXPECT_EQ(speichern, 1);
    EXPECT_EQ(lesen(QStringLiteral("DESCRIPTION_L01"), 3).toByteArray(), drei);
    pruefeSchrift(lesen(QStringLiteral("DESCRIPTION_L01"), 2).toByteArray(),
                  lesen(QStringLiteral("PLAIN_DESCRIPTION_L01"), 2).toString(), 0);
}

// The preset is the font of the basic settings, also where the system has only a substitute of
// that family: the box shows it and the run writes it, as new descriptions get it.
TEST_F(Beschreibungen, TheConfiguredFontIsPresetAndWrittenAsConfigured)
{
    const TGrundEinstellungen *g = AktiveGrundEinstellungen();
    ASSERT_NE(g, nullptr);
    const QString eingestellt = g->SchriftArtProduktbeschreibungen;
    ASSERT_EQ(eingestellt, QStringLiteral("Arial"));
    const QByteArray de = lesen(QStringLiteral("DESCRIPTION_L01"), 1).toByteArray();
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    {
        TFO_ProduktbeschreibungenFormatierenDM dm(nullptr, {}, false);
        TFO_ProduktbeschreibungenFormatieren01 f(dm);
        f.show();
        f.activateWindow();
        // Key presses reach window shortcuts only while the window is active, so the test waits
        // for activation first. F10 then starts the run and F12 closes the window with result 1.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(f.cxFontNameComboBox->currentText(), eingestellt);
        EXPECT_EQ(f.cxSpinEditSchriftgroesse->value(), g->SchriftGroesseProduktbeschreibungen);
        QTest::keyClick(&f, Qt::Key_F10);
        ASSERT_FALSE(dialoge.requests().isEmpty());
        EXPECT_EQ(dialoge.last().text, QStringLiteral("Formatierung wurde erfolgreich durchgeführt."));
        QTest::keyClick(&f, Qt::Key_F12);
        EXPECT_EQ(f.result(), 1);
        dm.Beenden(f.result() == 1);
    }
    QTextDocument d;
    ASSERT_TRUE(ferolt::richtext::fromBytes(lesen(QStringLiteral("DESCRIPTION_L01"), 1).toByteArray(), d));
    EXPECT_EQ(d.toPlainText(), klartext(de));
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList().value(0), eingestellt);

    // Another family picked in the box is the one of the run.
    TFO_ProduktbeschreibungenFormatierenDM dm(nullptr, {}, false);
    TFO_ProduktbeschreibungenFormatieren01 f(dm);
    f.show();
    f.cxFontNameComboBox->setFocus();
    QTest::keyClick(f.cxFontNameComboBox, Qt::Key_Down);
    EXPECT_NE(f.cxFontNameComboBox->currentText(), eingestellt);
    EXPECT_EQ(f.GewaehlteSchrift().Name, f.cxFontNameComboBox->currentText());
}

TEST(BeschreibungenOhneProdukte, NoProductsFoundAndNothingChanges)
{
    // Builds an installation with one company of its own, since the demo company has products. The
    // login comes first, as module and form work on the connected company.
    testsupport::CompanyInstallation inst({{0, QStringLiteral("Leer")}});
    ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0));
    Rechte rechte;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    TFO_ProduktbeschreibungenFormatierenDM dm(nullptr, {}, false);
    TFO_ProduktbeschreibungenFormatieren01 f(dm);
    ferolt::ui::PickItemList eine;
    // The list is filled by hand with one language and the action enabled explicitly: a disabled
    // QAction ignores trigger(), and the test would then see no message at all.
    eine.add({QStringLiteral("Deutsch"), 1, -1, 1, true});
    f.cxCheckListBoxSprachen->setItems(eine);
    f.ActionFormatierungDurchfuehren->setEnabled(true);
    f.ActionFormatierungDurchfuehren->trigger();
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().text, QStringLiteral("Es wurden keine Produkte gefunden."));
    EXPECT_TRUE(f.ActionFormatierungDurchfuehren->isEnabled());
}

TEST(BeschreibungFormatieren, OtherPropertiesOfTheRunsStay)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat fmt;
    fmt.setFontStrikeOut(true);
    fmt.setFontItalic(true);
    fmt.setFontUnderline(true);
    fmt.setProperty(ferolt::richtext::ProtectedRun, true);
    c.insertText(QStringLiteral("alt"), fmt);
    // The lambda builds the font in place and sets only name, size and italic. Underline is left
    // at its default and still has to come off the run, whereas strike-out and protection have to
    // survive.
    const QByteArray neu = BeschreibungFormatieren(ferolt::richtext::toBytes(d), [] {
        TBeschreibungsSchrift s;
        s.Name = QStringLiteral("Arial");
        s.Groesse = 9;
        s.Kursiv = false;
        return s;
    }());
    QTextDocument e;
    ASSERT_TRUE(ferolt::richtext::fromBytes(neu, e));
    const QTextCharFormat f = e.begin().begin().fragment().charFormat();
    EXPECT_TRUE(f.fontStrikeOut());
    EXPECT_TRUE(f.boolProperty(ferolt::richtext::ProtectedRun));
    EXPECT_FALSE(f.fontItalic());
    EXPECT_FALSE(f.fontUnderline());
    EXPECT_EQ(f.fontPointSize(), 9);
}

} // namespace

// In import mode the title bar's close box (where the window manager still shows one) leaves the
// window without a run: nothing is formatted and the import goes on. Escape still does nothing.
TEST_F(Beschreibungen, ImportModesCloseBoxLeavesWithoutARun)
{
    db::FbTransaction t(verbindung());
    t.start();
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    bool nachEscapeOffen = false;
    // Both ways out are tried in the one window: Escape first, with the visibility noted at once
    // because the window is gone after the call, then the close event. sendEvent delivers
    // synchronously, so the event may live on the stack.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFO_ProduktbeschreibungenFormatieren01 *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key_Escape);
        nachEscapeOffen = f->isVisible();
        // What the close box sends.
        QCloseEvent schliessen;
        QApplication::sendEvent(f, &schliessen);
    });
    // 2 tells the caller that the window was left without a run, as opposed to 1 after a completed
    // one.
    EXPECT_EQ(ProduktbeschreibungenFormatieren(&t, {2}, true), 2);
    EXPECT_TRUE(nachEscapeOffen);
    EXPECT_TRUE(lesen(QStringLiteral("DESCRIPTION_L01"), 2, &t).isNull());
    t.rollback();
}
