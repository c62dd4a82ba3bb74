#pragma once
// Makes the widget components describable in templates, so a screen or a pop-up can live in data:
//   {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [-32, 80]}
//   {"type": "Text", "text": "GO!", "fontSize": 96, "color": "#ffcc00", "alignment": "MiddleCenter", "bold":
//   true}
//   {"type": "Image", "sprite": "UIReferences/Coin", "fillAmount": 0.5, "fillMethod": "Radial"}
//   {"type": "Button"}, {"type": "Toggle", "isOn": true}, {"type": "Slider", "maxValue": 10, "value": 3}
// Vectors are [x, y] arrays in canvas units; enums are their names. Click handlers are wired in code.

namespace engine {

// Registers "Canvas", "UiRect", "Text", "Image", "Button", "Toggle" and "Slider" with the templates.
void RegisterUiComponents();

}  // namespace engine
