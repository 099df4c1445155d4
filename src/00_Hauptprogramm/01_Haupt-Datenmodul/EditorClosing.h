#pragma once

// The closing protocol of the program's editors: "Speichern" (Accepted) closes when the check
// passes; the close box (Rejected) asks whether to keep changes when there are some (Yes checks,
// No closes, Cancel stays); any other result closes. Returns the result to close with, or -1 to
// stay open.

#include <functional>

int editorClosingDecision(int requested, bool changed, const std::function<bool()> &validate);
