/*
 * Gives the document tests a concrete document and position class plus a gtest fixture around a
 * company database. SetUp logs in, loads the countries, commits a VAT row, sets the company's
 * options and starts the transaction last. Documents made with vorgang() read and write in that
 * transaction, with table and field names taken from the traits of their kind. TearDown rolls it
 * back if it is still active, while statements given to sql() are committed apart from it and
 * stay.
 */
#pragma once

// A document of any kind over the base classes, written and read as the kinds' classes do it
// around the base, and a company database with German VAT rates to keep it in.

#include "CompanyInstallation.h"
#include "FreshDatabase.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_StandardVorgang.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"

#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using namespace ferolt::documents;

namespace documenttest {

using namespace ferolt::documents;

inline 
QByteArray rt(const QString &text) { return ferolt::richtext::fromPlainText(text); }

class Position : public TStandardVorgangsPosition
{
public:
    std::int8_t InitialisierePosition() override
    {
        BasisPositionInitialisieren();
        return 0;
    }
};

// A document of any kind whose writes do what the kinds' classes do around the base: the
// head row first (without its number, which follows), then every non-empty position.
class Vorgang : public TStandardVorgang
{
public:
    Vorgang(db::FbTransaction *t, TVorgangsArt art) : TStandardVorgang(t), m_art(art) {}

    // Removes no rows, and neither does speichern, so a position taken out of the list keeps its
    // stored row.
    std::uint8_t EntferntePositionenLoeschen(std::int32_t) override { return 0; }
    // Returns -11 when the head table has no row of this ID, before the object is touched, and 0
    // otherwise.
    std::int8_t HoleDaten(std::int32_t id) override
    {
        const DocumentKindTraits &t = *VorgangsArtTraits(m_art);
        db::FbCursor k(connection(), ZuVerwendendeTransaktion());
        k.sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsKopfTabelle << QStringLiteral("where (ID = :ID)");
        k.param(QStringLiteral("ID")).setInteger(id);
        k.open();
        if (k.eof())
            return -11;
        KopfDatenLesen(&k, m_art, id);
        if (!t.HatPositionen())
            return 0;
        db::FbCursor p(connection(), ZuVerwendendeTransaktion());
        // arg() puts the same name into both places, so the key column and its parameter share it
        // and param() below asks for that name. The order by POSID decides the order of the list.
        p.sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsPositionsTabelle
                << QStringLiteral("where (%1 = :%1)").arg(t.VorgangsIDFeldname) << QStringLiteral("order by POSID");
        p.param(t.VorgangsIDFeldname).setInteger(id);
        p.open();
        // Emptied before the loop because neuePosition() appends: reading the same object twice
        // would otherwise double its positions.
        PositionslisteLeeren();
        for (; !p.eof(); p.next())
            PositionsDatenLesen(&p, neuePosition(), m_art, id);
        return 0;
    }
    std::int8_t HoleNeueVorgangsNummer(bool, bool) override { return 0; }
    // Appends a new head row on each call, even when the document already has an ID. Editing the
    // row of the current ID goes through GespeicherteVersionWiederherstellen.
    std::int32_t VorgangSpeichern(bool) override { return speichern(false); }
    std::int8_t VorgangZuruecksetzen() override { return 0; }
    std::int8_t GespeicherteVersionWiederherstellen() override { return std::int8_t(speichern(true)); }

    // The list owns the position. The raw pointer is taken before the move, which leaves p empty,
    // and is good only as long as the position stays in the list.
    Position *neuePosition()
    {
        auto p = std::make_unique<Position>();
        p->InitialisierePosition();
        Position *raw = p.get();
        PositionAnhaengen(std::move(p));
        return raw;
    }
    // The cast relies on the list holding Position objects, which is what neuePosition() puts
    // there.
    Position *pos(int i) const { return static_cast<Position *>(svpHolePosition(i)); }

    std::int32_t speichern(bool bearbeiten)
    {
        const DocumentKindTraits &t = *VorgangsArtTraits(m_art);
        db::FbQuery k(connection(), ZuVerwendendeTransaktion());
        k.setLive(true);
        k.setGeneratorLinks({t.KopfGeneratorVerknuepfung()});
        // The ID -10000 is there to match no row: the query opens empty but knows the columns,
        // which is enough for append().
        k.sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsKopfTabelle
                << (bearbeiten ? QStringLiteral("where (ID = %1)").arg(VorgangsID()) : QStringLiteral("where (ID = -10000)"));
        k.open();
        bearbeiten ? k.edit() : k.append();
        KopfDatenSchreiben(&k, m_art);
        // A date only when it has one, as the kinds' classes write it.
        if (VorgangsDatum().isValid())
            k.field(t.VorgangsDatumFeldname).setDateTime(VorgangsDatum());
        // An empty number is stored as NULL, not as an empty text; kinds without numbers have no
        // such field to write.
        if (t.HatNummer()) {
            if (VorgangsNummer().isEmpty())
                k.field(t.VorgangsNummerFeldname).clear();
            else
                k.field(t.VorgangsNummerFeldname).setString(VorgangsNummer());
        }
        // Read before post(): the generator link has given an appended row its ID by now, and the
        // positions below need it as their key. When editing, it is the ID already held.
        setVorgangsID(k.field(QStringLiteral("ID")).asInteger());
        k.post();
        if (!t.HatPositionen())
            return VorgangsID();
        db::FbQuery p(connection(), ZuVerwendendeTransaktion());
        p.setLive(true);
        p.sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsPositionsTabelle << QStringLiteral("where (ID = -10000)");
        p.open();
        for (int i = 0; i < AnzahlPositionen(); ++i) {
            Position *pp = pos(i);
            if (pp->IstPositionLeer())
                continue;
            // A position with an ID is rewritten in its own row through a separate query, because
            // p stays open for appending the new ones.
            if (pp->PositionsID() > 0) {
                db::FbQuery e(connection(), ZuVerwendendeTransaktion());
                e.setLive(true);
                e.sql() << QStringLiteral("select * from ") + t.VorgangsPositionsTabelle
                        << QStringLiteral("where (ID = %1)").arg(pp->PositionsID());
                e.open();
                e.edit();
                PositionsDatenSchreiben(&e, pp, m_art);
                e.post();
                continue;
            }
            p.setGeneratorLinks({t.PositionsGeneratorVerknuepfung()});
            p.append();
            PositionsDatenSchreiben(&p, pp, m_art);
            p.field(t.VorgangsIDFeldname).setInteger(VorgangsID());
            p.field(t.VorgangsNummerFeldname).setString(VorgangsNummer());
            // With the ID kept, the next save edits this row instead of appending a second one.
            pp->setPositionsID(p.field(QStringLiteral("ID")).asInteger());
            p.post();
        }
        return VorgangsID();
    }

    static db::FbConnection *connection() { return companycontext::require(nullptr).connection; }

private:
    TVorgangsArt m_art;
};

class Documents : public ::testing::Test
{
protected:
    Documents() : inst({{0, QStringLiteral("Demodaten")}}) {}

    void SetUp() override
    {
        ferolt::configuration::installConfiguration(inst.global());
        ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0));
        lists = std::make_unique<ferolt::lookups::LookupLists>(*inst.global().glKleinstammdaten);
        ASSERT_EQ(lists->ksdLaender.LaenderlisteAktualisieren(nullptr), 0);
        const int de = lists->ksdLaender.IDZuISOCodeAlpha2Holen(QStringLiteral("DE"), spDeutsch);
        sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, "
                           "VAT3_PERCENT, VAT4_PERCENT, STANDARD_VATCODE) values (1, %1, 2000, 2100, 19, 7, 0, 0, 1)")
                .arg(de));
        // Set here so that the amounts in the tests do not depend on the defaults of the
        // installation.
        konfig().FirmenAngaben()->faLand = QStringLiteral("DE");
        grund().SchweizerRundungAktiviert = false;
        grund().RundungsArtInVorgaengen = vrPositionNachPreisart;
        db::TransactionOptions o;
        // A lock held by another connection then fails the statement at once instead of hanging
        // the test.
        o.wait = false;
        trans = std::make_unique<db::FbTransaction>(Vorgang::connection(), o);
        trans->start();
    }
    void TearDown() override
    {
        // The pointer is null when an ASSERT ended SetUp early, and the transaction is inactive
        // when the test has ended it itself.
        if (trans && trans->isActive())
            trans->rollback();
    }

    TKonfiguration &konfig() { return *inst.global().glKonfiguration; }
    TGrundEinstellungen &grund() { return *konfig().GrundEinstellungen(); }
    void sql(const QString &statement) { inst.ownerExecute(0, statement); }
    // Products of the IDs the positions of a test name (quote and order positions need theirs).
    void produkte(int von, int bis)
    {
        // Both bounds are included: produkte(3, 5) inserts the IDs 3, 4 and 5 as P-3, P-4 and P-5.
        // With von above bis nothing is inserted.
        sql(QStringLiteral("execute block as declare i integer = %1; begin while (i <= %2) do begin "
                           "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (:i, 'P-' || :i); i = i + 1; end end")
                .arg(von).arg(bis));
    }
    // A statement in the test's transaction.
    void exec(const QString &statement)
    {
        db::FbQuery q(Vorgang::connection(), trans.get());
        q.sql() << statement;
        q.execute();
    }
    QVariant wert(const QString &select)
    {
        // Reads in the test's transaction and so sees what documents have stored there. The marker
        // text keeps a missing row apart from a row that holds NULL.
        const auto v = firstRowValue(Vorgang::connection(), trans.get(), select);
        return v ? *v : QVariant(QStringLiteral("<keine Zeile>"));
    }

    std::unique_ptr<Vorgang> vorgang(TVorgangsArt art) { return std::make_unique<Vorgang>(trans.get(), art); }

    // Members are destroyed in reverse order, so trans goes first and inst, whose database it
    // works on, goes last.
    testsupport::CompanyInstallation inst;
    std::unique_ptr<ferolt::lookups::LookupLists> lists;
    std::unique_ptr<db::FbTransaction> trans;
};

} // namespace documenttest
