// The leader picker of the tab selector.
#include "document/ui/cLeader.h"

#include <utility>

#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/cTabSelect.h"
#include "framework/core/Fonts.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/DrawnControlAccessible.h"
#include "framework/gui/MenuItem.h"
#include "richtext/items/FTTabLeaders.h"

namespace tv {

cLeader::cLeader(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {
    // Tab reaches it; a click leaves the focus where it was (the text).
    setFocusPolicy(Qt::TabFocus);
}

// Gives words for a leader, for a screen reader. The four known ones have names, and any other
// text is quoted as it is: "*" becomes the asterisk between curly quotes.
QString cLeader::leaderName(const QString& leader) {
    static const std::pair<const char*, const char*> kNames[] = {
        {".", "dots"}, {"-", "hyphens"}, {"\u00B7", "middle dots"}, {"_", "underscores"}};
    if (leader.isEmpty())
        return QStringLiteral("no leader");
    for (const auto& [text, name] : kNames)
        if (leader == QString::fromUtf8(text))
            return QString::fromLatin1(name);
    return QStringLiteral("\u201C") + leader + QStringLiteral("\u201D");
}

// Null when the control sits in a window of another kind; ftc and leaders pass that on as null.
FWindow* cLeader::ItsWindow() const { return dynamic_cast<FWindow*>(trueWindow()); }

FPane* cLeader::ftc() const {
    FWindow* w = ItsWindow();
    return w ? w->ftc() : nullptr;
}

cTabSelect* cLeader::itsTabSelect() const { return dynamic_cast<cTabSelect*>(parentWidget()); }

FTTabLeaders* cLeader::leaders() const {
    FPane* p = ftc();
    // Null without a pane, before the pane is initialized, or without a document, so every caller
    // tests the result. The pointer leads into the document while the local reference ends on
    // return: use it at once and don't store it.
    const auto doc = p && p->isInitialized() ? p->getDoc() : fw::Ref<FDocument>();
    return doc ? &doc->tabLeaders() : nullptr;
}

void cLeader::setTabLeader(const QString& leader) {
    const bool changed = leader != mLeader;
    mLeader = leader;
    // Sent after mLeader is stored, because accessibleFace builds the name from it. Setting the
    // same leader again stays silent.
    if (changed)
        fw::notifyAccessibleNameChanged(this);
    update();
}

void cLeader::Event_Open() { DoOpen(); }

void cLeader::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    DoPaint(g);
}

bool cLeader::Event_MouseDown(int x, int y) {
    // The contextual tests come before DoMouseDown, which would otherwise change the leader on a
    // press meant for the menu.
    if (isContextualClick())
        return false;
    if (showContextualMenuOnControlClick(x, y))
        return true;
    return DoMouseDown(x, y);
}

bool cLeader::Event_ConstructContextualMenu(fw::MenuItem& base, int x, int y) { return DoMenuCreate(base, x, y); }

bool cLeader::Event_ContextualMenuAction(fw::MenuItem& item) {
    DoMenuAction(item);
    return false;
}

void cLeader::DoOpen() {}

void cLeader::DoPaint(fw::Graphics& g) {
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, width(), height());
    FTTabLeaders* list = leaders();
    // With no leader, or no document to take the list from, only the white box and the focus ring
    // are drawn.
    if (mLeader.isEmpty() || !list) {
        drawFocusRing(g, 0);
        return;
    }
    g.setForeColor(Qt::black);
    g.setTextFont(fw::fontFamily(QStringLiteral("Arial")));
    g.setTextSize(12);
    g.drawText(list->getLeaderStr(mLeader, 10), 0, 11);
    drawFocusRing(g, 0);
}

bool cLeader::Event_KeyDown(const QString& key) {
    // Space and the characters 29 and 31 step forward, 28 and 30 step back. Any other key returns
    // false and changes nothing.
    const bool forward = key == QStringLiteral(" ") || key == QString(QChar(29)) || key == QString(QChar(31));
    if (!forward && key != QString(QChar(28)) && key != QString(QChar(30)))
        return false;
    // Without a list the leader stays as it is, yet the key still counts as handled and the
    // current leader is announced.
    if (FTTabLeaders* list = leaders())
        setTabLeader(forward ? list->nextLeader(mLeader) : list->previousLeader(mLeader));
    // Said in words too: a reader keeps still at a button's new name.
    fw::announce(this, mLeader.isEmpty() ? QStringLiteral("No leader") : QStringLiteral("Leader ") + leaderName(mLeader));
    return true;
}

bool cLeader::DoMouseDown(int x, int y) {
    (void)y;
    // The left half steps back, the right half forward. At a width of 40, x 18 gives 19 < 20 and
    // steps back, while x 19 gives 20 and steps forward.
    if (FTTabLeaders* list = leaders())
        setTabLeader(x + 1 < width() / 2 ? list->previousLeader(mLeader) : list->nextLeader(mLeader));
    update();
    return true;
}

bool cLeader::DoMenuCreate(fw::MenuItem& base, int x, int y) {
    (void)x;
    (void)y;
    // Without a document no leader entries are added, though the result is still true.
    if (FTTabLeaders* list = leaders())
        cTabRule::MakeLeaderMenu(base, *list);
    return true;
}

void cLeader::DoMenuAction(fw::MenuItem& item) {
    const QString tag = item.tag().toString();
    // The rest of the tag after the L is the leader itself: "L." sets ".", and a bare "L" sets the
    // empty leader. Items with other tags leave it unchanged.
    if (tag.startsWith(QLatin1Char('L')))
        setTabLeader(tag.mid(1));
    update();
}

fw::DrawnFace cLeader::accessibleFace() const {
    fw::DrawnFace face = fw::DrawnFace::menuButton(QAccessible::ButtonMenu);
    // The value goes into the name below as well, so a change of leader changes the name, which is
    // why setTabLeader notifies a name change.
    face.value = mLeader.isEmpty() ? QStringLiteral("none") : leaderName(mLeader);
    // Named with its leader, as a swatch with its colour: a reader says a
    // name's change, and no value of a button.
    face.name = fw::DrawnControlAccessible::nameFromHelp(toolTip()) + QStringLiteral(", ") + face.value;
    return face;
}

void cLeader::doAccessibleAction(const QString& action, int item) {
    (void)item;
    // The menu opens at the lower left corner. Every other action acts as a press at the right
    // edge, where x + 1 equals the width and so falls in the forward half: it takes the next
    // leader.
    if (action == QAccessibleActionInterface::showMenuAction())
        showContextualMenu(0, height());
    else
        DoMouseDown(width() - 1, height() / 2);
}

} // namespace tv
