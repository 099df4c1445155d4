#pragma once

// A quote or order opened in the editing module of the test with its positions grid, pricing
// and position tool bar on real widgets.

#include "EditorFixture.h"

#include "documents/editors/PositionActions.h"
#include "documents/editors/PositionPricing.h"
#include "documents/editors/PositionsGrid.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridView.h"

#include <memory>

class Positionen : public Bearbeitungsmodul
{
protected:
    struct Editor
    {
        explicit Editor(PositionDocumentModule &m)
            : grid(m), preise(grid), aktionen(grid, preise)
        {
            grid.resize(1200, 400);
        }
        ferolt::editors::PositionsGrid grid;
        ferolt::editors::PositionPricing preise;
        ferolt::editors::PositionActions aktionen;
    };

    void TearDown() override
    {
        editoren.clear();
        Bearbeitungsmodul::TearDown();
    }
    // A new document of kind k with its editor.
    Editor &neu(int k = 0)
    {
        TVorgangsVerarbeitung &r = registry(k);
        EXPECT_EQ(r.newDocument(trans.get(), {}, nullptr), 0);
        // The own currency at rate 1, as the head's currency bar sets a new document.
        db::DataSet &kopfDaten = *modul(r, 0)->KopfDaten();
        kopfDaten.edit();
        kopfDaten.field(QStringLiteral("CURRENCY")).setInteger(0);
        kopfDaten.field(QStringLiteral("EXCHANGERATE")).setDouble(1);
        kopfDaten.post();
        return editor(*modul(r, 0));
    }
    // The stored document of kind k and that ID with its editor.
    Editor &bearbeiten(int k, int id)
    {
        TVorgangsVerarbeitung &r = registry(k);
        EXPECT_EQ(r.editDocument(trans.get(), id, nullptr, 1, false, false), 0);
        return editor(*modul(r, 0));
    }
    Editor &editor(PositionDocumentModule &m)
    {
        editoren.push_back(std::make_unique<Editor>(m));
        return *editoren.back();
    }
    static QVariant zelle(Editor &e, int zeile, const char *spalte)
    {
        grid::GridView *v = e.grid.view();
        return v->value(zeile, v->columnByName(QLatin1String(spalte)));
    }
    // The stored value of the position (the grid's rows may lag behind a reread).
    QVariant gespeichert(int k, int id, const char *spalte)
    {
        return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(spalte), art(k).VorgangsPositionsTabelle).arg(id));
    }
    // An uncommitted change of another connection (no wait), undone when the holder goes.
    struct Halter
    {
        Halter(testsupport::FreshDatabase &db, const QString &statement) : verbindung(db.attachAnother()), t(verbindung.get(), optionen())
        {
            t.start();
            db::FbQuery q(verbindung.get(), &t);
            q.sql() << statement;
            q.execute();
        }
        ~Halter() { t.rollback(); }
        static db::TransactionOptions optionen()
        {
            db::TransactionOptions o;
            o.wait = false;
            return o;
        }
        std::unique_ptr<db::FbConnection> verbindung;
        db::FbTransaction t;
    };
    static bool letzteZeileLeer(Editor &e)
    {
        return ferolt::documents::IstLetzteVorgangsPositionLeer(e.grid.traits().VorgangsArt, e.grid.gridControl());
    }
    static int zeilen(Editor &e) { return e.grid.view()->rowCount(); }
    static int id(Editor &e, int zeile) { return zelle(e, zeile, "ID").toInt(); }

    std::vector<std::unique_ptr<Editor>> editoren;
};
