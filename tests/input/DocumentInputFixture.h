#pragma once
// The input tests of a document window: File › New › Document chosen as the
// user chooses it, the window in front and its pane clicked, and the caret,
// selections and points of the pane read as the tests compare them.
#include <QApplication>
#include <QTest>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"

namespace tvtest {

class DocumentInputFixture : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        tv::App().mManager = new tv::ManagerWindow;
    }

    static bool choose(const char* item) {
        return fw::MenuBar::choose(*fw::MenuBar::model().find(QString::fromLatin1(item)), fw::Window::frontWindow());
    }
    // A new document window in front (kept in `window` and `pane`), its pane
    // clicked into when asked; null when none opened.
    tv::FPane* newDocument(bool click = true) {
        EXPECT_TRUE(choose("NewDocument"));
        window = dynamic_cast<tv::FWindow*>(fw::Window::windows().value(0));
        if (!window)
            return pane = nullptr;
        activate(window);
        pane = window->ftc();
        if (click) {
            QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(QApplication::focusWidget(), pane);
        }
        return pane;
    }
    // The caret as a text index.
    static std::int64_t caretIndex(tv::FPane* p) {
        return p->TIC_GetOffsetFromInsertionOffset(*p->FormattedText::getDoc()->getInsertionOffset());
    }
    // The selection as text indices "4-13", or "none".
    static QString indexSelection(tv::FPane* p) {
        const auto d = p->FormattedText::getDoc();
        if (!d->isSelected())
            return QStringLiteral("none");
        fw::Ref<tv::FTInsertionOffset> s, e;
        d->getSelectionRange(s, e);
        return QStringLiteral("%1-%2").arg(p->TIC_GetOffsetFromInsertionOffset(*s)).arg(p->TIC_GetOffsetFromInsertionOffset(*e));
    }
    // The selection as "(paragraph,offset)-(paragraph,offset)", or "none".
    static QString offsetSelection(tv::FPane* p) {
        const auto d = p->FormattedText::getDoc();
        if (!d->isSelected())
            return QStringLiteral("none");
        fw::Ref<tv::FTInsertionOffset> s, e;
        d->getSelectionRange(s, e);
        return QStringLiteral("(%1,%2)-(%3,%4)").arg(s->paragraph).arg(s->offset).arg(e->paragraph).arg(e->offset);
    }
    // The first point where a press puts the caret at (paragraph, offset).
    static QPoint pointOf(tv::FPane* p, std::int64_t paragraph, std::int64_t offset) {
        const auto d = p->FormattedText::getDoc();
        for (int y = 1; y < p->height(); y += 2)
            for (int x = 0; x < p->width(); ++x)
                if (const auto at = d->findInsertionOffset(x, y); at && at->paragraph == paragraph && at->offset == offset)
                    return {x, y};
        ADD_FAILURE() << "no point shows (" << paragraph << ", " << offset << ")";
        return {};
    }

    tv::FWindow* window = nullptr;
    tv::FPane* pane = nullptr;
};

} // namespace tvtest
