#pragma once
// The pictures README.md shows (docs/images/) against what the programs draw.

#include <QImage>
#include <QString>

namespace docsimages {

// Fails unless drawn equals the committed picture of that name pixel for pixel,
// keeping the drawn one in the build folder; with PAIRLINE_UPDATE_DOCS_IMAGES=1
// writes it to docs/images/ instead.
void expectCommitted(const QImage& drawn, const QString& name);

} // namespace docsimages
