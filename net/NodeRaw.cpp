// A node as one plain line of the raw export: its shape, box, colours and text lines.
#include "net/Map.h"
#include "net/Node.h"
#include "util/OStream.h"

namespace tv {

// Builds the node's fields in one QString and writes it with a single Writeln, so a node gives
// exactly one line on either way out. The mark colours are fetched first because the fill, frame
// and mark fields share them. A special node leaves early with only its kind and position; for
// other nodes the style's state bits and the node's own mark bits decide which fields follow the
// box.
void Node::ExportRaw(OStream& stream, std::int64_t index) const {
    const fw::Ref<Style> style = itsMap()->GetStyle(type);
    fw::Color markFill, markColour;
    if (mark != 0)
        markColour = itsMap()->GetMarkColors(mark, markFill);
    // Either bit shows its field even when the style hides it, and puts the mark's colour in place
    // of the style's. With mark 130 (128 + 2) the fill is markFill, the frame stays with the
    // style, and a mark field follows because 130 & 63 is 2.
    const bool markFrame = (mark & 64) != 0, markFilled = (mark & 128) != 0;
    const auto n = [](std::int64_t v) { return QString::number(v); };
    QString line = QStringLiteral("Node ") + n(index) + QStringLiteral(": ");
    if (IsSpecial()) {
        static const char* const kinds[] = {"", "nothing", "cross", "dot"};
        const std::uint64_t kind = SpecialKind();
        line += QStringLiteral("Special: ") + QLatin1String(kind < 4 ? kinds[kind] : "") + QStringLiteral(" (") +
                n(left) + QLatin1Char(' ') + n(top) + QLatin1Char(')');
        stream.Writeln(line);
        return;
    }
    static const char* const forms[] = {"Rectangle", "Round rectangle", "Oval", "Enclosure"};
    // A form outside 0 to 3 adds no name; the box and the later fields are still written.
    if (style->form >= 0 && style->form < 4)
        line += QLatin1String(forms[style->form]);
    line += QStringLiteral(" (") + n(left) + QLatin1Char(' ') + n(top) + QLatin1Char(' ') + n(width) +
            QLatin1Char(' ') + n(height) + QLatin1Char(')');
    if ((style->state & Style::NoFill) == 0 || markFilled)
        line += QStringLiteral(" Fill: ") + (markFilled ? markFill : style->fill()).toText();
    if ((style->state & Style::NoFrame) == 0 || markFrame)
        line += QStringLiteral(" Frame: ") + (markFrame ? markColour : style->frame()).toText();
    if ((mark & 63) > 0)
        line += QStringLiteral(" Mark: ") + markColour.toText();
    if ((style->state & Style::HeadShown) != 0)
        line += QStringLiteral(" Head: ") + style->head().toText() + QStringLiteral(" [") + style->name +
                QLatin1Char(']');
    if ((style->state & Style::NoLabel) == 0) {
        // " Body: " and then " [" before each line: two blanks before the
        // first line, one after the colon of a node without lines.
        line += QStringLiteral(" Body: ");
        // Each count is the length of one line, and the extra 1 steps over the character between
        // two lines: counts 2 and 3 on "ab cde" give [ab], then from 3 [cde]. A negative count is
        // taken as 0, and a start past the label's end gives empty brackets.
        qsizetype from = 0;
        for (const std::int64_t count : num) {
            const qsizetype c = qsizetype(std::max<std::int64_t>(count, 0));
            line += QStringLiteral(" [") + (from < label.size() ? label.mid(from, c) : QString()) + QLatin1Char(']');
            from += c + 1;
        }
    }
    stream.Writeln(line);
}

} // namespace tv
