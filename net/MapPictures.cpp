// Picture and chart nodes, and the net's operations that add them, embed
// pictures and add a node for a file.
#include <QBuffer>

#include "framework/core/Codecs.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Picture.h"
#include "framework/core/Text.h"
#include "net/Map.h"
#include "net/NodeGraph.h"
#include "net/NodePicture.h"
#include "util/FileU.h"
#include "util/GeneralUConstants.h"

namespace tv {

// --- chart nodes ------------------------------------------------------------------

fw::Ref<NodeGraph> NodeGraph::New(const fw::Ref<Map>& net, const fw::Ref<Graph>& chart, std::int64_t type) {
    auto n = fw::Ref<NodeGraph>::make(net, type);
    // The node holds the chart itself but takes only a copy of its rectangle. The two can differ
    // from then on, and ImageOffset works out the difference.
    n->mGraph = chart;
    n->left = chart->left;
    n->top = chart->top;
    n->width = chart->width;
    n->height = chart->height;
    n->active = chart->active;
    n->CalcRect();
    return n;
}

// Gives what to add to the chart's own coordinates to reach the net's, with the chart centred
// across the node. With the node at left 100, 80 wide, and the chart at left 20, 60 wide, dx is 80
// + 10 = 90, so the chart's left edge lands at 110.
std::int64_t NodeGraph::ImageOffset(std::int64_t& dy) const {
    dy = (top - mGraph->top) + yImage;
    return (left - mGraph->left) + (width - mGraph->width) / 2;
}

QString NodeGraph::GetMessage(std::int64_t x, std::int64_t y, fw::Variant& interaction) {
    std::int64_t dy = 0;
    const std::int64_t dx = ImageOffset(dy);
    // The chart is asked in its own coordinates, so the offset is taken off the point first.
    return Node::GetMessage(x, y, interaction) + GeneralU::gDEL + mGraph->GetMessage(x - dx, y - dy, interaction);
}

const cRect* NodeGraph::GetImageRect(bool& scalable) const {
    scalable = false;
    return mGraph.get();
}

void NodeGraph::PasteFix(const fw::Ref<Map>& net, fw::Array<std::int64_t>& styleMap,
                         fw::Array<std::int64_t>& markMap) {
    // The node's part goes first and enters each type it copies in styleMap, so the chart is
    // handed the map with those entries filled.
    Node::PasteFix(net, styleMap, markMap);
    mGraph->PasteFix(net, styleMap);
}

void NodeGraph::DeleteStyle(std::int64_t index, bool repaint) {
    Node::DeleteStyle(index, repaint);
    // Only the node's part is passed the repaint request; the chart's is told false.
    mGraph->DeleteStyle(index, false);
}

// --- picture nodes --------------------------------------------------------------

fw::Ref<NodePicture> NodePicture::New(const fw::Ref<Map>& net, const QImage& picture, const QString& fid,
                                      std::int64_t type) {
    auto n = fw::Ref<NodePicture>::make(net, type);
    n->mPicture = picture;
    n->mFID = fid;
    // A null QImage reports 0 for both sides, so a picture that did not load gives an empty
    // rectangle here.
    n->mRect = cRect(0, 0, picture.width(), picture.height(), 1);
    n->left = 0;
    n->top = 0;
    n->width = 0;
    n->height = 0;
    n->active = 1;
    n->CalcRect();
    return n;
}

const cRect* NodePicture::GetImageRect(bool& scalable) const {
    scalable = true;
    return &mRect;
}

// Fits the picture into the room w by h, setting mWidth, mHeight and mLeft. Some rules also change
// the node's own width or height.
void NodePicture::Scale(const Style& st, std::int64_t w, std::int64_t h, Rule rule) {
    // A picture that failed to load, or one without area, keeps its drawn size.
    if (mPicture.isNull() || mPicture.width() <= 0 || mPicture.height() <= 0)
        return;
    const double pw = mPicture.width(), ph = mPicture.height();
    // Tested first, so own size wins when both flags are set. Neither flag's branch resizes the
    // node.
    if (st.state & Style::PictureOwnSize) {
        mWidth = mPicture.width();
        mHeight = mPicture.height();
    } else if (st.state & Style::PictureGivenHeight) {
        // Fills the room exactly, so the picture's proportions may be lost.
        mWidth = w;
        mHeight = h;
    } else {
        switch (rule) {
        // The node is only ever widened here. A 400 x 200 picture in a room of 100 x 80 becomes
        // 160 x 80, an excess of 60; an oval grows by 85 instead.
        case Rule::Node: {
            mHeight = h;
            mWidth = fw::roundToInt64(pw * double(h) / ph);
            std::int64_t excess = mWidth - w;
            if (st.form == Style::Oval)
                excess = fw::roundToInt64(1.414 * double(excess));
            if (excess > 0)
                width += excess;
            break;
        }
        case Rule::AdjustH:
            mWidth = w;
            mHeight = fw::roundToInt64(ph * double(w) / pw);
            // The difference may be negative: 400 x 200 in 100 x 80 becomes 100 x 50, and the node
            // loses 30 in height.
            height += mHeight - h;
            break;
        case Rule::AdjustW:
            mHeight = h;
            mWidth = fw::roundToInt64(pw * double(h) / ph);
            width += mWidth - w;
            break;
        case Rule::NoAdjust:
            // The side with the smaller ratio limits the size, so the picture stays inside the
            // room: 100/400 is below 80/200, giving 100 x 50.
            if (double(w) / pw < double(h) / ph) {
                mWidth = w;
                mHeight = fw::roundToInt64(ph * double(w) / pw);
            } else {
                mHeight = h;
                mWidth = fw::roundToInt64(pw * double(h) / ph);
            }
            break;
        }
    }
    // Must follow the switch, which may have changed width. It is negative when the picture is
    // wider than the node.
    mLeft = (width - mWidth) / 2;
}

void NodePicture::SetScale(const Style& st, std::int64_t w, std::int64_t h) { Scale(st, w, h, Rule::Node); }
void NodePicture::SetScaleAdjustH(const Style& st, std::int64_t w, std::int64_t h) { Scale(st, w, h, Rule::AdjustH); }
void NodePicture::SetScaleAdjustW(const Style& st, std::int64_t w, std::int64_t h) { Scale(st, w, h, Rule::AdjustW); }
void NodePicture::SetScaleNoAdjust(const Style& st, std::int64_t w, std::int64_t h) {
    Scale(st, w, h, Rule::NoAdjust);
}

// Answers true only when mFID was rewritten; on every false return it is left as it was.
bool NodePicture::PictureEmbed() {
    // A second TAB field means the picture is embedded already.
    if (!mFID.section(QLatin1Char('\t'), 1, 1).isEmpty())
        return false;
    if (!fw::beginsWith(mFID, QStringLiteral("file://")))
        return false;
    // Only the file at the recorded place: no search for a file of the
    // same name elsewhere, which could embed something the user never chose.
    const QString url = mFID.section(QLatin1Char('\t'), 0, 0).section(QLatin1Char(' '), 0, 0);
    const fw::FolderItem file = fw::FolderItem::fromUrl(url);
    if (file.isNull() || !file.exists() || file.isFolder() || file.length() > kEmbedLimit)
        return false;
    QByteArray bytes;
    try {
        bytes = file.readAll(kEmbedLimit);
    } catch (const fw::IOException&) {
        return false;
    }
    // The size is checked again on the bytes actually read, which must also decode as a picture.
    if (bytes.size() > kEmbedLimit || !fw::Picture::tryFromBytes(bytes))
        return false;
    // The net carries the picture's pixels encoded afresh, never the file's
    // own bytes, so that nothing but the picture travels with it.
    const QImage image = QImage::fromData(bytes);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    // The PNG can be larger than the file it came from, so the limit is applied to it too;
    // FromRecord does not decode embedded data beyond that limit.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") ||
        encoded.size() > kEmbedLimit)
        return false;
    mFID = mFID.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + fw::encodeBase64(encoded);
    return true;
}

QString NodePicture::GetName() const {
    return label.isEmpty() ? FileU::GetNameFromFID(mFID) : label;
}

// --- the net -----------------------------------------------------------------------

fw::Ref<NodePicture> Map::AddPicture(const QImage& picture, const QString& fid, std::int64_t type, bool inval) {
    fw::Ref<NodePicture> n = NodePicture::New(self(), picture, fid, type);
    Nodes.insert(0, n);
    if (inval)
        n->Inval(3);
    return n;
}

fw::Ref<NodeGraph> Map::AddGraph(const fw::Ref<Graph>& chart, std::int64_t type, bool inval) {
    fw::Ref<NodeGraph> n = NodeGraph::New(self(), chart, type);
    Nodes.insert(0, n);
    if (inval)
        n->Inval(3);
    return n;
}

fw::Ref<Node> Map::AddFileNode(const fw::FolderItem& file) {
    QString name, extension;
    const QString fid = FileU::GetFID(file, itsFile, name, extension);
    // GetFID fills in the extension, so it has to run before this lookup.
    std::int64_t type = FindExtension(extension);
    if (type < 0)
        type = 0;
    return AddNode(type, 0, 0, 0, 0, name, fid, 0, false);
}

bool Map::PicturesEmbed() {
    bool any = false;
    // There is no early exit: one picture that cannot be embedded does not keep the others from
    // being tried.
    for (const fw::Ref<Node>& n : Nodes)
        if (n->PictureEmbed())
            any = true;
    if (any)
        XChanged = true;
    return any;
}

} // namespace tv
