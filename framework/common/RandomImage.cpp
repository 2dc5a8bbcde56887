/*
 * Downloads a picture in a routine started at each enabling and hands it to the object's
 * TextureImage. The tint shows the progress, and the component owns the decoded texture, so the
 * picture lasts until a later download replaces it or the component goes.
 */
#include "framework/common/RandomImage.h"

#include "engine/base/Format.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/WebPicture.h"
#include "engine/platform/WebRequest.h"

namespace Sorvane::Common {

std::string RandomImage::ServiceAddress = RandomImage::kDefaultServiceAddress;

namespace {
// Initialising this constant registers the reset, which puts back the default address if a caller
// has changed it.
const bool kResetRegistered = [] {
    engine::StaticReset::Register([] { RandomImage::ServiceAddress = RandomImage::kDefaultServiceAddress; });
    return true;
}();
} // namespace

void RandomImage::OnEnable() {
    rt = dynamic_cast<engine::RectTransform*>(&GetTransform());
    ra = GetComponent<engine::TextureImage>();
    // The tint blacks out a picture left from an earlier enabling while the new request runs.
    ra->SetColor(engine::Color::black());
    StartRoutine(Fetch());
}

engine::Routine RandomImage::Fetch() {
    engine::Rect rect = rt->GetRect();
    // The clock makes every request differ, so the service hands out a new picture each time.
    auto clock = static_cast<float>(engine::Time::GameTime());
    std::string url = engine::Format(Url(), clock, rect.width, rect.height);
    std::shared_ptr<engine::WebRequest> request = engine::WebClient::Current().Get(std::move(url));
    co_await request->Completion();
    if (request->Succeeded()) {
        auto picture = std::make_unique<engine::Texture>();
        picture->SetName("RandomImage");
        // Decoding goes into a fresh texture, so a failed decode leaves `texture_` and the picture
        // on show untouched.
        if (engine::WebPicture::LoadTexture(*request, *picture)) {
            texture_ = std::move(picture);
            ra->SetTexture(texture_.get());
        }
    }
    // Reached after a failure too: the image then shows its earlier picture, or a plain white
    // rectangle if it has none.
    ra->SetColor(engine::Color::white());
    request.reset();
}

} // namespace Sorvane::Common
