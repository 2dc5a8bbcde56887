#include "engine/base/Culture.h"

namespace engine {

namespace {
Culture MakeGerman() {
    Culture c;
    c.name = "de";
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    // .NET 5+ (ICU) data for "de"; the invariant culture keeps the words.
    c.positiveInfinitySymbol = "\u221E";
    c.negativeInfinitySymbol = "-\u221E";
    c.shortDatePattern = "dd.MM.yyyy";
    c.dateSeparator = ".";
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
