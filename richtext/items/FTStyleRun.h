#pragma once
// A run of text in one character formatting. Least form: the text and its
// length, as far as measuring and the character styles need it.
#include <cstdint>

#include <QString>

#include "richtext/items/FTStyled.h"

namespace tv {

class FTStyleRun : public FTStyled {
public:
    FTStyleRun() = default;
    FTStyleRun(const fw::Ref<FormattedTextInterface>& control, const QString& text) : FTStyled(control), text_(text) {}

    QString className() const override { return QStringLiteral("FTStyleRun"); }

    QString getText() const { return text_; }
    // The part from start (0-based) for length units.
    QString getText(std::int64_t start, std::int64_t length) const;
    void setText(const QString& text) { text_ = text; }

    std::int64_t getLength() const override { return text_.size(); }
    // A copy with the same text, attributes and id.
    fw::Ref<FTBase> clone() const override { return fw::Ref<FTStyleRun>::make(*this); }

private:
    QString text_;
};

} // namespace tv
