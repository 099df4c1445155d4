/*
 * Opens the demo company for each test, loads its session data into the global object and starts a
 * transaction that is rolled back at the end. Queries through wert() run inside that transaction,
 * while sql() executes directly on the connection. The other helpers put variable fields into a
 * rich text and read them back as runs.
 */
#include "RichTextFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/richtext/TextvariablenKonvertierung.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void DemoTest::SetUp()
{
    ASSERT_TRUE(firma.created());
    sitzungLaden();
    trans = std::make_unique<db::FbTransaction>(&firma.dm->IB_ConnectionMain);
    trans->start();
}

void DemoTest::TearDown()
{
    // TearDown also runs after a failed SetUp, when there may be no transaction yet.
    if (trans && trans->isActive())
        trans->rollback();
    trans.reset();
    ferolt::lookups::releaseSessionData(*Global());
}

void DemoTest::sql(const QString &statement) { firma.dm->IB_ConnectionMain.executeImmediate(statement); }

void DemoTest::sitzungLaden() { ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0); }

QVariant DemoTest::wert(const QString &select)
{
    return firstValue(&firma.dm->IB_ConnectionMain, trans.get(), select);
}

const TTextvariableWert &DemoTest::wertZu(const TTextvariablenWerte &werte, const QString &code)
{
    for (const TTextvariableWert &w : werte)
        if (w.Textvariable.tvCode == code)
            return w;
    // Static, because a reference to it is returned.
    static const TTextvariableWert keiner;
    ADD_FAILURE() << "no variable " << code.toStdString();
    return keiner;
}

void DemoTest::feld(QTextCursor &c, const QString &code, const QString &text, int instanz)
{
    c.insertText(text, ferolt::reporting::TTextvariablenKonvertierung::FeldFormat(c.charFormat(), code, instanz));
    // Without this, text inserted next would inherit the field's format and count as part of the
    // variable.
    c.setCharFormat(QTextCharFormat());
}

QList<QPair<QString, QString>> DemoTest::variablen(const QTextDocument &d)
{
    QList<QPair<QString, QString>> alle;
    QString code;
    int instanz = -1;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.hasProperty(ferolt::richtext::TextVariableCode)) {
                code.clear();
                continue;
            }
            const QString c = f.stringProperty(ferolt::richtext::TextVariableCode);
            const int i = f.intProperty(ferolt::richtext::TextVariableInstance);
            // Fragments in a row with equal code and instance are one run: "RE" and "-7" give
            // "RE-7", while instances 1 and 2 give two entries.
            if (c == code && i == instanz)
                alle.last().second += it.fragment().text();
            else
                alle.append({c, it.fragment().text()});
            code = c;
            instanz = i;
        }
        // A run does not continue into the next block.
        code.clear();
    }
    return alle;
}
