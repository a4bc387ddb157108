// The paragraph as plain text, the text of a range, its word count.
#include "richtext/FTParagraph.h"

#include "framework/core/Text.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

namespace {
// How far ahead a walk of the items asks for the next ones to be fetched.
constexpr std::size_t kItemsAhead = 4;
} // namespace

QString FTParagraph::getText(bool withObjects) const {
    if (const QString& cached = extras_.text(withObjects); !cached.isEmpty())
        return cached;
    QString text;
    appendText(text, withObjects);
    extras_.setText(withObjects, text);
    return text;
}

void FTParagraph::appendText(QString& out, bool withObjects, const FTParagraph* next) const {
    if (const QString& cached = extras_.text(withObjects); !cached.isEmpty()) {
        out += cached;
        return;
    }
    // Each item, and each run's characters, lives apart on the heap, so the
    // walk asks for what it will read a few items before it reads it: an
    // item's kind and text record (one line) furthest ahead, then a run's
    // characters or another item's start (its table, for the call that
    // appends it), the items of the next paragraph counting on from this
    // one's last. Runs are read without a call through the item's table, and
    // their lengths summed on the way.
    const std::size_t n = items_.size();
    const auto ahead = [&](std::size_t at) -> const FTObject* {
        if (at < n)
            return items_[at].get();
        if (next && at - n < next->items_.size())
            return next->items_[at - n].get();
        return nullptr;
    };
    std::int64_t length = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (const FTObject* far = ahead(i + 2 * kItemsAhead))
            far->prefetchKind();
        if (const FTObject* near = ahead(i + kItemsAhead)) {
            if (const auto* run = kindCast<const FTStyleRun>(near)) {
                // Every line of the characters, not the first alone: a run's
                // text spans a few, and waiting for the rest costs as much.
                const QStringView text = run->textView();
                const char* at = reinterpret_cast<const char*>(text.data());
                const char* end = at + sizeof(QChar) * std::size_t(text.size());
                for (; at < end; at += 64)
                    __builtin_prefetch(at);
            } else {
                __builtin_prefetch(near);
            }
        }
        const FTObject* item = items_[i].get();
        if (const auto* run = kindCast<const FTStyleRun>(item)) {
            run->FTStyleRun::appendText(out, withObjects);
            length += run->FTStyleRun::getLength();
        } else {
            item->appendText(out, withObjects);
            length += item->getLength();
        }
    }
    if (length_ < 0 && length <= INT32_MAX)
        length_ = std::int32_t(length);
}

QString FTParagraph::getText(std::int64_t start, std::int64_t end) const {
    std::int64_t i = 0, j = 0, k = 0, l = 0;
    findRunItem(start, i, j);
    findRunItem(end, k, l);
    if (k < 0 && !items_.empty()) {
        k = getItemCount() - 1;
        l = items_.back()->getEndPosition();
    }
    if (i < 0 || k < 0)
        return {};
    if (i == k)
        return items_[size_t(i)]->getText(j, l);
    // An empty range across an item boundary holds nothing.
    if (i > k)
        return {};
    QString text = items_[size_t(i)]->getText(j, items_[size_t(i)]->getLength());
    for (auto m = i + 1; m < k; ++m)
        text += items_[size_t(m)]->getText(false);
    return text + items_[size_t(k)]->getText(1, l);
}

std::int64_t FTParagraph::getWordCount() const {
    if (wordCountCache != -1)
        return wordCountCache;
    const QString t = getText(false);
    std::int64_t count = 0;
    bool inWord = false;
    for (qsizetype c = 0; c < t.size(); ++c) {
        const bool divider = FTUtilities::isWordDivider(QStringView(t).mid(c, 1));
        if (!inWord && !divider) {
            ++count;
            inWord = true;
        } else if (inWord && divider) {
            inWord = false;
        }
    }
    if (count <= INT32_MAX)
        wordCountCache = std::int32_t(count);
    return count;
}

bool FTParagraph::isSpace(const QString& character) {
    return character.isEmpty() || character.at(0).unicode() < 33;
}

} // namespace tv
