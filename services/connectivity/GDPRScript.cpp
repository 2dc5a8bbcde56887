/*
 * Runs the consent flow as a chain of SDK callbacks: update the information, load a form if one is
 * available, show it if consent is required, and load again once it has been completed. Each
 * callback carries an engine::Ref and checks it before using the component. The loop ends when
 * consent is no longer required, no form arrives or an error is reported.
 */
#include "services/connectivity/GDPRScript.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/sdk/ConsentModule.h"

namespace Dev::Scripts::AdsLib {

using engine::sdk::ConsentError;
using engine::sdk::ConsentForm;
using engine::sdk::ConsentModule;

void GDPRScript::OnStart() {
    engine::sdk::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.consentDebugSettings.debugGeography = engine::sdk::DebugGeography::EEA;
    request.consentDebugSettings.testDeviceHashedIds = {testDeviceHashedId};

    // Answers after the component is gone (its scene unloaded) are dropped.
    engine::Ref<GDPRScript> self(this);
    ConsentModule::Current().Update(request, [self](std::optional<ConsentError> error) {
        GDPRScript* live = self.Get();
        if (!live) {
            return;
        }
        if (error) {
            engine::Log::Error(error->ToString());
            return;
        }
        // Without an available form the flow ends here silently, and _consentForm stays empty.
        if (ConsentModule::Current().IsConsentFormAvailable()) {
            live->LoadConsentForm();
        }
    });
}

void GDPRScript::LoadConsentForm() {
    engine::Ref<GDPRScript> self(this);
    ConsentModule::Current().LoadConsentForm(
        [self](std::optional<ConsentForm> form, std::optional<ConsentError> error) {
            GDPRScript* live = self.Get();
            if (!live) {
                return;
            }
            if (error) {
                engine::Log::Error(error->ToString());
                return;
            }
            // Stored before the status is looked at, so the field also holds a form that is never
            // shown.
            live->_consentForm = form;
            // The status is read afresh after each load, which is what stops the loop: once it is
            // no longer Required, the newly loaded form is kept but not shown.
            if (form && ConsentModule::Current().Status() == engine::sdk::ConsentStatus::Required) {
                form->Show([self](std::optional<ConsentError> showError) {
                    GDPRScript* again = self.Get();
                    if (!again) {
                        return;
                    }
                    if (showError) {
                        engine::Log::Error(showError->ToString());
                        return;
                    }
                    again->LoadConsentForm();
                });
            }
        });
}

} // namespace Dev::Scripts::AdsLib
