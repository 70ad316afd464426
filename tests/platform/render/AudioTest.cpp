/*
 * Checks what the audio service records when sources play. Each accepted play adds an entry with
 * the clip's name, the source's path, the volume, the engine time and whether it was a one-shot;
 * the tests read these entries instead of listening. A refused play adds no entry and writes one
 * log line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/ErrorLines.h"
#include "platform/render/AssetStore.h"
#include "platform/render/AudioService.h"
#include "platform/render/AudioSource.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {
namespace {

using runtime::Engine;

// Gives each test one source on a root object named "Sounds" and two clips. The clips are known in
// the records by the names they were added under.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        hit = assets.Add("hit", AudioClip{"", 0.4f});
        click = assets.Add("click", AudioClip{"", 0.1f});
        source = &engine.CreateObject("Sounds").AddComponent<AudioSource>();
    }
    const std::vector<SoundPlay>& Plays() { return engine.GetService<AudioService>().Plays(); }

    // The order counts: errors and assets are initialised from engine, so it must be declared
    // before them.
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    AssetStore& assets = engine.GetService<AssetStore>();
    std::shared_ptr<AudioClip> hit;
    std::shared_ptr<AudioClip> click;
    // Points at the component on the engine's object and does not own it.
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, OverlappingOneShotsAreAllRecordedWithClipAndTime) {
    // Moves the clock to 0.5 s, so that a recorded time of 0 would be noticed.
    engine.RunFrames(30);
    source->SetVolume(0.5f);
    source->PlayOneShot(hit);
    source->PlayOneShot(hit);
    source->PlayOneShot(click, 0.5f);
    ASSERT_EQ(Plays().size(), 3u);
    EXPECT_EQ(Plays()[0].clip, "hit");
    EXPECT_EQ(Plays()[1].clip, "hit") << "the second one-shot does not cut the first off";
    EXPECT_EQ(Plays()[2].clip, "click");
    EXPECT_DOUBLE_EQ(Plays()[0].time, engine.GetTime().NowPrecise());
    EXPECT_NEAR(Plays()[0].time, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.5f);
    // The source's volume is multiplied by the one given to the call: 0.5 * 0.5 = 0.25. Without a
    // second argument the source's volume stands alone.
    EXPECT_FLOAT_EQ(Plays()[2].volume, 0.25f);
    EXPECT_EQ(Plays()[0].source, "Sounds");
    EXPECT_TRUE(Plays()[0].oneShot);
    EXPECT_EQ(engine.GetService<AudioService>().CountOf("hit"), 2u);
}

TEST_F(AudioTest, PlaysAreCountedPerSourceObject) {
    // The child's path is "Sounds/Horn". Its two plays do not count for the parent, which keeps
    // its single one.
    auto& child =
        engine.CreateObject("Horn", &source->GetGameObject().GetTransform()).AddComponent<AudioSource>();
    source->PlayOneShot(hit);
    child.PlayOneShot(click);
    child.PlayOneShot(click);
    const AudioService& audio = engine.GetService<AudioService>();
    EXPECT_EQ(audio.CountFrom("Sounds"), 1u);
    EXPECT_EQ(audio.CountFrom("Sounds/Horn"), 2u);
    EXPECT_EQ(audio.CountFrom("Horn"), 0u) << "a path from the root, not a name";
}

TEST_F(AudioTest, PlayPlaysTheSourcesOwnClip) {
    source->clip = click;
    source->Play();
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "click");
    // The flag tells Play, which uses the clip set on the source, from PlayOneShot, which is given
    // one.
    EXPECT_FALSE(Plays()[0].oneShot);
}

TEST_F(AudioTest, VolumeIsClampedToZeroToOne) {
    // Each pair holds the volume set and the volume read back; the limits themselves and a value
    // between them pass unchanged.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.35f, 0.35f}, {1.0f, 1.0f}, {4.0f, 1.0f}};
    for (const auto& [set, read] : cases) {
        source->SetVolume(set);
        EXPECT_FLOAT_EQ(source->GetVolume(), read) << set;
    }
}

TEST_F(AudioTest, NothingPlaysWithoutAClipOrOnAnInactiveSource) {
    source->PlayOneShot(nullptr);
    source->Play();  // no clip set
    source->GetGameObject().SetActive(false);
    source->PlayOneShot(hit);
    // Activates the object again before disabling the source, so that each of the last two
    // refusals has a single cause.
    source->GetGameObject().SetActive(true);
    source->SetEnabled(false);
    source->PlayOneShot(hit);
    EXPECT_TRUE(Plays().empty());
    const auto& lines = engine.GetLog().Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "Sounds (AudioSource): PlayOneShot: no audio clip given; nothing plays");
    EXPECT_EQ(
        lines[2].text,
        "Sounds (AudioSource): PlayOneShot(\"hit\"): the source is disabled or its object inactive; nothing "
        "plays");
    errors.Expect({
        "Sounds (AudioSource): PlayOneShot: no audio clip given; nothing plays",
        "Sounds (AudioSource): Play: no audio clip given; nothing plays",
        "Sounds (AudioSource): PlayOneShot(\"hit\"): the source is disabled or its object inactive; nothing "
        "plays",
        "Sounds (AudioSource): PlayOneShot(\"hit\"): the source is disabled or its object inactive; nothing "
        "plays",
    });
}

}  // namespace
}  // namespace sorvi::render
