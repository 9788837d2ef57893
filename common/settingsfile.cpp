#include "settingsfile.h"

#include <QList>

#include "version.h"

namespace commonproc {

namespace {

constexpr int kFrameWidth = 80;
constexpr char kLineEnd[] = "\r\n";

QByteArray frameRule() {
    return "# +" + QByteArray(kFrameWidth - 4, '-') + '+';
}

// "# | " + text, blanks up to column 79, "|" in column 80.
QByteArray framed(const QByteArray& text) {
    QByteArray line = "# | " + text;
    line = line.leftJustified(kFrameWidth - 1, ' ', true);
    return line + '|';
}

QByteArray titleLine() {
    // The program's title on the left, the series on the right, blanks between.
    const QByteArray left = QByteArray(kTitleLine) + " * " + kProgramName;
    const QByteArray right = "[ Penniware series ] |";
    const QByteArray start = "# | " + left;
    return start + QByteArray(qMax(1, kFrameWidth - int(start.size()) - int(right.size())), ' ') +
           right;
}

QByteArray flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

QByteArray FormatSettingsFile(const TUserSettings& settings) {
    const QList<QByteArray> lines = {
        frameRule(),
        titleLine(),
        framed("(C) 2011-2026 Penniware, reactonomix@penniware.hu"),
        framed("reactonomix.conf / .cfg"),
        framed("Users configuration file"),
        frameRule(),
        "WB=" + settings.BrowserCommand.toLatin1(),
        "MC=" + settings.MailerCommand.toLatin1(),
        "LN=" + settings.LanguageCode.toLatin1(),
        "OM=" + flag(settings.OfflineMode),
        "H1=" + flag(settings.InputHints),
        "H2=" + flag(settings.OutputHints),
    };
    QByteArray out;
    for (const QByteArray& line : lines) out += line + kLineEnd;
    return out;
}

void ParseSettingsFile(const QByteArray& content, TUserSettings& settings) {
    settings.BrowserCommand.clear();
    settings.MailerCommand.clear();
    settings.LanguageCode.clear();

    QList<QByteArray> lines = content.split('\n');
    // A final line end leaves an empty piece behind it, which is no line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        const QString text = QString::fromLatin1(line.left(kMaxTextLength));
        if (text.size() < 3) continue;
        const QStringView key = QStringView(text).left(3);
        const QString value = text.mid(3);
        const bool set = value.startsWith(QLatin1Char('1'));
        if (key == u"WB=")
            settings.BrowserCommand = (settings.BrowserCommand + value).left(kMaxTextLength);
        else if (key == u"MC=")
            settings.MailerCommand = (settings.MailerCommand + value).left(kMaxTextLength);
        else if (key == u"LN=")
            settings.LanguageCode = (settings.LanguageCode + value).left(2);
        else if (key == u"OM=")
            settings.OfflineMode = set;
        else if (key == u"H1=")
            settings.InputHints = set;
        else if (key == u"H2=")
            settings.OutputHints = set;
    }
}

}  // namespace commonproc
