// The start-up sound through the system's player: asynchronous, and quiet about a missing file.
#include "settings/startup_sound.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "temp_folder.h"

namespace {

// A short silent WAV file: 8 kHz, 8-bit mono, 0.1 s.
void WriteSilentWav(const std::string& path) {
    const uint32_t samples = 800;
    std::vector<uint8_t> bytes;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + samples);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);     // PCM
    put16(1);     // mono
    put32(8000);  // samples per second
    put32(8000);  // bytes per second
    put16(1);     // block align
    put16(8);     // bits per sample
    tag("data");
    put32(samples);
    bytes.insert(bytes.end(), samples, 128);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(SystemSoundPlayer, PlaysAFileAndIgnoresAMissingOne) {
    TempFolder folder;
    const std::string wav = folder.File("start.wav");
    WriteSilentWav(wav);
    SystemSoundPlayer player;
    player.PlayAsync(wav);
    player.PlayAsync(folder.File("missing.wav"));  // no default beep, no report

    SettingsRecord settings;
    settings.PlaySoundOnStart2 = true;
    settings.SoundFile = wav;  // a drive path, used as it stands
    PlayStartupSound(settings);
    sndPlaySoundA(nullptr, 0);  // stops whatever still plays before the folder goes
}

}  // namespace
