#pragma once

namespace content {

/// Builds the start scene's service objects: the ad switches, analytics and remote configuration, the
/// notification scheduler, the connectivity watcher with its popup, the consent request and the ad layer.
/// They keep themselves alive across scene loads.
void BuildServiceObjects();

} // namespace content
