#include "commonproc.h"

namespace commonproc {

// TODO(version check)
bool CheckNewVersion() { return false; }

}  // namespace commonproc
