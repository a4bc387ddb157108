#pragma once
// A net (concept map), as far as opening one in its window needs it so far:
// its file, its unsaved-changes mark, whether it is locked, its data values,
// its node count and emptying it. The net model fills in the rest, and with
// it the reading of net texts.
#include <cstdint>

#include <QString>

#include "framework/core/FolderItem.h"
#include "text/Style.h"

namespace tv {

class Map {
public:
    virtual ~Map() = default;

    // The file the net belongs to; null for none.
    fw::FolderItem itsFile;
    // Unsaved changes.
    bool XChanged = false;

    // A locked net answers the mouse and keys through its interaction script.
    virtual bool Locked() const = 0;
    // The data value under the key; "" when there is none.
    virtual QString Data(const QString& key) const = 0;
    // The file's name without extension; "" without a file.
    virtual QString GetFileName() const = 0;
    virtual std::int64_t CountNodes() const = 0;
    // Removes all nodes, links and groups; types and data values stay.
    virtual void EmptyMap() = 0;

    // Nets are painted in greys: text colours become their grey equivalents.
    // The one flag is the node types' (text/Style.h), which read it.
    static inline bool& gBW = gMapBW;
};

} // namespace tv
