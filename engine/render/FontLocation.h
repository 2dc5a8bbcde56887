#pragma once
#include <string>

namespace engine {

/// Where a face lives: a font file and the face's index inside it (collections hold several).
struct FontLocation {
    std::string path;
    int faceIndex = 0;
    friend bool operator==(const FontLocation&, const FontLocation&) = default;
};

} // namespace engine
