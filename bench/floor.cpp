// The floor of the start-up benchmark: the least a Qt Widgets main window with text must do.
// A menu bar with one menu, one line of text in a label, a status-bar message. (An empty window
// is no fair floor: Qt loads its fonts only once there is text to lay out.)
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
    window.setCentralWidget(new QLabel(QStringLiteral("One line of text"), &window));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(682, 457);
    window.show();
    return app.exec();
}
