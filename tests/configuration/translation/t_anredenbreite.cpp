// Salutations and titles are taken over by contacts, persons and users as text of 30 characters:
// their translations stop there as the entry dialog does.

#include "UebersetzungsFixture.h"

#include "configuration/translation/UebersetzungsTabellen.h"
#include "configuration/translation/uFO_UebersetzungNeuBearbeiten01.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace ferolt::translation;
using W = TFO_UebersetzungNeuBearbeiten01;

namespace {

struct Breite
{
    int gruppe;
    const char *tabelle;
    int sprache;   // the language's slot, its action index + 1
    int breite;    // what a typed text keeps
};

// Adds the parameter to the fixture, so each case gets a demo company of its own and saved texts
// do not reach the next case.
class AnredenBreite : public UebersetzungTest, public ::testing::WithParamInterface<Breite>
{
};

TEST_P(AnredenBreite, ATypedTranslationStopsWhereTheContactsColumnEnds)
{
    const Breite &b = GetParam();
    // The first 30 characters end exactly after "Herren", so a limit of 30 keeps "Sehr verehrte
    // Damen und Herren" and a limit of 40 keeps the whole text.
    const QString lang = QStringLiteral("Sehr verehrte Damen und Herren der Firma"); // 40 characters
    const QString spalte = sprachSpalte(QStringLiteral("LABEL"), b.sprache);
    int ergebnis = bearbeiten([&](DM &dm) {
        W w(dm);
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        w.RzPageControlUebersetzungenGesamt->setCurrentIndex(4);
        EXPECT_TRUE(w.cxImageComboBoxKleinstammdatenAuswahl->setValue(b.gruppe));
        // The actions count from 0 and the language slots from 1: slot 2 is triggered through
        // index 1.
        w.SprachAktionen[size_t(b.sprache - 1)]->trigger();
        const int tabelle = uebersetzungsTabellenIndex(QString::fromLatin1(b.tabelle));
        grid::GridView *v = w.kleinstammdatenView(tabelle);
        grid::DatasetModel *m = w.kleinstammdatenModel(tabelle);
        EXPECT_EQ(w.cxGridKleinstammDaten->activeView(), v);
        EXPECT_TRUE(v->locateKey(1));
        // A click on the language's cell of the first row, F2, the text over the old one, Return.
        int spalteIndex = -1;
        for (grid::GridColumn *c : v->columns())
            if (c->fieldName() == spalte)
                spalteIndex = c->sourceColumn();
        EXPECT_GE(spalteIndex, 0);
        grid::GridControl *g = w.cxGridKleinstammDaten;
        // Row 0 is used here and record 0 in the model check below, while the table is read at ID
        // 1. The test relies on ID 1 being first in both.
        const QModelIndex zelle = v->rowModel()->index(0, spalteIndex);
        QTest::mouseClick(g->body()->viewport(), Qt::LeftButton, {}, g->body()->visualRect(zelle).center());
        QTest::keyClick(g->body(), Qt::Key_F2);
        auto *zeile = qobject_cast<QLineEdit *>(g->cellEditor());
        EXPECT_NE(zeile, nullptr);
        // The step returns int, so the ASSERT macros, which return without a value, cannot be used
        // in it. An EXPECT does not stop the step, hence this test before the pointer is used.
        if (zeile) {
            zeile->selectAll();
            QTest::keyClicks(zeile, lang);
            QTest::keyClick(zeile, Qt::Key_Return);
        }
        QApplication::processEvents();
        // Checked before saving: the text must already be cut when the cell editor hands it over,
        // not first when the row is written.
        EXPECT_EQ(m->value(0, m->fieldIndex(spalte)).toString(), lang.left(b.breite));
        QTest::keyClick(&w, Qt::Key_F10);
        return w.result();
    });
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(gelesen(QStringLiteral("select %1 from %2 where ID = 1").arg(spalte, QString::fromLatin1(b.tabelle))).toString(),
              lang.left(b.breite));
}

// The third case is the counter-check. Its 40 characters must pass whole, which would fail if the
// limit of 30 were applied to every group.
INSTANTIATE_TEST_SUITE_P(Tabellen, AnredenBreite,
                         ::testing::Values(Breite{12, "SUP_SALUTATIONS", 2, 30}, Breite{13, "SUP_TITLES", 1, 30},
                                           // Other small master data keep their table's width.
                                           Breite{7, "SUP_OFFER_CATEGORIES", 2, 40}));

} // namespace
