/*
 * Checks the hidden converter window and the two functions that turn RTF and document XML into
 * plain text, then two small helpers for menus and scaling. The conversion tests pass in short
 * sources and compare the returned string, in which CR parts the paragraphs. Reading errors reach
 * the caller as exceptions, and the count of windows is compared to show that a conversion, failed
 * or not, leaves none behind.
 */
#include "richtext/ui/FTCConverterWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TextArea.h"
#include "richtext/FTDocument.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTPicture.h"
#include "richtext/ui/FTMenus.h"
#include "richtext/ui/FTEditField.h"
#include "support/TestSupport.h"

namespace {

using tv::FTUtilities::convertRTFToText;
using tv::FTUtilities::convertXMLToText;

TEST(FTCConverterWindow, IsAHiddenWindowWithItsTwoControls) {
    tv::FTCConverterWindow window;
    EXPECT_EQ(window.title(), QStringLiteral("FTC Converter"));
    EXPECT_FALSE(window.isVisible());
    ASSERT_NE(window.Target(), nullptr);
    EXPECT_TRUE(window.Target()->isEditViewMode());
    EXPECT_TRUE(window.Target()->isInitialized());
    EXPECT_EQ(window.Target()->UndoLimit, 128);
    EXPECT_TRUE(window.Target()->AllowPictures);
    EXPECT_TRUE(window.Target()->WordParagraphBackground);
    ASSERT_NE(window.TargetTextArea(), nullptr);
    EXPECT_EQ(window.TargetTextArea()->text(), QString());
}

TEST(FTCConverterWindow, GivesThePlainTextOfRtfAndDocumentXml) {
    // Empty input gives empty text and does not throw, unlike the text that is not RTF in a later
    // test.
    EXPECT_EQ(convertRTFToText(QString()), QString());
    EXPECT_EQ(convertXMLToText(QString()), QString());
    EXPECT_EQ(convertRTFToText(QStringLiteral("{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}one\\par two}")),
              QStringLiteral("one\rtwo"));
    // FTTab becomes a tab, a new FTParagraph a CR and FTSoft the character 0x0B. The expected
    // literal is split before "d" because d is a hex digit and would otherwise be read as part of
    // the \x escape.
    EXPECT_EQ(convertXMLToText(QStringLiteral("<d><Paragraphs>"
                                              "<FTParagraph><FTStyleRun t=\"a\"/><FTTab/><FTStyleRun t=\"b\"/></FTParagraph>"
                                              "<FTParagraph><FTStyleRun t=\"c\"/><FTSoft/><FTStyleRun t=\"d\"/></FTParagraph>"
                                              "</Paragraphs></d>")),
              QStringLiteral("a\tb\rc\x0B" "d"));
}

TEST(FTCConverterWindow, APictureIsOneCharacterOfTheText) {
    const auto control = tv::HeadlessTextControl::make();
    const auto doc = control->getDoc();
    doc->insertString(QStringLiteral("a"), {});
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    doc->insertPicture(fw::Ref<tv::FTPicture>::make(control, image, true, false));
    doc->insertString(QStringLiteral("b"), {});
    // Pins the document's own text first: the picture counts as one space between "a" and "b", and
    // the conversion from XML must agree.
    ASSERT_EQ(doc->getText(), QStringLiteral("a b"));
    EXPECT_EQ(convertXMLToText(doc->getXML()), QStringLiteral("a b"));
}

TEST(FTCConverterWindow, LeavesNoWindowBehindAndPassesReadingErrorsOn) {
    const auto before = fw::Window::windows().size();
    // Several conversions in a row, so that a window left open by each would add up in the count
    // at the end.
    for (int i = 0; i < 3; ++i)
        convertRTFToText(QStringLiteral("{\\rtf1 x}"));
    EXPECT_THROW(convertRTFToText(QStringLiteral("not rtf")), fw::UnsupportedFormatException);
    // The reader says what is wrong with the XML, with its line and column.
    EXPECT_THROW(convertXMLToText(QStringLiteral("<d><Paragraphs>")), fw::UnsupportedFormatException);
    // Compared after the two failures as well, so a window must also go when the reader throws.
    EXPECT_EQ(fw::Window::windows().size(), before);
}

TEST(FTMenus, AnAppendedItemCarriesItsTagAndScalesFollowTheDevice) {
    fw::MenuItem menu(QStringLiteral("Styles"));
    for (const char* name : {"a", "b", "c"})
        menu.append(QString::fromLatin1(name));
    // Three items are there already, so the new one must come last, at index 3, with its tag still
    // readable as the number 7.
    tv::modExtends::AddItemAndTag(menu, QStringLiteral("Heading"), 7);
    ASSERT_EQ(menu.count(), 4);
    EXPECT_EQ(menu.item(3)->text(), QStringLiteral("Heading"));
    EXPECT_EQ(menu.item(3)->tag().toInt(), 7);
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(2);
    fw::Graphics g(&picture);
    // The factor is the picture's device pixel ratio and does not depend on its size of 4 by 4.
    EXPECT_DOUBLE_EQ(tv::modHiDPT::ScalingFactor(g), 2.0);
    QWidget window;
    // Compared with the widget's own ratio and not a fixed number, since that depends on the
    // screen the test runs on.
    EXPECT_DOUBLE_EQ(tv::modHiDPT::ScalingFactor(window), window.devicePixelRatioF());
}

} // namespace
