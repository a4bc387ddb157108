#pragma once
// A bevel button with a pop-up menu of text rows whose caption shows its
// current row. A press on the right-hand 12 points (the arrow) raises
// CreateMenu, so that the owner refills the rows, and then opens the menu; a
// press elsewhere hands a caption that is not empty to the owner as Command
// and opens nothing (an empty caption opens the menu as it stands). Choosing
// a row makes it the caption and raises Selected.
//
// From the keyboard, Space presses the caption and Down, Alt+Down or F4 the
// arrow; a screen reader hears the heading given and the row shown.
//
//   TBox->Setup(names);            // the row at the previous position
//   TBox->Setup(names, current);   // the (last) row equal to current
#include <QString>
#include <QStringList>

#include "framework/gui/BevelButton.h"

namespace tv {

class ButtonMenu : public fw::BevelButton {
public:
    static constexpr int kArrowZone = 12;

    ButtonMenu(QWidget* parent, const QString& name, int index = -1);

    // Replaces the rows and shows the one at the previous position (the
    // first when none was shown), at most the last; no rows keep the caption.
    void Setup(const QStringList& items);
    // Replaces the rows and shows the last row equal to current (ignoring
    // case), else the last row; no rows keep the caption.
    void Setup(const QStringList& items, const QString& current);

    // Shows that row (its text as the caption) without raising Selected.
    void selectRow(int row);

    // The words of the label over the button, said before the row it shows.
    void setHeading(const QString& words);

    QStringList rows() const;
    // The row shown, −1 when none.
    int selectedRow() const { return selected_; }

    fw::Event<void(const QString&)> Command{this};
    fw::Event<void(ButtonMenu*)> CreateMenu{this};
    fw::Event<void(const QString&)> Selected{this};

    // The press at x from the left edge: true when handled (no menu opens).
    bool Event_MouseDown(int x, int y);
    // After a row was chosen.
    void Event_Action();

private:
    void replaceRows(const QStringList& items);
    void show(int row, const QStringList& items);
    // Shows the caption and names the button by its heading and caption.
    void showCaption(const QString& text);

    int selected_ = -1;
    QString heading_;
};

} // namespace tv
