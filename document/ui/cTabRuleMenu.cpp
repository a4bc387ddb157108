// The ruler's contextual menu, the menu builders the tab selector shares,
// and the one operation through which every tab-stop edit passes.
#include <algorithm>
#include <cmath>

#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/cTabSelect.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTTabLeaders.h"
#include "richtext/ui/FTMenus.h"
#include "richtext/ui/FormattedText.h"
#include "util/NumU.h"

namespace tv {

namespace {

// The order is fixed: kindOfCaption turns the index plus 1 into the type number, so Decimal is 4,
// and PaintTabStop draws by those numbers.
const char* const kTabKinds[] = {"Left", "Center", "Right", "Decimal"};
// Each caption with the sub-type it stands for; all of them are type 5. PaintTabStop compares
// against the same codes.
const char* const kLines[][2] = {{"Bar", ""}, {"Rule Left", "rl"}, {"Rule Right", "rr"}, {"Box Left", "bl"},
                                 {"Box Right", "br"}};

fw::MenuItem* subMenu(fw::MenuItem& base, const QString& text) { return base.append(text, text); }

void separator(fw::MenuItem& menu) { menu.append(QStringLiteral("-"), QStringLiteral("-")); }

} // namespace

// Returns 0 for a caption that is no tab kind, which DoMenuAction takes as leaving mType alone.
std::int64_t cTabRule::kindOfCaption(const QString& caption) {
    for (int i = 0; i < 4; ++i)
        if (caption == QLatin1String(kTabKinds[i]))
            return i + 1;
    return 0;
}

// Success is a separate result because the sub-type of "Bar" is itself empty. When nothing
// matches, subType keeps its value.
bool cTabRule::lineOfCaption(const QString& caption, QString& subType) {
    for (const auto& line : kLines)
        if (caption == QLatin1String(line[0])) {
            subType = QString::fromLatin1(line[1]);
            return true;
        }
    return false;
}

// DoMenuAction goes by the first letter of the tag, here T, and then reads the kind from the
// item's text, so the captions must stay those of kTabKinds.
void cTabRule::MakeTypeMenu(fw::MenuItem& menu) {
    for (const char* kind : kTabKinds)
        modExtends::AddItemAndTag(menu, QString::fromLatin1(kind), QStringLiteral("Type"));
}

void cTabRule::MakeBarMenu(fw::MenuItem& menu) {
    for (const auto& line : kLines)
        modExtends::AddItemAndTag(menu, QString::fromLatin1(line[0]), QStringLiteral("Bar"));
}

// A leader's tag has to begin with L for DoMenuAction to know it; what follows the letter becomes
// the sub-type.
void cTabRule::MakeLeaderMenu(fw::MenuItem& menu, FTTabLeaders& leaders) {
    for (const auto& [text, tag] : leaders.getLeadersMenu(50)) {
        if (text == QStringLiteral("-"))
            separator(menu);
        else
            modExtends::AddItemAndTag(menu, text, tag);
    }
}

// Pairs of name and id, sorted without regard to case; names that compare equal keep the
// document's order. Without a pane or document the list is empty.
std::vector<std::pair<QString, std::int64_t>> cTabRule::characterStylesByName(FormattedText* pane) {
    std::vector<std::pair<QString, std::int64_t>> styles;
    const auto doc = pane ? pane->getDoc() : fw::Ref<FTDocument>();
    if (!doc)
        return styles;
    for (const auto& style : doc->characterStyles())
        styles.emplace_back(style->getStyleName(), style->getId());
    std::stable_sort(styles.begin(), styles.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    return styles;
}

void cTabRule::MakeStyleMenu(fw::MenuItem& menu, FormattedText* pane) {
    // The tag is S followed by the style's id, so "S7" sets style 7 and "None" sets -1.
    modExtends::AddItemAndTag(menu, QStringLiteral("None"), QStringLiteral("S-1"));
    separator(menu);
    for (const auto& [name, id] : characterStylesByName(pane))
        modExtends::AddItemAndTag(menu, name, QStringLiteral("S") + QString::number(id));
}

bool cTabRule::DoMenuCreate(fw::MenuItem& base, int x, int y) {
    // What lies under the click itself, not under the last hover; from the
    // keys, the chosen stop (or an empty place) set up already.
    if (!menuByKeys_)
        FindHit(x, y);
    // Over an indent or margin marker no items are added, since the entries below concern tab
    // stops alone.
    if (mHit >= 1 && mHit <= 3)
        return true;
    modExtends::AddItemAndTag(base, QStringLiteral("Clear all"), QStringLiteral("Clear"));
    separator(base);
    MakeTypeMenu(*subMenu(base, QStringLiteral("Tab Type")));
    // For type 5 the sub-type holds the line's shape, so a leader chosen there would overwrite it.
    if (mType != 5) {
        FPane* p = ftc();
        const auto doc = p ? p->getDoc() : fw::Ref<FDocument>();
        if (doc)
            MakeLeaderMenu(*subMenu(base, QStringLiteral("Tab Leader")), doc->tabLeaders());
    }
    separator(base);
    MakeBarMenu(*subMenu(base, QStringLiteral("Line Type")));
    separator(base);
    MakeStyleMenu(*subMenu(base, QStringLiteral("Style")), ftc());
    return true;
}

// Reads the choice into mType, mSubType or mStyle by the tag's first letter, then makes one edit:
// an insert over an empty place, a change of the stop under the hit otherwise. The values not
// chosen keep what FindHit or menuByKeys put there.
void cTabRule::DoMenuAction(fw::MenuItem& item) {
    if (mState == QStringLiteral("c"))
        return;
    const QString tag = item.tag().toString();
    const QChar first = tag.isEmpty() ? QChar() : tag.at(0);
    bool styleChosen = false;
    // Clearing needs neither a place nor a kind, and must return before the steps below, which
    // would insert a new stop or change one.
    if (first == QLatin1Char('C')) {
        ModifyTabStops(QStringLiteral("Clear"));
        mHit = 0;
        return;
    }
    if (first == QLatin1Char('T')) {
        if (const std::int64_t kind = kindOfCaption(item.text()))
            mType = kind;
    } else if (first == QLatin1Char('B')) {
        QString sub;
        if (lineOfCaption(item.text(), sub)) {
            mType = 5;
            mSubType = sub;
        }
    } else if (first == QLatin1Char('L')) {
        mSubType = tag.mid(1);
    } else if (first == QLatin1Char('S')) {
        bool ok = false;
        const std::int64_t id = tag.mid(1).toLongLong(&ok);
        // A tag whose rest is not a number leaves mStyle as it was.
        if (ok) {
            mStyle = id;
            styleChosen = true;
        }
    }
    if (mHit == 0) {
        // A style chosen over an empty place goes to the new stop; any
        // other choice there takes the selector's style.
        insertStyle_ = styleChosen ? std::optional<std::int64_t>(mStyle) : std::nullopt;
        ModifyTabStops(QStringLiteral("Insert"));
        insertStyle_.reset();
    } else if (mHit == 4 && mHitTab >= 0 && mHitTab < std::int64_t(mTabStopPosition.size())) {
        // The click may have been some pixels beside the stop. Taking mHitX from the stop's own
        // position makes ModifyTabStops work out the place it already has, so a change of kind or
        // style does not move it. An edit from the keys uses keyPlace_ instead.
        mHitX = std::int64_t(std::trunc(mTabStopPosition[std::size_t(mHitTab)] + mLeft + double(mScrollH) + mMarginL));
        ModifyTabStops(QStringLiteral("Property"));
    }
    mHit = 0;
}

// Turns an operation into a code and a stop for the list. Code -1 inserts, -2 clears and -3 moves
// the stops together; an index replaces that stop, or removes it when no stop is passed with it.
// Callers set mHitTab and the place first.
void cTabRule::ModifyTabStops(const QString& operation) {
    FPane* p = ftc();
    if (!p || !(mScale > 0))
        return;
    // Takes scroll, left edge and page margin off the pointer's x and converts pixels to inches: x
    // 180 with a margin of 72, the others 0 and a scale of 1 gives 108 / 72 = 1.5.
    const double position = keyPlace_ ? *keyPlace_
                                      : NumU::RoundDP((double(mHitX) - (double(mScrollH) + mLeft + mMarginL)) / (72 * mScale), 2);
    std::int64_t code = mHitTab;
    fw::Ref<FTTabStop> stop;
    const fw::Ref<FTTabStops> stops = getTabStops();
    if (operation == QStringLiteral("Property")) {
        if (mHitTab < 0 || mHitTab > stops->LastIndex()) {
            mHitTab = -1;
            return;
        }
        // A copy is changed, so the list's own stop stays untouched until the code is applied
        // below.
        stop = (*stops)[mHitTab]->cloneStop();
        if (mMoveAll) {
            mMoveAll = false;
            // For a joint move the stop carries a distance instead of a place: dragged from 1 to
            // 1.5 it holds 0.5.
            stop->setPosition(position - stop->getPosition());
            code = -3;
        } else {
            stop->setPosition(position);
            stop->setType(mType);
            stop->setSubType(mSubType);
            stop->setStyle(mStyle);
        }
    } else if (operation == QStringLiteral("Insert")) {
        cTabSelect* select = itsTabSelect();
        // A style picked from the menu comes first, then the selector's, then 0.
        const std::int64_t style = insertStyle_ ? *insertStyle_ : select ? select->getStyle() : 0;
        stop = fw::Ref<FTTabStop>::make(p->link(), position, mType, mSubType, style);
        code = -1;
    } else if (operation == QStringLiteral("Clear")) {
        code = -2;
    } else if (operation != QStringLiteral("Delete")) {
        return;
    }
    // State "f" hands the edit to the pane; state "p" edits a list held by the ruler. In other
    // states nothing is changed.
    if (mState == QStringLiteral("f")) {
        p->changeTabStop(code, stop.get());
    } else if (mState == QStringLiteral("p")) {
        // The paragraph style's own list is never changed in place.
        if (!mCloned) {
            mTabStops = stops->cloneList();
            setCloned(true);
        }
        mTabStops->setTabStop(code, stop.get());
        // The pixel positions must follow the list at once, because PaintTabStops draws no stops
        // while the two differ in length.
        setupTabStopPositions();
        if (FWindow* w = ItsWindow())
            if (ccStyles* panel = w->ccStyl())
                panel->TabStopsChanged();
    }
    // The edit may have shifted the indexes, so the hit is dropped and has to be set again before
    // another change or removal.
    mHitTab = -1;
    update();
}

} // namespace tv
