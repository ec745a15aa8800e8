#pragma once
// A window definition's layout walked control by control: a caption that does
// not fit its control, a control that sticks out of its parent or lies over its
// group's caption, two shown siblings that cover each other.

#include <QString>

#include <set>
#include <string>
#include <utility>
#include <vector>

class QWidget;
class TglzPageControl;

namespace testsupport {

struct Fault {
    std::string what;
};

// What a window's definition does on purpose.
struct LayoutExceptions {
    // Pairs of controls stacked at one place, of which only one is shown at a time.
    std::set<std::pair<QString, QString>> stacked;
    // Controls placed beyond the window's edge, never in view.
    std::set<QString> outside;

    bool stackedOnPurpose(const QWidget* a, const QWidget* b) const;
};

// The faults of the shown controls on frame and, in turn, on each group box
// among them. What lies at or below the top of bottomBar (when given) is out of
// view: the progress bar spans the frame's bottom edge.
std::vector<Fault> layoutFaults(QWidget* frame, const QWidget* bottomBar, const LayoutExceptions& exceptions = {});

// The faults of each page of pages, made the active page in turn: the page's
// controls and those on each group box among them, named with their page. A
// page control the window keeps hidden (the engineering page) is laid out for the
// walk, off the screen, and left as it was.
std::vector<Fault> pageFaults(TglzPageControl* pages, const LayoutExceptions& exceptions = {});

} // namespace testsupport
