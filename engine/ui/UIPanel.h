#pragma once
// A group of widgets drawn together: its depth orders whole panels (a pause panel over the
// HUD), its alpha fades everything under it, and with `clip` it cuts its children to its
// own rectangle (scrolling lists). A panel draws nothing itself. Show or hide a panel by
// activating its object (SetActive), as screens do with their panels.
#include "engine/ui/UIWidget.h"

namespace engine {

class UIPanel : public UIWidget {
public:
    UIPanel() { stretch = true; }  // by default a panel covers its parent (the screen)

    bool clip = false;  // cut children to this rectangle

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible);  // activates or deactivates the panel's object

    static void Describe(TypeBuilder<UIPanel>& t);
};

}  // namespace engine
