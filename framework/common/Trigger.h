#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/ITriggerReceiver.h"

namespace Sorvane::Common {

/// Forwards the trigger volumes' enter, stay and exit notifications on its object to authored callbacks,
/// each with the other volume.
///
/// The engine's 3D physics has trigger volumes only, no solid contacts, so the collision events have no
/// source and are not offered.
class Trigger : public engine::Behaviour, public engine::ITriggerReceiver {
public:
    engine::CallbackList<engine::Collider3D&> OnTriggerEnterEvent;
    engine::CallbackList<engine::Collider3D&> OnTriggerStayEvent;
    engine::CallbackList<engine::Collider3D&> OnTriggerExitEvent;

    void OnTriggerEnter(engine::Collider3D& other) override { OnTriggerEnterEvent.Invoke(other); }
    void OnTriggerStay(engine::Collider3D& other) override { OnTriggerStayEvent.Invoke(other); }
    void OnTriggerExit(engine::Collider3D& other) override { OnTriggerExitEvent.Invoke(other); }
};

} // namespace Sorvane::Common
