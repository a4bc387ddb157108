// A run cut at its TAB and VT characters into the items that stand for it.
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tv {

std::vector<fw::Ref<FTObject>> FTStyleRun::splitOnTabs() const { return piecesAtTabs(nullptr); }

std::vector<fw::Ref<FTObject>> FTStyleRun::piecesAtTabs(fw::Ref<FTStyleRun> last) const {
    std::vector<fw::Ref<FTObject>> out;
    out.reserve(size_t(2 * (text_.count(QChar(u'\t')) + text_.count(QChar(u'\v'))) + 1));
    appendPiecesAtTabs(std::move(last), out);
    return out;
}

void FTStyleRun::appendPiecesAtTabs(fw::Ref<FTStyleRun> last, std::vector<fw::Ref<FTObject>>& out) const {
    // Shared, not copied: `last` may be this run, whose text changes below.
    const QString text = text_;
    const auto control = parentControl();
    auto piece = [&](const QString& t) {
        auto c = clone().as<FTStyleRun>();
        c->setText(t);
        out.push_back(c);
    };
    bool cut = false;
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
        cut = true;
    }
    if (!cut) {
        out.push_back(last ? fw::Ref<FTObject>(std::move(last)) : clone().as<FTObject>());
        return;
    }
    if (last) {
        last->setText(text.mid(from));
        out.push_back(std::move(last));
    } else {
        piece(text.mid(from));
    }
}

namespace {

bool holdsCut(const QString& text) {
    return text.contains(QChar(u'\t')) || text.contains(QChar(u'\v'));
}

} // namespace

std::vector<fw::Ref<FTObject>> FTStyleRun::takeSplitOnTabs(fw::Ref<FTStyleRun> run) {
    std::vector<fw::Ref<FTObject>> out;
    appendSplitOnTabs(std::move(run), out);
    return out;
}

void FTStyleRun::appendSplitOnTabs(fw::Ref<FTStyleRun> run, std::vector<fw::Ref<FTObject>>& out) {
    if (!run)
        return;
    if (!holdsCut(run->text_)) {
        out.push_back(std::move(run));
        return;
    }
    // The run no one else holds is its own last piece: one copy fewer,
    // and a copy copies every character attribute.
    if (run.ptr().use_count() != 1) {
        run->appendPiecesAtTabs(nullptr, out);
        return;
    }
    const FTStyleRun& self = *run;
    self.appendPiecesAtTabs(std::move(run), out);
}

} // namespace tv
