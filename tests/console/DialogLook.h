#pragma once
// A dialog window as a program shows it, read from its pixels: its frame's
// border in the colour and width the look table gives the look, and every pixel
// against the same kind of dialog built in that look with that caption.

#include "skin/TglzUIStyle.h"
#include "tests/console/LayoutFaults.h"

#include <QImage>

#include <vector>

class QDialog;

namespace testsupport {

// The faults of shot, a screenshot of a shown dialog window, against look (from
// the look table) and against reference, a screenshot of the dialog the
// library builds in that look with the caption the program should have given.
std::vector<Fault> dialogLookFaults(const QImage& shot, TglzUIStyle look, const QImage& reference);

// A screenshot of the window as shown: put on the screen, given time to paint.
QImage shownShot(QDialog& window);

// The settings-lock prompt both windows hold, as the library builds it in look.
QImage passwordPromptShot(TglzUIStyle look);

} // namespace testsupport
