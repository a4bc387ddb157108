// The net text reader: the first line names the version; version 9 is read
// here, older versions by their own readers. A damaged text answers false
// with the reason in words (ReadError), never a crash or a hang: a section's
// count is checked against the lines that follow before anything is read,
// and every node, group, type and mark index against its list.
#include <utility>

#include <QImage>
#include <QScopeGuard>

#include "framework/core/Codecs.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/ObjectRoom.h"
#include "framework/core/TextScan.h"
#include "framework/core/TextMetrics.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/NetTextReading.h"
#include "net/NodeGraph.h"
#include "net/NodeGroup.h"
#include "net/NodePicture.h"
#include "util/cText.h"
#include "util/FileU.h"
#include "util/GeneralUColours.h"
#include "util/RecordColour.h"
#include "util/GeneralUConstants.h"
#include "util/KeptWorkStore.h"
#include "util/Settings.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"

namespace tv {

using nettext::fail;
using nettext::nextLine;
using nettext::number;
using nettext::sectionCount;

// --- node records -------------------------------------------------------------------

namespace {

// A refused read of a text this long has the heap's free pages given back.
constexpr qsizetype kLargeRefusedRead = qsizetype(16) << 20;

// A label or note field as the record keeps it: line ends put back and the
// text cleaned. Most hold neither an escaped line end nor a tab: one look at
// the characters, one copy. The line ends are put back in that copy, which
// is the field's own (StringU::EOLReinstateCR with no second copy).
QString textField(QStringView field) {
    // The characters that need no look of their own, passed eight at a step.
    static constexpr fw::PlainCharacters kPlain{0x20, 0xFFFF, {StringU::kEOLMark, 0, 0, 0}};
    bool marks = false, clean = true;
    for (const QChar c : field.sliced(fw::findNotPlain(field.utf16(), 0, field.size(), kPlain))) {
        // A TAB and a line feed are controls: most characters pass one test.
        if (c.unicode() >= 0x20 && c.unicode() != StringU::kEOLMark)
            continue;
        marks = marks || c == QChar(StringU::kEOLMark);
        clean = clean && c != u'\t' && c != u'\n';
    }
    QString text = field.toString();
    if (marks)
        text.replace(QChar(StringU::kEOLMark), QChar(u'\r'));
    return clean ? text : Node::CleanText(text);
}

} // namespace

void Node::ReadFields(const QString& line, const QString& delimiter, const Map* net) {
    // One splitter for every record, keeping its room.
    thread_local fw::Fields f;
    f.assign(line, delimiter);
    type = number(f, 1);
    mark = nettext::hexWord(f.view(2));
    left = number(f, 3);
    top = number(f, 4);
    width = number(f, 5);
    height = number(f, 6);
    active = 1;
    label = textField(f.view(7));
    note = textField(f.view(8));
    sel = 0;
    temp = -1;
    if (net)
        CalcRect(*net);
    else
        CalcRect();
}

fw::Ref<Node> Node::FromLine(const fw::Ref<Map>& net, const QString& line, const QString& delimiter,
                             fw::ObjectRoom* room) {
    auto n = room ? room->make<Node>(net, 0) : fw::Ref<Node>::make(net, 0);
    n->ReadFields(line, delimiter, net.get());
    return n;
}

namespace {

// A net from elsewhere must not read the user's disk: a linked picture is
// looked for only in the folder of the file given and below it, by its path
// relative to the file (a path with ".." or leading outside never resolves),
// or at its recorded place when that lies inside the folder. Nothing is
// searched. Looked at through fw::looks (on the worker of the pictures'
// read, by its child).
fw::FolderItem pictureBeside(const QString& identifier, const fw::FolderItem& netFile) {
    const fw::FolderItem home = netFile.parent();
    const QString blank = QStringLiteral(" ");
    const QString url = fw::nthField(identifier, blank, 1);
    const QString relative = fw::nthField(identifier, blank, 2);
    QStringList path;
    if (!relative.isEmpty())
        for (const QString& segment : relative.split(QLatin1Char('/')))
            path.append(fw::decodeURLComponent(segment));
    path.append(fw::decodeURLComponent(url.mid(url.lastIndexOf(QLatin1Char('/')) + 1)));
    fw::FolderItem file = FileU::GetFile(path.join(QLatin1Char('/')), home, false);
    if (file.isNull()) {
        const fw::FolderItem recorded = fw::FolderItem::fromUrl(url);
        if (!recorded.isNull() && fw::looks::exists(recorded.nativePath()) &&
            !fw::looks::isFolder(recorded.nativePath()) && FileU::IsInside(recorded, home))
            file = recorded;
    }
    return file;
}

// Where a net's linked pictures are looked for: its file, and for a kept
// copy of unsaved work the file it was kept from.
struct PictureHomes {
    fw::FolderItem file;
    fw::FolderItem keptFrom;
    bool kept = false;
};

// A linked picture beside the net's file; when found, the identifier is
// rewritten for the place it was found. For a kept copy of unsaved work,
// whose identifiers were made for the file it was kept from, beside that
// file too, or at its recorded place (the window showed it there), the
// identifier left as it is.
FileU::PictureRead pictureFile(const QString& identifier, const PictureHomes& net) {
    if (net.file.isNull() || !fw::beginsWith(identifier, QStringLiteral("file://")))
        return {{}, identifier, {}, {}};
    if (const fw::FolderItem file = pictureBeside(identifier, net.file); !file.isNull())
        return {file, FileU::GetFIDLooked(file, net.file), {}, {}};
    if (!net.keptFrom.isNull())
        if (const fw::FolderItem file = pictureBeside(identifier, net.keptFrom); !file.isNull())
            return {file, identifier, {}, {}};
    // What the window the copy was kept of showed, at its recorded place.
    if (net.kept) {
        const fw::FolderItem recorded = fw::FolderItem::fromUrl(fw::nthField(identifier, QStringLiteral(" "), 1));
        if (!recorded.isNull() && fw::looks::exists(recorded.nativePath()) &&
            !fw::looks::isFolder(recorded.nativePath()))
            return {recorded, identifier, {}, {}};
    }
    return {{}, identifier, {}, {}};
}

} // namespace

fw::Ref<NodePicture> NodePicture::FromRecord(const fw::Ref<Map>& net, QString& line, QString& text,
                                             const QString& delimiter, std::vector<LinkedPicture>& later) {
    auto n = fw::Ref<NodePicture>::make(net, 0);
    n->mDel = delimiter;
    n->mFID = nextLine(text);
    const fw::Fields reference(n->mFID, delimiter);
    const QStringView embedded = reference.view(2);
    if (embedded.isEmpty() && !net->itsFile.isNull() && fw::beginsWith(n->mFID, QStringLiteral("file://"))) {
        later.push_back({n, line.mid(1)});
        line = nextLine(text);
        return n;
    }
    // Base64 takes four characters for three bytes.
    if (!embedded.isEmpty() && embedded.size() / 4 * 3 <= kEmbedLimit)
        n->mPicture = QImage::fromData(fw::decodeBase64(embedded.toString()));
    if (!n->mPicture.isNull())
        n->mRect = cRect(0, 0, n->mPicture.width(), n->mPicture.height(), 1);
    n->ReadFields(line.mid(1), delimiter);
    line = nextLine(text);
    return n;
}

void Map::readLinkedPictures(std::vector<LinkedPicture>& pictures) {
    if (pictures.empty())
        return;
    QStringList identifiers;
    for (const LinkedPicture& p : pictures)
        identifiers << p.node->mFID;
    const PictureHomes homes{itsFile, itsKeptFrom, itsKept};
    // Under the open's box: the pictures' disk is the net's own most often.
    std::optional<std::vector<FileU::PictureRead>> reads =
        FileU::ReadPictures(QStringLiteral("Opening \u201C%1\u201D\u2026").arg(itsFile.name()), identifiers.size(),
                            [identifiers, homes](qsizetype i) { return pictureFile(identifiers[i], homes); });
    if (!reads || reads->size() != pictures.size()) {
        readStopped_ = true;
        throw WorkStopped{};
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        NodePicture& n = *pictures[i].node;
        FileU::PictureRead& read = (*reads)[i];
        n.mPicture = std::exchange(read.picture, {});
        if (!n.mPicture.isNull())
            n.mRect = cRect(0, 0, n.mPicture.width(), n.mPicture.height(), 1);
        n.ReadFields(pictures[i].fields, n.mDel);
        if (read.identifier != n.mFID) {
            n.mFID = read.identifier;
            XChanged = true;
        }
    }
}

fw::Ref<NodeGraph> NodeGraph::FromRecord(const fw::Ref<Map>& net, QString& line, QString& text,
                                         const QString& delimiter) {
    const QString nodeLine = line.mid(1);
    line = nextLine(text);
    // Without its rectangle record the chart would take the next record for it.
    if (!line.startsWith(QLatin1Char('R')))
        fail(QStringLiteral("a chart node has no rectangle record"));
    auto n = fw::Ref<NodeGraph>::make(net, 0);
    n->mGraph = Graph::Constructor(net, line, text, delimiter, {});
    n->ReadFields(nodeLine, delimiter);
    return n;
}

// --- net data and type adders -----------------------------------------------------------

void Map::AddData(const QString& delimiter, const QString& line) {
    const fw::Fields f(line, delimiter);
    setData(StringU::EOLTABReinstateCR(f.text(1)), StringU::EOLTABReinstateCR(f.text(2)));
}

bool Map::DataSetIfChanged(const QString& key, const fw::Variant& value) {
    const fw::Variant stored = mData->lookup(key, fw::Variant());
    if (mData->hasKey(key) && stored.toString() == value.toString())
        return false;
    if (!mData->hasKey(key) && (value.toString().isEmpty() || value.toString() == QStringLiteral("0")))
        return false;
    setData(key, value);
    return true;
}

void Map::AddStyle(const QString& delimiter, const QString& line) { AddStyle(Style::FromRecord(delimiter, line)); }

void Map::AddLinkStyle(const QString& delimiter, const QString& line) {
    AddLinkStyle(LinkStyle::FromRecord(delimiter, line));
}

void Map::AddMarkStyle(const QString& delimiter, const QString& line) {
    AddMarkStyle(MarkStyle::FromRecord(delimiter, line));
}

// --- reading ---------------------------------------------------------------------------------

namespace {

// A source made for one read of a text: the reader cuts its lines from the
// front of the text it is handed, which copies a text that anything else
// still holds. This source hands over the text it settled (its line ends
// made one CR) rather than sharing it, so the caller's text is copied at
// most once, by the settling or by the first cut, never by both.
class HandedText final : public cText {
public:
    explicit HandedText(const QString& text) : cText(text), text_(std::move(Data)) { holdText(QString()); }
    // A text taken from a source of a file (cText::TakeText), already
    // settled there and held nowhere else: taken as it is, neither copied
    // nor scanned again.
    HandedText(QString text, const fw::FolderItem& from) : text_(std::move(text)) {
        holdText(QString());
        file = from;
    }
    QString GetData() const override { return std::exchange(text_, QString()); }

private:
    mutable QString text_;
};

} // namespace

bool Map::Decode(const QString& text) {
    HandedText source(text);
    return Decode(source);
}

fw::Ref<Map> Map::New(cText& text) {
    auto net = New();
    net->Decode(text);
    return net;
}

fw::Ref<Map> Map::MakeSelectedMap() {
    auto net = New();
    net->Decode(Encode(true, false));
    return net;
}

bool Map::OpenText(cText& text) {
    // A file's text is handed over to the reader (whose first cut would
    // copy a text its source still holds), and made again from the file's
    // bytes when it is no net, for the plain text shown in its place.
    if (text.HoldsRawBytes()) {
        HandedText source(text.TakeText(), text.file);
        const bool read = Decode(source);
        text.file = source.file;   // a master opens as a new net
        if (!read) {
            text.MakeTextAgain();
            return false;
        }
    } else if (!Decode(text)) {
        return false;
    }
    itsFile = text.file;
    itsFileNote = itsFile.isNull() ? FileU::FileNote() : text.fileNote;
    return true;
}

namespace {

// What a read changes in a net, kept to put back when the read fails.
struct KeptNet {
    explicit KeptNet(Map& net)
        : nodes(net.Nodes), styles(net.Styles), links(net.Links), linkStyles(net.LinkStyles),
          markStyles(net.MarkStyles), groups(net.Groups), data(net.mData ? net.mData->clone() : net.mData),
          back(net.mBackColor), status(net.mStatus), linkbase(net.linkbase), changed(net.XChanged),
          file(net.itsFile), rect(net), cutoff(net.CutoffNode()) {}
    void restore(Map& net) const {
        net.Nodes = nodes;
        net.Styles = styles;
        net.Links = links;
        net.LinkStyles = linkStyles;
        net.MarkStyles = markStyles;
        net.Groups = groups;
        net.mData = data;
        net.mBackColor = back;
        net.mStatus = status;
        net.linkbase = linkbase;
        net.XChanged = changed;
        static_cast<cRect&>(net) = rect;
        net.setCutoffNode(cutoff);
    }
    fw::Array<fw::Ref<Node>> nodes;
    fw::Array<fw::Ref<Style>> styles;
    fw::Array<fw::Ref<Link>> links;
    fw::Array<fw::Ref<LinkStyle>> linkStyles;
    fw::Array<fw::Ref<MarkStyle>> markStyles;
    fw::Array<fw::Ref<NodeGroup>> groups;
    fw::Ref<fw::Dictionary> data;
    fw::Color back;
    std::int64_t status;
    std::int64_t linkbase;
    bool changed;
    fw::FolderItem file;
    cRect rect;
    fw::Ref<Node> cutoff;
};

} // namespace

bool Map::Decode(cText& source) {
    const KeptNet kept(*this);
    // Every node's label is measured as it is read, in the few fonts of the
    // net's types.
    const fw::MeasuringManyTexts labels;
    const fw::FolderItem sourceFile = source.file;
    // Linked pictures are looked for beside the file being read, or beside
    // the net itself when the text comes from elsewhere (an undo step).
    if (!sourceFile.isNull()) {
        itsFile = sourceFile;
        const KeptWorkStore store(AppSettings().FDoc);
        itsKeptFrom = store.KeptFrom(sourceFile);
        itsKept = store.IsKept(sourceFile);
    }
    // Taken by the read: a source that hands its text over has none after.
    qint64 size = 0;
    bool read = false;
    {
        // A refused read, a read stopped by the listener of a long open and
        // one that failed on its way out (memory, a fault of the reader)
        // leave the net as it was.
        const auto putBack = qScopeGuard([&] {
            itsFile = kept.file;
            if (read)
                return;
            kept.restore(*this);
            source.file = sourceFile;
        });
        read = decodeVersions(source, size);
    }
    // What the refused read made is freed; its pages go back too.
    if (!read && size > kLargeRefusedRead)
        fw::giveBackFreedMemory();
    return read;
}

bool Map::decodeVersions(cText& source, qint64& size) {
    readError_.clear();
    readStopped_ = false;
    // Taken once: a source may hand its text over rather than share it.
    QString text = source.GetData();
    size = source.RawSize() == 0 ? qint64(text.size()) : qint64(source.RawSize());
    if (size > kMaxFileBytes) {
        readError_ = QStringLiteral("the net is too large to read (%1 bytes; at most %2)").arg(size).arg(kMaxFileBytes);
        return false;
    }
    const QString first = nextLine(text);
    const QString delimiter = first.left(1);
    const fw::Fields head(first, delimiter);
    if (head.view(2) != QStringLiteral("C")) {
        readError_ = QStringLiteral("the text is not a net (its first line names none)");
        return false;
    }
    const std::int64_t version = number(head, 3);
    if (version > 5) {
        mStatus = number(head, 6);
        if (Example()) {
            // A master opens as a new net of its own.
            source.file = fw::FolderItem();
            XChanged = true;
        }
        SetBackColor(GeneralU::ColField(head.text(4)));
        switch (version) {
        case 6:
            return Decode6(text, delimiter);
        case 7:
            return Decode7(text, delimiter);
        case 8:
            return Decode8(text, delimiter);
        case 9:
            return Decode9(text, delimiter);
        default:
            break;
        }
    } else if (version == 3) {
        const bool read = Decode3(text, delimiter);
        AddDefaults();
        return read && reading([this] { checkIndices(); });
    } else if (version == 4) {
        AddDefaults();
    }
    readError_ = QStringLiteral("nets of version %1 are not read by this program").arg(version);
    return false;
}

bool Map::reading(const std::function<void()>& read) {
    readError_.clear();
    try {
        read();
    } catch (const fw::RuntimeException& e) {
        readError_ = e.message();
        return false;
    }
    return true;
}

namespace nettext {

void readDataAndTypes(Map& net, QString& line, QString& text, const QString& delimiter, bool withData,
                      bool withLinkAndMarkTypes) {
    if (withData)
        readSection(line, text, QLatin1Char('D'), delimiter, "net data", false,
                    [&](const QString& item, std::int64_t) { net.AddData(delimiter, item); });
    readSection(line, text, QLatin1Char('T'), delimiter, "node type", true,
                [&](const QString& item, std::int64_t) { net.AddStyle(delimiter, item); });
    if (!withLinkAndMarkTypes)
        return;
    readSection(line, text, QLatin1Char('A'), delimiter, "link type", true,
                [&](const QString& item, std::int64_t) { net.AddLinkStyle(delimiter, item); });
    readSection(line, text, QLatin1Char('M'), delimiter, "mark type", true,
                [&](const QString& item, std::int64_t) { net.AddMarkStyle(delimiter, item); });
}

} // namespace nettext

bool Map::Decode9(QString& text, const QString& delimiter) {
    const fw::Ref<Map> net = self();
    return reading([&] {
        QString line = nextLine(text);
        nettext::readDataAndTypes(*this, line, text, delimiter, true, true);

        const std::int64_t n = sectionCount(line, QLatin1Char('N'), delimiter, text, "node", true);
        const fw::Fields nodeHead(line, delimiter);
        const std::int64_t backCount = number(nodeHead, 3);
        const QString cutoffField = nodeHead.text(4);
        line = nextLine(text);
        // The count is checked against the lines that follow: the list is
        // made once at its size, not grown and copied as the nodes come, and
        // the plain nodes and then the links are made side by side in room
        // taken for them all.
        Nodes.list().reserve(Nodes.count() + n);
        fw::ObjectRoom room;
        room.reserve(fw::ObjectRoom::bytesFor<Node>(std::size_t(n)));
        // The linked pictures, read together once the nodes are.
        std::vector<LinkedPicture> linked;
        {
            // Plain node records are read where they stand in the text; a
            // picture or a chart takes its lines from the text itself, which
            // first loses those read.
            nettext::LineCuts cuts(text);
            // The record to read: `line`, or the one last cut when `cutting`.
            bool cutting = false;
            QStringView cut;
            for (std::int64_t i = 0; i < n; ++i) {
                const QStringView record = cutting ? cut : QStringView(line);
                fw::Ref<Node> node;
                if (record.startsWith(QLatin1Char('P')) || record.startsWith(QLatin1Char('G'))) {
                    if (cutting) {
                        line = cut.toString();
                        cuts.sync();
                        cutting = false;
                    }
                    if (line.startsWith(QLatin1Char('P')))
                        node = NodePicture::FromRecord(net, line, text, delimiter, linked);
                    else
                        node = NodeGraph::FromRecord(net, line, text, delimiter);
                } else {
                    node = Node::FromLine(net, nettext::onLine(record), delimiter, &room);
                    cut = cuts.next();
                    cutting = true;
                }
                node->back = i < backCount;
                Nodes.append(node);
                WorkProgress::report(WorkProgress::Stage::Reading, i, n);
            }
            if (cutting)
                line = cut.toString();
        }
        readLinkedPictures(linked);
        if (!cutoffField.isEmpty()) {
            const std::int64_t cutoff = fw::toInt64(fw::val(cutoffField));
            if (cutoff >= Nodes.count())
                fail(QStringLiteral("the cut-off node %1 is not among the net's %2")
                         .arg(cutoff)
                         .arg(nettext::nodesStr(Nodes.count())));
            if (cutoff >= 0)
                setCutoffNode(Nodes[cutoff]);
        }

        readLinks(line, text, delimiter, 9, room);

        nettext::readSection(line, text, QLatin1Char('G'), delimiter, "group", false,
                             [&](const QString& item, std::int64_t i) {
                                 try {
                                     AddGroup(item, delimiter);
                                 } catch (const fw::OutOfBoundsException&) {
                                     fail(QStringLiteral("group %1 names a node or group the net does not have").arg(i));
                                 } catch (const NetException& e) {
                                     fail(QStringLiteral("group %1: %2").arg(i).arg(e.message()));
                                 }
                             });
        // An "X" line of attached blocks, or anything else, may follow: nothing reads it.

        checkIndices();
        SurroundRectNormal();
        SetupCutOffNode();
    });
}

void Map::readLinks(QString& line, QString& text, const QString& delimiter, std::int64_t version,
                    fw::ObjectRoom& room) {
    if (line.startsWith(QLatin1Char('L')))
        linkbase = number(fw::Fields(line, delimiter), 3);
    // As readSection reads it, each record where it stands in the text.
    const std::int64_t n = sectionCount(line, QLatin1Char('L'), delimiter, text, "link", true);
    Links.list().reserve(Links.count() + n);
    room.reserve(fw::ObjectRoom::bytesFor<Link>(std::size_t(n)));
    {
        nettext::LineCuts cuts(text);
        for (std::int64_t i = 0; i < n; ++i) {
            const QString item = nettext::onLine(cuts.next());
            try {
                AddLink(version < 8 ? FixOldLink(item, delimiter, version) : item, delimiter, &room);
            } catch (const fw::OutOfBoundsException&) {
                nettext::failLinkEnd(i, Nodes.count());
            }
            WorkProgress::report(WorkProgress::Stage::Composing, i, n);
        }
    }
    line = nextLine(text);
}

bool Map::WithinExtents(const Node& n) {
    for (const std::int64_t v : {n.left, n.top, n.width, n.height})
        if (v < -kMaxExtent || v > kMaxExtent)
            return false;
    return true;
}

void Map::CheckTypeSizes(const Style& t) {
    const struct {
        std::int64_t value;
        const char* field;
    } sizes[] = {{t.pensize, "pen size"},
                 {t.marginh, "horizontal margin"},
                 {t.marginv, "vertical margin"},
                 {t.margini, "picture gap"}};
    for (const auto& s : sizes)
        if (s.value < -kMaxExtent || s.value > kMaxExtent)
            fail(QStringLiteral("node type \u201C%1\u201D has a %2 of %3, beyond the \u00B1%4 units a net can hold")
                     .arg(t.name, QString::fromLatin1(s.field))
                     .arg(s.value)
                     .arg(kMaxExtent));
    // What the layout gives every node of the type before any label or
    // picture: the pen on both sides (an enclosure's always, others' where
    // framed), the decoration's rim, and for all but an enclosure both
    // margins. A type that already lays an empty node out past the bound
    // would make every node given it a net that does not read back.
    const bool enclosure = t.form == Style::Enclosure;
    std::int64_t fx = 0, fy = 0;
    t.FrameInsets(fx, fy);
    const std::int64_t pen = t.pensize;
    const struct {
        std::int64_t extent;
        const char* dimension;
        const char* margin;
        std::int64_t marginValue;
    } extents[] = {
        {enclosure ? std::max<std::int64_t>(10, 4 + 2 * pen) : 2 * (t.marginh + fx), "wide", "horizontal margin",
         t.marginh},
        {enclosure ? 8 + 2 * pen : 2 * (t.marginv + fy), "high", "vertical margin", t.marginv},
    };
    for (const auto& e : extents) {
        if (e.extent <= kMaxExtent)
            continue;
        const QString from = enclosure ? QString()
                                       : QStringLiteral("a %1 of %2 and ")
                                             .arg(QString::fromLatin1(e.margin))
                                             .arg(e.marginValue);
        fail(QStringLiteral("node type \u201C%1\u201D lays every node out at least %2 units %3, from %4a pen "
                            "size of %5, beyond the %6 units a net can hold")
                 .arg(t.name)
                 .arg(e.extent)
                 .arg(QString::fromLatin1(e.dimension), from)
                 .arg(t.pensize)
                 .arg(kMaxExtent));
    }
}

void Map::checkExtents() const {
    for (qsizetype i = 0; i < Nodes.count(); ++i) {
        const Node& n = *Nodes[i];
        if (!WithinExtents(n))
            fail(QStringLiteral("node %1 lies at %2, %3 with size %4 x %5, beyond the %6 units a net can hold")
                     .arg(i)
                     .arg(n.left)
                     .arg(n.top)
                     .arg(n.width)
                     .arg(n.height)
                     .arg(kMaxExtent));
    }
}

void Map::checkIndices() const {
    checkExtents();
    for (qsizetype i = 0; i < Nodes.count(); ++i) {
        const Node& n = *Nodes[i];
        if (n.type < -1 || (n.type >= 0 && (n.type & 255) >= Styles.count()))
            fail(QStringLiteral("node %1 has node type %2, but the net has %3").arg(i).arg(n.type & 255).arg(Styles.count()));
    }
    for (qsizetype i = 0; i < Links.count(); ++i) {
        const Link& l = *Links[i];
        const bool firstOk = l.type[0] >= 0 && l.type[0] < LinkStyles.count();
        const bool secondOk = l.type[1] == -1 || (l.type[1] >= 0 && l.type[1] < LinkStyles.count());
        if (!firstOk || !secondOk)
            fail(QStringLiteral("link %1 has a link type the net does not have (%2 link types)")
                     .arg(i)
                     .arg(LinkStyles.count()));
    }
}

} // namespace tv
