#pragma once
#include <string>

namespace engine {

/// The number and date-time conventions a text conversion uses (a small .NET culture subset).
/// The current culture is a process-wide setting: invariant-like by default.
class Culture {
public:
    std::string name; ///< "" for the invariant culture, "de" for German.
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    int groupSize = 3;
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string percentSymbol = "%";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    /// Decimals of "N" and "F" without a precision.
    int numberDecimalDigits = 2;
    /// Date-time patterns; '/' stands for dateSeparator and ':' for timeSeparator, as in .NET.
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longTimePattern = "HH:mm:ss";
    std::string shortTimePattern = "HH:mm";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";

    /// .NET's invariant culture: '.' decimal, ',' group, "Infinity", "MM/dd/yyyy HH:mm:ss".
    static const Culture& Invariant();
    /// German ("de"): ',' decimal, '.' group, "∞", "dd.MM.yyyy HH:mm:ss".
    static const Culture& German();

    /// The culture every conversion without an explicit one uses. Main thread only.
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    /// Back to the default (invariant), for tests.
    static void ResetCurrent();
};

} // namespace engine
