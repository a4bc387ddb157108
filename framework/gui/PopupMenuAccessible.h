#pragma once
// A pop-up menu of the program's (fw::PopupMenu's combo box) as a screen
// reader finds it: a combo box named by its label (the spoken name, which
// the label beside it gave), its value the row it shows (an editable one's
// text), its children the list of its rows, when editable its text field,
// and, when not editable and a row is chosen, the row it shows (a list
// item of its own, last); Show menu and Press open or close its rows, as
// with Qt's own.
// (Qt's own combo box on this desktop puts the shown row in the name,
// where the label's name then stands in for it.) Its text is the row it
// shows, read only: a reader that finds no selection in the list of rows
// reads a combo box by its text, as it reads GTK's.
#include <QAccessibleWidget>

class QComboBox;

namespace fw {

class PopupMenuAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PopupMenuAccessible(QComboBox* combo);

    void* interface_cast(QAccessible::InterfaceType t) override;
    // The text: the row shown, read only, with neither caret nor selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Tells a screen reader at the menu the row it shows now, as the focus
    // on a new shown row, where the user changed it with the keys (Up,
    // Down) while its rows are hidden: a reader says a combo box's new
    // value only as the item it moves to, and says this one alone, where
    // the focus on a row of the list would be said with the list.
    static void tellShownRow(QComboBox* combo);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

    // The list of the rows keeps the shown row selected and is named by it,
    // as a reader that reads a combo box by its chosen row finds it: Qt
    // selects it only while the rows show, and gives a reader on this
    // desktop no selection of a list to ask, where the reader then says
    // the list's name.
    static void selectShownRow(QComboBox* combo);

private:
    QComboBox* combo() const;
};

} // namespace fw
