#pragma once
// The menu handlers a window, a control or the application registers, by
// menu item name with letter case ignored. A handler gets the item's index within its indexed set
// and answers whether it handled the item.
//
//   fw::MenuHandlers handlers;
//   handlers.add("EditUndo", [](int) { return true; });
//   handlers.has("editundo");          // true
//   handlers.handle("EditUndo", 0);    // true: the handler ran
#include <functional>
#include <utility>

#include <QHash>
#include <QString>

namespace fw {

class MenuHandlers {
public:
    // The slot is made empty and the handler moved into it: Qt's insert
    // copies the value into a slot it has already counted, and a copy that
    // fails for memory leaves the table holding a slot never made, which
    // its end then frees.
    void add(const QString& itemName, std::function<bool(int)> handler) {
        handlers_[itemName.toLower()] = std::move(handler);
    }
    bool has(const QString& itemName) const { return handlers_.contains(itemName.toLower()); }
    // False when no handler of that name is registered.
    bool handle(const QString& itemName, int index) const {
        const auto it = handlers_.constFind(itemName.toLower());
        return it != handlers_.constEnd() && (*it)(index);
    }
    void clear() { handlers_.clear(); }

private:
    QHash<QString, std::function<bool(int)>> handlers_;
};

} // namespace fw
