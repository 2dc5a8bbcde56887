#pragma once

namespace engine {

/// Implemented by components that know how big their object would like to be (text, images, layout groups).
/// Layout groups and content size fitters read it; sizes are in canvas units.
class IPreferredSize {
public:
    virtual ~IPreferredSize() = default;
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float MinWidth() const { return 0; }
    virtual float MinHeight() const { return 0; }
};

} // namespace engine
