#pragma once
// The text source: the whole text of a file or of a string, normalised once
// (encoding settled, a leading byte-order mark dropped, every line end made
// one CR), with a character cursor that counts from 1 and the numeric file
// kind worked out on first request.
//
//   tv::cText t(QStringLiteral("a\r\nb\r"));
//   t.NextLine();   // "a"
//   t.NextLine();   // "b"
//   t.EOF_();       // true
//
// File kinds (GetType): 0 plain text, 1 older native grid, 2 older grid of the
// second form, 3 web form of a grid, 4 native grid, 5 net, 6 integer data,
// 7 spreadsheet table of grids, 8 induction cases, 9 other "<" text,
// 10 Flexi grid, 11 GPack grid, 12 Idiogrid text, 13 Idiogrid INI,
// 14 grid collection, 15 GridSuite XML, 16 formatted document, 17 RTF,
// 18 script; -1 until worked out.
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "framework/core/FolderItem.h"
#include "framework/core/Variant.h"
#include "util/FileNote.h"

namespace tv {

class cText : public fw::Object {
public:
    enum Kind : std::int64_t {
        kUnknown = -1,
        kPlain = 0,
        kOldGrid = 1,
        kOldGrid2 = 2,
        kWebGrid = 3,
        kGrid = 4,
        kNet = 5,
        kIntegerData = 6,
        kSpreadsheet = 7,
        kInduction = 8,
        kTagged = 9,
        kFlexi = 10,
        kGPack = 11,
        kIdioGrid = 12,
        kIdioGridIni = 13,
        kCollection = 14,
        kGridSuite = 15,
        kDocument = 16,
        kRTF = 17,
        kScript = 18,
    };

    // An empty source (kind 0, cursor 0) that reads nothing.
    cText() = default;
    // From a text that is already decoded.
    explicit cText(const QString& text) { Constructor(text); }
    // From raw bytes: UTF-8, or Mac Roman when the bytes are not valid UTF-8.
    explicit cText(const QByteArray& bytes) { Constructor(bytes); }
    explicit cText(const char* utf8) { Constructor(QString::fromUtf8(utf8)); }
    // From a file: a null item, a missing item or a folder gives the empty
    // source with no file; failures of reading raise IOException.
    explicit cText(const fw::FolderItem& file) { Constructor(file); }
    ~cText() override = default;

    QString className() const override { return QStringLiteral("cText"); }

    // --- construction (also used by derived sources) ---------------------------
    virtual void Constructor(const fw::FolderItem& file);
    // Raw bytes: the byte-order mark dropped, then UTF-8 with the Mac Roman
    // fallback for bytes that are not UTF-8. The bytes are kept (RawBytes).
    virtual void Constructor(const QByteArray& bytes);
    virtual void Constructor(const QString& text);
    // Raw bytes of an older file: UTF-8 when they begin with the byte-order
    // mark, Mac Roman otherwise.
    virtual void Constructor1(const QByteArray& bytes);
    // Bytes in a named encoding (fw::decode's names); a leading U+FEFF dropped.
    virtual void Constructor1(const QByteArray& bytes, const QString& encodingName);
    // The text Constructor(bytes) makes of raw bytes, worked out anywhere
    // (on the worker that read a file, for a large one's decoding is long),
    // as it touches nothing but the bytes; TakeDecoded then gives the source
    // the bytes and that text, as Constructor(bytes) would have.
    struct Decoded {
        QString text;
        QString encoding;
    };
    static Decoded Decode(const QByteArray& bytes);
    void TakeDecoded(const QByteArray& bytes, Decoded decoded);

    // --- the cursor ---------------------------------------------------------------
    // The characters up to the next CR (never the CR); "" past the end.
    virtual QString NextLine();
    // The same line where it stands in the text, for a reader that copies
    // only what it keeps of it; str is left as it was. The view holds while
    // the source lives and its text is not set again.
    QStringView NextLineView();
    virtual bool EOF_() const { return Ptr > length; }
    virtual void IncPtr(std::int64_t n) { Ptr += n; }
    virtual std::int64_t GetPtr() const { return Ptr; }
    virtual std::int64_t GetPtr(std::int64_t& oldPtr) const {
        oldPtr = OldPtr;
        return Ptr;
    }
    // The first line that is not empty; "" at the end.
    virtual QString NextNonEmpty();
    // The text strictly between the next `start` and the `end` after it
    // (ignoring case); "" with nothing moved when either is missing.
    virtual QString NextBetween(const QString& start, const QString& end);
    // One mailbox record: a "From " line and its header lines up to the first
    // empty line, then the body up to the next empty line followed by "From ".
    virtual bool NextMBoxItem(QString& header, QString& body);
    // The whole normalised text.
    virtual QString GetData() const { return Data; }

    // --- fields of the current line (split at del, ignoring case) ----------------
    virtual std::int64_t Count() const;
    // Field i from 1, always as text ("" past the last field).
    virtual fw::Variant Get(std::int64_t i) const;

    // --- kind and file ----------------------------------------------------------------
    virtual std::int64_t GetType();
    // The file's name, cut before its first point when `stripExtension`; "".
    virtual QString GetFileName(bool stripExtension) const;
    // The native path of the file; "" for a source made from a text.
    virtual QString Path() const;

    // The delimiter of the records: the first character of the text, set when
    // the kind is worked out; readers may assign it.
    QString del;
    // The current line: the last NextLine, NextNonEmpty or successful NextBetween.
    QString str;
    // The file the text was read from; null for a text.
    fw::FolderItem file;
    // What was read from it, for the window that shows the text to take as
    // its own (FileU::ChangedSince); null for a text.
    FileU::FileNote fileNote;

    // The first character of the text, whether or not the kind was asked for.
    QString Delimiter() const { return Data.left(1); }
    // The bytes the source was made from (empty for a source made from a text),
    // for readers of older files that must decode them in another code page.
    // After ReleaseRawBytes only their head.
    const QByteArray& RawBytes() const { return raw; }
    // How many bytes the source was made from, released or not.
    qsizetype RawSize() const { return rawSize_ < 0 ? raw.size() : rawSize_; }
    // Lets go of the bytes but their head (the mark, the first line's end,
    // and what tells text from a picture), keeping their count: a reader of
    // the decoded text alone (a native grid, a collection) then holds the
    // file once, not its bytes beside its text. A plain text window shown
    // in its place still saves the file's mark and line ends back.
    void ReleaseRawBytes();
    // Hands the whole text over to a reader that cuts it up from the front,
    // so that its first cut copies nothing; the source is left empty. A
    // source made by Constructor from bytes it still holds whole
    // (HoldsRawBytes) can make its text again from them (MakeTextAgain).
    QString TakeText();
    bool HoldsRawBytes() const { return !raw.isEmpty() && rawSize_ < 0 && rawAsUtf8_; }
    void MakeTextAgain();
    // Lets go of the text of a source that holds its bytes whole, keeping
    // its kind, for a reader that reads the bytes themselves: the file is
    // held once, in UTF-8, not in characters of two bytes. GetData is ""
    // until MakeTextAgain (TextReleased meanwhile).
    void ReleaseText();
    bool TextReleased() const { return textReleased_; }
    std::int64_t Length() const { return length; }
    // The encoding the bytes were read in, as fw::decode names it: "UTF-8",
    // "macintosh" for bytes that are not UTF-8, or the name a reader gave;
    // "" for a source made from a text.
    const QString& Encoding() const { return encoding_; }

protected:
    // Works out ftyp and del; run by GetType while the kind is unknown.
    virtual void SetupType();
    // Normalises line ends and the mark and resets the cursor; a text held
    // nowhere else (a file's, just decoded) is changed where it stands.
    void setText(QString text);
    // Holds the text exactly as it stands and resets the cursor: for a text
    // only ever read again through a source of its own, which settles the
    // mark and the line ends then.
    void holdText(QString text);

    QString Data;
    std::int64_t Ptr = 0;
    std::int64_t length = 0;
    std::int64_t ftyp = 0;
    std::int64_t OldPtr = 0;
    QByteArray raw;
    qsizetype rawSize_ = -1;   // the bytes' count once released; -1 while held whole
    bool rawAsUtf8_ = false;   // the text decoded from the bytes by Constructor
    bool textReleased_ = false;
    QString encoding_;
};

} // namespace tv
