#pragma once
// JPEG through libjpeg, for TJPEGImage.
#include <QImage>
#include <string>

// Encodes an image (grey when grayscale, else RGB) at a quality of 1..100; raises EInvalidGraphic.
std::string EncodeJpeg(const QImage& image, int quality, bool grayscale);
// Decodes to Format_RGB888, or Format_Grayscale8 for a one-channel file; raises EInvalidGraphic.
QImage DecodeJpeg(const std::string& bytes);
