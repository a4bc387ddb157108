#pragma once
// The output stream into a plain text pane. Text is buffered and, at each
// flush, inserted at the end of the pane in the stream's pending font, size,
// style letters and colour; the pane then shows its end. Every change of the
// pending attributes flushes first, so each run keeps the attributes it was
// written in. Truncate cuts old text from the front, which keeps long logs
// bounded.
//
//   tv::EditPaneStream out(pane, "-0", 1000);
//   out.Writeln("started");
//   out.SetTextStyle("B");        // "started" goes to the pane in the old style
//   out.Write("bold");
//   out.Flush();
//   out.Truncate(20000, 5000, true);   // cut at a line end once past 25000 characters
//
// The stream refers to its pane without owning it; once the pane is gone,
// flushed text goes nowhere.
#include <functional>

#include <QPointer>

#include "text/AttributeStream.h"
#include "text/ui/EditPane.h"

namespace tv {

class EditPaneStream : public AttributeStream {
public:
    // The pending attributes start as the pane's own: its letters ("B", "I",
    // "U" in that order), font name as it stands, size cut to an integer, colour.
    EditPaneStream(EditPane* pane, const QString& format, std::int64_t capacity);

    QString className() const override { return QStringLiteral("EditPaneStream"); }

    using OStream::Flush;

    void Flush() override;
    void SetBackColor(Color c) override;
    void Newln(std::int64_t size) override;
    void SetChanged(bool changed) override;
    void Truncate(std::int64_t keep, std::int64_t slack, bool atLineEnd) override;
    void SetText(const QString& text) override;

    EditPane* pane() const { return myEditPane.data(); }

    // Called after each flush with the text it put in the pane (empty for
    // a line end alone), the pane's end then in its place.
    std::function<void(const QString& written)> onWritten;

protected:
    QPointer<EditPane> myEditPane;
};

} // namespace tv
