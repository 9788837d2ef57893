#pragma once

#include <QImage>
#include <QSize>

// The circuit drawing fitted into `box` with its proportions kept (Qt::KeepAspectRatio's size).
// An 8-bit grey picture that shrinks is averaged over each target pixel's area straight into
// 8-bit grey: Qt's smooth scaling would first widen the whole picture to 32 bits, four times
// the memory of the file's own pixels, on the window's start path. Other pictures, and
// enlarging, go through Qt's smooth scaling. An empty box or picture gives a null image.
QImage FitPicture(const QImage& picture, QSize box);
