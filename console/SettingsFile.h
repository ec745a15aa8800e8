#pragma once
// Loading and writing a build's settings file through its key table, over a small
// interface to the window, so that the rules are tested without one.
//
// Loading sets the controls key by key in the table's order; the controls run their
// own click handlers as their states change. A file that exists but cannot be read
// is reported and takes the no-file defaults; the caller must not write over it.
// A generator key whose text cannot be read gives a fresh generator, is reported by
// key, and the file's content is first copied beside it, as
// "<file>.unreadable-<yyyyMMdd-HHmmss>", so no numbering state is lost; when that
// copy cannot be made the caller must not write over the file either. A stored
// generator continues after every number it handed out, and at a start raised
// above them.
//
// A value too long for the field that shows it (a VID of 70000 in a field of four
// hex digits) is reported with its key; its fields stay empty and, while they
// stay so, writing leaves its keys in the file as they are. Keys that make no
// VID/PID pair (one of them missing or not above 0) leave the fields empty too,
// which is said; the write that deletes them from the file says so as well. A key
// written more than once in a section the table reads is said at each load, with
// the first line, the one every read takes.
//
// Writing is one replacement of the file; keys and sections the table does not
// name stay as they are. A generator whose stored text is further on than the
// window's object (another program in the same folder moved on meanwhile) is
// continued, never set back. A generator key whose text cannot be read is left as
// it is (console/StoredGenerator.h), and said in the log; so is, once the file is
// saved, an edit of a generator key since the program loaded or last wrote it
// that the program's own generator is written over (lostChange), with both texts.

#include "console/GeneratorKeyTexts.h"
#include "console/SettingsTable.h"
#include "numbering/Build.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

class TProdSN;
class TProdRFID;

namespace platform {
class IniFile;
}

namespace console {

// The window's controls and variables by the names the key table uses.
class SettingsWindow {
public:
    virtual ~SettingsWindow() = default;
    // Whether a control of that name exists; the name is matched ignoring case.
    virtual bool exists(std::string_view control) const = 0;
    // Check boxes and radio buttons; setting runs their click handlers as they do.
    virtual bool checked(std::string_view control) const = 0;
    virtual void setChecked(std::string_view control, bool on) = 0;
    virtual int itemIndex(std::string_view list) const = 0;
    virtual void setItemIndex(std::string_view list, int index) = 0;
    virtual int spinValue(std::string_view spin) const = 0;
    virtual void setSpinValue(std::string_view spin, int value) = 0;
    virtual QString text(std::string_view edit) const = 0;
    virtual void setText(std::string_view edit, const QString& text) = 0;
    // A hex field's value; text that is no hex number counts as 0.
    virtual int hexValue(std::string_view edit) const = 0;
    // The longest text the edit holds.
    virtual int textLimit(std::string_view edit) const = 0;
    virtual int variable(std::string_view name) const = 0;
    virtual void setVariable(std::string_view name, int value) = 0;
    // The default of a key whose default the window holds.
    virtual int windowDefault(std::string_view key) const = 0;
    virtual void runHandler(std::string_view handler) = 0;
    virtual void setVisible(std::string_view control, bool visible) = 0;
    virtual void processMessages() = 0;
    // Repaints the control, or the whole window when the name is empty.
    virtual void refresh(std::string_view control) = 0;
    // Fills a known-device slot from its settings text; false when the text is
    // no device, which leaves the slot empty. A window without such slots has
    // nothing to fill.
    virtual bool setKnownDevice(int slot, const QString& value)
    {
        (void)slot;
        (void)value;
        return false;
    }
};

// The four generator objects the window owns, and what the program knows of
// their keys in the file: loading fills it, writing keeps it up to date. Without
// it no unreadable text counts as kept aside and no change is said.
struct GeneratorObjects {
    std::unique_ptr<TProdSN>& rxSerial;
    std::unique_ptr<TProdSN>& txSerial;
    std::unique_ptr<TProdRFID>& rxRfid;
    std::unique_ptr<TProdRFID>& txRfid;
    GeneratorKeyTexts* texts = nullptr;
};

struct SettingsLoadResult {
    enum Outcome { Loaded, NoFile, Unreadable } outcome = Loaded;
    QString error;                  // Unreadable: why
    QStringList unreadableKeys;     // generator keys whose text could not be read
    QString keptCopy;               // where the file's content was copied, when it was
    QStringList tooLong;            // "key=value" of values too long for their fields
    QStringList keptKeys;           // keys writing leaves as they are while their fields stay empty
    // Writing must not replace the file: it could not be read, or its unreadable
    // generator text could not be kept.
    bool mustNotOverwrite = false;
};

struct SettingsWriteResult {
    bool saved = true;
    QString error;
};

class SettingsFile {
public:
    SettingsFile(const SettingsTable& table, numbering::Build build);

    // What loading does with a generator text it cannot read: keep a copy of the
    // file beside it and go on (the file may then be written), or leave the file
    // alone, which then must not be written.
    enum class UnreadableText { KeepCopy, LeaveAlone };

    SettingsLoadResult load(const QString& path, SettingsWindow& window, const GeneratorObjects& generators,
                            UnreadableText unreadable = UnreadableText::KeepCopy) const;
    // keptKeys: the load's keptKeys; a key written again (its fields filled) leaves the list.
    SettingsWriteResult write(const QString& path, const SettingsWindow& window, const GeneratorObjects& generators,
                              QStringList* keptKeys = nullptr) const;

    // The text an operator is shown for a load that needs attention; empty when none.
    static QString operatorMessage(const QString& path, const SettingsLoadResult& result);

private:
    void readKey(const platform::IniFile& ini, const SettingKey& key, SettingsWindow& window,
                 const GeneratorObjects& generators, SettingsLoadResult& result) const;
    // deleted: what the write takes from the file that was there, to be said once it is saved.
    bool writeKey(platform::IniFile& ini, const SettingKey& key, const SettingsWindow& window,
                  const GeneratorObjects& generators, QStringList* keptKeys, GeneratorKeyTexts::Written& written,
                  QStringList& deleted) const;
    void freshGenerators(const GeneratorObjects& generators) const;

    const SettingsTable& table_;
    numbering::Build build_;
};

} // namespace console
