// A window of its own background colour under the palettes a desktop or a
// user gives the application: its controls draw every text in colours that
// read on what they stand on, keep the application's own colours where
// those read, and choose again when the application's palette changes.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "framework/core/Color.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/OwnBackground.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"

namespace {

const QColor kBeige(0xE5, 0xDA, 0xA6);
const QColor kNight(0x20, 0x20, 0x28);

// One text colour on one background for every role, as a high-contrast setting gives them.
QPalette twoColours(const QColor& text, const QColor& back) {
    QPalette p(text, back, back, back, back, text, text, back, back);
    p.setColor(QPalette::PlaceholderText, text);
    p.setColor(QPalette::Highlight, text);
    p.setColor(QPalette::HighlightedText, back);
    return p;
}

// Light text on dark greys, as a desktop's dark theme gives them.
QPalette dark() {
    QPalette p(QColor(0xEE, 0xEE, 0xEC), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), QColor(0x1B, 0x1B, 0x1B),
               QColor(0x28, 0x28, 0x28), Qt::white, Qt::white, QColor(0x2D, 0x2D, 0x2D), QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    return p;
}

// What falls short of the contrast text needs in the palette a control
// draws with over the background: "Text on Base 1.3 : 1". A colour given
// with part opacity is measured as drawn on its background.
QStringList faintRoles(const QPalette& p, const QColor& background) {
    struct Pair {
        const char* text;
        QPalette::ColorRole role;
        const char* on;
        QColor back;
    };
    const Pair pairs[] = {
        {"WindowText", QPalette::WindowText, "the background", background},
        {"Text", QPalette::Text, "Base", p.color(QPalette::Base)},
        {"PlaceholderText", QPalette::PlaceholderText, "Base", p.color(QPalette::Base)},
        {"ButtonText", QPalette::ButtonText, "Button", p.color(QPalette::Button)},
    };
    QStringList found;
    for (const Pair& pair : pairs) {
        const QColor c = p.color(pair.role);
        const double a = c.alphaF();
        const QColor drawn = QColor::fromRgbF(float(a * c.redF() + (1 - a) * pair.back.redF()),
                                              float(a * c.greenF() + (1 - a) * pair.back.greenF()),
                                              float(a * c.blueF() + (1 - a) * pair.back.blueF()));
        if (const double ratio = fw::contrastRatio(drawn, pair.back); ratio < fw::kReadableContrast)
            found << QStringLiteral("%1 on %2 %3 : 1").arg(pair.text, pair.on).arg(ratio, 0, 'f', 1);
    }
    return found;
}

class OwnBackground : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(before_); }

    // A window of that background with a label, a field and a check box, shown.
    struct Shown {
        explicit Shown(const QColor& back) : w(new fw::Window(fw::WindowKind::Document, 200, 100)) {
            w->setBackColor(back);
            label = w->add<fw::Label>(QStringLiteral("Label"), 10, 10, 80, 20);
            label->setText(QStringLiteral("Name"));
            field = w->add<fw::TextField>(QStringLiteral("Field"), 10, 40, 80, 20);
            box = w->add<fw::CheckBox>(QStringLiteral("Box"), 10, 70, 80, 20);
            w->showWindow();
        }
        ~Shown() { delete w; }
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
        fw::Window* w;
        fw::Label* label;
        fw::TextField* field;
        fw::CheckBox* box;
    };

    const QPalette before_ = QApplication::palette();
};

TEST_F(OwnBackground, EveryTextReadsOnTheWindowsColourUnderEveryPalette) {
    struct Row {
        const char* name;
        std::function<QPalette()> palette;
    };
    const Row palettes[] = {
        {"the default palette", [] { return QApplication::palette(); }},
        {"a dark desktop", dark},
        {"black on white", [] { return twoColours(Qt::black, Qt::white); }},
        {"white on black", [] { return twoColours(Qt::white, Qt::black); }},
    };
    for (const Row& row : palettes)
        for (const QColor& back : {kBeige, QColor(Qt::white), kNight}) {
            SCOPED_TRACE(std::string(row.name) + " in a window of " + back.name().toStdString());
            QApplication::setPalette(row.palette());
            Shown shown(back);
            for (QWidget* control : {static_cast<QWidget*>(shown.label->qt()), static_cast<QWidget*>(shown.field->qt()),
                                     static_cast<QWidget*>(shown.box->qt())}) {
                EXPECT_EQ(control->palette().color(QPalette::Window), back);
                EXPECT_EQ(faintRoles(control->palette(), back), QStringList()) << control->metaObject()->className();
            }
            QApplication::setPalette(before_);
        }
}

// Where the application's colours read on the window's own, nothing but the
// background changes: the default palette's windows look as they did.
TEST_F(OwnBackground, ThePalettesOwnColoursStayWhereTheyRead) {
    const QPalette app = QApplication::palette();
    Shown shown(kBeige);
    const QPalette drawn = shown.label->qt()->palette();
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::Base, QPalette::Button,
                                        QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText})
        EXPECT_EQ(drawn.color(r), app.color(r)) << r;
    EXPECT_EQ(drawn.color(QPalette::Disabled, QPalette::WindowText),
              app.color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_EQ(drawn.color(QPalette::Window), kBeige);
}

// The desktop's theme switched while the window shows: dark and back to light.
TEST_F(OwnBackground, ANewApplicationPaletteIsWeighedAgain) {
    const QPalette light = QApplication::palette();
    Shown shown(kBeige);
    QApplication::setPalette(dark());
    QApplication::processEvents();
    EXPECT_EQ(faintRoles(shown.label->qt()->palette(), kBeige), QStringList());
    EXPECT_GT(shown.field->qt()->palette().color(QPalette::Base).lightness(), 128);
    QApplication::setPalette(light);
    QApplication::processEvents();
    EXPECT_EQ(shown.label->qt()->palette().color(QPalette::WindowText), light.color(QPalette::WindowText));
    EXPECT_EQ(shown.field->qt()->palette().color(QPalette::Base), light.color(QPalette::Base));
}

// A panel of its own colour inside such a window takes colours that go with
// its colour, under a palette that goes with neither.
TEST_F(OwnBackground, APanelOfItsOwnColourInsideAWindowOfAnother) {
    QApplication::setPalette(twoColours(Qt::white, Qt::black));
    Shown shown(kBeige);
    auto* panel = new QWidget(shown.w->content());
    panel->setGeometry(100, 0, 100, 100);
    fw::setOwnBackground(*panel, kNight);
    auto* inner = new QLineEdit(panel);
    panel->show();
    EXPECT_EQ(faintRoles(inner->palette(), kNight), QStringList());
    EXPECT_LT(inner->palette().color(QPalette::Base).lightness(), 128);
    EXPECT_EQ(faintRoles(shown.label->qt()->palette(), kBeige), QStringList());
}

} // namespace
