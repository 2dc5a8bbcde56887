/*
 * Turns the JSON text of an atlas sidecar into an AtlasSheet, checking page numbers and scale, and
 * reports each kind of bad input as a SerializationException.
 */
#include "engine/render/AtlasSheet.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exception.h"
#include "engine/platform/JsonInput.h"

namespace engine {

AtlasSheet AtlasSheet::Parse(const std::string& json, const std::string& source) {
    // at() and get() throw the JSON library's own exceptions for a missing key, a short array or a
    // wrong type; the catch below turns them into one that names the source.
    try {
        nlohmann::json j;
        std::string error;
        if (!JsonInput::Parse(json, source, j, error)) {
            throw SerializationException(error);
        }
        AtlasSheet sheet;
        sheet.scale = j.at("scale").get<int>();
        sheet.pages = j.at("pages").get<std::vector<std::string>>();
        for (const auto& e : j.at("sprites")) {
            AtlasSpriteInfo s;
            s.name = e.at("name").get<std::string>();
            s.page = e.at("page").get<int>();
            const auto& r = e.at("rect");
            s.rect = {r.at(0).get<int>(), r.at(1).get<int>(), r.at(2).get<int>(), r.at(3).get<int>()};
            const auto& p = e.at("pivot");
            s.pivot = {p.at(0).get<float>(), p.at(1).get<float>()};
            const auto& b = e.at("border");
            s.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
            // With two pages only 0 and 1 pass. ArtLibrary indexes its pages with this number
            // unchecked, so it relies on this test.
            if (s.page < 0 || s.page >= static_cast<int>(sheet.pages.size())) {
                throw SerializationException(source + ": sprite '" + s.name + "' is on a page the atlas lacks");
            }
            sheet.sprites.push_back(std::move(s));
        }
        // ArtLibrary multiplies pixels per unit by the scale, so zero or a negative number must
        // not get through.
        if (sheet.scale < 1) {
            throw SerializationException(source + ": scale " + std::to_string(sheet.scale) + " is not positive");
        }
        return sheet;
    } catch (const nlohmann::json::exception& e) {
        throw SerializationException(source + ": " + e.what());
    }
}

} // namespace engine
