#pragma once
// The structural dump of a formatted document: its style tables, the caret
// and the selection, and for every paragraph its attributes, items, composed
// lines and two checks (item ids distinct within the paragraph, and a text
// run on both sides of every item that is not one), written as plain lines
// to an output stream, the log when none is given. The pane's "DebugA"
// command dumps its whole document to the log window.
//
//   FAnalyzeIterator::Analyze(control, "", true, true, true, &stream);
//
//   Document Caret at paragraph 0 offset 3 bias False
//     Paragraph 0:   Style = 0  Len = 3  Lines = 1 TabStops:
//         Item 0: TXT  ID = 12 WID = 18 LEN = 3 SP = 0 EP = 2 STY = 0 Arial 12 "abc"
//       Line 0: Items = 1 Len = 3  "abc"
//         Item 0: TXT  ID = 12 …
//       ID's Distinct
//       Structure OK
//
// Nothing is caught: an error of the document classes ends the dump, and
// what was written stays in the stream's buffer.
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "richtext/FTIterator.h"

namespace tv {

class FormattedTextInterface;
class FTLine;
class FTObject;
class OStream;

class FAnalyzeIterator : public FTIteratorBase {
public:
    // Nil: the log stream.
    explicit FAnalyzeIterator(OStream* stream);

    // The dump of the control's document: with styleTables both tables
    // first, then the text part (only the paragraphs the selection touches,
    // whole, when selectionOnly and something is selected), then a title
    // line when the title is not empty; with flush the stream delivers its
    // text and marks its target unchanged. Nil stream: the log.
    static void Analyze(const fw::Ref<FormattedTextInterface>& control, const QString& title, bool flush,
                        bool selectionOnly, bool styleTables, OStream* stream);
    static void AnalyzeText(const fw::Ref<FormattedTextInterface>& control, bool selectionOnly, OStream* stream);
    // "Character Styles" / "Paragraph Styles", then "  n: name, id" per
    // style in table order, then an empty line.
    static void AnalyzeCharacterStyles(const fw::Ref<FormattedTextInterface>& control, OStream* stream);
    static void AnalyzeParagraphStyles(const fw::Ref<FormattedTextInterface>& control, OStream* stream);

    // Always empty: a listing of the stops is not defined.
    QString getTabStopsStr(const FTParagraph& paragraph, std::int64_t count) const;

protected:
    void PreParse() override { DocStart(); }
    void ParagraphStart(const fw::Ref<FTParagraph>& p, std::int64_t index) override { ParaStart(*p, index); }
    void StyleRun(const fw::Ref<FTObject>& item) override { WriteObject(*item); }
    void ParagraphEnd(const fw::Ref<FTParagraph>& p) override { ParaEnd(*p); }
    void PostParse() override { DocEnd(); }

private:
    void ParaStart(const FTParagraph& paragraph, std::int64_t index);
    void ParaEnd(const FTParagraph& paragraph);
    void DocEnd();
    void WriteObject(FTObject& item);
    void DocStart();
    void WriteLines(const FTParagraph& paragraph);
    void WriteLine(const FTLine& line);
    QString WriteObjectParam(FTObject& item) const;
    QString WriteStyle(const FTObject& item) const;
    void CheckIDs(const FTParagraph& paragraph);
    void CheckStructure(const FTParagraph& paragraph);

    OStream& OS;
    std::int64_t cnt = 0;
};

} // namespace tv
