#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

// One bounded HTTP/1.0 GET: the version check's only use of the network. It lives in a library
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
};

// `done` runs once, on the thread of `context`, when the answer is in, the request failed or
// its time ran out; never if `context` is destroyed first (the socket is its child).
using Done = std::function<void(const Result&)>;
using StartFunction = void (*)(QObject* context, const Request& request, Done done);

// The library's entry, looked up by this name.
constexpr char kStartSymbol[] = "reactonomix_http_get";
#ifdef _WIN32
constexpr char kLibrary[] = "reactonomix_network.dll";
#else
constexpr char kLibrary[] = "reactonomix_network.so";
#endif

}  // namespace httpget
