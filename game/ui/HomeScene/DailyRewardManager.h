#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
namespace Sorvane::Events {
class FlyCoinEvent;
}
namespace Sorvane::Variables {
class ShortDoubleVariable;
}

namespace Dev::Scripts::UI::HomeScene {

class DailyRewardButton;

/// The seven-day reward cycle: one claim per calendar day, stored in the preference store.
class DailyRewardManager : public engine::Behaviour {
public:
    static constexpr const char* LAST_CLAIM_DATE_KEY = "LastClaimDate";
    static constexpr const char* CURRENT_DAY_KEY = "CurrentDay";
    static constexpr const char* kDayTwoItemKey = "item_status_4_Dress";
    /// Whether the last claim of the second day gave the item (1) or coins (0), so that its card keeps showing
    /// what it gave until the cycle starts again.
    static constexpr const char* kDayTwoGaveItemKey = "DailyDayTwoGaveItem";
    static constexpr int32_t kCycleDays = 7;

    std::vector<engine::Ref<DailyRewardButton>> rewardButton;
    std::vector<int32_t> rewards{10, 20, 40, 50, 60, 70, 100};
    engine::Ref<Sorvane::Events::FlyCoinEvent> flyCoinEvent;
    engine::Ref<Sorvane::Variables::ShortDoubleVariable> currentMoney;
    engine::DateTime lastClaimDate;
    int32_t currentDay = 0;
    bool canClaim = false;

    void OnStart() override;
    /// Claims today's reward (`value` 0: the day's entry of `rewards`); coins fly from `transformFlyCoin`.
    void ClaimReward(engine::Transform& transformFlyCoin, int32_t value);
    void UpdateRewardUI();
    /// Whether day `day` (0-based) gives, or gave, the catalogue item rather than coins.
    bool GivesItem(int32_t day) const;
    /// Refuses claims while a rewarded ad runs; only a granted reward allows them again.
    void ClaimX2Reward();

    /// The stored claim moment: ISO 8601 local date and time, or the culture's own form of older saves;
    /// anything else is the earliest date.
    static engine::DateTime ParseClaimDate(const std::string& text);
    static std::string FormatClaimDate(engine::DateTime moment);

private:
    bool ClaimedToday() const;
};

} // namespace Dev::Scripts::UI::HomeScene
