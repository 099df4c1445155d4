/*
 * Checks how the engine looks up colour entries by Tag and how it lists and reads the colour files
 * of a folder. The first two tests use a bare TFarbEngine or item lists built in memory; the
 * others run on ColourFileTest, write small files and read them before they look at the engine. A
 * lookup takes the first entry with the wanted Tag, else the first with Tag 0, else nothing. The
 * folder given to setPfad decides both the file list and what a blank file name means.
 */
#include "ColourFileFixture.h"

#include <QDir>
#include <QFile>

namespace {

TEST(FarbEngine, StartsEmptyAndAvailable)
{
    TFarbEngine engine;
    EXPECT_TRUE(engine.AktivesFarbSchema().isEmpty());
    EXPECT_EQ(engine.AnzahlFarbDateien(), 0);
    EXPECT_TRUE(engine.FarbeinstellungenVerfuegbar());
    EXPECT_FALSE(engine.UserSkinNutzen());
    // Tag 0 on an empty list gives an empty optional, not a default-built item.
    EXPECT_FALSE(engine.LabelVonTagHolen(0).has_value());
}

TEST(FarbEngine, TagLookupTakesTheFirstOwnItemThenTheFirstTagZeroItem)
{
    const auto item = [](int tag, int size) {
        TBaseItem i;
        i.Tag = tag;
        i.Font_Size = size;
        return i;
    };
    const struct
    {
        const char *name;
        TBaseItemList list;
        int tag;
        std::optional<int> size; // the Font_Size of the item found
    } cases[] = {
        {"own tag, first of two", {item(0, 1), item(5, 2), item(5, 3)}, 5, 2},
        {"default", {item(0, 1), item(5, 2), item(5, 3)}, 7, 1},
        {"default behind others", {item(5, 2), item(3, 4), item(0, 1), item(0, 9)}, 7, 1},
        {"negative tag", {item(0, 1)}, -1, 1},
        {"neither", {item(5, 2), item(3, 4)}, 7, std::nullopt},
        {"empty", {}, 0, std::nullopt},
    };
    // Font_Size marks which item was hit, since items may share a Tag. Tag 7 in the Tags {5, 3, 0,
    // 0} falls back to index 2 with size 1, not to index 3 with size 9.
    for (const auto &c : cases) {
        const auto i = TFarbEngine::ListenIndexVonTagHolen(c.tag, c.list);
        ASSERT_EQ(i.has_value(), c.size.has_value()) << c.name;
        if (i) {
            EXPECT_EQ(c.list[*i].Font_Size, *c.size) << c.name;
        }
    }
}

TEST_F(ColourFileTest, LookupsGiveIndependentCopies)
{
    writePlain(QStringLiteral("a.clr"), fileText({{QStringLiteral("TRzPanel"), 0, {{QStringLiteral("Color"), QStringLiteral("clRed")}}},
                                                  {QStringLiteral("TRzPanel"), 5, {{QStringLiteral("Color"), QStringLiteral("clLime")}}},
                                                  {QStringLiteral("TRzPanel"), 5, {{QStringLiteral("Color"), QStringLiteral("clBlue")}}}}));
    ASSERT_EQ(read(QStringLiteral("a.clr")), 0);
    auto five = engine->RzPanelVonTagHolen(5);
    ASSERT_TRUE(five);
    // Values keep red in the low byte: clLime is 0x00FF00 and clRed 0x0000FF. Tag 7 has no entry,
    // so the red of Tag 0 answers.
    EXPECT_EQ(five->Color, 0x00FF00);
    EXPECT_EQ(engine->RzPanelVonTagHolen(7)->Color, 0x0000FF);
    five->Color = 0;
    EXPECT_EQ(engine->RzPanelVonTagHolen(5)->Color, 0x00FF00);
    EXPECT_FALSE(engine->RzGroupBarVonTagHolen(5).has_value());
}

TEST_F(ColourFileTest, ColourFolderAndItsFiles)
{
    writePlain(QStringLiteral("b.clr"), "[TForm0]\n");
    writePlain(QStringLiteral("a.clr"), "[TForm0]\n");
    writePlain(QStringLiteral("liesmich.txt"), "x");
    // Neither a folder whose name ends in .clr nor a file in a subfolder may enter the list.
    QDir().mkpath(folder() + QStringLiteral("unter.clr"));
    QDir().mkpath(folder() + QStringLiteral("tiefer"));
    QFile(folder() + QStringLiteral("tiefer/c.clr")).open(QIODevice::WriteOnly);

    // Given without its closing "/", the folder is kept as given and the paths still get one.
    const QString ohneTrenner = m_temp.path() + QStringLiteral("/Colors");
    engine->setPfad(ohneTrenner);
    EXPECT_EQ(engine->Pfad(), ohneTrenner);
    EXPECT_EQ(engine->FarbDateien(), (QStringList{path(QStringLiteral("a.clr")), path(QStringLiteral("b.clr"))}));
    EXPECT_EQ(engine->AnzahlFarbDateien(), 2);

    // A folder that does not exist is refused, and the previous path and list stay.
    engine->setPfad(m_temp.path() + QStringLiteral("/fehlt/"));
    EXPECT_EQ(engine->Pfad(), ohneTrenner);
    EXPECT_EQ(engine->AnzahlFarbDateien(), 2);

    engine->setPfad(folder() + QStringLiteral("tiefer/unter/"));
    EXPECT_EQ(engine->AnzahlFarbDateien(), 2);
    QDir().mkpath(folder() + QStringLiteral("leer"));
    // An existing folder without colour files is accepted and empties the list.
    engine->setPfad(folder() + QStringLiteral("leer/"));
    EXPECT_EQ(engine->AnzahlFarbDateien(), 0);
}

TEST_F(ColourFileTest, ABlankNameReadsTheFirstFileOfTheFolder)
{
    writePlain(QStringLiteral("b.clr"), fileText({{QStringLiteral("TLabel"), 2}}));
    writePlain(QStringLiteral("a.clr"), fileText({{QStringLiteral("TLabel"), 1}}));
    engine->setPfad(folder());
    // Blanks count as no name. b.clr is written first, so the name order picks a.clr, not the
    // order of creation.
    EXPECT_EQ(read(QStringLiteral("  ")), 0);
    EXPECT_EQ(engine->AktivesFarbSchema(), QStringLiteral("a.clr"));
    ASSERT_EQ(engine->Listen().feLabelListe.size(), 1u);
    EXPECT_EQ(engine->Listen().feLabelListe[0].Tag, 1);
}

TEST_F(ColourFileTest, ABlankNameInAFolderWithoutFilesFindsNoFile)
{
    EXPECT_EQ(read(QString()), FarbDateiNichtVorhanden);
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(engine->FarbeinstellungenVerfuegbar());
}

} // namespace
