#pragma once
// For tests only: the version request with what it took in, so a test can see the read limit
// hold against a server that never stops sending. The program itself needs only the answer.
#include <functional>

#include "commonproc.h"

namespace commonproc::testing {

// RequestVersionCheck, also reporting the body bytes taken in (bounded by the read limit).
void RequestVersionCheckCounted(QObject* context,
                                std::function<void(const VersionAnswer&, qint64 bodyBytes)> done);

}  // namespace commonproc::testing
