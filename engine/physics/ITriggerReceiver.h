#pragma once

namespace engine {

class Collider3D;

/// Implemented by behaviours that want to hear about trigger volumes on their object touching others.
/// Enter comes on the first fixed step two volumes overlap, stay on each later step they still do, exit
/// on the first step they no longer do.
class ITriggerReceiver {
public:
    virtual ~ITriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider3D& other) {}
    virtual void OnTriggerStay(Collider3D& other) {}
    virtual void OnTriggerExit(Collider3D& other) {}
};

} // namespace engine
