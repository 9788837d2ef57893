#pragma once
// ngspice as an independent check: a netlist run in batch mode in a temporary folder, its
// ".print" table read back as numbers.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace spice {

// The netlist with its ".ac" and ".print ac" lines replaced (the program's exports sweep the
// whole plotted range at 50 points per decade; a check wants a dense sweep of its own columns).
// An empty `print` keeps the netlist's own columns.
inline QString withAnalysis(const QString& netlist, const QString& ac, const QString& print) {
    QStringList lines = netlist.split('\n');
    for (QString& line : lines) {
        if (line.startsWith(".ac ")) line = ac;
        if (line.startsWith(".print ac") && !print.isEmpty()) line = ".print ac " + print;
    }
    return lines.join('\n');
}

// The rows of the printed table: index, frequency, then one number per printed column. Empty
// when ngspice does not run or ends with an error; `log` gets its output.
inline std::vector<std::vector<double>> run(const QString& netlist, int printed,
                                            QString* log = nullptr) {
    std::vector<std::vector<double>> rows;
    QTemporaryDir dir;
    QFile file(dir.filePath("circuit.cir"));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) return rows;
    file.write(netlist.toUtf8());
    file.close();
    QProcess ngspice;
    ngspice.setWorkingDirectory(dir.path());
    ngspice.start("ngspice", {"-b", file.fileName()});
    if (!ngspice.waitForFinished(60000) || ngspice.exitCode() != 0) return rows;
    const QString out = QString::fromUtf8(ngspice.readAllStandardOutput());
    if (log) *log = out;
    const int columns = 2 + printed;
    for (QString line : out.split('\n')) {
        const QStringList f =
            line.replace(',', ' ').split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (f.size() != columns) continue;
        bool ok = false;
        f[0].toInt(&ok);  // data rows start with their index
        std::vector<double> row;
        for (const QString& t : f) {
            bool number = false;
            row.push_back(t.toDouble(&number));
            ok = ok && number;
        }
        if (ok) rows.push_back(row);
    }
    return rows;
}

}  // namespace spice
