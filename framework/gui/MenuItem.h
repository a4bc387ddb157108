#pragma once
// A menu item of the menu bar or of a context menu. Every item has a name;
// items sharing a name form an indexed set whose handler receives the item's
// index. The text "-" makes a separator. Shortcuts are written as the system
// writes them ("Cmd+Shift+Z"): Cmd is Ctrl, Option is Alt, Control is Meta.
//
// Items that are not auto-enabled start disabled at every update; the
// EnableMenuItems events of the focused control, the window and the
// application enable them.
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace fw {

class MenuItem : public QObject {
public:
    explicit MenuItem(const QString& name, const QString& text = {}, const QString& shortcut = {});

    const QString& name() const { return name_; }
    const QString& text() const { return text_; }
    void setText(const QString& t) { text_ = t; }
    // A caption every menu update starts from, as enabling starts from
    // autoEnabled: the window at hand names its own step in it ("Undo
    // Typing") at each update, and one that names none shows this caption,
    // never what another window named before. Null (the default): the
    // caption stays as last set.
    const QString& standingText() const { return standingText_; }
    void setStandingText(const QString& t) {
        standingText_ = t;
        text_ = t;
    }
    const QString& shortcut() const { return shortcut_; }
    void setShortcut(const QString& s) { shortcut_ = s; }
    QKeySequence keySequence() const;
    bool isSeparator() const { return text_ == QLatin1String("-"); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool autoEnabled() const { return autoEnabled_; }
    void setAutoEnabled(bool on) { autoEnabled_ = on; }
    bool checked() const { return checked_; }
    void setChecked(bool on) { checked_ = on; }
    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    // Place in the indexed set of items sharing this name; -1 when not in one.
    int index() const { return index_; }
    void setIndex(int i) { index_ = i; }
    const QVariant& tag() const { return tag_; }
    void setTag(const QVariant& t) { tag_ = t; }

    MenuItem* parentItem() const { return dynamic_cast<MenuItem*>(parent()); }
    int count() const { return static_cast<int>(items_.size()); }
    MenuItem* item(int i) const { return items_.value(i); }
    const QList<MenuItem*>& items() const { return items_; }
    // Takes ownership; returns the item.
    MenuItem* append(MenuItem* child);
    MenuItem* append(const QString& name, const QString& text = {}, const QString& shortcut = {});
    MenuItem* insert(int position, MenuItem* child);
    // Deletes the child at position.
    void remove(int position);
    void removeAll();
    // The first item of that name (and index, -1: any) in this subtree, depth first.
    MenuItem* find(const QString& name, int index = -1) const;
    // Calls f for every item below this one, depth first.
    void forEach(const std::function<void(MenuItem&)>& f);

    // Maps a shortcut text of the system ("Cmd+Shift+Z") to Qt's ("Ctrl+Shift+Z").
    static QString qtShortcutText(const QString& text);

private:
    QString name_;
    QString text_;
    QString standingText_;
    QString shortcut_;
    bool enabled_ = true;
    bool autoEnabled_ = false;
    bool checked_ = false;
    bool visible_ = true;
    int index_ = -1;
    QVariant tag_;
    QList<MenuItem*> items_;
};

} // namespace fw
