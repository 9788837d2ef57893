#pragma once

#include <QDialog>

// The Preferences dialog: browser and mail-program command lines, off-line mode.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

signals:
    // "&Set" took new settings over; the main window shows the off-line state again.
    void SettingsApplied();
};
