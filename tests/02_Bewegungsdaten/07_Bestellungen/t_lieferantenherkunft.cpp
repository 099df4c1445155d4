// The supplier origin a new purchase document opens with: the firm's setting for suppliers, not
// the one for customers.
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "DemoCompany.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/HeadPanels.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/FbTransaction.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ferolt::processing;

namespace {

class Lieferantenherkunft : public ::testing::Test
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
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
        host.reset();
        if (trans && trans->isActive())
            trans->rollback();
        ferolt::lookups::releaseSessionData(*Global());
    }
    ferolt::documenteditors::DocumentEditingFrameBase *neu(int art)
    {
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(art)));
        if (registries.back()->newDocument(trans.get(), {}, host.get()) != 0)
            return nullptr;
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        return m ? dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(m->Frame()) : nullptr;
    }

    testsupport::DemoCompany firma;
    std::unique_ptr<db::FbTransaction> trans;
    std::unique_ptr<QWidget> host;
    std::vector<std::unique_ptr<TVorgangsVerarbeitung>> registries;
};

TEST_F(Lieferantenherkunft, ANewSupplierDocumentWithoutSupplierFollowsTheSupplierOriginSetting)
{
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const TKontaktHerkunft kundeVorher = ge.StandardKundenHerkunft, lieferantVorher = ge.StandardLieferantenHerkunft;
    const int bestellungVorher = sk.skBestellungen.ID, anfrageVorher = sk.skPreisanfragen.ID;
    sk.skBestellungen.ID = 0;
    sk.skPreisanfragen.ID = 0;
    struct Fall
    {
        int art;
        TKontaktHerkunft lieferant, kunde;
        bool stammdaten;
    };
    for (const Fall &c : {Fall{7, khKontaktAusStammdaten, khFreierKontakt, true}, Fall{7, khFreierKontakt, khKontaktAusStammdaten, false},
                          Fall{8, khKontaktAusStammdaten, khFreierKontakt, true}, Fall{8, khFreierKontakt, khKontaktAusStammdaten, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.art << " supplier origin " << int(c.lieferant));
        ge.StandardLieferantenHerkunft = c.lieferant;
        ge.StandardKundenHerkunft = c.kunde;
        ferolt::documenteditors::DocumentEditingFrameBase *f = neu(c.art);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Partner()->cxRadioButtonStammdatenKunde->isChecked(), c.stammdaten);
        EXPECT_EQ(f->Partner()->cxRadioButtonFreierKunde->isChecked(), !c.stammdaten);
    }
    ge.StandardKundenHerkunft = kundeVorher;
    ge.StandardLieferantenHerkunft = lieferantVorher;
    sk.skBestellungen.ID = bestellungVorher;
    sk.skPreisanfragen.ID = anfrageVorher;
}

} // namespace
