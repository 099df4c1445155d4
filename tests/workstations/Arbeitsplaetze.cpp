/*
 * Sets up a logged-on main data module in this process and runs a second workstation as a child
 * process of the same binary. The child gets its task through an environment variable and answers
 * with lines of a mark, a space and a text. Kind collects that output in one growing buffer, and
 * warteAuf and zeilen search it without removing anything, so a mark can be asked for repeatedly.
 */
#include "Arbeitsplaetze.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace arbeitsplaetze {

db::ConnectionParams serverParams(int port, const QString &datenbank)
{
    db::ConnectionParams p;
    p.host = QStringLiteral("localhost");
    p.port = port;
    p.database = datenbank;
    // As a workstation connects: the program's user with the rights granted to it.
    p.user = testsupport::TestServer::programUser();
    p.password = testsupport::TestServer::programPassword();
    p.charset = QStringLiteral("UTF8");
    return p;
}

// The order matters: the connection is attached and entered as the active database before the
// version is read, and user and computer are set before the session data is loaded.
Arbeitsplatz::Arbeitsplatz(const db::ConnectionParams &params, const QString &rechner, int benutzer)
{
    dm = std::make_unique<TFO_HauptdatenModulDM>(ordner.path());
    dm->IB_ConnectionMain.attach(params);
    TDatenbanken &datenbanken = *Global()->glDatenbanken;
    TDatenbank &aktiv = *datenbanken.dbAktiveDatenbank;
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
    aktiv.dbDatenbankNummer = 0;
    aktiv.dbDatenbankName = QStringLiteral("Demodaten");
    aktiv.dbDatenbankAlias = QStringLiteral("KOPUDB0");
    aktiv.dbDatenbankPfad = params.database;
    datenbanken.dbNummerAktiveDatenbank = 0;
    aktiv.dbVersion = FeldwertLesen(nullptr, QStringLiteral("SETTING_VALUE"), QStringLiteral("SYS_SETTINGS_GLOBAL"),
                                    QStringLiteral("ID = -10"));
    datensatzsperre::setRechnerDatenQuelle([rechner](QString &n, QString &a) {
        n = rechner;
        a = QStringLiteral("127.0.0.1");
    });
    currentuser::setSource([benutzer] { return benutzer; });
    ferolt::lookups::loadSessionData(*Global());
}

Arbeitsplatz::~Arbeitsplatz()
{
    // Goes first, while user and computer are still set, so that the module closes under the
    // identity it worked with.
    dm.reset();
    datensatzsperre::setRechnerDatenQuelle({});
    currentuser::setSource({});
}

Kind::Kind(const QString &aufgabe, int port, const QString &datenbank, const QString &startDatei,
           const QStringList &argumente)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Semicolons separate the parts and kindAuftrag drops empty ones, so a part that is empty or
    // contains a semicolon would shift those after it.
    env.insert(QString::fromLatin1(KindVariable),
               (QStringList{aufgabe, QString::number(port), datenbank, startDatei} + argumente).join(QLatin1Char(';')));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ArbeitsplatzB.Auftrag")});
}

Kind::~Kind() { toeten(); }

void Kind::lesen() { m_ausgabe += m_process.readAllStandardOutput(); }

// A time-out or an ended child gives a null string, a mark without text an empty one; callers tell
// them apart with isNull().
QString Kind::warteAuf(const QByteArray &marke, int ms)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray suche = marke + ' ';
    while (true) {
        lesen();
        for (const QByteArray &zeile : m_ausgabe.split('\n'))
            if (zeile.startsWith(suche) && m_ausgabe.contains(zeile + '\n'))
                return QString::fromUtf8(zeile.mid(suche.size()));
        if (timer.elapsed() > ms || m_process.state() == QProcess::NotRunning)
            return {};
        m_process.waitForReadyRead(100);
    }
}

QStringList Kind::zeilen(const QByteArray &marke, bool bisZumEnde, int ms)
{
    // Waiting comes before reading, so lines written up to the end are included.
    if (bisZumEnde && m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(ms);
    lesen();
    QStringList ergebnis;
    const QByteArray suche = marke + ' ';
    const QList<QByteArray> teile = m_ausgabe.split('\n');
    for (qsizetype i = 0; i + 1 < teile.size(); ++i) // the last part is no whole line yet
        if (teile[i].startsWith(suche))
            ergebnis << QString::fromUtf8(teile[i].mid(suche.size()));
    return ergebnis;
}

void Kind::toeten()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    // Keeps what the child reported before it was killed; zeilen can still return it.
    lesen();
}

QStringList kindAuftrag() { return qEnvironmentVariable(KindVariable).split(QLatin1Char(';'), Qt::SkipEmptyParts); }

void melden(const QByteArray &marke, const QString &text)
{
    std::printf("%s %s\n", marke.constData(), text.toUtf8().constData());
    // Output into a pipe is buffered; without the flush the waiting parent would see the line
    // late, or not at all after a kill.
    std::fflush(stdout);
}

} // namespace arbeitsplaetze
