#include "engine/sdk/ConsentModule.h"

#include <algorithm>

#include "engine/sdk/AnswerQueue.h"
#include "engine/sdk/Reachability.h"
#include "engine/sdk/SdkConfig.h"

namespace engine::sdk {

const char* ToString(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown:
        return "Unknown";
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    }
    return "Invalid";
}

void ConsentForm::Show(std::function<void(std::optional<ConsentError>)> done) const {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->GetService<ConsentModule>().ShowForm(id_, std::move(done));
    }
}

ConsentModule::ConsentModule(Engine& engine)
    : engine_(engine), config_(engine.GetService<SdkConfig>()), queue_(engine.GetService<AnswerQueue>()) {}

void ConsentModule::Post(std::function<void()> answer) {
    queue_.Post(config_.Settings().consent.latency, std::move(answer));
}

void ConsentModule::Update(const ConsentRequestParameters& parameters,
                           std::function<void(std::optional<ConsentError>)> done) {
    lastRequest_ = parameters;
    const auto& s = config_.Settings().consent;
    std::optional<ConsentError> error;
    if (!engine_.GetService<Reachability>().IsReachable()) {
        error = ConsentError{kErrorNetwork, "Network error"};
    } else if (!s.updateError.empty()) {
        error = ConsentError{kErrorInternal, s.updateError};
    }
    ConsentStatus status = s.status;
    const auto& debug = parameters.consentDebugSettings;
    const auto& ids = debug.testDeviceHashedIds;
    const bool testDevice =
        !s.deviceHashedId.empty() && std::find(ids.begin(), ids.end(), s.deviceHashedId) != ids.end();
    if (testDevice && debug.debugGeography == DebugGeography::EEA) {
        status = ConsentStatus::Required;
    } else if (testDevice && debug.debugGeography == DebugGeography::NotEEA) {
        status = ConsentStatus::NotRequired;
    }
    if (completedStatus_ && (status == ConsentStatus::Required || status == ConsentStatus::Obtained)) {
        status = *completedStatus_;
    }
    const bool formAvailable = s.formAvailable;
    Post([this, error, status, formAvailable, done] {
        if (!error) {
            status_ = status;
            formAvailable_ = formAvailable;
        }
        if (done) {
            done(error);
        }
    });
}

void ConsentModule::LoadConsentForm(std::function<void(std::optional<ConsentForm>, std::optional<ConsentError>)> done) {
    const auto& s = config_.Settings().consent;
    std::optional<ConsentError> error;
    if (!formAvailable_) {
        error = ConsentError{kErrorNoForm, "No consent form is available"};
    } else if (!engine_.GetService<Reachability>().IsReachable()) {
        error = ConsentError{kErrorNetwork, "Network error"};
    } else if (!s.formLoadError.empty()) {
        error = ConsentError{kErrorInternal, s.formLoadError};
    }
    Post([this, error, done] {
        if (error) {
            if (done) {
                done(std::nullopt, error);
            }
            return;
        }
        const uint64_t id = nextFormId_++;
        unusedForms_.insert(id);
        if (done) {
            done(ConsentForm(id), std::nullopt);
        }
    });
}

void ConsentModule::ShowForm(uint64_t id, std::function<void(std::optional<ConsentError>)> done) {
    const auto& s = config_.Settings().consent;
    std::optional<ConsentError> error;
    if (!unusedForms_.erase(id)) {
        error = ConsentError{kErrorFormUsed, "The consent form was already shown"};
    } else if (!s.formShowError.empty()) {
        error = ConsentError{kErrorInternal, s.formShowError};
    } else {
        ++formsShown_;
    }
    const ConsentStatus result = s.formResult;
    Post([this, error, result, done] {
        if (!error) {
            status_ = result;
            completedStatus_ = result;
        }
        if (done) {
            done(error);
        }
    });
}

void ConsentModule::Reset() {
    status_ = ConsentStatus::Unknown;
    formAvailable_ = false;
    completedStatus_.reset();
    unusedForms_.clear();
}

} // namespace engine::sdk
