/*
 * Tracks how far each loaded quest has come and completes it when its counters are full. Quests
 * enter through Add, directly or by way of the file and text loaders, and are kept in one vector.
 * Messages arrive at Receive, which raises counts and calls Complete; that runs reward actions and
 * then listeners, and both may call back into this object. Progress leaves as JSON and returns
 * through RestoreProgress, which applies it to loaded quests and parks the rest by id until Add
 * brings the matching quest.
 */
#include "platform/quest/QuestSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/quest/MessageSystem.h"
#include "platform/quest/QuestFile.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"

namespace sorvi::quest {

namespace {
// Anything but AddCurrency is named AddItem, so a further RewardKind needs a case here and a
// larger `mActions`.
const char* KindName(RewardKind kind) {
    return kind == RewardKind::AddCurrency ? "AddCurrency" : "AddItem";
}

// A counter for "item" without a parameter takes both "item:ikan" and plain "item"; with the
// parameter "ikan" it takes only the first.
bool Matches(const QuestCounter& counter, const Message& message) {
    return counter.message == message.name && (!counter.parameter || *counter.parameter == message.parameter);
}
}  // namespace

QuestSystem::QuestSystem(runtime::Engine& engine) : mEngine(engine) {
    mMessageListener =
        engine.GetService<MessageSystem>().AddListener([this](const Message& message) { Receive(message); });
}

// The listener stays with the message system: both end with the Engine, after every scene (so after
// the last message).
QuestSystem::~QuestSystem() = default;

bool QuestSystem::LoadFile(const std::string& path) {
    QuestFileResult result = ReadQuestFile(path);
    for (const std::string& e : result.errors) {
        mEngine.GetLog().Error(e);
    }
    return result.Ok() && Add(std::move(result.quests), path);
}

bool QuestSystem::LoadText(std::string_view fileName, std::string_view text) {
    QuestFileResult result = ParseQuestFile(fileName, text);
    for (const std::string& e : result.errors) {
        mEngine.GetLog().Error(e);
    }
    return result.Ok() && Add(std::move(result.quests), fileName);
}

// Checks the whole batch before touching `mQuests`, so a refusal leaves the loaded quests as they
// were. `Find` catches an id that is already loaded, and `ids` one that occurs twice in this
// batch.
bool QuestSystem::Add(std::vector<QuestDefinition> quests, std::string_view source) {
    bool ok = true;
    std::set<std::string, std::less<>> ids;
    for (size_t i = 0; i < quests.size(); ++i) {
        const QuestDefinition& q = quests[i];
        const std::string at = std::string(source) + ": /quests/" + std::to_string(i) + "/id: ";
        if (q.id.empty() || q.counters.empty()) {
            mEngine.GetLog().Error(at + "a quest needs an id and at least one counter");
            ok = false;
        } else if (Find(q.id) != nullptr || !ids.insert(q.id).second) {
            mEngine.GetLog().Error(at + "the quest '" + q.id + "' is already loaded; ids must be unique");
            ok = false;
        }
        // A count never rises for a target of 0, and a negative target would give the clamp in
        // Apply an upper bound below its lower one.
        for (const QuestCounter& c : q.counters) {
            if (c.target < 1) {
                mEngine.GetLog().Error(at + "the quest '" + q.id + "' has a counter with a target below 1");
                ok = false;
            }
        }
    }
    if (!ok) {
        return false;
    }
    for (QuestDefinition& q : quests) {
        QuestState& state = mQuests.emplace_back();
        // Sized while `q` still holds its counters, which the next line moves away. Apply needs
        // the counts and the definition in place, so it comes last.
        state.counts.assign(q.counters.size(), 0);
        state.definition = std::move(q);
        if (auto it = mPendingProgress.find(state.definition.id); it != mPendingProgress.end()) {
            Apply(state, it->second);
            mPendingProgress.erase(it);
        }
    }
    return true;
}

void QuestSystem::BindReward(RewardKind kind, RewardAction action) {
    mActions[static_cast<int>(kind)] = std::move(action);
}

uint32_t QuestSystem::AddCompletedListener(CompletedListener listener) {
    const uint32_t id = mNextListenerId++;
    mCompletedListeners.emplace_back(id, std::move(listener));
    return id;
}

void QuestSystem::RemoveCompletedListener(uint32_t id) {
    std::erase_if(mCompletedListeners, [id](const auto& e) { return e.first == id; });
}

// The pointer refers into `mQuests`, so it must not be kept across an Add.
const QuestState* QuestSystem::Find(std::string_view id) const {
    for (const QuestState& q : mQuests) {
        if (q.definition.id == id) {
            return &q;
        }
    }
    return nullptr;
}

bool QuestSystem::IsCompleted(std::string_view id) const {
    const QuestState* q = Find(id);
    return q != nullptr && q->completed;
}

void QuestSystem::Receive(const Message& message) {
    // By index: completion handlers may load more quests.
    for (size_t i = 0; i < mQuests.size(); ++i) {
        // This reference is not used after Complete, whose handlers may grow `mQuests` and move
        // its elements. The size is read again on each pass, so a quest they add is offered this
        // message too.
        QuestState& q = mQuests[i];
        if (q.completed) {
            continue;
        }
        bool counted = false;
        for (size_t c = 0; c < q.definition.counters.size(); ++c) {
            const QuestCounter& counter = q.definition.counters[c];
            // With a target of 3 the count goes 0, 1, 2, 3 and then stays, and a full counter no
            // longer sets `counted`. One message can raise several counters of the same quest.
            if (Matches(counter, message) && q.counts[c] < counter.target) {
                ++q.counts[c];
                counted = true;
            }
        }
        if (counted) {
            bool done = true;
            for (size_t c = 0; c < q.counts.size(); ++c) {
                done = done && q.counts[c] >= q.definition.counters[c].target;
            }
            if (done) {
                Complete(i);
            }
        }
    }
}

// Works by index and on copies, because reward actions and listeners may add quests and so move
// the elements of `mQuests`. `completed` is set first, so a message received meanwhile skips this
// quest.
void QuestSystem::Complete(size_t index) {
    mQuests[index].completed = true;
    mEngine.GetLog().Write("Quest completed: " + mQuests[index].definition.id);
    // Restored progress can have set this flag already; the quest then completes and informs
    // listeners but pays nothing.
    if (!mQuests[index].rewarded) {
        // Marked first: an action that sends messages can never pay this quest twice.
        mQuests[index].rewarded = true;
        const std::vector<QuestReward> rewards = mQuests[index].definition.rewards;
        const std::string id = mQuests[index].definition.id;
        for (const QuestReward& r : rewards) {
            const RewardAction& action = mActions[static_cast<int>(r.kind)];
            if (!action) {
                mEngine.GetLog().Error("Quest '" + id + "': no action is bound for its " + KindName(r.kind) +
                                       " reward '" + r.name +
                                       "'; it was not paid (bind one with BindReward)");
                continue;
            }
            runtime::GuardedNamed(
                mEngine.GetLog(),
                [&] { return "Quest '" + id + "': its " + KindName(r.kind) + " reward '" + r.name + "'"; },
                [&] {
                    const RewardAction copy = action;  // the action may rebind itself
                    copy(r);
                });
        }
    }
    // Copied after the rewards, so listeners keep a valid object even if they add quests. The list
    // is copied too, so listeners added or removed meanwhile take effect from the next completion.
    const QuestState snapshot = mQuests[index];
    const auto listeners = mCompletedListeners;
    for (const auto& entry : listeners) {
        const auto& listener = entry.second;  // not a structured binding: clang 14 cannot capture one
        runtime::Guarded(mEngine.GetLog(), "Quest '" + snapshot.definition.id + "'", "a completion listener",
                         [&] { listener(snapshot); });
    }
}

// Saved counts are matched by position; missing ones become 0 and extra ones are ignored. Saved 5,
// 2 against targets 3, 4, 1 gives 3, 2, 0. The flags are taken as saved, so a completed quest
// stays completed even if a target has grown.
void QuestSystem::Apply(QuestState& quest, const Saved& saved) {
    for (size_t c = 0; c < quest.counts.size(); ++c) {
        const int value = c < saved.counts.size() ? saved.counts[c] : 0;
        quest.counts[c] = std::clamp(value, 0, quest.definition.counters[c].target);
    }
    quest.completed = saved.completed;
    quest.rewarded = saved.rewarded;
}

std::string QuestSystem::SaveProgress() const {
    nlohmann::json quests = nlohmann::json::array();
    for (const QuestState& q : mQuests) {
        quests.push_back({{"id", q.definition.id},
                          {"counts", q.counts},
                          {"completed", q.completed},
                          {"rewarded", q.rewarded}});
    }
    // Progress restored for quests that are not loaded in this run is carried through unchanged.
    for (const auto& [id, saved] : mPendingProgress) {
        quests.push_back({{"id", id},
                          {"counts", saved.counts},
                          {"completed", saved.completed},
                          {"rewarded", saved.rewarded}});
    }
    // RestoreProgress accepts this version number alone, so a change of layout must change both.
    return nlohmann::json{{"version", 1}, {"quests", quests}}.dump();
}

bool QuestSystem::RestoreProgress(std::string_view text) {
    using nlohmann::json;
    // The false turns exceptions off: bad JSON gives a discarded value, which the first test
    // catches.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    std::map<std::string, Saved, std::less<>> read;
    std::string problem;
    if (root.is_discarded() || !root.is_object()) {
        problem = "not a JSON object";
    } else if (!root.contains("version") || root["version"] != 1) {
        problem = "/version: expected 1";
    } else if (!root.contains("quests") || !root["quests"].is_array()) {
        problem = "/quests: expected an array";
    } else {
        const json& quests = root["quests"];
        for (size_t i = 0; i < quests.size() && problem.empty(); ++i) {
            const json& q = quests[i];
            const std::string at = "/quests/" + std::to_string(i);
            // Each key is tested with contains before it is read, since operator[] on a const json
            // requires the key to exist.
            if (!q.is_object() || !q.contains("id") || !q["id"].is_string() || !q.contains("counts") ||
                !q["counts"].is_array() || !q.contains("completed") || !q["completed"].is_boolean() ||
                !q.contains("rewarded") || !q["rewarded"].is_boolean()) {
                problem = at + ": expected an object with id, counts, completed and rewarded";
                break;
            }
            Saved saved;
            for (const json& n : q["counts"]) {
                if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > INT32_MAX) {
                    problem = at + "/counts: expected integers from 0 to 2147483647";
                    break;
                }
                saved.counts.push_back(n.get<int>());
            }
            saved.completed = q["completed"].get<bool>();
            saved.rewarded = q["rewarded"].get<bool>();
            if (!read.emplace(q["id"].get<std::string>(), std::move(saved)).second) {
                problem = at + "/id: the quest appears twice";
            }
        }
    }
    if (!problem.empty()) {
        mEngine.GetLog().Error("Quest progress: " + problem + "; the saved progress was not used");
        return false;
    }
    // Progress parked by an earlier restore is replaced, while loaded quests that the text does
    // not name keep their present counts and flags.
    mPendingProgress.clear();
    for (auto& [id, saved] : read) {
        bool applied = false;
        for (QuestState& q : mQuests) {
            if (q.definition.id == id) {
                Apply(q, saved);
                applied = true;
            }
        }
        if (!applied) {
            mPendingProgress.emplace(id, std::move(saved));
        }
    }
    return true;
}

}  // namespace sorvi::quest
