// Writing numbers, texts and styled texts into the named output streams,
// their fonts, formats, whole text and view modes, reading a stream back,
// and three services beside them: fonts by list, colours as text, menus.
#include "framework/core/Color.h"
#include "script/ScriptU.h"
#include "script/cScriptContext.h"
#include "util/OStream.h"
#include "util/Settings.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

// Binds the script commands for output to their methods and carries them out on named streams. The
// commands that write or set something reach their stream through wEnsure and hand it the work,
// while wGetStreamClear looks into wStore itself. Methods whose names end in 1 pass the empty text
// as the stream name to the full form, so behaviour is changed in the full form alone. Font lists,
// colour texts and menus need no stream.
void cScriptContext::AddOutputCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    // A command name is added once for each parameter list it accepts. "write" has four: font,
    // size, style and colour, or size and style alone, each with and without a stream name.
    t.add("writeD", &C::writeD)
        .add("writeD", &C::writeD1)
        .add("writeI", &C::writeI)
        .add("writeI", &C::writeI1)
        .add("writeS", &C::writeS)
        .add("writeS", &C::writeS1)
        .add("writeS", &C::writeSW)
        .add("writeS", &C::writeSW1)
        .add("write", &C::writeStyled)
        .add("write", &C::writeStyled1)
        .add("write", &C::writeSized)
        .add("write", &C::writeSized1)
        .add("wSetFont", &C::wSetFont)
        .add("wSetFont", &C::wSetFont1)
        .add("wSetFont", &C::wSetFontSize)
        .add("wSetFont", &C::wSetFontSize1)
        .add("wGetFont", &C::wGetFont)
        .add("wGetFont", &C::wGetFont1)
        .add("wFormat", &C::wFormat)
        .add("wFormat", &C::wFormat1)
        .add("wSetText", &C::wSetText)
        .add("wSetText", &C::wSetText1)
        .add("wFlush", &C::wFlush1)
        .add("wFlushln", &C::wFlushln1)
        .add("wSetMode", &C::wSetMode)
        .add("wSetMode", &C::wSetMode1)
        .add("wGetStream", &C::wGetStreamClear)
        .add("EnsureFont", &C::EnsureFont)
        .add("ColStr", &C::ColStr)
        .add("Menu", &C::Menu);
}

void cScriptContext::writeD(double number, const QString& name) { wEnsure(name)->Write(number); }
void cScriptContext::writeD1(double number) { writeD(number, QString()); }
void cScriptContext::writeI(qint64 number, const QString& name) { wEnsure(name)->WriteInteger(number); }
void cScriptContext::writeI1(qint64 number) { writeI(number, QString()); }
void cScriptContext::writeS(const QString& text, const QString& name) { wEnsure(name)->WriteString(text); }
void cScriptContext::writeS1(const QString& text) { writeS(text, QString()); }
// With "abc" and a width of 10, room for 10 characters is checked; with a width of 2 the text is
// already longer and no check is made.
void cScriptContext::writeSW(const QString& text, qint64 extra, const QString& name) {
    // The text is padded to the width: held to the limits before the blanks are made.
    if (extra > text.size())
        ScriptU::CheckSize(QStringLiteral("writeS"), extra, qint64(sizeof(QChar)));
    wEnsure(name)->WriteString(text, extra);
}
void cScriptContext::writeSW1(const QString& text, qint64 extra) { writeSW(text, extra, QString()); }

void cScriptContext::writeStyled(const QString& text, const QString& font, qint64 size, const QString& style,
                                 fw::Color colour, const QString& name) {
    // The stream takes style before font, the script gives font before style. Both are texts, so a
    // swap would compile without complaint.
    wEnsure(name)->Write(text, style, size, colour.value(), font);
}
void cScriptContext::writeStyled1(const QString& text, const QString& font, qint64 size, const QString& style,
                                  fw::Color colour) {
    writeStyled(text, font, size, style, colour, QString());
}
void cScriptContext::writeSized(const QString& text, qint64 size, const QString& style, const QString& name) {
    // No colour or font comes from the script here: the stream gets 0 and the empty text in their
    // places.
    wEnsure(name)->Write(text, style, size, 0, QString());
}
void cScriptContext::writeSized1(const QString& text, qint64 size, const QString& style) {
    writeSized(text, size, style, QString());
}

void cScriptContext::wSetFont(const QString& font, qint64 size, const QString& style, fw::Color colour,
                              const QString& name) {
    // The font may be a list, which EnsureFont turns into the font to use before the stream sees
    // it.
    wEnsure(name)->SetTextAll(style, size, colour.value(), EnsureFont(font));
}
void cScriptContext::wSetFont1(const QString& font, qint64 size, const QString& style, fw::Color colour) {
    wSetFont(font, size, style, colour, QString());
}
void cScriptContext::wSetFontSize(const QString& font, qint64 size, const QString& name) {
    // The short form has no style or colour to give, so the empty text and 0 go to the stream; the
    // font is passed on as written.
    wEnsure(name)->SetTextAll(QString(), size, 0, font);
}
void cScriptContext::wSetFontSize1(const QString& font, qint64 size) { wSetFontSize(font, size, QString()); }

// Size, style and colour go both ways: the caller's values are handed to GetTextAll, and whatever
// it leaves in them is handed back. The font is the result.
QString cScriptContext::wGetFont(qint64& size, QString& style, fw::Color& colour, const QString& name) {
    // Local copies are needed because references must match in type: qint64 and std::int64_t can
    // be different types on some platforms, and the stream wants the colour as its number.
    std::int64_t s = size;
    QString letters = style;
    OStream::Color c = colour.value();
    const QString font = wEnsure(name)->GetTextAll(letters, s, c);
    size = s;
    style = letters;
    colour = fw::Color::fromValue(c);
    return font;
}
QString cScriptContext::wGetFont1(qint64& size, QString& style, fw::Color& colour) {
    return wGetFont(size, style, colour, QString());
}

qint64 cScriptContext::wFormat(const QString& format, const QString& name) {
    const fw::Ref<OStream> stream = wEnsure(name);
    // An empty format changes nothing, which makes wFormat("") a plain question for the stream's
    // width. Otherwise the width is read after the new format is set.
    if (!format.isEmpty())
        stream->SetFormat(format);
    return stream->GetWidth();
}
qint64 cScriptContext::wFormat1(const QString& format) { return wFormat(format, QString()); }

void cScriptContext::wSetText(const QString& text, const QString& name) { wEnsure(name)->SetText(text); }
void cScriptContext::wSetText1(const QString& text) { wSetText(text, QString()); }
void cScriptContext::wFlush1(const QString& text) { wFlush(text, QString()); }
void cScriptContext::wFlushln1(const QString& text) { wFlushln(text, QString()); }
void cScriptContext::wSetMode(qint64 mode, const QString& name) {
    // Modes other than 0 to 3 are ignored without an error, and wEnsure is not even called for
    // them.
    if (mode >= 0 && mode <= 3)
        wEnsure(name)->SetMode(mode);
}
void cScriptContext::wSetMode1(qint64 mode) { wSetMode(mode, QString()); }

QString cScriptContext::wGetStreamClear(const QString& name, bool clear) {
    // A name without a stream gives the empty text, and asking for it leaves the store as it was.
    if (!wStore->hasKey(name))
        return QString();
    return wStore->value(name).toRef<OStream>()->GetString(clear);
}

QString cScriptContext::EnsureFont(const QString& fonts) { return AppSettings().EnsureFont(fonts); }

QString cScriptContext::ColStr(fw::Color colour, bool withTransparency) {
    // Padding to eight digits keeps the leading zeros, on which the cuts at position 2 depend:
    // 0x00FF8000 becomes "00FF8000".
    const QString digits = QStringLiteral("%1").arg(colour.value(), 8, 16, QLatin1Char('0')).toUpper();
    const QString rgb = digits.mid(2);
    // The first two digits move to the end, and are added unasked when they are not "00". So
    // 0x00FF8000 gives "FF8000", or "FF800000" with transparency, and 0x80FF8000 gives "FF800080"
    // either way.
    if (withTransparency || digits.left(2) != QLatin1String("00"))
        return rgb + digits.left(2);
    return rgb;
}

QString cScriptContext::Menu(const QString& items) {
    // Checked before the menu opens, since a menu waits for somebody to choose from it.
    CheckUserAtScreen(QStringLiteral("Menu"));
    return GeneralU::PopMenu(items);
}

} // namespace tv
