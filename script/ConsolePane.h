#pragma once
// What a script console needs of its text pane: styled lines appended at
// the end, a tag per paragraph (a code and the length of the paragraph
// right after the tagged text, the end of a prompt), the paragraph and
// offset under a point, the user's typed input after a prompt, and whether
// a backward delete would eat into a prompt. The console of the grid window
// is an FPane; FPaneConsole serves it over the pane as it is now.
//
//   FPaneConsole console(pane);
//   console.Append("*\\Name? ", style);     // one paragraph tagged "*", length 6
//   console.TagOf(console.LastParagraph())->length;   // 6
#include <optional>

#include <QPointer>
#include <QString>

#include "framework/core/Color.h"

namespace tv {

class FPane;

struct ConsoleTag {
    QString code;
    int length = 0;
};

struct ConsoleStyle {
    QString font = QStringLiteral("monospace");
    int size = 9;
    QString letters;
    fw::Color color;
};

struct ConsolePoint {
    int paragraph = 0;
    int offset = 0;
};

class ConsolePane {
public:
    virtual ~ConsolePane() = default;
    // Appends the text: line ends start paragraphs (the first line continues
    // the last one). With a separator, a line holding it shows only its part
    // after the first separator (up to a second one) and tags its paragraph
    // with the part before.
    virtual void Append(const QString& text, const ConsoleStyle& style, const QString& separator) = 0;
    virtual std::optional<ConsolePoint> PointAt(int x, int y) const = 0;
    virtual int LastParagraph() const = 0;
    virtual QString ParagraphText(int paragraph) const = 0;
    virtual std::optional<ConsoleTag> TagOf(int paragraph) const = 0;
    // The text after the prompt of the paragraph holding the caret; "" when
    // that paragraph has no tag.
    virtual QString Input() const = 0;
    // A backward delete may go ahead: a selection, or the caret after a prompt.
    virtual bool DeleteOK() const = 0;
    // Selects the last paragraph's text after its prompt.
    virtual void SelectLastText() = 0;
    virtual void Clear() = 0;
    virtual void SetBackColor(fw::Color color) = 0;
    virtual void Focus(bool readOnly) = 0;
    virtual void SetCursor(int code) = 0;
    // The caret to the end, in view.
    virtual void Finalize() = 0;
    virtual bool IsGone() const = 0;
};

class FPaneConsole : public ConsolePane {
public:
    explicit FPaneConsole(FPane* pane);
    void Append(const QString& text, const ConsoleStyle& style, const QString& separator) override;
    std::optional<ConsolePoint> PointAt(int x, int y) const override;
    int LastParagraph() const override;
    QString ParagraphText(int paragraph) const override;
    std::optional<ConsoleTag> TagOf(int paragraph) const override;
    QString Input() const override;
    bool DeleteOK() const override;
    void SelectLastText() override;
    void Clear() override;
    void SetBackColor(fw::Color color) override;
    void Focus(bool readOnly) override;
    void SetCursor(int code) override;
    void Finalize() override;
    bool IsGone() const override;

private:
    QPointer<FPane> pane_;
};

} // namespace tv
