// The network plugin: a bounded HTTP/1.0 GET on a socket of our own. Qt's HTTP stack in Qt 6.4
// reads an endless header line without limit on a thread that outlives the request; this reads
// in small pieces through HttpAnswerReader, which stops at its bounds.
#include "httpget.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "httpanswer.h"
#include "librarystamp.h"

namespace {

constexpr qint64 kReadChunk = 4096;

void startGet(QObject* context, const httpget::Request& request, httpget::Done done) {
    // The socket belongs to the caller's object: destroying that object ends the request.
    auto* socket = new QTcpSocket(context);
    socket->setReadBufferSize(kReadChunk);
    auto* clock = new QTimer(socket);
    clock->setSingleShot(true);

    struct State {
        State(qint64 header, qint64 body) : reader(header, body) {}
        HttpAnswerReader reader;
        httpget::Done done;
        qint64 received = 0;
        bool over = false;
    };
    auto state = std::make_shared<State>(request.maxHeaderBytes, request.maxBodyBytes);
    state->done = std::move(done);

    // Ends the request once: the socket is closed at once, so nothing stays running.
    auto finish = [socket, state] {
        if (state->over) return;
        state->over = true;
        state->reader.broken();  // no effect on a finished answer
        httpget::Result result;
        result.completed = state->reader.completed();
        result.body = state->reader.body();
        result.received = state->received;
        socket->abort();
        socket->deleteLater();
        state->done(result);
    };
    auto take = [socket, state, finish] {
        while (!state->over && !state->reader.finished() && socket->bytesAvailable() > 0) {
            const QByteArray piece = socket->read(kReadChunk);
            state->received += piece.size();
            state->reader.feed(piece);
        }
        if (state->reader.finished()) finish();
    };
    const QByteArray get = "GET " + request.path + " HTTP/1.0\r\nHost: " + request.hostField +
                           "\r\nUser-Agent: " + request.userAgent + "\r\nConnection: close\r\n\r\n";
    QObject::connect(socket, &QTcpSocket::connected, socket, [socket, get] { socket->write(get); });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, take);
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [state, take, finish](QAbstractSocket::SocketError error) {
                         take();  // what arrived before the end still counts
                         if (error == QAbstractSocket::RemoteHostClosedError)
                             state->reader.closed();
                         finish();
                     });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [state, take, finish] {
        take();
        state->reader.closed();
        finish();
    });
    // One clock for the whole check: connecting, header and body together.
    QObject::connect(clock, &QTimer::timeout, socket, finish);
    clock->start(request.timeoutMs);
    socket->connectToHost(request.host, request.port);
}

}  // namespace

class HttpGetPlugin : public QObject, public httpget::Plugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID REACTONOMIX_HTTPGET_IID)
    Q_INTERFACES(httpget::Plugin)

public:
    void get(QObject* context, const httpget::Request& request, httpget::Done done) override {
        startGet(context, request, std::move(done));
    }
};

REACTONOMIX_LIBRARY_STAMP(REACTONOMIX_HTTPGET_IID);

#include "httpget.moc"
