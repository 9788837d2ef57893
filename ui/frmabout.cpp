#include "frmabout.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "commonproc.h"
#include "textlimit.h"
#include "version.h"

using namespace commonproc;

namespace {

void SetTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel* PlacedLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}
}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About", "TForm2.Caption"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(439, 210);

    Label1 =
        PlacedLabel(this, tr("Reactonomix v", "Label1") + QLatin1String(kProgramVersion), 8, 8);
    QFont title = Label1->font();
    title.setBold(true);
    title.setPixelSize(16);
    Label1->setFont(title);
    Label1->adjustSize();
    Label2 = PlacedLabel(this, tr("Penniware series", "Label2"), 8, 32);
    Label11 = PlacedLabel(this,
                          tr("Copyright © 2011 Penniware. All rights reserved.\n"
                             "This program is free software under the GNU General Public\n"
                             "License, version 3 or later; it comes with no warranty.",
                             "Label11"),
                          8, 48);
    Label3 = PlacedLabel(this, tr("Homepage:", "Label3"), 8, 128);
    Label4 = PlacedLabel(this, HomepageUrl(ServerHost), 88, 128);
    Label6 = PlacedLabel(this, tr("E-mail:", "Label6"), 8, 144);
    Label5 = PlacedLabel(this, QStringLiteral("reactonomix@penniware.hu"), 88, 144);
    for (QLabel* link : {Label4, Label5}) {
        SetTextColor(link, Qt::blue);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    Bevel2 = new QFrame(this);
    Bevel2->setFrameShape(QFrame::HLine);
    Bevel2->setFrameShadow(QFrame::Sunken);
    Bevel2->setGeometry(8, 168, 424, 2);

    Button1 = new QPushButton(tr("Close", "Button1"), this);
    Button1->setGeometry(357, 176, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm2::showEvent(QShowEvent* event) {
    // The host and the off-line mode may have changed since the last showing.
    Label4->setText(HomepageUrl(ServerHost));
    Label4->adjustSize();
    const bool online = !UserSettings.OfflineMode;
    Label4->setEnabled(online);
    Label5->setEnabled(online);
    QDialog::showEvent(event);
    Button1->setFocus();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    auto* link = qobject_cast<QLabel*>(watched);
    if (link != Label4 && link != Label5) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Enter:
            SetTextColor(link, Qt::red);
            break;
        case QEvent::Leave:
            SetTextColor(link, Qt::blue);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && link->isEnabled() &&
                link->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                if (link == Label4)
                    Label4Click();
                else
                    Label5Click();
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::Label4Click() {
    if (Label4->isEnabled()) RunBrowser(Label4->text().left(kMaxTextLength));
}

void TForm2::Label5Click() {
    if (Label5->isEnabled()) RunMailer(Label5->text().left(kMaxTextLength));
}
