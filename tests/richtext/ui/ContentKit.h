#pragma once
// The fixture of the content commands' tests: an open control that takes
// pictures, counting the TextChanged it raises, with readers of its
// paragraphs, caret and undo history.
//
//   class MyTest : public tvtest::ContentTest {};
//   TEST_F(MyTest, X) { setText("one two"); kit.control->replaceAll(...); paragraphs(); }
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ControlKit.h"

namespace tvtest {

class ContentTest : public ::testing::Test {
protected:
    ControlKit kit{400, 300};
    int textChanged = 0;

    void SetUp() override {
        kit.control->AllowPictures = true;
        kit.open();
        kit.control->TextChanged.bind([this] { ++textChanged; });
    }
    // The control's own reader, then nothing to undo and nothing told yet.
    void setText(const QString& text) {
        kit.control->setText(text);
        textChanged = 0;
    }
    tv::FTCUndoManager& undo() { return *kit.control->getUndoManager(); }
    fw::Ref<tv::FTInsertionOffset> at(std::int64_t paragraph, std::int64_t offset) const {
        return kit.doc()->newInsertionOffset(paragraph, offset);
    }
    // The paragraphs' texts: a tab "\t", a soft return "\v", other objects a space.
    QStringList paragraphs() const {
        QStringList out;
        for (std::int64_t i = 0; i < kit.doc()->getParagraphCount(); ++i)
            out << kit.doc()->getParagraph(i)->getText(false);
        return out;
    }
    std::pair<int, int> caret() const {
        const auto c = kit.doc()->getInsertionOffset();
        return {int(c->paragraph), int(c->offset)};
    }
    // The picture items of the first paragraph.
    std::vector<fw::Ref<tv::FTPicture>> pictures() const {
        std::vector<fw::Ref<tv::FTPicture>> out;
        const auto p = kit.doc()->getParagraph(0);
        for (std::int64_t i = 0; i < p->getItemCount(); ++i)
            if (auto picture = p->getItem(i).as<tv::FTPicture>())
                out.push_back(picture);
        return out;
    }
    static QImage filled(int width, int height, Qt::GlobalColor color) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }
};

} // namespace tvtest
