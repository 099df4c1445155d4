#pragma once

class QHeaderView;

namespace ferolt::ui {

// Keeps every section of a plain header view at least as wide as its caption needs, also when the
// model's columns change: Qt's default section width cut longer captions ("Änderungsdatum",
// "Zahlungsdatum"). A stretched section is Qt's to size; a person may still narrow a section.
void keepCaptionsWhole(QHeaderView *header);

} // namespace ferolt::ui
