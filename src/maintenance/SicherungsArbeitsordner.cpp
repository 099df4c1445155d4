#include "SicherungsArbeitsordner.h"
#include "maintenance/backup/BackupOrdner.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int sperreOeffnen(const QString &benutzerDaten)
{
    QDir().mkpath(benutzerDaten);
    return ::open(QFile::encodeName(benutzerDaten + QStringLiteral("Datensicherung.sperre")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

QStringList ordnerListe(const QString &benutzerDaten)
{
    return QDir(benutzerDaten).entryList({QStringLiteral("Datensicherung-??????")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

void reste(const QString &benutzerDaten)
{
    for (const QString &rest : ordnerListe(benutzerDaten))
        QDir(benutzerDaten + rest).removeRecursively();
}

// Sweeps when the lock is free; the caller's descriptor keeps it (exclusive) then.
bool fegenWennFrei(int fd, const QString &benutzerDaten)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    reste(benutzerDaten);
    return true;
}

} // namespace

TSicherungsArbeitsordner::TSicherungsArbeitsordner(const QString &benutzerDaten)
{
    const QString daten = backupOrdner(benutzerDaten);
    if (daten.isEmpty()) {
        m_fehler = QStringLiteral("Kein Benutzerdatenordner.");
        return;
    }
    m_sperre = sperreOeffnen(daten);
    if (m_sperre < 0) {
        m_fehler = QString::fromLocal8Bit(strerror(errno));
        return;
    }
    fegenWennFrei(m_sperre, daten);
    // Held shared from before the folder exists until it is gone (a sweep in between finds nothing of ours).
    if (::flock(m_sperre, LOCK_SH) != 0) {
        m_fehler = QString::fromLocal8Bit(strerror(errno));
        return;
    }
    QByteArray vorlage = QFile::encodeName(daten + QStringLiteral("Datensicherung-XXXXXX"));
    if (!::mkdtemp(vorlage.data())) {
        m_fehler = QString::fromLocal8Bit(strerror(errno));
        return;
    }
    m_ordner = QFile::decodeName(vorlage) + QLatin1Char('/');
}

TSicherungsArbeitsordner::~TSicherungsArbeitsordner()
{
    entfernen();
    if (m_sperre >= 0)
        ::close(m_sperre);
}

void TSicherungsArbeitsordner::entfernen()
{
    if (!m_ordner.isEmpty())
        QDir(m_ordner).removeRecursively();
    m_ordner.clear();
}

void VerwaisteSicherungsOrdnerEntfernen(const QString &benutzerDaten)
{
    const QString daten = backupOrdner(benutzerDaten);
    // Without a scratch folder there is nothing to sweep, and no lock file to leave.
    if (daten.isEmpty() || ordnerListe(daten).isEmpty())
        return;
    const int fd = sperreOeffnen(daten);
    if (fd < 0)
        return;
    fegenWennFrei(fd, daten);
    ::close(fd);
}
