// Drops on the drawn control as Qt delivers them: rich text, pictures, RTF,
// text and files from outside, each recorded as one undo step "Drop", and
// data claiming to come from the control itself that does not.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "framework/core/FolderItem.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/TestHooks.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/FTCUndoManager.h"
#include "support/DialogAnswers.h"
#include "support/PhotoLike.h"
#include "tests/richtext/ui/DragKit.h"

namespace {

using tvtest::DragKit;

// Writes a small fixture file into the temporary folder and hands back its path. The QFile is
// closed when the function returns, so the bytes are on disk before a drop reads them. The open
// check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray png(int w, int h) { return tvtest::redPng(w, h); }

// The document XML of another control's whole text, as its drags carry it.
QByteArray documentXmlOf(const QString& text) {
    // The text has to be a single paragraph: both offsets below name paragraph 0, and the end is
    // the length of the whole text.
    tvtest::ControlKit other(200, 100);
    other.open();
    other.setText(text);
    const auto d = other.doc();
    return d->getXML(*d->newInsertionOffset(0, 0), *d->newInsertionOffset(0, text.size())).toUtf8();
}

// The position is the offset just after the picture. One dropped at 1 of "xy" takes up 1 to 2, so
// the callers ask about 2.
bool holdsPicture(const DragKit& kit, std::int64_t paragraph, std::int64_t position) {
    return kit.doc()->getParagraph(paragraph)->isOffsetPicture(position);
}

// The second file has to follow the first, not land at the drop point again. "A" goes in at 1 and
// makes "xAy", then "B" goes in at 2 and makes "xABy"; inserting both at 1 would give "xBAy".
TEST(FormattedTextDrops, FilesDroppedTogetherGoInEachAfterTheOneBefore) {
    QTemporaryDir dir;
    DragKit kit(QStringLiteral("xy"));
    QMimeData data;
    tvtest::offerFiles(data, {write(dir, "a.txt", "A"), write(dir, "b.txt", "B")});
    EXPECT_EQ(kit.dropOn(kit.at(0, 1), data), Qt::CopyAction);
    EXPECT_EQ(kit.text(), QStringLiteral("xABy"));
    EXPECT_EQ(kit.textChanges, 3);   // each insert, then once after the last
    // One step each, the later undone first.
    EXPECT_EQ(kit.undo().getUndoName(), QStringLiteral("Drop"));
    // Taking back only "B" shows that the two files did not share one undo step.
    kit.undo().undo();
    EXPECT_EQ(kit.text(), QStringLiteral("xAy"));
    kit.undo().undo();
    EXPECT_EQ(kit.text(), QStringLiteral("xy"));
}

TEST(FormattedTextDrops, AFileIsTakenByWhatItHolds) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* text;   // the document's text after the drop; nullptr: a picture at 1
    };
    // Every file is dropped at 1 of "xy", so its contents show up between the two letters. In the
    // RTF rows the same é comes from two different bytes: 0xE9 under \ansi and 0x8E under \mac.
    // The expected strings are UTF-8, where é is the pair C3 A9. A reader that took the raw bytes
    // for UTF-8 would fail both rows.
    const Case cases[] = {
        {"NOTE.TXT", "Hello", "xHelloy"},                     // the suffix in any case
        {"letter.rtf", "{\\rtf1\\ansi Hi}", "xHiy"},
        // Raw 8-bit RTF, as other programs write it: the bytes take the
        // code page the RTF names, not UTF-8.
        {"accents.rtf", "{\\rtf1\\ansi Caf\xe9 \\'e8}", "xCaf\xc3\xa9 \xc3\xa8y"},
        {"mac.rtf", "{\\rtf1\\mac Caf\x8e}", "xCaf\xc3\xa9y"},
        {"red.png", png(4, 3), nullptr},
        {"red.picture", png(2, 2), nullptr},                  // a picture whatever its name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new control for each file keeps offset 1 and the undo name from depending on the case
        // before.
        DragKit kit(QStringLiteral("xy"));
        QStringList raised;
        // Collects the names of files that are passed on to the host. The list has to stay empty
        // here, since each of these files is one the control inserts itself.
        kit.control->DropFolderItem.bind([&](fw::FolderItem& f, const tv::FTInsertionOffset&) { raised << f.name(); });
        QMimeData data;
        tvtest::offerFiles(data, {write(dir, c.name, c.bytes)});
        kit.dropOn(kit.at(0, 1), data);
        if (c.text) {
            EXPECT_EQ(kit.text(), QString::fromUtf8(c.text));
        } else {
            // An ASSERT, because the picture fetched next is dereferenced. A failure here leaves
            // the whole test, not just this case.
            ASSERT_TRUE(holdsPicture(kit, 0, 2));
            const auto picture = kit.doc()->getPictureAtOffset(*kit.doc()->newInsertionOffset(0, 2));
            // The picture keeps a reference to the file it came from, including a name whose
            // suffix says nothing about pictures.
            EXPECT_EQ(picture->associatedFolderItem.name(), QString::fromUtf8(c.name));
        }
        EXPECT_TRUE(raised.isEmpty());
        EXPECT_EQ(kit.undo().getUndoName(), QStringLiteral("Drop"));
    }
}

// Nothing to read: a pipe or a device would block or never end, a folder
// and a missing file hold nothing, other kinds are the host's to take.
TEST(FormattedTextDrops, FilesThatHoldNoTextOrPictureInsertNothingAndGoToTheHost) {
    QTemporaryDir dir;
    // The pipe, the folder and the missing file all carry the .txt suffix on purpose: a name that
    // promises text must not be enough to have them opened. Reading the pipe, which has no writer,
    // would hang this test instead of failing it.
    const QString fifo = dir.filePath("pipe.txt");
    // mkfifo takes the path in the file system's own encoding, hence encodeName.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    const QStringList paths = {fifo,
                               QStringLiteral("/dev/zero"),
                               dir.filePath("folder.txt"),
                               dir.filePath("gone.txt"),
                               write(dir, "paper.pdf", "%PDF-1.4"),
                               write(dir, "README", "plain")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        DragKit kit(QStringLiteral("xy"));
        QStringList raised;
        kit.control->DropFolderItem.bind([&](fw::FolderItem& f, const tv::FTInsertionOffset&) { raised << f.name(); });
        QMimeData data;
        tvtest::offerFiles(data, {path});
        kit.dropOn(kit.at(0, 1), data);
        EXPECT_EQ(kit.text(), QStringLiteral("xy"));
        // The host hears of the file exactly once, and by its name even when nothing exists at the
        // path.
        EXPECT_EQ(raised, QStringList{QFileInfo(path).fileName()});
        // Nothing went in: no step to undo.
        EXPECT_FALSE(kit.undo().isUndoable());
    }
}

TEST(FormattedTextDrops, ATextFileAboveTheLimitIsRefusedInAnAlert) {
    fw::TestHooks::Scope hooks;
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.txt");
    {
        // The inner scope closes the file before the drop, so its full size of 65 * 1024 * 1024 =
        // 68,157,440 bytes is in place when the control looks at it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(65 * 1024 * 1024));   // sparse: nothing written
    }
    DragKit kit(QStringLiteral("xy"));
    tvtest::SeenDialog seen;
    // The answer has to be set up before the drop, because the alert comes up while dropOn is
    // still running. What the dialog showed is left in seen for the checks below.
    tvtest::answerMessage(0, &seen);
    QMimeData data;
    tvtest::offerFiles(data, {path});
    kit.dropOn(kit.at(0, 1), data);
    EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
    EXPECT_TRUE(seen.heading.contains(QStringLiteral("too large"))) << seen.heading.toStdString();
    EXPECT_EQ(kit.text(), QStringLiteral("xy"));
    EXPECT_FALSE(kit.undo().isUndoable());
}

// Plain text is on offer in every row and each richer form is added on top. The forms insert
// different things, "Q", a picture, "R" or "T", so the result tells which one was taken. Going
// down the rows, the richest form of the row before is left out, which walks through the whole
// order of preference.
TEST(FormattedTextDrops, TheRichestFormOfferedIsTaken) {
    struct Case {
        const char* what;
        bool xml, picture, rtf;
        const char* text;   // the document after the drop at 1 of "xy"; nullptr: a picture
    };
    const Case cases[] = {
        {"document XML before all", true, true, true, "xQy"},
        {"a picture before RTF and text", false, true, true, nullptr},
        {"RTF before text", false, false, true, "xRy"},
        {"text", false, false, false, "xTy"},
    };
    // Built once for all rows, since it opens a control of its own.
    const QByteArray xml = documentXmlOf(QStringLiteral("Q"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragKit kit(QStringLiteral("xy"));
        QMimeData data;
        data.setText(QStringLiteral("T"));
        if (c.xml)
            data.setData(fw::Clipboard::mimeTypeForRawType(QStringLiteral("FTCx")), xml);
        if (c.picture)
            data.setImageData(QImage::fromData(png(3, 3)));
        if (c.rtf)
            data.setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi R}");
        kit.dropOn(kit.at(0, 1), data);
        if (c.text)
            EXPECT_EQ(kit.text(), QString::fromUtf8(c.text));
        else
            EXPECT_TRUE(holdsPicture(kit, 0, 2));
        EXPECT_EQ(kit.undo().getUndoName(), QStringLiteral("Drop"));
        // Whatever form was taken, one undo has to bring back the exact text from before the drop.
        kit.undo().undo();
        EXPECT_EQ(kit.text(), QStringLiteral("xy"));
    }
}

TEST(FormattedTextDrops, ADropGoesInBesideTheSelectionWhichItEnds) {
    DragKit kit(QStringLiteral("abc"));
    // "ab" is selected and the drop lands after "c". Had the drop replaced the selection, as
    // typing does, the text would be "cT" and not "abcT".
    kit.select(0, 0, 0, 2);
    QMimeData data;
    data.setText(QStringLiteral("T"));
    kit.dropOn(kit.at(0, 3), data);
    EXPECT_EQ(kit.text(), QStringLiteral("abcT"));
    EXPECT_EQ(kit.selection(), QStringLiteral("none"));
}

// Another control's drag, or one of this control's that names no picture of
// its document, is a copy: never a move of what it names.
TEST(FormattedTextDrops, AForgedOwnDragMarkInsertsACopy) {
    fw::TestHooks::Scope hooks;
    DragKit kit(QStringLiteral("ab"));
    tvtest::ControlKit other(200, 100);
    other.open();
    // The marks are built from this control's own handle, so one kit serves all the cases and is
    // reset in the loop instead of being made anew.
    const QString own = kit.control->dragHandle();
    struct Case {
        QWidget* source;
        QString mark;
    };
    // A mark is the handle, optionally followed by a paragraph and a position. The first three
    // rows come from another control, so even the well-formed "/0/1" must not count as an own
    // drag. The others come from the control itself but name a paragraph or position that does not
    // exist, a negative one, something that is no number, or one part too many.
    const Case cases[] = {
        {other.control, own},
        {other.control, own + "/0/1"},
        {other.control, own + "/999/1"},
        {kit.control, own + "/999/1"},
        {kit.control, own + "/0/999"},
        {kit.control, own + "/0/-1"},
        {kit.control, own + "/0/x"},
        {kit.control, own + "/0/1/2"},
        {kit.control, own},   // nothing selected to move
    };
    const QByteArray xml = documentXmlOf(QStringLiteral("Q"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark.toStdString());
        kit.setText(QStringLiteral("ab"));
        // Without this, a "Drop" step left by the case before could satisfy the check on the undo
        // name.
        kit.undo().clear();
        fw::DragItem item;
        item.setRawData(QStringLiteral("FTCx"), xml);
        item.setPrivateRawData(QStringLiteral("FTCp"), c.mark.toUtf8());
        const QPoint at = kit.at(0, 2);
        // The answer is installed first because drag() is what runs it, and the drop happens
        // inside that call. It hands the item's data back to the control at offset 2.
        fw::TestHooks::answerDrag([&](const QMimeData& data) { return kit.dropOn(at, data); });
        item.drag(c.source);
        // Both letters are still there and "Q" was added at the end; a move would have taken
        // something out of "ab".
        EXPECT_EQ(kit.text(), QStringLiteral("abQ"));
        EXPECT_EQ(kit.undo().getUndoName(), QStringLiteral("Drop"));
    }
}

TEST(FormattedTextDrops, AReadOnlyControlOrAHostThatTakesTheDropChangesNothing) {
    {
        DragKit kit(QStringLiteral("xy"));
        // Set on a control that is already set up, so the drop still reaches it and has to be
        // turned away at that point.
        kit.control->ReadOnly = true;
        QMimeData data;
        data.setText(QStringLiteral("T"));
        kit.dropOn(kit.at(0, 1), data);
        EXPECT_EQ(kit.text(), QStringLiteral("xy"));
        EXPECT_EQ(kit.textChanges, 0);
        EXPECT_FALSE(kit.undo().isUndoable());
    }
    {
        DragKit kit(QStringLiteral("xy"));
        int asked = 0;
        kit.control->DropObject.bind([&](fw::DragItem& item, fw::DragAction) {
            ++asked;
            // Returning true claims the drop for the host. Comparing the text also checks that the
            // handler is given the data that was offered.
            return item.text() == QStringLiteral("T");
        });
        QMimeData data;
        data.setText(QStringLiteral("T"));
        kit.dropOn(kit.at(0, 1), data);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(kit.text(), QStringLiteral("xy"));
        EXPECT_FALSE(kit.undo().isUndoable());
    }
    // Opened read-only or without drags, the control takes no drops at all.
    for (const bool readOnly : {true, false}) {
        tvtest::ControlKit kit(200, 100);
        kit.control->ReadOnly = readOnly;
        // Comes down to the value of readOnly. The first pass is read-only with drags on, the
        // second writable with drags off, so each pass has a single reason to refuse. Both
        // properties are set before open().
        kit.control->DragAndDrop = !readOnly ? false : true;
        kit.open();
        EXPECT_TRUE(kit.control->acceptedDropKinds().isEmpty());
    }
}

TEST(FormattedTextDrops, UpdatesAreHeldWhileADragIsOverTheControl) {
    DragKit kit(QStringLiteral("xy"));
    QMimeData data;
    data.setText(QStringLiteral("T"));
    // The events are sent one by one, without dropOn, so that the state between entering and
    // leaving can be looked at. The event only points to the data, which therefore has to outlive
    // it.
    QDragEnterEvent enter(kit.at(0, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(kit.control, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(kit.control->inhibitUpdates());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(kit.control, &leave);
    // Leaving without a drop has to release the hold too, or the control would stay frozen after a
    // drag that merely passed over it.
    EXPECT_FALSE(kit.control->inhibitUpdates());
}

} // namespace
