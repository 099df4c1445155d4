#include "KernelResampler.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

double sinc(double x)
{
    if (std::abs(x) < 1e-9)
        return 1.0;
    x *= kPi;
    return std::sin(x) / x;
}

// Half-width of the kernel's support.
double supportOf(ResamplingKernel kernel)
{
    switch (kernel) {
    case ResamplingKernel::Box: return 0.5;
    case ResamplingKernel::Linear:
    case ResamplingKernel::Cosine:
    case ResamplingKernel::Hermite: return 1.0;
    case ResamplingKernel::Spline:
    case ResamplingKernel::Cubic:
    case ResamplingKernel::Mitchell:
    case ResamplingKernel::Gaussian:
    case ResamplingKernel::Sinsh: return 2.0;
    default: return 3.0;
    }
}

double cubicPolynomial(double x, double b, double c)
{
    x = std::abs(x);
    if (x < 1)
        return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
    if (x < 2)
        return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x + (8 * b + 24 * c)) / 6;
    return 0;
}

double kernelValue(ResamplingKernel kernel, double x)
{
    const double ax = std::abs(x);
    const double width = supportOf(kernel);
    if (ax > width)
        return 0;
    switch (kernel) {
    case ResamplingKernel::Box: return 1.0;
    case ResamplingKernel::Linear: return 1.0 - ax;
    case ResamplingKernel::Cosine: return (std::cos(kPi * ax) + 1) / 2;
    case ResamplingKernel::Hermite: return (2 * ax - 3) * ax * ax + 1;
    case ResamplingKernel::Spline: return cubicPolynomial(x, 1, 0);
    case ResamplingKernel::Cubic: return cubicPolynomial(x, 0, 0.5);
    case ResamplingKernel::Mitchell: return cubicPolynomial(x, 1.0 / 3, 1.0 / 3);
    case ResamplingKernel::Gaussian: return std::exp(-2 * x * x);
    case ResamplingKernel::Sinsh: return sinc(x) * (1 - std::tanh(ax) / std::tanh(width));
    case ResamplingKernel::Blackman: {
        const double t = ax / width;
        return sinc(x) * (0.42 + 0.5 * std::cos(kPi * t) + 0.08 * std::cos(2 * kPi * t));
    }
    case ResamplingKernel::Hann: return sinc(x) * (0.5 + 0.5 * std::cos(kPi * ax / width));
    case ResamplingKernel::Hamming: return sinc(x) * (0.54 + 0.46 * std::cos(kPi * ax / width));
    case ResamplingKernel::Albrecht: {
        const double t = ax / width;
        return sinc(x) * (0.3635819 + 0.4891775 * std::cos(kPi * t) + 0.1365995 * std::cos(2 * kPi * t) + 0.0106411 * std::cos(3 * kPi * t));
    }
    case ResamplingKernel::Lanczos: return sinc(x) * sinc(x / width);
    }
    return 0;
}

int edgeIndex(int i, int size, EdgeMode edges)
{
    if (i >= 0 && i < size)
        return i;
    switch (edges) {
    case EdgeMode::Repeat: return ((i % size) + size) % size;
    case EdgeMode::Mirror: {
        const int period = 2 * size;
        int m = ((i % period) + period) % period;
        return m < size ? m : period - 1 - m;
    }
    default: return i < 0 ? 0 : size - 1;
    }
}

struct Contribution
{
    std::vector<int> index;
    std::vector<float> weight;
};

std::vector<Contribution> contributions(int sourceSize, int targetSize, ResamplingKernel kernel, EdgeMode edges)
{
    const double scale = double(sourceSize) / targetSize;
    const double filterScale = std::max(1.0, scale);
    const double support = supportOf(kernel) * filterScale;
    std::vector<Contribution> list(static_cast<size_t>(targetSize));
    for (int x = 0; x < targetSize; ++x) {
        const double center = (x + 0.5) * scale - 0.5;
        const int first = int(std::floor(center - support));
        const int last = int(std::ceil(center + support));
        Contribution &c = list[size_t(x)];
        double sum = 0;
        for (int i = first; i <= last; ++i) {
            const double w = kernelValue(kernel, (i - center) / filterScale);
            if (w == 0)
                continue;
            c.index.push_back(edgeIndex(i, sourceSize, edges));
            c.weight.push_back(float(w));
            sum += w;
        }
        if (c.index.empty()) {
            c.index.push_back(edgeIndex(int(std::lround(center)), sourceSize, edges));
            c.weight.push_back(1.0f);
            sum = 1;
        }
        for (float &w : c.weight)
            w = float(w / sum);
    }
    return list;
}

uchar clampByte(float v) { return uchar(v <= 0 ? 0 : v >= 255 ? 255 : std::lround(v)); }

} // namespace

QImage resampleImage(const QImage &source, const QSize &target, ResamplingKernel kernel, EdgeMode edges)
{
    if (source.isNull() || target.isEmpty())
        return QImage();
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width(), sh = src.height(), tw = target.width(), th = target.height();
    const auto horizontal = contributions(sw, tw, kernel, edges);
    const auto vertical = contributions(sh, th, kernel, edges);

    // Horizontal pass into floats, four channels per pixel.
    std::vector<float> middle(size_t(tw) * size_t(sh) * 4);
    for (int y = 0; y < sh; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        float *out = &middle[size_t(y) * size_t(tw) * 4];
        for (int x = 0; x < tw; ++x) {
            const Contribution &c = horizontal[size_t(x)];
            float r = 0, g = 0, b = 0, a = 0;
            for (size_t k = 0; k < c.index.size(); ++k) {
                const QRgb p = line[c.index[k]];
                const float w = c.weight[k];
                r += w * qRed(p);
                g += w * qGreen(p);
                b += w * qBlue(p);
                a += w * qAlpha(p);
            }
            out[x * 4] = r;
            out[x * 4 + 1] = g;
            out[x * 4 + 2] = b;
            out[x * 4 + 3] = a;
        }
    }

    QImage result(tw, th, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < th; ++y) {
        const Contribution &c = vertical[size_t(y)];
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < tw; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (size_t k = 0; k < c.index.size(); ++k) {
                const float *p = &middle[(size_t(c.index[k]) * size_t(tw) + size_t(x)) * 4];
                const float w = c.weight[k];
                r += w * p[0];
                g += w * p[1];
                b += w * p[2];
                a += w * p[3];
            }
            const uchar alpha = clampByte(a);
            // Premultiplied colours never exceed their alpha.
            line[x] = qRgba(std::min(clampByte(r), alpha), std::min(clampByte(g), alpha), std::min(clampByte(b), alpha), alpha);
        }
    }
    return result;
}
