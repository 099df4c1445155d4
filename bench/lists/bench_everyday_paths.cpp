// What a person does every day, on the demo company with 100,000 and then 1,000,000 invoices of
// the one fill (5,000 open and overdue, 500 of those dunned, every paid one with its payment of
// one line on the firm's account): the invoices page shown to its first screen, the same page
// filtered by a customer's name typed in the filter row, one invoice opened in its editor, a new
// invoice with its number and a product's price and stock looked up, the customer's account and
// documents tab, the open-items lists of invoices and of credit notes, the dunning proposal, and the payments page of the account (every
// payment, then one year through its period filter; its list statement to the first 100 rows beside
// the form that built the date index's bitmap), the turnover per year beside the view it was
// once read from. Every
// path runs at both sizes in one run; the 1M/100k ratio of each is printed at the end. As many
// orders of one position as invoices give the order intake, the invoice positions' process
// information the gross profit.
//
// The rows are added to the same company as the sizes grow: every benchmark of a size runs
// before the next size is filled (the benchmarks are registered in that order).

#include "BenchInvoices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "02_Bewegungsdaten/04_Rechnungen/InvoiceParts.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_MahnungsVorgang.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_Mahnungen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_Zahlungseingaenge01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "02_Bewegungsdaten/11_Kontostand/uFR_KontaktKontoStatus01.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/editors/DocumentListFrame.h"
#include "evaluations/contactdocuments/uFR_StatistikKontaktVorgaengeAnzeigen01.h"
#include "evaluations/contactdocuments/uFR_StatistikKontaktVorgaengeAnzeigenDM.h"
#include "documents/processing/DocumentEditingModule.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "evaluations/uFO_ListenUndAuswertungenDM.h"
#include "evaluations/uUN_StatistikFilterKriterien.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ferolt::dunning;

namespace {

struct Firma
{
    testsupport::DemoCompany demo;
    QWidget panel;
    int zeilen = 0;
    int kontakt = 0;
    int konto = 0;

    Firma()
    {
        if (!demo.created())
            qFatal("Demodatenbank nicht angelegt");
        db::FbConnection &c = demo.dm->IB_ConnectionMain;
        kontakt = benchfixture::ersterKontakt(c);
        ferolt::lookups::loadSessionData(*Global());
        // The account the payments page shows first.
        if (const auto *k = Global()->glKonfiguration ? Global()->glKonfiguration->BankKonten() : nullptr)
            konto = k->StandardFirmenKonto().Id;
        if (konto <= 0)
            qFatal("kein Firmenkonto");
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        // Every invoice of the firm's years shown, as a firm that looks back far would.
        TTabellenfilter *f = glTabellenfilter();
        f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaRechnungen);
        f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        MahnwesenRegistrieren();
        setzeMahnungsUhr([] { return QDateTime(QDate(2016, 4, 20), QTime(10, 0)); });
        RechnungsBearbeitungRegistrieren();
        ferolt::invoices::registerInvoiceParts();
        ListenUndAuswertungenInstallieren([] { return QDateTime(QDate(2016, 4, 20), QTime(10, 0)); });
        panel.setLayout(new QVBoxLayout);
        panel.resize(1400, 900);
        panel.show();
    }
    ~Firma()
    {
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::payments::ZahlungseingaengeFrameFreigeben();
        ListenUndAuswertungenDMFreigeben();
        setzeMahnungsUhr({});
        MahnwesenEntfernen();
    }

    // Longer than the program keeps an idle transaction open (a literal: the baseline's build has
    // no such time).
    static void leerlauf()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 2500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    void fuellenBis(int n)
    {
        if (n <= zeilen)
            return;
        benchfixture::rechnungenFuellen(demo.dm->IB_ConnectionMain, kontakt, zeilen + 1, n, konto);
        benchfixture::gutschriftenFuellen(demo.dm->IB_ConnectionMain, kontakt, zeilen + 1, n);
        benchfixture::auftraegeFuellen(demo.dm->IB_ConnectionMain, kontakt, zeilen + 1, n);
        // The turnover rows the triggers added, merged as the first evaluation merges them.
        UmsatzFigurenZusammenfassen(&demo.dm->IB_ConnectionMain);
        AuftragseingangFigurenZusammenfassen(&demo.dm->IB_ConnectionMain);
        // And the payments' sums kept per account, as the payments page's first opening merges them.
        ferolt::payments::KontosummenZusammenfassen(&demo.dm->IB_ConnectionMain);
        // And the balances kept per contact, as the first showing of an account merges them; their
        // old versions read away once, as in a company in use.
        ferolt::contactaccount::KontostaendeZusammenfassen(&demo.dm->IB_ConnectionMain);
        // A workstation's idle moment: a transaction still open since the fill began keeps every
        // merged row's old versions (the kept rows read a million dead ones at each showing).
        leerlauf();
        db::FbCursor gc(&demo.dm->IB_ConnectionMain);
        for (const char *tabelle : {"MOV_CONTACT_BALANCES", "MOV_REVENUE_CONTACTS", "MOV_REVENUE_PRODUCTS", "MOV_ORDER_INFLOW_CONTACTS",
                                  "MOV_PAYMENT_ACCOUNT_SUMS"}) {
            gc.sql().setText(QStringLiteral("select count(*) from ") + QLatin1String(tabelle));
            gc.open();
            gc.close();
        }
        leerlauf();
        zeilen = n;
        offeneTransaktionenZeigen(demo.dm->IB_ConnectionMain, n);
    }

    // What holds back the garbage collection after a fill: the database's oldest snapshot and
    // every transaction still open, with the statements still open in it.
    static void offeneTransaktionenZeigen(db::FbConnection &c, int n)
    {
        db::FbTransaction t(&c, {db::Isolation::ReadCommitted, true, 5, true});
        t.start();
        db::FbCursor q(&c, &t);
        q.sql().setText(QStringLiteral("select MON$OLDEST_TRANSACTION, MON$OLDEST_ACTIVE, MON$OLDEST_SNAPSHOT, "
                                       "MON$NEXT_TRANSACTION from MON$DATABASE"));
        q.open();
        std::printf("  after the fill of %d: OIT %lld OAT %lld OST %lld NEXT %lld\n", n, q.fieldByIndex(0).asInt64(),
                    q.fieldByIndex(1).asInt64(), q.fieldByIndex(2).asInt64(), q.fieldByIndex(3).asInt64());
        q.close();
        q.sql().setText(QStringLiteral(
            "select t.MON$TRANSACTION_ID, t.MON$ATTACHMENT_ID, t.MON$ISOLATION_MODE, t.MON$READ_ONLY, t.MON$TIMESTAMP, "
            "(select list(distinct substring(s.MON$SQL_TEXT from 1 for 90), ' | ') from MON$STATEMENTS s "
            "where s.MON$TRANSACTION_ID = t.MON$TRANSACTION_ID) from MON$TRANSACTIONS t "
            "where t.MON$TRANSACTION_ID <> current_transaction order by 1"));
        q.open();
        for (; !q.eof(); q.next())
            std::printf("    tx %lld att %lld iso %d ro %d %s  %s\n", q.fieldByIndex(0).asInt64(), q.fieldByIndex(1).asInt64(),
                        q.fieldByIndex(2).asInteger(), q.fieldByIndex(3).asInteger(),
                        qPrintable(q.fieldByIndex(4).asDateTime().toString(QStringLiteral("hh:mm:ss"))),
                        qPrintable(q.fieldByIndex(5).asString().simplified()));
        q.close();
        t.commit();
        std::fflush(stdout);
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

// The medians per benchmark and size, for the ratios at the end.
std::map<std::string, std::map<int, double>> &zeiten()
{
    static std::map<std::string, std::map<int, double>> z;
    return z;
}

struct Uhr
{
    benchmark::State &state;
    std::string name;
    std::vector<double> ms;
    QElapsedTimer t;
    void start() { t.start(); }
    void stop() { ms.push_back(t.nsecsElapsed() / 1e6); }
    ~Uhr()
    {
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        zeiten()[name][int(state.range(0))] = ms[ms.size() / 2];
    }
};

void malen() { QCoreApplication::processEvents(); }

void andereAnweisungen(db::FbConnection *c, const QVariantMap &werte, int bisZeile = 100);

void BM_InvoicesPageFirstScreen(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    Uhr u{state, "invoices page first screen", {}, {}};
    for (auto _ : state) {
        u.start();
        ferolt::invoices::RechnungenListeAnzeigen(nullptr, &f.panel, -1);
        malen();
        u.stop();
        state.PauseTiming();
        if (ferolt::invoices::RechnungenFrame()->view()->rowCount() == 0)
            state.SkipWithError("no rows");
        ferolt::invoices::RechnungenListeFreigeben();
        state.ResumeTiming();
    }
}

// A customer's name typed in the filter row's name cell: the list of his invoices. wholeBuffer:
// the open reads the whole buffer of 100 rows before it shows, as it did before it read the rows
// of the window (some 45 here).
void filteredByName(benchmark::State &state, const char *name, bool wholeBuffer)
{
    Firma &f = firma(int(state.range(0)));
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &f.panel, -1);
    malen();
    ListPageFrame *frame = ferolt::invoices::RechnungenFrame();
    grid::GridView *v = frame->view();
    grid::GridColumn *spalte = v->columnByFieldName(QStringLiteral("NAME1"));
    Uhr u{state, name, {}, {}};
    int treffer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        v->clearFilter();
        malen();
        if (wholeBuffer)
            v->datasetModel()->setScreenRows(0);
        state.ResumeTiming();
        u.start();
        v->setFilterValue(spalte, QStringLiteral("Kunde 500"));
        malen();
        u.stop();
        treffer = v->rowCount();
    }
    state.counters["rows"] = treffer;
    if (treffer == 0)
        state.SkipWithError("the filter found nothing");
    v->clearFilter();
    ferolt::invoices::RechnungenListeFreigeben();
}

void BM_InvoicesPageFilteredByName(benchmark::State &state) { filteredByName(state, "invoices page filtered by name", false); }

void Baseline_InvoicesPageFilteredByNameWholeBuffer(benchmark::State &state)
{
    filteredByName(state, "invoices page filtered by name (baseline: whole buffer)", true);
}

// One invoice editor in a transaction of its own, embedded in a host of the main window's size;
// let go as the editor's registry lets a document go (the kind's next open gets the frame back).
struct Rechnungseditor
{
    db::FbTransaction t;
    QWidget host;
    std::unique_ptr<ferolt::processing::DocumentEditingModule> m = ferolt::processing::createDocumentEditingModule(3);
    explicit Rechnungseditor(db::FbConnection &c) : t(&c)
    {
        t.start();
        host.resize(1400, 900);
    }
    ~Rechnungseditor()
    {
        // The lock of a saved or opened invoice let go as the registry lets it go: its
        // transaction held the oldest snapshot through every later fill.
        if (m->DatensatzID > 0 && !m->SchreibschutzAktiv)
            TFO_HauptdatenModulDM::instance()->LoescheSperrDatensatz(QStringLiteral("MOV_INVOICES"), m->DatensatzID);
        if (ferolt::processing::DocumentEditingFrame *fr = m->Frame()) {
            fr->GridViewEreignisseWechseln(false);
            fr->DataSourceZuweisungenEntfernen();
        }
        m->FrameAufbewahren();
        if (t.isActive())
            t.rollback();
    }
};

// The invoice in the middle of the IDs opened in its editor until it is shown, then let go.
void BM_InvoiceOpened(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    const int id = 100000 + int(state.range(0)) / 2;
    Uhr u{state, "one invoice opened", {}, {}};
    for (auto _ : state) {
        state.PauseTiming();
        {
            Rechnungseditor e(c);
            ferolt::processing::BearbeitenOptionen o;
            o.Transaktion = &e.t;
            o.ListenIndex = 0;
            o.BearbeitungsID = id;
            o.EingebettetIn = &e.host;
            o.EindeutigeNummer = 1;
            state.ResumeTiming();
            u.start();
            e.m->Bearbeiten(o);
            e.host.show();
            malen();
            u.stop();
            state.PauseTiming();
            if (!e.m->KopfDaten() || e.m->KopfDaten()->field(QStringLiteral("ID")).asInteger() != id)
                state.SkipWithError("not opened");
            e.m->KopfDaten()->close();
            if (e.m->PositionsDaten())
                e.m->PositionsDaten()->close();
        }
        state.ResumeTiming();
    }
}

// The lowest key of a table's own rows (the demo's first product, payment condition).
int ersteID(db::FbConnection &c, const QString &tabelle)
{
    db::FbCursor q(&c);
    q.sql().setText(QStringLiteral("select min(ID) from %1 where ID > 0").arg(tabelle));
    q.open();
    return q.fieldByIndex(0).asInteger();
}

// A new invoice made in the editor as it makes one (its number drawn from the invoice rule), the
// product put on its first position (its price and stock looked up) and the customer set.
bool neueRechnungMitProdukt(Rechnungseditor &e, Firma &f, int produkt)
{
    ferolt::processing::NeuOptionen o;
    o.Transaktion = &e.t;
    o.ListenIndex = 0;
    o.EingebettetIn = &e.host;
    o.EindeutigeNummer = 1;
    o.NeuErstellungAusMaske = true;
    if (e.m->Neu(o) != 0)
        return false;
    e.host.show();
    malen();
    db::DataSet &p = *e.m->PositionsDaten();
    p.first();
    p.edit();
    p.field(QStringLiteral("PRODUCTID")).setInteger(produkt);
    p.field(QStringLiteral("AMOUNT")).setDouble(2);
    p.post();
    db::DataSet &k = *e.m->KopfDaten();
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("CONTACTID")).setInteger(f.kontakt);
    malen();
    return true;
}

// A new invoice as the editor makes it (its number drawn from the invoice rule that holds every
// invoice's number), a product put on its first position (its price and stock looked up) and the
// customer set; then discarded.
void BM_NewInvoiceWithAProduct(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    const int produkt = ersteID(c, QStringLiteral("BAS_PRODUCTS"));
    Uhr u{state, "new invoice with a product", {}, {}};
    QString nummer;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Rechnungseditor>(c);
        state.ResumeTiming();
        u.start();
        if (!neueRechnungMitProdukt(*e, f, produkt)) {
            state.SkipWithError("no new invoice");
            break;
        }
        u.stop();
        state.PauseTiming();
        nummer = e->m->KopfDaten()->field(QStringLiteral("INVOICENO")).asString();
        e->m->Abbrechen(true);
        e.reset();
        state.ResumeTiming();
    }
    state.SetLabel(nummer.toStdString());
}

// An evaluation or open-items list (of its key, kinds and statement, without restrictions) read to
// its end; anweisungsZeilen: how far the hook's statements are read (0: the hook is not run).
void auswertungLesen(benchmark::State &state, const char *name, int index, TAuswertungsDatenArt datenArt, TAuswertungsArt art,
                     std::uint8_t (*ermitteln)(db::FbTransaction *, db::FbCursor *), int anweisungsZeilen)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    Uhr u{state, name, {}, {}};
    int zeilen = 0;
    for (auto _ : state) {
        db::FbTransaction t(&c);
        t.start();
        db::FbCursor q(&c, &t);
        u.start();
        ListenUndAuswertungen()->HoleAktuelleStatistikFilterKriterienZuIndex(index, datenArt, art);
        if (ermitteln(&t, &q) != 0)
            state.SkipWithError("Liste fehlgeschlagen");
        zeilen = 0;
        for (; !q.eof(); q.next()) {
            for (int i = 0; i < q.fieldCount(); ++i)
                benchmark::DoNotOptimize(q.fieldByIndex(i).value());
            ++zeilen;
        }
        u.stop();
        t.rollback();
    }
    state.counters["rows"] = zeilen;
    if (zeilen == 0)
        state.SkipWithError("no rows");
    if (anweisungsZeilen != 0 && qEnvironmentVariableIsSet("FEROLT_BENCH_STATEMENTS"))
        andereAnweisungen(&c, {}, anweisungsZeilen);
}

void BM_OpenItemsOfInvoices(benchmark::State &state)
{
    auswertungLesen(state, "open items of invoices", 1329, adaOffenePostenListe, aaRechnungen, OffenePostenRechnungenErmitteln, 100);
}

// The statements of the hook are read to their end here (5,001 rows at either size).
void BM_OpenItemsOfCreditNotes(benchmark::State &state)
{
    auswertungLesen(state, "open items of credit notes", 1330, adaOffenePostenListe, aaGutschriften, OffenePostenGutschriftenErmitteln, -1);
}

// A customer's name typed in the filter row's name cell, then the date's header clicked: his
// invoices newest last. wholeBuffer as above, for both opens.
void customerByDate(benchmark::State &state, const char *name, bool wholeBuffer)
{
    Firma &f = firma(int(state.range(0)));
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &f.panel, -1);
    malen();
    ListPageFrame *frame = ferolt::invoices::RechnungenFrame();
    grid::GridView *v = frame->view();
    grid::GridColumn *spalte = v->columnByFieldName(QStringLiteral("NAME1"));
    grid::GridColumn *datum = v->columnByFieldName(QStringLiteral("INVOICE_DATE"));
    Uhr u{state, name, {}, {}};
    int treffer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        v->clearFilter();
        v->clearSorting();
        malen();
        if (wholeBuffer)
            v->datasetModel()->setScreenRows(0);
        state.ResumeTiming();
        u.start();
        v->setFilterValue(spalte, QStringLiteral("Kunde 500"));
        malen();
        if (wholeBuffer)
            v->datasetModel()->setScreenRows(0);
        frame->grid()->clickHeader(datum);
        malen();
        u.stop();
        treffer = v->rowCount();
    }
    state.counters["rows"] = treffer;
    if (treffer == 0)
        state.SkipWithError("the filter found nothing");
    v->clearFilter();
    v->clearSorting();
    ferolt::invoices::RechnungenListeFreigeben();
}

void BM_InvoicesPageByCustomerByDate(benchmark::State &state) { customerByDate(state, "invoices of a customer by date", false); }

void Baseline_InvoicesPageByCustomerByDateWholeBuffer(benchmark::State &state)
{
    customerByDate(state, "invoices of a customer by date (baseline: whole buffer)", true);
}

// The new invoice of BM_NewInvoiceWithAProduct saved for the first time (its number booked in
// the rule, its positions and stock written); the editor's transaction is rolled back after.
void BM_NewInvoiceSaved(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    const int produkt = ersteID(c, QStringLiteral("BAS_PRODUCTS")), bedingung = ersteID(c, QStringLiteral("SUP_PAYMENT_CONDITIONS"));
    Uhr u{state, "new invoice saved", {}, {}};
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Rechnungseditor>(c);
        if (!neueRechnungMitProdukt(*e, f, produkt)) {
            state.SkipWithError("no new invoice");
            break;
        }
        // What the customer's choice fills in the editor.
        db::DataSet &k = *e->m->KopfDaten();
        k.field(QStringLiteral("NAME1")).setString(QStringLiteral("Kunde 500"));
        if (k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger() <= 0)
            k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(bedingung);
        state.ResumeTiming();
        u.start();
        const auto r = e->m->Speichern(false);
        malen();
        u.stop();
        state.PauseTiming();
        e.reset();
        if (r != 0) {
            std::printf("  Speichern: %d\n", int(r));
            state.SkipWithError("not saved");
            break;
        }
        state.ResumeTiming();
    }
}

// One customer's account (the contact editor's tab) until its first screen is painted; the
// fill's invoices and payment lines are all his.
void BM_CustomerAccount(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    Uhr u{state, "customer account of one customer", {}, {}};
    int zeilen = 0;
    for (auto _ : state) {
        QWidget host;
        host.resize(1400, 900);
        host.setLayout(new QVBoxLayout);
        u.start();
        QWidget *w = ferolt::contactaccount::KontaktKontoStatusFrameErzeugen(nullptr, &host, f.kontakt, true);
        host.layout()->addWidget(w);
        host.show();
        malen();
        u.stop();
        state.PauseTiming();
        zeilen = ferolt::contactaccount::KontaktKontoStatusFrame(w)->view()->rowCount();
        delete w;
        state.ResumeTiming();
    }
    state.counters["rows"] = zeilen;
    if (zeilen == 0)
        state.SkipWithError("no rows");
}

// One customer's "Erstellte Vorgänge" tab (the contact editor's) until painted; the fill's
// invoices and credit notes are all his.
void BM_CustomerDocumentsTab(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    Uhr u{state, "customer documents tab", {}, {}};
    int zeilen = 0;
    for (auto _ : state) {
        QWidget host;
        host.resize(1400, 900);
        host.setLayout(new QVBoxLayout);
        u.start();
        QWidget *w = ferolt::contactdocuments::KontaktVorgaengeSeiteAnzeigen(nullptr, &host, ktKunden, false, f.kontakt);
        host.layout()->addWidget(w);
        host.show();
        malen();
        u.stop();
        state.PauseTiming();
        zeilen = 0;
        for (const auto &a : static_cast<ferolt::contactdocuments::TFR_StatistikKontaktVorgaengeAnzeigen01 *>(w)->Arten())
            zeilen += a.Modell->rowCount();
        delete w;
        state.ResumeTiming();
    }
    state.counters["rows"] = zeilen;
    if (zeilen == 0)
        state.SkipWithError("no rows");
}

void BM_TurnoverPerMonth(benchmark::State &state)
{
    auswertungLesen(state, "turnover per month", 1002, adaUmsatz, aaMonatsuebersicht, UmsatzMonatsuebersichtErmitteln, 0);
}

void BM_TurnoverPerCustomer(benchmark::State &state)
{
    auswertungLesen(state, "turnover per customer", 1004, adaUmsatz, aaKunden, UmsatzKundenuebersichtErmitteln, 0);
}

// Order intake and gross profit of the months and of the customers: the orders' positions and
// the invoice positions' process information, as many as invoices.
void BM_OrderIntakePerMonth(benchmark::State &state)
{
    auswertungLesen(state, "order intake per month", 1202, adaAuftragseingang, aaMonatsuebersicht, AuftragseingangMonatsuebersichtErmitteln, 0);
}

void BM_OrderIntakePerCustomer(benchmark::State &state)
{
    auswertungLesen(state, "order intake per customer", 1205, adaAuftragseingang, aaKunden, AuftragseingangKundenuebersichtErmitteln, 0);
}

void BM_GrossProfitPerMonth(benchmark::State &state)
{
    auswertungLesen(state, "gross profit per month", 1402, adaRohgewinn, aaMonatsuebersicht, RohertragMonatsuebersichtErmitteln, -1);
}

void BM_GrossProfitPerCustomer(benchmark::State &state)
{
    auswertungLesen(state, "gross profit per customer", 1405, adaRohgewinn, aaKunden, RohertragKundenuebersichtErmitteln, 0);
}

void BM_GrossProfitPerProduct(benchmark::State &state)
{
    auswertungLesen(state, "gross profit per product", 1413, adaRohgewinn, aaProdukte, RohertragProduktuebersichtErmitteln, 0);
}

void BM_TurnoverPerYear(benchmark::State &state)
{
    auswertungLesen(state, "turnover per year", 1003, adaUmsatz, aaJahresuebersicht, UmsatzJahresuebersichtErmitteln, 0);
}

// A statement read to its end in a transaction of its own, each row's every value fetched.
void anweisungLesen(benchmark::State &state, const char *name, const QString &sql)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    Uhr u{state, name, {}, {}};
    int zeilen = 0;
    for (auto _ : state) {
        db::FbTransaction t(&c);
        t.start();
        db::FbCursor q(&c, &t);
        q.sql().setText(sql);
        u.start();
        q.open();
        zeilen = 0;
        for (; !q.eof(); q.next()) {
            for (int i = 0; i < q.fieldCount(); ++i)
                benchmark::DoNotOptimize(q.fieldByIndex(i).value());
            ++zeilen;
        }
        u.stop();
        t.rollback();
    }
    state.counters["rows"] = zeilen;
}

// The turnover per year as it was read before: every position of the turnover view grouped.
void Baseline_TurnoverPerYearFromTheView(benchmark::State &state)
{
    anweisungLesen(state, "turnover per year (baseline: the view)",
                   QStringLiteral("select INVOICE_YEAR, sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2))) "
                                  "as REVENUE from VIE_REVENUE_YEARS where (INVOICE_ID > 0) group by INVOICE_YEAR"));
}

// The order intake and the gross profit as they were read before: every position of the view grouped.
const QString gerundet = QStringLiteral("(select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2))");

void Baseline_OrderIntakePerMonthFromTheView(benchmark::State &state)
{
    anweisungLesen(state, "order intake per month (baseline: the view)",
                   QStringLiteral("select ORDER_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01 as ORDER_MONTH_LONG, MONTH_DESCRIPTION_SHORT01 as "
                                  "ORDER_MONTH_SHORT, sum(%1) as ORDER_INFLOW from VIE_ORDER_INFLOW_MONTHS where (ORDER_ID > 0) "
                                  "group by ORDER_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01, MONTH_DESCRIPTION_SHORT01").arg(gerundet));
}

void Baseline_OrderIntakePerCustomerFromTheView(benchmark::State &state)
{
    const QString zusatz = QStringLiteral("nullif(ORDER_CONTACT_NAME2, '')");
    anweisungLesen(state, "order intake per customer (baseline: the view)",
                   QStringLiteral("select CUSTOMER, CONTACTNO, COUNT_OF_ORDERS, ORDER_INFLOW, cast(iif((ORDER_INFLOW > 0) and (GESAMT > 0), "
                                  "ORDER_INFLOW * 100e0 / GESAMT, 0) as numeric(8,2)) as PERCENTAGE from (select iif((select CONTACTKIND "
                                  "from BAS_CONTACTS where ID = ORDER_CONTACTID) = %1, %2, coalesce(ORDER_CONTACT_NAME1, '') || "
                                  "coalesce('; ' || %3, '')) as CUSTOMER, coalesce(nullif(CONTACT_CONTACTNO, '-1'), '---') as CONTACTNO, "
                                  "count(distinct ORDER_ID) as COUNT_OF_ORDERS, sum(%4) as ORDER_INFLOW, sum(sum(%4)) over () as GESAMT "
                                  "from VIE_ORDER_INFLOW where (ORDER_ID > 0) and (POSITION_POSTYPE <> 2) group by ORDER_CONTACTID, "
                                  "ORDER_CONTACT_NAME1, %3, CONTACTNO) T order by ORDER_INFLOW desc, CUSTOMER")
                       .arg(int(kaPrivat))
                       .arg(ferolt::contacts::PersonenNameSql(QStringLiteral("ORDER_CONTACT_NAME1"), zusatz), zusatz, gerundet));
}

void Baseline_GrossProfitPerMonthFromTheView(benchmark::State &state)
{
    anweisungLesen(state, "gross profit per month (baseline: the view)",
                   QStringLiteral("select INVOICE_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01 as INVOICE_MONTH_LONG, MONTH_DESCRIPTION_SHORT01 as "
                                  "INVOICE_MONTH_SHORT, sum(POSITION_TOTALGROSS_PROFIT_LC) as GROSSPROFIT from VIE_GROSSPROFIT_MONTHS "
                                  "where (INVOICE_ID > 0) group by INVOICE_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01, MONTH_DESCRIPTION_SHORT01"));
}

void Baseline_GrossProfitPerCustomerFromTheView(benchmark::State &state)
{
    const QString zusatz = QStringLiteral("nullif(INVOICE_CONTACT_NAME2, '')");
    anweisungLesen(state, "gross profit per customer (baseline: the view)",
                   QStringLiteral("select CUSTOMER, CONTACTNO, COUNT_OF_INVOICES, GROSSPROFIT, cast(iif((GROSSPROFIT > 0) and (GESAMT > 0), "
                                  "GROSSPROFIT * 100e0 / GESAMT, 0) as numeric(8,2)) as PERCENTAGE from (select iif((select CONTACTKIND "
                                  "from BAS_CONTACTS where ID = INVOICE_CONTACTID) = %1, %2, coalesce(INVOICE_CONTACT_NAME1, '') || "
                                  "coalesce('; ' || %3, '')) as CUSTOMER, coalesce(nullif(CONTACT_CONTACTNO, '-1'), '---') as CONTACTNO, "
                                  "count(distinct iif(INSTANCE_TYPE = 3, INVOICE_ID, null)) as COUNT_OF_INVOICES, "
                                  "sum(POSITION_TOTALGROSS_PROFIT_LC) as GROSSPROFIT, sum(sum(POSITION_TOTALGROSS_PROFIT_LC)) over () as GESAMT "
                                  "from VIE_GROSSPROFIT where (INVOICE_ID > 0) and (POSITION_POSTYPE <> 2) group by INVOICE_CONTACTID, "
                                  "INVOICE_CONTACT_NAME1, %3, CONTACTNO) T order by GROSSPROFIT desc, CUSTOMER")
                       .arg(int(kaPrivat))
                       .arg(ferolt::contacts::PersonenNameSql(QStringLiteral("INVOICE_CONTACT_NAME1"), zusatz), zusatz));
}

void Baseline_GrossProfitPerProductFromTheView(benchmark::State &state)
{
    anweisungLesen(state, "gross profit per product (baseline: the view)",
                   QStringLiteral("select PRODUCTNO, BRIEF_DESCRIPTION, AMOUNT, GROSSPROFIT, cast(iif((GROSSPROFIT > 0) and (GESAMT > 0), "
                                  "GROSSPROFIT * 100e0 / GESAMT, 0) as numeric(8,2)) as PERCENTAGE from (select POSITION_PRODUCTNO as PRODUCTNO, "
                                  "PRODUCT_BRIEF_DESCRIPTION_L01 as BRIEF_DESCRIPTION, sum(POSITION_AMOUNT) as AMOUNT, "
                                  "sum(POSITION_TOTALGROSS_PROFIT_LC) as GROSSPROFIT, VALUERANGE, "
                                  "sum(sum(iif(VALUERANGE = 1, POSITION_TOTALGROSS_PROFIT_LC, 0))) over () as GESAMT from VIE_GROSSPROFIT "
                                  "where (INVOICE_ID > 0) and (POSITION_POSTYPE <> 2) group by PRODUCTNO, BRIEF_DESCRIPTION, VALUERANGE) T "
                                  "order by GROSSPROFIT desc"));
}

void BM_DunningProposal(benchmark::State &state)
{
    firma(int(state.range(0)));
    Uhr u{state, "dunning proposal", {}, {}};
    int zeilen = 0;
    for (auto _ : state) {
        u.start();
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen({});
        u.stop();
        zeilen = int(dm.OffeneRechnungen.size() + dm.Mahnungen.size());
    }
    state.counters["rows"] = zeilen;
}

// FEROLT_BENCH_STATEMENTS=<file>: each statement of the file (separated by ";;") timed to its
// first bisZeile rows (every row below 0), to weigh another form of a path's statement on the same data.
void andereAnweisungen(db::FbConnection *c, const QVariantMap &werte, int bisZeile)
{
    QFile alt(qEnvironmentVariable("FEROLT_BENCH_STATEMENTS"));
    if (!alt.open(QIODevice::ReadOnly))
        return;
    for (const QString &sql : QString::fromUtf8(alt.readAll()).split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        if (sql.trimmed().isEmpty())
            continue;
        QElapsedTimer t;
        t.start();
        db::FbCursor a(c);
        a.sql().setText(sql);
        for (auto it = werte.begin(); it != werte.end(); ++it)
            if (sql.contains(QLatin1Char(':') + it.key()))
                a.param(it.key()).setValue(it.value());
        a.open();
        int n = 0;
        for (; (bisZeile < 0 || n < bisZeile) && !a.eof(); ++n)
            a.next();
        std::printf("    %.1f ms, %d rows  %s\n", t.nsecsElapsed() / 1e6, n, qPrintable(sql.simplified().left(70)));
    }
}

// FEROLT_BENCH_STATEMENTS set: the parts of the payments page's opening timed one by one.
void teileZeigen(ferolt::payments::TFR_ZahlungseingaengeDM &dm)
{
    QElapsedTimer t;
    t.start();
    dm.PositionenZuZahlung(100000 + benchfixture::OffeneRechnungen + 1);
    const double zeilen = t.nsecsElapsed() / 1e6;
    t.restart();
    dm.SummenBerechnen();
    const double summen = t.nsecsElapsed() / 1e6;
    t.restart();
    db::FbCursor q(dm.connection());
    q.sql().setText(dm.query()->sql().text());
    q.param(QStringLiteral("KONTOID")).setValue(dm.KontoID);
    q.open();
    for (int i = 0; i < 100 && !q.eof(); ++i)
        q.next();
    const double erste = t.nsecsElapsed() / 1e6;
    std::printf("  payments page: lines %.1f ms, sums %.1f ms, first 100 rows of the list %.1f ms\n", zeilen, summen, erste);
    andereAnweisungen(dm.connection(), {{QStringLiteral("KONTOID"), dm.KontoID}});
}

// The account's income and expense sums the payments page shows beside every payment (its widest
// period, which the period strip gives for every payment).
void BM_PaymentsPageSums(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    Uhr u{state, "payments page sums", {}, {}};
    double ein = 0;
    for (auto _ : state) {
        db::FbTransaction t(&c);
        t.start();
        ferolt::payments::TZahlungsbestandSummen s;
        u.start();
        ferolt::payments::HoleZahlungsbestandSummen(&t, f.konto, s, QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                                    QDateTime(QDate(2500, 12, 31), QTime(23, 59, 59, 999)));
        u.stop();
        ein = s.SummeEinnahmen;
        t.rollback();
    }
    state.counters["income"] = ein;
}

// The payments page shown until its heading gives the exact number of payments.
void BM_PaymentsPageHeadingCount(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    Uhr u{state, "payments page heading count", {}, {}};
    QString titel;
    for (auto _ : state) {
        ferolt::payments::ZahlungseingaengeFrameVorbereiten();
        u.start();
        auto *seite = static_cast<ListPageFrame *>(ferolt::payments::ZahlungseingaengeFrameAnzeigen(&f.panel));
        malen();
        QElapsedTimer warten;
        warten.start();
        for (;;) {
            titel = seite->titleBar()->title()->text();
            if (titel.contains(QStringLiteral("Einträge")) && !titel.contains(QStringLiteral("mehr als")))
                break;
            if (warten.elapsed() > 120000) {
                state.SkipWithError("no exact count in the heading");
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        u.stop();
        state.PauseTiming();
        ferolt::payments::ZahlungseingaengeFrameFreigeben();
        state.ResumeTiming();
    }
    state.SetLabel(titel.toStdString());
}

void BM_PaymentsPageFirstScreen(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    Uhr u{state, "payments page first screen", {}, {}};
    int zeilen = 0;
    for (auto _ : state) {
        ferolt::payments::ZahlungseingaengeFrameVorbereiten();
        u.start();
        ferolt::payments::ZahlungseingaengeFrameAnzeigen(&f.panel);
        malen();
        u.stop();
        state.PauseTiming();
        zeilen = ferolt::payments::ZahlungseingaengeFrame()->view()->rowCount();
        if (qEnvironmentVariableIsSet("FEROLT_BENCH_STATEMENTS"))
            teileZeigen(static_cast<ferolt::payments::TFR_ZahlungseingaengeDM &>(ferolt::payments::ZahlungseingaengeFrame()->data()));
        ferolt::payments::ZahlungseingaengeFrameFreigeben();
        state.ResumeTiming();
    }
    state.counters["rows"] = zeilen;
    if (zeilen == 0)
        state.SkipWithError("no payments shown");
}

// The payments page's list statement read to its first 100 rows as the page runs it (every
// payment of the account with its balance), beside the same rows read with the account's date
// index walked and its bitmap built beside it, as the list read them before.
void zahlungslisteLesen(benchmark::State &state, const char *name, const QString &sql)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    Uhr u{state, name, {}, {}};
    int zeilen = 0;
    for (auto _ : state) {
        db::FbTransaction t(&c);
        t.start();
        db::FbCursor q(&c, &t);
        q.sql().setText(sql);
        q.param(QStringLiteral("KONTOID")).setInteger(f.konto);
        u.start();
        q.open();
        for (zeilen = 0; zeilen < 100 && !q.eof(); ++zeilen) {
            for (int i = 0; i < q.fieldCount(); ++i)
                benchmark::DoNotOptimize(q.fieldByIndex(i).value());
            q.next();
        }
        u.stop();
        t.rollback();
    }
    state.counters["rows"] = zeilen;
    if (zeilen < 100)
        state.SkipWithError("fewer than 100 rows");
}

void BM_PaymentsListFirst100(benchmark::State &state)
{
    zahlungslisteLesen(state, "payments list first 100 rows", QStringLiteral("select X.* from PAYMENTS_WITH_BALANCE(:KONTOID, null, null, null) X"));
}

void Baseline_PaymentsListFirst100WithTheIndexBitmap(benchmark::State &state)
{
    zahlungslisteLesen(state, "payments list first 100 rows (baseline: index bitmap)",
                       QStringLiteral("select P.ID, P.PAYMENT_DATE, P.PAYMENT_TYPE, P.ASSIGNEMENT_STATE, P.BANKING_ACCOUNTID, P.AMOUNT_LC, "
                                      "P.CALCAMOUNT_LC, P.UNASSIGNED_AMOUNT, P.DOCUMENTNO, P.RECIPIENT_CONTRACTEE, P.CATEGORY, "
                                      "cast(P.PAYMENT_TEXT as varchar(1000)), P.USERID, P.INSERTDATE, P.EDITDATE from MOV_PAYMENTS P "
                                      "where (P.BANKING_ACCOUNTID = :KONTOID) and (P.PAYMENT_TYPE in (1, 2)) "
                                      "plan (P order MOV_PAYMENTS_ACC_DATE_ID index (MOV_PAYMENTS_ACC_DATE_ID)) order by P.PAYMENT_DATE, P.ID"));
}

// The shown page turned to the payments of 2015 through its period filter.
void BM_PaymentsPageOfAYear(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    Uhr u{state, "payments page of a year", {}, {}};
    int zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ferolt::payments::ZahlungseingaengeFrameVorbereiten();
        auto *seite = static_cast<ferolt::payments::TFR_Zahlungseingaenge01 *>(ferolt::payments::ZahlungseingaengeFrameAnzeigen(&f.panel));
        malen();
        state.ResumeTiming();
        u.start();
        seite->Filtern(TZeitraumGrenzen{true, QDateTime(QDate(2015, 1, 1), QTime(0, 0)), QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59))});
        malen();
        u.stop();
        state.PauseTiming();
        zeilen = seite->view()->rowCount();
        ferolt::payments::ZahlungseingaengeFrameFreigeben();
        state.ResumeTiming();
    }
    state.counters["rows"] = zeilen;
    if (zeilen == 0)
        state.SkipWithError("no payments shown");
}

void registrieren()
{
    for (int n : {benchfixture::Rechnungen, benchfixture::MillionRechnungen}) {
        for (auto [name, fn] : std::initializer_list<std::pair<const char *, void (*)(benchmark::State &)>>{
                 {"BM_InvoicesPageFirstScreen", BM_InvoicesPageFirstScreen},
                 {"BM_InvoicesPageFilteredByName", BM_InvoicesPageFilteredByName},
                 {"Baseline_InvoicesPageFilteredByNameWholeBuffer", Baseline_InvoicesPageFilteredByNameWholeBuffer},
                 {"BM_InvoicesPageByCustomerByDate", BM_InvoicesPageByCustomerByDate},
                 {"Baseline_InvoicesPageByCustomerByDateWholeBuffer", Baseline_InvoicesPageByCustomerByDateWholeBuffer},
                 {"BM_InvoiceOpened", BM_InvoiceOpened},
                 {"BM_NewInvoiceWithAProduct", BM_NewInvoiceWithAProduct},
                 {"BM_NewInvoiceSaved", BM_NewInvoiceSaved},
                 {"BM_CustomerAccount", BM_CustomerAccount},
                 {"BM_CustomerDocumentsTab", BM_CustomerDocumentsTab},
                 {"BM_TurnoverPerMonth", BM_TurnoverPerMonth},
                 {"BM_TurnoverPerCustomer", BM_TurnoverPerCustomer},
                 {"BM_TurnoverPerYear", BM_TurnoverPerYear},
                 {"BM_OrderIntakePerMonth", BM_OrderIntakePerMonth},
                 {"Baseline_OrderIntakePerMonthFromTheView", Baseline_OrderIntakePerMonthFromTheView},
                 {"BM_OrderIntakePerCustomer", BM_OrderIntakePerCustomer},
                 {"Baseline_OrderIntakePerCustomerFromTheView", Baseline_OrderIntakePerCustomerFromTheView},
                 {"BM_GrossProfitPerMonth", BM_GrossProfitPerMonth},
                 {"Baseline_GrossProfitPerMonthFromTheView", Baseline_GrossProfitPerMonthFromTheView},
                 {"BM_GrossProfitPerCustomer", BM_GrossProfitPerCustomer},
                 {"Baseline_GrossProfitPerCustomerFromTheView", Baseline_GrossProfitPerCustomerFromTheView},
                 {"BM_GrossProfitPerProduct", BM_GrossProfitPerProduct},
                 {"Baseline_GrossProfitPerProductFromTheView", Baseline_GrossProfitPerProductFromTheView},
                 {"Baseline_TurnoverPerYearFromTheView", Baseline_TurnoverPerYearFromTheView},
                 {"BM_OpenItemsOfInvoices", BM_OpenItemsOfInvoices},
                 {"BM_OpenItemsOfCreditNotes", BM_OpenItemsOfCreditNotes},
                 {"BM_DunningProposal", BM_DunningProposal},
                 {"BM_PaymentsPageSums", BM_PaymentsPageSums},
                 {"BM_PaymentsPageHeadingCount", BM_PaymentsPageHeadingCount},
                 {"BM_PaymentsPageFirstScreen", BM_PaymentsPageFirstScreen},
                 {"BM_PaymentsPageOfAYear", BM_PaymentsPageOfAYear},
                 {"Baseline_PaymentsListFirst100WithTheIndexBitmap", Baseline_PaymentsListFirst100WithTheIndexBitmap},
                 {"BM_PaymentsListFirst100", BM_PaymentsListFirst100}}) {
            // The tab holds every document of the customer in memory, in its query and its
            // tables: the two million of the larger fill would take gigabytes.
            if (n > benchfixture::Rechnungen && QByteArray(name).contains("CustomerDocuments"))
                continue;
            benchmark::RegisterBenchmark(name, fn)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(5);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ferolt::os::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    registrieren();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nmedian ms at 100k, at 1M, ratio 1M/100k\n");
    for (const auto &[name, proGroesse] : zeiten()) {
        const auto a = proGroesse.find(benchfixture::Rechnungen), b = proGroesse.find(benchfixture::MillionRechnungen);
        if (a == proGroesse.end() || b == proGroesse.end())
            continue;
        std::printf("  %-34s %9.1f %9.1f %7.1fx\n", name.c_str(), a->second, b->second, b->second / a->second);
    }
    firmaSlot().reset();
    return 0;
}
