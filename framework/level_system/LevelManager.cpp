/*
 * Tracks the player's progress through an ordered level list, keeping the current level id, the
 * play state, the completed count and the attempts per level in GameData. Initialize numbers the
 * levels and turns a stored Completed state into the next level, so a session that ended right
 * after a win resumes one level further. The level operations change the stored progress and save
 * it before they raise their events. The next level follows from the completed count, which keeps
 * growing past the end of the list; from there the run-out policy decides.
 */
#include "framework/level_system/LevelManager.h"

#include <algorithm>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "framework/data_storage/GameData.h"
#include "framework/debug_utils/Sorvaner.h"
#include "framework/events/DictionaryEvent.h"
#include "framework/events/Event.h"
#include "framework/events/ObjectDictionary.h"

namespace Sorvane::LevelSystem {

using DataStorage::GameData;
using DebugUtils::Sorvaner;

namespace {
constexpr int32_t kBlockSize = 6;
} // namespace

std::string LevelManager::LevelID() const {
    return GameData::Get<std::string>(LEVEL_ID_KEY, "");
}
void LevelManager::SetLevelID(const std::string& value) {
    GameData::Set<std::string>(LEVEL_ID_KEY, value);
}
// With nothing stored this answers FirstTimePlay, which is what makes Initialize set up the first
// level.
PlayState LevelManager::State() const {
    return GameData::Get<PlayState>(PLAY_STATE_KEY, PlayState::FirstTimePlay);
}
void LevelManager::SetState(PlayState value) {
    GameData::Set<PlayState>(PLAY_STATE_KEY, value);
}
int32_t LevelManager::CompletedLevelCount() const {
    return GameData::Get<int32_t>(COMPLETED_LEVEL_COUNT_KEY, 0);
}
void LevelManager::SetCompletedLevelCount(int32_t value) {
    GameData::Set<int32_t>(COMPLETED_LEVEL_COUNT_KEY, value);
}
// Keyed by id and not by position, so reordering the list keeps the counts, while a changed id
// starts again from 0.
int32_t LevelManager::GetLevelAttempt(const std::string& levelId) const {
    return GameData::Get<int32_t>("attempt_" + levelId, 0);
}
void LevelManager::SetLevelAttempt(const std::string& levelId, int32_t value) {
    GameData::Set<int32_t>("attempt_" + levelId, value);
}

// Winning the level at position 4 makes the count 5, and the Completed state brings the index back
// to 4; once OnNextLevel sets Playing it becomes 5. After the list has run out the result can
// exceed the last valid position.
int32_t LevelManager::LevelIndex() const {
    return State() == PlayState::Completed ? CompletedLevelCount() - 1 : CompletedLevelCount();
}

void LevelManager::Initialize() {
    if (initialized) {
        return;
    }
    // Set before the work below, because GetCurrentLevel calls Initialize while the flag is false
    // and the two would recurse.
    initialized = true;
    // Numbering comes before the state is settled, since the random policy in GetNextLevel reads
    // Index().
    for (int32_t i = 0; i < LevelCount(); ++i) {
        levels[i]->Initialize(i);
    }
    switch (State()) {
    case PlayState::FirstTimePlay:
        OnFirstTimePlay();
        break;
    case PlayState::Completed:
        OnNextLevel();
        break;
    // An unfinished or failed level stays current, so the stored id is kept.
    case PlayState::Playing:
    case PlayState::Failed:
        break;
    default:
        throw engine::ArgumentOutOfRangeException(
            engine::Format("Stored play state {0} is not a PlayState", static_cast<int32_t>(State())));
    }
    // The list may have changed since the id was stored; not saved until the next progress change.
    if (!GetCurrentLevel()) {
        SetLevelID(GetNextLevel()->id);
    }
}

void LevelManager::OnFirstTimePlay() {
    SetState(PlayState::Playing);
    SetLevelID(GetLevel(0)->id);
    GameData::Save();
}

LevelData* LevelManager::GetCurrentLevel() {
    if (!initialized) {
        Initialize();
    }
    LevelData* current = GetLevel(LevelID());
    if (current) {
        // Display numbers follow total progress, not list position. With 10 levels, 12 completed
        // and position 2 being played, shift is 10, so this level gets 12 and the entries run from
        // 10 to 19.
        const int32_t shift = CompletedLevelCount() - current->Index();
        for (int32_t i = 0; i < LevelCount(); ++i) {
            levels[i]->SetDisplayIndex(i + shift);
        }
    }
    return current;
}

LevelData* LevelManager::GetLevel(const std::string& levelId) const {
    for (const auto& level : levels) {
        if (level->id == levelId) {
            return level.Get();
        }
    }
    return nullptr;
}

LevelData* LevelManager::GetLevel(int32_t index) const {
    if (index < 0 || index >= LevelCount()) {
        throw engine::ArgumentOutOfRangeException(
            engine::Format("Level position {0} is outside the list of {1} levels", index, LevelCount()));
    }
    return &*levels[index];
}

LevelData* LevelManager::GetNextLevel() {
    const int32_t completed = CompletedLevelCount();
    const int32_t count = LevelCount();
    // The number of completed levels is also the zero-based position of the next one: 3 completed
    // leads to entry 3.
    if (completed < count) {
        return GetLevel(completed);
    }
    // An empty list would make the modulo below divide by zero.
    if (count == 0) {
        throw engine::InvalidOperationException("LevelManager has no levels");
    }
    switch (runOutOfLevel) {
    case RunOutOfLevel::PlayFromBeginning:
        // With 10 levels and 12 completed this gives position 2.
        return GetLevel(completed % count);
    case RunOutOfLevel::PlayLastLevel:
        return GetLevel(count - 1);
    case RunOutOfLevel::PlayRandomLevel: {
        // OnNextLevel stores the new id only after this method returns, so the stored id still
        // names the level just played and the walk continues from there.
        const LevelData* current = GetCurrentLevel();
        // With no current level there is no block to continue from: start over at the first level.
        if (!current) {
            return GetLevel(0);
        }
        const int32_t k = current->Index();
        // Positions 5, 11, 17 and so on end a block. The draw starts at 1, so it does not pick the
        // first block; with 30 levels, r = 3 leads to position 18. A list of fewer than six levels
        // never gets here, as k stays below 5.
        if (k % kBlockSize == kBlockSize - 1) {
            const int32_t r = engine::Engine::Current().GetRandom().Range(1, count / kBlockSize);
            // A list of exactly one block has no other block to jump to: the jump lands on its first level.
            const int32_t target = kBlockSize * r;
            return GetLevel(target < count ? target : 0);
        }
        // Wraps a list that ends inside a block: with 20 levels, position 19 is followed by 0.
        return GetLevel((k + 1) % count);
    }
    }
    throw engine::ArgumentOutOfRangeException(
        engine::Format("runOutOfLevel {0} is not a RunOutOfLevel", static_cast<int32_t>(runOutOfLevel)));
}

// Leaves the completed count alone, because OnLevelCompleted has already raised it. Calling this
// again without a completion picks the same level while the list lasts.
void LevelManager::OnNextLevel() {
    SetLevelID(GetNextLevel()->id);
    SetState(PlayState::Playing);
    GameData::Save();
}

// The four level-event operations keep their progress change and save for an id that names no level; what
// needs the level's index (the log line and the record) is replaced by one error line, and the level-ended
// event, which carries nothing, is still raised.
void LevelManager::OnLevelStart(const std::string& levelId) {
    SetState(PlayState::Playing);
    // Raised before the record is built, so the first start of a level reports attemptNum 1.
    SetLevelAttempt(levelId, GetLevelAttempt(levelId) + 1);
    GameData::Save();
    if (const LevelData* level = FindEventLevel_(levelId)) {
        analyticsLevelStartEvent->Raise(MakeRecord_(*level));
    }
}

void LevelManager::OnLevelCompleted(const std::string& levelId) {
    SetState(PlayState::Completed);
    SetCompletedLevelCount(CompletedLevelCount() + 1);
    GameData::Save();
    const LevelData* level = FindEventLevel_(levelId);
    if (level) {
        Sorvaner::Log(engine::Format("Level {0} Completed", level->Index() + 1));
    }
    // The record is built only after this call, so its attemptNum is whatever the store holds by
    // then.
    levelEndedEvent->Raise();
    if (level) {
        analyticsLevelCompletedEvent->Raise(MakeRecord_(*level));
    }
}

void LevelManager::OnLevelFailed(const std::string& levelId) {
    SetState(PlayState::Failed);
    GameData::Save();
    const LevelData* level = FindEventLevel_(levelId);
    if (level) {
        Sorvaner::Log(engine::Format("Level {0} failed", level->Index() + 1));
    }
    levelEndedEvent->Raise();
    if (level) {
        analyticsLevelFailedEvent->Raise(MakeRecord_(*level));
    }
}

void LevelManager::OnLevelRestart(const std::string& levelId) {
    // Takes back what OnLevelCompleted added: a count of 5 after winning position 4 returns to 4.
    // In the other states nothing was added. The test must come before the state is overwritten,
    // and counting the new attempt is left to OnLevelStart.
    if (State() == PlayState::Completed) {
        SetCompletedLevelCount(CompletedLevelCount() - 1);
    }
    SetState(PlayState::Playing);
    GameData::Save();
    const LevelData* level = FindEventLevel_(levelId);
    levelEndedEvent->Raise();
    if (level) {
        analyticsLevelRestartEvent->Raise(MakeRecord_(*level));
    }
}

void LevelManager::SetCurrentLevel(const LevelData* level) {
    // The null test keeps a null argument from matching an empty list entry, so it ends in the
    // logged refusal.
    auto it = std::find_if(levels.begin(), levels.end(),
                           [level](const engine::Ref<LevelData>& listed) { return level && listed.Get() == level; });
    if (it == levels.end()) {
        Sorvaner::LogError("Drag level to LevelManager first!");
        return;
    }
    SetLevelID(level->id);
    // Progress is rewritten to match the jump: choosing position 2 after 12 completions leaves a
    // count of 2.
    SetCompletedLevelCount(static_cast<int32_t>(it - levels.begin()));
    SetState(PlayState::Playing);
    GameData::Save();
}

void LevelManager::CheckId() {
    // Groups in order of each id's first appearance.
    std::vector<std::pair<std::string, int32_t>> groups;
    for (const auto& level : levels) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == level->id; });
        if (group == groups.end()) {
            groups.emplace_back(level->id, 1);
        } else {
            ++group->second;
        }
    }
    bool duplicate = false;
    for (const auto& [levelId, count] : groups) {
        if (count > 1) {
            duplicate = true;
            Sorvaner::LogError(engine::Format("{{ Id = {0} }}", levelId));
        }
    }
    if (!duplicate) {
        Sorvaner::Log("No duplicate id");
    }
}

Events::ObjectDictionary LevelManager::MakeRecord_(const LevelData& level) const {
    Events::ObjectDictionary record;
    // For the third level "index" is 3 and "name" is 2. Both are stored as int32_t, so a reader's
    // any_cast must ask for exactly that type.
    record.Add("index", level.Index() + 1);
    record.Add("name", level.Index());
    record.Add("id", level.id);
    record.Add("attemptNum", GetLevelAttempt(level.id));
    return record;
}

LevelData* LevelManager::FindEventLevel_(const std::string& levelId) const {
    LevelData* level = GetLevel(levelId);
    if (!level) {
        Sorvaner::LogError("Level id " + levelId + " is not in LevelManager!");
    }
    return level;
}

} // namespace Sorvane::LevelSystem
