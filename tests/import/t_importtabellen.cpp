/*
 * Checks the import staging tables of a fresh database and the field lists built from them. Some
 * tests read the caption rows in SYS_FIELD_ALIASES directly and compare them with naming rules;
 * others call ZielFelderErmitteln for a kind of import data and look at the offered fields, the
 * internal fields and, on request, the list of fields that hold values. Statements and calls run
 * in the transaction of the fixture, so a test can change captions or staging rows and see the
 * effect at once.
 */
#include "import/uUN_ImportTabellen.h"

#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// The order of the members matters: t is built from the connection of datenbank, so datenbank has
// to be declared first, and it is then also destroyed last.
class ImportTabellenTest : public ::testing::Test
{
protected:
    testsupport::FreshDatabase datenbank;
    db::FbTransaction t{&datenbank.connection()};

    // Compares the column name exactly, case included, and returns nullptr when it is absent,
    // which the tests also use to prove absence. The pointer leads into the list passed in, so it
    // must not be used after ZielFelderErmitteln has rebuilt that list.
    const TImportFeld *feld(const QList<TImportFeld> &liste, const QString &name)
    {
        for (const TImportFeld &f : liste)
            if (f.ifFeldName == name)
                return &f;
        return nullptr;
    }
    // Runs in t without committing; later calls see the change because they are given the same
    // transaction.
    void ausfuehren(const QString &sql, const QList<QPair<QString, QVariant>> &werte = {})
    {
        db::FbQuery q(&datenbank.connection(), &t);
        q.sql() << sql;
        for (const auto &[n, w] : werte)
            q.param(n).setValue(w);
        q.execute();
    }
};

// Reads caption and note of one column. notiz may be null when the note is of no interest.
QString alias(db::FbConnection &c, db::FbTransaction &t, const QString &tabelle, const QString &feld, QString *notiz)
{
    db::FbCursor q(&c, &t);
    q.sql() << "select FIELD_ALIAS, NOTES from SYS_FIELD_ALIASES where TABLE_NAME = :T and FIELD_NAME = :F and LANGUAGE = 1";
    q.param("T").setValue(tabelle);
    q.param("F").setValue(feld);
    q.open();
    // ASSERT_* would need a function returning void, so a missing row is only recorded here and
    // the function goes on.
    EXPECT_FALSE(q.eof()) << feld.toStdString();
    const QString a = q.fieldByIndex(0).asString();
    // The marker keeps a null note apart from an empty one, which asString alone might not show.
    if (notiz)
        *notiz = q.fieldByIndex(1).isNull() ? QStringLiteral("<null>") : q.fieldByIndex(1).asString();
    return a;
}

} // namespace

TEST_F(ImportTabellenTest, EveryStagingColumnButIdHasOneCaptionRow)
{
    db::FbCursor q(&datenbank.connection(), &t);
    // The join drops captions for columns that do not exist, the conditions drop empty captions,
    // and the distinct count would fall below the plain count if a column had two rows. Names in
    // the RDB$ tables are padded with blanks, hence the trim.
    q.sql() << "select count(*), count(distinct a.TABLE_NAME || '.' || a.FIELD_NAME) from SYS_FIELD_ALIASES a "
               "join RDB$RELATION_FIELDS rf on rf.RDB$RELATION_NAME = a.TABLE_NAME and trim(rf.RDB$FIELD_NAME) = a.FIELD_NAME "
               "where a.LANGUAGE = 1 and a.FIELD_NAME <> 'ID' and a.FIELD_ALIAS <> ''";
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 468);
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), 468);
    q.close();
    db::FbCursor alle(&datenbank.connection(), &t);
    // Without join or conditions the number must be the same, so no row was left out above: no
    // orphan, no other language, no empty caption and no row for ID.
    alle.sql() << "select count(*) from SYS_FIELD_ALIASES";
    alle.open();
    EXPECT_EQ(alle.fieldByIndex(0).asInteger(), 468);
}

TEST_F(ImportTabellenTest, CaptionsAndNotesFollowTheBlockRules)
{
    // A "|" separates two variants of one text, the purchase price first and the sale price
    // second, since both kinds share the CONTACTNO column. The table stores both; choosing one is
    // left to ZielFelderErmitteln.
    const struct
    {
        const char *tabelle, *feld, *caption, *notiz; // notiz: "<null>" none, a text starting with "..." its end
    } faelle[] = {
        {"SYS_IMPORT_CONTACTS", "MAIN_PERSON_PRIV_STREET", "Hauptansprechpartner (Privat): Straße", "<null>"},
        {"SYS_IMPORT_CONTACTS", "DEL_ADDRESS_CITY", "Lieferanschrift: Ort", "falls abweichend von der Hauptanschrift"},
        {"SYS_IMPORT_CONTACTS", "INV_PERSON_FIRM_POSITION", "Rechnungsansprechpartner: Position",
         "...; falls abweichend vom Hauptansprechpartner"},
        {"SYS_IMPORT_CONTACTS", "MAIN_PERSON_NAME1", "Hauptansprechpartner: Nachname",
         "Hauptansprechpartner eines Unternehmens oder Kontakt selbst als Privatperson"},
        {"SYS_IMPORT_CONTACTS", "MAIN_ADDRESS_STREET", "Hauptanschrift: Straße", "<null>"},
        {"SYS_IMPORT_CONTACTS", "INDIVIDUAL07", "Individuelles Feld 7", "<null>"},
        {"SYS_IMPORT_PRODUCTS", "SALEPRICE_GROSS_03", "VK-Preis 3 (brutto)", "<null>"},
        {"SYS_IMPORT_PRODUCTS", "BRIEF_DESCRIPTION_L05", "Kurzbezeichnung (Türkisch)", "<null>"},
        {"SYS_IMPORT_PRODUCTS", "PURCHPRICE_CONTACTNO_04", "EK-Preis 4: Lieferanten-Nr.",
         "Lieferant (anhand der Lieferantennummer), für den der Preis gilt"},
        {"SYS_IMPORT_PERSONS", "PRIV_FAX", "Privatanschrift: Fax", "<null>"},
        {"SYS_IMPORT_PRICES", "CONTACTNO", "Lieferanten-Nr.|Kunden-Nr.",
         "Lieferant (anhand der Lieferantennummer), für den der Preis gilt|Kunde (anhand der Kundennummer), für den der Preis gilt"},
    };
    for (const auto &f : faelle) {
        QString notiz;
        EXPECT_EQ(alias(datenbank.connection(), t, f.tabelle, f.feld, &notiz), QString::fromUtf8(f.caption)) << f.feld;
        const QString erwartet = QString::fromUtf8(f.notiz);
        // For such entries just the end is compared. "...; falls abweichend" becomes "; falls
        // abweichend", and its semicolon also proves that the addition follows a note of the
        // column's own.
        if (erwartet.startsWith(QLatin1String("...")))
            EXPECT_TRUE(notiz.endsWith(erwartet.mid(3))) << f.feld << " " << notiz.toStdString();
        else
            EXPECT_EQ(notiz, erwartet) << f.feld;
    }
}

TEST_F(ImportTabellenTest, FieldListsPerKind)
{
    // Offered and internal fields share out the columns of a table, so kinds with the same table
    // have equal sums: 153 + 43 = 196 for the four contact kinds, 9 + 12 = 10 + 11 = 21 for both
    // price kinds. A new column changes one of the two numbers for each kind that uses its table.
    const struct
    {
        TImportDatenArt art;
        int angeboten, intern;
    } faelle[] = {{idaKunden, 153, 43},     {idaLieferanten, 153, 43}, {idaInteressenten, 153, 43},
                  {idaAllgemeineKontakte, 153, 43}, {idaAnsprechpartner, 27, 10}, {idaAnschriften, 16, 8},
                  {idaProdukte, 124, 71},  {idaEKPreise, 9, 12},     {idaVKPreise, 10, 11}};
    for (const auto &f : faelle) {
        TImportFelderGrid angeboten;
        TImportFelderIntern intern;
        // A null pointer and false leave out the list of fields with values; the return value 0 is
        // expected on success.
        EXPECT_EQ(ZielFelderErmitteln(&t, f.art, angeboten, nullptr, false, intern), 0);
        EXPECT_EQ(angeboten.size(), f.angeboten) << int(f.art);
        EXPECT_EQ(intern.size(), f.intern) << int(f.art);
        // The caption identifies the offered column within its kind.
        QSet<QString> captions;
        for (const TImportFeld &a : angeboten) {
            // Compared in lower case, so two captions that differ merely in case count as a clash.
            EXPECT_FALSE(captions.contains(a.ifFeldAlias.toLower())) << int(f.art) << " " << a.ifFeldAlias.toStdString();
            captions.insert(a.ifFeldAlias.toLower());
        }
        EXPECT_EQ(captions.size(), angeboten.size()) << int(f.art);
    }
    TImportFelderGrid angeboten;
    TImportFelderIntern intern;
    // A kind without field lists is no error: both stay empty.
    ZielFelderErmitteln(&t, idaWebshopBestellungen, angeboten, nullptr, false, intern);
    EXPECT_TRUE(angeboten.isEmpty() && intern.isEmpty());
}

TEST_F(ImportTabellenTest, EntriesCarryTypeSizeIndexAndTheKindsVariant)
{
    TImportFelderGrid angeboten;
    TImportFelderIntern intern;
    ZielFelderErmitteln(&t, idaEKPreise, angeboten, nullptr, false, intern);
    // PROFIT changes sides with the kind: internal for purchase prices, offered for sale prices
    // further down.
    ASSERT_TRUE(feld(intern, "PROFIT"));
    const TImportFeld *nr = feld(angeboten, "CONTACTNO");
    ASSERT_TRUE(nr);
    // First half of the stored "Lieferanten-Nr.|Kunden-Nr."; the note is split in the same way.
    EXPECT_EQ(nr->ifFeldAlias, "Lieferanten-Nr.");
    EXPECT_EQ(nr->ifFeldInfo, QString::fromUtf8("Lieferant (anhand der Lieferantennummer), für den der Preis gilt"));
    EXPECT_EQ(feld(angeboten, "CONTACT_PRODUCTNO")->ifFeldAlias, "Produktnummer des Lieferanten");
    EXPECT_EQ(feld(angeboten, "PRICE_NET")->ifDatenTyp, ftFloat);
    EXPECT_EQ(feld(angeboten, "QUANTITY")->ifDatenTyp, ftFloat);

    // Rebuilds both lists, so nr from the purchase prices is no longer valid from here on.
    ZielFelderErmitteln(&t, idaVKPreise, angeboten, nullptr, false, intern);
    ASSERT_TRUE(feld(angeboten, "PROFIT"));
    EXPECT_EQ(feld(angeboten, "CONTACTNO")->ifFeldAlias, "Kunden-Nr.");
    EXPECT_EQ(feld(angeboten, "CONTACTNO")->ifFeldInfo,
              QString::fromUtf8("Kunde (anhand der Kundennummer), für den der Preis gilt"));
    EXPECT_EQ(feld(intern, "CONTACTID")->ifFeldAlias, "Kunden-ID");

    ZielFelderErmitteln(&t, idaKunden, angeboten, nullptr, false, intern);
    // The company name of the main address is internal for contacts while that of the delivery
    // address is offered; NAME1 is offered as well.
    EXPECT_TRUE(feld(intern, "MAIN_ADDRESS_COMPANYNAME1"));
    EXPECT_TRUE(feld(angeboten, "DEL_ADDRESS_COMPANYNAME1"));
    const TImportFeld *name1 = feld(angeboten, "NAME1");
    ASSERT_TRUE(name1);
    EXPECT_EQ(name1->ifDatenTyp, ftWideString);
    EXPECT_EQ(name1->ifFeldGroesse, 150);
    EXPECT_EQ(name1->ifFeldIndex, 13);
    // A memo has no length limit to report, so its size is 0, whereas NAME1 reports 150.
    EXPECT_EQ(feld(angeboten, "NOTES")->ifDatenTyp, ftWideMemo);
    EXPECT_EQ(feld(angeboten, "NOTES")->ifFeldGroesse, 0);
    EXPECT_EQ(feld(intern, "IMPORT_STATE")->ifDatenTyp, ftBoolean);

    ZielFelderErmitteln(&t, idaProdukte, angeboten, nullptr, false, intern);
    const TImportFeld *vk = feld(intern, "IS_SALEPRODUCT");
    ASSERT_TRUE(vk);
    QString text;
    // The text is returned through the second parameter, which each call overwrites.
    FeldTypZuText(vk->ifDatenTyp, text);
    EXPECT_EQ(text, "Boolescher Wert");
    FeldTypZuText(feld(angeboten, "PURCHPRICE_NET_01")->ifDatenTyp, text);
    EXPECT_EQ(text, QString::fromUtf8("Fließkommazahl"));
    EXPECT_EQ(feld(angeboten, "PURCHASECONDITION_PRODUCTNO_01")->ifFeldIndex, 50);
    EXPECT_EQ(feld(angeboten, "PURCHASECONDITION_PRODUCTNO_01")->ifFeldAlias, "Produkt-Nr. des Lieferanten 1");
    EXPECT_TRUE(feld(intern, "BRIEF_DESCRIPTION_L09"));
    EXPECT_EQ(feld(intern, "PICTURE")->ifDatenTyp, ftBlob);
}

TEST_F(ImportTabellenTest, AColumnWithoutCaptionRowIsOfferedUnderItsName)
{
    // Two ways to lack a caption, a missing row and an empty text, have to give the same result:
    // the column name serves as caption. The update leaves NOTES alone, and the info text is still
    // expected to be empty.
    ausfuehren("delete from SYS_FIELD_ALIASES where TABLE_NAME = 'SYS_IMPORT_PERSONS' and FIELD_NAME = 'RESPONSIBILITY'");
    ausfuehren("update SYS_FIELD_ALIASES set FIELD_ALIAS = '' where TABLE_NAME = 'SYS_IMPORT_PERSONS' and FIELD_NAME = 'FIRM_POSITION'");
    TImportFelderGrid angeboten;
    TImportFelderIntern intern;
    ZielFelderErmitteln(&t, idaAnsprechpartner, angeboten, nullptr, false, intern);
    EXPECT_EQ(feld(angeboten, "RESPONSIBILITY")->ifFeldAlias, "RESPONSIBILITY");
    EXPECT_EQ(feld(angeboten, "RESPONSIBILITY")->ifFeldInfo, "");
    EXPECT_EQ(feld(angeboten, "FIRM_POSITION")->ifFeldAlias, "FIRM_POSITION");
    EXPECT_EQ(feld(angeboten, "FIRM_POSITION")->ifFeldInfo, "");
}

TEST_F(ImportTabellenTest, ColumnRolesIgnoreCase)
{
    // Roles depend on the kind as well as on the column: "profit" is internal for purchase prices
    // but not for sale prices.
    EXPECT_TRUE(IstInternesImportFeld(idaEKPreise, "profit"));
    EXPECT_FALSE(IstInternesImportFeld(idaVKPreise, "Profit"));
    EXPECT_TRUE(IstInternesImportFeld(idaAllgemeineKontakte, "main_address_companyname2"));
    // Neither of these kinds has staging fields, so even ID is not internal for them.
    EXPECT_FALSE(IstInternesImportFeld(idaKeineAngabe, "ID"));
    EXPECT_FALSE(IstInternesImportFeld(idaWebshopBestellungen, "ID"));
    // True means that the column is no criterion in the search for duplicates. NOTES is ruled out
    // for customers but may be used for products.
    EXPECT_TRUE(IstKeinDublettenFeld(idaKunden, "notes"));
    EXPECT_FALSE(IstKeinDublettenFeld(idaProdukte, "NOTES"));
    EXPECT_TRUE(IstKeinDublettenFeld(idaAnschriften, "Address_Kind"));
    EXPECT_TRUE(IstKeinDublettenFeld(idaVKPreise, "pricelistid"));
    EXPECT_FALSE(IstKeinDublettenFeld(idaKeineAngabe, "ID"));
    EXPECT_EQ(ImportTabellenNamen(idaAnschriften).ZielGenerator, "BAS_CONT_ADDR_PRIMARYKEY");
    EXPECT_EQ(ImportTabellenNamen(idaEKPreise).Anzeigetext, "Einkaufspreise");
    EXPECT_EQ(ImportTabellenNamen(idaProdukte).NummernFeld, "PRODUCTNO");
}

TEST_F(ImportTabellenTest, ValuesListCountsTheKindsOwnRowsOnce)
{
    // Rows 1 and 2 have contact type 1 and a name, row 3 has type 2 and a creditor number but no
    // name. That way each kind has a column the other one lacks.
    const QString ins = "insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, NAME1, CREDITORNO, NOTES) values (:ID, :TYP, :N, :K, :NOTES)";
    ausfuehren(ins, {{"ID", 1}, {"TYP", 1}, {"N", "Müller"}, {"K", QVariant()}, {"NOTES", "Notiz"}});
    ausfuehren(ins, {{"ID", 2}, {"TYP", 1}, {"N", "Meier"}, {"K", QVariant()}, {"NOTES", "Notiz"}});
    ausfuehren(ins, {{"ID", 3}, {"TYP", 2}, {"N", QVariant()}, {"K", "K-1"}, {"NOTES", QVariant()}});
    TDublettenFelder werte;
    TImportFelderGrid angeboten;
    TImportFelderIntern intern;
    ZielFelderErmitteln(&t, idaKunden, angeboten, &werte, true, intern);
    // The array starts at 0 and the kinds at 1, hence the minus one. This is a reference into
    // werte, so it would show later changes to the list.
    const QList<TImportFeld> &kunden = werte[idaKunden - 1];
    EXPECT_TRUE(feld(kunden, "NAME1"));
    EXPECT_FALSE(feld(kunden, "CREDITORNO"));
    // NOTES is filled in both customer rows; it is missing because IstKeinDublettenFeld rules it
    // out, not for lack of values.
    EXPECT_FALSE(feld(kunden, "NOTES"));
    EXPECT_FALSE(feld(kunden, "CONTACTTYPE"));
    // Defaults of the flag columns hold values but are not criteria.
    EXPECT_FALSE(feld(kunden, "IMPORT_STATE"));
    ZielFelderErmitteln(&t, idaLieferanten, angeboten, &werte, true, intern);
    // Row 3 alone belongs to the suppliers: its creditor number counts, and its null name keeps
    // NAME1 out.
    EXPECT_TRUE(feld(werte[idaLieferanten - 1], "CREDITORNO"));
    EXPECT_FALSE(feld(werte[idaLieferanten - 1], "NAME1"));
    ZielFelderErmitteln(&t, idaInteressenten, angeboten, &werte, true, intern);
    EXPECT_TRUE(feld(werte[idaInteressenten - 1], "NAME1")); // all rows count for prospects
    EXPECT_TRUE(feld(werte[idaInteressenten - 1], "CREDITORNO"));

    // A second call leaves the filled list and rebuilds the other two.
    const qsizetype vorher = kunden.size();
    // Gives a customer row a creditor number. A rebuilt list would now contain CREDITORNO, so its
    // absence below proves that the list was kept.
    ausfuehren("update SYS_IMPORT_CONTACTS set CREDITORNO = 'X' where ID = 1");
    // One list is emptied and the other gets a surplus entry; the sizes 153 and 43 afterwards show
    // that both are built anew and not appended to.
    angeboten.clear();
    intern.append(TImportFeld{});
    ZielFelderErmitteln(&t, idaKunden, angeboten, &werte, true, intern);
    EXPECT_EQ(werte[idaKunden - 1].size(), vorher);
    EXPECT_FALSE(feld(werte[idaKunden - 1], "CREDITORNO"));
    EXPECT_EQ(angeboten.size(), 153);
    EXPECT_EQ(intern.size(), 43);
}

TEST_F(ImportTabellenTest, BlockAndSlotRulesHoldOverEveryRow)
{
    db::FbCursor q(&datenbank.connection(), &t);
    q.sql() << "select TABLE_NAME, FIELD_NAME, FIELD_ALIAS, NOTES from SYS_FIELD_ALIASES";
    q.open();
    // The underscore at the end belongs to the prefix, so what follows it is the column's own
    // part, perhaps starting with PRIV_.
    const QList<QPair<QString, QString>> bloecke = {
        {"MAIN_PERSON_", "Hauptansprechpartner"}, {"DEL_PERSON_", "Lieferansprechpartner"},
        {"INV_PERSON_", "Rechnungsansprechpartner"}, {"MAIN_ADDRESS_", "Hauptanschrift"},
        {"DEL_ADDRESS_", "Lieferanschrift"}, {"INV_ADDRESS_", "Rechnungsanschrift"}};
    // The position is the language slot minus one: a name ending in _L05 takes entry 4,
    // "Türkisch". Reordering this list breaks the match.
    const QStringList sprachen = {"Deutsch", "Englisch", QString::fromUtf8("Französisch"), "Russisch",
                                  QString::fromUtf8("Türkisch"), "Chinesisch", "Spanisch", "Italienisch", "Sprache 9",
                                  "Sprache 10"};
    int geprueft = 0;
    for (; !q.eof(); q.next()) {
        const QString tabelle = q.fieldByIndex(0).asString(), name = q.fieldByIndex(1).asString();
        const QString caption = q.fieldByIndex(2).asString(), notiz = q.fieldByIndex(3).asString();
        if (tabelle == "SYS_IMPORT_CONTACTS")
            for (const auto &[praefix, block] : bloecke)
                if (name.startsWith(praefix)) {
                    const bool privat = name.mid(praefix.size()).startsWith("PRIV_");
                    EXPECT_TRUE(caption.startsWith(block + (privat ? " (Privat): " : ": "))) << name.toStdString();
                    // The main blocks are what the others deviate from, so the hint is required
                    // for the delivery and invoice blocks alone.
                    if (!praefix.startsWith("MAIN_")) {
                        EXPECT_TRUE(notiz.endsWith(praefix.contains("PERSON") ? "falls abweichend vom Hauptansprechpartner"
                                                                              : "falls abweichend von der Hauptanschrift"))
                            << name.toStdString();
                    }
                    ++geprueft;
                }
        if (tabelle == "SYS_IMPORT_PRODUCTS" && (name.startsWith("PURCH") || name.startsWith("SALE"))) {
            // The last two digits are the slot. toInt drops the leading zero, so
            // SALEPRICE_GROSS_03 needs " 3" in its caption, and a " 0" would reveal an unconverted
            // number.
            const int k = name.right(2).toInt();
            EXPECT_TRUE(caption.contains(QStringLiteral(" %1").arg(k)) && !caption.contains(" 0")) << name.toStdString();
            EXPECT_TRUE(caption.startsWith(name.startsWith("PURCHPRICE") ? "EK-Preis" : name.startsWith("SALEPRICE") ? "VK-Preis" : "Produkt-Nr."))
                << name.toStdString();
            ++geprueft;
        }
        const qsizetype l = name.lastIndexOf("_L");
        // Accepts names with exactly two characters after the last "_L". BRIEF_DESCRIPTION_L05 has
        // it at position 17 and is 21 long, so it matches; l > 0 excludes names without "_L",
        // where lastIndexOf returns -1.
        if (tabelle == "SYS_IMPORT_PRODUCTS" && l > 0 && name.size() == l + 4) {
            EXPECT_TRUE(caption.endsWith(" (" + sprachen.at(name.right(2).toInt() - 1) + ")")) << name.toStdString();
            ++geprueft;
        }
        if (name.startsWith("INDIVIDUAL")) {
            // "INDIVIDUAL" has ten letters, so mid(10) of INDIVIDUAL07 is "07", and the caption
            // ends in 7.
            EXPECT_EQ(caption, QStringLiteral("Individuelles Feld %1").arg(name.mid(10).toInt()));
            ++geprueft;
        }
    }
    // The checks above run for matching names alone and would pass silently if none matched. The
    // sum of 305, one term for each of the four rules, makes sure that they were applied; adding a
    // column to a block or slot group changes its term.
    EXPECT_EQ(geprueft, 135 + 110 + 20 + 40);
}
