// Reading finished FOCUS chains: the new item order and the listings.
#include "analysis/MatchVector.h"
#include "grid/OrderFlags.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// A value of the order list with the running flag applied. The flag turns
// the value over rather than being added, so a construct that was already
// reversed when the matrix was made comes out plain, never with a carry
// into the next bit.
fw::Variant flagged(const fw::Variant& v, std::int64_t flag) { return fw::Variant::fromInt64(v.toInt64() ^ flag); }

} // namespace

void MatchVector::appendChain_(std::int64_t j, fw::Array<bool>& visited, fw::Array<bool>& placed) {
    const VariantArray& items = *data;
    auto append = [&](std::int64_t item, std::int64_t flag) {
        NewSort->Push(flagged(items[item], flag));
        placed[item] = true;
    };
    visited[j] = true;
    const std::int64_t a = Row[j], b = Col[j];
    std::int64_t flag = reversed_(j) ? kReversedFlag : 0;
    std::int64_t prev = -1;
    std::int64_t k = NextLink(j, prev);
    if (k == -1) {
        append(a, flag);
        append(b, 0);
        return;
    }
    std::int64_t r = Row[k], c = Col[k];
    std::int64_t x = 0;
    if (a == r || a == c) {
        append(b, 0);
        x = a;
    } else {
        append(a, 0);
        x = b;
    }
    for (;;) {
        visited[k] = true;
        append(x, flag);
        if (c < r)
            flag ^= kReversedFlag;
        x = x == r ? c : r;
        k = NextLink(k, prev);
        if (k == -1) {
            append(x, flag);
            return;
        }
        r = Row[k];
        c = Col[k];
    }
}

void MatchVector::MakeNewSort() {
    if (FirstLink() == -1)
        return;   // no chain: the order stays
    const VariantArray& items = *data;
    fw::Array<bool> visited(Row.count(), false), placed(items.count(), false);
    NewSort->Empty();
    // One chain over all items is the rule; should there be several, each
    // follows from its first end entry, and items in none keep their order.
    for (qsizetype j = 0; j < Row.count(); ++j)
        if (!visited[j] && (RowLink[j] == -1 || ColLink[j] == -1))
            appendChain_(j, visited, placed);
    for (qsizetype i = 0; i < items.count(); ++i)
        if (!placed[i])
            NewSort->Push(items[i]);
}

void MatchVector::WriteLinks(OStream& stream) const {
    const VariantArray& items = *data;
    for (qsizetype i = 0; i < Row.count(); ++i) {
        stream.Write(double(items[Row[i]].toInt64() + 1), QStringLiteral("###0"));
        stream.Write(double(items[Col[i]].toInt64() + 1), QStringLiteral("###0"));
        stream.Write(reversed_(i) ? QStringLiteral(" R") : QStringLiteral("  "));
        stream.Write(double(Match[i]), QStringLiteral("##0.0"));
        stream.Writeln();
    }
}

void MatchVector::WriteSort(OStream& stream) const {
    for (std::int64_t i = 0; i <= Bound() + 1; ++i) {
        const std::int64_t v = (*NewSort)[i].toInt64();
        stream.Write(double(plainIndex(v) + 1), QStringLiteral("##0"));
        stream.Write(isReversed(v) ? QStringLiteral("R ") : QStringLiteral(" "));
    }
    stream.Writeln();
}

void MatchVector::DumpLinks(OStream* stream) const {
    OStream& out = stream ? *stream : GeneralU::Log();
    for (qsizetype i = 0; i < Row.count(); ++i) {
        out.Write(double(i), QStringLiteral("###0"));
        out.Write(QStringLiteral(": "));
        out.Write(double(Row[i] + 1), QStringLiteral("###0"));
        out.Write(double(Col[i] + 1), QStringLiteral("###0"));
        out.Write(reversed_(i) ? QStringLiteral(" R") : QStringLiteral("  "));
        out.Write(double(Match[i]), QStringLiteral("##0.0"));
        // Four places with the sign in front, so a free field shows "  -1".
        out.Write(double(RowLink[i]), QStringLiteral("-##0"));
        out.Write(double(ColLink[i]), QStringLiteral("-##0"));
        out.Writeln();
    }
}

} // namespace tv
