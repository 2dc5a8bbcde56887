#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/PicturePrefetch.h"

namespace content {

/// The object of the first component of each type, inactive ones included (the popups a controller made hidden,
/// the loading screen between scenes); null where there is none.
template <class... Screens> std::vector<engine::GameObject*> FirstOfEach() {
    std::vector<engine::GameObject*> found;
    auto add = [&found]<class T>(T*) {
        const std::vector<T*> all = engine::Engine::Current().FindObjectsOfType<T>(true);
        found.push_back(all.empty() ? nullptr : &all.front()->GetGameObject());
    };
    (add(static_cast<Screens*>(nullptr)), ...);
    return found;
}

/// While `screen` is shown, what can follow it gets its pictures ready: `next` finds those screens; with
/// `hiddenToo` their hidden parts too (popups whose buttons come in later).
inline engine::PicturePrefetch& GetFollowersReady(engine::GameObject& screen,
                                                  std::function<std::vector<engine::GameObject*>()> next,
                                                  bool hiddenToo = false) {
    auto& prefetch = screen.AddComponent<engine::PicturePrefetch>();
    prefetch.next = std::move(next);
    prefetch.hiddenToo = hiddenToo;
    return prefetch;
}

} // namespace content
