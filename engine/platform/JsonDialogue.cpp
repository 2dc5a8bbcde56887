/*
 * Loads dialogue texts from JSON into a two-level map and looks them up with a fallback language.
 * Parse checks the nesting depth, then lets the JSON library feed its events to DialogueReader,
 * which either fills the entries or stops with the first error. ReadFile adds file access and the
 * path in format errors. Nothing is returned from a failed parse, so a JsonDialogue never holds
 * half a file.
 */
#include "engine/platform/JsonDialogue.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exception.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonInput.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Builds the entries straight from the parser's events: no document tree, and the shape is checked as it is read,
// so the error names the member that is wrong.
class DialogueReader final : public nlohmann::json_sax<Json> {
public:
    JsonDialogue::Entries entries;
    std::string error;

    // Values of these kinds are refused at every depth; returning false makes the parser stop.
    bool null() override { return Unexpected("null"); }
    bool boolean(bool) override { return Unexpected("a boolean"); }
    bool number_integer(number_integer_t) override { return Unexpected("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Unexpected("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Unexpected("a number"); }
    bool binary(binary_t&) override { return Unexpected("binary data"); }
    bool start_array(std::size_t) override { return Unexpected("an array"); }
    bool end_array() override { return Unexpected("an array"); }

    bool string(string_t& value) override {
        // Text is valid only inside an entry's object. In {"greeting": {"en": "Hello"}} depth_ is
        // 2 when "Hello" arrives.
        if (depth_ != 2) {
            return Unexpected("a string");
        }
        current_->second.emplace(std::move(language_), std::move(value));
        return true;
    }

    bool start_object(std::size_t) override {
        if (depth_ == 2) {
            return Unexpected("an object");
        }
        if (depth_ == 1) {
            // The entry is created on opening, so an empty object still yields a key, with no
            // texts. The map iterator stays valid while later keys are added.
            current_ = entries.try_emplace(key_).first;
        }
        ++depth_;
        return true;
    }

    bool key(string_t& name) override {
        if (depth_ == 1) {
            // Duplicates are caught here, before the value is read; otherwise try_emplace would
            // silently merge the second object into the first.
            if (entries.find(name) != entries.end()) {
                return Fail("duplicate key \"" + name + "\"");
            }
            key_ = std::move(name);
        } else {
            if (current_->second.find(name) != current_->second.end()) {
                return Fail("duplicate language \"" + name + "\" in \"" + current_->first + "\"");
            }
            language_ = std::move(name);
        }
        return true;
    }

    bool end_object() override {
        --depth_;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        // The library counts characters read; the fault is the last one of them.
        return Fail("parse error at " + JsonInput::Place(text, position > 0 ? position - 1 : 0) + ": " +
                    JsonInput::Cause(e));
    }

    // The whole input, needed to turn a byte position into line and column. It must be set before
    // parsing starts.
    std::string_view text;

private:
    bool Unexpected(const char* found) {
        // depth_ tells which names are known: none at 0, the key at 1, and the key and language at
        // 2.
        switch (depth_) {
        case 0:
            return Fail(std::string("the top level is ") + found + ", not an object");
        case 1:
            return Fail("\"" + key_ + "\" holds " + found + ", not an object of texts");
        default:
            return Fail("\"" + current_->first + "\" holds " + found + " for \"" + language_ + "\", not a text");
        }
    }
    bool Fail(std::string message) {
        // The first message wins, so a later report cannot hide the original cause.
        if (error.empty()) {
            error = std::move(message);
        }
        return false;
    }

    // Number of objects currently open: 0 before the top level, 1 among the keys, 2 among the
    // languages.
    int depth_ = 0;
    std::string key_;
    std::string language_;
    JsonDialogue::Entries::iterator current_;
};

} // namespace

JsonDialogue JsonDialogue::Parse(std::string_view text) {
    if (std::string deep = JsonInput::CheckDepth(text, "Dialogue JSON"); !deep.empty()) {
        throw FormatException(deep);
    }
    DialogueReader reader;
    reader.text = text;
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& e) {
        // An exception thrown during the parse is turned into the same kind of message, so it too
        // leaves as FormatException.
        reader.error = JsonInput::Cause(e);
    }
    if (!ok || !reader.error.empty()) {
        throw FormatException("Dialogue JSON: " + (reader.error.empty() ? std::string("unreadable") : reader.error));
    }
    return JsonDialogue(std::move(reader.entries));
}

JsonDialogue JsonDialogue::ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes = Files::ReadAllBytes(path);
    // The view borrows `bytes`, which outlives the parse; the entries own their strings.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    try {
        return Parse(text);
    } catch (const FormatException& e) {
        // Only format errors are reworded; an IOException from reading passes through unchanged.
        throw FormatException(e.Message() + " (" + path + ")");
    }
}

// The pointer refers to a string inside entries_, so it must not be used after this object is
// gone. A stored empty text counts as found and does not trigger the fallback.
const std::string* JsonDialogue::Find(std::string_view key, std::string_view language) const {
    auto entry = entries_.find(key);
    if (entry == entries_.end()) {
        return nullptr;
    }
    const Texts& texts = entry->second;
    if (auto it = texts.find(language); it != texts.end()) {
        return &it->second;
    }
    if (auto it = texts.find(std::string_view(FallbackLanguage)); it != texts.end()) {
        return &it->second;
    }
    return nullptr;
}

std::string JsonDialogue::Get(std::string_view key, std::string_view language) const {
    const std::string* text = Find(key, language);
    return text ? *text : std::string();
}

} // namespace engine
