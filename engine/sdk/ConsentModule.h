#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/sdk/ConsentError.h"
#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/ConsentRequestParameters.h"
#include "engine/sdk/ConsentStatus.h"

namespace engine::sdk {

class AnswerQueue;
class SdkConfig;

/// The second network's consent module. An update answers after the settings' latency: offline or with the
/// settings' updateError it fails; else the status becomes the settings' status, Required when the request's
/// debug geography is EEA and lists this device (the settings' deviceHashedId), or Obtained once a form was
/// completed with that result in this run. The status is Unknown until the first update succeeds.
class ConsentModule : public EngineService {
public:
    static constexpr int32_t kErrorNetwork = 1;
    static constexpr int32_t kErrorInternal = 2;
    static constexpr int32_t kErrorNoForm = 3;
    static constexpr int32_t kErrorFormUsed = 4;

    explicit ConsentModule(Engine& engine);
    static ConsentModule& Current() { return Engine::Current().GetService<ConsentModule>(); }

    void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<ConsentError>)> done);
    ConsentStatus Status() const { return status_; }
    /// Known after an update.
    bool IsConsentFormAvailable() const { return formAvailable_; }
    /// Answers with a form, or with an error when none is available or the settings' formLoadError says so.
    void LoadConsentForm(std::function<void(std::optional<ConsentForm>, std::optional<ConsentError>)> done);
    /// Forgets the status and the consent obtained in this run.
    void Reset();

    /// The last update's request, for tests.
    const std::optional<ConsentRequestParameters>& LastRequest() const { return lastRequest_; }
    /// Forms shown so far.
    int FormsShown() const { return formsShown_; }

private:
    friend class ConsentForm;
    void ShowForm(uint64_t id, std::function<void(std::optional<ConsentError>)> done);
    void Post(std::function<void()> answer);

    Engine& engine_;
    SdkConfig& config_;
    AnswerQueue& queue_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    std::optional<ConsentStatus> completedStatus_;
    std::optional<ConsentRequestParameters> lastRequest_;
    std::set<uint64_t> unusedForms_;
    uint64_t nextFormId_ = 1;
    int formsShown_ = 0;
};

} // namespace engine::sdk
