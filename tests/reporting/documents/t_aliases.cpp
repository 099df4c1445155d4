// What templates see of the print tables: the dictionary rows the readable names come from, the
// aliases and hidden fields of the document pipelines by the template's language, and the
// letterhead's company and own-bank-account tables.
#include "DruckFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "TestFiles.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataDictionary.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/documents/PipelineFelder.h"
#include "reporting/documents/uUN_Briefpapier.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace ferolt::reporting;

namespace {

// The ID of the invoice, used with document kind 3. The literal 2 in the INVOICEID of the inserted
// dunning and payment rows means the same invoice.
constexpr int RE40002 = 2;

using Fuellung = std::uint8_t (TVorgangsdruck::*)(memtable::MemTable *);

// The fills of a document after its head, with the data kind their pipeline has.
const struct
{
    const char *name;
    // Called on a print object whose head has been read. The tests take 0 as a filled table;
    // another value, such as 255 for the payments of an invoice, means there is nothing to look at
    // for this document.
    Fuellung fuellen;
    TReportDatenArt art;
} Beteiligte[] = {
    {"Positionen", &TVorgangsdruck::PositionenZuVorgangHolen, rdaPositionsDaten},
    {"Sachbearbeiter", &TVorgangsdruck::SachbearbeiterDatenZuVorgangHolen, rdaSachbearbeiterDaten},
    {"Kontakt", &TVorgangsdruck::KontaktDatenZuVorgangHolen, rdaKontaktDaten},
    {"Ansprechpartner", &TVorgangsdruck::AnsprechpartnerDatenZuVorgangHolen, rdaAnsprechpartnerDaten},
    {"Anschrift", &TVorgangsdruck::AnschriftsDatenZuVorgangHolen, rdaAnschriftsDaten},
    {"Lieferbedingung", &TVorgangsdruck::LieferbedingungDatenZuVorgangHolen, rdaLieferartDaten},
    {"Zahlungsbedingung", &TVorgangsdruck::ZahlungsbedingungDatenZuVorgangHolen, rdaZahlungsartDaten},
    {"Zahlungen", &TVorgangsdruck::GeleisteteZahlungenZuVorgangHolen, rdaGeleisteteZahlungen},
};

// Adds to the base fixture an empty template folder and helpers that set up a print object and its
// pipelines as a print would. The folder path and the bank accounts are global state outside the
// transaction, so TearDown restores both.
class Aliases : public DruckTest
{
protected:
    void SetUp() override
    {
        DruckTest::SetUp();
        if (HasFatalFailure())
            return;
        // Checked before the global path is changed, so the configuration is not pointed at a
        // folder that could not be made.
        ASSERT_TRUE(ordner.isValid());
        vorherigerOrdner = Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant;
        Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant = ordner.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        // The module was provided on the test's transaction and goes first, before the base class
        // ends that transaction. Releasing it also means that the next test reads its dictionary
        // anew.
        ReportingDatenmodulFreigeben();
        DruckTest::TearDown();
        Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant = vorherigerOrdner;
        // The configuration's accounts as the demo has them again.
        Global()->glKonfiguration->BankKonten()->BankKontenAusDatenbankHolen(nullptr);
    }

    // The dictionary belongs to the reporting module, so the pointer must not be used once
    // TearDown has released the module. Null when no module could be provided.
    const report::DataDictionary *dictionary()
    {
        TFO_ReportingDM *m = ReportingDatenmodulBereitstellen(trans.get());
        return m ? &m->ppDataDictionaryMain() : nullptr;
    }
    // A print object with the dictionary and its alias list read.
    std::unique_ptr<TVorgangsdruck> druckMitAliases(int art, int id)
    {
        auto d = std::make_unique<TVorgangsdruck>(trans.get(), dictionary());
        // Kind and ID are the sole link to the document: the fills take just a table and find out
        // from these two fields what to read.
        d->vdAktuelleVorgangsArt = art;
        d->vdAktuelleVorgangsID = id;
        d->AliasesEinlesen();
        return d;
    }
    // An invoice template of the language, with its file, chosen for the print object.
    void vorlageWaehlen(TVorgangsdruck &d, int id, TSprache sprache)
    {
        // The kind comes from the print object, so it must be set before a template is chosen;
        // druckMitAliases does that.
        const TReportArt art = VorgangsArtZuReportArt(d.vdAktuelleVorgangsArt);
        const QString unter = ordner.path() + QLatin1Char('/') + ReportArtUnterordner(art);
        // Template files lie in a subfolder for their report kind, and the row names the file
        // without it.
        QDir().mkpath(unter);
        QFile f(unter + QStringLiteral("dv%1.fkrf").arg(id));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte is enough, since the tests choose this template for its language and do not
        // load it.
        f.write("x");
        f.close();
        // The ID appears in several columns to keep templates apart: 901 gives the file
        // dv901.fkrf, the name Vorlage 901 and the group 901. FINALIZED is set to -1, the value
        // for true in these tables.
        sql(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, FINALIZED, FILENAME, LANGUAGE, TEMPLATE_NAME, "
                           "TEMPLATE_VERSION, TEMPLATE_GROUPID, ARCHIV, IS_SYSTEM, CURRENCY_KIND) "
                           "values (%1, %2, -1, 'dv%1.fkrf', %3, 'Vorlage %1', 1, %1, 0, 0, 1)")
                .arg(id)
                .arg(int(art))
                .arg(int(sprache)));
        // The list has to be read after the insert, or the new row would not be in it; the choice
        // then works on that list. The last two checks make sure that this template and not some
        // fallback was taken. A failed ASSERT leaves just this helper, not the calling test.
        ASSERT_EQ(d.vdVorgangsDruckvorlagen->VorlagenEinlesen(trans.get(), vkVorgangsDruckvorlagen), 0);
        d.ZuVerwendendeVorgangsDruckvorlageErmitteln(id, sprache);
        ASSERT_TRUE(d.vdVorgangsDruckvorlagen->AktuelleReportvorlage());
        ASSERT_EQ(d.vdVorgangsDruckvorlagen->AktuelleReportvorlage()->ID(), id);
    }
    // The order matters: aliases are given to visible fields alone, so the hiding has to come
    // first. Turned round, a hidden field such as NAME1 of the invoice head would get an alias
    // too.
    static void einrichten(const TVorgangsdruck &d, report::DataPipeline &p, TReportDatenArt art)
    {
        d.SichtbarkeitDerPipelineFelderSetzen(&p, art);
        d.AliasesInPipelineSetzen(&p);
    }
    // fields() leaves hidden fields out, while allFields() still counts them; the tests use the
    // difference.
    static QStringList sichtbare(const report::DataPipeline &p)
    {
        QStringList l;
        for (const report::PipelineField &f : p.fields())
            l << f.fieldName;
        return l;
    }
    static QString alias(const report::DataPipeline &p, const QString &feld)
    {
        // findField also finds hidden fields, so a miss means that the name does not exist. It is
        // recorded as a failure and an empty text returned, which lets the remaining checks run.
        const auto f = p.findField(feld);
        EXPECT_TRUE(f) << feld.toStdString();
        return f ? f->alias : QString();
    }
    static bool sichtbar(const report::DataPipeline &p, const QString &feld)
    {
        const auto f = p.findField(feld);
        EXPECT_TRUE(f) << feld.toStdString();
        // An unknown field counts as not visible but fails the test as well, so a misspelt name
        // cannot pass for a hidden field.
        return f && f->visible;
    }
    QTemporaryDir ordner;
    QString vorherigerOrdner;
};

// Upper case makes the origins comparable with the catalog's names, as the set compares exactly.
// Fields without an origin are left out.
QSet<QString> origins(memtable::MemTable &t)
{
    QSet<QString> s;
    for (int i = 0; i < t.fieldCount(); ++i)
        if (!t.fieldByIndex(i).info().origin().isEmpty())
            s << t.fieldByIndex(i).info().origin().toUpper();
    return s;
}

TEST_F(Aliases, EveryDictionaryRowOfTheDocumentTablesNamesAColumnOrAFieldTheFillsMake)
{
    // The script is read rather than the table RB_FIELD, because the table also holds the rows of
    // the earlier scripts and no longer tells which script a row came from.
    QFile datei(testsupport::sourceDir() + QStringLiteral("/db/schema/627_report_dictionary_documents.sql"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(datei.readAll());
    // Captures table, field and alias of an insert. The last group accepts doubled quotes, so an
    // alias with an apostrophe is not cut short; the doubling stays in the captured text. Values
    // 'MOV_INVOICES', 'INVOICENO', 'Rechnungsnummer' become the key MOV_INVOICES.INVOICENO with
    // that alias.
    static const QRegularExpression zeile(QStringLiteral("INTO RB_FIELD \\([^)]*\\)\\s+VALUES \\('([A-Za-z0-9_]+)', '([A-Za-z0-9_]+)', '((?:[^']|'')*)'"));
    QList<std::pair<QString, QString>> eintraege;
    for (auto it = zeile.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        eintraege.append({m.captured(1) + QLatin1Char('.') + m.captured(2), m.captured(3)});
    }
    // Guards the pattern: if the script's layout changed and nothing matched, the loops below
    // would have nothing to check and would pass.
    ASSERT_GT(eintraege.size(), 2000);
    // Rows the earlier dictionary files enter keep their names: this file names none of them.
    QSet<QString> frueher;
    for (const char *name : {"/db/schema/610_reporting_templates.sql", "/db/schema/625_report_dictionary.sql"}) {
        QFile f(testsupport::sourceDir() + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        for (auto it = zeile.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) {
            const auto m = it.next();
            frueher << m.captured(1) + QLatin1Char('.') + m.captured(2);
        }
    }
    // The same guard for the earlier scripts, since an empty set would let the next check pass for
    // any name.
    ASSERT_TRUE(frueher.contains(QStringLiteral("BAS_CONTACTS.CONTACTNO")));
    for (const auto &e : eintraege)
        EXPECT_FALSE(frueher.contains(e.first)) << e.first.toStdString();

    QSet<QString> spalten;
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        // Firebird pads the catalog's names with blanks, so both parts are trimmed before they are
        // joined to the TABLE.FIELD form of the script's keys.
        q.sql() << QStringLiteral("select trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS");
        for (q.open(); !q.eof(); q.next())
            spalten << q.fieldByIndex(0).asString();
    }
    // The run-time fields: every origin the fills of every kind and of the letterhead give.
    sql("insert into MOV_DELIVERIES (ID, DELIVERYNO, CONTACTID) values (900, 'LI-900', 5)");
    sql("insert into MOV_CREDITS (ID, CREDITNO, CONTACTID) values (900, 'GU-900', 5)");
    sql("insert into MOV_LETTERS (ID, CONTACTID) values (900, 5)");
    sql("insert into MOV_DUNNINGS (ID, CONTACTID, INVOICEID) values (900, 5, 2)");
    const struct
    {
        // Document kind and ID. The ID 900 stands for the rows inserted above, the other IDs for
        // documents the demo company already has.
        int art, id;
    } vorgaenge[] = {{0, 1}, {1, 1}, {2, 900}, {3, RE40002}, {4, 900}, {5, 900}, {6, 900}, {7, 1}, {8, 1}};
    QSet<QString> laufzeit;
    for (const auto &v : vorgaenge) {
        auto d = druck(v.art, v.id);
        // The head is read before the other fills of the same print object. All fills share one
        // table, so its origins are collected straight after each call, before the next one
        // replaces them.
        ASSERT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 0) << v.art;
        laufzeit += origins(tabelle);
        // Not every kind has all of these parts, so a fill that returns something other than 0 is
        // passed over here instead of failing the test.
        for (const auto &b : Beteiligte)
            if ((d.get()->*b.fuellen)(&tabelle) == 0)
                laufzeit += origins(tabelle);
    }
    // The template row with its flags of linked documents.
    {
        VorgangsdruckPipelines p;
        sql("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, TEMPLATE_NAME) values (990, 6, 'Verknüpfungen')");
        ASSERT_EQ(p.DruckvorlageLesen(trans.get(), 990), 0);
        laufzeit += origins(*p.Tabelle(VorgangsdruckPipelines::Druckvorlage));
    }
    // No dictionary is needed: the origins come from the fills, not from the aliases.
    TBriefpapier bp(trans.get(), nullptr);
    ASSERT_EQ(bp.UnternehmensDatenHolen(&tabelle), 0);
    laufzeit += origins(tabelle);
    ASSERT_EQ(bp.EigeneBankverbindungsDatenHolen(&tabelle), 0);
    laufzeit += origins(tabelle);

    QStringList fehlend;
    QStringList ohneAlias;
    // A row is in order if its name is a real column or a field made at run time. Names are
    // collected rather than checked one by one, so a failure lists all the offenders at once.
    for (const auto &[name, feldAlias] : eintraege) {
        if (!spalten.contains(name) && !laufzeit.contains(name))
            fehlend << name;
        if (feldAlias.trimmed().isEmpty())
            ohneAlias << name;
    }
    EXPECT_EQ(fehlend, QStringList());
    EXPECT_EQ(ohneAlias, QStringList());
    // The file went into the schema: its rows are in the dictionary table.
    EXPECT_GE(wert("select count(*) from RB_FIELD").toInt(), eintraege.size());
    // A spot check that the alias also arrived in the table with its text intact.
    EXPECT_EQ(wert("select FIELD_ALIAS from RB_FIELD where TABLE_NAME = 'MOV_INVOICES' and FIELD_NAME = 'INVOICENO'").toString(),
              QStringLiteral("Rechnungsnummer"));
    // The names the calculation repairs look for.
    for (const char *a : {"Datum des Vorgangs", "Menge", "Skontobetrag in Basiswährung", "Währungscode (Basiswährung)", "Zahlungsziel",
                          "Mehrwertsteuersatz", "Umsatzsteuer-Identifikationsnummer",
                          "Option bei Unterschreitung der Mindestbestellmenge"})
        EXPECT_GT(wert(QStringLiteral("select count(*) from RB_FIELD where FIELD_ALIAS = '%1'").arg(QString::fromUtf8(a))).toInt(), 0)
            << a;
}

TEST_F(Aliases, NoTwoVisibleFieldsOfAPipelineOfTheInvoiceShareAnAlias)
{
    auto d = druckMitAliases(3, RE40002);
    ASSERT_TRUE(d->vdDataDictionary);
    // Makes sure that the alias list was really read; with an empty list the fields would keep
    // their names, which differ anyway.
    ASSERT_GT(d->vdDataDictionaryEintraege.size(), 2000);
    struct Pruefung
    {
        const char *name;
        Fuellung fuellen;
        TReportDatenArt art;
    };
    // A null fill stands for the head. It is first in the list because the other fills need the
    // head to have been read.
    QList<Pruefung> pruefungen = {{"Kopf", nullptr, rdaHauptDaten}};
    for (const auto &b : Beteiligte)
        pruefungen.append({b.name, b.fuellen, b.art});
    for (const Pruefung &pr : pruefungen) {
        // A new table for each pipeline, declared before the pipeline that reads it and therefore
        // destroyed after it.
        memtable::MemTable t(QStringLiteral("T"));
        const std::uint8_t r = pr.fuellen ? (d.get()->*pr.fuellen)(&t) : d->HauptdatenZuVorgangHolen(&t, false);
        // Payments print for a dunning letter only.
        if (pr.art == rdaGeleisteteZahlungen) {
            // An invoice has no payments part, so the return value itself is what is checked and
            // no pipeline is built.
            EXPECT_EQ(r, 255);
            continue;
        }
        ASSERT_EQ(r, 0) << pr.name;
        report::DataPipeline p(QStringLiteral("pp"), QString::fromLatin1(pr.name), &t);
        einrichten(*d, p, pr.art);
        QHash<QString, QString> gesehen;
        int mitAlias = 0;
        for (const report::PipelineField &f : p.fields()) {
            // Aliases that differ just in case count as the same name. The loop runs over the
            // visible fields, so a hidden field may share a name with a visible one.
            const QString a = f.alias.toCaseFolded();
            EXPECT_FALSE(gesehen.contains(a)) << pr.name << ": " << f.fieldName.toStdString() << " and "
                                              << gesehen.value(a).toStdString() << " read " << f.alias.toStdString();
            gesehen.insert(a, f.fieldName);
            // Counts the fields that were really renamed. Without this a pipeline with no alias at
            // all would pass, its field names being distinct from the start.
            if (f.alias != f.fieldName)
                ++mitAlias;
        }
        EXPECT_GT(mitAlias, 0) << pr.name;
    }
}

TEST_F(Aliases, TheInvoiceHeadShowsTheTemplatesLanguageAndHidesWhatOtherPipelinesPrint)
{
    auto d = druckMitAliases(3, RE40002);
    // Without a chosen template the first slot shows.
    EXPECT_EQ(d->Vorlagensprache(), 1);
    vorlageWaehlen(*d, 901, spDeutsch);
    ASSERT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 0);
    // Kept before the hiding, to show below that hiding a field leaves its value in the table
    // alone.
    const QVariant vorher = feld(tabelle, "NAME1");
    report::DataPipeline p(QStringLiteral("ppKopf"), QStringLiteral("Vorgangskopfdaten"), &tabelle);
    einrichten(*d, p, rdaHauptDaten);
    EXPECT_EQ(d->Vorlagensprache(), 1);
    const QStringList v = sichtbare(p);
    EXPECT_TRUE(v.contains("LEADIN_TEXT_L01"));
    // The number is padded to two digits: 2 gives LEADIN_TEXT_L02 and 10 gives LEADIN_TEXT_L10.
    for (int n = 2; n <= 10; ++n)
        EXPECT_FALSE(v.contains(QStringLiteral("LEADIN_TEXT_L%1").arg(n, 2, 10, QLatin1Char('0')))) << n;
    // Fields of the head that are internal, such as states, keys and edit marks, or that belong to
    // the pipelines for the address and the clerk.
    for (const char *f : {"NAME1", "CONTACTID", "INVOICE_STATE", "PAYMENT_STATE", "INSERTUSER", "EDITDATE", "LOCATION", "LOCKED",
                          "LASTPRINTTEMPLATEID", "PAYMENT_CONDITIONID", "USER_NAME1"})
        EXPECT_FALSE(v.contains(QLatin1String(f))) << f;
    EXPECT_TRUE(v.contains("INVOICENO"));
    EXPECT_TRUE(v.contains("Vorgangsart"));
    EXPECT_EQ(alias(p, "INVOICENO"), QStringLiteral("Rechnungsnummer"));
    // The amounts the fill computes say what they are in the designer's field list.
    const std::pair<const char *, const char *> laufzeit[] = {
        {"CUSTOMER_CREDIT_FC", "Rechnung: Verrechnetes Guthaben in Fremdwährung"},
        {"CUSTOMER_CREDIT_LC", "Rechnung: Verrechnetes Guthaben in Basiswährung"},
        {"DEPOSIT_FC", "Rechnung: Geleistete Anzahlungen in Fremdwährung"},
        {"DEPOSIT_LC", "Rechnung: Geleistete Anzahlungen in Basiswährung"},
        {"OPEN_TOTALGROSS_REDUCED_FC", "Rechnung: Offener Betrag in Fremdwährung"},
        {"OPEN_TOTALGROSS_REDUCED_LC", "Rechnung: Offener Betrag in Basiswährung"},
        {"TOTALNET_BEFORE_DISCOUNT_FC", "Nettobetrag vor Rabatt in Fremdwährung"},
        {"TOTALNET_BEFORE_DISCOUNT_LC", "Nettobetrag vor Rabatt in Basiswährung"}};
    for (const auto &[feldname, name] : laufzeit)
        EXPECT_EQ(alias(p, feldname), QString::fromUtf8(name)) << feldname;
    // A field without an origin keeps its name; a hidden one gets no alias.
    EXPECT_EQ(alias(p, "Vorgangsart"), QStringLiteral("Vorgangsart"));
    // NAME1 can still be looked up although it is hidden, and it answers with its field name
    // because the alias step passed it over.
    EXPECT_EQ(alias(p, "NAME1"), QStringLiteral("NAME1"));
    // The data stays in the table.
    EXPECT_EQ(feld(tabelle, "NAME1"), vorher);
    EXPECT_EQ(tabelle.recordCount(), 1);
}

TEST_F(Aliases, ALowerCaseDictionaryRowStillNamesTheField)
{
    // Changed before the print object is made, since the dictionary and its alias list are read at
    // that moment. The origin of the field stays in upper case, so the two match only if case is
    // ignored.
    sql("update RB_FIELD set TABLE_NAME = 'mov_invoices', FIELD_NAME = 'invoiceno' where TABLE_NAME = 'MOV_INVOICES' and FIELD_NAME = 'INVOICENO'");
    auto d = druckMitAliases(3, RE40002);
    ASSERT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 0);
    report::DataPipeline p(QStringLiteral("ppKopf"), QStringLiteral("Vorgangskopfdaten"), &tabelle);
    einrichten(*d, p, rdaHauptDaten);
    EXPECT_EQ(alias(p, "INVOICENO"), QStringLiteral("Rechnungsnummer"));
    // Without a dictionary no alias is set.
    auto ohne = druck(3, RE40002);
    // The table filled through the other print object serves here too, as the origins are in the
    // table. A second pipeline is needed because the first already carries its aliases.
    ohne->AliasesEinlesen();
    report::DataPipeline q(QStringLiteral("ppKopf2"), QStringLiteral("Vorgangskopfdaten2"), &tabelle);
    einrichten(*ohne, q, rdaHauptDaten);
    EXPECT_EQ(alias(q, "INVOICENO"), QStringLiteral("INVOICENO"));
}

// Slot 0 holds the amount without VAT, slots 1 to 4 the VAT of their rate: the designer's field
// list names them so, in the invoice head and in every document table.
TEST_F(Aliases, TheAmountWithoutVatOfRateZeroIsNotNamedATaxAmount)
{
    auto d = druckMitAliases(3, RE40002);
    ASSERT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 0);
    report::DataPipeline p(QStringLiteral("ppKopf"), QStringLiteral("Vorgangskopfdaten"), &tabelle);
    einrichten(*d, p, rdaHauptDaten);
    EXPECT_EQ(alias(p, "VAT0_AMOUNT_NET_LC"), QStringLiteral("Steuerfreier Betrag MwSt-Satz 0 in Basiswährung"));
    EXPECT_EQ(alias(p, "VAT0_AMOUNT_NET_FC"), QStringLiteral("Steuerfreier Betrag MwSt-Satz 0 in Fremdwährung"));
    EXPECT_EQ(alias(p, "VAT1_AMOUNT_NET_LC"), QStringLiteral("Steuerbetrag MwSt-Satz 1 in Basiswährung"));
    // The prefix covers both currencies, _LC and _FC, in whatever table they occur. The first
    // count shows that no such row is named a tax amount; the second, that the rows exist under
    // the right name and the first is not zero for want of rows.
    EXPECT_EQ(wert("select count(*) from RB_FIELD where FIELD_NAME starting with 'VAT0_AMOUNT_NET' and FIELD_ALIAS starting with 'Steuerbetrag'").toInt(), 0);
    EXPECT_GE(wert("select count(*) from RB_FIELD where FIELD_NAME starting with 'VAT0_AMOUNT_NET' and FIELD_ALIAS starting with 'Steuerfreier Betrag'").toInt(), 16);
}

TEST_F(Aliases, AnEnglishTemplateShowsTheSecondSlotOfTextsAndLabels)
{
    auto d = druckMitAliases(3, RE40002);
    // Chosen before the pipeline is set up, because the language slot to show is taken from the
    // current template.
    vorlageWaehlen(*d, 902, spEnglisch);
    EXPECT_EQ(d->Vorlagensprache(), 2);
    ASSERT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 0);
    report::DataPipeline p(QStringLiteral("ppKopf"), QStringLiteral("Vorgangskopfdaten"), &tabelle);
    einrichten(*d, p, rdaHauptDaten);
    const QStringList v = sichtbare(p);
    // Counts the fields of the second slot, because the loop's check on _L01 would also pass if no
    // language field were visible at all.
    int zweite = 0;
    for (const QString &f : v) {
        EXPECT_FALSE(f.endsWith("_L01")) << f.toStdString();
        if (f.endsWith("_L02"))
            ++zweite;
    }
    for (const char *f : {"LEADIN_TEXT_L02", "LEADOUT_TEXT_L02", "INVOICE_CATEGORY_LABEL_L02", "PAYMENT_CONDITION_TEXT_L02",
                          "RELATED_ORDERNO_WITH_DATE_L02"})
        EXPECT_TRUE(v.contains(QLatin1String(f))) << f;
    EXPECT_GE(zweite, 5);
    // The expected alias is read from the dictionary table, so the check holds whatever the
    // wording there is.
    EXPECT_EQ(alias(p, "LEADIN_TEXT_L02"), wert("select FIELD_ALIAS from RB_FIELD where TABLE_NAME = 'MOV_INVOICES' "
                                                "and FIELD_NAME = 'LEADIN_TEXT_L02'")
                                               .toString());
    EXPECT_FALSE(sichtbar(p, "LEADIN_TEXT_L01"));
    // The first slot is hidden in the pipeline, yet its column is still in the table.
    EXPECT_TRUE(hatFeld(tabelle, "LEADIN_TEXT_L01"));

    // The positions get a table of their own, as the head's pipeline still reads the shared one.
    memtable::MemTable pos(QStringLiteral("Positionen"));
    ASSERT_EQ(d->PositionenZuVorgangHolen(&pos), 0);
    report::DataPipeline pp(QStringLiteral("ppPos"), QStringLiteral("Vorgangspositionen"), &pos);
    einrichten(*d, pp, rdaPositionsDaten);
    EXPECT_FALSE(sichtbar(pp, "ENTITYCODE_LABEL_L01"));
    EXPECT_TRUE(sichtbar(pp, "ENTITYCODE_LABEL_L02"));
    EXPECT_FALSE(sichtbar(pp, "PURCHASEPRICE_LC"));
    EXPECT_TRUE(sichtbar(pp, "AMOUNT"));
    EXPECT_EQ(alias(pp, "AMOUNT"), QStringLiteral("Menge"));
}

TEST_F(Aliases, EachKindHidesItsOwnFields)
{
    sql("insert into MOV_CREDITS (ID, CREDITNO, CONTACTID) values (900, 'GU-900', 5)");
    sql("insert into MOV_DUNNINGS (ID, CONTACTID, INVOICEID) values (900, 5, 2)");
    // The payment is booked on invoice 2, which dunning 900 refers to; that is how the payments
    // fill finds a row for the dunning.
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) "
        "values (900, '2026-03-05', 1, 100, 2, 0)");
    const struct
    {
        int art, id;
        TReportDatenArt datenArt;
        // Null when the case looks at the head itself.
        Fuellung fuellen;
        QStringList versteckt;
        QStringList sichtbar;
    } faelle[] = {
        {4, 900, rdaHauptDaten, nullptr,
         {"TRADE_DISCOUNT_AMOUNT_FC", "TRADE_DISCOUNT_AMOUNT_LC", "TRADE_DISCOUNT_DAYS", "TRADE_DISCOUNT_PERCENTAGE", "PAYMENT_STATE"},
         {"CREDITNO", "TOTALGROSS_LC"}},
        {0, 1, rdaHauptDaten, nullptr, {"ALWAYS_VALID", "GROSSPROFIT_LC", "CONTACTID"}, {"OFFERNO", "OFFER_STATE_LABEL_L01"}},
        {3, RE40002, rdaHauptDaten, nullptr, {"INVOICE_STATE"}, {"TRADE_DISCOUNT_PERCENTAGE", "TOTALGROSS_LC"}},
        {3, RE40002, rdaSachbearbeiterDaten, &TVorgangsdruck::SachbearbeiterDatenZuVorgangHolen,
         {"USERNAME", "USERKEY", "USERCODE", "USERGROUPID", "HIDDEN", "INSERTDATE"},
         {"NAME1"}},
        {3, RE40002, rdaZahlungsartDaten, &TVorgangsdruck::ZahlungsbedingungDatenZuVorgangHolen,
         {"DEFAULT_FOR_INVOICES", "LABEL_L02", "TEXT_INVOICES_L02"},
         {"LABEL_L01", "TEXT_INVOICES_L01", "PAYDAYS"}},
        {5, 900, rdaGeleisteteZahlungen, &TVorgangsdruck::GeleisteteZahlungenZuVorgangHolen,
         {"BALANCE_CLEARED", "CLEARED_BALANCE_ID", "INSERTUSER"},
         {"AMOUNT", "PAYMENT_DATE", "AMOUNT_TYPE_LABEL"}},
    };
    for (const auto &f : faelle) {
        // A new print object for each case, so neither kind nor document carries over from the
        // case before.
        auto d = druckMitAliases(f.art, f.id);
        memtable::MemTable t(QStringLiteral("T"));
        // The head is read even when another part is under test, because the fills build on it. A
        // following fill then replaces the table's content.
        ASSERT_EQ(d->HauptdatenZuVorgangHolen(&t, false), 0) << f.art;
        if (f.fuellen) {
            ASSERT_EQ((d.get()->*f.fuellen)(&t), 0) << f.art << " " << int(f.datenArt);
        }
        // Taken after the last fill and before the hiding, so the two counts at the end of the
        // loop show that hiding removes neither a column nor a pipeline field.
        const int felder = t.fieldCount();
        report::DataPipeline p(QStringLiteral("pp"), QStringLiteral("p"), &t);
        einrichten(*d, p, f.datenArt);
        for (const QString &n : f.versteckt)
            EXPECT_FALSE(sichtbar(p, n)) << f.art << " " << int(f.datenArt) << " " << n.toStdString();
        for (const QString &n : f.sichtbar)
            EXPECT_TRUE(sichtbar(p, n)) << f.art << " " << int(f.datenArt) << " " << n.toStdString();
        EXPECT_EQ(t.fieldCount(), felder);
        EXPECT_EQ(p.allFields().size(), felder);
    }
    // The template row: the file and system columns hidden, a dunning's or letter's position
    // switches too.
    db::FbQuery vorlagen(&firma->dm->IB_ConnectionMain, trans.get());
    // What matters here are the columns of the result, so no particular template is selected.
    vorlagen.sql() << QStringLiteral("select * from BAS_REPORTING_PRINTTEMPLATES");
    vorlagen.open();
    // An invoice and a dunning: the same switch column must be visible for kind 3 and hidden for
    // kind 5.
    for (int art : {3, 5}) {
        // The document itself is not read, as the hiding of the template row goes by the print
        // object's kind.
        auto d = druck(art, 1);
        report::DataPipeline p(QStringLiteral("ppVorlage"), QStringLiteral("Druckvorlagendaten"), &vorlagen);
        d->SichtbarkeitDerPipelineFelderSetzen(&p, rdaDatenDerVorgangdsDruckvorlage);
        EXPECT_FALSE(sichtbar(p, "FILENAME")) << art;
        EXPECT_FALSE(sichtbar(p, "IS_SYSTEM")) << art;
        EXPECT_TRUE(sichtbar(p, "LANGUAGE")) << art;
        EXPECT_EQ(sichtbar(p, "SHOW_COLUMN_POSITION"), art == 3) << art;
    }
}

// The origin splits at its first point; an origin without a table or a column asks for no alias,
// and a hidden field keeps the alias it has.
TEST(PipelineAliases, TheOriginSplitsAtTheFirstPointAndOnlyVisibleFieldsWithTableAndColumnAsk)
{
    const struct
    {
        const char *origin;
        // Null in both fields means that no alias may be asked for.
        const char *tabelle; // asked for, or none
        const char *spalte;
    } faelle[] = {
        {"MOV_INVOICES.INVOICENO", "MOV_INVOICES", "INVOICENO"},
        {"A.B.C", "A", "B.C"},
        {"MOV_INVOICES.", nullptr, nullptr},
        {".INVOICENO", nullptr, nullptr},
        {"OHNEPUNKT", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    // Works on a table in memory and a lookup given by the test, so neither the database nor the
    // demo company is involved.
    memtable::MemTable t(QStringLiteral("T"));
    int i = 0;
    for (const auto &f : faelle) {
        // The fields are named F0, F1 and so on in the order of the cases; the second loop counts
        // from 0 again to meet the same names.
        const QString name = QStringLiteral("F%1").arg(i++);
        t.addFieldDef(name, db::FieldType::String, 10);
        t.setFieldOrigin(name, QString::fromLatin1(f.origin));
    }
    t.addFieldDef(QStringLiteral("VERSTECKT"), db::FieldType::String, 10);
    // The same origin as F0, which would get an alias. If the hidden field asked as well, the pair
    // would turn up twice in the list of questions.
    t.setFieldOrigin(QStringLiteral("VERSTECKT"), QStringLiteral("MOV_INVOICES.INVOICENO"));
    t.open();
    report::DataPipeline p(QStringLiteral("pp"), QStringLiteral("p"), &t);
    p.setFieldVisible(QStringLiteral("VERSTECKT"), false);
    QStringList gefragt;
    // Stands in for the dictionary: it notes what it is asked and answers with a text made from
    // the column, so A.B.C ends up as Alias B.C.
    ferolt::reporting::pipelinefelder::aliasesSetzen(&p, [&](const QString &tabelle, const QString &spalte) {
        gefragt << tabelle + QLatin1Char('|') + spalte;
        return QStringLiteral("Alias ") + spalte;
    });
    EXPECT_EQ(gefragt, (QStringList{"MOV_INVOICES|INVOICENO", "A|B.C"}));
    i = 0;
    for (const auto &f : faelle) {
        const QString name = QStringLiteral("F%1").arg(i++);
        // A field that asked for nothing still has its own name as its alias.
        EXPECT_EQ(p.findField(name)->alias, f.spalte ? QStringLiteral("Alias ") + QLatin1String(f.spalte) : name) << f.origin;
    }
    EXPECT_EQ(p.findField(QStringLiteral("VERSTECKT"))->alias, QStringLiteral("VERSTECKT"));
}

// Adds nothing to the fixture; it gives the letterhead tests a suite name of their own with the
// same SetUp and TearDown.
class Briefpapier : public Aliases
{
};

TEST_F(Briefpapier, TheCompanyTableHasTheFirmsRowWithReadableNames)
{
    TBriefpapier bp(trans.get(), dictionary());
    ASSERT_EQ(bp.UnternehmensDatenHolen(&tabelle), 0);
    ASSERT_EQ(tabelle.recordCount(), 1);
    EXPECT_EQ(feld(tabelle, "NAME1").toString(), QStringLiteral("Lichtwerk Elektrotechnik GmbH"));
    EXPECT_EQ(origin(tabelle, "NAME1"), QStringLiteral("BAS_COMPANY.NAME1"));
    report::DataPipeline p(QStringLiteral("ppDBPipelineUnternehmensdaten"), UnternehmensdatenPipelineName(), &tabelle);
    bp.SichtbarkeitDerPipelineFelderSetzen(&p, rdaUnternehmensDaten);
    // As with the documents, the aliases follow the hiding, here with the letterhead's own
    // methods.
    bp.AliasesInPipelineSetzen(&p);
    EXPECT_FALSE(sichtbar(p, "ID"));
    EXPECT_FALSE(sichtbar(p, "INSERTUSER"));
    EXPECT_TRUE(sichtbar(p, "TAXIDENTNO"));
    EXPECT_EQ(alias(p, "NAME1"), dictionary()->fieldAlias("BAS_COMPANY", "NAME1"));
    // Without this the line before could hold for the wrong reason, if the dictionary had no entry
    // and both sides gave the field name.
    EXPECT_NE(alias(p, "NAME1"), QStringLiteral("NAME1"));
    EXPECT_EQ(alias(p, "TAXIDENTNO"), QStringLiteral("Umsatzsteuer-Identifikationsnummer"));
    EXPECT_EQ(UnternehmensdatenPipelineName(), QStringLiteral("Unternehmensdaten"));
    EXPECT_EQ(BriefpapierdatenPipelineName(), QStringLiteral("Briefpapierdaten"));
}

TEST_F(Briefpapier, TheBankTableHasTheDefaultOwnAccountOrOneEmptyRow)
{
    const ferolt::configuration::TBankKonten *konten = Global()->glKonfiguration->BankKonten();
    // The demo must have a default account to begin with, or the first half of the test would meet
    // the empty row meant for the second.
    ASSERT_GT(konten->StandardFirmenKonto().Id, 0);
    TBriefpapier bp(trans.get(), dictionary());
    ASSERT_EQ(bp.EigeneBankverbindungsDatenHolen(&tabelle), 0);
    ASSERT_EQ(tabelle.recordCount(), 1);
    EXPECT_EQ(feld(tabelle, "BANKING_IBAN").toString(), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(feld(tabelle, "BANKNAME").toString(), QStringLiteral("Commerzbank Köln"));
    report::DataPipeline p(QStringLiteral("ppDBPipelineBank"), EigeneBankverbindungPipelineName(), &tabelle);
    bp.SichtbarkeitDerPipelineFelderSetzen(&p, rdaBankverbindungsDaten);
    bp.AliasesInPipelineSetzen(&p);
    for (const char *f : {"DEFAULT_ACCOUNT", "CONTACTID", "DELETED", "KIND", "EDITDATE"})
        EXPECT_FALSE(sichtbar(p, QLatin1String(f))) << f;
    EXPECT_TRUE(sichtbar(p, "BANKING_IBAN"));
    EXPECT_NE(alias(p, "BANKING_IBAN"), QStringLiteral("BANKING_IBAN"));

    // No default account, and a deleted default account: one row of nulls.
    const struct
    {
        const char *aenderung;
        // Whether the configuration rereads its accounts after the change. In the first case it
        // does not: it still holds the ID of the account while the row is marked deleted, so the
        // fill itself has to notice that. In the second the row is no longer deleted but has lost
        // its default flag, and the reread leaves the ID at 0.
        bool neuEinlesen;
    } faelle[] = {
        {"update BAS_BANKINGACCOUNTS set DELETED = -1 where KIND = 1", false},
        {"update BAS_BANKINGACCOUNTS set DEFAULT_ACCOUNT = 0, DELETED = 0 where KIND = 1", true},
    };
    for (const auto &f : faelle) {
        sql(QString::fromLatin1(f.aenderung));
        if (f.neuEinlesen) {
            Global()->glKonfiguration->BankKonten()->BankKontenAusDatenbankHolen(trans.get());
            EXPECT_EQ(konten->StandardFirmenKonto().Id, 0);
        }
        ASSERT_EQ(bp.EigeneBankverbindungsDatenHolen(&tabelle), 0) << f.aenderung;
        // One row and not none, so a letterhead bound to this table still has a record to print,
        // with empty fields.
        ASSERT_EQ(tabelle.recordCount(), 1) << f.aenderung;
        EXPECT_TRUE(feld(tabelle, "BANKING_IBAN").isNull()) << f.aenderung;
        EXPECT_TRUE(feld(tabelle, "ID").isNull()) << f.aenderung;
        // The columns keep their origins even in the empty row, so aliases can be found for them
        // as for a real account.
        EXPECT_EQ(origin(tabelle, "BANKING_IBAN"), QStringLiteral("BAS_BANKINGACCOUNTS.BANKING_IBAN"));
    }
    // The system row ID 0 of the table never prints as the firm's account.
    sql("update or insert into BAS_BANKINGACCOUNTS (ID, KIND, DEFAULT_ACCOUNT, DELETED, BANKING_IBAN) values (0, 1, -1, 0, 'X') matching (ID)");
    // The case before cleared the default flag on the accounts of KIND 1, so row 0 is now the one
    // of that kind that carries it. The null below therefore shows that ID 0 is refused, not that
    // another account was preferred.
    Global()->glKonfiguration->BankKonten()->BankKontenAusDatenbankHolen(trans.get());
    ASSERT_EQ(bp.EigeneBankverbindungsDatenHolen(&tabelle), 0);
    EXPECT_TRUE(feld(tabelle, "BANKING_IBAN").isNull());
}

TEST_F(Briefpapier, TheLetterheadTemplateRowHidesItsSecondPageAndFileColumns)
{
    db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
    // The pipeline reads the query directly. Which row it stands on does not matter, as just the
    // visibility of columns is checked.
    q.sql() << QStringLiteral("select * from BAS_REPORTING_LAYOUTS");
    q.open();
    TBriefpapier bp(trans.get(), dictionary());
    report::DataPipeline p(QStringLiteral("ppBriefpapier"), BriefpapierdatenPipelineName(), &q);
    bp.SichtbarkeitDerPipelineFelderSetzen(&p, rdaDatenDerBriefpapierVorlage);
    for (const char *f : {"USAGESCHEMA_PAGE2", "FILENAME_PAGE2", "USAGEOPTION_PAGE2", "DELETED", "INSERTUSER"})
        EXPECT_FALSE(sichtbar(p, QLatin1String(f))) << f;
    EXPECT_TRUE(sichtbar(p, "ID"));
    EXPECT_TRUE(sichtbar(p, "LAYOUT_NAME"));
    // Another data kind changes nothing.
    report::DataPipeline r(QStringLiteral("ppAndere"), QStringLiteral("Andere"), &q);
    bp.SichtbarkeitDerPipelineFelderSetzen(&r, rdaPositionsDaten);
    // Both lists are equally long when nothing is hidden, and rdaPositionsDaten is a kind the
    // letterhead does not deal with.
    EXPECT_EQ(r.fields().size(), r.allFields().size());
}

// A letterhead template binding the bank pipeline by either spelling prints the same IBAN.
TEST_F(Briefpapier, BothSpellingsOfTheBankPipelinePrintTheDemoIban)
{
    TBriefpapier bp(trans.get(), dictionary());
    ASSERT_EQ(bp.EigeneBankverbindungsDatenHolen(&tabelle), 0);
    for (const char *name : {"Eigene_Standard_Bankverbindung", "EigeneStandardBankverbindung"}) {
        // The pipeline is registered under the one name the program gives it, while the text field
        // below asks for it by the spelling under test. The report has to bring the two together.
        report::DataPipeline p(QStringLiteral("ppDBPipelineEigeneStandardBankverbindung"), EigeneBankverbindungPipelineName(), &tabelle);
        report::Report r;
        r.setName(QStringLiteral("ppReportBriefpapier"));
        r.addPipeline(&p);
        report::Band *header = r.addBand(report::Band::Header);
        header->setHeight(10000);
        auto *iban = header->add<report::DBText>(QStringLiteral("ppDBTextIBAN"));
        iban->setDataPipeline(QString::fromLatin1(name));
        iban->setDataField(QStringLiteral("BANKING_IBAN"));
        iban->setWidth(60000);
        const QList<report::ReportPage> seiten = report::ReportRun(r).run();
        // Must stop the test here, since first() on an empty list is not allowed.
        ASSERT_FALSE(seiten.isEmpty()) << name;
        EXPECT_TRUE(seiten.first().texts().contains(QStringLiteral("DE89370400440532013000"))) << name;
    }
}

// The firm's fax in the fax driver's pattern: a field of the firm's table named as the dictionary
// names a firm address's formatted fax, which a letterhead template places and prints.
TEST_F(Briefpapier, TheFirmsTablePrintsItsFaxInTheDriversPattern)
{
    sql("update BAS_COMPANY set FAX = '0761 998877'");
    ferolt::configuration::TFaxDruckerTreiber *treiber = Global()->glKonfiguration->FaxDruckerTreiber();
    ASSERT_NE(treiber, nullptr);
    // The marks belong to the global configuration and no rollback brings them back, so they are
    // kept and restored by hand.
    const QString vorne = treiber->MerkmalVorne(), hinten = treiber->MerkmalHinten();
    treiber->setMerkmalVorne(QStringLiteral("@@FAX"));
    treiber->setMerkmalHinten(QStringLiteral("@@"));
    TBriefpapier bp(trans.get(), dictionary());
    // The result is held back and checked after the marks are restored. An ASSERT at this place
    // would leave the test with the changed marks still in force for the tests after it.
    const std::uint8_t r = bp.UnternehmensDatenHolen(&tabelle);
    treiber->setMerkmalVorne(vorne);
    treiber->setMerkmalHinten(hinten);
    ASSERT_EQ(r, 0);
    // The expected text comes from the driver's own formatting with the same marks, so the test
    // does not fix the pattern's details.
    EXPECT_EQ(feld(tabelle, "FAX_FORMATTED").toString(),
              ferolt::configuration::TFaxDruckerTreiber::FormatiereFaxNummer(QStringLiteral("0761 998877"), QStringLiteral("@@FAX"),
                                                                             QStringLiteral("@@")));
    // The plain number keeps its own column; the pattern goes into an additional field.
    EXPECT_EQ(feld(tabelle, "FAX").toString(), QStringLiteral("0761 998877"));
    // The origin names the table of the addresses, not BAS_COMPANY, because the dictionary entry
    // with the alias Fax formatiert is found under that name.
    EXPECT_EQ(origin(tabelle, "FAX_FORMATTED"), QStringLiteral("BAS_COMPANY_ADDRESSES.FAX_FORMATTED"));
    report::DataPipeline p(QStringLiteral("ppDBPipelineUnternehmensdaten"), UnternehmensdatenPipelineName(), &tabelle);
    bp.SichtbarkeitDerPipelineFelderSetzen(&p, rdaUnternehmensDaten);
    bp.AliasesInPipelineSetzen(&p);
    EXPECT_TRUE(sichtbar(p, "FAX_FORMATTED"));
    EXPECT_EQ(alias(p, "FAX_FORMATTED"), QStringLiteral("Fax formatiert"));

    report::Report bericht;
    bericht.setName(QStringLiteral("ppReportBriefpapier"));
    bericht.addPipeline(&p);
    report::Band *kopf = bericht.addBand(report::Band::Header);
    kopf->setHeight(10000);
    auto *fax = kopf->add<report::DBText>(QStringLiteral("ppDBTextFax"));
    fax->setDataPipeline(UnternehmensdatenPipelineName());
    fax->setDataField(QStringLiteral("FAX_FORMATTED"));
    fax->setWidth(120000);
    // Written to the test's temporary folder, which is removed with the fixture.
    const QString pdf = ordner.path() + QStringLiteral("/Fax.pdf");
    report::writePdf(report::ReportRun(bericht).run(), pdf, {});
    // Text taken from a PDF can have line breaks and runs of blanks, which simplified() reduces to
    // single blanks before the comparison.
    const QString text = testsupport::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(feld(tabelle, "FAX_FORMATTED").toString())) << text.toStdString();
    // The front mark is looked for by itself, so the test also fails if the field and the page
    // agree on a number without the pattern.
    EXPECT_TRUE(text.contains(QStringLiteral("@@FAX"))) << text.toStdString();
}

} // namespace
