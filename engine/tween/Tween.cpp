/*
 * Implements the Tween and Sequence handles, which hold no animation state themselves. Each call
 * looks up the manager and asks it for the core behind the handle, then passes the change on to
 * the manager or reads the core. When the lookup finds nothing, setters do nothing and still
 * return the handle, so a chain of calls stays valid after its tween has ended.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

// With no manager the core is null too, so callers need to test only the core before using either
// pointer.
std::pair<TweenManager*, detail::TweenCore*> Tween::Lookup() const {
    TweenManager* manager = TweenManager::Find();
    return {manager, manager ? manager->Resolve(*this) : nullptr};
}

Tween& Tween::SetEase(Ease ease) {
    auto [manager, core] = Lookup();
    if (core) {
        manager->SetEase(*core, ease);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto [manager, core] = Lookup();
    if (core) {
        manager->SetDelay(*core, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int32_t count, LoopType type) {
    auto [manager, core] = Lookup();
    if (core) {
        manager->SetLoops(*core, count, type);
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode, bool ignoreTimeScale) {
    auto [manager, core] = Lookup();
    if (core) {
        manager->SetUpdate(*core, mode, ignoreTimeScale);
    }
    return *this;
}

Tween& Tween::SetOwner(const Object& owner) {
    auto [manager, core] = Lookup();
    if (core) {
        manager->SetOwner(*core, owner);
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    auto [manager, core] = Lookup();
    if (core) {
        // Written straight to the core, while the other setters go through the manager.
        core->id = std::move(id);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    auto [manager, core] = Lookup();
    if (core) {
        // The member pointer tells the shared SetCallback which of the core's callbacks to
        // replace.
        manager->SetCallback(*core, &detail::TweenCore::onStart, std::move(callback));
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    auto [manager, core] = Lookup();
    if (core) {
        manager->SetCallback(*core, &detail::TweenCore::onUpdate, std::move(callback));
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    auto [manager, core] = Lookup();
    if (core) {
        manager->SetCallback(*core, &detail::TweenCore::onComplete, std::move(callback));
    }
    return *this;
}

bool Tween::IsActive() const {
    auto [manager, core] = Lookup();
    return core != nullptr;
}

// Narrower than IsActive: the tween must resolve and must also have started.
bool Tween::IsPlaying() const {
    auto [manager, core] = Lookup();
    return core && core->Started();
}

void Tween::Kill(bool complete) {
    auto [manager, core] = Lookup();
    if (!core) {
        return;
    }
    if (complete) {
        manager->CompleteNow(*core);
    } else {
        manager->EndSilently(*core);
    }
}

void Tween::Complete() {
    Kill(true);
}

WaitUntil Tween::WaitForCompletion() const {
    // The condition captures a copy of the handle, so the wait does not depend on this object's
    // lifetime. It tests activity alone: a handle that is already inactive satisfies it at the
    // first check.
    Tween self = *this;
    return WaitUntil([self] { return !self.IsActive(); });
}

Sequence& Sequence::Append(Tween tween) {
    auto [manager, core] = Lookup();
    if (core) {
        // No time is given for Append or Join; the last argument tells them apart, true meaning a
        // start alongside the part added last.
        manager->AddPart(*core, tween, std::nullopt, false);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto [manager, core] = Lookup();
    if (core) {
        manager->AddPart(*core, tween, std::nullopt, true);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto [manager, core] = Lookup();
    if (core) {
        manager->AddInterval(*core, seconds);
    }
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    auto [manager, core] = Lookup();
    if (core) {
        // The explicit time takes the place of a position derived from earlier parts.
        manager->AddPart(*core, tween, time, false);
    }
    return *this;
}

float Sequence::Duration() const {
    auto [manager, core] = Lookup();
    // An inactive handle reads as 0, the same as a sequence whose duration is 0.
    return core ? core->duration : 0.0f;
}

} // namespace engine
