#pragma once

#include <QByteArray>

// Reads one HTTP/1.x answer as it arrives, within bounds: a header of at most `maxHeaderBytes`
// and a body of at most `maxBodyBytes`. Anything longer, malformed or cut short is no answer.
// Pure: it sees only bytes, so it tests and fuzzes without a network.
class HttpAnswerReader {
public:
    enum class State { Header, Body, Done, Failed };

    HttpAnswerReader(qsizetype maxHeaderBytes, qsizetype maxBodyBytes);

    // The next bytes from the server.
    void feed(const QByteArray& bytes);
    // The server closed the connection in order (no reset).
    void closed();
    // The connection broke (reset, time-out, any other error).
    void broken();

    State state() const { return state_; }
    bool finished() const { return state_ == State::Done || state_ == State::Failed; }
    // A whole answer arrived: a 2xx, or a 4xx/5xx error page, whose body is complete (as long
    // as promised, or up to an orderly close when no length was promised).
    bool completed() const { return state_ == State::Done; }
    int status() const { return status_; }
    // The body so far; never longer than the bound.
    const QByteArray& body() const { return body_; }

private:
    void readHeader(const QByteArray& header);
    void takeBody(const QByteArray& bytes);

    qsizetype maxHeader_;
    qsizetype maxBody_;
    State state_ = State::Header;
    QByteArray header_;
    QByteArray body_;
    int status_ = 0;
    qint64 length_ = -1;  // promised body length; -1 when the close ends the body
};
