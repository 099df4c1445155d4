// The supplier origin a new purchase document opens with: the firm's setting for suppliers, not
// the one for customers.
#include "EinkaufsDemo.h"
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

// EinkaufsDemo supplies neu(), which opens a new document of a given kind and hands back its
// editing frame; the subclass only gives the test a suite name of its own.
class Lieferantenherkunft : public EinkaufsDemo
{
};

TEST_F(Lieferantenherkunft, ANewSupplierDocumentWithoutSupplierFollowsTheSupplierOriginSetting)
{
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    // The references above reach into the configuration shared through Global(), so each
    // assignment below changes it for other code too. The old values are kept here and written
    // back after the loop.
    const TKontaktHerkunft kundeVorher = ge.StandardKundenHerkunft, lieferantVorher = ge.StandardLieferantenHerkunft;
    const int bestellungVorher = sk.skBestellungen.ID, anfrageVorher = sk.skPreisanfragen.ID;
    // With neither default contact set, no supplier is filled in on opening, and the checked radio
    // button can only come from the origin setting.
    sk.skBestellungen.ID = 0;
    sk.skPreisanfragen.ID = 0;
    struct Fall
    {
        int art;
        TKontaktHerkunft lieferant, kunde;
        bool stammdaten;
    };
    // Supplier and customer settings are opposites in every case. In the first, the supplier
    // setting says master data and the customer setting says free contact, so a document of kind 7
    // that read the customer setting would check the wrong button.
    for (const Fall &c : {Fall{7, khKontaktAusStammdaten, khFreierKontakt, true}, Fall{7, khFreierKontakt, khKontaktAusStammdaten, false},
                          Fall{8, khKontaktAusStammdaten, khFreierKontakt, true}, Fall{8, khFreierKontakt, khKontaktAusStammdaten, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.art << " supplier origin " << int(c.lieferant));
        // Both settings must be in place before neu(), as the test looks at the state the document
        // opens with.
        ge.StandardLieferantenHerkunft = c.lieferant;
        ge.StandardKundenHerkunft = c.kunde;
        ferolt::documenteditors::DocumentEditingFrameBase *f = neu(c.art);
        ASSERT_TRUE(f);
        // Both buttons are compared, so a frame with neither or both of them checked fails as
        // well.
        EXPECT_EQ(f->Partner()->cxRadioButtonStammdatenKunde->isChecked(), c.stammdaten);
        EXPECT_EQ(f->Partner()->cxRadioButtonFreierKunde->isChecked(), !c.stammdaten);
    }
    ge.StandardKundenHerkunft = kundeVorher;
    ge.StandardLieferantenHerkunft = lieferantVorher;
    sk.skBestellungen.ID = bestellungVorher;
    sk.skPreisanfragen.ID = anfrageVorher;
}

} // namespace
