/*
 * Builds serialized test input in memory: chained calls append bytes to one shared buffer in call
 * order, so the order of the calls is the layout of the stream.
 */
#pragma once
// Hand-made streams for the reader's tests: a few records at a time, byte by byte.
#include <cstdint>
#include <string_view>
#include <vector>

namespace PersistenceTest {

class StreamBytes {
public:
    StreamBytes& Byte(int value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    StreamBytes& Int32(std::int32_t value) {
        // Lowest byte first: 258 becomes 02 01 00 00. The unsigned cast makes -1 come out as four
        // FF bytes.
        for (int i = 0; i < 4; ++i) Byte((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
        return *this;
    }
    StreamBytes& Text(std::string_view text) {
        // The length fits one byte, so 256 characters would be written as length 0.
        Byte(static_cast<int>(text.size())); // short texts only
        for (char c : text) Byte(static_cast<unsigned char>(c));
        return *this;
    }
    StreamBytes& Header(std::int32_t root = 1) { return Byte(0).Int32(root).Int32(-1).Int32(1).Int32(0); }
    StreamBytes& Library(std::int32_t id, std::string_view name) { return Byte(12).Int32(id).Text(name); }
    StreamBytes& String(std::int32_t id, std::string_view text) { return Byte(6).Int32(id).Text(text); }
    StreamBytes& End() { return Byte(11); }

    const std::vector<std::uint8_t>& Get() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace PersistenceTest
