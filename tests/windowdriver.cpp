// Drives the real window program from inside, for tests that must run the program itself (its
// entry and what it sets for the whole process). Started with this library in LD_PRELOAD and
// REACTONOMIX_DRIVER_SAVE_TO set, the program waits for its window, presses F3, saves the
// report to that path with Ctrl+S and closes the window, answering each box on the way: Yes to
// overwriting, No to saving on closing, OK to the rest. Every box's text goes to standard
// output as "box: <text>", each step as "step: <name>". Without the variable it does nothing.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QMainWindow* shownMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

QAction* actionWith(QWidget* window, const QKeySequence& keys) {
    for (QAction* action : window->findChildren<QAction*>())
        if (action->shortcut() == keys) return action;
    return nullptr;
}

void answerModal(const QString& path) {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
        say("dialog: " + dialog->windowTitle());
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
        else
            dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept is protected
    } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
        say("box: " + box->text());
        QAbstractButton* button = box->button(
            box->text().contains(QLatin1String("overwrite")) ? QMessageBox::Yes : QMessageBox::No);
        if (!button) button = box->button(QMessageBox::Ok);
        if (button)
            button->click();
        else
            box->reject();
    } else if (auto* other = qobject_cast<QDialog*>(w)) {
        say("dialog: " + other->windowTitle());
        other->reject();
    }
}

// Each step runs from its own timer: F3 and Ctrl+S open boxes in event loops of their own,
// where the box timer keeps answering.
void runScript() {
    QMainWindow* window = shownMainWindow();
    if (!window) {
        QTimer::singleShot(20, qApp, runScript);
        return;
    }
    QAction* calculate = actionWith(window, QKeySequence(Qt::Key_F3));
    QAction* save = actionWith(window, QKeySequence(Qt::CTRL | Qt::Key_S));
    if (!calculate || !save) {
        say("step: no F3 or Ctrl+S action");
        QCoreApplication::exit(3);
        return;
    }
    say("step: F3");
    calculate->trigger();
    say("step: Ctrl+S");
    save->trigger();
    say("step: close");
    window->close();
}

void start() {
    const QString path = qEnvironmentVariable("REACTONOMIX_DRIVER_SAVE_TO");
    if (path.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    auto* boxes = new QTimer(qApp);
    QObject::connect(boxes, &QTimer::timeout, qApp, [path] { answerModal(path); });
    boxes->start(20);
    QTimer::singleShot(0, qApp, runScript);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
