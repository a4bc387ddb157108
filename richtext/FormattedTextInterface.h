#pragma once
// What the rich-text model asks of the control that shows it. The model
// reaches its control only through this interface: the widget implements it
// (through a link object that it drops when it goes, so weak references to
// the control read nil), and so does HeadlessTextControl, which tests,
// benchmarks and the converter use.
//
//   auto control = HeadlessTextControl::make();
//   control->getDoc()->getParagraphCount();   // 1: a document always keeps one
#include <cstdint>

#include <QString>

#include "framework/core/Variant.h"

namespace tv {

class FTDocument;
class FTInsertionOffset;
class FTCUndoManager;
class FTBase;

class FormattedTextInterface : public fw::Object {
public:
    // The view modes, as scripts and stored settings number them.
    enum class ViewMode : std::int64_t { Page = 0, Normal = 1, Edit = 2, Single = 3 };

    QString className() const override { return QStringLiteral("FormattedText"); }

    // The control's document as it holds it.
    virtual fw::Ref<FTDocument> getDoc() const = 0;

    // --- display ------------------------------------------------------------------------
    // The display scale, doubled when IsHiDPT.
    virtual double getDisplayScale() const = 0;
    virtual bool IsHiDPT() const = 0;
    virtual ViewMode viewMode() const = 0;
    virtual bool ShowPilcrows() const = 0;

    // --- defaults -----------------------------------------------------------------------
    virtual double DefaultFontSize() const = 0;
    virtual QString DefaultFont() const = 0;
    // The font name the control uses for a name: its default for "".
    virtual QString checkFontName(const QString& name) const = 0;
    // Inches between default tab stops, always above 0.
    virtual double DefaultTabStop() const = 0;
    // Stores 0.5 for a value of 0 or less.
    virtual void setDefaultTabStop(double inches) = 0;
    virtual std::int64_t UndoLimit() const = 0;

    // --- state --------------------------------------------------------------------------
    virtual bool ReadOnly() const = 0;
    virtual bool focusState() const = 0;
    virtual bool initialized() const = 0;
    virtual bool InhibitSelections() const = 0;
    virtual bool SpellCheckWhileTyping() const = 0;
    virtual bool inMouseDrag() const = 0;

    // --- updating -----------------------------------------------------------------------
    // Stores the inhibit flag and returns the one before.
    virtual bool setInhibitUpdates(bool inhibit) = 0;
    virtual bool inhibitUpdates() const = 0;
    virtual void update(bool compose, bool draw) = 0;
    virtual void updateDraw() = 0;
    virtual void invalidateBackground() = 0;
    // The blink timer's phase for the caret.
    virtual void blinkCaret(bool show) = 0;

    // --- events to the host -------------------------------------------------------------
    // The caret moved (previous copy, new position).
    virtual void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& now) = 0;
    // The host's text for an object's tag ("tg"), and the tag back from it.
    virtual QString xmlEncodeTag(const FTBase& object) = 0;
    virtual void xmlDecodeTag(FTBase& object, const QString& data) = 0;

    // The control's undo manager; nil before it opens.
    virtual FTCUndoManager* getUndoManager() const = 0;
};

} // namespace tv
