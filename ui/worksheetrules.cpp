#include "worksheetrules.h"

#include <QByteArray>

QString DescriptorField(const QString& descriptor, int field) {
    // Split as bytes: "|" never occurs inside a UTF-8 multi-byte character.
    const QByteArray bytes = descriptor.toUtf8();
    QByteArray parts[3];
    qsizetype start = 0;
    for (int i = 0; i < 3 && start <= bytes.size(); ++i) {
        qsizetype bar = bytes.indexOf('|', start);
        if (bar < 0) bar = bytes.size();
        parts[i] = bytes.mid(start, bar - start);
        start = bar + 1;
    }
    switch (field) {
        case 1: return QString::fromUtf8(parts[0]);
        case 2: return QString::fromUtf8(parts[1]);
        case 3: return QString::fromUtf8(parts[2]);
        case 4: return QString::fromUtf8(parts[0] + " [" + parts[1] + "]");
        default: return {};
    }
}
