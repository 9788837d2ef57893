#pragma once

#include <QDialog>

// The About box: title line, maker's notice, homepage and e-mail links.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
};
