#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/quest/Message.h"
#include "platform/quest/QuestDefinition.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::quest {

// The progress of one loaded quest.
struct QuestState {
    QuestDefinition definition;
    std::vector<int> counts;  // one per counter, never above its target
    bool completed = false;
    bool rewarded = false;  // its rewards were handed to the bound actions (once, ever)
};

// The quests of one Engine: `engine.GetService<QuestSystem>()`. It listens to the MessageSystem from
// its creation; each message adds 1 to every matching counter of every unfinished quest. A quest whose
// counters have all reached their targets completes: it writes "Quest completed: <id>", pays its
// rewards once through the bound actions, then tells the completion listeners.
class QuestSystem final : public runtime::Service {
public:
    using RewardAction = std::function<void(const QuestReward& reward)>;
    using CompletedListener = std::function<void(const QuestState& quest)>;

    explicit QuestSystem(runtime::Engine& engine);
    ~QuestSystem() override;

    // Adds the quests of a quest file. A file with any problem is refused whole: each problem is one
    // error line and nothing of it is added. An id already loaded is such a problem. Returns success.
    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view fileName, std::string_view text);
    // Adds quests made in code; same rules.
    bool Add(std::vector<QuestDefinition> quests, std::string_view source = "quests");

    // Binds what a kind of reward does (the game binds both to its statistics hub). A reward whose kind
    // has no action when its quest completes is not paid: an error line names it.
    void BindReward(RewardKind kind, RewardAction action);
    uint32_t AddCompletedListener(CompletedListener listener);
    void RemoveCompletedListener(uint32_t id);

    // Counts a message now (the MessageSystem calls this for every message sent).
    void Receive(const Message& message);

    const QuestState* Find(std::string_view id) const;
    bool IsCompleted(std::string_view id) const;
    const std::vector<QuestState>& Quests() const { return mQuests; }

    // The progress of every quest as JSON (kept by the save-slot system).
    std::string SaveProgress() const;
    // Puts saved progress back. Text that does not read back as progress is refused whole (error
    // line, nothing changes). Progress for quests not loaded yet is kept and applied when they load;
    // counts above a target are cut to it. A quest restored as completed is not paid again.
    bool RestoreProgress(std::string_view text);

private:
    struct Saved {
        std::vector<int> counts;
        bool completed = false;
        bool rewarded = false;
    };
    void Apply(QuestState& quest, const Saved& saved);
    void Complete(size_t index);

    runtime::Engine& mEngine;
    uint32_t mMessageListener = 0;
    std::vector<QuestState> mQuests;
    std::map<std::string, Saved, std::less<>> mPendingProgress;
    RewardAction mActions[2];
    std::vector<std::pair<uint32_t, CompletedListener>> mCompletedListeners;
    uint32_t mNextListenerId = 1;
};

}  // namespace sorvi::quest
