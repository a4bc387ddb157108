/*
 * Keeps a tree of menu items, searches and walks it, and turns shortcut texts into Qt key
 * sequences. Each child is held twice, in items_ for its order and as a QObject child for its
 * lifetime, so adding one sets its parent as well as listing it, and removing one deletes it as
 * well as unlisting it.
 */
#include "framework/gui/MenuItem.h"

#include <QStringList>

namespace fw {

// An empty text falls back to the name, so an item named "-" with no text is a separator.
MenuItem::MenuItem(const QString& name, const QString& text, const QString& shortcut)
    : name_(name), text_(text.isEmpty() ? name : text), shortcut_(shortcut) {}

QKeySequence MenuItem::keySequence() const {
    if (shortcut_.isEmpty())
        return {};
    return QKeySequence(qtShortcutText(shortcut_), QKeySequence::PortableText);
}

QString MenuItem::qtShortcutText(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(QLatin1Char('+'))) {
        const QString p = part.trimmed();
        const QString l = p.toLower();
        if (l == QLatin1String("cmd") || l == QLatin1String("command"))
            out << QStringLiteral("Ctrl");
        else if (l == QLatin1String("option") || l == QLatin1String("opt") || l == QLatin1String("alt"))
            out << QStringLiteral("Alt");
        else if (l == QLatin1String("control") || l == QLatin1String("ctrl"))
            out << QStringLiteral("Meta");
        else if (l == QLatin1String("shift"))
            out << QStringLiteral("Shift");
        else if (p.isEmpty() && !out.isEmpty())
            out << QStringLiteral("+");   // "Cmd++" names the plus key
        else
            out << p;
    }
    // "Cmd++" splits into "Cmd", "", "": keep one "+".
    while (out.size() > 1 && out.last() == QLatin1String("+") && out[out.size() - 2] == QLatin1String("+"))
        out.removeLast();
    return out.join(QLatin1Char('+'));
}

MenuItem* MenuItem::append(MenuItem* child) {
    child->setParent(this);
    items_.append(child);
    return child;
}

MenuItem* MenuItem::append(const QString& name, const QString& text, const QString& shortcut) {
    return append(new MenuItem(name, text, shortcut));
}

MenuItem* MenuItem::insert(int position, MenuItem* child) {
    child->setParent(this);
    // The clamp puts a child with a negative position first and one past the end last.
    items_.insert(std::clamp(position, 0, count()), child);
    return child;
}

void MenuItem::remove(int position) {
    if (position < 0 || position >= count())
        return;
    delete items_.takeAt(position);
}

void MenuItem::removeAll() {
    qDeleteAll(items_);
    items_.clear();
}

// An item is tested before its children, and its whole subtree before its next sibling; the item
// the search starts from is not tested.
MenuItem* MenuItem::find(const QString& name, int index) const {
    for (MenuItem* c : items_) {
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0 && (index < 0 || c->index_ == index))
            return c;
        if (MenuItem* f = c->find(name, index))
            return f;
    }
    return nullptr;
}

void MenuItem::forEach(const std::function<void(MenuItem&)>& f) {
    for (MenuItem* c : items_) {
        // f may change the item, but must not add to or remove from the list being walked.
        f(*c);
        c->forEach(f);
    }
}

} // namespace fw
