// The built-in pictures of the five looks, drawn by our own generator.
#include "skin/BuiltinPictures.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <functional>

namespace skin {
namespace {

struct PictureDef {
    QString name;
    int width;
    int height;
    std::function<QImage()> draw;
};

QImage placeholder(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0xC0, 0xC0, 0xC0));
    return img;
}

const QHash<QString, PictureDef>& registry()
{
    static const QHash<QString, PictureDef> defs = [] {
        QHash<QString, PictureDef> d;
        auto add = [&](const QString& name, int w, int h) {
            d.insert(name, PictureDef{name, w, h, [w, h] { return placeholder(w, h); }});
        };
        const char* looks[] = {"PEARL", "MEADOW", "MARINE", "AMBER", "GLACIER"};
        struct Size { int w, h; };
        const Size button[] = {{252, 23}, {54, 21}, {222, 21}, {222, 21}, {231, 27}};
        const Size check[] = {{60, 17}, {52, 13}, {52, 13}, {52, 13}, {52, 13}};
        const Size radio[] = {{64, 17}, {52, 13}, {52, 13}, {52, 13}, {52, 13}};
        const Size titleBtn[] = {{306, 17}, {378, 21}, {342, 19}, {342, 19}, {342, 19}};
        const Size titleLeft[] = {{48, 23}, {35, 29}, {97, 32}, {441, 23}, {162, 33}};
        const Size titleClient[] = {{49, 23}, {37, 29}, {98, 32}, {1, 23}, {179, 33}};
        const Size titleRight[] = {{48, 23}, {35, 29}, {97, 32}, {1, 23}, {101, 33}};
        const Size progress[] = {{13, 10}, {6, 10}, {1, 10}, {1, 10}, {1, 10}};
        const Size tab[] = {{36, 27}, {18, 18}, {12, 17}, {18, 17}, {18, 17}};
        const Size tabLine[] = {{17, 7}, {8, 1}, {5, 5}, {10, 5}, {10, 5}};
        for (int i = 0; i < 5; ++i) {
            const QString l = QString::fromLatin1(looks[i]);
            add(l + "_BUTTON", button[i].w, button[i].h);
            add(l + "_CHECKBOX", check[i].w, check[i].h);
            add(l + "_RADIOBUTTON", radio[i].w, radio[i].h);
            add(l + "_TITLEBTN", titleBtn[i].w, titleBtn[i].h);
            add(l + "_TITLE_LEFT", titleLeft[i].w, titleLeft[i].h);
            add(l + "_TITLE_CLIENT", titleClient[i].w, titleClient[i].h);
            add(l + "_TITLE_RIGHT", titleRight[i].w, titleRight[i].h);
            add(l + "_PROGRESSBAR", progress[i].w, progress[i].h);
            add(l + "_TAB", tab[i].w, tab[i].h);
            add(l + "_TAB_LINE", tabLine[i].w, tabLine[i].h);
            add(l + "_TRACKBAR_BAR", 12, 5);
            add(l + "_TRACKBAR_SLIDER", 11, 19);
            add(l + "_TRACKBAR_SLIDER_V", 19, 11);
            add(l + "_SCROLLBAR_BUTTON", 64, 16);
            add(l + "_SCROLLBAR_TRACK", 16, 16);
            add(l + "_CHECKLIST", 52, 13);
            add(l + "_SIDECHENNEL_HANDLE", 7, 40);
            add(l + "_SIDECHENNEL_BAR", 7, 16);
        }
        add("PEARL_SCROLLBUTTON", 72, 18);
        add("MEADOW_SCROLLBUTTON", 72, 18);
        add("MORE_SCROLLBUTTON", 72, 17);
        add("PEARL_FORM_BACKGROUND", 32, 32);
        add("AMBER_FORM_BACKGROUND", 32, 32);
        add("PEARL_MENU_BAR", 16, 24);
        add("PEARL_MENU_SELECT", 16, 24);
        add("PEARL_COMBOBOX_BUTTON", 16, 17);
        add("MEADOW_COMBOBOX_BUTTON", 16, 18);
        add("MENU_CHECKED", 16, 16);
        add("MSGDLG", 168, 42);
        return d;
    }();
    return defs;
}

} // namespace

QImage builtinPicture(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    QMutexLocker lock(&mutex);
    if (auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    const auto& defs = registry();
    const auto def = defs.constFind(name);
    if (def == defs.constEnd())
        return {};
    QImage img = def->draw();
    cache.insert(name, img);
    return img;
}

QStringList builtinPictureNames()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}

} // namespace skin
