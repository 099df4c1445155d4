/*
 * Small helpers that run single statements against the active company database: reading one value,
 * updating and inserting rows, asking the system catalogue, drawing generator numbers and posting
 * a data set. Most borrow a cursor or query from the main data module's pool and give it back when
 * the borrowing object goes out of scope. Updates first ask which records are open in other users'
 * editors, leave those out and report them. DatensatzPostenMitWiederholung repeats a post that met
 * a lock conflict. Many functions turn database errors into a neutral result, while others let
 * them through, so each one's failure result matters.
 */
#include "uUN_DatenbankRoutinen.h"

#include "VocabularyConstants.h"
#include "uFO_HauptdatenModulDM.h"
#include "uUN_BenutzerDatensatzSperrung.h"
#include "uUN_Datenbanken.h"
#include "uUN_Fehlerprotokoll.h"
#include "uUN_Global.h"
#include "uUN_Standardmeldungen.h"

#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QSet>
#include <QThread>

namespace {

TFO_HauptdatenModulDM &dm()
{
    // A missing data module raises AssertionFailed. The value readers, the update and the insert
    // ask verbunden() first and so end with their empty result instead.
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw AssertionFailed();
    return *m;
}

// The active company database's connection exists and is attached.
bool verbunden()
{
    TGlobal *global = Global();
    return global && TFO_HauptdatenModulDM::instance() && global->glDatenbanken->dbAktiveDatenbank->IstVerbunden();
}

// Opens the reader's statement and gives column 0 of the first row; null for no row.
template <class Convert>
auto erstenWertLesen(db::FbTransaction *Transaktion, const QString &Feld, const QString &Tabelle, const QString &Bedingung,
                     Convert convert, decltype(convert(std::declval<db::Field &>())) leer)
{
    // No connection, no row, a null value and a database error all give leer, so a caller cannot
    // tell them apart. The type of leer follows from what convert returns.
    if (!verbunden())
        return leer;
    try {
        // One line, the key a free cursor holding its statement is found by.
        TempCursor c = Bedingung.isEmpty()
            ? dm().HoleFreienTEMPCursor(Transaktion, {u"select ", Feld, u"\nfrom ", Tabelle})
            : dm().HoleFreienTEMPCursor(Transaktion, {u"select ", Feld, u"\nfrom ", Tabelle, u"\nwhere ", Bedingung});
        c->open();
        // Begin and end at the same time means that the result has no rows.
        if (c->bof() && c->eof())
            return leer;
        db::Field &f = c->fieldByIndex(0);
        if (f.isNull())
            return leer;
        return convert(f);
    } catch (const FeroltException &) {
        return leer;
    }
}

// A query of the pool made writable for one statement; not live and read-only again when given
// back.
struct SchreibQuery
{
    TempQuery q;
    // The pool query may still be open from earlier use, so it is closed before its settings
    // change. Parameter checking is off because the statements are handed over complete, with
    // their values in the text.
    explicit SchreibQuery(db::FbTransaction *Transaktion) : q(dm().HoleFreieTEMPQuery(Transaktion))
    {
        q->close();
        q->setParamCheck(false);
        q->setLive(true);
        q->setReadOnly(false);
    }
    // The destructor body runs before the member q is destroyed, so the settings are back before
    // the query returns to the pool, also when an exception passes through.
    ~SchreibQuery()
    {
        q->close();
        q->setLive(false);
        q->setReadOnly(true);
    }
};

// True only when the statement ran and no record had to be left out. False can therefore also mean
// that all other records were updated. Fehlertext is filled only when the statement itself fails.
bool aktualisieren(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &SetKlausel, const QString &Bedingung,
                   QString *Fehlertext, const TDatensatzNummer &Nummer)
{
    if (!verbunden())
        return false;
    db::FbTransaction *t = Transaktion ? Transaktion : &dm().IB_TransactionMain;
    if (dm().DatenSaetzeInBearbeitung(t, Tabelle, Bedingung, false)) {
        // Override cursors are stacked; a single restore could leave an outer wait cursor
        // standing.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return false;
    }
    if (Tabelle.isEmpty() || SetKlausel.isEmpty())
        return false;
    // Records open in another user's editor are left out, the rest is updated.
    const QList<TFremdGehaltenerDatensatz> fremd = DatensaetzeInFremdemEditor(t, Tabelle, Bedingung);
    // The user is told before the update runs; with an empty list the call does nothing.
    MeldungDatensaetzeInFremdemEditor(t, Tabelle, fremd, Nummer);
    QStringList gehalten;
    for (const TFremdGehaltenerDatensatz &d : fremd)
        gehalten << QString::number(d.ID);
    SchreibQuery s(t);
    s.q->sql() << QStringLiteral("update ") + Tabelle + QStringLiteral(" set ") << SetKlausel;
    QStringList wo;
    // The brackets keep an "or" in the condition together. With "A=1 or B=2" and the held records
    // 7 and 9 the clause becomes "where (A=1 or B=2) and (ID not in (7,9))".
    if (!Bedingung.isEmpty())
        wo << QStringLiteral("(") + Bedingung + QStringLiteral(")");
    if (!gehalten.isEmpty())
        wo << QStringLiteral("(ID not in (") + gehalten.join(QLatin1Char(',')) + QStringLiteral("))");
    if (!wo.isEmpty())
        s.q->sql() << QStringLiteral("where ") + wo.join(QStringLiteral(" and "));
    try {
        s.q->execute();
        // The update has run, but records left out make the result false.
        return gehalten.isEmpty();
    } catch (const FeroltException &e) {
        if (Fehlertext)
            *Fehlertext = e.message();
        return false;
    }
}

// True when the catalogue query gives at least one row; namen and werte belong together by index.
// A database error gives false too, so false does not prove that the object is missing.
bool katalogHatZeile(const QString &sql1, const QString &sql2, const QString &sql3, const QStringList &namen,
                     const QStringList &werte)
{
    try {
        TempQuery q = dm().HoleFreieTEMPQuery(nullptr);
        q->sql() << sql1 << sql2 << sql3;
        // Bound as parameters, the names are compared exactly, including case. Firebird keeps
        // unquoted names in upper case, so a name in lower case does not find them.
        for (int i = 0; i < namen.size(); ++i)
            q->param(namen.at(i)).setString(werte.at(i));
        q->open();
        // Has to be read before the statement text is cleared.
        const bool gefunden = !q->isEmpty();
        q->sql().clear();
        return gefunden;
    } catch (const FeroltException &) {
        return false;
    }
}

// The error text judged for a lock conflict: the message and, for a database error, its codes.
QString fehlerTextMitCodes(const FeroltException &e)
{
    // The codes are appended as digits because IstSperrKonfliktFehler searches the text for them;
    // the message alone need not contain them.
    QString text = e.message();
    if (const auto *fb = dynamic_cast<const db::FbError *>(&e))
        for (qint64 code : fb->codes())
            text += QLatin1Char(' ') + QString::number(code);
    return text;
}

} // namespace

QString FeldwertLesen(db::FbTransaction *Transaktion, const QString &Feld, const QString &Tabelle, const QString &Bedingung)
{
    return erstenWertLesen(Transaktion, Feld, Tabelle, Bedingung, [](db::Field &f) { return f.asString(); }, QString());
}

QDateTime FeldwertLesenAlsDatum(db::FbTransaction *Transaktion, const QString &Feld, const QString &Tabelle,
                                const QString &Bedingung)
{
    // The empty result is a null QDateTime, which isValid() tells from a stored one.
    return erstenWertLesen(Transaktion, Feld, Tabelle, Bedingung, [](db::Field &f) { return f.asDateTime(); }, QDateTime());
}

int FeldwertLesenAlsInteger(db::FbTransaction *Transaktion, const QString &Feld, const QString &Tabelle, const QString &Bedingung)
{
    // A stored 0 looks the same as no row, a null value or an error.
    return erstenWertLesen(Transaktion, Feld, Tabelle, Bedingung, [](db::Field &f) { return f.asInteger(); }, 0);
}

QString JetztAlsSqlText()
{
    // The quotes are part of the result, so it can stand directly in a SET clause or a value list.
    // The time is that of this computer, not of the database server.
    return QStringLiteral("'%1'").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

TDatensatzNummer VorgangsNummerInSperrMeldung(int VorgangsArt)
{
    // The range is tested first, because a negative number cast to size_t would index far beyond
    // the array. An empty result means that the message names no record numbers.
    if (VorgangsArt < 0 || VorgangsArt > 8 || VorgangsNummernFelder[size_t(VorgangsArt)].isEmpty())
        return {};
    // The "%1" stays in the text until MeldungDatensaetzeInFremdemEditor puts in the number of
    // each record.
    return {VorgangsNummernFelder[size_t(VorgangsArt)], VorgangsArtBezeichnungen[0][size_t(VorgangsArt)] + QStringLiteral(" Nr. %1")};
}

// Works in two steps: the lock rows of the table give the candidates, then a select in the
// caller's transaction keeps those that meet the condition. The result is ordered by ID and names
// the holder of each record.
QList<TFremdGehaltenerDatensatz> DatensaetzeInFremdemEditor(db::FbTransaction *Transaktion, const QString &Tabelle,
                                                           const QString &Bedingung)
{
    QList<TFremdGehaltenerDatensatz> gehalten;
    if (Tabelle.isEmpty() || !verbunden())
        return gehalten;
    // The lock rows as committed now: a snapshot of the caller's that began before an editor
    // opened would not see that editor's row.
    std::vector<int> kandidaten;
    {
        // A read-only transaction of its own, started here and ended with this block; only the
        // record numbers are carried out of it.
        db::TransactionOptions o;
        o.readOnly = true;
        db::FbTransaction lesen(&dm().IB_ConnectionMain, o);
        db::FbQuery q(&dm().IB_ConnectionMain, &lesen);
        q.sql() << QStringLiteral("select RECORDID from SYS_USER_LOCKINGS where (TABLENAME = :TABLENAME)");
        q.param(QStringLiteral("TABLENAME")).setString(datensatzsperre::tabellenName(Tabelle));
        q.open();
        for (; !q.eof(); q.next())
            kandidaten.push_back(q.fieldByIndex(0).asInteger());
    }
    TBenutzerDatensatzSperrung &sperrung = dm().BenutzerDatensatzSperrung();
    QHash<int, QString> halter;
    // A lock row alone does not count: our own locks are skipped, and IstDatensatzGesperrt has to
    // confirm the rest. The hash keeps an ID that occurs twice from being tested again once its
    // holder is known.
    for (int id : kandidaten)
        if (!halter.contains(id) && !sperrung.HaeltSperre(id, Tabelle) && sperrung.IstDatensatzGesperrt(id, Tabelle))
            halter.insert(id, sperrung.BenutzerInformationenZuSperreHolen(id, Tabelle));
    // Without holders the list of IDs would be empty, and "in ()" is not valid SQL.
    if (halter.isEmpty())
        return gehalten;
    QStringList ids;
    for (auto i = halter.cbegin(); i != halter.cend(); ++i)
        ids << QString::number(i.key());
    // Runs in the caller's transaction, so the condition is judged on the rows as that transaction
    // sees them. With the IDs 4 and 9 and the condition "X=1" the text reads "where (ID in (4,9))
    // and (X=1)".
    db::FbQuery q(&dm().IB_ConnectionMain, Transaktion ? Transaktion : &dm().IB_TransactionMain);
    q.sql() << QStringLiteral("select ID from ") + Tabelle + QStringLiteral(" where (ID in (") + ids.join(QLatin1Char(','))
                   + (Bedingung.isEmpty() ? QStringLiteral("))") : QStringLiteral(")) and (") + Bedingung + QStringLiteral(")"))
            << QStringLiteral("order by ID");
    q.open();
    for (; !q.eof(); q.next()) {
        const int id = q.fieldByIndex(0).asInteger();
        gehalten.append(TFremdGehaltenerDatensatz{id, halter.value(id)});
    }
    return gehalten;
}

void MeldungDatensaetzeInFremdemEditor(db::FbTransaction *Transaktion, const QString &Tabelle,
                                       const QList<TFremdGehaltenerDatensatz> &Datensaetze, const TDatensatzNummer &Nummer)
{
    if (Datensaetze.isEmpty())
        return;
    QHash<int, QString> nummern;
    // The numbers are optional: without a field name or a connection the message names only the
    // holders.
    if (!Nummer.Feld.isEmpty() && verbunden()) {
        QStringList ids;
        for (const TFremdGehaltenerDatensatz &d : Datensaetze)
            ids << QString::number(d.ID);
        db::FbQuery q(&dm().IB_ConnectionMain, Transaktion ? Transaktion : &dm().IB_TransactionMain);
        q.sql() << QStringLiteral("select ID, ") + Nummer.Feld + QStringLiteral(" from ") + Tabelle + QStringLiteral(" where ID in (")
                       + ids.join(QLatin1Char(',')) + QStringLiteral(")");
        q.open();
        for (; !q.eof(); q.next())
            nummern.insert(q.fieldByIndex(0).asInteger(), q.fieldByIndex(1).asString().trimmed());
    }
    // One block per holder, led by the numbers of the records it holds.
    QStringList halter;
    QList<QStringList> benannt;
    // halter and benannt run in parallel, one index per holder in order of first appearance.
    // Records 3 and 5 held by one user and 8 by another give two blocks, the first with two
    // numbers.
    for (const TFremdGehaltenerDatensatz &d : Datensaetze) {
        qsizetype i = halter.indexOf(d.Halter);
        if (i < 0) {
            halter << d.Halter;
            benannt.append(QStringList());
            i = halter.size() - 1;
        }
        // A record whose number is empty or was not found is left out of the line, but its holder
        // still appears.
        if (const QString n = nummern.value(d.ID); !n.isEmpty())
            benannt[i] << Nummer.Bezeichnung.arg(n);
    }
    QStringList bloecke;
    // A holder without any known number stands alone, without an empty line above.
    for (qsizetype i = 0; i < halter.size(); ++i)
        bloecke << (benannt.at(i).isEmpty() ? halter.at(i) : benannt.at(i).join(QStringLiteral(", ")) + QStringLiteral("\r\n") + halter.at(i));
    MeldungDatensatzInBearbeitung(bloecke.join(QStringLiteral("\r\n\r\n")), false);
}

bool DatensaetzeAktualisieren(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &SetKlausel,
                              const QString &Bedingung, const TDatensatzNummer &Nummer)
{
    return aktualisieren(Transaktion, Tabelle, SetKlausel, Bedingung, nullptr, Nummer);
}

bool DatensaetzeAktualisierenMitFehlertext(db::FbTransaction *Transaktion, const QString &Tabelle,
                                           const QString &SetKlausel, const QString &Bedingung, QString &Fehlertext)
{
    // Cleared at the start, so no older text survives. False with an empty text means that the
    // failure was no error of the statement, for example records that were left out.
    Fehlertext.clear();
    return aktualisieren(Transaktion, Tabelle, SetKlausel, Bedingung, &Fehlertext, {});
}

// Unlike the update, this lets a database error through as an exception; false stands only for a
// missing connection, table or value list.
bool DatensatzEinfuegen(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Felder, const QString &Werte)
{
    if (!verbunden())
        return false;
    SchreibQuery s(Transaktion);
    if (Tabelle.trimmed().isEmpty())
        return false;
    s.q->sql() << QStringLiteral("insert into %1").arg(Tabelle.trimmed());
    // Without a field list the values have to fit all columns in the table's own order.
    if (!Felder.trimmed().isEmpty())
        s.q->sql() << QStringLiteral(" (%1)").arg(Felder.trimmed());
    if (Werte.trimmed().isEmpty())
        return false;
    s.q->sql() << QStringLiteral(" values(%1);").arg(Werte.trimmed());
    s.q->execute();
    return true;
}

bool GeneratorVorhanden(const QString &GeneratorName)
{
    // Compared exactly as given: a generator's name in other case counts as missing.
    return katalogHatZeile(QStringLiteral("select *"), QStringLiteral("from RDB$GENERATORS"),
                           QStringLiteral("where (RDB$GENERATOR_NAME = :RDB$GENERATOR_NAME)"),
                           {QStringLiteral("RDB$GENERATOR_NAME")}, {GeneratorName});
}

bool FeldInTabelleVorhanden(const QString &TabellenName, const QString &FeldName)
{
    if (TabellenName.trimmed().isEmpty() || FeldName.trimmed().isEmpty())
        return false;
    return katalogHatZeile(QStringLiteral("select *"), QStringLiteral("from RDB$RELATION_FIELDS "),
                           QStringLiteral("where (RDB$RELATION_NAME = :RDB$RELATION_NAME) and (RDB$FIELD_NAME = :RDB$FIELD_NAME)"),
                           {QStringLiteral("RDB$RELATION_NAME"), QStringLiteral("RDB$FIELD_NAME")}, {TabellenName, FeldName});
}

bool ConstraintVorhanden(const QString &ConstraintName)
{
    if (ConstraintName.trimmed().isEmpty())
        return false;
    return katalogHatZeile(QStringLiteral("select *"), QStringLiteral("from RDB$RELATION_CONSTRAINTS"),
                           QStringLiteral("where (RDB$CONSTRAINT_NAME = :RDB$CONSTRAINT_NAME)"),
                           {QStringLiteral("RDB$CONSTRAINT_NAME")}, {ConstraintName});
}

bool TabelleVorhanden(const QString &TabellenName)
{
    if (TabellenName.trimmed().isEmpty())
        return false;
    return katalogHatZeile(QStringLiteral("select *"), QStringLiteral("from RDB$RELATIONS"),
                           QStringLiteral("where (RDB$RELATION_NAME = :RDB$RELATION_NAME)"),
                           {QStringLiteral("RDB$RELATION_NAME")}, {TabellenName});
}

bool FeldInQueryVorhanden(const db::DataSet *Query, const QString &FeldName)
{
    if (!Query)
        return false;
    // Looks at the fields of the data set, not at the catalogue, and ignores case, unlike the
    // tests above.
    return Query->fieldNames().contains(FeldName, Qt::CaseInsensitive);
}

// Gives 0 for an unknown generator and -1 when drawing fails, so only a positive result is a
// usable new ID. Firebird does not take a drawn number back on rollback, so gaps are normal.
qint64 NaechstenGeneratorWertHolen(db::FbTransaction *Transaktion, const QString &GeneratorName)
{
    if (GeneratorName.trimmed().isEmpty() || !GeneratorVorhanden(GeneratorName))
        return 0;
    try {
        TempQuery q = dm().HoleFreieTEMPQuery(Transaktion);
        // The name passed the exact catalogue test above, so it is a generator's own name.
        q->sql() << QStringLiteral("select gen_id(") + GeneratorName + QStringLiteral(", 1) as ID from RDB$DATABASE");
        q->open();
        return q->fieldByIndex(0).asInt64();
    } catch (const FeroltException &) {
        return -1;
    }
}

// Hands out numbers from a block fetched in one go, to save a database call per number. 0 and -1
// mean the same as in NaechstenGeneratorWertHolen. Numbers left in a block when the object goes
// away stay unused.
qint64 TGeneratorVorrat::Naechster(const QString &GeneratorName)
{
    auto it = m_bloecke.find(GeneratorName);
    // Whether a generator exists is asked once per name and remembered, also when the answer is
    // no.
    if (it == m_bloecke.end()) {
        Block b;
        b.vorhanden = !GeneratorName.trimmed().isEmpty() && GeneratorVorhanden(GeneratorName);
        it = m_bloecke.insert(GeneratorName, b);
    }
    Block &b = *it;
    if (!b.vorhanden)
        return 0;
    // The block is used up once the next number lies beyond the last one.
    if (b.naechster > b.letzter) {
        try {
            TempQuery q = dm().HoleFreieTEMPQuery(m_transaktion);
            // The name passed the exact catalogue test, so it is a generator's own name.
            q->sql() << QStringLiteral("select gen_id(%1, %2) as ID from RDB$DATABASE").arg(GeneratorName).arg(b.groesse);
            q->open();
            b.letzter = q->fieldByIndex(0).asInt64();
        } catch (const FeroltException &) {
            // The block is unchanged at this point, so the next call tries to fetch it again.
            return -1;
        }
        // gen_id returns the last number of the block. With the generator at 100 and groesse 8 it
        // gives 108, so 101 to 108 are handed out, and the next block has 16 numbers, doubling up
        // to 1024.
        b.naechster = b.letzter - b.groesse + 1;
        b.groesse = qMin<qint64>(b.groesse * 2, 1024);
    }
    return b.naechster++;
}

// Sets the generator so that the next number drawn is one above the highest value in the table.
// The result is 0 also when the generator does not exist, and a database error is let through.
int GeneratorAufMaxIDSetzen(db::FbTransaction *Transaktion, const QString &GeneratorName, const QString &Tabelle,
                            const QString &Feld)
{
    if (!GeneratorVorhanden(GeneratorName))
        return 0;
    TempQuery q = dm().HoleFreieTEMPQuery(Transaktion);
    q->setParamCheck(false);
    q->sql() << QStringLiteral("select max(%1) as ID").arg(Feld) << QStringLiteral("from %1").arg(Tabelle);
    q->open();
    // max() over an empty table still gives one row, with a null value, which counts as 0 here.
    qint64 wert = q->field(QStringLiteral("ID")).isNull() ? 0 : q->field(QStringLiteral("ID")).asInt64();
    if (wert < 0)
        wert = 0;
    // These generators have a lower limit: a highest ID of 120 sets this one to 50000, so the next
    // number is 50001, while a highest ID of 50010 stays as it is.
    if (GeneratorName == QLatin1String("BAS_REP_PRINTTEMPL_PRIMARYKEY") || GeneratorName == QLatin1String("BAS_REP_PRINTTEMPL_GROUPID"))
        wert = std::max<qint64>(wert, 50000);
    else if (GeneratorName == QLatin1String("BAS_REP_LAYOUTS_PRIMARYKEY") || GeneratorName == QLatin1String("BAS_REP_LAYOUTS_GROUPID"))
        wert = std::max<qint64>(wert, 1000);
    else if (GeneratorName == QLatin1String("SUP_BACKUP_TEMPLATES_PRIMARYKEY"))
        // IDs up to 22 belong to the program's own templates (never deleted); a database without
        // templates of its users would otherwise hand them out to new ones.
        wert = std::max<qint64>(wert, 22);
    // The same query is used again for a second statement, so the cursor is closed and the text
    // emptied first; otherwise the new text would be added to the select.
    q->close();
    q->sql().clear();
    q->sql() << QStringLiteral("set generator %1 to %2").arg(GeneratorName).arg(wert);
    q->execute();
    return 0;
}

bool IstSperrKonfliktFehler(const QString &Fehlermeldung)
{
    // Searches for the codes as digits, so the text has to carry them, as that of
    // fehlerTextMitCodes does.
    return Fehlermeldung.contains(QLatin1String("335544345")) || Fehlermeldung.contains(QLatin1String("335544336"));
}

namespace {
// One text per thread. It is set only when a post fails for a reason other than a lock conflict,
// and it stays until it is cleared, so a caller that wants the error of one particular post clears
// it before.
thread_local QString letzterPostenFehler;
}

QString LetzterPostenFehler() { return letzterPostenFehler; }

void LetztenPostenFehlerVergessen() { letzterPostenFehler.clear(); }

// Gives 0 when posted or when there was nothing to post, 252 when the row stayed locked or is
// being saved already, 253 when the post failed, a text was too long or the edit was cancelled,
// and 254 without a data set.
std::uint8_t DatensatzPostenMitWiederholung(db::DataSet *DataSet, const QString &MeldungsFormat, bool MeldungAnzeigen, const QString &Titel)
{
    if (!DataSet)
        return 254;
    // The expected lock conflicts are no entries for the exception log.
    ExceptionLogPause pause;
    auto zeigen = [&](const QString &text) {
        if (MeldungAnzeigen) {
            // The caller's wording is a program constant with one "%s".
            QString meldung = MeldungsFormat;
            // Only the first "%s" is replaced, so one inside the error text stays as it is. A
            // format without it is shown unchanged.
            const qsizetype platz = meldung.indexOf(QLatin1String("%s"));
            if (platz >= 0)
                meldung.replace(platz, 2, text);
            MeldungHinweis(meldung, Titel);
        }
    };
    // A text longer than its column would be cut by the engine with an English error: the field
    // is named in the incomplete-input message and nothing is posted.
    if (DataSet->isEditing())
        for (const db::FieldInfo &f : DataSet->fieldInfos()) {
            // Only text columns with a known length can be tested.
            if (f.type != db::FieldType::String || f.size <= 0)
                continue;
            const db::Field *feld = DataSet->findField(f.name);
            if (feld && !feld->isNull() && feld->asString().size() > f.size) {
                if (MeldungAnzeigen)
                    MeldungEingabeUnvollstaendig(f.displayLabel.isEmpty() ? f.name : f.displayLabel);
                return 253;
            }
        }
    // A second save of the same row while this one waits (input handled between the tries) would
    // run tries and messages of its own: the waiting one answers for the row.
    thread_local QSet<const db::DataSet *> inArbeit;
    // Has to come before the insert and the guard: a nested call that ended after them would
    // remove the entry of the save still waiting.
    if (inArbeit.contains(DataSet))
        return 252;
    inArbeit.insert(DataSet);
    // Removes the entry on each way out, also by an exception; an entry left behind would make
    // later saves of this data set return 252.
    const auto freigeben = qScopeGuard([DataSet] { inArbeit.remove(DataSet); });
    const auto *abfrage = dynamic_cast<const db::FbQuery *>(DataSet);
    const db::FbTransaction *transaktion = abfrage ? abfrage->effectiveTransaction() : nullptr;
    // A data set that is no FbQuery, or has no transaction, counts as not waiting and gets all ten
    // tries.
    const bool wartet = transaktion && transaktion->options().wait;
    for (int versuch = 1; versuch <= 10; ++versuch) {
        try {
            // A data set not in edit state at the first try needs no post and counts as saved.
            if (DataSet->isEditing())
                DataSet->post();
            // An edit cancelled while the loop waited is no post: the caller must not take it as saved.
            else if (versuch > 1)
                return 253;
            return 0;
        } catch (const FeroltException &e) {
            const QString text = fehlerTextMitCodes(e);
            if (!IstSperrKonfliktFehler(text)) {
                // No lock conflict: the fault belongs in the log after all.
                TFehlerProtokoll::Nachtragen(e);
                letzterPostenFehler = e.message();
                zeigen(e.message());
                return 253;
            }
            // A waiting transaction has waited its lock time-out already: ten more waits would
            // only keep the user waiting ten times as long.
            if (wartet)
                break;
            // Ten tries with 100 ms each add up to about one second of pause. Events are handled
            // in between so that the window stays alive, which is why a second save or a cancel
            // can arrive here.
            QThread::msleep(100);
            QCoreApplication::processEvents();
        }
    }
    // Reached after the tenth conflict or after the first one of a waiting transaction. The row is
    // still unposted, and LetzterPostenFehler is not set for this case.
    zeigen(QStringLiteral("Wartezeit beim Posten überschritten. (-4)"));
    return 252;
}
