/*
 * Supplies tests with a figure, catalogue entries and money built on plain generated pictures.
 * Picture records its sprites by name, Figure looks names up there, and Entry places a new item on
 * the page of its group with the shared money variable. Money, canvas and pages are created on
 * first use and then reused, and as GoogleTest makes a new fixture object per test, these caches
 * start empty each time.
 */
#pragma once
#include <map>
#include <string>

#include "content/dressup/CatalogueEntry.h"
#include "content/dressup/Figure.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/gameplay/EquipSlot.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/PrincessController.h"
#include "tests/services/ads/AdsTest.h"

namespace dressuptest {

using Dev::Scripts::GamePlay::EquipSlot;
using Dev::Scripts::GamePlay::EquipType;
using Dev::Scripts::GamePlay::Item;
using Dev::Scripts::GamePlay::PrincessController;

/// The content's figure and catalogue entries over plain opaque pictures, with the ad layer at hand.
class DressUpTest : public adstest::AdsTest {
protected:
    /// An opaque picture of that pixel size, pivot given as a fraction.
    engine::Sprite& Picture(const std::string& name, int w, int h, engine::Vector2 pivot = {0.5f, 0.5f}) {
        engine::Image image(w, h, engine::PixelFormat::Rgba32);
        image.Fill({200, 120, 160, 255});
        auto& texture = Eng().CreateAsset<engine::Texture>(name);
        texture.SetPixels(std::move(image));
        engine::Sprite& sprite =
            engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot);
        // A second picture under the same name replaces the map entry, while whoever already holds
        // the earlier sprite keeps that one.
        sprites[name] = &sprite;
        return sprite;
    }
    // Looks each requested picture up by name and makes a 40 x 80 one where none exists. A test
    // that needs a particular picture on the figure has to create it before this call.
    PrincessController& Figure() {
        PrincessController& figure = content::dressup::BuildFigure(nullptr, [this](const std::string& name) {
            auto found = sprites.find(name);
            return found == sprites.end() ? &Picture(name, 40, 80) : found->second;
        });
        return figure;
    }
    // All entries get this same variable, so one balance pays for all of them, whether SetMoney
    // runs before or after the entry is built.
    Sorvane::Variables::ShortDoubleVariable& Money() {
        if (!money) {
            money = &Eng().CreateAsset<Sorvane::Variables::ShortDoubleVariable>("money");
        }
        return *money;
    }
    void SetMoney(double value) { Money().SetValue(Sorvane::DataType::ShortDouble(value)); }
    /// A page group object with a page under it, on a canvas, as the catalogue lays them out.
    engine::Transform& Page(const std::string& group) {
        if (!canvas) {
            canvas = &content::ui::RootCanvas("Catalogue", 5).GetGameObject();
        }
        // Entries of one group land on one page, so two items in group "5" become neighbours under
        // the same group object.
        auto found = pages.find(group);
        if (found != pages.end()) {
            return *found->second;
        }
        engine::RectTransform& g = content::ui::Rect(group, canvas->GetTransform(), {0, 0, 1080, 900});
        engine::Transform& page = content::ui::Rect("Page", g, {0, 0, 1080, 900});
        pages[group] = &page;
        return page;
    }
    // The group, the type and ownKey decide the key an unlock is stored under, so two entries that
    // agree in group and type share it unless ownKey is set.
    Item& Entry(EquipType type, const std::string& group = "1", int32_t price = 0, bool ads = false,
                bool ownKey = false, bool worn = true) {
        content::dressup::EntrySpec spec;
        spec.type = type;
        spec.icon = &Picture("icon" + std::to_string(serial), 60, 60);
        spec.worn = worn ? &Picture("worn" + std::to_string(serial), 40, 80) : nullptr;
        spec.price = price;
        spec.ads = ads;
        spec.ownKey = ownKey;
        // Raised between the pictures and the object name: the first entry uses icon0 and worn0
        // but is called Entry1. The running number keeps a later entry from replacing the pictures
        // of an earlier one in the map.
        ++serial;
        return content::dressup::BuildEntry(Page(group), "Entry" + std::to_string(serial), {0, 0, 200, 200}, spec, {},
                                            &Money());
    }
    // Reads the object's own flag and ignores whether a parent is hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->ActiveSelf(); }

    std::map<std::string, engine::Sprite*> sprites;
    Sorvane::Variables::ShortDoubleVariable* money = nullptr;
    engine::GameObject* canvas = nullptr;
    std::map<std::string, engine::Transform*> pages;
    int serial = 0;
};

} // namespace dressuptest
