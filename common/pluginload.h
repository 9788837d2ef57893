#pragma once

#include <QString>

class QObject;

// The window's plugins: libraries it loads on demand (the plot, the network request), each a Qt
// plugin with one interface whose IID carries the interface's version. They are loaded under the
// rule for every library the program loads (platformload.h): the file is checked for the stamp
// of the IID and the program version before it is mapped, and every symbol is bound at once;
// then Qt checks the plugin's build, and the instance must serve the interface.
namespace plugins {

enum class Failure {
    None,
    Missing,  // no file
    Refused,  // a file, but not one that may be loaded (see platform::LibraryCheck), or its
              // instance does not serve the interface
};

// The folder plugins are looked for in, with "/" at the end: beside the binary this code is
// linked into, which is the window's library in the program folder, unless setFolder chose
// another.
QString folder();
// For the tests and benchmarks, which are not in the program folder: the build's plugin folder.
// An empty folder brings back the default.
void setFolder(const QString& folder);

// The instance of the plugin `fileName` (in folder(), or an absolute path) if it passes the
// checks for interface `iid`; else nullptr, with the reason on standard error and in `failure`.
// A file is loaded once and stays loaded: asked again, the same answer comes back at once.
QObject* loadInstance(const QString& fileName, const char* iid, Failure* failure = nullptr);

// The same, as the interface itself.
template <class Interface>
Interface* load(const QString& fileName, Failure* failure = nullptr);

}  // namespace plugins

#include <QObject>

template <class Interface>
Interface* plugins::load(const QString& fileName, Failure* failure) {
    return qobject_cast<Interface*>(
        loadInstance(fileName, qobject_interface_iid<Interface*>(), failure));
}
