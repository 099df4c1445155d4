#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace testsupport {

// A second program on this computer holding a company's file: isql on the embedded engine, as a
// second window of the program would.
class ZweitesProgramm
{
public:
    ~ZweitesProgramm() { beenden(); }
    bool oeffnen(const QString &datei)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        m_isql.setProcessEnvironment(env);
        m_isql.setProcessChannelMode(QProcess::MergedChannels);
        m_isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), datei});
        if (!m_isql.waitForStarted(10000))
            return false;
        m_isql.write("select 'GEOEFFNET' from rdb$database;\n");
        QByteArray aus;
        while (!aus.contains("GEOEFFNET") && m_isql.waitForReadyRead(15000))
            aus += m_isql.readAll();
        return aus.contains("GEOEFFNET");
    }
    void beenden()
    {
        if (m_isql.state() == QProcess::NotRunning)
            return;
        m_isql.closeWriteChannel();
        if (!m_isql.waitForFinished(10000))
            m_isql.kill();
        m_isql.waitForFinished(5000);
    }

private:
    QProcess m_isql;
};

} // namespace testsupport
