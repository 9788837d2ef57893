// The Preferences dialog with real widgets: every showing starts from the settings in memory,
// only "&Set" takes anything over, the off-line state reaches the main window at once, and the
// "..." buttons put the chosen program's path into their edit box.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include "commonproc.h"
#include "frmmain.h"
#include "frmpref.h"
#include "testsupport.h"

using namespace commonproc;

namespace {

TUserSettings custom() {
    TUserSettings s;
    s.BrowserCommand = QStringLiteral("opera --private");
    s.MailerCommand = QStringLiteral("mutt -s hello");
    s.LanguageCode = QStringLiteral("hu");
    s.OfflineMode = true;
    s.InputHints = true;
    return s;
}

// On the check box's square, where a click toggles it.
const QPoint kBox(8, 10);

}  // namespace

class PreferencesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void appearance();
    void everyShowingReloads();
    void closeWithoutSet_data();
    void closeWithoutSet();
    void defaultThenSet();
    void setCutsLongTexts();
    void offlineReachesMainWindow();
    void browse_data();
    void browse();

private:
    TempHome home_;
};

void PreferencesTest::init() {
    UserSettings = custom();
}

void PreferencesTest::appearance() {
    TForm4 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), "Preferences");
    QCOMPARE(form.size(), QSize(328, 188));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.Edit1->width(), 264);
    QCOMPARE(form.Label1->text(), "Browser application:");
    QCOMPARE(form.Label2->text(), "Mailer application:");
    QCOMPARE(form.Button4->text(), "...");
    QCOMPARE(form.Button5->text(), "...");
    QCOMPARE(form.CheckBox1->text(), "Offline mode");
    QCOMPARE(form.Button3->text(), "&Default");
    QCOMPARE(form.Button2->text(), "&Cancel");
    QCOMPARE(form.Button1->text(), "&Set");
    QVERIFY(form.CheckBox1->parentWidget() != &form);  // inside its framed panel
    QCOMPARE(form.focusWidget(), form.Edit1);
    QVERIFY(!form.isModal());
}

void PreferencesTest::everyShowingReloads() {
    TForm4 form;
    form.show();
    QCOMPARE(form.Edit1->text(), "opera --private");
    QCOMPARE(form.Edit2->text(), "mutt -s hello");
    QVERIFY(form.CheckBox1->isChecked());

    // Unconfirmed edits are lost; changes made elsewhere show up on the next showing.
    form.Edit1->setText("typed but not set");
    form.CheckBox1->setChecked(false);
    form.close();
    UserSettings.MailerCommand = "changed meanwhile";
    UserSettings.OfflineMode = false;
    form.show();
    QCOMPARE(form.Edit1->text(), "opera --private");
    QCOMPARE(form.Edit2->text(), "changed meanwhile");
    QVERIFY(!form.CheckBox1->isChecked());
}

void PreferencesTest::closeWithoutSet_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("&Cancel") << "cancel";
    QTest::newRow("Escape key") << "escape";
    QTest::newRow("window button") << "close";
}

void PreferencesTest::closeWithoutSet() {
    QFETCH(QString, how);
    TForm4 form;
    QSignalSpy applied(&form, &TForm4::SettingsApplied);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.Button3, Qt::LeftButton);  // "&Default" fills in, takes nothing over
    QCOMPARE(form.Edit1->text(), DefaultBrowserCommand());
    QVERIFY(!form.CheckBox1->isChecked());
    if (how == "cancel") QTest::mouseClick(form.Button2, Qt::LeftButton);
    if (how == "escape") QTest::keyClick(form.Edit1, Qt::Key_Escape);
    if (how == "close") form.close();
    QVERIFY(!form.isVisible());
    QCOMPARE(applied.count(), 0);
    QCOMPARE(describe(UserSettings), describe(custom()));
}

void PreferencesTest::defaultThenSet() {
    TForm4 form;
    QSignalSpy applied(&form, &TForm4::SettingsApplied);
    form.show();
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(applied.count(), 1);
    TUserSettings expected = custom();
    expected.BrowserCommand = DefaultBrowserCommand();
    expected.MailerCommand = DefaultMailerCommand();
    expected.OfflineMode = false;
    QCOMPARE(describe(UserSettings), describe(expected));
#ifndef Q_OS_WIN
    QCOMPARE(UserSettings.BrowserCommand, "xdg-open");
    QCOMPARE(UserSettings.MailerCommand, "xdg-email");
#endif
}

void PreferencesTest::setCutsLongTexts() {
    TForm4 form;
    form.show();
    form.Edit1->clear();
    QTest::keyClicks(form.Edit1, QString(300, 'b'));
    form.Edit2->setText(QString(255, 'm'));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(UserSettings.BrowserCommand, QString(255, 'b'));
    QCOMPARE(UserSettings.MailerCommand, QString(255, 'm'));
}

void PreferencesTest::offlineReachesMainWindow() {
    home_.writeConfig("WB=opera\r\nOM=0\r\n");
    ServerHost = "127.0.0.1:9";  // no network wait at start-up
    ModalDriver driver;
    TForm1 form1;
    TForm4 form4(&form1);
    form1.SetDialogs(nullptr, &form4);
    connect(&form4, &TForm4::SettingsApplied, &form1, &TForm1::ApplyOfflineState);
    form1.show();  // its start-up reads the settings file
    QCOMPARE(form1.StatusMode->text(), " On-line");
    QVERIFY(form1.MenuItem15->isEnabled());
    QVERIFY(form1.MenuItem7->isEnabled());

    form1.MenuItem12->trigger();  // "Se&ttings.."
    QVERIFY(form4.isVisible());
    QVERIFY(!form4.isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);  // the main window stays usable
    QCOMPARE(form4.Edit1->text(), "opera");
    QVERIFY(!form4.CheckBox1->isChecked());
    QTest::mouseClick(form4.CheckBox1, Qt::LeftButton, {}, kBox);
    QTest::mouseClick(form4.Button1, Qt::LeftButton);
    QVERIFY(!form4.isVisible());
    QCOMPARE(form1.StatusMode->text(), " Off-line");
    QVERIFY(!form1.MenuItem15->isEnabled());
    QVERIFY(!form1.MenuItem7->isEnabled());

    form1.MenuItem12->trigger();
    QVERIFY(form4.CheckBox1->isChecked());
    QTest::mouseClick(form4.CheckBox1, Qt::LeftButton, {}, kBox);
    QTest::mouseClick(form4.Button1, Qt::LeftButton);
    QCOMPARE(form1.StatusMode->text(), " On-line");
    QVERIFY(form1.MenuItem15->isEnabled());
    QVERIFY(form1.MenuItem7->isEnabled());
    QCOMPARE(driver.unexpected, QStringList());
}

void PreferencesTest::browse_data() {
    QTest::addColumn<int>("button");  // 4: browser, 5: mailer
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("title");
    QTest::newRow("browser") << 4 << true << "Select browser application";
    QTest::newRow("mailer") << 5 << true << "Select mailer application";
    QTest::newRow("browser, cancelled") << 4 << false << "Select browser application";
    QTest::newRow("mailer, cancelled") << 5 << false << "Select mailer application";
}

void PreferencesTest::browse() {
    QFETCH(int, button);
    QFETCH(bool, pick);
    QFETCH(QString, title);
    // A program file as on Linux: no extension, and a blank in its name.
    QTemporaryDir dir;
    const QString program = dir.filePath("web browser");
    QFile f(program);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    TForm4 form;
    form.show();
    QLineEdit* edit = button == 4 ? form.Edit1 : form.Edit2;
    edit->setText("old-program --with arguments");
    const QString before = edit->text();

    ModalDriver driver;
    QString startFolder;
    bool listed = false;
    driver.expect([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            driver.unexpected << "expected a file dialog, got: " + modalText(w);
            return;
        }
        startFolder = dialog->directory().absolutePath();
        // The filter must let a program without a dot in its name be seen and chosen.
        dialog->setDirectory(dir.path());
        auto* view = dialog->findChild<QListView*>("listView");
        listed = view && QTest::qWaitFor(
                             [&] {
                                 const QAbstractItemModel* model = view->model();
                                 const QModelIndex root = view->rootIndex();
                                 for (int r = 0; r < model->rowCount(root); ++r) {
                                     const QModelIndex i = model->index(r, 0, root);
                                     if (i.data().toString() == "web browser")
                                         return bool(model->flags(i) & Qt::ItemIsEnabled);
                                 }
                                 return false;
                             },
                             3000);
        if (pick) {
            // Typed into the name field: selectFile() leaves a focused name field alone.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (name) name->setText(program);
            static_cast<QDialog*>(dialog)->accept();
        }
        if (dialog->isVisible()) {  // not taken (or cancelled): close it, never hang
            if (pick) driver.unexpected << "the file dialog refused the chosen file";
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    QTest::mouseClick(button == 4 ? form.Button4 : form.Button5, Qt::LeftButton);
    QVERIFY(driver.allDone());
    QCOMPARE(driver.unexpected, QStringList());
    QCOMPARE(driver.titles, QStringList{title});
    QCOMPARE(startFolder, QDir::rootPath());
    QVERIFY(listed);
    QCOMPARE(edit->text(), pick ? program : before);
    QCOMPARE(describe(UserSettings), describe(custom()));  // nothing taken over yet
}

QTEST_MAIN(PreferencesTest)
#include "tst_preferences.moc"
