/*
 * Searches SYS_POSTALCODES with whatever parts of a place are filled and completes the others from
 * a single hit. Several hits lead to the list dialog, which then fills the same in-out values. The
 * installer and geoDaten() both see to it that TGlobal holds one shared instance.
 */
#include "uUN_GeoDatenRoutinen.h"

#include "uFO_OrteUndPLZListeAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/ContactServiceHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/core/FeroltException.h"

std::int8_t TGeoDaten::OrtPLZErmitteln(db::FbTransaction *Transaktion, QString &Land, QString &PLZ, QString &Ort,
                                       std::int32_t &RegionCode, std::int32_t RegionID)
{
    try {
        TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
        if (!dm)
            return -2;
        // The caller passes the ID of a region, while the table holds its code; a code of 0 or
        // less leaves the region out of the search.
        const int region = ferolt::contacts::regionCodeZuID(Transaktion, RegionID);
        TempCursor c = dm->HoleFreienTEMPCursor(Transaktion);
        c->sql() << QStringLiteral("select ID, COUNTRY, ZIPCODE, CITY, CITY_EXTRANAME, REGION ")
                 << QStringLiteral("from SYS_POSTALCODES ") << QStringLiteral("where (ID > 0) ");
        // The typed values go in as parameters; only the "%" is added here.
        if (!Ort.isEmpty())
            c->sql() << QStringLiteral("and (CITY like :CITY) ");
        if (!PLZ.isEmpty())
            c->sql() << QStringLiteral("and (ZIPCODE like :ZIPCODE) ");
        if (!Land.isEmpty())
            c->sql() << QStringLiteral("and (COUNTRY = :COUNTRY) ");
        if (region > 0)
            c->sql() << QStringLiteral("and (REGION = :REGION) ");
        // The city matches anywhere in the name, the postcode only from its start: "stadt"
        // searches "%stadt%" and "803" searches "803%". Each parameter is set under the same
        // condition that added its clause.
        if (!Ort.isEmpty())
            c->param(QStringLiteral("CITY")).setString(QLatin1Char('%') + Ort + QLatin1Char('%'));
        if (!PLZ.isEmpty())
            c->param(QStringLiteral("ZIPCODE")).setString(PLZ + QLatin1Char('%'));
        if (!Land.isEmpty())
            c->param(QStringLiteral("COUNTRY")).setString(Land);
        if (region > 0)
            c->param(QStringLiteral("REGION")).setInteger(region);
        c->open();
        int anzahl = 0;
        QString land, plz, ort;
        int code = 0;
        // Two rows are enough to know that the hit is not unique. Only the first is kept, in local
        // variables, so the caller's values stay untouched until the count is known.
        for (; !c->eof() && anzahl < 2; c->next()) {
            if (anzahl++ == 0) {
                land = c->field(QStringLiteral("COUNTRY")).asString();
                plz = c->field(QStringLiteral("ZIPCODE")).asString();
                ort = c->field(QStringLiteral("CITY")).asString();
                code = c->field(QStringLiteral("REGION")).asInteger();
            }
        }
        // Given back before the dialog opens, so the cursor is not held while the user chooses.
        c.giveBack();
        if (anzahl > 1)
            return ferolt::contacts::OrtUndPLZSuchen(Transaktion, Land, PLZ, Ort, RegionCode, RegionID) == 0 ? 2 : -3;
        if (anzahl == 0)
            return 0;
        Land = land;
        PLZ = plz;
        Ort = ort;
        RegionCode = code;
        return 1;
    } catch (const FeroltException &) {
        return -2;
    }
}

namespace ferolt::contacts {

void installGeoDaten()
{
    contactServiceHooks().geoDatenErzeugen = [] { return asService(new TGeoDaten); };
    if (TGlobal *g = Global(); g && !g->glGeoDaten)
        g->glGeoDaten = asService(new TGeoDaten);
}

// Throws without TGlobal, since the reference it returns needs an owner for the instance.
TGeoDaten &geoDaten()
{
    TGlobal *g = Global();
    if (!g)
        throw FeroltException(QStringLiteral("Die globalen Dienste sind nicht vorhanden."));
    if (!g->glGeoDaten)
        g->glGeoDaten = asService(new TGeoDaten);
    return *g->glGeoDaten;
}

} // namespace ferolt::contacts
