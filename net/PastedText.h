#pragma once
// What a pasted or dropped text becomes in a net: one line holding "://" is
// a web address and gives one node, labelled with the page's name (the last
// part of the address, "%20" read as a blank, the extension dropped) with
// the address as its note; any other text gives one node per line, up to
// the first empty line, each labelled with its line (a TAB starting a new
// line of the label) with the line itself as its note.
//
//   tv::PastedText("https://example.org/docs/Intro%20page.html")
//       // {webAddress: true, nodes: {{"Intro page", "https://…"}}}
//   tv::PastedText("a\r\rb").nodes.size();   // 1: the empty line ends it
#include <QList>
#include <QString>

namespace tv {

struct PastedNode {
    QString label;
    QString note;
};

struct PastedText {
    // The text with CR line ends (as a text source gives it).
    explicit PastedText(const QString& text);

    bool webAddress = false;
    QList<PastedNode> nodes;
};

} // namespace tv
