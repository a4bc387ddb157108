// Chart item groups: colouring from a node type, the chart records, SVG
// groups, vector pictures and node-type renumbering.
#include "net/GraphItems.h"

#include "framework/core/BandIndex.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/VectorPicture.h"
#include "net/LineItem.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/NetTextReading.h"
#include "net/RectItem.h"
#include "net/TextItem.h"
#include "util/OStream.h"
#include "text/Style.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/cRect.h"

namespace tv {

GraphItems::GraphItems(const fw::Ref<Map>& net) : wrMap_(net) {}

GraphItems::GraphItems(const fw::Ref<Map>& net, std::int64_t type, std::int64_t coltype)
    : type(type), coltype(coltype), wrMap_(net) {
    makeGraphics();
}

GraphItems::~GraphItems() = default;

namespace {

// What the items take of their group's context when they become shapes is
// its state alone (colour, pen and text settings; widths come from the text
// measurer, whatever the device): a context without a device serves, and
// costs no picture and no painter. It draws nothing.
class Measuring final : public fw::Graphics {
public:
    Measuring() = default;
};

} // namespace

void GraphItems::makeGraphics() {
    // The look is taken now, from the node type as it is while the group is
    // made or read, and kept: the shapes are made in it however the type
    // changes after, as when each group held a context set up at this point.
    Measuring g;
    SetupGraphics(g);
    look_ = Look{g.drawingColor(), g.penWidth(), g.penHeight(), g.textSettings()};
}

void GraphItems::AddItem(std::int64_t index, const fw::Ref<GraphItem>& item) {
    if (index == -1)
        Items.append(item);
    else
        Items.insert(qsizetype(index), item);
}

void GraphItems::AddRectItem(std::int64_t t, std::int64_t l, std::int64_t top, std::int64_t w, std::int64_t h,
                             const QString& tag) {
    Items.append(fw::Ref<RectItem>::make(t, l, top, w, h, tag));
}

void GraphItems::AddRectItem(std::int64_t t, const cRect& rect, const QString& tag) {
    Items.append(fw::Ref<RectItem>::make(t, rect, tag));
}

void GraphItems::AddLineItem(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    Items.append(fw::Ref<LineItem>::make(x1, y1, x2, y2));
}

void GraphItems::AddTextItem(std::int64_t h, std::int64_t v, const QString& text) {
    Items.append(fw::Ref<TextItem>::make(h, v, text));
}

void GraphItems::SetupGraphics(fw::Graphics& g) const {
    if (type < 0)
        return;
    itsMap()->GetStyle(type)->SetAll(g, coltype, 1);
}

void GraphItems::SetupGraphics(fw::TextFont& font) const {
    if (type < 0)
        return;
    const fw::Ref<Style> style = itsMap()->GetStyle(type);
    style->SetText(font);
    if (coltype == 3) {
        font.bold = (style->state & Style::HeadNotBold) == 0;
        font.italic = (style->state & Style::HeadItalic) != 0;
    } else if (coltype != 2) {
        font.bold = false;
        font.italic = false;
    }
}

double GraphItems::Reach(const fw::Graphics& g) {
    // Twice the line's height, twice the pen and a pixel more, around what
    // an item is drawn at: more than any glyph or stroke reaches.
    return 2 * g.textHeight() + 2 * std::max(g.penWidth(), g.penHeight()) + 2;
}

std::int64_t GraphItems::CountRecords() const {
    std::int64_t n = 0;
    for (const auto& item : Items)
        n += item->Records();
    return n;
}

void GraphItems::Offset(std::int64_t dx, std::int64_t dy) {
    for (const auto& item : Items)
        item->Offset(dx, dy);
}

void GraphItems::Paint(fw::Graphics& g, std::int64_t x, std::int64_t y) {
    if (Items.isEmpty())
        return;
    SetupGraphics(g);
    const double reach = Reach(g);
    // A picture drawn in bands files the items by their rows once, so that
    // each band visits only its own, in the same order, with the same test.
    double from = 0, to = 0;
    fw::BandIndexes* bands = g.bandIndexes();
    if (bands && g.shownRowsSpan(from, to)) {
        const fw::BandIndex* index = bands->find(this);
        if (!index || index->reach() != reach || index->size() != std::size_t(Items.count()))
            index = &bands->keep(this, filed(reach, to - from));
        std::vector<std::uint32_t> visited;
        index->reaching(from + double(y), to + double(y), visited);
        for (const std::uint32_t i : visited) {
            const fw::BandIndex::Rows& rows = index->rows(i);
            if (!rows.known || g.showsRows(rows.top - double(y), rows.bottom - double(y)))
                Items[qsizetype(i)]->Paint(g, x, y);
        }
        return;
    }
    double top = 0, bottom = 0;
    for (const auto& item : Items)
        if (!item->RowsReached(reach, top, bottom) || g.showsRows(top - double(y), bottom - double(y)))
            item->Paint(g, x, y);
}

fw::BandIndex GraphItems::filed(double reach, double bandRows) const {
    std::vector<fw::BandIndex::Rows> rows(std::size_t(Items.count()));
    for (qsizetype i = 0; i < Items.count(); ++i) {
        fw::BandIndex::Rows& r = rows[std::size_t(i)];
        r.known = Items[i]->RowsReached(reach, r.top, r.bottom);
    }
    return fw::BandIndex(std::move(rows), bandRows, reach);
}

QString GraphItems::Encode(std::int64_t dx, std::int64_t dy) const {
    QString out = QStringLiteral("G") + GeneralU::gDEL + QString::number(CountRecords()) + GeneralU::gDEL +
                  QString::number(type) + GeneralU::gDEL + QString::number(coltype) + GeneralU::gEOL;
    for (const auto& item : Items)
        out += item->Encode(dx, dy);
    return out;
}

void GraphItems::Decode(QString& text, const QString& delimiter, const fw::Ref<fw::Dictionary>& types) {
    std::int64_t items = 0;
    decode(text, delimiter, types, 0, items);
}

void GraphItems::decode(QString& text, const QString& delimiter, const fw::Ref<fw::Dictionary>& types, int depth,
                        std::int64_t& items) {
    // Past the end every record would be an empty line, which adds nothing.
    if (text.isEmpty())
        return;
    const QString line = nettext::nextLine(text);
    if (line.isEmpty())
        return;
    const fw::Fields f(line, delimiter);
    auto number = [&](qsizetype n) { return fw::toInt64(fw::val(f.view(n))); };
    const QChar kind = line[0].toUpper();
    if (kind != QLatin1Char('G') && kind != QLatin1Char('R') && kind != QLatin1Char('L') &&
        kind != QLatin1Char('T'))
        return;
    if (++items > kMaxItems)
        throw NetException(QStringLiteral("A chart holds more than %1 items.").arg(kMaxItems));
    switch (kind.unicode()) {
    case 'G': {
        if (depth >= kMaxDepth)
            throw NetException(QStringLiteral("Chart groups nest deeper than %1 levels.").arg(kMaxDepth));
        std::int64_t t = number(3);
        if (types && t >= 0)
            t = types->value(fw::Variant::fromInt64(t)).toInt64();
        const std::int64_t colour = number(4);
        GraphItems* into = this;
        if (t == -1) {
            type = -1;
            coltype = colour;
            makeGraphics();
        } else {
            auto group = fw::Ref<GraphItems>::make(itsMap(), t, colour);
            Items.append(group);
            into = group.get();
        }
        const std::int64_t count = number(2);
        for (std::int64_t k = 0; k < count && !text.isEmpty(); ++k)
            into->decode(text, delimiter, types, depth + 1, items);
        break;
    }
    case 'R': AddRectItem(number(2), number(3), number(4), number(5), number(6), QString()); break;
    case 'L': AddLineItem(number(2), number(3), number(4), number(5)); break;
    case 'T': AddTextItem(number(2), number(3), f.view(4).toString()); break;
    default: break;
    }
}

void GraphItems::ExportSVG(OStream& stream) const {
    if (type >= 0)
        stream.Writeln(QStringLiteral("<g ") + itsMap()->GetStyle(type)->SVGGraph(coltype) + QStringLiteral(">"));
    for (const auto& item : Items)
        item->ExportSVG(stream);
    if (type >= 0)
        stream.Writeln(QStringLiteral("</g>"));
}

QString GraphItems::GetHit(std::int64_t x, std::int64_t y) const {
    for (const auto& item : Items) {
        const QString hit = item->GetHit(x, y);
        if (!hit.isEmpty())
            return hit;
    }
    return {};
}

void GraphItems::O2D(fw::Group2D& group) const {
    // A root group made without a record has no look of its own: its items
    // are groups, in a context as it starts.
    Measuring g;
    if (look_) {
        // The look keeps the type's colour as the chart was made; a net
        // drawn in greys draws it grey, as its paint does.
        g.setDrawingColor(NetColour(fw::Color::fromQColor(look_->colour)).toQColor());
        g.setPenWidth(look_->penWidth);
        g.setPenHeight(look_->penHeight);
        g.setTextFont(look_->text.name);
        g.setTextSize(look_->text.size);
        g.setBold(look_->text.bold);
        g.setItalic(look_->text.italic);
        g.setUnderline(look_->text.underline);
        g.setCharacterSpacing(look_->text.spacing);
    }
    for (const auto& item : Items)
        item->O2D(group, g);
}

bool GraphItems::DeleteStyle(std::int64_t n) {
    bool changed = false;
    if (type == n) {
        type = 0;
        changed = true;
    } else if (n < type) {
        --type;
    }
    for (const auto& item : Items) {
        if (auto group = fw::Ref<GraphItem>(item).as<GraphItems>())
            changed = group->DeleteStyle(n) || changed;
    }
    return changed;
}

void GraphItems::PasteFix(const fw::Ref<Map>& target, fw::Array<std::int64_t>& typeMap) {
    if (type != -1) {
        const qsizetype at = qsizetype(type);
        if (at < 0 || at >= typeMap.count())
            throw NetException(QStringLiteral("A pasted chart uses node type %1, which the net does not have.")
                                   .arg(type));
        std::int64_t m = typeMap[at];
        if (m == -1) {
            target->AddStyle(Style::Copy(*itsMap()->GetStyle(type)));
            m = target->Styles.count() - 1;
            typeMap[at] = m;
        }
        type = m;
    }
    for (const auto& item : Items) {
        if (auto group = fw::Ref<GraphItem>(item).as<GraphItems>())
            group->PasteFix(target, typeMap);
    }
    setItsMap(target);
}

void GraphItems::DumpGraphItems(OStream& stream) const {
    stream.Writeln(QStringLiteral("  G ") + QString::number(CountRecords()) + GeneralU::gDEL + QString::number(type) +
                   GeneralU::gDEL + QString::number(coltype));
    // A run of cells numbered a record at a time, as its cells were items.
    std::int64_t number = 0;
    for (const auto& item : Items) {
        const QString records = item->Encode(0, 0);
        const QStringList lines = item->Records() == 1 ? QStringList{records}
                                                       : records.split(GeneralU::gEOL, Qt::SkipEmptyParts);
        for (const QString& line : lines)
            stream.Writeln(StringU::NStr(double(++number), QStringLiteral("######"), QStringLiteral(" ")) +
                           QStringLiteral(": ") + (item->Records() == 1 ? line : line + GeneralU::gEOL));
    }
}

} // namespace tv
