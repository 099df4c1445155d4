/*
 * Pins the values and the order of the constant tables that other code reads by index. Most checks
 * pick single entries, and sizes are checked where a shifted or lost entry would otherwise go
 * unnoticed. Nothing here needs a database or a running application.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_GlobaleTypen.h"

#include <gtest/gtest.h>

TEST(Vocabulary, NoValueMarkers)
{
    EXPECT_EQ(KeinWertInteger, -1111);
    // The short marker has the same value as the integer one, which fits into 16 bits.
    EXPECT_EQ(qint16(KeinWertKurz), -1111);
    EXPECT_DOUBLE_EQ(KeinWertDouble, -1111.1111);
    EXPECT_TRUE(KeinWertText.isEmpty());
}

TEST(Vocabulary, DocumentKindTablesHaveEmptyEntriesWhereAKindHasNoTable)
{
    // The position in these arrays is the document kind, so an entry put in or taken out moves the
    // kinds after it. An empty entry says that the kind has no such table or field, so test for it
    // before a name goes into an SQL statement.
    EXPECT_EQ(VorgangsTabellen[3], QStringLiteral("MOV_INVOICES"));
    EXPECT_TRUE(VorgangsTabellen[9].isEmpty());
    EXPECT_TRUE(VorgangsPositionsTabellen[5].isEmpty());
    EXPECT_TRUE(VorgangsPositionsTabellen[6].isEmpty());
    EXPECT_EQ(VorgangsPositionsTabellen[7], QStringLiteral("MOV_PURCHASE_ORDERS_POSITIONS"));
    EXPECT_TRUE(VorgangsProzessInfoTabellen[5].isEmpty());
    EXPECT_EQ(VorgangsProzessInfoTabellen[8], QStringLiteral("MOV_PROCESS_INFO_PRINQUIR"));
    EXPECT_TRUE(VorgangsStatusFelder[4].isEmpty());
    EXPECT_EQ(VorgangsStatusFelder[6], QStringLiteral("LETTER_STATE"));
    // The arrays differ in length: index 9 is valid for the ID fields but lies past the end of the
    // reference number fields.
    EXPECT_EQ(VorgangsBezugsNummernFelder.size(), 9u);
    EXPECT_EQ(VorgangsIDFelder.size(), 10u);
    EXPECT_EQ(VorgangsArtKuerzel[7], QStringLiteral("BE"));
    EXPECT_EQ(VorgangsArtBezeichnung(spEnglisch, 8), QStringLiteral("Price inquiry"));
    // For this kind, Russian yields the German word.
    EXPECT_EQ(VorgangsArtBezeichnung(spRussisch, 0), QStringLiteral("Angebot"));
    EXPECT_EQ(VorgangsArtBezeichnung(spItalienisch, 3), QStringLiteral("Conto"));
}

TEST(Vocabulary, NumberRangeTables)
{
    // Relies on the contact kinds having consecutive enum values. They share one table and one ID
    // field, so a new contact kind belongs inside this range.
    for (int k = nkaKunden; k <= nkaAllgemeineKontakte; ++k) {
        EXPECT_EQ(HoleNummernKreisTabelle(TNummernKreisArt(k)), QStringLiteral("BAS_CONTACTS_NUMERATIONS"));
        EXPECT_EQ(HoleNummernKreisIDFeld(TNummernKreisArt(k)), QStringLiteral("CONTACTID"));
    }
    EXPECT_EQ(HoleNummernKreisPrimaerSchluessel(nkaBestellungen), QStringLiteral("MOV_PURCH_ORD_NUM_PRIMARYKEY"));
    EXPECT_EQ(HoleNummernKreisTabelle(nkaInventuren), QStringLiteral("MOV_INVENTORIES_NUMERATIONS"));
    EXPECT_EQ(NummernKreisDatumFelder[nkaProdukte], QStringLiteral("INSERTDATE"));
    EXPECT_EQ(NummernKreisDatumFelder[nkaInventuren], QStringLiteral("PERIOD_END_DATE"));
    EXPECT_EQ(NummernKreisNamen[nkaAuftraege], QStringLiteral("Aufträge"));
    EXPECT_EQ(NummernKreisBasisTabellen.size(), 14u);
}

TEST(Vocabulary, WorkAreaNamesAndChoices)
{
    EXPECT_EQ(AnsichtsBereichNamen.size(), 34u);
    EXPECT_EQ(AnsichtsBereichNamen[iabKunden], QStringLiteral("Kunden"));
    EXPECT_EQ(AnsichtsBereichNamen[iabUebersischt], QStringLiteral("Übersicht"));
    EXPECT_EQ(AnsichtsBereichNamen[iabBestandsuebersicht], QStringLiteral("Bestandsübersicht"));
    // Counted rather than listed, so switching any further work area on or off shows up here.
    int notChoosable = 0;
    for (int a = iabKunden; a <= iabBestandsuebersicht; ++a)
        notChoosable += AnsichtsBereichWaehlbar[TIndexAnsichtsBereich(a)] ? 0 : 1;
    EXPECT_EQ(notChoosable, 4);
    EXPECT_FALSE(AnsichtsBereichWaehlbar[iabAuswertungenAuftragseingang]);
    EXPECT_TRUE(AnsichtsBereichWaehlbar[iabAuswertungenUmsatz]);
}

TEST(Vocabulary, OtherTables)
{
    EXPECT_EQ(DatenbankVerbindungsFehler[2].Code, QStringLiteral("335544528"));
    // The two blanks are part of the stored message and are expected as they stand.
    EXPECT_TRUE(DatenbankVerbindungsFehler[2].Meldung.contains(QStringLiteral("Datenbank  aufgebaut")));
    EXPECT_EQ(DatenbankVerbindungsFehler[8].Code, QStringLiteral("335544721"));
    // The count together with the first, a middle and the last name catches a lost, added or moved
    // entry.
    EXPECT_EQ(KonfigurationsNavBarGruppen.size(), 59);
    EXPECT_EQ(KonfigurationsNavBarGruppen.first(), QStringLiteral("dxNavBarLokaleGruppe1GroupPfadeinstellungen"));
    EXPECT_EQ(KonfigurationsNavBarGruppen[11], QStringLiteral("dxNavBarGlobaleGruppe1GroupFirmenangaben"));
    EXPECT_EQ(KonfigurationsNavBarGruppen.last(), QStringLiteral("dxNavBarGlobaleGruppe9GroupDruckoptionen"));
    EXPECT_EQ(NummerAbkuerzung[spSpanisch], QStringLiteral("N."));
    EXPECT_EQ(VomText[spItalienisch], QStringLiteral("dal"));
    EXPECT_EQ(BankkontoTypNamen[bktOnlinekonto], QStringLiteral("Bankkonten (online)"));
    EXPECT_EQ(KontaktTypKuerzel[ktAllgemeineKontakte], QStringLiteral("AKT"));
    EXPECT_EQ(TextvariablenKategorieNamen[tvkKontakdaten], QStringLiteral("Kontaktdaten"));
    // Membership is tested with one kind that was put in and one that was not.
    TVerfuegbareTextvariablen set{tvaProduktdaten, tvaBenutzerdefiniert};
    EXPECT_TRUE(set.contains(tvaBenutzerdefiniert));
    EXPECT_FALSE(set.contains(tvaSonstiges));
}
