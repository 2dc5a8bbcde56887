/*
 * Drives the consent script through its update, load and show steps against the SDK layer's
 * consent module and checks the request, the forms shown and the error lines. A test first writes
 * the module's answers into the consent settings, then adds the script to a game object and lets
 * frames and seconds pass. That order matters, since the answers arrive while time is stepped.
 * Outcomes are read from the module, from the form the script holds and from the captured log.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/sdk/ConsentModule.h"
#include "engine/sdk/Reachability.h"
#include "services/connectivity/GDPRScript.h"
#include "tests/engine/sdk/SdkTest.h"

using Dev::Scripts::AdsLib::GDPRScript;
using engine::LogLevel;
using engine::sdk::ConsentModule;
using engine::sdk::ConsentStatus;

namespace {

class GDPRScriptTest : public sdktest::SdkTest {
protected:
    // One frame gets the script going, and three seconds leave ample room for the update and for
    // several loads and shows at 0.2 s each. The reference points into the game object, so it is
    // good only as long as that object lives.
    GDPRScript& Start() {
        GDPRScript& script = engine::GameObject::Create("GDPR").AddComponent<GDPRScript>();
        Frames(1);
        Seconds(3);
        return script;
    }
    engine::sdk::SdkSettings::Consent& Consent() { return Settings().consent; }
};

TEST_F(GDPRScriptTest, TheRequestAsksForTheEeaDebugGeographyOnTheTestDeviceAndNoUnderAgeTag) {
    GDPRScript& script = Start();
    const auto& request = ConsentModule::Current().LastRequest();
    // Stops here when no update was requested, because the lines below dereference the request.
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->tagForUnderAgeOfConsent);
    EXPECT_EQ(request->consentDebugSettings.debugGeography, engine::sdk::DebugGeography::EEA);
    EXPECT_EQ(request->consentDebugSettings.testDeviceHashedIds, (std::vector<std::string>{script.testDeviceHashedId}));
    // The list comparison above would also hold with a blank id on both sides, so the id is
    // checked by itself.
    EXPECT_FALSE(script.testDeviceHashedId.empty());
}

struct ConsentCase {
    const char* name;
    /// The module's status for this device; Required is reached through the debug geography.
    ConsentStatus status;
    bool formAvailable;
    const char* updateError;
    const char* formLoadError;
    const char* formShowError;
    bool offline;
    // Expected:
    bool formHeld;
    // A form that fails to show is not counted: the show-error row expects 0 although its form was
    // loaded.
    int formsShown;
    const char* errorPart; // "" when nothing is logged at error level
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of the struct's bytes.
void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << c.name;
}

class GDPRScriptFlow : public GDPRScriptTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(GDPRScriptFlow, FollowsTheConsentModulesAnswers) {
    const ConsentCase& c = GetParam();
    // A required consent is not set directly. That row leaves the module at NotRequired and lists
    // the script's default device, which turns the status into Required; an Obtained row keeps
    // Obtained and uses "other-device".
    Consent().status = c.status == ConsentStatus::Required ? ConsentStatus::NotRequired : c.status;
    // Only a listed test device gets the EEA debug geography, and with it a required consent.
    Consent().deviceHashedId =
        c.status == ConsentStatus::Required ? GDPRScript::DefaultTestDeviceHashedId : "other-device";
    Consent().formAvailable = c.formAvailable;
    Consent().updateError = c.updateError;
    Consent().formLoadError = c.formLoadError;
    Consent().formShowError = c.formShowError;
    // Closing a form settles the consent, so a required row shows one form and ends with the next
    // one held. With Required here the forms would keep coming.
    Consent().formResult = ConsentStatus::Obtained;
    if (c.offline) {
        engine::sdk::Reachability::Current().Set(engine::sdk::NetworkReachability::NotReachable);
    }

    GDPRScript& script = Start();
    EXPECT_EQ(script._consentForm.has_value(), c.formHeld);
    EXPECT_EQ(ConsentModule::Current().FormsShown(), c.formsShown);
    if (*c.errorPart) {
        // Exactly one line: a step that fails must not set off a second error further along the
        // flow.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.errorPart));
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

// The rows follow the flow from its early stops to a fault in each step. Their names become test
// names, so they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Branches, GDPRScriptFlow,
                         ::testing::Values(ConsentCase{"NotRequiredWithAFormLoadsItButShowsNothing",
                                                       ConsentStatus::NotRequired, true, "", "", "", false, true, 0,
                                                       ""},
                                           ConsentCase{"NoFormAvailableStops", ConsentStatus::NotRequired, false, "",
                                                       "", "", false, false, 0, ""},
                                           ConsentCase{"RequiredShowsOnceThenHoldsTheNextForm", ConsentStatus::Required,
                                                       true, "", "", "", false, true, 1, ""},
                                           ConsentCase{"ObtainedEarlierShowsNothing", ConsentStatus::Obtained, true, "",
                                                       "", "", false, true, 0, ""},
                                           ConsentCase{"UpdateErrorIsLogged", ConsentStatus::Required, true,
                                                       "update broke", "", "", false, false, 0, "update broke"},
                                           ConsentCase{"OfflineUpdateIsLogged", ConsentStatus::Required, true, "", "",
                                                       "", true, false, 0, "Network error"},
                                           ConsentCase{"FormLoadErrorIsLogged", ConsentStatus::Required, true, "",
                                                       "load broke", "", false, false, 0, "load broke"},
                                           ConsentCase{"FormShowErrorIsLoggedAndEndsTheFlow", ConsentStatus::Required,
                                                       true, "", "", "show broke", false, true, 0, "show broke"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GDPRScriptTest, AFormThatLeavesConsentRequiredIsShownAgain) {
    Consent().deviceHashedId = GDPRScript::DefaultTestDeviceHashedId;
    Consent().formAvailable = true;
    Consent().formResult = ConsentStatus::Required;
    // Start() is not used, since it would run its three seconds before the first count could be
    // taken.
    engine::GameObject::Create("GDPR").AddComponent<GDPRScript>();
    Frames(1);
    Seconds(2); // update, then load and show 0.2 s each
    const int shown = ConsentModule::Current().FormsShown();
    EXPECT_GE(shown, 2);
    // A load and a show take about 0.4 s together, so one more second holds at least one further
    // form.
    Seconds(1);
    EXPECT_GT(ConsentModule::Current().FormsShown(), shown);
}

TEST_F(GDPRScriptTest, AnswersArrivingAfterTheScriptIsGoneAreDropped) {
    Consent().deviceHashedId = GDPRScript::DefaultTestDeviceHashedId;
    Consent().formAvailable = true;
    auto& go = engine::GameObject::Create("GDPR");
    go.AddComponent<GDPRScript>();
    // Long enough for the script to send its update, while the answer is still pending when the
    // object is destroyed.
    Frames(1);
    engine::Destroy(go);
    Seconds(3);
    // A required status and an available form would lead to a form if the script were alive, so 0
    // shows that the answer was dropped.
    EXPECT_EQ(ConsentModule::Current().FormsShown(), 0);
    EXPECT_EQ(ConsentModule::Current().Status(), ConsentStatus::Required); // the update itself did answer
}

} // namespace
