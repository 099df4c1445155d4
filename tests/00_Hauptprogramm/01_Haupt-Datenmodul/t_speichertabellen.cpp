#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"

#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"

namespace {

// The column description of a test table, and an imported row in an in-memory table.
class AnweisungsTeileTest : public DatenmodulTest
{
protected:
    void SetUp() override
    {
        DatenmodulTest::SetUp();
        ausfuehren(QStringLiteral("create table T_IMPORT (ID integer not null primary key, NAME varchar(40), "
                                  "AMOUNT numeric(15,2), NOTE varchar(20) default 'neu', DUE date not null, "
                                  "STAMP timestamp not null, QTY integer not null, MEMO blob sub_type 1)"));
        FeldInformationenLaden(&info, QStringLiteral("T_IMPORT"));
        zeile.addFieldDef(QStringLiteral("NAME"), db::FieldType::String, 40);
        zeile.addFieldDef(QStringLiteral("AMOUNT"), db::FieldType::String, 20);
        zeile.addFieldDef(QStringLiteral("NOTE"), db::FieldType::String, 20);
        zeile.createTable();
        zeile.open();
        zeile.append();
        zeile.field(QStringLiteral("NAME")).setString(QStringLiteral("O'Brien"));
        zeile.field(QStringLiteral("AMOUNT")).setString(QStringLiteral("1,5"));
        zeile.post();
    }
    // The description row of a column.
    memtable::MemTable &spalte(const QString &name)
    {
        EXPECT_TRUE(info.locate(QStringLiteral("FIELD_NAME"), name)) << name.toStdString();
        return info;
    }

    memtable::MemTable info{QStringLiteral("FIELDINFO")};
    memtable::MemTable zeile{QStringLiteral("IMPORTROW")};
};

TEST_F(AnweisungsTeileTest, FieldInformationOfATable)
{
    EXPECT_EQ(info.recordCount(), 8);
    info.first();
    EXPECT_EQ(info.field(QStringLiteral("FIELD_NAME")).asString(), QStringLiteral("ID"));
    EXPECT_EQ(spalte(QStringLiteral("AMOUNT")).field(QStringLiteral("FIELD_TYPE")).asString(), QStringLiteral("NUMERIC(15, 2)"));
    EXPECT_EQ(spalte(QStringLiteral("NOTE")).field(QStringLiteral("FIELD_DEFAULT")).asString(), QStringLiteral("'neu'"));
    EXPECT_EQ(spalte(QStringLiteral("DUE")).field(QStringLiteral("FIELD_NULL")).asString(), QStringLiteral("NO"));
    EXPECT_EQ(spalte(QStringLiteral("MEMO")).field(QStringLiteral("FIELD_TYPE")).asString(), QStringLiteral("BLOB SUB_TYPE 1"));
    EXPECT_EQ(SpeicherTabelleLeeren(&info), 0);
    info.open();
    EXPECT_EQ(info.recordCount(), 0);
    EXPECT_EQ(SpeicherTabelleZuruecksetzen(&info), 0);
    EXPECT_TRUE(info.fieldDefs().isEmpty());
}

TEST_F(AnweisungsTeileTest, AnInsertBuiltFromPartsStoresTheValuesUnchanged)
{
    currentuser::setSource([] { return 12; });
    TAnweisungsTeile teile;
    teile.Text = QStringLiteral("5");
    for (const QString &name : {QStringLiteral("NAME"), QStringLiteral("AMOUNT"), QStringLiteral("NOTE"),
                                QStringLiteral("DUE"), QStringLiteral("STAMP"), QStringLiteral("QTY"), QStringLiteral("MEMO")}) {
        if (name == QLatin1String("DUE")) {
            // No value can be found for a NOT NULL date without default.
            TAnweisungsTeile verworfen;
            EXPECT_FALSE(PflichtFeldWertAnhaengen(verworfen, name, imNeuEintragen, spalte(name), false));
            EXPECT_TRUE(verworfen.Text.isEmpty());
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(dialoge->last().text,
                      QStringLiteral("Für das Feld \"DUE\", das nicht ohne Wert gespeichert werden darf, konnte kein Wert "
                                     "ermittelt werden!\n\r\n\rDer Vorgang wird abgebrochen."));
            teile.WertAnhaengen(QString(), QDate(2026, 12, 1));
            continue;
        }
        if (!FeldStandardWertAnhaengen(teile, name, imNeuEintragen, zeile, spalte(name), false)) {
            ASSERT_TRUE(PflichtFeldWertAnhaengen(teile, name, imNeuEintragen, spalte(name), false)) << name.toStdString();
        }
    }
    EXPECT_FALSE(teile.Text.contains(QStringLiteral("Brien")));
    // The column's default 'NOW' is the workstation's time as a value, not the server's clock.
    EXPECT_FALSE(teile.Text.contains(QStringLiteral("CURRENT_TIMESTAMP")));
    db::FbTransaction t(&dm->IB_ConnectionMain);
    db::FbQuery q(&dm->IB_ConnectionMain, &t);
    q.sql() << QStringLiteral("insert into T_IMPORT (ID, NAME, AMOUNT, NOTE, DUE, STAMP, QTY, MEMO) values (")
                   + teile.Text + QStringLiteral(")");
    teile.Binden(q);
    q.execute();
    t.commit();

    db::FbCursor c(&datenbank.connection());
    c.sql() << QStringLiteral("select NAME, AMOUNT, NOTE, QTY, MEMO, STAMP from T_IMPORT where ID = 5");
    c.open();
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.fieldByIndex(0).asString(), QStringLiteral("O'Brien"));
    EXPECT_DOUBLE_EQ(c.fieldByIndex(1).asDouble(), 1.5);
    EXPECT_EQ(c.fieldByIndex(2).asString(), QStringLiteral("neu"));
    EXPECT_EQ(c.fieldByIndex(3).asInteger(), 0);
    EXPECT_TRUE(c.fieldByIndex(4).isNull());
    EXPECT_FALSE(c.fieldByIndex(5).isNull());
    currentuser::setSource({});
}

TEST_F(AnweisungsTeileTest, UpdatePartsFollowTheMode)
{
    currentuser::setSource([] { return 12; });
    TAnweisungsTeile teile;
    EXPECT_TRUE(VerwaltungsFeldWertAnhaengen(teile, QStringLiteral("editdate"), imAktualisierenKomplett));
    EXPECT_EQ(teile.Text, QStringLiteral(", editdate=:IMP1"));
    EXPECT_EQ(teile.Parameter.at(0).second.typeId(), QMetaType::QDateTime) << "the workstation's time";
    EXPECT_TRUE(VerwaltungsFeldWertAnhaengen(teile, QStringLiteral("INSERTUSER"), imAktualisierenKomplett));
    EXPECT_TRUE(VerwaltungsFeldWertAnhaengen(teile, QStringLiteral("EDITUSER"), imAktualisierenNurEingeleseneFelder));
    EXPECT_EQ(teile.Text, QStringLiteral(", editdate=:IMP1, EDITUSER=:IMP2"));
    EXPECT_EQ(teile.Parameter.at(1).second.toInt(), 12);
    EXPECT_FALSE(VerwaltungsFeldWertAnhaengen(teile, QStringLiteral("NAME"), imNeuEintragen));

    TAnweisungsTeile nur;
    EXPECT_TRUE(FeldStandardWertAnhaengen(nur, QStringLiteral("NAME"), imAktualisierenNurEingeleseneFelder, zeile,
                                          spalte(QStringLiteral("NAME")), false));
    EXPECT_EQ(nur.Text, QStringLiteral(", NAME=NAME"));
    EXPECT_TRUE(FeldStandardWertAnhaengen(nur, QStringLiteral("AMOUNT"), imAktualisierenKomplett, zeile,
                                          spalte(QStringLiteral("AMOUNT")), true));
    EXPECT_EQ(nur.Text, QStringLiteral(", NAME=NAME, AMOUNT=:IMP1"));
    EXPECT_DOUBLE_EQ(nur.Parameter.at(0).second.toDouble(), 1.5);
    EXPECT_FALSE(FeldStandardWertAnhaengen(nur, QStringLiteral("QTY"), imNeuEintragen, zeile, spalte(QStringLiteral("QTY")), false));
    currentuser::setSource({});
}

TEST(SpeicherTabellen, DefinitionsFromADataset)
{
    memtable::MemTable quelle(QStringLiteral("Q"));
    quelle.addFieldDef(QStringLiteral("NAME"), db::FieldType::String, 30);
    quelle.addFieldDef(QStringLiteral("AMOUNT"), db::FieldType::Double);
    quelle.addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
    quelle.createTable();
    quelle.open();
    memtable::MemTable ziel(QStringLiteral("Z"));
    EXPECT_EQ(FeldDefinitionenAusDatasetAuswahlUebernehmen(&ziel, QStringLiteral("X_"), &quelle,
                                                           {QStringLiteral("id"), QStringLiteral("name")}),
              0);
    ASSERT_EQ(ziel.fieldDefs().size(), 2);
    EXPECT_EQ(ziel.fieldDefs().at(0).name, QStringLiteral("X_NAME"));
    EXPECT_EQ(ziel.fieldDefs().at(0).size, 30);
    EXPECT_EQ(ziel.fieldDefs().at(1).name, QStringLiteral("X_ID"));
    memtable::MemTable alle(QStringLiteral("A"));
    FeldDefinitionenAusDatasetUebernehmen(&alle, QString(), &quelle);
    ASSERT_EQ(alle.fieldDefs().size(), 3);
    EXPECT_EQ(alle.fieldDefs().at(1).type, db::FieldType::Double);
}

} // namespace
