#pragma once
// The file-theme component: a window holds one, controls refer to it through their
// FileTheme property, and it reads its items from the skin file named by ThemeFile.

#include "skin/Colors.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class TglzFileThemeMgr;

class TglzFileTheme : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ThemeFile READ ThemeFile WRITE setThemeFile)

public:
    explicit TglzFileTheme(QObject* owner = nullptr);
    ~TglzFileTheme() override;

    QString ThemeFile() const { return themeFile_; }
    // Resolves the path (as given, else the file name in the program's own folder),
    // loads it and makes every skinned control of the owner window that refers to
    // this file theme read its items again. A path found nowhere changes nothing;
    // a file that is no usable skin file throws skin::SkinFileError ("Invalid skin
    // file for Glazkit!") and the previous look stays in force.
    void setThemeFile(const QString& value);

    // Whether a file has been loaded and controls may read from it.
    bool CanUse() const { return canUse_; }

    void GetBitmap(int index, QImage* bitmap) const;
    void GetBitmapFrame(int index, QImage* bitmap, int frameCount, int frame) const;
    bool GetBool(int index) const;
    skin::TColor GetColor(int index) const;
    std::int32_t GetInt(int index) const;

    // The path the name resolves to, or an empty string when it is found nowhere.
    static QString resolvePath(const QString& value);

private:
    void reapplyToOwnerControls(bool repaintFrame);

    QString themeFile_;
    bool canUse_ = false;
    std::unique_ptr<TglzFileThemeMgr> manager_;
};
