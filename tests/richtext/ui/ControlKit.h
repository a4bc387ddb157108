#pragma once
// A FormattedText opened in a shown window (offscreen in the tests), with
// the text of a test in its document.
//
//   tvtest::ControlKit kit(400, 300);                    // page view, no bars
//   kit.open();
//   kit.setText("one\ntwo");                             // two paragraphs, composed and drawn
//   kit.control->getDoc()->getParagraphCount();          // 2
//   kit.picture().pixelColor(5, 5);                      // the display picture
//
// Before open() a test may set the control's public properties, bind its
// events or ask for scroll bars (withBars); the kit binds the bars to
// GetHorizontalScrollbar and GetVerticalScrollbar.
#include <memory>

#include <QApplication>
#include <QImage>
#include <QString>

#include "framework/gui/Window.h"
#include "richtext/FTDocument.h"
#include "richtext/ui/FTScrollbar.h"
#include "richtext/ui/FormattedText.h"

namespace tvtest {

template <class Control = tv::FormattedText>
class BasicControlKit {
public:
    // A window of width × height holding the control over all of it, shown.
    BasicControlKit(int width, int height)
        : window(std::make_unique<fw::Window>(fw::WindowKind::Document, width, height)) {
        control = window->add<Control>(QStringLiteral("Text"), 0, 0, width, height);
        window->showWindow();
        QApplication::processEvents();
    }
    ~BasicControlKit() {
        if (control)
            control->closeControl();
    }
    BasicControlKit(const BasicControlKit&) = delete;
    BasicControlKit& operator=(const BasicControlKit&) = delete;

    // Bars of the usual thickness for the control to bind when it opens.
    void withBars(bool horizontal = true, bool vertical = true, int thickness = 15) {
        if (horizontal) {
            hBar = window->add<tv::FTScrollbar>(QStringLiteral("HBar"), 0, 0, 100, thickness);
            control->GetHorizontalScrollbar.bind([this] { return hBar; });
        }
        if (vertical) {
            vBar = window->add<tv::FTScrollbar>(QStringLiteral("VBar"), 0, 0, thickness, 100);
            control->GetVerticalScrollbar.bind([this] { return vBar; });
        }
    }

    void open() {
        control->open();
        QApplication::processEvents();
    }

    // The document filled by its own readers, then composed and drawn.
    void setText(const QString& text) {
        control->getDoc()->setText(text);
        refresh();
    }
    void setXML(const QString& xml) {
        control->getDoc()->setXML(xml);
        refresh();
    }
    void refresh() {
        control->getDoc()->markAllParagraphsDirty();
        control->updateDisplay(true, true);
    }

    fw::Ref<tv::FTDocument> doc() const { return control->getDoc(); }
    // What the control last drew.
    const QImage& picture() const { return control->getDisplayPicture(); }
    // What the screen shows of the control: its paint, at the screen's density.
    QImage shown() const { return control->grab().toImage(); }

    std::unique_ptr<fw::Window> window;
    Control* control = nullptr;
    tv::FTScrollbar* hBar = nullptr;
    tv::FTScrollbar* vBar = nullptr;
};

using ControlKit = BasicControlKit<>;

} // namespace tvtest
