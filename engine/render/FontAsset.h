#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/render/FontLocation.h"

namespace engine {

/// An authored font: either a file and face index, or an installed family (and the language it must cover)
/// that the font library looks up. The asset's name is the font's name ("Font_KO").
class FontAsset : public Asset {
public:
    /// File and face index; when set, they win over the family.
    const FontLocation& Location() const { return location_; }
    void SetLocation(FontLocation location) { location_ = std::move(location); }
    const std::string& Family() const { return family_; }
    void SetFamily(std::string family) { family_ = std::move(family); }
    /// Language the face must cover, as fontconfig names it ("ko", "zh-cn", "vi").
    const std::string& Language() const { return language_; }
    void SetLanguage(std::string language) { language_ = std::move(language); }

private:
    FontLocation location_;
    std::string family_;
    std::string language_;
};

} // namespace engine
