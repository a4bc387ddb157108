#pragma once
// A reader that writes each RTF event as a line ("Text Hello [b]",
// "NewParagraph", "Picture 40x30"), with the character state in force at a
// text event, so a test compares a whole parse with one EXPECT_EQ.
#include <QByteArray>
#include <QImage>
#include <QStringList>

#include "richtext/rtf/RTFReader.h"

namespace tvtest {

class RecordingRtfReader : public tv::RTFReader {
public:
    QStringList events;
    std::vector<QImage> pictures;
    // Also write the state's flags after each text ("[b i u s ^ _ f=Name sz=12 cf=r,g,b link=x]").
    bool withState = true;

    static QString stateOf(const tv::RTFStyleAttributes& a) {
        QStringList f;
        if (a.bold)
            f << QStringLiteral("b");
        if (a.italic)
            f << QStringLiteral("i");
        if (a.underline)
            f << QStringLiteral("u");
        if (a.strikeThrough)
            f << QStringLiteral("s");
        if (a.scriptLevel > 0)
            f << QStringLiteral("^");
        if (a.scriptLevel < 0)
            f << QStringLiteral("_");
        if (a.font && !a.font->font.isEmpty())
            f << QStringLiteral("f=") + a.font->font;
        if (a.fontSize)
            f << QStringLiteral("sz=%1").arg(a.fontSize);
        if (a.useForegroundColor)
            f << QStringLiteral("cf=%1,%2,%3").arg(a.textColor.red()).arg(a.textColor.green()).arg(a.textColor.blue());
        if (!a.hyperlink.isEmpty())
            f << QStringLiteral("link=") + a.hyperlink;
        return f.join(QLatin1Char(' '));
    }
    // The texts of the text events only, joined.
    QString text() const { return texts_; }

protected:
    void Event_StartOfParsing() override { events << QStringLiteral("Start"); }
    void Event_EndOfParsing(const tv::RTFDocumentAttributes&) override { events << QStringLiteral("End"); }
    void Event_TextSegment(const QString& t) override {
        texts_ += t;
        events << QStringLiteral("Text ") + t + (withState ? QStringLiteral(" [") + stateOf(getCurrentStyle()) + QLatin1Char(']') : QString());
    }
    void Event_EscapedCharacter(const QString& t) override {
        texts_ += t;
        events << QStringLiteral("Escaped ") + t;
    }
    void Event_NewParagraph() override { events << QStringLiteral("NewParagraph"); }
    void Event_NonbreakingSpace() override { events << QStringLiteral("NonbreakingSpace"); }
    void Event_NonbreakingHyphen() override { events << QStringLiteral("NonbreakingHyphen"); }
    void Event_HyphenationPoint() override { events << QStringLiteral("HyphenationPoint"); }
    void Event_AddPicture(const QImage& p) override {
        pictures.push_back(p);
        events << QStringLiteral("Picture %1x%2").arg(p.width()).arg(p.height());
    }

private:
    QString texts_;
};

// The events of a parse.
inline QStringList rtfEvents(const QByteArray& rtf, bool withState = true) {
    RecordingRtfReader r;
    r.withState = withState;
    r.parse(rtf);
    return r.events;
}

} // namespace tvtest
