#pragma once
// JPEG through libjpeg, for TJPEGImage.
#include <QImage>
#include <string>

// Encodes an image (grey when grayscale, else RGB) at a quality of 1..100; raises EInvalidGraphic.
std::string EncodeJpeg(const QImage& image, int quality, bool grayscale);
// Decodes to Format_RGB888, or Format_Grayscale8 for a one-channel file; raises EInvalidGraphic.
// A denominator of 2, 4 or 8 decodes straight to that fraction of the size (rounded up), far
// cheaper than the whole picture; the full size is answered in FullSize when given.
QImage DecodeJpeg(const std::string& bytes, int ScaleDenom = 1, QSize* FullSize = nullptr);
