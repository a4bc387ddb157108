/*
 * Keeps the installed speaker in a function-local static made on first use, which setSpeaker swaps
 * and say looks up at each call.
 */
#include "framework/core/Speech.h"

namespace fw {

namespace {
std::unique_ptr<Speaker>& installedSpeaker() {
    static std::unique_ptr<Speaker> s;
    return s;
}
} // namespace

Speaker* speaker() {
    return installedSpeaker().get();
}

std::unique_ptr<Speaker> setSpeaker(std::unique_ptr<Speaker> s) {
    std::swap(installedSpeaker(), s);
    return s;
}

void say(const QString& text, bool interrupt) {
    if (auto* s = speaker())
        s->say(text, interrupt);
}

} // namespace fw
