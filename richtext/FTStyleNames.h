#pragma once
// An index from the names in a list of styles, letter case ignored, to the
// place of the first style of each name: a document's style tables and the
// RTF writer look styles up by name for every style read and every styled
// run written, and a search of the whole list for each took time by the
// square of the number of styles.
//
// The index belongs to one list, is made on the first lookup and is told of
// each style appended; any other change to the list forgets it. A found
// place is checked against the name of the style there as it stands, so an
// index that missed a change is made again rather than believed.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include <QString>

#include "framework/core/Ref.h"
#include "framework/core/Text.h"

namespace tv {

template <class Style>
class FTStyleNames {
public:
    using List = std::vector<fw::Ref<Style>>;

    // Where the first style of that name stands in `styles`; styles.size()
    // when none.
    std::size_t positionOf(const List& styles, const QString& name) const {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!indexed_)
                index(styles);
            const auto it = names_.find(name);
            if (it == names_.end())
                return styles.size();
            if (it->second < styles.size() && fw::sameText(styles[it->second]->getStyleName(), name))
                return it->second;
            forget();
        }
        return styles.size();
    }
    // The first style of that name; null when none.
    const Style* named(const List& styles, const QString& name) const {
        const std::size_t i = positionOf(styles, name);
        return i < styles.size() ? styles[i].get() : nullptr;
    }
    // After a style was appended to `styles`: an earlier style of its name
    // stays first.
    void appended(const List& styles) {
        if (indexed_)
            names_.emplace(styles.back()->getStyleName(), styles.size() - 1);
    }
    void forget() const {
        names_.clear();
        indexed_ = false;
    }

private:
    void index(const List& styles) const {
        names_.clear();
        names_.reserve(styles.size());
        for (std::size_t i = 0; i < styles.size(); ++i)
            names_.emplace(styles[i]->getStyleName(), i);
        indexed_ = true;
    }

    mutable std::unordered_map<QString, std::size_t, fw::TextHash, fw::SameTextKey> names_;
    mutable bool indexed_ = false;
};

} // namespace tv
