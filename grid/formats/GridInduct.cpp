// Induction case files as grids: each attribute line becomes a category
// construct named by its first field and labelled by the rest, each case line
// an element whose fields give its category on every attribute. Both counts of
// the head line are checked against the lines present before anything is made.
#include <cmath>
#include <vector>

#include "framework/core/Array.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Categories.h"
#include "grid/Grid.h"
#include "grid/formats/GridForeignKit.h"
#include "util/cText.h"

namespace tv {

namespace {

std::int64_t nonEmptyLinesFrom(const QString& data, std::int64_t ptr) {
    const QString rest = data.mid(qsizetype(std::max<std::int64_t>(ptr - 1, 0)));
    std::int64_t n = 0;
    for (const auto& line : QStringView(rest).split(QLatin1Char('\r')))
        if (!line.isEmpty())
            ++n;
    return n;
}

} // namespace

bool Grid::DecodeInduct(cText& t) {
    if (t.del.isEmpty())
        t.del = t.Delimiter();
    t.NextLine();
    const std::int64_t na = std::max<std::int64_t>(0, fw::toInt64(std::trunc(fw::val(t.Get(4).toString()))));
    const std::int64_t ne = std::max<std::int64_t>(0, fw::toInt64(std::trunc(fw::val(t.Get(5).toString()))));
    if (!foreign::withinLimits(*this, ne, na) || na + ne > nonEmptyLinesFrom(t.GetData(), t.GetPtr()))
        return false;
    mDecodeHeadRead = true;

    const std::int64_t first = Constructs->Count();
    // Each line is split once (t.Get(n) scans the line from its start).
    for (std::int64_t k = 0; k < na; ++k) {
        t.NextNonEmpty();
        const fw::Fields line(t.str, t.del);
        auto labels = fw::Ref<fw::Array<QString>>::make();
        const std::int64_t n = t.Count();
        for (std::int64_t f = 1; f <= n; ++f)
            labels->append(line.text(f));
        auto c = fw::Ref<Categories>::make();
        c->Constructor(self(), ne, labels);
        Constructs->Push(c);
    }
    const std::vector<fw::Ref<Construct>> constructs = Constructs->GetConstructs();
    const QString whole = t.GetData();
    for (std::int64_t j = 1; j <= ne; ++j) {
        t.NextNonEmpty();
        if (t.Count() < na)
            return false;
        std::int64_t lineStart = 1;
        t.GetPtr(lineStart);
        const fw::Fields line(t.str, t.del);
        for (std::int64_t k = 1; k <= na; ++k) {
            const QStringView field = line.view(k);
            const auto& c = constructs[std::size_t(first + k - 1)];
            const fw::Variant value = field == u"?" ? fw::Variant(QStringLiteral("?")) : fw::Variant(fw::val(field) - 1);
            c->SetValue(j - 1, value);
            // Categories are numbered from 1, as the construct counts them.
            foreign::noteIfOffScale(*this, *c, first + k - 1, j - 1, value, field, whole, qsizetype(lineStart - 1), 1);
        }
        QString name = line.text(na + 1);
        if (name.isEmpty())
            name = QStringLiteral("E") + QString::number(j);
        auto e = fw::Ref<Element>::make();
        e->Constructor(self(), name, QString(), 1);
        Elements->Push(e);
    }
    return true;
}

} // namespace tv
