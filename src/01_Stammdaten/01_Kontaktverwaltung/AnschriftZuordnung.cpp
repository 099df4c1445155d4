#include "AnschriftZuordnung.h"

namespace ferolt::contacts {

ZuordnungsZiele AnschriftZuordnungsZiele(int Modus, int AnschriftID, int Art, AnschriftGruppe Offen, int LieferID, int RechnungsID,
                                         int MarketingID)
{
    ZuordnungsZiele z;
    if (AnschriftID < 1)
        return z;
    switch (Modus) {
    case 1:
        z.Lieferung = Art == 2 || (Art == 1 && Offen == agLieferung);
        z.Rechnung = Art == 3 || (Art == 1 && Offen == agRechnung);
        z.Marketing = Art == 4 || (Art == 1 && Offen == agMarketing);
        break;
    case 0:
        z.Lieferung = Art == 2 && LieferID < 1;
        z.Rechnung = Art == 3 && RechnungsID < 1;
        z.Marketing = Art == 4 && MarketingID < 1;
        break;
    case 2:
        z.Lieferung = Art == 2 && LieferID == AnschriftID;
        z.Rechnung = Art == 3 && RechnungsID == AnschriftID;
        z.Marketing = Art == 4 && MarketingID == AnschriftID;
        break;
    default: break;
    }
    return z;
}

bool AblageErlaubt(int Art, AnschriftGruppe Offen)
{
    return (Art == 1 && Offen != agKeine) || (Art == 2 && Offen == agLieferung) || (Art == 3 && Offen == agRechnung)
           || (Art == 4 && Offen == agMarketing);
}

QString AblageFehlerText(int Art)
{
    const QString name = Art == 2 ? QStringLiteral("Lieferanschrift") : Art == 3 ? QStringLiteral("Rechnungsanschrift")
                                                                                  : QStringLiteral("Marketinganschrift");
    return QStringLiteral("Die Zuordnung kann nicht erfolgen,\n\rda die ausgewählte Anschrift (%1)\n\rnicht zu der gewünschten "
                          "Kategorie gehört.")
        .arg(name);
}

ZuordnenKnopf ZuordnenKnopfFuer(int Art, AnschriftGruppe Offen)
{
    if (Offen == agKeine && Art <= 1)
        return {QStringLiteral("Zuordnen als..."), true};
    return {QStringLiteral("Zuordnen"), false};
}

QString GruppenFilter(AnschriftGruppe Offen)
{
    switch (Offen) {
    case agLieferung: return QStringLiteral("(ADDRESS_KIND=1) or (ADDRESS_KIND=2)");
    case agRechnung: return QStringLiteral("(ADDRESS_KIND=1) or (ADDRESS_KIND=3)");
    case agMarketing: return QStringLiteral("(ADDRESS_KIND=1) or (ADDRESS_KIND=4)");
    case agKeine: break;
    }
    return QString();
}

int VorbelegteArt(AnschriftGruppe Offen) { return Offen == agKeine ? 1 : int(Offen) + 1; }

} // namespace ferolt::contacts
