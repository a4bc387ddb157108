#pragma once
// A row of segments, each a toggle button; one or several may be selected.
// Action(index) when the user clicks a segment, and when code changes a
// segment's selection (only on a real change). Clicked(index) on every click
// of the user, also on the segment already selected. A screen reader's
// Press or Toggle of a segment clicks it (SegmentAccessible.h). A row that
// chooses the page a window shows (setPageRow) reads as a list of page tabs,
// and Ctrl+Tab and Ctrl+PageDown click its next segment in its window,
// Ctrl+Shift+Tab and Ctrl+PageUp the one before, wherever the focus is.
// In a single choice Tab and Shift+Tab stop at the selected segment alone
// (the arrows go on to the others), so that the focus comes to the row
// where it says which page shows, or which choice is made.
#include <QButtonGroup>
#include <QToolButton>

#include "framework/gui/Control.h"

namespace fw {

class SegmentedControl : public Control {
public:
    SegmentedControl(QWidget* parent, const QString& name, int index = -1);

    void addSegment(const QString& caption);
    // What a screen reader calls a segment whose caption is only a letter
    // or a sign ("L": "Align left").
    void setSegmentName(int i, const QString& spoken);
    int segmentCount() const { return static_cast<int>(group_->buttons().size()); }
    QString segmentCaption(int i) const;
    bool selected(int i) const;
    // Raises Action(i) when the segment's selection really changes.
    void setSelected(int i, bool on);
    // Shows no segment selected, also in single selection; raises nothing.
    void clearSelection();
    // Single selection (the default) keeps exactly one segment selected.
    void setMultipleSelection(bool on) { group_->setExclusive(!on); }
    bool multipleSelection() const { return !group_->exclusive(); }
    // Once, when the control is in its window.
    void setPageRow();
    bool isPageRow() const { return pageRow_; }

    // What a click on segment i does (the user's click, Action and Clicked).
    void click(int i);
    // -1 for a widget that is none of its segments.
    int indexOf(const QAbstractButton* segment) const;
    // The segment `step` places after the selected one (backwards for a
    // negative step, round the row), skipping hidden and disabled ones, is
    // clicked; the focus follows it when it stood on a segment.
    void stepPages(int step);

    DrawnFace accessibleFace() const override;

    Event<void(int)> Action{this};
    Event<void(int)> Clicked{this};

protected:
    void sizeChanged() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QToolButton* segment(int i) const;
    // Gives Tab to the selected segment of a single choice and takes it
    // from the others, unless the focus is in the row.
    void placeTabStop();
    QButtonGroup* group_;
    bool pageRow_ = false;
};

} // namespace fw
