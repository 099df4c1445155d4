/*
 * Checks the catalogue of user rights against the TBenutzerrechte record it describes. A catalogue
 * entry ties a right's number and kind to a pointer to member, so the tests can walk the table and
 * read the matching flag in a record. A new record grants nothing; RechteZuruecksetzen() switches
 * on the fixed rights and RechtIDErteilen() adds single ones by number. The last test follows such
 * grants into AnsichtsBereichRechtPruefen(), which decides on a work area from the same record.
 */
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(Rights, CatalogueHoldsEveryRightOnceWithItsKind)
{
    const auto &k = BenutzerrechteKatalog();
    // The kinds counted below must add up to this size: 223 + 12 + 55 = 290. A new entry therefore
    // changes this number, one of the three counts and the number of names.
    ASSERT_EQ(k.size(), 290u);
    int perID = 0, fixed = 0, never = 0;
    QSet<QString> names;
    QSet<int> ids;
    for (const auto &e : k) {
        names.insert(QString::fromLatin1(e.FeldName));
        switch (e.Art) {
        case rkRechtID: ++perID; EXPECT_GT(e.RechtID, 0) << e.FeldName; break;
        case rkImmer: ++fixed; break;
        case rkNie: ++never; EXPECT_EQ(e.RechtID, 0) << e.FeldName; break;
        }
        if (e.RechtID > 0) {
            EXPECT_FALSE(ids.contains(e.RechtID)) << e.RechtID;
            ids.insert(e.RechtID);
            // Compares addresses, not contents: the lookup must return the element of the very
            // container BenutzerrechteKatalog() refers to, so a copy fails here.
            EXPECT_EQ(BenutzerrechtZuRechtID(e.RechtID), &e);
        }
        EXPECT_FALSE(e.BereichText.isEmpty());
        EXPECT_FALSE(e.AktionText.isEmpty());
    }
    EXPECT_EQ(perID, 223);
    EXPECT_EQ(fixed, 12);
    EXPECT_EQ(never, 55);
    EXPECT_EQ(names.size(), 290);
    EXPECT_EQ(BenutzerrechtZuRechtID(1005), nullptr);
    // 0 finds nothing although the rkNie entries carry it as their RechtID.
    EXPECT_EQ(BenutzerrechtZuRechtID(0), nullptr);
}

TEST(Rights, FieldsMapToTheirRightIDs)
{
    struct Case { int id; TBenutzerrecht TBenutzerrechte::*feld; };
    const Case cases[] = {
        {1000, &TBenutzerrechte::xKunden_ListeAnzeigen},
        {1113, &TBenutzerrechte::xLieferanten_Adressen_Loeschen},
        {1607, &TBenutzerrechte::xBriefe_VorschauAnzeigen},
        {1908, &TBenutzerrechte::xLieferscheine_BetraegeEinsehen},
        {2010, &TBenutzerrechte::xRechnungen_Stornieren},
        {2108, &TBenutzerrechte::xMahnungen_Neu},
        {2101, &TBenutzerrechte::xMahnungen_Bearbeiten},
        {3200, &TBenutzerrechte::xSonstiges_DatensicherungDurchfuehren},
        {3612, &TBenutzerrechte::xDrucklayoutWerkstatt_Anzeigen},
        {4211, &TBenutzerrechte::xBestellungen_Entsperren},
        {4803, &TBenutzerrechte::xBestandsuebersicht_VorschauAnzeigen},
    };
    for (const auto &c : cases) {
        const TBenutzerrechtEintrag *e = BenutzerrechtZuRechtID(c.id);
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(e->Feld, c.feld) << c.id;
    }
}

TEST(Rights, ResetGrantsOnlyTheTwelveFixedRights)
{
    TBenutzerrechte r;
    // Even the fixed rights are off at first, so the twelve counted later come from the reset.
    for (const auto &e : BenutzerrechteKatalog())
        EXPECT_FALSE((r.*e.Feld).RechtErteilt) << e.FeldName;
    r.RechteZuruecksetzen();
    int granted = 0;
    for (const auto &e : BenutzerrechteKatalog())
        granted += (r.*e.Feld).RechtErteilt ? 1 : 0;
    EXPECT_EQ(granted, 12);
    EXPECT_TRUE(r.xAngebote_BetraegeEinsehen.RechtErteilt);
    EXPECT_TRUE(r.xDrucklayoutWerkstatt_Listenvorlagen_Freigeben.RechtErteilt);
    EXPECT_FALSE(r.xKunden_ListeAnzeigen.RechtErteilt);

    EXPECT_TRUE(r.RechtIDErteilen(2300));
    EXPECT_TRUE(r.xZahlungen_ListeAnzeigen.RechtErteilt);
    // An unknown number is refused with false.
    EXPECT_FALSE(r.RechtIDErteilen(99999));
}

TEST(Rights, WorkAreaListRights)
{
    TBenutzerrechte r;
    r.RechteZuruecksetzen();
    EXPECT_TRUE(AnsichtsBereichRechtPruefen(r, 18)); // the logon area needs no right
    EXPECT_FALSE(AnsichtsBereichRechtPruefen(r, 0));
    EXPECT_FALSE(AnsichtsBereichRechtPruefen(r, 35));
    EXPECT_FALSE(AnsichtsBereichRechtPruefen(r, 14));
    r.RechtIDErteilen(2300);
    EXPECT_TRUE(AnsichtsBereichRechtPruefen(r, 14)); // cash book and payments share one right
    EXPECT_TRUE(AnsichtsBereichRechtPruefen(r, 15));
    // Area 20 hangs on right 3612, so granting 2300 leaves it closed.
    EXPECT_FALSE(AnsichtsBereichRechtPruefen(r, 20));
    r.RechtIDErteilen(3612);
    EXPECT_TRUE(AnsichtsBereichRechtPruefen(r, 20));
}
