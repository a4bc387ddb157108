// A script's counts and positions in a text are in characters (code points,
// as Asc and Chr read and make them): no function of the language cuts a
// character written as two code units, whatever the text around it.
#include <gtest/gtest.h>

#include "framework/script/CommandTable.h"
#include "script/RunScript.h"

namespace {

using namespace fw::script;
using scripttest::OutputCase;

// 😀 and 𠮷 lie beyond the first 65,536 code points (two code units each);
// 👍🏽 is a thumb and a skin tone, the family four people joined by three
// zero-width joiners; e + U+0301 and नमस्ते carry combining marks, each its
// own code point.
constexpr const char* kTexts =
    "Dim face As String = \"😀x\"\n"
    "Dim names As String = \"𠮷野家\"\n"
    "Dim thumb As String = \"👍🏽y\"\n"
    "Dim family As String = \"👨‍👩‍👧‍👦z\"\n"
    "Dim accent As String = \"e\" + Chr(&h301) + \"t\"\n"
    "Dim hindi As String = \"नमस्ते\"\n";

TEST(ScriptCharacters, CountsAndPositionsAreCodePoints) {
    const OutputCase cases[] = {
        {"an emoji counts once", "Print Str(Len(face)) + \" \" + Left(face, 1) + \" \" + Right(face, 1)", "2 😀 x"},
        {"an ideograph beyond the first plane", "Print Mid(names, 2, 2) + \" \" + Left(names, 1) + Str(Len(names))",
         "野家 𠮷3"},
        {"a skin tone is a character of its own", "Print Left(thumb, 1) + \"|\" + Mid(thumb, 2, 1) + \"|\" + Str(Len(thumb))",
         "👍|🏽|3"},
        {"a family is its people and joiners", "Print Str(Len(family)) + \" \" + Left(family, 1) + \" \" + Right(family, 2)",
         "8 👨 👦z"},
        {"a combining mark is a character of its own",
         "Print Str(Len(accent)) + \" \" + Str(Asc(Mid(accent, 2, 1))) + \" \" + Left(accent, 1)", "3 769 e"},
        {"Devanagari's marks", "Print Str(Len(hindi)) + \" \" + Mid(hindi, 3, 2) + \" \" + Right(hindi, 1)", "6 स् े"},
        {"InStr counts as Mid does",
         "Dim s As String = \"😀a😀B\"\nPrint Str(InStr(s, \"b\")) + \" \" + Str(InStr(2, s, \"😀\")) + \" \" + Str(InStr(4, s, \"😀\")) + \" \" + Mid(s, InStr(s, \"a\"))",
         "4 3 0 a😀B"},
        {"a found place is a Mid place", "Print Mid(names, InStr(names, \"家\"), 1) + Str(InStr(names, \"野家\"))", "家2"},
        {"Asc and Chr agree with Mid",
         "Print Str(Asc(Mid(face, 1, 1))) + \" \" + Str(Chr(Asc(Left(names, 1))) = Left(names, 1))", "128512 True"},
        {"positions at and past the ends",
         "Print Mid(face, 0, 1) + \"|\" + Mid(face, 3) + \"|\" + Mid(face, 2) + \"|\" + Left(face, 9) + \"|\" + Right(face, 9) + \"|\" + Left(face, 0) + \"|\" + Str(InStr(3, face, \"x\"))",
         "😀||x|😀x|😀x||0"},
        {"a loop over the characters, forward", "Dim out As String\nFor i As Integer = 1 To Len(thumb + names)\n"
                                                "out = out + Mid(thumb + names, i, 1) + \",\"\nNext\nPrint out",
         "👍,🏽,y,𠮷,野,家,"},
        {"a loop over the characters, backward", "Dim s As String = face + names\nDim out As String\n"
                                                 "For i As Integer = Len(s) DownTo 1\nout = out + Mid(s, i, 1)\nNext\nPrint out",
         "家野𠮷x😀"},
        {"a text grown in place keeps its count", "Dim s As String = \"a\"\nFor i As Integer = 1 To 3\ns = s + \"😀\" + \"b\"\n"
                                                  "Print Str(Len(s)) + Right(s, 2)\nNext",
         "3😀b|5😀b|7😀b"},
        {"a text read while it grows", "Dim s As String = names\nFor i As Integer = 1 To 3\n"
                                       "s = s + Mid(s, i, 1)\nNext\nPrint s + Str(Len(s))",
         "𠮷野家𠮷野家6"},
        {"many pairs are counted", "Dim s As String\nFor i As Integer = 1 To 70000\ns = s + \"😀\"\nNext\n"
                                   "s = s + \"x\"\nPrint Str(Len(s)) + Mid(s, 70000) + Str(InStr(s, \"x\"))",
         "70001😀x70001"},
    };
    scripttest::expectOutputs(cases, QString::fromUtf8(kTexts));
}

// A host that hands over the two halves of one character apart: joined,
// in place or by a concatenation, they make one character.
class Halves : public ContextObject {
public:
    const CommandTable* commands() const override {
        static const auto t = CommandTable().add("hHigh", &Halves::hHigh).add("hLow", &Halves::hLow);
        return &t;
    }
    QString hHigh() { return QString(QChar(0xD83D)); }
    QString hLow() { return QString(QChar(0xDE00)); }
};

TEST(ScriptCharacters, HalvesJoinedAreOneCharacter) {
    const OutputCase cases[] = {
        {"lone halves count once each", "Print Str(Len(hHigh())) + Str(Len(hLow() + \"a\" + hHigh()))", "13"},
        {"appended in place", "Dim s As String = \"a\" + hHigh()\ns = s + hLow()\nPrint Str(Len(s)) + Right(s, 1)", "2😀"},
        {"joined", "Dim s As String = hHigh() + hLow() + \"b\"\nPrint Str(Len(s)) + Left(s, 1)", "2😀"},
    };
    scripttest::expectOutputs(cases, {}, std::make_shared<Halves>());
}

} // namespace
