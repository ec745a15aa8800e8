/*
 * Loads a skin file through the TglzFileThemeMgr it owns and answers the item lookups of controls
 * by passing them on to that manager. setThemeFile resolves the name with resolvePath, checks the
 * file, loads it, stores the path and the usable flag, and then walks the owner window's
 * descendants whose FileTheme property points at this object so that they read their items again.
 * GetBitmapFrame cuts one frame out of a picture that holds several.
 */
#include "skin/TglzFileTheme.h"

#include "skin/SkinDraw.h"
#include "skin/SkinLog.h"
#include "skin/TglzFileThemeMgr.h"
#include "skin/TglzThemeFileReader.h"
#include "skin/Themes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QWidget>

TglzFileTheme::TglzFileTheme(QObject* owner) : QObject(owner), manager_(std::make_unique<TglzFileThemeMgr>()) {}

TglzFileTheme::~TglzFileTheme() = default;

// Example: "skins/blue.skn", when it is no file, is looked up as "blue.skn" in the folder of the
// executable. Without a QCoreApplication instance, or when the file name part is empty (a path
// ending in a slash), the answer is empty.
QString TglzFileTheme::resolvePath(const QString& value)
{
    if (value.isEmpty())
        return {};
    if (QFileInfo(value).isFile())
        return value;
    // Otherwise the file of that name in the program's own folder.
    const QString fileName = QFileInfo(value).fileName();
    if (fileName.isEmpty())
        return {};
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (appDir.isEmpty())
        return {};
    const QString inAppDir = QDir(appDir).filePath(fileName);
    return QFileInfo(inAppDir).isFile() ? inAppDir : QString();
}

void TglzFileTheme::setThemeFile(const QString& value)
{
    // This is taken before the new path is stored, so the frame is repainted only when a file was
    // already set.
    const bool wasEmpty = themeFile_.isEmpty();
    // A value equal to the stored path returns at once, without reloading or re-applying.
    if (value == themeFile_)
        return;
    const QString path = resolvePath(value);
    if (path.isEmpty())
        return;
    if (!skin::IsValidSkinFile(path))
        throw skin::SkinFileError();
    // A defective file throws here, before anything has changed.
    const bool loaded = manager_->LoadFromFile(path);
    themeFile_ = path;
    canUse_ = loaded;
    qCDebug(lcSkin) << "skin file loaded" << path;
    if (canUse_)
        reapplyToOwnerControls(!wasEmpty);
}

void TglzFileTheme::reapplyToOwnerControls(bool repaintFrame)
{
    // This is the window that owns the parent; without one, nothing is re-applied.
    QWidget* form = skin::ownerWindow(parent());
    if (!form)
        return;
    QWidget* frame = nullptr;
    const QList<QObject*> components = form->findChildren<QObject*>();
    for (QObject* c : components) {
        const QVariant ref = c->property("FileTheme");
        if (!ref.isValid() || qvariant_cast<TglzFileTheme*>(ref) != this)
            continue;
        // The first frame found is noted even when its class name does not start with Tglz,
        // because this check comes before the name filter.
        if (skin::isFormFrame(c) && !frame)
            frame = static_cast<QWidget*>(c);
        if (!QByteArray(c->metaObject()->className()).startsWith("Tglz"))
            continue;
        // Assigning the same file theme again makes the control read every item anew.
        c->setProperty("FileTheme", QVariant::fromValue<TglzFileTheme*>(this));
    }
    if (frame && repaintFrame)
        frame->update();
}

void TglzFileTheme::GetBitmap(int index, QImage* bitmap) const
{
    manager_->GetBitmap(index, bitmap);
}

void TglzFileTheme::GetBitmapFrame(int index, QImage* bitmap, int frameCount, int frame) const
{
    if (!bitmap)
        return;
    // The whole picture is fetched into a local image, and CopyBitmapFrame copies frame number
    // frame of frameCount into *bitmap.
    QImage whole;
    manager_->GetBitmap(index, &whole);
    skin::CopyBitmapFrame(whole, *bitmap, frameCount, frame);
}

bool TglzFileTheme::GetBool(int index) const
{
    return manager_->GetBool(index);
}

skin::TColor TglzFileTheme::GetColor(int index) const
{
    return manager_->GetColor(index);
}

std::int32_t TglzFileTheme::GetInt(int index) const
{
    return manager_->GetInt(index);
}
