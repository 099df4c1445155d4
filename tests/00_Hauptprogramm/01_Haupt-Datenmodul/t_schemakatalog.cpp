// The catalogue of a new company database against the manifest beside this file: every table the
// update steps define in full, the columns they add elsewhere, the columns they drop and the
// generators of the generator reset.
#include "TestFiles.h"
#include "FreshDatabase.h"
#include "Textvariablenkatalog.h"
#include "platform/db/FbQuery.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// One column line of the manifest, in the same spelling typText and vorgabeText give the catalogue
// side, because the comparison is plain text equality.
struct Spalte
{
    QString name;
    QString typ;       // "?" leaves it open
    bool pflicht = false;
    // Keeps "no DEFAULT clause" apart from a clause with a value; spaltenVergleichen treats the
    // two differently.
    bool mitDefault = false;
    QString vorgabe;
};

// One key or index line. The name "*" works for INDEX lines alone; for the other kinds the name is
// looked up literally as a constraint name.
struct Schluessel
{
    QString art;       // PRIMARY, UNIQUE, INDEX, FOREIGN
    QString name;      // "*" for any name
    // The order counts: an index on (A, B) does not satisfy a line asking for (B, A).
    QStringList spalten;
    bool absteigend = false;
    QString zielTabelle;
    QStringList zielSpalten;
    // Referential rules as the catalogue words them, filled for FOREIGN lines and compared letter
    // by letter.
    QString beiAenderung, beiLoeschung;
};

// One TABLE or COLUMNS block with the column and key lines that follow it.
struct Tabelle
{
    QString name;
    bool vollstaendig = false; // TABLE: no other columns
    // Takes effect on a TABLE block; a COLUMNS block is never checked for column order.
    bool geordnet = false;
    QList<Spalte> spalten;
    QList<Schluessel> schluessel;
};

struct Manifest
{
    QList<Tabelle> tabellen;
    // Pairs of table and column that must not exist in the new database.
    QList<QPair<QString, QString>> entfallen;
    QStringList generatoren;
    QList<QPair<QString, QString>> zuruecksetzen; // generator, table
};

// Turns "ID, LOCATION" into the two names without blanks. Empty parts are dropped, so a trailing
// comma adds no column.
QStringList spaltenListe(const QString &text)
{
    QStringList l = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &s : l)
        s = s.trimmed();
    return l;
}

// Reads the manifest line by line. Column and key lines carry no table name and attach to the last
// TABLE or COLUMNS line above them, so the order of lines is part of the format. A file that
// cannot be opened or a column or key line that does not parse throws, so a typing error cannot
// quietly drop a check.
Manifest manifestLesen()
{
    QFile f(testsupport::sourceDir() + QStringLiteral("/tests/00_Hauptprogramm/01_Haupt-Datenmodul/schema_manifest.txt"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema_manifest.txt fehlt");
    Manifest m;
    QTextStream in(&f);
    // The type is matched lazily so that a type with a blank, such as DOUBLE PRECISION, stays
    // whole while NOT NULL and DEFAULT land in their own groups. "  MENGE NUMERIC(15,2) NOT NULL
    // DEFAULT 0" gives the type NUMERIC(15,2), required, default 0. NOT NULL has to come before
    // DEFAULT and the default has to be one word without blanks; otherwise that text becomes part
    // of the type.
    static const QRegularExpression spalteRe(QStringLiteral(R"(^\s+(\w+)\s+(.+?)(\s+NOT NULL)?(\s+DEFAULT\s+(\S+))?\s*$)"));
    // Splits a key line into kind, name, column list and the remainder. The remainder is DESC or
    // nothing for an index, and the target with its rules for a foreign key.
    static const QRegularExpression schluesselRe(
        QStringLiteral(R"(^(PRIMARY|UNIQUE|INDEX|FOREIGN)\s+(\S+)\s+\(([^)]*)\)(.*)$)"));
    // Parses the remainder of a FOREIGN line: " BAS_USERS (ID) CASCADE / SET DEFAULT" gives the
    // target table, its columns, the update rule and, after the slash, the delete rule.
    static const QRegularExpression fremdRe(QStringLiteral(R"(^\s*(\w+)\s+\(([^)]*)\)\s+(.+?)\s*/\s*(.+?)\s*$)"));
    while (!in.atEnd()) {
        const QString zeile = in.readLine();
        // Dropping blank lines here guarantees that w below has at least one word, which the
        // accesses to w[0] rely on. A comment sign counts in the first column alone; an indented
        // one would reach the column pattern and throw.
        if (zeile.trimmed().isEmpty() || zeile.startsWith(QLatin1Char('#')))
            continue;
        // The keywords are tested before the indentation, so an indented line whose first word is
        // one of them is still read as a keyword line.
        const QStringList w = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w[0] == QLatin1String("TABLE") || w[0] == QLatin1String("COLUMNS")) {
            Tabelle t;
            t.name = w[1];
            t.vollstaendig = w[0] == QLatin1String("TABLE");
            // ORDERED may stand anywhere on the line, since the whole word list is searched.
            t.geordnet = w.contains(QStringLiteral("ORDERED"));
            m.tabellen << t;
        } else if (w[0] == QLatin1String("DROPPED")) {
            m.entfallen << qMakePair(w[1], w[2]);
        } else if (w[0] == QLatin1String("RESET")) {
            m.zuruecksetzen << qMakePair(w[1], w[2]);
        } else if (w[0] == QLatin1String("GENERATOR")) {
            // A generator named by several lines is kept once and so is reported once if it is
            // absent. RESET pairs are not reduced this way.
            if (!m.generatoren.contains(w[1]))
                m.generatoren << w[1];
        } else if (zeile.startsWith(QLatin1Char(' '))) {
            // A leading blank is what marks a column line; key lines start in the first column.
            const auto r = spalteRe.match(zeile);
            // The check for an empty table list protects the call to last() below, which needs at
            // least one table.
            if (!r.hasMatch() || m.tabellen.isEmpty())
                throw std::runtime_error(("Manifestzeile unlesbar: " + zeile).toStdString());
            Spalte s;
            s.name = r.captured(1);
            s.typ = r.captured(2);
            s.pflicht = !r.captured(3).isEmpty();
            // Group 4 is the whole DEFAULT clause and group 5 its value; the clause decides
            // whether a default was given.
            s.mitDefault = !r.captured(4).isEmpty();
            s.vorgabe = r.captured(5);
            m.tabellen.last().spalten << s;
        } else {
            const auto r = schluesselRe.match(zeile);
            if (!r.hasMatch() || m.tabellen.isEmpty())
                throw std::runtime_error(("Manifestzeile unlesbar: " + zeile).toStdString());
            Schluessel k;
            k.art = r.captured(1);
            k.name = r.captured(2);
            k.spalten = spaltenListe(r.captured(3));
            const QString rest = r.captured(4);
            // For a foreign key the remainder holds the target, so this stays false there.
            k.absteigend = rest.trimmed() == QLatin1String("DESC");
            if (k.art == QLatin1String("FOREIGN")) {
                // Matched against the remainder rather than the whole line, because the target has
                // the same name and bracket form as the key itself.
                const auto z = fremdRe.match(rest);
                if (!z.hasMatch())
                    throw std::runtime_error(("Fremdschlüssel unlesbar: " + zeile).toStdString());
                k.zielTabelle = z.captured(1);
                k.zielSpalten = spaltenListe(z.captured(2));
                k.beiAenderung = z.captured(3);
                k.beiLoeschung = z.captured(4);
            }
            m.tabellen.last().schluessel << k;
        }
    }
    return m;
}

// One column as the database has it, already translated to the manifest's spelling. Its table and
// name are the keys of the hashes that hold it.
struct KatalogSpalte
{
    int position = 0;
    QString typ;
    bool pflicht = false;
    bool hatDefault = false;
    QString vorgabe;
};

// One index with its columns in segment order; the index name is the key in Katalog::indizes.
struct KatalogIndex
{
    QString tabelle;
    QStringList spalten;
    bool absteigend = false;
    bool eindeutig = false;
};

// One primary, unique or foreign key. It has no column list of its own: the columns are found
// through the index named here.
struct KatalogBedingung
{
    QString tabelle, art, index;
    // These come from the left join on the referential constraints and have a value for foreign
    // keys alone. The first is the name of the constraint pointed at, not of a table.
    QString zielBedingung, beiAenderung, beiLoeschung;
};

// The type as the manifest spells it; the flag domain reads BOOLEAN.
QString typText(int typ, int subtyp, int laenge, int zeichen, int skala, int stellen, const QString &pruefung)
{
    // Fixed-point numbers are stored as integers with a negative scale, so the scale decides the
    // spelling. Type 16 with scale -2, precision 15 and subtype 1 gives NUMERIC(15,2); subtype 2
    // gives DECIMAL(15,2). With scale 0 the plain integer name is returned, whatever the
    // precision.
    const auto zahl = [&](const char *ganz) -> QString {
        if (skala < 0)
            return QStringLiteral("%1(%2,%3)")
                .arg(subtyp == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                .arg(stellen)
                .arg(-skala);
        return QString::fromLatin1(ganz);
    };
    // The codes are those Firebird keeps in RDB$FIELD_TYPE.
    switch (typ) {
    case 7:
        // The flag domain is a SMALLINT recognised by its check clause. simplified() evens out
        // line breaks and repeated blanks in the stored source; apart from that the text must
        // agree exactly, or the column reads as SMALLINT.
        if (skala == 0 && pruefung.simplified() == QLatin1String("CHECK (VALUE IN (-1, 0))"))
            return QStringLiteral("BOOLEAN");
        return zahl("SMALLINT");
    case 8: return zahl("INTEGER");
    case 16: return zahl("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    // RDB$FIELD_LENGTH counts bytes and RDB$CHARACTER_LENGTH characters. With four bytes per
    // character a VARCHAR(50) has length 200, so the character count wins and the byte length
    // serves when it is 0.
    case 14: return QStringLiteral("CHAR(%1)").arg(zeichen > 0 ? zeichen : laenge);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(zeichen > 0 ? zeichen : laenge);
    case 261: return QStringLiteral("BLOB SUB_TYPE %1").arg(subtyp);
    // An unknown code stays visible as text, so it shows up as a type difference unless the
    // manifest leaves the type open with "?".
    default: return QStringLiteral("TYPE %1").arg(typ);
    }
}

// Firebird stores the default together with its keyword: "default 0" becomes "0". The seven
// characters cut are the word DEFAULT. Quotes around a text default stay, so the manifest has to
// write them too.
QString vorgabeText(QString quelle)
{
    quelle = quelle.trimmed();
    if (quelle.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive))
        quelle = quelle.mid(7).trimmed();
    return quelle;
}

// A snapshot of the system tables. Everything is read in the constructor and kept in hashes, so
// the comparison needs no connection and does not see later changes to the database.
class Katalog
{
public:
    // One cursor serves four queries in turn. Each is closed and its text cleared before the next,
    // because the lines are appended to the SQL and would otherwise pile up.
    explicit Katalog(db::FbConnection &c)
    {
        db::FbCursor q(&c);
        // Names in the system tables are padded with blanks; without trim the lookups by manifest
        // name would miss. Each coalesce takes the column's own setting before that of its domain.
        // The fields are read by index below, so a changed select list means changed numbers
        // there.
        q.sql() << "select trim(RF.RDB$RELATION_NAME), trim(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION,"
                << "  F.RDB$FIELD_TYPE, coalesce(F.RDB$FIELD_SUB_TYPE, 0), F.RDB$FIELD_LENGTH,"
                << "  coalesce(F.RDB$CHARACTER_LENGTH, 0), coalesce(F.RDB$FIELD_SCALE, 0), coalesce(F.RDB$FIELD_PRECISION, 0),"
                << "  coalesce(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), coalesce(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE),"
                << "  F.RDB$VALIDATION_SOURCE"
                << "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                << "order by RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION";
        q.open();
        for (; !q.eof(); q.next()) {
            KatalogSpalte s;
            s.position = q.fieldByIndex(2).asInteger();
            s.typ = typText(q.fieldByIndex(3).asInteger(), q.fieldByIndex(4).asInteger(), q.fieldByIndex(5).asInteger(),
                            q.fieldByIndex(6).asInteger(), q.fieldByIndex(7).asInteger(), q.fieldByIndex(8).asInteger(),
                            q.fieldByIndex(11).asString());
            s.pflicht = q.fieldByIndex(9).asInteger() == 1;
            // Taken from the null state, not from the text, so that a column without a default is
            // not mistaken for one with an empty default.
            s.hatDefault = !q.fieldByIndex(10).isNull();
            s.vorgabe = vorgabeText(q.fieldByIndex(10).asString());
            const QString tabelle = q.fieldByIndex(0).asString();
            spalten[tabelle].insert(q.fieldByIndex(1).asString(), s);
            // Relies on the sorting by field position in the query, as the list is later compared
            // with the manifest's order.
            reihenfolge[tabelle] << q.fieldByIndex(1).asString();
        }
        q.close();
        q.sql().clear();
        // Gives one row per index segment, sorted by position within the index. An index on an
        // expression has no segments and therefore does not appear.
        q.sql() << "select trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME), coalesce(I.RDB$INDEX_TYPE, 0),"
                << "  coalesce(I.RDB$UNIQUE_FLAG, 0), trim(S.RDB$FIELD_NAME)"
                << "from RDB$INDICES I join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME"
                << "order by I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION";
        q.open();
        for (; !q.eof(); q.next()) {
            // The first segment creates the entry and later ones extend it: an index on (A, B)
            // arrives as two rows and ends as the list A, B. The other values are the same in both
            // rows, so writing them again does no harm.
            KatalogIndex &i = indizes[q.fieldByIndex(0).asString()];
            i.tabelle = q.fieldByIndex(1).asString();
            i.absteigend = q.fieldByIndex(2).asInteger() == 1;
            i.eindeutig = q.fieldByIndex(3).asInteger() == 1;
            i.spalten << q.fieldByIndex(4).asString();
        }
        q.close();
        q.sql().clear();
        // The join must stay a left join: primary and unique keys have no row in
        // RDB$REF_CONSTRAINTS and would vanish with an inner one. The filter leaves out the NOT
        // NULL and CHECK constraints.
        q.sql() << "select trim(C.RDB$CONSTRAINT_NAME), trim(C.RDB$RELATION_NAME), trim(C.RDB$CONSTRAINT_TYPE),"
                << "  trim(C.RDB$INDEX_NAME), trim(R.RDB$CONST_NAME_UQ), trim(R.RDB$UPDATE_RULE), trim(R.RDB$DELETE_RULE)"
                << "from RDB$RELATION_CONSTRAINTS C"
                << "left join RDB$REF_CONSTRAINTS R on R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME"
                << "where C.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY')";
        q.open();
        for (; !q.eof(); q.next()) {
            KatalogBedingung b;
            b.tabelle = q.fieldByIndex(1).asString();
            b.art = q.fieldByIndex(2).asString();
            b.index = q.fieldByIndex(3).asString();
            b.zielBedingung = q.fieldByIndex(4).asString();
            b.beiAenderung = q.fieldByIndex(5).asString();
            b.beiLoeschung = q.fieldByIndex(6).asString();
            bedingungen.insert(q.fieldByIndex(0).asString(), b);
        }
        q.close();
        q.sql().clear();
        // The system flag keeps Firebird's own generators out.
        q.sql() << "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0";
        q.open();
        for (; !q.eof(); q.next())
            generatoren.insert(q.fieldByIndex(0).asString());
    }

    // By table, then by column. Views and system tables are in here as well, since the query does
    // not filter them; they do not disturb, because the comparison starts from the manifest's
    // tables.
    QHash<QString, QHash<QString, KatalogSpalte>> spalten;
    // Column names per table in database order, needed because a QHash has no order.
    QHash<QString, QStringList> reihenfolge;
    // By index name, including the indexes behind primary, unique and foreign keys.
    QHash<QString, KatalogIndex> indizes;
    QHash<QString, KatalogBedingung> bedingungen;
    QSet<QString> generatoren;
};

// Brackets and commas for the messages: A and B become "(A, B)", an empty list "()".
QString liste(const QStringList &l) { return QLatin1Char('(') + l.join(QStringLiteral(", ")) + QLatin1Char(')'); }

// Adds one message per difference to fehler. The list has to be empty on entry, as the order check
// at the end reads it as "this table has no difference so far".
void spaltenVergleichen(const Katalog &k, const Tabelle &t, QStringList &fehler)
{
    const auto tab = k.spalten.constFind(t.name);
    if (tab == k.spalten.cend()) {
        // Without the table each column would be reported too, so one message ends the comparison.
        fehler << t.name + QStringLiteral(": Tabelle fehlt");
        return;
    }
    QStringList erwartet;
    for (const Spalte &s : t.spalten) {
        // Noted before the lookup, so the list has all names of the manifest in their order,
        // including those the database lacks.
        erwartet << s.name;
        const auto it = tab->constFind(s.name);
        if (it == tab->cend()) {
            fehler << t.name + QLatin1Char('.') + s.name + QStringLiteral(": Spalte fehlt");
            continue;
        }
        const QString ort = t.name + QLatin1Char('.') + s.name + QStringLiteral(": ");
        const bool flag = s.typ == QLatin1String("BOOLEAN");
        // Goes on after a difference, so a column can report type, nullability and default in one
        // run.
        if (s.typ != QLatin1String("?") && it->typ != s.typ)
            fehler << ort + QStringLiteral("Typ %1 statt %2").arg(it->typ, s.typ);
        // Flags come from the flag domain, which is never null and defaults to 0.
        // Where only added columns are listed, a nullability the manifest leaves open is not checked.
        if (!flag && it->pflicht != s.pflicht && (t.vollstaendig || s.pflicht))
            fehler << ort + (s.pflicht ? QStringLiteral("darf NULL sein, soll NOT NULL") : QStringLiteral("NOT NULL, soll NULL erlauben"));
        // The expected default: a flag without a DEFAULT clause expects "0" from its domain, a
        // flag with DEFAULT -1 expects "-1", and any other column without a clause expects none.
        const QString soll = s.mitDefault ? s.vorgabe : (flag ? QStringLiteral("0") : QString());
        // In a COLUMNS block a column without a DEFAULT clause is left open, even a flag with its
        // implied 0.
        const bool pruefen = s.mitDefault || t.vollstaendig;
        if (pruefen && (it->hatDefault ? it->vorgabe : QString()) != soll)
            fehler << ort + QStringLiteral("Vorgabe '%1' statt '%2'").arg(it->hatDefault ? it->vorgabe : QStringLiteral("keine"),
                                                                          soll.isEmpty() ? QStringLiteral("keine") : soll);
    }
    // A COLUMNS block lists a part of the table, so further columns are no difference there.
    if (t.vollstaendig) {
        const QStringList ist = k.reihenfolge.value(t.name);
        for (const QString &n : ist)
            if (!erwartet.contains(n))
                fehler << t.name + QLatin1Char('.') + n + QStringLiteral(": Spalte zu viel");
        // An absent or surplus column would also upset the order, so the order is reported when
        // nothing else is wrong with the columns.
        if (t.geordnet && fehler.isEmpty() && ist != erwartet)
            fehler << t.name + QStringLiteral(": Spaltenfolge %1 statt %2").arg(ist.join(QLatin1Char(',')), erwartet.join(QLatin1Char(',')));
    }
}

// INDEX lines are compared with the indexes directly. The other kinds are found by constraint
// name, and their columns come from the index behind the constraint.
void schluesselVergleichen(const Katalog &k, const Tabelle &t, QStringList &fehler)
{
    for (const Schluessel &s : t.schluessel) {
        const QString ort = t.name + QStringLiteral(" %1 %2 %3: ").arg(s.art, s.name, liste(s.spalten));
        if (s.art == QLatin1String("INDEX")) {
            bool gefunden = false;
            // Any index of the table with the same columns, order and direction will do, including
            // one that belongs to a key.
            if (s.name == QLatin1String("*")) {
                for (const KatalogIndex &i : k.indizes)
                    gefunden = gefunden || (i.tabelle == t.name && i.spalten == s.spalten && i.absteigend == s.absteigend);
                if (!gefunden)
                    fehler << ort + QStringLiteral("kein Index auf diesen Spalten");
                continue;
            }
            const auto i = k.indizes.constFind(s.name);
            // The chain stops at the first difference, because a direction says little about an
            // index that lies on other columns.
            if (i == k.indizes.cend())
                fehler << ort + QStringLiteral("Index fehlt");
            else if (i->tabelle != t.name || i->spalten != s.spalten)
                fehler << ort + QStringLiteral("liegt auf %1 %2").arg(i->tabelle, liste(i->spalten));
            else if (i->absteigend != s.absteigend)
                fehler << ort + (s.absteigend ? QStringLiteral("aufsteigend statt absteigend") : QStringLiteral("absteigend statt aufsteigend"));
            continue;
        }
        const auto b = k.bedingungen.constFind(s.name);
        // Translates the manifest's words into those of RDB$CONSTRAINT_TYPE.
        static const QHash<QString, QString> arten{{QStringLiteral("PRIMARY"), QStringLiteral("PRIMARY KEY")},
                                                   {QStringLiteral("UNIQUE"), QStringLiteral("UNIQUE")},
                                                   {QStringLiteral("FOREIGN"), QStringLiteral("FOREIGN KEY")}};
        // A constraint of that name on another table or of another kind counts as absent, and its
        // columns are not compared.
        if (b == k.bedingungen.cend() || b->tabelle != t.name || b->art != arten.value(s.art)) {
            fehler << ort + QStringLiteral("Schlüssel fehlt");
            continue;
        }
        // value() yields an empty entry for an unknown index, which then shows as "()" in the
        // message.
        const QStringList ist = k.indizes.value(b->index).spalten;
        if (ist != s.spalten)
            fehler << ort + QStringLiteral("Spalten %1").arg(liste(ist));
        if (s.art != QLatin1String("FOREIGN"))
            continue;
        // Two steps lead to the target: the referenced constraint gives the table, and its index
        // gives the columns. A key referring to PK_MOV_INSTANCECHAINS resolves to
        // MOV_INSTANCECHAINS and (ID).
        const KatalogBedingung ziel = k.bedingungen.value(b->zielBedingung);
        const QStringList zielSpalten = k.indizes.value(ziel.index).spalten;
        if (ziel.tabelle != s.zielTabelle || zielSpalten != s.zielSpalten)
            fehler << ort + QStringLiteral("zeigt auf %1 %2").arg(ziel.tabelle, liste(zielSpalten));
        if (b->beiAenderung != s.beiAenderung || b->beiLoeschung != s.beiLoeschung)
            fehler << ort + QStringLiteral("on update %1 / on delete %2 statt %3 / %4")
                                .arg(b->beiAenderung, b->beiLoeschung, s.beiAenderung, s.beiLoeschung);
    }
}

// Returns all differences as readable lines; an empty list means the database matches. It changes
// neither argument, so the tests can feed it altered manifests.
QStringList abweichungen(const Katalog &k, const Manifest &m)
{
    QStringList fehler;
    for (const Tabelle &t : m.tabellen) {
        // A fresh list per table keeps a difference in one table from switching off the order
        // check of the next.
        QStringList hier;
        spaltenVergleichen(k, t, hier);
        schluesselVergleichen(k, t, hier);
        fehler << hier;
    }
    // If the table itself does not exist, value() gives an empty hash and the dropped column
    // counts as gone.
    for (const auto &[tabelle, spalte] : m.entfallen)
        if (k.spalten.value(tabelle).contains(spalte))
            fehler << tabelle + QLatin1Char('.') + spalte + QStringLiteral(": entfallene Spalte vorhanden");
    for (const QString &g : m.generatoren)
        if (!k.generatoren.contains(g))
            fehler << QStringLiteral("Generator %1 fehlt").arg(g);
    // The reset reads the table of every generator it finds, so a generator never stands without it.
    for (const auto &[generator, tabelle] : m.zuruecksetzen) {
        // Table and generator must both exist or both be absent. A table without its generator and
        // a generator without its table are each reported.
        const bool tabelleDa = k.spalten.contains(tabelle);
        if (tabelleDa && !k.generatoren.contains(generator))
            fehler << QStringLiteral("Generator %1 fehlt").arg(generator);
        else if (!tabelleDa && k.generatoren.contains(generator))
            fehler << QStringLiteral("Generator %1 ohne Tabelle %2").arg(generator, tabelle);
    }
    return fehler;
}

// Creates one database for the whole suite and reads its catalogue once. The tests share both, so
// they should do no more than read; a test that writes needs a database of its own, as
// SchemaRegeln has.
class SchemaKatalog : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db = new testsupport::FreshDatabase;
        // Comes second because the catalogue is read through the connection of the database
        // created above.
        katalog = new Katalog(db->connection());
    }
    static void TearDownTestSuite()
    {
        delete katalog;
        delete db;
    }
    static testsupport::FreshDatabase *db;
    static Katalog *katalog;
};
testsupport::FreshDatabase *SchemaKatalog::db = nullptr;
Katalog *SchemaKatalog::katalog = nullptr;

TEST_F(SchemaKatalog, NewDatabaseMatchesTheManifest)
{
    // An unreadable manifest throws here and fails the test before anything is compared.
    const Manifest m = manifestLesen();
    // A manifest that yields no tables would give no differences and pass, so a minimum is
    // demanded first.
    ASSERT_GT(m.tabellen.size(), 30);
    // An exact count: adding or removing a RESET line in the manifest means changing this number.
    ASSERT_EQ(m.zuruecksetzen.size(), 120);
    const QStringList fehler = abweichungen(*katalog, m);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " Abweichungen:\n" << fehler.join(QLatin1Char('\n')).toStdString();
}

// The comparison itself: a manifest that differs from the database is reported by table, column and what differs.
TEST_F(SchemaKatalog, MismatchesNameTableColumnAndDifference)
{
    Manifest m = manifestLesen();
    // Points into m.tabellen, so that list must not change while the pointer is in use. A COLUMNS
    // block of the same name is passed over, since it would not report surplus columns.
    Tabelle *ketten = nullptr;
    for (Tabelle &t : m.tabellen)
        if (t.name == QLatin1String("MOV_INSTANCECHAINS") && t.vollstaendig)
            ketten = &t;
    ASSERT_NE(ketten, nullptr);
    // The changes below go to a copy of the manifest entry; the database stays as it is.
    Tabelle t = *ketten;
    // The positions count from 0 in the manifest's column order. A column inserted further up in
    // that block shifts this index and the two below.
    t.spalten[6].typ = QStringLiteral("SMALLINT");       // STARTING_INSTANCE_POSID is INTEGER
    t.spalten[2].vorgabe = QStringLiteral("1");           // INSERTUSER defaults to 0
    t.spalten.removeAt(10);                               // LAST_INSTANCE_DATE not in the manifest
    Spalte neu;
    neu.name = QStringLiteral("GIBT_ES_NICHT");
    neu.typ = QStringLiteral("INTEGER");
    t.spalten << neu;
    // The first key line of the block is the primary key on ID; expecting LOCATION makes the
    // columns differ while name and kind still agree.
    t.schluessel[0].spalten = QStringList{QStringLiteral("LOCATION")};
    // Holds the altered table alone, so differences from other tables cannot mix in.
    Manifest klein;
    klein.tabellen << t;
    // An existing column declared as dropped. It also stays in the column list of t, so it gives
    // the one message about the drop.
    klein.entfallen << qMakePair(QStringLiteral("MOV_INSTANCECHAINS"), QStringLiteral("FIRST_INSTANCE_DATE"));
    klein.generatoren << QStringLiteral("KEIN_GENERATOR");
    // This generator exists and the table does not, which brings out the message about a generator
    // without its table.
    klein.zuruecksetzen << qMakePair(QStringLiteral("MOV_INSTANCECHAINS_PRIMARYKEY"), QStringLiteral("KEINE_TABELLE"));
    const QStringList fehler = abweichungen(*katalog, klein);
    // One entry per change made above. There is none about the column order, because that check is
    // skipped once the table has other differences.
    const QStringList erwartet{
        QStringLiteral("MOV_INSTANCECHAINS.STARTING_INSTANCE_POSID: Typ INTEGER statt SMALLINT"),
        QStringLiteral("MOV_INSTANCECHAINS.INSERTUSER: Vorgabe '0' statt '1'"),
        QStringLiteral("MOV_INSTANCECHAINS.GIBT_ES_NICHT: Spalte fehlt"),
        QStringLiteral("MOV_INSTANCECHAINS.LAST_INSTANCE_DATE: Spalte zu viel"),
        QStringLiteral("MOV_INSTANCECHAINS PRIMARY PK_MOV_INSTANCECHAINS (LOCATION): Spalten (ID)"),
        QStringLiteral("MOV_INSTANCECHAINS.FIRST_INSTANCE_DATE: entfallene Spalte vorhanden"),
        QStringLiteral("Generator KEIN_GENERATOR fehlt"),
        QStringLiteral("Generator MOV_INSTANCECHAINS_PRIMARYKEY ohne Tabelle KEINE_TABELLE"),
    };
    // Looks for each message anywhere in the result; the count afterwards rules out additional
    // ones. Together they fix the content but not the order.
    for (const QString &e : erwartet)
        EXPECT_TRUE(fehler.contains(e)) << e.toStdString() << "\n in: " << fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fehler.size(), erwartet.size()) << fehler.join(QLatin1Char('\n')).toStdString();
}

// Rows of a query as "a|b|c" lines.
QStringList zeilen(db::FbConnection &c, const QString &sql)
{
    // The cursor is local, so each call runs its own query from start to end.
    db::FbCursor q(&c);
    q.sql() << sql;
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) {
        QStringList werte;
        // Null prints as "null" and so differs from an empty text. Trimming removes the padding of
        // CHAR columns, but also blanks that belong to a value.
        for (int i = 0; i < q.fieldCount(); ++i)
            werte << (q.fieldByIndex(i).isNull() ? QStringLiteral("null") : q.fieldByIndex(i).asString().trimmed());
        out << werte.join(QLatin1Char('|'));
    }
    return out;
}

// The first row alone, with its columns joined by bars. No row gives an empty string, and further
// rows go unnoticed, so it suits queries with a single result row.
QString wert(db::FbConnection &c, const QString &sql)
{
    const QStringList z = zeilen(c, sql);
    return z.isEmpty() ? QString() : z.first();
}

TEST_F(SchemaKatalog, FixedRowsOfTheStockAndChainTables)
{
    db::FbConnection &c = db->connection();
    // Reads the table without a where clause, so an additional row fails the test just as a
    // changed one does.
    EXPECT_EQ(zeilen(c, QStringLiteral("select ID, STORAGE_AREA_NO, LABEL_L01, ADDRESSID, RESPONSIBLE_USERID, DEFAULT_STORAGE_AREA, "
                                       "IS_SYSTEM from BAS_STORAGE_AREAS order by ID")),
              (QStringList{QStringLiteral("-1|null|(alle)|0|0|0|-1"), QStringLiteral("0|null|(keine Angabe)|0|0|0|-1"),
                           QStringLiteral("1|1|Hauptlager|1|-102|-1|-1")}));
    EXPECT_EQ(zeilen(c, QStringLiteral("select ID, DESCRIPTION, ADDRESS_KIND from BAS_COMPANY_ADDRESSES order by ID")),
              (QStringList{QStringLiteral("-1|null|-1"), QStringLiteral("0|null|0"), QStringLiteral("1|Hauptanschrift|1")}));
    // An increment of 0 reads the generator without moving it. It stands at 1 because row 1 is
    // already taken; the next address gets 2.
    EXPECT_EQ(wert(c, QStringLiteral("select gen_id(BAS_COMP_ADDR_PRIMARYKEY, 0) from RDB$DATABASE")), QStringLiteral("1"));
    EXPECT_EQ(zeilen(c, QStringLiteral("select ID, RECORD_TYPE, STOCK_RELEVANT from MOV_STOCK_RECORDS order by ID")),
              (QStringList{QStringLiteral("-1|0|0"), QStringLiteral("0|0|0")}));
    EXPECT_EQ(zeilen(c, QStringLiteral("select ID, USERID, INVENTORY_TYPE, INVENTORY_STATE from MOV_INVENTORIES")),
              QStringList{QStringLiteral("0|0|0|0")});
    // Both chain tables begin with the same two rows; the table name is put into the query and
    // shown on failure.
    for (const char *tabelle : {"MOV_INSTANCECHAINS", "MOV_INSTANCECHAINS_POSITIONS"})
        EXPECT_EQ(zeilen(c, QStringLiteral("select ID, LOCATION, INSERTUSER from %1 order by ID").arg(QLatin1String(tabelle))),
                  (QStringList{QStringLiteral("-1|1000|-100"), QStringLiteral("0|1000|-100")})) << tabelle;
    // The first real chain and chain position get ID 1.
    EXPECT_EQ(wert(c, QStringLiteral("select gen_id(MOV_INSTANCECHAINS_PRIMARYKEY, 0) + 1, gen_id(MOV_INSTCHAINS_POS_PRIMARYKEY, 0) + 1 "
                                     "from RDB$DATABASE")),
              QStringLiteral("1|1"));
    EXPECT_EQ(zeilen(c, QStringLiteral("select ID, LABEL_L01, LABEL_L02 from SUP_ORDER_STATES where ID = 5")),
              QStringList{QStringLiteral("5|storniert|cancelled")});
    // The generator has to stand at the highest ID already delivered, here 5, or the next state
    // would collide with an existing row.
    EXPECT_EQ(wert(c, QStringLiteral("select gen_id(SUP_ORD_STATES_PRIMARYKEY, 0) from RDB$DATABASE")), QStringLiteral("5"));
    EXPECT_EQ(zeilen(c, QStringLiteral("select ID, cast(SETTING_VALUE as varchar(10)), CATEGORY from SYS_SETTINGS_GLOBAL "
                                       "where ID in (535, 536) order by ID")),
              (QStringList{QStringLiteral("535|2|Grundeinstellungen"), QStringLiteral("536|2|Grundeinstellungen")}));
}

TEST_F(SchemaKatalog, ListTemplatesNumberRangesRightsAndUsers)
{
    db::FbConnection &c = db->connection();
    EXPECT_EQ(zeilen(c, QStringLiteral("select ID, KIND, STATISTIC_TYPE, STATISTIC_SUBTYPE, FILENAME, LIST_NAME, LIST_GROUPID, "
                                       "PROGRAM_VERSION, IS_SYSTEM from BAS_REPORTING_LISTS where ID in (26, 27) order by ID")),
              (QStringList{QStringLiteral("26|18|16|31|Inventur Zählliste_26_26_1_1.fkrf|Inventur Zählliste|26|2.0.0.6|-1"),
                           QStringLiteral("27|18|16|32|Inventur Bewertungsliste_27_27_1_1.fkrf|Inventur Bewertungsliste|27|2.0.0.6|-1")}));
    // Both generators stand at 27, the ID of the last template checked above.
    EXPECT_EQ(wert(c, QStringLiteral("select gen_id(BAS_REP_LISTS_GROUPID, 0), gen_id(BAS_REP_LISTS_PRIMARYKEY, 0) from RDB$DATABASE")),
              QStringLiteral("27|27"));
    // Four formats per kind, the plain running number the default; each rule on its own template and parts.
    for (int art : {11, 12, 13}) {
        // Both places of %1 get the same kind, so a rule whose template belongs to another kind
        // drops out and the row count no longer fits. list() with an empty separator joins the
        // parts of a template: JAHR and NUMMER give <JAHR><NUMMER>.
        EXPECT_EQ(zeilen(c, QStringLiteral("select R.RULE_LABEL, R.DEFAULT_RULE, "
                                           "(select list(P.PART_VALUE, '') from SUP_NUMERATION_TEMPLATE_POS P where P.TEMPLATEID = R.TEMPLATEID) "
                                           "from SUP_NUMERATION_RULES R join SUP_NUMERATION_TEMPLATES T on T.ID = R.TEMPLATEID "
                                           "where R.ASSIGNED_TO = %1 and T.ASSIGNED_TO = %1 and R.ID > 0 order by R.ID").arg(art)),
                  (QStringList{QStringLiteral("Einfach Fortlaufend|-1|<NUMMER>"), QStringLiteral("Fortlaufend Jahr|0|<JAHR><NUMMER>"),
                               QStringLiteral("Fortlaufend Monat|0|<JAHR><MONAT><NUMMER>"),
                               QStringLiteral("Fortlaufend Tag|0|<JAHR><MONAT><TAG><NUMMER>")}))
            << "Vorgangsart " << art;
    }
    // The rights of the stock areas, each granted to the administrators.
    EXPECT_EQ(wert(c, QStringLiteral("select count(*), sum(iif(exists(select 1 from SUP_GRANTED_USERRIGHTS G where G.RIGHTID = R.ID "
                                     "and G.GROUPID = -2), 1, 0)) from SYS_USER_RIGHTS R where R.ID between 4500 and 4803")),
              QStringLiteral("26|26"));
    EXPECT_EQ(zeilen(c, QStringLiteral("select ID, CATEGORY from SYS_USER_RIGHTS where ID in (4500, 4600, 4700, 4800) order by ID")),
              (QStringList{QStringLiteral("4500|Bestellvorschläge"), QStringLiteral("4600|Inventuren"),
                           QStringLiteral("4700|Warenbuchungen"), QStringLiteral("4800|Bestandsübersicht")}));
    // The report dictionary and the import captions the steps spell out.
    EXPECT_EQ(wert(c, QStringLiteral("select TABLE_ALIAS from RB_TABLE where TABLE_NAME = 'BAS_STORAGE_AREAS'")),
              QStringLiteral("Bas Storage Areas"));
    // The five flags are joined in the order of the select: TTTFF means autosearch, mandatory and
    // searchable are true, selectable and sortable false.
    EXPECT_EQ(zeilen(c, QStringLiteral("select FIELD_NAME, FIELD_ALIAS, DATATYPE, AUTOSEARCH || MANDATORY || SEARCHABLE || SELECTABLE || SORTABLE "
                                       "from RB_FIELD where TABLE_NAME = 'MOV_STOCK_RECORDS' and FIELD_NAME in ('ID', 'RESULTING_AMOUNT') "
                                       "order by FIELD_NAME")),
              (QStringList{QStringLiteral("ID|Eindeutige Datensatznummer|dtInteger|TTTFF"),
                           QStringLiteral("RESULTING_AMOUNT|Resultierender Bestand|dtDouble|TTTFF")}));
    EXPECT_EQ(wert(c, QStringLiteral("select FIELD_ALIAS from RB_FIELD where TABLE_NAME = 'MOV_INVOICES_POSITIONS' and FIELD_NAME = 'EXCHANGERATE'")),
              QStringLiteral("Preis-Wechselkurs"));
    // Two columns but three bars: the stored texts contain bars themselves, so such a line cannot
    // be split back into columns.
    EXPECT_EQ(wert(c, QStringLiteral("select FIELD_ALIAS, NOTES from SYS_FIELD_ALIASES where TABLE_NAME = 'SYS_IMPORT_PRICES' "
                                     "and FIELD_NAME = 'CONTACTID' and LANGUAGE = 1")),
              QStringLiteral("Lieferanten-ID|Kunden-ID|Lieferant (anhand der ID), für den der Preis gilt|Kunde (anhand der ID), für den der Preis gilt"));
    // The hidden user the audit columns fall back to.
    EXPECT_EQ(wert(c, QStringLiteral("select ID, HIDDEN from BAS_USERS where ID = 0")), QStringLiteral("0|-1"));
}

// 263 text variables; which are inactive, multilingual and replaced once follows from their codes.
TEST_F(SchemaKatalog, TextVariablesCarryTheirFlags)
{
    const QStringList z = zeilen(db->connection(), QStringLiteral("select ID, CODE, IS_ACTIVE, MULTILINGUAL_VALUE, ONE_TIME_USAGE "
                                                                  "from SUP_TEXT_VARIABLES order by ID"));
    // Stops the test on a wrong count, because fixed positions up to 262 are read below.
    ASSERT_EQ(z.size(), 263);
    const QStringList inaktiv{QStringLiteral("POSITION_AMOUNT"), QStringLiteral("POSITION_VOLUMESINGLE"), QStringLiteral("POSITION_VOLUMETOTAL"),
                              QStringLiteral("INSTANCE_INSTANCEDATE_LONG"), QStringLiteral("INSTANCE_INSTANCEDATE_MONTH"),
                              QStringLiteral("INSTANCE_INSTANCEDATE_QUARTER"), QStringLiteral("ADDRESSCOMPLETE")};
    const QStringList mehrsprachig{QStringLiteral("POSITION_PRODUCT_BRIEF_DESCRIPTION"), QStringLiteral("POSITION_ENTITYCODE"),
                                   QStringLiteral("CONTACT_SALUTATORY_ADDRESS"), QStringLiteral("PERSON_SALUTATION"),
                                   QStringLiteral("PERSON_TITLE"), QStringLiteral("USER_SALUTATION"), QStringLiteral("USER_TITLE"),
                                   QStringLiteral("INSTANCE_PRICEKIND")};
    // Date formats with written-out names depend on the language. Both _dd_mmm_yyyy and
    // _d_mmm_yyyy are needed: with the leading underscore, neither is an ending of the other.
    const QStringList monatsnamen{QStringLiteral("_dd_mmm_yyyy"), QStringLiteral("_dddd_d_mmmm_yyyy"), QStringLiteral("_d_mmmm_yyyy"),
                                  QStringLiteral("_d_mmm_yyyy"), QStringLiteral("_day_of_week")};
    int verwandte = 0, einmalig = 0;
    // Row 0 is left out, as the rules on codes apply from ID 1 on.
    for (int i = 1; i < z.size(); ++i) {
        const QStringList f = z[i].split(QLatin1Char('|'));
        // The IDs have to run without gaps, so that position and ID are the same in the checks
        // after the loop.
        ASSERT_EQ(f[0].toInt(), i);
        const QString &code = f[1];
        const bool otu = code.endsWith(QLatin1String("_OTU"));
        // The variant replaced once has the suffix _OTU, four characters long. Without it the code
        // is judged by its date format like the ordinary variable, so both carry the same language
        // flag.
        const QString basis = otu ? code.chopped(4) : code;
        const bool verwandt = code.contains(QLatin1String("_RELATED_"));
        // A bool adds as 0 or 1, which makes these two lines counters.
        verwandte += verwandt;
        einmalig += otu;
        const bool sollInaktiv = inaktiv.contains(code) || verwandt || otu || code.startsWith(QLatin1String("POSITION_TOTALDISCOUNT_AMOUNT_"));
        bool sollMehrsprachig = mehrsprachig.contains(code) ||
                                (verwandt && (code.endsWith(QLatin1String("NO")) || code.endsWith(QLatin1String("NO_WITH_DATE"))));
        for (const QString &m : monatsnamen)
            sollMehrsprachig = sollMehrsprachig || (basis.startsWith(QLatin1String("CURRENT_DATE")) && basis.endsWith(m));
        EXPECT_EQ(f[2], sollInaktiv ? QStringLiteral("0") : QStringLiteral("-1")) << code.toStdString();
        EXPECT_EQ(f[3], sollMehrsprachig ? QStringLiteral("-1") : QStringLiteral("0")) << code.toStdString();
        EXPECT_EQ(f[4], otu ? QStringLiteral("-1") : QStringLiteral("0")) << code.toStdString();
    }
    // Fixed totals for the two groups: if codes were renamed and the patterns stopped matching,
    // the flags alone might not show it.
    EXPECT_EQ(verwandte, 42);
    EXPECT_EQ(einmalig, 16);
    // Samples that tie IDs to codes. The closing bar makes the code match in full and not just as
    // the beginning of a longer one.
    EXPECT_TRUE(z[7].startsWith(QLatin1String("7|PRODUCT_INDIVIDUAL01|")));
    EXPECT_TRUE(z[56].startsWith(QLatin1String("56|POSITION_PRICENET_LC|")));
    EXPECT_TRUE(z[231].startsWith(QLatin1String("231|CURRENT_DATE_d_m_yy|")));
    EXPECT_TRUE(z[262].startsWith(QLatin1String("262|CURRENT_TIME_HH_mm_hours_OTU|")));
}

// The whole shipped catalogue, row by row: IDs, codes, labels, formats, categories and flags.
TEST_F(SchemaKatalog, TheTextVariablesAreTheDocumentedCatalogue)
{
    // Query and expected rows both come from Textvariablenkatalog.h and are compared by position,
    // so the two have to agree in order and columns.
    const QStringList ist = zeilen(db->connection(), QLatin1String(TextvariablenKatalogAbfrage));
    const QStringList soll = TextvariablenKatalogZeilen();
    // Must end the test on a mismatch, since the loop reads ist at each index of soll.
    ASSERT_EQ(ist.size(), soll.size());
    for (int i = 0; i < soll.size(); ++i)
        EXPECT_EQ(ist[i], soll[i]);
    // The VAT rows print what their labels say.
    EXPECT_EQ(zeilen(db->connection(), QStringLiteral("select LABEL, DESCRIPTION from SUP_TEXT_VARIABLES where CODE = 'INSTANCE_VAT1_AMOUNT_NET_LC'")).value(0),
              QStringLiteral("Vorgang: MwSt.-Betrag, MwSt.-Satz 1|MwSt.-Betrag, MwSt.-Satz 1 in Basiswährung"));
    // value(0) gives an empty string if the row is absent, where direct indexing would go past the
    // end of the list.
    EXPECT_EQ(zeilen(db->connection(), QStringLiteral("select ID, IS_ACTIVE from SUP_TEXT_VARIABLES where ID = 0")).value(0), QStringLiteral("0|-1"));
}

// A flag holds -1 or 0 only; a deleted user leaves the rows it wrote to the hidden user 0.
TEST(SchemaRegeln, FlagsRefuseOtherValuesAndDeletedUsersFallBackToZero)
{
    // A database of its own, because this test changes and deletes rows the tests of the shared
    // one expect.
    testsupport::FreshDatabase f;
    db::FbConnection &c = f.connection();
    // Runs a statement without a result set. A statement the database refuses has to arrive as an
    // exception, which the checks below depend on.
    const auto ausfuehren = [&](const QString &sql) {
        db::FbCursor q(&c);
        q.sql() << sql;
        q.execute();
    };
    // True is stored as -1, so 1 is refused; a second table shows that the rule is not tied to one
    // column.
    EXPECT_ANY_THROW(ausfuehren(QStringLiteral("update BAS_STORAGE_AREAS set DEFAULT_STORAGE_AREA = 1 where ID = 1")));
    EXPECT_ANY_THROW(ausfuehren(QStringLiteral("update BAS_PRODUCT_STORAGE_CONDITIONS set ALLOW_NEGATIVE_STOCK = 1 where ID = 0")));
    // Shows that the refusal above was due to the value and not to the row or the statement.
    EXPECT_NO_THROW(ausfuehren(QStringLiteral("update BAS_STORAGE_AREAS set DEFAULT_STORAGE_AREA = 0 where ID = 1")));
    EXPECT_EQ(wert(c, QStringLiteral("select DEFAULT_STORAGE_AREA from BAS_STORAGE_AREAS where ID = 1")), QStringLiteral("0"));

    // The user has to exist before the rows below can name it.
    ausfuehren(QStringLiteral("insert into BAS_USERS (ID, USERNAME, USERGROUPID) values (7, 'Lager', -3)"));
    ausfuehren(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, INSERTUSER, EDITUSER, RECORD_TYPE) values (1, 7, 7, 2)"));
    // EDITUSER is left out on purpose of the check further down: it reads 0 from the column's
    // default, while INSERTUSER has to change from 7 to 0.
    ausfuehren(QStringLiteral("insert into BAS_COMPANY_ADDRESSES (ID, ADDRESS_KIND, INSERTUSER) values (2, 2, 7)"));
    // The deletion has to succeed although rows still refer to the user; those rows stay and now
    // name user 0.
    ausfuehren(QStringLiteral("delete from BAS_USERS where ID = 7"));
    EXPECT_EQ(wert(c, QStringLiteral("select INSERTUSER, EDITUSER from MOV_STOCK_RECORDS where ID = 1")), QStringLiteral("0|0"));
    EXPECT_EQ(wert(c, QStringLiteral("select INSERTUSER, EDITUSER from BAS_COMPANY_ADDRESSES where ID = 2")), QStringLiteral("0|0"));
    // A row written without a user names user 0.
    ausfuehren(QStringLiteral("insert into MOV_PURCHASE_QUEUES (ID) values (1)"));
    // Columns with a default are filled without being named, while the order position stays null.
    EXPECT_EQ(wert(c, QStringLiteral("select INSERTUSER, QUEUE_STATE, ORDERPOSID from MOV_PURCHASE_QUEUES where ID = 1")),
              QStringLiteral("0|0|null"));
}

} // namespace
