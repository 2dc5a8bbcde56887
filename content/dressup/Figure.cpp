#include "content/dressup/Figure.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "game/gameplay/EquipSlot.h"
#include "game/gameplay/PrincessController.h"

namespace content::dressup {

using Dev::Scripts::GamePlay::EquipSlot;
using Dev::Scripts::GamePlay::EquipType;
using engine::GameObject;

namespace {

struct SlotSpec {
    EquipType type;
    int order;
    const char* defaultSprite;
    /// Where the contest's bubble of the slot floats, as a canvas point beside the figure.
    engine::Vector2 bubbleAt;
};

// Back to front, as the look layers them; the body is order 0 and the defaults sit between.
constexpr int kUnderwearOrder = 1;
constexpr int kCropTopOrder = 6;
constexpr SlotSpec kSlots[] = {
    {EquipType::Sock, 2, nullptr, {80, 1300}},
    {EquipType::Shoes, 3, nullptr, {560, 1460}},
    {EquipType::Skirt, 4, nullptr, {80, 1080}},
    {EquipType::Body, 7, nullptr, {560, 700}},
    {EquipType::Dress, 8, nullptr, {80, 820}},
    {EquipType::Necklace, 9, nullptr, {80, 560}},
    {EquipType::EyeShadow, 10, nullptr, {0, 0}},
    {EquipType::Eyes, 11, "figure/princess/eyes_default", {0, 0}},
    {EquipType::Blush, 12, nullptr, {0, 0}},
    {EquipType::Lip, 13, nullptr, {0, 0}},
    {EquipType::Hair, 14, nullptr, {560, 200}}, // each body carries its own tied-back hair
    {EquipType::Glasses, 15, nullptr, {80, 300}},
    {EquipType::LeftHandAccessory, 16, nullptr, {80, 1000}},
    {EquipType::RightHandAccessory, 16, nullptr, {560, 1000}},
};

engine::SpriteRenderer& Layer(const std::string& name, engine::Transform& parent, engine::Sprite* sprite, int order) {
    GameObject& go = GameObject::Create(name, parent);
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingOrder(order);
    return renderer;
}

// The contest's bubble over a slot: a small world canvas with a round backing and the picture inside.
void AddBubble(EquipSlot& slot, const SpriteSource& art, engine::Vector2 at) {
    GameObject& holder = GameObject::CreateWith<engine::RectTransform>("Bubble", &slot.GetTransform());
    auto& canvas = holder.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace); // drawn through the main camera
    canvas.SetSortingOrder(40);
    auto& rect = dynamic_cast<engine::RectTransform&>(holder.GetTransform());
    rect.SetSizeDelta({100, 100});
    // The slot's local units are canvas pixels / 100 from the soles point; the bubble is 180 canvas pixels wide.
    rect.SetLocalPosition({(at.x - 320) / 100, (1560 - at.y) / 100, 0});
    rect.SetLocalScale({0.018f, 0.018f, 0.018f});
    auto& back = holder.AddComponent<engine::SpriteImage>();
    back.SetSprite(art("dressup/bubble"));
    back.SetRaycastTarget(false);
    GameObject& inner = GameObject::CreateWith<engine::RectTransform>("BubbleImage", &holder.GetTransform());
    auto& image = inner.AddComponent<engine::SpriteImage>();
    image.SetRaycastTarget(false);
    slot.bubble = &holder;
    slot.bubbleImage = &image;
}

} // namespace

Dev::Scripts::GamePlay::PrincessController& BuildFigure(engine::Transform* parent, const SpriteSource& art) {
    engine::Layers::Current().SetLayerName(kPrincessLayer, "Princess");
    GameObject& root = parent ? GameObject::Create("Princess", *parent) : GameObject::Create("Princess");
    root.GetTransform().SetLocalScale({kFigureScale, kFigureScale, 1});
    auto& body = root.AddComponent<engine::SpriteRenderer>();
    body.SetSprite(art("figure/princess/body_0"));

    auto& underwear = Layer("Underwear", root.GetTransform(), art("figure/princess/underwear"), kUnderwearOrder);
    auto& cropTop = Layer("CropTop", root.GetTransform(), art("figure/princess/crop_top"), kCropTopOrder);
    for (const SlotSpec& spec : kSlots) {
        engine::Sprite* fallback = spec.defaultSprite ? art(spec.defaultSprite) : nullptr;
        auto& renderer = Layer(std::string(ToString(spec.type)), root.GetTransform(), fallback, spec.order);
        GameObject& go = renderer.GetGameObject();
        go.SetLayer(kPrincessLayer);
        go.AddComponent<engine::PolygonCollider2D>();
        auto& slot = go.AddComponent<EquipSlot>();
        slot.type = spec.type;
        slot.defaultSprite = fallback;
        // Make-up is part of the face; the contest's bubbles and the score count what she wears.
        slot.haveScore = !Dev::Scripts::GamePlay::IsMakeUp(spec.type);
        slot.canShowBubble = !Dev::Scripts::GamePlay::IsMakeUp(spec.type);
        AddBubble(slot, art, spec.bubbleAt);
    }
    auto& princess = root.AddComponent<Dev::Scripts::GamePlay::PrincessController>();
    princess.underwear = &underwear.GetGameObject();
    princess.cropTop = &cropTop.GetGameObject();
    return princess;
}

} // namespace content::dressup
