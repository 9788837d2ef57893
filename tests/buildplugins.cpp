// Linked into every test and benchmark program: they are not in the program folder, so they
// load the window's plugins from the folder the build puts them in, before main runs.
#include <QtGlobal>

#include "pluginload.h"

namespace {
void useTheBuildsPlugins() {
    plugins::setFolder(QStringLiteral(REACTONOMIX_PLUGIN_BUILD_DIR));
}
}  // namespace
Q_CONSTRUCTOR_FUNCTION(useTheBuildsPlugins)
