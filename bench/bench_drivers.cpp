// Measured driver data: a 10 MB impedance file read whole (bound: 200 ms, and a peak memory
// under three times the file's size), and the response of a crossover whose two drivers are
// impedance files with response files, over 2,000 points (bound: one frame, 16 ms), since the
// Response tab recomputes it on the user-interface thread.
//
// Peak memory is measured in a fresh process (this program run again with --peak-memory FILE):
// the kernel's high-water mark of resident memory (VmHWM) after the read, less the resident
// memory (VmRSS) before it. A fresh process has no freed heap to reuse, so every byte the read
// holds at its peak shows.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis.h"
#include "measured.h"
#include "moduletable.h"

namespace {

// A kilobyte figure of /proc/self/status ("VmRSS", "VmHWM"), in bytes.
long long statusBytes(const char* key) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(std::strlen(key) + 1).trimmed().split(' ')[0].toLongLong() * 1024;
    return -1;
}

int measurePeak(const char* path) {
    const long long before = statusBytes("VmRSS");
    const drivers::ReadResult r =
        drivers::readMeasuredFile(QString::fromLocal8Bit(path), drivers::FileKind::Impedance);
    const long long peak = statusBytes("VmHWM");
    if (!r.ok() || before < 0 || peak < 0) return 1;
    std::printf("%lld\n", peak - before);
    return 0;
}

// The peak extra memory of reading `path`, from a fresh run of this program; -1 on failure.
long long peakOfRead(const QString& path) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const QByteArray file = path.toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const char* args[] = {"bench_drivers", "--peak-memory", file.constData(), nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(args));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::stoll(text);
}

// 240,000 impedance points written as a measuring program that prints every figure in
// exponent form does: 43 bytes a line, 10.3 MB.
const QString& tenMegabyteFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("large.zma");
        QByteArray bytes;
        bytes.reserve(240000 * 44);
        char line[64];
        for (int k = 0; k < 240000; ++k) {
            const double hz = 20.0 * std::pow(1000.0, k / 239999.0);
            const int n = std::snprintf(line, sizeof line, "%.6e\t%.9e\t%.6e\n", hz,
                                        6.0 + std::sqrt(hz) / 100, -45 + 90.0 * k / 240000);
            bytes.append(line, n);
        }
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return QString();
        return p;
    }();
    return path;
}

void readTenMegabyteImpedanceFile(benchmark::State& state) {
    const QString& path = tenMegabyteFile();
    const double megabytes = double(QFile(path).size()) / 1e6;
    for (auto _ : state) {
        const auto r = drivers::readMeasuredFile(path, drivers::FileKind::Impedance);
        if (!r.ok()) state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(r);
    }
    const long long peak = peakOfRead(path);
    if (peak < 0) state.SkipWithError("the peak memory could not be measured");
    state.counters["file_MB"] = megabytes;
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_per_file_size"] = double(peak) / 1e6 / megabytes;
}

drivers::Driver sampleDriver(const char* impedance, const char* response) {
    const QString folder = REACTONOMIX_SOURCE_DIR "/docs/examples/";
    drivers::Driver d;
    d.model.kind = drivers::ModelKind::ImpedanceFile;
    d.model.impedance =
        drivers::readMeasuredFile(folder + impedance, drivers::FileKind::Impedance).data;
    d.response = drivers::readMeasuredFile(folder + response, drivers::FileKind::Response).data;
    return d;
}

// module_05 (3 kHz, 6 Ω) with the sample drivers as impedance and response files.
circuit::Design sampleCrossover() {
    commonproc::LoadModuleTable();
    std::array<double, kSlots> in{3, 6};
    CircuitModule::Values out{};
    commonproc::ModuleAt(4)->ComputeUnguarded(in, out);
    circuit::Design d = circuit::designOf(4, in, out);
    d.loudspeakers.tweeter = sampleDriver("tweeter-6ohm.zma", "tweeter.frd");
    d.loudspeakers.woofer = sampleDriver("woofer-6ohm.zma", "woofer.frd");
    return d;
}

void responseWithMeasuredDrivers(benchmark::State& state) {
    const circuit::Design d = sampleCrossover();
    std::vector<double> hz;
    for (int k = 0; k < 2000; ++k) hz.push_back(20.0 * std::pow(1000.0, k / 1999.0));
    if (!d.loudspeakers.tweeter.model.impedance || !d.loudspeakers.woofer.response)
        state.SkipWithError("the sample files were not read");
    for (auto _ : state) {
        const auto points = circuit::analyse(d, hz);
        if (!points.back().acoustic.sumKnown) state.SkipWithError("no acoustic sum");
        benchmark::DoNotOptimize(points);
    }
}

void impedanceMinimumWithMeasuredDrivers(benchmark::State& state) {
    const circuit::Design d = sampleCrossover();
    for (auto _ : state) benchmark::DoNotOptimize(circuit::impedanceMinimum(d, {20, 20000}));
}

}  // namespace

BENCHMARK(readTenMegabyteImpedanceFile)->Unit(benchmark::kMillisecond);
BENCHMARK(responseWithMeasuredDrivers)->Unit(benchmark::kMillisecond);
BENCHMARK(impedanceMinimumWithMeasuredDrivers)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory") == 0) return measurePeak(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
