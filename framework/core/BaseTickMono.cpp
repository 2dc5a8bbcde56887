/*
 * Enters the component in up to four tick collections while it is enabled, skipping unassigned
 * ones.
 */
#include "framework/core/BaseTickMono.h"

namespace Sorvane::Core {

void BaseTickMono::OnEnable() {
    for (auto* collection : {&earlyTickCollection, &tickCollection, &lateTickCollection, &fixedTickCollection}) {
        if (*collection) {
            (*collection)->Add(this);
        }
    }
}

// Remove drops one occurrence per call, so a collection assigned to two fields gains two entries
// and loses both here.
void BaseTickMono::OnDisable() {
    for (auto* collection : {&earlyTickCollection, &tickCollection, &lateTickCollection, &fixedTickCollection}) {
        if (*collection) {
            (*collection)->Remove(this);
        }
    }
}

} // namespace Sorvane::Core
