#pragma once
// The receiver EEPROM image of the bind build and the arithmetic of its words: the
// byte-and-complement form, the product-name descriptor, the Fn-key pairs and the four
// parameter words that carry the mouse's settings.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// A setting byte b is stored as b in the high byte and its complement in the low one.
constexpr std::uint16_t byteComplement(std::uint8_t b)
{
    return static_cast<std::uint16_t>(b * 256 + (b ^ 0xFF));
}
static_assert(byteComplement(0x80) == 0x807F && byteComplement(0x00) == 0x00FF &&
              byteComplement(0x48) == 0x48B7);

// Word numbers of the receiver EEPROM (64 words).
namespace rxword {
inline constexpr int CustomKey1Low = 3;
inline constexpr int CustomKey1High = 4;
inline constexpr int CustomKey2Low = 5;
inline constexpr int CustomKey2High = 6;
inline constexpr int PowerOnBind = 7;
inline constexpr int FnPauseBreak = 8;
inline constexpr int FnFlags = 9;
inline constexpr int VendorIdHigh = 15;
inline constexpr int VendorIdLow = 16;
inline constexpr int ProductIdHigh = 17;
inline constexpr int ProductIdLow = 18;
inline constexpr int ProductNameLength = 19;
inline constexpr int ProductNameFirst = 20;
inline constexpr int ProductNameLast = 42;
inline constexpr int BatteryLowLevel = 47;
inline constexpr int ReceiverType = 56;
inline constexpr int SleepPeriod = 57;
inline constexpr int WakeupPeriod = 58;
// Fn pairs (FnF1,FnF2) ... (Fnf11,FnF12), in pair order.
inline constexpr std::array<int, 6> FnPairs{11, 12, 13, 14, 54, 10};
} // namespace rxword

inline constexpr int RxEepromWords = 64;
inline constexpr int ProductNameMaxChars = 46;
static_assert(rxword::ProductNameFirst + ProductNameMaxChars / 2 - 1 == rxword::ProductNameLast);

inline constexpr std::uint16_t ReceiverTypeMouseOnly = 0x5AA5;
inline constexpr std::uint16_t ReceiverTypeKeyboardMouse = 0xFFFF;
inline constexpr std::uint8_t PowerOnBindEnabled = 0x80;
inline constexpr std::uint8_t PowerOnBindDisabled = 0x00;

// Fn flag bits of word 9.
namespace fnflag {
inline constexpr std::uint8_t PauseBreak = 0x08; // FNPB
inline constexpr std::uint8_t Enabled = 0x10;    // Fn_Enabled
inline constexpr std::uint8_t Uio = 0x20;        // FnUIO
inline constexpr std::uint8_t Direction = 0x40;  // fndirection
inline constexpr std::uint8_t Mac = 0x80;        // Fn_MAC
} // namespace fnflag

// Entries indexed by EEPROM address (a word of the receiver, a byte of the
// standard build's transmitter); -1 means "not to be written".
template <int Size>
class BasicEepromImage {
public:
    static constexpr std::int32_t NotWritten = -1;
    static constexpr int size() { return Size; }
    BasicEepromImage() { entries_.fill(0); }
    void clear() { entries_.fill(NotWritten); }
    std::int32_t at(int address) const { return entries_.at(static_cast<std::size_t>(address)); }
    void set(int address, std::uint16_t value) { entries_.at(static_cast<std::size_t>(address)) = value; }
    void setByte(int word, std::uint8_t b) { set(word, byteComplement(b)); }
    const std::array<std::int32_t, Size>& entries() const { return entries_; }

private:
    std::array<std::int32_t, Size> entries_{};
};

using EepromImage = BasicEepromImage<RxEepromWords>;

struct StagedWord {
    int word;
    std::uint16_t value;
    friend bool operator==(const StagedWord&, const StagedWord&) = default;
};

// Words 19 and 20 onward for a product name given as its 8-bit characters: the
// descriptor length (2 x characters + 2) in byte-and-complement form, then two
// characters a word, a last odd character alone in the high byte. A name longer
// than the descriptor holds is cut to its first 46 characters.
std::vector<StagedWord> productNameWords(std::string_view name);

// The name read back: n = (length byte - 2) div 2 characters, at most 46, taken
// high byte first from the words that follow. words may hold more than needed.
std::string productNameFromWords(std::uint8_t lengthByte, const std::vector<std::uint16_t>& words);
// How many name words to read for a length byte.
int productNameWordCount(std::uint8_t lengthByte);

// The low and high byte words of a custom key's usage code.
std::array<std::uint16_t, 2> customKeyWords(std::uint16_t code);

// The Fn-key settings behind words 8 to 14 and 54: the five flag boxes and the
// item indexes of the Fn-key lists (-1 when a list has no selection).
struct FnKeySettings {
    bool enabled = false;    // Fn_Enabled
    bool pauseBreak = false; // FNPB
    bool uio = false;        // FnUIO
    bool direction = false;  // fndirection
    bool mac = false;        // Fn_MAC
    std::array<int, 12> keys{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // FnF1 ... FnF12
    int pressIndex = -1;     // FnPR
    int breakIndex = -1;     // FnBreak
};

// Word 9 (flags, byte-and-complement), word 8 (Fn+P/B codes or 0), then the six
// pair words in pair order (11 to 14, 54, 10), all 0 unless Fn or Fn-MAC is on.
std::vector<StagedWord> fnKeyWords(const FnKeySettings& fn);

// Word 47, staged only by the battery list's own change handler.
std::uint16_t batteryLowWord(int itemIndex);

// ---- Parameter words (opcode 0x19) ----

enum class PowerSaving { Unset, Off, WakeByButtons, WakeAfterConnection };
enum class CpiLevel { Unset, High, MidHigh, MidLow, Low };
enum class DcDc { Unset, V25, V28, Default };

struct ParameterInputs {
    PowerSaving powerSaving = PowerSaving::Unset; // rbRF_DR_45 / 4A / 4F
    bool softIss = false;                         // rbRF_DR_15 (L+R switches CPI)
    bool wakeByMotion = false;                    // rbRF_DR_25
    int stageCount = 0;                           // 2, 3 or 4 (rbRF_CPI_2/3/4); 0 none
    CpiLevel defaultLevel = CpiLevel::Unset;      // rbRF_CPI_H / MH / ML / L
    int batteryIndex = -1;                        // cbRF_Set_BTY_Low_Level
    bool pan3204l = false;                        // rbRF_DR_75
    bool laserDiode = false;                      // rbRF_DR_55
    bool pan3204ll = false;                       // rbRF_DR_85
    bool smoother = false;                        // rbRF_DR_35
    DcDc dcdc = DcDc::Unset;                      // rbRF_DR_65 / 6A / 6F
    bool selfCpi = false;                         // cbSelfCPI
    // Used only with selfCpi; without it codes and flags go out as 0.
    std::uint8_t cpiLow = 0, cpiMid = 0, cpiHigh = 0, cpiUltraHigh = 0;
    std::uint8_t doubleCountFlags = 0;
};

std::array<std::uint16_t, 4> parameterWords(const ParameterInputs& in);

// ---- Texts the console computes ----

// The sleep label: (256 - v) x 9.1418 in the shortest decimal form, then "ms".
std::string sleepPeriodLabel(int spinValue);
// The wake-up label: (v x 400 + 400) / 1000, then "ms".
std::string wakeupPeriodLabel(int spinValue);
// Whole seconds, a point and three digits of milliseconds: 3045 -> "3.045".
std::string elapsedText(std::uint32_t ms);
// The class library's FloatToStr: up to 15 significant digits, no trailing zeros.
std::string floatToStr(long double value);

} // namespace console
