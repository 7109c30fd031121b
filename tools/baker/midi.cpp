/*
 * Walks a MIDI file's tracks only for timing: notes are skipped, while tempo changes and the last
 * tick are kept. Bytes is the cursor that the header and track readers share, and running off the
 * end of the data stops in Fail. The tempo changes of all tracks land in one map, which is then
 * played through in tick order to turn ticks into seconds.
 */
#include "baker/midi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "baker/error.h"

namespace bake {

namespace {

// A bounds-checked cursor. Byte and Take never move it past the end, which the subtraction in Take
// relies on. It holds a view and a reference, so the data and the path must outlive it.
class Bytes {
public:
    Bytes(std::string_view bytes, const std::filesystem::path& file) : bytes_(bytes), file_(file) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::size_t Offset() const { return at_; }
    void Seek(std::size_t offset) { at_ = offset; }
    std::uint32_t Byte() {
        if (at_ >= bytes_.size()) {
            Fail(file_, "the MIDI file is cut short");
        }
        // The cast to unsigned stops bytes from 0x80 up being sign-extended into the higher bits.
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    // Big-endian, up to 4 bytes: 01 E0 gives 480.
    std::uint32_t Big(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 8) | Byte();
        }
        return value;
    }
    // Seven bits a byte, with the high bit set on all but the last: 83 60 is 3 * 128 + 96 = 480.
    // Four bytes is the format's limit.
    std::uint32_t VariableLength() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t byte = Byte();
            value = (value << 7) | (byte & 0x7f);
            if (!(byte & 0x80)) {
                return value;
            }
        }
        Fail(file_, "a damaged length in the MIDI file");
    }
    std::string_view Take(std::size_t count) {
        if (count > bytes_.size() - at_) {
            Fail(file_, "the MIDI file is cut short");
        }
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }

private:
    std::string_view bytes_;
    const std::filesystem::path& file_;
    std::size_t at_ = 0;
};

// Program change (0xc0) and channel pressure (0xd0) carry one data byte, the other channel
// messages two.
int DataBytes(std::uint32_t status) {
    const std::uint32_t kind = status & 0xf0;
    return kind == 0xc0 || kind == 0xd0 ? 1 : 2;
}

// Reads one track, noting tempo changes; returns the tick of its last event.
std::uint64_t ReadTrack(Bytes& in, std::size_t end, std::map<std::uint64_t, std::uint32_t>& tempos,
                        const std::filesystem::path& file) {
    std::uint64_t tick = 0;
    std::uint32_t running = 0;
    while (in.Offset() < end) {
        // Delays count before every kind of event, meta events included, so the tick stays right
        // whatever is skipped.
        tick += in.VariableLength();
        std::uint32_t status = in.Byte();
        if (status == 0xff) {
            const std::uint32_t type = in.Byte();
            const std::string_view data = in.Take(in.VariableLength());
            if (type == 0x51 && data.size() == 3) {
                // Three bytes of microseconds a quarter note: 07 A1 20 is 500000. A later change
                // at the same tick replaces the earlier one.
                tempos[tick] = (static_cast<std::uint8_t>(data[0]) << 16) | (static_cast<std::uint8_t>(data[1]) << 8) |
                               static_cast<std::uint8_t>(data[2]);
            }
            continue;
        }
        if (status == 0xf0 || status == 0xf7) {
            in.Take(in.VariableLength());
            continue;
        }
        if (status & 0x80) {
            running = status;
            for (int i = 0; i < DataBytes(status); ++i) {
                in.Byte();
            }
        } else {
            // With running status the status byte is left out and the last channel message's
            // status applies again.
            if (!running) {
                Fail(file, "the MIDI file has data without a status byte");
            }
            for (int i = 1; i < DataBytes(running); ++i) {  // the byte just read was the first data byte
                in.Byte();
            }
        }
    }
    return tick;
}

}  // namespace

double MidiLoopSeconds(std::string_view bytes, const std::filesystem::path& file) {
    Bytes in(bytes, file);
    if (in.Take(4) != "MThd" || in.Big(4) != 6) {
        Fail(file, "not a MIDI file");
    }
    in.Big(2);  // format
    const std::uint32_t tracks = in.Big(2);
    const std::uint32_t division = in.Big(2);
    // A set top bit means SMPTE frame timing, where ticks have no fixed relation to a quarter
    // note.
    if (division == 0 || (division & 0x8000)) {
        Fail(file, "the MIDI file is timed in frames, not beats");
    }
    std::map<std::uint64_t, std::uint32_t> tempos;  // tick -> microseconds a quarter note
    std::uint64_t lastTick = 0;
    for (std::uint32_t track = 0; track < tracks; ++track) {
        if (in.Take(4) != "MTrk") {
            Fail(file, "a damaged track in the MIDI file");
        }
        const std::uint32_t length = in.Big(4);
        const std::size_t end = in.Offset() + length;
        lastTick = std::max(lastTick, ReadTrack(in, end, tempos, file));
        // Puts the cursor on the declared end of the track even if its last event ran beyond it.
        in.Seek(end);
    }
    // With 480 ticks a quarter, a last tick of 7685 gives (7685 + 240) / 480 = 16 quarters, so the
    // loop ends at tick 7680.
    const std::uint64_t quarters = (lastTick + division / 2) / division;
    const std::uint64_t loopTick = quarters * division;

    double seconds = 0;
    std::uint64_t tick = 0;
    // MIDI's default of 120 quarter notes a minute, until the first tempo change: 7680 ticks at
    // 480 a quarter last 8 seconds.
    std::uint32_t tempo = 500000;
    for (const auto& [at, next] : tempos) {
        // A change at or after the loop's end has no effect on its length.
        if (at >= loopTick) {
            break;
        }
        seconds += static_cast<double>(at - tick) * tempo / division / 1e6;
        tick = at;
        tempo = next;
    }
    seconds += static_cast<double>(loopTick - tick) * tempo / division / 1e6;
    return seconds;
}

}  // namespace bake
