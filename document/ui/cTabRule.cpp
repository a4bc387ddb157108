// The ruler above the document pane.
#include "document/ui/cTabRule.h"

#include <cmath>

#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabSelect.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "richtext/FTParagraphStyle.h"
#include "framework/core/Graphics.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"

namespace tv {

cTabRule::cTabRule(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {
    setMouseCursor(Qt::PointingHandCursor);
    setHelpTag(QStringLiteral("Click to set a tab stop of the kind chosen at the left"));
}

FWindow* cTabRule::itsWindow() const { return dynamic_cast<FWindow*>(trueWindow()); }

FPane* cTabRule::pane() const {
    FWindow* w = itsWindow();
    return w ? w->ftc() : nullptr;
}

cTabSelect* cTabRule::tabSelect() const {
    FWindow* w = itsWindow();
    return w ? w->TabSelect() : nullptr;
}

void cTabRule::setUse(bool on) {
    if (on == use_)
        return;
    if (on) {
        use_ = true;
        setShow(true);
    } else {
        setShow(false);
        use_ = false;
    }
    if (FWindow* w = itsWindow())
        w->SetStyles();
}

void cTabRule::setShow(bool show) {
    FPane* p = pane();
    if (!use_ || show == show_ || !p)
        return;
    show_ = show;
    cTabSelect* select = tabSelect();
    if (show) {
        readParameters();
        setTop(p->top());
        p->setBounds(p->left(), p->top() + kHeight, p->width(), std::max(0, p->height() - kHeight));
        setVisible(true);
        raise();
        if (select) {
            select->setVisible(true);
            select->raise();
        }
        itsWindow()->UpdateTabSelect();
    } else {
        setVisible(false);
        if (select)
            select->setVisible(false);
        p->setBounds(p->left(), p->top() - kHeight, p->width(), p->height() + kHeight);
    }
    p->resizeDisplay();
}

void cTabRule::setTop(int top) {
    setBounds(left(), top, width(), kHeight);
    if (cTabSelect* select = tabSelect())
        select->Relocate(top, left());
}

void cTabRule::Resize() {
    if (!show_)
        return;
    readParameters();
    if (cTabSelect* select = tabSelect())
        select->Relocate(top(), left());
    update();
}

void cTabRule::TabUpdate(const QString& state, const FTParagraphStyle* style) {
    state_ = state;
    if (style) {
        firstIndent_ = style->isFirstIndentDefined() ? style->getFirstIndent() : 0;
        leftMargin_ = style->isLeftMarginDefined() ? style->getLeftMargin() : 0;
        rightMargin_ = style->isRightMarginDefined() ? style->getRightMargin() : 0;
        stops_ = style->getTabStops();
    }
    update();
}

fw::Ref<FTTabStops> cTabRule::getTabStops() const {
    if (!stops_) {
        FPane* p = pane();
        auto& self = const_cast<cTabRule&>(*this);
        self.stops_ = p ? fw::Ref<FTTabStops>::make(p->link()) : fw::Ref<FTTabStops>::make();
    }
    return stops_;
}

void cTabRule::Update(bool force) {
    if (!force && !show_)
        return;
    readParameters();
    if (cTabSelect* select = tabSelect())
        select->Relocate(top(), left());
    update();
}

void cTabRule::ModifyMargin(const QString& which) {
    FWindow* w = itsWindow();
    ccStyles* panel = w ? w->ccStyl() : nullptr;
    if (!panel)
        return;
    if (state_ == QStringLiteral("f")) {
        panel->SetParagraphMargins();
    } else if (state_ == QStringLiteral("p")) {
        fw::CheckBox* box = which == QStringLiteral("I")   ? panel->IndentDefCB
                            : which == QStringLiteral("L") ? panel->LeftDefCB
                            : which == QStringLiteral("R") ? panel->RightDefCB
                                                           : nullptr;
        if (box)
            box->setValue(true);
    }
}

void cTabRule::Scroll(int horizontal, int vertical) {
    (void)vertical;
    if (horizontal == hOffset_)
        return;
    hOffset_ = horizontal;
    update();
}

void cTabRule::readParameters() {
    FPane* p = pane();
    if (!p || !p->isInitialized())
        return;
    scale_ = p->getScale() > 0 ? p->getScale() : 1;
    const auto doc = p->getDoc();
    const double margin = doc ? doc->getLeftMargin() : p->LeftMargin;
    marginX_ = int(std::lround(double(p->xDisplayAlignmentOffset) + margin * 72 * scale_));
}

int cTabRule::xForPosition(double inches) const {
    return marginX_ + hOffset_ + int(std::lround(inches * 72 * scale_));
}

double cTabRule::positionForX(int x) const { return double(x - marginX_ - hOffset_) / (72 * scale_); }

bool cTabRule::Event_MouseDown(int x, int y) {
    (void)y;
    FPane* p = pane();
    cTabSelect* select = tabSelect();
    if (!p || !p->isInitialized() || !select)
        return false;
    readParameters();
    // Clicks snap to sixteenths of an inch.
    const double position = std::round(positionForX(x) * 16) / 16;
    if (position <= 0)
        return false;
    const FTTabStop stop(p->link(), position, std::int64_t(select->kind()), QString(), select->styleId());
    p->changeTabStop(-1, &stop);
    update();
    p->setFocus(Qt::MouseFocusReason);
    return false;
}

void cTabRule::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    g.setForeColor(QColor(245, 245, 245));
    g.fillRect(0, 0, width(), height());
    g.setForeColor(QColor(120, 120, 120));
    g.drawLine(0, height() - 1, width(), height() - 1);
    // Ticks every eighth of an inch, longer at the half and the whole inch.
    const int first = int(std::floor(positionForX(0) * 8));
    const int last = int(std::ceil(positionForX(width()) * 8));
    g.setTextSize(9);
    for (int i = std::max(0, first); i <= last; ++i) {
        const int x = xForPosition(i / 8.0);
        const int length = i % 8 == 0 ? 8 : i % 4 == 0 ? 5 : 3;
        g.drawLine(x, height() - 1 - length, x, height() - 1);
        if (i % 8 == 0 && i > 0)
            g.drawText(QString::number(i / 8), x + 2, 10);
    }
    // The stops the panel handed over, else the caret paragraph's.
    FPane* p = pane();
    const auto doc = p && p->isInitialized() ? p->getDoc() : fw::Ref<FDocument>();
    FTInsertionPoint* caret = doc ? doc->getInsertionPoint() : nullptr;
    const auto io = caret ? caret->getOffset() : fw::Ref<FTInsertionOffset>();
    const auto paragraph = io ? io->getParagraph() : fw::Ref<FTParagraph>();
    const auto stops = stops_ ? stops_ : paragraph ? paragraph->getTabStops() : fw::Ref<FTTabStops>();
    if (!stops)
        return;
    g.setForeColor(Qt::black);
    for (std::int64_t i = 0; i < stops->count(); ++i) {
        const int x = xForPosition((*stops)[i]->getPosition());
        g.fillRect(x - 2, height() - 7, 5, 5);
    }
}

} // namespace tv
