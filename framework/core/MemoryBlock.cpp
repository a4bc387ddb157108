/*
 * Keeps the bytes in one QByteArray whose size the constructor fixes; each read or write goes
 * through check before it touches them.
 */
#include "framework/core/MemoryBlock.h"

#include <cstring>

#include <QtEndian>

#include "framework/core/Exceptions.h"

namespace fw {

MemoryBlock::MemoryBlock(std::int64_t size) {
    if (size < 0 || size > INT32_MAX)
        throw InvalidArgumentException(QStringLiteral("A memory block cannot hold %1 bytes").arg(size));
    bytes_ = QByteArray(qsizetype(size), '\0');
}

void MemoryBlock::check(std::int64_t offset, std::int64_t length) const {
    // Subtracting length from the size avoids a sum with offset that could overflow. With 16 bytes
    // and length 8, offset 8 passes and 9 throws; a block shorter than length refuses every
    // offset.
    if (offset < 0 || offset > size() - length)
        throw OutOfBoundsException(
            QStringLiteral("Offset %1 is outside a memory block of %2 bytes").arg(offset).arg(size()));
}

int MemoryBlock::byte(std::int64_t offset) const {
    check(offset, 1);
    return std::uint8_t(bytes_[qsizetype(offset)]);
}

void MemoryBlock::setByte(std::int64_t offset, int value) {
    check(offset, 1);
    bytes_[qsizetype(offset)] = char(std::uint8_t(value & 0xFF));
}

double MemoryBlock::doubleValue(std::int64_t offset) const {
    check(offset, 8);
    return qFromLittleEndian<double>(bytes_.constData() + offset);
}

void MemoryBlock::setDoubleValue(std::int64_t offset, double value) {
    check(offset, 8);
    qToLittleEndian<double>(value, bytes_.data() + offset);
}

} // namespace fw
