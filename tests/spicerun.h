#pragma once
// Runs a netlist through ngspice in batch mode, the independent check of the circuit engine.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace spice {

struct Run {
    bool finished = false;
    int exitCode = -1;
    QString output;
    // The printed data rows: index, frequency, then the printed columns.
    std::vector<std::vector<double>> rows;
};

// `columns` counts every number of a data row (index and frequency included); lines of another
// shape (headers, notes) are left out.
inline Run run(const QString& netlist, int columns) {
    Run out;
    QTemporaryDir dir;
    QFile file(dir.filePath("circuit.cir"));
    if (!file.open(QIODevice::WriteOnly)) return out;
    file.write(netlist.toUtf8());
    file.close();
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start("ngspice", {"-b", file.fileName()});
    out.finished = process.waitForFinished(60000);
    out.exitCode = process.exitCode();
    out.output = QString::fromUtf8(process.readAllStandardOutput());
    for (QString line : out.output.split('\n')) {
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
        if (ok) out.rows.push_back(row);
    }
    return out;
}

// The netlist with its ".ac" line replaced by `sweep` ("dec 50 20 20000").
inline QString withSweep(QString netlist, const QString& sweep) {
    static const QRegularExpression ac("^\\.ac .*$", QRegularExpression::MultilineOption);
    return netlist.replace(ac, ".ac " + sweep);
}

// The netlist with its ".ac" and ".print" lines replaced by a control block that runs `sweep`
// and prints `vectors` with 12 significant digits (".print" gives 6).
inline QString precise(QString netlist, const QString& sweep, const QString& vectors) {
    static const QRegularExpression analysis("^\\.(ac|print) .*\n",
                                             QRegularExpression::MultilineOption);
    netlist.remove(analysis);
    const QString control = QString(
                                ".control\nset numdgt=12\nset width=1000\nac %1\nprint %2\n"
                                ".endc\n.end\n")
                                .arg(sweep, vectors);
    return netlist.replace(QRegularExpression("^\\.end\\s*$", QRegularExpression::MultilineOption),
                           control);
}

}  // namespace spice
