/*
 * Checks how the holders of head texts, payment and delivery terms, product descriptions and
 * letter bodies copy, load and store their numbered language slots. A scratch table T_TEXTS takes
 * the place of the document tables: insert() fills a row, row() opens a cursor on it, and the
 * holders read that cursor or write through a live query. The cases settle what a null source, a
 * NULL or blank column, a null cursor and a missing column do to slots that already hold a text.
 */
#include "documents/model/DocumentTexts.h"

#include "FreshDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"

#include <gtest/gtest.h>

using namespace ferolt::documents;
using ferolt::richtext::fromPlainText;

namespace {

QString columns(const char *prefix)
{
    // The prefix LEADIN_TEXT_L gives LEADIN_TEXT_L01 to LEADIN_TEXT_L10. The number is padded to
    // two digits because the holders ask for their columns by such names.
    QStringList l;
    for (int i = 1; i <= 10; ++i)
        l << QStringLiteral("%1%2 blob sub_type binary").arg(QLatin1String(prefix)).arg(i, 2, 10, QLatin1Char('0'));
    return l.join(QStringLiteral(", "));
}

// A scratch table with the text columns of the holders: the document tables come later.
QList<db::SqlScript> textTable()
{
    // There are no LEADOUT_TEXT_L columns. LetterBodyRoundTripAndMissingColumns needs them absent
    // to make the loading of the head texts fail halfway.
    return {{QStringLiteral("texts"),
             QStringLiteral("create table T_TEXTS (ID integer not null primary key, %1, %2, %3, %4);")
                 .arg(columns("PRODUCT_DESCRIPTION_L"), columns("LEADIN_TEXT_L"), columns("BODY_TEXT_L"),
                      columns("PAYMENT_CONDITION_TEXT_L"))}};
}

class DocumentTexts : public ::testing::Test
{
protected:
    DocumentTexts() : database(textTable()) {}

    // The row ID with the given column values (a null QVariant writes NULL).
    void insert(int id, const QList<std::pair<QString, QVariant>> &values)
    {
        // Names and parameters grow in step, so a value is bound under its own column name.
        // Columns that are not listed stay NULL.
        db::FbQuery q(&database.connection());
        QStringList names{QStringLiteral("ID")}, params{QStringLiteral(":ID")};
        for (const auto &[name, value] : values) {
            names << name;
            params << QLatin1Char(':') + name;
        }
        q.sql() << QStringLiteral("insert into T_TEXTS (%1) values (%2)").arg(names.join(u','), params.join(u','));
        q.param(QStringLiteral("ID")) = id;
        for (const auto &[name, value] : values)
            q.param(name) = value;
        q.execute();
    }
    std::unique_ptr<db::FbCursor> row(int id)
    {
        // The cursor comes back open and unchecked, so a wrong ID shows only when a holder reads
        // it. In row(2).get() the temporary lives until the end of the whole expression, long
        // enough for the holder's call.
        auto c = std::make_unique<db::FbCursor>(&database.connection());
        c->sql() << QStringLiteral("select * from T_TEXTS where ID = %1").arg(id);
        c->open();
        return c;
    }

    testsupport::FreshDatabase database;
};

TEST_F(DocumentTexts, AssignCopiesEveryLanguageIntoItsOwnSlot)
{
    TVorgangsTexte quelle, ziel;
    quelle.EinleitungsText(3) = fromPlainText(QStringLiteral("Sehr geehrte Damen und Herren"));
    for (int n = 1; n <= 10; ++n) {
        ziel.EinleitungsText(n) = fromPlainText(QStringLiteral("alt %1").arg(n));
        ziel.SchlussText(n) = fromPlainText(QStringLiteral("Schluss %1").arg(n));
    }
    ziel.Assign(&quelle);
    // Slots count from 0 across both texts: slot 2 is the lead-in of language 3, slot 19 the
    // closing text of language 10. The source has only the third lead-in, so the other slots must
    // end empty, including those that held "alt" and "Schluss".
    for (int i = 0; i < ziel.slotCount(); ++i)
        EXPECT_EQ(ziel.slot(i), i == 2 ? quelle.EinleitungsText(3) : QByteArray()) << ziel.columnName(i).toStdString();
    EXPECT_EQ(ziel.columnName(2), QStringLiteral("LEADIN_TEXT_L03"));
    EXPECT_EQ(ziel.columnName(19), QStringLiteral("LEADOUT_TEXT_L10"));

    TProduktBeschreibung p, q;
    p.Sprache(3) = fromPlainText(QStringLiteral("Description"));
    q.Sprache(1) = fromPlainText(QStringLiteral("Beschreibung"));
    q.Assign(&p);
    EXPECT_TRUE(q.Sprache(1).isEmpty());
    EXPECT_EQ(q.Sprache(3), p.Sprache(3));
}

TEST_F(DocumentTexts, AssignWithoutSourceEmptiesOnlyTheHeadTexts)
{
    const QByteArray text = fromPlainText(QStringLiteral("Text"));
    TVorgangsTexte vt;
    TZahlungsArtTexte zt;
    TLieferbedingungsTexte lt;
    TProduktBeschreibung pb;
    TBriefInhalt bi;
    // The same text goes into a different language of each holder. Given nullptr, the three head
    // holders must lose it, while product description and letter body keep theirs.
    vt.SchlussText(10) = zt.Text(1) = lt.Text(5) = pb.Sprache(2) = bi.Sprache(8) = text;
    vt.Assign(nullptr);
    zt.Assign(nullptr);
    lt.Assign(nullptr);
    pb.Assign(nullptr);
    bi.Assign(nullptr);
    EXPECT_TRUE(vt.SchlussText(10).isEmpty());
    EXPECT_TRUE(zt.Text(1).isEmpty());
    EXPECT_TRUE(lt.Text(5).isEmpty());
    EXPECT_EQ(pb.Sprache(2), text);
    EXPECT_EQ(bi.Sprache(8), text);

    EXPECT_EQ(bi.Initialisieren(), 0);
    EXPECT_TRUE(bi.Sprache(8).isEmpty());
}

TEST_F(DocumentTexts, ProductDescriptionOnlyWhenFilledKeepsEmptyLanguages)
{
    const QByteArray neu = fromPlainText(QStringLiteral("Neue Beschreibung"));
    // One column for each sort of content: filled, NULL, empty, blanks wrapped in rich text, and
    // bytes that are no rich text. The last sort counts as filled and is taken as it is. Columns 6
    // to 10 are not listed and therefore NULL.
    insert(1, {{QStringLiteral("PRODUCT_DESCRIPTION_L01"), neu},
               {QStringLiteral("PRODUCT_DESCRIPTION_L02"), QVariant()},
               {QStringLiteral("PRODUCT_DESCRIPTION_L03"), QByteArray("")},
               {QStringLiteral("PRODUCT_DESCRIPTION_L04"), fromPlainText(QStringLiteral("  \n\t "))},
               {QStringLiteral("PRODUCT_DESCRIPTION_L05"), QByteArray("plain old text")}});

    TProduktBeschreibung alt;
    for (int n = 1; n <= 10; ++n)
        alt.Sprache(n) = fromPlainText(QStringLiteral("alt %1").arg(n));

    TProduktBeschreibung p;
    p.Assign(&alt);
    auto cursor = row(1);
    ASSERT_EQ(p.SetzeProduktBeschreibung(cursor.get(), true), 0);
    EXPECT_EQ(p.Sprache(1), neu);
    EXPECT_EQ(p.Sprache(2), alt.Sprache(2)); // NULL
    EXPECT_EQ(p.Sprache(3), alt.Sprache(3)); // empty text
    EXPECT_EQ(p.Sprache(4), alt.Sprache(4)); // only blanks
    EXPECT_EQ(p.Sprache(5), QByteArray("plain old text"));
    EXPECT_EQ(p.Sprache(10), alt.Sprache(10));

    // Without the flag every slot is replaced; NULL gives an empty slot, not an error.
    ASSERT_EQ(p.SetzeProduktBeschreibung(cursor.get(), false), 0);
    EXPECT_EQ(p.Sprache(1), neu);
    EXPECT_TRUE(p.Sprache(2).isEmpty());
    EXPECT_TRUE(p.Sprache(10).isEmpty());

    // The code 254 reports the null cursor, and the slots keep what they held.
    EXPECT_EQ(p.SetzeProduktBeschreibung(nullptr, false), 254);
    EXPECT_EQ(p.Sprache(1), neu);
}

TEST_F(DocumentTexts, LetterBodyRoundTripAndMissingColumns)
{
    TBriefInhalt brief;
    brief.Sprache(1) = fromPlainText(QStringLiteral("Liebe Frau Muster,\nvielen Dank."));
    brief.Sprache(7) = fromPlainText(QStringLiteral("Estimada señora"));
    {
        db::FbQuery q(&database.connection());
        q.setLive(true);
        // There is no row 2 yet, so the live query opens empty and append() adds it.
        q.sql() << "select * from T_TEXTS where ID = 2";
        q.open();
        q.append();
        q.field(QStringLiteral("ID")).setInteger(2);
        ASSERT_EQ(brief.SpeichereBriefInhalt(&q), 0);
        q.post();
    }
    EXPECT_EQ(brief.SpeichereBriefInhalt(nullptr), 254);

    TBriefInhalt gelesen;
    // Filled beforehand to show that loading replaces an old text even when the row has nothing
    // for that language.
    gelesen.Sprache(3) = QByteArray("alt");
    ASSERT_EQ(gelesen.SetzeBriefInhalt(row(2).get()), 0);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(gelesen.Sprache(n), brief.Sprache(n)) << n;
    EXPECT_EQ(ferolt::richtext::toPlainText(gelesen.Sprache(7)), QStringLiteral("Estimada señora"));

    // The head texts need LEADOUT_TEXT_L01..: the row has none. The lead-in slots read before
    // the missing column keep what they read.
    insert(3, {{QStringLiteral("LEADIN_TEXT_L02"), fromPlainText(QStringLiteral("Einleitung"))}});
    TVorgangsTexte vt;
    vt.EinleitungsText(2) = QByteArray("alt");
    // Slots are filled one after the other, so a failure leaves the object partly loaded: "alt" is
    // already replaced when the missing column throws.
    EXPECT_THROW(vt.HoleVorgangsTexte(row(3).get()), db::DbError);
    EXPECT_EQ(ferolt::richtext::toPlainText(vt.EinleitungsText(2)), QStringLiteral("Einleitung"));

    TZahlungsArtTexte zt;
    // Row 3 has the payment columns, but with NULL in them. That is a good load: the old text goes
    // and 0 comes back.
    zt.Text(1) = QByteArray("alt");
    EXPECT_EQ(zt.SetzeTexte(row(3).get()), 0);
    EXPECT_TRUE(zt.Text(1).isEmpty());
    EXPECT_EQ(zt.SetzeTexte(nullptr), 254);
}

} // namespace
