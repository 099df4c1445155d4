// The invoice window as a person sees it: the caption of the document in front and the order of
// the buttons at the bottom.

#include "RechnungsFixture.h"

#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "documents/processing/DocumentEditingModule.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using ferolt::invoices::TFO_RechnungNeuBearbeiten01;

namespace {

class RechnungsfensterAnzeige : public RechnungsTest
{
protected:
    void SetUp() override
    {
        RechnungsTest::SetUp();
        rechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        ferolt::invoices::RechnungEintraegeInstallieren();
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = rechte;
        RechnungsTest::TearDown();
    }
    static int tabVon(TFO_RechnungNeuBearbeiten01 &w, ferolt::processing::DocumentEditingModule *m)
    {
        for (int i = 0; i < w.tabs()->count(); ++i)
            if (w.modulVonTab(i) == m)
                return i;
        return -1;
    }
    static void klicken(TFO_RechnungNeuBearbeiten01 &w, int tab)
    {
        QTabBar *leiste = w.tabs()->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tab).center());
        QCoreApplication::processEvents();
    }
    std::function<bool(const QString &)> rechte;
};

TEST_F(RechnungsfensterAnzeige, TheBottomBarReadsCollectiveThenConvertThenLinked)
{
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnungsID(QStringLiteral("RE-40004"))));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QList<QPushButton *> knoepfe{w.ButtonSammelvorgang, w.ButtonUmwandeln, w.ButtonVerknuepfte, w.ButtonSpeichern};
    QStringList gelesen;
    for (QPushButton *b : knoepfe)
        gelesen << b->text();
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("Sammel-Rechnung..."), QStringLiteral("Rechnung umwandeln in..."),
                                    QStringLiteral("Verknüpfte Vorgänge öffnen"), QStringLiteral("Speichern")}));
    for (int i = 1; i < knoepfe.size(); ++i)
        EXPECT_LT(knoepfe[i - 1]->mapTo(&w, QPoint()).x(), knoepfe[i]->mapTo(&w, QPoint()).x()) << knoepfe[i]->text().toStdString();
    w.AlleAbbrechen();
}

} // namespace
