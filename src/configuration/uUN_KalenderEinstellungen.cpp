/*
 * Keeps the calendar's appointment kinds and the working week in step with the company database.
 * Loading or saving the kinds ends by rebuilding one process-wide label list from the list in
 * memory. A change made with kbSetzeBeschriftung does not reach that label list until the next
 * save or a direct call of SetzeKalenderLabels. The working week takes another way: one table of
 * numbered flags serves both load and store.
 */
#include "uUN_KalenderEinstellungen.h"

#include "GlobalAccess.h"
#include "SettingsRows.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "platform/db/FbQuery.h"

#include <QDateTime>

namespace ferolt::configuration {

// Hands out a reference to the single list, so a change by one caller is seen by the others until
// SetzeKalenderLabels rebuilds it.
QList<TKalenderLabel> &KalenderLabels()
{
    static QList<TKalenderLabel> labels;
    return labels;
}

TTerminBeschriftung TKalenderBeschriftung::kbHoleBeschriftung(int Nummer) const
{
    return Nummer >= 0 && Nummer < Anzahl() ? kbBeschriftungsListe.at(Nummer) : TTerminBeschriftung{};
}

void TKalenderBeschriftung::kbSetzeBeschriftung(int Nummer, const TTerminBeschriftung &Beschriftung)
{
    if (Nummer >= 0 && Nummer < Anzahl())
        kbBeschriftungsListe[Nummer] = Beschriftung;
}

int TKalenderBeschriftung::SetzeKalenderLabels() const
{
    QList<TKalenderLabel> &labels = KalenderLabels();
    labels.clear();
    // Skipping entries shifts positions: IDs 0, 4 and 7 give two labels, and label 0 is then entry
    // 1 of kbBeschriftungsListe.
    for (const TTerminBeschriftung &b : kbBeschriftungsListe)
        if (b.ID > 0)
            labels.append({b.BenutzerBeschriftung, b.Farbe});
    return 0;
}

std::uint8_t TKalenderBeschriftung::KalenderBeschriftungAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    kbBeschriftungsListe.clear();
    if (const auto d = companycontext::active(Transaktion)) {
        db::FbQuery q(d.connection, d.transaction);
        q.sql() << QStringLiteral("select ID, USERLABEL, BASELABEL, COLOR") << QStringLiteral("from SUP_CALENDAR_LABELS");
        q.open();
        // The braces fill TTerminBeschriftung in member order, so BASELABEL comes before USERLABEL
        // although the select names them the other way round.
        for (; !q.eof(); q.next())
            kbBeschriftungsListe.append({q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("BASELABEL")).asString(),
                                         q.field(QStringLiteral("USERLABEL")).asString(),
                                         q.field(QStringLiteral("COLOR")).asInteger()});
    }
    SetzeKalenderLabels();
    return 0;
}

std::uint8_t TKalenderBeschriftung::KalenderBeschriftungInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *)
{
    if (const auto d = companycontext::active(Transaktion)) {
        db::FbQuery q(d.connection, d.transaction);
        q.sql() << QStringLiteral("select ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USERLABEL, BASELABEL, COLOR")
                << QStringLiteral("from SUP_CALENDAR_LABELS") << QStringLiteral("where (ID = :ID)");
        q.setGeneratorLinks({QStringLiteral("ID=SUP_CALEND_LABELS_PRIMARYKEY")});
        q.setLive(true);
        for (const TTerminBeschriftung &b : kbBeschriftungsListe) {
            q.param(QStringLiteral("ID")).setInteger(b.ID);
            q.open();
            // No row for the entry's ID means an insert, otherwise an update. BASELABEL is written
            // only on insert, so an existing row keeps its original caption whatever the list
            // holds. Rows whose ID is not in the list stay as they are.
            if (q.eof()) {
                q.append();
                companycontext::stampAudit(q, true);
                q.field(QStringLiteral("BASELABEL")).setString(b.OriginalBeschriftung);
            } else {
                q.edit();
            }
            q.field(QStringLiteral("USERLABEL")).setString(b.BenutzerBeschriftung);
            q.field(QStringLiteral("COLOR")).setInteger(b.Farbe);
            q.post();
            q.close();
        }
    }
    SetzeKalenderLabels();
    return 0;
}

namespace {

// The last argument is the value used when a row is missing. It is true for Saturday and Sunday
// too, unlike the member defaults, so a load without rows turns a fresh Monday-to-Friday week into
// seven working days.
SettingsRows describe(TKalenderArbeitsWoche &w)
{
    SettingsRows rows(SettingsTable::Global, QStringLiteral("Kalenderoptionen"));
    rows.flag(3000, "Arbeitswoche: Montag", w.kawMontag, true);
    rows.flag(3001, "Arbeitswoche: Dienstag", w.kawDienstag, true);
    rows.flag(3002, "Arbeitswoche: Mittwoch", w.kawMittwoch, true);
    rows.flag(3003, "Arbeitswoche: Donnerstag", w.kawDonnerstag, true);
    rows.flag(3004, "Arbeitswoche: Freitag", w.kawFreitag, true);
    rows.flag(3005, "Arbeitswoche: Samstag", w.kawSamstag, true);
    rows.flag(3006, "Arbeitswoche: Sonntag", w.kawSonntag, true);
    return rows;
}

} // namespace

std::uint8_t TKalenderArbeitsWoche::KalenderArbeitswocheAusDatenbankHolen(db::FbTransaction *t) { return describe(*this).load(t); }

std::uint8_t TKalenderArbeitsWoche::KalenderArbeitswocheInDatenbankSpeichern(db::FbTransaction *t, TDatenSchreiber *w)
{
    return describe(*this).store(t, w);
}

} // namespace ferolt::configuration
