#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// Varies which monsters of a group are present. Before its first frame it switches every candidate
// of `ObjectMusuh` off and `BatasMusuh` distinct ones, drawn at random, back on; every selection of
// that size is equally likely. With `DataRandom` the count itself is rolled first, from N / 3
// (inclusive) up to the designer's `BatasMusuh` (exclusive). Afterwards it does nothing.
//
// A count above N switches all N on (one error line); a rolled case whose designer bound is not above
// N / 3 uses N / 3 (one error line when it is below).
class SpawnerMusuh : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SpawnerMusuh";

    std::string NamaObject;                                      // designer: a name, not consulted
    bool DataRandom = false;                                     // designer: roll the count
    int32_t BatasMusuh = 0;                                      // designer, then code: how many are on
    std::vector<runtime::Ref<runtime::GameObject>> ObjectMusuh;  // designer: the N candidates
    std::vector<int32_t> DataAcak;                               // run time: entry numbers (1..N) chosen
    int32_t rand = 0;                                            // run time: the entry number drawn last

    void Start() override;

private:
    void RollCount(int32_t candidates);
};

}  // namespace sorvi::game
