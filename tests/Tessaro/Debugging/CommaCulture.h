#pragma once
// Runs a test under a culture that writes a comma as decimal separator, and
// restores the previous global locale afterwards.
#include <locale>

class CommaDecimalPoint final : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

class ScopedCommaCulture {
public:
    // The locale takes over the facet (it is reference counted by the locale).
    ScopedCommaCulture() : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint))) {}
    ~ScopedCommaCulture() { std::locale::global(previous_); }
    ScopedCommaCulture(const ScopedCommaCulture&) = delete;
    ScopedCommaCulture& operator=(const ScopedCommaCulture&) = delete;

private:
    std::locale previous_;
};
