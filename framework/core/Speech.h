#pragma once
// Reading text aloud. Lower code says what to speak through the installed
// speaker; the window library installs the system's (Qt's text-to-speech,
// where the build has it and an engine answers) at start-up, tests install
// one that records. Without a speaker nothing is said.
//
//   fw::say(QStringLiteral("Hello"), true);   // cuts off what was being said
#include <memory>

#include <QString>

namespace fw {

class Speaker {
public:
    virtual ~Speaker() = default;
    // Speaks the text; with interrupt, speech under way stops first.
    virtual void say(const QString& text, bool interrupt) = 0;
};

// The installed speaker; nil when none.
Speaker* speaker();
// Installs a speaker (nil: none) and hands back the one before.
std::unique_ptr<Speaker> setSpeaker(std::unique_ptr<Speaker> speaker);
// Through the installed speaker; nothing without one.
void say(const QString& text, bool interrupt);

} // namespace fw
