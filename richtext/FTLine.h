#pragma once
// One composed line of a paragraph: the paragraph's own items that lie on it
// (not clones, so the paragraph and the line agree on what was drawn where),
// its place in the paragraph, position and measures. The layout builds it.
#include <cstdint>
#include <vector>

#include "richtext/FTBase.h"

namespace tv {

class FTObject;
class FTParagraph;
class FTParagraphProxy;
class FTPicture;

class FTLine : public FTBase {
public:
    // Its place among the paragraph's lines.
    enum class Line_Type : std::int64_t { First = 0, Middle = 1, Last = 2, Only = 3 };

    QString className() const override { return QStringLiteral("FTLine"); }

    // Least form: a line made by hand or by the layout gets a fresh id.
    FTLine();
    std::int64_t getId() const { return id_; }
    std::int64_t getItemCount() const { return std::int64_t(items_.size()); }
    // Appends one of the paragraph's items (not a copy).
    void addItem(const fw::Ref<FTObject>& item) { items_.push_back(item); }
    bool containsPicture(const FTPicture& picture) const;

    // The characters on the line.
    std::int64_t getLength() const { return length_; }
    void setLength(std::int64_t length) { length_ = length; }
    // The 1-based offset of the line's first character in its paragraph.
    std::int64_t getParagraphOffset() const { return paragraphOffset_; }
    void setParagraphOffset(std::int64_t offset) { paragraphOffset_ = offset; }
    // The vertical middle of the line's text at the scale.
    double getMidLine(double scale) const;
    // No items, or a first run of "" or " " followed by empty items only.
    bool isToken() const;

    fw::Ref<FTParagraph> paragraph() const { return paragraph_.lock(); }
    void setParagraph(const fw::Ref<FTParagraph>& p) { paragraph_ = p; }

    double y = 0;
    double ascent = 0;
    double height = 0;
    double lineSpacing = 1;

protected:
    std::vector<fw::Ref<FTObject>> items_;

private:
    fw::WeakRef<FTParagraph> paragraph_;
    std::int64_t id_ = 0;
    std::int64_t length_ = 0;
    std::int64_t paragraphOffset_ = 1;
};

} // namespace tv
