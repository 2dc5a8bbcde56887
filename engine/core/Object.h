#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>

namespace engine {

/// Identity of an engine object: a slot and the generation it had when the object was made.
/// A destroyed object's id never resolves again.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNone() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

/// Base of everything the engine owns and hands out by handle: game objects, components, assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// False once the object has been destroyed (deferred destruction counts only when it happens).
    bool IsAlive() const;
    /// Full dotted name of the dynamic type, e.g. "Dev.Scripts.GamePlay.GameManager".
    std::string TypeName() const;

private:
    ObjectId id_;
    std::string name_;
};

/// Full dotted name of a C++ type: namespaces joined with '.'.
std::string DottedTypeName(const std::type_info& type);
template <class T> std::string DottedTypeName() { return DottedTypeName(typeid(T)); }

/// True when the object exists and has not been destroyed; a null pointer counts as destroyed.
bool IsAlive(const Object* object);

} // namespace engine
