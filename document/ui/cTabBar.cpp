// The tab-kind bar of the tab selector.
#include "document/ui/cTabBar.h"

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/cTabSelect.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/DrawnControlAccessible.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTTabStop.h"

namespace tv {

namespace {

// The ring of kinds and line kinds: (kind, line kind).
struct Place {
    std::int64_t kind;
    const char* sub;
};
constexpr Place kRing[] = {{1, ""},   {3, ""},   {2, ""},   {4, ""},  {5, ""},
                           {5, "rl"}, {5, "rr"}, {5, "bl"}, {5, "br"}};
constexpr int kRingSize = int(sizeof kRing / sizeof kRing[0]);

} // namespace

cTabBar::cTabBar(QWidget* parent, const QString& name, int index)
    : fw::Canvas(parent, name, index), mTabStop(fw::Ref<FTTabStop>::make()) {
    // Tab reaches it; a click leaves the focus where it was (the text).
    setFocusPolicy(Qt::TabFocus);
    mTabStop->setType(1);
}

FWindow* cTabBar::ItsWindow() const { return dynamic_cast<FWindow*>(trueWindow()); }

FPane* cTabBar::ftc() const {
    FWindow* w = ItsWindow();
    return w ? w->ftc() : nullptr;
}

cTabSelect* cTabBar::itsTabSelect() const { return dynamic_cast<cTabSelect*>(parentWidget()); }

void cTabBar::Event_Open() { DoOpen(); }

void cTabBar::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    DoPaint(g);
}

bool cTabBar::Event_MouseDown(int x, int y) {
    if (isContextualClick())
        return false;
    if (showContextualMenuOnControlClick(x, y))
        return true;
    return DoMouseDown(x, y);
}

bool cTabBar::Event_ConstructContextualMenu(fw::MenuItem& base, int x, int y) { return DoMenuCreate(base, x, y); }

bool cTabBar::Event_ContextualMenuAction(fw::MenuItem& item) {
    DoMenuAction(item);
    return false;
}

void cTabBar::DoOpen() {
    if (opened_)
        return;
    opened_ = true;
    // Bound to the pane once the window holds the bar; the kind chosen before stays.
    if (FPane* p = ftc()) {
        const std::int64_t kind = mTabStop->getType();
        const QString sub = mTabStop->getSubType();
        mTabStop = fw::Ref<FTTabStop>::make(p->link(), 0, kind, sub, 0);
    }
}

void cTabBar::DoPaint(fw::Graphics& g) {
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, width(), height());
    cTabRule::PaintTabStop(g, *mTabStop, std::int64_t(std::lround(width() * 0.5)), height() - 1, 0, true, false);
    drawFocusRing(g, 0);
}

bool cTabBar::Event_KeyDown(const QString& key) {
    // Right, Down and Space step forward, Left and Up backward, as the
    // click's right and left halves do.
    if (key == QStringLiteral(" ") || key == QString(QChar(29)) || key == QString(QChar(31)))
        step(true);
    else if (key == QString(QChar(28)) || key == QString(QChar(30)))
        step(false);
    else
        return false;
    // Said in words too: a reader keeps still at a button's new name.
    fw::announce(this, kindName());
    update();
    return true;
}

bool cTabBar::stepOnRing(std::int64_t& kind, QString& sub, bool forward) {
    int at = -1;
    for (int i = 0; i < kRingSize; ++i)
        if (kRing[i].kind == kind && (kind != 5 || sub == QLatin1String(kRing[i].sub)))
            at = i;
    if (at < 0)
        return false;
    const Place& next = kRing[(at + (forward ? 1 : kRingSize - 1)) % kRingSize];
    kind = next.kind;
    // A tab kind keeps its sub-type: the leader replaces it when the prototype is read.
    if (next.kind == 5)
        sub = QString::fromLatin1(next.sub);
    return true;
}

void cTabBar::step(bool forward) {
    std::int64_t kind = mTabStop->getType();
    QString sub = mTabStop->getSubType();
    if (!stepOnRing(kind, sub, forward))
        return;
    mTabStop->setType(kind);
    mTabStop->setSubType(sub);
    fw::notifyAccessibleNameChanged(this);
}

QString cTabBar::kindName() const {
    const QString label = mTabStop->label();
    return mTabStop->getType() == 5 ? label : label + QStringLiteral(" tab");
}

bool cTabBar::DoMouseDown(int x, int y) {
    (void)y;
    step(x + 1 >= width() / 2);
    update();
    return true;
}

bool cTabBar::DoMenuCreate(fw::MenuItem& base, int x, int y) {
    (void)x;
    (void)y;
    fw::MenuItem* menu = base.append(QStringLiteral("Tab/Line Type"), QStringLiteral("Tab/Line Type"));
    cTabRule::MakeTypeMenu(*menu);
    menu->append(QStringLiteral("-"), QStringLiteral("-"))->setTag(QString());
    cTabRule::MakeBarMenu(*menu);
    return true;
}

void cTabBar::DoMenuAction(fw::MenuItem& item) {
    const QString tag = item.tag().toString();
    if (tag == QStringLiteral("Type")) {
        if (const std::int64_t kind = cTabRule::kindOfCaption(item.text()))
            mTabStop->setType(kind);
    } else if (tag == QStringLiteral("Bar")) {
        QString sub;
        if (cTabRule::lineOfCaption(item.text(), sub)) {
            mTabStop->setType(5);
            mTabStop->setSubType(sub);
        }
    }
    fw::notifyAccessibleNameChanged(this);
    update();
}

fw::DrawnFace cTabBar::accessibleFace() const {
    fw::DrawnFace face = fw::DrawnFace::menuButton(QAccessible::ButtonMenu);
    // Named with its kind, as a swatch with its colour: a reader says a
    // name's change, and no value of a button.
    face.value = kindName();
    face.name = fw::DrawnControlAccessible::nameFromHelp(toolTip()) + QStringLiteral(", ") + face.value;
    return face;
}

void cTabBar::doAccessibleAction(const QString& action, int item) {
    (void)item;
    if (action == QAccessibleActionInterface::showMenuAction())
        showContextualMenu(0, height());
    else
        DoMouseDown(width() - 1, height() / 2);
}

} // namespace tv
