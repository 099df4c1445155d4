// Document list pages in grid mode, each beside the grid component opened bare on the page's own
// statement and columns in the same run: the invoices, credit-note and quotes pages on 100,000
// documents each (one position each) to their first screen of rows, and the letters page on 20,000 letters with a
// two-paragraph rich-text body each to its first screen with the "Inhalt" cells painted, against
// the same grid showing the bodies as plain text.

#include "BenchInvoices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_Angebote01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_Gutschriften01.h"
#include "02_Bewegungsdaten/09_Briefe/uFR_Briefe01.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QApplication>
#include <QTextDocument>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Letters get the IDs 1001 to 21000 (1000 + i), so the demo company's own letters must stay out of
// that range.
constexpr int Briefe = 20000;
// Used for credit notes and for quotes. Both run from ID 100001 to 200000, each in its own table,
// and match the 100,000 invoices that demoMitRechnungen writes by default, so the three kinds
// compare at equal size.
constexpr int Belege = 100000;

// What a page shows: its statement and the fields of its shown columns.
struct Seitenbild
{
    // A copy of the statement text, so it outlives the page it was read from; the bare grid runs
    // it after that page has been released.
    QString sql;
    // Field names in the order of the page's columns. BlankesGrid adds its columns in this order.
    QStringList felder;
};

// Must be called while the page is open, since it reads the live query and the live view. The
// result holds strings and no pointers, so the caller may release the page straight afterwards.
Seitenbild seitenbild(ferolt::documenteditors::DocumentListFrame *f, ListPageData &d)
{
    Seitenbild s{d.query()->sql().text(), {}};
    grid::GridView *v = f->view();
    // Hidden columns are left out so that the bare grid paints what the page paints; a column more
    // or less would shift the comparison.
    for (int i = 0; i < v->columnCount(); ++i)
        if (v->column(i)->visible())
            s.felder << v->column(i)->fieldName();
    return s;
}

// The body goes through a QTextDocument and the program's own serialiser, so the letters page
// later reads it in the form that serialiser writes. Firma() derives the plain NOTES text from the
// same bytes, which keeps both columns on the same wording.
QByteArray briefText()
{
    QTextDocument doc;
    doc.setHtml(QStringLiteral(
        "<p>Sehr geehrte Damen und Herren,</p>"
        "<p>vielen Dank für Ihre Anfrage. Gerne senden wir Ihnen unser <b>Angebot</b> für die Wartung Ihrer "
        "Heizungsanlage zu. Die Arbeiten können <i>innerhalb von zwei Wochen</i> nach Auftragserteilung beginnen.</p>"));
    return ferolt::richtext::toBytes(doc);
}

// Doubles single quotes so the text can stand inside a quoted SQL literal: O'Neil becomes O''Neil.
// The caller supplies the surrounding quotes, and the bytes are read as UTF-8.
QString sqlText(const QByteArray &bytes) { return QString::fromUtf8(bytes).replace(QLatin1Char('\''), QStringLiteral("''")); }

// The filled demo company, the panel the pages open in and what each page showed when it was
// opened once. It holds a widget, so it must be built after the QApplication and destroyed before
// it. The member order matters too: the panel goes before the demo database beneath it.
struct Firma
{
    testsupport::DemoCompany demo;
    QWidget panel;
    Seitenbild rechnungen, briefe, gutschriften, angebote;

    // Fills the tables first, then loads the session data and filters, and opens the pages last,
    // because the recorded statements depend on those settings. Opening the four pages here also
    // keeps their very first opening out of the measured loops.
    Firma()
    {
        db::FbConnection &c = benchfixture::demoMitRechnungen(demo);
        const int kontakt = benchfixture::ersterKontakt(c);
        // The body in the stored form; NOTES holds the text the page's cell shows, for the plain grid.
        const QByteArray text = briefText();
        // The last two texts go in through one arg call with two arguments, which replaces both
        // markers in a single pass; a percent sign followed by a digit in the body is therefore
        // not taken for a marker. simplified() folds the paragraphs of NOTES into one line. The
        // customer names are scattered rather than rising with the ID: i = 1 gives 7919 mod 997 =
        // 940, i = 2 gives 883.
        c.executeImmediate(
            QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                           "insert into MOV_LETTERS (ID, LETTER_DATE, LETTER_STATE, CONTACTID, CONTACT_KIND, NAME1, ZIPCODE, CITY, "
                           "SUBJECT_TEXT_L01, BODY_TEXT_L01, NOTES, LOCKED) values (1000 + :i, "
                           "dateadd(-mod(:i, 2000) day to timestamp '20.04.2016 10:00'), 0, %2, 2, 'Kunde ' || mod(:i * 7919, 997), "
                           "'10115', 'Berlin', 'Angebot Wartung ' || :i, '%3', '%4', 0); i = i + 1; end end")
                .arg(Briefe)
                .arg(kontakt)
                .arg(sqlText(text), sqlText(ferolt::richtext::toPlainText(text).simplified().toUtf8())));
        // Credit notes (half refunded) and quotes, one position each, IDs clear of the demo's.
        c.executeImmediate(
            QStringLiteral("execute block as declare i integer = 1; declare id integer; begin while (i <= %1) do begin "
                           "id = 100000 + i; "
                           "insert into MOV_CREDITS (ID, CREDIT_DATE, CREDITNO, CONTACTID, CONTACT_KIND, NAME1, CITY, PRICEKIND, "
                           "CURRENCY, EXCHANGERATE, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, "
                           "TOTALGROSS_REDUCED_FC, PAYMENT_STATE, LOCKED) values (:id, dateadd(-mod(:i, 1500) day to timestamp "
                           "'20.04.2016 10:00'), 'GU-B' || :i, %2, 2, 'Kunde ' || mod(:i * 7919, 997), 'Berlin', 1, 1, 1, "
                           "10 + mod(:i, 50), 10 + mod(:i, 50), 11.9 + mod(:i, 50), 11.9 + mod(:i, 50), 11.9 + mod(:i, 50), "
                           "11.9 + mod(:i, 50), iif(mod(:i, 2) = 0, 30, 10), -1); "
                           "insert into MOV_CREDITS_POSITIONS (ID, CREDITID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT) "
                           "values (:id, :id, 1, '1', 0, 1, 1); "
                           "insert into MOV_OFFERS (ID, OFFER_DATE, OFFERNO, CONTACTID, CONTACT_KIND, NAME1, CITY, PRICEKIND, "
                           "CURRENCY, EXCHANGERATE, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, "
                           "TOTALGROSS_REDUCED_FC, OFFER_STATE, LOCKED) values (:id, dateadd(-mod(:i, 1500) day to timestamp "
                           "'20.04.2016 10:00'), 'AN-B' || :i, %2, 2, 'Kunde ' || mod(:i * 7919, 997), 'Berlin', 1, 1, 1, "
                           "100 + mod(:i, 50), 100 + mod(:i, 50), 119 + mod(:i, 50), 119 + mod(:i, 50), 119 + mod(:i, 50), "
                           "119 + mod(:i, 50), 0, 0); "
                           "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT) "
                           "values (:id, :id, 1, '1', 0, 1, 1); "
                           "i = i + 1; end end")
                .arg(Belege)
                .arg(kontakt));
        // Comes after the filling and before the first page is opened.
        ferolt::lookups::loadSessionData(*Global());
        // Answers yes to each right asked for through this service, so the pages do not depend on
        // the rights of a demo user.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        // Lifts the date limit for the four kinds. The rows are spread over years (credit notes
        // and quotes over 1500 days, letters over 2000), so a period filter would cut the row
        // count, and with it the comparison at 100,000 documents. The criteria of a kind are
        // fetched first, then the option is set on the object the filter now points to.
        for (TUebersichtsArt art : {uaRechnungen, uaBriefe, uaGutschriften, uaAngebote}) {
            TTabellenfilter *f = glTabellenfilter();
            f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(art);
            f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        }
        // The panel takes ownership of the layout. It is shown before the pages open in it, and
        // its size decides how many rows a first screen paints.
        panel.setLayout(new QVBoxLayout);
        panel.resize(1400, 900);
        panel.show();
        // Open, record, release: seitenbild needs the live page, and the panel is free again
        // before the next kind opens in it.
        ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
        rechnungen = seitenbild(ferolt::invoices::RechnungenFrame(), *ferolt::invoices::RechnungenDaten());
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::letters::BriefeListeAnzeigen(nullptr, &panel, -1);
        briefe = seitenbild(ferolt::letters::BriefeFrame(), *ferolt::letters::BriefeDaten());
        ferolt::letters::BriefeListeFreigeben();
        ferolt::creditnotes::GutschriftenListeAnzeigen(nullptr, &panel, -1);
        gutschriften = seitenbild(ferolt::creditnotes::GutschriftenFrame(), *ferolt::creditnotes::GutschriftenDaten());
        ferolt::creditnotes::GutschriftenListeFreigeben();
        ferolt::offers::AngeboteListeAnzeigen(nullptr, &panel, -1);
        angebote = seitenbild(ferolt::offers::AngeboteFrame(), *ferolt::offers::AngeboteDaten());
        ferolt::offers::AngeboteListeFreigeben();
    }
    // Runs before the members are destroyed, so a page still open goes while its panel and the
    // database exist. The constructor has already released the four pages once, so the release
    // functions have to accept a call with no page open.
    ~Firma()
    {
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::letters::BriefeListeFreigeben();
        ferolt::creditnotes::GutschriftenListeFreigeben();
        ferolt::offers::AngeboteListeFreigeben();
    }
};

// Holds a pointer rather than the object itself, so that main can destroy the fixture at a chosen
// moment. A static Firma would live until after main returns, when the QApplication its widget
// needs is gone.
std::unique_ptr<Firma> &firmaSlot()
{
    static std::unique_ptr<Firma> f;
    return f;
}

Firma &firma()
{
    // Built on first use, so merely listing the benchmarks creates no database. The benchmarks
    // call firma() ahead of their state loop, which keeps the filling out of the measured time.
    if (!firmaSlot())
        firmaSlot() = std::make_unique<Firma>();
    return *firmaSlot();
}

// Paints the whole panel now, as the first frame on screen.
void malen(QWidget &w)
{
    // Pending layout and show events are handled first; grab() then renders the widget with its
    // children into a pixmap, which does the painting even on the offscreen platform.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(w.grab());
}

// The grid component alone as a list page sets it up: a cursor on a read-only transaction, the
// count aside, grid mode by the count, server sorting, the columns given.
struct BlankesGrid
{
    // The whole set-up up to the first painted frame happens in the constructor, so a benchmark
    // times it by creating the object. The connection is held by reference and must outlive the
    // grid.
    BlankesGrid(db::FbConnection &c, const QString &sql, const QStringList &felder, const QString &tabelle)
        : trans(&c, [] {
              db::TransactionOptions o;
              o.isolation = db::Isolation::ReadCommitted;
              o.readOnly = true;
              return o;
          }()),
          query(&c, &trans)
    {
        trans.start();
        query.sql().setText(sql);
        model.setKeyFieldName(QStringLiteral("ID"));
        model.setDataSet(&query);
        model.setBaseSql(sql);
        // Counting gets a query of its own on the same transaction, leaving the cursor that feeds
        // the rows alone. The lambda keeps this, so the object must not be copied or moved.
        model.setCountProvider([&c, this] { return std::make_shared<db::FbQuery>(&c, &trans); });
        model.setDeferredCounting(c.params());
        view = grid.addView(grid::ViewKind::DBTable, QStringLiteral("tvListe"));
        view->setDataModel(&model);
        for (const QString &f : felder)
            view->addColumn(QStringLiteral("col") + f, f);
        grid.resize(1400, 800);
        // The mode is settled before the model opens; the benchmarks check it afterwards through
        // view->gridMode().
        GridModusNachDatensatzanzahlSetzen(&grid, true);
        GridStandardEinstellungenSetzen(&grid, nullptr);
        GridServerSortierungEinrichten(&grid, tabelle);
        model.open();
        // Asks for the row count inside the constructor, so its cost is part of the measured time.
        benchmark::DoNotOptimize(GridDatensatzAnzahlErmitteln(view));
        grid.show();
        malen(grid);
    }
    ~BlankesGrid()
    {
        // The model closes its dataset before the transaction under it ends.
        model.close();
        trans.commit();
    }
    // The declaration order carries the lifetimes: the query is built on the transaction and the
    // view on the model, and destruction in reverse takes the grid before the model, the model
    // before the query and the query before the transaction.
    db::FbTransaction trans;
    db::FbCursor query;
    grid::DatasetModel model;
    grid::GridControl grid;
    grid::GridView *view;
};

void Baseline_InvoicesBareGrid(benchmark::State &state)
{
    Firma &f = firma();
    for (auto _ : state) {
        BlankesGrid g(f.demo.dm->IB_ConnectionMain, f.rechnungen.sql, f.rechnungen.felder, QStringLiteral("MOV_INVOICES"));
        state.PauseTiming();
        // A grid in another mode would do different work, so the run is reported as an error
        // instead of a comparable time. The check itself is not timed.
        if (!g.view->gridMode())
            state.SkipWithError("not in grid mode");
        state.ResumeTiming();
    }
}

// Times opening the page and painting the panel. The mode check and the release run with the clock
// paused, and the release has to come before the next iteration opens the page again.
void BM_InvoicesPageFirstScreen(benchmark::State &state)
{
    Firma &f = firma();
    for (auto _ : state) {
        ferolt::invoices::RechnungenListeAnzeigen(nullptr, &f.panel, -1);
        malen(f.panel);
        state.PauseTiming();
        auto *frame = ferolt::invoices::RechnungenFrame();
        if (!frame || !frame->view()->gridMode())
            state.SkipWithError("not in grid mode");
        ferolt::invoices::RechnungenListeFreigeben();
        state.ResumeTiming();
    }
}

// The credit-note and quotes pages against the bare grid on their statements.
template <QWidget *(*Anzeigen)(db::FbTransaction *, QWidget *, int), void (*Freigeben)()>
void seiteErsterBildschirm(benchmark::State &state, ferolt::documenteditors::DocumentListFrame *(*frame)())
{
    // The show and release functions are template arguments, while the frame accessor is passed at
    // run time; the null test comes first because the accessor may have no page to return.
    Firma &f = firma();
    for (auto _ : state) {
        Anzeigen(nullptr, &f.panel, -1);
        malen(f.panel);
        state.PauseTiming();
        auto *seite = frame();
        if (!seite || !seite->view()->gridMode())
            state.SkipWithError("not in grid mode");
        Freigeben();
        state.ResumeTiming();
    }
}

// Wrappers that give both accessors one signature: pointers to functions with different return
// types do not convert into each other, even where the returned pointers would.
ferolt::documenteditors::DocumentListFrame *gutschriftenSeite() { return ferolt::creditnotes::GutschriftenFrame(); }
ferolt::documenteditors::DocumentListFrame *angeboteSeite() { return ferolt::offers::AngeboteFrame(); }

// The picture is named by a pointer to member, so callers can choose it before the fixture exists;
// firma() builds it here and the pointer is applied to that object. The table name goes on to the
// server sorting.
void bareGrid(benchmark::State &state, const Seitenbild Firma::*bild, const QString &tabelle)
{
    Firma &f = firma();
    for (auto _ : state) {
        BlankesGrid g(f.demo.dm->IB_ConnectionMain, (f.*bild).sql, (f.*bild).felder, tabelle);
        state.PauseTiming();
        if (!g.view->gridMode())
            state.SkipWithError("not in grid mode");
        state.ResumeTiming();
    }
}

void Baseline_CreditNotesBareGrid(benchmark::State &state) { bareGrid(state, &Firma::gutschriften, QStringLiteral("MOV_CREDITS")); }
void BM_CreditNotesPageFirstScreen(benchmark::State &state)
{
    seiteErsterBildschirm<ferolt::creditnotes::GutschriftenListeAnzeigen, ferolt::creditnotes::GutschriftenListeFreigeben>(
        state, gutschriftenSeite);
}
void Baseline_QuotesBareGrid(benchmark::State &state) { bareGrid(state, &Firma::angebote, QStringLiteral("MOV_OFFERS")); }
void BM_QuotesPageFirstScreen(benchmark::State &state)
{
    seiteErsterBildschirm<ferolt::offers::AngeboteListeAnzeigen, ferolt::offers::AngeboteListeFreigeben>(state, angeboteSeite);
}

// The same grid, the body column reading the shown text in plain form.
void Baseline_LettersPlainBodies(benchmark::State &state)
{
    Firma &f = firma();
    // A copy, so the recorded column list stays as it is. The statement is unchanged as well: both
    // sides fetch the same rows, and NOTES must be among the statement's result columns.
    QStringList felder = f.briefe.felder;
    felder.replaceInStrings(QStringLiteral("BODY_TEXT_L01"), QStringLiteral("NOTES"));
    for (auto _ : state) {
        BlankesGrid g(f.demo.dm->IB_ConnectionMain, f.briefe.sql, felder, QStringLiteral("MOV_LETTERS"));
        state.PauseTiming();
        if (!g.view->gridMode())
            state.SkipWithError("not in grid mode");
        state.ResumeTiming();
    }
}

// The grab paints the rich-text bodies of the visible rows, so rendering them is part of this
// time; the plain grid before it paints the same wording from NOTES.
void BM_LettersPageFirstScreen(benchmark::State &state)
{
    Firma &f = firma();
    for (auto _ : state) {
        ferolt::letters::BriefeListeAnzeigen(nullptr, &f.panel, -1);
        malen(f.panel);
        state.PauseTiming();
        auto *frame = ferolt::letters::BriefeFrame();
        if (!frame || !frame->view()->gridMode())
            state.SkipWithError("not in grid mode");
        ferolt::letters::BriefeListeFreigeben();
        state.ResumeTiming();
    }
}

// Where the page's time goes: the scan for the first and last year of the kind, which fills the
// period strip's year list while the page is built (3 invoices, 6 letters).
void Part_PeriodYears(benchmark::State &state)
{
    // Called for its effect alone: the scan below is handed no connection and needs the demo
    // company to be open.
    firma();
    for (auto _ : state) {
        std::int16_t von = 0, bis = 0;
        QDateTime erstes, letztes;
        // The document kind comes from the registered argument, 3 or 6. The years and dates are
        // output variables, declared afresh in each iteration.
        benchmark::DoNotOptimize(ferolt::documents::ErmittleVorgangsZeitraum(
            ferolt::documents::TVorgangsArt(state.range(0)), von, bis, erstes, letztes, true, QString()));
    }
}

} // namespace

// Benchmarks run in the order of registration, which puts each baseline directly before its page.
// The fixed ten iterations stop the library from choosing a different count for the two sides.
BENCHMARK(Part_PeriodYears)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Baseline_InvoicesBareGrid)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_InvoicesPageFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Baseline_CreditNotesBareGrid)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CreditNotesPageFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Baseline_QuotesBareGrid)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QuotesPageFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Baseline_LettersPlainBodies)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LettersPageFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    // Set only when the caller has chosen no platform, and before the QApplication is constructed,
    // because that is when Qt reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The pages and the main data module go while the application still exists.
    firmaSlot().reset();
    // The exit status stays 0 even if a benchmark was skipped with an error; such an error shows
    // in the benchmark report.
    return 0;
}
