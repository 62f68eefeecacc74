#pragma once

namespace lumora {

// What the pages of the assignment window ask of the window that holds them;
// the selected key is g_selectedKeyId.
class AssignmentHost {
public:
    virtual ~AssignmentHost() = default;

    // Removes whatever the selected key carries (none selected: nothing), then
    // closes the window.
    virtual void ClearSelectedKey() = 0;
    // Redraws the selected key in the picture in the colour of its new kind.
    virtual void RepaintSelectedKey() = 0;
    // Closes the window once the caller's handler has returned.
    virtual void PostCloseRequest() = 0;
    // The keyboard picture's national layout, for legends shown the same way.
    virtual int layoutIndex() const = 0;
};

}  // namespace lumora
