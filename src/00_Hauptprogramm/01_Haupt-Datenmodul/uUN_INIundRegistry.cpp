#include "uUN_INIundRegistry.h"

#include "AnsiCodePage.h"

#include "platform/core/FeroltException.h"
#include "platform/os/IniDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QStringList>

bool IniWertSchreiben(const QString &datei, const QString &sektion, const QString &schluessel, const QString &wert)
{
    try {
        return IniDocument::change(datei, [&](IniDocument &doc) {
            // The value is there already: nothing to write, also into a read-only file.
            if (doc.value(sektion, schluessel) == std::optional<QString>(wert) && IniDocument::canHoldValue(wert))
                return IniDocument::Edit::Unchanged;
            return doc.setValue(sektion, schluessel, wert) ? IniDocument::Edit::Save : IniDocument::Edit::Refused;
        });
    } catch (...) {
        return false;
    }
}

bool IniGanzzahlSchreiben(const QString &datei, const QString &sektion, const QString &schluessel, int wert)
{
    return IniWertSchreiben(datei, sektion, schluessel, QString::number(wert));
}

QString IniWertLesen(const QString &datei, const QString &sektion, const QString &schluessel)
{
    return IniDocument::load(datei).value(sektion, schluessel).value_or(QString());
}

int IniGanzzahlLesen(const QString &datei, const QString &sektion, const QString &schluessel, int standard)
{
    bool ok = false;
    const int v = IniWertLesen(datei, sektion, schluessel).toInt(&ok, 10);
    return ok ? v : standard;
}

bool IniBooleanLesen(const QString &datei, const QString &sektion, const QString &schluessel, bool standard)
{
    const QString v = IniWertLesen(datei, sektion, schluessel).trimmed();
    if (v.isEmpty())
        return standard;
    return v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

bool IniSektionLoeschen(const QString &datei, const QString &sektion)
{
    if (!QFileInfo::exists(datei))
        return true;
    return IniDocument::change(datei, [&](IniDocument &doc) {
        bool removed = false;
        while (doc.removeSection(sektion))
            removed = true;
        return removed ? IniDocument::Edit::Save : IniDocument::Edit::Unchanged;
    });
}

QVariant RegistryWertLesen(HKEY root, const QString &schluesselPfad, const QString &wertName)
{
    try {
        const auto v = RegistryStore::readValue(root, schluesselPfad, wertName);
        if (!v)
            return QVariant();
        switch (v->type) {
        case RegistryValue::String:
        case RegistryValue::ExpandString:
            return v->text;
        case RegistryValue::DWord:
            return QVariant(int(v->dword));
        case RegistryValue::Binary:
            return QVariant();
        case RegistryValue::Missing:
        case RegistryValue::Unknown:
            break;
        }
        return QString(QLatin1String(""));
    } catch (...) {
        return QString(QLatin1String(""));
    }
}

QString RegistryTextLesen(HKEY root, const QString &schluesselPfad, const QString &wertName)
{
    if (schluesselPfad.trimmed().isEmpty() || wertName.trimmed().isEmpty())
        return QString();
    const auto v = RegistryStore::readValue(root, schluesselPfad, wertName);
    if (!v || (v->type != RegistryValue::String && v->type != RegistryValue::ExpandString))
        return QString();
    return v->text;
}

QString RegistryBinaerWertAlsTextLesen(HKEY root, const QString &schluesselPfad, const QString &wertName)
{
    if (schluesselPfad.trimmed().isEmpty() || wertName.trimmed().isEmpty())
        return QString();
    const auto v = RegistryStore::readValue(root, schluesselPfad, wertName);
    if (!v || v->type != RegistryValue::Binary)
        return QString();
    QByteArray bytes = v->bytes;
    bytes.replace('\0', QByteArray());
    return AnsiZuText(bytes).trimmed();
}

bool RegistrySchluesselExistiert(HKEY root, const QString &schluesselPfad)
{
    if (schluesselPfad.trimmed().isEmpty())
        return false;
    return RegistryStore::keyExists(root, schluesselPfad);
}

void RegistryUnterschluesselLesen(HKEY root, const QString &schluesselPfad, QStringList &liste)
{
    if (schluesselPfad.trimmed().isEmpty())
        return;
    liste << RegistryStore::subKeys(root, schluesselPfad);
}

void RegistryWertNamenLesen(HKEY root, const QString &schluesselPfad, QStringList &liste)
{
    if (schluesselPfad.trimmed().isEmpty())
        return;
    liste << RegistryStore::valueNames(root, schluesselPfad);
}

bool RegistryHatUnterschluessel(HKEY root, const QString &schluesselPfad)
{
    if (schluesselPfad.trimmed().isEmpty())
        return false;
    return !RegistryStore::subKeys(root, schluesselPfad).isEmpty();
}

bool VerzeichnisExistiert(const QString &ordner)
{
    return !ordner.isEmpty() && QFileInfo(ordner).isDir();
}

void VerzeichnisErstellen(const QString &ordner)
{
    if (ordner.trimmed().isEmpty() || !QDir().mkpath(ordner))
        throw FeroltException(QStringLiteral("Das Verzeichnis \"%1\" kann nicht erstellt werden.").arg(ordner));
}

QString PfadAufBreiteKuerzen(const QString &pfad, const QFontMetrics &canvas, int maxBreite)
{
    // Our paths use "/", the ones of other systems "\"; the shortening works on either.
    const QChar sep = pfad.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    const QString ellipsis = QStringLiteral("...") + sep;
    const QString rootEllipsis = sep + ellipsis;

    int split = -1;
    for (int i = pfad.size() - 1; i >= 0; --i)
        if (pfad[i] == sep || pfad[i] == QLatin1Char(':')) {
            split = i;
            break;
        }
    QString ordner = pfad.left(split + 1);
    const QString name = pfad.mid(split + 1);
    QString laufwerk;
    if (ordner.size() >= 2 && ordner[1] == QLatin1Char(':')) {
        laufwerk = ordner.left(2);
        ordner.remove(0, 2);
    }

    auto cutLevel = [&]() {
        if (ordner == QString(sep)) {
            ordner.clear();
            return;
        }
        QString lead;
        if (ordner.startsWith(sep)) {
            lead = sep;
            ordner.remove(0, 1);
        }
        if (ordner.startsWith(QLatin1Char('.')))
            ordner.remove(0, 4);
        const int p = ordner.indexOf(sep);
        ordner = p < 0 ? QString() : ellipsis + ordner.mid(p + 1);
        ordner = lead + ordner;
    };

    QString result = pfad;
    while ((!laufwerk.isEmpty() || !ordner.isEmpty()) && canvas.horizontalAdvance(result) > maxBreite) {
        if (ordner == rootEllipsis) {
            laufwerk.clear();
            ordner = ellipsis;
        } else if (!ordner.isEmpty()) {
            cutLevel();
        } else {
            laufwerk.clear();
        }
        result = laufwerk + ordner + name;
    }
    return result;
}
