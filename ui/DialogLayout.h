// The look every modal dialog shares: a full-screen canvas on the "Popup" layer, a dimmed backdrop
// that takes every tap, and a rounded white panel in the middle with a title, a message and a row
// of buttons. Popup templates and the consent form are built from it.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <string>

struct DialogParts {
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* mainPanel = nullptr;  // what the appear tween scales
  engine::Text* title = nullptr;
  engine::Text* message = nullptr;
  engine::HorizontalLayoutGroup* buttonRow = nullptr;  // centres the buttons that are shown
};

enum class DialogButtonStyle { Primary, Secondary };

// Builds the dialog on `root` (which gets the canvas). The panel is `panelHeight` reference units
// high; the message fills the space between the title and the buttons.
DialogParts BuildDialog(engine::GameObject& root, const std::string& title, float panelHeight = 760);
// A button named `name` at the end of the panel's bottom row; `width` in reference units.
engine::Button& AddDialogButton(const DialogParts& dialog, const std::string& name, const std::string& label,
                                DialogButtonStyle style, float width = 370);
// A small round "X" button in the panel's top right corner.
engine::Button& AddDialogCloseButton(const DialogParts& dialog, const std::string& name);
