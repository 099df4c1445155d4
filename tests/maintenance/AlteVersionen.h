#pragma once

// Company databases at older versions: db/schema taken down by the "vorher.sql" of each step from
// 3.0.2.8 back, and the catalogue of a database for comparing shapes.

#include "CompanyInstallation.h"
#include "FreshDatabase.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

#include <gtest/gtest.h>

namespace altversion {

// The steps from the newest back; each one's vorher.sql gives the shape of the one after it.
inline const QStringList &SchritteRueckwaerts()
{
    static const QStringList s = {"3.0.2.8", "3.0.2.7", "3.0.2.6", "3.0.2.5", "3.0.2.4", "3.0.2.3", "3.0.2.2", "3.0.2.1", "3.0.2.0", "3.0.1.9", "3.0.1.8", "3.0.1.7", "3.0.1.6", "3.0.1.5", "3.0.1.4", "3.0.1.3", "3.0.1.2", "3.0.1.1", "3.0.1.0", "3.0.0.9", "3.0.0.8", "3.0.0.7", "3.0.0.6", "3.0.0.5", "3.0.0.4", "3.0.0.3", "3.0.0.2", "3.0.0.1", "2.0.2.8", "2.0.2.7", "2.0.2.6", "2.0.2.5", "2.0.1.4", "2.0.1.3", "2.0.1.2", "2.0.1.1", "2.0.1.0",
                                  "2.0.0.6", "2.0.0.5", "2.0.0.4", "2.0.0.3", "2.0.0.2"};
    return s;
}

inline QString migrationsDatei(const QString &pfad)
{
    QFile f(QStringLiteral(":/db/migrations/") + pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// A vorher.sql with its "-- aus: <version>/<file>" lines replaced by those statement files.
inline QString ausgebaut(const QString &text)
{
    static const QRegularExpression aus(QStringLiteral("^-- aus: (\\S+)\\s*$"), QRegularExpression::MultilineOption);
    QString s = text;
    for (QRegularExpressionMatch m = aus.match(s); m.hasMatch(); m = aus.match(s)) {
        const QString datei = migrationsDatei(m.captured(1));
        EXPECT_FALSE(datei.isEmpty()) << m.captured(1).toStdString();
        s.replace(m.capturedStart(), m.capturedLength(), datei + QStringLiteral("\nCOMMIT;\n"));
    }
    return s;
}

inline QString vorherSkript(const QString &version)
{
    return ausgebaut(migrationsDatei(version + QStringLiteral("/vorher.sql")));
}

// Tables, columns with types, defaults and nullability, indexes, keys with their rules,
// generators, procedures with their parameters, triggers and views, one text per object. Without
// places a column's position is left out: a step adds its columns at the end.
inline QMap<QString, QString> katalog(const QString &datenbank, bool mitPlatz = true)
{
    static const QList<std::pair<const char *, const char *>> abfragen = {
        {"Spalte",
         // the column's place among the table's columns: a dropped column leaves a gap in the numbers
         "select trim(RF.RDB$RELATION_NAME) || '.' || trim(RF.RDB$FIELD_NAME), (select count(*) from RDB$RELATION_FIELDS X where "
         "X.RDB$RELATION_NAME = RF.RDB$RELATION_NAME and X.RDB$FIELD_POSITION < RF.RDB$FIELD_POSITION) || ' ' || F.RDB$FIELD_TYPE || ' ' "
         "|| coalesce(F.RDB$FIELD_SUB_TYPE, 0) || ' ' || coalesce(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) || ' ' || "
         "coalesce(F.RDB$FIELD_SCALE, 0) || ' ' || coalesce(F.RDB$FIELD_PRECISION, 0) || ' ' || iif(RF.RDB$FIELD_SOURCE starting with "
         "'RDB$', '', trim(RF.RDB$FIELD_SOURCE)) || ' ' || coalesce(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) || ' ' || "
         "coalesce(cast(RF.RDB$DEFAULT_SOURCE as varchar(200)), cast(F.RDB$DEFAULT_SOURCE as varchar(200)), '') "
         "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
         "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0"},
        {"Index",
         "select trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME) || ' ' || coalesce(I.RDB$UNIQUE_FLAG, 0) || ' ' || "
         "coalesce(I.RDB$INDEX_TYPE, 0) || ' ' || coalesce(trim(I.RDB$FOREIGN_KEY), '') || ' ' || (select list(trim(S.RDB$FIELD_NAME)) "
         "from RDB$INDEX_SEGMENTS S where S.RDB$INDEX_NAME = I.RDB$INDEX_NAME) from RDB$INDICES I where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 "
         "and I.RDB$INDEX_NAME not starting with 'RDB$'"},
        {"Schluessel",
         "select trim(C.RDB$CONSTRAINT_NAME), trim(C.RDB$RELATION_NAME) || ' ' || trim(C.RDB$CONSTRAINT_TYPE) || ' ' || "
         "coalesce(trim(C.RDB$INDEX_NAME), '') || ' ' || coalesce(trim(RC.RDB$UPDATE_RULE), '') || ' ' || coalesce(trim(RC.RDB$DELETE_RULE), '') "
         "from RDB$RELATION_CONSTRAINTS C left join RDB$REF_CONSTRAINTS RC on RC.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
         "where C.RDB$CONSTRAINT_TYPE <> 'NOT NULL' and C.RDB$CONSTRAINT_NAME not starting with 'INTEG_'"},
        {"Generator", "select trim(RDB$GENERATOR_NAME), '' from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"},
        {"Prozedur", "select trim(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"},
        {"Parameter",
         "select trim(RDB$PROCEDURE_NAME) || '.' || trim(RDB$PARAMETER_NAME), RDB$PARAMETER_TYPE || ' ' || RDB$PARAMETER_NUMBER "
         "from RDB$PROCEDURE_PARAMETERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"},
        {"Trigger",
         "select trim(RDB$TRIGGER_NAME), coalesce(trim(RDB$RELATION_NAME), '') || ' ' || RDB$TRIGGER_TYPE || ' ' || "
         "coalesce(RDB$TRIGGER_INACTIVE, 0) || ' ' || RDB$TRIGGER_SEQUENCE || ' ' || RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
         "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"},
        {"Sicht", "select trim(RDB$RELATION_NAME), RDB$VIEW_SOURCE from RDB$RELATIONS where RDB$VIEW_BLR is not null and "
                  "coalesce(RDB$SYSTEM_FLAG, 0) = 0"},
    };
    QMap<QString, QString> k;
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(datenbank));
    {
        db::FbTransaction t(&c);
        for (const auto &[art, sql] : abfragen) {
            db::FbQuery q(&c, &t);
            q.sql() << QString::fromLatin1(sql);
            for (q.open(); !q.eof(); q.next()) {
                QString wert = q.fieldByIndex(1).asString().trimmed();
                if (!mitPlatz && qstrcmp(art, "Spalte") == 0)
                    wert = wert.section(QLatin1Char(' '), 1);
                k[QLatin1String(art) + QLatin1Char(' ') + q.fieldByIndex(0).asString()] = wert;
            }
        }
        t.commit();
    }
    c.detach();
    return k;
}

// Every user table of a database, row by row as text, the rows sorted.
inline QMap<QString, QStringList> tabellen(const QString &datenbank)
{
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(datenbank));
    QMap<QString, QStringList> t;
    {
        db::FbTransaction tr(&c);
        QStringList namen;
        {
            db::FbQuery q(&c, &tr);
            q.sql() << QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and "
                                      "RDB$VIEW_BLR is null order by 1");
            for (q.open(); !q.eof(); q.next())
                namen << q.fieldByIndex(0).asString();
        }
        for (const QString &n : namen) {
            db::FbQuery q(&c, &tr);
            q.sql() << QStringLiteral("select * from %1").arg(n);
            QStringList zeilen;
            for (q.open(); !q.eof(); q.next()) {
                QStringList z;
                for (int i = 0; i < q.fieldCount(); ++i)
                    z << (q.fieldByIndex(i).isNull() ? QStringLiteral("<null>") : q.fieldByIndex(i).asString());
                zeilen << z.join(QLatin1Char('|'));
            }
            zeilen.sort();
            t[n] = zeilen;
        }
        tr.commit();
    }
    c.detach();
    return t;
}

// What a database holds, its catalogue, rows, generator values and privileges, as one digest.
inline QByteArray inhalt(const QString &datenbank)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QMap<QString, QString> k = katalog(datenbank);
    for (auto it = k.begin(); it != k.end(); ++it)
        h.addData(QString(it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8());
    const QMap<QString, QStringList> t = tabellen(datenbank);
    for (auto it = t.begin(); it != t.end(); ++it)
        h.addData(QString(it.key() + QLatin1Char(':') + it.value().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(datenbank));
    {
        db::FbTransaction tr(&c);
        QStringList werte;
        {
            db::FbQuery q(&c, &tr);
            q.sql() << QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1");
            for (q.open(); !q.eof(); q.next())
                werte << QStringLiteral("gen_id(%1, 0)").arg(q.fieldByIndex(0).asString());
        }
        if (!werte.isEmpty()) {
            db::FbQuery q(&c, &tr);
            q.sql() << QStringLiteral("select %1 from RDB$DATABASE").arg(werte.join(QStringLiteral(", ")));
            q.open();
            for (int i = 0; i < q.fieldCount(); ++i)
                h.addData(QString(werte[i] + QLatin1Char('=') + q.fieldByIndex(i).asString() + QLatin1Char('\n')).toUtf8());
        }
        // What the catalogue leaves out: who may do what, the owner and the file's settings.
        for (const char *sql :
             {"select trim(RDB$USER) || ' ' || trim(RDB$GRANTOR) || ' ' || trim(RDB$PRIVILEGE) || ' ' || coalesce(RDB$GRANT_OPTION, 0) "
              "|| ' ' || trim(RDB$RELATION_NAME) || ' ' || coalesce(trim(RDB$FIELD_NAME), '') || ' ' || RDB$USER_TYPE || ' ' || "
              "RDB$OBJECT_TYPE from RDB$USER_PRIVILEGES order by 1",
              "select trim(MON$OWNER) || ' ' || MON$PAGE_SIZE || ' ' || MON$SQL_DIALECT || ' ' || MON$FORCED_WRITES || ' ' || "
              "MON$RESERVE_SPACE || ' ' || (select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE) from MON$DATABASE"}) {
            db::FbQuery q(&c, &tr);
            q.sql() << QString::fromLatin1(sql);
            for (q.open(); !q.eof(); q.next())
                h.addData(q.fieldByIndex(0).asString().toUtf8() + '\n');
        }
        tr.commit();
    }
    c.detach();
    return h.result().toHex();
}

// The file of the shape of a database made from the content and by what the key names: the scripts
// take seconds, a copy of the file a fraction. Under ctest the shapes lie in the build folder for
// all its test processes of the day (steps write the day into rows), else in a folder of the process.
inline QString formDatei(const QByteArray &schluessel)
{
    static testsupport::TempFolder eigen;
    static const QString ordner = [] {
        const QString build = qEnvironmentVariable("FEROLT_BINARY_DIR");
        const QString geteilt = build + QStringLiteral("/test-templates/formen");
        return !build.isEmpty() && QDir().mkpath(geteilt) ? geteilt : eigen.path();
    }();
    const QByteArray tag = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    return ordner + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(schluessel + '/' + tag, QCryptographicHash::Sha1).toHex()) + QStringLiteral(".fdb.z");
}

// Whether an attachment besides one of its own holds the database: a file copied over it then
// would not be the one that attachment sees.
inline bool gehalten(const QString &datenbank)
{
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(datenbank));
    qint64 n = 0;
    {
        db::FbTransaction t(&c);
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection "
                                  "and coalesce(MON$SYSTEM_FLAG, 0) = 0");
        q.open();
        n = q.fieldByIndex(0).value().toLongLong();
        q.close();
        t.commit();
    }
    c.detach();
    return n > 0;
}

// Copies the shape kept under the key over the database file; false when none is kept or another
// attachment holds the database.
inline bool formZurueck(const QByteArray &schluessel, const QString &datenbank)
{
    const QString form = formDatei(schluessel);
    if (!QFileInfo::exists(form) || gehalten(datenbank))
        return false;
    QFile gepackt(form);
    if (!gepackt.open(QIODevice::ReadOnly))
        return false;
    const QByteArray daten = qUncompress(gepackt.readAll());
    if (daten.isEmpty())
        return false;
    QFile ziel(datenbank);
    EXPECT_TRUE(ziel.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(ziel.write(daten), daten.size());
    ziel.close();
    ziel.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// Keeps the database's shape under the key, packed (a database of mostly empty pages shrinks about
// tenfold; unpacked, one run's shapes took gigabytes of the build machine's disk): written aside and
// renamed into place whole.
inline void formAblegen(const QByteArray &schluessel, const QString &datenbank)
{
    const QString form = formDatei(schluessel);
    const QString teil = form + QStringLiteral(".%1.neu").arg(QCoreApplication::applicationPid());
    QFile quelle(datenbank);
    if (!quelle.open(QIODevice::ReadOnly))
        return;
    const QByteArray gepackt = qCompress(quelle.readAll(), 1);
    QFile aside(teil);
    const bool geschrieben = aside.open(QIODevice::WriteOnly | QIODevice::Truncate) && aside.write(gepackt) == gepackt.size();
    aside.close();
    if (!geschrieben || std::rename(QFile::encodeName(teil).constData(), QFile::encodeName(form).constData()) != 0)
        QFile::remove(teil);
}

// Runs a script on the database as its owner, or copies what it made of the same content before.
inline void skriptAusfuehren(const QString &datenbank, const db::SqlScript &skript)
{
    const QByteArray schluessel =
        inhalt(datenbank) + '/' + QCryptographicHash::hash((skript.name + skript.text).toUtf8(), QCryptographicHash::Sha1).toHex();
    if (formZurueck(schluessel, datenbank))
        return;
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(datenbank));
    db::FbScript::run(c, skript);
    c.detach();
    formAblegen(schluessel, datenbank);
}

// Takes the database down from its version (db/schema: 3.0.2.8) to the shape of version `bis`, as
// its owner, by the vorher.sql of each step. Only the shape at `bis` is kept for the content the
// database had (each kept file is a whole database: a shape per step filled the disk of a build
// machine); a further way down starts from the furthest shape kept on its way.
inline void aufVersion(const QString &datenbank, const QString &bis)
{
    const QByteArray vorher = inhalt(datenbank) + "/auf/";
    // From the shape the database has: a fresh one is at 3.0.2.8.
    QString jetzt;
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(datenbank));
        db::FbTransaction t(&c);
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select trim(SETTING_VALUE) from SYS_SETTINGS_GLOBAL where ID = -10");
        q.open();
        jetzt = q.eof() ? QString() : q.fieldByIndex(0).asString();
        q.close();
        t.commit();
        c.detach();
    }
    const QStringList &s = SchritteRueckwaerts();
    const qsizetype von = std::max<qsizetype>(0, s.indexOf(jetzt));
    qsizetype ende = von;
    while (ende < s.size() && s[ende] != bis)
        ++ende;
    qsizetype ab = ende;
    // Each step's shape under its name and script.
    const auto schritt = [&](qsizetype i) {
        return vorher + s[i].toLatin1() + '/' + QCryptographicHash::hash(vorherSkript(s[i]).toUtf8(), QCryptographicHash::Sha1).toHex();
    };
    while (ab > von && !formZurueck(schritt(ab - 1), datenbank))
        --ab;
    for (qsizetype i = ab; i < ende; ++i) {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(datenbank));
        db::FbScript::run(c, {s[i] + QStringLiteral("/vorher.sql"), vorherSkript(s[i])});
        c.detach();
    }
    if (ab < ende)
        formAblegen(schritt(ende - 1), datenbank);
}

// The entries of one catalogue that the other lacks or holds otherwise, for a readable failure.
inline QStringList unterschiede(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    QStringList u;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()))
            u << QStringLiteral("nur vorher: ") + it.key();
        else if (b.value(it.key()) != it.value())
            u << QStringLiteral("anders: ") + it.key() + QStringLiteral(" [") + it.value().left(200) + QStringLiteral("] [") +
                     b.value(it.key()).left(200) + QStringLiteral("]");
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            u << QStringLiteral("nur nachher: ") + it.key();
    return u;
}

} // namespace altversion
