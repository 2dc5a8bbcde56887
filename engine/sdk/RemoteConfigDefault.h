#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

/// A default value given to the remote-configuration service: an integer, a bool, a double or a text, kept in
/// the text form the service stores.
class RemoteConfigDefault {
public:
    RemoteConfigDefault(int32_t value) : text_(std::to_string(value)) {}
    RemoteConfigDefault(int64_t value) : text_(std::to_string(value)) {}
    RemoteConfigDefault(bool value) : text_(value ? "true" : "false") {}
    RemoteConfigDefault(double value);
    RemoteConfigDefault(const char* value) : text_(value ? value : "") {}
    RemoteConfigDefault(std::string value) : text_(std::move(value)) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

} // namespace engine::sdk
