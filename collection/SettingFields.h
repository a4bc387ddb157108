#pragma once
// The first n fields of a stored setting, as views into it: a setting read
// from a file may be far longer than its reader needs, and only the fields it
// knows are looked at. Missing fields are empty.
#include <array>

#include <QString>
#include <QStringView>

namespace tv {

template <std::size_t N>
std::array<QStringView, N> FirstFields(const QString& text, QChar separator) {
    std::array<QStringView, N> fields{};
    const QStringView all(text);
    qsizetype start = 0;
    for (std::size_t n = 0; n < N && start <= all.size(); ++n) {
        qsizetype end = all.indexOf(separator, start);
        if (end < 0)
            end = all.size();
        fields[n] = all.mid(start, end - start);
        start = end + 1;
    }
    return fields;
}

} // namespace tv
