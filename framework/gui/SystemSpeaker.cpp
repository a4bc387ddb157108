/*
 * Speaks through one lazily made engine, or through a class whose say does nothing when
 * TAVRO_HAVE_TEXTTOSPEECH is undefined; the factory hands out either as a plain Speaker.
 */
#include "framework/gui/SystemSpeaker.h"

#ifdef TAVRO_HAVE_TEXTTOSPEECH
#include <QTextToSpeech>
#endif

namespace fw {

namespace {

#ifdef TAVRO_HAVE_TEXTTOSPEECH
class QtSpeaker : public Speaker {
public:
    void say(const QString& text, bool interrupt) override {
        if (!ready())
            return;
        if (interrupt)
            engine_->stop();
        engine_->say(text);
    }

private:
    // Made once, on first use: a program that never speaks never loads an engine.
    bool ready() {
        if (!tried_) {
            // Set before the lookup, so a system without engines is asked once and engine_ stays
            // null on later calls.
            tried_ = true;
            if (!QTextToSpeech::availableEngines().isEmpty())
                engine_ = std::make_unique<QTextToSpeech>();
        }
        return engine_ && engine_->state() != QTextToSpeech::Error;
    }

    bool tried_ = false;
    std::unique_ptr<QTextToSpeech> engine_;
};
#else
class QtSpeaker : public Speaker {
public:
    void say(const QString&, bool) override {}
};
#endif

} // namespace

std::unique_ptr<Speaker> makeSystemSpeaker() {
    return std::make_unique<QtSpeaker>();
}

} // namespace fw
