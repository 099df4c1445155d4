/*
 * Runs the data import against a demo company database and checks what a second attachment finds
 * afterwards. SetUp puts spielen in the place of the import window, so DatenimportNeu hands its
 * data module to the fixture, which stages rows, transfers them through a hook and returns the
 * closing result held in a Drehbuch. That result decides between saving and cancelling. The tests
 * then compare tables, constraints, generators, log text and dialogs with the state read before.
 * One test passes a transaction of its own to DatenimportNeu, the others pass null. The last test
 * needs no database and checks two pick lists.
 */
#include "import/uFO_DatenimportNeuBearbeitenDM.h"
#include "import/uUN_Datenimport.h"
#include "import/uUN_Datenverarbeitung.h"
#include "import/uUN_Importlog.h"
#include "OwnTransactionRead.h"

#include "DemoCompany.h"
#include "TestFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <gtest/gtest.h>

using ferolt::ui::ScriptedResponder;

namespace testsupport {

// What another workstation finds: per table its row count and an MD5 over every column in ID
// order, the constraints, and the import-relevant generators.
struct Datenstand
{
    // Keyed by table name. The count stands beside the hash so that a failed comparison can show
    // which table gained or lost rows; a changed cell with an unchanged count shows up in the hash
    // alone.
    QMap<QString, QPair<qint64, QByteArray>> Tabellen;
    // Entries have the form "name|table|type" and come sorted by constraint name, so two readings
    // can be compared as plain lists.
    QStringList Constraints;
    QMap<QString, qint64> Generatoren;
    // Memberwise comparison: one changed cell, one constraint more or less or one moved generator
    // makes two states unequal. The cancel tests rest on this.
    bool operator==(const Datenstand &) const = default;
};

// Each table named here must have a column ID, because datenstandLesen sorts by it to make the
// hash independent of the order in which the rows are stored.
const QStringList kStandTabellen{
    "BAS_CONTACTS", "BAS_CONTACT_PERSONS", "BAS_CONTACT_ADDRESSES", "BAS_BANKINGACCOUNTS", "BAS_CONTACTS_NUMERATIONS",
    "BAS_PRODUCTS_NUMERATIONS", "BAS_PRODUCTS", "BAS_PRODUCT_STORAGE_CONDITIONS", "MOV_STOCK_RECORDS",
    "BAS_PRODUCTS_PRICES", "BAS_PRODUCTS_PRICES_HISTORY", "BAS_PRODUCT_PURCHASE_CONDITIONS", "SYS_INDIVIDUAL_FIELDS",
    "SYS_SETTINGS_GLOBAL", "SUP_CONTACT_CATEGORIES", "SUP_COUNTRIES", "SUP_NUMERATION_RULES", "SUP_NUMERATION_TEMPLATES",
    "SUP_NUMERATION_TEMPLATE_POS", "SUP_PRICELISTS", "SUP_PRODUCT_CATEGORIES", "SUP_PRODUCT_ENTITIES", "SUP_SALUTATIONS",
    "SUP_TITLES", "SUP_VATCODES", "SYS_IMPORT_CONTACTS", "SYS_IMPORT_PERSONS", "SYS_IMPORT_ADDRESSES",
    "SYS_IMPORT_PRODUCTS", "SYS_IMPORT_PRICES"};

// A name missing from the database is left out of the reading instead of failing it, see the
// lookup in datenstandLesen.
const QStringList kGeneratoren{
    "BAS_CONT_PRIMARYKEY", "BAS_CONT_NUM_PRIMARYKEY", "BAS_CONT_ADDR_PRIMARYKEY", "BAS_CONT_PERS_PRIMARYKEY",
    "BAS_PROD_PRIMARYKEY", "BAS_PRODUCTS_NUM_PRIMARYKEY", "BAS_PROD_PRI_PRIMARYKEY", "BAS_PROD_PRI_HISTORY_PRIMARYKEY",
    "SUP_CONT_CAT_PRIMARYKEY", "SUP_COUNTRIES_PRIMARYKEY", "SUP_NUMERATION_RULES_PRIMARYKEY",
    "SUP_NUM_TEMPLATES_PRIMARYKEY", "SUP_NUM_TEMPL_POS_PRIMARYKEY", "SUP_PRICELISTS_PRIMARYKEY",
    "SUP_PROD_CAT_PRIMARYKEY", "SUP_PROD_ENT_PRIMARYKEY", "SUP_SALUT_PRIMARYKEY", "SUP_TITLES_PRIMARYKEY",
    "SUP_VATCODES_PRIMARYKEY", "SYS_INDIV_FIELDS_PRIMARYKEY", "SYS_IMPORT_CONTACTS_PRIMARYKEY",
    "SYS_IMPORT_PERSONS_PRIMARYKEY", "SYS_IMPORT_ADDRESSES_PRIMARYKEY", "SYS_IMPORT_PRODUCTS_PRIMARYKEY",
    "SYS_IMPORT_PRICES_PRIMARYKEY", "SYS_IMPORT_WEBORDERS_PRIMARYKEY"};

// The ten foreign keys of the schema that the transfers' order must keep intact.
const QStringList kFremdschluessel{
    "FK_BAS_CONTACTS_NUM_CONTACTID", "FK_BAS_CONT_ADDR_ADDRFORMATID", "FK_BAS_CONT_ADDR_CONTACTID",
    "FK_BAS_CONT_ADDR_PERSONID", "FK_BAS_CONT_PERS_CONTACTID", "FK_BAS_PRODUCTS_NUM_PRODUCTID",
    "FK_BAS_PROD_PRI_CONTACTID", "FK_BAS_PROD_PRI_PRODUCTID", "FK_BAS_PROD_PUR_COND_CONTACTID",
    "FK_BAS_PROD_PUR_COND_PRODUCTID"};

// Runs one select in a snapshot transaction of its own on the given attachment and returns the
// rows with their values in column order. It sees what was committed before its start, so on the
// second attachment it shows what another workstation would find. Some tests also use it to move
// generators through gen_id, which takes effect outside transaction control.
inline QList<QVariantList> lesen(db::FbConnection &c, const QString &sql)
{
    db::FbTransaction t(&c, db::TransactionOptions{db::Isolation::Snapshot});
    t.start();
    QList<QVariantList> zeilen;
    {
        // The inner block ends the cursor's life before the transaction it reads in is committed.
        db::FbCursor q(&c, &t);
        q.sql() << sql;
        q.open();
        for (; !q.eof(); q.next()) {
            QVariantList z;
            for (int i = 0; i < q.fieldCount(); ++i)
                z << q.fieldByIndex(i).value();
            zeilen << z;
        }
    }
    t.commit();
    return zeilen;
}

// Reads the tables, constraints and generators one after the other, each in a transaction of its
// own. The result describes a single moment only while nobody commits in between, so the tests
// call it before or after a run, or within one while the import is still uncommitted.
inline Datenstand datenstandLesen(db::FbConnection &c)
{
    Datenstand s;
    for (const QString &tabelle : kStandTabellen) {
        QCryptographicHash md5(QCryptographicHash::Md5);
        const auto zeilen = lesen(c, "select * from " + tabelle + " order by ID");
        // A separator byte follows each value, so that "ab","c" and "a","bc" give different
        // hashes, and null is written as "<null>" to tell it from an empty text.
        for (const QVariantList &z : zeilen)
            for (const QVariant &v : z)
                md5.addData((v.isNull() ? QByteArray("<null>") : v.toString().toUtf8()) + '\x1f');
        s.Tabellen.insert(tabelle, {zeilen.size(), md5.result()});
    }
    // Firebird pads its system names with blanks; without trim the search for a name followed by
    // "|" would not match.
    for (const QVariantList &z : lesen(c, "select trim(RDB$CONSTRAINT_NAME), trim(RDB$RELATION_NAME), "
                                          "trim(RDB$CONSTRAINT_TYPE) from RDB$RELATION_CONSTRAINTS order by 1"))
        s.Constraints << z.value(0).toString() + "|" + z.value(1).toString() + "|" + z.value(2).toString();
    // Asking for the value of an unknown generator raises an error, so its name is looked up
    // first. A step of 0 returns the present value without moving the generator.
    for (const QString &g : kGeneratoren)
        if (!lesen(c, "select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = '" + g + "'").isEmpty())
            s.Generatoren.insert(g, lesen(c, "select gen_id(" + g + ", 0) from RDB$DATABASE").value(0).value(0).toLongLong());
    return s;
}

// GoogleTest finds this function through the namespace of Datenstand and calls it when a
// comparison fails, so it has to stay in that namespace. Hashes and constraints are left out of
// the text: two unequal states can print alike when they differ just there.
inline void PrintTo(const Datenstand &s, std::ostream *os)
{
    for (auto it = s.Tabellen.begin(); it != s.Tabellen.end(); ++it)
        *os << it.key().toStdString() << "=" << it.value().first << " ";
    for (auto it = s.Generatoren.begin(); it != s.Generatoren.end(); ++it)
        *os << it.key().toStdString() << ":" << it.value() << " ";
}

} // namespace testsupport

namespace {

using testsupport::datenstandLesen;
using testsupport::lesen;

// Three customers with unlike values, so that a mixed-up row or column is noticed. The umlaut in
// the third city is compared after the import and shows whether the text encoding survived the way
// through file, staging table and transfer.
const QByteArray laufKundenCsv = "Nr;Firma;Nachname;Ort;IBAN;Bank\r\n"
                             "K-9001;Alpha GmbH;Albers;Berlin;DE02120300000000202051;Erste Bank\r\n"
                             "K-9002;Beta KG;Brandt;Hamburg;DE02500105170137075030;Zweite Bank\r\n"
                             "K-9003;Gamma AG;Claasen;Köln;DE88100900001234567892;Dritte Bank\r\n";
// The target fields in the order of the CSV columns: kundenEinlesen pairs the field at position i
// with the source field at position i. A new column has to be added at the same position in both
// constants.
const QStringList laufKundenFelder{"CONTACTNO", "NAME1", "MAIN_PERSON_NAME1", "MAIN_ADDRESS_CITY", "BANKING_IBAN", "BANKNAME"};

// The run as a scripted wizard walks it: what it stages and transfers, where it stops and how it
// closes.
struct Drehbuch
{
    enum Art { Kunden, Produkte } art = Kunden;
    // What the window is said to have returned. In these tests 1 leads to saving, while 2 and 3
    // lead to a cancelled run that DatenimportNeu reports as -2.
    int ergebnis = 1;
    // Makes the transfer hook return -4 after it has written its rows, so that there is something
    // to undo.
    bool uebertragungScheitert = false;
    // Called after the transfer and before the window closes, that is while the import's
    // transaction is open and its data module is alive. Tests place their inside checks and extra
    // changes here.
    std::function<void(TFO_DatenimportNeuBearbeitenDM &)> nachUebertragung;
    // Filled while it runs.
    qint8 uebertragen = -99;
    // Counts the entries into spielen. A value of 0 shows that the run was stopped before the
    // window.
    int aufrufe = 0;
};

// Fixture with a fresh demo company, a temporary program folder for the logs and a second
// attachment. Tests fill buch first, then call DatenimportNeu, then look at the database through
// zweite.
class Importlauf : public ::testing::Test
{
protected:
    testsupport::DemoCompany firma;
    testsupport::TempFolder ordner;
    db::FbConnection zweite;
    QTabWidget blaetter;
    Drehbuch buch;
    // Taken while the fixture is constructed, before SetUp installs its own function, so that
    // TearDown can put the former one back.
    DatenimportFensterAufruf vorherigesFenster = datenimportFenster();

    // The order matters: the setting has to be in the database before the session data is loaded
    // from it, and the log folder has to be set before a run writes there.
    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        TImportLog::ProgrammOrdnerSetzen(ordner.path());
        // The run needs a logged-in user holding this right; WithoutTheRightNoWindowOpens takes it
        // away again.
        auto *b = new TBenutzer;
        b->bnID = 1;
        b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = true;
        Global()->glBenutzer = asService(b);
        // Fixes the number of decimals at 2, the starting value that
        // ACancelBringsSettingsAndLookupCachesBackToTheDatabase expects to find in memory and to
        // get back after its cancel.
        sql("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE) "
            "values (508, 'Nachkommastellen für EditFormat', '2') matching (ID)");
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        // Uses the parameters of the main connection, so both attachments work on the same
        // database file but in separate transactions.
        zweite.attach(firma.dm->IB_ConnectionMain.params());
        datenimportFenster() = [this](TFO_DatenimportNeuBearbeitenDM &dm) { return spielen(dm); };
    }
    // The installed window function holds a pointer to this fixture, so it is replaced before the
    // fixture is destroyed. The second attachment goes before the demo company does.
    void TearDown() override
    {
        datenimportFenster() = vorherigesFenster;
        zweite.detach();
        ferolt::lookups::releaseSessionData(*Global());
        TImportLog::ProgrammOrdnerSetzen(QString());
    }
    // With a transaction the statement becomes part of it and shares its fate; without one it goes
    // through the main connection's immediate execution, which suits set-up statements.
    void sql(const QString &s, db::FbTransaction *t = nullptr)
    {
        if (t) {
            db::FbCursor q(t->connection(), t);
            q.sql() << s;
            q.execute();
        } else {
            firma.dm->IB_ConnectionMain.executeImmediate(s);
        }
    }
    // Counts inside the given transaction, uncommitted rows included. The default condition leaves
    // out rows with an ID of 0 or below; pass another condition to count those too.
    qint64 anzahl(db::FbTransaction *t, const QString &tabelle, const QString &bedingung = "ID > 0")
    {
        return db::Field::toInt64(firstValue(t->connection(), t, "select count(*) from " + tabelle + " where " + bedingung), QString());
    }
    QString csv(const QByteArray &inhalt)
    {
        const QString pfad = ordner.path() + "/kunden.csv";
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return pfad;
    }
    // Returns the text of the log whose name sorts last, or an empty string if no log was written.
    // QDir lists by name, so with several runs in one test this depends on the file names.
    QString logDatei()
    {
        const QStringList dateien = QDir(ordner.path() + "/Import/0").entryList({"Datenimport_*.log"}, QDir::Files);
        if (dateien.isEmpty())
            return QString();
        QFile f(ordner.path() + "/Import/0/" + dateien.last());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    // The customers read, staged and checked by the real reading and processing objects.
    void kundenEinlesen(TDatenimport &lauf, db::FbTransaction *t)
    {
        // Kind, format, separator and file are set before the source grid is prepared, and the
        // source fields must be known before they can be assigned below.
        lauf.ImportVorgangErzeugen(t);
        TImportVorgang &v = *lauf.dimpImportVorgang();
        v.ImportDatenArtSetzen(idaKunden);
        v.ImportDatenFormatSetzen(idfCSV);
        v.CSVOptionenSetzen(";", "\"");
        v.ImportDateiSetzen(csv(laufKundenCsv));
        v.QuellStringGridsVorbereiten(&blaetter);
        v.QuellStringGridAktualisieren(true);
        v.FeldzuordnungZuruecksetzen();
        v.ZielStringGridVorbereiten();
        // Pairs each target name with the source field at the same position. A failed assertion
        // leaves just this helper, not spielen, so later messages of the same test may be mere
        // consequences.
        for (int i = 0; i < laufKundenFelder.size(); ++i)
            ASSERT_TRUE(v.QuellFeldZuordnen(laufKundenFelder[i], v.QuellFelder().at(i).ifFeldIndex)) << i;
        ASSERT_EQ(v.EinlesenUndZwischenspeichern(), 0);
        lauf.dimpImportStatus = impsZwischenspeicherung;
        lauf.VerarbeitungsVorgangErzeugen(t);
        TVerarbeitungsVorgang &p = *lauf.dimpVerarbeitungsVorgang();
        // This check reads the staged rows to find out which kinds can be processed, so it has to
        // come after the staging. The processing object then receives the mandatory and the read
        // fields from the reading object.
        ASSERT_EQ(p.VerfuegbarkeitDerVerarbeitungsoptionenPruefen(), 0);
        ASSERT_TRUE(p.vervVerarbeitungsOptionen.voKundenImportieren);
        p.vervPflichtFelder = v.PflichtFelder();
        p.vervEingeleseneFelder = v.EingeleseneFelder();
        lauf.dimpImportStatus = impsDatenverarbeitung;
    }
    // The transfer as the contact transfer writes it, in its order: records, then their persons,
    // addresses and bank accounts.
    void kundenSchreiben(db::FbTransaction *t)
    {
        // Contacts come first because persons, addresses and bank accounts look up the new contact
        // ID by the contact number. Foreign keys on persons and addresses would refuse the other
        // order.
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) "
            "select gen_id(BAS_CONT_PRIMARYKEY, 1), 1, CONTACTNO, NAME1 from SYS_IMPORT_CONTACTS where ID > 0", t);
        sql("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, NAME1) select gen_id(BAS_CONT_PERS_PRIMARYKEY, 1), c.ID, "
            "i.MAIN_PERSON_NAME1 from SYS_IMPORT_CONTACTS i join BAS_CONTACTS c on c.CONTACTNO = i.CONTACTNO "
            "where i.ID > 0",
            t);
        // Takes both the contact's and the person's ID, so it has to follow the persons. With one
        // person per contact the join gives one address per customer.
        sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, PERSONID, CITY) select gen_id(BAS_CONT_ADDR_PRIMARYKEY, 1), "
            "c.ID, p.ID, i.MAIN_ADDRESS_CITY from SYS_IMPORT_CONTACTS i join BAS_CONTACTS c on c.CONTACTNO = i.CONTACTNO "
            "join BAS_CONTACT_PERSONS p on p.CONTACTID = c.ID where i.ID > 0",
            t);
        sql("insert into BAS_BANKINGACCOUNTS (ID, CONTACTID, LABEL) select gen_id(BAS_BANKACC_PRIMARYKEY, 1), c.ID, "
            "i.BANKNAME from SYS_IMPORT_CONTACTS i join BAS_CONTACTS c on c.CONTACTNO = i.CONTACTNO where i.ID > 0",
            t);
    }
    // Products with storage conditions and prices, staged and transferred.
    void produkteEinlesenUndSchreiben(db::FbTransaction *t)
    {
        for (const char *nr : {"P-9001", "P-9002"})
            sql(QString("insert into SYS_IMPORT_PRODUCTS (ID, IMPORT_MODE, PRODUCTNO) "
                        "values (gen_id(SYS_IMPORT_PRODUCTS_PRIMARYKEY, 1), 0, '%1')")
                    .arg(QLatin1String(nr)),
                t);
        sql("insert into BAS_PRODUCTS (ID, PRODUCTNO) select gen_id(BAS_PROD_PRIMARYKEY, 1), PRODUCTNO "
            "from SYS_IMPORT_PRODUCTS where ID > 0",
            t);
        // The ID is the highest one plus 1, with no generator involved. The condition on a single
        // product number keeps this to one row; with more rows the same computed ID could come up
        // twice.
        sql("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID) select "
            "(select coalesce(max(ID), 0) from BAS_PRODUCT_STORAGE_CONDITIONS) + 1, ID from BAS_PRODUCTS "
            "where PRODUCTNO = 'P-9001'",
            t);
        // The prefix matches P-9001 and P-9002, so both products get a price while just the first
        // has a storage condition.
        sql("insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID) select gen_id(BAS_PROD_PRI_PRIMARYKEY, 1), ID "
            "from BAS_PRODUCTS where PRODUCTNO starting with 'P-90'",
            t);
    }

    // Plays the part of the import window. It stages customers if the script asks for them,
    // transfers, lets the test look in and returns the scripted result. Products are staged inside
    // the hook instead, in the same step as their transfer.
    int spielen(TFO_DatenimportNeuBearbeitenDM &dm)
    {
        ++buch.aufrufe;
        // While the window runs, the global accessor has to return this very data module; after
        // the run a test expects null from it.
        EXPECT_EQ(FO_DatenimportNeuBearbeitenDM(), &dm);
        TDatenimport &lauf = *dm.pub_Datenimport();
        EXPECT_EQ(lauf.dimpImportStatus, impsGestartet);
        db::FbTransaction *t = dm.ZuVerwendendeTransaktion;
        if (buch.art == Drehbuch::Kunden)
            kundenEinlesen(lauf, t);
        // The hook replaces the real transfer by plain inserts. It refers to local variables of
        // spielen, so it may be called only until spielen returns; nachUebertragung still lies
        // within that time.
        lauf.DatenArtUebertragen = [&](TImportDatenArt) -> qint8 {
            if (buch.art == Drehbuch::Kunden)
                kundenSchreiben(t);
            else
                produkteEinlesenUndSchreiben(t);
            return buch.uebertragungScheitert ? qint8(-4) : qint8(0);
        };
        buch.uebertragen = lauf.DatenArtenUebertragen({buch.art == Drehbuch::Kunden ? idaKunden : idaProdukte});
        // The status moves on to the final saving only after a successful transfer; with -4 it
        // stays at the processing stage.
        if (buch.uebertragen == 0)
            lauf.dimpImportStatus = impsAbschliessendeSpeicherung;
        if (buch.nachUebertragung)
            buch.nachUebertragung(dm);
        return buch.ergebnis;
    }
};

TEST_F(Importlauf, SavedCustomersReachTheSecondAttachmentAndTheLogHoldsTheFinalSection)
{
    buch.nachUebertragung = [this](TFO_DatenimportNeuBearbeitenDM &dm) {
        // Nothing is visible elsewhere before the commit, and the schema's foreign keys stand.
        EXPECT_TRUE(lesen(zweite, "select ID from BAS_CONTACTS where CONTACTNO = 'K-9001'").isEmpty());
        // The same rows seen from inside: the import's own transaction already holds the bank
        // account that the second attachment cannot see yet.
        EXPECT_EQ(anzahl(dm.ZuVerwendendeTransaktion, "BAS_BANKINGACCOUNTS", "LABEL = 'Zweite Bank'"), 1);
        const testsupport::Datenstand stand = datenstandLesen(zweite);
        // The bar after the name marks its end, so a longer constraint name beginning with the
        // same letters is not counted.
        for (const QString &fk : testsupport::kFremdschluessel)
            EXPECT_TRUE(stand.Constraints.filter(fk + "|").size() == 1) << fk.toStdString();
    };
    const testsupport::Datenstand vorher = datenstandLesen(zweite);
    EXPECT_EQ(DatenimportNeu(nullptr), 0);
    EXPECT_EQ(buch.uebertragen, 0);
    EXPECT_EQ(FO_DatenimportNeuBearbeitenDM(), nullptr);
    EXPECT_EQ(lesen(zweite, "select count(*) from BAS_CONTACTS where CONTACTNO in ('K-9001', 'K-9002', 'K-9003')")
                  .value(0).value(0).toInt(),
              3);
    // Goes from the contact over the person to the address, so it also proves that the address
    // carries the ID of the right person.
    EXPECT_EQ(lesen(zweite, "select p.NAME1, a.CITY from BAS_CONTACTS c join BAS_CONTACT_PERSONS p on p.CONTACTID = c.ID "
                            "join BAS_CONTACT_ADDRESSES a on a.PERSONID = p.ID where c.CONTACTNO = 'K-9003'"),
              (QList<QVariantList>{{"Claasen", "Köln"}}));
    EXPECT_EQ(datenstandLesen(zweite).Constraints, vorher.Constraints);
    // Both times are searched from the position of the section heading onwards, so the start and
    // end entries of earlier sections cannot satisfy the check.
    const QString log = logDatei();
    const int abschnitt = log.indexOf("Abschließende Speicherung");
    ASSERT_GE(abschnitt, 0) << log.toStdString();
    EXPECT_GT(log.indexOf("Start: ", abschnitt), abschnitt);
    EXPECT_GT(log.indexOf("Ende: ", abschnitt), abschnitt);
}

// One way to end a run without saving. The values are copied into buch, and the name becomes part
// of the test's name, for which GoogleTest accepts letters, digits and underscores but no blanks.
struct AbbruchFall
{
    const char *name;
    Drehbuch::Art art;
    int ergebnis;
    bool uebertragungScheitert;
};

class ImportlaufAbbruch : public Importlauf, public ::testing::WithParamInterface<AbbruchFall>
{
};

// Compares the complete state before and after. Rolling back does not return generator values in
// Firebird, although the transfers draw from them, so equality here means that the run itself put
// the generators back.
TEST_P(ImportlaufAbbruch, LeavesEveryTableConstraintAndGeneratorAsItWas)
{
    buch.art = GetParam().art;
    buch.ergebnis = GetParam().ergebnis;
    buch.uebertragungScheitert = GetParam().uebertragungScheitert;
    const testsupport::Datenstand vorher = datenstandLesen(zweite);
    // Answers dialogs with OK, so that a message shown during the cancel cannot stop the test.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    EXPECT_EQ(DatenimportNeu(nullptr), -2);
    EXPECT_EQ(buch.uebertragen, GetParam().uebertragungScheitert ? -4 : 0);
    EXPECT_EQ(datenstandLesen(zweite), vorher);
    EXPECT_TRUE(logDatei().contains("Der Vorgang wird abgebrochen."));
}

// Covers both closing results that count as a cancel, the product tables and a transfer that
// fails. In the last case the cause is the -4 of the hook, and DatenimportNeu still returns -2.
INSTANTIATE_TEST_SUITE_P(Faelle, ImportlaufAbbruch,
                         ::testing::Values(AbbruchFall{"KundenAbgebrochen", Drehbuch::Kunden, 3, false},
                                           AbbruchFall{"KundenSchliessfeld", Drehbuch::Kunden, 2, false},
                                           AbbruchFall{"ProdukteMitBestandUndPreisen", Drehbuch::Produkte, 3, false},
                                           AbbruchFall{"UebertragungScheitert", Drehbuch::Kunden, 3, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Importlauf, AFailedFinalCommitKeepsNothingAndSaysSo)
{
    sql("create exception E_IMPORT_TEST 'Speichern abgelehnt'");
    // A trigger on commit fires for other transactions of this database as well. The context
    // variable limits the refusal to the one transaction that has set it, so the readings of the
    // second attachment still commit.
    sql("create trigger T_IMPORT_TEST on transaction commit as begin "
        "if (rdb$get_context('USER_TRANSACTION', 'COMMIT_ABLEHNEN') = '1') then exception E_IMPORT_TEST; end");
    // Sets the variable in the import's own transaction, where USER_TRANSACTION values live.
    // Opening the cursor is what runs the select and with it the assignment.
    buch.nachUebertragung = [this](TFO_DatenimportNeuBearbeitenDM &dm) {
        db::FbCursor q(dm.ZuVerwendendeTransaktion->connection(), dm.ZuVerwendendeTransaktion);
        q.sql() << "select rdb$set_context('USER_TRANSACTION', 'COMMIT_ABLEHNEN', '1') from RDB$DATABASE";
        q.open();
    };
    const testsupport::Datenstand vorher = datenstandLesen(zweite);
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    EXPECT_EQ(DatenimportNeu(nullptr), -1);
    ASSERT_EQ(dialoge.requests().size(), 1);
    const QString text = "Beim Speichern der Importdaten ist ein Fehler aufgetreten. Der Import wurde nicht durchgeführt.";
    const ferolt::ui::DialogRequest &m = dialoge.last();
    // The wording may stand in the main text or in the instruction of the dialog, so both are
    // searched; likewise the database's reason in the text or its expanded part.
    EXPECT_TRUE((m.text + m.instruction).contains(text));
    EXPECT_TRUE((m.text + m.expandedText).contains("Speichern abgelehnt"));
    EXPECT_EQ(datenstandLesen(zweite), vorher);
    const QString log = logDatei();
    EXPECT_TRUE(log.contains(text));
    const QString abschluss = log.mid(log.indexOf("Abschließende Speicherung"));
    EXPECT_TRUE(abschluss.contains(text));
    EXPECT_TRUE(abschluss.contains("Fehlermeldung: ")) << log.toStdString();
    // A section whose saving failed must hold the error message but no end time, otherwise the log
    // would look like a finished run.
    EXPECT_FALSE(abschluss.contains("Ende: "));
}

TEST_F(Importlauf, GeneratorsAboveStayAndBelowAreRaisedAndAllReturnAfterACancel)
{
    const qint64 kontakte = lesen(zweite, "select max(ID) from BAS_CONTACTS").value(0).value(0).toLongLong();
    const qint64 personen = lesen(zweite, "select max(ID) from BAS_CONTACT_PERSONS").value(0).value(0).toLongLong();
    ASSERT_GT(personen, 0);
    // Sets a generator to a fixed value by adding the difference: with a highest ID of 100 and a
    // present value of 120, the step is 150 - 120 = 30 and the result 150. The other two calls
    // work alike, with the targets 0 and highest ID minus 1.
    lesen(zweite, QString("select gen_id(BAS_CONT_PRIMARYKEY, %1 - gen_id(BAS_CONT_PRIMARYKEY, 0)) from RDB$DATABASE").arg(kontakte + 50));
    lesen(zweite, "select gen_id(BAS_CONT_PERS_PRIMARYKEY, -gen_id(BAS_CONT_PERS_PRIMARYKEY, 0)) from RDB$DATABASE");
    // One below its table's highest ID: raised by exactly one.
    const qint64 anschriften = lesen(zweite, "select max(ID) from BAS_CONTACT_ADDRESSES").value(0).value(0).toLongLong();
    lesen(zweite, QString("select gen_id(BAS_CONT_ADDR_PRIMARYKEY, %1 - gen_id(BAS_CONT_ADDR_PRIMARYKEY, 0)) from RDB$DATABASE")
                      .arg(anschriften - 1));
    buch.ergebnis = 3;
    // Three starting points are told apart: 50 above the highest ID stays, 0 is raised to the
    // highest ID, one below is raised by one. These noted values are also the ones expected after
    // the cancel, not the lowered values set above.
    buch.nachUebertragung = [&](TFO_DatenimportNeuBearbeitenDM &dm) {
        // The raise happened before the transfer, which took IDs above both.
        EXPECT_EQ(dm.pub_Datenimport()->NotierteGeneratorWerte().value("BAS_CONT_PRIMARYKEY"), kontakte + 50);
        EXPECT_EQ(dm.pub_Datenimport()->NotierteGeneratorWerte().value("BAS_CONT_PERS_PRIMARYKEY"), personen);
        EXPECT_EQ(anzahl(dm.ZuVerwendendeTransaktion, "BAS_CONTACT_PERSONS", "ID <= " + QString::number(personen)
                                                                                  + " and NAME1 = 'Albers'"),
                  0);
    };
    EXPECT_EQ(DatenimportNeu(nullptr), -2);
    const auto g = datenstandLesen(zweite).Generatoren;
    EXPECT_EQ(g.value("BAS_CONT_PRIMARYKEY"), kontakte + 50);
    EXPECT_EQ(g.value("BAS_CONT_PERS_PRIMARYKEY"), personen);
    EXPECT_EQ(g.value("BAS_CONT_ADDR_PRIMARYKEY"), anschriften);
}

// The caller's own work must survive a cancelled import, so the run may undo only what came after
// its savepoint. The same transaction then serves for a second run that saves.
TEST_F(Importlauf, InTheCallersTransactionUnderASavepoint)
{
    db::FbTransaction aufrufer(&firma.dm->IB_ConnectionMain);
    aufrufer.start();
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (gen_id(BAS_CONT_PRIMARYKEY, 1), 1, 'K-8000', 'Vorher')",
        &aufrufer);
    buch.ergebnis = 3;
    EXPECT_EQ(DatenimportNeu(&aufrufer), -2);
    EXPECT_EQ(anzahl(&aufrufer, "BAS_CONTACTS", "CONTACTNO = 'K-8000'"), 1);
    EXPECT_EQ(anzahl(&aufrufer, "BAS_CONTACTS", "CONTACTNO starting with 'K-900'"), 0);
    EXPECT_EQ(anzahl(&aufrufer, "SYS_IMPORT_CONTACTS"), 0);
    // Rolling back to a savepoint that no longer exists raises an error, which shows that the
    // cancelled run left none behind in the caller's transaction.
    EXPECT_THROW(aufrufer.rollbackToSavepoint(TFO_DatenimportNeuBearbeitenDM::Sicherungspunkt), std::exception)
        << "released";

    buch.ergebnis = 1;
    EXPECT_EQ(DatenimportNeu(&aufrufer), 0);
    EXPECT_EQ(anzahl(&aufrufer, "BAS_CONTACTS", "CONTACTNO starting with 'K-900'"), 3);
    EXPECT_EQ(anzahl(&aufrufer, "BAS_CONTACTS", "CONTACTNO = 'K-8000'"), 1);
    // The condition also counts rows with an ID of 0 or below, which the default of anzahl would
    // miss.
    EXPECT_EQ(anzahl(&aufrufer, "SYS_IMPORT_CONTACTS", "ID is not null"), 0) << "the staged rows go in the caller's transaction too";
    EXPECT_TRUE(lesen(zweite, "select ID from BAS_CONTACTS where CONTACTNO starting with 'K-900'").isEmpty())
        << "left uncommitted in the caller's transaction";
    EXPECT_THROW(aufrufer.releaseSavepoint(TFO_DatenimportNeuBearbeitenDM::Sicherungspunkt), std::exception);
    // Saving left the rows to the caller, who discards them here together with K-8000.
    aufrufer.rollback();
}

TEST_F(Importlauf, ACancelBringsSettingsAndLookupCachesBackToTheDatabase)
{
    TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
    ASSERT_EQ(g.NachkommaStellenEinzelpreis, 2);
    ferolt::lookups::LookupLists &listen = *ferolt::lookups::LookupLists::current();
    // Filled inside the window and used after the run, to ask the cache for an ID that by then no
    // longer has a record.
    int buchKategorie = 0;
    buch.ergebnis = 3;
    buch.nachUebertragung = [&](TFO_DatenimportNeuBearbeitenDM &dm) {
        db::FbTransaction *t = dm.ZuVerwendendeTransaktion;
        // As the price transfer raises the decimals and a mapping grid adds a category.
        sql("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '3' where ID = 508", t);
        g.NachkommaStellenEinzelpreis = 3;
        sql("insert into SUP_PRODUCT_CATEGORIES (ID, LABEL_L01) values (gen_id(SUP_PROD_CAT_PRIMARYKEY, 1), 'Importiert')", t);
        // The refresh reads through the import's transaction, so the cache holds a category that
        // nobody else can see yet. This is the state the cancel has to clear away.
        Global()->glKleinstammdaten->AenderungRegistrieren(ksdaProduktKategorienAktualisieren);
        Global()->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(t);
        db::FbCursor q(t->connection(), t);
        q.sql() << "select ID from SUP_PRODUCT_CATEGORIES where LABEL_L01 = 'Importiert'";
        q.open();
        buchKategorie = q.fieldByIndex(0).asInteger();
        EXPECT_EQ(listen.ksdProduktKategorien.NameZuID(buchKategorie), "Importiert");
    };
    EXPECT_EQ(DatenimportNeu(nullptr), -2);
    EXPECT_EQ(g.NachkommaStellenEinzelpreis, 2);
    EXPECT_EQ(lesen(zweite, "select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 508").value(0).value(0).toString(), "2");
    EXPECT_TRUE(lesen(zweite, "select ID from SUP_PRODUCT_CATEGORIES where LABEL_L01 = 'Importiert'").isEmpty());
    // The database check alone would not notice a stale cache entry; the list must have been read
    // again after the rollback.
    EXPECT_NE(listen.ksdProduktKategorien.NameZuID(buchKategorie), "Importiert");
}

TEST_F(Importlauf, WithoutTheRightNoWindowOpens)
{
    Global()->glBenutzer->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = false;
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    EXPECT_EQ(DatenimportNeu(nullptr), -2);
    // The right is checked before the window is opened, so the replaced window function is not
    // entered and one dialog tells the user.
    EXPECT_EQ(buch.aufrufe, 0);
    ASSERT_EQ(dialoge.requests().size(), 1);
}

TEST_F(Importlauf, EveryKindIsTransferredOnceOrNoneOfThePress)
{
    buch.ergebnis = 2;
    buch.nachUebertragung = [this](TFO_DatenimportNeuBearbeitenDM &dm) {
        TDatenimport &lauf = *dm.pub_Datenimport();
        db::FbTransaction *t = dm.ZuVerwendendeTransaktion;
        QList<TImportDatenArt> gerufen;
        // Makes the persons fail on the first call and succeed on the second, as when a user
        // presses the button again after an error.
        bool personenScheitern = true;
        // The customers run first and write; the persons fail once.
        lauf.DatenArtUebertragen = [&](TImportDatenArt art) -> qint8 {
            gerufen << art;
            if (art == idaKunden)
                sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO) values (gen_id(BAS_CONT_PRIMARYKEY, 1), 1, 'K-7000')", t);
            return art == idaAnsprechpartner && personenScheitern ? qint8(-4) : qint8(0);
        };
        const qint64 vorher = anzahl(t, "BAS_CONTACTS");
        // The transfer stops at the first kind that fails: persons return -4, so addresses are not
        // called. The contact K-7000 written just before is gone again, which the count against
        // vorher shows.
        EXPECT_EQ(lauf.DatenArtenUebertragen({idaKunden, idaAnsprechpartner, idaAnschriften}), -4);
        EXPECT_EQ(gerufen, (QList<TImportDatenArt>{idaKunden, idaAnsprechpartner}));
        EXPECT_EQ(anzahl(t, "BAS_CONTACTS"), vorher);
        EXPECT_EQ(anzahl(t, "SYS_IMPORT_CONTACTS"), 3) << "the staged rows stay";
        personenScheitern = false;
        gerufen.clear();
        EXPECT_EQ(lauf.DatenArtenUebertragen({idaKunden, idaAnsprechpartner, idaAnschriften}), 0);
        EXPECT_EQ(gerufen, (QList<TImportDatenArt>{idaKunden, idaAnsprechpartner, idaAnschriften}));
        // Exactly one record after two attempts proves that the first attempt left nothing behind.
        EXPECT_EQ(anzahl(t, "BAS_CONTACTS", "CONTACTNO = 'K-7000'"), 1);
    };
    EXPECT_EQ(DatenimportNeu(nullptr), -2);
}

TEST_F(Importlauf, TheProcessingObjectsTransferIsTheDefault)
{
    buch.ergebnis = 2;
    buch.nachUebertragung = [this](TFO_DatenimportNeuBearbeitenDM &dm) {
        TDatenimport probe(dm.ZuVerwendendeTransaktion, "DatenimportNeu");
        EXPECT_EQ(probe.DatenArtenUebertragen({idaKunden}), -5) << "without a processing object nothing is built";
        dm.pub_Datenimport()->DatenArtUebertragen = {};
        TDatenimport &lauf = *dm.pub_Datenimport();
        // The processing object already exists from the customers' staging. Creating it anew would
        // lose its options and field lists, so the pointer must stay the same.
        lauf.VerarbeitungsVorgangErzeugen(dm.ZuVerwendendeTransaktion);
        TVerarbeitungsVorgang *p = lauf.dimpVerarbeitungsVorgang();
        lauf.VerarbeitungsVorgangErzeugen(dm.ZuVerwendendeTransaktion);
        EXPECT_EQ(lauf.dimpVerarbeitungsVorgang(), p) << "a second call keeps the object";
    };
    EXPECT_EQ(DatenimportNeu(nullptr), -2);
}

TEST(Datenimport, PickListsOfKindsAndFormats)
{
    ferolt::ui::PickItemList arten, formate;
    TDatenimport::FuelleComboboxFuerDatenArtAuswahl(arten);
    TDatenimport::FuelleComboboxFuerFormatAuswahl(formate);
    QList<int> a, f;
    for (const auto &i : arten.items())
        a << i.value.toInt();
    for (const auto &i : formate.items())
        f << i.value.toInt();
    // These are the values stored with the items, not their positions: the fourth kind in the list
    // carries 5. Code that reads a choice has to use the value.
    EXPECT_EQ(a, (QList<int>{0, 1, 2, 5, 6, 7, 8, 9}));
    EXPECT_EQ(f, (QList<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(arten.descriptions(), (QStringList{"(Datenart wählen)", "Kunden", "Lieferanten", "Ansprechpartner", "Anschriften",
                                                 "Produkte", "Einkaufspreise", "Verkaufspreise"}));
    EXPECT_EQ(formate.at(0).description, "(Importformat wählen)");
    // Position 7 carries the value 8, since the value 4 is not offered among the formats.
    EXPECT_EQ(formate.at(7).description, "Extensible Markup Language (*.xml)");
}

} // namespace
