#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <functional>

class QObject;

// One bounded HTTP/1.0 GET: the version check's only use of the network. It lives in a plugin
// of its own (reactonomix_network), loaded the first time a check runs, so the network stack is
// no part of the program's start-up. This header needs Qt Core only.
namespace httpget {

struct Request {
    QString host;
    quint16 port = 80;
    QByteArray path;       // already encoded, e.g. "/upgrade/reactonomix/prog_version.txt"
    QByteArray hostField;  // the Host header: host, and ":port" if not 80
    QByteArray userAgent;
    int timeoutMs = 0;          // for the whole request: connecting, header and body
    qint64 maxHeaderBytes = 0;  // beyond either bound the answer is no answer
    qint64 maxBodyBytes = 0;
};

struct Result {
    bool completed = false;  // a whole answer arrived (see HttpAnswerReader::completed)
    QByteArray body;         // what of the body arrived, within its bound
    qint64 received = 0;     // every byte taken from the connection, header and body
};

// `done` runs once, on the thread of `context`, when the answer is in, the request failed or
// its time ran out; never if `context` is destroyed first (the socket is its child).
using Done = std::function<void(const Result&)>;

// The plugin's interface. Its IID names the version of this header's types: change it whenever
// they change, so that a plugin built against other ones is refused, not called.
class Plugin {
public:
    virtual ~Plugin() = default;
    virtual void get(QObject* context, const Request& request, Done done) = 0;
};

#ifdef _WIN32
constexpr char kPluginFile[] = "reactonomix_network.dll";
#else
constexpr char kPluginFile[] = "reactonomix_network.so";
#endif

}  // namespace httpget

#define REACTONOMIX_HTTPGET_IID "hu.penniware.reactonomix.HttpGet/1"
Q_DECLARE_INTERFACE(httpget::Plugin, REACTONOMIX_HTTPGET_IID)
