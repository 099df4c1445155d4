/*
 * Turns the macro catalogue of rights into a table that can be searched at run time, and uses it
 * to fill the flags of a TBenutzerrechte from the database. The table is built once on first use,
 * and an index by RIGHTID points into it. Loading a group resets every flag to its default and
 * then grants one right per row found. Each reset or grant attempt also moves a counter shared by
 * all instances, by which callers can tell that rights built upon earlier may be outdated.
 */
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"

#include "platform/db/FbQuery.h"

#include <QHash>

namespace {

std::vector<TBenutzerrechtEintrag> katalogAufbauen()
{
    std::vector<TBenutzerrechtEintrag> k;
// Stringising and token pasting tie each line to its field: (Kunden, Neu, 1001, ...) gives
// "Kunden", "Neu", "xKunden_Neu" and the member pointer &TBenutzerrechte::xKunden_Neu.
#define FEROLT_RECHT_EINTRAG(bereich, aktion, id, art, bereichText, aktionText) \
    k.push_back({#bereich, #aktion, "x" #bereich "_" #aktion, id, art, QString::fromUtf8(bereichText), \
                 QString::fromUtf8(aktionText), &TBenutzerrechte::x##bereich##_##aktion});
    FEROLT_BENUTZERRECHTE(FEROLT_RECHT_EINTRAG)
#undef FEROLT_RECHT_EINTRAG
    return k;
}

const QHash<int, const TBenutzerrechtEintrag *> &nachRechtID()
{
    // The stored pointers stay valid because the catalogue is a static const vector that is never
    // resized after it is built.
    static const QHash<int, const TBenutzerrechtEintrag *> map = [] {
        QHash<int, const TBenutzerrechtEintrag *> m;
        // Rights without a RIGHTID carry 0 and are left out, so looking up 0 finds nothing.
        for (const auto &e : BenutzerrechteKatalog())
            if (e.RechtID > 0)
                m.insert(e.RechtID, &e);
        return m;
    }();
    return map;
}

// Process-wide, not per object. Compare it for inequality only: loading a group with three rows
// raises it by four, even if the same rights result.
unsigned long long rechteStand = 0;

} // namespace

const std::vector<TBenutzerrechtEintrag> &BenutzerrechteKatalog()
{
    static const std::vector<TBenutzerrechtEintrag> katalog = katalogAufbauen();
    return katalog;
}

const TBenutzerrechtEintrag *BenutzerrechtZuRechtID(int rechtID)
{
    return nachRechtID().value(rechtID, nullptr);
}

unsigned long long TBenutzerrechte::Stand() { return rechteStand; }

void TBenutzerrechte::RechteZuruecksetzen()
{
    ++rechteStand;
    // The member pointer in each line reaches the field, so a right added to the catalogue is
    // reset here without further code.
    for (const auto &e : BenutzerrechteKatalog()) {
        (this->*e.Feld).RechtErteilt = (e.Art == rkImmer);
    }
}

bool TBenutzerrechte::RechtIDErteilen(int rechtID)
{
    ++rechteStand;
    const TBenutzerrechtEintrag *e = BenutzerrechtZuRechtID(rechtID);
    // A RIGHTID of an rkImmer line, such as 1908, reports true without touching the flag, which
    // the reset has set.
    if (!e || e->Art != rkRechtID)
        return e != nullptr; // an always-granted right is granted already
    (this->*e->Feld).RechtErteilt = true;
    return true;
}

bool AnsichtsBereichRechtPruefen(const TBenutzerrechte &r, int bereich)
{
    // Areas 3 and 4 rest on rkNie rights, which loading never grants; 18 needs no right, and an
    // unknown number is refused.
    switch (bereich) {
    case 1: return r.xKunden_ListeAnzeigen.RechtErteilt;
    case 2: return r.xLieferanten_ListeAnzeigen.RechtErteilt;
    case 3: return r.xInteressenten_ListeAnzeigen.RechtErteilt;
    case 4: return r.xAllgemeineKontakte_ListeAnzeigen.RechtErteilt;
    case 5: return r.xProdukte_ListeAnzeigen.RechtErteilt;
    case 6: return r.xBriefe_ListeAnzeigen.RechtErteilt;
    case 7: return r.xFirmenuebersicht_ListeAnzeigen.RechtErteilt;
    case 8: return r.xKalender_Anzeigen.RechtErteilt;
    case 9: return r.xAngebote_ListeAnzeigen.RechtErteilt;
    case 10: return r.xAuftraege_ListeAnzeigen.RechtErteilt;
    case 11: return r.xLieferscheine_ListeAnzeigen.RechtErteilt;
    case 12: return r.xRechnungen_ListeAnzeigen.RechtErteilt;
    case 13: return r.xMahnungen_ListeAnzeigen.RechtErteilt;
    case 14:
    case 15: return r.xZahlungen_ListeAnzeigen.RechtErteilt;
    case 16: return r.xGutschriften_ListeAnzeigen.RechtErteilt;
    case 17: return r.xDokumentenverwaltung_ListeAnzeigen.RechtErteilt;
    case 18: return true;
    case 19: return r.xDatensicherungsvorlagen_ListeAnzeigen.RechtErteilt;
    case 20: return r.xDrucklayoutWerkstatt_Anzeigen.RechtErteilt;
    case 21: return r.xAuswertungen_UmsatzauswertungAnzeigen.RechtErteilt;
    case 22: return r.xAnsprechpartner_Anzeigen.RechtErteilt;
    case 23: return r.xKontaktkontostatus_ListeAnzeigen.RechtErteilt;
    case 24: return r.xAuswertungen_OffenePostenAnzeigen.RechtErteilt;
    case 25: return r.xGekaufteProdukteDerKunden_ListeAnzeigen.RechtErteilt;
    case 26: return r.xAuswertungen_AuftragseingangauswertungAnzeigen.RechtErteilt;
    case 27: return r.xBestellungen_ListeAnzeigen.RechtErteilt;
    case 28: return r.xPreisanfragen_ListeAnzeigen.RechtErteilt;
    case 29: return r.xGelieferteProdukteDerLieferanten_ListeAnzeigen.RechtErteilt;
    // Gross profits are sales less purchase prices: only for whom may see the products' prices.
    case 30: return r.xAuswertungen_RohgewinnauswertungAnzeigen.RechtErteilt && r.xProdukte_PreiseEinsehen.RechtErteilt;
    case 31: return r.xBestellvorschlaege_ListeAnzeigen.RechtErteilt;
    case 32: return r.xInventuren_ListeAnzeigen.RechtErteilt;
    case 33: return r.xWarenbuchungen_ListeAnzeigen.RechtErteilt;
    case 34: return r.xBestandsuebersicht_ListeAnzeigen.RechtErteilt;
    default: return false;
    }
}

void TBenutzerrechte::HoleRechte(int gruppenID, FbTransaction *transaktion)
{
    // Resetting first drops rights the group has lost. If the reading then throws, just the
    // always-granted rights and those already read remain.
    RechteZuruecksetzen();
    const companycontext::CompanyDatabase c = companycontext::require(transaktion);
    db::FbQuery q(c.connection, c.transaction);
    q.sql() << QStringLiteral("select ID, RIGHTID from SUP_GRANTED_USERRIGHTS where (GROUPID=:GROUPID) order by RIGHTID");
    q.param(QStringLiteral("GROUPID")).setInteger(gruppenID);
    q.open();
    // The result is ignored, so a stored RIGHTID that the catalogue lacks is skipped.
    for (q.first(); !q.eof(); q.next())
        RechtIDErteilen(q.field(QStringLiteral("RIGHTID")).asInteger());
}
