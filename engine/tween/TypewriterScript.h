#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A text prepared for typing out: it is cut into characters and, with rich text, whole tags. Lengths
/// are in UTF-16 code units, tags included, but a tag or a character outside the basic plane (two
/// units) appears only once all of its units are typed, so no tag is ever shown half-typed.
class TypewriterScript {
public:
    TypewriterScript() = default;
    TypewriterScript(std::string text, bool richText);

    const std::string& Text() const { return text_; }
    /// Length in UTF-16 code units, tags included.
    size_t Units() const { return units_; }
    /// Byte length of the prefix shown once `typedUnits` units are typed.
    size_t VisibleBytes(size_t typedUnits) const;
    /// Byte length of the prefix shown at `progress` (0..1) of the typing.
    size_t VisibleBytesAt(float progress) const;

private:
    struct Piece {
        uint32_t unitsEnd;
        uint32_t bytesEnd;
    };
    std::string text_;
    std::vector<Piece> pieces_;
    size_t units_ = 0;
};

} // namespace engine
