#include "uFO_ProdukteAuswahlAnzeigenDM.h"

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

QString spalten(const QString &praefix, int von, int bis)
{
    QStringList r;
    for (int i = von; i <= bis; ++i)
        r << praefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return r.join(QStringLiteral(", "));
}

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
        q.sql() << QStringLiteral("select ID, PRODUCTNO, PRODUCTNO_EXTERNAL, PRODUCTCATEGORY, ") + spalten(QStringLiteral("DESCRIPTION_L"), 1, 8)
                       + QStringLiteral(", VATCODE, ENTITYCODE, ") + spalten(QStringLiteral("INDIVIDUAL"), 1, zwanzig ? 20 : 10)
                << QStringLiteral(", ") + spalten(QStringLiteral("BRIEF_DESCRIPTION_L"), 1, 8)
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

} // namespace ferolt::products
