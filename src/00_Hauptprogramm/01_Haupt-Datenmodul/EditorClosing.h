#pragma once

// The closing protocol of the editors: "Speichern" (Accepted) closes when the validation passes;
// the close box (Rejected) asks whether to keep changes when there are some; anything else (the
// "Abbrechen" button) closes. Returns the result to close with, or -1 to stay open.

#include <functional>

int editorClosingDecision(int requested, bool changed, const std::function<bool()> &validate);
