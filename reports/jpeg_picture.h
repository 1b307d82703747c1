#pragma once

#include <QByteArray>
#include <QImage>

namespace reports {

// The JPEG picture in `bytes`, decoded with libjpeg into an RGB image; a null image when the
// bytes are not a JPEG picture that libjpeg can read (nothing is printed by libjpeg then).
QImage decodeJpeg(const QByteArray& bytes);

}  // namespace reports
