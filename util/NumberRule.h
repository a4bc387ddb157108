#pragma once
// The one check of a number typed into a box: the text is a single number,
// finite, within the bounds the box stands for (a whole number where the box
// takes only those). What is refused is said in words naming the box and
// its bounds, so that nothing out of range is ever stored.
//
//   const tv::NumberRule size{QStringLiteral("The font size"), 1, 1000, true};
//   QString why;
//   tv::CheckNumber(QStringLiteral("-40"), size, &why);   // nullopt; why says
//   // "The font size must be a whole number from 1 to 1000: "-40" is not."
#include <optional>

#include <QString>
#include <QStringList>

namespace tv {

struct NumberRule {
    QString what;   // the box's subject, capitalised: "The font size"
    double low = 0;
    double high = 0;
    bool whole = true;
    // The box is read by its leading number, as fw::val reads (none: 0),
    // rather than as one number standing alone.
    bool leading = false;
};

// The number the text holds (blanks around it allowed), when it stands
// within the rule; otherwise nothing, and `why` (when given) says so.
std::optional<double> CheckNumber(const QString& text, const NumberRule& rule, QString* why = nullptr);
// The refusal's words for the text: what the rule asks for.
QString NumberRuleText(const NumberRule& rule, const QString& text);

// A list of numbers typed into one box ("70,150", "87,5; 150"): its parts
// are separated by semicolons, or by commas where it holds no semicolon
// (in a list separated by semicolons a comma is a part's decimal mark, as
// in a box of one number); blanks between two numbers part them too.
// Where the user's decimal mark is a comma, a list of no semicolon with a
// comma straight before a digit ("87,5") is refused as one that could be
// read either way. Each part must be a number the rule takes, and
// there are at most `most`; a part left empty stands only where
// `emptyParts` lets it (a default taken in its place). A part after a comma
// that looks like the thousands of the one before ("1,234.5") is refused
// rather than read as two numbers. The parts written with the point, or
// nothing and `why` says which part is refused and how to type the list.
std::optional<QStringList> CheckNumberList(const QString& text, const NumberRule& rule, int most, bool emptyParts = false,
                                           QString* why = nullptr);
// The words a list box's help adds to say how its parts are separated.
QString NumberListHelp();
// A list of numbers separated by commas, as a list box shows it: where the
// user's decimal mark is a comma, a blank follows each comma ("70, 150"),
// so that the list reads back as the same numbers; elsewhere as it stands.
QString NumberListShown(const QString& list);
// What a list box shown with NumberListShown(stored) holds, to be stored:
// the stored list itself while the box is as shown, so that a list left
// untouched is written back unchanged; what was typed otherwise.
QString NumberListAsLeft(const QString& shownText, const QString& stored);

} // namespace tv
