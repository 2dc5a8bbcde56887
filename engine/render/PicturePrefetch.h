#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Sprite;
class Texture;

/// Queues on the background decoder the pages of a sprite that are not in memory; returns whether it queued one.
bool PrefetchPicture(const Sprite* sprite);
/// Queues the pages of the pictures `root` shows once it is active (sprite renderers, sprite images, texture
/// images of enabled components, on `root` and on the descendants that are active themselves), whether `root`
/// is active now or not: what a screen shows when it is switched on. With `hiddenToo`, also what its inactive
/// descendants and disabled components show (a popup's buttons that come in later). Returns how many pages it queued.
/// Every page asked for (queued or already on its way or in memory) is added to `asked` when given.
/// The font names of the labels it would show are added to `fonts` when given.
int PrefetchPictures(const GameObject& root, bool hiddenToo = false, std::vector<Ref<Texture>>* asked = nullptr,
                     std::set<std::string>* fonts = nullptr);

/// Gets the screens that can follow its own ready: in the first frame after its object becomes active, the
/// pictures the objects `next` finds show when switched on start decoding in the background, so that the first frame
/// that shows them does not have to. While its object stays active it asks for them again now and then, so the art
/// library keeps them (or gets them back).
class PicturePrefetch : public Behaviour {
public:
    /// Finds the screens when the prefetch runs (some are made after this is set up); null entries are skipped.
    std::function<std::vector<GameObject*>()> next;
    /// Whether the inactive parts of those screens count too (see PrefetchPictures).
    bool hiddenToo = false;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Run();
    void OpenNextFont();

    std::vector<Ref<Texture>> asked_;
    std::set<std::string> fonts_;
    bool pending_ = false;
    int64_t lastRun_ = 0;
};

} // namespace engine
