// The transfer of a version-1 company database into the company database of the same number.

#include "UpgradeFixture.h"

#include "maintenance/uUN_DatenbankWartungsRoutinen.h"

class DatenuebernahmeTest : public UpgradeFixture
{
};

TEST_F(DatenuebernahmeTest, StempeltZielUndStelltSchluesselTriggerUndGeneratorenWiederHer)
{
    const std::vector<TFremdschluessel> vorher = schluessel();
    const qint64 trigger = aktiveTrigger();
    ASSERT_GT(vorher.size(), 100u);
    ASSERT_GT(trigger, 0);

    ASSERT_EQ(lauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();

    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(inst.value(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -9")).toString(), QStringLiteral("-1"));
    EXPECT_TRUE(schluessel() == vorher);
    EXPECT_EQ(aktiveTrigger(), trigger);
    for (const TGeneratorEintrag &e : GeneratorListe) {
        if (inst.count(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME = '%1'").arg(QLatin1String(e.Tabelle))) == 0)
            continue;
        const qint64 max = inst.value(QStringLiteral("select coalesce(max(%1), 0) from %2").arg(QLatin1String(e.Feld), QLatin1String(e.Tabelle))).toLongLong();
        EXPECT_GE(generator(e.Generator), max) << e.Generator;
    }
    EXPECT_EQ(generator("SUP_CONT_CAT_PRIMARYKEY"), 7);
    // Bank accounts: the first is never deleted, a deleted one is no default.
    EXPECT_EQ(inst.value(QStringLiteral("select DELETED from BAS_BANKINGACCOUNTS where ID = 1")).toInt(), 0);
    EXPECT_EQ(inst.count(QStringLiteral("BAS_BANKINGACCOUNTS"), QStringLiteral("where DELETED = -1 and DEFAULT_ACCOUNT <> 0")), 0);
    EXPECT_EQ(inst.value(QStringLiteral("select DEFAULT_ACCOUNT from BAS_BANKINGACCOUNTS where ID = 3")).toInt(), -1);
    // Texts of the ISO8859_1 source, a column version 1 lacked at its default, system rows not taken.
    EXPECT_EQ(inst.value(QStringLiteral("select LABEL_L01 from SUP_CONTACT_CATEGORIES where ID = 1")).toString(), QStringLiteral("Müller Haustechnik"));
    EXPECT_EQ(inst.value(QStringLiteral("select LABEL from SUP_USER_GROUPS where ID = 1")).toString(), QStringLiteral("Außendienst"));
    EXPECT_EQ(inst.value(QStringLiteral("select STATE from BAS_BANKINGACCOUNTS where ID = 2")).toInt(), -1);
    EXPECT_EQ(inst.count(QStringLiteral("SUP_CONTACT_CATEGORIES"), QStringLiteral("where LABEL_L01 = 'Systemzeile der Quelle'")), 0);
    EXPECT_EQ(inst.count(QStringLiteral("SUP_TITLES"), QStringLiteral("where ID > 0")), 2);
}

TEST_F(DatenuebernahmeTest, LeereFremdeUndFehlendeTabellenBleibenUnberuehrt)
{
    const QMap<QString, QStringList> vorher = export_();
    ASSERT_FALSE(vorher.value(QStringLiteral("SUP_CALENDAR_LABELS")).isEmpty());
    ASSERT_EQ(lauf(), 0);
    const QMap<QString, QStringList> nachher = export_();
    EXPECT_EQ(nachher.value(QStringLiteral("SUP_CALENDAR_LABELS")), vorher.value(QStringLiteral("SUP_CALENDAR_LABELS")));
    EXPECT_NE(std::find(fortschritt.begin(), fortschritt.end(), std::tuple{QStringLiteral("SUP_CALENDAR_LABELS"), 0, 0}), fortschritt.end());
    EXPECT_NE(std::find(fortschritt.begin(), fortschritt.end(), std::tuple{QStringLiteral("SUP_TITLES"), 2, 2}), fortschritt.end());
    EXPECT_FALSE(nachher.contains(QStringLiteral("SYS_OLD_NOTES")));
    EXPECT_FALSE(meldungEnthaelt(QStringLiteral("SYS_OLD_NOTES")));
    // Tables version 1 did not have.
    for (const char *t : {"SUP_SALUTATIONS", "SUP_CURRENCIES", "BAS_PRODUCT_PRICE_CALCULATIONS", "SUP_VAT_EXEMPTION_REASONS"})
        EXPECT_EQ(nachher.value(QLatin1String(t)), vorher.value(QLatin1String(t))) << t;
    // The progress ends with the structure step.
    ASSERT_FALSE(fortschritt.empty());
    EXPECT_EQ(fortschritt.back(), (std::tuple{QStringLiteral("StrukturPruefung"), 100, 100}));
}

TEST_F(DatenuebernahmeTest, SpaltenanzahlUndFehlendeZielspalte)
{
    // A source text wider than its target column: shortened, named in the row check's message,
    // and the run goes on (the generic rule and a routine of its own alike).
    const QString lang = QStringLiteral("Diplom-Ingenieur ") + QString(110, QLatin1Char('x'));
    quelleAusfuehren(QStringLiteral("alter table SUP_TITLES alter LABEL_L02 type varchar(150)"));
    quelleAusfuehren(QStringLiteral("update SUP_TITLES set LABEL_L02 = '%1' where ID = 3").arg(lang));
    // One character too long is shortened as well.
    const QString einZuviel = QString(100, QLatin1Char('y')) + QStringLiteral("z");
    quelleAusfuehren(QStringLiteral("alter table SUP_TITLES alter LABEL_L03 type varchar(150)"));
    quelleAusfuehren(QStringLiteral("update SUP_TITLES set LABEL_L03 = '%1' where ID = 3").arg(einZuviel));
    quelleAusfuehren(QStringLiteral("alter table SUP_PAYMENT_CONDITIONS alter LABEL_L01 type varchar(150)"));
    quelleAusfuehren(QStringLiteral("update SUP_PAYMENT_CONDITIONS set LABEL_L01 = '%1' where ID > 0").arg(lang));
    // Version 1's categories lack two columns of the target: a plain message that does not stop.
    ASSERT_EQ(lauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(meldungen().contains(QStringLiteral("Ungleiche Feldanzahl in der Tabelle SUP_CONTACT_CATEGORIES. Quelle: 16\n\rZiel: 18")))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(inst.value(QStringLiteral("select LABEL_L02 from SUP_TITLES where ID = 3")).toString(), lang.left(100));
    EXPECT_EQ(inst.value(QStringLiteral("select LABEL_L03 from SUP_TITLES where ID = 3")).toString(), einZuviel.left(100));
    EXPECT_EQ(inst.value(QStringLiteral("select first 1 LABEL_L01 from SUP_PAYMENT_CONDITIONS where ID > 0 order by ID")).toString(),
              lang.left(100));
    EXPECT_TRUE(meldungen().contains(QStringLiteral("Ungleiche Strings im Feld LABEL_L01\n\r") + lang + QStringLiteral("\n\r") + lang.left(100)))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(meldungen().contains(QStringLiteral("Ungleiche Strings im Feld LABEL_L02\n\r") + lang + QStringLiteral("\n\r") + lang.left(100)))
        << meldungen().join(QStringLiteral(" | ")).toStdString();

    const qint64 trigger = aktiveTrigger();
    antworten.clear();
    quelleAusfuehren(QStringLiteral("alter table SUP_TITLES add ALTE_SPALTE varchar(10)"));
    EXPECT_EQ(dm->pub_DatenUebernahmeDurchfuehren(), 251);
    // The triggers are on again in the run's transaction; the upgrade window puts the safety copy
    // back for such a run.
    {
        db::FbQuery q(&dm->Ziel(), dm->IB_TransactionDatenbankUpgrade.get());
        q.sql() << QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$FLAGS = 1 and coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                  "and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0");
        q.open();
        EXPECT_EQ(q.fieldByIndex(0).asInteger(), trigger);
    }
    dm->IB_TransactionDatenbankUpgrade->rollback();
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_TRUE(meldungen().last().startsWith(QStringLiteral("Bei der Durchführung des Datenbank-Upgrades ist ein Fehler aufgetreten.")));
    EXPECT_TRUE(meldungen().last().contains(QStringLiteral("SUP_TITLES; ")));
    EXPECT_TRUE(meldungen().last().contains(QStringLiteral("ALTE_SPALTE")));
}

TEST_F(DatenuebernahmeTest, FesteZeilenEinerNeuenDatenbankFehlenNicht)
{
    const qint64 art13 = inst.count(QStringLiteral("SUP_NUMERATION_RULES"), QStringLiteral("where ASSIGNED_TO = 13 and ID > 0"));
    const auto rechte = [this](int von, int bis) {
        return inst.count(QStringLiteral("SUP_GRANTED_USERRIGHTS"),
                          QStringLiteral("where GROUPID = -2 and RIGHTID between %1 and %2").arg(von).arg(bis));
    };
    const std::vector<std::pair<int, int>> bereiche{{4100, 4102}, {4200, 4211}, {4300, 4309}, {4400, 4402}, {4500, 4803}};
    std::vector<qint64> vorher;
    for (const auto &[von, bis] : bereiche)
        vorher.push_back(rechte(von, bis));
    const qint64 lager = vorher.back();
    ASSERT_GT(art13, 0);
    ASSERT_GT(lager, 0);
    ASSERT_EQ(lauf(), 0);

    EXPECT_EQ(inst.count(QStringLiteral("SUP_PRICELISTS"), QStringLiteral("where LABEL = 'Standard' and PRICETYPE = 1")), 1);
    for (int art : {11, 12}) {
        const QString w = QStringLiteral("where ASSIGNED_TO = %1 and ID > 0").arg(art);
        EXPECT_EQ(inst.count(QStringLiteral("SUP_NUMERATION_RULES"), w), 4) << art;
        EXPECT_EQ(inst.value(QStringLiteral("select RULE_LABEL from SUP_NUMERATION_RULES %1 and DEFAULT_RULE = -1").arg(w)).toString(),
                  QStringLiteral("Einfach Fortlaufend"));
        // Each rule's template is one of its kind, with its parts.
        EXPECT_EQ(inst.count(QStringLiteral("SUP_NUMERATION_RULES r"),
                             QStringLiteral("where r.ASSIGNED_TO = %1 and r.ID > 0 and not exists (select 1 from "
                                            "SUP_NUMERATION_TEMPLATES v where v.ID = r.TEMPLATEID and v.ASSIGNED_TO = %1 and "
                                            "exists (select 1 from SUP_NUMERATION_TEMPLATE_POS p where p.TEMPLATEID = v.ID))").arg(art)),
                  0);
    }
    EXPECT_EQ(inst.count(QStringLiteral("SUP_NUMERATION_RULES"), QStringLiteral("where ASSIGNED_TO = 13 and ID > 0")), art13);
    // Version 1's own rule for quotes replaces the target's.
    EXPECT_EQ(inst.value(QStringLiteral("select list(RULE_LABEL) from SUP_NUMERATION_RULES where ASSIGNED_TO = 5 and ID > 0")).toString(),
              QStringLiteral("Angebote fortlaufend"));
    // The source granted only one right to a group of its own: the administrators' grants of a new
    // company database are there again, one row each.
    for (size_t i = 0; i < bereiche.size(); ++i) {
        EXPECT_GT(vorher[i], 0) << bereiche[i].first;
        EXPECT_EQ(rechte(bereiche[i].first, bereiche[i].second), vorher[i]) << bereiche[i].first;
    }
    EXPECT_EQ(inst.count(QStringLiteral("SUP_GRANTED_USERRIGHTS"), QStringLiteral("where GROUPID = 1 and RIGHTID = 4100")), 1);
}

TEST_F(DatenuebernahmeTest, SchluesselDenEineZweiteVerbindungHaeltBrichtVorDemKopierenAb)
{
    const QMap<QString, QStringList> vorher = export_();
    const qint64 trigger = aktiveTrigger();
    db::FbConnection zweite;
    zweite.attach(testsupport::embeddedParams(inst.databaseFile()));
    db::FbTransaction t(&zweite);
    db::FbQuery q(&zweite, &t);
    // A statement whose plan goes through the index of a key holds that index.
    q.sql() << QStringLiteral("select * from BAS_CONTACT_ADDRESSES where CONTACTID = 1");
    q.open();

    EXPECT_EQ(lauf(), 254);
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_TRUE(meldungen().last().startsWith(QStringLiteral("Bei der Durchführung des Datenbank-Upgrades ist ein Fehler aufgetreten.")));
    EXPECT_TRUE(meldungen().last().contains(QStringLiteral("in use"))) << meldungen().last().toStdString();
    q.close();
    t.commit();
    zweite.detach();
    EXPECT_EQ(export_(), vorher);
    EXPECT_EQ(aktiveTrigger(), trigger);
}

TEST_F(DatenuebernahmeTest, ZweiteUebernahmeDerselbenQuelleGibtDieselbenTabellen)
{
    // Salted verifiers differ by their salt; the two merging tables (rates appended, the
    // program's text 8 moved on) are merged again by design, not replaced.
    const auto tabellen = [this]() {
        inst.execute(QStringLiteral("update BAS_USERS set USERPASSWORD = null"));
        QMap<QString, QStringList> t = export_();
        t.remove(QStringLiteral("SUP_VATCODES"));
        t.remove(QStringLiteral("SUP_TEXT_TEMPLATES"));
        return t;
    };
    ASSERT_EQ(lauf(), 0);
    const QMap<QString, QStringList> erste = tabellen();
    ASSERT_EQ(lauf(), 0);
    const QMap<QString, QStringList> zweite = tabellen();
    ASSERT_EQ(erste.keys(), zweite.keys());
    for (auto it = erste.cbegin(); it != erste.cend(); ++it)
        EXPECT_EQ(zweite.value(it.key()), it.value()) << it.key().toStdString();
}
