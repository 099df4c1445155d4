// Writes the definition bodies of the shipped templates into the folder given.

#include "tools/systemvorlagen/SystemvorlagenEntwurf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

// Returns 2 unless exactly one argument is given, 1 at the first body that can't be written, and 0
// once the shipped templates, the demo letterhead and the mandate form are all written. Bodies
// written before a failure stay in the folder.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: SystemvorlagenGenerator <Zielordner>\n");
        return 2;
    }
    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    const auto schreiben = [&](const systemvorlagen::Entwurf &e, const QByteArray &koerper) {
        // The entry's Ressource is the file name inside the target folder. That folder must exist
        // already, as opening a file creates no directories.
        QFile f(ziel.filePath(e.Ressource));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(koerper) < 0) {
            std::fprintf(stderr, "%s kann nicht geschrieben werden.\n", qPrintable(f.fileName()));
            return false;
        }
        return true;
    };
    for (const systemvorlagen::Entwurf &e : systemvorlagen::Entwuerfe())
        if (!schreiben(e, systemvorlagen::EntwurfKoerper(e)))
            return 1;
    for (const systemvorlagen::Entwurf &e : systemvorlagen::DemoEntwuerfe())
        if (!schreiben(e, systemvorlagen::DemoEntwurfKoerper(e)))
            return 1;
    if (!schreiben(systemvorlagen::MandatsEntwurf(), systemvorlagen::MandatsEntwurfKoerper()))
        return 1;
    return 0;
}
