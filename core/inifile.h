// A small INI file as Qt's QSettings::IniFormat writes it: "[Section]" lines, "key=value" lines
// below them, UTF-8. Pure: bytes in, bytes out, so a caller bounds and checks the file first.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace ini {

struct Entry {
    QString key;
    QString value;
    bool operator==(const Entry&) const = default;
};

struct Section {
    QString name;
    std::vector<Entry> entries;  // in file order, each key once
    bool operator==(const Section&) const = default;
};

class Document {
public:
    // Reads any bytes. Lines end in LF, CR LF or a lone CR; a UTF-8 byte-order mark at the start
    // is skipped. Blanks around names, keys and values are dropped. A line whose first character
    // is ';' or '#' is a comment; "[name]" starts a section; "key=value" sets a key of the
    // current section ("General" before the first); any other line is ignored. A value wholly
    // in double quotes is the text between them, with \" \\ \n \r \t read as QSettings writes
    // them. A section given twice is one section; a key given twice keeps its last value.
    static Document parse(const QByteArray& bytes);

    // The file: each section's line, its keys, and an empty line after each section. A value
    // that would not read back as itself (blanks at an end, quotes, comment characters,
    // commas, control characters) is written in quotes.
    QByteArray format() const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the key's value or adds it at the end of its section (added after the others).
    void setValue(const QString& section, const QString& key, const QString& value);

    const std::vector<Section>& sections() const { return sections_; }
    bool operator==(const Document&) const = default;

private:
    std::vector<Section> sections_;
};

}  // namespace ini
