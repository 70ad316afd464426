// The expectations on what the interface changes outside the fields: stored settings, the quality
// level, and an object's local pose (where panels and their buttons animate).
#include <memory>
#include <type_traits>
#include <variant>

#include "app/scenario/CommandHelpers.h"
#include "platform/reflect/Value.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/QualityLevels.h"
#include "platform/storage/StoredSettings.h"

namespace sorvi::app::commands {

std::unique_ptr<Command> ParseSettingExpectation(const CommandInput& in, std::string& problem) {
    // KEY is argument 1, so the operator is argument 2 and the value needs at least a fourth word.
    if (in.args.size() < 4) {
        problem = "expected setting KEY OP VALUE";
        return nullptr;
    }
    Comparison c;
    if (!ParseComparison(in, 2, c, problem)) {
        return nullptr;
    }
    return Make([key = in.args[1].text, c](Session& session) {
        const auto stored = session.GetEngine().GetService<storage::StoredSettings>().Get(key);
        // Stays a default Value when nothing is stored under the key, so an absent setting is not
        // mistaken for a stored 0 or an empty string.
        reflect::Value seen;
        if (stored) {
            // The stored type is kept: a float is judged as Float and an int32_t as Int, without
            // turning one into the other.
            seen = std::visit(
                [](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, float>) {
                        return reflect::Value::Float(v);
                    } else if constexpr (std::is_same_v<T, int32_t>) {
                        return reflect::Value::Int(v);
                    } else {
                        // Takes every alternative that is neither float nor int32_t, so a type
                        // added to the stored variant would arrive here.
                        return reflect::Value::String(v);
                    }
                },
                *stored);
        }
        return Judge(seen, c, "setting " + key);
    });
}

// There is no key or path, so the operator is argument 1: in quality == 2 the three words are all
// there is. The level is read when the command runs.
std::unique_ptr<Command> ParseQualityExpectation(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 3) {
        problem = "expected quality OP VALUE";
        return nullptr;
    }
    Comparison c;
    if (!ParseComparison(in, 1, c, problem)) {
        return nullptr;
    }
    return Make([c](Session& session) {
        return Judge(reflect::Value::Int(session.GetEngine().GetService<storage::QualityLevels>().GetLevel()),
                     c, "quality");
    });
}

}  // namespace sorvi::app::commands
