// The default type set of ordinary nets and the logic-net type set.
#include "net/Map.h"
#include "net/MapU.h"
#include "util/Settings.h"

namespace tv {

namespace {

fw::Color rgb(int r, int g, int b) { return fw::rgb(r, g, b); }

// One node type of a set; margins are 0 in both sets.
struct NodeRow {
    // The rows of the tables are filled by position, so the order of these fields must match them.
    // Swapping two fields of the same type would compile and quietly mix up their values.
    const char* name;
    std::int64_t form, decoration, size, state;
    fw::Color text, frame, fill;
    std::int64_t pensize;
    fw::Color head;
    const char* ext;
};

struct MarkRow {
    // Filled by position as well: the mark's own colour comes first, then its fill.
    const char* name;
    fw::Color colour, fill;
};

// Goes through the AddStyle overload that takes plain values, so the font is passed through
// EnsureFont for every row. Rows are appended in table order, which fixes their indices.
void addNodeRows(Map& net, const QString& font, std::initializer_list<NodeRow> rows) {
    for (const NodeRow& r : rows)
        net.AddStyle(QString::fromLatin1(r.name), r.form, r.decoration, font, r.text, r.size, r.state, r.frame,
                     r.fill, r.pensize, r.head, 0, 0, 0, QString::fromLatin1(r.ext));
}

void addMarkRows(Map& net, std::initializer_list<MarkRow> rows) {
    for (const MarkRow& r : rows)
        net.AddMarkStyle(QString::fromLatin1(r.name), r.colour, r.fill);
}

void addFirstMarkSet(Map& net) {
    addMarkRows(net, {{"Highlight", rgb(0, 128, 0), rgb(221, 255, 221)},
                      {"Mark", rgb(0, 0, 255), rgb(255, 221, 221)},
                      {"Note", rgb(255, 0, 0), rgb(255, 221, 221)}});
}

} // namespace

// The node types come before the marks, because AddDefaultMarks looks at the node types to choose
// its set. Each step fills only an empty list, so a net that already has types keeps them and a
// second call adds nothing.
void Map::AddDefaults() {
    AddDefaultStyles();
    AddDefaultLinks();
    AddDefaultMarks();
}

void Map::AddDefaultStyles() {
    if (!Styles.isEmpty())
        return;
    const fw::Color grey = rgb(51, 51, 51);
    // A row's position becomes the index that type words refer to, so a row inserted in the middle
    // would shift the meaning of the types behind it. The last field serves FindExtension: in this
    // list "pdf" finds index 9, and an extension no row names falls to "File" at index 6 through
    // its "*".
    addNodeRows(*this, AppSettings().Font,
                {{"Idea", 2, 0, 9, 0, rgb(0, 138, 0), rgb(0, 138, 0), rgb(216, 255, 255), 1, rgb(0, 138, 0), ""},
                 {"Example", 0, 0, 9, 0, rgb(99, 0, 0), rgb(99, 0, 0), rgb(216, 255, 255), 1, rgb(99, 0, 0), ""},
                 {"Link", 0, 0, 9, 20, rgb(0, 0, 255), rgb(0, 0, 0), rgb(255, 255, 255), 0, rgb(0, 0, 255), ""},
                 {"Group", 3, 0, 9, 0, rgb(177, 0, 0), rgb(177, 0, 0), rgb(255, 238, 238), 1, rgb(177, 0, 0), ""},
                 {"Note", 1, 0, 9, 0, rgb(0, 0, 128), rgb(0, 0, 128), rgb(240, 240, 240), 1, rgb(0, 0, 128), ""},
                 {"Title", 0, 0, 14, 20, rgb(0, 8, 0), rgb(0, 0, 128), rgb(240, 240, 240), 0, rgb(0, 0, 128), ""},
                 {"File", 0, 1, 9, 521, grey, rgb(79, 79, 79), rgb(232, 232, 232), 1, rgb(140, 140, 140), "*"},
                 {"Grid", 0, 1, 9, 521, grey, rgb(231, 165, 34), rgb(255, 229, 178), 1, rgb(172, 119, 12), "tgrid"},
                 {"Net", 0, 1, 9, 521, grey, rgb(255, 0, 0), rgb(255, 220, 220), 1, rgb(190, 0, 0), "tnet"},
                 {"Acrobat", 0, 1, 9, 521, grey, rgb(255, 0, 0), rgb(254, 200, 255), 1, rgb(254, 0, 0), "pdf"},
                 {"Word", 0, 1, 9, 521, grey, rgb(0, 0, 255), rgb(188, 228, 255), 1, rgb(0, 0, 157), "doc"},
                 {"Excel", 0, 1, 9, 521, grey, rgb(0, 138, 0), rgb(216, 255, 255), 1, rgb(0, 138, 0), "xls"}});
}

// One style is enough for every link to be drawn, as GetLinkStyle falls back to index 0 for
// numbers that are not in the list.
void Map::AddDefaultLinks() {
    if (LinkStyles.isEmpty())
        AddLinkStyle(QStringLiteral("Arrow"), 1, rgb(0, 0, 0), rgb(0, 0, 0));
}

void Map::AddDefaultMarks() {
    if (!MarkStyles.isEmpty())
        return;
    // A node type named "Any" decides between the sets: a net that has it gets the five marks
    // below, any other net the first set. The types from AddDefaultStyles contain no "Any", so a
    // net filled by AddDefaults from empty gets the first set.
    if (FindStyleN(QStringLiteral("Any"), -1) < 0) {
        addFirstMarkSet(*this);
        return;
    }
    addMarkRows(*this, {{"Asserted", rgb(0, 128, 0), rgb(221, 255, 221)},
                        {"Relevant", rgb(0, 0, 255), rgb(221, 221, 255)},
                        {"Opposite", rgb(255, 0, 0), rgb(255, 221, 221)},
                        {"Irrelevant", rgb(0, 0, 0), rgb(192, 192, 192)},
                        {"Consequence", rgb(0, 255, 255), rgb(221, 255, 255)}});
}

// Uses the first set without looking for the "Any" type, unlike AddDefaultMarks.
void Map::AddDefaultMarks1() {
    if (MarkStyles.isEmpty())
        addFirstMarkSet(*this);
}

namespace MapU {

// Appends without testing whether the lists are empty, so it is meant for a fresh net: there
// "Concept" gets index 0, while a second call would add every type again.
void AddLogicStyles(Map& net) {
    const fw::Color black = rgb(0, 0, 0), white = rgb(255, 255, 255), red = rgb(177, 0, 0);
    // The state shared by the seven types from "collection" to "set". It is derived from
    // MapHeadLeft, so a change of that constant carries over to them.
    const std::int64_t enclosure = MapHeadLeft + 8;
    addNodeRows(net, QStringLiteral("Arial"),
                {{"Concept", 2, 0, 9, 0, black, black, white, 1, black, ""},
                 {"collection", 3, 0, 9, enclosure, black, black, white, 1, red, ""},
                 {"frame", 3, 0, 9, enclosure, black, black, white, 1, red, ""},
                 {"context", 3, 0, 9, enclosure, black, black, white, 1, red, ""},
                 {"construct", 3, 0, 9, enclosure, black, black, white, 1, rgb(0, 138, 0), ""},
                 {"cases", 3, 0, 9, enclosure, black, black, white, 1, red, ""},
                 {"rules", 3, 0, 9, enclosure, black, black, white, 1, red, ""},
                 {"set", 3, 0, 9, enclosure, black, black, white, 1, red, ""},
                 {"Title", 0, 0, 11, 20, black, black, white, 1, black, ""},
                 {"Note", 0, 0, 9, 20, black, black, white, 1, black, ""},
                 {"Grid", 0, 1, 9, 521, black, black, white, 1, rgb(172, 119, 12), "tgrid"}});
    // Added first, so in a fresh net this is link style 0, the one GetLinkStyle falls back to. The
    // nine rows below follow as 1 to 9.
    net.AddLinkStyle(QStringLiteral("includes"), 1, black, black);
    struct LinkRow {
        const char* name;
        std::int64_t headtyp, headdec, tailtyp, taildec, linetyp, linedec;
        fw::Color head, tail, line, centre;
    };
    const fw::Color green = rgb(0, 160, 0), blue = rgb(0, 0, 255), crimson = rgb(220, 0, 0),
                    purple = rgb(128, 0, 128);
    // The list type is spelled out because a loop over bare nested braces gives the compiler no
    // element type to deduce.
    for (const LinkRow& r : std::initializer_list<LinkRow>{
             {"Eqivalent", 1, 0, 1, 0, 1, 0, black, black, black, black},
             {"Excludes symmetric", 0, 0, 0, 0, 1, 1, green, green, green, green},
             {"Coexcludes symmetric", 0, 0, 0, 0, 1, 2, blue, blue, blue, blue},
             {"Negates symmetric", 0, 0, 0, 0, 1, 3, crimson, crimson, crimson, crimson},
             {"Conjunct includes", 2, 0, 0, 0, 1, 0, black, black, black, black},
             {"Conjunct excludes", 2, 1, 0, 0, 1, 0, green, green, green, green},
             {"Disjunct includes", 3, 0, 0, 0, 1, 0, black, black, black, black},
             {"Disjunct coexcludes", 3, 2, 0, 0, 1, 0, blue, blue, blue, blue},
             {"Prefer", 0, 0, 0, 0, 1, 6, green, green, purple, purple}})
        net.AddLinkStyle(QString::fromLatin1(r.name), r.headtyp, r.headdec, r.tailtyp, r.taildec, r.linetyp,
                         r.linedec, r.head, r.tail, r.line, r.centre);
    // The order matters here too, as marks refer to these styles by index: "Definition" is at 5 in
    // a fresh net, so GetMarkColors finds it for a mark of 1280, which is 5 * 256.
    addMarkRows(net, {{"Asserted", rgb(105, 56, 4), rgb(255, 205, 125)},
                      {"Included", black, rgb(166, 166, 166)},
                      {"Irrelevant", rgb(169, 169, 169), rgb(216, 216, 216)},
                      {"Excluded", green, rgb(174, 255, 157)},
                      {"Coexcluded", blue, rgb(183, 174, 252)},
                      {"Definition", rgb(255, 0, 0), white},
                      {"Necessary", rgb(255, 0, 0), rgb(255, 255, 0)},
                      {"Default", purple, rgb(255, 192, 255)}});
}

// For callers that want no window. The empty title keeps the other overload from opening one, and
// the local variable is there because that overload takes the pointer by reference.
fw::Ref<Map> MakeLogicMap() {
    fw::Window* window = nullptr;
    return MakeLogicMap(window, QString());
}

fw::Ref<Map> MakeLogicMap(fw::Window*& window, const QString& title) {
    // Cleared at once, so the caller does not see an old pointer if a later step throws.
    window = nullptr;
    fw::Ref<Map> net;
    // A window is tried only with a title and a NewWindow hook. The hook hands its net to the
    // callback, which adds the types and keeps a reference. The callback writes to a local
    // variable, so it has to run before NewWindow returns.
    if (!title.isEmpty() && Map::NewWindow)
        window = Map::NewWindow(title, [&net](Map& shown) {
            AddLogicStyles(shown);
            net = shown.self();
        });
    // Both parts are needed. If there is no window, or the callback gave no net, a net without a
    // window is made instead, and the window is reset so that it is not reported together with a
    // net it does not show.
    if (!window || !net) {
        window = nullptr;
        net = Map::New();
        AddLogicStyles(*net);
    }
    net->setData(QStringLiteral("LastScript"), QStringLiteral("CNet"));
    // Cleared last, so that the setup above does not leave the new net marked as changed.
    net->XChanged = false;
    return net;
}

} // namespace MapU

} // namespace tv
