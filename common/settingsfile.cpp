#include "settingsfile.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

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

// The text of valid UTF-8 bytes; nothing for any other bytes. A leading byte-order mark stays a
// character, as Latin-1 would keep its three bytes.
std::optional<QString> fromUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A value as the file holds it: Latin-1, byte for byte as the file always was, for every text
// Latin-1 can hold; UTF-8 for the rest. The reader takes valid UTF-8 as UTF-8, so a Latin-1
// text whose bytes happen to be valid UTF-8 ("Ã©") is written as UTF-8 too, to read back the same.
QByteArray encodeValue(const QString& text) {
    const bool latin1 =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (latin1) {
        const QByteArray bytes = text.toLatin1();
        if (isAscii(bytes) || !fromUtf8(bytes)) return bytes;
    }
    return text.toUtf8();
}

QString decodeLine(const QByteArray& line) {
    if (isAscii(line)) return QString::fromLatin1(line);
    return fromUtf8(line).value_or(QString::fromLatin1(line));
}

// The first `length` characters, without cutting a character outside the 16-bit range in half.
QString cut(const QString& text, qsizetype length) {
    if (text.size() <= length) return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate()) --length;
    return text.left(length);
}

// Lines end in CR LF, LF or a lone CR; an end at the very end leaves no empty line behind.
QList<QByteArray> splitLines(const QByteArray& content) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content.at(i);
        if (c != '\r' && c != '\n') continue;
        lines << content.mid(start, i - start);
        if (c == '\r' && i + 1 < content.size() && content.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    if (start < content.size()) lines << content.mid(start);
    return lines;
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
        "WB=" + encodeValue(settings.BrowserCommand),
        "MC=" + encodeValue(settings.MailerCommand),
        "LN=" + encodeValue(settings.LanguageCode),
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

    for (const QByteArray& line : splitLines(content)) {
        const QString text = cut(decodeLine(line), kMaxTextLength);
        if (text.size() < 3) continue;
        const QStringView key = QStringView(text).left(3);
        const QString value = text.mid(3);
        const bool set = value.startsWith(QLatin1Char('1'));
        if (key == u"WB=")
            settings.BrowserCommand = cut(settings.BrowserCommand + value, kMaxTextLength);
        else if (key == u"MC=")
            settings.MailerCommand = cut(settings.MailerCommand + value, kMaxTextLength);
        else if (key == u"LN=")
            settings.LanguageCode = cut(settings.LanguageCode + value, 2);
        else if (key == u"OM=")
            settings.OfflineMode = set;
        else if (key == u"H1=")
            settings.InputHints = set;
        else if (key == u"H2=")
            settings.OutputHints = set;
    }
}

}  // namespace commonproc
