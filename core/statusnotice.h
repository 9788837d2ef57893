#pragma once

#include <QString>

// The status bar's notice field. A missing drawing puts " No picture!" there; the notice it
// replaced waits and comes back when a drawing loads again. A notice that arrives while
// " No picture!" stands waits the same way.
struct NoticeState {
    QString shown;  // the field's text
    QString saved;  // the notice " No picture!" stands in for
};

QString noPictureNotice();

NoticeState afterDrawingLoad(NoticeState state, bool loaded);
NoticeState withNotice(NoticeState state, const QString& notice);
