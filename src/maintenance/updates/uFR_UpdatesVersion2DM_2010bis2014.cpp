// Steps 2.0.1.0 to 2.0.1.4: stock keeping, document dates and the cancelled order state, calendar messages as
// text, signed payment amounts with the stock and balance procedures, cancelled purchase orders.

#include "uFR_UpdatesVersion2DM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

namespace {

// The name the file-and-folder dialog stores its window state and grid layout under.
const char *const DateiUndOrdnerDialog = "FO_DateiUndOrdnerAuswahlDialog01";

// Scripts, commit, more scripts, then the end of a three-unit step.
std::uint8_t DreiMarken(TUpdateSchrittKontext &k, const QStringList &vorDemCommit, const QStringList &danach)
{
    for (const QString &s : vorDemCommit)
        k.Skript(s);
    k.Commit();
    for (const QString &s : danach)
        k.Skript(s);
    return EinheitenAbschliessen(k, 3);
}

} // namespace

void BestellungenGeliefertKennzeichnen(db::FbTransaction &t)
{
    // Purchase orders delivered before stock keeping came have no goods receipts: their positions
    // count as delivered in full.
    db::FbQuery q(t.connection(), &t);
    q.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS P set P.DELIVERY_INPUTAMOUNT = P.INPUTAMOUNT, P.DELIVERY_AMOUNT = P.AMOUNT,")
            << QStringLiteral("P.DELIVERY_COMPLETE = -1, P.OPEN_AMOUNT = 0")
            << QStringLiteral("where P.PURCHASE_ORDERID in (select O.ID from MOV_PURCHASE_ORDERS O where O.PURCHASE_ORDER_DELIVERYSTATE = 30)");
    q.execute();
}

void DateiUndOrdnerDialogZustaendeLoeschen()
{
    TGlobal *g = Global();
    if (!g || !g->glPfade || g->glPfade->pfSettingsFormStorage.isEmpty())
        return;
    // Every user's and screen size's files; one that cannot go is left, the step goes on.
    OrdnerInhaltLoeschen(g->glPfade->pfSettingsFormStorage, QLatin1String(DateiUndOrdnerDialog) + QLatin1Char('*'), false, false,
                         false);
}

void UpdatesVersion2Ab2010Registrieren()
{
    auto &koerper = updateSchrittKoerper();
    koerper[QStringLiteral("2.0.1.0")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        k.Skript(QStringLiteral("IB_Script_2010_1"));
        k.Commit();
        for (const char *s : {"IB_Script_2010_2", "VIE_STOCKABLE_PRODUCTS", "VIE_PRODUCTS_STOCKINFO_RESERVED", "VIE_PRODUCTS_STOCKINFO_ORDERED",
                              "VIE_PRODUCTS_STOCKINFO_OVERALL"})
            k.Skript(QLatin1String(s));
        k.Fortschritt(2);
        BestellungenGeliefertKennzeichnen(k.Transaktion());
        k.Fortschritt(3);
        const std::uint8_t r = k.Abschluss();
        k.Fortschritt(4);
        return r;
    };
    koerper[QStringLiteral("2.0.1.1")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        return DreiMarken(k, {QStringLiteral("IB_Script_2011_1"), QStringLiteral("VIE_REVENUE_PREVIEW")}, {});
    };
    koerper[QStringLiteral("2.0.1.2")] = [](TUpdateSchrittKontext &k) {
        DateiUndOrdnerDialogZustaendeLoeschen();
        k.Fortschritt(1);
        return DreiMarken(k, {QStringLiteral("IB_Script_2012_1")}, {QStringLiteral("IB_Script_2012_2")});
    };
    koerper[QStringLiteral("2.0.1.3")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        return DreiMarken(k, {QStringLiteral("IB_Script_2013_1")},
                          {QStringLiteral("IB_Script_2013_2"), QStringLiteral("SP_ESTIMATED_AMOUNT_IN_STOCK"),
                           QStringLiteral("SP_PRODUCTS_STOCKINFO_OVERALL")});
    };
    koerper[QStringLiteral("2.0.1.4")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        return DreiMarken(k, {QStringLiteral("IB_Script_2014_1")}, {});
    };
}
