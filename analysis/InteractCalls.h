#pragma once
// What the analyses that answer scripts share when they read a call: the
// key test, whole-number arguments, and the one form of every refusal —
// NetException naming the call ("nGet(Grids, 2, 5, 0)"), with ": " and the
// cause when the work itself failed.
//
//   return tv::InteractCalls::asCall(args, [&] {
//       if (!tv::InteractCalls::keyIs(args, "GridOpen")) throw tv::NetException(QString());
//       …
//   });
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/GridVector.h"
#include "framework/core/Array.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "net/NetException.h"
#include "util/InteractInterface.h"

namespace tv::InteractCalls {

inline bool keyIs(const std::vector<fw::Variant>& args, const char* key) {
    return !args.empty() && fw::sameText(args[0].toString(), QLatin1String(key));
}

// A whole number the argument spells; NetException otherwise, so that "x"
// is refused rather than read as 0.
inline std::int64_t wholeArgument(const fw::Variant& v) {
    const QString text = v.toString().trimmed();
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || d != std::trunc(d) || std::abs(d) > 9.0e15)
        throw NetException(QStringLiteral("not a whole number: ") + text);
    return fw::toInt64(d);
}

template <class F>
auto asCall(const std::vector<fw::Variant>& args, F&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const fw::RuntimeException& e) {
        const QString call = InteractInterface::CallText(args);
        throw NetException(e.message().isEmpty() ? call : call + QStringLiteral(": ") + e.message());
    }
}

// "GridOpen", grid number: a copy of that grid of the set in a new grid
// window; answers nil. Any other call is refused.
inline fw::Variant openGridCopy(const std::vector<fw::Variant>& args, const GridVector* set) {
    return asCall(args, [&]() -> fw::Variant {
        if (args.size() != 2 || !keyIs(args, "GridOpen"))
            throw NetException(QString());
        const std::int64_t g = wholeArgument(args[1]);
        if (!set || g < 0 || g >= set->Count())
            throw NetException(QStringLiteral("no grid ") + QString::number(g));
        set->GetGrid(g)->OpenCopy();
        return {};
    });
}

// "Grids" / "GridsMenu", construct, element, group, bar (later arguments
// ignored): what `items`(construct, element, group, bar, numbered) gives for
// a cell within 0..lastConstruct × 0..lastElement, the menu form numbered.
template <class Items>
QStringList barItems(const std::vector<fw::Variant>& args, std::int64_t lastConstruct, std::int64_t lastElement,
                     Items&& items) {
    return asCall(args, [&]() -> QStringList {
        const bool menu = keyIs(args, "GridsMenu");
        if (args.size() < 5 || !(menu || keyIs(args, "Grids")))
            throw NetException(QString());
        const std::int64_t c = wholeArgument(args[1]);
        const std::int64_t e = wholeArgument(args[2]);
        if (c < 0 || c > lastConstruct || e < 0 || e > lastElement)
            throw NetException(QStringLiteral("no such cell"));
        const fw::Array<QString> found = items(c, e, wholeArgument(args[3]), wholeArgument(args[4]), menu);
        return QStringList(found.list());
    });
}

} // namespace tv::InteractCalls
