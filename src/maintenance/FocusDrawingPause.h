#pragma once

// Switches the focus-frame drawing of the windows off for a scope and back to what it was.
class FocusDrawingPause
{
public:
    FocusDrawingPause();
    ~FocusDrawingPause();
    FocusDrawingPause(const FocusDrawingPause &) = delete;
    FocusDrawingPause &operator=(const FocusDrawingPause &) = delete;

private:
    bool m_warAktiv = false;
};
