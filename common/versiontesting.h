#pragma once
// For tests only: the version request with what it took in, so a test can see the read limit
// hold against a server that never stops sending. The program itself needs only the answer.
#include <functional>

#include "commonproc.h"

namespace commonproc::testing {

// RequestVersionCheck, also reporting the body bytes kept (bounded by the body limit) and every
// byte taken from the connection (bounded by the header and body limits and one read).
void RequestVersionCheckCounted(
    QObject* context,
    std::function<void(const VersionAnswer&, qint64 bodyBytes, qint64 receivedBytes)> done);

}  // namespace commonproc::testing
