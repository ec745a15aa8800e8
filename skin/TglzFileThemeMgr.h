#pragma once
// Maps theme item numbers to the key names of a loaded skin file and holds its reader.

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

namespace skin {
class TglzThemeFileReader;
}

class TglzFileThemeMgr {
public:
    TglzFileThemeMgr();
    ~TglzFileThemeMgr();
    TglzFileThemeMgr(const TglzFileThemeMgr&) = delete;
    TglzFileThemeMgr& operator=(const TglzFileThemeMgr&) = delete;

    // False, keeping the current reader, when the file does not exist. Otherwise the
    // file is read into a new reader, which replaces the current one, and the answer
    // is true. A file that cannot be used throws skin::SkinFileError and the current
    // reader stays.
    bool LoadFromFile(const QString& path);

    bool hasReader() const { return reader_ != nullptr; }

    // Item index's picture into *bitmap; nothing without a reader, bitmap or picture.
    void GetBitmap(int index, QImage* bitmap) const;
    // The reader's values for item index's key; false / 0 without a reader.
    bool GetBool(int index) const;
    std::int32_t GetColor(int index) const;
    std::int32_t GetInt(int index) const;

private:
    std::unique_ptr<skin::TglzThemeFileReader> reader_;
};
