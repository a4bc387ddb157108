#pragma once
// Labels for measuring tests: words drawn from a list, the same ones for the
// same seed on every machine.
#include <cstdint>

#include <QString>
#include <QStringList>

namespace tvtest {

// count labels of 1 to maxWords words, joined by single spaces and now and
// then by two spaces or (with lineEnds) a CR.
inline QStringList generatedLabels(const QStringList& words, int count, int maxWords, std::uint32_t seed,
                                   bool lineEnds) {
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        QString label;
        const int n = 1 + int(next() % std::uint32_t(maxWords));
        for (int w = 0; w < n; ++w) {
            if (w > 0)
                label += lineEnds && next() % 11 == 0 ? QStringLiteral("\r")
                         : next() % 9 == 0            ? QStringLiteral("  ")
                                                      : QStringLiteral(" ");
            label += words[qsizetype(next() % std::uint32_t(words.size()))];
        }
        labels.append(label);
    }
    return labels;
}

} // namespace tvtest
