#include "uUN_GrafikRoutinen.h"

#include "KernelResampler.h"
#include "platform/core/FeroltException.h"
#include "platform/core/LockedFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {

constexpr int kOpenAttempts = 10;

// The decoder's format name that a kind's files must have.
QByteArray formatOfKind(int kind)
{
    switch (kind) {
    case 1: return "bmp";
    case 2: return "jpeg";
    case 3: return "png";
    case 4: return "ico";
    case 6: return "gif";
    default: return QByteArray();
    }
}

// Runs `use` with a reader on the file, opened under a shared lock; false when it cannot be opened.
template<typename Use>
bool withReader(const QString &path, Use use)
{
    LockedFile lock;
    if (!lock.open(path, LockedFile::Access::Read, LockedFile::Lock::Shared, kOpenAttempts))
        return false;
    QFile file;
    if (!file.open(lock.handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    use(reader);
    return true;
}

bool encodeJpeg(const QImage &image, int quality, QByteArray &out)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        return false;
    out = bytes;
    return true;
}

// Transparent parts become white, as on a fresh bitmap.
QImage onWhite(const QImage &image)
{
    QImage canvas(image.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
    painter.end();
    return canvas;
}

QSize proportional(const QSize &s, int width, int height)
{
    // The new side is given, the other one follows the picture's own proportions (truncated).
    if (width > 0)
        return QSize(width, int(qint64(s.height()) * width / s.width()));
    return QSize(int(qint64(s.width()) * height / s.height()), height);
}

ResamplingKernel kernelOf(quint8 kernel)
{
    return kernel <= quint8(ResamplingKernel::Hermite) ? ResamplingKernel(kernel) : ResamplingKernel::Lanczos;
}

EdgeMode edgesOf(quint8 mode)
{
    switch (mode) {
    case 1: return EdgeMode::Repeat;
    case 2: return EdgeMode::Mirror;
    default: return EdgeMode::Clamp;
    }
}

} // namespace

int GrafikTypErmitteln(const QString &pfad)
{
    const QString extension = QFileInfo(pfad).suffix().toUpper();
    if (extension == QLatin1String("BMP"))
        return 1;
    if (extension == QLatin1String("JPG") || extension == QLatin1String("JPEG"))
        return 2;
    if (extension == QLatin1String("PNG"))
        return 3;
    if (extension == QLatin1String("ICO"))
        return 4;
    if (extension == QLatin1String("WMF") || extension == QLatin1String("EMF"))
        return 5;
    if (extension == QLatin1String("GIF"))
        return 6;
    return 0;
}

QSize GrafikGroesseErmitteln(const QString &pfad)
{
    const QByteArray format = formatOfKind(GrafikTypErmitteln(pfad));
    if (format.isEmpty() || !QFileInfo(pfad).isFile())
        return QSize(0, 0);
    QSize size(0, 0);
    withReader(pfad, [&](QImageReader &reader) {
        if (reader.format() == format) {
            const QSize read = reader.size();
            if (read.isValid())
                size = read;
        }
    });
    return size;
}

int GrafikDateiPruefen(const QString &pfad, int maxHoehe, int maxBreite, double maxGroesseMB)
{
    const QFileInfo info(pfad);
    if (!info.isFile())
        return 254;
    const bool fileTooLarge = double(info.size()) / 1024 / 1024 > maxGroesseMB;
    const QSize size = GrafikGroesseErmitteln(pfad);
    const bool picturesTooLarge = size.width() > maxBreite || size.height() > maxHoehe;
    if (fileTooLarge && picturesTooLarge)
        return 252;
    if (picturesTooLarge)
        return 253;
    if (fileTooLarge)
        return 251;
    return 0;
}

int GrafikDateiInBlobFeldLaden(const QString &pfad, QByteArray &blob)
{
    const int kind = GrafikTypErmitteln(pfad);
    if (kind == 0 || !QFileInfo(pfad).isFile())
        return 0;
    const auto cannotRead = [&] {
        return FeroltException(QStringLiteral("Die Grafikdatei \"%1\" kann nicht gelesen werden.").arg(QFileInfo(pfad).fileName()));
    };
    if (kind == 2) {
        LockedFile file;
        QByteArray bytes;
        if (!file.open(pfad, LockedFile::Access::Read, LockedFile::Lock::Shared, kOpenAttempts) || !file.readAll(bytes))
            throw cannotRead();
        blob = bytes;
        return 0;
    }
    QImage image;
    withReader(pfad, [&](QImageReader &reader) { image = reader.read(); });
    QByteArray jpeg;
    if (image.isNull() || !encodeJpeg(onWhite(image), -1, jpeg))
        throw cannotRead();
    blob = jpeg;
    return 0;
}

void GrafikSkalierungsOptionenVorbelegen(TGrafikSkalierungsOptionen &optionen) { optionen = TGrafikSkalierungsOptionen(); }

QSize scaledTargetSize(const QSize &quelle, const TGrafikSkalierungsOptionen &o)
{
    const int w = quelle.width(), h = quelle.height();
    const int W = o.MaxBreite, H = o.MaxHoehe, E = o.MaxKante;
    if (w <= 0 || h <= 0)
        return QSize();
    if (W > 0 && H <= 0)
        return W < w ? proportional(quelle, W, 0) : quelle;
    if (H > 0 && W <= 0)
        return H < h ? proportional(quelle, 0, H) : quelle;
    if (W > 0 && H > 0) {
        // The picture is fitted into both limits, the tighter one deciding.
        if (w <= W && h <= H)
            return quelle;
        return qint64(W) * h <= qint64(H) * w ? proportional(quelle, W, 0) : proportional(quelle, 0, H);
    }
    if (E >= 1) {
        if (w > h)
            return w > E ? proportional(quelle, E, 0) : quelle;
        if (h > w)
            return h > E ? proportional(quelle, 0, E) : quelle;
        return w > E ? QSize(E, E) : quelle;
    }
    return QSize();
}

int GrafikInBlobFeldSkalieren(const QByteArray &quelle, QByteArray &ziel, const TGrafikSkalierungsOptionen &optionen)
{
    try {
        const QImage source = QImage::fromData(quelle, "JPEG");
        if (source.isNull())
            return 254;
        const QSize target = scaledTargetSize(source.size(), optionen);
        if (!target.isValid())
            return 255;
        if (target.isEmpty())
            return 254;
        QImage scaled;
        if (target == source.size())
            scaled = source;
        else if (optionen.Resampler == 0)
            scaled = source.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        else if (optionen.Resampler == 3)
            scaled = resampleImage(source, target, kernelOf(optionen.Kernel), edgesOf(optionen.Randmodus));
        else
            scaled = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QByteArray jpeg;
        if (scaled.isNull() || !encodeJpeg(onWhite(scaled), 100, jpeg))
            return 254;
        ziel = jpeg;
        return 0;
    } catch (...) {
        return 254;
    }
}
