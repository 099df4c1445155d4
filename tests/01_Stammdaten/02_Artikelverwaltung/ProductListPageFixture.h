#pragma once

// The products list page in a shown panel with the product editor's window installed, and what
// a person reads off it: a cell as the list shows it, a button by its caption.

#include "ProductFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_ProdukteDM.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include <QPushButton>
#include <QVBoxLayout>

class ProductListPageTest : public ProductEditorTest
{
protected:
    void SetUp() override
    {
        ProductEditorTest::SetUp();
        sitzungLaden();
        ferolt::products::installProductEditorWindow();
        panel = std::make_unique<QWidget>();
        new QVBoxLayout(panel.get());
        panel->resize(1200, 600);
        panel->show();
    }
    void TearDown() override
    {
        ferolt::products::ProdukteListeFreigeben();
        panel.reset();
        ferolt::products::produktEditorFenster() = {};
        ProductEditorTest::TearDown();
    }
    QString zelle(grid::GridView *v, const char *nummer, const char *feld) const
    {
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("PRODUCTNO"))).toString() == QLatin1String(nummer))
                return v->displayText(r, v->columnByFieldName(QString::fromLatin1(feld)));
        return QStringLiteral("<keine Zeile>");
    }
    static QPushButton *knopf(QWidget *w, const QString &text)
    {
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    std::unique_ptr<QWidget> panel;
};
