#pragma once

#include <QFrame>
#include <QImage>

class QLabel;

// The white panel right of the grids that shows the chosen circuit's drawing, fitted into the
// panel less a pixel on each side with its proportions kept, and refitted whenever the panel
// changes size.
class DrawingPanel : public QFrame {
public:
    explicit DrawingPanel(QWidget* parent = nullptr);

    // A null picture leaves the panel empty.
    void setPicture(const QImage& picture);

    QLabel* image() const { return image_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitPicture();

    QLabel* image_;
    QImage picture_;  // at its own size; the label shows it scaled
    QSize fittedTo_;  // the label size the shown pixmap was fitted to
};
