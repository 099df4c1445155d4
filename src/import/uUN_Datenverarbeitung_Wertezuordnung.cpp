// The value mappings of the processing object: value lists with proposals, completeness, the
// statements of the staged rows (every value a bound parameter) and the alignment of anzahlSlots.

#include "uUN_Datenverarbeitung_Wertezuordnung_p.h"

#include "uUN_ImportTabellen.h"
#include "Zwischenstand.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"

namespace {

// One mapping table: name serves both as its key in m_zuordnungstabellen and as its table name in
// the memory database's SQL, while typ and groesse describe only TARGETVALUE. SOURCEVALUE has the
// same definition in every table.
struct TabellenDef
{
    const char *name;
    db::FieldType typ;
    int groesse;
};
// A table name used further down must have its entry here. Zuordnungstabelle gives nullptr for any
// other name, and most callers use the pointer without testing it.
const TabellenDef Tabellen[] = {
    {"ArtTypWertezuordnung", db::FieldType::Integer, 0},
    {"KategorienWertezuordnung", db::FieldType::Integer, 0},
    {"UStBefreiungWertezuordnung", db::FieldType::Integer, 0},
    {"UStBefreiungLaenderWertezuordnung", db::FieldType::Integer, 0},
    {"HauptanschriftLandWertezuordnung", db::FieldType::String, 5},
    {"LieferanschriftLandWertezuordnung", db::FieldType::String, 5},
    {"RechnungsanschriftLandWertezuordnung", db::FieldType::String, 5},
    {"LieferbedingungenWertezuordnung", db::FieldType::Integer, 0},
    {"ZahlungsbedingungenWertezuordnung", db::FieldType::Integer, 0},
    {"KontaktBriefanredenWertezuordnung", db::FieldType::String, 150},
    {"PreislistenWertezuordnung", db::FieldType::Integer, 0},
    {"PreislistenWertezuordnung2", db::FieldType::Integer, 0},
    {"SprachenWertezuordnung", db::FieldType::Integer, 0},
    {"HauptansprechpartnerAnredenWertezuordnung", db::FieldType::String, 30},
    {"LieferansprechpartnerAnredenWertezuordnung", db::FieldType::String, 30},
    {"RechnungsansprechpartnerAnredenWertezuordnung", db::FieldType::String, 30},
    {"HauptansprechpartnerBriefanredenWertezuordnung", db::FieldType::String, 150},
    {"LieferansprechpartnerBriefanredenWertezuordnung", db::FieldType::String, 150},
    {"RechnungsansprechpartnerBriefanredenWertezuordnung", db::FieldType::String, 150},
    {"HauptansprechpartnerTitelWertezuordnung", db::FieldType::String, 30},
    {"LieferansprechpartnerTitelWertezuordnung", db::FieldType::String, 30},
    {"RechnungsansprechpartnerTitelWertezuordnung", db::FieldType::String, 30},
    {"HauptansprechpartnerGeschlechtWertezuordnung", db::FieldType::String, 20},
    {"LieferansprechpartnerGeschlechtWertezuordnung", db::FieldType::String, 20},
    {"RechnungsansprechpartnerGeschlechtWertezuordnung", db::FieldType::String, 20},
    {"EKVerfuegbarkeitWertezuordnung", db::FieldType::Integer, 0},
    {"VKVerfuegbarkeitWertezuordnung", db::FieldType::Integer, 0},
    {"MwStSaetzeWertezuordnung", db::FieldType::Integer, 0},
    {"EinheitenWertezuordnung", db::FieldType::Integer, 0},
    {"BestandsfuehrungWertezuordnung", db::FieldType::Integer, 0},
};

} // namespace

namespace wertezuordnung {

// The three slots share one index: 0 for MAIN_, 1 for DEL_, 2 for INV_. AnredenTabellen, Praefixe
// and AdressartBedingung follow the same order, and the type parameters reach it as Typ - 1, so
// reordering one list alone would send values to the wrong slot.
const QStringList LaenderTabellen{QStringLiteral("HauptanschriftLandWertezuordnung"),
                                  QStringLiteral("LieferanschriftLandWertezuordnung"),
                                  QStringLiteral("RechnungsanschriftLandWertezuordnung")};
const QStringList AnredenTabellen{QStringLiteral("HauptansprechpartnerAnredenWertezuordnung"),
                                  QStringLiteral("LieferansprechpartnerAnredenWertezuordnung"),
                                  QStringLiteral("RechnungsansprechpartnerAnredenWertezuordnung")};
const QStringList Praefixe{QStringLiteral("MAIN_"), QStringLiteral("DEL_"), QStringLiteral("INV_")};

// A range test on the enum: it holds as long as the contact kinds stay together between these two
// values.
bool istKontakt(TImportDatenArt a) { return a >= idaKunden && a <= idaAllgemeineKontakte; }

const ferolt::lookups::LookupLists *nachschlagelisten() { return ferolt::lookups::LookupLists::current(); }

// Turns a text with question marks into one with named parameters, numbered from the left: "set A
// = ? where (B = ?)" becomes "set A = :W1 where (B = :W2)", with W1 and W2 taking werte in that
// order. Every question mark is replaced, wherever it stands, so column names and conditions put
// into the text must not contain one. If werte is too short, the remaining parameters get an
// invalid QVariant.
ImportScript::Anweisung anweisung(const QString &text, const QVariantList &werte)
{
    ImportScript::Anweisung a;
    int n = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('?')) {
            const QString name = QStringLiteral("W%1").arg(++n);
            a.Text += QLatin1Char(':') + name;
            a.Parameter.append({name, werte.value(n - 1)});
        } else {
            a.Text += c;
        }
    }
    return a;
}

// Builds a "contains" pattern in which the typed text stands only for itself: 50%_a becomes
// %50\%\_a%. The backslash is escaped as well, and the statement using the pattern has to name it
// in its escape clause.
QString likeMuster(const QString &text)
{
    QString e;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            e += QLatin1Char('\\');
        e += c;
    }
    return QLatin1Char('%') + e + QLatin1Char('%');
}

// Reads a whole number and keeps "no number" apart from zero: " 7 " gives 7, while an empty text,
// "abc" or a value too large for int gives nullopt.
std::optional<int> ganzzahl(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Appends two statements that split the rows by a test on another column: those that pass get
// dzoZielWert, the others dzoZielWertSonst. If the column is unknown or either target is not a
// whole number, nothing is appended, and the default statement the caller has already put in the
// list decides alone.
void andereFelderAnweisungen(QList<ImportScript::Anweisung> &liste, const QString &setzen, const QString &M,
                             const QList<TImportFeld> &vergleichbar, const TDatenZuordnungsoptionen &o)
{
    // The tested column is a name of the program's own list, never one typed in.
    bool bekannt = false;
    for (const TImportFeld &f : vergleichbar)
        bekannt = bekannt || f.ifFeldName == o.dzoQuellfeld;
    // Both targets are needed before anything is appended; with only one of them, half of the
    // split would be missing.
    const auto Z = ganzzahl(o.dzoZielWert), Z2 = ganzzahl(o.dzoZielWertSonst);
    if (!bekannt || !Z || !Z2)
        return;
    const QString F = o.dzoQuellfeld;
    switch (o.dzoTextPruefArt) {
    case tpaEntpsricht:
        // The column name goes into the text because a name cannot be a bound parameter, which is
        // why it was checked above. The values follow the question marks: first the one in setzen,
        // then the test text. A row with a null column passes neither this test nor its opposite
        // and keeps the earlier default.
        liste << anweisung(setzen + QStringLiteral("(%1 = ?) and ").arg(F) + M, {*Z, o.dzoPruefText});
        liste << anweisung(setzen + QStringLiteral("(%1 <> ?) and ").arg(F) + M, {*Z2, o.dzoPruefText});
        break;
    case tpaEnthaelt:
        // The escape clause names the backslash that likeMuster puts before wildcards. As with the
        // comparison above, null satisfies neither like nor not like.
        liste << anweisung(setzen + QStringLiteral("(%1 like ? escape '\\') and ").arg(F) + M, {*Z, likeMuster(o.dzoPruefText)});
        liste << anweisung(setzen + QStringLiteral("(%1 not like ? escape '\\') and ").arg(F) + M, {*Z2, likeMuster(o.dzoPruefText)});
        break;
    case tpaLaengeGroesser0:
        liste << anweisung(setzen + QStringLiteral("(char_length(%1) > 0) and ").arg(F) + M, {*Z});
        // The length of null is null, not 0, so null has to be asked for separately to count as
        // empty here.
        liste << anweisung(setzen + QStringLiteral("((char_length(%1) = 0) or (%1 is null)) and ").arg(F) + M, {*Z2});
        break;
    default: break;
    }
}

} // namespace wertezuordnung

using namespace wertezuordnung;

void DatenZuordnungsoptionenInitialisieren(TDatenZuordnungsoptionen &Optionen) { Optionen = TDatenZuordnungsoptionen{}; }

// Builds every mapping table anew and empty, so all rows and targets entered so far are lost.
// Pointers handed out earlier by Zuordnungstabelle are invalid afterwards, because the objects
// behind them are replaced.
void TVerarbeitungsVorgang::zuordnungstabellenAnlegen()
{
    if (!m_memDb)
        m_memDb = std::make_unique<memtable::MemDatabase>();
    for (const TabellenDef &d : Tabellen) {
        const QString name = QString::fromLatin1(d.name);
        auto &t = m_zuordnungstabellen[name];
        // On the first run the map entry has just been created and is null. On later runs the old
        // table must leave the database before one of the same name is created.
        if (t) {
            t->close();
            t->deleteTable();
        }
        t = std::make_unique<memtable::MemTable>(name, *m_memDb);
        t->addFieldDef(QStringLiteral("SOURCEVALUE"), db::FieldType::String, 150);
        t->addFieldDef(QStringLiteral("TARGETVALUE"), d.typ, d.groesse);
        t->createTable();
        t->open();
    }
}

// The map keeps ownership of the table. The pointer is null for an unknown name and before
// zuordnungstabellenAnlegen has run.
memtable::MemTable *TVerarbeitungsVorgang::Zuordnungstabelle(const QString &Name) const
{
    const auto it = m_zuordnungstabellen.find(Name);
    return it == m_zuordnungstabellen.end() ? nullptr : it->second.get();
}

// Gives the condition on IMPORT_MODE that the update statements carry. Mode 3 is left out only if
// duplicates are to be updated with read fields alone and TestSpalte was not read; in all other
// cases mode 4 is left out. LaenderWertezuordnungsoptionenVerarbeiten compares the returned text
// literally, so its wording must not change here alone.
QString TVerarbeitungsVorgang::modusBedingung(TImportDatenArt Art, const QString &TestSpalte) const
{
    if (HoleImportmodusFuerGefundeneDuplikate(Art) == imAktualisierenNurEingeleseneFelder && !IstFeldEingelesen(Art, TestSpalte))
        return QStringLiteral("(IMPORT_MODE <> 3)");
    return QStringLiteral("(IMPORT_MODE <> 4)");
}

// The short form for a single list. It names nothing to be read along, so its result is not put
// into m_werteVorrat.
void TVerarbeitungsVorgang::werteListen(const QString &Tabelle, const QString &Spalte, const QString &Bedingung,
                                        const QString &Zuordnung, const std::function<QVariant(const QString &)> &Vorschlag)
{
    werteListen(Tabelle, {TWerteListe{Spalte, Bedingung, Zuordnung, Vorschlag}});
}

// The value by which werteListen tells whether texts read earlier still hold. Without a value
// nothing is kept, and nothing kept is used.
std::optional<qint64> TVerarbeitungsVorgang::schreibStand() const
{
    return SchreibStand(m_transaktion->connection());
}

// The separator 0x1f keeps neighbouring parts from running together, so that "AB" with "C" differs
// from "A" with "BC". Zuordnung and Vorschlag are left out because they do not affect which texts
// are read.
QString TVerarbeitungsVorgang::werteSchluessel(const QString &Tabelle, const TWerteListe &Liste)
{
    return Tabelle + QChar(0x1f) + Liste.Spalte + QChar(0x1f) + Liste.Bedingung;
}

// Reads the distinct texts of each list and returns them under their werteSchluessel. Zaehler
// holds conditions, and Summen receives the number of rows meeting each of them, in the same
// order. Listen must not be empty, as the simple path takes its first entry.
std::map<QString, QStringList> TVerarbeitungsVorgang::werteLesen(const QString &Tabelle, const QList<TWerteListe> &Listen,
                                                                 const QStringList &Zaehler, std::vector<qint64> *Summen)
{
    std::vector<QStringList> gelesen(size_t(Listen.size()));
    db::FbCursor q(m_transaktion->connection(), m_transaktion);
    const bool mehrere = Listen.size() > 1 || !Zaehler.isEmpty();
    // A single list without counts needs no nesting: its condition can stand in the where clause
    // and drop rows, since no other list needs them.
    if (!mehrere) {
        const TWerteListe &l = Listen.first();
        q.sql() << QStringLiteral("select %1 from %2").arg(l.Spalte, Tabelle)
                << (l.Bedingung.isEmpty() ? QString() : QStringLiteral("where ") + l.Bedingung)
                << QStringLiteral("group by %1").arg(l.Spalte);
    } else {
        // Each staged row is wide and costs its reading whatever is asked of it: the rows are
        // read once, grouped by all the lists' texts together (few groups, as files repeat
        // their values), and each group stands for each list's text in turn. Grouped again
        // by list, then by text: each list in the order its own grouping gives. A count is
        // summed per group; the groups of the first list together hold every row.
        QStringList spalten, namen, nummern, werte, summen, aussen;
        for (int i = 0; i < Listen.size(); ++i) {
            const TWerteListe &l = Listen[i];
            namen << QStringLiteral("W%1").arg(i + 1);
            // A row that fails one list's condition may still belong to another, so it stays and
            // yields null for this list alone. With condition A on COUNTRY_STR the first column
            // reads "iif(A, COUNTRY_STR, null) as W1".
            spalten << (l.Bedingung.isEmpty() ? l.Spalte : QStringLiteral("iif(%1, %2, null)").arg(l.Bedingung, l.Spalte))
                           + QStringLiteral(" as ") + namen.last();
            // RDB$DATABASE is Firebird's system table with exactly one row, so each select gives
            // one number and the union gives the rows 1 to n, one per list.
            nummern << QStringLiteral("select %1 as N from RDB$DATABASE").arg(i + 1);
            werte << QStringLiteral("when %1 then %2").arg(i + 1).arg(namen.last());
        }
        for (int i = 0; i < Zaehler.size(); ++i) {
            spalten << QStringLiteral("iif(%1, 1, 0) as Z%2").arg(Zaehler[i]).arg(i + 1);
            summen << QStringLiteral(", sum(Z%1) as Z%1").arg(i + 1);
            aussen << QStringLiteral(", sum(Z%1)").arg(i + 1);
        }
        // The iif columns sit in an inner select so that the grouping can use their short names
        // W1, W2 and so on instead of repeating each expression.
        const QString gruppen = QStringLiteral("select %1%2 from (select %3 from %4) group by %1")
                                    .arg(namen.join(QStringLiteral(", ")), summen.join(QString()), spalten.join(QStringLiteral(", ")), Tabelle);
        // Joining on 1 = 1 repeats each group once per list number, and the case picks that list's
        // text. Two lists with the groups (DE, AT) and (DE, DE) give four rows: 1/DE, 1/DE, 2/AT,
        // 2/DE. The outer grouping leaves 1/DE, 2/AT and 2/DE.
        q.sql() << QStringLiteral("select N, WERT%1 from (select L.N, case L.N %2 end as WERT, G.*")
                       .arg(aussen.join(QString()), werte.join(QLatin1Char(' ')))
                << QStringLiteral("from (%1) G left join (%2) L on 1 = 1)").arg(gruppen, nummern.join(QStringLiteral(" union all ")))
                << QStringLiteral("group by N, WERT");
    }
    // Set to zeros before reading, so an empty staging table still gives one count per condition.
    if (Summen)
        Summen->assign(size_t(Zaehler.size()), 0);
    q.open();
    for (; !q.eof(); q.next()) {
        // N counts from 1 and the vector from 0. The simple query has no N column, so its text
        // stands in column 0 and all its rows belong to the first list.
        const int n = mehrere ? q.fieldByIndex(0).asInteger() : 1;
        gelesen[size_t(n - 1)] << q.fieldByIndex(mehrere ? 1 : 0).asString();
        // Each group comes back once per list and carries its counts each time. With three lists,
        // adding all of them would turn 5 rows into 15, so only the rows of list 1 are added.
        if (Summen && n == 1)
            for (int i = 0; i < Zaehler.size(); ++i)
                (*Summen)[size_t(i)] += q.fieldByIndex(2 + i).asInt64();
    }
    q.close();
    std::map<QString, QStringList> texte;
    for (int i = 0; i < Listen.size(); ++i)
        texte[werteSchluessel(Tabelle, Listen[i])] = gelesen[size_t(i)];
    return texte;
}

// Adds the texts not yet present to the mapping tables, each with its proposed target. The texts
// come from m_werteVorrat if it still holds, otherwise from a new read. The lists in Mitgelesen
// are read along and kept for a later call, but their mapping tables are not touched now.
void TVerarbeitungsVorgang::werteListen(const QString &Tabelle, const QList<TWerteListe> &Listen,
                                        const QList<TWerteListe> &Mitgelesen)
{
    if (Listen.isEmpty())
        return;
    // Texts the table holds already keep their row and target: the list is made again on every
    // change of the kind's tab, and a completed mapping must stay complete.
    std::map<QString, QSet<QString>> vorhanden;
    // Several lists may feed the same mapping table, so the texts it holds are collected once per
    // table, not once per list.
    for (const TWerteListe &l : Listen) {
        if (vorhanden.count(l.Zuordnung))
            continue;
        memtable::MemTable *t = Zuordnungstabelle(l.Zuordnung);
        QSet<QString> &texte = vorhanden[l.Zuordnung];
        for (t->first(); !t->eof(); t->next())
            texte.insert(t->field(QStringLiteral("SOURCEVALUE")).asString());
    }
    const auto schluessel = [&Tabelle](const TWerteListe &l) { return werteSchluessel(Tabelle, l); };
    // The kept texts serve only if they cover every requested list and the write stand has not
    // moved since they were read. The stand is asked for last, when the keys already match.
    bool ausVorrat = m_werteVorrat.stand.has_value();
    for (const TWerteListe &l : Listen)
        ausVorrat = ausVorrat && m_werteVorrat.texte.count(schluessel(l));
    if (ausVorrat) {
        const std::optional<qint64> jetzt = schreibStand();
        ausVorrat = jetzt && *jetzt == *m_werteVorrat.stand;
    }
    std::map<QString, QStringList> frisch;
    // Points at the member itself, so it stays right when m_werteVorrat is assigned anew below.
    const std::map<QString, QStringList> *quelle = &m_werteVorrat.texte;
    if (!ausVorrat) {
        const QList<TWerteListe> alle = Listen + Mitgelesen;
        // The stand is taken before reading. A write that falls between the two then makes the
        // kept texts look outdated and costs a second read; taken afterwards, it could pass old
        // texts off as current.
        const std::optional<qint64> stand = Mitgelesen.isEmpty() ? std::nullopt : schreibStand();
        frisch = werteLesen(Tabelle, alle);
        // Replaces the kept texts as a whole, so only the lists of the latest such pass are
        // available.
        if (stand)
            m_werteVorrat = {stand, std::move(frisch)};
        else
            quelle = &frisch;
    }
    for (const TWerteListe &l : Listen)
        for (const QString &text : quelle->at(schluessel(l))) {
            QSet<QString> &texte = vorhanden[l.Zuordnung];
            // Blank texts get no mapping row; staged rows holding them keep what the default
            // statement gives them. Other texts are stored untrimmed, because the later update
            // compares the staged column with exactly this text.
            if (text.trimmed().isEmpty() || texte.contains(text))
                continue;
            texte.insert(text);
            memtable::MemTable *t = Zuordnungstabelle(l.Zuordnung);
            t->append();
            t->field(QStringLiteral("SOURCEVALUE")).setString(text);
            const QVariant ziel = l.Vorschlag(text);
            // Without a proposal TARGETVALUE is not set, and the row waits for a choice by the
            // user.
            if (ziel.isValid())
                t->field(QStringLiteral("TARGETVALUE")).setValue(ziel);
            t->post();
        }
    // Each table touched goes back to its first row, as reading and appending moved its cursor.
    for (const auto &[name, texte] : vorhanden)
        Zuordnungstabelle(name)->first();
}

// Tells whether no row of the mapping table meets the condition. An empty table therefore counts
// as complete.
bool TVerarbeitungsVorgang::ohneZeile(const QString &Zuordnung, const QString &Bedingung) const
{
    // The query reads the database, not the edit buffer, so a target just being entered has to be
    // posted first or it would still count as missing.
    memtable::MemTable *t = Zuordnungstabelle(Zuordnung);
    if (t->isEditing())
        t->post();
    memtable::MemQuery q(*m_memDb);
    q.sql() << QStringLiteral("select * from ") + Zuordnung + QStringLiteral(" where ") + Bedingung;
    q.open();
    return q.eof();
}

// Carries a target chosen in one table over to the rows with the same source text in the other
// tables. Where a table lacks that text, the update changes nothing, and no row is added.
void TVerarbeitungsVorgang::angleichen(const QStringList &Tabellen, int Ausgang, const QString &QuellWert,
                                       const QString &ZielWert)
{
    // An index outside the list gives an empty name and so a null pointer, in which case there is
    // nothing to post.
    if (memtable::MemTable *t = Zuordnungstabelle(Tabellen.value(Ausgang)); t && t->isEditing())
        t->post();
    for (int i = 0; i < Tabellen.size(); ++i) {
        if (i == Ausgang)
            continue;
        memtable::Statement s(*m_memDb, QStringLiteral("update %1 set TARGETVALUE = ? where SOURCEVALUE = ?").arg(Tabellen[i]));
        s.bind(1, ZielWert);
        s.bind(2, QuellWert);
        s.step();
        // The update went past the open table object, which has to read its rows again to show the
        // new target.
        Zuordnungstabelle(Tabellen[i])->refresh();
    }
}

// ---- ArtTyp -------------------------------------------------------------------------------

void TVerarbeitungsVorgang::ArtTypWertelistenErstellen(TImportDatenArt Art)
{
    if (!istKontakt(Art) && Art != idaProdukte)
        return;
    werteListen(ImportTabellenNamen(Art).ImportTabelle,
                Art == idaProdukte ? QStringLiteral("PRODUCTTYPE_STR") : QStringLiteral("CONTACTKIND_STR"), {},
                QStringLiteral("ArtTypWertezuordnung"), [](const QString &text) {
        // Only the exact texts "1" and "2" are taken over as numbers; " 1" or a word gets no
        // proposal.
        return text == QLatin1String("1") || text == QLatin1String("2") ? QVariant(text.toInt()) : QVariant();
    });
}

bool TVerarbeitungsVorgang::ArtTypWertezuordnungKomplett(TImportDatenArt)
{
    return ohneZeile(QStringLiteral("ArtTypWertezuordnung"), QStringLiteral("TARGETVALUE is null"));
}

// Rebuilds the statements in slot 0. They build on their order: the first gives every row admitted
// by M the default, and the later ones overwrite it where the chosen option applies. The slot is
// cleared before the kind is checked, so an unsuitable kind leaves no old statements behind.
void TVerarbeitungsVorgang::ArtTypWertezuordnungsoptionenVerarbeiten(TImportDatenArt Art, TDatenZuordnungsoptionen o)
{
    auto &liste = vervZuordnungsanweisungen[0];
    liste.clear();
    if (!istKontakt(Art) && Art != idaProdukte)
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    const bool produkte = Art == idaProdukte;
    const QString C = produkte ? QStringLiteral("PRODUCTTYPE") : QStringLiteral("CONTACTKIND");
    const QString S = C + QStringLiteral("_STR");
    const QString M = modusBedingung(Art, C);
    const TGrundEinstellungen *g = AktiveGrundEinstellungen();
    // Starts from 1 for products and 2 for contacts. The basic settings replace it only where they
    // hold a choice, and among contacts only for customers and suppliers; the other contact kinds
    // stay at 2.
    int vorgabe = produkte ? 1 : 2;
    if (g && produkte && g->StandardProduktTyp != ptKeineAngabe)
        vorgabe = int(g->StandardProduktTyp);
    else if (g && Art == idaKunden && g->StandardKundenart != kaKeineAngabe)
        vorgabe = int(g->StandardKundenart);
    else if (g && Art == idaLieferanten && g->StandardLieferantenArt != kaKeineAngabe)
        vorgabe = int(g->StandardLieferantenArt);
    const QString setzen = QStringLiteral("update %1 set %2 = ? where ").arg(T, C);
    liste << anweisung(setzen + M, {vorgabe});
    switch (o.dzoZuordnungsoption) {
    case dzoEingeleseneWerte: {
        memtable::MemTable *t = Zuordnungstabelle(QStringLiteral("ArtTypWertezuordnung"));
        // One statement per mapped text: it tests the _STR column as read and writes the target to
        // the column without the suffix.
        for (t->first(); !t->eof(); t->next())
            liste << anweisung(setzen + QStringLiteral("(%1 = ?) and ").arg(S) + M,
                               {t->field(QStringLiteral("TARGETVALUE")).asInteger(), t->field(QStringLiteral("SOURCEVALUE")).asString()});
        t->first();
        break;
    }
    case dzoAndereFelder:
        // Art - 1 is used as an index into vervDublettenFelder, so the range has to be checked
        // first.
        if (Art >= idaKunden && Art <= idaWebshopBestellungen)
            andereFelderAnweisungen(liste, setzen, M, vervDublettenFelder[Art - 1], o);
        break;
    case dzoDirekteZuordnung:
        // A target that is not a whole number adds nothing, and the default stays.
        if (const auto Z = ganzzahl(o.dzoZielWert))
            liste << anweisung(setzen + M, {*Z});
        break;
    default: break;
    }
}

// ---- Laender ------------------------------------------------------------------------------

namespace {

// The slot conditions of the address rows.
const QString AdressartBedingung[] = {
    QStringLiteral("((ADDRESS_KIND <> 2) and (ADDRESS_KIND <> 3)) or (ADDRESS_KIND is null)"),
    QStringLiteral("(ADDRESS_KIND = 2)"), QStringLiteral("(ADDRESS_KIND = 3)")};

} // namespace

// Tries the text as a two-letter code, then as a three-letter code, then as a country name, and
// returns the code stored for the id found. Different spellings of one country thus lead to the
// same target. Without lookup lists or a match the result is invalid and the row stays open.
QVariant landVorschlag(const QString &text)
{
    const ferolt::lookups::LookupLists *l = nachschlagelisten();
    if (!l)
        return {};
    const auto &laender = l->ksdLaender;
    std::int32_t id = laender.IDZuISOCodeAlpha2Holen(text, spDeutsch);
    if (id <= 0)
        id = laender.IDZuISOCodeAlpha3Holen(text, spDeutsch);
    if (id <= 0)
        id = laender.IDZuBezeichnungHolen(text, spDeutsch);
    return id > 0 ? QVariant(laender.ISOCodeZuIDHolen(id, spDeutsch)) : QVariant();
}

// Addresses have one country column, which AdressartBedingung divides among the three tables by
// ADDRESS_KIND. Contacts have three prefixed columns in each row and need no condition.
QList<TVerarbeitungsVorgang::TWerteListe> TVerarbeitungsVorgang::laenderListen(TImportDatenArt Art) const
{
    QList<TWerteListe> listen;
    if (!istKontakt(Art) && Art != idaAnschriften)
        return listen;
    for (int i = 0; i < 3; ++i) {
        if (Art == idaAnschriften)
            listen << TWerteListe{QStringLiteral("COUNTRY_STR"), AdressartBedingung[i], LaenderTabellen[i], landVorschlag};
        else
            listen << TWerteListe{Praefixe[i] + QStringLiteral("ADDRESS_COUNTRY_STR"), {}, LaenderTabellen[i], landVorschlag};
    }
    return listen;
}

void TVerarbeitungsVorgang::LaenderWertelistenErstellen(TImportDatenArt Art)
{
    // A contact's salutations are read in the same pass: their step usually comes next.
    werteListen(ImportTabellenNamen(Art).ImportTabelle, laenderListen(Art), istKontakt(Art) ? anredenListen(Art) : QList<TWerteListe>{});
}

bool TVerarbeitungsVorgang::LaenderWertezuordnungKomplett(TImportDatenArt, TAnschriftTyp Typ)
{
    // A type outside the three slots has no table and must not hold up the completeness check.
    if (Typ < atHauptAdresse || Typ > atRechnungsAdresse)
        return true;
    return ohneZeile(LaenderTabellen[Typ - 1], QStringLiteral("TARGETVALUE is null"));
}

// Rebuilds the statements in slot 3: the default country for all three address slots first, then
// one statement per mapped text.
void TVerarbeitungsVorgang::LaenderWertezuordnungsoptionenVerarbeiten(TImportDatenArt Art)
{
    auto &liste = vervZuordnungsanweisungen[3];
    liste.clear();
    if (!istKontakt(Art) && Art != idaAnschriften)
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    // Stays invalid if there are no lookup lists or the default country has no two-letter code;
    // the default statements then write null.
    QVariant standard;
    if (const ferolt::lookups::LookupLists *l = nachschlagelisten(); l && !l->ksdLaender.StandardLand().lISOCodeAlpha2.isEmpty())
        standard = l->ksdLaender.StandardLand().lISOCodeAlpha2;
    QString C[3], S[3], Mdef[3], Mwert[3];
    for (int i = 0; i < 3; ++i) {
        const bool anschrift = Art == idaAnschriften;
        C[i] = anschrift ? QStringLiteral("COUNTRY") : Praefixe[i] + QStringLiteral("ADDRESS_COUNTRY");
        S[i] = C[i] + QStringLiteral("_STR");
        Mdef[i] = Mwert[i] = modusBedingung(Art, C[i]);
        if (anschrift && Mdef[i] == QLatin1String("(IMPORT_MODE <> 3)")) {
            // The condition for the first slot contains an "or". Without the brackets its second
            // half would apply regardless of IMPORT_MODE.
            Mdef[i] = Mdef[i] + QStringLiteral(" and (") + AdressartBedingung[i] + QLatin1Char(')');
            Mwert[i] = i == 0 ? QStringLiteral("(IMPORT_MODE <> 3) and (ADDRESS_KIND <> 2) and (ADDRESS_KIND <> 3)")
                              : QStringLiteral("(IMPORT_MODE <> 3) and ") + AdressartBedingung[i];
        } else if (anschrift) {
            Mdef[i] = Mwert[i] = QStringLiteral("(IMPORT_MODE <> 4)");
        }
        // For addresses all three slots write the same COUNTRY column. The defaults are therefore
        // finished in this loop before the first mapping statement; mixed into the next loop, a
        // later default could overwrite a mapped country.
        liste << anweisung(QStringLiteral("update %1 set %2 = ? where ").arg(T, C[i]) + Mdef[i], {standard});
    }
    for (int i = 0; i < 3; ++i) {
        memtable::MemTable *t = Zuordnungstabelle(LaenderTabellen[i]);
        for (t->first(); !t->eof(); t->next())
            liste << anweisung(QStringLiteral("update %1 set %2 = ? where (%3 = ?) and ").arg(T, C[i], S[i]) + Mwert[i],
                               {t->field(QStringLiteral("TARGETVALUE")).value(), t->field(QStringLiteral("SOURCEVALUE")).asString()});
        t->first();
    }
}

void TVerarbeitungsVorgang::LaenderzuordnungenAngleichen(TAnschriftTyp Typ, const QString &QuellWert, const QString &ZielWert)
{
    if (Typ >= atHauptAdresse && Typ <= atRechnungsAdresse)
        angleichen(LaenderTabellen, Typ - 1, QuellWert, ZielWert);
}

// ---- KontaktBriefanreden ------------------------------------------------------------------

void TVerarbeitungsVorgang::KontaktBriefanredenWertelistenErstellen(TImportDatenArt Art)
{
    if (!istKontakt(Art))
        return;
    werteListen(ImportTabellenNamen(Art).ImportTabelle, QStringLiteral("SALUTATORY_ADDRESS_STR"), {},
                QStringLiteral("KontaktBriefanredenWertezuordnung"), briefanredeVorschlag);
}

bool TVerarbeitungsVorgang::KontaktBriefanredenWertezuordnungKomplett(TImportDatenArt)
{
    // Here the target "-" marks an open row, unlike the other completeness checks in this unit,
    // which look for null.
    return ohneZeile(QStringLiteral("KontaktBriefanredenWertezuordnung"), QStringLiteral("TARGETVALUE = '-'"));
}

// Rebuilds the statements in slot 6. The first empties the letter salutation, so each row that no
// later statement reaches ends up with null.
void TVerarbeitungsVorgang::KontaktBriefanredenWertezuordnungsoptionenVerarbeiten(TImportDatenArt Art, TDatenZuordnungsoptionen o)
{
    auto &liste = vervZuordnungsanweisungen[6];
    liste.clear();
    if (!istKontakt(Art))
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    const QString M = modusBedingung(Art, QStringLiteral("SALUTATORY_ADDRESS"));
    const QString setzen = QStringLiteral("update %1 set SALUTATORY_ADDRESS = ? where ").arg(T);
    liste << anweisung(setzen + M, {QVariant()});
    if (o.dzoZuordnungsoption == dzoEingeleseneWerte) {
        memtable::MemTable *t = Zuordnungstabelle(QStringLiteral("KontaktBriefanredenWertezuordnung"));
        for (t->first(); !t->eof(); t->next())
            if (!t->field(QStringLiteral("TARGETVALUE")).asString().isEmpty())
                liste << anweisung(setzen + QStringLiteral("(SALUTATORY_ADDRESS_STR = ?) and ") + M,
                                   {t->field(QStringLiteral("TARGETVALUE")).asString(), t->field(QStringLiteral("SOURCEVALUE")).asString()});
        t->first();
    } else if (o.dzoZuordnungsoption == dzoDirekteZuordnung && !o.dzoZielWert.isEmpty()) {
        // The word "null" in any case is a way to ask for an empty column and is bound as null,
        // not as text.
        const bool null = o.dzoZielWert.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
        liste << anweisung(setzen + M, {null ? QVariant() : QVariant(o.dzoZielWert)});
    }
}

// ---- AnsprechpartnerAnreden ---------------------------------------------------------------

QList<TVerarbeitungsVorgang::TWerteListe> TVerarbeitungsVorgang::anredenListen(TImportDatenArt Art) const
{
    QList<TWerteListe> listen;
    if (!istKontakt(Art) && Art != idaAnsprechpartner)
        return listen;
    const auto vorschlag = [](const QString &text) {
        const ferolt::lookups::LookupLists *l = nachschlagelisten();
        if (!l)
            return QVariant();
        // The text is looked up first as the name of a salutation, then as its number. The
        // proposal is the name belonging to the id, so both ways end in the spelling of the lookup
        // list.
        std::int32_t id = l->ksdAnreden.IDZuBezeichnung(text);
        if (id <= 0)
            id = l->ksdAnreden.IDalsZahlZuIDalsText(text);
        return id > 0 ? QVariant(l->ksdAnreden.BezeichnungZuID(id)) : QVariant();
    };
    // A contact person has one salutation, so only the first of the three tables is filled.
    if (Art == idaAnsprechpartner)
        return {TWerteListe{QStringLiteral("SALUTATION_STR"), {}, AnredenTabellen[0], vorschlag}};
    for (int i = 0; i < 3; ++i)
        listen << TWerteListe{Praefixe[i] + QStringLiteral("PERSON_SALUTATION_STR"), {}, AnredenTabellen[i], vorschlag};
    return listen;
}

void TVerarbeitungsVorgang::AnsprechpartnerAnredenWertelistenErstellen(TImportDatenArt Art)
{
    // The counterpart of LaenderWertelistenErstellen: whichever of the two steps runs first reads
    // for both, and the second takes its texts from m_werteVorrat if nothing was written in
    // between.
    werteListen(ImportTabellenNamen(Art).ImportTabelle, anredenListen(Art), istKontakt(Art) ? laenderListen(Art) : QList<TWerteListe>{});
}

bool TVerarbeitungsVorgang::AnsprechpartnerAnredenWertezuordnungKomplett(TImportDatenArt, TAnsprechpartnerTyp Typ)
{
    if (Typ < aptHauptAnsprechpartner || Typ > aptRechnungsAnsprechpartner)
        return true;
    return ohneZeile(AnredenTabellen[Typ - 1], QStringLiteral("TARGETVALUE is null"));
}

// Rebuilds the statements in slot 9 in three stages: defaults for salutation, letter salutation
// and gender, then the mapped salutations, then the values derived from them. The last stage tests
// the column the second one fills, so the order must be kept.
void TVerarbeitungsVorgang::AnsprechpartnerAnredenWertezuordnungsoptionenVerarbeiten(TImportDatenArt Art)
{
    auto &liste = vervZuordnungsanweisungen[9];
    liste.clear();
    if (!istKontakt(Art) && Art != idaAnsprechpartner)
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    const bool personen = Art == idaAnsprechpartner;
    const int anzahlSlots = personen ? 1 : 3;
    // Gives SALUTATION for contact persons and, for slot 1 of a contact, DEL_PERSON_SALUTATION.
    const auto spalte = [&](int i, const char *name) {
        return personen ? QString::fromLatin1(name) : Praefixe[i] + QStringLiteral("PERSON_") + QString::fromLatin1(name);
    };
    const char *anrede = "SALUTATION";
    // The letter salutation column has a shorter name in the prefixed contact slots than in the
    // contact persons' table.
    const char *brief = personen ? "SALUTATORY_ADDRESS" : "SALUTAT_ADDRESS";
    const char *geschlecht = "GENDER";
    // Every statement of a slot tests the slot's salutation column: the letter salutation and
    // the gender follow from the salutation read.
    const auto vorgabe = [&](const char *name, const QVariant &wert) {
        for (int i = 0; i < anzahlSlots; ++i)
            liste << anweisung(QStringLiteral("update %1 set %2 = ? where ").arg(T, spalte(i, name)) + modusBedingung(Art, spalte(i, anrede)),
                               {wert});
    };
    vorgabe(anrede, QVariant());
    vorgabe(brief, QVariant());
    vorgabe(geschlecht, 0);
    // These words are compared with the salutation the mapping has written, so they must match the
    // targets exactly. Any other target gets no derived values and keeps the defaults.
    const QString herr = QStringLiteral("Herr"), frau = QStringLiteral("Frau"), familie = QStringLiteral("Familie");
    // Bound as it stands; nothing here replaces it with a name.
    const QString nachname = QStringLiteral("{Nachname}");
    for (int i = 0; i < anzahlSlots; ++i) {
        memtable::MemTable *t = Zuordnungstabelle(AnredenTabellen[i]);
        const QString C = spalte(i, anrede), S = C + QStringLiteral("_STR");
        const QString M = modusBedingung(Art, C);
        bool zeilen = false;
        for (t->first(); !t->eof(); t->next(), zeilen = true)
            liste << anweisung(QStringLiteral("update %1 set %2 = ? where (%3 = ?) and ").arg(T, C, S) + M,
                               {t->field(QStringLiteral("TARGETVALUE")).value(), t->field(QStringLiteral("SOURCEVALUE")).asString()});
        t->first();
        // Without mapping rows the salutation is null throughout the slot after the default, so
        // the derived statements would find no row.
        if (!zeilen)
            continue;
        const QString B = spalte(i, brief), G = spalte(i, geschlecht);
        // A target salutation with the letter salutation and gender number that follow from it.
        struct Abgeleitet
        {
            QString anrede, briefanrede;
            int geschlecht;
        };
        QList<Abgeleitet> abgeleitet{{herr, QStringLiteral("Sehr geehrter Herr ") + nachname, 1},
                                     {frau, QStringLiteral("Sehr geehrte Frau ") + nachname, 2}};
        // A family is no contact person of its own.
        if (!personen)
            abgeleitet << Abgeleitet{familie, QStringLiteral("Sehr geehrte Familie ") + nachname, 0};
        // If "Mr" is mapped to "Herr", the row now holds "Herr" and gets "Sehr geehrter Herr
        // {Nachname}". The test for null in the _STR column limits this to rows for which the
        // import file gave no letter salutation of their own.
        for (const Abgeleitet &a : abgeleitet)
            liste << anweisung(QStringLiteral("update %1 set %2 = ? where (%3 = ?) and (%2_STR is null) and ").arg(T, B, C) + M,
                               {a.briefanrede, a.anrede});
        // Works the same way for the gender, giving 1, 2 or 0, and only where none was read.
        for (const Abgeleitet &a : abgeleitet)
            liste << anweisung(QStringLiteral("update %1 set %2 = ? where (%3 = ?) and (%2_STR is null) and ").arg(T, G, C) + M,
                               {a.geschlecht, a.anrede});
    }
}

void TVerarbeitungsVorgang::AnsprechpartnerAnredenzuordnungenAngleichen(TAnsprechpartnerTyp Typ, const QString &QuellWert,
                                                                        const QString &ZielWert)
{
    // Typ - 1 is the slot the change came from, which angleichen leaves out; types outside the
    // three slots do nothing.
    if (Typ >= aptHauptAnsprechpartner && Typ <= aptRechnungsAnsprechpartner)
        angleichen(AnredenTabellen, Typ - 1, QuellWert, ZielWert);
}
