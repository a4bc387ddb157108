#include <functional>

#include "framework/core/Exceptions.h"
#include "text/LogStream.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"

#include "support/TestSupport.h"

namespace {

using namespace tv;

TEST(ExceptionStrTest, KindThenMessage) {
    struct Row {
        const char* name;
        std::function<void()> raise;
        const char* text;
    };
    const Row rows[] = {
        {"nil object with a message", [] { throw fw::NilObjectException("no grid"); }, "Nil Object no grid"},
        {"nil object alone", [] { throw fw::NilObjectException(); }, "Nil Object"},
        {"out of bounds", [] { throw fw::OutOfBoundsException("Index 7"); }, "Out of Bounds Index 7"},
        {"type mismatch alone", [] { throw fw::TypeMismatchException(); }, "Type Mismatch"},
        {"plain, no message", [] { throw fw::RuntimeException(); }, "Runtime"},
        {"plain with a message", [] { throw fw::RuntimeException("bad"); }, " bad"},
        {"other kind with a message", [] { throw fw::IOException("disk full"); }, " disk full"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        try {
            r.raise();
            FAIL();
        } catch (const fw::RuntimeException& e) {
            EXPECT_EQ(GeneralU::ExceptionStr(e), QString::fromUtf8(r.text));
        }
    }
}

TEST(LogTest, OneStreamHeldUntilClosed) {
    GeneralU::Init();  // the stream takes the line end set at start-up
    GeneralU::CloseLog();
    LogStream& log = GeneralU::Log();
    EXPECT_EQ(&GeneralU::Log(), &log);  // the second call finds the same stream
    EXPECT_EQ(log.GetFormat(), QStringLiteral("-0"));
    QStringList shown;
    log.view = [&shown](const QString& t) { shown.append(t); };
    log.Write("Grid constructor ");
    log.Write(42.0);
    log.Flushln(true);
    EXPECT_EQ(log.Text(), QStringLiteral("Grid constructor 42") + GeneralU::gEOL);
    EXPECT_EQ(shown.size(), 1);
    GeneralU::CloseLog();
    EXPECT_EQ(GeneralU::Log().Text(), QString());  // a new, empty log
    GeneralU::CloseLog();
}

// The code below text/ writes to the log as an output stream
// (GeneralU::LogOutput): it reaches the one log stream, and after CloseLog
// the new one, never a stream of its own.
TEST(LogTest, TheLowerCodesOutputIsTheLogItself) {
    GeneralU::Init();  // the stream takes the line end set at start-up
    GeneralU::CloseLog();
    EXPECT_EQ(&GeneralU::LogOutput(), static_cast<OStream*>(&GeneralU::Log()));
    GeneralU::LogOutput().Flushln(QStringLiteral("From below"), true);
    EXPECT_EQ(GeneralU::Log().Text(), QStringLiteral("From below") + GeneralU::gEOL);
    GeneralU::CloseLog();
    OStream& output = GeneralU::LogOutput();
    EXPECT_EQ(&output, static_cast<OStream*>(&GeneralU::Log()));
    EXPECT_EQ(GeneralU::Log().Text(), QString());
    GeneralU::CloseLog();
}

// A text flushed with the call comes after what was written before, and the
// view gets both as one piece, as when the text is written and then flushed.
TEST(LogTest, AFlushedTextJoinsTheBufferedText) {
    GeneralU::Init();
    const QString eol = GeneralU::gEOL;
    const struct {
        const char* name;
        std::function<void(LogStream&)> flush;
        QString shown;
    } rows[] = {
        {"flush with a text", [](LogStream& l) { l.Flush(QStringLiteral("A \u2014> B")); },
         QStringLiteral("Before A \u2014> B")},
        {"flush a line", [](LogStream& l) { l.Flushln(QStringLiteral("A \u2014> B"), true); },
         QStringLiteral("Before A \u2014> B") + eol},
        {"flush a line written in place",
         [](LogStream& l) { l.FlushlnWith([](QString& kept) { kept += QStringLiteral("A \u2014> B"); }, true); },
         QStringLiteral("Before A \u2014> B") + eol},
        {"flush a line, nothing buffered", [](LogStream& l) { l.Flushln(QStringLiteral("\u00ACA"), false); },
         QStringLiteral("\u00ACA") + eol},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        GeneralU::CloseLog();
        LogStream& log = GeneralU::Log();
        QStringList shown;
        log.view = [&shown](const QString& t) { shown.append(t); };
        if (r.shown.startsWith(QStringLiteral("Before")))
            log.Write(QStringLiteral("Before "));
        r.flush(log);
        EXPECT_EQ(shown, QStringList({r.shown}));
        EXPECT_EQ(log.Text(), r.shown);
        EXPECT_EQ(log.Length(), 0);
    }
    GeneralU::CloseLog();
}

TEST(ExtendsUPathTest, NativePathOrNothing) {
    EXPECT_EQ(ExtendsU::Path(fw::FolderItem()), QString());
    EXPECT_EQ(ExtendsU::Path(fw::FolderItem::fromNativePath("/tmp/a b")), QStringLiteral("/tmp/a b"));
}

} // namespace
