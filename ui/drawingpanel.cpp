#include "drawingpanel.h"

#include <QLabel>
#include <QPixmap>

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

void DrawingPanel::setPicture(const QImage& picture) {
    picture_ = picture;
    fitPicture();
}

void DrawingPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitPicture();
}

void DrawingPanel::fitPicture() {
    image_->setGeometry(rect().adjusted(1, 1, -1, -1));
    if (picture_.isNull()) {
        image_->clear();
        return;
    }
    image_->setPixmap(QPixmap::fromImage(
        picture_.scaled(image_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
