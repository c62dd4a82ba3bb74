// The cost of one mixed block: 1024 stereo frames (21 ms at 48 kHz, what the sound card asks for) from
// 32 looping voices, each resampled at its own pitch, panned, and given a new gain, pan and pitch every
// block (as the engine notes and tyres of a full grid get every frame). The reference is the least any
// mixer must do for the same block: add 32 ready-made stereo buffers into the output. Also counts heap
// allocations per block, which must be 0.
//
//   build/bench/audio_bench      Google Benchmark runs, then a SUMMARY line

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/median_reporter.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace {

constexpr int RATE = 48000;
constexpr int BLOCK = 1024;
constexpr int VOICES = 32;

// Half a second of a 110 Hz tone at 22.05 kHz: the shape of the game's engine loop.
std::unique_ptr<engine::AudioClip> ToneClip() {
    constexpr int CLIP_RATE = 22050;
    std::vector<float> samples(CLIP_RATE / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(6.2831853f * 110.0f * static_cast<float>(i) / CLIP_RATE);
    return std::make_unique<engine::AudioClip>("Tone", CLIP_RATE, std::move(samples));
}

struct MixerFixture {
    MixerFixture() : clip(ToneClip()), mixer(RATE), out(2 * BLOCK) {
        for (int v = 0; v < VOICES; ++v) voices.push_back(mixer.Play(*clip, Settings(v, 0), true));
    }
    static engine::VoiceSettings Settings(int voice, long block) {
        const float wobble = static_cast<float>((block + voice) % 17) / 17.0f;
        return engine::VoiceSettings{0.02f + 0.01f * wobble, -0.8f + 0.05f * voice,
                                     0.7f + 0.05f * voice + 0.1f * wobble};
    }
    void Block(long block) {
        for (int v = 0; v < VOICES; ++v) mixer.Change(voices[v], Settings(v, block));
        mixer.Mix(out.data(), BLOCK);
    }
    std::unique_ptr<engine::AudioClip> clip;
    engine::AudioMixer mixer;
    std::vector<engine::VoiceHandle> voices;
    std::vector<float> out;
};

void BM_MixBlock(benchmark::State& state) {
    MixerFixture f;
    long block = 0;
    for (int warm = 0; warm < 10; ++warm) f.Block(block++);
    const long long allocsBefore = AllocCounter::Count();
    for (auto _ : state) {
        f.Block(block++);
        benchmark::DoNotOptimize(f.out.data());
        benchmark::ClobberMemory();
    }
    const double blocks = static_cast<double>(state.iterations());
    state.counters["allocs_per_block"] = static_cast<double>(AllocCounter::Count() - allocsBefore) / blocks;
    state.counters["block_seconds"] =
        benchmark::Counter(blocks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: the same number of stereo frames summed from buffers that need no resampling or panning.
void BM_SumBuffers(benchmark::State& state) {
    std::vector<std::vector<float>> sources(VOICES, std::vector<float>(2 * BLOCK, 0.01f));
    std::vector<float> out(2 * BLOCK);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (const auto& source : sources)
            for (int i = 0; i < 2 * BLOCK; ++i) out[i] += source[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double blocks = static_cast<double>(state.iterations());
    state.counters["block_seconds"] =
        benchmark::Counter(blocks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MixBlock)->Repetitions(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumBuffers)->Repetitions(9)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double mix = reporter.Value("BM_MixBlock", "block_seconds") * 1e9;
    const double sum = reporter.Value("BM_SumBuffers", "block_seconds") * 1e9;
    const double blockNs = 1e9 * BLOCK / RATE;
    std::printf(
        "SUMMARY mix_ns_per_block=%.0f sum_ns_per_block=%.0f ratio=%.2f realtime_share=%.4f "
        "allocs_per_block=%.3f\n",
        mix, sum, sum > 0.0 ? mix / sum : -1.0, mix / blockNs,
        reporter.Value("BM_MixBlock", "allocs_per_block"));
    return 0;
}
