#pragma once
// A custom embedded object: a picture whose look and behaviour come from a
// subclass that host code makes (through the control's object-creation
// event when a document is read). The object raises its own events to the
// subclass — painting, opening and saving, mouse, keys, focus, idle time and
// drops — under names of their own (Custom_…), so they do not hide the
// picture's handlers.
//
//   class Clock : public FTCustom { void Custom_Paint(fw::Graphics& g, bool, double) override {…} };
#include <cstdint>
#include <memory>

#include "framework/core/Timer.h"
#include "framework/core/Xml.h"
#include "richtext/items/FTPicture.h"

namespace tv {

class FTCustom;

// Calls its object's callIdle on every firing; stopped when it goes.
class FTCustomTimer : public fw::Timer {
public:
    explicit FTCustomTimer(FTCustom* object);
    ~FTCustomTimer() override;
    FTCustom* obj = nullptr;
};

class FTCustom : public FTPicture {
public:
    static constexpr Kind kKind = CustomKind;

    FTCustom() { addKind(kKind); }
    // A blank canvas of the size (sides of at least 3).
    FTCustom(const fw::Ref<FormattedTextInterface>& control, std::int64_t width, std::int64_t height, bool newId);
    // A stored object (the subclass reads its own attributes in Custom_OpenXML).
    FTCustom(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId);
    ~FTCustom() override;

    QString className() const override { return QStringLiteral("FTCustom"); }
    // A copy of the object as the document would read it back: a subclass
    // that writes an element of its own is made again from that element by
    // the host (as when the document is read); one that writes none is
    // stored as its picture and copied as one.
    fw::Ref<FTBase> clone() const override;

    // The second phase of making one: raises Open (and OpenXML) and paints
    // the canvas once. A subclass's maker calls it (a constructor cannot reach
    // the subclass's events).
    void open(const fw::XmlNode* element = nullptr);

    void callPaint(fw::Graphics& g, bool printing, double scale) override;
    void callResize() override;
    void callResized() override;
    void callGotFocus() override;
    void callIdle();
    void callLostFocus() override;
    bool callKeyDown(const QString& key) override { return Custom_KeyDown(key); }
    void callMouseDown(std::int64_t x, std::int64_t y) override;
    bool callMouseDrag(std::int64_t x, std::int64_t y) override;
    void callMouseMovement(std::int64_t x, std::int64_t y) override;
    void callMouseUp(std::int64_t x, std::int64_t y) override;
    bool callMouseWheel(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy) override;
    void callDropObject(const fw::Variant& item, std::int64_t action) { Custom_DropObject(item, action); }
    bool callSaveRTF(RTFWriter& writer) const override { return Custom_SaveRTF(writer); }
    fw::XmlNode callSaveXML(fw::XmlDocument& document) const override { return Custom_SaveXML(document); }
    void resetSize() override;
    // Repaints the canvas and asks the control for an update.
    void updateContents();
    void convertToLocalCoordinates(std::int64_t& x, std::int64_t& y) const;
    bool isPointOnSamePage(std::int64_t x, std::int64_t y) const;
    bool isMouseInsideControl() const { return mouseInside_; }
    FTCustomTimer* idleTimer() const { return idleTimer_.get(); }

protected:
    // --- the events of the subclass (none handled: 0, false, nil) -----------------------------
    virtual void Custom_DropObject(const fw::Variant& item, std::int64_t action) { (void)item, (void)action; }
    virtual std::int64_t Custom_GotFocus() { return 0; }
    virtual std::int64_t Custom_Idle() { return 0; }
    virtual bool Custom_KeyDown(const QString& key) {
        (void)key;
        return false;
    }
    virtual void Custom_LostFocus() {}
    virtual void Custom_MouseDown(std::int64_t x, std::int64_t y) { (void)x, (void)y; }
    virtual bool Custom_MouseDrag(std::int64_t x, std::int64_t y) {
        (void)x, (void)y;
        return false;
    }
    virtual void Custom_MouseEnter() {}
    virtual void Custom_MouseExit() {}
    virtual void Custom_MouseMove(std::int64_t x, std::int64_t y) { (void)x, (void)y; }
    virtual void Custom_MouseUp(std::int64_t x, std::int64_t y) { (void)x, (void)y; }
    virtual bool Custom_MouseWheel(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy) {
        (void)x, (void)y, (void)dx, (void)dy;
        return false;
    }
    virtual void Custom_Open() {}
    virtual void Custom_OpenXML(const fw::XmlNode& element) { (void)element; }
    virtual void Custom_Paint(fw::Graphics& g, bool printing, double scale) { (void)g, (void)printing, (void)scale; }
    virtual void Custom_Resize(fw::Graphics& g) { (void)g; }
    virtual void Custom_Resized(fw::Graphics& g) { (void)g; }
    virtual bool Custom_SaveRTF(RTFWriter& writer) const {
        (void)writer;
        return false;
    }
    virtual fw::XmlNode Custom_SaveXML(fw::XmlDocument& document) const {
        (void)document;
        return {};
    }

    // The picture's foreground event: the canvas painted on screen, the
    // printed picture when printing.
    unsigned handledPictureEvents() const override { return PicturePaintForeground; }
    void Picture_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                                 double r1, double r2, bool printing, double scale) override;

private:
    // Control coordinates to the object's own (its top-left corner the origin).
    void toLocal(std::int64_t& x, std::int64_t& y) const;

    std::unique_ptr<FTCustomTimer> idleTimer_;
    std::int64_t iLastClickTime_ = 0;
    bool mouseInside_ = false;
};

} // namespace tv
