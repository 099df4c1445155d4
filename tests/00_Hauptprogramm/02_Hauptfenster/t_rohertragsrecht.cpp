// A gross profit is a sales price less a purchase price: a clerk whose group may not see the
// products' prices, logged on as a person logs on, meets it nowhere - not on the start page, not as
// the evaluation, not in a document list's columns, not in a document editor's summary bar. The
// Administrator, who may, sees each of them.

#include "MainWindowFixture.h"
#include "ModalSteps.h"
#include "ProgramServices.h"
#include "ZelleTippen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "02_Bewegungsdaten/16_Uebersicht/uFR_FirmenUebersicht01.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PositionsGrid.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListPage.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace rohertragsrecht {

using testsupport::ModalSteps;

struct Nutzer
{
    const char *name;
    bool preise; // the group may see the products' prices
};
const Nutzer Nutzerfaelle[] = {{"Administrator", true}, {"Lager", false}};

class RohertragsRecht : public MainWindowTest, public ::testing::WithParamInterface<Nutzer>
{
protected:
    void SetUp() override
    {
        // The demo's group "Lager" without "Preise einsehen"; one of the demo's invoices dated
        // today, so the day has a profit to show.
        demoAusfuehren(QStringLiteral("delete from SUP_GRANTED_USERRIGHTS where GROUPID = 10 and RIGHTID = 1406"));
        demoAusfuehren(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = current_timestamp where ID = (select min(I.ID) from "
                                      "MOV_INVOICES I where I.ID > 0 and I.INVOICE_STATE <> 1 and I.GROSSPROFIT_LC > 0)"));
        starten();
        installMasterDataServices();
        dienste = std::make_unique<ProgramServices>();
        mainWindowHooks().OnlineErlaubnisAbfragen = {};
        if (Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->install();
        ASSERT_TRUE(anmeldenTippen(QString::fromLatin1(GetParam().name), QStringLiteral("Ferolt")));
        leerlauf();
        ASSERT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    }
    void TearDown() override
    {
        if (fenster && fenster->isVisible()) {
            fenster->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (dienste && Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->uninstall();
        dienste.reset();
    }
    static void schritteAbwarten(ModalSteps &schritte)
    {
        for (int i = 0; i < 50 && schritte.pending() > 0; ++i)
            QTest::qWait(100);
    }
    // The shown button of the window with that caption, clicked.
    void klicken(const QString &beschriftung)
    {
        for (QAbstractButton *b : fenster->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == beschriftung) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << beschriftung.toStdString();
    }
    std::unique_ptr<ProgramServices> dienste;
};

// The start page's figures: "Rohertrag heute:" only for whom may see prices, the turnover for both.
TEST_P(RohertragsRecht, TheStartPageShowsTheDaysProfitOnlyWithThePriceRight)
{
    fenster->Aktion(QStringLiteral("ActionFirmenUebersichtAnzeigen"))->trigger();
    leerlauf();
    auto *start = fenster->findChild<ferolt::startpage::TFR_FirmenUebersicht01 *>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->isVisible());
    QStringList gezeigt;
    for (QTreeWidgetItemIterator it(start->GridKennzahlen); *it; ++it)
        gezeigt << (*it)->text(0);
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("Umsatz heute:"))) << gezeigt.join(u'|').toStdString();
    EXPECT_EQ(gezeigt.contains(QStringLiteral("Rohertrag heute:")), GetParam().preise) << gezeigt.join(u'|').toStdString();
}

// Auswertungen → "Rohertrag": the page of gross profits opens for whom may see prices; the other
// gets the missing-rights message and stays where he was.
TEST_P(RohertragsRecht, TheProfitEvaluationOpensOnlyWithThePriceRight)
{
    const int vorher = fenster->AktuellerAnsichtsbereichsIndex;
    dialoge.clear();
    fenster->Aktion(QStringLiteral("ActionAuswertungenRohertrag"))->trigger();
    leerlauf();
    if (GetParam().preise) {
        EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, int(iabAuswertungenRohertrag));
        EXPECT_TRUE(dialoge.requests().isEmpty());
    } else {
        EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, vorher);
        ASSERT_FALSE(dialoge.requests().isEmpty());
        EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("Recht"))) << dialoge.last().text.toStdString();
    }
}

// The quotes' and invoices' lists offer the profit columns only for whom may see prices.
TEST_P(RohertragsRecht, TheDocumentListsOfferTheProfitColumnsOnlyWithThePriceRight)
{
    for (const char *aktion : {"ActionAngeboteAnzeigen", "ActionRechnungenAnzeigen"}) {
        SCOPED_TRACE(aktion);
        fenster->Aktion(QString::fromLatin1(aktion))->trigger();
        leerlauf();
        ListPageFrame *liste = nullptr;
        for (ListPageFrame *l : fenster->findChildren<ListPageFrame *>())
            if (l->isVisible())
                liste = l;
        ASSERT_NE(liste, nullptr);
        QStringList angeboten;
        for (grid::GridColumn *c : liste->view()->columns())
            if (c->visible() || c->visibleForCustomization())
                angeboten << c->caption();
        EXPECT_TRUE(angeboten.contains(QStringLiteral("Nettobetrag"))) << angeboten.join(u'|').toStdString();
        EXPECT_EQ(angeboten.contains(QStringLiteral("Rohertrag")), GetParam().preise) << angeboten.join(u'|').toStdString();
        EXPECT_EQ(angeboten.contains(QStringLiteral("Rohertrag (FW)")), GetParam().preise);
    }
}

// The sample quotes', orders' and delivery notes' "Rohertrag" cells are their rows' net less the
// products' purchase prices (the quotes and delivery notes showed none though their products
// have purchase prices, where the orders of the same products showed theirs).
TEST_P(RohertragsRecht, TheSampleDocumentsListsShowTheProfitOfTheirRowsPurchasePrices)
{
    const struct
    {
        const char *aktion;
        TUebersichtsArt art;
        const char *nummernfeld, *nummer, *rohertrag; // as the cell shows it
    } faelle[] = {
        {"ActionAngeboteAnzeigen", uaAngebote, "OFFERNO", "AN-10001", "96,50 \u20ac"},  // 2 x (129.00 - 80.75), the service hours at no cost
        {"ActionAngeboteAnzeigen", uaAngebote, "OFFERNO", "AN-10002", "69,30 \u20ac"},  // 10 x (7.90 - 4.15) + 2 x (39.90 - 24.00)
        {"ActionAngeboteAnzeigen", uaAngebote, "OFFERNO", "AN-10003", "10,10 \u20ac"},  // 19.90 - 9.80
        {"ActionAngeboteAnzeigen", uaAngebote, "OFFERNO", "AN-10004", "0,67 \u20ac"},   // 1.20 - 0.535, a text row
        {"ActionAuftraegeAnzeigen", uaAuftraege, "ORDERNO", "AU-10001", "144,75 \u20ac"}, // 3 x (129.00 - 80.75)
        {"ActionLieferscheineAnzeigen", uaLieferscheine, "DELIVERYNO", "LS-20001", "48,25 \u20ac"}, // 129.00 - 80.75
        {"ActionLieferscheineAnzeigen", uaLieferscheine, "DELIVERYNO", "LS-20002", "31,80 \u20ac"}, // 2 x (39.90 - 24.00)
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.nummer);
        // Every date, not only the current period's.
        TTabellenfilter *filter = glTabellenfilter();
        filter->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(f.art);
        filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        fenster->Aktion(QString::fromLatin1(f.aktion))->trigger();
        leerlauf();
        ListPageFrame *liste = nullptr;
        for (ListPageFrame *l : fenster->findChildren<ListPageFrame *>())
            if (l->isVisible())
                liste = l;
        ASSERT_NE(liste, nullptr);
        grid::GridView *v = liste->view();
        grid::GridColumn *nr = v->columnByFieldName(QString::fromLatin1(f.nummernfeld));
        grid::GridColumn *roh = v->columnByFieldName(QStringLiteral("GROSSPROFIT_LC"));
        ASSERT_NE(nr, nullptr);
        if (!GetParam().preise) {
            EXPECT_TRUE(roh == nullptr || (!roh->visible() && !roh->visibleForCustomization()));
            continue;
        }
        ASSERT_NE(roh, nullptr);
        QString zelle = QStringLiteral("(keine Zeile)");
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->displayText(r, nr) == QString::fromLatin1(f.nummer))
                zelle = v->displayText(r, roh);
        EXPECT_EQ(zelle.toStdString(), QString::fromUtf8(f.rohertrag).toStdString());
    }
}

// A one-line quote typed as a person types it: its summary bar shows the profit to whom may see
// prices; the other sees the totals but no profit, not even the warning of a negative one when
// the price is typed below the purchase price.
TEST_P(RohertragsRecht, AQuotesSummaryBarShowsTheProfitOnlyWithThePriceRight)
{
    ModalSteps schritte;
    bool geprueft = false;
    schritte.add([&](QDialog *d) {
        auto *editor = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(d);
        ASSERT_NE(editor, nullptr) << d->metaObject()->className();
        auto *beleg = dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(
            editor->modulVonTab(editor->tabs()->currentIndex())->Frame());
        ASSERT_NE(beleg, nullptr);
        QLineEdit *kunde = beleg->Partner()->cxTextEditSucheKundennummer;
        tippen(kunde, QStringLiteral("K-10002"));
        QTest::keyClick(kunde, Qt::Key_Return);
        QApplication::processEvents();
        auto *positionen = beleg->findChild<ferolt::editors::PositionsGrid *>();
        ASSERT_NE(positionen, nullptr);
        zelleTippen(*positionen, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        QTest::qWait(600); // the bar lays itself out again from its half-second timer
        ferolt::documenteditors::SummaryBar *bar = beleg->Zusammenfassung();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->Nettobetrag->isVisible());
        EXPECT_FALSE(bar->Nettobetrag->text().isEmpty());
        EXPECT_EQ(bar->RohertragBeschriftung->isVisible(), GetParam().preise);
        EXPECT_EQ(bar->Rohertrag->text().isEmpty(), !GetParam().preise) << bar->Rohertrag->text().toStdString();

        // The unit price typed far below the purchase price.
        grid::GridColumn *netto = positionen->view()->columnByName(QStringLiteral("PRICENET_LC"));
        zelleTippen(*positionen, 0, netto && netto->visible() ? "PRICENET_LC" : "PRICEGROSS_LC", QStringLiteral("0,01"), Qt::Key_Return);
        QTest::qWait(600);
        EXPECT_EQ(bar->RohertragBeschriftung->isVisible(), GetParam().preise);
        EXPECT_EQ(bar->Hinweis->isShowing(), GetParam().preise) << bar->Hinweis->text().toStdString();
        if (GetParam().preise)
            EXPECT_TRUE(bar->Rohertrag->text().startsWith(QLatin1Char('-'))) << bar->Rohertrag->text().toStdString();
        else
            EXPECT_TRUE(bar->Rohertrag->text().isEmpty()) << bar->Rohertrag->text().toStdString();
        geprueft = true;
        QTest::mouseClick(editor->ButtonAbbrechen, Qt::LeftButton);
    });
    // Closing unsaved asks whether to save: no.
    dialoge.queue(ferolt::ui::ButtonNo);
    fenster->Aktion(QStringLiteral("ActionAngeboteAnzeigen"))->trigger();
    leerlauf();
    klicken(QStringLiteral("Neu..."));
    schritteAbwarten(schritte);
    EXPECT_EQ(schritte.pending(), 0);
    EXPECT_TRUE(geprueft);
}

INSTANTIATE_TEST_SUITE_P(Benutzer, RohertragsRecht, ::testing::ValuesIn(Nutzerfaelle),
                         [](const ::testing::TestParamInfo<Nutzer> &i) { return std::string(i.param.name); });

} // namespace rohertragsrecht
