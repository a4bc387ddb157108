#pragma once
// The system's speaker: Qt's text-to-speech, made on the first text to say.
// Where the build has no text-to-speech, or no engine answers, it says
// nothing. No outside program is ever started for it.
#include <memory>

#include "framework/core/Speech.h"

namespace fw {

std::unique_ptr<Speaker> makeSystemSpeaker();

} // namespace fw
