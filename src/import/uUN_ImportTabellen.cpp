/*
 * Maps a kind of import data to its staging table and to the tables and columns that belong to it,
 * and sorts the staged columns into those offered to the user and those kept internal.
 * ZielFelderErmitteln is where the parts meet: it takes the table from ImportTabellenNamen, reads
 * the columns through DeklarierteSpaltenTypen, adds the captions and then asks the two name lists
 * about each column. The name tables and lists are static, built on first use and constant
 * afterwards. ImportTabellenLeeren empties the staging tables in the caller's transaction.
 */
#include "uUN_ImportTabellen.h"

#include "ImportScript.h"

#include "platform/core/FeroltException.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QSet>

namespace {

QString anzeige(TImportDatenArt art)
{
    QString text;
    ImportDatenArtZuText(art, text);
    return text;
}

// These strings are constructed during the start-up of this unit, and ImportTabellenNamen copies
// them on its first call. That call must therefore not come from a static initializer of another
// unit, where they might not exist yet.
const QString kontakte = QStringLiteral("SYS_IMPORT_CONTACTS");
const QString personen = QStringLiteral("SYS_IMPORT_PERSONS");
const QString anschriften = QStringLiteral("SYS_IMPORT_ADDRESSES");
const QString produkte = QStringLiteral("SYS_IMPORT_PRODUCTS");
const QString preise = QStringLiteral("SYS_IMPORT_PRICES");

// The callers pass adjacent literals that the compiler joins, so a literal that is continued on
// the next line must end with a space; without it two column names fuse into one that matches
// nothing. Doubled spaces do no harm, as empty parts are skipped.
QSet<QString> namen(const char *liste)
{
    QSet<QString> ergebnis;
    for (const QString &n : QString::fromLatin1(liste).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ergebnis.insert(n);
    return ergebnis;
}

// Price slots 1 to 5 of both price kinds: the columns of the pattern "<PREFIX><NAME>_0k".
void preisSlots(QSet<QString> &ziel, const char *suffixe)
{
    // The slot number is padded to two digits: the suffix "CURRENCY" gives PURCHPRICE_CURRENCY_01
    // to PURCHPRICE_CURRENCY_05 and the same five for SALEPRICE_. Four suffixes therefore add 2 *
    // 4 * 5 = 40 names.
    for (const char *praefix : {"PURCHPRICE_", "SALEPRICE_"})
        for (const QString &suffix : QString::fromLatin1(suffixe).split(QLatin1Char(' ')))
            for (int k = 1; k <= 5; ++k)
                ziel.insert(QString::fromLatin1(praefix) + suffix + QStringLiteral("_%1").arg(k, 2, 10, QLatin1Char('0')));
}

// Internal columns of the person and address blocks of the contacts.
void bloecke(QSet<QString> &ziel, const char *personSuffixe, const char *anschriftSuffixe)
{
    // The prefixes already end with an underscore, so the suffixes come without one: "ID" becomes
    // MAIN_PERSON_ID, DEL_PERSON_ID and INV_PERSON_ID.
    for (const char *p : {"MAIN_PERSON_", "DEL_PERSON_", "INV_PERSON_"})
        for (const QString &suffix : QString::fromLatin1(personSuffixe).split(QLatin1Char(' ')))
            ziel.insert(QString::fromLatin1(p) + suffix);
    for (const char *p : {"MAIN_ADDRESS_", "DEL_ADDRESS_", "INV_ADDRESS_"})
        for (const QString &suffix : QString::fromLatin1(anschriftSuffixe).split(QLatin1Char(' ')))
            ziel.insert(QString::fromLatin1(p) + suffix);
}

// Two independent families of column names: the "Intern" sets keep a column out of the offered
// fields, the "KeinDublette" sets keep it out of the duplicate comparison. A column may be in both
// (ID), only in the first (SALUTATION of the contacts) or only in the second (NOTES of the
// contacts), so a new column has to be judged for each. The names must be in upper case, because
// the lookups convert the name they are asked for to upper case.
struct Listen
{
    QSet<QString> kontakteIntern, personenIntern, anschriftenIntern, produkteIntern, ekPreiseIntern, vkPreiseIntern;
    QSet<QString> kontakteKeinDublette, personenKeinDublette, anschriftenKeinDublette, produkteKeinDublette,
        preiseKeinDublette;

    Listen()
    {
        kontakteIntern = namen("ID IMPORT_STATE IMPORT_MODE CONTACTID CONTACTTYPE CONTACTKIND SALUTATION "
                               "SALUTATORY_ADDRESS TITLE NAME2 MAIN_ADDRESS_COMPANYNAME1 MAIN_ADDRESS_COMPANYNAME2 "
                               "PAYMENT_CONDITIONID DELIVERY_CONDITIONID BANKING_ACCOUNTID VATEXEMPTIONID "
                               "CONTACT_CATEGORY PRICELISTID TEMPLATE_LANGUAGE");
        bloecke(kontakteIntern, "ID SALUTATION SALUTAT_ADDRESS TITLE GENDER", "ID PERSONID COUNTRY");
        personenIntern = namen("ID IMPORT_STATE IMPORT_MODE PERSONID AUTOCREATED CONTACTID SALUTATION "
                               "SALUTATORY_ADDRESS TITLE GENDER");
        anschriftenIntern = namen("ID IMPORT_STATE IMPORT_MODE ADDRESSID CONTACTID PERSONID ADDRESSFORMATID COUNTRY");
        produkteIntern = namen(
            "ID IMPORT_STATE IMPORT_MODE PRODUCTID PRODUCTTYPE IS_PURCHASEPRODUCT IS_SALEPRODUCT PRODUCTCATEGORY "
            "PLAIN_DESCRIPTION_L09 PLAIN_DESCRIPTION_L10 BRIEF_DESCRIPTION_L09 BRIEF_DESCRIPTION_L10 VATCODE "
            "ENTITYCODE PICTURE PICTURE_SCALED DEFAULTPURCHASEPRICE DEFAULTSALEPRICE KEEP_STOCK_RECORD "
            "DEMAND_GENERATION_KIND DEMAND_GENERATION_INSTANCE VALUATION_PERCENTAGE_PURCHASE "
            "VALUATION_KIND_PURCHASE VALUATION_PRICE_PURCHASE VALUATION_PERCENTAGE_SALE VALUATION_KIND_SALE "
            "VALUATION_PRICE_SALE STORC_ID STORC_STORAGE_AREA_ID STORC_SALE_INSTANCE_LEVEL_CHECK "
            "STORC_ALLOW_NEGATIVE_STOCK");
        preisSlots(produkteIntern, "ID PRICELISTID CONTACTID CURRENCY");
        vkPreiseIntern = namen("ID IMPORT_STATE IMPORT_MODE PRICEID PRICETYPE PRODUCTID CONTACTID PRICELISTID "
                               "CURRENCY VATCODE QUANTITY_SCALE");
        // The copy is taken from the finished sale set; a name added to vkPreiseIntern below this
        // line would be missing for the purchase prices. PROFIT is the one difference: internal
        // for purchase prices, not for sale prices.
        ekPreiseIntern = vkPreiseIntern;
        ekPreiseIntern.insert(QStringLiteral("PROFIT"));

        kontakteKeinDublette = namen("ID IMPORT_STATE IMPORT_MODE CONTACTID CONTACTTYPE CONTACTKIND_STR CONTACTKIND "
                                     "MAIN_PERSON_ID MAIN_ADDRESS_ID DEL_PERSON_ID DEL_ADDRESS_ID INV_PERSON_ID "
                                     "INV_ADDRESS_ID NOTES");
        personenKeinDublette = namen("ID IMPORT_STATE IMPORT_MODE PERSONID AUTOCREATED CONTACTID CONTACTTYPE CONTACTNO");
        anschriftenKeinDublette = namen("ID IMPORT_STATE IMPORT_MODE ADDRESSID ADDRESS_KIND CONTACTID CONTACTTYPE "
                                        "CONTACTNO PERSONID ADDRESSFORMATID");
        produkteKeinDublette = namen("ID IMPORT_STATE IMPORT_MODE PRODUCTID PRODUCTTYPE IS_PURCHASEPRODUCT "
                                     "IS_SALEPRODUCT KEEP_STOCK_RECORD STORC_ID STORC_STORAGE_AREA_ID "
                                     "STORC_ALLOW_NEGATIVE_STOCK");
        preiseKeinDublette = namen("ID IMPORT_STATE IMPORT_MODE PRICEID PRODUCTID CONTACTID PRICELISTID");
    }
};

// The local static is built on the first call, which the language makes safe with several threads,
// and is const from then on, so the reference stays valid and can be read without a lock.
const Listen &listen()
{
    static const Listen l;
    return l;
}

// Relies on the four contact kinds being consecutive in the enum; a kind inserted between them
// would be treated as a contact.
bool istKontaktArt(TImportDatenArt art) { return art >= idaKunden && art <= idaAllgemeineKontakte; }

// The part of a two-variant text ("purchase|sale") for the price kind.
QString variante(const QString &text, TImportDatenArt art)
{
    // "A|B" gives "A" for purchase prices and "B" for sale prices. Text without a bar comes back
    // unchanged, and so does the whole text, bar included, for any other kind. The first bar is
    // the one that splits.
    const qsizetype trenner = text.indexOf(QLatin1Char('|'));
    if (trenner < 0)
        return text;
    if (art == idaEKPreise)
        return text.left(trenner);
    if (art == idaVKPreise)
        return text.mid(trenner + 1);
    return text;
}

// Rebuilds the declared SQL type from the type codes of the Firebird system tables. The domain is
// tested first, because a flag column would otherwise be reported by the number type beneath it.
QString typText(int typ, int unterTyp, int laenge, int praezision, int skala, const QString &domaene)
{
    if (domaene == QLatin1String("DM_FLAG"))
        return QStringLiteral("BOOLEAN");
    // Firebird stores fixed-point columns as integers with a sub type and a negative scale, so the
    // type code alone would lose the decimals. Code 16 with sub type 1, precision 18 and scale -4
    // gives NUMERIC(18,4); with sub type 0 it stays BIGINT.
    const auto festkomma = [&](const char *ganz) {
        if (unterTyp == 1)
            return QStringLiteral("NUMERIC(%1,%2)").arg(praezision).arg(-skala);
        if (unterTyp == 2)
            return QStringLiteral("DECIMAL(%1,%2)").arg(praezision).arg(-skala);
        return QString::fromLatin1(ganz);
    };
    switch (typ) {
    case 7: return festkomma("SMALLINT");
    case 8: return festkomma("INTEGER");
    case 16: return festkomma("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 14: return QStringLiteral("CHAR(%1)").arg(laenge);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(laenge);
    // ZielFelderErmitteln recognises text blobs by the ending "SUB_TYPE 1" of this string, so the
    // spelling must stay the same in both places.
    case 261: return QStringLiteral("BLOB SUB_TYPE %1").arg(unterTyp);
    case 23: return QStringLiteral("BOOLEAN");
    // A code not listed gives an empty type; DeklarierteSpaltenTypen still lists the column, which
    // keeps the positions of the others right.
    default: return QString();
    }
}

} // namespace

// Returns a reference into a static table that lives as long as the program. The display texts are
// fetched once, on the first call, and are not renewed later.
const TImportTabellenNamen &ImportTabellenNamen(TImportDatenArt art)
{
    static const TImportTabellenNamen keine;
    // The four contact kinds share one staging table, told apart by CONTACTTYPE.
    const auto kontakt = [](const QString &text) {
        return TImportTabellenNamen{text, kontakte, kontakte + QStringLiteral("_PRIMARYKEY"), QStringLiteral("BAS_CONTACTS"),
                                    QStringLiteral("BAS_CONT_PRIMARYKEY"), QStringLiteral("CONTACTID"),
                                    QStringLiteral("CONTACTNO")};
    };
    // Indexed directly by the enum value, so the rows must stand in the order of TImportDatenArt,
    // with the empty entry at 0. A new kind needs its row at the matching place and, if it goes
    // after the last one, a new upper bound in the return below.
    static const TImportTabellenNamen namen[] = {
        keine,
        kontakt(anzeige(idaKunden)),
        kontakt(anzeige(idaLieferanten)),
        kontakt(anzeige(idaInteressenten)),
        kontakt(anzeige(idaAllgemeineKontakte)),
        {anzeige(idaAnsprechpartner), personen, personen + QStringLiteral("_PRIMARYKEY"), QStringLiteral("BAS_CONTACT_PERSONS"),
         QStringLiteral("BAS_CONT_PERS_PRIMARYKEY"), QStringLiteral("MAIN_PERSON_ID"), QString()},
        {anzeige(idaAnschriften), anschriften, anschriften + QStringLiteral("_PRIMARYKEY"),
         QStringLiteral("BAS_CONTACT_ADDRESSES"), QStringLiteral("BAS_CONT_ADDR_PRIMARYKEY"),
         QStringLiteral("MAIN_ADDRESS_ID"), QString()},
        {anzeige(idaProdukte), produkte, produkte + QStringLiteral("_PRIMARYKEY"), QStringLiteral("BAS_PRODUCTS"),
         QStringLiteral("BAS_PROD_PRIMARYKEY"), QStringLiteral("PRODUCTID"), QStringLiteral("PRODUCTNO")},
        {anzeige(idaEKPreise), preise, preise + QStringLiteral("_PRIMARYKEY"), QStringLiteral("BAS_PRODUCTS_PRICES"),
         QStringLiteral("BAS_PROD_PRI_PRIMARYKEY"), QStringLiteral("PRICEID"), QString()},
        {anzeige(idaVKPreise), preise, preise + QStringLiteral("_PRIMARYKEY"), QStringLiteral("BAS_PRODUCTS_PRICES"),
         QStringLiteral("BAS_PROD_PRI_PRIMARYKEY"), QStringLiteral("PRICEID"), QString()},
        // Reserved: the schema has no web-order staging table, so this kind is never staged.
        {QString(), QStringLiteral("SYS_IMPORT_WEBORDERS"), QStringLiteral("SYS_IMPORT_WEBORDERS_PRIMARYKEY"), QString(),
         QString(), QString(), QString()},
    };
    return art <= idaWebshopBestellungen ? namen[art] : keine;
}

// Empty for persons, addresses, prices and web orders, so a caller has to test for that before
// putting the name into a statement.
QString ArtSpalte(TImportDatenArt art)
{
    if (istKontaktArt(art))
        return QStringLiteral("CONTACTKIND");
    return art == idaProdukte ? QStringLiteral("PRODUCTTYPE") : QString();
}

// Upper and lower case make no difference. For a kind without a list the answer is false, meaning
// that no column counts as internal.
bool IstInternesImportFeld(TImportDatenArt art, const QString &feldName)
{
    const QString n = feldName.toUpper();
    const Listen &l = listen();
    if (istKontaktArt(art))
        return l.kontakteIntern.contains(n);
    switch (art) {
    case idaAnsprechpartner: return l.personenIntern.contains(n);
    case idaAnschriften: return l.anschriftenIntern.contains(n);
    case idaProdukte: return l.produkteIntern.contains(n);
    case idaEKPreise: return l.ekPreiseIntern.contains(n);
    case idaVKPreise: return l.vkPreiseIntern.contains(n);
    default: return false;
    }
}

// Unlike the internal columns, both price kinds share one list here. The answer says nothing about
// whether the field is offered to the user.
bool IstKeinDublettenFeld(TImportDatenArt art, const QString &feldName)
{
    const QString n = feldName.toUpper();
    const Listen &l = listen();
    if (istKontaktArt(art))
        return l.kontakteKeinDublette.contains(n);
    switch (art) {
    case idaAnsprechpartner: return l.personenKeinDublette.contains(n);
    case idaAnschriften: return l.anschriftenKeinDublette.contains(n);
    case idaProdukte: return l.produkteKeinDublette.contains(n);
    case idaEKPreise: case idaVKPreise: return l.preiseKeinDublette.contains(n);
    default: return false;
    }
}

QList<QPair<QString, QString>> DeklarierteSpaltenTypen(db::FbTransaction *transaktion, const QString &tabelle)
{
    // The view of detailed field information writes "SMALLINT" for the flag domain and "DOUBLE"
    // for DOUBLE PRECISION, which loses the flags and the prices: read the system tables instead.
    db::FbCursor c(transaktion->connection(), transaktion);
    // The names in the system tables are padded with blanks, hence the trim; without it the
    // comparisons with plain column names could fail. Attributes that do not apply to a type are
    // null and become 0. The order by position matters, as ZielFelderErmitteln takes the place in
    // the list as the field index.
    c.sql() << QStringLiteral(
        "select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, coalesce(f.RDB$FIELD_SUB_TYPE, 0), "
        "coalesce(f.RDB$CHARACTER_LENGTH, 0), coalesce(f.RDB$FIELD_PRECISION, 0), coalesce(f.RDB$FIELD_SCALE, 0), "
        "trim(rf.RDB$FIELD_SOURCE) "
        "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "where rf.RDB$RELATION_NAME = :TABELLE order by rf.RDB$FIELD_POSITION");
    // Firebird keeps unquoted names in upper case, so the table name is converted to match. An
    // unknown table gives an empty list, not an error.
    c.param(QStringLiteral("TABELLE")).setValue(tabelle.toUpper());
    c.open();
    QList<QPair<QString, QString>> spalten;
    for (; !c.eof(); c.next())
        spalten.append({c.fieldByIndex(0).asString(),
                        typText(c.fieldByIndex(1).asInteger(), c.fieldByIndex(2).asInteger(),
                                c.fieldByIndex(3).asInteger(), c.fieldByIndex(4).asInteger(),
                                c.fieldByIndex(5).asInteger(), c.fieldByIndex(6).asString())});
    c.close();
    return spalten;
}

// Fills both field lists and, on request, the list of comparable fields that hold at least one
// value. The result is 0 on every path, so it tells the caller nothing about how many fields were
// found.
int ZielFelderErmitteln(db::FbTransaction *transaktion, TImportDatenArt art, TImportFelderGrid &angeboten,
                        TDublettenFelder *werteFelder, bool mitWerteListe, TImportFelderIntern &intern)
{
    // Cleared before the first exit, so a kind without a staging table leaves both lists empty and
    // not with the fields of the previous kind. The lists in werteFelder are left alone here.
    angeboten.clear();
    intern.clear();
    const QString tabelle = ImportTabellenNamen(art).ImportTabelle;
    if (tabelle.isEmpty() || art == idaWebshopBestellungen)
        return 0;
    const QList<QPair<QString, QString>> spalten = DeklarierteSpaltenTypen(transaktion, tabelle);

    db::FbCursor alias(transaktion->connection(), transaktion);
    alias.sql() << QStringLiteral("select FIELD_ALIAS, NOTES from SYS_FIELD_ALIASES where (TABLE_NAME = :TABLE_NAME) "
                                  "and (FIELD_NAME = :FIELD_NAME) and (LANGUAGE = :LANGUAGE)");
    // Prepared once and then run for each column with new parameters; the cursor has to be closed
    // at the end of each pass before it can be opened again.
    alias.prepare();

    QList<TImportFeld> kandidaten;
    for (int i = 0; i < spalten.size(); ++i) {
        const auto &[name, typ] = spalten[i];
        TImportFeld f;
        f.ifFeldName = name;
        f.ifFeldIndex = i;
        f.ifDatenTyp = SQLTypZuFeldTyp(typ);
        if (f.ifDatenTyp == ftWideString) {
            const qsizetype auf = typ.indexOf(QLatin1Char('('));
            // Takes the digits between the brackets: in "VARCHAR(30)" the bracket is at 7 and the
            // length is 11, so 11 - 7 - 2 = 2 characters from position 8 give 30.
            f.ifFeldGroesse = quint16(typ.mid(auf + 1, typ.size() - auf - 2).toUInt());
        } else if (f.ifDatenTyp == ftBlob && typ.endsWith(QLatin1String("SUB_TYPE 1"))) {
            f.ifDatenTyp = ftWideMemo;
        }
        // The column name stands in as caption when there is no alias row or its alias is empty;
        // in the second case the row's notes are not taken over either.
        f.ifFeldAlias = name;
        alias.param(QStringLiteral("TABLE_NAME")).setValue(tabelle);
        alias.param(QStringLiteral("FIELD_NAME")).setValue(name);
        alias.param(QStringLiteral("LANGUAGE")).setInteger(1);
        alias.open();
        if (!alias.eof()) {
            const QString text = alias.fieldByIndex(0).asString();
            if (!text.isEmpty()) {
                f.ifFeldAlias = text;
                f.ifFeldInfo = alias.fieldByIndex(1).asString();
            }
        }
        alias.close();
        // These captions can hold a purchase and a sale wording in one text. For kinds other than
        // the two price kinds variante returns them as they are.
        if (name == QLatin1String("CONTACTID") || name == QLatin1String("CONTACTNO") ||
            name == QLatin1String("CONTACT_PRODUCTNO")) {
            f.ifFeldAlias = variante(f.ifFeldAlias, art);
            f.ifFeldInfo = variante(f.ifFeldInfo, art);
        }
        (IstInternesImportFeld(art, name) ? intern : angeboten).append(f);
        // Tested apart from the choice above, so an internal column can also be a candidate for
        // the duplicate comparison.
        if (!IstKeinDublettenFeld(art, name))
            kandidaten.append(f);
    }

    if (!mitWerteListe || !werteFelder || art < idaKunden)
        return 0;
    // The slots start with the first contact kind at 0, hence the minus one; the checks before
    // this line keep the index from going below that.
    QList<TImportFeld> &werte = (*werteFelder)[art - 1];
    // A filled list is kept and not counted again, so whoever stages new rows must empty it first
    // to get fresh fields. Without candidates the statement below would have no columns to select.
    if (!werte.isEmpty() || kandidaten.isEmpty())
        return 0;
    // One scan counts every candidate column instead of one per column; the same non-null counts.
    QStringList zaehler;
    for (const TImportFeld &f : kandidaten)
        zaehler << QStringLiteral("count(%1)").arg(f.ifFeldName);
    // The two price kinds share one table: without the condition a column filled only in sale rows
    // would also be listed for the purchase prices.
    QString bedingung;
    switch (art) {
    case idaKunden: bedingung = QStringLiteral(" where CONTACTTYPE = 1"); break;
    case idaLieferanten: bedingung = QStringLiteral(" where CONTACTTYPE = 2"); break;
    case idaEKPreise: bedingung = QStringLiteral(" where PRICETYPE = 1"); break;
    case idaVKPreise: bedingung = QStringLiteral(" where PRICETYPE = 2"); break;
    default: break;
    }
    db::FbCursor anzahl(transaktion->connection(), transaktion);
    anzahl.sql() << QStringLiteral("select ") + zaehler.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabelle +
                        bedingung;
    anzahl.open();
    // The counts come in the order of kandidaten, so one index serves both. An aggregate without
    // grouping returns one row even for an empty table, which is why there is no test for the end;
    // the counts are then 0 and the list stays empty.
    for (int i = 0; i < kandidaten.size(); ++i)
        if (anzahl.fieldByIndex(i).asInt64() > 0)
            werte.append(kandidaten[i]);
    anzahl.close();
    return 0;
}

void ImportTabellenLeeren(db::FbTransaction &Transaktion)
{
    // One kind per table is enough: idaKunden stands for all four contact kinds and idaEKPreise
    // for both price kinds, as they share their tables. Every row goes, whatever its kind.
    static const TImportDatenArt arten[] = {idaKunden, idaAnsprechpartner, idaAnschriften, idaProdukte, idaEKPreise};
    ImportScript loeschen;
    for (const TImportDatenArt art : arten) {
        const QString tabelle = ImportTabellenNamen(art).ImportTabelle;
        // A table absent from the database is left out, because a delete on it would make the
        // script fail.
        if (TabelleVorhanden(tabelle))
            loeschen.Hinzufuegen(QStringLiteral("delete from ") + tabelle + QLatin1Char(';'));
    }
    // With no table to empty the script is not run and the call ends quietly. A failed script
    // becomes an exception carrying its error text, so the caller must be ready to deal with the
    // transaction then.
    if (loeschen.Anzahl() > 0 && !loeschen.Ausfuehren(Transaktion))
        throw FeroltException(loeschen.FehlerText());
}
