/*
 * Checks how file dialog filters and file type icons are loaded and then looked up. A filter
 * object must first be filled, by DateiFilterEinlesen or filterTextEinlesen; its entries then
 * serve the combo box, the joined dialog text and the index searches. TDateiIcons reads table
 * rows, loads their pictures into the ImageList it was given and maps between icon id, image index
 * and extension. The icon tests work on a temporary folder, so that missing, damaged and outside
 * pictures can be staged.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "TestFiles.h"

#include "platform/ui/PickList.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using ferolt::ui::ImageList;
using ferolt::ui::PickItemList;

TEST(DateiFilter, ProductPictureListWithSingleFiltersFillsSevenSortedItems)
{
    TGrafikDateiFilter filter(true);
    filter.DateiFilterEinlesen();
    ASSERT_EQ(filter.dfDateiFilter.size(), 8);
    // Leaves out the combined "Alle" entry without reading again: 8 entries give 7 items.
    filter.dfNurEinzelneFilterVerwenden = true;
    PickItemList items;
    EXPECT_EQ(filter.ComboboxFuellen(items), 0);
    EXPECT_EQ(items.descriptions(),
              QStringList({"Bitmap file (*.bmp)", "Compuserve Gif (*.gif)", "Enhanced meta file (*.emf)",
                           "JPEG (*.jpg;*.jpeg)", "Portable Network Graphic (*.png)", "Windows icon (*.ico)",
                           "Windows meta file (*.wmf)"}));
    EXPECT_EQ(items.at(3).value.toString(), "*.jpg;*.jpeg");
    // The joined text keeps the order of reading, with emf second, while the combo box above is
    // sorted by description and has gif second.
    EXPECT_TRUE(filter.DateiFilterListe().startsWith("Bitmap file (*.bmp)|*.bmp|Enhanced meta file (*.emf)|*.emf|"));
    filter.dfNurEinzelneFilterVerwenden = false;
    EXPECT_TRUE(filter.DateiFilterListe().startsWith("Alle (*.bmp;*.emf;*.gif;*.ico;*.jpg;*.png;*.wmf)|"));
}

TEST(DateiFilter, ExtensionsAreComparedAsWholeExtensions)
{
    TGrafikDateiFilter filter(true);
    filter.DateiFilterEinlesen();
    struct Case
    {
        QString extension;
        int index;
    };
    // Indexes are zero-based positions with "Alle" at 0, so 0 also serves as the answer for an
    // unknown extension. Case is ignored and .jpeg shares entry 5 with .jpg, but a mere beginning
    // such as .jp or .pn does not match.
    for (const Case &c : QList<Case>{{".PNG", 6}, {".tif", 0}, {".jpeg", 5}, {".JPG", 5}, {".jp", 0}, {".pn", 0},
                                     {"", 0}, {".bmp", 1}}) {
        SCOPED_TRACE(c.extension.toStdString());
        EXPECT_EQ(filter.HoleDateiFilterIndexZuDateiEndung(c.extension), c.index);
    }
    EXPECT_EQ(filter.HoleDateiFilterIndex("*.png"), 6);
    // Unlike the search by extension, the search by pattern respects case.
    EXPECT_EQ(filter.HoleDateiFilterIndex("*.PNG"), 0);

    TDateiFilterEintrag e;
    e.TypBezeichnung = "unverändert";
    // Valid positions run from 0 to 7; a failed call leaves the entry as it was.
    EXPECT_FALSE(filter.dfHoleDateiFilter(8, e));
    EXPECT_EQ(e.TypBezeichnung, "unverändert");
    EXPECT_TRUE(filter.dfHoleDateiFilter(2, e));
    EXPECT_EQ(e.Dateiendung, ".emf");

    TDateiFilter empty;
    PickItemList items;
    // Filled beforehand to show that the list is emptied even when 254 is returned.
    items.add("alt", 1);
    EXPECT_EQ(empty.ComboboxFuellen(items), 254);
    EXPECT_TRUE(items.isEmpty());
}

TEST(DateiFilter, FilterTextsAreSplitIntoOneEntryPerFormat)
{
    TDateiFilter filter;
    // Descriptions and patterns alternate between the bars, so six parts make three entries.
    // Dateiendung is the pattern without its stars: "*.a;*.b" becomes ".a;.b".
    filter.filterTextEinlesen("Alle (*.a;*.b)|*.a;*.b|Format A (*.a)|*.a|Format B (*.b)|*.b");
    ASSERT_EQ(filter.dfDateiFilter.size(), 3);
    EXPECT_EQ(filter.dfDateiFilter.at(0).TypBezeichnung, "Alle (*.a;*.b)");
    EXPECT_EQ(filter.dfDateiFilter.at(0).Dateiendung, ".a;.b");
    EXPECT_EQ(filter.dfDateiFilter.at(2).Index, 2);
    EXPECT_EQ(filter.dfDateiFilter.at(2).DateiFilter, "*.b");

    // The imaging library's list always has the formats Qt reads itself.
    TGrafikDateiFilter library;
    library.DateiFilterEinlesen();
    EXPECT_TRUE(library.dfDateiFilter.first().TypBezeichnung.startsWith("Alle ("));
    EXPECT_GT(library.HoleDateiFilterIndexZuDateiEndung(".png"), 0);

    EXPECT_EQ(BriefDateiFilterIndex("*.rtf", bdftImport), 0);
    // The result depends on the direction: the same pattern has a place above 0 for export but
    // gives 0 for import.
    EXPECT_GT(BriefDateiFilterIndex("*.odt", bdftExport), 0);
    EXPECT_EQ(BriefDateiFilterIndex("*.odt", bdftImport), 0);
}

// Provides an icon folder with two good pictures, a third picture one level above it, and an empty
// image list for the icons under test.
class Icons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(folder());
        QImage png(32, 32, QImage::Format_ARGB32);
        png.fill(Qt::red);
        ASSERT_TRUE(png.save(folder() + "pdf.png", "PNG"));
        ASSERT_TRUE(png.save(folder() + "xls.png", "PNG"));
        ASSERT_TRUE(png.save(temp.file("outside.png"), "PNG"));
    }
    // Ends in a slash because file names are appended directly.
    QString folder() const { return temp.path() + "/Icons/"; }

    testsupport::TempFolder temp;
    ImageList images{QSize(32, 32)};
};

TEST_F(Icons, MissingPictureGetsNoIndexAndTheNextRowStillGetsItsOwn)
{
    TDateiIcons icons(images, folder());
    // The blanks around name and extension in the first row are trimmed, as the lookups below
    // show. A missing picture does not count as a failure, so the result is still 0.
    EXPECT_EQ(icons.DateiIconsEinlesen({{10, " pdf.png ", " .pdf "}, {11, "fehlt.png", ".doc"}, {12, "xls.png", ".xlsx;.xlsm"}}),
              0);
    EXPECT_EQ(images.count(), 2);
    EXPECT_EQ(icons.HoleImageListIndexZuIconID(10), 0);
    EXPECT_EQ(icons.HoleImageListIndexZuIconID(11), -1);
    // Row 12 gets image 1, not 2: the row without a picture takes no place in the image list. Icon
    // ids and image indexes therefore have to be converted, never mixed.
    EXPECT_EQ(icons.HoleImageListIndexZuIconID(12), 1);
    EXPECT_EQ(icons.HoleImageListIndexZuIconID(0), -1);
    EXPECT_EQ(icons.HoleDateiIconIDZuIndex(1), 12);
    EXPECT_EQ(icons.HoleDateiIconIDZuIndex(5), 0);
    EXPECT_EQ(icons.HoleDateiIconIDZuDateiendung(".PDF"), 10);
    // Whole extensions: ".xls" is not ".xlsx".
    EXPECT_EQ(icons.HoleDateiIconIDZuDateiendung(".xls"), 0);
    EXPECT_EQ(icons.HoleDateiIconIDZuDateiendung(".xlsm"), 12);
    EXPECT_EQ(icons.HoleDateiIconIDZuDateiendung(""), 0);

    PickItemList items;
    EXPECT_EQ(icons.ComboboxFuellen(items), 0);
    // Row 11 has no picture and is not offered for choice.
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items.at(1).value.toInt(), 12);
    EXPECT_EQ(items.at(1).imageIndex, 1);

    // A table without rows keeps the icons loaded before.
    EXPECT_EQ(icons.DateiIconsEinlesen({}), 254);
    EXPECT_EQ(images.count(), 2);
    // The assignments still hold all three rows, including the one without a picture.
    EXPECT_EQ(icons.Zuordnungen().size(), 3);
}

// The icon table and its dialog keep several extensions as ".xls|.xlsx|.ods|" (the shipped
// rows, a trailing bar as the dialog may have left it): each of them names the icon.
TEST_F(Icons, AnExtensionOfAStoredBarListNamesItsIcon)
{
    TDateiIcons icons(images, folder());
    ASSERT_EQ(icons.DateiIconsEinlesen({{1, "pdf.png", ".pdf"}, {3, "xls.png", ".xls|.xlsx|.ods|"}}), 0);
    for (const char *endung : {".xls", ".xlsx", ".ODS"})
        EXPECT_EQ(icons.HoleDateiIconIDZuDateiendung(QString::fromLatin1(endung)), 3) << endung;
    // .xlsx is in the list, but .xlsm is a different whole extension and finds nothing.
    EXPECT_EQ(icons.HoleDateiIconIDZuDateiendung(".xlsm"), 0);
    EXPECT_EQ(icons.HoleDateiIconIDZuDateiendung(".pdf"), 1);
}

TEST_F(Icons, IconNamesCannotLeaveTheIconFolder)
{
    TDateiIcons icons(images, folder());
    // Tries a step upwards, a full path and a bare ".."; these rows end up without an image, like
    // a missing picture, and loading goes on to the good fourth row.
    EXPECT_EQ(icons.DateiIconsEinlesen({{1, "../outside.png", ".a"}, {2, temp.file("outside.png"), ".b"},
                                        {3, "..", ".c"}, {4, "pdf.png", ".d"}}),
              0);
    EXPECT_EQ(images.count(), 1);
    EXPECT_EQ(icons.HoleImageListIndexZuIconID(1), -1);
    EXPECT_EQ(icons.HoleImageListIndexZuIconID(2), -1);
    EXPECT_EQ(icons.HoleImageListIndexZuIconID(4), 0);

    // A link inside the folder that points outside is refused too.
    ASSERT_TRUE(QFile::link(temp.file("outside.png"), folder() + "link.png"));
    EXPECT_EQ(icons.DateiIconsEinlesen({{5, "link.png", ".e"}}), 0);
    // A read with rows replaces the earlier images: the one from the first call is gone.
    EXPECT_EQ(images.count(), 0);
}

TEST_F(Icons, DamagedPictureEndsTheLoadingAndKeepsWhatWasRead)
{
    testsupport::TempFolder t;
    QFile bad(folder() + "bad.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a png");
    // Closing writes the buffered bytes to disk before the loader opens the file.
    bad.close();
    TDateiIcons icons(images, folder());
    // Row 1 is kept, row 2 cannot be decoded and ends the loading with 253, and row 3 is not
    // reached although its picture is good. A missing file, by contrast, is merely passed over.
    EXPECT_EQ(icons.DateiIconsEinlesen({{1, "pdf.png", ".pdf"}, {2, "bad.png", ".x"}, {3, "xls.png", ".xls"}}), 253);
    EXPECT_EQ(images.count(), 1);
    EXPECT_EQ(icons.HoleDateiIconIDZuDateiendung(".xls"), 0);
    EXPECT_EQ(icons.HoleDateiIconIDZuDateiendung(".pdf"), 1);
    PickItemList items;
    ImageList none;
    TDateiIcons empty(none, folder());
    // Nothing was loaded, so there is nothing to offer and 254 comes back.
    EXPECT_EQ(empty.ComboboxFuellen(items), 254);
}
