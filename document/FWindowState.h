#pragma once
// The window state a formatted document keeps in its tag (the "dt" attribute
// of its "version" element): three fields joined by ";", each of values joined
// by single blanks —
//
//   "0 1 100;40 60 632 804;1 0"
//    │       │              └ split code (1: 100 px, 2: 246 px, other: closed), ruler flag (> 0: on)
//    │       └ the window's bounds: left, top, width, height in pixels
//    └ the style panel's settings as it writes them (decoration bits, view mode, scale)
//
// The tag comes with documents written anywhere, so any field may be missing
// or hold anything: an empty field restores nothing of its part, a missing
// or non-numeric number reads as 0, and reading never raises. Numbers are
// kept as read (however large); the window keeps them on the screen.
#include <cstdint>
#include <optional>

#include <QString>

namespace tv {

// Field 1, the style panel's settings: "9 1 150" is title and invisibles,
// "No pagination", zoom 150. A missing or non-numeric number reads as 0, a
// view mode outside 0 to 3 as 0, and a zoom that does not read above 0 as
// none (the zoom box keeps its text).
struct PanelSettings {
    static constexpr int kTitle = 1, kPage = 2, kTime = 4, kInvisibles = 8;

    // The four bits above; others are dropped.
    int flags = 0;
    // 0 "Preview", 1 "No pagination", 2 "No margins", 3 "No wrap".
    int mode = 0;
    // The zoom field as written; empty for none.
    QString zoom;

    bool operator==(const PanelSettings&) const = default;

    static PanelSettings parse(const QString& text);
    // The three fields joined by single blanks.
    static QString toText(int flags, int mode, const QString& zoom);
    QString toText() const { return toText(flags, mode, zoom); }
};

struct FWindowState {
    struct Bounds {
        std::int64_t left = 0, top = 0, width = 0, height = 0;
        bool operator==(const Bounds&) const = default;
    };

    // Field 1 as the panel wrote it; empty: the panel is left alone.
    QString panel;
    // Field 2; none when the field is empty.
    std::optional<Bounds> bounds;
    // Field 3's split code; none when the field is empty. The ruler flag
    // counts only with it.
    std::optional<std::int64_t> split;
    bool ruler = false;

    bool operator==(const FWindowState&) const = default;

    static FWindowState parse(const QString& tag);
    // The tag text; an absent part gives an empty field.
    QString toText() const;
};

} // namespace tv
