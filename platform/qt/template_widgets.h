// A dialog template shown with plain widgets, for the backend's own dialogs (the Print dialog
// shows the program's print template). Positions come from dialog units and the template font's
// base units, as for the program's dialogs.
#pragma once

#include <QRect>
#include <QWidget>
#include <map>

#include "platform/win.h"

namespace platform::qt {

class TemplateWidgets {
  public:
    // Fills `dialog` (caption, font, fixed size) with the template's controls.
    TemplateWidgets(const DialogTemplate& dialogTemplate, QWidget* dialog);

    QWidget* Widget(int id) const;  // the first control of this id, or nullptr

  private:
    std::map<int, QWidget*> byId_;
};

// Dialog units to pixels with the given base units.
QRect DialogUnitsToPixels(int x, int y, int cx, int cy, POINT baseUnits);

}  // namespace platform::qt
