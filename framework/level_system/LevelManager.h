#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/BaseSO.h"
#include "framework/level_system/LevelData.h"
#include "framework/level_system/PlayState.h"
#include "framework/level_system/RunOutOfLevel.h"

namespace Sorvane::Events {
class DictionaryEvent;
class Event;
class ObjectDictionary;
} // namespace Sorvane::Events

namespace Sorvane::LevelSystem {

/// The ordered level list and the player's progress through it (asset menu "LevelSystem/LevelManager").
/// Progress lives in the framework's data store; property writes change it in memory and the operations
/// save explicitly. Level starts, ends and restarts are reported as records "index", "name", "id",
/// "attemptNum" on the analytics events.
class LevelManager : public Core::BaseSO {
public:
    static constexpr const char* LEVEL_ID_KEY = "LEVEL_ID";
    static constexpr const char* PLAY_STATE_KEY = "PLAY_STATE";
    static constexpr const char* COMPLETED_LEVEL_COUNT_KEY = "COMPLETED_LEVEL_COUNT";

    RunOutOfLevel runOutOfLevel = RunOutOfLevel::PlayFromBeginning;
    engine::Ref<Events::DictionaryEvent> analyticsLevelStartEvent;
    engine::Ref<Events::DictionaryEvent> analyticsLevelCompletedEvent;
    engine::Ref<Events::DictionaryEvent> analyticsLevelFailedEvent;
    engine::Ref<Events::DictionaryEvent> analyticsLevelRestartEvent;
    /// Raised when a level ends: completed, failed or restarted.
    engine::Ref<Events::Event> levelEndedEvent;
    /// The levels in play order.
    std::vector<engine::Ref<LevelData>> levels;

    /// Id of the current level ("" when none is stored).
    std::string LevelID() const;
    void SetLevelID(const std::string& value);
    PlayState State() const;
    void SetState(PlayState value);
    int32_t CompletedLevelCount() const;
    void SetCompletedLevelCount(int32_t value);
    int32_t GetLevelAttempt(const std::string& levelId) const;
    void SetLevelAttempt(const std::string& levelId, int32_t value);
    int32_t LevelCount() const { return static_cast<int32_t>(levels.size()); }
    /// Position of the level being played: the completed count, less one right after a completion.
    int32_t LevelIndex() const;

    /// Once per load of the asset: numbers the levels and settles the stored progress.
    void Initialize() override;
    /// The level whose id is LevelID (none when it is not listed); renumbers the display indexes around it.
    LevelData* GetCurrentLevel();
    /// The first level with this id (ordinal comparison), or none.
    LevelData* GetLevel(const std::string& levelId) const;
    /// The level at this position; outside the list is an ArgumentOutOfRangeException.
    LevelData* GetLevel(int32_t index) const;
    /// Makes the next level current, by the run-out policy once the list is done.
    void OnNextLevel();
    void OnLevelStart(const std::string& levelId);
    void OnLevelCompleted(const std::string& levelId);
    void OnLevelFailed(const std::string& levelId);
    void OnLevelRestart(const std::string& levelId);
    /// Jumps to a listed level; an unlisted one is refused with a logged error.
    void SetCurrentLevel(const LevelData* level);
    /// Authoring command "Check Id": logs every id that more than one level uses.
    void CheckId();

    void OnAfterLoad() override { initialized = false; }
    bool Initialized() const { return initialized; }

private:
    LevelData* GetNextLevel();
    void OnFirstTimePlay();
    Events::ObjectDictionary MakeRecord_(const LevelData& level) const;
    /// The listed level for an event operation, or none after logging that the id is not listed.
    LevelData* FindEventLevel_(const std::string& levelId) const;

    /// Not saved with the asset: cleared at every load.
    bool initialized = false;
};

} // namespace Sorvane::LevelSystem
