#pragma once
// A block of raw bytes, zero-filled when made, read and written a byte or a
// little-endian double at a time. Every access is checked against the size.
//
//   fw::MemoryBlock m(16);
//   m.setByte(1, -1);          // byte(1) == 255
//   m.setDoubleValue(8, 0.5);  // bytes 8..15: 00 00 00 00 00 00 E0 3F
#include <cstdint>

#include <QByteArray>

namespace fw {

class MemoryBlock {
public:
    // size zero bytes; a negative size raises InvalidArgumentException.
    explicit MemoryBlock(std::int64_t size);

    std::int64_t size() const { return bytes_.size(); }
    // The byte at the offset, 0..255; outside the block OutOfBoundsException.
    int byte(std::int64_t offset) const;
    // Keeps the low eight bits of the value.
    void setByte(std::int64_t offset, int value);
    // The eight bytes from the offset as a little-endian double.
    double doubleValue(std::int64_t offset) const;
    void setDoubleValue(std::int64_t offset, double value);

private:
    void check(std::int64_t offset, std::int64_t length) const;
    QByteArray bytes_;
};

} // namespace fw
