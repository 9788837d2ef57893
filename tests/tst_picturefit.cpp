// Fitting the circuit drawing into its panel: the grey shrink must look like Qt's own smooth
// scaling (which it replaces on the start path) and keep every pixel's level where the picture
// is flat; everything else must be exactly Qt's.
#include <QPainter>
#include <QtTest>

#include "picturefit.h"

namespace {

// A drawing-like grey picture: white, thin black lines and text, and one grey ramp.
QImage drawing(QSize size, QImage::Format format = QImage::Format_Grayscale8) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    for (int x = 7; x < size.width(); x += 37) p.drawLine(x, 0, x, size.height() - 1);
    for (int y = 3; y < size.height(); y += 29) p.drawLine(0, y, size.width() - 1, y);
    p.drawEllipse(QRect(QPoint(0, 0), size / 2));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("L1 = 12.7 uH"));
    QLinearGradient ramp(0, 0, size.width(), 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, size.height() * 3 / 4, size.width(), size.height() / 4), ramp);
    p.end();
    return image.convertToFormat(format);
}

// Mean and largest difference of two grey images of one size.
std::pair<double, int> difference(const QImage& a, const QImage& b) {
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    int most = 0;
    for (int y = 0; y < ga.height(); ++y)
        for (int x = 0; x < ga.width(); ++x) {
            const int d = std::abs(ga.constScanLine(y)[x] - gb.constScanLine(y)[x]);
            sum += d;
            most = std::max(most, d);
        }
    return {sum / (ga.width() * ga.height()), most};
}

}  // namespace

class TestPictureFit : public QObject {
    Q_OBJECT

private slots:
    void fitsLikeQt_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("ownShrink");
        const int grey = QImage::Format_Grayscale8;
        QTest::newRow("panel at start: shrink by 2.5")
            << QSize(1000, 602) << QSize(400, 400) << grey << true;
        QTest::newRow("exactly half") << QSize(1000, 602) << QSize(500, 301) << grey << true;
        QTest::newRow("wide box: height decides")
            << QSize(1000, 602) << QSize(900, 150) << grey << true;
        QTest::newRow("tall figure") << QSize(917, 1000) << QSize(333, 700) << grey << true;
        QTest::newRow("tiny panel") << QSize(1000, 602) << QSize(7, 5) << grey << true;
        QTest::newRow("one pixel") << QSize(1000, 602) << QSize(1, 1) << grey << true;
        QTest::newRow("enlarged: Qt's") << QSize(400, 241) << QSize(1000, 1000) << grey << false;
        QTest::newRow("colour: Qt's")
            << QSize(1000, 602) << QSize(400, 400) << int(QImage::Format_RGB32) << false;
    }
    void fitsLikeQt() {
        QFETCH(QSize, source);
        QFETCH(QSize, box);
        QFETCH(int, format);
        QFETCH(bool, ownShrink);
        const QImage picture = drawing(source, QImage::Format(format));
        const QImage fitted = FitPicture(picture, box);
        const QImage qt = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(fitted.size(), qt.size());
        if (!ownShrink) {
            QCOMPARE(fitted, qt);
            return;
        }
        QCOMPARE(fitted.format(), QImage::Format_Grayscale8);
        const auto [mean, most] = difference(fitted, qt);
        // Qt averages in fixed point with its own rounding: a pixel may differ by a level or
        // three (measured: at most 3), the picture as a whole by well under one.
        QVERIFY2(mean < 0.75, qPrintable(QString::number(mean)));
        QVERIFY2(most <= 4, qPrintable(QString::number(most)));
    }

    // Area averaging keeps levels and ink: a flat picture stays flat to the level, and a line
    // keeps its darkness summed across the target.
    void keepsLevelsAndInk() {
        QImage flat(1000, 602, QImage::Format_Grayscale8);
        flat.fill(137);
        const QImage shrunk = FitPicture(flat, QSize(383, 383));
        for (int y = 0; y < shrunk.height(); ++y)
            for (int x = 0; x < shrunk.width(); ++x) QCOMPARE(int(shrunk.constScanLine(y)[x]), 137);

        QImage line(1000, 10, QImage::Format_Grayscale8);
        line.fill(255);
        for (int y = 0; y < 10; ++y) line.scanLine(y)[501] = 0;  // one pixel wide, off-grid
        const QImage thin = FitPicture(line, QSize(400, 4));
        int ink = 0;
        for (int x = 0; x < thin.width(); ++x) ink += 255 - thin.constScanLine(2)[x];
        QVERIFY2(std::abs(ink - 102) <= 2, qPrintable(QString::number(ink)));  // 255 / 2.5
    }

    void sameSizeAndNothing() {
        const QImage picture = drawing(QSize(300, 200));
        QCOMPARE(FitPicture(picture, QSize(300, 500)), picture);
        QVERIFY(FitPicture(picture, QSize(0, 100)).isNull());
        QVERIFY(FitPicture(QImage(), QSize(100, 100)).isNull());
    }
};

QTEST_MAIN(TestPictureFit)
#include "tst_picturefit.moc"
