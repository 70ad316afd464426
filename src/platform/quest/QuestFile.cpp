#include "platform/quest/QuestFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/reflect/JsonPointer.h"
#include "platform/reflect/TextFile.h"

namespace sorvi::quest {

namespace {

using nlohmann::json;

const char* TypeName(const json& v) {
    if (v.is_boolean()) {
        return "a bool";
    }
    if (v.is_number_integer()) {
        return "an integer";
    }
    if (v.is_number()) {
        return "a number";
    }
    if (v.is_string()) {
        return "a string";
    }
    if (v.is_array()) {
        return "an array";
    }
    if (v.is_object()) {
        return "an object";
    }
    return "null";
}

class Reader {
public:
    Reader(std::string_view file, std::vector<std::string>& errors) : mFile(file), mErrors(errors) {}

    void Error(const std::string& pointer, const std::string& problem) {
        mErrors.push_back(mFile + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem);
    }

    void Expect(const std::string& pointer, const json& v, const char* expected) {
        Error(pointer, std::string("expected ") + expected + ", found " + TypeName(v));
    }

    // Reports keys outside `known`.
    void CheckKeys(const std::string& pointer, const json& object, std::initializer_list<const char*> known) {
        for (const auto& [key, value] : object.items()) {
            bool ok = false;
            for (const char* k : known) {
                ok = ok || key == k;
            }
            if (!ok) {
                std::string list;
                for (const char* k : known) {
                    list += list.empty() ? k : std::string(", ") + k;
                }
                Error(pointer + "/" + reflect::PointerSegment(key),
                      "unknown key; the known keys are " + list);
            }
        }
    }

    bool String(const std::string& pointer, const json& object, const char* key, std::string& out,
                bool required, bool nonEmpty) {
        const auto it = object.find(key);
        const std::string at = pointer + "/" + key;
        if (it == object.end()) {
            if (required) {
                Error(at, "missing; add a string");
            }
            return !required;
        }
        if (!it->is_string()) {
            Expect(at, *it, "a string");
            return false;
        }
        out = it->get<std::string>();
        if (nonEmpty && out.empty()) {
            Error(at, "must not be empty");
            return false;
        }
        return true;
    }

    bool Integer(const std::string& pointer, const json& object, const char* key, int minimum, int& out) {
        const auto it = object.find(key);
        const std::string at = pointer + "/" + key;
        if (it == object.end()) {
            Error(at, "missing; add an integer of " + std::to_string(minimum) + " or more");
            return false;
        }
        if (!it->is_number_integer()) {
            Expect(at, *it, "an integer");
            return false;
        }
        const auto v = it->get<long long>();
        if (v < minimum || v > std::numeric_limits<int>::max()) {
            Error(at,
                  "must be from " + std::to_string(minimum) + " to 2147483647, found " + std::to_string(v));
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }

    void Counter(const std::string& at, const json& c, QuestCounter& out) {
        if (!c.is_object()) {
            Expect(at, c, "an object");
            return;
        }
        CheckKeys(at, c, {"message", "parameter", "target"});
        String(at, c, "message", out.message, true, true);
        if (c.contains("parameter")) {
            std::string p;
            if (String(at, c, "parameter", p, true, false)) {
                out.parameter = p;
            }
        }
        Integer(at, c, "target", 1, out.target);
    }

    void Reward(const std::string& at, const json& r, QuestReward& out) {
        if (!r.is_object()) {
            Expect(at, r, "an object");
            return;
        }
        std::string action;
        if (!String(at, r, "action", action, true, true)) {
            return;
        }
        if (action == "AddCurrency") {
            out.kind = RewardKind::AddCurrency;
            CheckKeys(at, r, {"action", "currency", "owner", "amount"});
            String(at, r, "currency", out.name, false, false);
            String(at, r, "owner", out.owner, false, false);
            const auto it = r.find("amount");
            if (it == r.end()) {
                Error(at + "/amount", "missing; add a number");
            } else if (!it->is_number() || !std::isfinite(it->get<double>())) {
                Expect(at + "/amount", *it, "a number");
            } else {
                out.amount = it->get<double>();
            }
        } else if (action == "AddItem") {
            out.kind = RewardKind::AddItem;
            CheckKeys(at, r, {"action", "item", "amount", "inventory", "collection"});
            String(at, r, "item", out.name, true, true);
            String(at, r, "inventory", out.inventory, false, false);
            String(at, r, "collection", out.collection, false, false);
            int amount = 0;
            if (Integer(at, r, "amount", 1, amount)) {
                out.amount = amount;
            }
        } else {
            Error(at + "/action", "unknown action '" + action + "'; use AddCurrency or AddItem");
        }
    }

    void Quest(const std::string& at, const json& q, QuestDefinition& out) {
        if (!q.is_object()) {
            Expect(at, q, "an object");
            return;
        }
        CheckKeys(at, q, {"id", "title", "counters", "rewards"});
        String(at, q, "id", out.id, true, true);
        String(at, q, "title", out.title, false, false);
        const auto counters = q.find("counters");
        if (counters == q.end()) {
            Error(at + "/counters", "missing; add an array of at least one counter");
        } else if (!counters->is_array()) {
            Expect(at + "/counters", *counters, "an array");
        } else if (counters->empty()) {
            Error(at + "/counters", "must hold at least one counter");
        } else {
            for (size_t i = 0; i < counters->size(); ++i) {
                Counter(at + "/counters/" + std::to_string(i), (*counters)[i], out.counters.emplace_back());
            }
        }
        const auto rewards = q.find("rewards");
        if (rewards != q.end()) {
            if (!rewards->is_array()) {
                Expect(at + "/rewards", *rewards, "an array");
            } else {
                for (size_t i = 0; i < rewards->size(); ++i) {
                    Reward(at + "/rewards/" + std::to_string(i), (*rewards)[i], out.rewards.emplace_back());
                }
            }
        }
    }

private:
    std::string mFile;
    std::vector<std::string>& mErrors;
};

std::string ParserLine(std::string_view file, std::string_view text, size_t byte, const char* what) {
    // nlohmann counts the offending byte from 1; line and column count from 1 as well.
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

}  // namespace

QuestFileResult ParseQuestFile(std::string_view fileName, std::string_view text) {
    QuestFileResult result;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        result.errors.push_back(ParserLine(fileName, text, e.byte, e.what()));
        return result;
    }
    Reader reader(fileName, result.errors);
    if (!root.is_object()) {
        reader.Expect("", root, "an object with a \"quests\" array");
        return result;
    }
    reader.CheckKeys("", root, {"quests"});
    const auto quests = root.find("quests");
    if (quests == root.end()) {
        reader.Error("/quests", "missing; add an array of quests");
        return result;
    }
    if (!quests->is_array()) {
        reader.Expect("/quests", *quests, "an array");
        return result;
    }
    std::set<std::string> ids;
    for (size_t i = 0; i < quests->size(); ++i) {
        const std::string at = "/quests/" + std::to_string(i);
        QuestDefinition& q = result.quests.emplace_back();
        reader.Quest(at, (*quests)[i], q);
        if (!q.id.empty() && !ids.insert(q.id).second) {
            reader.Error(at + "/id", "the id '" + q.id + "' is used by an earlier quest; ids must be unique");
        }
    }
    if (!result.errors.empty()) {
        result.quests.clear();
    }
    return result;
}

QuestFileResult ReadQuestFile(const std::string& path) {
    const std::optional<std::string> text = reflect::ReadTextFile(path);
    if (!text) {
        QuestFileResult result;
        result.errors.push_back(path + ": cannot be read");
        return result;
    }
    return ParseQuestFile(path, *text);
}

}  // namespace sorvi::quest
