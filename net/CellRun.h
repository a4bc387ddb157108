#pragma once
// Many plain texts or rectangles of one chart group, drawn one after another
// (a grid's cells, a row or a column of them), kept as bare values rather
// than as an item object each: a large grid's table of a million cells then
// holds some tens of bytes a cell, not the few hundred that an object, its
// counts and its place in the live-object list cost. Each cell is drawn,
// written, exported and hit exactly as the item it stands for (TextItem,
// RectItem), made for the moment from its values; the run writes one record
// a cell, in the order they were added, so a chart read back holds the same
// records as separate items.
//
//   auto run = fw::Ref<tv::TextRun>::make();
//   run->reserve(n);
//   run->add({10, 20, QStringLiteral("3")});
//   group->AddItem(run);
#include <algorithm>
#include <vector>

#include "framework/core/Graphics.h"
#include "net/GraphItems.h"
#include "net/RectItem.h"
#include "net/TextItem.h"

namespace tv {

// A text cell: h the left end, v the baseline.
struct TextCell {
    std::int64_t h, v;
    QString text;
    TextItem item() const { return TextItem(h, v, text); }
    void offset(std::int64_t dx, std::int64_t dy) {
        h += dx;
        v += dy;
    }
    void rows(double reach, double& top, double& bottom) const { TextItem::RowsOf(v, text, reach, top, bottom); }
};

// A rectangle cell of a drawing type (RectItem's), without a tag.
struct RectCell {
    std::int64_t type, left, top, width, height;
    RectItem item() const { return RectItem(type, left, top, width, height, QString()); }
    void offset(std::int64_t dx, std::int64_t dy) {
        left += dx;
        top += dy;
    }
    void rows(double reach, double& from, double& to) const { RectItem::RowsOf(top, height, reach, from, to); }
};

template <class Cell>
class CellRun : public GraphItem {
public:
    QString className() const override { return QStringLiteral("CellRun"); }

    void reserve(std::size_t n) { cells_.reserve(n); }
    void add(Cell cell) { cells_.push_back(std::move(cell)); }
    std::size_t size() const { return cells_.size(); }
    // The run's cells hold no more than they take.
    void squeeze() { cells_.shrink_to_fit(); }

    std::int64_t Records() const override { return std::int64_t(cells_.size()); }
    void Offset(std::int64_t dx, std::int64_t dy) override {
        for (Cell& c : cells_)
            c.offset(dx, dy);
    }
    // The rows from its highest cell's to its lowest's: a run that is a
    // row of a table is drawn only where that row shows, one that is a
    // column wherever the picture shows any of it.
    bool RowsReached(double reach, double& top, double& bottom) const override {
        if (cells_.empty())
            return false;
        cells_.front().rows(reach, top, bottom);
        for (const Cell& c : cells_) {
            double t = 0, b = 0;
            c.rows(reach, t, b);
            top = std::min(top, t);
            bottom = std::max(bottom, b);
        }
        return true;
    }
    // Each cell whose rows the picture shows.
    void Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) override {
        const double reach = GraphItems::Reach(g);
        double top = 0, bottom = 0;
        for (const Cell& c : cells_) {
            c.rows(reach, top, bottom);
            if (g.showsRows(top - double(y), bottom - double(y)))
                c.item().Paint(g, x, y);
        }
    }
    QString Encode(std::int64_t dx, std::int64_t dy) const override {
        QString out;
        for (const Cell& c : cells_)
            out += c.item().Encode(dx, dy);
        return out;
    }
    void ExportSVG(OStream& stream) const override {
        for (const Cell& c : cells_)
            c.item().ExportSVG(stream);
    }
    QString GetHit(std::int64_t x, std::int64_t y) const override {
        for (const Cell& c : cells_)
            if (QString hit = c.item().GetHit(x, y); !hit.isEmpty())
                return hit;
        return {};
    }
    void O2D(fw::Group2D& group, fw::Graphics& g) const override {
        for (const Cell& c : cells_)
            c.item().O2D(group, g);
    }

private:
    std::vector<Cell> cells_;
};

using TextRun = CellRun<TextCell>;
using RectRun = CellRun<RectCell>;

} // namespace tv
