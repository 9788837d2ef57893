#include "httpanswer.h"

#include <QList>

HttpAnswerReader::HttpAnswerReader(qsizetype maxHeaderBytes, qsizetype maxBodyBytes)
    : maxHeader_(maxHeaderBytes), maxBody_(maxBodyBytes) {}

void HttpAnswerReader::feed(const QByteArray& bytes) {
    if (state_ == State::Header) {
        // Look for the blank line only in what is new (and the three bytes before it).
        const qsizetype from = qMax<qsizetype>(0, header_.size() - 3);
        header_ += bytes;
        qsizetype end = header_.indexOf("\r\n\r\n", from);
        qsizetype skip = 4;
        const qsizetype lfEnd = header_.indexOf("\n\n", from);
        if (lfEnd >= 0 && (end < 0 || lfEnd < end)) {
            end = lfEnd;
            skip = 2;
        }
        if (end < 0) {
            // Room for the blank line's own bytes after a header right at the bound.
            if (header_.size() > maxHeader_ + 3) state_ = State::Failed;
            return;
        }
        if (end > maxHeader_) {
            state_ = State::Failed;
            return;
        }
        const QByteArray rest = header_.mid(end + skip);
        header_.truncate(end);
        readHeader(header_);
        header_.clear();
        if (state_ == State::Body) takeBody(rest);
        return;
    }
    if (state_ == State::Body) takeBody(bytes);
}

void HttpAnswerReader::closed() {
    if (state_ == State::Body && length_ < 0)
        state_ = State::Done;
    else if (!finished())
        state_ = State::Failed;  // a header or a promised body cut short
}

void HttpAnswerReader::broken() {
    if (!finished()) state_ = State::Failed;
}

void HttpAnswerReader::readHeader(const QByteArray& header) {
    QList<QByteArray> lines = header.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    // "HTTP/1.x NNN reason"
    const QByteArray& statusLine = lines.first();
    const bool http = statusLine.size() >= 12 && statusLine.startsWith("HTTP/1.") &&
                      statusLine.at(8) == ' ' &&
                      (statusLine.size() == 12 || statusLine.at(12) == ' ');
    bool number = false;
    status_ = http ? statusLine.mid(9, 3).toInt(&number) : 0;
    if (!number || status_ < 100) {
        state_ = State::Failed;
        return;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            // Two different lengths, or one that is no number, leave the end unknown.
            if (!ok || length < 0 || (length_ >= 0 && length != length_)) {
                state_ = State::Failed;
                return;
            }
            length_ = length;
        } else if (name == "transfer-encoding" && value.toLower() != "identity") {
            state_ = State::Failed;  // not sent to an HTTP/1.0 request; not read here
            return;
        }
    }
    // Only a found file or the server's error page is an answer; an interim or a redirect is not.
    const bool answer = (status_ >= 200 && status_ < 300) || (status_ >= 400 && status_ < 600);
    if (!answer || length_ > maxBody_) {
        state_ = State::Failed;
        return;
    }
    state_ = State::Body;
    if (length_ == 0) state_ = State::Done;
}

void HttpAnswerReader::takeBody(const QByteArray& bytes) {
    if (length_ >= 0) {
        body_ += bytes.left(length_ - body_.size());
        if (body_.size() == length_) state_ = State::Done;
        return;
    }
    body_ += bytes.left(maxBody_ + 1 - body_.size());
    if (body_.size() > maxBody_) {
        body_.truncate(maxBody_);
        state_ = State::Failed;  // cut by the read limit: not the whole answer
    }
}
