#pragma once
// One entry of an RTF font table: the font's name and its character set
// (−1 when none was given).
#include <cstdint>

#include <QString>

#include "framework/core/Variant.h"

namespace tv {

class RTFFont : public fw::Object {
public:
    QString className() const override { return QStringLiteral("RTFFont"); }

    QString font;
    std::int64_t characterSet = -1;

    fw::Ref<RTFFont> clone() const {
        auto f = fw::Ref<RTFFont>::make();
        f->font = font;
        f->characterSet = characterSet;
        return f;
    }
    bool hasCharSet() const { return characterSet >= 0; }
    void reset() {
        font.clear();
        characterSet = -1;
    }
};

} // namespace tv
