#pragma once

// One editing frame per document kind kept after its document closed, so the kind's next open
// binds it instead of building the head pages again. Kept only while no document of the kind is
// open in it, and only for the company it was built in: dropped when the company's data module
// goes or its connection detaches, when the kind's module factory changes, and at the program's end.

#include "documents/model/uUN_VorgangsTypen.h"

#include <memory>

class QWidget;

namespace ferolt::processing {

class TextVariableHints;

struct KeptEditingFrame
{
    QWidget *frame = nullptr;
    // The rich-text controller the frame's texts page is registered with.
    std::unique_ptr<TextVariableHints> hinweise;
};

// Keeps the frame (parentless, hidden) with its controller; false, and nothing taken, when the
// kind already keeps one or no company is open.
bool editingFrameAufbewahren(documents::TVorgangsArt Art, QWidget *Frame, std::unique_ptr<TextVariableHints> &Hinweise);
// The kept frame of the kind, handed over (none: frame null).
KeptEditingFrame aufbewahrtenEditingFrameNehmen(documents::TVorgangsArt Art);
// Every kept frame of the kind (-1: of all kinds) deleted.
void aufbewahrteEditingFramesVerwerfen(documents::TVorgangsArt Art = -1);

} // namespace ferolt::processing
