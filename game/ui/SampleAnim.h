#pragma once
#include "engine/core/Behaviour.h"

/// An inert sample: it removes itself when created.
class SampleAnim : public engine::Behaviour {
public:
    void OnCreate() override;
};
