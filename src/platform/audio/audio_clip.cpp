/*
 * Works out how long a sound file lasts without decoding it, and keeps one clip object per file.
 * get() looks for a name under the root, measures the file through audioFileLength(), which picks
 * the WAV or Ogg reader from the first four bytes, and caches the clip by path. An unreadable file
 * still yields a clip, silent and 0 s long. The library owns the clips and hands out raw pointers,
 * which reset() invalidates.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace zorv {

namespace {

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Walks the RIFF chunks and divides the size of the sound data by the byte rate. The fmt chunk has
// to come before data: a rate still at 0 there gives -1.
double wavLength(const std::vector<unsigned char>& d) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return -1;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t size = le32(&d[pos + 4]);
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && pos + 20 <= d.size()) byteRate = le32(&d[pos + 16]);
        if (std::memcmp(&d[pos], "data", 4) == 0) {
            if (byteRate == 0) return -1;
            // A file cut short counts for the bytes it has: a stated size of 1000 with 400 bytes
            // left, at 200 bytes per second, gives 2 s.
            uint32_t avail = static_cast<uint32_t>(std::min<size_t>(size, d.size() - pos - 8));
            return static_cast<double>(avail) / byteRate;
        }
        // Chunks are padded to an even size, so a 5-byte chunk moves pos on by 14.
        pos += 8 + size + (size & 1);
    }
    return -1;
}

double oggLength(const std::vector<unsigned char>& d) {
    // Sample rate from the Vorbis identification header in the first page; length from the
    // granule position (samples) of the last page.
    if (d.size() < 58 || std::memcmp(d.data(), "OggS", 4) != 0) return -1;
    size_t segs = d[26];
    size_t body = 27 + segs;
    if (body + 16 > d.size() || std::memcmp(&d[body + 1], "vorbis", 6) != 0) return -1;
    uint32_t rate = le32(&d[body + 12]);
    if (rate == 0) return -1;
    // Searching backwards makes the first match the last page. Starting 27 bytes from the end, the
    // fixed part of a page header, keeps the granule read in bounds.
    for (size_t i = d.size() - 27; i > 0; --i) {
        if (std::memcmp(&d[i], "OggS", 4) == 0) {
            uint64_t granule = 0;
            for (int b = 7; b >= 0; --b) granule = (granule << 8) | d[i + 6 + b];
            return static_cast<double>(granule) / rate;
        }
    }
    return -1;
}

}  // namespace

double audioFileLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() >= 4 && std::memcmp(d.data(), "RIFF", 4) == 0) return wavLength(d);
    if (d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0) return oggLength(d);
    (void)le16;
    return -1;
}

AudioClip::~AudioClip() { audio().forgetClip(*this); }

void AudioClipLibrary::setRoot(std::filesystem::path contentRoot) { root_ = std::move(contentRoot); }

AudioClip* AudioClipLibrary::get(std::string_view name) {
    for (const char* ext : {".ogg", ".wav"}) {
        auto path = root_ / "audio" / (std::string(name) + ext);
        std::string key = path.lexically_normal().string();
        auto it = clips_.find(key);
        // The cache is asked before the disk, so a known file is neither measured nor warned about
        // again.
        if (it != clips_.end()) return it->second.get();
        if (!std::filesystem::exists(path)) continue;
        double len = audioFileLength(path);
        if (len < 0) logWarning("audio: " + path.string() + " is not a readable WAV or Ogg file (damaged or cut short); it plays as silence");
        auto clip = std::make_unique<AudioClip>(std::string(name), path, std::max(len, 0.0), len < 0);
        AudioClip* raw = clip.get();
        clips_[key] = std::move(clip);
        return raw;
    }
    return nullptr;
}

AudioClip* AudioClipLibrary::silentStandIn(std::string_view name) {
    auto path = root_ / "audio" / (std::string(name) + ".ogg");
    std::string key = "missing:" + path.lexically_normal().string();
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second.get();
    logWarning("audio: no sound file " + (root_ / "audio" / std::string(name)).string() + ".ogg or .wav; \"" +
               std::string(name) + "\" plays as silence");
    auto clip = std::make_unique<AudioClip>(std::string(name), path, 0.0, true);
    AudioClip* raw = clip.get();
    clips_[key] = std::move(clip);
    return raw;
}

void AudioClipLibrary::reset() { clips_.clear(); }

AudioClipLibrary& audioClips() {
    static AudioClipLibrary lib;
    return lib;
}

}  // namespace zorv
