/*
 * Restores the cycle position and the last claim moment from the preferences, paints the day cards
 * from them, and turns a card's click into a payout. A claim passes two gates, canClaim and the
 * calendar date, then stores the date, pays coins or the item, moves the cycle on and repaints.
 * Since currentDay already points to the next day after a claim, the cards depend on both
 * currentDay and the date.
 */
#include "game/ui/HomeScene/DailyRewardManager.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/ui/HomeScene/DailyRewardButton.h"
#include "game/ui/SceneRequests.h"

namespace Dev::Scripts::UI::HomeScene {

namespace {
constexpr const char* kIsoForm = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}
} // namespace

// The exact ISO form is tried first because it does not depend on the culture; the looser parse
// follows. Empty or unreadable text gives the earliest date, which ClaimedToday treats as no claim
// today.
engine::DateTime DailyRewardManager::ParseClaimDate(const std::string& text) {
    engine::DateTime moment;
    if (engine::DateTime::TryParseExact(text, kIsoForm, moment)) {
        return moment;
    }
    if (engine::DateTime::TryParse(text, moment)) {
        return moment;
    }
    return engine::DateTime::MinValue();
}

std::string DailyRewardManager::FormatClaimDate(engine::DateTime moment) {
    return moment.ToString(kIsoForm);
}

void DailyRewardManager::OnStart() {
    lastClaimDate = ParseClaimDate(Prefs().GetString(LAST_CLAIM_DATE_KEY, ""));
    currentDay = Prefs().GetInt(CURRENT_DAY_KEY, 0);
    if (currentDay < 0 || currentDay >= kCycleDays) {
        currentDay = 0; // a damaged value must not index past the buttons
    }
    canClaim = true;
    UpdateRewardUI();
}

bool DailyRewardManager::ClaimedToday() const {
    // Only dates are compared, so a claim at 23:59 allows another one minute later. A stored date
    // ahead of the clock also counts as claimed: after a claim on the 10th, a clock showing the
    // 9th still refuses.
    return engine::DateTime::Now().Date() <= lastClaimDate.Date();
}

// Only index 1, the second day, can give the item. Once the cycle has passed it, the answer comes
// from the record of that claim; until then it depends on whether the item is still unowned (flag
// 0).
bool DailyRewardManager::GivesItem(int32_t day) const {
    if (day != 1) {
        return false;
    }
    if (day < currentDay) {
        return Prefs().GetInt(kDayTwoGaveItemKey, 0) == 1;
    }
    return Prefs().GetInt(kDayTwoItemKey, 0) == 0;
}

void DailyRewardManager::UpdateRewardUI() {
    const bool today = ClaimedToday();
    for (size_t i = 0; i < rewardButton.size(); ++i) {
        const auto day = static_cast<int32_t>(i);
        // After the first day's claim currentDay is 1: card 0 is Claimed, and card 1 stays Locked
        // until the date changes, then becomes Claimable.
        int32_t state = day < currentDay   ? DailyRewardButton::Claimed
                        : day > currentDay ? DailyRewardButton::Locked
                        : today            ? DailyRewardButton::Locked
                                           : DailyRewardButton::Claimable;
        // The checked at() throws if there are more cards than entries in rewards.
        rewardButton[i]->Setup(rewards.at(i), state);
        rewardButton[i]->ShowItem(GivesItem(day));
    }
}

void DailyRewardManager::ClaimReward(engine::Transform& transformFlyCoin, int32_t value) {
    if (!canClaim) {
        return;
    }
    if (ClaimedToday()) {
        engine::Log::Info("Bạn đã nhận thưởng hôm nay rồi!");
        return;
    }
    lastClaimDate = engine::DateTime::Now();
    Prefs().SetString(LAST_CLAIM_DATE_KEY, FormatClaimDate(lastClaimDate));
    if (value == 0) {
        value = rewards.at(static_cast<size_t>(currentDay));
    }
    // Must be read before the item flag is set and currentDay moves on, as GivesItem uses both and
    // would then answer for a different situation.
    const bool item = GivesItem(currentDay);
    if (currentDay == 1) {
        Prefs().SetInt(kDayTwoGaveItemKey, item ? 1 : 0);
    }
    if (item) {
        Prefs().SetInt(kDayTwoItemKey, 1); // day two gives a dress instead of coins
    } else if (value != 0) {
        // The callback holds the variable and the amount rather than this manager. The balance
        // rises only when the coins have landed, and is read at that moment, so changes made
        // during the flight are kept.
        engine::Ref<Sorvane::Variables::ShortDoubleVariable> money = currentMoney;
        FlyCoins(*flyCoinEvent, transformFlyCoin, [money, value] {
            money->SetValue(money->Value() + Sorvane::DataType::ShortDouble(static_cast<double>(value)));
        });
    }
    // Index 6 wraps to 0, so after the seventh claim no card is marked claimed and the first one
    // waits for the next date.
    currentDay = (currentDay + 1) % kCycleDays;
    Prefs().SetInt(CURRENT_DAY_KEY, currentDay);
    canClaim = true;
    UpdateRewardUI();
}

void DailyRewardManager::ClaimX2Reward() {
    canClaim = false;
    engine::Ref<DailyRewardManager> self(this);
    RequestReward(
        [self] {
            engine::Log::Info("Done view Ads");
            if (self) {
                self->canClaim = true;
            }
        },
        [] {});
}

} // namespace Dev::Scripts::UI::HomeScene
