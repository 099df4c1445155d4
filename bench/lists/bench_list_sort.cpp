// A header-click sort on the invoices, delivery-notes and customers pages in grid mode, at 10,000,
// 100,000 and 1,000,000 rows of each in one demo company (and the invoices' "Nummer" descending,
// "Straße" and "Zahlungsstatus" descending, each with and without its index; the customers' "Name",
// "Ort" and "Nr." descending with the keys sorted alone and with the whole rows sorted; "Rechnungsstatus",
// "Kunden-Nr." descending and "LS", which no index serves, with the keys sorted alone and with the
// whole heads sorted; the invoices' "Ort", "Nummer" and "Rechnungsstatus" and the customers' "Name"
// with the key ending the order beside the same statement without it, on the index without it):
// the click on the "Name" header until
// the first screen of rows is painted, beside the page's own statement sorted bare to its first
// 100 rows, the page's exact count (started aside when it opens) arrived before the clicks. The counter pageMiB is what the process holds more with the page shown and sorted
// than before it was opened (resident memory, freed heap given back first). The grid keeps no
// shaped text of a cell between paints: what it keeps per font is each character's glyph and
// each pair's kerning, which rows not painted before use as well as these.
//
// The rows are added to the same company as the sizes grow: every size's benchmarks run before
// the next size is filled (the benchmarks are registered in that order).

#include "BenchInvoices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_Kontakte01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_KontakteDM.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_Lieferscheine01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/editors/DocumentListFrame.h"
#include "platform/db/FbQuery.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "../grid/BareFirstScreen.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QRegularExpression>
#include <QFile>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

// Resident memory of the process in MiB, the heap's free pages given back first.
double residentMiB()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Firma
{
    testsupport::DemoCompany demo;
    QWidget panel;
    int zeilen = 0;
    int kontakt = 0;

    Firma()
    {
        if (!demo.created())
            qFatal("Demodatenbank nicht angelegt");
        kontakt = benchfixture::ersterKontakt(demo.dm->IB_ConnectionMain);
        ferolt::lookups::loadSessionData(*Global());
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        for (TUebersichtsArt art : {uaRechnungen, uaLieferscheine}) {
            TTabellenfilter *f = glTabellenfilter();
            f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(art);
            f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        }
        panel.setLayout(new QVBoxLayout);
        panel.resize(1400, 900);
        panel.show();
    }
    ~Firma()
    {
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::deliverynotes::LieferscheineListeFreigeben();
        ferolt::contacts::KontakteListeFreigeben();
    }

    // Invoices, delivery notes and customers (with main addresses) up to this many of each;
    // names repeat every 997 rows, as a firm's customers buy again.
    void fuellenBis(int n)
    {
        if (n <= zeilen)
            return;
        db::FbConnection &c = demo.dm->IB_ConnectionMain;
        const auto block = [&](const QString &rumpf) {
            c.executeImmediate(QStringLiteral("execute block as declare i integer = %1; declare id integer; begin "
                                              "while (i <= %2) do begin id = 1000000 + i; %3 i = i + 1; end end")
                                   .arg(zeilen + 1)
                                   .arg(n)
                                   .arg(rumpf));
        };
        block(QStringLiteral(
                  "insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, CONTACT_KIND, NAME1, ZIPCODE, CITY, STREET, "
                  "PRICEKIND, CURRENCY, EXCHANGERATE, PAYDAYS, DAYS_DUNNING1, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, "
                  "TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, PAYMENT_STATE, CANCELLED, LOCKED, "
                  "INVOICE_STATE) values (:id, dateadd(-(30 + mod(:i, 1500)) day to timestamp '20.04.2016 10:00'), "
                  "'RE-S' || :i, %1, 2, 'Kunde ' || mod(:i * 7919, 997), '10115', 'Berlin', 'Hauptstraße ' || mod(:i * 13, 487), "
                  "1, 1, 1, 14, 7, 100 + mod(:i, 50), 100 + mod(:i, 50), 119 + mod(:i, 50), 119 + mod(:i, 50), 119 + mod(:i, 50), "
                  "119 + mod(:i, 50), decode(mod(:i, 3), 0, 10, 1, 20, 30), 0, -1, 0);")
                  .arg(kontakt));
        block(QStringLiteral(
                  "insert into MOV_DELIVERIES (ID, DELIVERY_DATE, DELIVERYNO, CONTACTID, CONTACT_KIND, NAME1, ZIPCODE, CITY, "
                  "PRICEKIND, CURRENCY, EXCHANGERATE, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, "
                  "TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, DELIVERY_STATE, LOCKED) values (:id, "
                  "dateadd(-(30 + mod(:i, 1500)) day to timestamp '20.04.2016 10:00'), 'LS-S' || :i, %1, 2, "
                  "'Kunde ' || mod(:i * 7919, 997), '10115', 'Berlin', 1, 1, 1, 100 + mod(:i, 50), 100 + mod(:i, 50), "
                  "119 + mod(:i, 50), 119 + mod(:i, 50), 119 + mod(:i, 50), 119 + mod(:i, 50), 0, -1);")
                  .arg(kontakt));
        block(QStringLiteral(
            "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, MAIN_ADDRESSID) values "
            "(:id, 1, 2, 'K-S' || :i, 'Kunde ' || mod(:i * 7919, 997), -1, :id); "
            "insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY) values "
            "(:id, :id, 1, 'Hauptstraße ' || :i, '10115', 'Berlin');"));
        zeilen = n;
    }
};

std::unique_ptr<Firma> &firmaSlot()
{
    static std::unique_ptr<Firma> f;
    return f;
}

Firma &firma(int zeilen)
{
    static ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    if (!firmaSlot())
        firmaSlot() = std::make_unique<Firma>();
    firmaSlot()->fuellenBis(zeilen);
    return *firmaSlot();
}

// Counts the paints the screen gives the shown panel's widgets.
struct Malzaehler : QObject
{
    QWidget *panel = nullptr;
    int gemalt = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && panel->isAncestorOf(static_cast<QWidget *>(o)))
            ++gemalt;
        return false;
    }
};

// What the screen paints after the click, once (a grab on top would paint the panel twice);
// false when nothing was painted.
bool malen(QWidget &w)
{
    static Malzaehler zaehler;
    if (!zaehler.panel) {
        zaehler.panel = &w;
        qApp->installEventFilter(&zaehler);
    }
    zaehler.gemalt = 0;
    QCoreApplication::processEvents();
    return zaehler.gemalt > 0;
}

// One page of the three: how it is shown, found, closed, and its statement.
struct Seite
{
    QWidget *(*anzeigen)(QWidget *panel);
    ListPageFrame *(*frame)();
    void (*schliessen)();
    const char *tabelle;
};

QWidget *rechnungenAnzeigen(QWidget *p) { return ferolt::invoices::RechnungenListeAnzeigen(nullptr, p, -1); }
ListPageFrame *rechnungenFrame() { return ferolt::invoices::RechnungenFrame(); }
QWidget *lieferscheineAnzeigen(QWidget *p) { return ferolt::deliverynotes::LieferscheineListeAnzeigen(nullptr, p, -1); }
ListPageFrame *lieferscheineFrame() { return ferolt::deliverynotes::LieferscheineFrame(); }
QWidget *kundenAnzeigen(QWidget *p) { return ferolt::contacts::KontakteListeAnzeigen(nullptr, p, ktKunden); }
ListPageFrame *kundenFrame() { return ferolt::contacts::KontakteFrame(); }

const Seite Rechnungen{rechnungenAnzeigen, rechnungenFrame, ferolt::invoices::RechnungenListeFreigeben, "MOV_INVOICES"};
const Seite Lieferscheine{lieferscheineAnzeigen, lieferscheineFrame, ferolt::deliverynotes::LieferscheineListeFreigeben, "MOV_DELIVERIES"};
const Seite Kunden{kundenAnzeigen, kundenFrame, ferolt::contacts::KontakteListeFreigeben, "BAS_CONTACTS where CONTACTTYPE = 1 and ID > 0"};

// The page's own statement as the click sorts it, read bare to its first 100 rows.
void bareSorted(benchmark::State &state, const Seite &s)
{
    Firma &f = firma(int(state.range(0)));
    s.anzeigen(&f.panel);
    ListPageFrame *frame = s.frame();
    grid::GridView *v = frame->view();
    v->clearSorting();
    frame->grid()->clickHeader(v->columnByFieldName(QStringLiteral("NAME1")));
    QCoreApplication::processEvents();
    // The statement the click made the page run, with the values of its parameters (the
    // customers' contact type): without them it reads no row at all.
    db::DataSet *q = frame->data().query();
    const QString sql = q->sql().text();
    QVariantMap werte;
    for (int i = 0; i < q->paramCount(); ++i)
        werte.insert(q->paramByIndex(i).name(), q->paramByIndex(i).value());
    s.schliessen();
    state.SetLabel(sql.section(QLatin1Char('\n'), -1).simplified().toStdString());
    for (auto _ : state)
        benchlists::readFirst100(f.demo.dm->IB_ConnectionMain, sql, werte);
    if (benchlists::readFirst100(f.demo.dm->IB_ConnectionMain, sql, werte) != 100)
        state.SkipWithError("the bare statement read fewer than 100 rows");
}

// alleBreit: the statement sorting the whole rows, as before the keys were sorted alone.
void headerSort(benchmark::State &state, const Seite &s, bool alleBreit = false)
{
    Firma &f = firma(int(state.range(0)));
    const double vorher = residentMiB();
    s.anzeigen(&f.panel);
    malen(f.panel);
    ListPageFrame *frame = s.frame();
    if (!frame || !frame->view()->gridMode()) {
        state.SkipWithError("not in grid mode");
        return;
    }
    if (alleBreit)
        frame->data().model()->serverQuery().sortKeyField.clear();
    grid::GridView *v = frame->view();
    grid::GridColumn *name = v->columnByFieldName(QStringLiteral("NAME1"));
    // The exact count the opening started aside arrives first: the clicks are timed alone.
    if (grid::DatasetModel *model = frame->data().model(); model && model->countPending()) {
        QEventLoop warten;
        QObject::connect(model, &grid::DatasetModel::countArrived, &warten, &QEventLoop::quit);
        QTimer::singleShot(120000, &warten, &QEventLoop::quit);
        warten.exec();
    }
    for (auto _ : state) {
        state.PauseTiming();
        v->clearSorting();
        state.ResumeTiming();
        frame->grid()->clickHeader(name);
        if (!malen(f.panel)) {
            state.SkipWithError("the click painted nothing");
            break;
        }
    }
    // The first screen shows the first names of all rows, in order.
    {
        db::FbCursor q(&f.demo.dm->IB_ConnectionMain);
        q.sql().setText(QStringLiteral("select min(NAME1) from ") + QLatin1String(s.tabelle));
        q.open();
        const QString erster = q.fieldByIndex(0).asString();
        state.SetLabel(frame->data().query()->sql().text().section(QLatin1Char('\n'), -1).simplified().toStdString());
        if (v->sortedColumns().value(0) != name || v->value(0, name).toString() != erster
            || v->value(0, name).toString() > v->value(1, name).toString())
            state.SkipWithError("not sorted by name");
    }
    state.counters["pageMiB"] = residentMiB() - vorher;
    s.schliessen();
}

// A column of the invoices page sorted by header clicks (the second click descending), the last
// click timed until painted; its index that order reads through.
struct Spaltensortierung
{
    const char *feld;
    bool absteigend;
    const char *index;
};

// ohneIndex: with the column's index made inactive around it, as a company without it sorts.
// alleBreit: the statement sorting the whole heads, as before the keys were sorted alone.
void spalteSortiert(benchmark::State &state, const Spaltensortierung &s, bool ohneIndex, bool alleBreit = false,
                    const Seite &seite = Rechnungen)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    const auto index = [&](const char *zustand) {
        c.executeImmediate(QStringLiteral("alter index %1 %2").arg(QLatin1String(s.index), QLatin1String(zustand)));
    };
    if (ohneIndex)
        index("inactive");
    seite.anzeigen(&f.panel);
    malen(f.panel);
    ListPageFrame *frame = seite.frame();
    if (alleBreit)
        frame->data().model()->serverQuery().sortKeyField.clear();
    grid::GridView *v = frame->view();
    grid::GridColumn *spalte = v->columnByFieldName(QLatin1String(s.feld));
    spalte->setVisible(true);
    if (grid::DatasetModel *model = frame->data().model(); model && model->countPending()) {
        QEventLoop warten;
        QObject::connect(model, &grid::DatasetModel::countArrived, &warten, &QEventLoop::quit);
        QTimer::singleShot(120000, &warten, &QEventLoop::quit);
        warten.exec();
    }
    for (auto _ : state) {
        state.PauseTiming();
        v->clearSorting();
        if (s.absteigend) {
            frame->grid()->clickHeader(spalte);
            malen(f.panel);
        }
        state.ResumeTiming();
        frame->grid()->clickHeader(spalte);
        if (!malen(f.panel)) {
            state.SkipWithError("the click painted nothing");
            break;
        }
    }
    if (spalte->sortOrder() != (s.absteigend ? grid::soDescending : grid::soAscending) || v->rowCount() < 100)
        state.SkipWithError("not sorted");
    seite.schliessen();
    if (ohneIndex)
        index("active");
}

const Spaltensortierung NummerAbsteigend{"INVOICENO", true, "IX_MOV_INVOICES_NO_DESC"};
const Spaltensortierung Strasse{"STREET", false, "IX_MOV_INVOICES_STREET"};
const Spaltensortierung ZahlungsstatusAbsteigend{"PAYMENT_STATE", true, "IX_MOV_INVOICES_PAY_STATE_DESC"};

void Baseline_InvoicesNumberDescendingWithoutItsIndex(benchmark::State &state) { spalteSortiert(state, NummerAbsteigend, true); }
void BM_InvoicesNumberDescending(benchmark::State &state) { spalteSortiert(state, NummerAbsteigend, false); }
void Baseline_InvoicesStreetWithoutItsIndex(benchmark::State &state) { spalteSortiert(state, Strasse, true); }
void BM_InvoicesStreet(benchmark::State &state) { spalteSortiert(state, Strasse, false); }
void Baseline_InvoicesPaymentStateDescendingWithoutItsIndex(benchmark::State &state) { spalteSortiert(state, ZahlungsstatusAbsteigend, true); }
void BM_InvoicesPaymentStateDescending(benchmark::State &state) { spalteSortiert(state, ZahlungsstatusAbsteigend, false); }
// Columns no index of the heads serves: the state, and the customer's number and a conversion
// state from the joined tables.
const Spaltensortierung Rechnungsstatus{"INVOICE_STATE", false, nullptr};
const Spaltensortierung KundenNummerAbsteigend{"CONTACTNO", true, nullptr};
const Spaltensortierung Lieferstatus{"PROCESS_STATE_DELIVERIES", false, nullptr};
void Baseline_InvoicesStateWholeHeads(benchmark::State &state) { spalteSortiert(state, Rechnungsstatus, false, true); }
void BM_InvoicesState(benchmark::State &state) { spalteSortiert(state, Rechnungsstatus, false); }
void Baseline_InvoicesCustomerNumberDescendingWholeHeads(benchmark::State &state) { spalteSortiert(state, KundenNummerAbsteigend, false, true); }
void BM_InvoicesCustomerNumberDescending(benchmark::State &state) { spalteSortiert(state, KundenNummerAbsteigend, false); }
void Baseline_InvoicesDeliveryStateWholeHeads(benchmark::State &state) { spalteSortiert(state, Lieferstatus, false, true); }
void BM_InvoicesDeliveryState(benchmark::State &state) { spalteSortiert(state, Lieferstatus, false); }
void Baseline_InvoicesBareSorted(benchmark::State &state) { bareSorted(state, Rechnungen); }
void BM_InvoicesHeaderSort(benchmark::State &state) { headerSort(state, Rechnungen); }
void Baseline_DeliveryNotesBareSorted(benchmark::State &state) { bareSorted(state, Lieferscheine); }
void BM_DeliveryNotesHeaderSort(benchmark::State &state) { headerSort(state, Lieferscheine); }
void Baseline_CustomersBareSorted(benchmark::State &state) { bareSorted(state, Kunden); }
void BM_CustomersHeaderSort(benchmark::State &state) { headerSort(state, Kunden); }
void Baseline_CustomersHeaderSortWholeRows(benchmark::State &state) { headerSort(state, Kunden, true); }
// The customers' "Ort" (of the main address) and "Nr." descending, which no index serves.
const Spaltensortierung KundenOrt{"CITY", false, nullptr};
const Spaltensortierung KundenNummerAbsteigendListe{"CONTACTNO", true, nullptr};
void Baseline_CustomersCityWholeRows(benchmark::State &state) { spalteSortiert(state, KundenOrt, false, true, Kunden); }
void BM_CustomersCity(benchmark::State &state) { spalteSortiert(state, KundenOrt, false, false, Kunden); }
void Baseline_CustomersNumberDescendingWholeRows(benchmark::State &state) { spalteSortiert(state, KundenNummerAbsteigendListe, false, true, Kunden); }
void BM_CustomersNumberDescending(benchmark::State &state) { spalteSortiert(state, KundenNummerAbsteigendListe, false, false, Kunden); }

// Equal values in a fixed order: the click's statement ends its order with the key, which the
// indexes on (column, key) walk. Timed bare to the first 100 rows beside the same statement
// without the key on the column's index without the key, as before (made for the baseline, the
// new one inactive meanwhile; no index either way for the state).
struct Gleichstand
{
    const Seite *seite;
    const char *feld;
    const char *index;   // the column's index with the key
    const char *tabelle; // its table, for the baseline's index without the key
};

void gleichstandSortiert(benchmark::State &state, const Gleichstand &g, bool mitSchluessel)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    g.seite->anzeigen(&f.panel);
    ListPageFrame *frame = g.seite->frame();
    grid::GridView *v = frame->view();
    grid::GridColumn *spalte = v->columnByFieldName(QLatin1String(g.feld));
    spalte->setVisible(true);
    v->clearSorting();
    frame->grid()->clickHeader(spalte);
    QCoreApplication::processEvents();
    db::DataSet *q = frame->data().query();
    QString sql = q->sql().text();
    QVariantMap werte;
    for (int i = 0; i < q->paramCount(); ++i)
        werte.insert(q->paramByIndex(i).name(), q->paramByIndex(i).value());
    g.seite->schliessen();
    static const QRegularExpression schluessel(QStringLiteral(", [A-Z_]+\\.ID (asc|desc)\\) SORT\\$K"));
    if (!sql.contains(schluessel)) {
        state.SkipWithError("the order does not end with the key");
        return;
    }
    if (!mitSchluessel)
        sql.replace(schluessel, QStringLiteral(") SORT$K"));
    const bool altIndex = !mitSchluessel && g.index;
    if (altIndex) {
        c.executeImmediate(QStringLiteral("create index IX_BENCH_OHNE_SCHLUESSEL on %1 (%2)").arg(QLatin1String(g.tabelle), QLatin1String(g.feld)));
        c.executeImmediate(QStringLiteral("alter index %1 inactive").arg(QLatin1String(g.index)));
    }
    for (auto _ : state)
        if (benchlists::readFirst100(c, sql, werte) != 100)
            state.SkipWithError("fewer than 100 rows");
    if (altIndex) {
        c.executeImmediate(QStringLiteral("alter index %1 active").arg(QLatin1String(g.index)));
        c.executeImmediate(QStringLiteral("drop index IX_BENCH_OHNE_SCHLUESSEL"));
    }
}

const Gleichstand RechnungenOrt{&Rechnungen, "CITY", "IX_MOV_INVOICES_CITY", "MOV_INVOICES"};
const Gleichstand RechnungenNummer{&Rechnungen, "INVOICENO", "IX_MOV_INVOICES_NO", "MOV_INVOICES"};
const Gleichstand RechnungenStatus{&Rechnungen, "INVOICE_STATE", nullptr, nullptr};
const Gleichstand KundenName{&Kunden, "NAME1", "IX_BAS_CONTACTS_NAME1", "BAS_CONTACTS"};
void Baseline_InvoicesCityWithoutTheKey(benchmark::State &state) { gleichstandSortiert(state, RechnungenOrt, false); }
void BM_InvoicesCityWithTheKey(benchmark::State &state) { gleichstandSortiert(state, RechnungenOrt, true); }
void Baseline_InvoicesNumberWithoutTheKey(benchmark::State &state) { gleichstandSortiert(state, RechnungenNummer, false); }
void BM_InvoicesNumberWithTheKey(benchmark::State &state) { gleichstandSortiert(state, RechnungenNummer, true); }
void Baseline_InvoicesStateWithoutTheKey(benchmark::State &state) { gleichstandSortiert(state, RechnungenStatus, false); }
void BM_InvoicesStateWithTheKey(benchmark::State &state) { gleichstandSortiert(state, RechnungenStatus, true); }
void Baseline_CustomersNameWithoutTheKey(benchmark::State &state) { gleichstandSortiert(state, KundenName, false); }
void BM_CustomersNameWithTheKey(benchmark::State &state) { gleichstandSortiert(state, KundenName, true); }

void registrieren()
{
    for (int n : {10000, 100000, 1000000}) {
        const int runden = n >= 1000000 ? 3 : 5;
        for (auto [name, fn] : std::initializer_list<std::pair<const char *, void (*)(benchmark::State &)>>{
                 {"Baseline_CustomersBareSorted", Baseline_CustomersBareSorted},
                 {"BM_CustomersHeaderSort", BM_CustomersHeaderSort},
                 {"Baseline_CustomersHeaderSortWholeRows", Baseline_CustomersHeaderSortWholeRows},
                 {"Baseline_CustomersCityWholeRows", Baseline_CustomersCityWholeRows},
                 {"BM_CustomersCity", BM_CustomersCity},
                 {"Baseline_CustomersNumberDescendingWholeRows", Baseline_CustomersNumberDescendingWholeRows},
                 {"BM_CustomersNumberDescending", BM_CustomersNumberDescending},
                 {"Baseline_InvoicesBareSorted", Baseline_InvoicesBareSorted},
                 {"BM_InvoicesHeaderSort", BM_InvoicesHeaderSort},
                 {"Baseline_DeliveryNotesBareSorted", Baseline_DeliveryNotesBareSorted},
                 {"BM_DeliveryNotesHeaderSort", BM_DeliveryNotesHeaderSort},
                 {"Baseline_InvoicesNumberDescendingWithoutItsIndex", Baseline_InvoicesNumberDescendingWithoutItsIndex},
                 {"BM_InvoicesNumberDescending", BM_InvoicesNumberDescending},
                 {"Baseline_InvoicesStreetWithoutItsIndex", Baseline_InvoicesStreetWithoutItsIndex},
                 {"BM_InvoicesStreet", BM_InvoicesStreet},
                 {"Baseline_InvoicesPaymentStateDescendingWithoutItsIndex", Baseline_InvoicesPaymentStateDescendingWithoutItsIndex},
                 {"BM_InvoicesPaymentStateDescending", BM_InvoicesPaymentStateDescending},
                 {"Baseline_InvoicesStateWholeHeads", Baseline_InvoicesStateWholeHeads},
                 {"BM_InvoicesState", BM_InvoicesState},
                 {"Baseline_InvoicesCustomerNumberDescendingWholeHeads", Baseline_InvoicesCustomerNumberDescendingWholeHeads},
                 {"BM_InvoicesCustomerNumberDescending", BM_InvoicesCustomerNumberDescending},
                 {"Baseline_InvoicesDeliveryStateWholeHeads", Baseline_InvoicesDeliveryStateWholeHeads},
                 {"BM_InvoicesDeliveryState", BM_InvoicesDeliveryState},
                 {"Baseline_InvoicesCityWithoutTheKey", Baseline_InvoicesCityWithoutTheKey},
                 {"BM_InvoicesCityWithTheKey", BM_InvoicesCityWithTheKey},
                 {"Baseline_InvoicesNumberWithoutTheKey", Baseline_InvoicesNumberWithoutTheKey},
                 {"BM_InvoicesNumberWithTheKey", BM_InvoicesNumberWithTheKey},
                 {"Baseline_InvoicesStateWithoutTheKey", Baseline_InvoicesStateWithoutTheKey},
                 {"BM_InvoicesStateWithTheKey", BM_InvoicesStateWithTheKey},
                 {"Baseline_CustomersNameWithoutTheKey", Baseline_CustomersNameWithoutTheKey},
                 {"BM_CustomersNameWithTheKey", BM_CustomersNameWithTheKey}}) {
            // Without its index the engine sorts every head at its full declared width, some 35 KB:
            // at a million that is tens of GB of temporary files, so those baselines stop at 100,000.
            if (n > 100000 && QByteArray(name).startsWith("Baseline_Invoices")
                && (QByteArray(name).contains("WithoutItsIndex") || QByteArray(name).contains("WholeHeads")))
                continue;
            // A contact row is some 10 KB wide: its whole-row sorts stop there too.
            if (n > 100000 && QByteArray(name).startsWith("Baseline_Customers") && QByteArray(name).contains("WholeRows"))
                continue;
            benchmark::RegisterBenchmark(name, fn)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(runden);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts: the dates of the invoices and delivery notes are read in the time
    // zone read once, not with a look at /etc/localtime per value.
    ferolt::os::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    registrieren();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The pages and the main data module go while the application still exists.
    firmaSlot().reset();
    return 0;
}
