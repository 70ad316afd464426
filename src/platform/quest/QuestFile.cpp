/*
 * Turns JSON quest files into quest definitions, gathering the problems of a whole file in one
 * pass. ReadQuestFile loads the text, ParseQuestFile parses it, and ReadQuests walks the tree with
 * a Reader, whose methods fill a definition passed by reference and report into a shared list. A
 * bad field does not stop the walk, so one run can name problems in several quests. The
 * definitions are handed out only if the reader counted no problem.
 */
#include "platform/quest/QuestFile.h"

#include <cmath>
#include <limits>
#include <set>

#include "platform/reflect/TextFile.h"

namespace sorvi::quest {

namespace {

using reflect::Node;

// Quest calls Counter and Reward, which read their fields through String and Integer. An output
// may be half filled after a problem, so the results are usable only while Count() is 0.
class Reader {
public:
    Reader(std::string file, reflect::Problems& problems) : mFile(std::move(file)), mProblems(problems) {}

    // Reports must go through here: a problem added to `mProblems` directly would not be counted,
    // and ReadQuests would still return the quests.
    void Error(const std::string& pointer, const std::string& problem) {
        mProblems.Add(mFile, pointer, problem);
        ++mCount;
    }
    size_t Count() const { return mCount; }

    void Expect(const Node& v, const char* expected) {
        Error(v.Pointer(), std::string("expected ") + expected + ", found " + v.TypeName());
    }

    // Reports keys outside `known`.
    void CheckKeys(const Node& object, std::initializer_list<const char*> known) {
        object.ForEachMember([&](const std::string& key, const Node& value) {
            bool ok = false;
            for (const char* k : known) {
                ok = ok || key == k;
            }
            if (!ok) {
                std::string list;
                for (const char* k : known) {
                    list += list.empty() ? k : std::string(", ") + k;
                }
                Error(value.Pointer(), "unknown key; the known keys are " + list);
            }
        });
    }

    // Returns whether the caller can go on: an absent optional key gives true and leaves `out` as
    // it was. A missing key has no node of its own, so its pointer is built from that of the
    // object.
    bool String(const Node& object, const char* key, std::string& out, bool required, bool nonEmpty) {
        const std::optional<Node> v = object.Find(key);
        if (!v) {
            if (required) {
                Error(object.Pointer() + "/" + key, "missing; add a string");
            }
            return !required;
        }
        if (!v->IsString()) {
            Expect(*v, "a string");
            return false;
        }
        out = v->AsString();
        if (nonEmpty && out.empty()) {
            Error(v->Pointer(), "must not be empty");
            return false;
        }
        return true;
    }

    bool Integer(const Node& object, const char* key, int minimum, int& out) {
        const std::optional<Node> v = object.Find(key);
        if (!v) {
            Error(object.Pointer() + "/" + key,
                  "missing; add an integer of " + std::to_string(minimum) + " or more");
            return false;
        }
        if (!v->IsInteger()) {
            Expect(*v, "an integer");
            return false;
        }
        // Read as 64 bits first, so that 3000000000 is reported as out of range instead of being
        // cut to fit an int. If `n` is empty, the message leaves out the number.
        const std::optional<int64_t> n = v->AsInt64();
        if (!n || *n < minimum || *n > std::numeric_limits<int>::max()) {
            Error(v->Pointer(), "must be from " + std::to_string(minimum) + " to 2147483647" +
                                    (n ? ", found " + std::to_string(*n) : std::string()));
            return false;
        }
        out = static_cast<int>(*n);
        return true;
    }

    void Counter(const Node& c, QuestCounter& out) {
        if (!c.IsObject()) {
            Expect(c, "an object");
            return;
        }
        CheckKeys(c, {"message", "parameter", "target"});
        String(c, "message", out.message, true, true);
        // An absent parameter stays unset and matches any message of that name, while "" is
        // accepted and matches only an empty parameter. Checking presence first keeps the two
        // apart.
        if (c.Find("parameter")) {
            std::string p;
            if (String(c, "parameter", p, true, false)) {
                out.parameter = p;
            }
        }
        Integer(c, "target", 1, out.target);
    }

    void Reward(const Node& r, QuestReward& out) {
        if (!r.IsObject()) {
            Expect(r, "an object");
            return;
        }
        std::string action;
        // The action decides which other keys are known, so without it the rest of the reward is
        // left unchecked.
        if (!String(r, "action", action, true, true)) {
            return;
        }
        if (action == "AddCurrency") {
            out.kind = RewardKind::AddCurrency;
            CheckKeys(r, {"action", "currency", "owner", "amount"});
            String(r, "currency", out.name, false, false);
            String(r, "owner", out.owner, false, false);
            const std::optional<Node> amount = r.Find("amount");
            if (!amount) {
                Error(r.Pointer() + "/amount", "missing; add a number");
            } else if (!amount->IsNumber() || !std::isfinite(amount->AsDouble())) {
                Expect(*amount, "a number");
            } else {
                out.amount = amount->AsDouble();
            }
        } else if (action == "AddItem") {
            out.kind = RewardKind::AddItem;
            CheckKeys(r, {"action", "item", "amount", "inventory", "collection"});
            String(r, "item", out.name, true, true);
            String(r, "inventory", out.inventory, false, false);
            String(r, "collection", out.collection, false, false);
            // Integer refuses an amount below 1. The stored double holds every int exactly, so
            // ItemAmount gets the same number back.
            int amount = 0;
            if (Integer(r, "amount", 1, amount)) {
                out.amount = amount;
            }
        } else {
            Error(r.Pointer() + "/action", "unknown action '" + action + "'; use AddCurrency or AddItem");
        }
    }

    void Quest(const Node& q, QuestDefinition& out) {
        if (!q.IsObject()) {
            Expect(q, "an object");
            return;
        }
        CheckKeys(q, {"id", "title", "counters", "rewards"});
        String(q, "id", out.id, true, true);
        String(q, "title", out.title, false, false);
        const std::optional<Node> counters = q.Find("counters");
        if (!counters) {
            Error(q.Pointer() + "/counters", "missing; add an array of at least one counter");
        } else if (!counters->IsArray()) {
            Expect(*counters, "an array");
        } else if (counters->Size() == 0) {
            Error(counters->Pointer(), "must hold at least one counter");
        } else {
            for (size_t i = 0; i < counters->Size(); ++i) {
                // The entry is added before it is read, so a faulty counter still leaves one
                // behind; ReadQuests then discards the whole list.
                Counter(counters->At(i), out.counters.emplace_back());
            }
        }
        if (const std::optional<Node> rewards = q.Find("rewards")) {
            if (!rewards->IsArray()) {
                Expect(*rewards, "an array");
            } else {
                for (size_t i = 0; i < rewards->Size(); ++i) {
                    Reward(rewards->At(i), out.rewards.emplace_back());
                }
            }
        }
    }

private:
    std::string mFile;
    reflect::Problems& mProblems;
    // Counts this reader's problems alone, since the list is shared with the caller and may
    // already hold others.
    size_t mCount = 0;
};

}  // namespace

// A root or "quests" value of the wrong shape ends the reading at once, as there is nothing to
// walk. After that, each quest is read even if an earlier one had problems.
std::optional<std::vector<QuestDefinition>> ReadQuests(const Node& root, const std::string& file,
                                                       reflect::Problems& problems) {
    Reader reader(file, problems);
    if (!root.IsObject()) {
        reader.Expect(root, "an object with a \"quests\" array");
        return std::nullopt;
    }
    reader.CheckKeys(root, {"quests"});
    const std::optional<Node> quests = root.Find("quests");
    if (!quests) {
        reader.Error("/quests", "missing; add an array of quests");
        return std::nullopt;
    }
    if (!quests->IsArray()) {
        reader.Expect(*quests, "an array");
        return std::nullopt;
    }
    std::vector<QuestDefinition> out;
    std::set<std::string> ids;
    for (size_t i = 0; i < quests->Size(); ++i) {
        const Node q = quests->At(i);
        QuestDefinition& definition = out.emplace_back();
        reader.Quest(q, definition);
        // Quests without an id are left out, so two of them are not also reported as duplicates.
        // With the ids a, b, a the third quest is reported, because `insert` finds the first.
        if (!definition.id.empty() && !ids.insert(definition.id).second) {
            reader.Error(q.Pointer() + "/id",
                         "the id '" + definition.id + "' is used by an earlier quest; ids must be unique");
        }
    }
    if (reader.Count() > 0) {
        return std::nullopt;
    }
    return out;
}

QuestFileResult ParseQuestFile(std::string_view fileName, std::string_view text) {
    QuestFileResult result;
    reflect::Problems problems;
    const std::string file(fileName);
    if (auto doc = reflect::Document::Parse(text, file, problems)) {
        if (auto quests = ReadQuests(doc->Root(), file, problems)) {
            result.quests = std::move(*quests);
        }
    }
    // Taken whether or not the steps above gave quests, since Ok() looks at the errors alone.
    result.errors = problems.Lines();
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
