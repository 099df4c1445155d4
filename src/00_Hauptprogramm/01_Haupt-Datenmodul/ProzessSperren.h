#pragma once

// The named locks by which the program's processes exclude each other (main program, backup,
// update, a second start): one file "<name>.lock" per lock in the installation's lock folder, held
// with flock for the holder's life. The holder removes its file when it lets go or ends; a file
// left by a process that was killed holds no lock and is removed by the next start.

#include <QHash>
#include <QString>

class TProzessSperren
{
public:
    explicit TProzessSperren(QString ordner = QString());
    // Lets go of every lock held here and removes their files.
    ~TProzessSperren();
    TProzessSperren(const TProzessSperren &) = delete;
    TProzessSperren &operator=(const TProzessSperren &) = delete;

    const QString &ordner() const { return m_ordner; }
    // Takes the lock without waiting: shared (several holders) or exclusive; false when another
    // process (or another holder here) has it so that it cannot be taken.
    bool Halten(const QString &name, bool exklusiv);
    // Another holder has the lock now; a blank name gives false.
    bool MutexExistiert(const QString &name) const;
    // Lets go of the lock; its file goes when no other holder is left.
    void Freigeben(const QString &name);
    // Removes the lock files nobody holds (left by processes that ended without letting go);
    // the number removed.
    int VerwaisteEntfernen();

    // The file of a lock.
    QString Datei(const QString &name) const;

private:
    QString m_ordner;
    QHash<QString, int> m_dateien;
};

// The lock folder of the installation in the program folder: "<user data>/locks/".
QString SperrOrdner(const QString &programmOrdner);
// The process's locks in the lock folder of the running program; made once, its stale files
// removed then.
TProzessSperren &ProzessSperren();
