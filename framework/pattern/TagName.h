#pragma once

namespace Root::Scripts::Pattern {

/// Object tags of the namespace's vocabulary.
class TagName {
public:
    TagName() = delete;

    static constexpr const char* Hand = "hand";
    static constexpr const char* Chainsaw = "Chainsaw";
    static constexpr const char* Coin = "Coin";
    static constexpr const char* Player = "Player";
};

} // namespace Root::Scripts::Pattern
