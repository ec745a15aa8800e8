#pragma once
// The 9-byte feature report every command travels in, and the pure builders and
// parsers of its request and answer forms.
//
// A request is 01, opcode, four operands, 00 00 00. The answer is read back into
// the same buffer and owns all nine bytes: byte 0 is data (it lands where the
// report ID stood), byte 7 = 0xCC marks a valid answer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace devicelink {

inline constexpr std::size_t kReportSize = 9;
inline constexpr std::uint8_t kReportId = 0x01;
inline constexpr std::uint8_t kValidStatus = 0xCC;
// First operand of every request the receiver relays to the transmitter.
inline constexpr std::uint8_t kRfMarker = 0xAA;

// Byte positions in the report.
inline constexpr std::size_t kReportIdByte = 0;
inline constexpr std::size_t kOpcodeByte = 1;
inline constexpr std::size_t kFirstOperandByte = 2;
inline constexpr std::size_t kOperandCount = 4;
inline constexpr std::size_t kStatusByte = 7;
// An RF write acknowledgement echoes the opcode and the address here.
inline constexpr std::size_t kAckOpcodeByte = 4;
inline constexpr std::size_t kAckAddressByte = 5;

struct CommandReport {
    std::array<std::uint8_t, kReportSize> bytes{};

    std::uint8_t& operator[](std::size_t i) { return bytes[i]; }
    constexpr std::uint8_t operator[](std::size_t i) const { return bytes[i]; }
    std::span<std::uint8_t, kReportSize> span() { return bytes; }
    constexpr std::span<const std::uint8_t, kReportSize> span() const { return bytes; }
    friend constexpr bool operator==(const CommandReport&, const CommandReport&) = default;
};

static_assert(sizeof(CommandReport) == kReportSize, "the report is exactly nine bytes");
static_assert(std::is_trivially_copyable_v<CommandReport>);
static_assert(kFirstOperandByte + kOperandCount <= kStatusByte, "operands end before the status byte");
static_assert(kAckOpcodeByte < kStatusByte && kAckAddressByte < kStatusByte);
static_assert(kStatusByte < kReportSize);

using ReportView = std::span<const std::uint8_t, kReportSize>;

// 01 opcode a b c d 00 00 00.
constexpr CommandReport commandRequest(std::uint8_t opcode, std::uint8_t a = 0, std::uint8_t b = 0,
                                       std::uint8_t c = 0, std::uint8_t d = 0)
{
    CommandReport r;
    r.bytes = {kReportId, opcode, a, b, c, d, 0, 0, 0};
    return r;
}

// 01 opcode AA address data 00 00 00 00: a command the receiver relays over RF.
constexpr CommandReport rfRequest(std::uint8_t opcode, std::uint8_t address, std::uint8_t data = 0)
{
    return commandRequest(opcode, kRfMarker, address, data);
}

// The buffer a get-only read starts from: the report ID in byte 0, the rest zero.
constexpr CommandReport emptyReport() { return commandRequest(0); }

constexpr bool hasValidStatus(ReportView answer) { return answer[kStatusByte] == kValidStatus; }

// A word answer: byte 0 high, byte 1 low.
constexpr int answerWord(ReportView answer) { return answer[0] * 256 + answer[1]; }

// The acknowledgement the receiver prepares by itself once the transmitter has
// taken an RF write.
constexpr bool isRfWriteAck(ReportView answer, std::uint8_t opcode, std::uint8_t address)
{
    return hasValidStatus(answer) && answer[kAckOpcodeByte] == opcode && answer[kAckAddressByte] == address;
}

// Bind status answer: byte 0 the RF channel, which must lie in 2..0x52 for the
// answer to count; byte 1 the mouse ID, byte 2 the keyboard ID.
inline constexpr std::uint8_t kFirstBindChannel = 0x02;
inline constexpr std::uint8_t kLastBindChannel = 0x52;

struct BindStatus {
    std::uint8_t channel = 0;
    std::uint8_t mouseId = 0;
    std::uint8_t keyboardId = 0;
};

constexpr BindStatus bindStatusOf(ReportView answer) { return {answer[0], answer[1], answer[2]}; }
constexpr bool bindStatusValid(ReportView answer)
{
    return answer[0] >= kFirstBindChannel && answer[0] <= kLastBindChannel;
}

} // namespace devicelink
