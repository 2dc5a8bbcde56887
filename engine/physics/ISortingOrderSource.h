#pragma once
#include <cstdint>

namespace engine {

/// Implemented by the component that draws an object (its sprite renderer, say). The 2D point query puts
/// the colliders of objects drawn above first; an object without one sorts as layer 0, order 0.
class ISortingOrderSource {
public:
    virtual ~ISortingOrderSource() = default;
    virtual int32_t SortingOrder() const = 0;
    /// Rank of the sorting layer: a higher layer draws above every order of a lower one.
    virtual int32_t SortingLayerRank() const { return 0; }
};

} // namespace engine
