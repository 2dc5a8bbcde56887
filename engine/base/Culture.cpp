#include "engine/base/Culture.h"

namespace engine {

namespace {
Culture MakeGerman() {
    // Move-assigning whole strings: g++ 12 reports a false -Wrestrict for short literals assigned in place.
    Culture c;
    c.name = std::string("de");
    c.decimalSeparator = std::string(",");
    c.groupSeparator = std::string(".");
    // .NET 5+ (ICU) data for "de"; the invariant culture keeps the words.
    c.positiveInfinitySymbol = std::string("\u221E");
    c.negativeInfinitySymbol = std::string("-\u221E");
    c.shortDatePattern = std::string("dd.MM.yyyy");
    c.dateSeparator = std::string(".");
    return c;
}

Culture& CurrentStorage() {
    static Culture current = Culture::Invariant();
    return current;
}
} // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

const Culture& Culture::German() {
    static const Culture german = MakeGerman();
    return german;
}

const Culture& Culture::Current() {
    return CurrentStorage();
}

void Culture::SetCurrent(const Culture& culture) {
    if (&culture != &CurrentStorage()) {
        CurrentStorage() = culture;
    }
}

void Culture::ResetCurrent() {
    CurrentStorage() = Invariant();
}

} // namespace engine
