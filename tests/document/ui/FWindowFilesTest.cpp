// A formatted document's files: the window state written into its tag before
// every save and restored on open, Save and Save As, the question before a
// changed document closes, and the opener's sequence with its refusals.
#include "document/ui/FWindow.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPicture>
#include <QLineEdit>
#include <QTest>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

#include "app/AppTestSupport.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "support/FileSizeLimit.h"
#include "support/PhotoLike.h"
#include "support/RefusedWrites.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTPackedPicture.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/FTCUndoManager.h"
#include "util/FileTypes.h"
#include "util/ui/GeneralUPlacement.h"

namespace {

using namespace tv;
using tvtest::DialogKind;

class FWindowFilesTest : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FileTypes::Register();
        Openers::Register(OpenerKind::Doc, nullptr);
        GeneralU::gScreens = [] {
            return QList<GeneralU::ScreenArea>{{QRect(0, 0, 3000, 2000), QRect(0, 0, 3000, 2000)}};
        };
    }
    void TearDown() override {
        AppFixture::TearDown();
        GeneralU::gScreens = nullptr;
    }

    // A document file whose "version" element carries the tag.
    fw::FolderItem documentWithTag(const QString& name, const QString& tag) {
        return write(root, name,
                     QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument>"
                                    "<version c=\"Tavro\" dt=\"%1\"/><Paragraphs><FTParagraph>"
                                    "<FTStyleRun t=\"Kept\"/></FTParagraph></Paragraphs></TavroDocument>")
                         .arg(tag)
                         .toUtf8());
    }
    FWindow* open(const fw::FolderItem& file) {
        App().OpenFile(file);
        const QList<FWindow*> docs = windowsOf<FWindow>();
        return docs.size() == 1 ? docs[0] : nullptr;
    }
    static QString tagIn(const QByteArray& bytes) {
        const auto m = QRegularExpression(QStringLiteral("<version [^>]*dt=\"([^\"]*)\"")).match(QString::fromUtf8(bytes));
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
    }
    QList<tvtest::DialogRecord> alerts() const {
        QList<tvtest::DialogRecord> list;
        for (const auto& d : dialogs)
            if (d.kind == DialogKind::Alert)
                list << d;
        return list;
    }
};

TEST_F(FWindowFilesTest, SavingWritesTheWindowStateAndOpeningRestoresIt) {
    auto* w = new FWindow;
    w->ftc()->AppendText(QStringLiteral("Notes"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    w->setBounds(40, 60, 632, 804);
    w->SplitSet(1);
    w->SetModeMenu(1);
    ASSERT_FALSE(w->TabRule()->getUse());
    // Save As on a window without a file proposes its title; the chosen name
    // titles the window before its first ".".
    answer.path = root.child(QStringLiteral("notes.final.tavrodoc")).nativePath();
    w->ftc()->DoSave();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(dialogs[0].defaultName, QStringLiteral("Untitled.tavrodoc"));
    EXPECT_EQ(w->title(), QStringLiteral("notes"));
    EXPECT_FALSE(w->ftc()->XChanged);
    const fw::FolderItem file = root.child(QStringLiteral("notes.final.tavrodoc"));
    EXPECT_EQ(App().RecentFiles.value(0), file);
    const QByteArray bytes = read(file);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<"));
    EXPECT_EQ(tagIn(bytes), QStringLiteral("7 1 100;40 60 632 804;1 0"));
    closeAll();

    FWindow* again = open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->title(), QStringLiteral("notes"));
    EXPECT_EQ(again->ftc()->itsFile, file);
    EXPECT_FALSE(again->ftc()->XChanged);
    EXPECT_EQ(QRect(again->left(), again->top(), again->contentWidth(), again->contentHeight()),
              QRect(40, 60, 632, 804));
    EXPECT_EQ(again->getFTCtop(), 100);
    EXPECT_FALSE(again->TabRule()->getUse());
    EXPECT_EQ(again->modeMenuIndex(), 1);
    EXPECT_EQ(again->ccStyl()->GetPref(), QStringLiteral("7 1 100"));
}

// Whatever a named style holds comes back with the document: each feature
// of a character style and of a paragraph style, one style each, saved and
// opened through the window.
TEST_F(FWindowFilesTest, EveryFeatureOfANamedStyleComesBackWithTheDocument) {
    using CharacterSet = void (*)(FTCharacterStyle&);
    using ParagraphSet = void (*)(FTParagraphStyle&);
    struct Row {
        const char* feature;
        CharacterSet character;   // a character style's feature, or
        ParagraphSet paragraph;   // a paragraph style's
    };
    const Row rows[] = {
        {"background colour", [](FTCharacterStyle& s) { s.setBackgroundColor(fw::rgb(10, 200, 30)); }, nullptr},
        {"bold", [](FTCharacterStyle& s) { s.setBold(true); }, nullptr},
        {"character spacing", [](FTCharacterStyle& s) { s.setCharacterSpacing(-3); }, nullptr},
        {"font", [](FTCharacterStyle& s) { s.setFontName(QStringLiteral("Courier")); }, nullptr},
        {"size", [](FTCharacterStyle& s) { s.setFontSize(17); }, nullptr},
        {"italic", [](FTCharacterStyle& s) { s.setItalic(false); }, nullptr},
        {"mark", [](FTCharacterStyle& s) { s.setMarkColor(fw::rgb(255, 255, 0)); }, nullptr},
        {"mark defined off", [](FTCharacterStyle& s) { s.setMarkColor(); }, nullptr},
        {"script level", [](FTCharacterStyle& s) { s.setScriptLevel(1); }, nullptr},
        {"strike-through", [](FTCharacterStyle& s) { s.setStrikeThrough(true); }, nullptr},
        {"text colour", [](FTCharacterStyle& s) { s.setTextColor(fw::rgb(0, 0, 160)); }, nullptr},
        {"underline", [](FTCharacterStyle& s) { s.setUnderline(true); }, nullptr},
        {"transparency", [](FTCharacterStyle& s) { s.setOpacity(50); }, nullptr},
        {"shadow",
         [](FTCharacterStyle& s) { s.setShadow(true, fw::rgb(40, 40, 40), 3, 2.5, 30, 135, 1); }, nullptr},
        {"after space", nullptr, [](FTParagraphStyle& s) { s.setAfterSpace(0.25); }},
        {"alignment", nullptr, [](FTParagraphStyle& s) { s.setAlignment(2); }},
        {"before space", nullptr, [](FTParagraphStyle& s) { s.setBeforeSpace(0.125); }},
        {"first indent", nullptr, [](FTParagraphStyle& s) { s.setFirstIndent(-0.5); }},
        {"left margin", nullptr, [](FTParagraphStyle& s) { s.setLeftMargin(0.75); }},
        {"right margin", nullptr, [](FTParagraphStyle& s) { s.setRightMargin(1.5); }},
        {"line spacing", nullptr, [](FTParagraphStyle& s) { s.setLineSpacing(1.5); }},
        {"paragraph background", nullptr,
         [](FTParagraphStyle& s) { s.setParaBackgroundColor(fw::rgb(230, 240, 250)); }},
        {"tab stops", nullptr, [](FTParagraphStyle& s) { s.setTabStops(QStringLiteral("C:144, R:288:.")); }},
        {"paragraph style's transparency", nullptr, [](FTParagraphStyle& s) { s.setOpacity(25); }},
        {"paragraph style's strike-through", nullptr, [](FTParagraphStyle& s) { s.setStrikeThrough(false); }},
    };
    auto* w = new FWindow;
    w->ftc()->AppendText(QStringLiteral("Styled"), QString(), 12, QString(), fw::Color(), QString());
    const auto doc = w->ftc()->getDoc();
    const auto control = w->ftc()->link();
    std::vector<fw::Ref<FTCharacterStyle>> saved;
    for (const Row& row : rows) {
        const QString name = QStringLiteral("Style with %1").arg(QLatin1String(row.feature));
        if (row.character) {
            auto style = fw::Ref<FTCharacterStyle>::make(control, name);
            style->setId(doc->newStyleId());
            row.character(*style);
            doc->addCharacterStyle(style);
            saved.push_back(style);
        } else {
            auto style = fw::Ref<FTParagraphStyle>::make(control, name);
            style->setId(doc->newStyleId());
            row.paragraph(*style);
            // The row sets something: a style of the name alone is not the same.
            ASSERT_FALSE(FTParagraphStyle(control, name).isSameStyle(*style)) << row.feature;
            doc->addParagraphStyle(style);
            saved.push_back(style);
        }
        ASSERT_TRUE(saved.back()->definesCharacterAttributes() || !row.character) << row.feature;
    }
    answer.path = root.child(QStringLiteral("styles.tavrodoc")).nativePath();
    w->ftc()->DoSave();
    const fw::FolderItem file = root.child(QStringLiteral("styles.tavrodoc"));
    ASSERT_TRUE(file.exists());
    closeAll();

    FWindow* again = open(file);
    ASSERT_NE(again, nullptr);
    const auto reopened = again->ftc()->getDoc();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.feature);
        const FTCharacterStyle& before = *saved[i];
        bool beforeOn = false, afterOn = false;
        before.isMarkDefined(beforeOn);
        if (row.character) {
            const auto after = reopened->getCharacterStyleByName(before.getStyleName());
            ASSERT_TRUE(after);
            EXPECT_TRUE(after->isSameStyle(before));
            EXPECT_EQ(after->isMarkDefined(afterOn), before.isMarkDefined());
            EXPECT_EQ(afterOn, beforeOn);
            EXPECT_EQ(after->isOpacityDefined(), before.isOpacityDefined());
            EXPECT_EQ(after->getOpacity(), before.getOpacity());
        } else {
            const auto after = reopened->getParagraphStyleByName(before.getStyleName());
            ASSERT_TRUE(after);
            EXPECT_TRUE(after->isSameStyle(static_cast<const FTParagraphStyle&>(before)));
        }
    }
}

// The panel's settings chosen with the mouse and the keys come back with
// the document: title and invisibles, "No pagination", zoom 150.
TEST_F(FWindowFilesTest, ThePanelsSettingsComeBackWithTheDocument) {
    auto* w = new FWindow;
    w->SplitSet(1);
    w->showWindow();
    ccStyles* panel = w->ccStyl();
    for (fw::CheckBox* box : {panel->chkPage, panel->chkTime, panel->invisCB})
        QTest::mouseClick(box->qt(), Qt::LeftButton, {}, QPoint(8, box->qt()->height() / 2));
    QTest::keyClick(panel->ModeMenu->qt(), Qt::Key_Down);
    QLineEdit* zoom = panel->ScaleCMB->qt()->lineEdit();
    zoom->selectAll();
    QTest::keyClicks(zoom, QStringLiteral("150"));
    QTest::keyClick(zoom, Qt::Key_Return);
    ASSERT_EQ(panel->GetPref(), QStringLiteral("9 1 150"));
    answer.path = root.child(QStringLiteral("shown.tavrodoc")).nativePath();
    w->ftc()->DoSave();
    const fw::FolderItem file = root.child(QStringLiteral("shown.tavrodoc"));
    EXPECT_TRUE(tagIn(read(file)).startsWith(QStringLiteral("9 1 150;")));
    closeAll();

    FWindow* again = open(file);
    ASSERT_NE(again, nullptr);
    ccStyles* restored = again->ccStyl();
    EXPECT_EQ(restored->GetPref(), QStringLiteral("9 1 150"));
    EXPECT_TRUE(restored->chkTitle->value());
    EXPECT_FALSE(restored->chkPage->value());
    EXPECT_FALSE(restored->chkTime->value());
    FPane* pane = again->ftc();
    EXPECT_TRUE(pane->ShowInvisibles);
    EXPECT_TRUE(pane->ShowPilcrows);
    EXPECT_TRUE(pane->ShowMarginGuides);
    EXPECT_EQ(pane->Mode, FormattedText::Display_Mode::Normal);
    EXPECT_DOUBLE_EQ(pane->getScale(), 1.5);
    EXPECT_FALSE(pane->XChanged);
}

TEST_F(FWindowFilesTest, WhatATagRestoresAndWhatItLeavesToTheOpenStep) {
    const QRect screen(0, 0, 3000, 2000);
    struct Row {
        const char* name;
        const char* tag;
        QString panel;     // GetPref afterwards
        int split;
        bool ruler;
        QSize size;        // the content's (width 0: the screen's); invalid: not placed from the tag
        QPoint corner;     // the content's, where the tag's own stays; (-1, -1): moved onto the screen
    };
    const QString asMade = FWindow().ccStyl()->GetPref();
    const QPoint moved(-1, -1);
    const Row rows[] = {
        {"everything", "0 1 100;40 60 632 804;1 0", QStringLiteral("0 1 100"), 100, false, QSize(632, 804),
         QPoint(40, 60)},
        {"the panel alone", "1 0 150", QStringLiteral("1 0 150"), 0, false, QSize(), moved},
        // A corner on no screen: placed again on the screen, its frame at
        // the top left of the area.
        {"off every screen", ";-5000 -5000 700 500;2 1", asMade, 246, true, QSize(700, 500), moved},
        {"a split code of 7 closes the style area, a ruler flag of 3 is on", ";;7 3", asMade, 0, true, QSize(), moved},
        {"a negative ruler flag is off", ";;1 -1", asMade, 100, false, QSize(), moved},
        // A size no screen holds and a negative height: inside the screen
        // with its frame, at least the window's minimum.
        {"a damaged state", "0 1 100;0 0 2000000000 -5;9 9", QStringLiteral("0 1 100"), 0, true, QSize(0, 120),
         moved},
        {"bounds short of numbers read 0", ";100 200;", asMade, 0, false, QSize(240, 120), QPoint(100, 200)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        FWindow* w = open(documentWithTag(QStringLiteral("state.tavrodoc"), QString::fromLatin1(r.tag)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ftc()->itsText(), QStringLiteral("Kept"));
        EXPECT_EQ(w->ccStyl()->GetPref(), r.panel);
        EXPECT_EQ(w->getFTCtop(), r.split);
        EXPECT_EQ(w->TabRule()->getUse(), r.ruler);
        if (!r.size.isValid())
            continue;
        // Where the window stands once the window system has framed it.
        QApplication::processEvents();
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        if (r.size.width() > 0)
            EXPECT_EQ(w->contentWidth(), r.size.width());
        else
            EXPECT_GE(frame.width(), screen.width() - 8);   // as wide as the screen lets it be
        EXPECT_EQ(w->contentHeight(), r.size.height());
        if (r.corner != moved) {
            EXPECT_EQ(QPoint(w->left(), w->top()), r.corner);
        } else {
            EXPECT_LE(frame.left(), screen.left() + 8);
            EXPECT_LE(frame.top(), screen.top() + 20);
        }
    }
    EXPECT_TRUE(alerts().isEmpty());
}

// Fault: the content was made as wide as the screen's area and pinned to
// its left edge, so a state saved on a larger screen opened with its frame
// past the right edge.
TEST_F(FWindowFilesTest, AStateFromALargerScreenOpensWithItsFrameOnTheScreen) {
    GeneralU::gScreens = [] { return QList<GeneralU::ScreenArea>{{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)}}; };
    const QRect screen(0, 0, 800, 600);
    for (const char* tag : {";0 0 1600 1200;", ";700 500 640 480;", ";-3 30 800 400;"}) {
        SCOPED_TRACE(tag);
        closeAll();
        FWindow* w = open(documentWithTag(QStringLiteral("wide.tavrodoc"), QString::fromLatin1(tag)));
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        EXPECT_TRUE(frame.contains(QRect(w->left(), w->top(), w->contentWidth(), w->contentHeight())));
    }
}

// A document saved on 1280 × 800 (its content 743 high at y 40) opened on
// 1024 × 768 with a panel along the top: the whole window, its menu bar and
// a title bar's room too, stands within the area.
TEST_F(FWindowFilesTest, AStateFromALargerScreenOpensWithinASmallerScreensArea) {
    const QRect area(0, 27, 1024, 741);
    GeneralU::gScreens = [area] { return QList<GeneralU::ScreenArea>{{QRect(0, 0, 1024, 768), area}}; };
    for (const char* tag : {";120 40 632 743;", ";0 27 1280 773;", ";700 40 632 743;"}) {
        SCOPED_TRACE(tag);
        closeAll();
        FWindow* w = open(documentWithTag(QStringLiteral("large.tavrodoc"), QString::fromLatin1(tag)));
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        const QRect window(w->geometry().topLeft() - QPoint(0, 20), w->geometry().size() + QSize(0, 20));
        EXPECT_TRUE(area.contains(window)) << window.x() << "," << window.y() << " " << window.width() << "x"
                                           << window.height();
    }
}

TEST_F(FWindowFilesTest, SavingInAViewWithNarrowMarginsWritesThePageMargins) {
    auto* w = new FWindow;
    FPane* pane = w->ftc();
    pane->AppendText(QStringLiteral("Wide"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    w->SetModeMenu(2);   // "No margins"
    const auto narrow = pane->getDoc()->getDisplayMargins();
    ASSERT_LT(narrow.left, pane->LeftMargin);
    pane->itsFile = root.child(QStringLiteral("wide.tavrodoc"));
    pane->DoSave();
    const QString xml = QString::fromUtf8(read(pane->itsFile));
    EXPECT_TRUE(xml.contains(QStringLiteral("lm=\"%1\"").arg(fw::str(pane->LeftMargin)))) << xml.left(400).toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("lm=\"%1\"").arg(fw::str(narrow.left))));
    EXPECT_EQ(pane->Mode, FormattedText::Display_Mode::Edit);
    EXPECT_EQ(pane->getDoc()->getDisplayMargins(), narrow);
    EXPECT_FALSE(pane->inhibitUpdates());
    EXPECT_EQ(w->modeMenuIndex(), 2);
}

// A document written in parts (as the end of a session keeps a long one,
// without memory for its whole text) is the text Save writes, page margins
// and window state included, in parts of about a megabyte; the view comes
// back as it was.
TEST_F(FWindowFilesTest, ADocumentWrittenInPartsIsTheTextSaveWrites) {
    auto* w = new FWindow;
    FPane* pane = w->ftc();
    QString text;
    for (int k = 0; k < 40000; ++k)
        text += QStringLiteral("Line %1 of a long letter, caf\u00E9 \U0001F600.\n").arg(k);
    pane->AppendText(text, QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    w->SetModeMenu(2);   // "No margins"
    const auto narrow = pane->getDoc()->getDisplayMargins();
    const QString whole = pane->fileXML();
    QStringList parts;
    pane->writeFileXML([&](QStringView part) { parts << part.toString(); });
    EXPECT_EQ(parts.join(QString()), whole);
    ASSERT_GE(parts.size(), 2);
    for (const QString& part : parts)
        EXPECT_LT(part.size(), 2 << 20);
    EXPECT_EQ(pane->Mode, FormattedText::Display_Mode::Edit);
    EXPECT_EQ(pane->getDoc()->getDisplayMargins(), narrow);
    EXPECT_FALSE(pane->inhibitUpdates());
}

// A document whose file would pass what the reader takes is not written,
// by Save or Save As, however far the writing had come: the alert says why,
// the old file stays as it was with nothing left beside it, and the window
// keeps its file, its title and its changes. Within the cap it is written
// as it goes and reads back whole.
TEST_F(FWindowFilesTest, ASaveThatWouldNotOpenAgainIsRefusedInWordsAndChangesNothing) {
    const QByteArray before = "\xEF\xBB\xBF<root/>";
    const fw::FolderItem kept = write(root, QStringLiteral("kept.tavrodoc"), before);
    const fw::FolderItem other = root.child(QStringLiteral("other.tavrodoc"));
    QString text;
    for (int k = 0; k < 2000; ++k)
        text += QStringLiteral("Line %1 of a long letter, caf\u00E9 \U0001F600.\n").arg(k);
    const struct {
        const char* name;
        bool saveAs;
        qint64 cap;
        bool written;
    } rows[] = {
        {"Save past the cap", false, 64 * 1024, false},
        {"Save As past the cap", true, 64 * 1024, false},
        {"Save As within the cap", true, 8 << 20, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        dialogs.clear();
        App().RecentFiles.clear();
        auto* w = new FWindow;
        w->showWindow();
        w->setTitle(QStringLiteral("kept"));
        w->ftc()->AppendText(text, QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
        w->ftc()->XChanged = true;
        w->ftc()->itsFile = kept;
        const QStringList entries = QDir(root.nativePath()).entryList(QDir::AllEntries | QDir::Hidden);
        {
            const FWindow::DocumentCapForTests cap(row.cap);
            if (row.saveAs) {
                answer.path = other.nativePath();
                EXPECT_EQ(w->ftc()->DoSaveAs(), row.written);
            } else {
                EXPECT_EQ(w->ftc()->DoSave(kept), row.written);
            }
        }
        if (row.written) {
            EXPECT_TRUE(alerts().isEmpty());
            EXPECT_FALSE(w->ftc()->XChanged);
            EXPECT_EQ(w->ftc()->itsFile, other);
            EXPECT_EQ(w->title(), QStringLiteral("other"));
            const QString shown = w->ftc()->getDoc()->getText();
            closeAll();
            FWindow* again = open(other);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->ftc()->getDoc()->getText(), shown);
            EXPECT_TRUE(shown.contains(QStringLiteral("Line 1999 of a long letter")));
            continue;
        }
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts()[0].message,
                  QStringLiteral("\"%1\" could not be saved").arg((row.saveAs ? other : kept).name()));
        EXPECT_TRUE(alerts()[0].explanation.contains(
            QStringLiteral("too large to save (more than 65536 bytes, the most a document file may hold): it "
                           "could not be opened again")))
            << alerts()[0].explanation.toStdString();
        EXPECT_TRUE(w->ftc()->XChanged);
        EXPECT_EQ(w->ftc()->itsFile, kept);
        EXPECT_EQ(w->title(), QStringLiteral("kept"));
        EXPECT_TRUE(App().RecentFiles.isEmpty());
        EXPECT_EQ(read(kept), before);
        EXPECT_FALSE(other.exists());
        EXPECT_EQ(QDir(root.nativePath()).entryList(QDir::AllEntries | QDir::Hidden), entries);
    }
}

// A chart held as its drawing is saved as that drawing, some kilobytes, not
// as its raw pixels, and opens again held packed, as small.
TEST_F(FWindowFilesTest, AChartIsSavedCompactAndOpensAgainPacked) {
    constexpr int kW = 600, kH = 400;
    QPicture drawing;
    {
        QPainter p(&drawing);
        p.fillRect(20, 20, 200, 150, QColor(40, 90, 200));
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(0, kH - 1, kW - 1, 0);
        p.drawText(300, 200, QStringLiteral("Scree"));
    }
    auto* w = new FWindow;
    w->showWindow();
    const auto doc = w->ftc()->getDoc();
    doc->insertPicture(fw::Ref<FTPackedPicture>::make(doc->parentControl(), drawing, QSize(kW, kH), true));
    const auto packedIn = [](const fw::Ref<FTDocument>& d) {
        for (const auto& p : d->paragraphList())
            for (const auto& item : p->items())
                if (const auto packed = item.as<FTPackedPicture>())
                    return packed;
        return fw::Ref<FTPackedPicture>();
    };
    ASSERT_TRUE(packedIn(doc));
    const QImage pixels = FTPackedPicture::readPNG(packedIn(doc)->storedPNG());
    const fw::FolderItem file = root.child(QStringLiteral("chart.tavrodoc"));
    ASSERT_TRUE(w->ftc()->DoSave(file));
    EXPECT_TRUE(alerts().isEmpty());
    const QByteArray bytes = read(file);
    EXPECT_TRUE(bytes.contains(" g=\""));
    EXPECT_FALSE(bytes.contains(" d=\""));
    // The raw pixels would take four bytes in Base64 for each pixel.
    EXPECT_LT(bytes.size() * 20, qsizetype(kW) * kH * 4);
    closeAll();
    FWindow* again = open(file);
    ASSERT_NE(again, nullptr);
    const fw::Ref<FTPackedPicture> back = packedIn(again->ftc()->getDoc());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->holdsPixels());
    EXPECT_EQ(back->sourcePicture(), pixels);
}

// The plain pictures of a document, in their order.
std::vector<fw::Ref<FTPicture>> picturesIn(const FWindow& w) {
    std::vector<fw::Ref<FTPicture>> found;
    for (const auto& p : w.ftc()->getDoc()->paragraphList())
        for (const auto& item : p->items())
            if (const auto picture = item.as<FTPicture>())
                found.push_back(picture);
    return found;
}

// A picture is saved as the PNG of its pixels and opens again plain (not
// packed, which would decode it at every paint), holding every pixel as it
// was, at its size, scale and nudge. Two of the largest a picture may be,
// photographs, go into one document together: as raw pixels they took
// more than the reader takes.
TEST_F(FWindowFilesTest, PicturesAreSavedAsTheirPngAndOpenAgainPlainWithEveryPixel) {
    const struct {
        const char* name;
        std::vector<QImage> images;
        bool shaped;   // resized and nudged
    } rows[] = {
        {"a resized, nudged photograph", {tvtest::photoLike(300, 200)}, true},
        {"two of the largest photographs", {tvtest::photoLike(4096, 4096, 1), tvtest::photoLike(4096, 4096, 2)}, false},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        dialogs.clear();
        auto* w = new FWindow;
        w->showWindow();
        const auto doc = w->ftc()->getDoc();
        for (const QImage& image : row.images) {
            const auto picture = fw::Ref<FTPicture>::make(doc->parentControl(), image, true, false);
            doc->insertPicture(picture);
            if (row.shaped) {
                picture->setPictureSize(image.width() / 2, image.height() / 3);
                picture->setNudge(-3);
            }
        }
        // What each picture is, taken before its window closes.
        struct Shown {
            QImage pixels;
            double width, height, nudge;
        };
        std::vector<Shown> before;
        for (const auto& p : picturesIn(*w))
            before.push_back({p->getOriginalPicture(), p->getWidth(1, 0), p->getHeight(1), p->nudge()});
        ASSERT_EQ(before.size(), row.images.size());
        const fw::FolderItem file = root.child(QStringLiteral("pictures%1.tavrodoc").arg(n++));
        ASSERT_TRUE(w->ftc()->DoSave(file));
        EXPECT_TRUE(alerts().isEmpty()) << (alerts().isEmpty() ? "" : alerts()[0].explanation.toStdString());
        const QByteArray bytes = read(file);
        EXPECT_EQ(bytes.count(" dp=\""), qsizetype(row.images.size()));
        EXPECT_FALSE(bytes.contains(" d=\""));
        EXPECT_LE(bytes.size(), FWindow::maxDocumentFileBytes());
        closeAll();
        FWindow* again = open(file);
        ASSERT_NE(again, nullptr);
        const std::vector<fw::Ref<FTPicture>> after = picturesIn(*again);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < after.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_FALSE(after[k].as<FTPackedPicture>());
            EXPECT_EQ(after[k]->getOriginalPicture(), before[k].pixels);
            EXPECT_EQ(after[k]->getWidth(1, 0), before[k].width);
            EXPECT_EQ(after[k]->getHeight(1), before[k].height);
            EXPECT_EQ(after[k]->nudge(), before[k].nudge);
        }
        EXPECT_FALSE(again->ftc()->XChanged);
    }
}

// A large photograph inserted, and the document holding it opened again:
// the idle pass goes over the picture (its saved form made) but makes no
// RTF of it, which only an RTF written needs; packing it took seconds of
// the window's time after every insert and open.
TEST_F(FWindowFilesTest, NoRtfOfALargePictureIsMadeAtInsertOpenOrIdle) {
    const QImage photo = tvtest::photoLike(4096, 4096, 3);
    const std::int64_t made = FTPicture::rtfDataMade();
    auto* w = new FWindow;
    w->showWindow();
    const auto doc = w->ftc()->getDoc();
    doc->insertPicture(fw::Ref<FTPicture>::make(doc->parentControl(), photo, true, false));
    const fw::FolderItem file = root.child(QStringLiteral("large.tavrodoc"));
    const auto idleThenNoRtf = [made](FWindow& window, const char* when) {
        SCOPED_TRACE(when);
        const std::vector<fw::Ref<FTPicture>> pictures = picturesIn(window);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(FTPicture::rtfDataMade(), made);
        QTRY_VERIFY_WITH_TIMEOUT(!pictures[0]->needsUpdate(), 120000);
        EXPECT_EQ(FTPicture::rtfDataMade(), made);
    };
    idleThenNoRtf(*w, "inserted");
    ASSERT_TRUE(w->ftc()->DoSave(file));
    closeAll();
    FWindow* again = open(file);
    ASSERT_NE(again, nullptr);
    idleThenNoRtf(*again, "opened");
    EXPECT_EQ(picturesIn(*again)[0]->getOriginalPicture(), photo.convertToFormat(QImage::Format_ARGB32));
}

// A file of before holds its pictures as their raw pixels: it opens with
// them, and saved again it holds their PNG, which opens the same.
TEST_F(FWindowFilesTest, APictureStoredAsRawPixelsOpensAndIsSavedAsItsPng) {
    const fw::FolderItem old = write(root, QStringLiteral("old.tavrodoc"),
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><Paragraphs>"
                                     "<FTParagraph><FTStyleRun t=\"a\"/><FTPicture w=\"2\" h=\"2\" "
                                     "d=\"/wAAAAD/AP8A////\" sw=\"20\" sh=\"20\" nu=\"1\"/></FTParagraph>"
                                     "</Paragraphs></TavroDocument>");
    FWindow* w = open(old);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(alerts().isEmpty());
    const std::vector<fw::Ref<FTPicture>> pictures = picturesIn(*w);
    ASSERT_EQ(pictures.size(), 1u);
    QImage expected(2, 2, QImage::Format_ARGB32);
    expected.setPixel(0, 0, qRgb(255, 0, 0));
    expected.setPixel(0, 1, qRgb(0, 0, 255));
    expected.setPixel(1, 0, qRgb(0, 255, 0));
    expected.setPixel(1, 1, qRgb(255, 255, 255));
    EXPECT_EQ(pictures[0]->getOriginalPicture(), expected);
    const double width = pictures[0]->getWidth(1, 0);
    const fw::FolderItem file = root.child(QStringLiteral("new.tavrodoc"));
    ASSERT_TRUE(w->ftc()->DoSave(file));
    const QByteArray bytes = read(file);
    EXPECT_TRUE(bytes.contains(" dp=\""));
    EXPECT_FALSE(bytes.contains(" d=\""));
    closeAll();
    FWindow* again = open(file);
    ASSERT_NE(again, nullptr);
    const std::vector<fw::Ref<FTPicture>> back = picturesIn(*again);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->getOriginalPicture(), expected);
    EXPECT_EQ(back[0]->getWidth(1, 0), width);
    EXPECT_EQ(back[0]->nudge(), 1.0);
}

// Margins, an indent or a space the page has no room for, however the
// paragraph came by them, show the text in the window, and the saved file
// reopens with the margins, indent, spaces and line breaks shown.
TEST_F(FWindowFilesTest, AParagraphThePageHasNoRoomForShowsAndReopensAsItShows) {
    using Way = std::function<void(FPane&, FTParagraph&)>;
    // The page the window takes from the page setup (the file's own is not
    // the window's), as the setup gives it, and page margins as the style
    // panel sets them.
    const auto pageOf = [](FPane& pane, double width, double height) {
        pane.PageWidth = width;
        pane.PageHeight = height;
        pane.setPageSize(width, height);
    };
    const struct {
        const char* name;
        QSizeF page;
        Way way;
    } rows[] = {
        {"two setters that together leave no room, as a script sets them", {8.5, 11}, [](FPane&, FTParagraph& p) {
             p.setLeftMargin(4);
             p.setRightMargin(3);
         }},
        {"a paragraph style with large margins", {8.5, 11}, [](FPane& pane, FTParagraph&) {
             const auto d = pane.getDoc();
             auto style = fw::Ref<FTParagraphStyle>::make(pane.link(), QStringLiteral("Wide"));
             style->setId(d->newStyleId());
             style->setLeftMargin(5);
             style->setRightMargin(4);
             d->addParagraphStyle(style);
             pane.setInsertionPoint(std::int64_t(0), 1, true);
             pane.setParagraphStyle(style->getId());
         }},
        {"the page made narrower", {5, 11}, [&](FPane& pane, FTParagraph& p) {
             p.setLeftMargin(3);
             p.setRightMargin(2);
             pane.updateDisplay(true, true);
             pageOf(pane, 5, 11);
         }},
        {"the page's margins made wider", {8.5, 11}, [](FPane& pane, FTParagraph& p) {
             p.setLeftMargin(4);
             p.setFirstIndent(-3);
             pane.updateDisplay(true, true);
             pane.LeftMargin = pane.RightMargin = 2.5;
             pane.setMargins(pane.LeftMargin, pane.RightMargin, pane.TopMargin, pane.BottomMargin);
         }},
        {"the page made shorter after a large space before", {8.5, 5}, [&](FPane& pane, FTParagraph& p) {
             p.setBeforeSpace(9);
             pane.updateDisplay(true, true);
             pageOf(pane, 8.5, 5);
         }},
    };
    // The left and right margins, the indent, the spaces before and after,
    // and the lengths of the lines.
    const auto shown = [](const FTParagraph& p) {
        std::vector<double> s{p.getLeftMargin(), p.getRightMargin(), p.getFirstIndent(),
                              p.getBeforeParagraphSpace(), p.getAfterParagraphSpace()};
        for (std::int64_t i = 0; i < p.getLineCount(); ++i)
            s.push_back(double(p.getLine(i)->getLength()));
        return s;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        FWindow* w = open(write(root, QStringLiteral("room.tavrodoc"),
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
                                "<Paragraphs><FTParagraph a=\"1\"><FTStyleRun t=\"Margins that leave no room on "
                                "the page still show the text, and the document reopens as it showed.\"/>"
                                "</FTParagraph><FTParagraph><FTStyleRun t=\"after\"/></FTParagraph></Paragraphs>"
                                "</TavroDocument>"));
        ASSERT_NE(w, nullptr);
        FPane* pane = w->ftc();
        // The page the row is about, whatever paper the printer setup starts with.
        pageOf(*pane, row.page.width(), row.page.height());
        row.way(*pane, *pane->getDoc()->getParagraph(0));
        pane->updateDisplay(true, true);
        const auto live = shown(*pane->getDoc()->getParagraph(0));
        EXPECT_GT(pane->getDoc()->getParagraph(0)->getLineCount(), 0);
        pane->DoSave();
        ASSERT_FALSE(pane->XChanged);
        const fw::FolderItem file = pane->itsFile;
        closeAll();
        FWindow* again = open(file);
        ASSERT_NE(again, nullptr);
        pageOf(*again->ftc(), row.page.width(), row.page.height());
        again->ftc()->updateDisplay(true, true);
        EXPECT_EQ(shown(*again->ftc()->getDoc()->getParagraph(0)), live);
    }
    EXPECT_TRUE(alerts().isEmpty());
}

// The folder's immutable flag: a folder even the superuser cannot write in
// (a plain read-only mode does not stop it). Cleared when it goes.
class FolderLocked {
public:
    explicit FolderLocked(const QString& path) : path_(path.toLocal8Bit()) {
        ::chmod(path_.constData(), 0555);
        if (::access(path_.constData(), W_OK) != 0) {
            locked_ = true;
            return;
        }
        fd_ = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0) {
            int on = flags_ | FS_IMMUTABLE_FL;
            locked_ = immutable_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &on) == 0;
        }
    }
    ~FolderLocked() {
        if (immutable_)
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
        if (fd_ >= 0)
            ::close(fd_);
        ::chmod(path_.constData(), 0755);
    }
    FolderLocked(const FolderLocked&) = delete;
    FolderLocked& operator=(const FolderLocked&) = delete;
    bool locked() const { return locked_; }

private:
    QByteArray path_;
    int fd_ = -1;
    int flags_ = 0;
    bool locked_ = false;
    bool immutable_ = false;
};

TEST_F(FWindowFilesTest, AFailedWriteSaysWhyAndKeepsTheDocumentChanged) {
    const fw::FolderItem folder = root.child(QStringLiteral("shut"));
    folder.createAsFolder();
    const FolderLocked lock(folder.nativePath());
    root.child(QStringLiteral("taken.tavrodoc")).createAsFolder();
    const struct {
        const char* name;
        fw::FolderItem file;
        const char* reason;
    } rows[] = {
        {"a read-only folder", folder.child(QStringLiteral("a.tavrodoc")), ""},
        {"a folder that is gone", root.child(QStringLiteral("gone")).child(QStringLiteral("a.tavrodoc")), ""},
        {"a folder in the file's place", root.child(QStringLiteral("taken.tavrodoc")), "it is a folder"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (QString::fromLatin1(r.name) == QLatin1String("a read-only folder") && !lock.locked()) {
            ADD_FAILURE() << "the folder could not be made read-only here";
            continue;
        }
        closeAll();
        dialogs.clear();
        App().RecentFiles.clear();
        auto* w = new FWindow;
        w->showWindow();
        w->ftc()->AppendText(QStringLiteral("Unsaved"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
        w->ftc()->XChanged = true;
        w->ftc()->itsFile = r.file;
        w->ftc()->DoSave();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts()[0].message, QStringLiteral("\"%1\" could not be saved").arg(r.file.name()));
        EXPECT_TRUE(alerts()[0].explanation.contains(QString::fromLatin1(r.reason))) << alerts()[0].explanation.toStdString();
        EXPECT_TRUE(w->ftc()->XChanged);
        EXPECT_TRUE(App().RecentFiles.isEmpty());
        EXPECT_FALSE(r.file.exists() && !r.file.isFolder());
        EXPECT_FALSE(w->ftc()->inhibitUpdates());
        // The close question asks again; Save that fails keeps the window.
        dialogs.clear();
        answer.code = 1;
        EXPECT_TRUE(w->Event_CancelClose(false));
        ASSERT_EQ(dialogs.size(), 2);
        EXPECT_EQ(dialogs[0].kind, DialogKind::Save);
        EXPECT_EQ(dialogs[1].kind, DialogKind::Alert);
        answer.code = 0;
    }
}

// A full disk gave "Unknown error", and a file-size limit ended the program:
// the save now names the system's reason and keeps the changes.
TEST_F(FWindowFilesTest, ARefusedWriteNamesTheSystemsReason) {
    const fw::FolderItem file = root.child(QStringLiteral("kept.tavrodoc"));
    auto* w = new FWindow;
    w->showWindow();
    w->ftc()->AppendText(QStringLiteral("Unsaved"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    w->ftc()->itsFile = file;
    for (const auto& r : tvtest::kRefusedWrites) {
        SCOPED_TRACE(r.name);
        dialogs.clear();
        w->ftc()->XChanged = true;
        {
            const tvtest::RefusedWrite refused(r);
            w->ftc()->DoSave();
        }
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts()[0].message, QStringLiteral("\"kept.tavrodoc\" could not be saved"));
        EXPECT_TRUE(alerts()[0].explanation.contains(r.reason())) << alerts()[0].explanation.toStdString();
        EXPECT_FALSE(alerts()[0].explanation.contains(QStringLiteral("Unknown error")));
        EXPECT_TRUE(w->ftc()->XChanged);
        EXPECT_FALSE(file.exists());
    }
}

TEST_F(FWindowFilesTest, TheCloseQuestionLosesNothingTyped) {
    const struct {
        const char* name;
        bool changed;
        bool hasFile;
        int answer;          // Save 1, Don't Save 2, Cancel 0
        QString chosen;      // Save As's answer; "" cancels
        bool keptOpen;
        bool written;
        int questions;       // the save questions and choosers shown
    } rows[] = {
        {"unchanged: no question", false, true, 1, {}, false, false, 0},
        {"cancel keeps it open and changed", true, true, 0, {}, true, false, 1},
        {"don't save closes and writes nothing", true, true, 2, {}, false, false, 1},
        {"save writes and closes", true, true, 1, {}, false, true, 1},
        {"save without a file asks for one", true, false, 1, QStringLiteral("asked.tavrodoc"), false, true, 2},
        {"and when that is cancelled the window stays", true, false, 1, QString(), true, false, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        dialogs.clear();
        const fw::FolderItem file = r.hasFile           ? root.child(QStringLiteral("mine.tavrodoc"))
                                    : r.chosen.isEmpty() ? fw::FolderItem()
                                                         : root.child(r.chosen);
        if (!file.isNull() && file.exists())
            file.remove();
        auto* w = new FWindow;
        w->ftc()->AppendText(QStringLiteral("Typed"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
        w->ftc()->XChanged = r.changed;
        if (r.hasFile)
            w->ftc()->itsFile = file;
        answer.code = r.answer;
        answer.path = r.chosen.isEmpty() ? QString() : root.child(r.chosen).nativePath();
        EXPECT_EQ(w->Event_CancelClose(false), r.keptOpen);
        EXPECT_EQ(int(dialogs.size()), r.questions);
        if (r.questions > 0) {
            EXPECT_EQ(dialogs[0].message, QStringLiteral("The text has changed"));
            EXPECT_EQ(dialogs[0].explanation, QStringLiteral("Do you want to save \"Untitled\"?"));
        }
        EXPECT_EQ(!file.isNull() && file.exists(), r.written);
        EXPECT_EQ(w->ftc()->XChanged, r.changed && !r.written);
    }
}

TEST_F(FWindowFilesTest, AnRtfFileKeepsItsTitleAndIsSavedAsADocumentElsewhere) {
    const fw::FolderItem rtf = write(root, QStringLiteral("letter.rtf"), "{\\rtf1\\ansi Dear \\b friend\\b0\\par}");
    FWindow* w = open(rtf);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("letter"));
    EXPECT_TRUE(w->ftc()->itsFile.isNull());
    EXPECT_FALSE(w->ftc()->XChanged);
    answer.path = QString();   // the chooser cancelled
    w->ftc()->DoSave();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(dialogs[0].defaultName, QStringLiteral("letter.tavrodoc"));
    EXPECT_EQ(read(rtf), QByteArray("{\\rtf1\\ansi Dear \\b friend\\b0\\par}"));
    EXPECT_EQ(w->title(), QStringLiteral("letter"));
}

// An RTF file's page margins become the window's own, as a document file's
// do: they show, and a save writes them even from a view with narrow
// margins, so the saved document opens again with them.
TEST_F(FWindowFilesTest, AnRtfFilesMarginsAreTheWindowsAndAreSaved) {
    // Half an inch left, an inch and a half right, three quarters top, two inches bottom.
    const fw::FolderItem rtf = write(root, QStringLiteral("margins.rtf"),
                                     "{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl720\\margr2160"
                                     "\\margt1080\\margb2880 Set in}");
    const FTUtilities::DisplayMargins read{.top = 0.75, .bottom = 2.0, .left = 0.5, .right = 1.5};
    FWindow* w = open(rtf);
    ASSERT_NE(w, nullptr);
    FPane* pane = w->ftc();
    EXPECT_EQ(pane->pageMargins(), read);
    EXPECT_EQ(pane->getDoc()->getDisplayMargins(), read);

    w->SetModeMenu(2);   // "No margins"
    pane->itsFile = root.child(QStringLiteral("margins.tavrodoc"));
    pane->DoSave();
    ASSERT_FALSE(pane->XChanged);
    closeAll();
    FWindow* again = open(root.child(QStringLiteral("margins.tavrodoc")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ftc()->pageMargins(), read);
    EXPECT_EQ(again->ftc()->itsText(), QStringLiteral("Set in"));
}

// File > Save As writes document XML whatever name is typed: a name of
// another kind gets ".tavrodoc" added, so no file claims a format it does
// not hold, and the chooser's filter says so.
TEST_F(FWindowFilesTest, SaveAsAddsTheDocumentsExtensionToANameOfAnotherKind) {
    struct Case {
        const char* typed;
        const char* written;
        const char* title;
    };
    const Case cases[] = {
        {"copy.rtf", "copy.rtf.tavrodoc", "copy"},
        {"notes", "notes.tavrodoc", "notes"},
        {"kept.TAVRODOC", "kept.TAVRODOC", "kept"},
    };
    const QByteArray letter = "{\\rtf1\\ansi Dear \\b friend\\b0\\par}";
    const fw::FolderItem rtf = write(root, QStringLiteral("letter.rtf"), letter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        closeAll();
        dialogs.clear();
        FWindow* w = open(rtf);
        ASSERT_NE(w, nullptr);
        answer.path = root.child(QString::fromLatin1(c.typed)).nativePath();
        fw::MenuItem* saveAs = fw::MenuBar::model().find(QStringLiteral("FileSaveAs"));
        ASSERT_NE(saveAs, nullptr);
        ASSERT_TRUE(fw::MenuBar::choose(*saveAs, w));
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].kind, DialogKind::SaveFile);
        EXPECT_EQ(dialogs[0].typeNames, QStringList{FileTypes::ExtensionAddedName(FileTypes::TavroDoc())});
        EXPECT_TRUE(dialogs[0].typeNames.value(0).contains(QStringLiteral(".tavrodoc is added")));
        const fw::FolderItem written = root.child(QString::fromLatin1(c.written));
        EXPECT_TRUE(written.exists());
        EXPECT_TRUE(read(written).contains("<Paragraphs>"));
        if (QString::fromLatin1(c.typed) != QString::fromLatin1(c.written)) {
            EXPECT_FALSE(root.child(QString::fromLatin1(c.typed)).exists());
        }
        EXPECT_EQ(w->ftc()->itsFile, written);
        EXPECT_EQ(w->title(), QString::fromLatin1(c.title));
        EXPECT_FALSE(w->ftc()->XChanged);
        // The RTF file it came from is as it was.
        EXPECT_EQ(read(rtf), letter);
    }
    // The filter still offers the documents' extension.
    const auto types = FileTypes::DialogTypes(FileTypes::ExtensionAddedName(FileTypes::TavroDoc()));
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types[0].extensions, QStringList{QStringLiteral("tavrodoc")});
}

// The chooser asked about the name as typed; the name the extension makes is
// asked about before a file of that name is replaced.
TEST_F(FWindowFilesTest, SaveAsAsksBeforeTheAddedExtensionReplacesAFile) {
    const QByteArray letter = "{\\rtf1\\ansi Dear friend\\par}";
    const fw::FolderItem rtf = write(root, QStringLiteral("letter.rtf"), letter);
    const fw::FolderItem existing = write(root, QStringLiteral("copy.rtf.tavrodoc"), "kept as it was");
    struct Case {
        int code;           // the question's answer: 1 replaces, 0 keeps
        bool replaced;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.code);
        closeAll();
        dialogs.clear();
        FWindow* w = open(rtf);
        ASSERT_NE(w, nullptr);
        answer.path = root.child(QStringLiteral("copy.rtf")).nativePath();
        answer.code = c.code;
        ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("FileSaveAs")), w));
        ASSERT_EQ(dialogs.size(), 2);
        EXPECT_EQ(dialogs[1].kind, DialogKind::Confirm);
        EXPECT_EQ(dialogs[1].message, QStringLiteral("Replace \"copy.rtf.tavrodoc\"?"));
        EXPECT_EQ(read(existing).contains("<Paragraphs>"), c.replaced);
        EXPECT_EQ(read(existing) == "kept as it was", !c.replaced);
        EXPECT_EQ(w->ftc()->itsFile == existing, c.replaced);
    }
    answer.code = 0;
}

// Fault: the reader's cap for outside XML (32 Mi characters) held the
// engine's own snapshots too: Bold over all of a big document, then Undo,
// deleted the text and refused to read it back, and the saved file did not
// open again. A document of 2,000 paragraphs whose XML passes the cap, with
// long links so that its XML is large for its text and its layout quick.
TEST_F(FWindowFilesTest, ABigDocumentTakesARangeChangeItsUndoAndRedoAndOpensAgainOnceSaved) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
                                 "<Paragraphs>");
    constexpr int kParagraphs = 2000;
    const QString path(600, QLatin1Char('x'));
    for (int p = 0; p < kParagraphs; ++p) {
        xml += QStringLiteral("<FTParagraph>");
        for (int r = 0; r < 20; ++r)
            xml += QStringLiteral("<FTStyleRun cushl=\"http://example.org/%1/%2/%3\" t=\"see %3\"/>"
                                  "<FTStyleRun t=\" and then more of the text \"/>")
                       .arg(path)
                       .arg(p)
                       .arg(r);
        xml += QStringLiteral("</FTParagraph>");
    }
    xml += QStringLiteral("</Paragraphs></TavroDocument>");
    FWindow* w = open(write(root, QStringLiteral("big.tavrodoc"), xml.toUtf8()));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(alerts().isEmpty());
    FPane* pane = w->ftc();
    const auto doc = pane->getDoc();
    const QString text = doc->getText();
    ASSERT_EQ(doc->getParagraphCount(), kParagraphs);
    ASSERT_GT(doc->getXML().size(), 32 * 1024 * 1024);

    pane->editSelectAllAction();
    pane->changeBoldStyle();
    EXPECT_TRUE(pane->selectionBold(false));
    pane->getUndoManager()->undo();
    EXPECT_EQ(doc->getText(), text);
    EXPECT_FALSE(pane->selectionBold(true));
    pane->getUndoManager()->redo();
    EXPECT_EQ(doc->getText(), text);
    EXPECT_TRUE(pane->selectionBold(false));

    pane->DoSave();
    EXPECT_FALSE(pane->XChanged);
    const fw::FolderItem file = pane->itsFile;
    closeAll();
    FWindow* again = open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(again->ftc()->getDoc()->getText(), text);
    again->ftc()->editSelectAllAction();
    EXPECT_TRUE(again->ftc()->selectionBold(false));
}

TEST_F(FWindowFilesTest, ADamagedOrOversizedDocumentIsRefusedWithItsReasonAndNothingElseChanges) {
    auto* other = new FWindow;
    other->ftc()->AppendText(QStringLiteral("Open already"), QStringLiteral("Courier"), 10, QString(), fw::Color(),
                             QString());
    other->ftc()->XChanged = true;
    other->showWindow();
    const QByteArray cut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TavroDocument><version c=\"Tavro\"/>\n"
                           "<Paragraphs><FTParagraph><FTStyleRun t=\"Cut";
    const fw::FolderItem damaged = write(root, QStringLiteral("cut.tavrodoc"), cut);
    App().OpenFile(damaged);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].message, QStringLiteral("\"cut.tavrodoc\" could not be read as a document"));
    EXPECT_TRUE(alerts()[0].explanation.contains(QRegularExpression(QStringLiteral("line 3, column \\d+"))))
        << alerts()[0].explanation.toStdString();
    EXPECT_TRUE(alerts()[0].explanation.endsWith(QStringLiteral("It opens as plain text.")));
    // No document window is left behind; the text opens as plain text.
    EXPECT_EQ(windowsOf<FWindow>(), QList<FWindow*>{other});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, OpenerKind::Text);
    EXPECT_EQ(read(damaged), cut);
    EXPECT_EQ(other->ftc()->itsText(), QStringLiteral("Open already"));
    EXPECT_TRUE(other->ftc()->XChanged);

    // Too large for the reader: refused before it is read (the file is
    // sparse, so reading it would still take all of its length in memory).
    dialogs.clear();
    opened.clear();
    const fw::FolderItem huge = root.child(QStringLiteral("huge.tavrodoc"));
    {
        QFile f(huge.nativePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(FWindow::maxDocumentFileBytes() + 1));
    }
    App().OpenFile(huge);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].message, QStringLiteral("\"huge.tavrodoc\" cannot be opened"));
    EXPECT_TRUE(alerts()[0].explanation.contains(QStringLiteral("too large")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(windowsOf<FWindow>(), QList<FWindow*>{other});
}

// What a save may write is what the opener takes: the file's whole length,
// the byte-order mark before the XML included, is held to the reader's cap.
TEST_F(FWindowFilesTest, NoSavedDocumentIsTooLargeToOpenAgain) {
    const qint64 cap = FWindow::maxDocumentFileBytes();
    struct Case {
        qint64 xmlBytes;
        bool saved;
    };
    for (const Case& c : {Case{0, true}, Case{cap - 3, true}, Case{cap - 2, false}, Case{cap, false},
                          Case{cap + 1, false}}) {
        SCOPED_TRACE(c.xmlBytes);
        EXPECT_EQ(FPane::savedDocumentOpensAgain(c.xmlBytes), c.saved);
    }
    EXPECT_TRUE(FWindow::fitsDocumentReader(cap));
    EXPECT_FALSE(FWindow::fitsDocumentReader(cap + 1));
}

} // namespace
