#include "uFO_ProdukteAuswahlAnzeigenDM.h"

#include "ProductPickColumns.h"
#include "uFO_ProdukteAuswahlAnzeigen01.h"

#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QStringList>

namespace ferolt::products {

namespace {

bool verkaufsArt(TDatenArt a) { return a == daKunden || (a >= daAngebote && a <= daGutschriften); }
bool einkaufsArt(TDatenArt a) { return a == daLieferanten || a == daPreisanfragen || a == daBestellungen; }

} // namespace

TFO_ProdukteAuswahlAnzeigenDM::TFO_ProdukteAuswahlAnzeigenDM(QObject *parent) : QObject(parent)
{
    const companycontext::CompanyDatabase c = companycontext::require(nullptr);
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    o.readOnly = true;
    IB_TransactionProdukte = std::make_unique<db::FbTransaction>(c.connection, o);
    IBOQueryProdukte = std::make_unique<db::FbQuery>(c.connection, IB_TransactionProdukte.get());
    IBOQueryBestandsgefuehrteProdukte = std::make_unique<db::FbQuery>(c.connection, IB_TransactionProdukte.get());
    IBOQueryProdukte->setReadOnly(true);
    IBOQueryBestandsgefuehrteProdukte->setReadOnly(true);
    IBOQueryBestandsgefuehrteProdukte->sql() << QStringLiteral("select * from VIE_STOCKABLE_PRODUCTS where (ID > 0) and (IS_ACTIVE = -1)");
}

TFO_ProdukteAuswahlAnzeigenDM::~TFO_ProdukteAuswahlAnzeigenDM()
{
    IBOQueryProdukte.reset();
    IBOQueryBestandsgefuehrteProdukte.reset();
}

void TFO_ProdukteAuswahlAnzeigenDM::AbfragenTransaktionZuweisen(db::FbTransaction *Transaktion)
{
    db::FbTransaction *t = Transaktion ? Transaktion : IB_TransactionProdukte.get();
    IBOQueryProdukte->setTransaction(t);
    IBOQueryBestandsgefuehrteProdukte->setTransaction(t);
}

db::FbQuery &TFO_ProdukteAuswahlAnzeigenDM::AktuelleAbfrage() const
{
    return m_datenart == daWarenbuchungen ? *IBOQueryBestandsgefuehrteProdukte : *IBOQueryProdukte;
}

// The list's own snapshot sees nothing saved after it began: the list read again reads in a new one.
void TFO_ProdukteAuswahlAnzeigenDM::FrischeSichtBeginnen()
{
    if (AktuelleAbfrage().transaction() == IB_TransactionProdukte.get() && IB_TransactionProdukte->isActive())
        IB_TransactionProdukte->commit();
}

int TFO_ProdukteAuswahlAnzeigenDM::ProduktAbfrageVorbereiten(TDatenArt Datenart, std::uint8_t ProduktTypAusschluss,
                                                            std::int32_t LagerortID)
{
    m_datenart = Datenart;
    try {
        if (Datenart == daWarenbuchungen) {
            db::FbQuery &q = *IBOQueryBestandsgefuehrteProdukte;
            if (LagerortID > 0) {
                q.sql() << QStringLiteral(" and (STORAGE_AREA_ID = :STORAGE_AREA_ID)");
                q.param(QStringLiteral("STORAGE_AREA_ID")).setInteger(LagerortID);
            }
            q.prepare();
            return 0;
        }
        db::FbQuery &q = *IBOQueryProdukte;
        q.close();
        q.sql().clear();
        // Custom fields 11 to 20 where the products keep them.
        const bool zwanzig = FeldInTabelleVorhanden(QStringLiteral("BAS_PRODUCTS"), QStringLiteral("INDIVIDUAL20"));
        q.sql() << QStringLiteral("select ID, PRODUCTNO, PRODUCTNO_EXTERNAL, PRODUCTCATEGORY, ") + PickFeldListe("DESCRIPTION_L", 1, 8)
                       + QStringLiteral(", VATCODE, ENTITYCODE, ") + PickFeldListe("INDIVIDUAL", 1, zwanzig ? 20 : 10)
                << QStringLiteral(", ") + PickFeldListe("BRIEF_DESCRIPTION_L", 1, 8)
                       + QStringLiteral(", NOTES, DEFAULTPURCHASEPRICE, DEFAULTSALEPRICE ")
                << QStringLiteral("from BAS_PRODUCTS where (ID > 0) and (IS_ACTIVE = -1)");
        if (verkaufsArt(Datenart)) {
            q.sql() << QStringLiteral(" and (IS_SALEPRODUCT = -1)");
            if (ProduktTypAusschluss != 0)
                q.sql() << QStringLiteral(" and (PRODUCTTYPE <> :PRODUCTTYPE)");
        } else if (einkaufsArt(Datenart)) {
            q.sql() << QStringLiteral(" and (IS_PURCHASEPRODUCT = -1)");
        }
        q.sql() << QStringLiteral("order by PRODUCTCATEGORY, PRODUCTNO");
        // Parameters after the last line: a new line parses the statement afresh.
        if (verkaufsArt(Datenart) && ProduktTypAusschluss != 0)
            q.param(QStringLiteral("PRODUCTTYPE")).setInteger(ProduktTypAusschluss);
        q.prepare();
        return 0;
    } catch (const FeroltException &) {
        return 254;
    }
}

std::int32_t TFO_ProdukteAuswahlAnzeigenDM::AktuelleProduktID() const
{
    db::FbQuery &q = AktuelleAbfrage();
    if (!q.isOpen() || q.eof())
        return 0;
    return q.field(m_datenart == daWarenbuchungen ? QStringLiteral("PRODUCTID") : QStringLiteral("ID")).asInteger();
}

int TFO_ProdukteAuswahlAnzeigenDM::AuswahlFormularAnzeigen(bool Modal)
{
    if (!Modal) {
        Formular = new TFO_ProdukteAuswahlAnzeigen01(*this);
        return 0;
    }
    TFO_ProdukteAuswahlAnzeigen01 form(*this);
    Formular = &form;
    const int r = contacts::runPickerWindow(form);
    Formular = nullptr;
    return r;
}

std::uint8_t ProduktAuswaehlen(db::FbTransaction *Transaktion, std::int32_t &ProduktID, TDatenArt Datenart,
                               std::uint8_t ProduktTypAusschluss, std::int32_t LagerortID)
{
    TFO_ProdukteAuswahlAnzeigenDM dm;
    dm.pub_AnzeigeImGrid = false;
    dm.pub_AufrufDatenart = Datenart;
    dm.AbfragenTransaktionZuweisen(Transaktion);
    if (dm.ProduktAbfrageVorbereiten(Datenart, ProduktTypAusschluss, LagerortID) != 0)
        return 0;
    if (dm.AuswahlFormularAnzeigen(true) != contacts::ErgebnisUebernommen)
        return 2;
    // A confirmed row without a product is no choice.
    const std::int32_t id = dm.AktuelleProduktID();
    if (id <= 0)
        return 2;
    ProduktID = id;
    return 1;
}

int ProduktAuswahlImGridAnzeigen(db::FbTransaction *Transaktion, TFO_ProdukteAuswahlAnzeigen01 *&Formular,
                                 TFO_ProdukteAuswahlAnzeigenDM *&Datenmodul, TDatenArt Datenart,
                                 std::uint8_t ProduktTypAusschluss, std::int32_t FensterBreite, std::int32_t FensterHoehe,
                                 TSprache Sprache)
{
    auto *dm = new TFO_ProdukteAuswahlAnzeigenDM;
    Datenmodul = dm;
    dm->pub_AnzeigeImGrid = true;
    dm->pub_FensterBreite = FensterBreite;
    dm->pub_FensterHoehe = FensterHoehe;
    dm->pub_AufrufDatenart = Datenart;
    dm->pub_Sprache = Sprache;
    dm->AbfragenTransaktionZuweisen(Transaktion);
    if (dm->ProduktAbfrageVorbereiten(Datenart, ProduktTypAusschluss, 0) != 0)
        return 0;
    dm->AuswahlFormularAnzeigen(false);
    Formular = dm->Formular;
    return 0;
}

void ProduktAuswahlFensterBreiteSetzen(TFO_ProdukteAuswahlAnzeigenDM *Datenmodul, std::int32_t Breite)
{
    if (Datenmodul)
        Datenmodul->pub_FensterBreite = Breite;
}

void ProduktAuswahlFensterHoeheSetzen(TFO_ProdukteAuswahlAnzeigenDM *Datenmodul, std::int32_t Hoehe)
{
    if (Datenmodul)
        Datenmodul->pub_FensterHoehe = Hoehe;
}

} // namespace ferolt::products
