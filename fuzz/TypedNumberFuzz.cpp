// Reads arbitrary bytes as a number typed or pasted into a number field,
// with every reading a field makes of it. A comma made the point changes
// that one character and nothing else; a text refused has more than one
// decimal mark (a field of whole numbers refuses any, and so every text that
// reads as a fraction); a text taken reads as val reads its pointed form; and the
// one check of a typed number never takes what is not finite or out of its
// bounds. A crash, a sanitizer report or an abort is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/Numbers.h"
#include "fuzz/FuzzSupport.h"
#include "util/NumberRule.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString typed = QString::fromUtf8(tavrofuzz::bytes(data, size));
    const QString pointed = fw::typedWithPoint(typed);
    if (pointed.size() != typed.size())
        std::abort();
    int changed = 0;
    for (qsizetype i = 0; i < typed.size(); ++i)
        if (typed[i] != pointed[i]) {
            if (typed[i] != u',' || pointed[i] != u'.')
                std::abort();
            ++changed;
        }
    if (changed > 1 || fw::typedWithPoint(pointed) != pointed)
        std::abort();
    const double value = fw::valTyped(typed);
    const double read = fw::val(pointed);
    if (!(value == read || (std::isnan(value) && std::isnan(read))))
        std::abort();
    const QString why = fw::typedNumberRefusal(typed);
    if (!why.isEmpty() && typed.count(u',') + typed.count(u'.') < 2)
        std::abort();
    // A field of whole numbers refuses at least what a field of fractions
    // refuses, and every text whose reading holds a fraction.
    const QString whole = fw::typedNumberRefusal(typed, false);
    if (!why.isEmpty() && whole.isEmpty())
        std::abort();
    if (whole.isEmpty() && std::isfinite(value) && value != std::trunc(value) && !typed.contains(u'e') &&
        !typed.contains(u'E') && !typed.contains(u'&'))
        std::abort();
    for (const bool leading : {false, true}) {
        const tv::NumberRule rule{QStringLiteral("The number"), -1000, 1000, false, leading};
        if (const auto v = tv::CheckNumber(typed, rule); v && (!std::isfinite(*v) || *v < -1000 || *v > 1000))
            std::abort();
    }
    return 0;
}
