#include "statusnotice.h"

#include <QCoreApplication>

QString noPictureNotice() {
    return QLatin1Char(' ') + QCoreApplication::translate("frmmain", "No picture!", "message06");
}

NoticeState afterDrawingLoad(NoticeState state, bool loaded) {
    const QString noPicture = noPictureNotice();
    if (loaded) {
        if (state.shown == noPicture) state.shown = state.saved;
    } else {
        if (state.shown != noPicture) state.saved = state.shown;
        state.shown = noPicture;
    }
    return state;
}

NoticeState withNotice(NoticeState state, const QString& notice) {
    if (state.shown == noPictureNotice())
        state.saved = notice;
    else
        state.shown = notice;
    return state;
}
