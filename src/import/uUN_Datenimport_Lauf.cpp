/*
 * Runs one import from start to end inside a transaction it is given, and keeps generators, cached
 * settings and the log in step with what that transaction finally holds. Construction lifts the
 * generators to their tables and notes the values; the reading and processing objects are created
 * later and write to the one log owned here. The transfer works kind by kind under its own
 * savepoint. Firebird generators ignore rollbacks, so whatever undoes work here must set them back
 * afterwards, from the noted values. A savepoint name given at construction decides whether
 * discarding ends the transaction or only returns to that point.
 */
#include "uUN_Datenimport.h"

#include "uUN_Datenverarbeitung.h"
#include "uUN_Importlog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"

namespace {

// One table whose IDs are watched and the generator paired with it. Both names are put into the
// SQL text as they stand, since identifiers cannot be passed as parameters.
struct ImportGenerator
{
    const char *tabelle;
    const char *generator;
};

// A pair whose table or generator the database lacks is skipped, not counted as a failure.
constexpr ImportGenerator kGeneratoren[] = {
    {"BAS_CONTACTS", "BAS_CONT_PRIMARYKEY"},
    {"BAS_CONTACTS_NUMERATIONS", "BAS_CONT_NUM_PRIMARYKEY"},
    {"BAS_CONTACT_ADDRESSES", "BAS_CONT_ADDR_PRIMARYKEY"},
    {"BAS_CONTACT_PERSONS", "BAS_CONT_PERS_PRIMARYKEY"},
    {"BAS_PRODUCTS", "BAS_PROD_PRIMARYKEY"},
    {"BAS_PRODUCTS_NUMERATIONS", "BAS_PRODUCTS_NUM_PRIMARYKEY"},
    {"BAS_PRODUCTS_PRICES", "BAS_PROD_PRI_PRIMARYKEY"},
    {"BAS_PRODUCTS_PRICES_HISTORY", "BAS_PROD_PRI_HISTORY_PRIMARYKEY"},
    {"SUP_CONTACT_CATEGORIES", "SUP_CONT_CAT_PRIMARYKEY"},
    {"SUP_COUNTRIES", "SUP_COUNTRIES_PRIMARYKEY"},
    {"SUP_NUMERATION_RULES", "SUP_NUMERATION_RULES_PRIMARYKEY"},
    {"SUP_NUMERATION_TEMPLATES", "SUP_NUM_TEMPLATES_PRIMARYKEY"},
    {"SUP_NUMERATION_TEMPLATE_POS", "SUP_NUM_TEMPL_POS_PRIMARYKEY"},
    {"SUP_PRICELISTS", "SUP_PRICELISTS_PRIMARYKEY"},
    {"SUP_PRODUCT_CATEGORIES", "SUP_PROD_CAT_PRIMARYKEY"},
    {"SUP_PRODUCT_ENTITIES", "SUP_PROD_ENT_PRIMARYKEY"},
    {"SUP_SALUTATIONS", "SUP_SALUT_PRIMARYKEY"},
    {"SUP_TITLES", "SUP_TITLES_PRIMARYKEY"},
    {"SUP_VATCODES", "SUP_VATCODES_PRIMARYKEY"},
    {"SYS_INDIVIDUAL_FIELDS", "SYS_INDIV_FIELDS_PRIMARYKEY"},
    {"SYS_IMPORT_CONTACTS", "SYS_IMPORT_CONTACTS_PRIMARYKEY"},
    {"SYS_IMPORT_PERSONS", "SYS_IMPORT_PERSONS_PRIMARYKEY"},
    {"SYS_IMPORT_ADDRESSES", "SYS_IMPORT_ADDRESSES_PRIMARYKEY"},
    {"SYS_IMPORT_PRODUCTS", "SYS_IMPORT_PRODUCTS_PRIMARYKEY"},
    {"SYS_IMPORT_PRICES", "SYS_IMPORT_PRICES_PRIMARYKEY"},
    {"SYS_IMPORT_WEBORDERS", "SYS_IMPORT_WEBORDERS_PRIMARYKEY"},
};

// The transaction may be null, as it is after a full rollback; the connection then comes from the
// company context.
db::FbConnection *laufVerbindung(db::FbTransaction *t)
{
    return t && t->connection() ? t->connection() : companycontext::require(t).connection;
}

// First column of the first row, with 0 for both no row and NULL. max(ID) over an empty table
// yields one NULL row, so an empty table counts as highest ID 0.
qint64 einWert(db::FbTransaction *t, const QString &sql)
{
    db::FbCursor q(laufVerbindung(t), t);
    q.sql() << sql;
    q.open();
    return q.eof() || q.fieldByIndex(0).isNull() ? 0 : q.fieldByIndex(0).asInt64();
}

// The highest ID of the table, at least 0.
qint64 hoechsteID(db::FbTransaction *t, const ImportGenerator &g)
{
    return std::max<qint64>(0, einWert(t, QStringLiteral("select max(ID) from %1").arg(QLatin1String(g.tabelle))));
}

// A step of 0 reads the generator without moving it.
qint64 generatorWert(db::FbTransaction *t, const ImportGenerator &g)
{
    return einWert(t, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(g.generator)));
}

// Through gen_id rather than "set generator": it acts at once and is no metadata change inside the
// run's (or the caller's) transaction.
void generatorSetzen(db::FbTransaction *t, const ImportGenerator &g, qint64 wert)
{
    // gen_id takes a step, not a target, so the difference is computed first: at 120 with 100
    // wanted the step is -20, at 95 with 130 wanted it is 35.
    const qint64 schritt = wert - generatorWert(t, g);
    if (schritt != 0)
        einWert(t, QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE").arg(QLatin1String(g.generator)).arg(schritt));
}

bool generatorBenutzbar(const ImportGenerator &g)
{
    return GeneratorVorhanden(QLatin1String(g.generator)) && TabelleVorhanden(QLatin1String(g.tabelle));
}

} // namespace

TDatenimport::TDatenimport(db::FbTransaction *ZuVerwendendeTransaktion, const QString &Sicherungspunkt)
    : m_transaktion(ZuVerwendendeTransaktion), m_sicherungspunkt(Sicherungspunkt), m_log(std::make_unique<TImportLog>())
{
    // The processing object is looked up at the time of the call, so it may be created after
    // construction; without one the transfer reports -5.
    DatenArtUebertragen = [this](TImportDatenArt Art) -> qint8 {
        return m_verarbeitungsVorgang ? m_verarbeitungsVorgang->ImportDurchfuehren(Art) : qint8(-5);
    };
    AktualisiereWerteVonImportrelevantenGeneratoren(m_transaktion);
    dimpImportStatus = impsGestartet;
}

TDatenimport::~TDatenimport()
{
    // Both objects were handed the raw log pointer, so they go before the log is saved and cannot
    // add lines after it.
    m_importVorgang.reset();
    m_verarbeitungsVorgang.reset();
    if (!m_log->LogDateiIstLeer()) {
        // Destructors are noexcept by default: an exception leaving this one would terminate the
        // program.
        try {
            m_log->LogDateiSpeichern(true);
        } catch (const std::exception &) {
            // A log that cannot be written must not undo the import; the folder's fault is the
            // user's to mend.
        }
    }
}

void TDatenimport::FuelleComboboxFuerDatenArtAuswahl(ferolt::ui::PickItemList &Liste)
{
    // Each entry carries its enum value, so the order shown can change without changing what a
    // choice means.
    static const struct { const char *text; int wert; } kArten[] = {
        {"(Datenart wählen)", idaKeineAngabe}, {"Kunden", idaKunden}, {"Lieferanten", idaLieferanten},
        {"Ansprechpartner", idaAnsprechpartner}, {"Anschriften", idaAnschriften}, {"Produkte", idaProdukte},
        {"Einkaufspreise", idaEKPreise}, {"Verkaufspreise", idaVKPreise},
    };
    // Emptied first, so filling the same list again gives no duplicates.
    Liste.clear();
    for (const auto &a : kArten)
        Liste.add(QString::fromUtf8(a.text), a.wert);
}

void TDatenimport::FuelleComboboxFuerFormatAuswahl(ferolt::ui::PickItemList &Liste)
{
    static const struct { const char *text; int wert; } kFormate[] = {
        {"(Importformat wählen)", idfKeineAngabe}, {"Microsoft Excel (*.xls)", idfXLS},
        {"Microsoft Excel 2007 (*.xlsx)", idfXlsx}, {"Open Document Spreadsheet (*.ods)", idfODS},
        {"dBASE (*.dbf)", idfDBF}, {"Microsoft Access (*.mdb)", idfACCESS},
        {"Comma-separated values (*.csv)", idfCSV}, {"Extensible Markup Language (*.xml)", idfXML},
    };
    Liste.clear();
    for (const auto &f : kFormate)
        Liste.add(QString::fromUtf8(f.text), f.wert);
}

void TDatenimport::ImportVorgangErzeugen(db::FbTransaction *ZuVerwendendeTransaktion)
{
    // While an object exists, the transaction passed in is ignored; to work with another one,
    // release the object first.
    if (!m_importVorgang)
        m_importVorgang = std::make_unique<TImportVorgang>(ZuVerwendendeTransaktion, m_log.get());
}

void TDatenimport::ImportVorgangFreigeben() { m_importVorgang.reset(); }

void TDatenimport::VerarbeitungsVorgangErzeugen(db::FbTransaction *ZuVerwendendeTransaktion)
{
    if (!m_verarbeitungsVorgang)
        m_verarbeitungsVorgang = std::make_unique<TVerarbeitungsVorgang>(ZuVerwendendeTransaktion, m_log.get());
}

void TDatenimport::VerarbeitungsVorgangFreigeben() { m_verarbeitungsVorgang.reset(); }

qint8 TDatenimport::AktualisiereWerteVonImportrelevantenGeneratoren(db::FbTransaction *Transaktion)
{
    qint8 ergebnis = 0;
    for (const ImportGenerator &g : kGeneratoren) {
        if (!generatorBenutzbar(g))
            continue;
        // Caught per generator, so one failure still lets the rest be raised. With the generator
        // at 80 and the highest ID at 95, 95 is set and noted; at 120 and 95 the step is 0 and 120
        // is noted.
        try {
            const qint64 wert = std::max(generatorWert(Transaktion, g), hoechsteID(Transaktion, g));
            generatorSetzen(Transaktion, g, wert);
            // Noted only after setting succeeded; a generator that failed on its first attempt has
            // no note, and GeneratorenZuruecksetzen leaves it alone.
            m_generatoren.insert(QLatin1String(g.generator), wert);
        } catch (const std::exception &) {
            ergebnis = -2;
        }
    }
    return ergebnis;
}

void TDatenimport::GeneratorenZuruecksetzen(db::FbTransaction *Transaktion)
{
    for (const ImportGenerator &g : kGeneratoren) {
        const auto notiert = m_generatoren.constFind(QLatin1String(g.generator));
        if (notiert == m_generatoren.constEnd() || !generatorBenutzbar(g))
            continue;
        // Noted 95 and drawn up to 140 by the run, the generator returns to 95 if the highest ID
        // is still 95, but only to 110 if a row with ID 110 exists.
        generatorSetzen(Transaktion, g, std::max(*notiert, hoechsteID(Transaktion, g)));
    }
}

void TDatenimport::nachRollback(db::FbTransaction *Lesen)
{
    GeneratorenZuruecksetzen(Lesen);
    TGlobal *g = Global();
    if (!g)
        return;
    // A setting or lookup row the run changed is gone with it; the copies in memory follow. Every
    // cache is read again: one the run reloaded itself is no longer marked as changed.
    if (g->glKonfiguration && g->glKonfiguration->GrundEinstellungen())
        g->glKonfiguration->GrundEinstellungen()->GrundEinstellungenAusDatenbankHolen(Lesen);
    // Lookup caches that were never loaded stay unloaded.
    if (g->glKleinstammdaten && g->glKleinstammdaten->ksdKleinstammdatenGeladen) {
        g->glKleinstammdaten->AlleKleinstammdatenHolen(Lesen);
        g->glKleinstammdaten->AenderungsListeZuruecksetzen();
    }
}

void TDatenimport::ArbeitVerwerfen()
{
    if (m_sicherungspunkt.isEmpty()) {
        m_transaktion->rollback();
        // The transaction has ended here, so the follow-up reads get none; in the savepoint branch
        // it is still running and also sees the caller's uncommitted rows.
        nachRollback(nullptr);
    } else {
        m_transaktion->rollbackToSavepoint(m_sicherungspunkt);
        nachRollback(m_transaktion);
    }
}

void TDatenimport::TransaktionZuruecksetzen()
{
    ArbeitVerwerfen();
    // Going back to a savepoint leaves the transaction running, so only the full rollback needs a
    // new start.
    if (m_sicherungspunkt.isEmpty())
        m_transaktion->start();
}

TDatenimport::TAbschlusszaehlung TDatenimport::Abschlusszaehlung(const QList<TImportDatenArt> &Arten) const
{
    TAbschlusszaehlung z;
    if (!m_verarbeitungsVorgang)
        return z;
    // A kind listed twice is counted twice.
    for (const TImportDatenArt art : Arten) {
        const auto a = m_verarbeitungsVorgang->vervAbschluss.value(art);
        z.Gelesen += a[0];
        z.Neu += a[1];
        z.Geaendert += a[2];
        z.Abgewiesen += a[3];
        z.OhneBankverbindung += m_verarbeitungsVorgang->vervOhneBankverbindung.value(art);
    }
    return z;
}

QString TDatenimport::ImportlogSpeichern() { return m_log->LogDateiSpeichern(true); }

// The foreign keys stay on during the transfer: dropped, they would leave rows of other
// workstations unchecked; the import has the database to itself instead.
qint8 TDatenimport::DatenArtenUebertragen(const QList<TImportDatenArt> &Arten)
{
    static const QString kLauf = QStringLiteral("ImportLauf");
    // A caller's savepoint needs a different name: Firebird drops the older one when a name is set
    // again in the same transaction.
    m_transaktion->savepoint(kLauf);
    // Released on every path; undone unless every kind went through.
    auto abschliessen = [&](bool behalten) {
        if (!behalten) {
            m_transaktion->rollbackToSavepoint(kLauf);
            // Has to follow the rollback: before it, max(ID) would still include the rows being
            // undone and keep the generators too high.
            GeneratorenZuruecksetzen(m_transaktion);
        }
        // Rolling back to a savepoint does not remove it, so it is released in both cases.
        m_transaktion->releaseSavepoint(kLauf);
        if (!behalten && m_verarbeitungsVorgang) {
            // The kind current before the loop is noted and its dataset requested last, so that
            // walking through the other kinds does not leave a different one selected.
            const TImportDatenArt angezeigt = m_verarbeitungsVorgang->HoleAktuelleImportDatenArt();
            for (TImportDatenArt art : Arten)
                if (db::FbQuery *q = m_verarbeitungsVorgang->DatenmengeZuImportDatenArt(art); q && q->isOpen())
                    q->refresh();
            m_verarbeitungsVorgang->DatenmengeZuImportDatenArt(angezeigt);
        }
    };
    // Cleared at the start, so the closing counts do not mix in an earlier call.
    if (m_verarbeitungsVorgang) {
        m_verarbeitungsVorgang->vervAbschluss.clear();
        m_verarbeitungsVorgang->vervOhneBankverbindung.clear();
    }
    try {
        for (TImportDatenArt art : Arten) {
            const qint8 ergebnis = DatenArtUebertragen(art);
            // If the second of three kinds reports -2, the first one's rows are undone as well,
            // the third never starts and -2 is returned.
            if (ergebnis != 0) {
                abschliessen(false);
                return ergebnis;
            }
        }
    } catch (...) {
        // An exception gets the same undoing as a failure result, then goes on to the caller
        // unchanged.
        abschliessen(false);
        throw;
    }
    abschliessen(true);
    return 0;
}
