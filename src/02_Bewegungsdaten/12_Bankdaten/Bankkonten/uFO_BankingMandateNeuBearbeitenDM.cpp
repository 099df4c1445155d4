/*
 * Keeps one mandate's live row, the account it belongs to, and a one-row print table that feeds
 * the report. Both queries run in the same editor transaction. BankkontoOeffnen has to run before
 * NeuenMandatAnlegen, because a new mandate takes its contact and bank data from the open account.
 * For saving, DatensatzPruefung trims and checks the reference, and MandatPosten writes the row.
 * For an output, pub_DruckschnittstelleFuellen posts the row and copies it into the print table,
 * and pub_AktionenNachAusgabeDurchfuehren then stamps the mandate as requested and locks it.
 */
#include "uFO_BankingMandateNeuBearbeitenDM.h"

#include "uUN_Mandatsreferenz.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Systemvorlagen.h"

#include "platform/core/FeroltException.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace ferolt::bankaccounts {

namespace {

// Table and column in one string: the key under which DatensatzPruefung both marks the faulty
// field in m_zuordnung and reports it to its caller.
const QString kReferenz = QStringLiteral("BAS_CONTACT_BANKING_MANDATES.MANDATE_REFERENCE");

// A blank code or absent lookup lists give an empty name. A code the lists do not know comes back
// as it is, so the printed form shows at least the code.
QString landName(const QString &code, TSprache sprache)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (code.trimmed().isEmpty() || !l)
        return {};
    const QString name = l->ksdLaender.BezeichnungZuISOCodeAlpha2Holen(code, sprache);
    return name.isEmpty() ? code : name;
}

} // namespace

// Returns a reference to the one stored function, so an assignment changes the clock for all later
// calls. Both REQUESTED_AT and the time in the export name are read from it.
std::function<QDateTime()> &mandatUhr()
{
    static std::function<QDateTime()> uhr = [] { return QDateTime::currentDateTime(); };
    return uhr;
}

// The transaction is made in the initialiser list because both queries are built on it. The print
// table, pipeline and report follow in the order in which each takes a pointer to an earlier one.
TFO_BankingMandateNeuBearbeitenDM::TFO_BankingMandateNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : m_transaktion(contacts::makeEditorTransaction(Transaktion)), m_zuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
    setObjectName(QStringLiteral("FO_BankingMandateNeuBearbeitenDM"));
    db::FbConnection *c = companycontext::require(Transaktion).connection;
    m_mandat = std::make_unique<db::FbQuery>(c, m_transaktion->get());
    m_mandat->sql() << QStringLiteral("select * from BAS_CONTACT_BANKING_MANDATES where ID = :ID");
    // Live makes the selected row editable, and the generator link names the source of new primary
    // keys for ID.
    m_mandat->setLive(true);
    m_mandat->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("BAS_CONT_BANKMANDATE_PRIMARYKEY"));
    // One flag for the whole row, whichever field changed. In read-only mode it keeps its value.
    connect(m_mandat.get(), &db::DataSet::fieldChanged, this, [this] {
        if (!SchreibschutzAktiv)
            DatenWurdenGeaendert = true;
    });
    m_konto = std::make_unique<db::FbQuery>(c, m_transaktion->get());
    // NeuenMandatAnlegen and pub_DatenDesBankkontosAktualisieren read CONTACTID, COUNTRY and the
    // bank columns by name, so these must stay in the list.
    m_konto->sql() << QStringLiteral("select ID, ACCOUNT_TYPE, KIND, STATE, CONTACTID, COUNTRY, LABEL,")
                   << QStringLiteral("BANKING_ACCOUNTOWNER, BANKING_ACCOUNTNO, BANKNAME, BANKCODE, BANKING_IBAN, BANKING_SWIFT_BIC, FINANCIALACCOUNT, DEFAULT_ACCOUNT")
                   << QStringLiteral("from BAS_BANKINGACCOUNTS") << QStringLiteral("where ID = :ID");
    m_konto->setReadOnly(true);
    m_details = std::make_unique<memtable::MemTable>(QStringLiteral("Mandatdetails"));
    m_pipeline = std::make_unique<report::DataPipeline>(QStringLiteral("ppDBPipelineMandatdetails"), QStringLiteral("Mandatdetails"),
                                                       m_details.get());
    m_report = std::make_unique<report::Report>();
    m_vorlage = std::make_unique<TReportvorlage>(repaKeineAngabe);
    m_vorlage->ReportZuweisen(m_report.get());
    MandatsvorlageLaden();
    m_report->addPipeline(m_pipeline.get());
    m_ausgabe = std::make_unique<TExportAusgabeVorgang>(m_report.get());
}

// The output process was given a pointer to the report, and the report one to the pipeline, so
// they are ended in this order while the pipeline still exists. The default member order would
// also destroy m_vorlage, which has the report assigned, before the report.
TFO_BankingMandateNeuBearbeitenDM::~TFO_BankingMandateNeuBearbeitenDM()
{
    m_ausgabe.reset();
    m_report.reset();
}

// The leading :: is needed: without it the name would find this member, which takes no argument.
bool TFO_BankingMandateNeuBearbeitenDM::MandatsvorlageLaden() { return ::MandatsvorlageLaden(*m_report); }

// Without a configured file the method stops before it touches the template's info. Both failures
// show their message here, so the caller needs only the result.
bool TFO_BankingMandateNeuBearbeitenDM::MandatsvorlageSpeichern()
{
    const QString datei = MandatsvorlagenDatei();
    if (datei.isEmpty()) {
        MeldungFehler(QStringLiteral("Für die Druckvorlage des SEPA-Mandats ist kein Vorlagenordner eingerichtet."));
        return false;
    }
    // The company's own file: no longer the shipped form.
    TVorlagenInfo info = m_vorlage->VorlagenInfo();
    info.Systemvorlage = false;
    info.Erstellungsdatum = TVorlagenInfo::zuTageszahl(QDateTime::currentDateTime());
    m_vorlage->VorlagenInfoSetzen(info);
    try {
        // Creates missing parent folders as well; an existing folder counts as success.
        QDir().mkpath(QFileInfo(datei).absolutePath());
        m_report->reportTemplate().saveToFile(datei);
    } catch (const FeroltException &e) {
        MeldungFehler(QStringLiteral("Die Druckvorlage des SEPA-Mandats konnte nicht gespeichert werden:\r\n%1\r\n%2")
                          .arg(QDir::toNativeSeparators(datei), e.message()));
        return false;
    }
    return true;
}

// The uniqueness check and the position lookups also use this transaction, so they see rows this
// editor has posted but not yet committed.
db::FbTransaction *TFO_BankingMandateNeuBearbeitenDM::ZuVerwendendeTransaktion() const { return m_transaktion->get(); }
db::FbTransaction *TFO_BankingMandateNeuBearbeitenDM::AufruferTransaktion() const { return m_transaktion->borrowed(); }

// The query is closed first so that it runs again with the new ID. An unknown ID leaves it empty,
// and pub_DatenDesBankkontosAktualisieren then changes nothing. ZuVerwendendeKontaktID is not set
// here, although pub_MandatsreferenzZusammensetzen depends on it.
void TFO_BankingMandateNeuBearbeitenDM::BankkontoOeffnen(int BankKontoID)
{
    m_konto->close();
    m_konto->param(QStringLiteral("ID")).setInteger(BankKontoID);
    m_konto->open();
    ZuVerwendendeBankKontoID = BankKontoID;
}

// The new row stays unposted; MandatPosten writes it later.
void TFO_BankingMandateNeuBearbeitenDM::NeuenMandatAnlegen()
{
    db::FbQuery &m = *m_mandat;
    m.close();
    // The query is opened only to have its columns; the row itself comes from append.
    m.param(QStringLiteral("ID")).setInteger(-10000);
    m.open();
    m.append();
    companycontext::stampAudit(m, true);
    m.field(QStringLiteral("CONTACTID")).setInteger(m_konto->field(QStringLiteral("CONTACTID")).asInteger());
    m.field(QStringLiteral("MANDATE_TYPE")).setInteger(1);
    m.field(QStringLiteral("MANDATE_KIND")).setInteger(0);
    m.field(QStringLiteral("MANDATE_STATE")).setInteger(0);
    m.field(QStringLiteral("LOCKED")).setInteger(0);
    m.field(QStringLiteral("BANKING_ACCOUNTID")).setInteger(ZuVerwendendeBankKontoID);
    pub_DatenDesBankkontosAktualisieren();
}

// Only filled account fields are taken over. If the account has no BANKNAME, for example, the
// mandate keeps the one it has. Street, postcode and city are not touched.
void TFO_BankingMandateNeuBearbeitenDM::pub_DatenDesBankkontosAktualisieren()
{
    if (SchreibschutzAktiv || m_konto->isEmpty())
        return;
    contacts::inBearbeitung(*m_mandat);
    for (const char *f : {"COUNTRY", "BANKING_ACCOUNTOWNER", "BANKNAME", "BANKING_IBAN", "BANKING_SWIFT_BIC"}) {
        const QString wert = m_konto->field(QLatin1String(f)).asString();
        if (!wert.trimmed().isEmpty())
            m_mandat->field(QLatin1String(f)).setString(wert);
    }
}

// An AnschriftID of 0 or less counts as no choice. Owner and country are replaced only after a
// question, which appears only when the address has a value that differs. The owner is compared
// without regard to case, so "MUSTER GMBH" against "Muster GmbH" asks nothing; the country is
// compared exactly.
void TFO_BankingMandateNeuBearbeitenDM::pub_AnschriftsFelderSetzen(const TAnschrift &a)
{
    if (SchreibschutzAktiv || a.AnschriftID <= 0)
        return;
    db::FbQuery &m = *m_mandat;
    contacts::inBearbeitung(m);
    if (!a.Firmenname.trimmed().isEmpty()
        && a.Firmenname.compare(m.field(QStringLiteral("BANKING_ACCOUNTOWNER")).asString(), Qt::CaseInsensitive) != 0
        && FrageJaNein(QStringLiteral("Bei der ausgewählten Anschrift ist ein abweichender Firmenname hinterlegt.\n\r\n\r"
                                      "Möchten Sie den Kontoinhaber damit überschreiben?"))
               == ferolt::ui::ButtonYes)
        m.field(QStringLiteral("BANKING_ACCOUNTOWNER")).setString(a.Firmenname);
    if (!a.Land.trimmed().isEmpty() && a.Land != m.field(QStringLiteral("COUNTRY")).asString()
        && FrageJaNein(QStringLiteral("Bei der ausgewählten Anschrift ist ein abweichendes Land hinterlegt.\n\r\n\r"
                                      "Möchten Sie das Land, das beim Bankkonto hinterlegt wurde, damit überschreiben?"))
               == ferolt::ui::ButtonYes)
        m.field(QStringLiteral("COUNTRY")).setString(a.Land);
    const std::pair<const char *, QString> teile[] = {{"ZIPCODE", a.PLZ}, {"CITY", a.Ort}, {"STREET", a.Strasse}};
    // These parts are replaced without a question, but a blank part never clears an existing
    // entry.
    for (const auto &[spalte, wert] : teile)
        if (!wert.trimmed().isEmpty())
            m.field(QLatin1String(spalte)).setString(wert);
}

// The mandate's own ID goes along so that its own stored row does not count as a duplicate.
bool TFO_BankingMandateNeuBearbeitenDM::ReferenzVergeben(const QString &Referenz) const
{
    return !IstMandatsReferenzEindeutig(ZuVerwendendeTransaktion(), m_mandat->field(QStringLiteral("ID")).asInteger(), Referenz);
}

// Marks from an earlier check are cleared first. The trimmed reference is written back before the
// test, so the text that is checked is the text that gets saved. An empty reference fails without
// a database lookup.
QString TFO_BankingMandateNeuBearbeitenDM::DatensatzPruefung()
{
    db::FbQuery &m = *m_mandat;
    m_zuordnung->FehlerEintraegeLoeschen();
    contacts::inBearbeitung(m);
    companycontext::stampAudit(m, false);
    const QString referenz = m.field(QStringLiteral("MANDATE_REFERENCE")).asString().trimmed();
    m.field(QStringLiteral("MANDATE_REFERENCE")).setString(referenz);
    if (referenz.isEmpty() || ReferenzVergeben(referenz)) {
        m_zuordnung->AddFehler(kReferenz);
        return kReferenz;
    }
    return {};
}

bool TFO_BankingMandateNeuBearbeitenDM::MandatPosten()
{
    return DatensatzPostenMitWiederholung(m_mandat.get(), QLatin1String(MeldungMandatSpeichern), true) == 0;
}

// Posts the row first, so the form prints what is stored, then rebuilds the print table from
// nothing. All columns must be defined before the table is opened.
std::int8_t TFO_BankingMandateNeuBearbeitenDM::pub_DruckschnittstelleFuellen()
{
    db::FbQuery &m = *m_mandat;
    if (m.isEditing() && !MandatPosten())
        return -1;
    // The code is unsigned, so values above 127 turn negative in the result, 255 becoming -1 for
    // example. Callers should compare with 0 and not look at the sign.
    if (const std::uint8_t r = SpeicherTabelleZuruecksetzen(m_details.get()); r != 0)
        return std::int8_t(r);
    // COUNTRY holds the country's name in the print table, longer than its code.
    QStringList spalten;
    for (int i = 0; i < m.fieldCount(); ++i)
        if (m.fieldByIndex(i).name() != QLatin1String("COUNTRY"))
            spalten << m.fieldByIndex(i).name();
    FeldDefinitionenAusDatasetAuswahlUebernehmen(m_details.get(), QString(), &m, spalten);
    m_details->addFieldDef(QStringLiteral("COUNTRY"), db::FieldType::String, 50);
    m_details->setFieldOrigin(QStringLiteral("COUNTRY"), QStringLiteral("BAS_CONTACT_BANKING_MANDATES.COUNTRY"));
    static const std::pair<const char *, int> firma[] = {{"COMPANY_NAME1", 150}, {"COMPANY_STREET", 150}, {"COMPANY_ZIPCODE", 30},
                                                         {"COMPANY_CITY", 50},   {"COMPANY_COUNTRY", 50}, {"COMPANY_CREDITOR_IDENTIFIER", 35}};
    for (const auto &[name, laenge] : firma) {
        m_details->addFieldDef(QLatin1String(name), db::FieldType::String, laenge);
        // mid(8) cuts off "COMPANY_", so COMPANY_STREET gets the origin BAS_COMPANY.STREET. New
        // names in the list need the same prefix.
        m_details->setFieldOrigin(QLatin1String(name), QStringLiteral("BAS_COMPANY.") + QLatin1String(name).mid(8));
    }
    m_details->open();
    m_details->append();
    // This also copies the COUNTRY code, which the name replaces below; the order must stay.
    for (int i = 0; i < m.fieldCount(); ++i) {
        const db::Field &f = m.fieldByIndex(i);
        m_details->field(f.name()).setValue(f.value());
    }
    const QString land = landName(m.field(QStringLiteral("COUNTRY")).asString(), pub_SpracheFuerLookupDatenmengen);
    m_details->field(QStringLiteral("COUNTRY")).setValue(land.isEmpty() ? QVariant() : QVariant(land));
    // Without company data the COMPANY_ columns stay unfilled and the result is still 0.
    const TKonfiguration *k = Global() ? Global()->glKonfiguration.get() : nullptr;
    if (const configuration::TFirmenAngaben *fa = k ? k->FirmenAngaben() : nullptr) {
        m_details->field(QStringLiteral("COMPANY_NAME1")).setString(fa->faName);
        m_details->field(QStringLiteral("COMPANY_STREET")).setString(fa->faStrasse);
        m_details->field(QStringLiteral("COMPANY_ZIPCODE")).setString(fa->faPLZ);
        m_details->field(QStringLiteral("COMPANY_CITY")).setString(fa->faOrt);
        m_details->field(QStringLiteral("COMPANY_COUNTRY")).setString(landName(fa->faLand, pub_SpracheFuerLookupDatenmengen));
        m_details->field(QStringLiteral("COMPANY_CREDITOR_IDENTIFIER")).setString(fa->faGlaeubigerIdentifikationsnummer);
    }
    m_details->post();
    // Posting ended the editing, so the row is opened for editing again and the form's input can
    // go on.
    if (!SchreibschutzAktiv)
        m.edit();
    return 0;
}

// The time runs to the second, so exports of the same mandate in different seconds get different
// names. An empty reference gives an empty name.
QString TFO_BankingMandateNeuBearbeitenDM::pub_DateinamenFuerDenExportZusammensetzen() const
{
    const QString jetzt = mandatUhr()().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    return MandatExportName(m_mandat->field(QStringLiteral("MANDATE_REFERENCE")).asString().trimmed(), jetzt);
}

// The 1-based place of an ID in the query's order, or 0 when it is absent. With the IDs 14, 20 and
// 31, a search for 31 gives 3. The statement must select ID and sort by it, or the place would not
// be stable.
int TFO_BankingMandateNeuBearbeitenDM::position(const QString &sql, const char *param, int wert, int gesucht) const
{
    db::FbQuery q(m_mandat->connection(), ZuVerwendendeTransaktion());
    q.sql() << sql;
    q.param(QLatin1String(param)).setInteger(wert);
    q.open();
    for (int n = 1; !q.eof(); q.next(), ++n)
        if (q.field(QStringLiteral("ID")).asInteger() == gesucht)
            return n;
    return 0;
}

// Only builds the text and leaves the row alone. Mandate 57 of customer 1001, the first on the
// contact's second account, gives "MR57-KD1001-BK2-1". A contact that is not found counts as type
// 1 with an empty number.
QString TFO_BankingMandateNeuBearbeitenDM::pub_MandatsreferenzZusammensetzen()
{
    db::FbQuery &m = *m_mandat;
    const int mandat = m.field(QStringLiteral("ID")).asInteger();
    const int konto = ZuVerwendendeBankKontoID;
    db::FbQuery kontakt(m.connection(), ZuVerwendendeTransaktion());
    kontakt.sql() << QStringLiteral("select ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, DEBITORNO, CREDITORNO")
                  << QStringLiteral("from BAS_CONTACTS") << QStringLiteral("where ID = :ID");
    kontakt.param(QStringLiteral("ID")).setInteger(ZuVerwendendeKontaktID);
    kontakt.open();
    const int typ = kontakt.isEmpty() ? 1 : kontakt.field(QStringLiteral("CONTACTTYPE")).asInteger();
    const QString nummer = kontakt.isEmpty() ? QString() : kontakt.field(QStringLiteral("CONTACTNO")).asString();
    const int kontoPos = position(QStringLiteral("select ID, CONTACTID, LABEL from BAS_BANKINGACCOUNTS where CONTACTID = :CONTACTID order by ID"),
                                  "CONTACTID", ZuVerwendendeKontaktID, konto);
    const int mandatPos = position(QStringLiteral("select ID, BANKING_ACCOUNTID from BAS_CONTACT_BANKING_MANDATES "
                                                  "where BANKING_ACCOUNTID = :BANKING_ACCOUNTID order by ID"),
                                   "BANKING_ACCOUNTID", konto, mandat);
    // A mandate that is not posted yet has no place in the table, so its ID stands in: 57 as the
    // last part instead of 1. The account falls back in the same way.
    return MandatsreferenzBilden(mandat, typ, nummer, kontoPos > 0 ? kontoPos : konto, mandatPos > 0 ? mandatPos : mandat);
}

// Changes the row without posting it. The print table keeps its earlier values until it is filled
// again.
std::int8_t TFO_BankingMandateNeuBearbeitenDM::pub_AktionenNachAusgabeDurchfuehren()
{
    if (SchreibschutzAktiv)
        return 0;
    db::FbQuery &m = *m_mandat;
    contacts::inBearbeitung(m);
    m.field(QStringLiteral("REQUESTED_AT")).setDateTime(mandatUhr()());
    m.field(QStringLiteral("LOCKED")).setInteger(-1);
    return 0;
}

} // namespace ferolt::bankaccounts
