// A run cut at its TAB and VT characters into the items that stand for it.
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tv {

std::vector<fw::Ref<FTObject>> FTStyleRun::splitOnTabs() const { return piecesAtTabs(nullptr); }

std::vector<fw::Ref<FTObject>> FTStyleRun::piecesAtTabs(fw::Ref<FTStyleRun> last) const {
    // Shared, not copied: `last` may be this run, whose text changes below.
    const QString text = text_;
    std::vector<fw::Ref<FTObject>> out;
    const auto cuts = text.count(QChar(u'\t')) + text.count(QChar(u'\v'));
    out.reserve(size_t(2 * cuts + 1));
    const auto control = parentControl();
    auto piece = [&](const QString& t) {
        auto c = clone().as<FTStyleRun>();
        c->setText(t);
        out.push_back(c);
    };
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QChar(u'\t') && ch != QChar(u'\v'))
            continue;
        piece(text.mid(from, i - from));
        if (ch == QChar(u'\t'))
            out.push_back(fw::Ref<FTTab>::make(control, true));
        else
            out.push_back(fw::Ref<FTSoftReturn>::make(control, true));
        from = i + 1;
    }
    if (out.empty()) {
        out.push_back(last ? fw::Ref<FTObject>(std::move(last)) : clone().as<FTObject>());
        return out;
    }
    if (last) {
        last->setText(text.mid(from));
        out.push_back(std::move(last));
    } else {
        piece(text.mid(from));
    }
    return out;
}

std::vector<fw::Ref<FTObject>> FTStyleRun::takeSplitOnTabs(fw::Ref<FTStyleRun> run) {
    if (!run)
        return {};
    if (!run->text_.contains(QChar(u'\t')) && !run->text_.contains(QChar(u'\v')))
        return {std::move(run)};
    // The run no one else holds is its own last piece: one copy fewer,
    // and a copy copies every character attribute.
    if (run.ptr().use_count() != 1)
        return run->splitOnTabs();
    const FTStyleRun& self = *run;
    return self.piecesAtTabs(std::move(run));
}

} // namespace tv
