#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Engine.h"
#include "engine/platform/JsonDialogue.h"

namespace engine {

/// One language the game can be played in.
struct Locale {
    /// Identifier code, e.g. "en" or "pt-BR".
    std::string code;
    /// Display name, e.g. "Portuguese (Brazil)".
    std::string name;

    friend bool operator==(const Locale&, const Locale&) = default;
};

/// The localisation package: the available locales in authored order, the selected locale with its change
/// notification, an initialisation that completes some frames after it starts, and string tables (table name,
/// key, locale code, text) with the "en" fallback. Everything runs on the main thread.
class Localization : public EngineService {
public:
    static constexpr const char* FallbackCode = "en";
    static constexpr int32_t DefaultInitializationFrames = 2;

    explicit Localization(Engine& engine);
    static Localization& Current() { return Engine::Current().GetService<Localization>(); }

    /// en, ko, vi, ru, zh, pt-BR, in this order.
    static std::vector<Locale> DefaultLocales();

    // --- Locales -----------------------------------------------------------------------------
    const std::vector<Locale>& AvailableLocales() const { return locales_; }
    /// Replaces the authored list (not empty: throws ArgumentException). The selection stays when its code is
    /// still available, else it moves to the first locale, with the change notification.
    void SetAvailableLocales(std::vector<Locale> locales);
    /// Position in the available locales, or -1.
    int32_t IndexOf(std::string_view code) const;
    const Locale* FindLocale(std::string_view code) const;

    /// The first available locale until another is selected.
    const Locale& SelectedLocale() const { return locales_[selected_]; }
    const std::string& SelectedCode() const { return SelectedLocale().code; }
    /// Selects an available locale and raises the change notification when the selection changed. An unknown
    /// code is refused with a warning, and the selection stays.
    bool SetSelectedLocale(std::string_view code);
    /// As SetSelectedLocale, by position in the available locales.
    bool SetSelectedLocaleAt(int32_t index);
    /// Raised with the newly selected locale, inside the call that selected it. Listeners bound to an object
    /// are skipped once it is destroyed.
    CallbackList<const Locale&>& SelectedLocaleChanged() { return selectedLocaleChanged_; }

    // --- Initialisation ----------------------------------------------------------------------
    /// Starts the initialisation; it completes InitializationFrames() frames later, in the update phase. Calling
    /// it again does nothing.
    void Initialize();
    bool IsStarted() const { return started_; }
    bool IsDone() const { return done_; }
    /// Runs `callback` on the main thread, in the frame loop, once the initialisation has completed: in the update
    /// phase in which it completes, or at the next update phase when it already has; never inside this call.
    /// Starts the initialisation when nothing has.
    void OnInitialized(std::function<void()> callback);

    int32_t InitializationFrames() const { return initializationFrames_; }
    /// Frames from the start to completion (0: at the next update phase).
    void SetInitializationFrames(int32_t frames) { initializationFrames_ = frames < 0 ? 0 : frames; }
    /// A held initialisation does not complete, whatever the frame count, until released.
    void HoldInitialization(bool hold) { held_ = hold; }
    /// Completes at once (starting it if needed), running the waiting callbacks inside this call.
    void CompleteInitialization();

    // --- String tables -----------------------------------------------------------------------
    /// Adds or replaces a table.
    void AddTable(std::string name, JsonDialogue table);
    /// Parses a table from JSON text; throws FormatException, leaving any table of that name as it was.
    void LoadTableText(std::string name, std::string_view json);
    /// Reads a table file; false, with an error in the log, when it cannot be read or parsed.
    bool LoadTableFile(std::string name, const std::string& path);
    bool HasTable(std::string_view name) const { return tables_.find(name) != tables_.end(); }
    const JsonDialogue* FindTable(std::string_view name) const;
    void RemoveTable(std::string_view name);

    /// The key's text in the selected locale, else in "en", else empty (a missing table or key too).
    std::string GetString(std::string_view table, std::string_view key) const;
    std::string GetString(std::string_view table, std::string_view key, std::string_view code) const;
    /// Every text of every table that is not precomposed, as "table/key/code", in table, key and code order.
    std::vector<std::string> FindDecomposedTexts() const;

private:
    void Advance();
    void Complete();
    void RunCallbacks();

    Engine& engine_;
    std::vector<Locale> locales_;
    size_t selected_ = 0;
    CallbackList<const Locale&> selectedLocaleChanged_;

    bool started_ = false;
    bool done_ = false;
    bool held_ = false;
    int32_t initializationFrames_ = DefaultInitializationFrames;
    int64_t startFrame_ = 0;
    std::vector<std::function<void()>> waiting_;

    std::map<std::string, JsonDialogue, std::less<>> tables_;
};

} // namespace engine
