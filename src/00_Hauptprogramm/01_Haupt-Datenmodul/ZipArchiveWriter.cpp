// DateienZippen: a list of files (or file masks) into one zip archive through libzip.
#include "uUN_DateiRoutinen.h"

#include "platform/core/FeroltException.h"
#include "uUN_Standardmeldungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <zip.h>

namespace {

std::function<QString()> &exportFolderProvider()
{
    static std::function<QString()> provider;
    return provider;
}

// Shows the hourglass while zipping, unless another cursor is already shown.
class WaitCursor
{
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && !QGuiApplication::overrideCursor()) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_set = true;
        }
    }
    ~WaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_set = false;
};

// The name of a file inside the archive: without drive and relative dots, and without the folder
// path unless the structure is kept.
QString entryName(const QString &file, bool keepFolders)
{
    if (!keepFolders)
        return QFileInfo(file).fileName();
    QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    if (path.size() >= 2 && path[1] == QLatin1Char(':'))
        path.remove(0, 2);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

// The files a list entry names: the file itself, or the files its mask matches (not hidden ones).
QStringList filesOf(const QString &entry)
{
    const QFileInfo info(entry);
    if (!entry.contains(QLatin1Char('*')) && !entry.contains(QLatin1Char('?')))
        return info.isFile() && !info.isHidden() ? QStringList{info.absoluteFilePath()} : QStringList{};
    QStringList files;
    const QDir dir(info.absolutePath());
    for (const QString &name : dir.entryList({info.fileName()}, QDir::Files, QDir::Name))
        files << dir.absoluteFilePath(name);
    return files;
}

QString zipError(zip_t *za)
{
    return QString::fromLocal8Bit(zip_strerror(za));
}

struct SaveProgress
{
    QProgressBar *bar = nullptr;
};

void onSaveProgress(zip_t *, double done, void *state)
{
    auto *p = static_cast<SaveProgress *>(state);
    if (p->bar)
        p->bar->setValue(int(done * 100));
}

void prepare(QProgressBar *bar, int maximum)
{
    if (!bar)
        return;
    bar->setRange(0, maximum);
    bar->setValue(0);
}

} // namespace

namespace dateiroutinen {
void setExportFolderProvider(std::function<QString()> provider) { exportFolderProvider() = std::move(provider); }
} // namespace dateiroutinen

int DateienZippen(const QStringList &dateien, const TZipEinstellungen &e, QString &archivPfad)
{
    WaitCursor cursor;
    archivPfad.clear();
    if (dateien.isEmpty())
        return 254;

    QString folder = e.ZipperPfad;
    if (folder.isEmpty() && e.TemporaeresArchiv && exportFolderProvider())
        folder = exportFolderProvider()();
    // Without a folder there is no sound place for the archive (the root folder is none).
    if (folder.isEmpty())
        return 253;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');

    QString name = e.ZipperDateiname.isEmpty() ? QStringLiteral("FeroltDaten.zip")
                                               : GueltigenDateinamenErzeugen(e.ZipperDateiname);
    if (name.isEmpty())
        return 252;
    const QFileInfo nameInfo(name);
    name = (nameInfo.suffix().isEmpty() ? name : nameInfo.completeBaseName()) + QStringLiteral(".zip");
    archivPfad = folder + name;

    if (!e.ZipperKennwort.isEmpty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        return 250;

    if (QFileInfo::exists(archivPfad)) {
        if (!e.TemporaeresArchiv
            && FrageJaNein(QStringLiteral("Die Datei \"%1\" ist bereits vorhanden!\n\r\n\rMöchten Sie die Datei "
                                          "überschreiben?")
                               .arg(archivPfad))
                   != ferolt::ui::ButtonYes)
            return 251;
        if (!QFile::remove(archivPfad))
            throw FeroltException(QStringLiteral("Die Datei \"%1\" kann nicht überschrieben werden.").arg(archivPfad));
    }

    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archivPfad).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw FeroltException(QStringLiteral("Das Archiv \"%1\" kann nicht angelegt werden: %2").arg(archivPfad, text));
    }
    // Nothing is written unless every file went in; a failure discards the whole archive.
    auto fail = [&](const QString &message) {
        zip_discard(za);
        throw FeroltException(message);
    };

    QStringList files;
    for (const QString &entry : dateien)
        files << filesOf(entry);
    prepare(e.ZipperArchivProgressMeter, int(files.size()));
    const QByteArray password = e.ZipperKennwort.toUtf8();
    int done = 0;
    for (const QString &file : std::as_const(files)) {
        prepare(e.ZipperItemProgressMeter, 1);
        zip_source_t *src = zip_source_file(za, QFile::encodeName(file).constData(), 0, -1);
        if (!src)
            fail(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(file, zipError(za)));
        const QByteArray entry = entryName(file, e.ZipperVerzeichnisstrukturBeibehalten).toUtf8();
        const zip_int64_t index = zip_file_add(za, entry.constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            fail(QStringLiteral("Die Datei \"%1\" kann nicht in das Archiv aufgenommen werden: %2").arg(file, zipError(za)));
        }
        if (!password.isEmpty() && zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_AES_256, password.constData()) < 0)
            fail(QStringLiteral("Das Kennwort kann nicht auf das Archiv angewendet werden: %1").arg(zipError(za)));
        if (e.ZipperItemProgressMeter)
            e.ZipperItemProgressMeter->setValue(1);
        if (e.ZipperArchivProgressMeter)
            e.ZipperArchivProgressMeter->setValue(++done);
    }

    SaveProgress save{e.ZipperArchivSaveProgressMeter};
    prepare(save.bar, 100);
    if (save.bar)
        zip_register_progress_callback_with_state(za, 0.01, onSaveProgress, nullptr, &save);
    if (zip_close(za) < 0)
        fail(QStringLiteral("Das Archiv \"%1\" kann nicht gespeichert werden: %2").arg(archivPfad, zipError(za)));
    if (files.isEmpty() && !QFileInfo::exists(archivPfad)) {
        // libzip writes no file for an archive without entries; an empty archive still stands.
        QFile empty(archivPfad);
        if (empty.open(QIODevice::WriteOnly))
            empty.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    }
    return 0;
}
