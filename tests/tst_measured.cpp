// The readers of measured driver data (.zma impedance, .frd response): what a good file may
// look like, every kind of bad file with its message and line, the bounds on size and data
// lines, files that are not regular files, and the log-frequency interpolation.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <numbers>

#include "measured.h"

using namespace drivers;

Q_DECLARE_METATYPE(drivers::FileKind)
Q_DECLARE_METATYPE(drivers::ReadError)

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// n impedance points from 20 Hz up, 1 mHz apart: 43 bytes a line written wide (as a program
// writing every figure in exponent form does), 26 bytes otherwise.
QByteArray manyPoints(qint64 n, bool wide) {
    QByteArray out;
    out.reserve(n * 44);
    char line[64];
    const char* format = wide ? "%.6e\t%.9e\t%.6e\n" : "%.4f\t%.6f\t%.4f\n";
    for (qint64 k = 0; k < n; ++k) {
        const double hz = 20.0 + 0.001 * double(k);
        const int len = std::snprintf(line, sizeof line, format, hz, 6.0 + 1e-6 * double(k % 1000),
                                      -1.5 - 1e-4 * double(k % 100));
        out.append(line, len);
    }
    return out;
}

}  // namespace

class MeasuredTest : public QObject {
    Q_OBJECT

private slots:
    void goodFiles_data();
    void goodFiles();
    void badFiles_data();
    void badFiles();
    void bounds();
    void filesOnDisk();
    void interpolation();
    void sampleFiles();
};

void MeasuredTest::goodFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<QList<double>>("hz");      // every frequency read
    QTest::addColumn<QList<double>>("second");  // the second point: magnitude, phase

    const auto Z = FileKind::Impedance, R = FileKind::Response;
    QTest::newRow("blanks, every comment mark, blank lines")
        << QByteArray(
               "* header\n; semicolon\n# hash\n! bang\n' quote\n// slashes\n\n"
               "  10 6.1 -2\n   \n20  6.2   -3\n\t40\t6.3\t-4\n")
        << Z << QList<double>{10, 20, 40} << QList<double>{6.2, -3};
    QTest::newRow("CR LF line ends, tabs") << QByteArray("10\t6.1\t-2\r\n20\t6.2\t-3\r\n") << Z
                                           << QList<double>{10, 20} << QList<double>{6.2, -3};
    QTest::newRow("bare CR line ends") << QByteArray("10 6.1 -2\r20 6.2 -3\r") << Z
                                       << QList<double>{10, 20} << QList<double>{6.2, -3};
    QTest::newRow("commas") << QByteArray("10,6.1,-2\n20,6.2,-3\n") << Z << QList<double>{10, 20}
                            << QList<double>{6.2, -3};
    QTest::newRow("commas with blanks, trailing comma")
        << QByteArray("10, 6.1, -2,\n20 ,6.2 , -3\n") << Z << QList<double>{10, 20}
        << QList<double>{6.2, -3};
    QTest::newRow("semicolons") << QByteArray("10;6.1;-2\n20; 6.2 ;-3\n") << Z
                                << QList<double>{10, 20} << QList<double>{6.2, -3};
    QTest::newRow("byte-order mark, UTF-8 comment, no final line end")
        << QByteArray(
               "\xEF\xBB\xBF* f [Hz]  |Z| [\xCE\xA9]  phase [\xC2\xB0]\n10 6.1 -2\n20 6.2 -3")
        << Z << QList<double>{10, 20} << QList<double>{6.2, -3};
    QTest::newRow("exponents, signs, further columns ignored")
        << QByteArray("1e1 +6.1 -2 0.99\n2.0E+01 6.2e0 -3.0 0.98 x\n.4e2 6.3 -4. 1\n") << Z
        << QList<double>{10, 20, 40} << QList<double>{6.2, -3};
    QTest::newRow("response: negative levels") << QByteArray("10 -3 170\n20 -6 160\n") << R
                                               << QList<double>{10, 20} << QList<double>{-6, 160};
    // Wrapped phases are unwrapped: −178° after 179° is 182°.
    QTest::newRow("phase wrapping at 180 degrees")
        << QByteArray("100 1 179\n200 1 -178\n400 1 -100\n") << R << QList<double>{100, 200, 400}
        << QList<double>{1, 182};
}

void MeasuredTest::goodFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(FileKind, kind);
    QFETCH(QList<double>, hz);
    QFETCH(QList<double>, second);
    const ReadResult r = parseMeasured(bytes, kind);
    QVERIFY2(r.ok(), qPrintable(problemText(r.problem)));
    QCOMPARE(r.problem.error, ReadError::None);
    QCOMPARE(r.data->kind, kind);
    QCOMPARE(QList<double>(r.data->hz.begin(), r.data->hz.end()), hz);
    QCOMPARE(r.data->magnitude.size(), r.data->hz.size());
    QCOMPARE(r.data->phaseDeg.size(), r.data->hz.size());
    QCOMPARE(r.data->magnitude[1], second[0]);
    QCOMPARE(r.data->phaseDeg[1], second[1]);
}

void MeasuredTest::badFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<ReadError>("error");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QString>("message");

    const auto Z = FileKind::Impedance, R = FileKind::Response;
    const QByteArray start("* sample\n10 6 0\n");  // a comment and one good line before
    QTest::newRow("decimal commas, blank separated")
        << start + "20,5 6,1 -3,2\n"
        << Z << ReadError::DecimalComma << qint64(3)
        << "Line 3: a decimal comma; write numbers with a decimal point (6.2, not 6,2).";
    QTest::newRow("decimal commas, semicolon separated")
        << start + "20,5;6,1;-3,2\n"
        << Z << ReadError::DecimalComma << qint64(3)
        << "Line 3: a decimal comma; write numbers with a decimal point (6.2, not 6,2).";
    QTest::newRow("decimal commas, comma and blank separated")
        << start + "20,5, 6,1, -3,2\n"
        << Z << ReadError::DecimalComma << qint64(3)
        << "Line 3: a decimal comma; write numbers with a decimal point (6.2, not 6,2).";
    QTest::newRow("two columns") << start + "20 6\n"
                                 << Z << ReadError::TooFewColumns << qint64(3)
                                 << "Line 3: fewer than three columns (frequency, value, phase).";
    QTest::newRow("a header without comment mark")
        << QByteArray("Freq Mag Phase\n10 6 0\n20 6 0\n") << Z << ReadError::NotANumber << qint64(1)
        << "Line 1, column 1: not a number.";
    QTest::newRow("a word for the phase")
        << start + "20 6 north\n"
        << Z << ReadError::NotANumber << qint64(3) << "Line 3, column 3: not a number.";
    QTest::newRow("two points in a number")
        << start + "20 6.1.2 0\n"
        << Z << ReadError::NotANumber << qint64(3) << "Line 3, column 2: not a number.";
    QTest::newRow("an empty field between commas")
        << start + "20,,6,0\n"
        << Z << ReadError::NotANumber << qint64(3) << "Line 3, column 2: not a number.";
    QTest::newRow("two signs") << start + "20 +-6 0\n"
                               << Z << ReadError::NotANumber << qint64(3)
                               << "Line 3, column 2: not a number.";
    QTest::newRow("hexadecimal") << start + "0x20 6 0\n"
                                 << Z << ReadError::NotANumber << qint64(3)
                                 << "Line 3, column 1: not a number.";
    QTest::newRow("infinite") << start + "20 inf 0\n"
                              << Z << ReadError::NotFinite << qint64(3)
                              << "Line 3, column 2: the number is infinite or out of range.";
    QTest::newRow("not a number") << start + "20 6 nan\n"
                                  << R << ReadError::NotFinite << qint64(3)
                                  << "Line 3, column 3: the number is infinite or out of range.";
    QTest::newRow("beyond the double range")
        << start + "1e999 6 0\n"
        << Z << ReadError::NotFinite << qint64(3)
        << "Line 3, column 1: the number is infinite or out of range.";
    QTest::newRow("decreasing frequency")
        << start + "20 6 0\n15 6 0\n"
        << Z << ReadError::FrequencyNotIncreasing << qint64(4)
        << "Line 4: the frequency is not higher than on the data line before.";
    QTest::newRow("repeated frequency")
        << start + "\n* again\n10 6 0\n"
        << Z << ReadError::FrequencyNotIncreasing << qint64(5)
        << "Line 5: the frequency is not higher than on the data line before.";
    QTest::newRow("zero frequency")
        << QByteArray("0 6 0\n10 6 0\n") << Z << ReadError::FrequencyNotPositive << qint64(1)
        << "Line 1: the frequency is not positive.";
    QTest::newRow("negative frequency")
        << QByteArray("-10 6 0\n10 6 0\n") << R << ReadError::FrequencyNotPositive << qint64(1)
        << "Line 1: the frequency is not positive.";
    QTest::newRow("zero impedance") << start + "20 0 0\n"
                                    << Z << ReadError::ImpedanceNotPositive << qint64(3)
                                    << "Line 3: the impedance is not positive.";
    QTest::newRow("negative impedance") << start + "20 -6 0\n"
                                        << Z << ReadError::ImpedanceNotPositive << qint64(3)
                                        << "Line 3: the impedance is not positive.";
    QTest::newRow("a NUL byte") << start + QByteArray("20 6 0\0\n", 8) << Z << ReadError::Binary
                                << qint64(3)
                                << "Line 3: a control character; this is not a text file.";
    QTest::newRow("binary header")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << Z << ReadError::Binary << qint64(2)
        << "Line 2: a control character; this is not a text file.";
    QTest::newRow("one data line") << start << Z << ReadError::TooFewPoints << qint64(0)
                                   << "The file holds fewer than two data lines.";
    QTest::newRow("empty") << QByteArray() << R << ReadError::TooFewPoints << qint64(0)
                           << "The file holds fewer than two data lines.";
    QTest::newRow("comments only") << QByteArray("* a\n# b\n\n") << R << ReadError::TooFewPoints
                                   << qint64(0) << "The file holds fewer than two data lines.";
}

void MeasuredTest::badFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(FileKind, kind);
    QFETCH(ReadError, error);
    QFETCH(qint64, line);
    QFETCH(QString, message);
    const ReadResult r = parseMeasured(bytes, kind);
    QVERIFY(!r.ok());
    QCOMPARE(r.problem.error, error);
    QCOMPARE(r.problem.line, line);
    QCOMPARE(problemText(r.problem), message);
}

// A 10 MB file is read whole; a longer file than the bound, or more data lines, is refused.
void MeasuredTest::bounds() {
    QTemporaryDir dir;
    const QByteArray ten = manyPoints(240000, true);
    QVERIFY(ten.size() > 10'000'000);
    QVERIFY(writeFile(dir.filePath("big.zma"), ten));
    const ReadResult big = readMeasuredFile(dir.filePath("big.zma"), FileKind::Impedance);
    QVERIFY2(big.ok(), qPrintable(problemText(big.problem)));
    QCOMPARE(big.data->hz.size(), std::size_t(240000));
    QCOMPARE(big.data->hz.back(), 259.999);
    QCOMPARE(big.data->phaseDeg.back(), -1.5099);

    const QByteArray tooMany = manyPoints(kMaxPoints + 1, false);
    QVERIFY(tooMany.size() < kMaxFileBytes);
    const ReadResult many = parseMeasured(tooMany, FileKind::Impedance);
    QCOMPARE(many.problem.error, ReadError::TooManyPoints);
    QCOMPARE(many.problem.line, kMaxPoints + 1);
    QCOMPARE(problemText(many.problem), QString("Line 500001: more than 500000 data lines."));

    // At the bound the file is read (and found empty); one byte more and it is refused.
    const QByteArray atBound(kMaxFileBytes, '\n');
    QCOMPARE(parseMeasured(atBound, FileKind::Response).problem.error, ReadError::TooFewPoints);
    QCOMPARE(parseMeasured(atBound + "\n", FileKind::Response).problem.error, ReadError::TooLarge);
    QVERIFY(writeFile(dir.filePath("longer.frd"), atBound + "\n"));
    const ReadResult refused = readMeasuredFile(dir.filePath("longer.frd"), FileKind::Response);
    QCOMPARE(refused.problem.error, ReadError::TooLarge);
    QCOMPARE(problemText(refused.problem), QString("The file is larger than 16 MB."));
}

// Only regular files are read: a folder, a pipe (without waiting on it) and a missing file are
// refused; a link to a regular file is that file.
void MeasuredTest::filesOnDisk() {
    QTemporaryDir dir;
    const QByteArray good("10 6 0\n20 6 0\n");
    QVERIFY(writeFile(dir.filePath("good.zma"), good));
    QVERIFY(QFile::link(dir.filePath("good.zma"), dir.filePath("link.zma")));
    QVERIFY(QDir(dir.path()).mkdir("folder.zma"));
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe.zma")).constData(), 0600), 0);
    QVERIFY(readMeasuredFile(dir.filePath("good.zma"), FileKind::Impedance).ok());
    QVERIFY(readMeasuredFile(dir.filePath("link.zma"), FileKind::Impedance).ok());
    for (const char* name : {"folder.zma", "pipe.zma", "missing.zma"}) {
        const ReadResult r = readMeasuredFile(dir.filePath(name), FileKind::Impedance);
        QCOMPARE(r.problem.error, ReadError::NotReadable);
        QVERIFY(!problemText(r.problem).isEmpty());
    }
    QCOMPARE(kindOfPath("a/woofer.FRD"), FileKind::Response);
    QCOMPARE(kindOfPath("a/woofer.zma"), FileKind::Impedance);
}

// Linear in log-frequency: |Z| and dB at the geometric mean of two points are their geometric
// and arithmetic means; phases pass the shorter way round; nothing outside the data.
void MeasuredTest::interpolation() {
    const auto z = parseMeasured("10 1 0\n1000 100 90\n", FileKind::Impedance);
    QVERIFY(z.ok());
    const Level mid = levelAt(*z.data, 100);
    QVERIFY(mid.inside);
    QVERIFY(qAbs(mid.magnitude - 10) < 1e-12);
    QVERIFY(qAbs(mid.phaseDeg - 45) < 1e-12);
    const Sample s = sampleAt(*z.data, 100);
    QVERIFY(std::abs(s.value - std::polar(10.0, std::numbers::pi / 4)) < 1e-12);
    QVERIFY(levelAt(*z.data, 10).inside);
    QVERIFY(levelAt(*z.data, 1000 * (1 + 1e-12)).inside);  // rounding at the ends is inside
    QCOMPARE(levelAt(*z.data, 1000).magnitude, 100.0);
    for (double outside : {9.99, 1001.0, 0.0, -100.0, std::nan("")}) {
        QVERIFY(!levelAt(*z.data, outside).inside);
        QCOMPARE(sampleAt(*z.data, outside).value, Complex{});
    }

    const auto r = parseMeasured("100 80 170\n400 90 -170\n", FileKind::Response);
    QVERIFY(r.ok());
    const Level between = levelAt(*r.data, 200);
    QVERIFY(qAbs(between.magnitude - 85) < 1e-12);
    QVERIFY(qAbs(between.phaseDeg - 180) < 1e-12);  // not 0°, the long way round
    const Sample p = sampleAt(*r.data, 200);
    QVERIFY(std::abs(p.value - Complex(-std::pow(10.0, 85.0 / 20), 0)) < 1e-6);
}

// The sample files of docs/examples are read and cover the audio band.
void MeasuredTest::sampleFiles() {
    for (const char* name : {"woofer-6ohm.zma", "tweeter-6ohm.zma", "woofer.frd", "tweeter.frd"}) {
        const QString path = QString(TESTS_SOURCE_DIR "/../docs/examples/") + name;
        const ReadResult r = readMeasuredFile(path, kindOfPath(path));
        QVERIFY2(r.ok(), qPrintable(QString(name) + ": " + problemText(r.problem)));
        QCOMPARE(r.data->hz.size(), std::size_t(577));
        QVERIFY(r.data->hz.front() <= 20 && r.data->hz.back() >= 20000);
    }
}

QTEST_GUILESS_MAIN(MeasuredTest)
#include "tst_measured.moc"
