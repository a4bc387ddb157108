#pragma once
// A pop-up menu of rows. "-" is a separator row (it still counts as a row).
// listIndex() is -1 when nothing is chosen. Change is raised on every real
// change of listIndex, by the user or from code.
#include <functional>

#include <QComboBox>
#include <QVariant>

#include "framework/gui/QtControl.h"

namespace fw {

class PopupMenu : public QtControl<QComboBox> {
public:
    PopupMenu(QWidget* parent, const QString& name, int index = -1);

    void addRow(const QString& text);
    void addRows(const QStringList& texts);
    void insertRow(int row, const QString& text);
    void removeRow(int row);
    void deleteAllRows();
    // Rows read when they are shown rather than kept: `count` rows whose
    // texts and tags `text` and `tag` (none: no tags) give by row number,
    // "-" a separator row as ever; a menu of many rows then holds none of
    // them. The choice is cleared first, as deleteAllRows clears it. Adding,
    // inserting or removing a row or setting a tag afterwards takes the rows
    // in as kept rows first.
    void setRows(int count, std::function<QString(int)> text, std::function<QVariant(int)> tag = {});
    int listCount() const { return qt()->count(); }
    QString list(int row) const;
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);
    int listIndex() const { return qt()->currentIndex(); }
    void setListIndex(int row);
    QString text() const { return qt()->currentText(); }

    Event<void()> Change{this};

protected:
    PopupMenu(QWidget* parent, const QString& name, int index, bool editable);
    void checkRow(int row) const;

private:
    // Rows given by setRows become kept rows, as addRow would have made them.
    void keepRows();
};

// A pop-up menu whose text can also be typed. TextChange on every real
// change of the text, typed or set from code; Commit when the user presses
// Return in the text (a typed value is complete then), unless KeyDown took it.
class ComboBox : public PopupMenu {
public:
    ComboBox(QWidget* parent, const QString& name, int index = -1);

    void setText(const QString& t);

    Event<void()> TextChange{this};
    Event<void()> Commit{this};
    // Each key typed in the text, as one character (as TextField's); true drops it.
    Event<bool(const QString&)> KeyDown{this};

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace fw
