#pragma once
#include <memory>

#include "framework/utils/WebRequestAwaiter.h"

namespace Sorvane::Utils {

class WebRequestExtensions {
public:
    WebRequestExtensions() = delete;

    /// A new awaiter for the request, so that it can be awaited.
    static WebRequestAwaiter GetAwaiter(std::shared_ptr<engine::WebRequest> asyncOp) {
        return WebRequestAwaiter(std::move(asyncOp));
    }
};

} // namespace Sorvane::Utils
