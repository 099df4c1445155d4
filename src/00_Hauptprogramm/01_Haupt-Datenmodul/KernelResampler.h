#pragma once

#include <QImage>
#include <QSize>

// Separable resampling of a picture with a chosen kernel, widened by the reduction factor when a
// picture is made smaller so that every source pixel contributes.
enum class ResamplingKernel
{
    Box, Linear, Cosine, Spline, Cubic, Mitchell, Albrecht, Lanczos, Gaussian, Blackman, Hann, Hamming, Sinsh, Hermite
};

// How pixels beyond the edge are taken: the edge pixel, the picture repeated, or mirrored.
enum class EdgeMode { Clamp, Repeat, Mirror };

QImage resampleImage(const QImage &source, const QSize &target, ResamplingKernel kernel, EdgeMode edges);
