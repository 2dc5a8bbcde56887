#pragma once

namespace Root::Scripts::Pattern {

/// Declared without members; kept so that code written against the namespace finds it.
class Helper {};

} // namespace Root::Scripts::Pattern
