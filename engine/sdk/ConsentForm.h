#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/sdk/ConsentError.h"

namespace engine::sdk {

/// A loaded consent form: a handle, cheap to copy, resolved through the current engine's ConsentModule. Each
/// form can be shown once.
class ConsentForm {
public:
    ConsentForm() = default;
    explicit ConsentForm(uint64_t id) : id_(id) {}

    /// Shows the form; `done` gets no error once the user has completed it (the status is then the settings'
    /// formResult), or the error. Never inside this call.
    void Show(std::function<void(std::optional<ConsentError>)> done) const;
    uint64_t Id() const { return id_; }

private:
    uint64_t id_ = 0;
};

} // namespace engine::sdk
