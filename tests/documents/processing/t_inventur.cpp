// Inventories from creation to closing: expected stock, counted values, the settling of
// missing counts, valuation, difference bookings, numbers between workstations, the window's
// steps and locks.
#include "ProcessingFixture.h"
#include "TestFiles.h"

#include "documents/processing/uFO_FehlenderIstBestandBehandlungsOptionen01.h"
#include "documents/processing/uFO_InventurNeuBearbeiten01.h"
#include "documents/processing/uFO_InventurNeuBearbeitenDM.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "documents/model/uUN_NummernKreis.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace ferolt::processing;

namespace {

class Inventur : public ProcessingTest
{
protected:
    using Schritt = std::function<int(TFO_InventurNeuBearbeitenDM &)>;

    void SetUp() override
    {
        ProcessingTest::SetUp();
        setFormStorageLocation({QDir(tmp.path()).filePath(QStringLiteral("FormStorage/")), 7});
        sql("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Huber', 'huber', -3, 0)");
        sql("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_KIND_PURCHASE = 4, VALUATION_PRICE_PURCHASE = 2.5 where ID = 1");
        const int jahr = QDate::currentDate().year();
        buchen(P, 10, QStringLiteral("%1-06-01 10:00").arg(jahr), -1);
        buchen(P, 5, QStringLiteral("%1-12-31 08:00").arg(jahr), -1); // on the key day
        buchen(P, 3, QStringLiteral("%1-06-02 10:00").arg(jahr), 0);  // not stock-relevant
        warenbuchungRechtPruefung() = [](const QString &) { return true; };
        fehlenderIstBestandAbfrage() = [](TFehlenderIstBestandBehandlungsOption &) -> std::uint8_t {
            ADD_FAILURE() << "no count is missing";
            return 255;
        };
    }
    void TearDown() override
    {
        warenbuchungRechtPruefung() = {};
        inventurFenster() = {};
        fehlenderIstBestandAbfrage() = {};
        inventurProduktAuswahl() = {};
        setFormStorageLocation({});
        ProcessingTest::TearDown();
    }
    void buchen(int produkt, double menge, const QString &datum, int relevant)
    {
        sql(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
                           "INSTANCE_TYPE, AMOUNT, STOCK_RELEVANT, INSERTDATE) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), %1, 7, 1, 1, "
                           "-1, %2, %3, '%4')")
                .arg(produkt)
                .arg(menge)
                .arg(relevant)
                .arg(datum));
    }
    static TAusgewaehltesProdukt produkt(int id, const QString &nummer, const QString &kurz)
    {
        TAusgewaehltesProdukt p;
        p.ID = id;
        p.Nummer = nummer;
        p.KurzBezeichnung = kurz;
        p.LagerortID = 1;
        return p;
    }
    std::int32_t neu(Schritt schritt)
    {
        inventurFenster() = std::move(schritt);
        return InventurNeu(nullptr);
    }
    // Committed state, read in a transaction of its own.
    static QString lies(const char *feld, const char *tabelle, const QString &bedingung)
    {
        return FeldwertLesen(nullptr, QLatin1String(feld), QLatin1String(tabelle), bedingung);
    }
    static double zahl(const char *feld, const char *tabelle, const QString &bedingung)
    {
        return lies(feld, tabelle, bedingung).toDouble();
    }
    static std::int32_t position(TFO_InventurNeuBearbeitenDM &dm, int produkt)
    {
        db::FbQuery &p = dm.positionen();
        return p.locate(QStringLiteral("PRODUCTID"), produkt) ? p.field(QStringLiteral("ID")).asInteger() : 0;
    }
    static QVariant spalte(TFO_InventurNeuBearbeitenDM &dm, int produkt, const char *feld)
    {
        db::FbQuery &p = dm.positionen();
        return p.locate(QStringLiteral("PRODUCTID"), produkt) ? p.field(QLatin1String(feld)).value() : QVariant();
    }
    // As the user types: the binding writes what was edited.
    static void tippen(QLineEdit *e, const QString &text)
    {
        e->setText(text);
        emit e->textEdited(text);
        emit e->editingFinished();
    }
    static int speichern(TFO_InventurNeuBearbeitenDM &dm) { return dm.DatensatzPruefung().isEmpty() && dm.Speichern() ? 1 : 2; }

    testsupport::TempFolder tmp;
};

TEST_F(Inventur, FromCreationToClosing)
{
    std::int32_t idImFenster = 0;
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        idImFenster = dm.InventurID();
        EXPECT_EQ(dm.Status(), tisGestartet);
        EXPECT_FALSE(dm.ZuVerwendendeInventurnummer.isEmpty()) << "the default rule numbers it";
        EXPECT_EQ(dm.kopf().field("INVENTORYLABEL").asString(), QStringLiteral("Inventur Nr. ") + dm.ZuVerwendendeInventurnummer);
        EXPECT_EQ(dm.kopf().field("PERIOD_END_DATE").asDate(), QDate(QDate::currentDate().year(), 12, 31));
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({}), 255);
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
                      {produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", "Produkt Q")}),
                  0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "ESTIMATED_AMOUNT").toDouble(), 10) << "neither the key day's booking nor a row off stock";
        EXPECT_DOUBLE_EQ(spalte(dm, Q, "ESTIMATED_AMOUNT").toDouble(), 0) << "no bookings";
        EXPECT_TRUE(spalte(dm, P, "PRICENET_P").isNull()) << "no individual price: empty until valued";

        dm.pub_EintragungStarten();
        EXPECT_EQ(dm.Status(), tisEintragungGestartet);
        dm.IstBestandEintragen(position(dm, P), 8.0);
        dm.IstBestandEintragen(position(dm, Q), 0.0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "DIFFERENCE_AMOUNT").toDouble(), -2);
        EXPECT_EQ(spalte(dm, P, "RECORDED_BY").toInt(), 7);
        EXPECT_EQ(spalte(dm, P, "COUNTED_BY").toInt(), 7) << "the clerk is the preset counter";
        EXPECT_EQ(spalte(dm, P, "COUNTED_AT").toDate(), QDate::currentDate());

        EXPECT_TRUE(dm.FehlendeIstBestaendeBehandeln()) << "every position counted: no dialog";
        EXPECT_EQ(dm.pub_BewertungDurchfuehren(), 0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "PRICENET_P").toDouble(), 2.5);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "ESTIMATED_STOCKVALUE_P").toDouble(), 25.0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "ACTUAL_STOCKVALUE_P").toDouble(), 20.0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "DIFFERENCE_STOCKVALUE_P").toDouble(), -5.0);
        EXPECT_DOUBLE_EQ(spalte(dm, Q, "PRICENET_P").toDouble(), 0) << "a price of 0 sets the side to 0";
        dm.StatusSetzen(tisBewertungDurchgefuehrt);
        EXPECT_EQ(dm.Abschliessen(), 0);
        EXPECT_EQ(dm.Status(), tisGebuchtAbgeschlossen);
        EXPECT_FALSE(dm.kopf().field("FINISHED_AT").isNull());
        EXPECT_EQ(dm.kopf().field("COUNTING_STARTED_AT").asDate(), QDate::currentDate());
        return speichern(dm);
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(id, idImFenster);
    const QString bedingung = QStringLiteral("INSTANCE_TYPE = 10 and INSTANCE_ID = %1").arg(id);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_STOCK_RECORDS", bedingung), 1) << "a count equal to Soll books nothing";
    EXPECT_DOUBLE_EQ(zahl("AMOUNT", "MOV_STOCK_RECORDS", bedingung), -2);
    EXPECT_DOUBLE_EQ(zahl("RESULTING_AMOUNT", "MOV_STOCK_RECORDS", bedingung), 8);
    EXPECT_EQ(lies("RECORD_TYPE", "MOV_STOCK_RECORDS", bedingung), QStringLiteral("1"));
    const QString kopf = QStringLiteral("ID = %1").arg(id);
    EXPECT_EQ(lies("INVENTORY_STATE", "MOV_INVENTORIES", kopf), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(zahl("TOTAL_ESTIMATED_STOCKVALUE_P", "MOV_INVENTORIES", kopf), 25.0);
    EXPECT_DOUBLE_EQ(zahl("TOTAL_DIFFERENCE_STOCKVALUE_P", "MOV_INVENTORIES", kopf), -5.0);
    EXPECT_DOUBLE_EQ(zahl("TOTAL_DIFFERENCE_AMOUNT", "MOV_INVENTORIES", kopf), -2);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "NUMERATION_RULEID", "MOV_INVENTORIES_NUMERATIONS", QStringLiteral("INVENTORYID = %1").arg(id)) > 0,
              true) << "the number is recorded with its rule";
}

TEST_F(Inventur, CancellingLeavesNothing)
{
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")});
        return 2;
    });
    EXPECT_EQ(id, -2);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "ID > 0"), 0);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES_POSITIONS", "ID > 0"), 0);
}

TEST_F(Inventur, MissingCountsAreSettledByTheChosenOption)
{
    struct Fall
    {
        std::uint8_t antwort;
        TFehlenderIstBestandBehandlungsOption option;
        bool erfolg;
        QVariant ist, differenz;
    };
    const Fall faelle[] = {
        {0, fibboAufNullSetzen, true, 0.0, -10.0},
        {0, fibboAufSollBestandSetzen, true, 10.0, 0.0},
        {0, fibboManuellEintragen, false, QVariant(), QVariant()},
        {255, fibboAufNullSetzen, false, QVariant(), QVariant()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(int(f.option) + 10 * f.antwort);
        int gefragt = 0;
        fehlenderIstBestandAbfrage() = [&](TFehlenderIstBestandBehandlungsOption &o) {
            ++gefragt;
            o = f.option;
            return f.antwort;
        };
        neu([&](TFO_InventurNeuBearbeitenDM &dm) {
            dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")});
            TFO_InventurNeuBearbeiten01 w(dm);
            w.GezaehlteWerteEintragen();
            w.BewertungDurchfuehren();
            EXPECT_EQ(gefragt, 1);
            EXPECT_EQ(spalte(dm, P, "ACTUAL_AMOUNT"), f.ist);
            EXPECT_EQ(spalte(dm, P, "DIFFERENCE_AMOUNT"), f.differenz);
            EXPECT_EQ(dm.Status(), f.erfolg ? tisBewertungDurchgefuehrt : tisEintragungGestartet);
            EXPECT_EQ(spalte(dm, P, "PRICENET_P").isNull(), !f.erfolg) << "no valuation without every count";
            return 2;
        });
    }
}

TEST_F(Inventur, TheDialogPresetsTheLastChoice)
{
    const auto fragen = [](std::function<void(TFO_FehlenderIstBestandBehandlungsOptionen01 &)> handeln,
                           TFehlenderIstBestandBehandlungsOption &option) {
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFO_FehlenderIstBestandBehandlungsOptionen01 *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            handeln(*d);
        });
        return FehlenderIstBestandOptionenAbfragen(nullptr, option);
    };
    TFehlenderIstBestandBehandlungsOption option = fibboManuellEintragen;
    EXPECT_EQ(fragen(
                  [](TFO_FehlenderIstBestandBehandlungsOptionen01 &d) {
                      EXPECT_EQ(d.windowTitle(), QStringLiteral("Behandlungsoptionen für fehlende Ist-Bestände"));
                      EXPECT_FALSE(d.cxRadioButtonAufNull->isChecked() || d.cxRadioButtonAufSollBestand->isChecked()
                                   || d.cxRadioButtonManuell->isChecked());
                      EXPECT_FALSE(d.ButtonOK->isEnabled());
                      d.cxRadioButtonAufSollBestand->click();
                      d.ButtonOK->click();
                  },
                  option),
              0);
    EXPECT_EQ(option, fibboAufSollBestandSetzen);
    EXPECT_EQ(fragen(
                  [](TFO_FehlenderIstBestandBehandlungsOptionen01 &d) {
                      EXPECT_TRUE(d.cxRadioButtonAufSollBestand->isChecked());
                      EXPECT_TRUE(d.ButtonOK->isEnabled());
                      d.ButtonAbbrechen->click();
                  },
                  option),
              255);
}

TEST_F(Inventur, ProductTextsAreStoredExactly)
{
    const QString nummer = QStringLiteral("P'1");
    const QString kurz = QStringLiteral("Schraube; M6 -- verzinkt");
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        TAusgewaehltesProdukt p = produkt(P, nummer, kurz);
        p.IndividuellerEKBewertungspreis = 1.25;
        dm.DatenWurdenGeaendert = false;
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({p}), 0);
        EXPECT_TRUE(dm.DatenWurdenGeaendert) << "new positions are a change the close box asks about";
        EXPECT_FALSE(dm.Gespeichert);
        const int ergebnis = speichern(dm);
        EXPECT_TRUE(dm.Gespeichert);
        return ergebnis;
    });
    ASSERT_GT(id, 0);
    const QString b = QStringLiteral("INVENTORYID = %1").arg(id);
    EXPECT_EQ(lies("PRODUCTNO", "MOV_INVENTORIES_POSITIONS", b), nummer);
    EXPECT_EQ(lies("PRODUCT_BRIEF_DESCRIPTION", "MOV_INVENTORIES_POSITIONS", b), kurz);
    EXPECT_DOUBLE_EQ(zahl("PRICENET_P", "MOV_INVENTORIES_POSITIONS", b), 1.25);
    EXPECT_TRUE(lies("PRICENET_S", "MOV_INVENTORIES_POSITIONS", b).isEmpty());
}

TEST_F(Inventur, ARequiredColumnWithoutValueStopsBeforeAnythingIsWritten)
{
    // Columns a later version might add: a required number gets 0, a required blob no value at all
    // (the engine adds required columns to an empty table only).
    sql("delete from MOV_INVENTORIES_POSITIONS");
    sql("alter table MOV_INVENTORIES_POSITIONS add EXTRA_COUNT integer not null");
    sql("alter table MOV_INVENTORIES_POSITIONS add EXTRA_DATA blob not null");
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        dialoge->clear();
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 253);
        EXPECT_EQ(dm.positionen().recordCount(), 0);
        EXPECT_FALSE(dialoge->requests().isEmpty());
        if (!dialoge->requests().isEmpty()) {
            EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Für das Feld \"EXTRA_DATA\", das nicht ohne Wert gespeichert")));
        }
        return 2;
    });
}

TEST_F(Inventur, ANumberTakenElsewhereGivesTheNextSilently)
{
    ferolt::documents::TNummernKreis nk;
    const std::int32_t regel = FeldwertLesenAlsInteger(nullptr, "ID", "SUP_NUMERATION_RULES", "ASSIGNED_TO = 13 and DEFAULT_RULE = -1");
    const QString erste = nk.ErmittleNaechsteNummer(nullptr, regel, nkaInventuren, 0, QDateTime::currentDateTime());
    ASSERT_FALSE(erste.isEmpty());
    auto andere = datenbank.attachAnother();
    db::FbTransaction t(andere.get());
    t.start();
    {
        db::FbQuery q(andere.get(), &t);
        q.sql() << "insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL) values (900, :NR, 'fremd')";
        q.param("NR").setString(erste);
        q.execute();
    }
    QString gesehen;
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        gesehen = dm.ZuVerwendendeInventurnummer;
        return speichern(dm);
    });
    t.commit();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_NE(gesehen, erste);
    EXPECT_FALSE(gesehen.isEmpty());
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), gesehen);
}

TEST_F(Inventur, WithoutARuleTheUserTypesTheNumber)
{
    sql("delete from SUP_NUMERATION_RULES where ASSIGNED_TO = 13 and ID > 0");
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.ZuVerwendendeNummernKreisID, InventurOhneNummernKreis);
        TFO_InventurNeuBearbeiten01 w(dm);
        EXPECT_TRUE(w.cxMaskEditInventurnummer->text().isEmpty());
        tippen(w.cxTextEditBezeichnung, QStringLiteral("Jahresinventur"));
        w.ButtonSpeichern->click();
        EXPECT_NE(w.result(), int(QDialog::Accepted)) << "no number: the window stays";
        EXPECT_EQ(dm.SteuerElementZuordnung.FehlerAnzahl(), 1);
        tippen(w.cxMaskEditInventurnummer, QStringLiteral("INV-2026"));
        w.ButtonSpeichern->click();
        return w.result();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), QStringLiteral("INV-2026"));
    EXPECT_EQ(lies("INVENTORYLABEL", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), QStringLiteral("Jahresinventur"));
}

TEST_F(Inventur, ANumberWithoutRuleGetsTheDefaultRulesNext)
{
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE, INSERTDATE) values (5, 'ALT-1', 'Alt', 1, "
        "CURRENT_TIMESTAMP)");
    QString gesehen;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        gesehen = dm.ZuVerwendendeInventurnummer;
        return speichern(dm);
    };
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), 5);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->requests().first().text.contains(QStringLiteral("\"ALT-1\""))) << dialoge->requests().first().text.toStdString();
    EXPECT_NE(gesehen, QStringLiteral("ALT-1"));
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", "ID = 5"), gesehen);
}

TEST_F(Inventur, TheWindowFollowsTheStates)
{
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        {
            TFO_InventurNeuBearbeiten01 w(dm);
            EXPECT_TRUE(w.ButtonProdukteEinlesen->isEnabled());
            EXPECT_FALSE(w.ButtonWerteEintragen->isEnabled()) << "no positions yet";
            EXPECT_FALSE(w.ButtonZaehllisteDrucken->isEnabled());
            EXPECT_FALSE(w.ButtonInventurStarten->isEnabled());
        }
        dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")});
        struct Zeile
        {
            TInventurStatus status;
            bool einlesen, eintragen, bewertung, abschliessen, bewertungsliste, vorgaben, istEditierbar;
        };
        const Zeile tabelle[] = {
            {tisGestartet, true, true, false, false, false, false, false},
            {tisZaehlungGestartet, true, true, false, false, false, false, false},
            {tisEintragungGestartet, false, false, true, false, false, true, true},
            {tisBewertungDurchgefuehrt, false, false, false, true, false, false, false},
            {tisGebuchtAbgeschlossen, false, false, false, false, false, false, false},
        };
        for (const Zeile &z : tabelle) {
            SCOPED_TRACE(int(z.status));
            dm.StatusSetzen(z.status);
            TFO_InventurNeuBearbeiten01 w(dm);
            EXPECT_EQ(w.ButtonProdukteEinlesen->isEnabled(), z.einlesen);
            EXPECT_EQ(w.ButtonWerteEintragen->isEnabled(), z.eintragen);
            EXPECT_EQ(w.ButtonBewertung->isEnabled(), z.bewertung);
            EXPECT_EQ(w.ButtonAbschliessen->isEnabled(), z.abschliessen);
            EXPECT_EQ(w.ActionBewertungsliste->isEnabled(), z.bewertungsliste) << "no list preview installed";
            EXPECT_EQ(w.PanelZaehlVorgaben->isVisibleTo(&w), z.vorgaben);
            EXPECT_EQ(w.ButtonProdukteEinlesen->property("erledigt").toBool(), z.status >= tisEintragungGestartet);
            EXPECT_EQ(w.GroupBoxAllgemein->isEnabled(), z.status != tisGebuchtAbgeschlossen);
            EXPECT_EQ(w.windowTitle().endsWith(QStringLiteral(" - *gesperrt*")), z.status == tisGebuchtAbgeschlossen);
            QAbstractItemModel *m = w.AktuellerView->rowModel();
            if (m->rowCount() == 0) { ADD_FAILURE() << "no rows"; continue; }
            const auto editierbar = [&](const char *feld) {
                return bool(m->flags(m->index(0, w.Spalte(QLatin1String(feld))->sourceColumn())) & Qt::ItemIsEditable);
            };
            EXPECT_EQ(editierbar("ACTUAL_AMOUNT"), z.istEditierbar);
            EXPECT_FALSE(editierbar("PRODUCTNO"));
            if (z.istEditierbar) {
                EXPECT_TRUE(m->setData(m->index(0, w.Spalte("ACTUAL_AMOUNT")->sourceColumn()), QStringLiteral("7,5"), Qt::EditRole));
                EXPECT_DOUBLE_EQ(spalte(dm, P, "DIFFERENCE_AMOUNT").toDouble(), -2.5) << "typed in the grid";
            }
        }
        return 2;
    });
}

// Counting as a user does: click a row's count, type, Return; the next row's count is then
// ready for typing. Every row keeps what was typed in it.
TEST_F(Inventur, CountsTypedIntoAnyRowAreKept)
{
    for (int i = 3; i <= 5; ++i)
        sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, KEEP_STOCK_RECORD) "
                           "values (%1, 'R-%1', 'Produkt %1', 1, 1, -1)")
                .arg(i));
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        QList<TAusgewaehltesProdukt> produkte{produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", "Produkt Q")};
        for (int i = 3; i <= 5; ++i)
            produkte << produkt(i, QStringLiteral("R-%1").arg(i), QStringLiteral("Produkt %1").arg(i));
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(produkte), 0);
        dm.StatusSetzen(tisEintragungGestartet);
        TFO_InventurNeuBearbeiten01 w(dm);
        w.show();
        QApplication::processEvents();
        grid::GridView *v = w.AktuellerView;
        EXPECT_EQ(v->rowCount(), 5);
        auto *body = w.findChild<QTreeView *>();
        EXPECT_NE(body, nullptr);
        if (v->rowCount() != 5 || !body)
            return 2;
        const int ist = w.Spalte("ACTUAL_AMOUNT")->sourceColumn();
        const auto produktIn = [&](int row) { return v->rowModel()->index(row, 0).siblingAtColumn(ist); };
        // Keys go where a user's keys go: to the widget that has the focus (the editor, once open).
        const auto tasten = [&](const QString &text) {
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : body, ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : body, Qt::Key_Return);
            QApplication::processEvents();
        };
        const auto tippen = [&](int row, const QString &text) {
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(produktIn(row)).center());
            QApplication::processEvents();
            tasten(text);
        };
        grid::DatasetModel *m = v->datasetModel();
        const auto produktDerZeile = [&](int row) { return m->value(v->rowRecordIndex(row), m->fieldIndex("PRODUCTID")).toInt(); };
        const int p0 = produktDerZeile(0), p1 = produktDerZeile(1), p2 = produktDerZeile(2), p4 = produktDerZeile(4);
        tippen(0, QStringLiteral("11"));
        tippen(2, QStringLiteral("33"));
        tippen(4, QStringLiteral("55"));
        const struct
        {
            int produkt;
            QVariant menge;
        } erwartet[] = {{p0, 11.0}, {p1, QVariant()}, {p2, 33.0}, {p4, 55.0}};
        for (const auto &e : erwartet) {
            SCOPED_TRACE(e.produkt);
            const QVariant gelesen = spalte(dm, e.produkt, "ACTUAL_AMOUNT");
            EXPECT_EQ(gelesen.isNull(), e.menge.isNull());
            if (!e.menge.isNull()) {
                EXPECT_DOUBLE_EQ(gelesen.toDouble(), e.menge.toDouble());
            }
        }

        // Return moves to the next row's count, ready for typing.
        tippen(1, QStringLiteral("22"));
        EXPECT_EQ(v->focusedRowIndex(), 2);
        tasten(QStringLiteral("34"));
        EXPECT_DOUBLE_EQ(spalte(dm, p1, "ACTUAL_AMOUNT").toDouble(), 22);
        EXPECT_DOUBLE_EQ(spalte(dm, p2, "ACTUAL_AMOUNT").toDouble(), 34);
        return 2;
    });
}

TEST_F(Inventur, NumbersTypedAndClosingTheWindow)
{
    QString ersteNummer;
    ASSERT_GT(neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        ersteNummer = dm.ZuVerwendendeInventurnummer;
        return speichern(dm);
    }), 0);
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        TFO_InventurNeuBearbeiten01 w(dm);
        const QString vorher = w.cxMaskEditInventurnummer->text();
        EXPECT_FALSE(vorher.isEmpty());
        EXPECT_NE(vorher, ersteNummer);
        dialoge->clear();
        tippen(w.cxMaskEditInventurnummer, ersteNummer);
        EXPECT_EQ(w.cxMaskEditInventurnummer->text(), vorher) << "a number in use brings back the previous one";
        EXPECT_FALSE(dialoge->requests().isEmpty()) << "after the range's message";

        emit w.PopupMenuPositionen->aboutToShow();
        EXPECT_FALSE(w.PopupMenuPositionen->actions().isEmpty()) << "the grid actions of the positions";

        dm.DatenWurdenGeaendert = false;
        w.ButtonAbbrechen->click();
        dialoge->clear();
        tippen(w.cxTextEditBezeichnung, QStringLiteral("geändert"));
        EXPECT_TRUE(dm.DatenWurdenGeaendert);
        dialoge->queue(ferolt::ui::ButtonCancel);
        w.done(QDialog::Rejected);
        EXPECT_EQ(dialoge->requests().size(), 1) << "the close box asks after a change";
        EXPECT_EQ(w.result(), 0) << "and stays open on cancel";
        dialoge->clear();
        w.done(3);
        EXPECT_TRUE(dialoge->requests().isEmpty()) << "Abbrechen never asks";
        return w.result();
    });
}

TEST_F(Inventur, ASecondUserGetsTheLockAndReadOnlyAllowsNoStep)
{
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (5, 'I-5', 'Inventur', 3)");
    sql("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, ESTIMATED_AMOUNT) values (51, 5, 1, 1, 10)");
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 5, QStringLiteral("MOV_INVENTORIES"), false, false), 0);
    bool geoeffnet = false;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        geoeffnet = true;
        EXPECT_TRUE(dm.SchreibschutzAktiv);
        TFO_InventurNeuBearbeiten01 w(dm);
        for (QWidget *b : {static_cast<QWidget *>(w.ButtonProdukteEinlesen), static_cast<QWidget *>(w.ButtonZaehllisteDrucken),
                           static_cast<QWidget *>(w.ButtonWerteEintragen), static_cast<QWidget *>(w.ButtonBewertung),
                           static_cast<QWidget *>(w.ButtonAbschliessen)})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(w.ButtonAbbrechen->isEnabled());
        w.InventurAbschliessen();
        EXPECT_EQ(dm.Status(), tisEintragungGestartet) << "a step does nothing while read-only";
        return int(QDialog::Accepted);
    };
    dialoge->queue(ferolt::ui::FirstCustomButton + 1); // "Nicht öffnen"
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), 0);
    EXPECT_FALSE(geoeffnet);
    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), -2);
    EXPECT_TRUE(geoeffnet);
    EXPECT_TRUE(andere.HaeltSperre(5, QStringLiteral("MOV_INVENTORIES")));
}

TEST_F(Inventur, AHeadHeldElsewhereAtSavingKeepsTheWindowOpen)
{
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (5, 'I-5', 'Inventur', 1)");
    sql("insert into MOV_INVENTORIES_NUMERATIONS (ID, INVENTORYID, NUMERATION_RULEID) values (1, 5, -113)");
    auto zweite = datenbank.attachAnother();
    db::TransactionOptions o;
    o.wait = false;
    db::FbTransaction fremd(zweite.get(), o);
    fremd.start();
    bool zweimal = false;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        TFO_InventurNeuBearbeiten01 w(dm);
        zweite->executeImmediate(QStringLiteral("update MOV_INVENTORIES set NOTES = 'x' where ID = 5"), &fremd);
        tippen(w.cxTextEditBezeichnung, QStringLiteral("Neue Bezeichnung"));
        w.ButtonSpeichern->click();
        EXPECT_NE(w.result(), int(QDialog::Accepted));
        EXPECT_FALSE(dialoge->requests().isEmpty()) << "the error is shown";
        EXPECT_EQ(dm.kopf().field("INVENTORYLABEL").asString(), QStringLiteral("Neue Bezeichnung")) << "nothing typed is lost";
        fremd.rollback();
        w.ButtonSpeichern->click();
        zweimal = true;
        return w.result();
    };
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), 5);
    EXPECT_TRUE(zweimal);
    EXPECT_EQ(lies("INVENTORYLABEL", "MOV_INVENTORIES", "ID = 5"), QStringLiteral("Neue Bezeichnung"));
}

} // namespace

#include "DemoCompany.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"

namespace {

TEST(DemoInventur, TheDemoCompanyHasAnInventoryToCount)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "INVENTORY_STATE", "MOV_INVENTORIES", "ID = 1"), 2);
    EXPECT_GT(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES_POSITIONS", "INVENTORYID = 1"), 0);
    EXPECT_DOUBLE_EQ(FeldwertLesen(nullptr, "ESTIMATED_AMOUNT", "MOV_INVENTORIES_POSITIONS", "INVENTORYID = 1 and PRODUCTID = 1").toDouble(),
                     FeldwertLesen(nullptr, "sum(AMOUNT)", "MOV_STOCK_RECORDS", "PRODUCTID = 1 and STOCK_RELEVANT = -1 and ID > 0").toDouble());
    warenbuchungRechtPruefung() = [](const QString &) { return true; };
    QString nummer;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &d) {
        nummer = d.ZuVerwendendeInventurnummer;
        TFO_InventurNeuBearbeiten01 w(d);
        EXPECT_TRUE(w.ButtonWerteEintragen->isEnabled());
        return 2;
    };
    EXPECT_EQ(InventurBearbeiten(nullptr, 1), -2);
    EXPECT_EQ(nummer, QStringLiteral("1"));
    EXPECT_TRUE(firma.dialoge.requests().isEmpty()) << "the number has its rule";
    inventurFenster() = {};
    warenbuchungRechtPruefung() = {};
    ferolt::lookups::releaseSessionData(*Global());
}

} // namespace

TEST_F(Inventur, ARowThatCannotBeWrittenTakesBackTheRowsBeforeIt)
{
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        dialoge->clear();
        // The second product's short text is longer than its column: the first row goes back too.
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
                      {produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", QString(60, QLatin1Char('x')))}),
                  252);
        EXPECT_FALSE(dialoge->requests().isEmpty());
        // The transaction goes on: a second attempt writes exactly its own rows.
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(Q, "Q-1", "Produkt Q")}), 0);
        EXPECT_EQ(dm.positionen().recordCount(), 1);
        EXPECT_EQ(position(dm, P), 0);
        EXPECT_NE(position(dm, Q), 0);
        return 2;
    });
}
