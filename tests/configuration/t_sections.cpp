/*
 * Tests single settings sections on their own, without a TKonfiguration around them. The setters
 * are checked for their ranges and result codes, the PDF section for its font list, which lives in
 * a file per user next to the settings rows, and the fax section for the way it joins markers and
 * number. Rows are written through a TDatenSchreiber that the caller prepares and ends; without
 * one a section answers 255. The grid section turns switches into the list of properties to be
 * stored for a view.
 */
#include "SettingsFixture.h"

#include "configuration/uUN_AusgabeEinstellungen.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "configuration/uUN_GridEinstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridView.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ferolt::configuration;
using testsupport::SettingsFixture;

namespace {

TEST(OutputSettings, SettersRefuseOutOfRangeValues)
{
    TAnzahlKopien k;
    EXPECT_EQ(k.SetzeAnzahlKopien(0, 0), 254);
    // Copy counts run from 1 to 255, so 0 and 256 are refused and 255 is just accepted.
    EXPECT_EQ(k.SetzeAnzahlKopien(256, 0), 254);
    EXPECT_EQ(k.SetzeAnzahlKopien(255, 0), 0);
    EXPECT_EQ(k.SetzeAnzahlKopien(4, 4), 0);
    EXPECT_EQ(k.SetzeAnzahlKopien(6, 9), 0); // outside the dialog's order: nothing set
    EXPECT_EQ(k.Angebote(), 255);
    EXPECT_EQ(k.Mahnungen(), 4);
    // Kind 5 reads what was set at index 4, because the getter counts kinds of document and not
    // dialog positions. Kind 10 is unknown and gives one copy.
    EXPECT_EQ(k.HoleAnzahlKopienZuVorgangsArt(5), 4);
    EXPECT_EQ(k.HoleAnzahlKopienZuVorgangsArt(10), 1);

    TPDFErstellung p;
    EXPECT_EQ(p.SetzeIndexFarbtiefe(256, 0), 254);
    EXPECT_EQ(p.SetzeIndexFarbtiefe(0, 0), 254);
    // The second argument selects the use, 1 for e-mail and 2 for the archive. A depth of 24 bits
    // then maps to the image format RGB888, with 8 bits for each colour.
    EXPECT_EQ(p.SetzeIndexFarbtiefe(24, 2), 0);
    EXPECT_EQ(p.SetzePixelPerInch(0, 1), 254);
    EXPECT_EQ(p.SetzePixelPerInch(300, 1), 0);
    EXPECT_EQ(p.peAF_RechnungsArchiv.IndexFarbtiefe, 24);
    EXPECT_EQ(p.peAF_EmailVersand.PixelPerInch, 300);
    EXPECT_EQ(p.ImagePixelFormat_RechnungsArchiv(), QImage::Format_RGB888);
    EXPECT_EQ(p.SetzePDFErzeugungsArt(3), 0);
    EXPECT_EQ(p.ErzeugungsArt(), peaEigenerDruckertreiber);
    EXPECT_EQ(p.SetzeGewaehlteSchriftarten(nullptr), 254);
    // Blank and empty names are dropped, so one of the three entries remains. A null list is
    // refused instead of being taken as an empty one.
    const QStringList fonts = {QStringLiteral("DejaVu Sans"), QStringLiteral("  "), QString()};
    EXPECT_EQ(p.SetzeGewaehlteSchriftarten(&fonts), 0);
    EXPECT_EQ(p.ListeGewahlteSchriftarten, QStringList{QStringLiteral("DejaVu Sans")});

    TScannerEinstellungen s;
    EXPECT_EQ(s.SetzeFarbtiefe(-1), 254);
    EXPECT_EQ(s.SetzeFarbtiefe(256), 254);
    // Unlike the PDF depths, a scanner depth of 0 is valid, which makes the range 0 to 255.
    EXPECT_EQ(s.SetzeFarbtiefe(0), 0);
    EXPECT_EQ(s.SetzeAufloesung(0, 0), 254);
    // Argument 1 sets the width, 0 addresses the height.
    EXPECT_EQ(s.SetzeAufloesung(600, 1), 0);
    EXPECT_EQ(s.StandardAufloesungBreite(), 600);
    EXPECT_EQ(s.SetzeStandardGrafikFormat(QStringLiteral("   ")), 254);
}

TEST(OutputSettings, FontListFileNames)
{
    // The number is padded to five digits and a minus sign comes on top of them: -102 becomes
    // -00102 and 7 becomes 00007.
    EXPECT_EQ(TPDFErstellung::SchriftartenDateiName(-102), QStringLiteral("Fonts.-00102.fnt"));
    EXPECT_EQ(TPDFErstellung::SchriftartenDateiName(7), QStringLiteral("Fonts.00007.fnt"));
}

// Works with font list files in the fixture's settings folder. The file of user -102 is the
// template for the other users.
class FontList : public ::testing::Test
{
protected:
    QString file(int user) { return f.settings.file(TPDFErstellung::SchriftartenDateiName(user)); }
    SettingsFixture f;
};

TEST_F(FontList, MissingFileIsCopiedFromTheTemplate)
{
    f.settings.write(TPDFErstellung::SchriftartenDateiName(-102), "Arial\nCourier\n");
    TPDFErstellung p;
    // User 7 has no file yet. Loading copies the template to that user's name and reads the list
    // from it, so the file exists afterwards.
    p.PDFEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_EQ(p.ListeGewahlteSchriftarten, (QStringList{QStringLiteral("Arial"), QStringLiteral("Courier")}));
    EXPECT_TRUE(QFileInfo::exists(file(SettingsFixture::User)));
    EXPECT_EQ(p.DateiNameDerGewaehltenSchriftarten(), file(SettingsFixture::User));
}

TEST_F(FontList, BlankFileIsReplacedExceptForTheTemplateUser)
{
    f.settings.write(TPDFErstellung::SchriftartenDateiName(-102), "Arial\n");
    // Blanks and line breaks alone count as an empty list, so loading brings the template back
    // instead of keeping an empty selection.
    f.settings.write(TPDFErstellung::SchriftartenDateiName(SettingsFixture::User), " \n\n");
    TPDFErstellung p;
    p.PDFEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_EQ(p.ListeGewahlteSchriftarten, QStringList{QStringLiteral("Arial")});

    // The list is saved with the section, also without a settings writer.
    const QStringList neu = {QStringLiteral("Courier")};
    p.SetzeGewaehlteSchriftarten(&neu);
    // 255 reports the missing writer for the rows, yet the file is written: the next line finds
    // the new list with a line break at its end.
    EXPECT_EQ(p.PDFEinstellungenInDatenbankSpeichern(nullptr, nullptr), 255);
    EXPECT_EQ(testsupport::readFile(file(SettingsFixture::User)), QByteArray("Courier\n"));

    // From here the current user is the template user itself. There is no other file to copy from,
    // so its blank list stays blank.
    currentuser::setSource([] { return -102; });
    f.settings.write(TPDFErstellung::SchriftartenDateiName(-102), "\n");
    TPDFErstellung vorlage;
    vorlage.PDFEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_TRUE(vorlage.ListeGewahlteSchriftarten.join(QString()).trimmed().isEmpty());
}

TEST(FaxDriver, NumbersAreWrappedByJoining)
{
    // The printer names come from a function, so the test does not depend on the printers of the
    // machine.
    TFaxDruckerTreiber t([] { return QStringList{QStringLiteral("DEFAULT"), QStringLiteral("Screen"), QStringLiteral("Fax")}; });
    struct Case { const char *vorne, *hinten, *nummer, *erwartet; };
    const Case cases[] = {
        {"  @@NUMMER ", " @@  ", " 0711 123", "@@NUMMER  0711 123 @@"},
        {"", "", " 0711 ", " 0711 "},
        {"%s%d ", "%", "0711", "%s%d 0711%"}, // marker text is never a pattern
    };
    // Markers lose the blanks on their outer side and the number is left alone. In the first case
    // the front marker keeps its trailing blank and the number its leading one, which gives two
    // blanks in the result.
    for (const Case &c : cases) {
        t.setMerkmalVorne(QString::fromLatin1(c.vorne));
        t.setMerkmalHinten(QString::fromLatin1(c.hinten));
        EXPECT_EQ(t.FormatiereFaxNummer(QString::fromLatin1(c.nummer)), QString::fromLatin1(c.erwartet)) << c.vorne;
    }
    t.setMerkmalVorne(QStringLiteral(" [["));
    t.setMerkmalHinten(QStringLiteral("]] "));
    // For printing, %s stands in place of the number between the trimmed markers.
    EXPECT_EQ(t.FaxNummerFuerDruck(), QStringLiteral("[[%s]]"));
    // The static form trims the joined text instead. The blank after 0711 stays because a marker
    // follows it; without markers both outer blanks go.
    EXPECT_EQ(TFaxDruckerTreiber::FormatiereFaxNummer(QStringLiteral("0711 "), QStringLiteral(" <"), QStringLiteral("> ")),
              QStringLiteral("<0711 >"));
    EXPECT_EQ(TFaxDruckerTreiber::FormatiereFaxNummer(QStringLiteral(" 0711 "), QString(), QString()), QStringLiteral("0711"));

    ferolt::ui::PickItemList items;
    EXPECT_EQ(t.ComboboxFuellen(items), 0);
    // DEFAULT and Screen are left out of the choice, and an entry asking for a selection comes
    // first.
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("(Druckertreiber auswählen)"), QStringLiteral("Fax")}));
}

TEST(FaxDriver, RowsRoundTripForTheUserOnly)
{
    SettingsFixture f;
    f.local(0, 63, QStringLiteral("Fax von Benutzer 0"));
    TFaxDruckerTreiber t([] { return QStringList(); });
    t.FaxDruckerTreiberAusDatenbankHolen(nullptr);
    EXPECT_TRUE(t.DruckerName().isEmpty());
    t.setDruckerName(QStringLiteral("Fax"));
    t.setMerkmalVorne(QStringLiteral("@F "));
    // Without a writer the call answers 255, so the same values are stored again with a prepared
    // one.
    EXPECT_EQ(t.FaxDruckerTreiberInDatenbankSpeichern(nullptr, nullptr), 255);
    auto w = TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("SYS_SETTINGS_LOCAL"));
    EXPECT_EQ(t.FaxDruckerTreiberInDatenbankSpeichern(nullptr, w.get()), 0);
    TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(w));
    // A new object proves that the values come from the rows. The row of user 0 does not take part
    // in either load.
    TFaxDruckerTreiber r([] { return QStringList(); });
    r.FaxDruckerTreiberAusDatenbankHolen(nullptr);
    EXPECT_EQ(r.DruckerName(), QStringLiteral("Fax"));
    EXPECT_EQ(r.MerkmalVorne(), QStringLiteral("@F "));
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_LABEL from SYS_SETTINGS_LOCAL where SETTING_TYPE = 64 and USERID = 7")),
              QStringLiteral("Faxmerkmal vorne"));
}

TEST(GridSettings, StoredPropertiesPerViewAndLevel)
{
    TGridEinstellungen g;
    EXPECT_STREQ(GridStoredPropertySwitches::dbBandedTableViewProperties[4], "ColIndex");
    grid::GridView table(grid::ViewKind::DBTable, QStringLiteral("t"));
    grid::GridView banded(grid::ViewKind::DBBandedTable, QStringLiteral("b"));
    grid::GridView card(grid::ViewKind::DBCard, QStringLiteral("c"));
    QStringList l{QStringLiteral("alt")};

    // A null view or a null list gives 254, and the list passed in keeps its old content.
    EXPECT_EQ(g.SpeicherOptionenDerGridsHolen(nullptr, 0, &l), 254);
    EXPECT_EQ(g.SpeicherOptionenDerGridsHolen(&table, 0, nullptr), 254);
    EXPECT_EQ(l, QStringList{QStringLiteral("alt")});
    // The second argument is the level, with 0 for the view itself and 1 for its bands. A level
    // the view does not have leaves the list as it was instead of emptying it.
    g.SpeicherOptionenDerGridsHolen(&table, 1, &l);
    EXPECT_EQ(l, QStringList{QStringLiteral("alt")}); // no bands in a table view

    // A valid level replaces the list, so the old entry is gone. PreviewVisible appears although
    // no switch has been set.
    g.SpeicherOptionenDerGridsHolen(&table, 0, &l);
    EXPECT_EQ(l, QStringList{QStringLiteral("PreviewVisible")});
    g.geSetzeDBTableViewEinstellungen(3, true);
    g.geSetzeDBTableViewEinstellungen(7, true); // ignored
    EXPECT_FALSE(g.geHoleDBTableViewEinstellungen(7));
    g.SpeicherOptionenDerGridsHolen(&table, 2, &l);
    EXPECT_EQ(l, (QStringList{QStringLiteral("Width"), QStringLiteral("Visible"), QStringLiteral("WasVisibleBeforeGrouping")}));

    g.geSetzeDBBandedTableViewEinstellungen(0, true);
    g.SpeicherOptionenDerGridsHolen(&banded, 0, &l);
    EXPECT_EQ(l, (QStringList{QStringLiteral("GroupByBox"), QStringLiteral("Preview")}));
    // A banded view does have level 1, and with the same switch it yields a list of its own for
    // the bands.
    g.SpeicherOptionenDerGridsHolen(&banded, 1, &l);
    EXPECT_EQ(l, (QStringList{QStringLiteral("Visible"), QStringLiteral("BandIndex"), QStringLiteral("ColIndex")}));

    g.geSetzeDBCardViewEinstellungen(0, true);
    g.geSetzeDBCardViewEinstellungen(3, true);
    // Two switches are on, but a call returns the properties of the level asked for: CardWidth
    // belongs to level 0 and is missing from the list for level 2.
    g.SpeicherOptionenDerGridsHolen(&card, 0, &l);
    EXPECT_EQ(l, QStringList{QStringLiteral("CardWidth")});
    g.SpeicherOptionenDerGridsHolen(&card, 2, &l);
    EXPECT_EQ(l, (QStringList{QStringLiteral("Index"), QStringLiteral("BeginsLayer"), QStringLiteral("Visible"),
                              QStringLiteral("WasVisibleBeforeGrouping")}));
}

} // namespace
