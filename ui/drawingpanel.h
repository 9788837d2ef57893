#pragma once

#include <QByteArray>
#include <QFrame>
#include <QImage>

class QLabel;

// The white panel right of the grids that shows the chosen circuit's drawing, fitted into the
// panel less a pixel on each side with its proportions kept, and refitted whenever the panel
// changes size.
class DrawingPanel : public QFrame {
public:
    explicit DrawingPanel(QWidget* parent = nullptr);

    // Shows the picture a file holds (PNG or any format Qt reads) from the next paint on;
    // false, with the panel left empty, for bytes that are no picture.
    bool setPicture(const QByteArray& file);

    QLabel* image() const { return image_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitPicture();

    QLabel* image_;
    // The picture is kept as its file's bytes (about 11 KB) rather than its pixels (600 KB) and
    // decoded again for each new panel size, which takes a few milliseconds.
    QByteArray file_;
    QSize fittedTo_;  // the label size the shown pixmap was fitted to
};
