/*
 * Asks before documents are deleted and records the deletion in their history. The LueckenGewarnt
 * result of the question goes into LoeschHistorieSchreiben, so that the history agrees with what
 * the user was told.
 */
#include "DocumentDeleteRule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "platform/ui/DialogSeam.h"

namespace ferolt::documenteditors {

bool LoeschFrageMitLueckenWarnung(const documents::DocumentKindTraits &Art, const QVector<int> &Ids, std::int32_t Spaetere,
                                  bool &LueckenGewarnt)
{
    const bool eine = Ids.size() == 1;
    // Spaetere also counts selected documents. Deleting the last three gives 2 later ones, and 2 >
    // 2 is false, so no warning; with one unselected document behind them it is 3 > 2. Ids must
    // not be empty, or the limit becomes -1.
    LueckenGewarnt = Spaetere > Ids.size() - 1;
    const QString frage = eine ? QStringLiteral("Möchten Sie die ausgewählte %1 wirklich löschen?").arg(Art.Bezeichnung)
                               : QStringLiteral("Möchten Sie die ausgewählten %1 wirklich löschen?").arg(Art.BezeichnungMehrzahl);
    QString text = frage;
    if (LueckenGewarnt)
        text = (eine ? QStringLiteral("Achtung: dadurch, dass nach der ausgewählten %1 weitere %2 erstellt wurden, kann es durch diese "
                                      "Aktion zu Lücken in den %1snummern kommen.")
                     : QStringLiteral("Achtung: dadurch, dass nach den ausgewählten %2 weitere %2 erstellt wurden, kann es durch diese "
                                      "Aktion zu Lücken in den %1snummern kommen."))
                   .arg(Art.Bezeichnung, Art.BezeichnungMehrzahl) +
               QStringLiteral("\r\n\r\n") + frage;
    return FrageJaNein(text) == ferolt::ui::ButtonYes;
}

void LoeschHistorieSchreiben(db::FbTransaction *Transaktion, documents::TVorgangsArt Art, std::int32_t ID, const QString &Nummer,
                             bool LueckenGewarnt)
{
    processing::TVorgangshistorieEintrag e;
    e.VorgangsArt = Art;
    e.VorgangsID = ID;
    e.VorgangsNummer = Nummer;
    if (LueckenGewarnt) {
        e.EintragsTyp = etvhWarnungNummernkreisLuecken;
        e.EintragsGrund = QStringLiteral("Mögliche Lücken im Nummernkreis");
        processing::VorgangshistorieEintragSchreiben(e, Transaktion);
    }
    e.EintragsTyp = etvhLoeschung;
    // The record is reused, so the gap reason must be cleared or it would also appear in the
    // deletion entry.
    e.EintragsGrund.clear();
    processing::VorgangshistorieEintragSchreiben(e, Transaktion);
}

} // namespace ferolt::documenteditors
