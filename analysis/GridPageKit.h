#pragma once
// What the grid's analysis outputs for pages share (analysis/GridPage*.cpp):
// the selection bits of the flags, the TAB-joined result with the PNG bytes
// last, the note under a clicked point, and the picture file of the file
// forms.
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "framework/core/Ref.h"

namespace tv {
class Grid;
class Map;
}

namespace tv::GridPageKit {

// Bits 1 and 2: the order lists rebuilt from the selected (or all) items;
// they stay so.
void ApplySelection(Grid& grid, std::int64_t flags);
inline bool WeighElements(std::int64_t flags) { return (flags & 4) != 0; }
inline bool WeighConstructs(std::int64_t flags) { return (flags & 8) != 0; }

// The fields joined by TAB, then TAB and the picture's bytes.
QByteArray Joined(const QStringList& fields, const QByteArray& picture);
// Width and height of the net, as the first two fields.
QStringList Size(const Map& net);

// The note of the node at (x, y); "" when no node lies there.
QString NoteAt(Map& net, std::int64_t x, std::int64_t y);

// "<ticks>.png": the name a file form writes its picture under; never the
// same name twice in one run of the program.
QString TickName();
// Writes the net's picture (all nodes, scale 1) as PNG to `name` inside the
// folder `path` of the program folder `folder`; false when no file item can
// be made there. IOException when the file cannot be written.
bool WritePicture(Map& net, const QString& path, const QString& folder, const QString& name);

// Field n (from 1) of a comma-separated parameter, as a whole number.
std::int64_t ParamField(const QString& parameter, std::int64_t n);

// Empties the analysis net when the output is done, on every path.
class NetEmptier {
public:
    explicit NetEmptier(const fw::Ref<Map>& net) : net_(net) {}
    ~NetEmptier();
    NetEmptier(const NetEmptier&) = delete;
    NetEmptier& operator=(const NetEmptier&) = delete;

private:
    fw::Ref<Map> net_;
};

} // namespace tv::GridPageKit
