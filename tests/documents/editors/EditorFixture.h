/*
 * Prepares tests of the document editing modules: SetUp adds user 7 and registers the quote and
 * order modules, then a test stores heads with kopf, adds rows with position and asks registry for
 * a processing object whose modules it fetches with modul. Registries and the second connection
 * belong to the fixture and are released before the base class tears down. Stored rows belong in
 * place before the tested code draws IDs of its own.
 */
#pragma once

// The company of the processing tests with the editing modules of quotes and orders registered:
// stored documents and positions made by SQL, registries of the test, and a record lock held on
// another workstation.

#include "ProcessingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_VorgangsTypen.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_AngebotNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/02_Auftraege/uFR_AuftragNeuBearbeitenFrameDM.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"

#include <memory>
#include <vector>

using namespace ferolt::processing;
using ferolt::documents::DocumentKindTraits;

class Bearbeitungsmodul : public ProcessingTest
{
protected:
    void SetUp() override
    {
        ProcessingTest::SetUp();
        sql("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, HIDDEN) values (7, 'Huber', 'Hans', 'huber', 0)");
        AngebotsBearbeitungRegistrieren();
        AuftragsBearbeitungRegistrieren();
    }
    void TearDown() override
    {
        // Users go before what they use: the lock object works on the connection in zweite, so it
        // is released first, and the base class comes last.
        registries.clear();
        andere.reset();
        zweite.reset();
        ProcessingTest::TearDown();
    }

    const DocumentKindTraits &art(int k) { return *ferolt::documents::VorgangsArtTraits(k); }
    // A stored document of kind k (heads of the test above ID 1000 come from the generator).
    void kopf(int k, int id, const QString &nummer, const QString &name = QStringLiteral("Kunde"))
    {
        const DocumentKindTraits &t = art(k);
        // The three names fill %1 to %3 in one pass, then id takes %4, the lowest marker left, and
        // the last pair fills %5 and %6.
        sql(QStringLiteral("insert into %1 (ID, %2, %3, NAME1, CONTACTID, USERID, ALWAYS_VALID, INSERTDATE) values "
                           "(%4, '%5', '2026-03-01 10:00:00', '%6', 11, -102, 0, '2026-03-01 10:00:00')")
                .arg(t.VorgangsKopfTabelle, t.VorgangsNummerFeldname, t.VorgangsDatumFeldname)
                .arg(id).arg(nummer, name));
        // Every call puts the generator back to 1000, so fixed IDs belong below that, and a call
        // after heads were generated would make it hand out their numbers again.
        sql(QStringLiteral("set generator %1 to 1000").arg(t.KopfGenerator));
    }
    void position(int k, int kopfId, int id, int posId, int typ, int produkt, double menge)
    {
        const DocumentKindTraits &t = art(k);
        // The row's own ID comes before the head's here, the reverse of the parameters. Two
        // markers stand twice: posId 2 gives POSID 2 and POSNO '2', and menge 1.5 fills both
        // AMOUNT and INPUTAMOUNT.
        sql(QStringLiteral("insert into %1 (ID, %2, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT, INPUTAMOUNT, POSNO_USER_EDITED) "
                           "values (%3, %4, %5, '%5', %6, %7, %8, %8, 0)")
                .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                .arg(id).arg(kopfId).arg(posId).arg(typ).arg(produkt).arg(menge));
        sql(QStringLiteral("set generator %1 to 1000").arg(t.PositionsGenerator));
    }
    int anzahl(const QString &tabelle, const QString &bedingung)
    {
        return wert(QStringLiteral("select count(*) from %1 where %2").arg(tabelle, bedingung)).toInt();
    }
    TVorgangsVerarbeitung &registry(int k)
    {
        // A new registry on each call, also for a kind asked for before. The returned reference
        // survives growth of the vector because the object itself lives on the heap.
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(k)));
        return *registries.back();
    }
    PositionDocumentModule *modul(TVorgangsVerarbeitung &r, int index)
    {
        // Null when the module at this index is of another type.
        return dynamic_cast<PositionDocumentModule *>(r.moduleAt(index));
    }
    // The record lock of another workstation on a document.
    void sperrenAnderswo(const QString &tabelle, int id)
    {
        zweite = std::make_unique<db::FbConnection>();
        zweite->attach(datenbank.params());
        andere = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
        ASSERT_EQ(andere->IstDatensatzInBearbeitung(nullptr, id, tabelle, false, false), 0);
    }

    std::vector<std::unique_ptr<TVorgangsVerarbeitung>> registries;
    std::unique_ptr<db::FbConnection> zweite;
    std::unique_ptr<TBenutzerDatensatzSperrung> andere;
};

