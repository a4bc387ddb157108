#pragma once
// The content list's rows kept in memory, with the list box's contract
// (ContentView): rows appended while a folder expands become its children,
// collapsing removes what the handler left, removing a row takes its shown
// descendants. For lists without a window: reading a layout to check it,
// tests of the model and fuzzing.
//
//   tv::ContentRowsView rows;
//   auto list = tv::GridContent::FromRecord(rows, host, record, grids);
//   list->DoGroup();   // expansions reach the list the view was attached to
#include <memory>
#include <vector>

#include <QStringList>

#include "analysis/content/ContentView.h"

namespace tv {

class GridContent;

class ContentRowsView : public ContentView {
public:
    // The list whose DoExpand and DoCollapse the expansions call.
    void attach(const std::shared_ptr<GridContent>& list) override { list_ = list; }

    int rowCount() const override { return int(rows_.size()); }
    int lastIndex() const override { return last_; }
    void addRow(const QString& text) override { append(text, false); }
    void addFolder(const QString& text) override { append(text, true); }
    void addRowCells(const QStringList& cells) override;
    void insertRow(int row, const QString& text, int indent) override { insert(row, text, indent, false); }
    void insertFolder(int row, const QString& text, int indent) override { insert(row, text, indent, true); }
    void removeRow(int row) override { removeRows(row, 1); }
    void removeRows(int first, int count) override;
    void deleteAllRows() override;
    std::shared_ptr<cContent> rowItem(int row) const override;
    void setRowItem(int row, const std::shared_ptr<cContent>& item) override;
    UnmovedRows unmoved() const override { return unmoved_; }
    void restartUnmoved() override { unmoved_.restart(rowCount()); }
    QString cell(int row, int column) const override;
    void setCell(int row, int column, const QString& text) override;
    void setCellEditable(int row, int column) override;
    bool cellEditable(int row, int column) const override;
    bool expanded(int row) const override;
    void setExpanded(int row, bool on) override;
    bool selected(int row) const override;
    void setSelected(int row, bool on) override;
    std::vector<int> selectedRows() const override;
    int columnCount() const override { return int(headings_.size()); }
    void setColumnCount(int n) override { headings_.resize(std::size_t(std::max(n, 0))); }
    void setHasHeading(bool) override {}
    QString heading(int column) const override;
    void setHeading(int column, const QString& text) override;
    void setColumnRightAligned(int) override {}
    QString columnWidths() const override { return widths_; }
    void setColumnWidths(const QString& text) override { widths_ = text; }
    void removeColumn(int column) override;
    int columnAt(int, int) const override { return -1; }
    void editCell(int, int) override {}
    void focusList() override {}
    void invalidateCell(int, int) override {}
    // Six points a character.
    int measure(const QString& text) const override { return int(text.size()) * 6; }

    int depth(int row) const { return rows_[std::size_t(row)].depth; }

private:
    struct Row {
        std::shared_ptr<cContent> item;
        QStringList cells;
        QList<int> editable;
        int depth = 0;
        bool folder = false, expanded = false, selected = false;
    };
    void append(const QString& text, bool folder);
    void insert(int row, const QString& text, int indent, bool folder);
    int descendants(int row) const;
    bool valid(int row) const { return row >= 0 && row < rowCount(); }

    std::vector<Row> rows_;
    std::vector<QString> headings_;
    QString widths_;
    int last_ = -1;
    UnmovedRows unmoved_;
    // The folders being expanded, innermost last: where appended rows go.
    std::vector<int> expanding_;
    std::weak_ptr<GridContent> list_;
};

} // namespace tv
