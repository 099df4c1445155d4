/*
 * Fills in-memory tables with the single row a letterhead prints and prepares the pipelines that
 * expose them. Both fetch methods open a query, move to its first record and hand the cursor to
 * one shared helper, which rebuilds the table from the query's columns and posts one row. Aliases
 * and hidden fields are a separate step on the pipeline: aliases come from the dictionary, hidden
 * fields from fixed lists per kind of data. Transaction and dictionary are held as plain pointers,
 * so both must outlive the object.
 */
#include "uUN_Briefpapier.h"

#include "DruckTabelle.h"
#include "PipelineFelder.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/core/FeroltException.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/DataDictionary.h"
#include "platform/report/DataPipeline.h"
#include "reporting/uUN_Reportvorlagen.h"

namespace ferolt::reporting {

QString UnternehmensdatenPipelineName() { return QStringLiteral("Unternehmensdaten"); }
QString EigeneBankverbindungPipelineName() { return QStringLiteral("Eigene_Standard_Bankverbindung"); }
QString BriefpapierdatenPipelineName() { return QStringLiteral("Briefpapierdaten"); }

TBriefpapier::TBriefpapier(db::FbTransaction *Transaktion, const report::DataDictionary *DataDictionary)
    : bfpBriefpapierVorlagen(std::make_unique<TReportvorlagen>()), bfpDataDictionary(DataDictionary), bfpTransaktion(Transaktion)
{
}

// Defined here because the header only forward-declares TReportvorlagen, and the unique_ptr needs
// the complete type to delete it.
TBriefpapier::~TBriefpapier() = default;

namespace {

// The source must be open and on its first record. Extra columns have to be declared by zusatz
// before the table opens, while their values wait in felder until the appended row can take them.
std::uint8_t einzeilig(db::DataSet &quelle, memtable::MemTable *tabelle, const QString &quellTabelle,
                       const std::function<void(detail::DruckTabelle &, TDataSetFelder &)> &zusatz = {})
{
    if (!tabelle)
        return 254;
    detail::DruckTabelle t(*tabelle);
    if (t.zuruecksetzen() != 0) {
        tabelle->close();
        return 254;
    }
    t.spaltenDefinieren(quelle, quellTabelle);
    TDataSetFelder felder;
    if (zusatz)
        zusatz(t, felder);
    t.oeffnen();
    // Appended without asking whether the source has a record; this is what gives the empty row
    // when the query found nothing.
    t.zeileAnhaengen();
    t.spaltenKopieren(quelle);
    t.setzen(felder);
    t.posten();
    return 0;
}

// Each call takes a cursor of its own, so the country lookup can run while the company cursor
// still supplies its fields.
TempCursor briefCursor(db::FbTransaction *t) { return detail::hauptdatenModul().HoleFreienTEMPCursor(t); }

} // namespace

std::uint8_t TBriefpapier::UnternehmensDatenHolen(memtable::MemTable *Tabelle)
{
    TempCursor c = briefCursor(bfpTransaktion);
    c->sql() << QStringLiteral("select * from BAS_COMPANY");
    c->open();
    c->first();
    // The firm's country by name, for the sender line of a letter that goes abroad.
    QString landName;
    // The end of the data is tested before the field is read. A missing company row, a blank
    // country and a code without an entry all leave the name empty.
    if (!c->eof() && !c->field(QStringLiteral("COUNTRY")).asString().trimmed().isEmpty()) {
        TempCursor land = briefCursor(bfpTransaktion);
        land->sql() << QStringLiteral("select COUNTRY_L01 from SUP_COUNTRIES where ALPHA_2 = :LAND");
        land->param(QStringLiteral("LAND")).setString(c->field(QStringLiteral("COUNTRY")).asString().trimmed());
        land->open();
        if (!land->eof())
            landName = land->field(QStringLiteral("COUNTRY_L01")).asString().trimmed();
    }
    // The firm's fax in the fax driver's pattern, under the dictionary's name for a firm address.
    return einzeilig(*c, Tabelle, QStringLiteral("BAS_COMPANY"), [&](detail::DruckTabelle &t, TDataSetFelder &felder) {
        // Both columns are declared even when their values are empty, so a template bound to them
        // finds them for every firm.
        t.zusatzfeld(felder, QStringLiteral("FAX_FORMATTED"), db::FieldType::String, 100, detail::faxFormatiert(*c),
                     QStringLiteral("BAS_COMPANY_ADDRESSES.FAX_FORMATTED"));
        t.zusatzfeld(felder, QStringLiteral("COUNTRY_NAME"), db::FieldType::String, 100, landName,
                     QStringLiteral("SUP_COUNTRIES.COUNTRY_L01"));
    });
}

std::uint8_t TBriefpapier::EigeneBankverbindungsDatenHolen(memtable::MemTable *Tabelle)
{
    const TGlobal *g = Global();
    // A missing global object, configuration or account list ends in ID 0 instead of an error, and
    // the query turns that into the empty row.
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    const configuration::TBankKonten *konten = k ? k->BankKonten() : nullptr;
    const std::int32_t id = konten ? konten->StandardFirmenKonto().Id : 0;
    TempCursor c = briefCursor(bfpTransaktion);
    // No default account (ID 0) and a deleted one both give the empty row.
    c->sql() << QStringLiteral("select * from BAS_BANKINGACCOUNTS")
             << QStringLiteral("where (ID = :ID) and (ID > 0) and (coalesce(DELETED, 0) = 0)");
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    c->first();
    return einzeilig(*c, Tabelle, QStringLiteral("BAS_BANKINGACCOUNTS"));
}

void TBriefpapier::AliasesInPipelineSetzen(report::DataPipeline *Pipeline) const
{
    if (!bfpDataDictionary)
        return;
    pipelinefelder::aliasesSetzen(Pipeline, [this](const QString &tabelle, const QString &feld) {
        return bfpDataDictionary->fieldAlias(tabelle, feld);
    });
}

void TBriefpapier::SichtbarkeitDerPipelineFelderSetzen(report::DataPipeline *Pipeline, TReportDatenArt DatenArt) const
{
    // Works on the fields the pipeline has at this moment, so it must be called after they were
    // created; before that it does nothing.
    if (!Pipeline || Pipeline->allFields().isEmpty())
        return;
    // Hidden for the three letterhead kinds; each kind adds its own. The company data, for
    // example, hides these five plus ID, six in all, while the bank account and the template keep
    // ID visible.
    QStringList felder = {QStringLiteral("LOCATION"), QStringLiteral("INSERTUSER"), QStringLiteral("INSERTDATE"),
                          QStringLiteral("EDITUSER"), QStringLiteral("EDITDATE")};
    switch (DatenArt) {
    case rdaBankverbindungsDaten:
        felder << QStringLiteral("ACCOUNT_TYPE") << QStringLiteral("KIND") << QStringLiteral("STATE") << QStringLiteral("CONTACTID")
               << QStringLiteral("DELETED") << QStringLiteral("DEFAULT_ACCOUNT");
        break;
    case rdaUnternehmensDaten: felder << QStringLiteral("ID"); break;
    case rdaDatenDerBriefpapierVorlage:
        felder << QStringLiteral("ARCHIV") << QStringLiteral("DELETED") << QStringLiteral("KIND") << QStringLiteral("LAYOUT_GROUPID")
               << QStringLiteral("FILENAME_PAGE2") << QStringLiteral("USAGEOPTION_PAGE2") << QStringLiteral("USAGERANGE_FROM_PAGE2")
               << QStringLiteral("USAGERANGE_TO_PAGE2") << QStringLiteral("USAGESCHEMA_PAGE2");
        break;
    // Another kind of data leaves the pipeline untouched; not even the common fields are hidden.
    default: return;
    }
    pipelinefelder::perListeAusblenden(Pipeline, felder);
}

} // namespace ferolt::reporting
