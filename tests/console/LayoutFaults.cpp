#include "tests/console/LayoutFaults.h"

#include "skin/ControlFrames.h"
#include "skin/TglzButton.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzComboBox.h"
#include "skin/TglzGroupBox.h"
#include "skin/TglzPageControl.h"
#include "skin/TglzRadioButton.h"
#include "skin/ThemeItems.h"
#include "skin/Themes.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace testsupport {

namespace {

std::string rectText(const QRect& r)
{
    return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height()) + ")";
}

std::string nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

// Where a control's caption ends, in the control's own coordinates; none for
// controls without one.
std::optional<int> captionRight(const QWidget* w)
{
    if (const auto* c = qobject_cast<const TglzCheckBox*>(w)) {
        if (c->Caption().isEmpty())
            return std::nullopt;
        // The look's picture, four pixels, the text (radio buttons derive from check boxes).
        QImage glyph;
        const bool radio = qobject_cast<const TglzRadioButton*>(w) != nullptr;
        skin::GetBuiltinBitmap(c->UIStyle(), radio ? skin::item::RadioButtonImage : skin::item::CheckBoxImage, &glyph,
                               skin::CheckFrameCount, 1);
        return glyph.width() + 4 + c->fontMetrics().horizontalAdvance(c->Caption());
    }
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
            return std::nullopt;
        return l->fontMetrics().horizontalAdvance(l->text());
    }
    if (const auto* g = qobject_cast<const TglzGroupBox*>(w)) {
        if (g->Caption().trimmed().isEmpty())
            return std::nullopt;
        // Drawn from x 5, one pixel clear of the frame's right line.
        return 5 + g->fontMetrics().horizontalAdvance(g->Caption()) + 2;
    }
    if (const auto* b = qobject_cast<const TglzButton*>(w)) {
        if (b->Caption().trimmed().isEmpty())
            return std::nullopt;
        // Centred, with the edge pictures' two pixels on each side kept clear.
        const int tw = b->fontMetrics().horizontalAdvance(b->Caption());
        return (b->width() - tw) / 2 + tw + 2;
    }
    return std::nullopt;
}

// The entry a list shows against the field that shows it.
std::optional<Fault> listFault(const TglzComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    const QString text = list->currentText().trimmed();
    // The item painter starts two pixels into the field.
    const int needed = 2 + list->fontMetrics().horizontalAdvance(text);
    if (text.isEmpty() || needed <= field.width())
        return std::nullopt;
    return Fault{nameOf(list) + ": '" + text.toStdString() + "' is wider than its field (" + std::to_string(needed)
                 + " > " + std::to_string(field.width()) + ")"};
}

// Where a control paints, in its parent's coordinates. A check box or radio
// button that sizes itself keeps two pixels above and below its picture and
// caption line; neighbours stacked closer than that margin do not cover each
// other's picture or caption.
QRect paintedArea(const QWidget* w)
{
    const auto* box = qobject_cast<const TglzCheckBox*>(w);
    return box && box->AutoSize() ? w->geometry().adjusted(0, 2, 0, -2) : w->geometry();
}

// The room a group box leaves inside its frame, and the place of its caption.
struct GroupRoom {
    QRect inside;
    QRect caption;
};

GroupRoom roomOf(const TglzGroupBox* g)
{
    const QFontMetrics fm(g->font());
    const QString caption = g->Caption();
    // The frame's lines run on the outermost pixels; the top line through the caption.
    const QRect inside = g->rect().adjusted(1, 1, -1, -1);
    // Leading blanks of a caption keep room for a control in front of its text.
    const qsizetype blanks = caption.size() - QString(caption).remove(QRegularExpression(QStringLiteral("^ +"))).size();
    const int textLeft = 5 + fm.horizontalAdvance(caption.left(blanks));
    const QRect text = caption.trimmed().isEmpty()
                           ? QRect()
                           : QRect(textLeft, 0, fm.horizontalAdvance(caption.mid(blanks)), fm.height());
    return {inside, text};
}

// Checks the shown controls on container (the frame or a group box) and, in
// turn, those on each group box among them.
// What lies at or below the top of bottomBar is out of view: the progress bar
// spans the frame's bottom edge and covers the groups the locked window cuts off.
void collectFaults(QWidget* container, std::vector<Fault>& faults, const LayoutExceptions& exceptions,
                   const QWidget* bottomBar)
{
    const int viewBottom = bottomBar ? bottomBar->y() : container->height();
    QRect room = container->rect();
    QRect caption;
    if (const auto* g = qobject_cast<const TglzGroupBox*>(container)) {
        const GroupRoom r = roomOf(g);
        room = r.inside;
        caption = r.caption;
    }
    QList<QWidget*> shown;
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && !w->isWindow() && !exceptions.outside.count(w->objectName()) && (w->y() < viewBottom || w == bottomBar))
            shown.push_back(w);
    for (QWidget* w : shown) {
        if (const std::optional<int> right = captionRight(w); right && *right > w->width())
            faults.push_back({nameOf(w) + ": caption ends at " + std::to_string(*right) + " in a width of "
                              + std::to_string(w->width())});
        if (const auto* list = qobject_cast<const TglzComboBox*>(w))
            if (auto fault = listFault(list))
                faults.push_back(*fault);
        if (!room.contains(w->geometry()))
            faults.push_back({nameOf(w) + " " + rectText(w->geometry()) + " sticks out of " + nameOf(container) + " "
                              + rectText(room)});
        if (caption.intersects(w->geometry()))
            faults.push_back({nameOf(w) + " lies over the caption of " + nameOf(container)});
        if (qobject_cast<TglzGroupBox*>(w))
            collectFaults(w, faults, exceptions, nullptr);
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (paintedArea(shown[i]).intersects(paintedArea(shown[j])) && !exceptions.stackedOnPurpose(shown[i], shown[j]))
                faults.push_back({nameOf(shown[i]) + " and " + nameOf(shown[j]) + " overlap in " + nameOf(container)
                                  + " at " + rectText(paintedArea(shown[i]) & paintedArea(shown[j]))});
}

} // namespace

bool LayoutExceptions::stackedOnPurpose(const QWidget* a, const QWidget* b) const
{
    QString x = a->objectName(), y = b->objectName();
    if (y < x)
        std::swap(x, y);
    return stacked.count({x, y}) > 0;
}

std::vector<Fault> layoutFaults(QWidget* frame, const QWidget* bottomBar, const LayoutExceptions& exceptions)
{
    std::vector<Fault> faults;
    collectFaults(frame, faults, exceptions, bottomBar);
    return faults;
}

std::vector<Fault> pageFaults(TglzPageControl* pages, const LayoutExceptions& exceptions)
{
    std::vector<Fault> faults;
    const bool hidden = pages->isHidden();
    TglzTabSheet* const active = pages->ActivePage();
    pages->setVisible(true);
    pages->ensurePolished();
    for (int i = 0; i < pages->PageCount(); ++i) {
        TglzTabSheet* page = pages->Page(i);
        pages->setActivePage(page);
        std::vector<Fault> onPage;
        collectFaults(page, onPage, exceptions, nullptr);
        for (Fault& f : onPage)
            faults.push_back({nameOf(page) + ": " + f.what});
    }
    pages->setActivePage(active);
    pages->setVisible(!hidden);
    return faults;
}

} // namespace testsupport
