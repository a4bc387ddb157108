#pragma once
// A formatted-text control without a window: it holds a document and
// answers what the model asks with plain settable values. Tests, benchmarks
// and the converter use it.
//
//   auto control = HeadlessTextControl::make();
//   control->hiDPT = true;              // the model's doubled sizes
//   control->getDoc()->getParagraph(0); // the one empty paragraph
#include <cstdint>

#include <QString>

#include "richtext/FormattedTextInterface.h"

namespace tv {

class HeadlessTextControl : public FormattedTextInterface {
public:
    HeadlessTextControl();
    ~HeadlessTextControl() override;
    // A control with a new document bound to it.
    static fw::Ref<HeadlessTextControl> make();

    QString className() const override { return QStringLiteral("HeadlessTextControl"); }

    fw::Ref<FTDocument> getDoc() const override { return document; }
    fw::Ref<FTDocument> document;

    double displayScale = 1;
    bool hiDPT = false;
    ViewMode mode = ViewMode::Normal;
    bool showPilcrows = false;
    double defaultFontSize = 12;
    QString defaultFont = QStringLiteral("Helvetica");
    double defaultTabStop = 0.5;
    std::int64_t undoLimit = 128;
    bool readOnly = false;
    bool focus = false;
    bool isInitialized = true;
    bool inhibitSelections = false;
    bool spellCheckWhileTyping = false;
    bool mouseDrag = false;

    double getDisplayScale() const override { return hiDPT ? displayScale * 2 : displayScale; }
    bool IsHiDPT() const override { return hiDPT; }
    ViewMode viewMode() const override { return mode; }
    bool ShowPilcrows() const override { return showPilcrows; }
    double DefaultFontSize() const override { return defaultFontSize; }
    QString DefaultFont() const override { return defaultFont; }
    QString checkFontName(const QString& name) const override { return name.isEmpty() ? defaultFont : name; }
    // 0.5 for a value of 0 or less.
    double DefaultTabStop() const override { return defaultTabStop > 0 ? defaultTabStop : 0.5; }
    void setDefaultTabStop(double inches) override { defaultTabStop = inches > 0 ? inches : 0.5; }
    std::int64_t UndoLimit() const override { return undoLimit; }
    bool ReadOnly() const override { return readOnly; }
    bool focusState() const override { return focus; }
    bool initialized() const override { return isInitialized; }
    bool InhibitSelections() const override { return inhibitSelections; }
    bool SpellCheckWhileTyping() const override { return spellCheckWhileTyping; }
    bool inMouseDrag() const override { return mouseDrag; }

    bool setInhibitUpdates(bool inhibit) override {
        const bool before = inhibit_;
        inhibit_ = inhibit;
        return before;
    }
    bool inhibitUpdates() const override { return inhibit_; }
    // Counts the updates asked for (nothing is drawn).
    void update(bool compose, bool draw) override;
    void updateDraw() override { ++updateDrawCount; }
    void invalidateBackground() override { ++invalidateCount; }
    void blinkCaret(bool show) override;
    void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& now) override;
    QString xmlEncodeTag(const FTBase& object) override;
    void xmlDecodeTag(FTBase& object, const QString& data) override;
    FTCUndoManager* getUndoManager() const override { return undoManager; }

    // What the control was asked, for tests.
    int updateCount = 0;
    int updateDrawCount = 0;
    int invalidateCount = 0;
    int caretChangedCount = 0;
    bool lastBlink = false;
    FTCUndoManager* undoManager = nullptr;

private:
    bool inhibit_ = false;
};

} // namespace tv
