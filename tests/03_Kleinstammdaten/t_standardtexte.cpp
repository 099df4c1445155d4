/*
 * Checks how TStandardTexte loads the default lead-in, closing and subject texts from
 * SUP_TEXT_TEMPLATES and hands them out by document code or dunning level and language. The
 * database tests write template rows as the owner, log on to company 0, call TexteAktualisieren
 * and then compare what the getters return. The getters answer from texts held in the object, so a
 * change in the table shows after the next reload. The last test works without a company and fills
 * the texts through the setters, which isolates the return codes 0, 254 and 255.
 */
#include "CompanyInstallation.h"

#include "03_Kleinstammdaten/uUN_StandardTexte.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/richtext/RichTextFormat.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using ferolt::lookups::TStandardTexte;
using testsupport::CompanyInstallation;
namespace rt = ferolt::richtext;

namespace {

// Doubles each single quote so that the rich text bytes can stand inside a quoted SQL literal.
// Without this, an apostrophe in the text would end the literal early and the insert would fail.
QString sqlText(const QByteArray &bytes) { return QString::fromUtf8(bytes).replace(QLatin1Char('\''), QStringLiteral("''")); }

// Holds one installation with company 0 and the object under test. Tests insert their rows, call
// logon and then reload, because texte reads nothing from the table by itself.
class DefaultTexts : public ::testing::Test
{
protected:
    DefaultTexts() : inst({{0, QStringLiteral("Demodaten")}}) {}

    // A template row whose texts of slot n read "<prefix> <n>" (lead-in) and "<prefix> Ende <n>".
    void row(int id, int kind, int level, bool isDefault, const char *prefix)
    {
        // The label reuses %1, so the ID stands in both places: id 3 gives "3, ..., 'Vorlage 3'".
        // A set flag is stored as -1, not 1.
        QString columns = QStringLiteral("ID, KIND, DUNNING_LEVEL, DEFAULT_TEMPLATE, LABEL_L01");
        QString values = QStringLiteral("%1, %2, %3, %4, 'Vorlage %1'").arg(id).arg(kind).arg(level).arg(isDefault ? -1 : 0);
        for (int n = 1; n <= 10; ++n) {
            // Pads the slot number to two digits, so 1 gives "_L01" and 10 gives "_L10", matching
            // the column names.
            const QString s = QStringLiteral("_L%1").arg(n, 2, 10, QLatin1Char('0'));
            columns += QStringLiteral(", LEADIN_TEXT%1, LEADOUT_TEXT%1, SUBJECT%1").arg(s);
            // One arg call with three strings replaces all places in a single pass. Chained calls
            // would also replace a "%2" that happened to stand inside an inserted text.
            values += QStringLiteral(", '%1', '%2', '%3'")
                          .arg(sqlText(rt::fromPlainText(QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(n))),
                               sqlText(rt::fromPlainText(QStringLiteral("%1 Ende %2").arg(QLatin1String(prefix)).arg(n))),
                               QStringLiteral("%1 Betreff %2").arg(QLatin1String(prefix)).arg(n));
        }
        inst.ownerExecute(0, QStringLiteral("insert into SUP_TEXT_TEMPLATES (%1) values (%2)").arg(columns, values));
    }
    // ASSERT_TRUE leaves this method alone, not the calling test. After a failed logon the test
    // goes on and reports further failures.
    void logon() { ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0)); }

    QString einleitung(int code, int sprache)
    {
        // The array starts with a filler, so an empty result proves that the getter cleared the
        // target and did not just leave it alone. EXPECT_EQ is used because the ASSERT macros need
        // a function returning void.
        QByteArray b = "nicht geleert";
        EXPECT_EQ(texte.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(code, sprache, &b), 0);
        return rt::toPlainText(b);
    }
    QString mahnEinleitung(int stufe, int sprache)
    {
        QByteArray b = "nicht geleert";
        EXPECT_EQ(texte.HoleStandardEinleitungsTextZuMahnstufeUndSprache(stufe, sprache, &b), 0);
        return rt::toPlainText(b);
    }

    CompanyInstallation inst;
    TStandardTexte texte;
};

TEST_F(DefaultTexts, DefaultRowsOfTheDocumentKindsForEveryLanguage)
{
    // Clears the table first, so that no default row other than those written here can supply a
    // text.
    inst.ownerExecute(0, QStringLiteral("delete from SUP_TEXT_TEMPLATES"));
    // The getters take a code one below the stored KIND: KIND 4 is read with code 3, KIND 1 with
    // code 0 and KIND 9 with code 8. Row 2 has the same KIND without the default flag and must not
    // replace row 1.
    row(1, 4, 0, true, "Rechnung");
    row(2, 4, 0, false, "Andere Rechnung");
    row(3, 6, 1, true, "Mahnung");
    // Level 5 is stored as a default row on purpose, so the empty result for level 5 further down
    // comes from the level limit and not from an absent row.
    row(4, 6, 5, true, "Stufe fünf");
    row(5, 9, 0, true, "Preisanfrage");
    row(6, 10, 0, true, "Anschrift");
    row(7, 1, 0, true, "Angebot");
    logon();
    ASSERT_EQ(texte.TexteAktualisieren(nullptr), 0);

    // The language value is also the slot number. German is 1 and Italian 8, so the loop reads
    // slots 1 to 8, and "Rechnung 3" can come from column LEADIN_TEXT_L03 alone.
    for (int sprache = spDeutsch; sprache <= spItalienisch; ++sprache) {
        EXPECT_EQ(einleitung(3, sprache), QStringLiteral("Rechnung %1").arg(sprache));
        QByteArray schluss;
        EXPECT_EQ(texte.HoleStandardSchlussTextZuVorgangsArtUndSprache(3, sprache, &schluss), 0);
        EXPECT_EQ(rt::toPlainText(schluss), QStringLiteral("Rechnung Ende %1").arg(sprache));
        EXPECT_EQ(einleitung(0, sprache), QStringLiteral("Angebot %1").arg(sprache));
        EXPECT_EQ(mahnEinleitung(1, sprache), QStringLiteral("Mahnung %1").arg(sprache));
        EXPECT_EQ(texte.HoleStandardBetreffZuMahnstufeUndSprache(1, sprache), QStringLiteral("Mahnung Betreff %1").arg(sprache));
        QByteArray mahnSchluss;
        EXPECT_EQ(texte.HoleStandardSchlussTextZuMahnstufeUndSprache(1, sprache, &mahnSchluss), 0);
        EXPECT_EQ(rt::toPlainText(mahnSchluss), QStringLiteral("Mahnung Ende %1").arg(sprache));
    }
    // All languages read German.
    EXPECT_EQ(einleitung(3, spAlle), QStringLiteral("Rechnung 1"));

    // Levels outside 1 to 4 keep nothing; the dunning code has no per-type texts.
    for (int stufe : {0, 5}) {
        EXPECT_TRUE(mahnEinleitung(stufe, spDeutsch).isEmpty());
        EXPECT_TRUE(texte.HoleStandardBetreffZuMahnstufeUndSprache(stufe, spDeutsch).isEmpty());
    }
    // Code 5 belongs to KIND 6, the dunning rows. They are reached by level, so the getter by code
    // returns 0 with an empty text although default rows exist.
    EXPECT_TRUE(einleitung(5, spDeutsch).isEmpty());
    // KIND 9 is the price request's (code 8); KIND 10 (the address formats) gives no document text.
    EXPECT_EQ(einleitung(8, spDeutsch), QStringLiteral("Preisanfrage 1"));
    // Code 1 has no row here and 42 matches no KIND in the table. Both count as success with an
    // empty text, not as an error.
    EXPECT_TRUE(einleitung(1, spDeutsch).isEmpty());
    EXPECT_TRUE(einleitung(42, spDeutsch).isEmpty());
}

TEST_F(DefaultTexts, RichTextArrivesAsStoredAndReloadEmptiesEverything)
{
    inst.ownerExecute(0, QStringLiteral("delete from SUP_TEXT_TEMPLATES"));
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Vielen Dank"), bold);
    const QByteArray stored = rt::toBytes(d);
    // KIND 3 is read with code 2. Apart from the English lead-in and one subject, the text columns
    // stay null, which the German check below relies on.
    inst.ownerExecute(0, QStringLiteral("insert into SUP_TEXT_TEMPLATES (ID, KIND, DUNNING_LEVEL, DEFAULT_TEMPLATE, "
                                        "LEADIN_TEXT_L02, SUBJECT_L01) values (1, 3, 0, -1, '%1', 'ohne Wirkung')")
                             .arg(sqlText(stored)));
    row(2, 6, 2, true, "Zweite Mahnung");
    logon();
    ASSERT_EQ(texte.TexteAktualisieren(nullptr), 0);

    QByteArray b;
    ASSERT_EQ(texte.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(2, spEnglisch, &b), 0);
    // Compares the bytes, not the plain text, so a lost bold format would be noticed.
    EXPECT_EQ(b, stored);
    // Null columns give empty texts.
    ASSERT_EQ(texte.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(2, spDeutsch, &b), 0);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(texte.HoleStandardBetreffZuMahnstufeUndSprache(2, spItalienisch), QStringLiteral("Zweite Mahnung Betreff 8"));

    // With the default rows gone a reload leaves no text and no subject behind.
    inst.ownerExecute(0, QStringLiteral("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0"));
    // The update alone does not touch the texts in memory. This reload has to empty the old ones
    // before it reads, as no default row is left to overwrite them.
    ASSERT_EQ(texte.TexteAktualisieren(nullptr), 0);
    ASSERT_EQ(texte.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(2, spEnglisch, &b), 0);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_TRUE(texte.HoleStandardBetreffZuMahnstufeUndSprache(2, spItalienisch).isEmpty());
    EXPECT_TRUE(mahnEinleitung(2, spDeutsch).isEmpty());
}

TEST(DefaultTextCodes, MissingTargetLanguageOutOfRangeAndNoDatabase)
{
    TStandardTexte texte;
    // Fills the English texts directly, without a table. Level 4 is the highest one kept, and the
    // call with level 5 must not overwrite the subject of level 4.
    texte.stEnglisch.SetzeEinleitungsTextZuVorgangsArt("text", 3);
    texte.stEnglisch.SetzeBetreffZuMahnstufe(QStringLiteral("Betreff"), 4);
    texte.stEnglisch.SetzeBetreffZuMahnstufe(QStringLiteral("verworfen"), 5);

    QByteArray b = "alt";
    // A null target gives 254. The next call combines it with the unknown language 9 and still
    // gives 254, so the target is checked before the language.
    EXPECT_EQ(texte.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(3, spEnglisch, nullptr), 254);
    EXPECT_EQ(texte.HoleStandardSchlussTextZuMahnstufeUndSprache(1, 9, nullptr), 254);
    // An unknown language gives 255 and leaves the target as it was, unlike an unknown document
    // code, which returns 0 and empties it.
    EXPECT_EQ(texte.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(3, 9, &b), 255);
    EXPECT_EQ(b, QByteArray("alt"));
    EXPECT_EQ(texte.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(3, spEnglisch, &b), 0);
    EXPECT_EQ(b, QByteArray("text"));
    EXPECT_EQ(texte.HoleStandardBetreffZuMahnstufeUndSprache(4, spEnglisch), QStringLiteral("Betreff"));
    // The subject getter returns the string itself and has no return code, so an unknown language
    // shows as an empty subject.
    EXPECT_TRUE(texte.HoleStandardBetreffZuMahnstufeUndSprache(4, 9).isEmpty());

    // Without a company database the reload empties the texts and reports it.
    EXPECT_EQ(texte.TexteAktualisieren(nullptr), 254);
    // The getter still succeeds after the failed reload and replaces the "text" left in b with an
    // empty array.
    EXPECT_EQ(texte.HoleStandardEinleitungsTextZuVorgangsArtUndSprache(3, spEnglisch, &b), 0);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_TRUE(texte.HoleStandardBetreffZuMahnstufeUndSprache(4, spEnglisch).isEmpty());
}

} // namespace
