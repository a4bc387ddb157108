# A speech server for Orca that speaks nothing and writes each utterance,
# one a line, to the file named by TAVRO_SPEECH_LOG: what a listener would
# have heard, for the end-to-end tests to read. Orca finds it by its module
# name (its speechServerFactory setting).
import os

from orca import speechserver


def _log(text):
    path = os.environ.get("TAVRO_SPEECH_LOG")
    if not path or text is None:
        return
    # One utterance a line: a line break inside one would split it.
    line = " ".join(str(text).split("\n"))
    with open(path, "a", encoding="utf-8") as out:
        out.write(line + "\n")


class SpeechServer(speechserver.SpeechServer):
    _only = None

    @staticmethod
    def getFactoryName():
        return "Speech log"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._only is None:
            SpeechServer._only = SpeechServer()
        return SpeechServer._only

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._only = None

    def getInfo(self):
        return ["Speech log", "log"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        _log(text)

    def speakCharacter(self, character, acss=None):
        _log(character)

    def speakKeyEvent(self, event, acss=None):
        _log(("%s %s" % (event.getKeyName(), event.getLockingStateString())).strip())

    def sayAll(self, utteranceIterator, progressCallback):
        context = None
        for context, _acss in utteranceIterator:
            _log(context.utterance)
            try:
                progressCallback(context, speechserver.SayAllContext.PROGRESS)
            except Exception:
                pass
        if context is not None:
            try:
                progressCallback(context, speechserver.SayAllContext.COMPLETED)
            except Exception:
                pass

    # Nothing is spoken, so nothing has a rate, pitch or voice to change.
    def increaseSpeechRate(self, step=5): pass
    def decreaseSpeechRate(self, step=5): pass
    def increaseSpeechPitch(self, step=0.5): pass
    def decreaseSpeechPitch(self, step=0.5): pass
    def updateCapitalizationStyle(self): pass
    def updatePunctuationLevel(self): pass
    def stop(self): pass
    def shutdown(self): pass
    def reset(self, text=None, acss=None): pass
