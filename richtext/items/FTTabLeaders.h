#pragma once
// The leaders a tab can repeat across its gap (".", "-", "·", "_" at first),
// with, for each, the longest repetition built so far. Each document keeps
// its own list (the "tl" attribute of its XML), so reading one document or
// opening another control no longer changes the list of every document.
//
//   FTTabLeaders leaders;             // the default list
//   leaders.encodeLeaders();          // ";.;-;·;_"
//   leaders.getLeaderStr(".", 5);     // "....." (eight kept for ".")
#include <cstdint>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace tv {

class FormattedTextInterface;

class FTTabLeaders {
public:
    // A repetition longer than this many characters is never built.
    static constexpr std::int64_t kMaxLeaderLength = 1 << 16;
    static QString defaultLeaders() { return QStringLiteral(";.;-;\u00B7;_"); }

    FTTabLeaders() { setupLeaders(QString()); }

    // Replaces the list by the leaders of a text form; "" gives the default.
    // The text's first character is its delimiter.
    void setupLeaders(const QString& text);
    // ";" followed by the leaders joined by ";".
    QString encodeLeaders() const;
    QStringList getLeaders() const;
    QString getDelimiter() const { return QStringLiteral(";"); }
    // The leader repeated count times (at most kMaxLeaderLength characters);
    // a leader asked for twice or more joins the list.
    QString getLeaderStr(const QString& leader, std::int64_t count);
    // The neighbours in the list, with "" (no leader) between the last and the first.
    QString nextLeader(const QString& leader) const;
    QString previousLeader(const QString& leader) const;
    // Refused (false, and the control beeps) for "", a leader there already
    // or one holding the delimiter.
    bool addLeader(const QString& leader, FormattedTextInterface* control = nullptr);
    bool removeLeader(const QString& leader, FormattedTextInterface* control = nullptr);
    // "None" (tag "L"), a separator "-" (tag ""), then each leader repeated
    // to about width points of "System" 12, tagged "L" + leader.
    std::vector<std::pair<QString, QString>> getLeadersMenu(std::int64_t width);

private:
    qsizetype indexOf(const QString& leader) const;

    // Leaders in their order, each with its cached repetition.
    std::vector<std::pair<QString, QString>> leaders_;
};

} // namespace tv
