// The pictures of the two programs' main windows that README.md shows, kept in
// docs/images/. Each is drawn here as the program draws it for an operator after a
// passing unit, on the simulated receiver and virtual time, and must equal the
// committed file pixel for pixel, so the pictures never drift from the programs.
// With PAIRLINE_UPDATE_DOCS_IMAGES=1 the drawn pictures are written there instead
// (scripts/update-docs-images.sh).
#include "tests/docs/DocsImages.h"

#include <QDir>

#include <gtest/gtest.h>

namespace docsimages {

void expectCommitted(const QImage& drawn, const QString& name)
{
    const QImage shown = drawn.convertToFormat(QImage::Format_RGB32);
    const QString committed = QStringLiteral(PAIRLINE_DOCS_IMAGES "/") + name;
    if (qEnvironmentVariable("PAIRLINE_UPDATE_DOCS_IMAGES") == QLatin1String("1")) {
        EXPECT_TRUE(shown.save(committed)) << committed.toStdString();
        return;
    }
    const QImage kept = QImage(committed).convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    if (kept.size() == shown.size())
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)
                differing += kept.pixel(x, y) != shown.pixel(x, y) ? 1 : 0;
    if (kept.size() == shown.size() && differing == 0)
        return;
    QDir().mkpath(QStringLiteral(PAIRLINE_RENDERED_DIR));
    const QString rendered = QStringLiteral(PAIRLINE_RENDERED_DIR "/") + name;
    shown.save(rendered);
    ADD_FAILURE() << committed.toStdString() << " is not what the program draws now (" << differing
                  << " pixels differ, or the size: " << kept.width() << "x" << kept.height() << " kept, "
                  << shown.width() << "x" << shown.height() << " drawn); drawn: " << rendered.toStdString()
                  << ". When the change is meant, run scripts/update-docs-images.sh and commit the pictures.";
}

} // namespace docsimages
