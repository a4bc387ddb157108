// A notice in words for a screen reader (fw::announce): an object of the
// notification role shows with the words as its name once the event being
// handled is done, under the widget it tells of, and goes with that widget;
// nothing is made while no client listens.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QCoreApplication>
#include <QWidget>

#include "framework/gui/Accessibility.h"

namespace {

struct Notice {
    QString words;
    QAccessible::Id id;
};

QList<Notice>& notices() {
    static QList<Notice> heard;
    return heard;
}

void hear(QAccessibleEvent* e) {
    QAccessibleInterface* i = e->accessibleInterface();
    if (e->type() == QAccessible::ObjectShow && i && i->role() == QAccessible::Notification)
        notices().append({i->text(QAccessible::Name), QAccessible::uniqueId(i)});
}

TEST(AnnounceTest, TheWordsShowAsANoticeOnceTheEventIsHandledAndGoWithTheirWidget) {
    notices().clear();
    auto* about = new QWidget;
    // Nobody listens: nothing is made, now or later.
    fw::announce(about, QStringLiteral("Node Sea made"));
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(hear);
    QCoreApplication::processEvents();
    EXPECT_TRUE(notices().isEmpty());

    fw::announce(about, QStringLiteral("Link made from Town to Hills, Arrow"));
    fw::announce(about, QString());
    EXPECT_TRUE(notices().isEmpty()) << "not while the event that made it is handled";
    QCoreApplication::processEvents();
    ASSERT_EQ(notices().size(), 1);
    EXPECT_EQ(notices()[0].words, QStringLiteral("Link made from Town to Hills, Arrow"));
    QAccessibleInterface* notice = QAccessible::accessibleInterface(notices()[0].id);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->parent(), QAccessible::queryAccessibleInterface(about));
    EXPECT_EQ(notice->childCount(), 0);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(about)->indexOfChild(notice), -1) << "no child a reader walks to";

    // A widget gone before its notice showed tells nothing; one gone after
    // takes its notices with it.
    fw::announce(about, QStringLiteral("Node Hills made"));
    const QAccessible::Id shown = notices()[0].id;
    delete about;
    QCoreApplication::processEvents();
    EXPECT_EQ(notices().size(), 1);
    EXPECT_EQ(QAccessible::accessibleInterface(shown), nullptr);
    QAccessible::installUpdateHandler(before);
    notices().clear();
}

} // namespace
