#include "ColourEngineService.h"

#include "uUN_FarbEngine.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/ColourEngineHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ferolt::colours {

void installColourEngine()
{
    ColourEngineHooks &hooks = colourEngineHooks();
    hooks.erzeugen = [] { return asService(new TFarbEngine()); };
    hooks.starten = [](TFarbEngine &engine, const QString &farbOrdner) {
        engine.setPfad(farbOrdner);
        engine.LeseIniDateiAus(QString::fromLatin1(StartFarbDatei));
    };
}

QByteArray shippedColourFile()
{
    QFile f(QStringLiteral(":/colours/") + QString::fromLatin1(StartFarbDatei));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int installShippedColourFile(const QString &farbOrdner)
{
    const QString ziel = QDir(farbOrdner).filePath(QString::fromLatin1(StartFarbDatei));
    if (QFileInfo::exists(ziel))
        return DateiCodeErledigt;
    const QByteArray inhalt = shippedColourFile();
    if (inhalt.isEmpty())
        return DateiCodeNichtVorhanden;
    return writeEncipheredFile(ziel, inhalt);
}

} // namespace ferolt::colours
