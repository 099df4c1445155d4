/*
 * Takes the staged rows of an import, held in the SYS_IMPORT_ tables, through the steps before
 * they reach the target tables: counting, duplicate search, number check, and linking persons,
 * addresses and prices to existing records. The row passes go through ImportZeilenBearbeiten,
 * which reads a staging table in ID order, hands each row to a step callback and writes the
 * changed columns back in grouped updates. TVerarbeitungsVorgang carries the state between steps:
 * transaction, options, current data set, reference IDs, numbers given out and reasons for
 * rejected rows. Order matters: DatensatzreferenzOeffnen must run before the assignment methods,
 * and NummernPruefenBzwNeuVergeben must fill the list that NummernEintragen later stores.
 * ImportSkriptAusfuehren runs the statements collected in vervIB_Script.
 */
#include "uUN_Datenverarbeitung.h"

#include "uUN_Dublettenbehandlung.h"
#include "uUN_ImportTabellen.h"
#include "uUN_Importlog.h"
#include "Zwischenstand.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/CheckPickList.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/DbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include <QDateTime>
#include <algorithm>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <limits>
#include <map>
#include <optional>

using ferolt::documents::TNummernKreis;

namespace {

QString artText(TImportDatenArt art)
{
    QString text;
    ImportDatenArtZuText(art, text);
    return text;
}

// The second line of the counts and queries of a kind: its contact or price type.
QString artBedingung(TImportDatenArt art)
{
    // The brackets belong to the result: datenmengeWaehlen cuts off the first and last character,
    // and werteAusZwischenstand and DublettensucheDurchfuehren compare the whole text. A kind
    // without a condition gives an empty string, which callers must test before they put an "and"
    // in front of it.
    switch (art) {
    case idaKunden: return QStringLiteral("(CONTACTTYPE = 1)");
    case idaLieferanten: return QStringLiteral("(CONTACTTYPE = 2)");
    case idaEKPreise: return QStringLiteral("(PRICETYPE = 1)");
    case idaVKPreise: return QStringLiteral("(PRICETYPE = 2)");
    default: return {};
    }
}

// Relies on the order of the enumerators: each kind from idaProdukte to idaVKPreise is numbered by
// product, and any other value gets CONTACTNO. A new kind placed inside that range would silently
// take the product number.
QString nummernSpalte(TImportDatenArt art)
{
    return art >= idaProdukte && art <= idaVKPreise ? QStringLiteral("PRODUCTNO") : QStringLiteral("CONTACTNO");
}

// Makes "K-10" and "k-10" the same key. The sets and hashes of numbers here are both filled and
// searched through this function; a lookup with the plain text would miss numbers that differ only
// in case.
QString gefaltet(const QString &nummer) { return nummer.toCaseFolded(); }

// The transaction's own connection comes first, so a statement runs on the connection its
// transaction belongs to. The company context is asked only when there is no transaction or it has
// no connection.
db::FbConnection *verbindung(db::FbTransaction *t)
{
    return t && t->connection() ? t->connection() : companycontext::require(t).connection;
}

} // namespace

// Positions count the shared columns first and the row's own extra columns after them: with 3
// shared columns the second extra one stands at 3 + 1 = 4. A shared column wins over an extra one
// of the same name, and -1 means the row has neither.
qsizetype TImportZeile::Stelle(const QString &Spalte) const
{
    const qsizetype n = Spalten ? Spalten->Namen.size() : 0;
    if (const qsizetype i = Spalten ? Spalten->Stelle(Spalte) : -1; i >= 0)
        return i;
    const qsizetype z = Zusatz.indexOf(Spalte);
    return z < 0 ? -1 : n + z;
}

// The value is static, so a reference to it stays valid after the call and can stand for a column
// that a row lacks.
const QVariant &TImportZeile::leer()
{
    static const QVariant nichts;
    return nichts;
}

// The reverse of Stelle(): positions below the number of shared columns come from the shared list,
// the rest from Zusatz. The position must be valid, since at() does not accept -1 or a value past
// the end.
QString TImportZeile::name(qsizetype Stelle) const
{
    const qsizetype n = Spalten ? Spalten->Namen.size() : 0;
    return Stelle < n ? Spalten->Namen.at(Stelle) : Zusatz.at(Stelle - n);
}

void TImportZeile::Setzen(qsizetype Stelle, const QVariant &Wert)
{
    QVariant &alt = Werte[Stelle];
    // The null state is compared as well, because in Qt a null text and an empty text are equal by
    // value. Without that test a change from null to "" would be dropped. An unchanged value
    // leaves Geaendert alone, so the row causes no write for it.
    if (alt.isNull() == Wert.isNull() && alt == Wert)
        return;
    alt = Wert;
    const QString spalte = name(Stelle);
    // Each column is listed once, in the order of its first change. TZeilenSchreiber compares this
    // list including its order, so steps that set the same columns in the same order from row to
    // row get longer runs and fewer updates.
    if (!Geaendert.contains(spalte))
        Geaendert << spalte;
}

// A column the row does not have yet is added and marked as changed, so it goes into the update
// like a column that was read. The name must therefore be a real column of the staging table.
void TImportZeile::Setzen(const QString &Spalte, const QVariant &Wert)
{
    const qsizetype i = Stelle(Spalte);
    if (i >= 0)
        return Setzen(i, Wert);
    Einfuegen(Spalte, Wert);
    Geaendert << Spalte;
}

// Unlike Setzen(), this does not touch Geaendert: a value put in here can be read by the steps
// that follow, but does not by itself reach the database.
void TImportZeile::Einfuegen(const QString &Spalte, const QVariant &Wert)
{
    const qsizetype i = Stelle(Spalte);
    if (i >= 0) {
        Werte[i] = Wert;
        return;
    }
    // Werte can be shorter than the list of names, for instance in a row that has columns but no
    // values yet. It is filled up with nulls first, so that the new value lands at the position of
    // its name: with 3 shared columns and no extra one, at position 3.
    Werte.resize((Spalten ? Spalten->Namen.size() : 0) + Zusatz.size());
    Zusatz << Spalte;
    Werte << Wert;
}

void ModusZaehlen(TModusAnzahl &Anzahl, const QVariant &Modus)
{
    // A row without a mode is counted under the empty key, apart from rows whose mode is the
    // number 0.
    ++Anzahl[Modus.isNull() ? std::nullopt : std::optional<qint64>(Modus.toLongLong())];
}

// Looks the column positions up once and gives the same list for each following row with the same
// layout, which spares a name search per row and column. The returned reference holds until the
// next call, which may refill the list.
const QList<qsizetype> &TZeilenStellen::Fuer(const TImportZeile &Zeile)
{
    // The layout is compared by identity, not by content. A row with extra columns of its own is
    // looked up afresh, as those can differ from row to row although the shared layout is the
    // same.
    if (m_gefunden && Zeile.Spalten == m_aufbau && Zeile.Zusatz.isEmpty())
        return m_stellen;
    m_stellen.clear();
    for (const QString &s : std::as_const(m_spalten))
        m_stellen << Zeile.Stelle(s);
    m_aufbau = Zeile.Spalten;
    m_gefunden = m_aufbau && Zeile.Zusatz.isEmpty();
    return m_stellen;
}

// Values are kept flat, row after row in the order of Spalten: with n columns, column s of row r
// stands at r * n + s. The other methods of this type compute their positions this way, so a row
// must add exactly one value per column.
void TZeilenStand::Aufnehmen(const TImportZeile &Zeile)
{
    // The cached positions belong to one list of names; when Spalten has been changed since the
    // last row, they are built anew.
    if (m_stellen.Spalten() != Spalten)
        m_stellen = TZeilenStellen(Spalten);
    for (const qsizetype i : m_stellen.Fuer(Zeile))
        Werte << Zeile.Wert(i);
}

// To be asked before ZeilenAbgeben(), which takes the position of each wanted column without
// testing that it was found. The comparison is case-sensitive.
bool TZeilenStand::Haelt(const QStringList &Gesucht) const
{
    for (const QString &s : Gesucht)
        if (!Spalten.contains(s))
            return false;
    return true;
}

// Turns the flat values back into rows with the wanted columns and positions counted from 1. The
// rows must have been taken in ID order if the caller, like ImportZeilenBearbeiten, writes them by
// ID ranges.
QList<TImportZeile> TZeilenStand::ZeilenAbgeben(const std::shared_ptr<const TZeilenSpalten> &Gesucht)
{
    QList<qsizetype> stellen;
    for (const QString &s : Gesucht->Namen)
        stellen << Spalten.indexOf(s);
    QList<TImportZeile> zeilen;
    zeilen.reserve(Anzahl());
    for (qsizetype i = 0; i < Anzahl(); ++i) {
        TImportZeile z;
        z.Position = qint32(i + 1);
        z.Spalten = Gesucht;
        z.Werte.reserve(stellen.size());
        // The values are moved, not copied, so a column may be wanted only once;
        // ImportZeilenSpalten sees to that by dropping repeated names.
        for (const qsizetype s : std::as_const(stellen))
            z.Werte << std::move(Werte[i * Spalten.size() + s]);
        zeilen << std::move(z);
    }
    // The moved values are used up. The list is cleared so that it counts no rows any more: what
    // was kept can be given away a single time.
    Werte.clear();
    return zeilen;
}

TModusAnzahl TZeilenStand::Modi() const
{
    TModusAnzahl modi;
    // Without an IMPORT_MODE column the position is -1, the loop does not start and the counts
    // stay empty.
    const qsizetype m = Spalten.indexOf(QStringLiteral("IMPORT_MODE"));
    for (qsizetype i = 0; m >= 0 && i < Anzahl(); ++i)
        ModusZaehlen(modi, Werte.at(i * Spalten.size() + m));
    return modi;
}

// Collects ID ranges that cover each row whose value in Spalte is one of the wanted ones. Ranges
// may also cover rows in between that do not match, so a statement using them still needs its own
// condition. Both ID and Spalte must be among the kept columns, and the rows must stand in ID
// order.
QList<QPair<qint64, qint64>> TZeilenStand::Bereiche(const QString &Spalte, const QList<qint64> &Gesucht) const
{
    // A statement per range and per statement costs about as much as reading this many rows.
    constexpr qsizetype Luecke = 16;
    // The first range takes in all IDs up to 0. The walks read only IDs above 0, so such rows are
    // not among the kept ones and must be covered without being known.
    QList<QPair<qint64, qint64>> bereiche{{std::numeric_limits<qint32>::min(), 0}};
    const qsizetype n = Spalten.size(), id = Spalten.indexOf(QStringLiteral("ID")), s = Spalten.indexOf(Spalte);
    qsizetype letzte = -1;
    for (qsizetype i = 0; i < Anzahl(); ++i) {
        const QVariant &w = Werte.at(i * n + s);
        if (w.isNull() || !Gesucht.contains(w.toLongLong()))
            continue;
        const qint64 zeile = Werte.at(i * n + id).toLongLong();
        // The gap is measured in rows, not in IDs. Hits in rows 0, 10 and 40 with the IDs 5, 15
        // and 45 give the ranges 5 to 15 (10 rows apart, within 16) and 45 to 45 (30 rows apart).
        if (letzte >= 0 && i - letzte <= Luecke)
            bereiche.last().second = zeile;
        else
            bereiche.append({zeile, zeile});
        letzte = i;
    }
    return bereiche;
}

namespace {

// Tells whether a value can take part in the "ID plus offset" form. A number held as text or as a
// floating-point value does not count, so such a column can only stay the same throughout a run or
// end it.
bool ganzzahlig(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UShort:
        return !v.isNull();
    default:
        return false;
    }
}

// The values of a change given ahead that the statement names: it may use only some columns.
void vorabBinden(db::DataSet &q, const TZeilenAenderung &a)
{
    for (const auto &[name, wert] : a.Parameter)
        if (db::Param *p = q.findParam(name))
            p->setValue(wert);
}

// The written rows of ImportZeilenBearbeiten in runs: rows next to each other in ID order whose
// changed columns are the same, each column with one value for all or the row's ID plus one
// offset for all (new keys drawn in a block), go in one update over their ID range. No other
// row read lies in that range, so only they match; a run stays short, as a statement keeps a
// copy of every wide row it changes until it ends.
class TZeilenSchreiber
{
public:
    // The change given ahead is kept as a pointer and read again whenever a new form of update is
    // built, so it must live as long as the writer.
    TZeilenSchreiber(db::FbConnection *c, db::FbTransaction *t, const QString &tabelle, const QString &bedingung,
                     const TZeilenAenderung *vorab)
        : m_c(c), m_t(t), m_tabelle(tabelle), m_bedingung(bedingung), m_vorab(vorab)
    {
    }

    // Whether a statement has changed rows yet.
    bool geschrieben() const { return m_geschrieben; }

    // Adds a row to the open run, or writes that run first when the row does not fit. The rows
    // must come in rising ID order, because the run is later written by its first and last ID. The
    // row needs its ID column, and the last run stays unwritten until abschliessen() is called.
    void schreiben(const TImportZeile &z)
    {
        const qint64 id = z.Zahl(QStringLiteral("ID"));
        // One list for every row: a run's rows rarely need a fresh one.
        QList<QVariant> &werte = m_werte;
        werte.clear();
        for (const QString &s : z.Geaendert)
            werte << z.Wert(s);
        // Three things end a run: another list of changed columns, a value that fits neither the
        // constant nor the offset, or 512 rows already collected. The row that did not fit then
        // starts the next run.
        if (!m_ids.isEmpty() && !(z.Geaendert == m_spalten && passt(id, werte) && m_ids.size() < HoechstZeilen))
            abschliessen();
        if (m_ids.isEmpty()) {
            m_spalten = z.Geaendert;
            m_erste = werte;
            m_versatz.clear();
        } else if (m_ids.size() == 1) {
            // The second row decides for each column how the run goes on: an equal value makes it
            // a constant, a different one an offset from the ID. passt() has already made sure
            // that the offset works out.
            for (int i = 0; i < werte.size(); ++i)
                m_versatz << !gleich(werte[i], m_erste[i]);
        }
        m_ids << id;
    }

    // The open run is written; also at the end.
    void abschliessen()
    {
        // An empty run is no error, so the method can be called after each untouched row and once
        // more at the end.
        if (m_ids.isEmpty())
            return;
        // A run of one row has no m_versatz entries, as these come with the second row. Each
        // access to that list is therefore guarded by this flag.
        const bool einzeln = m_ids.size() == 1;
        QStringList set;
        for (int i = 0; i < m_spalten.size(); ++i)
            set << m_spalten[i] + (!einzeln && m_versatz[i] ? QStringLiteral(" = ID + :P%1") : QStringLiteral(" = :P%1")).arg(i);
        // The set clause itself is the key of the prepared update, with a mark for the range form.
        // The columns of the change given ahead can be left out of it: they are the same for the
        // whole writer and follow from the column list already in the key.
        QString schluessel = set.join(QStringLiteral(", "));
        if (!einzeln)
            schluessel += QStringLiteral(" /range");
        Anweisung &a = m_anweisungen[schluessel];
        auto &w = a.q;
        if (!w) {
            // The change given ahead goes into the same write, where the step set no value.
            QString wo;
            if (m_vorab) {
                for (int i = 0; i < m_vorab->Spalten.size(); ++i)
                    if (!m_spalten.contains(m_vorab->Spalten[i], Qt::CaseInsensitive))
                        set << m_vorab->Spalten[i] + QStringLiteral(" = ") + m_vorab->Werte[i];
                // A run without changed columns only carries the change given ahead, so it is
                // limited to the rows on which that change has an effect. Without such a change an
                // empty column list does not get here: ImportZeilenBearbeiten ends the run instead
                // of passing the row on.
                if (m_spalten.isEmpty())
                    wo = QStringLiteral(" and (") + m_vorab->Geaendert() + QLatin1Char(')');
            }
            w = std::make_unique<db::FbQuery>(m_c, m_t);
            w->sql() << QStringLiteral("update ") + m_tabelle + QStringLiteral(" set ") + set.join(QStringLiteral(", "));
            if (einzeln)
                w->sql() << QStringLiteral("where (ID = :ZEILEN_ID)") + wo;
            else
                w->sql() << QStringLiteral("where (ID between :ZEILEN_VON and :ZEILEN_BIS) and (ID > 0)")
                                + (m_bedingung.isEmpty() ? QString() : QStringLiteral(" and ") + m_bedingung) + wo;
            w->prepare();
            // The change given ahead is the same for every run: bound once, its parameters keep it.
            if (m_vorab)
                vorabBinden(*w, *m_vorab);
            // The parameters are looked up by name once per form; later runs of the same form only
            // set values through these pointers.
            for (int i = 0; i < m_spalten.size(); ++i)
                a.werte << &w->param(QStringLiteral("P%1").arg(i));
            a.von = &w->param(einzeln ? QStringLiteral("ZEILEN_ID") : QStringLiteral("ZEILEN_VON"));
            if (!einzeln)
                a.bis = &w->param(QStringLiteral("ZEILEN_BIS"));
        }
        // For an offset column the difference is bound, not the value. If the rows 10, 11 and 12
        // get the keys 500, 501 and 502, the statement says "= ID + :P" with 500 - 10 = 490 and
        // gives each row its own key.
        for (int i = 0; i < m_spalten.size(); ++i)
            a.werte[i]->setValue(!einzeln && m_versatz[i] ? QVariant(m_erste[i].toLongLong() - m_ids.first()) : m_erste[i]);
        a.von->setValue(m_ids.first());
        if (a.bis)
            a.bis->setValue(m_ids.last());
        w->execute();
        // Set only after the statement has run. If the first one fails, the flag is still false
        // and ImportZeilenBearbeiten can report that nothing was written.
        m_geschrieben = true;
        m_ids.clear();
    }

private:
    static constexpr int HoechstZeilen = 512;

    static bool gleich(const QVariant &a, const QVariant &b) { return a.isNull() == b.isNull() && a == b; }

    // Checks a row against the open run without changing anything. With no changed columns it
    // fits, so rows that only take the change given ahead join up.
    bool passt(qint64 id, const QList<QVariant> &werte) const
    {
        for (int i = 0; i < werte.size(); ++i) {
            // While the run has one row, each column is still open: a differing value is tried as
            // an offset. From the second row on the choice is fixed, so 7, 7, 8 ends the run at
            // the 8 even though 7 and 8 alone could have been an offset.
            const bool versatz = m_ids.size() == 1 ? !gleich(werte[i], m_erste[i]) : m_versatz[i];
            if (!versatz) {
                if (!gleich(werte[i], m_erste[i]))
                    return false;
                continue;
            }
            // The offset stays a 32-bit number, as the ID it is added to.
            if (!ganzzahlig(werte[i]) || !ganzzahlig(m_erste[i]))
                return false;
            // The offset is measured from the first row and must be the same for each further one.
            // With ID 10 holding 500 it is 490; ID 12 with 502 fits, ID 12 with 501 gives 489 and
            // ends the run.
            const qint64 d = m_erste[i].toLongLong() - m_ids.first();
            if (werte[i].toLongLong() - id != d || d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
                return false;
        }
        return true;
    }

    db::FbConnection *m_c;
    db::FbTransaction *m_t;
    QString m_tabelle, m_bedingung;
    const TZeilenAenderung *m_vorab;
    bool m_geschrieben = false;
    // A prepared update per form, with its parameters found once.
    struct Anweisung
    {
        std::unique_ptr<db::FbQuery> q;
        QList<db::Param *> werte;
        db::Param *von = nullptr, *bis = nullptr;
    };
    std::map<QString, Anweisung> m_anweisungen;
    QStringList m_spalten;
    QList<QVariant> m_erste, m_werte;
    QList<bool> m_versatz;
    QList<qint64> m_ids;
};

} // namespace

// Puts ID in front, whether or not the caller named it, and drops repeated names. The passes rely
// on that: the writer reads the ID from each row, and ZeilenAbgeben() needs each name once.
TZeilenSpalten ImportZeilenSpalten(const QStringList &Spalten)
{
    TZeilenSpalten s{{QStringLiteral("ID")}};
    for (const QString &c : Spalten)
        if (!s.Namen.contains(c))
            s.Namen << c;
    return s;
}

// Walks the rows with an ID above 0 and lets Schritt change them; Vorlauf, if given, sees all rows
// of the condition before the first step. Returns false when Vorlauf refuses, or when a database
// error comes up with a change given ahead before anything was written; in both cases no row has
// been changed. Other errors are thrown. Stand can replace the reading, Uebrige is told of rows
// outside the condition before they are written.
bool ImportZeilenBearbeiten(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Bedingung,
                            const QStringList &Spalten, const std::function<void(TImportZeile &)> &Schritt,
                            const std::function<bool(QList<TImportZeile> &)> &Vorlauf, const TZeilenAenderung *Vorab,
                            TZeilenStand *Stand, const std::function<void(const TImportZeile &)> &Uebrige)
{
    db::FbConnection *c = verbindung(Transaktion);
    const auto spalten = std::make_shared<const TZeilenSpalten>(ImportZeilenSpalten(Spalten));
    const QStringList &liste = spalten->Namen;
    // With a change given ahead the step reads each column as that change leaves it, and every
    // row is walked: those outside the condition take only that change, in the same runs.
    QStringList auswahl;
    for (const QString &s : liste) {
        const qsizetype i = Vorab ? Vorab->Spalten.indexOf(s.toUpper()) : -1;
        auswahl << (i < 0 ? s : QStringLiteral("(%1) as %2").arg(Vorab->Werte[i], s));
    }
    const QString dabei = QStringLiteral("ZEILE_DABEI");
    // This mark is the last column of the select, after those of the list. It is therefore read at
    // index liste.size() and does not become part of the row.
    if (Vorab)
        auswahl << QStringLiteral("iif(%1, 1, 0) as %2").arg(Bedingung.isEmpty() ? QStringLiteral("1 = 1") : Bedingung, dabei);
    db::FbCursor q(c, Transaktion);
    // The order by ID is needed, not cosmetic: the writer joins neighbouring rows into ID ranges.
    // With a change given ahead the condition is missing from the where clause, since the rows
    // outside it are walked too.
    q.sql() << QStringLiteral("select ") + auswahl.join(QStringLiteral(", ")) << QStringLiteral("from ") + Tabelle
            << QStringLiteral("where (ID > 0)") + (Bedingung.isEmpty() || Vorab ? QString() : QStringLiteral(" and ") + Bedingung)
            << QStringLiteral("order by ID");
    if (Vorab)
        vorabBinden(q, *Vorab);
    // Without a change given ahead the writer gets the condition, because an ID range may span
    // rows that the select did not return. With one, each row above 0 is walked and handed over,
    // so a range holds no unknown row.
    TZeilenSchreiber schreiber(c, Transaktion, Tabelle, Vorab ? QString() : Bedingung, Vorab);
    const auto bearbeiten = [&](TImportZeile &zeile) {
        Schritt(zeile);
        // A row left as it was ends the run: the range of a run must hold no row it leaves.
        if (zeile.Geaendert.isEmpty() && !Vorab)
            schreiber.abschliessen();
        else
            schreiber.schreiben(zeile);
    };
    // The select's columns stand in the rows' order.
    const auto lesen = [&](TImportZeile &zeile, qint32 position) {
        // The same row object may be used for the whole table, so the extra columns and the change
        // list of the row before are removed here. Otherwise the next row would write columns it
        // did not change.
        zeile.Position = position;
        zeile.Spalten = spalten;
        zeile.Zusatz.clear();
        zeile.Geaendert.clear();
        zeile.Werte.resize(liste.size());
        for (qsizetype i = 0; i < liste.size(); ++i)
            zeile.Werte[i] = q.fieldByIndex(int(i)).value();
    };
    // Rows a walk kept as it left them need no reading of the wide rows. With a change given
    // ahead only when no row lies outside the condition and the change leaves the columns read.
    const auto vorabNennt = [&] {
        for (const QString &s : liste)
            if (Vorab->Spalten.contains(s, Qt::CaseInsensitive))
                return true;
        return false;
    };
    // Kept rows are used only if they come from the same table with the same condition and hold
    // each wanted column. Otherwise the pointer is dropped and the rows are read from the table,
    // so unsuitable kept rows cost time but do not alter the result.
    if (Stand && ((Vorab && (!Stand->Alle || vorabNennt())) || Stand->Tabelle.compare(Tabelle, Qt::CaseInsensitive) != 0
                  || Stand->Bedingung != Bedingung || !Stand->Haelt(liste)))
        Stand = nullptr;
    try {
        if (Stand || Vorlauf) {
            // Every row is read before the first step: one pass serves both. With Vorab the rows
            // outside the condition wait aside, each before the row of the condition it preceded.
            QList<TImportZeile> zeilen;
            QList<std::pair<qsizetype, TImportZeile>> uebrige;
            if (Stand) {
                zeilen = Stand->ZeilenAbgeben(spalten);
            } else {
                q.open();
                // Only rows of the condition are counted, so positions in messages and progress
                // match the number of rows the step sees, not the place in the table.
                for (qint32 position = 1; !q.eof(); q.next()) {
                    TImportZeile zeile;
                    lesen(zeile, position);
                    if (Vorab && q.fieldByIndex(int(liste.size())).asInteger() == 0) {
                        // The number stored with the row is how many rows of the condition came
                        // before it. For A inside, X outside and B inside, X gets 1 and is later
                        // written just before B, which keeps the ID order the writer needs.
                        uebrige.append({zeilen.size(), std::move(zeile)});
                        continue;
                    }
                    ++position;
                    zeilen << std::move(zeile);
                }
                q.close();
            }
            // Runs before the first write, so a refusal leaves the table as it was. The list can
            // be changed here, as the steps then work on these same rows.
            if (Vorlauf && !Vorlauf(zeilen))
                return false;
            qsizetype u = 0;
            // Goes one past the last row on purpose: the extra turn writes the rows outside the
            // condition that follow the last row inside it.
            for (qsizetype i = 0; i <= zeilen.size(); ++i) {
                for (; u < uebrige.size() && uebrige[u].first == i; ++u) {
                    if (Uebrige)
                        Uebrige(uebrige[u].second);
                    schreiber.schreiben(uebrige[u].second);
                }
                if (i < zeilen.size())
                    bearbeiten(zeilen[i]);
            }
        } else {
            q.open();
            // One row for all: its lists keep their room from row to row.
            TImportZeile zeile;
            for (qint32 position = 1; !q.eof(); q.next()) {
                lesen(zeile, position);
                if (Vorab && q.fieldByIndex(int(liste.size())).asInteger() == 0) {
                    if (Uebrige)
                        Uebrige(zeile);
                    schreiber.schreiben(zeile);
                    continue;
                }
                ++position;
                bearbeiten(zeile);
            }
        }
        // The last run is still open when the rows are used up; without this call its changes
        // would be lost.
        schreiber.abschliessen();
        // The walk leaves out IDs of 0 and below. They get the change given ahead here in one
        // statement, limited to rows on which it has an effect.
        if (Vorab) {
            db::FbQuery rest(c, Transaktion);
            rest.sql() << QStringLiteral("update %1 set %2 where (ID <= 0) and (%3)")
                              .arg(Tabelle, Vorab->Zuweisungen().join(QStringLiteral(", ")), Vorab->Geaendert());
            vorabBinden(rest, *Vorab);
            rest.execute();
        }
    } catch (const db::DbError &) {
        // Nothing written yet: the caller may go the plain way.
        if (Vorab && !schreiber.geschrieben())
            return false;
        // Once rows have been written, or when no change was given ahead, returning false would
        // hide a pass that stopped half-way. The error goes on to the caller, who decides about
        // the transaction.
        throw;
    }
    return true;
}

// Works in the caller's transaction if there is one; it is then only borrowed. Otherwise the
// object makes its own on the company connection and keeps it for its lifetime.
TVerarbeitungsVorgang::TVerarbeitungsVorgang(db::FbTransaction *ZuVerwendendeTransaktion, TImportLog *Log)
    : m_log(Log)
{
    if (ZuVerwendendeTransaktion) {
        m_transaktion = ZuVerwendendeTransaktion;
    } else {
        m_eigeneTransaktion = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection);
        m_transaktion = m_eigeneTransaktion.get();
    }
    scriptHandlerSetzen();
    uebertragungsHooksSetzen();
    Initialisieren();
}

TVerarbeitungsVorgang::~TVerarbeitungsVorgang() = default;

// New keys come from one supply object, created at the first request. Keys that rise in step with
// the staged IDs are what lets TZeilenSchreiber write many rows with one "ID plus offset" update.
qint64 TVerarbeitungsVorgang::naechsteID(const QString &Generator)
{
    if (!m_idVorrat)
        m_idVorrat = std::make_unique<TGeneratorVorrat>(m_transaktion);
    return m_idVorrat->Naechster(Generator);
}

void TVerarbeitungsVorgang::scriptHandlerSetzen()
{
    // Both callbacks use the clock after this method has returned, so it is held by a shared
    // pointer that they copy.
    auto takt = std::make_shared<QElapsedTimer>();
    vervIB_Script.VorAusfuehrung = [this, takt] {
        vervAktuelleScriptZeile = 0;
        // An invalid clock makes the first statement of a run update the text at once instead of
        // waiting for the 250 ms left over from the run before.
        takt->invalidate();
        if (!vervVisuelleVerarbeitung)
            return;
        // Tag 1 is set by ImportSkriptAusfuehren for the length of its run; any other run of the
        // script shows the general title.
        QString titel = vervIB_Script.Tag == 1 ? QStringLiteral("Datenimport") : QStringLiteral("Datenverarbeitung");
        if (!vervFortschrittsanzeigeZusatz.isEmpty())
            titel += QStringLiteral(" (") + vervFortschrittsanzeigeZusatz + QLatin1Char(')');
        FortschrittsAnzeigeStarten(titel, QStringLiteral("vorbereiten..."), true, vervIB_Script.Anzahl(), false);
    };
    vervIB_Script.VorAnweisung = [this, takt](int) {
        // Counted before the test for the visible mode, so the current line is also right in a run
        // without a window. The last line passes the time limit below, so the display ends at the
        // full count.
        ++vervAktuelleScriptZeile;
        if (!vervVisuelleVerarbeitung)
            return;
        // The text is set at most every 250 ms: a step of many thousand lines would spend its
        // time repainting.
        if (takt->isValid() && takt->elapsed() < 250 && vervAktuelleScriptZeile < vervIB_Script.Anzahl())
            return;
        takt->start();
        FortschrittsAnzeigeAktualisieren(QStringLiteral("Verarbeiten des Datensatzes %1 von %2")
                                             .arg(vervAktuelleScriptZeile)
                                             .arg(vervIB_Script.Anzahl()),
                                         false, vervAktuelleScriptZeile);
    };
    // The addition to the title applies to one run; it is cleared so that the next one does not
    // show it again.
    vervIB_Script.NachAusfuehrung = [this] { vervFortschrittsanzeigeZusatz.clear(); };
}

// Puts the object back to its starting state, so it can be used for a further import. Options,
// values, field lists, given numbers and rejection reasons of the run before are gone afterwards.
void TVerarbeitungsVorgang::Initialisieren()
{
    vervVisuelleVerarbeitung = true;
    vervVerarbeitungsOptionen = TVerarbeitungsOptionen{};
    vervVerarbeitungsWerte = TVerarbeitungsWerte{};
    // The field lists are indexed by kind minus 1, so entry 0 belongs to kind 1. The settings in
    // vervVerarbeitungsWerte and the list of given numbers use the kind itself as index; the two
    // must not be mixed up.
    for (int k = 0; k < 10; ++k) {
        vervImportFelderGrid[k].clear();
        vervImportFelderIntern[k].clear();
        vervDublettenFelder[k].clear();
        vervPflichtFelder[k].clear();
    }
    m_aktualisiertePreisIDs.clear();
    m_abweisungsgruende.clear();
    // The current data set is closed but stays chosen. DatenmengeZuImportDatenArt opens it again
    // when it is next asked for, and then with the rows as they are at that time.
    if (m_aktuelle && m_aktuelle->isOpen())
        m_aktuelle->close();
    for (auto &liste : vervZuordnungsanweisungen)
        liste.clear();
    zuordnungstabellenAnlegen();
    for (auto &n : m_vergebeneNummern)
        n.clear();
    vervAktuelleScriptZeile = 0;
}

// The first reason given for a row stays; later ones are ignored, so the cause found first is what
// gets shown. Reasons are kept per staging table and not per kind: customers and suppliers lie in
// the same table, where the ID alone tells the rows apart.
void TVerarbeitungsVorgang::ZeileAbgewiesen(TImportDatenArt Art, qint64 ID, const QString &Grund)
{
    QHash<qint64, QString> &gruende = m_abweisungsgruende[ImportTabellenNamen(Art).ImportTabelle];
    if (!gruende.contains(ID))
        gruende.insert(ID, Grund);
}

// Gives an empty text if no reason was noted for the row.
QString TVerarbeitungsVorgang::Abweisungsgrund(TImportDatenArt Art, qint64 ID) const
{
    return m_abweisungsgruende.value(ImportTabellenNamen(Art).ImportTabelle).value(ID);
}

// Sets for each kind whether staged rows exist and which processing steps it offers. Returns 0, or
// -2 after an error, which is shown only in visible mode. Counts are stored under table and
// condition, so the second kind of a table finds its number ready.
qint8 TVerarbeitungsVorgang::VerfuegbarkeitDerVerarbeitungsoptionenPruefen()
{
    struct Art
    {
        TImportDatenArt art;
        bool TVerarbeitungsOptionen::*flag;
        // Two kinds with the same table name here are counted together, and the step numbers next
        // to it are indexes into voVerarbeitungsSchritte of the kind.
        const char *tabelle;
        std::initializer_list<int> schritte;
    };
    static const std::initializer_list<int> kontaktSchritte{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    const Art arten[] = {
        {idaKunden, &TVerarbeitungsOptionen::voKundenImportieren, "SYS_IMPORT_CONTACTS", kontaktSchritte},
        {idaLieferanten, &TVerarbeitungsOptionen::voLieferantenImportieren, "SYS_IMPORT_CONTACTS", kontaktSchritte},
        {idaAnsprechpartner, &TVerarbeitungsOptionen::voAnsprechpartnerImportieren, "SYS_IMPORT_PERSONS", {0, 11, 12, 13, 14}},
        {idaAnschriften, &TVerarbeitungsOptionen::voAnschriftenImportieren, "SYS_IMPORT_ADDRESSES", {0, 5}},
        {idaProdukte, &TVerarbeitungsOptionen::voProdukteImportieren, "SYS_IMPORT_PRODUCTS", {0, 1, 2, 3, 9, 15, 16, 17, 18, 19}},
        {idaEKPreise, &TVerarbeitungsOptionen::voEKPreiseImportieren, "SYS_IMPORT_PRICES", {9}},
        {idaVKPreise, &TVerarbeitungsOptionen::voVKPreiseImportieren, "SYS_IMPORT_PRICES", {9}},
    };
    try {
        // The kinds of one staging table are counted in one reading of its wide rows.
        std::map<QString, qint64> anzahl;
        for (const Art &a : arten) {
            const QString tabelle = QString::fromLatin1(a.tabelle);
            const QString schluessel = tabelle + QLatin1Char('/') + artBedingung(a.art);
            if (!anzahl.count(schluessel)) {
                QStringList bedingungen, zaehler;
                QList<TImportDatenArt> bedingungsArten;
                // Gathers the distinct conditions of the kinds on this table. For
                // SYS_IMPORT_PRICES that makes two counters in one select, one for PRICETYPE 1 and
                // one for PRICETYPE 2.
                for (const Art &b : arten)
                    if (qstrcmp(b.tabelle, a.tabelle) == 0 && !bedingungen.contains(artBedingung(b.art))) {
                        bedingungen << artBedingung(b.art);
                        bedingungsArten << b.art;
                        // count() passes over nulls, so the iif makes each counter count only the
                        // rows of its own condition.
                        zaehler << (bedingungen.last().isEmpty()
                                        ? QStringLiteral("count(ID)")
                                        : QStringLiteral("count(iif(%1, ID, null))").arg(bedingungen.last()));
                    }
                // The contacts' reading also gives the country and salutation lists, which
                // otherwise read the wide rows once more when their steps are chosen.
                const QList<TWerteListe> listen = tabelle == ImportTabellenNamen(idaKunden).ImportTabelle
                                                      ? laenderListen(idaKunden) + anredenListen(idaKunden)
                                                      : QList<TWerteListe>{};
                if (!listen.isEmpty()) {
                    QStringList gezaehlt;
                    for (const QString &b : bedingungen)
                        gezaehlt << QStringLiteral("(ID > 0)") + (b.isEmpty() ? QString() : QStringLiteral(" and ") + b);
                    // Taken before the lists are read, and stored with them as the state they
                    // belong to. If no state can be told, the lists are used for the counts here
                    // but not kept.
                    const std::optional<qint64> stand = schreibStand();
                    std::vector<qint64> summen;
                    std::map<QString, QStringList> texte;
                    // The staging in memory is tried first; if it cannot answer with certainty,
                    // the database is read, which gives both the lists and the counts.
                    if (!werteAusZwischenstand(tabelle, listen, bedingungsArten, texte, summen))
                        texte = werteLesen(tabelle, listen, gezaehlt, &summen);
                    if (stand)
                        m_werteVorrat = {stand, std::move(texte)};
                    // The counts come in the order of the conditions: bedingungen, bedingungsArten
                    // and gezaehlt are built side by side, so their indexes match.
                    for (int i = 0; i < bedingungen.size(); ++i)
                        anzahl[tabelle + QLatin1Char('/') + bedingungen[i]] = summen[size_t(i)];
                } else {
                    db::FbCursor q(verbindung(m_transaktion), m_transaktion);
                    q.sql() << QStringLiteral("select ") + zaehler.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabelle
                            << QStringLiteral("where (ID > 0)");
                    q.open();
                    for (int i = 0; i < bedingungen.size(); ++i)
                        anzahl[tabelle + QLatin1Char('/') + bedingungen[i]] = q.fieldByIndex(i).asInt64();
                }
            }
            const bool vorhanden = anzahl[schluessel] > 0;
            vervVerarbeitungsOptionen.*a.flag = vorhanden;
            if (!vorhanden)
                continue;
            auto &schritte = vervVerarbeitungsOptionen.voVerarbeitungsSchritte[a.art];
            // All steps are switched off first, so that one left on from an earlier check does not
            // remain available for this kind.
            for (auto &s : schritte)
                s.vsVerfuegbar = false;
            for (int s : a.schritte)
                schritte[s].vsVerfuegbar = true;
        }
        vervVerarbeitungsOptionen.voWebBestellungenImportieren = false;
    } catch (const std::exception &e) {
        if (vervVisuelleVerarbeitung)
            MeldungAnwendungsfehlerMitDetails(
                QStringLiteral("Beim Prüfen der Verfügbarkeit der Verarbeitungsoptionen ist ein Fehler aufgetreten."),
                QString::fromUtf8(e.what()));
        return -2;
    }
    return 0;
}

// Works out the distinct texts and the row counts from the staging in memory, to spare a reading
// of the wide rows. It returns false as soon as the database could give another result; the caller
// must then read there, and must not use what the output parameters hold.
bool TVerarbeitungsVorgang::werteAusZwischenstand(const QString &Tabelle, const QList<TWerteListe> &Listen,
                                                 const QList<TImportDatenArt> &Arten, std::map<QString, QStringList> &Texte,
                                                 std::vector<qint64> &Summen) const
{
    const TZwischenstand *z = vervZwischenstand.get();
    if (!z || z->Tabelle.compare(Tabelle, Qt::CaseInsensitive) != 0)
        return false;
    QStringList spalten;
    for (const TWerteListe &l : Listen) {
        // A list with its own condition cannot be told from here, as only whole columns are held:
        // Fest has one value for all rows, ProZeile one value for each row.
        if (!l.Bedingung.isEmpty() || (!z->Fest.contains(l.Spalte) && !z->ProZeile.contains(l.Spalte)))
            return false;
        spalten << l.Spalte;
    }
    // The grouping compares and orders the texts by their bytes, as if padded with blanks: it
    // is told here only for the binary collation and for texts without trailing blanks.
    {
        db::FbCursor q(verbindung(m_transaktion), m_transaktion);
        // In Firebird, character set 4 is UTF8 and collation 0 its default. The count must reach
        // the number of columns, so a single column with another character set or collation sends
        // the caller to the database.
        q.sql() << QStringLiteral("select count(*) from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE")
                << QStringLiteral("where rf.RDB$RELATION_NAME = '%1' and rf.RDB$FIELD_NAME in ('%2')").arg(Tabelle.toUpper(), spalten.join(QStringLiteral("', '")))
                << QStringLiteral("and f.RDB$CHARACTER_SET_ID = 4 and coalesce(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0) = 0");
        q.open();
        if (q.fieldByIndex(0).asInteger() != spalten.size())
            return false;
    }
    // Sorts nulls first and then by unsigned bytes, with the shorter text treated as if filled up
    // with blanks. "Ab" followed by a tab comes before plain "Ab", because the tab (9) is below
    // the blank (32). Comparing signed bytes would put umlauts before the letters.
    const auto vorher = [](const std::optional<QByteArray> &a, const std::optional<QByteArray> &b) {
        if (!a || !b)
            return !a && b;
        const qsizetype n = std::min(a->size(), b->size());
        for (qsizetype k = 0; k < n; ++k)
            if (a->at(k) != b->at(k))
                return uchar(a->at(k)) < uchar(b->at(k));
        for (qsizetype k = n; k < b->size(); ++k)
            if (uchar(b->at(k)) != ' ')
                return uchar(' ') < uchar(b->at(k));
        for (qsizetype k = n; k < a->size(); ++k)
            if (uchar(a->at(k)) != ' ')
                return uchar(a->at(k)) < uchar(' ');
        return false;
    };
    std::vector<std::vector<std::optional<QByteArray>>> gruppen(size_t(Listen.size()));
    for (int i = 0; i < Listen.size(); ++i) {
        QSet<QByteArray> gesehen;
        bool leer = false;
        // Collects one value; a null is only noted, and a text that ends in a blank breaks off the
        // whole attempt by returning false. The set drops repeated texts, as a grouping in the
        // database would.
        const auto aufnehmen = [&](const QVariant &v) {
            if (v.isNull()) {
                leer = true;
                return true;
            }
            const QByteArray b = v.toString().toUtf8();
            if (b.endsWith(' '))
                return false;
            gesehen.insert(b);
            return true;
        };
        if (const auto w = z->ProZeile.constFind(spalten[i]); w != z->ProZeile.cend()) {
            for (const QVariant &v : *w)
                if (!aufnehmen(v))
                    return false;
        } else if (!aufnehmen(z->Fest.value(spalten[i]))) {
            return false;
        }
        if (z->Anzahl == 0)
            leer = false;
        auto &g = gruppen[size_t(i)];
        if (leer)
            g.push_back(std::nullopt);
        for (const QByteArray &b : gesehen)
            g.push_back(b);
        std::sort(g.begin(), g.end(), vorher);
    }
    // The staging must still hold for this transaction; only then are the outputs filled.
    if (!z->Gilt(m_transaktion))
        return false;
    Texte.clear();
    for (int i = 0; i < Listen.size(); ++i) {
        QStringList &texte = Texte[werteSchluessel(Tabelle, Listen[i])];
        for (const auto &b : gruppen[size_t(i)])
            texte << (b ? QString::fromUtf8(*b) : QString());
    }
    // Every row with an ID above 0 is staged, all of the staging's contact kind (CONTACTTYPE is
    // the kind's number).
    Summen.assign(size_t(Arten.size()), 0);
    // A kind on the staged contact type gets the full row count, the other contact type 0: with
    // 200 staged customers, customers get 200 and suppliers 0. A condition on anything but the
    // contact type cannot be answered here and gives false.
    for (int i = 0; i < Arten.size(); ++i) {
        const QString bedingung = artBedingung(Arten[i]);
        if (bedingung.isEmpty() || z->Fest.value(QStringLiteral("CONTACTTYPE")) == QVariant(int(Arten[i])))
            Summen[size_t(i)] = z->Anzahl;
        else if (bedingung != QStringLiteral("(CONTACTTYPE = %1)").arg(int(Arten[i])))
            return false;
    }
    return true;
}

// Chooses the data set of the kind and opens it if needed. Kinds without a staging query give a
// null pointer, which callers must expect.
db::FbQuery *TVerarbeitungsVorgang::DatenmengeZuImportDatenArt(TImportDatenArt Art)
{
    db::FbQuery *q = datenmengeWaehlen(Art);
    if (q && !q->isOpen())
        q->open();
    return q;
}

void TVerarbeitungsVorgang::aktuelleDatenmengeAktualisieren()
{
    // While the refresh is put off by the flag, changes made by a step do not show in the open
    // data set.
    if (!m_aktualisierungAufgeschoben && m_aktuelle && m_aktuelle->isOpen())
        m_aktuelle->refresh();
}

// Makes the kind's query the current one without opening it. The queries are built at the first
// request and kept per kind, so switching back and forth does not build them again.
db::FbQuery *TVerarbeitungsVorgang::datenmengeWaehlen(TImportDatenArt Art)
{
    // An edit still open in the data set used so far is stored first, under the name of its own
    // kind. That is why m_aktuelleArt may only be changed after this step.
    if (m_aktuelle && m_aktuelle->isEditing())
        DatensatzPostenMitWiederholung(
            m_aktuelle, QStringLiteral("Fehler beim Speichern der %1 aufgetreten. [%s]").arg(artText(m_aktuelleArt)),
            true);
    const bool mitQuery = Art == idaKunden || Art == idaLieferanten || Art == idaAnsprechpartner || Art == idaAnschriften
                          || Art == idaProdukte || Art == idaEKPreise || Art == idaVKPreise;
    if (!mitQuery) {
        m_aktuelle = nullptr;
        m_aktuelleArt = idaKeineAngabe;
        return nullptr;
    }
    auto &q = m_datenmengen[Art];
    if (!q) {
        const QString tabelle = ImportTabellenNamen(Art).ImportTabelle;
        q = std::make_unique<db::FbQuery>(verbindung(m_transaktion), m_transaktion);
        // The query can be edited by the user: changes go to the staging table and find their row
        // by ID.
        q->setLive(true);
        q->setUpdateTable(tabelle);
        q->setKeyLinks({QStringLiteral("ID")});
        // The condition is used without its outer brackets here: "(CONTACTTYPE = 1)" becomes
        // "CONTACTTYPE = 1". mid() cuts exactly one character at each end.
        const QString zusatz = artBedingung(Art);
        q->sql() << QStringLiteral("select * from ") + tabelle
                        + (zusatz.isEmpty() ? QString() : QStringLiteral(" where ") + zusatz.mid(1, zusatz.size() - 2));
    }
    m_aktuelle = q.get();
    m_aktuelleArt = Art;
    return m_aktuelle;
}

TImportDatenArt TVerarbeitungsVorgang::HoleAktuelleImportDatenArt() const
{
    return m_aktuelle ? m_aktuelleArt : idaKeineAngabe;
}

// Fills the field lists of the kind, and from them the grid captions and the choice of fields for
// the duplicate search. Nothing happens if one of the two controls is missing or the kind is out
// of range.
void TVerarbeitungsVorgang::GridviewUndCheckListBoxSpaltenSetzen(grid::GridView *GridView, bool GridViewSpaltenSetzen,
                                                                 ferolt::lookups::CheckPickList *CheckListBox,
                                                                 TImportDatenArt Art)
{
    if (!GridView || !CheckListBox || Art < idaKunden || Art > idaWebshopBestellungen)
        return;
    // The view is remembered because DublettensucheDurchfuehren later takes the column captions
    // from it.
    m_duplikatAnzeige = GridView;
    const int k = Art - 1;
    ZielFelderErmitteln(m_transaktion, Art, vervImportFelderGrid[k], &vervDublettenFelder, true, vervImportFelderIntern[k]);
    if (GridViewSpaltenSetzen) {
        GridView->beginUpdate();
        for (const auto *liste : {&vervImportFelderGrid[k], &vervImportFelderIntern[k]})
            for (const TImportFeld &f : *liste)
                if (grid::GridColumn *c = GridView->column(f.ifFeldIndex))
                    c->setCaption(f.ifFeldAlias);
        for (int i = 0; i < GridView->columnCount(); ++i)
            if (GridView->column(i)->visibleForCustomization())
                GridView->column(i)->setVisible(true);
        GridView->endUpdate();
    }
    // The items are added in the order of vervDublettenFelder. That order must stay, as the user's
    // choice comes back as a string in which the character at position i stands for field i.
    CheckListBox->items.clear();
    for (const TImportFeld &f : vervDublettenFelder[k])
        CheckListBox->items.add({f.ifFeldAlias, f.ifFeldAlias, -1, f.ifFeldIndex, false});
}

bool TVerarbeitungsVorgang::IstDasNummernfeldGefuellt(TImportDatenArt Art)
{
    if (Art < idaKunden || Art > idaVKPreise)
        return false;
    // Counted in the database with the query's condition: the same rows as a filter on it.
    const QString zusatz = artBedingung(Art);
    db::FbCursor q(verbindung(m_transaktion), m_transaktion);
    // char_length of a null is null and the comparison then not true, so rows without a number and
    // rows with an empty one are both left out of the count.
    q.sql() << QStringLiteral("select count(ID) from ") + ImportTabellenNamen(Art).ImportTabelle
            << QStringLiteral("where (char_length(%1) > 0)").arg(nummernSpalte(Art))
                   + (zusatz.isEmpty() ? QString() : QStringLiteral(" and ") + zusatz);
    q.open();
    return q.fieldByIndex(0).asInt64() > 0;
}

// The text holds one character per field of vervDublettenFelder for this kind; a "1" selects the
// field at that position.
void TVerarbeitungsVorgang::SetzeAusgewaehlteDublettenFelder(TImportDatenArt Art, const QString &Felder)
{
    vervVerarbeitungsWerte.vwAusgewaehlteDublettenFelder[Art] = Felder;
}
QString TVerarbeitungsVorgang::HoleAusgewaehlteDublettenFelder(TImportDatenArt Art) const
{
    return vervVerarbeitungsWerte.vwAusgewaehlteDublettenFelder[Art];
}
void TVerarbeitungsVorgang::SetzeDurchzufuehrungskennzeichenDublettensuche(TImportDatenArt Art, bool Durchfuehren)
{
    vervVerarbeitungsWerte.vwDurchzufuehrendeDublettensuchen[Art] = Durchfuehren;
}
bool TVerarbeitungsVorgang::HoleDurchzufuehrungskennzeichenDublettensuche(TImportDatenArt Art) const
{
    return vervVerarbeitungsWerte.vwDurchzufuehrendeDublettensuchen[Art];
}
void TVerarbeitungsVorgang::SetzeImportmodusFuerGefundeneDuplikate(TImportDatenArt Art, TImportModus Modus)
{
    vervVerarbeitungsWerte.vwImportmodusFuerGefundeneDuplikate[Art] = Modus;
}
TImportModus TVerarbeitungsVorgang::HoleImportmodusFuerGefundeneDuplikate(TImportDatenArt Art) const
{
    return vervVerarbeitungsWerte.vwImportmodusFuerGefundeneDuplikate[Art];
}
// A value of 0 or less means that no number range was chosen. NummernPruefenBzwNeuVergeben then
// leaves out the rows that would need a new number instead of giving them one.
void TVerarbeitungsVorgang::SetzeAusgewaehlteNummernkreisID(TImportDatenArt Art, qint32 NummernkreisID)
{
    vervVerarbeitungsWerte.vwAusgewaehlteNummernkreise[Art] = NummernkreisID;
}
qint32 TVerarbeitungsVorgang::HoleAusgewaehlteNummernkreisID(TImportDatenArt Art) const
{
    return vervVerarbeitungsWerte.vwAusgewaehlteNummernkreise[Art];
}

// Runs the duplicate search of one kind and takes over what it found: reasons for rejected rows,
// the change given ahead and the rows it read. Returns 0 if no search is wanted for this kind, -3
// if there is no data set to check, otherwise the result of the search.
qint8 TVerarbeitungsVorgang::DublettensucheDurchfuehren(TImportDatenArt Art)
{
    if (!HoleDurchzufuehrungskennzeichenDublettensuche(Art))
        return 0;
    // The search object is made once and used for further kinds too. Each setting that depends on
    // the kind must therefore be set or reset on each call, as is done in the lines below.
    if (!m_dubletten)
        m_dubletten = std::make_unique<TDublettenbehandlung>(m_transaktion, true, vervDublettensucheFuerQuelldaten, m_log);
    m_dubletten->DublettenDatenArt = ImportDatenArtZuDublettenDatenArt(Art);
    m_dubletten->ImportModusGefundeneDuplikate = HoleImportmodusFuerGefundeneDuplikate(Art);
    m_dubletten->EingeleseneFelder = vervEingeleseneFelder;
    m_dubletten->Beschriftungen.clear();
    if (m_duplikatAnzeige)
        for (int i = 0; i < m_duplikatAnzeige->columnCount(); ++i)
            if (const grid::GridColumn *c = m_duplikatAnzeige->column(i); !c->fieldName().isEmpty())
                m_dubletten->Beschriftungen.insert(c->fieldName(), c->caption());
    m_dubletten->ZuPruefendeFelderZuruecksetzen();
    if (Art >= idaKunden && Art <= idaWebshopBestellungen) {
        const QString auswahl = HoleAusgewaehlteDublettenFelder(Art);
        const auto &felder = vervDublettenFelder[Art - 1];
        // A choice shorter than the field list leaves the rest unselected: "101" with four fields
        // checks the first and the third.
        for (int i = 0; i < felder.size(); ++i)
            if (i < auswahl.size() && auswahl.at(i) == QLatin1Char('1'))
                m_dubletten->ZuPruefendesFeldHinzufuegen(felder[i].ifFeldName, felder[i].ifFeldAlias);
    }
    if (!m_aktuelle && !m_dubletten->ZuPruefendeFelder().isEmpty()) {
        MeldungFehler(QStringLiteral("Es sind keine Angaben zu der zu prüfenden Datenmenge gemacht worden.\n\r\n\r"
                                     "Die Dublettensuche kann nicht durchgeführt werden."));
        return -3;
    }
    // The change given ahead is lent to the search and taken back afterwards, because the search
    // may replace or use it up. The pointers are then cleared, so the search object, which lives
    // on, does not hold on to them.
    m_dubletten->Vorab = m_vorab;
    // The staging in memory is passed on only while it still matches the data of this transaction;
    // otherwise the search gets none.
    m_dubletten->Zwischenstand = vervZwischenstand && vervZwischenstand->Gilt(m_transaktion) ? vervZwischenstand.get() : nullptr;
    const qint8 r = m_dubletten->DublettensucheDurchfuehren();
    // Reasons are taken over only from a search that ended without an error.
    if (r == 0)
        for (auto it = m_dubletten->Abweisungen.cbegin(); it != m_dubletten->Abweisungen.cend(); ++it)
            ZeileAbgewiesen(Art, it.key(), it.value());
    m_vorab = m_dubletten->Vorab;
    m_dubletten->Vorab = nullptr;
    m_dubletten->Zwischenstand = nullptr;
    // The walk saw the rows of its condition with an ID above 0: those of the kind's.
    m_suchStand.reset();
    m_artenStand.reset();
    if (m_dubletten->Arten)
        m_artenStand = std::move(*m_dubletten->Arten);
    m_dubletten->Arten.reset();
    // Rows read by the search are kept for a later pass. Its bare "(ID > 0)" is turned into the
    // empty condition, because that is how artBedingung writes "no condition". Rows read under
    // another condition than the kind's are thrown away, since they would not be the rows a later
    // pass expects.
    if (TZeilenStand *stand = m_dubletten->Stand.get()) {
        if (stand->Bedingung == QLatin1String("(ID > 0)"))
            stand->Bedingung.clear();
        if (stand->Bedingung == artBedingung(Art))
            m_suchStand = std::move(*stand);
        m_dubletten->Stand.reset();
    }
    aktuelleDatenmengeAktualisieren();
    return r;
}

std::int64_t TVerarbeitungsVorgang::HoleAktuelleLaufendeNummer(qint32 FuerNummernKreisID, TNummernKreisArt Art)
{
    TNummernKreis nk;
    return nk.ErmittleNaechsteLaufendeNummer(m_transaktion, FuerNummernKreisID, Art);
}

bool TVerarbeitungsVorgang::ProdukteMitBestandVorhanden()
{
    return FeldwertLesenAlsInteger(m_transaktion, QStringLiteral("count(ID)"), QStringLiteral("SYS_IMPORT_PRODUCTS"),
                                   QStringLiteral("STOCK_AMOUNT > 0"))
           > 0;
}

// Removes repeated statements and keeps the first of each, so the remaining ones stay in their
// order. Each statement is compared with all those kept so far, so the effort grows with the
// square of their number.
void TVerarbeitungsVorgang::ZuordnungsanweisungenBereinigen(QList<ImportScript::Anweisung> &Anweisungen)
{
    QList<ImportScript::Anweisung> einmal;
    for (const ImportScript::Anweisung &a : Anweisungen) {
        bool doppelt = false;
        for (const ImportScript::Anweisung &b : einmal) {
            if (b.Text != a.Text || b.Parameter.size() != a.Parameter.size())
                continue;
            bool gleich = true;
            // Name, value and null state must all agree. A null text and an empty one are equal by
            // value in Qt but store different things, so such statements both stay.
            for (int i = 0; gleich && i < a.Parameter.size(); ++i)
                gleich = a.Parameter[i].first == b.Parameter[i].first && a.Parameter[i].second == b.Parameter[i].second
                         && a.Parameter[i].second.isNull() == b.Parameter[i].second.isNull();
            if (gleich) {
                doppelt = true;
                break;
            }
        }
        if (!doppelt)
            einmal << a;
    }
    Anweisungen = std::move(einmal);
}

// ---- number check -----------------------------------------------------------------------

namespace {

// The numbers of one side of the collision test, read once: case-folded number to the first ID.
QHash<QString, qint32> nummernLesen(db::FbTransaction *t, const QString &tabelle, const QString &spalte,
                                    const QString &zusatz)
{
    QHash<QString, qint32> ergebnis;
    db::FbCursor q(verbindung(t), t);
    q.sql() << QStringLiteral("select ID, %1 from %2").arg(spalte, tabelle)
            << QStringLiteral("where (ID > 0)") + (zusatz.isEmpty() ? QString() : QStringLiteral(" and ") + zusatz)
            << QStringLiteral("order by ID");
    q.open();
    for (; !q.eof(); q.next())
        if (!q.fieldByIndex(1).isNull())
            ergebnis.insert(gefaltet(q.fieldByIndex(1).asString()), q.fieldByIndex(0).asInteger());
    return ergebnis;
}

// True for "10001", false for "K-10001" and for "3000000000", which is above the 32-bit limit of
// 2147483647.
bool ganzeZahl32(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

// Goes through the staged rows that are to be entered as new, gives each a key and decides on its
// number: keep it, replace it or leave the row out. Returns -1 if the kind has no number or key
// column, otherwise 0; rows left out show only in their mode, the reasons and the log. The rule
// entries for NummernEintragen are collected here, not stored.
qint8 TVerarbeitungsVorgang::NummernPruefenBzwNeuVergeben(TImportDatenArt Art, TNummernKreisArt NkArt)
{
    const TImportTabellenNamen &namen = ImportTabellenNamen(Art);
    if (namen.NummernFeld.isEmpty() || namen.SchluesselFeld.isEmpty())
        return -1;
    const QString N = namen.NummernFeld, I = namen.SchluesselFeld;
    const QString zusatz = artBedingung(Art);
    // Both sides are read once. What this run keeps or gives is added to its own set, so a file
    // number equal to one given to an earlier row collides too (the two sets alone miss it).
    QHash<QString, qint32> vorhanden;
    {
        const QHash<QString, qint32> z = nummernLesen(m_transaktion, namen.ZielTabelle, N, zusatz);
        for (auto it = z.begin(); it != z.end(); ++it)
            vorhanden.insert(it.key(), it.value());
    }
    // The staged numbers (case-folded, to the first ID) come from the walk's own reading.
    QHash<QString, qint32> eingelesen;
    QSet<QString> vergeben;
    // f: a number folded.
    const auto kollision = [&](const QString &f, qint32 r) {
        // A number collides if the target table has it, if this run has kept or given it, or if an
        // earlier staged row brings it. With "K-5" in rows 3 and 8 the first ID is 3: row 3 does
        // not collide with itself, row 8 does.
        if (vorhanden.contains(f) || vergeben.contains(f))
            return true;
        const auto it = eingelesen.constFind(f);
        return it != eingelesen.constEnd() && it.value() != r;
    };

    // Three rules can end up in an entry: the chosen one for new numbers and numbers in its own
    // form, the one-part rule for plain whole numbers that are kept, and the built-in one for the
    // remaining kept numbers.
    const qint32 regel = HoleAusgewaehlteNummernkreisID(Art);
    const qint32 einteilig = ferolt::documents::HoleEinteiligenNummernKreisZuArt(NkArt);
    const qint32 eingebaut = ferolt::documents::SystemNummernKreisIDZuNummernKreisArt(NkArt);
    const TKontaktTyp kontaktTyp = ImportDatenArtZuKontaktTyp(Art);
    TNummernKreis nk;
    bool geladen = false;
    bool erschoepft = false;
    // The next number of the chosen rule; its running value is raised in memory after the first.
    // None once the rule has none left: counting on would wrap to "K-0" and below.
    const auto naechste = [&]() -> QString {
        // Once the rule has given an empty number it is not asked again, so later rows get the
        // empty result at once and no further message appears.
        if (erschoepft)
            return {};
        QString nummer;
        if (!geladen) {
            geladen = true;
            nummer = nk.ErmittleNaechsteNummer(m_transaktion, regel, NkArt, 0, QDateTime::currentDateTime());
        } else if (!nk.HoechsterWertErreicht()) {
            nummer = nk.NummerWeiterzaehlen();
        } else {
            // Run out within the run: said as when it had none left at the start.
            nk.KeineFreieNummerMelden();
        }
        // An empty number from either way, the first loading or the counting on, marks the rule as
        // used up for the rest of the run.
        erschoepft = nummer.isEmpty();
        return nummer;
    };
    // The chosen rule's running value a kept number stands for when the rule builds exactly that
    // number; none otherwise. The form is loaded apart, so the counting of new numbers stays.
    TNummernKreis form;
    bool formGeladen = false;
    const auto wertInDerRegel = [&](const QString &nummer) -> std::optional<qint64> {
        if (regel <= 0)
            return std::nullopt;
        if (!formGeladen) {
            // Marked before the attempt, so a rule that cannot be loaded is not tried again for
            // each row. In that case its ID does not match the chosen rule, and each kept number
            // counts as foreign to it.
            formGeladen = true;
            // A rule with no number left says so once, to whichever asks first.
            if (geladen)
                form = nk;
            else if (form.ErmittleNaechsteNummer(m_transaktion, regel, NkArt, 0, QDateTime::currentDateTime()).isEmpty())
                geladen = erschoepft = true;
        }
        if (form.ID() != regel)
            return std::nullopt;
        static const QRegularExpression ziffern(QStringLiteral("\\d+"));
        // Each group of digits is tried as the running value and the whole number built from it.
        // With a rule that makes "K-2024-" plus four digits, "K-2024-0017" fails with 2024 and is
        // rebuilt exactly with 17, so the value is 17.
        for (auto it = ziffern.globalMatch(nummer); it.hasNext();) {
            bool ok = false;
            const qint64 wert = it.next().captured().toLongLong(&ok);
            // A group of digits too long for 64 bits cannot be a running value; the search goes on
            // with the next group.
            if (!ok)
                continue;
            form.Formel().SetzeAktuellenNumerischenWert(wert);
            if (form.KompletteNummer().compare(nummer, Qt::CaseInsensitive) == 0)
                return wert;
        }
        return std::nullopt;
    };
    auto &liste = m_vergebeneNummern[Art];
    // Emptied before the pass, so that a repeated check does not leave the entries of the earlier
    // one for NummernEintragen.
    liste.clear();
    QList<qint64> ohneNummer, nummerVergeben, ohneFreieNummer;

    // The count is for the progress window only: it reads every wide staged row once more.
    qint64 anzahl = 0;
    if (vervVisuelleVerarbeitung) {
        db::FbCursor q(verbindung(m_transaktion), m_transaktion);
        q.sql() << QStringLiteral("select count(ID) from ") + namen.ImportTabelle
                << QStringLiteral("where (ID > 0)") + (zusatz.isEmpty() ? QString() : QStringLiteral(" and ") + zusatz);
        q.open();
        anzahl = q.fieldByIndex(0).asInt64();
    }
    const QString thema = QStringLiteral("Nummernkreisvergabe (") + artText(Art) + QLatin1Char(')');
    if (vervVisuelleVerarbeitung)
        FortschrittsAnzeigeStarten(thema, QStringLiteral("Prüfung vorbereiten..."), true, double(anzahl), false);
    // Closes the progress window on each way out of the method, also when a database error is
    // thrown from the pass.
    struct Schliessen
    {
        bool an;
        ~Schliessen()
        {
            if (an)
                FortschrittsAnzeigeBeenden();
        }
    } schliessen{vervVisuelleVerarbeitung};

    const QStringList spalten{QStringLiteral("IMPORT_MODE"), I, N};
    TZeilenStellen stellen(QStringList{QStringLiteral("ID")} + spalten), vorStellen(stellen);
    // Names the positions in the column list just above: ID, mode, key column, number column. Both
    // must be changed together, or the step reads and writes the wrong column.
    enum { sID, sModus, sDatensatz, sNummer };
    ImportZeilenBearbeiten(m_transaktion, namen.ImportTabelle, zusatz, spalten, [&](TImportZeile &z) {
        const QList<qsizetype> &st = stellen.Fuer(z);
        // A row without a decision counts as new. Rows with any other mode, such as those the
        // duplicate search has dealt with, go through unchanged and get neither a key nor a
        // number.
        if (z.Zahl(st[sModus]) == imKeineAngabe)
            z.Setzen(st[sModus], int(imNeuEintragen));
        if (z.Zahl(st[sModus]) == imNeuEintragen) {
            // A key is drawn only if the row has none, so a second check keeps the keys of the
            // first.
            if (z.Zahl(st[sDatensatz]) == 0) {
                const qint64 id = naechsteID(namen.ZielGenerator);
                if (id > 0)
                    z.Setzen(st[sDatensatz], id);
            }
            const qint32 r = qint32(z.Zahl(st[sID]));
            const QString n = z.Text(st[sNummer]), gefaltetN = gefaltet(n);
            // Starts with the chosen rule and a running value of 0; the branches below replace
            // what does not apply. The key must already be drawn at this point, because the entry
            // copies it.
            TVergebeneNummer eintrag{regel, qint32(z.Zahl(st[sDatensatz])), NkArt, kontaktTyp, 0};
            QString ergebnis = n;
            // Without a range only the row that needs a new number is left out, never the run.
            if (regel <= 0 && (n.isEmpty() || kollision(gefaltetN, r))) {
                // The mode is changed before the row is noted, and the end of the step sees from
                // it that the row is settled. The two lists differ only in the reason that is
                // given later.
                z.Setzen(st[sModus], int(imVerwerfen));
                (n.isEmpty() ? ohneNummer : nummerVergeben) << r;
            } else if (n.isEmpty()) {
                // A number given out must not repeat one this run kept or gave.
                ergebnis = naechste();
                // Nor one a later row of the file brings: that row would lose its own number.
                const auto belegt = [&](const QString &nummer) {
                    // Stricter than kollision(): a number that any staged row brings counts as
                    // taken. If the rule would give K-10 while a later row holds K-10, the row
                    // without a number gets K-11 instead, provided that one is free.
                    const QString f = gefaltet(nummer);
                    return vergeben.contains(f) || vorhanden.contains(f) || eingelesen.contains(f);
                };
                while (!ergebnis.isEmpty() && belegt(ergebnis))
                    ergebnis = naechste();
                // Read after the last counting step, so that the stored running value belongs to
                // the number finally chosen and not to one skipped on the way.
                eintrag.LaufenderWert = nk.Formel().NumerischerAnteil().AktuellerWert;
            } else if (kollision(gefaltetN, r)) {
                ergebnis = naechste();
                while (!ergebnis.isEmpty() && kollision(gefaltet(ergebnis), r))
                    ergebnis = naechste();
                eintrag.LaufenderWert = nk.Formel().NumerischerAnteil().AktuellerWert;
            } else if (ganzeZahl32(n) && einteilig > 0) {
                // A kept plain whole number is counted in the one-part rule. The number itself is
                // passed in, and the entry takes over the rule ID and the running value that
                // result from it.
                TNummernKreis eins;
                ergebnis = eins.ErmittleNaechsteNummer(m_transaktion, einteilig, NkArt, 0, QDateTime::currentDateTime(), n);
                eintrag.NummernkreisID = einteilig;
                eintrag.LaufenderWert = eins.Formel().NumerischerAnteil().AktuellerWert;
            } else if (const std::optional<qint64> wert = wertInDerRegel(n)) {
                // Kept in the range's own form, it counts in the range: the firm's next number
                // goes on after it instead of giving it out a second time.
                eintrag.LaufenderWert = *wert;
            } else {
                // A kept number in no known form is entered under the built-in rule with a running
                // value of 0, so it does not push on the chosen rule.
                eintrag.NummernkreisID = eingebaut;
            }
            // A row that needs a new number and gets none is left out by name: stored, it would
            // stand without a number or under one another record holds.
            if (z.Zahl(st[sModus]) != imNeuEintragen) {
                // Left out above: it keeps no number and writes no numbers row.
            } else if (regel > 0 && ergebnis.isEmpty() && (n.isEmpty() || kollision(gefaltetN, r))) {
                // The rule was chosen but gave nothing, and the row cannot keep its own number
                // either. It is discarded, and its reason and log line follow after the pass.
                z.Setzen(st[sModus], int(imVerwerfen));
                ohneFreieNummer << r;
            } else {
                // A null result means that no number was obtained, so the column is left alone. An
                // unchanged number is not set either, which saves the write.
                if (!ergebnis.isNull() && ergebnis != n)
                    z.Setzen(st[sNummer], ergebnis);
                // A number kept is folded once.
                const QString ende = z.Text(st[sNummer]);
                vergeben.insert(ende == n ? gefaltetN : gefaltet(ende));
                // Without a rule a row without number gets none, and no numbers row.
                if (!(n.isEmpty() && ergebnis.isEmpty()))
                    liste << eintrag;
            }
        }
        if (vervVisuelleVerarbeitung)
            FortschrittsAnzeigeAktualisieren(
                QStringLiteral("Prüfen / Nummerieren des Datensatzes %1 von %2").arg(z.Position).arg(anzahl), true,
                z.Position);
    }, [&](QList<TImportZeile> &zeilen) {
        // Runs over all rows before the first one is numbered; without that, a new number could
        // take one that a later row brings. As the rows come in ID order and an existing entry is
        // not replaced, each number points to the first row that has it.
        eingelesen.reserve(zeilen.size());
        for (const TImportZeile &z : zeilen) {
            const QList<qsizetype> &st = vorStellen.Fuer(z);
            const QVariant &n = z.Wert(st[sNummer]);
            if (n.isNull())
                continue;
            const QString f = gefaltet(n.toString());
            if (!eingelesen.contains(f))
                eingelesen.insert(f, qint32(z.Zahl(st[sID])));
        }
        return true;
    }, nullptr, m_nummernStand);
    ohneNummernkreisAbweisen(Art, ohneNummer, QStringLiteral("keine neue Nummer: kein Nummernkreis gewählt"));
    // A row that brings a number is told why it needs another one.
    ohneNummernkreisAbweisen(Art, nummerVergeben,
                             QStringLiteral("Nummer bereits vergeben, keine neue Nummer: kein Nummernkreis gewählt"));
    ohneNummernkreisAbweisen(Art, ohneFreieNummer, QStringLiteral("keine neue Nummer: der Nummernkreis hat keine freie Nummer mehr"));
    // The number check writes no summary: the run's summary stands just before it, and the rows
    // it leaves out are named each.
    return 0;
}

void TVerarbeitungsVorgang::ohneNummernkreisAbweisen(TImportDatenArt Art, const QList<qint64> &IDs, const QString &grund)
{
    // Works in blocks of 500, as Firebird limits the number of values in an "in" list. With 1200
    // IDs there are three statements, for 500, 500 and 200 rows.
    for (qsizetype von = 0; von < IDs.size(); von += 500) {
        QStringList liste;
        for (const qint64 id : IDs.mid(von, 500)) {
            liste << QString::number(id);
            ZeileAbgewiesen(Art, id, grund);
        }
        // The reasons are already noted at this point, so they can be shown even when the run
        // writes no log; only the naming of the rows is saved.
        if (!m_log)
            continue;
        const BenannteZeilen zeilen =
            zeilenBenennen(Art, QStringLiteral("where ID in (%1)").arg(liste.join(QLatin1Char(','))), true);
        for (const QString &z : zeilen.Alle)
            m_log->SchreibeLogEintrag(0, z + QStringLiteral(": nicht importiert (") + grund + QLatin1Char(')'), {});
    }
}

const QList<TVergebeneNummer> &TVerarbeitungsVorgang::VergebeneNummern(TImportDatenArt Art) const
{
    return m_vergebeneNummern[Art];
}

// Stores the running values noted by the number check and returns how many were written. It is of
// use only after NummernPruefenBzwNeuVergeben for the same kind. The list is not emptied here, so
// a second call would go through the same entries again.
int TVerarbeitungsVorgang::NummernEintragen(TImportDatenArt Art)
{
    std::map<qint32, TNummernKreis> regeln;
    int geschrieben = 0;
    for (const TVergebeneNummer &n : m_vergebeneNummern[Art]) {
        // An entry without a target key has no record that it could be stored for.
        if (n.DatensatzID < 1)
            continue;
        // One rule object per rule ID serves all its entries. It is loaded when the ID first comes
        // up; after that only the running value is changed from entry to entry.
        auto [it, neu] = regeln.try_emplace(n.NummernkreisID);
        TNummernKreis &nk = it->second;
        if (neu && n.NummernkreisID > 0)
            nk.ErmittleNaechsteLaufendeNummer(m_transaktion, n.NummernkreisID, n.Art);
        nk.Formel().SetzeAktuellenNumerischenWert(n.LaufenderWert);
        const qint32 r = nk.AktuelleNummerSpeichern(m_transaktion, n.NummernkreisID, n.DatensatzID, n.Art, n.KontaktTyp, false);
        if (r >= 0 || r == -1000)
            ++geschrieben;
    }
    return geschrieben;
}

// ---- persons, addresses, prices ---------------------------------------------------------

void TVerarbeitungsVorgang::DatensatzreferenzOeffnen(const QString &Tabelle)
{
    // Reads the existing IDs of the target table into memory, so the assignment of each row needs
    // no query of its own. For contacts the pair of type and number is kept as well, since the
    // same number can occur under both types. The content is that of the last table loaded.
    m_referenzIDs.clear();
    m_referenzNummern.clear();
    const bool kontakte = Tabelle.compare(QLatin1String("BAS_CONTACTS"), Qt::CaseInsensitive) == 0;
    db::FbCursor q(verbindung(m_transaktion), m_transaktion);
    q.sql() << (kontakte ? QStringLiteral("select ID, CONTACTTYPE, CONTACTNO from ") : QStringLiteral("select ID from ")) + Tabelle
            << QStringLiteral("where ID > 0");
    q.open();
    for (; !q.eof(); q.next()) {
        const qint32 id = q.fieldByIndex(0).asInteger();
        m_referenzIDs.insert(id);
        if (kontakte) {
            // Trimmed and case-folded in the same way as in kontaktSuchen; if one side is changed,
            // the other must follow, or numbers are no longer found.
            const QPair<int, QString> k{q.fieldByIndex(1).asInteger(), gefaltet(q.fieldByIndex(2).asString().trimmed())};
            // If several contacts share type and number, the one read first stays.
            if (!m_referenzNummern.contains(k))
                m_referenzNummern.insert(k, id);
        }
    }
}

namespace {

// The columns that AnsprechpartnerZuordnen and kontaktSuchen read or set in a person row. A column
// newly used there must be added here too, or the pass does not read its stored value.
const QStringList personenSpalten{QStringLiteral("IMPORT_MODE"), QStringLiteral("PERSONID"), QStringLiteral("NAME1"),
                                  QStringLiteral("CONTACTID"), QStringLiteral("CONTACTNO"), QStringLiteral("CONTACTTYPE"),
                                  QStringLiteral("RESPONSIBILITY")};
// The same for AnschriftZuordnen, which needs country, postcode and city as well to judge whether
// an address is complete.
const QStringList anschriftSpalten{QStringLiteral("IMPORT_MODE"), QStringLiteral("ADDRESSID"), QStringLiteral("PERSONID"),
                                   QStringLiteral("CONTACTID"), QStringLiteral("CONTACTNO"), QStringLiteral("CONTACTTYPE"),
                                   QStringLiteral("ADDRESS_KIND"), QStringLiteral("COUNTRY"), QStringLiteral("ZIPCODE"),
                                   QStringLiteral("CITY")};

// Type 2 gives the "DEL_" columns and type 3 the "INV_" columns; any other type falls back to
// "MAIN_". praefix(true, 2) followed by "ID" makes DEL_PERSON_ID.
const char *praefix(bool person, int typ)
{
    static const char *p[] = {"MAIN_PERSON_", "DEL_PERSON_", "INV_PERSON_"};
    static const char *a[] = {"MAIN_ADDRESS_", "DEL_ADDRESS_", "INV_ADDRESS_"};
    const int i = typ == 2 ? 1 : typ == 3 ? 2 : 0;
    return person ? p[i] : a[i];
}

} // namespace

// The short reason of a row whose contact was not found, as the processing grid shows it.
static QString kontaktFehlt(const TImportZeile &z)
{
    if (const QString nummer = z.Text(QStringLiteral("CONTACTNO")).trimmed(); !nummer.isEmpty())
        return QStringLiteral("Kein Kontakt zur Kontaktnummer \"%1\"").arg(nummer);
    if (const qint64 id = z.Zahl(QStringLiteral("CONTACTID")); id > 0)
        return QStringLiteral("Kein Kontakt zur Kontakt-ID \"%1\"").arg(id);
    return QStringLiteral("Kontakt-ID und Kontaktnummer fehlen");
}

// Steps 2 to 4 and 6 of both assignments: the contact by ID, else by type and number; 0 and
// the row discarded with one log entry when none is found.
static qint32 kontaktSuchen(TImportZeile &z, const QSet<qint32> &ids, const QHash<QPair<int, QString>, qint32> &nummern,
                            const QString &meldung, TImportLog *log)
{
    qint32 c = 0;
    bool protokolliert = false;
    // Notes that a precise cause has been logged. The general message about incomplete details
    // further down is then left out.
    const auto eintragen = [&](const QString &grund) {
        if (log)
            log->SchreibeLogEintrag(0, meldung + QLatin1Char(' ') + grund, QString());
        protokolliert = true;
    };
    // An ID that does not exist is logged but does not end the search: with CONTACTID 77 unknown,
    // type 1 and number "K-5" known, the contact is still found by its number.
    const qint32 kontaktID = qint32(z.Zahl(QStringLiteral("CONTACTID")));
    if (kontaktID >= 1) {
        if (ids.contains(kontaktID))
            c = kontaktID;
        else
            eintragen(QStringLiteral("Die angegebene Kontakt-ID \"%1\" existiert nicht.").arg(kontaktID));
    }
    const int t0 = int(z.Zahl(QStringLiteral("CONTACTTYPE")));
    // Only types 1 and 2 can be looked up by number. With any other type the number is not
    // searched, because it would not be clear which contact is meant.
    const int t = t0 == 1 || t0 == 2 ? t0 : 0;
    const QString nummer = z.Text(QStringLiteral("CONTACTNO")).trimmed();
    if (c <= 0 && !nummer.isEmpty() && t != 0) {
        const auto it = nummern.constFind({t, gefaltet(nummer)});
        if (it != nummern.constEnd())
            c = it.value();
        else
            eintragen(QStringLiteral("Die angegebene Kontaktnummer \"%1\" existiert nicht.").arg(nummer));
    }
    // The useless ID is cleared and the row discarded, so the callers, which test the mode
    // afterwards, draw no key for it.
    if (c < 1) {
        z.Setzen(QStringLiteral("CONTACTID"), 0);
        z.Setzen(QStringLiteral("IMPORT_MODE"), int(imVerwerfen));
        if (!protokolliert)
            eintragen(QStringLiteral("Die benötigten Angaben zur Kontakt-ID \"%1\" bzw. Kontaktnummer \"%2\" und "
                                     "Kontakttyp \"%3\" sind unvollständig.")
                          .arg(kontaktID)
                          .arg(nummer, ferolt::contacts::HoleKontaktTypBezeichnung(t, false, true)));
    }
    return c;
}

// Serves two kinds of row. With Modus false, z is a staged person of its own whose contact must be
// found first, and its type comes from RESPONSIBILITY. With Modus true, the person stands in
// prefixed columns of another row, and PersonenTyp chooses the prefix.
void TVerarbeitungsVorgang::AnsprechpartnerZuordnen(bool Modus, TImportZeile &z, TAnsprechPartner &Ansprechpartner,
                                                    int PersonenTyp)
{
    Ansprechpartner.Initialisieren();
    QString idSpalte = QStringLiteral("PERSONID"), nameSpalte = QStringLiteral("NAME1");
    int typ = PersonenTyp;
    if (!Modus) {
        // "Kontakten" of the row message was a typo of "Kontakt".
        const QString meldung =
            QStringLiteral("Der Ansprechpartner-Datensatz Nr. %1 kann keinem Kontakt zugeordnet werden.").arg(z.Position);
        const qint32 c = kontaktSuchen(z, m_referenzIDs, m_referenzNummern, meldung, m_log);
        if (c < 1)
            ZeileAbgewiesen(idaAnsprechpartner, z.Zahl(QStringLiteral("ID")), kontaktFehlt(z));
        const int r = int(z.Zahl(QStringLiteral("RESPONSIBILITY")));
        // Anything but 2 or 3 counts as the main person, and the settled value is written back to
        // the row once the contact is found.
        typ = r == 2 ? 2 : r == 3 ? 3 : 1;
        if (c >= 1) {
            z.Setzen(QStringLiteral("CONTACTID"), c);
            z.Setzen(QStringLiteral("RESPONSIBILITY"), typ);
            if (z.Zahl(QStringLiteral("IMPORT_MODE")) == imKeineAngabe)
                z.Setzen(QStringLiteral("IMPORT_MODE"), int(imNeuEintragen));
        }
    } else {
        idSpalte = QString::fromLatin1(praefix(true, PersonenTyp)) + QStringLiteral("ID");
        nameSpalte = QString::fromLatin1(praefix(true, PersonenTyp)) + QStringLiteral("NAME1");
    }
    // A key is drawn only for a row that is not discarded and has none yet. The main person gets
    // one even without a name; the other two types need a name, so empty columns do not produce
    // empty persons.
    if (z.Zahl(QStringLiteral("IMPORT_MODE")) != imVerwerfen && z.Zahl(idSpalte) == 0
        && (typ == 1 || !z.Text(nameSpalte).trimmed().isEmpty())) {
        const qint64 id = naechsteID(QStringLiteral("BAS_CONT_PERS_PRIMARYKEY"));
        z.Setzen(idSpalte, id);
        // Passed on only when a key was drawn in this call; otherwise the value that
        // Initialisieren() set stays.
        Ansprechpartner.PersonID = qint32(id);
    }
}

// Works like AnsprechpartnerZuordnen: a staged address of its own with Modus false, prefixed
// columns of another row with Modus true. PersonID is used only in the second case.
void TVerarbeitungsVorgang::AnschriftZuordnen(bool Modus, TImportZeile &z, int AnschriftTyp, qint32 PersonID)
{
    QString p;
    int typ = AnschriftTyp;
    if (!Modus) {
        // "Kontakten" of the row message was a typo of "Kontakt".
        const QString meldung =
            QStringLiteral("Der Anschrift-Datensatz Nr. %1 kann keinem Kontakt zugeordnet werden.").arg(z.Position);
        const qint32 c = kontaktSuchen(z, m_referenzIDs, m_referenzNummern, meldung, m_log);
        if (c < 1)
            ZeileAbgewiesen(idaAnschriften, z.Zahl(QStringLiteral("ID")), kontaktFehlt(z));
        const int k = int(z.Zahl(QStringLiteral("ADDRESS_KIND")));
        typ = k == 2 ? 2 : k == 3 ? 3 : 1;
        if (c >= 1) {
            z.Setzen(QStringLiteral("ADDRESS_KIND"), typ);
            z.Setzen(QStringLiteral("CONTACTID"), c);
            if (z.Zahl(QStringLiteral("IMPORT_MODE")) == imKeineAngabe)
                z.Setzen(QStringLiteral("IMPORT_MODE"), int(imNeuEintragen));
        }
    } else {
        p = QString::fromLatin1(praefix(false, AnschriftTyp));
    }
    const QString idSpalte = Modus ? p + QStringLiteral("ID") : QStringLiteral("ADDRESSID");
    const QString personSpalte = Modus ? p + QStringLiteral("PERSONID") : QStringLiteral("PERSONID");
    // The prefix is empty for an address row of its own, so the same lines read COUNTRY there and,
    // for instance, DEL_ADDRESS_COUNTRY in a contact row. Blanks alone do not count as an entry.
    const bool vollstaendig = !z.Text(p + QStringLiteral("COUNTRY")).trimmed().isEmpty()
                              && !z.Text(p + QStringLiteral("ZIPCODE")).trimmed().isEmpty()
                              && !z.Text(p + QStringLiteral("CITY")).trimmed().isEmpty();
    // The main address gets a key even if it is incomplete; delivery and invoice addresses only
    // with country, postcode and city.
    if (z.Zahl(QStringLiteral("IMPORT_MODE")) != imVerwerfen && z.Zahl(idSpalte) == 0 && (typ == 1 || vollstaendig)) {
        z.Setzen(idSpalte, naechsteID(QStringLiteral("BAS_CONT_ADDR_PRIMARYKEY")));
        // Set together with the key, so a new address does not keep a foreign person reference
        // from the file: it gets the given person in a contact row, otherwise 0.
        z.Setzen(personSpalte, Modus && PersonID >= 1 ? PersonID : 0);
    }
}

namespace {

// The run's progress window, with the row being processed.
struct Fortschritt
{
    FortschrittsAnzeigeLauf lauf;
    qint64 anzahl;
    Fortschritt(bool sichtbar, qint64 n) : lauf(sichtbar, QStringLiteral("Datenimport"), QStringLiteral("vorbereiten..."), double(n)), anzahl(n) {}
    void zeile(qint32 position) const
    {
        if (lauf.sichtbar())
            FortschrittsAnzeigeAktualisieren(
                QStringLiteral("Verarbeiten des Datensatzes %1 von %2").arg(position).arg(anzahl), true, position);
    }
};

// Counts with the same condition and ID limit as ImportZeilenBearbeiten walks, so the last
// position shown reaches this total.
qint64 zeilenZahl(db::FbTransaction *t, const QString &tabelle, const QString &zusatz)
{
    db::FbCursor q(verbindung(t), t);
    q.sql() << QStringLiteral("select count(ID) from ") + tabelle
            << QStringLiteral("where (ID > 0)") + (zusatz.isEmpty() ? QString() : QStringLiteral(" and ") + zusatz);
    q.open();
    return q.fieldByIndex(0).asInt64();
}

} // namespace

// The common frame of the person, address and price passes: count, log section, reference IDs, row
// walk, times and summary. Errors of the database are not caught here, so the result is 0 whenever
// the method returns.
qint8 TVerarbeitungsVorgang::zeilenschleife(TImportDatenArt Art, const QString &Abschnitt, const QString &Referenz,
                                            const QStringList &Spalten, const std::function<void(TImportZeile &)> &Schritt)
{
    const QString tabelle = ImportTabellenNamen(Art).ImportTabelle;
    const QString zusatz = artBedingung(Art);
    const Fortschritt f(vervVisuelleVerarbeitung, zeilenZahl(m_transaktion, tabelle, zusatz));
    if (m_log)
        m_log->SchreibeLogAbschnitt(Abschnitt);
    TZeitmessung zeit;
    zeit.AnfangszeitErmitteln();
    // Must come before the walk: the steps look up contacts in these sets and would reject each
    // row if they were empty or held another table.
    DatensatzreferenzOeffnen(Referenz);
    ImportZeilenBearbeiten(m_transaktion, tabelle, zusatz, Spalten, [&](TImportZeile &z) {
        // Rows already discarded keep their state and do not reach the step, but still move the
        // progress on.
        if (IntZuImportModus(qint32(z.Zahl(QStringLiteral("IMPORT_MODE")))) != imVerwerfen)
            Schritt(z);
        f.zeile(z.Position);
    });
    if (m_log) {
        zeit.EndzeitErmitteln();
        m_log->SchreibeLogEintrag(0, QStringLiteral("Start: %1").arg(zeit.zmAnfangszeitString), {});
        m_log->SchreibeLogEintrag(0, QStringLiteral("Ende: %1").arg(zeit.zmEndzeitString), {});
    }
    // The summary is an optional callback; without one the pass simply ends.
    if (ImportModusZusammenfassungProtokollieren)
        ImportModusZusammenfassungProtokollieren(Art);
    return 0;
}

// Prepares the price rows of one kind; other kinds give -2. The work per row is done by
// PreisDatensatzVorbereiten, a callback that may be unset, in which case the rows stay as they
// are.
qint8 TVerarbeitungsVorgang::PreisDatensaetzeVerarbeiten(TImportDatenArt Art)
{
    if (Art != idaEKPreise && Art != idaVKPreise)
        return -2;
    m_aktualisiertePreisIDs.clear();
    const qint8 r = zeilenschleife(Art, QStringLiteral("Preis-Datensätze verarbeiten"), QStringLiteral("BAS_PRODUCTS"),
                          {QStringLiteral("IMPORT_MODE"), QStringLiteral("PRICEID"), QStringLiteral("PRICETYPE"),
                           QStringLiteral("PRODUCTID"), QStringLiteral("PRODUCTNO"), QStringLiteral("CONTACTID"),
                           QStringLiteral("CONTACTNO"), QStringLiteral("CONTACT_PRODUCTNO"), QStringLiteral("PRICELISTID"),
                           QStringLiteral("CURRENCY"), QStringLiteral("CURRENCY_STR"), QStringLiteral("QUANTITY"),
                           QStringLiteral("PRICE_NET"), QStringLiteral("PRICE_GROSS"), QStringLiteral("VATCODE"),
                           QStringLiteral("QUANTITY_SCALE")},
                          [&](TImportZeile &z) {
        // Rows that already carry a price ID are taken as prepared and passed over, so a repeated
        // run does not treat them twice.
        if (z.Zahl(QStringLiteral("PRICEID")) == 0 && PreisDatensatzVorbereiten)
            PreisDatensatzVorbereiten(z);
    });
    // Prices without a product are left out; the user is told which, not only the log.
    if (r == 0 && vervVisuelleVerarbeitung) {
        const BenannteZeilen ohne = zeilenBenennen(
            Art, QStringLiteral("where (IMPORT_MODE = 4) and (PRODUCTID = 0) and (PRICETYPE = %1)").arg(Art == idaEKPreise ? 1 : 2));
        if (!ohne.Alle.isEmpty()) {
            // The progress window makes way for the message and comes back after it, as the run
            // goes on.
            FortschrittsAnzeigeVerbergen();
            MeldungHinweis(QStringLiteral("%1 Preis-Datensätze können keinem Produkt zugeordnet werden und werden nicht importiert "
                                          "(Einzelheiten im Importprotokoll).")
                               .arg(ohne.Alle.size()) +
                           ohne.Frage);
            FortschrittsAnzeigeEinblenden();
        }
    }
    return r;
}

qint8 TVerarbeitungsVorgang::AnsprechpartnerDatensaetzeVerarbeiten(TImportDatenArt Art)
{
    if (Art != idaAnsprechpartner)
        return -2;
    return zeilenschleife(Art, QStringLiteral("Ansprechpartner-Datensätze verarbeiten"), QStringLiteral("BAS_CONTACTS"),
                          personenSpalten, [&](TImportZeile &z) {
        TAnsprechPartner p;
        // The person object is filled anew for each row and not used further; what counts are the
        // changes to the row. The type 1 passed here is replaced by the one from RESPONSIBILITY.
        AnsprechpartnerZuordnen(false, z, p, 1);
    });
}

qint8 TVerarbeitungsVorgang::AnschriftenDatensaetzeVerarbeiten(TImportDatenArt Art)
{
    if (Art != idaAnschriften)
        return -2;
    // With Modus false the type and the person passed here have no effect: the type comes from
    // ADDRESS_KIND, and PERSONID becomes 0 when a key is drawn.
    return zeilenschleife(Art, QStringLiteral("Anschriften-Datensätze verarbeiten"), QStringLiteral("BAS_CONTACTS"),
                          anschriftSpalten, [&](TImportZeile &z) { AnschriftZuordnen(false, z, 1, 0); });
}

// ---- transfer helpers -------------------------------------------------------------------

QString TVerarbeitungsVorgang::InsertAnfangBilden(TImportDatenArt Art) const
{
    // Ends with a blank, so the column list can follow directly.
    return QStringLiteral("insert into ") + ImportTabellenNamen(Art).ZielTabelle + QLatin1Char(' ');
}

QString TVerarbeitungsVorgang::UpdateAnfangBilden(TImportDatenArt Art) const
{
    return QStringLiteral("update ") + ImportTabellenNamen(Art).ZielTabelle + QStringLiteral(" set ");
}

QString OhneStrZusatz(const QString &name)
{
    // The ending or the following underline is required, so that "CUSTOMER_STREET" keeps its name
    // while "COUNTRY_STR" becomes "COUNTRY".
    if (name.endsWith(QLatin1String("_STR"), Qt::CaseInsensitive) || name.contains(QLatin1String("_STR_"), Qt::CaseInsensitive)) {
        // Removed in any case: the names are compared without case, so "country_str" is COUNTRY_STR.
        QString n = name;
        return n.remove(QStringLiteral("_STR"), Qt::CaseInsensitive);
    }
    return name;
}

bool TVerarbeitungsVorgang::IstFeldEingelesen(TImportDatenArt Art, const QString &FeldName) const
{
    if (Art < idaKunden || Art > idaWebshopBestellungen)
        return false;
    // Both names are compared without the text suffix, so a file that brought CURRENCY_STR also
    // counts as having brought CURRENCY.
    const QString gesucht = OhneStrZusatz(FeldName);
    for (const TImportFeld &f : vervEingeleseneFelder[Art - 1])
        if (OhneStrZusatz(f.ifFeldName).compare(gesucht, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Runs the collected statements in the object's transaction. Returns 0 on success, -5 if there are
// none and -4 if one fails, with the failing statement and its error in the log. The method itself
// neither commits nor rolls back, so after -4 that is up to the caller.
qint8 TVerarbeitungsVorgang::ImportSkriptAusfuehren()
{
    if (vervIB_Script.Anzahl() == 0) {
        const QString text =
            QStringLiteral("Nach der Verarbeitung der eingelesenen Daten gibt es keine Daten, die importiert werden können.");
        if (vervVisuelleVerarbeitung)
            MeldungHinweis(text);
        if (m_log)
            m_log->SchreibeLogEintrag(0, text, QString());
        return -5;
    }
    // Puts the tag back to 0 on each way out, also after an exception, so a later run of the
    // script does not carry the title of the import.
    struct TagZurueck
    {
        ImportScript &s;
        ~TagZurueck() { s.Tag = 0; }
    } zurueck{vervIB_Script};
    vervIB_Script.Tag = 1;
    const bool ok = vervIB_Script.Ausfuehren(*m_transaktion);
    // Closed before the result is looked at, so the window is gone when the error message appears.
    if (vervVisuelleVerarbeitung)
        FortschrittsAnzeigeBeenden();
    if (ok)
        return 0;
    if (vervVisuelleVerarbeitung)
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Importieren der Daten ist ein Fehler aufgetreten!"),
                                          vervIB_Script.FehlerText(), QStringLiteral("Der Vorgang wird abgebrochen."));
    if (m_log)
        m_log->SchreibeLogEintrag(vervIB_Script.FehlerZaehler(), vervIB_Script.FehlerAnweisung(), vervIB_Script.FehlerText());
    return -4;
}
