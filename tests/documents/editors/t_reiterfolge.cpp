// The tabs of every kind's editor window as a person meets them: "Vorschau" and "Dokumente" first,
// then the open documents in the order they opened, then " * " and the copy tab. A new document's
// tab goes directly before " * "; after a close the tab to the right is shown, and where that is
// " * " the last document's tab, with no document made; Ctrl+Tab walks the pages round and leaves
// " * " and the copy tab to the mouse.

#include "GetipptFixture.h"

#include "02_Bewegungsdaten/02_Auftraege/OrderParts.h"
#include "02_Bewegungsdaten/03_Lieferscheine/DeliveryNoteParts.h"
#include "02_Bewegungsdaten/05_Gutschriften/CreditNoteParts.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungBearbeiten01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_Mahnungen.h"
#include "02_Bewegungsdaten/09_Briefe/LetterParts.h"
#include "documents/model/uUN_VorgangsRoutinen.h"

namespace {

using ferolt::documenteditors::DocumentEditorWindow;

class Reiterfolge : public Getippt
{
protected:
    using Oeffnen = std::function<int(db::FbTransaction *, const QList<int> &)>;
    struct Art
    {
        int art;
        Oeffnen oeffnen;
        // The window's caption; kinds that make no new document have no " * " to click.
        const char *titel;
        bool neueDokumente;
        // The tab of the document the preview shows is bold, in some kinds red as well.
        bool rot;
    };

    void SetUp() override
    {
        Getippt::SetUp();
        ferolt::offers::registerOfferParts();
        ferolt::orders::registerOrderParts();
        ferolt::deliverynotes::registerDeliveryNoteParts();
        ferolt::invoices::registerInvoiceParts();
        ferolt::creditnotes::registerCreditNoteParts();
        ferolt::purchaseorders::registerPurchaseOrderParts();
        ferolt::pricerequests::PreisanfrageEintraegeInstallieren();
        ferolt::letters::registerLetterParts();
        ferolt::dunning::MahnwesenRegistrieren();
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = {};
        ferolt::dunning::MahnwesenEntfernen();
        Getippt::TearDown();
    }

    static std::vector<Art> arten()
    {
        const auto liste = [](auto eintrag) {
            return [eintrag](db::FbTransaction *t, const QList<int> &ids) {
                ferolt::documents::TEditorVorgangsListe l;
                for (int id : ids)
                    l.push_back({id, false});
                return eintrag(t, l, false, {});
            };
        };
        return {
            {0, liste(ferolt::offers::AngebotBearbeiten), "Angebot neu / bearbeiten", true, true},
            {1, liste(ferolt::orders::AuftragBearbeiten), "Auftrag neu / bearbeiten", true, false},
            {2, liste(ferolt::deliverynotes::LieferscheinBearbeiten), "Lieferschein neu / bearbeiten", true, false},
            {3, liste(ferolt::invoices::RechnungBearbeiten), "Rechnung neu / bearbeiten", true, false},
            {4, liste(ferolt::creditnotes::GutschriftBearbeiten), "Gutschrift neu / bearbeiten", true, true},
            {5,
             [](db::FbTransaction *t, const QList<int> &ids) {
                 ferolt::dunning::TMahnungsListe l;
                 for (int id : ids) {
                     ferolt::dunning::MahnungsItem m;
                     m.ID = id;
                     l << m;
                 }
                 return ferolt::dunning::MahnungBearbeiten(t, l);
             },
             "Mahnung bearbeiten", false, true},
            {6, liste(ferolt::letters::BriefBearbeiten), "Brief neu / bearbeiten", true, true},
            {7, liste(ferolt::purchaseorders::BestellungBearbeiten), "Bestellung neu / bearbeiten", true, false},
            {8, liste(ferolt::pricerequests::PreisanfrageBearbeiten), "Preisanfrage neu / bearbeiten", true, true},
        };
    }

    // Two stored documents of the kind, of different recipients where the demo has them.
    QList<int> zweiDokumente(int art)
    {
        const QString tabelle = ferolt::documents::VorgangsArtTraits(art)->VorgangsKopfTabelle;
        const int erste = wert(QStringLiteral("select min(ID) from %1 where ID > 0").arg(tabelle)).toInt();
        int zweite = wert(QStringLiteral("select min(ID) from %1 where ID > %2").arg(tabelle).arg(erste)).toInt();
        // A kind the demo holds once of gets a copy of it.
        if (zweite <= 0 && erste > 0 && art != 5)
            zweite = ferolt::documents::VorgangKopieren(
                art, trans.get(), trans.get(), erste,
                IntZuKontaktArt(wert(QStringLiteral("select CONTACT_KIND from %1 where ID = %2").arg(tabelle).arg(erste)).toInt()), 0);
        // A second letter of a dunning of its own, written as the wizard writes one.
        if (zweite <= 0 && erste > 0 && art == 5) {
            zweite = erste + 1000;
            db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
            q.sql() << QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, CONTACT_KIND, NAME1, DUNNING_LEVEL, "
                                      "DUNNING_NAME_L01, DUNNING_FEE_LC, TOTALGROSS_LC, TOTALGROSS_REDUCED_LC, MAIN_COLLECTIONID, LOCKED, "
                                      "INVOICEID) select %1, 'MA-T%1', DUNNING_DATE, CONTACTID, CONTACT_KIND, NAME1, 1, 'Stufe 1', 0, 100, "
                                      "100, 0, 0, -1 from MOV_DUNNINGS where ID = %2")
                           .arg(zweite)
                           .arg(erste);
            q.execute();
        }
        return {erste, zweite};
    }

    // The captions a person reads along the tab bar, hidden tabs left out.
    static QStringList reiter(DocumentEditorWindow &w)
    {
        QStringList t;
        for (int i = 0; i < w.tabs()->count(); ++i)
            if (w.tabs()->isTabVisible(i))
                t << w.tabs()->tabText(i);
        return t;
    }
    // Whether the tab is drawn with red in it, as the person sees it.
    static bool rotIn(DocumentEditorWindow &w, int tab)
    {
        const QImage bild = w.tabs()->tabBar()->grab(w.tabs()->tabBar()->tabRect(tab)).toImage();
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (const QColor c = bild.pixelColor(x, y); c.red() > 150 && c.green() < 90 && c.blue() < 90)
                    return true;
        return false;
    }
    static QString gezeigt(DocumentEditorWindow &w) { return w.tabs()->tabText(w.tabs()->currentIndex()); }
    static void klicken(DocumentEditorWindow &w, int tab)
    {
        QTabBar *leiste = w.tabs()->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tab).center());
        QCoreApplication::processEvents();
    }
    // Ctrl+Tab (or Ctrl+Shift+Tab) where the person is: on the page in front.
    static void strgTab(DocumentEditorWindow &w, bool zurueck = false)
    {
        QTest::keyClick(w.tabs()->currentWidget(), Qt::Key_Tab, zurueck ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // Runs the steps in the kind's window opened on the documents, then leaves it by "Abbrechen".
    void imFenster(const Art &a, const QList<int> &ids, const std::function<void(DocumentEditorWindow &)> &schritte)
    {
        bool lief = false;
        testsupport::whenModal<DocumentEditorWindow>([&] {
            auto *w = qobject_cast<DocumentEditorWindow *>(QApplication::activeModalWidget());
            lief = true;
            schritte(*w);
            firma->dialoge.clear();
            QTest::mouseClick(w->ButtonAbbrechen, Qt::LeftButton);
        });
        a.oeffnen(trans.get(), ids);
        EXPECT_TRUE(lief) << "the window was shown";
    }

    // Runs the steps in every kind's window, opened on two of its documents.
    using Schritte = std::function<void(const Art &, const ferolt::documents::DocumentKindTraits &, const QList<int> &, DocumentEditorWindow &)>;
    void inJederArt(const Schritte &schritte)
    {
        for (const Art &a : arten()) {
            const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
            SCOPED_TRACE(t.Bezeichnung.toStdString());
            const QList<int> ids = zweiDokumente(a.art);
            ASSERT_GT(ids[1], 0) << "the demo holds two documents of the kind";
            imFenster(a, ids, [&](DocumentEditorWindow &w) { schritte(a, t, ids, w); });
        }
    }
};

TEST_F(Reiterfolge, EveryKindsWindowLeadsWithThePreviewAndTheDocumentsAndShowsTheLastOpened)
{
    inJederArt([&](const Art &a, const ferolt::documents::DocumentKindTraits &t, const QList<int> &ids, DocumentEditorWindow &w) {
        const QStringList r = reiter(w);
        ASSERT_EQ(r.size(), a.neueDokumente ? 6 : 4) << r.join(u'|').toStdString();
        EXPECT_EQ(r.mid(0, 2), (QStringList{QStringLiteral("Vorschau"), QStringLiteral("Dokumente")}));
        EXPECT_TRUE(r[2].startsWith(t.Kuerzel) && r[3].startsWith(t.Kuerzel)) << r.join(u'|').toStdString();
        if (a.neueDokumente) {
            EXPECT_EQ(r.mid(4), (QStringList{QStringLiteral(" * "), QString()}));
        }
        // The document opened last is in front, under the kind's caption.
        ASSERT_NE(w.modulVonTab(w.tabs()->currentIndex()), nullptr);
        EXPECT_EQ(w.modulVonTab(w.tabs()->currentIndex())->DatensatzID, ids[1]);
        EXPECT_TRUE(w.windowTitle().startsWith(QString::fromUtf8(a.titel))) << w.windowTitle().toStdString();
        // The first tab is the preview, and it marks the document it shows.
        klicken(w, 0);
        EXPECT_EQ(w.tabs()->currentWidget(), w.vorschauSeite()) << gezeigt(w).toStdString();
        EXPECT_EQ(w.angezeigterTab(), 3);
        EXPECT_EQ(rotIn(w, 3), a.rot);
        EXPECT_FALSE(rotIn(w, 2));
    });
}

TEST_F(Reiterfolge, CtrlTabWalksThePagesRoundAndMakesNoDocument)
{
    inJederArt([&](const Art &, const ferolt::documents::DocumentKindTraits &t, const QList<int> &, DocumentEditorWindow &w) {
        QStringList vor, zurueck;
        klicken(w, 0);
        for (int i = 0; i < 4; ++i) {
            strgTab(w);
            vor << gezeigt(w).left(2);
        }
        for (int i = 0; i < 4; ++i) {
            strgTab(w, true);
            zurueck << gezeigt(w).left(2);
        }
        const QString k = t.Kuerzel;
        EXPECT_EQ(vor, (QStringList{QStringLiteral("Do"), k, k, QStringLiteral("Vo")}));
        EXPECT_EQ(zurueck, (QStringList{k, k, QStringLiteral("Do"), QStringLiteral("Vo")}));
        EXPECT_EQ(w.dokumentTabs(), 2) << "no document was made on the way";
        EXPECT_FALSE(w.kopierMenue()->isVisible());
    });
}

TEST_F(Reiterfolge, ANewDocumentsTabStandsBeforeTheNewTabAndClosingItShowsTheLastDocument)
{
    inJederArt([&](const Art &a, const ferolt::documents::DocumentKindTraits &t, const QList<int> &ids, DocumentEditorWindow &w) {
        int letzter = 3;
        if (a.neueDokumente) {
            klicken(w, w.tabs()->indexOf(w.neuSeite()));
            ASSERT_EQ(w.dokumentTabs(), 3);
            const QStringList r = reiter(w);
            ASSERT_EQ(r.size(), 7) << r.join(u'|').toStdString();
            EXPECT_TRUE(r[4].startsWith(t.Kuerzel)) << r.join(u'|').toStdString();
            EXPECT_EQ(r.mid(5), (QStringList{QStringLiteral(" * "), QString()}));
            EXPECT_EQ(w.tabs()->currentIndex(), 4) << "the new document is shown";
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8(a.titel));
            letzter = 4;
        }
        // The document tab in front, the last one, closed by its button: the one before it is
        // shown, and " * " makes nothing.
        ASSERT_NO_FATAL_FAILURE(reiterMitNeinSchliessen(w, letzter, firma->dialoge));
        QCoreApplication::processEvents();
        EXPECT_EQ(w.dokumentTabs(), a.neueDokumente ? 2 : 1);
        ASSERT_NE(w.modulVonTab(w.tabs()->currentIndex()), nullptr) << gezeigt(w).toStdString();
        EXPECT_EQ(w.tabs()->currentIndex(), letzter - 1);
        if (!a.neueDokumente)
            return;
        EXPECT_EQ(w.modulVonTab(w.tabs()->currentIndex())->DatensatzID, ids[1]);
        // The next click on " * " makes one again.
        klicken(w, w.tabs()->indexOf(w.neuSeite()));
        EXPECT_EQ(w.dokumentTabs(), 3);
        EXPECT_EQ(w.tabs()->currentIndex(), 4);
    });
}

} // namespace
