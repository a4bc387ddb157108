#pragma once
// A net (concept map): at once the document a user edits in a net window and
// the vector picture into which every analysis draws. A net owns its nodes,
// links and groups (in painting order), its node, link and mark types, a
// dictionary of data values, a background colour and a status word. Nodes
// and groups refer back to it weakly, and it refers to its canvas (MapView)
// and to its cut-off node weakly.
//
// A net is held by fw::Ref, because its nodes refer back to it:
//
//   auto net = tv::Map::New();        // no types, nodes or links
//   net->AddDefaults();               // 12 node types, "Arrow", 3 mark types
//   auto a = net->AddNode(0, 0, 0, "Idea");
//   auto b = net->AddNode(1, 200, 0, "Example");
//   net->LinkEdit(a, b, 0, false, false);
//   net->SurroundRectNormal();        // the net starts at 0, 0
//
// The operations of the areas live in the .cpp files of their topics:
// MapModel.cpp (the object, status, extent, canvas hooks), MapNodes.cpp,
// MapLinks.cpp, LinkGeometry.cpp (CalcLinks), NodeGroup.cpp (groups),
// MapSelection.cpp, MapLayers.cpp, MapPictures.cpp, MapLevels.cpp,
// MapPaste.cpp, MapEnclosures.cpp, MapStyles.cpp (type lists),
// MapStylesDefaults.cpp, MapStylesEdit.cpp (deleting, transferring, copying,
// sorting, types in use, samples), MapOldLinks.cpp.
//
// Type lists hold at most 256 types each (items keep type indices in 8
// bits): adding beyond that raises NetException. Lookups that painting makes
// (GetStyle, GetLinkStyle, GetMarkStyle) never raise for a bad index.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

class QImage;

namespace fw {
class Group2D;
class PdfDocument;
class ObjectRoom;
class Window;
}

#include "framework/core/Array.h"
#include "framework/core/ChangedFlag.h"
#include "framework/core/Color.h"
#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/core/ShapedTexts.h"
#include "framework/core/Text.h"
#include "framework/core/Variant.h"
#include "net/LinkStyle.h"
#include "net/MapParts.h"
#include "net/MarkStyle.h"
#include "text/Style.h"
#include "util/FileNote.h"
#include "util/GeneralUConstants.h"
#include "util/cRect.h"

namespace tv {

class Graph;
class cText;
class Link;
class OStream;
class MapView;
class Node;
class NodeGraph;
class NodeGroup;
class NodePicture;
struct LinkedPicture;
class NodesDrag;

class Map : public fw::Object, public cRect {
public:
    // The new net: white background, status 32, data "Date", "Time" and
    // "Place", an empty TempRect.
    Map();
    ~Map() override;
    QString className() const override { return QStringLiteral("Map"); }

    static fw::Ref<Map> New();
    // A new net bound to its canvas.
    static fw::Ref<Map> New(const fw::Ref<MapView>& canvas);
    fw::Ref<Map> self() { return fw::Ref<Map>(sharedAs<Map>()); }

    // The most types of one kind a net holds.
    static constexpr std::int64_t kMaxTypes = 256;

    // Status bits.
    enum Status : std::int64_t { ExampleBit = 1, LockedBit = 2, LinkLabelsBit = 4, NoBackgroundBit = 8, BWBit = 16 };

    // --- fields ---------------------------------------------------------------
    fw::Array<fw::Ref<Node>> Nodes;
    fw::Array<fw::Ref<Style>> Styles;
    fw::Array<fw::Ref<Link>> Links;
    fw::ChangedFlag XChanged = false;
    // The state the net was last saved in (opened in, or made in): a mark no
    // other state of any net shares, new at every save. An undo step taken
    // while the net was unchanged keeps it, so that stepping back to that
    // state tells the net is as saved again.
    std::uint64_t SavedState() const { return savedState_; }
    // XChanged false, and the net as it stands is the saved state.
    void MarkSaved();
    fw::Color mBackColor;
    fw::FolderItem itsFile;
    // For a copy of unsaved work the program kept, the file it was kept
    // from: its linked pictures, named relative to that file, are looked
    // for beside it too. Null for any other net.
    fw::FolderItem itsKeptFrom;
    // For a copy of unsaved work the program kept: its window showed every
    // picture it links to, so a picture at its recorded place is drawn
    // wherever that is (a new net's links are absolute paths). False for
    // any other net, which draws only the pictures in its own folder.
    bool itsKept = false;
    // What this net last read from its file or wrote there: its Save asks
    // when the file holds anything else.
    FileU::FileNote itsFileNote;
    // Index of the first link painted; the links before it are hidden by the level.
    std::int64_t linkbase = 0;
    std::int64_t mStatus = 32;
    cRect TempRect;
    bool mPrinter = false;
    fw::Array<fw::Ref<LinkStyle>> LinkStyles;
    fw::Array<fw::Ref<MarkStyle>> MarkStyles;
    fw::Ref<fw::Dictionary> mData;
    fw::Array<fw::Ref<NodeGroup>> Groups;
    // The objects that answer this net's charts (their interaction objects),
    // which the charts hold only weakly: they live as long as the net.
    fw::Array<fw::Ref<fw::Object>> mInteractObjects;

    // --- the net object -----------------------------------------------------------
    fw::Ref<MapView> itsCanvas() const;
    void setItsCanvas(const fw::Ref<MapView>& canvas);
    // The net window that holds the net's canvas; null without one.
    fw::Window* GetWindow() const;
    // What the net window installs: the window of a net's canvas; and a new
    // net window with the title whose empty net `fill` fills before the
    // window is readied for it (click position in the middle, type
    // controls, splitter closed), shown.
    static inline std::function<fw::Window*(const Map&)> WindowOf;
    static inline std::function<fw::Window*(const QString& title, const std::function<void(Map&)>& fill)> NewWindow;
    fw::Ref<Node> CutoffNode() const;
    void setCutoffNode(const fw::Ref<Node>& node);

    bool Example() const { return (mStatus & ExampleBit) != 0; }
    void setExample(bool on) { setBit(ExampleBit, on); }
    virtual bool Locked() const { return (mStatus & LockedBit) != 0; }
    void setLocked(bool on) { setBit(LockedBit, on); }
    bool ShowLinkLabels() const { return (mStatus & LinkLabelsBit) != 0; }
    void setShowLinkLabels(bool on) { setBit(LinkLabelsBit, on); }
    // True while bit 8 is clear.
    bool Background() const { return (mStatus & NoBackgroundBit) == 0; }
    void setBackground(bool on) { setBit(NoBackgroundBit, !on); }
    bool BW() const { return (mStatus & BWBit) != 0; }
    void setBW(bool on) { setBit(BWBit, on); }
    // The joining mode: mStatus AND 96.
    std::uint8_t CL() const { return std::uint8_t(mStatus & 96); }
    // Clears bits 32 and 64, then ors in the whole byte.
    void setCL(std::uint8_t value) { mStatus = (mStatus & ~std::int64_t(96)) | value; }

    // Nets are painted in greys: the one process-wide flag the type colour
    // getters read. Set it only through ScopedBW.
    static inline bool& gBW = gMapBW;
    // Sets gBW from a net's BW for the life of the scope (one paint, print
    // or export) and restores it afterwards, also when painting throws.
    class ScopedBW {
    public:
        explicit ScopedBW(const Map& net) : previous_(gBW) { gBW = net.BW(); }
        ~ScopedBW() { gBW = previous_; }
        ScopedBW(const ScopedBW&) = delete;
        ScopedBW& operator=(const ScopedBW&) = delete;

    private:
        bool previous_;
    };

    // The data value under the key; "" when there is none.
    virtual QString Data(const QString& key) const;
    // A value whose text is empty or "0" removes the key.
    void setData(const QString& key, const fw::Variant& value);
    // The file's name without extension; "" without a file.
    virtual QString GetFileName() const;

    virtual std::int64_t CountNodes() const { return Nodes.count(); }
    std::int64_t GetNumberNodes() const { return Nodes.count(); }
    // Empties nodes, links and groups; types and data values stay.
    virtual void EmptyMap();
    // EmptyMap and the three type lists.
    void Empty();
    void Clear() { Empty(); }

    // Moves nodes, link end points and the net's own rectangle; groups hold no coordinates.
    void Offset(std::int64_t dx, std::int64_t dy) override;
    // How far Offset has moved the net as a whole since the net was made: a
    // step taken of some nodes tells by it how far the rest moved meanwhile.
    std::int64_t MovedX() const { return movedX_; }
    std::int64_t MovedY() const { return movedY_; }
    // The nodes' extent (the selected ones only when asked) widened by 4,
    // into `rect`, or into the net's own rectangle for null.
    void SurroundRect(cRect* rect, bool selectedOnly);
    // Moves the net so that its extent starts at 0, 0, giving the shift.
    void SurroundRectNormal(std::int64_t& dx, std::int64_t& dy);
    void SurroundRectNormal();
    // The same for a net whose own rectangle already is its extent.
    void ShiftToOrigin(std::int64_t& dx, std::int64_t& dy);
    // The extent of a net reaches this far beyond its nodes.
    static constexpr std::int64_t kSurround = 4;

    // Canvas hooks: nothing without a canvas.
    void CanvasRefresh();
    void CanvasUpdate();
    void CanvasUndoSave(const QString& name);
    void DiscardClick();

    // --- type lists -----------------------------------------------------------
    std::int64_t AddStyle(const fw::Ref<Style>& style);
    // A new type of these values, its font list resolved to the first
    // installed font (AppSettings().EnsureFont).
    void AddStyle(const QString& name, std::int64_t form, std::int64_t decoration, const QString& font,
                  fw::Color textColour, std::int64_t size, std::int64_t state, fw::Color frameColour,
                  fw::Color fillColour, std::int64_t pensize, fw::Color headColour, std::int64_t marginh,
                  std::int64_t marginv, std::int64_t margini, const QString& ext);
    std::int64_t AddLinkStyle(const fw::Ref<LinkStyle>& style);
    void AddLinkStyle(const QString& name, std::int64_t headtyp, std::int64_t headdec, std::int64_t tailtyp,
                      std::int64_t taildec, std::int64_t linetyp, std::int64_t linedec, fw::Color headColour,
                      fw::Color tailColour, fw::Color lineColour, fw::Color centreColour);
    void AddLinkStyle(const QString& name, std::int64_t code, fw::Color lineColour, fw::Color headColour);
    std::int64_t AddMarkStyle(const fw::Ref<MarkStyle>& style);
    void AddMarkStyle(const QString& name, fw::Color colour, fw::Color fillColour);

    // The first type of the name (ignoring case); else the type at the
    // fallback, null for a negative fallback.
    fw::Ref<Style> FindStyle(const QString& name, std::int64_t fallback) const;
    std::int64_t FindStyleN(const QString& name, std::int64_t fallback) const;
    fw::Ref<LinkStyle> FindLinkStyle(const QString& name, std::int64_t fallback) const;
    std::int64_t FindLinkStyleN(const QString& name, std::int64_t fallback) const;
    std::int64_t FindMarkStyleN(const QString& name, std::int64_t fallback) const;
    // The node type of a type word: a new blank type for a negative index
    // (or a net without node types), else index AND 255 clamped to the list.
    fw::Ref<Style> GetStyle(std::int64_t index) const;
    // The listed type GetStyle gives, without taking a reference to it; null
    // where GetStyle makes a blank one.
    const Style* ListedStyle(std::int64_t index) const;
    // The link type at the index; type 0 when the index is outside the list,
    // a blank type for a net without link types.
    fw::Ref<LinkStyle> GetLinkStyle(std::int64_t index) const;
    // The mark type at the index; null (no mark) outside the list.
    fw::Ref<MarkStyle> GetMarkStyle(std::int64_t index) const;
    // The first link type made from the old code; -1.
    std::int64_t GetLinkStyleIfExists(std::int64_t code) const;
    // Sets wrap of the type of that name, if any.
    void setStyleWrap(const QString& name, bool wrap);
    // Colour part (value >> 8) of node type (value AND 255).
    fw::Color GetStyleColor(std::int64_t value) const;
    // The mark colour of a mark word's type, its fill colour in `fill`;
    // black and white for a type outside the list.
    fw::Color GetMarkColors(std::int64_t mark, fw::Color& fill) const;
    // White while the background is off.
    fw::Color GetBackColor() const;
    fw::Color BackColor() const { return mBackColor; }
    void SetBackColor(fw::Color colour) { mBackColor = colour; }
    QStringList GetStyleNamesNodes() const;
    QStringList GetStyleNamesLines() const;
    QStringList GetStyleNamesMarks() const;
    // Name to index; a later type of the same name wins.
    fw::Ref<fw::Dictionary> MakeStylesDictionary() const;
    // The first node type whose ext lists the extension, else the last that
    // lists "*"; -1.
    std::int64_t FindExtension(const QString& extension) const;

    // --- default and logic type sets ------------------------------------------
    void AddDefaults();
    void AddDefaultStyles();
    void AddDefaultLinks();
    void AddDefaultMarks();
    void AddDefaultMarks1();

    // --- deleting, transferring, copying and sorting types ----------------------
    void DeleteStyle(std::int64_t index, bool repaint);
    void DeleteStyleNodes(std::int64_t index, bool repaint);
    void DeleteLinkStyle(std::int64_t index, bool repaint);
    void DeleteMarkColor(std::int64_t index, bool repaint);
    // Takes over the other net's look and types; this net's types of other
    // names follow them, and every item is re-typed by name. True when the
    // net's text changed (its look, a type's record, an item's type, mark or
    // size), found without writing the net out. With `asItStood`, the net's
    // whole text as it stood before (Encode(false, false)) is written into it
    // on the way, in the pass the transfer makes over the nodes anyway, when
    // the transfer changes the net; it is left empty when not. The
    // net's own rectangle is left its extent, as SurroundRect(nullptr,
    // false) leaves it. With `step` (parts of no nodes, MapParts), each node
    // and link the transfer changes is kept in it as it stood, in the same
    // pass.
    bool TransferStyles(Map& other, QString* asItStood = nullptr, MapParts* step = nullptr);
    // Changes node type `index` through `change` and lays its nodes out
    // again, then their links; true when the type has a node. A change that
    // would lay a node out past what a net can hold is refused with
    // NetException, the type and the nodes as they were. With `asItStood`,
    // the net's whole text as it stood before (Encode(false, false)) is
    // written into it in the same pass over the nodes. The net's own
    // rectangle is left its extent, as SurroundRect(nullptr, false) leaves it.
    // With `step`, each node the change resizes and each link whose ends
    // move is kept in it as it stood, in the same passes.
    bool ChangeNodeType(std::int64_t index, const std::function<void(Style&)>& change,
                        QString* asItStood = nullptr, MapParts* step = nullptr);
    void CopyStyles(const Map& other, const fw::Array<std::int64_t>& nodeTypes,
                    const fw::Array<std::int64_t>& linkTypes);
    void CopyStyles(const Map& other, bool samples, bool withLinks);
    void CopyLinkStyles(const Map& other);
    fw::Array<std::int64_t> AddMissingStyles(const Map& other, const QStringList& names, std::int64_t fallback);
    fw::Array<std::int64_t> AddMissingLinkStyles(const Map& other, const QStringList& names, std::int64_t fallback);
    // The type words of the nodes; the mark types of the marked nodes in `marks`.
    fw::Ref<fw::Dictionary> GetTypesNodes(fw::Ref<fw::Dictionary>& marks) const;
    fw::Ref<fw::Dictionary> GetTypesLinks() const;
    // Indices of the nodes whose type word is listed, smallest area first.
    fw::Array<std::int64_t> GetNodesByType(const fw::Array<std::int64_t>& types) const;
    fw::Array<std::int64_t> GetNodesByType(std::int64_t type) const;
    // order(k) is the new position of the type now at k.
    void SortNodeTypes(const fw::Array<std::int64_t>& order);
    void SortLinkTypes(const fw::Array<std::int64_t>& order);
    void SortMarkTypes(const fw::Array<std::int64_t>& order);
    // One sample node per node type, in balanced rows across the width.
    void MakeStyleNodes(std::int64_t width);
    // What a palette's samples were made from and came to, kept by their
    // owner between calls of the MakeStyleNodes below.
    struct StyleSamples {
        struct Sample {
            fw::Ref<Style> from;   // the net's type as it stood (its values)
            QString font;          // the installed font its font list resolved to
            bool grey = false;     // made while the type's colours read as greys
            fw::Ref<Style> style;  // the sample's own type
            fw::Ref<Node> node;
            std::int64_t ownWidth = 0, ownHeight = 0;     // the size it took alone
            std::int64_t boxWidth = -1, boxHeight = -1;   // the box it was then given
        };
        std::vector<Sample> samples;   // one a type, in the types' order
        std::int64_t width = -1;       // the width they were set across
    };
    // The net emptied and given the other net's look and its node types as
    // samples, one sample node each, as Empty, CopyStyles(types, true,
    // false) and MakeStyleNodes(width) give them. A type whose values and
    // resolved font are those a kept sample was made from takes that sample
    // instead of being laid out again, and its node keeps its layout while
    // the common box stays as it was; `kept` then holds the samples made.
    // False when every type and the width were as kept: the net then stands
    // as it was left (its look taken again), nodes, places and extent.
    bool MakeStyleNodes(const Map& types, std::int64_t width, StyleSamples& kept);
    void MakeStyleNodes1(std::int64_t unused);

    // --- nodes ------------------------------------------------------------------------
    fw::Ref<Node> AddNode(std::int64_t type, std::int64_t left, std::int64_t top, std::int64_t width,
                          std::int64_t height, const QString& label, const QString& note, std::uint32_t mark,
                          bool inval);
    fw::Ref<Node> AddNode(std::int64_t type, std::int64_t left, std::int64_t top, const QString& label);
    fw::Ref<Node> AddNode(const fw::Ref<fw::Dictionary>& properties, bool inval);
    // With its links (invalidated) and the groups above it.
    void RemoveNode(std::int64_t index, bool inval);
    void DeleteSelected();
    void DeleteSelected1();
    void SetNodeNote(std::int64_t index, const QString& note);
    void SetNodeMark(std::int64_t index, std::uint32_t mark, bool inval);
    void SetNodeSelect(std::int64_t index, std::int64_t sel, bool inval);
    // The front-most node under the point, its hit zone in `zone`. The
    // caller tells whether the Command (Ctrl) key is held: then the zone is 1.
    fw::Ref<Node> FindHitNode(std::int64_t x, std::int64_t y, std::int64_t& zone, bool commandKey = false);
    fw::Ref<Node> FindHitNode(std::int64_t x, std::int64_t y, bool commandKey = false);
    fw::Ref<Node> FindHit(std::int64_t x, std::int64_t y, std::int64_t& zone, bool commandKey = false) {
        return FindHitNode(x, y, zone, commandKey);
    }
    // Indices of the nodes strictly inside the node's box.
    fw::Array<std::int64_t> GetNodesWithin(const Node& node) const;
    // Each node's index in Nodes, gathered in one pass: whoever looks up the
    // ends of every link asks this instead of searching the list per end.
    QHash<const Node*, std::int64_t> NodeNumbers() const;

    // --- links ------------------------------------------------------------------------
    fw::Ref<Link> AddLink(const fw::Ref<Node>& start, const fw::Ref<Node>& end, std::int64_t type1,
                          std::int64_t type2, std::int64_t flags, const QString& label);
    // From a link record: start, end, "type [type2]", flags, label; made in
    // the reader's room when it gives one.
    fw::Ref<Link> AddLink(const QString& line, const QString& separator, fw::ObjectRoom* room = nullptr);
    void AddLine(std::int64_t start, std::int64_t end, const QString& typeName);
    std::int64_t LinkFind(const fw::Ref<Node>& a, const fw::Ref<Node>& b, bool& reversed) const;
    std::int64_t FindLinkx(const fw::Ref<Node>& a, const fw::Ref<Node>& b) const;
    // The link editor: makes, retypes, doubles up or removes the link
    // between A and B (type -1 removes).
    void LinkEdit(const fw::Ref<Node>& a, const fw::Ref<Node>& b, std::int64_t type, bool sameWay, bool repaint);
    void LinksToNodeRemove(const fw::Ref<Node>& node, bool repaint);
    void LinksBetweenRemove(const fw::Ref<Node>& a, const fw::Ref<Node>& b, bool repaint);
    void LinkRemovex(const fw::Ref<Node>& a, const fw::Ref<Node>& b, bool repaint);
    // Lays out again the links that meet the node. While a LinkUpdates is
    // open on the net it only notes the node (see there).
    void LinksToNodeUpdate(const Node& node, bool repaint);
    // The links that meet any of the nodes, each once, in the net's order.
    fw::Array<fw::Ref<Link>> LinksMeeting(const fw::Array<fw::Ref<Node>>& nodes) const;
    // Held by a command that moves or resizes many nodes: the links that meet
    // any node noted meanwhile are laid out once, in one pass over the links,
    // when the outermost one closes, not in a pass over every link for each
    // node. A link's ends depend on its two boxes alone, so laying it out
    // once between the final boxes gives what laying it out after each move
    // gave. Code inside one must not read the links of the nodes it moves.
    class LinkUpdates {
    public:
        explicit LinkUpdates(Map& net);
        // The same for the net of a node or chart, which may have none: then
        // nothing is held.
        explicit LinkUpdates(Map* net);
        ~LinkUpdates();
        LinkUpdates(const LinkUpdates&) = delete;
        LinkUpdates& operator=(const LinkUpdates&) = delete;

    private:
        friend class Map;
        Map* net_;
        bool outermost_;
        // Each node noted, with whether its areas are to be repainted.
        std::vector<std::pair<const Node*, bool>> noted_;
    };
    void LinksInval(std::int64_t a, std::int64_t b);
    void SetLinkShow(std::int64_t index, bool show);
    bool LinksManaged() const;
    fw::Ref<fw::Dictionary> GetLinkDirectory() const;
    std::int64_t GetLinkMaxLength() const;
    void CalcLinks(bool invalidate);

    // --- old link codes -----------------------------------------------------------------
    std::int64_t GetLinkStyleByDec(std::int64_t code);
    QString FixOldLink(const QString& line, const QString& delimiter, std::int64_t version);
    void AddLinkOld(const QString& line, const QString& delimiter);

    // --- groups ---------------------------------------------------------------------------
    fw::Ref<NodeGroup> AddGroup(const fw::Array<fw::Ref<Node>>& nodes, const fw::Array<fw::Ref<NodeGroup>>& groups);
    fw::Ref<NodeGroup> AddGroup(const fw::Array<fw::Ref<Node>>& nodes);
    // From a group record: member positions, TAB, sub-group positions.
    fw::Ref<NodeGroup> AddGroup(const QString& line, const QString& delimiter);
    // The group and every group above it leave the net, dissolved.
    void RemoveGroup(const fw::Ref<NodeGroup>& group);
    // One group of the net's outermost units; answers its position.
    std::int64_t GroupAll();

    // --- selection --------------------------------------------------------------------------
    bool AnySelected() const;
    bool AllSelected() const;
    fw::Array<std::int64_t> GetSelectedN() const;
    fw::Array<fw::Ref<Node>> GetSelectedNodes(const fw::Ref<Node>& except) const;
    // The selected ungrouped nodes, and the outermost groups of the selected
    // grouped ones (each once).
    void GetSelected(fw::Array<fw::Ref<Node>>& nodes, fw::Array<fw::Ref<NodeGroup>>& groups) const;
    QString SelectedStr() const;
    QString GetDragStr() const;
    void SetSelectAll(std::int64_t sel, bool inval);
    void SetSelectIn(const cRect& rect, std::int64_t sel);
    NodesDrag MakeDrag() const;

    // --- layering ----------------------------------------------------------------------------
    std::int64_t NodesGetFront() const;
    std::int64_t NodesLastBack() const { return NodesGetFront() - 1; }
    void NodesSend(const fw::Ref<Node>& node, const QString& command);
    void NodesBackFront(bool toBack);
    void NodesBackwardForward(bool backward);
    void NodesBackFrontLayer(bool toBack);
    void NodeFrontSelectx(const fw::Ref<Node>& node);
    void NodeBackSelectx(const fw::Ref<Node>& node);

    // --- pictures, charts and files ------------------------------------------------------------
    fw::Ref<NodePicture> AddPicture(const QImage& picture, const QString& fid, std::int64_t type, bool inval);
    fw::Ref<NodeGraph> AddGraph(const fw::Ref<Graph>& chart, std::int64_t type, bool inval);
    fw::Ref<Node> AddFileNode(const fw::FolderItem& file);
    bool PicturesEmbed();

    // --- link levels ---------------------------------------------------------------------------
    void LinkSetLevel(float level);
    void LinkUp();
    void LinkDown();
    QString LinkLevel() const;
    QString LinkLevelStr(std::int64_t selector) const;
    QString LinkLevelStr(bool& canDown, bool& canUp) const;
    void SetupCutOffNode();
    // The node SetupCutOffNode would make the cut-off node; none when the
    // net has one already or needs none.
    fw::Ref<Node> CutoffNodeToChoose() const;
    void CutoffNodeToBottom();

    // --- painting (MapPaint.cpp, LinkPaint.cpp) ---------------------------------------------
    // Paints the whole net, a net point (x, y) at (x - xOffset, y - yOffset):
    // the background over width × height, the leading run of nodes flagged
    // `back`, the links, the other nodes, the drag figure (TempRect) and, in
    // mode 0 with mPrinter, the page outlines. Mode 0 the screen, 1 paper and
    // pictures, 2 the selection only. The type colours are greys for the
    // duration when the net is black and white. A repaint of part of a
    // window names that part (`exposed`, in painted coordinates): only what
    // meets it is drawn.
    void PaintMap(fw::Graphics& g, std::int64_t mode, std::int64_t width, std::int64_t height, std::int64_t xOffset,
                  std::int64_t yOffset, const QRect& exposed = QRect());
    // The page outlines over the net's extent, for pages pageWidth × pageHeight.
    void PaintPrinter(fw::Graphics& g, std::int64_t xOffset, std::int64_t yOffset, std::int64_t pageWidth,
                      std::int64_t pageHeight);
    // The links from linkbase on, then their label nodes; links that cannot
    // reach the painted area (or the exposed part of it) are left out.
    void PaintLinks(fw::Graphics& g, bool selectedOnly, std::int64_t width, std::int64_t height,
                    std::int64_t xOffset, std::int64_t yOffset, const QRect& exposed = QRect());
    // The part of the painted area (0, 0, width, height) what is drawn must
    // meet: all of it, or the part of it exposed; no size (nothing is left
    // out) when the area has none.
    static QRect PaintedPart(std::int64_t width, std::int64_t height, const QRect& exposed);
    // --- pasting ----------------------------------------------------------------------------------
    // Merges the pasted net into this one; a pasted net whose indices do not
    // add up, or whose types would overfill a list, is refused with a
    // NetException before anything changes.
    void PasteMap(Map& pasted);
    void PasteFixNodes(Map& pasted, fw::Array<std::int64_t>& styleMap, fw::Array<std::int64_t>& markMap);
    void PasteFixLinks(Map& pasted, fw::Array<std::int64_t>& linkMap);

    // --- enclosures -------------------------------------------------------------------------------
    fw::Ref<Node> AddEnclosureNode(std::int64_t type, const cRect& rect, const QString& label, const QString& note,
                                   std::uint32_t mark);
    fw::Ref<Node> AddEnclosureNode(const QString& typeName, const cRect& rect, const QString& label,
                                   const QString& note, std::uint32_t mark);
    void MoveEnclosure(std::int64_t dx, std::int64_t dy, const fw::Ref<Node>& enclosure, bool inval);

    // --- the net text: written in version 9, read in 9, 8, 7, 6 and 3 ----------------
    // The whole net as text (MapWrite.cpp). With `selectedOnly` and some
    // node selected only the selected nodes and what lies between them; with
    // `shiftToOrigin` positions are moved so the nodes' centre is at 0, 0.
    // Changes only the nodes' and groups' temp (their written index or -1).
    QString Encode(bool selectedOnly, bool shiftToOrigin);
    // The text Encode(false, false) gives, handed to `put` a run of records
    // at a time, so that a large net's text is never held whole (the kept
    // copy, Save): the pieces one after the other are Encode's text.
    void EncodeInPieces(const std::function<void(QStringView)>& put);
    // The whole net's text as Encode(false, false) writes it, written in step
    // with a pass over the nodes: the constructor writes everything before
    // the first node's record, nodes(from, to) the records of a run of
    // nodes (every node, in order), finish() the links and groups. An edit
    // that visits every node writes each record before it changes that
    // node, so the text of the net as it stood costs no pass over the nodes
    // of its own. Each part is written as the net stands then: what an edit
    // changes must change only after its part was written (the look and
    // types after the constructor, a node after its record, the links and
    // groups after finish()). Between records the text holds room not yet
    // written: it holds just what was written again after finish() or once
    // the writer is gone, however its pass ended.
    class WholeText {
    public:
        // How many whole texts of any net were begun, so that a test tells
        // that an edit, its step and its undo wrote none.
        static inline std::atomic<std::uint64_t> begun{0};
        // Without `reserve`, no room is set aside for the whole text: one
        // handed out in pieces (handOver) holds only a piece at a time.
        WholeText(Map& net, QString& out, std::int64_t dx = 0, std::int64_t dy = 0, bool reserve = true);
        ~WholeText();
        WholeText(const WholeText&) = delete;
        WholeText& operator=(const WholeText&) = delete;
        // Numbers nodes from to to - 1 as the text's nodes (their temp) and
        // writes their records, in one loop: a pass that changes nodes
        // writes a few ahead of the node it changes.
        void nodes(qsizetype from, qsizetype to);
        // With `selectedOnly` the links as Encode(true, …) writes them
        // without a selection: from the net's link base on.
        void finish(bool selectedOnly = false);
        // Hands what is written so far to `put` and lets it go from the text.
        void handOver(const std::function<void(QStringView)>& put);

    private:
        // Plain records are written straight into the text's room, between
        // at_ and end_, and the text sized to them only by settle().
        void open(qsizetype room);
        void settle();

        Map& net_;
        QString& out_;
        std::int64_t dx_, dy_;
        char16_t* at_ = nullptr;
        char16_t* end_ = nullptr;
    };
    // The text EncodeInPieces hands on, written a part at a time, so that a
    // large net's copy is taken across turns of the event loop: each
    // writeSome writes runs of records until the clock
    // (fw::Clock::microseconds) is past the time given, handing each run to
    // `put`, and answers true once the whole text has been handed on. The
    // net must not change between parts (whoever takes the parts tells by
    // its changed mark, and starts again).
    class TextInParts {
    public:
        explicit TextInParts(Map& net);
        ~TextInParts();
        TextInParts(const TextInParts&) = delete;
        TextInParts& operator=(const TextInParts&) = delete;
        bool writeSome(double untilMicroseconds, const std::function<void(QStringView)>& put);

    private:
        enum class Stage { Head, Nodes, Links, Groups, Done };
        Map& net_;
        QString out_;
        std::unique_ptr<WholeText> text_;
        Stage stage_ = Stage::Head;
        qsizetype next_ = 0;
        std::int64_t groupsWritten_ = 0;
    };
    // Reads a net text of any known version into this net (MapRead.cpp).
    // False, with the reason in ReadError(), for a text that is not a net
    // or is damaged: every count is checked against the lines present and
    // every index against its list, and every node's position and size
    // against kMaxExtent. A read that fails leaves the net as it was.
    bool Decode(cText& text);
    bool Decode(const QString& text);
    // The sections of a text after its first line, by version; false with
    // ReadError() as Decode.
    bool Decode9(QString& text, const QString& delimiter);
    bool Decode8(QString& text, const QString& delimiter);
    bool Decode7(QString& text, const QString& delimiter);
    bool Decode6(QString& text, const QString& delimiter);
    bool Decode3(QString& text, const QString& delimiter);
    // Socionets of versions 6 and 7 lack the node type for link labels and
    // order their first types otherwise: puts "Link label" first, reorders
    // and renumbers the types, and makes the node at the index the cut-off
    // node. Nothing for a net whose links carry no labels.
    void FixSocionets(std::int64_t cutoffIndex);
    // Decode, then the net belongs to the text's file (not for a master).
    bool OpenText(cText& text);
    // A detached net read from the text (empty when it does not read; no file):
    // how a net's types are taken from a file dropped on the styles dialog.
    static fw::Ref<Map> New(cText& text);
    // A separate net of copies of the selected nodes (all of them when none
    // is selected), the links and groups between them and all the types.
    fw::Ref<Map> MakeSelectedMap();
    // Why the last Decode failed, one line; callers show it under
    // kReadErrorTitle.
    QString ReadError() const { return readError_; }
    // Whether the last Decode was given up as the user stopped the wait for
    // the disk of its linked pictures (it then raised WorkStopped).
    bool ReadStopped() const { return readStopped_; }
    static inline const QString kReadErrorTitle = QStringLiteral("Error in net data");
    // The largest net text read, in bytes of its file (characters of a text
    // from elsewhere): far above any real net, pictures embedded and all,
    // below one whose read would take gigabytes. A larger one is refused
    // unread with its size in words.
    static constexpr qint64 kMaxFileBytes = qint64(128) << 20;
    // The farthest a node's position or size read from a net text may reach,
    // in net units, so that no sum of coordinates overflows.
    static constexpr std::int64_t kMaxExtent = 1000000000;
    // Whether the node's position and size are all within ±kMaxExtent, so
    // that a net holding it reads back; a change of types that would lay a
    // node out past them is refused.
    static bool WithinExtents(const Node& node);
    // Refuses, with a NetException naming the field and the bound, a node
    // type whose pen size, margins or picture gap lie outside ±kMaxExtent:
    // the layout doubles them and adds them to a node's size, and past the
    // bound those sums could wrap. So too a type whose pen, decoration and
    // margins alone lay any node of it out past the bound, unused or not.
    // AddStyle checks every type it is given.
    static void CheckTypeSizes(const Style& type);
    // One "D" line: key, value (U+FFFD read as CR, U+FDD0 as TAB).
    void AddData(const QString& delimiter, const QString& line);
    // Stores the value when it differs from the one stored; true then.
    bool DataSetIfChanged(const QString& key, const fw::Variant& value);
    // One "T", "A" or "M" line appended as a type.
    void AddStyle(const QString& delimiter, const QString& line);
    void AddLinkStyle(const QString& delimiter, const QString& line);
    void AddMarkStyle(const QString& delimiter, const QString& line);

    // --- net files (MapFiles.cpp) ----------------------------------------------------
    // The application's recent-files list, told of every file written.
    static inline std::function<void(const fw::FolderItem&)> RecentUpdate;
    // Shows the net in a new net window titled with its file's name,
    // extension included, and answers the window; null when the net has no
    // file or no net window can be made.
    fw::Window* Open();
    static inline std::function<fw::Window*(Map&)> WindowOpener;
    // Has the canvas that shows the net add the scripts beside the net's
    // file to its script folders; nothing without a canvas.
    void AddLocalScripts();
    // Runs the net's last script ("LastScript") again: "InteractScript"
    // becomes "/name/" and the canvas's interaction script gets "Run".
    // Nothing without a canvas or a last script.
    void ScriptRunLast();
    // Writes the whole net into the file atomically (byte-order mark, net
    // text); a master copy has the example bit in the written text only.
    // False, writing nothing, for a net that would not open again; false
    // with the reason in `why` (when given) for a write that failed.
    bool SaveTo(const fw::FolderItem& file, bool master, QString* why = nullptr);
    // Why the net's text as it stands would be refused when read again (a
    // node moved or grown past kMaxExtent), in words; empty when it reads.
    QString WhyNotReadable() const;
    // Saves to the net's file, or asks for one (SaveAs). `title` is the
    // window's title, null without a window. A failed write, or a net that
    // would not open again, says so and leaves the net marked changed; true
    // when written.
    bool Save(QString* title);
    // Asks for a file and writes the net there. A plain save makes it the
    // net's file and the window's title, but only once written; a master
    // leaves the net's file, title, status and changed mark alone.
    bool SaveAs(QString* title, bool master);
    // "Creator" := name [TAB detail]; "File" := the files' identifiers, one a line.
    void AddCreator(const QString& name, const QString& detail, const fw::FolderItem& file1,
                    const fw::FolderItem& file2);
    // Rewrites the file identifiers in node notes and "File" for a net that
    // is to live in newFile.
    void FixFIDs(const fw::FolderItem& newFile);

    // --- export as text (MapExportSVG.cpp) -------------------------------------------------
    // Writes the net in the kind ("SVG", "RAW" or "PDF", ignoring case; any
    // other kind writes nothing) in drawing order: the leading back nodes, the
    // links from linkbase, their label nodes (indices Nodes.count() + k, so
    // no two groups share an id), the other nodes. With `selectedOnly` the
    // selection's copy (MakeSelectedMap) is written instead. Map::gBW holds
    // the net's BW for the export, also when the stream throws.
    void Export(OStream& stream, const QString& kind, bool selectedOnly);
    // The export as one text.
    QString ExportStr(const QString& kind, bool selectedOnly);
    // The SVG header without style sheet; nothing for other kinds.
    void ExportHeader(OStream& stream, const QString& kind) const;
    // The declaration, the root element of the net's width and height (at
    // least 1), the background rectangle when the background is on, and
    // with `styleSheet` the style rules of the types in use.
    void ExportHeaderSVG(OStream& stream, bool styleSheet) const;
    // "</svg>" for SVG; nothing for other kinds.
    void ExportTrailer(OStream& stream, const QString& kind) const;

    // --- the vector picture (MapO2D.cpp) ---------------------------------------------------
    // The net as a vector picture in net units, in drawing order: the
    // background rectangle when the background is on, the leading back nodes,
    // the links from linkbase, their label nodes, the other nodes. Map::gBW
    // holds the net's BW while it is built. A net of more units than
    // MapExport::kMaxVectorArea, or one that would draw more shapes than
    // MapExport::kMaxVectorShapes, raises NetException (before its shapes
    // are made, or as soon as they are too many).
    std::shared_ptr<fw::Group2D> O2D();

    // --- picture files (MapPictureFiles.cpp) ------------------------------------------------
    // The net, or only its selected nodes when asked and any is selected, as
    // an SVG document or a PDF picture of its own size. Without a file (a
    // null item) asks for one of the kind "Tavro svg Image" or "Tavro pdf
    // Image", proposing the name with ".svg" or ".pdf" where a print to PDF
    // proposes it (FileU::ProposedFile: beside `netFile`, the file of the net
    // shown, when there is one, else in Documents); false when cancelled.
    // The file is replaced whole; IOException when it cannot be written.
    // The net itself is not changed.
    bool SaveSVG(const fw::FolderItem& file, bool selectionOnly, const QString& name,
                 const fw::FolderItem& netFile = {});
    bool SavePDF(const fw::FolderItem& file, bool selectionOnly, const QString& name,
                 const fw::FolderItem& netFile = {});
    // The one-page PDF document SavePDF writes: the net, or its selected
    // nodes when asked and any is selected, painted on a page of their
    // surrounding rectangle, one net unit to the point.
    std::unique_ptr<fw::PdfDocument> MakePDF(bool selectionOnly);
    // The same as a picture of the kind "PNG" or "JPEG" drawn at the scale
    // (0, below 0 or not finite: at 1) ("Tavro png Image" or "Tavro jpg
    // Image", the name with ".png" or ".jpg"); IOException too for a net that gives no picture (no nodes, or
    // too large to hold). Any other kind asks for no file and writes none:
    // false, with the reason in `refusal` (empty when the user cancelled).
    bool SaveImage(const fw::FolderItem& file, bool selectionOnly, const QString& name, double scale,
                   const QString& kind, QString* refusal = nullptr, const fw::FolderItem& netFile = {});

    // --- script access by key (MapScript.cpp) ------------------------------------------
    // The script commands nGet…, nGetA, nGetAI, nGetA2I and nSet hand their
    // texts here with the context's store of named dictionaries (`vectors`,
    // the store of named vectors, is not used by nets). Any failure is raised
    // again, of its kind, with the message "nGet(arguments, …)" and so on.
    fw::Variant nGet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                     const fw::Ref<fw::Dictionary>& vectors);
    fw::Array<QString> nGetA(const fw::Array<fw::Variant>& args);
    fw::Array<std::int64_t> nGetAI(const fw::Array<fw::Variant>& args);
    // One row per link: start, end, first and second type, flags.
    fw::Array<std::array<std::int64_t, 5>> nGetA2I(const fw::Array<fw::Variant>& args);
    void nSet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
              const fw::Ref<fw::Dictionary>& vectors);
    fw::Array<QString> GetNodes() const;
    fw::Array<QString> GetNotes() const;
    fw::Array<QString> GetLinkLabels() const;
    fw::Array<std::int64_t> GetNodeTypes() const;
    fw::Array<std::int64_t> GetNodeMarks() const;
    fw::Array<std::array<std::int64_t, 5>> GetLinks() const;
    // The net window's label and note editors ("Label", "Note"), reached
    // through the hooks its window installs; "" and nothing without one.
    QString FieldRead(const QString& field) const;
    void FieldWrite(const QString& text, const QString& field);
    // What the net window installs: its editors' texts and showing a net in
    // a new window (true when it made one).
    static inline std::function<QString(const Map&, const QString&)> FieldReader;
    static inline std::function<void(Map&, const QString&, const QString&)> FieldWriter;
    static inline std::function<bool(Map&, const QString&)> WindowSetup;
    // The whole net as one dictionary, for scripts that nothing runs yet:
    // "Net" 0; with a canvas, "Window", "Width" and "Height"; each node's
    // entries with the suffix "." and its number; "N" and "L" the node and
    // link numbers joined by TABs. No link entries.
    void EncodeDictionaryx(const fw::Ref<fw::Dictionary>& into) const;
    // Takes ten texts and does nothing: "" whatever it is given.
    static QString SemNetCreate(const QString& a, const QString& b, const QString& c, const QString& d,
                                const QString& e, const QString& f, const QString& g, const QString& h,
                                const QString& i, const QString& j);
    // A developer listing: the node types, the nodes and the groups, each
    // counted under its heading (links are not listed).
    void DumpMap(OStream& stream) const;

    // The index of the first type of the name (ignoring case), else the fallback.
    template <class T>
    static std::int64_t FindType(const fw::Array<fw::Ref<T>>& list, const QString& name, std::int64_t fallback) {
        for (qsizetype i = 0; i < list.count(); ++i)
            if (fw::sameText(list[i]->name, name))
                return i;
        return fallback;
    }
    // For each type of `from`, the index of the first type of `to` of the
    // same name (ignoring case), or -1.
    template <class T>
    static fw::Array<std::int64_t> TypeMap(const fw::Array<fw::Ref<T>>& from, const fw::Array<fw::Ref<T>>& to) {
        const auto named = [](const fw::Array<fw::Ref<T>>& list) {
            fw::Array<fw::Ref<cNamed>> out;
            for (const fw::Ref<T>& t : list)
                out.append(t);
            return out;
        };
        return GeneralU::NameMap(named(from), named(to));
    }

private:
    friend class MapParts;
    friend class MapChange;
    // The head of the net's text (encodeHead) with the parts of the section
    // heads that the net holds (MapChange.cpp); whether the net's are those;
    // putting them into the net, its type lists read from the text first
    // (false, with the reader's reason, changing nothing, when they do not read).
    MapParts::HeadPart headPart() const;
    bool sameHead(const MapParts::HeadPart& head) const;
    bool putHead(const MapParts::HeadPart& head, QString& why);
    // The ungrouped nodes and the outermost groups (each once) of the nodes,
    // of the selected ones only when asked.
    void OutermostUnits(bool selectedOnly, fw::Array<fw::Ref<Node>>& nodes,
                        fw::Array<fw::Ref<NodeGroup>>& groups) const;
    void setBit(std::int64_t bit, bool on) { mStatus = on ? (mStatus | bit) : (mStatus & ~bit); }
    // The other net's background, back colour and black-and-white drawing.
    void copyLook(const Map& other);
    // Raises NetException when the list cannot take `adding` more types.
    static void checkRoom(qsizetype count, qsizetype adding, const char* kind);
    // The level value of link i's label.
    double levelOf(std::int64_t i) const;
    bool activeAt(std::int64_t i) const;
    void removeLinkAt(qsizetype i, bool repaint);
    // Removes every link the test holds for, in one pass, the others kept in
    // their order; with `repaint` the areas of those removed are repainted.
    void removeLinksIf(const std::function<bool(const Link&)>& remove, bool repaint);

    // The parts of the net's text (MapWrite.cpp): the first line, the data
    // and the type lists; the node section's head, with room set aside for
    // the records (none for a room below 0); the links and groups of the
    // nodes written, with `put` handed to it a run of records at a time.
    void encodeHead(QString& out) const;
    void encodeNodeHead(QString& out, std::int64_t written, std::int64_t backCount, std::int64_t cutoffIndex,
                        qsizetype room) const;
    void encodeTail(QString& out, bool selectedOnly, bool selectionMode,
                    const std::function<void(QStringView)>* put = nullptr);
    // The tail's sections in runs: the link section's head (answering the
    // first link written), the links from `first` on (all of them, or in
    // pieces a run of some so many units; answers where the run ended), the
    // group section's head, the groups from `first` on, numbered from
    // `written` (in pieces until the text holds some so many units).
    qsizetype encodeLinkHead(QString& out, bool selectedOnly) const;
    qsizetype encodeLinks(QString& out, qsizetype first, bool selectionMode, bool inPieces) const;
    void encodeGroupHead(QString& out, bool selectionMode) const;
    qsizetype encodeGroups(QString& out, qsizetype first, bool selectionMode, std::int64_t& written, bool inPieces);

    // Runs a reader: false, with its reason in readError_, when it raises.
    bool reading(const std::function<void()>& read);
    // Versions 6 and 7 differ only in their nodes (and 6 has no link or mark types).
    bool readSocionetVersion(QString& text, const QString& delimiter, std::int64_t version,
                             const std::function<void(QString& line)>& readNodes);
    // The "L" section; links of versions before 8 are rewritten first. The
    // links are made in `room`, reserved for them there.
    void readLinks(QString& line, QString& text, const QString& delimiter, std::int64_t version,
                   fw::ObjectRoom& room);
    // The charts ("R" records) of versions 6 to 8, inserted at `at` (-1 appends).
    void readCharts(QString& line, QString& text, const QString& delimiter, qsizetype at);
    // The check every reader ends with: node and link types within their lists.
    void checkIndices() const;
    // Every node's position and size within ±kMaxExtent.
    void checkExtents() const;
    // Says why, and true, when the net would not open again once saved.
    bool refusesUnreadableSave() const;
    // Decode without putting the net back when it fails.
    // size: the text's length as read (its bytes, else its characters).
    bool decodeVersions(cText& source, qint64& size);
    // The linked pictures of the nodes read, looked for beside the net's
    // file and read in one job (FileU::ReadPictures), then their nodes'
    // fields read; raises WorkStopped, ReadStopped() then true, once the
    // wait for them was stopped.
    void readLinkedPictures(std::vector<LinkedPicture>& pictures);
    QString readError_;
    bool readStopped_ = false;
    // The shapes of the texts the net drew (labels, type names, link labels
    // and chart texts), so that a repaint draws them from their glyphs; a
    // changed label or font is shaped anew, and the store starts afresh when
    // it holds far more texts than the net shows.
    fw::ShapedTexts shapes_;
    std::uint64_t savedState_ = NewSavedState();
    std::int64_t movedX_ = 0, movedY_ = 0;
    static std::uint64_t NewSavedState();

    fw::WeakRef<MapView> wrMapCanvas_;
    fw::WeakRef<Node> wrCutoffNode_;
    // The outermost LinkUpdates open on the net, if any.
    LinkUpdates* linkUpdates_ = nullptr;
    // Where the links that meet each node stand in Links, so that laying out
    // a node's links takes as many steps as it has links, not a pass over
    // every link of the net. Built when first asked; a link appended through
    // AddLink joins it; any other change of Links (a removal, a new list, a
    // list grown behind the net's back) shows in its count or storage, or
    // calls linksChanged_, and the index is built afresh when next asked.
    // A copied net builds its own.
    struct LinkIndex {
        QHash<const Node*, std::vector<qsizetype>> at;
        qsizetype count = -1;  // Links.count() it was last brought up to; -1: none
        const void* storage = nullptr;
        LinkIndex() = default;
        LinkIndex(const LinkIndex&) {}
        LinkIndex& operator=(const LinkIndex&) {
            count = -1;
            return *this;
        }
    };
    mutable LinkIndex linkIndex_;
    bool linkIndexCurrent_() const;
    // The positions in Links of the links with node as an end, ascending.
    const std::vector<qsizetype>& linksAt_(const Node& node) const;
    // Appends the link to Links; the index takes it in, if it was current.
    fw::Ref<Link> appendLink_(fw::Ref<Link> link);
    // Link i joins the index (whose count and storage its caller sets).
    void indexLink_(qsizetype i) const;
    void linksChanged_() { linkIndex_.count = -1; }
};

} // namespace tv
