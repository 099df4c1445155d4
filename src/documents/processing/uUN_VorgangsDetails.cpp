/*
 * Reads one document's head row by type and ID and fills the record that a list shows for it. The
 * type's traits supply the table and column names, so one query serves documents kept in different
 * tables.
 */
#include "uUN_VorgangsDetails.h"

#include "documents/model/DocumentDataSets.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"

namespace ferolt::processing {

std::uint8_t HoleDetailEintragZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                        documents::TVorgangsArt VorgangsArt, TDetailEintrag &Detail)
{
    // Reset before the first check, so a return of 255 leaves defaults here and no values from an
    // earlier call.
    Detail = TDetailEintrag{};
    // Dunning letters and letters are no documents of a chain list.
    if (VorgangsArt == 5 || VorgangsArt == 6)
        return 255;
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(VorgangsArt);
    if (!t || !t->HatNummer())
        return 255;
    auto c = documents::DokumentCursor(Transaktion);
    // SQL can't bind names as parameters, so the traits' names go into the text; the aliases let
    // the reads below ignore the type.
    c->sql() << QStringLiteral("select INSERTDATE, %1 as VORGANGSDATUM, %2 as VORGANGSNUMMER, NAME1, NAME2, USER_NAME1, USER_NAME2")
                    .arg(t->VorgangsDatumFeldname, t->VorgangsNummerFeldname)
             << QStringLiteral("from ") + t->VorgangsKopfTabelle << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(VorgangsID);
    c->open();
    if (c->eof())
        return 255;
    Detail.VorgangsArt = VorgangsArt;
    Detail.VorgangsID = VorgangsID;
    Detail.VorgangsNummer = c->field(QStringLiteral("VORGANGSNUMMER")).asString();
    Detail.VorgangsDatum = c->field(QStringLiteral("VORGANGSDATUM")).asDateTime();
    // NAME2 goes first as the first name; trimming turns " Meier" into "Meier" when it is empty.
    Detail.KontaktName = (c->field(QStringLiteral("NAME2")).asString() + QLatin1Char(' ') +
                          c->field(QStringLiteral("NAME1")).asString()).trimmed();
    Detail.InsertUser = (c->field(QStringLiteral("USER_NAME2")).asString() + QLatin1Char(' ') +
                         c->field(QStringLiteral("USER_NAME1")).asString()).trimmed();
    Detail.InsertDate = c->field(QStringLiteral("INSERTDATE")).asDateTime();
    return 0;
}

QString DatumAlsText(const QDateTime &Datum)
{
    // The time of day is dropped.
    return Datum.isValid() ? Datum.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace ferolt::processing
