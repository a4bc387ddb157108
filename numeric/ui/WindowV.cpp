// The Voronoi test window and its canvas.
#include "numeric/ui/WindowV.h"

#include <cmath>

#include "framework/core/Graphics.h"
#include "framework/core/Random.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PushButton.h"
#include "numeric/Vector3D.h"
#include "numeric/ui/VCanvas.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

WindowV::WindowV() : fw::Window(fw::WindowKind::Document, 800, 800) {
    setTitle(QStringLiteral("Test Voronoi"));
    // A close box only: no minimise, maximise or full-screen box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setBackColor(Qt::white);

    can = add<VCanvas>(QStringLiteral("can"), 0, 0, 800, 770);
    can->setAnchors(fw::AnchorAll);
    // Left edges of the buttons by index.
    const int lefts[8] = {664, 600, 536, 472, 406, 341, 275, 210};
    // The index is given to the control as well as to the TestBut slot, so the action gets back
    // the number that finds its button.
    const auto makeButton = [this, &lefts](int index) {
        auto* b = add<fw::PushButton>(nullptr, QStringLiteral("TestBut"), lefts[index], 775, 60, 20, index);
        b->setCaption(QStringLiteral("Test") + QString::number(index + 1));
        bind(b->Action, &WindowV::TestBut_Action);
        TestBut[std::size_t(index)] = b;
    };
    makeButton(0);
    makeButton(1);
    CheckBox1 = add<fw::CheckBox>(QStringLiteral("CheckBox1"), 725, 775, 60, 20);
    CheckBox1->setCaption(QStringLiteral("Dump"));
    for (int i = 2; i < 8; ++i)
        makeButton(i);
    setResizable(false);
    showWindow();
}

void WindowV::TestBut_Action(int index) {
    // The caption is the key that VCanvas::Test looks up, so a caption changed here without the
    // lookup would run on no sites. An index beyond 7 makes at() throw std::out_of_range.
    can->Test(TestBut.at(std::size_t(index))->caption(), CheckBox1->value());
}

VCanvas::VCanvas(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {
    setAcceptFocus(false);
}

void VCanvas::Event_Open() {
    DoOpen();
    fw::Canvas::Event_Open();
}

void VCanvas::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    // The window's white shows through: the canvas erases to it.
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, g.width(), g.height());
    g.setForeColor(Qt::black);
    DoPaint(g);
}

void VCanvas::DoPaint(fw::Graphics& g) {
    DrawVoronoi(g);
    DrawLocations(g);
}

void VCanvas::DrawVoronoi(fw::Graphics& g) {
    // No diagram exists until Event_Open or a first Test has made one.
    if (!vor)
        return;
    for (const auto& e : vor->edges)
        g.drawLine(e->va->x, e->va->y, e->vb->x, e->vb->y);
}

void VCanvas::DrawLocations(fw::Graphics& g) {
    // A site at 300, 300 covers 298 to 302 both ways.
    for (const auto& s : loc)
        g.fillRect(s->x - 2, s->y - 2, 4, 4);
}

void VCanvas::DoOpen() { vor = std::make_unique<cVoronoi>(); }

void VCanvas::Test(const QString& name, bool dump) {
    // The sides go in as left, right, top, bottom: a canvas of 800 by 770 at 0, 0 gives 0, 800, 0,
    // 770.
    const cBox box(left(), left() + width(), top(), top() + height());
    loc.clear();
    vor = std::make_unique<cVoronoi>();
    using Method = void (VCanvas::*)();
    // Entry i belongs to the name "Test" followed by i + 1, so the order here is the numbering.
    static const Method tests[8] = {&VCanvas::Test1, &VCanvas::Test2, &VCanvas::Test3, &VCanvas::Test4,
                                    &VCanvas::Test5, &VCanvas::Test6, &VCanvas::Test7, &VCanvas::Test8};
    for (int i = 0; i < 8; ++i) {
        if (fw::sameText(name, QStringLiteral("Test") + QString::number(i + 1))) {
            (this->*tests[i])();
            break;
        }
    }
    // The sites must be in loc by now; the repaint and the dump after it read the new diagram.
    vor->Compute(loc, box);
    refreshNow();
    if (dump)
        DumpVoronoi(nullptr);
}

void VCanvas::DumpVoronoi(OStream* stream) {
    OStream& out = stream ? *stream : GeneralU::Log();
    out.Writeln(vor ? vor->str() : cVoronoi().str());
    out.Writeln();
    out.Flushln(true);
}

void VCanvas::add(std::initializer_list<std::pair<double, double>> points) {
    for (const auto& [x, y] : points)
        loc.append(fw::Ref<cLocation>::make(x, y));
}

void VCanvas::Test1() {
    const int m = 25;
    // Half axes of the ellipse: a canvas of 800 by 770 gives 375 and 360, with the centre at 400,
    // 385. Site 9, a quarter turn, then falls at 775, 385.
    const int hw = (width() - 2 * m) / 2;
    const int hh = (height() - 2 * m) / 2;
    for (int i = 1; i <= 36; ++i) {
        const double a = 6.283185308 * i / 36;
        loc.append(fw::Ref<cLocation>::make(m + hw + hw * std::sin(a), m + hh + hh * std::cos(a)));
    }
    fw::Random random;
    for (int j = 1; j <= 64; ++j) {
        const double r1 = random.number();
        const double r2 = random.number();
        // For numbers from 0 to 1 each coordinate runs from -0.7 to 0.7. The farthest corner is
        // 0.7 times the root of 2, about 0.99, from the centre, which keeps the site inside the
        // ellipse.
        const Vector3D uv = Vector3D(1 - 2 * r1, 1 - 2 * r2, 0).Times(0.7);
        loc.append(fw::Ref<cLocation>::make(m + hw + uv.x * hw, m + hh + uv.y * hh));
    }
}

void VCanvas::Test2() {
    add({{200, 100}, {250, 100}, {300, 150}, {350, 100}, {280, 90}, {400, 190}, {500, 230}, {450, 400}, {200, 400}});
}

void VCanvas::Test3() { add({{200, 200}, {200, 400}, {400, 200}, {400, 400}, {300, 300}}); }

// The corners of a square lie on one circle, so all four are equally far from 300, 300, the site
// Test3 adds.
void VCanvas::Test4() { add({{200, 200}, {200, 400}, {400, 200}, {400, 400}}); }

void VCanvas::Test5() { add({{200, 200}, {400, 200}, {300, 300}}); }

// The site 25, 120 is given twice, so loc holds two separate objects at one place.
void VCanvas::Test6() { add({{333, 234}, {88, 311}, {278, 24}, {25, 120}, {25, 120}, {67, 117}}); }

void VCanvas::Test7() {
    add({{526, 261}, {406, 436}, {534, 270}, {329, 456}, {525, 88}, {317, 393}, {344, 418}, {252, 353},
         {371, 288}, {532, 156}, {632, 329}, {625, 261}, {273, 121}, {306, 139}, {567, 251}, {262, 130}});
}

void VCanvas::Test8() { Test5(); }

} // namespace tv
