// Rating distributions: what scripts run from the distribution net ask of
// it — the grids behind a histogram bar, and opening one of them.
#include "analysis/cDistribGrids.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "net/NetException.h"

namespace tv {

namespace {

bool keyIs(const std::vector<fw::Variant>& args, const char* key) {
    return !args.empty() && fw::sameText(args[0].toString(), QLatin1String(key));
}

// A whole number the argument spells; NetException otherwise, so that "x"
// is refused rather than read as 0.
std::int64_t wholeArgument(const fw::Variant& v) {
    const QString text = v.toString().trimmed();
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || d != std::trunc(d))
        throw NetException(QStringLiteral("not a whole number: ") + text);
    return fw::toInt64(d);
}

// Runs the query; every failure leaves as NetException naming the call,
// followed by the cause when the work itself failed.
template <class F>
auto asCall(const std::vector<fw::Variant>& args, F&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const fw::RuntimeException& e) {
        const QString call = InteractInterface::CallText(args);
        throw NetException(e.message().isEmpty() ? call : call + QStringLiteral(": ") + e.message());
    }
}

} // namespace

fw::Variant cDistribGrids::iGet(const std::vector<fw::Variant>& args, InteractCaller caller) {
    (void)caller;
    return asCall(args, [&]() -> fw::Variant {
        if (args.size() != 2 || !keyIs(args, "GridOpen"))
            throw NetException(QString());
        const std::int64_t g = wholeArgument(args[1]);
        if (g < 0 || g >= Count())
            throw NetException(QStringLiteral("no grid ") + QString::number(g));
        GetGrid(g)->OpenCopy();
        return {};
    });
}

void cDistribGrids::iSet(const std::vector<fw::Variant>& args) { iGet(args); }

QStringList cDistribGrids::iGetA(const std::vector<fw::Variant>& args) {
    return asCall(args, [&]() -> QStringList {
        const bool menu = keyIs(args, "GridsMenu");
        if (args.size() < 5 || !(menu || keyIs(args, "Grids")))
            throw NetException(QString());
        const std::int64_t c = wholeArgument(args[1]);
        const std::int64_t e = wholeArgument(args[2]);
        if (c < 0 || c > bndc || e < 0 || e > bnde)
            throw NetException(QStringLiteral("no such cell"));
        const fw::Array<QString> items = GetGridItems(c, e, wholeArgument(args[3]), wholeArgument(args[4]),
                                                      QStringLiteral("Name"), menu, QStringLiteral("@"));
        return QStringList(items.list());
    });
}

} // namespace tv
