#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextureImage.h"

namespace Sorvane::Common {

/// Shows a placeholder picture of its rectangle's size fetched from the web each time it is enabled: black
/// while the request runs, then white, with the picture when it came.
class RandomImage : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rt;
    engine::Ref<engine::TextureImage> ra;

    /// The path asked of the service: game clock in seconds, then the rectangle's width and height.
    static constexpr const char* kUrlPath = "/seed/{0}/{1}/{2}";
    /// Address of the placeholder-picture service (scheme, host and port, no trailing slash); a setting.
    static std::string ServiceAddress;
    static constexpr const char* kDefaultServiceAddress = "https://picsum.photos";
    /// The service's address followed by kUrlPath.
    static std::string Url() { return ServiceAddress + kUrlPath; }

    void OnEnable() override;

private:
    engine::Routine Fetch();

    /// What the downloaded pictures are decoded into; made with the first one.
    std::unique_ptr<engine::Texture> texture_;
};

} // namespace Sorvane::Common
