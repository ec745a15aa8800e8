/*
 * Turns a theme item number into its key name through skin::themeItem and reads the value for that
 * key from the TglzThemeFileReader made by the last successful LoadFromFile. Each getter checks
 * for a reader and a key first, so a lookup made before any load, or for an unknown item, gives a
 * default value.
 */
#include "skin/TglzFileThemeMgr.h"

#include "skin/TglzThemeFileReader.h"
#include "skin/ThemeItems.h"

#include <QFileInfo>

namespace {

// The key is empty when the number names no item, and the getters treat that as not found.
QString keyOf(int index)
{
    const skin::ThemeItemDef* def = skin::themeItem(index);
    if (!def)
        return {};
    return QString::fromLatin1(def->key.data(), static_cast<qsizetype>(def->key.size()));
}

} // namespace

TglzFileThemeMgr::TglzFileThemeMgr() = default;
TglzFileThemeMgr::~TglzFileThemeMgr() = default;

bool TglzFileThemeMgr::LoadFromFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Read completely before replacing, so a file that cannot be used keeps the old one.
    auto reader = std::make_unique<skin::TglzThemeFileReader>(path);
    reader_ = std::move(reader);
    return true;
}

void TglzFileThemeMgr::GetBitmap(int index, QImage* bitmap) const
{
    if (!reader_ || !bitmap)
        return;
    const QString key = keyOf(index);
    if (key.isEmpty())
        return;
    if (const QImage* picture = reader_->GetImage(key))
        *bitmap = *picture;
}

bool TglzFileThemeMgr::GetBool(int index) const
{
    const QString key = keyOf(index);
    return reader_ && !key.isEmpty() && reader_->GetBool(key);
}

std::int32_t TglzFileThemeMgr::GetColor(int index) const
{
    return GetInt(index);
}

std::int32_t TglzFileThemeMgr::GetInt(int index) const
{
    if (!reader_)
        return 0;
    const QString key = keyOf(index);
    // While a reader exists, unknown items read as -1; with no reader the answer is 0. GetColor
    // gives the same answers.
    return key.isEmpty() ? -1 : reader_->GetInt(key);
}
