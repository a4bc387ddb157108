// Reads arbitrary bytes as an induction case file, the way the induction
// window opens one: through the text source and cInduct::Decode. A file that
// does not read must be answered false with a reason; one that reads must
// write a file that reads again into the same sets. A crash, a sanitizer
// report or an escaping exception is a fault.
//
// Names are written as they stand, so a name holding a TAB (possible only in
// a file with another delimiter) splits when written; such reads are not
// compared.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QStringList>

#include "fuzz/FuzzSupport.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "tools/induction/cIAttribute.h"
#include "tools/induction/cIValue.h"
#include "tools/induction/cInduct.h"
#include "util/BitVector.h"
#include "util/GeneralU.h"

namespace {

// Every name and set of the data set, in order; false when a name holds a TAB.
bool describe(const tv::cInduct& data, QStringList& out) {
    bool plain = true;
    for (const auto& a : data.Att) {
        plain = plain && !a->name.contains(QLatin1Char('\t'));
        out << a->name;
        for (const auto& v : a->values) {
            plain = plain && !v->name.contains(QLatin1Char('\t'));
            out << v->name << v->mTrue->Str() << v->mFalse->Str();
        }
    }
    return plain;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "induction_file: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::cInduct read;
    if (!read.Decode(fw::Ref<tv::cText>::make(tavrofuzz::bytes(data, size)))) {
        if (read.error.isEmpty())
            fail("refused without a reason");
        return 0;
    }
    QStringList first;
    if (!describe(read, first))
        return 0;
    tv::cInduct again;
    if (!again.Decode(fw::Ref<tv::cText>::make(read.Encode())))
        fail("what was written does not read again");
    QStringList second;
    describe(again, second);
    if (first != second || again.Getne() != read.Getne())
        fail("what was written reads into other sets");
    tv::GeneralU::CloseLog();
    return 0;
}
