/*
 * Replaces the level object under a parent with the one for the requested level, ignoring calls
 * made while a load is in progress.
 */
#include "game/controller/LevelRoot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/pattern/Extensions.h"
#include "game/controller/LevelMap.h"
#include "game/controller/LevelsData.h"

void LevelRoot::LoadLevel(int32_t level) {
    if (isLoadLevel) {
        return;
    }
    isLoadLevel = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; } // a failing level template must not lock loading for good
    } done{isLoadLevel};
    Root::Scripts::Pattern::Extensions::Clear(*parent);
    // Levels count from 1 and the list from 0, so level 3 reads entry 2. Without a template the
    // parent stays empty.
    const engine::Template* prefab = levels->GetLevel(level - 1);
    if (prefab) {
        engine::GameObject& obj = engine::Instantiate(*prefab, parent.Get());
        curLevelPrefab = obj.GetComponent<LevelMap>();
        if (curLevelPrefab) {
            curLevelPrefab->Initialize();
        }
    }
}
