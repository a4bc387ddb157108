#pragma once
// The developer listings' tests: a stream to list into, and its lines with
// each line end shown as a bar.
#include <gtest/gtest.h>

#include "text/LogStream.h"
#include "util/GeneralU.h"

namespace tvtest {

class DumpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::GeneralU::Init();
        eol = tv::GeneralU::gEOL;
    }
    // Everything flushed into the stream, line ends as "|".
    QString lines() const {
        QString t = out.Text();
        return t.replace(eol, QStringLiteral("|"));
    }
    tv::LogStream out{QStringLiteral("-0"), 1000};
    QString eol;
};

} // namespace tvtest
