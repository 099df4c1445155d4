#include "uFR_UpdatesVersion3DM.h"

#include "uUN_ReportUpdates.h"
#include "uUN_Update3006_Nachbesserungen.h"
#include "uUN_Update3007_Prozessinformation.h"
#include "uUN_Update3007_Monatsumsatz.h"
#include "uUN_Update3008_Prozesszaehler.h"
#include "uUN_Update3009_Nachtraege.h"
#include "uUN_Update3010_Kontostaende.h"
#include "uUN_Update3011_Nummernlaeufe.h"
#include "uUN_Update3012_Umsatzfiguren.h"
#include "uUN_VorgangskettenVersion3.h"

#include "maintenance/uUN_DatenbankWartungsRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace {

TFR_UpdatesVersion3DM *version3 = nullptr;

const QString Version3001 = QStringLiteral("3.0.0.1");
const QString Version3002 = QStringLiteral("3.0.0.2");
const QString Version3003 = QStringLiteral("3.0.0.3");
const QString Version3004 = QStringLiteral("3.0.0.4");
const QString Version3005 = QStringLiteral("3.0.0.5");
const QString Version3006 = QStringLiteral("3.0.0.6");
const QString Version3007 = QStringLiteral("3.0.0.7");
const QString Version3008 = QStringLiteral("3.0.0.8");
const QString Version3009 = QStringLiteral("3.0.0.9");
const QString Version3010 = QStringLiteral("3.0.1.0");
const QString Version3011 = QStringLiteral("3.0.1.1");
const QString Version3012 = QStringLiteral("3.0.1.2");
const QString Version3013 = QStringLiteral("3.0.1.3");
const QString Version3014 = QStringLiteral("3.0.1.4");
const QString Version3015 = QStringLiteral("3.0.1.5");
const QString Version3016 = QStringLiteral("3.0.1.6");
const QString Version3017 = QStringLiteral("3.0.1.7");
const QString Version3018 = QStringLiteral("3.0.1.8");
const QString Version3019 = QStringLiteral("3.0.1.9");
const QString Version3020 = QStringLiteral("3.0.2.0");
const QString Version3021 = QStringLiteral("3.0.2.1");
const QString Version3022 = QStringLiteral("3.0.2.2");
const QString Version3023 = QStringLiteral("3.0.2.3");
const QString Version3024 = QStringLiteral("3.0.2.4");
const QString Version3025 = QStringLiteral("3.0.2.5");
const QString Version3026 = QStringLiteral("3.0.2.6");
const QString Version3027 = QStringLiteral("3.0.2.7");
const QString Version3028 = QStringLiteral("3.0.2.8");

// A statement of 700_process_info_logic.sql that makes one of the position tables' indexes.
bool prozessIndex(const QString &s)
{
    static const QRegularExpression index(QStringLiteral("^\\s*(--[^\\n]*\\n\\s*)*CREATE INDEX MOV_PROCINFO_"),
                                          QRegularExpression::CaseInsensitiveOption);
    return index.match(s).hasMatch();
}

void migration(TUpdateSchrittKontext &k, const QString &name)
{
    for (const db::SqlScript &s : MigrationsSkripte(k.Schritt().Nummer))
        if (s.name == name + QStringLiteral(".sql")) {
            db::FbScript::runOn(k.Transaktion(), s, true);
            return;
        }
    throw FeroltException(QStringLiteral("Das Skript %1 des Update-Schritts %2 fehlt.").arg(name, k.Schritt().Nummer));
}

// The bank hook: the installation's directory, when one is found, replaces the rows; then the
// branches get their bank's BIC.
std::uint8_t bankdatenAktualisieren(db::FbTransaction &t)
{
    try {
        BankleitzahlenDerInstallationEinlesen(t);
        return FehlendeBICsErgaenzen(&t);
    } catch (...) {
        return 254;
    }
}

// The update runs at logon, before the company's lookups and settings are read: the brief texts
// need its text variables, the default prices its places of a unit price, the template adaptation
// its template folder.
void firmenDatenLesen(db::FbTransaction &t, bool Vorlagenordner)
{
    TGlobal *g = Global();
    if (!g)
        return;
    if (Vorlagenordner) {
        if (g->glKonfiguration && g->glKonfiguration->PfadEinstellungen())
            g->glKonfiguration->PfadEinstellungen()->PfadeAusDatenbankHolen(&t);
        return;
    }
    if (g->glKleinstammdaten)
        g->glKleinstammdaten->AlleKleinstammdatenHolen(&t);
    if (g->glKonfiguration && !g->glKonfiguration->KonfigurationGeladen() && g->glKonfiguration->GrundEinstellungen())
        g->glKonfiguration->GrundEinstellungen()->GrundEinstellungenAusDatenbankHolen(&t);
}

} // namespace

bool TVersion3Konvertierungen::vollstaendig() const
{
    return VerknuepfungenPruefen && VerknuepfungenVervollstaendigen && VerknuepfungenJeVorgangErgaenzen &&
           VorgangskettenErzeugen && KurzbeschreibungenTextpositionenSetzen;
}

TVersion3Konvertierungen &version3Konvertierungen()
{
    static TVersion3Konvertierungen k;
    return k;
}

namespace {
void ProgrammSkriptAusfuehren(db::FbTransaction &t, const QString &ordner, const QString &name,
                              const std::function<bool(const QString &)> &filter = {})
{
    QFile f(ordner + name);
    if (!f.open(QIODevice::ReadOnly))
        throw FeroltException(QStringLiteral("Das Datenbankskript \"%1\" fehlt im Programm.").arg(name));
    db::FbScript::runOn(t, {name, QString::fromUtf8(f.readAll())}, true, filter);
}
} // namespace

void SchemaSkriptAusfuehren(db::FbTransaction &t, const QString &name, const std::function<bool(const QString &)> &filter)
{
    ProgrammSkriptAusfuehren(t, QStringLiteral(":/db/schema/"), name, filter);
}

void SchemaDefinitionenAusfuehren(db::FbTransaction &t, const QString &name)
{
    SchemaSkriptAusfuehren(t, name, [](const QString &s) {
        static const QRegularExpression definition(QStringLiteral("^\\s*(--[^\\n]*\\n\\s*)*CREATE OR ALTER "),
                                                   QRegularExpression::CaseInsensitiveOption);
        return definition.match(s).hasMatch();
    });
}

std::uint8_t ProzessIndizesEntfernen(TUpdateSchrittKontext &k, const QString &namensMuster)
{
    db::FbTransaction &t = k.Transaktion();
    t.connection()->executeImmediate(QStringLiteral("alter trigger MOV_PROCESS_INFO_LATER_COMMIT inactive"), &t);
    if (const std::uint8_t r = k.Modul().CommitUndNeuAnmelden(); r != 0)
        return r;
    QStringList indizes;
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("select trim(rdb$index_name) from rdb$indices "
                                  "where (rdb$relation_name starting with 'MOV_PROCESS_INFO_') and "
                                  "(trim(rdb$index_name) similar to '%1' escape '\\')")
                         .arg(namensMuster); // the steps' own patterns
        for (q.open(); !q.eof(); q.next())
            indizes << q.fieldByIndex(0).asString();
    }
    for (const QString &index : indizes)
        t.connection()->executeImmediate(QStringLiteral("drop index ") + index, &t);
    return 0;
}

TFR_UpdatesVersion3DM::TFR_UpdatesVersion3DM() { BankdatenUpdate = bankdatenAktualisieren; }

void TFR_UpdatesVersion3DM::VersionsListeAufbauen()
{
    EintragHinzufuegen(QStringLiteral("2.0.2.8"), Version3001, 11, true);
    EintragHinzufuegen(Version3001, Version3002, 2);
    EintragHinzufuegen(Version3002, Version3003, 1);
    EintragHinzufuegen(Version3003, Version3004, 1);
    EintragHinzufuegen(Version3004, Version3005, 1);
    EintragHinzufuegen(Version3005, Version3006, 1);
    EintragHinzufuegen(Version3006, Version3007, 1);
    EintragHinzufuegen(Version3007, Version3008, 1);
    EintragHinzufuegen(Version3008, Version3009, 1);
    EintragHinzufuegen(Version3009, Version3010, 1);
    EintragHinzufuegen(Version3010, Version3011, 1);
    EintragHinzufuegen(Version3011, Version3012, 1);
    EintragHinzufuegen(Version3012, Version3013, 1);
    EintragHinzufuegen(Version3013, Version3014, 1);
    EintragHinzufuegen(Version3014, Version3015, 1);
    EintragHinzufuegen(Version3015, Version3016, 1);
    EintragHinzufuegen(Version3016, Version3017, 1);
    EintragHinzufuegen(Version3017, Version3018, 1);
    EintragHinzufuegen(Version3018, Version3019, 1);
    EintragHinzufuegen(Version3019, Version3020, 1);
    EintragHinzufuegen(Version3020, Version3021, 1);
    EintragHinzufuegen(Version3021, Version3022, 1);
    EintragHinzufuegen(Version3022, Version3023, 1);
    EintragHinzufuegen(Version3023, Version3024, 1);
    EintragHinzufuegen(Version3024, Version3025, 1);
    EintragHinzufuegen(Version3025, Version3026, 1);
    EintragHinzufuegen(Version3026, Version3027, 1);
    EintragHinzufuegen(Version3027, Version3028, 1);
}

int TFR_UpdatesVersion3DM::UnbekannteVersionSchritte() const
{
    int summe = 0;
    for (const TUpdateVersion &v : VersionsListe)
        summe += v.AnzahlUpdateSchritte;
    return summe;
}

TFR_UpdatesVersion3DM *UpdatesVersion3Vorbereiten(db::FbTransaction *Transaktion)
{
    if (!version3)
        new TGlobalesUpdateModul<TFR_UpdatesVersion3DM>(version3);
    version3->Vorbereiten(Transaktion);
    return version3;
}

TFR_UpdatesVersion3DM *FR_UpdatesVersion3DM() { return version3; }

void UpdatesVersion3Freigeben() { delete version3; }

std::uint8_t UpdateAuf_3001(TUpdateSchrittKontext &k)
{
    const TVersion3Konvertierungen &konv = version3Konvertierungen();
    if (!konv.vollstaendig())
        return UpdateSchrittVerweigern(Version3001);
    db::FbTransaction &t = k.Transaktion();

    migration(k, QStringLiteral("IB_Script_3001_0"));
    k.Fortschritt(1);
    konv.VerknuepfungenPruefen(t);
    k.Fortschritt(2);
    konv.VerknuepfungenVervollstaendigen(t);
    k.Fortschritt(3);
    konv.VerknuepfungenJeVorgangErgaenzen(t);
    if (const std::uint8_t r = k.Modul().CommitUndNeuAnmelden(); r != 0)
        return r;
    k.Fortschritt(4);

    // New columns and tables; the chain and process-information tables and the catalogue views
    // are the schema's own.
    migration(k, QStringLiteral("IB_Script_3001_1"));
    SchemaSkriptAusfuehren(t, QStringLiteral("502_document_chains.sql"));
    SchemaSkriptAusfuehren(t, QStringLiteral("623_process_info.sql"));
    // The position tables' index by document before the figures' recount is compiled and run: made
    // on tables without it, its plan read the whole table for every document of the chain build
    // that follows in this attachment.
    SchemaSkriptAusfuehren(t, QStringLiteral("700_process_info_logic.sql"), prozessIndex);
    ProzessZaehlerAnlegen(t);
    SchemaSkriptAusfuehren(t, QStringLiteral("740_catalogue_views.sql"));
    k.Commit();
    k.Fortschritt(5);

    migration(k, QStringLiteral("IB_Script_3001_2"));
    SchemaSkriptAusfuehren(t, QStringLiteral("181_text_variables.sql"));
    SchemaSkriptAusfuehren(t, QStringLiteral("622_import_staging.sql"), [](const QString &s) {
        return s.startsWith(QLatin1String("INSERT INTO SYS_FIELD_ALIASES"), Qt::CaseInsensitive) &&
               s.contains(QLatin1String("'SALECONDITION_PRODUCTNO_"));
    });
    // The report dictionary is written with UPDATE OR INSERT: its rows come as a new database has them.
    SchemaSkriptAusfuehren(t, QStringLiteral("625_report_dictionary.sql"));
    SchemaSkriptAusfuehren(t, QStringLiteral("627_report_dictionary_documents.sql"));
    SchemaSkriptAusfuehren(t, QStringLiteral("700_process_info_logic.sql"), [](const QString &s) { return !prozessIndex(s); });
    for (const char *s : {"710_stock_figures.sql", "720_evaluation_views.sql", "770_product_stock_page.sql"})
        SchemaSkriptAusfuehren(t, QLatin1String(s));
    k.Commit();
    k.Fortschritt(6);

    // A chain build that failed would leave links that the next script drops unread.
    if (konv.VorgangskettenErzeugen(t) != 0)
        return 254;
    firmenDatenLesen(t, false);
    konv.KurzbeschreibungenTextpositionenSetzen(t);
    k.Fortschritt(7);

    migration(k, QStringLiteral("IB_Script_3001_3"));
    k.Fortschritt(8);

    ferolt::products::StandardPreiseEintragen(&t, {}, false);
    k.Fortschritt(9);

    k.AbschlussSelbstGelaufen();
    if (const std::uint8_t bank = k.Modul().BankdatenUpdateAusfuehren(Version3001); bank != 0)
        return bank;
    k.Fortschritt(10);
    firmenDatenLesen(t, true);
    const auto vorlagen = static_cast<std::int8_t>(DruckvorlagenAnpassenVersion3(&t, 0));
    if (vorlagen >= 0)
        SystemDruckvorlagenVersionSetzen(&t, Version3001, QDateTime(QDate(2016, 2, 17), QTime(12, 0)));
    DatenbankVersionSchreiben(&t, Version3001);
    k.Fortschritt(11);
    return 0;
}

std::uint8_t UpdateAuf_3002(TUpdateSchrittKontext &k)
{
    db::FbTransaction &t = k.Transaktion();
    // The procedures and triggers of the process information as the schema has them now: a
    // database at 3.0.0.1 kept the bodies of the program that brought it there. Its tables and
    // indexes stand already.
    ProzessZaehlerAnlegen(t);
    SchemaDefinitionenAusfuehren(t, QStringLiteral("700_process_info_logic.sql"));
    k.Commit();
    k.Fortschritt(1);
    // The rows of every chain worked out once more: the old bodies left a later member with the
    // figures of its starting position as they were when the member was last written.
    db::FbQuery q(t.connection(), &t);
    q.sql() << QStringLiteral("execute block as declare r integer; begin "
                              "r = rdb$set_context('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1'); "
                              "insert into MOV_PROCESS_INFO_LATER (KIND, INSTANCE_TYPE, ID) select 3, 0, ID from MOV_INSTANCECHAINS; "
                              "execute procedure SP_PROCESS_INFO_LATER_RUN; end");
    q.execute();
    k.Fortschritt(2);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3003(TUpdateSchrittKontext &k)
{
    db::FbTransaction &t = k.Transaktion();
    // The position tables' indexes of one column that the schema no longer has: the foreign key's
    // index and those on (INSTANCE_ID, state) serve their lookups, and each cost every row an entry.
    if (const std::uint8_t r = ProzessIndizesEntfernen(k, QStringLiteral("MOV\\_PROCINFO\\_[A-Z]+POS\\_(INST\\_ID|CHAIN\\_ID|POSID)")); r != 0)
        return r;
    // No schema body runs in this step to set the trigger active again.
    t.connection()->executeImmediate(QStringLiteral("alter trigger MOV_PROCESS_INFO_LATER_COMMIT active"), &t);
    // A company made at 3.0.0.2 before the backup task kept its schedule lacks the column.
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("select count(*) from RDB$RELATION_FIELDS where (RDB$RELATION_NAME = 'SUP_BACKUP_TASKS') and "
                                  "(RDB$FIELD_NAME = 'TASK_SCHEDULE')");
        q.open();
        if (q.fieldByIndex(0).asInteger() == 0)
            t.connection()->executeImmediate(QStringLiteral("alter table SUP_BACKUP_TASKS add TASK_SCHEDULE varchar(1000)"), &t);
    }
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

namespace {

// The indexes of a schema script that the database lacks, as the schema has them; one the company
// made itself under the same name stays.
void fehlendeIndexeAnlegen(db::FbTransaction &t, const QString &skript)
{
    QStringList vorhanden;
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("select trim(rdb$index_name) from rdb$indices where rdb$relation_name starting with 'MOV_'");
        for (q.open(); !q.eof(); q.next())
            vorhanden << q.fieldByIndex(0).asString();
    }
    static const QRegularExpression name(QStringLiteral("\\bINDEX\\s+(\\w+)\\s+ON\\b"), QRegularExpression::CaseInsensitiveOption);
    SchemaSkriptAusfuehren(t, skript, [&vorhanden](const QString &s) {
        const QRegularExpressionMatch m = name.match(s);
        return m.hasMatch() && !vorhanden.contains(m.captured(1).toUpper());
    });
}

std::uint8_t indexSchritt(TUpdateSchrittKontext &k, const QString &skript)
{
    fehlendeIndexeAnlegen(k.Transaktion(), skript);
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

} // namespace

std::uint8_t UpdateAuf_3004(TUpdateSchrittKontext &k)
{
    // The document lists' sort indexes.
    return indexSchritt(k, QStringLiteral("835_document_sort_indices.sql"));
}

std::uint8_t UpdateAuf_3005(TUpdateSchrittKontext &k)
{
    // The invoices' indexes by payment state and print mark, which the start page counts by.
    return indexSchritt(k, QStringLiteral("836_invoice_count_indices.sql"));
}

std::uint8_t UpdateAuf_3006(TUpdateSchrittKontext &k)
{
    Update3006_Nachbesserungen(k.Transaktion());
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3007(TUpdateSchrittKontext &k)
{
    Update3007_Prozessinformation(k.Transaktion());
    Update3007_Monatsumsatz(k.Transaktion());
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3008(TUpdateSchrittKontext &k)
{
    if (const std::uint8_t r = Update3008_Prozesszaehler(k); r != 0)
        return r;
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3009(TUpdateSchrittKontext &k)
{
    if (const std::uint8_t r = Update3009_Nachtraege(k); r != 0)
        return r;
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3010(TUpdateSchrittKontext &k)
{
    Update3010_Kontostaende(k.Transaktion());
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3011(TUpdateSchrittKontext &k)
{
    Update3011_Nummernlaeufe(k.Transaktion());
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3012(TUpdateSchrittKontext &k)
{
    Update3012_Umsatzfiguren(k.Transaktion());
    // The contact balances of 3.0.1.0 and 3.0.1.1 in today's form, filled again.
    KontostaendeAbbauen(k.Transaktion());
    if (const std::uint8_t r = k.Modul().CommitUndNeuAnmelden(); r != 0)
        return r;
    Update3010_Kontostaende(k.Transaktion());
    // A company set up without a legal form kept the list's placeholder as one.
    migration(k, QStringLiteral("Rechtsform"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3013(TUpdateSchrittKontext &k)
{
    // The positions take their product's second number as long as the product holds it.
    migration(k, QStringLiteral("Spaltenbreiten"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3014(TUpdateSchrittKontext &k)
{
    // A payment keeps its invoice's or credit note's number and its payee whole.
    migration(k, QStringLiteral("Spaltenbreiten"));
    // The open-items list reads the unpaid invoices through their payment state's index.
    migration(k, QStringLiteral("OffenePosten"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3015(TUpdateSchrittKontext &k)
{
    // The payments page reads an account's payments with their balances as they come in date order.
    SchemaSkriptAusfuehren(k.Transaktion(), QStringLiteral("840_payment_balances.sql"));
    // The open credit notes are read through their payment state's index.
    fehlendeIndexeAnlegen(k.Transaktion(), QStringLiteral("831_unpaid_credits_columns.sql"));
    SchemaDefinitionenAusfuehren(k.Transaktion(), QStringLiteral("831_unpaid_credits_columns.sql"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3016(TUpdateSchrittKontext &k)
{
    db::FbTransaction &t = k.Transaktion();
    // The payments page reads each account's income, expense and number from sums the payments'
    // trigger keeps, filled once from the payments there.
    SchemaSkriptAusfuehren(t, QStringLiteral("841_payment_account_sums.sql"));
    migration(k, QStringLiteral("Zahlungssummen"));
    // A Swiss firm's documents take Switzerland's VAT rates.
    migration(k, QStringLiteral("Steuersaetze"));
    // The customer account counts only an invoice's last dunning letter's interest: the view and
    // the balances' triggers as the schema has them, the kept balances counted anew.
    SchemaDefinitionenAusfuehren(t, QStringLiteral("806_contact_account.sql"));
    SchemaDefinitionenAusfuehren(t, QStringLiteral("838_contact_balances.sql"));
    KontostaendeNeuZaehlen(t);
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3017(TUpdateSchrittKontext &k)
{
    db::FbTransaction &t = k.Transaktion();
    // What a dunning letter still asks follows the payments of its invoice: the procedure and the
    // payment lines' trigger, and every letter's figure worked out once.
    SchemaSkriptAusfuehren(t, QStringLiteral("842_dunning_open_amounts.sql"));
    migration(k, QStringLiteral("Mahnbetraege"));
    // Each part of a position passed on goes on with what it received: the process information's
    // figures as the schema has them, and the rows of every chain that branches worked out again
    // (a chain without a branch keeps its figures).
    SchemaSkriptAusfuehren(t, QStringLiteral("700_process_info_logic.sql"), [](const QString &s) {
        return s.contains(QLatin1String("CREATE OR ALTER PROCEDURE SP_PROCESS_INFO_FIGURES "));
    });
    k.Commit();
    migration(k, QStringLiteral("Verzweigte_Ketten"));
    // A big customer's account is read window of dates by window through his documents' and
    // payment lines' date indexes, and the payments page reads a period in the account's date order.
    fehlendeIndexeAnlegen(t, QStringLiteral("843_contact_dates.sql"));
    SchemaDefinitionenAusfuehren(t, QStringLiteral("838_contact_balances.sql"));
    SchemaDefinitionenAusfuehren(t, QStringLiteral("840_payment_balances.sql"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3018(TUpdateSchrittKontext &k)
{
    // A credit note takes its share of the gross profit off on its own date, as it does the
    // turnover: the evaluations' gross-profit view as the schema has it, and the month and year
    // views on it again (their columns take the new view's types).
    SchemaSkriptAusfuehren(k.Transaktion(), QStringLiteral("720_evaluation_views.sql"), [](const QString &s) {
        return s.contains(QLatin1String("CREATE OR ALTER VIEW VIE_GROSSPROFIT (")) || s.contains(QLatin1String("CREATE OR ALTER VIEW VIE_GROSSPROFIT_MONTHS ("))
               || s.contains(QLatin1String("CREATE OR ALTER VIEW VIE_GROSSPROFIT_YEARS ("));
    });
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3019(TUpdateSchrittKontext &k)
{
    db::FbTransaction &t = k.Transaktion();
    // A free customer's payment lines stand in his account beside his documents: the account's
    // view and the balances' procedure as the schema has them, the kept balances counted anew.
    SchemaDefinitionenAusfuehren(t, QStringLiteral("806_contact_account.sql"));
    SchemaDefinitionenAusfuehren(t, QStringLiteral("838_contact_balances.sql"));
    KontostaendeNeuZaehlen(t);
    // A company without a default country gets its firm's country, as the set-up makes it.
    migration(k, QStringLiteral("Standardland"));
    // A position counts what one above it passed on into a kind along another branch, so an
    // invoice made beside its order's delivery notes offers nothing to deliver again: the process
    // information's figures as the schema has them, the chains of more than one row worked out again.
    SchemaSkriptAusfuehren(t, QStringLiteral("700_process_info_logic.sql"), [](const QString &s) {
        return s.contains(QLatin1String("CREATE OR ALTER PROCEDURE SP_PROCESS_INFO_FIGURES "));
    });
    // A new attachment, whose procedures call the figures as they are now.
    if (const std::uint8_t r = k.Modul().CommitUndNeuAnmelden(); r != 0)
        return r;
    migration(k, QStringLiteral("Ketten_Neu"));
    // The payments page takes the balance before a period from the kept sums while no payment
    // before it is off the cent: the kept sums count those, their trigger and procedure as the
    // schema has them, the payments there counted once.
    migration(k, QStringLiteral("Zahlungssummen_Cent"));
    k.Commit();
    SchemaDefinitionenAusfuehren(t, QStringLiteral("841_payment_account_sums.sql"));
    migration(k, QStringLiteral("Zahlungssummen_Cent_Zaehlen"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3020(TUpdateSchrittKontext &k)
{
    // A free-text line or page break counts as one whatever quantity it carries, so a document
    // never converted reads "offen", not "teilweise": the process information's figures as the
    // schema has them, then every such line of a chain worked out again.
    SchemaSkriptAusfuehren(k.Transaktion(), QStringLiteral("700_process_info_logic.sql"), [](const QString &s) {
        return s.contains(QLatin1String("CREATE OR ALTER PROCEDURE SP_PROCESS_INFO_FIGURES "));
    });
    // A new attachment, whose procedures call the figures as they are now.
    if (const std::uint8_t r = k.Modul().CommitUndNeuAnmelden(); r != 0)
        return r;
    migration(k, QStringLiteral("Freitextzeilen_Neu"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3021(TUpdateSchrittKontext &k)
{
    // The letterheads' heights: none unless typed, so an older letterhead's 0 mm no longer squeezes
    // the document's head; a deleted contact's bank accounts go as they now go with him; the list
    // pages' indexes for the documents' numbers newest first and the invoices' street and state;
    // the rights' events, by which a workstation follows a right changed at another; an
    // inventory's expected stock by the bookings' own dates; the demo's cable bought by the metre;
    // the payments page's account statement as a shipped list.
    migration(k, QStringLiteral("Briefpapierhoehen"));
    migration(k, QStringLiteral("Bankkonten_Geloeschter_Kontakte"));
    migration(k, QStringLiteral("Sortierindizes"));
    migration(k, QStringLiteral("Rechteereignisse"));
    migration(k, QStringLiteral("Lagerbestand_Stichtag"));
    migration(k, QStringLiteral("Kontoauszug"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3022(TUpdateSchrittKontext &k)
{
    // A bank account deleted on a contact's bank page goes with its IBAN unless a payment or mandate
    // names it; the demo's documents at their own list and suppliers' prices, VAT rules and payment
    // terms, each only while it is as the demo made it; the dictionary's name of the amount without VAT.
    migration(k, QStringLiteral("Bankverbindungen_Markiert_Geloescht"));
    migration(k, QStringLiteral("Demobelege"));
    migration(k, QStringLiteral("Demo_Bestellungen_Zahlungsziel"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3023(TUpdateSchrittKontext &k)
{
    // The processable positions' labels with their dates as every other date shows (day and month
    // with two digits); the rounding kind's label as its values are stored; the shipped payment
    // reminder naming its one invoice in the singular where it is still as shipped; the reverse
    // charge as an exemption reason for a service to a business elsewhere in the EU; the demo's
    // fitter's hours without the purchase price they never had; no staged import row left over with
    // the personal and bank data an earlier run committed; the stock overview showing nothing still
    // ordered empty, as nothing reserved.
    migration(k, QStringLiteral("Belegtexte_Befreiung"));
    migration(k, QStringLiteral("Demo_Montagestunden"));
    migration(k, QStringLiteral("Importtabellen_Leeren"));
    migration(k, QStringLiteral("Bestand_Bestellt_Leer"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3024(TUpdateSchrittKontext &k)
{
    // The list pages' sort indexes ending with the key, so rows of equal values keep one order from
    // one reading to the next and the engine still walks them (the numbers get an upward one); an
    // appointment keeping its entry when its contact is deleted, the link dropped; the payments
    // page's rows walking the account's date index by its bounds alone.
    migration(k, QStringLiteral("Sortierung_Schluessel"));
    migration(k, QStringLiteral("Kalender_Kontakt"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3025(TUpdateSchrittKontext &k)
{
    // The shipped credit-note text block closing with the greeting alone: the default payment
    // condition already says how the amount is settled, so a new credit note said it twice.
    migration(k, QStringLiteral("Gutschrift_Textbaustein"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3026(TUpdateSchrittKontext &k)
{
    // The places a new company starts with, so the postcode search of a company made before finds
    // them; the order intake kept per month and contact, so its overviews need not read every
    // order's positions; the product position views' row key, so their pages sort equal values alike.
    // The base rows' script adds only the places a company lacks.
    ProgrammSkriptAusfuehren(k.Transaktion(), QStringLiteral(":/db/base/"), QStringLiteral("150_postal_codes.sql"));
    migration(k, QStringLiteral("Auftragseingang_Kennzahlen"));
    SchemaDefinitionenAusfuehren(k.Transaktion(), QStringLiteral("846_order_inflow_figures.sql"));
    SchemaDefinitionenAusfuehren(k.Transaktion(), QStringLiteral("760_product_position_views.sql"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3027(TUpdateSchrittKontext &k)
{
    // The customer account's rows with a key of their own (an ID is unique only within its kind),
    // by which its page sorts rows of equal values alike.
    SchemaDefinitionenAusfuehren(k.Transaktion(), QStringLiteral("838_contact_balances.sql"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

std::uint8_t UpdateAuf_3028(TUpdateSchrittKontext &k)
{
    // A document's conversion state from the lines that have something to pass on: a text line
    // added to an order delivered in full left it "teilweise"; a document of text lines only takes
    // the state its lines share. The schema's own definitions, then the documents holding a text
    // line counted and summed up anew.
    SchemaDefinitionenAusfuehren(k.Transaktion(), QStringLiteral("629_process_info_counts.sql"));
    SchemaDefinitionenAusfuehren(k.Transaktion(), QStringLiteral("700_process_info_logic.sql"));
    migration(k, QStringLiteral("Textzeilen_Status"));
    k.Commit();
    k.Fortschritt(1);
    // No template changes: their stamp stays that of the last adaptation.
    return k.Abschluss(false);
}

void Version3Registrieren()
{
    updateSchrittModule().Version3 = [] {
        return std::unique_ptr<TUpdateSchrittModul>(new TGlobalesUpdateModul<TFR_UpdatesVersion3DM>(version3));
    };
    updateSchrittKoerper()[Version3001] = UpdateAuf_3001;
    updateSchrittKoerper()[Version3002] = UpdateAuf_3002;
    updateSchrittKoerper()[Version3003] = UpdateAuf_3003;
    updateSchrittKoerper()[Version3004] = UpdateAuf_3004;
    updateSchrittKoerper()[Version3005] = UpdateAuf_3005;
    updateSchrittKoerper()[Version3006] = UpdateAuf_3006;
    updateSchrittKoerper()[Version3007] = UpdateAuf_3007;
    updateSchrittKoerper()[Version3008] = UpdateAuf_3008;
    updateSchrittKoerper()[Version3009] = UpdateAuf_3009;
    updateSchrittKoerper()[Version3010] = UpdateAuf_3010;
    updateSchrittKoerper()[Version3011] = UpdateAuf_3011;
    updateSchrittKoerper()[Version3012] = UpdateAuf_3012;
    updateSchrittKoerper()[Version3013] = UpdateAuf_3013;
    updateSchrittKoerper()[Version3014] = UpdateAuf_3014;
    updateSchrittKoerper()[Version3015] = UpdateAuf_3015;
    updateSchrittKoerper()[Version3016] = UpdateAuf_3016;
    updateSchrittKoerper()[Version3017] = UpdateAuf_3017;
    updateSchrittKoerper()[Version3018] = UpdateAuf_3018;
    updateSchrittKoerper()[Version3019] = UpdateAuf_3019;
    updateSchrittKoerper()[Version3020] = UpdateAuf_3020;
    updateSchrittKoerper()[Version3021] = UpdateAuf_3021;
    updateSchrittKoerper()[Version3022] = UpdateAuf_3022;
    updateSchrittKoerper()[Version3023] = UpdateAuf_3023;
    updateSchrittKoerper()[Version3024] = UpdateAuf_3024;
    updateSchrittKoerper()[Version3025] = UpdateAuf_3025;
    updateSchrittKoerper()[Version3026] = UpdateAuf_3026;
    updateSchrittKoerper()[Version3027] = UpdateAuf_3027;
    updateSchrittKoerper()[Version3028] = UpdateAuf_3028;
    version3Konvertierungen() = Version3KonvertierungenDesProgramms();
}
