// The user's favourites: the enciphered file, list views, captions to areas and actions.

#include "FavoritenFixture.h"

#include "02_Bewegungsdaten/16_Uebersicht/uUN_Favoriten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "platform/ui/DialogSeam.h"

#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

QStringList namen(const TFavoriten &f)
{
    QStringList n;
    for (const TFavoritenItem &i : f.Liste())
        n << i.Name;
    return n;
}

QStringList namen(const QListWidget &l)
{
    QStringList n;
    for (int i = 0; i < l.count(); ++i)
        n << l.item(i)->text();
    return n;
}

// fx is declared before f, so the global state is there when the list is built and still there
// when it is destroyed.
class Favoriten : public ::testing::Test
{
protected:
    // Registered actions hold references to local variables of the test, so they have to be gone
    // before another test could run them.
    void TearDown() override { FavoritAktionenEntfernen(); }
    FavoritenFixture fx;
    TFavoriten f;
};

TEST_F(Favoriten, ReadingDropsBlankAndDuplicateCaptionsAndEnciphersAPlainFile)
{
    // Section 1 repeats section 0 in another case and section 2 has only blanks, so both go.
    // Sections 0 and 3 stay.
    fx.klarSchreiben("[Eintrag 0]\nName=Kunden - Übersicht\nImageIndex=1\nPosition=0\n"
                     "[Eintrag 1]\nName=KUNDEN - ÜBERSICHT\nImageIndex=1\n"
                     "[Eintrag 2]\nName=   \n"
                     "[Eintrag 3]\nName=Rechnungen - Neu\n");
    EXPECT_EQ(f.HoleFavoritenAusDatei(), 0);
    EXPECT_EQ(namen(f), QStringList({QStringLiteral("Kunden - Übersicht"), QStringLiteral("Rechnungen - Neu")}));
    // Missing keys: no picture, the section's place.
    EXPECT_EQ(f.Liste()[1].ImageIndex, -1);
    // The second entry of the list still gets 3, the number in "[Eintrag 3]", not its place after
    // the dropped ones.
    EXPECT_EQ(f.Liste()[1].Position, 3);
    // Reading alone has rewritten the file; nothing was saved explicitly here.
    EXPECT_NE(fx.ersteZeile(), QByteArray("[Eintrag 0]"));
    // Enciphered bytes may begin with a line break, so the whole file is looked at.
    QFile datei(fx.datei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    // Without this an empty file would pass the next check.
    EXPECT_FALSE(inhalt.isEmpty());
    EXPECT_FALSE(inhalt.contains("Rechnungen - Neu"));
    // Read again from the enciphered file: the same list.
    TFavoriten wieder;
    EXPECT_EQ(wieder.HoleFavoritenAusDatei(), 0);
    EXPECT_EQ(namen(wieder), namen(f));
}

TEST_F(Favoriten, SeparatorsInARowBothSurviveAWriteAndARead)
{
    const QString t = FavoritenTrennlinie();
    ASSERT_EQ(t.size(), 116);
    // Each entry is caption, picture and position. The two separators have the same caption, yet
    // the dropping of duplicates must spare them.
    f.setListe({{QStringLiteral("Umsatz"), 38, 0}, {t, -1, 1}, {t, -1, 2}, {QStringLiteral("Rohertrag"), 44, 7}});
    EXPECT_EQ(f.SpeichereFavoritenInDatei(), 0);
    EXPECT_NE(fx.ersteZeile(), QByteArray("[Eintrag 0]"));
    TFavoriten wieder;
    EXPECT_EQ(wieder.HoleFavoritenAusDatei(), 0);
    EXPECT_EQ(namen(wieder), QStringList({QStringLiteral("Umsatz"), t, t, QStringLiteral("Rohertrag")}));
    EXPECT_EQ(wieder.Liste()[3].ImageIndex, 44);
    // The stored place, not the section's.
    EXPECT_EQ(wieder.Liste()[3].Position, 7);
}

TEST_F(Favoriten, MissingFileEmptiesTheListAndAnEmptyListSavedReadsBackEmpty)
{
    // The list is filled first, so that an empty one afterwards is the work of the read. The same
    // is done before the last read below.
    f.setListe({{QStringLiteral("Umsatz"), 38, 0}});
    EXPECT_EQ(f.HoleFavoritenAusDatei(), 254);
    EXPECT_TRUE(f.Liste().isEmpty());

    f.setListe({{QStringLiteral("Umsatz"), 38, 0}});
    ASSERT_EQ(f.SpeichereFavoritenInDatei(), 0);
    f.setListe({});
    // Saving an empty list answers -1 but still writes a file, with a single section that has a
    // Name key. Reading that file succeeds and yields no entry.
    EXPECT_EQ(f.SpeichereFavoritenInDatei(), -1);
    ASSERT_TRUE(QFile::exists(fx.datei()));
    SettingsText inhalt;
    ASSERT_EQ(formstorage::load(fx.datei(), QStringLiteral("[Eintrag 0]"), inhalt), 0);
    EXPECT_EQ(inhalt.sections(), QStringList({QStringLiteral("Eintrag 0")}));
    EXPECT_TRUE(inhalt.hasValue(QStringLiteral("Eintrag 0"), QStringLiteral("Name")));
    EXPECT_NE(fx.ersteZeile(), QByteArray("[Eintrag 0]"));
    f.setListe({{QStringLiteral("Umsatz"), 38, 0}});
    EXPECT_EQ(f.HoleFavoritenAusDatei(), 0);
    EXPECT_TRUE(f.Liste().isEmpty());
}

TEST_F(Favoriten, FileNameCarriesTheUserIdAsTheFormatWritesIt)
{
    EXPECT_TRUE(TFavoriten::DateiName().endsWith(QStringLiteral("/Settings/Favorites.00003")));
    // The sign comes on top of the five digits: -102 becomes -00102.
    Global()->glBenutzer->bnID = -102;
    EXPECT_TRUE(TFavoriten::DateiName().endsWith(QStringLiteral("/Settings/Favorites.-00102")));
    // Without a settings folder nothing is written anywhere.
    Global()->glPfade->pfSettings.clear();
    EXPECT_TRUE(TFavoriten::DateiName().isEmpty());
    TFavoriten f;
    f.setListe({{QStringLiteral("Umsatz"), 38, 0}});
    // Without a file name the save gives 255, which differs from the -1 of an empty list.
    EXPECT_EQ(f.SpeichereFavoritenInDatei(), 255);
}

TEST_F(Favoriten, EveryActionHasItsIndexAndItsRight)
{
    const struct
    {
        const char *bezeichnung;
        int index;
        const char *recht;
    } aktionen[] = {
        {"Kunden - Neu", 1000, "xKunden_Neu"},
        {"Lieferanten - Neu", 1001, "xLieferanten_Neu"},
        {"Produkte - Neu", 1004, "xProdukte_Neu"},
        {"Briefe - Neu", 1100, "xBriefe_Neu"},
        {"Angebote - Neu", 1200, "xAngebote_Neu"},
        {"Aufträge - Neu", 1201, "xAuftraege_Neu"},
        {"Lieferscheine - Neu", 1202, "xLieferscheine_Neu"},
        {"Rechnungen - Neu", 1300, "xRechnungen_Neu"},
        {"Gutschriften - Neu", 1301, "xGutschriften_Neu"},
        {"Mahnungen - Neu", 1302, "xMahnungen_Neu"},
        {"Zahlungen - Neu", 1303, "xZahlungen_Neu"},
        {"Datensicherung erstellen", 1400, "xSonstiges_DatensicherungDurchfuehren"},
        {"Daten wiederherstellen", 1401, "xSonstiges_DatenwiederherstellungDurchfuehren"},
        {"Preisanfragen - Neu", 1500, "xPreisanfragen_Neu"},
        {"Bestellungen - Neu", 1501, "xBestellungen_Neu"},
        {"Inventur - Neu", 1600, "xInventuren_Neu"},
    };
    // Answers the message that a refused action shows; without it a real dialog would wait for a
    // user.
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    for (const auto &a : aktionen) {
        EXPECT_EQ(TFavoriten::HoleIndexDerAuszufuehrendenAktion(QString::fromUtf8(a.bezeichnung)), a.index) << a.bezeichnung;
        int gelaufen = 0;
        FavoritAktionRegistrieren(a.index, [&] { ++gelaufen; return false; });
        // All other rights stay granted, so a refusal proves that exactly this right guards the
        // action. Once it is given back, the action has to run once.
        fx.recht(a.recht, false);
        EXPECT_EQ(TFavoriten::ActionNeuZuIndexAusfuehren(a.index), fvaKeinRecht) << a.bezeichnung;
        EXPECT_EQ(gelaufen, 0) << a.bezeichnung;
        fx.recht(a.recht, true);
        EXPECT_EQ(TFavoriten::ActionNeuZuIndexAusfuehren(a.index), fvaErledigt) << a.bezeichnung;
        EXPECT_EQ(gelaufen, 1) << a.bezeichnung;
    }
}

TEST_F(Favoriten, CaptionsMapToAreasAndActionsWithoutRegardToTheCaseOfAToZ)
{
    // Only A to Z are compared without case. "KUNDEN - ÜBERSICHT" is found because its Ü is the
    // same letter as in the stored caption, while "Kunden - übersicht" with a small ü gives -1.
    const struct
    {
        const char *bezeichnung;
        int index;
    } faelle[] = {
        {"rechnungen - neu", 1300},      {"Kunden - Übersicht", 1},         {"KUNDEN - ÜBERSICHT", 1},
        {"Zahlungen - Übersicht", 15},   {"Firmenübersicht", 7},            {"Daten wiederherstellen", 1401},
        {"Inventur - Neu", 1600},        {"Lieferscheine - Übersicht", 11}, {"Auftragseingang", 26},
        {"Kunden - übersicht", -1},      {"Unbekannt", -1},                 {"", -1},
    };
    for (const auto &c : faelle)
        EXPECT_EQ(TFavoriten::HoleIndexDerAuszufuehrendenAktion(QString::fromUtf8(c.bezeichnung)), c.index) << c.bezeichnung;
    EXPECT_EQ(TFavoriten::HoleIndexDerAuszufuehrendenAktion(FavoritenTrennlinie()), -1);

    // Two areas share this caption, so it can lead back to only one of them.
    EXPECT_EQ(TFavoriten::HoleBezeichnungDerAuszufuehrendenAktion(iabKassenbuch), QStringLiteral("Zahlungen - Übersicht"));
    EXPECT_EQ(TFavoriten::HoleBezeichnungDerAuszufuehrendenAktion(iabZahlungen), QStringLiteral("Zahlungen - Übersicht"));
    EXPECT_EQ(TFavoriten::HoleBezeichnungDerAuszufuehrendenAktion(iabRechnungen), QStringLiteral("Rechnungen - Übersicht"));
    for (int leer : {int(iabUnbekannt), int(iabBenutzerAnmeldung), 35, -1})
        EXPECT_TRUE(TFavoriten::HoleBezeichnungDerAuszufuehrendenAktion(leer).isEmpty()) << leer;
    // Every area of 1 to 34 but the logon has its caption, and it maps back to the area.
    for (int b = 1; b <= 34; ++b) {
        // The logon has no caption, and the caption of iabKassenbuch leads back to the other area
        // that shares it, so neither would survive the round trip.
        if (b == iabBenutzerAnmeldung || b == iabKassenbuch)
            continue;
        const QString n = TFavoriten::HoleBezeichnungDerAuszufuehrendenAktion(b);
        EXPECT_EQ(TFavoriten::HoleIndexDerAuszufuehrendenAktion(n), b) << b;
    }
}

TEST_F(Favoriten, AnActionRunsItsEntryOnlyWithItsRight)
{
    int rechnungen = 0;
    FavoritAktionRegistrieren(1300, [&] { ++rechnungen; return false; });
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);

    // Goes the whole way from a caption in small letters through its index to the registered
    // action.
    EXPECT_EQ(TFavoriten::ActionNeuZuIndexAusfuehren(TFavoriten::HoleIndexDerAuszufuehrendenAktion(QStringLiteral("rechnungen - neu"))),
              fvaErledigt);
    EXPECT_EQ(rechnungen, 1);
    // An action that is allowed runs without any message.
    EXPECT_TRUE(antworten.requests().isEmpty());

    fx.recht("xRechnungen_Neu", false);
    EXPECT_EQ(TFavoriten::ActionNeuZuIndexAusfuehren(1300), fvaKeinRecht);
    // Still 1: the refused call did not reach the action, and the single request that follows is
    // its message.
    EXPECT_EQ(rechnungen, 1);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().caption, QStringLiteral("Fehlende Rechte..."));

    // An index outside the table does nothing.
    EXPECT_EQ(TFavoriten::ActionNeuZuIndexAusfuehren(1305), fvaUnbekannt);
    // 12 lies in the range of the areas, and this call runs only actions.
    EXPECT_EQ(TFavoriten::ActionNeuZuIndexAusfuehren(12), fvaUnbekannt);
}

TEST_F(Favoriten, ARestoreThatMetAnOlderVersionAsksForARestart)
{
    bool aelter = true;
    // What the action returns decides the answer: true asks for a restart, false means done. The
    // variable is captured by reference, so changing it below changes the next run without
    // registering again.
    FavoritAktionRegistrieren(1401, [&] { return aelter; });
    EXPECT_EQ(TFavoriten::ActionNeuZuIndexAusfuehren(1401), fvaNeustartErforderlich);
    aelter = false;
    EXPECT_EQ(TFavoriten::ActionNeuZuIndexAusfuehren(1401), fvaErledigt);
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    fx.recht("xSonstiges_DatenwiederherstellungDurchfuehren", false);
    // Set back to true, so that an action run in spite of the missing right would show up as a
    // request for a restart.
    aelter = true;
    EXPECT_EQ(TFavoriten::ActionNeuZuIndexAusfuehren(1401), fvaKeinRecht);
}

TEST_F(Favoriten, ListViewsLeaveOutTheStartPageThereAndOrderIntakeEverywhere)
{
    // The order intake is written in small letters and still has to be left out of both views.
    f.setListe({{QStringLiteral("Firmenübersicht"), 7, 0},
                {QStringLiteral("auftragseingang"), 38, 1},
                {QStringLiteral("Rechnungen - Übersicht"), 12, 2}});
    QListWidget haupt, start;
    EXPECT_EQ(f.FuelleFavoritenIncxListView(nullptr, faoHauptfenster), 254);
    EXPECT_EQ(f.FuelleFavoritenIncxListView(&haupt, faoHauptfenster), 0);
    EXPECT_EQ(namen(haupt), QStringList({QStringLiteral("Firmenübersicht"), QStringLiteral("Rechnungen - Übersicht")}));
    EXPECT_FALSE(haupt.item(1)->icon().isNull());
    f.FuelleFavoritenIncxListView(&start, faoFirmenuebersicht);
    // The start page does not list itself, so of the three entries only the invoices remain.
    EXPECT_EQ(namen(start), QStringList({QStringLiteral("Rechnungen - Übersicht")}));

    // Taken back, the list is what the view shows, positions by the items' order.
    EXPECT_EQ(f.UebernehmeFavoritenVoncxListView(nullptr), 254);
    EXPECT_EQ(f.UebernehmeFavoritenVoncxListView(&haupt), 0);
    EXPECT_EQ(namen(f), namen(haupt));
    // The picture number 12 comes back through the view's item, while the position changes from 2
    // to 1 because the order intake is no longer in between.
    EXPECT_EQ(f.Liste()[1].ImageIndex, 12);
    EXPECT_EQ(f.Liste()[1].Position, 1);
}

TEST(FavoritenBilder, EveryPictureOfTheEditorHasAnIcon)
{
    // The numbers have gaps: those left out, such as 3 or 14, are not checked. -1, the value of an
    // entry without a picture, has to give a null icon.
    for (int i : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 19, 20, 21, 22, 23, 25, 27, 28, 29, 30, 31, 33, 34, 35, 36, 37,
                  38, 39, 40, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53})
        EXPECT_FALSE(FavoritenBild(i).isNull()) << i;
    EXPECT_TRUE(FavoritenBild(-1).isNull());
}

} // namespace
