// The circuit drawings installed beside the program: one per module, loadable, large enough to
// stay sharp when enlarged, opaque white around the circuit and not blank.
#include <QFileInfo>
#include <QImage>
#include <QtTest>

class FiguresTest : public QObject {
    Q_OBJECT

private slots:
    void drawing_data();
    void drawing();
};

void FiguresTest::drawing_data() {
    QTest::addColumn<QString>("path");
    for (int number = 1; number <= 26; ++number) {
        const QString name = QStringLiteral("module_%1.png").arg(number, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name))
            << QStringLiteral(REACTONOMIX_PROGRAM_DIR "/figures/") + name;
    }
}

void FiguresTest::drawing() {
    QFETCH(QString, path);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));

    QImage image(path);
    QVERIFY2(!image.isNull(), "the file does not load as a picture");
    const QSize size = image.size();
    QVERIFY2(
        qMax(size.width(), size.height()) >= 800,
        qPrintable(
            QStringLiteral("too small to enlarge: %1 x %2").arg(size.width()).arg(size.height())));

    // The panel behind the picture may be any colour; only an opaque white background keeps
    // the drawing readable on it.
    const QList<QPoint> corners{{0, 0},
                                {size.width() - 1, 0},
                                {0, size.height() - 1},
                                {size.width() - 1, size.height() - 1}};
    for (const QPoint& corner : corners) QCOMPARE(image.pixel(corner), qRgba(255, 255, 255, 255));

    // A failed render can leave a white page of the right size.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    qsizetype ink = 0;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) ink += line[x] < 128;
    }
    QVERIFY2(ink > gray.width(), "the picture is blank");
}

QTEST_GUILESS_MAIN(FiguresTest)
#include "tst_figures.moc"
