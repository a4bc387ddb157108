// The style run at the caret and what the selection's items have in common.
// The queries walk a copy of the selected range (getSegment), so a run that
// lies partly in the selection counts with its selected characters only;
// items of length 0 never count. Without a selection they answer from the
// run at the caret (and, for the six style switches, from the style the
// control binds for typing, when it has one).
//
// A value query remembers the first value taken with a flag of its own, so
// 0 then 30 reads as mixed exactly like 30 then 0.
#include <optional>

#include "framework/core/Text.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTSegment.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTStyled.h"

namespace tv {

// --- the run at the caret ----------------------------------------------------------------------

fw::Ref<FTStyleRun> FTDocument::getCurrentStyleRun() const {
    // In resize mode there is no run at the caret. Every query below tests the answer for nil and
    // then gives its own empty value: false, 0, an empty text or a default color.
    if (isInResizeMode())
        return {};
    const auto p = caret_->getCurrentParagraph();
    if (!p || p->getItemCount() == 0)
        return {};
    p->updatePositions(false);
    const auto last = p->getItemCount() - 1;
    // The index found is capped at the last item: with three items, an answer of 3 becomes 2, so a
    // caret behind everything reads the last one.
    auto i = std::min(p->findItem(getInsertionOffset()->offset, false), last);
    auto candidate = p->getItem(i);
    if (candidate.as<FTStyleRun>())
        return candidate.as<FTStyleRun>();
    // On a soft return the run after it counts, since the caret then stands with the text that
    // follows. A soft return that is the last item stays the candidate, and the cast at the end
    // turns it into nil.
    if (candidate.as<FTSoftReturn>()) {
        if (i < last)
            candidate = p->getItem(i + 1);
    } else if (i >= 1) {
        // Any other item that is not a run hands over to its left neighbour, one step only: if
        // that is no run either, the answer is nil. At index 0 there is no neighbour, and the
        // answer is nil too.
        candidate = p->getItem(i - 1);
    }
    return candidate.as<FTStyleRun>();
}

// Unlike getCurrentStyleRun, this one steps back by a character offset, not by an item, and gives
// soft returns no special treatment: if the item found for offset o is no run, the item found for
// o - 1 is tried, and nil is answered if that is none either.
fw::Ref<FTStyleRun> FTDocument::getCurrentStyleRun1() const {
    if (isInResizeMode())
        return {};
    const auto p = caret_->getCurrentParagraph();
    if (!p || p->getItemCount() == 0)
        return {};
    p->updatePositions(false);
    const auto last = p->getItemCount() - 1;
    const auto o = getInsertionOffset()->offset;
    if (const auto run = p->getItem(std::min(p->findItem(o, false), last)).as<FTStyleRun>())
        return run;
    return p->getItem(std::min(p->findItem(o - 1, false), last)).as<FTStyleRun>();
}

// Looks for a run of length 0 at the caret, or directly behind the soft return at the caret. Only
// the returned run tells success: start is already written before the last checks can fail, while
// end is written, and the paragraph marked dirty, only when a run is found.
fw::Ref<FTStyleRun> FTDocument::findEmptyStyleRun(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end,
                                                  bool mark) const {
    const auto c = getInsertionOffset();
    const auto p = caret_->getCurrentParagraph();
    if (!p)
        return {};
    p->updatePositions(false);
    auto i = p->findItem(c->offset, false);
    if (i < 0 || i > p->getItemCount() - 1)
        return {};
    start = c->clone();
    if (p->getItem(i).as<FTSoftReturn>()) {
        ++i;
        if (i > p->getItemCount() - 1)
            return {};
        // The range opens one earlier here, so that it begins before the soft return that was
        // stepped over.
        start = c->operator_subtract(1);
    }
    const auto run = p->getItem(i).as<FTStyleRun>();
    if (!run || run->getLength() != 0)
        return {};
    if (mark)
        p->makeDirty();
    // The end is counted from the caret in both cases: for a caret at 5 the range is 5 to 7, and
    // with a soft return stepped over 4 to 7.
    end = c->operator_add(2);
    return run;
}

// --- the selection walk -------------------------------------------------------------------------

void FTDocument::walkSelection(const std::function<bool(const FTParagraph&)>& paragraph,
                               const std::function<bool(const FTObject&)>& item) const {
    // For each paragraph the paragraph callback runs first, then the item callback for its items.
    // Either one ends the whole walk, not just its paragraph, by returning false. An empty
    // function is skipped, which is how callers ask for one kind only. The objects belong to the
    // segment held here, so callbacks should take values out of them and keep no pointer.
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    const auto segment = getSegment(start.get(), end.get());
    for (std::int64_t i = 0; i < segment->getNumberOfParagraphs(); ++i) {
        const auto p = segment->getParagraph(i);
        if (paragraph && !paragraph(*p))
            return;
        if (item)
            for (const auto& x : p->items())
                if (x->getLength() != 0 && !item(*x))
                    return;
    }
}

namespace {

// The any-or-all answer of a switch over the counted items: the argument as
// soon as one item has it, else its negation.
template <class Kind, class Value>
bool switchOver(const FTDocument& d, bool v, const Value& value) {
    // A uniform selection thus answers its real state whatever v is, and a mixed one answers v.
    // All bold with v false finds no plain item and gives !false, true; bold beside plain gives
    // true for v true and false for v false. With no item counted the answer is !v.
    bool found = false;
    d.walkSelection({}, [&](const FTObject& x) {
        const auto* k = dynamic_cast<const Kind*>(&x);
        if (!k || value(*k) != v)
            return true;
        found = true;
        return false;
    });
    return found ? v : !v;
}

// The value all counted items share; "none" (0, "") when they differ or
// nothing was counted, the argument as soon as one item has it.
template <class Kind, class T>
T valueOver(const FTDocument& d, const T& v, const T& none, const std::function<T(const Kind&)>& value) {
    // Two optionals keep two endings apart: result is set only when the walk stopped early, taken
    // holds the first value seen.
    std::optional<T> taken;
    std::optional<T> result;
    d.walkSelection({}, [&](const FTObject& x) {
        const auto* k = dynamic_cast<const Kind*>(&x);
        if (!k)
            return true;
        const T a = value(*k);
        // The argument is tested before the first value is remembered, and the walk stops at
        // whichever comes first, a match or a difference. With v 12, sizes 10, 12 give 12; sizes
        // 10, 14, 12 stop at 14 and give none.
        if (a == v)
            return result = v, false;
        if (!taken)
            return taken = a, true;
        if (!(a == *taken))
            return result = none, false;
        return true;
    });
    return result ? *result : taken.value_or(none);
}

// The rule of valueOver applied to paragraphs. No item callback is passed, so a paragraph without
// any counted item still has its say.
template <class T>
T paragraphValueOver(const FTDocument& d, const T& v, const T& none, const std::function<T(const FTParagraph&)>& value) {
    std::optional<T> taken;
    std::optional<T> result;
    d.walkSelection(
        [&](const FTParagraph& p) {
            const T a = value(p);
            if (a == v)
                return result = v, false;
            if (!taken)
                return taken = a, true;
            if (!(a == *taken))
                return result = none, false;
            return true;
        },
        {});
    return result ? *result : taken.value_or(none);
}

// A style switch: over the selection by the any-or-all rule; without one,
// the binding's value when the control binds a style for typing (false when
// the binding does not define it), else the run's at the caret.
template <class Kind, class Value, class Defined>
bool styleSwitch(const FTDocument& d, bool v, const Value& value, const Defined& defined) {
    if (d.isSelected())
        return switchOver<Kind>(d, v, value);
    // A bound style has the last word: when it leaves the switch undefined the answer is false,
    // and the run at the caret is not asked. The argument v plays no part without a selection.
    if (const auto c = d.parentControl())
        if (const auto binding = c->getCurrentStyleBinding())
            return defined(*binding) && value(*binding);
    const auto r = d.getCurrentStyleRun();
    return r && value(*r);
}

// The script level of an item or of a style binding.
std::int64_t scriptLevelOf(const FTStyled& s) { return s.scriptLevel(); }
// The two overloads let one generic lambda read both an item and a binding, whose accessors have
// different names.
std::int64_t scriptLevelOf(const FTCharacterStyle& s) { return s.getScriptLevel(); }

} // namespace

bool FTDocument::selectionBold(bool v) const {
    return styleSwitch<FTStyled>(*this, v, [](const auto& s) { return s.bold; },
                                 [](const FTCharacterStyle& s) { return s.isBoldDefined(); });
}

bool FTDocument::selectionItalic(bool v) const {
    return styleSwitch<FTStyled>(*this, v, [](const auto& s) { return s.italic; },
                                 [](const FTCharacterStyle& s) { return s.isItalicDefined(); });
}

// Counted over FTObject, so every item of the walk takes part, while bold and italic look at
// FTStyled items only.
bool FTDocument::selectionUnderline(bool v) const {
    return styleSwitch<FTObject>(*this, v, [](const auto& s) { return s.underline; },
                                 [](const FTCharacterStyle& s) { return s.isUnderlineDefined(); });
}

bool FTDocument::selectionStrikethrough(bool v) const {
    return styleSwitch<FTObject>(*this, v, [](const auto& s) { return s.strikeThrough; },
                                 [](const FTCharacterStyle& s) { return s.isStrikeThroughDefined(); });
}

// A negative level is subscript, a positive one superscript, and 0 neither. A binding that defines
// level 0 therefore answers false to both queries.
bool FTDocument::selectionSubscript(bool v) const {
    return styleSwitch<FTStyled>(*this, v, [](const auto& s) { return scriptLevelOf(s) < 0; },
                                 [](const FTCharacterStyle& s) { return s.isScriptLevelDefined(); });
}

bool FTDocument::selectionSuperscript(bool v) const {
    return styleSwitch<FTStyled>(*this, v, [](const auto& s) { return scriptLevelOf(s) > 0; },
                                 [](const FTCharacterStyle& s) { return s.isScriptLevelDefined(); });
}

// Does not go through styleSwitch: without a selection only the run at the caret counts, even when
// the control binds a style for typing.
bool FTDocument::selectionMarked(bool v) const {
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        return r && r->marked;
    }
    return switchOver<FTObject>(*this, v, [](const FTObject& s) { return s.marked; });
}

QString FTDocument::selectionFontName(const QString& v) const {
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        return r ? r->font() : QString();
    }
    // Names compare as the system's texts do, ignoring letter case.
    struct Name {
        // The wrapper exists for its comparison, which valueOver uses for both of its tests. Runs
        // named "Sans" and "SANS" count as one font, and the spelling returned is the first run's,
        // or the argument's when that matches.
        QString text;
        bool operator==(const Name& o) const { return fw::sameText(text, o.text); }
    };
    return valueOver<FTStyleRun, Name>(*this, Name{v}, Name{}, [](const FTStyleRun& r) { return Name{r.font()}; })
        .text;
}

std::int64_t FTDocument::selectionFontSize(std::int64_t v) const {
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        return r ? r->getFontSize() : 0;
    }
    return valueOver<FTStyleRun, std::int64_t>(*this, v, 0, [](const FTStyleRun& r) { return r.getFontSize(); });
}

std::int64_t FTDocument::selectionOpacity(std::int64_t v) const {
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        return r ? std::int64_t(r->colorOpacity()) : 0;
    }
    // Values are compared as doubles and cut to a whole number only at the end: two runs of 49.6
    // give 49, but 49.2 beside 49.6 counts as mixed and gives 0.
    return std::int64_t(
        valueOver<FTStyleRun, double>(*this, double(v), 0.0, [](const FTStyleRun& r) { return r.colorOpacity(); }));
}

double FTDocument::selectionLineSpacing(double v) const {
    if (!isSelected()) {
        const auto p = caret_->getCurrentParagraph();
        // Without a paragraph the answer is single spacing, 1.0; the 0.0 below stands for a
        // selection whose paragraphs differ.
        return p ? p->getLineSpacing() : 1.0;
    }
    return paragraphValueOver<double>(*this, v, 0.0, [](const FTParagraph& p) { return p.getLineSpacing(); });
}

FTParagraph::Alignment_Type FTDocument::selectionAlignment(FTParagraph::Alignment_Type v) const {
    using A = FTParagraph::Alignment_Type;
    if (!isSelected()) {
        const auto p = caret_->getCurrentParagraph();
        return p ? p->getAlignment() : A::None;
    }
    return paragraphValueOver<A>(*this, v, A::None, [](const FTParagraph& p) { return p.getAlignment(); });
}

// --- queries with a flag for a mixed selection ----------------------------------------------------

namespace {
// Has no argument to look for, and a mixed selection keeps the first run's value instead of none:
// red then blue gives red with uniform false. With no run counted, uniform is true and the value
// is none.
template <class T>
T uniformOver(const FTDocument& d, bool& uniform, const T& none, const std::function<T(const FTStyleRun&)>& value) {
    std::optional<T> taken;
    bool mixed = false;
    d.walkSelection({}, [&](const FTObject& x) {
        const auto* r = dynamic_cast<const FTStyleRun*>(&x);
        if (!r)
            return true;
        const T a = value(*r);
        if (!taken)
            return taken = a, true;
        if (!(a == *taken))
            return mixed = true, false;
        return true;
    });
    uniform = !mixed;
    return taken.value_or(none);
}
} // namespace

fw::Color FTDocument::selectionBackgroundColor(bool& uniform) const {
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        // Without a selection the flag only says whether there is a run at the caret to answer
        // for.
        uniform = bool(r);
        return r ? r->getBackgroundColor() : fw::rgb(255, 255, 255);
    }
    return uniformOver<fw::Color>(*this, uniform, fw::Color::fromValue(0),
                                  [](const FTStyleRun& r) { return r.getBackgroundColor(); });
}

fw::Color FTDocument::selectionFontColor(bool& uniform) const {
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        uniform = bool(r);
        return r ? r->textColor : fw::Color::fromValue(0);
    }
    return uniformOver<fw::Color>(*this, uniform, fw::Color::fromValue(0), [](const FTStyleRun& r) { return r.textColor; });
}

bool FTDocument::selectionIsBackgroundColorDefined(bool& uniform) const {
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        uniform = bool(r);
        return r && r->useBackgroundColor();
    }
    return uniformOver<bool>(*this, uniform, false, [](const FTStyleRun& r) { return r.useBackgroundColor(); });
}

// The first counted run decides, even if it carries no link and a later one does. When there is no
// run, newWindow keeps the caller's value.
QString FTDocument::selectionHyperLink(bool& newWindow) const {
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        if (!r)
            return {};
        newWindow = r->inNewWindow();
        return r->hyperLink();
    }
    QString link;
    walkSelection({}, [&](const FTObject& x) {
        const auto* r = dynamic_cast<const FTStyleRun*>(&x);
        if (!r)
            return true;
        newWindow = r->inNewWindow();
        link = r->hyperLink();
        return false;
    });
    return link;
}

// Passes over runs without a link, so it answers for the first linked run, which need not be the
// run selectionHyperLink reads. On false none of the eight outputs has been written.
bool FTDocument::selectionHyperLinkColor(fw::Color& normal, fw::Color& rollover, fw::Color& visited,
                                         fw::Color& disabled, bool& ulNormal, bool& ulRollover, bool& ulVisited,
                                         bool& ulDisabled) const {
    const auto fill = [&](const FTObject& r) {
        r.getHyperLinkColorAndUnderline(normal, rollover, visited, disabled, ulNormal, ulRollover, ulVisited,
                                        ulDisabled);
    };
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        if (!r || r->hyperLink().isEmpty())
            return false;
        fill(*r);
        return true;
    }
    bool found = false;
    walkSelection({}, [&](const FTObject& x) {
        const auto* r = dynamic_cast<const FTStyleRun*>(&x);
        if (!r || r->hyperLink().isEmpty())
            return true;
        fill(*r);
        found = true;
        return false;
    });
    return found;
}

bool FTDocument::selectionShadow(fw::Color& color, double& blur, double& offset, double& angle, double& transparency,
                                 double& size, bool v) const {
    // Copies the six values whether or not the item has a shadow, so at the caret they are filled
    // even when the answer is false.
    const auto copy = [&](const FTObject& x) {
        color = x.shadowColor(), blur = x.shadowBlur(), offset = x.shadowOffset(), angle = x.shadowAngle();
        transparency = x.shadowTransparency(), size = x.shadowSize();
    };
    if (!isSelected()) {
        const auto r = getCurrentStyleRun();
        if (!r)
            return false;
        copy(*r);
        return r->hasShadow();
    }
    bool found = false;
    walkSelection({}, [&](const FTObject& x) {
        // Copying comes before the test, so the outputs describe the last item visited: the
        // matching one if the walk stopped, else the last counted item of the selection. If
        // nothing is counted they stay as the caller set them.
        copy(x);
        if (x.hasShadow() != v)
            return true;
        found = true;
        return false;
    });
    return found ? v : !v;
}

} // namespace tv
