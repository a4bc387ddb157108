#pragma once
// The output stream every report, log, listing and dump is written through.
// The base stream is a growable UTF-8 buffer: texts are appended, numbers
// are formatted into it with the stream's number mask (StringU::NStr with a
// blank pad, so a number fills a column as wide as the mask), and GetString
// takes the text back. Streams with a target (panes, windows) override Flush,
// which hands the buffer on, and the style and window operations, which do
// nothing here.
//
//   tv::OStream s("-##0", 10);
//   s.WriteInteger(42);          // "  42" (integer mask "###0")
//   s.Write(3.14159, "0.00");    // "3.14"
//   s.GetString(true);           // "  423.14", and the buffer is empty
#include <cstdint>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>

#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class OStyle;
class Style;

class OStream : public fw::Object {
public:
    using Color = quint32;
    using Pair = std::pair<fw::Variant, fw::Variant>;

    // A buffer of `capacity` bytes, the number mask and the system line end.
    OStream(const QString& format, std::int64_t capacity);
    ~OStream() override = default;
    OStream(const OStream&) = delete;
    OStream& operator=(const OStream&) = delete;

    QString className() const override { return QStringLiteral("OStream"); }

    // --- buffer and lines ---------------------------------------------------------
    // Hands the buffered text to the target; the base discards it.
    virtual void Flush();
    virtual void Write(const QString& text);
    // Grows the buffer to twice what is needed when n more bytes do not fit.
    virtual void MakeRoomFor(std::int64_t n);
    virtual void Writeln(const QString& text);
    virtual void Writeln();
    virtual void Seteol(const QString& eol) { Myeol = eol; }
    virtual void Newln(std::int64_t size);
    virtual void Repeat(std::int64_t n, const QString& text);
    virtual void WritelnNotEmpty(const QString& text);
    // The buffered text; the buffer is emptied when `clear` (its capacity stays).
    virtual QString GetString(bool clear);
    // Takes the other stream's text (leaving it empty) and flushes it.
    virtual void Write(OStream& other);
    virtual void Writeln(OStream& other);
    virtual void Flush(const QString& text);
    virtual void Flushln(bool unchanged);
    virtual void Flushln(const QString& text, bool unchanged);

    // --- numbers ---------------------------------------------------------------------
    // Sets the number mask and the integer mask: "#" for every character but
    // the last, then "0" ("-##0.00" gives "######0"; "" gives "0").
    virtual void SetFormat(const QString& format);
    virtual QString GetFormat() const { return MyFormat; }
    // The number mask's length in characters.
    virtual std::int64_t GetWidth() const { return MyFormat.size(); }
    virtual void Write(double number);
    virtual void Writeln(double number);
    virtual void Write(double number, const QString& mask);
    virtual void Writeln(double number, const QString& mask);
    virtual void WriteInteger(std::int64_t n);
    // The integer, then the system line end (not the stream's own).
    virtual void WriteIntegerln(std::int64_t n);
    // The text right-aligned in a column as wide as the integer mask plus
    // `extra`; a longer text keeps its last characters that fit.
    virtual void WriteString(const QString& text);
    virtual void WriteString(const QString& text, std::int64_t extra);
    // One line per entry: the index in "###0", ": ", key, "=", value.
    virtual void Write(const fw::Ref<fw::Dictionary>& dict);

    // --- styled output (the base writes the text and ignores the style) ---------------
    virtual void SetTextStyle(const QString& letters) { (void)letters; }
    virtual void SetTextStyle(const Style& style) { (void)style; }
    virtual void SetTextStyle(const OStyle& style) { (void)style; }
    virtual void SetTextSize(std::int64_t size) { (void)size; }
    virtual void SetBackColor(Color c) { (void)c; }
    virtual void SetTextFont(const QString& font) { (void)font; }
    virtual void SetTextColor(Color c) { (void)c; }
    virtual void SetTextAll(const QString& letters, std::int64_t size, Color c, const QString& font);
    // The pending attributes; the base answers "" and leaves the arguments.
    virtual QString GetTextAll(QString& letters, std::int64_t& size, Color& c);
    virtual void Write(const QString& text, const QString& letters, std::int64_t size, Color c,
                       const QString& font);
    virtual void Write(const QString& text, const OStyle& style);
    // Heading style (sans-serif report font, 11 points, bold) or data style
    // (monospace report font, 9 points, plain), then the text as a line when
    // it is not empty, then an empty line when `blankLine`.
    virtual void StyleHead(const QString& text, bool blankLine);
    virtual void StyleData(const QString& text, bool blankLine);
    virtual void addCharacterStyle(const QString& name, const QList<Pair>& attributes);
    virtual void addParagraphStyle(const QString& name, const QList<Pair>& attributes);
    virtual void ensureCharacterStyle(const QString& name, const QList<Pair>& attributes);
    virtual void ensureParagraphStyle(const QString& name, const QList<Pair>& attributes);
    virtual void write(const QString& text, const QString& characterStyle, const QString& letters);
    virtual void WriteParagraph(const QString& paragraphStyle, const QString& text);

    // --- target operations (nothing in the base) ------------------------------------------
    // True while the target (a window) still takes this stream's text; the
    // base, without one, always.
    virtual bool IsOpen() const { return true; }
    virtual void SetChanged(bool changed) { (void)changed; }
    virtual void SetWindowSize(std::int64_t width, std::int64_t height);
    virtual void SetWindowSize(std::int64_t a, std::int64_t b, const QString& c, std::int64_t d);
    virtual void SetTitle(const QString& title) { (void)title; }
    // Brings the target window to the front; nothing without one.
    virtual void ShowWindow() {}
    virtual QString GetTitle() const { return QString(); }
    virtual void Truncate(std::int64_t keep, std::int64_t slack, bool atLineEnd);
    virtual void SetText(const QString& text) { (void)text; }
    virtual void SetMode(std::int64_t mode) { (void)mode; }
    virtual void SetDefaultTab(double distance) { (void)distance; }
    // The page width inside the margins; the base answers 0.
    virtual double GetPageSize(double& height) {
        (void)height;
        return 0;
    }

    // The integer mask and the buffer's state, for listings and tests.
    QString GetIFormat() const { return IFormat; }
    std::int64_t Capacity() const { return data.size(); }
    std::int64_t Length() const { return length; }

protected:
    // Writes the text in the given attributes and then restores the pending
    // ones: the attribute-taking Write of the streams that keep attributes.
    void WriteWithAttributes(const QString& text, const QString& letters, std::int64_t size, Color c,
                             const QString& font);
    QByteArray data;
    std::int64_t length = 0;
    QString Myeol;
    QString MyFormat;
    QString IFormat;

private:
    void appendBytes(const QByteArray& bytes);
};

} // namespace tv
