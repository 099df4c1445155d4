/*
 * Turns a page's selected rows into a list of locked documents and passes it to the preview or
 * print hook. The run at the end owns the list of taken locks and lends it to the list builder,
 * which lends it to the single lock call. A lock is recorded as soon as it is taken, so the
 * release also covers a run that stops halfway. The output hook is reached only when the builder
 * returns 0.
 */
#include "ReferenceOutput.h"

#include "ListPage.h"
#include "uUN_GridActionsBereitstellen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbTransaction.h"

bool ReferenzVorgangSperren(db::FbTransaction *Transaktion, const QString &Tabelle, int ID, int Art,
                            TVorschauVorgangsListe &Gesperrt)
{
    // Without the data module nothing is locked and nothing is recorded for release.
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    if (!haupt)
        return false;
    // A document held elsewhere is not added to Gesperrt, so the release at the end of the run
    // leaves the other user's lock alone.
    if (haupt->DatenSatzInBearbeitung(Transaktion, Tabelle, ID, false, false) == 1)
        return true;
    TVorschauVorgaenge g;
    g.ID = ID;
    g.Art = TVorgangsArt(Art);
    Gesperrt << g;
    return false;
}

// Zero shows nothing, so the caller need not test its count.
void ReferenzSperrenMelden(int Gesperrt)
{
    if (Gesperrt == 1)
        MeldungHinweis(QStringLiteral("Ein Vorgang konnte nicht gedruckt werden, da er im Moment von einem anderen Benutzer bearbeitet wird und dadurch gesperrt ist."));
    else if (Gesperrt > 1)
        MeldungHinweis(QStringLiteral("%1 Vorgänge konnten nicht gedruckt werden, da sie im Moment von anderen Benutzern bearbeitet werden und dadurch gesperrt sind.")
                           .arg(Gesperrt));
}

void ReferenzRechteMelden(bool Drucken, const QString &Arten)
{
    MeldungHinweis(QStringLiteral("Sie haben nicht die benötigten Benutzerrechte, um Vorgänge folgender Vorgangsarten %1:")
                       .arg(Drucken ? QStringLiteral("zu drucken") : QStringLiteral("einzusehen"))
                   + QStringLiteral("\n") + Arten);
}

int ReferenzVorgangsListeErstellen(const ListPageFrame &Seite, const TReferenzVorgangsArt &Art,
                                   const TReferenzVorgangsFelder &Felder, TExportAusgabeArt AusgabeArt,
                                   TVorschauVorgangsListe &Liste, TVorschauVorgangsListe &Gesperrt)
{
    // Only Liste is emptied; Gesperrt keeps what it holds, because the caller has to release it.
    Liste.clear();
    const bool drucken = AusgabeArt != eaaVorschau;
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    // An unset right check counts as refused. This stands before the first lock, so a refusal
    // leaves nothing to release.
    if (!erteilt || !erteilt(drucken ? Art.RechtAusgabe : Art.RechtVorschau)) {
        ReferenzRechteMelden(drucken, Art.Mehrzahl);
        return 254;
    }
    // These lists run in parallel: index i means the same row in each. A missing entry reads as
    // empty text or 0 through value(i).
    const QVariantList ids = Seite.selectedValues(Felder.ID), nummern = Seite.selectedValues(Felder.Nummer),
                       daten = Seite.selectedValues(Felder.Datum), namen1 = Seite.selectedValues(Felder.Nachname),
                       namen2 = Seite.selectedValues(Felder.Vorname), vorlagen = Seite.selectedValues(Felder.VorlagenID),
                       briefpapiere = Seite.selectedValues(Felder.BriefpapierID);
    int gesperrt = 0;
    for (int i = 0; i < ids.size(); ++i) {
        const int id = ids[i].toInt();
        if (id <= 0)
            continue;
        const bool schreibgeschuetzt = ReferenzVorgangSperren(Seite.data().transaction(), Art.Tabelle, id, Art.Typ, Gesperrt);
        if (schreibgeschuetzt)
            ++gesperrt;
        // With three rows and one held elsewhere, a print lists two and reports one, while a
        // preview lists all three with that one write-protected.
        if (drucken && schreibgeschuetzt)
            continue;
        TVorschauVorgaenge v;
        v.ID = id;
        v.Art = TVorgangsArt(Art.Typ);
        v.Bezeichnung = Art.Kuerzel;
        v.Nummer = nummern.value(i).toString();
        v.Datum = daten.value(i).toDateTime();
        v.Nachname = namen1.value(i).toString();
        v.Vorname = namen2.value(i).toString();
        v.ZuletztAngezeigteVorlagenID = vorlagen.value(i).toInt();
        v.ZuletztAngezeigteBriefpapierID = briefpapiere.value(i).toInt();
        v.SchreibGeschuetzt = schreibgeschuetzt;
        Liste << v;
    }
    if (drucken)
        ReferenzSperrenMelden(gesperrt);
    return Liste.isEmpty() ? 254 : 0;
}

void ReferenzVorgaengeAusgeben(const ListPageFrame &Seite, const TReferenzVorgangsArt &Art,
                               const TReferenzVorgangsFelder &Felder, TExportAusgabeArt AusgabeArt,
                               db::FbTransaction *MarkenTransaktion)
{
    // Must be declared before freigabe: locals are destroyed in reverse order, and the destructor
    // there still reads this list.
    TVorschauVorgangsListe gesperrt;
    // Releases the locks in its destructor, so each return below is covered without a call of its
    // own.
    struct Freigabe
    {
        const TReferenzVorgangsArt &art;
        TVorschauVorgangsListe &liste;
        ~Freigabe()
        {
            if (TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance())
                for (const TVorschauVorgaenge &g : std::as_const(liste))
                    haupt->LoescheSperrDatensatz(art.Tabelle, g.ID);
        }
    } freigabe{Art, gesperrt};
    TVorschauVorgangsListe liste;
    if (ReferenzVorgangsListeErstellen(Seite, Art, Felder, AusgabeArt, liste, gesperrt) != 0)
        return;
    if (AusgabeArt == eaaVorschau) {
        // The builder returned 0, so the list has a first entry to open. The locks are held until
        // this call returns.
        if (const auto &vorschau = outputHooks().VorgangsVorschauAnzeigen)
            vorschau(liste.first().Art, liste.first().ID, true, liste);
        return;
    }
    const auto &ausgeben = outputHooks().AusgewaehlteVorgaengeAusgeben;
    if (!ausgeben || !MarkenTransaktion)
        return;
    // The marks go into the page's own transaction: a host editor's holds the user's unsaved
    // edits, which its own OK or cancel decides on.
    db::FbTransaction *t = MarkenTransaktion;
    // A transaction that is already active is joined, and the commit or rollback below ends it
    // with everything it holds.
    if (!t->isActive())
        t->start();
    const QString tabelle = Art.Tabelle;
    // Called back by the output with the result for a document; one that was not put out gets no
    // mark. Letter paper 4 and template 9 write LASTPRINTLAYOUTID = 4 and LASTPRINTTEMPLATEID = 9.
    const auto sperren = [t, tabelle](TVorgangsArt, std::int32_t id, std::int32_t briefpapier, std::int32_t vorlage, bool ausgegeben, bool) {
        if (id <= 0 || !ausgegeben)
            return;
        DatensaetzeAktualisieren(t, tabelle,
                                 QStringLiteral("LASTPRINTLAYOUTID = %1, LASTPRINTTEMPLATEID = %2, LOCKED = -1").arg(briefpapier).arg(vorlage),
                                 QStringLiteral("ID = %1").arg(id));
    };
    // Whatever non-preview kind came in, the hook is given eaaDirektdruck. The marks written by
    // the callback become final only with this commit.
    if (ausgeben(nullptr, liste, eaaDirektdruck, 2, sperren) == 0)
        t->commit();
    else
        t->rollback();
}
