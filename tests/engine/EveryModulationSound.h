#pragma once

#include "engine/EngineParameters.h"

#include <array>
#include <utility>

/**
    A sound with every modulation at work: the LFO on gain, both filters and
    pitch (partly through the wheel), both rotations, high resonance, a
    filter-offset envelope and the chorus. Plain engine values; the delay's mix
    and feedback are left to whoever plays it (the host pushes them). The
    equivalence tests and the benchmark play the same sound.
*/
inline constexpr std::array<std::pair<EngineParameter::Index, float>, 25> everyModulationSound { {
    { EngineParameter::OscShape, 0.5f },      { EngineParameter::OscPwm, 0.5f },
    { EngineParameter::RotationFreqX, 3.0f }, { EngineParameter::RotationFreqY, 2.0f },
    { EngineParameter::RotationMagX, 0.6f },  { EngineParameter::RotationMagY, 0.5f },
    { EngineParameter::HpFreq, 0.3f },        { EngineParameter::HpReso, 2.4f },
    { EngineParameter::LpFreq, 0.5f },        { EngineParameter::LpReso, 2.9f },
    { EngineParameter::LpOffset, 0.9f },      { EngineParameter::LpTime, 2.0f },
    { EngineParameter::LfoShape, 0.3f },      { EngineParameter::LfoPwm, 0.3f },
    { EngineParameter::LfoFrequency, 5.0f },  { EngineParameter::LfoGain, 0.5f },
    { EngineParameter::LfoHp, 0.6f },         { EngineParameter::LfoLp, 0.7f },
    { EngineParameter::LfoPitch, 0.3f },      { EngineParameter::LfoAttack, 0.5f },
    { EngineParameter::LfoLpModWheel, 0.5f }, { EngineParameter::LfoPitchModWheel, 0.3f },
    { EngineParameter::ChorusLevel, 0.6f },   { EngineParameter::ChorusDepth, 0.005f },
    { EngineParameter::ChorusFreq, 2.0f },
} };
