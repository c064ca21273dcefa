/*
 * Builds a whole WAV image in a string before writing it, and reads a file whole before walking
 * its chunks. Both directions handle numbers byte by byte in little-endian order, so the host's
 * byte order does not matter. The reader collects the format values first and checks them on
 * reaching the sample data, where it stops. Its output is touched only after those checks, so a
 * failed read leaves the caller's data as it was.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace zorv {

namespace {

void put16(std::string& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The top byte is widened to unsigned before its shift, because a byte of 128 or more shifted by
// 24 would not fit a signed int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<float>& mono, int rate, std::string* error) {
    const uint32_t dataBytes = static_cast<uint32_t>(mono.size() * 2);
    std::string b;
    b.reserve(44 + dataBytes);
    b += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 100 samples give 200 data bytes, 236 here
    // and a file of 244.
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);                              // fmt chunk size
    put16(b, 1);                               // PCM
    put16(b, 1);                               // mono
    put32(b, static_cast<uint32_t>(rate));
    put32(b, static_cast<uint32_t>(rate) * 2);  // bytes per second
    put16(b, 2);                               // bytes per frame
    put16(b, 16);                              // bits per sample
    b += "data";
    put32(b, dataBytes);
    for (float x : mono) {
        // Scaling by 32767 keeps +1.0 inside int16. The reader divides by 32768, so a full-scale
        // sample comes back as about 0.99997.
        long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return fail(error, file.string() + ": cannot be written");
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    // Closing flushes the buffered bytes, so the check below also catches errors that appear only
    // then, such as a full disk.
    out.close();
    if (!out) return fail(error, file.string() + ": write failed");
    return true;
}

bool readWav(const std::filesystem::path& file, WavData& out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(error, file.string() + ": cannot be read");
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return fail(error, file.string() + ": not a WAV file");
    int format = 0, channels = 0, bits = 0, rate = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t size = le32(&d[pos + 4]);
        const unsigned char* body = &d[pos + 8];
        // A declared size larger than the rest of the file is cut to the bytes present.
        size_t avail = std::min<size_t>(size, d.size() - pos - 8);
        if (std::memcmp(&d[pos], "fmt ", 4) == 0) {
            if (avail < 16) return fail(error, file.string() + ": truncated format chunk");
            format = le16(body);
            channels = le16(body + 2);
            rate = static_cast<int>(le32(body + 4));
            bits = le16(body + 14);
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            // The values start at zero, so a data chunk that comes before the format chunk is
            // refused here too.
            if (format != 1 || bits != 16 || channels < 1 || rate <= 0)
                return fail(error, file.string() + ": not 16-bit PCM");
            out.rate = rate;
            out.channels = channels;
            size_t count = avail / 2;
            // Drops an incomplete last frame: 7 stereo samples become 6.
            count -= count % static_cast<size_t>(channels);
            out.samples.resize(count);
            for (size_t i = 0; i < count; ++i)
                out.samples[i] = static_cast<int16_t>(le16(body + 2 * i)) / 32768.0f;
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return fail(error, file.string() + ": no data chunk");
}

}  // namespace zorv
