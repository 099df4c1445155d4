/*
 * Supplies the data behind the price pick and runs the pick itself. PreisAuswaehlen settles the
 * price list, reads the product's texts, opens the price query and shows the window on top of it;
 * the window leaves the query on the taken row, which ZeileUebernehmen copies into the caller's
 * structure. Everything runs in the caller's transaction if one is given, otherwise in one that
 * the module owns.
 */
#include "uFO_PreisAuswahlAnzeigenDM.h"

#include "ProductQueries.h"
#include "uFO_PreisAuswahlAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include <QGuiApplication>

namespace ferolt::products {

TFO_PreisAuswahlAnzeigenDM::TFO_PreisAuswahlAnzeigenDM(db::FbTransaction *Transaktion)
{
    db::FbConnection *verbindung = nullptr;
    // With a caller's transaction the pick also sees that transaction's uncommitted changes.
    // IB_TransactionPreis is filled only in the other case, so the destructor never ends a
    // transaction that belongs to the caller.
    if (Transaktion) {
        verbindung = companycontext::require(Transaktion).connection;
        ZuVerwendendeTransaktion = Transaktion;
    } else {
        IB_TransactionPreis = contacts::pickerTransaction(verbindung);
        ZuVerwendendeTransaktion = IB_TransactionPreis.get();
    }
    IBOQueryPreis = std::make_unique<db::FbQuery>(verbindung, ZuVerwendendeTransaktion);
    IBOQueryPreis->setReadOnly(true);
    IBOQueryPreis->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS_PRICES")
                         << QStringLiteral("where (ID > 0) and (PRODUCTID = :PRODUCTID) and (PRICELISTID = :PRICELISTID);");
    // The contact with ID -1 is let through whatever its type, since prices for every contact
    // refer to it; other contacts need a positive ID and the matching type.
    IBOQueryBAS_CONTACTS = std::make_unique<db::FbQuery>(verbindung, ZuVerwendendeTransaktion);
    IBOQueryBAS_CONTACTS->setReadOnly(true);
    IBOQueryBAS_CONTACTS->sql() << QStringLiteral("select BAS_CONTACTS.ID, BAS_CONTACTS.CONTACTTYPE, BAS_CONTACTS.NAME1, BAS_CONTACTS.CONTACTNO")
                                << QStringLiteral("from BAS_CONTACTS")
                                << QStringLiteral("where (((BAS_CONTACTS.CONTACTTYPE = :CONTACTTYPE) and (BAS_CONTACTS.ID > 0)) or "
                                                  "(BAS_CONTACTS.ID = -1));");
}

TFO_PreisAuswahlAnzeigenDM::~TFO_PreisAuswahlAnzeigenDM()
{
    // The queries are released before the transaction they run in.
    IBOQueryPreis.reset();
    IBOQueryBAS_CONTACTS.reset();
}

void TFO_PreisAuswahlAnzeigenDM::pub_KontaktdatenHolen()
{
    db::FbQuery &q = *IBOQueryBAS_CONTACTS;
    q.close();
    // Type 2 goes with purchase prices, where the window titles the column as supplier; type 1
    // goes with all others, titled as customer.
    q.param(QStringLiteral("CONTACTTYPE")).setInteger(ZuVerwendenderPreistyp == pptEinkaufspreise ? 2 : 1);
    q.open();
}

void TFO_PreisAuswahlAnzeigenDM::PreiseOeffnen(std::int32_t PreislistenID)
{
    // Kept so that the window can preselect the list whose prices are open.
    ZuVerwendendePreislistenID = PreislistenID;
    db::FbQuery &q = *IBOQueryPreis;
    q.close();
    q.param(QStringLiteral("PRODUCTID")).setInteger(ZuVerwendendeProduktID);
    q.param(QStringLiteral("PRICELISTID")).setInteger(PreislistenID);
    q.open();
}

void TFO_PreisAuswahlAnzeigenDM::ZeileUebernehmen(TPreisZeile &z) const
{
    db::FbQuery &q = *IBOQueryPreis;
    // NULL becomes 0 in both helpers, so a price without currency arrives with Waehrung 0. The
    // query must stand on the wanted row when they are called.
    auto ganz = [&q](const char *f) { return q.field(QLatin1String(f)).isNull() ? 0 : q.field(QLatin1String(f)).asInteger(); };
    auto zahl = [&q](const char *f) { return q.field(QLatin1String(f)).isNull() ? 0.0 : q.field(QLatin1String(f)).asDouble(); };
    z.PreisID = ganz("ID");
    z.ProduktID = ZuVerwendendeProduktID;
    z.PreisGueltigFuerKontaktID = ganz("CONTACTID");
    z.Waehrung = ganz("CURRENCY");
    z.PreisGehoertZuPreisListenID = ganz("PRICELISTID");
    z.PreisGueltigAbMenge = zahl("QUANTITY");
    z.PreisNetto = zahl("PRICE_NET");
    z.PreisBrutto = zahl("PRICE_GROSS");
    z.Rabatt = zahl("DISCOUNT");
    z.Rohertrag = zahl("PROFIT");
}

QString TFO_PreisAuswahlAnzeigenDM::ExportTitel() const
{
    return QStringLiteral("Liste Preise zu Produkt %1").arg(ZuVerwendendesProdukt);
}

std::int32_t PreislisteZumPreistyp(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp)
{
    const int typ = Preistyp == pptEinkaufspreise ? 1 : 2;
    // The conditions are tried from strict to loose: a default list, then a system list, then
    // whichever list of the type exists, in each case the one with the lowest ID. If lists 3 and 5
    // match the type and only 5 is the default, the result is 5.
    for (const char *bedingung : {"DEFAULT_LIST = -1", "IS_SYSTEM = -1", "ID > 0"}) {
        TempCursor c = detail::openCursor(Transaktion,
                                          {QStringLiteral("select first 1 ID from SUP_PRICELISTS"),
                                           QStringLiteral("where (PRICETYPE = :PRICETYPE) and (ID > 0) and (%1)").arg(QLatin1String(bedingung)),
                                           QStringLiteral("order by ID")},
                                          {{"PRICETYPE", typ}});
        if (detail::hasRow(*c))
            return c->field(QStringLiteral("ID")).asInteger();
    }
    return 1;
}

QString sichererExportDateiname(const QString &titel)
{
    static const QString verboten = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar ch : titel)
        name += (verboten.contains(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7f) ? QLatin1Char('_') : ch;
    // Leading dots are removed after the replacement: "../a:b" first becomes ".._a_b", then
    // "_a_b", and ends as "_a_b.xls". The title is cut to 100 characters before the extension is
    // added, so the extension always survives.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.left(100) + QStringLiteral(".xls");
}

std::int32_t PreisAuswaehlen(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp, std::int32_t ProduktID,
                             std::int32_t PreislistenID, TPreisZeile &PreisZeile)
{
    HourglassCursor sanduhr;
    TFO_PreisAuswahlAnzeigenDM dm(Transaktion);
    dm.ZuVerwendenderPreistyp = Preistyp;
    // A list ID below 1 means that the caller names no list.
    if (PreislistenID < 1)
        PreislistenID = PreislisteZumPreistyp(dm.ZuVerwendendeTransaktion, Preistyp);
    dm.ZuVerwendendeProduktID = ProduktID;
    const QString bedingung = QStringLiteral("ID = %1").arg(ProduktID);
    dm.ZuVerwendendesProdukt =
        FeldwertLesen(dm.ZuVerwendendeTransaktion, QStringLiteral("BRIEF_DESCRIPTION_L01"), QStringLiteral("BAS_PRODUCTS"), bedingung);
    dm.ZuVerwendendeProduktNummer =
        FeldwertLesen(dm.ZuVerwendendeTransaktion, QStringLiteral("PRODUCTNO"), QStringLiteral("BAS_PRODUCTS"), bedingung);
    dm.PreiseOeffnen(PreislistenID);
    TFO_PreisAuswahlAnzeigen01 form(dm);
    // The wait cursor ends before the window takes over, as the user has to work in it.
    sanduhr.ende();
    // PreisZeile is written only after a price was taken; on cancelling it keeps the caller's
    // values and 0 is returned.
    if (contacts::runPickerWindow(form) != contacts::ErgebnisUebernommen || dm.IBOQueryPreis->eof())
        return 0;
    dm.ZeileUebernehmen(PreisZeile);
    return PreisZeile.PreisID;
}

} // namespace ferolt::products
