#include "engine/base/JsonProblem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

std::string JsonProblem(const std::string& text) {
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        return parsed.is_discarded() ? "the text is not JSON" : std::string();
    } catch (const nlohmann::json::parse_error& e) {
        // The error's byte is one past the fault, counted from 1.
        const size_t at = std::min(text.size(), e.byte > 0 ? e.byte - 1 : 0);
        size_t line = 1, column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string reason = e.what();
        if (const size_t colon = reason.find(": "); colon != std::string::npos && reason.find("parse error") < colon) {
            reason = reason.substr(colon + 2);
        }
        // What was read last may be a secret (an SDK key): leave it out.
        if (const size_t quote = reason.find("; last read"); quote != std::string::npos) {
            reason.erase(quote);
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
    }
}

} // namespace engine
