/*
 * Leads through the dunning run in four pages: open invoices, existing letters, options and a
 * summary, after which the letters are created. MahnungNeu creates the data module, fills its two
 * lists and shows the window; the grids work directly on those lists, so ticks land in the entries
 * that are processed later. Speichern marks the letters to skip, locks the ticked records and then
 * has MahnungenErstellen convert them, in that order. The data module has its own transaction and
 * gives the locks back in its destructor, so it must outlive the window.
 */
#include "uFO_MahnungNeu01.h"

#include "uFO_MahnungNeuListen.h"
#include "uUN_MahnungsVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/uUN_Konditionen.h"
#include "configuration/Konfiguration.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"
#include "platform/ui/SummaryText.h"
#include "documents/editors/DocumentColumns.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/DecimalSpinBox.h"
#include "platform/ui/KeypadSelectionKeys.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridSelection.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/format/NumberFormat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ferolt::dunning {

namespace {

// Null when the global object or its configuration is missing. Callers then use a fallback, such
// as 0 for the highest level or an empty level box.
const TGrundEinstellungen *grund()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}

// Without a rights service the answer is no, so a missing service blocks the wizard instead of
// opening it.
bool recht(const QString &r)
{
    const GridAktionsDienste &d = gridAktionsDienste();
    return d.rechtErteilt && d.rechtErteilt(r);
}

// The open invoices a first letter may go to (no letter yet), with their first-dunning date.
const char *const RechnungenText =
    "select I.ID, I.INVOICENO, I.INVOICE_DATE, I.CONTACTID, I.NAME1, I.CITY, I.TOTALGROSS_REDUCED_LC,\n"
    "  dateadd(day, coalesce(I.PAYDAYS, 0) + coalesce(I.DAYS_DUNNING1, 0), I.INVOICE_DATE) as FIRST_DUNNING_DATE,\n"
    "  I.USER_NAME1, I.STREET, I.PERSON_NAME1, I.PAYMENT_STATE, I.CURRENCY, I.TOTALNET_LC, I.TOTALNET_FC,\n"
    "  I.TOTALGROSS_REDUCED_FC\n"
    "from MOV_INVOICES I left join MOV_PROCESS_INFO_INVOICES P on (P.INSTANCE_ID = I.ID)\n"
    "where (I.ID > 0) and (I.PAYMENT_STATE in (10, 20)) and (coalesce(I.INVOICE_STATE, 0) = 0)\n"
    "  and (coalesce(P.PROCESS_STATE_CREDITS, 3) in (3, 4)) and (coalesce(I.DUNNING_INACTIVE, 0) <> -1)\n"
    "  and not exists (select 1 from MOV_DUNNINGS D where (D.INVOICEID = I.ID) and (D.ID > 0))\n"
    "order by 8, I.ID";

// Per dunnable invoice its highest letter up to the highest active level (ties: the lowest ID),
// when that level is below the highest active one. An invoice wholly turned into credit notes
// owes nothing, so its letter is not raised either, as it gets no first letter.
const char *const MahnungenText =
    "select D.ID, D.DUNNINGNO, D.DUNNING_DATE, D.DUNNING_LEVEL, D.INVOICEID, D.NAME1, D.CITY, D.TOTALGROSS_LC,\n"
    "  D.PAYMENT_CONDITIONID, D.USER_NAME1, D.PERSON_NAME1, D.CURRENCY, D.TOTALGROSS_FC, D.TOTALGROSS_DEPOSIT_REDUCED_LC\n"
    "from MOV_DUNNINGS D join MOV_INVOICES I on (I.ID = D.INVOICEID)\n"
    "  left join MOV_PROCESS_INFO_INVOICES P on (P.INSTANCE_ID = I.ID)\n"
    "where (D.ID > 0) and (I.PAYMENT_STATE in (10, 20)) and (coalesce(I.INVOICE_STATE, 0) = 0)\n"
    "  and (coalesce(P.PROCESS_STATE_CREDITS, 3) in (3, 4))\n"
    "  and (coalesce(I.DUNNING_INACTIVE, 0) <> -1) and (D.DUNNING_LEVEL < :HIGHEST_LEVEL)\n"
    "  and (D.ID = (select first 1 X.ID from MOV_DUNNINGS X where (X.INVOICEID = D.INVOICEID) and (X.ID > 0)\n"
    "               and (X.DUNNING_LEVEL <= :HIGHEST_LEVEL) order by X.DUNNING_LEVEL desc, X.ID))\n"
    "order by D.DUNNING_DATE, D.ID";

// The fee as the letters charge it: in the firm's amount format with its currency, grouped as the
// fee field shows it.
QString gebuehrText(double v)
{
    // Without a configured format the standard amount text is used, so the summary can show a fee
    // in either case.
    const TGrundEinstellungen *g = grund();
    return g && !g->AnzeigeFormatBetraege.isEmpty() ? ferolt::format::formatFloat(g->AnzeigeFormatBetraege, v)
                                                    : standardmeldungen::BetragText(v);
}

} // namespace

// ---- data module

QString TFO_MahnungNeuDM::RechnungenSql() { return QString::fromLatin1(RechnungenText); }
QString TFO_MahnungNeuDM::MahnungenSql() { return QString::fromLatin1(MahnungenText); }

// Under snapshot isolation both list queries see the same committed state, however long the window
// stays open. The transaction is only created here; the methods that need it start it. The main
// data module must exist by now, because its connection is used.
TFO_MahnungNeuDM::TFO_MahnungNeuDM()
{
    TFO_HauptdatenModulDM *h = TFO_HauptdatenModulDM::instance();
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    m_transaktion = std::make_unique<db::FbTransaction>(&h->IB_ConnectionMain, o);
}

// The locks go first, while the lists that name them still exist. The rollback then ends a
// transaction left open by reading or by a cancelled run; after a completed MahnungenErstellen
// there is none left to end.
TFO_MahnungNeuDM::~TFO_MahnungNeuDM()
{
    sperrenFreigeben();
    if (m_transaktion->isActive())
        m_transaktion->rollback();
}

// Removes just the locks this object has noted as its own through DatensatzSperreLoeschen. Records
// locked by other users never get that flag, so their locks stay. Clearing the flag makes a second
// call harmless.
void TFO_MahnungNeuDM::sperrenFreigeben()
{
    TFO_HauptdatenModulDM *h = TFO_HauptdatenModulDM::instance();
    for (auto *liste : {&OffeneRechnungen, &Mahnungen})
        for (TAusgewaehlterMahnungsVorgang &v : *liste)
            if (v.DatensatzSperreLoeschen) {
                if (h)
                    h->LoescheSperrDatensatz(v.VorgangsArt == 3 ? QStringLiteral("MOV_INVOICES") : QStringLiteral("MOV_DUNNINGS"),
                                             v.VorgangsID);
                v.DatensatzSperreLoeschen = false;
            }
}

namespace {
// ID and kind must both match, since invoices and letters are numbered in separate tables: a
// preselected invoice 12 must not tick letter 12.
bool vorausgewaehlt(const documents::TVorgangsEintraege &Vorauswahl, std::int32_t ID, TVorgangsArt Art)
{
    for (const documents::TVorgangsEintrag &e : Vorauswahl)
        if (e.VorgangsID == ID && e.VorgangsArt == Art)
            return true;
    return false;
}
} // namespace

// Rebuilds both lists from the database. It has to run before records are locked, because clearing
// the lists also drops the flags by which sperrenFreigeben finds its locks. The transaction stays
// open afterwards for the lock checks and the preview.
void TFO_MahnungNeuDM::MemTableFuellen(const documents::TVorgangsEintraege &Vorauswahl)
{
    OffeneRechnungen.clear();
    Mahnungen.clear();
    if (!m_transaktion->isActive())
        m_transaktion->start();
    const QDateTime jetzt = MahnungsJetzt();
    db::FbQuery r(m_transaktion->connection(), m_transaktion.get());
    r.sql() << RechnungenSql();
    r.open();
    // Invoices that are not due yet are collected apart and appended after the loop, so the due
    // ones come first and each group keeps the order of the query.
    TAusgewaehlteMahnungsVorgangsListe demnaechst;
    for (; !r.eof(); r.next()) {
        TAusgewaehlterMahnungsVorgang v;
        v.VorgangsID = r.field(QStringLiteral("ID")).value().toInt();
        // Kind 3 means invoice and kind 5 letter throughout this module. The table to lock or
        // unlock is chosen by it, so a wrong kind would lock a record in the other table.
        v.VorgangsArt = 3;
        v.VorgangsNummer = r.field(QStringLiteral("INVOICENO")).value().toString();
        v.Datum = r.field(QStringLiteral("INVOICE_DATE")).value().toDateTime();
        v.KontaktID = r.field(QStringLiteral("CONTACTID")).value().toInt();
        // An invoice is its own reference, while a letter takes this ID from INVOICEID.
        v.RechnungsID = v.VorgangsID;
        v.Name = r.field(QStringLiteral("NAME1")).value().toString();
        v.Ort = r.field(QStringLiteral("CITY")).value().toString();
        v.Betrag = r.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).value().toDouble();
        v.BetragFW = r.field(QStringLiteral("TOTALGROSS_REDUCED_FC")).value().toDouble();
        v.Netto = r.field(QStringLiteral("TOTALNET_LC")).value().toDouble();
        v.NettoFW = r.field(QStringLiteral("TOTALNET_FC")).value().toDouble();
        v.SBName = r.field(QStringLiteral("USER_NAME1")).value().toString();
        v.Strasse = r.field(QStringLiteral("STREET")).value().toString();
        v.APName = r.field(QStringLiteral("PERSON_NAME1")).value().toString();
        v.Zahlungsstatus = r.field(QStringLiteral("PAYMENT_STATE")).value().toInt();
        v.Waehrung = r.field(QStringLiteral("CURRENCY")).value().toInt();
        const QDateTime erste = r.field(QStringLiteral("FIRST_DUNNING_DATE")).value().toDateTime();
        // The query adds payment days and days to the first dunning to the invoice date. An
        // invoice of 1 March with 14 and 7 days gets 22 March: it is "demnächst fällig" until that
        // day begins and "heute fällig" from then on. Invoices due later can still be ticked.
        const bool heute = erste <= jetzt;
        v.Faelligkeit = heute ? QStringLiteral("heute fällig") : QStringLiteral("demnächst fällig");
        v.Ausgewaehlt = vorausgewaehlt(Vorauswahl, v.VorgangsID, v.VorgangsArt);
        (heute ? OffeneRechnungen : demnaechst) << v;
    }
    OffeneRechnungen << demnaechst;

    const TGrundEinstellungen *g = grund();
    // With a highest level of 3, an invoice with letters of level 1 and 2 offers its level 2
    // letter, while one that already has a level 3 letter offers none. Without settings the bound
    // is 0, and no letter of level 0 or above passes.
    const int hoechste = g ? g->HoechsteAktiveMahnstufe() : 0;
    db::FbQuery m(m_transaktion->connection(), m_transaktion.get());
    m.sql() << MahnungenSql();
    m.param(QStringLiteral("HIGHEST_LEVEL")).setValue(hoechste);
    m.open();
    const lookups::LookupLists *l = lookups::LookupLists::current();
    for (; !m.eof(); m.next()) {
        TAusgewaehlterMahnungsVorgang v;
        v.VorgangsID = m.field(QStringLiteral("ID")).value().toInt();
        v.VorgangsArt = 5;
        v.VorgangsNummer = m.field(QStringLiteral("DUNNINGNO")).value().toString();
        v.Datum = m.field(QStringLiteral("DUNNING_DATE")).value().toDateTime();
        v.Mahnstufe = m.field(QStringLiteral("DUNNING_LEVEL")).value().toInt();
        v.RechnungsID = m.field(QStringLiteral("INVOICEID")).value().toInt();
        v.Name = m.field(QStringLiteral("NAME1")).value().toString();
        v.Ort = m.field(QStringLiteral("CITY")).value().toString();
        v.Betrag = m.field(QStringLiteral("TOTALGROSS_LC")).value().toDouble();
        v.BetragFW = m.field(QStringLiteral("TOTALGROSS_FC")).value().toDouble();
        v.NochZuZahlen = m.field(QStringLiteral("TOTALGROSS_DEPOSIT_REDUCED_LC")).value().toDouble();
        v.SBName = m.field(QStringLiteral("USER_NAME1")).value().toString();
        v.APName = m.field(QStringLiteral("PERSON_NAME1")).value().toString();
        v.Waehrung = m.field(QStringLiteral("CURRENCY")).value().toInt();
        // Day counts exist for levels 1 to 3 only. For another level, or without the lookup lists,
        // NaechsteMahnung stays unset and the letter is listed without a next date.
        if (l && v.Mahnstufe >= 1 && v.Mahnstufe <= 3) {
            const auto k =
                l->ksdZahlungskonditionen.KonditionZuID(m.field(QStringLiteral("PAYMENT_CONDITIONID")).value().toInt());
            const int tage = v.Mahnstufe == 1 ? k.zknTageBisMahnStufe1 : v.Mahnstufe == 2 ? k.zknTageBisMahnStufe2 : k.zknTageBisMahnStufe3;
            // A condition without days to the next level names no next date: the letter's own
            // date would read as a dunning due today.
            if (tage > 0)
                v.NaechsteMahnung = QDateTime(v.Datum.date().addDays(tage), QTime());
        }
        v.Ausgewaehlt = vorausgewaehlt(Vorauswahl, v.VorgangsID, v.VorgangsArt);
        Mahnungen << v;
    }
}

// Marks each letter that already stands at or above the target level and returns how many ticked
// ones are left to raise. For target 2 and ticked letters of level 1, 2 and 3 the result is 1.
// MahnungenErstellen relies on these marks, so this must run again whenever the target level or
// the ticks have changed.
int TFO_MahnungNeuDM::UeberspringenBestimmen(int Mahnstufe)
{
    const TGrundEinstellungen *g = grund();
    // A negative level means no fixed target: each letter goes up from where it stands, so just
    // those at the highest active level are skipped. With a highest level of 3, ticked letters of
    // level 1, 2 and 3 give 2.
    const int grenze = Mahnstufe < 0 ? (g ? g->HoechsteAktiveMahnstufe() : 0) : Mahnstufe;
    int anzahl = 0;
    for (TAusgewaehlterMahnungsVorgang &v : Mahnungen) {
        v.MahnstufeGroesserOderGleichAuswahl = v.Mahnstufe >= grenze;
        if (v.Ausgewaehlt && !v.MahnstufeGroesserOderGleichAuswahl)
            ++anzahl;
    }
    return anzahl;
}

// Locks the ticked records one by one and stops at the first that cannot be had, after telling the
// user which one it is. Locks taken up to that point are kept, so a repeated attempt continues
// from there; the destructor frees them if the wizard is cancelled.
bool TFO_MahnungNeuDM::AuswahlSperrenUndPruefen()
{
    TFO_HauptdatenModulDM *h = TFO_HauptdatenModulDM::instance();
    if (!h)
        return false;
    if (!m_transaktion->isActive())
        m_transaktion->start();
    for (auto *liste : {&OffeneRechnungen, &Mahnungen})
        for (TAusgewaehlterMahnungsVorgang &v : *liste) {
            // A record this wizard already holds is passed over. Asking again could find the
            // wizard's own lock and take it for someone else's.
            if (!v.Ausgewaehlt || v.DatensatzSperreLoeschen)
                continue;
            const QString tabelle = v.VorgangsArt == 3 ? QStringLiteral("MOV_INVOICES") : QStringLiteral("MOV_DUNNINGS");
            // Any result other than 0 counts as not available. The entry is marked as locked, so
            // MahnungenErstellen would leave it out too.
            if (h->DatenSatzInBearbeitung(m_transaktion.get(), tabelle, v.VorgangsID, false, false) != 0) {
                v.DatensatzGesperrt = true;
                MeldungDatensatzGesperrt(
                    v.VorgangsArt == 3
                        ? QStringLiteral("Rechnung Nr. %1 konnte aufgrund einer Sperre durch einen anderen Benutzer nicht angemahnt werden.")
                              .arg(v.VorgangsNummer)
                        : QStringLiteral("Mahnstufe der Mahnung Nr. %1 konnte aufgrund einer Sperre durch einen anderen Benutzer nicht "
                                         "erhöht werden.")
                              .arg(v.VorgangsNummer),
                    tabelle, v.VorgangsID, false);
                return false;
            }
            // Both flags are set together: the mark of an earlier failed attempt is withdrawn, and
            // the lock is noted for release by sperrenFreigeben.
            v.DatensatzGesperrt = false;
            v.DatensatzSperreLoeschen = true;
        }
    return true;
}

// Creates the letters in two passes with a commit each, first from the invoices and then from the
// letters to be raised. The records should be locked and the skip marks up to date before the
// call. A conversion that fails is left out without ending the run, so the returned list can be
// shorter than the number of ticks.
QList<std::int32_t> TFO_MahnungNeuDM::MahnungenErstellen(const TMahnOptionen &Optionen, const std::optional<TMahnOptionen> &RechnungsOptionen)
{
    // Invoices have options of their own only when the caller passes them; otherwise both passes
    // use the same set.
    const TMahnOptionen &rechnungsOptionen = RechnungsOptionen ? *RechnungsOptionen : Optionen;
    // The progress window goes on every way out.
    struct Fortschritt
    {
        bool an = false;
        void starten(const QString &thema, const QString &schritt, int anzahl)
        {
            // Ends a window that is still open before a new one starts, so the two passes can
            // share this object.
            beenden();
            // Without work no window appears, and as the flag stays false the later calls do
            // nothing.
            if (anzahl < 1)
                return;
            // Fills both places of the step text: with 5 invoices it starts as "Rechnung 1 von 5".
            FortschrittsAnzeigeStarten(thema, schritt.arg(1).arg(anzahl), false, anzahl, false);
            an = true;
        }
        void melden(const QString &schritt, int i, int anzahl)
        {
            if (an)
                FortschrittsAnzeigeAktualisieren(schritt.arg(i).arg(anzahl), true, i);
        }
        void beenden()
        {
            // The flag lets this run more than once: the normal end calls it, and so does the
            // destructor, which also covers leaving through an exception.
            if (an)
                FortschrittsAnzeigeBeenden();
            an = false;
        }
        ~Fortschritt() { beenden(); }
    } fortschritt;
    // Counts by the same conditions the loops below use to pass over entries. If the two drift
    // apart, the progress ends too early or runs beyond its total.
    const auto gewaehlt = [](const TAusgewaehlteMahnungsVorgangsListe &l, bool mahnungen) {
        return int(std::count_if(l.cbegin(), l.cend(), [mahnungen](const TAusgewaehlterMahnungsVorgang &v) {
            return v.Ausgewaehlt && !(mahnungen && v.MahnstufeGroesserOderGleichAuswahl);
        }));
    };
    QList<std::int32_t> erstellt;
    db::FbTransaction *t = m_transaktion.get();
    if (!t->isActive())
        t->start();
    // Gathers which new letters belong together per contact. It is filled before the letters
    // exist, learns their IDs during the invoice pass and writes the result at the end of that
    // pass.
    TSammelMahnungsAktualisierung sammel;
    sammel.InitialisiereListe();
    // The general box joins the letters too when the invoices have options of their own.
    if (Optionen.SammelMahnungAktiv || rechnungsOptionen.SammelMahnungAktiv) {
        // Contacts with more than one ticked invoice, in table order.
        QList<std::int32_t> kontakte;
        // Ticked invoices of contacts 7, 9 and 7 put just contact 7 on the list; the single
        // invoice of contact 9 keeps an ordinary letter. Invoices without a contact ID above 0 are
        // never combined, as they would otherwise count as one customer.
        for (const TAusgewaehlterMahnungsVorgang &v : std::as_const(OffeneRechnungen))
            if (v.Ausgewaehlt && v.KontaktID > 0 && !kontakte.contains(v.KontaktID)
                && std::count_if(OffeneRechnungen.cbegin(), OffeneRechnungen.cend(),
                                 [&](const TAusgewaehlterMahnungsVorgang &w) { return w.Ausgewaehlt && w.KontaktID == v.KontaktID; })
                       > 1)
                kontakte << v.KontaktID;
        // Registers each ticked invoice of these contacts in advance. The ID of its letter is
        // reported by SammelMahnungAktualisieren once the conversion has succeeded.
        for (std::int32_t k : std::as_const(kontakte))
            for (const TAusgewaehlterMahnungsVorgang &v : std::as_const(OffeneRechnungen))
                if (v.Ausgewaehlt && v.KontaktID == k)
                    sammel.SammelMahnungHinzufuegen(k, SammelMahnungsItem{v.VorgangsID, -1, -1, k});
    }
    processing::TVorgangsUmwandlung umwandlung;
    const QString rechnungSchritt = QStringLiteral("Rechnung %1 von %2");
    const int rechnungen = gewaehlt(OffeneRechnungen, false);
    fortschritt.starten(QStringLiteral("Ausgewählte Rechnungen werden verarbeitet..."), rechnungSchritt, rechnungen);
    int i = 0;
    for (const TAusgewaehlterMahnungsVorgang &v : std::as_const(OffeneRechnungen)) {
        if (!v.Ausgewaehlt)
            continue;
        // Counts locked entries too, so that the number shown reaches the total even when some are
        // passed over.
        ++i;
        if (!v.DatensatzGesperrt) {
            std::int32_t neu = 0;
            // The result code and the new ID must both be good before a letter counts as created.
            // Otherwise neither the returned list nor the collective letter learns of it.
            if (umwandlung.RechnungUmwandelnInMahnung(t, v.VorgangsID, neu, rechnungsOptionen) == 0 && neu > 0) {
                erstellt << neu;
                sammel.SammelMahnungAktualisieren(v.VorgangsID, neu, -1);
            }
        }
        fortschritt.melden(rechnungSchritt, i, rechnungen);
    }
    // The collective IDs go in before the pass commits.
    sammel.TrageIDsFuerSammelMahnungenEin(t);
    fortschritt.beenden();
    // The commit makes the invoice letters permanent. If the second pass is broken off by an
    // exception, they remain stored and only the raised letters of that pass are lost.
    if (t->isActive())
        t->commit();
    // A new transaction brings a new snapshot, so the second pass works on the state after the
    // first commit.
    t->start();
    const QString mahnungSchritt = QStringLiteral("Mahnung %1 von %2");
    const int mahnungen = gewaehlt(Mahnungen, true);
    fortschritt.starten(QStringLiteral("Ausgewählte Mahnungen werden verarbeitet..."), mahnungSchritt, mahnungen);
    i = 0;
    for (const TAusgewaehlterMahnungsVorgang &v : std::as_const(Mahnungen)) {
        // The skip mark comes from the last UeberspringenBestimmen: a ticked letter that has
        // reached the target level stays as it is.
        if (!v.Ausgewaehlt || v.MahnstufeGroesserOderGleichAuswahl)
            continue;
        ++i;
        if (!v.DatensatzGesperrt) {
            std::int32_t neu = 0;
            // Raised letters use the general options; the deviating ones are for invoices.
            // Collective letters are not formed here, as sammel has already been written.
            if (umwandlung.MahnungUmwandelnInNeueMahnung(t, v.VorgangsID, neu, Optionen) == 0 && neu > 0)
                erstellt << neu;
        }
        fortschritt.melden(mahnungSchritt, i, mahnungen);
    }
    fortschritt.beenden();
    if (t->isActive())
        t->commit();
    // Letters from invoices come first, raised ones after them, each group in list order.
    return erstellt;
}

// ---- window

TFO_MahnungNeu01::TFO_MahnungNeu01(TFO_MahnungNeuDM &DM, QWidget *parent) : ferolt::ui::FeroltForm(parent), m_dm(DM)
{
    setObjectName(QStringLiteral("FO_MahnungNeu01"));
    setWindowTitle(QStringLiteral("Mahnwesen-Assistent"));
    resize(1200, 680);
    auto *haupt = new QVBoxLayout(this);
    auto *mitte = new QHBoxLayout;
    cxGroupBoxSchritte = new QGroupBox(QStringLiteral("Schritte"), this);
    auto *schritte = new QGridLayout(cxGroupBoxSchritte);
    const char *const schrittTexte[4] = {"Auswahl von offenen Rechnungen", "Auswahl von Mahnungen", "Optionen für Mahnvorgang",
                                         "Zusammenfassung"};
    // The labels stand in the order of the pages, because seiteZeigen marks the step by the page's
    // index.
    for (int i = 0; i < 4; ++i) {
        cxImageSchritt[i] = new QLabel(cxGroupBoxSchritte);
        cxLabelSchritt[i] = new QLabel(QString::fromUtf8(schrittTexte[i]), cxGroupBoxSchritte);
        schritte->addWidget(cxImageSchritt[i], i, 0);
        schritte->addWidget(cxLabelSchritt[i], i, 1);
    }
    schritte->setRowStretch(4, 1);
    mitte->addWidget(cxGroupBoxSchritte);
    cxPageControl = new QStackedWidget(this);
    mitte->addWidget(cxPageControl, 1);
    haupt->addLayout(mitte, 1);

    // Builds a page with heading and sentence and appends it to the stack. The order of the calls
    // fixes the index: 0 invoices, 1 letters, 2 options, 3 summary. Other methods compare with
    // these numbers, so a page added in between means changing them as well.
    const auto seite = [this](const QString &titel, const QString &satz) {
        auto *w = new QWidget(cxPageControl);
        auto *l = new QVBoxLayout(w);
        auto *t = new QLabel(titel, w);
        QFont f = t->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() + 2);
        t->setFont(f);
        l->addWidget(t);
        l->addWidget(new QLabel(satz, w));
        cxPageControl->addWidget(w);
        return l;
    };
    QVBoxLayout *s1 = seite(QStringLiteral("Auswahl der offenen Rechnungen"),
                            QStringLiteral("In dieser Liste können Sie die offenen Rechnungen auswählen zu denen Sie eine neue Mahnung "
                                           "erstellen möchten."));
    // "offenen" spelled right (once "offnenen").
    auto *g1 = new QGroupBox(QStringLiteral("Liste der offenen Rechnungen"), this);
    s1->addWidget(g1, 1);
    QVBoxLayout *s2 = seite(QStringLiteral("Auswahl der Mahnungen"),
                            QStringLiteral("In dieser Liste können Sie die Mahnungen auswählen, zu denen die Mahnstufe erhöht werden soll."));
    auto *g2 = new QGroupBox(QStringLiteral("Liste der vorhandenen Mahnungen"), this);
    s2->addWidget(g2, 1);
    // Needs the two group boxes without a layout of their own, because each list sets one on its
    // box.
    listenAnlegen(g1, g2);

    QVBoxLayout *s3 = seite(QStringLiteral("Optionen festlegen"),
                            QStringLiteral("Hier können Sie die Mahnoptionen festlegen, die beim Erstellen der neuen Mahnungen verwendet "
                                           "werden sollen."));
    // The second argument decides whether the level box may also offer raising without a fixed
    // level. The invoices' group goes without it, since a first letter has no earlier level to
    // start from.
    Allgemein = optionenGruppeErzeugen(QStringLiteral("Mahnoptionen"), true);
    s3->addWidget(Allgemein.Gruppe);
    cxCheckAbweichend = new QCheckBox(QStringLiteral("Abweichende Mahnoptionen für Rechnungen"), this);
    s3->addWidget(cxCheckAbweichend);
    Abweichend = optionenGruppeErzeugen(QStringLiteral("Mahnoptionen für Rechnungen"), false);
    s3->addWidget(Abweichend.Gruppe);
    // These members are second names for the general group's fields. Code that asks
    // cxComboMahnstufe therefore gets the target level for raised letters, not the deviating one
    // for invoices.
    cxComboMahnstufe = Allgemein.Mahnstufe;
    cxEditMahngebuehr = Allgemein.Gebuehr;
    cxLabelGebuehrVersch = Allgemein.Versch;
    cxCheckVerzugszinsen = Allgemein.Zinsen;
    cxEditZinsPrivat = Allgemein.ZinsPrivat;
    cxEditZinsGeschaeftlich = Allgemein.ZinsGeschaeftlich;
    cxCheckSammelmahnung = Allgemein.Sammel;
    auto *g4 = new QGroupBox(QStringLiteral("Druckoptionen"), this);
    auto *g4l = new QVBoxLayout(g4);
    cxRadioNichtDrucken = new QRadioButton(QStringLiteral("Die Mahnungen sollen nicht gedruckt werden"), g4);
    cxRadioVorschau = new QRadioButton(QStringLiteral("Alle erzeugten Mahnungen sollen in der Druckvorschau angezeigt werden"), g4);
    cxRadioDrucken = new QRadioButton(QStringLiteral("Alle erzeugten Mahnungen sollen ausgedruckt werden"), g4);
    // The radio buttons share the parent g4, so Qt keeps them exclusive. Not printing is the
    // choice if the user changes nothing.
    cxRadioNichtDrucken->setChecked(true);
    for (QRadioButton *b : {cxRadioNichtDrucken, cxRadioVorschau, cxRadioDrucken})
        g4l->addWidget(b);
    s3->addWidget(g4);
    s3->addStretch(1);

    // "Es werden": the verb agrees with the plural.
    QVBoxLayout *s4 = seite(QStringLiteral("Zusammenfassung"),
                            QStringLiteral("Es werden nun neue Mahnungen mit den folgenden Einstellungen erstellt."));
    cxMemoZusammenfassung = new QTextEdit(this);
    cxMemoZusammenfassung->setAcceptRichText(false);
    cxMemoZusammenfassung->setReadOnly(true);
    s4->addWidget(cxMemoZusammenfassung, 1);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ButtonZurueck = new QPushButton(QStringLiteral("Zurück"), this);
    ButtonWeiter = new QPushButton(QStringLiteral("Weiter"), this);
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    for (QPushButton *b : {ButtonZurueck, ButtonWeiter, ButtonSpeichern, ButtonAbbrechen}) {
        // In a dialog Qt makes push buttons auto-default, so Return could press whichever has the
        // focus. With this off, seiteZeigen alone decides what Return does.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    haupt->addLayout(knoepfe);
    ButtonZurueck->setShortcut(QKeySequence(Qt::Key_F7));
    ButtonWeiter->setShortcut(QKeySequence(Qt::Key_F8));
    ButtonSpeichern->setShortcut(QKeySequence(Qt::Key_F10));
    ButtonAbbrechen->setShortcut(QKeySequence(Qt::Key_F11));
    connect(ButtonZurueck, &QPushButton::clicked, this, &TFO_MahnungNeu01::Zurueck);
    connect(ButtonWeiter, &QPushButton::clicked, this, &TFO_MahnungNeu01::Weiter);
    connect(ButtonSpeichern, &QPushButton::clicked, this, &TFO_MahnungNeu01::Speichern);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    connect(cxCheckAbweichend, &QCheckBox::toggled, this, [this] { abweichendFreigeben(); });
    abweichendFreigeben();

    // Comes last because it touches the step labels and all navigation buttons, which must exist
    // by then.
    seiteZeigen(0);
}

TFO_MahnungNeu01::~TFO_MahnungNeu01()
{
    // The grids are children of the window and still exist in this destructor body, so their
    // layouts can be read and stored here, after a cancel as well as after saving.
    for (grid::GridControl *g : {cxGridRechnungen, cxGridMahnungen})
        FormGridLayoutSpeichern(this, g);
}

namespace {

// One column of a list: field, caption, and whether it shows (hidden ones can be chosen).
struct Spalte
{
    const char *feld;
    const char *titel;
    bool gezeigt = true;
};

// A list of the wizard on the data module's rows, in its group box.
grid::GridView *listeAnlegen(QWidget *gruppe, const QString &name, MahnungsVorgangsModell *model, const documents::DocumentKindTraits &art,
                             std::initializer_list<Spalte> spalten)
{
    auto *g = new grid::GridControl(gruppe);
    g->setObjectName(name);
    // The grid owns the model and deletes it with itself. The rows are not copied along: the model
    // was built on a list of the data module, which has to live longer than the grid.
    model->setParent(g);
    grid::GridView *view = g->addView(grid::ViewKind::DBTable, name + QStringLiteral("DBTableView"));
    // The editor of a column follows from its field name. A new field ending in _DATE gets a date
    // column without further code, while other special kinds need a branch here.
    for (const Spalte &s : spalten) {
        const QString feld = QString::fromLatin1(s.feld);
        grid::GridColumn *c = view->addColumn(view->name() + feld, feld, QString::fromUtf8(s.titel));
        c->setVisible(s.gezeigt);
        if (feld == QLatin1String("SELECTED")) {
            c->setEditorKind(grid::EditorKind::CheckBox);
            c->editor().immediatePost = true;
            c->setWidth(60);
        } else if (feld.endsWith(QLatin1String("_DATE"))) {
            // Applies to INVOICE_DATE, DUNNING_DATE and NEXT_DUNNING_DATE.
            c->setEditorKind(grid::EditorKind::Date);
        } else if (feld == QLatin1String("PAYMENT_STATE")) {
            ZustandsZeichenSetzen(c, 10, 20, 30);
            c->setHeaderHint(QStringLiteral("Zahlungsstatus"));
            c->setWidth(30);
        } else if (feld == QLatin1String("ID") || feld == QLatin1String("CONTACTID") || feld == QLatin1String("INVOICEID")) {
            // The key columns are present but cannot be brought in by the user. ID is needed as
            // the key field of the view.
            c->setVisibleForCustomization(false);
        }
    }
    view->setDataModel(model);
    view->setKeyFieldName(QStringLiteral("ID"));
    view->setGroupByBox(false);
    view->setFilterRowVisible(true);
    view->setColumnAutoWidth(true);
    // Only the tick column takes edits (the model refuses the others).
    view->editing = true;
    view->caseInsensitive = true;
    g->setActiveView(view);
    // Amounts by the kind's right, _LC and _FC alike; foreign amounts in their row's currency.
    documenteditors::VorgangsLookupSpaltenEinrichten(view, art);
    documenteditors::VorgangsBetragsSpaltenEinrichten(view, art, false);
    auto *box = new QVBoxLayout(gruppe);
    box->addWidget(g, 1);
    return view;
}

} // namespace

// Builds both lists, then grouping, saved layouts, links and popup menus, in that order. The later
// steps look up the grids and layouts that listeAnlegen has put into the two boxes.
void TFO_MahnungNeu01::listenAnlegen(QWidget *seite1, QWidget *seite2)
{
    cxGridRechnungenView =
        listeAnlegen(seite1, QStringLiteral("cxGridRechnungen"),
                     new MahnungsVorgangsModell(m_dm.OffeneRechnungen, MahnungsVorgangsModell::Liste::Rechnungen),
                     *documents::VorgangsArtTraits(3),
                     {{"SELECTED", "Auswahl"}, {"PAYMENT_STATE", "Z"}, {"INVOICENO", "Nr."}, {"INVOICE_DATE", "Datum"},
                      {"USER_NAME1", "SB Nachname"}, {"NAME1", "Nachname"}, {"STREET", "Straße"}, {"CITY", "Ort"},
                      {"PERSON_NAME1", "AP Nachname"}, {"TOTALNET_LC", "Nettobetrag"}, {"TOTALGROSS_REDUCED_LC", "Bruttobetrag"},
                      {"CURRENCY", "Fremdwährung", false}, {"TOTALNET_FC", "Nettobetrag (FW)", false},
                      {"TOTALGROSS_REDUCED_FC", "Bruttobetrag (FW)", false}, {"INVOICE_DUNNING_STATE", "Mahnung"}, {"ID", "ID", false},
                      {"CONTACTID", "CONTACTID", false}});
    cxGridMahnungenView =
        listeAnlegen(seite2, QStringLiteral("cxGridMahnungen"),
                     new MahnungsVorgangsModell(m_dm.Mahnungen, MahnungsVorgangsModell::Liste::Mahnungen), *documents::VorgangsArtTraits(5),
                     {{"SELECTED", "Auswahl"}, {"DUNNINGNO", "Nr."}, {"DUNNING_DATE", "Datum"}, {"DUNNING_LEVEL", "Stufe"},
                      {"USER_NAME1", "SB Nachname"}, {"NAME1", "Nachname"}, {"CITY", "Stadt"}, {"PERSON_NAME1", "AP Nachname"},
                      {"TOTALGROSS_LC", "Bruttobetrag"}, {"TOTALGROSS_DEPOSIT_REDUCED_LC", "Noch zu zahlen"},
                      {"CURRENCY", "Fremdwährung", false}, {"TOTALGROSS_FC", "Bruttobetrag (FW)", false},
                      {"NEXT_DUNNING_DATE", "Nächste Mahnung am"}, {"ID", "ID", false}, {"INVOICEID", "INVOICEID", false}});
    // Each box holds exactly one grid at this point, so the search by type finds the right one.
    cxGridRechnungen = seite1->findChild<grid::GridControl *>();
    cxGridMahnungen = seite2->findChild<grid::GridControl *>();

    // The invoices by their due state, "heute fällig" before "demnächst fällig"; the letters by
    // the day their next level is due.
    grid::GridColumn *faellig = cxGridRechnungenView->columnByFieldName(QStringLiteral("INVOICE_DUNNING_STATE"));
    cxGridRechnungenView->groupBy(faellig);
    // Sorting is by the text itself. "heute fällig" comes after "demnächst fällig" in the
    // alphabet, so descending order puts the due invoices on top; other wording could turn this
    // round.
    faellig->setSortOrder(grid::soDescending);
    cxGridMahnungenView->groupBy(cxGridMahnungenView->columnByFieldName(QStringLiteral("NEXT_DUNNING_DATE")));
    for (grid::GridControl *g : {cxGridRechnungen, cxGridMahnungen}) {
        // Loaded after the default grouping and sorting, so a layout the user has stored is
        // applied on top of them. Expanding comes afterwards, when the groups are settled.
        FormGridLayoutLaden(this, g);
        g->activeView()->expandAll();
    }

    // The selection actions work on the page shown; their links stand on both pages, and the
    // numeric keypad's "+" and "-" reach them anywhere in the window.
    auto *l1 = static_cast<QVBoxLayout *>(seite1->layout());
    // The cast relies on listeAnlegen having set a QVBoxLayout on the box.
    auto *l2 = static_cast<QVBoxLayout *>(seite2->layout());
    auto *v1 = new QHBoxLayout;
    ferolt::ui::addActionLink(v1, this, QStringLiteral("Alle auswählen"), ActionAlleAuswaehlen);
    ferolt::ui::addActionLink(v1, this, QStringLiteral("Alle zurücksetzen"), ActionAlleZuruecksetzen);
    ferolt::ui::addActionLink(v1, this, QStringLiteral("+ Auswahl aktivieren"), ActionAuswahlAktivieren);
    ferolt::ui::addActionLink(v1, this, QStringLiteral("- Auswahl deaktivieren"), ActionAuswahlDeaktivieren);
    v1->addStretch(1);
    l1->addLayout(v1);
    l1->addWidget(new QLabel(
        QStringLiteral("Zahlungsstatus:   %1 offen   %2 teilweise bezahlt").arg(ZustandsZeichenOffen(), ZustandsZeichenTeilweise()), seite1));
    auto *v2 = new QHBoxLayout;
    // The second page shows the same four actions as the first. One trigger therefore serves both
    // pages, and aktuellesGrid decides which list it changes.
    for (QAction *a : {ActionAlleAuswaehlen, ActionAlleZuruecksetzen, ActionAuswahlAktivieren, ActionAuswahlDeaktivieren})
        ferolt::ui::addActionLink(v2, this, a);
    v2->addStretch(1);
    l2->addLayout(v2);
    ferolt::ui::KeypadSelectionKeys::install(this, ActionAuswahlAktivieren, ActionAuswahlDeaktivieren);
    connect(ActionAlleAuswaehlen, &QAction::triggered, this, [this] { AlleSetzen(true); });
    connect(ActionAlleZuruecksetzen, &QAction::triggered, this, [this] { AlleSetzen(false); });
    connect(ActionAuswahlAktivieren, &QAction::triggered, this, [this] { AuswahlSetzen(true); });
    connect(ActionAuswahlDeaktivieren, &QAction::triggered, this, [this] { AuswahlSetzen(false); });

    // The popup: "Druckvorschau anzeigen..." (page 1 only) and the shared view options.
    ActionDruckvorschau = new QAction(QStringLiteral("Druckvorschau anzeigen..."), this);
    connect(ActionDruckvorschau, &QAction::triggered, this, &TFO_MahnungNeu01::Druckvorschau);
    // One helper serves both grids. It starts on the invoices and is pointed at the right grid
    // each time a popup opens.
    m_gridActions = std::make_unique<TGridActionsBereitstellen>(cxGridRechnungen);
    for (grid::GridControl *g : {cxGridRechnungen, cxGridMahnungen}) {
        auto *menu = new QMenu(g);
        g->setPopupMenu(menu);
        // The menu is filled at the moment it opens, so its entries match the page shown.
        connect(menu, &QMenu::aboutToShow, this, [this, g] { popupZeigen(g); });
    }
}

// Empties and refills the menu of the grid that was clicked. Without clearing, the entries would
// pile up with each opening.
void TFO_MahnungNeu01::popupZeigen(grid::GridControl *g)
{
    QMenu *menu = g->popupMenu();
    menu->clear();
    // The preview works on the invoice list, so on the letters' page the entry is visible but
    // disabled.
    ActionDruckvorschau->setEnabled(cxPageControl->currentIndex() == 0);
    menu->addAction(ActionDruckvorschau);
    menu->addSeparator();
    menu->addMenu(QStringLiteral("Ansicht-Optionen"));
    // "Offene" spelled right (once "Offnene").
    m_gridActions->AktualisiereGridZeiger(g, QStringLiteral("Offene Rechnungen"), daRechnungen);
    m_gridActions->gabUebersichtsArt = uaRechnungen;
    // As an editor's grid prints, but fitted to the page.
    EditorGridDruckOptionenSetzen(m_gridActions->gabDruckOptionen);
    m_gridActions->gabDruckOptionen.AufSeiteEinpassen = true;
    TGridActionsAnsichtsOptionen o;
    AnsichtsOptionenAlleAktivieren(o);
    // Has to follow the call that switches all view options on, or it would be overwritten.
    o.Tabellenfilter = false;
    m_gridActions->ErgaenzeMenuEintraege(o);
}

// Null on the options and summary pages. The selection methods then return at once, so the
// keypad's "+" and "-" change no ticks there.
grid::GridControl *TFO_MahnungNeu01::aktuellesGrid() const
{
    const int s = cxPageControl->currentIndex();
    return s == 0 ? cxGridRechnungen : s == 1 ? cxGridMahnungen : nullptr;
}

// Builds one set of option fields with the firm's settings as starting values and returns the
// pointers to them. The window owns the widgets through their parents; the returned struct owns
// nothing.
TFO_MahnungNeu01::TMahnOptionenFelder TFO_MahnungNeu01::optionenGruppeErzeugen(const QString &Titel, bool MitErhoehen)
{
    TMahnOptionenFelder f;
    f.Gruppe = new QGroupBox(Titel, this);
    auto *l = new QVBoxLayout(f.Gruppe);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Mahnstufe:"), f.Gruppe));
    f.Mahnstufe = new QComboBox(f.Gruppe);
    zeile->addWidget(f.Mahnstufe, 1);
    f.GebuehrLabel = new QLabel(QStringLiteral("Mahngebühr:"), f.Gruppe);
    zeile->addWidget(f.GebuehrLabel);
    // Fee and rates read "7,50" and "7.50" alike: Qt's German reading took "7.50" for 750.
    f.Gebuehr = new ferolt::ui::DecimalSpinBox(f.Gruppe);
    f.Gebuehr->setRange(0, 1e9);
    f.Gebuehr->setDecimals(2);
    zeile->addWidget(f.Gebuehr);
    f.Versch = new QLabel(QStringLiteral("versch."), f.Gruppe);
    zeile->addWidget(f.Versch);
    l->addLayout(zeile);
    const TGrundEinstellungen *g = grund();
    f.Zinsen = new QCheckBox(QStringLiteral("Verzugszinsen aktivieren"), f.Gruppe);
    // Without settings interest starts switched off and both rates start at 0.
    f.Zinsen->setChecked(g && g->Verzugszinsen.Aktiv);
    l->addWidget(f.Zinsen);
    auto *zinsen = new QHBoxLayout;
    f.ZinsPrivatLabel = new QLabel(QStringLiteral("Zinssatz für Privatkunden:"), f.Gruppe);
    zinsen->addWidget(f.ZinsPrivatLabel);
    f.ZinsPrivat = new ferolt::ui::DecimalSpinBox(f.Gruppe);
    f.ZinsPrivat->setSuffix(QStringLiteral(" %"));
    f.ZinsPrivat->setValue(g ? g->Verzugszinsen.ZinssatzPrivatkunden : 0);
    zinsen->addWidget(f.ZinsPrivat);
    f.ZinsGeschaeftlichLabel = new QLabel(QStringLiteral("Zinssatz für Geschäftskunden:"), f.Gruppe);
    zinsen->addWidget(f.ZinsGeschaeftlichLabel);
    f.ZinsGeschaeftlich = new ferolt::ui::DecimalSpinBox(f.Gruppe);
    f.ZinsGeschaeftlich->setSuffix(QStringLiteral(" %"));
    f.ZinsGeschaeftlich->setValue(g ? g->Verzugszinsen.ZinssatzGeschaeftskunden : 0);
    zinsen->addWidget(f.ZinsGeschaeftlich);
    l->addLayout(zinsen);
    f.Sammel = new QCheckBox(QStringLiteral("Sammelmahnung erstellen"), f.Gruppe);
    l->addWidget(f.Sammel);
    // Without settings the level box stays empty. Its value then reads as 0, which is treated as
    // no fixed level.
    if (g) {
        ui::PickItemList items;
        g->MahnstufenComboboxFuellen(items, QString(), MitErhoehen);
        for (const ui::PickItem &i : items.items())
            f.Mahnstufe->addItem(i.description, i.value);
    }
    // The deviating options start at level 1.
    if (!MitErhoehen)
        f.Mahnstufe->setCurrentIndex(std::max(0, f.Mahnstufe->findData(1)));
    // The handler needs its own copy, as f is local and gone when the signal arrives. The pointers
    // inside stay valid as long as the window lives.
    const TMahnOptionenFelder kopie = f;
    connect(f.Mahnstufe, &QComboBox::currentIndexChanged, this, [this, kopie] { stufeGewaehlt(kopie); });
    connect(f.Zinsen, &QCheckBox::toggled, this, [this] { abweichendFreigeben(); });
    // The start value was set before the signal was connected, so fee and enabled state are
    // brought into line once by hand.
    stufeGewaehlt(f);
    return f;
}

// The one place that settles which option fields can be used. The check box, the interest boxes
// and the level boxes all lead here, so the rules cannot overwrite each other in varying order.
void TFO_MahnungNeu01::abweichendFreigeben()
{
    // The null tests are for calls made while the constructor is still building:
    // optionenGruppeErzeugen gets here before the check box and the group's fields have been
    // assigned.
    const bool abweichend = cxCheckAbweichend && cxCheckAbweichend->isChecked();
    for (const TMahnOptionenFelder *f : {&Allgemein, &Abweichend}) {
        if (!f->Gruppe)
            continue;
        const bool an = f == &Allgemein || abweichend;
        // First the whole group is switched, then rates and fee are narrowed below. The other way
        // round this loop would enable them again.
        for (QWidget *w : f->Gruppe->findChildren<QWidget *>())
            w->setEnabled(an);
        for (QWidget *w : {static_cast<QWidget *>(f->ZinsPrivat), static_cast<QWidget *>(f->ZinsGeschaeftlich),
                           static_cast<QWidget *>(f->ZinsPrivatLabel), static_cast<QWidget *>(f->ZinsGeschaeftlichLabel)})
            w->setEnabled(an && f->Zinsen->isChecked());
        // A fee can be entered for a fixed level alone. Without one, each letter may reach a
        // different level with a different fee.
        f->Gebuehr->setEnabled(an && f->Mahnstufe->currentData().toInt() >= 1);
        f->GebuehrLabel->setEnabled(f->Gebuehr->isEnabled());
    }
}

// A fixed level shows the fee field and fills it with the fee configured for that level; otherwise
// "versch." takes its place. Choosing another level replaces a fee typed in before, so the amount
// has to be entered after the level.
void TFO_MahnungNeu01::stufeGewaehlt(const TMahnOptionenFelder &f)
{
    const int stufe = f.Mahnstufe->currentData().toInt();
    const bool fest = stufe >= 1;
    f.Gebuehr->setEnabled(fest);
    f.Gebuehr->setVisible(fest);
    f.Versch->setVisible(!fest);
    if (const TGrundEinstellungen *g = grund(); g && fest)
        f.Gebuehr->setValue(g->HoleMahnStufeZuNummer(stufe).Gebuehr);
    abweichendFreigeben();
}

// Shows the marked invoices in the preview, not the ticked ones. It runs in the wizard's
// transaction and leaves no locks behind except those the wizard had already taken.
void TFO_MahnungNeu01::Druckvorschau()
{
    if (cxPageControl->currentIndex() != 0)
        return;
    // Asks for the right to preview invoices, which is separate from the right to create letters.
    if (!recht(QStringLiteral("xRechnungen_VorschauAnzeigen"))) {
        MeldungFehlendeRechte();
        return;
    }
    const auto &vorschau = outputHooks().VorgangsVorschauAnzeigen;
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    db::FbTransaction *t = m_dm.IB_TransactionMahnung();
    if (!t->isActive())
        t->start();
    TVorschauVorgangsListe liste;
    // The indexes refer to the model's records and are used directly on OffeneRechnungen, so the
    // model must keep the order of that list. Indexes outside the list are ignored.
    for (int i : cxGridRechnungenView->selectedRecordIndexes()) {
        if (i < 0 || i >= m_dm.OffeneRechnungen.size())
            continue;
        const TAusgewaehlterMahnungsVorgang &r = m_dm.OffeneRechnungen[i];
        TVorschauVorgaenge v;
        v.ID = r.VorgangsID;
        v.Art = TVorgangsArt(3);
        v.Bezeichnung = QStringLiteral("Rechnung");
        v.Nummer = r.VorgangsNummer;
        v.Datum = r.Datum;
        v.Nachname = r.Name;
        // An invoice the wizard already holds stays its own; one held elsewhere is shown read-only.
        v.SchreibGeschuetzt = !r.DatensatzSperreLoeschen && haupt
                              && haupt->DatenSatzInBearbeitung(t, QStringLiteral("MOV_INVOICES"), r.VorgangsID, false, false) == 1;
        liste << v;
    }
    // The first marked invoice is shown first and the whole list goes along. Without marked rows
    // or without a preview hook nothing opens.
    if (!liste.isEmpty() && vorschau)
        vorschau(TVorgangsArt(3), liste.first().ID, false, liste);
    // The check above locks an invoice that was free, so that lock is removed again here. Invoices
    // held elsewhere were read-only and are left alone, and those the wizard held before keep
    // their lock for the later run.
    if (haupt)
        for (int i = 0; i < liste.size(); ++i) {
            const auto treffer = std::find_if(m_dm.OffeneRechnungen.cbegin(), m_dm.OffeneRechnungen.cend(),
                                              [&](const TAusgewaehlterMahnungsVorgang &r) { return r.VorgangsID == liste[i].ID; });
            if (!liste[i].SchreibGeschuetzt && treffer != m_dm.OffeneRechnungen.cend() && !treffer->DatensatzSperreLoeschen)
                haupt->LoescheSperrDatensatz(QStringLiteral("MOV_INVOICES"), liste[i].ID);
        }
}

// Sets or clears the tick of the marked rows on the page shown. Marked rows and ticks are two
// things: the marks say where to act, the ticks what will be dunned.
void TFO_MahnungNeu01::AuswahlSetzen(bool An)
{
    grid::GridControl *g = aktuellesGrid();
    if (!g)
        return;
    grid::GridView *v = g->activeView();
    // A tick builds the rows anew; the marks stay for the next key.
    TGridAuswahlSpeichern markiert;
    markiert.AusgewaehlteDatensaetzeSpeichern(g);
    static_cast<MahnungsVorgangsModell *>(v->dataModel())->AuswahlSetzen(An, v->selectedRecordIndexes());
    markiert.AuswahlWiederherstellen(g);
}

// Ticks or unticks the whole list shown. Focus and marked rows are saved before and put back
// afterwards, because the change rebuilds the rows.
void TFO_MahnungNeu01::AlleSetzen(bool An)
{
    grid::GridControl *g = aktuellesGrid();
    if (!g)
        return;
    grid::GridView *v = g->activeView();
    // Remembered as a record index, since the visible row number also depends on the groups. It is
    // turned back into a row after the update; a value below 0 means nothing had the focus.
    const int fokus = v->focusedRecordIndex();
    TGridAuswahlSpeichern markiert;
    markiert.AusgewaehlteDatensaetzeSpeichern(g);
    // Brackets the change so that the view is brought up to date once for all rows. The matching
    // endUpdate must come before the focus is set.
    v->beginUpdate();
    static_cast<MahnungsVorgangsModell *>(v->dataModel())->AlleSetzen(An);
    v->endUpdate();
    if (fokus >= 0)
        v->setFocusedRowIndex(v->recordRowIndex(fokus));
    markiert.AuswahlWiederherstellen(g);
}

// Every change of page goes through here, so step marks, buttons and summary stay in line with the
// page. Seite must lie between 0 and 3.
void TFO_MahnungNeu01::seiteZeigen(int Seite)
{
    cxPageControl->setCurrentIndex(Seite);
    for (int i = 0; i < 4; ++i) {
        QFont f = cxLabelSchritt[i]->font();
        f.setBold(i == Seite);
        cxLabelSchritt[i]->setFont(f);
        cxImageSchritt[i]->setText(i == Seite ? QStringLiteral("▶") : QStringLiteral("○"));
    }
    ButtonZurueck->setEnabled(Seite > 0);
    ButtonWeiter->setEnabled(Seite < 3);
    // Weiter and Speichern take turns: the first is visible up to the options page, the second on
    // the summary.
    ButtonWeiter->setVisible(Seite < 3);
    ButtonSpeichern->setVisible(Seite == 3);
    // Return in a field goes on to the next step, on the summary it saves, as in every wizard.
    ButtonWeiter->setDefault(Seite < 3);
    ButtonSpeichern->setDefault(Seite == 3);
    if (Seite == 3) {
        // Built anew at each arrival, since the user may have gone back and changed ticks or
        // options.
        zusammenfassungErstellen();
        const bool rechnungen = std::any_of(m_dm.OffeneRechnungen.cbegin(), m_dm.OffeneRechnungen.cend(),
                                            [](const TAusgewaehlterMahnungsVorgang &v) { return v.Ausgewaehlt; });
        // Saving needs at least one ticked invoice or one ticked letter that can really be raised.
        // If the single tick is on a level 3 letter and the target is 2, the count is 0 and the
        // button stays disabled.
        ButtonSpeichern->setEnabled(rechnungen || m_dm.UeberspringenBestimmen(cxComboMahnstufe->currentData().toInt()) > 0);
    }
}

void TFO_MahnungNeu01::Weiter()
{
    const int s = cxPageControl->currentIndex();
    // Keeps the page index within the four pages should the action be triggered on the last one.
    if (s >= 3)
        return;
    seiteZeigen(s + 1);
}

void TFO_MahnungNeu01::Zurueck()
{
    const int s = cxPageControl->currentIndex();
    if (s <= 0)
        return;
    seiteZeigen(s - 1);
}

// Reads the options for one of the two passes. The deviating group is used for invoices alone, and
// for them only while its box is ticked; in the other cases the general values are returned, so
// both calls in Speichern then give equal options.
TMahnOptionen TFO_MahnungNeu01::MahnOptionenLesen(bool FuerRechnungen) const
{
    const TMahnOptionenFelder &f = FuerRechnungen && cxCheckAbweichend->isChecked() ? Abweichend : Allgemein;
    TMahnOptionen o;
    o.StandardMahnoptionenVerwenden = false;
    // A negative value from the level box passes through unchanged and means raising without a
    // fixed target.
    o.MahnStufe = std::int8_t(f.Mahnstufe->currentData().toInt());
    o.MahnGebuehr = f.Gebuehr->value();
    o.VerzugszinsenBerechnen = f.Zinsen->isChecked();
    o.ZinssatzPrivat = float(f.ZinsPrivat->value());
    o.ZinssatzGeschaeftlich = float(f.ZinsGeschaeftlich->value());
    o.SammelMahnungAktiv = f.Sammel->isChecked();
    return o;
}

// Not printing is the answer whenever neither of the other two buttons is set. MahnungNeu passes
// the result on to its caller; nothing is printed here.
TVorgangsDruckOptionen TFO_MahnungNeu01::Druckoption() const
{
    return cxRadioDrucken->isChecked() ? vdoDirektdruck : cxRadioVorschau->isChecked() ? vdoSeitenvorschau : vdoNichtDrucken;
}

// Describes what Speichern would do now, using the same counts and the same choice of option
// group. Letters that the target level rules out are left out, so the number can be lower than the
// ticks on the second page.
void TFO_MahnungNeu01::zusammenfassungErstellen()
{
    const int stufe = cxComboMahnstufe->currentData().toInt();
    const int mahnungen = m_dm.UeberspringenBestimmen(stufe);
    const int rechnungen = int(std::count_if(m_dm.OffeneRechnungen.cbegin(), m_dm.OffeneRechnungen.cend(),
                                             [](const TAusgewaehlterMahnungsVorgang &v) { return v.Ausgewaehlt; }));
    QStringList z;
    // Writes the option lines for one part and chooses the group exactly as MahnOptionenLesen
    // does. The two must stay alike, or the summary would announce other values than those used.
    const auto optionen = [&](bool fuerRechnungen) {
        const TMahnOptionenFelder &f = fuerRechnungen && cxCheckAbweichend->isChecked() ? Abweichend : Allgemein;
        const int s = f.Mahnstufe->currentData().toInt();
        z << QStringLiteral("Mahnstufe: %1%2").arg(QStringLiteral("\t"), f.Mahnstufe->currentText());
        // Without a fixed level the fee depends on the level each letter reaches, so no single
        // amount can be named.
        z << (s < 0 ? QStringLiteral("Mahngebühr: %1unterschiedlich").arg(QStringLiteral("\t"))
                    : QStringLiteral("Mahngebühr: %1%2").arg(QStringLiteral("\t"), gebuehrText(f.Gebuehr->value())));
        if (f.Zinsen->isChecked()) {
            z << QString() << QStringLiteral("Es werden folgende Verzugszinsen berechnet:");
            z << QStringLiteral("Für Privatkunden: \t\t%1 %").arg(ferolt::format::formatFixed(f.ZinsPrivat->value(), 2));
            z << QStringLiteral("Für Geschäftskunden: \t%1 %").arg(ferolt::format::formatFixed(f.ZinsGeschaeftlich->value(), 2));
        }
    };
    const QString linie(78, QLatin1Char('_'));
    if (rechnungen > 0) {
        z << (rechnungen == 1 ? QStringLiteral("Es ist eine Rechnung ausgewählt") : QStringLiteral("Es sind %1 Rechnungen ausgewählt.").arg(rechnungen));
        z << QString()
          << (rechnungen == 1 ? QStringLiteral("Für diese Rechnung wird nun eine Mahnung mit folgenden Optionen erstellt:")
                              : QStringLiteral("Für diese Rechnungen werden nun Mahnungen mit folgenden Optionen erstellt:"))
          << QString();
        optionen(true);
        // The dividing line is needed only when a part about letters follows the one about
        // invoices.
        if (mahnungen > 0)
            z << QString() << linie << QString();
    }
    if (mahnungen > 0) {
        z << (mahnungen == 1 ? QStringLiteral("Es ist eine Mahnung ausgewählt") : QStringLiteral("Es sind %1 Mahnungen ausgewählt.").arg(mahnungen));
        z << QString()
          << (mahnungen == 1 ? QStringLiteral("Für diese Mahnung wird nun die Mahnstufe mit folgenden Optionen erhöht:")
                             : QStringLiteral("Für diese Mahnungen wird nun die Mahnstufe mit folgenden Optionen erhöht:"))
          << QString();
        optionen(false);
    }
    // The print choice is mentioned only if something will be created; otherwise a single sentence
    // says that nothing was chosen.
    if (rechnungen > 0 || mahnungen > 0) {
        z << QString() << linie;
        const TVorgangsDruckOptionen d = Druckoption();
        z << (d == vdoDirektdruck ? QStringLiteral("Die Mahnungen werden nach der Erstellung direkt gedruckt.")
              : d == vdoSeitenvorschau ? QStringLiteral(" Die Mahnungen werden nach der Erstellung in der Druckvorschau angezeigt.")
                                       : QStringLiteral("Die Mahnungen werden nach der Erstellung nicht gedruckt."));
    } else {
        z << QStringLiteral("Es wurden weder Rechnungen noch Mahnungen zur Weiterverarbeitung ausgewählt.");
    }
    ui::setSummaryLines(cxMemoZusammenfassung, z);
}

// Checks the right, renews the skip marks, takes the locks and then creates the letters. If a lock
// fails, the window stays open with its ticks, so the user can remove the blocked record or try
// again.
void TFO_MahnungNeu01::Speichern()
{
    if (!recht(QStringLiteral("xMahnungen_Neu"))) {
        MeldungFehlendeRechte();
        return;
    }
    // The marks depend on the target level, so they are set from the current choice just before
    // use.
    m_dm.UeberspringenBestimmen(cxComboMahnstufe->currentData().toInt());
    if (!m_dm.AuswahlSperrenUndPruefen())
        return;
    // The first argument is for raised letters, the second for invoices. The window is accepted
    // even if no letter came about; the caller then receives an empty list.
    ErstellteMahnungen = m_dm.MahnungenErstellen(MahnOptionenLesen(false), MahnOptionenLesen(true));
    accept();
}

// ---- entry

int MahnungNeu(db::FbTransaction *Transaktion, const documents::TVorgangsEintraege &Vorauswahl, QList<std::int32_t> &ErstellteMahnungen,
               TVorgangsDruckOptionen &Druckoption)
{
    // Emptied before the rights check, so the caller never finds old IDs after a refusal or a
    // cancel.
    ErstellteMahnungen.clear();
    if (!recht(QStringLiteral("xMahnungen_Neu"))) {
        MeldungFehlendeRechte();
        return -2;
    }
    // Guards the caller's transaction alone. The letters are committed in the data module's own
    // transaction, so undoing this savepoint does not take them back.
    std::unique_ptr<db::SavepointScope> punkt;
    if (Transaktion)
        punkt = std::make_unique<db::SavepointScope>(Transaktion, QStringLiteral("MahnungNeu"));
    // Declared before the window and therefore destroyed after it. The grid models work on its
    // lists, and its destructor frees the locks.
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen(Vorauswahl);
    // Stays -2 after a cancel. An accepted run gives the number of letters created, which can be
    // 0, so callers should test for a value below 0 and not for 0.
    int ergebnis = -2;
    {
        TFO_MahnungNeu01 fenster(dm);
        // IDs and print choice are copied out here, before the block ends and the window is
        // destroyed. After a cancel Druckoption keeps the caller's value.
        if (fenster.exec() == QDialog::Accepted) {
            ErstellteMahnungen = fenster.ErstellteMahnungen;
            Druckoption = fenster.Druckoption();
            ergebnis = int(ErstellteMahnungen.size());
        }
    }
    if (punkt) {
        // An accepted run keeps the savepoint even with 0 letters; a cancel restores the caller's
        // transaction to its state at the start.
        if (ergebnis >= 0)
            punkt->keep();
        else
            punkt->undo();
    }
    return ergebnis;
}

} // namespace ferolt::dunning
