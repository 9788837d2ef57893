#include "drawingpanel.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include "picturefit.h"

DrawingPanel::DrawingPanel(QWidget* parent) : QFrame(parent), image_(new QLabel(this)) {
    setObjectName(QStringLiteral("Panel3"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setAlignment(Qt::AlignCenter);
}

bool DrawingPanel::setPicture(const QByteArray& file) {
    // Only the header is read here; the pixels are decoded when the panel is painted.
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer);
    const bool picture = reader.canRead() && reader.size().isValid();
    file_ = picture ? file : QByteArray();
    fittedTo_ = QSize();
    image_->clear();
    update();
    return picture;
}

void DrawingPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    image_->setGeometry(rect().adjusted(1, 1, -1, -1));
}

// The drawing is decoded and fitted as it is about to be seen, once per panel size: not while
// the window is being made and mapped, and not for every step of a resize between frames.
// The panel paints before its label, so the label shows the new pixmap in the same frame.
void DrawingPanel::paintEvent(QPaintEvent* event) {
    fitPicture();
    QFrame::paintEvent(event);
}

void DrawingPanel::fitPicture() {
    if (file_.isEmpty() || fittedTo_ == image_->size()) return;
    fittedTo_ = image_->size();
    image_->setPixmap(QPixmap::fromImage(FitPicture(QImage::fromData(file_), fittedTo_)));
}
