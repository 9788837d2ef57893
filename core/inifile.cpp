#include "inifile.h"

#include <QStringList>
#include <algorithm>

namespace ini {

namespace {

const QString kGeneral = QStringLiteral("General");

// The text between the quotes of a quoted value, its escapes read.
QString unquoted(QStringView quoted) {
    QString text;
    text.reserve(quoted.size());
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        const QChar c = quoted[i];
        if (c != u'\\' || i + 1 == quoted.size()) {
            text += c;
            continue;
        }
        const QChar next = quoted[++i];
        text += next == u'n'   ? QChar(u'\n')
                : next == u'r' ? QChar(u'\r')
                : next == u't' ? QChar(u'\t')
                               : next;
    }
    return text;
}

QString readValue(const QString& raw) {
    const QString value = raw.trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return unquoted(QStringView(value).mid(1, value.size() - 2));
    return value;
}

bool needsQuotes(const QString& key, const QString& value) {
    // A key that starts a line with "[" would make "[key=value]" a section line.
    if (key.startsWith(u'[') || value != value.trimmed()) return true;
    return std::any_of(value.begin(), value.end(), [](QChar c) {
        return c == u'"' || c == u'\\' || c == u';' || c == u'#' || c == u',' || c == u'\n' ||
               c == u'\r' || c == u'\t';
    });
}

QString quoted(const QString& value) {
    QString text = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\')
            text += u'\\' + QString(c);
        else if (c == u'\n')
            text += QStringLiteral("\\n");
        else if (c == u'\r')
            text += QStringLiteral("\\r");
        else if (c == u'\t')
            text += QStringLiteral("\\t");
        else
            text += c;
    }
    return text + u'"';
}

Section& sectionNamed(std::vector<Section>& sections, const QString& name) {
    for (Section& s : sections)
        if (s.name == name) return s;
    sections.push_back({name, {}});
    return sections.back();
}

void set(Section& section, const QString& key, const QString& value) {
    for (Entry& e : section.entries)
        if (e.key == key) {
            e.value = value;
            return;
        }
    section.entries.push_back({key, value});
}

}  // namespace

Document Document::parse(const QByteArray& bytes) {
    const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QString text = QString::fromUtf8(bytes.constData() + bom, bytes.size() - bom);

    Document doc;
    Section* current = nullptr;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
        const QString line = text.mid(start, end - start).trimmed();
        start =
            end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);

        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = &sectionNamed(doc.sections_, line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        if (key.isEmpty()) continue;
        if (!current) current = &sectionNamed(doc.sections_, kGeneral);
        set(*current, key, readValue(line.mid(equals + 1)));
    }
    return doc;
}

QByteArray Document::format() const {
    QString text;
    for (const Section& s : sections_) {
        text += u'[' + s.name + QStringLiteral("]\n");
        for (const Entry& e : s.entries)
            text +=
                e.key + u'=' + (needsQuotes(e.key, e.value) ? quoted(e.value) : e.value) + u'\n';
        text += u'\n';
    }
    return text.toUtf8();
}

std::optional<QString> Document::value(const QString& section, const QString& key) const {
    for (const Section& s : sections_) {
        if (s.name != section) continue;
        for (const Entry& e : s.entries)
            if (e.key == key) return e.value;
    }
    return std::nullopt;
}

void Document::setValue(const QString& section, const QString& key, const QString& value) {
    set(sectionNamed(sections_, section), key, value);
}

}  // namespace ini
