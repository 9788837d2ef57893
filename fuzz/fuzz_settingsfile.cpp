// The settings reader on any bytes, and its round trip through the writer: what was read is
// written and read back the same (commands cut to the 252 characters a line leaves them), and
// a second round changes nothing at all.
#include <QByteArray>

#include "fuzzcheck.h"
#include "settingsfile.h"

using commonproc::TUserSettings;

namespace {
bool same(const TUserSettings& a, const TUserSettings& b) {
    return a.BrowserCommand == b.BrowserCommand && a.MailerCommand == b.MailerCommand &&
           a.LanguageCode == b.LanguageCode && a.OfflineMode == b.OfflineMode &&
           a.InputHints == b.InputHints && a.OutputHints == b.OutputHints;
}

// `cut` is `whole` cut at 252 characters (one fewer where that would split a pair).
bool cutFrom(const QString& cut, const QString& whole) {
    return whole.left(cut.size()) == cut && (cut.size() == whole.size() || cut.size() >= 251) &&
           cut.size() <= 252;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    TUserSettings first;
    commonproc::ParseSettingsFile(content, first);
    FUZZ_CHECK(first.BrowserCommand.size() <= 255 && first.MailerCommand.size() <= 255);
    FUZZ_CHECK(first.LanguageCode.size() <= 2);

    TUserSettings second;
    commonproc::ParseSettingsFile(commonproc::FormatSettingsFile(first), second);
    FUZZ_CHECK(cutFrom(second.BrowserCommand, first.BrowserCommand));
    FUZZ_CHECK(cutFrom(second.MailerCommand, first.MailerCommand));
    FUZZ_CHECK(second.LanguageCode == first.LanguageCode);
    FUZZ_CHECK(second.OfflineMode == first.OfflineMode && second.InputHints == first.InputHints &&
               second.OutputHints == first.OutputHints);

    TUserSettings third;
    const QByteArray written = commonproc::FormatSettingsFile(second);
    commonproc::ParseSettingsFile(written, third);
    FUZZ_CHECK(same(second, third));
    FUZZ_CHECK(commonproc::FormatSettingsFile(third) == written);
    return 0;
}
