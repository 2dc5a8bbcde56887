/*
 * Exercises the Localization service: choosing a locale, finishing initialisation over several
 * frames, and looking up strings in tables. Tests reach the service through the fixture's engine
 * and advance time with Frames, since initialisation and late callbacks complete in the frame
 * loop. Listeners push what they hear into local vectors, which shows both the order and the
 * number of calls. The last part checks, by byte offset, the search for letters whose accents are
 * stored as separate code points.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/platform/LocalizationText.h"
#include "tests/support/Fixture.h"

namespace {

using engine::Locale;
using engine::Localization;
using engine::LogLevel;

class LocalizationTest : public testsupport::EngineTest {
protected:
    // Looked up on each call, from the engine that the fixture holds.
    Localization& L10n() { return Eng().GetService<Localization>(); }
    std::vector<std::string> Codes() {
        std::vector<std::string> out;
        for (const Locale& l : L10n().AvailableLocales()) {
            out.push_back(l.code);
        }
        return out;
    }
};

// --- Locales and selection ---------------------------------------------------------------------

TEST_F(LocalizationTest, LocalesComeInAuthoredOrderAndTheFirstIsSelected) {
    EXPECT_EQ(Codes(), (std::vector<std::string>{"en", "ko", "vi", "ru", "zh", "pt-BR"}));
    // Indexes count from zero in the listed order, and -1 means that the code isn't there.
    EXPECT_EQ(L10n().IndexOf("pt-BR"), 5);
    EXPECT_EQ(L10n().IndexOf("fr"), -1);
    ASSERT_NE(L10n().FindLocale("vi"), nullptr);
    EXPECT_EQ(L10n().FindLocale("vi")->name, "Vietnamese");
    EXPECT_EQ(L10n().SelectedCode(), "en");
}

TEST_F(LocalizationTest, SelectingALocaleNotifiesOnlyWhenTheSelectionChanges) {
    std::vector<std::string> seen;
    L10n().SelectedLocaleChanged().AddListener([&](const Locale& l) { seen.push_back(l.code); });

    EXPECT_TRUE(L10n().SetSelectedLocale("vi"));
    // Selecting the current locale again succeeds but isn't a change, so "vi" appears once in the
    // list below.
    EXPECT_TRUE(L10n().SetSelectedLocale("vi"));
    EXPECT_TRUE(L10n().SetSelectedLocaleAt(5));
    EXPECT_EQ(L10n().SelectedCode(), "pt-BR");
    EXPECT_EQ(seen, (std::vector<std::string>{"vi", "pt-BR"}));
}

TEST_F(LocalizationTest, AnUnknownLocaleIsRefusedAndLoggedAndTheSelectionStays) {
    L10n().SetSelectedLocale("ko");
    int calls = 0;
    // Added after "ko" was selected, so that change isn't counted and the total must stay at zero.
    L10n().SelectedLocaleChanged().AddListener([&](const Locale&) { ++calls; });

    EXPECT_FALSE(L10n().SetSelectedLocale("fr"));
    // Six locales have indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_FALSE(L10n().SetSelectedLocaleAt(6));
    EXPECT_FALSE(L10n().SetSelectedLocaleAt(-1));
    EXPECT_EQ(L10n().SelectedCode(), "ko");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "\"fr\""));
    // One warning for each refused call, whether it was made by code or by index.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

// Subscribes while enabled and unsubscribes when disabled. The object and the member function
// together identify the listener, so no token has to be stored, but both calls must name the same
// pair.
class LocaleWatcher : public engine::Behaviour {
public:
    std::vector<std::string> seen;
    void CheckUI(const Locale& locale) { seen.push_back(locale.code); }
    void OnEnable() override {
        Localization::Current().SelectedLocaleChanged().AddListener(*this, &LocaleWatcher::CheckUI);
    }
    void OnDisable() override {
        Localization::Current().SelectedLocaleChanged().RemoveListener(*this, &LocaleWatcher::CheckUI);
    }
};

TEST_F(LocalizationTest, UnsubscribedListenersAreNoLongerCalled) {
    std::vector<std::string> byToken;
    // A lambda can't be compared with another one, so the returned token is the handle for
    // removing it.
    engine::ListenerId token =
        L10n().SelectedLocaleChanged().AddListener([&](const Locale& l) { byToken.push_back(l.code); });
    auto& go = engine::GameObject::Create("Text");
    auto& watcher = go.AddComponent<LocaleWatcher>();

    // Reaches both listeners. "zh" comes when the token is removed and the object inactive, so it
    // reaches neither, and "en" reaches the watcher alone, which subscribed again on activation.
    L10n().SetSelectedLocale("ru");
    L10n().SelectedLocaleChanged().RemoveListener(token);
    go.SetActive(false);
    L10n().SetSelectedLocale("zh");
    go.SetActive(true);
    L10n().SetSelectedLocale("en");

    EXPECT_EQ(byToken, (std::vector<std::string>{"ru"}));
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"ru", "en"}));
}

TEST_F(LocalizationTest, ReplacingTheLocalesKeepsTheSelectionWhileItsCodeRemains) {
    std::vector<std::string> seen;
    L10n().SelectedLocaleChanged().AddListener([&](const Locale& l) { seen.push_back(l.code); });
    L10n().SetSelectedLocale("ko");

    // "ko" is in the new list, so the selection stays and no notice is sent.
    L10n().SetAvailableLocales({{"vi", "Vietnamese"}, {"ko", "Korean"}});
    EXPECT_EQ(L10n().SelectedCode(), "ko");
    // Now "ko" is gone: the first locale of the list takes over, and listeners are told as for any
    // other change.
    L10n().SetAvailableLocales({{"vi", "Vietnamese"}});
    EXPECT_EQ(L10n().SelectedCode(), "vi");
    EXPECT_EQ(seen, (std::vector<std::string>{"ko", "vi"}));
    // An empty list would leave nothing to select, so it is refused with an exception.
    EXPECT_THROW(L10n().SetAvailableLocales({}), engine::ArgumentException);
}

// --- Initialisation ----------------------------------------------------------------------------

TEST_F(LocalizationTest, InitializationCompletesTheConfiguredFramesLaterInTheFrameLoop) {
    L10n().SetInitializationFrames(3);
    std::vector<int64_t> frames;
    // Starts as a phase other than the expected one, so the check for Update can't pass unless the
    // callback ran.
    engine::FramePhase phase = engine::FramePhase::FrameEnd;
    L10n().Initialize();
    L10n().OnInitialized([&] {
        frames.push_back(Eng().FrameCount());
        phase = Eng().CurrentPhase();
    });
    EXPECT_TRUE(L10n().IsStarted());

    Frames(2);
    EXPECT_FALSE(L10n().IsDone());
    EXPECT_TRUE(frames.empty());
    Frames(1);
    EXPECT_TRUE(L10n().IsDone());
    // The callback saw frame count 3: it ran within the third frame, not after it.
    EXPECT_EQ(frames, (std::vector<int64_t>{3}));
    EXPECT_EQ(phase, engine::FramePhase::Update);
    // Further frames must not call it again.
    Frames(2);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(LocalizationTest, ACallbackAddedAfterCompletionRunsInTheNextFrameNotInsideTheCall) {
    L10n().CompleteInitialization();
    int calls = 0;
    // Even with initialisation done, the callback is put off, so the code after this call runs
    // first whether or not the service was ready.
    L10n().OnInitialized([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, WaitingForCompletionStartsTheInitialization) {
    int calls = 0;
    // Initialize isn't called here: registering a callback is enough to start the process.
    L10n().OnInitialized([&] { ++calls; });
    EXPECT_TRUE(L10n().IsStarted());
    Frames(Localization::DefaultInitializationFrames);
    EXPECT_TRUE(L10n().IsDone());
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, AHeldInitializationWaitsUntilReleasedOrCompleted) {
    // With no frames to wait for, the hold is the one thing that can delay completion during the
    // ten frames below.
    L10n().SetInitializationFrames(0);
    L10n().HoldInitialization(true);
    int calls = 0;
    L10n().OnInitialized([&] { ++calls; });
    Frames(10);
    EXPECT_FALSE(L10n().IsDone());
    EXPECT_EQ(calls, 0);

    L10n().HoldInitialization(false);
    // One frame is enough after the release, since the configured wait is zero.
    Frames(1);
    EXPECT_TRUE(L10n().IsDone());
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, CompletingAtOnceRunsTheWaitingCallbacksInsideTheCall) {
    L10n().HoldInitialization(true);
    std::vector<std::string> order;
    L10n().OnInitialized([&] { order.push_back("first"); });
    L10n().OnInitialized([&] {
        order.push_back("second");
        // Registered while callbacks run: the next update phase.
        L10n().OnInitialized([&] { order.push_back("later"); });
    });
    // Completes despite the hold, and runs the waiting callbacks in the order they were added
    // before it returns. The one registered from inside "second" isn't picked up by this pass, so
    // a callback that registers another can't keep the call going for ever.
    L10n().CompleteInitialization();
    EXPECT_TRUE(L10n().IsDone());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "later"}));
}

TEST_F(LocalizationTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    int calls = 0;
    // Registered first, so the counter below would stay at zero if the exception ended the pass.
    L10n().OnInitialized([] { throw engine::InvalidOperationException("callback failed"); });
    L10n().OnInitialized([&] { ++calls; });
    L10n().CompleteInitialization();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Exception, "callback failed"));
}

// --- String tables -----------------------------------------------------------------------------

constexpr const char* kMenuTable = R"({
    "play": {"en": "Play", "vi": "Chơi", "ko": "플레이"},
    "quit": {"en": "Quit"},
    "orphan": {"ru": "Сирота"}
})";

TEST_F(LocalizationTest, StringsFollowTheSelectedLocaleAndFallBackToEnglish) {
    L10n().LoadTableText("menu", kMenuTable);
    L10n().SetSelectedLocale("vi");
    EXPECT_EQ(L10n().GetString("menu", "play"), "Chơi");
    // There is no Vietnamese text for this key, so the English one is used.
    EXPECT_EQ(L10n().GetString("menu", "quit"), "Quit");
    EXPECT_EQ(L10n().GetString("menu", "play", "ko"), "플레이");
    // This key has Russian text but neither Vietnamese nor English, so the result is empty; asking
    // for "ru" by code finds it, whatever locale is selected.
    EXPECT_EQ(L10n().GetString("menu", "orphan"), "");
    EXPECT_EQ(L10n().GetString("menu", "orphan", "ru"), "Сирота");
    EXPECT_EQ(L10n().GetString("menu", "missing"), "");
    EXPECT_EQ(L10n().GetString("nowhere", "play"), "");
}

TEST_F(LocalizationTest, AMalformedTableIsRefusedAndTheOldOneKept) {
    L10n().LoadTableText("menu", kMenuTable);
    // The text stands where an object of languages belongs. The new table has to be parsed in full
    // before it replaces the old one, or the lookup below would find nothing.
    EXPECT_THROW(L10n().LoadTableText("menu", R"({"play": "Play"})"), engine::FormatException);
    EXPECT_EQ(L10n().GetString("menu", "play"), "Play");
}

TEST_F(LocalizationTest, TableFilesThatCannotBeReadOrParsedAreLoggedAsErrors) {
    std::string good = dataDir + "/menu.json";
    std::string bad = dataDir + "/bad.json";
    std::string text = kMenuTable;
    engine::Files::WriteAllBytes(good, std::vector<uint8_t>(text.begin(), text.end()));
    // The bytes {"x end inside a string, so the file can be read but not parsed.
    engine::Files::WriteAllBytes(bad, {'{', '"', 'x'});

    EXPECT_TRUE(L10n().LoadTableFile("menu", good));
    EXPECT_EQ(L10n().GetString("menu", "play"), "Play");
    // Loading from a file logs the problem and returns false, where LoadTableText throws. The
    // failed table isn't registered under its name, not even as an empty one.
    EXPECT_FALSE(L10n().LoadTableFile("bad", bad));
    EXPECT_FALSE(L10n().LoadTableFile("absent", dataDir + "/absent.json"));
    EXPECT_FALSE(L10n().HasTable("bad"));
    EXPECT_FALSE(L10n().HasTable("absent"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "\"bad\""));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "\"absent\""));
}

TEST_F(LocalizationTest, DecomposedTextsAreListedByTableKeyAndCode) {
    L10n().LoadTableText("menu", kMenuTable);
    L10n().LoadTableText("story",
                         "{\"title\": {\"en\": \"Title\", \"vi\": \"Ti\\u00ea\\u0300u \\u0111\\u00ea\\u0300\"}}");
    EXPECT_EQ(L10n().FindDecomposedTexts(), (std::vector<std::string>{"story/title/vi"}));
}

// --- The precomposition check ------------------------------------------------------------------

struct ComposedCase {
    const char* name;
    const char* text;
    // Counts bytes, not characters, and is empty when the text has nothing to flag.
    std::optional<size_t> offset;
};

void PrintTo(const ComposedCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalizationTextCheck : public ::testing::TestWithParam<ComposedCase> {};

TEST_P(LocalizationTextCheck, FlagsTheFirstDecomposedSequence) {
    EXPECT_EQ(engine::LocalizationText::FindDecomposed(GetParam().text), GetParam().offset);
}

// The offset points at the mark and not at its base letter: in the tone mark row, T and i take
// bytes 0 and 1, the vowel 2 and 3, and the mark starts at 4. Jamo follow the same rule, so the
// three-byte initial puts the vowel at 3. Bytes that aren't valid UTF-8 are flagged where they
// start. The Portuguese literal is split because the "e" after \x83 is a hex digit and would be
// read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalizationTextCheck,
    ::testing::Values(ComposedCase{"Empty", "", std::nullopt},
                      ComposedCase{"PrecomposedVietnamese", "Tiếng Việt: Chơi lại!", std::nullopt},
                      ComposedCase{"PrecomposedPortuguese", "Configurações", std::nullopt},
                      ComposedCase{"PrecomposedKorean", "한국어", std::nullopt},
                      ComposedCase{"PrecomposedRussian", "Русский й", std::nullopt},
                      ComposedCase{"Chinese", "中文", std::nullopt},
                      // "Tiê" + combining acute: the circumflex is precomposed, the tone mark is not.
                      ComposedCase{"VietnameseToneMarkAfterPrecomposedVowel", "Ti\xC3\xAA\xCC\x81ng", 4},
                      ComposedCase{"VietnameseFullyDecomposed", "Vie\xCC\xA3\xCC\x82t", 3},
                      ComposedCase{"PortugueseTilde",
                                   "Configura\xC3\xA7o\xCC\x83"
                                   "es",
                                   12},
                      ComposedCase{"CyrillicShortI", "\xD0\xB8\xCC\x86", 2},
                      ComposedCase{"HangulJamo", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", 3},
                      ComposedCase{"HangulSyllablePlusFinalJamo", "\xED\x95\x98\xE1\x86\xAB", 3},
                      ComposedCase{"MarkAfterADigitHasNothingToComposeWith", "1\xCC\x81", std::nullopt},
                      ComposedCase{"InvalidUtf8", "ab\xC3", 2}, ComposedCase{"EncodedSurrogate", "a\xED\xA0\x80", 1}),
    [](const ::testing::TestParamInfo<ComposedCase>& info) { return std::string(info.param.name); });

} // namespace
