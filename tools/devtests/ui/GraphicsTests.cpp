// The graphics test window, its pictures, tests 1, 2 and 4 and the blur.
#include <cmath>

#include "framework/gui/NumberKeys.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Fonts.h"
#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/MaskedPicture.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "tools/devtests/ui/GraphicsTesting.h"

namespace tv {

// --- pictures ------------------------------------------------------------------------

TestPicture::TestPicture(int width, int height, int depth) {
    // A zero or negative side is refused here, before any image or painter exists: QImage would
    // turn such a size into a null image that nothing can be painted on.
    if (width < 1 || height < 1)
        throw fw::InvalidArgumentException(QStringLiteral("A picture cannot be %1 x %2").arg(width).arg(height));
    image_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // Only a depth of exactly 32 starts as opaque white; every other value starts fully
    // transparent, so whatever lies below the picture shows through where nothing was drawn.
    image_.fill(depth == 32 ? Qt::white : Qt::transparent);
}

TestPicture::~TestPicture() {
    // The painters end before their devices go.
    g_.reset();
    maskG_.reset();
}

// The painter is made on first use and then kept, so the font, colour and transparency set through
// one call still hold at the next. DoTest1 relies on this when it sets the transparency in one
// statement and draws in another.
fw::Graphics& TestPicture::graphics() {
    if (!g_)
        g_ = std::make_unique<fw::Graphics>(&image_);
    return *g_;
}

fw::Graphics& TestPicture::maskGraphics() {
    if (!mask_) {
        // The mask takes the picture's own size and starts black. This runs only while there is no
        // mask, so a mask set by applyMask is painted on as it stands.
        mask_ = QImage(image_.size(), QImage::Format_RGB32);
        mask_->fill(Qt::black);
    }
    if (!maskG_)
        maskG_ = std::make_unique<fw::Graphics>(&*mask_);
    return *maskG_;
}

void TestPicture::applyMask(const QImage& mask) {
    // The painter works on the image held in mask_, so it has to end before that image is
    // replaced. The next maskGraphics() call makes a new one for the new mask.
    maskG_.reset();
    // A deep copy: later painting on the caller's image does not reach this mask.
    mask_ = mask.copy();
}

// The mask is combined with the picture anew at each call and image_ itself stays unmasked, so
// drawing may go on between two calls and the next result includes it.
QImage TestPicture::drawn() { return mask_ ? fw::applyGreyMask(image_, *mask_) : image_; }

void TestPicture::drawOn(fw::Graphics& g, double x, double y) { g.drawPicture(drawn(), x, y); }

namespace {

void setTextStyle(fw::Graphics& g) {
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(36);
    g.setBold(true);
}

void outline(fw::Graphics& g) { g.drawRect(0, 0, g.width(), g.height()); }

// The working copy of the blur: depth 32, its whole mask grey 7F7F7F.
std::shared_ptr<TestPicture> greyCopy(int width, int height) {
    auto m = std::make_shared<TestPicture>(width, height, 32);
    fw::Graphics& mask = m->maskGraphics();
    mask.setForeColor(QColor(0x7F, 0x7F, 0x7F));
    // Covers the black that maskGraphics() starts with, so one even grey applies to the whole
    // picture each time it is drawn.
    mask.fillRect(0, 0, m->width(), m->height());
    return m;
}

// The eight steps of one blur pass at offset n; after each, `shown` gets the
// picture the step drew into.
void blurPass(TestPicture& R, TestPicture& M, std::int64_t n, const std::function<void(TestPicture&)>& shown) {
    const double d = double(n);
    // The four diagonal corners around the origin: for n = 2 they are (-2,-2), (-2,2), (2,2) and
    // (2,-2).
    const std::pair<double, double> offsets[] = {{-d, -d}, {-d, d}, {d, d}, {d, -d}};
    for (const auto& [dx, dy] : offsets) {
        // M has to take in R as it is now before it is laid back over R, shifted and through its
        // grey mask. Each corner therefore builds on the result of the one before, and R and M
        // must be two different pictures.
        R.drawOn(M.graphics(), 0, 0);
        shown(M);
        M.drawOn(R.graphics(), dx, dy);
        shown(R);
    }
}

} // namespace

// --- the window ----------------------------------------------------------------------

GraphicsTesting::GraphicsTesting() : DeveloperWindow(QStringLiteral("Graphics Tests"), 800, 800) {
    setMaxSize(32000, 32000);
    img = add<fw::Canvas>(QStringLiteral("img"), 0, 0, 800, 400);
    img->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    img->setAcceptFocus(false);
    img->Paint.bind([this](fw::Graphics& g, const QRegion&) { DoPaint(g); });
    const QFont system = fw::makeFont(QStringLiteral("System"), 0);
    Test1But = add<fw::PushButton>(QStringLiteral("Test1But"), 658, 704, 80, 20);
    Test1But->setCaption(QStringLiteral("Test 1"));
    Test1But->qt()->setFont(system);
    const auto box = [&](const char* name, int x, int y, const char* caption) {
        auto* b = add<fw::CheckBox>(QString::fromLatin1(name), x, y, 100, 20);
        b->setCaption(QString::fromLatin1(caption));
        b->qt()->setFont(system);
        // The handler outlives this constructor, so it captures only the window; the font captured
        // by reference in the outer lambda is used only while the boxes are being made.
        b->Action.bind([this] { img->update(); });
        return b;
    };
    CheckBox1 = box("CheckBox1", 20, 412, "Test 1");
    CheckBox2 = box("CheckBox2", 40, 432, "Test 2");
    CheckBox3 = box("CheckBox3", 60, 452, "Test 3");
    ParTT = add<fw::TextField>(QStringLiteral("ParTT"), 264, 411, 80, 22);
    ParTT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ParTT->qt()->setFont(system);
    // The passes, taken as they are typed: a fraction is cut toward zero.
    fw::numberField(*ParTT, fw::NumberTakes::Fraction, {QStringLiteral("typing")});
    ParTT->TextChange.bind([this] {
        // Text that does not read as a number leaves the last good count in passesTyped_ and
        // repaints nothing.
        if (const auto passes = fw::readNumberField(*ParTT)) {
            passesTyped_ = *passes;
            img->update();
        }
    });
    CheckBox4 = box("CheckBox4", 80, 472, "Test 4");
    for (fw::Control* c : std::initializer_list<fw::Control*>{Test1But, CheckBox1, CheckBox2, CheckBox3, ParTT, CheckBox4})
        c->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    // The controls keep their places below the picture: the window is no
    // smaller than they need (a smaller screen scrolls to them).
    setMinSize(Test1But->x() + Test1But->width() + 10, Test1But->y() + Test1But->height() + 10);
    setResizable(true);
    // Comes last because painting reads all four check boxes through their pointers, which must be
    // set by then.
    showWindow();
}

std::int64_t GraphicsTesting::Passes() const {
    const double n = std::fabs(passesTyped_);
    // The sign and the fraction are dropped: -3.7 gives 3 and 0.5 gives 0. The comparison is made
    // before the conversion, so a value too large for an integer never reaches toInt64; it gives
    // kMaxPasses, and so does NaN, for which the comparison is false.
    return std::min<std::int64_t>(kMaxPasses, n < double(kMaxPasses) ? fw::toInt64(std::trunc(n)) : kMaxPasses);
}

void GraphicsTesting::DoPaint(fw::Graphics& g) {
    // The ticked tests share one Graphics and draw in this order, so later ones cover earlier
    // ones: tests 1 and 2 both begin at (10, 10).
    if (CheckBox1->value())
        DoTest1(g);
    if (CheckBox2->value())
        DoTest2(g);
    if (CheckBox3->value())
        DoTest3(g);
    if (CheckBox4->value())
        DoTest4(g);
}

void GraphicsTesting::DoTest1(fw::Graphics& g) {
    TestPicture A(150, 50);
    setTextStyle(A.graphics());
    outline(A.graphics());
    A.graphics().drawText(QStringLiteral("Testing"), 4, 36);
    A.drawOn(g, 10, 10);
    TestPicture B(150, 50);
    // Set before anything is drawn into B, so it is in force for the outline as well as for A. C
    // repeats this with B, which takes the first picture through the setting twice.
    B.graphics().setTransparency(50);
    outline(B.graphics());
    A.drawOn(B.graphics(), 0, 0);
    B.drawOn(g, 170, 10);
    TestPicture C(150, 50);
    C.graphics().setTransparency(50);
    outline(C.graphics());
    B.drawOn(C.graphics(), 0, 0);
    C.drawOn(g, 330, 10);
}

void GraphicsTesting::DoTest2(fw::Graphics& g) {
    const std::int64_t N = Passes();
    TestPicture S(95, 50);
    setTextStyle(S.graphics());
    outline(S.graphics());
    S.graphics().drawText(QStringLiteral("Hing"), 4, 36);
    S.drawOn(g, 10, 10);
    TestPicture R(S.width(), S.height());
    const std::shared_ptr<TestPicture> M = greyCopy(S.width(), S.height());
    S.drawOn(R.graphics(), 0, 0);
    int x = 10, y = 60, step = 0;
    // The offset shrinks from N to 1, so the widest shift comes first. With N = 0 only the
    // unblurred picture is shown.
    for (std::int64_t n = N; n >= 1; --n)
        blurPass(R, *M, n, [&](TestPicture& p) {
            p.drawOn(g, x, y);
            x += 100;
            // Four pictures fill a row, so the eight steps of a pass take two rows: the first pass
            // stands at y = 60 and y = 120, the second at 180 and 240.
            if (++step % 4 == 0) {
                x = 10;
                y += 60;
            }
        });
}

std::shared_ptr<TestPicture> GraphicsTesting::BlurOrig(const std::shared_ptr<TestPicture>& picture, double radius) {
    // Radius 0 hands back the very picture that was passed in, not a copy, so changes to the
    // result would change the source too. Any other radius builds a new picture and leaves the
    // source as it was.
    if (radius == 0)
        return picture;
    if (!picture)
        return nullptr;
    auto R = std::make_shared<TestPicture>(picture->width(), picture->height());
    const std::shared_ptr<TestPicture> M = greyCopy(picture->width(), picture->height());
    picture->drawOn(R->graphics(), 0, 0);
    // The sign and fraction are ignored: -2.7 runs passes at offsets 2 and 1, while 0.5 runs none
    // and returns a plain copy.
    for (std::int64_t n = fw::toInt64(std::trunc(std::fabs(radius))); n >= 1; --n)
        blurPass(*R, *M, n, [](TestPicture&) {});
    return R;
}

void GraphicsTesting::DoTest4(fw::Graphics& g) {
    setTextStyle(g);
    g.setTransparency(50);
    const int d = 1;
    // Lays the text down at (49,49), (49,51), (51,49) and (51,51) before the final one goes over
    // them at (50,50).
    for (const auto& [x, y] : {std::pair{50 - d, 50 - d}, {50 - d, 50 + d}, {50 + d, 50 - d}, {50 + d, 50 + d}})
        g.drawText(QStringLiteral("Testing"), x, y);
    g.setTransparency(100);
    g.drawText(QStringLiteral("Testing"), 50, 50);
}

} // namespace tv
