/*
 * Stores placement relative to the parent and derives world values on demand by walking up the
 * ancestors, so nothing is cached and the cost grows with depth. World setters convert into the
 * parent's space and go through the local setters, which notify subclasses through hooks. Tree
 * edits move the owning pointer between sibling lists, so an object always has one owner.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Transform::SetLocalPosition(Vector3 p) {
    // An equal value skips the visual mark, but the placement hook below still runs.
    if (!(p == localPosition_)) {
        MarkVisualChange();
    }
    localPosition_ = p;
    OnPlacementChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Marked without a comparison, so even an equal rotation counts as a visual change.
    MarkVisualChange();
    localRotation_ = q;
    OnPlacementChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    if (!(s == localScale_)) {
        MarkVisualChange();
    }
    localScale_ = s;
    OnPlacementChanged();
}

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (Transform* p = Parent()) {
        // The parent goes on the left: a point is placed by the local matrix first, then by each
        // ancestor outwards.
        return p->LocalToWorldMatrix() * local;
    }
    return local;
}

Vector3 Transform::Position() const {
    if (Transform* p = Parent()) {
        return p->TransformPoint(localPosition_);
    }
    return localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* p = Parent()) {
        SetLocalPosition(p->InverseTransformPoint(world));
    } else {
        SetLocalPosition(world);
    }
}

Quaternion Transform::Rotation() const {
    if (Transform* p = Parent()) {
        return p->Rotation() * localRotation_;
    }
    return localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    if (Transform* p = Parent()) {
        // World rotation is parent * local, so the parent's inverse must be multiplied on the left
        // to recover local.
        SetLocalRotation(Quaternion::Inverse(p->Rotation()) * world);
    } else {
        SetLocalRotation(world);
    }
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = Parent(); p; p = p->Parent()) {
        // Multiplies axis by axis and ignores rotation: local 3 under a parent of 2 gives 6, even
        // if the parent is turned.
        s = Vector3::Scale(s, p->localScale_);
    }
    return s;
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        // On the right, q turns about the object's own axes; on the left, as below, about the
        // world axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) {
        // TransformDirection only rotates, so the object's scale doesn't stretch the distance
        // moved.
        SetPosition(Position() + TransformDirection(delta));
    } else {
        SetPosition(Position() + delta);
    }
}

namespace {
std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& go) {
    // Roots are siblings within their scene.
    return go.Parent() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(go.Parent()->Children())
                       : const_cast<std::vector<std::unique_ptr<GameObject>>&>(go.GetScene()->RootObjects());
}
} // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& go = GetGameObject();
    GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
    if (newParent == go.Parent()) {
        return;
    }
    MarkVisualChange();
    // The walk starts at the new parent itself, so parenting an object to itself is rejected too,
    // before anything has moved.
    for (GameObject* a = newParent; a; a = a->Parent()) {
        if (a == &go) {
            throw InvalidOperationException("Cannot parent an object to its own descendant");
        }
    }
    // World placement must be read while the old ancestors are still in effect.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    OnHierarchyChanged();

    // Siblings looks at the current parent, so the old list has to be fetched before parent_
    // changes.
    auto& from = Siblings(go);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &go; });
    // Ownership is taken out first; erasing a slot that still owned the object would destroy it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    Scene* scene = newParent ? newParent->scene_ : go.scene_;
    go.parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    if (scene != go.scene_) {
        Engine::SetSceneOfTree(go, scene);
    }
    // Fields are written directly so that the placement hook runs once, with all three values in
    // step. Without worldPositionStays the local values stay and the world placement may jump.
    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one();
        // World scale 6 under parent scale 2 gives local 3; a zero parent axis gives 0 rather than
        // infinity or NaN.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        localRotation_ = parent ? Quaternion::Inverse(parent->Rotation()) * worldRot : worldRot;
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        OnPlacementChanged();
    }
    OnHierarchyChanged();
    // Comes last because activation depends on the new parent and scene, which must be in place by
    // now.
    Engine::Current().RefreshActivation(go);
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject().Children().size()); }

Transform& Transform::GetChild(int index) const {
    auto& children = GetGameObject().Children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        throw ArgumentOutOfRangeException("Transform child out of bounds");
    }
    return children[index]->GetTransform();
}

Transform* Transform::Find(std::string_view name) const {
    for (auto& child : GetGameObject().Children()) {
        // With duplicate names, the first live child in sibling order wins.
        if (child->Name() == name && child->IsAlive()) {
            return &child->GetTransform();
        }
    }
    return nullptr;
}

Transform& Transform::Root() const {
    const GameObject* go = &GetGameObject();
    while (go->Parent()) {
        go = go->Parent();
    }
    return go->GetTransform();
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject& go = GetGameObject();
    auto& list = Siblings(go);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &go) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = GetGameObject();
    auto& list = Siblings(go);
    int from = GetSiblingIndex();
    // Out-of-range requests are clamped: with three siblings, 7 becomes 2 and -4 becomes 0.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) {
        return;
    }
    MarkVisualChange();
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the final position after removal: moving A from 0 to 2 in A B C D leaves B C D,
    // then gives B C A D.
    list.insert(list.begin() + to, std::move(owned));
    OnHierarchyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings(GetGameObject()).size()) - 1); }

void Transform::DestroyChildren() {
    // The loop relies on destruction being deferred: removing a child from the list here would
    // invalidate the iteration.
    for (auto& child : GetGameObject().Children()) {
        Destroy(child.get());
    }
}

} // namespace engine
