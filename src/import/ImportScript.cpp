/*
 * Collects SQL statements with their parameters and runs them inside a transaction, either one
 * after the other or all of them for one ID range after another. Failures are kept as a one-based
 * statement number and a message. AlsText renders a statement with its values filled in. The
 * second half reads simple updates of one table, folds them in order into expressions over the
 * unchanged row and writes them out as fewer updates; a statement outside the supported form stops
 * the folding as a whole. Neither way of running commits, so that remains with the owner of the
 * transaction.
 */
#include "ImportScript.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "platform/db/DbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

ImportScript::ImportScript() = default;
ImportScript::~ImportScript() = default;

// Drops the statements and the last error; the hooks such as VorAnweisung stay set.
void ImportScript::Leeren()
{
    m_anweisungen.clear();
    m_fehlerZaehler = 0;
    m_fehlerText.clear();
}

void ImportScript::Hinzufuegen(const QString &text) { m_anweisungen.append({text, {}, {}}); }

// Reusing the previous row's QString keeps both texts on the same data, which lets Ausfuehren
// recognise a run of equal statements by isSharedWith without comparing or hashing them.
void ImportScript::Hinzufuegen(const QString &text, const QList<QPair<QString, QVariant>> &parameter,
                               const QSet<QString> &vertraulich)
{
    // Kept in upper case because AlsText looks the names up that way; the parameter names
    // themselves are stored as given.
    QSet<QString> gross;
    for (const QString &n : vertraulich)
        gross.insert(n.toUpper());
    // Rows of one shape give the same text: they share the first one's.
    if (!m_anweisungen.isEmpty() && m_anweisungen.constLast().Text == text)
        m_anweisungen.append({m_anweisungen.constLast().Text, parameter, gross});
    else
        m_anweisungen.append({text, parameter, gross});
}

// Only teile.Parameter is used; text has to be the complete statement already.
void ImportScript::Hinzufuegen(const QString &text, const TAnweisungsTeile &teile, const QSet<QString> &vertraulich)
{
    Hinzufuegen(text, teile.Parameter, vertraulich);
}

// Common start of both ways of running: clears the last error, calls the hook and starts the
// transaction only if it is not already active, so a script can join work in progress.
void ImportScript::beginnen(db::FbTransaction &transaktion)
{
    m_fehlerZaehler = 0;
    m_fehlerText.clear();
    if (VorAusfuehrung)
        VorAusfuehrung();
    if (!transaktion.isActive())
        transaktion.start();
}

// Runs the statements in order and stops at the first database error. With a savepoint name the
// work of this call is then undone; without one, the rows changed before the error stay in the
// transaction and the caller decides about them.
bool ImportScript::Ausfuehren(db::FbTransaction &transaktion, const QString &savepoint)
{
    beginnen(transaktion);
    if (!savepoint.isEmpty())
        transaktion.savepoint(savepoint);
    // A prepared statement and its parameters in the order the last row of its text named them:
    // rows of one text name them alike, so each finds its parameter without a search by name.
    struct Vorbereitet
    {
        std::shared_ptr<db::FbQuery> q;
        QList<QString> namen;
        // These point into q, so they are usable only as long as q lives; the struct keeps both
        // together.
        std::vector<db::Param *> parameter;
    };
    // Each different text is prepared once per call, even when rows of several texts alternate.
    QHash<QString, std::shared_ptr<Vorbereitet>> vorbereitet;
    // Rows of one text share its data: they skip hashing the long text again.
    const QString *letzterText = nullptr;
    // Holds its own share of the entry, because a later insert may move the hash's contents and
    // make a reference into it invalid.
    std::shared_ptr<Vorbereitet> letzte;
    bool ok = true;
    for (int i = 0; i < m_anweisungen.size(); ++i) {
        const Anweisung &a = m_anweisungen[i];
        if (VorAnweisung)
            VorAnweisung(i + 1);
        try {
            // A quick test on the shared data. Equal texts that do not share data merely take the
            // way through the hash and find the same prepared statement there.
            if (!letzterText || !a.Text.isSharedWith(*letzterText)) {
                std::shared_ptr<Vorbereitet> &v = vorbereitet[a.Text];
                if (!v) {
                    v = std::make_shared<Vorbereitet>();
                    v->q = std::make_shared<db::FbQuery>(transaktion.connection(), &transaktion);
                    v->q->sql() << a.Text;
                    v->q->prepare();
                }
                letzte = v;
                letzterText = &a.Text;
            }
            Vorbereitet &v = *letzte;
            // A different number of parameters makes the remembered places useless; setting the
            // pointers to null forces a new lookup by name for every position.
            if (v.namen.size() != a.Parameter.size()) {
                v.namen.resize(a.Parameter.size());
                v.parameter.assign(size_t(a.Parameter.size()), nullptr);
            }
            for (qsizetype n = 0; n < a.Parameter.size(); ++n) {
                const auto &[name, wert] = a.Parameter[n];
                // Looks a parameter up only if this position is new or names another one. After a
                // row with A, B a second row A, B needs no lookup, while a row B, A looks up both
                // again.
                if (!v.parameter[size_t(n)] || v.namen[n] != name) {
                    v.parameter[size_t(n)] = &v.q->param(name);
                    v.namen[n] = name;
                }
                v.parameter[size_t(n)]->setValue(wert);
            }
            v.q->execute();
        } catch (const db::DbError &e) {
            // One-based, so that 0 can mean that no statement failed.
            m_fehlerZaehler = i + 1;
            m_fehlerText = e.message();
            ok = false;
            break;
        }
    }
    if (!savepoint.isEmpty()) {
        if (ok)
            transaktion.releaseSavepoint(savepoint);
        else
            transaktion.rollbackToSavepoint(savepoint);
    }
    if (NachAusfuehrung)
        NachAusfuehrung();
    return ok;
}

// Runs all statements for one range of IDs before going on to the next range. The statements have
// to take BEREICH_VON and BEREICH_BIS, both inclusive, and the table needs an ID column. The
// ranges in nur have to be ascending, because the position never moves back. Unveraendert means
// the failure came before the first range was complete, Teilweise that earlier ranges have already
// been changed in the transaction.
ImportScript::Bereichsergebnis ImportScript::BereichsweiseAusfuehren(db::FbTransaction &transaktion, const QString &tabelle,
                                                                     const QList<QPair<qint64, qint64>> *nur)
{
    // The changed rows one range aims at: their copies stay in memory.
    constexpr qint64 Zeilen = 512;
    const QString sicherung = QStringLiteral("BEREICHSWEISE");
    beginnen(transaktion);
    Bereichsergebnis ergebnis = Bereichsergebnis::Ausgefuehrt;
    // erster holds until one range is complete; gesetzt tells the error handling whether there is
    // a savepoint to go back to.
    bool erster = true, gesetzt = false;
    try {
        std::vector<std::unique_ptr<db::FbQuery>> anweisungen;
        // Everything is prepared before the first row changes, so a statement the database refuses
        // to prepare ends the run with nothing modified.
        for (int i = 0; i < m_anweisungen.size(); ++i) {
            // Set ahead of the work, so the catch block already has the right number; 0 afterwards
            // marks errors that belong to no statement, such as those of the cursor.
            m_fehlerZaehler = i + 1;
            anweisungen.push_back(std::make_unique<db::FbQuery>(transaktion.connection(), &transaktion));
            anweisungen.back()->sql() << m_anweisungen[i].Text;
            anweisungen.back()->prepare();
        }
        m_fehlerZaehler = 0;
        // The next range starts at the next row, so gaps between IDs cost nothing.
        db::FbCursor naechste(transaktion.connection(), &transaktion);
        // A table name cannot be a parameter, so it becomes part of the text.
        naechste.sql() << QStringLiteral("select first 1 ID from %1 where ID >= :AB order by ID").arg(tabelle);
        const QList<QPair<qint64, qint64>> alle{{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}};
        const QList<QPair<qint64, qint64>> &bereiche = nur ? *nur : alle;
        qint64 von = std::numeric_limits<qint32>::min(), breite = Zeilen;
        // The loop has no step of its own: b advances only when its range is used up, and one
        // range may take many passes.
        for (qsizetype b = 0; b < bereiche.size();) {
            const qint64 hoechste = std::min<qint64>(bereiche[b].second, std::numeric_limits<qint32>::max());
            // Jumps to the start of the range, or stays put if the position is already inside or
            // beyond it.
            von = std::max(von, bereiche[b].first);
            if (von > hoechste) {
                ++b;
                continue;
            }
            naechste.close();
            naechste.param(QStringLiteral("AB")).setInt64(von);
            naechste.open();
            // No row is left at or above von, and the remaining ranges lie higher still, so the
            // whole run is done.
            if (naechste.eof())
                break;
            von = naechste.fieldByIndex(0).asInt64();
            // The next row lies behind this range. With ranges 1 to 100 and 500 to 600 and 520 as
            // the next ID, the loop top skips the first range and continues at 520 in the second.
            if (von > hoechste)
                continue;
            // The end is inclusive: from 1000 with a width of 512 the range ends at 1511, and the
            // next search starts at 1512.
            const qint64 bis = std::min(hoechste, von + breite - 1);
            // Only the first range runs under a savepoint. If it fails, the transaction is back
            // where it was; later ranges could not offer that, as earlier ones are already done.
            if (erster) {
                transaktion.savepoint(sicherung);
                gesetzt = true;
            }
            qint64 geaendert = 0;
            for (int i = 0; i < m_anweisungen.size(); ++i) {
                m_fehlerZaehler = i + 1;
                // The hook reports each statement once, during the first range, and not again for
                // every further range.
                if (erster && VorAnweisung)
                    VorAnweisung(i + 1);
                db::FbQuery &q = *anweisungen[size_t(i)];
                for (const auto &[name, wert] : m_anweisungen[i].Parameter)
                    q.param(name).setValue(wert);
                q.param(QStringLiteral("BEREICH_VON")).setInt64(von);
                q.param(QStringLiteral("BEREICH_BIS")).setInt64(bis);
                q.execute();
                // A negative count is taken as no rows. A row changed by two statements counts
                // twice.
                geaendert += std::max<qint64>(0, q.rowsAffected());
            }
            m_fehlerZaehler = 0;
            if (erster) {
                gesetzt = false;
                transaktion.releaseSavepoint(sicherung);
            }
            erster = false;
            von = bis + 1;
            // Adapts the width so that the next range changes about 512 rows, growing at most
            // fourfold and never falling below 512. After 256 changes in a width of 512 it becomes
            // 1024; after none it becomes 2048; after 2048 changes in a width of 2048 it returns
            // to 512.
            breite = std::min(breite * 4, std::max(Zeilen, breite * Zeilen / std::max<qint64>(1, geaendert)));
        }
    } catch (const db::DbError &e) {
        m_fehlerText = e.message();
        if (erster) {
            if (gesetzt) {
                transaktion.rollbackToSavepoint(sicherung);
                transaktion.releaseSavepoint(sicherung);
            }
            ergebnis = Bereichsergebnis::Unveraendert;
        } else {
            ergebnis = Bereichsergebnis::Teilweise;
        }
    }
    if (NachAusfuehrung)
        NachAusfuehrung();
    return ergebnis;
}

// Writes a value as an SQL literal for the readable form of a statement. Invalid and null values
// both become null, and types without a case of their own are written as quoted text.
QString WertAlsLiteral(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return QStringLiteral("null");
    switch (wert.typeId()) {
    case QMetaType::Bool:
        return wert.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return wert.toString();
    case QMetaType::Double: case QMetaType::Float:
        // Fifteen significant digits hide the binary rounding noise: 0.1 + 0.2 is written as 0.3.
        return QString::number(wert.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return QLatin1Char('\'') + wert.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + wert.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
    default:
        break;
    }
    QString text = wert.toString();
    // Doubling the quotes keeps the literal in one piece: O'Neil becomes 'O''Neil'.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Walks through the text in which the parser has put ? for the named parameters and fills in the
// values in the order of their names. i has to be a valid index. A name without a value is written
// as null.
QString ImportScript::AlsText(int i) const
{
    const Anweisung &a = m_anweisungen.at(i);
    QHash<QString, QVariant> werte;
    for (const auto &[name, wert] : a.Parameter)
        werte.insert(name.toUpper(), wert);
    const db::ParsedSql sql = db::ParsedSql::parse(a.Text);
    QString ergebnis;
    int n = 0;
    // The quote character of the literal or quoted name being copied, null outside of one. A ?
    // inside quotes is plain text and must not use up a parameter. A doubled quote closes and
    // reopens at once, which leaves the result right.
    QChar inText;
    for (const QChar c : sql.positional) {
        if (!inText.isNull()) {
            if (c == inText)
                inText = QChar();
            ergebnis += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            inText = c;
            ergebnis += c;
        } else if (c == QLatin1Char('?') && n < sql.order.size()) {
            // A parameter named at several places has one entry in order for each place, so n
            // advances with every ? and the value is looked up again.
            const QString name = sql.order.at(n++).toUpper();
            const QVariant wert = werte.value(name);
            if (a.Vertraulich.contains(name) && !wert.isNull() && wert.isValid()) {
                // Account numbers and IBANs: the log shows only the last four characters.
                const QString klar = wert.toString();
                // A value of 22 characters is shown as 18 stars followed by its last four
                // characters.
                const qsizetype sichtbar = qMin<qsizetype>(4, klar.size());
                ergebnis += QLatin1Char('\'') + QString(klar.size() - sichtbar, QLatin1Char('*')) + klar.right(sichtbar) +
                            QLatin1Char('\'');
            } else {
                ergebnis += WertAlsLiteral(wert);
            }
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}

namespace {

// A piece of a statement: a name, a parameter (without its colon), a text literal or any other
// character.
struct Teil
{
    enum Art { Wort, Parameter, Text, Zeichen } art;
    QString text;
};

// The characters that may continue a name; a name has to begin with a letter or an underscore,
// which zerlegen checks itself.
bool namenszeichen(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Splits a statement into pieces without losing anything but the colon of a parameter; blanks stay
// as single pieces. Gives nothing for an unclosed literal or a form the readers below do not
// handle.
std::optional<QList<Teil>> zerlegen(const QString &s)
{
    QList<Teil> teile;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        const QChar n = i + 1 < s.size() ? s[i + 1] : QChar();
        qsizetype j = i + 1;
        if (c == QLatin1Char('\'')) {
            // Finds the closing quote; a doubled quote belongs to the literal, so 'it''s' stays
            // one piece. The quotes remain part of the piece, ready to be written back.
            for (;; ++j) {
                if (j >= s.size())
                    return std::nullopt;
                if (s[j] == QLatin1Char('\'')) {
                    if (j + 1 < s.size() && s[j + 1] == QLatin1Char('\'')) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            teile << Teil{Teil::Text, s.mid(i, j - i + 1)};
            i = j + 1;
            continue;
        }
        // Quoted or qualified names, comments and a second statement: not this form.
        if (c == QLatin1Char('"') || c == QLatin1Char('.') || c == QLatin1Char(';')
            || (c == QLatin1Char('-') && n == QLatin1Char('-')) || (c == QLatin1Char('/') && n == QLatin1Char('*')))
            return std::nullopt;
        if (c == QLatin1Char(':') && (n.isLetter() || n == QLatin1Char('_'))) {
            while (j < s.size() && namenszeichen(s[j]))
                ++j;
            teile << Teil{Teil::Parameter, s.mid(i + 1, j - i - 1)};
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (j < s.size() && namenszeichen(s[j]))
                ++j;
            teile << Teil{Teil::Wort, s.mid(i, j - i)};
        } else if (c.isDigit()) {
            // A number stays whole, as in 12.50 or 1E5. Otherwise its point would cause the
            // refusal above, and the E could be taken for a column.
            while (j < s.size() && (namenszeichen(s[j]) || (s[j] == QLatin1Char('.') && j + 1 < s.size() && s[j + 1].isDigit())))
                ++j;
            teile << Teil{Teil::Zeichen, s.mid(i, j - i)};
        } else {
            teile << Teil{Teil::Zeichen, QString(c)};
        }
        i = j;
    }
    return teile;
}

bool istWort(const Teil &t, const char *wort)
{
    return t.art == Teil::Wort && t.text.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0;
}

// One "column = value" of an update. The column is in upper case for lookups; the value keeps the
// blanks between its pieces but not those in front.
struct Zuweisung
{
    QString spalte;
    QList<Teil> wert;
};

struct Aenderung
{
    QString tabelle;
    QList<Zuweisung> zuweisungen;
    QList<Teil> bedingung; // empty: every row
};

// at(0) is valid because zerlegen never makes an empty piece of this kind.
bool istLeer(const Teil &t) { return t.art == Teil::Zeichen && t.text.at(0).isSpace(); }
bool istZeichen(const Teil &t, char c) { return t.art == Teil::Zeichen && t.text == QLatin1Char(c); }

// "update T set C = V, ... [where W]" with nothing that reads other rows, draws numbers or
// differs between two evaluations.
std::optional<Aenderung> aenderungLesen(const QString &text)
{
    const auto zerlegt = zerlegen(text);
    if (!zerlegt)
        return std::nullopt;
    const QList<Teil> &teile = *zerlegt;
    QList<qsizetype> wichtig; // the pieces that are no blanks
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (istLeer(teile[i]))
            continue;
        // Any of these words outside a literal refuses the statement, even if it is only the name
        // of a column. That costs a combination but never gives a wrong one.
        for (const char *w : {"select", "returning", "execute", "plan", "order", "rows", "current", "matching", "insert",
                              "delete", "merge", "gen_id", "next", "rand", "gen_uuid"})
            if (istWort(teile[i], w))
                return std::nullopt;
        wichtig << i;
    }
    // The shortest accepted statement has six pieces: update, table, set, column, = and value.
    if (wichtig.size() < 6 || !istWort(teile[wichtig[0]], "update") || teile[wichtig[1]].art != Teil::Wort
        || !istWort(teile[wichtig[2]], "set"))
        return std::nullopt;
    Aenderung a;
    a.tabelle = teile[wichtig[1]].text.toUpper();
    // Depth of parentheses. A comma ends an assignment only at depth 0, so the one in coalesce(A,
    // 0) stays inside the value.
    int tiefe = 0;
    Zuweisung z;
    bool inWert = false, inBedingung = false;
    // Closes the assignment being read. An empty value, as in "set A = , B = 1", makes it fail and
    // with it the whole reading.
    const auto abschliessen = [&] {
        if (!inWert || z.wert.isEmpty())
            return false;
        a.zuweisungen << z;
        z = {};
        inWert = false;
        return true;
    };
    for (qsizetype k = 3; k < wichtig.size(); ++k) {
        const Teil &t = teile[wichtig[k]];
        // The blanks before this piece belong to the part being read.
        QList<Teil> davor;
        // Keeping the blanks prevents words such as A and B from running together when the pieces
        // are joined again.
        for (qsizetype i = wichtig[k - 1] + 1; i < wichtig[k]; ++i)
            davor << teile[i];
        if (istZeichen(t, '('))
            ++tiefe;
        else if (istZeichen(t, ')') && --tiefe < 0)
            return std::nullopt;
        if (istWort(t, "update") || istWort(t, "set") || (inBedingung && istWort(t, "where")))
            return std::nullopt;
        if (inBedingung) {
            a.bedingung << davor << t;
        } else if (tiefe == 0 && istWort(t, "where")) {
            if (!abschliessen())
                return std::nullopt;
            inBedingung = true;
        } else if (tiefe == 0 && istZeichen(t, ',')) {
            if (!abschliessen())
                return std::nullopt;
        } else if (!inWert) {
            // The column, then "=".
            if (t.art != Teil::Wort || k + 1 >= wichtig.size() || !istZeichen(teile[wichtig[k + 1]], '='))
                return std::nullopt;
            z.spalte = t.text.toUpper();
            // Steps over the "=" that was just checked, so the next round starts with the value.
            ++k;
            inWert = true;
        } else {
            if (!z.wert.isEmpty())
                z.wert << davor;
            z.wert << t;
        }
    }
    // Without a where clause the last assignment is still open and is closed here; with one it was
    // closed at "where", and the condition must then not be empty.
    if (tiefe != 0 || (inBedingung ? a.bedingung.isEmpty() : !abschliessen()))
        return std::nullopt;
    return a;
}

// The new value of each column changed so far, as an expression over the row as it was.
struct Stand
{
    QString tabelle;
    // In the order of their first change; wert and parameterIn have an entry for each of these.
    QStringList spalten;
    QHash<QString, QString> wert;
    QHash<QString, int> parameterIn; // the parameter places in each value
    // Each parameter is listed once per statement under its prefixed name, although the text may
    // name it at several places; that is why the places are counted separately.
    QList<QPair<QString, QVariant>> parameter;
    QSet<QString> vertraulich;
};

// The pieces as text, each changed column by its value so far and each parameter by its name in
// the combined statement; counts the parameter places.
QString einsetzen(const QList<Teil> &teile, const Stand &s, const QString &praefix, int &plaetze)
{
    QString text;
    for (const Teil &t : teile) {
        if (t.art == Teil::Parameter) {
            // The prefix keeps equal names of different statements apart: X of the third statement
            // becomes :Z3_X.
            text += QLatin1Char(':') + praefix + t.text.toUpper();
            ++plaetze;
        } else if (t.art == Teil::Wort && s.wert.contains(t.text.toUpper())) {
            // The parentheses preserve the order of evaluation: with A standing for B + 1, "A * 2"
            // becomes "(B + 1) * 2".
            text += QLatin1Char('(') + s.wert.value(t.text.toUpper()) + QLatin1Char(')');
            // The inserted value brings its own parameter places along, so they count again at
            // each use.
            plaetze += s.parameterIn.value(t.text.toUpper());
        } else {
            text += t.text;
        }
    }
    return text;
}

TZeilenAenderung alsAenderung(const Stand &s)
{
    TZeilenAenderung a;
    a.Tabelle = s.tabelle;
    a.Spalten = s.spalten;
    for (const QString &c : s.spalten)
        a.Werte << s.wert.value(c);
    a.Parameter = s.parameter;
    return a;
}

ImportScript::Anweisung alsAnweisung(const Stand &s, const QString &zusatz)
{
    const TZeilenAenderung a = alsAenderung(s);
    // Restricts the update to rows in which at least one value really changes. The tests are
    // joined by "or", so they need parentheses before "and" adds the extra condition.
    const QString wo = zusatz.isEmpty() ? a.Geaendert() : QStringLiteral("(%1) and %2").arg(a.Geaendert(), zusatz);
    return {QStringLiteral("update %1 set %2 where %3").arg(s.tabelle, a.Zuweisungen().join(QStringLiteral(", ")), wo),
            s.parameter, s.vertraulich};
}

// Bounds of one combined statement: its text and its parameter places (each is a field of the
// input message).
constexpr int HoechstLaenge = 60000;
constexpr int HoechstPlaetze = 300;

} // namespace

namespace {

// The changes of the statements in order, each as large as one statement may be; empty when a
// statement has another form.
std::optional<QList<Stand>> zusammenfassen(const QList<ImportScript::Anweisung> &anweisungen)
{
    // Folds the statements one by one into s. From "set A = 1 where B = 2" followed by "set C =
    // A", A becomes "case when B = 2 then 1 else A end", and C becomes that same expression in
    // parentheses, so C sees the A the first statement would have left.
    QList<Stand> ergebnis;
    Stand s;
    for (qsizetype k = 0; k < anweisungen.size(); ++k) {
        const ImportScript::Anweisung &a = anweisungen[k];
        const auto aenderung = aenderungLesen(a.Text);
        // Values can be folded only within one table, so a change of table ends the attempt just
        // like an unreadable statement.
        if (!aenderung || (!s.tabelle.isEmpty() && aenderung->tabelle != s.tabelle))
            return std::nullopt;
        for (int versuch = 0;; ++versuch) {
            const QString praefix = QStringLiteral("Z%1_").arg(k + 1);
            // Works on a copy, so s still describes the state before this statement, both for
            // reading values and for the case that the result is too large.
            Stand neu = s;
            neu.tabelle = aenderung->tabelle;
            int plaetzeBedingung = 0;
            const QString bedingung = einsetzen(aenderung->bedingung, s, praefix, plaetzeBedingung);
            // Every value of one statement reads the row as it was before that statement.
            for (const Zuweisung &z : aenderung->zuweisungen) {
                int plaetze = 0;
                const QString wert = einsetzen(z.wert, s, praefix, plaetze);
                // The value so far, or the column itself if no earlier statement has changed it.
                const QString bisher = s.wert.value(z.spalte, z.spalte);
                if (bedingung.isEmpty()) {
                    neu.wert[z.spalte] = wert;
                    neu.parameterIn[z.spalte] = plaetze;
                } else {
                    // Rows outside the condition keep their earlier value: after "A = 1", the
                    // statement "A = 2 where B = 5" gives "case when B = 5 then 2 else 1 end". A
                    // condition that is null also goes to else, just as where would pass over that
                    // row.
                    neu.wert[z.spalte] = QStringLiteral("case when %1 then %2 else %3 end").arg(bedingung, wert, bisher);
                    neu.parameterIn[z.spalte] = plaetzeBedingung + plaetze + s.parameterIn.value(z.spalte);
                }
                if (!neu.spalten.contains(z.spalte))
                    neu.spalten << z.spalte;
            }
            for (const auto &[name, wert] : a.Parameter)
                neu.parameter.append({praefix + name.toUpper(), wert});
            for (const QString &n : a.Vertraulich)
                neu.vertraulich.insert(praefix + n.toUpper());
            int laenge = 0, plaetze = 0;
            for (const QString &c : neu.spalten) {
                // Counted twice because alsAnweisung writes each value into the assignment and
                // again into the test for a change. Values with 160 parameter places thus count as
                // 320 and exceed the limit of 300.
                laenge += 2 * neu.wert.value(c).size();
                plaetze += 2 * neu.parameterIn.value(c);
            }
            // Too large: what is gathered runs as one statement and this one starts the next.
            if ((laenge > HoechstLaenge || plaetze > HoechstPlaetze) && versuch == 0 && !s.spalten.isEmpty()) {
                // The second pass folds the same statement into an empty state. It is then
                // accepted whatever its size, so the inner loop ends after two passes at most.
                ergebnis << s;
                s = Stand{};
                continue;
            }
            s = std::move(neu);
            break;
        }
    }
    // The last gathered state has not been stored yet; without input there is none.
    if (!s.spalten.isEmpty())
        ergebnis << s;
    return ergebnis;
}

} // namespace

// An empty result means that there were no statements or that one of them could not be folded.
// Otherwise the updates have to run in the given order, as a later one builds on the rows the
// earlier ones leave.
QList<ImportScript::Anweisung> AnweisungenZusammenfassen(const QList<ImportScript::Anweisung> &anweisungen, const QString &zusatz)
{
    const auto staende = zusammenfassen(anweisungen);
    QList<ImportScript::Anweisung> ergebnis;
    if (staende)
        for (const Stand &s : *staende)
            ergebnis << alsAnweisung(s, zusatz);
    return ergebnis;
}

std::optional<TZeilenAenderung> AnweisungenVereinen(const QList<ImportScript::Anweisung> &anweisungen)
{
    const auto staende = zusammenfassen(anweisungen);
    // Succeeds only if everything fits into one update. Several updates in sequence cannot be
    // described as a single change of the original row.
    if (!staende || staende->size() != 1)
        return std::nullopt;
    return alsAenderung(staende->first());
}

QString TZeilenAenderung::Geaendert() const
{
    QStringList geaendert;
    // Unlike <>, "is distinct from" gives a definite answer for null: null against 5 counts as
    // changed, null against null does not.
    for (int i = 0; i < Spalten.size(); ++i)
        geaendert << QStringLiteral("(%1 is distinct from (%2))").arg(Spalten[i], Werte[i]);
    return geaendert.join(QStringLiteral(" or "));
}

// The values are expressions over the row as it was before the update, in the same order as
// Spalten.
QStringList TZeilenAenderung::Zuweisungen() const
{
    QStringList z;
    for (int i = 0; i < Spalten.size(); ++i)
        z << Spalten[i] + QStringLiteral(" = ") + Werte[i];
    return z;
}

// Tells whether a text uses one of the changed columns. Names inside literals and parameter names
// do not count.
bool TZeilenAenderung::Nennt(const QString &text) const
{
    // A text that cannot be split counts as naming a column, so a doubtful case is never reported
    // as independent of the change.
    const auto teile = zerlegen(text);
    if (!teile)
        return true;
    for (const Teil &t : *teile)
        if (t.art == Teil::Wort && Spalten.contains(t.text.toUpper()))
            return true;
    return false;
}
