#include "drawingpanel.h"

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
    QImage picture = QImage::fromData(file);
    file_ = picture.isNull() ? QByteArray() : file;
    fittedTo_ = QSize();
    fitPicture(std::move(picture));
    return !file_.isEmpty();
}

void DrawingPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitPicture();
}

void DrawingPanel::fitPicture(QImage decoded) {
    image_->setGeometry(rect().adjusted(1, 1, -1, -1));
    if (file_.isEmpty()) {
        image_->clear();
        fittedTo_ = QSize();
        return;
    }
    // Layout passes resize the panel to the size it already has: fit each size once.
    if (fittedTo_ == image_->size()) return;
    fittedTo_ = image_->size();
    if (decoded.isNull()) decoded = QImage::fromData(file_);
    image_->setPixmap(QPixmap::fromImage(FitPicture(decoded, fittedTo_)));
}
