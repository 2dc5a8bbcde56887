/*
 * Drives the consent module through whole update, load and show rounds against configured
 * outcomes. A test writes the outcome into Settings(), starts a ConsentFlow, steps time with
 * Seconds and compares the texts collected in `steps`. Each callback starts the next call, so one
 * Start runs the chain until an error, a missing form or a status other than Required ends it. The
 * last tests call the module directly, to check that a form shows once and when the debug
 * geography takes effect.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdk/ConsentModule.h"
#include "engine/sdk/Reachability.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::sdk::ConsentDebugSettings;
using engine::sdk::ConsentError;
using engine::sdk::ConsentForm;
using engine::sdk::ConsentModule;
using engine::sdk::ConsentRequestParameters;
using engine::sdk::ConsentStatus;
using engine::sdk::DebugGeography;
using engine::sdk::NetworkReachability;
using engine::sdk::Reachability;

namespace {

const std::string kDevice = "HASHED-TEST-DEVICE";

/// Runs the game's consent flow: update, then while a form is available load it, show it while consent is
/// required, and load again after each show. Every step writes what happened to `steps`.
class ConsentFlow {
public:
    // The callbacks capture `this`, so a flow must stay alive and in place until its last answer
    // has arrived; the tests keep it as a local and step time before it goes out of scope.
    explicit ConsentFlow(ConsentRequestParameters params) : params_(std::move(params)) {}
    void Start() {
        ConsentModule::Current().Update(params_, [this](std::optional<ConsentError> e) {
            if (e) {
                steps.push_back("update error: " + e->message);
                return;
            }
            steps.push_back(std::string("updated: ") + engine::sdk::ToString(ConsentModule::Current().Status()));
            // Only availability decides whether a form is loaded. The status is looked at after
            // the load, so a player who needs no consent still gets a form loaded but not shown.
            if (ConsentModule::Current().IsConsentFormAvailable()) {
                Load();
            }
        });
    }
    std::vector<std::string> steps;

private:
    void Load() {
        ConsentModule::Current().LoadConsentForm([this](std::optional<ConsentForm> form,
                                                        std::optional<ConsentError> e) {
            if (e) {
                steps.push_back("load error: " + e->message);
                return;
            }
            steps.push_back("form loaded");
            // This check ends the loop. A successful show moves the status from Required to
            // Obtained, so the load that follows adds "form loaded" and stops. If the status
            // stayed Required after a successful show, the flow would show forms again and again.
            if (ConsentModule::Current().Status() == ConsentStatus::Required) {
                // `form` is dereferenced without a check: an answer without an error is expected
                // to carry a form.
                form->Show([this](std::optional<ConsentError> e) {
                    if (e) {
                        steps.push_back("show error: " + e->message);
                        return;
                    }
                    steps.push_back(std::string("shown: ") + engine::sdk::ToString(ConsentModule::Current().Status()));
                    // A fresh form is loaded because the one just shown cannot be shown a second
                    // time.
                    Load();
                });
            }
        });
    }
    ConsentRequestParameters params_;
};

// Asks for the EEA geography on kDevice. The geography changes the status only where the settings
// give the same id as this device's own, which DebugGeographyCase checks.
ConsentRequestParameters EeaRequest() {
    ConsentRequestParameters p;
    p.consentDebugSettings.debugGeography = DebugGeography::EEA;
    p.consentDebugSettings.testDeviceHashedIds = {kDevice};
    return p;
}

class ConsentModuleTest : public sdktest::SdkTest {};

TEST_F(ConsentModuleTest, RequiredConsentWithAFormLoadsShowsAndEndsObtained) {
    Settings().consent.status = ConsentStatus::Required;
    Settings().consent.formAvailable = true;
    ConsentFlow flow(EeaRequest());
    flow.Start();
    // Start has returned but no frame has run, so neither the status nor `steps` may have changed
    // yet.
    EXPECT_EQ(ConsentModule::Current().Status(), ConsentStatus::Unknown);
    EXPECT_TRUE(flow.steps.empty());
    Seconds(2);
    EXPECT_EQ(flow.steps,
              (std::vector<std::string>{"updated: Required", "form loaded", "shown: Obtained", "form loaded"}));
    EXPECT_EQ(ConsentModule::Current().FormsShown(), 1);
    ASSERT_TRUE(ConsentModule::Current().LastRequest());
    EXPECT_EQ(ConsentModule::Current().LastRequest()->consentDebugSettings.testDeviceHashedIds,
              (std::vector<std::string>{kDevice}));

    // The consent obtained holds for later updates of the run.
    ConsentFlow again(EeaRequest());
    // The settings still say Required, so "updated: Obtained" shows that the update keeps the
    // consent already given instead of reading the configured status again.
    again.Start();
    Seconds(1);
    EXPECT_EQ(again.steps, (std::vector<std::string>{"updated: Obtained", "form loaded"}));
}

TEST_F(ConsentModuleTest, NotRequiredConsentLoadsAnAvailableFormButShowsNothing) {
    Settings().consent.status = ConsentStatus::NotRequired;
    Settings().consent.formAvailable = true;
    ConsentFlow flow({});
    flow.Start();
    Seconds(1);
    EXPECT_EQ(flow.steps, (std::vector<std::string>{"updated: NotRequired", "form loaded"}));
    EXPECT_EQ(ConsentModule::Current().FormsShown(), 0);
}

TEST_F(ConsentModuleTest, AFailedUpdateReportsTheErrorAndLeavesTheStatusUnknown) {
    Settings().consent.updateError = "Server unavailable";
    ConsentFlow failing(EeaRequest());
    failing.Start();
    Seconds(1);
    EXPECT_EQ(failing.steps, (std::vector<std::string>{"update error: Server unavailable"}));
    EXPECT_EQ(ConsentModule::Current().Status(), ConsentStatus::Unknown);

    // The configured error is removed first, so that the second failure can come only from the
    // missing network.
    Settings().consent.updateError.clear();
    Reachability::Current().Set(NetworkReachability::NotReachable);
    ConsentFlow offline(EeaRequest());
    offline.Start();
    Seconds(1);
    EXPECT_EQ(offline.steps, (std::vector<std::string>{"update error: Network error"}));
}

TEST_F(ConsentModuleTest, FormLoadAndShowErrorsStopTheFlow) {
    Settings().consent.status = ConsentStatus::Required;
    Settings().consent.formAvailable = true;
    Settings().consent.formShowError = "Form dismissed by the system";
    ConsentFlow showing({});
    showing.Start();
    Seconds(2);
    EXPECT_EQ(showing.steps, (std::vector<std::string>{"updated: Required", "form loaded",
                                                       "show error: Form dismissed by the system"}));
    // A failed show does not count as consent; the status stays Required and a later flow asks
    // again.
    EXPECT_EQ(ConsentModule::Current().Status(), ConsentStatus::Required);

    // Set only now, because the first flow had to get past its load to reach the show error. The
    // show error is still configured but is no longer reached.
    Settings().consent.formLoadError = "Form failed";
    ConsentFlow loading({});
    loading.Start();
    Seconds(2);
    EXPECT_EQ(loading.steps, (std::vector<std::string>{"updated: Required", "load error: Form failed"}));
}

TEST_F(ConsentModuleTest, AFormCanBeShownOnceAndNoneLoadsWhenNoneIsAvailable) {
    Settings().consent.formAvailable = true;
    // Default parameters and an empty callback: the update runs without anyone listening for its
    // answer.
    ConsentModule::Current().Update({}, {});
    Seconds(0.2);
    std::optional<ConsentForm> form;
    // The form is copied out of the callback so that it can be shown after the answer has been
    // delivered.
    ConsentModule::Current().LoadConsentForm([&](std::optional<ConsentForm> f, auto) { form = f; });
    Seconds(0.2);
    ASSERT_TRUE(form);
    std::vector<std::string> results;
    auto note = [&](std::optional<ConsentError> e) { results.push_back(e ? e->message : "ok"); };
    form->Show(note);
    // Called before the first show has answered. The form is used up by the call itself, and the
    // refusal comes through the callback like any other result, after the "ok".
    form->Show(note);
    Seconds(0.2);
    EXPECT_EQ(results, (std::vector<std::string>{"ok", "The consent form was already shown"}));

    Settings().consent.formAvailable = false;
    ConsentModule::Current().Update({}, {});
    Seconds(0.2);
    std::optional<ConsentError> error;
    ConsentModule::Current().LoadConsentForm([&](auto, std::optional<ConsentError> e) { error = e; });
    Seconds(0.2);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode, ConsentModule::kErrorNoForm);
}

// One row of the geography test: `geography` and `listed` go into the request, `device` into the
// settings as this device's own id, and `expected` is the status after the update.
struct GeographyCase {
    const char* name;
    DebugGeography geography;
    std::vector<std::string> listed;
    std::string device;
    ConsentStatus expected;
};
// GoogleTest finds this overload by the argument's type and prints the row's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const GeographyCase& c, std::ostream* os) {
    *os << c.name;
}

class DebugGeographyCase : public ConsentModuleTest, public ::testing::WithParamInterface<GeographyCase> {};

TEST_P(DebugGeographyCase, AppliesOnlyOnAListedTestDevice) {
    const auto& c = GetParam();
    // The configured status is NotRequired, so a Required result can come only from the debug
    // geography.
    Settings().consent.status = ConsentStatus::NotRequired;
    Settings().consent.deviceHashedId = c.device;
    ConsentRequestParameters p;
    p.consentDebugSettings = ConsentDebugSettings{c.geography, c.listed};
    ConsentModule::Current().Update(p, {});
    Seconds(0.2);
    EXPECT_EQ(ConsentModule::Current().Status(), c.expected);
}

// The first row has the EEA geography and a listed device. "EeaOnOtherDevice" breaks the match of
// ids and "Disabled" keeps the match but turns the geography off; both fall back to the configured
// status. The last argument makes the row names part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugGeographyCase,
    ::testing::Values(
        GeographyCase{"EeaOnListedDevice", DebugGeography::EEA, {kDevice}, kDevice, ConsentStatus::Required},
        GeographyCase{"EeaOnOtherDevice", DebugGeography::EEA, {kDevice}, "other", ConsentStatus::NotRequired},
        GeographyCase{"EeaWithoutDeviceId", DebugGeography::EEA, {kDevice}, "", ConsentStatus::NotRequired},
        GeographyCase{"Disabled", DebugGeography::Disabled, {kDevice}, kDevice, ConsentStatus::NotRequired}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
