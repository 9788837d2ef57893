// The About box: its title line, the links' colours and their off-line state, and what a click
// on each link starts.
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "commonproc.h"
#include "frmabout.h"
#include "testsupport.h"

using namespace commonproc;

namespace {
QColor textColor(const QLabel* label) {
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void showsTitleLineAndCloses();
    void linksChangeColourUnderThePointer();
    void linksFollowOfflineMode();
    void homepageClickStartsBrowser();
    void mailClickWithoutMailerComplains();
};

void AboutTest::init() {
    UserSettings = TUserSettings{};
    ServerHost = "127.0.0.1:9";
}

void AboutTest::showsTitleLineAndCloses() {
    TForm2 about;
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QCOMPARE(about.windowTitle(), QString("About"));
    QCOMPARE(about.Label1->text(), QString("Reactonomix v0.1.1"));
    QVERIFY(about.Label1->font().bold());
    QCOMPARE(about.Label1->font().pixelSize(), 16);
    QCOMPARE(about.Label4->text(), QString("http://127.0.0.1:9/"));
    QCOMPARE(about.Label5->text(), QString("reactonomix@penniware.hu"));
    QVERIFY(about.Label11->text().contains("2011"));
    QVERIFY(about.Label11->text().contains("Penniware"));
    QCOMPARE(about.size(), QSize(439, 210));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(about.Button1));
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QTest::mouseClick(about.Button1, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void AboutTest::linksChangeColourUnderThePointer() {
    TForm2 about;
    about.show();
    for (QLabel* link : {about.Label4, about.Label5}) {
        QCOMPARE(textColor(link), QColor(Qt::blue));
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(link, &enter);
        QCOMPARE(textColor(link), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QCOMPARE(textColor(link), QColor(Qt::blue));
    }
}

void AboutTest::linksFollowOfflineMode() {
    RecordingProgram browser;
    UserSettings.BrowserCommand = browser.command();
    UserSettings.MailerCommand = browser.command();
    UserSettings.OfflineMode = true;
    TForm2 about;
    ModalDriver driver(300);
    about.show();
    QVERIFY(!about.Label4->isEnabled());
    QVERIFY(!about.Label5->isEnabled());
    QTest::mouseClick(about.Label4, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(about.Label5, Qt::LeftButton, {}, QPoint(3, 3));
    about.Label4Click();
    about.Label5Click();
    QCOMPARE(browser.calls(1000), QStringList{});
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('\n')));

    // Each showing looks at the mode again.
    about.hide();
    UserSettings.OfflineMode = false;
    about.show();
    QVERIFY(about.Label4->isEnabled());
    QVERIFY(about.Label5->isEnabled());
}

// Needs the real RunBrowser: skipped where it starts no program.
void AboutTest::homepageClickStartsBrowser() {
    RecordingProgram browser;
    UserSettings.BrowserCommand = browser.command();
    TForm2 about;
    ModalDriver driver(500);
    about.show();
    QTest::mouseClick(about.Label4, Qt::LeftButton, {}, QPoint(3, 3));
    const QStringList calls = browser.calls(5000);
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('\n')));
    QCOMPARE(calls, QStringList{"http://127.0.0.1:9/"});
    QVERIFY(about.isVisible());
}

// Needs the real RunMailer: skipped where it shows nothing.
void AboutTest::mailClickWithoutMailerComplains() {
    UserSettings.MailerCommand.clear();
    TForm2 about;
    about.show();
    ModalDriver driver(500);
    driver.answer(QMessageBox::Ok);
    QTest::mouseClick(about.Label5, Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_VERIFY_WITH_TIMEOUT(driver.allDone(), 3000);
    QCOMPARE(driver.texts, QStringList{"Please check mailer application setting!"});
    QVERIFY(about.isVisible());
}

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
