// The list print module and frame on the demo company: data sheets with their sub-lists, lists
// handed in as a table or query, the hints of the frame, the output right and the PDF export.

#include "ListenFixture.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "03_Kleinstammdaten/uUN_Waehrungen.h"
#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextComponents.h"
#include "reporting/uUN_Reportvorlage.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"
#include "reporting/lists/uFO_ListenVorschauAnzeigen01.h"
#include "reporting/lists/uFR_ListendruckVorgang01.h"
#include "reporting/lists/uFR_ListendruckVorgangDM.h"
#include "reporting/lists/uUN_Standardlistenvorlagen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QWheelEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QTemporaryDir>
#include <QWidget>

using namespace ferolt::reporting;

namespace {

// Gives the whole content of a file, or an empty array when it cannot be opened. A missing file
// and an empty one therefore look alike to the caller, so a test that depends on the file checks
// the size or compares the content before going on.
QByteArray dateiBytes(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture for the list print tests. SetUp points templates and exports into a temporary folder and
// puts its own answers behind the right check and the options dialog; erzeugen then builds the
// print module from the members a test has set. The hooks read those members when they are called,
// so verweigert, antwort and optionen must be set before erzeugen, but may change between two
// builds in one test.
class Listendruckvorgang : public ListenTest
{
protected:
    void SetUp() override
    {
        ListenTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        // The configuration is installed only when there is none yet and then outlives the test.
        // That is why changed settings have to be put back: the next test in the same process
        // works on the same object.
        if (!Global()->glKonfiguration)
            ferolt::configuration::installConfiguration(*Global());
        TPfadEinstellungen &p = *Global()->glKonfiguration->PfadEinstellungen();
        // The old paths are kept before the next two lines overwrite them; TearDown writes them
        // back from this pair, first the templates path, second the export path.
        vorher = {p.pePfadDruckvorlagenMitMandant, p.pePfadDateiExportMitMandant};
        // The folder is only named here, not made. A test can therefore take its existence after a
        // build as proof that the program wrote something into it.
        p.pePfadDruckvorlagenMitMandant = ordner.path() + QStringLiteral("/Vorlagen/");
        p.pePfadDateiExportMitMandant = ordner.path() + QStringLiteral("/Export/");
        // Refuses exactly the right whose name equals verweigert and grants the others. With
        // verweigert empty, every right that has a name is granted. The member is read at each
        // call, so a loop can switch between granted and refused without installing the hook
        // again.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return r != verweigert; };
        // Stands in for the options dialog: it notes the kind of data it was asked for, lets the
        // test change the options and returns the prepared answer. The options are changed even
        // when the answer means cancelled, which is how a test can show that a cancelled dialog's
        // changes are dropped.
        setDatenblattOptionenDialog([this](db::FbTransaction *, TDatenblattOptionen &o, TDatenArt art) -> std::uint8_t {
            gefragt << int(art);
            if (optionen)
                optionen(o);
            return antwort;
        });
    }
    void TearDown() override
    {
        // The frame goes before the panel, because its buttons live in the panel's widget tree and
        // Qt deletes children together with their parent. Freeing the panel first would take those
        // widgets away from under the frame.
        ListendruckVorgangFrameFreigeben();
        panel.reset();
        // Both hooks capture this fixture, so they must be emptied before it is destroyed; a later
        // call would otherwise reach into a dead object.
        setDatenblattOptionenDialog({});
        gridAktionsDienste().rechtErteilt = {};
        TPfadEinstellungen &p = *Global()->glKonfiguration->PfadEinstellungen();
        p.pePfadDruckvorlagenMitMandant = vorher.first;
        p.pePfadDateiExportMitMandant = vorher.second;
        ListenTest::TearDown();
    }

    // Builds the print module for one evaluation and returns the current instance. Rows come from
    // the IDs alone, from a query or from a memory table, depending on what is passed. With
    // mitFrame false no parent widget is handed over and no panel is made. A loop takes the
    // returned reference anew after each build instead of keeping the one from the round before.
    TFR_ListendruckVorgangDM &erzeugen(TAuswertungsDatenArt art, TAuswertungsArt a, const TReferenzIDs &ids,
                                        db::DataSet *query = nullptr, memtable::MemTable *mem = nullptr, bool mitFrame = true)
    {
        // The trailing underscore is needed because export is a keyword in C++.
        QString name, export_;
        ListenVorschauNamen(art, name, export_);
        // The panel is made once and reused by further calls, so a loop that wants a fresh one has
        // to reset it after freeing the frame.
        if (mitFrame && !panel)
            panel = std::make_unique<QWidget>();
        ListendruckVorgangFrameErzeugen(trans.get(), mitFrame ? panel.get() : nullptr, nullptr, query, mem, name, true, art, a,
                                        export_, report::ReportViewer::WholePage, false, {}, ids);
        return *TFR_ListendruckVorgangDM::instance();
    }
    static report::DataPipeline &p(TFR_ListendruckVorgangDM &dm, const char *name)
    {
        report::DataPipeline *r = dm.pipeline(QLatin1String(name));
        EXPECT_TRUE(r) << name;
        return *r;
    }
    // Reads a PDF back as text through the pdftotext program. The layout option keeps columns
    // apart by runs of spaces, which the column patterns of the tests build on, and pages end with
    // a form feed, so splitting at that character gives the pages. If the program does not start
    // or runs longer than 30 seconds, the text may be empty or cut short.
    QString pdfText(const QString &datei)
    {
        QProcess pr;
        pr.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
        pr.waitForFinished(30000);
        return QString::fromUtf8(pr.readAllStandardOutput());
    }
    // The account statement of the payments put out as a PDF: its text on one line.
    QString kontoauszugAlsPdf(const TReferenzIDs &zahlungen, db::FbQuery &q)
    {
        // The query is put on its first row before it is handed over, so the statement starts from
        // the same position whatever the caller did with the query before.
        q.first();
        TFR_ListendruckVorgangDM &dm = erzeugen(adaZahlungen, aaZeitraumuebersicht, zahlungen, &q);
        // Ausgeben returns 0 on success. The failure is recorded with ADD_FAILURE and an empty
        // text is returned, because the ASSERT macros can only be used in functions that return
        // nothing.
        if (!dm.frame() || dm.frame()->Ausgeben(eaaPDF_Voreinstellung) != 0) {
            ADD_FAILURE() << "the statement was not put out";
            return {};
        }
        const QStringList dateien = exporte();
        // Exactly one file is expected, as nothing here tells an old export from the new one. A
        // caller that prints several times has to empty the PDF folder before each call.
        if (dateien.size() != 1) {
            ADD_FAILURE() << dateien.size() << " files put out";
            return {};
        }
        // simplified turns every run of white space, line breaks and page ends included, into a
        // single space. Patterns for this text are therefore written with single spaces and can
        // reach across what were separate lines.
        return pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first()).simplified();
    }
    // The totals format of a firm keeping its books in dollars ("$ 80,00").
    static QString dollarFormat()
    {
        // The display formats are worked out by FormateSetzen from the symbol and its place before
        // the number, on a local record; only the format for rounded totals is handed back.
        TWaehrung dollar;
        dollar.wrSymbol = QStringLiteral("$");
        dollar.wrFormat = pfWaehrungsZeichenVorangestellt;
        ferolt::lookups::TWaehrungen::FormateSetzen(dollar, 2);
        return dollar.wrAnzeigeFormatGerundeteBetraege;
    }
    // The IDs of the query's rows, the query back on its first.
    static TReferenzIDs ids(db::FbQuery &q)
    {
        TReferenzIDs alle;
        for (q.first(); !q.eof(); q.next())
            alle << q.field(QStringLiteral("ID")).asInteger();
        q.first();
        return alle;
    }
    // Returns bare file names sorted by name, so callers put the folder in front themselves. A
    // folder that does not exist yet gives an empty list, which lets the tests for refused output
    // check for no files without making the folder first.
    QStringList exporte() const
    {
        return QDir(ordner.path() + QStringLiteral("/Export/PDF")).entryList(QDir::Files, QDir::Name);
    }

    // QTemporaryDir removes the folder with its content when the fixture is destroyed, so
    // templates and exports of one test never reach the next.
    QTemporaryDir ordner;
    std::pair<QString, QString> vorher;
    // Parent of the frame. It stays null until erzeugen is first called with a frame, so a test
    // may use it only after that.
    std::unique_ptr<QWidget> panel;
    // Name of the one right the check refuses; empty refuses no named right.
    QString verweigert;
    // Answer of the options dialog: 0 takes the changed options over, 1 cancels and leaves the
    // defaults. The start value of 1 means that a test which does not touch it prints with the
    // default options.
    std::uint8_t antwort = 1;
    std::function<void(TDatenblattOptionen &)> optionen;
    // The kinds of data the dialog was opened for, in the order of the calls; one entry also
    // proves that it was opened just once.
    QList<int> gefragt;
    // Answers message boxes with OK for the whole life of the fixture and records them. Tests
    // clear the record right before the step they count, so messages from building the module do
    // not get into the number.
    ferolt::ui::ScriptedResponder meldungen{ferolt::ui::ButtonOk};
};

// The time goes into the file name as day, month, year and then hours, minutes, seconds, all
// joined by dashes: 14 December 2026, 20:31:05 becomes "14-12-2026 20-31-05". Colons would not be
// allowed in a file name on Windows.
TEST_F(Listendruckvorgang, ExportnameMitZeitpunkt)
{
    TFR_ListendruckVorgangDM dm;
    dm.pub_ZuVerwendenderDateiExportName = QStringLiteral("Kundendetails");
    EXPECT_EQ(dm.pub_DateinamenFuerDenExportZusammensetzen(QDateTime(QDate(2026, 12, 14), QTime(20, 31, 5))),
              QStringLiteral("Kundendetails, 14-12-2026 20-31-05"));
    // Without an export name the result is empty as a whole, not a bare time stamp.
    dm.pub_ZuVerwendenderDateiExportName.clear();
    EXPECT_TRUE(dm.pub_DateinamenFuerDenExportZusammensetzen(QDateTime(QDate(2026, 12, 14), QTime(20, 31, 5))).isEmpty());
}

// The dialog stub switches the addresses off but answers 1, so the change must have no effect.
// Both sub-lists are expected with Tag 0, which stands for a list that is printed.
TEST_F(Listendruckvorgang, KundendatenblattAbgebrochenMitStandardoptionen)
{
    antwort = 1;
    optionen = [](TDatenblattOptionen &o) { o.Kontakte_AnschriftenAnzeigen = false; };
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 3}, nullptr, nullptr, false);
    EXPECT_EQ(gefragt, (QList<int>{int(daKunden)}));
    report::DataPipeline &haupt = p(dm, "Auswertungsdaten");
    ASSERT_TRUE(haupt.isVisible());
    EXPECT_EQ(dm.tabelle(QStringLiteral("Auswertungsdaten"))->recordCount(), 2);
    for (const char *name : {"Anschriften", "Ansprechpartner"}) {
        report::DataPipeline &u = p(dm, name);
        EXPECT_TRUE(u.isVisible()) << name;
        EXPECT_EQ(u.master(), &haupt) << name;
        // A sub-list row belongs to the main row whose ID equals its CONTACTID. Without this link
        // the sub-list could not be narrowed to the contact being printed.
        EXPECT_EQ(u.masterLinks(), (report::DataPipeline::FieldLinks{{QStringLiteral("ID"), QStringLiteral("CONTACTID")}})) << name;
        EXPECT_EQ(u.property("Tag").toInt(), 0) << name << ": the cancelled dialog keeps the defaults";
    }
    EXPECT_TRUE(dm.ListendruckvorlagenGefunden);
    // SetUp only names this folder inside a fresh temporary one, so it can exist now only because
    // building the module created it.
    EXPECT_TRUE(QFileInfo::exists(ordner.path() + QStringLiteral("/Vorlagen/")))
        << "the missing template file is written into the templates folder";
}

// An option switched off leaves the pipeline visible and sets its Tag to 1; the Tag alone carries
// the choice. This differs from a refused right, where the pipeline is made invisible as well.
TEST_F(Listendruckvorgang, AbgeschalteteUnterlisteBleibtSichtbarMitTag)
{
    antwort = 0;
    optionen = [](TDatenblattOptionen &o) { o.Kontakte_AnsprechpartnerAnzeigen = false; };
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 3});
    EXPECT_TRUE(p(dm, "Ansprechpartner").isVisible());
    EXPECT_EQ(p(dm, "Ansprechpartner").property("Tag").toInt(), 1);
    EXPECT_EQ(p(dm, "Anschriften").property("Tag").toInt(), 0);
    EXPECT_FALSE(dm.pub_DatenblattOptionen.Kontakte_AnsprechpartnerAnzeigen);
    ASSERT_TRUE(dm.frame());
    EXPECT_TRUE(dm.frame()->Hinweis().isEmpty()) << dm.frame()->Hinweis().toStdString();
}

TEST_F(Listendruckvorgang, OhneVorlagenHinweisUndGesperrteAuswahl)
{
    // The table gets one row so that the hint about templates is the one to expect. An evaluation
    // without rows has a hint of its own, which OhneZeilenHinweis covers.
    memtable::MemTable zahlungen(QStringLiteral("Zahlungen"));
    zahlungen.addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
    zahlungen.createTable();
    zahlungen.open();
    zahlungen.append();
    zahlungen.field(QStringLiteral("ID")).setInteger(1);
    zahlungen.post();
    TFR_ListendruckVorgangDM &dm = erzeugen(adaZahlungen, aaKeineAngabe, {}, nullptr, &zahlungen);
    // Compares addresses: the pipeline reads the very table that was handed in, not a copy of its
    // rows.
    EXPECT_EQ(p(dm, "Auswertungsdaten").dataSet(), &zahlungen) << "the list prints from the table handed in";
    EXPECT_TRUE(p(dm, "Auswertungsdaten").isVisible());
    ASSERT_TRUE(dm.frame());
    EXPECT_EQ(dm.frame()->Hinweis(), QStringLiteral("Für diese Auswertung konnten keine Druckvorlagen gefunden werden!"));
    EXPECT_FALSE(dm.frame()->cxImageComboBoxListendruckvorlagen->isEnabled());
    EXPECT_FALSE(dm.frame()->cxImageComboBoxBriefpapier->isEnabled());
    // 0 is the value of the box when no template is chosen; the letterhead tests pick the same
    // value to take the letterhead away again.
    EXPECT_EQ(dm.frame()->cxImageComboBoxListendruckvorlagen->value().toInt(), 0);
    EXPECT_EQ(dm.frame()->cxImageComboBoxBriefpapier->value().toInt(), 0);

    // Without a template nothing goes out: no blank file reported as made, the hint said once per try.
    int gesperrt = 0;
    dm.ListendruckSperrEvent = [&](QObject *, TAuswertungsDatenArt, TAuswertungsArt, std::int32_t, std::int32_t, bool) { ++gesperrt; };
    // Drops the messages recorded while the module was built, so the four requests counted below
    // come from the four tries alone.
    meldungen.clear();
    for (TExportAusgabeArt art : {eaaDrucken, eaaPDF_Voreinstellung, eaaExcel, eaaText})
        EXPECT_NE(dm.frame()->Ausgeben(art), 0) << int(art);
    // The handler refers to the local counter, while the module lives on until TearDown. It is
    // emptied here so that it cannot be called after the counter is gone.
    dm.ListendruckSperrEvent = {};
    EXPECT_TRUE(exporte().isEmpty());
    // The event belongs to an output that was really made; the PDF test expects it once for one
    // export, here it must not come at all.
    EXPECT_EQ(gesperrt, 0);
    ASSERT_EQ(meldungen.requests().size(), 4);
    for (const auto &r : meldungen.requests())
        EXPECT_EQ(r.text, QStringLiteral("Für diese Auswertung konnten keine Druckvorlagen gefunden werden!"));
}

// "Kontoauszug..." of a payments page hands over the rows the page shows: a payment its filter
// row hides is not in the statement.
TEST_F(Listendruckvorgang, AStatementPrintsOnlyThePaymentsThePageShows)
{
    const std::unique_ptr<db::FbQuery> q = abfrage(QStringLiteral("select * from MOV_PAYMENTS order by ID"));
    QList<int> alle;
    for (q->first(); !q->eof(); q->next())
        alle << q->field(QStringLiteral("ID")).asInteger();
    // With a single payment the first and the last would be the same, and neither the filtering
    // nor the kept position could be seen.
    ASSERT_GE(alle.size(), 2);
    q->first();
    // The query holds all payments, the ID list only the last one. The printed rows are those
    // found in both, so the ID list narrows the query.
    TFR_ListendruckVorgangDM &dm = erzeugen(adaZahlungen, aaZeitraumuebersicht, {alle.last()}, q.get());
    db::DataSet *d = p(dm, "Auswertungsdaten").dataSet();
    ASSERT_TRUE(d && d->isOpen());
    QList<int> gedruckt;
    for (d->first(); !d->eof(); d->next())
        gedruckt << d->field(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(gedruckt, QList<int>{alle.last()});
    // The query was left on its first row while the printed payment is the last. It would stand
    // elsewhere if the module had walked the page's own query to collect its rows without going
    // back.
    EXPECT_EQ(q->field(QStringLiteral("ID")).asInteger(), alle.first()) << "the page keeps its position";
}

// The page hands its rows over in its own order (here sorted by amount); the statement keeps the
// date order of the account's query, so its running balance reads down the page.
TEST_F(Listendruckvorgang, AStatementKeepsTheDateOrderWhateverThePageSortedBy)
{
    const std::unique_ptr<db::FbQuery> q = abfrage(QStringLiteral("select * from MOV_PAYMENTS order by PAYMENT_DATE, ID"));
    QList<int> nachDatum;
    QList<std::pair<double, int>> nachBetrag;
    for (q->first(); !q->eof(); q->next()) {
        nachDatum << q->field(QStringLiteral("ID")).asInteger();
        // Amount first, ID second: sorting the pairs orders by amount and settles equal amounts by
        // ID, so the order is the same in every run.
        nachBetrag << std::pair{q->field(QStringLiteral("AMOUNT_LC")).asDouble(), nachDatum.last()};
    }
    std::sort(nachBetrag.begin(), nachBetrag.end());
    TReferenzIDs seite;
    for (const auto &[betrag, id] : nachBetrag)
        seite << id;
    // Guards the test itself. If the payments had the same order by amount and by date, the last
    // comparison would hold no matter which order the module kept.
    ASSERT_NE(QList<int>(seite.cbegin(), seite.cend()), nachDatum) << "the demo's payments differ in order by amount and by date";
    q->first();
    TFR_ListendruckVorgangDM &dm = erzeugen(adaZahlungen, aaZeitraumuebersicht, seite, q.get());
    db::DataSet *d = p(dm, "Auswertungsdaten").dataSet();
    ASSERT_TRUE(d && d->isOpen());
    QList<int> gedruckt;
    for (d->first(); !d->eof(); d->next())
        gedruckt << d->field(QStringLiteral("ID")).asInteger();
    // The ID list only says which payments are printed. Their order comes from the query, here by
    // date and then by ID.
    EXPECT_EQ(gedruckt, nachDatum);
}

// A firm that keeps its books in dollars reads its statement in dollars, as its pages show its
// amounts: the built-in layout printed every amount with "€".
TEST_F(Listendruckvorgang, AFirmInDollarsPrintsItsStatementInDollars)
{
    TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
    const QString vorher = g.AnzeigeFormatGesamtBetraege;
    // The guard puts the format back on every way out of the test, including an ASSERT that leaves
    // it early. The setting belongs to the shared configuration and would otherwise change later
    // tests. The local variable hides the fixture's pair of paths of the same name.
    const auto zurueck = qScopeGuard([&] { g.AnzeigeFormatGesamtBetraege = vorher; });
    g.AnzeigeFormatGesamtBetraege = dollarFormat();

    const std::unique_ptr<db::FbQuery> q = abfrage(QStringLiteral("select * from MOV_PAYMENTS order by PAYMENT_DATE, ID"));
    const TReferenzIDs alle = ids(*q);
    ASSERT_FALSE(alle.isEmpty());
    const QString text = kontoauszugAlsPdf(alle, *q);
    EXPECT_FALSE(text.contains(QStringLiteral("€"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Datum Zahlungstext Belegnummer Betrag Saldo")), 1) << "one page, one head";
    // The patterns cover the opening balance, the sum of receipts with its unassigned part, the
    // closing balance and one payment row with amount and running balance. The minus is looked for
    // after the symbol, so both "$ 80,00" and "$ -80,00" match, and points are allowed among the
    // digits for the thousands.
    for (const char *zeile : {R"(Anfangssaldo[^$]*: \$ -?[\d.]+,\d\d )", R"(Summe Einnahmen \$ [\d.]+,\d\d \(\$ [\d.]+,\d\d nicht zugeordnet\))",
                              R"(Endsaldo[^$]*: \$ -?[\d.]+,\d\d )", R"(\d\d\.\d\d\.\d{4} .* \$ -?[\d.]+,\d\d \$ -?[\d.]+,\d\d)"})
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(zeile)).match(text).hasMatch()) << zeile << "\n" << text.toStdString();
}

// A layout the firm changed may name the euro in a format of its own; a firm in dollars reads
// dollars there too, a euro firm keeps the format it chose.
TEST_F(Listendruckvorgang, AFirmInDollarsReadsDollarsInEveryEuroFormatOfItsLayout)
{
    TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
    const QString vorher = g.AnzeigeFormatGesamtBetraege;
    const auto zurueck = qScopeGuard([&] { g.AnzeigeFormatGesamtBetraege = vorher; });

    const QString datei = VorlagenDateiImOrdner(ReportArtOrdner(TReportArt(15)), QStringLiteral("Kontoauszug_31_31_1_1.fkrf"));
    QDir().mkpath(QFileInfo(datei).absolutePath());
    // The shipped layout is written first and then serves as the base for every case. The loop
    // starts from these bytes again each time, so a replacement never works on the result of the
    // one before.
    ASSERT_TRUE(StandardListenvorlageSchreiben(adaZahlungen, aaZeitraumuebersicht, datei));
    const QByteArray geliefert = dateiBytes(datei);
    const std::unique_ptr<db::FbQuery> q = abfrage(QStringLiteral("select * from MOV_PAYMENTS order by PAYMENT_DATE, ID"));
    const TReferenzIDs alle = ids(*q);
    ASSERT_FALSE(alle.isEmpty());
    enum Firma { Dollar, Euro, OhneFormat };  // without a format of its own the layout's stays
    // Each case pairs the format written into the layout with the firm's own format. The first two
    // differ in where the euro sign stands, and both must end in dollars; the last two must keep
    // the euro on the side where the layout's format has it.
    const struct
    {
        const char *format;
        Firma firma;
        bool inDollar;
        const char *betrag;  // a row's amount and balance as printed
    } faelle[] = {{"#,0.00 €;-#,0.00 €", Dollar, true, R"(\$ -?[\d.]+,\d\d \$ -?[\d.]+,\d\d)"},
                  {"€ #,##0.00", Dollar, true, R"(\$ -?[\d.]+,\d\d \$ -?[\d.]+,\d\d)"},
                  {"#,0.00 €;-#,0.00 €", Euro, false, R"(-?[\d.]+,\d\d € -?[\d.]+,\d\d €)"},
                  {"€ #,##0.00", OhneFormat, false, R"(€ -?[\d.]+,\d\d € -?[\d.]+,\d\d)"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.format + std::to_string(int(f.firma)));
        // The empty format stands for a firm without one of its own.
        g.AnzeigeFormatGesamtBetraege = f.firma == Dollar ? dollarFormat()
                                        : f.firma == Euro ? QStringLiteral("#,0.00 €;-#,0.00 €")
                                                          : QString();
        QByteArray geaendert = geliefert;
        // Every amount format in the layout is replaced at once. In the second case "#,##0.00 €"
        // becomes "€ #,##0.00". The surrounding markup is part of the search text, so the same
        // characters elsewhere in the file stay as they are.
        geaendert.replace(QByteArray("type=\"string\">#,##0.00 €<"), QByteArray("type=\"string\">") + f.format + "<");
        // If the layout no longer held the searched text, nothing would be replaced and the case
        // would print the shipped layout unnoticed. The test stops here instead.
        ASSERT_NE(geaendert, geliefert);
        {
            // The inner block closes the file at its end, so the bytes are on disk before the
            // module reads the template.
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(geaendert);
        }
        // kontoauszugAlsPdf accepts exactly one file, so the export of the case before has to go.
        QDir(ordner.path() + QStringLiteral("/Export/PDF")).removeRecursively();
        const QString text = kontoauszugAlsPdf(alle, *q);
        EXPECT_EQ(text.contains(QStringLiteral("€")), !f.inDollar) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("$")), f.inDollar) << text.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(\d\d\.\d\d\.\d{4} .* )") + QString::fromUtf8(f.betrag)).match(text).hasMatch())
            << text.toStdString();
        // The module is freed so that the next case builds a new one, which then reads the changed
        // template and the changed format.
        ListendruckVorgangFrameFreigeben();
        panel.reset();
    }
}

TEST_F(Listendruckvorgang, OhneZeilenHinweis)
{
    // No customer has this ID, so the main table stays empty while the template is there. The
    // frame therefore shows the hint about missing data and not the one about missing templates.
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {999999});
    ASSERT_TRUE(dm.frame());
    EXPECT_FALSE(p(dm, "Auswertungsdaten").isVisible());
    EXPECT_EQ(dm.frame()->Hinweis(),
              QStringLiteral("Für diese Auswertung und die angegebenen Filterkriterien konnten keine Daten gefunden werden!"));
}

TEST_F(Listendruckvorgang, OhneRechtKeineAusgabe)
{
    // This is the output right for customer lists; AusgabeRecht gives the matching name for other
    // kinds, such as "xInventuren_ListeDrucken" for inventories. The module and its frame are
    // still built, only the output is refused.
    verweigert = QStringLiteral("xKunden_ListeDrucken");
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 3});
    ASSERT_TRUE(dm.frame());
    int gesperrt = 0;
    dm.ListendruckSperrEvent = [&](QObject *, TAuswertungsDatenArt, TAuswertungsArt, std::int32_t, std::int32_t, bool) { ++gesperrt; };
    meldungen.clear();
    for (TExportAusgabeArt art : {eaaDrucken, eaaDirektdruck, eaaFaxen, eaaEmail_Voreinstellung, eaaPDF_Voreinstellung, eaaExcel,
                                  eaaRTF, eaaHTML, eaaText}) {
        // 255 is the return value for a refused output, for every kind of output in the list, and
        // each try gives its own message: nine kinds, nine messages.
        EXPECT_EQ(dm.frame()->Ausgeben(art), 255) << int(art);
    }
    EXPECT_EQ(meldungen.requests().size(), 9);
    for (const auto &r : meldungen.requests())
        EXPECT_EQ(r.caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_TRUE(exporte().isEmpty());
    EXPECT_EQ(gesperrt, 0);
    dm.ListendruckSperrEvent = {};
}

TEST_F(Listendruckvorgang, PdfExportUnterDemExportnamen)
{
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 3});
    ASSERT_TRUE(dm.frame());
    int gesperrt = 0;
    dm.ListendruckSperrEvent = [&](QObject *, TAuswertungsDatenArt, TAuswertungsArt, std::int32_t, std::int32_t, bool) { ++gesperrt; };
    // The only output in this test, so the event must be counted once and one file must be there.
    ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
    dm.ListendruckSperrEvent = {};
    EXPECT_EQ(gesperrt, 1);
    const QStringList dateien = exporte();
    ASSERT_EQ(dateien.size(), 1);
    // Only the start of the name is compared, because the time of the export follows the comma.
    EXPECT_TRUE(dateien.first().startsWith(QStringLiteral("Kundendetails, "))) << dateien.first().toStdString();
    const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
    // The two customer numbers belong to the IDs 1 and 3 passed to erzeugen, so both sheets are in
    // the one file.
    EXPECT_TRUE(text.contains(QStringLiteral("K-10001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("K-10003")));
}

// Every page of a shipped list says which page of how many it is, as a printed document does:
// the lists carried no page number at all.
TEST_F(Listendruckvorgang, StandardlistenDruckenSeiteVonSeiten)
{
    const struct
    {
        TAuswertungsDatenArt art;
        TReferenzIDs ids;
    } faelle[] = {{adaStammdatenKunden, {1, 2}}, {adaStammdatenProdukte, {1, 2, 3}}};
    for (const auto &f : faelle) {
        // Each round looks for exactly one file, so the export of the round before is removed
        // first.
        QDir(ordner.path() + QStringLiteral("/Export/PDF")).removeRecursively();
        TFR_ListendruckVorgangDM &dm = erzeugen(f.art, aaKeineAngabe, f.ids);
        ASSERT_TRUE(dm.frame());
        ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
        const QStringList dateien = exporte();
        ASSERT_EQ(dateien.size(), 1);
        // A form feed also follows the last page; SkipEmptyParts drops the empty piece behind it,
        // which would otherwise count as a page.
        const QStringList seiten = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first())
                                       .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // Each record starts on a page of its own, so there are at least as many pages as IDs. The
        // check also keeps the loop below from passing without having looked at a single page.
        ASSERT_GE(seiten.size(), f.ids.size()) << int(f.art);
        // The total is the number of pages found in the PDF, not one the program reports: with two
        // pages the texts must be "Seite 1 von 2" and "Seite 2 von 2".
        for (qsizetype i = 0; i < seiten.size(); ++i)
            EXPECT_TRUE(seiten[i].contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(seiten.size())))
                << int(f.art) << " page " << i + 1 << "\n" << seiten[i].toStdString();
        // Only the frame is freed here; the next round puts its frame into the same panel.
        ListendruckVorgangFrameFreigeben();
    }
}

// The address list of a customer's data sheet prints the kind of each address whole, apart from
// the street beside it.
TEST_F(Listendruckvorgang, KundendatenblattDruecktDieAnschriftsartGanz)
{
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1});
    ASSERT_TRUE(dm.frame());
    // The panel is given a size and shown, so that the button is laid out and can take a real
    // mouse click. This test goes the way of the user and does not call Ausgeben itself.
    panel->resize(1200, 800);
    panel->show();
    QToolButton *pdf = nullptr;
    // The button is found through the action it carries, so the test does not depend on its name,
    // caption or place.
    for (QToolButton *b : panel->findChildren<QToolButton *>())
        if (b->defaultAction() == dm.frame()->ActionExportPDF)
            pdf = b;
    ASSERT_NE(pdf, nullptr);
    QTest::mouseClick(pdf, Qt::LeftButton);
    const QStringList dateien = exporte();
    ASSERT_EQ(dateien.size(), 1);
    const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
    // At least two blanks must lie between the kind of address and the street. A kind that is cut
    // off, or a street that follows directly after it, does not match.
    static const QRegularExpression zeile(QStringLiteral("Bereichsübergreifende Anschriften\\s{2,}Friedrichstraße 12"));
    EXPECT_TRUE(zeile.match(text).hasMatch()) << text.toStdString();
}

// Every output and export of the list pane reads whole, as in the document preview: the
// spreadsheet export's caption was cut to "Im MS Ex…-Format".
TEST_F(Listendruckvorgang, TheOutputPanesCaptionsReadWhole)
{
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1});
    ASSERT_TRUE(dm.frame());
    panel->resize(1200, 800);
    panel->show();
    // Lets Qt work off the pending layout events; before that the buttons may not have their final
    // widths.
    QCoreApplication::processEvents();
    int gesehen = 0;
    for (QToolButton *b : panel->findChildren<QToolButton *>()) {
        if (!b->defaultAction() || !b->isVisible())
            continue;
        ++gesehen;
        // The size hint is the room a button asks for to show its caption in full; a narrower
        // button has to cut it.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->defaultAction()->text().toStdString();
    }
    // Makes sure that the loop has really measured buttons, as it would also pass when none was
    // visible.
    EXPECT_GE(gesehen, 5);
}

// A firm's name addition prints beside "Zusatz:" and a private person's first name beside
// "Vorname:", umlauts whole: the addition was left out and the first name stood as the addition.
TEST_F(Listendruckvorgang, KundendatenblattDruecktNamenszusatzUndVorname)
{
    sql(QStringLiteral("update BAS_CONTACTS set NAME3 = 'Zweigniederlassung Köln-Mülheim – Gärtnereibedarf' where ID = 1"));
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 2});
    ASSERT_TRUE(dm.frame());
    ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
    const QStringList dateien = exporte();
    ASSERT_EQ(dateien.size(), 1);
    const QStringList seiten = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first())
                                   .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(seiten.size(), 2);
    // Returns the text behind a caption on the first line that starts with it. A missing line
    // gives "(keine Zeile)", so the tests below can tell a caption printed without a value, which
    // gives an empty text, from a caption that is not printed at all.
    const auto zeile = [](const QString &seite, const QString &beschriftung) {
        static const QRegularExpression ende(QStringLiteral("\\s+$"));
        for (const QString &z : seite.split(QLatin1Char('\n')))
            if (z.trimmed().startsWith(beschriftung))
                return z.trimmed().mid(beschriftung.size()).trimmed().remove(ende);
        return QStringLiteral("(keine Zeile)");
    };
    EXPECT_EQ(zeile(seiten[0], QStringLiteral("Zusatz:")), QStringLiteral("Zweigniederlassung Köln-Mülheim – Gärtnereibedarf"))
        << seiten[0].toStdString();
    // The caption is still expected on a firm's sheet, but with nothing beside it.
    EXPECT_EQ(zeile(seiten[0], QStringLiteral("Vorname:")), QString());
    EXPECT_EQ(zeile(seiten[1], QStringLiteral("Name:")), QStringLiteral("Weber")) << seiten[1].toStdString();
    EXPECT_EQ(zeile(seiten[1], QStringLiteral("Vorname:")), QStringLiteral("Klara"));
    EXPECT_EQ(zeile(seiten[1], QStringLiteral("Zusatz:")), QString());
}

// A name of the whole 150 characters and a long street print whole on the data sheet, in
// further lines below their start, and the lines after them begin below: the name was cut at the
// page's edge and the street ran into the postcode.
TEST_F(Listendruckvorgang, KundendatenblattDruecktLangeNamenUndStrassenGanz)
{
    const QString name = QStringLiteral("Größenwahn-Überlandwerke Äpfel & Söhne Kühlschrankfabrik für Müßiggänger – Öl, "
                                        "Bürsten und Zubehör im Straßenbau Grünstädter Weißbier-Brauerei KGaA Üb");
    // Keeps the sample at its full length if someone edits it; a shorter name might fit on fewer
    // lines and no longer test the wrapping.
    ASSERT_EQ(name.size(), 150);
    const QString strasse = QStringLiteral("Königsallee-Überführung Straße der Jugendstilhäuser Nr. 12 Hinterhaus Aufgang B");
    // NAME3 is filled as well, so that the line after the long name has a value. It shows whether
    // that line begins below the wrapped name or is mixed into it.
    sql(QStringLiteral("update BAS_CONTACTS set NAME1 = '%1', NAME3 = 'Zweigniederlassung' where ID = 1").arg(name));
    // The street is set on the customer's main address, which is found through MAIN_ADDRESSID of
    // the contact.
    sql(QStringLiteral("update BAS_CONTACT_ADDRESSES set STREET = '%1' where ID = (select MAIN_ADDRESSID from BAS_CONTACTS where ID = 1)")
            .arg(strasse));
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1});
    ASSERT_TRUE(dm.frame());
    ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
    const QStringList dateien = exporte();
    ASSERT_EQ(dateien.size(), 1);
    const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    // The value column's text from the line that starts with the caption on, up to the next caption.
    const auto wert = [&zeilen](const QString &beschriftung, int spalte) {
        QString ganz;
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            if (!zeilen[i].trimmed().startsWith(beschriftung))
                continue;
            ganz = zeilen[i].mid(spalte).trimmed();
            // Lines are added as long as the caption column is blank and the value column is not,
            // so an empty line or the next caption ends the value. The pieces are joined with one
            // blank, which gives back the stored text only if the lines were broken at blanks.
            for (qsizetype j = i + 1; j < zeilen.size() && zeilen[j].left(spalte).trimmed().isEmpty() && !zeilen[j].trimmed().isEmpty(); ++j)
                ganz += QLatin1Char(' ') + zeilen[j].mid(spalte).trimmed();
            break;
        }
        return ganz;
    };
    // Column at which the values start, measured at the customer number, which stands in the same
    // column as the name. It is the distance from the last line break before it: with the break at
    // position 100 and the number at 125 the column is 125 - 100 - 1 = 24.
    const qsizetype nameSpalte = text.indexOf(QStringLiteral("K-10001")) - text.lastIndexOf(QLatin1Char('\n'), text.indexOf(QStringLiteral("K-10001"))) - 1;
    EXPECT_EQ(wert(QStringLiteral("Name:"), int(nameSpalte)), name) << text.toStdString();
    EXPECT_EQ(wert(QStringLiteral("Zusatz:"), int(nameSpalte)), QStringLiteral("Zweigniederlassung"));
    // The street column of the address list holds the whole street, its postcode and city beside its start.
    QString strasseGedruckt;
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].startsWith(QStringLiteral("Bereichsübergreifende Anschriften"))) {
            // Columns are told apart by at least two blanks, so single blanks inside the street do
            // not split it. The pieces are then the kind of address, the street, the postcode and
            // the city.
            static const QRegularExpression spalten(QStringLiteral("\\s{2,}"));
            const QStringList teile = zeilen[i].trimmed().split(spalten);
            ASSERT_GE(teile.size(), 4) << zeilen[i].toStdString();
            EXPECT_EQ(teile[2], QStringLiteral("10117")) << zeilen[i].toStdString();
            EXPECT_EQ(teile[3], QStringLiteral("Berlin"));
            strasseGedruckt = teile[1];
            // Further lines of the street start with a blank, as the column for the kind of
            // address is empty there. The loop ends at an empty line or at the next address.
            for (qsizetype j = i + 1; j < zeilen.size() && zeilen[j].startsWith(QLatin1Char(' ')) && !zeilen[j].trimmed().isEmpty(); ++j)
                strasseGedruckt += QLatin1Char(' ') + zeilen[j].trimmed();
        }
    EXPECT_EQ(strasseGedruckt, strasse) << text.toStdString();
}

// A customer's data sheet shows each sub-list the options dialog offers, and leaves out exactly
// the one switched off there.
TEST_F(Listendruckvorgang, DasKundendatenblattZeigtGenauDieGewaehltenUnterlisten)
{
    using O = TDatenblattOptionen;
    const struct
    {
        // A pointer to the option's member, so that one loop can switch off any of the options
        // without a case for each.
        bool O::*option;
        const char *titel;
    } unterlisten[] = {{&O::Kontakte_AnschriftenAnzeigen, "Anschriften"},
                       {&O::Kontakte_ErstellteVorgaengeAnzeigen, "Erstellte Vorgänge"},
                       {&O::GekaufteProdukteDerKundenAnzeigen, "Gekaufte Produkte"},
                       {&O::Kontakte_KontaktKontenAnzeigen, "Kundenkonto"},
                       {&O::Kontakte_BankverbindungenAnzeigen, "Bankverbindungen"},
                       {&O::Kontakte_PreiseAnzeigen, "Preise"}};
    // Matches the title only when it stands alone on its line. A plain search for "Preise" or
    // "Anschriften" would also find the word inside other text of the sheet.
    const auto titelZeile = [](const char *titel) {
        return QRegularExpression(QStringLiteral("(^|\\n)\\s*%1\\s*\\n").arg(QRegularExpression::escape(QString::fromUtf8(titel))));
    };
    antwort = 0;
    // Read by the hook through a reference at each dialog, so setting it before erzeugen decides
    // which option goes off. Null leaves all of them on.
    bool O::*aus = nullptr;
    optionen = [&aus](TDatenblattOptionen &o) {
        if (aus)
            o.*aus = false;
    };
    // Starts at -1 for a sheet with every sub-list; the rounds from 0 on each switch off the entry
    // with that index.
    for (int fall = -1; fall < int(std::size(unterlisten)); ++fall) {
        aus = fall < 0 ? nullptr : unterlisten[fall].option;
        QDir(ordner.path() + QStringLiteral("/Export/PDF")).removeRecursively();
        TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1});
        ASSERT_TRUE(dm.frame());
        ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
        const QStringList dateien = exporte();
        ASSERT_EQ(dateien.size(), 1);
        const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
        // In round -1 the index never equals fall, so all titles must be there. In the other
        // rounds exactly one must be missing, which also shows that switching one list off leaves
        // the rest alone.
        for (int u = 0; u < int(std::size(unterlisten)); ++u)
            EXPECT_EQ(titelZeile(unterlisten[u].titel).match(text).hasMatch(), u != fall)
                << unterlisten[u].titel << " with " << (fall < 0 ? "all" : unterlisten[fall].titel) << " off\n"
                << text.toStdString();
        // 4 is the index of the bank accounts in the table above, so a change of its order or a
        // new entry before that one needs this number changed too.
        EXPECT_EQ(text.contains(QStringLiteral("DE77100100100123456789")), fall != 4) << "the customer's bank account";
        if (fall < 0) {
            // The sheet reads from its head down, each list below the one before.
            QStringList folge{QStringLiteral("Kundendatenblatt"), QStringLiteral("Müller Haustechnik GmbH")};
            for (const auto &u : unterlisten)
                folge << QString::fromUtf8(u.titel);
            // The search for each text begins where the one before was found, so the texts must
            // follow each other in this order. A missing text gives -1 and fails, while max keeps
            // the position, so the remaining ones are still checked.
            qsizetype bei = 0;
            for (const QString &f : folge) {
                const qsizetype neu = text.indexOf(f, bei);
                EXPECT_GE(neu, bei) << f.toStdString() << "\n" << text.toStdString();
                bei = std::max(bei, neu);
            }
            // Both addresses of the customer stand in their list, before the next one begins.
            EXPECT_LT(text.indexOf(QStringLiteral("Am Hafen 3")), text.indexOf(QStringLiteral("Erstellte Vorgänge"))) << text.toStdString();
            // indexOf gives -1 for a missing address, which would pass the comparison above; this
            // one fails then.
            EXPECT_GT(text.indexOf(QStringLiteral("Am Hafen 3")), text.indexOf(QStringLiteral("Anschriften")));
        }
        ListendruckVorgangFrameFreigeben();
        panel.reset();
    }
}

TEST_F(Listendruckvorgang, ZaehllisteAusDerPositionsabfrage)
{
    // The counting list takes its rows from this query. The ID passed to erzeugen is that of the
    // inventory, not of a row, so unlike in the account statement it must not narrow the rows.
    auto positionen = abfrage(QStringLiteral("select * from MOV_INVENTORIES_POSITIONS where INVENTORYID = 1 order by PRODUCTID"));
    ASSERT_FALSE(positionen->eof());
    // Read before the query is handed over, while it still stands on its first row.
    const QString erste = positionen->field(QStringLiteral("PRODUCTNO")).asString();
    TFR_ListendruckVorgangDM &dm = erzeugen(adaInventuren, aaInventurZaehlliste, {1}, positionen.get());
    ASSERT_TRUE(dm.frame());
    EXPECT_TRUE(dm.frame()->Hinweis().isEmpty()) << dm.frame()->Hinweis().toStdString();
    // The rows stand in the module's own table, and their number is compared with a count made
    // directly in the database, so a lost or doubled position is noticed.
    EXPECT_EQ(dm.tabelle(QStringLiteral("Auswertungsdaten"))->recordCount(),
              wert(QStringLiteral("select count(*) from MOV_INVENTORIES_POSITIONS where INVENTORYID = 1")).toInt());
    ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
    const QStringList dateien = exporte();
    ASSERT_EQ(dateien.size(), 1);
    const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Inventur Zählliste"))) << text.toStdString();
    EXPECT_TRUE(text.contains(erste)) << text.toStdString();
}

TEST_F(Listendruckvorgang, DesignerNurImEntwicklermodus)
{
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1});
    ASSERT_TRUE(dm.frame());
    // The designer action is both disabled and hidden: a disabled action cannot be triggered, a
    // hidden one is not offered either.
    EXPECT_FALSE(dm.frame()->ActionDesignerAnzeigen_Support->isEnabled());
    EXPECT_FALSE(dm.frame()->ActionDesignerAnzeigen_Support->isVisible());
}

TEST(ListendruckBriefpapier, SeitenDerVariante)
{
    QList<int> sichtbar;
    // The arguments are the option, from, to, the page and the number of pages. Option 3 with from
    // 2 and to 1 starts on page 2 and ends one page before the last: with five pages that is 5 - 1
    // = 4, so pages 2, 3 and 4.
    for (int s = 1; s <= 5; ++s)
        if (BriefpapierAufSeiteSichtbar(3, 2, 1, s, 5))
            sichtbar << s;
    EXPECT_EQ(sichtbar, (QList<int>{2, 3, 4}));
    // Option 2 is checked with page 1, where the letterhead shows, and with page 2, where it does
    // not; from and to are 0 here.
    EXPECT_TRUE(BriefpapierAufSeiteSichtbar(2, 0, 0, 1, 5));
    EXPECT_FALSE(BriefpapierAufSeiteSichtbar(2, 0, 0, 2, 5));
}

TEST(ListendruckNamen, TabellenUndExportnamen)
{
    QString t, e;
    ListenVorschauNamen(adaStammdatenProdukte, t, e);
    EXPECT_EQ(t, QStringLiteral("BAS_PRODUCTS"));
    EXPECT_EQ(e, QStringLiteral("Produktdetails"));
    ListenVorschauNamen(adaInventuren, t, e);
    EXPECT_EQ(t, QStringLiteral("MOV_INVENTORIES_POSITIONS"));
    // Both strings still hold the inventory's names from the call before, so this also shows that
    // an evaluation without names empties them instead of leaving them untouched.
    ListenVorschauNamen(adaUmsatz, t, e);
    EXPECT_TRUE(t.isEmpty() && e.isEmpty());
    EXPECT_EQ(TFR_ListendruckVorgangDM::AusgabeRecht(adaInventuren), QStringLiteral("xInventuren_ListeDrucken"));
    // An evaluation without an output right of its own gives an empty name.
    EXPECT_TRUE(TFR_ListendruckVorgangDM::AusgabeRecht(adaKosten).isEmpty());
}

} // namespace

namespace {

// A letterhead of its own, used from page 2 up to the page before the last.
class ListendruckMitBriefpapier : public Listendruckvorgang
{
protected:
    void SetUp() override
    {
        // Must come first: it sets the templates path into the temporary folder, and the
        // letterhead file below is written where that path leads.
        Listendruckvorgang::SetUp();
        sql(QStringLiteral("insert into BAS_REPORTING_LAYOUTS (ID, KIND, FINALIZED, LAYOUT_NAME, LAYOUT_VERSION, LAYOUT_GROUPID, "
                           "LANGUAGE, FILENAME_PAGE1, USAGEOPTION_PAGE1, USAGERANGE_FROM_PAGE1, USAGERANGE_TO_PAGE1, IS_SYSTEM, "
                           "ARCHIV, DELETED) values (900, 1, -1, 'Testpapier', 1, 900, 1, 'Testpapier_900_900_1_1.fkrf', 3, 2, 1, "
                           "0, 0, 0)"));
        // Marks all other layouts as deleted, so that the letterhead with ID 900 is the only one
        // left to find and to choose.
        sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set DELETED = -1 where ID <> 900"));
        report::Report r;
        report::Band *kopf = r.addBand(report::Band::Header);
        auto *l = kopf->add<report::Label>(QStringLiteral("ppLabelKopf"));
        l->setCaption(QStringLiteral("BRIEFKOPFTEST"));
        l->setWidth(80000);
        l->setHeight(8000);
        kopf->setHeight(10000);
        TReportvorlage vorlage(repaBriefpapierDruckvorlagen);
        vorlage.ReportZuweisen(&r);
        const QString ordner = ReportArtOrdner(repaBriefpapierDruckvorlagen);
        QDir().mkpath(ordner);
        // The name must be the one stored in FILENAME_PAGE1 of row 900, as the row and the file
        // belong together. Two tests write this file again, one with another layout and one with
        // unreadable content.
        r.reportTemplate().saveToFile(ordner + QStringLiteral("Testpapier_900_900_1_1.fkrf"));
    }
    // The pages of the exported PDF that show the letterhead.
    QList<int> seitenMitBriefkopf(TFR_ListendruckVorgangDM &dm)
    {
        // Older exports are removed first, because the function reads the single file it finds and
        // may be called several times in one test.
        for (const QString &f : exporte())
            QFile::remove(ordner.path() + QStringLiteral("/Export/PDF/") + f);
        EXPECT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
        const QStringList dateien = exporte();
        if (dateien.size() != 1)
            return {-1};
        const QString datei = ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first();
        const QStringList seiten = pdfText(datei).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QList<int> mit;
        for (int i = 0; i < seiten.size(); ++i)
            if (seiten[i].contains(QStringLiteral("BRIEFKOPFTEST")))
                mit << i + 1;
        // The first entry is the page count as a negative number, so it cannot be taken for a
        // page; the pages with the letterhead follow. Five pages with it on 2 to 4 give -5, 2, 3,
        // 4, and five pages without it give just -5.
        mit.prepend(-int(seiten.size()));
        return mit;
    }
};

TEST_F(ListendruckMitBriefpapier, AufDenSeitenDerVarianteUndEntfernbar)
{
    // Five customers make five pages, one for each, so the range from page 2 to the page before
    // the last has pages outside it at both ends.
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 2, 3, 4, 5});
    ASSERT_TRUE(dm.frame());
    ASSERT_TRUE(dm.BriefpapierDruckvorlagenGefunden);
    ferolt::ui::ImageComboBox &box = *dm.frame()->cxImageComboBoxBriefpapier;
    // Picks an entry as a user does: setting the value from code switches nothing, only the
    // activated signal, which Qt sends for a choice by the user, makes the frame load the
    // letterhead.
    const auto waehlen = [&box](int id) {
        ASSERT_TRUE(box.setValue(id));
        emit box.activated(box.currentIndex());
    };
    int gewechselt = 0;
    dm.ListendruckVorlagenwechselEvent = [&](QObject *, TAuswertungsDatenArt, TAuswertungsArt, std::int32_t, std::int32_t) {
        ++gewechselt;
    };
    ASSERT_TRUE(box.setValue(900));
    EXPECT_EQ(gewechselt, 0) << "setting the box from code switches nothing";
    // The box already names the letterhead, but without the signal the print is still without it.
    EXPECT_EQ(seitenMitBriefkopf(dm), (QList<int>{-5}));
    waehlen(900);
    EXPECT_EQ(gewechselt, 1);
    EXPECT_EQ(seitenMitBriefkopf(dm), (QList<int>{-5, 2, 3, 4})) << "five pages, the letterhead on 2 to 4";
    // The value 0 stands for no letterhead and takes it off the list again.
    waehlen(0);
    EXPECT_EQ(seitenMitBriefkopf(dm), (QList<int>{-5}));
    dm.ListendruckVorlagenwechselEvent = {};
}

// A letterhead with a foot of its own at the page's bottom, whose row asks for 30 mm of foot room,
// on every page: the list's "Seite x von y" stands above that foot instead of on it.
TEST_F(ListendruckMitBriefpapier, TheListsPageNumberStandsAboveTheLetterheadsFoot)
{
    report::Report r;
    report::Band *summe = r.addBand(report::Band::Summary);
    // The band is as high as the printable page, so that the label can be placed at the very
    // bottom through its top position.
    summe->setHeight(r.printableHeight());
    auto *fuss = summe->add<report::Label>(QStringLiteral("ppLabelFuss"));
    fuss->setCaption(QStringLiteral("BRIEFFUSSTEST"));
    fuss->setLeft(r.printableWidth() - 60000);
    fuss->setWidth(60000);
    fuss->setHeight(8000);
    fuss->setTop(r.printableHeight() - 8000);
    TReportvorlage vorlage(repaBriefpapierDruckvorlagen);
    vorlage.ReportZuweisen(&r);
    // Replaces the file that SetUp wrote. This letterhead does not hold the text
    // seitenMitBriefkopf looks for, so that function is used below only to print and to count the
    // pages.
    r.reportTemplate().saveToFile(ReportArtOrdner(repaBriefpapierDruckvorlagen) + QStringLiteral("Testpapier_900_900_1_1.fkrf"));
    // The head room is asked too: a sheet without a head band of its own takes none.
    sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set USAGEOPTION_PAGE1 = 1, TEMPLATE_HEADER_HEIGHT = 25, TEMPLATE_FOOTER_HEIGHT = 30 "
                       "where ID = 900"));
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 2});
    ASSERT_TRUE(dm.frame());
    ferolt::ui::ImageComboBox &box = *dm.frame()->cxImageComboBoxBriefpapier;
    ASSERT_TRUE(box.setValue(900));
    emit box.activated(box.currentIndex());
    // Turns the negative first entry back into the number of pages.
    const int seiten = -seitenMitBriefkopf(dm).value(0);
    ASSERT_GE(seiten, 2);
    const QString datei = ordner.path() + QStringLiteral("/Export/PDF/") + exporte().first();
    for (int seite = 1; seite <= seiten; ++seite) {
        SCOPED_TRACE(seite);
        const QList<testsupport::PdfWort> w = testsupport::pdfWoerter(datei, seite);
        const testsupport::PdfWort *nummer = testsupport::pdfWort(w, QStringLiteral("Seite"));
        const testsupport::PdfWort *papierFuss = testsupport::pdfWort(w, QStringLiteral("BRIEFFUSSTEST"));
        ASSERT_TRUE(nummer && papierFuss);
        // Positions grow downwards: the lower edge of the page number must lie above the upper
        // edge of the letterhead's foot.
        EXPECT_LT(nummer->y1, papierFuss->y0) << nummer->y1 << " / " << papierFuss->y0;
    }
    // Without the letterhead the list's foot stands where it stood.
    box.setValue(0);
    emit box.activated(box.currentIndex());
    // Called only for its effect: it removes the old PDF and prints a new one, now without the
    // letterhead. The next lines read that file.
    seitenMitBriefkopf(dm);
    const QList<testsupport::PdfWort> ohne =
        testsupport::pdfWoerter(ordner.path() + QStringLiteral("/Export/PDF/") + exporte().first(), 1);
    const testsupport::PdfWort *nummer = testsupport::pdfWort(ohne, QStringLiteral("Seite"));
    ASSERT_TRUE(nummer);
    EXPECT_GT(nummer->y0, 800) << "at the page's foot";
}

// A letterhead whose file no longer loads, chosen: its message, the box then names none and the
// list prints without it, as a document's print does.
TEST_F(ListendruckMitBriefpapier, AnUnreadableLetterheadChosenLeavesTheBoxEmpty)
{
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 2, 3, 4, 5});
    ASSERT_TRUE(dm.frame());
    // The file is spoiled only after the module has been built, so it is the choice in the box
    // that meets the unreadable content.
    QFile datei(ReportArtOrdner(repaBriefpapierDruckvorlagen) + QStringLiteral("Testpapier_900_900_1_1.fkrf"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write("kaputt");
    // Closed before the choice, so that the new content is on disk when the letterhead is read.
    datei.close();
    ferolt::ui::ImageComboBox &box = *dm.frame()->cxImageComboBoxBriefpapier;
    // A responder of its own from here on, so its record holds only the messages that the choice
    // brings.
    ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    ASSERT_TRUE(box.setValue(900));
    emit box.activated(box.currentIndex());
    int meldungen = 0;
    for (const ferolt::ui::DialogRequest &d : dialoge.requests())
        meldungen += d.icon == ferolt::ui::DialogIcon::Error ? 1 : 0;
    EXPECT_EQ(meldungen, 1);
    // -1 means that no entry is selected, not even the one for no letterhead.
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(seitenMitBriefkopf(dm), (QList<int>{-5}));
}

} // namespace

// A wheel turn over the closed letterhead box (a person scrolling the page) leaves its choice, and
// so what is printed, as it was.
TEST_F(ListendruckMitBriefpapier, AWheelTurnOverTheClosedBoxKeepsTheChoice)
{
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 2, 3, 4, 5});
    ASSERT_TRUE(dm.frame());
    int gewechselt = 0;
    dm.ListendruckVorlagenwechselEvent = [&](QObject *, TAuswertungsDatenArt, TAuswertungsArt, std::int32_t, std::int32_t) {
        ++gewechselt;
    };
    // Both boxes are covered, the one for the letterhead and the one for the list templates, as a
    // changed entry in either would change the print.
    for (ferolt::ui::ImageComboBox *box : {dm.frame()->cxImageComboBoxBriefpapier, dm.frame()->cxImageComboBoxListendruckvorlagen}) {
        ASSERT_GE(box->count(), 1);
        box->setCurrentIndex(0);
        const int vorher = box->currentIndex();
        // 120 is one notch of a usual wheel. Both directions are sent, since a box on its first
        // entry could not move upwards anyway and would then prove nothing.
        for (const int schritt : {-120, 120, -120}) {
            const QPointF mitte = QPointF(box->rect().center());
            QWheelEvent rad(mitte, box->mapToGlobal(mitte), QPoint(), QPoint(0, schritt), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
            // sendEvent delivers the event at once, so the index can be compared right after the
            // loop.
            QApplication::sendEvent(box, &rad);
        }
        EXPECT_EQ(box->currentIndex(), vorher) << qPrintable(box->objectName());
    }
    EXPECT_EQ(gewechselt, 0);
    dm.ListendruckVorlagenwechselEvent = {};
}

// A data sheet holds prices and a contact's account only for who may see them in their own
// windows: without the right the sub-list is not even fetched, whatever the options ask.
TEST_F(Listendruckvorgang, DatenblattOhneRechtOhnePreiseUndKontostand)
{
    struct Fall
    {
        // One case: which sheet is built for which record, the right that is taken away, and the
        // sub-lists that depend on it. The right to see prices covers sales and purchase prices on
        // a product's sheet, and one of the two on a customer's or supplier's.
        TAuswertungsDatenArt art;
        TReferenzIDs ids;
        const char *recht;
        QStringList listen;
    } faelle[] = {
        {adaStammdatenProdukte, {1}, "xProdukte_PreiseEinsehen", {QStringLiteral("Verkaufspreise"), QStringLiteral("Einkaufspreise")}},
        {adaStammdatenKunden, {1}, "xProdukte_PreiseEinsehen", {QStringLiteral("Verkaufspreise")}},
        {adaStammdatenLieferanten, {6}, "xProdukte_PreiseEinsehen", {QStringLiteral("Einkaufspreise")}},
        {adaStammdatenKunden, {1}, "xKontaktkontostatus_ListeAnzeigen", {QStringLiteral("Kontaktkonto_Daten")}},
    };
    for (const Fall &f : faelle) {
        for (const bool recht : {true, false}) {
            SCOPED_TRACE(std::string(f.recht) + " " + std::to_string(int(f.art)) + (recht ? " granted" : " refused"));
            // The granted round comes first and shows that the demo company has rows for these
            // lists. Only then does an empty table in the refused round say something about the
            // right.
            verweigert = recht ? QString() : QLatin1String(f.recht);
            TFR_ListendruckVorgangDM &dm = erzeugen(f.art, aaKeineAngabe, f.ids);
            for (const QString &liste : f.listen) {
                memtable::MemTable *t = dm.tabelle(liste);
                // An unopened table and an opened one without rows both count as not fetched.
                EXPECT_EQ(t->isOpen() && t->recordCount() > 0, recht) << liste.toStdString();
                EXPECT_EQ(dm.pipeline(liste)->isVisible(), recht) << liste.toStdString();
                // Tag 1 is the same mark that an option switched off in the dialog leaves, so a
                // template needs only one test for both reasons. Here the pipeline is invisible as
                // well.
                EXPECT_EQ(dm.pipeline(liste)->property("Tag").toInt(), recht ? 0 : 1) << "a template leaves it out";
            }
            ListendruckVorgangFrameFreigeben();
            panel.reset();
        }
    }
    verweigert.clear();
}

// The product's own prices stand in the data sheet's main table too, where any template could
// bind them: without the right to see prices they are empty there, the other columns stay.
TEST_F(Listendruckvorgang, DatenblattHauptdatenOhneRechtOhneProduktpreise)
{
    // Four different prices, so that a column filled from the wrong one would be noticed in the
    // granted round.
    sql(QStringLiteral("update BAS_PRODUCTS set DEFAULTSALEPRICE = 24.5, DEFAULTPURCHASEPRICE = 13.75, VALUATION_PRICE_PURCHASE = 12.25, "
                       "VALUATION_PRICE_SALE = 23.5 where ID = 1"));
    const struct
    {
        const char *spalte;
        double wert;
    } preise[] = {{"DEFAULTSALEPRICE", 24.5}, {"DEFAULTPURCHASEPRICE", 13.75}, {"VALUATION_PRICE_PURCHASE", 12.25}, {"VALUATION_PRICE_SALE", 23.5}};
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        verweigert = recht ? QString() : QStringLiteral("xProdukte_PreiseEinsehen");
        TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenProdukte, aaKeineAngabe, {1});
        memtable::MemTable *t = dm.tabelle(QStringLiteral("Auswertungsdaten"));
        ASSERT_TRUE(t && t->isOpen());
        ASSERT_EQ(t->recordCount(), 1);
        t->first();
        // The product number must be there in both rounds: only the price columns are emptied, the
        // row itself stays.
        EXPECT_EQ(t->field(QStringLiteral("PRODUCTNO")).asString(), QStringLiteral("P-30001"));
        for (const auto &p : preise) {
            // The value must be null and not 0, since a zero would be printed as a price.
            const QVariant v = t->field(QString::fromLatin1(p.spalte)).value();
            if (recht)
                EXPECT_DOUBLE_EQ(v.toDouble(), p.wert) << p.spalte;
            else
                EXPECT_TRUE(v.isNull()) << p.spalte << " " << v.toString().toStdString();
        }
        ListendruckVorgangFrameFreigeben();
        panel.reset();
    }
    verweigert.clear();
}

// The product's data sheet read back from its PDF: its prices only with the right.
TEST_F(Listendruckvorgang, ProduktdatenblattImPdfOhneRechtOhnePreise)
{
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        verweigert = recht ? QString() : QStringLiteral("xProdukte_PreiseEinsehen");
        // The PDF of the round with the right still lies in the folder in the second round; it has
        // to go so that the one file found is the new one.
        for (const QString &alt : exporte())
            QFile::remove(ordner.path() + QStringLiteral("/Export/PDF/") + alt);
        TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenProdukte, aaKeineAngabe, {1});
        ASSERT_TRUE(dm.frame());
        ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
        ASSERT_EQ(exporte().size(), 1);
        const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + exporte().first());
        EXPECT_TRUE(text.contains(QStringLiteral("P-30001"))) << text.toStdString();
        // Two sales prices and the supplier's article number, which stands in the rows of the
        // purchase prices. The prices are given without their last place, so "8,9" finds "8,90".
        for (const char *preis : {"8,9", "7,9", "SCH-E27-9"})
            EXPECT_EQ(text.contains(QLatin1String(preis)), recht) << preis << "\n" << text.toStdString();
        ListendruckVorgangFrameFreigeben();
        panel.reset();
    }
    verweigert.clear();
}

// A supplier's purchase prices by quantity read apart on the product's sheet, each with the
// quantity it holds from, as the sales prices do: two lines of the same supplier and number stood
// with two prices and nothing to tell them apart.
TEST_F(Listendruckvorgang, DasProduktdatenblattNenntDieMengeJedesEinkaufspreises)
{
    antwort = 0;
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenProdukte, aaKeineAngabe, {1});
    ASSERT_TRUE(dm.frame());
    panel->resize(1200, 800);
    panel->show();
    QToolButton *pdf = nullptr;
    for (QToolButton *b : panel->findChildren<QToolButton *>())
        if (b->defaultAction() == dm.frame()->ActionExportPDF)
            pdf = b;
    ASSERT_NE(pdf, nullptr);
    QTest::mouseClick(pdf, Qt::LeftButton);
    ASSERT_EQ(exporte().size(), 1);
    const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + exporte().first());
    const qsizetype einkauf = text.indexOf(QStringLiteral("Einkaufspreise")), geliefert = text.indexOf(QStringLiteral("Geliefert von"));
    ASSERT_GT(einkauf, 0) << text.toStdString();
    ASSERT_GT(geliefert, einkauf);
    // Only the part between the two titles is searched, so the same supplier or number elsewhere
    // on the sheet cannot stand in for a missing row.
    const QString liste = text.mid(einkauf, geliefert - einkauf);
    // Supplier, article number, quantity from which the price holds, price and currency. The two
    // rows differ only in quantity and price: 4,20 from 0 and 3,90 from 100.
    for (const char *zeile : {R"(Elektro Großhandel Schmid GmbH\s+SCH-E27-9\s+0,00\s+4,20\s+Euro\n)",
                              R"(Elektro Großhandel Schmid GmbH\s+SCH-E27-9\s+100,00\s+3,90\s+Euro\n)"})
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(zeile)).match(liste).hasMatch()) << zeile << "\n" << liste.toStdString();
}

// The valuation list values every counted row at its purchase price, as the inventory's positions
// do: the price, the expected and counted stock value and their difference.
TEST_F(Listendruckvorgang, BewertungslisteNenntDieWerte)
{
    // Valued as "Bewertung durchführen" stores it.
    sql(QStringLiteral("update MOV_INVENTORIES_POSITIONS set PRICENET_P = 2.5, ESTIMATED_STOCKVALUE_P = 1290, ACTUAL_STOCKVALUE_P = 1287.5, "
                       "DIFFERENCE_STOCKVALUE_P = -2.5 where INVENTORYID = 1"));
    // Queried after the update above, so the rows handed over already carry the stored values.
    auto positionen = abfrage(QStringLiteral("select * from MOV_INVENTORIES_POSITIONS where INVENTORYID = 1 order by PRODUCTID"));
    ASSERT_FALSE(positionen->eof());
    TFR_ListendruckVorgangDM &dm = erzeugen(adaInventuren, aaInventurBewertungsliste, {1}, positionen.get());
    ASSERT_TRUE(dm.frame());
    ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
    const QStringList dateien = exporte();
    ASSERT_EQ(dateien.size(), 1);
    const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Inventur Bewertungsliste"))) << text.toStdString();
    for (const char *spalte : {"EK-Preis", "Soll-Wert", "Ist-Wert", "Differenz"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(spalte))) << spalte << "\n" << text.toStdString();
    // Each row's values as the position holds them, with their cents.
    const QString zeile = QStringLiteral("2,50 1.290,00 1.287,50 -2,50");
    QString einfach = text;
    // Only blanks and tabs are drawn together, line breaks stay. The four values therefore have to
    // stand on one line, in the order price, expected value, counted value and difference.
    einfach.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    EXPECT_TRUE(einfach.contains(zeile)) << zeile.toStdString() << "\n" << text.toStdString();
    // The head names the inventory the list is of.
    EXPECT_TRUE(einfach.contains(QStringLiteral("Inventur: Inventur Nr. 1"))) << text.toStdString();
}

// The valuation list read back from its PDF: a long description wraps in its own column and never
// runs on into the quantities, the quantities stand in the firm's format, the key day is named,
// and a sum row closes the values.
TEST_F(Listendruckvorgang, BewertungslisteHaeltDieSpaltenUndSummiertDieWerte)
{
    const int erste = wert(QStringLiteral("select min(PRODUCTID) from MOV_INVENTORIES_POSITIONS where INVENTORYID = 1")).toInt();
    const int anzahl = wert(QStringLiteral("select count(*) from MOV_INVENTORIES_POSITIONS where INVENTORYID = 1")).toInt();
    // With one position the sum would equal the single row and could not be told from it.
    ASSERT_GT(anzahl, 1);
    // The time of day is set on purpose: the list must print the day alone, as "31.12.2026".
    sql(QStringLiteral("update MOV_INVENTORIES set PERIOD_END_DATE = '2026-12-31 23:59:59' where ID = 1"));
    // All positions get plain values first, then the statement below changes the first product's;
    // the other way round this one would overwrite them. The values fit together: 4 x 2,50 = 10, 3
    // x 2,50 = 7,50, and for the first product 1234,50 x 2,50 = 3086,25 and 1230 x 2,50 = 3075.
    sql(QStringLiteral("update MOV_INVENTORIES_POSITIONS set ESTIMATED_AMOUNT = 4, ACTUAL_AMOUNT = 3, PRICENET_P = 2.5, "
                       "ESTIMATED_STOCKVALUE_P = 10, ACTUAL_STOCKVALUE_P = 7.5, DIFFERENCE_STOCKVALUE_P = -2.5 where INVENTORYID = 1"));
    sql(QStringLiteral("update MOV_INVENTORIES_POSITIONS set PRODUCT_BRIEF_DESCRIPTION = 'Schraubensortiment Edelstahl im Koffer 250 Teile', "
                       "ESTIMATED_AMOUNT = 1234.5, ACTUAL_AMOUNT = 1230, ESTIMATED_STOCKVALUE_P = 3086.25, ACTUAL_STOCKVALUE_P = 3075, "
                       "DIFFERENCE_STOCKVALUE_P = -11.25 where INVENTORYID = 1 and PRODUCTID = %1")
            .arg(erste));
    auto positionen = abfrage(QStringLiteral("select * from MOV_INVENTORIES_POSITIONS where INVENTORYID = 1 order by PRODUCTID"));
    TFR_ListendruckVorgangDM &dm = erzeugen(adaInventuren, aaInventurBewertungsliste, {1}, positionen.get());
    ASSERT_TRUE(dm.frame());
    ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
    const QStringList dateien = exporte();
    ASSERT_EQ(dateien.size(), 1);
    const QString datei = ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first();
    // Reads the words with their positions on the page; whether a column keeps its width cannot be
    // told from the plain text alone.
    const QList<testsupport::PdfWort> w = testsupport::pdfWoerter(datei);
    const testsupport::PdfWort *bezeichnung = testsupport::pdfWort(w, QStringLiteral("Bezeichnung")),
                               *soll = testsupport::pdfWort(w, QStringLiteral("Soll-Menge"));
    ASSERT_TRUE(bezeichnung && soll);
    // Every word below the heads that starts in the description's column ends before the quantities.
    for (const testsupport::PdfWort &x : w) {
        // Picks the words by where they start: below the head and between the left edges of the
        // two columns. The 1 allows for small differences in position.
        if (x.y0 > bezeichnung->y1 && x.x0 >= bezeichnung->x0 - 1 && x.x0 < soll->x0 - 1) {
            EXPECT_LT(x.x1, soll->x0) << x.text.toStdString();
        }
    }
    // Each word is looked up by itself. One that ran into the next column's text would not be
    // found as a separate word, which the null check reports before the loop goes on with the
    // next.
    for (const char *wort : {"Schraubensortiment", "Edelstahl", "Koffer", "250", "Teile"}) {
        const testsupport::PdfWort *x = testsupport::pdfWort(w, QLatin1String(wort));
        if (!x) {
            ADD_FAILURE() << wort << " is not printed as a word of its own";
            continue;
        }
        EXPECT_GE(x->x0, bezeichnung->x0 - 1) << wort;
        EXPECT_LT(x->x1, soll->x0) << wort;
    }

    QString text = pdfText(datei);
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    // Quantities with their group and decimal separators, the firm's places of quantities.
    for (const char *menge : {"1.234,50 1.230,00", "4,00 3,00"})
        EXPECT_TRUE(text.contains(QLatin1String(menge))) << menge << "\n" << text.toStdString();
    {
        // A firm that counts to three places reads three.
        TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
        // The format is changed only inside this block and the guard puts it back at its end. The
        // expectations after the block use the text read before it, with two places.
        const QString vorher = g.AnzeigeFormatMengen;
        const auto zurueck = qScopeGuard([&] { g.AnzeigeFormatMengen = vorher; });
        g.AnzeigeFormatMengen = QStringLiteral("#,0.000;-#,0.000");
        ListendruckVorgangFrameFreigeben();
        panel.reset();
        // The first PDF can go, as its words and text have been read already; the check below
        // expects a single file again.
        QFile::remove(datei);
        TFR_ListendruckVorgangDM &drei = erzeugen(adaInventuren, aaInventurBewertungsliste, {1}, positionen.get());
        ASSERT_TRUE(drei.frame());
        ASSERT_EQ(drei.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
        ASSERT_EQ(exporte().size(), 1);
        const QString mitDrei = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + exporte().first()).simplified();
        EXPECT_TRUE(mitDrei.contains(QStringLiteral("1.234,500 1.230,000"))) << mitDrei.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Stichtag: 31.12.2026"))) << text.toStdString();
    const auto betrag = [](double v) { return QLocale(QLocale::German).toString(v, 'f', 2); };
    // One row with the first product's value and anzahl - 1 rows with 10 each: with three
    // positions that is 3086,25 + 20 = 3.106,25. All the values are exact in binary, so the sum
    // has no rounding error to allow for.
    const QString summe = QStringLiteral("Summe ") + betrag(3086.25 + 10.0 * (anzahl - 1));
    EXPECT_TRUE(text.contains(summe)) << summe.toStdString() << "\n" << text.toStdString();
    for (const double v : {3075 + 7.5 * (anzahl - 1), -11.25 - 2.5 * (anzahl - 1)})
        EXPECT_TRUE(text.contains(betrag(v))) << betrag(v).toStdString() << "\n" << text.toStdString();
}

// An installation an earlier build made holds that build's customer data sheet, which lacked the
// bank accounts. Left alone by the firm, it prints as this build's; once changed, it stays theirs.
TEST_F(Listendruckvorgang, EinAltesKundendatenblattWirdErneuertEinGeaendertesBleibt)
{
    const QByteArray frueher = dateiBytes(testsupport::sourceDir() + QStringLiteral("/tests/reporting/lists/kundendatenblatt-frueher.fkrf"));
    // The file begins with a block of TVorlagenInfo::Groesse bytes, and the layout follows. The
    // check also stops the test when the file could not be read, as dateiBytes returns nothing
    // then.
    ASSERT_GT(frueher.size(), TVorlagenInfo::Groesse);
    QByteArray geaendert = frueher;
    // Stands for a firm's own change: one title is replaced, everything else stays as it was.
    geaendert.replace(QByteArray("type=\"string\">Kundendatenblatt<"), QByteArray("type=\"string\">Unser Kundenblatt<"));
    ASSERT_NE(geaendert, frueher);
    QTemporaryDir frisch;
    // Writes today's layout into a folder of its own, to have something to compare the renewed
    // file with.
    ASSERT_TRUE(StandardListenvorlageSchreiben(adaStammdatenKunden, aaKeineAngabe, frisch.filePath(QStringLiteral("k.fkrf"))));
    const QByteArray heute = dateiBytes(frisch.filePath(QStringLiteral("k.fkrf")));
    const QString datei = VorlagenDateiImOrdner(ReportArtOrdner(repaStammdatenlisten), QStringLiteral("Kundendatenblatt_28_28_1_1.fkrf"));
    antwort = 0;
    const struct
    {
        const char *fall;
        // What lies in the templates folder before the print, and what must lie there afterwards:
        // today's layout for the untouched file, the same bytes for the changed one.
        QByteArray vorher, nachher;
        const char *titel;
        bool bank;
    } faelle[] = {{"untouched", frueher, heute, "Kundendatenblatt", true}, {"changed by the firm", geaendert, geaendert, "Unser Kundenblatt", false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        QDir().mkpath(QFileInfo(datei).absolutePath());
        {
            QFile d(datei);
            // The old file is put in place before the module is built, so building and printing
            // find it there as in an existing installation.
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(f.vorher);
        }
        QDir(ordner.path() + QStringLiteral("/Export/PDF")).removeRecursively();
        TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1});
        ASSERT_TRUE(dm.frame());
        ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
        const QStringList dateien = exporte();
        ASSERT_EQ(dateien.size(), 1);
        const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.titel))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Bankverbindungen")), f.bank) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("DE77100100100123456789")), f.bank);
        // Only the layout behind the leading block is compared, so a difference in that block
        // alone does not matter.
        EXPECT_TRUE(dateiBytes(datei).mid(TVorlagenInfo::Groesse) == f.nachher.mid(TVorlagenInfo::Groesse));
        ListendruckVorgangFrameFreigeben();
        // Making sure of the templates a second time must change nothing: the untouched file has
        // been renewed by now, and the changed one is left alone.
        EXPECT_EQ(StandardListenvorlagenSicherstellen(trans.get()), 0) << "nothing is left to renew";
        panel.reset();
    }
}

// Each layout this build writes is known as the program's own, so the build after a change of it
// renews the firms' untouched files (a changed layout adds its stamp).
TEST_F(Listendruckvorgang, JedesMitgelieferteListenlayoutIstAlsUnveraendertBekannt)
{
    // Takes every list marked as the program's own from the database, so a new one is covered
    // without a change here.
    auto q = abfrage(QStringLiteral("select STATISTIC_TYPE, STATISTIC_SUBTYPE, LIST_NAME from BAS_REPORTING_LISTS where IS_SYSTEM = -1 order by ID"));
    int n = 0;
    for (; !q->eof(); q->next(), ++n) {
        const auto d = TAuswertungsDatenArt(q->fieldByIndex(0).asInteger());
        const auto a = TAuswertungsArt(q->fieldByIndex(1).asInteger());
        QTemporaryDir dir;
        ASSERT_TRUE(StandardListenvorlageSchreiben(d, a, dir.filePath(QStringLiteral("v.fkrf"))));
        const QByteArray bytes = dateiBytes(dir.filePath(QStringLiteral("v.fkrf")));
        // On failure the message gives the entry to add for this layout: the list's name and the
        // MD5 sum of the bytes behind the leading block.
        EXPECT_TRUE(StandardListenvorlageUnveraendert(d, a, bytes))
            << "{QStringLiteral(\"" << q->fieldByIndex(2).asString().toStdString() << "\"), {\""
            << QCryptographicHash::hash(bytes.mid(TVorlagenInfo::Groesse), QCryptographicHash::Md5).toHex().toStdString() << "\"}},";
        QByteArray geaendert = bytes;
        // A single blank more makes it a changed file. Without this check, a test that accepted
        // everything would pass too.
        geaendert.append(' ');
        EXPECT_FALSE(StandardListenvorlageUnveraendert(d, a, geaendert)) << q->fieldByIndex(2).asString().toStdString();
    }
    // An empty result of the query would let the loop pass without having tested a layout.
    EXPECT_GT(n, 0);
}

// A private customer's own price names him as the program names him everywhere, by first and last name.
TEST_F(Listendruckvorgang, DasProduktdatenblattNenntEinenPrivatkundenMitVorUndNachnamen)
{
    antwort = 0;
    // A price for this one customer: 7.9 net and 9.4 gross. The sheet must show the net price,
    // printed as 7,90. The new ID comes from the table's generator, so it does not clash with the
    // rows already there.
    sql(QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, "
                       "PRICE_GROSS) select gen_id(BAS_PROD_PRI_PRIMARYKEY, 1), 2, 1, 1, ID, 1, 0, 7.9, 9.4 from BAS_CONTACTS "
                       "where CONTACTNO = 'K-10002'"));
    // For a person NAME2 holds the first name and NAME1 the last, while a firm has its name in
    // NAME1. The order therefore has to be turned for a person, and this line checks that the demo
    // customer is the one expected.
    ASSERT_EQ(wert(QStringLiteral("select NAME2 || ' ' || NAME1 from BAS_CONTACTS where CONTACTNO = 'K-10002'")).toString(),
              QStringLiteral("Klara Weber"));
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenProdukte, aaKeineAngabe, {1});
    ASSERT_TRUE(dm.frame());
    ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
    const QStringList dateien = exporte();
    ASSERT_EQ(dateien.size(), 1);
    const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(\n\s*Standard\s+Klara Weber\s+0,00\s+7,90\s+Euro\n)")).match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(\n\s*Standard\s+Müller Haustechnik GmbH\s+0,00\s+7,50\s+Euro\n)")).match(text).hasMatch())
        << "a firm by its name";
}

// The sheets' amounts print with two places on the right edge and their dates without a time: the
// customer account read "80" and "24.12.2026 09:30:00", a product's prices "4,2".
TEST_F(Listendruckvorgang, DatenblaetterDruckenBetraegeMitZweiStellenUndDatenOhneUhrzeit)
{
    antwort = 0;
    // Each case builds and prints its sheet anew and looks for one line. The closing line break in
    // the patterns makes the amount or the currency the last thing on that line, so a time or more
    // digits behind it would not match.
    const struct
    {
        TAuswertungsDatenArt art;
        std::int32_t id;
        const char *zeile;  // a line of the sheet, as a pattern
    } faelle[] = {
        // The demo's dates move with the day the company is made: any date, but a date alone.
        {adaStammdatenKunden, 1, R"(\n\s*Zahlung\s+\d\d\.\d\d\.\d{4}\s+80,00\n)"},
        {adaStammdatenKunden, 1, R"(\n\s*Rechnung\s+RE-40003\s+\d\d\.\d\d\.\d{4}\s+-460,53\n)"},
        // Each price with its currency: the lamp's standard price in dollars beside the one in euros.
        {adaStammdatenProdukte, 1, R"(\n\s*Standard\s+\(alle\)\s+0,00\s+8,90\s+Euro\n)"},
        {adaStammdatenProdukte, 1, R"(\n\s*Standard\s+\(alle\)\s+0,00\s+9,80\s+US-Dollar\n)"},
        {adaStammdatenProdukte, 1, R"(SCH-E27-9\s+0,00\s+4,20\s+Euro\n)"},
        {adaStammdatenKunden, 1, R"(\n\s*P-30001\s+LED-Leuchtmittel E27, 9 W\s+0,00\s+7,50\s+Euro\n)"},
        // The same price on the product's sheet names the customer it is for, unlike the list's own.
        {adaStammdatenProdukte, 1, R"(\n\s*Standard\s+Müller Haustechnik GmbH\s+0,00\s+7,50\s+Euro\n)"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zeile);
        QDir(ordner.path() + QStringLiteral("/Export/PDF")).removeRecursively();
        TFR_ListendruckVorgangDM &dm = erzeugen(f.art, aaKeineAngabe, {f.id});
        ASSERT_TRUE(dm.frame());
        ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
        const QStringList dateien = exporte();
        ASSERT_EQ(dateien.size(), 1);
        const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(f.zeile)).match(text).hasMatch()) << text.toStdString();
        // Looks at the whole sheet, not just the line of the case, for a time of day at a full
        // hour.
        EXPECT_FALSE(text.contains(QStringLiteral(":00:00"))) << text.toStdString();
        ListendruckVorgangFrameFreigeben();
        panel.reset();
    }
}

// A data sheet's quantities read as the firm counts, in its quantity format: they printed "10" and
// "100" beside amounts with two places.
TEST_F(Listendruckvorgang, DatenblaetterDruckenMengenImMengenformatDerFirma)
{
    antwort = 0;
    TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
    const QString vorher = g.AnzeigeFormatMengen;
    const auto zurueck = qScopeGuard([&] { g.AnzeigeFormatMengen = vorher; });
    // Three places instead of two, so the quantities can be told from the amounts, which keep two
    // places in the same rows. The second part is the form for negative quantities.
    g.AnzeigeFormatMengen = QStringLiteral("#,0.000;-#,0.000");
    // A quantity above a thousand is needed to see the separator of the thousands: 1250 must print
    // as "1.250,000".
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set QUANTITY = 1250 where PRODUCTID = 1 and QUANTITY = 100"));
    // The cases cover the quantity from which a price holds, on both sheets, and the quantity a
    // customer bought, where 4 becomes "4,000".
    const struct
    {
        TAuswertungsDatenArt art;
        const char *zeile;
    } faelle[] = {
        // Sale prices by quantity, and what the customers bought.
        {adaStammdatenProdukte, R"(\n\s*Standard\s+\(alle\)\s+1.250,000\s+6,90\s+Euro\n)"},
        {adaStammdatenProdukte, R"(\n\s*Standard\s+Müller Haustechnik GmbH\s+0,000\s+7,50\s+Euro\n)"},
        {adaStammdatenKunden, R"(\n\s*RE-40006\s+P-30002\s+Kabeltrommel 25 m\s+4,000\n)"},
        {adaStammdatenKunden, R"(\n\s*P-30001\s+LED-Leuchtmittel E27, 9 W\s+0,000\s+7,50\s+Euro\n)"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zeile);
        QDir(ordner.path() + QStringLiteral("/Export/PDF")).removeRecursively();
        TFR_ListendruckVorgangDM &dm = erzeugen(f.art, aaKeineAngabe, {1});
        ASSERT_TRUE(dm.frame());
        ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
        const QStringList dateien = exporte();
        ASSERT_EQ(dateien.size(), 1);
        const QString text = pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(f.zeile)).match(text).hasMatch()) << text.toStdString();
        ListendruckVorgangFrameFreigeben();
        panel.reset();
    }
}

// A firm whose main contact person was never typed keeps only the empty person the editor makes
// for it: its sheet lists no contact person, where a row of the bare responsibility stood.
TEST_F(Listendruckvorgang, KundendatenblattOhneHauptansprechpartnerListetKeinenLeerenAnsprechpartner)
{
    // Customer 3 as the editor leaves a firm whose main person fields stayed empty.
    sql(QStringLiteral("update BAS_CONTACT_PERSONS set SALUTATION = null, SALUTATORY_ADDRESS = null, TITLE = null, NAME1 = null, "
                       "NAME2 = null, FIRM_POSITION = null where ID = 4"));
    // Customer 1 has persons with names and shows what a filled list looks like; customer 3 has
    // only the emptied one. Each has a page of their own, in this order.
    TFR_ListendruckVorgangDM &dm = erzeugen(adaStammdatenKunden, aaKeineAngabe, {1, 3});
    ASSERT_TRUE(dm.frame());
    ASSERT_EQ(dm.frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
    const QStringList dateien = exporte();
    ASSERT_EQ(dateien.size(), 1);
    const QStringList seiten =
        pdfText(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(seiten.size(), 2);
    // The part of a sheet between its persons' title and the next sub-list.
    const auto personen = [](const QString &seite) {
        // The result is empty when one of the two titles is missing. A text that is not empty
        // therefore proves that the title of the persons is printed even if no person stands below
        // it.
        const qsizetype von = seite.indexOf(QStringLiteral("Ansprechpartner"));
        const qsizetype bis = seite.indexOf(QStringLiteral("Erstellte Vorgänge"), von);
        return von < 0 || bis < 0 ? QString() : seite.mid(von, bis - von);
    };
    const QString mitPersonen = personen(seiten.first());
    // First makes sure that the responsibility is printed in this part for a real person; only
    // then does its absence on the other sheet mean that the empty person was left out.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Berg\\s+Jan\\s+Bereichsübergreifend")).match(mitPersonen).hasMatch())
        << seiten.first().toStdString();
    EXPECT_TRUE(mitPersonen.contains(QStringLiteral("Rechnungen")));
    const QString leer = personen(seiten.last());
    // Confirms that the last page is customer 3's, so the check below does not look at the wrong
    // sheet.
    ASSERT_TRUE(seiten.last().contains(QStringLiteral("K-10003"))) << seiten.last().toStdString();
    ASSERT_FALSE(leer.isEmpty()) << seiten.last().toStdString();
    // The emptied person still has its responsibility, and that word would be all there is to see
    // in its row.
    EXPECT_FALSE(leer.contains(QStringLiteral("Bereichsübergreifend"))) << leer.toStdString();
}
