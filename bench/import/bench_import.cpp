// Staging a CSV file of 100,000 customer rows and 12 columns through the field mapping, and the
// processing run over those rows, each against splitting the lines and inserting the values on the
// bare Firebird OO API (one prepared insert, one message buffer, one transaction), in one run on one
// fresh database.

#include "BenchDatabase.h"
#include "import/uUN_Datenimport.h"
#include "import/uUN_Importlog.h"
#include "import/uUN_Datenverarbeitung.h"
#include "import/uUN_Dublettenbehandlung.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "NumberRules.h"
#include "platform/db/FbTransaction.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbEmbeddedEngine.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <cstdio>
#include <cstring>
#include <vector>

using Firebird::ThrowStatusWrapper;

namespace {

// Number of data lines in the file. BM_Baseline checks its inserts against it, and all three cases
// report their items per second from it.
constexpr int Rows = 100000;

// The target columns in the order of the file's columns. The position is the link throughout:
// BM_Baseline uses it for the statement's parameters and treats 8, 9 (decimal numbers) and 11 (a
// date) apart, and stagen maps source column c to entry c.
const QStringList Felder{"CONTACTNO", "NAME1", "MAIN_PERSON_NAME2", "MAIN_PERSON_NAME1", "MAIN_PERSON_SALUTATION_STR",
                         "MAIN_ADDRESS_COUNTRY_STR", "MAIN_ADDRESS_ZIPCODE", "MAIN_ADDRESS_CITY", "DISCOUNT",
                         "INVOICELIMIT", "MAIN_ADDRESS_PHONE1", "MAIN_PERSON_BIRTHDAY"};

struct Fixture
{
    // Stands first so that it is destroyed last: the folder can be removed only after the data
    // module working on the database inside it has gone.
    QTemporaryDir folder;
    QString path, csv;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;

    Fixture()
    {
        // Also fills path, which BM_Baseline needs for its own attachment to the same database
        // file.
        dm = benchDatenbankAnlegen(folder, path);

        csv = folder.filePath(QStringLiteral("kunden.csv"));
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        QByteArray text = "Nr;Firma;Vorname;Nachname;Anrede;Land;PLZ;Ort;Rabatt;Limit;Telefon;Geburtstag\n";
        // The day runs from 1 to 28, so every date exists in February. The umlaut is written as
        // its two UTF-8 bytes, which BM_Baseline passes on unchanged. Each line ends in a line
        // feed, so splitting the text leaves one empty piece at the end.
        for (int i = 1; i <= Rows; ++i)
            text += "K-" + QByteArray::number(i) + ";M\xC3\xBCller " + QByteArray::number(i) +
                    " GmbH;Anna;Meier;Frau;DE;10115;Berlin;5,5;1.000,00;(030) 123/456;" +
                    QByteArray::number(1 + i % 28) + ".02.1980\n";
        f.write(text);
    }
};

// Creates database and file on the first call; the cases share them afterwards. Each case calls it
// before its loop, so this work is not timed.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Filled by BM_Baseline and read by BM_Verarbeiten for its ratio, which is why the baseline is
// registered first.
Stoppuhr basisZeit;

void BM_Baseline(benchmark::State &state)
{
    Fixture &f = fixture();
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *st = master->getStatus();
    // With this wrapper a failing API call throws, so the calls below need no check of the status
    // after each one.
    ThrowStatusWrapper status(st);
    Firebird::IProvider *provider = master->getDispatcher();
    Firebird::IUtil *util = master->getUtilInterface();
    Firebird::IXpbBuilder *dpb = util->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    // The connection's character set matches the bytes of the file, so the texts go into the
    // message without being converted.
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    // The same page cache as the program's attachment gets.
    dpb->insertInt(&status, isc_dpb_num_buffers, f.dm->IB_ConnectionMain.params().pageBuffers);
    const QByteArray file = f.path.toUtf8();
    // The parameter buffer belongs to the builder, so the builder is disposed of only after the
    // attach has read it.
    Firebird::IAttachment *att = provider->attachDatabase(&status, file.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    dpb->dispose();
    // Twelve placeholders, one per entry of Felder; ID, state, mode and contact type are set in
    // the statement itself. The casts fix the parameter types, so the message takes a double for
    // the two numbers and an ISC_DATE for the birthday whatever the types of the columns.
    const QByteArray sql = "insert into SYS_IMPORT_CONTACTS (ID, IMPORT_STATE, IMPORT_MODE, CONTACTTYPE, " + Felder.join(',').toLatin1() +
                           ") values (gen_id(SYS_IMPORT_CONTACTS_PRIMARYKEY, 1), 0, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "cast(? as double precision), cast(? as double precision), ?, cast(? as date))";
    for (auto _ : state) {
        basisZeit.start();
        QFile in(f.csv);
        in.open(QIODevice::ReadOnly);
        const QList<QByteArray> lines = in.readAll().split('\n');
        Firebird::ITransaction *t = att->startTransaction(&status, 0, nullptr);
        Firebird::IStatement *stmt = att->prepare(&status, t, 0, sql.constData(), 3, 0);
        Firebird::IMessageMetadata *meta = stmt->getInputMetadata(&status);
        // One buffer serves all rows. The offsets are looked up once, and the null flags are set
        // to "not null" once, as nothing in the loop changes them.
        std::vector<unsigned char> msg(meta->getMessageLength(&status), 0);
        std::vector<unsigned> offset(12);
        for (unsigned c = 0; c < 12; ++c) {
            offset[c] = meta->getOffset(&status, c);
            *reinterpret_cast<short *>(&msg[meta->getNullOffset(&status, c)]) = 0;
        }
        int staged = 0;
        // Starts at 1 to leave out the heading line.
        for (qsizetype l = 1; l < lines.size(); ++l) {
            if (lines[l].isEmpty())
                continue;
            const QList<QByteArray> cells = lines[l].split(';');
            for (unsigned c = 0; c < 12; ++c) {
                const QByteArray &v = cells.value(c);
                if (c == 8 || c == 9) {
                    // The grouping points have to go before the comma becomes a point, or the
                    // decimal point would be removed too: "1.000,00" becomes "1000,00", then
                    // "1000.00".
                    QByteArray n = v;
                    n.replace(".", "").replace(',', '.');
                    const double d = n.toDouble();
                    std::memcpy(&msg[offset[c]], &d, sizeof d);
                } else if (c == 11) {
                    // The file has day, month, year and encodeDate wants year, month, day, so the
                    // parts are taken from the back: "2.02.1980" becomes (1980, 2, 2).
                    const QList<QByteArray> p = v.split('.');
                    const ISC_DATE d = util->encodeDate(unsigned(p.value(2).toInt()), unsigned(p.value(1).toInt()), unsigned(p.value(0).toInt()));
                    std::memcpy(&msg[offset[c]], &d, sizeof d);
                } else {
                    // A varying text lies in the message as a two-byte length followed by its
                    // bytes. What a longer value of an earlier row left behind needs no clearing,
                    // since the length ends the text. The value has to fit the space the metadata
                    // gives the parameter.
                    const unsigned short length = static_cast<unsigned short>(v.size());
                    std::memcpy(&msg[offset[c]], &length, sizeof length);
                    std::memcpy(&msg[offset[c] + 2], v.constData(), length);
                }
            }
            stmt->execute(&status, t, meta, msg.data(), nullptr, nullptr);
            ++staged;
        }
        meta->release();
        stmt->free(&status);
        // Takes the rows back, so every pass inserts into the same state of the table. Only the
        // generator keeps its value, as it stands outside transactions. The stopwatch is stopped
        // afterwards and so includes the rollback.
        t->rollback(&status);
        basisZeit.stopp();
        // A pass that inserted fewer or more rows would give a figure that cannot be compared, so
        // it is reported as an error.
        if (staged != Rows)
            state.SkipWithError("wrong row count");
    }
    att->detach(&status);
    provider->release();
    st->dispose();
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// The 100,000 rows of the file staged as customers through the field mapping.
// Zwischenstand: what the staging hands to the processing run, as the import window passes it.
bool stagen(const Fixture &f, db::FbTransaction &t, TImportLog &log, std::shared_ptr<const TZwischenstand> *Zwischenstand = nullptr)
{
    // Works in the caller's transaction and neither commits nor rolls back; the caller decides
    // what becomes of the rows.
    TImportVorgang v(&t, &log);
    v.VisuellerImport = false;
    v.ImportDatenArtSetzen(idaKunden);
    v.ImportDatenFormatSetzen(idfCSV);
    v.ImportDateiSetzen(f.csv);
    // One entry per file column; the third value counts from 1, the others from 0.
    TImportFelderGrid quelle;
    for (int c = 0; c < 12; ++c)
        quelle << TImportFeld{QString::number(c), QString::number(c), QString::number(c + 1), {}, c};
    v.QuellFelderSetzen(quelle, true);
    v.ZielStringGridVorbereiten();
    // Maps file column c to the target field at the same position in Felder.
    for (int c = 0; c < 12; ++c)
        v.QuellFeldZuordnen(Felder.at(c), c);
    // As every press of the program's staging starts: the staging tables emptied, which also
    // clears away the rows of earlier rolled-back runs.
    v.ImportTabellenLeeren();
    const bool ok = v.EinlesenUndZwischenspeichern() == 0;
    // Shared ownership lets the state live on after the staging object is destroyed at the end of
    // this function. It is handed over after a failure as well, so callers look at the result
    // first.
    if (Zwischenstand)
        *Zwischenstand = v.Zwischenstand();
    return ok;
}

void BM_Zwischenspeichern(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Start and rollback lie inside the timed loop, as they do in the baseline.
        db::FbTransaction t(&f.dm->IB_ConnectionMain);
        t.start();
        TImportLog log;
        if (!stagen(f, t, log))
            state.SkipWithError(log.ilLogDatei.join('\n').toStdString().c_str());
        t.rollback();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Zwischenspeichern)->Unit(benchmark::kMillisecond)->Iterations(3);


// The processing run over the staged rows, with 1,000 existing customers that the first rows of the
// file match: country and salutation mappings, a two-column duplicate search, the mandatory-field
// check and the numbering with a "K-" rule. The staging itself is not timed.
void BM_Verarbeiten(benchmark::State &state)
{
    Fixture &f = fixture();
    // The existing customers are committed and stay in the database, so they are inserted once per
    // program run; a second call of this function would otherwise insert the same IDs again.
    static bool vorhanden = false;
    if (!vorhanden) {
        vorhanden = true;
        db::FbTransaction t(&f.dm->IB_ConnectionMain);
        t.start();
        db::FbConnection &c = f.dm->IB_ConnectionMain;
        // The numbering rule gets the ID 911, by which the processing options below select it.
        for (const QString &s : testsupport::NummernRegelAnlegen({911, nkaKunden, QStringLiteral("Import"), QStringLiteral("K"), 0, 0, false}))
            c.executeImmediate(s, &t);
        for (int i = 1; i <= 1000; ++i) {
            c.executeImmediate(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) "
                                              "values (%1, 1, 2, 'B-%1', 'M\u00fcller %2 GmbH')").arg(100000 + i).arg(i), &t);
            c.executeImmediate(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ZIPCODE, CITY) "
                                              "values (%1, %1, '10115', 'Berlin')").arg(100000 + i), &t);
            // Contact and main address refer to each other, so the contact is inserted first, then
            // the address, and the link back is set last.
            c.executeImmediate(QStringLiteral("update BAS_CONTACTS set MAIN_ADDRESSID = %1 where ID = %1").arg(100000 + i), &t);
        }
        // Committed before the loop, so the rollback at the end of a pass leaves these customers
        // in place; the session data are loaded only afterwards.
        t.commit();
        ferolt::lookups::loadSessionData(*Global());
        // Stands in for the display of duplicates and returns 0 at once, so the run does not stop
        // for a window.
        dublettenAnzeigenEinstieg() = [](db::FbTransaction *, TDatenArt, TDublettenAnzeigeModus, const QStringList &, db::DataSet *) { return 0; };
    }
    Stoppuhr zeit;
    for (auto _ : state) {
        state.PauseTiming();
        db::FbTransaction t(&f.dm->IB_ConnectionMain);
        t.start();
        TImportLog log;
        std::shared_ptr<const TZwischenstand> zwischenstand;
        if (!stagen(f, t, log, &zwischenstand)) {
            state.SkipWithError("staging failed");
            break;
        }
        state.ResumeTiming();
        // This stopwatch covers the same stretch as the library's: both leave out the staging
        // before and the check and rollback after it.
        zeit.start();
        TVerarbeitungsVorgang v(&t, &log);
        v.vervVisuelleVerarbeitung = false;
        v.vervZwischenstand = zwischenstand;
        // The lists for duplicate, read and mandatory fields are indexed with idaKunden - 1,
        // whereas the processing steps further down are indexed with idaKunden itself.
        v.vervDublettenFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1"), QStringLiteral("Firma")},
                                                TImportFeld{QStringLiteral("MAIN_ADDRESS_ZIPCODE"), QStringLiteral("PLZ")}};
        for (const QString &n : Felder)
            v.vervEingeleseneFelder[idaKunden - 1] << TImportFeld{n};
        v.vervPflichtFelder[idaKunden - 1] = {TImportFeld{QStringLiteral("NAME1"), QStringLiteral("Kontakt: Firmenname")},
                                              TImportFeld{QStringLiteral("MAIN_PERSON_NAME1"), QStringLiteral("Ansprechpartner: Name")}};
        v.SetzeDurchzufuehrungskennzeichenDublettensuche(idaKunden, true);
        v.SetzeAusgewaehlteDublettenFelder(idaKunden, QStringLiteral("11"));
        v.SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenNurEingeleseneFelder);
        v.SetzeAusgewaehlteNummernkreisID(idaKunden, 911);
        // Comes after all the settings above and before the steps are chosen; anything but 0 ends
        // the case.
        if (v.VerfuegbarkeitDerVerarbeitungsoptionenPruefen() != 0) {
            state.SkipWithError("no options");
            break;
        }
        auto &schritte = v.vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden];
        // Switches on these four steps by their index; the others keep the setting they have.
        for (int i : {0, 1, 5, 11})
            schritte[size_t(i)].vsDurchfuehren = true;
        // For countries and then for salutations, the list of values is built first and its
        // mapping options processed after it; both pairs come before the run.
        v.LaenderWertelistenErstellen(idaKunden);
        v.LaenderWertezuordnungsoptionenVerarbeiten(idaKunden);
        v.AnsprechpartnerAnredenWertelistenErstellen(idaKunden);
        v.AnsprechpartnerAnredenWertezuordnungsoptionenVerarbeiten(idaKunden);
        if (v.VerarbeitungDurchfuehren(idaKunden) != 0) {
            // Only the last 3,000 characters of the log are printed, as the entries nearest the
            // stop are at its end.
            fprintf(stderr, "%s\n", qPrintable(log.ilLogDatei.join(QLatin1Char('\n')).right(3000)));
            state.SkipWithError("the run stopped");
            break;
        }
        zeit.stopp();
        state.PauseTiming();
        // Reads through the same transaction, since the results are not committed and another one
        // would not see them. The count must be exactly 1,000, so a run that missed the existing
        // customers cannot pass as a fast one.
        db::FbCursor q(&f.dm->IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("select count(*) from SYS_IMPORT_CONTACTS where IMPORT_MODE = 3");
        q.open();
        if (const int gefunden = q.fieldByIndex(0).asInteger(); gefunden != 1000) {
            fprintf(stderr, "found %d\n", gefunden);
            state.SkipWithError("the existing customers were not found");
            break;
        }
        q.close();
        // Undoes staging and processing together, so the next pass meets the same 1,000 customers
        // and none of those just imported.
        t.rollback();
        state.ResumeTiming();
    }
    // Counts the rows of the file once per pass, although only their processing is timed.
    state.SetItemsProcessed(state.iterations() * Rows);
    // Against the baseline run before it (the default order); absent when it did not run.
    if (basisZeit.laeufe > 0 && zeit.laeufe > 0)
        state.counters["ratio"] = zeit.mittel() / basisZeit.mittel();
}
BENCHMARK(BM_Verarbeiten)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Comes before QApplication, which picks the platform plugin in its constructor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts: its own engine mode (one page cache per attachment), the time zone.
    QTemporaryDir engine;
    // Has to come before the first attachment, and so before anything calls fixture(). The folder
    // is declared in main and lasts until main returns.
    db::useSharedEmbeddedEngine(engine.path());
    ferolt::os::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    // Any dialog that does come up is answered with Cancel, so the program does not wait for
    // someone to press a button.
    ferolt::ui::setDialogResponder([](const ferolt::ui::DialogRequest &) { return ferolt::ui::DialogAnswer{ferolt::ui::ButtonCancel}; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture is static and would be destroyed only after main has returned, when the
    // application object and the engine's folder are gone. Dropping the data module here ends it
    // while both still exist.
    fixture().dm.reset();
    return 0;
}
