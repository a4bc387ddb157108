#pragma once
// The C library's own reading and writing of numbers in the "C" locale, for
// the references that number tests compare with: the application object
// sets the C library to the user's locale at start, where strtod and printf
// read and write a decimal comma (de_DE), while the program's numbers are
// locale-independent.
//
//   const tvtest::CLocaleScope c;   // strtod, snprintf in "C" until the scope ends
#include <clocale>
#include <locale.h>

namespace tvtest {

class CLocaleScope {
public:
    CLocaleScope() : c_(newlocale(LC_ALL_MASK, "C", locale_t(nullptr))), before_(uselocale(c_)) {}
    ~CLocaleScope() {
        uselocale(before_);
        freelocale(c_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t c_;
    locale_t before_;
};

} // namespace tvtest
