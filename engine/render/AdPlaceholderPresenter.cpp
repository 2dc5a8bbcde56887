/*
 * Forwards the presenter calls to the placeholders: Present begins one, and Dismissed ends the one
 * with that id.
 */
#include "engine/render/AdPlaceholderPresenter.h"

#include "engine/render/AdPlaceholders.h"

namespace engine {

void AdPlaceholderPresenter::Present(const sdk::AdPresentation& ad, sdk::AdDisplay& display) {
    placeholders_.Begin(ad, display);
}

void AdPlaceholderPresenter::Dismissed(uint64_t id) {
    placeholders_.End(id);
}

} // namespace engine
