/*
 * Sets up each test with a demo company, session data, a started transaction and a host widget,
 * and takes them down again afterwards. neu() opens a document through a registry of its own,
 * within that transaction and host, and returns its frame. zelleTippen() then drives the frame's
 * positions grid with simulated keystrokes, so a test goes the way of a person's input.
 */
#pragma once

// New purchase documents on the demo company: the kinds registered, a transaction that is rolled
// back after the test, and the frame of each new document in a host widget.

#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "DemoCompany.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "documents/editors/PositionsGrid.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class EinkaufsDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        BestellungsBearbeitungRegistrieren();
        PreisanfrageBearbeitungRegistrieren();
        db::TransactionOptions o;
        o.wait = false;
        trans = std::make_unique<db::FbTransaction>(&firma.dm->IB_ConnectionMain, o);
        trans->start();
        host = std::make_unique<QWidget>();
        new QVBoxLayout(host.get());
    }
    void TearDown() override
    {
        // The registries were handed raw pointers to the transaction and the host, so they go
        // before both.
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
        host.reset();
        // A failed assertion in SetUp still leads here, possibly before the transaction was made,
        // hence the null check.
        if (trans && trans->isActive())
            trans->rollback();
        ferolt::lookups::releaseSessionData(*Global());
    }
    // The frame of a new document of the kind (7 purchase order, 8 price request).
    ferolt::documenteditors::DocumentEditingFrameBase *neu(int art)
    {
        // The registry is kept even when opening fails, so TearDown releases it; after the call,
        // registries.back() belongs to this document.
        registries.push_back(std::make_unique<ferolt::processing::TVorgangsVerarbeitung>(ferolt::processing::TVorgangsArt(art)));
        if (registries.back()->newDocument(trans.get(), {}, host.get()) != 0)
            return nullptr;
        // A missing module or one of another type ends as null, which callers must check.
        auto *m = dynamic_cast<ferolt::processing::PositionDocumentModule *>(registries.back()->moduleAt(0));
        return m ? dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(m->Frame()) : nullptr;
    }

    // Types the text into a cell of the positions grid and leaves it with Return.
    static void zelleTippen(ferolt::editors::PositionsGrid &g, int zeile, const char *spalte, const QString &text)
    {
        // A failed assertion leaves only this helper; the calling test runs on.
        grid::GridColumn *c = g.view()->columnByName(QLatin1String(spalte));
        ASSERT_NE(c, nullptr) << spalte;
        ASSERT_TRUE(g.gridControl()->editCell(zeile, c)) << spalte << " row " << zeile;
        QWidget *editor = g.gridControl()->cellEditor();
        ASSERT_NE(editor, nullptr);
        // The cell editor may be the line edit itself or a widget containing one.
        QLineEdit *e = qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
        ASSERT_NE(e, nullptr) << spalte;
        e->setFocus();
        // With the old text selected, the first key replaces it.
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the company with its connection outlives the
    // transaction.
    testsupport::DemoCompany firma;
    std::unique_ptr<db::FbTransaction> trans;
    std::unique_ptr<QWidget> host;
    std::vector<std::unique_ptr<ferolt::processing::TVorgangsVerarbeitung>> registries;
};
