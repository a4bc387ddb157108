// The order a window's controls read in, made in another order than they
// stand: rows top to bottom and each left to right, a column beside a tall
// control after it, a group's controls together, controls on one another
// in the order they were made.
#include <gtest/gtest.h>

#include <memory>

#include <QHash>
#include <QStringList>

#include "framework/gui/ContainerControl.h"
#include "framework/gui/ReadingOrder.h"
#include "framework/gui/TextField.h"

namespace {

// Describes one control to build. The order of a list of these is the order the controls are made
// in, which the tests deliberately set apart from the expected reading order.
struct ReadingPlace {
    const char* name;
    int x, y, w, h;
    // Null puts the control directly on the root. A named group has to come earlier in the list,
    // as it is looked up among those already made.
    const char* group = nullptr;   // the name of the group it stands in
};

// Builds the controls on a root that is never shown and returns the field names in reading order,
// joined by single spaces.
QString readingOf(const std::vector<ReadingPlace>& places) {
    QWidget root;
    root.resize(800, 600);
    QHash<QString, QWidget*> groups;
    // Fields only, in the order made; groups shape the result but their names never appear in it.
    QList<fw::Control*> made;
    for (const ReadingPlace& p : places) {
        QWidget* parent = p.group ? groups.value(QString::fromLatin1(p.group)) : &root;
        fw::Control* c = nullptr;
        // A leading capital G makes a group; any other name, "list" included, makes a text field.
        if (QString::fromLatin1(p.name).startsWith(QLatin1Char('G'))) {
            c = new fw::ContainerControl(parent, QString::fromLatin1(p.name));
            groups.insert(QString::fromLatin1(p.name), c);
        } else {
            c = new fw::TextField(parent, QString::fromLatin1(p.name));
            made.append(c);
        }
        c->setBounds(p.x, p.y, p.w, p.h);
    }
    QStringList names;
    for (fw::Control* c : fw::inReadingOrder(made, &root))
        names << c->name();
    return names.join(QLatin1Char(' '));
}

TEST(ReadingOrder, RowsTopToBottomEachLeftToRightGroupByGroup) {
    struct Row {
        const char* what;
        std::vector<ReadingPlace> places;
        const char* reads;
    };
    // In the second row, a and b cover y 10 to 31 and c starts at 30, yet b still reads before c.
    // In the sixth, "beside" at y 45 lies between g1 at 20 and g2 at 70 but waits for the whole
    // group. In the last, both groups have identical bounds, so only the order made can decide.
    const Row rows[] = {
        {"two rows made right to left, bottom to top",
         {{"d", 120, 40, 100, 22}, {"c", 10, 40, 100, 22}, {"b", 120, 10, 100, 22}, {"a", 10, 10, 100, 22}},
         "a b c d"},
        {"fields a pixel into the row below still end their row",
         {{"c", 10, 30, 100, 22}, {"b", 120, 10, 100, 22}, {"a", 10, 10, 100, 22}},
         "a b c"},
        {"a column of fields beside a tall list, the list first",
         {{"c", 120, 70, 100, 22}, {"b", 120, 40, 100, 22}, {"a", 120, 10, 100, 22}, {"list", 10, 10, 100, 90}},
         "list a b c"},
        {"labelled fields in rows beside a tall list at the right",
         {{"list", 240, 10, 100, 60}, {"b2", 120, 40, 100, 22}, {"a2", 10, 40, 100, 22}, {"b1", 120, 10, 100, 22},
          {"a1", 10, 10, 100, 22}},
         "a1 b1 a2 b2 list"},
        {"two groups side by side, the right one made first",
         {{"Gright", 300, 10, 200, 100}, {"r2", 310, 50, 100, 22, "Gright"}, {"r1", 310, 20, 100, 22, "Gright"},
          {"Gleft", 10, 10, 200, 100}, {"l2", 20, 50, 100, 22, "Gleft"}, {"l1", 20, 20, 100, 22, "Gleft"}},
         "l1 l2 r1 r2"},
        {"a group's fields stay together though a field beside it stands between them",
         {{"G", 10, 10, 200, 100}, {"g2", 20, 70, 100, 22, "G"}, {"g1", 20, 20, 100, 22, "G"},
          {"beside", 300, 45, 100, 22}},
         "g1 g2 beside"},
        {"pages on one another in the order they were made",
         {{"Gfirst", 10, 10, 300, 100}, {"f", 20, 20, 100, 22, "Gfirst"}, {"Gsecond", 10, 10, 300, 100},
          {"s", 20, 60, 100, 22, "Gsecond"}},
         "f s"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row gets a fresh root, so no control carries over to the next.
        EXPECT_EQ(readingOf(r.places).toStdString(), r.reads);
    }
}

} // namespace
