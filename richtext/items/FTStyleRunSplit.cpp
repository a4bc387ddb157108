// A run cut at its TAB and VT characters into the items that stand for it.
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tv {

std::vector<fw::Ref<FTObject>> FTStyleRun::splitOnTabs() const {
    std::vector<fw::Ref<FTObject>> out;
    auto piece = [&](const QString& text) {
        auto c = clone().as<FTStyleRun>();
        c->setText(text);
        out.push_back(c);
    };
    qsizetype from = 0;
    for (qsizetype i = 0; i < text_.size(); ++i) {
        const QChar ch = text_.at(i);
        if (ch != QChar(u'\t') && ch != QChar(u'\v'))
            continue;
        piece(text_.mid(from, i - from));
        if (ch == QChar(u'\t'))
            out.push_back(fw::Ref<FTTab>::make(parentControl(), true));
        else
            out.push_back(fw::Ref<FTSoftReturn>::make(parentControl(), true));
        from = i + 1;
    }
    if (out.empty()) {
        out.push_back(clone().as<FTObject>());
        return out;
    }
    piece(text_.mid(from));
    return out;
}

std::vector<fw::Ref<FTObject>> FTStyleRun::takeSplitOnTabs(fw::Ref<FTStyleRun> run) {
    if (!run)
        return {};
    if (run->text_.contains(QChar(u'\t')) || run->text_.contains(QChar(u'\v')))
        return run->splitOnTabs();
    return {std::move(run)};
}

} // namespace tv
