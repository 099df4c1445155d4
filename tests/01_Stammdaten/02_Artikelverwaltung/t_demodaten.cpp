#include "DemoCompany.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/02_Artikelverwaltung/ProductStockPage.h"
#include "01_Stammdaten/02_Artikelverwaltung/ProductStockServices.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktdatenMassenaenderungDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_GekaufteProdukteDerKundenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_GelieferteProdukteDerLieferantenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_ProdukteDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktVerwaltung.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "ModalSteps.h"
#include "TestFiles.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/PreisRaster.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ferolt::products;

namespace {

TEST(DemoProdukte, ASampleCustomerFindsThePricesOfTheSampleProducts)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);

    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "BAS_PRODUCTS", "ID > 0"), 6);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "BAS_PRODUCTS", "PRODUCTTYPE = 2"), 1);
    TPreisZeile z;
    // Müller Haustechnik has its own price for the lamps; Nordlicht buys from the reseller list.
    HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, 1, 1, 1, false, z);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 7.50);
    HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, 1, 5, 1, false, z);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 7.20);
    EXPECT_EQ(z.PreisGehoertZuPreisListenID, 3);
    HolePreisZuProduktIDUndKontaktID(nullptr, pptVerkaufspreise, 5, 2, 250, false, z);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 0.95);
    HolePreisZuProduktIDUndKontaktID(nullptr, pptEinkaufspreise, 1, 6, 120, false, z);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 3.90);
    EXPECT_EQ(z.MehrwertSteuerCode, 1);
    EXPECT_FLOAT_EQ(z.MehrwertSteuerSatz, 19.0f);

    // The sample calculation is up to date: recalculating it changes nothing.
    {
        TVKPreisKalkulationen kalk(nullptr);
        EXPECT_TRUE(kalk.IstKalkulationBereitsVorhanden(7));
        EXPECT_EQ(kalk.KalkulierteVKPreiseNeuBerechnen(0, 0, false), 0);
        EXPECT_TRUE(kalk.KalkulationsLogeintraege().isEmpty());
        EXPECT_EQ(kalk.ProduktIDsDerNeuKalkuliertenVKPreise(), TDatensatzIDs{2});
    }
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "BAS_PRODUCTS_PRICES_HISTORY", "ID > 0"), 25);

    QString text;
    HoleProduktBezeichnung(nullptr, 6, true, true, false, text);
    EXPECT_EQ(text, "Nr. P-30006; Montagestunde Elektroinstallation");
    ferolt::lookups::releaseSessionData(*Global());
}

TEST(DemoProdukte, TheSampleDocumentsFillBothProductPositionLists)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());

    // Three purchase orders with two positions each; three price requests with six rows (PA-60002
    // with an alternative and a text row).
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"), 6);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 8"), 6);
    // Four quotes with two positions each (one of them a text), two invoices with two each, the
    // overdue one, the invoice of LS-20001, the cancelled one and the paid RE-40006 and RE-40007
    // with one each.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 0"), 8);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 3"), 9);
    // Three orders with one position each.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 1"), 3);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_PAYMENT_STATE = 30"), 4);
    QString label;
    label = FeldwertLesen(nullptr, "CONTACT_LABEL", "VIE_ORDERED_DELIVERED_PRODUCTS", "POSITION_ID = 3 and INSTANCE_TYPE = 7");
    EXPECT_EQ(label, "CONTACT_LABEL_WITH_NO L-20003 (Werkzeug Krause e.K.)");
    label = FeldwertLesen(nullptr, "POSITION_PRODUCT_LABEL", "VIE_BOUGHT_SOLD_PRODUCTS", "POSITION_ID = 2 and INSTANCE_TYPE = 0");
    EXPECT_EQ(label, "POSITION_PRODUCT_LABEL_WITH_NO P-30006 (Montagestunde Elektroinstallation)");

    // The work areas' pages group them by contact, then product.
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    QWidget panel;
    panel.setLayout(new QVBoxLayout);
    GelieferteProdukteDerLieferantenAnzeigen(nullptr, &panel, daLieferanten, 0, true, false);
    TFR_GelieferteProdukteDerLieferanten01 *f = GelieferteProdukteDerLieferantenFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Gelieferte Produkte der Lieferanten (12 Einträge)"))
        << f->titleBar()->title()->text().toStdString();
    EXPECT_TRUE(f->view()->groupCaption(0).startsWith(QStringLiteral("Lieferant Nr. L-20001 (Elektro Großhandel Schmid GmbH)")))
        << f->view()->groupCaption(0).toStdString();
    GekaufteProdukteDerKundenAnzeigen(nullptr, &panel, daKunden, 0, true, false);
    EXPECT_EQ(GekaufteProdukteDerKundenFrame()->titleBar()->title()->text(), QStringLiteral("Gekaufte Produkte der Kunden (23 Einträge)")); // with the delivery notes LS-20001/2, invoices RE-40003 to RE-40007 and credit note GU-70001
    EXPECT_TRUE(GekaufteProdukteDerKundenFrame()->view()->groupCaption(0).startsWith(QStringLiteral("Kunde Nr. K-10001")));
    GelieferteProdukteDerLieferantenFreigeben();
    GekaufteProdukteDerKundenFreigeben();
    gridAktionsDienste().rechtErteilt = {};
    ferolt::lookups::releaseSessionData(*Global());
}

} // namespace

namespace {

// Every sample document states its totals as a document saved in the program does: its gross
// amount is its net amount and its tax (the amount without VAT of rate 0 is no tax), so every
// list shows its sum (a delivery note without its gross amount showed an empty "Bruttobetrag" in
// the list and was left out of the footer's sum).
TEST(DemoProdukte, EverySampleDocumentsGrossTotalIsItsNetTotalAndItsTax)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    for (const char *tabelle : {"MOV_OFFERS", "MOV_ORDERS", "MOV_DELIVERIES", "MOV_INVOICES", "MOV_CREDITS"}) {
        SCOPED_TRACE(tabelle);
        const QString t = QString::fromLatin1(tabelle);
        ASSERT_GT(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), t, QStringLiteral("ID > 0")), 0);
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), t,
                                          QStringLiteral("ID > 0 and (TOTALGROSS_REDUCED_LC is null or TOTALGROSS_LC is null "
                                                         "or abs(TOTALGROSS_LC - TOTALNET_LC - coalesce(VAT1_AMOUNT_NET_LC, 0) "
                                                         "- coalesce(VAT2_AMOUNT_NET_LC, 0) - coalesce(VAT3_AMOUNT_NET_LC, 0) "
                                                         "- coalesce(VAT4_AMOUNT_NET_LC, 0)) > 0.005)")),
                  0);
    }
}

// A sample row with a product holds its description as a row the editor saved does: without one
// it counts as empty, so the save of its document dropped it and a collective delivery note over
// AU-10001 failed ("Bei der Erstellung des Sammel-Lieferscheins ist ein Fehler aufgetreten.").
TEST(DemoProdukte, EverySampleProductRowHoldsItsDescription)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    for (const char *tabelle : {"MOV_OFFERS_POSITIONS", "MOV_ORDERS_POSITIONS", "MOV_DELIVERIES_POSITIONS", "MOV_INVOICES_POSITIONS",
                                "MOV_CREDITS_POSITIONS", "MOV_PURCHASE_ORDERS_POSITIONS", "MOV_PRICE_INQUIRIES_POSITIONS"}) {
        SCOPED_TRACE(tabelle);
        const QString t = QString::fromLatin1(tabelle);
        ASSERT_GT(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), t, QStringLiteral("PRODUCTID > 0")), 0);
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), t,
                                          QStringLiteral("PRODUCTID > 0 and PRODUCT_DESCRIPTION_L01 is null")),
                  0);
    }
}

TEST(DemoProdukte, TheProductsPageAndTheStockOverviewShowTheSampleProducts)
{
    testsupport::TempFolder programm;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    const DemoInstallation demo = ensureDemoInstallation(programm.path());
    TFO_HauptdatenModulDM dm(programm.path());
    openDemoCompany(dm, demo);
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    QWidget panel;
    new QVBoxLayout(&panel);
    ProdukteListeAnzeigen(nullptr, &panel, daProdukte);
    TFR_Produkte01 *f = ProdukteListe();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Produkte (6 Einträge)"));
    grid::GridView *v = f->view();
    int mehrerePreise = 0;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->displayText(r, v->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"))).startsWith(QStringLiteral("ab ")))
            ++mehrerePreise;
    EXPECT_GT(mehrerePreise, 0);
    ProdukteListeAnzeigen(nullptr, &panel, daBestandsuebersicht);
    f = ProdukteListe();
    ASSERT_NE(f, nullptr);
    v = f->view();
    EXPECT_GT(v->rowCount(), 0);
    EXPECT_TRUE(v->footer());
    EXPECT_FALSE(v->displayText(0, v->columnByFieldName(QStringLiteral("TOTAL_INSTOCK"))).isEmpty());
    ProdukteListeFreigeben();
    gridAktionsDienste() = GridAktionsDienste();
}

// FEROLT_SCREENSHOTS names a folder where the demo tests keep pictures of the windows they show.
void bildBehalten(QWidget *w, const QString &name)
{
    const QString ordner = qEnvironmentVariable("FEROLT_SCREENSHOTS");
    if (ordner.isEmpty())
        return;
    QCoreApplication::processEvents();
    w->grab().save(ordner + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The sample product in its editor: its VAT code (the firm is in Germany), unit and category
// are shown, the weights with the decimal comma.
TEST(DemoProdukte, TheEditorOfASampleProductShowsItsVatCodeUnitCategoryAndWeights)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    installProductEditorWindow();
    testsupport::ModalSteps fenster;
    bool gezeigt = false;
    fenster.add([&](QDialog *d) {
        auto *w = qobject_cast<TFO_ProduktNeuBearbeiten01 *>(d);
        ASSERT_TRUE(w);
        gezeigt = true;
        EXPECT_EQ(w->cxDBImageComboBoxMehrwertSteuerSatz->value().toInt(), 1);
        EXPECT_EQ(w->cxDBImageComboBoxMehrwertSteuerSatz->currentText(), QStringLiteral("19,00 %"));
        EXPECT_EQ(w->cxDBImageComboBoxProduktEinheit->currentText(), QStringLiteral("Stück"));
        EXPECT_EQ(w->cxDBImageComboBoxProduktKategorie->currentText(), QStringLiteral("Elektromaterial"));
        EXPECT_EQ(w->cxDBTextEditNettogewicht->text(), QStringLiteral("0,05"));
        EXPECT_EQ(w->cxDBTextEditBruttogewicht->text(), QStringLiteral("0,06"));
        bildBehalten(w, QStringLiteral("produkt_basisdaten"));
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        EXPECT_GT(w->cxGridPreise->rowCount(), 0);
        bildBehalten(w, QStringLiteral("produkt_vkpreise"));
        w->abbrechenAction()->trigger();
    });
    ProduktBearbeiten(nullptr, 1, true, true);
    EXPECT_TRUE(gezeigt);
    produktEditorFenster() = {};
    ferolt::lookups::releaseSessionData(*Global());
}

} // namespace

namespace {

// The demo company logged on as the program does it, with its own user, which owns the file.
TEST(DemoProdukte, AMassChangeTakesTheDemoCompanyDownAndUpWithTheProgramsOwnUser)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gfix")).isEmpty())
        GTEST_SKIP() << "gfix is not installed";
    testsupport::TempFolder programm;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    const DemoInstallation demo = ensureDemoInstallation(programm.path());
    TFO_HauptdatenModulDM dm(programm.path());
    ASSERT_TRUE(testsupport::logOnDemoThroughIni(dm, programm.path(), demo));
    TDatenbanken &d = *Global()->glDatenbanken;
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    QWidget panel;
    new QVBoxLayout(&panel);
    ProdukteListeAnzeigen(nullptr, &panel, daBestandsuebersicht);
    TFR_Produkte01 *f = ProdukteListe();
    ASSERT_NE(f, nullptr);
    const int zeilen = f->view()->rowCount();
    ASSERT_GT(zeilen, 0);

    auto modus = [&] {
        db::FbTransaction t(&dm.IB_ConnectionMain);
        db::FbCursor q(&dm.IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("select MON$SHUTDOWN_MODE, CURRENT_USER from MON$DATABASE");
        q.open();
        EXPECT_EQ(q.fieldByIndex(1).asString().trimmed(), QStringLiteral("FEROLT"));
        return q.fieldByIndex(0).asInteger();
    };
    int modusImDialog = -1;
    testsupport::ModalSteps fenster;
    fenster.add([&](QDialog *w) {
        modusImDialog = modus();
        w->done(3);
    });
    f->Massenaenderung(pdmaPreise);
    EXPECT_EQ(modusImDialog, 2);
    EXPECT_EQ(modus(), 0);
    EXPECT_EQ(d.dbNummerAktiveDatenbank, 0);
    EXPECT_EQ(f->view()->rowCount(), zeilen);
    ProdukteListeFreigeben();
    gridAktionsDienste() = GridAktionsDienste();
}

} // namespace

namespace {

// The cordless screwdriver is stock-kept: its stock page shows bookings, the open order position
// and the open purchase-order position.
TEST(DemoProdukte, TheStockPageOfAStockKeptProductShowsRowsOnEverySubPage)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    installProductEditorWindow();
    // The figures as the stock library would give them for the sample.
    produktBestandsInformationen() = [](db::FbTransaction *, std::int32_t produkt, TBestandsInformationen &i) {
        const QString p = QStringLiteral("PRODUCTID = %1").arg(produkt);
        i.GesamtAufLager = FeldwertLesen(nullptr, "TOTAL_INSTOCK", "VIE_PRODUCTS_STOCKINFO_INSTOCK", p).toDouble();
        i.GesamtBestellt = FeldwertLesen(nullptr, "TOTAL_ORDERED", "VIE_PRODUCTS_STOCKINFO_ORDERED", p).toDouble();
        i.GesamtReserviert = FeldwertLesen(nullptr, "sum(OPEN_AMOUNT)", "VIE_PRODUCT_OPEN_ORDER_POS", p).toDouble();
        i.GesamtVerfuegbar = i.GesamtAufLager - i.GesamtReserviert;
        return 0;
    };
    testsupport::ModalSteps fenster;
    int buchungen = 0, auftraege = 0, bestellungen = 0;
    fenster.add([&](QDialog *d) {
        auto *w = qobject_cast<TFO_ProduktNeuBearbeiten01 *>(d);
        ASSERT_TRUE(w);
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetBestand);
        TFR_ProduktBestand *s = w->BestandsSeite;
        buchungen = s->cxGridWarenbuchungenDBTableView->rowCount();
        s->RzPageControlBestandsinformation->setCurrentWidget(s->TabSheetBestellungsPositionen);
        bestellungen = s->cxGridBestellungsPositionenDBTableView->rowCount();
        s->RzPageControlBestandsinformation->setCurrentWidget(s->TabSheetAuftragsPositionen);
        auftraege = s->cxGridAuftragsPositionenDBTableView->rowCount();
        s->RzPageControlBestandsinformation->setCurrentWidget(s->TabSheetWarenbuchungen);
        // AU-10001: one of three delivered with LS-20001; AU-10002: two open.
        EXPECT_EQ(s->Reserviert->text(), QStringLiteral("4,00"));
        EXPECT_EQ(s->Bestellt->text(), QStringLiteral("4,00"));
        bildBehalten(w, QStringLiteral("produkt_bestand"));
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, 3, true, true), -2);
    EXPECT_EQ(buchungen, 3) << "the opening stock, the workshop and LS-20001";
    EXPECT_EQ(auftraege, 2);
    EXPECT_EQ(bestellungen, 1);
    produktBestandsInformationen() = {};
    produktEditorFenster() = {};
    ferolt::lookups::releaseSessionData(*Global());
}

} // namespace
