#pragma once
// Runs a netlist through ngspice in batch mode and reads the tables it prints: the independent
// route the engine's figures are held to.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace spice {

// One ngspice run in batch mode, in a temporary folder of its own; its output goes to files
// there, so runs side by side never wait on a full pipe.
struct Pending {
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QProcess> ngspice = std::make_unique<QProcess>();
    QString error;  // set when it could not start
};

inline Pending start(const QString& netlist) {
    Pending job;
    QFile file(job.dir->filePath("circuit.cir"));
    if (!job.dir->isValid() || !file.open(QIODevice::WriteOnly)) {
        job.error = "cannot write the netlist";
        return job;
    }
    file.write(netlist.toUtf8());
    file.close();
    job.ngspice->setWorkingDirectory(job.dir->path());
    job.ngspice->setStandardOutputFile(job.dir->filePath("out.txt"));
    job.ngspice->setStandardErrorFile(job.dir->filePath("err.txt"));
    job.ngspice->start("ngspice", {"-b", file.fileName()});
    return job;
}

inline QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The run's standard output once it has ended; empty when it did not run or did not end well,
// with the reason in `error`.
inline QString finish(Pending& job, QString* error) {
    if (!job.error.isEmpty()) {
        *error = job.error;
        return {};
    }
    QProcess& ngspice = *job.ngspice;
    if (!ngspice.waitForFinished(120000)) {
        ngspice.kill();
        ngspice.waitForFinished();
        *error = "ngspice did not finish: " + ngspice.errorString();
        return {};
    }
    if (ngspice.exitStatus() != QProcess::NormalExit || ngspice.exitCode() != 0) {
        *error = "ngspice failed: " + readAll(job.dir->filePath("err.txt"));
        return {};
    }
    return readAll(job.dir->filePath("out.txt"));
}

// ngspice's standard output for `netlist`; empty when it did not run or did not end well, with
// the reason in `error`.
inline QString run(const QString& netlist, QString* error) {
    Pending job = start(netlist);
    return finish(job, error);
}

// run() for every netlist, as many at a time as the machine has cores; outputs and errors in
// the netlists' order. The processes run side by side; this thread only starts and reaps them.
inline std::vector<QString> runAll(const std::vector<QString>& netlists,
                                   std::vector<QString>& errors) {
    std::vector<QString> outputs(netlists.size());
    errors.assign(netlists.size(), QString());
    const std::size_t width = std::max(2u, std::thread::hardware_concurrency());
    std::deque<std::pair<std::size_t, Pending>> running;
    for (std::size_t k = 0; k < netlists.size() || !running.empty();) {
        if (k < netlists.size() && running.size() < width) {
            running.emplace_back(k, start(netlists[k]));
            ++k;
            continue;
        }
        auto& [index, job] = running.front();
        outputs[index] = finish(job, &errors[index]);
        running.pop_front();
    }
    return outputs;
}

// The data rows of every printed table, in order: the rows of `columns` numbers whose first is
// the row's index (index, frequency, then the printed values).
inline std::vector<std::vector<double>> rows(const QString& out, int columns) {
    std::vector<std::vector<double>> found;
    static const QRegularExpression blank("\\s+");
    for (QString line : out.split('\n')) {
        const QStringList fields = line.replace(',', ' ').split(blank, Qt::SkipEmptyParts);
        if (fields.size() != columns) continue;
        bool ok = false;
        fields[0].toInt(&ok);
        std::vector<double> row;
        for (const QString& field : fields) {
            bool number = false;
            row.push_back(field.toDouble(&number));
            ok = ok && number;
        }
        if (ok) found.push_back(row);
    }
    return found;
}

// The netlist with its ".ac" and ".print ac" lines replaced (the program's exports sweep the
// design's grid over the plotted range; a check wants a dense sweep of its own columns).
// An empty `print` keeps the netlist's own columns.
inline QString withAnalysis(const QString& netlist, const QString& ac, const QString& print) {
    // The netlist may sweep in several pieces (one ".ac" each): the first becomes `ac`, the rest
    // go, so ngspice prints one table.
    QStringList lines;
    bool swept = false;
    for (const QString& line : netlist.split('\n')) {
        if (line.startsWith(".ac ")) {
            if (!swept) lines << ac;
            swept = true;
        } else if (line.startsWith(".print ac") && !print.isEmpty()) {
            lines << ".print ac " + print;
        } else {
            lines << line;
        }
    }
    return lines.join('\n');
}

// The rows of the printed table (`columnsPrinted` columns after the frequency): index, frequency,
// then one number per printed column. Empty when ngspice does not run or ends with an error; `log`
// gets its output.
inline std::vector<std::vector<double>> printed(const QString& netlist, int columnsPrinted,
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
    const int columns = 2 + columnsPrinted;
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

struct Run {
    bool finished = false;
    int exitCode = -1;
    QString output;
    // The printed data rows: index, frequency, then the printed columns.
    std::vector<std::vector<double>> rows;
};

// ngspice's whole run of `netlist`. `columns` counts every number of a data row (index and
// frequency included); lines of another shape (headers, notes) are left out.
inline Run runTable(const QString& netlist, int columns) {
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

// The netlist swept by `sweep` ("dec 50 20 20000") instead of its own sweeps.
inline QString withSweep(const QString& netlist, const QString& sweep) {
    return withAnalysis(netlist, ".ac " + sweep, {});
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
