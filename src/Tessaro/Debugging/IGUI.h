#pragma once
// Something that draws itself in the running immediate-mode GUI pass.
class IGUI {
public:
    virtual ~IGUI() = default;
    virtual void OnGUI() = 0;
};
