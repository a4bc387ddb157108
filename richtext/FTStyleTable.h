#pragma once
// A document's table of styles (character or paragraph) in the order they
// joined it, with an index from each name, letter case ignored, to the first
// style of that name (FTStyleNames): reading a document or an RTF text looks
// every style's name up as it adds it.
//
// A style's name is set when it is made and stays; the name index is kept up
// to date by the table's own changes.
//
// Ids are looked up the same way, through a second index. A style's id can
// change while a table holds it (setId): each style counts the id indexes
// that hold it, and a change of id in one of them makes every id index
// older than that change be made again at its next lookup.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <QString>

#include "framework/core/Ref.h"
#include "richtext/FTStyleNames.h"

namespace tv {

template <class Style>
class FTStyleTable {
public:
    using List = std::vector<fw::Ref<Style>>;

    FTStyleTable() = default;
    FTStyleTable(const FTStyleTable& other) : styles_(other.styles_), names_(other.names_) {}
    FTStyleTable& operator=(const FTStyleTable& other) {
        if (this != &other) {
            forgetIds();
            styles_ = other.styles_;
            names_ = other.names_;
        }
        return *this;
    }
    FTStyleTable& operator=(const List& styles) {
        forgetIds();
        styles_ = styles;
        names_.forget();
        return *this;
    }
    ~FTStyleTable() { forgetIds(); }

    const List& all() const { return styles_; }
    typename List::const_iterator begin() const { return styles_.begin(); }
    typename List::const_iterator end() const { return styles_.end(); }
    bool empty() const { return styles_.empty(); }
    std::size_t size() const { return styles_.size(); }
    const fw::Ref<Style>& operator[](std::size_t i) const { return styles_[i]; }

    void push_back(const fw::Ref<Style>& style) {
        styles_.push_back(style);
        // An earlier style of the name or id stays first.
        names_.appended(styles_);
        if (idsIndexed_) {
            ++style->idIndexes_.count;
            ids_.emplace(style->getId(), styles_.size() - 1);
        }
    }
    // The style at position i becomes `style`.
    void replace(std::size_t i, const fw::Ref<Style>& style) {
        const bool sameName = fw::sameText(styles_[i]->getStyleName(), style->getStyleName());
        const bool sameId = styles_[i]->getId() == style->getId();
        if (!sameId)
            forgetIds();
        if (idsIndexed_) {
            --styles_[i]->idIndexes_.count;
            ++style->idIndexes_.count;
        }
        styles_[i] = style;
        if (!sameName)
            names_.forget();
    }
    void clear() {
        forgetIds();
        styles_.clear();
        names_.forget();
    }

    // The first style of that name, letter case ignored; null when none.
    fw::Ref<Style> named(const QString& name) const {
        const std::size_t i = positionOf(name);
        return i < styles_.size() ? styles_[i] : fw::Ref<Style>();
    }
    // Where the first style of that name stands; size() when none.
    std::size_t positionOf(const QString& name) const { return names_.positionOf(styles_, name); }

    // The first style of that id; null when none.
    fw::Ref<Style> withId(std::int64_t id) const {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!idsIndexed_ || idsStamp_ != Style::idMoves())
                indexIds();
            const auto it = ids_.find(id);
            if (it == ids_.end())
                return {};
            if (it->second < styles_.size() && styles_[it->second]->getId() == id)
                return styles_[it->second];
            forgetIds();
        }
        return {};
    }
    // Where the first style of that id stands; size() when none.
    std::size_t positionOfId(std::int64_t id) const {
        const auto style = withId(id);
        return style ? ids_.find(id)->second : styles_.size();
    }

private:
    void forgetIds() const {
        if (!idsIndexed_)
            return;
        for (const auto& style : styles_)
            --style->idIndexes_.count;
        ids_.clear();
        idsIndexed_ = false;
    }
    void indexIds() const {
        forgetIds();
        ids_.reserve(styles_.size());
        for (std::size_t i = 0; i < styles_.size(); ++i) {
            ++styles_[i]->idIndexes_.count;
            ids_.emplace(styles_[i]->getId(), i);
        }
        idsIndexed_ = true;
        idsStamp_ = Style::idMoves();
    }

    List styles_;
    FTStyleNames<Style> names_;
    mutable std::unordered_map<std::int64_t, std::size_t> ids_;
    mutable bool idsIndexed_ = false;
    mutable std::uint64_t idsStamp_ = 0;
};

} // namespace tv
