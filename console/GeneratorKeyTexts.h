#pragma once
// What a program knows of the generator keys of its settings file beyond its
// generator objects: the text each key held when the program loaded it or last
// wrote it, and which of those texts start-up found unreadable and kept a copy
// of. Every part of the program that stores a generator (the settings writer,
// PairlineStd's numbering store) keeps it up to date, so a text that differs
// from the known one was written by someone else while the program ran.

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace console {

class GeneratorKeyTexts {
public:
    // The text key held when the program loaded the file or last wrote key;
    // nothing before the file was loaded. A missing key holds "".
    std::optional<QString> known(const QString& key) const;
    void setKnown(const QString& key, const QString& text);
    // A generator key a write stores: its text, known once the file is saved,
    // and what the log then says of it (the change it goes over; empty: none).
    struct Write {
        QString key;
        QString text;
        QString said;
    };
    using Written = std::vector<Write>;
    // The file is saved: written's texts are known from now on. What the log
    // says of them.
    QStringList wrote(const Written& written);
    // The known text of key cannot be read, and a copy of the file holding it
    // was kept: the program's own generator may go on over that text.
    void keepAside(const QString& key);
    bool keptAside(const QString& key, const QString& text) const;

private:
    struct Text {
        QString text;
        bool keptAside = false;
    };
    std::map<QString, Text> texts_;
};

} // namespace console
