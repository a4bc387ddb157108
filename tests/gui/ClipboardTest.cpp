/*
 * Checks the framework's clipboard, drag and drop, URL opening and dialogs against what Qt itself
 * holds or delivers. The clipboard tests write through fw::Clipboard and read back through it or
 * through QApplication::clipboard(), which shows the MIME forms another program would find. That
 * clipboard is shared by the whole process and outlives a test, so a test sets or clears what its
 * checks start from. The drag tests turn a DragItem into QMimeData and back, or hand it to a
 * Canvas both directly and as Qt events. The dialog test queues its answers in TestHooks before it
 * makes the calls that use them up.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>

#include "GuiTestSupport.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/Desktop.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"

namespace {

TEST(ClipboardTest, RawTypesMapToFixedMimeTypesAndBack) {
    struct Row {
        // Four characters, blanks included: the one at the end of "RTF " belongs to the type and
        // has to come back from the MIME name.
        const char* type;
        const char* mime;
    };
    const Row rows[] = {
        {"TNET", "application/x-tavro-TNET"},
        {"FTCx", "application/x-tavro-FTCx"},
        {"RTF ", "text/rtf"},
        {"ab c", "application/x-tavro-ab_c"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // A blank inside a type cannot stand in the MIME name and becomes an underscore, so "ab c"
        // gives application/x-tavro-ab_c, and the way back turns the underscore into a blank
        // again. "RTF " has a standard name instead of one with the prefix.
        const QString mime = fw::Clipboard::mimeTypeForRawType(QString::fromLatin1(row.type));
        EXPECT_EQ(mime, QString::fromLatin1(row.mime));
        EXPECT_EQ(fw::Clipboard::rawTypeForMimeType(mime), QString::fromLatin1(row.type));
    }
    // A MIME type that stands for no raw type answers an empty string, so callers can go through a
    // foreign format list without an error.
    EXPECT_EQ(fw::Clipboard::rawTypeForMimeType(QStringLiteral("image/png")), QString());
}

TEST(ClipboardTest, TextAndRawDataLiveSideBySide) {
    fw::Clipboard::setText(QStringLiteral("node A"));
    // Added after the text, since addRawData joins what is already there; the checks below fail if
    // it replaces the text.
    fw::Clipboard::addRawData(QStringLiteral("TNET"), QByteArray("<net/>"));
    EXPECT_TRUE(fw::Clipboard::textAvailable());
    EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("node A"));
    EXPECT_TRUE(fw::Clipboard::rawDataAvailable(QStringLiteral("TNET")));
    EXPECT_EQ(fw::Clipboard::rawData(QStringLiteral("TNET")), QByteArray("<net/>"));
    EXPECT_FALSE(fw::Clipboard::rawDataAvailable(QStringLiteral("FTCx")));
}

TEST(ClipboardTest, SetContentReplacesEverythingAtOnce) {
    // Put there first so that the check after setContent can tell replacing from adding.
    fw::Clipboard::addRawData(QStringLiteral("TNET"), QByteArray("<net/>"));
    // Unequal sides, so that a picture read back with width and height exchanged fails the size
    // checks. A new QImage has undefined pixels until it is filled.
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    fw::Clipboard::setContent(QStringLiteral("a\nb"), picture, {{QStringLiteral("FTCx"), QByteArray("<root/>")}});
    EXPECT_FALSE(fw::Clipboard::rawDataAvailable(QStringLiteral("TNET")));
    EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("a\nb"));
    // The clipboard owns this object. It must not be deleted, nor used once the clipboard's
    // content is set again.
    const QMimeData* m = QApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->data(QStringLiteral("text/plain;charset=utf-8")), QByteArray("a\nb"));
    EXPECT_EQ(QImage::fromData(m->data(QStringLiteral("image/png")), "PNG").size(), QSize(3, 2));
    EXPECT_EQ(fw::Clipboard::rawData(QStringLiteral("FTCx")), QByteArray("<root/>"));
    EXPECT_EQ(fw::Clipboard::picture().size(), QSize(3, 2));
    // The forms are listed in the order they were given, whichever are made
    // only when read: the text, its UTF-8, the picture, then the raw data.
    const QStringList formats = m->formats();
    const auto at = [&](const char* f) { return formats.indexOf(QString::fromLatin1(f)); };
    // indexOf answers -1 for a missing form. Without this check a missing text/plain (-1) with the
    // UTF-8 form at 0 would pass the next line, as -1 + 1 is 0.
    ASSERT_GE(at("text/plain"), 0);
    EXPECT_EQ(at("text/plain;charset=utf-8"), at("text/plain") + 1);
    EXPECT_LT(at("text/plain;charset=utf-8"), at("image/png"));
    EXPECT_LT(at("image/png"), at("application/x-tavro-FTCx"));
}

// A picture set alone, raw data added to it, and both at once: every form
// offered reads back as bytes (Qt's own image form as PNG), the picture
// whole in each.
TEST(ClipboardTest, EveryFormOfAPictureReadsAsItsBytes) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const struct Row {
        const char* name;
        std::function<void()> put;
    } rows[] = {
        {"picture", [&] { fw::Clipboard::setPicture(picture); }},
        {"picture, then raw data added",
         [&] {
             fw::Clipboard::setPicture(picture);
             fw::Clipboard::addRawData(QStringLiteral("TNET"), QByteArray("<net/>"));
         }},
        {"all at once", [&] { fw::Clipboard::setContent(QString(), picture, {{QStringLiteral("TNET"), "<net/>"}}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Forms left by the row before would otherwise count for this one.
        fw::Clipboard::clear();
        row.put();
        const QMimeData* m = QApplication::clipboard()->mimeData();
        ASSERT_NE(m, nullptr);
        const QStringList formats = m->formats();
        // Checked before the loop, which would pass without testing anything if the list were
        // empty.
        EXPECT_TRUE(formats.contains(QStringLiteral("image/png")));
        EXPECT_TRUE(formats.contains(QStringLiteral("application/x-qt-image")));
        for (const QString& f : formats) {
            SCOPED_TRACE(qPrintable(f));
            const QByteArray bytes = m->data(f);
            // Whatever is not the raw data must decode as the picture. This also shows that the
            // null text given to setContent offers no text form: its bytes would decode to a null
            // image of size 0×0.
            if (f == fw::Clipboard::mimeTypeForRawType(QStringLiteral("TNET")))
                EXPECT_EQ(bytes, QByteArray("<net/>"));
            else
                EXPECT_EQ(QImage::fromData(bytes).size(), QSize(3, 2));
        }
        EXPECT_EQ(fw::Clipboard::picture().size(), QSize(3, 2));
    }
    // No picture, nothing offered.
    fw::Clipboard::setPicture(QImage());
    // The last row left a picture on the clipboard, so a null image has to take it away and not
    // merely be ignored.
    EXPECT_FALSE(fw::Clipboard::pictureAvailable());
}

TEST(ClipboardTest, RtfAndPicturesAreReadFromTheFormsOtherProgramsWrite) {
    // No delete follows, because setMimeData hands the object over to the clipboard.
    auto* m = new QMimeData;
    // Not the name the framework writes, which is text/rtf, so reading "RTF " has to look for this
    // one as well.
    m->setData(QStringLiteral("application/rtf"), QByteArray("{\\rtf1 x}"));
    QImage picture(4, 5, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    m->setData(QStringLiteral("image/png"), png);
    QApplication::clipboard()->setMimeData(m);
    EXPECT_TRUE(fw::Clipboard::rawDataAvailable(QStringLiteral("RTF ")));
    EXPECT_EQ(fw::Clipboard::rawData(QStringLiteral("RTF ")), QByteArray("{\\rtf1 x}"));
    // Two MIME names lead to the one raw type, while the way from type to name gives text/rtf
    // only.
    EXPECT_EQ(fw::Clipboard::rawTypeForMimeType(QStringLiteral("application/rtf")), QStringLiteral("RTF "));
    EXPECT_TRUE(fw::Clipboard::pictureAvailable());
    EXPECT_EQ(fw::Clipboard::picture().size(), QSize(4, 5));
}

TEST(DragItemTest, SurvivesTheTripThroughMimeDataAndPrivateDataStaysPrivate) {
    fw::DragItem d;
    d.setText(QStringLiteral("Kelly"));
    d.setRawData(QStringLiteral("FTCx"), QByteArray("styled"));
    d.setPrivateRawData(QStringLiteral("FTCp"), QByteArray("inside"));
    // toMimeData gives the caller a new object to delete; when it starts no drag, nobody else
    // does.
    std::unique_ptr<QMimeData> mime(d.toMimeData());
    const fw::DragItem back = fw::DragItem::fromMimeData(mime.get());
    EXPECT_EQ(back.text(), QStringLiteral("Kelly"));
    EXPECT_EQ(back.rawData(QStringLiteral("FTCx")), QByteArray("styled"));
    EXPECT_EQ(back.privateRawData(QStringLiteral("FTCp")), QByteArray("inside"));
    // Data of another running copy of the application is not ours.
    QMimeData foreign;
    // The code FTCp at the end is not enough: private data counts only under the MIME name this
    // running copy uses.
    foreign.setData(QStringLiteral("application/x-tavro-private-1-FTCp"), QByteArray("x"));
    EXPECT_FALSE(fw::DragItem::fromMimeData(&foreign).privateRawDataAvailable(QStringLiteral("FTCp")));
}

TEST(DragItemTest, TheOutlineIsAFrameAroundThePointersPlaceBoundedNearIt) {
    struct Case {
        const char* name;
        QRect rect;
        QPoint pointer;
        QRect shown;   // the part of the rectangle the picture holds
    };
    // The picture reaches at most this far above and below the pointer. Whole, the tall rectangle
    // of 300 × 5000000 would need some 6 GB at four bytes a pixel.
    const int r = fw::DragItem::kOutlineReach;
    const Case cases[] = {
        {"a small rectangle whole", QRect(40, 30, 120, 16), QPoint(52, 36), QRect(40, 30, 120, 16)},
        {"the pointer outside it", QRect(40, 30, 120, 16), QPoint(10, 5), QRect(40, 30, 120, 16)},
        {"a tall one near the pointer only", QRect(0, 0, 300, 5000000), QPoint(20, 3000000),
         QRect(0, 3000000 - r, 300, 2 * r)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::DragItem item;
        // Without a rectangle there is no outline.
        EXPECT_TRUE(item.outline().picture.isNull());
        item.setDragRectangle(c.rect, c.pointer);
        const auto outline = item.outline();
        // Must hold before the pixels are read below, as their places are worked out from the
        // picture's size.
        ASSERT_EQ(outline.picture.size(), c.shown.size());
        // The hot spot is the pointer's place within the picture. Pointer (52, 36) over a
        // rectangle at (40, 30) gives (12, 6); a pointer at (10, 5), outside it, gives (-30, -25),
        // so negative values are valid.
        EXPECT_EQ(c.pointer - outline.hotSpot, c.shown.topLeft());
        const QImage& p = outline.picture;
        const int w = p.width(), h = p.height();
        // The left and right edges are framed; inside is clear, and so is
        // a top or bottom cut off by the bound.
        EXPECT_GT(p.pixelColor(0, h / 2).alpha(), 0);
        EXPECT_GT(p.pixelColor(w - 1, h / 2).alpha(), 0);
        EXPECT_EQ(p.pixelColor(w / 2, h / 2).alpha(), 0);
        // Compares two truths: the middle of the top row is painted exactly when the picture
        // starts at the rectangle's real top. The tall case starts at 3000000 - r, not 0, so its
        // top row stays clear.
        EXPECT_EQ(p.pixelColor(w / 2, 0).alpha() > 0, c.shown.top() == c.rect.top());
    }
    // Far away from the pointer nothing is shown.
    fw::DragItem far;
    far.setDragRectangle(QRect(0, 0, 10, 10), QPoint(5000, 5000));
    EXPECT_TRUE(far.outline().picture.isNull());
}

TEST(DropTest, AControlGetsDropsOfTheKindsItAccepts) {
    auto* w = new fw::Window(fw::WindowKind::Document, 200, 200);
    auto* c = w->add<fw::Canvas>(QStringLiteral("Target"), 50, 50, 100, 100);
    c->acceptDropKind(QStringLiteral("text"));
    QString dropped;
    QPoint at;
    // The item is lent for the length of the call, so the handler copies out what the checks need.
    c->DropObject.bind([&](fw::DragItem& item, fw::DragAction) {
        dropped = item.text();
        at = QPoint(item.dropLeft, item.dropTop);
    });
    w->showWindow();
    fw::DragItem d;
    d.setText(QStringLiteral("construct"));
    d.dropLeft = 10;
    d.dropTop = 20;
    EXPECT_TRUE(c->enterDrag(d, Qt::CopyAction));
    EXPECT_TRUE(c->drop(d, Qt::CopyAction));
    EXPECT_EQ(dropped, QStringLiteral("construct"));
    EXPECT_EQ(at, QPoint(10, 20));

    // A kind it did not register is refused at the door.
    fw::DragItem picture;
    picture.setPicture(QImage(4, 4, QImage::Format_ARGB32));
    EXPECT_FALSE(c->enterDrag(picture, Qt::CopyAction));
    // A drop that follows a refused entry is refused too.
    EXPECT_FALSE(c->drop(picture, Qt::CopyAction));

    // DragEnter may refuse what the control would take.
    c->DragEnter.bind([](fw::DragItem& item, fw::DragAction) { return item.text() == QStringLiteral("locked"); });
    fw::DragItem locked;
    locked.setText(QStringLiteral("locked"));
    EXPECT_FALSE(c->enterDrag(locked, Qt::CopyAction));

    // The same through Qt's drag-enter event.
    std::unique_ptr<QMimeData> mime(d.toMimeData());
    // The event only points to the MIME data, which has to outlive it.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &enter);
    EXPECT_TRUE(enter.isAccepted());
    delete w;
}

TEST(DropTest, PrivateDataOfADragFromElsewhereIsDropped) {
    // Another program that guesses this one's private type, as in a forged
    // "FTCp" naming a control, reaches the control without it: Qt names no
    // source for a drag that did not start in this application.
    auto* w = new fw::Window(fw::WindowKind::Document, 200, 200);
    auto* c = w->add<fw::Canvas>(QStringLiteral("Target"), 50, 50, 100, 100);
    c->acceptDropKind(QStringLiteral("text"));
    // This and source start at the values the test must not end with, so a handler that is never
    // called fails the checks.
    bool forged = true;
    QString text;
    const QObject* source = c;
    c->DropObject.bind([&](fw::DragItem& item, fw::DragAction) {
        forged = item.privateRawDataAvailable(QStringLiteral("FTCp"));
        text = item.text();
        source = item.source();
    });
    w->showWindow();
    fw::DragItem d;
    d.setText(QStringLiteral("moved"));
    // Written by this running copy, the data has the right private name. The name therefore cannot
    // give it away, and the missing drag source has to decide.
    d.setPrivateRawData(QStringLiteral("FTCp"), QByteArray::number(quintptr(c)));
    std::unique_ptr<QMimeData> mime(d.toMimeData());
    // Qt hands a drop only to the widget that took the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &drop);
    EXPECT_EQ(text, QStringLiteral("moved"));
    EXPECT_FALSE(forged);
    EXPECT_EQ(source, nullptr);
    delete w;
}

TEST(DesktopTest, OnlyAllowedSchemesAreOpened) {
    struct Row {
        const char* url;
        bool allowed;
    };
    const Row rows[] = {
        {"https://example.org/", true}, {"mailto:a@example.org", true}, {"file:///tmp/a.txt", true},
        {"javascript:alert(1)", false}, {"smb://server/share", false}, {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        // An empty URL has no scheme and is refused like an unknown one.
        EXPECT_EQ(fw::Desktop::isAllowed(QUrl(QString::fromLatin1(row.url))), row.allowed);
    }
    // Only a refused URL is passed to openURL here; an allowed one would start a program on the
    // machine running the tests.
    EXPECT_THROW(fw::Desktop::openURL(QUrl(QStringLiteral("javascript:alert(1)"))), fw::InvalidArgumentException);
}

TEST(DialogsTest, FileAndColourDialogsAreAnsweredByTheHooks) {
    fw::TestHooks::Scope hooks;
    const QList<fw::FileType> types{{QStringLiteral("Grid"), {QStringLiteral("grd"), QStringLiteral("txt")}}};
    EXPECT_EQ(fw::Dialogs::nameFilters(types), QStringLiteral("Grid (*.grd *.txt)"));
    // Open and save dialogs take their answers from one queue in the order given: the path goes to
    // openFile, the null string, meaning cancelled, to saveFile.
    fw::TestHooks::answerFileDialog(QStringLiteral("/tmp/a.grd"));
    fw::TestHooks::answerFileDialog(QString());
    EXPECT_EQ(fw::Dialogs::openFile(types), QStringLiteral("/tmp/a.grd"));
    EXPECT_EQ(fw::Dialogs::saveFile(types, QStringLiteral("b.grd")), QString());   // cancelled
    // Both answers are used up by now, and a dialog without one raises.
    EXPECT_THROW(fw::Dialogs::selectFolder(), fw::RuntimeException);

    QColor c(Qt::black);
    fw::TestHooks::answerColor(QColor(Qt::blue));
    fw::TestHooks::answerColor(std::nullopt);
    EXPECT_TRUE(fw::Dialogs::selectColor(c));
    EXPECT_EQ(c, QColor(Qt::blue));
    // The colour goes in and out through c. A cancelled choice answers false and leaves c as it
    // was, here the blue chosen before.
    EXPECT_FALSE(fw::Dialogs::selectColor(c));
    EXPECT_EQ(c, QColor(Qt::blue));
}

} // namespace
