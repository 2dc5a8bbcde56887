#pragma once

namespace Sorvane::Attributes {

/// Authoring marker of the `id` field of BaseMono and BaseSO; no run-time behaviour.
struct NamedIdAttribute {};

} // namespace Sorvane::Attributes
