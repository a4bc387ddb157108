// The RTF reader's diagnostics: the words known to be safely passed over,
// the check every parser makes of a word it does not act on, and the token
// dump. With the build's diagnostic switch off (the default) the check does
// nothing and importing RTF writes no file; the dump is written only when
// asked for.
#include <QFile>
#include <QTextStream>

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Folders.h"
#include "richtext/rtf/RTFReader.h"

namespace tv {

// Built once, on the first call, and handed out by reference, so every reader shares one list.
// Each word keeps its leading backslash because it is compared with the token's own text, which
// has it too. The list only decides what gets logged: some entries, such as "\f" and "\pict", are
// acted on by ParseControlWord, so adding or removing a word changes no parsing.
const QStringList& RTFReader::KnownCommands() {
    static const QStringList words = {
        "\\rtf", "\\adeff", "\\adeflang", "\\aenddoc", "\\ab", "\\ai", "\\aspalpha", "\\aspnum",
        "\\adjustright", "\\af", "\\afs", "\\alang", "\\additive", "\\author", "\\bliptag", "\\blipupi",
        "\\box", "\\brdrsh", "\\brdrart", "\\brdrw", "\\brsp", "\\brdrcf", "\\brdrframe", "\\brdrbtw",
        "\\brdrnone", "\\brdrbar", "\\brdrt", "\\brdrs", "\\brdrl", "\\brdrb", "\\brdrr", "\\charrsid",
        "\\cocoartf", "\\cocoasubrtf", "\\cgrid", "\\creatim", "\\cs", "\\deff", "\\deflang", "\\deflangfe",
        "\\deftab", "\\donotembedsysfont", "\\donotembedlingdata", "\\dghspace", "\\dgvspace", "\\dghorigin",
        "\\dgvorigin", "\\dghshow", "\\dgvshow", "\\dy", "\\dbch", "\\expnd", "\\edmins", "\\fbidi",
        "\\froman", "\\fcharset", "\\fprq", "\\ftnbj", "\\fet", "\\faauto", "\\fcs", "\\fonttbl", "\\fswiss",
        "\\fmodern", "\\flomajor", "\\fdbmajor", "\\fhimajor", "\\flominor", "\\fdbminor", "\\fhiminor",
        "\\fbimajor", "\\fbiminor", "\\fnil", "\\fldedit", "\\fldinst", "\\fldrslt", "\\field", "\\f",
        "\\grfdocevents", "\\gutter", "\\horzdoc", "\\hr", "\\hich", "\\ignoremixedcontent",
        "\\ilfomacatclnup", "\\insrsid", "\\itap", "\\jcompress", "\\kerning", "\\keepn", "\\lang",
        "\\langfe", "\\langnp", "\\langfenp", "\\ltrsect", "\\ltrpar", "\\linex", "\\lin", "\\ltrch",
        "\\loch", "\\min", "\\mo", "\\noqfpromote", "\\nowidctlpar", "\\nofpages", "\\nofwords", "\\nofchars",
        "\\nofcharsws", "\\outlinelevel", "\\outl", "\\operator", "\\pararsid", "\\pardeftab",
        "\\pardirnatural", "\\picscalex", "\\picscaley", "\\piccropl", "\\piccropr", "\\piccropt",
        "\\piccropb", "\\pict", "\\relyonvml", "\\rsidroot", "\\rtlch", "\\rin", "\\revtim", "\\rtlgutter",
        "\\shad", "\\shadc", "\\shado", "\\shadr", "\\shadx", "\\saveinvalidxml", "\\showplaceholdtext",
        "\\stshfdbch", "\\stshfloch", "\\stshfhich", "\\stshfbi", "\\showxmlerrors", "\\sectd",
        "\\sectdefaultcl", "\\sftnbj", "\\snext", "\\sqformat", "\\spriority", "\\sbasedon", "\\slink",
        "\\strokewidth", "\\strokec", "\\slocked", "\\ssemihidden", "\\sunhideused", "\\themelang",
        "\\themelangfe", "\\themelangcs", "\\trackmoves", "\\trackformatting", "\\ts", "\\tsrowd", "\\trfts",
        "\\trpaddl", "\\trpaddr", "\\trpaddfl", "\\trpaddft", "\\trpaddfb", "\\trpaddfr", "\\trcbpat",
        "\\trcfpat", "\\tblind", "\\tblindtype", "\\tscellwidthfts", "\\tsvertalt", "\\tsbrdrt", "\\tsbrdrl",
        "\\tsbrdrb", "\\tsbrdrr", "\\tsbrdrdgl", "\\tsbrdrdgr", "\\tsbrdrh", "\\tsbrdrv", "\\up", "\\upr",
        "\\ulc", "\\validatexml", "\\vertdoc", "\\viewkind", "\\viewscale", "\\version", "\\vern",
        "\\widowctr", "\\widctlpar", "\\widowctrl", "\\wrapdefault", "\\yr",
    };
    return words;
}

// Until this has run, the member list is empty and a diagnostics build would log every word it
// checks. The assignment shares the static list's data rather than copying the strings.
void RTFReader::SetupKnownCommands() {
    arsKnownCommands = KnownCommands();
}

// Gives no answer despite the question in its name: an unlisted word becomes a log line, such as
// "RTFReader.ParseControlWord: \foo", and a listed one leaves no trace.
void RTFReader::IsUnknownCommand(const QString& word, const QString& caller) {
    // noteUnknown makes the same test earlier, to save building the strings; this one covers
    // direct calls.
    if constexpr (!kDiagnostics)
        return;
    // The match is on the whole word and case-sensitive, so listing "\trpaddl" does not cover
    // "\trpadd".
    if (!arsKnownCommands.contains(word))
        LogMissingCommands(caller + QStringLiteral(": ") + word);
}

// The file is opened for each line and only ever appended to, so a word met twice is written twice
// and lines from earlier parses stay. A failed open throws, and ParseControlWord does not catch
// it.
void RTFReader::LogMissingCommands(const QString& line) {
    const QString path = fw::Folders::desktop().child(QStringLiteral("RTF Missing Commands.txt")).nativePath();
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        throw fw::IOException(QStringLiteral("The command log \"%1\" cannot be written: %2").arg(path, file.errorString()));
    // The temporary stream flushes when it is destroyed at the end of this statement, while the
    // file is still open.
    QTextStream(&file) << line << '\n';
}

// Works on its own lexer and level counter, so a dump neither needs a reader nor disturbs one.
// "{\b1}" gives "Group Begin: Level 1", "ControlWord: \b: 1" and "Group End:  Level 1".
QStringList RTFReader::CommandDump(const QByteArray& rtf) {
    QStringList lines;
    RTFLexer lexer(rtf);
    std::int64_t level = 0;
    RTFLexer::Token t;
    while (lexer.NextToken(t)) {
        const QString name = lexer.GetText(t.name());
        switch (t.kind) {
        case RTFLexer::ControlWord:
            lines << QStringLiteral("ControlWord: ") + name + QStringLiteral(": ") + lexer.GetText(t.param());
            break;
        case RTFLexer::ControlSymbol:
            lines << QStringLiteral("ControlSymbol: ") + name;
            break;
        case RTFLexer::GroupBegin:
            // Raised before printing here and lowered after printing at the end, so both braces of
            // a group show the same number: "{{}}" prints 1, 2, 2, 1. An unmatched "}" prints
            // level 0 and takes the count to -1.
            ++level;
            lines << QStringLiteral("Group Begin: Level %1").arg(level);
            break;
        case RTFLexer::GroupEnd:
            lines << QStringLiteral("Group End:  Level %1").arg(level);
            --level;
            break;
        case RTFLexer::Text:
            // The parameter comes before the name here, the reverse of a control word's line.
            lines << QStringLiteral("Text: ") + lexer.GetText(t.param()) + QLatin1Char(' ') + name;
            break;
        case RTFLexer::HexValue:
            lines << QStringLiteral("HexValue: ") + lexer.GetText(t.param());
            break;
        // The trailing underscore keeps the name apart from the standard library's EOF macro.
        case RTFLexer::EOF_:
            lines << QStringLiteral("EOF: ") + name;
            break;
        // Any kind without a case above still yields a line, which keeps the dump at one line a
        // token.
        default:
            lines << QStringLiteral("Error: ") + name;
            break;
        }
    }
    return lines;
}

// Lexes only: no event is raised, and the diagnostics switch has no effect on it.
void RTFReader::LogAllCommands(const QByteArray& rtf) {
    const QString path = fw::Folders::desktop().child(QStringLiteral("RTF Command Log.txt")).nativePath();
    // The result can be ignored: a missing file is no error, and the open below truncates whatever
    // is left or throws.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw fw::IOException(QStringLiteral("The command log \"%1\" cannot be written: %2").arg(path, file.errorString()));
    // Declared after the file so that it is destroyed first and flushes into a file still open.
    // The whole dump is held in memory before its first line is written.
    QTextStream out(&file);
    for (const auto& line : CommandDump(rtf))
        out << line << '\n';
}

} // namespace tv
