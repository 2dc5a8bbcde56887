/*
 * Serves localised strings from named tables in the selected locale, and tells listeners when the
 * selection moves. The selection is an index into locales_, so a change to the list or the index
 * has to keep it in range. Initialisation only counts frames: Initialize notes the start frame,
 * then the update-phase hook calls Advance, which sets done_ and runs the callbacks queued in
 * waiting_. Table lookups do not depend on that state.
 */
#include "engine/platform/Localization.h"

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/platform/LocalizationText.h"

namespace engine {

Localization::Localization(Engine& engine) : engine_(engine), locales_(DefaultLocales()) {
    // The update phase, so that a routine waiting for IsDone resumes in the frame the initialisation completes.
    engine.AddPhaseHook(FramePhase::Update, [this] { Advance(); });
}

std::vector<Locale> Localization::DefaultLocales() {
    return {{"en", "English"}, {"ko", "Korean"},  {"vi", "Vietnamese"},
            {"ru", "Russian"}, {"zh", "Chinese"}, {"pt-BR", "Portuguese (Brazil)"}};
}

// --- Locales ---------------------------------------------------------------------------------

void Localization::SetAvailableLocales(std::vector<Locale> locales) {
    if (locales.empty()) {
        throw ArgumentException("The available locales cannot be empty");
    }
    // Copied, because SelectedCode returns a reference into the list that is replaced next. With
    // "ko" selected in the default list, a new list of "ko", "en" moves selected_ from 1 to 0 and
    // raises nothing.
    std::string previous = SelectedCode();
    locales_ = std::move(locales);
    int32_t index = IndexOf(previous);
    selected_ = index < 0 ? 0 : static_cast<size_t>(index);
    if (index < 0) {
        Locale selected = SelectedLocale();
        selectedLocaleChanged_.Invoke(selected);
    }
}

// Codes match byte for byte, so "pt-br" does not find "pt-BR"; of duplicate codes the first wins.
int32_t Localization::IndexOf(std::string_view code) const {
    for (size_t i = 0; i < locales_.size(); ++i) {
        if (locales_[i].code == code) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Points into locales_, so it must not be kept across SetAvailableLocales.
const Locale* Localization::FindLocale(std::string_view code) const {
    int32_t index = IndexOf(code);
    return index < 0 ? nullptr : &locales_[static_cast<size_t>(index)];
}

bool Localization::SetSelectedLocale(std::string_view code) {
    int32_t index = IndexOf(code);
    if (index < 0) {
        Log::Warning("Localization: \"" + std::string(code) + "\" is not an available locale");
        return false;
    }
    return SetSelectedLocaleAt(index);
}

bool Localization::SetSelectedLocaleAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= locales_.size()) {
        Log::Warning("Localization: no available locale at " + std::to_string(index));
        return false;
    }
    if (static_cast<size_t>(index) == selected_) {
        return true;
    }
    // Set before the listeners run, so SelectedCode and GetString already use the new locale
    // inside them.
    selected_ = static_cast<size_t>(index);
    // A copy: a listener may replace the list that holds the selected locale.
    Locale selected = SelectedLocale();
    selectedLocaleChanged_.Invoke(selected);
    return true;
}

// --- Initialisation --------------------------------------------------------------------------

void Localization::Initialize() {
    // A repeated call must not move startFrame_, which would put off completion.
    if (started_) {
        return;
    }
    started_ = true;
    startFrame_ = engine_.FrameCount();
}

void Localization::OnInitialized(std::function<void()> callback) {
    Initialize();
    if (callback) {
        waiting_.push_back(std::move(callback));
    }
}

// Skips both the frame count and a hold. done_ is set before the callbacks run, so they see IsDone
// as true.
void Localization::CompleteInitialization() {
    Initialize();
    done_ = true;
    RunCallbacks();
}

void Localization::Advance() {
    // Started at frame 10 with 2 frames to wait, this first passes at frame 12. The >= lets a hold
    // released much later complete at the next update phase.
    if (started_ && !done_ && !held_ && engine_.FrameCount() >= startFrame_ + initializationFrames_) {
        done_ = true;
    }
    if (done_) {
        RunCallbacks();
    }
}

void Localization::RunCallbacks() {
    // Callbacks registered by these callbacks wait for the next update phase.
    std::vector<std::function<void()>> due;
    // Swapped into a local, so a callback may call OnInitialized and grow waiting_ without
    // disturbing this loop.
    due.swap(waiting_);
    for (auto& callback : due) {
        Engine::Guarded(callback);
    }
}

// --- String tables ---------------------------------------------------------------------------

void Localization::AddTable(std::string name, JsonDialogue table) {
    tables_[std::move(name)] = std::move(table);
}

void Localization::LoadTableText(std::string name, std::string_view json) {
    AddTable(std::move(name), JsonDialogue::Parse(json));
}

bool Localization::LoadTableFile(std::string name, const std::string& path) {
    try {
        // Read in full before AddTable, so a failure leaves an existing table in place and name
        // unmoved for the message below.
        JsonDialogue table = JsonDialogue::ReadFile(path);
        AddTable(std::move(name), std::move(table));
        return true;
    } catch (const Exception& e) {
        Log::Error("Localization: cannot load the string table \"" + name + "\": " + e.Message());
        return false;
    }
}

// The pointer survives adding or removing other tables, as map nodes do not move. Removing this
// table leaves it dangling.
const JsonDialogue* Localization::FindTable(std::string_view name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

void Localization::RemoveTable(std::string_view name) {
    if (auto it = tables_.find(name); it != tables_.end()) {
        tables_.erase(it);
    }
}

std::string Localization::GetString(std::string_view table, std::string_view key) const {
    return GetString(table, key, SelectedCode());
}

std::string Localization::GetString(std::string_view table, std::string_view key, std::string_view code) const {
    const JsonDialogue* found = FindTable(table);
    return found ? found->Get(key, code) : std::string();
}

std::vector<std::string> Localization::FindDecomposedTexts() const {
    std::vector<std::string> out;
    for (const auto& [tableName, table] : tables_) {
        for (const auto& [key, texts] : table.All()) {
            for (const auto& [code, text] : texts) {
                // Malformed UTF-8 fails this check too, so such texts are listed along with
                // decomposed ones.
                if (!LocalizationText::IsPrecomposed(text)) {
                    out.push_back(tableName + "/" + key + "/" + code);
                }
            }
        }
    }
    return out;
}

} // namespace engine
