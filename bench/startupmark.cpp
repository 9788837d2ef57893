// Start-up marks for the start-up benchmark, loaded into the measured program with LD_PRELOAD,
// so the program itself carries no measuring code and every program is measured alike.
//
// The library registers a start-up routine that Qt runs inside the QCoreApplication
// constructor; the routine installs an event filter on the application that notes, in
// milliseconds since STARTUP_MARK_T0_NS (CLOCK_REALTIME, set by the launcher just before exec):
//   mapped   the first expose of a top-level window: the X server has mapped it;
//   painted  the first top-level paint has been flushed and the server has taken it (a round
//            trip after the queued call that runs once the paint has returned);
//   cpu      the processor time the process had used by then (all threads), which a busy
//            machine inflates far less than the wall-clock figures.
// It writes "mapped=<ms> painted=<ms> cpu=<ms>" to STARTUP_MARK_FILE, waits STARTUP_MARK_EXIT_MS
// with the event loop running (the program sitting open) and ends the process.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double elapsedMs() {
    static const long long t0 = std::atoll(std::getenv("STARTUP_MARK_T0_NS"));
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec * 1000000000LL + now.tv_nsec - t0) / 1e6;
}

// Appends " held=<MiB>": the resident memory at the end of the wait (Linux's VmRSS).
void AppendHeld() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
    std::fclose(status);
    if (FILE* out = std::fopen(std::getenv("STARTUP_MARK_FILE"), "a")) {
        std::fprintf(out, "held=%.3f\n", kib / 1024.0);
        std::fclose(out);
    }
}

class Marker : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (mapped_ < 0 && event->type() == QEvent::Expose && watched->isWindowType()) {
            const auto* window = static_cast<QWindow*>(watched);
            if (!window->parent() && window->isExposed()) mapped_ = elapsedMs();
        } else if (!paintSeen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->isWindow()) {
            paintSeen_ = true;
            QMetaObject::invokeMethod(this, &Marker::painted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void painted() {
        QGuiApplication::sync();
        const double painted = elapsedMs();
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        if (FILE* out = std::fopen(std::getenv("STARTUP_MARK_FILE"), "w")) {
            std::fprintf(out, "mapped=%.3f painted=%.3f cpu=%.3f\n", mapped_, painted,
                         cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
            std::fclose(out);
        }
        const char* wait = std::getenv("STARTUP_MARK_EXIT_MS");
        QTimer::singleShot(wait ? std::atoi(wait) : 0, [] {
            AppendHeld();
            std::_Exit(0);
        });
    }

    double mapped_ = -1;
    bool paintSeen_ = false;
};

void install() {
    if (!std::getenv("STARTUP_MARK_T0_NS") || !std::getenv("STARTUP_MARK_FILE")) return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new Marker(app));
}

// Runs while the shared library is loaded, before the program's own main().
const bool registered = (qAddPreRoutine(install), true);

}  // namespace
