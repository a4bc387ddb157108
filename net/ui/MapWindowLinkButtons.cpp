// The net window's link-type buttons (the type new links take), the
// link-level threshold of nets whose links carry levels, and the switch that
// shows link labels.
#include "framework/gui/NumberKeys.h"
#include "framework/core/Clock.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/TextField.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "net/ui/ButtonPalette.h"
#include "net/ui/LinkButton.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "net/ui/MapWindowLayout.h"
#include "util/GeneralUConstants.h"
#include "util/VersionU.h"

namespace tv {

namespace {

constexpr int kButtonHeight = 14;
constexpr fw::Color kUnselectedFrame{0xFF, 0xFF, 0xFF};
constexpr fw::Color kSelectedFrame{0x45, 0xCF, 0xE8};

// The threshold field and arrows as the net stands; the field's text is left
// alone while the user is typing in it.
void showLevel(MapWindow& w, bool keepTyping) {
    const Map& net = *w.itsMapCanvas().itsMap;
    bool canDown = false, canUp = false;
    const QString level = net.LinkLevelStr(canDown, canUp);
    if (!(keepTyping && w.WEDit()->hasFocus()))
        w.WEDit()->setText(level);
    w.WDown()->setVisible(canDown);
    w.WUp()->setVisible(canUp);
    w.WEDit()->setVisible(canDown || canUp);
    w.LinkLabSet(net.ShowLinkLabels());
}

} // namespace

void MapWindow::InitLinkTypes(Map& net) {
    const qsizetype n = net.LinkStyles.count() - 1;
    if (n < 0)
        return;
    const QString remembered = linkBut_.empty() ? QString() : GetSelectedLinkBut()->LS->name;
    while (qsizetype(linkBut_.size()) - 1 > n) {
        delete linkBut_.back();
        linkBut_.pop_back();
    }
    const std::int64_t length = net.GetLinkMaxLength();
    while (qsizetype(linkBut_.size()) - 1 < n) {
        auto* b = add<LinkButton>(LinkRect(), QStringLiteral("LinkBut"), LinkRect()->left(), LinkRect()->top(),
                                  int(length), kButtonHeight, int(linkBut_.size()));
        b->setHelpTag(QStringLiteral("Select line type"));
        bind(b->MouseDown, &MapWindow::LinkBut_MouseDown);
        linkBut_.push_back(b);
    }
    bndLinks = n;
    CurrLink = net.FindLinkStyleN(remembered, 0);
    for (qsizetype j = 0; j <= n; ++j) {
        LinkButton* b = linkBut_[std::size_t(j)];
        b->Set(fw::Color::fromValue(VersionU::gBackCol), *net.LinkStyles[j]);
        b->SetValue(j == CurrLink);
        b->setVisible(true);
    }
    const std::int64_t pitch = length + 2;
    const auto grid = MapWindowLayout::LinkButtons(n + 1, length, kButtonHeight, contentWidth());
    LinkRect()->setWidth(int(grid.width));
    LinkRect()->setHeight(int(grid.height));
    std::int64_t x = LinkRect()->left() + 1, y = LinkRect()->top() + 1;
    for (qsizetype i = 0; i <= n; ++i) {
        LinkButton* b = linkBut_[std::size_t(i)];
        b->setBounds(int(x), int(y), int(length), kButtonHeight);
        b->SetBox(kUnselectedFrame, kSelectedFrame);
        x += pitch;
        if ((i + 1) % grid.across == 0) {
            x = LinkRect()->left() + 1;
            y += kButtonHeight + 2;
        }
    }
    LinkRect()->setFillColor(net.GetBackColor().toQColor());
    // One stop of Tab, at the type chosen; a press leaves the focus where it is.
    ButtonPalette::Serve(linkRow(), [this](int i) { LinkBut_MouseDown(i, 0, 0); }, false);
    ButtonPalette::SetTabStop(linkRow(), int(CurrLink), false);
}

QList<fw::Canvas*> MapWindow::linkRow() const { return QList<fw::Canvas*>(linkBut_.begin(), linkBut_.end()); }

std::int64_t MapWindow::GetSelectedLink() {
    for (std::size_t i = 0; i < linkBut_.size(); ++i)
        if (linkBut_[i]->value)
            return std::int64_t(i);
    if (!linkBut_.empty())
        linkBut_[0]->SetValue(true);
    return 0;
}

LinkButton* MapWindow::GetSelectedLinkBut() { return LinkBut(int(GetSelectedLink())); }

bool MapWindow::LinkBut_MouseDown(int index, int, int) {
    if (LinkButton* old = LinkBut(int(CurrLink)))
        old->SetValue(false);
    CurrLink = index;
    if (LinkButton* b = LinkBut(index))
        b->SetValue(true);
    ButtonPalette::SetTabStop(linkRow(), index, false);
    return false;
}

void MapWindow::Centerlinks() { LinkRect()->setLeft((contentWidth() - LinkRect()->width()) / 2); }

void MapWindow::LinkShowManager() {
    Map& net = *itsMapCanvas().itsMap;
    if (net.LinksManaged()) {
        WUp()->setVisible(true);
        WDown()->setVisible(true);
        WEDit()->setVisible(true);
        ScrollBarX()->setLeft(88);
        ScrollBarX()->setWidth(contentWidth() - 88 - kBar);
        LinkSetup();
        itsMapCanvas().setFocus();
        LinkLabChk()->setVisible(true);
        LinkLabSet(net.ShowLinkLabels());
    } else {
        ScrollBarX()->setLeft(0);
        ScrollBarX()->setWidth(contentWidth() - kBar);
    }
}

void MapWindow::LinkSetup() {
    // The focus stays where it is: Undo brings the control up to date while
    // the user may be typing in an editor or the field.
    showLevel(*this, false);
}

void MapWindow::LinkChanged(int kind) {
    if (fw::Clock::ticks() < clicktime + MapU::MClickTime)
        return;
    MapCanvas& canvas = itsMapCanvas();
    Map& net = *canvas.itsMap;
    const std::int64_t old = net.linkbase;
    if (kind == 0)
        net.LinkDown();
    else if (kind == 1)
        net.LinkUp();
    else if (kind == 2)
        net.LinkSetLevel(float(MapU::TypedNumber(WEDit()->text())));
    LinkSetup();
    // The change is made: no control keeps the focus, the field least of all.
    clearFocusControl();
    setFocus();
    net.LinksInval(old, net.linkbase);
    canvas.RepaintRect(nullptr);
    LinkUpdateCutoff();
    clicktime = fw::Clock::ticks();
}

void MapWindow::LinkUpdateCutoff() {
    MapCanvas& canvas = itsMapCanvas();
    Map& net = *canvas.itsMap;
    if (const fw::Ref<Node> cut = net.CutoffNode()) {
        cut->SetLabel(net.LinkLevelStr(0), true);
        canvas.RepaintRect(nullptr);
    }
}

void MapWindow::LinkUpdateCutoff1() {
    MapCanvas& canvas = itsMapCanvas();
    Map& net = *canvas.itsMap;
    for (const fw::Ref<Node>& n : net.Nodes) {
        if (n->type == 0) {
            n->SetLabel(net.LinkLevelStr(0), true);
            canvas.refresh();
            return;
        }
    }
}

bool MapWindow::LinkManager() { return ScrollBarX()->left() > 0; }

void MapWindow::LinkCheck() {
    // The links changed: show the level as the net now has it. Unconfirmed
    // text in the field stays, and the focus stays where it is.
    if (LinkManager())
        showLevel(*this, true);
}

bool MapWindow::WDown_MouseDown(int, int) {
    LinkChanged(0);
    return true;
}

void MapWindow::WDown_MouseDrag(int, int) { LinkChanged(0); }

bool MapWindow::WUp_MouseDown(int, int) {
    LinkChanged(1);
    return true;
}

void MapWindow::WUp_MouseDrag(int, int) { LinkChanged(1); }

bool MapWindow::WEDit_KeyDown(const QString& key) {
    if (key != GeneralU::gRETURN)
        return false;
    if (fw::readNumberField(*WEDit()))
        LinkChanged(2);
    return true;
}

void MapWindow::LinkLabChk_Action() {
    if (!holdLinkLabChange)
        LinkLabChanged(LinkLabChk()->value());
}

void MapWindow::LinkLabChanged(bool show) {
    MapCanvas& canvas = itsMapCanvas();
    canvas.itsMap->setShowLinkLabels(show);
    // The switch is saved with the net.
    canvas.itsMap->XChanged = true;
    canvas.refresh();
}

void MapWindow::LinkLabSet(bool show) {
    if (LinkLabChk()->value() == show)
        return;
    holdLinkLabChange = true;
    LinkLabChk()->setValue(show);
    holdLinkLabChange = false;
}

} // namespace tv
