#pragma once
#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

enum class Space : int32_t { Self = 0, World = 1 };

/// Position, rotation and scale of a game object relative to its parent; also the hierarchy.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    /// Local rotation as Euler angles in degrees.
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vector3 LossyScale() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Translate(Vector3 delta, Space space = Space::Self);

    Transform* Parent() const;
    /// Re-parents the object; with `worldPositionStays` its world placement is kept.
    /// A null parent moves it to the root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform& GetChild(int index) const;
    /// Direct child by exact name, inactive ones included.
    Transform* Find(std::string_view name) const;
    Transform& Root() const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Destroys every direct child at the end of the frame.
    void DestroyChildren();

    /// True for rectangle transforms; lets hot paths tell them apart without a dynamic cast.
    virtual bool IsRectangle() const { return false; }

protected:
    /// Called after the local placement changed; rectangle transforms keep their layout in step.
    virtual void OnPlacementChanged() {}
    /// Called when the object's place in the tree changed: re-parented (once before, still under the parent
    /// it leaves, and once after), moved among its siblings, or made active or inactive in the hierarchy.
    virtual void OnHierarchyChanged() {}
    /// Called after a component was added to the object or removed from it.
    virtual void OnComponentsChanged() {}

private:
    friend class Engine;
    friend class GameObject;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
};

} // namespace engine
