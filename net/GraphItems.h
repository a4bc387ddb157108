#pragma once
// A group of chart items that colours them from one of the net's node types:
// `type` the node type (-1 sets nothing), `coltype` the colour (0 frame,
// 1 fill, 2 text, 3 head, any other black). Groups hold groups; a chart's
// root group has type -1 and holds typed groups of rectangles, lines and
// texts. The group refers to its net weakly (the net owns its charts).
//
// Chart records, one a line, TAB between fields: "G", count of direct
// items, type, coltype, then the items' records depth first; "R" type,
// left, top, width, height; "L" x1, y1, x2, y2; "T" h, v, text.
//
//   auto root = fw::Ref<tv::GraphItems>::make(net);
//   auto fills = fw::Ref<tv::GraphItems>::make(net, 2, 1);
//   fills->AddRectItem(3, 10, 20, 30, 40, "");
//   root->AddItem(fills);
//   root->Encode(0, 0);   // "G\t1\t-1\t0\nG\t1\t2\t1\nR\t3\t10\t20\t30\t40\n"
#include <optional>

#include "framework/core/Array.h"
#include "framework/core/BandIndex.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Graphics.h"
#include "framework/core/Picture.h"
#include "framework/core/TextMetrics.h"
#include "net/GraphItem.h"

namespace tv {

class Map;
class cRect;

class GraphItems : public GraphItem {
public:
    // A group of type -1 without a look of its own (a chart's root).
    explicit GraphItems(const fw::Ref<Map>& net);
    // A typed group that takes the look of type and coltype as they are now.
    GraphItems(const fw::Ref<Map>& net, std::int64_t type, std::int64_t coltype);
    ~GraphItems() override;
    QString className() const override { return QStringLiteral("GraphItems"); }

    // Chart records nest at most this deep, and one chart holds at most
    // kMaxItems items; deeper or more raises NetException.
    static constexpr int kMaxDepth = 64;
    static constexpr std::int64_t kMaxItems = 1000000;

    std::int64_t type = -1;
    std::int64_t coltype = 0;
    fw::Array<fw::Ref<GraphItem>> Items;

    fw::Ref<Map> itsMap() const { return wrMap_.lock(); }
    void setItsMap(const fw::Ref<Map>& net) { wrMap_ = net; }
    void AddItem(const fw::Ref<GraphItem>& item) { Items.append(item); }
    // -1 appends; any other index inserts before that item.
    void AddItem(std::int64_t index, const fw::Ref<GraphItem>& item);
    void AddRectItem(std::int64_t type, std::int64_t left, std::int64_t top, std::int64_t width,
                     std::int64_t height, const QString& tag);
    void AddRectItem(std::int64_t type, const cRect& rect, const QString& tag);
    void AddLineItem(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    void AddTextItem(std::int64_t h, std::int64_t v, const QString& text);
    void Empty() { Items.clear(); }
    std::int64_t Count() const { return Items.count(); }

    // Colour, pen 1 and font of the node type's part; nothing for type -1.
    void SetupGraphics(fw::Graphics& g) const;
    // The same font on a measuring font (GeneralU::GraphicsW for widths), so
    // that texts are measured as the group draws them: bold and italic of the
    // label for the text part, of the head for the head part, else plain.
    void SetupGraphics(fw::TextFont& font) const;

    // How far anything a group draws with g's text and pen reaches beyond
    // the points it is drawn at.
    static double Reach(const fw::Graphics& g);
    // The records the items write (Records), which the group's own record counts.
    std::int64_t CountRecords() const;

    void Offset(std::int64_t dx, std::int64_t dy) override;
    // An empty group sets nothing up; otherwise SetupGraphics, then the items.
    void Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) override;
    QString Encode(std::int64_t dx, std::int64_t dy) const override;
    // Reads one record and all it announces off the front of `text`. A "G"
    // record of type -1 is this group itself (made again with that colour
    // type); another type makes a new group, renumbered through `types` when
    // given (a type it lacks raises). Other letters and empty lines count as
    // records and add nothing; reading stops where the text ends.
    void Decode(QString& text, const QString& delimiter, const fw::Ref<fw::Dictionary>& types);
    void ExportSVG(OStream& stream) const override;
    QString GetHit(std::int64_t x, std::int64_t y) const override;
    // The items' shapes in each holding group's own look, as it was when the
    // group was made or read.
    void O2D(fw::Group2D& group, fw::Graphics&) const override { O2D(group); }
    void O2D(fw::Group2D& group) const;
    // Node type n was deleted: a group of it falls to 0 (a change), later
    // ones move down; true when this group or one inside changed.
    bool DeleteStyle(std::int64_t n);
    // After a paste into `target`: types map through typeMap, and a type it
    // has no entry for (-1) is copied into the target and recorded there.
    void PasteFix(const fw::Ref<Map>& target, fw::Array<std::int64_t>& typeMap);
    // The group line and each item's record numbered from 1.
    void DumpGraphItems(OStream& stream) const;

private:
    void makeGraphics();
    // The items filed by the rows they reach, for bands of bandRows rows.
    fw::BandIndex filed(double reach, double bandRows) const;
    void decode(QString& text, const QString& delimiter, const fw::Ref<fw::Dictionary>& types, int depth,
                std::int64_t& items);

    // The context SetupGraphics gives, as the shapes of O2D take it.
    struct Look {
        QColor colour;
        int penWidth = 1, penHeight = 1;
        fw::TextFont text;
    };

    fw::WeakRef<Map> wrMap_;
    std::optional<Look> look_;
};

} // namespace tv
