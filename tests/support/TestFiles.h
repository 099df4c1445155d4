#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh temporary folder for one test, removed afterwards.
class TempFolder
{
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    // Absolute path of a file name inside the folder.
    QString file(const QString &name) const;
    // Writes bytes to a file inside the folder and returns its path.
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};

QByteArray readFile(const QString &path);
// "rw-------" for a file only its owner reads and writes: the owner, group and others bits.
QString modeText(const QString &path);
// Source tree root, for fixtures kept beside the tests.
QString sourceDir();

} // namespace testsupport
