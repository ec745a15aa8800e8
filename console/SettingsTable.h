#pragma once
// The keys of a build's settings file as data: what each key holds, which control
// or variable it fills, its default, what runs after it is read, and the order in
// which the keys are read and written. console::SettingsFile walks a table; each
// build has its own (BindSettingsTable for PairlineBind).

#include <span>
#include <string_view>

namespace console {

enum class SettingKind {
    Bool,         // check box or radio: checked := value
    BoolPair,     // control := value, partner := not value; written as control's state
    Radio,        // a radio group: each radio := (value = its number), in the table's order
    ItemIndex,    // a list's ItemIndex
    BatteryIndex, // ItemIndex, a value outside 0..7 becoming the default
    OptionalList, // ItemIndex of a list found by name ignoring case; skipped when absent
    Spin,         // a spin edit's Value, clamped by the control
    Text,         // an edit's text
    HexPair,      // two hex fields from two keys; both shown only when both are above 0
    Variable,     // a program variable of the window
    Generator,    // a generator object as component text
    DeviceSlots,  // a read-only section of its own whose keys "0", "1", ... fill
                  // known-device slots from firstSlot on; never written
};

// Where a key's default comes from when reading.
enum class DefaultFrom {
    Fixed,       // defaultValue / defaultText
    RadioNumber, // each radio's read passes the radio's own number
    Window,      // the window answers (SettingsWindow::windowDefault of the key)
};

// What runs once a key has been read.
enum class After {
    None,
    RunHandler,       // the window's handler named afterA
    VisibleIfChecked, // afterA is shown exactly when afterB is checked
    ShowIfChecked,    // afterA is shown when afterB is checked; never hidden here
    RefreshWindow,    // pending messages processed, the window repainted
    RefreshControl,   // pending messages processed, the key's list repainted
};

enum class GeneratorSlot { RxSerial, TxSerial, RxRfid, TxRfid };

// The keys both programs store the four generators under.
namespace generatorkey {
inline constexpr const char* RxSerial = "RXSNINFO";
inline constexpr const char* TxSerial = "TXSNINFO";
inline constexpr const char* RxRfid = "RXRFIDINFO";
inline constexpr const char* TxRfid = "TXRFIDINFO";
} // namespace generatorkey

struct RadioChoice {
    std::string_view control;
    int number;
};

// One arrangement of a radio group's radios. A group with several arrangements
// uses the first whose condition radio is checked (an empty condition always
// holds). Writing stores the number of the checked radio, and elseNumber when
// none is checked.
struct RadioLayout {
    std::string_view whenChecked;
    std::span<const RadioChoice> radios;
    int elseNumber;
};

struct SettingKey {
    std::string_view key;
    SettingKind kind;
    std::string_view control = {};
    std::string_view partner = {}; // BoolPair: the inverse control; HexPair: the second field
    std::string_view partnerKey = {}; // HexPair: the second key
    DefaultFrom defaultFrom = DefaultFrom::Fixed;
    int defaultValue = 0;
    std::string_view defaultText = {};
    std::span<const RadioLayout> layouts = {};
    GeneratorSlot slot = GeneratorSlot::RxSerial;
    After after = After::None;
    std::string_view afterA = {};
    std::string_view afterB = {};
    // DeviceSlots: the section is `control`, each key's default `defaultText`.
    int firstSlot = 0;
    int slotCount = 0;
};

constexpr bool isWritten(const SettingKey& key) { return key.kind != SettingKind::DeviceSlots; }

// A step of loading when the settings file does not exist.
struct NoFileStep {
    enum Kind { DefaultItem, Check, SelectItem, ClearText } kind;
    std::string_view control;
    int value = 0; // SelectItem: the index; DefaultItem: the key whose window default is taken
    std::string_view defaultKey = {};
};

struct SettingsTable {
    std::string_view section;
    std::span<const SettingKey> keys;        // in reading order
    std::span<const std::string_view> writeOrder;
    std::span<const NoFileStep> noFile;      // generators are always made fresh as well
};

// Every written key of the table is written exactly once (a HexPair's second key
// with its first), and nothing else is.
constexpr bool writesEveryKeyOnce(std::span<const SettingKey> keys, std::span<const std::string_view> order)
{
    std::size_t written = 0;
    for (const SettingKey& k : keys) {
        int n = 0;
        for (std::string_view name : order)
            n += name == k.key ? 1 : 0;
        if (n != (isWritten(k) ? 1 : 0))
            return false;
        written += isWritten(k) ? 1 : 0;
    }
    return written == order.size();
}

} // namespace console
