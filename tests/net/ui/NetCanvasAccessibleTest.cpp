// A net canvas as a screen reader reads it through Qt's accessibility: a
// list of the nodes and then the links, each node named by its label and
// described by its type, each link named by the nodes it joins and its
// type (after its label) and related to them; the node the keyboard goes
// to is announced with its index.
#include "NetCanvasKit.h"

#include <QAccessible>
#include <QAccessibleEvent>

#include "framework/gui/Accessibility.h"

#include "net/Link.h"
#include "text/Style.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

// The children the focus was said to go to.
std::vector<int>& heard() {
    static std::vector<int> children;
    return children;
}

class NetCanvasAccessible : public ThreeNodeNetTest {
protected:
    void SetUp() override {
        ThreeNodeNetTest::SetUp();
        // Beta to Gamma, labelled.
        net->LinkEdit(b, c, 0, false, false);
        net->Links[1]->label = QStringLiteral("leads\rto");
        canvas->FixChangedMap();
        ASSERT_NO_FATAL_FAILURE(activate());
    }
    void TearDown() override {
        fw::setAccessibleListener(nullptr);
        heard().clear();
        ThreeNodeNetTest::TearDown();
    }
    // An assistive client listens from now on: the focus events on a
    // child (a node announced) are heard.
    static void listen() {
        heard().clear();
        fw::setAccessibleListener([](QAccessibleEvent& e) {
            if (e.type() == QAccessible::Focus && e.child() >= 0)
                heard().push_back(e.child());
        });
    }
    QAccessibleInterface* list() const { return QAccessible::queryAccessibleInterface(canvas); }

};

TEST_F(NetCanvasAccessible, TheNodesAndLinksAreItemsOfAListWithTheirNamesAndDescriptions) {
    QAccessibleInterface* l = list();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->role(), QAccessible::List);
    EXPECT_FALSE(l->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(l->text(QAccessible::Description), QStringLiteral("3 nodes, 2 links"));
    EXPECT_TRUE(l->state().multiSelectable);
    ASSERT_EQ(l->childCount(), 5);
    const QString type = net->Styles[1]->name;
    const QString linkType = net->LinkStyles[0]->name;
    const struct {
        QString name;
        QString description;
    } rows[] = {{"Alpha", type},
                {"Beta", type},
                {"Gamma", type},
                // A reader says a list item's name: the ends and the type are in it.
                {"from Alpha to Beta, " + linkType, {}},
                {"leads to, from Beta to Gamma, " + linkType, {}}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name.toStdString());
        QAccessibleInterface* item = l->child(i);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isValid());
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), rows[i].name);
        EXPECT_EQ(item->text(QAccessible::Description), rows[i].description);
        EXPECT_EQ(item->parent(), l);
        EXPECT_EQ(l->indexOfChild(item), i);
        EXPECT_EQ(l->child(i), item) << "asked again, the same item";
    }
    // A node's item stands where the node is drawn, and is found there.
    const QRect box = l->child(0)->rect();
    EXPECT_EQ(box, QRect(canvas->mapToGlobal(QPoint(int(a->left - canvas->oriX), int(a->top - canvas->oriY))),
                         QSize(int(a->width), int(a->height))));
    const QPoint inside = canvas->mapToGlobal(middle(a));
    EXPECT_EQ(l->childAt(inside.x(), inside.y()), l->child(0));
}

TEST_F(NetCanvasAccessible, ALinkIsRelatedToTheNodeItStartsFromAndTheOneItGoesTo) {
    QAccessibleInterface* l = list();
    ASSERT_TRUE(l);
    for (const auto& [link, from, to] : {std::tuple{3, 0, 1}, std::tuple{4, 1, 2}}) {
        SCOPED_TRACE(link);
        const auto relations = l->child(link)->relations();
        ASSERT_EQ(relations.size(), 2);
        EXPECT_EQ(relations[0].first, l->child(from));
        EXPECT_EQ(relations[0].second, QAccessible::Controller);
        EXPECT_EQ(relations[1].first, l->child(to));
        EXPECT_EQ(relations[1].second, QAccessible::Controlled);
        EXPECT_EQ(l->child(link)->relations(QAccessible::Controlled).size(), 1);
    }
}

TEST_F(NetCanvasAccessible, TheStatesFollowTheSelectionAndTheKeyboard) {
    QAccessibleInterface* l = list();
    ASSERT_TRUE(l);
    QAccessibleInterface* alpha = l->child(0);
    QAccessibleInterface* beta = l->child(1);
    EXPECT_TRUE(alpha->state().selectable);
    EXPECT_TRUE(alpha->state().focusable);
    EXPECT_FALSE(alpha->state().selected);
    EXPECT_FALSE(alpha->state().focused);
    click(middle(a));
    EXPECT_TRUE(alpha->state().selected);
    EXPECT_TRUE(alpha->state().focused);
    EXPECT_EQ(l->focusChild(), alpha);
    key(Qt::Key_Right);
    EXPECT_FALSE(alpha->state().selected);
    EXPECT_FALSE(alpha->state().focused);
    EXPECT_TRUE(beta->state().selected);
    EXPECT_TRUE(beta->state().focused);
    EXPECT_EQ(l->focusChild(), beta);
    // While a link is chosen the focus is on its other end.
    key(Qt::Key_L, Qt::ControlModifier);
    key(Qt::Key_Down);
    EXPECT_EQ(l->focusChild(), l->child(2));
    EXPECT_TRUE(l->child(2)->state().focused);
    EXPECT_FALSE(beta->state().focused);
    key(Qt::Key_Escape);
    EXPECT_EQ(l->focusChild(), beta);

    // A node deleted: its item is no longer valid, and the list is shorter.
    key(Qt::Key_Delete);
    EXPECT_FALSE(beta->isValid());
    EXPECT_EQ(l->childCount(), 2);
    EXPECT_EQ(l->child(1)->text(QAccessible::Name), QStringLiteral("Gamma"));
    EXPECT_EQ(l->text(QAccessible::Description), QStringLiteral("2 nodes, 0 links"));
    key(Qt::Key_Right);   // nothing selected: the node nearest the view's middle
    key(Qt::Key_Delete);
    EXPECT_EQ(l->text(QAccessible::Description), QStringLiteral("1 node, 0 links"));
}

TEST_F(NetCanvasAccessible, TheNodeTheKeyboardGoesToIsAnnounced) {
    click(middle(a));
    key(Qt::Key_Right);
    listen();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int announced;   // -1: nothing
    } rows[] = {{Qt::Key_Left, {}, 0},
                {Qt::Key_Down, {}, 2},
                // The link's other end as the arrows choose it.
                {Qt::Key_L, Qt::ControlModifier, -1},
                {Qt::Key_Up, {}, 0},
                // Cancelled: back at the node the link was to start from.
                {Qt::Key_Escape, {}, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        heard().clear();
        key(r.key, r.mods);
        if (r.announced < 0) {
            EXPECT_TRUE(heard().empty());
            continue;
        }
        ASSERT_EQ(heard().size(), 1u);
        EXPECT_EQ(heard()[0], r.announced);
    }
    // The canvas taking the focus announces its node, after Qt has
    // announced the canvas itself.
    window->LabelField()->SetSelected();
    heard().clear();
    canvas->setFocus();
    QTRY_VERIFY(!heard().empty());
    EXPECT_EQ(heard().back(), 2);
}

} // namespace
