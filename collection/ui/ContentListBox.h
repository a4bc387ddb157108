#pragma once
// The content list's rows on the collection window's list box: each row's
// object rides in the tag of its first cell, editable cells are the list
// box's editable cell type, and widths are measured in the list's font.
#include <vector>

#include <QMetaObject>

#include "analysis/content/ContentView.h"

namespace fw {
class ListBox;
}

namespace tv {

class ContentListBox : public ContentView {
public:
    explicit ContentListBox(fw::ListBox& list);
    ~ContentListBox() override;
    ContentListBox(const ContentListBox&) = delete;
    ContentListBox& operator=(const ContentListBox&) = delete;

    // The list that fills the rows, from before its first row: the list
    // box's expansions reach it while it is still being read, before the
    // window holds it (a stored group shown open adds its rows then).
    void attach(const std::shared_ptr<GridContent>& list) override { content_ = list; }
    std::shared_ptr<GridContent> content() const { return content_.lock(); }

    int rowCount() const override;
    int lastIndex() const override;
    void addRow(const QString& text) override;
    void addFolder(const QString& text) override;
    void addRowCells(const QStringList& cells) override;
    void insertRow(int row, const QString& text, int indent) override;
    void insertFolder(int row, const QString& text, int indent) override;
    void removeRow(int row) override;
    void removeRows(int first, int count) override;
    void deleteAllRows() override;
    std::shared_ptr<cContent> rowItem(int row) const override;
    const cContent* rowObject(int row) const override;
    void setRowItem(int row, const std::shared_ptr<cContent>& item) override;
    UnmovedRows unmoved() const override { return unmoved_; }
    void restartUnmoved() override;
    QString cell(int row, int column) const override;
    void setCell(int row, int column, const QString& text) override;
    void setCellEditable(int row, int column) override;
    bool cellEditable(int row, int column) const override;
    bool expanded(int row) const override;
    void setExpanded(int row, bool on) override;
    bool selected(int row) const override;
    void setSelected(int row, bool on) override;
    std::vector<int> selectedRows() const override;
    int columnCount() const override;
    void setColumnCount(int n) override;
    void setHasHeading(bool on) override;
    QString heading(int column) const override;
    void setHeading(int column, const QString& text) override;
    void setColumnRightAligned(int column) override;
    QString columnWidths() const override;
    void setColumnWidths(const QString& text) override;
    void removeColumn(int column) override;
    int columnAt(int x, int y) const override;
    void editCell(int row, int column) override;
    void focusList() override;
    void invalidateCell(int row, int column) override;
    int measure(const QString& text) const override;

private:
    fw::ListBox& list_;
    std::weak_ptr<GridContent> content_;
    // Counted from the model's own signals, so that rows its sorting,
    // moving or resetting shifts count too.
    UnmovedRows unmoved_;
    std::vector<QMetaObject::Connection> watch_;
};

} // namespace tv
