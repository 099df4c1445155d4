#pragma once

// The conversion options answered as a person confirms them unchanged: the target kind's document,
// every product row of the source taken over with its whole amount along its chain.

#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/ConversionOptionsEntry.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

// The target kind is read when the dialog is asked (1 order, 3 invoice, 7 purchase order).
inline ferolt::processing::ConversionOptionsDialog alleProduktzeilenUmwandeln(const TVorgangsArt &ziel)
{
    return [&ziel](db::FbTransaction *t, std::int32_t quelle, TVorgangsArt quellArt, std::int32_t, TVorgangsArt &, TZuErzeugendeVorgaenge &flaggen,
                   ferolt::documents::TVorgangsEintraege &, ferolt::documents::TVorgangskettenPositionen &ketten, TUmwandlungsArt &, bool, bool) {
        flaggen = TZuErzeugendeVorgaenge{};
        (ziel == 1 ? flaggen.Auftrag : ziel == 7 ? flaggen.Bestellung : flaggen.Rechnung) = true;
        const ferolt::documents::DocumentKindTraits &a = *ferolt::documents::VorgangsArtTraits(quellArt);
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("select ID, INSTANCECHAIN_ID, AMOUNT from %1 where %2 = %3 and PRODUCTID > 0")
                       .arg(a.VorgangsPositionsTabelle, a.VorgangsIDFeldname)
                       .arg(quelle);
        for (q.open(); !q.eof(); q.next()) {
            ferolt::documents::TVorgangskettenPosition k;
            k.VorgangskettenID = q.fieldByIndex(1).asInteger();
            k.QuellVorgangsArt = quellArt;
            k.QuellVorgangsID = quelle;
            k.QuellPositionsID = q.fieldByIndex(0).asInteger();
            k.ZielVorgangsArt = ziel;
            k.VerarbeiteteAnzahl = k.VerarbeiteteAnzahlEingegeben = q.fieldByIndex(2).asDouble();
            ketten << k;
        }
        return std::uint8_t(0);
    };
}
