// The paragraph as plain text, the text of a range, its word count.
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"

namespace tv {

QString FTParagraph::getText(bool withObjects) const {
    QString& cache = withObjects ? currentTextWithPictures : currentText;
    if (!cache.isEmpty())
        return cache;
    QString text;
    appendText(text, withObjects);
    cache = text;
    return text;
}

void FTParagraph::appendText(QString& out, bool withObjects) const {
    if (const QString& cache = withObjects ? currentTextWithPictures : currentText; !cache.isEmpty()) {
        out += cache;
        return;
    }
    for (const auto& item : items_)
        item->appendText(out, withObjects);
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
    wordCountCache = count;
    return count;
}

bool FTParagraph::isSpace(const QString& character) {
    return character.isEmpty() || character.at(0).unicode() < 33;
}

} // namespace tv
