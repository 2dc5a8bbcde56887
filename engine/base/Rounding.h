#pragma once

namespace engine {

/// C# Math.Round(value): to the nearest whole number, halves to the even neighbour; keeps the sign of zero.
double RoundHalfEven(double value);
/// C# Math.Round(value, digits): value × 10^digits rounded half to even, divided back (so the result is the
/// nearest double to the decimal, not an exact decimal). digits must be 0..15 (ArgumentOutOfRangeException);
/// |value| ≥ 1e16 is returned unchanged.
double RoundHalfEven(double value, int digits);
/// C# Math.Round(value, MidpointRounding.AwayFromZero).
double RoundHalfAwayFromZero(double value);
/// C# Math.Round(value, digits, MidpointRounding.AwayFromZero).
double RoundHalfAwayFromZero(double value, int digits);

} // namespace engine
