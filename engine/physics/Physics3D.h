#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider3D.h"

namespace engine {

/// The trigger world of one engine. Once per fixed step, after the fixed callbacks, it finds the pairs of
/// volumes on different objects that overlap and tells the ITriggerReceiver behaviours (enabled ones) of
/// both objects: first the exits of pairs that parted, then enters and stays, pairs in registration order,
/// the earlier-registered volume's object first. A volume that is disabled, deactivated or destroyed leaves
/// its pairs without an exit.
class Physics3D : public EngineService {
public:
    explicit Physics3D(Engine& engine);
    static Physics3D& Current() { return Engine::Current().GetService<Physics3D>(); }

    /// Whether the two volumes overlapped at the last fixed step.
    bool AreTouching(const Collider3D& a, const Collider3D& b) const;
    /// Overlapping pairs at the last fixed step.
    int PairCount() const { return static_cast<int>(pairs_.size()); }

    // Called by the volumes as they are enabled and disabled.
    void Register(Collider3D& collider);
    void Unregister(Collider3D& collider);

private:
    enum class Kind : int32_t { Enter = 0, Stay = 1, Exit = 2 };
    struct Pair {
        Ref<Collider3D> a, b;
        bool Is(ObjectId x, ObjectId y) const { return (a.Id() == x && b.Id() == y) || (a.Id() == y && b.Id() == x); }
    };
    void Step();
    static void Send(Kind kind, const Ref<Collider3D>& self, const Ref<Collider3D>& other);

    std::vector<Ref<Collider3D>> colliders_;
    std::vector<Pair> pairs_;
};

} // namespace engine
