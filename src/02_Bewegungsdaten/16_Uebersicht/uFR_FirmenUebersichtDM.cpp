/*
 * Gathers what the start page shows and holds it in plain row vectors that the page reads
 * afterwards. The refresh methods clear and refill a vector of their own, mostly through one
 * long-lived read-only transaction, so they can run independently and repeatedly. Figures and
 * state rows are kept only where the user holds the right to the list behind them. Appointments
 * work in two steps: a wide time window is loaded once, then shorter ranges and single days are
 * answered from memory. Dates derive from one replaceable clock.
 */
#include "uFR_FirmenUebersichtDM.h"

#include "evaluations/uFO_ListenUndAuswertungenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/WorkAreas.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/format/NumberFormat.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ferolt::startpage {

namespace {

// Columns as used below: the document kind, its area, the state column and the table. The order
// here is the order of the state rows. A further kind also needs a case in statusName and a right
// in areaRight; without the first its label stays empty, without the second its rows are left out.
constexpr TStatusArt StatusArten[] = {
    {0, iabAngebote, "OFFER_STATE", "MOV_OFFERS", "Angebote"},
    {1, iabAuftraege, "ORDER_STATE", "MOV_ORDERS", "Aufträge"},
    {2, iabLieferscheine, "DELIVERY_STATE", "MOV_DELIVERIES", "Lieferscheine"},
    {6, iabBriefe, "LETTER_STATE", "MOV_LETTERS", "Briefe"},
    {8, iabPreisanfragen, "PRICEINQUIRY_STATE", "MOV_PRICE_INQUIRIES", "Preisanfragen"},
};

// An area the main window does not know gives an empty title, so a label built from it would read
// "Offene :".
QString bereichTitel(int bereich)
{
    const Arbeitsbereich *a = ArbeitsbereichZuIndex(bereich);
    return a ? a->Titel : QString();
}

const TGrundEinstellungen *grund() { return AktiveGrundEinstellungen(); }



QString statusName(int art, int status)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    // Without loaded lookup lists the row still appears, labelled with the bare number, for
    // instance "3".
    if (!l)
        return QString::number(status);
    switch (art) {
    case 0: return l->ksdAngebotsStatuus.NameZuID(status);
    case 1: return l->ksdAuftragsStatuus.NameZuID(status);
    case 2: return l->ksdLieferscheinStatuus.NameZuID(status);
    case 6: return l->ksdBriefStatuus.NameZuID(status);
    case 8: return l->ksdPreisanfrageStatuus.NameZuID(status);
    default: return {};
    }
}

// An open sales or purchase document: no successor made in any of the other kinds.
QString offenSql(const char *tabelle, const char *info, std::initializer_list<const char *> nachfolger)
{
    // The inner join leaves out a document that has no process info row. Each successor adds one
    // more condition, so all of them must hold: "ORDERS" with MOV_PROCESS_INFO_OFFERS appends "and
    // (MOV_PROCESS_INFO_OFFERS.PROCESS_STATE_ORDERS = 3)". The names go into the text unescaped,
    // so pass literals only.
    QString s = QStringLiteral("select count(%1.ID) from %1 inner join %2 on %1.ID = %2.INSTANCE_ID where (%1.ARCHIV <> -1) and (%1.ID > 0)")
                    .arg(QLatin1String(tabelle), QLatin1String(info));
    for (const char *n : nachfolger)
        s += QStringLiteral(" and (%1.PROCESS_STATE_%2 = 3)").arg(QLatin1String(info), QLatin1String(n));
    return s;
}

// The print mark is a flag (-1/0, never null), so "LOCKED = 0" is "LOCKED <> -1" in a form the
// invoices' index serves; "ID + 0" keeps the key's index from being read whole beside it.
QString ungedrucktSql(const char *tabelle, bool stornierbar)
{
    // The CANCELLED test is added on request only; the callers ask for it for purchase orders and
    // invoices. With false the second placeholder becomes empty and the statement stays valid.
    return QStringLiteral("select count(ID) from %1 where (LOCKED = 0) and (ARCHIV <> -1)%2 and (ID + 0 > 0)")
        .arg(QLatin1String(tabelle), stornierbar ? QStringLiteral(" and (CANCELLED <> -1)") : QString());
}

QString ohneOrderBy(const QString &sql)
{
    // Makes a statement fit to stand in brackets as a derived table that is only counted, where
    // sorting is wasted work. The cut is at the last match, and everything behind it goes too. The
    // match is case-sensitive: a statement spelling it "ORDER BY" comes back unchanged.
    const int i = sql.lastIndexOf(QLatin1String("order by"));
    return i < 0 ? sql : sql.left(i);
}

} // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. A kind not listed, such as 3, gives nullptr.
const TStatusArt *statusKindOf(int art)
{
    for (const TStatusArt &a : StatusArten)
        if (a.art == art)
            return &a;
    return nullptr;
}

// The right a figure or state row's target needs; nullptr for an area the page does not lead to.
const char *areaRight(int bereich)
{
    // An area missing here is refused by areaAllowed, so a new figure stays hidden until its area
    // has a case.
    switch (bereich) {
    case iabAngebote: return "xAngebote_ListeAnzeigen";
    case iabAuftraege: return "xAuftraege_ListeAnzeigen";
    case iabLieferscheine: return "xLieferscheine_ListeAnzeigen";
    case iabRechnungen: return "xRechnungen_ListeAnzeigen";
    case iabBriefe: return "xBriefe_ListeAnzeigen";
    case iabAuswertungenUmsatz: return "xAuswertungen_UmsatzauswertungAnzeigen";
    case iabBestellungen: return "xBestellungen_ListeAnzeigen";
    case iabPreisanfragen: return "xPreisanfragen_ListeAnzeigen";
    case iabAuswertungenRohertrag: return "xAuswertungen_RohgewinnauswertungAnzeigen";
    case iabBestellvorschlaege: return "xBestellvorschlaege_ListeAnzeigen";
    case iabBestandsuebersicht: return "xBestandsuebersicht_ListeAnzeigen";
    case iabAuswertungenAuftragseingang: return "xAuswertungen_AuftragseingangauswertungAnzeigen";
    case iabMahnungen: return "xMahnungen_Neu";
    default: return nullptr;
    }
}

bool rightGranted(const QString &recht)
{
    // Without a rights service nothing is granted: figures and state rows stay out and other
    // users' appointments are hidden.
    const auto &r = gridAktionsDienste().rechtErteilt;
    return r && r(recht);
}

bool areaAllowed(int bereich)
{
    const char *r = areaRight(bereich);
    // Gross profits are sales less purchase prices: only for whom may see the products' prices.
    if (bereich == iabAuswertungenRohertrag && !rightGranted(QStringLiteral("xProdukte_PreiseEinsehen")))
        return false;
    // An area without a right of its own is refused, not allowed. For gross profit this check
    // comes on top of the price right above, so both are needed.
    return r && rightGranted(QLatin1String(r));
}

TFR_FirmenUebersichtDM::TFR_FirmenUebersichtDM(db::FbConnection *verbindung)
    : Verbindung(verbindung ? verbindung : companycontext::require(nullptr).connection)
{
    // Read committed matters because this transaction stays open between refreshes: each new
    // statement sees what others have committed since, where a snapshot would keep showing the
    // state at its start.
    db::TransactionOptions o;
    o.isolation = db::Isolation::ReadCommitted;
    o.readOnly = true;
    IB_TransactionFirmenUebersicht = std::make_unique<db::FbTransaction>(Verbindung, o);
    // A separate transaction, since the one above is read-only. A snapshot keeps its view of the
    // data unchanged for as long as it runs.
    db::TransactionOptions d;
    d.isolation = db::Isolation::Snapshot;
    IB_TransactionMahnungsDruck = std::make_unique<db::FbTransaction>(Verbindung, d);
    m_kalender = std::make_unique<db::FbQuery>(Verbindung, IB_TransactionFirmenUebersicht.get());
    // Only rows touching the shown range: series from before its end, the rest by their times.
    m_kalender->sql() << QStringLiteral("select * ") << QStringLiteral("from MOV_CALENDAR_ENTRIES")
                      << QStringLiteral("where ((ITEMKIND=0) OR (EVENTTYPE=1)) and (ID > 0) and (S_START < :BIS)")
                      << QStringLiteral("  and ((EVENTTYPE = 1) or (FINISH >= :VON) or (S_START >= :VON))")
                      << QStringLiteral("order by S_START;");
    // The storage works on the query through a raw pointer while m_kalender keeps ownership, so
    // the query must outlive it.
    m_speicher = std::make_unique<scheduler::SchedulerStorage>(m_kalender.get());
}

TFR_FirmenUebersichtDM::~TFR_FirmenUebersichtDM()
{
    // Taken down in order of dependence: first the storage that uses the query, then the query,
    // then the transactions. Work still open in the print transaction is discarded, not committed.
    // Exceptions end here because one leaving a destructor would terminate the program.
    try {
        m_speicher.reset();
        if (m_kalender->isOpen())
            m_kalender->close();
        if (IB_TransactionFirmenUebersicht->isActive())
            IB_TransactionFirmenUebersicht->commit();
        if (IB_TransactionMahnungsDruck->isActive())
            IB_TransactionMahnungsDruck->rollback();
    } catch (...) {
    }
}

// Uhr, when set, replaces the system clock. Take the current date from here and not from Qt
// directly, or the figures, the year's turnover and the due letters could refer to different days.
QDateTime TFR_FirmenUebersichtDM::jetzt() const { return Uhr ? Uhr() : QDateTime::currentDateTime(); }

// Runs a statement for its first column in its first row. No row and null both give 0, which
// kennzahlHinzufuegen then treats as nothing to show. Parameter names are given without the colon.
double TFR_FirmenUebersichtDM::zahl(const QString &sql, const QVariantMap &parameter)
{
    db::FbQuery q(Verbindung, IB_TransactionFirmenUebersicht.get());
    q.sql() << sql;
    for (auto it = parameter.begin(); it != parameter.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.open();
    const double v = q.eof() || q.fieldByIndex(0).isNull() ? 0.0 : q.fieldByIndex(0).asDouble();
    q.close();
    return v;
}

// The day's figures are the evaluations' own: credit notes lower the turnover of their date.
double TFR_FirmenUebersichtDM::UmsatzImZeitraum(const QDateTime &von, const QDateTime &bis)
{
    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return ::UmsatzImZeitraum(IB_TransactionFirmenUebersicht.get(), von, bis);
}

double TFR_FirmenUebersichtDM::RohgewinnImZeitraum(const QDateTime &von, const QDateTime &bis)
{
    return ::RohertragImZeitraum(IB_TransactionFirmenUebersicht.get(), von, bis);
}

double TFR_FirmenUebersichtDM::AnstehendeMahnungen()
{
    // The invoices the wizard lists as due today for a first letter, counted on its own statement:
    // an invoice without process info or dunning flag is one it offers too.
    const double erste = zahl(QStringLiteral("select count(*) from (") + ohneOrderBy(ferolt::dunning::TFO_MahnungNeuDM::RechnungenSql())
                                  + QStringLiteral(") where FIRST_DUNNING_DATE <= :DUNNING_DATE"),
                              {{QStringLiteral("DUNNING_DATE"), jetzt()}});
    // Without settings the highest level is 0, and the statement still runs with that value.
    const TGrundEinstellungen *g = grund();
    const int hoechste = g ? g->HoechsteAktiveMahnstufe() : 0;
    // The letters the wizard offers for a next level, counted on the wizard's own statement.
    const double weitere =
        zahl(QStringLiteral("select count(*) from (") + ohneOrderBy(ferolt::dunning::TFO_MahnungNeuDM::MahnungenSql()) + QStringLiteral(")"),
             {{QStringLiteral("HIGHEST_LEVEL"), hoechste}});
    return erste + weitere;
}

void TFR_FirmenUebersichtDM::kennzahlHinzufuegen(int gruppe, int bereich, int status, const QString &label, double betrag)
{
    // A figure shows only to whom its button may open the list behind it. One below zero (a day a
    // credit note outweighs) is shown as the evaluations show it: only a figure of nothing stays out.
    if (std::abs(betrag) < 0.005 || !areaAllowed(bereich))
        return;
    // The ID is the position among the rows kept, not a fixed key: if the first figure is left
    // out, the second gets ID 1. The limit above is half a cent, so 0.004 is dropped while -12.50
    // and a count of 1 stay.
    TKennzahl k;
    k.ID = int(Kennzahlen.size()) + 1;
    k.ENTRY_TYPE = gruppe;
    k.DATA_TYPE = bereich;
    k.STATE = status;
    k.LABEL = label;
    k.AMOUNT = betrag;
    Kennzahlen.push_back(k);
}

int TFR_FirmenUebersichtDM::KennzahlenAktualisieren()
{
    // The figures are worked out before kennzahlHinzufuegen checks the right, so the check decides
    // only whether a row is kept. The order of the calls is the order of the rows. As status, -2
    // goes with open or due documents, -4 with unprinted ones and -1 with the money figures.
    Kennzahlen.clear();
    const QDate heute = jetzt().date();
    // Today runs from midnight to the next midnight: on 14 May from 14 May 00:00 to 15 May 00:00.
    const QDateTime von(heute, QTime(0, 0)), bis(heute.addDays(1), QTime(0, 0));
    kennzahlHinzufuegen(0, iabAuswertungenUmsatz, -1, QStringLiteral("Umsatz heute:"), UmsatzImZeitraum(von, bis));
    kennzahlHinzufuegen(0, iabAuswertungenRohertrag, -1, QStringLiteral("Rohertrag heute:"), RohgewinnImZeitraum(von, bis));
    // The stock values are sums of prices: the stock overview shows them only with the right to see prices.
    if (rightGranted(QStringLiteral("xProdukte_PreiseEinsehen"))) {
        double ek = 0, vk = 0;
        // One call fills both values. Their rows need two rights, the one for prices tested above
        // and the one for the stock overview tested when the row is added.
        ferolt::processing::ErmittleLagerwert(IB_TransactionFirmenUebersicht.get(), ek, vk);
        kennzahlHinzufuegen(0, iabBestandsuebersicht, -1, QStringLiteral("EK-Warenwert:"), ek);
        kennzahlHinzufuegen(0, iabBestandsuebersicht, -1, QStringLiteral("VK-Warenwert:"), vk);
    }

    const auto offen = [](int b) { return QStringLiteral("Offene %1:").arg(bereichTitel(b)); };
    const auto ungedruckt = [](int b) { return QStringLiteral("Nicht gedruckte %1:").arg(bereichTitel(b)); };
    kennzahlHinzufuegen(1, iabPreisanfragen, -2, offen(iabPreisanfragen),
                        zahl(offenSql("MOV_PRICE_INQUIRIES", "MOV_PROCESS_INFO_PRINQUIR",
                                      {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "PURCHASEORDERS"})));
    kennzahlHinzufuegen(1, iabPreisanfragen, -4, ungedruckt(iabPreisanfragen), zahl(ungedrucktSql("MOV_PRICE_INQUIRIES", false)));
    // Open is judged by the delivery state here, from 10 to 20 with both ends included, and not by
    // missing successors as for the price inquiries.
    kennzahlHinzufuegen(1, iabBestellungen, -2, offen(iabBestellungen),
                        zahl(QStringLiteral("select count(ID) from MOV_PURCHASE_ORDERS where ((PURCHASE_ORDER_DELIVERYSTATE >= 10) and "
                                            "(PURCHASE_ORDER_DELIVERYSTATE <= 20)) and (ARCHIV <> -1) and (CANCELLED <> -1) and (ID > 0)")));
    kennzahlHinzufuegen(1, iabBestellungen, -4, ungedruckt(iabBestellungen), zahl(ungedrucktSql("MOV_PURCHASE_ORDERS", true)));
    kennzahlHinzufuegen(1, iabBestellvorschlaege, -2, QStringLiteral("Offene %1:").arg(QStringLiteral("Bestellvorschläge")),
                        zahl(QStringLiteral("select count(ID) from MOV_PURCHASE_QUEUES where (QUEUE_STATE = 0) and (ID > 0)")));
    kennzahlHinzufuegen(2, iabAngebote, -2, offen(iabAngebote),
                        zahl(offenSql("MOV_OFFERS", "MOV_PROCESS_INFO_OFFERS", {"ORDERS", "DELIVERIES", "INVOICES", "PRICEINQUIRIES", "PURCHASEORDERS"})));
    kennzahlHinzufuegen(2, iabAngebote, -4, ungedruckt(iabAngebote), zahl(ungedrucktSql("MOV_OFFERS", false)));
    kennzahlHinzufuegen(2, iabAuftraege, -2, offen(iabAuftraege),
                        zahl(offenSql("MOV_ORDERS", "MOV_PROCESS_INFO_ORDERS", {"OFFERS", "DELIVERIES", "INVOICES", "PRICEINQUIRIES", "PURCHASEORDERS"})));
    kennzahlHinzufuegen(2, iabAuftraege, -4, ungedruckt(iabAuftraege), zahl(ungedrucktSql("MOV_ORDERS", false)));
    kennzahlHinzufuegen(2, iabLieferscheine, -2, offen(iabLieferscheine),
                        zahl(offenSql("MOV_DELIVERIES", "MOV_PROCESS_INFO_DELIVERIES", {"OFFERS", "ORDERS", "INVOICES", "PRICEINQUIRIES", "PURCHASEORDERS"})));
    kennzahlHinzufuegen(2, iabLieferscheine, -4, ungedruckt(iabLieferscheine), zahl(ungedrucktSql("MOV_DELIVERIES", false)));
    // An invoice counts as open by its payment state, 10 to 20 inclusive. "ID + 0" serves the same
    // purpose as in ungedrucktSql.
    kennzahlHinzufuegen(3, iabRechnungen, -2, offen(iabRechnungen),
                        zahl(QStringLiteral("select count(ID) from MOV_INVOICES where ((PAYMENT_STATE>=10) and (PAYMENT_STATE<=20)) and "
                                            "(ARCHIV <> -1) and (CANCELLED <> -1) and (ID + 0 > 0)")));
    kennzahlHinzufuegen(3, iabRechnungen, -4, ungedruckt(iabRechnungen), zahl(ungedrucktSql("MOV_INVOICES", true)));
    kennzahlHinzufuegen(3, iabMahnungen, -2, QStringLiteral("Anstehende Mahnungen:"), AnstehendeMahnungen());
    return 0;
}

void TFR_FirmenUebersichtDM::UmsatzEntwicklungAktualisieren()
{
    UmsatzEntwicklung.clear();
    const int jahr = jetzt().date().year();
    // German on every machine, as the whole program writes (an English desktop gave "Mar").
    const QLocale locale(QLocale::German, QLocale::Germany);
    // All twelve months are made first, so a month without turnover shows as zero and month m is
    // found at index m - 1 below.
    for (int m = 1; m <= 12; ++m)
        UmsatzEntwicklung.push_back({m, locale.monthName(m, QLocale::ShortFormat), 0, 0});
    // The two years hold the top ten's year too: one merge serves both.
    const QDateTime von(QDate(jahr - 1, 1, 1), QTime(0, 0)), bis(QDate(jahr + 1, 1, 1), QTime(0, 0));
    // Must come before the monthly figures are read. It is given the connection and not the page's
    // transaction, which is read-only and could not take a write.
    UmsatzMonateZusammenfassen(Verbindung, von, bis);
    for (const TMonatsumsatz &m : UmsatzJeMonat(IB_TransactionFirmenUebersicht.get(), von, bis)) {
        // A month outside 1 to 12 would index past the vector.
        if (m.Monat < 1 || m.Monat > 12)
            continue;
        (m.Jahr == jahr ? UmsatzEntwicklung[m.Monat - 1].REVENUE_THIS_YEAR : UmsatzEntwicklung[m.Monat - 1].REVENUE_LAST_YEAR) = m.Umsatz;
    }
}

void TFR_FirmenUebersichtDM::TopFlopProdukteAktualisieren()
{
    TopFlopProdukte.clear();
    const int jahr = jetzt().date().year();
    for (const TProduktumsatz &u : UmsatzJeProdukt(IB_TransactionFirmenUebersicht.get(), QDateTime(QDate(jahr, 1, 1), QTime(0, 0)),
                                                   QDateTime(QDate(jahr + 1, 1, 1), QTime(0, 0)), 10)) {
        // Credit notes lower the turnover: a product they took wholly back sold nothing this year,
        // and the rows come by turnover, so all after it are such products too.
        if (u.Umsatz < 0.005)
            break;
        // IDs count from 1 and so give the rank by turnover.
        TTopProdukt p;
        p.ID = int(TopFlopProdukte.size()) + 1;
        p.PRODUCTID = u.ProduktID;
        p.BRIEF_DESCRIPTION_L01 = u.Kurzbeschreibung;
        p.REVENUE_LC = u.Umsatz;
        p.leer = false;
        TopFlopProdukte.push_back(p);
    }
    // Fills up to ten rows so that the list keeps its length: with seven products sold, rows 8 to
    // 10 carry only their ID, and leer keeps its default to tell them apart.
    while (TopFlopProdukte.size() < 10) {
        TTopProdukt p;
        p.ID = int(TopFlopProdukte.size()) + 1;
        TopFlopProdukte.push_back(p);
    }
}

void TFR_FirmenUebersichtDM::VorgangsstatusEinlesen()
{
    Vorgangsstatus.clear();
    for (const TStatusArt &a : StatusArten) {
        // Checked before the query, so a kind the user may not list costs no read.
        if (!areaAllowed(a.bereich))
            continue;
        db::FbQuery q(Verbindung, IB_TransactionFirmenUebersicht.get());
        const QString spalte = QLatin1String(a.spalte);
        // One row per state that occurs; a state without documents yields none, and a null state
        // fails the "> 0" test. Archived documents count here, unlike in the open figures. The
        // fields are read by position below, so count first and state second must stay in that
        // order.
        q.sql() << QStringLiteral("select count(ID) as ANZAHL, ") + spalte << QStringLiteral("from ") + QLatin1String(a.tabelle)
                << QStringLiteral("where (ID > 0) and (") + spalte + QStringLiteral(" > 0)") << QStringLiteral("group by ") + spalte;
        q.open();
        for (; !q.eof(); q.next()) {
            TVorgangsstatusZeile z;
            // Numbered on across all kinds, so the ID is unique in the whole list and not just
            // within one kind.
            z.ID = int(Vorgangsstatus.size()) + 1;
            z.INSTANCE_TYPE = a.art;
            z.STATE = q.fieldByIndex(1).asInteger();
            z.LABEL = statusName(a.art, z.STATE);
            z.COUNT = q.fieldByIndex(0).asInteger();
            Vorgangsstatus.push_back(z);
        }
        q.close();
    }
}

bool TFR_FirmenUebersichtDM::fremdeTermine() const { return rightGranted(QStringLiteral("xKalender_FremdeTermineAnzeigen")); }

void TFR_FirmenUebersichtDM::TermineLaden(const QDateTime &von, const QDateTime &bis)
{
    // Replaces the loaded window as a whole. m_geladen and its two bounds belong together:
    // KalenderEintraegeAktualisieren trusts the bounds to decide whether it must read again.
    m_geladen.clear();
    m_geladenVon = von;
    m_geladenBis = bis;
    if (m_kalender->isOpen())
        m_kalender->close();
    // The same query object serves each load, so it is closed before it gets new bounds and is
    // opened again.
    m_kalender->param(QStringLiteral("VON")).setValue(von);
    m_kalender->param(QStringLiteral("BIS")).setValue(bis);
    m_kalender->open();
    const bool alle = fremdeTermine();
    const int ich = currentuser::id();
    // The query also delivers series that began long before the window; the storage turns them
    // into the single occurrences between von and bis.
    for (const scheduler::Occurrence &o : m_speicher->occurrences(von, bis)) {
        // Other users' appointments only with the right to see them, as on the calendar page.
        if (!alle && o.event.resourceId != ich && o.event.resourceId != -1000)
            continue;
        // An occurrence without a row of its own takes the ID of its series, so several entries
        // can share one ID.
        m_geladen.push_back({o.rowId ? o.rowId : o.patternId, o.event.caption, o.event.start, o.event.finish, o.event.allDay});
    }
    m_kalender->close();
}

void TFR_FirmenUebersichtDM::KalenderEintraegeAktualisieren(const QDateTime &EndDatum, const QDateTime &AnfangsDatum)
{
    // Note the order of the parameters: the end comes first. A range inside the loaded window is
    // served from memory: with March and April loaded, 10 to 13 March needs no read. Changes made
    // to appointments in the meantime show only after the next TermineLaden. An invalid
    // m_geladenVon means nothing was loaded yet.
    if (!m_geladenVon.isValid() || AnfangsDatum < m_geladenVon || EndDatum > m_geladenBis)
        TermineLaden(AnfangsDatum, EndDatum);
    KalenderEintraege.clear();
    // An entry counts if it overlaps the range. One from 22:00 to midnight is out of a range
    // starting at that midnight, while one of zero length exactly at the start is let in by the
    // second alternative.
    for (const TTerminZeile &t : m_geladen)
        if (t.S_START < EndDatum && (t.FINISH > AnfangsDatum || t.S_START >= AnfangsDatum))
            KalenderEintraege.push_back(t);
}

bool TFR_FirmenUebersichtDM::TagHatTermin(const QDate &tag) const
{
    // Looks only at what TermineLaden has read, so a day outside the loaded window reports no
    // appointment. Load the months on show before asking.
    const QDateTime von(tag, QTime(0, 0)), bis(tag.addDays(1), QTime(0, 0));
    // An entry ending at midnight does not mark the next day.
    return std::any_of(m_geladen.begin(), m_geladen.end(),
                       [&](const TTerminZeile &t) { return t.S_START < bis && (t.FINISH > von || t.S_START >= von); });
}

void TFR_FirmenUebersichtDM::Leeren()
{
    // Empties what the page displays but leaves m_geladen and its bounds, so the appointments can
    // be shown again from memory.
    Kennzahlen.clear();
    Vorgangsstatus.clear();
    TopFlopProdukte.clear();
    UmsatzEntwicklung.clear();
    KalenderEintraege.clear();
}

} // namespace ferolt::startpage
