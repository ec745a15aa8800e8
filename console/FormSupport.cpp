/*
 * Helpers that both main windows call on their own widgets: centring the window, keeping focus off
 * controls that are clipped out of view, choosing between the customer logo and the built-in one,
 * loading the baked device pictures and the bind GIF, sharing one Fn-key model, spotting PageDown
 * and filling the custom-key lists. keepFocusInView saves a hidden control's focus policy in a
 * dynamic property and restores it when the control can be seen again. Calling it again at the
 * same size therefore changes nothing.
 */
#include "console/FormSupport.h"

#include "console/ConsoleLog.h"
#include "console/KeyLists.h"
#include "imaging/TGIFImage.h"
#include "imaging/TGifAnimator.h"
#include "platform/Clock.h"
#include "skin/BakedPicture.h"
#include "skin/TglzComboBox.h"
#include "skin/TglzImagePanel.h"

#include <QAbstractListModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace console {

namespace {
// This limit is checked against the panel's size after SetPicture, not against the image: a panel
// 401 wide hides the customer logo.
constexpr QSize kCustomerLogoLimit{400, 60};
// A control's own focus policy while the window does not show it.
constexpr const char* kFocusPolicyOutOfView = "focusPolicyOutOfView";

// Some part of the control lies inside each of its parents up to the window.
bool inView(const QWidget& control, const QWidget& form)
{
    // Starts from the control's rectangle in its own coordinates, then at each level moves it into
    // the parent's coordinates and clips it to the parent. Example: a 50-wide control at x −60
    // spans −60..−10, which lies outside a parent starting at 0, so the result is empty and the
    // function returns false. The control must be a descendant of form.
    QRect r = control.rect();
    for (const QWidget* w = &control; w != &form; w = w->parentWidget()) {
        r.translate(w->pos());
        r &= w->parentWidget()->rect();
        if (r.isEmpty())
            return false;
    }
    return true;
}
} // namespace

void centreOnScreen(QWidget& form)
{
    // Falls back to the primary screen; with no screen at all the window stays where it is.
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    // Integer halves: a 1920-wide screen at x 0 and an 800-wide window give x = 960 − 400 = 560.
    form.move(s.x() + s.width() / 2 - form.width() / 2, s.y() + s.height() / 2 - form.height() / 2);
}

void keepFocusInView(QWidget& form)
{
    for (QWidget* c : form.findChildren<QWidget*>()) {
        if (c->window() != &form)
            continue; // a dialog of the window, or a control on one
        // The property is present only while a policy is saved, which stops a second pass from
        // saving NoFocus over the control's real policy.
        const QVariant own = c->property(kFocusPolicyOutOfView);
        if (inView(*c, form)) {
            if (own.isValid()) {
                c->setFocusPolicy(static_cast<Qt::FocusPolicy>(own.toInt()));
                c->setProperty(kFocusPolicyOutOfView, QVariant());
            }
        } else if (!own.isValid() && c->focusPolicy() != Qt::NoFocus) {
            c->setProperty(kFocusPolicyOutOfView, static_cast<int>(c->focusPolicy()));
            c->setFocusPolicy(Qt::NoFocus);
            // A control that had the focus loses it here, so the keyboard cannot stay on something
            // the user cannot see.
            if (form.focusWidget() == c)
                c->clearFocus();
        }
    }
}

void showCustomerLogo(TglzImagePanel& cust, TglzImagePanel& builtin)
{
    // The path is resolved against the current directory at the time of the call.
    const QString path = QDir::current().filePath(QStringLiteral("logo.bmp"));
    bool shown = false;
    if (QFileInfo::exists(path)) {
        const QImage logo(path);
        cust.SetPicture(logo);
        const QSize size = cust.size();
        // A file that is no readable picture leaves the panel empty: the built-in logo stays.
        if (!logo.isNull() && size.width() <= kCustomerLogoLimit.width()
            && size.height() <= kCustomerLogoLimit.height()) {
            cust.SetTransparent(true);
            shown = true;
        }
    }
    // Exactly one of the two panels is visible after each call, and a missing file shows the
    // built-in logo.
    cust.setVisible(shown);
    builtin.setVisible(!shown);
}

void loadDevicePictures(TglzImagePanel& logo, TglzImagePanel& noDevice, TglzImagePanel& connected,
                        TGifAnimator& binding)
{
    // Decoded at build time: the panels share the program's constant pixel data.
    logo.SetPicture(baked::find(baked::consolePictures(), u"builtin_logo"));
    noDevice.SetPicture(baked::find(baked::consolePictures(), u"no_device"));
    connected.SetPicture(baked::find(baked::consolePictures(), u"connected"));
    // A resource that cannot be opened leaves the animation untouched without a warning, while an
    // unreadable GIF is logged and not passed on.
    QFile gif(QStringLiteral(":/console/gifBind.gif"));
    if (gif.open(QIODevice::ReadOnly)) {
        try {
            binding.Image().LoadFromBytes(gif.readAll());
        } catch (const std::exception& e) {
            qCWarning(lcConsole) << "bind animation not readable:" << e.what();
        }
    }
}

namespace {

// The Fn-key items, read-only: one model serves every Fn-key list, each of which
// keeps its own current item.
class FnKeyModel final : public QAbstractListModel {
public:
    explicit FnKeyModel(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent) const override
    {
        // A flat list: any valid parent has no rows.
        return parent.isValid() ? 0 : static_cast<int>(FnKeyList.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Out-of-range rows and any role other than display or edit return an empty value.
        if (!index.isValid() || index.row() < 0 || index.row() >= rowCount({}) ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        const std::string_view item = FnKeyList[static_cast<std::size_t>(index.row())];
        return QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // ItemIsEditable is not given, which keeps every list read-only.
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
};

} // namespace

void fillFnKeyLists(std::initializer_list<TglzComboBox*> lists)
{
    // An empty list of combo boxes makes no model, since the owner is taken from the first one.
    if (lists.size() == 0)
        return;
    // Owned by the window the lists sit on, which outlives them.
    auto* model = new FnKeyModel((*lists.begin())->window());
    for (TglzComboBox* list : lists)
        list->setModel(model);
}

bool isWindowPageDown(QWidget& form, QObject* watched, QEvent* e)
{
    // Any other event or key is not treated as the window's PageDown.
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_PageDown)
        return false;
    QWidget* first = form.focusWidget() ? form.focusWidget() : &form;
    return watched == first;
}

void fillCustomKeyLists(TglzComboBox& first, TglzComboBox& second)
{
    // Each default is paired by position with its list: the first list gets
    // CustomKey1DefaultIndex.
    const int defaults[] = {CustomKey1DefaultIndex, CustomKey2DefaultIndex};
    TglzComboBox* lists[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        TglzComboBox* list = lists[i];
        // Clearing first means that refilling a list does not duplicate its items.
        list->clear();
        for (const auto& item : CustomKeyList)
            list->addItem(QString::fromLatin1(item.text.data(), static_cast<int>(item.text.size())));
        // The index is set after filling because it counts positions in CustomKeyList.
        list->setItemIndex(defaults[i]);
    }
    platform::processMessages();
}

} // namespace console
