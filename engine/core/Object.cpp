/*
 * Ties object identity to the current engine: construction registers for an id, and liveness
 * queries ask the engine about that id. With no current engine, everything reads as destroyed.
 */
#include "engine/core/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

Object::Object() : id_(Engine::Current().RegisterObject(this)) {}

Object::~Object() {
    if (Engine* e = Engine::TryCurrent()) {
        e->UnregisterObject(id_);
    }
}

bool Object::IsAlive() const {
    Engine* e = Engine::TryCurrent();
    return e && e->IsObjectAlive(id_);
}

std::string Object::TypeName() const { return DottedTypeName(typeid(*this)); }

std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so std::free has to release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // Each "::" becomes one dot, so engine::Scene gives engine.Scene.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

bool IsAlive(const Object* object) { return object && object->IsAlive(); }

// Needs only the id, so a handle can ask without touching a target that may be gone.
bool IsIdAlive(ObjectId id) {
    Engine* e = Engine::TryCurrent();
    return e && e->IsObjectAlive(id);
}

} // namespace engine
