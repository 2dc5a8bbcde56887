#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Texts by key and language code, read from a JSON file whose one top-level object maps each key to an object
/// of language code to text: `{"greeting": {"en": "Hello", "vi": "Xin chào"}}`. Lookups fall back to "en".
class JsonDialogue {
public:
    /// Language code to text.
    using Texts = std::map<std::string, std::string, std::less<>>;
    /// Key to texts, ordered by key.
    using Entries = std::map<std::string, Texts, std::less<>>;

    static constexpr const char* FallbackLanguage = "en";

    JsonDialogue() = default;
    explicit JsonDialogue(Entries entries) : entries_(std::move(entries)) {}

    /// Parses UTF-8 JSON (a leading byte-order mark is skipped). Throws FormatException, with the place and cause,
    /// for anything but one object of objects of strings, including invalid UTF-8, lone surrogates and duplicate
    /// names.
    static JsonDialogue Parse(std::string_view text);
    /// Throws IOException when the file cannot be read, FormatException when it does not parse.
    static JsonDialogue ReadFile(const std::string& path);

    const Entries& All() const { return entries_; }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

    /// The key's text in `language`, else its "en" text, else null.
    const std::string* Find(std::string_view key, std::string_view language) const;
    /// As Find, with empty text when nothing is found.
    std::string Get(std::string_view key, std::string_view language) const;

private:
    Entries entries_;
};

} // namespace engine
