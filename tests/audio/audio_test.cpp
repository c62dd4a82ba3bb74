/*
 * Exercises the Audio front end from file to mix: sounds are written to a temporary folder that
 * serves as the resource root, loaded by name, played, and measured in blocks rendered straight
 * from the mixer. Other tests swap the output device or let engine frames advance the voices. The
 * mixer, scene, resource root and log echo are shared by the whole process, so the fixture sets
 * them up for each test and puts them back afterwards. Between measurements a test stops all
 * voices, or the earlier sound would still be in the next block.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/engine_loop.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/temp_folder.h"
#include "mix_buffer.h"

using namespace engine;
using audio_test::Render;
using audio_test::WavBytes;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        EngineLoop::Reset();
        Audio::Reset();
        FileIo::MakeDirectories(folder_.File("Sounds"));
        Resources::SetRoot(folder_.Path());
        // 4800 samples at 48000 per second last 0.1 s, and 16384 / 32768 decodes to 0.5. The
        // folder has to exist before this write.
        WriteSound("Beep", WavBytes(std::vector<std::int16_t>(4800, 16384), 48000));
    }
    void TearDown() override {
        EngineLoop::Reset();
        Audio::Reset();
        Resources::SetRoot("");
        Log::SetEchoToStderr(true);
    }
    // The name here is the one LoadClip takes. The stream is a temporary, so the file is flushed
    // and closed when the statement ends, and binary mode keeps the bytes unchanged on Windows.
    void WriteSound(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_.File("Sounds/" + name + ".wav"), std::ios::binary) << bytes;
    }
    // A listener at the origin looking down +z, so its right is +x.
    void ListenAtOrigin() { SceneManager::Active().CreateObject("Ears").AddComponent<AudioListener>(); }

    test_support::TempFolder folder_;
};

TEST_F(AudioTest, AClipIsDecodedOnceAndSharedByEveryLoad) {
    const AudioClip* beep = Audio::LoadClip("Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Frames(), 4800);
    EXPECT_EQ(beep->FrameRate(), 48000);
    EXPECT_FLOAT_EQ(beep->Samples()[100], 0.5f);
    // The same pointer, not just equal samples: the second load comes from the cache.
    EXPECT_EQ(Audio::LoadClip("Beep"), beep);
}

TEST_F(AudioTest, AMissingDamagedOrBadlyNamedClipLogsOnceAndStaysSilent) {
    WriteSound("Broken", "RIFF this is no sound");
    // Each name is paired with text its log line must contain. The first has no file, the second
    // has a file that does not decode, and the last two are turned down for the name itself.
    const std::pair<const char*, const char*> cases[] = {
        {"Nowhere", "Sounds/Nowhere"},
        {"Broken", "Sounds/Broken.wav cannot be played"},
        {"../Beep", "Refused sound name"},
        {"Engine/Loop", "Refused sound name"},
    };
    for (const auto& [name, logged] : cases) {
        // A fresh capture for each name, so the count below covers just its own two loads.
        LogCapture log;
        EXPECT_EQ(Audio::LoadClip(name), nullptr) << name;
        EXPECT_EQ(Audio::LoadClip(name), nullptr) << name;
        EXPECT_EQ(log.Lines().size(), 1u) << name << ": one line, however often it is asked for";
        EXPECT_TRUE(log.Contains(logged)) << name;
        // The null clip goes straight into the play call, which has to accept it and return an
        // invalid handle.
        EXPECT_FALSE(Audio::PlayClipAtPoint(Audio::LoadClip(name), Vector3::Zero()).Valid());
    }
    EXPECT_TRUE(Render(Audio::Mixer(), 256).Silent());
}

TEST_F(AudioTest, AOneShotAtAPointIsPlacedAndAttenuatedForTheListener) {
    ListenAtOrigin();
    const AudioClip* beep = Audio::LoadClip("Beep");
    // The last argument is the distance beyond which the sound is not heard: 4 and 40 lie within
    // 100, 150 does not.
    Audio::PlayClipAtPoint(beep, Vector3(-4, 0, 0), 1.0f, 1.0f, 100.0f);
    auto near = Render(Audio::Mixer(), 512);
    EXPECT_GT(near.PeakLeft(), 1.5f * near.PeakRight()) << "a sound on the left is louder on the left";
    // Panning lowers the far ear but does not mute it.
    EXPECT_GT(near.PeakRight(), 0.0f);

    Audio::Mixer().StopAll();
    Audio::PlayClipAtPoint(beep, Vector3(-40, 0, 0), 1.0f, 1.0f, 100.0f);
    auto far = Render(Audio::Mixer(), 512);
    EXPECT_LT(far.PeakLeft(), 0.5f * near.PeakLeft()) << "farther is quieter";
    EXPECT_GT(far.PeakLeft(), 0.0f);

    Audio::Mixer().StopAll();
    // Unlike a looping AudioSource, which keeps its voice out of range, a one-shot is turned down
    // when it is played.
    EXPECT_FALSE(Audio::PlayClipAtPoint(beep, Vector3(-150, 0, 0), 1.0f, 1.0f, 100.0f).Valid())
        << "out of earshot takes no voice";
    EXPECT_TRUE(Render(Audio::Mixer(), 512).Silent());
}

TEST_F(AudioTest, WithoutAListenerTheMainCameraListens) {
    SceneObject& camera = SceneManager::Active().CreateObject("Camera");
    camera.AddComponent<Camera>();
    camera.GetTransform().SetEulerAngles(Vector3(0, 180, 0));  // facing -z: its right is -x
    const AudioClip* beep = Audio::LoadClip("Beep");
    Audio::PlayClipAtPoint(beep, Vector3(-4, 0, 0));
    auto heard = Render(Audio::Mixer(), 256);
    EXPECT_GT(heard.PeakRight(), heard.PeakLeft());

    Audio::Mixer().StopAll();
    camera.GetTransform().SetEulerAngles(Vector3(0, 0, 0));
    // The camera's new facing is taken up during a frame, so one runs before the next shot.
    EngineLoop::Frame(0.02f);
    Audio::PlayClipAtPoint(beep, Vector3(-4, 0, 0));
    auto turned = Render(Audio::Mixer(), 256);
    EXPECT_GT(turned.PeakLeft(), turned.PeakRight()) << "the camera turning round is heard next frame";

    Audio::Mixer().StopAll();
    ListenAtOrigin();
    Audio::PlayClipAtPoint(beep, Vector3(-4, 0, 0));
    auto withListener = Render(Audio::Mixer(), 256);
    EXPECT_GT(withListener.PeakLeft(), withListener.PeakRight()) << "a listener wins over the camera";
}

TEST_F(AudioTest, MasterVolumeScalesTheMixAndZeroSilencesIt) {
    Audio::Mixer().Play(*Audio::LoadClip("Beep"), {}, true);
    Audio::SetMasterVolume(0.0f);
    EXPECT_TRUE(Render(Audio::Mixer(), 256).Silent());
    Audio::SetMasterVolume(0.5f);
    // 0.5 * 0.5 = 0.25, reached by frame 10 of the first block after the change. The loop keeps
    // the voice alive through both renders.
    EXPECT_FLOAT_EQ(Render(Audio::Mixer(), 256).Left(10), 0.25f);
}

// A device that opens at a chosen rate (0: it will not open) and records what the engine asked of it.
class FakeDevice : public AudioDevice {
public:
    // The count lives in the test, because Audio owns the device and may destroy it before the
    // test reads the count.
    FakeDevice(int rate, int& closes) : rate_(rate), closes_(closes) {}
    int Open() override { return rate_; }
    void Start(AudioMixer& mixer) override { started = &mixer; }
    void Close() override { ++closes_; }
    // Mixes nothing, so voices do not advance with engine frames while this device is in use.
    void Update(AudioMixer&, float) override {}
    const char* Name() const override { return "fake"; }
    // Null until Start is called, which tells a device that was started from one that was merely
    // opened.
    AudioMixer* started = nullptr;

private:
    int rate_;
    int& closes_;
};

TEST_F(AudioTest, ADeviceThatWillNotOpenLeavesTheGameSilentButRunning) {
    int closes = 0;
    Audio::SetMasterVolume(0.3f);
    Audio::UseDevice(std::make_unique<FakeDevice>(0, closes));
    // An Open result of 0 makes Audio fall back to its null device, with the master volume carried
    // over.
    EXPECT_STREQ(Audio::Device().Name(), "none");
    EXPECT_FLOAT_EQ(Audio::Mixer().MasterVolume(), 0.3f);

    auto device = std::make_unique<FakeDevice>(44100, closes);
    // Taken before the move hands over ownership; valid only until the Reset below.
    FakeDevice* fake = device.get();
    Audio::UseDevice(std::move(device));
    EXPECT_EQ(fake->started, &Audio::Mixer()) << "the device pulls from the engine's mixer";
    EXPECT_EQ(Audio::Mixer().FrameRate(), 44100);
    EXPECT_FLOAT_EQ(Audio::Mixer().MasterVolume(), 0.3f);
    Audio::Reset();
    // Both fakes share this counter, so 1 also shows that the one that failed to open was not
    // closed.
    EXPECT_EQ(closes, 1) << "the device in use is closed before another takes over";
}

TEST_F(AudioTest, HeadlessFramesMoveTheVoicesOnInRealTime) {
    VoiceHandle beep = Audio::Mixer().Play(*Audio::LoadClip("Beep"), {}, false);  // 0.1 s
    // Four frames make 0.08 s, short of the beep's 0.1 s; two more make 0.12 s, past it. The exact
    // end at frame five is not checked, so rounding cannot matter.
    for (int frame = 0; frame < 4; ++frame) EngineLoop::Frame(0.02f);
    EXPECT_TRUE(Audio::Mixer().IsPlaying(beep));
    for (int frame = 0; frame < 2; ++frame) EngineLoop::Frame(0.02f);
    EXPECT_FALSE(Audio::Mixer().IsPlaying(beep));
}

}  // namespace
