/*
 * Declares an edit whose Alignment property uses an enum registered with Qt's meta-object system
 * through Q_ENUM.
 */
#pragma once
// An edit whose text sits left, right or centred.

#include "skin/TglzEdit.h"

class TVrlEdit : public TglzEdit {
    Q_OBJECT
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    explicit TVrlEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

private:
    // Starts left-justified, matching the Qt alignment set in the constructor.
    TAlignment alignment_ = taLeftJustify;
};
