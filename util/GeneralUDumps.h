#pragma once
// The interface helper module's developer listings. (The listings of screens
// and windows are in util/ui/GeneralUPlacement.h.)
#include <cstdint>

#include <QString>

namespace fw {
class XmlNode;
} // namespace fw

namespace tv {
class OStream;
} // namespace tv

namespace tv::GeneralU {

// Developer listings; a null stream means the log (LogOutput()).
// "Text Encoding:" and the text's encoding (UTF-8 for any text; "Unknown"
// for an empty one), then an empty line.
void DumpStringEncoding(const QString& text, OStream* stream);
// One line per node: kind, name, value, child count; attributes ("A 1: ")
// and children (" 1: ") below it, indented by two blanks per level.
void DumpXMLNode(const fw::XmlNode& node, std::int64_t depth, OStream* stream);

} // namespace tv::GeneralU
