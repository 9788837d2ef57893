#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>

#include "commonproc.h"

// Drives the real modal boxes and file dialogs of a GUI test. Queue what the next boxes should
// get before the code that opens them runs; a modal box that nothing expected is recorded in
// `unexpected` and rejected after a grace time, so a test fails instead of hanging CI.
class ModalDriver : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    explicit ModalDriver(int graceMs = 1500);

    void expect(Action action);
    // Clicks `button` on the next message box; its text is appended to `texts`.
    void answer(QMessageBox::StandardButton button);
    // Picks `path` in the next file dialog and accepts it.
    // `seen`, when given, receives the dialog's title and filters: "title | filter;filter".
    void chooseFile(const QString& path, QString* seen = nullptr);
    // Cancels the next file dialog.
    void cancelFileDialog();

    bool allDone() const { return pending_.empty(); }

    QStringList texts;       // texts of the message boxes answered
    QStringList titles;      // window titles of every modal box handled, in order
    QStringList unexpected;  // texts of boxes that nothing expected

private:
    void poll();

    std::deque<Action> pending_;
    QTimer timer_;
    QPointer<QWidget> handled_;
    QPointer<QWidget> stray_;
    int strayMs_ = 0;
    int graceMs_;
};

class TForm1;

// Chooses the module `name` in the window's list as a user's choice does.
void selectModule(TForm1& form, const QString& name);
// Types into an input cell the way a user does: the first key starts editing, Return ends it.
void typeCell(TForm1& form, int row, const QString& text);

// All six settings on one line, for comparisons whose failure should say what differs.
QString describe(const commonproc::TUserSettings& s);

// The text of a message box, or the title of another dialog.
QString modalText(QWidget* modal);

// A loopback port on which nothing listens.
quint16 closedPort();

// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// A program that only notes its arguments, one a line, in a file beside itself: set `command` as
// the browser or mail program and read what it was started with.
class RecordingProgram {
public:
    RecordingProgram();
    const QString& command() const { return command_; }
    // The recorded arguments, after waiting up to `timeoutMs` for the first call; empty if none.
    QStringList calls(int timeoutMs = 5000) const;

private:
    QTemporaryDir dir_;
    QString command_;
};

// A fresh, empty home folder for the whole test program: settings and reports go there.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return dir_.path(); }
    // Writes the settings file "reactonomix.cfg" where the program looks for it.
    void writeConfig(const QByteArray& content) const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
};
